// The fault checks that leave drawable markers (gaps, open ends, crossings, overlays) and the repairs the
// checker, the part editor and the part import apply to them: joining two elements at one point, joining
// a gap's two ends, resolving an overlay.

#include "database/Database.h"
#include "database/Setup.h"
#include "foundation/Dictionary.h"
#include "foundation/Trig.h"
#include "geometry/ArcElement.h"
#include "geometry/CircleElement.h"
#include "geometry/ElementIterator.h"
#include "geometry/GeometryInternal.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "geometry/PartChecker.h"
#include "geometry/ProfileSplitter.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr const char* TextCheckingGaps = "Checking for Gaps";
constexpr const char* TextCheckingOpenEnds = "Checking for Open Ends";
constexpr const char* TextCheckingOverlays = "Checking for Overlays";
constexpr int MessageCheckingCrossings = 2303;

// A sweep this near 0 or 360 degrees fits no circle through two points.
constexpr double RefitSweepLimit = 1e-6;

// True when the first "CT" in the path's name starts at index 1, directly after one leading
// character. A name that begins with "CT" gives index 0 and does not match, and neither does a
// null path.
bool OnCutLayer(const IslandPath* path)
{
    return path && path->name.find("CT") == 1;
}

// Elements on these paths stay out of the index that checkOverlays fills, so they neither look for
// an overlay nor get found as the other half of one. A null path is not exempt.
bool IsOverlayExemptPath(const IslandPath* path)
{
    return path && (path->processKind == ProcessBridgeSecond || path->processKind == ProcessChainLink);
}

// Compares addresses without dereferencing the island, so the test also works with a pointer to an
// island that has since been deleted.
bool IslandInPart(const Part& part, const Island* island)
{
    if (!island)
        return false;
    for (const Island* held : part.islands)
        if (held == island)
            return true;
    return false;
}

// The arc's new centre, radius and angles for a refit from a to b; false when none exists.
bool ArcRefit(const ArcElement& arc, const Point3& a, const Point3& b, double& cx, double& cy, double& r,
              double& start, double& end)
{
    // The sweep is kept and the size adapts to the new chord. The bounds on s keep sin(s/2) well
    // away from zero, and the chord has to be longer than the unit tolerance to have a usable
    // direction.
    double s = arc.sweep();
    double c = a.distanceTo(b);
    if (!(s > RefitSweepLimit && s < 360 - RefitSweepLimit) || !(c > UnitTolerance()))
        return false;
    // Example, anticlockwise with a = (0,0), b = (10,0) and a sweep of 90: d is 0, start is -135,
    // that is 225, and end is 315. The radius is 10 / (2 sin 45) = 7.07, and going from a at 225 +
    // 180 = 45 degrees puts the centre at (5,5). Clockwise gives start 135, end 45 and the centre
    // (5,-5), on the other side of the chord.
    double d = VectorAngle(b.y - a.y, b.x - a.x, true, 0.01);
    if (arc.clockwise) {
        start = NormaliseAngle(d + s / 2 + 90);
        end = NormaliseAngle(start - s);
    } else {
        start = NormaliseAngle(d - 90 - s / 2);
        end = NormaliseAngle(start + s);
    }
    r = c / (2 * sind(s / 2));
    if (!std::isfinite(r) || !(r > 0))
        return false;
    PolarPoint(cx, cy, a.x, a.y, r, start + 180);
    return true;
}

