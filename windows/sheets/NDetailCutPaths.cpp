// The nest sheet view's answers to the cut-path tools: where a cut starts and which way it runs, the leads
// placed by hand, and the shear lines across and along the sheet. The hit rules live with the cut paths
// (SheetPick); here they are run over the view's islands and the edits are guarded by the window.

#include "windows/sheets/NDetailSheetView.h"

#include "controls/PropertySheet.h"
#include "cutpaths/CutPath.h"
#include "cutpaths/IslandLink.h"
#include "foundation/Dictionary.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/Part.h"
#include "nesting/ChopLine.h"
#include "nesting/NestLayout.h"
#include "nesting/Sheet.h"
#include "database/Database.h"
#include "geometry/LineElement.h"
#include "jobs/JobPart.h"
#include "nc/windows/Tracer.h"
#include "tables/machines/ColourTable.h"
#include "tables/machines/LinkSettingsDialog.h"
#include "tables/machines/Machine.h"
#include "tables/machines/ToolTable.h"
#include "windows/sheets/LeadTool.h"
#include "windows/sheets/RepeatDialog.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include <prsht.h>

namespace {

// A notice without a tolerance searches with NoValue as its distance, the same value the nearest
// searches below are compared with to tell a hit from a miss.
double Limit(const std::optional<double>& tolerance)
{
    return tolerance ? *tolerance : NoValue;
}

// Names of the undoable changes on links; the two for properties also title the settings sheet.
enum : int {
    TextMoveBridge = 3902, TextDeleteBridge = 3903, TextMoveChain = 3904, TextDeleteChain = 3905,
    TextChainProperties = 3906, TextBridgeProperties = 3907
};

// Any type but ToolBridge counts as a chain, so callers must pass one of the two link tools, as
// onCutPathNotify does.
int LinkKindOf(int toolType)
{
    return toolType == ToolBridge ? LinkBridge : LinkChain;
}

// The link's two end points, whichever kind it is.
Point3* LinkEnd(IslandLink* link, bool first)
{
    // The result points into the link itself, and moveLinkEnds writes the new ends through it. A
    // null link or one of another class gives null.
    if (auto* chain = dynamic_cast<ChLink*>(link))
        return first ? &chain->p1 : &chain->p2;
    if (auto* bridge = dynamic_cast<BrLink*>(link))
        return first ? &bridge->p1 : &bridge->p2;
    return nullptr;
}

} // namespace

std::vector<Island*> NDetailSheetView::pickIslands() const
{
    std::vector<Island*> islands;
    // The working parts come first when they exist, otherwise the placed ones. The list holds
    // pointers to the parts' own islands, so it is collected anew for a search and not kept.
    PartList* list = working ? working.get() : placed.get();
    if (!list)
        return islands;
    for (int p = 0; p < list->count(); ++p)
        if (Part* part = list->part(p))
            for (int i = 0; i < part->islandCount(); ++i)
                if (Island* island = part->island(i))
                    islands.push_back(island);
    return islands;
}

bool NDetailSheetView::cutStartOf(int pathIndex, SheetPick& pick) const
{
    // Cut paths are looked at only while working parts exist. cutOrderLabel hands in -1 for an
    // item it cannot map and relies on getting false back. The pick is written only on success.
    CutPath* path = layout && working ? layout->cutPaths.pathAt(pathIndex) : nullptr;
    if (!path || !path->island)
        return false;
    ElementIterator it(MaskSelectableContour, path->island);
    if (!it.isValid())
        return false;
    pick.point = it.element()->startPoint();
    pick.position.assign(it);
    return true;
}

int NDetailSheetView::nearestCutStart(const Point3& point, double maxDistance, SheetPick& pick) const
{
    int best = -1;
    double bestDistance = maxDistance;
    const int n = layout && working ? layout->cutPaths.count() : 0;
    for (int i = 0; i < n; ++i) {
        SheetPick start;
        if (!cutStartOf(i, start))
            continue;
        const double d = point.distanceTo(start.point);
        // The limit shrinks with each hit and the test is strict: with a limit of 10 and starts 8,
        // 5 and 5 away, the second is taken. If none is near enough, the pick stays as it came and
        // the result is -1.
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
            pick.point = start.point;
            pick.position.assign(start.position);
        }
    }
    return best;
}

