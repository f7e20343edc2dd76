/*
 * Shows one remnant sheet and edits its outline and occupied regions. The tools report through
 * onToolNotify(), which routes each notice to a pick, a selection change or an edit; an edit
 * changes the sheet in place and, when it is to be undoable, hands a record to pushEdit(). Records
 * own their copies of the geometry and put clones of them back through installOutline() and
 * installRegions(). The selection holds bare pointers to the outline's islands, so it has to be
 * emptied whenever those islands are deleted. Painting is split: eraseBackground() draws sheet,
 * grid and contours, paint() the regions and the current tool above them.
 */
#include "windows/sheets/RDetailSheetView.h"

#include "database/Database.h"
#include "foundation/Dictionary.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/Part.h"
#include "geometry/PathElement.h"
#include "geometry/ProfileSplitter.h"
#include "nesting/Sheet.h"
#include "tables/machines/ColourTable.h"
#include "tables/machines/Machine.h"
#include "windows/sheets/CommandLineWindow.h"
#include "windows/sheets/OriginDialog.h"
#include "windows/sheets/RemnantTools.h"

#include <windows.h>

#include <cmath>
#include <limits>

namespace {

enum : int {
    RvMsgProfileEdit = 4477,
    RvMsgRegionEdit = 4485,
    RvMsgTurnEdit = 4486,
    RvMsgCutEdit = 4487,
    RvMsgDeleteEdit = 4488,
    RvMsgOriginEdit = 4533,
};

// The elements the remnant's contours are measured and drawn by.
constexpr uint32_t RvContourMask = 172;
constexpr uint32_t RvOutlineBoxMask = 2220;
constexpr int32_t RvPictureMask = 1025;
// The margin round the remnant, in dialog units.
constexpr int RvMarginUnits = 8;
// Points of a profile tested against the outline: enough that a profile reaching outside shows it.
constexpr int RvProfileSamples = 32;

// Asked from the system at each call, so a changed colour scheme shows at the next erase.
Colour RvWorkspaceColour()
{
    return Colour::fromValue(GetSysColor(COLOR_APPWORKSPACE));
}

} // namespace

// ------------------------------------------------------------------------------------------------
// Undo records

RemnantEditAction::RemnantEditAction(const char* name) : name(name ? name : "") {}
RemnantEditAction::~RemnantEditAction() = default;

// Takes over before, which the destructor deletes, but clones after, because the caller goes on
// using that part as the sheet's outline.
OutlineChangeAction::OutlineChangeAction(const char* name, Part* before, const Part& after)
    : RemnantEditAction(name ? name : DictionaryText(RvMsgProfileEdit)), before(before), after(after.clone())
{
}

OutlineChangeAction::~OutlineChangeAction()
{
    delete before;
    delete after;
}

// Installs a clone, since the sheet deletes its outline at the next change while the record needs
// its own copy for further rounds of undo and redo. Answering 0 leaves the record where it is on
// the undo list.
int OutlineChangeAction::undo(RDetailSheetView& view)
{
    if (!before || !view.currentSheet())
        return 0;
    view.installOutline(before->clone());
    view.refit();
    return 1;
}

int OutlineChangeAction::redo(RDetailSheetView& view)
{
    if (!after || !view.currentSheet())
        return 0;
    view.installOutline(after->clone());
    view.invalidate();
    return 1;
}

// Takes over before and clones after. Either may be null, meaning the sheet has no region list at
// all; undoing the first region therefore removes the list again.
RegionListChangeAction::RegionListChangeAction(const char* name, PartList* before, const PartList* after)
    : RemnantEditAction(name ? name : DictionaryText(RvMsgRegionEdit)), before(before),
      after(after ? after->clone() : nullptr)
{
}

RegionListChangeAction::~RegionListChangeAction()
{
    delete before;
    delete after;
}

int RegionListChangeAction::undo(RDetailSheetView& view)
{
    if (!view.currentSheet())
        return 0;
    view.installRegions(before ? before->clone() : nullptr);
    view.invalidate();
    return 1;
}

int RegionListChangeAction::redo(RDetailSheetView& view)
{
    if (!view.currentSheet())
        return 0;
    view.installRegions(after ? after->clone() : nullptr);
    view.invalidate();
    return 1;
}

