/*
 * Works out a tee with one inlet and two opposite outlets, and turns its dimensions into flat
 * parts, a 3D model and area figures. readDimensions copies the parameters into shared working
 * values, and deriveValues computes the heel drop B, the span A and the slope theta from them.
 * Both developFlatPattern and fillModel begin with readDimensions, then make the airturn pieces,
 * then draw from those members. Code that changes a run, throat, width or extension has to call
 * deriveValues again, because the cheek outline closes only while B matches them. Flat coordinates
 * start at the inlet corner beside outlet 1, with x towards outlet 2 and y towards the heel.
 */
#include "items/rectangular/ItemClass1218.h"

#include "database/Database.h"
#include "database/TakeoffSettings.h"
#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "geometry/NotchElement.h"
#include "items/model/ConnectionPoint.h"
#include "items/model/Def3DEllipse.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// Dimension numbers. They are the positions at which the constructor (the first ten) and
// upgradeParameters (TeeH, then the last five) add the dimensions, so a new one has to go at the
// end. Several loops also run over ranges such as TeeW0 to TeeD and TeeS1 to TeeE2 and depend on
// this order.
enum : int {
    TeeW0,
    TeeW1,
    TeeW2,
    TeeD,
    TeeR1,
    TeeR2,
    TeeS1,
    TeeS2,
    TeeE1,
    TeeE2,
    TeeH,
    TeeL1,
    TeeL2,
    TeeV1,
    TeeV2,
    TeeSplit
};
// Option numbers. The numbers missing here, 1, 2, 4, 5, 9, 10 and 11, are still taken: the
// constructor adds those options and upgradeParameters hides them, so they cannot be reused.
enum : int {
    TeeChord = 0,
    TeeSeparate = 3,
    TeeCheekNotch = 6,
    TeeWrapperNotch = 7,
    TeeNotchValue = 8,
    TeePercent = 12,
    TeeHoleSize = 13,
    TeeHolePitch = 14,
    TeeSplitterParts = 15,
    TeeModelSides = 16,
    TeeModelSidesMore = 17,
    TeeDrawEndB = 18,
    TeeDrawEndA = 19
};
constexpr int TeeTitleCheek = 1110, TeeTitleOtherCheek = 1111, TeeTitleThroat1 = 1117, TeeTitleThroat2 = 1116,
              TeeTitleHeel = 1108, TeeTitleVane1 = 4442, TeeTitleVane2 = 4443, TeeTitleDivider1 = 4440,
              TeeTitleDivider2 = 4441, TeeTitleStrip = 1528;
// Face edge bits: all four, and the two along the arcs of a face between two rings.
enum : int { TeeFaceEdges = 15, TeeArcEdges = 10, TeeJoin = 10 };
// Option 13's special values: point marks on the mark and on the cut layer, and no holes.
constexpr double TeeNoHoles = 1000002;

// The angle is in degrees, counter-clockwise from the x axis; z is kept, so the result stays in
// the plane of p.
Point3D TeePolar(const Point3D& p, double length, double angle)
{
    return Point3D(p.x + length * cosd(angle), p.y + length * sind(angle), p.z);
}

} // namespace

// Pattern 0 leaves the tee without dimensions or options. Other patterns get the first ten
// dimensions and options 0 to 11 here; the later ones come from upgradeParameters, which goes by
// parameterSetVersion.
ItemClass1218::ItemClass1218(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addDimensions({{2, 500}, {208, 350}, {210, 250}, {1, 400}, {214, 150}, {215, 100}, {217, 100}, {216, 150},
                   {119, 50}, {77, 100}});
    const int32_t chordChoices[] = {69, 70, -1};
    const int32_t separateChoices[] = {66, 65, -1};
    addOption(new ChoiceOption(TeeChord, 0, 71, chordChoices));
    addOption(new IntegerOption(1, 0, 0, 100, 1003));
    addOption(new IntegerOption(2, 0, 0, 100, 1004));
    addOption(new ChoiceOption(TeeSeparate, 1, 67, separateChoices));
    addOption(new RangeOption(4, 0, -10, 10, 1005, UnitKindLength));
    addOption(new RangeOption(5, 0, -10, 10, 1006, UnitKindLength));
    addOption(new RangeOption(TeeCheekNotch, -1, -2, 100, 58, UnitKindLengthOrCode));
    addOption(new RangeOption(TeeWrapperNotch, -1, -2, 100, 59, UnitKindLengthOrCode));
    addOption(new RangeOption(TeeNotchValue, 30, 10, 60, 106, UnitKindPlain));
    addOption(new RangeOption(9, -1, -2, 100, 972, UnitKindLengthOrCode));
    addOption(new RangeOption(10, -1, -2, 100, 1007, UnitKindLengthOrCode));
    addOption(new IntegerOption(11, 90, 10, 90, 1008));
    this->patternNumber = patternNumber;
    // The square tee has both throat radii fixed at 0 and its second run hidden; readDimensions
    // derives S2 when that parameter is not active. Without a throat radius there is no arc to
    // replace by a chord, so that option is switched off too.
    if (patternNumber == SquarePattern) {
        setCalculatedParameter(TeeR1, 0);
        setCalculatedParameter(TeeR2, 0);
        setParameterValueAndState(TeeS2, parameterValue(TeeS2), ParameterHidden);
        setOptionState(TeeChord, OptionKindInactive);
    } else if (patternNumber == 5) {
        // Option 3, TeeSeparate, is among these, so readDimensions leaves onePiece false for
        // pattern 5 and the tee is developed with separate cheeks.
        for (int k : {1, 2, 3, 6, 7, 8, 9, 10, 11})
            setOptionState(k, OptionKindInactive);
    }
}

ItemClass1218::~ItemClass1218() = default;

