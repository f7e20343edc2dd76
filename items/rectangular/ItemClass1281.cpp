/*
 * Builds a four-walled transition between two rectangular ends, as flat walls and as a 3D model.
 * readDimensions turns the parameters into eight corner points and one diagonal choice per wall;
 * developFlatPattern and fillModel both call it first and take their geometry from that shared
 * state. Each wall is then handled alone: wallCorners picks its corners, wallChoice applies the
 * option's swap, and developWall lays out two triangles about a pivot. The mirrored flag decides
 * which dimensions feed the first working end and how the ends are numbered.
 */
#include "items/rectangular/ItemClass1281.h"

#include "foundation/Point3.h"
#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/model/ItemInternal.h"
#include "items/model/Pattern3d.h"

#include <cmath>

namespace {

enum : int {
    AngledW1,
    AngledD1,
    AngledW2,
    AngledD2,
    AngledLength,
    AngledAngleA,
    AngledCollar1,
    AngledCollar2,
    AngledOffsetX,
    AngledOffsetY,
    AngledAngleB
};
enum : int { PlaneWall = 0, AlongQ1Q3 = 1, AlongQ0Q2 = 2 };
constexpr int SwapDiagonals = 0;
constexpr double TransitionAngleTol = 0.01;
// A side whose ends differ in height by less than this share of the unit scale counts as level.
constexpr double LevelSide = 0.004;
// The walls in drawing order; the corners of each (indexes of C1 to C8).
constexpr int WallOrder[] = {1, 3, 2, 4};
// Q1Q2 and Q3Q0 are the wall's side edges. Wall n's Q1Q2 is the previous wall's Q3Q0, with wall 4
// before wall 1: C1 to C5 is Q1Q2 of wall 2 and Q3Q0 of wall 1. The seam numbers in developWall
// depend on this order.
constexpr int WallCornerIndex[5][4] = {{0, 0, 0, 0}, {1, 2, 6, 5}, {4, 1, 5, 8}, {3, 4, 8, 7}, {2, 3, 7, 6}};
// View masks of the annotations.
constexpr int FrontViews = 9, SideViews = 18, EndViews = 36;

Point3D AngledMidpoint(const Point3D& a, const Point3D& b)
{
    return a.plusPoint(b).scaled(0.5);
}

} // namespace

ItemClass1281::ItemClass1281(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    // The two angles are plain numbers, the rest lengths.
    addDimensions({{1346, 600}, {1348, 400}, {1347, 600}, {1349, 400}, {120, 800}, {3, 50, UnitKindPlain}, {1497, 100},
                   {1498, 100}, {212, 50}, {213, 50}, {3118, 20, UnitKindPlain}});
    const int32_t diagonals[] = {1812, 1811, -1};
    addOption(new ChoiceOption(SwapDiagonals, 0, 1149, diagonals));
    this->patternNumber = patternNumber;
}

void ItemClass1281::upgradeParameters()
{
    // readDimensions, developWall and fillModel read this flag, so it has to be set before they
    // run.
    mirrored = patternNumber == MirroredPattern;
    if (mirrored) {
        hideParameter(AngledOffsetY);
        hideParameter(AngledAngleB);
    }
}

int ItemClass1281::takeDimensionRecord(const DimensionRecord& record)
{
    ensureCalculated();
    // The first five record numbers are one above the parameter index; from 6 to 8 the two agree.
    for (int i = 1; i <= 5; ++i)
        takeRecordDimension(i, i - 1, record);
    for (int i = 6; i <= 8; ++i)
        takeRecordDimension(i, i, record);
    takeRecordDimension(11, AngledAngleA, record);
    takeRecordDimensionIntoOption(1, SwapDiagonals, record);
    return 1;
}

void ItemClass1281::declareConnectors()
{
    // Declared in dimension order for the mirrored pattern too; developWall and fillModel exchange
    // the end numbers instead.
    declareConnector(AngledW1, AngledD1, 1, AngledCollar1, "", 1);
    declareConnector(AngledW2, AngledD2, 1, AngledCollar2, "", 1);
    declareSeam(0, 1, "");
}

int ItemClass1281::checkDimensions(int)
{
    for (int n : {AngledW1, AngledD1, AngledW2, AngledD2, AngledLength})
        if (!parameterInRange(n, unitScale(), NoUpperLimit()))
            return n;
    if (!parameterInRange(AngledAngleA, 0, 90))
        return AngledAngleA;
    for (int n : {AngledCollar1, AngledCollar2})
        if (!parameterInRange(n, 0, NoUpperLimit()))
            return n;
    if (!parameterInRange(AngledAngleB, -90, 90))
        return AngledAngleB;
    return DimensionsValid;
}