// Keeps no geometry: the angle alone is stored, and undo turns by its negative, so a turn of 90 is
// undone by one of -90.
RotateAction::RotateAction(double angle) : RemnantEditAction(DictionaryText(RvMsgTurnEdit)), angle(angle) {}

int RotateAction::undo(RDetailSheetView& view)
{
    if (!view.currentSheet() || !view.currentSheet()->outline)
        return 0;
    view.turn(-angle, false);
    return 1;
}

int RotateAction::redo(RDetailSheetView& view)
{
    if (!view.currentSheet() || !view.currentSheet()->outline)
        return 0;
    // Must not record: pushEdit() empties the redo list, and this action is still in that list
    // while its redo() runs.
    view.turn(angle, false);
    return 1;
}

OriginChangeAction::OriginChangeAction(const Point3& picked, const Point3& originXY, int machine)
    : RemnantEditAction(DictionaryText(RvMsgOriginEdit)), picked(picked), originXY(originXY), machine(machine)
{
}

OriginChangeAction::~OriginChangeAction()
{
    delete outline;
}

// To be called before the edit touches the outline. It copies the outline and the three origin
// fields; a copy from an earlier call is deleted first, and a sheet without an outline leaves
// none, which makes undo() answer 0.
void OriginChangeAction::captureBefore(RDetailSheetView& view)
{
    Sheet* sheet = view.currentSheet();
    if (!sheet)
        return;
    delete outline;
    outline = sheet->outline ? sheet->outline->clone() : nullptr;
    originPoint = sheet->originPoint;
    originShifted = sheet->originShifted;
    originOffset = sheet->originOffset;
}

// To be called once the sheet has been shifted. The difference is old offset minus new, the way
// back: with 0, 0 before and 10, 5 after, shift is -10, -5.
void OriginChangeAction::captureAfter(RDetailSheetView& view)
{
    if (Sheet* sheet = view.currentSheet())
        shift = originOffset.minus(sheet->originOffset);
}

int OriginChangeAction::undo(RDetailSheetView& view)
{
    Sheet* sheet = view.currentSheet();
    if (!sheet || !outline)
        return 0;
    sheet->originPoint = originPoint;
    sheet->originShifted = originShifted;
    sheet->originOffset = originOffset;
    // The regions were not copied, so they are moved back by the shift, whereas the outline is
    // replaced by its copy.
    if (sheet->occupiedParts)
        sheet->occupiedParts->move(shift);
    view.installOutline(outline->clone());
    view.refit();
    return 1;
}

int OriginChangeAction::redo(RDetailSheetView& view)
{
    // Runs the edit again from the stored point, typed origin and machine, without recording, for
    // the redo list still holds this action.
    return view.defineOrigin(picked, originXY, machine, false);
}

// ------------------------------------------------------------------------------------------------
// The view

RDetailSheetView::RDetailSheetView(Window* parent, LayoutRule* rule, unsigned style, Sheet* shown,
                                   CommandLineWindow* commandLine)
    : SheetView(parent, rule, style), line(commandLine)
{
    SetWindowLongPtrA(handle(), GWLP_ID, ViewId);
    setRulerUnits(2);
    createTooltip();
    appendTool(new IslandSelectTool(this));
    appendTool(new StraightCutTool(this, RemnantToolCutAcross));
    appendTool(new StraightCutTool(this, RemnantToolCutAlong));
    appendTool(new PointInputTool(this));
    appendTool(new IslandDeleteTool(this));
    appendTool(new OriginTool(this));
    if (shown)
        setSheet(shown);
}

// The undo and redo records are owned and deleted here. The selection is just emptied, as its
// islands belong to the sheet's outline.
RDetailSheetView::~RDetailSheetView()
{
    redoList.deleteAllObjects();
    undoList.deleteAllObjects();
    selection.setSize(0);
}

void RDetailSheetView::changed()
{
    if (changedNotice)
        changedNotice();
}

// The current tool is deactivated while the old sheet is still set. The records go as well,
// because they act on whatever sheet the view shows and would otherwise put the old sheet's
// geometry into the new one. The previous sheet is not deleted.
void RDetailSheetView::setSheet(Sheet* newSheet)
{
    hideTooltip();
    if (SheetViewTool* tool = currentTool())
        tool->deactivate();
    redoList.deleteAllObjects();
    undoList.deleteAllObjects();
    selection.setSize(0);
    sheet = newSheet;
    refit();
    selectToolOfType(RemnantToolSelect);
    changed();
    invalidate();
}

