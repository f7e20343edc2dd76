/*
 * Develops and models a rectangular transition whose main end divides into two outlets beside each
 * other, with a gap between them and a crotch in the body. readDimensions loads the parameters
 * into shared working values, and findCrotch derives the body length, the crotch position and the
 * depths there from them. The flat pattern, model, cost and connection points all start from
 * readDimensions, because applyConnectorAllowances changes those values in place. The flat pattern
 * has two cheeks, two side panels and a folded crotch panel; the model builds the same faces from
 * a front and a back set of seven points.
 */
#include "items/transitions/ItemClass1228.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "geometry/NotchElement.h"
#include "items/model/ConnectionPoint.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr double BreechesAngleTol = 0.01;
constexpr int BreechesTitleCheek = 1110, BreechesTitleOtherCheek = 1111;
constexpr int BreechesTitleSide2 = 1114, BreechesTitleSide1 = 1115;
constexpr int BreechesCrotchLabel = 3614;
constexpr int BreechesViews = 9, BreechesDepthStyle = 18;
constexpr int BreechesCheekFaces = 5, BreechesWallFaces = 15;

} // namespace

ItemClass1228::ItemClass1228(int32_t patternNumber)
{
    // Pattern 0 gives a bare object without dimensions or options. Crotch is not in the list below
    // either: upgradeParameters adds it.
    if (patternNumber == 0)
        return;
    addDimensions({{2, 600}, {1329, 400}, {208, 600}, {210, 300}, {1330, 250}, {197, 700}, {967, 150},
                   {212, -200}, {213, -50}, {5, 50}, {4, 50}});
    addOption(new RangeOption(CheekNotchSize, -1, -2, 100, 58, UnitKindLengthOrCode));
    addOption(new RangeOption(PanelNotchSize, -1, -2, 100, 59, UnitKindLengthOrCode));
    addOption(new IntegerOption(CheekNotchValue, 30, 10, 60, 60, UnitKindPlain));
    addOption(new IntegerOption(PanelNotchValue, 30, 10, 90, 61, UnitKindPlain));
    this->patternNumber = patternNumber;
}

void ItemClass1228::upgradeParameters()
{
    setOptionSpecialValue(CheekNotchSize);
    setOptionSpecialValue(PanelNotchSize);
    // The parameter has to exist before setParameterSpecialValue below can mark it, so this step
    // comes first. Raising the version keeps a second call from adding it again.
    if (parameterSetVersion < CurrentVersion) {
        // Not given: 1e6 is the special value itself, in any units.
        addParameter(new Parameter(Crotch, SpecialValueBase, BreechesCrotchLabel, UnitKindLength));
        parameterSetVersion = CurrentVersion;
    }
    setParameterSpecialValue(Crotch);
    // Lowers the minimum of 10 that the constructor sets, so that a notch value of 0 is accepted.
    for (int k : {int(CheekNotchValue), int(PanelNotchValue)})
        if (Option* o = option(k))
            o->setMinimum(0);
}

int ItemClass1228::takeDimensionRecord(const DimensionRecord& record)
{
    if (patternNumber == OnormPattern) {
        // Each pair is the record's position, then the dimension's index. Indexes 4 and 8 are left
        // out, and this branch takes no options from the record.
        static const int pairs[][2] = {{2, 0}, {1, 1}, {4, 2}, {8, 3}, {12, 5}, {13, 6}, {5, 7}, {10, 9}, {9, 10}};
        for (const auto& pair : pairs)
            takeRecordDimension(pair[0], pair[1], record);
    } else {
        // Entry n is the record position of dimension n, so the table needs an entry for each
        // index from Width to Collar2, in the order of the dimensions.
        static const int dimensions[] = {1, 2, 3, 10, 4, 5, 13, 8, 9, 6, 7};
        for (int n = Width; n <= Collar2; ++n)
            takeRecordDimension(dimensions[n], n, record);
        static const int options[][2] = {{1, 0}, {3, 1}, {2, 2}, {4, 3}};
        for (const auto& pair : options)
            takeRecordDimensionIntoOption(pair[0], pair[1], record);
    }
    ensureCalculated();
    return 1;
}

