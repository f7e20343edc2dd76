#include "items/rectangular/ItemClass1217.h"

#include "foundation/Trig.h"
#include "geometry/NotchElement.h"
#include "items/components/RectangularTaperWalls.h"
#include "items/model/Def3D.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

enum : int { W1, D1, W2, D2, Length, Straight1, Straight2, WidthOffset, DepthOffset, SlopeAngle };
enum : int {
    OnePieceAllowed = 4,
    TwoPiecesAllowed = 5,
    NotchHalf0 = 6,
    NotchHalf1 = 7,
    NotchAngle = 8,
    EndNotchesB = 11,
    SeamPairRule = 17,
    CollarMode = 18,
    W2Percent = 19,
    D2Percent = 20,
    WidthOffsetFrom = 21,
    DepthOffsetFrom = 22,
    EndNotchesA = 23,
    CornerNotch = 24,
    FoldNotchWanted = 25,
    FoldNotchSize = 26,
    FoldNotchAngle = 27,
    AngleGiven = 28,
    FurtherNotch = 29,
    SteepestWithoutSplitters = 30,
    SplitterOverride = 31,
    SplitterFlange = 32,
    SplitterExtension = 33
};

constexpr int OnormPatternA = 440;
constexpr int OnormPatternB = 441;
constexpr int OnormCodeBase = 400;
constexpr int CentredOnormCode = 40;
constexpr int SecondOnormCode = 41;
constexpr int UePattern = 253;
constexpr int FoldPattern = 27;
constexpr int ShortPattern = 2;
constexpr int CollarPattern = 342;
// Special values of the offsets: not given (the whole difference), none, centred.
constexpr int OffsetWhole = 0, OffsetNone = 1, OffsetCentred = 2;
// The slope angle is found with this tolerance.
constexpr double AngleTolerance = 0.01;
// Shortest sizes and length, in unit scales.
constexpr double ShortestSize = 0.2;
constexpr int ChoiceState = 2;
constexpr int NotGivenNotchSize = -1;
constexpr int FoldNotchFromSeam = -2;
// The item's display flag that leaves the splitter plates' faces out.
constexpr int PlateFacesOff = 2;

const int32_t NoYes[] = {65, 66, -1};
const int32_t EndNotchChoices[] = {65, 979, 980, 981, -1};
const int32_t OffsetNames7[] = {1123, 1124, 837, -1};
const int32_t OffsetNames8[] = {1121, 1122, 837, -1};
const int32_t PercentNames[] = {44, -1};
const int32_t NotGivenNames[] = {553, -1};

int SpecialOf(double value)
{
    return value >= SpecialValueBase ? int(value - SpecialValueBase) : -1;
}

double Positive(double x)
{
    return x > 0 ? x : 0;
}

double Negative(double x)
{
    return x < 0 ? x : 0;
}

} // namespace

