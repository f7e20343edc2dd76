/*
 * Measures a distance between two anchor points of a part and pushes a changed distance back into
 * the geometry. An anchor holds numbers for island, path and element, from which attach rebuilds
 * an iterator; points and elements are reached through that iterator, so anchors read from an
 * archive need setPart first. Defining a dimension makes its end anchors, settles angle, value and
 * text position in that order, then adds a driven anchor with its share of a change. applyValue
 * resizes the driven elements and shifts those behind them, while applyValueByMovingIsland moves
 * one whole island instead.
 */
#include "geometry/PartDimension.h"

#include "foundation/Trig.h"
#include "geometry/ArcElement.h"
#include "geometry/GeometryHooks.h"
#include "geometry/Island.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"
#include "geometry/PathElement.h"

#include <cmath>

namespace {

// Also the tolerance in displaceDriven for the signs of a line's runs and of the new value, which
// are lengths.
constexpr double DimensionAngleTol = 0.01;
constexpr uint32_t DimensionBoxMask = MaskNoLeads;

Point3 DimensionPolar(const Point3& from, double length, double angle)
{
    return from.plus(PolarVector(angle, length).toPoint());
}

// The foot of the point on the stroke, kept within its ends.
Point3 ClosestOnStroke(const DimensionDrawing::Stroke& stroke, const Point3& p)
{
    LineElement line(stroke.from.x, stroke.from.y, stroke.to.x, stroke.to.y);
    return line.closestPoint(p);
}

// The area of the four corners, whichever way round they run.
double QuadArea(const Point3& a, const Point3& b, const Point3& c, const Point3& d)
{
    // Shoelace sum, with the last corner joined to the first. For (0,0), (4,0), (4,3), (0,3) the
    // terms are 0, 12, 12 and 0, so twice is 24 and the area 12.
    const Point3* corners[4] = {&a, &b, &c, &d};
    double twice = 0;
    for (int i = 0; i < 4; ++i) {
        const Point3& p = *corners[i];
        const Point3& q = *corners[(i + 1) % 4];
        twice += p.x * q.y - q.x * p.y;
    }
    return std::fabs(twice) / 2;
}

// The -1 is also the unnumbered state that attach tests, so an anchor made without a part takes
// its numbers again from the live position at the next attach.
int DimensionIslandIndex(Part* part, Island* island)
{
    return part && island ? part->islands.indexOf(island) : -1;
}

}  // namespace

// --- DimensionAnchor

DimensionAnchor::DimensionAnchor(Part* part, const ElementIterator& at, int32_t pointKind, double ratio)
    : pointKind(pointKind), ratio(ratio), live(std::make_unique<ElementIterator>(at))
{
    // Comes after live is set: the island number is still -1 here, so attach reads the numbers
    // from that position.
    attach(part);
}

DimensionAnchor::~DimensionAnchor() = default;

// A freshly read anchor has numbers but no position, so point gives NoPoint until attach has been
// called with the part.
int DimensionAnchor::io(Archive& archive)
{
    archive.ioInt(pointKind);
    archive.ioInt(islandNumber);
    archive.ioInt(pathPosition);
    archive.ioInt(elementPosition);
    archive.ioDouble(ratio);
    archive.ioInt(elementMask);
    return archive.endBlock();
}

int DimensionAnchor::attach(Part* newPart)
{
    part = newPart;
    if (islandNumber == -1) {
        if (!live || !live->isValid())
            return 0;
        islandNumber = DimensionIslandIndex(part, live->island);
        pathPosition = live->pathIndex;
        elementPosition = live->elementIndex;
        elementMask = int32_t(live->mask);
        return 1;
    }
    // A number past the part's islands leaves the anchor on no island: it yields no point.
    Island* island = part && islandNumber >= 0 ? part->island(islandNumber) : nullptr;
    // From here the numbers rule: an earlier live position is replaced, even a valid one.
    live = std::make_unique<ElementIterator>(uint32_t(elementMask), island);
    live->pathIndex = pathPosition;
    live->elementIndex = elementPosition;
    return live->isValid() ? 1 : 0;
}

ElementIterator* DimensionAnchor::position()
{
    return live && live->isValid() ? live.get() : nullptr;
}

PathElement* DimensionAnchor::element()
{
    ElementIterator* at = position();
    return at ? at->element() : nullptr;
}

