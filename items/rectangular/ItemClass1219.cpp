/*
 * Turns the parameters of an offset taper into working values and derives its checks, flat pieces,
 * thickness pass, ONorm figures and 3D model from them. readDimensions is the hub: it fills W1 to
 * Ab, calls split for the side extensions, and runs first in the drawing, checking and thickness
 * methods. applyConnectorAllowances then alters L, E1 and E2 in place and splits again, an effect
 * that lasts until the next readDimensions. upgradeParameters adds parameters and options that
 * readDimensions reads but the constructor leaves out, and onormCode, set by applyOnormLabels,
 * decides how the offset is read.
 */
#include "items/rectangular/ItemClass1219.h"

#include "database/Database.h"
#include "database/TakeoffSettings.h"
#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "geometry/NotchElement.h"
#include "items/model/ConnectionPoint.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace {

constexpr int32_t TaperCurrentVersion = 6;
constexpr int TaperAnglePattern = 30, TaperReversedPattern = 252, TaperOnorm60 = 460, TaperOnorm61 = 461;
// applyOnormLabels gets onormCode as the pattern number less the base: 460 - 400 = 60 and 461 -
// 400 = 61. The pattern numbers, the base and the two codes have to change together.
constexpr int TaperOnormBase = 400, TaperCode60 = 60, TaperCode61 = 61;
constexpr double TaperAngleTolerance = 0.01;
constexpr int TaperTitleCheek = 1110, TaperTitleOtherCheek = 1111, TaperTitleWallA = 1499, TaperTitleWallB = 1500;
constexpr int TaperFoldCode = 2;
constexpr int TaperViews = 9, TaperDepthStyle = 54, TaperCentreStyle = 45, TaperOffsetStyle = 27;
constexpr int TaperFirstFaces = 14, TaperOtherFirstFaces = 11, TaperInnerFaces = 5, TaperLastFaces = 7;
constexpr int TaperWallFaces = 15;

const int32_t TaperRecordChoices[] = {3, 967, -1};
const int32_t TaperFromChoices[] = {3318, 3320, -1};
const int32_t TaperGivenChoices[] = {120, 3, -1};
const int32_t TaperPercentNames[] = {44, -1};
const int32_t TaperSideNames[] = {70, 3973, -1};

} // namespace

ItemClass1219::ItemClass1219(int32_t patternNumber)
{
    // Pattern 0, the default argument, gives a bare item without dimensions or options.
    if (patternNumber == 0)
        return;
    addDimensions({{208, 400}, {1, 200}, {210, 600}, {120, 1000}, {119, 100}, {77, 100}, {212, 200}});
    addOption(new ChoiceOption(RecordChoice, 0, 966, TaperRecordChoices));
    addOption(new RangeOption(RecordValue1, 0, -10, 10, 57, UnitKindLength));
    addOption(new RangeOption(RecordValue2, 0, -10, 10, 56));
    addOption(new RangeOption(CheekNotchSize, -1, -2, 100, 58, UnitKindLengthOrCode));
    addOption(new RangeOption(WrapperNotchSize, -1, -2, 100, 59, UnitKindLengthOrCode));
    addOption(new RangeOption(NotchValue, 30, 10, 80, 106));
    this->patternNumber = patternNumber;
    if (patternNumber == TaperAnglePattern)
        hideParameter(Width2);
}

bool ItemClass1219::hides2() const
{
    return patternNumber == TaperAnglePattern || patternNumber == TaperOnorm60;
}