// Pairs every free entry with the first other free entry in range of it (the index sorted for the range
// first): both become used, and the pair is handed on.
template <class Pair, class Step>
void PairFreeEnds(EndPointIndex& index, double lo, double hi, Pair pair, Step step)
{
    // The range must be set before sorting, because the sort depends on it. Used flags are not
    // cleared here, so successive calls with other ranges see just the entries that earlier calls
    // left free.
    index.setRange(lo, hi);
    index.sort();
    for (int i = 0; i < index.count(); ++i) {
        if (!index.isUsed(i)) {
            index.collectInRange(index.entry(i)->point);
            for (int k = 0; k < index.foundCount(); ++k) {
                int other = index.foundIndex(k);
                // With a lower bound of 0 an entry can find itself at distance 0, and it must not
                // become its own partner.
                if (other == i)
                    continue;
                index.usedFlag(i) = 1;
                index.usedFlag(other) = 1;
                pair(*index.entry(i), *index.entry(other));
                break;
            }
        }
        // Runs once per entry, used or not, so a progress stage opened with index.count() steps
        // reaches its end.
        step();
    }
}

// Deletes the element at the iterator and closes up its path.
void DeleteMarkedElement(ElementIterator& at)
{
    // The island is read before the replacement, since the iterator's position changes once its
    // element is gone.
    Island* island = at.island;
    at.replaceCurrent(nullptr, true);
    if (island) {
        island->purgeEmptyPaths(true);
        island->closureState = 0;
    }
}

// The element cut back to what lies outside the overlap piece.
void CutBackOutsideOverlap(ElementIterator& at, PathElement& element, const PathElement& overlap)
{
    // If the overlap begins at the element's start, the part behind the overlap stays; otherwise
    // the part in front of it does. On an element from 0 to 10, an overlap 0 to 4 leaves 4 to 10,
    // and an overlap 6 to 10 leaves 0 to 6. When no piece comes back, the element stays as it was.
    double t = std::max(UnitTolerance(), GeometryTolerance());
    PathElement* piece = overlap.startPoint().distanceTo(element.startPoint()) <= t
                             ? element.pieceTo(overlap.endPoint(), 0)
                             : element.pieceTo(overlap.startPoint(), 1);
    if (piece)
        at.replaceCurrent(piece, true);
}

} // namespace

// ------------------------------------------------------------------------------------------------
// Markers

CheckMarker::CheckMarker(const Point3& point) : point(Point3::fromPoint2(point)) {}

// The marker owns its end entries, which addEnd allocates.
CheckMarker::~CheckMarker()
{
    ends.deleteAllObjects();
}

// For a side that is neither start nor end the entry's point stays NoPoint. The draw methods take
// that as the sign to mark both ends of the element, and distanceTo passes over such an entry.
void CheckMarker::addEnd(const ElementIterator& reference, int32_t side)
{
    ElementIterator at(reference);
    PathElement* element = at.element();
    Point3 p = NoPoint();
    if (element && side == EndAtStart)
        p = element->startPoint();
    else if (element && side == EndAtEnd)
        p = element->endPoint();
    ends.insertAt(new EndPointEntry(p, side, at, ends.count()), -1);
}

// Finds the element an end refers to, even after edits have moved it. A reference found again is
// written back into the entry, so although the method is const, later calls start from the new
// place. Returns null when the element is no longer in the part, so callers must test the result
// after each edit.
PathElement* CheckMarker::elementOf(int k, Part& part, ElementIterator* iterator) const
{
    EndPointEntry* entry = ends.at(k);
    if (!entry)
        return nullptr;
    ElementIterator& reference = entry->reference;
    PathElement* anchor = reference.anchor;
    // Membership is tested first: the short circuit keeps isValid from running on a reference
    // whose island has left the part.
    if (!IslandInPart(part, reference.island) || !reference.isValid()) {
        // Edits may have moved the element to another island (an island appended to another).
        bool found = false;
        for (Island* island : part.islands) {
            if (!island || !anchor)
                continue;
            ElementIterator probe(reference.mask, island);
            // The search goes by the remembered element address, not by position, because
            // positions shift when islands are appended or elements removed.
            if (probe.locateElement(anchor)) {
                reference = probe;
                reference.remember();
                found = true;
                break;
            }
        }
        if (!found)
            return nullptr;
    }
    if (iterator)
        *iterator = reference;
    return reference.element();
}

