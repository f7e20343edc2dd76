/*
 * Adapts the inherited round Y-piece to a flat-oval section by overriding its hooks for sizes,
 * sections, segment counts, end runs and annotations. readSizes fills the shared W, D, r, rho, fW
 * and fD, which the section, segment and annotation hooks then read, so it has to run before them.
 * The corner radius is passed on as the round-ends marker, while rho holds the same radius as a
 * number for the arithmetic here.
 */
#include "items/round/ItemClass1363.h"

#include "foundation/Trig.h"
#include "items/model/DimensionRecord.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Pattern3d.h"

#include <algorithm>

namespace {

const int32_t OvalYSizeMeasures[] = {113, 114, 115, -1};
constexpr int OvalYSection = 3;
constexpr int OvalYLoft = 3;
constexpr int OvalYRunSwap = 1;
constexpr int OvalYConnectorAtFarEnd = 2;
constexpr int OvalYPlacement = 9;
// A corner radius of -1: half the smaller size, the oval's round ends.
constexpr double OvalYRoundEnds = -1;

} // namespace

ItemClass1363::ItemClass1363(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addParameter(InDatabaseUnits(new Parameter(Width, 300, 50, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(Depth, 200, 1, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(OvalInletLength, 50, 1477, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(OvalLegLength, 50, 1478, UnitKindLength)));
    addParameter(new Parameter(OvalLegAngle, 45, 3, UnitKindPlain));
    addParameter(InDatabaseUnits(new Parameter(OvalInletExtension, 50, 5, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(OvalLeftExtension, 50, 119, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(OvalRightExtension, 50, 77, UnitKindLength)));
    addOption(new ChoiceOption(SizeMeasure, 0, 112, OvalYSizeMeasures));
    this->patternNumber = patternNumber;
}

int ItemClass1363::takeDimensionRecord(const DimensionRecord& record)
{
    ensureCalculated();
    for (const RecordSlot& slot : RecordSlots)
        takeRecordDimension(slot.recordDimension, slot.parameter, record);
    takeRecordOption(1, SizeMeasure, record);
    return 1;
}

void ItemClass1363::readSizes()
{
    W = parameterValue(Width);
    D = parameterValue(Depth);
    sizesWithConnector(W, D, 0, SizeMeasure, 0);
    // The derived sizes come after sizesWithConnector so that they follow the measured W and D,
    // not the raw parameters. If W and D stay at 300 and 200, r is 150, rho 100, fW 100 and fD 0.
    // At most one flat is non-zero, and with W equal to D both are zero and the section is a
    // circle.
    r = W / 2;
    rho = std::min(W, D) / 2;
    fW = W > D ? W - D : 0;
    fD = D > W ? D - W : 0;
}

void ItemClass1363::readExtensions()
{
    Ein = parameterValue(OvalInletExtension);
    Eleft = parameterValue(OvalLeftExtension);
    Eright = parameterValue(OvalRightExtension);
}

CrossSection ItemClass1363::endSection(const Point3D& at, double angle, int n) const
{
    return MakeRoundedCrossSection(at, W, D, OvalYRoundEnds, angle, n, 0);
}

double ItemClass1363::segmentWidth(int n) const
{
    // Only the two round ends count, as together they make one full circle of radius rho; the
    // flats are left out. With rho 100 and n = 36 a segment is about 17.5 wide.
    return 2 * Pi * rho / n;
}

int ItemClass1363::patternSegments()
{
    return roundUpToMultiple(1, diameterRowValue(std::min(W, D)));
}

void ItemClass1363::addEndRun(Pattern3d* model, double length, const Point3D& at, double angle, int n, int record)
{
    model->addStraightRun(length, at, W, D, OvalYRoundEnds, angle, n, OvalYLoft, OvalYRunSwap, 0, record,
                          OvalYConnectorAtFarEnd, 0);
}

void ItemClass1363::annotateSizes(Pattern3d* model, const Point3D& at)
{
    model->annotateDimension(Width, at, OvalYPlacement, 0, 0);
    model->annotateDimension(Depth, at, 18, 0, 0);
}

void ItemClass1363::annotateConnectors(Pattern3d* model)
{
    const Point3D O;
    model->annotateConnector(inletEnd(), 18, 0, 0, 0);
    model->annotateConnector(leftEnd(), OvalYPlacement, 0, 0, 0);
    model->annotateConnector(rightEnd(), OvalYPlacement, 0, 0, 0);
    // The division needs a leg angle whose sine is not zero. With rho 100 and A at 45 the mark
    // stands at y of about 70.7.
    model->annotateConnector(O.plusY(rho / sind(A) / 2), 36, 0, 0, 0);
    model->annotateConnector(O.plusY(-t1 / 2), 18, 0, 0, 0);
}

void ItemClass1363::declareConnectors()
{
    // The three ends come before the two cuts, five connectors in all, to go with the five numbers
    // that records() returns; keep the two in step.
    for (int k = 0; k < 3; ++k)
        declareConnector(0, 1, OvalYSection, -1, "", 1);
    declareConnectorMode3(0, 0, OvalYSection, -1, "");
    declareConnectorMode3(0, 0, OvalYSection, -1, "");
    declareSeam(0, 4, "");
}

int ItemClass1363::connectorKind(int end)
{
    static const int kinds[] = {6, 7, 6};
    return end >= 0 && end < 3 ? kinds[end] : -1;
}
