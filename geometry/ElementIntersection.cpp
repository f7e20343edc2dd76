#include "geometry/ElementIntersection.h"

#include "foundation/Trig.h"
#include "geometry/ArcElement.h"
#include "geometry/CircleElement.h"
#include "geometry/GeometryHooks.h"
#include "geometry/LineElement.h"

#include <cmath>

namespace {

// A circle or an arc as the intersection sees it.
struct Circular {
    Point3 centre;
    double r = 0;
    bool isArc = false;
    double start = 0;
    double end = 0;
    bool clockwise = false;

    explicit Circular(const PathElement& element)
    {
        if (element.kind == KindArc) {
            auto& arc = static_cast<const ArcElement&>(element);
            centre = Point3(arc.cx, arc.cy);
            r = arc.r;
            isArc = true;
            start = arc.angleStart;
            end = arc.angleEnd;
            clockwise = arc.clockwise != 0;
        } else {
            auto& circle = static_cast<const CircleElement&>(element);
            centre = Point3(circle.cx, circle.cy);
            r = circle.r;
        }
    }

    // A circle holds every angle. An arc holds the angles of its sweep and, like the line boxes, the unit
    // tolerance beyond either end: a joint computed on the neighbour must not fall off by rounding.
    bool holds(double angle) const
    {
        if (!isArc)
            return true;
        double from = clockwise ? end : start;
        double to = clockwise ? start : end;
        double slack = r > 0 ? RadToDeg(UnitTolerance() / r) : 0;
        double sweep = NormaliseAngle(to - from);
        if (sweep + 2 * slack >= 360)
            return true;
        return AngleInSweep(angle, from - slack, to + slack, false);
    }
    double directionOf(const Point3& p) const { return VectorAngle(p.y - centre.y, p.x - centre.x, true, 0.01); }
    Point3 pointAt(double angle) const
    {
        Point3 p;
        PolarPoint(p.x, p.y, centre.x, centre.y, r, angle);
        return p;
    }
};

void Put(Point3* out, const Point3& p)
{
    if (out)
        *out = p;
}

// The counting every circular pair shares.
int Count(bool firstCounts, bool secondCounts, const Point3& a, const Point3& b, Point3* first, Point3* second,
          int bounded)
{
    if (firstCounts)
        Put(first, a);
    if (bounded && !secondCounts)
        return firstCounts ? 1 : 0;
    Put(firstCounts ? second : first, b);
    return 1 + (firstCounts ? 1 : 0);
}

} // namespace

int LineCircleIntersection(const Point3& centre, double r, const Point3& start, const Point3& end, Point3& first,
                           Point3& second)
{
    double dx = end.x - start.x, dy = end.y - start.y;
    double sx = start.x - centre.x, sy = start.y - centre.y;
    double a = dx * dx + dy * dy;
    if (a == 0)
        return 0;
    double b = 2 * (dx * sx + dy * sy);
    double c = sx * sx + sy * sy - r * r;
    double d = b * b - 4 * a * c;
    // d / 4a is r^2 less the squared distance of the line from the centre: a tangent that rounding has moved
    // off the circle, by less than the unit tolerance, still touches it.
    double t = UnitTolerance();
    if (d < 0 && d / (4 * a) >= -(2 * r * t + t * t))
        d = 0;
    if (d < 0)
        return 0;
    double root = std::sqrt(d);
    // Two crossings closer than the tolerance are one touching point, the foot of the perpendicular: a
    // caller that cuts there must not get a piece of no length between them.
    double halfChord = root / (2 * std::sqrt(a));
    if (2 * halfChord <= t) {
        double foot = -b / (2 * a);
        first = Point3(start.x + foot * dx, start.y + foot * dy);
        second = first;
        return 1;
    }
    double t1 = (root - b) / (2 * a);
    double t2 = (-root - b) / (2 * a);
    first = Point3(start.x + t1 * dx, start.y + t1 * dy);
    second = Point3(start.x + t2 * dx, start.y + t2 * dy);
    return 2;
}

int CircleCircleIntersection(const Point3& c1, double r1, const Point3& c2, double r2, double& angleA1,
                             double& angleA2, double& angleB1, double& angleB2)
{
    double d = Distance(c1, c2, 0);
    if (std::fabs(r1 - r2) >= d || r1 + r2 <= d)
        return 0;
    double m = VectorAngle(c2.y - c1.y, c2.x - c1.x, true, 0.01);
    double c = arccosd(r1 * r1 + d * d - r2 * r2, 2 * r1 * d, true, 0.01);
    double f = arccosd(r2 * r2 + d * d - r1 * r1, 2 * r2 * d, true, 0.01);
    angleA1 = m + c;
    angleA2 = m + 180 - f;
    angleB1 = m - c;
    angleB2 = m + 180 + f;
    return 1;
}

int IntersectLines(LineElement& line, LineElement& other, Point3* first, int bounded)
{
    line.computeExtent();
    other.computeExtent();
    Extent overlap = line.extent.intersection(other.extent);
    if (bounded && !overlap.isValid())
        return 0;
    double d1x = line.x2 - line.x1, d1y = line.y2 - line.y1;
    double d2x = other.x2 - other.x1, d2y = other.y2 - other.y1;
    double h = d2y * d1x - d2x * d1y;
    // Parallel, collinear or degenerate.
    if (h == 0)
        return 0;
    double g = (d2x * (line.y1 - other.y1) - (line.x1 - other.x1) * d2y) / h;
    Point3 p(line.x1 + g * d1x, line.y1 + g * d1y);
    if (bounded) {
        double t = UnitTolerance();
        if (p.x < overlap.minX() - t || p.x > overlap.maxX() + t || p.y < overlap.minY() - t ||
            p.y > overlap.maxY() + t)
            return 0;
    }
    Put(first, p);
    return 1;
}

int IntersectCircular(PathElement& circular, PathElement& other, Point3* first, Point3* second, int bounded)
{
    circular.computeExtent();
    other.computeExtent();
    double t = UnitTolerance();
    if (bounded && !Extent(circular.extent).inflate(t).intersects(other.extent))
        return 0;
    Circular self(circular);

    if (other.kind == KindLine) {
        auto& line = static_cast<LineElement&>(other);
        Point3 a, b;
        int candidates = LineCircleIntersection(self.centre, self.r, line.startPoint(), line.endPoint(), a, b);
        auto counts = [&](const Point3& p) {
            return !bounded || (line.extent.contains(p, t) && self.holds(self.directionOf(p)));
        };
        if (candidates == 1) {
            if (!counts(a))
                return 0;
            Put(first, a);
            return 1;
        }
        if (candidates == 0)
            return 0;
        return Count(counts(a), counts(b), a, b, first, second, bounded);
    }

    if (other.kind != KindCircle && other.kind != KindArc)
        return 0;
    Circular them(other);
    double a1, a2, b1, b2;
    if (!CircleCircleIntersection(self.centre, self.r, them.centre, them.r, a1, a2, b1, b2))
        return 0;
    Point3 a = self.pointAt(a1);
    Point3 b = self.pointAt(b1);
    if (!self.isArc && !them.isArc) {
        Put(first, a);
        Put(second, b);
        return 2;
    }
    auto counts = [&](double onSelf, double onThem) {
        return !bounded || (self.holds(onSelf) && them.holds(onThem));
    };
    return Count(counts(a1, a2), counts(b1, b2), a, b, first, second, bounded);
}
