/*
 * Calculates, checks, develops and models a rectangular duct piece that shifts sideways through
 * two opposite quarter turns, with two cheeks and two wrapper strips. readDimensions reduces the
 * parameters to three straights along each side, A1 to A3 and B1 to B3, with the heel and throat
 * radii between them. applyConnectorAllowances then changes these straights in place, and the
 * airturn pieces are made from the resulting channel width M. The flat pattern and the model both
 * follow that order. The check, the connection points and the cost measure use the values as
 * readDimensions leaves them.
 */
#include "items/transitions/ItemClass1225.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "geometry/NotchElement.h"
#include "items/model/ConnectionPoint.h"
#include "items/model/Def3DEllipse.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int32_t OffsetCurrentVersion = 2;
constexpr int OffsetOnormCode = 131;
constexpr int OffsetTitleCheek = 1110, OffsetTitleOtherCheek = 1111, OffsetTitleSideA = 1499, OffsetTitleSideB = 1500;
constexpr int OffsetFormCode = 2;
constexpr int OffsetViews = 9, OffsetDepthStyle = 54, OffsetLengthStyle = 45;
constexpr int OffsetArcEdges = 10;
const int32_t OffsetPercentNames[] = {44, -1};

} // namespace

ItemClass1225::ItemClass1225(int32_t patternNumber)
{
    // Pattern 0 leaves the new item without a pattern number, parameters and options.
    if (patternNumber == 0)
        return;
    // Middle is the overall length on LengthPattern and the width of the cross channel on the
    // others, hence the two defaults: 850 less two legs of 250 leaves a channel of 350.
    addDimensions({{208, 400}, {1, 400}, {210, 400}, {120, patternNumber == LengthPattern ? 850.0 : 400.0},
                   {119, 250}, {77, 250}, {212, 300}, {1058, 200}, {214, 50}, {1059, 200}, {215, 50}});
    addOption(new IntegerOption(Unused0, 0, 0, 90, 51));
    addOption(new IntegerOption(Unused1, 0, 0, 90, 51));
    addOption(new RangeOption(CornerNotchSize, -1, -2, 100, 58, UnitKindLengthOrCode));
    addOption(new RangeOption(StripNotchSize, -1, -2, 100, 59, UnitKindLengthOrCode));
    addOption(new RangeOption(NotchValue, 20, 10, 90, 106));
    this->patternNumber = patternNumber;
    if (patternNumber == LengthPattern) {
        // LengthPattern has square corners, so its four radii are fixed at 0 and are not inputs,
        // which airturnSetCount relies on.
        for (int n = Heel1; n <= Throat2; ++n)
            setCalculatedParameter(n, 0);
        hideOption(Unused0);
        hideOption(Unused1);
    }
}

// The settings outside the version test are applied at every call, so items already at the current
// version get them as well. Only the percentage option belongs to the version step.
void ItemClass1225::upgradeParameters()
{
    setOptionSpecialValue(CornerNotchSize);
    setOptionSpecialValue(StripNotchSize);
    hideOption(Unused0);
    hideOption(Unused1);
    if (parameterSetVersion < OffsetCurrentVersion) {
        addOption(new RangeOption(Width2Percent, SpecialValueBase, 20, 500, 3214));
        parameterSetVersion = OffsetCurrentVersion;
    }
    if (Option* o = option(Width2Percent))
        o->setSpecialValues(OffsetPercentNames);
}

void ItemClass1225::prepareParameters()
{
    // Width2 is the one parameter that readDimensions can derive from a percentage, so its state
    // is cleared before that is decided again.
    resetParameterState(Width2);
}

int ItemClass1225::takeDimensionRecord(const DimensionRecord& record)
{
    const int dimensions[] = {1, 2, 3, 5, 6, 7, 8, 11, 12, 13, 14};
    for (int n = Width1; n <= Throat2; ++n)
        takeRecordDimension(dimensions[n], n, record);
    takeRecordDimensionIntoOption(1, Unused0, record);
    takeRecordDimensionIntoOption(2, Unused1, record);
    // Record options 1 to 3 go to three consecutive option numbers from CornerNotchSize on, so
    // those options must stay together and in order.
    for (int i = 1; i <= 3; ++i)
        takeRecordOption(i, CornerNotchSize + i - 1, record);
    ensureCalculated();
    return 1;
}