// ------------------------------------------------------------------------------------------------
// Working values

void ItemClass1281::readDimensions()
{
    ensureCalculated();
    // Only the width's index is chosen here; the depth is read from the index after it, so each
    // depth must directly follow its width in the enum.
    const int first = mirrored ? AngledW2 : AngledW1, second = mirrored ? AngledW1 : AngledW2;
    w1 = parameterValue(first);
    d1 = parameterValue(first + 1);
    w2 = parameterValue(second);
    d2 = parameterValue(second + 1);
    L = parameterValue(AngledLength);
    A = parameterValue(AngledAngleA);
    E1 = parameterValue(AngledCollar1);
    E2 = parameterValue(AngledCollar2);
    X = mirrored ? -parameterValue(AngledOffsetX) : parameterValue(AngledOffsetX);
    // Without an active depth offset end 2 is centred: depths of 400 and 300 give Y = 50.
    Y = isParameterActive(AngledOffsetY) ? parameterValue(AngledOffsetY) : (d1 - d2) / 2;
    B = isParameterActive(AngledAngleB) ? parameterValue(AngledAngleB) : 0;
    swap = optionValue(SwapDiagonals) == 1;

    // x along the fitting, depth along -z; end 1 turned by A about the vertical through C1.
    Point3D* c = corners;
    c[1] = Point3D(0, 0, 0);
    c[2] = Point3D(0, 0, -d1);
    c[3] = Point3D(w1 * cosd(A), -w1 * sind(A), -d1);
    c[4] = Point3D(w1 * cosd(A), -w1 * sind(A), 0);
    // L starts at the middle of end 1's width, not at C1. With w1 = 600, A = 60 and L = 800, end
    // 2's plane lies at x = 150 + 800 = 950.
    const double g = L + w1 / 2 * cosd(A);
    c[5] = Point3D(g, -X, -Y);
    c[6] = c[5].plus(0, -d2 * sind(B), -d2 * cosd(B));
    c[7] = c[6].plus(0, -w2 * cosd(B), w2 * sind(B));
    c[8] = c[5].plus(0, -w2 * cosd(B), w2 * sind(B));

    // Cleared first, or a choice from an earlier call would survive in walls that the branches
    // below don't set.
    for (int& k : choices)
        k = PlaneWall;
    if (B != 0) {
        for (int n = 1; n <= 4; ++n)
            choices[n] = B > 0 ? AlongQ1Q3 : AlongQ0Q2;
    } else if (A != 90) {
        // Untwisted, walls 1 and 3 have parallel end edges and stay plane, as do walls 2 and 4
        // when A is 90. Otherwise wall 2 is plane only at Y = 0 and wall 4 only when the far sides
        // line up. With d1 = 400, d2 = 300 and Y = 50, v is 50: wall 2 gets AlongQ0Q2, wall 4
        // AlongQ1Q3.
        choices[2] = Y == 0 ? PlaneWall : Y < 0 ? AlongQ1Q3 : AlongQ0Q2;
        const double v = d1 - d2 - Y;
        choices[4] = v == 0 ? PlaneWall : v > 0 ? AlongQ1Q3 : AlongQ0Q2;
    }
}

void ItemClass1281::wallCorners(int n, Point3D q[4]) const
{
    for (int i = 0; i < 4; ++i)
        q[i] = corners[WallCornerIndex[n][i]];
}

int ItemClass1281::wallChoice(int n) const
{
    const int k = choices[n];
    // Subtracting from the sum 3 exchanges 1 and 2. A plane wall stays plane whatever the option
    // says, and choices keeps its unswapped values.
    return swap && k != PlaneWall ? AlongQ1Q3 + AlongQ0Q2 - k : k;
}

int ItemClass1281::diagonalUsed(int n) const
{
    const int k = wallChoice(n);
    if (k != PlaneWall)
        return k;
    // A plane wall gets no bend line but still needs two triangles to be laid out; equal diagonals
    // give Q1Q3.
    Point3D q[4];
    wallCorners(n, q);
    return q[0].distanceTo(q[2]) <= q[1].distanceTo(q[3]) ? AlongQ1Q3 : AlongQ0Q2;
}

// ------------------------------------------------------------------------------------------------
// Flat pattern

void ItemClass1281::developFlatPattern()
{
    readDimensions();
    resetParts(1);
    for (int n : WallOrder)
        developWall(n);
}

