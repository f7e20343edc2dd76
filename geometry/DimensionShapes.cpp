// The four dimension kinds: how they follow the cursor, what their outline holds and how they are stored.

#include "geometry/EditorShape.h"

#include "foundation/ArchiveLists.h"
#include "foundation/Trig.h"
#include "geometry/ArcElement.h"
#include "geometry/LineElement.h"
#include "geometry/TextElement.h"

#include <cmath>
#include <memory>

namespace {

// Brings an angle into the range from 0 up to 360. fmod keeps the sign, so -90 stays -90 and the
// added turn makes it 270, while 450 becomes 90.
double Normalised(double angle)
{
    angle = std::fmod(angle, 360.0);
    return angle < 0 ? angle + 360 : angle;
}

// The tolerance is absolute and knows nothing of full turns, so 0 and 360 count as different.
bool Near(double a, double b)
{
    return std::abs(a - b) < 1e-9;
}

} // namespace

// ------------------------------------------------------------------------------------------------
// Linear

LinearDimension::LinearDimension()
{
    kind = KindLinear;
}

// The corners may come in either order. Sorting them keeps both half sizes at zero or above, which
// the comparisons in trackPoint need.
LinearDimension::LinearDimension(const Point3& corner1, const Point3& corner2) : EditorShape(corner1, corner2)
{
    kind = KindLinear;
    boxLow = Point3(std::min(corner1.x, corner2.x), std::min(corner1.y, corner2.y));
    boxHigh = Point3(std::max(corner1.x, corner2.x), std::max(corner1.y, corner2.y));
    halfWidth = (boxHigh.x - boxLow.x) / 2;
    halfHeight = (boxHigh.y - boxLow.y) / 2;
    anchor = boxLow.interpolate(boxHigh, 0.5);
    pointer = anchor;
}

int LinearDimension::io(Archive& archive)
{
    archive.endFixedPart();
    archive.ioDouble(halfWidth);
    archive.ioDouble(halfHeight);
    return EditorShape::io(archive);
}

// Leaves boxLow and boxHigh to the caller: clone passes them to the constructor here, and the
// aligned clone assigns them itself.
void LinearDimension::copyLinearTo(LinearDimension& copy) const
{
    copyCommonTo(copy);
    copy.halfWidth = halfWidth;
    copy.halfHeight = halfHeight;
}

PartRecord* LinearDimension::clone() const
{
    auto* copy = new LinearDimension(boxLow, boxHigh);
    copyLinearTo(*copy);
    return copy;
}

// The direction of the text offset doubles as the record of what is measured: text straight above
// or below means the width, any other direction the height.
bool LinearDimension::measuresWidth() const
{
    return Near(textOffset.angle, 90) || Near(textOffset.angle, 270);
}

// Changes between width and height only when the pointer has clearly left the box on one axis
// alone. Beyond both sides or within both, the present choice stays, so it does not flicker near a
// corner. With half sizes 50 and 20, an offset of (60, 30) keeps the choice, (10, 30) gives the
// width and (60, 5) the height.
int LinearDimension::trackPoint(const Point3& p)
{
    double dx = p.x - anchor.x, dy = p.y - anchor.y;
    bool beyondX = std::abs(dx) >= halfWidth, beyondY = std::abs(dy) >= halfHeight;
    bool width;
    if (!measuresWidth())
        width = !beyondX && beyondY;
    else
        width = beyondY || !beyondX;
    // Only the distance across the measured side is kept; the pointer's shift along it is dropped,
    // so the text stays level with the middle of the box.
    if (width)
        textOffset = PolarVector(dy >= 0 ? 90 : 270, std::abs(dy));
    else
        textOffset = PolarVector(dx >= 0 ? 0 : 180, std::abs(dx));
    applyDimensionText(FormatDimensionNumber(width ? 2 * halfWidth : 2 * halfHeight, false));
    return 1;
}