// Returns 0 in either case; the work lies in what it sets. The code is stored for OnormPattern
// whatever the setting, while labels and display order change only when the setting is on.
int ItemClass1225::applyOnormLabels()
{
    if (patternNumber != OnormPattern)
        return 0;
    onormCode = OffsetOnormCode;
    if (onormSetting()) {
        setParameterLabel(Width1, 2226);
        setParameterLabel(Depth, 2225);
        setParameterLabel(Width2, 2238);
        const int32_t order[] = {Depth, Width1, Width2, 2147483647};
        setParameterDisplayOrder(order);
    }
    return 0;
}

// Translates a code into a dimension of this item. Codes 1 and 3 are both the depth, because it is
// the same at both ends, and where two legs or two throats compete the larger one is returned. A
// code not listed gives 0.
double ItemClass1225::onormDimensionValue(int code)
{
    switch (code) {
    case 1:
    case 3:
        return parameterValue(Depth);
    case 2:
        return parameterValue(Width1);
    case 4:
        return parameterValue(Width2);
    case 5:
        return std::max(parameterValue(Leg1), parameterValue(Leg2));
    case 6:
    case 12:
        return std::max(parameterValue(Throat1), parameterValue(Throat2));
    case 9:
        return 90.0;
    default:
        return 0.0;
    }
}

double ItemClass1225::onormDerivedValue()
{
    auto d = [&](int n) { return onormDimensionValue(n); };
    // The end with the larger width supplies the half perimeter, and end 1 wins a tie. With widths
    // and depth of 400 P is 800; a leg of 250 and a throat of 50 then make the product 2 * 1600 *
    // 1100 = 3520000 before onormMinimumArea applies its limit.
    const double P = d(2) >= d(4) ? d(2) + d(1) : d(4) + d(3);
    return onormMinimumArea(2 * (2 * P) * (d(2) + d(4) + d(5) + d(6)), onormCode);
}

void ItemClass1225::declareConnectors()
{
    declareConnector(Width1, Depth, 1, -1, "", 1);
    declareConnector(Width2, Depth, 1, -1, "", 1);
    declareSeam(0, 1, "");
}

// Two sets, one for each turn, are reported only when none of the four radii can be entered. A
// single radius input is enough to give 0.
int ItemClass1225::airturnSetCount()
{
    for (int n = Heel1; n <= Throat2; ++n)
        if (isParameterInput(n))
            return 0;
    return 2;
}

int ItemClass1225::addConnectionPoints(DynPtrArray<ConnectionPoint>& list)
{
    readDimensions();
    // A1 + H1 comes to M + L1 and A3 + T2 to L2, so the radii cancel out of both positions.
    list.insertAt(new ConnectionPoint(0, 1, 0, A1 + H1, 90.0), -1);
    list.insertAt(new ConnectionPoint(1, 2, 0, A3 + T2, 0.0), -1);
    return 1;
}

double ItemClass1225::costMeasure()
{
    readDimensions();
    // The channel width counts twice, once with each leg: legs of 250 and a channel of 400 give
    // 1300.
    return (L2 + M) + (L1 + M);
}

// ------------------------------------------------------------------------------------------------
// Working values

