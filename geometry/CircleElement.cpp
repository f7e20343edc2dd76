/*
 * Implements the full circle on top of the shared centre, radius, start angle and sense. The sense
 * decides which side counts as right, the sign of the area and whether a sideways move grows or
 * shrinks the radius. The box is cached behind extentValid, so code that changes the centre or
 * radius has to clear that flag, while update refreshes the degenerate mark after a radius change.
 * Cutting the circle yields new arcs and leaves it unchanged.
 */
#include "geometry/CircleElement.h"

#include "foundation/CursorList.h"
#include "foundation/DynPtrArray.h"
#include "foundation/Trig.h"
#include "geometry/ArcElement.h"
#include "geometry/EllipseElement.h"
#include "geometry/ElementIntersection.h"
#include "geometry/GeometryHooks.h"

#include <algorithm>
#include <cmath>

CircleElement::CircleElement()
{
    kind = KindCircle;
}

CircleElement::CircleElement(double cx, double cy, double r, double angleStart, int32_t clockwise)
    : CircularElement(cx, cy, r, angleStart, clockwise)
{
    kind = KindCircle;
    update();
}

int CircleElement::io(Archive& archive)
{
    if (archive.isReading())
        extentValid = 0;
    // The order of these calls is the stored layout, for reading and writing alike.
    archive.ioDouble(cx);
    archive.ioDouble(cy);
    archive.ioDouble(r);
    archive.ioInt(clockwise);
    archive.ioDouble(angleStart);
    archive.endFixedPart();
    ioBase(archive);
    return archive.endBlock();
}

void CircleElement::update()
{
    // Written as a negation so that a NaN radius counts as degenerate too, besides zero and
    // negative ones.
    setDegenerate(!(r > 0));
}

void CircleElement::appendPoints(CursorList<Point3>& points) const
{
    AppendTurnPoints(points, angleStart, clockwise, [this](double a) { return pointAt(a); });
}

void CircleElement::computeExtent()
{
    if (extentValid)
        return;
    extent = Extent::fromBounds(cx - r, cy - r, cx + r, cy + r);
    extentValid = 1;
}

PathElement* CircleElement::transformedCopy(const ElementTransform& transform) const
{
    Point3 c = transform.map(centre());
    if (transform.scalesDiffer())
        return new EllipseElement(c.x, c.y, transform.scaleX * r, transform.scaleY * r, angleStart, transform.angle,
                                  clockwise);
    return new CircleElement(c.x, c.y, transform.scaleX * r, NormaliseAngle(angleStart + transform.angle),
                             clockwise);
}

PathElement* CircleElement::clone() const
{
    auto* copy = new CircleElement(cx, cy, r, angleStart, clockwise);
    copyBaseTo(copy);
    return copy;
}

bool CircleElement::touchesCoordinate(double value, int axis)
{
    // Start and end coincide, so one point is tested, by exact comparison without a tolerance.
    Point3 s = startPoint();
    switch (axis) {
    case 0: case 1: case 4: return s.x == value;
    case 2: case 3: case 5: return s.y == value;
    default: return false;
    }
}

bool CircleElement::pointOnRight(const Point3& p, int)
{
    double e = Distance(p, centre(), 0);
    double t = UnitTolerance();
    // The right of a clockwise circle is its inside, of a counter-clockwise one its outside. The
    // tolerance widens both, so a point on the circle itself is on the right either way.
    return clockwise ? e < r + t : e > r - t;
}

// Casts an axis-parallel ray from p and answers the coordinate of the nearest crossing along that
// axis, or NoValue. With centre (0, 0), r 5 and p (3, 0), RayUp gives across 3 and h 4; the lower
// crossing at -4 lies behind, so the answer is 4. From (3, -10) both lie ahead and the nearer, -4,
// wins.
double CircleElement::coordinateAt(const Point3& p, int direction)
{
    computeExtent();
    double t = UnitTolerance();
    bool vertical = direction == RayUp || direction == RayDown;
    if (!vertical && direction != RayRight && direction != RayLeft)
        return NoValue;
    // Along the ray's axis: the coordinate of p, of the centre, and the offset across it.
    double along = vertical ? p.y : p.x;
    double centreAlong = vertical ? cy : cx;
    double across = vertical ? p.x - cx : p.y - cy;
    if (vertical ? (p.x < extent.minX() || p.x > extent.maxX()) : (p.y < extent.minY() || p.y > extent.maxY()))
        return NoValue;
    double h = CheckedSqrt(r * r - across * across);
    double lower = (centreAlong - h) - along;
    double upper = (centreAlong + h) - along;
    bool forward = direction == RayUp || direction == RayRight;
    // Distances are signed along the axis; the tolerance lets a crossing at p itself, or just
    // behind it, still count.
    auto admitted = [&](double d) { return forward ? d > -t : d < t; };
    bool haveLower = admitted(lower);
    bool haveUpper = admitted(upper);
    if (!haveLower && !haveUpper)
        return NoValue;
    double chosen = haveLower ? lower : upper;
    if (haveUpper && (!haveLower || std::fabs(lower) > std::fabs(upper)))
        chosen = upper;
    return along + chosen;
}

