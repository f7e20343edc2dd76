/*
 * Supplies what the kinds of path element share: neutral answers for questions a kind does not
 * handle, and operations written once in terms of the virtual ones. Extending, mirroring about a
 * line, ray tests and overlaps use only a kind's own end points, angles, pieces and closest
 * points, so an override there changes their results too. The cached box is recomputed only while
 * extentValid is 0, and the label belongs to the element. Pieces, copies and overlaps are returned
 * as new elements for the caller to delete.
 */
#include "geometry/PathElement.h"

#include "foundation/CursorList.h"
#include "foundation/DynPtrArray.h"
#include "foundation/Trig.h"
#include "geometry/ArcElement.h"
#include "geometry/CircleElement.h"
#include "geometry/GeometryHooks.h"
#include "geometry/GeometryInternal.h"
#include "geometry/LineElement.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A tolerance so fine that it would ask for more lines than this gives none.
constexpr double MaximumPolygonLines = 100000;

} // namespace

int ElementLabel::io(Archive& archive)
{
    archive.ioString(text);
    return archive.endBlock();
}

void ElementTransform::setScaleAbout(const Point3& scale, const Point3& centre)
{
    text = "";
    scaleX = scale.x;
    scaleY = scale.y;
    targetX = centre.x;
    targetY = centre.y;
    // The origin holds the centre after scaling, which is what map subtracts, so the centre stays
    // in place. With centre x 10 and factor 2 the origin is 20, and a point at 15 goes to 30 + 10
    // - 20 = 20: 5 away becomes 10 away.
    originX = targetX * scaleX;
    originY = targetY * scaleY;
    angle = 0;
    countA = 0;
    countB = 0;
}

Point3 ElementTransform::map(const Point3& p) const
{
    // The order is fixed: scale, rotate about the world origin, then shift. The origin is
    // therefore subtracted in scaled and rotated coordinates, not in those of the incoming point.
    double x = scaleX * p.x;
    double y = scaleY * p.y;
    if (angle != 0)
        RotateXY(x, y, angle);
    return Point3(x + targetX - originX, y + targetY - originY, 0);
}

PathElement::~PathElement()
{
    delete label;
}

void PathElement::ioBase(Archive& archive)
{
    // The same calls read and write, so their order is the stored layout; changing it would make
    // existing records unreadable.
    archive.ioInt(leadMarker);
    archive.ioInt(flags);
    IoOptional(archive, label);
}

int PathElement::io(Archive& archive)
{
    // Reading replaces the geometry, so a box computed earlier no longer belongs to it.
    if (archive.isReading())
        extentValid = 0;
    ioBase(archive);
    return archive.endBlock();
}

void PathElement::setDegenerate(bool degenerate)
{
    if (degenerate)
        flags |= ElementZeroLength;
    else
        flags &= ~uint32_t(ElementZeroLength);
}

void PathElement::appendPoints(CursorList<Point3>&) const {}

void PathElement::appendPointCopies(DynPtrArray<Point3>& points) const
{
    // Goes through the virtual appendPoints, so a kind that overrides that one gets matching
    // copies here.
    CursorList<Point3> list;
    appendPoints(list);
    for (const Point3& p : list)
        points.insertAt(new Point3(p), -1);
}

void PathElement::computeExtent()
{
    if (extentValid)
        return;
    // Inverted, so that a caller growing a box with it is unaffected.
    extent = Extent(Point3(999999999, 999999999), Point3(-999999999, -999999999));
    // The empty box is marked valid as well, so later calls return at once until the mark is
    // cleared.
    extentValid = 1;
}

PathElement* PathElement::transformedCopy(const ElementTransform&) const
{
    return clone();
}

PathElement* PathElement::clone() const
{
    auto* copy = new PathElement();
    // The box is not among the copied values: the copy starts with an invalid one and computes its
    // own.
    copyBaseTo(copy);
    return copy;
}

bool PathElement::sameAs(const PathElement& other) const
{
    if (kind != other.kind)
        return false;
    double t = UnitTolerance();
    // The middle point tells apart two arcs that share their ends but bulge to opposite sides.
    // Start is compared with start, so the same stretch travelled the other way does not match.
    Point3 mine[3] = {startPoint(), endPoint(), midPoint()};
    Point3 theirs[3] = {other.startPoint(), other.endPoint(), other.midPoint()};
    for (int i = 0; i < 3; ++i) {
        mine[i].setTolerance(t);
        if (!mine[i].equals(theirs[i]))
            return false;
    }
    return true;
}

