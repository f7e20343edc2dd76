/*
 * Edits name, cut side, compensation and lead for the islands selected in the canvas. refresh()
 * reads the first selected island into the panel's fields and loadControls() shows them; the
 * choice handlers alter those fields and load the controls again. No island changes before
 * apply(), which saves the controls and writes the same values to the island of each selected
 * element. The controls are bound to the fields, so an entry not yet saved is lost when
 * loadControls() runs.
 */
#include "editor/ToolUsePanel.h"

#include "controls/ComboBox.h"
#include "controls/EditBox.h"
#include "database/Database.h"
#include "database/Setup.h"
#include "database/Units.h"
#include "editor/PartCanvas.h"
#include "editor/PathAssignDialog.h"
#include "editor/ToolUseRules.h"
#include "foundation/Dictionary.h"
#include "framework/MessageBox.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/Part.h"
#include "tables/machines/LeadSetPage.h"
#include "tables/machines/LeadTable.h"
#include "tables/machines/ToolDefaults.h"

#include <windows.h>

namespace {

// The side and compensation numbers each begin a run of three, to which onInit() adds 0 to 2: the
// third side text is 9522.
enum : int {
    PanelSideTexts = 9520,      // none, inside, outside
    PanelCompensationTexts = 1520,
    PanelLeadChangedText = 591,
    PanelLeadKeptText = 592,
    PanelLeadTitle = 593
};
const int PanelLoopTexts[] = {38, 2949, 2950, 2951};

LeadTable& PanelLeads()
{
    return LeadsOf(GetDatabase());
}

}  // namespace

// Starts with the inner lead of the set that the setup names as current; an index outside the
// table leaves the lead as constructed.
ToolUsePanel::ToolUsePanel(PartCanvas* canvas) : FormDialog(canvas, ResourceRef(TemplateId), 0, 0), canvas(canvas)
{
    const LeadTable& table = PanelLeads();
    const int current = GetDatabase().setup().currentLead;
    if (current >= 0 && current < table.count())
        lead.assign(table.leadSlot(current).innerLead);
}

// The number edits and kind lists point straight into the lead member. It is therefore changed in
// place through assign(), and the controls have to be loaded again after each change.
int ToolUsePanel::onInit(WindowMessage&)
{
    const int decimals = CurrentUnits().decimals(nullptr, nullptr);
    const DynPtrArray<CustomLead>* custom = &PanelLeads().customLeads;
    nameChoice = new EditComboBox(this, ItemLayerName, &pathName);
    FillToolLayerNames(*nameChoice, canvas ? canvas->workingPart : nullptr);
    sideChoice = new ComboBox(this, ItemCutSide, &cutSide);
    for (int i = 0; i < 3; ++i)
        sideChoice->addString(DictionaryText(PanelSideTexts + i), i);
    leadSetChoice = new ComboBox(this, ItemLeadSet, &leadIndex);
    inKind = new LeadKindCombo(this, ItemInKind, &lead, true, custom);
    outKind = new LeadKindCombo(this, ItemOutKind, &lead, false, custom);
    inLength = new NumberEdit(this, ItemInLength, &lead.inLength, 0, decimals, 0, 2147483647.0);
    outLength = new NumberEdit(this, ItemOutLength, &lead.outLength, 0, decimals, 0, 2147483647.0);
    overcut = new NumberEdit(this, ItemOvercut, &lead.overcut, 0, decimals);
    compensationChoice = new ComboBox(this, ItemSide, &side);
    for (int i = 0; i < 3; ++i)
        compensationChoice->addString(DictionaryText(PanelCompensationTexts + i), i);
    loopKindChoice = new ComboBox(this, ItemLoopKind, &loopKind);
    for (int text : PanelLoopTexts)
        loopKindChoice->addText(DictionaryText(text));
    loopSize = new NumberEdit(this, ItemLoopSize, &lead.loopSize, 0, decimals);
    loopAngle = new NumberEdit(this, ItemLoopAngle, &lead.loopAngle, 0, 1);
    nameChoice->onSelect(this, &ToolUsePanel::onLayerChosen);
    leadSetChoice->onSelect(this, &ToolUsePanel::onLeadSetChosen);
    sideChoice->onSelect(this, &ToolUsePanel::onCutSideChosen);
    onCommand(this, &ToolUsePanel::onApply, ItemApply);
    onCommand(this, &ToolUsePanel::onClose, ItemClose);
    fillLeadSets();
    loadControls();
    return 1;
}