int ItemClass1228::applyOnormLabels()
{
    if (patternNumber != OnormPattern)
        return 0;
    onormCode = 80;
    static const int labels[][2] = {{0, 2226}, {1, 2225}, {2, 2238}, {3, 2241}, {5, 2227},
                                    {6, 2242}, {7, 2228}, {9, 2969}, {10, 2970}};
    for (const auto& pair : labels)
        setParameterLabel(pair[0], pair[1]);
    hideParameter(OutletDepth);
    // Without a depth offset, and with outlets as deep as the main end, Rd comes to 0 and both
    // cheeks lie flat.
    setCalculatedParameter(DepthOffset, 0);
    // The list is passed without a count; INT_MAX closes it.
    static const int32_t order[] = {1, 0, 2, 7, 3, 9, 10, 5, 6, 4, 8, INT_MAX};
    setParameterDisplayOrder(order);
    return 0;
}

// Three types share Depth because this layout has one depth throughout. A type not listed gives 0.
double ItemClass1228::onormDimensionValue(int type)
{
    switch (type) {
    case 1:
    case 3:
    case 7:
        return parameterValue(Depth);
    case 2:
        return parameterValue(Width);
    case 4:
        return parameterValue(Width2);
    case 5:
        return parameterValue(Offset);
    case 8:
        return parameterValue(Width3);
    case 9:
        return parameterValue(Length);
    case 10:
        return parameterValue(Gap);
    default:
        return 0;
    }
}

// Takes the larger half girth of the two ends and the length sloped by the larger side offset.
// With widths 600 against 200 + 100 + 250 = 550, depth 400, length 700 and offset 50, P is 1000, o
// is 100 and the area is 2 * 1000 * sqrt(700² + 100²), about 1414214, before onormMinimumArea.
double ItemClass1228::onormDerivedValue()
{
    auto d = [&](int n) { return onormDimensionValue(n); };
    const double h = d(10) + d(8) + d(4);
    const double P = d(2) >= h ? d(2) + d(1) : h + d(3);
    const double o = d(2) - d(8) - d(10) - d(4) + d(5);
    const double Q = std::fabs(o) >= std::fabs(d(5)) ? o : d(5);
    return onormMinimumArea(2 * P * std::sqrt(d(9) * d(9) + Q * Q), onormCode);
}

void ItemClass1228::declareConnectors()
{
    // The same test as in readDimensions, so that the outlets' connectors fit the depth drawn. The
    // ends are declared as 1 main, 2 first outlet and 3 second outlet, the numbers by which the
    // allowances and edges refer to them.
    const int depth = isParameterActive(OutletDepth) ? int(OutletDepth) : int(Depth);
    declareConnector(Width, Depth, 1, 9, "", 1);
    declareConnector(Width2, depth, 1, 10, "", 1);
    declareConnector(Width3, depth, 1, 10, "", 1);
    declareSeam(0, 2, "");
}

int ItemClass1228::addConnectionPoints(DynPtrArray<ConnectionPoint>& list)
{
    readDimensions();
    // The trunk runs from the main end to the level of the crotch, and each branch follows its
    // crotch edge from there. With Lt 600, C 120, E1 50, U1 40 and U2 110 the lengths are 530,
    // 126.5 and 162.8.
    list.insertAt(new ConnectionPoint(0, 1, 0, Lt - C + E1, 0.0), -1);
    list.insertAt(new ConnectionPoint(1, 2, 0, std::hypot(C, U1), 0.0), -1);
    list.insertAt(new ConnectionPoint(1, 3, 0, std::hypot(C, U2), 0.0), -1);
    return 1;
}

// The stretch beside the crotch counts once in the full body length and again in both crotch
// edges: 650 + 126.5 + 162.8 = 939.3 for a body of 600, E1 50, C 120, U1 40 and U2 110.
double ItemClass1228::costMeasure()
{
    readDimensions();
    return std::hypot(C, U1) + std::hypot(C, U2) + (Lt + E1);
}

// Places the crotch where two diagonals cross: from the first outlet's inner edge to the far main
// corner, and from the second's inner edge to the opposite one. b and c are their angles from the
// length axis, and the sine rule over the gap gives the side e. W 600, S -200, W2 600, G 150, W3
// 300 and Lt 600 give C 120, U1 40 and U2 110. Needs R, Rd, T and Dp set beforehand.
void ItemClass1228::findCrotch()
{
    Lt = L - E1 - E2;
    const double b = VectorAngle(W - S - W2, Lt, false, BreechesAngleTol);
    const double c = VectorAngle(W - R - W3, Lt, false, BreechesAngleTol);
    phi = 180 - (90 - b) - (90 - c);
    const double e = sind(90 - c) * G / sind(phi);
    U1 = cosd(90 - b) * e;
    U2 = G - U1;
    // A given crotch counts from the start of the body while C counts back from the outlets. U1
    // and U2 stay as the diagonals split them, so the crotch moves along the length alone and phi
    // must be taken anew. With Lt 600, a crotch at 400 gives C 200 and, for U1 40 and U2 110, phi
    // of about 40.1 degrees.
    if (isParameterPlain(Crotch)) {
        C = Lt - parameterValue(Crotch);
        phi = (180 - VectorAngle(C, U1, false, BreechesAngleTol)) - VectorAngle(C, U2, false, BreechesAngleTol);
    } else {
        C = e * sind(90 - b);
    }
    // No body (the collars take the whole length) has no offsets to spread along it.
    tC = Lt != 0 ? T * C / Lt : 0;
    rC = Lt != 0 ? Rd * C / Lt : 0;
    // The cheeks slope evenly, so the depth at the crotch is the outlet depth plus both slopes'
    // shares over C. D 400, Dp 250, T -50 and C/Lt 0.2 give 40 + 250 - 10 = 280, the same as 400
    // less 0.8 of the 150 lost.
    Dc = rC + Dp + tC;
}