Point3 DimensionAnchor::point()
{
    PathElement* of = element();
    if (!of || pointKind == NoPointKind)
        return NoPoint();
    switch (pointKind) {
    case StartPointKind:
        return of->startPoint();
    case EndPointKind:
        return of->endPoint();
    case MidPointKind:
        return of->midPoint();
    default:
        break;
    }
    // An element that is not circular uses its middle, so CentreKind on a line gives the same
    // point as MidPointKind.
    Point3 centre = of->isCircular() ? of->centre() : of->midPoint();
    if (pointKind == CentreKind)
        return centre;
    if (pointKind < QuadrantKind0 || pointKind > QuadrantKind0 + 3)
        return NoPoint();
    double r = of->isCircular() ? of->radius() : NoValue;
    // Kind 7 gives 90 * (7 - 5) = 180 degrees.
    return DimensionPolar(centre, r, 90.0 * (pointKind - QuadrantKind0));
}

DimensionAnchor* DimensionAnchor::clone() const
{
    auto* copy = new DimensionAnchor();
    copy->pointKind = pointKind;
    copy->islandNumber = islandNumber;
    copy->pathPosition = pathPosition;
    copy->elementPosition = elementPosition;
    copy->ratio = ratio;
    copy->elementMask = elementMask;
    if (live)
        copy->live = std::make_unique<ElementIterator>(*live);
    // Rebuilds the copy's position from the numbers. The copied live position counts only while
    // the island number is -1, when the numbers have to come from it.
    copy->attach(part);
    return copy;
}

// --- PartDimension

PartDimension::PartDimension() = default;

PartDimension::PartDimension(Part* part, int32_t kind) : kind(kind), part(part)
{
}

PartDimension::~PartDimension()
{
    clearAnchors();
    candidates.deleteAllObjects();
}

void PartDimension::clearAnchors()
{
    delete first;
    delete second;
    first = nullptr;
    second = nullptr;
    driven.deleteAllObjects();
}

int PartDimension::io(Archive& archive)
{
    // The object may already hold anchors. They are freed first, so the ones read replace them
    // instead of queueing behind them in driven.
    if (archive.isReading())
        clearAnchors();
    DimensionAnchor** ends[2] = {&first, &second};
    for (DimensionAnchor** end : ends) {
        // The flag lets an incomplete dimension be stored; when reading, the archive overwrites
        // it.
        int32_t has = *end ? 1 : 0;
        archive.ioInt(has);
        if (has) {
            if (archive.isWriting())
                archive.writeObject(*end);
            else
                *end = archive.readObjectAs<DimensionAnchor>();
        }
    }
    int32_t drivenCount = driven.count();
    archive.ioInt(drivenCount);
    for (int i = 0; i < drivenCount; ++i) {
        if (archive.isWriting()) {
            archive.writeObject(driven.at(i));
        } else {
            DimensionAnchor* read = archive.readObjectAs<DimensionAnchor>();
            if (!read)
                break;
            driven.insertAt(read, -1);
        }
    }
    archive.ioInt(kind);
    archive.ioPoint3(textOffset);
    archive.ioDouble(value);
    archive.ioDouble(angle);
    archive.ioDouble(textAngle);
    return archive.endBlock();
}

PartDimension* PartDimension::clone() const
{
    auto* copy = new PartDimension();
    copy->first = first ? first->clone() : nullptr;
    copy->second = second ? second->clone() : nullptr;
    for (const DimensionAnchor* each : driven)
        if (each)
            copy->driven.insertAt(each->clone(), -1);
    copy->kind = kind;
    copy->textOffset = textOffset;
    copy->value = value;
    copy->angle = angle;
    copy->textAngle = textAngle;
    copy->previousValue = previousValue;
    copy->part = part;
    return copy;
}

void PartDimension::setPart(Part* newPart)
{
    part = newPart;
    if (first)
        first->attach(part);
    if (second)
        second->attach(part);
    for (DimensionAnchor* each : driven)
        if (each)
            each->attach(part);
}

// The order matters: measure takes its sign from angle, and placeText works on the measure line,
// which is built from value and angle.
void PartDimension::settle(const Point3& textPoint)
{
    angle = directionAngle();
    value = measure();
    placeText(textPoint);
}

int PartDimension::defineFromAnchors(const DimensionAnchor* newFirst, const DimensionAnchor* newSecond,
                                     const Point3& textPoint, int32_t newKind)
{
    if (newKind)
        kind = newKind;
    // The old anchors are freed before the new ones are cloned, so the arguments must not be this
    // dimension's own first or second.
    delete first;
    delete second;
    first = newFirst ? newFirst->clone() : nullptr;
    second = newSecond ? newSecond->clone() : nullptr;
    settle(textPoint);
    findDrivenElement();
    return isComplete() ? 1 : 0;
}