void CheckMarker::draw(ViewTransform& view, const Extent* clip, Part& part)
{
    if (!IsNoPoint(point))
        DrawEndMarker(point, view, clip);
    for (int k = 0; k < ends.count(); ++k) {
        PathElement* element = elementOf(k, part);
        EndPointEntry* entry = ends.at(k);
        if (!IsNoPoint(entry->point)) {
            DrawEndMarker(entry->point, view, clip);
        } else if (element) {
            DrawEndMarker(element->startPoint(), view, clip);
            DrawEndMarker(element->endPoint(), view, clip);
        }
        if (element)
            element->draw(view, clip, nullptr);
    }
}

// Measures to the recorded end points and not to the marker's own point. A marker whose ends carry
// no points, such as an overlay's, gives NoValue.
double CheckMarker::distanceTo(const Point3& p) const
{
    double best = NoValue;
    for (const EndPointEntry* entry : ends)
        if (entry && !IsNoPoint(entry->point))
            best = std::min(best, p.distanceTo(entry->point));
    return best;
}

// Unlike the base marker, this draws the stretch the two elements share and not the whole
// elements. The stretch is computed afresh from the present geometry at each draw, so it follows
// edits and vanishes once the overlap is gone.
void OverlayMarker::draw(ViewTransform& view, const Extent* clip, Part& part)
{
    if (!IsNoPoint(point))
        DrawEndMarker(point, view, clip);
    for (int k = 0; k < ends.count(); ++k) {
        EndPointEntry* entry = ends.at(k);
        PathElement* element = elementOf(k, part);
        if (!IsNoPoint(entry->point)) {
            DrawEndMarker(entry->point, view, clip);
        } else if (element) {
            DrawEndMarker(element->startPoint(), view, clip);
            DrawEndMarker(element->endPoint(), view, clip);
        }
    }
    PathElement* first = ends.count() == 2 ? elementOf(0, part) : nullptr;
    PathElement* second = ends.count() == 2 ? elementOf(1, part) : nullptr;
    if (first && second) {
        std::unique_ptr<PathElement> shared(first->overlapWith(*second, checkDistance));
        if (shared)
            shared->draw(view, clip, nullptr);
    }
}

// ------------------------------------------------------------------------------------------------
// Joins

bool RefitArc(PathElement& element, const Point3& a, const Point3& b)
{
    // The fit is computed into locals and copied over only when it succeeds, so a refusal leaves
    // the arc untouched. An element that is not an arc is refused too.
    auto* arc = dynamic_cast<ArcElement*>(&element);
    double cx, cy, r, start, end;
    if (!arc || !ArcRefit(*arc, a, b, cx, cy, r, start, end))
        return false;
    arc->cx = cx;
    arc->cy = cy;
    arc->r = r;
    arc->angleStart = start;
    arc->angleEnd = end;
    arc->startPt = Point3::fromPoint2(a);
    arc->endPt = Point3::fromPoint2(b);
    // The stored extent belongs to the old shape and has to be dropped once centre, radius and
    // angles have changed.
    arc->extentValid = 0;
    arc->update();
    return true;
}

ElementJoin::ElementJoin(PathElement* first, PathElement* second, const Point3* point, bool closing)
{
    this->closing = closing ? 1 : 0;
    join(first, second, point);
}

