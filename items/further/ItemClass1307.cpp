/*
 * Turns the fourteen dimensions of a chamfered hood into flat pattern parts and a 3D model.
 * readDimensions loads the parameters into the D working values, resolves the special ones and has
 * buildOutlines derive the six outline points and their lowered copies; the checks, the pattern
 * and the model start from it. developFlatPattern then changes D2, later D1 and D4, and rebuilds
 * the outlines after each change, so its drawing order matters and the D values it leaves differ
 * from the parameters until the next readDimensions. The part with the plate must come first,
 * because the gauge is written to part 0 at the end.
 */
#include "items/further/ItemClass1307.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "items/model/ItemModelHooks.h"
#include "items/model/ItemOwner.h"
#include "items/model/Pattern3d.h"

#include <cmath>

namespace {

constexpr int32_t HoodNoYes[] = {65, 66, -1};
// The tagged and plain paths: compensated on the left, on the cutting layer.
constexpr int HoodLeftSide = 1;
constexpr int HoodCutLayer = 0;
constexpr double HoodAngleTolerance = 0.01;
// The largest bolt hole, as a share of the plate's sides.
constexpr double HoodLargestHoleShare = 10.0 / 21.0;
constexpr double HoodMostPlateThickness = 100;
// The special values' messages: equal to the first, and half the difference of the edges.
constexpr int32_t HoodSameAsFirst = 553;
constexpr int32_t HoodHalfDifference = 1190;

} // namespace

ItemClass1307::ItemClass1307(int32_t patternNumber)
{
    // Pattern number 0 returns before any dimension is added.
    if (patternNumber == 0)
        return;
    const double special = SpecialValueBase;
    addDimensions({{3644, 3310}, {0, 1750}, {1, 1015}, {3645, 1885}, {2, 1524}, {1515, 85}, {1516, special},
                   {1513, special}, {209, 305}, {211, special}, {122, 0.6}, {194, 0}, {195, 20}, {196, 15}});
    // Both lists end in -1 and hold one special value, at index 0, the index readDimensions tests
    // for.
    const int32_t sameAsFirst[] = {HoodSameAsFirst, -1}, halfDifference[] = {HoodHalfDifference, -1};
    setParameterSpecialValues(Chamfer2, sameAsFirst);
    setParameterSpecialValues(Overhang, halfDifference);
    setParameterSpecialValues(ChamferHeight2, sameAsFirst);
    this->patternNumber = patternNumber;
}

void ItemClass1307::upgradeParameters()
{
    // Raising the version keeps a second call from adding the options again. They are read by
    // their Choice positions, so the one-part choice must be added first.
    if (parameterSetVersion < 2) {
        addOption(new ChoiceOption(OnePart, 0, 67, HoodNoYes));
        addOption(new RangeOption(NotchAngle, 20, 0, 90, 106));
        parameterSetVersion = 2;
    }
}

void ItemClass1307::declareConnectors()
{
    declareSeam(3, 4, "");
    declareSeam(2, 0, "");
}

void ItemClass1307::readDimensions()
{
    ensureCalculated();
    D0 = parameterValue(WideEdge);
    D1 = parameterValue(WideDepth);
    D2 = parameterValue(PlanHeight);
    D3 = parameterValue(NarrowEdge);
    D4 = parameterValue(NarrowDepth);
    D5 = parameterValue(Chamfer1);
    D8 = parameterValue(ChamferHeight1);
    D10 = parameterValue(PlateThickness);
    D11 = parameterValue(HoleDiameter);
    D12 = parameterValue(HoleInsetAlong);
    D13 = parameterValue(HoleInsetAcross);
    // Special values are derived from D0, D3, D5 and D8, so these lines must follow those reads.
    // With edges of 3310 and 1885 the special overhang is 712.5. The resolved values are then
    // handed to the parameters as fallbacks.
    D6 = parameterSpecialIndex(Chamfer2) == 0 ? D5 : parameterValue(Chamfer2);
    D7 = parameterSpecialIndex(Overhang) == 0 ? (D0 - D3) / 2 : parameterValue(Overhang);
    D9 = parameterSpecialIndex(ChamferHeight2) == 0 ? D8 : parameterValue(ChamferHeight2);
    setParameterFallback(Chamfer2, D6);
    setParameterFallback(Overhang, D7);
    setParameterFallback(ChamferHeight2, D9);
    buildOutlines();
}

