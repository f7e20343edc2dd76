/*
 * Treats an island's contour as a ring of elements: it copies stretches, converts between points
 * and lengths along the contour, cuts elements at points, finds crossings with a profile and
 * divides islands. The dividing stages share a list of hits: the crossing functions append to it,
 * SplitAtHits cuts the island and reduces the list to contour order, and CutAtHits copies the
 * stretch from each hit to the next. Stretches leave out their end element and wrap past the last
 * one. A cut deletes the element it divides, so pointers and indices taken earlier go stale.
 */
#include "geometry/ContourOperations.h"

#include "geometry/GapSet.h"
#include "geometry/GeometryHooks.h"
#include "geometry/GeometryInternal.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/MarkElement.h"
#include "geometry/PathElement.h"

#include <algorithm>
#include <vector>

namespace {

// The length along the element from its start to the point's place on it.
double Along(PathElement& element, const Point3& point)
{
    // No piece means the point is at the element's start, which counts as length 0.
    PathElement* piece = element.pieceTo(point, 1);
    double length = piece ? piece->length() : 0;
    delete piece;
    return length;
}

bool OnElement(const PathElement& element, const Point3& point)
{
    return SamePlace(element.closestPoint(point), point);
}

// The masks are not compared, so positions taken under different masks can still match.
bool SameSlot(const ElementIterator& a, const ElementIterator& b)
{
    return a.island == b.island && a.pathIndex == b.pathIndex && a.elementIndex == b.elementIndex;
}

// What a cut did to the element it was made in, for callers that keep element pointers.
struct CutResult {
    // Stays null when nothing was cut, as at either end of the element.
    PathElement* replaced = nullptr;   // deleted: before and after took its place
    PathElement* before = nullptr;
    PathElement* after = nullptr;
};

// SplitContourAt without the mark.
bool CutAt(ElementIterator& position, const Point3& point, bool stepBack, CutResult* result)
{
    PathElement* element = position.element();
    if (!element)
        return false;
    // On success the position ends on the element that starts at the point, apart from the step
    // back below. No piece before means the point is already this element's start, so nothing
    // changes and the result is still true.
    PathElement* before = element->pieceTo(point, 1);
    PathElement* after = before ? element->pieceTo(point, 0) : nullptr;
    if (before && after) {
        position.insert(before, 0);
        position.replaceCurrent(after, true);
        if (result) {
            result->replaced = element;
            result->before = before;
            result->after = after;
        }
    } else if (before) {
        // The point is the element's end: the element after it starts there.
        delete before;
        Island* island = position.island;
        // advance() returns true when it wraps from the last element to the first. For an open
        // island stepBack undoes that wrap, so the position stays at the end where the point is.
        if (position.advance() && stepBack && island && !island->isClosed())
            position.retreat();
    }
    return true;
}

} // namespace

// ------------------------------------------------------------------------------------------------
// Copying

bool ContourCopier::copyRange(Island& target, const ElementIterator& from, const ElementIterator& to)
{
    ElementIterator it(from);
    if (!it.isValid()) {
        it.advance();
        if (!it.isValid())
            return false;
    }
    // The copier keeps its output path between calls. If that is no longer the target's last path,
    // the last path is taken up and the source forgotten, so the next element joins it only
    // through matching settings.
    IslandPath* last = target.pathCount() > 0 ? target.path(target.pathCount() - 1) : nullptr;
    if (output != last) {
        output = last;
        sourcePath = nullptr;
    }
    ElementIterator start(it);
    // One round at most, whatever the end position says.
    int left = it.count();
    // The first element is copied before any comparison, so equal start and end positions give the
    // full round instead of nothing. With four elements, from 2 to 1 copies 2, 3 and 0.
    do {
        append(target, *it.path(), it.element()->clone());
        it.advance();
    } while (--left > 0 && !SameSlot(it, to) && !SameSlot(it, start));
    target.invalidate(true);
    return true;
}

// Elements from one source path stay together. A change of source path opens a new output path
// unless the settings agree and the new source is neither a seam tag nor a connector tag.
void ContourCopier::append(Island& target, const IslandPath& source, PathElement* element)
{
    bool joins = output && (&source == sourcePath ||
                            (!source.isSeamTag() && !source.isConnectorTag() && output->sameSettings(source)));
    if (!joins) {
        output = new IslandPath(source);
        target.appendPath(output);
    }
    sourcePath = &source;
    element->extentValid = 0;
    element->computeExtent();
    output->append(element);
}