ItemClass1217::ItemClass1217(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addDimensions({{208, 500}, {209, 400}, {210, 350}, {211, 300}, {120, 700}, {119, 100}, {77, 100}, {212, 100},
                   {213, 200}});
    const int32_t choices966[] = {3, 967, -1};
    addOption(new ChoiceOption(0, 0, 965, NoYes));
    addOption(new ChoiceOption(1, 0, 966, choices966));
    addOption(new IntegerOption(2, 0, -1, 60, 968, UnitKindLengthOrCode));
    addOption(new RangeOption(3, -2, -2, 100, 969, UnitKindLengthOrCode));
    addOption(new ChoiceOption(OnePieceAllowed, 0, 970, NoYes));
    addOption(new ChoiceOption(TwoPiecesAllowed, 0, 67, NoYes));
    addOption(new RangeOption(NotchHalf0, -1, -2, 100, 58, UnitKindLengthOrCode));
    addOption(new RangeOption(NotchHalf1, -1, -2, 100, 59, UnitKindLengthOrCode));
    addOption(new RangeOption(NotchAngle, 20, 10, 90, 106));
    addOption(new RangeOption(9, -1, -1, 100, 971, UnitKindLengthOrCode));
    addOption(new RangeOption(10, -1, -1, 100, 972, UnitKindLengthOrCode));
    addOption(new ChoiceOption(EndNotchesB, 0, 973, EndNotchChoices));
    addOption(new ChoiceOption(12, 0, 978, EndNotchChoices));
    addOption(new IntegerOption(13, 0, -1, 60, 975, UnitKindLengthOrCode));
    addOption(new IntegerOption(14, 0, -1, 60, 976, UnitKindLengthOrCode));
    addOption(new ChoiceOption(15, 0, 977, EndNotchChoices));
    addOption(new ChoiceOption(16, 0, 978, EndNotchChoices));
    this->patternNumber = patternNumber;
    if (patternNumber == ShortPattern)
        hideOption(2);
    for (int k : {3, 11, 12})
        if (IsOneOf(patternNumber, FoldPattern, CollarPattern))
            hideOption(k);
    for (int k : {13, 14})
        if (IsOneOf(patternNumber, ShortPattern, CollarPattern))
            hideOption(k);
    for (int k : {15, 16})
        if (IsOneOf(patternNumber, ShortPattern, FoldPattern))
            hideOption(k);
}

ItemClass1217::~ItemClass1217()
{
    delete walls;
}

// ------------------------------------------------------------------------------------------------
// Parameters

void ItemClass1217::upgradeParameters()
{
    if (Parameter* p = parameter(WidthOffset))
        p->setSpecialValues(OffsetNames7);
    if (Parameter* p = parameter(DepthOffset))
        p->setSpecialValues(OffsetNames8);
    const int32_t labels[][2] = {{W1, 1346}, {D1, 1348}, {W2, 1347}, {D2, 1349}, {Straight1, 1497}, {Straight2, 1498}};
    for (const auto& label : labels)
        setParameterLabel(label[0], label[1]);
    for (int k : {int(NotchHalf0), int(NotchHalf1), 9, 10})
        setOptionSpecialValue(k);
    for (int k : {0, 1, 2, 3, 9, 10})
        hideOption(k);
    setOptionState(EndNotchesB, ChoiceState);
    for (int k : {12, 13, 14, 15, 16})
        hideOption(k);

    if (parameterSetVersion < 2) {
        const int32_t strategies[] = {2215, 2214, 50, 1, 2760, -1};
        const int32_t collarModes[] = {553, 175, 176, -1};
        addOption(new ChoiceOption(SeamPairRule, 4, 138, strategies));
        addOption(new ChoiceOption(CollarMode, 0, 2761, collarModes));
        parameterSetVersion = 2;
    }
    if (parameterSetVersion < 3) {
        addOption(new RangeOption(W2Percent, SpecialValueBase, 20, 500, 3214));
        addOption(new RangeOption(D2Percent, SpecialValueBase, 20, 500, 3215));
        parameterSetVersion = 3;
    }
    for (int k : {W2Percent, D2Percent})
        if (Option* o = option(k))
            o->setSpecialValues(PercentNames);
    if (parameterSetVersion < 4) {
        const int32_t widthFrom[] = {3314, 3315, 3316, 3317, -1};
        const int32_t depthFrom[] = {3318, 3319, 3320, 3321, -1};
        addOption(new ChoiceOption(WidthOffsetFrom, 0, 212, widthFrom));
        addOption(new ChoiceOption(DepthOffsetFrom, 0, 213, depthFrom));
        parameterSetVersion = 4;
    }
    if (parameterSetVersion < 5) {
        addOption(new ChoiceOption(EndNotchesA, 0, 974, EndNotchChoices));
        parameterSetVersion = 5;
    }
    if (parameterSetVersion < 6) {
        const int32_t yesFirst[] = {66, 65, -1};
        addOption(new ChoiceOption(CornerNotch, 0, 3848, yesFirst));
        parameterSetVersion = 6;
    }
    if (parameterSetVersion < 7) {
        const int32_t foldChoices[] = {1754, 3860, -1};
        addOption(new ChoiceOption(FoldNotchWanted, 0, 3859, foldChoices));
        addOption(new RangeOption(FoldNotchSize, SpecialValueBase, 0, 2147483647.0, 105));
        addOption(new RangeOption(FoldNotchAngle, 30, 0, 90, 106));
        parameterSetVersion = 7;
    }
    if (Option* o = option(FoldNotchSize))
        o->setSpecialValues(NotGivenNames);
    if (parameterSetVersion < 8) {
        const int32_t givenChoices[] = {120, 3, -1};
        addParameter(new Parameter(SlopeAngle, 10, 3, UnitKindPlain));
        addOption(new ChoiceOption(AngleGiven, 0, 42, givenChoices));
        parameterSetVersion = 8;
    }
    if (patternNumber == UePattern) {
        hideOptionWithValue(WidthOffsetFrom, 1);
        hideOptionWithValue(DepthOffsetFrom, 2);
    } else if (patternNumber == FoldPattern) {
        for (int k : {EndNotchesB, EndNotchesA, CornerNotch})
            hideOption(k);
    }
    for (int k : {NotchAngle, FoldNotchAngle})
        if (auto* range = dynamic_cast<RangeOption*>(option(k)))
            range->setMaximum(170);
    if (parameterSetVersion < 9) {
        addOption(new RangeOption(FurtherNotch, SpecialValueBase, 0, 100, 969));
        parameterSetVersion = 9;
    }
    if (Option* o = option(FurtherNotch))
        o->setSpecialValues(NotGivenNames);
    if (parameterSetVersion < CurrentVersion) {
        addOption(new RangeOption(SteepestWithoutSplitters, 180, 0, 180, 4847));
        addOption(new RangeOption(SplitterOverride, 0, 0, 2147483647.0, 4848));
        addOption(new RangeOption(SplitterFlange, 0, 0, 2147483647.0, 4849));
        addOption(new RangeOption(SplitterExtension, 0, -2147483647.0, 2147483647.0, 4801));
        parameterSetVersion = CurrentVersion;
    }
}

