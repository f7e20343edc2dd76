#pragma once
// The one-line command bar under the canvas: the prompt of the running step on the left and the input
// field on the right. The engine writes the prompt and the offered answer; Enter hands the typed line to
// the canvas's command line. Typing '@' toggles relative input at once, ',' and '<' choose the point form.

#include "controls/FormDialog.h"
#include "foundation/String.h"

class EditBox;
class PartCanvas;

enum : int { CommandBarTemplate = 9017, CommandBarInputItem = 9425, CommandBarPromptItem = 9426 };

class CommandBar : public FormDialog {
public:
    explicit CommandBar(PartCanvas* canvas);

    int onInit(WindowMessage& m) override;
    // The prompt (none keeps it) shown as it is, and the input (none keeps it) loaded and selected.
    int setPrompt(const char* prompt, const char* input);
    String text();
    String promptText();
    // Places the bar along the bottom of the rectangle, its input to 4 dialog units from the right.
    void place(int left, int top, int width, int height);

    PartCanvas* canvas;        // not owned
    EditBox* input = nullptr;  // a child
    String typed;
    bool loading = false;

private:
    int onInputChange(WindowMessage& m);
};
