/*
 * Turns the parameters and options of a straight rectangular duct into a construction, one or two
 * wraps, and the parts, model and checks made from them. readDimensions converts the inputs to
 * working values, settles the construction and creates the opening panels; buildRuns then makes
 * the wraps from those values, so it has to follow a current read. Flat pattern, checks and model
 * all go through this pair. A construction outlives the next read only while the development loop
 * has retrying set. Runs and panels are owned here and replaced on rebuilding, so no pointer to
 * them may be kept across a read.
 */
#include "items/rectangular/ItemClass1223.h"

#include "database/Database.h"
#include "database/TakeoffSettings.h"
#include "database/Units.h"
#include "foundation/Trig.h"
#include "geometry/NotchElement.h"
#include "items/components/RectanglePanel.h"
#include "items/components/RectangularDuctWrap.h"
#include "items/model/ConnectionPoint.h"
#include "items/model/DimensionRecord.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Parameter numbers. Each opening takes five in a row from 3, so opening k starts at 3 + 5 * k and
// the three fill 3 to 17; the double-wall parameters follow at 18. Another opening or another
// value per opening would run into them.
enum : int { StraightWidth, StraightDepth, StraightLength, StraightFirstOpening = 3 };
enum : int { StraightOuterLength = 18, StraightInnerLength, StraightInnerDepth, StraightInnerWidth };
// Option numbers. The three opening sides take 1 to 3, which is why the next name is set to 4
// explicitly. takeDimensionRecord reaches the sides by plain arithmetic on these numbers, so they
// can't be moved without changing it.
enum : int {
    StraightConstructionOption,
    FirstOpeningSide,
    LengthUnitOption = 4,
    StraightSideChoice1,
    StraightSideChoice2,
    StraightSingleStock,
    StraightAddNotch,
    NotchSizeOption,
    NotchAngleOption,
    SheetWidthOption,
    FixedSizeOption,
    UpperLimitOption,
    LowerLimitOption,
    StraightWallGap,
    StandardLengthOption,
    ForcedConstruction,
};
constexpr int StraightOpeningParameters = 5;
constexpr int StraightOpeningCount = 3;
// An opening's side option: 1 on wall 3, 2 on wall 1, 3 on both.
constexpr int StraightWall3 = 3, StraightWall1 = 1;
constexpr int StraightAlwaysTakeoffPattern = 35;
constexpr int StraightKindTwoPattern = 36;
constexpr int FirstOnormPattern = 410, LastOnormPattern = 412;
constexpr int StraightRecordPatternA = 1, StraightRecordPatternB = 25;
constexpr int TakeoffStandardCode = 10, PlainStandardCode = 11;
// Construction 5 asks for the automatic choice (only offered under the takeoff rules).
constexpr int StraightAutomatic = 5;
// Marks that no construction meets the limits. checkDimensions refuses the item on it, and
// NextConstruction turns it into 0.
constexpr int StraightNoConstruction = -1;
// The notch's size when its option is not given: the connector's own.
constexpr double StraightNotchOwnSize = -2;
// Minimum sizes in unit scales.
constexpr double StraightShortestSide = 0.2;
constexpr double StraightShortestInLargeUnit = 0.002;
// The inner run of 412 starts this share of the outer run's length along.
constexpr double StraightInnerRunStart = 0.8;
constexpr int StraightSection = 1;
constexpr int StraightWidthPlacement = 27, StraightDepthPlacement = 18, StraightLengthPlacement = 45;
constexpr int StraightEndView = 9, StraightPositionStyle = 36, StraightPositionMask = 2;
constexpr double OnormShortRun = 900, OnormShortestRun = 400, OnormShortFactor = 1.5;

// The position in this list is the construction code, 0 to 4; the list for the takeoff rules adds
// 5, the automatic choice, at the end.
const int32_t StraightConstructions[] = {1055, 1051, 1052, 1053, 1054, -1};
const int32_t StraightConstructionsAuto[] = {1055, 1051, 1052, 1053, 1054, 553, -1};
const int32_t StraightOpeningSides[] = {38, 1191, 1189, 2601, -1};
const int32_t UnitPlaceholders1223[] = {0, 0, -1};
const int32_t StraightSideChoices[] = {2215, 2214, 50, 1, -1};
const int32_t NoYes1223[] = {65, 66, -1};
const int32_t YesNo1223[] = {66, 65, -1};
const int32_t StraightNotchChoices[] = {1754, 3860, -1};
// Shifted by one against the construction list: position 0 forces nothing and positions 1 to 5
// stand for constructions 0 to 4, hence the - 1 where the option is read.
const int32_t StraightForcedChoices[] = {38, 1055, 1051, 1052, 1053, 1054, -1};
const int32_t NotGiven1223[] = {553, -1};
const int32_t NoLimit1223[] = {38, -1};
// The order within one opening: position along the run, position across it, size along, size
// across, corner radius. The defaults below and readOpenings count on the same order.
const int32_t StraightOpeningLabels[StraightOpeningParameters] = {1458, 1459, 1387, 1386, 198};
const double StraightOpeningDefaults[StraightOpeningCount][StraightOpeningParameters] = {
    {250, 200, 200, 300, 50}, {500, 200, 200, 300, 50}, {750, 200, 200, 300, 50}};

bool StraightThicknessModeOn()
{
    return GetDatabase().takeoff().thicknessMode != 0;
}

} // namespace

ItemClass1223::ItemClass1223(int32_t patternNumber)
{
    // With pattern number 0 the item starts without its three basic parameters.
    if (patternNumber != 0) {
        addParameter(InDatabaseUnits(new Parameter(StraightWidth, 400, 50, UnitKindLength)));
        addParameter(InDatabaseUnits(new Parameter(StraightDepth, 400, 1, UnitKindLength)));
        addParameter(InDatabaseUnits(new Parameter(StraightLength, 1000, 120, UnitKindLength)));
    }
    this->patternNumber = patternNumber;
}

