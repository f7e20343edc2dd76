/*
 * Works out a symmetrical round Y-piece from two offsets, then draws it flat or lofts it as a
 * model. readDimensions turns the parameters into working values kept in members, and
 * buildSections, drawHalf and the point helpers read those, so it must run before them.
 * buildSections makes one set of rings that both developFlatPattern and fillModel use, which keeps
 * neighbouring pieces on the same joint. The flat pattern takes the inlet piece through
 * DevelopMitredPieces in either layout; the rest is four more such pieces or two calls of
 * drawHalf.
 */
#include "items/round/ItemClass1266.h"

#include "foundation/Trig.h"
#include "items/model/ItemValues.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Pattern3d.h"
#include "items/model/RoundDevelopment.h"
#include "items/round/MitredPieces.h"

#include <cmath>
#include <vector>

namespace {

// Each list closes with -1, since no length is handed to ChoiceOption with it.
const int32_t OpposedYSizeMeasures[] = {113, 114, 115, -1};
const int32_t OpposedYPieceChoices[] = {65, 66, -1};
const int32_t OpposedYMarkChoices[] = {171, 2406, -1};
constexpr double OpposedYAngleTol = 0.01;
constexpr int OpposedYRoundSection = 2;
constexpr int OpposedYLoft = 3;
constexpr int OpposedYRunSwap = 1;
constexpr int OpposedYPlacement = 9;
constexpr int OpposedYMarkSection = 2;
constexpr int OpposedYLayer = 0, OpposedYPathCode = 1;
constexpr int OpposedYOpenIsland = 0, OpposedYOuterIsland = 2;
// Connector records as declared: the elbow joint, the inlet, the left and right outlets, the Y joint.
constexpr int OpposedYElbow = 1, OpposedYInlet = 2, OpposedYLeft = 3, OpposedYRight = 4, OpposedYJoint = 5;
constexpr int32_t OpposedYInletTitle = 1353, OpposedYRightBranchTitle = 1182, OpposedYLeftBranchTitle = 1183,
                  OpposedYLeftTitle = 1189, OpposedYRightTitle = 1191;

} // namespace

// Pattern number 0 leaves the item with no dimensions or options. The indices used here are also
// the argument numbers of parameterValue and optionValue.
ItemClass1266::ItemClass1266(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    const struct {
        int index;
        double value;
        int label;
    } lengths[] = {{Diameter, 400, 76},    {InletLength, 100, 1477},   {OutletLength, 100, 1478},
                   {OffsetX, 250, 195},    {OffsetY, 250, 196},        {InletExtension, 50, 1497},
                   {OutletExtension, 50, 1498}};
    for (const auto& p : lengths)
        addParameter(InDatabaseUnits(new Parameter(p.index, p.value, p.label, UnitKindLength)));
    addOption(new ChoiceOption(SizeMeasure, 0, 112, OpposedYSizeMeasures));
    addOption(new ChoiceOption(PieceChoice, 0, 100, OpposedYPieceChoices));
    addOption(new ChoiceOption(MarkChoice, 0, 2407, OpposedYMarkChoices));
    this->patternNumber = patternNumber;
}

// Each value builds on the ones above it, so the order of the assignments matters. The defaults D
// 400, L1 = L2 = 100 and X = Y = 250 give dx = dy = 150, theta 45, len 212.1, phi 22.5 and t 82.8.
void ItemClass1266::readDimensions()
{
    ensureCalculated();
    D = sizeWithConnectorParam(parameterValue(Diameter), 0, SizeMeasure, sameConnectorKind(2, 3, 4, 0));
    L1 = parameterValue(InletLength);
    L2 = parameterValue(OutletLength);
    X = parameterValue(OffsetX);
    Y = parameterValue(OffsetY);
    E1 = parameterValue(InletExtension);
    E2 = parameterValue(OutletExtension);
    dx = X - L2;
    dy = Y - L1;
    theta = VectorAngle(dy, dx, false, OpposedYAngleTol);
    len = Length3(dx, dy, 0);
    r = D / 2;
    a = r / cosd(theta);
    phi = (90 - theta) / 2;
    b = r / cosd(phi);
    t = sind(phi) * b;
    // From the origin the crotch point stands a high and the outlet's top wall D + Y - t - L1
    // high; e is the rise between them and f the run of the branch's inner wall over that rise.
    // What is left before the straight L2 begins is g, the elbow cut's reach across the full D.
    // With the defaults a is 282.8, e and f 184.3, g 165.7, psi 22.5 and k 377.8.
    e = D + Y - a - t - L1;
    f = e / tand(theta);
    g = r + X - f - L2;
    psi = VectorAngle(g, D, false, OpposedYAngleTol);
    k = g / 2 + len + t;
    c = r / cosd(psi);
}

