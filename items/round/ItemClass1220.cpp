/*
 * Builds a duct piece that runs from a rectangular section to a round one, as flat pieces, as a 3D
 * model and as ONorm quantities. readDimensions turns the stored parameters and options into
 * working members that the geometry code then reads, so it has to run first.
 * takeRectangularAllowance changes some of those members in place before the two sections are
 * built. The sections then go to DevelopedSurface for the flat pieces or to Pattern3d for the
 * model. Parameters and options are found by index, so the order in which the constructor and
 * upgradeParameters add them must stay as it is.
 */
#include "items/round/ItemClass1220.h"

#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "foundation/Trig.h"
#include "geometry/Part.h"
#include "items/components/DevelopedSurface.h"
#include "items/model/ConnectionPoint.h"
#include "items/model/CrossSection.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// Parameter indexes. The first nine follow the rows in the constructor and the last five the order
// in which upgradeParameters adds them, so a new one belongs at the end, with its own version
// step.
enum : int {
    ToRoundWidth, ToRoundDepth, ToRoundDiameter, ToRoundLength, ToRoundAngle, ToRoundOffsetWidth,
    ToRoundOffsetDepth, ToRoundExtension1, ToRoundExtension2, ToRoundTilt, ToRoundTwist, ToRoundReference,
    ToRoundCornerRadius, ToRoundSideAngle
};
// Option indexes, with gaps for the options addressed by plain number: Divisions is 1,
// SizeConvention 6 and SeamPosition 14, which makes Marking 15, Percent 16 and DepthMeasure 19.
enum : int {
    ToRoundPieces, ToRoundDivisions, ToRoundSizeConvention = 6, ToRoundSeamPosition = 14, ToRoundMarking,
    ToRoundPercent, ToRoundLengthOrAngle, ToRoundWidthMeasure, ToRoundDepthMeasure
};

constexpr int ToRoundInclinedPattern = 28, ToRoundCentredPattern = 29, ToRoundTwistedPattern = 324;
constexpr int ToRoundUrPattern = 254, ToRoundOnorm50 = 450, ToRoundOnorm51 = 451, ToRoundOnormBase = 400;
constexpr int ToRoundSidePatterns[] = {8, 29, 34, 254};
constexpr int ToRoundSeamAtEighths = 4, ToRoundAngleGiven = 1;
constexpr int ToRoundRoundSection = 2, ToRoundRectangularSection = 1;
constexpr double ToRoundAngleTol = 0.01;
constexpr int ToRoundLoft = 3, ToRoundLineViews = 2, ToRoundPlainStyle = 9;
constexpr int ToRoundCentreStyle = 36, ToRoundCentreStyleUpright = 18, ToRoundDepthStyle = 54;
constexpr int ToRoundFoldCode = 2;
constexpr int32_t ToRoundSeamLabel = 983, ToRoundExtensionText = 1380;

// The position in the list is the case that readDimensions switches on: 0 gives S - C, 1 gives 0
// and 2 centres the round end. SpecialValueBase + 2 elsewhere therefore means centred, and
// reordering the entries would change the geometry.
const int32_t ToRoundWidthOffsetNames[] = {1123, 1124, 837, -1};
const int32_t ToRoundDepthOffsetNames[] = {1121, 1122, 837, -1};
const int32_t ToRoundYesNo[] = {65, 66, -1};
const int32_t ToRoundNoYes[] = {66, 65, -1};
const int32_t ToRoundMeasures[] = {113, 114, 115, -1};
const int32_t ToRoundMarkChoices[] = {38, 991, 993, 994, 995, 996, 997, -1};
const int32_t ToRoundStyles[] = {171, 2406, 38, -1};
const int32_t ToRoundPercentNames[] = {44, -1};
const int32_t ToRoundLengthChoices[] = {120, 3, -1};
const int32_t ToRoundWidthMeasures[] = {3314, 3315, 3316, 3317, -1};
const int32_t ToRoundDepthMeasures[] = {3318, 3319, 3320, 3321, -1};
// Pairs of parameter index and label. Index 4, the angle, is left out and keeps the label it has.
const int32_t ToRoundOnormLabels[][2] = {{0, 2226}, {1, 2225}, {2, 2238}, {3, 2227},
                                          {5, 2228}, {6, 2239}, {7, 2241}, {8, 2242}};
const int32_t ToRoundOnormOrder[] = {1, 0, 2, 5, 6, 7, 8, 3, 4, 2147483647};

bool ToRoundHasSideAngle(int pattern)
{
    return std::find(std::begin(ToRoundSidePatterns), std::end(ToRoundSidePatterns), pattern) !=
           std::end(ToRoundSidePatterns);
}

// Turns an entered offset into the signed distance that o1 or o2 holds. With S - C = 350 and v =
// 50 the width gets 50, -50, 300 or 400 for measures 0 to 3, so for 2 and 3 the entered value is
// the gap on the far side, o3 = 50 or -50. The depth call passes the opposite signs, so there
// measure 2 gives o4 = -v and measure 3 gives o4 = v.
double ToRoundPlainOffset(int measure, double v, double a2, int s2, double a3, int s3)
{
    switch (measure) {
    case 1:
        return -v;
    case 2:
        return a2 + s2 * v;
    case 3:
        return a3 + s3 * v;
    default:
        return v;
    }
}

} // namespace