bool PathElement::touchesCoordinate(double, int) { return false; }
bool PathElement::pointOnRight(const Point3&, int) { return false; }
double PathElement::coordinateAt(const Point3&, int) { return NoValue; }
int PathElement::intersect(PathElement&, Point3*, Point3*, int) { return 0; }
bool PathElement::containsPoint(const Point3&) { return false; }
Point3 PathElement::startPoint() const { return NoPoint(); }
void PathElement::setStartPoint(const Point3&) {}
bool PathElement::trimStart(const Point3&) { return true; }
Point3 PathElement::endPoint() const { return NoPoint(); }
Point3 PathElement::midPoint() const { return NoPoint(); }
Point3 PathElement::centre() const { return NoPoint(); }
double PathElement::radius(double) { return NoValue; }
void PathElement::setEndPoint(const Point3&) {}
bool PathElement::trimEnd(const Point3&) { return true; }
double PathElement::startAngle() const { return 0; }
double PathElement::endAngle() const { return 0; }
void PathElement::move(const Point3&) {}
void PathElement::rotate(const Point3&, double) {}
// Even without geometry the answer is a new element, so callers can delete it as they do for other
// kinds.
PathElement* PathElement::offsetCopy(double) const { return clone(); }
void PathElement::offsetSideways(double) {}
double PathElement::areaTerm() { return 0; }
int PathElement::mirrorX(double) { return 0; }
int PathElement::reverse() { return 0; }
Point3 PathElement::closestPoint(const Point3&) const { return NoPoint(); }
PathElement* PathElement::pieceTo(const Point3&, int) { return nullptr; }
PathElement* PathElement::pieceAtDistance(double, int) { return nullptr; }
double PathElement::length() { return 0; }
bool PathElement::expandInto(DynPtrArray<PathElement>&, int&, int) const { return false; }
double PathElement::normalAngle(const Point3&) const { return 0; }
int PathElement::sideOfPoint(const Point3&) const { return 0; }

bool PathElement::perpendicularFoot(const Point3& p, Point3& out) const
{
    // The nearest point stands in for the foot, and the answer is true even when it is the no
    // point; a kind whose full line or circle runs beyond the element needs its own version.
    out = closestPoint(p);
    return true;
}

int PathElement::setFlag(uint32_t bits)
{
    // One missing bit is enough: with flags 1 and bits 3 the answer is 1 and the flags become 3.
    int gained = (flags & bits) != bits;
    flags |= bits;
    return gained;
}

int PathElement::clearFlag(uint32_t bits)
{
    int had = (flags & bits) != 0;
    flags &= ~bits;
    return had;
}

void PathElement::copyBaseTo(PathElement* target) const
{
    // Copying onto itself must stop here, since the label deleted below would be the one to copy.
    if (!target || target == this)
        return;
    target->flags = flags;
    target->leadMarker = leadMarker;
    target->textAttribute = textAttribute;
    delete target->label;
    target->label = label ? new ElementLabel(label->text) : nullptr;
}

void PathElement::setLabel(const char* text)
{
    delete label;
    label = text ? new ElementLabel(String(text)) : nullptr;
}

double PathElement::turnAngleTo(const PathElement* next, bool clockwise) const
{
    if (!next)
        return 0;
    // Travelling at 0 degrees into an element that leaves at 90, the angle runs from 180 to 90: 90
    // clockwise, 270 the other way.
    return DeltaAngle(endAngle() + 180, next->startAngle(), clockwise);
}

double PathElement::distanceTo(const Point3& p) const
{
    return Distance(closestPoint(p), p, 0);
}

Point3 PathElement::nearerEnd(const Point3& p) const
{
    Point3 start = startPoint();
    Point3 end = endPoint();
    return Distance(end, p, 0) < Distance(start, p, 0) ? end : start;
}

void PathElement::mirrorAboutLine(const Point3& p, double angle)
{
    // Turns the line upright, mirrors there, and turns back. For a line at 30 degrees the first
    // turn is 60. The point is the centre of both turns, so its x remains the mirror axis.
    rotate(p, 90 - angle);
    mirrorX(p.x);
    rotate(p, -(90 - angle));
}

