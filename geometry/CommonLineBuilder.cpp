/*
 * Turns parts lying side by side into one part whose shared edges are cut once. build runs the
 * steps in a fixed order: copy and grow the islands until neighbouring edges coincide, move the
 * shared stretches into a list, chain what is left, drop tiny remains, chain the shared stretches,
 * shrink the outlines back, check them and add the shared lines. The steps pass the grown part,
 * the list of shared stretches and the list of open islands along and change them in place, so
 * their order matters. Both distances used throughout, offset and tolerance, come from
 * setParameters, which therefore goes before build.
 */
#include "geometry/CommonLineBuilder.h"

#include "foundation/Point3.h"
#include "geometry/ElementIterator.h"
#include "geometry/GeometryHooks.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"
#include "geometry/PartChecker.h"
#include "geometry/PathElement.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double NoLeadLimit = 2147483647.0;
constexpr int BevelledCorners = 2;

// Opens and closes one progress stage; nothing without a progress.
class ClbStage {
public:
    ClbStage(WorkProgress* progress, int steps) : progress(progress)
    {
        // Raised to at least 1 because callers pass bare counts: findCommonLines passes
        // islandCount() - 1, which is 0 for a single island.
        if (progress)
            progress->pushStage(std::max(steps, 1));
    }
    // Popping in the destructor keeps pushes and pops balanced through the early returns of build
    // and findCommonLines, and closes nested stages in reverse order.
    ~ClbStage()
    {
        if (progress)
            progress->popStage();
    }
    // A copy would pop the same stage a second time.
    ClbStage(const ClbStage&) = delete;
    ClbStage& operator=(const ClbStage&) = delete;
    void step()
    {
        if (progress)
            progress->step();
    }

private:
    WorkProgress* progress;
};

// Empties an owning island list without deleting what it held.
void ClbRelease(DynPtrArray<Island>& list)
{
    // Needed once the entries have passed to another owner; otherwise the list's own clean-up
    // would delete islands that a part now holds.
    while (list.count() > 0)
        list.removeAt(list.count() - 1, false);
}

void ClbRelease(DynPtrArray<PathElement>& list)
{
    while (list.count() > 0)
        list.removeAt(list.count() - 1, false);
}

// The tool type of an island: the first two characters of its first tooled path's name.
std::string ClbToolType(Island& island)
{
    // Lead pieces and paths named "NT0" are passed over, so "CT" comes from a path named "CT1". An
    // island with nothing else gives an empty string, and two such islands count as the same type
    // in rejoinPieces.
    for (IslandPath* path : island.paths) {
        if (!path || path->isLeadPiece())
            continue;
        std::string text = path->name.c_str() ? path->name.c_str() : "";
        if (text != "NT0")
            return text.substr(0, 2);
    }
    return std::string();
}

// One element slot of an island: a path and the element's index in it.
struct ClbSlot {
    // Positions rather than a pointer, because ClbCutOut deletes the element at the slot and puts
    // its remainders in the same place.
    int path = 0;
    int index = 0;
};

// Moves the slot onto an element at or after it; false past the last.
bool ClbSettle(Island& island, ClbSlot& slot)
{
    // A slot already on an element stays put. Null entries and lead pieces are skipped, and the
    // index restarts at 0 with each new path.
    while (slot.path < island.pathCount()) {
        IslandPath* path = island.path(slot.path);
        if (path && !path->isLeadPiece()) {
            while (slot.index < path->count() && !path->element(slot.index))
                ++slot.index;
            if (slot.index < path->count())
                return true;
        }
        ++slot.path;
        slot.index = 0;
    }
    return false;
}

// Valid only straight after ClbSettle has answered true for this slot; nothing is checked here.
PathElement* ClbAt(Island& island, const ClbSlot& slot)
{
    return island.path(slot.path)->element(slot.index);
}