ItemClass1220::ItemClass1220(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    // The row number becomes the parameter index, so the rows must stay in the order of the
    // parameter enum.
    const struct {
        double value;
        int32_t label, kind;
    } rows[] = {{600, 50, UnitKindLength}, {400, 1, UnitKindLength},   {250, 76, UnitKindLength},
                {600, 120, UnitKindLength}, {60, 3, UnitKindPlain},    {200, 212, UnitKindLength},
                {200, 213, UnitKindLength}, {50, 119, UnitKindLength}, {50, 77, UnitKindLength}};
    int n = 0;
    for (const auto& row : rows) {
        Parameter* p = new Parameter(n++, row.value, row.label, row.kind);
        // The angle is a plain number and must not be converted; the lengths are.
        addParameter(row.kind == UnitKindLength ? InDatabaseUnits(p) : p);
    }
    // Outside pattern 28 the angle is fixed at 90, so sind(alpha) is 1 and the projected width S
    // equals W.
    if (patternNumber != ToRoundInclinedPattern)
        setCalculatedParameter(ToRoundAngle, 90);
    if (patternNumber != ToRoundTwistedPattern) {
        setParameterSpecialValues(ToRoundOffsetWidth, ToRoundWidthOffsetNames);
        setParameterSpecialValues(ToRoundOffsetDepth, ToRoundDepthOffsetNames);
    }
    // readDimensions maps the choice to a count: choice 0 is two pieces, 1 is four and 2 is one.
    // upgradeParameters appends a fourth choice for eight.
    const int32_t pieceChoices[] = {991, 992, 990, -1};
    addOption(new ChoiceOption(ToRoundPieces, 0, 99, pieceChoices));
    addOption(new IntegerOption(1, 1, 1, 6, 983), 1);
    addOption(new ChoiceOption(2, 0, 984, ToRoundYesNo));
    addOption(new IntegerOption(3, 0, 0, 20, 985));
    addOption(new RangeOption(4, 0, -50, 50, 986), 1);
    addOption(new RangeOption(5, 0, -50, 50, 987), 1);
    addOption(new ChoiceOption(6, 0, 112, ToRoundMeasures));
    addOption(new IntegerOption(7, 0, -1, 60, 988));
    addOption(new IntegerOption(8, 0, -1, 60, 989));
    addOption(new ChoiceOption(9, 0, 998, ToRoundMarkChoices));
    addOption(new RangeOption(10, -1, -1, 1000, 999), 2);
    addOption(new RangeOption(11, -1, -1, 1000, 1000));
    addOption(new ChoiceOption(12, 0, 1001, ToRoundNoYes));
    addOption(new ChoiceOption(13, 0, 1002, ToRoundYesNo));
    // The constructor's argument hides the member of the same name, hence the this->.
    this->patternNumber = patternNumber;
    // Inactive but keeping their values: the upgrade hides them for good.
    if (patternNumber != 8)
        setOptionState(2, OptionKindInactive);
    if (patternNumber == ToRoundInclinedPattern)
        for (int k : {7, 8, 11})
            setOptionState(k, OptionKindInactive);
    if (patternNumber == 34)
        setOptionState(11, OptionKindInactive);
    if (patternNumber != 8)
        setOptionState(12, OptionKindInactive);
    if (patternNumber != ToRoundCentredPattern)
        setOptionState(13, OptionKindInactive);
}

// Brings a parameter set of an earlier version up to date. Each version step adds its parameters
// or options once and must stay in ascending order, because the indexes come from the order of
// adding. The lines outside the steps run on each call and set labels, special values and
// visibility again, so they must not depend on the version found.
void ItemClass1220::upgradeParameters()
{
    // Cleared here and set again for pattern 254 at the end. applyOnormLabels sets it for 450 and
    // 451, so for those it has to come after this method.
    lengthIncludesE2 = 0;
    if (patternNumber != ToRoundTwistedPattern) {
        if (parameter(ToRoundOffsetWidth))
            setParameterSpecialValues(ToRoundOffsetWidth, ToRoundWidthOffsetNames);
        if (parameter(ToRoundOffsetDepth))
            setParameterSpecialValues(ToRoundOffsetDepth, ToRoundDepthOffsetNames);
    }
    // Both offsets of pattern 29 are fixed to the third special value, which readDimensions
    // resolves to (S - C) / 2 and (D - d) / 2.
    if (patternNumber == ToRoundCentredPattern) {
        setCalculatedParameter(ToRoundOffsetWidth, SpecialValueBase + 2);
        setCalculatedParameter(ToRoundOffsetDepth, SpecialValueBase + 2);
    }
    setOptionState(ToRoundDivisions, OptionKindInteger);
    // A stored 0 would mean no slices at all, so it is raised to 1.
    if (optionValue(ToRoundDivisions) == 0)
        optionValue(ToRoundDivisions) = 1;
    // Option 6 is missing from this list on purpose: it is the size convention, which
    // readDimensions still uses.
    for (int k : {2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13})
        hideOption(k);
    setOptionState(ToRoundSizeConvention, OptionKindChoice);
    setParameterLabel(ToRoundExtension1, 1047);
    setParameterLabel(ToRoundExtension2, 1380);
    if (parameterSetVersion < 2) {
        const int32_t seams[] = {50, 1, 2215, 2214, -1};
        addOption(new ChoiceOption(ToRoundSeamPosition, 0, 98, seams));
        parameterSetVersion = 2;
    }
    if (parameterSetVersion < 3) {
        // The four choices from the step before have the positions 0 to 3, so this one becomes 4,
        // the value of ToRoundSeamAtEighths.
        if (auto* seams = dynamic_cast<ChoiceOption*>(option(ToRoundSeamPosition)))
            seams->addChoice(160);
        // Inside the version step, so pattern 34 gets this position once and a choice made later
        // is not overwritten.
        if (patternNumber == 34)
            optionValue(ToRoundSeamPosition) = ToRoundSeamAtEighths;
        parameterSetVersion = 3;
    }
    if (parameterSetVersion < 4) {
        addOption(new ChoiceOption(ToRoundMarking, 0, 2407, ToRoundStyles));
        parameterSetVersion = 4;
    }
    if (parameterSetVersion < 5) {
        addOption(new RangeOption(ToRoundPercent, SpecialValueBase, 20, 500, 3216));
        parameterSetVersion = 5;
    }
    // Outside the version step, so the special value's name is set again on each call and not just
    // when the option is added.
    if (Option* percent = option(ToRoundPercent))
        percent->setSpecialValues(ToRoundPercentNames);
    setParameterLabel(ToRoundAngle, 3389);
    if (parameterSetVersion < 6) {
        addParameter(new Parameter(ToRoundTilt, 0, 3390, UnitKindPlain));
        addParameter(new Parameter(ToRoundTwist, 0, 3118, UnitKindPlain));
        // A plain number like the angles, yet a distance: in inches it starts at 8 (200 mm), not at 200 inches.
        addParameter(new Parameter(ToRoundReference, CurrentUnits().isImperial() ? 200 * MillimetresToInches : 200,
                                   6, UnitKindPlain));
        parameterSetVersion = 6;
    }
    // These patterns have an upright round end: with tilt 0, cosd(tau) is 1 and the projected
    // diameter C equals d.
    if (ToRoundHasSideAngle(patternNumber) || patternNumber == ToRoundOnorm50 || patternNumber == ToRoundOnorm51)
        setCalculatedParameter(ToRoundTilt, 0);
    // Pattern 324 gets its length from tilt, twist and reference in readDimensions, so the length
    // is hidden there. The other patterns hide twist and reference instead.
    if (patternNumber == ToRoundTwistedPattern) {
        hideParameter(ToRoundLength);
    } else {
        hideParameter(ToRoundTwist);
        hideParameter(ToRoundReference);
    }
    if (parameterSetVersion < 7) {
        // This choice lands at position 3, which readDimensions reads as eight pieces.
        if (auto* choices = dynamic_cast<ChoiceOption*>(option(ToRoundPieces)))
            choices->addChoice(2337);
        parameterSetVersion = 7;
    }
    if (parameterSetVersion < 8) {
        addParameter(new Parameter(ToRoundCornerRadius, 0, 1385, UnitKindPlain));
        parameterSetVersion = 8;
    }
    if (parameterSetVersion < 9) {
        addParameter(new Parameter(ToRoundSideAngle, 15, 4035, UnitKindPlain));
        addOption(new ChoiceOption(ToRoundLengthOrAngle, 0, 42, ToRoundLengthChoices));
        parameterSetVersion = 9;
    }
    // Hiding the option also switches off the angle branch in readDimensions and the angle check
    // in checkDimensions, since both ask whether it is active.
    if (!ToRoundHasSideAngle(patternNumber)) {
        hideParameter(ToRoundSideAngle);
        hideOption(ToRoundLengthOrAngle);
    }
    if (parameterSetVersion < 10) {
        addOption(new ChoiceOption(ToRoundWidthMeasure, 0, 212, ToRoundWidthMeasures));
        addOption(new ChoiceOption(ToRoundDepthMeasure, 0, 213, ToRoundDepthMeasures));
        parameterSetVersion = 10;
    }
    setParameterSpecialValue(ToRoundExtension2);
    if (patternNumber == ToRoundUrPattern)
        lengthIncludesE2 = 1;
}

