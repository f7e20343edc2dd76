// The part editor window: its construction, the request it edits, saving, discarding and closing, the
// parts it steps through and its title.

#include "editor/PartEditor.h"

#include "controls/Button.h"
#include "controls/ProgressBox.h"
#include "controls/StatusBar.h"
#include "editor/EditorMenus.h"
#include "editor/EditorRules.h"
#include "editor/PartCanvas.h"
#include "editor/PartCheckReport.h"
#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "frame/FrameRequest.h"
#include "framework/Application.h"
#include "framework/GdiObject.h"
#include "framework/LayoutRule.h"
#include "framework/Menu.h"
#include "framework/MessageBox.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "geometry/PartChecker.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"

#include <windows.h>

namespace {

enum : int {
    EditorTitleText = 389,
    DraftingTitleText = 5200,
    InsulationText = 1217,
    PreviousText = 828,
    NextText = 829,
    CancelText = 48,
    SaveText = 827,
    SelectPromptText = 830,
    OpenTitleText = 831,
    OpenQuestionText = 832,
    DiscardQuestionText = 600,
    CheckTitleText = 2300
};

constexpr int StatusBarId = 9320;
constexpr int ButtonPaneWidth = 70;
constexpr int ProgressPaneWidth = 100;
constexpr int CheckReportStyle = 64;

// The snap names after the empty one, in snap kind order.
constexpr int SnapNameTexts[PartEditor::SnapNameCount - 1] = {2171, 2172, 2177, 2173, 2174, 2175, 2179,
                                                              2180, 1470, 2181, 2178, 2176, 2338};

const char* EditorText(int message)
{
    return TheDictionary().text(message);
}

// A folder, an empty path or a file not yet written answers false, and lockRequestFile then takes
// no lock.
bool IsExistingFile(const String& path)
{
    if (path.isEmpty())
        return false;
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Every part kind's placed pieces.
constexpr int AllPartKinds = 3;

// When either side has no geometry, the two match only if both have none.
bool SameGeometry(Part* edited, Part* placed)
{
    return !edited || !placed ? edited == placed : edited->equals(*placed, 0);
}

// Whether the edited parts could stand where the placed ones lie on the sheets: the same parts in the same
// order, with the same geometry and what nesting reads of them.
bool SameParts(const JobItem& edited, const JobItem& placed)
{
    if (edited.parts.count() != placed.parts.count())
        return false;
    for (int i = 0; i < edited.parts.count(); ++i) {
        const JobPart* mine = edited.parts.at(i);
        const JobPart* theirs = placed.parts.at(i);
        // Empty slots at the same index match each other; an empty slot against a part makes the
        // items differ.
        if (!mine || !theirs) {
            if (mine != theirs)
                return false;
            continue;
        }
        if (!SameGeometry(mine->geometry, theirs->geometry) || mine->perItem != theirs->perItem ||
            mine->material != theirs->material || mine->gauge != theirs->gauge ||
            mine->partKind != theirs->partKind || mine->unlimited != theirs->unlimited ||
            mine->fixedAngle != theirs->fixedAngle || mine->rotationStep != theirs->rotationStep)
            return false;
    }
    return true;
}

}  // namespace

PartEditor::PartEditor(Window* client, const PartEditRequest& newRequest)
    : MdiChild(client, EditorText(EditorTitleText), LayoutRule::constructWithRect(IntRect(0, 0, 800, 600)),
               WS_OVERLAPPEDWINDOW | WS_MAXIMIZE | WS_CLIPCHILDREN),
      request(newRequest), editedItem(*new JobItem), requestTarget(client)
{
    build();
}

// The canvas goes first, while the item it shows still exists. The lock is released through
// editedItem, so that must come before the item is deleted.
PartEditor::~PartEditor()
{
    delete canvas;
    canvas = nullptr;
    for (int i = 0; i < 3; ++i)
        if (menus[i] && menus[i] != childMenu())
            delete menus[i];
    releaseLock();
    delete &editedItem;
}

void PartEditor::build()
{
    // An item without parts, or whose first part has no geometry, gets an empty Part to draw on
    // and opens in drafting. This changes the request's own item, which loadRequest copies further
    // down, so it must happen before that call.
    if (JobItem* item = request.item) {
        if (item->parts.count() == 0) {
            item->addPart(new Part, item->material, item->gauge);
            request.initialMode = ModeDrafting;
        } else if (!item->parts.at(0)->geometry) {
            item->parts.at(0)->geometry = new Part;
            request.initialMode = ModeDrafting;
        }
    }
    mode = request.initialMode;

    menus[0] = Menu::constructFromResource(ResourceRef(MenuDrafting), this);
    menus[1] = Menu::constructFromResource(ResourceRef(MenuInspection), this);
    menus[2] = Menu::constructFromResource(ResourceRef(MenuSlicing), this);
    // Like the main frame's, the menus offer only commands that act.
    for (Menu* menu : menus)
        if (menu)
            menu->removeCommands(IsToComeId);
    // Slicing and the mouse modes start in the inspection state; only ModeDrafting starts in
    // drafting.
    draftingState = mode == ModeDrafting ? StateDrafting : StateInspection;
    create();
    attachMenu(mode == ModeDrafting ? MenuDrafting : mode == ModeSlice ? MenuSlicing : MenuInspection);

    // Every menu, bar and key id goes through one router; the zoom ids are the canvas's own.
    for (const MenuRoute& route : EditorMenuRoutes())
        if (route.id != 3800 && route.id != 3801 && route.id != 3802)
            onCommand(this, &PartEditor::onRoutedCommand, route.id);
    onCommand(this, &PartEditor::onPartButton, CmdPreviousPart);
    onCommand(this, &PartEditor::onPartButton, CmdNextPart);
    onCommand(this, &PartEditor::onOkButton, CmdSaveEdit);
    onCommand(this, &PartEditor::onCancelButton, CmdCancelEdit);
    addHandler(this, &PartEditor::onInitMenu, WM_INITMENU);
    addKeyCommand(CmdZoomSelection, VK_F6, 0);
    addKeyCommand(CmdF8, VK_F8, 0);
    for (int modifiers : {0, int(KeyShift), int(KeyCtrl)})
        addKeyCommand(CmdEnter, VK_RETURN, modifiers);
    addKeyCommand(CmdLeaveCommand, VK_ESCAPE, 0);
    addKeyCommand(CmdSnapNext, VK_TAB, 0);
    addKeyCommand(CmdSnapPrevious, VK_TAB, KeyShift);
    addKeyCommand(CmdDeletePicked, VK_DELETE, KeyCtrl);
    addCharKeyCommand(CmdUndo, 'z', KeyCtrl);
    addCharKeyCommand(CmdCut, 'x', KeyCtrl);
    addCharKeyCommand(CmdCopy, 'c', KeyCtrl);
    addCharKeyCommand(CmdPaste, 'v', KeyCtrl);
    addCharKeyCommand(CmdPasteNewPart, 'p', KeyCtrl);
    addCharKeyCommand(CmdPasteNewItem, 'i', KeyCtrl);

    statusBar = new StatusBar(this, EditorText(SelectPromptText), 0, StatusBarId);
    if (!statusBar->handle())
        statusBar->create();
    progressBar = new ProgressBar(statusBar, nullptr, WS_CHILD, 100);
    statusBar->addPane(new StatusPane(statusBar, progressBar, ProgressPaneWidth, 0));
    previousButton = new PushButton(statusBar, nullptr, WS_CHILD | WS_VISIBLE, EditorText(PreviousText), CmdPreviousPart);
    nextButton = new PushButton(statusBar, nullptr, WS_CHILD | WS_VISIBLE, EditorText(NextText), CmdNextPart);
    cancelButton = new PushButton(statusBar, nullptr, WS_CHILD | WS_VISIBLE, EditorText(CancelText), CmdCancelEdit);
    okButton = new PushButton(statusBar, nullptr, WS_CHILD | WS_VISIBLE, EditorText(SaveText), CmdSaveEdit);
    for (PushButton* button : {previousButton, nextButton, cancelButton, okButton})
        statusBar->addPane(new StatusPane(statusBar, button, ButtonPaneWidth, 0));
    statusBar->layoutPanes();
    // The buttons sit on the status bar, which is their parent and gets their clicks.
    statusBar->onCommand(this, &PartEditor::onPartButton, CmdPreviousPart);
    statusBar->onCommand(this, &PartEditor::onPartButton, CmdNextPart);
    statusBar->onCommand(this, &PartEditor::onOkButton, CmdSaveEdit);
    statusBar->onCommand(this, &PartEditor::onCancelButton, CmdCancelEdit);
    if (request.readOnly)
        EnableWindow(okButton->handle(), FALSE);

    buildToolBars();
    showToolBars();
    beginWait();
    // The canvas must exist before loadRequest, which calls it without a check.
    canvas = new PartCanvas(this);
    canvas->bindZoomCommands(this);
    canvas->showRulers(rulersShown() ? 1 : 0, 0);
    canvas->gridShown = EditorSettings::gridShown();
    endWait();

    seamNumber = 0;
    // Entry 0 stays empty, so the table is read one place lower: snapNames[1] takes text 2171 and
    // snapNames[13] the last one, 2338.
    for (int i = 1; i < SnapNameCount; ++i)
        snapNames[i] = EditorText(SnapNameTexts[i - 1]);
    loadRequest(request);
    layoutRule()->rearrange();
    show(SW_SHOWMAXIMIZED);
    updateTitle();
    postUpdateRequest();
}

// Slot 0 holds the drafting menu, slot 1 inspection and slot 2 slicing, which also serves any
// other id. A missing menu, or the one already attached, changes nothing.
void PartEditor::attachMenu(int menuId)
{
    const int index = menuId == MenuDrafting ? 0 : menuId == MenuInspection ? 1 : 2;
    if (!menus[index] || attachedMenu == menuId)
        return;
    attachedMenu = menuId;
    setMenu(menus[index], false);
    showToolBars();
}

int PartEditor::partCount() const
{
    return editedItem.parts.count();
}

// Null when no part is shown (partIndex is -1) or the index lies past the end, so callers test the
// result before using it.
JobPart* PartEditor::currentPart() const
{
    return partIndex >= 0 && partIndex < partCount() ? editedItem.parts.at(partIndex) : nullptr;
}

// Deletes the objects and then empties the arrays, so no pointer to a deleted part stays behind.
// The arrays must hold only parts the edited item owns; keepPlacedParts empties them differently
// for that reason.
void PartEditor::clearEditedParts()
{
    editedItem.parts.deleteAllObjects();
    editedItem.parts.setSize(0);
    editedItem.partRefs.deleteAllObjects();
    editedItem.partRefs.setSize(0);
}

void PartEditor::dropRequestItem()
{
    if (request.item && request.ownsItem())
        delete request.item;
    if (request.ownsItem())
        request.item = nullptr;
}

void PartEditor::lockRequestFile()
{
    // The item file is locked while it is edited; someone else's lock makes the request read-only.
    if (request.addToJob || !IsExistingFile(request.fileName))
        return;
    // Marks the attempt, not its success: it is set before the lock is tried, and a failed lock
    // only makes the request read-only.
    lockTaken = true;
    if (!editedItem.lock(nullptr, request.fileName.c_str()))
        request.readOnly = 1;
}

void PartEditor::releaseLock()
{
    // Locks can be nested, so unlocking repeats until the depth is zero. After a failed attempt
    // with depth zero there is nothing to undo.
    if (lockTaken)
        while (editedItem.lockDepth > 0)
            editedItem.unlock();
    lockTaken = false;
}

// Takes the request over in a fixed order: the lock first, since it can make the request read-only
// and the save button depends on that, then the copy of the item, the part and finally the mode.
void PartEditor::loadRequest(const PartEditRequest& newRequest)
{
    request = newRequest;
    saved = false;
    discarded = false;
    // Every request's item file is locked, also one that reaches the editor already open.
    if (!lockTaken)
        lockRequestFile();
    if (okButton)
        EnableWindow(okButton->handle(), request.readOnly ? FALSE : TRUE);
    // Without an item the editor stays open but empty: no part index, a canvas without a part and
    // both step buttons disabled.
    if (!request.item) {
        clearEditedParts();
        partIndex = -1;
        canvas->loadPart(0, 1);
        updatePartButtons();
        updateTitle();
        return;
    }
    editedItem.assign(*request.item);
    // The copy lies on no sheet: its pieces are all to be nested, so that its parts may be changed and
    // split while the job's item keeps its placed ones.
    for (JobPart* part : editedItem.parts)
        if (part)
            part->returnQuantity(part->placed, 0);
    // The old steps refer to parts of the item edited before, so they go before a part of the new
    // item is shown.
    canvas->clearUndo();
    selectPart(request.initialPart);
    setMode(request.initialMode, 0);
}

// Settles the item held now before taking the new one. Refusing the new request also deletes the
// item it owns, because the caller gets back only the answer 1.
int PartEditor::openRequest(const PartEditRequest& newRequest)
{
    setMode(newRequest.initialMode, 0);
    const bool holdsItem = request.item && !saved && !discarded;
    // A read-only request cannot be saved, so the question about saving is skipped.
    if (request.readOnly) {
        discard(0);
    } else if (holdsItem) {
        MessageAnswer answer;
        ShowMessageBox(answer, this, EditorText(OpenQuestionText), EditorText(OpenTitleText),
                       MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer.answer == IDCANCEL) {
            if (newRequest.ownsItem())
                delete newRequest.item;
            return 1;
        }
        if (answer.answer == IDYES) {
            save(0);
            // Not given back (the file not written, the placed parts kept): the edits stay, like Cancel.
            if (!saved) {
                if (newRequest.ownsItem())
                    delete newRequest.item;
                return 1;
            }
        } else {
            discard(0);
        }
    }
    // A request without an item, such as queryClose passes, only settles the current one and loads
    // nothing.
    if (newRequest.item)
        loadRequest(newRequest);
    return 0;
}

// Works in three stages: it checks and holds the parts, brings the edits into the request's item,
// and hands that item on. The saved flag is set only near the end, so every early return leaves it
// false, which openRequest takes as a cancel.
void PartEditor::save(int closeAfter)
{
    if (request.readOnly)
        return;
    if (draftingState != StateInspection)
        leaveCommand(0);
    canvas->snaps.clearPoints();
    canvas->clearPicks();

    beginWait();
    String list;
    DynPtrArray<JobPart> failing(false);
    for (JobPart* part : editedItem.parts) {
        if (!part)
            continue;
        if (part->geometry)
            for (Island* island : part->geometry->islands)
                if (island && island->isSelectable())
                    island->isClosed(true);
        // Parts that are not clean go into the report's text and the failing list, and the hold
        // set further down keeps step with the same flags.
        if (part->checkFlags != CheckClean) {
            list.appendFormat("%s\n", part->label().c_str());
            list.appendString(checkStatusText(part->checkFlags));
            failing.insertAt(part);
        }
        Extent box;
        if (part->geometry)
            part->geometry->extents(box, MaskSelectableAll);
        // The reference centre is the middle of the selectable geometry's box: a box from (0, 0)
        // to (100, 40) gives (50, 20). A part with no geometry, or with no valid box, gets the
        // origin.
        part->referenceCentre = part->geometry && box.isValid() ? box.centre() : Point3(0, 0, 0);
        part->setHold(part->checkFlags != CheckClean);
    }
    endWait();

    if (failing.count() > 0) {
        PartCheckReport report(this, EditorText(CheckTitleText), list.c_str(), EditorText(SaveText), CheckReportStyle);
        report.runReport();
        if (report.fixRequested)
            for (JobPart* part : failing) {
                // Read before check runs, since check may rewrite the flags. A part modified in
                // the editor ends with its flags cleared, an unmodified one keeps what check
                // found; both lose their hold.
                const bool changed = (part->checkFlags & CheckModifiedByEditor) != 0;
                part->check(!changed);
                part->setHold(false);
                if (changed)
                    part->checkFlags = 0;
            }
        // Dismissing the report stops the save only when the window was to close. With closeAfter
        // 0, as openRequest calls it, the save goes on.
        if (closeAfter && !report.wasAccepted())
            return;
    }

    // A job item with pieces on the sheets keeps its placed parts while they stay as they were; changed
    // parts replace them only once the sheets have let them go, which the frame asks about.
    const bool placedJobItem = request.item && !request.addToJob && request.fileName.isEmpty() && request.job &&
                               request.item->partQuantity(AllPartKinds) != 0;
    // Unchanged placed parts stay on the sheets and only the item's fields are taken over, so the
    // frame is not asked to take anything off.
    if (placedJobItem && SameParts(editedItem, *request.item)) {
        keepPlacedParts();
    } else {
        // An answer of 0 means the sheets keep the parts. Nothing has been written to the
        // request's item yet, so the edits simply stay loaded.
        if (placedJobItem && SendFrameRequest(requestTarget, new TakePartsOffRequest(request.item)) == 0)
            return;
        if (request.item)
            request.item->assign(editedItem);
    }
    // Adding to the job comes first, even if a file name is set. Without a file name the job's
    // item is refreshed, and that needs a job; otherwise the item file is written.
    if (request.addToJob) {
        auto* add = new AddItemsRequest;
        add->items.insertAt(request.item);
        SendFrameRequest(requestTarget, add);
    } else if (request.fileName.isEmpty()) {
        if (request.job)
            SendFrameRequest(requestTarget, new RefreshItemsRequest(request.item));
    } else {
        auto* write = new SaveItemsRequest;
        write->items.insertAt(request.item);
        write->path = request.fileName;
        write->askOverwrite = request.askFileName;
        write->writePicture = 1;
        if (SendFrameRequest(requestTarget, write) == 0)
            return;
    }

    // The lock is held until the file has been written, so a failed write leaves both the lock and
    // the item in place.
    releaseLock();
    // Only an item that was written to a file is deleted here. An added item has gone into the add
    // request, and a job's item stays with the job.
    if (!request.addToJob && !request.fileName.isEmpty()) {
        delete request.item;
        request.item = nullptr;
    }
    canvas->clearUndo();
    clearEditedParts();
    partIndex = -1;
    canvas->loadPart(0, 1);
    saved = true;
    updatePartButtons();
    updateTitle();
    // By now saved is true, so queryClose finds nothing to ask about.
    if (closeAfter)
        postClose();
}

void PartEditor::keepPlacedParts()
{
    // The item's own fields come back; its part objects, which the sheets' layouts point to, stay.
    clearEditedParts();
    // For the length of the copy both items hold the same part pointers, so copyFrom finds the
    // placed objects already in place.
    editedItem.partRefs.appendAll(request.item->partRefs);
    editedItem.parts.appendAll(request.item->parts);
    request.item->copyFrom(editedItem, false);
    // The borrowed pointers are dropped without deleting anything. Left in the arrays, they would
    // be deleted by the clearEditedParts call later in save, while the sheets still point to them.
    editedItem.parts.setSize(0);
    editedItem.partRefs.setSize(0);
}

// Asks when there are undo steps, when the item was to be added to the job, or when the request's
// close flags demand it; otherwise the item is dropped without a question.
int PartEditor::discard(int closeAfter)
{
    if (canvas->undoHistory.count() > 0 || request.addToJob || (request.closeFlags & PartEditRequest::CloseFlagsThatAsk)) {
        MessageAnswer answer;
        ShowMessageBox(answer, this, EditorText(DiscardQuestionText), TheDictionary().text(TextWarningTitle), MB_YESNO | MB_ICONQUESTION);
        if (answer.answer != IDYES)
            return 1;
    }
    canvas->resetModeState(0);
    if (draftingState != StateInspection)
        leaveCommand(0);
    canvas->clearPicks();
    partIndex = -1;
    releaseLock();
    dropRequestItem();
    discarded = true;
    if (closeAfter)
        postClose();
    return 0;
}

// Closing reuses openRequest's question by passing it a request without an item. A cancel there
// comes back as 1 and the window stays open.
int PartEditor::queryClose()
{
    if (!saved && !discarded && request.item) {
        PartEditRequest empty;
        empty.initialMode = ModeDrafting;
        if (openRequest(empty))
            return 1;
    }
    removeKeyCommand(CmdSnapNext);
    return 0;
}

int PartEditor::onClose(WindowMessage&)
{
    return queryClose();
}

int PartEditor::onActivate(WindowMessage& m)
{
    return MdiChild::onActivate(m);
}

int PartEditor::onChildNotice(WindowMessage& m)
{
    // With an MDI activation, lParam is the handle of the child being activated, so a different
    // handle means this editor is losing its place.
    const bool activated = reinterpret_cast<HWND>(m.lParam) == handle();
    // The window is created before the canvas in build, so a notice can arrive while there is
    // none.
    if (canvas) {
        canvas->resetModeState(activated ? 1 : 0);
        if (activated)
            applySettings();
    }
    return 0;
}

void PartEditor::applySettings()
{
    if (canvas)
        canvas->loadColours();
}

// Brings the index into range before showing the part. With three parts, 5 becomes 2 and -1
// becomes 0; in an empty item 0 becomes -1, which currentPart answers with null.
void PartEditor::selectPart(int index)
{
    lastPartIndex = partCount() - 1;
    if (index > lastPartIndex)
        index = lastPartIndex;
    if (index < 0 && lastPartIndex >= 0)
        index = 0;
    partIndex = index;
    // The hover may refer to the part shown until now, so it is detached before the canvas loads
    // another.
    canvas->hover.detach();
    updatePartButtons();
    canvas->loadPart(0, 1);
    updateTitle();
}

void PartEditor::selectPartOf(JobPart* part)
{
    // A part that is not in the item falls back to the first one.
    const int index = editedItem.parts.indexOf(part);
    selectPart(index < 0 ? 0 : index);
}

void PartEditor::replaceGeometry(Part* geometry)
{
    if (JobPart* part = currentPart()) {
        // The canvas lets go of its working part first, because that may be the very geometry the
        // job part is about to replace.
        canvas->workingPart = nullptr;
        canvas->ownsWorkingPart = false;
        part->replaceGeometry(geometry);
        canvas->loadPart(1, 1);
        canvas->invalidate();
    }
}

// With three parts, index 0 enables only Next, 1 enables both and 2 only Previous; -1 disables
// both. The last index is counted afresh, since splitting or restoring parts changes their number.
void PartEditor::updatePartButtons()
{
    lastPartIndex = partCount() - 1;
    if (previousButton)
        EnableWindow(previousButton->handle(), partIndex > 0 ? TRUE : FALSE);
    if (nextButton)
        EnableWindow(nextButton->handle(), partIndex >= 0 && partIndex < lastPartIndex ? TRUE : FALSE);
}

String PartEditor::shownPartName() const
{
    String name = editedItem.fullName();
    if (JobPart* part = currentPart()) {
        name.appendFormat(" %s  %s", part->label().c_str(), part->geometry ? part->geometry->name.c_str() : "");
        if (part->partRef)
            name.append("*");
        if (part->isInsulation())
            name.appendFormat("(%s)", EditorText(InsulationText));
    }
    return name;
}

void PartEditor::updateTitle()
{
    const String name = shownPartName();
    String title;
    title.format("%s - %s", EditorText(draftingState == StateDrafting ? DraftingTitleText : EditorTitleText), name.c_str());
    setText(title.c_str());
}

// Only the first call takes effect until hideProgress. A nested call answers 0, so the progress
// text is not remembered as the status to bring back.
int PartEditor::showProgress(const char* text)
{
    if (statusRemembered)
        return 0;
    rememberedStatus = statusBar->pane(0)->text();
    statusRemembered = true;
    statusBar->setPaneText(text, 0);
    progressBar->setProgress(1.0, 0.0);
    progressBar->show(SW_SHOW);
    return 1;
}

// Calls are not counted: the first hide ends the display, and a further one answers 0.
int PartEditor::hideProgress()
{
    if (!statusRemembered)
        return 0;
    progressBar->show(SW_HIDE);
    statusBar->setPaneText(rememberedStatus.c_str(), 0);
    rememberedStatus = String();
    statusRemembered = false;
    return 1;
}

namespace {

// A button's other notices (focus and the like) are no clicks; menu and key commands come without a control.
bool IsEditorClick(const WindowMessage& m)
{
    return m.lParam == 0 || HIWORD(m.wParam) == BN_CLICKED;
}

}  // namespace

int PartEditor::onPartButton(WindowMessage& m)
{
    if (!IsEditorClick(m))
        return 0;
    // A single drafting command in progress belongs to the shown part, so stepping is refused but
    // still counts as handled.
    if (draftingState == StateOneCommand)
        return 1;
    // The new index may run one past either end; selectPart brings it back, so Next on the last
    // part stays there.
    selectPart(partIndex + (LOWORD(m.wParam) == CmdNextPart ? 1 : -1));
    // Stepping to a part that is not clean switches from inspection to drafting, ready for its
    // repair.
    if (draftingState != StateDrafting)
        if (JobPart* part = currentPart(); part && (part->checkFlags != CheckClean || (part->checkFlags & FaultNoCuttingElement)))
            toggleDrafting(0, 0);
    return 1;
}

int PartEditor::onOkButton(WindowMessage& m)
{
    if (!IsEditorClick(m))
        return 0;
    save(1);
    return 1;
}

int PartEditor::onCancelButton(WindowMessage& m)
{
    if (!IsEditorClick(m))
        return 0;
    // discard posts the close only when it goes through, so declining its question leaves the
    // window open with the item loaded.
    discard(1);
    return 1;
}
