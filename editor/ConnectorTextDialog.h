#pragma once
// The connector text dialog: one text element's text, position, height, angle, width and alignment, the
// canvas redrawn at every change. It keeps a copy of the element as it came: cancelled, the element takes
// its old values back.

#include "controls/FormDialog.h"
#include "foundation/String.h"

class EditBox;
class NumberEdit;
class PartCanvas;
class RadioGroup;
class TextElement;

class ConnectorTextDialog : public FormDialog {
public:
    static constexpr int TemplateId = 9006;
    enum : int {
        ItemText = 9263, ItemX = 9258, ItemY = 9259, ItemHeight = 9260, ItemAngle = 9262, ItemWidth = 9261,
        ItemAlignment = 9270, ItemAlignStart = 9271, ItemAlignEnd = 9273
    };

    ConnectorTextDialog(Window* parent, PartCanvas* canvas, TextElement* element, bool textEditable);
    ~ConnectorTextDialog() override;
    int onInit(WindowMessage& m) override;
    int onCancel() override;
    int validate() override;

    // Radio 0 starts the text at its point, 1 centres it, 2 ends it there.
    int alignment = 1;

private:
    int onChanged(WindowMessage& m);
    void store();
    void restore();

    PartCanvas* canvas;
    TextElement* element;
    TextElement* original = nullptr;   // owned
    bool textEditable;
    bool busy = false;
    EditBox* textEdit = nullptr;
    NumberEdit* edits[5] = {};
    RadioGroup* alignGroup = nullptr;
};

// The text of a new connector label, which leaves the part again when it is still this (or empty).
constexpr const char* NewConnectorCode = "*";