void ItemClass1220::prepareParameters()
{
    // The round end is calculated when the database asks for percentage dimensions.
    resetParameterState(ToRoundDiameter);
}

// Acts for patterns 450 and 451 alone, whose onormCode becomes 50 or 51. A non-zero onormCode then
// makes readDimensions, fillModel and the quantity methods follow the ONorm way of measuring.
int ItemClass1220::applyOnormLabels()
{
    if (patternNumber != ToRoundOnorm50 && patternNumber != ToRoundOnorm51)
        return 0;
    onormCode = patternNumber - ToRoundOnormBase;
    lengthIncludesE2 = 1;
    for (const auto& l : ToRoundOnormLabels)
        setParameterLabel(l[0], l[1]);
    setParameterDisplayOrder(ToRoundOnormOrder);
    // Code 50 is the centred form. Code 51 leaves both offsets open, and takeDimensionRecord fills
    // them from the record.
    if (onormCode == ToRoundOnorm50 - ToRoundOnormBase) {
        setCalculatedParameter(ToRoundOffsetWidth, SpecialValueBase + 2);
        setCalculatedParameter(ToRoundOffsetDepth, SpecialValueBase + 2);
    }
    return 0;
}

int ItemClass1220::takeDimensionRecord(const DimensionRecord& record)
{
    ensureCalculated();
    if (patternNumber == ToRoundOnorm50 || patternNumber == ToRoundOnorm51) {
        // Pairs of record number and parameter index. For the ONorm patterns record 1 is the depth
        // and 2 the width, the reverse of the plain patterns below. The numbers are not those of
        // onormDimensionValue, where the length is 9 and not 12.
        const int dims[][2] = {{1, 1}, {2, 0}, {4, 2}, {12, 3}, {9, 7}, {10, 8}};
        for (const auto& m : dims)
            takeRecordDimension(m[0], m[1], record);
        if (patternNumber == ToRoundOnorm51) {
            takeRecordDimension(5, ToRoundOffsetWidth, record);
            takeRecordDimension(6, ToRoundOffsetDepth, record);
        }
        return 1;
    }
    const int dims[][2] = {{1, 0}, {2, 1}, {3, 2}, {5, 3}, {6, 7}, {7, 4}, {8, 5}, {9, 6}, {17, 8}};
    for (const auto& m : dims)
        takeRecordDimension(m[0], m[1], record);
    if (patternNumber != 34) {
        takeRecordDimensionIntoOption(1, ToRoundPieces, record);
        if (patternNumber == 8 || patternNumber == ToRoundCentredPattern)
            takeRecordDimensionIntoOption(2, ToRoundDivisions, record);
        if (patternNumber == 8)
            takeRecordDimensionIntoOption(3, 2, record);
    }
    // The options the upgrade hides take nothing (takeRecordOption skips inactive ones): only 6 here.
    takeRecordOption(1, 3, record);
    takeRecordOption(2, 4, record);
    takeRecordOption(3, 5, record);
    takeRecordOption(4, ToRoundSizeConvention, record);
    if (patternNumber != ToRoundInclinedPattern) {
        takeRecordOption(5, 7, record);
        takeRecordOption(6, 8, record);
    }
    // Pattern 28 has no options 7 and 8, so its record numbers move down by two: options 9 and 10
    // come from 5 and 6 instead of 7 and 8.
    takeRecordOption(patternNumber == ToRoundInclinedPattern ? 5 : 7, 9, record);
    takeRecordOption(patternNumber == ToRoundInclinedPattern ? 6 : 8, 10, record);
    if (patternNumber == 8) {
        takeRecordOption(9, 11, record);
        takeRecordOption(10, 12, record);
    } else if (patternNumber == ToRoundCentredPattern) {
        takeRecordOption(10, 11, record);
        takeRecordOption(9, 13, record);
    }
    return 1;
}