void ItemClass1225::readDimensions()
{
    ensureCalculated();
    W1 = parameterValue(Width1);
    D = parameterValue(Depth);
    derivePercentParameter(Width2, Width1, Width2Percent);
    W2 = parameterValue(Width2);
    L1 = parameterValue(Leg1);
    L2 = parameterValue(Leg2);
    F = parameterValue(Offset);
    H1 = parameterValue(Heel1);
    T1 = parameterValue(Throat1);
    H2 = parameterValue(Heel2);
    T2 = parameterValue(Throat2);
    overall = parameterValue(Middle);
    // From here M is the channel width for every pattern, while overall keeps the parameter as
    // entered for the length dimension in the model.
    M = patternNumber == LengthPattern ? overall - L1 - L2 : overall;
    // Each straight is what the radii at its ends leave over. With widths of 400, legs of 250, an
    // offset of 300, M of 400, heels of 200 and throats of 50, side A gets 450, 50 and 200, and
    // side B gets 200, 50 and 450. Both sides then cover the same 900 along the duct.
    A1 = M + L1 - H1;
    A2 = F - H1 - T2;
    A3 = L2 - T2;
    B1 = L1 - T1;
    B2 = F + W2 - W1 - T1 - H2;
    B3 = M + L2 - H2;
    // This yields the same M as before, 450 + 200 - 200 - 50 = 400. The form matters in
    // applyConnectorAllowances, where the straights have changed and M must follow them.
    M = A1 + H1 - B1 - T1;
}

// Works on the values left by readDimensions, which has to run again before another call;
// otherwise LengthPattern would lose the allowances from overall twice.
void ItemClass1225::applyConnectorAllowances(bool inModel)
{
    const double a = connectorAllowance(1), b = connectorAllowance(2);
    if (patternNumber == LengthPattern)
        overall -= std::fabs(a) + std::fabs(b);
    absorbConnectorAllowances(1, 0, B1, B2, 90, T1);
    absorbConnectorAllowances(1, 0, A1, A2, 90, H1);
    absorbConnectorAllowances(2, 0, A3, A2, 90, T2);
    absorbConnectorAllowances(2, 0, B3, B2, 90, H2);
    // The model shows the connectors, so their allowances are put back on the four end straights
    // and the overall length: 850 with two allowances of 30 drops to 790 and returns to 850.
    if (inModel) {
        B1 += a;
        A1 += a;
        B3 += b;
        A3 += b;
        overall += a + b;
    }
    M = A1 + H1 - B1 - T1;
}

int ItemClass1225::checkDimensions(int)
{
    // Widths, depth, middle and legs need at least one unit, whereas the radii below may be 0,
    // which means a square corner.
    for (int n = Width1; n <= Leg2; ++n)
        if (!parameterInRange(n, unitScale(), NoUpperLimit()))
            return n;
    for (int n = Heel1; n <= Throat2; ++n)
        if (!parameterInRange(n, 0, NoUpperLimit()))
            return n;
    // A straight of negative length would draw the cheek backwards across itself: the parameter that
    // drives it is named (the overall length for pattern 11's middle run, else the offset or the radius).
    readDimensions();
    const int driver = patternNumber == LengthPattern ? Middle : Offset;
    // The long straights come first, and a negative M is named ahead of the heels because it
    // shortens A1 and B3 as well.
    if (M < 0 || A1 < 0 || B3 < 0)
        return M < 0 ? driver : A1 < 0 ? Heel1 : Heel2;
    if (B1 < 0)
        return Throat1;
    if (A3 < 0)
        return Throat2;
    // A2 and B2 are what the radii leave of the offset, so an offset of 200 with a heel of 200 and
    // a throat of 50 gives A2 = -50 and names the offset.
    if (A2 < 0 || B2 < 0)
        return Offset;
    return DimensionsValid;
}

// ------------------------------------------------------------------------------------------------
// Flat pattern

void ItemClass1225::makeAirturnPieces()
{
    // Both turns share the channel width M and differ in the duct width they meet. M must already
    // include the allowances, so this is called after they are applied.
    MakeAirturnPiece(*this, airturn1, M, W1, 90, D, 0);
    MakeAirturnPiece(*this, airturn2, M, W2, 90, D, 1);
}

