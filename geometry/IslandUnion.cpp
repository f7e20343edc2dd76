#include "geometry/IslandUnion.h"

#include "foundation/Trig.h"
#include "geometry/ContourOperations.h"
#include "geometry/GeometryHooks.h"
#include "geometry/GeometryInternal.h"
#include "geometry/Island.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace {

double AbsoluteArea(Island* island)
{
    return island ? std::fabs(island->signedArea()) : 0;
}

// The direction of travel along the element at the point on it.
double DirectionAt(const PathElement& element, const Point3& point)
{
    return NormaliseAngle(element.normalAngle(point) - 90);
}

// Takes the piece of the list that starts where the outline ends, if any; it joins the outline when it
// lies outside the other island. Answers whether a piece was taken.
bool Extend(IslandUnion& work, Island& outline, Point3& end, Part& list, Island& other, bool shared)
{
    int index = -1;
    double d = list.nearestIsland(end, false, index);
    if (index < 0 || !(d < GeometryTolerance()))
        return false;
    Island* piece = list.islands.removeAt(index, false);
    if (work.pieceOutside(*piece, other, shared)) {
        ContourCopier copier;
        copier.copyAll(outline, *piece);
        end = LastEndPoint(*piece, MaskContour);
    }
    delete piece;
    return true;
}

// The first piece of the list that lies outside the other island; those before it are deleted.
Island* FirstOutside(IslandUnion& work, Part& list, Island& other, bool shared)
{
    while (list.islandCount() > 0) {
        Island* piece = list.islands.removeAt(0, false);
        if (piece && work.pieceOutside(*piece, other, shared))
            return piece;
        delete piece;
    }
    return nullptr;
}

// A hole of a union that one of the union's own islands covers whole (without crossing it) is filled:
// its work island and group go.
void DropFilledHoles(DynPtrArray<UnionGroup>& groups, DynPtrArray<Island>& work, DynPtrArray<Island>& islands)
{
    for (int i = work.count() - 1; i >= 0; --i) {
        Island* hole = work.at(i);
        UnionGroup* group = groups.at(i);
        if (!hole || !group || hole->kind != IslandInner)
            continue;
        bool filled = false;
        for (int j = 0; j < islands.count() && !filled; ++j) {
            Island* island = islands.at(j);
            if (!island)
                continue;
            bool sameUnion = false;
            for (UnionGroup* other : groups)
                sameUnion = sameUnion || (other && other->contains(j) && other->indices.at(0) == group->indices.at(0));
            filled = sameUnion && island->encloses(*hole, true);
        }
        if (filled) {
            work.removeAt(i, true);
            groups.removeAt(i, true);
        }
    }
}

} // namespace

UnionGroup::UnionGroup(Island* island, int index) : island(island)
{
    indices.insertAt(index, -1);
}

bool UnionGroup::contains(int index)
{
    return indices.indexOf(index) >= 0;
}

UnionGroup* UnionGroup::copyFor(Island* other) const
{
    auto* copy = new UnionGroup(other, 0);
    copy->indices = indices;
    return copy;
}

IslandUnion::IslandUnion(Part& part)
{
    DynPtrArray<Island> open(false);
    DynPtrArray<Island> islands(true);
    while (part.islandCount() > 0) {
        Island* island = part.islands.removeAt(0, false);
        if (!island)
            continue;
        island->removeLeads();
        if (island->kind == IslandOpen) {
            open.insertAt(island, -1);
            continue;
        }
        island->orient();
        island->signedArea();
        islands.insertAt(island, -1);
    }
    std::stable_sort(islands.begin(), islands.end(),
                     [](Island* a, Island* b) { return AbsoluteArea(a) > AbsoluteArea(b); });

    DynPtrArray<Island> work(true);
    // Every merge adds an island to a group, and a group takes each island once; only the holes a union
    // closes in add groups. The bound guards against contours that keep dividing each other all the same.
    long long mergesLeft = 4LL * islands.count() * islands.count() + 16;
    for (int b = nextUnmerged(islands.count()); b >= 0; b = nextUnmerged(islands.count())) {
        Island* start = islands.at(b)->clone();
        work.insertAt(start, -1);
        groups.insertAt(new UnionGroup(start, b), -1);
        // Each merge changes the work list; the search starts again until a whole round merges nothing.
        bool merged = true;
        while (merged && mergesLeft-- > 0) {
            merged = false;
            for (int i = 0; i < work.count() && !merged; ++i)
                for (int j = 0; j < islands.count() && !merged; ++j)
                    merged = tryMerge(work, i, islands, j);
            if (merged)
                DropFilledHoles(groups, work, islands);
        }
    }

    open.moveRangeTo(0, open.count(), part.islands);
    work.moveRangeTo(0, work.count(), part.islands);
    part.invalidate(true, true, false);
    part.orderByContainment(nullptr);
}