int LinearDimension::paint(ViewTransform& view)
{
    if (!visible || textBuildCount <= 0)
        return 0;
    // The outline is kept between paints and built anew only on request; otherwise the last one is
    // drawn again.
    if (needsRebuild()) {
        outline.deleteAllObjects();
        Point3 m = textPosition(), a, b;
        bool width = measuresWidth();
        if (width) {
            a = Point3(m.x - halfWidth, m.y);
            b = Point3(m.x + halfWidth, m.y);
            // Puts a on the side of firstPoint, so the two extension lines do not cross. With ends
            // at 0 and 100 and firstPoint at 100, a is 100 away and b is 0 away, so they change
            // places.
            if (std::abs(a.x - firstPoint.x) > std::abs(b.x - firstPoint.x))
                std::swap(a, b);
        } else {
            a = Point3(m.x, m.y + halfHeight);
            b = Point3(m.x, m.y - halfHeight);
            if (std::abs(a.y - firstPoint.y) > std::abs(b.y - firstPoint.y))
                std::swap(a, b);
        }
        // The pointers own the extension lines until append takes them over, after the dimension
        // line has been added.
        std::unique_ptr<LineElement> first(extensionLine(a, firstPoint));
        std::unique_ptr<LineElement> second(extensionLine(b, secondPoint));
        LineElement line(a.x, a.y, b.x, b.y);
        addDimensionLine(line);
        append(first.release());
        append(second.release());
    }
    return drawAll(view);
}

// ------------------------------------------------------------------------------------------------
// Aligned

AlignedDimension::AlignedDimension()
{
    kind = KindAligned;
}

// The offset starts at right angles to the measured line with length 0. From (0, 0) to (10, 0) the
// direction is 0, so the offset points to 90.
AlignedDimension::AlignedDimension(const Point3& first, const Point3& second) : LinearDimension(first, second)
{
    kind = KindAligned;
    firstPoint = first;
    secondPoint = second;
    anchor = first.interpolate(second, 0.5);
    pointer = anchor;
    measuredLength = first.distanceTo(second);
    textOffset = PolarVector(Normalised(first.angleTo(second) + 90), 0);
}

// Goes straight to the EditorShape part, past LinearDimension, so the half sizes are not stored.
// Tracking and painting an aligned dimension do not use them.
int AlignedDimension::io(Archive& archive)
{
    archive.ioDouble(measuredLength);
    return EditorShape::io(archive);
}

// Starts from an empty object, so a field added to this class has to be copied here as well.
PartRecord* AlignedDimension::clone() const
{
    auto* copy = new AlignedDimension;
    copy->boxLow = boxLow;
    copy->boxHigh = boxHigh;
    copyLinearTo(*copy);
    copy->measuredLength = measuredLength;
    return copy;
}

// The offset direction only ever turns by 180 degrees, to the side nearer the pointer. Its length
// is the full distance from the anchor, not the part across the line: a pointer 3 along and 4
// across gives 5.
int AlignedDimension::trackPoint(const Point3& p)
{
    Point3 ahead = anchor.plus(textOffset.toPoint()), behind = anchor.minus(textOffset.toPoint());
    if (p.distanceTo(behind) < p.distanceTo(ahead))
        textOffset.angle = Normalised(textOffset.angle + 180);
    textOffset.length = anchor.distanceTo(p);
    applyDimensionText(FormatDimensionNumber(measuredLength, false));
    return 1;
}

int AlignedDimension::paint(ViewTransform& view)
{
    if (!visible || textBuildCount <= 0)
        return 0;
    if (needsRebuild()) {
        outline.deleteAllObjects();
        // Both measured points move by the same offset, which keeps the dimension line parallel to
        // the measured one and equally long.
        Point3 a = firstPoint.plus(textOffset.toPoint()), b = secondPoint.plus(textOffset.toPoint());
        append(extensionLine(a, firstPoint));
        append(extensionLine(b, secondPoint));
        LineElement line(a.x, a.y, b.x, b.y);
        addDimensionLine(line);
    }
    return drawAll(view);
}

// ------------------------------------------------------------------------------------------------
// Angular

AngularDimension::AngularDimension()
{
    kind = KindAngular;
}

// The vertex has to be in anchor before rebuildArc runs, since both arc directions are taken from
// there.
AngularDimension::AngularDimension(const Point3& first, const Point3& second, const Point3& vertex, double radius)
    : EditorShape(first, second)
{
    kind = KindAngular;
    anchor = vertex;
    pointer = vertex;
    rebuildArc(radius);
}