// A version step adds what that version introduced and then raises parameterSetVersion, so an item
// at version 3 skips the first two steps and gains Slope, Side1, Side2 and AngleGiven. The steps
// must stay in ascending order, with a new one last and TaperCurrentVersion raised. The hiding and
// special-value calls stand outside the version tests, so they also run on an item that is up to
// date.
void ItemClass1219::upgradeParameters()
{
    if (patternNumber == TaperReversedPattern)
        hideParameter(Width2);
    setOptionSpecialValue(CheekNotchSize);
    setOptionSpecialValue(WrapperNotchSize);
    for (int k : {RecordChoice, RecordValue1, RecordValue2})
        hideOption(k);
    if (parameterSetVersion < 2) {
        addOption(new RangeOption(Width2Percent, SpecialValueBase, 20, 500, 3214));
        parameterSetVersion = 2;
    }
    if (Option* o = option(Width2Percent))
        o->setSpecialValues(TaperPercentNames);
    // Has to come after Width2 is hidden at the top, because the percentage has no use without
    // that width.
    if (!isParameterActive(Width2))
        hideOption(Width2Percent);
    if (parameterSetVersion < 3) {
        addOption(new ChoiceOption(OffsetFromOther, 0, 967, TaperFromChoices));
        parameterSetVersion = 3;
    }
    if (!IsOneOf(patternNumber, TaperOnorm60, TaperOnorm61))
        hideOption(OffsetFromOther);
    if (parameterSetVersion < 4) {
        addParameter(new Parameter(Slope, 0, 3, UnitKindPlain));
        parameterSetVersion = 4;
    }
    if (parameterSetVersion < 5) {
        addParameter(new Parameter(Side1, SpecialValueBase, 119, UnitKindLength));
        addParameter(new Parameter(Side2, SpecialValueBase, 77, UnitKindLength));
        parameterSetVersion = 5;
    }
    for (int n : {int(Side1), int(Side2)})
        if (Parameter* p = parameter(n))
            p->setSpecialValues(TaperSideNames);
    if (parameterSetVersion < TaperCurrentVersion) {
        addOption(new ChoiceOption(AngleGiven, 0, 42, TaperGivenChoices));
        parameterSetVersion = TaperCurrentVersion;
    }
    if (patternNumber != TaperAnglePattern)
        hideOption(AngleGiven);
    setParameterSpecialValue(Width2);
}

void ItemClass1219::prepareParameters()
{
    resetParameterState(Width2);
}

int ItemClass1219::takeDimensionRecord(const DimensionRecord& record)
{
    if (IsOneOf(patternNumber, TaperOnorm60, TaperOnorm61)) {
        // Pairs of record field and dimension. Field 10 fills End1 and field 9 fills End2, against
        // their numeric order.
        const int pairs[][2] = {{1, Depth}, {2, Width1}, {12, Length}, {10, End1}, {9, End2}, {5, Offset}};
        for (const auto& pair : pairs)
            takeRecordDimension(pair[0], pair[1], record);
        if (patternNumber == TaperOnorm61)
            takeRecordDimension(4, Width2, record);
    } else {
        // Indexed by dimension number, Width1 (0) to Offset (6). Field 4 is skipped, so Length (3)
        // comes from field 5.
        const int dimensions[] = {1, 2, 3, 5, 6, 7, 8};
        for (int n = Width1; n <= Offset; ++n)
            takeRecordDimension(dimensions[n], n, record);
        takeRecordDimensionIntoOption(2, RecordChoice, record);
        // Indexed from RecordValue1, so CheekNotchSize (3) takes values[2], which is field 2. For
        // pattern 30, field 1 feeds both RecordValue1 and RecordValue2.
        const int values[] = {1, patternNumber == TaperAnglePattern ? 1 : 5, 2, 3, 4};
        for (int k = RecordValue1; k <= NotchValue; ++k)
            takeRecordOption(values[k - RecordValue1], k, record);
    }
    ensureCalculated();
    return 1;
}

void ItemClass1219::declareConnectors()
{
    declareConnector(Width1, Depth, 1, 4, "", 1);
    declareConnector(hides2() ? Width1 : Width2, Depth, 1, 5, "", 1);
    declareSeam(0, 1, "");
}

int ItemClass1219::addConnectionPoints(DynPtrArray<ConnectionPoint>& list)
{
    list.insertAt(new ConnectionPoint(0, 1, 2, costMeasure(), 0), -1);
    return 1;
}

// Averages the developed lengths of the two side walls. With E1 = E2 = 100, B = 300, no side
// extensions, s1 = 400 and s2 = 0, the slopes measure 500 and 300, so the result is 400 + 200 =
// 600. It reloads the working values, which drops allowances applied to them earlier.
double ItemClass1219::costMeasure()
{
    readDimensions();
    const double sa = Length3(B - X1a - X2a, s1, 0), sb = Length3(B - X1b - X2b, s2, 0);
    return ((X1a + sa + X2a) + (X1b + sb + X2b)) / 2 + E1 + E2;
}

