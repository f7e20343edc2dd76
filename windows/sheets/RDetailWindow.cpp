/*
 * Runs the MDI window in which one stored remnant is edited, from taking its file lock to writing
 * the file or throwing the changes away. The document owns the sheet and the lock record, while
 * the view only borrows the sheet, so the view is always emptied before the sheet is freed. Menu,
 * tool bar and accelerator commands arrive in onCommand and are passed on to the view, which
 * reports back through changedNotice. Saving, cancelling, closing and opening another remnant
 * share the saved and discarded flags, which closeCheck reads to decide whether the user must be
 * asked. Bar places, rulers and grid are read in the constructor and written back once on closing.
 */
#include "windows/sheets/RDetailWindow.h"

#include "controls/Button.h"
#include "controls/EditBox.h"
#include "controls/InputDialog.h"
#include "controls/StatusBar.h"
#include "controls/ToolBar.h"
#include "database/Database.h"
#include "foundation/Archive.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "framework/Application.h"
#include "framework/GdiObject.h"
#include "framework/LayoutRule.h"
#include "framework/Menu.h"
#include "framework/User.h"
#include "geometry/Part.h"
#include "nesting/NestOptions.h"
#include "nesting/RemnantRecord.h"
#include "nesting/Sheet.h"
#include "tables/machines/Machine.h"
#include "windows/sheets/CommandLineWindow.h"
#include "windows/sheets/RDetailSheetView.h"
#include "windows/sheets/RemnantTools.h"
#include "windows/sheets/SnapResult.h"

#include <windows.h>

namespace {

// Keys for DictionaryText, not the texts themselves. They follow no sequence, so a new one cannot
// be had by counting on from its neighbour.
enum : int {
    RdMsgTitle = 4480,
    RdMsgSaveQuestion = 4481,
    RdMsgReadOnly = 4482,
    RdMsgSnapTitle = 4483,
    RdMsgSnapPrompt = 4484,
    RdMsgUndo = 1030,
    RdMsgRedo = 1031,
    RdMsgCut = 1167,
    RdMsgCopy = 1168,
    RdMsgPaste = 1169,
    RdMsgSelectAll = 1801,
    RdMsgInvert = 10102,
    RdMsgClearSelection = 1803,
    RdMsgSelectTool = 1816,
    RdMsgCutX = 4475,
    RdMsgCutY = 4476,
    RdMsgProfile = 4477,
    RdMsgOrigin = 4533,
    RdMsgDelete = 266,
    RdMsgTurn = 4478,
    RdMsgShowAll = 10103,
    RdMsgZoomIn = 10850,
    RdMsgZoomOut = 10851,
    RdMsgOrtho = 4510,
    RdMsgOrthoOn = 4513,
    RdMsgSnapTolerance = 4479,
    RdMsgSnapMenu = 2126,
    RdMsgNone = 38,
    RdMsgToolBar = 1804,
    RdMsgCommandLine = 2185,
    RdMsgRulers = 1813,
    RdMsgGrid = 10110,
    RdMsgSave = 827,
    RdMsgCancel = 48,
    RdMsgEditMenu = 1408,
    RdMsgDrawingMenu = 3489,
};

constexpr int RdStatusBarId = 101;
constexpr int RdButtonPaneWidth = 70;
constexpr int RdCommandLineHeight = 90;
constexpr double RdZoomStep = 1.25;
// The machine rights that let a user change the shop's settings.
constexpr unsigned RdRightShopSettings = 2;

// The tool commands and the tool type each selects, with its tool bar image and text.
struct RdToolCommand {
    int type;
    int command;
    int image;
    int text;
};
// The order counts: the Drawing menu and the tool bar are both filled from this table, and
// buildBars places its separators by row index. A row inserted in the middle moves the groups.
const RdToolCommand RdToolCommands[] = {
    {RemnantToolSelect, CmdRemnantSelectTool, 21, RdMsgSelectTool}, {RemnantToolCutAcross, CmdRemnantCutXTool, 28, RdMsgCutX},
    {RemnantToolCutAlong, CmdRemnantCutYTool, 27, RdMsgCutY},      {RemnantToolProfile, CmdRemnantProfileTool, 26, RdMsgProfile},
    {RemnantToolDelete, CmdRemnantDeleteTool, 10, RdMsgDelete},     {RemnantToolOrigin, CmdRemnantOriginTool, 25, RdMsgOrigin},
};

// Answers a pointer into the static table, so nobody frees it, or nullptr when the command is not
// a tool command; command() relies on that to go on to its other cases.
const RdToolCommand* RdToolOfCommand(int command)
{
    for (const RdToolCommand& t : RdToolCommands)
        if (t.command == command)
            return &t;
    return nullptr;
}

// The snap flag of a snap submenu command; 0 for the slots without one.
int RdSnapFlagOf(int command)
{
    switch (command) {
    case CmdRemnantSnapFirst: return SnapEnds;
    case CmdRemnantSnapFirst + 1: return SnapNearest;
    case CmdRemnantSnapFirst + 2: return SnapRuler;
    default: return 0;
    }
}

} // namespace