void ItemClass1225::drawCheek(NotchElement& notch, bool mirrored)
{
    useEndConnector(1, 0, 1, 0);
    beginPart();
    resetCurrentPoint();
    // The airturn pieces are drawn before the outline. Each move starts from the reset point at
    // side A of end 1 and, with square corners, leads to the throat corner of its turn.
    if (airturn1) {
        moveBy(B1, -W1);
        airturn1->drawPieces(0, 0);
    }
    resetCurrentPoint();
    if (airturn2) {
        moveBy(A1, -A2);
        airturn2->drawPieces(1, 1);
    }
    resetCurrentPoint();
    beginIsland(IslandOuter, 1);
    // A square corner: the heel's notch at the pen, the throat's the corner notch, each only between two
    // straights.
    auto corner = [&](double radius, double from, double to, int clockwise, double before, double after,
                      bool heel) {
        // A radius gives an arc. A corner with a straight of length 0 beside it gets nothing,
        // since there is no edge there for a notch to sit on.
        if (radius != 0)
            arcBy(radius, from, to, clockwise);
        else if (before != 0 && after != 0) {
            if (heel)
                addNotch(-1, 180);
            else
                addElement(&notch, 1);
        }
    };
    beginConnectorPath(1, 0);
    // The pen runs along side A to end 2, down across W2 and back along side B, so clockwise arcs
    // are the heels and the others the throats. The straights and radii must add up equally on
    // both sides for closeCheek to meet the start.
    lineByPolar(A1, 0);
    corner(H1, 90, 0, 1, A1, A2, true);
    lineByPolar(A2, 270);
    corner(T2, 180, 270, 0, A2, A3, false);
    lineByPolar(A3, 0);
    finishPath();
    drawCheekEnd2(W2);
    beginConnectorPath(1, 0);
    lineByPolar(B3, 180);
    corner(H2, 270, 180, 1, B3, B2, true);
    lineByPolar(B2, 90);
    corner(T1, 0, 90, 0, B2, B1, false);
    lineByPolar(B1, 180);
    finishPath();
    closeCheek(W1, mirrored);
}

void ItemClass1225::developFlatPattern()
{
    readDimensions();
    // The allowances come off before anything is drawn, since cheeks and strips must use the same
    // straights to fit each other.
    applyConnectorAllowances(false);
    makeAirturnPieces();
    const double value = optionValue(NotchValue);
    NotchElement cornerNotch = givenOrPathNotch(optionValue(CornerNotchSize), value);
    const NotchElement stripNotch = givenOrPathNotch(optionValue(StripNotchSize), value);
    resetParts(1);
    setTitle(OffsetTitleCheek);
    drawCheek(cornerNotch, false);
    setTitle(OffsetTitleOtherCheek);
    drawCheek(cornerNotch, true);

    auto strip = [&](int title, const std::vector<double>& segments, const double (&forms)[2][2]) {
        setTitle(title);
        drawWrapperStrip(D, segments, stripNotch, 2);
        for (const auto& form : forms)
            addBendLine(form[0], form[1], OffsetFormCode);
    };
    // The strip is flat, so a turn takes up its arc length: a radius of 50 gives about 78.5 and
    // one of 200 about 314.2. A square corner adds 0.
    auto quarter = [](double r) { return ArcLengthOfSweep(r, 0, 90, false); };
    // Each pair is a radius and its bend angle, in the order met along the strip. The signs differ
    // because the two turns bend opposite ways.
    const double formsB[2][2] = {{T1, 90}, {H2, -90}};
    strip(OffsetTitleSideB, {B1, quarter(T1), B2, quarter(H2), B3}, formsB);
    const double formsA[2][2] = {{H1, -90}, {T2, 90}};
    strip(OffsetTitleSideA, {A1, quarter(H1), A2, quarter(T2), A3}, formsA);
}

// ------------------------------------------------------------------------------------------------
// Model: the near cheek at z = 0, x along leg 1, y from side B toward side A; the far cheek at z = -D

