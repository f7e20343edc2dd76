/*
 * Holds the round bend made of gores: its parameters, checks, flat pattern and model. The
 * constructor lays down the first parameter set and upgradeParameters adds the later ones, so new
 * and stored items reach the same layout. readDimensions turns the parameters into the working
 * values (diameters, throat, extensions, gore count) and builds the bend object from them;
 * development, checks, cost and model call it before they use those members. The flat pattern may
 * be developed several times while groups of gores are tried against the sheet sizes, and pattern
 * 231 replaces the last gore by a straight tail.
 */
#include "items/round/ItemClass1009.h"

#include "foundation/Dictionary.h"
#include "foundation/Trig.h"
#include "items/components/DevelopedSurface.h"
#include "items/components/SegmentedBend.h"
#include "items/model/CrossSection.h"
#include "items/model/ConnectionPoint.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <map>

namespace {

// The values are the positions at which the parameters are added, five in the constructor and the
// others in upgradeParameters. Stored records depend on these positions, so a new name goes at the
// end, together with a new set.
enum : int { GoredDiameter, GoredRadius, GoredAngle, GoredExtension1, GoredExtension2, GoredDiameter2, GoredShift,
             GoredTail, GoredLeg1, GoredLeg2 };
// Options 0 to 13 come from the constructor and 14 to 22 from the upgrade steps, in this order.
// Some loops run over ranges of these names, so the order matters there too.
enum : int { GoredCount, GoredSeam, GoredPieces, GoredOneByOne, GoredHidden4, GoredHidden5, GoredMeasure1,
             GoredHidden7, GoredHidden8, GoredAutoGroup, GoredValue10, GoredValue11, GoredValue12, GoredRepeat,
             GoredGroupFirst, GoredGroupLast, GoredJoint, GoredMeasure2, GoredAllInOne, GoredSheetSize,
             GoredModelValue, GoredQuarterMarks, GoredLegs };

constexpr int GoredMitrePattern83 = 83;
constexpr int GoredTailPattern = 231;
constexpr int GoredPattern326 = 326, GoredPattern327 = 327;
constexpr int GoredModelPattern523 = 523, GoredModelPattern2523 = 2523, GoredModelPattern2097 = 2097;
constexpr int GoredAlternativePatterns = 2000;
constexpr int GoredThroatLabel = 6, GoredCentreLabel = 116;
constexpr double GoredSpecial = 1000000;
// Minimum sizes in unit scales: the radius and what is left of an extension past the half gore's throat.
constexpr double GoredShortestRadius = 0.2, GoredShortestEnd = 0.04;
constexpr int GoredRoundSection = 2;
// The tail's extension is a straight strip the job item makes from its marker.
constexpr int GoredTailStripText = 1380, GoredStripMode = 2;

const int32_t GoredRadiusNames[] = {1810, 161, -1};
const int32_t GoredSheetNames[] = {1604, -1};
const int32_t GoredNoYes[] = {65, 66, -1};
const int32_t GoredMeasures[] = {113, 114, 115, -1};
const int32_t GoredJoints[] = {171, 2406, -1};
// The option's value is the place in this list: 0 leaves the radius as entered, 1 derives it from
// legs measured without the extensions, 2 from legs that include them.
const int32_t GoredLegChoices[] = {65, 66, 4458, -1};
const int32_t GoredPositions[] = {0, 2, 3, 5, 6, 1, 4, 2147483647};

bool GoredPatternIs(int pattern, std::initializer_list<int> list)
{
    for (int p : list)
        if (p == pattern)
            return true;
    return false;
}

} // namespace