void ItemClass1217::prepareParameters()
{
    resetParameterState(W2);
    resetParameterState(D2);
}

int ItemClass1217::applyOnormLabels()
{
    if (!IsOneOf(patternNumber, OnormPatternA, OnormPatternB))
        return 0;
    onormCode = patternNumber - OnormCodeBase;
    const int32_t labels[] = {2226, 2225, 2238, 2237, 2227, 2241, 2242, 2228, 2239};
    for (int n = 0; n < int(std::size(labels)); ++n)
        setParameterLabel(n, labels[n]);
    const int32_t order[] = {1, 0, 3, 2, 7, 8, 5, 6, 4, 2147483647};
    setParameterDisplayOrder(order);
    if (onormCode == CentredOnormCode) {
        setCalculatedParameter(WidthOffset, SpecialValueBase + OffsetCentred);
        setCalculatedParameter(DepthOffset, SpecialValueBase + OffsetCentred);
    }
    return 0;
}

int ItemClass1217::takeDimensionRecord(const DimensionRecord& record)
{
    ensureCalculated();
    if (IsOneOf(patternNumber, OnormPatternA, OnormPatternB)) {
        const int pairs[][2] = {{1, D1}, {2, W1}, {3, D2}, {4, W2}, {12, Length}, {9, Straight1}, {10, Straight2}};
        for (const auto& pair : pairs)
            takeRecordDimension(pair[0], pair[1], record);
        if (patternNumber == OnormPatternB) {
            takeRecordDimension(5, WidthOffset, record);
            takeRecordDimension(6, DepthOffset, record);
        }
        return 1;
    }
    for (int i = 1; i <= 9; ++i)
        takeRecordDimension(i, i - 1, record);
    for (int k : {0, 1})
        if (isOptionActive(k) && isGiven(record.dimension(k + 1)))
            optionValue(k) = record.dimension(k + 1);
    if (patternNumber == ShortPattern) {
        // Record values 1, 2, 3 name the centred, none and whole offsets.
        const struct {
            int further;
            int parameter;
        } offsets[] = {{4, DepthOffset}, {5, WidthOffset}};
        for (const auto& offset : offsets) {
            const int v = int(record.furtherValue(offset.further));
            if (v >= 1 && v <= 3 && isParameterInput(offset.parameter))
                parameterValue(offset.parameter) = SpecialValueBase + (3 - v);
        }
    }
    takeRecordOption(1, patternNumber == ShortPattern ? 3 : 2, record);
    for (int i = 2; i <= 8; ++i)
        takeRecordOption(i, i + 2, record);
    const int endNotches = patternNumber == ShortPattern ? 11 : patternNumber == FoldPattern ? 13 : 15;
    if (IsOneOf(patternNumber, ShortPattern, FoldPattern, CollarPattern)) {
        takeRecordOption(9, endNotches, record);
        takeRecordOption(10, endNotches + 1, record);
    }
    return 1;
}