int CircleElement::intersect(PathElement& other, Point3* first, Point3* second, int bounded)
{
    if (other.kind != KindLine && other.kind != KindCircle && other.kind != KindArc)
        return 0;
    return IntersectCircular(*this, other, first, second, bounded);
}

bool CircleElement::containsPoint(const Point3& p)
{
    computeExtent();
    // A circle of radius 0 has a box without width or height, so it is compared with its centre
    // instead.
    if (extent.width() != 0 && extent.height() != 0)
        return extent.contains(p, 0);
    Point3 c = centre();
    return c.equals(p);
}

void CircleElement::setStartPoint(const Point3& p)
{
    // Only the direction from the centre counts: p need not lie on the circle, and the radius
    // stays.
    angleStart = directionOf(p);
    update();
}

Point3 CircleElement::midPoint() const
{
    return pointAt(NormaliseAngle(angleStart + 180));
}

double CircleElement::radius(double newRadius)
{
    // KeepRadius makes this a plain query; another value is stored and drops the cached box.
    if (newRadius != KeepRadius) {
        r = newRadius;
        extentValid = 0;
        update();
    }
    return r;
}

void CircleElement::rotate(const Point3& about, double angle)
{
    RotatePoint(cx, cy, about, angle);
    angleStart = NormaliseAngle(angleStart + angle);
    extentValid = 0;
}

void CircleElement::offsetSideways(double d)
{
    // Positive d moves to the left of travel, which is inward when counter-clockwise: r 5 and d 2
    // give 3, or 7 when clockwise. A d of 7 would leave -2, which update marks degenerate.
    r = clockwise ? r + d : r - d;
    update();
    extentValid = 0;
    computeExtent();
}

PathElement* CircleElement::offsetCopy(double d) const
{
    // The answer is never null and belongs to the caller; this circle stays as it was.
    PathElement* copy = clone();
    copy->offsetSideways(d);
    return copy;
}

double CircleElement::areaTerm()
{
    double area = Pi * r * r;
    return clockwise ? area : -area;
}

int CircleElement::mirrorX(double x)
{
    // Reflects about the vertical line at x: a centre at 3 mirrored about 5 lands at 7.
    cx = 2 * x - cx;
    angleStart = NormaliseAngle(MirrorAngle(angleStart));
    extentValid = 0;
    return 0;
}

int CircleElement::reverse()
{
    clockwise = clockwise ? 0 : 1;
    return clockwise;
}

Point3 CircleElement::closestPoint(const Point3& p) const
{
    return pointAt(directionOf(p));
}

double CircleElement::length()
{
    return 2 * Pi * r;
}

PathElement* CircleElement::pieceTo(const Point3& p, int keepFirst)
{
    // The cut falls where the direction to p meets the circle, so p may lie off it. keepFirst
    // takes the arc from the start to the cut, otherwise the one from the cut back to the start. A
    // piece shorter than the tolerance is answered as null; any other belongs to the caller.
    double a = directionOf(p);
    PathElement* piece = keepFirst ? new ArcElement(cx, cy, r, angleStart, a, clockwise)
                                   : new ArcElement(cx, cy, r, a, angleStart, clockwise);
    if (piece->length() < UnitTolerance()) {
        delete piece;
        return nullptr;
    }
    return piece;
}

PathElement* CircleElement::pieceAtDistance(double distance, int keepFirst)
{
    double l = length();
    if (l <= 0)
        return nullptr;
    double m = std::min(l, distance);
    if (m <= 0)
        return nullptr;
    // A whole turn stops just short of the start, or the piece would have no sweep at all.
    double b = m >= l ? m / l * 359.99999 : m / l * 360;
    // On a counter-clockwise circle of length 100 starting at 0, distance 25 cuts at 90 degrees:
    // keepFirst gives that quarter, otherwise the remaining 270 degrees.
    double a = NormaliseAngle(clockwise ? angleStart - b : angleStart + b);
    return pieceTo(pointAt(a), keepFirst);
}

bool CircleElement::tangentPoints(const Point3& p, Point3* first, Point3* second)
{
    double d = Distance(centre(), p, 0);
    if (d <= r)
        return false;
    // Tangent and radius meet at a right angle, so the touching points lie on a circle about p
    // with radius sqrt(d² - r²). For d 5 and r 3 that radius is 4.
    CircleElement around(p.x, p.y, CheckedSqrt(d * d - r * r), 0, 0);
    return intersect(around, first, second, 0) > 0;
}

bool CircleElement::bothEndsOnRight(const PathElement& other)
{
    // Only the two ends are tested, so the element may still cross the circle between them. The
    // direction passed has no effect on a circle.
    return pointOnRight(other.startPoint(), RayUp) && pointOnRight(other.endPoint(), RayUp);
}
