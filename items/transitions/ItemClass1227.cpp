/*
 * Works out a fitting whose main end splits into up to two legs that turn away sideways and an
 * optional middle outlet straight ahead. readDimensions loads the parameters into working members
 * and calls solveLegs, which finds each leg's heel, its crotch and the straights beside the middle
 * outlet; the checks, the connection points, the cost, the flat pattern and the model all work
 * from those members. applyConnectorAllowances shortens the same members in place and solves
 * again, so it belongs once after a fresh readDimensions. A width of 0 switches off its leg or the
 * middle outlet, and the drawing code then puts a straight side or a shared crotch there.
 */
#include "items/transitions/ItemClass1227.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "geometry/NotchElement.h"
#include "items/model/ConnectionPoint.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Marks a length or offset as left open. The tests compare with <, so 1e6 itself counts as not
// given; readDimensions then puts 0 in the working member and leaves the value to solveLegs.
constexpr double MiddleNotGiven = 1e6;
// Pattern 10 hides both offsets, 14 hides the middle outlet and leaves two legs meeting in one
// crotch, and 18 hides leg 2.
constexpr int MiddlePatternNoOffsets = 10, MiddlePatternTwoLegs = 14, MiddlePatternOneLeg = 18;
const int32_t MiddleThroatChoices[] = {69, 70, -1};
const int32_t MiddleHeelChoices[] = {69, 587, -1};
const int32_t MiddleMarkChoices[] = {1754, 3860, -1};
const int32_t MiddlePieceChoices[] = {65, 66, -1};

} // namespace

// Pattern 0 gives a bare item without dimensions or options. For other patterns the hidden
// parameters matter beyond the display: readDimensions reads a hidden width as 0, and that is what
// removes the leg or the outlet from the geometry.
ItemClass1227::ItemClass1227(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    // The order of this list has to agree with the Dimension numbers, because readDimensions and
    // takeDimensionRecord address the values by position: 700 is the main width, 300 the depth,
    // 400 the middle width, and so on to the two extensions.
    addDimensions({{2, 700}, {1, 300}, {0, 400}, {210, 400}, {208, 400}, {197, 800}, {1185, 400}, {1184, 400},
                   {215, 200}, {214, 100}, {1182, 90, UnitKindPlain}, {1183, 90, UnitKindPlain}, {216, 100},
                   {217, 100}, {77, 50}, {119, 50}});
    addShapeOptions(MiddleThroatChoices);
    this->patternNumber = patternNumber;
    if (patternNumber == MiddlePatternNoOffsets || patternNumber == MiddlePatternTwoLegs ||
        patternNumber == MiddlePatternOneLeg)
        hideParameter(Offset2);
    if (patternNumber == MiddlePatternNoOffsets)
        hideParameter(Offset1);
    // With both heel options hidden, readDimensions treats the heels as arcs, which the shared
    // crotch needs. The length starts as not given, so solveLegs derives it from the arcs.
    if (patternNumber == MiddlePatternTwoLegs) {
        hideParameter(MiddleWidth);
        hideParameter(Offset1);
        hideOption(Heel1);
        hideOption(Heel2);
        setParameter(Length, MiddleNotGiven);
    }
    // Hiding Width2 alone would remove leg 2; its radius, angle, straight and extension go too so
    // that no input without effect remains. Offset1 starts as not given and follows from the
    // length.
    if (patternNumber == MiddlePatternOneLeg) {
        for (int n : {int(Width2), int(Radius2), int(Angle2), int(Straight2), int(Extension2)})
            hideParameter(n);
        hideOption(Throat2);
        hideOption(Heel2);
        setParameter(Offset1, MiddleNotGiven);
    }
}

void ItemClass1227::addShapeOptions(const int32_t* throatChoices)
{
    addOption(new ChoiceOption(Throat1, 0, 1325, throatChoices));
    addOption(new ChoiceOption(Throat2, 0, 1326, throatChoices));
    addOption(new RangeOption(CheekNotchSize, -1, -2, 100, 58, UnitKindLengthOrCode));
    addOption(new RangeOption(StripNotchSize, -1, -2, 100, 59, UnitKindLengthOrCode));
    addOption(new IntegerOption(CheekNotchValue, 30, 10, 60, 60, UnitKindPlain));
    addOption(new IntegerOption(StripNotchValue, 30, 10, 90, 61, UnitKindPlain));
    addOption(new ChoiceOption(Heel1, 0, 1327, MiddleHeelChoices));
    addOption(new ChoiceOption(Heel2, 0, 1328, MiddleHeelChoices));
}

// Brings an item's parameters up to the present set. The version gate in addCrotchOptions and the
// input test on Offset1 keep a repeated call from adding options twice or overwriting an offset
// that is already an input.
void ItemClass1227::upgradeParameters()
{
    if (patternNumber == MiddlePatternNoOffsets && !isParameterInput(Offset1)) {
        for (int n : {int(Offset1), int(Offset2)}) {
            setParameterPrimary(n);
            Item::setParameter(n, MiddleNotGiven);
        }
    }
    if (patternNumber == MiddlePatternTwoLegs)
        setParameterSpecialValue(Length);
    setParameterSpecialValue(Offset1);
    setParameterSpecialValue(Offset2);
    setOptionSpecialValue(CheekNotchSize);
    setOptionSpecialValue(StripNotchSize);
    addCrotchOptions();
    restoreAngle1();
}

// Leg 1's angle becomes an input again where it was inactive. Only a value of 0 is replaced by 90;
// another stored angle stays, so the leg keeps its shape.
void ItemClass1227::restoreAngle1()
{
    if (!isParameterActive(Angle1)) {
        setParameterPrimary(Angle1);
        if (parameterValue(Angle1) == 0)
            Item::setParameter(Angle1, 90);
    }
}

// Each step raises parameterSetVersion before adding its options, and the steps build on each
// other: a set at version 1 gets all three options, one at version 2 only CrotchPieces, one at
// version 3 nothing. A further option needs a new step at the end, not a change to these.
void ItemClass1227::addCrotchOptions()
{
    if (parameterSetVersion < 2) {
        parameterSetVersion = 2;
        addOption(new ChoiceOption(CrotchMark, 0, 3870, MiddleMarkChoices));
        addOption(new RangeOption(CrotchNotchValue, 20, 0, 90, 106));
    }
    if (parameterSetVersion < 3) {
        parameterSetVersion = 3;
        addOption(new ChoiceOption(CrotchPieces, 0, 3879, MiddlePieceChoices));
    }
}