bool ContourCopier::copyAll(Island& target, Island& source)
{
    ElementIterator first(MaskNoLeads, &source);
    return first.isValid() && copyRange(target, first, first);
}

// ------------------------------------------------------------------------------------------------
// Places along a contour

Point3 FirstStartPoint(Island& island, uint32_t mask)
{
    ElementIterator it(mask | SkipNotchesAndMarks, &island);
    return it.isValid() ? it.element()->startPoint() : NoPoint();
}

Point3 LastEndPoint(Island& island, uint32_t mask)
{
    ElementIterator it(mask | SkipNotchesAndMarks, &island);
    return it.last() && it.isValid() ? it.element()->endPoint() : NoPoint();
}

// Measures to the place on the nearest element; NoPoint stands for the full length. With elements
// 10 and 5 long, a point 2 along the second gives 12.
double ContourPosition(Island& island, const Point3& point)
{
    if (IsNoPoint(point))
        return island.length(MaskAllPaths);
    ElementIterator it(MaskAllPaths, &island);
    if (!it.isValid())
        return 0;
    double before = 0;
    double best = NoValue;
    double position = 0;
    do {
        PathElement* element = it.element();
        double d = element->distanceTo(point);
        // Strictly less, so the first of equally near elements counts: the point where a closed
        // contour starts and ends gives 0, not the full length.
        if (d < best) {
            best = d;
            position = before + Along(*element, point);
        }
        before += element->length();
    } while (!it.advance());
    return position;
}

// Positions outside the contour are clamped to its ends. With elements 10 and 5 long, 12 lies 2
// along the second, 10 is still the end of the first, and 20 gives the end of the second.
Point3 PointAtPosition(Island& island, double position, ElementIterator* at)
{
    ElementIterator it(MaskAllPaths, &island);
    ElementIterator lastWithLength(it);
    bool any = false;
    double before = 0;
    if (it.isValid()) {
        do {
            PathElement* element = it.element();
            double length = element->length();
            // The continue still runs advance() in the loop condition, so elements without length
            // are passed over without stalling the loop.
            if (!(length > 0))
                continue;
            any = true;
            lastWithLength = it;
            double local = position - before;
            if (local <= length) {
                if (at)
                    *at = it;
                if (local <= 0)
                    return element->startPoint();
                PathElement* piece = element->pieceAtDistance(local, 1);
                Point3 p = piece ? piece->endPoint() : element->startPoint();
                delete piece;
                return p;
            }
            before += length;
        } while (!it.advance());
    }
    if (!any) {
        // Without any element that has length, the caller gets a position on no island along with
        // NoPoint.
        if (at)
            *at = ElementIterator(MaskAllPaths, nullptr);
        return NoPoint();
    }
    if (at)
        *at = lastWithLength;
    return lastWithLength.element()->endPoint();
}

// ------------------------------------------------------------------------------------------------
// Cutting at points

bool SplitContourAt(ElementIterator& position, const Point3& point, int markChoice, bool stepBack)
{
    if (!CutAt(position, point, stepBack, nullptr))
        return false;
    // With 1 the position moves onto the new mark; with 2 the mark is inserted but the position
    // stays on the element after it.
    if (markChoice == 1 || markChoice == 2) {
        auto* mark = new MarkElement(point, "", MarkAtPen, 0);
        bool anchored = position.isAnchored();
        if (position.insert(mark, 0) && markChoice == 1) {
            // The mark stands right before the element in the same path; the position moves onto it.
            position.mask &= ~uint32_t(SkipMarks | SkipMarkers);
            position.elementIndex -= 1;
            if (anchored)
                position.anchor = mark;
        }
    }
    return true;
}

bool SplitIslandAt(Island& island, const Point3& point, ElementIterator& position, int markChoice, bool stepBack)
{
    position = ElementIterator(MaskContour, &island);
    // The distance search also sets the position to the element to cut. A result not below NoValue
    // means no element was found.
    if (!(island.distanceTo(point, &position, false) < NoValue))
        return false;
    return SplitContourAt(position, point, markChoice, stepBack);
}

// ------------------------------------------------------------------------------------------------
// Crossings with a profile

