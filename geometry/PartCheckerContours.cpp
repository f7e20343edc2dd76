// Which closed contours are outlines (cut last, material inside) and which are holes (cut first), the
// splitting of a drawing into one part per outline, the cutting order of the contours, and the detection of
// lead-ins and lead-outs that a drawing already contains.

#include "database/Database.h"
#include "database/Setup.h"
#include "foundation/Dictionary.h"
#include "foundation/Trig.h"
#include "geometry/ArcElement.h"
#include "geometry/ElementIterator.h"
#include "geometry/GeometryInternal.h"
#include "geometry/Island.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"
#include "geometry/PartChecker.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int MessageClassifyingContours = 853;
constexpr const char* TextDetectingLeads = "Detecting Leads";

// Lead types taken from a drawing: on the corner's bisector, straight, and arcs of at least and under
// 135 degrees.
enum : int32_t { DrawnLeadBisector = 1, DrawnLeadStraight = 3, DrawnLeadWideArc = 4, DrawnLeadArc = 5 };
constexpr double WideArcSweep = 135;
// A straight lead-in this close to half the corner angle lies on the bisector.
constexpr double BisectorBandLow = 0.9;
constexpr double BisectorBandHigh = 1.1;

// String positions count from 1 here, so a find result of 1 means the name begins with "CT". An
// island without paths, or with a null first path, gives false.
bool FirstPathIsCT(Island& island)
{
    IslandPath* first = island.pathCount() > 0 ? island.path(0) : nullptr;
    return first && first->name.find("CT") == 1;
}

// One element of an island walked with its place along the contour.
struct ContourStep {
    // A copy of the walking iterator, kept so that detectIslandLead can come back to this slot and
    // replace or empty it after the walk is over.
    ElementIterator at;
    PathElement* element;
    double start;    // length along the island before it
    double length;
};

// Walks the island once and adds up the lengths. Elements of 10, 5 and 20 get the starts 0, 10 and
// 15, and total becomes 35. An element without a measurable length keeps its step with length 0.
// An island without elements gives no steps and a total of 0. The element pointers hold until a
// slot is replaced.
std::vector<ContourStep> ContourSteps(Island& island, double& total)
{
    std::vector<ContourStep> steps;
    total = 0;
    ElementIterator it(MaskAllPaths, &island);
    if (!it.isValid())
        return steps;
    do {
        PathElement* element = it.element();
        double length = HasLength(element) ? element->length() : 0;
        steps.push_back({it, element, total, length});
        total += length;
    } while (!it.advance());
    return steps;
}

// The length from the element's start to the point on it.
double LengthTo(PathElement& element, const Point3& p)
{
    // pieceTo hands over a new element that the caller must delete. With 1 it is the part before
    // the point, with 0 the part after it. A null piece counts as length 0.
    std::unique_ptr<PathElement> piece(element.pieceTo(p, 1));
    return piece ? piece->length() : 0;
}

// The type of a lead made of these pieces: the last arc met decides between the two arc types.
int32_t DrawnLeadType(const std::vector<PathElement*>& pieces)
{
    // No pieces means type 0, no lead. A line followed by a 90 degree arc gives DrawnLeadArc, and
    // an arc of exactly 135 degrees already counts as wide.
    int32_t type = pieces.empty() ? 0 : DrawnLeadStraight;
    for (PathElement* piece : pieces)
        if (auto* arc = dynamic_cast<ArcElement*>(piece))
            type = arc->sweep() >= WideArcSweep ? DrawnLeadWideArc : DrawnLeadArc;
    return type;
}

double TotalLength(const std::vector<PathElement*>& pieces)
{
    double total = 0;
    for (PathElement* piece : pieces)
        total += HasLength(piece) ? piece->length() : 0;
    return total;
}

void DeleteAll(std::vector<PathElement*>& pieces)
{
    for (PathElement* piece : pieces)
        delete piece;
    pieces.clear();
}

// One side of a drawn lead: its pieces (copies), length, type and the point where it meets the scrap.
struct DrawnLead {
    // Owned as raw pointers without a destructor, so drop() has to run on every way out once
    // pieces have been added.
    std::vector<PathElement*> pieces;
    double length = 0;
    int32_t type = 0;
    // For a lead-in the start of its first piece, for a lead-out the end of its last one. drop()
    // leaves it unchanged.
    Point3 far;

