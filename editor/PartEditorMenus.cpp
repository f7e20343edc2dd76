// The editor's menus, tool bars and the routing of their ids: draw commands go to the canvas as words, as
// if typed, the rest to the editor's actions; the menu refresh enables and checks the items; the layer and
// ratio choices.

#include "editor/PartEditor.h"

#include "controls/ComboBox.h"
#include "database/Database.h"
#include "controls/ToolBar.h"
#include "editor/EditorMenus.h"
#include "editor/EditorRules.h"
#include "editor/PartCanvas.h"
#include "foundation/Dictionary.h"
#include "framework/LayoutRule.h"
#include "framework/Menu.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/Part.h"
#include "geometry/PartChecker.h"
#include "jobs/JobPart.h"
#include "tables/further/LayerTable.h"

#include <windows.h>

namespace {

// Routes command ids to their effects and reports the editor's state back to the menu and the
// bars. An id enters at onRoutedCommand, routeCommand looks up its route, and the command either
// goes to the canvas as a word or ends in the switch of runAction. In the other direction
// menuFacts collects the state, EditorMenuState turns it into enabled and checked flags, and
// updateMenus applies them. The bars are built once from tables, and showToolBars then picks the
// visible ones by the attached menu. The chosen layer is held twice, in the editor and in the
// canvas, so both copies are written together.
enum : int {
    MenusRemoveIpUndoText = 2745,
    MenusRemoveMarksUndoText = 2746
};
// The marks that the two removal items take: the Ip mark, and the R marks of both kinds.
constexpr uint32_t MenusIpMarks = 0x04;
// 0x11 joins 0x01 and 0x10, the values 1 and 16 that routeCommand stores as markKind for 9873 and
// 9874; 0x04 is likewise the kind stored for 9871.
constexpr uint32_t MenusRMarks = 0x11;

}  // namespace

void PartEditor::buildToolBars()
{
    // The ids also index toolBars through id - DrawBarId, so DrawBarId must stay the lowest and
    // the three must stay consecutive, in the order that showToolBars assumes.
    for (int id : {DrawBarId, EditBarId, SliceBarId}) {
        // The style lacks WS_VISIBLE; which bars are seen is left to showToolBars.
        auto* bar = new ToolBar(this, new DockLayoutRule(DockTop, 0), WS_CHILD, id);
        // The editor's own images first, the program's shared ones after them.
        if (!bar->loadStandardImages(EditorImagesBitmap))
            bar->useSharedImages();
        // Taken before any button is added: it is the offset at which the shared images begin.
        const int own = bar->leadingImageCount();
        // The sign of a table id selects the kind of entry: 0 is a separator, a positive id a
        // button, and a negative id a combo box whose control id is the negated value.
        for (const ToolBarButton& button : ToolBarButtons(id)) {
            if (button.id == 0) {
                bar->addSeparator();
            } else if (IsToComeId(button.id)) {
                continue;
            } else if (button.id > 0) {
                // Without the editor's strip its images fall back to the first shared one.
                const int image = button.image >= 100 ? own + button.image - 100 : button.image < own ? button.image : 0;
                // Image numbers from 100 up count into the shared images: with 12 own images, 103
                // becomes 12 + 103 - 100 = 15. Lower numbers must lie below the own count or
                // become 0, and a result beyond the images really loaded becomes 0 as well.
                bar->addButton(button.id, image < bar->imageCount() ? image : 0, DictionaryText(button.tip));
            } else {
                auto* combo = new ComboBox(bar, LayoutRule::constructWithRect(IntRect()),
                                           WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST, -button.id);
                combo->create();
                // A table entry without a tip gets the fixed word "Layer". The combo is then kept
                // as layerChoice if its id is LayerChoiceId, and as ratioCombo for whatever other
                // id.
                bar->addHostedCombo(combo, button.image, button.tip ? DictionaryText(button.tip) : "Layer");
                (button.id == -LayerChoiceId ? layerChoice : ratioCombo) = combo;
            }
        }
        toolBars[id - DrawBarId] = bar;
    }
    if (ratioCombo) {
        for (const std::string& entry : RatioChoiceEntries())
            ratioCombo->addText(entry.c_str());
        // The selection follows the entries, because a combo box cannot select an entry it does
        // not have yet. ratioChoice holds the last choice that runAction stored.
        ratioCombo->setCurSel(ratioChoice);
    }
    // This has to wait for the loop, which sets layerChoice.
    fillLayerChoice();
}

