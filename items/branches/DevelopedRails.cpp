/*
 * Develops surfaces flat and gives access to their edges as two point rails, which can be placed
 * on a chosen line and drawn along. The development's part travels with the rails, so its islands
 * stay aligned when the rails are moved. Further helpers cut a saddle opening into a main, join
 * two sections in the model and collect cut angles from options.
 */
#include "items/branches/DevelopedRails.h"

#include "foundation/CursorList.h"
#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/components/RunWrap.h"
#include "items/model/CrossSection.h"
#include "items/model/Item.h"
#include "items/model/Passer.h"
#include "items/model/PointRing.h"

#include <cmath>
#include <memory>

DevelopedRails DevelopRails(Item& item, PointList& ringA, PointList& ringB)
{
    DevelopedRails rails;
    // The rings hold count + 1 points for count segments, so at least two points are needed.
    const int count = ringA.count() - 1;
    if (count < 1 || ringB.count() != ringA.count())
        return rails;
    std::vector<Point3> corners;
    item.developTriangulated(ringA, ringB, 0, count, 0, 0, 0, nullptr, &corners, nullptr, 0, 0, 0);
    // The finished part is taken off the item's list and owned by the rails from here on, even if
    // the corner check below leaves the rails empty.
    rails.part.reset(item.parts.count() > 0 ? item.parts.removeAt(item.parts.count() - 1, false) : nullptr);
    // The corners in outline order: B0, A0 ... An, Bn ... B1.
    if (int(corners.size()) != 2 * count + 2)
        return rails;
    rails.fa.assign(corners.begin() + 1, corners.begin() + count + 2);
    rails.fb.resize(size_t(count) + 1);
    rails.fb[0] = corners[0];
    // Ring B comes back in reverse. For count 2 the corners are B0, A0, A1, A2, B2, B1, so fb[2]
    // is corner 4 and fb[1] is corner 5.
    for (int i = 0; i < count; ++i)
        rails.fb[size_t(count - i)] = corners[size_t(count + 2 + i)];
    return rails;
}

void DevelopedRails::placeOn(int i, int j, const Point3& P, const Point3& Q)
{
    // These must be copies: the moves below overwrite the rail points while p is still the centre
    // of rotation.
    const Point3 p = fa[size_t(i)], q = fa[size_t(j)];
    const double turn = std::atan2(Q.y - P.y, Q.x - P.x) - std::atan2(q.y - p.y, q.x - p.x);
    const double c = std::cos(turn), s = std::sin(turn);
    auto move = [&](Point3& v) {
        const double x = v.x - p.x, y = v.y - p.y;
        v = Point3(P.x + c * x - s * y, P.y + s * x + c * y);
    };
    for (Point3& v : fa)
        move(v);
    for (Point3& v : fb)
        move(v);
    if (part)
        for (int k = 0; k < part->islandCount(); ++k)
            if (Island* island = part->island(k)) {
                // Applies the same turn about p and the same shift as the points got; the island's
                // angle is in degrees, while turn is in radians.
                island->rotate(p, turn * 180 / Pi);
                island->move(Point3(P.x - p.x, P.y - p.y));
            }
}

void DevelopedRails::copyOtherIslands(Item& item) const
{
    if (!part)
        return;
    for (int k = 0; k < part->islandCount(); ++k)
        if (const Island* island = part->island(k); island && island->kind != IslandOuter)
            item.addIslandCopy(island, 0, 0);
}

void DevelopMainWithSaddle(Item& item, RoundRunWrap& main, const CrossSection& outline, double along,
                           double clearance)
{
    PointList ring;
    for (const Point3D* p : outline.points)
        if (p)
            ring.insertAt(*p);
    std::unique_ptr<Island> opening(item.developCylinderRing(ring, main.diameter, 1, 0));
    Passer passer;
    passer.addInt1(1);
    passer.addInt1(2);
    passer.addInt2(1);
    main.develop(&passer, 0);
    if (opening) {
        opening->reverse(true);
        // Half the clearance is set on the path, with a minus sign: a clearance of 2 gives -1.
        opening->setPathValue(-clearance / 2, false);
        main.placeOpening(opening.get(), along, 0, 90);
    }
    main.cutAlongGirth();
    main.copyPiecesToOwner();
}

void JoinSectionStarts(const CrossSection& a, const CrossSection& b, int count, Pattern3d* model)
{
    DynPtrArray<Point3D> ringA, ringB;
    for (int i = 0; i <= count; ++i) {
        ringA.insertAt(new Point3D(a.pointAt(i)));
        ringB.insertAt(new Point3D(b.pointAt(i)));
    }
    JoinRingsWithSeamEdges(&ringA, &ringB, model, count, 15, -1, 0, 0);
}

std::vector<double> CutAnglesFromOptions(Item& item, int first, int pieces)
{
    CursorList<double> angles;
    angles.addUnique(item.optionValue(first));
    // At most four options are read, however many pieces there are, and the first is read even for
    // a single piece.
    for (int i = 1; i < pieces && i < 4; ++i)
        angles.addUnique(item.optionValue(first + i));
    std::vector<double> out;
    for (int i = 0; i < angles.count(); ++i)
        out.push_back(angles.at(i));
    return out;
}

void LineToRailPoint(Item& item, const Point3& p)
{
    double x = 0, y = 0;
    // Lines are drawn relative to the pen, so its position is fetched afresh for each point.
    item.penPosition(x, y);
    item.lineBy(p.x - x, p.y - y, 0, 0);
}

void RunAlongRail(Item& item, const std::vector<Point3>& rail, int from, int to)
{
    const int step = to >= from ? 1 : -1;
    // The end index is included: from 3 to 1 visits 3, 2 and 1. Equal indices draw one line, to
    // that point.
    for (int i = from; i != to + step; i += step)
        LineToRailPoint(item, rail[size_t(i)]);
}
