/*
 * Builds a duct that runs from a W x D end 1 to an outlet b high at the far end of its straight
 * inner wall; the outer wall runs straight for k, then round a quarter circle of radius W to meet
 * the inner wall. readDimensions derives the slopes, computePoints turns them into 3D corners, and
 * layOutFlatPoints unfolds those corners using their true distances. Each step reads the members
 * the one before has set, so the order matters. The flat pattern has the inner wall with both
 * cheeks as one part and the outer wall as a sloped strip; the model uses the 3D points directly.
 */
#include "items/rectangular/ItemClass1299.h"

#include "foundation/DebugLog.h"
#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "geometry/NotchElement.h"
#include "items/components/ComponentOutlines.h"
#include "items/model/Def3DEllipse.h"
#include "items/model/ItemInternal.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <cmath>

namespace {

// The order is the parameter numbering: the first seven match the list in the constructor, and
// BootT follows as number 7 because upgradeParameters appends it.
enum : int { BootW, BootD, BootL, BootA, BootB, BootOff, BootE, BootT };
enum : int { OutletAllowance = 0, OutletNotchAngle = 2 };
constexpr double BootAngleTol = 0.01;
// The 3D points each flat point is the image of (F1 to F10).
constexpr int FlatOf[11] = {0, 6, 7, 8, 14, 10, 1, 2, 3, 13, 5};
constexpr int BootArcSegments = 10;

} // namespace

ItemClass1299::ItemClass1299(int32_t patternNumber)
{
    // Pattern number 0 leaves the item without dimensions and options.
    if (patternNumber == 0)
        return;
    addDimensions({{2, 400}, {1329, 400}, {197, 400}, {1386, 200}, {1387, 200}, {967, 150}, {5, 50}});
    addOption(new RangeOption(OutletAllowance, 0, -100, 100, 3368, UnitKindLength));
    addOption(new RangeOption(1, 0, 0, 100, 3312, UnitKindLength));
    this->patternNumber = patternNumber;
}

void ItemClass1299::upgradeParameters()
{
    // The steps run from old to new and each raises the version, so a set from before version 2
    // passes through both and a second call adds nothing. readDimensions reads BootT, so this must
    // have run before it.
    if (parameterSetVersion < 2) {
        addParameter(InDatabaseUnits(new Parameter(BootT, 0, 1459, UnitKindLength)));
        parameterSetVersion = 2;
    }
    if (parameterSetVersion < CurrentVersion) {
        addOption(new RangeOption(OutletNotchAngle, 5, 0, 45, 106));
        parameterSetVersion = CurrentVersion;
    }
}

void ItemClass1299::declareConnectors()
{
    // Only end 1 is declared as a connector; the outlet gets none.
    declareConnector(BootW, BootD, 1, -1, "", 1);
    declareSeam(0, 0, "");
}

void ItemClass1299::readDimensions()
{
    ensureCalculated();
    W = parameterValue(BootW);
    D = parameterValue(BootD);
    L = parameterValue(BootL);
    a = parameterValue(BootA);
    b = parameterValue(BootB);
    off = parameterValue(BootOff);
    e = parameterValue(BootE);
    t = parameterValue(BootT);
    // With a strip t left beyond it, the outlet is a closed hole in the inner wall; with t = 0 it
    // is a cut-out open to the wall's end edge.
    opening = t > 0 && a > 0;
    // The top edge falls by off and the bottom edge rises by c, so off + c + b = D. With D 400, b
    // 200 and off 150, c is 50.
    c = D - b - off;
    // Both angles are measured from the end 1 edge, so a level edge gives 90 degrees. For L 400
    // and c 50, a2 is about 82.9.
    a1 = VectorAngle(L, off, false, BootAngleTol);
    a2 = VectorAngle(L, c, false, BootAngleTol);
    k = L - W;
    // The inner wall's depth where the outer arc begins, at y = k. For L 600, W 400, D 400 and b
    // 200, k is 200 and m is 400 - 200 / 600 * 200 = 333.3.
    m = L != 0 ? D - k / L * (D - b) : D;
}