// Brings a parameter set up to CurrentVersion. The guarded steps have to stay in rising order,
// because each appends dimensions or options at fixed numbers and then records its version; a set
// at version 4, say, skips the first three and still gets the steps for 5 and later. The lines
// outside the guards apply on each run, so they also refresh states and choice lists of sets that
// were already current.
void ItemClass1218::upgradeParameters()
{
    const int p = patternNumber;
    if (p == 470 || p == 471) {
        // N0, N1 and N2 are the connector numbers of the inlet, outlet 1 and outlet 2, counted
        // from 1 in the order in which declareConnectors declares them. Changing one order without
        // the other would put connectors and allowances on the wrong ends.
        N1 = 1;
        N2 = 2;
        N0 = 3;
    } else {
        N0 = 1;
        N2 = 2;
        N1 = 3;
    }
    for (int k : {int(TeeCheekNotch), int(TeeWrapperNotch), 9, 10})
        setOptionSpecialValue(k);
    for (int k : {TeeCheekNotch, TeeWrapperNotch, TeeNotchValue})
        setOptionState(k, OptionKindNumber);
    // An inactive TeeSeparate is turned on with value 1, separate parts, so such a tee does not
    // become a one-piece body, which needs value 0. Pattern 5 keeps the option inactive.
    if (p != 5 && !isOptionActive(TeeSeparate)) {
        setOptionState(TeeSeparate, OptionKindChoice);
        optionValue(TeeSeparate) = 1;
    }
    for (int k : {1, 2, 4, 5, 9, 10, 11})
        hideOption(k);
    if (parameterSetVersion < 2) {
        addDimensions({{967, 50}}, TeeH);
        parameterSetVersion = 2;
    }
    // Outside pattern 471 the heel step is fixed at 0, so an S2 derived in readDimensions gives a
    // level heel.
    if (p != 471)
        setCalculatedParameter(TeeH, 0);
    if (p == 470 || p == 471)
        hideParameter(TeeS2);
    const int32_t order[] = {0, 3, 1, 2, 5, 4, 7, 6, 9, 8, 2147483647};
    setParameterDisplayOrder(order);
    const int32_t percentSpecials[] = {44, -1};
    if (parameterSetVersion < 3) {
        addOption(new RangeOption(TeePercent, SpecialValueBase, 20, 500, 3214, UnitKindPlain));
        parameterSetVersion = 3;
    }
    if (Option* percent = option(TeePercent))
        percent->setSpecialValues(percentSpecials);
    const int32_t given[] = {553, -1};
    if (parameterSetVersion < 4) {
        addDimensions({{7, 0}, {7, 0}, {6, 0}, {6, 0}, {1014, 250}}, TeeL1);
        const int32_t holeSpecials[] = {1595, 1594, 38, -1};
        addOption(new RangeOption(TeeHoleSize, 0.5 * unitScale(), 0, 100, 194, UnitKindLength));
        setOptionSpecialValues(TeeHoleSize, holeSpecials);
        addOption(new RangeOption(TeeHolePitch, 2 * unitScale(), unitScale(), 2147483647, 1389, UnitKindLength));
        parameterSetVersion = 4;
    }
    for (int n : {TeeL1, TeeL2, TeeSplit})
        if (Parameter* d = parameter(n))
            d->setSpecialValues(given);
    if (parameterSetVersion < 5) {
        addOption(new ChoiceOption(TeeSplitterParts, 0, 68, NoYesChoices));
        parameterSetVersion = 5;
    }
    if (parameterSetVersion < 6) {
        const int32_t choices[] = {2593, 4219, -1};
        addOption(new ChoiceOption(TeeModelSides, 0, 16, choices));
        parameterSetVersion = 6;
    }
    if (parameterSetVersion < 7) {
        const int32_t choices[] = {4238, 4239, 4240, -1};
        addOption(new ChoiceOption(TeeModelSidesMore, 0, 16, choices));
        parameterSetVersion = 7;
    }
    if (parameterSetVersion < CurrentVersion) {
        addOption(new IntegerOption(TeeDrawEndB, 1, 1, 3, 4606));
        addOption(new IntegerOption(TeeDrawEndA, 2, 1, 3, 4607));
        parameterSetVersion = CurrentVersion;
    }
    // The option was added as a no/yes choice. This list gives it a third entry, value 2, which
    // readDimensions takes as a single strip for both dividers.
    const int32_t parts[] = {65, 66, 237, -1};
    setOptionChoices(TeeSplitterParts, parts);
    const int32_t outletSpecials[] = {3973, -1};
    if (Parameter* outlet = parameter(TeeW2))
        outlet->setSpecialValues(outletSpecials);
    // The model-only pattern has no flat parts, so the vane, divider and development settings are
    // hidden; the other patterns hide the two options that leave out sides of the model. Since
    // fillModel tests whether TeeModelSides is active, those other patterns show all sides.
    if (p == ModelOnlyPattern) {
        for (int n = TeeL1; n <= TeeSplit; ++n)
            hideParameter(n);
        for (int k = 1; k <= TeeSplitterParts; ++k)
            hideOption(k);
    } else {
        hideOption(TeeModelSides);
        hideOption(TeeModelSidesMore);
    }
    if (Option* holes = option(TeeHoleSize)) {
        const int32_t holeSpecials[] = {1595, 1594, 38, -1};
        holes->setSpecialValues(holeSpecials);
        // A hole size too small to be kept is turned into the special value for no holes before
        // the new minimum is set, so a stored 0 means no holes and not the smallest hole.
        if (holes->value < 0.004 * unitScale())
            holes->value = TeeNoHoles;
        holes->setMinimum(0.004 * unitScale());
    }
    if (p == 255)
        hideParameter(TeeS2);
}

// W1 and W2 are the two widths that readDimensions passes to derivePercentParameter; their states
// are cleared first.
void ItemClass1218::prepareParameters()
{
    resetParameterState(TeeW1);
    resetParameterState(TeeW2);
}

int ItemClass1218::applyOnormLabels()
{
    const int p = patternNumber;
    if (!IsOneOf(p, 470, 471, SquarePattern))
        return 0;
    // 470 gives code 70 and 471 gives code 71; the square tee shares code 70. The code is set
    // before the setting is tested, so a square tee keeps it even when its labels and display
    // order stay as they were.
    onormCode = p == SquarePattern ? 70 : p - 400;
    if (p == SquarePattern && !onormSetting())
        return 0;
    const int pairs[][2] = {{0, 2241}, {1, 2226}, {2, 2238}, {3, 2225}, {4, 2244}, {5, 2990},
                            {6, 2989}, {8, 2969}, {9, 2970}, {10, 2228}};
    for (const auto& pair : pairs)
        setParameterLabel(pair[0], pair[1]);
    const int32_t order[] = {3, 1, 2, 10, 0, 8, 9, 6, 5, 4, 7, 2147483647};
    setParameterDisplayOrder(order);
    return 0;
}

// ------------------------------------------------------------------------------------------------
// Working values

void ItemClass1218::deriveValues()
{
    // B is how far the heel drops from outlet 1 to outlet 2, negative when it rises. With S1 100,
    // W1 350, R1 150 against S2 150, R2 100, W2 250 the heel heights are 600 and 500, so B is 100.
    B = S1 + W1 + R1 - S2 - R2 - W2;
    // A is the horizontal span of the sloping part of the heel, from the end of one throat to the
    // end of the other; with W0 500 and throats 150 and 100 it is 750. T adds both extensions and
    // is the overall width.
    A = R1 + R2 + W0;
    T = A + E1 + E2;
    U2 = S2 + R2;
    U1 = R1 + E1;
    // The slope of the heel in degrees, with tan(theta) = B / A: a drop of 100 over 750 gives
    // about 7.6. The divider formulas use its sine, cosine and tangent.
    theta = VectorAngle(B, A, true, 0.01);
}

