/*
 * Holds a single position with a mark character as a path element. Changes of position either
 * clear extentValid, so that computeExtent rebuilds the box on demand, or shift the box along with
 * the point.
 */
#include "geometry/PointElement.h"

#include "foundation/DynPtrArray.h"
#include "foundation/Trig.h"
#include "geometry/CircleElement.h"
#include "geometry/GeometryHooks.h"

PointElement::PointElement()
{
    kind = KindPoint;
}

PointElement::PointElement(double x, double y, char mark) : x(x), y(y), mark(mark)
{
    kind = KindPoint;
}

int PointElement::io(Archive& archive)
{
    if (archive.isReading())
        extentValid = 0;
    archive.ioDouble(x);
    archive.ioDouble(y);
    archive.ioByte(mark);
    archive.endFixedPart();
    ioBase(archive);
    return archive.endBlock();
}

void PointElement::computeExtent()
{
    if (extentValid)
        return;
    // The box reaches 1 unit to each side: a point at (5, 3) gives 4 to 6 by 2 to 4.
    extent = Extent::fromBounds(x - 1, y - 1, x + 1, y + 1);
    extentValid = 1;
}

PathElement* PointElement::clone() const
{
    auto* copy = new PointElement(x, y, mark);
    copyBaseTo(copy);
    return copy;
}

void PointElement::setStartPoint(const Point3& p)
{
    x = p.x;
    y = p.y;
    extentValid = 0;
}

void PointElement::move(const Point3& offset)
{
    x += offset.x;
    y += offset.y;
    extent.offset(offset);
}

void PointElement::rotate(const Point3& about, double angle)
{
    RotatePoint(x, y, about, angle);
    extentValid = 0;
}

int PointElement::mirrorX(double axisX)
{
    // With the axis at 10, x = 7 becomes 13.
    x = 2 * axisX - x;
    extentValid = 0;
    return 0;
}

bool PointElement::expandInto(DynPtrArray<PathElement>& list, int& index, int) const
{
    double r = UnitsAreMetric() ? 1.0 : 0.05;
    // The index is raised first, so the circle lands just behind the given position and index then
    // refers to it.
    list.insertAt(new CircleElement(x, y, r, 0, 0), ++index);
    return true;
}
