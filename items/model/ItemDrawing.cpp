// The drawing routines that item classes share: holes, slots and marks, holes at a running spacing,
// rounded rectangles, cone sectors and arc strips, the edges that carry seams and connectors, and the
// outline point numbers of round sections.

#include "items/model/Item.h"

#include "foundation/Point3.h"
#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/Part.h"
#include "geometry/PartChecker.h"
#include "items/model/ItemInternal.h"
#include "items/model/ItemModelHooks.h"
#include "items/model/ItemOwner.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Layer argument of beginPath for marks that are not to be cut; drawPointMark and drawMarkLine
// pass it where contours pass CutLayer.
constexpr int MarkLayer = 1;
constexpr int NoDirection = 0;
constexpr int Clockwise = 1;
// ellipseArcSegments tests the direction as a flag, so the counter-clockwise value has to stay
// zero and the clockwise one non-zero.
constexpr int CounterClockwise = 0;
// Running spacings step within this many unit scales of the edge's end.
constexpr double SpacingTolerance = 0.04;
// Strokes not longer than this many unit scales are not drawn.
constexpr double ShortestEdge = 0.0004;
// The tabs of a connector are counted with this much added to their spacing, so that an edge of exactly n
// spacings holds n tabs.
constexpr double TabSpacingSlack = 0.0001;

} // namespace

// ------------------------------------------------------------------------------------------------
// Selection

void Item::useSeam(int n, int side, int allowanceFlag, int letter)
{
    // The selection is kept in the item's seam fields, so it has to be made before beginSeamPath;
    // the drawing routines below call the two in that order.
    SeamReferenceFacts reference;
    if (!seamReference(n, reference)) {
        // An unknown seam clears the index and sets the number to -1, while side, allowance flag
        // and letter keep the values of the selection before.
        seamIndex = 0;
        seamReferenceNumber = -1;
        return;
    }
    seamReferenceNumber = n;
    seamIndex = reference.seamIndex;
    seamSide = side;
    seamAllowanceFlag = allowanceFlag;
    seamLetter = letter;
}

// The connector counterpart of useSeam. drawEdgeWithConnectors calls it ahead of the notches and
// the connector path, so that both are drawn with this end selected.
void Item::useEndConnector(int n, int end, int allowanceFlag, int endSelector)
{
    ConnectorReferenceFacts reference;
    if (!connectorReference(n, reference)) {
        connectorIndex = 0;
        connectorReferenceNumber = -1;
        return;
    }
    connectorReferenceNumber = n;
    connectorIndex = reference.connectorIndex;
    connectorEnd = end;
    connectorAllowanceFlag = allowanceFlag;
    connectorEndSelector = endSelector;
}

// ------------------------------------------------------------------------------------------------
// Holes, slots and marks (a loose island starts at the origin, as every loose island does)

namespace {

// The island a hole routine just drew: the loose one, or the last of the part.
Island* FinishedHole(Item& item, int loose)
{
    if (loose)
        return item.currentIsland;
    // Meaningful only straight after FinishHole has answered 1: then the part holds at least one
    // island and the last one is the new hole.
    Part* part = item.currentPart;
    return part ? part->island(part->islandCount() - 1) : nullptr;
}

// Opens an inner island and one cut path in it. The caller draws the contour from the pen and then
// calls FinishHole, which closes the path first and the island second.
void BeginHole(Item& item, int loose)
{
    if (loose)
        item.beginLooseIsland(IslandInner);
    else
        item.beginIsland(IslandInner, 1);
    item.beginPath(LeftSide, CutLayer);
}

// Answers 1 when the island reached the part (or stays loose for the caller).
int FinishHole(Item& item, int loose)
{
    item.finishPath();
    if (loose) {
        item.finishLooseIsland(1);
        return item.currentIsland ? 1 : 0;
    }
    // finishIsland's own result is not used here: the hole counts as drawn if the part holds more
    // islands after the call than before. Without a current part the answer is 0.
    Part* part = item.currentPart;
    int before = part ? part->islandCount() : 0;
    item.finishIsland(1, 0);
    return part && part->islandCount() > before ? 1 : 0;
}

// A checked hole that the part checker refuses leaves the part again; answers whether it stays.
int KeepCheckedHole(Item& item, int loose, int check)
{
    // A check of 0 skips the test, 1 runs checkPart without strict and 2 or more with it. Loose
    // holes are not tested, as they are not in the part.
    Part* part = item.currentPart;
    if (!check || loose || !part || item.checkPart(nullptr, check > 1))
        return 1;
    // Takes out the last island, so this must follow directly on a FinishHole that answered 1; the
    // callers ensure that with done && KeepCheckedHole.
    part->islands.removeAt(part->islandCount() - 1, true);
    part->invalidate(true, true, false);
    return 0;
}

} // namespace