ItemClass1223::~ItemClass1223()
{
    deleteRuns();
    clearPanels();
}

// Clears the pointers as well as deleting, so it can run any number of times: buildRuns starts
// with it and the destructor ends with it, whether or not an inner run was ever made.
void ItemClass1223::deleteRuns()
{
    delete outerRun;
    outerRun = nullptr;
    delete innerRun;
    innerRun = nullptr;
}

void ItemClass1223::clearPanels()
{
    panels.deleteAllObjects();
}

// ------------------------------------------------------------------------------------------------
// Constructions

double ItemClass1223::PieceWidth(int code, double width, double depth, double seam0, double seam1)
{
    // The width of sheet the widest piece of each construction needs, seams included; the order of
    // the two sides doesn't matter. For 400 x 300 with both seams 10: code 0 wraps all four walls,
    // 1420; code 2 takes the larger wall and both smaller ones, 1020; code 1 one wall of each
    // size, 720; codes 3 and 4 a single wall, 420. An unknown code gives 0, which passes any
    // positive limit.
    const double m = std::min(width, depth), M = std::max(width, depth);
    switch (code) {
    case 0:
        return 2 * (m + M) + seam0 + seam1;
    case 1:
        return m + M + seam0 + seam1;
    case 2:
        return M + 2 * (m + seam1);
    case 3:
        return std::max(2 * seam0 + M, 2 * seam1 + m);
    case 4:
        return M + seam0 + seam1;
    default:
        return 0;
    }
}

// The order tried when parts are too large: 0, 2, 1, 3, 4, so that the pieces get narrower and not
// the codes higher. Code 2 comes before 1 because its piece has one more small wall.
int ItemClass1223::NextConstruction(int code)
{
    switch (code) {
    case 0:
        return 2;
    case 2:
        return 1;
    case 1:
        return 3;
    default:
        return code + 1;
    }
}

bool ItemClass1223::IsStandardLength(double length, CursorList<double>& standardLengths, double tolerance)
{
    // A length typed in the large unit comes back from the conversion a hair off the listed value (4.03 m is
    // 4030.0000000000005 mm): an exact lookup would call it non-standard and take the other width limit.
    for (double listed : standardLengths)
        if (std::fabs(listed - length) <= tolerance)
            return true;
    return false;
}

double ItemClass1223::pieceWidth(int code)
{
    return PieceWidth(code, width, depth, seamValue0(1), seamValue1(1));
}

// ------------------------------------------------------------------------------------------------
// Parameters

void ItemClass1223::hideUnlessTakeoff(int k)
{
    // The takeoff pattern keeps the option in view under either rule, since its rule may change
    // from one calculation to the next.
    if (patternNumber != TakeoffPattern)
        hideOption(k);
}

