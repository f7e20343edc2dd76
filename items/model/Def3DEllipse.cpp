/*
 * Keeps an elliptic curve in two forms at once: a flat description (box corners, end points,
 * angles) and a chain of straight segments that the curve owns. The constructor derives both from
 * centre, radii and angles; turns and moves then update both in step. Extents and point lists come
 * from the segments. The arc and circle classes pass special cases to the same constructor, and
 * the ramped arc afterwards rewrites the heights of the finished segments.
 */
#include "items/model/Def3DEllipse.h"

#include "foundation/DebugLog.h"
#include "foundation/Trig.h"

#include <new>

namespace {

// The tolerance of the angle functions for the curves, as the item classes use it.
constexpr double AngleTolerance = 0.01;

} // namespace

Def3DEllipse::Def3DEllipse(const Point3D& centre, double radiusX, double radiusY, double startAngle, double endAngle,
                           int viewMask, int segmentCount, int closed, int curveStyle, int spacingMode)
    : viewMask(viewMask), segmentCount(segmentCount), centre(centre), radiusX(radiusX), radiusY(radiusY),
      startAngle(startAngle), endAngle(endAngle), closed(closed), spacingMode(spacingMode)
{
    // The style has to be set before tessellate, which hands it on to each segment.
    style = curveStyle;
    referencePoints();
    tessellate(closed);
}

Def3DEllipse::~Def3DEllipse()
{
    segments.deleteAllObjects();
}

int Def3DEllipse::io(Archive& archive)
{
    archive.ioInt(viewMask);
    archive.ioInt(segmentCount);
    archive.ioObject(&centre);
    archive.ioDouble(radiusX);
    archive.ioDouble(radiusY);
    archive.ioDouble(startAngle);
    archive.ioDouble(endAngle);
    archive.ioInt(reversed);
    archive.ioInt(style);
    archive.ioInt(closed);
    // The segments are stored themselves, not rebuilt on reading: after a turn or a ramp, the
    // radii and angles no longer suffice to recreate them. When writing, count is the number
    // stored; when reading, ioCount replaces it.
    int count = segments.count();
    archive.ioCount(count);
    if (archive.isWriting()) {
        for (Def3DLine* segment : segments)
            archive.writeObject(segment);
    } else {
        // Reading into a curve that already has segments must replace them, not add to them.
        segments.deleteAllObjects();
        for (int i = 0; i < count && !archive.failed(); ++i) {
            Def3DLine* segment = archive.readObjectAs<Def3DLine>();
            if (!segment) {
                // The count promised a segment that is not there.
                archive.failDamaged();
                break;
            }
            segments.insertAt(segment);
        }
    }
    archive.ioObject(&corner1);
    archive.ioObject(&corner2);
    archive.ioObject(&startPoint);
    archive.ioObject(&endPoint);
    archive.ioInt(spacingMode);
    return archive.endBlock();
}

// Works in the plane of the centre's z, with y upwards. Centre (0,0) with radii 10 and 5 gives
// corner1 (-10,5) and corner2 (10,-5); rotateAbout compares the corners against this arrangement
// to notice a flip.
void Def3DEllipse::referencePoints()
{
    corner1 = centre.plus(-radiusX, radiusY, 0);
    corner2 = centre.plus(radiusX, -radiusY, 0);
    startPoint = centre.plus(radiusX * cosd(startAngle), radiusY * sind(startAngle), 0);
    endPoint = centre.plus(radiusX * cosd(endAngle), radiusY * sind(endAngle), 0);
}

