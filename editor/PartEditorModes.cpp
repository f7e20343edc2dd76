// The editor's modes and drafting state, the snap choice, the undo command and the part checks.

#include "editor/PartEditor.h"

#include "controls/MessageWindow.h"
#include "controls/StatusBar.h"
#include "editor/EditorRules.h"
#include "editor/PartCanvas.h"
#include "foundation/Dictionary.h"
#include "framework/Menu.h"
#include "framework/MessageBox.h"
#include "geometry/Part.h"
#include "geometry/PartChecker.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"

#include <windows.h>

namespace {

// Moves the editor between its modes and drafting states and keeps the menu checks, the prompt,
// the rulers and the canvas in step. setMode does the work common to each change of mode;
// toggleDrafting, startOneCommand and leaveCommand change draftingState around it. The snap choice
// is held both here and in canvas->snaps, and a change to it calls setMode with the present mode
// to renew the prompt. The check flags of the current part link the rest: the checks write them,
// undo resets them, and toggleDrafting consults them before drafting is left.
enum : int {
    ModesCheckTitleText = 2300,
    ModesCheckLeaveText = 2301,
    ModesUndoText = 1030,
    ModesUndoDrawnText = 2426,
    ModesCheckPartText = 2063,
    ModesCheckRoundsText = 2114
};
// The question window's style when leaving drafting with a failing part: Yes and No, question icon.
constexpr unsigned ModesLeaveQuestionStyle = 36;

}  // namespace

void PartEditor::setMode(int newMode, int redraw)
{
    Menu* bar = childMenu();
    // Read once, so the old and the new menu item are worked out from the same pick kind.
    const bool picksElements = canvas && canvas->pickKind == 2;
    if (bar) {
        // In drafting, either of the two items may carry the check, so both are cleared whatever
        // pickKind says now.
        if (mode == ModeDrafting) {
            bar->check(CmdDraftingPick, false);
            bar->check(CmdDraftingSelect, false);
        } else if (int item = ModeMenuItem(mode, picksElements)) {
            bar->check(item, false);
        }
    }
    mode = newMode;
    if (bar)
        if (int item = ModeMenuItem(mode, picksElements))
            bar->check(item, true);
    String prompt;
    // currentSnap indexes snapNames only after a Tab choice. After takeSnapSettings it holds a
    // mask, so dialogMaskInForce is tested before the range; index 0, snapping off, gives no name
    // either.
    if (mode == ModeSlice)
        prompt = SlicePrompt(!dialogMaskInForce && currentSnap > 0 && currentSnap < SnapNameCount
                                 ? snapNames[currentSnap].c_str()
                                 : nullptr);
    else if (int message = ModePromptMessage(mode))
        prompt = TheDictionary().text(message);
    // A mode without a message leaves the prompt empty, which wipes the text of the mode before.
    if (statusBar)
        statusBar->setPaneText(prompt.c_str(), 0);
    if (canvas) {
        // The command bar shows in command mode only.
        canvas->showCommandBar(mode == ModeDrafting && canvas->commandBarSwitch);
        canvas->resetModeState(1);
        if (redraw)
            canvas->invalidate();
    }
}

// Returns 1 if the user chose to go on drafting, otherwise 0. With markPassed set, the part is
// flagged CheckClean and neither checked nor asked about. stay is only handed on to
// DraftingTransition, which decides the next state, mode and menu.
int PartEditor::toggleDrafting(int markPassed, int stay)
{
    JobPart* part = currentPart();
    if (markPassed && part)
        part->checkFlags = CheckClean;
    bool keepDrafting = false;
    if (draftingState == StateDrafting && !markPassed && part) {
        beginWait();
        // Unchecked, also when marked modified (a part changed while drafting, or stored so): checked now,
        // so that only a part that fails is asked about.
        if (!part->isChecked() && canvas->checker) {
            canvas->pushUndo(TheDictionary().text(ModesCheckRoundsText), 0);
            part->checkFlags = canvas->checker->runRounds(true);
        }
        // The wait ends before the question opens, since that needs the user's answer.
        endWait();
        if (part->checkFlags != CheckClean) {
            MessageQuery question(this, TheDictionary().text(ModesCheckLeaveText), checkStatusText(part->checkFlags).c_str(),
                                  TheDictionary().text(ModesCheckTitleText), ModesLeaveQuestionStyle);
            // Only No keeps drafting. The rest of the method runs in that case too, with
            // keepDrafting steering the transition.
            keepDrafting = question.isNo();
        }
    }
    // Drawing is held back until resumeRedraw, so that the changes of menu, rulers and mode appear
    // together.
    suspendRedraw();
    // Leaving the slice mode takes its rulers away; the slice lines stay for the next time.
    if (mode == ModeSlice)
        canvas->hideAllRulers();
    canvas->resetTransient();
    const DraftingChange change = DraftingTransition(draftingState, stay != 0, keepDrafting);
    // The state is stored before the calls below because rulersShown depends on it: drafting is
    // asked for separately in the settings.
    draftingState = change.state;
    setMode(change.mode, 0);
    attachMenu(change.menu);
    canvas->showRulers(rulersShown() ? 1 : 0, 0);
    canvas->updateSnapMarker(0);
    updateTitle();
    resumeRedraw(true, true);
    if (canvas->workingPart)
        canvas->refresh(1, 1);
    // This comes last, when the state, mode and menu that the default command runs under are all
    // set.
    if (change.startDefault)
        canvas->beginCommandMode(canvas->pickKind);
    return keepDrafting ? 1 : 0;
}

