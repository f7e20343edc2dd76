/*
 * Shows one sheet's layout in detail, lets the tools edit it and keeps its undo history. setSheet
 * binds the view to a sheet, and refreshSheet builds the drawn parts, the placement outline and
 * the layer filter entries from its layout. Tools that edit cut paths need a second set, the
 * working parts, whose islands the layout's cut paths point to, so those pointers are cleared
 * before the set is freed. Tool notices arrive in onToolNotify. beginChange and commitChange
 * bracket an edit with a snapshot of the layout, which undoRedo later swaps with the live one.
 */
#include "windows/sheets/NDetailSheetView.h"

#include "database/Database.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "framework/GdiObject.h"
#include "framework/MessageBox.h"
#include "cutpaths/CutPath.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/Part.h"
#include "jobs/Job.h"
#include "jobs/JobPart.h"
#include "nesting/NestOptions.h"
#include "nc/windows/SheetPrepareDialog.h"
#include "nesting/Sheet.h"
#include "tables/machines/ColourTable.h"
#include "tables/machines/RectangleParts.h"
#include "windows/sheets/CutOrderTool.h"
#include "windows/sheets/CutStartTool.h"
#include "windows/sheets/LeadTool.h"
#include "windows/sheets/LinkTool.h"
#include "windows/sheets/ShearLineTool.h"
#include "windows/sheets/MeasureTool.h"
#include "windows/sheets/MoveRotateTool.h"
#include "windows/sheets/SelectTool.h"
#include "windows/sheets/ZoomTool.h"

#include <windows.h>

#include <algorithm>

namespace {

// Message ids handed to DictionaryText, so the numbers have to agree with the dictionary.
enum : int {
    TextKindOpen = 837, TextKindInner = 838, TextKindOuter = 839,
    TextSheetMachine = 3896, TextWarningCaption = 274, TextOutputMade = 2103, TextOutputLost = 2104, TextRemnantInStock = 3884, TextNcMade = 10600, TextNcLost = 3901
};

// The busy cursor for the length of a scope.
class BusyCursor {
public:
    // SetCursor returns the cursor it replaces. Keeping that one, rather than assuming the arrow,
    // lets nested scopes unwind: an inner BusyCursor restores the outer one's wait cursor.
    BusyCursor() : before(SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_WAIT)))) {}
    ~BusyCursor() { SetCursor(before); }
    // A copy would restore the saved cursor a second time, at the end of its own scope.
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    HCURSOR before;
};

// A text without its closing full stop, which the warning puts back.
String Sentence(int message)
{
    String text(DictionaryText(message));
    // The loop strips repeated stops too: "Done.." becomes "Done." and then "Done". A text made
    // only of stops ends up empty, which the isEmpty test catches before the last character is
    // read.
    while (!text.isEmpty() && text.c_str()[text.length() - 1] == '.')
        text.keepRange(1, text.length() - 1);
    return text;
}

// Joins two dictionary messages into one box with a blank line between them. Sentence removes
// their own stops first, so "Made." and "Lost." show as one stop each, not two. The answer is
// ignored because MB_OK offers a single button.
void ShowSheetWarning(Window* owner, int first, int second)
{
    String text;
    text.format("%s.\n\n%s.", Sentence(first).c_str(), Sentence(second).c_str());
    MessageAnswer answer;
    ShowMessageBox(answer, owner, text.c_str(), DictionaryText(TextWarningCaption), MB_OK | MB_ICONWARNING);
}

} // namespace

// ------------------------------------------------------------------------------------------------
// LayerFilterEntry and NestEditStep

String LayerFilterEntry::text() const
{
    // Any kind other than 0 and 1 is shown as outer.
    const int message = kind == 0 ? TextKindOpen : kind == 1 ? TextKindInner : TextKindOuter;
    String out;
    out.format("%s: [%s]", DictionaryText(message), name.c_str());
    return out;
}

// The step records what the user saw as well as the layout: shown box, tool and filter. undoRedo
// brings all of these back. A null description is stored as an empty one.
NestEditStep::NestEditStep(LayoutGroup* group, const char* text, const Extent& shown, int tool, int filter)
    : snapshot(group), description(text ? text : ""), box(shown), toolType(tool), filterIndex(filter)
{
}

NestEditStep::~NestEditStep() = default;

