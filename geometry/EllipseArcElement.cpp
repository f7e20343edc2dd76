#include "geometry/EllipseArcElement.h"

#include "foundation/CursorList.h"
#include "foundation/DynPtrArray.h"
#include "foundation/Trig.h"
#include "geometry/ArcElement.h"
#include "geometry/EllipseElement.h"
#include "geometry/GeometryHooks.h"

#include <algorithm>

namespace {

// No arc of the replacement chain spans more than this.
constexpr double LargestExpansionStep = 45;

} // namespace

EllipseArcElement::EllipseArcElement()
{
    kind = KindEllipseArc;
}

EllipseArcElement::EllipseArcElement(double cx, double cy, double rx, double ry, double angleStart, double angleEnd,
                                     double rotation, int32_t clockwise)
    : EllipticalElement(cx, cy, rx, ry, angleStart, rotation, clockwise), angleEnd(angleEnd)
{
    kind = KindEllipseArc;
    update();
}

int EllipseArcElement::io(Archive& archive)
{
    if (archive.isReading())
        extentValid = 0;
    archive.ioDouble(cx);
    archive.ioDouble(cy);
    archive.ioDouble(rx);
    archive.ioDouble(ry);
    archive.ioDouble(angleStart);
    archive.ioDouble(angleEnd);
    archive.ioDouble(rotation);
    archive.ioInt(clockwise);
    archive.endFixedPart();
    ioBase(archive);
    return archive.endBlock();
}

Point3 EllipseArcElement::midPoint() const
{
    double w = DeltaAngle(angleStart, angleEnd, clockwise != 0);
    return pointAt(clockwise ? angleStart - w / 2 : angleStart + w / 2);
}

void EllipseArcElement::appendPoints(CursorList<Point3>& points) const
{
    AppendSweepPoints(points, angleStart, angleEnd, clockwise, [this](double a) { return pointAt(a); });
}

void EllipseArcElement::computeExtent()
{
    if (extentValid)
        return;
    double lo, hi;
    AngleSpan(angleStart, angleEnd, clockwise != 0, lo, hi);
    Point3 s = pointAt(angleStart);
    extent = Extent(s, s);
    for (int i = 0; lo + i <= hi; ++i) {
        Point3 p = pointAt(lo + i);
        extent.minX() = std::min(extent.minX(), p.x);
        extent.minY() = std::min(extent.minY(), p.y);
        extent.maxX() = std::max(extent.maxX(), p.x);
        extent.maxY() = std::max(extent.maxY(), p.y);
    }
    extentValid = 1;
}

PathElement* EllipseArcElement::transformedCopy(const ElementTransform& transform) const
{
    Point3 c = transform.map(Point3(cx, cy));
    return new EllipseArcElement(c.x, c.y, rx * transform.scaleX, ry * transform.scaleY, angleStart, angleEnd,
                                 rotation + transform.angle, clockwise);
}

PathElement* EllipseArcElement::clone() const
{
    auto* copy = new EllipseArcElement(cx, cy, rx, ry, angleStart, angleEnd, rotation, clockwise);
    copyBaseTo(copy);
    return copy;
}

Point3 EllipseArcElement::closestPoint(const Point3& p) const
{
    return pointAt(NearestInSweep(ownAngleOf(p), angleStart, angleEnd, clockwise != 0));
}

bool EllipseArcElement::expandInto(DynPtrArray<PathElement>& list, int& index, int segments) const
{
    double b = NormaliseAngle(angleStart);
    double f = NormaliseAngle(angleEnd);
    // Equal angles are a whole turn, as the box and the drawing take them.
    if (!clockwise) {
        if (f <= b)
            f += 360;
    } else {
        if (b <= f)
            b += 360;
    }
    double w = clockwise ? b - f : f - b;
    int n = segments;
    if (n == 0) {
        int g = std::max(SegmentsForDiameter(2 * rx), 1);
        double step = std::min(LargestExpansionStep, 360.0 / g);
        for (double left = w; left > 0; left -= step)
            n += 2;
    }
    if (n == 2)
        n = 4;
    n += n % 2;
    if (n > 0)
        InsertEllipseArcs(list, index, cx, cy, rx, ry, rotation, b, f, n);
    return true;
}