// Creates the window on first use and gives up if that fails. Showing it without activating leaves
// the keyboard focus where it was, so the user can go on working in the drawing.
void ToolUsePanel::showFor()
{
    if (!handle())
        run(0);
    if (!handle())
        return;
    refresh();
    ShowWindow(handle(), SW_SHOWNOACTIVATE);
}

void ToolUsePanel::hidePanel()
{
    if (handle())
        ShowWindow(handle(), SW_HIDE);
}

bool ToolUsePanel::shown() const
{
    return handle() && IsWindowVisible(handle());
}

// Adds the sets in table order, because a row of this list is used directly as an index into the
// lead table.
void ToolUsePanel::fillLeadSets()
{
    if (!leadSetChoice)
        return;
    leadSetChoice->clear();
    const LeadTable& table = PanelLeads();
    for (int i = 0; i < table.count(); ++i)
        leadSetChoice->addText(table.leadSlot(i).name.c_str());
    leadSetChoice->setCurSel(-1);
}

// Only the first selected element counts, however many are selected. Without a usable one, the
// name and lead set are cleared, while side, cut side and lead keep their earlier values.
void ToolUsePanel::refresh()
{
    fillLeadSets();
    leadIndex = -1;
    pathName = String();
    island = nullptr;
    ElementIterator* first = canvas && canvas->selection.count() > 0 ? canvas->selection.at(0) : nullptr;
    if (first && first->isValid() && first->island) {
        island = first->island;
        if (IslandPath* path = first->path()) {
            pathName = path->name;
            side = path->directionCode;
        }
        cutSide = island->kind;
        lead.assign(island->lead);
        LeadSet probe;
        // The island stores a lead but no set, so the set shown is the table's closest match to
        // it.
        leadIndex = probe.closestInTable(*island, PanelLeads());
    }
    loadControls();
}

// Does nothing until onInit() has made the controls, for which nameChoice serves as the sign. The
// loop kind goes through a member of its own, copied from the lead here and back to it in
// saveControls().
void ToolUsePanel::loadControls()
{
    if (!nameChoice)
        return;
    loopKind = lead.loopKind;
    inKind->bind(&lead, true);
    outKind->bind(&lead, false);
    for (ComboBox* box : {static_cast<ComboBox*>(nameChoice), sideChoice, leadSetChoice, compensationChoice,
                          loopKindChoice})
        box->load();
    for (NumberEdit* edit : {inLength, outLength, overcut, loopSize, loopAngle})
        edit->load();
    inKind->load();
    outKind->load();
}

void ToolUsePanel::saveControls()
{
    if (!nameChoice)
        return;
    // The lead set list is left out: leadIndex is changed by the choice handlers and refresh(),
    // and apply() works from the lead itself.
    for (ComboBox* box : {static_cast<ComboBox*>(nameChoice), sideChoice, compensationChoice, loopKindChoice})
        box->save();
    for (NumberEdit* edit : {inLength, outLength, overcut, loopSize, loopAngle})
        edit->save();
    inKind->save();
    outKind->save();
    lead.loopKind = loopKind;
}

// A set holds a lead for each kind of cut side, so this has to run again when either the set or
// the side changes. With no set chosen the lead stays as it is.
void ToolUsePanel::takeLeadOfSet()
{
    const LeadTable& table = PanelLeads();
    if (leadIndex >= 0 && leadIndex < table.count())
        lead.assign(table.leadSlot(leadIndex).leadOfKind(cutSide));
}

// Applies the defaults stored for the path name: the first text names the lead set, and one of the
// two choices, for closed or for open islands, says whether a cut side is wanted. The lead is
// taken last because it depends on both the set and the side.
void ToolUsePanel::chooseLayer()
{
    ToolDefaults& defaults = ToolDefaultsOf(GetDatabase());
    String first, second, third;
    int32_t closedChoice = 0, openChoice = 0;
    defaults.get(pathName.c_str(), first, second, third, closedChoice, openChoice);
    leadIndex = PanelLeads().findSet(first.c_str(), false);
    if (leadSetChoice)
        leadSetChoice->setCurSel(leadIndex);
    // "NT0" cuts nothing: its side stays as it was.
    if (!pathName.equalsNoCase("NT0") && island && canvas && canvas->workingPart) {
        const bool cutsSide = island->isClosed() ? closedChoice != 0 : openChoice != 0;
        if (cutsSide) {
            // Worked out on a copy: the island shown keeps its side until Apply.
            std::unique_ptr<Part> copy(canvas->workingPart->clone(0));
            // The copy's island is found by its position in the original part, since the pointer
            // itself belongs only to the original.
            Island* twin = copy->island(canvas->workingPart->islands.indexOf(island));
            cutSide = twin ? ToolUseCutSide(*copy, *twin) : cutSide;
        } else {
            cutSide = 0;
        }
    }
    takeLeadOfSet();
    loadControls();
}

