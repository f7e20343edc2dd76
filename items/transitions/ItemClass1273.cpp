/*
 * Sets up the parameters and options of a family of bodies by pattern number, brings saved items
 * up to the present parameter set, and reduces the input to plain working values.
 * upgradeParameters has to come before readDimensions, which reads the main diameter, collars,
 * sector count and centre edges that only the upgrade adds. checkDimensions calls readDimensions
 * itself and then tests both the working values and the stored parameters. The connectors and
 * seams follow from the pattern number alone.
 */
#include "items/transitions/ItemClass1273.h"

#include "database/Units.h"
#include "foundation/Trig.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"

#include <algorithm>
#include <cmath>

namespace cone_ended {

const int32_t EdgeChoices[] = {38, 1352, 1353, -1};
const int32_t AllEdgeChoices[] = {38, 1352, 1353, 2601, -1};
const int32_t OrientationChoices[] = {1189, 1709, -1};
const int32_t CentreChoices[] = {1189, 1191, 2601, 38, -1};
// An entry's position is the special index that readDimensions switches on. Index 0 means closed
// in these first lists, but the body's full width 2 W is index 1 in ClosedOrBody and index 2 in
// FarChoices, where 1 repeats the cone opening.
const int32_t ClosedOrBody[] = {65, 1810, -1};
const int32_t Closed[] = {65, -1};
const int32_t FarChoices[] = {65, 553, 1810, -1};
const int32_t SplitChoices[] = {65, 1190, -1};
const int32_t FollowsOpening[] = {553, -1};
// The largest signed 32-bit integer, held as a double for comparing with sizes.
constexpr double LargestSize = 2147483647.0;
constexpr double SteepestSlope = 75;
constexpr int SectorPattern = 834;

} // namespace cone_ended

ItemClass1273::ItemClass1273(int32_t patternNumber)
{
    using namespace cone_ended;
    if (patternNumber == 0)
        return;
    // A row's position becomes its parameter number, so moving a row would change which value a
    // number stands for. The one plain row is added without conversion to the database's units.
    const struct {
        double value;
        int32_t label;
        int32_t kind;
    } dimensions[] = {{200, 69, UnitKindLength},
                      {200, 1, UnitKindLength},
                      {0, 3, UnitKindPlain},
                      {200, 120, UnitKindLength},
                      {SpecialValueBase, 194, UnitKindLength},
                      {SpecialValueBase, 194, UnitKindLength},
                      {SpecialValueBase, 2804, UnitKindLength},
                      {SpecialValueBase, 2805, UnitKindLength}};
    int n = 0;
    for (const auto& d : dimensions) {
        auto* p = new Parameter(n++, d.value, d.label, d.kind);
        addParameter(d.kind == UnitKindLength ? InDatabaseUnits(p) : p);
    }
    addOption(new ChoiceOption(FirstEdges, 0, 2806, EdgeChoices));
    addOption(new ChoiceOption(SecondEdges, 0, 2807, EdgeChoices));
    addOption(new RangeOption(StoredA, 0, -1, 1000, 58), 2);
    addOption(new RangeOption(StoredB, 180, -1, 180, 60));
    addOption(new RangeOption(NotchSizeChoice, 0, -1, 1000, 59), 2);
    addOption(new RangeOption(NotchAngleChoice, 30, -1, 180, 61));
    this->patternNumber = patternNumber;
}

bool ItemClass1273::isArched() const
{
    return IsOneOf(patternNumber, 313, 315, 316, 318);
}

bool ItemClass1273::hasSaddle() const
{
    return IsOneOf(patternNumber, 309, 319);
}