void ItemClass1281::developWall(int n)
{
    Point3D q[4];
    wallCorners(n, q);
    const int k = wallChoice(n);
    const bool alongQ1Q3 = diagonalUsed(n) == AlongQ1Q3;
    const double s01 = q[0].distanceTo(q[1]), s12 = q[1].distanceTo(q[2]), s23 = q[2].distanceTo(q[3]);
    const double s30 = q[3].distanceTo(q[0]), d02 = q[0].distanceTo(q[2]), d13 = q[1].distanceTo(q[3]);
    // Two triangles about the pivot p, from b (the other end-1 corner) turning counter-clockwise to a (the
    // diagonal's far end) and on to w.
    double a1 = 0, a2 = 0, diagonal = 0, side = 0;
    // Along Q1Q3 the pivot is Q1, with b = Q0, a = Q3 and w = Q2. Along Q0Q2 it is Q0, with b =
    // Q1, a = Q2 and w = Q3, so the outline comes out mirrored.
    if (alongQ1Q3) {
        a1 = TriangleAngle(s30, s01, d13, 0);
        a2 = TriangleAngle(s23, s12, d13, 0);
        diagonal = d13;
        side = s12;
    } else {
        a1 = TriangleAngle(s12, s01, d02, 0);
        a2 = TriangleAngle(s23, d02, s30, 0);
        diagonal = d02;
        side = s30;
    }
    // Drawing coordinates: b at the origin, the pivot straight above it.
    const Point3 b(0, 0), p(0, s01);
    // 270 is the direction from p down to b. For a 400 by 800 rectangle a1 is about 63.4 and the
    // diagonal about 894.4, so a lands on (800, 0); a1 + a2 = 90 puts w at (800, 400).
    const Point3 a(p.x + diagonal * cosd(270 + a1), p.y + diagonal * sind(270 + a1));
    const Point3 w(p.x + side * cosd(270 + a1 + a2), p.y + side * sind(270 + a1 + a2));

    const int end1 = mirrored ? 2 : 1, end2 = mirrored ? 1 : 2;
    // Edge Q1Q2 takes number n and Q3Q0 the next, so the two walls meeting at an edge use the same
    // seam number. Along Q0Q2 the upper side is Q3Q0, hence the exchange.
    int upperNumber = n, lowerNumber = n == 4 ? 1 : n + 1;
    if (!alongQ1Q3)
        std::swap(upperNumber, lowerNumber);
    int upperValue = 1, lowerValue = 0;
    // choices[1] is plane exactly when B is 0; odd walls then use 1 on both sides and even walls
    // 0. With a twist all walls share one diagonal direction, so 1 above and 0 below also gives
    // the two edges of a seam different values.
    if (choices[1] == PlaneWall)
        upperValue = lowerValue = n % 2 == 1 ? 1 : 0;
    const int selector = n % 2 == 0 ? 1 : 0;

    beginPart();
    if (k != PlaneWall) {
        beginIsland(IslandOpen, 1);
        beginUnnamedPath();
        moveAlongSegment(b, p);
        // The outline's upper side begins with the collar E1, so the bend line is shifted by the
        // same length to start at p.
        moveByPolar(E1, 0);
        lineAlongSegment(p, a);
        finishPath();
        finishIsland(1, 0);
        resetCurrentPoint();
    }
    const double level = LevelSide * unitScale();
    const int pwInclined = std::fabs(p.y - w.y) > level, abInclined = std::fabs(a.y - b.y) > level;
    // The direction from w to a; the end 2 collar is drawn square to it. On a rectangle t is 270,
    // so the collar runs out at 360 and back at 180.
    const double t = VectorAngle(a.y - w.y, a.x - w.x, true, TransitionAngleTol);

    beginIsland(IslandOuter, 1);
    auto endEdge = [&](const Point3& from, const Point3& to, int end, int startValue, int finishValue, int startMark,
                       int finishMark, double collar) {
        ConnectorEdgeSegment edge;
        edge.x1 = from.x, edge.y1 = from.y, edge.x2 = to.x, edge.y2 = to.y;
        edge.end = end;
        edge.startNotchEnd = startValue;
        edge.finishNotchEnd = finishValue;
        edge.startMark = startMark;
        edge.finishMark = finishMark;
        edge.selector = selector;
        edge.allowanceMode = 1;
        edge.startNotchValue = collar;
        edge.finishNotchValue = collar;
        edge.extraAllowance = 0;
        edge.startNotch = 1;
        edge.finishNotch = 1;
        drawSegmentEdgeWithConnectors(edge);
    };
    auto sideEdge = [&](int value, int number, double collarBefore, double angleBefore, const Point3& from,
                        const Point3& to, double collarAfter, double angleAfter) {
        useSeam(1, value, 1, number);
        beginSeamPath(LeftSide, CutLayer);
        lineByPolar(collarBefore, angleBefore);
        addSeamMarkerNotch(-1);
        lineAlongSegment(from, to);
        addSeamMarkerNotch(-1);
        lineByPolar(collarAfter, angleAfter);
        finishPath();
    };
    endEdge(b, p, end1, lowerValue, upperValue, abInclined, pwInclined, E1);
    sideEdge(upperValue, upperNumber, E1, 0, p, w, E2, t + 90);
    endEdge(w, a, end2, upperValue, lowerValue, pwInclined, abInclined, E2);
    sideEdge(lowerValue, lowerNumber, E2, t - 90, a, b, E1, 180);
    finishIsland(1, 0);
    finishPart(0, 0);
    // Laid along Q0Q2 the wall came out from its other face.
    if (!alongQ1Q3)
        mirrorPart(-1, 0);
}

