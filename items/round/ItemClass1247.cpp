/*
 * Builds a duct wrap and up to three round taps from the parameters, then lets them produce the
 * flat pattern and the model. readDimensions throws away the previous components and creates new
 * ones, and developing, checking and modelling each call it before touching them. A take-off
 * without a positive diameter gets no tap, so tapNumbers translates a position in taps back to the
 * take-off, and from there to its parameters, connector and seam. In the flat pattern the openings
 * are placed on the developed body before its pieces are copied out.
 */
#include "items/round/ItemClass1247.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/components/FlatWallRoundTap.h"
#include "items/components/RectangularDuctWrap.h"
#include "items/model/DimensionRecord.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <memory>

namespace {

// Take-off k keeps its values at 3 + 5k + i, so the length of the third (k = 2, i = 1) is
// parameter 14.
enum : int { BodyWidth1247, BodyDepth1247, BodyLength1247, FirstTap1247 = 3 };
// The three size measures take 1 to 3 and end right before the clearance at 4; another take-off
// would need the later numbers moved.
enum : int { Arrangement1247, FirstMeasure1247, Clearance1247 = 4, StripValue1247, BodySide1247, BodySide2_1247 };
constexpr int TapParameters1247 = 5;
constexpr int TapCount1247 = 3;
// The take-offs' own values: diameter, length, straight part, along, across.
enum : int { Tap1247Diameter, Tap1247Length, Tap1247Straight, Tap1247Along, Tap1247Across };
constexpr double TapAngle1247 = 45;
// The wrap starts its pieces on wall 2; take-offs 1 and 2 stand on wall 1, take-off 3 on wall 3.
constexpr int BodyStartWall1247 = 2;
constexpr int NearFace1247 = 1, FarFace1247 = 3;
constexpr double Shortest1247 = 0.2;
constexpr int RoundSection1247 = 2, RectSection1247 = 1;

// Choices 0 to 5 before the closing -1; the last one is NoBody.
const int32_t Arrangements1247[] = {1055, 1051, 1052, 1053, 1054, 1131, -1};
const int32_t Measures1247[] = {113, 114, 115, -1};
const int32_t Sides1247[] = {2215, 2214, 50, 1, -1};
// All three positions fit the default length of 1000, and the two take-offs that share wall 1
// start 500 apart.
const double TapAlongDefaults[TapCount1247] = {300, 800, 500};
const double TapAcrossDefaults[TapCount1247] = {100, 300, 200};
const int32_t TapLabels1247[TapParameters1247] = {1088, 197, 1047, 1048, 967};
const char* const TapNames1247[TapCount1247] = {"#1", "#2", "#3"};

} // namespace