void PartEditor::startOneCommand()
{
    // From the other states this is a no-op, so a command chosen while drafting does not turn
    // drafting into StateOneCommand.
    if (draftingState != StateInspection)
        return;
    canvas->clearPicks();
    draftingState = StateOneCommand;
    // mode still holds the old mode here; after setMode below, the test could no longer tell that
    // slicing was left.
    if (mode == ModeSlice)
        attachMenu(MenuInspection);
    setMode(ModeDrafting, 0);
    canvas->showRulers(rulersShown() ? 1 : 0, 0);
    canvas->invalidate();
}

// Ends whatever is running. Inspection only clears up; the other states first finish the command's
// steps, at most 64 of them, so a step that does not end cannot hang the editor. Drafting then
// stays in drafting, while a single command goes back to ModeSelect, through toggleDrafting if
// toggle is set.
void PartEditor::leaveCommand(int toggle)
{
    if (draftingState == StateInspection) {
        canvas->stepIndex = 0;
        canvas->refresh(0, 1);
        // Escape in the slice mode takes the slice lines away.
        if (mode == ModeSlice)
            canvas->endSliceMode(0, 1);
        canvas->clearPicks();
        postUpdateRequest();
        return;
    }
    // Escape runs the command off its end, step by step, without starting the steps it passes.
    for (int guard = 0; guard < 64 && canvas->stepIndex >= 0 && !canvas->isIdle(); ++guard)
        canvas->finishStep(1);
    if (draftingState == StateOneCommand)
        canvas->stepIndex = -1;
    canvas->resetTransient();
    canvas->clearPicks();
    canvas->refresh(0, 1);
    if (draftingState == StateDrafting) {
        setMode(ModeDrafting, 1);
        return;
    }
    // With toggle 0 the state is left for the caller to change, as onToggleDraftingCommand does.
    if (toggle)
        toggleDrafting(1, 1);
    setMode(ModeSelect, 1);
}

bool PartEditor::rulersShown() const
{
    return EditorSettings::rulersShown(draftingState == StateDrafting);
}

String PartEditor::checkStatusText(int32_t flags)
{
    return CheckStatusText(flags);
}

void PartEditor::cycleSnap(bool forward)
{
    // After the dialog, rememberedTabIndex holds a mask and not an index, so the first Tab starts
    // over at 0 instead of stepping on from it.
    if (dialogMaskInForce) {
        dialogMaskInForce = false;
        rememberedTabIndex = 0;
    } else {
        rememberedTabIndex = NextSnapIndex(rememberedTabIndex, forward, SnapNameCount);
    }
    currentSnap = rememberedTabIndex;
    // A Tab choice offers the one kind it names; index 0 turns snapping off.
    canvas->snaps.snapMaskMode = false;
    // With snapMaskMode off, this field carries a single snap index; with it on, as
    // takeSnapSettings leaves it, the same field carries a mask.
    canvas->snaps.snapMask = currentSnap;
    canvas->refreshSelectionSnaps();
    canvas->updateSnapMarker(1);
    setMode(mode, 0);
}

// Puts the dialog's choice into force in the canvas and stores it in the settings. From here until
// the next Tab, currentSnap and rememberedTabIndex hold the mask, and dialogMaskInForce is what
// marks them as unusable for snapNames.
void PartEditor::takeSnapSettings(int32_t mask, int32_t aperture)
{
    canvas->snaps.snapMask = mask;
    canvas->snaps.snapMaskMode = true;
    canvas->snaps.pickRadius = aperture;
    dialogMaskInForce = true;
    EditorSettings::setSnapMask(mask);
    EditorSettings::setPickRadius(aperture);
    currentSnap = mask;
    rememberedTabIndex = mask;
    canvas->refresh(0, 1);
    canvas->findSnapNearCursor();
    setMode(mode, 0);
}