// Cuts the piece out of the element at the slot: the stretch before the piece replaces the element and the
// stretch after it follows. True when nothing of the element is left.
bool ClbCutOut(const PathElement& piece, Island& island, const ClbSlot& slot)
{
    IslandPath* path = island.path(slot.path);
    PathElement* element = path->element(slot.index);
    Point3 s = piece.startPoint();
    Point3 e = piece.endPoint();
    // The piece may run against the element. With an element from 0 to 10 and a piece from 7 to 4,
    // the swap gives s = 4 and e = 7, so the remainders are 0 to 4 and 7 to 10.
    Point3 from = element->startPoint();
    if (e.distanceTo(from) < s.distanceTo(from))
        std::swap(s, e);
    PathElement* before = element->pieceTo(s, 1);
    PathElement* after = element->pieceTo(e, 0);
    // A piece that reaches past an end leaves nothing on that side.
    double length = element->length();
    // A real remainder is shorter than the element by at least the piece, which findCommonLines
    // has required to be longer than the tolerance. One of practically full length is therefore no
    // remainder and is dropped.
    if (before && before->length() >= length - GeometryTolerance()) {
        delete before;
        before = nullptr;
    }
    if (after && after->length() >= length - GeometryTolerance()) {
        delete after;
        after = nullptr;
    }
    // Deletes the element, so both remainders have to be made before this.
    path->elements.removeAt(slot.index, true);
    // The slot now names whatever followed the element, so the caller must not advance it.
    if (!before && !after)
        return true;
    int at = slot.index;
    // The earlier stretch goes in first and moves the position on, which keeps the contour's
    // direction. The slot then names the first remainder.
    if (before)
        path->elements.insertAt(before, at++);
    if (after)
        path->elements.insertAt(after, at);
    island.invalidate(true);
    return false;
}

// The size class of a box: 0 narrow, 1 wide, 2 large.
int ClbSizeClass(const Extent& box, double limit)
{
    // Width is tested first, so anything slim is narrow whatever its height. With a limit of 8, a
    // box 5 by 30 gives 0, 20 by 5 gives 1 and 20 by 20 gives 2.
    if (box.width() < limit)
        return 0;
    return box.height() < limit ? 1 : 2;
}

} // namespace

CommonLineBuilder::CommonLineBuilder() : tolerance(GeometryTolerance()) {}

double CommonLineBuilder::setParameters(double newOffset, double newTolerance, int newIgnoreUnenclosed)
{
    double previous = offset;
    offset = newOffset;
    // The floor keeps the shortest accepted common piece longer than the tolerance ClbCutOut uses
    // to recognise an empty side.
    tolerance = std::max(newTolerance, GeometryTolerance());
    ignoreUnenclosed = newIgnoreUnenclosed;
    return previous;
}

Part* CommonLineBuilder::combine(const DynPtrArray<Part>& parts, DynPtrArray<Island>& openIslands, bool grow)
{
    // Works on clones throughout. When the parts hold open islands only, the answer is null
    // although openIslands has been filled; the caller's list owns those copies.
    auto* combined = new Part;
    for (int p = 0; p < parts.count(); ++p) {
        Part* part = parts.at(p);
        if (!part)
            continue;
        for (Island* island : part->islands) {
            if (!island || !island->hasElements(MaskAllPaths))
                continue;
            Island* copy = island->clone();
            // Set aside before the growth, so open islands keep their own geometry until
            // buildCommonLinePart sorts them in with the common lines.
            if (island->kind == IslandOpen) {
                openIslands.insertAt(copy);
                continue;
            }
            copy->removeLeads();
            combined->appendIsland(copy);
        }
    }
    if (combined->islandCount() == 0) {
        delete combined;
        return nullptr;
    }
    if (!grow)
        return combined;
    // Growth is what makes neighbouring edges coincide: with an offset of 1, edges at x = 10 and x
    // = 12 both move to x = 11. The grown outline is a new part, so the ungrown copy is deleted.
    Part* grown = combined->offsetOutline(offset, NoLeadLimit, BevelledCorners);
    delete combined;
    return grown;
}

// Shared by all builders. Both searches hand pairs to the same pairUp in the same order, and that
// must stay so for their results to be comparable.
bool CommonLineBuilder::plainPairSearch = false;