int NDetailSheetView::moveCutStart(SheetPick& pick)
{
    Island* island = pick.island();
    if (!island || !pick.isValid() || !mayEdit())
        return 0;
    if (!island->moveStartTo(pick.point, &pick.position, false, tolerance()))
        return 0;
    // The island alone would lose its new start when the working parts are next built from the cut
    // paths.
    keepInCutPath(*island, true);
    invalidate();
    return 1;
}

int NDetailSheetView::reverseCut(SheetPick& pick)
{
    Island* island = pick.island();
    if (!island || !layout || !mayEdit())
        return 0;
    CutPath* path = layout->cutPaths.pathAt(layout->cutPaths.findPathByIsland(island));
    // Only the sides 1 and 2 have an opposite. A cut path with any other value is refused before
    // anything is touched.
    if (!path || (path->kerfSide != 1 && path->kerfSide != 2))
        return 0;
    const int32_t side = path->kerfSide == 1 ? 2 : 1;
    // The side is held twice, on the island's contours and on the cut path. Both are changed
    // before the cut is refreshed and the leads are applied again, so that these work from the new
    // side.
    for (IslandPath* each : island->paths)
        if (each && each->processKind == ProcessContour)
            each->directionCode = side;
    path->setKerfSide(side);
    island->refreshCut();
    island->reapplyLeads();
    invalidate();
    return 1;
}

int NDetailSheetView::placeLead(SheetPick& pick, double length, bool final, std::shared_ptr<IslandPath>* previewOut)
{
    Island* island = pick.island();
    // Written as a negated comparison so that a length that is not a number is refused too, along
    // with one shorter than the tolerance.
    if (!island || !pick.isValid() || !(length >= tolerance()) || !mayEdit())
        return 0;
    // A trial changes neither the island nor its cut path. The caller's preview is replaced even
    // when no lead is possible, so a former one does not linger.
    if (!final) {
        std::shared_ptr<IslandPath> preview(island->previewLead(pick.point, length, pick.position));
        const int possible = preview ? 1 : 0;
        if (previewOut)
            *previewOut = std::move(preview);
        return possible;
    }
    if (!island->addLead(pick.point, length, pick.position))
        return 0;
    keepInCutPath(*island, true);
    invalidate();
    return 1;
}

int NDetailSheetView::removeIslandLead(SheetPick& pick, int index)
{
    Island* island = pick.island();
    if (!island || !mayEdit() || !island->removeLead(index))
        return 0;
    // Taking a lead off does not move the cut's start, so only the lead is written back.
    keepInCutPath(*island, false);
    invalidate();
    return 1;
}

void NDetailSheetView::clearIslandSelection()
{
    if (islandSelection.empty())
        return;
    islandSelection.clear();
    invalidate();
}

void NDetailSheetView::selectIsland(Island* island, bool toggle)
{
    if (!island)
        return;
    auto at = std::find(islandSelection.begin(), islandSelection.end(), island);
    // Without toggle an island that is already selected stays selected and is not added twice;
    // with toggle it is taken out.
    if (at != islandSelection.end()) {
        if (toggle)
            islandSelection.erase(at);
    } else {
        islandSelection.push_back(island);
    }
    invalidate();
}

std::vector<Island*> NDetailSheetView::islandsInBox(const Extent& given) const
{
    Extent box = given;
    // A box may be dragged in any direction, so its corners are put in order before the
    // comparison.
    box.normalise();
    std::vector<Island*> inside;
    for (Island* island : pickIslands()) {
        Extent own;
        island->extents(own, MaskSelectableContour);
        // The island must lie wholly inside, and touching the edge counts: in a box from 0 to 100
        // an island from 20 to 100 is taken, one from 20 to 101 is not.
        if (own.min.x >= box.min.x && own.max.x <= box.max.x && own.min.y >= box.min.y && own.max.y <= box.max.y)
            inside.push_back(island);
    }
    return inside;
}

void NDetailSheetView::selectIslandsInBox(const Extent& box, bool toggle)
{
    for (Island* island : islandsInBox(box))
        selectIsland(island, toggle);
}

int NDetailSheetView::onIslandModeNotify(ToolNotice& n)
{
    switch (n.opcode) {
    case OpDeselect:
        clearIslandSelection();
        return 1;
    case OpSelect:
        selectIsland(n.pick.island(), false);
        // The last index of the selection, which is the island's own when it has just been added.
        return int(islandSelection.size()) - 1;
    case OpToggle:
        selectIsland(n.pick.island(), true);
        return 1;
    case OpSelectInBox:
        selectIslandsInBox(rubberBox(), false);
        return 1;
    case OpToggleInBox:
        selectIslandsInBox(rubberBox(), true);
        return 1;
    case OpSelectedCount:
        return int(islandSelection.size());
    default:
        return NotHandled;
    }
}