int PartDimension::defineFromElement(const ElementIterator& at, const Point3& textPoint, int32_t newKind)
{
    if (newKind)
        kind = newKind;
    delete first;
    delete second;
    first = nullptr;
    second = nullptr;
    // Only these two kinds set end anchors here. With a horizontal or vertical kind the dimension
    // stays incomplete and the result is 0.
    if (kind == Aligned) {
        first = new DimensionAnchor(part, at, DimensionAnchor::StartPointKind, 0);
        second = new DimensionAnchor(part, at, DimensionAnchor::EndPointKind, 0);
    } else if (kind == Radial) {
        first = new DimensionAnchor(part, at, DimensionAnchor::CentreKind, 0);
        second = new DimensionAnchor(part, at, DimensionAnchor::MidPointKind, 0);
    }
    settle(textPoint);
    // Ratio 1 lets the element take the whole change, as the dimension spans nothing else.
    driven.insertAt(new DimensionAnchor(part, at, DimensionAnchor::NoPointKind, 1.0), -1);
    return isComplete() ? 1 : 0;
}

bool PartDimension::onOneIsland()
{
    if (!isComplete() || !first->element() || !second->element())
        return false;
    return first->position()->island == second->position()->island;
}

// Not the opposite of onOneIsland: both are false when an anchor or its element is missing.
bool PartDimension::onTwoIslands()
{
    if (!isComplete() || !first->element() || !second->element())
        return false;
    return first->position()->island != second->position()->island;
}

DimensionAnchor* PartDimension::anchor(int n)
{
    if (n == 1)
        return first;
    if (n == 2)
        return second;
    return driven.at(n);
}

double PartDimension::directionAngle()
{
    if (!isComplete())
        return -1;
    Point3 p1 = firstPoint(), p2 = secondPoint();
    double dx = p2.x - p1.x, dy = p2.y - p1.y;
    // Dropping one component leaves a direction along the axis. For a horizontal dimension from
    // (10,0) to (4,3), dx is -6 and dy becomes 0, which is 180 degrees.
    if (kind == Horizontal)
        dy = 0;
    else if (kind == Vertical)
        dx = 0;
    // Truncating leaves whole numbers (45.7 becomes 45), which lets measure compare with 0 and 90
    // exactly.
    return std::trunc(VectorAngle(dy, dx, false, DimensionAngleTol));
}

double PartDimension::measure()
{
    if (!isComplete())
        return 0;
    Point3 p1 = firstPoint(), p2 = secondPoint();
    // The sign follows the stored angle, not the present order of the points. From (10,0) to (4,3)
    // at 180 degrees the result is 10 - 4 = 6; if the points later change sides while angle stays,
    // it turns negative.
    if (kind == Horizontal)
        return angle == 0 ? p2.x - p1.x : p1.x - p2.x;
    if (kind == Vertical)
        return angle == 90 ? p2.y - p1.y : p1.y - p2.y;
    return p1.distanceTo(p2);
}

// Built from the stored value and angle, not from a new measurement, but starting wherever the
// first point is now.
DimensionDrawing::Stroke PartDimension::measureLine()
{
    Point3 p1 = firstPoint();
    return {p1, DimensionPolar(p1, value, kind == Radial ? textAngle : angle)};
}

DimensionDrawing::Stroke PartDimension::dimensionLine()
{
    DimensionDrawing::Stroke line = measureLine();
    // A radial line already points at the text, because textAngle runs from the first point to it.
    if (kind != Radial) {
        line.from.add(textOffset);
        line.to.add(textOffset);
    }
    return line;
}

void PartDimension::placeText(const Point3& textPoint)
{
    textOffset = Point3();
    textAngle = 0;
    if (!isComplete())
        return;
    if (kind == Radial) {
        Point3 p1 = firstPoint();
        textAngle = VectorAngle(textPoint.y - p1.y, textPoint.x - p1.x, false, DimensionAngleTol);
        textOffset = textPoint.minus(p1);
        return;
    }
    // With a measure line from (0,0) to (100,0) and the text at (30,20), the nearest point is
    // (30,0) and the offset (0,20), so the dimension line runs through the text at y = 20.
    textOffset = textPoint.minus(ClosestOnStroke(measureLine(), textPoint));
}

