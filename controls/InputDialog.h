#pragma once
// The small dialog that asks for one text, number or integer under a caption and a prompt. OK writes the
// value into the caller's variable (the form dialog rule).

#include "controls/FormDialog.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

class InputDialog : public FormDialog {
public:
    static constexpr int TemplateId = 1021;
    enum : int { ItemPrompt = 1248, ItemEdit = 1249, ItemDropList = 1255, ItemComboEdit = 1273 };

    // Text: with choices a list to pick from (editable: the text may also be typed).
    InputDialog(Window* parent, const char* caption, const char* prompt, String* variable,
                DynPtrArray<String>* choices = nullptr, bool editable = false);
    // Number, plain (not lengths).
    InputDialog(Window* parent, const char* caption, const char* prompt, double* variable, int width, int decimals,
                double minimum, double maximum);
    // Integer; a step shows arrows.
    InputDialog(Window* parent, const char* caption, const char* prompt, int* variable, int minimum, int maximum,
                int step);

    int onInit(WindowMessage& m) override;

    String caption;
    String prompt;
    String* stringVariable = nullptr;
    DynPtrArray<String>* choices = nullptr; // not owned
    int editable = 0;
    double* doubleVariable = nullptr;
    int width = 0;
    int decimals = 0;
    double minimum = 0;
    double maximum = 0;
    int* intVariable = nullptr;
    int intMinimum = 0;
    int intMaximum = 0;
    int step = 0;
};