// Estimates the memory a step holds, for the limit commitChange enforces. The description counts
// in blocks of 32 with one block always added: 40 characters give 40 / 32 * 32 + 32 = 64, and 32
// characters also give 64. An empty description adds nothing, and the fixed 80 is added to every
// step.
int NestEditStep::byteSize() const
{
    int size = snapshot ? snapshot->memorySize(false) : 0;
    if (!description.isEmpty())
        size += description.length() / 32 * 32 + 32;
    return size + 80;
}

// ------------------------------------------------------------------------------------------------
// Construction and binding

NDetailSheetView::NDetailSheetView(Window* parent, LayoutRule* rule, unsigned style, Job* shownJob, Sheet* shown)
    : SheetView(parent, rule, style | WS_CLIPCHILDREN | WS_CLIPSIBLINGS), job(shownJob)
{
    createTooltip();
    appendTool(new SelectTool(this));
    appendTool(new MoveRotateTool(this));
    appendTool(new ZoomTool(this));
    appendTool(new MeasureTool(this));
    appendTool(new CutStartTool(this));
    appendTool(new LeadTool(this));
    appendTool(new LinkTool(this, ToolBridge));
    appendTool(new LinkTool(this, ToolChain));
    appendTool(new CutOrderTool(this, ToolCutOrder));
    appendTool(new CutOrderTool(this, ToolCutOrderSecond));
    appendTool(new ShearLineTool(this, ToolShearAcross));
    appendTool(new ShearLineTool(this, ToolShearAlong));
    // The tool is chosen before a sheet is bound. setSheet then deactivates it and activates it
    // again, so it starts work with the sheet in place.
    selectToolOfType(ToolMoveRotate);
    // With null history lists, beginChange takes no snapshots and undoRedo has nothing to step
    // through.
    setSheet(shown, nullptr, nullptr, 1);
    placementValid = 1;
}

NDetailSheetView::~NDetailSheetView()
{
    // A change still open when the view goes is dropped, not recorded.
    delete pending;
    pending = nullptr;
    // While working parts exist this writes to the sheet's layout, clearing the island pointers of
    // its cut paths. A sheet that is destroyed earlier has to be unbound first through setSheet
    // with keep 0.
    freeWorkingParts();
    // The selected parts go back to the layout's slots in thought only: the layout is the sheet's and
    // keeps its placements; the lists are ours.
    fixed.reset();
    test.reset();
    placed.reset();
    outline.reset();
}

// Read from the installed nest options at each call rather than stored, so buildOutline follows
// the options in force when it runs.
bool NDetailSheetView::shapeMode() const
{
    return InstalledNestOptions().strips.isLayoutMode();
}

double NDetailSheetView::tolerance() const
{
    return CurrentUnits().tolerance();
}

// Binds the view to another sheet, or to none when next is null. The old sheet's selection, open
// change and working parts are released before the pointers move. Pass keep 0 when the old sheet
// may already be destroyed, so that nothing here reaches into it.
void NDetailSheetView::setSheet(Sheet* next, DynPtrArray<NestEditStep>* undoList, DynPtrArray<NestEditStep>* redoList,
                                int keep)
{
    // Binding the same sheet again does nothing at all: the history lists passed along are ignored
    // too.
    if (next == sheet && sheet)
        return;
    hideTooltip();
    if (!keep) {
        // The old sheet may be gone: the selection is dropped without touching its layout.
        sheet = nullptr;
        // With a null layout, freeWorkingParts below cannot write into the old sheet's cut paths.
        layout = nullptr;
        working.reset();
        fixed.reset();
        test.reset();
        selection.clear();
        eraseSelectionOutlines(false);
    }
    // The tool lets go of the old sheet before its parts are freed. It is activated again at the
    // end, once the new parts exist.
    if (SheetViewTool* tool = currentTool())
        tool->deactivate();
    delete pending;
    pending = nullptr;
    pendingKept = 0;
    // A counter, not a flag, because calls made while it is raised may raise it again.
    ++suppressRedraw;
    BusyCursor busy;
    undoSteps = undoList;
    redoSteps = redoList;
    // The clipboard survives only a move between sheets of equal material and gauge. With keep 0
    // the sheet pointer is null by now, so the clipboard is always cleared.
    const bool sameStock = keep && sheet && next && sheet->materialIndex == next->materialIndex &&
                           sheet->gaugeIndex == next->gaugeIndex;
    if (!sameStock)
        clipboard.clear(false);
    // Runs while sheet and layout still name the old sheet, whose parts are the ones selected.
    clearSelection();
    // The old layout lives on without our working parts.
    freeWorkingParts();
    sheet = next;
    if (sheet) {
        layout = &sheet->layouts;
        refreshSheet();
        // The two checks are independent, so a sheet can raise both warnings, one after the other.
        if (sheet->hasNcMachines())
            ShowSheetWarning(this, TextOutputMade, TextOutputLost);
        if (sheet->ncFileExists() && !sheet->remnantStored())
            ShowSheetWarning(this, sheet->remnantInStock() ? TextRemnantInStock : TextNcMade, TextNcLost);
    } else {
        layout = nullptr;
        freeSheetParts();
        const IntPoint none(0, 0);
        setExtents(Extent::fromBounds(0, 0, 0, 0), false, &none);
    }
    --suppressRedraw;
    if (SheetViewTool* tool = currentTool())
        tool->activate();
    invalidate();
}