void ItemClass1223::upgradeParameters()
{
    // Each step adds just what its version introduced and then raises the stored version, so an
    // item saved at version 6 starts at the notch options and keeps its earlier values. A new item
    // runs through all the steps. Steps must stay in rising order, and a finished step must not be
    // altered, since existing items won't run it again.
    if (parameterSetVersion < 2) {
        addOption(new ChoiceOption(StraightConstructionOption, 0, 1050));
        parameterSetVersion = 2;
    }
    if (parameterSetVersion < 3) {
        for (int k = 0; k < StraightOpeningCount; ++k)
            for (int i = 0; i < StraightOpeningParameters; ++i)
                addParameter(InDatabaseUnits(new Parameter(StraightFirstOpening + StraightOpeningParameters * k + i,
                                                           StraightOpeningDefaults[k][i], StraightOpeningLabels[i], UnitKindLength)),
                             k + 1);
        for (int k = 0; k < StraightOpeningCount; ++k)
            addOption(new ChoiceOption(FirstOpeningSide + k, 1, 1730, StraightOpeningSides));
        parameterSetVersion = 3;
    }
    if (parameterSetVersion < 4) {
        addOption(new ChoiceOption(LengthUnitOption, 0, 2515, UnitPlaceholders1223));
        parameterSetVersion = 4;
    }
    if (parameterSetVersion < 5) {
        addOption(new ChoiceOption(StraightSideChoice1, 0, 138, StraightSideChoices));
        addOption(new ChoiceOption(StraightSideChoice2, 0, 1052, StraightSideChoices));
        parameterSetVersion = 5;
    }
    if (parameterSetVersion < 6) {
        addOption(new ChoiceOption(StraightSingleStock, 0, 3077, YesNo1223));
        parameterSetVersion = 6;
    }
    if (parameterSetVersion < 7) {
        addOption(new ChoiceOption(StraightAddNotch, 0, 3646, NoYes1223));
        addOption(new RangeOption(NotchSizeOption, SpecialValueBase, 0, 2147483647, 105));
        addOption(new RangeOption(NotchAngleOption, 30, 0, 90, 106));
        parameterSetVersion = 7;
    }
    if (parameterSetVersion < 8) {
        addOption(new RangeOption(SheetWidthOption, SpecialValueBase, 0, 2147483647, 1974));
        parameterSetVersion = 8;
    }
    if (parameterSetVersion < 9) {
        addOption(new ChoiceOption(FixedSizeOption, 0, 3731, NoYes1223));
        addOption(new RangeOption(UpperLimitOption, SpecialValueBase, 0, 2147483647, 3732));
        addOption(new RangeOption(LowerLimitOption, SpecialValueBase, 0, 2147483647, 3733));
        parameterSetVersion = 9;
    }
    if (parameterSetVersion < 10) {
        const int32_t labels[] = {2228, 2239, 2225, 2226};
        for (int i = 0; i < 4; ++i)
            addParameter(InDatabaseUnits(new Parameter(StraightOuterLength + i, 800, labels[i], UnitKindLength)));
        addOption(new RangeOption(StraightWallGap, 0, 0, 2147483647, 149));
        parameterSetVersion = 10;
    }
    if (parameterSetVersion < 11) {
        addOption(new ChoiceOption(StandardLengthOption, 0, 1586, NoYes1223));
        parameterSetVersion = 11;
    }
    // This step is tied to CurrentVersion and not to a number. Before CurrentVersion is raised for
    // a further step, it needs its own fixed number, or items that already have the forced
    // construction would be given the option a second time.
    if (parameterSetVersion < CurrentVersion) {
        addOption(new ChoiceOption(ForcedConstruction, 0, 1368, StraightForcedChoices));
        parameterSetVersion = CurrentVersion;
    }

    // The presentation of the variant, on every calculation.
    if (classInts.empty())
        classInts.push_back(0);
    // classInts[0] says whether the takeoff rules apply. Pattern 35 always has it on, the takeoff
    // pattern keeps what chooseByTakeoff last decided, and the other patterns have it off. It has
    // to be settled here because the choices below depend on it.
    if (patternNumber == StraightAlwaysTakeoffPattern)
        classInts[0] = 1;
    else if (patternNumber != TakeoffPattern)
        classInts[0] = 0;
    const bool takeoff = classFlagA();
    setParameterSpecialValue(StraightLength);
    for (int k = 0; k < StraightOpeningCount; ++k)
        for (int i = 0; i < StraightOpeningParameters; ++i)
            if (Parameter* p = parameter(StraightFirstOpening + StraightOpeningParameters * k + i))
                p->group = k + 1;
    if (patternNumber != OpeningsPattern) {
        for (int n = StraightFirstOpening; n < StraightFirstOpening + StraightOpeningCount * StraightOpeningParameters; ++n)
            hideParameter(n);
        for (int k = 0; k < StraightOpeningCount; ++k)
            hideOption(FirstOpeningSide + k);
    }
    if (takeoff) {
        UnitCode base = BaseLength, large = LargeLength;
        base.applyCurrentSystem();
        large.applyCurrentSystem();
        const int32_t names[] = {base.nameMessage(), large.nameMessage(), -1};
        setOptionChoices(LengthUnitOption, names);
        hideUnlessTakeoff(StraightSideChoice1);
        hideUnlessTakeoff(StraightSideChoice2);
    } else {
        hideUnlessTakeoff(LengthUnitOption);
        hideUnlessTakeoff(StraightSingleStock);
    }
    if (Option* size = option(NotchSizeOption))
        size->setSpecialValues(NotGiven1223);
    setOptionLabel(StraightAddNotch, 3859);
    setOptionChoices(StraightAddNotch, StraightNotchChoices);
    // The automatic choice, 5, exists only under the takeoff rules. A stored value past the end of
    // the list falls back to 5 with the rules and to 0 without them, so a 5 left from the takeoff
    // rules becomes 0 once they are off.
    if (Option* code = option(StraightConstructionOption)) {
        const double highest = takeoff ? StraightAutomatic : 4;
        if (code->value > highest)
            code->value = takeoff ? StraightAutomatic : 0;
        setOptionChoices(StraightConstructionOption, takeoff ? StraightConstructionsAuto : StraightConstructions);
    }
    // With a double wall the total length and the inner section are results: readDimensions works
    // them out from the two run lengths and the gap.
    if (patternNumber == DoubleWallPattern) {
        setParameterSecondary(StraightLength);
        setParameterSecondary(StraightInnerDepth);
        setParameterSecondary(StraightInnerWidth);
    } else {
        for (int n = StraightOuterLength; n <= StraightInnerWidth; ++n)
            hideParameter(n);
        hideUnlessTakeoff(StraightWallGap);
    }
    if (takeoff) {
        for (int k : {SheetWidthOption, UpperLimitOption, LowerLimitOption})
            if (Option* o = option(k))
                o->setSpecialValues(NoLimit1223);
    } else {
        for (int k : {SheetWidthOption, FixedSizeOption, UpperLimitOption, LowerLimitOption, StandardLengthOption})
            hideUnlessTakeoff(k);
    }
    // The takeoff pattern has its options written by chooseByTakeoff and applyPlainRule. Those
    // other than the notch and the forced construction are marked as keeping their value, which
    // buildRuns accepts for the two side choices even when they aren't active.
    if (patternNumber != TakeoffPattern)
        hideOption(ForcedConstruction);
    else
        for (int k = 0; k < options.count(); ++k)
            if (!IsOneOf(k, StraightAddNotch, NotchSizeOption, NotchAngleOption, ForcedConstruction))
                if (Option* o = option(k))
                    o->keepsValue = 1;
}

// An empty list counts as off, so this can be asked before upgradeParameters has created the
// entry.
int ItemClass1223::classFlagA()
{
    return !classInts.empty() && classInts[0] == 1;
}

int ItemClass1223::kind()
{
    return classFlagA() || patternNumber == StraightKindTwoPattern ? 2 : ItemKindOrdinary;
}

const char* ItemClass1223::helpTopic()
{
    return patternNumber == TakeoffPattern ? "fitdoc_866.htm" : nullptr;
}

int ItemClass1223::setSize(double size)
{
    // The size arrives in the base unit, but the parameter holds the large unit when option 4 is
    // 1: 2500 mm is stored as 2.5 m. readDimensions converts it back, so the two conversions have
    // to stay opposites.
    if (optionValue(LengthUnitOption) == 1)
        size = CurrentUnits().convert(size, BaseLength, LargeLength);
    parameterValue(StraightLength) = size;
    return 1;
}

