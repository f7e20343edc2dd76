/*
 * Answers what depends only on the centre, radius, start angle and sense. Directions from the
 * centre come from directionOf, and pointAt turns them back into points on the circle.
 */
#include "geometry/CircularElement.h"

#include "foundation/Trig.h"

void CircularElement::move(const Point3& offset)
{
    cx += offset.x;
    cy += offset.y;
    // Shifting the box along keeps a cached one valid without recomputing it.
    extent.offset(offset);
}

Point3 CircularElement::pointAt(double angle) const
{
    Point3 p;
    PolarPoint(p.x, p.y, cx, cy, r, angle);
    return p;
}

double CircularElement::directionOf(const Point3& p) const
{
    return VectorAngle(p.y - cy, p.x - cx, true, 0.01);
}

double CircularElement::startAngle() const
{
    return NormaliseAngle(clockwise ? angleStart - 90 : angleStart + 90);
}

double CircularElement::normalAngle(const Point3& p) const
{
    double a = directionOf(p);
    // Points to the left of travel: outward when clockwise, towards the centre otherwise.
    return clockwise ? a : NormaliseAngle(a + 180);
}

int CircularElement::sideOfPoint(const Point3& p) const
{
    double e = Length3(p.x - cx, p.y - cy, 0);
    if (e > r)
        return clockwise ? 1 : -1;
    if (e < r)
        return clockwise ? -1 : 1;
    return 0;
}

bool CircularElement::perpendicularFoot(const Point3& p, Point3& out) const
{
    out = pointAt(directionOf(p));
    return true;
}