// Computes the working members afresh from the parameters, so calling it again discards what
// takeRectangularAllowance took off. S and C are the width and the diameter as projected across
// the axis. o1 and o3 are the gaps between rectangle and round on the two width sides, o2 and o4
// on the two depth sides; a negative gap means the round end stands out beyond the rectangle
// there.
void ItemClass1220::readDimensions()
{
    ensureCalculated();
    W = parameterValue(ToRoundWidth);
    D = parameterValue(ToRoundDepth);
    // Has to run before the diameter is read, because it may derive the diameter as a percentage
    // of the larger side. With equal sides the width is the base.
    derivePercentParameter(ToRoundDiameter, D > W ? ToRoundDepth : ToRoundWidth, ToRoundPercent);
    d = sizeWithConnectorParam(parameterValue(ToRoundDiameter), 1, ToRoundSizeConvention, 2);
    L = parameterValue(ToRoundLength);
    alpha = parameterValue(ToRoundAngle);
    tau = parameterValue(ToRoundTilt);
    beta = parameterValue(ToRoundTwist);
    P11 = parameterValue(ToRoundReference);
    // -1 rounds the shorter sides whole; a radius beyond half the smaller side would build a broken section.
    const double half = std::min(W, D) / 2, given = parameterValue(ToRoundCornerRadius);
    // With 600 x 400 the limit is 200: an entered 250 becomes 200, -1 becomes 200 and 50 stays 50.
    cornerRadius = given == -1 ? half : std::min(given, half);
    const double S = W * sind(alpha), C = d * cosd(tau);
    const bool standard = onormCode != 0 || patternNumber == ToRoundUrPattern;
    const bool centreLine = ownerSetting() != 0;

    const double v1 = parameterValue(ToRoundOffsetWidth);
    // With S = 600 and C = 250 the special values give 350, 0 and 175. An entered number goes to
    // the default branch, where the standard patterns come first, then the owner's centre line
    // setting and last the measure option.
    switch (parameterSpecialIndex(ToRoundOffsetWidth)) {
    case 0:
        o1 = S - C;
        break;
    case 1:
        o1 = 0;
        break;
    case 2:
        o1 = (S - C) / 2;
        break;
    default:
        // The standard patterns enter the offset with the opposite sign, which onormDimensionValue
        // turns back for code 5. In the centre line case an entered 0 is centred, 0 + 300 - 125 =
        // 175, and values from SpecialValueBase up pass unchanged.
        if (standard)
            o1 = -v1;
        else if (centreLine)
            o1 = v1 >= SpecialValueBase ? v1 : v1 + W / 2 - C / 2;
        else
            o1 = ToRoundPlainOffset(int(optionValue(ToRoundWidthMeasure)), v1, S - C, -1, S - C, 1);
    }
    // Stores the resolved offset with the parameter, so that a special value also has a number.
    setParameterFallback(ToRoundOffsetWidth, o1);

    const double v2 = parameterValue(ToRoundOffsetDepth);
    switch (parameterSpecialIndex(ToRoundOffsetDepth)) {
    case 0:
        o2 = D - d;
        break;
    case 1:
        o2 = 0;
        break;
    case 2:
        o2 = (D - d) / 2;
        break;
    default:
        // Chosen so that o4 becomes -v2: with D = 400, d = 250 and v2 = 50, o2 is 200 and o4 is
        // -50. onormDimensionValue returns -o4 for code 6 and so gets the entered value back.
        if (standard)
            o2 = v2 + D - d;
        else if (centreLine)
            o2 = v2 >= SpecialValueBase ? v2 : v2 + D / 2 - d / 2;
        else
            o2 = ToRoundPlainOffset(int(optionValue(ToRoundDepthMeasure)), v2, D - d, 1, D - d, -1);
    }
    setParameterFallback(ToRoundOffsetDepth, o2);

    E1 = parameterValue(ToRoundExtension1);
    E2 = parameterOrConnectorValue(ToRoundExtension2, 2);
    // The far gaps are what remains, so o1 + C + o3 is S and o2 + d + o4 is D. Both offsets must
    // be resolved before this.
    o3 = S - o1 - C;
    o4 = D - o2 - d;
    if (isOptionActive(ToRoundLengthOrAngle)) {
        // The side with the largest gap is the steepest, and the side angle applies to that one.
        const double w = std::max({std::fabs(o1), std::fabs(o3), std::fabs(o2), std::fabs(o4)});
        if (int(optionValue(ToRoundLengthOrAngle)) == ToRoundAngleGiven) {
            setParameterPrimary(ToRoundSideAngle);
            // For 600 x 400 to 250, centred, w is 175. At 15 degrees the body is 175 / 0.268 =
            // 653, and an extension of 50 makes L 703. Where the length includes E2 it is added
            // here and taken off again below.
            L = w / tand(parameterValue(ToRoundSideAngle)) + E1 + (lengthIncludesE2 ? E2 : 0);
            setParameterSecondaryValue(ToRoundLength, L);
        } else {
            setParameterPrimary(ToRoundLength);
            L = parameterValue(ToRoundLength);
            const double K = L - E1 - (lengthIncludesE2 ? E2 : 0);
            // The length is given, so the side angle is worked out from it and stored as the
            // secondary value.
            setParameterSecondaryValue(ToRoundSideAngle, VectorAngle(w, K, false, ToRoundAngleTol));
        }
    }
    // From here on L leaves out the round extension whatever the entered length counts. Code that
    // needs the full length adds E2 itself, as onormValue does.
    if (lengthIncludesE2)
        L -= E2;
    r = d / 2;
    const int q0 = int(optionValue(ToRoundPieces));
    // An inactive option or choice 0 gives two pieces, 1 gives four, 3 gives eight and the rest
    // one.
    pieces = !isOptionActive(ToRoundPieces) || q0 == 0 ? 2 : q0 == 1 ? 4 : q0 == 3 ? 8 : 1;
    if (patternNumber == ToRoundTwistedPattern) {
        const double a = W * cosd(beta), b = -W * sind(beta);
        const double e = D * sind(beta) + a, f = D * cosd(beta) + b, g = r * cosd(tau) + a + o1;
        // The radius cancels out, as tand(tau) * r * cosd(tau) is r * sind(tau), which leaves L =
        // tand(tau) * (D * sind(beta) + P11 - o1). With tilt 45, no twist, P11 = 200 and o1 = 0
        // the length is 200. With tilt 0 it is 0, which checkDimensions refuses.
        L = r * sind(tau) + tand(tau) * (e + P11 - g);
        cy = e / 2 - (g - r * cosd(tau));
        cz = (b + o2) - f / 2;
    } else {
        // Centre of the round end relative to the centre of the rectangle. A centred 600 x 400 to
        // 250 gives 125 - 300 + 175 = 0 and 125 - 200 + 75 = 0.
        cy = r * cosd(tau) - S / 2 + o3;
        cz = r - D / 2 + o2;
    }
    // H is the length of the tapering body alone. Pattern 28 enters its length without the
    // rectangular extension, so nothing comes off there.
    H = patternNumber == ToRoundInclinedPattern ? L : L - E1;
}

// Takes the rectangular connector's allowance out of the extension first and out of the body for
// the rest. With L = 600 and E1 = 50, an allowance of 30 gives L = 570, E1 = 20 and an unchanged H
// of 550; an allowance of 70 gives E1 = 0 and H = 530. It changes the members in place, so it must
// follow readDimensions and run once.
void ItemClass1220::takeRectangularAllowance(bool model)
{
    const double a = connectorAllowance(1);
    L -= std::fabs(a);
    E1 = a < E1 ? E1 - a : 0;
    // The model puts the allowance back on both: 30 restores L = 600 and E1 = 50, while 70 leaves
    // E1 = 70 and H = 530.
    if (model) {
        L += a;
        E1 += a;
    }
    H = patternNumber == ToRoundInclinedPattern ? L : L - E1;
}

Point3D ItemClass1220::roundCentre() const
{
    // The rectangular section lies at x = 0 and its extension runs back to -E1, so the round end
    // is at H and not at L.
    return Point3D(H, cy, cz);
}

CrossSection ItemClass1220::rectangularSection(int n) const
{
    CrossSection section = MakeRoundedCrossSection(Point3D(), W, D, cornerRadius, 180 - alpha, n, 0);
    section.rotate(Point3D(), beta, 0, 0, 0);
    return section;
}