int ItemClass1223::setValueByKind(int valueKind, double value, int a, int end)
{
    // Only the combination a = 0 with end = 1 is handled here. The length goes through setSize
    // because of its unit, and a locked length is left alone and answered with 2.
    if (a != 0 || end != 1)
        return Item::setValueByKind(valueKind, value, a, end);
    switch (valueKind) {
    case 0:
        return setParameterChecked(StraightWidth, value);
    case 1:
        return setParameterChecked(StraightDepth, value);
    case 3:
        if (isParameterLocked(StraightLength))
            return 2;
        setSize(value);
        return 1;
    default:
        return Item::setValueByKind(valueKind, value, a, end);
    }
}

int ItemClass1223::takeDimensionRecord(const DimensionRecord& record)
{
    ensureCalculated();
    // The record numbers constructions from 1 and the option from 0. A value that is not given
    // leaves the option as it was.
    const auto recordConstruction = [&](int i) {
        if (isGiven(record.optionValue(i)))
            optionValue(StraightConstructionOption) = record.optionValue(i) - 1;
    };
    // These patterns have their own field numbers, with depth before width, and return before the
    // general fields are read.
    if (patternNumber >= FirstOnormPattern && patternNumber <= LastOnormPattern) {
        takeRecordDimension(1, StraightDepth, record);
        takeRecordDimension(2, StraightWidth, record);
        takeRecordDimension(12, StraightLength, record);
        if (patternNumber == DoubleWallPattern) {
            takeRecordDimension(5, StraightOuterLength, record);
            takeRecordDimension(6, StraightInnerLength, record);
        }
        recordConstruction(1);
        return 1;
    }
    takeRecordDimension(1, StraightWidth, record);
    takeRecordDimension(2, StraightDepth, record);
    takeRecordDimension(5, StraightLength, record);
    // Record fields 6 to 20 fall on parameters 3 to 17, the three openings in full.
    if (patternNumber == OpeningsPattern)
        for (int i = 6; i <= 20; ++i)
            takeRecordDimension(i, i - 3, record);
    // Stays at 1 for patterns that carry no such field, so the test below can't turn their
    // construction 3 into 4.
    int a = 1;
    if (IsOneOf(patternNumber, StraightRecordPatternA, StraightRecordPatternB, OpeningsPattern)) {
        recordConstruction(1);
        a = int(std::trunc(record.furtherValue(5)));
    } else if (patternNumber == StraightAlwaysTakeoffPattern) {
        recordConstruction(2);
        a = int(std::trunc(record.furtherValue(3)));
    }
    if (optionValue(StraightConstructionOption) == 3 && a == 0)
        optionValue(StraightConstructionOption) = 4;
    if (patternNumber == OpeningsPattern)
        for (int i = 6; i <= 8; ++i) {
            const double v = record.furtherValue(i);
            if (!isGiven(v))
                continue;
            // The record counts sides differently: 0 is wall 1 (option 2), 1 is wall 3 (option 1)
            // and 2 is both (option 3). Fields 6 to 8 fall on options 1 to 3, and another value
            // leaves the option unchanged.
            if (v == 0)
                optionValue(i - 5) = 2;
            else if (v == 1)
                optionValue(i - 5) = 1;
            else if (v == 2)
                optionValue(i - 5) = 3;
        }
    return 1;
}

// ------------------------------------------------------------------------------------------------
// ONorm

int ItemClass1223::applyOnormLabels()
{
    // Patterns 410 to 412 get codes 10 to 12 and are labelled whatever the setting. The other
    // patterns listed below get code 10 under the takeoff rules and 11 otherwise, and keep their
    // ordinary labels when the setting is off, although the code is set by then.
    if (patternNumber >= FirstOnormPattern && patternNumber <= LastOnormPattern) {
        onormCode = patternNumber - 400;
    } else {
        if (!IsOneOf(patternNumber, StraightAlwaysTakeoffPattern, StraightKindTwoPattern, TakeoffPattern))
            return 0;
        onormCode = IsOneOf(patternNumber, StraightAlwaysTakeoffPattern, StraightKindTwoPattern) || classFlagA()
                        ? TakeoffStandardCode
                        : PlainStandardCode;
        if (!onormSetting())
            return 0;
    }
    setParameterLabel(StraightWidth, 2226);
    setParameterLabel(StraightDepth, 2225);
    setParameterLabel(StraightLength, 2227);
    swapParameterOrder(StraightWidth, StraightDepth);
    return 0;
}

double ItemClass1223::onormDimensionValue(int code)
{
    switch (code) {
    case 1:
        return parameterValue(StraightDepth);
    case 2:
        return parameterValue(StraightWidth);
    case 5:
        return parameterValue(StraightOuterLength);
    case 6:
        return parameterValue(StraightInnerLength);
    case 9:
        return parameterValue(StraightLength);
    default:
        return 0;
    }
}

double ItemClass1223::onormDerivedValue()
{
    // Perimeter times length for codes 10 to 12: 400 x 300 over 1000 gives 2 * 700 * 1000 =
    // 1,400,000. With another code the 0 is still passed on to the minimum.
    double v = 0;
    if (onormCode >= 10 && onormCode <= 12)
        v = 2 * (onormDimensionValue(1) + onormDimensionValue(2)) * onormDimensionValue(9);
    return onormMinimumArea(v, onormCode);
}

int ItemClass1223::onormFlag()
{
    return onormCode == TakeoffStandardCode && parameterValue(StraightLength) >= OnormShortRun;
}

double ItemClass1223::onormSecondDimensionValue(int code)
{
    switch (code) {
    case 1:
        return parameterValue(StraightWidth);
    case 4:
        return parameterValue(StraightDepth);
    case 10:
        return parameterValue(StraightLength);
    default:
        return 0;
    }
}