void PartEditor::showToolBars()
{
    // The drawing bars while drafting, the slice bar while slicing.
    const bool drafting = attachedMenu == MenuDrafting, slicing = attachedMenu == MenuSlicing;
    // The order matches toolBars: draw, edit, slice.
    const bool shown[3] = {drafting, drafting, slicing};
    bool changed = false;
    for (int i = 0; i < 3; ++i) {
        ToolBar* bar = toolBars[i];
        if (!bar || !bar->handle())
            continue;
        // Only a real difference is acted on, which spares the frame a new arrangement on each
        // call. IsWindowVisible also answers FALSE while a parent is hidden, so a wanted bar is
        // then shown again and counts as changed.
        const bool visible = IsWindowVisible(bar->handle()) != FALSE;
        if (visible == shown[i])
            continue;
        bar->show(shown[i] ? SW_SHOW : SW_HIDE);
        if (shown[i])
            bar->layout();
        changed = true;
    }
    // The frame is arranged once, after the last bar has its final visibility.
    if (changed && layoutRule())
        layoutRule()->rearrange();
}

void PartEditor::fillLayerChoice()
{
    // Both copies go back to 0 before the combo is tested, so they agree even when there is no
    // combo.
    currentLayer = 0;
    if (canvas)
        canvas->currentLayer = 0;
    if (!layerChoice)
        return;
    layerChoice->clear();
    for (const LayerChoiceEntry& entry : LayerChoiceEntries(layerChoiceSources()))
        layerChoice->addString(entry.text.c_str(), entry.data);
    // Windows sends no CBN_SELCHANGE for a selection made by code, so onLayerSelected does not run
    // from here and the zeroing above has to stand in for it.
    layerChoice->setCurSel(0);
}

std::vector<LayerChoiceSource> PartEditor::layerChoiceSources() const
{
    return LayerChoiceSources(LayersOf(GetDatabase()));
}

void PartEditor::onLayerSelected()
{
    if (!layerChoice)
        return;
    const int index = layerChoice->getCurSel();
    // Without a selection the index is negative and the layer becomes 0. Otherwise the layer is
    // the data that fillLayerChoice stored with the entry, not the index.
    currentLayer = index >= 0 ? static_cast<int32_t>(layerChoice->itemData(index)) : 0;
    if (canvas)
        canvas->currentLayer = currentLayer;
}

int PartEditor::onRoutedCommand(WindowMessage& m)
{
    // Menus and keys send no control; bars send code 1 and themselves; other controls' notices are not ours.
    const int code = HIWORD(m.wParam);
    // CBN_SELCHANGE also has the value 1, so a changed combo selection passes this test, while a
    // notice such as CBN_DROPDOWN (7) is turned away with 0.
    if (m.lParam != 0 && code != BN_CLICKED && code != 1)
        return 0;
    routeCommand(LOWORD(m.wParam));
    return 1;
}

void PartEditor::routeCommand(int id)
{
    // An id without a route is dropped silently, so a new menu item needs an entry there as well
    // as its case in runAction.
    const MenuRoute* route = FindMenuRoute(id);
    if (!route)
        return;
    // With a log set, nothing is carried out; the id and its word are only recorded. This comes
    // before the canvas test, so routing can be logged without a canvas.
    if (routeLog) {
        routeLog->push_back(std::to_string(id) + " " + route->word);
        return;
    }
    if (!canvas)
        return;
    switch (route->kind) {
    case MenuRouteKind::ToCome:
        return;
    case MenuRouteKind::Word:
        // The drafting menu's words act while drafting; inspection has no command line to take them.
        if (draftingState == StateInspection)
            return;
        // The three mark items differ in the kind set here, which has to be in place before the
        // word reaches the canvas.
        if (id == 9871 || id == 9874 || id == 9873)
            canvas->markKind = id == 9871 ? 4 : id == 9874 ? 16 : 1;
        canvas->enterCommand(route->word);
        return;
    case MenuRouteKind::OneWord:
    case MenuRouteKind::StartCommand:
        if (mode == ModeSlice)
            setMode(ModeSelect, 0);
        else
            invalidate();
        // This does something only in the inspection state; while drafting, the state stays as it
        // is and the command simply starts.
        startOneCommand();
        if (route->kind == MenuRouteKind::OneWord)
            canvas->enterCommand(route->word);
        else
            canvas->startCommand(route->word);
        return;
    case MenuRouteKind::Action:
        runAction(id);
        return;
    }
}