int ItemClass1217::setValueByKind(int valueKind, double value, int a, int end)
{
    if (a == 0 && end == 1) {
        switch (valueKind) {
        case 0:
            return setParameterChecked(W1, value);
        case 1:
            return setParameterChecked(D1, value);
        case 3:
            return setParameterChecked(Length, value);
        default:
            break;
        }
    }
    return Item::setValueByKind(valueKind, value, a, end);
}

int ItemClass1217::adjustableParameterPair(int& first, int& second)
{
    return unlockedInputPair(WidthOffset, DepthOffset, first, second);
}

void ItemClass1217::radiusToThroat()
{
    readDimensions();
    parameterValue(WidthOffset) = centreOffset(parameterValue(WidthOffset), w1, w2);
    parameterValue(DepthOffset) = centreOffset(parameterValue(DepthOffset), d1, d2);
}

void ItemClass1217::radiusToCentre()
{
    readDimensions();
    parameterValue(WidthOffset) = centreOffsetSwapped(parameterValue(WidthOffset), w1, w2);
    parameterValue(DepthOffset) = centreOffsetSwapped(parameterValue(DepthOffset), d1, d2);
}

// ------------------------------------------------------------------------------------------------
// Working values

void ItemClass1217::readDimensions()
{
    ensureCalculated();
    w1 = parameterValue(W1);
    d1 = parameterValue(D1);
    derivePercentParameter(W2, W1, W2Percent);
    derivePercentParameter(D2, D1, D2Percent);
    w2 = parameterValue(W2);
    d2 = parameterValue(D2);
    s1 = parameterValue(Straight1);
    s2 = parameterValue(Straight2);
    if (isOnorm() || ownerSetting()) {
        setOptionStateKeepingValue(WidthOffsetFrom, ChoiceState);
        setOptionStateKeepingValue(DepthOffsetFrom, ChoiceState);
    } else {
        setOptionState(WidthOffsetFrom, ChoiceState);
        setOptionState(DepthOffsetFrom, ChoiceState);
    }
    readOffsets();
    readLengthAndAngle();
    readSplitters();
}