// The pairs are taken in the order of the first island, then the second, as a search of every pair takes
// them, but only those whose boxes met before the search began: cutting the shared stretches out of an
// island only shrinks its box, so no other pair can come to meet. Each pair is tried on its boxes of the
// moment as before.
int CommonLineBuilder::findCommonLines(Part& part, DynPtrArray<PathElement>& commons, WorkProgress* progress)
{
    int found = 0;
    int count = part.islandCount();
    ClbStage stage(progress, count - 1);
    auto pairUp = [&](Island* first, Island* second) {
        Extent a, b;
        first->extents(a, MaskAllPaths);
        second->extents(b, MaskAllPaths);
        if (!a.isValid() || !b.isValid() || !a.inflate(tolerance).intersects(b.inflate(tolerance)))
            return;
        // A nested walk over elements: f starts again at the second island's first element for
        // each e.
        ClbSlot e;
        while (ClbSettle(*first, e)) {
            bool eUsed = false;
            ClbSlot f;
            while (ClbSettle(*second, f)) {
                // The overlap is a new element owned here until commons takes it. One no longer
                // than the tolerance is a mere touch and is deleted.
                PathElement* piece = ClbAt(*first, e)->overlapWith(*ClbAt(*second, f), tolerance);
                if (piece && piece->length() <= tolerance) {
                    delete piece;
                    piece = nullptr;
                }
                if (!piece) {
                    ++f.index;
                    continue;
                }
                // Both islands lose the stretch, so it survives only in commons. The piece is
                // handed over after the two cuts, which still read its ends.
                bool fUsed = ClbCutOut(*piece, *second, f);
                eUsed = ClbCutOut(*piece, *first, e);
                commons.insertAt(piece);
                ++found;
                if (eUsed)
                    break;      // the element now at e's place starts against j's first element
                // A partly used f now names its first remainder, so the walk steps to what
                // follows. A fully used f already names the next element. In the same way, an e of
                // 0 to 10 cut at 4 to 7 goes on as 0 to 4, and 7 to 10 gets its own turn
                // afterwards.
                if (!fUsed)
                    ++f.index;
            }
            if (!eUsed)
                ++e.index;
        }
    };
    if (plainPairSearch) {
        for (int i = 0; i + 1 < count; ++i) {
            Island* first = part.island(i);
            for (int j = i + 1; first && j < count; ++j)
                if (Island* second = part.island(j))
                    pairUp(first, second);
            stage.step();
        }
        return found;
    }
    // The boxes' sweep along x: each island meets those after it in x until one starts past its end.
    std::vector<Extent> boxes(size_t(std::max(count, 0)));
    // Holds the numbers of the islands that have a valid box, while boxes stays indexed by island
    // number.
    std::vector<int> order;
    for (int i = 0; i < count; ++i) {
        Island* island = part.island(i);
        if (!island)
            continue;
        island->extents(boxes[size_t(i)], MaskAllPaths);
        if (!boxes[size_t(i)].isValid())
            continue;
        // Widened by the same tolerance as in pairUp, so the sweep does not lose a pair that
        // pairUp would accept.
        boxes[size_t(i)].inflate(tolerance);
        order.push_back(i);
    }
    // Equal left edges fall back on the island number, which makes the order definite.
    std::sort(order.begin(), order.end(), [&](int x, int y) {
        return boxes[size_t(x)].minX() != boxes[size_t(y)].minX() ? boxes[size_t(x)].minX() < boxes[size_t(y)].minX()
                                                                  : x < y;
    });
    std::vector<std::vector<int>> later(size_t(std::max(count, 0)));
    for (size_t k = 0; k < order.size(); ++k) {
        const Extent& box = boxes[size_t(order[k])];
        // Sorted left edges allow the early stop: for boxes spanning 0 to 10, 8 to 15 and 12 to
        // 20, the first meets the second and stops at the third, since 12 > 10.
        for (size_t m = k + 1; m < order.size() && boxes[size_t(order[m])].minX() <= box.maxX(); ++m)
            if (box.intersects(boxes[size_t(order[m])])) {
                // Filed under the lower number, so pairUp receives the islands in the part's order
                // even when the sweep met them the other way round.
                const int lo = std::min(order[k], order[m]), hi = std::max(order[k], order[m]);
                later[size_t(lo)].push_back(hi);
            }
    }
    for (int i = 0; i + 1 < count; ++i) {
        std::vector<int>& partners = later[size_t(i)];
        // The sweep found partners by x. Sorting restores the order of the plain search, which
        // matters because each cut changes what later pairs can still share.
        std::sort(partners.begin(), partners.end());
        Island* first = part.island(i);
        for (int j : partners)
            if (first && part.island(j))
                pairUp(first, part.island(j));
        stage.step();
    }
    return found;
}

