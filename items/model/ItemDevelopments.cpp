// Surface developments: the sheet between two point rings laid out flat by triangles, and single rings
// unrolled from a cylinder, a cone or a tapered surface. A girth off by a millimetre leaves a gap at the
// seam, so every rung and rail step keeps its 3D length.

#include "items/model/Item.h"

#include "foundation/Point3.h"
#include "foundation/Trig.h"
#include "items/model/CrossSection.h"
#include "items/model/DevelopmentRails.h"
#include "geometry/Island.h"
#include "items/model/ItemInternal.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double AngleTol = 0.01;

std::vector<Point3D> Points(PointList& ring)
{
    std::vector<Point3D> points;
    for (int i = 0; i < ring.count(); ++i)
        points.push_back(ring.at(i));
    return points;
}

bool Holds(const std::vector<int32_t>* list, int value)
{
    return list && std::find(list->begin(), list->end(), value) != list->end();
}

} // namespace

void Item::developTriangulated(PointList& ringA, PointList& ringB, int from, int to, double stepA, double stepB,
                               int straight, std::vector<double>* angles, std::vector<Point3>* points,
                               const std::vector<int32_t>* notchAt, int rotate, int fit, int fitMode)
{
    const std::vector<Point3D> a = Points(ringA), b = Points(ringB);
    if (from == -1)
        from = 0;
    if (to == -1)
        to = int(a.size()) - 1;
    // Both rings must hold the range; a range they do not hold develops nothing rather than reading past them.
    if (from < 0 || to < from || to >= int(a.size()) || to >= int(b.size()))
        return;
    RailSteps steps;
    steps.stepA = stepA;
    steps.stepB = stepB;
    steps.straight = straight != 0;
    const Rails rails = LayOutRails(a, b, from, to, steps, unitScale());
    const int n = to - from;
    auto record = [&](const Point3& start, double direction) {
        if (points)
            points->push_back(start);
        if (angles)
            angles->push_back(direction);
    };
    auto lineTo = [&](const Point3& p, const Point3& q) {
        lineBy(q.x - p.x, q.y - p.y, 1, 0);
        record(p, VectorAngle(q.y - p.y, q.x - p.x, false, AngleTol));
    };

    beginPart();
    if (foldLineSetting() != 0) {
        for (int i = 0; i <= n; ++i) {
            beginIsland(IslandOpen, 1);
            beginPath(0, 1);
            setPenPosition(rails.a[size_t(i)].x, rails.a[size_t(i)].y);
            lineBy(rails.b[size_t(i)].x - rails.a[size_t(i)].x, rails.b[size_t(i)].y - rails.a[size_t(i)].y, 0, 0);
            finishPath();
            finishIsland(0, 0);
        }
        setPenPosition(0, 0);
    }
    beginIsland(IslandOuter, 1);
    beginPath(1, 0);
    lineByPolar(rails.firstRung, 90);
    record(Point3(0, 0), 90);
    for (int i = 0; i < n; ++i) {
        lineTo(rails.a[size_t(i)], rails.a[size_t(i + 1)]);
        if (Holds(notchAt, i + 2))
            addSectionSizedElement(0, 0);
    }
    lineByPolar(rails.lastRung, 360 - rails.theta);
    record(rails.a[size_t(n)], 360 - rails.theta);
    for (int j = n; j >= 1; --j) {
        lineTo(rails.b[size_t(j)], rails.b[size_t(j - 1)]);
        if (Holds(notchAt, j))
            addSectionSizedElement(0, 0);
    }
    finishPath();
    finishIsland(0, 0);
    finishPart(fit, fitMode);
    if (rotate) {
        const Point3& first = rails.b.front();
        const Point3& last = rails.b[size_t(n)];
        rotateCurrentPart(-VectorAngle(last.y - first.y, last.x - first.x, false, AngleTol));
    }
}

// --- ring developments