int NDetailSheetView::editLeadsOfSelection()
{
    if (islandSelection.empty() || !mayEdit())
        return 0;
    double length = 5;
    // The dialog starts from the length of the lead tool, or 5 if there is no such tool. A single
    // selected island that already has a lead in shows its own settings instead.
    for (int i = 0; i < toolCount(); ++i)
        if (auto* lead = dynamic_cast<LeadTool*>(toolAt(i)))
            length = lead->leadLength();
    int setting = 0, flag = 0;
    if (islandSelection.size() == 1 && islandSelection[0]->lead.inLength > 0) {
        const Lead& own = islandSelection[0]->lead;
        length = own.inLength;
        setting = own.inKind;
        flag = own.outLength > 0 ? 1 : 0;
    }
    LeadDialog dialog(this, &length, &setting, &flag);
    dialog.run(1);
    if (!dialog.accepted)
        return 0;
    // Only islands that accept the settings are written to their cut paths. The selection is
    // cleared after an accepted dialog and survives a cancelled one.
    for (Island* island : islandSelection)
        if (island->setLeadSettings(length, setting, flag))
            keepInCutPath(*island, true);
    clearIslandSelection();
    return 1;
}

void NDetailSheetView::keepInCutPath(Island& island, bool withStart)
{
    // The working parts are built again from the cut paths (undo, refresh): what the island got must be there.
    CutPath* path = layout ? layout->cutPaths.pathAt(layout->cutPaths.findPathByIsland(&island)) : nullptr;
    if (!path)
        return;
    path->setLead(island.lead);
    ElementIterator first(MaskSelectableContour, &island);
    // The start is stored together with the object it belongs to: the path's first object, or the
    // start object it already had when its list is empty.
    if (withStart && first.isValid())
        path->setStart(first.element()->startPoint(), path->objects.count() > 0 ? path->objects.at(0) : path->startObject, 1);
}

int NDetailSheetView::findShearLine(bool across, double position, double limit, bool takeUp)
{
    if (!sheet || (takeUp && !mayEdit()))
        return -1;
    const int index = sheet->chopLineNear(across, position, limit);
    // With takeUp the line is removed, so the returned index tells only that one was found;
    // afterwards it may name another line or none.
    if (index >= 0 && takeUp) {
        sheet->removeChopLine(index);
        invalidate();
    }
    return index;
}

int NDetailSheetView::addShearLine(bool across, double position, double limit)
{
    if (!sheet || !mayEdit())
        return 0;
    sheet->placeChopLine(across, position, limit);
    invalidate();
    return 1;
}

int NDetailSheetView::drawShearLines(int index, DrawContext* dc)
{
    if (!sheet || !dc || sheet->chopLineCount() == 0)
        return 0;
    // Only lines the last change left stale are worked out again. The working parts lie where the parts
    // are; without them the sheet places islands of its own, and the placed parts' keep their cut paths.
    for (int i = 0; i < sheet->chopLineCount(); ++i)
        if (ChopLine* line = sheet->chopLineAt(i); line && !line->computed) {
            // computeChopLines is called without working parts here, so the cut paths are unbound
            // from their islands for its duration and bound again afterwards. A null path gets an
            // entry too, which keeps the list in step with the path indexes.
            std::vector<Island*> bound;
            if (!working && layout)
                for (CutPath* path : layout->cutPaths.paths) {
                    bound.push_back(path ? path->island : nullptr);
                    if (path)
                        path->island = nullptr;
                }
            sheet->computeChopLines(false);
            if (!working && layout)
                for (size_t k = 0; k < bound.size() && k < size_t(layout->cutPaths.paths.count()); ++k)
                    if (CutPath* path = layout->cutPaths.paths.at(int(k)))
                        path->island = bound[k];
            // One call works out the lines of the whole sheet, so the first stale line is enough
            // to end the search.
            break;
        }
    std::unique_ptr<ColourTable> fresh(ColoursOf(GetDatabase()).subTable("TC"));
    Pen pen(fresh->colourByName("CT_C"));
    dc->pushPen(&pen);
    const Extent box = sheet->extent(false);
    int drawn = 0;
    for (int i = 0; i < sheet->chopLineCount(); ++i) {
        ChopLine* line = sheet->chopLineAt(i);
        // A negative index draws all lines, any other only the line with that index. The result is
        // 1 as soon as something was drawn.
        if (!line || (index >= 0 && i != index))
            continue;
        if (line->computed) {
            // The segments the machine cuts: they stop where a part lies across the line.
            for (LineElement* segment : line->segments)
                if (segment) {
                    dc->line(transform.worldToScreen(segment->startPoint()), transform.worldToScreen(segment->endPoint()));
                    drawn = 1;
                }
            continue;
        }
        // A sheet without an outline cannot work its segments out: the line runs across.
        const Point3 from = line->across ? Point3(box.min.x, line->position) : Point3(line->position, box.min.y);
        const Point3 to = line->across ? Point3(box.max.x, line->position) : Point3(line->position, box.max.y);
        dc->line(transform.worldToScreen(from), transform.worldToScreen(to));
        drawn = 1;
    }
    dc->popPen();
    return drawn;
}