int ItemClass1266::checkDimensions(int)
{
    // Relies on the five lengths from Diameter to OffsetY being consecutive in the enum. A failed
    // range returns the parameter's own index; the extensions below may be zero, these may not.
    for (int n = Diameter; n <= OffsetY; ++n)
        if (!parameterInRange(n, unitScale(), NoUpperLimit()))
            return n;
    for (int n : {InletExtension, OutletExtension})
        if (!parameterInRange(n, 0, NoUpperLimit()))
            return n;
    // The shape test needs theta, e and f, so the working values are refreshed once the single
    // ranges hold. A negative e means the crotch point lies above the outlet's top wall: X = 110
    // with the other defaults makes theta about 86 and a about 3007, and the item is refused.
    readDimensions();
    // Branches that do not rise (Y no more than L1) would divide by tan 0 and put the elbows at infinity.
    if (!(theta > 0) || e < 0 || f < 0)
        return DimensionsRefused;
    return DimensionsValid;
}

// All rings take the same n, so that they can be joined point by point. The elbow rings serve both
// the branch and its outlet, which is what makes the two cut edges meet.
void ItemClass1266::buildSections(int n, Sections& out) const
{
    const Point3D O;
    out.inlet = CrossSection::constructRound(inletEnd(), D, 180, n);
    out.elbowRight = CrossSection::constructOvalByFlats(elbow(1), c, r, psi + 90, n, 0, 0);
    out.elbowLeft = CrossSection::constructOvalByFlats(elbow(0), c, r, 90 - psi, n, 0, 0);
    out.outletRight = CrossSection::constructRound(outletEnd(1), D, 90, n);
    out.outletLeft = CrossSection::constructRound(outletEnd(0), D, 90, n);
    // Three ovals pass through the origin, one for each pair of pieces that meet there. Each
    // piece's cut is blended from the two ovals it shares with its neighbours.
    CrossSection crotch = CrossSection::constructOvalByFlats(O, a, r, 90, n, 0, 0);
    CrossSection jointRight = CrossSection::constructOvalByFlats(O, b, r, 180 - phi, n, 0, 0);
    CrossSection jointLeft = CrossSection::constructOvalByFlats(O, b, r, phi, n, 0, 0);
    out.cutRight = crotch.blend(jointRight);
    out.cutLeft = crotch.blend(jointLeft);
    // Turned in place, so this must follow cutLeft, which needs the ring as it was built.
    jointLeft.turnHalf();
    out.cutInlet = jointLeft.blend(jointRight);
}

void ItemClass1266::developFlatPattern()
{
    readDimensions();
    const int n = roundUpToMultiple(1, diameterRowValue(D));
    const int markMode = optionValue(MarkChoice) == 1 ? 1 : 0;
    Sections s;
    buildSections(n, s);
    resetParts(1);
    const double w = D * Pi / n;
    // The pieces hold pointers into s, which therefore has to outlive the call to
    // DevelopMitredPieces.
    std::vector<MitredPiece> pieces = {
        {OpposedYInletTitle, &s.inlet, &s.cutInlet, {OpposedYInlet, OpposedYJoint}, E1, true, false, 0, 0, 0, 0}};
    if (optionValue(PieceChoice) != 0) {
        pieces.push_back({OpposedYRightBranchTitle, &s.elbowRight, &s.cutRight,
                          {OpposedYElbow, OpposedYJoint, OpposedYJoint}, 0, false, true, 0, 1, 0, 1});
        pieces.push_back({OpposedYLeftBranchTitle, &s.elbowLeft, &s.cutLeft, {OpposedYElbow, OpposedYJoint}, 0,
                          false, false, 0, 0, 0, 0});
        pieces.push_back({OpposedYLeftTitle, &s.outletLeft, &s.elbowLeft, {OpposedYLeft, OpposedYElbow}, E2, true,
                          false, 1, 0, 0, 0});
        pieces.push_back({OpposedYRightTitle, &s.outletRight, &s.elbowRight, {OpposedYRight, OpposedYElbow}, E2,
                          true, false, 1, 0, (n + 8) / 2, 0});
    }
    DevelopMitredPieces(*this, pieces, w, markMode);
    if (optionValue(PieceChoice) == 0) {
        drawHalf(0, n, markMode);
        drawHalf(1, n, markMode);
    }
}