// ------------------------------------------------------------------------------------------------
// The document

RemnantDocument::RemnantDocument() : record(std::make_unique<RemnantRecord>()) {}

// Takes over the sheet. A null path becomes an empty string, which open() reads as having no file
// to lock.
RemnantDocument::RemnantDocument(Sheet* sheet, const char* path, int editable)
    : sheet(sheet), path(path ? path : ""), editable(editable), record(std::make_unique<RemnantRecord>())
{
}

// The moves and the destructor are defined here, where the record's type is complete, as its
// unique_ptr needs for deletion. A moved-from document is left without a record.
RemnantDocument::RemnantDocument(RemnantDocument&&) noexcept = default;
RemnantDocument& RemnantDocument::operator=(RemnantDocument&&) noexcept = default;
RemnantDocument::~RemnantDocument() = default;

// ------------------------------------------------------------------------------------------------
// The window

RDetailWindow::RDetailWindow(Window* client, RemnantDocument given)
    : MdiChild(client, DictionaryText(RdMsgTitle), LayoutRule::constructWithRect(IntRect(0, 0, 900, 620)),
               WS_CHILD | WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_MAXIMIZE)
{
    // The window must exist first, since the bars, buttons and view below are created as its
    // children.
    create();
    buildMenu();
    status = new StatusBar(this, "", 0, RdStatusBarId);
    status->addTextPane(60, "", 0);
    cancelButtonWindow = new PushButton(status, nullptr, WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                                        DictionaryText(RdMsgCancel), RemnantButtonCancel);
    status->addPane(new StatusPane(status, cancelButtonWindow, RdButtonPaneWidth, 0));
    saveButtonWindow = new PushButton(status, nullptr, WS_CHILD | WS_VISIBLE | WS_TABSTOP, DictionaryText(RdMsgSave),
                                      RemnantButtonSave);
    status->addPane(new StatusPane(status, saveButtonWindow, RdButtonPaneWidth, 0));
    // The buttons sit on the status bar, which is their parent and gets their clicks.
    status->onCommand(this, &RDetailWindow::onStatusButton, RemnantButtonCancel);
    status->onCommand(this, &RDetailWindow::onStatusButton, RemnantButtonSave);
    status->layoutPanes();
    // Made before the view, whose constructor receives it.
    line = new CommandLineWindow(this, new DockLayoutRule(DockBottom, RdCommandLineHeight, true),
                                 WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN);
    // Fills the pane list, which has to hold its entries before the layout file is read into it
    // further down.
    buildBars();
    view = new RDetailSheetView(this, new FillLayoutRule(), WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                                nullptr, line);
    view->bindZoomCommands(this);
    // Ticks the button of the current tool and clears the others. Both pointers are tested because
    // the notice can come while one of them is not set.
    view->changedNotice = [this] {
        if (tools && view)
            for (const RdToolCommand& t : RdToolCommands) {
                const SheetViewTool* current = view->currentTool();
                tools->checkButton(t.command, current && current->type() == t.type);
            }
    };
    view->show(SW_SHOW);
    {
        const String path = layoutPath();
        if (FileExists(path.c_str())) {
            Archive archive(path.c_str(), ArchiveRead);
            // The list keeps the program's entries: a damaged file leaves the built layout.
            if (!archive.error())
                archive.ioObject(&panes);
        }
    }
    const NestOptions& options = InstalledNestOptions();
    // Slot 0 holds the rulers and slot 1 the grid; onClose writes them back in the same order.
    rulers = options.remnantView.settings[0] != 0;
    view->setGrid(options.remnantView.settings[1] != 0);
    setBarLayout(&panes);
    applyBarLayout();
    // The command line's entry has no bar window attached, so its stored visibility is applied by
    // hand here.
    if (line)
        line->show(isBarShown(CommandLinePane) ? SW_SHOW : SW_HIDE);
    if (layoutRule())
        layoutRule()->rearrange();
    setRulers(rulers);
    view->setSnapFlags(SnapEnds | SnapNearest | SnapRuler);
    addKeyCommand(CmdRemnantUndo, 'Z', KeyCtrl);
    addKeyCommand(CmdRemnantRedo, 'Y', KeyCtrl);
    addKeyCommand(CmdRemnantSelectAll, 'A', KeyCtrl);
    addKeyCommand(CmdRemnantOrtho, VK_F8, 0);
    if (Application* app = TheApp())
        app->addKeyListener(this, line->editBox());
    // Shown before open(), because open() ends by focusing the command line, and that is skipped
    // while IsWindowVisible says no, which it does as long as a parent is hidden.
    show(SW_SHOW);
    open(std::move(given));
}

