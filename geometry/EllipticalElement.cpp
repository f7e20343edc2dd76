#include "geometry/EllipticalElement.h"

#include "foundation/Trig.h"

void EllipticalElement::move(const Point3& offset)
{
    cx += offset.x;
    cy += offset.y;
    extent.offset(offset);
}

void EllipticalElement::update()
{
    setDegenerate(!(rx > 0 && ry > 0));
}

Point3 EllipticalElement::pointAt(double angle) const
{
    Point3 p;
    EllipsePoint(p.x, p.y, cx, cy, rx, ry, angle, rotation);
    return p;
}

double EllipticalElement::ownAngleOf(const Point3& p) const
{
    return NormaliseAngle(VectorAngle(p.y - cy, p.x - cx, true, 0.01) - rotation);
}