// Answers 1 when no looked-for fault is found, and also when there is no part to look at. With
// strict set only crossings count; without it unenclosed islands count as well.
int Item::checkPart(Part* part, bool strict)
{
    Part* source = part ? part : partAt(-1);
    if (!source)
        return 1;
    const int flags = strict ? FaultCrossings : FaultCrossings | FaultUnenclosed;
    // The checker works on a copy that lives until the return, so the part being drawn is not
    // handed to it.
    std::unique_ptr<Part> copy(source->transformedCopy(ElementTransform(), false));
    PartChecker checker(copy.get());
    return (checker.run(flags, false) & flags) ? 0 : 1;
}

// Draws nothing and answers 0 for a radius of 0 or less. The island's flag is set before the
// check, because a refused hole is taken out of the part again and its pointer must not be used
// after that.
int Item::drawCircleHole(double radius, double startAngle, int loose, int check)
{
    if (radius <= 0)
        return 0;
    BeginHole(*this, loose);
    addCircle(radius, startAngle, CounterClockwise);
    int done = FinishHole(*this, loose);
    if (Island* island = done ? FinishedHole(*this, loose) : nullptr)
        island->keepFlag = 0;
    return done && KeepCheckedHole(*this, loose, check);
}

int Item::drawObroundHole(double length, double width, int loose)
{
    return drawSlotHole(length, width, -1, loose, 0, 0);
}

// The pen stands at the slot's centre and a radius of -1 stands for half the shorter side. A slot
// of 60 by 20 then gets r = 10: it starts 20 right of and 10 above the centre, runs 40 to the
// left, and its upright sides shrink to length 0, leaving two half circles.
int Item::drawSlotHole(double length, double width, double radius, int loose, int check, double rotation)
{
    double r = radius == -1 ? std::min(length, width) / 2 : radius;
    BeginHole(*this, loose);
    double x = penX, y = penY;
    moveBy((length - 2 * r) / 2, width / 2);
    lineByPolar(length - 2 * r, 180);
    arcBy(r, 90, 180, CounterClockwise);
    lineByPolar(width - 2 * r, 270);
    arcBy(r, 180, 270, CounterClockwise);
    lineByPolar(length - 2 * r, 0);
    arcBy(r, 270, 360, CounterClockwise);
    lineByPolar(width - 2 * r, 90);
    arcBy(r, 0, 90, CounterClockwise);
    // The contour ends at the right end of its top side, so the pen is put back to the centre for
    // the caller's next move.
    setPenPosition(x, y);
    int done = FinishHole(*this, loose);
    Island* island = done ? FinishedHole(*this, loose) : nullptr;
    // The finished island is turned about the slot's centre before the check, so that the check
    // sees the hole in its final position.
    if (island && rotation != 0)
        island->rotate(Point3(x, y), rotation);
    return done && KeepCheckedHole(*this, loose, check);
}

// The pen is the centre on entry and again on return: it goes out to the point at angle 0, the
// outline closes there, and the second move takes it back. Equal radii are drawn as a circle
// instead of strokes.
int Item::drawEllipseHole(double rx, double ry, int segments, int loose)
{
    if (rx == ry)
        return drawCircleHole(rx, 0, loose, 0);
    BeginHole(*this, loose);
    moveByPolar(rx, 0);
    ellipseArcSegments(rx, ry, segments, 0, 360, CounterClockwise);
    moveByPolar(rx, 180);
    return FinishHole(*this, loose);
}

int Item::ellipseArcSegments(double rx, double ry, int count, double start, double end, int clockwise)
{
    // The pen must already stand on the ellipse at the start angle. A sweep that normalises to 0
    // is read as a whole turn, which is how a call from 0 to 360 gets its full outline; with count
    // 4 the strokes then end at 90, 180, 270 and 360.
    double sweep = clockwise ? NormaliseAngle(start - end) : NormaliseAngle(end - start);
    if (sweep == 0)
        sweep = 360;
    if (count <= 0)
        return 1;
    double step = (clockwise ? -sweep : sweep) / count;
    // The centre is worked back from the pen's place at the start angle, so callers need not pass
    // it.
    double cx = penX - rx * cosd(start), cy = penY - ry * sind(start);
    int answer = 1;
    for (int i = 1; i <= count; ++i) {
        double a = start + i * step;
        // Measured from the pen, so that a stroke too short to draw is made up by the next one.
        answer = lineBy(cx + rx * cosd(a) - penX, cy + ry * sind(a) - penY);
    }
    // The answer is that of the last stroke; a count of 0 or less draws nothing and answers 1.
    return answer;
}

void Item::drawPointMark(int onCutLayer)
{
    beginIsland(IslandOpen, 1);
    beginPath(NoDirection, onCutLayer ? CutLayer : MarkLayer);
    addPointElement();
    finishPath();
    finishIsland(1, 0);
}