double ItemClass1223::onormSecondDerivedValue()
{
    const double l = std::max(onormSecondDimensionValue(10), OnormShortestRun);
    const double v = 2 * l * onormSecondDimensionValue(4) * onormSecondDimensionValue(1);
    return l > OnormShortRun ? v : OnormShortFactor * v;
}

double ItemClass1223::onormValue()
{
    return onormMinimumFirst(2 * (parameterValue(StraightWidth) + parameterValue(StraightDepth)) *
                             onormMinimumSecond(parameterValue(StraightLength)));
}

// ------------------------------------------------------------------------------------------------
// Working values

void ItemClass1223::readDimensions()
{
    // Read before the length and the rules, since both may change it: a length that isn't given
    // clears it, and chooseByTakeoff sets it for a listed length and clears it when the duct is
    // outside the limits of the rules.
    standardLength = optionValue(StandardLengthOption) == 1;
    clearPanels();
    ensureCalculated();
    width = parameterValue(StraightWidth);
    depth = parameterValue(StraightDepth);
    if (isParameterInput(StraightLength)) {
        // From here on -1 stands for a length that isn't given. It has to be tested for before any
        // arithmetic on runLength.
        if (parameterSpecialIndex(StraightLength) == 0) {
            standardLength = false;
            runLength = -1;
        } else {
            runLength = parameterValue(StraightLength);
            if (optionValue(LengthUnitOption) == 1)
                runLength = CurrentUnits().convert(runLength, LargeLength, BaseLength);
        }
    } else {
        // The two runs are the inputs here and the rest follows from them: runs of 800 and 800
        // show a total of 1600, and a gap of 50 in a 400 x 400 duct leaves an inner section of 300
        // x 300, as the gap counts on both sides.
        runLength = parameterValue(StraightOuterLength);
        innerLength = parameterValue(StraightInnerLength);
        const double gap = optionValue(StraightWallGap);
        if (Parameter* p = parameter(StraightLength))
            p->value = runLength + innerLength;
        if (Parameter* p = parameter(StraightInnerDepth))
            p->value = depth - 2 * gap;
        if (Parameter* p = parameter(StraightInnerWidth))
            p->value = width - 2 * gap;
    }
    // While the development loop is retrying, construction holds the step it has reached. Reading
    // the option again would undo that step and the loop would never get further.
    if (!retrying)
        construction = int(std::trunc(optionValue(StraightConstructionOption)));
    if (patternNumber == TakeoffPattern) {
        chooseByTakeoff();
    } else {
        // -1 means no limit. It is reset on each read so that a limit removed from the option
        // doesn't linger.
        widthLimit = -1;
        fixedSize = optionValue(FixedSizeOption) == 1;
        if (isOptionActive(SheetWidthOption)) {
            if (optionSpecialIndex(SheetWidthOption) == 0) {
                if (construction == StraightAutomatic)
                    construction = 0;
            } else {
                widthLimit = optionValue(SheetWidthOption);
                // The automatic choice takes the first of 0, 1 and 4 that fits. For 400 x 300 with
                // seams of 10, a limit of 1250 rules out 1420 and accepts 720, construction 1; a
                // limit of 700 leads to construction 4, which needs 420. With a limit of 400 even
                // that is too wide, and there is no construction unless the fixed size is on.
                if (construction == StraightAutomatic)
                    construction = pieceWidth(0) <= widthLimit ? 0 : pieceWidth(1) <= widthLimit ? 1 : 4;
                if (pieceWidth(construction) > widthLimit && !fixedSize)
                    construction = StraightNoConstruction;
            }
        }
    }
    readOpenings();
    // length reads the dimensions itself unless this flag is set, so without it the two would call
    // each other endlessly. The call comes last because it may build the runs from the values read
    // above.
    computingLength = true;
    setParameterFallback(StraightLength, length());
    computingLength = false;
}

void ItemClass1223::chooseByTakeoff()
{
    const TakeoffSettings& rules = GetDatabase().takeoff();
    // Retries occur only under the plain rule, as retryStep refuses them under the takeoff rules,
    // so the choice by limits is not repeated.
    if (retrying) {
        applyPlainRule();
    } else {
        const double M = std::max(width, depth), m = std::min(width, depth);
        const bool given = runLength != -1;
        if (runLength >= rules.straightMinimumLength && M >= rules.straightMinimumLarger &&
            m >= rules.straightMinimumSmaller && M <= rules.straightMaximumLarger) {
            // A copy, because IsStandardLength takes a list it may change and the rules are
            // constant here.
            CursorList<double> lengths = rules.lengthList;
            const bool standard =
                given && (rules.straightAnyLength || IsStandardLength(runLength, lengths, CurrentUnits().tolerance()));
            if (standard)
                standardLength = true;
            const bool other = given && !standard;
            // A length that is given but not standard has its own limit and permissions. One that
            // isn't given counts with the standard lengths here, though it doesn't set
            // standardLength.
            const double limit = other ? rules.straightOtherWidthLimit : rules.straightWidthLimit;
            const bool permitU = other ? rules.straightOtherPermitU : rules.straightPermitU;
            const bool permitWalls = other ? rules.straightOtherPermitWalls : rules.straightPermitWalls;
            construction = StraightNoConstruction;
            // Widest piece first, so the first one that fits has the fewest seams the limit
            // allows. The comparison is strict: a piece exactly as wide as the limit is passed
            // over. For 400 x 300 with seams of 10 and a limit of 1250, construction 2 (1020) is
            // taken if permitted, otherwise 1 (720).
            for (int code : {0, 2, 1, 3, 4}) {
                if ((code == 2 && !permitU) || (code >= 3 && !permitWalls))
                    continue;
                if (pieceWidth(code) < limit) {
                    construction = code;
                    break;
                }
            }
            // The three values from the rules replace whatever the options held. They are written
            // to the options because buildRuns takes them from there.
            optionValue(FixedSizeOption) = rules.straightFixedSize;
            optionValue(UpperLimitOption) = rules.straightUpperLimit;
            optionValue(LowerLimitOption) = rules.straightLowerLimit;
            const double upper = optionValue(UpperLimitOption), lower = optionValue(LowerLimitOption);
            if (rules.straightSmallDuct > M && (construction == 0 || construction == 2))
                construction = 1;
            if (construction != StraightNoConstruction) {
                // At most one step is made. With an upper limit of 1000 and a lower one of 100, a
                // 1200 x 300 duct in construction 0 goes to 1 and stays there; a 1200 x 80 duct
                // already in construction 1 goes to 3, or to none where separate walls aren't
                // permitted.
                if ((construction == 0 || construction == 2) && (M > upper || m < lower))
                    construction = 1;
                else if (construction == 1 && M > upper && (m < lower || m > upper))
                    construction = permitWalls ? 3 : StraightNoConstruction;
            }
            if (construction == 3 && rules.straightFourPieces)
                construction = 4;
            if (optionValue(FixedSizeOption) == 1 && construction == StraightNoConstruction && !standardLength)
                construction = 0;
            classInts[0] = 1;
            onormCode = TakeoffStandardCode;
            // Must follow the two assignments above: the plain rule switches the flag and the code
            // back, so the item ends up consistently under one standard.
            if (construction == StraightNoConstruction && (standard ? rules.straightFallback : rules.straightOtherFallback))
                applyPlainRule();
        } else {
            standardLength = false;
            applyPlainRule();
        }
    }
    // Applied last and on retries too, so it wins over both rules. Option value 3 gives
    // construction 2.
    if (optionValue(ForcedConstruction) > 0)
        construction = int(std::trunc(optionValue(ForcedConstruction) - 1));
}