ItemClass1009::ItemClass1009(int32_t patternNumber)
{
    // Pattern 0 gives an item without parameters or options, so methods that read a parameter by
    // its number cannot be used on it yet.
    if (patternNumber == 0)
        return;
    // Only the first set belongs here. A sixth parameter added at this place would push the second
    // diameter from number 5 to 6 when the step for set 4 appends it.
    addParameter(InDatabaseUnits(new Parameter(GoredDiameter, 400, 76, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(GoredRadius, 200, GoredThroatLabel, UnitKindLength)));
    addParameter(new Parameter(GoredAngle, 90, 3, UnitKindPlain));
    addParameter(InDatabaseUnits(new Parameter(GoredExtension1, 50, 5, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(GoredExtension2, 50, 4, UnitKindLength)));
    addOption(new IntegerOption(GoredCount, 4, 2, 20, 78));
    addOption(new RangeOption(GoredSeam, 0, 0, 360, 98));
    addOption(new IntegerOption(GoredPieces, 0, 1, 6, 99));
    addOption(new ChoiceOption(GoredOneByOne, 0, 100, GoredNoYes));
    addOption(new IntegerOption(GoredHidden4, 0, 0, 10, 101));
    addOption(new IntegerOption(GoredHidden5, -1, -1, 40, 102));
    addOption(new ChoiceOption(GoredMeasure1, 0, 112, GoredMeasures));
    addOption(new RangeOption(GoredHidden7, 0, 0, 100, 105));
    addOption(new IntegerOption(GoredHidden8, 30, 0, 90, 106));
    addOption(new ChoiceOption(GoredAutoGroup, 0, 107, GoredNoYes));
    addOption(new IntegerOption(GoredValue10, 0, 0, 90, 108));
    addOption(new RangeOption(GoredValue11, 0, 0, 100, 109), 1);
    addOption(new IntegerOption(GoredValue12, 4, 1, 99, 110));
    addOption(new IntegerOption(GoredRepeat, 0, 0, 99, 111));
    this->patternNumber = patternNumber;
    const int p = patternNumber;
    // These kinds are a starting point: upgradeParameters sets the state of several of the same
    // options again, the pieces and the repeat count among them, and then hides what the pattern
    // does not use.
    const auto inactive = [this](int k) { option(k)->kind = 3; };
    if (p == GoredPattern327)
        inactive(GoredSeam);
    if (GoredPatternIs(p, {GoredPattern326, GoredPattern327}))
        inactive(GoredPieces);
    if (GoredPatternIs(p, {GoredPattern326, GoredMitrePattern83}))
        inactive(GoredOneByOne);
    if (GoredPatternIs(p, {GoredPattern326, GoredPattern327, GoredMitrePattern83}))
        inactive(GoredHidden4), inactive(GoredAutoGroup), inactive(GoredValue10);
    if (p == GoredPattern327)
        inactive(GoredHidden5);
    if (p == GoredMitrePattern83)
        inactive(GoredHidden7), inactive(GoredHidden8);
    if (GoredPatternIs(p, {61, 97, GoredPattern326, GoredPattern327}))
        inactive(GoredValue12), inactive(GoredRepeat);
}

ItemClass1009::~ItemClass1009() = default;

// In these patterns the radius parameter runs to the centreline and not to the throat, the outlet
// has a diameter of its own, and the gores are laid out one by one.
bool ItemClass1009::centrelineFamily() const
{
    return GoredPatternIs(patternNumber, {97, 142, GoredModelPattern2097});
}

bool ItemClass1009::hasTail() const
{
    return patternNumber == GoredTailPattern;
}

// Two gores with radius 0 meet in a single joint. The answer depends on current values, so
// changing the radius or the count changes how the radius and the extensions are read. The
// centreline and tail patterns never count as a mitre.
bool ItemClass1009::isMitre()
{
    return !centrelineFamily() && !hasTail() && int(optionValue(GoredCount)) == 2 &&
           parameterValue(GoredRadius) == 0;
}

// ------------------------------------------------------------------------------------------------
// Parameters

void ItemClass1009::upgradeParameters()
{
    setOptionState(GoredPieces, OptionKindInteger);
    // The constructor starts the pieces at 0, below the option's minimum of 1. Later code divides
    // the full circle by this number.
    if (optionValue(GoredPieces) == 0)
        optionValue(GoredPieces) = 1;
    for (int k : {GoredHidden4, GoredHidden5, GoredHidden7, GoredHidden8})
        hideOption(k);
    setOptionState(GoredMeasure1, OptionKindChoice);
    setOptionState(GoredValue10, OptionKindInteger);
    setOptionState(GoredValue12, OptionKindInteger);
    setOptionState(GoredRepeat, OptionKindInteger);
    setOptionState(GoredValue11, OptionKindNumber);
    setOptionMinimum(GoredValue12, 0);
    setOptionMinimum(GoredRepeat, 1);
    // For the other patterns the repeat count is hidden here, and developFlatPattern then sets no
    // copies, because it asks whether the option is active.
    if (patternNumber != GoredMitrePattern83)
        hideOption(GoredValue11), hideOption(GoredValue12), hideOption(GoredRepeat);

    // Each step runs when the stored set is older than its number and then raises the number, so a
    // record of set 6 skips to the step for set 7. The order of the steps fixes the positions of
    // what they add and must not change.
    if (parameterSetVersion < 2) {
        addOption(new IntegerOption(GoredGroupFirst, 0, 0, 20, 2304));
        addOption(new IntegerOption(GoredGroupLast, 0, 0, 20, 2305));
        parameterSetVersion = 2;
    }
    if (parameterSetVersion < 3) {
        addOption(new ChoiceOption(GoredJoint, 0, 2407, GoredJoints));
        parameterSetVersion = 3;
    }
    setOptionState(GoredJoint, OptionKindChoice);
    if (parameterSetVersion < 4) {
        addParameter(InDatabaseUnits(new Parameter(GoredDiameter2, 200, 97, UnitKindLength)));
        addParameter(InDatabaseUnits(new Parameter(GoredShift, 0, 967, UnitKindLength)));
        addOption(new ChoiceOption(GoredMeasure2, 0, 104, GoredMeasures));
        parameterSetVersion = 4;
    }
    if (parameterSetVersion < 5) {
        if (auto* joint = dynamic_cast<ChoiceOption*>(option(GoredJoint)))
            joint->addChoice(38);
        parameterSetVersion = 5;
    }
    // Whatever an older file stored as the third joint kind, it reads as the current one.
    if (auto* joint = dynamic_cast<ChoiceOption*>(option(GoredJoint))) {
        const int32_t joints[] = {171, 2406, 38, -1};
        joint->setChoices(joints);
    }
    if (parameterSetVersion < 6) {
        addParameter(InDatabaseUnits(new Parameter(GoredTail, 0, 1047, UnitKindLength)));
        parameterSetVersion = 6;
    }
    if (parameterSetVersion < 7) {
        addOption(new RangeOption(GoredAllInOne, 0, 0, 10, 3673));
        parameterSetVersion = 7;
    }
    if (parameterSetVersion < 8) {
        // The default of 1000000 lies far outside the range 0 to 50. It is the special value,
        // whose name is attached after the steps.
        addOption(new RangeOption(GoredSheetSize, GoredSpecial, 0, 50, 4268));
        parameterSetVersion = 8;
    }
    if (parameterSetVersion < 9) {
        addOption(new RangeOption(GoredModelValue, 0, 0, 10, 4609));
        parameterSetVersion = 9;
    }
    // This stands outside the version steps, so the option is hidden for the other patterns
    // whichever set the record came from.
    if (!GoredPatternIs(patternNumber, {GoredModelPattern523, GoredModelPattern2523}))
        hideOption(GoredModelValue);
    if (parameterSetVersion < 10) {
        addOption(new ChoiceOption(GoredQuarterMarks, 0, 4802, GoredNoYes));
        parameterSetVersion = 10;
    }
    // The last step compares with CurrentVersion itself. Before a further set is added, this step
    // needs its own fixed number; otherwise a record that already has the legs would get them a
    // second time.
    if (parameterSetVersion < CurrentVersion) {
        addParameter(InDatabaseUnits(new Parameter(GoredLeg1, 400, 3645, UnitKindLength)));
        addParameter(InDatabaseUnits(new Parameter(GoredLeg2, 400, 3644, UnitKindLength)));
        addOption(new ChoiceOption(GoredLegs, 0, 4840, GoredLegChoices));
        parameterSetVersion = CurrentVersion;
    }
    setOptionSpecialValues(GoredSheetSize, GoredSheetNames);

    const bool centreline = centrelineFamily(), tail = hasTail();
    if (!tail)
        hideParameter(GoredTail);
    if (!centreline && !tail)
        hideParameter(GoredDiameter2), hideOption(GoredMeasure2);
    if (!centreline)
        setOptionState(GoredAutoGroup, OptionKindChoice);
    // Hiding the one-by-one option does not switch it off for these patterns: developFlatPattern
    // takes an inactive option here as 1. With the automatic grouping hidden too, they have no
    // groups to choose.
    if (centreline) {
        for (int k : {GoredOneByOne, GoredGroupFirst, GoredGroupLast, GoredValue10, GoredAutoGroup})
            hideOption(k);
        setParameterLabel(GoredRadius, GoredCentreLabel);
    }
    if (centreline || tail) {
        setParameterLabel(GoredDiameter, 96);
        setOptionLabel(GoredMeasure1, 103);
    }
    // Only pattern 142 lets the user enter the shift. For the others it is a calculated 0, and
    // readDimensions can pass it to the bend without asking for the pattern.
    if (patternNumber != 142)
        setCalculatedParameter(GoredShift, 0);
    setParameterOrderKeys(GoredPositions);
    if (centreline) {
        hideOption(GoredAllInOne);
    } else {
        setParameterSpecialValues(GoredRadius, GoredRadiusNames);
        if (tail)
            hideOption(GoredAllInOne);
    }
    // The constructor's limit for the gore count is 20; the one in force after this is 100. An
    // option that is not a range option gives null and is left alone.
    if (auto* count = dynamic_cast<RangeOption*>(option(GoredCount)))
        count->setMaximum(100);
    if (auto* pieces = dynamic_cast<RangeOption*>(option(GoredPieces)))
        pieces->setMaximum(10);
    if (GoredPatternIs(patternNumber, {GoredModelPattern523, GoredModelPattern2523, GoredModelPattern2097})) {
        // Patterns for the model only lose options 1 to 19 except 6, the inlet's measure, which
        // readDimensions still applies to the diameter. Options 20 to 22 are outside the loop, so
        // the legs stay available.
        for (int k = GoredSeam; k <= GoredSheetSize; ++k)
            if (k != GoredMeasure1)
                hideOption(k);
        setOptionMinimum(GoredCount, 2);
    }
    setParameterSpecialValue(GoredExtension1);
    setParameterSpecialValue(GoredExtension2);
}

int ItemClass1009::takeDimensionRecord(const DimensionRecord& record)
{
    // The upgrade has to come first, because parameters 5 and 6, filled below, do not exist in the
    // first set.
    ensureCalculated();
    // Read by parameter number: entry 1 says that the radius comes from the record's dimension 4,
    // and entry 5 that the second diameter comes from dimension 3.
    const int dims[] = {1, 4, 5, 17, 18, 3, 8};
    for (int n = 0; n < 7; ++n)
        takeRecordDimension(dims[n], n, record);
    takeRecordDimensionIntoOption(1, GoredCount, record);
    takeRecordDimensionIntoOption(2, GoredSeam, record);
    takeRecordDimensionIntoOption(3, GoredPieces, record);
    if (optionValue(GoredPieces) == 0)
        optionValue(GoredPieces) = 1;
    takeRecordDimensionIntoOption(4, GoredOneByOne, record);
    takeRecordDimensionIntoOption(5, GoredHidden4, record);
    // Record options 1 to 7 go to options 5 to 11 in order. The assignments for single patterns
    // after the loop overwrite part of this, so they have to stay behind it: for pattern 97,
    // option 7 first gets record option 3 and then 4.
    for (int i = 1; i <= 7; ++i)
        takeRecordOption(i, GoredHidden5 + i - 1, record);
    if (patternNumber == GoredMitrePattern83) {
        takeRecordOption(3, GoredValue12, record);
        takeRecordOption(4, GoredValue11, record);
        takeRecordOption(5, GoredRepeat, record);
    }
    if (GoredPatternIs(patternNumber, {97, 142})) {
        takeRecordOption(4, GoredHidden7, record);
        takeRecordOption(5, GoredHidden8, record);
    }
    return 1;
}

int ItemClass1009::category()
{
    return patternNumber <= GoredAlternativePatterns ? CategoryRound : CategoryRoundAlternative;
}

int ItemClass1009::kind()
{
    return GoredPatternIs(patternNumber, {GoredModelPattern523, GoredModelPattern2523, GoredModelPattern2097})
               ? ItemKindModelOnly
               : ItemKindOrdinary;
}

// ------------------------------------------------------------------------------------------------
// Radius conventions

void ItemClass1009::radiusToThroat()
{
    const double D = parameterValue(GoredDiameter), A = parameterValue(GoredAngle);
    // A mitre's radius must stay 0, so the change of reference goes into the extensions. With
    // diameter 400 and angle 90 each loses tan 45 x 200 = 200, and an extension of 250 to the
    // corner becomes 50. Other bends move the radius: 400 to the centre becomes 200 to the throat.
    if (isMitre()) {
        parameterValue(GoredExtension1) -= tand(A / 2) * D / 2;
        parameterValue(GoredExtension2) -= tand(A / 2) * D / 2;
        setParameterLabel(GoredRadius, GoredThroatLabel);
    } else {
        moveRadius(-D / 2, GoredThroatLabel);
    }
}

void ItemClass1009::radiusToCentre()
{
    // The exact reverse of radiusToThroat. A mitre is still a mitre afterwards, as its radius is
    // not touched, so going to the centre and back restores the extensions.
    const double D = parameterValue(GoredDiameter), A = parameterValue(GoredAngle);
    if (isMitre()) {
        parameterValue(GoredExtension1) += tand(A / 2) * D / 2;
        parameterValue(GoredExtension2) += tand(A / 2) * D / 2;
        setParameterLabel(GoredRadius, GoredCentreLabel);
    } else {
        moveRadius(D / 2, GoredCentreLabel);
    }
}

// ------------------------------------------------------------------------------------------------
// Working values

void ItemClass1009::readDimensions()
{
    // The bend is rebuilt and the point list emptied on every call, so repeated calls do not pile
    // up points. A pointer or reference into the old bend is invalid from here on.
    bend.reset();
    points.clear();
    ensureCalculated();
    const bool secondDiameter = isParameterActive(GoredDiameter2);
    const int end1 = secondDiameter ? 2 : sameConnectorKind(2, 3, 0);
    d1 = sizeWithConnectorParam(parameterValue(GoredDiameter), 0, GoredMeasure1, end1);
    d2 = secondDiameter ? sizeWithConnectorParam(parameterValue(GoredDiameter2), 0, GoredMeasure2, 3) : d1;
    gores = int(optionValue(GoredCount));
    setJointQuantity(gores);
    angle = parameterValue(GoredAngle);
    const bool centre = ownerSetting() != 0;
    const bool kind10 = isOwnerKind10();
    // Three ways to the throat: the centreline patterns take half the inlet's working diameter off
    // the radius, a mitre has none, and the rest leave the choice to resolveThroat. d1 must be
    // known before this, since it may differ from the diameter entered.
    if (centrelineFamily()) {
        throat = parameterValue(GoredRadius) - d1 / 2;
    } else if (isMitre()) {
        throat = 0;
    } else {
        throat = resolveThroat(d1, kind10 ? parameterValue(GoredDiameter) : -1);
    }
    extension1 = parameterOrConnectorValue(GoredExtension1, 2);
    extension2 = parameterOrConnectorValue(GoredExtension2, 3);
    // With a nonzero owner setting a mitre's extensions are entered up to the corner of the
    // centrelines. The bend needs them from the arc's ends, so 250 at diameter 400 and 90 degrees
    // becomes 50.
    if (isMitre() && centre) {
        extension1 -= d1 / 2 * tand(angle / 2);
        extension2 -= d2 / 2 * tand(angle / 2);
    }
    extra1 = extra2 = 0;
    const int legs = int(optionValue(GoredLegs));
    if (legs > 0) {
        setParameterSecondary(GoredRadius);
        const bool withExtensions = legs == 2;
        // The shorter leg fixes the arc and the longer one gets the rest as extra straight length.
        // With diameter 400, angle 90, legs 400 and 500 and choice 1, J is 500 and K is 100;
        // extra2 becomes 100 and the throat (500 - 100) / tan 45 - 200 = 200.
        const double J = withExtensions ? parameterValue(GoredLeg2) - extension2 : parameterValue(GoredLeg2);
        const double K = J - (withExtensions ? parameterValue(GoredLeg1) - extension1 : parameterValue(GoredLeg1));
        if (K > 0)
            extra2 = K;
        else if (K < 0)
            extra1 = -K;
        throat = (J - extra2) / tand(angle / 2) - d1 / 2;
        // The derived radius is written back in the convention the parameter is read in: in the
        // example 400 when measured to the centre, 200 when measured to the throat. The entered
        // radius is lost by this.
        parameterValue(GoredRadius) = centrelineFamily() || centre ? throat + d1 / 2 : throat;
        // The extras are added only now, because the legs above were reduced by the plain
        // extensions. Later code finds both in extension1 and extension2, and extra1 and extra2
        // keep the extra share alone.
        extension1 += extra1;
        extension2 += extra2;
    } else {
        setParameterPrimary(GoredRadius);
    }
    // For the tail pattern the gores keep the inlet's size up to the last joint; the reduction to
    // d2 happens in the tail. The other patterns hand the bend both diameters.
    bend = std::make_unique<RoundSegmentedBend>(this, d1, hasTail() ? d1 : d2, throat, angle, extension1,
                                                extension2, parameterValue(GoredShift), gores);
}

double ItemClass1009::costMeasure()
{
    // Refreshes the working values and gives the arc length of the centreline without the
    // extensions: throat 200, diameter 400 and 90 degrees give 400 x 1.5708 = 628.3.
    readDimensions();
    return (throat + d1 / 2) * angle * DegreesToRadians;
}

double ItemClass1009::secondLength()
{
    return parameterValue(GoredAngle);
}

int ItemClass1009::addConnectionPoints(DynPtrArray<ConnectionPoint>& list)
{
    const double position = costMeasure() + (extension1 + extension2) / 2;
    list.insertAt(new ConnectionPoint(0, 1, 2, position, angle), -1);
    return 1;
}

void ItemClass1009::declareConnectors()
{
    declareConnectorMode3(0, 0, GoredRoundSection, -1, "");
    declareConnector(0, 0, GoredRoundSection, -1, "", 1);
    // The patterns with a second diameter tie the outlet's connector to that parameter; in the
    // others both ends refer to parameter 0.
    const bool second = GoredPatternIs(patternNumber, {97, 142, GoredTailPattern, GoredModelPattern2097});
    declareConnector(second ? GoredDiameter2 : 0, second ? GoredDiameter2 : 0, GoredRoundSection, -1, "", 1);
    declareSeam(0, 0, "");
}

// ------------------------------------------------------------------------------------------------
// Checks and the thickness pass

int ItemClass1009::checkDimensions(int)
{
    const double u = unitScale();
    // Gives the number of the first parameter out of range. Diameter and angle are tested before
    // readDimensions because the working values are derived from them; with legs it divides by the
    // tangent of half the angle, which is zero at angle 0.
    if (!parameterInRange(GoredDiameter, u, NoUpperLimit()))
        return GoredDiameter;
    if (!parameterInRange(GoredAngle, 1, 360))
        return GoredAngle;
    readDimensions();
    const bool mitre = isMitre();
    const bool loose = patternNumber == GoredModelPattern2523;
    // Radius 0 is accepted for two gores, which make a mitre, while four gores with radius 0 are
    // reported as a wrong radius. Pattern 2523 skips both tests.
    if (!(loose && !mitre)) {
        if (!mitre && !parameterInRange(GoredRadius, GoredShortestRadius * u, NoUpperLimit()))
            return GoredRadius;
        if (!parameterInRange(GoredRadius, 0, NoUpperLimit()))
            return GoredRadius;
    }
    // An extension may be negative as long as the straight piece at the throat outlasts it. With E
    // at 60 and a unit scale of 1, an extension of -50 leaves 10 and passes, while -60 leaves 0
    // and is refused except in pattern 2523.
    const double E = bend ? bend->throatHalfStraight : 0;
    const double least = loose ? 0 : GoredShortestEnd * u;
    if (parameterValue(GoredExtension1) + E < least)
        return GoredExtension1;
    if (parameterValue(GoredExtension2) + E < least)
        return GoredExtension2;
    return DimensionsValid;
}

void ItemClass1009::adjustDimensionsForThickness()
{
    // The radius comes first because readDimensions must still see the diameter without the
    // thickness. A throat radius shrinks by the allowance so that the centreline stays: if the
    // allowance is 0.8 and the diameter gains twice that, 199.2 + 401.6 / 2 is again 400.
    if (!centrelineFamily() && (ownerSetting() == 0 || parameterSpecialIndex(GoredRadius) >= 0)) {
        readDimensions();
        parameterValue(GoredRadius) =
            ownerSetting() != 0 ? bend->centreRadius : bend->throatRadius - thicknessAllowance();
    }
    addDoubleThickness(GoredDiameter);
    addDoubleThickness(GoredDiameter2);
    addSectionAllowance(GoredExtension1, 0);
    addSectionAllowance(GoredExtension2, 0);
}

// ------------------------------------------------------------------------------------------------
// The flat pattern

// A group splits the strips into up to three runs: the gores before it, the group, the gores after it.
std::vector<ItemClass1009::GoreRun> ItemClass1009::groupRuns(int oneByOne, int first, int last) const
{
    // The tail takes the place of the last gore, so no run may reach it. With six gores and the
    // group 3 to 4 the runs are 1-2, 3-4 and 5-6; a group from 1 to 6 leaves one run, as empty
    // ones are dropped.
    const int lastGore = hasTail() ? gores - 1 : gores;
    std::vector<GoreRun> runs;
    auto add = [&](int from, int to) {
        if (from <= to)
            runs.push_back({from, to, oneByOne});
    };
    if (oneByOne || first < 1) {
        add(1, lastGore);
    } else {
        if (first > 1)
            add(1, first - 1);
        add(first, std::min(last, lastGore));
        if (last < lastGore)
            add(last + 1, lastGore);
    }
    return runs;
}

void ItemClass1009::developGroups(int pieces, int oneByOne, const std::vector<GoreRun>& runs, std::vector<int>& ends)
{
    Passer passer;
    passer.addInt1(1);
    passer.addInt1(2);
    passer.addInt1(3);
    passer.addInt2(1);
    const int jointKind = int(optionValue(GoredJoint));
    const int markMode = jointKind == 1 ? 2 : jointKind == 2 ? 3 : 0;
    if (optionValue(GoredQuarterMarks) == 1)
        bend->markMode = markMode;
    ends.clear();
    // The pieces are copied to the item after each run, so ends[r] is one past the last part of
    // run r. If two runs give three and two parts, ends holds 3 and 5. This works only when the
    // part list was empty before.
    for (const GoreRun& run : runs) {
        bend->develop(&passer, pieces, oneByOne, optionValue(GoredSeam), markMode, run.from, run.to);
        bend->copyPiecesToOwner();
        ends.push_back(parts.count());
    }
}

// The automatic grouping: while a part is too large for the sheets the next group is tried, 1-1, 1-2 ...
// 1-n, 2-2 ... n-n, and when none fits the gores go one by one. Answers 1 to develop again.
template <class TooLarge>
int ItemClass1009::nextGrouping(int& state, int& oneByOne, TooLarge tooLarge)
{
    // The sheets are asked only when the automatic grouping is on and the gores are not already
    // laid one by one. That also ends the search: after the switch to one by one the next call
    // stops here.
    if (optionValue(GoredAutoGroup) == 0 || oneByOne)
        return 0;
    if (!tooLarge())
        return 0;
    // These refer to the item's own options, so each candidate is written into the item. The
    // caller reads it from there in the next round, and the grouping that fits stays stored.
    double& first = optionValue(GoredGroupFirst);
    double& last = optionValue(GoredGroupLast);
    if (state == 0) {
        first = 1;
        last = 0;
        state = 1;
    }
    if (state == 1) {
        // With three gores the search passes 1-1, 1-2 and 1-3; the next last gore would be 4, so
        // it goes on with 2-2, 2-3 and 3-3. Then the first gore would be 4, the group is cleared
        // and the gores are laid one by one.
        last += 1;
        if (last <= gores && (!hasTail() || last <= gores - 1))
            return 1;
        first += 1;
        if (first > gores) {
            state = 2;
            oneByOne = 1;
            first = last = 0;
        } else {
            last = first;
        }
        return 1;
    }
    return 0;
}

// A run's parts are the same in every grouping that holds it, and the sheets judge each part on its own, so
// a run found too large once makes every later grouping holding it too large without developing it.
void ItemClass1009::developFlatPattern()
{
    developments = groupingsDeveloped = 0;
    if (GoredPatternIs(patternNumber, {GoredModelPattern523, GoredModelPattern2523})) {
        resetParts(1);
        return;
    }
    int state = 0;
    int oneByOne = isOptionActive(GoredOneByOne) ? int(optionValue(GoredOneByOne)) : centrelineFamily() ? 1 : 0;
    // The run in the key includes its one-by-one mark, so finding all the gores too large as one
    // group does not rule out the same gores laid singly.
    std::map<std::pair<GoreRun, int>, bool> tooLargeRuns;   // by run and pieces round
    std::vector<GoreRun> runs;
    std::vector<int> ends;
    int pieces = 1;
    bool developed = false;
    auto develop = [&] {
        resetParts(1);
        // The copies are set on the bend that this round's readDimensions has built, so they have
        // to be set again for each development.
        if (isOptionActive(GoredRepeat) && optionValue(GoredAllInOne) == 0)
            bend->setCopies(std::max(1, int(optionValue(GoredRepeat))));
        developGroups(pieces, oneByOne, runs, ends);
        ++groupingsDeveloped;
        developed = true;
    };
    // Answers whether the current grouping is too large. A grouping that was not developed was
    // skipped for a run known to be too large, so it answers yes without asking the sheets.
    // Otherwise the part numbers reported are matched to runs through ends, and each run's result
    // is kept.
    auto judge = [&] {
        if (!developed)
            return true;
        std::vector<int32_t> tooLarge;
        const bool any = findPartsTooLarge(tooLarge);
        for (size_t r = 0; r < runs.size(); ++r) {
            const int from = r == 0 ? 0 : ends[r - 1], to = ends[r];
            const bool large = std::any_of(tooLarge.begin(), tooLarge.end(), [&](int32_t i) { return i >= from && i < to; });
            tooLargeRuns[{runs[r], pieces}] = large;
        }
        return any;
    };
    do {
        // Needed in every round: the group options may have changed, and development works on the
        // bend this creates.
        readDimensions();
        pieces = std::max(1, int(optionValue(GoredPieces)));
        int first = int(optionValue(GoredGroupFirst)), last = int(optionValue(GoredGroupLast));
        // A nonzero value overrides pieces, one-by-one and group: all gores go into one run with
        // one piece round. The limits for the tail still apply after it.
        if (optionValue(GoredAllInOne) != 0) {
            oneByOne = 0;
            pieces = 1;
            first = 1;
            last = gores;
        }
        if (hasTail() && last > gores - 1)
            last = gores - 1;
        // A group without an end runs to the last gore but one: with five gores and a start at 2
        // the runs are 1, 2-4 and 5.
        if (last < 1)
            last = gores - 1;
        if (hasTail() && first == 0)
            first = 1;
        runs = groupRuns(oneByOne, first, last);
        developed = false;
        // With four gores, group 1-1 gives the runs 1-1 and 2-4, and group 2-4 gives the same two.
        // If 2-4 was too large the first time, the second grouping is passed over.
        // developEveryGrouping turns this shortcut off.
        const bool known = !developEveryGrouping && std::any_of(runs.begin(), runs.end(), [&](const GoreRun& run) {
            const auto found = tooLargeRuns.find({run, pieces});
            return found != tooLargeRuns.end() && found->second;
        });
        if (!known)
            develop();
        // Counts every grouping considered, skipped ones included, while groupingsDeveloped counts
        // the real developments.
        ++developments;
    } while (nextGrouping(state, oneByOne, judge));
    // The grouping ended on has been developed (none is skipped before the sheets are asked); kept so that
    // the parts are always those of the grouping ended on.
    if (!developed)
        develop();
    // The tail comes after the search because each development empties the part list. Its parts
    // therefore take no part in the judgement of sheet sizes.
    if (hasTail())
        developTail();
}

// Pattern 231: the last gore is a straight tail, from the last joint plane (an ellipse) to a round end
// square to the outlet, the tail's length further on.
void ItemClass1009::developTail()
{
    readDimensions();
    if (!bend || !bend->developable())
        return;
    const int P = std::max(1, int(optionValue(GoredPieces)));
    const double step = 360.0 / P, start = optionValue(GoredSeam) - 90;
    // The number of segments is raised to a multiple of the pieces so that the seams can fall on
    // segment points: three pieces and a row value of 32 give 33.
    const int m = roundUpToMultiple(P, diameterRowValue(d2));
    // The bend's centre lies on the x axis at R, and angles are taken round it: the outlet is at
    // 180 - angle and the last joint half a mitre before it. With angle 90 and a half mitre of 15
    // these are 90 and 105 degrees. The joint lies R / cos 15 out, beyond the arc.
    const double R = throat + d1 / 2, h = bend->halfMitre, a = 180 - angle;
    const Point3D C = Point3D().plusX(R);
    const Point3D joint = C.polarXY(R / cosd(h), a + h);
    const Point3D end = C.polarXY(R, a).polarXY(parameterValue(GoredTail), a - 90);
    // The last joint is the gores' (of the inlet's size); the tail reduces from it to the outlet's round end.
    CrossSection mitre = CrossSection::constructOvalByFlats(joint, d1 / 2 / cosd(h), d1 / 2, a + h, m, 0, 0);
    CrossSection round = CrossSection::constructRound(end, d2, a, m);
    std::vector<int32_t> splits;
    for (int i = 0; i < P; ++i) {
        // Seams that fall on the same segment point are entered once, so that the surface is not
        // split twice at one place.
        const int index = segmentIndexForAngle(NormaliseAngle(start + i * step), m, 0);
        if (std::find(splits.begin(), splits.end(), index) == splits.end())
            splits.push_back(index);
    }
    Passer passer;
    passer.addInt1(1);
    passer.addInt1(2);
    passer.addInt2(1);
    DevelopedSurface surface(this, &mitre, &round, splits, &passer, 0, 0);
    // Steps along the true circumference, not the chords of the polygon: diameter 400 in 32
    // segments gives 39.27, where the chord is 39.21. Added up, the edges keep the full girth.
    surface.girthStepA = d1 * Pi / m;
    surface.girthStepB = d2 * Pi / m;
    surface.developPieces(0);
    surface.copyPiecesToOwner();
    addConnectorStrip(d2, parameterValue(GoredExtension2), 2, DictionaryText(GoredTailStripText), 0, GoredStripMode);
}

// ------------------------------------------------------------------------------------------------
// The model

// The tail as its development has it: from the last joint's ellipse to the outlet's round end at T, then the
// outlet's extension; the tail's length shown between Q (where the gores' end would stand) and T.
void ItemClass1009::buildTailModel(Pattern3d& model, const Point3D& C, const Point3D& Q, const Point3D& T)
{
    // The same joint and end as in developTail, but with the model's own segment count, since no
    // seams have to fall on points here. The geometry of the two has to be changed together.
    const int ns = segmentSetting();
    const double R = throat + d1 / 2, h = bend->halfMitre, a = 180 - angle;
    const Point3D joint = C.polarXY(R / cosd(h), a + h);
    CrossSection mitre = CrossSection::constructOvalByFlats(joint, d1 / 2 / cosd(h), d1 / 2, a + h, ns, 0, 0);
    CrossSection round = CrossSection::constructRound(T, d2, a, ns);
    model.loftCrossSections(mitre, round, 2, 1, 0, 0, 0);
    // An extension may be zero or negative and still pass the checks; then no straight run is
    // drawn.
    if (extension2 > 0)
        model.addRoundRunSimple(extension2, T, d2, 360 - angle, ns, 3);
    model.addLine(C, Q, 2, 9);
    model.addLine(T, Q, 2, 9);
    model.annotateDimension(GoredTail, Point3D((T.x + Q.x) / 2, (T.y + Q.y) / 2, (T.z + Q.z) / 2), 9, 0, 0);
}

void ItemClass1009::fillModel(Pattern3d* model)
{
    readDimensions();
    if (!model || !bend)
        return;
    if (GoredPatternIs(patternNumber, {GoredModelPattern523, GoredModelPattern2523, GoredModelPattern2097}))
        bend->setLoftStyle(0);
    // Pattern 231: the gores stop at the last joint, from which the tail runs to the outlet.
    if (hasTail())
        bend->setModelGoreCount(gores - 1);
    const double A = angle, R = throat + d1 / 2;
    // The inlet's centre is the origin. With R 400 and angle 90 the bend's centre is (400, 0) and
    // the arc ends at (400, 400); a tail of 100 leaves the arc along its tangent and ends at (500,
    // 400).
    const Point3D O, C = O.plusX(R), Q = C.polarXY(R, 180 - A);
    const Point3D T = hasTail() ? Q.polarXY(parameterValue(GoredTail), 180 - A - 90) : Q;
    buildGoredModel(*model, *bend, &T);
    // The corner of the two centrelines (none for a bend of 180 degrees, whose centrelines run parallel),
    // and the first leg's end at that corner in the point list.
    const double s = sind(A);
    // The distance (R - R cos A) / sin A equals R tan(A / 2). In the example it is 400 back from
    // (400, 400), which gives the corner (0, 400). The test also keeps out 360 degrees, where the
    // sine is zero as well.
    if (std::fabs(s) > 1e-9)
        model->setReferencePoint(Q.polarXY((R - R * cosd(A)) / s, 180 - A + 90));
    Point3D leg = O.plusY(tand(A / 2) * R);
    leg.style = -1;
    points.insertAt(leg);
    auto middle = [](const Point3D& p, const Point3D& q) {
        return Point3D((p.x + q.x) / 2, (p.y + q.y) / 2, (p.z + q.z) / 2);
    };
    if (hasTail())
        buildTailModel(*model, C, Q, T);
    // A mitre measured to the centreline: its extensions shown from the corner of the centrelines.
    if (isMitre() && ownerSetting() != 0) {
        // extension1 has already been reduced to the arc's end, while the parameter still holds
        // the length to the corner. With 50 and 250 the line runs from y = -50 to y = 200, the
        // corner for R 200 at 90 degrees.
        const Point3D start = O.minusY(extension1), corner = start.plusY(parameterValue(GoredExtension1));
        const Point3D end = T.polarXY(extension2, 90 - A);
        model->addLine(start, corner, 2, 9);
        model->addLine(end, corner, 2, 9);
        model->annotateDimension(GoredExtension1, middle(start, corner), 9, 0, 0);
        model->annotateDimension(GoredExtension2, middle(end, corner), 9, 0, 0);
    }
    // The legs the radius was taken from, from the ends (or the extensions' ends) to the corner.
    if (optionValue(GoredLegs) > 0) {
        // With choice 1 a leg starts where the entered extension would begin, so only the extra
        // length is passed; with choice 2 it starts at the extension's far end. For legs 400 and
        // 500 with choice 1, R 400 and 90 degrees, the second starts at (500, 400) and both end at
        // (0, 400).
        const bool withExtensions = optionValue(GoredLegs) == 2;
        const Point3D S1 = O.minusY(withExtensions ? extension1 : extra1);
        const Point3D S2 = T.polarXY(withExtensions ? extension2 : extra2, 90 - A);
        const Point3D L1 = S1.plusY(parameterValue(GoredLeg1)), L2 = S2.polarXY(parameterValue(GoredLeg2), 270 - A);
        model->addLine(S1, L1, 2, 9);
        model->addLine(S2, L2, 2, 9);
        model->annotateDimension(GoredLeg1, middle(S1, L1), 9, 0, 0);
        model->annotateDimension(GoredLeg2, middle(S2, L2), 9, 0, 0);
    }
}