ObjectRef NDetailSheetView::islandRefOf(Island* island) const
{
    if (!island || !layout || !working)
        return ObjectRef(0);
    // Layout entries and working parts run in parallel, entry h describing part h, so the loop
    // stops at the shorter of the two. Within a part, builtIndex leads from the placed island to
    // the built one.
    for (int h = 0; h < layout->count() && h < working->count(); ++h) {
        Part* part = working->part(h);
        NestLayout* entry = layout->layout(h);
        if (!part || !entry)
            continue;
        for (const PlacedIsland* placedIsland : entry->placedIslands)
            if (placedIsland && part->island(placedIsland->builtIndex) == island)
                return placedIsland->id;
    }
    // A joined island stands for the objects of its cut path: the first one names it.
    if (CutPath* path = layout->cutPaths.pathAt(layout->cutPaths.findPathByIsland(island)))
        if (path->objects.count() > 0)
            return path->objects.at(0);
    return ObjectRef(0);
}

bool NDetailSheetView::passesLayerFilter(Island& island) const
{
    // An index outside the filter list means that no filter is set, and every island passes.
    const LayerFilterEntry* entry = filterIndex >= 0 && filterIndex < filters.count() ? filters.at(filterIndex) : nullptr;
    return !entry || *entry == filterEntryOf(island);
}

bool NDetailSheetView::findLink(const Point3& point, int toolType, double maxDistance, LinkPick& out) const
{
    out.clear();
    if (!layout || !working)
        return false;
    const int kind = LinkKindOf(toolType);
    // The limit serves as the first best distance, and a later end must be strictly nearer to
    // replace an earlier one.
    double best = maxDistance;
    for (CutPath* path : layout->cutPaths.paths)
        for (IslandLink* link : path->links) {
            if (!link || link->linkType != kind)
                continue;
            for (int end = 0; end < 2; ++end) {
                Point3* at = LinkEnd(link, end == 0);
                if (!at)
                    continue;
                const double d = point.distanceTo(*at);
                if (!(d < best))
                    continue;
                best = d;
                // Cleared again for each nearer end so that a chain keeps just one pick. With its
                // ends 8 and 3 away, the first fills a, then the second clears it and fills b.
                // moveLinkEnds and deleteLink tell from the filled side which end was meant.
                out.clear();
                out.link = link;
                auto fill = [&](SheetPick& pick, bool first) {
                    const ObjectRef& ref = first ? link->obj1 : link->obj2;
                    // An end whose cut path has no island keeps its point but gets no position,
                    // and moveLinkEnds then leaves that end where it is.
                    if (CutPath* holder = layout->cutPaths.pathAt(layout->cutPaths.findPath(ref)))
                        if (holder->island)
                            pick.position.attach(holder->island);
                    pick.point = *LinkEnd(link, first);
                };
                // A chain moves the end picked; a bridge both of its ends together.
                if (kind == LinkChain) {
                    fill(end == 0 ? out.a : out.b, end == 0);
                } else {
                    fill(out.a, true);
                    fill(out.b, false);
                }
            }
        }
    return out.hasLink();
}