// The broad faces are planes, z growing evenly from 0 at the narrow edge to a at the wide one, so
// a chamfer's lower end loses the share of a that its height has of D2. With D1 1750, D4 1524, D2
// 1015 and D8 305, a is 113 and b8 about 33.96, which puts P2 at z 79.04 with a depth of 1682.09.
// A D2 of 0 gives no loss instead of a division by zero.
void ItemClass1307::buildOutlines()
{
    const double a = (D1 - D4) / 2;
    const double b8 = D2 != 0 ? a * D8 / D2 : 0, b9 = D2 != 0 ? a * D9 / D2 : 0;
    const double T1 = D1 - 2 * b8, T2 = D1 - 2 * b9;
    const Point3D P0(0, 0, 0), P1(D3, 0, 0), P2(-D7, D2 - D8, a - b8), P3(D0 - D7, D2 - D9, a - b9);
    const Point3D P4(D5 - D7, D2, a), P5(D0 - D7 - D6, D2, a);
    const Point3D points[6] = {P0, P2, P4, P5, P3, P1};
    const double depths[6] = {D4, T1, D1, D1, T2, D4};
    for (int k = 0; k < 6; ++k) {
        // Lowering by the local depth mirrors the outline about the plane z = -D4 / 2, so both
        // broad faces slope alike.
        top[k] = points[k];
        bottom[k] = points[k].minusZ(depths[k]);
    }
}

int ItemClass1307::checkDimensions(int)
{
    // The limits below use the working values, so these must be fresh. The first dimension out of
    // range is returned by its number.
    readDimensions();
    for (int n = WideEdge; n <= NarrowDepth; ++n)
        if (!parameterInRange(n, unitScale(), NoUpperLimit()))
            return n;
    if (!parameterInRange(Chamfer1, 0, D0 / 2))
        return Chamfer1;
    if (parameterSpecialIndex(Chamfer2) != 0 && !parameterInRange(Chamfer2, 0, D0 / 2))
        return Chamfer2;
    if (parameterSpecialIndex(Overhang) != 0 && !parameterInRange(Overhang, 0, D0 - D4))
        return Overhang;
    // A negative chamfer height is allowed and puts the chamfer's end at the side beyond the wide
    // edge; one above D2 would put it behind the narrow edge.
    if (!parameterInRange(ChamferHeight1, -NoUpperLimit(), D2))
        return ChamferHeight1;
    if (parameterSpecialIndex(ChamferHeight2) != 0 && !parameterInRange(ChamferHeight2, -NoUpperLimit(), D2))
        return ChamferHeight2;
    if (!parameterInRange(PlateThickness, 0, HoodMostPlateThickness))
        return PlateThickness;
    if (!parameterInRange(HoleDiameter, 0, HoodLargestHoleShare * std::fmin(D3, D4)))
        return HoleDiameter;
    // A radius equal to the inset is accepted here and below, but plateHasHoles asks for a larger
    // inset and then leaves the holes out.
    if (D11 / 2 > D12)
        return HoleInsetAlong;
    if (D11 / 2 > D13)
        return HoleInsetAcross;
    return DimensionsValid;
}

// ------------------------------------------------------------------------------------------------
// Flat pattern

bool ItemClass1307::plateHasHoles() const
{
    // On each axis both holes lie inside the plate and apart: the inset leaves half a hole to the edge and
    // the two centres are more than a hole apart.
    auto fits = [&](double side, double inset) { return D11 / 2 < inset && D11 < side - 2 * inset; };
    // The centres lie side - 2 * inset apart. A hole of 28 with insets 20 and 15 fits a plate of
    // 1885 x 1524: 14 is below both insets, and 28 is below 1845 and 1494. A hole of 30 fails on
    // the inset of 15.
    return D11 > 0 && fits(D3, D12) && fits(D4, D13);
}

// dx and dy give the plate's corner in the part being drawn: 0, 0 for the separate plate, the end
// of the first sloping edge in the one-part form.
void ItemClass1307::drawPlateHoles(double dx, double dy)
{
    if (!plateHasHoles())
        return;
    const double xs[4] = {D12, D12, D3 - D12, D3 - D12}, ys[4] = {D13, D4 - D13, D4 - D13, D13};
    for (int k = 0; k < 4; ++k) {
        setPenPosition(dx + xs[k], dy + ys[k]);
        drawCircleHole(D11 / 2, 0, 0, 0);
    }
}