int ItemClass1219::adjustableParameterPair(int& first, int& second)
{
    // Offset is offered while it is an unlocked input. -1 marks an unused slot, so second stays
    // -1, and the return value tells whether first was filled.
    first = second = -1;
    if (parameter(Offset) && isParameterInput(Offset) && !isParameterLocked(Offset)) {
        first = Offset;
        return 1;
    }
    return 0;
}

int ItemClass1219::setValueByKind(int valueKind, double value, int a, int end)
{
    // Kinds without a case here, such as 2, fall out of the switch and go to the base class, as do
    // other values of a and end.
    if (a == 0 && end == 1) {
        switch (valueKind) {
        case 0:
            return setParameterChecked(Width1, value);
        case 1:
            return setParameterChecked(Depth, value);
        case 3:
            return setParameterChecked(Length, value);
        default:
            break;
        }
    }
    return Item::setValueByKind(valueKind, value, a, end);
}

// ------------------------------------------------------------------------------------------------
// Working values

void ItemClass1219::readDimensions()
{
    // Cleared here and set again by split, so the flag speaks for the latest reading.
    invalid = false;
    ensureCalculated();
    W1 = parameterValue(Width1);
    D = parameterValue(Depth);
    if (isParameterActive(Width2)) {
        derivePercentParameter(Width2, Width1, Width2Percent);
        W2 = parameterValue(Width2);
        // Reached after the percentage has had its chance to supply a width. If there is still
        // none, end 2 is as wide as end 1.
        if (!isGiven(W2)) {
            W2 = W1;
            setParameterFallback(Width2, W1);
        }
    } else {
        W2 = W1;
    }
    E1 = parameterValue(End1);
    E2 = parameterValue(End2);
    double a = parameterValue(Offset);
    // Converts an offset counted from the opposite wall. In an ONorm item with W1 = 400, W2 = 300
    // and offset 20, s1 is 80 and s2 is -20. With this option at 1, a becomes 120, which gives s1
    // = -20 and s2 = -120.
    if (optionValue(OffsetFromOther) == 1)
        a += W1 - W2;
    // Both shifts count in the same sideways direction, so a positive s1 carries wall a inwards
    // while a positive s2 carries wall b outwards. Deriving s2 from s1 keeps W1 - s1 + s2 equal to
    // W2, which the outlines need in order to close.
    s1 = onormCode != 0 ? W1 - W2 - a : patternNumber == TaperReversedPattern ? -a : a;
    s2 = s1 + W2 - W1;
    if (optionValue(AngleGiven) != 1) {
        setParameterPrimary(Length);
        L = parameterValue(Length);
        setParameterPrimary(Side1);
        setParameterPrimary(Side2);
    } else {
        // With the angle given, the length becomes a result: the run s1 / tan(A), plus W1 * tan(A
        // / 2) for the side extension, plus both straights. For s1 = 200, A = 45, W1 = 400 and
        // straights of 100 this is 200 + 165.7 + 200 = 565.7.
        setParameterPrimary(Slope);
        const double A = parameterValue(Slope);
        L = s1 / tand(A) + tand(A / 2) * W1 + E2 + E1;
        setParameterSecondaryValue(Length, L);
        setParameterSecondaryValue(Side1, SpecialValueBase);
        setParameterSecondaryValue(Side2, SpecialValueBase);
    }
    // split needs the length, straights, widths and shifts set above. The angles below need its
    // result, because a wall slopes just over B less its own two extensions.
    split();
    Ab = VectorAngle(std::fabs(s2), B - X1b - X2b, false, TaperAngleTolerance);
    Aa = VectorAngle(std::fabs(s1), B - X1a - X2a, false, TaperAngleTolerance);
    // Shows the steeper wall's angle. When the angle is given, Slope is the input and has to keep
    // its value.
    if (optionValue(AngleGiven) != 1)
        setParameterSecondaryValue(Slope, std::max(std::fabs(Ab), std::fabs(Aa)));
    // Side1 describes wall a where that wall turns inwards at end 1, otherwise wall b; Side2
    // describes wall b where it moves outwards, otherwise wall a. A wall without shift leaves the
    // choice to the other one. adjustDimensionsForThickness and fillModel repeat these tests, so
    // the three places must agree.
    setParameterFallback(Side1, s1 > 0 || (s1 == 0 && s2 > 0) ? E1 + X1a : E1 + X1b);
    setParameterFallback(Side2, s2 > 0 || (s2 == 0 && s1 > 0) ? X2b + E2 : X2a + E2);
}