// Spreads count holes evenly round the pen, six of them 60 degrees apart. After a hole the pen
// goes back by the opposite move, so the next one is again measured from the centre. A count of 0
// skips the loop and with it the division.
void Item::drawHoleCircle(double distance, double radius, double startAngle, int count)
{
    for (int i = 0; i < count; ++i) {
        double angle = startAngle + i * 360.0 / count;
        moveByPolar(distance, angle);
        drawCircleHole(radius, 0, 0, 0);
        moveByPolar(distance, angle + 180);
    }
}

void Item::drawCurvedSlots(double r, double halfWidth, double arcLength, double startAngle, int count)
{
    if (r <= 0 || count <= 0)
        return;
    // Turns the slot length, measured on the centre line of radius r, into degrees: 157.08 at r =
    // 100 gives 90, so the slot reaches 45 to either side of its middle angle. The round ends add
    // halfWidth beyond that.
    double d = arcLength * 180 / (Pi * r);
    double x = penX, y = penY;
    for (int i = 0; i < count; ++i) {
        double centre = startAngle + i * 360.0 / count;
        double s = centre - d / 2, t = centre + d / 2;
        BeginHole(*this, 0);
        // The contour starts on the inner edge at angle s, rounds the near end outwards, follows
        // the outer arc, rounds the far end inwards and returns clockwise along the inner arc,
        // which closes it.
        setPenPosition(x + (r - halfWidth) * cosd(s), y + (r - halfWidth) * sind(s));
        arcBy(halfWidth, s + 180, s, CounterClockwise);
        arcBy(r + halfWidth, s, t, CounterClockwise);
        arcBy(halfWidth, t, t + 180, CounterClockwise);
        arcBy(r - halfWidth, t, s, Clockwise);
        FinishHole(*this, 0);
        setPenPosition(x, y);
    }
}

// The first and last gaps are endGap and those between are innerGap: five holes have the gaps end,
// inner, inner, end, and two holes have one endGap. With lastToo 0 the pen still reaches the last
// position but no hole is drawn there. With restore 0 the pen stays at that position.
void Item::drawHoleRow(double radius, int count, double endGap, double innerGap, double angle, int lastToo,
                       int restore)
{
    double x = penX, y = penY;
    for (int i = 1; i <= count - 1; ++i) {
        drawCircleHole(radius, 0, 0, 0);
        moveByPolar(i == 1 || i == count - 1 ? endGap : innerGap, angle);
    }
    // A row of no holes has no last hole either.
    if (lastToo && count > 0)
        drawCircleHole(radius, 0, 0, 0);
    if (restore)
        setPenPosition(x, y);
}

// Relies on drawHoleRow leaving the pen at the column's last hole. With 3 rows 10 apart, the first
// column ends 20 up, the pen steps sideways, and the second column runs from there back down to 0.
void Item::drawHoleGrid(int columns, int rows, double columnStep, double rowStep, double diameter)
{
    double x = penX, y = penY;
    for (int i = 0; i < columns; ++i) {
        // Up one column and down the next, every row's last hole drawn.
        drawHoleRow(diameter / 2, rows, rowStep, rowStep, i % 2 == 0 ? 90 : 270, 1, 0);
        moveByPolar(columnStep, 0);
    }
    setPenPosition(x, y);
}

void Item::drawSeamEndHoles(double length, double angle, int seam, int restore)
{
    const TakeoffSettings& takeoff = Takeoff();
    double diameter = takeoff.seamValue1, r = diameter / 2;
    // Both sides of the seam must be wider than the hole's radius, otherwise no holes are drawn.
    if (!(seamValue(seam, 0) > r && seamValue(seam, 1) > r))
        return;
    double inset = takeoff.seamValue2;
    if (inset == 0) {
        if (takeoff.seamMode == 0)
            return;
        // Without a fixed inset the edge is divided instead: a length of 1000 and a seamMode of 4
        // put the holes 250 from either end, 500 apart. The tests below then want the inset
        // greater than the radius and the distance between centres greater than the diameter, so
        // that the two holes do not touch.
        inset = length / takeoff.seamMode;
    }
    if (!(inset > r))
        return;
    double between = length - 2 * inset;
    if (!(between > diameter))
        return;
    if (restore)
        saveDrawingState();
    // Marks the island only if the circle reached the part; otherwise the part's last island would
    // be some other one.
    auto hole = [&] {
        if (drawCircleHole(r, 0, 0, 0))
            if (Island* island = FinishedHole(*this, 0))
                island->holeMark = 1;
    };
    moveByPolar(inset, angle);
    hole();
    moveByPolar(between, angle);
    hole();
    // With restore 0 the pen finishes at the far end of the edge, ready for the next one. The
    // returns above leave it at the start.
    if (restore)
        restoreDrawingState();
    else
        moveByPolar(inset, angle);
}

// ------------------------------------------------------------------------------------------------
// Holes at a running spacing