// Projects both ends of the elements onto the measure line. Those with a long enough projection
// become candidates, and the one lying closest to the line on average is cloned into driven.
void PartDimension::findDrivenElement()
{
    candidates.deleteAllObjects();
    if (!isComplete() || !first->element())
        return;
    double tolerance = 10 * UnitTolerance();
    DimensionDrawing::Stroke line = measureLine();
    ElementIterator walk(*first->position());
    if (!walk.first())
        return;
    DimensionAnchor* best = nullptr;
    double bestQuotient = NoValue;
    // A continue in this loop still runs the advance in its condition, so a skipped element does
    // not stall the walk.
    do {
        PathElement* element = walk.element();
        if (!element)
            continue;
        Point3 s = element->startPoint(), e = element->endPoint();
        Point3 s1 = ClosestOnStroke(line, s), e1 = ClosestOnStroke(line, e);
        double along = s1.distanceTo(e1);
        // The check on value also keeps the division below away from zero.
        if (along <= tolerance || value <= tolerance)
            continue;
        auto* candidate = new DimensionAnchor(part, walk, DimensionAnchor::NoPointKind, along / value);
        candidates.insertAt(candidate, -1);
        // Area over length is the mean distance from the measure line. With value 100 along y = 0
        // and an element from (20,5) to (70,5), along is 50, the ratio 0.5, the area 250 and the
        // quotient 5. On a tie the earlier element stays.
        double quotient = QuadArea(s, e, e1, s1) / along;
        if (quotient < bestQuotient) {
            bestQuotient = quotient;
            best = candidate;
        }
    } while (!walk.advance());
    // A clone, because candidates owns the original and deletes it at the next search.
    if (best)
        driven.insertAt(best->clone(), -1);
}

// Changes the element by its ratio of the change and returns how far its end point travelled,
// which applyValue then applies to the elements behind it. previousValue must be set beforehand.
Point3 PartDimension::displaceDriven(DimensionAnchor& drivenAnchor, double newValue)
{
    PathElement* element = drivenAnchor.element();
    if (!element)
        return Point3();
    double change = newValue - previousValue;
    Point3 endBefore = element->endPoint();
    if (element->kind == KindLine) {
        double margin = 10 * UnitTolerance();
        Point3 s = element->startPoint(), e = endBefore;
        // A line with almost no run along one axis borrows the run of the other, so the sign is
        // not lost.
        double runX = std::fabs(s.x - e.x) <= margin ? e.y - s.y : e.x - s.x;
        double runY = std::fabs(s.y - e.y) <= margin ? e.x - s.x : e.y - s.y;
        int valueSign = SignWithTolerance(newValue, DimensionAngleTol);
        // The sign of the run makes a line grow whichever way it is drawn. Going from 100 to 110
        // at angle 0 with ratio 0.5, a line from (70,5) to (20,5) gets (-10,0), scaled to (-5,0),
        // and ends at (15,5).
        Point3 r(std::fabs(cosd(angle)) * change * SignWithTolerance(runX, DimensionAngleTol) * valueSign,
                 std::fabs(sind(angle)) * change * SignWithTolerance(runY, DimensionAngleTol) * valueSign);
        r.scale(drivenAnchor.ratio);
        element->setEndPoint(endBefore.plus(r));
        return r;
    }
    if (element->kind == KindCircle) {
        element->radius(element->radius() + change * drivenAnchor.ratio);
    } else if (element->kind == KindArc) {
        auto* arc = static_cast<ArcElement*>(element);
        double oldRadius = arc->r;
        arc->radius(oldRadius + change * drivenAnchor.ratio * 0.5);
        // Keeps the start where the element before ends, unless nothing comes before it.
        ElementIterator at(*drivenAnchor.position());
        if (!at.isAtFirst())
            arc->move(DimensionPolar(Point3(), oldRadius - arc->r, arc->angleStart));
    } else {
        // Other kinds keep their shape, and the zero shift leaves the elements behind them in
        // place.
        return Point3();
    }
    element->extentValid = 0;
    element->computeExtent();
    return element->endPoint().minus(endBefore);
}

