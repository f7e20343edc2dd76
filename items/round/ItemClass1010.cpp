/*
 * Makes a straight round run from a diameter, a length and two end allowances, optionally with
 * openings halfway along it at 90 and 270 degrees. readDimensions turns the parameters and options
 * into working values, buildRun makes the wrapped run from them, and the flat pattern, the model
 * and the reported length are then taken from that run. The run is a single owned object that each
 * buildRun replaces, so readDimensions has to come first or the run is built from old values. A
 * working length of -1 means that the run itself determines its length.
 */
#include "items/round/ItemClass1010.h"

#include "database/Database.h"
#include "database/TakeoffSettings.h"
#include "database/Units.h"
#include "foundation/Trig.h"
#include "items/components/RunWrap.h"
#include "items/model/ConnectionPoint.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <cmath>

namespace {

// Parameters and options are two separate number series, so Diameter and SeamAngle can both be 0.
// The constructor and the version steps add them under these numbers.
enum : int { Diameter, Length, AllowanceEnd1, AllowanceEnd2, OpeningWidth, OpeningHeight };
enum : int { SeamAngle, SizeMeasure, LengthUnit, ExtraWidth, WhichOpenings, DeductConnectors };
// Option 4: 0 both openings, 1 the one at 90 degrees, 2 the one at 270.
constexpr double OnlyAt90 = 1, OnlyAt270 = 2;

// These two patterns alone offer the length unit and the extra width, and their ends are declared
// without a damper.
constexpr int StraightPattern = 40;
constexpr int FineStraightPattern = 2040;
constexpr int KindThreePattern = 164;
constexpr int OpeningsPattern = 78;
constexpr int OnormPattern = 413;
// Patterns from here on are of the alternative round category and may deduct the connector lengths.
constexpr int AlternativePatterns = 2000;
constexpr int OnormCode = 13;
constexpr int32_t OnormDiameterLabel = 2238;
constexpr int32_t OnormLengthLabel = 2227;
constexpr int RoundSection = 2;
// Minimum lengths in unit scales: of the run, of a run given in the large unit, of the opening stubs.
constexpr double ShortestRun = 0.2;
constexpr double ShortestRunInLargeUnit = 0.002;
constexpr double StubLength = 0.2;
// 3D placements and loft values passed to the model as the catalogue gives them.
constexpr int DiameterPlacement = 45, LengthPlacement = 9, OpeningPlacement = 36, EndPlacement = 9;
constexpr int StubLoft = 3, StubConnectorPlace = 2;

const int32_t NotGivenNames[] = {553, -1};
const int32_t CircularNames[] = {142, -1};
const int32_t SizeMeasures[] = {113, 114, 115, -1};
// Two entries to give the option two choices; upgradeParameters puts the names of the units in
// their place for the straight patterns, and the other patterns hide the option.
const int32_t UnitPlaceholders[] = {0, 0, -1};
const int32_t OpeningChoices[] = {2601, 1352, 1353, -1};
const int32_t NoYes[] = {65, 66, -1};

} // namespace

