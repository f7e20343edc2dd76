/*
 * Turns the dimensions of a flat-oval duct into flat pieces and a 3D model, leaving the geometry
 * to one run object. Both build paths call readDimensions first, which fills the working fields,
 * and then buildRun, which replaces the run with one made from them. The flat path develops, cuts
 * and copies the pieces, while the model path only draws the run and its marks. The range checks
 * read the raw parameters and need neither step. The patterns sold by the length take the same
 * path.
 */
#include "items/round/ItemClass1277.h"

#include "database/Units.h"
#include "items/components/RunWrap.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

namespace {

enum : int { OvalWidth, OvalHeight, OvalLength, OvalAllowance1, OvalAllowance2 };
enum : int { OvalPieces, OvalSeamChoice, OvalSizeMeasure, OvalLengthUnit, OvalExtraWidth };

// Sold by the length: kind 6, no piece or seam choice; 120 is also cut into sheet lengths.
constexpr int OvalCutPattern = 120;
constexpr int OvalLengthPattern = 165;
constexpr int OvalLengthKind = 6;
constexpr int OvalSection = 3;
// The seam codes of the run: where a round end begins, the middle of a flat, the middle of a round end.
constexpr double OvalSeamCodes[] = {1000, 1001, 1002};
constexpr int OvalPieceCounts[] = {1, 2, 4};
// Minimum lengths in unit scales: of the run, and of a run given in the large unit.
constexpr double OvalShortestRun = 0.2;
constexpr double OvalShortestRunInLargeUnit = 0.002;
// 3D placements.
constexpr int OvalSizePlacement = 45, OvalLengthPlacement = 9, OvalEndPlacement = 9;

const int32_t OvalPieceChoices[] = {990, 991, 992, -1};
const int32_t OvalSeamChoices[] = {160, 2346, 2347, -1};
const int32_t OvalSizeMeasures[] = {113, 114, 115, -1};
// Two entries only hold the places of choices 0 and 1 until upgradeParameters puts the unit names
// there.
const int32_t OvalUnitPlaceholders[] = {0, 0, -1};

bool OvalSoldByLength(int pattern)
{
    return pattern == OvalCutPattern || pattern == OvalLengthPattern;
}

} // namespace