AngularDimension::~AngularDimension()
{
    delete dimensionArc;
}

// Replaces the owned arc. Only the directions of the two points count, not their distances. From
// 350 to 20 the difference is -330, which becomes a sweep of 30.
void AngularDimension::rebuildArc(double radius)
{
    double start = anchor.angleTo(firstPoint), end = anchor.angleTo(secondPoint);
    delete dimensionArc;
    dimensionArc = new ArcElement(anchor.x, anchor.y, radius, start, end, 0);
    sweptAngle = Normalised(end - start);
}

// The arc itself is not stored. It is rebuilt after the base part has been read, from the points
// as they then stand, and the stored sweep is put back because rebuildArc overwrites it.
int AngularDimension::io(Archive& archive)
{
    archive.ioDouble(sweptAngle);
    int done = EditorShape::io(archive);
    if (archive.isReading()) {
        double keep = sweptAngle;
        rebuildArc(anchor.distanceTo(firstPoint));
        sweptAngle = keep;
    }
    return done;
}

// The constructor gives the copy an arc of its own, so each object can delete its arc. The sweep
// is copied last, over the one the constructor worked out.
PartRecord* AngularDimension::clone() const
{
    double r = dimensionArc ? dimensionArc->radius() : anchor.distanceTo(firstPoint);
    auto* copy = new AngularDimension(firstPoint, secondPoint, anchor, r);
    copyCommonTo(*copy);
    copy->sweptAngle = sweptAngle;
    return copy;
}

// The pointer sets the radius alone; the angles stay. Both end points then move onto the resized
// arc, so the extension lines reach from the vertex to it.
int AngularDimension::trackPoint(const Point3& p)
{
    if (!dimensionArc)
        rebuildArc(anchor.distanceTo(p));
    dimensionArc->radius(anchor.distanceTo(p));
    // The extent belongs to the old radius and has to be worked out again.
    dimensionArc->extentValid = 0;
    firstPoint = dimensionArc->startPoint();
    secondPoint = dimensionArc->endPoint();
    sweptAngle = Normalised(dimensionArc->endAngle() - dimensionArc->startAngle());
    Point3 middle = dimensionArc->midPoint();
    textOffset = PolarVector(anchor.angleTo(middle), anchor.distanceTo(p));
    applyDimensionText(FormatDimensionNumber(sweptAngle, true));
    return 1;
}

// The arrow at the end follows the chord over the last arrow length, not the tangent, so it sits
// on the curve. An arc of length 10 with arrows of 2 takes the direction from the point at 8. An
// arc no longer than an arrow falls back to its end direction.
int AngularDimension::addDimensionLine(PathElement& arc)
{
    arc.computeExtent();
    const double l = arc.length(), L = arrowLength();
    Point3 T = arc.endPoint(), before = T;
    if (l - L > 0)
        if (std::unique_ptr<PathElement> piece{arc.pieceAtDistance(l - L, 1)})
            before = piece->endPoint();
    double t = before.distanceTo(T) > 0 ? before.angleTo(T) : arc.endAngle();
    return addTwoArrows(arc, t, sweptAngle > 180, true, anchor);
}

int AngularDimension::paint(ViewTransform& view)
{
    if (!visible || textBuildCount <= 0)
        return 0;
    if (needsRebuild()) {
        outline.deleteAllObjects();
        append(extensionLine(firstPoint, anchor));
        append(extensionLine(secondPoint, anchor));
        if (dimensionArc) {
            std::unique_ptr<PathElement> arc(dimensionArc->clone());
            addDimensionLine(*arc);
        }
    }
    return drawAll(view);
}

// ------------------------------------------------------------------------------------------------
// Radial

RadialDimension::RadialDimension()
{
    kind = KindRadial;
}

// Keeps its own clone of the element, which the destructor deletes, so the caller's element may
// change or go.
RadialDimension::RadialDimension(const PathElement& element)
{
    kind = KindRadial;
    measured = element.clone();
    radius = measured->radius();
    anchor = measured->centre();
    pointer = anchor;
    firstPoint = anchor;
    secondPoint = anchor;
}

