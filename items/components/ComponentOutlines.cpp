#include "items/components/ComponentOutlines.h"

#include "foundation/Trig.h"
#include "geometry/ArcElement.h"
#include "geometry/IslandPath.h"
#include "items/model/Def3DEllipse.h"
#include "items/model/Item.h"
#include "items/model/Pattern3d.h"

#include <cmath>

namespace {

// Strokes the builder leaves out are not longer than this share of the unit scale.
constexpr double TracerShortest = 0.0004;

double TracerDirection(const Point3& from, const Point3& to)
{
    return VectorAngle(to.y - from.y, to.x - from.x, true, 0.01);
}

} // namespace

void OutlineTracer::start(const Point3& p)
{
    item.setPenPosition(p.x, p.y);
    drawn = false;
}

bool OutlineTracer::beginPiece(const Point3& to)
{
    double x = 0, y = 0;
    item.penPosition(x, y);
    if (std::hypot(to.x - x, to.y - y) <= TracerShortest * item.unitScale())
        return false;
    if (drawn && notch)
        item.addElement(const_cast<PathElement*>(notch), 1);
    drawn = true;
    return true;
}

void OutlineTracer::line(const Point3& to)
{
    if (beginPiece(to))
        lineWithoutNotch(to);
}

void OutlineTracer::lineWithoutNotch(const Point3& to)
{
    double x = 0, y = 0;
    item.penPosition(x, y);
    item.lineBy(to.x - x, to.y - y);
}

void OutlineTracer::arc(const Point3& from, const Point3& middle, const Point3& to)
{
    Point3 centre;
    double radius = 0, startAngle = 0, endAngle = 0;
    bool clockwise = false;
    if (!ArcThroughThreePoints(from, middle, to, centre, radius, startAngle, endAngle, clockwise)) {
        line(to);
        return;
    }
    if (!beginPiece(to))
        return;
    // From the centre found, so that the arc ends on the developed point whatever the pen's rounding.
    if (IslandPath* path = item.currentPath)
        path->append(new ArcElement(centre.x, centre.y, radius, startAngle, endAngle, clockwise ? 1 : 0));
    item.setPenPosition(to.x, to.y);
}

void OutlineTracer::connectorEdge(const Point3& from, const Point3& to, int end)
{
    item.setPenPosition(from.x, from.y);
    item.drawConnectorEdge(from.distanceTo(to), TracerDirection(from, to), end, 0, 0, 1, 1, 0, 1, 1);
    item.setPenPosition(to.x, to.y);
}

void FillBetweenChains(Pattern3d& model, const std::vector<Point3D>& a, const std::vector<Point3D>& b)
{
    size_t i = 0, j = 0;
    while (i + 1 < a.size() || j + 1 < b.size()) {
        const bool alongA = j + 1 >= b.size() ||
                            (i + 1 < a.size() && a[i + 1].distanceTo(b[j]) <= a[i].distanceTo(b[j + 1]));
        if (alongA) {
            model.addTriangle(a[i], a[i + 1], b[j], 0, -1);
            ++i;
        } else {
            model.addTriangle(a[i], b[j + 1], b[j], 0, -1);
            ++j;
        }
    }
}

void AddWallFace(Pattern3d& model, const Point3D& p0, const Point3D& p1, const Point3D& p2, const Point3D& p3,
                 int edgeMask)
{
    std::vector<Point3D> corners;
    for (const Point3D* p : {&p0, &p1, &p2, &p3})
        if (corners.empty() || corners.back().distanceTo(*p) > 1e-9)
            corners.push_back(*p);
    if (corners.size() > 1 && corners.back().distanceTo(corners.front()) <= 1e-9)
        corners.pop_back();
    if (corners.size() == 4)
        model.addQuadFace(corners[0], corners[1], corners[2], corners[3], edgeMask, -1, 1, 0);
    else if (corners.size() == 3)
        model.addTriangle(corners[0], corners[1], corners[2], edgeMask, -1);
}

std::vector<Point3D> CurvePoints(const Def3DEllipse& curve)
{
    DynPtrArray<Point3D> points;
    curve.appendPoints(points);
    std::vector<Point3D> ordered;
    for (const Point3D* p : points)
        ordered.push_back(*p);
    points.deleteAllObjects();
    return ordered;
}