// Fills the working values from the parameters. The order counts: the percentage has to be applied
// before W1 and W2 are read, and deriveValues has to run before the divider radii, which need
// theta and A. Fallbacks record the values used for dimensions that were not given.
void ItemClass1218::readDimensions()
{
    ensureCalculated();
    W0 = parameterValue(TeeW0);
    derivePercentParameter(TeeW1, TeeW0, TeePercent);
    derivePercentParameter(TeeW2, TeeW0, TeePercent);
    W1 = parameterValue(TeeW1);
    // An outlet 2 width that is not given takes the width of outlet 1.
    W2 = isGiven(parameterValue(TeeW2)) ? parameterValue(TeeW2) : W1;
    setParameterFallback(TeeW2, W2);
    D = parameterValue(TeeD);
    R1 = parameterValue(TeeR1);
    R2 = parameterValue(TeeR2);
    S1 = parameterValue(TeeS1);
    H = parameterValue(TeeH);
    // A second run that is not active is chosen so that the heel of outlet 2 lies H above that of
    // outlet 1, which makes B equal to -H. With S1 100, R1 150, W1 350, R2 100, W2 250 and H 0, S2
    // becomes 250 and both heels stand at 600.
    S2 = isParameterActive(TeeS2) ? parameterValue(TeeS2) : H + S1 + R1 + W1 - R2 - W2;
    E1 = parameterValue(TeeE1);
    E2 = parameterValue(TeeE2);
    chord = isOptionActive(TeeChord) && optionValue(TeeChord) == 1;
    deriveValues();
    onePiece = isOptionActive(TeeSeparate) && optionValue(TeeSeparate) == 0;
    const double split = parameterValue(TeeSplit);
    // F is the x at which the dividers part the inlet. By default it shares the inlet in the ratio
    // of the outlet widths: outlets of 350 and 250 on an inlet of 500 give about 291.7.
    F = isParameterActive(TeeSplit) && split < SpecialValueBase ? split : W1 / (W1 + W2) * W0;
    setParameterFallback(TeeSplit, F);
    const double l1 = parameterValue(TeeL1), l2 = parameterValue(TeeL2);
    const double s = sind(theta);
    // The default radius makes divider 1 meet the heel at x = -R1, where the slope begins. For R1
    // 150, F 291.7 and a sine of 0.132 it is 441.7 / 0.868, about 509. A sine of 1 would divide by
    // zero, so it gives 0, which means no divider.
    L1 = isParameterActive(TeeL1) && l1 < SpecialValueBase ? l1 : (1 - s != 0 ? (R1 + F) / (1 - s) : 0);
    // The mirror case: divider 2 ends at x = W0 + R2, where the slope stops. With A 750, R1 150, F
    // 291.7 and a sine of 0.132 this is 308.3 / 1.132, about 272.
    L2 = isParameterActive(TeeL2) && l2 < SpecialValueBase ? l2 : (A - R1 - F) / (s + 1);
    setParameterFallback(TeeL1, L1);
    setParameterFallback(TeeL2, L2);
    V1 = parameterValue(TeeV1);
    V2 = parameterValue(TeeV2);
    // A vane shares its centre with the throat, so it exists only when its radius is larger than
    // the throat's; a radius of 0 switches it off.
    vane1 = V1 > R1;
    vane2 = V2 > R2;
    // A divider radius of 0 leaves that divider out of the marks, the parts and the model.
    divider1 = L1 > 0;
    divider2 = L2 > 0;
    singleStrip = optionValue(TeeSplitterParts) == 2;
}

// Lets the connector allowances of the inlet and of each outlet act on that side's run and
// extension, then refreshes B, A, T, U1, U2 and theta. F, L1 and L2 stay as readDimensions left
// them. It works on the members, so it belongs after readDimensions, once per reading.
void ItemClass1218::applyConnectorAllowances()
{
    absorbConnectorAllowances(N0, N2, S2, E2, 90, R2);
    absorbConnectorAllowances(N0, N1, S1, E1, 90, R1);
    deriveValues();
}

// Shares the inlet between the two airturn pieces in the ratio of the outlet widths; 500 with
// outlets 350 and 250 gives about 291.7 and 208.3. Either pointer may be empty afterwards, and the
// code that draws or models them tests for that. This has to run before drawAirturnMarks.
void ItemClass1218::makeAirturnPieces()
{
    MakeAirturnPiece(*this, airturn1, W1 / (W1 + W2) * W0, W1, 90, D, 0);
    MakeAirturnPiece(*this, airturn2, W2 / (W2 + W1) * W0, W2, 90, D, 1);
}

// Returns the number of the first dimension out of range, or DimensionsValid. Widths and depth
// need at least one unit scale, while throats, runs and extensions may be 0.
int ItemClass1218::checkDimensions(int)
{
    for (int n = TeeW0; n <= TeeD; ++n)
        if (!parameterInRange(n, unitScale(), NoUpperLimit()))
            return n;
    for (int n = TeeR1; n <= TeeE2; ++n)
        if (!parameterInRange(n, 0, NoUpperLimit()))
            return n;
    return DimensionsValid;
}

void ItemClass1218::adjustDimensionsForThickness()
{
    auto side = [&](int radius, int run, int extension) {
        // A rounded throat takes the thickness in its radius. A throat of radius 0 has nothing to
        // take it, so the run and the extension that meet in that corner take it instead.
        if (parameterValue(radius) > 0) {
            addThickness(radius, 0);
        } else {
            addThickness(run, 0);
            addThickness(extension, 0);
        }
    };
    side(TeeR1, TeeS1, TeeE1);
    side(TeeR2, TeeS2, TeeE2);
    for (int n = TeeW0; n <= TeeD; ++n)
        addDoubleThickness(n);
    for (int n = TeeS1; n <= TeeE2; ++n)
        addSectionAllowance(n, 0);
}

// ------------------------------------------------------------------------------------------------
// Connectors, records and the costing questions

void ItemClass1218::declareConnectors()
{
    // An outlet whose throat radius is 0 is declared with -1 in place of its extension. The order
    // of the declarations below is what N0, N1 and N2 in upgradeParameters count.
    const int end1 = parameterValue(TeeR1) != 0 ? TeeE1 : -1, end2 = parameterValue(TeeR2) != 0 ? TeeE2 : -1;
    if (patternNumber == 470 || patternNumber == 471) {
        declareConnector(1, 3, 1, end1, "", 1);
        declareConnector(2, 3, 1, end2, "", 1);
        declareConnector(0, 3, 1, -1, "", 1);
    } else {
        declareConnector(0, 3, 1, -1, "", 1);
        declareConnector(2, 3, 1, end2, "", 1);
        declareConnector(1, 3, 1, end1, "", 1);
    }
    if (patternNumber != ModelOnlyPattern)
        declareSeam(0, 2, "");
}

int ItemClass1218::connectorKind(int i)
{
    // -999 is the number that setParameter takes for both runs together, so a change at the inlet
    // of pattern 10 lengthens or shortens both sides alike.
    if (patternNumber == 10 && i == 0)
        return -999;
    if (patternNumber == SquarePattern) {
        // In the order of declaration for this pattern: inlet, outlet 2, outlet 1.
        const int ends[] = {TeeS1, TeeE2, TeeE1};
        return i >= 0 && i < 3 ? ends[i] : -1;
    }
    return Item::connectorKind(i);
}