void ItemClass1223::applyPlainRule()
{
    const TakeoffSettings& rules = GetDatabase().takeoff();
    // A retry keeps the construction it has reached; the sides, the flag and the code are set
    // either way. A large-duct size of 0 turns that test off.
    if (!retrying) {
        construction = rules.straightConstruction;
        if (rules.straightLargeDuct > 0 && std::max(width, depth) > rules.straightLargeDuct)
            construction = 3;
    }
    optionValue(StraightSideChoice1) = rules.straightSide1;
    optionValue(StraightSideChoice2) = rules.straightSide2;
    // Applies to retries as well: with this rule on, the step from 1 to 3 ends at 4 at once.
    if (rules.straightPlainFourPieces && construction == 3)
        construction = 4;
    classInts[0] = 0;
    onormCode = PlainStandardCode;
}

void ItemClass1223::readOpenings()
{
    for (int k = 0; k < StraightOpeningCount; ++k) {
        const int first = StraightFirstOpening + StraightOpeningParameters * k;
        if (!isParameterActive(first))
            continue;
        double p = parameterValue(first), q = parameterValue(first + 1);
        const double along = parameterValue(first + 2), across = parameterValue(first + 3);
        const double radius = parameterValue(first + 4);
        // In the second pass the wrap is shortened at both ends, and fillModel starts it further
        // along by the same allowance. Taking the allowance off the position here keeps the
        // opening where it was: 250 - 3 along the run, plus a start at 3, is 250 again.
        if (secondPass) {
            q += thicknessAllowance();
            if (StraightThicknessModeOn())
                p -= GetDatabase().takeoff().allowanceRect;
        }
        if (along == 0 || across == 0)
            continue;
        const int v = int(optionValue(FirstOpeningSide + k));
        // Side 3 passes both tests and makes two panels of the same size and position, one on each
        // wall. Side 0 passes neither and makes none.
        if (v == 1 || v == 3)
            panels.insertAt(new RectanglePanel(this, along, across, radius, 0, p, q, StraightWall3));
        if (v == 2 || v == 3)
            panels.insertAt(new RectanglePanel(this, along, across, radius, 0, p, q, StraightWall1));
    }
}

double ItemClass1223::length()
{
    if (!computingLength)
        readDimensions();
    // A given length is the answer unless the takeoff rules apply. In the other cases the wrap has
    // to be built to learn its length, which replaces both runs.
    if (!classFlagA() && runLength != -1)
        return runLength;
    buildRuns();
    return outerRun->length;
}

void ItemClass1223::buildRuns()
{
    deleteRuns();
    const int arrangement = WrapArrangement(construction);
    Passer passer;
    if (optionValue(StraightAddNotch) == 1) {
        const double size = optionSpecialIndex(NotchSizeOption) >= 0 ? StraightNotchOwnSize
                                                                      : optionValue(NotchSizeOption);
        const NotchElement notch(size, optionValue(NotchAngleOption), 1, 1);
        passer.addObject(&notch);
    }
    passer.addInt1(1);
    if (patternNumber != DoubleWallPattern)
        passer.addInt1(2);
    for (int s : {1, 0, 0, 2})
        passer.addInt2(s);
    double run = runLength;
    // A standard length includes the connectors, so the body is shorter by both of them: 1000 with
    // connectors adding up to 60 leaves 940. The -1 must reach the wrap unchanged.
    if (standardLength && run != -1)
        run -= connectorLengthSum(1, 2);
    const int startWall = patternNumber != OpeningsPattern;
    const auto configure = [&](RectangularDuctWrap& wrap) {
        wrap.wholeLength = standardLength;
        wrap.splitAcrossWidth = optionValue(FixedSizeOption) == 1;
        // Only an ordinary number is passed on; a special choice such as no limit leaves the
        // wrap's own value in place.
        if (isOptionActive(UpperLimitOption) && optionSpecialIndex(UpperLimitOption) == -1)
            wrap.sheetWidth = optionValue(UpperLimitOption);
        if (isOptionActive(LowerLimitOption) && optionSpecialIndex(LowerLimitOption) == -1)
            wrap.jointMinimum = optionValue(LowerLimitOption);
        if (isOptionActive(StraightSideChoice1) || optionKeepsValue(StraightSideChoice1))
            wrap.seamMode = int(optionValue(StraightSideChoice1));
        if (isOptionActive(StraightSideChoice2) || optionKeepsValue(StraightSideChoice2))
            wrap.flatWallChoice = int(optionValue(StraightSideChoice2));
    };
    outerRun = new RectangularDuctWrap(this, width, depth, run, &passer, arrangement, startWall, widthLimit);
    configure(*outerRun);
    if (patternNumber == DoubleWallPattern) {
        Passer inner;
        inner.addInt1(0);
        inner.addInt1(2);
        for (int s : {1, 0, 0})
            inner.addInt2(s);
        const double gap = optionValue(StraightWallGap);
        innerRun = new RectangularDuctWrap(this, width - 2 * gap, depth - 2 * gap, innerLength, &inner, arrangement,
                                           startWall, widthLimit);
        configure(*innerRun);
        // These have to come after configure, which has just given the inner run the outer run's
        // settings. They take it off the standard length, the split and both limits again.
        innerRun->wholeLength = 0;
        innerRun->splitAcrossWidth = 0;
        innerRun->sheetWidth = 2147483647.0;
        innerRun->jointMinimum = 0;
    }
}