void ItemClass1219::split()
{
    // Runs again after the allowances have changed L and the straights, so the extensions are
    // reset first. SideNone matches neither branch below and leaves them at 0.
    B = L - E1 - E2;
    X1a = X1b = X2a = X2b = 0;
    // A computed side extension: the wall turns after it, its break line running square to the other wall's
    // corner; a wall turning outward needs none (tangentHalfAngle answers 0 for it).
    auto computed = [&](double width, double rise, double& extension) {
        double half = 0;
        if (!tangentHalfAngle(width, rise, B, extension, half)) {
            extension = 0;
            invalid = true;
        }
    };
    const double g1 = parameterValue(Side1), g2 = parameterValue(Side2);
    const int k1 = parameterSpecialIndex(Side1), k2 = parameterSpecialIndex(Side2);
    if (k1 == SideComputed) {
        // The signs are chosen so that a positive rise means a wall turning inwards, seen from the
        // end in question. At end 1 that is s1 > 0 for wall a and s2 < 0 for wall b; at end 2 both
        // signs swap.
        computed(W1, s1, X1a);
        computed(W1, -s2, X1b);
    } else if (k1 == -1 && parameter(Side1)) {
        // A given side length includes the straight: 150 with E1 = 100 leaves an extension of 50.
        // One wall at most receives it. When both walls close in, wall a is taken although both
        // tests further down would hold; when both open out, wall b is taken although neither
        // would.
        const double e = g1 - E1;
        if (s1 > 0 && s2 < 0)
            X1a = e;
        else if (s1 < 0 && s2 > 0)
            X1b = e;
        else {
            if (s1 > 0)
                X1a = e;
            if (s2 < 0)
                X1b = e;
        }
    }
    if (k2 == SideComputed) {
        computed(W2, -s1, X2a);
        computed(W2, s2, X2b);
    } else if (k2 == -1 && parameter(Side2)) {
        // The same rule seen from end 2: both walls opening out gives X2b, both closing in gives
        // X2a. If both shift the same way, for example s1 and s2 above 0, the last branch picks
        // X2b.
        const double e = g2 - E2;
        if (s1 < 0 && s2 > 0)
            X2b = e;
        else if (s1 > 0 && s2 < 0)
            X2a = e;
        else {
            if (s1 < 0)
                X2a = e;
            if (s2 > 0)
                X2b = e;
        }
    }
    // Straights that together exceed the length leave no body: L = 150 with two straights of 100
    // gives B = -50.
    if (B < 0)
        invalid = true;
}

// Shortens the straights by the connector allowances, stopping at 0. With inModel the allowance is
// put back: E1 = 100 and a = 20 returns to 100, but E1 = 10 and a = 30 goes to 0 and then to 30. L
// is restored, so in that second case the body loses 20. The final split brings B and the
// extensions into line.
void ItemClass1219::applyConnectorAllowances(bool inModel)
{
    const double a = connectorAllowance(1), b = connectorAllowance(2);
    L -= std::fabs(a) + std::fabs(b);
    E1 = std::max(E1 - a, 0.0);
    E2 = std::max(E2 - b, 0.0);
    if (inModel) {
        E1 += a;
        E2 += b;
        L += std::fabs(a) + std::fabs(b);
    }
    split();
}

int ItemClass1219::checkDimensions(int)
{
    // Covers dimensions 0 to 3. An out-of-range parameter is reported by its own number, while
    // combinations that do not fit give DimensionsRefused further down.
    for (int n = Width1; n <= Length; ++n)
        if (!parameterInRange(n, unitScale(), NoUpperLimit()))
            return n;
    if (!parameterInRange(End1, 0, NoUpperLimit()))
        return End1;
    readDimensions();
    if (invalid)
        return DimensionsRefused;
    // No offset on either wall is no taper.
    if (s1 == 0 && s2 == 0)
        return DimensionsRefused;
    // A side extension longer than its wall's body would turn the wall backwards.
    if (B - X1a - X2a < 0 || B - X1b - X2b < 0)
        return DimensionsRefused;
    return DimensionsValid;
}