void ItemClass1228::readDimensions()
{
    ensureCalculated();
    W = parameterValue(Width);
    D = parameterValue(Depth);
    W2 = parameterValue(Width2);
    W3 = parameterValue(Width3);
    Dp = isParameterActive(OutletDepth) ? parameterValue(OutletDepth) : D;
    L = parameterValue(Length);
    G = parameterValue(Gap);
    // The OnormPattern layout counts the offset the opposite way, so its sign is turned here and S
    // means the same everywhere below.
    S = patternNumber == OnormPattern ? -parameterValue(Offset) : parameterValue(Offset);
    T = parameterValue(DepthOffset);
    E1 = parameterValue(Collar1);
    E2 = parameterValue(Collar2);
    // Rd and R are remainders: what the first cheek must move in depth and the second outlet's
    // side across the width for the outline to close. Either may be negative, when the outlet
    // reaches beyond the main end.
    Rd = D - Dp - T;
    R = W - S - W2 - G - W3;
    findCrotch();
    // Shown for a crotch not given as what the dimension means: the distance from the start of the
    // transition, so that entering the value shown keeps the crotch where it is.
    setParameterFallback(Crotch, Lt - C);
}

// Works on the values readDimensions left, so that must run before each call, or the allowances
// are taken off twice. Allowances 10 and 20 turn L 700 and collars 50 and 50 into 670, 40 and 30
// for the flat pattern, and the body stays 600; an allowance larger than its collar cuts into the
// body.
void ItemClass1228::applyConnectorAllowances(bool inModel)
{
    const double a = connectorAllowance(1);
    // Both outlets share the collar length E2 and end on one line, so the larger allowance applies
    // to both.
    const double d = std::max(std::fabs(connectorAllowance(2)), std::fabs(connectorAllowance(3)));
    L = L - std::fabs(a) - d;
    E1 = a >= E1 ? 0 : E1 - a;
    E2 = d >= E2 ? 0 : E2 - d;
    if (inModel) {
        E2 += d;
        E1 += a;
    }
    findCrotch();
}

int ItemClass1228::checkDimensions(int)
{
    for (int n = Width; n <= Length; ++n)
        if (!parameterInRange(n, unitScale(), NoUpperLimit()))
            return n;
    for (int n : {int(Collar1), int(Collar2)})
        if (!parameterInRange(n, 0, NoUpperLimit()))
            return n;
    // Outlets without a gap would leave each cheek a slit of no width and the model an edge of four faces.
    if (isParameterActive(Gap) && parameterSpecialIndex(Gap) < 0 && !(parameterValue(Gap) > 0))
        return Gap;
    readDimensions();
    // Besides a crotch behind the outlets or beyond the body: collars that leave no body, and outlets
    // whose diagonals never cross (no crotch at all).
    if (!(Lt > 0) || !std::isfinite(C) || !std::isfinite(U1) || C < 0 || C > Lt)
        return Length;
    return DimensionsValid;
}

// ------------------------------------------------------------------------------------------------
// Flat pattern