    // Has to run after the last piece is added, because length and type are stored and do not
    // follow later changes to pieces.
    void settle()
    {
        length = TotalLength(pieces);
        type = DrawnLeadType(pieces);
    }
    // Zeroing length and type along with the pieces makes the dropped side go into the Lead record
    // as "no lead".
    void drop()
    {
        DeleteAll(pieces);
        length = 0;
        type = 0;
    }
};

} // namespace

// One path with a matching code is enough, wherever it stands in the island, while FirstPathIsCT
// looks at the first path alone.
bool PartChecker::isCutLayerIsland(Island& island)
{
    static const String codes("CT,BT");
    for (IslandPath* path : island.paths) {
        // Names under two characters must be skipped: a code of "T" would be found inside the list
        // of codes and match by accident.
        if (!path || path->name.length() < 2)
            continue;
        String code(path->name);
        code.keepRange(1, 2);
        if (codes.find(code.c_str()) > 0)
            return true;
    }
    return false;
}

// The answer follows the island's current kind, so it changes while contours are being classified.
bool PartChecker::isOuterCutIsland(Island& island)
{
    return island.kind == IslandOuter && isCutLayerIsland(island);
}

// Sorts ascending by area. The sign of signedArea is dropped so that the contour's direction has
// no influence. Both pointers are dereferenced, so the list must be free of nulls before it is
// sorted with this.
int IslandAreaLess(const Island* a, const Island* b)
{
    return std::fabs(const_cast<Island*>(a)->signedArea()) <= std::fabs(const_cast<Island*>(b)->signedArea());
}

// ------------------------------------------------------------------------------------------------
// Classification

int PartChecker::classifyContours()
{
    // Works in three passes: marked islands that begin with CT become outer or open by closure,
    // then the outlines around each contour are counted, then contours with an odd count become
    // holes. The passes must stay apart, because the count reads the kinds that the last pass
    // changes.
    beginStage(DictionaryText(MessageClassifyingContours), part->islandCount());
    // The index advances only when the island stays. After a removal the next island has moved
    // into the same position.
    for (int i = 0; i < part->islandCount();) {
        Island* island = part->island(i);
        if (!island) {
            part->islands.removeAt(i, false);
            continue;
        }
        if (island->checkMark) {
            dropEmptyPaths(*island);
            if (FirstPathIsCT(*island)) {
                ElementIterator it(MaskContour, island);
                int elements = it.isValid() ? it.count() : 0;
                // Tests closure without closing gaps, and also stores the result in the island
                // through setClosed.
                bool closed = checkClosed(*island, false, 0);
                // A stray stroke goes; a circle (or a point) is a contour of one element.
                if (elements < 2 && !closed) {
                    part->islands.removeAt(i, true);
                    continue;
                }
                island->kind = closed ? IslandOuter : IslandOpen;
                if (closed)
                    orientIsland(*island);
            }
        }
        ++i;
    }
    part->invalidate(false, true, false);

    // Taken after the removals above, since odd and boxes are indexed by island position and the
    // list must not change until the last pass is done.
    int n = part->islandCount();
    std::vector<char> odd(static_cast<size_t>(n), 0);
    std::vector<Extent> boxes = islandBoxes();
    for (int i = 0; i < n; ++i) {
        Island* island = part->island(i);
        if (island && island->checkMark && island->kind != IslandOpen) {
            // For a plate, a hole in it and a smaller plate inside that hole the counts are 0, 1
            // and 2. The odd flags are then 0, 1 and 0, so only the middle contour becomes a hole.
            int around = 0;
            for (int j = 0; j < n; ++j) {
                Island* other = part->island(j);
                // The box comparison stands before encloses so that pairs whose boxes rule out
                // nesting skip the geometric test.
                if (j != i && other && other->checkMark && boxMayHold(boxes[size_t(j)], boxes[size_t(i)]) &&
                    isOuterCutIsland(*other) && other->encloses(*island, false))
                    ++around;
            }
            odd[size_t(i)] = around % 2;
        }
        stepProgress();
    }
    // Inside one outline a contour is a hole; inside a hole inside an outline it is an outline again.
    for (int i = 0; i < n; ++i) {
        Island* island = part->island(i);
        if (island && odd[size_t(i)] && isCutLayerIsland(*island)) {
            // The kind changes first and the island is oriented again after it, since the first
            // pass oriented it as an outline.
            island->kind = IslandInner;
            orientIsland(*island);
        }
    }
    endStage();
    classified = 1;
    return 1;
}