// ------------------------------------------------------------------------------------------------
// Flat pattern

bool ItemClass1223::retryStep()
{
    // Under the takeoff rules the limits have already settled the construction, so there is a
    // single development.
    if (classFlagA())
        return false;
    if (retryState == 0) {
        std::vector<int32_t> tooLarge;
        if (!findPartsTooLarge(tooLarge))
            return false;
        // Starting from 0 with parts that never fit, the rounds are 0, 2, 1, 3, 4 and then the
        // option's own construction once more. State 2 marks that last round, after which the loop
        // ends whether the parts fit or not.
        if (construction < 4) {
            construction = NextConstruction(construction);
            return true;
        }
        construction = int(std::trunc(optionValue(StraightConstructionOption)));
        retryState = 2;
        return true;
    }
    return false;
}

void ItemClass1223::developFlatPattern()
{
    retryState = 0;
    developments = 0;
    const double forced = optionValue(ForcedConstruction);
    // The first read chooses the construction afresh; the flag set right after it makes later
    // reads keep the one chosen by retryStep. A forced construction is developed once only. The
    // flag must be cleared after the loop, or reads outside it would no longer follow the option.
    do {
        readDimensions();
        retrying = true;
        buildRuns();
        resetParts(1);
        outerRun->developFlatPattern();
        ++developments;
        // The openings go onto the developed wrap before its pieces are copied to the item, so the
        // order of these calls matters. Only the outer run takes openings.
        for (RectanglePanel* panel : panels)
            if (panel)
                panel->placeOnWrapSide(*outerRun, panel->wall == StraightWall3);
        outerRun->copyPiecesToOwner();
        if (innerRun) {
            innerRun->developFlatPattern();
            innerRun->copyPiecesToOwner();
        }
    } while (retryStep() && !(forced > 0));
    retrying = false;
    drawSilencerParts();
}

// ------------------------------------------------------------------------------------------------
// Checks

int ItemClass1223::checkDimensions(int showMessages)
{
    const double u = unitScale();
    if (!parameterInRange(StraightWidth, StraightShortestSide * u, NoUpperLimit()))
        return StraightWidth;
    if (!parameterInRange(StraightDepth, StraightShortestSide * u, NoUpperLimit()))
        return StraightDepth;
    // The length is held in the unit the user chose, so its lower limit depends on that unit too.
    const double shortest = optionValue(LengthUnitOption) == 1 ? StraightShortestInLargeUnit : StraightShortestSide;
    if (!parameterInRange(StraightLength, shortest * u, NoUpperLimit()))
        return StraightLength;
    readDimensions();
    // Tested before buildRuns, which needs a valid construction to arrange the wrap.
    if (construction == StraightNoConstruction)
        return DimensionsRefused;
    buildRuns();
    // A sheet narrower than the smallest part allowed at a joint can't be split to suit, so such a
    // pair of limits is refused.
    if (outerRun->splitAcrossWidth && outerRun->sheetWidth < outerRun->jointMinimum)
        return DimensionsRefused;
    if (classFlagA() && owner) {
        if (!secondPass && showMessages == 0)
            owner->applySpecification(1);
        buildRuns();
        // The job item keeps no stock record of its own yet: a length from the stock is the usable sheet
        // length less both connectors, and must leave a run.
        if (!standardLength && runLength == -1 &&
            outerRun->usableLength(1, 2, 0, 0) < StraightShortestSide * u)
            return StraightLength;
    }
    for (RectanglePanel* panel : panels)
        if (panel && !panel->fitsOnWrap(*outerRun))
            return DimensionsRefused;
    // The overlap test comes after the test against the wrap. Its result is a parameter number, so
    // the message points at the opening to be moved.
    const int later = firstOpeningOnAnother();
    return later >= 0 ? later : DimensionsValid;
}

