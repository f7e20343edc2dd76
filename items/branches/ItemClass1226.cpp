/*
 * Models a round main run carrying round branches: it holds the parameters and options, checks
 * them, and produces the connection points, the flat pattern and the 3D model, with the pattern
 * number choosing the variant. upgradeParameters first brings the parameter set up to the current
 * version and then lets applyVariants hide or fix what the pattern does not use. checkDimensions,
 * addConnectionPoints, developFlatPattern and fillModel each call readDimensions, which discards
 * the old components and builds the main run, an optional reducer and the list of collars. They
 * then work from those shared components, so a pointer to a component does not outlive the next
 * such call.
 */
#include "items/branches/ItemClass1226.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/branches/BranchConventions.h"
#include "items/components/RoundBranchPiece.h"
#include "items/components/RunWrap.h"
#include "items/components/StraightBranchTap.h"
#include "items/model/BranchGeometry.h"
#include "items/model/ConnectionPoint.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Fixed parameter numbers. The gap between 3 and 18 belongs to the first two branch groups, whose
// numbers come from groupStart, and this is why the reducer starts at 18.
enum : int {
    MainDiameter = 0,
    MainLength = 1,
    MainExtension1 = 2,
    MainExtension2 = 3,
    ReducerDiameter = 18,
    ReducerLength = 19,
    PatchMarginParameter = 20
};
// Places within a branch group.
enum : int { GroupDiameter, GroupLength, GroupAngle, GroupPosition, GroupOffset, GroupRotation, GroupExtension };
// The position in this list is the option's number, so a name inserted in the middle renumbers
// everything after it. Loops also run over stretches of it: setMainSplits from MainSeam2 to
// MainSeam4, and applyVariants from CollarSeam to SizePercent. MainSeam1 stands after MainSeam4
// because it joined with version 2 of the parameter set.
enum : int {
    MainPieces,
    CollarPieces,
    MainSeam2,
    MainSeam3,
    MainSeam4,
    MainSeam1,
    MainAllowance,
    Branch1Allowance,
    Branch2Allowance,
    OpeningValue,
    CollarValue,
    CollarSeam,
    CollarAngle,
    ReducerAllowance,
    PatchRadius,
    PatchMargin,
    PatchOutline,
    SizePercent,
    CollarPercent,
    CollarSeamOne,
    SecondPatchMargin,
    SaddleWidening1,
    SaddleWidening2,
    TakeOffConnectors
};

constexpr int SaddleCutPattern = 392;
constexpr int TwentyBranchPattern = 830;
constexpr int PatchOnlyPattern = 70;
constexpr int ExactSaddlePattern = 80;
// Pattern 830 reads all of these groups, the others at most the first two. Groups beyond the
// second exist as parameters in every pattern and are hidden outside 830.
constexpr int MaxGroups1226 = 20;
constexpr int RoundSection1226 = 2;
// Lookup kinds of sizeWithConnectorParam: the main's and branches' rows, and the reducer outlet's.
constexpr int MainLookup = 0, OutletLookup = 2;
// 3D placements as the catalogue gives them.
constexpr int DiameterPlacement1226 = 45, LengthPlacement1226 = 9, EndPlacement1226 = 9;

// Each of these lists of numbers ends with -1. For the special-value lists the place of an entry
// is the special index: the two entries of FirstSeamNames1226 match cases 0 and 1 in seamStart.
const int32_t CentredNames1226[] = {837, -1};
const int32_t FirstSeamNames1226[] = {1471, 1472, -1};
const int32_t PercentNames1226[] = {44, -1};
const int32_t NotGivenNames1226[] = {553, -1};
const int32_t MainPieceChoices1226[] = {1131, 990, 991, 1125, 992, -1};
const int32_t CollarPieceChoices1226[] = {1132, 990, 991, 1125, 992, -1};
const int32_t AllowanceChoices1226[] = {113, 114, 115, -1};
const int32_t PatchOutlines1226[] = {34, 2797, -1};
const int32_t NoYes1226[] = {65, 66, -1};
// All patterns but 830: the reducer's outlet diameter follows the main diameter and its length the main
// length.
const int32_t DisplayKeys1226[] = {0, 2,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                   13, 14, 15, 16, 17, 18, 19, 1,  3,  20, 2147483647};

// Starting value, label and unit kind for one of the seven places of a branch group. The table is
// indexed by the Group... numbers, so its order has to stay that of the enum.
struct GroupDefaults1226 {
    double value;
    int32_t label;
    int32_t unitKind;
};
// Diameter, length, angle, position, offset, rotation, extension; the rotation of the first group is 90.
const GroupDefaults1226 GroupPlaces1226[] = {{200, 1088, UnitKindLength}, {50, 1090, UnitKindLength},
                                             {45, 3, UnitKindPlain},      {200, 1048, UnitKindLength},
                                             {0, 967, UnitKindLength},    {270, 1091, UnitKindPlain},
                                             {50, 1047, UnitKindLength}};

// Patterns whose second group is hidden as a whole. Patterns 70 and 392 also lose their second
// group, but applyVariants does that in their own blocks, so a false here does not mean two
// branches.
bool OneBranchPattern(int p)
{
    return IsOneOf(p, 42, 43, 47, 48, 80, 336, 851, 875, 2042, 2047, 2875);
}

// Patterns that consist of the branch alone. classFlagB turns this into 0, and the checks,
// lengths, 3D model and fit tests then leave the main out.
bool TapOnlyPattern(int p)
{
    return p == 875 || p == 2875;
}

} // namespace

