/*
 * Implements straight contour pieces and two-corner boxes on top of two stored points. The points
 * are the only source of truth: the box is cached behind extentValid, and length and diagonal are
 * derived by update(). Code that changes a coordinate must therefore clear extentValid unless the
 * box stays the same or is shifted along with the points. Cutting goes through closestPoint,
 * pieceTo and pieceAtDistance, which leave the line alone and return new elements, while the trim
 * methods change the line itself.
 */
#include "geometry/LineElement.h"

#include "foundation/CursorList.h"
#include "foundation/DynPtrArray.h"
#include "foundation/Trig.h"
#include "geometry/ElementIntersection.h"
#include "geometry/GeometryHooks.h"

#include <algorithm>
#include <cmath>

namespace {

// Below this a line counts as horizontal or vertical in the loose tests, whatever the units.
constexpr double FlatLimit = 0.001;

bool Between(double v, double a, double b)
{
    return std::min(a, b) <= v && v <= std::max(a, b);
}

// The box of two corners given in any order: a line's ends, a rectangle's corners.
Extent CornersExtent(double x1, double y1, double x2, double y2)
{
    return Extent::fromBounds(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
}

} // namespace

int TwoPointElement::io(Archive& archive)
{
    // Reading replaces the coordinates, so a box computed earlier must not survive. The order of
    // the calls below is the stored layout, for reading and writing alike.
    if (archive.isReading())
        extentValid = 0;
    archive.ioDouble(x1);
    archive.ioDouble(y1);
    archive.ioDouble(x2);
    archive.ioDouble(y2);
    archive.endFixedPart();
    ioBase(archive);
    return archive.endBlock();
}

void TwoPointElement::computeExtent()
{
    if (extentValid)
        return;
    extent = CornersExtent(x1, y1, x2, y2);
    extentValid = 1;
}

LineElement::LineElement()
{
    kind = KindLine;
}

LineElement::LineElement(double x1, double y1, double x2, double y2) : TwoPointElement(x1, y1, x2, y2)
{
    kind = KindLine;
    update();
}

LineElement* LineElement::fromPoints(const Point3& start, const Point3& end)
{
    return new LineElement(start.x, start.y, end.x, end.y);
}

void LineElement::update()
{
    cachedLength = Distance(startPoint(), endPoint(), 0);
    setDegenerate(cachedLength == 0);
}

double LineElement::length()
{
    // Recomputed on each call because the coordinates are public and may have been written without
    // update().
    update();
    return cachedLength;
}

void LineElement::appendPoints(CursorList<Point3>& points) const
{
    // Only the end is added, so joined elements give each shared point once; the start has to come
    // from whoever begins the list.
    points.insertAt(endPoint(), -1);
}

PathElement* LineElement::transformedCopy(const ElementTransform& transform) const
{
    // Built from the mapped ends alone. Unlike clone(), it does not run copyBaseTo. The caller
    // owns the result.
    return fromPoints(transform.map(startPoint()), transform.map(endPoint()));
}

PathElement* LineElement::clone() const
{
    auto* copy = new LineElement(x1, y1, x2, y2);
    copyBaseTo(copy);
    return copy;
}

bool LineElement::touchesCoordinate(double value, int axis)
{
    switch (axis) {
    case 0: case 1: case 4: return value == x1 || value == x2;
    case 2: case 3: case 5: return value == y1 || value == y2;
    default: return false;
    }
}

// The direction names the side of p on which the line lies. With RayUp the line is above p, and p
// is on its right when the line runs towards larger x. The range test includes both ends, and a
// line parallel to the ray passes the direction test either way.
bool LineElement::pointOnRight(const Point3& p, int direction)
{
    switch (direction) {
    case RayUp: return Between(p.x, x1, x2) && x2 >= x1;
    case RayDown: return Between(p.x, x1, x2) && x1 >= x2;
    case RayRight: return Between(p.y, y1, y2) && y2 <= y1;
    case RayLeft: return Between(p.y, y1, y2) && y2 >= y1;
    default: return false;
    }
}

// Answers y for the vertical rays and x for the horizontal ones, or NoValue when p lies outside
// the line's range. It does not check that the hit lies ahead of p; the caller has to compare. For
// (0,0)-(10,5) and p.x = 4 the answer is 0 + 4 * 5 / 10 = 2.
double LineElement::coordinateAt(const Point3& p, int direction)
{
    computeExtent();
    if (direction == RayUp || direction == RayDown) {
        if (p.x < extent.minX() || p.x > extent.maxX())
            return NoValue;
        // A nearly vertical line would divide by almost zero, so the end that the ray meets first
        // is answered instead.
        if (std::fabs(x2 - x1) < FlatLimit)
            return direction == RayUp ? std::min(y1, y2) : std::max(y1, y2);
        // At an end the stored value is returned, free of rounding, so neighbours sharing that
        // point answer exactly the same.
        if (p.x == x1)
            return y1;
        if (p.x == x2)
            return y2;
        return y1 + (p.x - x1) * (y2 - y1) / (x2 - x1);
    }
    if (direction == RayRight || direction == RayLeft) {
        if (p.y < extent.minY() || p.y > extent.maxY())
            return NoValue;
        if (std::fabs(y2 - y1) < FlatLimit)
            return direction == RayRight ? std::min(x1, x2) : std::max(x1, x2);
        if (p.y == y1)
            return x1;
        if (p.y == y2)
            return x2;
        return x1 + (p.y - y1) * (x2 - x1) / (y2 - y1);
    }
    return NoValue;
}

int LineElement::intersect(PathElement& other, Point3* first, Point3* second, int bounded)
{
    // Other kinds handle the mixed pair themselves. They must not pass a line back here, or the
    // two calls would recurse without end.
    if (other.kind != KindLine)
        return other.intersect(*this, first, second, bounded);
    return IntersectLines(*this, static_cast<LineElement&>(other), first, bounded);
}

bool LineElement::containsPoint(const Point3& p)
{
    computeExtent();
    double w = extent.width();
    double h = extent.height();
    if (w >= FlatLimit && h >= FlatLimit)
        return extent.contains(p, 0);
    // A flat box has next to no height, so the point gets FlatLimit of play across the line, while
    // the range along it stays exact.
    if (w >= FlatLimit)
        return std::fabs(extent.minY() - p.y) < FlatLimit && extent.minX() <= p.x && p.x <= extent.maxX();
    if (h >= FlatLimit)
        return std::fabs(extent.minX() - p.x) < FlatLimit && extent.minY() <= p.y && p.y <= extent.maxY();
    Point3 corner = extent.minCorner();
    return corner.equals(p);
}

void LineElement::setStartPoint(const Point3& p)
{
    x1 = p.x;
    y1 = p.y;
    extentValid = 0;
    update();
}

void LineElement::setEndPoint(const Point3& p)
{
    x2 = p.x;
    y2 = p.y;
    extentValid = 0;
    update();
}

// Moves the end first and then judges the result, so the line stays changed even when the answer
// is false. It fails if the line turned round in x or y, or if both components fell below the
// threshold. Trimming the end of (0,0)-(10,0) to (-3,0) gives 10 * -3 < 0, hence false.
bool LineElement::trimTo(const Point3& p, bool atStart, double threshold)
{
    auto flatten = [threshold](double v) { return std::fabs(v) < threshold ? 0.0 : v; };
    double dx0 = flatten(x2 - x1);
    double dy0 = flatten(y2 - y1);
    if (atStart)
        setStartPoint(p);
    else
        setEndPoint(p);
    double dx1 = flatten(x2 - x1);
    double dy1 = flatten(y2 - y1);
    return dx0 * dx1 >= 0 && dy0 * dy1 >= 0 && (std::fabs(dx1) >= threshold || std::fabs(dy1) >= threshold);
}

bool LineElement::trimStart(const Point3& p)
{
    return trimTo(p, true, UnitTolerance() / 2);
}

bool LineElement::trimEnd(const Point3& p)
{
    return trimTo(p, false, UnitTolerance());
}

double LineElement::startAngle() const
{
    return VectorAngle(y2 - y1, x2 - x1, true, 0.01);
}

double LineElement::normalAngle(const Point3&) const
{
    return NormaliseAngle(startAngle() + 90);
}

void LineElement::move(const Point3& offset)
{
    x1 += offset.x;
    y1 += offset.y;
    x2 += offset.x;
    y2 += offset.y;
    // Shifting the box along keeps a valid one valid; an invalid one is recomputed later anyway.
    // The length does not change.
    extent.offset(offset);
}

void LineElement::rotate(const Point3& about, double angle)
{
    RotatePoint(x1, y1, about, angle);
    RotatePoint(x2, y2, about, angle);
    extentValid = 0;
}

// A positive d moves the line towards its direction plus 90 degrees: (0,0)-(10,0) with d = 2
// becomes (0,2)-(10,2).
void LineElement::offsetSideways(double d)
{
    double a = startAngle() + 90;
    move(Point3(d * cosd(a), d * sind(a)));
}

PathElement* LineElement::offsetCopy(double d) const
{
    PathElement* copy = clone();
    copy->offsetSideways(d);
    return copy;
}

int LineElement::mirrorX(double x)
{
    // The ends are swapped as well as mirrored, so the line runs the other way: about x = 5,
    // (0,0)-(2,3) becomes (8,3)-(10,0).
    double sx = 2 * x - x2, sy = y2;
    double ex = 2 * x - x1, ey = y1;
    x1 = sx;
    y1 = sy;
    x2 = ex;
    y2 = ey;
    extentValid = 0;
    return 0;
}

int LineElement::reverse()
{
    // Box and length are the same in both directions, so neither needs refreshing.
    std::swap(x1, x2);
    std::swap(y1, y2);
    return 0;
}

Point3 LineElement::closestPoint(const Point3& p) const
{
    double dx = x2 - x1, dy = y2 - y1;
    double dd = dx * dx + dy * dy;
    if (dd == 0)
        return startPoint();
    double q = ((p.x - x1) * dx + (p.y - y1) * dy) / dd;
    // Clamping keeps the answer on the line: for (0,0)-(10,0) and p = (14,3), q = 1.4 becomes 1
    // and gives (10,0). perpendicularFoot leaves q unclamped and gives (14,0).
    q = std::clamp(q, 0.0, 1.0);
    return Point3(x1 + q * dx, y1 + q * dy);
}

bool LineElement::perpendicularFoot(const Point3& p, Point3& out) const
{
    double dx = x2 - x1, dy = y2 - y1;
    double dd = dx * dx + dy * dy;
    if (dd == 0)
        return false;
    double q = ((p.x - x1) * dx + (p.y - y1) * dy) / dd;
    out = Point3(x1 + q * dx, y1 + q * dy);
    return true;
}

int LineElement::sideOfPoint(const Point3& p) const
{
    double toPoint = VectorAngle(p.y - y1, p.x - x1, true, 0.01);
    double w = NormaliseAngle(toPoint - startAngle());
    if (w < 180)
        return 1;
    if (w > 180)
        return -1;
    return 0;
}

// Cuts a copy at the point of the line nearest to p and keeps the part before it (keepFirst) or
// after it. The caller owns the piece; nullptr means it would be shorter than UnitTolerance().
PathElement* LineElement::pieceTo(const Point3& p, int keepFirst)
{
    computeExtent();
    Point3 q = closestPoint(p);
    PathElement* piece = clone();
    if (keepFirst)
        piece->setEndPoint(q);
    else
        piece->setStartPoint(q);
    if (piece->length() < UnitTolerance()) {
        delete piece;
        return nullptr;
    }
    return piece;
}

PathElement* LineElement::pieceAtDistance(double distance, int keepFirst)
{
    double l = length();
    if (l == 0)
        return nullptr;
    // The distance counts from the start whichever part is kept, and is capped at the end. With
    // length 10 and distance 4, keepFirst 0 gives the last 6; a distance of 10 or more then gives
    // nullptr.
    double f = std::min(distance / l, 1.0);
    Point3 p(x2 * f + x1 * (1 - f), y2 * f + y1 * (1 - f));
    return pieceTo(p, keepFirst);
}

RectangleElement::RectangleElement()
{
    kind = KindRectangle;
}

RectangleElement::RectangleElement(double x1, double y1, double x2, double y2) : TwoPointElement(x1, y1, x2, y2)
{
    kind = KindRectangle;
    update();
}

void RectangleElement::update()
{
    diagonal = Length3(x2 - x1, y2 - y1, 0);
    // Degenerate only when both corners coincide; a box with no width but some height still
    // counts.
    setDegenerate(diagonal == 0);
}

void RectangleElement::appendPoints(CursorList<Point3>& points) const
{
    points.insertAt(Point3(x1, y1), -1);
    points.insertAt(Point3(x1, y2), -1);
    points.insertAt(Point3(x2, y2), -1);
    points.insertAt(Point3(x2, y1), -1);
}

void RectangleElement::appendPointCopies(DynPtrArray<Point3>& points) const
{
    // Same corner order as appendPoints, but each point is a separate heap object.
    points.insertAt(new Point3(x1, y1), -1);
    points.insertAt(new Point3(x1, y2), -1);
    points.insertAt(new Point3(x2, y2), -1);
    points.insertAt(new Point3(x2, y1), -1);
}

PathElement* RectangleElement::transformedCopy(const ElementTransform& transform) const
{
    Point3 a = transform.map(Point3(x1, y1));
    Point3 b = transform.map(Point3(x2, y2));
    return new RectangleElement(a.x, a.y, b.x, b.y);
}

PathElement* RectangleElement::clone() const
{
    auto* copy = new RectangleElement(x1, y1, x2, y2);
    copyBaseTo(copy);
    return copy;
}