int ItemClass1227::takeDimensionRecord(const DimensionRecord& record)
{
    // Pairs of record field and parameter number. Field 6 is read three times, for both offsets
    // and for leg 2's straight, so these start out equal.
    static const int dimensions[][2] = {{1, 0},  {2, 1},  {3, 2},  {10, 3}, {15, 4},  {5, 5},  {6, 6},  {6, 7},
                                        {12, 8}, {9, 9},  {14, 10}, {16, 11}, {13, 12}, {6, 13}, {11, 14}, {7, 15}};
    for (const auto& pair : dimensions)
        takeRecordDimension(pair[0], pair[1], record);
    takeRecordOptions(record, patternNumber == MiddlePatternNoOffsets, patternNumber == MiddlePatternOneLeg);
    ensureCalculated();
    return 1;
}

// One notch size and one notch value in the record serve both the cheek and the strip options.
// Their place depends on the layout: fields 3 and 4 where the pattern has no offsets, otherwise 4
// and 5.
void ItemClass1227::takeRecordOptions(const DimensionRecord& record, bool noOffsets, bool oneLeg)
{
    static const int optionsA[][2] = {{3, 2}, {3, 3}, {4, 4}, {4, 5}};
    static const int optionsB[][2] = {{4, 2}, {4, 3}, {5, 4}, {5, 5}};
    for (const auto& pair : noOffsets ? optionsA : optionsB)
        takeRecordOption(pair[0], pair[1], record);
    if (oneLeg) {
        takeRecordDimensionIntoOption(1, Throat1, record);
        takeRecordDimensionIntoOption(2, Heel1, record);
    } else {
        takeRecordDimensionIntoOption(1, Throat2, record);
        takeRecordDimensionIntoOption(2, Throat1, record);
    }
    if (noOffsets) {
        takeRecordDimensionIntoOption(3, Heel1, record);
        takeRecordDimensionIntoOption(3, Heel2, record);
    }
    // Option 3 tells whether the length is given only in the layout with offsets. In the other
    // layout the same field holds the notch size, hence the test on noOffsets.
    if (record.optionValue(3) == 0 && !noOffsets)
        Item::setParameter(Length, MiddleNotGiven);
}

void ItemClass1227::declareConnectors()
{
    declareEnds(Depth, Depth, Depth, patternNumber == MiddlePatternTwoLegs);
}

// The order of the calls sets the end numbers used elsewhere: the main end is 1, leg 1 is 2, leg 2
// is 3 if it is active, and the middle outlet follows. The seam count is the number of ends other
// than the main one: 3 with two legs and a middle outlet, 2 for pattern 14, whose seam is declared
// twice.
void ItemClass1227::declareEnds(int depth1, int depth2, int middleDepth, bool seamTwice)
{
    declareConnector(Width, Depth, 1, -1, "", 1);
    declareConnector(Width1, depth1, 1, Extension1, "", 1);
    int seams = 1;
    if (isParameterActive(Width2)) {
        declareConnector(Width2, depth2, 1, Extension2, "", 1);
        ++seams;
    }
    if (isParameterActive(MiddleWidth)) {
        declareConnector(MiddleWidth, middleDepth, 1, -1, "", 1);
        ++seams;
    }
    declareSeam(0, seams, "");
    if (seamTwice)
        declareSeam(0, seams, "");
}

// A hidden or open length is reported as 0, so the 1e6 marker never reaches the caller as a
// measure.
double ItemClass1227::length()
{
    return isParameterActive(Length) && parameterValue(Length) < MiddleNotGiven ? parameterValue(Length) : 0;
}

// Answers with the number of the dimension that belongs to the end: Length for the main end, the
// extensions for ends 2 and 3. If that dimension is hidden or not given the base class decides; in
// pattern 18 this happens for end 3, as Extension2 is hidden there.
int ItemClass1227::connectorKind(int end)
{
    if (end == 0)
        return -999;
    static const int dimensions[] = {Length, Extension1, Extension2};
    if (end >= 1 && end <= 3) {
        const int n = dimensions[end - 1];
        if (isParameterActive(n) && parameterValue(n) < MiddleNotGiven)
            return n;
    }
    return Item::connectorKind(end);
}

// Finds R (heel radius), sigma (the angle where the heel starts at the crotch), S (the straight
// beside the middle outlet) and x (a straight heel's length) for each leg. It reads only working
// members, so it can run again after the allowances have changed them. The first four results are
// cleared because not all branches set them.
void ItemClass1227::solveLegs()
{
    S1 = S2 = x1 = x2 = 0;
    reversed1 = false;
    if (has1 && has2 && !hasMid) {
        if (lengthGiven) {
            // Two legs without a middle outlet share the main width in proportion to their own
            // widths: W 700 with legs of 400 and 300 gives shares of 400 and 300, so both heels
            // end at the same crotch point.
            offsetRiseGeometry(L, W * w2 / (w1 + w2), r2, a2, w2, s2, R2, sigma2);
            offsetRiseGeometry(L, W * w1 / (w1 + w2), r1, a1, w1, s1, R1, sigma1);
        } else {
            offsetArcGeometry(W, r1, w1, s1, r2, w2, s2, R1, sigma1, R2, sigma2);
            // Leg 1's heel radius with leg 2's heel angle: the length stored items were made with.
            L = R1 * sind(sigma2) + (legsFromMainEnd ? s2 : 0);
        }
        return;
    }
    // The width left beside the middle outlet, halved when legs stand on both sides. W 700 and Wm
    // 400 give 150 a side; a sideways move of 20 makes that 170 for leg 1 and 130 for leg 2, and
    // the sum of 300 stays.
    const double e = has1 && has2 ? (W - Wm) / 2 : W - Wm;
    const int centred = has1 && has2 && hasMid;
    // Leg 1 with the middle outlet's move, leg 2 against it.
    auto solve = [&](double share, double move, double w, double r, double a, double s, bool given, bool straight,
                     double& o, double& R, double& sigma, double& S, double& x) {
        // A given offset fixes the height of the crotch, so the heel follows from it and the
        // outlet's straight is what remains: L 800 with an offset of 400 leaves S at 400.
        // Otherwise the heel is solved from the length and the offset is derived last.
        if (given) {
            offsetRiseGeometry(o, share, r, a, w, s, R, sigma);
            S = L - o;
        } else if (straight && legsFromMainEnd) {
            offsetLegGeometry(W, Wm, w, r, L, s, centred, move, a, S, x, o, sigma);
        } else {
            offsetArcGeometryHalf(W, Wm, w, r, L, s, centred, R, sigma, S, move);
            if (straight)
                offsetBendGeometry(R, a, sigma, S, x);
            o = R * sind(sigma);
        }
    };
    if (has1) {
        solve(sideways + e, sideways, w1, r1, a1, s1, offset1Given, straight1, o1, R1, sigma1, S1, x1);
        if (straight1 && !offset1Given && !legsFromMainEnd) {
            o1 = 0;
            // The heel starts at a steeper angle than the leg has, so it runs back from the
            // crotch. The sign of x1 is turned so that x1 + e1 gives the length to draw, and
            // reversed1 tells legAngleBelowHeel and fillModel to treat the leg differently.
            if (a1 < sigma1) {
                reversed1 = true;
                o1 = L - S1;
                x1 = -x1;
            }
        }
    } else if (legsFromMainEnd) {
        o1 = L;
    }
    if (has2)
        solve(e - sideways, -sideways, w2, r2, a2, s2, offset2Given, straight2, o2, R2, sigma2, S2, x2);
    else if (legsFromMainEnd)
        o2 = L;
}