void RDetailSheetView::refit()
{
    if (sheet) {
        const Extent box = sheet->extent(false);
        // Dialog units are quarters of the base width and eighths of the base height. With base
        // units of 8 by 16 pixels, the 8 units give a margin of 16 pixels both ways.
        const IntPoint margins(MulDiv(RvMarginUnits, LOWORD(GetDialogBaseUnits()), 4),
                               MulDiv(RvMarginUnits, HIWORD(GetDialogBaseUnits()), 8));
        hideMarker();
        // A sheet without a valid box, such as one with no geometry to measure, keeps the extents
        // the view had.
        if (box.isValid()) {
            setExtents(box, false, &margins);
            showAll();
        }
        showMarker();
    }
    invalidate();
}

RemnantEditAction* RDetailSheetView::topUndo() const
{
    return undoList.count() ? undoList.at(undoList.count() - 1) : nullptr;
}

RemnantEditAction* RDetailSheetView::topRedo() const
{
    return redoList.count() ? redoList.at(redoList.count() - 1) : nullptr;
}

// The record is moved from one list to the other without being deleted, and not before its undo()
// has succeeded; on 0 both lists stay as they are. redo() mirrors this.
int RDetailSheetView::undo()
{
    RemnantEditAction* top = topUndo();
    if (!top || !top->undo(*this))
        return 0;
    undoList.removeAt(undoList.count() - 1, false);
    redoList.insertAt(top, -1);
    changed();
    return 1;
}

int RDetailSheetView::redo()
{
    RemnantEditAction* top = topRedo();
    if (!top || !top->redo(*this))
        return 0;
    redoList.removeAt(redoList.count() - 1, false);
    undoList.insertAt(top, -1);
    changed();
    return 1;
}

// Takes ownership of the action, which describes an edit already carried out. The redo records are
// deleted, since they start from a state this edit has replaced.
void RDetailSheetView::pushEdit(RemnantEditAction* action)
{
    if (!action)
        return;
    redoList.deleteAllObjects();
    undoList.insertAt(action, -1);
    changed();
}

// ---- selection

void RDetailSheetView::toggle(Island* island)
{
    if (!island)
        return;
    const int at = selection.indexOf(island);
    if (at >= 0)
        selection.removeAt(at, false);
    else
        selection.insertAt(island, -1);
    invalidate();
    changed();
}

void RDetailSheetView::invertSelection()
{
    if (!sheet || !sheet->outline)
        return;
    // Gathered in a list of its own, because the old selection is still needed for the test until
    // the loop ends. Of the islands A, B and C with B selected, A and C come out.
    DynPtrArray<Island> inverted(false, 32);
    for (Island* island : sheet->outline->islands)
        if (island && selection.indexOf(island) < 0)
            inverted.insertAt(island, -1);
    selection.setSize(0);
    for (Island* island : inverted)
        selection.insertAt(island, -1);
    invalidate();
    changed();
}

void RDetailSheetView::selectAll()
{
    selection.setSize(0);
    if (sheet && sheet->outline)
        for (Island* island : sheet->outline->islands)
            if (island)
                selection.insertAt(island, -1);
    invalidate();
    changed();
}

void RDetailSheetView::clearSelection()
{
    selection.setSize(0);
    invalidate();
    changed();
}

bool RDetailSheetView::isSelected(const Island* island) const
{
    return selection.indexOf(island) >= 0;
}

// ---- installing

void RDetailSheetView::installOutline(Part* outline)
{
    // The outline passes into this method's ownership in either case: without a sheet it is
    // deleted, otherwise it replaces the sheet's old one.
    if (!sheet) {
        delete outline;
        return;
    }
    // Has to happen before the old outline is deleted, as the selected islands die with it.
    selection.setSize(0);
    delete sheet->outline;
    sheet->outline = outline;
}

// Owns the list passed in, as installOutline() does its part. Null is allowed and leaves the sheet
// without a region list.
void RDetailSheetView::installRegions(PartList* regions)
{
    if (!sheet) {
        delete regions;
        return;
    }
    delete sheet->occupiedParts;
    sheet->occupiedParts = regions;
}