int ItemClass1218::setParameter(int n, double value)
{
    if (n != -999 && n != -998)
        return Item::setParameter(n, value);
    // Both runs before the throats move together, never below 0.
    value = std::max({value, -parameterValue(TeeS1), -parameterValue(TeeS2)});
    // With runs of 100 and 150, a change of -120 is first limited to -100, giving 0 and 50. The
    // difference between the runs is kept, and with it the slope of the heel.
    parameterValue(TeeS1) += value;
    parameterValue(TeeS2) += value;
    return 1;
}

// Airturns belong to square throats, so a tee whose throat radii can be entered has none;
// otherwise there is one set for each branch.
int ItemClass1218::airturnSetCount()
{
    if (patternNumber == ModelOnlyPattern || isParameterInput(TeeR1) || isParameterInput(TeeR2))
        return 0;
    return 2;
}

int ItemClass1218::primaryDrawFlag()
{
    // Below version 8 the draw-end options may not have been added yet, so the set is brought up
    // to date before the option is read. The options run from 1 to 3 and the flags from 0 to 2.
    // alternateDrawFlag does the same for the other end.
    if (parameterSetVersion < 8)
        ensureCalculated();
    return int(optionValue(TeeDrawEndA)) - 1;
}

int ItemClass1218::alternateDrawFlag()
{
    if (parameterSetVersion < 8)
        ensureCalculated();
    return int(optionValue(TeeDrawEndB)) - 1;
}

int ItemClass1218::addConnectionPoints(DynPtrArray<ConnectionPoint>& list)
{
    readDimensions();
    auto add = [&](int part, int reference, double position, double angle) {
        list.insertAt(new ConnectionPoint(part, reference, 0, position, angle), -1);
    };
    // With throat radii the inlet point lies at the mean of the two heel heights, and each outlet
    // point at its extension plus throat. The square tees below are told apart by which outlet, if
    // either, is wider than the inlet; costMeasure uses the same tests in the same order.
    if (isParameterActive(TeeR1)) {
        add(0, 1, ((S2 + W2 + R2) + (S1 + W1 + R1)) / 2, 0);
        add(1, 2, E2 + R2, 90);
        add(1, 3, E1 + R1, 90);
    } else if (W1 > W0 && W1 >= W2) {
        add(0, 3, W0 + E1, 0);
        add(1, 1, S1, 90);
        add(1, 2, E2, 90);
    } else if (W0 < W2) {
        add(0, 2, W0 + E2, 0);
        add(1, 1, S2, 90);
        add(1, 3, E1, 90);
    } else {
        add(0, 1, W1 + S1, 0);
        add(1, 2, E1, 90);
        add(1, 3, E2, 90);
    }
    return 1;
}

double ItemClass1218::costMeasure()
{
    readDimensions();
    if (W1 > W0 && W1 >= W2)
        return S1 + R1 + (R2 + E2) + W0 + (R1 + E1);
    if (W0 < W2)
        return S2 + R2 + (R1 + E1) + W0 + (R2 + E2);
    // Neither outlet decides the size here, so the mean heel height is taken, plus throat and
    // extension on both sides. With W1 350, W2 250, runs 100 and 150, throats 150 and 100 and
    // extensions 50 and 100 this is 550 + 200 + 200 = 950.
    return (W1 + S1 + S2 + R1 + R2 + W2) / 2 + (R2 + E2) + (R1 + E1);
}

// In each pair the first number is the field of the record and the second the dimension it fills.
// Patterns 470 and 471 number their fields differently from the rest, and only 471 brings a heel
// step. The set is recalculated after the last field, not in between.
int ItemClass1218::takeDimensionRecord(const DimensionRecord& record)
{
    const int p = patternNumber;
    if (p == 470 || p == 471) {
        const int pairs[][2] = {{8, 0}, {2, 1}, {4, 2}, {1, 3}, {18, 4}, {17, 5}, {16, 6}, {13, 7}, {9, 8}, {10, 9}};
        for (const auto& pair : pairs)
            takeRecordDimension(pair[0], pair[1], record);
        if (p == 471)
            takeRecordDimension(5, TeeH, record);
    } else {
        const int pairs[][2] = {{1, 0}, {15, 1}, {10, 2}, {2, 3}, {9, 4}, {12, 5}, {6, 6}, {13, 7}, {7, 8}, {11, 9}};
        for (const auto& pair : pairs)
            takeRecordDimension(pair[0], pair[1], record);
        if (p == 5)
            takeRecordDimensionIntoOption(1, 0, record);
        if (p == SquarePattern) {
            takeRecordDimensionIntoOption(1, 1, record);
            takeRecordDimensionIntoOption(2, 2, record);
            takeRecordOption(1, 3, record);
        }
        takeRecordOption(p == 5 ? 1 : 2, 4, record);
        takeRecordOption(p == 5 ? 2 : 3, 5, record);
        if (p == SquarePattern)
            for (int i = 4; i <= 9; ++i)
                takeRecordOption(i, i + 2, record);
    }
    ensureCalculated();
    return 1;
}

// ------------------------------------------------------------------------------------------------
// ONorm values

double ItemClass1218::onormDimensionValue(int type)
{
    switch (type) {
    case 1:
    case 3:
    case 7:
        return parameterValue(TeeD);
    case 2:
        return parameterValue(TeeW1);
    case 4:
        return parameterValue(TeeW2);
    case 5:
        return parameterValue(TeeH);
    case 8:
        return parameterValue(TeeW0);
    case 12:
        return parameterValue(TeeR1);
    case 9:
    case 10:
    case 11:
        // These three are working values, so the dimensions are read first; the other types come
        // straight from the parameters.
        readDimensions();
        return type == 9 ? T : type == 10 ? U2 : U1;
    default:
        return 0;
    }
}

// Twice the inlet neck, U2 by W0 + D, plus twice the cross piece, T by the larger of W1 + D and W2
// + D. With U2 350, W0 500, D 400, T 900 and W1 350 that is 630000 + 1350000 = 1980000. Code 71
// replaces T by the hypotenuse of T and the heel step. onormMinimumArea has the last word on the
// sum.
double ItemClass1218::onormDerivedValue()
{
    auto t = [&](int n) { return onormDimensionValue(n); };
    const double o = t(10) * (t(8) + t(7)) * 2;
    double r = 0;
    if (onormCode == 70)
        r = t(9) * std::max(t(2) + t(1), t(4) + t(3)) * 2;
    else if (onormCode == 71)
        r = std::sqrt(t(9) * t(9) + t(5) * t(5)) * (t(2) >= t(4) ? t(2) + t(1) : t(4) + t(3)) * 2;
    return onormMinimumArea(o + r, onormCode);
}