ItemClass1247::ItemClass1247(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addParameter(InDatabaseUnits(new Parameter(BodyWidth1247, 400, 50, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(BodyDepth1247, 400, 1, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(BodyLength1247, 1000, 120, UnitKindLength)));
    for (int k = 0; k < TapCount1247; ++k) {
        // The first three defaults are common to the take-offs; only the position differs. The
        // order is that of TapLabels1247.
        const double defaults[TapParameters1247] = {100, 100, 50, TapAlongDefaults[k], TapAcrossDefaults[k]};
        for (int i = 0; i < TapParameters1247; ++i)
            addParameter(InDatabaseUnits(new Parameter(FirstTap1247 + TapParameters1247 * k + i, defaults[i],
                                                       TapLabels1247[i], UnitKindLength)));
    }
    addOption(new ChoiceOption(Arrangement1247, 0, 1050, Arrangements1247));
    for (int k = 0; k < TapCount1247; ++k)
        addOption(new ChoiceOption(FirstMeasure1247 + k, 0, 1507, Measures1247));
    addOption(new RangeOption(Clearance1247, 0, -100, 100, 1733));
    addOption(new RangeOption(StripValue1247, 0, 0, 100, 1700));
    this->patternNumber = patternNumber;
}

ItemClass1247::~ItemClass1247()
{
    deleteComponents();
}

// Clears both lists together, because entry i of tapNumbers describes entry i of taps. The null
// body makes a repeated call harmless.
void ItemClass1247::deleteComponents()
{
    delete body;
    body = nullptr;
    taps.deleteAllObjects();
    tapNumbers.clear();
}

// Items below the current version gain the two side options once; the raised version stops a
// second addition.
void ItemClass1247::upgradeParameters()
{
    if (parameterSetVersion < CurrentVersion) {
        addOption(new ChoiceOption(BodySide1247, 0, 138, Sides1247));
        addOption(new ChoiceOption(BodySide2_1247, 0, 1052, Sides1247));
        parameterSetVersion = CurrentVersion;
    }
}

int ItemClass1247::takeDimensionRecord(const DimensionRecord& record)
{
    ensureCalculated();
    // The position in the table is the parameter and the entry is the record slot: the fourth
    // entry, 6, fills parameter 3, the diameter of take-off 1.
    const int slots[] = {1, 2, 3, 6, 8, 9, 4, 5, 12, 14, 15, 10, 11, 18, 20, 15, 16, 17};
    for (int n = 0; n < int(std::size(slots)); ++n)
        takeRecordDimension(slots[n], n, record);
    // The record counts constructions from 1 and the option from 0, so a recorded 1 becomes choice
    // 0.
    if (isGiven(record.optionValue(1)))
        optionValue(Arrangement1247) = record.optionValue(1) - 1;
    if (isGiven(record.optionValue(2)) && record.optionValue(2) != 0)
        optionValue(Arrangement1247) = 1000005;
    // One record option sets the size measure of all three take-offs.
    for (int k = 0; k < TapCount1247; ++k)
        takeRecordOption(4, FirstMeasure1247 + k, record);
    takeRecordOption(7, Clearance1247, record);
    takeRecordOption(8, StripValue1247, record);
    return 1;
}

// Invalidates every pointer to the body or a tap obtained before the call, since the old
// components are deleted first.
void ItemClass1247::readDimensions()
{
    deleteComponents();
    ensureCalculated();
    width = parameterValue(BodyWidth1247);
    depth = parameterValue(BodyDepth1247);
    runLength = parameterValue(BodyLength1247);
    arrangement = int(optionValue(Arrangement1247));
    Passer passer;
    passer.addInt1(1);
    passer.addInt1(2);
    passer.addInt2(1);
    // Constructions 0 to 3 go through as they are and everything else becomes 4. A wrap is
    // therefore created for NoBody too, and the body pointer is set after each successful read.
    const int wrapArrangement = arrangement >= 0 && arrangement <= 3 ? arrangement : 4;
    body = new RectangularDuctWrap(this, width, depth, runLength, &passer, wrapArrangement, BodyStartWall1247, -1);
    if (isOptionActive(BodySide1247))
        body->seamMode = int(optionValue(BodySide1247));
    if (isOptionActive(BodySide2_1247))
        body->flatWallChoice = int(optionValue(BodySide2_1247));
    for (int k = 0; k < TapCount1247; ++k) {
        const int first = FirstTap1247 + TapParameters1247 * k;
        // Connectors 1 and 2 are the duct's ends, so take-off k is sized through connector k + 3.
        const double d = sizeWithConnectorParam(parameterValue(first + Tap1247Diameter), RoundSection1247,
                                                FirstMeasure1247 + k, k + 3);
        if (d <= 0)
            continue;
        taps.insertAt(new FlatWallRoundTap(this, d, 0, parameterValue(first + Tap1247Length), TapAngle1247,
                                           parameterValue(first + Tap1247Straight), 0, 1, 0, 0,
                                           parameterValue(first + Tap1247Along), parameterValue(first + Tap1247Across),
                                           k == 2 ? FarFace1247 : NearFace1247, -1, 1, 0));
        // Pushed together with its tap to keep the lists in step: with take-off 2 at diameter 0,
        // two taps remain and the numbers are 0 and 2.
        tapNumbers.push_back(k);
    }
}

void ItemClass1247::developFlatPattern()
{
    readDimensions();
    resetParts(1);
    const bool withBody = arrangement != NoBody;
    // The body has to be developed before the loop, which places the openings on its sides.
    if (withBody)
        body->developFlatPattern();
    for (int i = 0; i < taps.count(); ++i) {
        FlatWallRoundTap* tap = taps.at(i);
        const int k = tapNumbers[size_t(i)];
        const int face = tap->endConnector;
        // The position across is mirrored on wall 1 only: with a depth of 400, a value of 100
        // becomes 300 there, while on wall 3 it stays 100.
        const double across = face == NearFace1247 ? depth - tap->value2 : tap->value2;
        Passer passer;
        // Connector and seam numbers follow those of the body, connectors 1 and 2 and seam 1:
        // take-off 3 gets connector 5 and seam 4.
        passer.addInt1(k + 3);
        passer.addInt1(0);
        passer.addInt2(k + 2);
        passer.addDouble(optionValue(StripValue1247));
        tap->develop(&passer);
        tap->copyPiecesToOwner();
        if (!withBody)
            continue;
        // The outline is owned here and freed at the end of the block; a tap that yields none cuts
        // no opening.
        if (std::unique_ptr<Island> outline{tap->openingOutline()}) {
            // The clearance is meant for the full size of the opening, so each side takes half: 4
            // gives a path value of -2.
            outline->setPathValue(-0.5 * optionValue(Clearance1247), true);
            // The boot's heel runs back from the round end: the opening is centred half a heel before it.
            body->placeIslandOnSide(outline.get(), face, tap->value1 - tap->heel / 2, across);
        }
    }
    // Copied only now, so that the pieces carry the openings placed in the loop.
    if (withBody)
        body->copyPiecesToOwner();
}

int ItemClass1247::checkDimensions(int)
{
    const double u = unitScale();
    // The body sizes are checked from the parameters alone, before any component is built from
    // them.
    for (int n : {BodyWidth1247, BodyDepth1247, BodyLength1247})
        if (!parameterInRange(n, u, NoUpperLimit()))
            return n;
    readDimensions();
    const double shortest = Shortest1247 * u;
    for (int i = 0; i < taps.count(); ++i) {
        const FlatWallRoundTap* tap = taps.at(i);
        // Leads from the tap back to its own parameters, so that the returned index points at the
        // value to correct.
        const int first = FirstTap1247 + TapParameters1247 * tapNumbers[size_t(i)];
        const double d = tap->diameter, t = parameterValue(first + Tap1247Length), s = tap->extension;
        const double p = tap->value1, c = tap->value2, e = tap->heel;
        if (d < shortest)
            return first + Tap1247Diameter;
        if (t < shortest)
            return first + Tap1247Length;
        if (s < 0)
            return first + Tap1247Straight;
        // The heel needs room only towards the start of the duct. With length 1000, diameter 100
        // and heel 50, the position may run from 100 to 950, both included.
        if (p + d / 2 > runLength || p - d / 2 - e < 0)
            return first + Tap1247Along;
        // A round end that just touches an edge passes: at diameter 100 the smallest position
        // across is 50.
        if (c + d / 2 > depth || c - d / 2 < 0)
            return first + Tap1247Across;
    }
    return DimensionsValid;
}

void ItemClass1247::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    const Point3D p0(0, 0, 0);
    body->buildModel(p0);
    const double W = width, D = depth, L = runLength;
    if (!secondPass) {
        model->annotateDimension(BodyWidth1247, Point3D(0, 0, D / 2), 27, 0, 0);
        model->annotateDimension(BodyDepth1247, Point3D(0, W / 2, 0), 54, 0, 0);
        model->annotateDimension(BodyLength1247, Point3D(L / 2, -W / 2, D / 2), 45, 0, 0);
        model->annotateConnector(p0, 9, 0, 1, 1);
        model->annotateConnector(Point3D(L, 0, 0), 9, 0, -1, 2);
    }
    for (int i = 0; i < taps.count(); ++i) {
        FlatWallRoundTap* tap = taps.at(i);
        const int k = tapNumbers[size_t(i)];
        const double e = tap->heel;
        // The duct's axis is x and its section is centred on it, so the position across is shifted
        // by half the depth. Position 300, heel 100, across 100 on a 400 x 400 duct give (250,
        // 200, -100).
        Point3D c(tap->value1 - e / 2, W / 2, tap->value2 - D / 2);
        double turn = 0;
        // The opposite wall lies one full width away, y = 200 becoming -200, and the tap is turned
        // round to point outwards.
        if (tap->endConnector == FarFace1247) {
            c.y -= W;
            turn = 180;
        }
        tap->buildModel(c, turn, k + 3, 0);
    }
    // Only the first existing tap is dimensioned. The null test also guards tapNumbers[0], which
    // does not exist when there are no taps.
    if (FlatWallRoundTap* first = taps.at(0); first && !secondPass) {
        const double p = first->value1, t = first->length, c = first->value2;
        const int firstParameter = FirstTap1247 + TapParameters1247 * tapNumbers[0];
        const Point3D p1(p, 0, 0);
        model->addLine(p0, p1, 9, 2);
        model->annotateDimension(firstParameter + Tap1247Along, Point3D(p / 2, 0, 0), 9, 0, 0);
        const Point3D e(p, W / 2 + t, 0);
        model->annotateDimension(firstParameter + Tap1247Diameter, e, 9, 0, 0);
        model->annotateConnector(e, 9, 0, 1, 0);
        model->annotateDimension(firstParameter + Tap1247Length, Point3D(p + first->radius, W / 2 + t / 2, 0), 9, 0, 0);
        const Point3D b(0, 0, -D / 2);
        // The position across is measured from the edge at -D/2: for a depth of 400 and a value of
        // 100 the line runs from -200 to -100 and its dimension sits at -150.
        model->addLine(b, Point3D(0, 0, c - D / 2), 18, 2);
        model->annotateDimension(firstParameter + Tap1247Across, Point3D(0, 0, c / 2 - D / 2), 18, 0, 0);
    }
}

// The order of declaration makes the connector numbers used elsewhere: 1 and 2 for the duct, 3 to
// 5 for the take-offs. All three take-offs are declared even at diameter 0, so the numbers do not
// shift.
void ItemClass1247::declareConnectors()
{
    declareConnector(BodyWidth1247, BodyDepth1247, RectSection1247, -1, "", 1);
    declareConnector(BodyWidth1247, BodyDepth1247, RectSection1247, -1, "", 1);
    for (int k = 0; k < TapCount1247; ++k) {
        const int n = FirstTap1247 + TapParameters1247 * k;
        // A round end has one size, so the diameter serves as both dimensions.
        declareConnector(n, n, RoundSection1247, -1, TapNames1247[k], 1);
    }
    declareSeam(0, 1, "");
    declareSeam(2, 2, "");
    declareSeam(3, 3, "");
    declareSeam(4, 4, "");
}