namespace {

// With codes set, a size equal to one of the hole codes asks for a mark or for nothing instead of
// a circle; other sizes are diameters, hence the halving. With codes 0 the number is taken as a
// diameter whatever its value.
void PlaceSizedHole(Item& item, double size, int codes, int check)
{
    if (codes && size == double(HoleCodeMarkLine))
        item.drawPointMark(0);
    else if (codes && size == double(HoleCodeMarkCut))
        item.drawPointMark(1);
    else if (codes && size == double(HoleCodeNothing))
        return;
    else
        item.drawCircleHole(size / 2, 0, 0, check);
}

} // namespace

void Item::drawSizedHole(double diameter)
{
    PlaceSizedHole(*this, diameter, 1, 0);
}

// Places holes along one edge and answers the distance from its end to the next hole, which the
// caller passes as toNext for the following edge. Length 100, spacing 40 and toNext 10 give holes
// at 10, 50 and 90; 10 is left over, so the answer is 30.
double Item::placeHolesAlongLine(double edgeLength, double angle, double diameter, double spacing, double toNext,
                                 int codes, int check, double secondDiameter)
{
    double tolerance = SpacingTolerance * unitScale();
    if (secondDiameter == -1)
        secondDiameter = diameter;
    // The next hole lies past this edge: the pen walks its length and the rest is carried over, so
    // an edge of 30 with toNext 50 answers 20.
    if (edgeLength + tolerance < toNext) {
        moveByPolar(edgeLength, angle);
        return toNext - edgeLength;
    }
    moveByPolar(toNext, angle);
    PlaceSizedHole(*this, diameter, codes, check);
    // This is the length left after the hole, and it may be slightly negative. At unit scale 1, an
    // edge of 99.98 with toNext 100 still gets its hole; v is -0.02, and the last move takes the
    // pen back to the true end of the edge.
    double v = edgeLength - toNext;
    // A spacing of 0 or less (a hand-edited record) never steps, and one below the tolerance would place
    // thousands of holes: such a spacing gives the first hole only.
    if (spacing < tolerance) {
        moveByPolar(v, angle);
        return NoNextHole;
    }
    // Sizes alternate starting with the second one, as the first hole has had the first size. The
    // count begins anew with each call, so the alternation does not carry over to the next edge.
    for (int k = 0; spacing - tolerance <= v; ++k) {
        moveByPolar(spacing, angle);
        PlaceSizedHole(*this, k % 2 == 0 ? secondDiameter : diameter, codes, check);
        v -= spacing;
    }
    moveByPolar(v, angle);
    return spacing - v;
}

// The same spacing rule as placeHolesAlongLine, measured along the arc and with one hole size. A
// radius of 0 or less has no length, so toNext goes back unchanged.
double Item::placeHolesAlongArc(double radius, double startAngle, double endAngle, int clockwise, double diameter,
                                double spacing, double toNext, int codes, int check)
{
    if (radius <= 0)
        return toNext;
    double tolerance = SpacingTolerance * unitScale();
    // The length comes from the plain difference of the angles and the direction from the flag, so
    // the two must agree: endAngle below startAngle for clockwise. Nothing is normalised; an arc
    // across 0 has to be given as, say, 350 to 370.
    double arcLength = radius * std::fabs(endAngle - startAngle) * Pi / 180;
    double at = startAngle;
    // Keeps the angle reached in at, because the pen alone does not tell where on the arc it
    // stands. At radius 100 a length of 157.08 turns 90 degrees.
    auto moveAlong = [&](double length) {
        double turn = length * 180 / (Pi * radius) * (clockwise ? -1 : 1);
        moveAlongArc(radius, at, at + turn);
        at += turn;
    };
    if (arcLength + tolerance < toNext) {
        moveAlongArc(radius, startAngle, endAngle);
        return toNext - arcLength;
    }
    moveAlong(toNext);
    PlaceSizedHole(*this, diameter, codes, check);
    double v = arcLength - toNext;
    if (spacing < tolerance) {
        moveAlong(v);
        return NoNextHole;
    }
    while (spacing - tolerance <= v) {
        moveAlong(spacing);
        PlaceSizedHole(*this, diameter, codes, check);
        v -= spacing;
    }
    moveAlong(v);
    return spacing - v;
}

// Moves the pen by the difference of two points on the circle, so the centre is not needed: radius
// 10 from 0 to 90 moves by (-10, 10). The move is straight and draws nothing.
void Item::moveAlongArc(double radius, double from, double to)
{
    moveBy(radius * (cosd(to) - cosd(from)), radius * (sind(to) - sind(from)));
}

// ------------------------------------------------------------------------------------------------
// Outlines and plain parts