RDetailWindow::~RDetailWindow()
{
    // The pane list is a member and dies before the base class part, so the base must let go of it
    // here.
    setBarLayout(nullptr);
    if (Application* app = TheApp()) {
        app->removeKeyCommands(this);
        app->removeKeyListeners(this);
    }
    // Does nothing when closeCheck has already released the lock; it covers a window destroyed
    // without passing through there.
    releaseLock();
}

void RDetailWindow::onDestroy()
{
    // The view goes with the window's children: it lets go of the sheet while it still exists.
    if (view) {
        // Cleared first, because setSheet reports a change and the notice would reach for the tool
        // bar during teardown.
        view->changedNotice = nullptr;
        view->setSheet(nullptr);
    }
    // The child windows are destroyed along with this one. Null pointers make the later tests in
    // save, closeCheck and the other methods skip them.
    view = nullptr;
    line = nullptr;
    tools = nullptr;
    MdiChild::onDestroy();
}

// The layout file lies in the folder of the running program, since a null module handle yields the
// path of the executable. Reading and writing both come through here and so agree on the place.
String RDetailWindow::layoutPath()
{
    char module[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, module, MAX_PATH);
    return FolderPart(module, false).plus(LayoutFileName);
}

void RDetailWindow::buildMenu()
{
    Menu* bar = Menu::constructNew(-1, this);
    String label;
    Menu* edit = Menu::constructPopup(-1, this);
    // The tab sets the key text in the right-hand column. It is only a label: the key itself is
    // bound by addKeyCommand in the constructor. updateMenu replaces this text and the redo one
    // each time a menu opens.
    label.format("%s\t[CTRL+Z]", DictionaryText(RdMsgUndo));
    edit->appendText(label.c_str(), CmdRemnantUndo);
    label.format("%s\t[CTRL+Y]", DictionaryText(RdMsgRedo));
    edit->appendText(label.c_str(), CmdRemnantRedo);
    edit->appendSeparator();
    edit->appendText(DictionaryText(RdMsgCut), CmdRemnantCut);
    edit->appendText(DictionaryText(RdMsgCopy), CmdRemnantCopy);
    edit->appendText(DictionaryText(RdMsgPaste), CmdRemnantPaste);
    edit->appendSeparator();
    label.format("%s\t[CTRL+A]", DictionaryText(RdMsgSelectAll));
    edit->appendText(label.c_str(), CmdRemnantSelectAll);
    edit->appendText(DictionaryText(RdMsgInvert), CmdRemnantInvertSelection);
    edit->appendText(DictionaryText(RdMsgClearSelection), CmdRemnantClearSelection);
    bar->appendSubmenu(edit, DictionaryText(RdMsgEditMenu));

    Menu* drawing = Menu::constructPopup(-1, this);
    for (const RdToolCommand& t : RdToolCommands)
        drawing->appendText(DictionaryText(t.text), t.command);
    drawing->appendSeparator();
    drawing->appendText(DictionaryText(RdMsgTurn), CmdRemnantTurn);
    bar->appendSubmenu(drawing, DictionaryText(RdMsgDrawingMenu));

    Menu* viewMenu = Menu::constructPopup(-1, this);
    label.format("%s\t[F5]", DictionaryText(RdMsgShowAll));
    viewMenu->appendText(label.c_str(), CmdRemnantShowAll);
    viewMenu->appendText(DictionaryText(RdMsgZoomIn), CmdRemnantZoomIn);
    viewMenu->appendText(DictionaryText(RdMsgZoomOut), CmdRemnantZoomOut);
    viewMenu->appendSeparator();
    viewMenu->appendText(DictionaryText(RdMsgOrtho), CmdRemnantOrtho);
    viewMenu->appendText(DictionaryText(RdMsgSnapTolerance), CmdRemnantSnapTolerance);
    Menu* snaps = Menu::constructPopup(-1, this);
    // The offsets must mirror RdSnapFlagOf: ends is the first command, nearest the second, ruler
    // the third. If they differ, an item switches one flag and shows another's name.
    for (int kind : {SnapEnds, SnapNearest, SnapRuler})
        snaps->appendText(SnapResult(kind).kindName().c_str(), CmdRemnantSnapFirst + (kind == SnapEnds ? 0 : kind == SnapNearest ? 1 : 2));
    viewMenu->appendSubmenu(snaps, DictionaryText(RdMsgSnapMenu));
    viewMenu->appendSeparator();
    viewMenu->appendText(DictionaryText(RdMsgToolBar), CmdRemnantShowToolBar);
    viewMenu->appendText(DictionaryText(RdMsgCommandLine), CmdRemnantShowCommandLine);
    viewMenu->appendText(DictionaryText(RdMsgRulers), CmdRemnantRulers);
    viewMenu->appendText(DictionaryText(RdMsgGrid), CmdRemnantGrid);
    bar->appendSubmenu(viewMenu, "&View");
    setMenu(bar, true);
    // Ticks, enabled states and the undo texts are not kept up to date in between; they are worked
    // out when a popup is about to open.
    onInitMenuPopup(this, &RDetailWindow::onInitMenu);
}

