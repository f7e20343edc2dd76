/*
 * Holds a circular arc as centre, radius, two angles in degrees and a direction of travel, and
 * measures, cuts, offsets and hit-tests it. The end points and extent are derived from those
 * values: code that changes them clears extentValid, and computeExtent must run before startPt,
 * endPt or extent is read directly. The const accessors cannot refresh that state, so they use a
 * kept copy or calculate afresh. An arc whose offset takes the radius to zero or below is the
 * exception: it is marked collapsed, and its stored point is then real data that the circle's
 * values cannot reproduce.
 */
#include "geometry/ArcElement.h"

#include "foundation/CursorList.h"
#include "foundation/DynPtrArray.h"
#include "foundation/Trig.h"
#include "geometry/CircleElement.h"
#include "geometry/EllipseArcElement.h"
#include "geometry/ElementIntersection.h"
#include "geometry/GeometryHooks.h"
#include "geometry/LineElement.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

// Clockwise travel runs down through the angles, so its ends are exchanged to give a rising
// interval. Anticlockwise 300 to 100 becomes 300 to 460. Equal angles give a whole turn here,
// whereas length() gives them zero.
void AngleSpan(double startAngle, double endAngle, bool clockwise, double& lo, double& hi)
{
    // Normalised first, so that angles far outside a turn cannot make the span run away.
    lo = NormaliseAngle(clockwise ? endAngle : startAngle);
    hi = NormaliseAngle(clockwise ? startAngle : endAngle);
    if (hi <= lo)
        hi += 360;
}

// Measures everything anticlockwise from lo: w is the sweep and o the angle's offset. Beyond w,
// the middle of the gap decides which end is nearer. For 0 to 90 anticlockwise that middle is 225,
// so 200 yields 90 and 250 yields 0. An angle inside the sweep comes back unchanged, not
// normalised.
double NearestInSweep(double angle, double startAngle, double endAngle, bool clockwise)
{
    double lo = clockwise ? endAngle : startAngle;
    double hi = clockwise ? startAngle : endAngle;
    double w = NormaliseAngle(hi - lo);
    double o = NormaliseAngle(angle - lo);
    if (o > w)
        return o >= w + (360 - w) / 2 ? lo : hi;
    return angle;
}

ArcElement::ArcElement()
{
    kind = KindArc;
}

ArcElement::ArcElement(double cx, double cy, double r, double angleStart, double angleEnd, int32_t clockwise)
    : CircularElement(cx, cy, r, angleStart, clockwise), angleEnd(angleEnd)
{
    kind = KindArc;
    update();
}

ArcElement* ArcElement::fromStartPoint(const Point3& start, double r, double angleStart, double angleEnd,
                                       int32_t clockwise)
{
    return new ArcElement(start.x - r * cosd(angleStart), start.y - r * sind(angleStart), r, angleStart, angleEnd,
                          clockwise);
}

int ArcElement::io(Archive& archive)
{
    if (archive.isReading()) {
        // Reading may overwrite an arc already in use, whose extent and collapse belong to the
        // former values. The kept ends need no reset, because they are compared with the fields
        // before use.
        extentValid = 0;
        collapsed = false;
    }
    archive.ioDouble(cx);
    archive.ioDouble(cy);
    archive.ioDouble(r);
    archive.ioDouble(angleStart);
    archive.ioDouble(angleEnd);
    archive.ioInt(clockwise);
    archive.endFixedPart();
    ioBase(archive);
    return archive.endBlock();
}

void ArcElement::update()
{
    // Written as !(r > 0) so that a NaN radius counts as degenerate too.
    setDegenerate(!(r > 0) || angleStart == angleEnd);
}

double ArcElement::sweep() const
{
    return DeltaAngle(angleStart, angleEnd, clockwise != 0);
}