int PartChecker::splitIntoParts(DynPtrArray<Part>& out)
{
    out.deleteAllObjects();
    for (Island* island : part->islands) {
        if (!island)
            continue;
        if (!island->isClosed(true))
            island->kind = IslandOpen;
        island->invalidate(true);
        Extent box;
        island->extents(box, MaskContour);
    }
    // Nulls go first because the comparison and the loops below dereference every entry. The
    // ascending order then puts whatever an outline can enclose ahead of it. The condition is
    // taken off again after the sort.
    part->islands.compact(true);
    part->islands.setCondition(&IslandAreaLess);
    part->islands.sort();
    part->islands.setCondition(nullptr);

    // Collected as pointers because positions shift while islands move into pieces.
    std::vector<Island*> outlines;
    for (Island* island : part->islands)
        if (isOuterCutIsland(*island))
            outlines.push_back(island);
    // Smallest outline first, so an inner part collects its holes before the outline around it
    // looks. Take areas 4 (hole), 25 (its outline), 40 (hole around that) and 400 (outer outline):
    // the 25 takes the 4, then the 400 takes the 40. Outlines are never taken as contents, so a
    // nested one becomes a piece of its own.
    for (Island* outline : outlines) {
        auto* piece = new Part;
        int at = part->islands.indexOf(outline);
        for (int i = 0; i < at;) {
            Island* island = part->island(i);
            if (!isOuterCutIsland(*island) &&
                (outline->encloses(*island, false) ||
                 outline->crossesIsland(*island, 0, nullptr, nullptr, nullptr, nullptr))) {
                piece->appendIsland(part->islands.removeAt(i, false));
                // The outline has moved down one place with the removal, and the bound has to
                // follow it.
                --at;
            } else {
                ++i;
            }
        }
        // Appended after its contents, so the outline stands last in the piece.
        part->islands.removeAt(at, false);
        piece->appendIsland(outline);
        out.insertAt(piece, -1);
    }
    // The part split keeps the last piece when nothing else is left in it.
    if (part->islandCount() == 0 && out.count() > 0) {
        // The islands move back before the emptied piece is deleted. A drawing whose single
        // outline holds everything therefore ends with its islands in the part and out empty.
        Part* last = out.removeAt(out.count() - 1, false);
        last->islands.moveRangeTo(0, last->islandCount(), part->islands);
        delete last;
    }
    part->invalidate(true, true, false);
    return 1;
}

int PartChecker::orderContours(const Point3& start)
{
    removeEmptyIslands();
    part->invalidate(true, true, true);
    // Open islands are set aside so that orderIslands sees closed contours only. Walking backwards
    // and inserting at the front keeps their relative order, and they rejoin at the end of the
    // list.
    DynPtrArray<Island> open(false);
    for (int i = part->islandCount() - 1; i >= 0; --i) {
        Island* island = part->island(i);
        if (island && !island->isClosed(true))
            open.insertAt(part->islands.removeAt(i, false), 0);
    }
    // A start without a usable position is passed on as null.
    part->orderIslands(IsNoPoint(start) || start.x == NoValue ? nullptr : &start);
    part->appendIslands(open, false);
    part->orderByContainment(nullptr);
    return 1;
}

// ------------------------------------------------------------------------------------------------
// Drawn leads

int PartChecker::detectLeads(std::vector<int32_t>& taken, bool apply)
{
    taken.clear();
    int result = 0;
    beginStage(TextDetectingLeads, part->islandCount());
    for (int i = 0; i < part->islandCount(); ++i) {
        if (isCancelled())
            break;
        int32_t islandTaken = 0;
        Island* island = part->island(i);
        if (island && island->checkMark)
            result |= detectIslandLead(*island, islandTaken, apply);
        // Null and unmarked islands get a 0 too, which keeps the entries in step with the island
        // positions. After a cancel the list is shorter than the island list; placeStarts checks
        // the size before it reads an entry.
        taken.push_back(islandTaken);
        stepProgress();
    }
    endStage();
    return result;
}