// Replaces the chain by segmentCount new segments, each starting where the one before ended. A
// count of zero or less leaves the curve without segments.
void Def3DEllipse::tessellate(int closedTurn)
{
    segments.deleteAllObjects();
    const int n = segmentCount;
    if (n <= 0)
        return;
    double sweep = NormaliseAngle(endAngle - startAngle);
    // A full circle has equal start and end angles, hence a sweep of 0. Without the closed flag
    // all its segments would shrink to one point; with it, 12 segments step by 30 degrees each.
    if (sweep == 0 && closedTurn)
        sweep = 360;
    const double step = sweep / n;
    double a = startAngle;
    Point3D previous = centre.plus(radiusX * cosd(a), radiusY * sind(a), 0);
    const double xs = radiusX * cosd(startAngle);
    const double dX = xs - radiusX * cosd(endAngle);
    for (int i = 1; i <= n; ++i) {
        a += step;
        double angle = a;
        if (spacingMode != SpacingEqualAngles) {
            // Equal steps of a sine or cosine law along x; the y follows from the angle, so these modes
            // describe curves in the upper half.
            const double t = 90.0 * i / n;
            // Both laws run f from 0 to 1, so x goes from the start's x to the end's. With radiusX
            // 10, angles 0 to 90 and two segments, the middle point has t = 45: the sine law gives
            // f = 0.707 and x = 2.93, the other f = 0.293 and x = 7.07.
            const double f = spacingMode == SpacingSineAlongX ? cosd(90 - t) : 1 - cosd(t);
            angle = arccosd(xs - f * dX, radiusX, true, AngleTolerance);
        }
        Point3D point = centre.plus(radiusX * cosd(angle), radiusY * sind(angle), 0);
        segments.insertAt(new Def3DLine(previous, point, viewMask, style));
        previous = point;
    }
}

void Def3DEllipse::rotateAbout(const Point3D& c, double ax, double ay, double az)
{
    // Turn about a copy: the centre handed in may be this curve's own.
    const Point3D about(c.x, c.y, c.z);
    // The segments are turned one by one rather than tessellated again, because tessellate can lay
    // out a curve only at constant z.
    for (Def3DLine* segment : segments)
        segment->rotateAbout(about, ax, ay, az);
    corner1.rotateAbout(about, ax, ay, az);
    corner2.rotateAbout(about, ax, ay, az);
    startPoint.rotateAbout(about, ax, ay, az);
    endPoint.rotateAbout(about, ax, ay, az);
    // A turn that mirrors the curve in the view reverses its sense; exchanging the ends keeps the flat
    // description counter-clockwise.
    if (corner1.x > corner2.x)
        SwapPoints3D(startPoint, endPoint);
    if (corner1.y < corner2.y) {
        SwapPoints3D(startPoint, endPoint);
        const double y = corner1.y;
        corner1.y = corner2.y;
        corner2.y = y;
    }
    centre.rotateAbout(about, ax, ay, az);
    // The angles are measured from the turned centre to the turned and possibly exchanged end
    // points, so this must follow all the steps above. The radii keep their values.
    startAngle = VectorAngle(startPoint.y - centre.y, startPoint.x - centre.x, false, AngleTolerance);
    endAngle = VectorAngle(endPoint.y - centre.y, endPoint.x - centre.x, false, AngleTolerance);
}

// A shift changes neither radii nor angles, so moving the points of both forms is enough.
void Def3DEllipse::translate(double dx, double dy, double dz)
{
    centre.translate(dx, dy, dz);
    for (Def3DLine* segment : segments)
        segment->translate(dx, dy, dz);
    corner1.translate(dx, dy, dz);
    corner2.translate(dx, dy, dz);
    startPoint.translate(dx, dy, dz);
    endPoint.translate(dx, dy, dz);
}

void Def3DEllipse::dump()
{
    dumpEllipse();
}

void Def3DEllipse::dumpEllipse()
{
    TheDebugLog().printf("\nEllipse");
    TheDebugLog().printf("\n  Centre : ");
    centre.dump();
}

// The chords are measured, not the true curve or its box; a curve without segments leaves min and
// max unchanged.
void Def3DEllipse::extendExtents(Point3D& min, Point3D& max)
{
    for (Def3DLine* segment : segments)
        segment->extendExtents(min, max);
}

// Each curve deletes its own segments, so the copy gets new ones instead of shared pointers. The
// target must be another object: its segments are deleted before these are read.
void Def3DEllipse::copyInto(Def3DEllipse& copy) const
{
    copy.style = style;
    copy.viewMask = viewMask;
    copy.segmentCount = segmentCount;
    copy.centre = centre;
    copy.radiusX = radiusX;
    copy.radiusY = radiusY;
    copy.startAngle = startAngle;
    copy.endAngle = endAngle;
    copy.reversed = reversed;
    copy.closed = closed;
    copy.corner1 = corner1;
    copy.corner2 = corner2;
    copy.startPoint = startPoint;
    copy.endPoint = endPoint;
    copy.spacingMode = spacingMode;
    copy.segments.deleteAllObjects();
    for (const Def3DLine* segment : segments)
        copy.segments.insertAt(new Def3DLine(*segment));
}