int ProfileCrossings(Island& island, PathElement& profileElement, DynPtrArray<ContourHit>& hits)
{
    ElementIterator it(MaskContour, &island);
    if (!it.isValid())
        return 0;
    profileElement.computeExtent();
    // The small margin keeps elements that only touch the edge of the profile's extent from being
    // rejected.
    Extent reach(profileElement.extent);
    reach.inflate(SmallDistance);
    int added = 0;
    do {
        PathElement* element = it.element();
        element->computeExtent();
        if (!reach.intersects(element->extent))
            continue;
        Point3 points[2];
        int n = element->intersect(profileElement, &points[0], &points[1], 0);
        for (int k = 0; k < n && k < 2; ++k) {
            // The intersection can also lie on an extension of either element, so both are
            // checked. A crossing at a joint may be recorded once for each neighbour; SplitAtHits
            // drops such repeats.
            if (OnElement(*element, points[k]) && OnElement(profileElement, points[k])) {
                hits.insertAt(new ContourHit(it, Point3::fromPoint2(points[k]), &profileElement), -1);
                ++added;
            }
        }
    } while (!it.advance());
    return added;
}

// Collects the opposite case: points on the piece but off the profile element itself, leaving out
// the piece's own two ends. There is no extent test here, because these points can lie well
// outside the profile element's extent.
int ProfileExtensionCrossings(Island& piece, PathElement& profileElement, DynPtrArray<ContourHit>& hits)
{
    ElementIterator it(MaskContour, &piece);
    if (!it.isValid())
        return 0;
    Point3 start = FirstStartPoint(piece, MaskContour);
    Point3 end = LastEndPoint(piece, MaskContour);
    int added = 0;
    do {
        PathElement* element = it.element();
        Point3 points[2];
        int n = element->intersect(profileElement, &points[0], &points[1], 0);
        for (int k = 0; k < n && k < 2; ++k) {
            const Point3& p = points[k];
            if (OnElement(*element, p) && !OnElement(profileElement, p) && !SamePlace(p, start) && !SamePlace(p, end)) {
                hits.insertAt(new ContourHit(it, Point3::fromPoint2(p), &profileElement), -1);
                ++added;
            }
        }
    } while (!it.advance());
    return added;
}

// ------------------------------------------------------------------------------------------------
// Dividing an island

int SplitAtBreaks(Island& island, DynPtrArray<Island>& out)
{
    ElementIterator it(MaskContour, &island);
    if (!it.isValid())
        return 0;
    double t = GeometryTolerance();
    std::vector<ElementIterator> runs;
    do {
        ElementIterator next(it);
        next.advance();
        Point3 start = next.element()->startPoint();
        start.setTolerance(t);
        // A run starts wherever an element does not begin at the end of the one before it. The
        // last element is compared with the first, so an open contour also breaks there. Five
        // elements with a gap after the second give runs starting at 2 and 0, copied as 2, 3, 4
        // and 0, 1.
        if (!start.equals(it.element()->endPoint()))
            runs.push_back(next);
    } while (!it.advance());
    // An unbroken closed contour becomes one run, whose equal start and end copy the full round.
    if (runs.empty())
        runs.push_back(ElementIterator(MaskContour, &island));
    int made = 0;
    for (size_t k = 0; k < runs.size(); ++k) {
        // Under MaskNoLeads, so that the markers between the elements go with their run.
        ElementIterator from(runs[k]);
        ElementIterator to(runs[(k + 1) % runs.size()]);
        from.mask = MaskNoLeads;
        to.mask = MaskNoLeads;
        auto* run = new Island(island.kind);
        ContourCopier copier;
        copier.copyRange(*run, from, to);
        run->kind = island.kind;
        out.insertAt(run, -1);
        ++made;
    }
    return made;
}

int DistinctHitPoints(const DynPtrArray<ContourHit>& hits)
{
    std::vector<Point3> seen;
    for (ContourHit* hit : hits) {
        if (!hit)
            continue;
        bool known = false;
        for (const Point3& p : seen)
            known = known || SamePlace(p, hit->point);
        if (!known)
            seen.push_back(hit->point);
    }
    return int(seen.size());
}