Island* RDetailSheetView::outerIsland() const
{
    if (!sheet || !sheet->outline)
        return nullptr;
    for (Island* island : sheet->outline->islands)
        if (island && island->kind == IslandOuter)
            return island;
    return nullptr;
}

// ---- edits

void RDetailSheetView::turn(double angle, bool record)
{
    if (!sheet || !sheet->outline)
        return;
    hideMarker();
    SheetViewTool* tool = currentTool();
    // The tool is taken out of action while the geometry moves beneath it and activated again
    // afterwards on the turned outline.
    if (tool)
        tool->deactivate();
    // Taken once, before anything turns. Rotating the outline can change the sheet's extent, and a
    // centre worked out afresh for the regions would let them drift against the outline.
    const Point3 centre = sheet->extent(false).centre();
    sheet->outline->rotate(centre, angle, false);
    if (sheet->occupiedParts)
        for (int i = 0; i < sheet->occupiedParts->count(); ++i)
            if (Part* region = sheet->occupiedParts->part(i))
                region->rotate(centre, angle, false);
    if (tool)
        tool->activate();
    refit();
    if (record)
        pushEdit(new RotateAction(angle));
    else
        changed();
    showMarker();
}

// A profile has two possible effects. Closed and wholly inside the outline, it becomes a new
// occupied region; otherwise it is used to cut the outline into pieces. The answer is the
// outline's island count afterwards, or 0 without an outline.
int RDetailSheetView::applyProfile(Island& profile)
{
    if (!sheet || !sheet->outline)
        return 0;
    auto made = std::make_unique<Part>();
    // A copy, because the profile belongs to the caller and its kind and direction are changed
    // below.
    Island* copy = profile.clone();
    made->appendIsland(copy);
    made->invalidate(true, true, true);
    // Sampled as the outer contour it becomes: the outline's inside test looks at outer contours only.
    copy->kind = IslandOuter;
    made->invalidate(true, true, true);
    if (copy->isClosed(true) && sheet->outline->liesInside(*made, true, RvProfileSamples, false)) {
        copy->orient();
        made->invalidate(true, true, true);
        // Copied before the new region is added, and left null when there was no list, so that
        // undo restores exactly that state.
        PartList* before = sheet->occupiedParts ? sheet->occupiedParts->clone() : nullptr;
        if (!sheet->occupiedParts)
            sheet->occupiedParts = new PartList;
        sheet->occupiedParts->add(made.release());
        pushEdit(new RegionListChangeAction(nullptr, before, sheet->occupiedParts));
        invalidate();
        return sheet->outline->islandCount();
    }
    const int before = sheet->outline->islandCount();
    auto regrouped = std::make_unique<Part>();
    {
        ProfileSplitter splitter;
        if (splitter.setup(*sheet->outline, profile, 0, 0) && splitter.build(true, true) > 0) {
            // The groups from both sides of the cut go into one part, so nothing is lost by
            // cutting. The delete tool selected at the end lets the user choose which pieces to
            // remove.
            for (int side = 0; side < 2; ++side) {
                const int n = side == 0 ? splitter.firstCount() : splitter.secondCount();
                for (int i = 0; i < n; ++i) {
                    Part* group = side == 0 ? splitter.firstGroup(i, false) : splitter.secondGroup(i, false);
                    if (!group)
                        continue;
                    for (Island* island : group->islands)
                        if (island) {
                            Island* piece = island->clone();
                            piece->removeLeads();
                            regrouped->appendIsland(piece);
                        }
                }
            }
        }
    }
    // An unchanged number of islands counts as no cut. A plate of one contour that comes back as
    // two is accepted; one that comes back as one is left alone, without an undo record.
    if (regrouped->islandCount() == 0 || regrouped->islandCount() == before)
        return before;
    regrouped->name = sheet->outline->name;
    regrouped->invalidate(true, true, true);
    Part* old = sheet->outline;
    // The old outline now belongs to the undo record. Left in the sheet, it would be deleted by
    // installOutline() and the record would hold a dead pointer.
    sheet->outline = nullptr;
    auto* action = new OutlineChangeAction(DictionaryText(RvMsgCutEdit), old, *regrouped);
    installOutline(regrouped.release());
    pushEdit(action);
    selectToolOfType(RemnantToolDelete);
    invalidate();
    return sheet->outline->islandCount();
}