double ItemClass1218::onormSecondDimensionValue(int type)
{
    auto p = [&](int n) { return parameterValue(n); };
    switch (type) {
    case 1:
        return p(TeeW1);
    case 2:
        return p(TeeW2);
    case 3:
        return p(TeeW0);
    case 4:
        return p(TeeD);
    case 9:
        // The higher of the two throat ends. With a level heel S2 + R2 equals S1 + R1 + W1 - W2,
        // so the second term stands for side 2 without needing S2: S1 100, R1 150, W1 350 and W2
        // 250 give 250 and 350, and 350 is returned.
        return std::max(p(TeeR1) + p(TeeS1), p(TeeR1) + p(TeeS1) + p(TeeW1) - p(TeeW2));
    case 10:
        return p(TeeE1) + p(TeeR2) + p(TeeR1) + p(TeeW0) + p(TeeE2);
    default:
        return 0;
    }
}

double ItemClass1218::onormSecondDerivedValue()
{
    auto u = [&](int n) { return onormSecondDimensionValue(n); };
    return (u(10) * (u(4) + std::max(u(1), u(2))) + u(9) * (u(4) + u(3))) * 2;
}

double ItemClass1218::onormValue()
{
    readDimensions();
    // The minimum applies to each length first and to the finished area again. The neck counts up
    // to the lower throat end here, while type 9 of onormSecondDimensionValue takes the higher
    // one.
    const double a = onormMinimumSecond(E2 + E1 + R1 + R2 + W0);
    const double b = onormMinimumSecond(std::min(S2 + R2, S1 + R1));
    return onormMinimumFirst(b * (W0 + D) * 2 + a * (D + std::max(W1, W2)) * 2);
}

// ------------------------------------------------------------------------------------------------
// Development

void ItemClass1218::developFlatPattern()
{
    resetParts(1);
    if (patternNumber == ModelOnlyPattern)
        return;
    readDimensions();
    applyConnectorAllowances();
    makeAirturnPieces();
    // A special value for the notch size is passed on as -1; an entered size goes through
    // unchanged.
    auto notch = [&](int k) {
        const double size = optionValue(k);
        return NotchElement(size < SpecialValueBase ? size : -1, optionValue(TeeNotchValue), 1, 1);
    };
    const NotchElement cheekNotch = notch(TeeCheekNotch), wrapperNotch = notch(TeeWrapperNotch);
    // Laid out for a level heel, the one-piece body does not close when the heel slopes: the tee then
    // takes separate cheeks and a heel wrapper.
    const bool body = onePiece && std::fabs(B) < 0.0004 * unitScale();
    if (body) {
        setTitle(TeeTitleCheek);
        drawOnePieceBody(cheekNotch);
    } else {
        setTitle(TeeTitleCheek);
        drawCheek(false, cheekNotch);
        setTitle(TeeTitleOtherCheek);
        drawCheek(true, cheekNotch);
    }
    auto wrapper = [&](int title, int outlet, double radius, double run, double extension) {
        Passer passer;
        passer.addInt1(N0);
        passer.addInt1(outlet);
        passer.addInt2(1);
        passer.addObject(&wrapperNotch);
        setTitle(title);
        ThroatWrapper(radius, 90, chord, run, extension, D, &passer, 0, -1);
    };
    wrapper(TeeTitleThroat1, N1, R1, S1, E1);
    wrapper(TeeTitleThroat2, N2, R2, S2, E2);
    if (!body) {
        Passer passer;
        passer.addInt1(N1);
        passer.addInt1(N2);
        passer.addInt2(1);
        passer.addInt3(1);
        passer.addInt3(1);
        passer.addObject(&wrapperNotch);
        passer.addInt5(B == 0 ? 3 : 0);
        setTitle(TeeTitleHeel);
        const int before = parts.count();
        // The heel strip has three lengths: the extension of outlet 1, the slope measured along
        // the sheet, and the extension of outlet 2. A drop of 100 over a span of 750 makes the
        // middle length about 756.6.
        drawStripPart(D, {E1, std::hypot(A, B), E2}, &passer, 0, -1, 2, 0);
        // The bend belongs to the strip just drawn, so the count is compared first; if no part was
        // added, the bend would have nothing of its own to go on. A level heel needs none.
        if (B != 0 && parts.count() > before)
            addBend(-B, -theta, N2, 0);
    }
    if (optionValue(TeeSplitterParts) > 0)
        drawSplitterParts();
}

void ItemClass1218::drawAirturnMarks(bool onePieceBody)
{
    // G is the full height of the one-piece body: cheek, heel depth, second cheek. With R1 150, W1
    // 350, S1 100 and D 400 it is 1600, so a mark at height 100 on the first cheek is repeated,
    // mirrored, at 1500 on the second.
    const double G = (R1 + W1 + S1) * 2 + D;
    auto mark = [&](AirturnPiece* piece, double x, double y, int mirrorX, int mirrorY) {
        if (!piece)
            return;
        resetCurrentPoint();
        moveBy(x, y);
        piece->drawPieces(mirrorX, mirrorY);
        resetCurrentPoint();
    };
    mark(airturn1.get(), 0, S1, 0, 0);
    mark(airturn2.get(), W0, S2, 1, 0);
    if (onePieceBody) {
        mark(airturn1.get(), 0, G - S1, 0, 1);
        mark(airturn2.get(), W0, G - S2, 1, 1);
    }
}

// Finds the height at which each divider arc leaves the vertical line x = F. The arc has to touch
// the heel where it ends, so the heel height at that x is taken and the radius times the cosine
// subtracted. For a drop of 100 over 750, a heel of 600 at outlet 1 and radii of about 509 and
// 272, the starts are about 95 and 230. A missing divider gives 0.
void ItemClass1218::dividerStarts(double& y1, double& y2) const
{
    const double s = sind(theta), c = cosd(theta), t = tand(theta);
    y1 = divider1 ? S1 + R1 + W1 - t * (s * L1 + F + R1 - L1) - c * L1 : 0;
    y2 = divider2 ? S1 + R1 + W1 - t * ((s + 1) * L2 + F + R1) - c * L2 : 0;
}