int ItemClass1299::checkDimensions(int)
{
    for (int n : {BootW, BootD, BootL, BootB})
        if (!parameterInRange(n, unitScale(), NoUpperLimit()))
            return n;
    for (int n : {BootA, BootE})
        if (!parameterInRange(n, 0, NoUpperLimit()))
            return n;
    // The derived values are refreshed only after the single sizes pass. The test below then keeps
    // k = L - W from going negative.
    readDimensions();
    // The inner wall must be at least as long as the plan radius.
    if (W > L)
        return BootL;
    return DimensionsValid;
}

// ------------------------------------------------------------------------------------------------
// Points

void ItemClass1299::computePoints()
{
    // The outer wall is longer than the inner one, so its edges spread the same fall over lt
    // instead of L. With W 400, k 200, L 600 and off 150, lt is 828.3: p[3] lies 36.2 down, while
    // p[4], at the same y, lies 50 down.
    const double lt = W * Pi / 2 + k;
    auto share = [&](double u) { return lt > 0 ? u / lt : 0; };
    Point3D* p = points;
    p[1] = Point3D(0, 0, 0);
    p[2] = Point3D(W, 0, 0);
    p[3] = Point3D(W, k, -share(k) * off);
    p[4] = Point3D(0, k, -(L != 0 ? k / L : 0) * off);
    p[5] = Point3D(0, L, -off);
    p[6] = Point3D(0, 0, -D);
    p[7] = Point3D(W, 0, -D);
    p[8] = Point3D(W, k, -D + share(k) * c);
    p[9] = p[4].minusZ(m);
    // Points 11, 12, 15 and 16 are the outlet's corners, level with p[10] and p[5] and not
    // following the slopes.
    p[10] = Point3D(0, L, -off - b);
    p[11] = p[10].minusY(a + t);
    p[12] = p[5].minusY(a + t);
    p[15] = p[11].plusY(a);
    p[16] = p[12].plusY(a);
    // The middle of each arc, at 45 degrees, gives the third point needed to draw the flattened
    // arc.
    const double along = k + W * Pi / 4;
    p[13] = Point3D(W * cosd(45), k + W * sind(45), -share(along) * off);
    p[14] = Point3D(W * cosd(45), k + W * sind(45), -D + share(along) * c);
}

void ItemClass1299::layOutFlatPoints()
{
    auto d = [&](int i, int j) { return points[i].distanceTo(points[j]); };
    // Each angle lies at the cheek's outer corner on end 1 (p[7] or p[2]), between the end edge
    // and the line to the point being placed; the first distance is the side opposite it.
    const double u1 = TriangleAngle(d(6, 8), d(7, 6), d(7, 8), 0);
    const double u2 = TriangleAngle(d(6, 14), d(7, 6), d(7, 14), 0);
    const double u3 = TriangleAngle(d(1, 3), d(2, 1), d(2, 3), 0);
    const double u4 = TriangleAngle(d(1, 13), d(2, 1), d(2, 13), 0);
    Point3* f = flat;
    // The bottom cheek lies left of the inner wall and the top cheek right of it. Each end edge is
    // set square to its fold, as it is in 3D, which is why f[2] and f[7] leave the line y = 0 when
    // the edge slopes.
    f[1] = Point3(W * sind(a2), 0);
    f[2] = Point3(0, W * cosd(a2));
    f[3] = Point3(f[2].x + d(7, 8) * cosd(u1 + a2 - 90), f[2].y + d(7, 8) * sind(u1 + a2 - 90));
    f[4] = Point3(f[2].x + d(7, 14) * cosd(u2 + a2 - 90), f[2].y + d(7, 14) * sind(u2 + a2 - 90));
    // L cos / sin rather than L / tan: a level edge (90 degrees) moves by nothing instead of dividing by 0.
    f[5] = Point3(f[1].x + L * cosd(a2) / sind(a2), L);
    f[6] = Point3(f[1].x + D, 0);
    f[7] = Point3(f[6].x + W * sind(a1), W * cosd(a1));
    f[8] = Point3(f[7].x - d(2, 3) * cosd(u3 + a1 - 90), f[7].y + d(2, 3) * sind(u3 + a1 - 90));
    f[9] = Point3(f[7].x - d(2, 13) * cosd(u4 + a1 - 90), f[7].y + d(2, 13) * sind(u4 + a1 - 90));
    // f[5] has moved right by c and f[10] left by off, so the outlet edge between them is D - c -
    // off = b long.
    f[10] = Point3(f[6].x - L * cosd(a1) / sind(a1), L);
    for (int i = 1; i <= 10; ++i)
        TheDebugLog().printf("%i %5.2f %5.2f\n", i, f[i].x, f[i].y);
}