// ------------------------------------------------------------------------------------------------
// Flat pattern: each cheek from end 1's corner on wall a, along wall a, down end 2 and back along wall b

void ItemClass1219::drawCheek(NotchElement& notch, bool mirrored)
{
    // The connector ends are numbered 1 and 2 on the first cheek, 3 and 4 on the mirrored one. The
    // moves along the outline are the same for both; mirrored goes on to closeCheek.
    const int k = mirrored ? 3 : 1;
    beginPart();
    beginIsland(IslandOuter, 1);
    useEndConnector(1, 0, 1, k);
    beginConnectorPath(1, 0);
    lineByPolar(E1 + X1a, 0);
    // The notches belong to the breaks in the wall, so they are added between the line moves, and
    // a wall without shift gets none.
    if (s1 != 0)
        addElement(&notch, 1);
    lineBy(B - X1a - X2a, -s1);
    if (s1 != 0)
        addElement(&notch, 1);
    lineByPolar(X2a + E2, 0);
    finishPath();
    drawCheekEnd2(W2);
    useEndConnector(1, 0, 1, k + 1);
    beginConnectorPath(1, 0);
    lineByPolar(X2b + E2, 180);
    if (s2 != 0)
        addElement(&notch, 1);
    // The run back reverses wall b's slope. The sideways moves so far, -s1 - W2 + s2, come to -W1,
    // which is the gap left for closeCheek to draw as end 1.
    lineBy(-(B - X1b - X2b), s2);
    if (s2 != 0)
        addElement(&notch, 1);
    lineByPolar(X1b + E1, 180);
    finishPath();
    closeCheek(W1, mirrored);
}

void ItemClass1219::developFlatPattern()
{
    readDimensions();
    // Must follow readDimensions, which would reload L, E1 and E2 from the parameters.
    applyConnectorAllowances(false);
    const double value = optionValue(NotchValue);
    NotchElement cheekNotch = givenOrPathNotch(optionValue(CheekNotchSize), value);
    const NotchElement wrapperNotch = givenOrPathNotch(optionValue(WrapperNotchSize), value);
    resetParts(1);
    setTitle(TaperTitleCheek);
    drawCheek(cheekNotch, false);
    setTitle(TaperTitleOtherCheek);
    drawCheek(cheekNotch, true);

    auto wrapper = [&](int title, double s, double x1, double x2, int first, int second, double drop,
                       double angle) {
        setTitle(title);
        // The three lengths equal the three moves along the matching cheek edge, so strip and
        // cheek meet break for break. A body run of 300 with a shift of 400 needs 500 of strip.
        drawWrapperStrip(D, {E1 + x1, Length3(B - x1 - x2, s, 0), E2 + x2}, wrapperNotch, s == 0 ? 3 : 0,
                         {first, second});
        addBend(drop, angle, TaperFoldCode, 0);
    };
    wrapper(TaperTitleWallA, s1, X1a, X2a, 3, 1, -s1, -Aa);
    wrapper(TaperTitleWallB, s2, X1b, X2b, 2, 4, s2, Ab);
}

// ------------------------------------------------------------------------------------------------
// Thickness: the straights and side lengths move by the allowance across the mitred break lines

