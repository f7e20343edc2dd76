#pragma once
// The console: a modeless dialog with a scrolling output pane and a one-line input with a history. Typed
// lines are the program's commands, handed to the owner (program message 0x8039), which prints its results
// here. "shell" switches to Shell Mode, where lines run through the system's command interpreter (a batch
// file whose output is read back) until "exit"; meanwhile message boxes print here and answer themselves.

#include "controls/FormDialog.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

class EditBox;
class TextOutputWindow;

class ShellModeWindow : public FormDialog {
public:
    static constexpr int TemplateId = 1022;
    enum : int { ItemInput = 1250, ItemOutputPlace = 1251 };
    static constexpr int HistoryLimit = 32;
    static constexpr int OutputLines = 512;

    // Modeless and hidden until shown.
    explicit ShellModeWindow(Window* owner);
    ~ShellModeWindow() override;

    int onInit(WindowMessage& m) override;
    int onSize(WindowMessage& m) override;
    // Closing only hides the console; the application destroys it.
    int onClose(WindowMessage& m) override;
    // The "->" button enters the line as Return does.
    int validate() override;
    int onCancel() override;

    // Hides a visible console; otherwise shows it with the focus in the input line.
    void toggle();
    // Handles the line in the input: history, "shell", "exit", Shell Mode commands, the owner's commands.
    void onEnter();
    // One Shell Mode line; null prints the banner.
    void runCommand(const char* line);
    // Appends text to the pane as it stands (never as a format).
    void print(const char* text);

    TextOutputWindow* outputPane() const { return output; }
    EditBox* inputLine() const { return input; }
    bool inShellMode() const { return shellMode; }
    int historyCount() const { return history.count(); }
    const String& historyEntry(int index) const;
    int shownHistoryIndex() const { return historyIndex; }

    // A cd line against a folder ('\' or '/' separators): the folder it leads to, '\' separated; empty when
    // the line leads nowhere.
    static String changedFolder(const char* folder, const char* argument);
    // A typed line as a line of the batch file: a '%' that does not open a %NAME% reference is doubled, so
    // that it reaches the interpreter as typed.
    static String batchLine(const char* line);

private:
    int onInputKey(WindowMessage& m);
    void showHistory(int index);
    void layOut();
    // Runs the line through the interpreter and prints its output; false when nothing could be run.
    void runThroughInterpreter(const char* line);

    TextOutputWindow* output = nullptr; // a child
    EditBox* input = nullptr;           // a child
    String inputText;
    bool closing = false;
    bool shellMode = false;
    DynPtrArray<String> history;        // owning, oldest first
    int historyIndex = -1;
};

// Formats into a 1,024-byte buffer and appends the text to the window's output pane (a console's, or the
// window itself when it is a text output panel); nothing when the window has none.
void ConsolePrintf(Window* window, const char* format, ...) STRING_PRINTF(2, 3);

// Lets the application make, toggle and print to the console.
void InstallConsoleHooks();