// Needs a canvas. A line being drawn takes precedence over the latest undo step, and enabled is
// set if either exists.
String PartEditor::undoMenuText(bool& enabled)
{
    String text(TheDictionary().text(ModesUndoText));
    const bool drawing = canvas->rubberLine != nullptr;
    UndoStep* step = canvas->latestUndoForPart();
    if (drawing)
        text.appendFormat(" %s", TheDictionary().text(ModesUndoDrawnText));
    else if (step)
        text.appendString(step->actionText);
    // The tab puts the shortcut into the menu's right-hand column.
    text.append("\tCtrl+Z");
    enabled = drawing || step;
    return text;
}

int PartEditor::checkPart()
{
    return runPartCheck(false);
}

int PartEditor::checkPartRounds()
{
    canvas->clearPicks();
    return runPartCheck(true);
}

// Common to both checks: returns 0 without a part or a checker, otherwise 1 whatever the result.
// The result itself is left in checkFlags, where toggleDrafting finds it later. rounds selects
// runRounds instead of one run over every fault.
int PartEditor::runPartCheck(bool rounds)
{
    JobPart* part = currentPart();
    if (!part || !canvas->checker)
        return 0;
    beginWait();
    canvas->pushUndo(TheDictionary().text(ModesCheckPartText), 0);
    canvas->checker->markAll();
    part->checkFlags = rounds ? canvas->checker->runRounds(true) : canvas->checker->run(CheckEveryFault, true);
    canvas->refresh(0, 1);
    canvas->invalidate();
    endWait();
    MessageAnswer answer;
    ShowMessageBox(answer, this, checkStatusText(part->checkFlags).c_str(), TheDictionary().text(ModesCheckPartText),
                   MB_OK | MB_ICONINFORMATION);
    return 1;
}

int PartEditor::onModeCommand(WindowMessage& m)
{
    const int id = LOWORD(m.wParam);
    // The connector mode leaves the drafting state alone, unlike the three modes below.
    if (id == CmdModeConnector) {
        setMode(ModeConnector, 1);
        return 1;
    }
    if (mode == ModeSlice) {
        // Slicing is left through toggleDrafting, which hides the rulers and attaches the new
        // menu. Since the state is not StateDrafting, it skips the check and the question.
        draftingState = StateOneCommand;
        toggleDrafting(0, 1);
    } else {
        draftingState = StateInspection;
        invalidate();
    }
    // Must follow toggleDrafting, which sets a mode of its own.
    setMode(id == CmdModeSelect ? ModeSelect : id == CmdModeStartPoint ? ModeStartPoint : ModeSequence, 1);
    canvas->relayout();
    return 1;
}

int PartEditor::onSnapCommand(WindowMessage& m)
{
    cycleSnap(LOWORD(m.wParam) == CmdSnapNext);
    return 1;
}

int PartEditor::onUndoCommand(WindowMessage&)
{
    if (JobPart* part = currentPart()) {
        canvas->undo(1, 1);
        // The current part is fetched again, since undoing a step such as that of slice()
        // exchanges whole parts and the earlier pointer may no longer be the current one.
        if (JobPart* shown = currentPart())
            shown->checkFlags = 0;
        (void)part;
    }
    return 1;
}

int PartEditor::onCheckCommand(WindowMessage& m)
{
    if (LOWORD(m.wParam) == CmdCheckPart)
        checkPart();
    else
        checkPartRounds();
    return 1;
}

int PartEditor::onToggleDraftingCommand(WindowMessage&)
{
    // The running command ends first, with toggle 0, so that the state changes once, in the next
    // call. That call passes markPassed 0, so a part being drafted is checked on the way out.
    leaveCommand(0);
    toggleDrafting(0, 0);
    return 1;
}

int PartEditor::onEnterCommand(WindowMessage&)
{
    if (!canvas || !canvas->commandBar)
        return 1;
    // Ctrl is tested first and wins when both keys are held.
    if (KeyHeld(VK_CONTROL))
        canvas->historyBack();
    else if (KeyHeld(VK_SHIFT))
        canvas->historyForward();
    else
        canvas->enterCommand(nullptr);
    return 1;
}

int PartEditor::onLeaveCommand(WindowMessage&)
{
    leaveCommand(1);
    return 1;
}

int PartEditor::onRulersCommand(WindowMessage&)
{
    canvas->showRulers(rulersShown() ? 0 : 1, 1);
    return 1;
}

int PartEditor::onGridCommand(WindowMessage&)
{
    canvas->gridShown = !canvas->gridShown;
    // menuFacts takes the grid's menu check from the settings, so the canvas flag and the setting
    // must change together.
    EditorSettings::setGridShown(canvas->gridShown);
    canvas->refresh(0, 1);
    canvas->invalidate();
    return 1;
}

int PartEditor::onZoomSelectionCommand(WindowMessage&)
{
    canvas->zoomToSelection();
    return 1;
}

int PartEditor::onInitMenu(WindowMessage&)
{
    // WM_INITMENU arrives before the menu is displayed, so the items are current when it opens.
    updateMenus();
    return 0;
}