int RDetailSheetView::deleteSelected()
{
    if (!sheet || !sheet->outline || selection.count() == 0)
        return 0;
    // The copy for undo has to be made before the first island goes.
    Part* before = sheet->outline->clone();
    for (Island* island : selection) {
        const int at = sheet->outline->islands.indexOf(island);
        // This deletes the island itself, so the selection's pointers are dead from here until it
        // is emptied below, ahead of the change notice sent by pushEdit().
        if (at >= 0)
            sheet->outline->islands.removeAt(at, true);
    }
    sheet->outline->invalidate(true, true, true);
    selection.setSize(0);
    pushEdit(new OutlineChangeAction(DictionaryText(RvMsgDeleteEdit), before, *sheet->outline));
    refit();
    return 1;
}

// Moves the outer contour's start to the picked point and then lets the sheet shift itself so that
// the point gets the wanted coordinates. With record false, as in redo, no record is made and the
// change is merely announced. Answers 0 without an outer contour.
int RDetailSheetView::defineOrigin(const Point3& picked, const Point3& originXY, int machineIndex, bool record)
{
    Island* outer = outerIsland();
    if (!outer)
        return 0;
    std::unique_ptr<OriginChangeAction> action;
    if (record) {
        action = std::make_unique<OriginChangeAction>(picked, originXY, machineIndex);
        // Must come before moveStartTo(), or the saved outline would already have the new start.
        action->captureBefore(*this);
    }
    outer->moveStartTo(picked, nullptr, false, worldSnapTolerance());
    Database& db = GetDatabase();
    const Machine* machine = machineIndex >= 0 && machineIndex < db.machineCount() ? db.machine(machineIndex) : nullptr;
    // A machine of origin mode 1 works its origin out from the picked point; the typed one goes unused.
    if (!sheet->shiftToOrigin(picked, originXY, machine, machine ? machine->originMode : 0)) {
        // Without a machine's transform nothing moved: the picked start stays, which is all the edit did.
        if (action)
            action->captureAfter(*this);
    } else if (action) {
        action->captureAfter(*this);
    }
    if (action)
        pushEdit(action.release());
    else
        changed();
    refit();
    return 1;
}

int RDetailSheetView::clearOrigin()
{
    if (!sheet || !sheet->originShifted)
        return 0;
    sheet->undoOriginShift();
    refit();
    changed();
    return 1;
}

bool RDetailSheetView::originPoint(Point3& point)
{
    Island* outer = outerIsland();
    if (!outer || !sheet->originShifted)
        return false;
    ElementIterator position(RvContourMask, outer);
    PathElement* first = position.isValid() ? position.element() : nullptr;
    if (!first)
        return false;
    // The origin is not looked up in a field: defineOrigin() made the picked point the start of
    // the outer contour, so the first element's start gives it.
    point = first->startPoint();
    return true;
}

bool RDetailSheetView::snapToOuter(Point3& point, double tolerance)
{
    Island* outer = outerIsland();
    if (!outer)
        return false;
    // Starting at the tolerance makes it the limit: a distance equal to it does not snap. With a
    // tolerance of 5 and elements at 7, 4 and 2, best goes from 5 to 4 to 2. The point is
    // overwritten after the loop, so all distances are measured from the original one.
    double best = tolerance;
    bool found = false;
    Point3 nearest;
    for (IslandPath* path : outer->paths)
        if (path)
            for (int i = 0; i < path->count(); ++i)
                if (PathElement* element = path->element(i)) {
                    const Point3 on = element->closestPoint(point);
                    const double d = on.distanceTo(point);
                    if (d < best) {
                        best = d;
                        nearest = on;
                        found = true;
                    }
                }
    if (found)
        point = nearest;
    return found;
}

double RDetailSheetView::worldSnapTolerance() const
{
    // The absolute values matter because screen y runs against world y: scales of 0.2 and -0.2
    // would otherwise cancel out. At those scales, 5 pixels give 1 on each axis and an average of
    // 1.
    const double x = std::fabs(transform.screenToWorldX(snapTolerance()));
    const double y = std::fabs(transform.screenToWorldY(snapTolerance()));
    return (x + y) / 2;
}