// Brings the end of the first element and the start of the second to one point. Without a given
// point it takes their intersection, the one nearer the middle of the gap if there are two, or
// that middle if there is none. Lines move their end; arcs keep their sweep and far end and get a
// new centre and radius. Null elements, or the same element twice, are refused.
void ElementJoin::join(PathElement* first, PathElement* second, const Point3* point)
{
    success = 0;
    if (!first || !second || first == second)
        return;
    Point3 p;
    if (point) {
        p = Point3::fromPoint2(*point);
    } else {
        Point3 middle = first->endPoint().interpolate(second->startPoint(), 0.5);
        Point3 x1, x2;
        int n = first->intersect(*second, &x1, &x2, 0);
        if (n >= 2)
            p = middle.distanceTo(x1) < middle.distanceTo(x2) ? x1 : x2;
        else if (n == 1)
            p = x1;
        else
            p = middle;
        p = Point3::fromPoint2(p);
    }
    joinPoint = p;
    // Turns the elements so that the first runs into the joint and the second runs out of it. With
    // p = (10,0) and a first line from (10,1) to (0,0), the start is 1 away and the end more than
    // 10, so the line is reversed. The branches below rely on this direction.
    if (p.distanceTo(first->startPoint()) < p.distanceTo(first->endPoint()))
        first->reverse();
    if (p.distanceTo(second->endPoint()) < p.distanceTo(second->startPoint()))
        second->reverse();

    auto* firstArc = dynamic_cast<ArcElement*>(first);
    auto* secondArc = dynamic_cast<ArcElement*>(second);
    double cx, cy, r, s, e;
    if (first->kind == KindLine && second->kind == KindLine) {
        first->setEndPoint(p);
        second->setStartPoint(p);
        success = 1;
    } else if (first->kind == KindLine && secondArc) {
        if (RefitArc(*secondArc, p, secondArc->endPoint())) {
            // The line takes the refitted arc's own start instead of p, so the two elements share
            // the same coordinates. This is why the arc is fitted first.
            first->setEndPoint(secondArc->startPoint());
            success = 1;
        }
    } else if (firstArc && second->kind == KindLine) {
        if (RefitArc(*firstArc, firstArc->startPoint(), p)) {
            second->setStartPoint(firstArc->endPoint());
            success = 1;
        }
    } else if (firstArc && secondArc) {
        // Both or neither: a refused second fit must not leave the first one changed.
        if (ArcRefit(*firstArc, firstArc->startPoint(), p, cx, cy, r, s, e) &&
            ArcRefit(*secondArc, p, secondArc->endPoint(), cx, cy, r, s, e)) {
            RefitArc(*firstArc, firstArc->startPoint(), p);
            RefitArc(*secondArc, p, secondArc->endPoint());
            success = 1;
        }
    }
    first->clearFlag(~0u);
    second->clearFlag(~0u);
    // A join can leave an element without length; its zero-length bit is settled again.
    first->update();
    second->update();
}

// Needs a marker with exactly two ends whose elements can still be found; an open end marker,
// which carries one, is left alone. The work depends on the sides: whole elements are joined
// directly, one element meeting itself may become a circle, and otherwise the contours are first
// brought into a common direction.
GapJoin::GapJoin(CheckMarker& marker, Part& part, const Point3* point, bool closing)
{
    this->closing = closing ? 1 : 0;
    if (marker.endCount() != 2)
        return;
    ElementIterator at0, at1;
    PathElement* e0 = marker.elementOf(0, part, &at0);
    PathElement* e1 = marker.elementOf(1, part, &at1);
    if (!e0 || !e1)
        return;
    int side0 = marker.end(0)->side;
    int side1 = marker.end(1)->side;
    // An overlay's leftovers name whole elements: they are joined as they lie.
    if (side0 == EndWholeElement || side1 == EndWholeElement) {
        join(e0, e1, point);
        return;
    }
    // The gap lies between the two ends of a single arc. From a sweep of 180 degrees up it is
    // replaced by the full circle with the same centre, radius, start angle and direction; a
    // flatter arc or another kind of element is refused.
    if (e0 == e1) {
        auto* arc = dynamic_cast<ArcElement*>(e0);
        if (arc && arc->sweep() >= 180) {
            at0.replaceCurrent(new CircleElement(arc->cx, arc->cy, arc->r, arc->angleStart, arc->clockwise), true);
            at0.island->closureState = 0;
            success = 1;
        }
        return;
    }

    Island* a = at0.island;
    Island* b = at1.island;
    // The first element ends at the gap and the second starts there, in the order the contour runs.
    if (side0 == EndAtStart && side1 == EndAtEnd) {
        std::swap(e0, e1);
        std::swap(a, b);
    } else if (side0 == side1) {
        if (a == b)
            return;
        (side0 == EndAtStart ? a : b)->reverse(false);
    }
    // Passing the middle keeps join from looking for an intersection, so a gap from (10,0) to
    // (10.4,0) closes at (10.2,0).
    Point3 middle = e0->endPoint().interpolate(e1->startPoint(), 0.5);
    join(e0, e1, point ? point : &middle);
    if (!success)
        return;
    a->closureState = 0;
    a->invalidate(true);
    // Two islands become one only if the joined elements sit at the very end of a and the very
    // start of b. Otherwise appending would put elements between the two that were just joined. A
    // gap inside one island needs no appending.
    ElementIterator last(MaskContour, a);
    last.last();
    ElementIterator first(MaskContour, b);
    if (a != b && last.element() == e0 && first.element() == e1)
        ProfileSplitter::appendIsland(*a, *b);
}