void PartDimension::placeRelativePoints(DimensionAnchor& drivenAnchor, std::vector<RelativeElementPoints>& points)
{
    Island* island = drivenAnchor.position() ? drivenAnchor.position()->island : nullptr;
    if (!island)
        return;
    PathElement* drivenElement = drivenAnchor.element();
    for (RelativeElementPoints& list : points) {
        if (list.position.element() != drivenElement)
            continue;
        // This writes into the caller's list, so a point fixed here stays fixed for later driven
        // anchors too.
        for (std::size_t i = 0; i < list.shares.size() && i < list.pointKinds.size(); ++i)
            if (list.pointKinds[i] == drivenAnchor.pointKind)
                list.shares[i] = NoPoint();
    }
    // The shares apply to the changed island, so the box is measured after the elements have
    // moved. It is taken once, so placing one point does not disturb the next.
    island->invalidate(false);
    Extent box;
    island->extents(box, DimensionBoxMask);
    for (RelativeElementPoints& list : points) {
        PathElement* element = list.position.element();
        if (!element)
            continue;
        for (std::size_t i = 0; i < list.shares.size() && i < list.pointKinds.size(); ++i) {
            const Point3& share = list.shares[i];
            if (IsNoPoint(share))
                continue;
            // For a box from x = 10 to x = 110, a share of 0.25 gives 10 + 100 * 0.25 = 35.
            Point3 p(box.minX() + (box.maxX() - box.minX()) * share.x, box.minY() + (box.maxY() - box.minY()) * share.y);
            if (list.pointKinds[i] == DimensionAnchor::StartPointKind)
                element->setStartPoint(p);
            else if (list.pointKinds[i] == DimensionAnchor::EndPointKind)
                element->setEndPoint(p);
        }
    }
}

// Measures first, since displaceDriven takes the change from previousValue. The stored value and
// angle stay as they were. Driven anchors without a position are skipped and do not alter the
// result.
int PartDimension::applyValue(double newValue, std::vector<RelativeElementPoints>* points)
{
    previousValue = measure();
    if (std::fabs(newValue - previousValue) < UnitTolerance())
        return 0;
    for (DimensionAnchor* drivenAnchor : driven) {
        if (!drivenAnchor || !drivenAnchor->position())
            continue;
        Point3 shift = displaceDriven(*drivenAnchor, newValue);
        ElementIterator later(*drivenAnchor->position());
        // Advancing before the first move leaves out the driven element, which has already been
        // changed.
        while (!later.advance()) {
            if (PathElement* element = later.element())
                element->move(shift);
        }
        std::vector<RelativeElementPoints> none;
        placeRelativePoints(*drivenAnchor, points ? *points : none);
        if (Island* island = drivenAnchor->position()->island)
            island->invalidate(true);
    }
    if (part)
        part->invalidate(false, true, false);
    return 1;
}

// Needs the anchors on different islands: with both on one, the whole island shifts and the
// distance stays the same.
int PartDimension::applyValueByMovingIsland(double newValue)
{
    if (!isComplete() || !first->position() || !second->position())
        return 0;
    previousValue = measure();
    if (std::fabs(newValue - previousValue) < UnitTolerance())
        return 0;
    Point3 p1 = firstPoint();
    Point3 q = DimensionPolar(p1, previousValue, angle);
    Point3 r = DimensionPolar(p1, newValue, angle);
    Island* firstIsland = first->position()->island;
    Island* secondIsland = second->position()->island;
    // q and r lie at the old and the new distance from the first point. From 100 to 120 at angle
    // 0, r minus q is (20,0): the second island goes right by 20, or the first goes left by 20.
    if (firstIsland->signedArea() <= secondIsland->signedArea())
        firstIsland->move(q.minus(r));
    else
        secondIsland->move(r.minus(q));
    if (part)
        part->invalidate(false, true, false);
    return 1;
}

// Equal kind and value answer true whichever is asked, so this cannot serve as the predicate of an
// algorithm that needs a strict ordering, such as std::sort.
bool PartDimension::comesBefore(const PartDimension& other) const
{
    if (kind != other.kind)
        return kind > other.kind;
    return !(value > other.value);
}

DimensionDrawing PartDimension::drawing()
{
    DimensionDrawing out;
    if (!isComplete())
        return out;
    Point3 p1 = firstPoint(), p2 = secondPoint();
    DimensionDrawing::Stroke line = dimensionLine();
    const Point3& q = line.from;
    const Point3& s = line.to;
    // The extension line leaves a gap of a fifth at the part: from p1 (0,0) to q (0,20) it starts
    // at (0,4). A radial line begins at p1 itself, so it has none there.
    if (kind != Radial)
        out.strokes.push_back({p1.plus(q.minus(p1).times(0.2)), q});
    out.strokes.push_back({s, q});
    out.strokes.push_back({q, s});
    out.annotationAt = q.interpolate(s, 0.5);
    out.strokes.push_back({s, p2.plus(s.minus(p2).times(0.2))});
    return out;
}