// Reloads the members from the parameters, which undoes earlier allowances and thereby lets the
// drawing methods run repeatedly without shrinking the item. It also writes the solved length and
// offsets back as fallbacks, so the item changes even when called for a check or a cost.
void ItemClass1227::readDimensions()
{
    ensureCalculated();
    // Indexed by parameter number from Width to Extension2, so the order must match the Dimension
    // numbers. A hidden parameter reads as 0, which makes the has flags false for a hidden width.
    double* values[] = {&W, &D, &Wm, &w1, &w2, &L, &o1, &o2, &r1, &r2, &a1, &a2, &s1, &s2, &e1, &e2};
    for (int n = Width; n <= Extension2; ++n)
        *values[n] = isParameterActive(n) ? parameterValue(n) : 0;
    // Hidden angles and straights keep their values: a hidden leg still has its shape.
    a1 = parameterValue(Angle1);
    a2 = parameterValue(Angle2);
    hasMid = Wm > 0;
    has1 = w1 > 0;
    has2 = w2 > 0;
    mitred1 = optionValue(Throat1) == 1;
    mitred2 = isOptionActive(Throat2) && optionValue(Throat2) == 1;
    straight1 = isOptionActive(Heel1) && optionValue(Heel1) == 1;
    straight2 = isOptionActive(Heel2) && optionValue(Heel2) == 1;
    lengthGiven = isParameterActive(Length) && parameterValue(Length) < MiddleNotGiven;
    // Both offsets count as given only without a straight heel on leg 1.
    offset1Given = isParameterActive(Offset1) && parameterValue(Offset1) < MiddleNotGiven && !straight1;
    offset2Given = isParameterActive(Offset2) && parameterValue(Offset2) < MiddleNotGiven && !straight1;
    if (!lengthGiven)
        L = 0;
    if (!offset1Given)
        o1 = 0;
    if (!offset2Given)
        o2 = 0;
    // Runs before the allowances and solveLegs, so whatever it changes in the working members
    // still enters the solution.
    readFurtherDimensions();
    allowMain = connectorAllowance(1);
    allowMid = connectorAllowance(middleEnd());
    allow1 = connectorAllowance(2);
    allow2 = connectorAllowance(leg2End());
    solveLegs();
    setParameterFallback(Length, L);
    setParameterFallback(Offset1, shownOffset(1));
    setParameterFallback(Offset2, shownOffset(2));
    // The option may be absent until addCrotchOptions has run. It has an effect only without a
    // middle outlet, where drawStrips makes the crotch from one piece or two.
    if (option(CrotchPieces)) {
        if (hasMid)
            setOptionStateKeepingValue(CrotchPieces, OptionKindChoice);
        else
            setOptionState(CrotchPieces, OptionKindChoice);
    }
}

// Takes the connector lengths off the working members, so a second call without readDimensions
// between would take them off twice. The length loses both its ends, for example 800 with 30 at
// each end becomes 740, while an offset starts at the main end and loses only that allowance.
// Shorter straights or radii move the heels, hence the new solution at the end.
void ItemClass1227::applyConnectorAllowances()
{
    if (lengthGiven) {
        L -= allowMain;
        if (hasMid)
            L -= allowMid;
    }
    if (has1) {
        if (offset1Given)
            o1 -= allowMain;
        absorbConnectorAllowances(1, 2, s1, e1, a1, r1);
    }
    if (has2) {
        if (offset2Given)
            o2 -= allowMain;
        absorbConnectorAllowances(1, leg2End(), s2, e2, a2, r2);
    }
    solveLegs();
}

// Gives the number of the first dimension out of range, or -1 if none is. Dimension numbers can be
// 0, so callers must test for >= 0 and not for non-zero.
int ItemClass1227::rangeRefusal()
{
    // The middle outlet's width may be 0 (none), as leg 2's may: only the main end and leg 1 must exist.
    for (int n : {int(Width), int(Depth), int(Width1)})
        if (!parameterInRange(n, unitScale(), NoUpperLimit()))
            return n;
    for (int n : {int(MiddleWidth), int(Width2), int(Length), int(Offset1), int(Offset2), int(Radius1),
                  int(Radius2)})
        if (!parameterInRange(n, 0, NoUpperLimit()))
            return n;
    return -1;
}