int Item::drawRoundedRectangle(double height, double width, int outer, double r, int loose, int centred,
                               double shift, double extraAllowance)
{
    int kind = outer ? IslandOuter : IslandInner;
    if (loose)
        beginLooseIsland(kind);
    else
        beginIsland(kind, 1);
    beginPath(LeftSide, CutLayer);
    // The contour is built from the top left corner. Without centred the pen must already be
    // there; with it the pen is at the centre and moves to that corner.
    if (centred)
        moveBy(-width / 2, height / 2);
    double w = width - 2 * r, h = height - 2 * r;
    // An outline runs clockwise and a hole counter-clockwise, so the left of the path is the
    // outside of the part in one case and the inside of the hole in the other. Both paths are
    // opened with LeftSide, so reversing a direction would swap that side.
    if (outer) {
        moveByPolar(r, 0);
        lineByPolar(w, 0);
        arcBy(r, 90, 0, Clockwise);
        lineByPolar(h, 270);
        arcBy(r, 360, 270, Clockwise);
        lineByPolar(w, 180);
        arcBy(r, 270, 180, Clockwise);
        lineByPolar(h, 90);
        arcBy(r, 180, 90, Clockwise);
    } else {
        moveByPolar(r, 270);
        // Raises the whole hole by shift, since the contour is drawn from the pen; outer outlines
        // do not use it.
        moveByPolar(shift, 90);
        lineByPolar(h, 270);
        arcBy(r, 180, 270, CounterClockwise);
        lineByPolar(w, 0);
        arcBy(r, 270, 360, CounterClockwise);
        lineByPolar(h, 90);
        arcBy(r, 0, 90, CounterClockwise);
        lineByPolar(w, 180);
        arcBy(r, 90, 180, CounterClockwise);
    }
    // Has to come before the path is finished in either branch below, while it is still the open
    // one.
    setPathExtraAllowance(extraAllowance);
    if (loose) {
        finishPath();
        finishLooseIsland(1);
        return currentIsland ? 1 : 0;
    }
    return FinishHole(*this, 0);
}

void Item::drawRectanglePart(double height, double width)
{
    beginPart();
    drawRoundedRectangle(height, width, 1, 0, 0, 0, 0, 0);
    finishPart(0, 0);
}

namespace {

// A seam path of seam n (when n >= 1) or a plain cut path.
void BeginSeamOrPlainPath(Item& item, int seam, int side, bool asSeam)
{
    // The seam must be selected before its path is opened. The caller decides by asSeam which kind
    // it gets, draws the edge and finishes the path itself.
    if (asSeam) {
        item.useSeam(seam, side, 1, 0);
        item.beginSeamPath(LeftSide, CutLayer);
    } else {
        item.beginPath(LeftSide, CutLayer);
    }
}

} // namespace

void Item::drawConeSegmentPart(double outerRadius, double innerRadius, double slope, double sweep, int innerSeam,
                               int secondConnector, int outerSeam, int firstConnector, int mirror)
{
    double big = outerRadius, small = innerRadius;
    if (small >= big)
        return;
    if (slope > 0) {
        // A sloped cone: its development is the sector of the slant, steeper slopes than 75 taken as 75.
        double k = cosd(std::min(slope, 75.0));
        // Dividing the radii and multiplying the sweep by the same cosine keeps the arc lengths:
        // outer 100, inner 50, slope 60 and sweep 360 become radii 200 and 100 over 180 degrees.
        // The limit of 75 keeps the divisor well away from 0.
        big /= k;
        small /= k;
        sweep *= k;
    }
    beginPart();
    beginIsland(IslandOuter, 1);
    // From the top of the outer arc, whose centre is (0, -big).
    bool first = firstConnector > 0, second = secondConnector > 0;
    // Goes straight down from the outer arc to the inner one. Without a connector the flags are 0,
    // so the edge is drawn with end 0 and no notches, and the outline still closes.
    drawConnectorEdgeIf(big - small, 270, firstConnector, 0, 0, 0, first, first, first);
    BeginSeamOrPlainPath(*this, innerSeam, 0, innerSeam >= 1);
    arcBy(small, 90, sweep + 90, CounterClockwise);
    finishPath();
    drawConnectorEdgeIf(big - small, sweep + 90, secondConnector, 0, 0, 0, second, second, second);
    BeginSeamOrPlainPath(*this, outerSeam, 0, outerSeam >= 1);
    arcBy(big, sweep + 90, 90, Clockwise);
    finishPath();
    finishIsland(1, 0);
    finishPart(0, 0);
    if (mirror)
        mirrorPart(-1, 0);
}