void ItemClass1228::drawCheek(NotchElement& notch, double a, double b, bool mirrored)
{
    auto notchHere = [&] { addElement(&notch, 1); };
    const double side = std::hypot(Lt, a), crotch = std::hypot(C, b);
    useEndConnector(1, 0, 1, 0);
    beginPart();
    beginIsland(IslandOuter, 1);
    beginConnectorPath(1, 0);
    lineByPolar(E1, 90);
    notchHere();
    lineBy(S, side);
    notchHere();
    lineByPolar(E2, 90);
    finishPath();
    drawEdgeWithConnectors(W2, 0, 2, 0, 0, S != 0, U1 != 0, 1, 1, 0.0, -1.0, 0.0, 1, 1);
    beginConnectorPath(1, 0);
    lineByPolar(E2, 270);
    notchHere();
    lineBy(U1, -crotch);
    notchHere();
    lineBy(U2, crotch);
    notchHere();
    lineByPolar(E2, 90);
    finishPath();
    drawEdgeWithConnectors(W3, 0, 3, 0, 0, U2 != 0, R != 0, 1, 1, 0.0, -1.0, 0.0, 1, 1);
    beginConnectorPath(1, 0);
    lineByPolar(E2, 270);
    notchHere();
    lineBy(R, -side);
    notchHere();
    lineByPolar(E1, 270);
    finishPath();
    drawEdgeWithConnectors(W, 180, 1, 0, 0, R != 0, S != 0, 1, 1, 0.0, -1.0, 0.0, 1, 1);
    finishIsland(1, 0);
    if (mirrored)
        mirrorPart(-1, 0);
    addBend(-a, -VectorAngle(a, Lt, false, BreechesAngleTol), 2, 0);
    finishPart(0, 0);
}

// The panel's length is the body's slanted side: a run of -250 over 600 gives 650. The two slopes
// carry the depth from D to Dp, and their order depends on the side from which the panel is seen.
void ItemClass1228::drawSidePanel(NotchElement& notch, int end, double run, double firstSlope, double secondSlope)
{
    Passer passer;
    passer.addInt1(1);
    passer.addInt1(end);
    passer.addInt2(1);
    passer.addObject(&notch);
    drawSlopedStripPart(D, Dp, {std::hypot(Lt, run)}, firstSlope, secondSlope, E1, E2, &passer, 0, 2);
    addBend(-run, -VectorAngle(run, Lt, false, BreechesAngleTol), end, 0);
}

// One strip folded at the crotch, from the first outlet's inner edge to the second's. Its height
// grows from Dp at the ends by tC on one long edge and rC on the other, reaching Dc at the fold.
// The fold is what phi lacks of a straight line: phi 61 bends it by 119 degrees.
void ItemClass1228::drawCrotchPanel(NotchElement& notch)
{
    auto notchHere = [&] { addElement(&notch, 1); };
    const double leg1 = std::hypot(U1, C), leg2 = std::hypot(U2, C);
    useEndConnector(1, 1, 1, 0);
    beginPart();
    addBend(0, 180 - phi, 3, 0);
    beginIsland(IslandOuter, 1);
    drawEdgeWithConnectors(Dp, 90, 2, 0, 0, rC != 0, tC != 0, 0, 1, 0.0, -1.0, 0.0, 1, 1);
    beginConnectorPath(1, 0);
    lineByPolar(E2, 0);
    notchHere();
    lineBy(leg1, tC);
    notchHere();
    lineBy(leg2, -tC);
    notchHere();
    lineByPolar(E2, 0);
    finishPath();
    drawEdgeWithConnectors(Dp, 270, 3, 0, 0, tC != 0, rC != 0, 0, 1, 0.0, -1.0, 0.0, 1, 1);
    beginConnectorPath(1, 0);
    lineByPolar(E2, 180);
    notchHere();
    lineBy(-leg2, -rC);
    notchHere();
    lineBy(-leg1, rC);
    notchHere();
    lineByPolar(E2, 180);
    finishPath();
    finishIsland(1, 0);
    finishPart(0, 0);
}

void ItemClass1228::developFlatPattern()
{
    NotchElement cheekNotch = givenOrPathNotch(optionValue(CheekNotchSize), optionValue(CheekNotchValue));
    NotchElement panelNotch = givenOrPathNotch(optionValue(PanelNotchSize), optionValue(PanelNotchValue));
    readDimensions();
    // Must follow readDimensions and precede the first part, since the cheeks and panels share
    // edges and need the same shortened values.
    applyConnectorAllowances(false);
    resetParts(1);
    setTitle(BreechesTitleCheek);
    drawCheek(cheekNotch, Rd, rC, false);
    setTitle(BreechesTitleOtherCheek);
    drawCheek(cheekNotch, T, tC, true);
    setTitle(BreechesTitleSide2);
    drawSidePanel(panelNotch, 3, R, Rd, T);
    setTitle(BreechesTitleSide1);
    // The slopes are swapped against the other side panel, because this one faces the opposite
    // way.
    drawSidePanel(panelNotch, 2, S, T, Rd);
    setTitleText("");
    drawCrotchPanel(panelNotch);
}

// ------------------------------------------------------------------------------------------------
// Model: x across the width, y along, z in depth; the first cheek at z = 0 at the main end

