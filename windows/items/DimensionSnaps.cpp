/*
 * Turns a part's contour into lists of points that can be picked, and finds which of them, or
 * which element, a cursor position hits. The sets that BuildDimensionSnaps returns are the input
 * of FindDimensionHot. Within a set, points and codes run in parallel, so an index into one holds
 * for the other. The sets keep iterators into the part, so the part must outlive them.
 */
#include "windows/items/DimensionSnaps.h"

#include "geometry/Island.h"
#include "geometry/Part.h"
#include "geometry/PathElement.h"

#include <cmath>

namespace {

constexpr int SnapStart = 1, SnapEnd = 2, SnapMiddle = 3, SnapCentre = 4, SnapQuarter0 = 5;

// The quarter points by direction: 0, 90, 180, 270 degrees.
const double QuarterX[] = {1, 0, -1, 0};
const double QuarterY[] = {0, 1, 0, -1};

}  // namespace

std::vector<DimensionSnapSet> BuildDimensionSnaps(Part& part, double onArcTolerance)
{
    std::vector<DimensionSnapSet> sets;
    for (int i = 0; i < part.islandCount(); ++i) {
        Island* island = part.island(i);
        if (!island)
            continue;
        // advance answers 1 when it wrapped round to the first element.
        for (ElementIterator it(MaskContour, island); it.isValid(); ) {
            PathElement* e = it.element();
            DimensionSnapSet set{it, {}, {}};
            auto add = [&](const Point3& p, int code) {
                set.points.push_back(p);
                set.codes.push_back(code);
            };
            if (!e) {
            } else if (e->kind == KindLine) {
                add(e->startPoint(), SnapStart);
                add(e->endPoint(), SnapEnd);
                add(e->midPoint(), SnapMiddle);
            } else if (e->kind == KindCircle || e->kind == KindArc) {
                const Point3 c = e->centre();
                const double r = e->radius();
                if (e->kind == KindArc) {
                    add(e->startPoint(), SnapStart);
                    add(e->endPoint(), SnapEnd);
                }
                add(c, SnapCentre);
                for (int q = 0; q < 4; ++q) {
                    const Point3 p(c.x + r * QuarterX[q], c.y + r * QuarterY[q], 0);
                    // An arc about (0, 0) with radius 10 from 0 to 90 degrees keeps (10, 0) and
                    // (0, 10) as codes 5 and 6; (-10, 0) is about 14 from the arc's nearest point
                    // and is dropped.
                    if (e->kind == KindCircle || e->closestPoint(p).distanceTo(p) < onArcTolerance)
                        add(p, SnapQuarter0 + q);
                }
            }
            if (!set.points.empty())
                sets.push_back(std::move(set));
            // Without this break a closed contour would be walked for ever, since the iterator
            // stays valid when it wraps.
            if (it.advance())
                break;
        }
    }
    return sets;
}

DimensionHot FindDimensionHot(std::vector<DimensionSnapSet>& sets, const Point3& cursor, double pick)
{
    DimensionHot hot;
    // The search starts at twice the reach, but the test after the loops still demands less than
    // pick: with pick 5 a point at 7 is recorded and then refused.
    double best = 2 * pick;
    for (size_t s = 0; s < sets.size(); ++s)
        for (size_t k = 0; k < sets[s].points.size(); ++k) {
            const double d = sets[s].points[k].distanceTo(cursor);
            if (d < best) {
                best = d;
                hot.set = int(s);
                hot.index = int(k);
            }
        }
    if (hot.set >= 0 && best < pick) {
        hot.hot = hot.point = true;
        hot.code = sets[size_t(hot.set)].codes[size_t(hot.index)];
        hot.at = sets[size_t(hot.set)].points[size_t(hot.index)];
        return hot;
    }
    // Starts afresh, as a refused point may have left its set and index behind.
    hot = DimensionHot();
    best = 2 * pick;
    for (size_t s = 0; s < sets.size(); ++s) {
        PathElement* e = sets[s].at.element();
        if (!e)
            continue;
        const Point3 nearest = e->closestPoint(cursor);
        const double d = nearest.distanceTo(cursor);
        if (d < best) {
            best = d;
            hot.set = int(s);
            hot.at = nearest;
        }
    }
    if (hot.set >= 0 && best < pick) {
        hot.hot = true;
        hot.code = SnapCodeElement;
        return hot;
    }
    return DimensionHot();
}