// The legs and the middle outlet together must fill the main width to within t, or the cheek's
// outline would not meet at the crotch. Only a shortfall is refused here; -1 means no refusal.
int ItemClass1227::widthRefusal(double share1, double share2, double middle)
{
    const double t = unitScale() * 0.0004;
    auto used = [](bool present, bool straight, double share, double R, double sigma, double a, double r, double w) {
        if (!present)
            return 0.0;
        // The distance across from the main end's corner to the crotch: from the throat's centre
        // out to the heel's centre, then along the heel radius at sigma, less r. For a 90, r 100,
        // R 500 and sigma 36.87 it is 500 * 0.8 - 0 - 100 = 300. A straight heel has no circle to
        // measure, so its share is taken as it stands.
        return straight ? share : R * cosd(sigma) - cosd(a) * (R - r - w) - r;
    };
    const double sum = used(has1, straight1, share1, R1, sigma1, a1, r1, w1) +
                       used(has2, straight2, share2, R2, sigma2, a2, r2, w2) + (hasMid ? middle : 0);
    if (W - t > sum)
        return Width;
    // Two legs meeting in one crotch are solved as two heel circles: a straight heel there has no length
    // and would leave the cheek open, so it needs the middle outlet.
    if (has1 && has2 && !hasMid && (straight1 || straight2))
        return MiddleWidth;
    return -1;
}

// Ranges come first, so the geometry is solved only from widths that passed. After solving, each
// refusal names the dimension the user can change; the first one found ends the check.
int ItemClass1227::checkDimensions(int)
{
    const int range = rangeRefusal();
    if (range >= 0)
        return range;
    readDimensions();
    // Beside a middle outlet each crotch has to lie below the outlet's edge. A straight of 0 or
    // less means the length is too short for the turn.
    if (hasMid && ((has2 && S2 <= 0) || (has1 && S1 <= 0)))
        return Length;
    // drawCheek draws a reversed heel as one line of x1 + e1; the extension has to be long enough
    // to keep that from going negative.
    if (reversed1 && x1 + e1 < 0)
        return Extension1;
    if (has2 && NormaliseAngle(sigma2) > 180)
        return offset2Given ? Offset2 : Length;
    if (has1 && NormaliseAngle(sigma1) > 180)
        return offset1Given ? Offset1 : Length;
    if (legAngleBelowHeel())
        return DimensionsRefused;
    double share1 = W - Wm, share2 = W - Wm;
    if (has1 && has2) {
        share1 = hasMid ? (W - Wm) / 2 : W * w1 / (w1 + w2);
        share2 = hasMid ? (W - Wm) / 2 : W / 2;
    }
    const int width = widthRefusal(share1, share2, Wm);
    return width >= 0 ? width : DimensionsValid;
}

// Gives the number of the first leg without a usable heel, or 0. The heel sweeps from sigma to the
// leg's angle, so an angle of 45 with sigma 50 leaves nothing to sweep. A reversed heel is exempt,
// since there the smaller angle is expected.
int ItemClass1227::legAngleBelowHeel() const
{
    if (has1 && a1 <= sigma1 && !reversed1)
        return 1;
    if (has2 && a2 <= sigma2)
        return 2;
    return 0;
}

// Changes the stored parameters, not the working members, yet takes the angles from a1 and a2:
// readDimensions must have run before, and must run again before the new sizes are used.
void ItemClass1227::adjustDimensionsForThickness()
{
    const double t = thicknessAllowance();
    auto throat = [&](int radius, int straight, int extension, double angle) {
        if (!isParameterActive(radius))
            return;
        if (parameterValue(radius) > 0) {
            Item::setParameter(radius, parameterValue(radius) - t);
            return;
        }
        // A square throat has no radius to reduce, so the corner moves instead and both straights
        // next to it change by t * tan(angle / 2): the whole of t at 90 degrees, about 0.58 t at
        // 60.
        for (int n : {straight, extension})
            if (isParameterActive(n))
                Item::setParameter(n, parameterValueOrFallback(n) - t * tand(angle / 2));
    };
    throat(Radius1, Straight1, Extension1, a1);
    throat(Radius2, Straight2, Extension2, a2);
    for (int n = Width; n <= Width2; ++n)
        addDoubleThickness(n);
    double straightAllowance = 0;
    for (int n = Straight1; n <= Extension2; ++n) {
        if (!isParameterActive(n))
            continue;
        const double a = addSectionAllowance(n, category());
        if (n == Straight1)
            straightAllowance = a;
    }
    // With a middle outlet the length grows by the allowance found for Straight1 at both of its
    // ends: an allowance of 5 turns 800 into 810.
    if (isParameterActive(MiddleWidth) && parameterValue(MiddleWidth) > 0 && isParameterActive(Length))
        Item::setParameter(Length, parameterValue(Length) + 2 * straightAllowance);
}

// A number below -1 stands for no single dimension: x then lengthens or shortens both straights
// and the length together. The two tests limit a reduction to the shorter straight: with straights
// of 100 and 50, x = -80 becomes -50, giving 50 and 0, and the length drops by 50 as well.
int ItemClass1227::setParameter(int n, double x)
{
    if (n >= -1)
        return Item::setParameter(n, x);
    const double q1 = parameterValue(Straight1), q2 = parameterValue(Straight2);
    if (x + q1 < 0)
        x = -q1;
    if (x + q2 < 0)
        x = -q2;
    for (int k : {int(Straight1), int(Straight2), int(Length)})
        Item::setParameter(k, parameterValue(k) + x);
    return 1;
}

// The run through a leg is measured along the mean of heel and throat radius over the heel's
// sweep, plus the extension. R 500, r 100 and a sweep of 90 degrees give 300 * pi / 2 = 471.2, and
// 521.2 with an extension of 50.
int ItemClass1227::addConnectionPoints(DynPtrArray<ConnectionPoint>& list)
{
    readDimensions();
    list.insertAt(new ConnectionPoint(0, 1, hasMid ? middleEnd() : 0, L, 0.0), -1);
    if (has1)
        list.insertAt(new ConnectionPoint(1, 2, 0, ArcLength((R1 + r1) / 2, a1 - sigma1) + e1, 0.0), -1);
    if (has2)
        list.insertAt(new ConnectionPoint(1, leg2End(), 0, ArcLength((R2 + r2) / 2, a2 - sigma2) + e2, 0.0), -1);
    return 1;
}

double ItemClass1227::costMeasure()
{
    readDimensions();
    return costOfSolvedLegs();
}