void ItemClass1273::upgradeParameters()
{
    using namespace cone_ended;
    const int p = patternNumber;
    if (IsOneOf(p, 309, 314, 319, SectorPattern))
        hideParameter(Depth);
    if (IsOneOf(p, 318, 319))
        hideParameter(Slope);
    // The version blocks follow on from each other: an item below 2 passes through all three, one
    // at version 3 only through the last. Raising the version at the end of each keeps parameters
    // and options from being added twice.
    if (parameterSetVersion < 2) {
        addOption(new ChoiceOption(MainOrientation, 0, 98, OrientationChoices));
        addParameter(InDatabaseUnits(new Parameter(MainDiameter, 400, 1087, UnitKindLength)));
        addParameter(InDatabaseUnits(new Parameter(SaddleOverride, 0, 3312, UnitKindLength)));
        // Files of the older program were saved expecting this length (300 mm, in the database's unit).
        setParameterValueAndState(Length, CurrentUnits().isImperial() ? 300 * MillimetresToInches : 300,
                                  ParameterInput);
        if (IsOneOf(p, 313, 314, SectorPattern))
            hideOption(MainOrientation);
        if (IsOneOf(p, 309, 315, 316, 318, 319))
            hideParameter(FarOpening);
        if (IsOneOf(p, 313, 314, 318, SectorPattern))
            hideParameter(MainDiameter);
        if (IsOneOf(p, 313, 314, SectorPattern))
            hideParameter(SaddleOverride);
        parameterSetVersion = 2;
    }
    if (parameterSetVersion < 3) {
        addOption(new ChoiceOption(CentreEdges, 0, 1156, CentreChoices));
        parameterSetVersion = 3;
    }
    if (parameterSetVersion < 4) {
        addParameter(InDatabaseUnits(new Parameter(ConeCollarRadius, SpecialValueBase, 3416, UnitKindLength)));
        addParameter(InDatabaseUnits(new Parameter(ConeCollarHeight, 100, 3415, UnitKindLength)));
        addParameter(InDatabaseUnits(new Parameter(FarCollarRadius, SpecialValueBase, 3418, UnitKindLength)));
        addParameter(InDatabaseUnits(new Parameter(FarCollarHeight, 100, 3417, UnitKindLength)));
        addParameter(new Parameter(SectorCount, 4, 3419, UnitKindPlain));
        for (int n : {int(ConeCollarRadius), int(FarCollarRadius)})
            if (Parameter* collar = parameter(n))
                collar->setSpecialValues(FollowsOpening);
        // Only the sector pattern keeps the collars and the sector count, and it gives up the
        // splits and the notch options instead. The loops rely on the numbers between their two
        // ends being consecutive.
        if (p != SectorPattern) {
            for (int n = ConeCollarRadius; n <= SectorCount; ++n)
                hideParameter(n);
        } else {
            hideParameter(FirstSplit);
            hideParameter(SecondSplit);
            for (int k = StoredA; k <= NotchAngleChoice; ++k)
                hideOption(k);
        }
        parameterSetVersion = 4;
    }
    // Done at each call, and after the version blocks, since CentreEdges and MainOrientation are
    // first added there. Saddle patterns lose both notch options; arched ones keep them.
    if (hasSaddle()) {
        for (int k = StoredA; k <= NotchAngleChoice; ++k)
            hideOption(k);
        hideOption(CentreEdges);
    } else if (isArched()) {
        for (int k : {int(StoredA), int(StoredB), int(MainOrientation)})
            hideOption(k);
    }
    setOptionChoices(FirstEdges, AllEdgeChoices);
    setOptionChoices(SecondEdges, AllEdgeChoices);
    auto specials = [&](int n, const int32_t* list) {
        if (Parameter* given = parameter(n))
            given->setSpecialValues(list);
    };
    specials(ConeOpening, p == SectorPattern ? ClosedOrBody : Closed);
    specials(FarOpening, FarChoices);
    specials(FirstSplit, SplitChoices);
    specials(SecondSplit, SplitChoices);
    specials(ConeCollarRadius, FollowsOpening);
    specials(FarCollarRadius, FollowsOpening);
}