CrossSection ItemClass1220::roundSection(int n) const
{
    const Point3D T = roundCentre();
    CrossSection section = CrossSection::constructRound(T, d, 90, n);
    // Turning about the section's own centre tilts and twists the round end without moving it away
    // from T.
    section.rotate(T, beta, 0, -tau, 0);
    return section;
}

// Gives the positions of the seams around the section, counted in N = n + 8 steps. The quarter
// positions fall in the middle of a side and the odd eighths at the corners. pieceTitles and
// addFoldRecords compare against the same integer expressions, so a change of rounding here must
// be made there too.
std::vector<int32_t> ItemClass1220::seamIndexes(int n)
{
    const int N = n + 8;
    // Eight pieces get a seam one step either side of each quarter position. With n = 24, N is 32
    // and the seams are 7, 9, 15, 17, 23, 25, 31 and 1.
    if (pieces == 8)
        return {N / 4 - 1, N / 4 + 1, N / 2 - 1, N / 2 + 1, 3 * N / 4 - 1, 3 * N / 4 + 1, N - 1, 1};
    const int q14 = int(optionValue(ToRoundSeamPosition));
    if (q14 == ToRoundSeamAtEighths) {
        if (pieces == 2)
            return {N / 8, 5 * N / 8};
        if (pieces == 4)
            return {N / 8, 3 * N / 8, 5 * N / 8, 7 * N / 8};
        return {N / 8};
    }
    // Four pieces have a seam in each side, so apart from the eighths the seam position option has
    // no effect.
    if (pieces == 4)
        return {N / 4, N / 2, 3 * N / 4, 0};
    std::vector<int32_t> list;
    // Choices 2 and 3 pick the seam by the proportions of the section and are each other's
    // opposite. Equal sides count as wide.
    const bool wide = W >= D;
    switch (q14) {
    case 0:
        list.push_back(0);
        break;
    case 1:
        list.push_back(N / 4);
        break;
    case 2:
        list.push_back(wide ? N / 4 : 0);
        break;
    case 3:
        list.push_back(wide ? 0 : N / 4);
        break;
    default:
        break;
    }
    // The second seam lies opposite the first. With N = 32 a first seam at 8 gives 24; one at 0
    // gives 16.
    if (pieces == 2)
        list.push_back(!list.empty() && list.front() == N / 4 ? 3 * N / 4 : N / 2);
    return list;
}

std::vector<int32_t> ItemClass1220::pieceTitles(int n, const std::vector<int32_t>& seams) const
{
    std::vector<int32_t> titles;
    if (pieces < 2)
        return titles;
    const int N = n + 8;
    // Per seam index: the title for two pieces, for four, for any other count (0 none).
    const int32_t rows[][4] = {{N / 8, 1529, 1189, 0},     {5 * N / 8, 1530, 1191, 0},
                               {3 * N / 8, 1353, 1353, 1353}, {7 * N / 8, 1352, 1352, 1352},
                               {N / 4, 1353, 1529, 0},     {3 * N / 4, 1352, 1530, 0},
                               {N / 2, 1191, 1531, 0},     {0, 1189, 1532, 0}};
    const int column = pieces == 2 ? 1 : pieces == 4 ? 2 : 3;
    for (int32_t b : seams)
        for (const auto& row : rows)
            if (row[0] == b) {
                // A seam without a title adds no entry. With eight pieces and N = 32 no seam
                // matches a row, so the list stays empty.
                if (row[column])
                    titles.push_back(row[column]);
                break;
            }
    return titles;
}

// Adds the bends to the developed parts. It reads H and the gaps as the development left them and
// needs the parts to be there already, so it comes after the pieces are copied to the item.
void ItemClass1220::addFoldRecords(const std::vector<int32_t>& seams, int n)
{
    if (pieces != 2 && pieces != 4)
        return;
    const int N = n + 8;
    const double offsets[] = {o1, o2, o3, o4};
    const auto fold = [&](Part* part, int side, int flag) {
        // Sides are numbered 1 to 4 in the order o1, o2, o3, o4.
        const double o = offsets[side - 1];
        part->addBend(-o, VectorAngle(-o, H, false, ToRoundAngleTol), ToRoundFoldCode, flag, 0);
    };
    // Per first seam index: the sides folded on a piece of two, and on a piece of four.
    struct Row {
        int seam;
        std::vector<int> two, four;
    };
    // A seam in the middle of a side puts that side on both neighbouring pieces. With two pieces
    // and seams at N / 4 and 3 * N / 4, the first is folded on sides 1, 2, 3 and the second on 3,
    // 4, 1.
    const Row rows[] = {{N / 8, {1, 2}, {1}},        {5 * N / 8, {3, 4}, {3}},     {3 * N / 8, {2}, {2}},
                        {7 * N / 8, {4}, {4}},       {N / 4, {1, 2, 3}, {1, 2}},   {3 * N / 4, {3, 4, 1}, {3, 4}},
                        {N / 2, {2, 3, 4}, {2, 3}},  {0, {4, 1, 2}, {4, 1}}};
    int partIndex = 0;
    for (int32_t b : seams) {
        const Row* row = nullptr;
        for (const Row& candidate : rows)
            if (candidate.seam == b) {
                row = &candidate;
                break;
            }
        if (!row)
            continue;
        // Parts are taken in the order of the seams. A seam without a row has been skipped before
        // this and uses up no part.
        Part* part = partAt(partIndex++);
        if (!part)
            break;
        const bool eighths = b == N / 8 || b == 5 * N / 8 || b == 3 * N / 8 || b == 7 * N / 8;
        // Four pieces cut at the corners have one whole side each; these alone get flag 0.
        const int flag = pieces == 4 && eighths ? 0 : 1;
        for (int side : pieces == 2 ? row->two : row->four)
            fold(part, side, flag);
    }
}

void ItemClass1220::developFlatPattern()
{
    // The order matters: the allowance works on fresh values, and the sections are then built from
    // the shortened H.
    readDimensions();
    takeRectangularAllowance(false);
    developSections(diameterRowValue(d));
}