void PathElement::extend(double distance, int atEnd)
{
    computeExtent();
    // The end direction serves for the start too; the start is not moved along its own tangent.
    extendAlong(distance, atEnd, endAngle());
}

void PathElement::extendAlong(double distance, int atEnd, double direction)
{
    double a = direction;
    Point3 p = endPoint();
    if (!atEnd) {
        // Outwards at the start means against the travel: for direction 90 the angle becomes -90,
        // then 270, and the start moves down. A negative distance shortens the element at either
        // end.
        a -= 180;
        p = startPoint();
    }
    if (a < 0)
        a += 360;
    p = Point3(p.x + distance * cosd(a), p.y + distance * sind(a));
    if (atEnd)
        setEndPoint(p);
    else
        setStartPoint(p);
}

void PathElement::extendBoth(double distance)
{
    extend(distance, 1);
    extend(distance, 0);
}

int PathElement::rayHit(const Point3& p, int direction, RayHit& hit)
{
    // The width and height read below come from the cached box, so it has to be current first.
    computeExtent();
    double t = UnitTolerance();
    bool vertical = direction == RayUp || direction == RayDown;
    // An element lying along the ray has no single crossing with it, so the question is left to
    // the other elements.
    if (vertical ? extent.width() < t : extent.height() < t)
        return 0;

    double c = coordinateAt(p, direction);
    if (c == NoValue)
        return 0;
    double distance;
    switch (direction) {
    case RayUp:
        // A crossing behind the point does not count. Equality passes and gives distance 0,
        // meaning the point lies on the element.
        if (c < p.y)
            return 0;
        distance = c - p.y;
        break;
    case RayDown:
        if (c > p.y)
            return 0;
        distance = p.y - c;
        break;
    case RayRight:
        if (c < p.x)
            return 0;
        distance = c - p.x;
        break;
    case RayLeft:
        if (c > p.x)
            return 0;
        distance = p.x - c;
        break;
    default:
        return 0;
    }

    if (hit.hasCrossing() && distance == hit.distance) {
        // Two elements meet where the ray crosses: they must agree on the side, else the crossing is
        // undecided and the previous answer stands.
        bool onRight = pointOnRight(p, direction);
        // A null element in the record means the point was off the material side, so this compares
        // the two sides. When they agree, the joint counts as one crossing and the distance stays
        // as it was.
        if (onRight == (hit.element != nullptr)) {
            hit.element = onRight ? this : nullptr;
            hit.tie = 0;
            hit.fresh = 0;
            return 1;
        }
        hit.distance = hit.prevDistance;
        hit.element = hit.prevElement;
        hit.tie = 1;
        return 0;
    }
    if (hit.hasCrossing() && hit.distance < distance)
        return 0;
    hit.prevDistance = hit.distance;
    // A point on the element always counts as on it, whatever side the test would give.
    hit.element = (distance != 0 && !pointOnRight(p, direction)) ? nullptr : this;
    hit.distance = distance;
    hit.tie = 0;
    hit.fresh = 0;
    return 1;
}