// Builds the tool bar from the tool table and enters both panes in the list under their ids, the
// keys by which togglePane and the stored layout find them.
void RDetailWindow::buildBars()
{
    tools = new ToolBar(this, ToolBarPane);
    tools->useSharedImages();
    tools->setText(DictionaryText(RdMsgToolBar));
    int i = 0;
    for (const RdToolCommand& t : RdToolCommands) {
        // Separators after the select tool, the profile tool, the origin and the delete tool.
        if (i == 1 || i == 4 || i == 5)
            tools->addSeparator();
        tools->addButton(t.command, t.image, DictionaryText(t.text));
        ++i;
    }
    tools->addSeparator();
    tools->addButton(CmdRemnantTurn, 13, DictionaryText(RdMsgTurn));
    panes.add(ToolBarPane, tools, DockTop, IntPoint(0, 0), true);
    // The command line docks by its own rule: the entry only keeps whether it is shown.
    panes.add(CommandLinePane, nullptr, DockBottom, IntPoint(0, 0), true);
}

// ---- the document

int RDetailWindow::open(RemnantDocument given)
{
    // A remnant already open goes through the same question as on closing. If the user cancels or
    // the save fails, the answer is 0, the old remnant stays and the given document is dropped
    // with its sheet.
    if (document.sheet && closeCheck())
        return 0;
    // The assignment frees whatever the old document owned. The view no longer points at the old
    // sheet by now, because closeCheck got past it only through save or discard, and both empty
    // the view.
    document = std::move(given);
    // A document that was moved from has no record, yet locking and saving use it without a test.
    if (!document.record)
        document.record = std::make_unique<RemnantRecord>();
    saved = false;
    discarded = false;
    if (view)
        view->setSheet(document.sheet.get());
    if (!document.path.isEmpty() && document.editable) {
        if (Application* app = TheApp())
            app->pushBusyCursor(this);
        // Set before the answer is known. releaseLock also asks the record whether it is locked,
        // so a refused lock does not lead to an unlock.
        lockHeld = true;
        const int locked = document.record->lock(document.path.c_str(), nullptr);
        if (Application* app = TheApp())
            app->popBusyCursor(this);
        // Without the lock the remnant is still shown, but as read-only: the Save button is
        // disabled below and save() skips the write.
        if (!locked) {
            document.editable = 0;
            FoundationMessage(DictionaryText(RdMsgReadOnly), DictionaryText(RdMsgTitle), HookOk | HookIconInformation);
        }
    }
    if (saveButtonWindow)
        EnableWindow(saveButtonWindow->handle(), document.editable ? TRUE : FALSE);
    // The title names the remnant shown, so that its window and its questions are told apart.
    String title(DictionaryText(RdMsgTitle));
    if (document.sheet && document.sheet->outline && !document.sheet->outline->name.isEmpty())
        title.appendFormat(" - %s", document.sheet->outline->name.c_str());
    setText(title.c_str());
    focusCommandLine();
    return 1;
}

