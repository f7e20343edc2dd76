/*
 * Develops and models a round breeches as three surfaces, each running from an end circle to an
 * outline blended from two of the three crotch ovals. The parameters pass through readDimensions
 * into the working values; checkDimensions calls it first, and both the development and the model
 * go on only when the check returns DimensionsValid. From those values sections(n) builds the
 * circles and ovals for pattern and model alike, so it needs a checked set of sizes. Both users
 * blend the two legs' outlines before they turn U for the main's.
 */
#include "items/transitions/ItemClass1367.h"

#include "foundation/Trig.h"
#include "items/components/DevelopedSurface.h"
#include "items/model/ConnectionPoint.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Passer.h"
#include "items/model/ParameterPlaces.h"
#include "items/model/Pattern3d.h"
#include "items/transitions/BreechesSeams.h"

#include <algorithm>
#include <cmath>

namespace {

const int32_t SizeChoices1367[] = {113, 114, 115, -1};
const int32_t SeamChoices1367[] = {1352, 1353, 1709, 1710, -1};
// Compared with == in readDimensions, so only exactly this value in T or C asks for the derived
// height.
constexpr double NotGiven1367 = 1e6;
constexpr int RoundSection1367 = 2;
// Lookup kinds of sizeWithConnectorParam: the main's row and the legs'.
constexpr int MainLookup1367 = 1, LegLookup1367 = 2;
constexpr int Leg2Title1367 = 1191, Leg1Title1367 = 1189, MainTitle1367 = 1353;
constexpr int EveryView1367 = 63, LineView1367 = 9, LineStyle1367 = 2;

} // namespace

ItemClass1367::ItemClass1367(int32_t patternNumber)
{
    // Pattern 0 leaves the item without the parameters, options and pattern number set below.
    if (patternNumber == 0)
        return;
    const ParameterPlace places[] = {
        {MainDiameter, 550, 96}, {CommonHeight, 140, 3645}, {Leg1Diameter, 400, 1702}, {Leg1Length, 450, 1704},
        {Leg1Angle, 45, 1183, UnitKindPlain}, {Leg2Diameter, 400, 1701}, {Leg2Length, 450, 1703},
        {Leg2Angle, 45, 1182, UnitKindPlain}, {OverallHeight, 475, 197}, {CrotchHeight, 175, 2422},
        {MainExtension, 50, 5}, {Leg1Extension, 50, 1715}, {Leg2Extension, 50, 1714}};
    AddParameterPlaces(*this, places);
    addOption(new ChoiceOption(MainSize, 0, 103, SizeChoices1367));
    addOption(new ChoiceOption(Leg1Size, 0, 1708, SizeChoices1367));
    addOption(new ChoiceOption(Leg2Size, 0, 1707, SizeChoices1367));
    addOption(new ChoiceOption(SeamPlace, 0, 98, SeamChoices1367));
    this->patternNumber = patternNumber;
}

// Relies on the enum's order: OverallHeight to Leg2Extension are consecutive, so a number inserted
// between them would be given the special value as well.
void ItemClass1367::upgradeParameters()
{
    for (int n = OverallHeight; n <= Leg2Extension; ++n)
        setParameterSpecialValue(n);
}

// The terms in L cancel, which leaves R / sin a, the height at which the leg's upper side line
// crosses the main's axis. With a = 45, R = 200 and L = 450 it is 141.42 + 318.20 - 176.78 =
// 282.84. An angle of 0 or 180 would divide by zero, so the caller keeps a strictly between them.
double ItemClass1367::legReach(double a, double R, double L)
{
    // Over tan a as times cos a over sin a: a level leg (90) then reaches R, with no pole of tan.
    return sind(a) * R + cosd(a) * L - (sind(a) * L - cosd(a) * R) * cosd(a) / sind(a);
}

void ItemClass1367::readDimensions()
{
    ensureCalculated();
    // Connector 1 is the main's, 2 leg 1's and 3 leg 2's, here and in the extensions, the surfaces
    // and the model's runs.
    D0 = sizeWithConnectorParam(parameterValue(MainDiameter), MainLookup1367, MainSize, 1);
    R0 = D0 / 2;
    M = parameterValue(CommonHeight);
    D1 = sizeWithConnectorParam(parameterValue(Leg1Diameter), LegLookup1367, Leg1Size, 2);
    R1 = D1 / 2;
    L1 = parameterValue(Leg1Length);
    a1 = parameterValue(Leg1Angle);
    D2 = sizeWithConnectorParam(parameterValue(Leg2Diameter), LegLookup1367, Leg2Size, 3);
    R2 = D2 / 2;
    L2 = parameterValue(Leg2Length);
    a2 = parameterValue(Leg2Angle);
    E0 = parameterOrConnectorValue(MainExtension, 1);
    E1 = parameterOrConnectorValue(Leg1Extension, 2);
    E2 = parameterOrConnectorValue(Leg2Extension, 3);
    T = parameterValue(OverallHeight);
    C = parameterValue(CrotchHeight);
    // A derived C puts the ovals' centre, E0 + C, on the legs' common point: M = 140 and E0 = 50
    // give C = 90 and a centre at 140. A derived T likewise puts E0 + T at M plus the larger of
    // the two reaches.
    if (C == NotGiven1367)
        C = M - E0;
    // The derived height divides by the legs' tangents: a leg along the main's end (0) or folded back
    // (180 or more) has none; the check refuses it.
    if (T == NotGiven1367)
        T = (a1 > 0 && a1 < 180 && a2 > 0 && a2 < 180) ? M + std::max(legReach(a1, R1, L1), legReach(a2, R2, L2)) - E0
                                                      : 0;
}