void NDetailSheetView::freeSheetParts()
{
    islandSelection.clear();
    outline.reset();
    placed.reset();
    freeWorkingParts();
}

// Safe to call with nothing built. The selection and the cut paths' pointers go first, because
// they refer to islands inside the parts that the reset destroys.
void NDetailSheetView::freeWorkingParts()
{
    // The selected islands are the working parts' (or the placed parts', rebuilt with them).
    islandSelection.clear();
    if (working && layout)
        layout->clearCutPathIslands();
    working.reset();
}

// Frees any earlier set first, so two sets never compete for the cut paths' island pointers.
// Without a layout the view is simply left with no working parts.
void NDetailSheetView::buildWorkingParts()
{
    freeWorkingParts();
    if (layout)
        working.reset(layout->buildCutPathParts(OutputCaches, nullptr, 0.0));
}

bool NDetailSheetView::editsCutPaths(int toolType)
{
    // Cut starts, both link tools, both cut orders, the link ends, both shear line tools, and the lead tool,
    // whose leads go into the picked island's cut path.
    static constexpr int types[] = {5, 7, 8, ToolCutOrder, ToolCutOrderSecond, 14, 9, 10, 11};
    return std::find(std::begin(types), std::end(types), toolType) != std::end(types);
}

// Builds the set afresh if one existed or the current tool edits cut paths. The tool is stopped
// around the exchange so it cannot hold islands of the freed set, and the filters are renewed
// before it starts again.
void NDetailSheetView::rebuildWorkingParts()
{
    SheetViewTool* tool = currentTool();
    if (tool)
        tool->deactivate();
    const bool wanted = working != nullptr || (tool && editsCutPaths(tool->type()));
    freeWorkingParts();
    if (wanted)
        buildWorkingParts();
    rebuildLayerFilters();
    if (tool)
        tool->activate();
    invalidate();
}

void NDetailSheetView::refreshSheet()
{
    // Everything below relies on layout, which setSheet fills in together with sheet.
    if (!sheet)
        return;
    // The working parts come back as the current tool had them.
    const bool wanted = working != nullptr;
    // freeSheetParts drops the working parts, so whether they existed had to be noted before it.
    sheet->resetChopLines();
    freeSheetParts();
    placed.reset(layout->buildParts(OutputCaches, nullptr, nullptr, true));
    if (wanted)
        buildWorkingParts();
    rebuildLayerFilters();
    buildOutline();
    ColourTable& colours = ColoursOf(GetDatabase());
    sheetColour = colours.colourByName("NC_SH");
    unusedColour = colours.colourByName("NC_UR");
    // The pen colour is computed from the sheet's colour, so sheetColour has to be looked up
    // first.
    selectionColour = colours.xorPenColour("TC_SL", sheetColour);
    const IntPoint none(0, 0);
    // A shown box that misses the sheet (none was bound before) shows the whole sheet.
    const Extent whole = sheet->extent(false);
    const bool keepShown = !shownBox.isEmpty() && shownBox.intersects(whole);
    setExtents(whole, keepShown, &none);
}