void ItemClass1219::adjustDimensionsForThickness()
{
    // Taken before readDimensions, which itself writes to Side1 and Side2.
    const int k1 = parameterSpecialIndex(Side1), k2 = parameterSpecialIndex(Side2);
    readDimensions();
    auto shift = [&](int n, double angle, int sign) {
        if (isParameterActive(n))
            addThicknessAtAngle(n, angle / 2, sign);
    };
    // A side length given: the straight and the side length each move across their own wall's mitre.
    auto set = [&](int n, double value, double angle, int sign) {
        parameterValue(n) = value;
        shift(n, angle, sign);
    };
    if (k1 == SideComputed) {
        shift(End1, s1 >= 0 ? Aa : Ab, 0);
    } else {
        // A wall keeps its angle and sign whichever parameter describes it; just the names swap.
        // With s1 > 0, wall b has no extension at end 1, so End1 gets plain E1 back and Side1 gets
        // E1 + X1a before both are shifted. End 2 works the same way with the signs exchanged.
        const bool aFirst = s1 > 0 || (s1 == 0 && s2 > 0);
        set(aFirst ? End1 : Side1, E1 + X1b, Ab, 0);
        set(aFirst ? Side1 : End1, E1 + X1a, Aa, 1);
    }
    if (k2 == SideComputed) {
        shift(End2, s2 >= 0 ? Ab : Aa, 0);
    } else {
        const bool bFirst = s2 > 0 || (s2 == 0 && s1 > 0);
        set(bFirst ? Side2 : End2, E2 + X2b, Ab, 1);
        set(bFirst ? End2 : Side2, E2 + X2a, Aa, 0);
    }
    for (int n : {int(Width1), int(Depth), int(Width2)})
        addDoubleThickness(n);
    // Length takes in what the two straights gain, which leaves the body between them unchanged.
    // The side lengths run alongside the straights, so their allowances add nothing to the length.
    parameterValue(Length) += addSectionAllowance(End2, 0) + addSectionAllowance(End1, 0);
    if (k1 != SideComputed)
        addSectionAllowance(Side1, 0);
    if (k2 != SideComputed)
        addSectionAllowance(Side2, 0);
}

// ------------------------------------------------------------------------------------------------
// ONorm

int ItemClass1219::applyOnormLabels()
{
    if (!IsOneOf(patternNumber, TaperOnorm60, TaperOnorm61))
        return 0;
    // More than a label: readDimensions derives s1 differently once this is not 0, so it has to be
    // set before dimensions are read.
    onormCode = patternNumber - TaperOnormBase;
    const int32_t labels[] = {2226, 2225, 2238, 2227, 2241, 2242, 2228};
    for (int n = 0; n < int(std::size(labels)); ++n)
        setParameterLabel(n, labels[n]);
    const int32_t order[] = {1, 0, 2, 6, 4, 5, 3, 2147483647};
    setParameterDisplayOrder(order);
    if (onormCode == TaperCode60)
        hideParameter(Width2);
    return 0;
}

double ItemClass1219::onormDimensionValue(int code)
{
    switch (code) {
    case 1:
        return parameterValue(Depth);
    case 2:
        return parameterValue(Width1);
    case 3:
        return onormCode == TaperCode61 ? parameterValue(Depth) : 0;
    case 4:
        return parameterValue(Width2);
    case 5:
        return parameterValue(Offset);
    case 8:
        return parameterValue(End1);
    case 9:
        return parameterValue(Length);
    case 10:
        return parameterValue(End2);
    default:
        return 0;
    }
}

double ItemClass1219::onormDerivedValue()
{
    auto sd = [&](int n) { return onormDimensionValue(n); };
    double value = 0;
    if (onormCode == TaperCode60) {
        value = 2 * (sd(2) + sd(1)) * std::hypot(sd(9), sd(5));
    } else if (onormCode == TaperCode61) {
        // Perimeter of the larger end times the slant of the wall that shifts further. For W1 =
        // 400, W2 = 300, D = 200, offset 20, L = 150 and the option at 0, t is 100, the other wall
        // shifts 80, and the area is 1200 * hypot(150, 80) = 204000 before the minimum is applied.
        const double m = 2 * (sd(2) >= sd(4) ? sd(2) + sd(1) : sd(4) + sd(3));
        const double t = sd(2) - sd(4);
        double l = sd(5);
        if (optionValue(OffsetFromOther) == 0 && std::fabs(t - sd(5)) >= std::fabs(sd(5)))
            l = t - sd(5);
        else if (optionValue(OffsetFromOther) == 1 && std::fabs(t + sd(5)) >= std::fabs(sd(5)))
            l = t + sd(5);
        value = m * std::hypot(sd(9), l);
    }
    return onormMinimumArea(value, onormCode);
}