RadialDimension::~RadialDimension()
{
    delete measured;
}

// Once tracked, anchor lies on the measured curve, so it stands in for the centre only where there
// is no element.
Point3 RadialDimension::centre() const
{
    return measured ? measured->centre() : anchor;
}

int RadialDimension::io(Archive& archive)
{
    archive.ioDouble(radius);
    archive.ioInt(inside);
    IoOptional(archive, measured);
    return EditorShape::io(archive);
}

PartRecord* RadialDimension::clone() const
{
    auto* copy = measured ? new RadialDimension(*measured) : new RadialDimension;
    copyCommonTo(*copy);
    copy->radius = radius;
    copy->inside = inside;
    return copy;
}

// Chooses between a leader from the centre and one from outside. Beyond the radius, inside is 0
// only if the ray from the centre meets the element, which an arc may miss. Within it, the
// distance to the curve decides: with radius 10, a pointer 6 from the curve gives 0, and one at
// the centre, 10 away, gives 1.
int RadialDimension::trackPoint(const Point3& p)
{
    if (!measured)
        return 0;
    pointer = p;
    inside = 1;
    Point3 c = centre();
    double d = c.distanceTo(p);
    anchor = measured->closestPoint(p);
    double b = anchor.distanceTo(p);
    if (d > radius) {
        inside = 0;
        LineElement ray(c.x, c.y, p.x, p.y);
        Point3 first, second;
        if (measured->intersect(ray, &first, &second, 1) <= 0)
            inside = 1;
    } else if (b < radius) {
        inside = 0;
    }
    textOffset = PolarVector(b > 0 ? anchor.angleTo(p) : 0, b);
    String text("R");
    text.appendString(FormatDimensionNumber(radius, false));
    applyDimensionText(text);
    return 1;
}

int RadialDimension::addDimensionLine(PathElement& leader)
{
    leader.computeExtent();
    LineElement* arrow[3];
    arrowHead(leader.endPoint(), leader.endAngle(), arrowLength(), arrow);
    std::unique_ptr<PathElement> piece(leader.clone());
    // Cuts the leader back to the middle of the third arrow line, so it does not run through to
    // the tip. The clone leaves the caller's line whole.
    piece->trimEnd(arrow[2]->midPoint());
    for (LineElement* side : arrow)
        append(side);
    append(piece.release());
    extentsValid = 0;
    return 1;
}

int RadialDimension::paint(ViewTransform& view)
{
    if (!visible || textBuildCount <= 0)
        return 0;
    if (needsRebuild() && measured) {
        // Tracking also sets inside, anchor and the text offset, so it has to come before they are
        // read below.
        if (!textElement)
            trackPoint(pointer);
        outline.deleteAllObjects();
        const double O = overshootLength();
        const Point3 C = centre();
        // The short line leaves the text on the side facing the element. For text to the left, s
        // is 1: with pointer x -30, half 5 and overshoot 2 it runs from -25 to -23.
        double s = cosd(textOffset.angle) < 0 ? 1 : -1;
        double half = textElement ? textElement->length() / 2 : 0;
        Point3 A(pointer.x + s * half, pointer.y), B(A.x + s * O, pointer.y);
        Point3 leaderStart, leaderEnd;
        if (inside) {
            leaderStart = C;
            leaderEnd = anchor;
        } else {
            leaderStart = B;
            // Measured from the end of the short line, not from the pointer, so the leader meets
            // the curve at the point nearest to where it starts.
            leaderEnd = measured->closestPoint(B);
            append(new LineElement(C.x - O, C.y, C.x + O, C.y));
            append(new LineElement(C.x, C.y - O, C.x, C.y + O));
        }
        append(new LineElement(A.x, A.y, B.x, B.y));
        if (inside)
            append(new LineElement(B.x, B.y, C.x, C.y));
        LineElement leader(leaderStart.x, leaderStart.y, leaderEnd.x, leaderEnd.y);
        addDimensionLine(leader);
    }
    return drawAll(view);
}