void ItemClass1220::developSections(int n)
{
    segments = n;
    CrossSection rect = rectangularSection(n);
    rect.kind = SectionRectangle;
    CrossSection round = roundSection(n);
    const std::vector<int32_t> seams = seamIndexes(n);
    const std::vector<int32_t> titles = pieceTitles(n, seams);
    const int q15 = int(optionValue(ToRoundMarking));
    const int style = q15 == 1 ? 2 : q15 == 2 ? 3 : 0;
    resetParts(1);
    Passer passer;
    passer.addInt1(1);
    passer.addInt1(2);
    passer.addInt2(1);
    passer.addInt2(2);
    {
        // The surface gets the addresses of rect, round and passer, so they are declared outside
        // its block. With no seam chosen, position 0 serves as the one place to cut.
        DevelopedSurface surface(this, &rect, &round, seams.empty() ? std::vector<int32_t>{0} : seams, &passer,
                                 0, 0);
        // The rectangular extension rides on that end's connector paths as their value.
        if (E1 > 0)
            surface.cornerValueA = E1;
        // The round end's girth divided by its segments: 250 across with n = 24 gives 785.4 / 24 =
        // 32.7.
        surface.girthStepB = Pi * d / n;
        surface.setTitles(titles);
        if (style == 2)
            surface.setMarkElementMode(1);
        else if (style == 3)
            surface.cornerMarks = 0;
        surface.sliceCount = std::max(1, int(optionValue(ToRoundDivisions)));
        surface.developPieces(0);
        surface.copyPiecesToOwner();
    }
    addFoldRecords(seams, n);
    // The round end's extension is made as the job item's strip of that end, not as a flat part here.
    addConnectorStrip(d, E2, 2, DictionaryText(ToRoundExtensionText), 0, 2);
}

// Besides the ranges: a body of no length (the length not beyond the rectangular extension) develops a
// degenerate surface, and a side angle whose tangent is 0 or infinite gives no finite length; each is
// refused by its parameter.
int ItemClass1220::checkDimensions(int)
{
    // One unit is the smallest size accepted. A failed check returns the index of the parameter to
    // blame, and DimensionsValid means that all passed.
    const double u = unitScale();
    for (int i : {ToRoundWidth, ToRoundDepth, ToRoundDiameter, ToRoundLength})
        if (!parameterInRange(i, u, NoUpperLimit()))
            return i;
    for (int i : {ToRoundExtension1, ToRoundExtension2})
        if (!parameterInRange(i, 0, NoUpperLimit()))
            return i;
    if (isOptionActive(ToRoundLengthOrAngle) && int(optionValue(ToRoundLengthOrAngle)) == ToRoundAngleGiven) {
        const double a = parameterValue(ToRoundSideAngle);
        if (!(a > 0 && a < 90))
            return ToRoundSideAngle;
    }
    // -1 is the special value for fully rounded sides and has to get past the range check.
    if (parameter(ToRoundCornerRadius) && parameterValue(ToRoundCornerRadius) != -1 &&
        !parameterInRange(ToRoundCornerRadius, 0, NoUpperLimit()))
        return ToRoundCornerRadius;
    // At a tilt of 90 the tangent that gives pattern 324 its length has no finite value, so this
    // is refused before readDimensions uses it.
    if (patternNumber == ToRoundTwistedPattern && std::fabs(cosd(parameterValue(ToRoundTilt))) < 1e-9)
        return ToRoundTilt;
    readDimensions();
    // Written as a negation so that a NaN fails as well; isfinite then catches an infinite length.
    // A length of 600 with an extension of 600 leaves H = 0 and is refused.
    if (!(H >= u) || !std::isfinite(H))
        return patternNumber == ToRoundTwistedPattern ? ToRoundReference : ToRoundLength;
    return DimensionsValid;
}

void ItemClass1220::adjustDimensionsForThickness()
{
    readDimensions();
    // Zero gaps are ignored and the others must match exactly. A centred 600 x 600 to 250 has 175
    // on all four sides and is uniform; 600 x 400 has 175 and 75 and is not.
    const double list[] = {o1, o2, o4, o3};
    bool uniform = true;
    for (double a : list)
        for (double b : list)
            if (a != 0 && b != 0 && a != b)
                uniform = false;
    for (int n : {ToRoundWidth, ToRoundDepth, ToRoundDiameter})
        addDoubleThickness(n);
    if (uniform) {
        // Uses the gaps and lengths read before the sizes grew. Each bend moves by t * tand(c /
        // 2): with t = 1 and c = 30 the rectangular extension gains 0.268 and the round one loses
        // 0.268.
        const double c = VectorAngle(o1, L - E1, false, ToRoundAngleTol);
        const double t = thicknessAllowance();
        if (isParameterActive(ToRoundExtension1))
            parameterValue(ToRoundExtension1) = parameterValueOrFallback(ToRoundExtension1) + t * tand(c / 2);
        if (isParameterActive(ToRoundExtension2))
            parameterValue(ToRoundExtension2) = parameterValueOrFallback(ToRoundExtension2) + t * tand(-c / 2);
        // Length and round extension together keep their former sum, so what the extension loses
        // goes to the length.
        parameterValue(ToRoundLength) = (E2 + L) - parameterValueOrFallback(ToRoundExtension2);
    }
    addSectionAllowance(ToRoundExtension1, 2);
    parameterValue(ToRoundLength) += addSectionAllowance(ToRoundExtension2, 4);
}