ItemClass1010::ItemClass1010(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addParameter(InDatabaseUnits(new Parameter(Diameter, 400, 76, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(Length, 1000, 120, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(AllowanceEnd1, 25, 119, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(AllowanceEnd2, 25, 77, UnitKindLength)));
    addOption(new RangeOption(SeamAngle, 0, 0, 360, 98));
    this->patternNumber = patternNumber;
}

ItemClass1010::~ItemClass1010()
{
    deleteRun();
}

// Clears the pointer as well, so that the destructor or the next buildRun can follow without
// deleting the run twice.
void ItemClass1010::deleteRun()
{
    delete run;
    run = nullptr;
}

// ------------------------------------------------------------------------------------------------
// Parameters

void ItemClass1010::upgradeParameters()
{
    // Each step adds what its version introduced and raises the number, so a set at version 3
    // skips the first two steps and gets the rest. The steps must stay in ascending order.
    if (parameterSetVersion < 2) {
        addOption(new ChoiceOption(SizeMeasure, 0, 112, SizeMeasures));
        parameterSetVersion = 2;
    }
    if (parameterSetVersion < 3) {
        addParameter(InDatabaseUnits(new Parameter(OpeningWidth, 20, 194, UnitKindLength)));
        parameterSetVersion = 3;
    }
    if (parameterSetVersion < 4) {
        addOption(new ChoiceOption(LengthUnit, 0, 2515, UnitPlaceholders));
        parameterSetVersion = 4;
    }
    if (parameterSetVersion < 5) {
        addOption(new RangeOption(ExtraWidth, 0, 0, 100, 3568));
        parameterSetVersion = 5;
    }
    if (parameterSetVersion < 6) {
        // The default is a special value and not a length, so unlike the other dimensions it is
        // not passed through InDatabaseUnits. readDimensions takes special index 0 as a height
        // equal to the width.
        addParameter(new Parameter(OpeningHeight, SpecialValueBase, 1386, UnitKindLength));
        parameterSetVersion = 6;
    }
    if (parameterSetVersion < 7) {
        addOption(new ChoiceOption(WhichOpenings, 0, 2797, OpeningChoices));
        parameterSetVersion = 7;
    }
    // This step tests against CurrentVersion itself. If that constant is raised for a further
    // step, this one needs its own number, or sets that already have the option would get it
    // again.
    if (parameterSetVersion < CurrentVersion) {
        addOption(new ChoiceOption(DeductConnectors, 0, 4671, NoYes));
        parameterSetVersion = CurrentVersion;
    }

    // The presentation of the variant, on every calculation.
    if (patternNumber < AlternativePatterns)
        setParameterSpecialValue(Length);
    setParameterSpecialValue(AllowanceEnd1);
    setParameterSpecialValue(AllowanceEnd2);
    setParameterLabel(OpeningWidth, 1387);
    if (Parameter* height = parameter(OpeningHeight))
        height->setSpecialValues(CircularNames);
    if (patternNumber == StraightPattern || patternNumber == FineStraightPattern) {
        // The names depend on the unit system in force, so they are fetched on each call and not
        // kept in a constant table.
        UnitCode base = BaseLength, large = LargeLength;
        base.applyCurrentSystem();
        large.applyCurrentSystem();
        const int32_t names[] = {base.nameMessage(), large.nameMessage(), -1};
        if (auto* unit = dynamic_cast<ChoiceOption*>(option(LengthUnit)))
            unit->setChoices(names);
    } else {
        hideOption(LengthUnit);
        hideOption(ExtraWidth);
    }
    if (patternNumber == OpeningsPattern) {
        hideParameter(AllowanceEnd1);
        hideParameter(AllowanceEnd2);
    } else {
        hideParameter(OpeningWidth);
        hideParameter(OpeningHeight);
        hideOption(WhichOpenings);
    }
    if (patternNumber < AlternativePatterns)
        hideOption(DeductConnectors);
}

// Takes the size in the base unit and stores it in the unit the length option selects;
// readDimensions converts it back.
int ItemClass1010::setSize(double size)
{
    if (optionValue(LengthUnit) == 1)
        size = CurrentUnits().convert(size, BaseLength, LargeLength);
    parameterValue(Length) = size;
    return 1;
}

int ItemClass1010::takeDimensionRecord(const DimensionRecord& record)
{
    ensureCalculated();
    // The ONORM pattern finds the same four dimensions under other numbers of the record.
    const bool onorm = patternNumber == OnormPattern;
    takeRecordDimension(onorm ? 4 : 1, Diameter, record);
    takeRecordDimension(onorm ? 12 : 5, Length, record);
    takeRecordDimension(onorm ? 19 : 17, AllowanceEnd1, record);
    takeRecordDimension(onorm ? 20 : 18, AllowanceEnd2, record);
    takeRecordOption(1, SizeMeasure, record);
    return 1;
}

int ItemClass1010::category()
{
    return patternNumber <= AlternativePatterns ? CategoryRound : CategoryRoundAlternative;
}

int ItemClass1010::kind()
{
    return IsOneOf(patternNumber, StraightPattern, FineStraightPattern, KindThreePattern) ? 3 : ItemKindOrdinary;
}

// Sets the code that onormDerivedValue tests; until this has run for the ONORM pattern, the area
// there may be taken as 0.
int ItemClass1010::applyOnormLabels()
{
    if (patternNumber != OnormPattern)
        return 0;
    onormCode = OnormCode;
    setParameterLabel(Diameter, OnormDiameterLabel);
    setParameterLabel(Length, OnormLengthLabel);
    return 0;
}

double ItemClass1010::onormDimensionValue(int code)
{
    switch (code) {
    case 4:
        return parameterValue(Diameter);
    case 9:
        return parameterValue(Length);
    default:
        return 0;
    }
}

// The area is the mantle of the cylinder from the stored parameters: diameter 400 and length 1000
// give about 1,256,637, which then goes through onormMinimumArea.
double ItemClass1010::onormDerivedValue()
{
    const double area = onormCode == OnormCode ? Pi * onormDimensionValue(4) * onormDimensionValue(9) : 0;
    return onormMinimumArea(area, onormCode);
}

// Handles only a = 0 with end 1 and leaves the rest to Item. Kinds 0 and 1 both set the diameter;
// kind 3 sets the length, or answers 2 and changes nothing when the length is locked.
int ItemClass1010::setValueByKind(int valueKind, double value, int a, int end)
{
    if (a != 0 || end != 1 || valueKind < 0)
        return Item::setValueByKind(valueKind, value, a, end);
    switch (valueKind) {
    case 0:
    case 1:
        return setParameterChecked(Diameter, value);
    case 3:
        if (isParameterLocked(Length))
            return 2;
        setSize(value);
        return 1;
    default:
        return Item::setValueByKind(valueKind, value, a, end);
    }
}

// ------------------------------------------------------------------------------------------------
// Working values and the run

void ItemClass1010::readDimensions()
{
    ensureCalculated();
    // Ends of different connectors cannot both size the run: it is then sized without one.
    const int end = sameConnectorKind(1, 2, 0);
    diameter = sizeWithConnectorParam(parameterValue(Diameter), 0, SizeMeasure, end);
    allowance1 = parameterOrConnectorValue(AllowanceEnd1, 1);
    allowance2 = parameterOrConnectorValue(AllowanceEnd2, 2);
    seamAngle = optionValue(SeamAngle);
    if (parameterSpecialIndex(Length) == 0) {
        // The mark must be set before buildRun, which passes it to the run, as must the diameter,
        // allowances and seam angle above. The resulting length is kept as the parameter's
        // fallback, where checkDimensions reads it; runLength itself stays -1.
        runLength = -1;
        buildRun();
        setParameterFallback(Length, run->length);
        deleteRun();
    } else {
        runLength = parameterValue(Length);
        if (optionValue(LengthUnit) == 1)
            runLength = CurrentUnits().convert(runLength, LargeLength, BaseLength);
    }
    openingWidth = parameterValue(OpeningWidth);
    openingHeight = parameterSpecialIndex(OpeningHeight) == 0 ? openingWidth : parameterValue(OpeningHeight);
    setParameterFallback(OpeningHeight, openingHeight);
    // Each flag excludes only the opposite choice, so choice 0 leaves both openings on.
    openingAt90 = optionValue(WhichOpenings) != OnlyAt270;
    openingAt270 = optionValue(WhichOpenings) != OnlyAt90;
    // With a length of 1000 and connectors adding up to 60, the working length is 940. The mark -1
    // is left alone, since subtracting from it would destroy its meaning.
    if (patternNumber > AlternativePatterns && optionValue(DeductConnectors) == 1 && runLength != -1)
        runLength -= connectorLengthSum(1, 2);
}

void ItemClass1010::buildRun()
{
    deleteRun();
    Passer passer;
    passer.addInt1(1);
    passer.addInt1(2);
    passer.addInt2(1);
    run = new RoundRunWrap(this, diameter, runLength, allowance1, allowance2, &passer);
    run->cutAngles.push_back(seamAngle);
}

void ItemClass1010::developFlatPattern()
{
    readDimensions();
    buildRun();
    resetParts(1);
    run->setStretchPercent(optionValue(ExtraWidth));
    // The openings come after this because they are placed at half of the run's length, and before
    // the pieces are copied so that the copies include them.
    run->develop(nullptr, 0);
    if (openingWidth > 0 && openingHeight > 0) {
        const double halfway = run->length / 2;
        if (openingAt90)
            run->addRoundOpening(openingWidth, openingHeight, halfway, 90, 1);
        if (openingAt270)
            run->addRoundOpening(openingWidth, openingHeight, halfway, 270, 1);
    }
    run->copyPiecesToOwner();
    drawDamperBladeParts();
}

// Answers the number of the first parameter that fails. Diameter is number 0, so a caller must
// compare with DimensionsValid and not take 0 as success.
int ItemClass1010::checkDimensions(int)
{
    const double u = unitScale();
    if (!parameterInRange(Diameter, u, NoUpperLimit()))
        return Diameter;
    const double shortest = ShortestRun * u;
    // The stored length is tested in its own unit, hence a smaller limit when the large unit is
    // chosen.
    if (!parameterInRange(Length, optionValue(LengthUnit) == 1 ? ShortestRunInLargeUnit * u : shortest,
                          NoUpperLimit()))
        return Length;
    readDimensions();
    // A length taken from the sheet must make a run as well: a sheet shorter than the two allowances (or
    // none at all) leaves nothing to develop.
    if (parameterSpecialIndex(Length) == 0 && parameterValueOrFallback(Length) < shortest)
        return Length;
    // Two openings share the circumference, so each may take half. At diameter 400 the girth is
    // about 1257: a height of 700 passes with one opening but not with two, where the limit is
    // about 628.
    double girth = Pi * diameter;
    if (openingAt90 && openingAt270)
        girth /= 2;
    if (girth < openingHeight)
        return OpeningHeight;
    // The second condition keeps the mark -1 out of the comparison, as any positive width would
    // exceed it.
    if (openingWidth > runLength && runLength > 0)
        return OpeningWidth;
    return DimensionsValid;
}

// Changes the stored parameters, so every call in the second pass with a thickness mode takes the
// allowance off again: 25 with an allowance of 2 becomes 23, then 21.
void ItemClass1010::adjustDimensionsForThickness()
{
    addDoubleThickness(Diameter);
    if (secondPass && GetDatabase().takeoff().thicknessMode != 0) {
        const double allowance = GetDatabase().takeoff().allowanceRound;
        parameterValue(AllowanceEnd1) -= allowance;
        parameterValue(AllowanceEnd2) -= allowance;
    }
}

void ItemClass1010::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    buildRun();
    const double L = run->length, R = run->radius, D = run->diameter;
    const int segments = GetDatabase().segmentsForDiameter(D);
    const Point3D p0(0, 0, 0), p1(L, 0, 0), middle(L / 2, 0, 0), top(L / 2, D / 2, 0);
    run->buildModel(p0, 1, 2);
    if (openingWidth > 0 && openingHeight > 0) {
        // Half the smaller side as corner radius makes equal sides a circle; 40 by 20 gives a
        // radius of 10 and so fully rounded ends.
        const double r = std::min(openingWidth, openingHeight) / 2;
        const double stub = StubLength * unitScale();
        if (openingAt90)
            model->addStraightRun(stub, top, openingWidth, openingHeight, r, 0, segments, StubLoft, 0, 0, -1,
                                  StubConnectorPlace, 0);
        // The other opening is a full diameter below the first: at diameter 400 they sit at y =
        // 200 and y = -200.
        if (openingAt270)
            model->addStraightRun(stub, top.plusY(-D), openingWidth, openingHeight, r, 0, segments, StubLoft, 0, 0,
                                  -1, StubConnectorPlace, 0);
    }
    // The second pass needs the body only; dimensions, connectors and seam are annotated in the
    // first.
    if (secondPass)
        return;
    model->annotateDimension(Diameter, p0, DiameterPlacement, 0, 0);
    model->annotateDimension(Length, middle, LengthPlacement, 0, 0);
    model->annotateDimension(OpeningWidth, middle, OpeningPlacement, 0, 0);
    model->annotateConnector(p0, EndPlacement, 0, 1, 0);
    model->annotateConnector(p1, EndPlacement, 0, 1, 0);
    model->annotateSeam(Point3D(L / 2, R, 0), EndPlacement, 0, 1);
}

// ------------------------------------------------------------------------------------------------
// Ends and lengths

void ItemClass1010::declareConnectors()
{
    // Both ends take their size from the diameter; the patterns other than the two straight ones
    // get connectors that may carry a damper.
    const bool plain = patternNumber == StraightPattern || patternNumber == FineStraightPattern;
    for (int end = 0; end < 2; ++end) {
        if (plain)
            declareConnector(Diameter, Diameter, RoundSection, -1, "", 1);
        else
            declareConnectorWithDamper(Diameter, Diameter, RoundSection, -1, "");
    }
    declareSeam(0, 1, "");
}

double ItemClass1010::length()
{
    readDimensions();
    buildRun();
    double answer = run->length;
    // Adds back what readDimensions deducted, so that the answer covers the connectors too.
    if (patternNumber > AlternativePatterns && optionValue(DeductConnectors) == 1)
        answer += connectorLengthSum(1, 2);
    return answer;
}

int ItemClass1010::addConnectionPoints(DynPtrArray<ConnectionPoint>& list)
{
    // Half of each allowance is added to the length: 1000 with allowances of 25 and 25 gives 1025.
    list.insertAt(new ConnectionPoint(0, 1, 2, length() + (allowance1 + allowance2) * 0.5, 0), -1);
    return 1;
}