// Draws a branch and its outlet on one rectangular blank: first the elbow's cut as an open path,
// then the closed outline around it, whose top edge is the cut at the Y joint.
void ItemClass1266::drawHalf(int flag, int n, int markMode)
{
    const double c0 = connectorValue0(1), c1 = connectorValue1(1), kerf = cutToolDimension();
    const double s0 = seamValue0(1), s1 = seamValue1(1);
    const double width = D * Pi + s1 + s0;
    const int m = n + 8, markKind = markMode ? 2 : 0;
    // R1 is the elbow's cut, R2 the joint with the inlet and R3 the crotch. The default angles are
    // 67.5, 67.5 and 135 degrees.
    RoundDevelopment R1 = RoundDevelopment::constructRoundPlain(D, 90 - psi, n);
    RoundDevelopment R2 = RoundDevelopment::constructRoundPlain(D, phi + theta, n);
    RoundDevelopment R3 = RoundDevelopment::constructRoundPlain(D, theta + 90, n);
    for (RoundDevelopment* R : {&R1, &R2, &R3}) {
        R->addMark(0, markKind);
        R->addMark(m / 2, markKind);
    }
    R1.setStart(m / 4);
    R2.setStart(3 * m / 4);
    R3.setStart(m / 4);
    const double h1 = R1.heights.at(0), h2 = R2.heights.at(0);
    // The branch and the outlet each need h1 at the elbow, hence twice; the kerf and both
    // connector allowances are added because the cut parts them. E2 is left out, as the outlet's
    // edge carries it as an extra allowance.
    const double height = 2 * h1 + h2 + L2 + len + kerf + c1 + c0;
    ItemDevelopmentPen pen(*this, OpposedYMarkSection);
    setTitle(flag ? OpposedYRightTitle : OpposedYLeftTitle);
    beginPart();
    useEndConnector(OpposedYElbow, 0, 0, 0);
    // The elbow's cut across the blank, parting the branch from its outlet.
    beginIsland(OpposedYOpenIsland, 1);
    beginPath(0, OpposedYLayer);
    lineByPolar(s1, 0);
    R1.draw(pen, 1, 0, -1, -1, 1, 0);
    lineByPolar(s0, 0);
    finishPath();
    finishIsland(0, 0);
    // Goes up from the cut to the outline's top corner, taking the branch's share of the height
    // with half the kerf. Below the cut remain h1 + L2 + c0 and the other half, so the two shares
    // add up to height.
    moveByPolar(kerf / 2 + h1 + h2 + len + c1, 90);
    beginIsland(OpposedYOuterIsland, 1);
    useSeam(1, 0, 0, 0);
    beginSeamPath(OpposedYPathCode, OpposedYLayer);
    lineByPolar(height, 270);
    finishPath();
    useEndConnector(flag ? OpposedYRight : OpposedYLeft, 0, 1, 0);
    beginConnectorPath(OpposedYPathCode, OpposedYLayer);
    setPathExtraAllowance(E2);
    lineByPolar(width, 180);
    finishPath();
    useSeam(1, 1, 0, 0);
    beginSeamPath(OpposedYPathCode, OpposedYLayer);
    lineByPolar(height, 90);
    finishPath();
    useEndConnector(OpposedYJoint, 1, 1, 0);
    beginConnectorPath(OpposedYPathCode, OpposedYLayer);
    lineByPolar(s1, 0);
    // R2 and R3 take half a turn each and together span D * Pi; with s1 before and s0 after them
    // the top edge is as long as width and the outline closes.
    R2.draw(pen, 1, 0, 1, m / 2, 0, 0);
    if (flag) {
        // The two halves take opposite sides of the crotch: the right one turns over with its mirror.
        finishPath();
        useEndConnector(OpposedYJoint, 0, 1, 0);
        beginConnectorPath(OpposedYPathCode, OpposedYLayer);
    }
    R3.draw(pen, 1, 0, 1, m / 2, 0, 0);
    lineByPolar(s0, 0);
    finishPath();
    finishIsland(1, 0);
    finishPart(1, 0);
    if (flag)
        mirrorPart(-1, 0);
}