void ItemClass1220::fillModel(Pattern3d* model)
{
    readDimensions();
    // F is 0 for the standard patterns and for the first of two passes. It decides the label
    // styles and whether the whole model is turned by 90 at the end.
    const int F = onormCode != 0 || patternNumber == ToRoundUrPattern || (needsSecondPass() && !secondPass) ? 0 : 1;
    // Done before the test for a null model, so a call without one still leaves L, E1 and H with
    // the allowance applied.
    if (connectorsInModelSetting())
        takeRectangularAllowance(true);
    if (!model)
        return;
    // Measures 2 and 3 count from the far side, so the offset lines below are drawn at o3 and o4
    // instead of o1 and o2.
    const bool m5 = IsOneOf(int(optionValue(ToRoundWidthMeasure)), 2, 3);
    const bool m6 = IsOneOf(int(optionValue(ToRoundDepthMeasure)), 2, 3);
    const int n = segments = segmentSetting();
    const Point3D O;
    const Point3D T = roundCentre();
    CrossSection rect = rectangularSection(n), round = roundSection(n);
    model->loftCrossSections(rect, round, ToRoundLoft, 0, 0, 0, 0);
    // The group lets the rectangular extension be turned by beta alone, to match
    // rectangularSection. The round extension is added after it is closed and gets its direction
    // from tau.
    model->beginGroup();
    model->addRectangularRun(E1, O, W, D, 180 - alpha, ToRoundLoft, 0, 0, 1, 0);
    model->endGroup();
    model->rotateGroup(O, beta, 0, 0);
    model->addRoundRun(E2, T, d, 270 - tau, n, ToRoundLoft, 1, 0, 2, 0);
    if (!secondPass) {
        const int s1 = F ? 45 : 27, s2 = F ? 27 : 45;
        model->annotateDimension(ToRoundWidth, O.polarYZ(D / 2, 360 - beta), s1, 0, 0);
        model->annotateDimension(ToRoundDepth, beta != 0 ? O.polarYZ(W / 2, 90 - beta) : O.polarXY(W / 2, 360 - alpha),
                                 ToRoundDepthStyle, 0, 0);
        model->annotateDimension(ToRoundDiameter, T, s2, 0, 0);
        if (patternNumber == ToRoundInclinedPattern)
            model->addLine(O, O.plusX(H), s2, ToRoundLineViews);
        else if (lengthIncludesE2)
            model->addLine(O.minusX(E1), O.plusX(L), s2, ToRoundLineViews);
        else if (patternNumber != ToRoundTwistedPattern)
            model->addLine(O.minusX(E1), O.plusX(H), s2, ToRoundLineViews);
        // A tilt without a sine would divide by 0. q is the slanted distance whose part along the
        // axis is L.
        if (patternNumber == ToRoundTwistedPattern && sind(tau) != 0) {
            const double q = L / sind(tau);
            const Point3D P = T.polarXY(q, 270 - tau);
            model->addLine(P, P.polarXY(q - r, 90 - tau), ToRoundPlainStyle, ToRoundLineViews);
            model->addLine(P, P.plusY(P11), ToRoundPlainStyle, ToRoundLineViews);
            model->annotateDimension(ToRoundReference, P.plusY(P11 / 2), ToRoundPlainStyle, 0, 0);
        }
        model->annotateDimension(ToRoundLength, O.plusX(H / 2), s2, 0, 0);
        const auto offsetLine = [&](int index, Point3D a, Point3D b, int style) {
            model->addLine(a, b, style, ToRoundLineViews);
            model->annotateDimension(index, MidPoint3D(a, b), style, 0, 0);
        };
        if (parameter(ToRoundOffsetWidth) && parameter(ToRoundOffsetWidth)->isListed(false)) {
            const double c = d * cosd(tau);
            if (patternNumber == ToRoundTwistedPattern) {
                offsetLine(ToRoundOffsetWidth, T, T.plusY(parameterValue(ToRoundOffsetWidth)), ToRoundCentreStyle);
            } else if (ownerSetting()) {
                // The line's length is the distance between the centres. With an angle of 90 and
                // no tilt this undoes the centre line formula in readDimensions and is the entered
                // offset.
                offsetLine(ToRoundOffsetWidth, T, T.plusY(o1 + d / 2 - W / 2),
                           F ? ToRoundCentreStyle : ToRoundCentreStyleUpright);
            } else {
                const double used = m5 ? o3 : o1;
                // Both forms end on the rectangle's edge. With S = 600, C = 250 and o1 = 50 the
                // centre is at y = 125, so a is at 125 + 125 + 50 = 300, half the width, and b is
                // 50 below it.
                Point3D a = m5 ? T.plusY(-c / 2) : T.plusY(c / 2 + o1);
                Point3D b = m5 ? a.plusY(-o3) : T.plusY(c / 2);
                // A negative gap means the round stands out past the rectangle, so the line is
                // moved back from the round end to the rectangular one.
                if (used < 0) {
                    a = a.minusX(H);
                    b = b.minusX(H);
                }
                offsetLine(ToRoundOffsetWidth, a, b, s1);
            }
        }
        if (parameter(ToRoundOffsetDepth) && parameter(ToRoundOffsetDepth)->isListed(false)) {
            if (patternNumber == ToRoundTwistedPattern) {
                offsetLine(ToRoundOffsetDepth, T, T.plus(0, 0, -parameterValue(ToRoundOffsetDepth)),
                           ToRoundCentreStyle);
            } else if (onormCode != 0 || patternNumber == ToRoundUrPattern) {
                const double x = o4 < 0 ? H : 0;
                const Point3D a = T.plus(-x, 0, o4 + r), b = T.plus(-x, 0, r);
                model->addLine(a, b, ToRoundDepthStyle, ToRoundLineViews);
                model->annotateDimension(ToRoundOffsetDepth, T.plus(-x, 0, o4 / 2 + r), ToRoundDepthStyle, 0, 0);
            } else if (ownerSetting()) {
                offsetLine(ToRoundOffsetDepth, T, T.plus(0, 0, -(o2 + d / 2 - D / 2)),
                           F ? ToRoundCentreStyle : ToRoundCentreStyleUpright);
            } else {
                const double used = m6 ? o4 : o2;
                Point3D a = m6 ? T.plus(0, 0, d / 2) : T.plus(0, 0, -(d / 2 + o2));
                Point3D b = m6 ? T.plus(0, 0, d / 2 + o4) : T.plus(0, 0, -d / 2);
                if (used < 0) {
                    a = a.minusX(H);
                    b = b.minusX(H);
                }
                offsetLine(ToRoundOffsetDepth, a, b, ToRoundDepthStyle);
            }
        }
        model->annotateDimension(ToRoundExtension1,
                                 O.polarXY(W / 2, 360 - alpha).polarXY(E1 / 2, 270 - alpha).plus(0, 0, D / 2), s2, 0, 0);
        model->annotateDimension(ToRoundExtension2, T.polarXY(r, 270 - tau).polarXY(E2 / 2, 360 - tau),
                                 ToRoundPlainStyle, 0, 0);
        model->annotateConnector(O, ToRoundPlainStyle, 0, 1, F ? 0 : 1);
        model->annotateConnector(T, ToRoundPlainStyle, 0, -1, F ? 0 : 2);
        model->annotateSeam(O.plus(H / 2, (o1 + cy) / 2, 0), ToRoundPlainStyle, 0, 0);
    }
    // Comes last because it has to turn the annotations together with the body.
    if (F)
        model->rotateAll(0, 0, 90);
}

void ItemClass1220::declareConnectors()
{
    declareConnector(0, 1, ToRoundRectangularSection, -1, "", 1);
    declareConnector(2, 2, ToRoundRoundSection, -1, "", 1);
    declareSeam(0, 1, "");
    declareSeam(0, 1, DictionaryText(ToRoundSeamLabel));
}

int ItemClass1220::addConnectionPoints(DynPtrArray<ConnectionPoint>& list)
{
    readDimensions();
    // The slanted distance between the centres of the two ends. With a body of 550, W = 600, r =
    // 125, o1 = 0 and the depth centred, it is the root of 550² + 175², about 577; E1 is added on
    // top.
    const double s = Length3(L - E1, W / 2 - o1 - r, D / 2 - o2 - r);
    list.insertAt(new ConnectionPoint(0, 1, 2, s + E1, 0), -1);
    list.insertAt(new ConnectionPoint(0, 2, 0, E2 / 2, 0), -1);
    return 1;
}

int ItemClass1220::adjustableParameterPair(int& first, int& second)
{
    return unlockedInputPair(ToRoundOffsetWidth, ToRoundOffsetDepth, first, second);
}