void PartEditor::runAction(int id)
{
    // The handlers shared with the message table read their id from LOWORD(wParam), so a message
    // holding just the id is made up for them.
    WindowMessage m{};
    m.wParam = static_cast<WPARAM>(id);
    switch (id) {
    case CmdUndo: onUndoCommand(m); break;
    case CmdCut: copyPicks(true); break;
    case CmdCopy: copyPicks(false); break;
    case CmdPaste: pasteClipboard(); break;
    // Outside inspection the picks being cleared are the canvas's picked items; in inspection they
    // are the ordinary picks.
    case 9836:
        if (draftingState != StateInspection) {
            canvas->clearPickedItems(1);
        } else {
            canvas->clearPicks();
        }
        break;
    case 9866: canvas->selectAllIslands(); break;
    case 9813: scalePart(); break;
    case 9812: showPartInformation(); break;
    case 9014: editSnapSettings(); break;
    case 9814: editAutoText(); break;
    case 9838: addHole(false); break;
    case 9839: addHole(true); break;
    case 9840: importItemGeometry(); break;
    case 9811: translatePart(); break;
    case 9822: exportDxf(); break;
    case 9937: pasteIntoNewPart(); break;
    case 9834: simplifyPart(); break;
    case 9823: separatePart(); break;
    case 9947: pasteIntoNewItem(); break;
    case 9806: writePartNc(); break;
    case 9930:
    case 9932: printParts(id == 9932); break;
    case 9931: editPageLayout(); break;
    case 9899: editDimensionStyle(); break;
    case 9934: canvas->pickAllInPart(); break;
    case 9224: canvas->revertToSaved(); break;
    case 9894: repairPart(); break;
    case 9807: editItemProperties(); break;
    case CmdModeSelect:
    case CmdModeStartPoint:
    case CmdModeSequence:
    case CmdModeConnector: onModeCommand(m); break;
    case CmdCheckPart:
    case CmdCheckPartRounds: onCheckCommand(m); break;
    case 9933:
        if (canvas->workingPart && canvas->workingPart->islandCount() > 0 && canvas->checker) {
            canvas->checker->classifyContours();
            canvas->invalidate();
        }
        break;
    case 9824: enterSliceMode(); break;
    case 9916:
    case 9921:
        canvas->sliceSnap(id == 9916, 1);
        postUpdateRequest();
        break;
    case 9917:
    case 9918:
        canvas->beginFullLengthLine(id == 9917);
        postUpdateRequest();
        break;
    case 9907:
    case 9908:
    case 9910:
        canvas->addSliceLines(id == 9907 ? 1 : id == 9908 ? 2 : 0);
        // sliceGraph is built from the list of lines, so it is rebuilt whenever the list grows;
        // until then sliceLinked would answer from the old links.
        linkSliceLines();
        postUpdateRequest();
        break;
    case 9920: slice(); break;
    case 9925: addSliceLinesFromLayers(); break;
    case 9926: sliceSettings(); break;
    case 9927: seamOptions(); break;
    case CmdLeaveCommand: onLeaveCommand(m); break;
    case CmdToggleDrafting: onToggleDraftingCommand(m); break;
    case CmdZoomSelection: onZoomSelectionCommand(m); break;
    case CmdRulers: onRulersCommand(m); break;
    case CmdGrid: onGridCommand(m); break;
    // The switch remembers the wish in every mode, but the bar appears in ModeDrafting only.
    // setMode applies the same rule when the mode changes later.
    case 9865:
        canvas->commandBarSwitch = !canvas->commandBarSwitch;
        canvas->showCommandBar(canvas->commandBarSwitch && mode == ModeDrafting);
        break;
    case 9223:
        EditorSettings::setShowReferencePart(!EditorSettings::showReferencePart());
        canvas->loadPart(1, 1);
        canvas->invalidate();
        break;
    case CmdDraftingSelect: canvas->beginCommandMode(1); break;
    case CmdDraftingPick: canvas->beginCommandMode(2); break;
    case 9875:
    case 9876:
        if (canvas->workingPart) {
            // The undo step is pushed before the marks are removed, while the part still has them.
            canvas->pushUndo(DictionaryText(id == 9875 ? MenusRemoveIpUndoText : MenusRemoveMarksUndoText), 1);
            canvas->workingPart->removeMarkedElements(id == 9875 ? MenusIpMarks : MenusRMarks, nullptr);
            canvas->refresh(1, 1);
        }
        break;
    case CmdDeletePicked:
        // The erase takes its own undo step (text 2429) when it erases: one taken here as well left a step
        // that undid nothing, and a part marked changed when the erase was left without a pick.
        if (draftingState == StateDrafting)
            canvas->startCommand("erase");
        break;
    case CmdEnter: onEnterCommand(m); break;
    case CmdSnapNext:
    case CmdSnapPrevious: onSnapCommand(m); break;
    case CmdF8: canvas->orthoOn = !canvas->orthoOn; break;
    case LayerChoiceId: onLayerSelected(); break;
    case RatioChoiceId:
        if (ratioCombo)
            ratioChoice = ratioCombo->getCurSel();
        break;
    default: break;
    }
}