int NDetailSheetView::createLink(int toolType, SheetPick& a, SheetPick& b)
{
    if (!layout || !a.island() || !b.island() || a.island() == b.island() || !mayEdit())
        return 0;
    const ObjectRef refA = islandRefOf(a.island());
    const ObjectRef refB = islandRefOf(b.island());
    // An island without an object of its own yields id 0 and cannot be linked. Two picks that lead
    // to the same object are refused as well.
    if (refA.id <= 0 || refB.id <= 0 || refA.equals(refB))
        return 0;
    const Point3 pointA = a.point, pointB = b.point;
    IslandLink* made = toolType == ToolBridge ? layout->addBrLink(refA, pointA, refB, pointB)
                                              : layout->addChLink(refA, pointA, refB, pointB);
    if (!made)
        return 0;
    // The picks point into the islands the link joined: the tool forgets them.
    a.clear();
    b.clear();
    rebuildWorkingParts();
    return 1;
}

int NDetailSheetView::moveLinkEnds(int toolType, LinkPick& pick)
{
    if (!layout || !pick.hasLink() || !mayEdit())
        return 0;
    Point3* first = LinkEnd(pick.link, true);
    Point3* second = LinkEnd(pick.link, false);
    if (!first || !second)
        return 0;
    beginChange(DictionaryText(toolType == ToolBridge ? TextMoveBridge : TextMoveChain));
    // Copies of the old ends, since first and second point into the link and are about to be
    // overwritten.
    const Point3 oldFirst = *first, oldSecond = *second;
    // Only an end whose pick has an island is moved, so a chain picked at one end keeps the other
    // in place.
    if (pick.a.island())
        *first = pick.a.point;
    if (pick.b.island())
        *second = pick.b.point;
    // Ends put back where they were make no step.
    const double same = tolerance();
    commitChange(first->distanceTo(oldFirst) > same || second->distanceTo(oldSecond) > same ? 1 : 0);
    // The pick holds pointers to the link and to islands of the working parts, so it is emptied
    // before those parts are rebuilt.
    pick.clear();
    rebuildWorkingParts();
    return 1;
}

int NDetailSheetView::editLinkProperties(int toolType, IslandLink* link)
{
    auto* chain = dynamic_cast<ChLink*>(link);
    auto* bridge = dynamic_cast<BrLink*>(link);
    if (!layout || (!chain && !bridge) || !mayEdit())
        return 0;
    // The title follows the class of the link itself, so the tool type is not needed.
    const int title = bridge ? TextBridgeProperties : TextChainProperties;
    (void)toolType;
    beginChange(DictionaryText(title));
    PropertySheet properties(this, DictionaryText(title), PSH_NOAPPLYNOW, false);
    // The page receives the settings of the one kind the link has and null for the other.
    properties.addPage(new LinkSettingsDialog(&properties, chain ? &chain->settings : nullptr,
                                              bridge ? &bridge->settings : nullptr));
    properties.run(1);
    const bool applied = properties.allAccepted();
    if (applied)
        rebuildWorkingParts();
    // A cancelled sheet closes the change as empty and skips the rebuild.
    commitChange(applied ? 1 : 0);
    return applied ? 1 : 0;
}

int NDetailSheetView::deleteLink(int toolType, LinkPick& pick)
{
    if (!layout || !pick.hasLink() || !mayEdit())
        return 0;
    IslandLink* link = pick.link;
    // The object references are copied because the link itself may be gone once the layout has
    // removed it.
    const ObjectRef one = link->obj1, two = link->obj2;
    int removed = 0;
    if (toolType == ToolBridge) {
        beginChange(DictionaryText(TextDeleteBridge));
        removed = layout->removeBrLink(one, two);
    } else {
        // The end picked is named first; with its other end only that one link goes.
        const bool secondPicked = !pick.a.island() && pick.b.island();
        beginChange(DictionaryText(TextDeleteChain));
        removed = secondPicked ? layout->removeChLink(two, one) : layout->removeChLink(one, two);
    }
    // The pick still refers to the removed link, so it is emptied before the rebuild.
    pick.clear();
    rebuildWorkingParts();
    commitChange(removed > 0 ? 1 : 0);
    return removed > 0 ? 1 : 0;
}