int PartChecker::findLeadEnds(Island& island, Point3& point, ElementIterator& first, ElementIterator& second)
{
    // Pairs an element A, taken from the island's start onward, with an element B, taken from its
    // end backward, and returns the first pair that meets near an end of the contour. The crossing
    // point and both positions are written only on success.
    const double limit = GetDatabase().setup().overlapDistance;
    double total = 0;
    std::vector<ContourStep> steps = ContourSteps(island, total);
    size_t n = steps.size();
    for (size_t a = 0; a < n; ++a) {
        ContourStep& stepA = steps[a];
        // The first element that begins beyond the limit is still tried, then the search ends.
        // With a limit of 10 and elements starting at 0, 8, 14 and 30, the last one is not tried.
        bool lastTried = stepA.start > limit;
        for (size_t b = n - 1; b > a; --b) {
            ContourStep& stepB = steps[b];
            // B has to end within the limit of one end of the island. With a total of 100 and a
            // limit of 10, a B ending at 95 is tried and one ending at 60 stops the backward walk
            // for this A.
            double endB = stepB.start + stepB.length;
            if (endB > limit && total - endB > limit)
                break;
            Point3 x1, x2;
            int meets = stepA.element->intersect(*stepB.element, &x1, &x2, 1);
            Point3 p;
            bool found = false;
            // Without an intersection the pair still counts when both elements end at the same
            // place within the gap tolerance.
            if (meets == 0) {
                found = stepA.element->endPoint().distanceTo(stepB.element->endPoint()) < gapTolerance;
                p = stepA.element->endPoint();
            } else {
                p = x1;
                if (meets >= 2) {
                    // The one nearer A's start.
                    std::unique_ptr<PathElement> between(LineElement::fromPoints(x1, x2));
                    p = between->nearerEnd(stepA.element->startPoint());
                }
                // Distances are measured along the contour. One of the two being within the limit
                // is enough here; detectIslandLead afterwards refuses the pair if either side is
                // longer than the limit.
                double alongA = stepA.start + LengthTo(*stepA.element, p);
                double alongB = stepB.start + LengthTo(*stepB.element, p);
                bool nearEnds = alongA <= limit || total - alongB <= limit;
                // Neighbours that merely touch are no crossing.
                bool apart = stepB.start - (stepA.start + stepA.length) >= gapTolerance;
                found = nearEnds && apart;
            }
            if (found) {
                point = Point3::fromPoint2(p);
                first = stepA.at;
                second = stepB.at;
                return 1;
            }
        }
        if (lastTried)
            break;
    }
    return 0;
}

