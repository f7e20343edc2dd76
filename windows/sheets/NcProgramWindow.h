#pragma once
// One NC program file as text and as a drawing, side by side: the file's lines are read back through the
// machine's post-processor (NcProgramReader), listed on the right coloured by line kind, and the drawing
// on the left shows the path up to the selected line, so that stepping or playing through the lines
// animates the cutting. A status bar shows the machine, the position, the distance and the time at the
// selected line and carries the seven play buttons. The frame opens one window per file.

#include "controls/ListBox.h"
#include "foundation/String.h"
#include "framework/MdiFrame.h"
#include "framework/Timer.h"

#include <memory>
#include <vector>

class Font;
class ImageList;
class Machine;
class NcProgramReader;
class NcProgramView;
class StatusBar;
class StatusPopup;
class ToolTip;

enum : int {
    CmdNcZoomTool = 10813,
    CmdNcMeasureTool = 10814,
    CmdNcOpen = 10801,
    CmdNcMachineSettings = 10802,
    CmdNcFirstLine = 10810,
    CmdNcLastLine = 10811,
    CmdNcPlayBackwards = 10805,
    CmdNcPlayForwards = 10804,
    CmdNcStop = 10806,
    CmdNcStepBack = 10809,
    CmdNcStepForward = 10808,
    CmdNcRulers = 10812,
    CmdNcClose = 10803,
    CmdNcNothing = 10807,
};

// The line colours of the list by the reader's line kind; kind -1 is a row without a line record.
Colour NcLineKindColour(int kind);
// Characters below 32 and DEL become blanks; a leading '^' is dropped when shown.
String NcShownLine(const String& line, bool dropCaret);
// "%i%c%02i": whole units, the separator, sixtieths rounded (59.5 and more carry into the whole units).
String NcTimeText(double time, char separator);

// The owner-drawn list of the program's lines; each row's item data is its line kind + 1 (0: no record).
class NcLineList : public ListBox {
public:
    static constexpr int ListId = 99;
    NcLineList(Window* parent, LayoutRule* rule);
    ~NcLineList() override;
    int drawItem(void* record) override;
    // The text colour of a row as drawn when not selected.
    Colour rowColour(int index);

private:
    std::unique_ptr<Font> font;
};

class NcProgramWindow : public MdiChild {
public:
    static constexpr int StatusBarId = 98;
    static constexpr unsigned PlayInterval = 100;

    // machine null: the database's current machine. Builds the window and loads the file; when that fails
    // the open-file dialog runs (unless askOnFailure is off, for callers that report it themselves).
    NcProgramWindow(Window* client, Machine* machine, const char* path, bool askOnFailure = true);
    ~NcProgramWindow() override;

    // The load sequence; 1 when the program was read and parsed into commands.
    int reload(bool fit, bool newProgram, bool readFile);

    int onCommand(WindowMessage& m) override;
    // A play button's click: the buttons are the status bar's children, so it hears them first.
    int onPlayButton(WindowMessage& m) { return onCommand(m); }
    int onClose(WindowMessage& m) override;
    int onConsoleCommand(ConsoleLine* line) override;

    // The selection moves to the line (-1 none); the drawing and the status bar follow.
    void selectLine(int line);
    int selectedLine() const { return selected; }
    // A step of +1 or -1 from the current line, only when the target lies in the list; 1 when it moved.
    int step(int direction);
    // Starts (+1, -1) or stops (0) playing; a play stops itself at either end.
    void play(int direction);
    int playDirection() const { return playStep; }
    bool isPlaying() const { return playTimer.isRunning(); }
    // One tick of the play timer (the application's timer calls it every 100 ms while playing).
    int playTick();

    const String& path() const { return filePath; }
    const std::vector<String>& lines() const { return fileLines; }
    Machine* machine() const { return ncMachine; }
    NcProgramReader* program() const { return reader.get(); }
    NcLineList* lineList() const { return list; }
    NcProgramView* drawing() const { return view; }
    StatusBar* statusBar() const { return status; }
    String paneText(int pane) const;

    // Runs the open-file dialog on the machine's filters; 1 when a file was chosen and loaded.
    int openAnother();
    // The machine's set-up pages; when they were applied the machine is saved and, with reloadAfter, the
    // file read again for it. 1 when applied.
    int editMachine(bool reloadAfter);

private:
    // Lines of the file as shown; the popup, when given, follows the file position.
    bool readFile(StatusPopup* popup);
    void fillList();
    void setTitle();
    void showStatus();
    void buildMenu();
    void buildStatusBar();
    int onMenuPopup(WindowMessage& m);
    int onListSelect(WindowMessage& m);
    static int timerTick(void* owner);

    Machine* ncMachine;                        // not owned
    std::unique_ptr<NcProgramReader> reader;
    String filePath;
    std::vector<String> fileLines;
    NcLineList* list = nullptr;                // children
    NcProgramView* view = nullptr;
    StatusBar* status = nullptr;
    ToolTip* tips = nullptr;
    ImageList* buttonImages = nullptr;         // owned
    int selected = -1;
    int playStep = 0;
    Timer playTimer;
};