// Returns the number of the first parameter refused. The working values are fresh afterwards, so a
// caller can use them straight after a valid answer.
int ItemClass1367::checkDimensions(int)
{
    readDimensions();
    for (int n : {MainDiameter, Leg1Diameter, Leg1Length, Leg2Diameter, Leg2Length})
        if (!(parameterValue(n) > 0))
            return n;
    // Leg angles are turns away from the main's axis, 90 being a level leg. They are tested before
    // the heights because T is set to 0 for angles outside 0 to 180, and the test of T - C would
    // then blame the overall height.
    if (!(a1 > 0 && a1 <= 90))
        return Leg1Angle;
    if (!(a2 > 0 && a2 <= 90))
        return Leg2Angle;
    if (M < 0)
        return CommonHeight;
    // The crotch ovals need a height above their centre and a crotch above the main's extension.
    if (!(C > 0))
        return CrotchHeight;
    if (!(T - C > 0))
        return OverallHeight;
    // The end circle stands L1 - E1 from the common point, since the length includes the
    // extension: 450 and 50 leave 400. Equal values would put the circle on the common point
    // itself.
    if (L1 <= E1)
        return Leg1Length;
    if (L2 <= E2)
        return Leg2Length;
    return DimensionsValid;
}

int ItemClass1367::seamIndex(int n)
{
    return BreechesSeamIndex(int(optionValue(SeamPlace)), n);
}

ItemClass1367::Sections ItemClass1367::sections(int n)
{
    const Point3D common(0, M, 0), P(0, E0 + C, 0);
    // p and k belong to a right triangle with sides C and R0, k being its hypotenuse: C = 90 and
    // R0 = 275 give p = 18.12 degrees and k = 289.35. U and V take p and 180 - p, so they lean
    // alike to opposite sides, while O takes 90.
    const double p = VectorAngle(C, R0, false, 0.01), k = R0 / cosd(p);
    return {CrossSection::constructRound(Point3D(0, 0, 0), D0, 180, n),
            CrossSection::constructRound(common.polarXY(L1 - E1, a1 + 90), D1, a1, n),
            CrossSection::constructRound(common.polarXY(L2 - E2, 90 - a2), D2, 180 - a2, n),
            CrossSection::constructOvalByFlats(P, T - C, R0, 90, n, 0, 0),
            CrossSection::constructOvalByFlats(P, k, R0, p, n, 0, 0),
            CrossSection::constructOvalByFlats(P, k, R0, 180 - p, n, 0, 0)};
}

void ItemClass1367::developFlatPattern()
{
    resetParts(1);
    // Sizes the check refuses develop nothing.
    if (checkDimensions(0) != DimensionsValid)
        return;
    // The largest end sets one n for all three surfaces, so the outlines that meet at the crotch
    // have the same division.
    developAt(diameterRowValue(std::max({D0, D1, D2})));
}

void ItemClass1367::developAt(int n)
{
    const std::vector<int32_t> seams{seamIndex(n)};
    Sections s = sections(n);
    // Both legs' outlines are taken before turnHalf, which changes U itself; the other way round,
    // leg 1 would be blended from the turned oval.
    CrossSection crotch2 = s.O.blend(s.V), crotch1 = s.O.blend(s.U);
    s.U.turnHalf();
    CrossSection crotch0 = s.U.blend(s.V);
    const struct {
        CrossSection* end;
        CrossSection* blended;
        int endConnector, title;
        double arc;
        int half1, half2;
        bool arcGoverns;
    } surfaces[] = {{&s.S2, &crotch2, 3, Leg2Title1367, Pi * D2 / n, 1, 0, false},
                    {&s.S1, &crotch1, 2, Leg1Title1367, Pi * D1 / n, 1, 1, false},
                    {&s.S0, &crotch0, 1, MainTitle1367, Pi * D0 / n, 0, 0, true}};
    for (const auto& f : surfaces) {
        Passer passer;
        for (int v : {f.endConnector, 4, 4})
            passer.addInt1(v);
        passer.addInt2(1);
        DevelopedSurface surface(this, f.end, f.blended, seams, &passer, 0, 0);
        surface.setTitles({f.title});
        // The outline changes to the second connector record at its middle.
        surface.splitBConnector = 1;
        surface.connectorValueB1 = f.half1;
        surface.connectorValueB2 = f.half2;
        // Only the main is given its step along the end circle, the arc of one segment: D0 = 550
        // at n = 36 makes it 48.00. The legs keep the surface's own value.
        if (f.arcGoverns)
            surface.girthStepA = f.arc;
        surface.developPieces(0);
        surface.copyPiecesToOwner();
    }
}