void ItemClass1228::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    if (connectorsInModelSetting())
        applyConnectorAllowances(true);
    // p is the front outline: 0 and 6 the main corners, 1 and 2 the first outlet, 3 the crotch, 4
    // and 5 the second outlet. q repeats it on the back.
    Point3D p[7];
    p[0] = Point3D(0, 0, 0);
    p[1] = p[0].plus(S, Lt, -Rd);
    p[2] = p[1].plus(W2, 0, 0);
    // Rising by rC from the outlet's depth keeps the crotch on the tilted plane of the front
    // cheek, so the cheek's faces stay flat.
    p[3] = p[2].plus(U1, -C, rC);
    p[4] = p[2].plus(G, 0, 0);
    p[5] = p[4].plus(W3, 0, 0);
    p[6] = p[0].plus(W, 0, 0);
    Point3D q[7];
    q[0] = p[0].minusZ(D);
    q[6] = p[6].minusZ(D);
    for (int i : {1, 2, 4, 5})
        q[i] = p[i].minusZ(Dp);
    // Dc and not Dp, as the crotch lies part of the way back to the main end, where the body still
    // has some of its change in depth ahead.
    q[3] = p[3].minusZ(Dc);
    for (const Point3D* c : {p, q}) {
        // Each cheek is a triangle from the main end to the crotch and a quad to each outlet. The
        // repeated first corner makes this quad a triangle.
        addSolidQuad(*model, c[0], c[3], c[6], c[0], 0);
        addSolidQuad(*model, c[0], c[1], c[2], c[3], BreechesCheekFaces);
        addSolidQuad(*model, c[3], c[4], c[5], c[6], BreechesCheekFaces);
    }
    addSolidQuad(*model, p[1], p[0], q[0], q[1], BreechesWallFaces);
    addSolidQuad(*model, p[5], q[5], q[6], p[6], BreechesWallFaces);
    addSolidQuad(*model, p[2], q[2], q[3], p[3], BreechesWallFaces);
    addSolidQuad(*model, p[4], p[3], q[3], q[4], BreechesWallFaces);
    // The body starts at y = 0, so the main collar runs backwards from there and the outlets'
    // collars onwards from Lt.
    model->addRectangularRun(E1, midpoint(p[6], p[0]).minusZ(D / 2), W, D, 180, 3, 0, 0.0, 1, 0);
    model->addRectangularRun(E2, midpoint(p[5], p[4]).minusZ(Dp / 2), W3, Dp, 0, 3, 0, 0.0, 3, 0);
    model->addRectangularRun(E2, midpoint(p[2], p[1]).minusZ(Dp / 2), W2, Dp, 0, 3, 0, 0.0, 2, 0);
    model->annotateDimension(Width, midpoint(p[6], p[0]), BreechesViews, 0, 0);
    model->annotateDimension(Depth, midpoint(q[6], p[6]), BreechesDepthStyle, 0, 0);
    model->annotateDimension(Width2, midpoint(p[2], p[1]), BreechesViews, 0, 0);
    model->annotateDimension(Width3, midpoint(p[5], p[4]), BreechesViews, 0, 0);
    model->annotateDimension(OutletDepth, midpoint(q[1], p[1]), BreechesDepthStyle, 0, 0);
    model->annotateDimension(Length, p[0], 0, 0, 0);
    model->annotateDimension(Gap, midpoint(p[4], p[2]), BreechesViews, 0, 0);
    // Starts from whichever of the two points lies further right, so that going back half the
    // offset lands in its middle for either sign: S -200 gives x -100. The depth offset below does
    // the same in z.
    model->annotateDimension(Offset, (S >= 0 ? p[1] : p[0]).plus(-std::fabs(S) / 2, 0, 0), BreechesViews, 0, 0);
    model->annotateDimension(DepthOffset, (T >= 0 ? q[1] : q[0]).plus(0, 0, -std::fabs(T) / 2), BreechesDepthStyle,
                             0, 0);
    model->annotateDimension(Collar1, p[6].plus(0, -E1 / 2, -D / 2), BreechesViews, 0, 0);
    model->annotateDimension(Collar2, p[5].plus(0, E2 / 2, -Dp / 2), BreechesViews, 0, 0);
    model->annotateConnector(midpoint(p[6], p[0]), BreechesViews, 0, 1, 0);
    model->annotateConnector(midpoint(p[2], p[1]), BreechesViews, 0, -2, 0);
    model->annotateConnector(midpoint(p[5], p[4]), BreechesViews, 0, -1, 0);
    model->annotateSeam(midpoint(p[1], p[0]), BreechesViews, 0, 0);
}