namespace {

bool SameBits(double a, double b)
{
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

} // namespace

// The direction of travel is not compared, since it has no effect on where the two ends lie.
bool ArcElement::keptEndsHold() const
{
    // Bit for bit, so that -0 is told from 0: a field written directly shows here as a change.
    return keptValid && SameBits(kept.cx, cx) && SameBits(kept.cy, cy) && SameBits(kept.r, r) &&
           SameBits(kept.angleStart, angleStart) && SameBits(kept.angleEnd, angleEnd);
}

Point3 ArcElement::startPoint() const
{
    if (isCollapsed())
        return Point3::fromPoint2(startPt);
    return keptEndsHold() ? kept.start : pointAt(angleStart);
}

Point3 ArcElement::endPoint() const
{
    if (isCollapsed())
        return Point3::fromPoint2(endPt);
    return keptEndsHold() ? kept.end : pointAt(angleEnd);
}

Point3 ArcElement::midPoint() const
{
    if (isCollapsed())
        return Point3::fromPoint2(startPt);
    double w = sweep();
    // Travel decides the sign: clockwise from 90 to 0 sweeps 90, so the middle is at 90 - 45 = 45.
    return pointAt(clockwise ? angleStart - w / 2 : angleStart + w / 2);
}

void ArcElement::setStartPoint(const Point3& p)
{
    startPt = Point3::fromPoint2(p);
    // Only the direction of p is taken and the radius stays. If p is off the circle, startPt holds
    // p itself until computeExtent puts it back on the circle.
    angleStart = directionOf(p);
    extentValid = 0;
    update();
}

void ArcElement::setEndPoint(const Point3& p)
{
    endPt = Point3::fromPoint2(p);
    angleEnd = directionOf(p);
    extentValid = 0;
    update();
}

// Serves as getter and setter: KeepRadius leaves the arc untouched and just returns the current
// radius.
double ArcElement::radius(double newRadius)
{
    if (newRadius != KeepRadius) {
        r = newRadius;
        collapsed = false;
        extentValid = 0;
        update();
    }
    return r;
}

// Gives the heading of travel at the end, not angleEnd: the tangent is a quarter turn from the
// radius. An anticlockwise arc ending at 90, the top, heads towards 180.
double ArcElement::endAngle() const
{
    return NormaliseAngle(clockwise ? angleEnd - 90 : angleEnd + 90);
}

double ArcElement::length()
{
    double w = NormaliseAngle(clockwise ? angleStart - angleEnd : angleEnd - angleStart);
    return r * DegToRad(w);
}

void ArcElement::computeExtent()
{
    // The angles are normalised even when the extent is still valid, so callers can rely on that
    // after any call. The quadrant loop below also needs it, as its table index must not be
    // negative.
    angleStart = NormaliseAngle(angleStart);
    angleEnd = NormaliseAngle(angleEnd);
    if (extentValid)
        return;
    // extentValid stays 0 here, so a later positive radius is picked up. A collapsed arc normally
    // returns above, because its extent is marked valid, and so keeps its point.
    if (!(r > 0)) {
        extent = Extent(centre(), centre());
        return;
    }
    startPt = pointAt(angleStart);
    endPt = pointAt(angleEnd);
    kept = {cx, cy, r, angleStart, angleEnd, startPt, endPt};
    keptValid = true;
    extent = Extent::fromBounds(std::min(startPt.x, endPt.x), std::min(startPt.y, endPt.y),
                                std::max(startPt.x, endPt.x), std::max(startPt.y, endPt.y));
    double lo = clockwise ? angleEnd : angleStart;
    double hi = clockwise ? angleStart : angleEnd;
    // Anticlockwise 300 to 100 becomes 300 to 460, so q runs over 4 and 5, the rightmost and
    // topmost points. Equal angles leave hi equal to lo and add no quadrant point.
    if (hi < lo)
        hi += 360;
    // The quadrant points that the sweep passes.
    for (int q = int(std::ceil(lo / 90)); 90.0 * q < hi; ++q) {
        // What pointAt gives there, where the cosine and sine are exactly 0 and 1.
        static constexpr double Cosines[4] = {1, 0, -1, 0}, Sines[4] = {0, 1, 0, -1};
        Point3 p;
        p.x = cx + r * Cosines[q % 4];
        p.y = cy + r * Sines[q % 4];
        extent.minX() = std::min(extent.minX(), p.x);
        extent.minY() = std::min(extent.minY(), p.y);
        extent.maxX() = std::max(extent.maxX(), p.x);
        extent.maxY() = std::max(extent.maxY(), p.y);
    }
    extentValid = 1;
}

void ArcElement::appendPoints(CursorList<Point3>& points) const
{
    AppendSweepPoints(points, angleStart, angleEnd, clockwise, [this](double a) { return pointAt(a); });
}

PathElement* ArcElement::transformedCopy(const ElementTransform& transform) const
{
    Point3 c = transform.map(centre());
    // Unequal scales turn the circle into an ellipse. Its angles stay relative to its own axes and
    // the rotation is passed separately, while the plain arc below adds the rotation to both
    // angles.
    if (transform.scalesDiffer())
        return new EllipseArcElement(c.x, c.y, transform.scaleX * r, transform.scaleY * r, angleStart, angleEnd,
                                     transform.angle, clockwise);
    return new ArcElement(c.x, c.y, transform.scaleX * r, NormaliseAngle(angleStart + transform.angle),
                          NormaliseAngle(angleEnd + transform.angle), clockwise);
}

PathElement* ArcElement::clone() const
{
    auto* copy = new ArcElement(cx, cy, r, angleStart, angleEnd, clockwise);
    copy->startPt = startPt;
    copy->endPt = endPt;
    copy->collapsed = collapsed;
    copy->kept = kept;
    copy->keptValid = keptValid;
    // Only a collapsed arc needs its extent copied, as computeExtent would put the centre in its
    // place. Other copies rebuild theirs on demand.
    if (collapsed && extentValid) {
        copy->extent = extent;
        copy->extentValid = 1;
    }
    copyBaseTo(copy);
    return copy;
}

// Compares exactly, and with the two end points only: a quadrant point that reaches the value does
// not count.
bool ArcElement::touchesCoordinate(double value, int axis)
{
    computeExtent();
    switch (axis) {
    case 0: case 1: case 4: return startPt.x == value || endPt.x == value;
    case 2: case 3: case 5: return startPt.y == value || endPt.y == value;
    default: return false;
    }
}

// Right of an anticlockwise arc is outside the circle, and right of a clockwise one is inside. The
// circle alone cannot settle points between the chord and the rest of the circle, so when p lies
// within the chord's span along the ray, the chord's direction decides as well. Looking up, a
// chord running towards larger x has p on its right.
bool ArcElement::pointOnRight(const Point3& p, int direction)
{
    computeExtent();
    const Point3& s = startPt;
    const Point3& e = endPt;
    double distance = Distance(p, centre(), 0);
    bool span = false;
    bool running = true;
    switch (direction) {
    case RayUp:
        span = std::min(s.x, e.x) <= p.x && p.x <= std::max(s.x, e.x);
        running = e.x >= s.x;
        break;
    case RayDown:
        span = std::min(s.x, e.x) <= p.x && p.x <= std::max(s.x, e.x);
        running = s.x >= e.x;
        break;
    case RayRight:
        span = std::min(s.y, e.y) <= p.y && p.y <= std::max(s.y, e.y);
        running = e.y <= s.y;
        break;
    case RayLeft:
        span = std::min(s.y, e.y) <= p.y && p.y <= std::max(s.y, e.y);
        running = s.y <= e.y;
        break;
    default:
        break;
    }
    if (!clockwise)
        return (!span || running) && distance > r;
    return (span && running) || distance <= r;
}

// Returns the absolute y (vertical rays) or x (horizontal rays) where the ray from p meets the
// arc, or NoValue if it does not.
double ArcElement::coordinateAt(const Point3& p, int direction)
{
    computeExtent();
    bool vertical = direction == RayUp || direction == RayDown;
    if (!vertical && direction != RayRight && direction != RayLeft)
        return NoValue;
    if (vertical) {
        if (p.x < extent.minX() || p.x > extent.maxX())
            return NoValue;
        // A ray level with an end takes that end's coordinate directly, so rounding in the square
        // root and angle tests below cannot lose it.
        if (p.x == startPt.x)
            return startPt.y;
        if (p.x == endPt.x)
            return endPt.y;
    } else {
        if (p.y < extent.minY() || p.y > extent.maxY())
            return NoValue;
        if (p.y == startPt.y)
            return startPt.x;
        if (p.y == endPt.y)
            return endPt.x;
    }
    double along = vertical ? p.y : p.x;
    double centreAlong = vertical ? cy : cx;
    double across = vertical ? p.x - cx : p.y - cy;
    // h is half the chord that the ray's line cuts from the circle. With centre 0,0, radius 5 and
    // p at 3,-10 looking up, h is 4, the distances are 6 and 14, and the nearer crossing gives y =
    // -4.
    double h = CheckedSqrt(r * r - across * across);
    // Directions from the centre of the crossing below (left of) and above (right of) the centre.
    double lowDirection = vertical ? VectorAngle(-h, across, true, 0.01) : VectorAngle(across, -h, true, 0.01);
    double highDirection = vertical ? VectorAngle(h, across, true, 0.01) : VectorAngle(across, h, true, 0.01);
    double lower = (centreAlong - h) - along;
    double upper = (centreAlong + h) - along;
    bool forward = direction == RayUp || direction == RayRight;
    bool cw = clockwise != 0;
    // A crossing counts only if it lies within the sweep and strictly ahead of p, so p on the arc
    // does not meet itself.
    auto admitted = [&](double distance, double angle) {
        return AngleInSweep(angle, angleStart, angleEnd, cw) && (forward ? distance > 0 : distance < 0);
    };
    bool haveLower = admitted(lower, lowDirection);
    bool haveUpper = admitted(upper, highDirection);
    if (!haveLower && !haveUpper)
        return NoValue;
    double chosen = haveLower ? lower : upper;
    if (haveUpper && (!haveLower || std::fabs(lower) > std::fabs(upper)))
        chosen = upper;
    return along + chosen;
}

int ArcElement::intersect(PathElement& other, Point3* first, Point3* second, int bounded)
{
    if (other.kind == KindLine || other.kind == KindArc)
        return IntersectCircular(*this, other, first, second, bounded);
    // Other kinds do the work from their side, so their intersect must handle an arc without
    // handing it back, or the two would call each other endlessly.
    return other.intersect(*this, first, second, bounded);
}

// Tests the extent and the sweep but does not compare the distance from the centre with r, so the
// answer is meaningful for points already known to lie on the circle.
bool ArcElement::containsPoint(const Point3& p)
{
    computeExtent();
    Point3 q = Point3::fromPoint2(p);
    // A flat extent has no thickness to absorb rounding, so a point within 0.001 is first snapped
    // onto it.
    if (extent.width() == 0 && std::fabs(q.x - extent.minX()) <= 0.001)
        q.x = extent.minX();
    if (extent.height() == 0 && std::fabs(q.y - extent.minY()) <= 0.001)
        q.y = extent.minY();
    return extent.contains(q, 0) && AngleInSweep(directionOf(q), angleStart, angleEnd, clockwise != 0);
}

// The arc is changed even when the result is false. A jump of 180 or more means the new end has
// passed the other one: trimming a sweep of 10 back past its start may give 355, a change of 345.
bool ArcElement::trimTo(const Point3& p, bool atStart)
{
    computeExtent();
    double before = sweep();
    if (atStart)
        setStartPoint(p);
    else
        setEndPoint(p);
    computeExtent();
    return std::fabs(sweep() - before) < 180;
}

bool ArcElement::trimStart(const Point3& p)
{
    return trimTo(p, true);
}

bool ArcElement::trimEnd(const Point3& p)
{
    return trimTo(p, false);
}

void ArcElement::move(const Point3& offset)
{
    CircularElement::move(offset);
    startPt.add(offset);
    endPt.add(offset);
}

void ArcElement::rotate(const Point3& about, double angle)
{
    RotatePoint(cx, cy, about, angle);
    angleStart += angle;
    angleEnd += angle;
    // A collapsed arc's point has to be turned by hand, and its extent stays valid. Clearing
    // extentValid would make computeExtent replace the point with the centre.
    if (isCollapsed()) {
        RotatePoint(startPt.x, startPt.y, about, angle);
        endPt = startPt;
        extent = Extent(startPt, startPt);
        return;
    }
    extentValid = 0;
}

// Positive d moves the arc to the left of travel: an anticlockwise radius of 10 with d = 3 becomes
// 7, a clockwise one 13.
void ArcElement::offsetSideways(double d)
{
    double r0 = r;
    r = clockwise ? r + d : r - d;
    collapsed = false;
    update();
    extentValid = 0;
    computeExtent();
    if (r > 0 || !(r0 > 0))
        return;
    // The radius went through the centre: what is left is the one point at distance |d| from both former
    // end points, on the far side of the centre. Both senses collapse alike.
    double half = sweep() / 2;
    // k is the distance from centre to chord and f half the chord. For a half circle of radius 5
    // and |d| = 13, k is 0, f is 5 and q is 12. The root is real because |d| is at least r0 here,
    // and f never exceeds r0.
    double k = r0 * cosd(half);
    double f = r0 * sind(half);
    double q = CheckedSqrt(d * d - f * f) - k;
    double bisector = clockwise ? angleStart - half : angleStart + half;
    Point3 p(cx + q * cosd(bisector + 180), cy + q * sind(bisector + 180));
    startPt = p;
    endPt = p;
    extent = Extent(p, p);
    extentValid = 1;
    collapsed = true;
}

PathElement* ArcElement::offsetCopy(double d) const
{
    double newRadius = clockwise ? r + d : r - d;
    if (newRadius > 0) {
        auto* copy = static_cast<ArcElement*>(clone());
        copy->r = newRadius;
        copy->collapsed = false;
        copy->update();
        copy->extentValid = 0;
        copy->computeExtent();
        return copy;
    }
    // Unlike offsetSideways, which collapses to a point, a copy whose radius would vanish becomes
    // the offset of the straight chord.
    LineElement chord(startPoint().x, startPoint().y, endPoint().x, endPoint().y);
    return chord.offsetCopy(d);
}

// Signed area between the arc and the x axis: the trapezium under the chord, plus or minus the
// segment between chord and arc. Clockwise from -1,0 over the top to 1,0 gives 0 + pi/2. Beyond a
// half turn the cosine turns negative, so the triangle is added to the sector as it should be.
double ArcElement::areaTerm()
{
    computeExtent();
    double chord = (startPt.y + endPt.y) * (endPt.x - startPt.x) / 2;
    double w = sweep();
    double sector = r * r * DegToRad(w) / 2;
    double triangle = r * r * sind(w / 2) * cosd(w / 2);
    return clockwise ? chord + (sector - triangle) : chord - (sector - triangle);
}

int ArcElement::mirrorX(double x)
{
    cx = 2 * x - cx;
    // Mirroring reverses the sense of turning. Exchanging the ends as well lets clockwise stay as
    // it is, so the result starts at the image of the old end.
    double s = MirrorAngle(angleEnd);
    double e = MirrorAngle(angleStart);
    angleStart = NormaliseAngle(s);
    angleEnd = NormaliseAngle(e);
    if (isCollapsed()) {
        startPt.x = 2 * x - startPt.x;
        endPt = startPt;
        extent = Extent(startPt, startPt);
        return 0;
    }
    extentValid = 0;
    return 0;
}

int ArcElement::reverse()
{
    std::swap(angleStart, angleEnd);
    std::swap(startPt, endPt);
    clockwise = clockwise ? 0 : 1;
    // The extent of a collapsed arc must stay valid, as it cannot be recalculated from the circle.
    if (!isCollapsed())
        extentValid = 0;
    return clockwise;
}

Point3 ArcElement::closestPoint(const Point3& p) const
{
    if (isCollapsed())
        return Point3::fromPoint2(startPt);
    double a = directionOf(p);
    return pointAt(NearestInSweep(a, angleStart, angleEnd, clockwise != 0));
}

// Cuts at the point of the arc nearest to p, so p need not lie on it. The caller owns the returned
// piece; null means that the piece would be shorter than the tolerance.
PathElement* ArcElement::pieceTo(const Point3& p, int keepFirst)
{
    computeExtent();
    double t = UnitTolerance();
    Point3 q = closestPoint(p);
    q.setTolerance(t);
    double a = directionOf(q);
    auto* piece = static_cast<ArcElement*>(clone());
    if (keepFirst) {
        if (q.equals(startPt)) {
            delete piece;
            return nullptr;
        }
        piece->angleEnd = a;
    } else {
        if (q.equals(endPt)) {
            delete piece;
            return nullptr;
        }
        piece->angleStart = a;
    }
    piece->collapsed = false;
    piece->extentValid = 0;
    piece->update();
    if (piece->length() < t) {
        delete piece;
        return nullptr;
    }
    return piece;
}

PathElement* ArcElement::pieceAtDistance(double distance, int keepFirst)
{
    double w = NormaliseAngle(clockwise ? angleStart - angleEnd : angleEnd - angleStart);
    double l = DegToRad(w) * r;
    // Also keeps the division below from a zero length.
    if (!(l > 0))
        return nullptr;
    // A distance past the end cuts at the end: keepFirst then yields the whole arc, and otherwise
    // there is no piece. With radius 10 and a sweep of 90, a distance of 5.236 is a third of the
    // length, so b is 30.
    distance = std::min(distance, l);
    double b = distance / l * w;
    double a = NormaliseAngle(clockwise ? angleStart - b : angleStart + b);
    return pieceTo(pointAt(a), keepFirst);
}

bool ArcElement::tangentPoints(const Point3& p, Point3* first, Point3* second)
{
    double d = Distance(centre(), p, UnitTolerance());
    if (d <= r)
        return false;
    // Radius and tangent meet at a right angle, so the tangent points lie on a circle about p with
    // the tangent's length as radius: r = 3 and d = 5 give 4. A point on or inside the circle was
    // turned away above.
    CircleElement around(p.x, p.y, CheckedSqrt(d * d - r * r), 0, 0);
    return intersect(around, first, second, 1) > 0;
}