// ------------------------------------------------------------------------------------------------
// The 3D model

void ItemClass1281::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    for (int n : WallOrder) {
        Point3D q[4];
        wallCorners(n, q);
        // The triangles split along the same diagonal as the flat wall's bend line, so both must
        // go through wallChoice.
        switch (wallChoice(n)) {
        case AlongQ1Q3:
            model->addTriangle(q[0], q[1], q[3], 15, -1);
            model->addTriangle(q[1], q[2], q[3], 15, -1);
            break;
        case AlongQ0Q2:
            model->addTriangle(q[0], q[1], q[2], 15, -1);
            model->addTriangle(q[0], q[2], q[3], 15, -1);
            break;
        default:
            model->addQuadFace(q[0], q[1], q[2], q[3], 15, -1, 0, 0);
            break;
        }
    }
    const Point3D* c = corners;
    const Point3D m1 = AngledMidpoint(c[4], c[2]), m2 = AngledMidpoint(c[8], c[6]);
    const int end1 = mirrored ? 2 : 1, end2 = mirrored ? 1 : 2;
    model->addRectangularRun(E1, m1, w1, d1, 180 - A, 3, 0, 0, end1, 0);
    // Only end 2's run is in the group, so the twist turns it about its own centre and leaves the
    // rest in place.
    model->beginGroup();
    model->addRectangularRun(E2, m2, w2, d2, 270, 3, 0, 0, end2, 0);
    model->endGroup();
    if (B != 0)
        model->rotateGroup(m2, -B, 0, 0);

    const Point3D h1 = m1.plus(w1 / 2 * cosd(180 - A), w1 / 2 * sind(180 - A), 0);
    if (!mirrored) {
        model->annotateDimension(AngledW1, m1, FrontViews, 0, 0);
        model->annotateDimension(AngledD1, h1, SideViews, 0, 0);
        model->annotateDimension(AngledW2, AngledMidpoint(c[8], c[5]), EndViews, 0, 0);
        model->annotateDimension(AngledD2, AngledMidpoint(c[6], c[5]), EndViews, 0, 0);
        model->annotateConnector(m1, FrontViews, 0, 0, 1);
        model->annotateConnector(m2, FrontViews, 0, 0, 1);
    } else {
        // The first working end holds W2 and D2 here, so their labels go to end 1's points and
        // those of W1 and D1 to m2.
        model->annotateDimension(AngledW1, m2, FrontViews, 0, 0);
        model->annotateDimension(AngledD1, m2, SideViews, 0, 0);
        model->annotateDimension(AngledW2, m1, FrontViews, 0, 0);
        model->annotateDimension(AngledD2, h1, EndViews, 0, 0);
        model->annotateConnector(m2, FrontViews, 0, 0, 1);
        model->annotateConnector(m1, FrontViews, 0, 0, 1);
    }
    model->addLine(m1, m1.plus(L, 0, 0), FrontViews, 2);
    model->annotateDimension(AngledLength, m1.plus(L / 2, 0, 0), FrontViews, 0, 0);
    Point3D offsetAt = h1.plus(0, -X / 2, 0);
    // A positive offset is labelled at end 2's plane, halfway between the heights of C1 and C5;
    // otherwise the label stays at end 1.
    if (X > 0)
        offsetAt = offsetAt.plus(w1 / 2 * cosd(A) + L, 0, 0);
    model->annotateDimension(AngledOffsetX, offsetAt, FrontViews, 0, 0);
    model->annotateDimension(AngledOffsetY, AngledMidpoint(c[5], c[1]), EndViews, 0, 0);
    model->computeExtents();
    model->rotateAll(0, 0, mirrored ? 270 : 90);
}