int PartChecker::detectIslandLead(Island& island, int32_t& taken, bool apply)
{
    taken = 0;
    refreshTolerances();
    island.invalidate(true);
    dropEmptyPaths(island);
    if (!FirstPathIsCT(island))
        return 0;
    // A lead that is already recorded is kept: the island counts as taken, though nothing was
    // detected and the result is 0.
    if (island.lead.inKind != 0 || island.lead.outKind != 0) {
        taken = 1;
        return 0;
    }
    const double limit = GetDatabase().setup().overlapDistance;
    // The result is 0 either way, but without apply the island is still reported as taken.
    auto refuse = [&] {
        if (!apply)
            taken = 1;
        return 0;
    };

    Point3 p;
    ElementIterator atA, atB;
    if (!findLeadEnds(island, p, atA, atB)) {
        // The second attempt runs on the reversed contour. If it succeeds the island stays
        // reversed, because p and both iterators belong to that direction. If it fails the
        // direction is restored.
        island.reverse(false);
        if (!findLeadEnds(island, p, atA, atB)) {
            island.reverse(false);
            return refuse();
        }
    }
    PathElement* a = atA.element();
    PathElement* b = atB.element();
    // Chaining gives a circle an island of its own, so a drawn lead never runs through one.
    if (!a || !b || a->kind == KindCircle || b->kind == KindCircle)
        return refuse();

    double total = 0;
    std::vector<ContourStep> steps = ContourSteps(island, total);
    DrawnLead in, out;
    // beforeA is cleared ahead of its test and afterB is set behind its own, so neither A nor B is
    // copied whole; their parts outside p are added below. Clones are needed because the originals
    // are deleted when the contour is cut.
    bool beforeA = true, afterB = false;
    for (ContourStep& step : steps) {
        if (step.element == a)
            beforeA = false;
        if (beforeA)
            in.pieces.push_back(step.element->clone());
        if (afterB)
            out.pieces.push_back(step.element->clone());
        if (step.element == b)
            afterB = true;
    }
    // A's part up to p goes last and B's part from p goes first, which keeps both lists in walking
    // order and lets far be read from the front and the back.
    if (PathElement* piece = a->pieceTo(p, 1))
        in.pieces.push_back(piece);
    if (PathElement* piece = b->pieceTo(p, 0))
        out.pieces.insert(out.pieces.begin(), piece);
    in.settle();
    out.settle();
    in.far = a->startPoint();
    if (!in.pieces.empty())
        in.far = in.pieces.front()->startPoint();
    out.far = out.pieces.empty() ? b->endPoint() : out.pieces.back()->endPoint();

    // Neither side may exceed the limit, and at least one must reach the gap tolerance. With a
    // limit of 10, sides of 6 and 0 pass while 12 and 3 are refused.
    bool accepted = !(in.length > limit || out.length > limit) &&
                    !(in.length < gapTolerance && out.length < gapTolerance);
    // The length between the two crossings: a total of 100 with sides of 5 and 3 leaves 92. A body
    // shorter than both sides is refused.
    double body = total - in.length - out.length;
    if (accepted && body < in.length && body < out.length)
        accepted = false;
    if (!accepted) {
        in.drop();
        out.drop();
        return refuse();
    }
    // A side longer than the body is not treated as a lead. Once dropped its list is empty, so the
    // cutting loop leaves its elements in the contour.
    if (body < in.length)
        in.drop();
    else if (body < out.length)
        out.drop();

    // The lead elements leave the contour; the crossing elements keep their body-side pieces.
    bool beforeCut = true, afterCut = false;
    // Replaced elements are deleted, so from here a and b may be compared as addresses but not
    // used after their own step. Each body piece is made before its original goes.
    for (ContourStep& step : steps) {
        ElementIterator& at = step.at;
        PathElement* element = step.element;
        if (element == a) {
            beforeCut = false;
            if (!in.pieces.empty()) {
                PathElement* body = a->pieceTo(p, 0);
                if (element == b && body) {
                    // One element holds both crossings: the body runs from p round to p, so nothing of it is left.
                    delete body;
                    body = nullptr;
                }
                at.replaceCurrent(body, true);
                if (element == b)
                    continue;
            }
        }
        if (element == b) {
            afterCut = true;
            if (!out.pieces.empty())
                at.replaceCurrent(b->pieceTo(p, 1), true);
            continue;
        }
        if ((beforeCut && !in.pieces.empty()) || (afterCut && !out.pieces.empty()))
            at.replaceCurrent(nullptr, true);
    }
    // Clears the slots emptied above and the paths left without elements, before the remaining
    // contour is measured.
    dropEmptyPaths(island);

    // What the lead-out drew along the remaining contour (an overcut) is no lead.
    bool discounted = false;
    // Has to follow the cut: while the lead-out still belonged to the contour, its pieces would
    // lie on it at distance 0. Of pieces of 3 along the contour and 4 away from it, 4 remain as
    // the length.
    for (PathElement* piece : out.pieces) {
        if (island.distanceTo(piece->midPoint(), nullptr, false) <= gapTolerance / 2) {
            out.length -= HasLength(piece) ? piece->length() : 0;
            discounted = true;
        }
    }
    if (out.length <= 0) {
        out.length = 0;
        out.type = 0;
    }
    checkClosed(island, false, 0);
    if (island.hasElements(MaskContour)) {
        // Starts out as an outline. If the lead-in begins inside the contour, the waste is inside
        // and the island is a hole. Without a lead-in it stays an outline.
        island.kind = IslandOuter;
        orientIsland(island);
        if (!in.pieces.empty() && island.containsPoint(in.far, nullptr)) {
            island.kind = IslandInner;
            orientIsland(island);
        }
    }
    Lead record;
    record.inKind = in.type;
    record.inLength = in.length;
    record.outKind = out.type;
    record.outLength = out.length;
    island.applyLeads(record);

    // The longer side becomes the lead-in: 2 in and 6 out are recorded as 6 in and 2 out. Only the
    // record and the far points change places, so the code below must read those and not the type
    // or length of in and out.
    if (in.length < out.length && !discounted) {
        std::swap(record.inKind, record.outKind);
        std::swap(record.inLength, record.outLength);
        std::swap(in.far, out.far);
        island.applyLeads(record);
    }

    if (island.isClosed(true) && record.inKind == DrawnLeadStraight && record.outKind == 0) {
        // The corner at the start point lies between the last and the first contour element, and
        // the lead line runs from the far point to that corner.
        ElementIterator firstAt(MaskContour, &island);
        ElementIterator lastAt(firstAt);
        lastAt.last();
        PathElement* firstElement = firstAt.element();
        PathElement* lastElement = lastAt.element();
        if (firstElement && lastElement) {
            std::unique_ptr<PathElement> leadLine(LineElement::fromPoints(in.far, firstElement->startPoint()));
            double angle = leadLine->turnAngleTo(firstElement, true);
            double half = lastElement->turnAngleTo(firstElement, true) / 2;
            // For a corner with a turn of 90 degrees half is 45, so a lead turning by more than
            // 40.5 and less than 49.5 degrees counts as lying on the bisector.
            if (angle > BisectorBandLow * half && angle < BisectorBandHigh * half) {
                record.inKind = DrawnLeadBisector;
                island.applyLeads(record);
            }
        }
    }
    in.drop();
    out.drop();
    taken = 1;
    return 1;
}