// The panel's two end edges run along z, so the distance in x and y and the plain z values are
// already its true sizes and no turning is needed.
void ItemClass1307::drawSidePanel(int from, int to)
{
    // The sloping edge from top point `from` to `to` laid along y: its plan length, the depths across z.
    const double run = std::hypot(top[to].x - top[from].x, top[to].y - top[from].y);
    const double corners[4][2] = {{bottom[from].z, 0}, {bottom[to].z, run}, {top[to].z, run}, {top[from].z, 0}};
    // The shoelace sum is positive for an anticlockwise walk. Both orders begin at corner 0, so
    // the closing line returns to the same start either way.
    double twiceArea = 0;
    for (int k = 0; k < 4; ++k) {
        const int next = (k + 1) % 4;
        twiceArea += corners[k][0] * corners[next][1] - corners[next][0] * corners[k][1];
    }
    // Outlines run clockwise: the corners are taken the other way round when they run anticlockwise.
    const int order[4] = {0, 1, 2, 3}, reversed[4] = {0, 3, 2, 1};
    const int* walk = twiceArea > 0 ? reversed : order;
    beginPart();
    beginIsland(IslandOuter, 1);
    beginPath(HoodLeftSide, HoodCutLayer);
    for (int k = 1; k < 4; ++k)
        lineBy(corners[walk[k]][0] - corners[walk[k - 1]][0], corners[walk[k]][1] - corners[walk[k - 1]][1]);
    lineToOrigin();
    finishPath();
    finishIsland(1, 0);
    finishPart(1, 0);
}

void ItemClass1307::developFlatPattern()
{
    readDimensions();
    const bool onePart = optionValue(OnePart) == 1;
    resetParts(1);
    const double t = materialThickness();
    // The plate takes D10 of the plan height and the sloping panels get the rest: 1015 with a
    // plate of 0.6 leaves 1014.4. The depths at the chamfers depend on D2 too, hence the rebuild.
    D2 = parameterValue(PlanHeight) - D10;
    buildOutlines();

    if (!onePart) {
        setTitle(1113);
        beginPart();
        beginIsland(IslandOuter, 1);
        useEndConnector(1, 1, 1, 0);
        beginConnectorPath(HoodLeftSide, HoodCutLayer);
        lineBy(0, D4);
        lineBy(D3, 0);
        lineBy(0, -D4);
        lineBy(-D3, 0);
        finishPath();
        finishIsland(1, 0);
        drawPlateHoles(0, 0);
        finishPart(1, 0);
    }

    // The top outline laid flat: turned about the x axis by the slope of its plane.
    const double B = VectorAngle(top[2].z - top[0].z, top[2].y - top[0].y, false, HoodAngleTolerance);
    Point3D flat[6];
    // One turn flattens the six points because they share a plane, z being proportional to y. With
    // z rising 113 over 1014.4 the slope is about 6.4 degrees, and the wide edge lands 1020.67
    // from the narrow one.
    for (int k = 0; k < 6; ++k) {
        flat[k] = top[k];
        flat[k].rotateAbout(Point3D(0, 0, 0), -B, 0, 0);
    }
    // The step from point k to k + 1. Mirrored, only x changes sign: walking the edge backwards
    // negates x and y, and reflecting the panel across the plate turns y back.
    auto edge = [&](int k, bool mirrored, double& dx, double& dy) {
        dx = flat[k + 1].x - flat[k].x;
        dy = flat[k + 1].y - flat[k].y;
        if (mirrored)
            dx = -dx;
    };
    double dx = 0, dy = 0;
    if (onePart) {
        const double notch = optionValue(NotchAngle);
        beginPart();
        beginIsland(IslandOuter, 1);
        useEndConnector(1, 1, 1, 0);
        beginConnectorPath(HoodLeftSide, HoodCutLayer);
        // The outline starts at point 1 of the first broad panel, climbs to the plate, passes its
        // depth and goes out along the second panel, then returns down the other side. It closes
        // only if the edges run 0 to 4 plain and 4 back to 1 mirrored.
        edge(0, true, dx, dy);
        // Kept for the holes, which are placed from the start of the outline.
        const double plateX = dx, plateY = dy;
        lineBy(dx, dy);
        addSeamNotch(1, 1, notch);
        lineBy(0, D4);
        addSeamNotch(1, 1, notch);
        edge(0, false, dx, dy);
        lineBy(dx, dy);
        finishPath();
        beginPath(HoodLeftSide, HoodCutLayer);
        for (int k = 1; k <= 3; ++k) {
            edge(k, false, dx, dy);
            lineBy(dx, dy);
        }
        finishPath();
        beginConnectorPath(HoodLeftSide, HoodCutLayer);
        edge(4, false, dx, dy);
        lineBy(dx, dy);
        addSeamNotch(1, 1, notch);
        lineBy(0, -D4);
        addSeamNotch(1, 1, notch);
        edge(4, true, dx, dy);
        lineBy(dx, dy);
        finishPath();
        beginPath(HoodLeftSide, HoodCutLayer);
        for (int k = 3; k >= 1; --k) {
            edge(k, true, dx, dy);
            lineBy(dx, dy);
        }
        finishPath();
        finishIsland(1, 0);
        drawPlateHoles(plateX, plateY);
        finishPart(1, 0);
    } else {
        for (int side = 0; side < 2; ++side) {
            setTitle(side == 0 ? 1709 : 1710);
            beginPart();
            beginIsland(IslandOuter, 1);
            // Tagged where the side panels join (from points 0 and 4), plain between and back to point 0.
            for (int k = 0; k < 5; ++k) {
                if (k == 0 || k == 4) {
                    useEndConnector(1, 1, 1, 0);
                    beginConnectorPath(HoodLeftSide, HoodCutLayer);
                } else if (k == 1) {
                    // Edges 1 to 3, the two chamfers and the wide edge, share one path, opened
                    // here and finished after edge 3.
                    beginPath(HoodLeftSide, HoodCutLayer);
                }
                edge(k, false, dx, dy);
                lineBy(dx, dy);
                if (k == 0 || k == 3 || k == 4)
                    finishPath();
            }
            beginPath(HoodLeftSide, HoodCutLayer);
            lineToOrigin();
            finishPath();
            finishIsland(1, 0);
            if (side == 1)
                mirrorPart(-1, 0);
            finishPart(1, 0);
        }
    }

    // The side panels at the inner depths: a thickness off each face.
    D1 = parameterValue(WideDepth) - 2 * t;
    // Both depths shrink by the same amount, so the slope stays as it was. This has to wait until
    // the plate is drawn, which needs the full D4.
    D4 = parameterValue(NarrowDepth) - 2 * t;
    buildOutlines();
    setTitle(1115);
    drawSidePanel(0, 1);
    setTitle(1114);
    drawSidePanel(5, 4);

    // In the one-part form part 0 is the folded part that contains the plate. Without an owner the
    // material stays -1.
    if (Part* plate = partAt(0)) {
        int material = -1, gauge = -1;
        if (owner)
            owner->materialAndGauge(material, gauge);
        plate->jobValue1 = NearestGauge(material, D10);
    }
}

