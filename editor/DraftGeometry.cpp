// The geometry of the drawing commands.

#include "editor/DraftGeometry.h"

#include "foundation/Trig.h"
#include "geometry/ArcElement.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double DraftPi = 3.14159265358979323846;

double DraftDirection(const Point3& from, const Point3& to)
{
    return VectorAngle(to.y - from.y, to.x - from.x, true, 0.01);
}

double DraftDistance(const Point3& a, const Point3& b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

}  // namespace

Point3 BulgePoint(const Point3& pointer, const Point3& p1, const Point3& p2)
{
    // The result lies on the chord's perpendicular bisector. For points (0,0) and (10,0) and a
    // pointer at (8,3), d is 3 and the result is (5,3).
    const Point3 m((p1.x + p2.x) / 2, (p1.y + p2.y) / 2, 0);
    const double chord = DraftDistance(p1, p2);
    // Coincident points give no normal, and dividing by the chord would fail.
    if (chord <= 0)
        return m;
    const double ux = (p2.x - p1.x) / chord, uy = (p2.y - p1.y) / chord;
    // The pointer's distance from the chord's line, laid off along the normal either way.
    const double d = std::fabs((pointer.x - p1.x) * uy - (pointer.y - p1.y) * ux);
    const Point3 a(m.x - uy * d, m.y + ux * d, 0), b(m.x + uy * d, m.y - ux * d, 0);
    return DraftDistance(b, pointer) < DraftDistance(a, pointer) ? b : a;
}

bool TangentArcThrough(const Point3& s, double direction, const Point3& p, ArcElement& arc)
{
    const double chord = DraftDistance(s, p);
    double theta = DraftDirection(s, p) - direction;
    // Brings theta into (-180, 180] so that its sign tells the turning side: 350 becomes -10, a
    // clockwise arc.
    while (theta > 180)
        theta -= 360;
    while (theta <= -180)
        theta += 360;
    const bool clockwise = theta < 0;
    arc.clockwise = clockwise ? 1 : 0;
    const double sine = std::fabs(sind(theta));
    // A point straight ahead or behind has no tangent arc. On this return the arc's clockwise flag
    // has already been changed, but its centre, radius and angles have not.
    if (chord <= 0 || sine < 1e-12)
        return false;
    // A nearly straight continuation keeps a huge but finite radius.
    const double radius = 1 / sine >= 1e10 ? 1 / sine : chord / 2 / sine;
    // The centre lies square to the start direction, on the side of the turn. From (0,0) in
    // direction 0 to (10,10), theta is 45, the radius 10 and the centre (0,10).
    const double normal = direction + (clockwise ? -90 : 90);
    arc.cx = s.x + radius * cosd(normal);
    arc.cy = s.y + radius * sind(normal);
    arc.r = radius;
    arc.angleStart = NormaliseAngle(normal + 180);
    arc.angleEnd = DraftDirection(Point3(arc.cx, arc.cy, 0), p);
    arc.update();
    arc.extentValid = 0;
    return true;
}

Point3 ArcCentreForRadius(const Point3& s, const Point3& e, double r, const Point3& closeTo)
{
    const Point3 m((s.x + e.x) / 2, (s.y + e.y) / 2, 0);
    const double half = DraftDistance(s, e) / 2;
    // A circle this small cannot span the two points with a centre off the chord, so the midpoint
    // is returned.
    if (half <= 0 || r <= half)
        return m;
    // Points 6 apart with radius 5 give half 3 and h 4, so the centre lies 4 to either side of the
    // midpoint.
    const double h = std::sqrt(r * r - half * half);
    const double ux = (e.x - s.x) / (2 * half), uy = (e.y - s.y) / (2 * half);
    const Point3 a(m.x - uy * h, m.y + ux * h, 0), b(m.x + uy * h, m.y - ux * h, 0);
    return DraftDistance(b, closeTo) < DraftDistance(a, closeTo) ? b : a;
}