const char* ItemClass1219::onormShortName()
{
    return patternNumber == TaperReversedPattern ? "ET" : "";
}

double ItemClass1219::onormSecondDimensionValue(int code)
{
    switch (code) {
    case 1:
        return parameterValue(Width1);
    case 4:
        return parameterValue(Depth);
    case 7:
        return parameterValue(Offset);
    case 10:
        return parameterValue(Length);
    default:
        return 0;
    }
}

double ItemClass1219::onormSecondDerivedValue()
{
    auto sd = [&](int n) { return onormSecondDimensionValue(n); };
    return 2 * (sd(10) + sd(7)) * (sd(4) + sd(1));
}

double ItemClass1219::onormValue()
{
    readDimensions();
    // d is how far the smaller end sticks out past the larger one, or 0 if it stays within it.
    // With W1 = 400, W2 = 370 and s1 = -50, s2 is -80, so d is 50 and the charged length is L +
    // 50.
    const double g = W1 + D, h = W2 + D;
    double d = 0;
    if (g >= h) {
        d = std::min(s1, -s2);
        d = d > 0 ? 0 : std::fabs(d);
    } else {
        d = std::max(s1, -s2);
        d = d < 0 ? 0 : d;
    }
    return onormMinimumFirst(2 * std::max(g, h) * onormMinimumSecond(L + d));
}

// ------------------------------------------------------------------------------------------------
// Model: the first cheek at z = 0 with end 1 at x = 0, the second at z = -D