void RDetailWindow::focusCommandLine()
{
    if (line && line->editBox() && line->editBox()->handle() && IsWindowVisible(line->handle()))
        SetFocus(line->editBox()->handle());
}

// The base class handles the message first, so that the focus set here is the last word.
// WM_MDIACTIVATE goes to the child losing activation as well; lParam names the one gaining it,
// hence the comparison with this window.
int RDetailWindow::onMessage(WindowMessage& m)
{
    const int answer = MdiChild::onMessage(m);
    // Coming to the front, typing goes to the command line at once.
    if (m.message == WM_MDIACTIVATE && reinterpret_cast<HWND>(m.lParam) == m.hwnd)
        focusCommandLine();
    return answer;
}

// The order matters: the view holds a bare pointer, so it must forget the sheet before reset()
// deletes it.
void RDetailWindow::dropSheet()
{
    if (view)
        view->setSheet(nullptr);
    document.sheet.reset();
}

// Can be called repeatedly, since the flag is cleared whether or not there was something to
// unlock.
void RDetailWindow::releaseLock()
{
    if (lockHeld && document.record && document.record->isLocked())
        document.record->unlock();
    lockHeld = false;
}

// Answers the current tool only if it takes points and has a profile begun, otherwise nullptr.
// save() uses it to finish the drawing, and closeCheck to count an unfinished profile as work
// worth asking about.
PointInputTool* RDetailWindow::openProfile() const
{
    auto* tool = view ? dynamic_cast<PointInputTool*>(view->currentTool()) : nullptr;
    return tool && tool->profile() ? tool : nullptr;
}

// Answers 0 only when the lock could not be retaken or the write failed; the sheet then stays in
// the view and can be saved again. A read-only remnant, or none at all, answers 1 with nothing
// written. The lock is kept on success too, until closeCheck releases it.
int RDetailWindow::save()
{
    // A profile still being drawn is finished first: Save keeps what the window shows.
    if (document.editable)
        if (PointInputTool* profile = openProfile())
            profile->endCommand(false);
    if (document.sheet && document.editable) {
        // A lock broken meanwhile by another workstation is taken afresh, or nothing is written.
        if (!document.record->retakeLock(document.path.c_str(), nullptr)) {
            FoundationMessage(DictionaryText(RdMsgReadOnly), DictionaryText(RdMsgTitle), HookOk | HookIconInformation);
            return 0;
        }
        // The write tells of its own failure; the window keeps the remnant and its lock.
        if (!document.sheet->writeRemnantFile(document.path.c_str(), document.record.get(), 0))
            return 0;
    }
    dropSheet();
    saved = true;
    return 1;
}

// Drops the edits without asking; the file is not touched. The lock stays until closeCheck runs.
void RDetailWindow::discard()
{
    dropSheet();
    discarded = true;
}

// Answers 0 when the remnant may go and 1 when the window must keep it. With an empty undo list
// and no profile begun it is discarded silently. Otherwise Yes saves, and a failed save keeps the
// window; No discards; Cancel keeps everything, lock included.
int RDetailWindow::closeCheck()
{
    if (!saved && !discarded) {
        if (!view || (!view->hasUndo() && !openProfile())) {
            discard();
        } else if (document.sheet) {
            String question;
            const char* name = document.sheet->outline ? document.sheet->outline->name.c_str() : "";
            question.format("%s \"%s\"?", DictionaryText(RdMsgSaveQuestion), name);
            switch (FoundationMessage(question.c_str(), DictionaryText(RdMsgTitle), HookYesNoCancel | HookIconQuestion)) {
            case AnswerYes:
                if (!save())
                    return 1;
                break;
            case AnswerNo: discard(); break;
            default: return 1;
            }
        }
    }
    // Reached on every path that lets go, including when Save or Cancel on the status bar has
    // already set its flag and the question was skipped.
    releaseLock();
    return 0;
}