// Builds the region in which parts may be placed. The cases are tried in order: the first strip, a
// trimmed rectangle, then the sheet's own outline drawn in by the edge margin. Without a sheet
// outline the region stays empty.
void NDetailSheetView::buildOutline()
{
    outline.reset();
    if (!sheet || !sheet->outline)
        return;
    const NestOptions& options = InstalledNestOptions();
    // A sheet cut in strips is laid out strip by strip: the first strip is where parts go.
    if (!shapeMode() && sheet->stripCount() != 1) {
        outline.reset(MakeRectanglePart(sheet->stripBox(0), IslandOuter, "", 0));
        return;
    }
    if (sheet->edgeSettings.applied && sheet->isNearlyRectangular()) {
        // The edges the trim cuts off are no place for parts; the widening keeps a part laid on the
        // trimmed edge inside.
        Extent box;
        sheet->outline->extents(box, MaskSelectableContour);
        box.inflate(-options.edgeMargin);
        box = sheet->trimBox(box, options.partGap);
        // The widening is derived from the current units' tolerance, so it scales with the unit
        // system.
        box.inflate(20 * tolerance());
        outline.reset(MakeRectanglePart(box, IslandOuter, "", 0));
        return;
    }
    // Works on a clone, since orienting the islands below must not alter the sheet's own outline.
    outline.reset(sheet->outline->clone(0));
    const double margin = options.edgeMargin;
    if (margin > 0) {
        // The offset's side follows the winding: an outline drawn the other way round would grow.
        for (Island* island : outline->islands)
            if (island)
                island->orient();
        // A failed offset keeps the whole outline.
        if (Part* inset = outline->offsetOutline(-margin, 0, 2)) {
            // The offset part is a new object: outline takes it over if it has islands, otherwise
            // it is deleted here and the whole outline stays.
            if (inset->islandCount() > 0)
                outline.reset(inset);
            else
                delete inset;
        }
    }
}

// ------------------------------------------------------------------------------------------------
// The layer filter

LayerFilterEntry NDetailSheetView::filterEntryOf(Island& island)
{
    LayerFilterEntry entry;
    entry.kind = island.kind;
    // The layer name is that of the first selectable contour found in the island. An island
    // without one leaves the name unset.
    ElementIterator first(MaskSelectableContour, &island);
    if (IslandPath* path = first.path())
        entry.name = path->name;
    return entry;
}

// Collects one entry for each different pair of kind and layer name. Without working parts the
// list ends up empty and the index becomes -1. The old entries are deleted, so pointers to them
// must not outlive this call.
void NDetailSheetView::rebuildLayerFilters()
{
    // The entries come from the islands of the cut paths' working parts.
    filters.deleteAllObjects();
    if (working && layout) {
        for (CutPath* path : layout->cutPaths.paths) {
            if (!path || !path->island)
                continue;
            LayerFilterEntry entry = filterEntryOf(*path->island);
            bool known = false;
            for (LayerFilterEntry* other : filters)
                known = known || *other == entry;
            if (!known)
                filters.insertAt(new LayerFilterEntry(entry));
        }
        // Sorted by kind first, then by name in natural order, which puts "L2" before "L10".
        if (filters.count() > 1)
            std::stable_sort(filters.begin(), filters.end(), [](const LayerFilterEntry* a, const LayerFilterEntry* b) {
                if (a->kind != b->kind)
                    return a->kind < b->kind;
                return a->name.compareNatural(b->name.c_str()) < 0;
            });
    }
    clampFilterIndex();
}

// Keeps filterIndex at -1 for an empty list and within 0 to count - 1 otherwise. An index still in
// range is kept as a number, even if the rebuilt list now has another entry there.
void NDetailSheetView::clampFilterIndex()
{
    if (filters.count() == 0)
        filterIndex = -1;
    else if (filterIndex < 0 || filterIndex >= filters.count())
        filterIndex = 0;
}

// An index outside the list selects the first entry. The tool is restarted so that it works with
// the new filter.
void NDetailSheetView::setLayerFilter(int index)
{
    SheetViewTool* tool = currentTool();
    if (tool)
        tool->deactivate();
    filterIndex = filters.count() == 0 ? -1 : (index >= 0 && index < filters.count() ? index : 0);
    if (tool)
        tool->activate();
    invalidate();
}

// ------------------------------------------------------------------------------------------------
// Messages to the window

int NDetailSheetView::mayEdit()
{
    // Without the window's handler the edit goes ahead.
    if (!handle() || !mayEditAsked)
        return 1;
    // Any nonzero answer from the handler permits the edit; it is reduced to 1.
    return Window::sendMessage(this, WindowMessage(handle(), 0, 0, MsgNestMayEdit)) != 0 ? 1 : 0;
}