bool IslandUnion::tryMerge(DynPtrArray<Island>& work, int i, DynPtrArray<Island>& islands, int j)
{
    Island* mine = work.at(i);
    Island* theirs = islands.at(j);
    UnionGroup* group = groups.at(i);
    if (!mine || !theirs || !group || group->contains(j))
        return false;
    // An island that another union took in is not taken again: a shape that lies wholly inside such a
    // union, crossing only the islands it was made of, would otherwise build the same union a second time.
    // The outlines of one union (its outer boundary and its holes) share their first index, the island
    // they started from.
    for (UnionGroup* other : groups)
        if (other && other->contains(j) && other->indices.at(0) != group->indices.at(0))
            return false;
    if (!mine->crossesIsland(*theirs, 0, nullptr, nullptr, nullptr, nullptr))
        return false;
    DynPtrArray<Island> out(true);
    if (!unite(*mine, *theirs, out))
        return false;

    delete mine;
    Island* first = out.removeAt(0, false);
    work.at(i) = first;
    group->island = first;
    group->indices.insertAt(j, -1);
    while (out.count() > 0) {
        Island* further = out.removeAt(0, false);
        work.insertAt(further, -1);
        groups.insertAt(group->copyFor(further), -1);
    }
    // Largest first again; each group stays with its island.
    std::vector<UnionGroup*> order(groups.begin(), groups.end());
    std::stable_sort(order.begin(), order.end(),
                     [](UnionGroup* a, UnionGroup* b) { return AbsoluteArea(a->island) > AbsoluteArea(b->island); });
    for (int k = 0; k < int(order.size()); ++k) {
        groups.at(k) = order[size_t(k)];
        work.at(k) = order[size_t(k)]->island;
    }
    return true;
}

bool IslandUnion::unite(Island& a, Island& b, DynPtrArray<Island>& out)
{
    out.deleteAllObjects();
    piecesA.islands.deleteAllObjects();
    piecesB.islands.deleteAllObjects();
    // The pieces are judged against the contours as they were: once cut, a contour has a joint at every
    // crossing, and a ray along a straight edge would meet such joints exactly.
    std::unique_ptr<Island> aWhole(a.clone());
    std::unique_ptr<Island> bWhole(b.clone());
    // A contour that the other meets at one point only is not divided by it.
    int crossingsB = cutBy(b, a, piecesB.islands);
    int crossingsA = crossingsB >= 2 ? cutBy(a, *bWhole, piecesA.islands) : 0;
    bool made = crossingsA >= 2 && crossingsB >= 2 && assemble(*aWhole, *bWhole, out) > 0;
    piecesA.islands.deleteAllObjects();
    piecesB.islands.deleteAllObjects();
    // An outline that did not close would be cut as a broken contour: the islands then stay as they are.
    for (Island* outline : out)
        made = made && outline && outline->isClosed(true);
    if (!made)
        out.deleteAllObjects();
    return made;
}

int IslandUnion::cutBy(Island& island, Island& cutter, DynPtrArray<Island>& out)
{
    out.deleteAllObjects();
    DynPtrArray<ContourHit> hits(true);
    ElementIterator it(MaskContour, &cutter);
    if (it.isValid()) {
        do
            ProfileCrossings(island, *it.element(), hits);
        while (!it.advance());
    }
    if (DistinctHitPoints(hits) < 2)
        return DistinctHitPoints(hits);
    SplitAtHits(island, hits);
    CutAtHits(island, hits, out, false);
    return hits.count();
}

int IslandUnion::assemble(Island& a, Island& b, DynPtrArray<Island>& out)
{
    int made = 0;
    while (piecesA.islandCount() > 0 || piecesB.islandCount() > 0) {
        Island* outline = FirstOutside(*this, piecesA, b, true);
        if (!outline)
            outline = FirstOutside(*this, piecesB, a, false);
        if (!outline)
            break;
        Point3 end = LastEndPoint(*outline, MaskContour);
        bool took = true;
        while (took) {
            bool fromA = Extend(*this, *outline, end, piecesA, b, true);
            bool fromB = Extend(*this, *outline, end, piecesB, a, false);
            took = fromA || fromB;
        }
        // The outer boundary of a union runs like its islands; a boundary round a hole the union closed in
        // runs the other way and is a hole.
        outline->kind = IslandOuter;
        outline->invalidate(true);
        outline->closureState = 0;
        if (outline->signedArea() < 0)
            outline->kind = IslandInner;
        outline->orient();
        outline->invalidate(true);
        outline->signedArea();
        out.insertAt(outline, -1);
        ++made;
    }
    return made;
}

bool IslandUnion::pieceOutside(Island& piece, Island& other, bool shared)
{
    ElementIterator at(MaskAllPaths, &piece);
    Point3 middle = PointAtPosition(piece, piece.length(MaskAllPaths) / 2, &at);
    if (IsNoPoint(middle) || !at.element())
        return false;
    ElementIterator nearest(MaskContour, &other);
    if (other.distanceTo(middle, &nearest, false) <= UnitTolerance() && nearest.element()) {
        // Along the other's contour: the shared stretch is kept once, from the first island, when both
        // contours run the same way there; running against each other it lies between the two.
        if (!shared)
            return false;
        Point3 onOther = nearest.element()->closestPoint(middle);
        double turn = DirectionAt(*at.element(), middle) - DirectionAt(*nearest.element(), onOther);
        return cosd(turn) > 0;
    }
    return !other.containsPoint(middle, nullptr);
}

int IslandUnion::nextUnmerged(int count)
{
    for (int index = 0; index < count; ++index) {
        bool listed = false;
        for (UnionGroup* group : groups)
            listed = listed || (group && group->contains(index));
        if (!listed)
            return index;
    }
    return -1;
}