// Removes a doubled stretch. If both elements are fully covered, one goes; if one is covered, that
// one goes; if they overlap partly, both are cut back. Setting success to 0 along the way requests
// the closing join at the end.
OverlayResolution::OverlayResolution(CheckMarker& marker, Part& part, double checkDistance)
{
    ElementIterator atA, atB;
    PathElement* elementA = marker.endCount() == 2 ? marker.elementOf(0, part, &atA) : nullptr;
    PathElement* elementB = marker.endCount() == 2 ? marker.elementOf(1, part, &atB) : nullptr;
    if (!elementA || !elementB)
        return;
    // The overlap is taken from both sides because each piece is compared with, and cut from, its
    // own element. Both must exist before anything is edited.
    std::unique_ptr<PathElement> a(elementA->overlapWith(*elementB, checkDistance));
    std::unique_ptr<PathElement> b(elementB->overlapWith(*elementA, checkDistance));
    if (!a || !b)
        return;
    const double touch = GeometryTolerance();
    auto touchesEnd = [touch](const PathElement& piece, const PathElement& whole) {
        for (const Point3& end : {piece.startPoint(), piece.endPoint()})
            if (end.distanceTo(whole.startPoint()) <= touch || end.distanceTo(whole.endPoint()) <= touch)
                return true;
        return false;
    };
    bool coveredA = a->sameAs(*elementA);
    bool coveredB = b->sameAs(*elementB);
    bool differentKinds = elementA->kind != elementB->kind;
    // The covered element goes; unless it lay inside the other, the other (of another kind) is cut back to
    // what lies outside the overlap and the ends are joined.
    auto dropCovered = [&](ElementIterator& coveredAt, ElementIterator& keptAt, PathElement& kept,
                           const PathElement& keptOverlap) {
        // A kept line from 0 to 10 with an overlap from 2 to 5 has neither end touched: the
        // covered element lay inside it and deleting that is enough. An overlap from 0 to 4
        // reaches an end, so the neighbouring ends still have to be brought together.
        bool inside = !touchesEnd(keptOverlap, kept);
        DeleteMarkedElement(coveredAt);
        if (!inside) {
            if (differentKinds)
                CutBackOutsideOverlap(keptAt, kept, keptOverlap);
            success = 0;
        }
    };
    if (coveredA && coveredB) {
        DeleteMarkedElement(atB);
    } else if (coveredB) {
        dropCovered(atB, atA, *elementA, *a);
    } else if (coveredA) {
        dropCovered(atA, atB, *elementB, *b);
    } else {
        // With elements from 0 to 6 and 4 to 10, the first keeps 0 to 4 and the second 6 to 10.
        // The shared stretch is now missing from both, and the join below closes it.
        CutBackOutsideOverlap(atA, *elementA, *a);
        CutBackOutsideOverlap(atB, *elementB, *b);
        success = 0;
    }
    if (!success)
        success = GapJoin(marker, part, nullptr, true).succeeded() ? 1 : 0;
}

// ------------------------------------------------------------------------------------------------
// The checks