void PartEditor::copyPicks(bool cut)
{
    canvas->copyToClipboard(1);
    // The erase comes after the copy and is skipped when the clipboard holds nothing.
    if (cut && canvas->clipboard.count() > 0)
        canvas->erasePicked();
}

void PartEditor::pasteClipboard()
{
    canvas->paste();
}

// Works without a canvas or a part: the facts that depend on them are then false or 0.
// undoAvailable is not filled here; updateMenus adds it from undoMenuText.
MenuFacts PartEditor::menuFacts() const
{
    MenuFacts f;
    f.draftingState = draftingState;
    f.mode = mode;
    f.itemsPicked = canvas && canvas->pickedItems.count() > 0;
    f.clipboardFilled = canvas && canvas->clipboard.count() > 0;
    JobPart* part = currentPart();
    f.partWasSplit = part && part->isSection();
    f.rulersShown = rulersShown();
    f.gridSetting = EditorSettings::gridShown();
    f.referenceShown = EditorSettings::showReferencePart();
    f.commandBarSwitch = canvas && canvas->commandBarSwitch;
    f.sliceSnapOn = canvas && canvas->sliceSnapOn;
    f.sliceLineCount = canvas ? canvas->sliceLines.count() : 0;
    return f;
}

void PartEditor::updateMenus()
{
    bool undoEnabled = false;
    // undoMenuText uses the canvas without testing it, so it is called only when there is one;
    // otherwise undo stays disabled.
    const String undoText = canvas ? undoMenuText(undoEnabled) : String();
    MenuFacts facts = menuFacts();
    facts.undoAvailable = undoEnabled;
    const std::vector<MenuItemState> states = EditorMenuState(facts);
    if (Menu* bar = childMenu()) {
        // ModifyMenuA replaces the item's state along with its text, and without MF_GRAYED the
        // item comes out enabled. The loop that enables and checks must therefore run afterwards.
        if (canvas)
            ModifyMenuA(bar->handle(), CmdUndo, MF_BYCOMMAND | MF_STRING, CmdUndo, undoText.c_str());
        for (const MenuItemState& s : states) {
            bar->enable(s.id, s.enabled);
            bar->check(s.id, s.checked);
        }
    }
    // The bars take over the enabled state only, not the checks. States without a button on a bar
    // are skipped.
    for (ToolBar* toolBar : toolBars)
        if (toolBar)
            for (const MenuItemState& s : states)
                if (toolBar->indexOf(s.id) >= 0)
                    toolBar->enableButton(s.id, s.enabled);
}