int ItemClass1223::firstOpeningOnAnother()
{
    // Two openings cut into one side may not overlap or touch: the later one's position is refused.
    struct Placed {
        double p, q, along, across;
        int sides;
    };
    std::vector<Placed> placed;
    for (int k = 0; k < StraightOpeningCount; ++k) {
        const int first = StraightFirstOpening + StraightOpeningParameters * k;
        const int v = int(optionValue(FirstOpeningSide + k));
        const Placed here{parameterValue(first), parameterValue(first + 1), parameterValue(first + 2),
                          parameterValue(first + 3), (v == 1 || v == 3 ? 1 : 0) | (v == 2 || v == 3 ? 2 : 0)};
        if (!isParameterActive(first) || here.along == 0 || here.across == 0 || here.sides == 0)
            continue;
        // Positions are centres, and the openings clash when both distances are no more than half
        // the summed sizes. The default openings lie 250 apart and are 200 long, so they pass; at
        // 300 long the second one clashes and parameter 8 is returned. Bit 1 is wall 3 and bit 2
        // wall 1, so openings on different walls never clash.
        for (const Placed& other : placed)
            if ((other.sides & here.sides) && std::fabs(here.p - other.p) <= (here.along + other.along) / 2 &&
                std::fabs(here.q - other.q) <= (here.across + other.across) / 2)
                return first;
        placed.push_back(here);
    }
    return -1;
}

void ItemClass1223::adjustDimensionsForThickness()
{
    addDoubleThickness(StraightWidth);
    addDoubleThickness(StraightDepth);
    // Takes the allowance off both ends: 1000 with an allowance of 3 becomes 994. When no length
    // is given, the computed one is used and the parameter then holds a plain number.
    if (secondPass && StraightThicknessModeOn()) {
        const double given = parameterSpecialIndex(StraightLength) == -1 ? parameterValue(StraightLength) : length();
        parameterValue(StraightLength) = given - 2 * GetDatabase().takeoff().allowanceRect;
    }
}

// ------------------------------------------------------------------------------------------------
// Model

void ItemClass1223::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    Point3D o(0, 0, 0);
    // Shifts the start by one allowance, so the shortened run sits centred in its full length.
    if (secondPass && StraightThicknessModeOn())
        o.x += GetDatabase().takeoff().allowanceRect;
    readDimensions();
    buildRuns();
    outerRun->buildModel(o);
    const double Lr = outerRun->length;
    const double Li = innerRun ? innerRun->length : 0;
    // The inner run begins inside the outer one. With both 800 long it reaches from 640 to 1440,
    // an overlap of 160, so the far connector below is placed at 1440 and not at the 1600 shown as
    // the total length.
    if (innerRun)
        innerRun->buildModel(Point3D(o.x + StraightInnerRunStart * Lr, o.y, o.z));
    const double W = width, D = depth;
    if (!secondPass) {
        model->annotateDimension(StraightWidth, Point3D(o.x, o.y, o.z + D / 2), StraightWidthPlacement, 0, 0);
        model->annotateDimension(StraightDepth, Point3D(o.x, o.y + W / 2, o.z), StraightDepthPlacement, 0, 0);
        if (patternNumber == DoubleWallPattern) {
            model->annotateDimension(StraightOuterLength, Point3D(o.x + Lr / 2, o.y - W / 2, o.z + D / 2),
                                     StraightLengthPlacement, 0, 0);
            model->annotateDimension(StraightInnerLength, Point3D(o.x + StraightInnerRunStart * Lr + Li / 2, o.y - W / 2, o.z + D / 2),
                                     StraightLengthPlacement, 0, 0);
        } else {
            model->annotateDimension(StraightLength, Point3D(o.x + Lr / 2, o.y - W / 2, o.z + D / 2),
                                     StraightLengthPlacement, 0, 0);
        }
        model->annotateConnector(o, StraightEndView, 0, 1, 1);
        const double farEnd = patternNumber == DoubleWallPattern ? StraightInnerRunStart * Lr + Li : Lr;
        if (patternNumber == DoubleWallPattern)
            model->annotateConnector(Point3D(o.x + farEnd, o.y, o.z), StraightEndView, 0, 0, 0);
        else
            model->annotateConnector(Point3D(o.x + farEnd, o.y, o.z), StraightEndView, 0, -1, 2);
        model->annotateSeam(Point3D(o.x + Lr / 2, o.y + W / 2, o.z), StraightEndView, 0, 0);
    }
    for (RectanglePanel* panel : panels)
        if (panel)
            panel->addCollarToModel(*outerRun, o, 0, panel->wall == StraightWall3);
    // Only the first panel gets position lines, one back to the start of the run and one up to the
    // top edge. In a 400 x 400 duct a panel at 250 and 200 has its centre at x = 250, z = 0, with
    // lines to x = 0 and to z = 200.
    if (RectanglePanel* first = panels.at(0)) {
        const double p = first->x, q = first->y;
        const Point3D P(o.x + p, o.y + W / 2, o.z + D / 2 - q);
        model->addLine(P, Point3D(P.x - p, P.y, P.z), StraightPositionMask, StraightPositionStyle);
        model->addLine(P, Point3D(P.x, P.y, P.z + q), StraightPositionMask, StraightPositionStyle);
    }
}

// ------------------------------------------------------------------------------------------------
// Ends

void ItemClass1223::declareConnectors()
{
    declareConnector(StraightWidth, StraightDepth, StraightSection, -1, "", 1);
    // The far end of a double wall has the section of the inner run, whose two parameters are
    // filled in by readDimensions; the other patterns have the same section at both ends.
    if (patternNumber == DoubleWallPattern)
        declareConnector(StraightInnerWidth, StraightInnerDepth, StraightSection, -1, "", 1);
    else
        declareConnector(StraightWidth, StraightDepth, StraightSection, -1, "", 1);
    declareSeam(0, 1, "");
    if (patternNumber == StraightAlwaysTakeoffPattern || patternNumber == TakeoffPattern)
        declareSeam(0, 1, "");
    setSilencer(0, 1, 2);
}

int ItemClass1223::addConnectionPoints(DynPtrArray<ConnectionPoint>& list)
{
    // length reads the dimensions again, so the point follows the current parameters, but any run
    // built earlier may be replaced by this call.
    list.insertAt(new ConnectionPoint(0, 1, 2, length(), 0), -1);
    return 1;
}
