#include "geometry/OutlineNotches.h"

#include "geometry/ContourOperations.h"
#include "geometry/GeometryInternal.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "geometry/PathElement.h"

#include <vector>

namespace {

// The contour's corners and the middles of its curves, in order.
std::vector<Point3> ContourPolygon(Island& island)
{
    std::vector<Point3> polygon;
    ElementIterator it(MaskContour, &island);
    if (!it.isValid())
        return polygon;
    do {
        PathElement* element = it.element();
        polygon.push_back(element->startPoint());
        polygon.push_back(element->midPoint());
    } while (!it.advance());
    return polygon;
}

// Winding test: whether the point lies inside the closed polygon, whichever way it runs.
bool InsidePolygon(const std::vector<Point3>& polygon, const Point3& p)
{
    bool inside = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Point3 &a = polygon[i], &b = polygon[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

// A point well inside the stretch: the middle of its middle element.
Point3 MiddleOf(Island& stretch)
{
    std::vector<PathElement*> elements;
    ElementIterator it(MaskContour, &stretch);
    if (!it.isValid())
        return NoPoint();
    do
        elements.push_back(it.element());
    while (!it.advance());
    return elements[elements.size() / 2]->midPoint();
}

// The two stretches of a contour cut at its two crossings with another; the one whose middle lies inside
// (wantInside) or outside the other contour's polygon, or none.
Island* StretchOf(Island& contour, DynPtrArray<ContourHit>& hits, const std::vector<Point3>& other, bool wantInside,
                  DynPtrArray<Island>& pieces)
{
    if (SplitAtHits(contour, hits) != 2 || CutAtHits(contour, hits, pieces, false) != 2)
        return nullptr;
    Island* found = nullptr;
    for (Island* piece : pieces) {
        const Point3 middle = MiddleOf(*piece);
        if (piece && InsidePolygon(other, middle) == wantInside) {
            if (found)
                return nullptr;
            found = piece;
        }
    }
    return found;
}

// Each crossing is worked out once on either contour, the two a rounding apart where they meet at a
// shallow angle: the notch's ends are put exactly on the kept stretch's, so the joined outline closes.
void SnapEnds(Island& kept, Island& notch)
{
    const Point3 from = LastEndPoint(kept, MaskContour), to = FirstStartPoint(kept, MaskContour);
    ElementIterator first(uint32_t(MaskContour) | SkipNotchesAndMarks, &notch);
    if (first.isValid())
        first.element()->setStartPoint(from);
    ElementIterator last(uint32_t(MaskContour) | SkipNotchesAndMarks, &notch);
    if (last.last() && last.isValid())
        last.element()->setEndPoint(to);
}

bool Notch(Island& outline, Island& hole)
{
    Extent a, b;
    outline.extents(a, MaskContour);
    hole.extents(b, MaskContour);
    if (!a.intersects(b))
        return false;
    DynPtrArray<ContourHit> onOutline, onHole;
    {
        ElementIterator it(MaskContour, &hole);
        if (!it.isValid())
            return false;
        do
            ProfileCrossings(outline, *it.element(), onOutline);
        while (!it.advance());
    }
    if (DistinctHitPoints(onOutline) != 2)
        return false;
    {
        ElementIterator it(MaskContour, &outline);
        do
            ProfileCrossings(hole, *it.element(), onHole);
        while (!it.advance());
    }
    if (DistinctHitPoints(onHole) != 2)
        return false;
    const std::vector<Point3> outlinePolygon = ContourPolygon(outline), holePolygon = ContourPolygon(hole);
    DynPtrArray<Island> outlinePieces, holePieces;
    Island* kept = StretchOf(outline, onOutline, holePolygon, false, outlinePieces);
    Island* notch = StretchOf(hole, onHole, outlinePolygon, true, holePieces);
    bool done = false;
    if (kept && notch) {
        // Both run with the material on their right, so the hole's stretch inside starts where the
        // outline's stretch outside ends; turned round should a hole run the other way.
        if (!SamePlace(LastEndPoint(*kept, MaskContour), FirstStartPoint(*notch, MaskContour)))
            notch->reverse(false);
        if (SamePlace(LastEndPoint(*kept, MaskContour), FirstStartPoint(*notch, MaskContour)) &&
            SamePlace(LastEndPoint(*notch, MaskContour), FirstStartPoint(*kept, MaskContour))) {
            SnapEnds(*kept, *notch);
            Island joined(IslandOuter);
            ContourCopier copier;
            copier.copyAll(joined, *kept);
            copier.copyAll(joined, *notch);
            joined.purgeEmptyPaths(true);
            outline.paths.deleteAllObjects();
            while (joined.paths.count() > 0)
                outline.appendPath(joined.paths.removeAt(0, false));
            done = true;
        }
    }
    outlinePieces.deleteAllObjects();
    holePieces.deleteAllObjects();
    outline.invalidate(true);
    outline.closureState = 0;
    outline.orient();
    outline.invalidate(true);
    hole.invalidate(true);
    return done;
}

} // namespace

int NotchCrossingHoles(Part& part)
{
    int notched = 0;
    for (int o = 0; o < part.islandCount(); ++o) {
        Island* outline = part.island(o);
        if (!outline || outline->kind != IslandOuter)
            continue;
        for (int h = part.islandCount() - 1; h >= 0; --h) {
            Island* hole = part.island(h);
            if (!hole || hole->kind != IslandInner || !Notch(*outline, *hole))
                continue;
            part.islands.removeAt(h, true);
            if (h < o)
                --o;
            ++notched;
        }
    }
    return notched;
}

void DropOrNotchOpenings(Part& part)
{
    Island* outline = nullptr;
    for (Island* island : part.islands)
        if (island && island->kind == IslandOuter)
            outline = island;
    if (!outline)
        return;
    Extent piece;
    outline->extents(piece, MaskContour);
    for (int i = part.islandCount() - 1; i >= 0; --i) {
        Island* island = part.island(i);
        if (!island || island->kind != IslandInner)
            continue;
        Extent box;
        island->extents(box, MaskContour);
        if (!box.intersects(piece))
            part.islands.removeAt(i, true);
    }
    NotchCrossingHoles(part);
}