// The message carries the address of the caller's list, not a copy, so a handler must not keep it
// after returning.
void NDetailSheetView::notifyJobPartsChanged(DynPtrArray<JobPart>& parts)
{
    if (handle())
        Window::sendMessage(this, WindowMessage(handle(), reinterpret_cast<LPARAM>(&parts), 0, MsgNestJobPartsChanged));
}

void NDetailSheetView::notifySelectionChanged()
{
    if (handle())
        Window::sendMessage(this, WindowMessage(handle(), 0, 0, MsgNestSelectionChanged));
}

// ------------------------------------------------------------------------------------------------
// The undo history

void NDetailSheetView::beginChange(const char* description)
{
    if (!undoSteps || !layout)
        return;
    // The drag a paste starts belongs to the paste's step.
    if (pending && pendingKept)
        return;
    delete pending;
    SheetViewTool* tool = currentTool();
    pending = new NestEditStep(layout->clone(), description, shownBox, tool ? tool->type() : ToolNone, filterIndex);
}

// Closes the step opened by beginChange. Dropping it with keep 0 discards only the snapshot; the
// layout is not turned back. A step marked by pendingKept is recorded even when keep is 0.
void NDetailSheetView::commitChange(int keep)
{
    // The shear lines' cut segments follow the parts: they are worked out again at the next paint.
    if (keep && sheet)
        sheet->resetChopLines();
    if (!undoSteps || !pending)
        return;
    if (keep || pendingKept) {
        undoSteps->insertAt(pending);
        long long sum = 0;
        // The bound i + 1 < count leaves out the step just added. With steps of 50, 40 and a new
        // one of 90, sum is 90; if that exceeds the limit, the step of 50 goes first and sum falls
        // to 40.
        for (int i = 0; i + 1 < undoSteps->count(); ++i)
            sum += undoSteps->at(i)->byteSize();
        // The newest step is never counted and always stays.
        while (undoSteps->count() > 1 && sum > UndoByteLimit) {
            sum -= undoSteps->at(0)->byteSize();
            undoSteps->removeAt(0, true);
        }
        // A new edit starts a new line of history, so the steps that could be redone no longer fit
        // the layout.
        if (redoSteps)
            redoSteps->deleteAllObjects();
    } else {
        delete pending;
    }
    pending = nullptr;
    pendingKept = 0;
}

// Takes the newest step from one list, exchanges its snapshot with the live layout and puts the
// same step on the other list. The snapshot then holds the state just left, so one object serves
// both directions. Returns 1 even when there is nothing to do.
int NDetailSheetView::undoRedo(bool isRedo)
{
    DynPtrArray<NestEditStep>* from = isRedo ? redoSteps : undoSteps;
    DynPtrArray<NestEditStep>* to = isRedo ? undoSteps : redoSteps;
    if (!sheet || !from || from->count() == 0)
        return 1;
    clearSelection();
    SheetViewTool* tool = currentTool();
    if (tool)
        tool->deactivate();
    ++suppressRedraw;
    // The false keeps the step alive, since it is used below and then moved to the other list.
    NestEditStep* step = from->removeAt(from->count() - 1, false);
    // Has to run before the swap, while layout is still the state being left and the snapshot the
    // one being entered.
    reconcileQuantities(*layout, *step->snapshot);
    // The working parts are built again for the layout swapped in; neither side keeps pointers into them.
    const bool wanted = working != nullptr;
    freeWorkingParts();
    layout->swap(*step->snapshot);
    step->snapshot->clearCutPathIslands();
    layout->clearCutPathIslands();
    if (wanted)
        buildWorkingParts();
    if (to)
        to->insertAt(step);
    refreshSheet();
    // Restored after refreshSheet, which rebuilds the filter list the index is checked against.
    if (step->filterIndex >= 0 && step->filterIndex < filters.count())
        filterIndex = step->filterIndex;
    if (step->box.isValid() && !step->box.isEmpty())
        showBox(step->box);
    const int stepTool = step->toolType;
    // Without a list to receive it, nobody else owns the step. Its tool type was copied above
    // because it is needed after this.
    if (!to)
        delete step;
    --suppressRedraw;
    // The current tool was deactivated above, so it only needs activating if the step was made
    // with it; otherwise the step's tool is selected.
    if (tool && tool->type() == stepTool)
        tool->activate();
    else
        selectToolOfType(stepTool);
    invalidate();
    return 1;
}