// Places holes or point marks on the cheek where the vanes and dividers are fixed. It uses the
// coordinates of the cheek outline, so it must be called inside an open part, and it puts the
// current point back after each group.
void ItemClass1218::drawSplitterMarks()
{
    const double size = optionValue(TeeHoleSize);
    const double h = size == SpecialValueBase       ? double(HoleCodeMarkLine)
                     : size == SpecialValueBase + 1 ? double(HoleCodeMarkCut)
                     : size == TeeNoHoles           ? double(HoleCodeNothing)
                                                    : size;
    const double p = optionValue(TeeHolePitch);
    double y1 = 0, y2 = 0;
    dividerStarts(y1, y2);
    const double top = std::max(y1, y2), low = std::min(y1, y2), m = std::min(S1, S2);
    double c1 = 0, c2 = 0;
    if ((divider1 || divider2) && top > m) {
        resetCurrentPoint();
        moveBy(F, m);
        // The line below the lower start carries no holes for a single strip, because that strip
        // turns from one divider into the other there and has no stem. The value returned is
        // passed to the next run along the same line, and then to the arc that starts where that
        // run ended.
        c1 = placeHolesAlongLine(low - m, 90, singleStrip ? double(HoleCodeNothing) : h, p, 0, 1, 0);
        c2 = c1;
        if (top > low)
            c2 = placeHolesAlongLine(top - low, 90, h, p, c1, 1, 0);
        resetCurrentPoint();
    }
    const int k = std::fabs(B) < 0.01 ? 1 : SignWithTolerance(B, 0.01);
    if (divider1) {
        // The angle over which the arc comes within one unit scale of the heel: its cosine is (L1
        // - unit) / L1, so a radius of 500 and a unit of 25 give about 18 degrees. The holes stop
        // that much before the arc touches the heel.
        const double g = arccosd(L1 - unitScale(), L1, true, 0.01);
        resetCurrentPoint();
        moveBy(F - L1, y1);
        moveByPolar(L1, 0);
        placeHolesAlongArc(L1, 0, NormaliseAngle(90 - theta * k - g * k), 0, h, p, y1 == top ? c2 : c1, 1, 0);
        resetCurrentPoint();
    }
    if (divider2) {
        const double g = arccosd(L2 - unitScale(), L2, true, 0.01);
        resetCurrentPoint();
        moveBy(F + L2, y2);
        moveByPolar(L2, 180);
        placeHolesAlongArc(L2, 180, NormaliseAngle(90 - theta * k + g * k), 1, h, p, y2 == top ? c2 : c1, 1, 0);
        resetCurrentPoint();
    }
    if (vane1) {
        resetCurrentPoint();
        moveBy(-R1, S1);
        moveByPolar(V1, 0);
        placeHolesAlongArc(V1, 0, 90, 0, h, p, 0, 1, 0);
        resetCurrentPoint();
    }
    if (vane2) {
        resetCurrentPoint();
        moveBy(W0 + R2, S2);
        moveByPolar(V2, 180);
        placeHolesAlongArc(V2, 180, 90, 1, h, p, 0, 1, 0);
        resetCurrentPoint();
    }
}

// Goes once round the cheek: up the run and round throat 1, across outlet 1, along the heel, down
// outlet 2, back round throat 2 and across the inlet. The heights sum to S1 + R1 + W1 - B - W2 -
// R2 - S2, which is 0 by the definition of B; a stale B would leave the outline open. The second
// cheek is the same outline mirrored.
void ItemClass1218::drawCheek(bool mirrored, const NotchElement& notch)
{
    const bool q1 = wrapperCornerHasSeam(S1, R1, E1, 0, 90, chord);
    const bool q2 = wrapperCornerHasSeam(S2, R2, E2, 0, 90, chord);
    useEndConnector(1, 0, 1, 0);
    beginPart();
    drawAirturnMarks(false);
    drawSplitterMarks();
    beginIsland(IslandOuter, 1);
    partFlags = q1 ? 4 : 0;
    drawWrapperCorner(S1, R1, E1, 0, 90, chord, &notch, -1);
    drawConnectorEdge(W1, 90, N1, 0, 0, 1, 1, 0, 1, 1);
    clearPartFlags();
    beginConnectorPath(1, 0);
    lineByPolar(E1, 0);
    // The heel changes direction only when it slopes, so the notches at both ends of the slope are
    // left out for a level heel.
    if (B != 0)
        addNotchFrom(&notch, N1);
    lineBy(A, -B);
    if (B != 0)
        addNotchFrom(&notch, N2);
    lineByPolar(E2, 0);
    finishPath();
    partFlags = q2 ? 4 : 0;
    drawConnectorEdge(W2, 270, N2, 0, 0, 1, 1, 0, 1, 1);
    drawWrapperCorner(E2, R2, S2, 90, 180, chord, &notch, -1);
    partFlags = (q2 ? 1 : 0) + (q1 ? 4 : 0);
    drawConnectorEdge(W0, 180, N0, 0, 0, 1, 1, 0, 1, 1);
    clearPartFlags();
    finishIsland(1, 0);
    if (mirrored)
        mirrorPart(-1, 0);
    finishPart(0, 0);
}

// Draws both cheeks and the heel between them as one outline, up branch 1 and down branch 2. Heel
// heights of 600 and 500 with a depth of 400 would go up 1600 and down 1400 and miss the start by
// 200, twice B; developFlatPattern therefore calls this only when B is practically 0.
void ItemClass1218::drawOnePieceBody(const NotchElement& notch)
{
    useEndConnector(1, 0, 1, 0);
    beginPart();
    drawAirturnMarks(true);
    beginIsland(IslandOuter, 1);
    auto edge = [&](double length, double angle, int end, int value) {
        drawConnectorEdge(length, angle, end, 0, 0, value, 1, 0, 1, 1);
    };
    // Each branch: round its throat, across its outlet on the first cheek, the heel's depth and its outlet on
    // the second cheek, and back round its throat there; then across the inlet.
    auto branch = [&](double run, double radius, double extension, double from, double back, double width,
                      double angle, int end, double inletAngle) {
        drawWrapperCorner(run, radius, extension, from, from + 90, chord, &notch, -1);
        edge(width, angle, end, 1);
        edge(D, angle, end, 0);
        edge(width, angle, end, 1);
        drawWrapperCorner(extension, radius, run, back, back + 90, chord, &notch, -1);
        edge(W0, inletAngle, N0, 1);
    };
    branch(S1, R1, E1, 0, 270, W1, 90, N1, 0);
    branch(S2, R2, E2, 180, 90, W2, 270, N2, 180);
    finishIsland(1, 0);
    finishPart(0, 0);
}

void ItemClass1218::drawSplitterParts()
{
    auto plate = [&](int title, double length) {
        // A plate without a positive length is left out; this also drops the plate of a divider
        // that does not exist.
        if (!(length > 0))
            return;
        setTitle(title);
        beginPart();
        drawRoundedRectangle(D, length, 1, 0, 0, 0, 0, 0);
        finishPart(0, 0);
    };
    // A vane is a quarter circle, so its flat length is the radius times Pi / 2; a radius of 250
    // gives about 393.
    if (vane1)
        plate(TeeTitleVane1, V1 * Pi / 2);
    if (vane2)
        plate(TeeTitleVane2, V2 * Pi / 2);
    const int k = std::fabs(B) < 0.01 ? 0 : SignWithTolerance(B, 0.01);
    // Flat length of the arc, the angle it turns through times its radius. With theta 7.6 and
    // radius 509, divider 1 turns through 82.4 degrees and is about 732 long.
    double a1 = divider1 ? NormaliseAngle(90 - k * theta) * L1 * Pi / 180 : 0;
    double a2 = divider2 ? NormaliseAngle(k * theta + 90) * L2 * Pi / 180 : 0;
    double y1 = 0, y2 = 0;
    dividerStarts(y1, y2);
    const double top = std::max(y1, y2), low = std::min(y1, y2), m = std::min(S1, S2);
    if (singleStrip) {
        (y1 >= y2 ? a1 : a2) += top - low;
        Passer passer;
        passer.addInt5(2);
        setTitle(TeeTitleStrip);
        drawStripPart(D, {a1, a2}, &passer, 0, -1, 2, 0);
        return;
    }
    // With separate plates, only one carries the stem down to the shorter run: the one that starts
    // higher, or divider 1 when both start level. Starts of 95 and 230 with runs of 100 and 150
    // add 130 to divider 2 and nothing to divider 1.
    const double x = top > m ? top - m : 0;
    plate(TeeTitleDivider1, a1 + (y1 >= y2 ? x : 0));
    plate(TeeTitleDivider2, a2 + (y2 > y1 ? x : 0));
}