void Item::drawArcStripPart(double r, double height, double sweep, int bottomSeam, int leftConnector, int topSeam,
                            int rightConnector, int mirror)
{
    if (!(r > 0 && height > 0))
        return;
    // The strip is as long as the arc it covers: r = 100 and sweep 90 give 157.08. The outline
    // starts at the bottom right corner and runs left, up, right and down.
    double length = 2 * Pi * r * sweep / 360;
    bool left = leftConnector > 0, right = rightConnector > 0;
    beginPart();
    beginIsland(IslandOuter, 1);
    BeginSeamOrPlainPath(*this, bottomSeam, 1, bottomSeam >= 0);
    lineByPolar(length, 180);
    finishPath();
    // A corner gets its notch only where the connector meets a seam. This edge runs upwards, so
    // its start belongs to the bottom seam and its finish to the top one; for the right edge it is
    // the other way round.
    drawConnectorEdgeIf(height, 90, leftConnector, 1, 1, 1, left, left && bottomSeam > 0, left && topSeam > 0);
    BeginSeamOrPlainPath(*this, topSeam, 1, topSeam > 0);
    lineByPolar(length, 0);
    finishPath();
    drawConnectorEdgeIf(height, 270, rightConnector, 1, 1, 1, right, right && topSeam > 0, right && bottomSeam > 0);
    finishIsland(1, 0);
    finishPart(0, 0);
    if (mirror)
        mirrorPart(-1, 0);
}

// ------------------------------------------------------------------------------------------------
// Edges with seams and connectors

void Item::drawEdgeWithConnectors(double length, double angle, int end, int startNotchEnd, int finishNotchEnd,
                                  int startMark, int finishMark, int selector, int allowanceMode,
                                  double startNotchValue, double finishNotchValue, double extraAllowance,
                                  int startNotch, int finishNotch)
{
    if (Takeoff().edgeConnectorMode) {
        // A wrapper corner that carries a seam has no corner notches.
        if (partFlags & 1)
            startNotch = 0;
        if (partFlags & 4)
            finishNotch = 0;
    }
    if (finishNotchValue == -1)
        finishNotchValue = startNotchValue;
    // Returns before anything is selected, so a vanishing edge gets no notches, holes or tabs and
    // leaves the earlier connector selection in place.
    if (length <= ShortestEdge * unitScale())
        return;
    // Holes and tabs are islands of their own, drawn between a save and a restore of the drawing
    // state. They come before the edge's path is opened, and the edge then starts from the pen's
    // old place.
    drawStiffenerHoles(end, selector, length, angle);
    drawConnectorTabs(end, length, angle);
    useEndConnector(end, 0, allowanceMode, selector);
    if (startNotch)
        connectorNotchPath(1, startNotchEnd, startMark != 0, startNotchValue);
    beginConnectorPath(LeftSide, CutLayer);
    lineByPolar(length, angle);
    if (extraAllowance != 0)
        setPathExtraAllowance(extraAllowance);
    // Set on the path while it is open, as is the extra allowance above; after finishPath it would
    // no longer be the path being drawn.
    if (allowanceMode == 2 && currentPath)
        currentPath->useConnectorAllowanceB = 1;
    finishPath();
    if (finishNotch)
        connectorNotchPath(0, finishNotchEnd, finishMark != 0, finishNotchValue);
}

// Takes finishNotch before startNotch, the reverse of drawConnectorEdgeIf; both are ints, so a
// swap compiles without complaint. The -1 makes the finish notch use the start notch's value, here
// 0.
void Item::drawConnectorEdge(double length, double angle, int end, int startNotchEnd, int finishNotchEnd,
                             int selector, int allowanceMode, double extraAllowance, int finishNotch, int startNotch)
{
    drawEdgeWithConnectors(length, angle, end, startNotchEnd, finishNotchEnd, 0, 0, selector, allowanceMode, 0, -1,
                           extraAllowance, startNotch, finishNotch);
}

// An allowanceMode of 0 means no connector: the edge is drawn with end 0 whatever end was passed.
void Item::drawConnectorEdgeIf(double length, double angle, int end, int startNotchEnd, int finishNotchEnd,
                               int selector, int allowanceMode, int startNotch, int finishNotch)
{
    drawEdgeWithConnectors(length, angle, allowanceMode ? end : 0, startNotchEnd, finishNotchEnd, 0, 0, selector,
                           allowanceMode, NoNotchValue, -1, 0, startNotch, finishNotch);
}

void Item::drawSegmentEdgeWithConnectors(const ConnectorEdgeSegment& s)
{
    // The two points give only length and direction: (0, 0) to (30, 40) draws 50 long from
    // wherever the pen is. The caller has to bring the pen to the first point.
    Point3 a(s.x1, s.y1), b(s.x2, s.y2);
    drawEdgeWithConnectors(a.distanceTo(b), a.angleTo(b), s.end, s.startNotchEnd, s.finishNotchEnd, s.startMark,
                           s.finishMark, s.selector, s.allowanceMode, s.startNotchValue, s.finishNotchValue,
                           s.extraAllowance, s.startNotch, s.finishNotch);
}

void Item::drawSeamLine(double length, double angle, int seam, int side, int letter, int jobNotch)
{
    drawSeamLineBy(length * cosd(angle), length * sind(angle), seam, side, letter, jobNotch);
}