void ItemClass1217::readOffsets()
{
    // The width and the depth offset read alike, except how an ONorm item and the options' choices 2 and
    // 3 measure them.
    auto offset = [&](int n, int from, double a, double b, bool width) {
        const double p = parameterValue(n);
        switch (SpecialOf(p)) {
        case OffsetWhole:
            return a - b;
        case OffsetNone:
            return 0.0;
        case OffsetCentred:
            return (a - b) / 2;
        default:
            break;
        }
        if (isOnorm())
            return width ? -p : p + a - b;
        if (ownerSetting())
            return centreOffset(p, a, b);
        switch (int(optionValue(from))) {
        case 1:
            return -p;
        case 2:
            return width ? (a - b) - p : p + a - b;
        case 3:
            return width ? p + a - b : (a - b) - p;
        default:
            return p;
        }
    };
    offsetW = offset(WidthOffset, WidthOffsetFrom, w1, w2, true);
    setParameterFallback(WidthOffset, offsetW);
    offsetD = offset(DepthOffset, DepthOffsetFrom, d1, d2, false);
    setParameterFallback(DepthOffset, offsetD);
    oppositeD = d1 - d2 - offsetD;
    oppositeW = w1 - w2 - offsetW;
    largestOffset = std::max({std::fabs(offsetW), std::fabs(oppositeW), std::fabs(offsetD), std::fabs(oppositeD)});
}

void ItemClass1217::readLengthAndAngle()
{
    if (optionValue(AngleGiven) == 1) {
        setParameterPrimary(SlopeAngle);
        slopeAngle = parameterValue(SlopeAngle);
        // Only a slope strictly between flat and square gives a length; checkDimensions refuses the others.
        if (slopeAngle > 0 && slopeAngle < 90) {
            L = largestOffset / tand(slopeAngle) + s2 + s1;
            setParameterSecondaryValue(Length, L);
        } else {
            L = parameterValue(Length);
        }
    } else {
        setParameterPrimary(Length);
        L = parameterValue(Length);
        slopeAngle = VectorAngle(largestOffset, L - s1 - s2, false, AngleTolerance);
        setParameterSecondaryValue(SlopeAngle, slopeAngle);
    }
    slopeLength = L - s2 - s1;
}

void ItemClass1217::readSplitters()
{
    // The splitters stand across the side whose offset is the largest: orientations 0 and 1 the depth sides.
    splitterOrientation = std::fabs(offsetW) == largestOffset    ? 2
                          : std::fabs(oppositeW) == largestOffset ? 3
                          : std::fabs(oppositeD) == largestOffset ? 0
                                                                  : 1;
    steepestWithout = optionValue(SteepestWithoutSplitters);
    splitters = steepestWithout < slopeAngle ? 1 : 0;
    splitterCount = 0;
    if (!splitters)
        return;
    const bool depth = splitterOrientation < 2;
    const double big = depth ? std::max(d1, d2) : std::max(w1, w2);
    const double small = depth ? std::min(d1, d2) : std::min(w1, w2);
    // One more splitter for each quarter of the size difference that leaves the slope still too steep.
    splitterCount = 1;
    double last = 2 * steepestWithout;
    for (int i = 1; i <= 2 && last > steepestWithout; ++i) {
        last = VectorAngle(largestOffset + i * (small / 4 - big / 4), slopeLength, false, AngleTolerance);
        if (last > steepestWithout)
            ++splitterCount;
    }
}

// ------------------------------------------------------------------------------------------------
// Checks and the thickness pass

int ItemClass1217::checkDimensions(int)
{
    const double shortest = ShortestSize * unitScale();
    for (int n : {W1, D1, W2, D2, Length})
        if (!parameterInRange(n, shortest, NoUpperLimit()))
            return n;
    for (int n : {Straight1, Straight2})
        if (!parameterInRange(n, 0, NoUpperLimit()))
            return n;
    readDimensions();
    // tan 0 and tan 90 leave no length to derive, and a negative angle would give a negative one.
    if (optionValue(AngleGiven) == 1 && !(slopeAngle > 0 && slopeAngle < 90))
        return SlopeAngle;
    // Straights longer than the taper would draw the walls backwards.
    if (L < s1 + s2)
        return Length;
    return DimensionsValid;
}