void CommonLineBuilder::rejoinPieces(Part& part, WorkProgress* progress)
{
    ClbStage stage(progress, 12);
    // 1. Open islands into their continuous runs.
    DynPtrArray<Island> pieces(true);
    // Going backwards keeps the remaining indices valid as islands are taken out. Closed islands
    // stay where they are.
    for (int i = part.islandCount() - 1; i >= 0; --i) {
        Island* island = part.island(i);
        if (!island || island->isClosed(true))
            continue;
        part.islands.removeAt(i, false);
        // Does not own the runs; they pass to pieces, which does.
        DynPtrArray<Island> runs(false);
        Island* run = nullptr;
        Point3 last;
        for (IslandPath* path : island->paths) {
            if (!path)
                continue;
            IslandPath* runPath = nullptr;
            for (PathElement* element : path->elements) {
                if (!element)
                    continue;
                // A jump larger than the tolerance is where a shared stretch was cut out, so a new
                // run begins. Otherwise the run continues, even across a path boundary.
                if (!run || element->startPoint().distanceTo(last) > GeometryTolerance()) {
                    run = new Island(island->kind);
                    runs.insertAt(run);
                    runPath = nullptr;
                }
                if (!runPath) {
                    runPath = new IslandPath(*path);
                    run->appendPath(runPath);
                }
                // Cloned, so the old island can be deleted whole afterwards.
                runPath->append(element->clone());
                last = element->endPoint();
            }
            // The next path starts a path of its own in the run it continues.
        }
        delete island;
        // Inserted at the front from last to first, which undoes the backward walk over the
        // islands: runs a1 and a2 of one island and b1 of the next end up as a1, a2, b1.
        for (int k = runs.count() - 1; k >= 0; --k)
            pieces.insertAt(runs.at(k), 0);
    }
    stage.step();
    // 2. The runs chained end to start, within the offset and of one tool type.
    while (pieces.count() > 0) {
        Island* growing = pieces.removeAt(0, false);
        // Taken once from the first piece and binding for the whole chain.
        std::string type = ClbToolType(*growing);
        ElementIterator endOf(MaskAllPaths, growing);
        endOf.last();
        Point3 c = endOf.element() ? endOf.element()->endPoint() : Point3();
        // After each join the end point has moved, so the search starts again from the first
        // piece. It takes the first piece that fits, not the nearest.
        for (bool more = true; more;) {
            more = false;
            for (int k = 0; k < pieces.count(); ++k) {
                Island* piece = pieces.at(k);
                ElementIterator startOf(MaskAllPaths, piece);
                if (!startOf.first() || !startOf.element())
                    continue;
                Point3 start = startOf.element()->startPoint();
                // With an offset of 1 and a tolerance of 0.01, a piece starting 1.005 from the end
                // is joined and one starting 1.02 away is not.
                if (start.distanceTo(c) > offset + tolerance || ClbToolType(*piece) != type)
                    continue;
                // A real gap gets a straight line, added to the chain's last path before the new
                // paths follow it.
                if (start.distanceTo(c) > GeometryTolerance())
                    growing->path(growing->pathCount() - 1)->append(LineElement::fromPoints(c, start));
                for (IslandPath* path : piece->paths)
                    if (path)
                        growing->appendPath(path);
                // The paths now belong to the growing island, so they are detached first; deleting
                // the piece would otherwise take them along.
                while (piece->paths.count() > 0)
                    piece->paths.removeAt(piece->paths.count() - 1, false);
                ElementIterator pieceEnd(MaskAllPaths, growing);
                pieceEnd.last();
                c = pieceEnd.element()->endPoint();
                pieces.removeAt(k, true);
                more = true;
                break;
            }
        }
        growing->invalidate(true);
        growing->isClosed(true);
        Extent box;
        growing->extents(box, MaskAllPaths);
        part.appendIsland(growing);
    }
    part.invalidate(true, true, true);
}