// Works from the members as they stand, so the legs must have been solved first; costMeasure sees
// to that. The sum is also formed in single precision, and widening one term would alter the last
// digits of the result.
double ItemClass1227::costOfSolvedLegs() const
{
    // Single precision, as the shop's cost tables were figured.
    const float c1 = has1 ? float(ArcLength((R1 + r1) / 2, a1 - sigma1) + e1) : 0.0f;
    const float c2 = has2 ? float(ArcLength((R2 + r2) / 2, a2 - sigma2) + e2) : 0.0f;
    return double(float(L) + c1 + c2);
}

// ------------------------------------------------------------------------------------------------
// Flat pattern: the cheek clockwise from the main end's left corner, up leg 2's throat

void ItemClass1227::crotchMark()
{
    if (optionValue(CrotchMark) != 0)
        addNotch(-1, optionValue(CrotchNotchValue));
    else
        addNotch(-1, 0);
}

// Expects the members after applyConnectorAllowances. Leg 1 is the mirror image of leg 2 and is
// walked from its end back to the main end, which is why its angles appear as 180 minus the value
// and its corner takes e1 before s1. The second cheek is the same outline mirrored.
void ItemClass1227::drawCheek(const NotchElement& notch, bool mirrored)
{
    useEndConnector(1, 0, 1, 0);
    beginPart();
    beginIsland(IslandOuter, 1);
    const bool ruleA = wrapperCornerHasSeam(s2, r2, e2, 0, 90, mitred2);
    const bool ruleB = wrapperCornerHasSeam(s1, r1, e1, 0, 90, mitred1);
    if (has2) {
        setWrapperStartFlag(ruleA);
        drawWrapperCorner(s2, r2, e2, 0, a2, mitred2, &notch, -1);
        drawConnectorEdge(w2, a2, leg2End(), 0, 0, 1, 1, 0, 1, 1);
        clearPartFlags();
        beginConnectorPath(1, 0);
        lineByPolar(e2, a2 - 90);
        if (straight2)
            lineByPolar(x2, a2 - 90);
        else
            arcBy(R2, a2, sigma2, 1);
        // The mark belongs at the crotch, between heel and outlet straight. Without a middle
        // outlet S2 is 0 and both heels meet in this point, so leg 1 adds a mark of its own only
        // if there is an outlet.
        crotchMark();
        lineByPolar(S2, 90);
        finishPath();
    } else {
        beginConnectorPath(1, 0);
        lineByPolar(L, 90);
        finishPath();
    }
    if (hasMid)
        drawConnectorEdge(Wm, 0, middleEnd(), 0, 0, 1, 1, 0, 1, 1);
    if (has1) {
        beginConnectorPath(1, 0);
        lineByPolar(S1, 270);
        if (hasMid)
            crotchMark();
        if (straight1) {
            // One line for both lengths: a reversed heel has a negative x1, which shortens the
            // extension here instead of sending the outline forth and back.
            lineByPolar(x1 + e1, 90 - a1);
        } else {
            arcBy(R1, 180 - sigma1, 180 - a1, 1);
            lineByPolar(e1, 90 - a1);
        }
        finishPath();
        setWrapperStartFlag(ruleB);
        drawConnectorEdge(w1, 360 - a1, 2, 0, 0, 1, 1, 0, 1, 1);
        drawWrapperCorner(e1, r1, s1, 180 - a1, 180, mitred1, &notch, -1);
        clearPartFlags();
    } else {
        beginConnectorPath(1, 0);
        lineByPolar(L, 270);
        finishPath();
    }
    // The main end's edge closes the outline, which works only if the legs and the outlet add up
    // to W, as widthRefusal demands.
    drawConnectorEdge(W, 180, 1, 0, 0, 1, 1, 0, 1, 1);
    finishIsland(1, 0);
    if (mirrored)
        mirrorPart(-1, 0);
    finishPart(0, 0);
}

// With a middle outlet each leg gets a heel strip running from the outlet's edge to the leg end,
// and a side without a leg gets a plain strip of length L. Without one, the two heels form the
// crotch. A single leg without an outlet gets no strip here.
void ItemClass1227::drawStrips(NotchElement& notch)
{
    auto passerFor = [&](Passer& passer, std::initializer_list<int> ends, std::initializer_list<int> seams,
                         bool withNotch) {
        for (int end : ends)
            passer.addInt1(end);
        for (int seam : seams)
            passer.addInt2(seam);
        passer.addInt3(1);
        passer.addInt3(1);
        if (withNotch) {
            // Only the notch's address is handed over, so the notch must outlive the drawing call;
            // developFlatPattern keeps it as a local until all strips are drawn.
            passer.addObject(&notch);
            passer.addInt5(2);
        }
    };
    const double heel1 = ArcLengthOfSweep(R1, sigma1, a1, false);
    const double heel2 = ArcLengthOfSweep(R2, sigma2, a2, false);
    if (hasMid) {
        if (has1) {
            setTitle(TitleHeel1);
            Passer passer;
            passerFor(passer, {middleEnd(), 2}, {1}, true);
            std::vector<double> segments{S1, 0};
            if (!straight1)
                segments.push_back(heel1);
            // As in the cheek, a straight heel is joined with the extension into one segment, so a
            // reversed heel's negative x1 never becomes a segment by itself.
            segments.push_back(straight1 ? x1 + e1 : e1);
            drawStripPart(D, segments, &passer, 0, -1, 2, 0);
            addBend(0, 180 - a1, 2, 0);
            if (!straight1)
                addBendLine(R1, sigma1 - a1, 2);
        }
        if (has2) {
            setTitle(TitleHeel2);
            Passer passer;
            passerFor(passer, {middleEnd(), leg2End()}, {1}, true);
            std::vector<double> segments{S2, 0};
            if (!straight2)
                segments.push_back(heel2);
            segments.push_back(straight2 ? x2 + e2 : e2);
            drawStripPart(D, segments, &passer, 0, -1, 2, 0);
            addBend(0, 180 - a2, leg2End(), 0);
            if (!straight2)
                addBendLine(R2, sigma2 - a2, leg2End());
        }
        if (has1 != has2) {
            setTitle(TitleSide);
            Passer passer;
            passerFor(passer, {1, middleEnd()}, {1}, false);
            drawStripPart(D, {L}, &passer, 0, -1, 2, 0);
        }
        return;
    }
    if (!has1 || !has2)
        return;
    // One piece runs from leg 2's end over the crotch to leg 1's end, folded by sigma1 + sigma2
    // where the heels meet: 30 and 40 degrees give 70. The value 1 cuts it at that fold into two
    // strips, each with a second seam number for the joint.
    if (optionValue(CrotchPieces) != 1) {
        setTitle(TitleCrotch);
        Passer passer;
        passerFor(passer, {3, 2}, {1}, true);
        drawStripPart(D, {e2, heel2, heel1, e1}, &passer, 0, -1, 2, 0);
        addBendLine(R2, sigma2 - a2, 2);
        addBend(0, sigma1 + sigma2, 2, 0);
        addBendLine(R1, sigma1 - a1, 2);
        return;
    }
    setTitle(TitleHeel2);
    Passer second;
    passerFor(second, {3}, {1, 2}, true);
    drawStripPart(D, {e2, heel2}, &second, 0, -1, 0, 0);
    addBendLine(R2, sigma2 - a2, 3);
    setTitle(TitleHeel1);
    Passer first;
    passerFor(first, {2}, {1, 2}, true);
    drawStripPart(D, {heel1, e1}, &first, 0, -1, 1, 0);
    addBendLine(R1, sigma1 - a1, 2);
}