ItemClass1226::ItemClass1226(int32_t patternNumber)
{
    // Pattern 0 yields an item without parameters or options, and its patternNumber is not set
    // here.
    if (patternNumber == 0)
        return;
    // The saddle-cut duct may not be smaller than the pipe it crosses, so 392 starts with the two
    // diameters the other way round, and longer than half the pipe.
    const bool saddleCut = patternNumber == SaddleCutPattern;
    addParameter(InDatabaseUnits(new Parameter(MainDiameter, saddleCut ? 200 : 300, 1087, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(MainLength, 700, 1089, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(MainExtension1, 50, 119, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(MainExtension2, 50, 77, UnitKindLength)));
    for (int g = 0; g < 2; ++g)
        for (int k = 0; k < 7; ++k) {
            const GroupDefaults1226& d = GroupPlaces1226[k];
            // The first branch starts at 90 degrees and the second at the table's 270, so by
            // default they stand on opposite sides of the main.
            double value = (k == GroupRotation && g == 0) ? 90 : d.value;
            if (saddleCut && g == 0 && k == 0)
                value = 300;
            // The crossing pipe's opening, centred on the duct's start, reaches 100 along it: a shorter
            // duct would be cut through.
            if (saddleCut && g == 0 && k == GroupLength)
                value = 150;
            addParameter(InDatabaseUnits(new Parameter(groupStart(g) + k, value, d.label, d.unitKind)));
        }
    // Only the options of the first parameter set are added here. The rest come from
    // upgradeParameters, which has to run before code that reads them.
    addOption(new ChoiceOption(MainPieces, 1, 1127, MainPieceChoices1226));
    addOption(new ChoiceOption(CollarPieces, 1, 1126, CollarPieceChoices1226));
    addOption(new RangeOption(MainSeam2, 0, 0, 360, 1128));
    addOption(new RangeOption(MainSeam3, 0, 0, 360, 1129));
    addOption(new RangeOption(MainSeam4, 0, 0, 360, 1130));
    this->patternNumber = patternNumber;
    // applyVariants later gives 270 to 44, 45, 49 and 50, while for 2044 it makes this rotation a
    // primary parameter instead.
    if (IsOneOf(patternNumber, 44, 45, 49, 50, 2044))
        setCalculatedParameter(groupStart(1) + GroupRotation, 180);
}

ItemClass1226::~ItemClass1226()
{
    deleteComponents();
}

int ItemClass1226::groupStart(int g)
{
    return SevenParameterGroupStart(g);
}

bool ItemClass1226::oneBranch() const
{
    return OneBranchPattern(patternNumber);
}

// Frees all components and nulls the raw pointers, so it can run repeatedly: at the start of each
// readDimensions and again from the destructor. collarGroups is cleared along with collars because
// the two are read with the same index.
void ItemClass1226::deleteComponents()
{
    collars.deleteAllObjects();
    collarGroups.clear();
    delete mainRun;
    mainRun = nullptr;
    delete reducer;
    reducer = nullptr;
}

// ------------------------------------------------------------------------------------------------
// Parameters

void ItemClass1226::upgradeParameters()
{
    // Each step adds what its version introduced and raises the number, so the steps chain: a set
    // at version 6 skips the first five blocks and then runs through all the later ones. A new
    // addition needs its own step at the end, since sets that already passed an earlier step will
    // not enter it again.
    if (parameterSetVersion < 2) {
        addOption(new RangeOption(MainSeam1, 0, 0, 360, 98));
        parameterSetVersion = 2;
    }
    if (parameterSetVersion < 3) {
        addOption(new ChoiceOption(MainAllowance, 0, 1506, AllowanceChoices1226));
        addOption(new ChoiceOption(Branch1Allowance, 0, 1507, AllowanceChoices1226));
        addOption(new ChoiceOption(Branch2Allowance, 0, 1507, AllowanceChoices1226));
        parameterSetVersion = 3;
    }
    if (parameterSetVersion < 4) {
        addOption(new RangeOption(OpeningValue, 0, -100, 100, 1733));
        addOption(new RangeOption(CollarValue, 0, 0, 100, 1700));
        parameterSetVersion = 4;
    }
    if (parameterSetVersion < 5) {
        addOption(new RangeOption(CollarSeam, 0, 0, 360, 1693));
        parameterSetVersion = 5;
    }
    if (parameterSetVersion < 6) {
        addOption(new RangeOption(CollarAngle, 0, 0, 150, 2297));
        parameterSetVersion = 6;
    }
    if (parameterSetVersion < 7) {
        addParameter(InDatabaseUnits(new Parameter(ReducerDiameter, 150, 1701, UnitKindLength)));
        addParameter(InDatabaseUnits(new Parameter(ReducerLength, 100, 1703, UnitKindLength)));
        addOption(new ChoiceOption(ReducerAllowance, 0, 1707, AllowanceChoices1226));
        parameterSetVersion = 7;
    }
    if (parameterSetVersion < 8) {
        addParameter(InDatabaseUnits(new Parameter(PatchMarginParameter, 50, 2628, UnitKindLength)));
        addOption(new RangeOption(PatchRadius, 0, 0, 100, 2629));
        parameterSetVersion = 8;
    }
    if (parameterSetVersion < 9) {
        addOption(new RangeOption(PatchMargin, 0, 0, 2147483647.0, 2628));
        addOption(new ChoiceOption(PatchOutline, 0, 2798, PatchOutlines1226));
        parameterSetVersion = 9;
    }
    if (parameterSetVersion < 10) {
        // The default is the special value, not a percentage from 5 to 100, so a size is not
        // derived from the main diameter until a percentage is chosen.
        addOption(new RangeOption(SizePercent, SpecialValueBase, 5, 100, 3216));
        parameterSetVersion = 10;
    }
    if (parameterSetVersion < 11) {
        // Adds groups 2 to 19, 18 groups of seven, 126 parameters in all. Their diameter starts at
        // 0 rather than 200, since readCollars passes over a group whose diameter is not above 0.
        for (int g = 2; g < MaxGroups1226; ++g)
            for (int k = 0; k < 7; ++k) {
                const GroupDefaults1226& d = GroupPlaces1226[k];
                const double value = k == GroupDiameter ? 0 : d.value;
                addParameter(InDatabaseUnits(new Parameter(groupStart(g) + k, value, d.label, d.unitKind)));
            }
        parameterSetVersion = 11;
    }
    if (parameterSetVersion < 12) {
        addOption(new RangeOption(CollarPercent, 0, 0, 100, 3483));
        parameterSetVersion = 12;
    }
    if (parameterSetVersion < 13) {
        addOption(new ChoiceOption(CollarSeamOne, 0, 3949, NoYes1226));
        parameterSetVersion = 13;
    }
    if (parameterSetVersion < 14) {
        // Zero is a valid second margin, so "not given" needs the special value as its default.
        // developCollar then uses the first margin in its place.
        addOption(new RangeOption(SecondPatchMargin, SpecialValueBase, 0, 2147483647.0, 3972));
        parameterSetVersion = 14;
    }
    if (parameterSetVersion < 15) {
        addOption(new RangeOption(SaddleWidening1, 0, -100, 100, 4109));
        addOption(new RangeOption(SaddleWidening2, 0, -100, 100, 4110));
        parameterSetVersion = 15;
    }
    if (parameterSetVersion < CurrentVersion) {
        addOption(new ChoiceOption(TakeOffConnectors, 0, 4671, NoYes1226));
        parameterSetVersion = CurrentVersion;
    }

    // The presentation of the variant, on every calculation.
    for (int n : {groupStart(0) + GroupPosition, groupStart(1) + GroupPosition})
        if (Parameter* p = parameter(n))
            p->setSpecialValues(CentredNames1226);
    // Pattern 392 gets no named seam positions.
    if (patternNumber != SaddleCutPattern)
        if (Option* o = option(MainSeam1))
            o->setSpecialValues(FirstSeamNames1226);
    if (Option* o = option(SizePercent))
        o->setSpecialValues(PercentNames1226);
    if (Option* o = option(SecondPatchMargin))
        o->setSpecialValues(NotGivenNames1226);
    setParameterSpecialValue(MainExtension1);
    setParameterSpecialValue(MainExtension2);
    // Goes by the diameter's state as it was left by the previous calculation, since applyVariants
    // runs only after this loop.
    for (int g = 0; g < MaxGroups1226; ++g)
        if (isParameterActive(groupStart(g)))
            setParameterSpecialValue(groupStart(g) + GroupExtension);
    // Runs last and on every call, whether or not a version step was taken, because it needs all
    // the parameters and options to exist.
    applyVariants();
}

// Shapes one common parameter set to the pattern. The blocks run in order and later ones build on
// earlier ones, so a pattern can be touched by several of them, as 392 is by the seam, reducer,
// widening, group and saddle blocks.
void ItemClass1226::applyVariants()
{
    const int p = patternNumber;
    auto hideGroup = [this](int g) {
        for (int k = 0; k < 7; ++k)
            hideParameter(groupStart(g) + k);
    };
    if (IsOneOf(p, 42, 44, 47, 49, 336, 875, 2042, 2044, 2047, 2875))
        setCalculatedParameter(groupStart(0) + GroupOffset, 0);
    if (OneBranchPattern(p))
        hideGroup(1);
    if (IsOneOf(p, 44, 49, 2044))
        setCalculatedParameter(groupStart(1) + GroupOffset, 0);
    // These patterns let the user place the main's first seam. For the others the option is
    // hidden, and seamStart, which tests whether it is active, falls back on a rule for the
    // pattern.
    if (IsOneOf(p, 807, 830, 160, 392, 851, 80, 2160))
        setOptionState(MainSeam1, OptionKindNumber);
    else
        hideOption(MainSeam1);
    // The first branch may be turned round the main only in these patterns; elsewhere it is held
    // at 90 degrees.
    if (IsOneOf(p, 807, 830, 851, 2044))
        setParameterPrimary(groupStart(0) + GroupRotation);
    else
        setCalculatedParameter(groupStart(0) + GroupRotation, 90);
    if (IsOneOf(p, 44, 45, 49, 50))
        setCalculatedParameter(groupStart(1) + GroupRotation, 270);
    if (IsOneOf(p, 42, 43, 47, 48, 70, 80, 336, 851, 2042, 2047))
        hideOption(Branch2Allowance);
    if (!IsOneOf(p, 160, 2160)) {
        hideParameter(ReducerDiameter);
        hideParameter(ReducerLength);
        hideOption(ReducerAllowance);
    }
    setOptionState(CollarAngle, OptionKindNumber);
    if (p != ExactSaddlePattern) {
        hideOption(SaddleWidening1);
        hideOption(SaddleWidening2);
    }
    if (p == TwentyBranchPattern) {
        hideOption(Branch2Allowance);
    } else {
        for (int g = 2; g < MaxGroups1226; ++g)
            hideGroup(g);
        // The keys are indexed by parameter number: parameter 18 has key 1 and so sorts between
        // the main diameter with key 0 and the main length with key 2, and parameter 19 has key 3.
        // Pattern 830 does without this order because its further groups reach beyond the table.
        setParameterOrderKeys(DisplayKeys1226);
    }
    // This pattern draws only the patch for one branch. Its margin is a parameter, whereas the
    // other patterns take it from the PatchMargin option, so each side hides what the other uses.
    // The outline option is hidden at 0, the value that developCollar tests for.
    if (p == PatchOnlyPattern) {
        hideGroup(1);
        for (int k : {int(MainPieces), int(MainSeam2), int(MainSeam3), int(MainSeam4), int(PatchMargin), int(SecondPatchMargin)})
            hideOption(k);
        hideOptionWithValue(PatchOutline, 0);
    } else {
        hideParameter(PatchMarginParameter);
        hideOption(PatchRadius);
    }
    // Here the first group describes the duct that is cut, and MainDiameter the pipe it crosses,
    // so the main's own length and extensions have no meaning and are hidden.
    if (p == SaddleCutPattern) {
        for (int n : {int(MainLength), int(MainExtension1), int(MainExtension2), groupStart(0) + GroupAngle,
                      groupStart(0) + GroupPosition, groupStart(0) + GroupRotation})
            hideParameter(n);
        hideGroup(1);
        hideOption(CollarPieces);
        hideOption(Branch2Allowance);
        // Covers options 11 to 17. CollarValue, number 10, stays outside the range on purpose of
        // use: developFlatPattern hands it to the duct's development for this pattern.
        for (int k = CollarSeam; k <= SizePercent; ++k)
            hideOption(k);
        setOptionLabel(MainPieces, 1126);
    }
    // Without a main there is nothing to measure a position along, so the branch is fixed as
    // centred.
    if (TapOnlyPattern(p)) {
        hideParameter(MainLength);
        hideParameter(MainExtension1);
        hideParameter(MainExtension2);
        setCalculatedParameter(groupStart(0) + GroupPosition, SpecialValueBase);
        hideOption(MainPieces);
    }
    if (p == 2044)
        setParameterPrimary(groupStart(1) + GroupRotation);
    // readDimensions and readCollars repeat the owner test, so a value of 1 left in the hidden
    // option has no effect with another kind of owner.
    if (!isOwnerKind10())
        hideOption(TakeOffConnectors);
    // Comes last because the blocks above change which parameters are shown and with which keys.
    rebuildParameterOrder(0);
}

// Resets the diameters that derivePercentParameter may work out from SizePercent: the reducer's
// outlet and those of the branch groups.
void ItemClass1226::prepareParameters()
{
    resetParameterState(ReducerDiameter);
    for (int g = 0; g < MaxGroups1226; ++g)
        resetParameterState(groupStart(g));
}

// Copies a dimension record into the parameters and options. The meaning of the record's option
// numbers depends on the pattern, so the choice between the two layouts has to match the one the
// record was written for.
int ItemClass1226::takeDimensionRecord(const DimensionRecord& record)
{
    // Pairs of record dimension and parameter number: {17, 2} puts dimension 17 into parameter 2.
    // Parameter 9 has no pair and keeps the value it has.
    static const int dimensions[][2] = {{1, 0},  {5, 1},  {17, 2}, {18, 3}, {4, 4},   {11, 5},
                                        {12, 6}, {6, 7},  {8, 8},  {19, 10}, {16, 11}, {13, 12},
                                        {14, 13}, {7, 14}, {9, 15}, {10, 16}, {20, 17}};
    for (const auto& d : dimensions)
        takeRecordDimension(d[0], d[1], record);
    takeRecordDimensionIntoOption(1, MainPieces, record);
    takeRecordDimensionIntoOption(2, CollarPieces, record);
    takeRecordOption(1, MainAllowance, record);
    takeRecordOption(2, Branch1Allowance, record);
    // Patterns with a second branch allowance keep it in record option 3, which pushes the rest
    // back: the opening value moves from 3 to 4, the collar value from 4 to 6 and the collar angle
    // from 5 to 7.
    const bool secondOnSide = IsOneOf(patternNumber, 44, 45, 46, 49, 50);
    if (secondOnSide) {
        takeRecordOption(3, Branch2Allowance, record);
        takeRecordOption(4, OpeningValue, record);
        takeRecordOption(6, CollarValue, record);
        takeRecordOption(7, CollarAngle, record);
    } else {
        takeRecordOption(3, OpeningValue, record);
        takeRecordOption(4, CollarValue, record);
        takeRecordOption(5, CollarAngle, record);
    }
    takeRecordOption(8, MainSeam2, record);
    takeRecordOption(9, MainSeam3, record);
    takeRecordOption(10, MainSeam4, record);
    if (secondOnSide) {
        // A given, non-zero value means centred. It is stored as the special value in the
        // position, which readCollars recognises through parameterSpecialIndex.
        const double centred = record.optionValue(4);
        if (isGiven(centred) && centred != 0)
            parameterValue(groupStart(1) + GroupPosition) = SpecialValueBase;
    } else {
        const double seam = record.optionValue(IsOneOf(patternNumber, 47, 48) ? 5 : 4);
        if (isGiven(seam) && seam >= 0)
            optionValue(CollarSeam) = seam;
    }
    const double centred = record.optionValue(3);
    if (isGiven(centred) && centred != 0)
        parameterValue(groupStart(0) + GroupPosition) = SpecialValueBase;
    // Comes after all values are in place, so that the calculation sees the whole record.
    ensureCalculated();
    return 1;
}

int ItemClass1226::category()
{
    return BranchCategory(patternNumber);
}

// 0 for the patterns without a main, otherwise 1. The other methods use it as the test for whether
// main dimensions and the main run count.
int ItemClass1226::classFlagB()
{
    return TapOnlyPattern(patternNumber) ? 0 : 1;
}

int ItemClass1226::primaryDrawFlag()
{
    return BranchOutletEnd(*this);
}

double ItemClass1226::length()
{
    return parameterValue(classFlagB() ? MainLength : groupStart(0) + GroupLength);
}

// The main length counts only if the pattern has a main and main pieces are wanted. With
// MainPieces at 0, the first branch's length is used instead.
double ItemClass1226::costMeasure()
{
    const bool main = optionValue(MainPieces) != 0 && classFlagB();
    return parameterValue(main ? MainLength : groupStart(0) + GroupLength);
}

// Maps a kind of value and an end to a parameter: kinds 0 and 1 are a diameter, kind 3 a length,
// with a = 0 for the main and a = 1 for a branch. Kind 3 with a = 1 and end = 2 sets the second
// group's length. What finds no parameter goes on to the base class.
int ItemClass1226::setValueByKind(int valueKind, double value, int a, int end)
{
    int n = -1;
    const bool size = valueKind == 0 || valueKind == 1, run = valueKind == 3;
    if (a == 0 && end == 1)
        n = size ? MainDiameter : run ? MainLength : -1;
    else if (a == 1 && (end == 1 || end == 2))
        n = size ? groupStart(end - 1) : run ? groupStart(end - 1) + GroupLength : -1;
    if (n < 0)
        return Item::setValueByKind(valueKind, value, a, end);
    return setParameterChecked(n, value);
}

// ------------------------------------------------------------------------------------------------
// Conventions

void ItemClass1226::convertGroups(bool toSurface)
{
    // Collects parameter numbers, not values, for all 20 groups whatever the pattern. The rule
    // passed below is what deals with groups whose angle is not positive.
    std::vector<BranchGroupPlaces> groups;
    for (int g = 0; g < MaxGroups1226; ++g) {
        const int i = groupStart(g);
        groups.push_back({i, i + GroupLength, i + GroupAngle, i + GroupPosition});
    }
    const double R = parameterValue(MainDiameter) / 2;
    if (toSurface)
        BranchMeasuresToSurface(*this, groups, R, BranchAngleRule::SkipNotPositive);
    else
        BranchMeasuresToCentreLine(*this, groups, R, BranchAngleRule::SkipNotPositive);
}

void ItemClass1226::radiusToThroat()
{
    convertGroups(true);
}

void ItemClass1226::radiusToCentre()
{
    convertGroups(false);
}

// Only lists the parameter numbers; the calculation is in DeriveBranchDimensions. groups and
// extensions are filled in the same loop so that the same index means the same branch in both.
void ItemClass1226::adjustDimensionsForThickness()
{
    BranchDerivePlaces places{MainDiameter, MainLength, MainExtension1, MainExtension2, {}, {}};
    for (int g = 0; g < MaxGroups1226; ++g) {
        const int i = groupStart(g);
        places.groups.push_back({i, i + GroupLength, i + GroupAngle, i + GroupPosition});
        places.extensions.push_back(i + GroupExtension);
    }
    DeriveBranchDimensions(*this, places);
}

// ------------------------------------------------------------------------------------------------
// Working values and the components

void ItemClass1226::readDimensions()
{
    // The components are raw pointers that are built anew below, so the old ones are released
    // first.
    deleteComponents();
    noBranch = false;
    ensureCalculated();
    saddleCut = patternNumber == SaddleCutPattern;
    groupCount = patternNumber == TwentyBranchPattern ? MaxGroups1226 : 2;
    // Has to precede the reading of the outlet diameter, which may be derived here from the main
    // diameter.
    derivePercentParameter(ReducerDiameter, MainDiameter, SizePercent);
    const double outlet = sizeWithConnectorParam(parameterValue(ReducerDiameter), OutletLookup, ReducerAllowance, 2);
    const double e1 = parameterOrConnectorValue(MainExtension1, 1);
    outletExtension = parameterOrConnectorValue(MainExtension2, 2);
    const double reducerLength = parameterValue(ReducerLength);
    // A reducer needs both a length and an outlet. When there is one, it takes over the outlet
    // extension, and the main run gets 0 at that end so that the extension is not added twice.
    const bool withReducer = reducerLength > 0 && outlet > 0;
    // For 392 the run that is developed is the duct, so its diameter and length come from the
    // first group and MainDiameter is left for the opening. The other patterns use the main
    // parameters.
    const double D = saddleCut ? sizeWithConnectorParam(parameterValue(groupStart(0)), MainLookup, MainAllowance, 0)
                               : sizeWithConnectorParam(parameterValue(MainDiameter), MainLookup, MainAllowance, 1);
    mainLength = parameterValue(saddleCut ? groupStart(0) + GroupLength : MainLength);
    // The same condition appears as deduct in readCollars, where branch lengths and positions are
    // reduced. Both have to change together, or the collars no longer match the shortened main.
    if (isOwnerKind10() && optionValue(TakeOffConnectors) == 1)
        mainLength -= connectorLengthSum(1, 2);
    mainRadius = D / 2;
    mainRun = new RoundRunWrap(this, D, mainLength, e1, withReducer ? 0 : outletExtension, nullptr);
    if (withReducer)
        reducer = new RoundBranchPiece(this, D, outlet, reducerLength, 0, 0, 0, outletExtension, 1, 0, 90);
    readCollars();
    // setMainSplits reads the first collar, so an empty list has to stop here. checkDimensions
    // then refuses the item, and developFlatPattern draws nothing.
    if (collars.count() == 0) {
        noBranch = true;
        return;
    }
    setMainSplits();
}

// Makes one collar per usable group, with lengths and positions measured on the main's surface. It
// relies on mainLength, mainRadius, saddleCut and groupCount, which readDimensions has set before
// the call.
void ItemClass1226::readCollars()
{
    const double L = mainLength, R = mainRadius;
    const bool onCentreLine = ownerSetting() != 0;
    const bool deduct = isOwnerKind10() && optionValue(TakeOffConnectors) == 1;
    for (int g = 0; g < groupCount; ++g) {
        const int i = groupStart(g);
        double d = 0, A = 0, a = 90, P = 0, o = 0, rotation = 90, E = 0;
        // Connector ends 1 and 2 belong to the main, so the first branch is end 3 and the second
        // end 4. The branches of pattern 830 all share end 3.
        const int end = (g < 2 && patternNumber != TwentyBranchPattern) ? g + 3 : 3;
        if (saddleCut) {
            // Two openings centred on the duct's start, one each side of the crossing pipe.
            d = sizeWithConnectorParam(parameterValue(MainDiameter), MainLookup, Branch1Allowance, 0);
            A = unitScale();
            // Half the opening lies before the duct's start: with d = 200 it runs from -100 to
            // 100, and only the second half falls on the duct.
            P = -d / 2;
            // The second collar is turned by 180 degrees and so measures its offset the other way.
            // The changed sign keeps both on one axis: an offset of 20 becomes 20 and -20.
            o = g == 0 ? parameterValue(i + GroupOffset) : -parameterValue(groupStart(0) + GroupOffset);
            rotation = g == 0 ? 90 : 270;
            E = parameterOrConnectorValue(10, 1);
        } else {
            if (!isParameterActive(i))
                continue;
            derivePercentParameter(i, MainDiameter, SizePercent);
            const int allowance = end == 3 ? Branch1Allowance : Branch2Allowance;
            d = sizeWithConnectorParam(parameterValue(i), MainLookup, allowance, end);
            // Written as a negated comparison so that a diameter that is not a number is skipped
            // as well as zero and negative ones.
            if (!(d > 0))
                continue;
            A = parameterValue(i + GroupLength);
            a = BranchAngle(parameterValue(i + GroupAngle));
            const bool centred = parameterSpecialIndex(i + GroupPosition) >= 0;
            // The centred position is worked out on the surface already, so it must not pass
            // through the centre-line conversion that follows.
            P = centred ? CentredPositionOnSurface(L, d, a) : parameterValue(i + GroupPosition);
            o = parameterValue(i + GroupOffset);
            rotation = parameterValue(i + GroupRotation);
            E = parameterOrConnectorValue(i + GroupExtension, end);
            if (onCentreLine) {
                double given = centred ? SpecialValueBase : P;
                ConvertBranchMeasures(d / 2, R, a, true, true, A, given);
                if (!centred)
                    P = given;
            }
            // The position on display has to follow the owner's convention, so the surface value
            // is turned back to the centre line where that is in use. This gives a centred branch
            // a number to show. Its length is of no interest here.
            double shown = P, unusedLength = 0;
            if (onCentreLine)
                ConvertBranchMeasures(d / 2, R, a, false, true, unusedLength, shown);
            setParameterFallback(i + GroupPosition, shown);
        }
        if (deduct) {
            A -= connectorLengthSum(end, 0);
            P -= connectorLengthSum(1, 0);
        }
        auto collar = RoundStraightBranchTap(this, 2 * R, d, A, a, P, o, rotation, E, optionValue(CollarAngle),
                                             optionValue(CollarPercent) * 0.01);
        // The list takes over ownership of the collar. The group number is stored in the same step
        // because skipped groups shift the count: with only groups 0 and 2 in use, collar 1
        // belongs to group 2.
        collars.insertAt(collar.release(), -1);
        collarGroups.push_back(g);
    }
}

// Where the main's first seam stands for the first collar's angle round the main.
double ItemClass1226::seamStart(double theta)
{
    const int p = patternNumber;
    // An active seam option takes precedence. Special index 0 puts the seam at the collar, 1
    // opposite it, and otherwise the typed angle counts. Pattern 392 turns the result by half a
    // circle, so a typed 30 gives 210.
    if (isOptionActive(MainSeam1)) {
        double angle = optionValue(MainSeam1);
        switch (optionSpecialIndex(MainSeam1)) {
        case 0:
            angle = theta;
            break;
        case 1:
            angle = theta + 180;
            break;
        default:
            break;
        }
        return p == SaddleCutPattern ? angle + 180 : angle;
    }
    // From here on the pattern decides. With the collar at 90 degrees, pattern 42 puts the seam at
    // 90, pattern 47 at 270 and pattern 49 at 180; patterns not listed get 0.
    if ((p >= 42 && p <= 46) || IsOneOf(p, 336, 2042, 2044))
        return theta;
    if (IsOneOf(p, 47, 48, 2047))
        return theta + 180;
    if (IsOneOf(p, 49, 50))
        return 180;
    return 0;
}

void ItemClass1226::setMainSplits()
{
    // With no main pieces wanted, cutAngles is left as the run was created.
    const int n = int(optionValue(MainPieces));
    if (n == 0)
        return;
    StraightBranchTap* first = collars.at(0);
    // An offset branch meets the main at another angle than its rotation. With rotation 90, radius
    // 150 and offset 75 the arc cosine is 60 degrees, so theta is 90 + 60 - 90 = 60.
    const double theta = first->offset == 0
                             ? first->rotation
                             : first->rotation + arccosd(first->offset, mainRadius, false, 0.01) - 90;
    std::vector<double>& angles = mainRun->cutAngles;
    angles.assign(1, NormaliseAngle(seamStart(theta)));
    // The first seam is already in the list, so n pieces need n - 1 more: three pieces read
    // MainSeam2 and MainSeam3. The second condition keeps the loop within the three seam options.
    for (int k = MainSeam2; k < MainSeam2 + n - 1 && k <= MainSeam4; ++k) {
        double angle = optionValue(k);
        if (saddleCut)
            angle = NormaliseAngle(angle + 180);
        // Seams at exactly the same angle count once, so there may be fewer cuts than pieces asked
        // for. With the first seam at 90 and the other three left at 0, four pieces end up with
        // the cuts 90 and 0.
        if (std::find(angles.begin(), angles.end(), angle) == angles.end())
            angles.push_back(angle);
    }
}

// ------------------------------------------------------------------------------------------------
// Checks and ends

int ItemClass1226::checkDimensions(int)
{
    const double u = unitScale();
    if (classFlagB()) {
        if (!parameterInRange(MainDiameter, u, 2147483647.0))
            return MainDiameter;
        if (!parameterInRange(MainLength, u, 2147483647.0))
            return MainLength;
    }
    // The plain ranges are tested before readDimensions, which builds components from these
    // values.
    if (!parameterInRange(MainExtension1, 0, 2147483647.0))
        return MainExtension1;
    if (!parameterInRange(MainExtension2, 0, 2147483647.0))
        return MainExtension2;
    readDimensions();
    if (noBranch)
        return DimensionsRefused;
    if (saddleCut) {
        if (optionValue(MainPieces) == 0)
            return DimensionsRefused;
        // Uses the collar's branch length after readCollars has handled it, but names the group
        // length as the parameter the user can change.
        if (!(collars.at(0)->branchLength > 0))
            return groupStart(0) + GroupLength;
        if (parameterValue(groupStart(0)) < parameterValue(MainDiameter))
            return groupStart(0);
        if (std::fabs(parameterValue(groupStart(0) + GroupOffset)) >
            parameterValue(groupStart(0)) - parameterValue(MainDiameter) / 2)
            return groupStart(0) + GroupOffset;
        return DimensionsValid;
    }
    if (classFlagB())
        for (int c = 0; c < collars.count(); ++c)
            if (!collars.at(c)->fitsOnMain(*mainRun))
                return groupStart(collarGroups[c]);
    // Reached when each collar stands on the main, or when the pattern has no main to stand on.
    return DimensionsValid;
}

void ItemClass1226::declareConnectors()
{
    // The order of the declarations gives the end numbers used elsewhere: main start 1, outlet 2,
    // first branch 3, second branch 4. Moving one of them would shift the numbers in readCollars,
    // developCollar and fillModel.
    declareConnectorWithDamper(MainDiameter, MainDiameter, RoundSection1226, -1, "");
    if (patternNumber == SaddleCutPattern) {
        declareSeam(0, 0, "");
        return;
    }
    const bool withOutlet = IsOneOf(patternNumber, 160, 2160);
    const int outlet = withOutlet ? ReducerDiameter : MainDiameter;
    declareConnector(outlet, outlet, RoundSection1226, -1, "", 1);
    declareSeam(0, 1, "");
    declareConnector(groupStart(0), groupStart(0), RoundSection1226, -1, "#1", 1);
    declareSeam(2, 2, "#1");
    // Patterns with one branch, and 830, whose branches share the connector and seam declared
    // above for the first.
    if (!IsOneOf(patternNumber, 42, 43, 47, 48, 70, 80, 336, 830, 851, 875, 2042, 2047, 2875)) {
        declareConnector(groupStart(1), groupStart(1), RoundSection1226, -1, "#2", 1);
        declareSeam(3, 3, "#2");
    }
    // The joint between main and reducer, declared last so that it becomes number 5, which
    // developFlatPattern passes for the main's outlet and the reducer's inlet.
    if (withOutlet)
        declareConnectorMode3WithDamper(MainDiameter, MainDiameter, RoundSection1226, -1, "");
}

int ItemClass1226::addConnectionPoints(DynPtrArray<ConnectionPoint>& list)
{
    readDimensions();
    // Half of both extensions is added to the length: with 700 and two extensions of 50 the point
    // gets 750.
    const double ends = parameterValue(MainExtension1) + parameterValue(MainExtension2);
    list.insertAt(new ConnectionPoint(0, 1, 2, length() + ends / 2, 0), -1);
    for (int c = 0; c < collars.count(); ++c) {
        const StraightBranchTap* collar = collars.at(c);
        list.insertAt(new ConnectionPoint(1, c < 2 ? c + 3 : 4, 0,
                                          collar->footprint + collar->extension / 2 + collar->branchLength,
                                          collar->angle),
                      -1);
    }
    return 1;
}

// ------------------------------------------------------------------------------------------------
// Flat pattern

void ItemClass1226::developCollar(int c, StraightBranchTap& collar, int mainPieces, int collarPieces)
{
    const double w = optionValue(OpeningValue);
    const bool exact = patternNumber == ExactSaddlePattern;
    // The exact saddle widened by the two widenings along the main and across it: the meeting line of an
    // elliptical branch on the collar's axis. The collar's own opening otherwise.
    auto outlineOf = [&]() -> Island* {
        return exact ? collar.widenedOpeningOutline(optionValue(SaddleWidening1), optionValue(SaddleWidening2))
                     : collar.openingOutline();
    };
    // The outline is owned by this block and freed at its end, and it may be null. The patch below
    // asks for a fresh one because setPathValue changes the outline it is called on.
    if (mainPieces != 0) {
        if (std::unique_ptr<Island> outline{outlineOf()}) {
            outline->setPathValue(saddleCut ? w : -w / 2, false);
            double along = collar.position + collar.footprint;
            // The opening grows on both sides, so its far edge moves by half the widening, divided
            // by the sine for a slanted branch: 20 at 30 degrees moves it by 10 / 0.5 = 20.
            if (exact)
                along += optionValue(SaddleWidening1) / 2 / sind(collar.angle);
            mainRun->placeOpening(outline.get(), along, collar.offset, collar.rotation);
        }
    }
    const bool shared = c >= 2 || patternNumber == TwentyBranchPattern;
    if (collarPieces != 0) {
        Passer passer;
        passer.addInt1(shared ? 3 : c + 3);
        passer.addInt1(0);
        // Seam numbers follow declareConnectors: 2 for the first branch and 3 for the second, with
        // 2 shared by the branches of 830. CollarSeamOne puts the collar on seam 1, the number the
        // main uses.
        passer.addInt2(optionValue(CollarSeamOne) == 1 ? 1 : shared ? 2 : c + 2);
        passer.addDouble(optionValue(CollarValue));
        collar.setSplitAngles(optionValue(CollarSeam), collarPieces);
        collar.developStub(&passer);
        collar.copyPiecesToOwner();
    }
    const bool patchOnly = patternNumber == PatchOnlyPattern;
    const double h = patchOnly ? parameterValue(PatchMarginParameter) : optionValue(PatchMargin);
    // Without its own value the second margin equals the first: PatchMargin 30 gives 30 and 30,
    // and a second margin of 10 gives 10 and 30. Pattern 70 uses the collar's position here
    // instead.
    const double h2 = patchOnly                                  ? collar.position
                      : optionSpecialIndex(SecondPatchMargin) < 0 ? optionValue(SecondPatchMargin)
                                                                  : h;
    // One margin above 0 is enough for a patch.
    if (h > 0 || h2 > 0) {
        if (std::unique_ptr<Island> outline{outlineOf()}) {
            outline->setPathValue(-w / 2, false);
            drawCollarPart(outline.get(), h2, h, optionValue(PatchRadius), optionValue(PatchOutline) == 0);
        }
    }
}

void ItemClass1226::developFlatPattern()
{
    readDimensions();
    // Comes before the test for branches, so that an item without a branch also loses its earlier
    // parts.
    resetParts(1);
    if (noBranch)
        return;
    const int n = int(optionValue(MainPieces)), m = int(optionValue(CollarPieces));
    // The run is developed before the collars because developCollar places its openings in the
    // result. The end number at the outlet is 5 when a reducer follows and 2 when the end is open.
    if (n != 0) {
        Passer passer;
        passer.addInt1(saddleCut ? 0 : 1);
        passer.addInt1(reducer ? 5 : 2);
        passer.addInt2(1);
        mainRun->develop(&passer, saddleCut ? optionValue(CollarValue) : 0);
    }
    for (int c = 0; c < collars.count(); ++c) {
        StraightBranchTap& collar = *collars.at(c);
        // A collar that cannot stand on the main is left out; checkDimensions names it.
        if (classFlagB() && !saddleCut && !collar.fitsOnMain(*mainRun))
            continue;
        developCollar(c, collar, n, m);
    }
    // The main is cut and copied only now, once the collars have placed their openings in it.
    if (n != 0) {
        mainRun->cutAlongGirth();
        mainRun->copyPiecesToOwner();
    }
    if (reducer && n != 0) {
        Passer passer;
        passer.addInt1(5);
        passer.addInt1(2);
        passer.addInt2(1);
        // The reducer takes the main's cut angles so that the seams of both line up.
        reducer->seamAngles = mainRun->cutAngles;
        reducer->develop(&passer, 0, nullptr, 0);
        reducer->regroupParts();
        reducer->copyPiecesToOwner();
    }
    drawDamperBladeParts();
}

// ------------------------------------------------------------------------------------------------
// 3D model

void ItemClass1226::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    const Point3D origin(0, 0, 0);
    // Dimensions and connector marks are added on the first pass only.
    const bool annotate = !secondPass;
    if (saddleCut) {
        const double pipe = parameterValue(MainDiameter), duct = parameterValue(groupStart(0));
        const double rise = parameterValue(groupStart(0) + GroupLength);
        const int segments = segmentSetting();
        // The crossing pipe is drawn twice as long as the duct's diameter, with the duct at its
        // middle: a 300 duct stands at 300 on a pipe of 600. The offset moves it sideways.
        const Point3D foot(duct, 0, parameterValue(groupStart(0) + GroupOffset));
        const Point3D top = foot.plusY(rise);
        model->addRoundRun(2 * duct, origin, pipe, 270, segments, 0, 0, 0, 0, 0);
        model->addRoundRun(rise, foot, duct, 0, segments, 0, 0, 0, 0, 0);
        model->addRoundRun(parameterValue(10), top, duct, 0, segments, 0, 0, 0, 1, 0);
        model->addLine(foot, top.plusY(parameterValue(10)), 0, 4);
        if (annotate) {
            model->annotateDimension(groupStart(0) + GroupLength, MidPoint3D(foot, top), LengthPlacement1226, 0, 0);
            model->annotateDimension(MainDiameter, origin, DiameterPlacement1226, 0, 0);
            model->annotateDimension(groupStart(0), top, DiameterPlacement1226, 0, 0);
            model->annotateConnector(top, EndPlacement1226, 0, 1, 0);
        }
        return;
    }
    const double L = mainLength;
    if (classFlagB()) {
        // End number 0 stands in for the outlet when a reducer follows, and the reducer then
        // carries end 2.
        mainRun->buildModel(origin, 1, reducer ? 0 : 2);
        if (reducer)
            reducer->buildModel(Point3D(L, 0, 0), 0, 0, 2);
        if (annotate) {
            const double far = reducer ? L + reducer->L : L;
            model->annotateDimension(MainDiameter, origin, DiameterPlacement1226, 0, 0);
            model->annotateDimension(MainLength, Point3D(L / 2, 0, 0), LengthPlacement1226, 0, 0);
            if (reducer) {
                model->annotateDimension(ReducerDiameter, Point3D(far, 0, 0), DiameterPlacement1226, 0, 0);
                model->annotateDimension(ReducerLength, Point3D(L + reducer->L / 2, 0, 0), LengthPlacement1226, 0, 0);
            }
            model->annotateConnector(origin, EndPlacement1226, 0, 1, 0);
            model->annotateConnector(Point3D(far, 0, 0), EndPlacement1226, 0, 1, 0);
            model->annotateSeam(Point3D(L / 2, mainRadius, 0), EndPlacement1226, 0, 1);
        }
    } else {
        // Without a main, numbers 1 and 2 are passed over so that the branch keeps its number 3.
        model->skipConnectorNumbers(2);
    }
    for (int c = 0; c < collars.count(); ++c) {
        StraightBranchTap& collar = *collars.at(c);
        // The same test as in developFlatPattern, so that the model and the flat pattern leave out
        // the same collars.
        if (classFlagB() && !collar.fitsOnMain(*mainRun))
            continue;
        if (c == 0 && annotate) {
            // A centred branch has no typed position to point at, so -1 suppresses that dimension.
            const int position = parameterSpecialIndex(groupStart(0) + GroupPosition) >= 0
                                     ? -1
                                     : groupStart(0) + GroupPosition;
            collar.setAnnotationParameters(groupStart(0), groupStart(0) + GroupLength, -1, position, -1, 1, -1);
            // On the surface the collar names only its diameter and end: the length stands from where the
            // branch's axis leaves the main, the position along the main's top line.
            if (ownerSetting() == 0) {
                const Point3D foot(collar.position + collar.footprint / 2, mainRadius, 0);
                model->annotateDimension(groupStart(0) + GroupLength, foot, LengthPlacement1226, 0, 0);
                if (position >= 0)
                    model->annotateDimension(position, Point3D(collar.position / 2, mainRadius, 0),
                                             LengthPlacement1226, 0, 0);
            }
        }
        const bool shared = c >= 2 || patternNumber == TwentyBranchPattern;
        collar.buildModel(origin, shared ? 3 : c + 3, c + 1);
    }
}