int CommonLineBuilder::removeSlivers(Part& part, DynPtrArray<PathElement>& commons, WorkProgress* progress)
{
    int removed = 0;
    // With an offset of 1 and a tolerance of 0.01 the limit is 2.01. A remnant of 1.5 by 1.8 goes,
    // and so does a longer inner island whose area is below 2.01 squared, about 4.04.
    double limit = 2 * offset + tolerance;
    ClbStage stage(progress, part.islandCount());
    for (int i = part.islandCount() - 1; i >= 0; --i) {
        stage.step();
        Island* island = part.island(i);
        if (!island)
            continue;
        Extent box;
        island->extents(box, MaskAllPaths);
        bool sliver = box.isValid() && box.width() < limit && box.height() < limit;
        if (!sliver && island->kind == IslandInner)
            sliver = limit * limit > std::fabs(island->signedArea());
        if (!sliver)
            continue;
        Point3 centre = box.centre();
        // Widened so that common lines ending just outside the remnant are caught too. All ends
        // found inside move to one centre, so lines that stopped around it now meet in a point.
        box.inflate(offset);
        for (PathElement* piece : commons) {
            if (!piece)
                continue;
            Point3 s = piece->startPoint();
            Point3 e = piece->endPoint();
            if (box.contains(s))
                piece->setStartPoint(centre);
            if (box.contains(e))
                piece->setEndPoint(centre);
        }
        part.islands.removeAt(i, true);
        ++removed;
    }
    part.invalidate(true, true, true);
    return removed;
}

Part* CommonLineBuilder::buildCommonLinePart(DynPtrArray<PathElement>& commons, DynPtrArray<Island>& openIslands,
                                             WorkProgress* progress)
{
    ClbStage stage(progress, 8);
    double limit = 4 * offset;
    // Indexed by the result of ClbSizeClass. This method takes over the contents of both lists and
    // leaves them empty.
    DynPtrArray<Part> classes(true);
    for (int k = 0; k < 3; ++k)
        classes.insertAt(new Part);
    stage.step();
    {
        ClbStage items(progress, openIslands.count() + commons.count());
        for (Island* island : openIslands) {
            Extent box;
            island->extents(box, MaskAllPaths);
            classes.at(ClbSizeClass(box, limit))->appendIsland(island);
            items.step();
        }
        ClbRelease(openIslands);
        for (PathElement* piece : commons) {
            // Each shared stretch starts as an open island of its own, and the joining below makes
            // longer cuts of them.
            auto* island = new Island(IslandOpen);
            auto* path = new IslandPath("CT");
            path->append(piece);
            island->appendPath(path);
            Extent box;
            island->extents(box, MaskAllPaths);
            classes.at(ClbSizeClass(box, limit))->appendIsland(island);
            items.step();
        }
        ClbRelease(commons);
    }
    stage.step();
    // Wide, narrow, large.
    for (int k : {1, 0, 2}) {
        // Each class is joined on its own first; the joined part further down then gets the same
        // treatment as a whole.
        PartChecker chainer(classes.at(k));
        chainer.sortAndJoin();
        stage.step();
    }
    DynPtrArray<Island> scratch(true);
    // combine serves here as a sorter without growth: closed islands come back in the new part,
    // open ones in scratch. The result is null when nothing closed, so the part is then made on
    // demand.
    Part* joined = combine(classes, scratch, false);
    for (Island* island : scratch)
        if (island) {
            island->removeLeads();
            if (!joined)
                joined = new Part;
            joined->appendIsland(island->clone());
        }
    stage.step();
    if (!joined)
        joined = new Part;
    PartChecker checker(joined);
    checker.sortAndJoin();
    stage.step();
    checker.joinTouchingIslands(2 * offset);
    stage.step();
    for (Island* island : joined->islands)
        if (island)
            island->removeLeads();
    stage.step();
    return joined;
}