ItemClass1277::ItemClass1277(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addParameter(InDatabaseUnits(new Parameter(OvalWidth, 250, 50, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(OvalHeight, 150, 1, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(OvalLength, 1000, 120, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(OvalAllowance1, 25, 119, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(OvalAllowance2, 25, 77, UnitKindLength)));
    addOption(new ChoiceOption(OvalPieces, 0, 1127, OvalPieceChoices));
    addOption(new ChoiceOption(OvalSeamChoice, 0, 98, OvalSeamChoices));
    addOption(new ChoiceOption(OvalSizeMeasure, 0, 112, OvalSizeMeasures));
    addOption(new ChoiceOption(OvalLengthUnit, 0, 2515, OvalUnitPlaceholders));
    this->patternNumber = patternNumber;
}

ItemClass1277::~ItemClass1277()
{
    deleteRun();
}

void ItemClass1277::deleteRun()
{
    delete run;
    // Resetting to null matters in buildRun: if making the next run throws, the destructor finds
    // null and not a freed pointer.
    run = nullptr;
}

double ItemClass1277::seamCodeFor(int choice)
{
    // A choice outside 0 to 2 falls back to the first code: 2 gives 1002, while 3 or -1 gives
    // 1000.
    return choice >= 0 && choice < 3 ? OvalSeamCodes[choice] : OvalSeamCodes[0];
}

int ItemClass1277::pieceCountFor(int choice)
{
    // Choice and count differ: choice 2 means 4 pieces, and an unknown choice means 1.
    return choice >= 0 && choice < 3 ? OvalPieceCounts[choice] : 1;
}

// ------------------------------------------------------------------------------------------------
// Parameters

void ItemClass1277::upgradeParameters()
{
    // Sets below version 2 gain the extra width at 0. Raising the version keeps the next call from
    // adding the option twice.
    if (parameterSetVersion < CurrentVersion) {
        addOption(new RangeOption(OvalExtraWidth, 0, 0, 100, 3568));
        parameterSetVersion = CurrentVersion;
    }

    // The presentation of the variant, on every calculation.
    if (OvalSoldByLength(patternNumber)) {
        hideOption(OvalPieces);
        hideOption(OvalSeamChoice);
    } else {
        hideOption(OvalExtraWidth);
    }
    // The names follow the current unit system, so they are fetched again on each call. Their
    // order must stay base, then large, because readDimensions and setSize take choice 1 as the
    // large unit.
    UnitCode base = BaseLength, large = LargeLength;
    base.applyCurrentSystem();
    large.applyCurrentSystem();
    const int32_t names[] = {base.nameMessage(), large.nameMessage(), -1};
    setOptionChoices(OvalLengthUnit, names);
    setParameterLabel(OvalWidth, 2346);
    setParameterLabel(OvalHeight, 2347);
}

int ItemClass1277::setSize(double size)
{
    // The size comes in the base unit but is stored in the unit the option selects, the reverse of
    // the conversion in readDimensions.
    if (optionValue(OvalLengthUnit) == 1)
        size = CurrentUnits().convert(size, BaseLength, LargeLength);
    parameterValue(OvalLength) = size;
    return 1;
}

int ItemClass1277::takeDimensionRecord(const DimensionRecord& record)
{
    takeRecordDimension(1, OvalWidth, record);
    takeRecordDimension(2, OvalHeight, record);
    takeRecordDimension(5, OvalLength, record);
    takeRecordDimension(17, OvalAllowance1, record);
    takeRecordDimension(18, OvalAllowance2, record);
    takeRecordOption(1, OvalSizeMeasure, record);
    ensureCalculated();
    return 1;
}

int ItemClass1277::kind()
{
    return OvalSoldByLength(patternNumber) ? OvalLengthKind : ItemKindOrdinary;
}

// ------------------------------------------------------------------------------------------------
// Working values and the run

void ItemClass1277::readDimensions()
{
    ensureCalculated();
    // Width and height start as the entered values; the connector sizing below then works on these
    // same two fields.
    width = parameterValue(OvalWidth);
    height = parameterValue(OvalHeight);
    allowance1 = parameterValue(OvalAllowance1);
    allowance2 = parameterValue(OvalAllowance2);
    // Ends of different connectors cannot both size the run: it is then sized without one.
    sizesWithConnector(width, height, 0, OvalSizeMeasure, sameConnectorKind(1, 2, 0));
    runLength = parameterValue(OvalLength);
    // The parameter keeps the entered figure and only runLength is converted. With metres over
    // millimetres, an entered 2 becomes 2000.
    if (optionValue(OvalLengthUnit) == 1)
        runLength = CurrentUnits().convert(runLength, LargeLength, BaseLength);
}

void ItemClass1277::buildRun()
{
    // Both build paths come through here, so the previous run is freed first. The working fields
    // must already be read.
    deleteRun();
    Passer passer;
    passer.addInt1(1);
    passer.addInt1(2);
    passer.addInt2(1);
    run = new OvalRunWrap(this, width, height, runLength, allowance1, allowance2, &passer);
}

void ItemClass1277::developFlatPattern()
{
    readDimensions();
    buildRun();
    resetParts(1);
    run->setStretchPercent(optionValue(OvalExtraWidth));
    // Choice numbers are translated on the way in: seam choice 1 with piece choice 2 develops four
    // pieces with seam code 1001.
    run->develop(nullptr, seamCodeFor(int(optionValue(OvalSeamChoice))),
                 pieceCountFor(int(optionValue(OvalPieces))), 0);
    // The cut has to come between develop and the copy, so that the owner receives the cut pieces.
    run->cutAlongGirth();
    run->copyPiecesToOwner();
}

int ItemClass1277::checkDimensions(int)
{
    // The result is the number of the first parameter that fails, so the order of the tests
    // decides which one is reported.
    const double u = unitScale();
    if (!parameterInRange(OvalWidth, u, NoUpperLimit()))
        return OvalWidth;
    if (!parameterInRange(OvalHeight, u, NoUpperLimit()))
        return OvalHeight;
    // The limit is matched to the raw entry, which is not yet converted: with a unit scale of 1 it
    // is 0.2, or 0.002 in the large unit.
    const double shortest = (optionValue(OvalLengthUnit) == 1 ? OvalShortestRunInLargeUnit : OvalShortestRun) * u;
    if (!parameterInRange(OvalLength, shortest, NoUpperLimit()))
        return OvalLength;
    // Unlike the sizes, an allowance may be 0.
    if (!parameterInRange(OvalAllowance1, 0, NoUpperLimit()))
        return OvalAllowance1;
    if (!parameterInRange(OvalAllowance2, 0, NoUpperLimit()))
        return OvalAllowance2;
    return DimensionsValid;
}

void ItemClass1277::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    buildRun();
    // End 2 and the midpoint marks follow the length held by the run itself, not the runLength
    // field.
    const double L = run->length;
    const Point3D p0(0, 0, 0), p1(L, 0, 0);
    run->buildModel(p0, 1, 2);
    if (secondPass)
        return;
    model->annotateDimension(OvalWidth, p0, OvalSizePlacement, 0, 0);
    model->annotateDimension(OvalHeight, p1, OvalSizePlacement, 0, 0);
    model->annotateDimension(OvalLength, Point3D(L / 2, 0, 0), OvalLengthPlacement, 0, 0);
    model->annotateConnector(p0, OvalEndPlacement, 0, 1, 1);
    model->annotateConnector(p1, OvalEndPlacement, 0, -1, 2);
    model->annotateSeam(Point3D(L / 2, -width / 2, 0), OvalEndPlacement, 0, 1);
}

// ------------------------------------------------------------------------------------------------
// Ends and lengths

void ItemClass1277::declareConnectors()
{
    declareConnector(OvalWidth, OvalHeight, OvalSection, -1, "", 1);
    declareConnector(OvalWidth, OvalHeight, OvalSection, -1, "", 1);
    declareSeam(0, 1, "");
}

double ItemClass1277::length()
{
    // Reading again means callers need no earlier readDimensions. The result is in the base unit
    // even when the length was entered in the large one.
    readDimensions();
    return runLength;
}