// ------------------------------------------------------------------------------------------------
// SheetView operations

int NDetailSheetView::onSize(WindowMessage& m)
{
    // While redraw is suppressed the outlines are left alone, and whoever raised the counter
    // brings the view up to date.
    if (!suppressRedraw)
        eraseSelectionOutlines(true);
    const int answer = SheetView::onSize(m);
    invalidate();
    if (!suppressRedraw) {
        update();
        redrawSelectionOutlines(true);
    }
    return answer;
}

int NDetailSheetView::showBox(const Extent& box)
{
    hideTooltip();
    eraseSelectionOutlines(true);
    // undoRedo already holds the counter when it calls this, so lowering it here must not switch
    // redrawing on too early.
    ++suppressRedraw;
    const int answer = SheetView::showBox(box);
    --suppressRedraw;
    update();
    redrawSelectionOutlines(true);
    return answer;
}

// Runs a scroll with the selection outlines taken off the screen. They are erased at the old
// position before it moves, and drawn again only after update, on top of the freshly painted
// sheet. Returns what the scroll returned.
template <class Scroll> auto NDetailSheetView::withOutlinesAside(Scroll scroll)
{
    hideTooltip();
    eraseSelectionOutlines(true);
    const auto moved = scroll();
    update();
    redrawSelectionOutlines(true);
    return moved;
}

double NDetailSheetView::scrollX(double dx)
{
    return withOutlinesAside([&] { return SheetView::scrollX(dx); });
}

double NDetailSheetView::scrollY(double dy)
{
    return withOutlinesAside([&] { return SheetView::scrollY(dy); });
}

Point3 NDetailSheetView::scrollBy(const Point3& delta)
{
    return withOutlinesAside([&] { return SheetView::scrollBy(delta); });
}

IntRect NDetailSheetView::drawingRect() const
{
    IntRect r = SheetView::drawingRect();
    if (r.width() > 2 && r.height() > 2) {
        r.left += 4;
        r.top += 4;
        r.right -= 4;
        r.bottom -= 4;
    }
    return r;
}

Cursor* NDetailSheetView::hoverCursor()
{
    return SheetView::hoverCursor();
}

// Prepares the parts for the tool about to become current. They are rebuilt only if the old and
// new tool differ in needing working parts. From the cut order to zoom they stay, because zoom
// inherits the need; from zoom to move they are freed, because working is set and move does not
// need it.
int NDetailSheetView::canSwitchTool(int oldType, int newType)
{
    // Zoom and measure keep what the tool before them had.
    auto keeps = [](int type) { return type == ToolZoom || type == ToolMeasure; };
    const bool needOld = keeps(oldType) ? working != nullptr : editsCutPaths(oldType);
    const bool needNew = keeps(newType) ? needOld : editsCutPaths(newType);
    // Runs even when the parts stay, as does the filter rebuild below.
    hideTooltip();
    // The cut order follows the machine's rules: a sheet whose machine is unknown gets one first.
    if ((newType == ToolCutOrder || newType == ToolCutOrderSecond) && sheet && !sheet->findMachine())
        chooseSheetMachine();
    BusyCursor busy;
    if (needOld != needNew) {
        clearSelection();
        freeWorkingParts();
        placed.reset();
        if (layout) {
            if (needNew)
                buildWorkingParts();
            placed.reset(layout->buildParts(OutputCaches, nullptr, nullptr, true));
        }
        invalidate();
    }
    // Comes after the parts are settled, since the entries are read from the working islands.
    rebuildLayerFilters();
    if (newType == ToolCutOrder)
        cutOrder = 1;
    else if (newType == ToolCutOrderSecond)
        cutOrder = 2;
    postUpdateRequest();
    return 1;
}

int NDetailSheetView::editIslandLeads(ElementIterator& position)
{
    if (!mayEdit())
        return 0;
    const int applied = SheetView::editIslandLeads(position);
    // The lead is copied to the cut path because working islands are built anew from the layout; a
    // lead kept only on the island would go with it.
    if (applied && position.island && layout)
        if (CutPath* path = layout->cutPaths.pathAt(layout->cutPaths.findPathByIsland(position.island)))
            path->setLead(position.island->lead);
    return applied;
}