void ItemClass1273::readDimensions()
{
    using namespace cone_ended;
    ensureCalculated();
    auto v = [&](int n) { return parameterValue(n); };
    W = v(Radius);
    D = v(Depth);
    A = v(Slope);
    L = v(Length);
    M = v(MainDiameter);
    // What is left of the length beyond the main's radius: a length of 300 on a main of 400 leaves
    // 100. Pattern 318 shows no main diameter and takes W off instead.
    straight = patternNumber == 318 ? L - W : L - M / 2;

    switch (parameterSpecialIndex(ConeOpening)) {
    case 0: E1 = 0; break;
    case 1: E1 = 2 * W; break;
    default: E1 = v(ConeOpening);
    }
    setParameterFallback(ConeOpening, E1);
    // The patterns whose FarOpening upgradeParameters hides. Their E2 is made wider than the body,
    // 410 for a W of 200, and no fallback is written.
    if (IsOneOf(patternNumber, 309, 315, 316, 318, 319)) {
        E2 = 2 * W + 10;   // open: no far-end surface
    } else {
        switch (parameterSpecialIndex(FarOpening)) {
        case 0: E2 = 0; break;
        case 1: E2 = E1; break;
        case 2: E2 = 2 * W; break;
        default: E2 = v(FarOpening);
        }
        setParameterFallback(FarOpening, E2);
    }
    // Returns -1 for no split. A typed height is held to the depth, so 250 on a depth of 200 gives
    // 200.
    auto splitHeight = [&](int n) {
        switch (parameterSpecialIndex(n)) {
        case 0: return -1.0;
        case 1: return D / 2;
        default: return std::min(v(n), D);
        }
    };
    S1 = splitHeight(FirstSplit);
    S2 = splitHeight(SecondSplit);
    setParameterFallback(FirstSplit, S1);
    setParameterFallback(SecondSplit, S2);
    // Collars are radii while the openings are diameters: left to follow an opening of 120, the
    // collar is 60. One that reaches W returns -1, although the fallback still shows its radius.
    // E1 and E2 must be final before this, and an open far end, at 2 W + 10, gives -1 for C2 if
    // the collar follows it.
    auto collar = [&](int n, double opening) {
        double c = parameterSpecialIndex(n) == 0 ? opening / 2 : std::min(v(n), W);
        setParameterFallback(n, c);
        return c >= W ? -1.0 : c;
    };
    C1 = collar(ConeCollarRadius, E1);
    C2 = collar(FarCollarRadius, E2);
    H1 = v(ConeCollarHeight);
    H2 = v(FarCollarHeight);
    // The tests come before the conversion because turning a non-finite or far too large double
    // into an int is undefined. Fractions are cut off, so 4.7 gives 4, and anything unusable or
    // below 1 gives one sector.
    sectors = std::max(1, allFinite({v(SectorCount)}) && v(SectorCount) < 1e6 ? int(v(SectorCount)) : 1);
    notchSize = optionValue(NotchSizeChoice);
    notchAngle = optionValue(NotchAngleChoice);

    // The two kinds of choice count differently. For the centre, 0 and 1 set one flag each, 2 both
    // and 3 neither; for the edges below, 0 sets neither, 1 and 2 one each and 3 both.
    const int centre = int(optionValue(CentreEdges));
    F[0] = centre == 0 || centre == 2;
    F[1] = centre == 1 || centre == 2;
    for (int half = 0; half < 2; ++half) {
        const int k = int(optionValue(half == 0 ? FirstEdges : SecondEdges));
        K1[half] = k == 1 || k == 3;
        K2[half] = k == 2 || k == 3;
    }
}

int ItemClass1273::checkDimensions(int)
{
    using namespace cone_ended;
    readDimensions();
    const double unit = unitScale();
    const int p = patternNumber;
    // Every check runs; the last one failing decides.
    int answer = DimensionsValid;
    // Pattern 318 with no depth is the round duct of 2W by 2W its formulas give; a depth between 0 and
    // the unit scale stays refused.
    const bool roundOther = p == 318 && D == 0;
    // The lower limit applies only to dimensions that are shown, the upper one to the stored value
    // even when it is hidden.
    for (int n : {int(Radius), int(Depth), int(Length)}) {
        const Parameter* given = parameter(n);
        const bool tooSmall = !(n == Depth && roundOther) && isParameterActive(n) && parameterValue(n) < unit;
        if (tooSmall || (given && given->value > LargestSize))
            answer = n;
    }
    if (A < 0 || A > SteepestSlope)
        answer = Slope;
    if (IsOneOf(p, 309, 315, 316, 318, 319) && L - M / 2 < unit)
        answer = Length;
    // A depth equal to the main's radius is still accepted.
    if (p == 316 && D > M / 2)
        answer = Depth;
    if (isArched()) {
        const Parameter* opening = parameter(ConeOpening);
        // Closed is the only special value arched patterns offer here, so any other value is a
        // diameter. With W 200 and an opening of 300, 50 is left beside it.
        const double e = opening && opening->value != SpecialValueBase ? opening->value / 2 : 0;
        if (W - e < unit || (!roundOther && D - e < unit))
            answer = ConeOpening;
    }
    // This test and the next come last, so they override earlier answers: a bad Radius together
    // with a bad main diameter reports the main diameter.
    if (isParameterActive(MainDiameter) && (M / 2 < W || M > LargestSize))
        answer = MainDiameter;
    if (isParameterActive(SaddleOverride) && (parameterValue(SaddleOverride) < 0 || parameterValue(SaddleOverride) > L))
        answer = SaddleOverride;
    return answer;
}

// Arched patterns connect with Radius and Depth, the others with Radius twice. Patterns 313 and
// 314 have two seams, 834 has four and the rest one.
void ItemClass1273::declareConnectors()
{
    declareConnector(Radius, isArched() ? Depth : Radius, 1, -1, "", 1);
    declareSeam(0, 0, "");
    if (IsOneOf(patternNumber, 313, 314, 834))
        declareSeam(0, 0, "");
    if (patternNumber == 834) {
        declareSeam(0, 0, "");
        declareSeam(0, 0, "");
    }
}