// Works in two passes: first the nearest contour within the snap tolerance, then, for a click away
// from any line, the nearest contour that has the point on its material side. The position ends up
// detached when neither finds one.
void RDetailSheetView::pick(const Point3& point, ElementIterator& position)
{
    position.detach();
    if (!sheet || !sheet->outline)
        return;
    const double tolerance = worldSnapTolerance();
    Island* nearest = nullptr;
    double best = tolerance;
    for (Island* island : sheet->outline->islands) {
        if (!island)
            continue;
        const double d = island->distanceTo(point, nullptr, false);
        if (d < best) {
            best = d;
            nearest = island;
        }
    }
    if (!nearest) {
        best = std::numeric_limits<double>::max();
        for (Island* island : sheet->outline->islands) {
            if (!island)
                continue;
            const bool inside = island->containsPoint(point, nullptr);
            // For a point in the material 3 from a hole and 20 from the outer edge, both contours
            // qualify and the hole wins. For a point within the hole, the hole drops out and the
            // outer contour is taken.
            if (!((island->kind == IslandOuter && inside) || (island->kind == IslandInner && !inside)))
                continue;
            const double d = island->distanceTo(point, nullptr, false);
            if (d < best) {
                best = d;
                nearest = island;
            }
        }
    }
    if (nearest) {
        position.attach(nearest);
        // The distance is already known and dropped here; the call is made for the position passed
        // along with it.
        nearest->distanceTo(point, &position, false);
    }
}

int RDetailSheetView::runOriginDialog(const Point3& picked)
{
    if (!sheet)
        return 0;
    // An unshifted sheet offers 0, 0, and -1 lets the dialog preselect the current machine.
    // Without OK, nothing on the sheet has changed.
    OriginDialog dialog(this, sheet->originShifted ? sheet->originPoint : Point3(), -1);
    dialog.run(1);
    if (!dialog.accepted)
        return 0;
    return defineOrigin(picked, dialog.originXY(), dialog.chosenMachine(), true);
}

// ---- notifications

int RDetailSheetView::onToolNotify(ToolNotice& notice)
{
    // The order of the tests matters. Prompts and messages are handled alike for every tool; then
    // the origin tool is answered completely in its own block, so its opcode 56 clears the origin
    // and cannot reach deleteSelected() further down.
    const int type = notice.toolType;
    switch (notice.opcode) {
    case 70:
        if (line)
            line->prompt(currentTool(), notice.index, notice.text.c_str());
        return 1;
    case 71:
        if (line)
            line->print(notice.text.c_str());
        return 1;
    default: break;
    }
    if (type == RemnantToolOrigin) {
        switch (notice.opcode) {
        case 21:
            if (originPoint(notice.point))
                return 1;
            return 0;
        case 24: return snapToOuter(notice.point, worldSnapTolerance()) ? 1 : 0;
        case 50: return runOriginDialog(notice.point);
        case 56: clearOrigin(); return 1;
        default: return 0;
        }
    }
    if ((type == RemnantToolCutAcross || type == RemnantToolCutAlong) && notice.opcode == 6) {
        // Set first so that the tool gets a box of no size at 0, 0 when there is no outline.
        notice.box = Extent(Point3(), Point3());
        if (sheet && sheet->outline)
            sheet->outline->extents(notice.box, RvOutlineBoxMask);
        return 1;
    }
    if (notice.opcode == 56)
        return deleteSelected();
    if ((type == RemnantToolProfile || type == RemnantToolCutAcross || type == RemnantToolCutAlong) &&
        notice.opcode == 57)
        return notice.pick.island() ? applyProfile(*notice.pick.island()) : 0;
    if (type == RemnantToolSelect || type == RemnantToolDelete) {
        switch (notice.opcode) {
        case 1: pick(notice.point, notice.pick.position); return notice.pick.island() ? 1 : 0;
        case 3: clearSelection(); return 1;
        case 10: toggle(notice.pick.island()); return 1;
        default: break;
        }
    }
    return 0;
}

SnapResult RDetailSheetView::snap(const Point3& point, double tolerance, int snapFlags)
{
    SnapResult result;
    snapToGrid(point, tolerance, snapFlags, result);
    if (sheet && (snapFlags & 3)) {
        if (sheet->outline)
            snapToElements(point, tolerance, snapFlags, sheet->outline, result);
        if (sheet->occupiedParts)
            for (int i = 0; i < sheet->occupiedParts->count(); ++i)
                if (Part* region = sheet->occupiedParts->part(i))
                    snapToElements(point, tolerance, snapFlags, region, result);
    }
    return result;
}