// ------------------------------------------------------------------------------------------------
// The 3D model

void ItemClass1218::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    if (connectorsInModelSetting()) {
        const double inlet = connectorAllowance(N0), outlet1 = connectorAllowance(N1),
                     outlet2 = connectorAllowance(N2);
        // The allowances are absorbed first, and then the connector lengths are added to the ends.
        // Both runs start at the same inlet and so get the same amount, which leaves B alone;
        // deriveValues is still needed for the longer extensions and the absorbed allowances.
        applyConnectorAllowances();
        S1 += inlet;
        S2 += inlet;
        E2 += outlet2;
        E1 += outlet1;
        deriveValues();
    }
    makeAirturnPieces();
    bool top = true, bottom = true, heel = true, walls = true;
    if (isOptionActive(TeeModelSides)) {
        const bool more = optionValue(TeeModelSidesMore) == 1;
        // The first option picks the pair to leave out, cheeks or heel and walls; the second
        // decides whether both of the pair go or just the first. When the first option is
        // inactive, all four flags stay true.
        if (optionValue(TeeModelSides) == 0) {
            top = false;
            bottom = !more;
        } else {
            heel = false;
            walls = !more;
        }
    }
    const bool thicknessPass = secondPass && GetDatabase().takeoff().thicknessMode != 0;
    const double s = thicknessPass ? GetDatabase().takeoff().allowanceRect : 0;
    const double z = D / 2, x0 = -W0 / 2;
    // Takes the coordinates of the flat cheek and moves them to the model: x counts from the inlet
    // centre, and s lowers the model by the allowance on the thickness pass.
    auto pt = [&](double x, double y, double depth) { return Point3D(x0 + x, y - s, depth); };
    // The corners run round the upper cheek from the inlet corner beside outlet 1, over outlet 1
    // (3 to 4), the heel (5 to 6) and outlet 2 (7 to 8), back to the inlet. q holds the same
    // corners on the lower cheek, so equal indexes face each other across the depth; the faces
    // below depend on this.
    const Point3D p[12] = {pt(0, 0, z),
                           pt(0, S1, z),
                           pt(-R1, S1 + R1, z),
                           pt(-R1 - E1, S1 + R1, z),
                           pt(-R1 - E1, S1 + R1 + W1, z),
                           pt(-R1, S1 + R1 + W1, z),
                           pt(W0 + R2, S2 + R2 + W2, z),
                           pt(W0 + R2 + E2, S2 + R2 + W2, z),
                           pt(W0 + R2 + E2, S2 + R2, z),
                           pt(W0 + R2, S2 + R2, z),
                           pt(W0, S2, z),
                           pt(W0, 0, z)};
    Point3D q[12];
    for (int i = 0; i < 12; ++i)
        q[i] = Point3D(p[i].x, p[i].y, -z);
    const Point3D c1 = pt(-R1, S1, z), c2 = pt(W0 + R2, S2, z);
    // The middle of the heel slope, the common point from which the fans and triangles of each
    // cheek are spread. It sits at half of B so that it lies on the heel line whichever way the
    // heel slopes.
    const Point3D hT = pt(-R1 + A / 2, S1 + R1 + W1 - B / 2, z), hB(hT.x, hT.y, -z);
    const int n = std::max(1, segmentSetting());
    auto quad = [&](const Point3D& a, const Point3D& b, const Point3D& c, const Point3D& d) {
        addSolidQuad(*model, a, b, c, d, TeeFaceEdges);
    };
    // A radius of 0 draws nothing, since there the run and the extension meet in a corner.
    // Otherwise the arc is joined to the heel middle on both cheeks and, between the cheeks, forms
    // the throat wall.
    auto throat = [&](const Point3D& centre, double radius, double from, double to) {
        if (radius <= 0)
            return;
        Def3DArc upper(centre, radius, from, to, AllViews, n, 1, StyleModelLine, 0);
        Def3DArc lower(Point3D(centre.x, centre.y, -z), radius, from, to, AllViews, n, 1, StyleModelLine, 0);
        if (top)
            model->addFanToPoint(upper, hT, 0, 0);
        if (walls)
            model->joinRings(upper, lower, TeeArcEdges, 0, 0, 0, 0, 0);
        if (bottom)
            model->addFanToPoint(lower, hB, 0, 0);
    };
    if (!chord) {
        throat(c1, R1, 0, 90);
        throat(c2, R2, 90, 180);
    } else {
        if (walls) {
            quad(p[9], p[10], q[10], q[9]);
            quad(p[1], p[2], q[2], q[1]);
        }
        if (top) {
            model->addTriangle(p[10], p[9], hT, TeeFaceEdges, -1);
            model->addTriangle(p[2], p[1], hT, TeeFaceEdges, -1);
        }
        if (bottom) {
            model->addTriangle(q[9], q[10], hB, TeeFaceEdges, -1);
            model->addTriangle(q[1], q[2], hB, TeeFaceEdges, -1);
        }
    }
    if (top) {
        quad(p[11], p[10], p[1], p[0]);
        quad(p[5], p[4], p[3], p[2]);
        model->addTriangle(p[2], hT, p[5], TeeFaceEdges, -1);
        model->addTriangle(hT, p[9], p[6], TeeFaceEdges, -1);
        quad(p[9], p[8], p[7], p[6]);
        model->addTriangle(p[1], p[10], hT, TeeFaceEdges, -1);
    }
    if (bottom) {
        quad(q[0], q[1], q[10], q[11]);
        quad(q[2], q[3], q[4], q[5]);
        model->addTriangle(q[2], q[5], hB, TeeFaceEdges, -1);
        model->addTriangle(hB, q[6], q[9], TeeFaceEdges, -1);
        quad(q[6], q[7], q[8], q[9]);
        model->addTriangle(q[1], hB, q[10], TeeFaceEdges, -1);
    }
    if (walls) {
        quad(p[1], q[1], q[0], p[0]);
        quad(p[3], q[3], q[2], p[2]);
        quad(p[9], q[9], q[8], p[8]);
        quad(p[11], q[11], q[10], p[10]);
    }
    if (heel) {
        quad(p[5], q[5], q[4], p[4]);
        quad(p[7], q[7], q[6], p[6]);
        quad(p[6], q[6], q[5], p[5]);
    }
    // On the thickness pass only the faces above are wanted; repeating the rest would put a second
    // set of notes, vanes and dividers into the model.
    if (!thicknessPass) {
        if (airturn1)
            airturn1->buildModel(*model, p[1], 0, 0, D);
        if (airturn2)
            airturn2->buildModel(*model, p[10], 1, 0, D);
        const Point3D throat1 = TeePolar(c1, R1, 45), throat2 = TeePolar(c2, R2, 135);
        const struct {
            int n;
            Point3D at;
            int mask;
        } dimensions[] = {{TeeW0, midpoint(p[0], p[11]), 9}, {TeeW1, midpoint(p[3], p[4]), 9},
                          {TeeW2, midpoint(p[7], p[8]), 9},  {TeeD, midpoint(p[0], q[0]), 18},
                          {TeeR1, throat1, 9},               {TeeR2, throat2, 9},
                          {TeeS1, midpoint(p[0], p[1]), 9},  {TeeS2, midpoint(p[10], p[11]), 9},
                          {TeeE1, midpoint(p[2], p[3]), 9},  {TeeE2, midpoint(p[8], p[9]), 9}};
        for (const auto& d : dimensions)
            model->annotateDimension(d.n, d.at, d.mask, 0, 0);
        const Point3D inlet(0, -s, 0);
        // The connector notes follow the order of declareConnectors for the same pattern and have
        // to change together with it.
        if (patternNumber == 470 || patternNumber == 471) {
            model->annotateConnector(midpoint(p[3], p[4]), 9, 0, 1, 1);
            model->annotateConnector(midpoint(p[7], p[8]), 9, 0, -1, 2);
            model->annotateConnector(inlet, 9, 0, 1, 0);
        } else {
            model->annotateConnector(inlet, 9, 0, 1, 0);
            model->annotateConnector(midpoint(p[7], p[8]), 9, 0, -1, 2);
            model->annotateConnector(midpoint(p[3], p[4]), 9, 0, 1, 1);
        }
        model->annotateSeam(hT, 9, 0, 0);
        // Vanes and dividers: thin sheets, a lip standing out u beyond each cheek.
        const double u = 0.1 * unitScale();
        auto sheet = [&](const Point3D& centre, double radius, double from, double to) {
            Def3DArc upper(Point3D(centre.x, centre.y, z), radius, from, to, AllViews, n, 1, StyleModelLine, 0);
            Def3DArc lower(Point3D(centre.x, centre.y, -z), radius, from, to, AllViews, n, 1, StyleModelLine, 0);
            Def3DArc lipUp(Point3D(centre.x, centre.y, z + u), radius, from, to, AllViews, n, 1, StyleModelLine, 0);
            Def3DArc lipDown(Point3D(centre.x, centre.y, -z - u), radius, from, to, AllViews, n, 1, StyleModelLine,
                             0);
            model->joinRings(upper, lower, TeeJoin, 0, 0, 0, 0, 0);
            model->joinRings(lipUp, upper, TeeJoin, 0, 0, 0, 0, 0);
            model->joinRings(lower, lipDown, TeeJoin, 0, 0, 0, 0, 0);
        };
        if (vane2)
            sheet(c2, V2, 90, 180);
        if (vane1)
            sheet(c1, V1, 0, 90);
        double y1 = 0, y2 = 0;
        dividerStarts(y1, y2);
        // The arcs use the centres and angles of dividerStarts: both begin on the line x = F and
        // end at 90 - theta, square to the heel, where they touch it.
        if (divider2)
            sheet(pt(F + L2, y2, z), L2, 90 - theta, 180);
        if (divider1)
            sheet(pt(F - L1, y1, z), L1, 0, 90 - theta);
        if (divider1 || divider2) {
            const double hi = std::max(y1, y2) - s;
            // A single strip has an upright only between the two starts; separate plates carry it
            // down to the shorter run. Nothing is drawn when no height is left.
            const double lo = (singleStrip ? std::min(y1, y2) : std::min(S1, S2)) - s;
            if (hi > lo) {
                const double x = x0 + F;
                quad(Point3D(x, hi, z), Point3D(x, hi, -z), Point3D(x, lo, -z), Point3D(x, lo, z));
                quad(Point3D(x, hi, z + u), Point3D(x, hi, z), Point3D(x, lo, z), Point3D(x, lo, z + u));
                quad(Point3D(x, hi, -z), Point3D(x, hi, -z - u), Point3D(x, lo, -z - u), Point3D(x, lo, -z));
            }
        }
    }
    // The model-only tee with its walls left out shows branch 1 as a chain of duct pieces along its centre
    // line (up S1, round the throat at W1/2 + R1, along E1), and branch 2 as its mirror image about x = 0.
    if (patternNumber == ModelOnlyPattern && optionValue(TeeModelSidesMore) == 1 && !walls) {
        const double bend = W1 / 2 + R1, arc = bend * Pi / 2, total = arc + S1 + E1;
        // About one piece for each 200 of length, but at least two. With W1 350, R1 150, S1 100
        // and E1 50 the bend radius is 325, its arc about 510 and the total about 660, which gives
        // three pieces.
        const int pieces = std::max(2, int(total * 0.005));
        // Returns the centre-line point at distance t from the inlet. The three stretches join
        // without a gap: at t = S1 the arc starts at x = W1 / 2, and at its end it has reached x =
        // -R1 at height S1 + bend, from where the line runs straight out.
        auto along = [&](double t) {
            if (t <= S1)
                return pt(W1 / 2, t, 0);
            if (t <= S1 + arc) {
                const double a = (t - S1) / bend * 180 / Pi;
                return pt(-R1 + bend * cosd(a), S1 + bend * sind(a), 0);
            }
            return pt(-R1 - (t - S1 - arc), S1 + bend, 0);
        };
        for (int i = 0; i < pieces; ++i) {
            const Point3D a = along(total * i / pieces), b = along(total * (i + 1) / pieces);
            model->addSectionPieceBetween(a, b, W1, D);
            model->addSectionPieceBetween(Point3D(-a.x, a.y, a.z), Point3D(-b.x, b.y, b.z), W1, D);
        }
    }
    if (connectorsInModelSetting()) {
        // One corner from the upper cheek and the opposite one from the lower give the centre of
        // the opening. The angles point away from the tee: 180 at the inlet, 270 at outlet 2 and
        // 90 at outlet 1.
        model->addRectangularRun(0, midpoint(p[0], q[11]), W0, D, 180, 3, 0, 0, 1, 0);
        model->addRectangularRun(0, midpoint(p[8], q[7]), W2, D, 270, 3, 0, 0, 2, 0);
        model->addRectangularRun(0, midpoint(p[3], q[4]), W1, D, 90, 3, 0, 0, 3, 0);
    }
}