int PartChecker::checkGaps()
{
    refreshTolerances();
    beginStage(TextCheckingGaps, 1);
    // The set-up keeps the check distance at least the gap tolerance; below it the gap range is empty.
    index.reset(gapTolerance, std::max(checkDistance, gapTolerance));
    const bool closeGaps = GetDatabase().setup().checkGaps != 0;
    for (Island* island : part->islands) {
        if (!island || !island->checkMark || isCancelled())
            continue;
        if (checkClosed(*island, false, 0))
            continue;
        ElementIterator from(MaskContour, island);
        if (!from.isValid())
            continue;
        ElementIterator last(from);
        last.last();
        // The contour in continuous stretches; each stretch's two ends may be a gap's.
        for (int guard = from.count(); guard > 0; --guard) {
            // The end position is handed to checkContinuity as the last element and read back as
            // the end of the stretch. If it is still the last element the contour is finished;
            // otherwise the next stretch starts one element further on. The guard limits the
            // rounds to the number of elements.
            ElementIterator to(last);
            checkContinuity(from, to, closeGaps, 0);
            if (OnCutLayer(from.path()) || OnCutLayer(to.path())) {
                index.add(from.element()->startPoint(), EndAtStart, true, from);
                index.add(to.element()->endPoint(), EndAtEnd, true, to);
            }
            if (to.equals(last))
                break;
            from = to;
            if (from.advance())
                break;
        }
    }
    endStage();

    // Ends of two islands that meet within the gap tolerance are one point, a joint: neither is open.
    const double gapLo = index.lo, gapHi = index.hi;
    PairFreeEnds(index, 0, gapTolerance, [](EndPointEntry&, EndPointEntry&) {}, [] {});

    beginStage(TextCheckingGaps, index.count());
    gapMarkers.deleteAllObjects();
    PairFreeEnds(
        index, gapLo, gapHi,
        [this](EndPointEntry& here, EndPointEntry& there) {
            auto* marker = new CheckMarker(here.point);
            marker->addEnd(here.reference, here.side);
            marker->addEnd(there.reference, there.side);
            gapMarkers.insertAt(marker, -1);
        },
        [this] { stepProgress(); });
    endStage();

    beginStage(TextCheckingOpenEnds, index.count());
    openEndMarkers.deleteAllObjects();
    PairFreeEnds(
        index, checkDistance, NoValue,
        [this](EndPointEntry& here, EndPointEntry& there) {
            // A gap gets one marker holding two ends, but here each end gets its own marker, as
            // the two are too far apart to belong together.
            for (EndPointEntry* end : {&here, &there}) {
                auto* marker = new CheckMarker(end->point);
                marker->addEnd(end->reference, end->side);
                openEndMarkers.insertAt(marker, -1);
            }
        },
        [this] { stepProgress(); });
    endStage();
    index.reset(0, NoValue);
    return gapMarkers.count();
}

int PartChecker::checkCrossings()
{
    crossingCount = 0;
    crossingMarkers.deleteAllObjects();
    int n = part->islandCount();
    beginStage(DictionaryText(MessageCheckingCrossings), n);
    DynPtrArray<ContourHit> hits(true);
    // The boxes are looked up by island number, so they must stay in the part's island order.
    std::vector<Extent> boxes = islandBoxes(MaskAllPaths);
    for (int i = 0; i < n; ++i) {
        Island* first = part->island(i);
        // Starting at i + 1 tests each pair once. The conditions on the first island sit in the
        // loop header so that a skipped island still reaches stepProgress.
        for (int j = i + 1; first && first->checkMark && first->kind != IslandOpen && j < n; ++j) {
            Island* second = part->island(j);
            // Contours whose boxes stay apart neither cross nor hold each other.
            if (!second || !second->checkMark || second->kind == IslandOpen ||
                !Extent(boxes[size_t(i)]).inflate(SmallDistance).intersects(boxes[size_t(j)]))
                continue;
            // Where one contour holds the other, as with a hole in its outer contour, the pair is
            // passed over without the costlier crossing test.
            if (first->encloses(*second, false) || second->encloses(*first, false))
                continue;
            first->crossesIsland(*second, 0, &hits, "CT,BT", nullptr, nullptr);
        }
        stepProgress();
    }
    endStage();
    // A crossing met at the joint of two elements is one crossing.
    std::vector<Point3> points;
    double t = UnitTolerance();
    for (ContourHit* hit : hits) {
        if (!hit)
            continue;
        // A hit counts as new if it lies further than the unit tolerance from the points already
        // kept; the first hit of a cluster supplies the marker's point.
        bool seen = std::any_of(points.begin(), points.end(), [&](const Point3& p) { return p.distanceTo(hit->point) <= t; });
        if (!seen)
            points.push_back(hit->point);
    }
    hits.deleteAllObjects();
    for (const Point3& p : points)
        crossingMarkers.insertAt(new CheckMarker(p), -1);
    crossingCount = crossingMarkers.count();
    return crossingCount;
}