int SplitAtHits(Island& island, DynPtrArray<ContourHit>& hits)
{
    struct Entry {
        ContourHit* hit;
        PathElement* element;   // the hit's element, followed through the cuts made before its own
        int ordinal;
        double along;
    };
    std::vector<Entry> entries;
    for (ContourHit* hit : hits) {
        if (!hit)
            continue;
        ElementIterator at(hit->position);
        PathElement* element = at.element();
        // Ordinals and lengths are taken before the first cut, because cutting changes both.
        entries.push_back({hit, element, at.ordinal(), element ? Along(*element, hit->point) : 0.0});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.ordinal != b.ordinal ? a.ordinal < b.ordinal : a.along < b.along;
    });

    std::vector<Entry> kept;
    // Sorting puts repeats side by side: a hit at the end of element 1 comes just before one at
    // the start of element 2, and only the first is kept. The check after the loop does the same
    // across the contour's start.
    for (const Entry& entry : entries)
        if (kept.empty() || !SamePlace(kept.back().hit->point, entry.hit->point))
            kept.push_back(entry);
    if (kept.size() > 1 && SamePlace(kept.front().hit->point, kept.back().hit->point))
        kept.pop_back();

    std::vector<PathElement*> starts(kept.size(), nullptr);
    for (size_t i = 0; i < kept.size(); ++i) {
        ElementIterator position(MaskContour, &island);
        bool there = position.locateElement(kept[i].element) && position.isValid();
        if (!there && !(island.distanceTo(kept[i].hit->point, &position, false) < NoValue))
            continue;
        CutResult cut;
        // With hits at 3 and 7 on an element 10 long, the first cut leaves 0-3 and 3-10, and the
        // second hit is moved to 3-10. Cutting that gives 3-7 and 7-10, and the first hit's start
        // becomes 3-7.
        CutAt(position, kept[i].hit->point, false, &cut);
        starts[i] = position.element();
        if (!cut.replaced)
            continue;
        // Earlier hits that start at the cut element start at its piece before now; later hits on it lie
        // on its piece after (they come further along it).
        for (size_t j = 0; j < i; ++j)
            if (starts[j] == cut.replaced)
                starts[j] = cut.before;
        for (size_t j = i + 1; j < kept.size(); ++j)
            if (kept[j].element == cut.replaced)
                kept[j].element = cut.after;
    }

    // Hits on either side of a gap (where an edge along the profile was removed) start at one element.
    std::vector<size_t> order;
    for (size_t i = 0; i < kept.size(); ++i)
        if (starts[i] && (order.empty() || starts[order.back()] != starts[i]))
            order.push_back(i);
    if (order.size() > 1 && starts[order.front()] == starts[order.back()])
        order.pop_back();

    std::vector<ContourHit*> left;
    for (size_t i : order) {
        // Positions are taken only now, after the last cut, since each cut shifts the indices that
        // copyRange compares.
        ElementIterator position(MaskNoLeads, &island);
        if (!position.locateElement(starts[i]))
            continue;
        kept[i].hit->position = position;
        left.push_back(kept[i].hit);
    }
    // Hits that were not kept are deleted here, so pointers to them must not be used afterwards.
    // Going backwards keeps the remaining indices valid.
    for (int i = hits.count() - 1; i >= 0; --i) {
        ContourHit* hit = hits.at(i);
        if (std::find(left.begin(), left.end(), hit) == left.end())
            hits.removeAt(i, true);
    }
    // The list in contour order.
    while (hits.count() > 0)
        hits.removeAt(-1, false);
    for (ContourHit* hit : left)
        hits.insertAt(hit, -1);
    return hits.count();
}

// Needs the hits as SplitAtHits leaves them: no nulls, in contour order, each positioned on the
// element that starts at its point. Three hits give the pieces 0 to 1, 1 to 2 and 2 to 0; a single
// hit gives the whole contour, starting at that point.
int CutAtHits(Island& island, DynPtrArray<ContourHit>& hits, DynPtrArray<Island>& pieces, bool withGaps)
{
    int n = hits.count();
    int made = 0;
    for (int i = 0; i < n; ++i) {
        ContourHit* from = hits.at(i);
        ContourHit* to = hits.at((i + 1) % n);
        auto* piece = new Island(island.kind);
        if (withGaps && island.kind != IslandInner && island.gaps)
            piece->gaps = island.gaps->clone();
        ContourCopier copier;
        copier.copyRange(*piece, from->position, to->position);
        piece->purgeEmptyPaths(true);
        // A stretch with nothing left after the purge yields no piece, so the count can be lower
        // than the number of hits.
        if (piece->pathCount() == 0) {
            delete piece;
            continue;
        }
        piece->kind = island.kind;
        piece->invalidate(true);
        Extent box;
        piece->extents(box, MaskAllPaths);
        pieces.insertAt(piece, -1);
        ++made;
    }
    return made;
}