Def3D* Def3DEllipse::clone() const
{
    auto* copy = new (std::nothrow) Def3DEllipse;
    if (copy)
        copyInto(*copy);
    return copy;
}

// Runs the chain backwards, which takes both steps: A-B, B-C is first reordered to B-C, A-B, then
// each segment's ends are swapped to give C-B, B-A. startPoint, endPoint and the angles stay as
// they are, and the reversed flag changes only when toggle is nonzero.
int Def3DEllipse::reverse(int toggle)
{
    const int n = segments.count();
    for (int i = 0, j = n - 1; i < j; ++i, --j) {
        Def3DLine* held = segments.at(i);
        segments.at(i) = segments.at(j);
        segments.at(j) = held;
    }
    for (int i = 0; i < segmentCount && i < n; ++i)
        segments.at(i)->swapEnds();
    if (toggle)
        reversed = !reversed;
    return reversed;
}

void Def3DEllipse::appendPoints(DynPtrArray<Point3D>& points) const
{
    if (segments.isEmpty())
        return;
    // The first start plus every segment's end gives n + 1 points for n segments, with no joint
    // repeated. The points are new objects that this curve does not keep.
    points.insertAt(new Point3D(segments.at(0)->from));
    for (const Def3DLine* segment : segments)
        points.insertAt(new Point3D(segment->to));
}

// Taken from the chain, so unlike startPoint it follows reverse; without segments the result is a
// default point.
Point3D Def3DEllipse::firstPoint() const
{
    return segments.isEmpty() ? Point3D() : segments.at(0)->from;
}

Point3D Def3DEllipse::lastPoint() const
{
    return segments.isEmpty() ? Point3D() : segments.at(segments.count() - 1)->to;
}

Def3DArc::Def3DArc(const Point3D& centre, double radius, double startAngle, double endAngle, int viewMask,
                   int segmentCount, int closed, int style, int spacingMode)
    : Def3DEllipse(centre, radius, radius, startAngle, endAngle, viewMask, segmentCount, closed, style, spacingMode)
{
}

void Def3DArc::dump()
{
    TheDebugLog().printf("\nArc which is really the following Ellipse :-");
    dumpEllipse();
}

// Start and end angle are the same; the closed flag of 1 is what makes tessellate go all the way
// round.
Def3DCircle::Def3DCircle(const Point3D& centre, double radius, double startAngle, int viewMask, int segmentCount,
                         int style)
    : Def3DArc(centre, radius, startAngle, startAngle, viewMask, segmentCount, 1, style, SpacingEqualAngles)
{
}

void Def3DCircle::dump()
{
    TheDebugLog().printf("\nCircle which is really the following Arc :-");
    Def3DArc::dump();
}

// Builds a flat arc first, then spreads the height between the ramp points over its segments,
// evenly by index or, with byX, in proportion to x. The flat description is not raised.
Def3DArc2::Def3DArc2(const Point3D& centre, const Point3D& rampStart, const Point3D& rampEnd, double radius,
                     double startAngle, double endAngle, int viewMask, int segmentCount, int byX)
    : Def3DArc(centre, radius, startAngle, endAngle, viewMask, segmentCount, 0, StyleModelLine, SpacingEqualAngles)
{
    const double z0 = rampStart.z;
    const double dz = rampEnd.z - rampStart.z;
    const int n = segments.count();
    for (int i = 0; i < n; ++i) {
        Def3DLine* segment = segments.at(i);
        if (!byX) {
            // With z0 = 0, dz = 30 and three segments, the middle one climbs from 10 to 20.
            segment->from.z = z0 + i * dz / n;
            segment->to.z = z0 + (i + 1) * dz / n;
            continue;
        }
        // The ramp points must differ in x. With x from 0 to 10 and dz = 20, a start at x = 5 lies
        // 10 above z0.
        segment->from.z = z0 + dz * (segment->from.x - rampStart.x) / (rampEnd.x - rampStart.x);
        // The previous segment ends at the same height, which keeps the chain joined.
        if (i > 0)
            segments.at(i - 1)->to.z = segment->from.z;
    }
    // The last end has no following segment to set it, so it gets the ramp's end height directly.
    if (byX && n > 0)
        segments.at(n - 1)->to.z = z0 + dz;
}