void ItemClass1219::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    if (connectorsInModelSetting())
        applyConnectorAllowances(true);
    Point3D q[8];
    // Starting here puts corner 7, wall b's break at end 1, on x = 0 and y = 0 in the first pass.
    // The corners run from end 1 along wall a (1 to 4), across end 2 and back along wall b (5 to
    // 7, then 0).
    q[0] = Point3D(-(E1 + X1b), 0, 0);
    // The thickness pass's skin lies a material thickness inside the first: end 1 moves back across wall
    // b's mitre, the whole outline in by the allowance.
    if (secondPass && GetDatabase().takeoff().thicknessMode != 0) {
        const double t = thicknessAllowance();
        q[0] = Point3D(-(E1 + X1b + t * tand(Ab / 2)), 0, 0).plus(0, -t, t);
    }
    q[1] = q[0].plus(0, W1, 0);
    q[2] = q[1].plus(E1 + X1a, 0, 0);
    q[3] = q[2].plus(B - X1a - X2a, -s1, 0);
    q[4] = q[3].plus(X2a + E2, 0, 0);
    q[5] = q[4].plus(0, -W2, 0);
    q[6] = q[5].plus(-(X2b + E2), 0, 0);
    q[7] = q[6].plus(-(B - X1b - X2b), s2, 0);
    Point3D r[8];
    for (int i = 0; i < 8; ++i)
        r[i] = q[i].minusZ(D);
    const Point3D c1 = q[0].plus(0, W1 / 2, -D / 2), c2 = q[5].plus(0, W2 / 2, -D / 2);
    // The outlines of both cheeks, then the edges between the faces: corner k of the first cheek is k,
    // of the second 8 + k.
    struct EdgeLine {
        int from, to, style;
    };
    static const EdgeLine edges[] = {
        {0, 1, 19},   {1, 2, 5},    {2, 3, 5},    {3, 4, 5},    {4, 5, 19},   {5, 6, 33},   {6, 7, 33},
        {7, 0, 33},   {8, 9, 26},   {9, 10, 12},  {10, 11, 12}, {11, 12, 12}, {12, 13, 26}, {13, 14, 40},
        {14, 15, 40}, {15, 8, 40},  {1, 9, 22},   {2, 10, 4},   {3, 11, 4},   {4, 12, 22},  {5, 13, 50},
        {6, 14, 32},  {7, 15, 32},  {0, 8, 50}};
    auto corner = [&](int k) { return k < 8 ? q[k] : r[k - 8]; };
    for (const EdgeLine& e : edges)
        model->addLine(corner(e.from), corner(e.to), 1, e.style);
    addSolidQuad(*model, q[0], q[1], q[2], q[7], TaperFirstFaces);
    addSolidQuad(*model, q[2], q[3], q[6], q[7], TaperInnerFaces);
    addSolidQuad(*model, q[3], q[4], q[5], q[6], TaperLastFaces);
    // The second cheek lists its corners in reverse order, so that its faces look away from those
    // of the first.
    addSolidQuad(*model, r[7], r[2], r[1], r[0], TaperOtherFirstFaces);
    addSolidQuad(*model, r[7], r[6], r[3], r[2], TaperInnerFaces);
    addSolidQuad(*model, r[6], r[5], r[4], r[3], TaperLastFaces);
    // Wall a has its three faces between corners 1 and 4, wall b between 5 and 0. The ends, 0 to 1
    // and 4 to 5, stay open.
    for (int i : {1, 2, 3})
        addSolidQuad(*model, q[i], r[i], r[i + 1], q[i + 1], TaperWallFaces);
    addSolidQuad(*model, q[7], r[7], r[0], q[0], TaperWallFaces);
    addSolidQuad(*model, q[6], r[6], r[7], q[7], TaperWallFaces);
    addSolidQuad(*model, q[5], r[5], r[6], q[6], TaperWallFaces);
    if (secondPass == 0) {
        model->annotateDimension(Width1, midpoint(q[0], q[1]), TaperViews, 0, 0);
        model->annotateDimension(Depth, midpoint(q[0], r[0]), TaperDepthStyle, 0, 0);
        model->annotateDimension(Width2, midpoint(q[4], q[5]), TaperViews, 0, 0);
        model->annotateDimension(Length, c1.plus(L / 2, 0, 0), TaperCentreStyle, 0, 0);
        // The same choice of wall as in readDimensions, so a label stands on the wall whose length
        // it shows.
        const bool aFirst1 = s1 > 0 || (s1 == 0 && s2 > 0), bFirst2 = s2 > 0 || (s2 == 0 && s1 > 0);
        model->annotateDimension(aFirst1 ? End1 : Side1, midpoint(q[7], q[0]), TaperViews, 0, 0);
        model->annotateDimension(aFirst1 ? Side1 : End1, midpoint(q[1], q[2]), TaperViews, 0, 0);
        model->annotateDimension(bFirst2 ? End2 : Side2, midpoint(q[3], q[4]), TaperViews, 0, 0);
        model->annotateDimension(bFirst2 ? Side2 : End2, midpoint(q[5], q[6]), TaperViews, 0, 0);
        if (onormCode != 0 && optionValue(OffsetFromOther) == 1) {
            const double x0 = s2 > 0 ? L : 0;
            const Point3D from = c2.plus(-x0, -W2 / 2, 0);
            model->addLine(from, c2.plus(-x0, -(W2 / 2 - s2), 0), 2, TaperOffsetStyle);
            model->annotateDimension(Offset, c2.plus(-x0, -(W2 / 2 - s2 / 2), 0), TaperOffsetStyle, 0, 0);
        } else {
            // Wall a's shift is drawn at the end where that wall lies further in: end 2 for s1 >=
            // 0, otherwise L further back at end 1.
            const double x0 = s1 >= 0 ? 0 : L;
            model->addLine(c2.plus(-x0, W2 / 2, 0), c2.plus(-x0, W2 / 2 + s1, 0), 2, TaperOffsetStyle);
            model->annotateDimension(Offset, c2.plus(-x0, (s1 + W2) / 2, 0), TaperOffsetStyle, 0, 0);
        }
        model->annotateConnector(c1, TaperViews, 0, 1, 1);
        model->annotateConnector(c2, TaperViews, 0, 1, 2);
        model->annotateSeam(c1.plus(L / 2, (W1 - s1) / 2, 0), TaperViews, 0, 0);
    }
    model->addLine(c1, c1.plus(L, 0, 0), 2, TaperCentreStyle);
    // The midpoint of opposite corners is the centre of the opening. The two runs point in
    // opposite directions, 90 and 270.
    model->addRectangularRun(0, midpoint(q[0], r[1]), W1, D, 90, 3, 0, 0.0, 1, 0);
    model->addRectangularRun(0, midpoint(q[5], r[4]), W2, D, 270, 3, 0, 0.0, 2, 0);
}