int RDetailWindow::onClose(WindowMessage& m)
{
    // The question and the storing of settings happen once; a further close message goes straight
    // to the base class. Answering 1 without calling the base leaves the window open.
    if (!closing) {
        if (closeCheck())
            return 1;
        closing = true;
        NestOptions& options = InstalledNestOptions();
        options.remnantView.settings[0] = rulers ? 1 : 0;
        options.remnantView.settings[1] = view && view->isGridOn() ? 1 : 0;
        // The options in memory change for any user, but only one with this right has them written
        // out.
        if (TheUser().hasRights(RdRightShopSettings))
            options.save(0);
        saveBarLayout();
        Archive archive(layoutPath().c_str(), ArchiveWrite);
        // A layout that cannot be written costs the next window its bars' places only.
        if (!archive.error()) {
            archive.ioObject(&panes);
            archive.close();
        }
        if (Application* app = TheApp())
            app->removeKeyListeners(this);
    }
    return MdiChild::onClose(m);
}

// Both buttons settle the document first and then post WM_CLOSE, so the click is finished before
// the window goes. closeCheck then finds saved or discarded set and asks nothing. A failed save
// posts no close, and the window stays.
int RDetailWindow::onStatusButton(WindowMessage& m)
{
    switch (LOWORD(m.wParam)) {
    case RemnantButtonSave:
        if (save())
            PostMessageA(handle(), WM_CLOSE, 0, 0);
        return 1;
    case RemnantButtonCancel:
        discard();
        PostMessageA(handle(), WM_CLOSE, 0, 0);
        return 1;
    default: return 0;
    }
}

// ---- commands

void RDetailWindow::setRulers(bool on)
{
    rulers = on;
    if (!view)
        return;
    // Starts from no rulers, so that a changed home corner does not leave one on the old side.
    view->hideAllRulers();
    if (on) {
        const Machine* machine = GetDatabase().currentMachine();
        const int c = machine ? machine->homeCorner : 0;
        // The rulers meet at the machine's home corner: 0 gives left and bottom, 1 left and top, 2
        // right and bottom, 3 right and top. Without a current machine, corner 0 is used.
        view->showRuler(c == 2 || c == 3 ? RulerRight : RulerLeft, -1);
        view->showRuler(c != 0 && c != 2 ? RulerTop : RulerBottom, -1);
    }
    view->invalidate();
}

// The command line is not shown or hidden through the bar functions, so its window and its entry
// are switched together here; the entry is what the stored layout remembers. For other panes
// showBar and hideBar do the work.
void RDetailWindow::togglePane(int id)
{
    if (id == CommandLinePane) {
        CommandEntry* entry = panes.find(CommandLinePane);
        const bool shown = line && IsWindowVisible(line->handle());
        if (entry)
            entry->visible = shown ? 0 : 1;
        if (line)
            line->show(shown ? SW_HIDE : SW_SHOW);
    } else if (isBarShown(id)) {
        hideBar(id);
    } else {
        showBar(id);
    }
    if (layoutRule())
        layoutRule()->rearrange();
}

// Builds the item text from the top action's name: an action called Turn gives the undo word, then
// Turn, a tab and [CTRL+Z]. With an empty list the name is left out and enabled becomes false. The
// enabled pointer may be null.
String RDetailWindow::undoText(bool redo, bool* enabled) const
{
    RemnantEditAction* top = view ? (redo ? view->topRedo() : view->topUndo()) : nullptr;
    String text(DictionaryText(redo ? RdMsgRedo : RdMsgUndo));
    const char* key = redo ? "[CTRL+Y]" : "[CTRL+Z]";
    if (top)
        text.appendFormat(" %s\t%s", top->name.c_str(), key);
    else
        text.appendFormat("\t%s", key);
    if (enabled)
        *enabled = top != nullptr;
    return text;
}