// If the list has no valid row, it is set back to the set in use. Name and side are saved first,
// or loadControls() would overwrite what the user has just entered with the old fields.
void ToolUsePanel::chooseLeadSet()
{
    const int chosen = leadSetChoice ? leadSetChoice->getCurSel() : -1;
    if (chosen >= 0 && chosen < PanelLeads().count())
        leadIndex = chosen;
    else if (leadSetChoice)
        leadSetChoice->setCurSel(leadIndex);
    if (nameChoice) {
        nameChoice->save();
        sideChoice->save();
    }
    takeLeadOfSet();
    loadControls();
}

void ToolUsePanel::chooseCutSide()
{
    if (sideChoice)
        sideChoice->save();
    takeLeadOfSet();
    loadControls();
}

// Returns how many selected elements were handled, so an island with two selected elements counts
// twice. The undo step is pushed before the first island changes. An empty name leaves the paths'
// names alone, whereas side and lead are written regardless.
int ToolUsePanel::apply()
{
    if (!canvas || !canvas->workingPart)
        return 0;
    saveControls();
    canvas->pushUndo(" Tool Use", 1);
    const std::vector<CustomLeadShape> shapes = PanelLeads().customLeadShapes();
    int set = 0;
    for (ElementIterator* it : canvas->selection) {
        Island* target = it ? it->island : nullptr;
        if (!target)
            continue;
        target->kind = cutSide;
        if (!pathName.isEmpty())
            target->renamePaths(pathName.c_str());
        target->removeLeads();
        target->areaValid = 0;
        target->orient();
        for (IslandPath* path : target->paths)
            if (path)
                path->directionCode = side;
        // Custom shapes are resolved on a copy made afresh for each island, which keeps the
        // panel's own lead free of them.
        Lead wanted(lead);
        wanted.resolveCustomLeads(shapes);
        target->applyLeads(wanted);
        // applyLeads() may leave the island with a lead other than the one asked for. The user is
        // told, and the panel takes over the lead the island really has.
        if (!target->lead.equals(wanted)) {
            String text;
            text.format("%s.\n%s.", DictionaryText(PanelLeadChangedText), DictionaryText(PanelLeadKeptText));
            MessageAnswer answer;
            ShowMessageBox(answer, this, text.c_str(), DictionaryText(PanelLeadTitle), MB_OK | MB_ICONINFORMATION);
            lead.assign(target->lead);
            loadControls();
        }
        target->invalidate(true);
        ++set;
    }
    canvas->workingPart->invalidate(false, true, false);
    canvas->invalidate();
    return set;
}

// Closing also ends the selection: its iterators are deleted, the list is emptied, and the canvas
// is redrawn without them.
void ToolUsePanel::closePanel()
{
    hidePanel();
    if (!canvas)
        return;
    canvas->selection.deleteAllObjects();
    canvas->selection.setSize(0);
    canvas->invalidate();
}

int ToolUsePanel::onLayerChosen(WindowMessage&)
{
    // The list's new choice is in the edit only after the notice.
    if (nameChoice) {
        // With no row chosen the name stays as it was, and chooseLayer() applies that name's
        // defaults again.
        const int chosen = nameChoice->getCurSel();
        if (chosen >= 0)
            pathName = nameChoice->itemText(chosen);
    }
    chooseLayer();
    return 0;
}

int ToolUsePanel::onLeadSetChosen(WindowMessage&)
{
    chooseLeadSet();
    return 0;
}

int ToolUsePanel::onCutSideChosen(WindowMessage&)
{
    chooseCutSide();
    return 0;
}

int ToolUsePanel::onApply(WindowMessage&)
{
    apply();
    return 0;
}

int ToolUsePanel::onClose(WindowMessage&)
{
    closePanel();
    return 0;
}
