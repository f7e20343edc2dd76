#pragma once
// Two small windows controls open for the user: the prompt dialog that asks for one text (in a field of
// one or more lines) or one number, and the note popup that shows a text at the mouse until the first
// click, Escape or loss of focus.

#include "controls/FormDialog.h"
#include "controls/Panel.h"
#include "foundation/IntGeometry.h"
#include "foundation/String.h"

class PromptDialog : public FormDialog {
public:
    static constexpr int TemplateId = 1011;
    enum : int { ItemEdit = 1230, ItemPrompt = 1231 };

    // The text form; lines above 1 give a multi-line field in which Enter starts a new line.
    PromptDialog(Window* parent, const char* caption, const char* prompt, String* textValue, int lines = 1);
    // The number form, one line; minimum and maximum both 0: no range.
    static PromptDialog* constructNumber(Window* parent, const char* caption, const char* prompt, double* numberValue,
                                         int numberWidth, int decimals, double minimum, double maximum);

    int onInit(WindowMessage& m) override;

    String* textValue = nullptr;   // not owned
    double* numberValue = nullptr; // not owned
    double minimum = 0;
    double maximum = 0;
    int numberWidth = 0;
    int decimals = 0;
    int lines = 1;
    String caption;
    String prompt;
};

class NotePopup : public Panel {
public:
    static constexpr int Shadow = 8;
    static constexpr int Margin = 2;

    // Made hidden at the mouse position; with showNow shown at once.
    NotePopup(Window* parent, const char* text, bool showNow);
    ~NotePopup() override;

    void show();
    int paint(WindowMessage& m) override;
    int eraseBackground(WindowMessage& m) override;
    int onMessage(WindowMessage& m) override;

    // The popup's rectangle for a text of the given size at the given point, inside the work area.
    static IntRect placement(const IntPoint& at, const IntPoint& textSize, const IntRect& workArea);

    bool isClosed() const { return closed != 0; }
    const IntPoint& position() const { return where; }

private:
    void requestDeletion();

    String text;
    IntPoint where;
    int closed = 0;
};