void RDetailWindow::updateMenu()
{
    Menu* menu = childMenu();
    if (!menu || !view)
        return;
    for (int id = CmdRemnantSnapFirst; id < CmdRemnantSnapFirst + 3; ++id)
        menu->check(id, view->hasSnapFlags(RdSnapFlagOf(id)));
    menu->check(CmdRemnantShowCommandLine, line && IsWindowVisible(line->handle()));
    menu->check(CmdRemnantShowToolBar, isBarShown(ToolBarPane));
    menu->check(CmdRemnantRulers, rulers);
    menu->check(CmdRemnantGrid, view->isGridOn());
    menu->check(CmdRemnantOrtho, view->orthoMode() != 0);
    const SheetViewTool* current = view->currentTool();
    for (const RdToolCommand& t : RdToolCommands)
        menu->check(t.command, current && current->type() == t.type);
    // These stay grey: command() has no case for them.
    for (int id : {CmdRemnantCut, CmdRemnantCopy, CmdRemnantPaste})
        menu->enable(id, false);
    for (bool redo : {false, true}) {
        bool enabled = false;
        const String text = undoText(redo, &enabled);
        const int id = redo ? CmdRemnantRedo : CmdRemnantUndo;
        menu->setTextOf(id, text.c_str());
        menu->enable(id, enabled);
    }
}

int RDetailWindow::onInitMenu(WindowMessage&)
{
    updateMenu();
    return 0;
}

// Answers 1 when the command was dealt with and 0 to let the base class have it. The view is used
// without a test, so callers must check it first, as onCommand does.
int RDetailWindow::command(int id)
{
    if (const RdToolCommand* tool = RdToolOfCommand(id)) {
        view->selectToolOfType(tool->type);
        // Picking a tool changes neither sheet nor selection, so the notice is raised by hand to
        // move the tick in the tool bar. It is tested because calling an empty std::function
        // throws.
        if (view->changedNotice)
            view->changedNotice();
        return 1;
    }
    if (id >= CmdRemnantSnapFirst && id <= CmdRemnantSnapLast) {
        // Commands in the snap range without a flag are still answered as handled, but change
        // nothing.
        if (const int flag = RdSnapFlagOf(id)) {
            if (view->hasSnapFlags(flag))
                view->clearSnapFlags(flag);
            else
                view->addSnapFlags(flag);
        }
        return 1;
    }
    switch (id) {
    case CmdRemnantUndo: view->undo(); return 1;
    case CmdRemnantRedo: view->redo(); return 1;
    case CmdRemnantSelectAll: view->selectAll(); return 1;
    case CmdRemnantInvertSelection: view->invertSelection(); return 1;
    case CmdRemnantClearSelection: view->clearSelection(); return 1;
    case CmdRemnantTurn: view->turn(90, true); return 1;
    case CmdRemnantShowAll: view->showAll(); return 1;
    case CmdRemnantZoomIn: view->zoomIn(nullptr, RdZoomStep); return 1;
    case CmdRemnantZoomOut: view->zoomOut(nullptr, RdZoomStep); return 1;
    case CmdRemnantOrtho:
        if (view->orthoMode()) {
            view->setOrthoMode(0);
            status->setPaneText("", 1);
        } else {
            view->setOrthoMode(3);
            status->setPaneText(DictionaryText(RdMsgOrthoOn), 1);
        }
        return 1;
    case CmdRemnantSnapTolerance: {
        // The dialog edits this local copy, which starts at the present tolerance and reaches the
        // view only when the dialog was accepted.
        int pixels = view->snapTolerance();
        InputDialog dialog(this, DictionaryText(RdMsgSnapTitle), DictionaryText(RdMsgSnapPrompt), &pixels, 0, 1024, 1);
        dialog.run(1);
        if (dialog.accepted)
            view->setSnapTolerance(pixels);
        return 1;
    }
    case CmdRemnantShowToolBar: togglePane(ToolBarPane); return 1;
    case CmdRemnantShowCommandLine: togglePane(CommandLinePane); return 1;
    case CmdRemnantRulers: setRulers(!rulers); return 1;
    case CmdRemnantGrid:
        view->setGrid(!view->isGridOn());
        view->invalidate();
        return 1;
    default: return 0;
    }
}

// The command id is in the low word of wParam. Once the view is gone, and for ids that command()
// does not know, the base class handles the message.
int RDetailWindow::onCommand(WindowMessage& m)
{
    const int id = LOWORD(m.wParam);
    if (view && command(id))
        return 1;
    return MdiChild::onCommand(m);
}
