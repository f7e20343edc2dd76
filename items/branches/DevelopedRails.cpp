#include "items/branches/DevelopedRails.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/model/Item.h"

#include <cmath>

DevelopedRails DevelopRails(Item& item, PointList& ringA, PointList& ringB)
{
    DevelopedRails rails;
    const int count = ringA.count() - 1;
    if (count < 1 || ringB.count() != ringA.count())
        return rails;
    std::vector<Point3> corners;
    item.developTriangulated(ringA, ringB, 0, count, 0, 0, 0, nullptr, &corners, nullptr, 0, 0, 0);
    rails.part.reset(item.parts.count() > 0 ? item.parts.removeAt(item.parts.count() - 1, false) : nullptr);
    // The corners in outline order: B0, A0 ... An, Bn ... B1.
    if (int(corners.size()) != 2 * count + 2)
        return rails;
    rails.fa.assign(corners.begin() + 1, corners.begin() + count + 2);
    rails.fb.resize(size_t(count) + 1);
    rails.fb[0] = corners[0];
    for (int i = 0; i < count; ++i)
        rails.fb[size_t(count - i)] = corners[size_t(count + 2 + i)];
    return rails;
}

void DevelopedRails::placeOn(int i, int j, const Point3& P, const Point3& Q)
{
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

void LineToRailPoint(Item& item, const Point3& p)
{
    double x = 0, y = 0;
    item.penPosition(x, y);
    item.lineBy(p.x - x, p.y - y, 0, 0);
}

void RunAlongRail(Item& item, const std::vector<Point3>& rail, int from, int to)
{
    const int step = to >= from ? 1 : -1;
    for (int i = from; i != to + step; i += step)
        LineToRailPoint(item, rail[size_t(i)]);
}