// ------------------------------------------------------------------------------------------------
// Flat pattern

void ItemClass1299::developFlatPattern()
{
    readDimensions();
    computePoints();
    layOutFlatPoints();
    const Point3* f = flat;
    const bool sideOutlet = a > 0 && !opening;
    const double allowance = optionValue(OutletAllowance);

    resetParts(1);
    beginPart();
    beginIsland(IslandOuter, 1);
    useSeam(1, 0, 1, 0);
    // The outline runs clockwise from f[5]. Both branches below must leave the pen at f[10], where
    // the cheek's arc starts.
    setPenPosition(f[5].x, f[5].y);
    beginPath(LeftSide, CutLayer);
    if (sideOutlet) {
        setPathExtraAllowance(allowance);
        addMarkElement(0);
        lineByPolar(a, 270);
        // The corner notch spans the diagonal of the allowance: 10 gives 14.14.
        addNotch(allowance / cosd(45), optionValue(OutletNotchAngle));
        lineByPolar(b, 0);
        addNotch(allowance / cosd(45), optionValue(OutletNotchAngle));
        lineByPolar(a, 90);
    } else {
        if (opening) {
            // The hole is drawn t in from the end edge; restoring the state puts the pen back at
            // f[5] for the plain edge b.
            saveDrawingState();
            moveByPolar(t, 270);
            drawRoundedRectangle(a, b, 0, 0, 0, 0, 0, 0);
            restoreDrawingState();
        }
        finishPath();
        beginSeamPath(LeftSide, CutLayer);
        addMarkElement(0);
        lineByPolar(b, 0);
    }
    addMarkElement(0);
    finishPath();

    OutlineTracer trace(*this);
    beginSeamPath(LeftSide, CutLayer);
    trace.start(f[10]);
    trace.arc(f[10], f[9], f[8]);
    lineAlongSegment(f[8], f[7]);
    finishPath();
    auto endEdge = [&](const Point3& from, const Point3& to) {
        ConnectorEdgeSegment edge;
        edge.x1 = from.x, edge.y1 = from.y, edge.x2 = to.x, edge.y2 = to.y;
        edge.end = 1;
        edge.startNotchEnd = edge.finishNotchEnd = 1;
        edge.allowanceMode = 1;
        edge.startNotchValue = edge.finishNotchValue = e;
        edge.startNotch = edge.finishNotch = 1;
        drawSegmentEdgeWithConnectors(edge);
    };
    // End 1 is drawn in three runs, the top cheek, the inner wall of length D and the bottom
    // cheek, each passing e to its connector ends.
    endEdge(f[7], f[6]);
    drawEdgeWithConnectors(D, 180, 1, 1, 1, 0, 0, 0, 1, e, -1, 0, 1, 1);
    endEdge(f[1], f[2]);
    beginSeamPath(LeftSide, CutLayer);
    lineAlongSegment(f[2], f[3]);
    trace.start(f[3]);
    trace.arc(f[3], f[4], f[5]);
    finishPath();
    finishIsland(1, 0);
    finishPart(0, 0);

    // The outer wall: the arc (and the outlet's allowance) then the straight, from the outlet to end 1.
    NotchElement notch(-1, notchValue(0), 1, 1);
    Passer passer;
    passer.addInt1(0);
    passer.addInt1(1);
    passer.addInt2(1);
    if (!sideOutlet)
        passer.addInt2(1);
    passer.addObject(&notch);
    // The strip starts b wide at the outlet and reaches D at end 1, the two slopes making up c and
    // off.
    drawSlopedStripPart(b, D, {W * Pi / 2 + allowance, k}, -c, -off, sideOutlet ? allowance : 0, e, &passer, 1, 1);
}

