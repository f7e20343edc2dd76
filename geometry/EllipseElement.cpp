#include "geometry/EllipseElement.h"

#include "foundation/CursorList.h"
#include "foundation/DynPtrArray.h"
#include "foundation/Trig.h"
#include "geometry/ArcElement.h"
#include "geometry/EllipseArcElement.h"
#include "geometry/GeometryHooks.h"

#include <algorithm>

namespace {

// The replacement of a full ellipse never has fewer arcs than this many steps make.
constexpr int MinimumEllipseSteps = 16;

} // namespace

void InsertEllipseArcs(DynPtrArray<PathElement>& list, int& index, double cx, double cy, double rx, double ry,
                       double rotation, double b, double f, int n)
{
    auto at = [&](int i) {
        double a = (i * f + (n - i) * b) / n;
        Point3 p;
        EllipsePoint(p.x, p.y, cx, cy, rx, ry, a, rotation);
        return p;
    };
    for (int i = 0; i + 2 <= n; i += 2) {
        Point3 centre;
        double r, start, end;
        bool clockwise;
        if (!ArcThroughThreePoints(at(i), at(i + 1), at(i + 2), centre, r, start, end, clockwise))
            continue;
        list.insertAt(new ArcElement(centre.x, centre.y, r, start, end, clockwise ? 1 : 0), ++index);
    }
}

EllipseElement::EllipseElement()
{
    kind = KindEllipse;
}

EllipseElement::EllipseElement(double cx, double cy, double rx, double ry, double angleStart, double rotation,
                               int32_t clockwise)
    : EllipticalElement(cx, cy, rx, ry, angleStart, rotation, clockwise)
{
    kind = KindEllipse;
    update();
}

int EllipseElement::io(Archive& archive)
{
    if (archive.isReading()) {
        extentValid = 0;
        clockwise = 0;
    }
    archive.ioDouble(cx);
    archive.ioDouble(cy);
    archive.ioDouble(rx);
    archive.ioDouble(ry);
    archive.ioDouble(angleStart);
    archive.ioDouble(rotation);
    archive.endFixedPart();
    ioBase(archive);
    return archive.endBlock();
}

Point3 EllipseElement::midPoint() const
{
    return pointAt(NormaliseAngle(angleStart + 180));
}

void EllipseElement::appendPoints(CursorList<Point3>& points) const
{
    AppendTurnPoints(points, angleStart, clockwise, [this](double a) { return pointAt(a); });
}

void EllipseElement::computeExtent()
{
    if (extentValid)
        return;
    EllipseArcElement whole(cx, cy, rx, ry, angleStart, NormaliseAngle(angleStart + 359), rotation, 0);
    whole.computeExtent();
    extent = whole.extent;
    extentValid = 1;
}

PathElement* EllipseElement::transformedCopy(const ElementTransform& transform) const
{
    Point3 c = transform.map(Point3(cx, cy));
    return new EllipseElement(c.x, c.y, rx * transform.scaleX, ry * transform.scaleY, angleStart,
                              rotation + transform.angle, clockwise);
}

PathElement* EllipseElement::clone() const
{
    auto* copy = new EllipseElement(cx, cy, rx, ry, angleStart, rotation, clockwise);
    copyBaseTo(copy);
    return copy;
}

Point3 EllipseElement::closestPoint(const Point3& p) const
{
    return pointAt(ownAngleOf(p));
}

bool EllipseElement::expandInto(DynPtrArray<PathElement>& list, int& index, int segments) const
{
    int n = segments ? segments : SegmentsForDiameter(2 * rx);
    n = std::max(n, MinimumEllipseSteps);
    // Each arc takes two steps; an odd count would run the last arc past the start.
    n += n % 2;
    double b = clockwise ? angleStart + 360 : angleStart;
    double f = clockwise ? angleStart : angleStart + 360;
    InsertEllipseArcs(list, index, cx, cy, rx, ry, rotation, b, f, n);
    return true;
}