void ItemClass1367::fillModel(Pattern3d* model)
{
    if (!model || checkDimensions(0) != DimensionsValid)
        return;
    // The count comes from the segment setting and not from the diameter table, so the model's
    // division can differ from the pattern's.
    const int n = segmentSetting();
    Sections s = sections(n);
    const Point3D origin(0, 0, 0), common(0, M, 0);
    const Point3D end1 = common.polarXY(L1 - E1, a1 + 90), end2 = common.polarXY(L2 - E2, 90 - a2);
    // A run's angle is counted anticlockwise from +y and points outward from its end: 180 goes
    // down, a1 to the left, and 360 - a2 to the right. Hence leg 2's run differs by half a turn
    // from the 180 - a2 of its section.
    model->addRoundRun(E0, origin, D0, 180, n, 3, 0, 0, 1, 0);
    model->addRoundRun(E1, end1, D1, a1, n, 3, 0, 0, 2, 0);
    model->addRoundRun(E2, end2, D2, 360 - a2, n, 3, 0, 0, 3, 0);
    model->loftCrossSections(s.O.blend(s.V), s.S2, 3, 1, 0, 0, 0);
    model->loftCrossSections(s.O.blend(s.U), s.S1, 3, 1, 0, 0, 0);
    s.U.turnHalf();
    model->loftCrossSections(s.U.blend(s.V), s.S0, 3, 1, 0, 0, 0);
    // The second pass gets the surfaces alone, without dimensions or connectors.
    if (secondPass)
        return;
    model->annotateDimension(MainDiameter, origin.minusX(R0), EveryView1367, 0, 0);
    model->addLine(origin, common, LineView1367, LineStyle1367);
    model->annotateDimension(CommonHeight, common.dividedBy(2), LineView1367, 0, 0);
    model->annotateDimension(Leg1Diameter, end1, EveryView1367, 0, 0);
    model->addLine(common, end1, LineView1367, LineStyle1367);
    model->annotateDimension(Leg1Length, common.plusPoint(end1).dividedBy(2), LineView1367, 0, 0);
    model->annotateDimension(Leg2Diameter, end2, EveryView1367, 0, 0);
    model->addLine(common, end2, LineView1367, LineStyle1367);
    model->annotateDimension(Leg2Length, common.plusPoint(end2).dividedBy(2), LineView1367, 0, 0);
    // The overall height gets a line of its own, set two scaled units outside the main's rim so
    // that it stays clear of the surface there.
    const Point3D side = origin.plusX(R0 + 2 * unitScale());
    model->addLine(side, side.plusY(T), LineView1367, LineStyle1367);
    model->annotateDimension(OverallHeight, side.plusY(T / 2), LineView1367, 0, 0);
    model->annotateDimension(CrotchHeight, Point3D(0, E0 + C / 2, 0), LineView1367, 0, 0);
    model->annotateDimension(MainExtension, origin.minusY(E0 / 2), LineView1367, 0, 0);
    model->annotateDimension(Leg1Extension, end1.polarXY(E1 / 2, a1 + 90), LineView1367, 0, 0);
    model->annotateDimension(Leg2Extension, end2.polarXY(E2 / 2, 90 - a2), LineView1367, 0, 0);
    model->annotateConnector(origin.minusY(E0), LineView1367, 0, 1, 0);
    model->annotateConnector(end1.polarXY(E1, a1 + 90), LineView1367, 0, 1, 0);
    model->annotateConnector(end2.polarXY(E2, 90 - a2), LineView1367, 0, 1, 0);
}

void ItemClass1367::declareConnectors()
{
    declareConnector(MainDiameter, MainDiameter, RoundSection1367, -1, "", 1);
    declareConnector(Leg1Diameter, Leg1Diameter, RoundSection1367, -1, "", 1);
    declareConnector(Leg2Diameter, Leg2Diameter, RoundSection1367, -1, "", 1);
    declareConnectorMode3(MainDiameter, MainDiameter, RoundSection1367, -1, "");
    declareSeam(0, 3, "");
}

int ItemClass1367::addConnectionPoints(DynPtrArray<ConnectionPoint>& list)
{
    readDimensions();
    // The number pairs 0-1, 1-2 and 1-3 form a tree: the main runs to the common point, and each
    // leg goes on from there with its full length, extension included.
    list.insertAt(new ConnectionPoint(0, 1, 0, M, 0), -1);
    list.insertAt(new ConnectionPoint(1, 2, 0, L1, 0), -1);
    list.insertAt(new ConnectionPoint(1, 3, 0, L2, 0), -1);
    return 1;
}

double ItemClass1367::costMeasure()
{
    readDimensions();
    // The centre lines' total length: M = 140 with two legs of 450 gives 1040.
    return M + L2 + L1;
}

double ItemClass1367::secondLength()
{
    return parameterValue(Leg1Diameter);
}