void ItemClass1266::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    // The facet count comes from the segment setting here, not from the diameter's row as in the
    // flat pattern, so the two may differ.
    const int n = segmentSetting();
    Sections s;
    buildSections(n, s);
    model->loftCrossSections(s.elbowRight, s.cutRight, OpposedYLoft, 0, 0, 0, 0);
    model->loftCrossSections(s.elbowLeft, s.cutLeft, OpposedYLoft, 0, 0, 0, 0);
    model->loftCrossSections(s.inlet, s.cutInlet, OpposedYLoft, 0, 0, 0, 0);
    model->loftCrossSections(s.outletRight, s.elbowRight, OpposedYLoft, 0, 0, 0, 0);
    model->loftCrossSections(s.outletLeft, s.elbowLeft, OpposedYLoft, 0, 0, 0, 0);
    const Point3D Pin = inletEnd(), Pr = outletEnd(1), Pl = outletEnd(0);
    // A run of no length would leave faces of no area.
    if (E1 > 0)
        model->addRoundRun(E1, Pin, D, 180, n, OpposedYLoft, OpposedYRunSwap, 0, OpposedYInlet, 0);
    if (E2 > 0) {
        model->addRoundRun(E2, Pr, D, 270, n, OpposedYLoft, OpposedYRunSwap, 0, OpposedYRight, 0);
        model->addRoundRun(E2, Pl, D, 90, n, OpposedYLoft, OpposedYRunSwap, 0, OpposedYLeft, 0);
    }
    if (secondPass)
        return;
    model->annotateDimension(Diameter, Pin, OpposedYPlacement, 0, 0);
    model->annotateDimension(InletLength, Pin.plus(-r, L1 / 2, 0), OpposedYPlacement, 0, 0);
    model->annotateDimension(OutletLength, Pl.plus(L1 / 2, -r, 0), OpposedYPlacement, 0, 0);
    model->annotateDimension(OffsetX, Pin.plusX(r + X / 2), OpposedYPlacement, 0, 0);
    model->annotateDimension(OffsetY, Pin.plus(r + X, Y / 2, 0), OpposedYPlacement, 0, 0);
    model->annotateConnector(elbow(1), OpposedYPlacement, 0, 0, 0);
    model->annotateConnector(Pin, 18, 0, 0, 0);
    model->annotateConnector(Pl, 36, 0, 0, 0);
    model->annotateConnector(Pr, 36, 0, 0, 0);
    model->annotateConnector(Pin.plusY(D), OpposedYPlacement, 0, 0, 0);
}

// The order of these calls gives the records their numbers, 1 to 5, on which the OpposedY record
// constants and the 2, 3, 4 in readDimensions depend. A call added or moved here means changing
// those too.
void ItemClass1266::declareConnectors()
{
    declareConnectorMode3(0, 0, OpposedYRoundSection, -1, "");
    for (int end = 0; end < 3; ++end)
        declareConnector(0, 0, OpposedYRoundSection, -1, "", 1);
    declareConnectorMode3(0, 0, OpposedYRoundSection, -1, "");
    declareSeam(0, 4, "");
}

// The span between the two outlet ends plus the rise from the inlet's end to the outlets' axis: 2
// * 450 + 450 = 1350 with the defaults. It reads the parameters directly, so it does not need
// readDimensions, and takes the diameter as entered, without the size measure applied.
double ItemClass1266::costMeasure()
{
    const double d = parameterValue(Diameter);
    return 2 * (d / 2 + parameterValue(OffsetX)) + d / 2 + parameterValue(OffsetY);
}