void ItemClass1217::adjustDimensionsForThickness()
{
    readDimensions();
    double agreed = 0;
    const int agree = sameNonZero(offsetW, offsetD, oppositeD, oppositeW, agreed);
    for (int n : {W1, D1, W2, D2})
        addDoubleThickness(n);
    if (agree) {
        const double t = VectorAngle(agreed, slopeLength, false, AngleTolerance);
        addThicknessAtAngle(Straight1, t / 2, 1);
        addThicknessAtAngle(Straight2, -t / 2, 1);
    }
    const double sectionAllowances = addSectionAllowance(Straight2, 0) + addSectionAllowance(Straight1, 0);
    parameterValue(Length) += sectionAllowances;
}

double ItemClass1217::costMeasure()
{
    readDimensions();
    const double dz = d1 / 2 - offsetD - d2 / 2, dy = w1 / 2 - offsetW - w2 / 2;
    return std::sqrt(dz * dz + dy * dy + slopeLength * slopeLength) + s2 + s1;
}

// ------------------------------------------------------------------------------------------------
// Development

void ItemClass1217::makeWalls()
{
    delete walls;
    walls = nullptr;
    auto given = [&](int k) { return isGiven(optionValue(k)); };
    NotchElement half0(given(NotchHalf0) ? optionValue(NotchHalf0) : NotGivenNotchSize, optionValue(NotchAngle), 1, 1);
    NotchElement half1(given(NotchHalf1) ? optionValue(NotchHalf1) : NotGivenNotchSize, optionValue(NotchAngle), 1, 1);
    std::unique_ptr<NotchElement> fold, further;
    if (optionValue(FoldNotchWanted) == 1)
        fold = std::make_unique<NotchElement>(
            optionSpecialIndex(FoldNotchSize) >= 0 ? FoldNotchFromSeam : optionValue(FoldNotchSize),
            optionValue(FoldNotchAngle), 1, 1);
    if (given(FurtherNotch))
        further = std::make_unique<NotchElement>(optionValue(FurtherNotch), optionValue(NotchAngle), 1, 1);
    Passer passer;
    passer.addInt1(1);
    passer.addInt1(2);
    passer.addInt2(1);
    passer.addObject(&half0);
    passer.addObject(&half1);
    passer.addObject(fold.get());
    passer.addObject(further.get());
    walls = new RectangularTaperWalls(this, w1, d1, w2, d2, L, s1, s2, offsetW, offsetD, &passer,
                                      optionValue(OnePieceAllowed) == 1, optionValue(TwoPiecesAllowed) == 1,
                                      int(optionValue(SeamPairRule)), int(optionValue(CollarMode)));
    if (splitters)
        walls->setSplitters(splitterCount, splitterOrientation, optionValue(SplitterOverride),
                            optionValue(SplitterFlange), optionValue(SplitterExtension));
}

void ItemClass1217::developFlatPattern()
{
    const int endNotchesA = int(optionValue(EndNotchesA)), endNotchesB = int(optionValue(EndNotchesB));
    readDimensions();
    makeWalls();
    walls->setOptions(IsOdd(endNotchesA), IsOdd(endNotchesB), endNotchesA > 1, endNotchesB > 1,
                      isOptionActive(CornerNotch) && optionValue(CornerNotch) == 0, patternNumber == FoldPattern);
    passState = 0;
    do {
        resetParts(1);
        walls->length = parameterValue(Length);
        walls->collar1 = parameterValue(Straight1);
        walls->collar2 = parameterValue(Straight2);
        walls->developFlatPattern();
        walls->copyPiecesToOwner();
    } while (nextPass());
}

bool ItemClass1217::nextPass()
{
    switch (passState) {
    case 0: {
        std::vector<int32_t> tooLarge;
        const bool again = findPartsTooLarge(tooLarge);
        if (again) {
            if (walls->onePiece)
                walls->onePiece = 0;
            else if (walls->twoPieces)
                walls->twoPieces = 0;
            else
                passState = 1;
        }
        return again;
    }
    case 1:
        // Even four single walls fit no sheet: the pieces the user chose, once more, and no further.
        walls->onePiece = optionValue(OnePieceAllowed) == 1;
        walls->twoPieces = optionValue(TwoPiecesAllowed) == 1;
        passState = 2;
        return true;
    default:
        return false;
    }
}