void CommonLineBuilder::mergeCommonLines(Part& result, Part& commonPart, int insideOnly, WorkProgress* progress)
{
    ClbStage stage(progress, 2);
    {
        ClbStage islands(progress, result.islandCount());
        if (!insideOnly) {
            for (Island* island : commonPart.islands)
                if (island)
                    result.appendIsland(island);
            // The result owns the islands now, and build deletes commonPart next.
            ClbRelease(commonPart.islands);
        } else {
            // Collected before lines are appended, so the test runs against the outlines alone.
            std::vector<Island*> outers;
            for (Island* island : result.islands)
                if (island && island->kind == IslandOuter)
                    outers.push_back(island);
            for (int k = commonPart.islandCount() - 1; k >= 0; --k) {
                Island* line = commonPart.island(k);
                if (!line)
                    continue;
                ElementIterator it(MaskAllPaths, line);
                bool inside = false;
                // Only the middle of the line's first element decides, and the line is then kept
                // or deleted whole. A line without elements counts as outside.
                if (it.first() && it.element()) {
                    Point3 middle = it.element()->midPoint();
                    for (Island* outer : outers)
                        inside = inside || outer->containsPoint(middle, nullptr);
                }
                if (inside) {
                    line->kind = IslandOpen;
                    result.appendIsland(commonPart.islands.removeAt(k, false));
                }
            }
            commonPart.islands.deleteAllObjects();
        }
        for (int k = 0; k < result.islandCount(); ++k)
            islands.step();
    }
    stage.step();
    // The closed islands in the part's order without a reference point, the open ones after them.
    DynPtrArray<Island> open(false);
    // Walking backwards and inserting at the front keeps the open islands in their relative order.
    for (int k = result.islandCount() - 1; k >= 0; --k) {
        Island* island = result.island(k);
        if (!island)
            result.islands.removeAt(k, false);
        else if (!island->isClosed(true))
            open.insertAt(result.islands.removeAt(k, false), 0);
    }
    result.orderIslands(nullptr);
    result.appendIslands(open, false);
    result.invalidate(true, true, true);
    stage.step();
}

Part* CommonLineBuilder::build(const DynPtrArray<Part>& parts, WorkProgress* progress, int insideOnly)
{
    // Cleared first, so both early returns report failure. Null comes back when there is no closed
    // island, no shared stretch, or a fault in the check.
    succeeded = 0;
    ClbStage stage(progress, 9);
    // This list and commons own their entries, so an early return deletes whatever has not been
    // passed on.
    DynPtrArray<Island> openIslands(true);
    Part* grown = combine(parts, openIslands, true);
    stage.step();
    if (!grown)
        return nullptr;
    DynPtrArray<PathElement> commons(true);
    int found = findCommonLines(*grown, commons, progress);
    stage.step();
    if (found == 0) {
        delete grown;
        return nullptr;
    }
    rejoinPieces(*grown, progress);
    stage.step();
    // Has to run before the common lines are chained, because it moves their ends and
    // buildCommonLinePart empties the list.
    removeSlivers(*grown, commons, progress);
    stage.step();
    Part* commonPart = buildCommonLinePart(commons, openIslands, progress);
    stage.step();
    Part* result = grown->offsetOutline(-offset, NoLeadLimit, BevelledCorners);
    delete grown;
    stage.step();
    int answer = 0;
    {
        // Scoped so the checker is gone before its part is deleted or changed. Only the outlines
        // are checked, as the common lines are not in the result yet.
        PartChecker checker(result);
    answer = checker.runRounds(true);
    }
    // Clears this one fault; another fault in the answer still fails the build.
    if (ignoreUnenclosed)
        answer &= ~FaultUnenclosed;
    succeeded = answer == CheckClean ? 1 : 0;
    stage.step();
    if (!succeeded) {
        delete result;
        delete commonPart;
        return nullptr;
    }
    mergeCommonLines(*result, *commonPart, insideOnly, progress);
    delete commonPart;
    stage.step();
    return result;
}

int CommonLineBuilder::buildFromIslands(DynPtrArray<Island>& islands, DynPtrArray<Island>& result,
                                        WorkProgress* progress)
{
    // A temporary part takes the islands over and dies with the parts list, so the input is used
    // up even when the build fails.
    auto* holder = new Part;
    for (Island* island : islands)
        if (island)
            holder->appendIsland(island);
    ClbRelease(islands);
    DynPtrArray<Part> parts(true);
    parts.insertAt(holder);
    Part* built = build(parts, progress, 0);
    // Emptied whatever the outcome, so a failed build leaves the result empty.
    result.deleteAllObjects();
    if (built && succeeded) {
        for (Island* island : built->islands)
            if (island)
                result.insertAt(island);
        // Detached before the built part is deleted, since result holds these islands now.
        ClbRelease(built->islands);
    }
    delete built;
    return succeeded;
}