PathElement* PathElement::overlapWith(const PathElement& other, double tolerance)
{
    // The reversed copy catches the same stretch travelled the other way. The answer is still a
    // clone of this element, so it keeps this element's direction.
    PathElement* reversed = clone();
    reversed->reverse();
    bool same = sameAs(other) || reversed->sameAs(other);
    delete reversed;
    if (same)
        return clone();

    double tol = std::max(tolerance, UnitTolerance());
    Point3 start = startPoint();
    Point3 end = endPoint();
    Point3 otherStart = other.startPoint();
    Point3 otherEnd = other.endPoint();
    start.setTolerance(tol);
    end.setTolerance(tol);
    otherStart.setTolerance(tol);
    otherEnd.setTolerance(tol);

    std::vector<Point3> candidates;
    // An end counts only if it lies on the other element, that is, if its projection there falls
    // within the tolerance of the end itself.
    auto offer = [&candidates](Point3& end, const Point3& projected) {
        if (end.equals(projected))
            candidates.push_back(Point3::fromPoint2(projected));
    };
    // For lines from 0 to 10 and from 4 to 15 on one axis, start 0 projects to 4 and other end 15
    // to 10, so both fail; 10 and 4 pass, and the overlap runs from 4 to 10 once sorted.
    offer(start, other.closestPoint(start));
    offer(end, other.closestPoint(end));
    offer(otherStart, closestPoint(otherStart));
    offer(otherEnd, closestPoint(otherEnd));
    if (candidates.size() < 2)
        return nullptr;

    // Order along this element by the length from its start.
    std::vector<std::pair<double, Point3>> along;
    for (const Point3& c : candidates) {
        PathElement* piece = pieceTo(c, 1);
        // No piece means the candidate is within the unit tolerance of the start, so it sorts as
        // length 0.
        along.emplace_back(piece ? piece->length() : 0.0, c);
        delete piece;
    }
    std::stable_sort(along.begin(), along.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    candidates.clear();
    for (const auto& entry : along)
        candidates.push_back(entry.second);
    // Ends that coincide are offered by both elements; such neighbours are merged. After an erase
    // the index stays, so the next pair is checked as well.
    for (size_t i = 0; i + 1 < candidates.size();) {
        Point3 here = candidates[i];
        here.setTolerance(tol);
        if (here.equals(candidates[i + 1]))
            candidates.erase(candidates.begin() + long(i));
        else
            ++i;
    }
    // One remaining point means the elements merely touch.
    if (candidates.size() < 2)
        return nullptr;

    // Cut in two steps: first drop what comes before the first point, then keep the remainder up
    // to the second. The intermediate piece is deleted whether or not the second cut succeeds.
    PathElement* tail = pieceTo(candidates[0], 0);
    if (!tail)
        return nullptr;
    PathElement* result = tail->pieceTo(candidates[1], 1);
    delete tail;
    if (!result)
        return nullptr;

    // Shared ends do not prove a shared stretch: an arc and its chord meet at both ends, but their
    // middles are apart.
    Point3 middle = result->midPoint();
    middle.setTolerance(tol);
    if (!middle.equals(other.closestPoint(middle))) {
        delete result;
        return nullptr;
    }
    return result;
}

int PathElement::polygonise(double tolerance, DynPtrArray<PathElement>& lines) const
{
    if (!isCircular())
        return 0;
    Point3 c = centre();
    double r;
    double start;
    double sweep;
    bool clockwise;
    if (kind == KindCircle) {
        auto* circle = static_cast<const CircleElement*>(this);
        r = circle->r;
        start = circle->angleStart;
        sweep = 360;
        clockwise = circle->clockwise != 0;
    } else {
        auto* arc = static_cast<const ArcElement*>(this);
        r = arc->r;
        start = arc->angleStart;
        clockwise = arc->clockwise != 0;
        sweep = DeltaAngle(arc->angleStart, arc->angleEnd, clockwise);
    }
    // Written as negated comparisons so that a value that is not a number is refused too. A
    // tolerance below twice the radius keeps the argument of the arc cosine above -1.
    if (!(r > 0) || !(tolerance > 0) || !(tolerance < 2 * r) || !(sweep > 0))
        return 0;

    // Half the angle of a chord whose middle is exactly the tolerance away from the curve: for
    // radius 10 and tolerance 1, acos(0.9) is about 25.84 degrees.
    double theta = RadToDeg(std::acos((r - tolerance) / r));
    // A tolerance lost in rounding against the radius gives an angle of 0, which must be refused
    // before the division. The limit also keeps the count within an int.
    if (!(theta > 0) || sweep / (2 * theta) >= MaximumPolygonLines)
        return 0;
    // Rounded up so that no step exceeds the allowed angle: 360 / 51.68 is 6.97, so 7 lines of
    // about 51.43 degrees each.
    int n = int(sweep / (2 * theta)) + 1;
    // Angles grow counter-clockwise, so a clockwise element steps downwards.
    double step = (clockwise ? -sweep : sweep) / n;
    Point3 previous = startPoint();
    for (int i = 1; i <= n; ++i) {
        Point3 next;
        // The last point is the element's own end, so that the chain meets its neighbours exactly.
        if (i == n)
            next = endPoint();
        else
            PolarPoint(next.x, next.y, c.x, c.y, r, start + i * step);
        lines.insertAt(LineElement::fromPoints(previous, next), -1);
        previous = next;
    }
    return n;
}
