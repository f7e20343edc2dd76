#pragma once
// The window in which one stored remnant is reshaped: its drawing (RDetailSheetView) over the command line,
// a tool bar, a menu, and a status bar with Save and Cancel. The window owns the remnant's sheet from the
// moment it takes it until it writes or drops it, and holds the remnant file's lock meanwhile, so that no
// other workstation nests on a remnant while it changes. A remnant locked elsewhere is shown read-only:
// it is never written. Closing after an edit asks whether to save; a write that fails keeps the window,
// the sheet and the lock, so nothing is lost.

#include "foundation/String.h"
#include "framework/CommandEntryList.h"
#include "framework/MdiFrame.h"

#include <memory>

class CommandLineWindow;
class PointInputTool;
class PushButton;
class RDetailSheetView;
class RemnantRecord;
class Sheet;
class StatusBar;
class ToolBar;

// A stored remnant handed to the window: the sheet read from the file with its record.
struct RemnantDocument {
    RemnantDocument();
    RemnantDocument(Sheet* sheet, const char* path, int editable);
    RemnantDocument(RemnantDocument&&) noexcept;
    RemnantDocument& operator=(RemnantDocument&&) noexcept;
    ~RemnantDocument();

    std::unique_ptr<Sheet> sheet;
    String path;
    int editable = 1;
    std::unique_ptr<RemnantRecord> record;
};

enum : int {
    CmdRemnantUndo = 8805,
    CmdRemnantRedo = 8806,
    CmdRemnantClearSelection = 8807,
    CmdRemnantInvertSelection = 8808,
    CmdRemnantSelectAll = 8809,
    CmdRemnantCut = 8810,
    CmdRemnantCopy = 8811,
    CmdRemnantPaste = 8812,
    CmdRemnantDeleteTool = 8813,
    CmdRemnantTurn = 8818,
    CmdRemnantShowToolBar = 8821,
    CmdRemnantShowCommandLine = 8822,
    CmdRemnantShowAll = 8823,
    CmdRemnantZoomIn = 8824,
    CmdRemnantZoomOut = 8825,
    CmdRemnantSnapTolerance = 8827,
    CmdRemnantRulers = 8828,
    CmdRemnantGrid = 8829,
    CmdRemnantProfileTool = 8831,
    CmdRemnantCutXTool = 8832,
    CmdRemnantCutYTool = 8833,
    CmdRemnantSelectTool = 8834,
    CmdRemnantOrtho = 8835,
    CmdRemnantOriginTool = 8836,
    CmdRemnantSnapFirst = 8950,   // 8950 to 8981: the snap kinds
    CmdRemnantSnapLast = 8981,
    RemnantButtonCancel = 8200,
    RemnantButtonSave = 8201,
};

class RDetailWindow : public MdiChild {
public:
    static constexpr const char* LayoutFileName = "rdetail.brx";
    static constexpr int CommandLinePane = 100;
    static constexpr int ToolBarPane = 102;

    RDetailWindow(Window* client, RemnantDocument document);
    ~RDetailWindow() override;

    // Shows the remnant; 0 when the user kept the one shown (the new one is then dropped).
    int open(RemnantDocument document);
    // Writes the remnant (when editable) and posts a close; 0 when the write failed (everything stays).
    int save();
    void discard();
    // 1 keeps the window (the user chose Cancel, or a save failed).
    int closeCheck();

    using MdiChild::onCommand;
    int onCommand(WindowMessage& m) override;
    int onClose(WindowMessage& m) override;
    void onDestroy() override;
    int onMessage(WindowMessage& m) override;
    int onInitMenu(WindowMessage& m);
    void updateMenu();

    // --- what the tests look at
    RDetailSheetView* sheetView() const { return view; }
    CommandLineWindow* commandLine() const { return line; }
    StatusBar* statusBar() const { return status; }
    ToolBar* toolBar() const { return tools; }
    PushButton* saveButton() const { return saveButtonWindow; }
    Sheet* shownSheet() const { return document.sheet.get(); }
    const RemnantDocument& shownDocument() const { return document; }
    bool lockAsked() const { return lockHeld; }
    bool rulersOn() const { return rulers; }
    // The undo or redo item's text as the menu shows it, and whether it is enabled.
    String undoText(bool redo, bool* enabled) const;
    static String layoutPath();

private:
    void buildMenu();
    void buildBars();
    int command(int id);
    int onStatusButton(WindowMessage& m);
    // The profile tool while it holds a profile not yet finished, else null.
    PointInputTool* openProfile() const;
    void setRulers(bool on);
    void togglePane(int id);
    void releaseLock();
    void focusCommandLine();
    void dropSheet();

    RemnantDocument document;
    RDetailSheetView* view = nullptr;      // children
    CommandLineWindow* line = nullptr;
    StatusBar* status = nullptr;
    ToolBar* tools = nullptr;
    PushButton* saveButtonWindow = nullptr;
    PushButton* cancelButtonWindow = nullptr;
    CommandEntryList panes;
    bool saved = false;
    bool discarded = false;
    bool lockHeld = false;
    bool rulers = false;
    bool closing = false;
};