// The order matters: the allowances need freshly read members, and the cheeks, wrappers and strips
// must all use the same shortened values or their edges would differ in length.
void ItemClass1227::developFlatPattern()
{
    readDimensions();
    applyConnectorAllowances();
    NotchElement cheekNotch = givenOrPathNotch(optionValue(CheekNotchSize), optionValue(CheekNotchValue));
    NotchElement stripNotch = givenOrPathNotch(optionValue(StripNotchSize), optionValue(StripNotchValue));
    resetParts(1);
    setTitle(TitleCheek);
    drawCheekPart(cheekNotch, false);
    setTitle(TitleOtherCheek);
    drawCheekPart(cheekNotch, true);
    drawWrappersAndStrips(stripNotch);
    setTitleText("");
}

void ItemClass1227::drawWrappersAndStrips(NotchElement& stripNotch)
{
    if (has1) {
        setTitle(TitleWrapper1);
        Passer passer;
        passer.addInt1(1);
        passer.addInt1(2);
        passer.addInt2(1);
        passer.addObject(&stripNotch);
        ThroatWrapper(r1, a1, mitred1, s1, e1, D, &passer, 0, -1);
    }
    if (has2) {
        setTitle(TitleWrapper2);
        Passer passer;
        passer.addInt1(1);
        // Leg 2 is present only when Width2 is active, and declareEnds then makes it the third
        // connector.
        passer.addInt1(3);
        passer.addInt2(1);
        passer.addObject(&stripNotch);
        ThroatWrapper(r2, a2, mitred2, s2, e2, D, &passer, 0, -1);
    }
    drawStrips(stripNotch);
}

// ------------------------------------------------------------------------------------------------
// Model: the front cheek at z = 0, the back one at z = -D; x across, y along from the main end

namespace {

// A point of the model with its copy on the back cheek.
struct MiddleModelPoint {
    Point3D front, back;
};

// Both rows have the same number of points, so fillModel pairs throat[i] with heel[i]. Empty rows
// mean that the leg does not exist.
struct MiddleLegPoints {
    std::vector<MiddleModelPoint> throat, heel; // from the main end's side to the leg end
    MiddleModelPoint outerEnd, innerEnd;        // the leg end's corners moved out by the extension
    Point3D T, H;                               // the leg end's corners in plan
};

Point3D MiddleAt(double x, double y) { return Point3D(x, y, 0); }

// The angle counts in degrees anticlockwise from the x axis. A negative radius steps the opposite
// way, which the legs use to go back from a heel point to the heel's centre.
Point3D MiddleOnCircle(const Point3D& centre, double r, double angle)
{
    return MiddleAt(centre.x + r * cosd(angle), centre.y + r * sind(angle));
}

Point3D MiddleBetween(const Point3D& a, const Point3D& b, double t)
{
    return Point3D(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z));
}

} // namespace

// A warped face is laid as two triangles along its first diagonal, each keeping its own edges' marks.
void ItemClass1227::addModelFace(Pattern3d& model, const Point3D& a, const Point3D& b, const Point3D& c,
                                 const Point3D& d, int mask)
{
    const Point3D u = Point3D::direction(a, b, false), v = Point3D::direction(a, c, false),
                  w = Point3D::direction(a, d, false);
    const Point3D n = u.cross(v);
    const double size = std::max({std::hypot(u.x, u.y, u.z), std::hypot(v.x, v.y, v.z), std::hypot(w.x, w.y, w.z)});
    const double normal = std::hypot(n.x, n.y, n.z);
    // Flat if the first three corners span no area or if the fourth lies within about 1e-9 of the
    // size from their plane. Triangles passed with the first corner repeated end here too, since w
    // is then 0.
    if (normal <= 1e-12 * size * size ||
        std::abs(n.x * w.x + n.y * w.y + n.z * w.z) <= 1e-9 * normal * std::max(size, 1.0)) {
        addSolidQuad(model, a, b, c, d, mask);
        return;
    }
    // Bit 0 of the mask belongs to edge ab, bit 1 to bc, bit 2 to cd and bit 3 to da. The diagonal
    // stays unmarked in both triangles: mask 15 becomes 3 for ab and bc, and 6 for cd and da,
    // shifted down one place because the second triangle starts with the diagonal.
    addSolidQuad(model, a, b, c, a, mask & 3);
    addSolidQuad(model, a, c, d, a, (mask >> 1) & 6);
}