// ------------------------------------------------------------------------------------------------
// The 3D model

void ItemClass1217::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    const int widthFrom = int(optionValue(WidthOffsetFrom)), depthFrom = int(optionValue(DepthOffsetFrom));
    const bool fromSecondW = widthFrom == 2 || widthFrom == 3, fromSecondD = depthFrom == 2 || depthFrom == 3;
    readDimensions();
    makeWalls();
    const bool turned = !isOnorm() && patternNumber != UePattern;
    if (turned)
        model->beginGroup();
    const Point3D o(0, -s1, 0);
    walls->buildModel(o, 0, 1, 2);
    const double h = offsetW, v = offsetD;

    if (drawsThisPass()) {
        // The offsets measured between the sides (or centrelines) they name, at the far end.
        auto offsetLine = [&](int n, const Point3D& from, const Point3D& to) {
            if (model->annotateDimension(n, from.plus((to.x - from.x) / 2, (to.y - from.y) / 2, (to.z - from.z) / 2),
                                         AllViews, 0, 0))
                model->addLine(from, to, AllViews, StyleModelLine);
        };
        const double yFrom = ownerSetting() ? -w1 / 2 : fromSecondW ? -w1 : 0;
        const double yTo = ownerSetting() ? -h - w2 / 2 : fromSecondW ? -h - w2 : -h;
        offsetLine(WidthOffset, o.plus(L, yFrom, 0), o.plus(L, yTo, 0));
        const double zFrom = ownerSetting() ? d1 / 2 : fromSecondD ? 0 : d1;
        const double zTo = ownerSetting() ? v + d2 / 2 : fromSecondD ? v : v + d2;
        offsetLine(DepthOffset, o.plus(L, 0, zFrom), o.plus(L, 0, zTo));
        model->annotateDimension(W1, o.plus(0, -w1 / 2, d1), AllViews, 0, 0);
        model->annotateDimension(D1, o.plus(0, 0, d1 / 2), AllViews, 0, 0);
        model->annotateDimension(W2, o.plus(L, -h - w2 / 2, v + d2), AllViews, 0, 0);
        model->annotateDimension(D2, o.plus(L, -h, v + d2 / 2), AllViews, 0, 0);
        model->annotateDimension(Length, o.plus(L / 2, 0, 0), AllViews, 0, 0);
        model->annotateDimension(Straight1, o.plus(s1 / 2, 0, d1), AllViews, 0, 0);
        model->annotateDimension(Straight2, o.plus(L - s2 / 2, -h, v + d2), AllViews, 0, 0);
        model->annotateConnector(o.plus(0, -w1 / 2, d1 / 2), AllViews, 0, 0, 0);
        model->annotateConnector(o.plus(L, -h - w2 / 2, v + d2 / 2), AllViews, 0, 0, 0);
        model->annotateSeam(o.plus(L / 2, 0, d1), AllViews, 0, 0);
    }

    if (drawsThisPass() && splitters) {
        // Plates across the taper, k quarters of end 2's size in from the side they start at.
        const double x1 = s1, x2 = s1 + slopeLength;
        for (int k = 1; k <= splitterCount; ++k) {
            Point3D a1, b1, a2, b2;
            switch (splitterOrientation) {
            case 0:
            case 1: {
                const double step = d2 * k / 4;
                const double z1 = splitterOrientation == 0 ? d1 - step : step;
                const double z2 = splitterOrientation == 0 ? v + d2 - step : v + step;
                a1 = o.plus(x1, 0, z1), b1 = o.plus(x1, -w1, z1), a2 = o.plus(x2, -h, z2), b2 = o.plus(x2, -h - w2, z2);
                break;
            }
            default: {
                const double step = w2 * k / 4;
                const double y1 = splitterOrientation == 2 ? -step : -w1 + step;
                const double y2 = splitterOrientation == 2 ? -h - step : -h - w2 + step;
                a1 = o.plus(x1, y1, 0), b1 = o.plus(x1, y1, d1), a2 = o.plus(x2, y2, v), b2 = o.plus(x2, y2, v + d2);
                break;
            }
            }
            model->addLine(a1, b1, AllViews, StyleModelLine);
            model->addLine(a2, b2, AllViews, StyleModelLine);
            if (!(stateBits & PlateFacesOff))
                model->addQuadFace(a1, b1, b2, a2, 5, -1, 0, 0);
        }
    }

    if (turned) {
        model->endGroup();
        model->rotateGroup(Point3D(0, 0, 0), 0, 0, 90);
    }
}