int SeparatePieces(Part& part, DynPtrArray<Part>& pieces)
{
    // Positions in these vectors equal positions in the part, which holds because no island is
    // removed before the last loop.
    const int n = part.islandCount();
    std::vector<Island*> islands(static_cast<size_t>(n));
    std::vector<int> depth(static_cast<size_t>(n), 0);
    std::vector<char> closed(static_cast<size_t>(n), 0);
    for (int i = 0; i < n; ++i) {
        islands[size_t(i)] = part.island(i);
        closed[size_t(i)] = islands[size_t(i)] && islands[size_t(i)]->isClosed() ? 1 : 0;
    }
    // The outer island must be closed, which also rules out null. The inner one may be open, so
    // loose strokes can go with the outline around them.
    auto encloses = [&](int outer, int inner) {
        return outer != inner && closed[size_t(outer)] && islands[size_t(inner)] &&
               islands[size_t(outer)]->encloses(*islands[size_t(inner)], true);
    };
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (encloses(j, i))
                ++depth[size_t(i)];
    // An outline at an even depth roots a piece; everything else goes with the deepest root holding it.
    std::vector<int> root(static_cast<size_t>(n), -1);
    std::vector<int> roots;
    for (int i = 0; i < n; ++i)
        if (closed[size_t(i)] && depth[size_t(i)] % 2 == 0) {
            // For a plate, its hole, a small plate in that hole and a hole in the small plate the
            // depths are 0, 1, 2 and 3. Both plates are roots; the first hole goes with the plate,
            // the last with the small plate, the deeper of the two roots around it.
            root[size_t(i)] = i;
            roots.push_back(i);
        }
    for (int i = 0; i < n; ++i) {
        if (root[size_t(i)] >= 0 || !islands[size_t(i)])
            continue;
        for (int r : roots)
            if (encloses(r, i) && (root[size_t(i)] < 0 || depth[size_t(r)] > depth[size_t(root[size_t(i)])]))
                root[size_t(i)] = r;
    }
    // With fewer than two roots there is nothing to separate, and the part is left unchanged.
    if (roots.size() < 2)
        return 0;
    int made = 0;
    for (size_t k = 1; k < roots.size(); ++k) {
        auto* piece = new Part;
        for (int i = 0; i < n; ++i)
            if (root[size_t(i)] == roots[k])
                piece->appendIsland(islands[size_t(i)]);
        // Pieces are added to what the caller's list already holds, whereas splitIntoParts empties
        // its list first. Until the loop below runs, the moved islands stand in both the part and
        // their piece. That loop goes backwards so that earlier positions stay valid, and removes
        // without deleting because the pieces hold the islands now.
        pieces.insertAt(piece, -1);
        ++made;
    }
    // The part keeps the first piece and what no outline holds, in their order.
    for (int i = n - 1; i >= 0; --i)
        if (root[size_t(i)] >= 0 && root[size_t(i)] != roots[0])
            part.islands.removeAt(i, false);
    part.invalidate(true, true, true);
    for (Part* piece : pieces)
        if (piece)
            piece->invalidate(true, true, true);
    return made;
}

int PartChecker::separateParts(DynPtrArray<Part>& pieces)
{
    return part ? SeparatePieces(*part, pieces) : 0;
}