void ItemClass1225::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    if (connectorsInModelSetting())
        applyConnectorAllowances(true);
    makeAirturnPieces();
    Point3D p[12];
    // The corners run from side B of end 1 through side A to end 2 and back, each from the one
    // before. With the sizes traced in readDimensions p[3] is (650, 200), p[7] is (900, -300) and
    // p[11] is (200, 0), which is B1 away from p[0].
    p[0] = Point3D(0, 0, 0);
    p[1] = p[0].plus(0, W1, 0);
    p[2] = p[1].plus(A1, 0, 0);
    p[3] = p[2].plus(H1, -H1, 0);
    p[4] = p[3].plus(0, -A2, 0);
    p[5] = p[4].plus(T2, -T2, 0);
    p[6] = p[5].plus(A3, 0, 0);
    p[7] = p[6].plus(0, -W2, 0);
    p[8] = p[7].plus(-B3, 0, 0);
    p[9] = p[8].plus(-H2, H2, 0);
    p[10] = p[9].plus(0, B2, 0);
    p[11] = p[10].plus(-T1, T1, 0);
    Point3D q[12];
    for (int i = 0; i < 12; ++i)
        q[i] = p[i].minusZ(D);
    // The cheeks' straight edges, the same on both, then the edges between the cheeks where no turn's
    // wall stands.
    struct EdgeLine {
        int from, to, style;
    };
    // The pairs 2-3, 4-5, 8-9 and 10-11 are left out because the arcs lie there. With a radius of
    // 0 the two points of a pair coincide and there is no edge to draw.
    static const EdgeLine cheekEdges[] = {{0, 1, 11}, {1, 2, 13}, {3, 4, 25}, {5, 6, 13},
                                          {6, 7, 25}, {7, 8, 41}, {9, 10, 11}, {11, 0, 41}};
    for (const Point3D* c : {p, q})
        for (const EdgeLine& e : cheekEdges)
            model->addLine(c[e.from], c[e.to], 1, e.style);
    struct AcrossLine {
        int corner, style;
        bool drawn;
    };
    // The four corners at the open ends always get their line. The inner ones get it only with a
    // radius of 0, because a rounded turn has no fold there.
    const AcrossLine acrossEdges[] = {{1, 54, true},    {2, 22, H1 == 0}, {5, 22, T2 == 0},  {6, 50, true},
                                      {7, 50, true},    {8, 50, H2 == 0}, {11, 50, T1 == 0}, {0, 34, true}};
    for (const AcrossLine& e : acrossEdges)
        if (e.drawn)
            model->addLine(p[e.corner], q[e.corner], 1, e.style);
    for (const Point3D* c : {p, q}) {
        addSolidQuad(*model, c[0], c[11], c[2], c[1], 13);
        addSolidQuad(*model, c[9], c[4], c[3], c[10], 10);
        addSolidQuad(*model, c[8], c[7], c[6], c[5], 7);
    }
    addSolidQuad(*model, p[1], p[2], q[2], q[1], H1 != 0 ? 13 : 15);
    addSolidQuad(*model, p[3], p[4], q[4], q[3], 5);
    addSolidQuad(*model, p[5], p[6], q[6], q[5], 7);
    addSolidQuad(*model, p[7], p[8], q[8], q[7], H2 != 0 ? 13 : 15);
    addSolidQuad(*model, p[9], p[10], q[10], q[9], 5);
    addSolidQuad(*model, p[11], p[0], q[0], q[11], 7);

    // The turns: each radius's wall between the cheeks, and the cheeks' regions between heel and throat.
    const int n = std::max(1, segmentSetting());
    // One radius's arc on the near cheek and its copy on the far one (the far style 7 on).
    struct Arcs {
        Arcs(double r, const Point3D& centre, double from, double to, int style, int n, double depth)
            : first(centre, r, from, to, AllViews, n, 1, style, 0),
              second(centre.minusZ(depth), r, from, to, AllViews, n, 1, style + 7, 0)
        {
        }
        Def3DArc first, second;
    };
    auto turn = [&](double heel, const Point3D& heelCentre, double heelFrom, double heelTo, int heelStyle,
                    double throat, const Point3D& throatCentre, double throatFrom, double throatTo, int throatStyle,
                    const Point3D& heelCorner, const Point3D& throatCorner) {
        // With both radii 0 the points of each pair fall together, so the quads drawn above
        // already fill the cheeks at this turn.
        if (heel == 0 && throat == 0)
            return;
        if (heel != 0 && throat != 0) {
            const Arcs h(heel, heelCentre, heelFrom, heelTo, heelStyle, n, D);
            const Arcs t(throat, throatCentre, throatFrom, throatTo, throatStyle, n, D);
            model->joinRings(h.first, h.second, OffsetArcEdges, 0, 0, 0, 0, 0);
            model->joinRings(t.first, t.second, OffsetArcEdges, 0, 0, 0, 0, 0);
            model->joinRings(h.first, t.first, OffsetArcEdges, 0, 0, 0, 0, 0);
            model->joinRings(h.second, t.second, OffsetArcEdges, 0, 0, 0, 0, 0);
        } else if (heel == 0) {
            // With one radius 0 that side has no wall of its own, so the cheek region becomes a
            // fan from the remaining arc to the square corner, once on each cheek.
            const Arcs t(throat, throatCentre, throatFrom, throatTo, throatStyle, n, D);
            model->joinRings(t.first, t.second, OffsetArcEdges, 0, 0, 0, 0, 0);
            model->addFanToPoint(t.first, heelCorner, 0, 0);
            model->addFanToPoint(t.second, heelCorner.minusZ(D), 0, 0);
        } else {
            const Arcs h(heel, heelCentre, heelFrom, heelTo, heelStyle, n, D);
            model->joinRings(h.first, h.second, OffsetArcEdges, 0, 0, 0, 0, 0);
            model->addFanToPoint(h.first, throatCorner, 0, 0);
            model->addFanToPoint(h.second, throatCorner.minusZ(D), 0, 0);
        }
    };
    // Each centre lies one radius from the corner where the straight ends. For the first heel
    // (450, 200) with radius 200 runs from p[3] at 0 degrees to p[2] at 90.
    turn(H1, p[2].plus(0, -H1, 0), 0, 90, 21, T1, p[11].plus(0, -T1, 0), 0, 90, 35, p[2], p[11]);
    turn(H2, p[8].plus(0, H2, 0), 180, 270, 35, T2, p[5].plus(0, T2, 0), 180, 270, 21, p[8], p[5]);

    if (airturn1)
        airturn1->buildModel(*model, p[10], 0, 0, D);
    if (airturn2)
        airturn2->buildModel(*model, p[4], 1, 1, D);

    auto dimension = [&](int parameter, const Point3D& from, const Point3D& to, int style) {
        model->addLine(from, to, 2, style);
        model->annotateDimension(parameter, midpoint(from, to), style, 0, 0);
    };
    model->annotateDimension(Width1, midpoint(p[0], p[1]), OffsetViews, 0, 0);
    model->annotateDimension(Depth, midpoint(p[1], q[1]), OffsetDepthStyle, 0, 0);
    model->annotateDimension(Width2, midpoint(p[6], p[7]), OffsetViews, 0, 0);
    if (patternNumber == LengthPattern) {
        const double u = unitScale();
        // The overall length is drawn two units clear of side B at end 2 and runs back to x = 0,
        // so it does not lie on the body's edge.
        const Point3D s = p[7].plus(0, -2 * u, 2 * u);
        dimension(Middle, s, s.plus(-overall, 0, 0), OffsetLengthStyle);
    } else {
        dimension(Middle, p[10], p[10].plus(M, 0, 0), OffsetViews);
    }
    // The leg is measured to the far side of its throat, B1 + T1, which restores the entered
    // value: 200 + 50 = 250. The second leg does the same with A3 + T2.
    dimension(Leg1, p[9], p[9].plus(-(B1 + T1), 0, 0), OffsetViews);
    dimension(Leg2, p[3], p[3].plus(A3 + T2, 0, 0), OffsetViews);
    dimension(Offset, p[6], p[6].plus(0, F, 0), OffsetViews);
    model->annotateConnector(midpoint(p[0], p[1]), OffsetViews, 0, 1, 1);
    model->annotateConnector(midpoint(p[6], p[7]), OffsetViews, 0, -1, 2);
    model->addRectangularRun(0, midpoint(p[0], q[1]), W1, D, 90, 3, 0, 0.0, 1, 0);
    model->addRectangularRun(0, midpoint(p[6], q[7]), W2, D, 270, 3, 0, 0.0, 2, 0);
}