// Enters each element by the two corners of its box, then compares it in detail just with the
// elements found near that box. Returns 1 when no overlay was found, not a count as checkGaps and
// checkCrossings do.
int PartChecker::checkOverlays()
{
    overlayMarkers.deleteAllObjects();
    if (!part || part->islandCount() == 0)
        return 0;
    beginStage(TextCheckingOverlays, 1);
    refreshTolerances();
    index.reset(0, checkDistance);
    for (Island* island : part->islands) {
        if (!island || !island->checkMark)
            continue;
        ElementIterator it(MaskContour, island);
        if (!it.isValid())
            continue;
        do {
            // In a do loop, continue jumps to the condition, so the iterator still advances past
            // the exempt element.
            if (IsOverlayExemptPath(it.path()))
                continue;
            PathElement* element = it.element();
            element->extentValid = 0;
            element->computeExtent();
            index.add(element->extent.minCorner(), EndAtStart, false, it);
            index.add(element->extent.maxCorner(), EndAtEnd, true, it);
        } while (!it.advance());
    }
    endStage();

    beginStage(TextCheckingOverlays, index.count());
    index.sort();
    // Widens the search box so that elements running side by side, whose boxes do not quite touch,
    // are still found. The lower limit keeps it from shrinking to nothing with a tiny check
    // distance.
    const double reach = std::max(checkDistance / 2, UnitTolerance());
    for (int i = 0; i < index.count(); ++i) {
        EndPointEntry* entry = index.entry(i);
        PathElement* e = index.isUsed(i) ? nullptr : entry->element();
        if (e) {
            Extent box = e->extent;
            index.setRange(0, std::max(box.width() / 2, checkDistance));
            box.inflate(reach);
            index.collectInBox(box.centre(), box);
            std::vector<int> found(index.found);
            for (size_t k = 0; k < found.size() && !index.isUsed(i); ++k) {
                EndPointEntry* other = index.entry(found[k]);
                PathElement* f = other->element();
                // An element has two entries, so the search can return the other corner of e
                // itself, which must not be reported as an overlay.
                if (found[k] == i || !f || f == e)
                    continue;
                // The shared piece serves here only as proof of an overlap and is freed at once;
                // the marker computes it again when drawn.
                std::unique_ptr<PathElement> piece(e->overlapWith(*f, checkDistance / 2));
                if (!piece)
                    continue;
                auto* marker = new OverlayMarker(entry->point, checkDistance);
                marker->addEnd(entry->reference, EndWholeElement);
                marker->addEnd(other->reference, EndWholeElement);
                overlayMarkers.insertAt(marker, -1);
                index.usedFlag(i) = 1;
                // The other element of the pair is spoken for: one overlay, one marker.
                index.usedFlag(found[k]) = 1;
            }
        }
        index.usedFlag(i) = 1;
        stepProgress();
    }
    endStage();
    index.reset(0, NoValue);
    return overlayMarkers.count() == 0 ? 1 : 0;
}