// Traces the cuts in the order the machine makes them: the leading rip islands, shear lines if
// they come first, marks, cut paths, shear lines if they come last, and the remaining rip islands.
// The parts for this are built just for the trace; the view's working parts are put away before it
// and built again after it.
int NDetailSheetView::traceCutPaths(TraceClock* clock)
{
    if (!sheet || !layout)
        return 0;
    SheetViewTool* tool = currentTool();
    const bool hadWorking = working != nullptr;
    if (hadWorking) {
        clearSelection();
        // The tool is deactivated while the working parts still exist, because ending a drag may
        // still have to drop items on the sheet.
        if (tool)
            tool->deactivate();
        freeWorkingParts();
    }
    const Machine* machine = sheet->findMachine();
    // The sheet's own machine comes first, then the current one. There may still be none, so the
    // uses below test for null.
    if (!machine)
        machine = GetDatabase().currentMachine();
    std::unique_ptr<PartList> parts(layout->buildCutPathParts(OutputForMachine, machine, 0.0));
    DynPtrArray<Island> order(false);    // islands of the parts and of the sheet
    // The shear line islands are made here and go into both lists, whereas the other islands in
    // the order belong to the parts, the sheet or the layout.
    DynPtrArray<Island> shearIslands(true);
    Part* rip = sheet->ripPart();
    // With a rip count of 3 and 5 islands, islands 0 to 2 go first and 3 and 4 last. The smaller
    // number is taken so that a count above the islands present cannot run past the end.
    const int ripLead = rip ? std::min(sheet->ripCount(), rip->islandCount()) : 0;
    for (int i = 0; i < ripLead; ++i)
        order.insertAt(rip->island(i));
    // The shear lines as open strokes on the cutting tool, before the parts or after them as the machine says.
    auto addShearLines = [&] {
        const Extent box = sheet->extent(false);
        for (int i = 0; i < sheet->chopLineCount(); ++i) {
            ChopLine* line = sheet->chopLineAt(i);
            if (!line)
                continue;
            auto* island = new Island(IslandOpen);
            auto* path = new IslandPath("CT");
            // A computed line gives clones of its segments, so the sheet keeps its own. A line
            // without segments becomes one stroke across the sheet's extent.
            if (line->computed && line->segments.count() > 0) {
                for (LineElement* segment : line->segments)
                    if (segment)
                        path->append(segment->clone());
            } else {
                const Point3 from = line->across ? Point3(box.min.x, line->position) : Point3(line->position, box.min.y);
                const Point3 to = line->across ? Point3(box.max.x, line->position) : Point3(line->position, box.max.y);
                path->append(new LineElement(from.x, from.y, to.x, to.y));
            }
            island->appendPath(path);
            shearIslands.insertAt(island);
            order.insertAt(island);
        }
    };
    const bool cutsShearLines = machine && machine->webCutOn && sheet->chopLineCount() > 0;
    const bool shearLast = machine && machine->webCutOption != 0;
    if (cutsShearLines && !shearLast)
        addShearLines();
    // A pen tool that writes texts marks the parts before they are cut free, each label as the text the
    // pen writes; entries whose marks are already islands (NC output made them) keep theirs.
    const ToolTable* marker = machine ? machine->textToolTable() : nullptr;
    // Remembers the entries whose marks are turned into islands here, because only those are
    // removed after the trace.
    std::vector<NestLayout*> marked;
    if (marker && std::strncmp(marker->stem.c_str(), "PT", 2) == 0)
        for (NestLayout* entry : layout->layouts) {
            if (!entry)
                continue;
            if (entry->markIslands.count() == 0 && entry->marksToIslands(machine, true) > 0)
                marked.push_back(entry);
            for (Island* island : entry->markIslands)
                if (island)
                    order.insertAt(island);
        }
    // An island already in the order is skipped, so that one shared by several cut paths is traced
    // once.
    for (CutPath* path : layout->cutPaths.paths)
        if (path && path->island && order.indexOf(path->island) < 0)
            order.insertAt(path->island);
    if (cutsShearLines && shearLast)
        addShearLines();
    for (int i = ripLead; rip && i < rip->islandCount(); ++i)
        order.insertAt(rip->island(i));
    // The islands in the order are freed or unbound below, so the trace must have finished with
    // them when this call returns.
    StartTrace(*this, order, MaskAllPaths, machine, sheet->materialIndex, sheet->gaugeIndex, clock);
    for (NestLayout* entry : marked)
        entry->deleteMarkIslands();
    // The cut paths let go of their islands before the parts holding them are freed; the other
    // order would leave dangling pointers in the paths.
    layout->clearCutPathIslands();
    parts.reset();
    if (hadWorking) {
        buildWorkingParts();
        if (tool)
            tool->activate();
    }
    return 1;
}