// Lets the user prepare the sheet in a dialog, as one undoable change. Returns 0 if there is no
// sheet, the edit is refused or the dialog is not confirmed. The parts are rebuilt in either
// outcome of the dialog.
int NDetailSheetView::chooseSheetMachine()
{
    if (!sheet || !mayEdit())
        return 0;
    beginChange(DictionaryText(TextSheetMachine));
    if (job)
        job->numberSheets();
    std::vector<Sheet*> sheets{sheet};
    const bool confirmed = PrepareSheetsInDialog(this, job, sheets, 0);
    commitChange(confirmed ? 1 : 0);
    refreshSheet();
    invalidate();
    return confirmed ? 1 : 0;
}

bool NDetailSheetView::escapeHeld() const
{
    return KeyHeldNow(VK_ESCAPE);
}

// Answers a tool's request, trying handlers from the most specific to the most general: view mode
// 1, view mode 2, requests common to all modes, cut paths, and last the select and move tools.
// NotHandled passes a request on, so an opcode answered early never reaches the later stages.
// Results travel in the return value or back through the notice.
int NDetailSheetView::onToolNotify(ToolNotice& n)
{
    if (viewMode() == 1)
        if (int answer = onIslandModeNotify(n); answer != NotHandled)
            return answer;
    if (viewMode() == 2) {
        switch (n.opcode) {
        case OpSelectedAt:
            // The view's test part holds the selection and placed the rest; -1 stands for no part
            // at the point.
            return test ? partIndexAt(test.get(), n.point, nullptr) : -1;
        case OpUnselectedAt:
            return placed ? partIndexAt(placed.get(), n.point, nullptr) : -1;
        case OpDeselect:
            return deselect(n.index, 1);
        case OpSelect:
            select(n.index);
            // The position of the last selected entry: 2 with three selected, -1 with none.
            return int(selection.size()) - 1;
        case OpSelectInBox: {
            Extent box = rubberBox();
            // The rubber box may have been drawn in any direction, so its corners are put in order
            // before the search.
            box.normalise();
            return selectInBox(box, 1, n.index);
        }
        case OpSelectionBox:
            if (test)
                test->extents(n.box, MaskSelectableContour);
            return 1;
        case OpSelectedCount:
            return int(selection.size());
        case OpSelectionPlace:
            if (!test)
                return 0;
            {
                Extent box;
                test->extents(box, MaskSelectableContour);
            }
            n.point = test->pivot;
            n.value = test->angle;
            return 1;
        case OpDrop:
            return dropSelection(1);
        case OpTooltip:
            n.text = hoverText(n.point);
            // An empty text falls through to the later stages, which can still answer the request.
            if (!n.text.isEmpty())
                return 1;
            break;
        default:
            break;
        }
    }
    switch (n.opcode) {
    case OpOnSheet:
        return sheet && sheet->outline && sheet->outline->containsPoint(n.point, false) ? 1 : 0;
    case OpFitAngle:
        // The fitted angle goes back through n.value; the 0 returned does not carry it.
        clampAngle(&n.value);
        return 0;
    case OpOpenChange:
        beginChange(n.text.c_str());
        return 1;
    case OpCloseChange:
        commitChange(n.index);
        return 1;
    case OpNearestOnIsland: {
        Island* island = n.pick.island();
        // A link's end slides along its island: the start rules would keep a chained island's end at its
        // first start, so the link tools take any point of the contour.
        const bool linkEnd = n.toolType == ToolBridge || n.toolType == ToolChain;
        // A null tolerance sets no limit on the distance. The result is 1 only if a point was
        // found, that is, if the distance is below NoValue.
        return NearestOnIsland(island, n.pick, n.tolerance ? *n.tolerance : NoValue, linkEnd ? ToolLead : ToolCutStart,
                               nullptr) < NoValue
                   ? 1
                   : 0;
    }
    default:
        break;
    }
    if (int answer = onCutPathNotify(n); answer != NotHandled)
        return answer;
    if (n.toolType == ToolSelect || n.toolType == ToolMoveRotate) {
        switch (n.opcode) {
        case OpMove:
            return moveSelection(n.point);
        case OpRotate:
            return rotateSelection(n.value);
        case OpFirstItemCommand:
            return editItemProperties(n.index, n.second);
        case OpSecondItemCommand:
            return editRepeat(n.index, n.second);
        case OpTooltip:
            return 0;
        default:
            // Unknown requests from these two tools end here with 0; other tools get NotHandled.
            return 0;
        }
    }
    return NotHandled;
}