// ------------------------------------------------------------------------------------------------
// Model

void ItemClass1307::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    // Brings back the full D1, D2 and D4 in case developing has changed them.
    readDimensions();
    // The points of the outline step: top[0] P0, top[1] P2, top[2] P4, top[3] P5, top[4] P3, top[5] P1.
    const Point3D& P0 = top[0];
    const Point3D& P2 = top[1];
    const Point3D& P3 = top[4];
    const Point3D& P1 = top[5];
    // The box covers the body from the narrow edge to points 1 and 4; the two quads carry the
    // broad faces on to the wide edge between the chamfers.
    const Point3D corners[8] = {P2, P3, P1, P0, bottom[4], bottom[1], bottom[0], bottom[5]};
    model->addBox(corners, 52, 55);
    model->addQuadFace(top[1], top[2], top[3], top[4], 7, -1, 0, 0);
    model->addQuadFace(bottom[1], bottom[2], bottom[3], bottom[4], 7, -1, 0, 0);
    const struct {
        int n;
        Point3D a, b;
    } lines[] = {
        {WideEdge, Point3D(-D7, D2, 0), Point3D(D0 - D7, D2, 0)},
        {WideDepth, top[2], bottom[2]},
        {PlanHeight, P0, Point3D(0, D2, 0)},
        {NarrowEdge, P0, P1},
        {NarrowDepth, P0, bottom[0]},
        {Chamfer1, Point3D(-D7, D2, top[2].z), top[2]},
        {Chamfer2, top[3], Point3D(D0 - D7, D2, top[3].z)},
        {Overhang, Point3D(-D7, 0, 0), P0},
        {ChamferHeight1, P2, Point3D(-D7, D2, P2.z)},
        {ChamferHeight2, P3, Point3D(D0 - D7, D2, P3.z)},
    };
    // The dimension's number modulo 3 spreads the lines over the views: number 8 takes entry 2,
    // the 9. The plate's thickness and the hole sizes get no line.
    const int views[3] = {45, 54, 9};
    for (const auto& line : lines) {
        model->addLine(line.a, line.b, views[line.n % 3], StyleAnnotationLine);
        model->annotateDimension(line.n, midpoint(line.a, line.b), views[line.n % 3], 0, 0);
    }
}