void Item::drawSeamLineBy(double dx, double dy, int seam, int side, int letter, int jobNotch)
{
    useSeam(seam, side, 1, letter);
    beginSeamPath(LeftSide, CutLayer);
    lineBy(dx, dy);
    finishPath();
    if (jobNotch)
        markPathForJobNotch();
}

void Item::drawSeamLineWithFlag(double length, double angle, int seam, int side, int allowanceFlag)
{
    useSeam(seam, side, allowanceFlag, 0);
    beginSeamPath(LeftSide, CutLayer);
    lineByPolar(length, angle);
    finishPath();
}

void Item::drawMarkLine(double length, double angle)
{
    beginIsland(IslandOpen, 0);
    beginPath(NoDirection, MarkLayer);
    lineByPolar(length, angle);
    finishPath();
    finishIsland(0, 0);
}

void Item::drawSegmentSeamLine(const SeamLineSegment& s)
{
    Point3 a(s.x1, s.y1), b(s.x2, s.y2);
    drawSeamLine(a.distanceTo(b), a.angleTo(b), s.seam, s.side, s.letter, s.jobNotch);
}

void Item::drawBevelledSeamEdge(double length, double angle, int seam, int side, double startRun, double finishRun)
{
    double f = seamValue(seam, side);
    // At 45 degrees a bevel of f times the root of 2 rises by f and runs on by f. An edge of 100
    // with f = 10 has bevels of 14.14 and 80 of straight seam between them.
    double t = 45, h = f * std::sqrt(2.0);
    if (length < 3 * f) {
        // Short edges get steeper bevels that still rise by f but take a third of the length each.
        // With f = 10 and length 20, t is 56.3, h is 12.02, and both bevels and the straight
        // middle run 6.67. At exactly 3 f the two rules agree.
        t = AtanDegrees(3 * f / length);
        h = f / sind(t);
    }
    // Without a run the bevel is a plain cut path of its own; with one, run and bevel belong to
    // the seam path. The runs come on top of length. The finish end follows the same rule.
    if (startRun == 0) {
        beginPath(LeftSide, CutLayer);
        lineByPolar(h, angle + t);
        finishPath();
    }
    useSeam(seam, side, 0, 0);
    beginSeamPath(LeftSide, CutLayer);
    if (startRun != 0) {
        lineByPolar(startRun, angle);
        lineByPolar(h, angle + t);
    }
    lineByPolar(length - 2 * f / tand(t), angle);
    if (finishRun != 0) {
        lineByPolar(h, angle - t);
        lineByPolar(finishRun, angle);
    }
    finishPath();
    if (finishRun == 0) {
        beginPath(LeftSide, CutLayer);
        lineByPolar(h, angle - t);
        finishPath();
    }
}

void Item::drawLinePath(double length, double angle)
{
    beginPath(LeftSide, CutLayer);
    lineByPolar(length, angle);
    finishPath();
}

void Item::drawLinePathWithAllowance(double length, double angle, double value)
{
    drawLinePath(length, angle);
    // drawLinePath has already finished its path, hence the lookup that also accepts the last one.
    if (IslandPath* path = currentPathOrLast())
        path->setPathValue(value);
}

void Item::drawConnectorFoldLine(int end, double angle)
{
    ConnectorRecordFacts definition;
    connectorDefinition(end, definition);
    // The fold line is an island beside the outline; saving and restoring lets the caller go on
    // drawing from where it was.
    saveDrawingState();
    beginIsland(IslandOpen, 1);
    beginPath(NoDirection, CutLayer);
    moveByPolar(connectorAllowance(end), angle);
    lineByPolar(connectorFifthValue(end) - definition.secondFurtherValue, angle);
    finishPath();
    finishIsland(1, 0);
    restoreDrawingState();
}

void Item::drawStiffenerHoles(int end, int selector, double length, double angle)
{
    if (!owner)
        return;
    // Two records are needed: position is overwritten by each query, while found keeps the last
    // one that matched.
    StiffenerPositionFacts found, position;
    bool any = false;
    int count = owner->stiffenerPositionCount();
    // When several positions stand at this end, the last one counts.
    for (int i = 0; i < count; ++i)
        if (owner->stiffenerPosition(i, position) && position.kind == 1 && position.end == end) {
            found = position;
            any = true;
        }
    int holes = found.holeCounts[selector ? 1 : 0];
    if (!any || holes == 0 || found.holeFlag == 0)
        return;
    saveDrawingState();
    // Steps off to the right of the edge's direction; connector tabs go to the left.
    moveByPolar(found.offset, angle - 90);
    // Equal gaps, the ends included: 3 holes on an edge of 400 stand at 100, 200 and 300.
    double step = length / (holes + 1);
    moveByPolar(step, angle);
    drawHoleRow(found.holeDiameter / 2, holes, step, step, angle, 1, 0);
    restoreDrawingState();
}