void NDetailSheetView::rebuildOrderIndexes()
{
    orderIndexes.clear();
    if (!layout)
        return;
    // Lists the cut path indexes of the outer islands, so that position k in the list is item k of
    // the shown order. Paths of the kinds inner, outer, inner, outer give 1 and 3.
    for (int i = 0; i < layout->cutPaths.count(); ++i)
        if (CutPath* path = layout->cutPaths.pathAt(i))
            if (path->island && path->island->kind == IslandOuter)
                orderIndexes.push_back(i);
}

int NDetailSheetView::cutOrderCount()
{
    if (!layout || !working)
        return 0;
    if (cutOrder == 1) {
        // The map is refreshed here, and cutOrderLabel reads it as it stands, so the count has to
        // be asked for before the labels.
        rebuildOrderIndexes();
        return int(orderIndexes.size());
    }
    return layout->cutPaths.count();
}

bool NDetailSheetView::cutOrderLabel(int index, Point3& place)
{
    place = Point3(NoValue, NoValue);
    if (!layout || !working)
        return false;
    if (cutOrder == 1)
        index = index >= 0 && index < int(orderIndexes.size()) ? orderIndexes[size_t(index)] : -1;
    SheetPick start;
    // An existing order without a start for this item still answers true, with the place left at
    // NoValue; false is kept for a view without layout or working parts.
    if (!cutStartOf(index, start))
        return true;
    place = start.point;
    return true;
}