bool TangentLineBetween(const Point3& c1, double r1, const Point3& c2, double r2, bool inner, const Point3& closeTo,
                        Point3& t1, Point3& t2)
{
    const double d = DraftDistance(c1, c2);
    if (d <= 1e-9)
        return false;
    const double base = DraftDirection(c1, c2);
    // The normal from each centre to its tangent point makes the angle a with the line of centres; the
    // inner tangent has the second circle's point on the far side.
    const double q = inner ? (r1 + r2) / d : (r1 - r2) / d;
    // No such tangent exists, and acos would have no result: inner tangents of radii 3 and 2 at
    // distance 4 give 1.25. t1 and t2 stay unchanged.
    if (std::fabs(q) > 1)
        return false;
    const double a = RadToDeg(std::acos(q));
    bool found = false;
    double best = 0;
    for (double sign : {1.0, -1.0}) {
        const double n1 = base + sign * a;
        const double n2 = inner ? n1 + 180 : n1;
        const Point3 p1(c1.x + r1 * cosd(n1), c1.y + r1 * sind(n1), 0);
        const Point3 p2(c2.x + r2 * cosd(n2), c2.y + r2 * sind(n2), 0);
        // The two mirrored tangents are compared by their point on the second circle; on a tie the
        // first one stays.
        const double reach = DraftDistance(p2, closeTo);
        if (!found || reach < best) {
            t1 = p1;
            t2 = p2;
            best = reach;
            found = true;
        }
    }
    return true;
}

int AppendRoundedRectangle(IslandPath& path, const Point3& a, const Point3& b, double r, double tol)
{
    const double cx = (a.x + b.x) / 2, cy = (a.y + b.y) / 2;
    const double w = std::fabs(b.x - a.x) / 2, h = std::fabs(b.y - a.y) / 2;
    // A 20 by 10 rectangle with radius 8 gets radius 5, which makes sh 0 and drops the vertical
    // sides.
    r = std::min(std::fabs(r), std::min(w, h));
    const double sw = std::max(w - r, 0.0), sh = std::max(h - r, 0.0);
    // Two points per side, clockwise from the top side's left end; each corner's rounding centre.
    const Point3 points[8] = {{cx - sw, cy + h, 0}, {cx + sw, cy + h, 0}, {cx + w, cy + sh, 0}, {cx + w, cy - sh, 0},
                              {cx + sw, cy - h, 0}, {cx - sw, cy - h, 0}, {cx - w, cy - sh, 0}, {cx - w, cy + sh, 0}};
    const Point3 centres[4] = {{cx + sw, cy + sh, 0}, {cx + sw, cy - sh, 0}, {cx - sw, cy - sh, 0},
                               {cx - sw, cy + sh, 0}};
    int added = 0;
    // The corner after the top side runs from 90 down to 0, and each later one starts 90 degrees
    // lower, matching the order of centres.
    double cornerStart = 90;
    for (int side = 0; side < 4; ++side) {
        const Point3& p = points[2 * side];
        const Point3& q = points[2 * side + 1];
        if (DraftDistance(p, q) > tol) {
            path.append(new LineElement(p.x, p.y, q.x, q.y));
            ++added;
        }
        if (r > tol) {
            const Point3& c = centres[side];
            path.append(new ArcElement(c.x, c.y, r, NormaliseAngle(cornerStart), NormaliseAngle(cornerStart - 90), 1));
            ++added;
        }
        cornerStart -= 90;
    }
    return added;
}

double UnrolledHeight(double d, double R)
{
    const double s = d < 0 ? -1 : 1;
    // The height d becomes the arc length on a circle of radius R: d 5 with R 10 is 30 degrees,
    // about 5.236. From R upwards the result stays at a quarter of the circumference, with the
    // sign of d.
    if (std::fabs(d) < R)
        return s * R * DegToRad(arcsind(std::fabs(d), R, true, 0.01));
    return s * R * DraftPi / 2;
}