void Item::drawConnectorTabs(int end, double length, double angle)
{
    ConnectorReferenceFacts reference;
    if (connectorReference(end, reference)) {
        ConnectorRecordFacts definition;
        connectorDefinition(end, definition);
        if (!(reference.kind == 1 && definition.tabs))
            return;
    }
    const TakeoffSettings& takeoff = Takeoff();
    double inset = takeoff.spacingThreshold, width = takeoff.spacingSize, spacing = takeoff.spacingDistance;
    // A spacing of 0 (a hand-edited setting) would count millions of tabs.
    if (spacing <= 0)
        return;
    // The quotient is cut down to a whole number. At unit scale 1 and spacing 100, an edge of 250
    // gets 2 tabs and one of 301 gets 3, while exactly 300 gives 2.999997 and so 2.
    int n = int(length / (spacing + TabSpacingSlack * unitScale()));
    if (n <= 0 || inset >= connectorValue0(end) || width <= 0)
        return;
    // Tabs are centred on equal steps. For length 250, 2 tabs and width 20 the step is 83.33: the
    // first runs from 73.33 to 93.33, then a move of 63.33 leads to the second, centred on 166.67.
    // A step not longer than the width would make the tabs touch, so nothing is drawn.
    double step = length / (n + 1);
    if (step - width <= 0)
        return;
    saveDrawingState();
    moveByPolar(inset, angle + 90);
    for (int i = 0; i < n; ++i) {
        moveByPolar(i == 0 ? step - width / 2 : step - width, angle);
        beginIsland(IslandOpen, 1);
        beginPath(NoDirection, CutLayer);
        lineByPolar(width, angle);
        finishPath();
        finishIsland(1, 0);
    }
    restoreDrawingState();
}

// ------------------------------------------------------------------------------------------------
// Outline point numbers

int Item::segmentIndexForAngle(double angle, int n, int fullTurn)
{
    // An outline of n segments has n + 8 point numbers, as the four quadrant points take extra
    // ones. The full turn is tested before normalising, which would make it 0. For n = 16 the
    // angles 0, 90, 180, 270 and 360 give 0, 6, 12, 18 and 24.
    if (angle == 360 && fullTurn)
        return n + 8;
    double a = NormaliseAngle(angle);
    int b = n + 8;
    if (a == 0)
        return 0;
    if (a == 90)
        return b / 4;
    if (a == 180)
        return b / 2;
    if (a == 270)
        return (3 * n + 24) / 4;
    // Each quadrant point passed adds its doubled neighbour pair.
    int index = int(a / 360 * n + 0.5) + 1;
    // With n = 16, 112.5 gives 6 and then 8. Just beside a quadrant point the neighbour numbers
    // come out: 89.9 gives 5 and 90.1 gives 7, which angleForSegmentIndex both reads as 90.
    index += a > 90 ? 2 : 0;
    index += a > 180 ? 2 : 0;
    index += a > 270 ? 2 : 0;
    return index;
}

// Turns a point number back into its angle. A quadrant number and its two neighbours give the same
// angle, and at the start fullTurn decides whether that is 0 or 360.
double Item::angleForSegmentIndex(int i, int n, int fullTurn)
{
    const int quarter = (n + 8) / 4, half = (n + 8) / 2, threeQuarters = (3 * n + 24) / 4;
    if (i == n + 7 || i == 0 || i == 1)
        return fullTurn ? 360 : 0;
    if (std::abs(i - quarter) <= 1)
        return 90;
    if (std::abs(i - half) <= 1)
        return 180;
    if (std::abs(i - threeQuarters) <= 1)
        return 270;
    int k = i - 1;
    // Takes out the extra numbers from the highest quadrant down, with k compared anew after each
    // step. For n = 16 and i = 20, k goes 19, 17, 15, 13, which is 292.5 degrees.
    if (k > threeQuarters)
        k -= 2;
    if (k > half)
        k -= 2;
    if (k > quarter)
        k -= 2;
    return 360.0 * k / n;
}

// ------------------------------------------------------------------------------------------------
// Settings and owner questions

int Item::foldLineSetting()
{
    // The output mode chooses between two settings; developTriangulated draws its fold lines when
    // the chosen one is not 0.
    return outputMode != 0 ? Takeoff().itemIntegerA : Takeoff().itemIntegerB;
}

double Item::edgeNotchSizeSetting()
{
    return Takeoff().sizeValueA;
}

bool Item::isOwnerKind10()
{
    return owner && owner->itemKind() == ItemKindFine;
}

Item* Item::ownerItem()
{
    return owner ? owner->heldItem() : nullptr;
}

double Item::ownerItemMeasure()
{
    Item* held = ownerItem();
    // An answer of 0 may mean no owner, no held item or a measure that is really 0.
    return held ? held->costMeasure() : 0;
}