int ItemClass1220::setValueByKind(int valueKind, double value, int a, int end)
{
    // Width, depth and length can be set through the rectangular end; other kinds and ends go to
    // the base class.
    if (a == 0 && end == 1) {
        if (valueKind == 0)
            return setParameterChecked(ToRoundWidth, value);
        if (valueKind == 1)
            return setParameterChecked(ToRoundDepth, value);
        if (valueKind == 3)
            return setParameterChecked(ToRoundLength, value);
    }
    return Item::setValueByKind(valueKind, value, a, end);
}

int ItemClass1220::offersField148()
{
    return (isParameterActive(ToRoundOffsetWidth) || isParameterActive(ToRoundOffsetDepth)) && onormCode == 0 &&
                   patternNumber != ToRoundTwistedPattern
               ? 1
               : 0;
}

// Changes entered offsets from centre distances to edge distances: with width 600 and diameter 250
// a 0 becomes 175. radiusToCentre is the exact reverse. Both write into the parameters, so a
// second call shifts them again. Special values are left alone, since adding to them would change
// which one is meant.
void ItemClass1220::radiusToThroat()
{
    const double p0 = parameterValue(ToRoundWidth), p1 = parameterValue(ToRoundDepth);
    const double p2 = parameterValue(ToRoundDiameter);
    if (isParameterActive(ToRoundOffsetWidth) && parameterValue(ToRoundOffsetWidth) < SpecialValueBase)
        parameterValue(ToRoundOffsetWidth) += p0 / 2 - p2 / 2;
    if (isParameterActive(ToRoundOffsetDepth) && parameterValue(ToRoundOffsetDepth) < SpecialValueBase)
        parameterValue(ToRoundOffsetDepth) += p1 / 2 - p2 / 2;
}

void ItemClass1220::radiusToCentre()
{
    const double p0 = parameterValue(ToRoundWidth), p1 = parameterValue(ToRoundDepth);
    const double p2 = parameterValue(ToRoundDiameter);
    if (isParameterActive(ToRoundOffsetWidth) && parameterValue(ToRoundOffsetWidth) < SpecialValueBase)
        parameterValue(ToRoundOffsetWidth) += p2 / 2 - p0 / 2;
    if (isParameterActive(ToRoundOffsetDepth) && parameterValue(ToRoundOffsetDepth) < SpecialValueBase)
        parameterValue(ToRoundOffsetDepth) += p2 / 2 - p1 / 2;
}

// ------------------------------------------------------------------------------------------------
// ONorm quantities

double ItemClass1220::onormDimensionValue(int code)
{
    switch (code) {
    case 1:
        return parameterValue(ToRoundDepth);
    case 2:
        return parameterValue(ToRoundWidth);
    case 4:
        return parameterValue(ToRoundDiameter);
    case 5:
        // o1 and o4 are working members and must be fresh. The call also undoes an allowance taken
        // before, so it should not come between takeRectangularAllowance and the use of L, E1 or
        // H.
        readDimensions();
        return -o1;
    case 6:
        readDimensions();
        return -o4;
    case 8:
        return parameterValue(ToRoundExtension1);
    case 9:
        return parameterValue(ToRoundLength);
    case 10:
        return parameterValue(ToRoundExtension2);
    default:
        return 0;
    }
}

// Has its own numbering, used by onormSecondDerivedValue: code 1 is the width here and the depth
// in onormDimensionValue.
double ItemClass1220::onormSecondDimensionValue(int code)
{
    switch (code) {
    case 1:
        return parameterValue(ToRoundWidth);
    case 4:
        return parameterValue(ToRoundDepth);
    case 6:
        return parameterValue(ToRoundDiameter);
    case 7:
        return parameterValue(ToRoundOffsetWidth);
    case 8:
        return parameterValue(ToRoundOffsetDepth);
    case 10:
        return parameterValue(ToRoundLength);
    default:
        return 0;
    }
}

const char* ItemClass1220::onormShortName()
{
    return patternNumber == ToRoundUrPattern ? "UR" : "";
}

double ItemClass1220::onormDerivedValue()
{
    const double a = onormDimensionValue(1), b = onormDimensionValue(2), c = onormDimensionValue(4);
    const double e5 = onormDimensionValue(5), e6 = onormDimensionValue(6), f = onormDimensionValue(9);
    // Compares half girths: 400 + 600 = 1000 against 250 * Pi / 2 = 393, so there the rectangle is
    // the larger end and sets the girth p.
    const bool roundLarger = a + b < c * Pi / 2;
    double p = 0, s = 0;
    if (onormCode == ToRoundOnorm50 - ToRoundOnormBase) {
        p = roundLarger ? Pi * c : 2 * (a + b);
        // s keeps its sign but is squared below, so only its size counts.
        s = std::fabs(e5) >= std::fabs(e6) ? e5 : e6;
    } else if (onormCode == ToRoundOnorm51 - ToRoundOnormBase) {
        if (roundLarger) {
            p = Pi * c;
            const double X = a - c + e6;
            s = std::fabs(X) >= std::fabs(e5) ? X : e6;
        } else {
            p = 2 * (a + b);
            // With the angle at 90 and no tilt this is the gap on the far side, o3: 600 - 250 - 50
            // = 300 for e5 = -50. The larger of the two gaps is used.
            const double Y = b - c + e5;
            s = std::fabs(Y) >= std::fabs(e5) ? Y : e5;
        }
    } else {
        return 0;
    }
    // Area as slanted length times girth: f = 600, s = 175 and p = 2000 give 625 * 2000 = 1250000,
    // which onormMinimumArea then takes with the code.
    return onormMinimumArea(CheckedSqrt(f * f + s * s) * p, onormCode);
}

double ItemClass1220::onormSecondDerivedValue()
{
    const auto g = [&](int i) { return onormSecondDimensionValue(i); };
    // One and a half times the larger girth times the length plus both offsets, with a floor of
    // 1000000. For 600 x 400 to 250 without offsets a length of 600 gives 1800000, while 300 gives
    // 900000 and is raised to the floor.
    return std::max(1.5 * std::max(2 * (g(1) + g(4)), Pi * g(6)) * (g(10) + g(8) + g(7)), 1000000.0);
}

double ItemClass1220::onormValue()
{
    readDimensions();
    // Picks up negative gaps alone, where the round stands out beyond the rectangle, and 0
    // otherwise. A gap of -50 makes the charged length 50 longer.
    const double A = std::min({o1, o3, 0.0}), B = std::min({o2, o4, 0.0});
    // L no longer holds the round extension after readDimensions, so adding E2 counts it once.
    return onormMinimumFirst(2 * (W + D) * onormMinimumSecond(L + E2 + std::fabs(A) + std::fabs(B)));
}