void ItemClass1227::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    // The turns are solved with the connectors taken off, and the allowances then go back on the
    // straights only. The heels and throats so agree with the flat pattern while the ends stand
    // out by the connectors.
    if (connectorsInModelSetting()) {
        applyConnectorAllowances();
        s1 += allowMain;
        s2 += allowMain;
        e1 += allow1;
        e2 += allow2;
        S1 += allowMid;
        S2 += allowMid;
        L += allowMain + allowMid;
        if (legsFromMainEnd && hasMid)
            middleExtension += allowMid;
    }
    int n = std::max(segmentSetting(), 4);
    // A throat through its tangent point needs that point in the row.
    if (tangentThroat(1) || tangentThroat(2))
        n += n % 2;
    // The end of the longer straight lies at y = 0. With straights of 100 and 60 the main end is
    // at -100, and the throats start at 0 and -40.
    const Point3D O = MiddleAt(0, -std::max(s1, s2));
    const Point3D B1 = MiddleAt(O.x + W, O.y);
    auto placed = [&](const Point3D& p, ModelPlace place, int legNumber) {
        const ModelDepths z = modelDepths(place, legNumber);
        return MiddleModelPoint{p.plusZ(z.front), p.plusZ(z.back)};
    };
    auto between = [](const MiddleModelPoint& a, const MiddleModelPoint& b, double t) {
        return MiddleModelPoint{MiddleBetween(a.front, b.front, t), MiddleBetween(a.back, b.back, t)};
    };
    // One leg's throat and heel as point rows from the main end's side out to the leg end.
    auto leg = [&](int number, const Point3D& A, const Point3D& C, double r, double a, double w, double R,
                   double sigma, double x, double e, bool mitred, bool tangent, bool straight, bool reversed,
                   const Point3D& crotch) {
        MiddleLegPoints p;
        const double side = number == 1 ? -1 : 1;
        auto across = [&](double angle) { return side > 0 ? angle : 180 - angle; };
        const Point3D T = MiddleOnCircle(C, r, across(a));
        const Point3D H = MiddleOnCircle(T, w, across(a));
        const Point3D HC = MiddleOnCircle(H, -R, across(a));
        const Point3D K = straight ? MiddleOnCircle(H, x, across(a - 90)) : MiddleOnCircle(HC, R, across(sigma));
        const MiddleModelPoint A3 = placed(A, ModelPlace::Main, number), T3 = placed(T, ModelPlace::LegEnd, number);
        const MiddleModelPoint H3 = placed(H, ModelPlace::LegEnd, number);
        const MiddleModelPoint K3 = placed(legsFromMainEnd ? crotch : K, ModelPlace::Crotch, number);
        // The tangent point halfway along the throat, at the middle depth.
        const MiddleModelPoint TP = between(placed(MiddleAt(A.x, A.y + r * tand(a / 2)), ModelPlace::Main, number),
                                            placed(MiddleAt(A.x, A.y + r * tand(a / 2)), ModelPlace::LegEnd, number),
                                            0.5);
        for (int i = 0; i <= n; ++i) {
            const double t = double(i) / n;
            MiddleModelPoint throat;
            if (tangent)
                throat = 2 * i <= n ? between(A3, TP, 2 * t) : between(TP, T3, 2 * t - 1);
            else if (mitred || r <= 0)
                throat = between(A3, T3, t);
            else
                throat = between(placed(MiddleOnCircle(C, r, across(a * t)), ModelPlace::Main, number),
                                 placed(MiddleOnCircle(C, r, across(a * t)), ModelPlace::LegEnd, number), t);
            p.throat.push_back(throat);
            // A reversed heel ends at the crotch itself: the extension starts from there.
            const Point3D heel = reversed   ? K
                                 : straight ? MiddleBetween(K, H, t)
                                            : MiddleOnCircle(HC, R, across(sigma + (a - sigma) * t));
            p.heel.push_back(reversed ? K3
                                      : between(placed(heel, ModelPlace::Crotch, number),
                                                placed(heel, ModelPlace::LegEnd, number), t));
        }
        // The first heel point has to be the crotch itself, because the body's faces take K23 and
        // K13 from it; otherwise a gap could open between leg and body.
        p.heel.front() = K3;
        p.outerEnd = placed(MiddleOnCircle(T, e, across(a + 90)), ModelPlace::LegEnd, number);
        p.innerEnd = placed(MiddleOnCircle(H, e, across(a + 90)), ModelPlace::LegEnd, number);
        p.T = T;
        p.H = H;
        return p;
    };
    MiddleLegPoints leg1, leg2;
    Point3D A2 = O, K2 = O, M2 = MiddleAt(O.x - sideways, O.y + L);
    // Without leg 2 the straight side turns towards a moved middle outlet at leg 1's straight.
    if (legsFromMainEnd && !has2)
        A2 = K2 = MiddleAt(O.x, O.y + s1);
    // Leg 2 comes before leg 1: its crotch and S2 give the outlet's left corner M2, from which M1
    // follows by Wm and leg 1's crotch by S1. Without an outlet Wm, S1 and S2 are 0 and both
    // crotches coincide.
    if (has2) {
        A2 = MiddleAt(O.x, O.y + s2);
        const Point3D C2 = MiddleAt(A2.x - r2, A2.y);
        const Point3D T2 = MiddleOnCircle(C2, r2, a2), H2 = MiddleOnCircle(T2, w2, a2);
        K2 = straight2 ? MiddleOnCircle(H2, x2, a2 - 90) : MiddleOnCircle(MiddleOnCircle(H2, -R2, a2), R2, sigma2);
        M2 = MiddleAt(K2.x, K2.y + S2);
        leg2 = leg(2, A2, C2, r2, a2, w2, R2, sigma2, x2, e2, mitred2, tangentThroat(2), straight2, false, K2);
    }
    Point3D A1 = B1, K1 = B1, M1 = MiddleAt(B1.x, B1.y + L);
    if (has1) {
        A1 = MiddleAt(B1.x, B1.y + s1);
        M1 = MiddleAt(M2.x + Wm, M2.y);
        K1 = MiddleAt(M1.x, M1.y - S1);
        leg1 = leg(1, A1, MiddleAt(A1.x + r1, A1.y), r1, a1, w1, R1, sigma1, x1, e1, mitred1, tangentThroat(1),
                   straight1, reversed1, K1);
        if (!legsFromMainEnd)
            K1 = leg1.heel.front().front;
    }
    const MiddleModelPoint O3 = placed(O, ModelPlace::Main, 0), B3 = placed(B1, ModelPlace::Main, 0);
    const MiddleModelPoint A23 = placed(A2, ModelPlace::Main, 2), A13 = placed(A1, ModelPlace::Main, 1);
    const MiddleModelPoint K23 = has2 ? leg2.heel.front() : placed(K2, ModelPlace::Main, 2);
    const MiddleModelPoint K13 = has1 ? leg1.heel.front() : placed(K1, ModelPlace::Main, 1);
    const MiddleModelPoint M23 = placed(M2, ModelPlace::Middle, 0), M13 = placed(M1, ModelPlace::Middle, 0);
    const MiddleModelPoint X23 = placed(M2.plusY(middleExtension), ModelPlace::Middle, 0);
    const MiddleModelPoint X13 = placed(M1.plusY(middleExtension), ModelPlace::Middle, 0);
    // Both cheeks, then every wall between them.
    auto face = [&](const MiddleModelPoint& a, const MiddleModelPoint& b, const MiddleModelPoint& c,
                    const MiddleModelPoint& d, int mask) {
        addModelFace(*model, a.front, b.front, c.front, d.front, mask);
        // The back cheek takes its corners in reverse order, so that it faces away from the front
        // one.
        addModelFace(*model, d.back, c.back, b.back, a.back, mask);
    };
    auto wall = [&](const MiddleModelPoint& a, const MiddleModelPoint& b) {
        addModelFace(*model, a.front, b.front, b.back, a.back, 15);
    };
    // The body up to the crotch is a quadrangle between the main end and the two crotch points,
    // plus a triangle on each side up to where the throat starts. Mask 8 marks only the main end's
    // edge, as the others lie inside the cheek.
    face(O3, K23, K13, B3, 8);
    face(O3, A23, K23, O3, 1);
    face(A13, B3, K13, A13, 1);
    if (hasMid) {
        face(K23, M23, M13, K13, 7);
        face(M23, X23, X13, M13, 7);
    }
    wall(O3, A23);
    wall(A13, B3);
    // A missing leg leaves a straight side from the main end to the middle outlet.
    if (has2) {
        wall(K23, M23);
    } else {
        wall(A23, K23);
        wall(M23, K23);
    }
    wall(X23, M23);
    wall(M13, X13);
    if (has1)
        wall(M13, K13);
    else
        wall(B3, M13);
    for (const MiddleLegPoints* p : {&leg1, &leg2}) {
        if (p->throat.empty())
            continue;
        const bool right = p == &leg1;
        for (int i = 0; i < n; ++i) {
            const MiddleModelPoint &t0 = p->throat[i], &t1 = p->throat[i + 1], &h0 = p->heel[i],
                                   &h1 = p->heel[i + 1];
            // The right leg is a mirror image, which would turn its faces inside out; taking the
            // corners and the wall ends in the opposite order keeps them facing outwards.
            if (right) {
                face(t0, h0, h1, t1, 5);
                wall(t1, t0);
                wall(h0, h1);
            } else {
                face(t0, t1, h1, h0, 5);
                wall(t0, t1);
                wall(h1, h0);
            }
        }
        const MiddleModelPoint &T = p->throat.back(), &H = p->heel.back();
        if (right) {
            face(T, H, p->innerEnd, p->outerEnd, 7);
            wall(p->outerEnd, T);
            wall(H, p->innerEnd);
        } else {
            face(T, p->outerEnd, p->innerEnd, H, 7);
            wall(T, p->outerEnd);
            wall(p->innerEnd, H);
        }
    }
    auto back = [&](const Point3D& p) { return p.minusZ(D); };
    model->annotateDimension(Width, midpoint(O, B1), 9, 0, 0);
    model->annotateDimension(Depth, midpoint(B1, back(B1)), 18, 0, 0);
    if (hasMid)
        model->annotateDimension(MiddleWidth, midpoint(M2, M1), 9, 0, 0);
    const Point3D middle = midpoint(M2, M1);
    // Half the length back from the outlet's edge: with the edge at y = 700 and L 800 the label
    // sits at 300.
    model->annotateDimension(Length, MiddleAt(middle.x, middle.y - L / 2), 9, 0, 0);
    if (has1) {
        const Point3D C1 = MiddleAt(A1.x + r1, A1.y), &T1 = leg1.T;
        model->annotateDimension(Width1, midpoint(T1, MiddleOnCircle(T1, w1, 180 - a1)), 9, 0, 0);
        model->annotateDimension(Offset1, MiddleAt(K1.x, K1.y - o1 / 2), 9, 0, 0);
        model->annotateDimension(Radius1, MiddleOnCircle(C1, r1, 180 - a1 / 2), 9, 0, 0);
        model->annotateDimension(Angle1, MiddleOnCircle(C1, r1 / 2, 180 - a1 / 2), 9, 0, 0);
        model->annotateDimension(Straight1, midpoint(B1, A1), 9, 0, 0);
        model->annotateDimension(Extension1, MiddleOnCircle(T1, e1 / 2, 90 - a1), 9, 0, 0);
    }
    if (has2) {
        const Point3D C2 = MiddleAt(A2.x - r2, A2.y), &T2 = leg2.T;
        model->annotateDimension(Width2, midpoint(T2, MiddleOnCircle(T2, w2, a2)), 9, 0, 0);
        model->annotateDimension(Offset2, MiddleAt(K2.x, K2.y - o2 / 2), 9, 0, 0);
        model->annotateDimension(Radius2, MiddleOnCircle(C2, r2, a2 / 2), 9, 0, 0);
        model->annotateDimension(Angle2, MiddleOnCircle(C2, r2 / 2, a2 / 2), 9, 0, 0);
        model->annotateDimension(Straight2, midpoint(O, A2), 9, 0, 0);
        model->annotateDimension(Extension2, MiddleOnCircle(T2, e2 / 2, a2 + 90), 9, 0, 0);
    }
    // The end numbers have to agree with the order in declareEnds. Each leg's label sits on the
    // edge moved out by the extension, where the connector is.
    model->annotateConnector(midpoint(O, B1), 9, 0, 1, 0);
    if (has1)
        model->annotateConnector(midpoint(leg1.outerEnd.front, leg1.innerEnd.front), 9, 0, 2, 0);
    if (has2)
        model->annotateConnector(midpoint(leg2.outerEnd.front, leg2.innerEnd.front), 9, 0, leg2End(), 0);
    if (hasMid)
        model->annotateConnector(midpoint(M2, M1), 9, 0, middleEnd(), 0);
    model->annotateSeam(midpoint(M2, M1), 9, 0, 0);
}
