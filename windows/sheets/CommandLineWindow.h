#pragma once
// The pane under the remnant drawing: a log of the tools' prompts and messages over a one-line edit box in
// which the user types points ("x,y", "@dx,dy", "d<a", "@d<a") and words for the tool that prompted last.
// What a line means is ReadTypedLine's (TypedLine.h); this window only hands it to the tool.

#include "controls/Panel.h"
#include "foundation/String.h"

class EditBox;
class SheetViewTool;
class TextOutputWindow;

class CommandLineWindow : public Panel {
public:
    static constexpr int EditId = 995;
    static constexpr int OutputId = 512;

    CommandLineWindow(Window* parent, LayoutRule* rule, unsigned style);
    ~CommandLineWindow() override;

    // The tool becomes the one typed lines go to; mode 1 expects a point and shows the axis labels.
    void prompt(SheetViewTool* tool, int mode, const char* text);
    // One message on a line of its own.
    void print(const char* text);
    // A typed line (blanks at both ends do not count) as the edit box's Return hands it on.
    void processLine(const char* text);
    // Escape: the tool's command is cancelled.
    void cancel();
    // The tool goes (its view lets go of it): lines typed from now on go nowhere.
    void forget(SheetViewTool* tool);

    EditBox* editBox() const { return edit; }
    TextOutputWindow* output() const { return log; }
    SheetViewTool* inputHandler() const { return handler; }
    int inputMode() const { return mode; }
    // The edit box's text now, and set.
    String typedText() const;
    void setTypedText(const char* text);

private:
    int onEditKey(WindowMessage& m);
    int onEditChar(WindowMessage& m);

    TextOutputWindow* log = nullptr;   // children
    EditBox* edit = nullptr;
    SheetViewTool* handler = nullptr;  // not owned: the view's
    int mode = 0;
    String typed;
};