namespace {

// The flat images of a ring's points, drawn as one "CT" path of a loose island from the image of point 0.
template <class FlatPoint>
Island* DevelopRing(Item& item, PointList& ring, int extraNotches, int applyLeads, FlatPoint flat)
{
    const std::vector<Point3D> points = Points(ring);
    const int count = int(points.size());
    item.beginLooseIsland(IslandInner);
    item.beginPath(0, 0);
    if (count > 0) {
        const Point3 first = flat(0, points[0]);
        item.setPenPosition(first.x, first.y);
        for (int i = 1; i < count; ++i) {
            if (extraNotches && (i == 1 || i == count / 2))
                item.addExtraNotch();
            // From where the pen is: a step too short to draw is taken up by the next one, not lost.
            const Point3 next = flat(i, points[size_t(i)]);
            double x = 0, y = 0;
            item.penPosition(x, y);
            item.lineBy(next.x - x, next.y - y, 0, 0);
        }
    }
    item.finishPath();
    item.finishLooseIsland(applyLeads);
    Island* island = item.currentIsland;
    item.currentIsland = nullptr;
    return island;
}

} // namespace

Island* Item::developCylinderRing(PointList& ring, double diameter, int applyLeads, int extraNotches)
{
    const double r = diameter / 2;
    // The girth of a point is its arc from the top of the cylinder; a point off the surface counts as the top.
    auto girth = [r](const Point3D& p) { return r * arccosd(p.z, r, false, AngleTol) * Pi / 180; };
    const Point3D start = ring.count() ? ring.at(0) : Point3D();
    return DevelopRing(*this, ring, extraNotches, applyLeads, [&](int, const Point3D& p) {
        return Point3(p.x - start.x, girth(p) - girth(start));
    });
}

Island* Item::developConeRing(PointList& ring, double halfAngle, int extraNotches)
{
    const double c = cosd(halfAngle), s = sind(halfAngle);
    // The angle round the axis runs on without a jump where a ring passes angle 0: a closed ring ends at
    // 360 and its image closes the fan's arc, not a chord back to the start.
    double previousPhi = 0;
    return DevelopRing(*this, ring, extraNotches, 1, [&](int i, const Point3D& p) {
        double phi = VectorAngle(p.y, p.z, false, AngleTol);
        if (i > 0) {
            while (phi - previousPhi > 180)
                phi -= 360;
            while (previousPhi - phi > 180)
                phi += 360;
        }
        previousPhi = phi;
        const double slant = c == 0 ? 0 : std::fabs(p.x) / c;
        const double psi = phi * s;
        return Point3(-slant * cosd(psi), slant * sind(psi));
    });
}

Island* Item::drawSaddleOnConeDevelopment(const CrossSection& saddle, double axisAngle, double slope,
                                          int extraNotches)
{
    // One unrolling routine: the saddle is only turned so that the cone's axis lies along x.
    const double c = cosd(axisAngle), s = sind(axisAngle);
    PointList ring;
    for (const Point3D* p : saddle.points)
        if (p)
            ring.insertAt(Point3D(p->x * c + p->y * s, -p->x * s + p->y * c, p->z));
    return developConeRing(ring, slope, extraNotches);
}

Island* Item::developTaperedRing(PointList& ring, double slope, double taper, int extraNotches)
{
    const double sa = sind(slope), ca = cosd(slope), tb = tand(taper);
    auto flat = [&](int, const Point3D& p) {
        const double e = p.y - tb * std::fabs(p.x);
        const double g = CheckedSqrt(e * e + p.z * p.z);
        double x = 0;
        if (std::fabs(p.z) >= 0.01 && g != 0)
            x = (p.z < 0 ? -1 : 1) * g * arcsind(std::fabs(p.z), g, false, AngleTol) * Pi / 180;
        const double y = (sa == 0 ? 0 : std::fabs(p.x) / sa) - ca * (g - e);
        return Point3(x, y);
    };
    // The pen stands for the image of point 0 at (0, 0).
    const Point3 start = ring.count() ? flat(0, ring.at(0)) : Point3();
    return DevelopRing(*this, ring, extraNotches, 1, [&](int i, const Point3D& p) {
        const Point3 q = flat(i, p);
        return Point3(q.x - start.x, q.y - start.y);
    });
}