// ------------------------------------------------------------------------------------------------
// The 3D model

void ItemClass1299::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    computePoints();
    const Point3D* p = points;
    auto quad = [&](const Point3D& q0, const Point3D& q1, const Point3D& q2, const Point3D& q3) {
        AddWallFace(*model, q0, q1, q2, q3, 15);
    };
    // The inner wall (x = 0) round the outlet: before it, above and below it, and beyond it.
    auto top = [&](double y) { return Point3D(0, y, L != 0 ? -off * y / L : 0); };
    auto bottom = [&](double y) { return Point3D(0, y, L != 0 ? -D + c * y / L : -D); };
    // With a = 0 both limits are L, so the first quad covers the whole wall. With L 600, a 200 and
    // t 50 the outlet runs from 350 to 550.
    const double y0 = a > 0 ? L - a - t : L, y1 = a > 0 ? L - t : L;
    quad(p[1], top(y0), bottom(y0), p[6]);
    if (a > 0) {
        quad(top(y0), top(y1), p[16], p[12]);
        quad(p[11], p[15], bottom(y1), bottom(y0));
        if (t > 0)
            quad(top(y1), p[5], p[10], bottom(y1));
    }
    // The outer wall's straight and the cheeks' straight parts.
    quad(p[2], p[3], p[8], p[7]);
    quad(p[1], p[2], p[3], p[4]);
    // p[4] and p[9] lie on the sloped edges of the inner wall at y = k, so the straight parts meet
    // the fans below without a gap.
    quad(p[6], p[7], p[8], p[9]);
    // The outer arcs: the wall between them and the cheeks fanned from the inner wall's points.
    const Point3D centre(0, k, 0);
    // Each arc turns about (0, k) from the end of the outer straight to the inner wall's far end,
    // taking its heights from those two points.
    Def3DArc2 topArc(centre, p[3], p[5], W, 0, 90, AllViews, BootArcSegments, 0);
    Def3DArc2 bottomArc(centre, p[8], p[10], W, 0, 90, AllViews, BootArcSegments, 0);
    model->joinRings(topArc, bottomArc, 0, 0, 0, 0, 0, 1);
    model->addFanToPoint(topArc, p[4], 0, 0);
    model->addFanToPoint(bottomArc, p[9], 0, 0);
    model->addEntity(topArc.clone());
    model->addEntity(bottomArc.clone());

    auto mid = [](const Point3D& q, const Point3D& r) { return q.plusPoint(r).scaled(0.5); };
    model->annotateDimension(BootW, mid(p[1], p[2]), AllViews, 0, 0);
    model->annotateDimension(BootD, mid(p[2], p[7]), AllViews, 0, 0);
    model->annotateDimension(BootL, mid(p[1], p[5]), AllViews, 0, 0);
    model->annotateDimension(BootA, mid(p[12], p[16]), AllViews, 0, 0);
    model->annotateDimension(BootB, mid(p[5], p[10]), AllViews, 0, 0);
    model->annotateDimension(BootOff, p[5], AllViews, 0, 0);
}