// ---- painting

int RDetailSheetView::eraseBackground(WindowMessage&)
{
    DrawContext* dc = drawContext();
    if (!dc)
        return 0;
    IntRect client;
    clientRect(client);
    worldBox = transform.screenRectToWorld(client, true);
    Brush workspace(RvWorkspaceColour());
    if (!sheet || !sheet->outline) {
        dc->fillRect(client, &workspace);
        return 1;
    }
    ColourTable& colours = ColoursOf(GetDatabase());
    const Colour sheetColour = colours.colourByName("NC_SH");
    const Extent box = sheet->extent(false);
    const Extent shown = box.intersection(worldBox);
    if (shown.isValid()) {
        // World y grows upwards, so the top left screen corner comes from the smallest x and the
        // largest y.
        const IntPoint a = transform.worldToScreen(box.min.x, box.max.y);
        const IntPoint b = transform.worldToScreen(box.max.x, box.min.y);
        // The right and bottom edges of a filled rectangle are exclusive; the 1 added takes in the
        // sheet's last pixel column and row.
        const IntRect s(a.x, a.y, b.x + 1, b.y + 1);
        // The workspace is filled round the sheet, not beneath it, so no pixel gets two colours in
        // turn, which would flicker. In a client area of 400 by 300 with the sheet at 100, 50 to
        // 301, 251, the bands are rows 0 to 50, rows 251 to 300, and columns 0 to 100 and 301 to
        // 400 between them.
        const IntRect bands[4] = {IntRect(client.left, client.top, client.right, s.top),
                                  IntRect(client.left, s.bottom, client.right, client.bottom),
                                  IntRect(client.left, s.top, s.left, s.bottom),
                                  IntRect(s.right, s.top, client.right, s.bottom)};
        for (const IntRect& band : bands)
            if (band.width() > 0 && band.height() > 0)
                dc->fillRect(band, &workspace);
        Brush sheetBrush(sheetColour);
        dc->fillRect(s, &sheetBrush);
    } else {
        dc->fillRect(client, &workspace);
    }
    if (isGridOn()) {
        Pen grid(colours.colourByName("PC_GR"), PS_SOLID, 1);
        dc->pushPen(&grid);
        drawGrid();
        dc->popPen();
    }
    // GDI fills the gaps of a dotted pen with the background colour in opaque mode, so they take
    // on the sheet's colour.
    dc->setBkColor(sheetColour);
    Pen own(colours.colourByName("TC_CT_O"), PS_SOLID, 1);
    Pen dotted(colours.colourByName("TC_SL"), PS_DOT, 1);
    // Unselected islands come first and selected ones second, so the dotted line lies on top where
    // contours touch.
    for (int pass = 0; pass < 2; ++pass) {
        dc->pushPen(pass == 0 ? &own : &dotted);
        for (Island* island : sheet->outline->islands)
            if (island && isSelected(island) == (pass == 1))
                island->draw(&transform, &worldBox, nullptr, 0, 0, RvPictureMask);
        dc->popPen();
    }
    return 1;
}

int RDetailSheetView::paint(WindowMessage& m)
{
    DrawContext* dc = drawContext();
    if (!dc)
        return 1;
    IntRect client;
    clientRect(client);
    IntRect update = client;
    // Without paint data the whole client area counts as the part to update.
    if (const auto* ps = reinterpret_cast<const PAINTSTRUCT*>(m.lParam))
        update = IntRect(ps->rcPaint.left, ps->rcPaint.top, ps->rcPaint.right, ps->rcPaint.bottom);
    worldBox = transform.screenRectToWorld(client, true);
    const Extent updateBox = transform.screenRectToWorld(update, true);
    if (sheet && sheet->occupiedParts) {
        Pen regions(ColoursOf(GetDatabase()).colourByName("NC_UR"), PS_SOLID, 1);
        dc->pushPen(&regions);
        // Given the box of the update area, while worldBox covers the whole window.
        sheet->occupiedParts->draw(&transform, &updateBox, nullptr, 0);
        dc->popPen();
    }
    if (SheetViewTool* tool = currentTool())
        tool->paint(dc);
    return 1;
}