// ------------------------------------------------------------------------------------------------
// ONorm values

const char* ItemClass1217::onormShortName()
{
    return patternNumber == UePattern ? "UE" : "";
}

double ItemClass1217::onormDimensionValue(int code)
{
    switch (code) {
    case 1:
        return parameterValue(D1);
    case 2:
        return parameterValue(W1);
    case 3:
        return parameterValue(D2);
    case 4:
        return parameterValue(W2);
    case 5:
        readDimensions();
        return -offsetW;
    case 6:
        readDimensions();
        return -oppositeD;
    case 8:
        return parameterValue(Straight1);
    case 9:
        return parameterValue(Length);
    case 10:
        return parameterValue(Straight2);
    default:
        return 0;
    }
}

double ItemClass1217::onormSecondDimensionValue(int code)
{
    switch (code) {
    case 1:
        return parameterValue(W1);
    case 2:
        return parameterValue(W2);
    case 4:
        return parameterValue(D1);
    case 5:
        return parameterValue(D2);
    case 7:
        return parameterValue(WidthOffset);
    case 8:
        return parameterValue(DepthOffset);
    case 10:
        return parameterValue(Length);
    default:
        return 0;
    }
}

double ItemClass1217::onormDerivedValue()
{
    auto a = [&](int n) { return onormDimensionValue(n); };
    double perimeter = 0, m = 0;
    if (onormCode == CentredOnormCode) {
        perimeter = 2 * std::max(a(1) + a(2), a(3) + a(4));
        m = std::fabs(a(5)) < std::fabs(a(6)) ? a(6) : a(5);
    } else if (onormCode == SecondOnormCode) {
        if (a(1) + a(2) < a(3) + a(4)) {
            perimeter = 2 * (a(3) + a(4));
            const double d = (a(1) - a(3)) + a(6);
            m = std::fabs(d) < std::fabs(a(6)) ? a(6) : d;
        } else {
            perimeter = 2 * (a(1) + a(2));
            const double d = (a(2) - a(4)) + a(5);
            m = std::fabs(d) < std::fabs(a(5)) ? a(5) : d;
        }
    } else {
        return onormMinimumArea(0, onormCode);
    }
    return onormMinimumArea(perimeter * std::hypot(a(9), m), onormCode);
}

double ItemClass1217::onormSecondDerivedValue()
{
    auto b = [&](int n) { return onormSecondDimensionValue(n); };
    return std::max(2 * std::max(b(4) + b(1), b(5) + b(2)) * (b(10) + b(8) + b(7)), SpecialValueBase);
}

double ItemClass1217::onormValue()
{
    readDimensions();
    const double sum1 = d1 + w1, sum2 = d2 + w2;
    double a = 0, b = 0;
    if (sum1 < sum2) {
        a = Positive(std::max(oppositeW, offsetW));
        b = Positive(std::max(offsetD, oppositeD));
    } else {
        a = Negative(std::min(offsetW, oppositeW));
        b = Negative(std::min(offsetD, oppositeD));
    }
    return onormMinimumFirst(2 * std::max(sum1, sum2) * onormMinimumSecond(std::fabs(b) + L + std::fabs(a)));
}