int NDetailSheetView::cutOrderItemNear(const Point3& point, double maxDistance)
{
    if (!layout || !working)
        return -1;
    int best = -1;
    double bestDistance = maxDistance;
    for (int i = 0; i < layout->cutPaths.count(); ++i) {
        CutPath* path = layout->cutPaths.pathAt(i);
        if (!path || !path->island)
            continue;
        SheetPick pick;
        pick.point = point;
        // The best distance so far is passed on as the limit, so each island has to beat the ones
        // before it.
        const double d = NearestOnIsland(path->island, pick, bestDistance, PickCutOrder, nullptr);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    if (cutOrder == 1 && best >= 0) {
        rebuildOrderIndexes();
        auto at = std::find(orderIndexes.begin(), orderIndexes.end(), best);
        // Turns the path index into a position among the outer islands: with 1 and 3 in the map,
        // path 3 becomes 1 and path 2 becomes -1. The next nearest outer island is not tried.
        return at == orderIndexes.end() ? -1 : int(at - orderIndexes.begin());
    }
    return best;
}

int NDetailSheetView::moveInCutOrder(int from, int to)
{
    if (!layout || !working || !mayEdit())
        return 0;
    if (cutOrder == 1) {
        rebuildOrderIndexes();
        const int n = int(orderIndexes.size());
        if (from < 0 || from >= n || to < 0)
            return 0;
        // Positions among the outer islands are translated to cut path indexes: with 1, 3 and 5 in
        // the map, moving item 2 to 0 moves path 5 to 1. A target past the last item means the end
        // of all paths.
        const int target = to < n ? orderIndexes[size_t(to)] : layout->cutPaths.count() - 1;
        layout->cutPaths.movePath(orderIndexes[size_t(from)], target, layout, true);
        // The move has shifted the path indexes, so the map is made again.
        rebuildOrderIndexes();
    } else {
        layout->cutPaths.movePath(from, to, nullptr, false);
    }
    invalidate();
    return 1;
}

int NDetailSheetView::onCutOrderNotify(ToolNotice& n)
{
    switch (n.opcode) {
    case OpCutOrderCount:
        return cutOrderCount();
    case OpLabelPlace:
        return cutOrderLabel(n.index, n.point) ? 1 : 0;
    case OpCutOrderItemAt:
        return cutOrderItemNear(n.point, Limit(n.tolerance));
    case OpMove:
        return moveInCutOrder(n.index, n.second);
    default:
        return 0;
    }
}

// The link tools reuse opcodes named for other tools: OpCutOrderItemAt looks for a link,
// OpFirstItemCommand opens its settings and OpRemoveLead deletes it.
int NDetailSheetView::onLinkNotify(ToolNotice& n)
{
    const int type = n.toolType;
    switch (n.opcode) {
    case OpCutOrderItemAt:
        return findLink(n.point, type, Limit(n.tolerance), n.link) ? 1 : 0;
    case OpNearestPick: {
        // The pick's present island is left out of the search, so a link cannot be drawn from an
        // island to itself. It is read before the pick is overwritten.
        const Island* own = n.pick.island();
        SheetPick found;
        found.point = n.point;
        std::vector<Island*> islands = pickIslands();
        const IslandFilter filter = [this](Island& island) { return passesLayerFilter(island); };
        if (NearestOverIslands(islands, found, Limit(n.tolerance), type, own, filter) < NoValue) {
            n.pick = found;
            return 1;
        }
        // On a miss only the position is detached; the pick then has no island but keeps its
        // point.
        n.pick.position.detach();
        return 0;
    }
    case OpMove:
        return moveLinkEnds(type, n.link);
    case OpCreateLink:
        return createLink(type, n.link.a, n.link.b);
    case OpFirstItemCommand:
        return editLinkProperties(type, n.link.link);
    case OpRemoveLead:
        return deleteLink(type, n.link);
    default:
        return 0;
    }
}

// The tool type is tested before the opcode because the same opcode means different things to
// different tools. The cut start and lead tools need placed parts; without them, as for an unknown
// type, the answer is NotHandled.
int NDetailSheetView::onCutPathNotify(ToolNotice& n)
{
    const int type = n.toolType;
    if (type == ToolBridge || type == ToolChain)
        return onLinkNotify(n);
    if (type == ToolCutOrder || type == ToolCutOrderSecond)
        return onCutOrderNotify(n);
    if (type == ToolCutStart && placed) {
        switch (n.opcode) {
        case OpCutOrderCount:
            return working && layout ? layout->cutPaths.count() : 0;
        case OpLabelPlace:
            return cutStartOf(n.index, n.pick) ? 1 : 0;
        case OpCutOrderItemAt:
            return nearestCutStart(n.point, Limit(n.tolerance), n.pick) >= 0 ? 1 : 0;
        case OpNearestPick: {
            Island* island = n.pick.island();
            n.pick.point = n.point;
            // The new start is sought on the picked island alone, so dragging cannot carry it to
            // another one.
            return NearestOnIsland(island, n.pick, Limit(n.tolerance), type, nullptr) < NoValue ? 1 : 0;
        }
        case OpCutStartEditable:
            return 1;
        case OpMove:
            return moveCutStart(n.pick);
        case OpRotate:
            return reverseCut(n.pick);
        case OpFirstItemCommand:
            return n.pick.island() ? editIslandLeads(n.pick.position) : 0;
        default:
            return 0;
        }
    }
    if (type == ToolLead && placed) {
        switch (n.opcode) {
        case OpCutOrderItemAt:
            return n.pick.island() ? n.pick.island()->leadAt(n.pick.point, Limit(n.tolerance)) : -1;
        case OpNearestPick: {
            n.pick.clear();
            // Unlike the other searches, this one does not run without a limit: a missing
            // tolerance finds nothing, and the pick is left empty.
            if (!n.tolerance)
                return 0;
            n.pick.point = n.point;
            std::vector<Island*> islands = pickIslands();
            return NearestOverIslands(islands, n.pick, *n.tolerance, type, nullptr) < NoValue ? 1 : 0;
        }
        case OpRemoveLead:
            return removeIslandLead(n.pick, n.index);
        case OpFirstItemCommand:
            return editLeadsOfSelection();
        case OpPlaceLead:
            // A nonzero index asks for the lead to be placed for good; zero asks for a preview,
            // which comes back in the notice.
            return placeLead(n.pick, n.value, n.index != 0, &n.lead);
        default:
            return 0;
        }
    }
    if (type == ToolShearAcross || type == ToolShearAlong) {
        switch (n.opcode) {
        case OpCutOrderCount:
            return sheet ? sheet->chopLineCount() : 0;
        case OpFindShearAcross:
        case OpFindShearAlong:
            // The pair of opcodes differs only in the direction of the line. A nonzero second
            // value takes the found line off the sheet.
            return findShearLine(n.opcode == OpFindShearAcross, n.value, Limit(n.tolerance), n.second != 0);
        case OpAddShearAcross:
        case OpAddShearAlong:
            return addShearLine(n.opcode == OpAddShearAcross, n.value, Limit(n.tolerance));
        case OpDrawShearLines:
            return drawShearLines(n.index, drawContext());
        default:
            return 0;
        }
    }
    return NotHandled;
}
