/*
 * Develops, models and measures a rectangular bend made of two flat cheeks, a throat wrapper and a
 * heel, for a family of pattern numbers. The constructor and upgradeParameters decide which inputs
 * a pattern shows, fixes or hides; readDimensions then turns the inputs into the working fields W,
 * D, W2, A, e1, e2, r, R, h1 and h2. The drawing and model code share those fields and partly
 * change them in place, so developFlatPattern and fillModel start from a fresh readDimensions.
 * Connector allowances come next, then the splitters and air turn, which are built from the
 * adjusted values.
 */
#include "items/rectangular/ItemClass1005.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "geometry/NotchElement.h"
#include "geometry/Part.h"
#include "items/model/ConnectionPoint.h"
#include "items/model/Def3DEllipse.h"
#include "items/model/ItemOwner.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace {

// Parameter positions. The constructor adds 0 to 7 in this order and upgradeParameters appends the
// two heel runs as 8 and 9. checkDimensions loops from BendInlet to BendHeelRun2 and so relies on
// the numbers being consecutive.
enum : int {
    BendW,
    BendD,
    BendW2,
    BendAngle,
    BendInlet,
    BendOutlet,
    BendThroat,
    BendHeel,
    BendHeelRun1,
    BendHeelRun2
};
// Option positions. The constructor adds 0 to 14 and the version steps of upgradeParameters append
// 15 to 20, so these numbers must agree with the order of the addOption calls. Positions without a
// name here are used as plain numbers.
enum : int {
    WrapperGap = 5,
    ThroatNotchSize = 6,
    HeelNotchSize = 7,
    ThroatNotchValue = 8,
    HeelNotchValue = 9,
    OnePieceCheeks = 13,
    BendMarks = 15,
    ModelSides = 16,
    ModelSidesMore = 17,
    SeamPieces = 18,
    HeelStrips = 19,
    ZigzagMark = 20
};
// Option 19: one heel strip, two, or one that falls back to two when no sheet takes it.
enum : int { BendHeelStripOne = 0, BendHeelStripTwo = 1, BendHeelStripFallback = 2 };
enum : int { BendThroatLarger = 0, BendThroatHalf = 1 };
enum : int { BendInletEnd = 1, BendOutletEnd = 2 };
constexpr int BendTitleCheek = 1110, BendTitleOtherCheek = 1111, BendTitleThroat = 1109, BendTitleHeel = 1108,
              BendTitleHeelPanel = 1499, BendTitleSplitter = 1528;
// Face edge bits: all four, and the two that run along the arcs of a face between two rings.
enum : int { BendFaceEdges = 15, BendArcEdges = 10 };
constexpr double BendMitreTangent = 0.41421356237309503;   // tan 22.5 degrees
// Below this |sin A| the two centre lines of the bend are parallel (a return bend of 180 degrees).
constexpr double BendParallelSine = 1e-12;

Point3D BendPolar(const Point3D& p, double length, double angle)
{
    return Point3D(p.x + length * cosd(angle), p.y + length * sind(angle), p.z);
}

Point3D BendLowered(const Point3D& p, double depth)
{
    return Point3D(p.x, p.y, p.z - depth);
}

} // namespace

// Pattern 0 leaves the object without dimensions or options. For the others everything is added
// first and then hidden or fixed, so that a position means the same in every pattern.
ItemClass1005::ItemClass1005(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addDimensions({{0, 600}, {1, 400}, {2, 800}, {3, 90, UnitKindPlain}, {4, 100}, {5, 100}, {6, 100}, {7, 200}});
    const int32_t throatCuts[] = {52, 53, 54, -1};
    const int32_t splitChoices[] = {69, 70, -1};
    addOption(new IntegerOption(0, 0, 0, 90, 51));
    addOption(new ChoiceOption(1, 0, 55, throatCuts));
    addOption(new ChoiceOption(2, 0, 68, NoYesChoices));
    addOption(new ChoiceOption(3, 0, 71, splitChoices));
    addOption(new RangeOption(4, 0, -10, 10, 56, UnitKindLength));
    addOption(new RangeOption(WrapperGap, 0, -10, 10, 57, UnitKindLength));
    addOption(new RangeOption(ThroatNotchSize, -1, -2, 100, 58, UnitKindLengthOrCode));
    addOption(new RangeOption(HeelNotchSize, -1, -2, 100, 59, UnitKindLengthOrCode));
    addOption(new IntegerOption(ThroatNotchValue, 30, 10, 60, 60));
    addOption(new IntegerOption(HeelNotchValue, 30, 10, 90, 61));
    addOption(new IntegerOption(10, 0, 0, 20, 62));
    addOption(new RangeOption(11, 0, -10, 10, 63, UnitKindLength));
    addOption(new RangeOption(12, 0, -10, 10, 64, UnitKindLength));
    addOption(new ChoiceOption(OnePieceCheeks, 0, 67, NoYesChoices));
    addOption(new ChoiceOption(14, 0, 72, NoYesChoices));
    this->patternNumber = patternNumber;
    const int p = patternNumber;
    if (IsOneOf(p, 4, 22, 420, 430, 819))
        hideParameter(BendW2);
    if (IsOneOf(p, 3, 430, 431, 251))
        setCalculatedParameter(BendAngle, 90);
    if (IsOneOf(p, 3, 20, 819))
        setCalculatedParameter(BendThroat, 0);
    if (IsOneOf(p, 3, 20, 430, 431, 819, 251))
        setCalculatedParameter(BendHeel, 0);
    if (IsOneOf(p, 17, 420, 421, 250))
        hideParameter(BendHeel);
    if (IsOneOf(p, 4, 17, 22, 23, 250, 251))
        hideOption(0);
    if (IsOneOf(p, 20, 22, 23, 819, 251))
        hideOption(1);
    if (IsOneOf(p, 3, 20, 819)) {
        hideOption(2);
        hideOption(3);
    }
    if (IsOneOf(p, 4, 17, 20, 22, 23, 819, 250, 251)) {
        hideOption(10);
        hideOption(OnePieceCheeks);
    }
    if (IsOneOf(p, 3, 20, 22, 23, 819, 251))
        hideOption(14);
}

ItemClass1005::~ItemClass1005() = default;

// Adds the inputs an item still lacks, then applies the pattern's states. Each version step
// appends its inputs once and raises parameterSetVersion, so an item at version 5 gets only the
// steps for 6, 7, 8 and the last one. The steps must keep their order, because it fixes the option
// positions. The code outside the steps runs on every call.
void ItemClass1005::upgradeParameters()
{
    const int p = patternNumber;
    offsetMode = p == OffsetPattern;
    onorm30 = false;
    setOptionSpecialValue(ThroatNotchSize);
    setOptionSpecialValue(HeelNotchSize);
    const int32_t throatSpecials[] = {50, 1503, -1};
    if (Parameter* throat = parameter(BendThroat))
        throat->setSpecialValues(throatSpecials);
    for (int k : {0, 1, 2, 10, 11, 12, 14})
        hideOption(k);
    setOptionState(4, OptionKindNumber);
    setOptionState(WrapperGap, OptionKindNumber);
    if (IsOneOf(p, 4, 17, 420, 421, 250))
        hideOption(OnePieceCheeks);
    else
        setOptionState(OnePieceCheeks, OptionKindChoice);

    if (parameterSetVersion < 2) {
        addDimensions({{4, 200}, {5, 200}}, BendHeelRun1);
        parameterSetVersion = 2;
    }
    if (parameterSetVersion < 3) {
        const int32_t choices[] = {2009, 2625, -1};
        addOption(new ChoiceOption(BendMarks, 0, 1784, choices));
        parameterSetVersion = 3;
    }
    if (parameterSetVersion < 4) {
        const int32_t choices[] = {2593, 4219, 4220, -1};
        addOption(new ChoiceOption(ModelSides, 0, 16, choices));
        parameterSetVersion = 4;
    }
    if (parameterSetVersion < 5) {
        const int32_t choices[] = {4238, 4239, 4240, -1};
        addOption(new ChoiceOption(ModelSidesMore, 0, 16, choices));
        parameterSetVersion = 5;
    }
    if (parameterSetVersion < 6) {
        addOption(new OptionClass13737(SeamPieces, 0, 62));
        parameterSetVersion = 6;
    }
    if (parameterSetVersion < 7) {
        const int32_t specials[] = {3973, -1};
        if (Parameter* outlet = parameter(BendW2))
            outlet->setSpecialValues(specials);
        parameterSetVersion = 7;
    }
    if (parameterSetVersion < 8) {
        const int32_t choices[] = {65, 66, 1508, -1};
        addOption(new ChoiceOption(HeelStrips, 0, 3879, choices));
        parameterSetVersion = 8;
    }
    if (parameterSetVersion < CurrentVersion) {
        addOption(new ChoiceOption(ZigzagMark, 0, 4307, NoYesChoices));
        parameterSetVersion = CurrentVersion;
    }
    const int32_t sides[] = {1123, 4219, 4220, 1124, -1};
    setOptionChoices(ModelSides, sides);

    if (IsOneOf(p, 4, 17, 20, 22, 23, 819, 250, 251))
        hideOption(HeelStrips);
    if (p == ModelOnlyPattern) {
        for (int k = 0; k <= 15; ++k)
            if (k != 3)
                hideOption(k);
        hideParameter(BendHeel);
    } else {
        hideOption(ModelSides);
        hideOption(ModelSidesMore);
    }
    if (p == 526) {
        const int32_t specials[] = {553, -1};
        for (int n : {BendHeelRun1, BendHeelRun2})
            if (Parameter* run = parameter(n))
                run->setSpecialValues(specials);
    } else {
        hideParameter(BendHeelRun2);
        if (!offsetMode)
            hideParameter(BendHeelRun1);
    }
    if (offsetMode) {
        if (!isParameterActive(BendHeel))
            setParameterValueAndState(BendHeel, SpecialValueBase, 0);
        setParameterSpecialValue(BendHeel);
        hideParameter(BendHeelRun2);
    }
    // Both mitred patterns are fixed at 90 degrees, because the cheek outline and the model place
    // the mitre's two legs along the plan's axes.
    mitred = p == 354 || p == 526;
    mitre45 = p == 354;
    if (mitred) {
        setCalculatedParameter(BendAngle, 90);
        setCalculatedParameter(BendHeel, 0);
        hideOption(OnePieceCheeks);
        hideOption(HeelStrips);
    }
    if (mitre45) {
        setCalculatedParameter(BendThroat, 0);
        hideParameter(BendW2);
        hideOption(3);
    }
    for (int k : {HeelNotchValue, ThroatNotchValue})
        if (Option* o = option(k))
            o->setMinimum(0);
    if (!isParameterInput(BendThroat))
        hideOption(BendMarks);
    if (p == 3)
        hideOption(ZigzagMark);
}

// Patterns 420, 421, 430 and 431 get codes 20, 21, 30 and 31 by subtracting 400; patterns 20 and
// 526 share code 31. The code is set before the setting is asked, so those two have code 31 even
// when their labels stay as they are.
int ItemClass1005::applyOnormLabels()
{
    const int p = patternNumber;
    if (!IsOneOf(p, 420, 421, 430, 431, 526, 20))
        return 0;
    const bool relabelOnRequest = p == 20 || p == 526;
    onormCode = relabelOnRequest ? 31 : p - 400;
    if (p == 430 || p == 431)
        onorm30 = true;
    if (relabelOnRequest && !onormSetting())
        return 0;
    const int32_t labels[] = {2226, 2225, 2238, 2227, 2239, 2228, 2244};
    for (int n = 0; n < int(std::size(labels)); ++n)
        setParameterLabel(n, labels[n]);
    const int32_t order[] = {1, 0, 2, 5, 4, 6, 3, 2147483647};
    setParameterDisplayOrder(order);
    if (!relabelOnRequest)
        clearParameterSpecialValues(BendThroat);
    return 0;
}

// ------------------------------------------------------------------------------------------------
// Working values

void ItemClass1005::readDimensions()
{
    // The working dimensions are set again from the inputs, which undoes what the allowances or
    // the heel drawing changed before. The order counts: W2 falls back to W, the throat choices
    // need the larger width, the heel needs r, and the heel runs need R. The splitters are dropped
    // too and come back only through rebuildPieces.
    splitters.clear();
    ensureCalculated();
    // The upgrade sets the flags once; an object read from a file keeps its pattern.
    offsetMode = patternNumber == OffsetPattern;
    mitred = patternNumber == 354 || patternNumber == 526;
    mitre45 = patternNumber == 354;
    onorm30 = patternNumber == 430 || patternNumber == 431;
    W = parameterValue(BendW);
    D = parameterValue(BendD);
    // An outlet width that is hidden or not given equals the inlet width. It is also stored as the
    // fallback the ONorm values read.
    W2 = isParameterActive(BendW2) && isGiven(parameterValue(BendW2)) ? parameterValue(BendW2) : W;
    setParameterFallback(BendW2, W2);
    A = parameterValue(BendAngle);
    e1 = parameterValue(BendInlet);
    e2 = parameterValue(BendOutlet);
    const double larger = std::max(W, W2);
    // With W 600 and W2 800 the first choice gives r 800 and the second 400; otherwise the entered
    // radius is used.
    switch (parameterSpecialIndex(BendThroat)) {
    case BendThroatLarger:
        r = larger;
        break;
    case BendThroatHalf:
        r = larger / 2;
        break;
    default:
        r = parameterValue(BendThroat);
        break;
    }
    setParameterFallback(BendThroat, r);
    // On these patterns the straights are entered from the corner, throat included: 300 with a
    // throat of 100 leaves a straight of 200. checkDimensions refuses the item if the result ends
    // up below 0.
    if (onorm30) {
        e1 -= r;
        e2 -= r;
    }
    computedHeel = mitreLength(W, W2, r, A);
    if (isParameterActive(BendHeel) && isGiven(parameterValue(BendHeel)))
        R = parameterValue(BendHeel);
    else
        R = mitred ? 0 : computedHeel;
    // The factor is the square root of 2 less 1, about 0.414: W 600 and e1 100 give h1 348.5.
    if (mitre45) {
        h1 = (2 * cosd(45) - 1) * W + e1;
        h2 = (2 * cosd(45) - 1) * W2 + e2;
    } else if (mitred) {
        // A run left open takes about 0.414 of the full outer side. With e1 100, r 100 and W2 600
        // the side is 800 and the run 331.4. When both sides are equal, the mitred piece between
        // the runs is then twice as long as a run, 662.7.
        const double p8 = parameterValue(BendHeelRun1), p9 = parameterValue(BendHeelRun2);
        h1 = isParameterActive(BendHeelRun1) && isGiven(p8) ? p8 : BendMitreTangent * (e1 + r + W2);
        h2 = isParameterActive(BendHeelRun2) && isGiven(p9) ? p9 : BendMitreTangent * (e2 + r + W);
    } else {
        offsetSideLengths(W, W2, A, R, h1, h2, computedHeel, e1, e2);
    }
    splitThroat = isOptionActive(3) && optionValue(3) == 1;
    // One-piece cheeks need a square heel, since their outline has only straight heel edges and no
    // arc.
    onePiece = isOptionActive(OnePieceCheeks) && optionValue(OnePieceCheeks) == 1 && R == 0;
    if (offsetMode) {
        // The inlet edge is slanted by the difference between the heel run and the inlet. With e1
        // 100, a heel run of 250 and W 600 the offset is 150, and the edge is 618.5 long and
        // turned by about 14 degrees.
        offsetRun = parameterValue(BendHeelRun1) - e1;
        offsetLength = Length3(W, offsetRun, 0);
        offsetAngle = arcsind(offsetRun, offsetLength, true, 0.01);
    } else {
        offsetRun = offsetAngle = 0;
        offsetLength = W;
    }
}

// Changes the working fields in place, so it may run only once after each readDimensions. The
// check and the flat pattern stop after the first step; the model passes add and gets each end's
// allowance put on both its throat side and its heel side.
void ItemClass1005::applyConnectorAllowances(bool add)
{
    absorbConnectorAllowances(BendInletEnd, BendOutletEnd, e1, e2, A, r);
    absorbConnectorAllowances(BendInletEnd, BendOutletEnd, h1, h2, A, R);
    if (!add)
        return;
    const double inlet = connectorAllowance(BendInletEnd), outlet = connectorAllowance(BendOutletEnd);
    e2 += outlet;
    h2 += outlet;
    e1 += inlet;
    h1 += inlet;
}

// Writes to the parameters, not to the working fields. A throat radius shrinks by the allowance,
// and a width-based choice becomes a plain number on the way; a square throat has no radius to
// shrink, so the straights are adjusted instead.
void ItemClass1005::adjustDimensionsForThickness()
{
    readDimensions();
    if (r > 0) {
        parameterValue(BendThroat) = r - thicknessAllowance();
    } else {
        addThicknessAtAngle(BendInlet, A / 2, 0);
        addThicknessAtAngle(BendOutlet, A / 2, 0);
    }
    addDoubleThickness(BendW);
    addDoubleThickness(BendD);
    // An outlet width left open copies the inlet width, which already holds the thickness added
    // above, so the order matters.
    if (parameterValue(BendW2) >= SpecialValueBase)
        parameterValue(BendW2) = parameterValue(BendW);
    else
        addDoubleThickness(BendW2);
    addSectionAllowance(BendInlet, 0);
    addSectionAllowance(BendOutlet, 0);
}

// Answers DimensionsValid, the position of the first parameter found out of range, or
// DimensionsRefused when a derived value is at fault. The inputs are checked before readDimensions
// calculates with them; the straights and radii are checked again once the connectors have taken
// their share.
int ItemClass1005::checkDimensions(int)
{
    for (int n : {BendW, BendD, BendW2})
        if (!parameterInRange(n, 0.2 * unitScale(), NoUpperLimit()))
            return n;
    if (!parameterInRange(BendAngle, 1, 180))
        return BendAngle;
    for (int n = BendInlet; n <= BendHeelRun2; ++n)
        if (!parameterInRange(n, 0, NoUpperLimit()))
            return n;
    readDimensions();
    // A heel run below 0 is a heel radius larger than the bend takes, not a connector's shortfall: the
    // allowances would take it up in the radius and leave a cheek that does not close.
    if (h1 < 0 || h2 < 0)
        return DimensionsRefused;
    applyConnectorAllowances(false);
    // Written as a negated range so that a value that is not a number is refused too.
    for (double x : {R, h1, h2})
        if (!(x >= 0 && x <= NoUpperLimit()))
            return DimensionsRefused;
    if (e1 < 0)
        return BendInlet;
    if (e2 < 0)
        return BendOutlet;
    if (r < 0)
        return BendThroat;
    return DimensionsValid;
}

// ------------------------------------------------------------------------------------------------
// Connectors, records and the costing questions

void ItemClass1005::declareConnectors()
{
    const bool square = parameterValue(BendThroat) == 0;
    declareConnector(BendW, BendD, 1, square ? -1 : BendInlet, "", 1);
    declareConnector(isParameterActive(BendW2) ? BendW2 : BendW, BendD, 1, square ? -1 : BendOutlet, "", 1);
    if (patternNumber != ModelOnlyPattern)
        declareSeam(0, 1, "");
}

int ItemClass1005::connectorKind(int i)
{
    if (i == 0)
        return BendInlet;
    if (i == 1)
        return BendOutlet;
    return Item::connectorKind(i);
}

// The record's entries mean different things per pattern: for 420, 421, 430 and 431 entry 1 is the
// depth and 2 the width, elsewhere the other way round. Some values a pattern fixes are left out,
// such as the angle of 430 and 431. Pattern 526 answers 0 and takes nothing.
int ItemClass1005::takeDimensionRecord(const DimensionRecord& record)
{
    const int p = patternNumber;
    if (p == 526)
        return 0;
    if (IsOneOf(p, 420, 421, 430, 431)) {
        takeRecordDimension(1, BendD, record);
        takeRecordDimension(2, BendW, record);
        takeRecordDimension(5, BendOutlet, record);
        takeRecordDimension(6, BendInlet, record);
        takeRecordDimension(10, BendThroat, record);
        if (p != 420 && p != 430)
            takeRecordDimension(4, BendW2, record);
        if (p != 430 && p != 431)
            takeRecordDimension(12, BendAngle, record);
    } else {
        takeRecordDimension(1, BendW, record);
        takeRecordDimension(2, BendD, record);
        if (!IsOneOf(p, 4, 22, 354))
            takeRecordDimension(3, BendW2, record);
        if (!IsOneOf(p, 3, 354))
            takeRecordDimension(5, BendAngle, record);
        takeRecordDimension(6, BendInlet, record);
        takeRecordDimension(7, BendOutlet, record);
        if (!IsOneOf(p, 3, 20, 354))
            takeRecordDimension(8, BendThroat, record);
        if (p == 22 || p == 23)
            takeRecordDimension(9, BendHeel, record);
        if (p == 3 || p == 20) {
            takeRecordDimensionIntoOption(1, 0, record);
            if (record.furtherValue(1) == 0 && owner)
                owner->switchOffAirturns(0);
        }
        if (p == 3)
            takeRecordDimensionIntoOption(2, 1, record);
        if (p == 4 || p == 17)
            takeRecordDimensionIntoOption(3, 1, record);
        if (p != 3 && p != 20) {
            takeRecordDimensionIntoOption(1, 2, record);
            takeRecordDimensionIntoOption(2, 3, record);
        }
    }
    // Record entries 1 to 5 fill options 4 to 8. Entry 6 then fills option 9 on pattern 3;
    // elsewhere entry 5 serves both notch values, 8 and 9.
    for (int i = 1; i <= 5; ++i)
        takeRecordOption(i, i + 3, record);
    takeRecordOption(p == 3 ? 6 : 5, 9, record);
    if (p == 3) {
        takeRecordOption(7, 10, record);
        takeRecordOption(8, 11, record);
        takeRecordOption(9, 12, record);
        takeRecordOption(10, 13, record);
    }
    if (p == 4 || p == 17) {
        takeRecordOption(7, 11, record);
        takeRecordOption(8, 12, record);
        takeRecordOption(6, 14, record);
    }
    if (IsOneOf(p, 20, 22, 23)) {
        takeRecordOption(6, 11, record);
        takeRecordOption(7, 12, record);
    }
    ensureCalculated();
    return 1;
}

// Splitters and air turns exclude each other: an item with a throat or heel to enter takes one
// splitter set, any other takes one air turn set. The model-only and mitred patterns take neither.
// A change to these conditions has to be made in airturnSetCount as well.
int ItemClass1005::splitterSetCount()
{
    if (patternNumber == ModelOnlyPattern || patternNumber == 354 || patternNumber == 526)
        return 0;
    return isParameterInput(BendThroat) || isParameterInput(BendHeel) ? 1 : 0;
}

int ItemClass1005::airturnSetCount()
{
    if (patternNumber == ModelOnlyPattern || patternNumber == 354 || patternNumber == 526)
        return 0;
    return isParameterInput(BendThroat) || isParameterInput(BendHeel) ? 0 : 1;
}

int ItemClass1005::setValueByKind(int valueKind, double value, int a, int end)
{
    if (a != 0 || end != 1)
        return 0;
    switch (valueKind) {
    case 0:
        return setParameterChecked(BendW, value);
    case 1:
        return setParameterChecked(BendD, value);
    case 2:
        return setParameterChecked(BendAngle, value);
    default:
        return 0;
    }
}

// With an active throat one point carries the run through the bend. Otherwise each end gets its
// own point, half way between its heel and throat runs. Without an active angle either, the wider
// end (the inlet when equal) uses its heel run on part 0 and the other its throat run on part 1.
int ItemClass1005::addConnectionPoints(DynPtrArray<ConnectionPoint>& list)
{
    readDimensions();
    auto add = [&](int part, int first, int second, double position) {
        list.insertAt(new ConnectionPoint(part, first, second, position, A), -1);
    };
    if (isParameterActive(BendThroat)) {
        add(0, 1, 2, costMeasure());
    } else if (isParameterActive(BendAngle)) {
        add(0, 1, 0, (h1 + e1) / 2);
        add(0, 2, 0, (h2 + e2) / 2);
    } else if (W >= W2) {
        add(0, 1, 0, h1);
        add(1, 2, 0, e2);
    } else {
        add(0, 2, 0, h2);
        add(1, 1, 0, e1);
    }
    return 1;
}

// The mean of the throat side and the heel side: half the sum of the four straights plus the arc
// at the mean radius. With straights of 100, r 100, R 700 and 90 degrees that is 200 + 628.3 =
// 828.3.
double ItemClass1005::costMeasure()
{
    readDimensions();
    return (h2 + e2 + h1 + e1) / 2 + (R + r) * A * Pi / 360;
}

// ------------------------------------------------------------------------------------------------
// ONorm values

double ItemClass1005::onormDimensionValue(int type)
{
    const bool plusThroat = patternNumber == 526 || patternNumber == 20;
    switch (type) {
    case 1:
    case 3:
        return parameterValue(BendD);
    case 2:
        return parameterValue(BendW);
    case 4:
        return parameterValueOrFallback(BendW2);
    case 5:
        return parameterValue(BendOutlet) + (plusThroat ? parameterValueOrFallback(BendThroat) : 0);
    case 6:
        return parameterValue(BendInlet) + (plusThroat ? parameterValueOrFallback(BendThroat) : 0);
    case 9:
        return parameterValue(BendAngle);
    case 12:
        return parameterValueOrFallback(BendThroat);
    default:
        return 0;
    }
}

double ItemClass1005::onormDerivedValue()
{
    double v[8];
    const int types[] = {1, 2, 3, 4, 5, 6, 9, 12};
    for (int i = 0; i < 8; ++i)
        v[i] = onormDimensionValue(types[i]);
    const double a = v[0], b = v[1], c = v[2], d = v[3], e = v[4], f = v[5], g = v[6], h = v[7];
    double m = e, o = 2 * (b + a);
    switch (onormCode) {
    case 21:
        if (b < d) {
            m = e + f + (d + h) * g * Pi / 180;
            o = 2 * (d + c);
        } else {
            m = e + f + (b + h) * g * Pi / 180;
        }
        break;
    case 20:
        m = e + f + (b + h) * g * Pi / 180;
        break;
    case 30:
        m = e + 2 * b + f;
        break;
    case 31:
        m = b + d + e + f;
        o = b >= d ? 2 * (b + a) : 2 * (d + c);
        break;
    default:
        return 0;
    }
    return onormMinimumArea(m * o, onormCode);
}

const char* ItemClass1005::onormShortName()
{
    if (patternNumber == 250)
        return "BO";
    if (patternNumber == 251)
        return "KN";
    return "";
}

// A numbering of its own: here 1 is the inlet width and 4 the depth, unlike onormDimensionValue.
// Only pattern 250 answers its straights without the throat.
double ItemClass1005::onormSecondDimensionValue(int type)
{
    const bool plain = patternNumber == 250;
    switch (type) {
    case 1:
        return parameterValue(BendW);
    case 2:
        return parameterValue(BendW2);
    case 4:
        return parameterValue(BendD);
    case 11:
        return parameterValue(BendInlet) + (plain ? 0 : parameterValue(BendThroat));
    case 12:
        return parameterValue(BendOutlet) + (plain ? 0 : parameterValue(BendThroat));
    case 13:
        return plain ? parameterValue(BendAngle) : 0;
    case 14:
        return parameterValue(BendThroat);
    default:
        return 0;
    }
}

double ItemClass1005::onormSecondDerivedValue()
{
    auto u = [&](int type) { return onormSecondDimensionValue(type); };
    const double a = u(1), b = u(2), c = u(4), d = u(11), e = u(12), f = u(13), g = u(14);
    const double k = std::max(a, b);
    if (patternNumber == 250)
        return 2 * (k + c) * (d + e + k * f * Pi / 180 + 2 * g);
    return 2 * (k + c) * (a + b + e + d);
}

double ItemClass1005::onormValue()
{
    readDimensions();
    // A return bend's centre lines never meet: its run is taken without the tangent term.
    const double s = sind(A);
    // At 90 degrees the cosine drops out: t is W2 + r + e1, and L adds W + r + e2. With both
    // widths 600, r 100 and straights of 100, t is 800 and L 1600.
    const double t = std::fabs(s) < BendParallelSine ? e1 : ((W2 + r) - cosd(A) * (r + W)) / s + e1;
    const double L = s * (r + W) - cosd(A) * t + e2 + t;
    return onormMinimumFirst(onormMinimumSecond(L) * (D + std::max(W, W2)) * 2);
}

// ------------------------------------------------------------------------------------------------
// Development

int ItemClass1005::seamPieces()
{
    const double pieces = optionValue(SeamPieces);
    return pieces > 0 ? int(pieces) : -1;
}

// Needs the working fields with the allowances already in them, and the empty splitter list that
// readDimensions leaves. Outside a drawing pass it does nothing.
void ItemClass1005::rebuildPieces()
{
    if (!drawsThisPass())
        return;
    BuildSplitterPieces(*this, splitters, W2, W, r, A, D, BendTitleSplitter, BendInletEnd, BendOutletEnd, e2, e1);
    MakeAirturnPiece(*this, airturn, W2, h2 - e2, A, D, 0);
}

// The working fields are prepared once, then each piece is drawn under the title set just before
// it. The heel comes after the cheeks because drawHeelStrips may lengthen h1 and h2, which the
// cheek outline must not see. With one-piece cheeks a flat panel replaces the heel strips.
void ItemClass1005::developFlatPattern()
{
    resetParts(1);
    if (patternNumber == ModelOnlyPattern)
        return;
    readDimensions();
    applyConnectorAllowances(false);
    rebuildPieces();
    auto notch = [&](int size, int value) {
        const double x = optionValue(size);
        return NotchElement(x < SpecialValueBase ? x : -1, optionValue(value), 1, 1);
    };
    const NotchElement throatNotch = notch(ThroatNotchSize, ThroatNotchValue);
    const NotchElement heelNotch = notch(HeelNotchSize, HeelNotchValue);
    setTitle(BendTitleCheek);
    if (onePiece) {
        drawOnePieceCheeks(throatNotch, heelNotch);
    } else {
        drawCheek(false, throatNotch, heelNotch);
        setTitle(BendTitleOtherCheek);
        drawCheek(true, throatNotch, heelNotch);
    }
    setTitle(BendTitleThroat);
    drawThroatWrapper(throatNotch);
    if (onePiece) {
        setTitle(BendTitleHeelPanel);
        drawHeelPanel();
    } else {
        setTitle(BendTitleHeel);
        drawHeelStrips(heelNotch);
    }
    for (auto& piece : splitters) {
        piece->developFlatPattern();
        piece->copyPiecesToOwner();
    }
}

void ItemClass1005::drawMarks(bool onePieceCheeks)
{
    // The throat's start at the outlet, where the splitters and the air turn rail are measured from.
    auto toStart = [&](double shift) {
        // Walks from the inlet's heel corner along the inlet side, across to the centre of the
        // throat arc and out by r. Each mark below starts from this point again.
        resetCurrentPoint();
        moveByPolar(offsetRun + e1, A + 270);
        moveByPolar(W + r, A + 180);
        moveByPolar(r, 0);
        moveByPolar(shift, 0);
    };
    // On one-piece cheeks the outlet edges lie in a row as W2, D and W2, so the second cheek's
    // throat start is 2 * W2 + D further on: 1600 for W2 600 and D 400.
    const double shift = 2 * W2 + D;
    for (auto& piece : splitters) {
        toStart(0);
        piece->drawMarks(0);
        toStart(0);
        piece->drawVaneLine(0);
        if (onePieceCheeks) {
            toStart(shift);
            piece->drawMarks(1);
            toStart(shift);
            piece->drawVaneLine(1);
        }
    }
    if (airturn) {
        toStart(0);
        airturn->drawPieces(0, 0);
        if (onePieceCheeks) {
            toStart(shift);
            airturn->drawPieces(1, 0);
        }
    }
    resetCurrentPoint();
}

// Walks the outline from the heel corner of the inlet: heel run, heel, outlet run, outlet edge,
// throat corner and back along the inlet edge. The second cheek is the same outline mirrored at
// the end.
void ItemClass1005::drawCheek(bool mirrored, const NotchElement& throatNotch, const NotchElement&)
{
    const int shortEdge = wrapperCornerHasSeam(e2, r, e1, 0, A, splitThroat);
    const bool bendMarks = optionValue(BendMarks) == 1 && r > 0;
    useEndConnector(1, 0, 1, 0);
    beginPart();
    setPartAngle(90);
    if (!mitred)
        drawMarks(false);
    beginIsland(IslandOuter, 1);
    beginConnectorPath(1, 0);
    lineByPolar(offsetRun + h1, A + 270);
    if (R > 0) {
        arcBy(R, A, 0, 1);
    } else if (mitred) {
        // What is left of each outer side after its heel run; the mitre line joins the two ends.
        // With widths of 600, r and straights of 100 and the runs left open, each side is 800, the
        // runs 331.4 and d and e 468.6.
        const double d = W2 + e1 + r - h1, e = W + r + e2 - h2;
        const double angle = VectorAngle(e, d, true, 0.01) + 90;
        addNotch(-1, angle);
        lineBy(d, -e);
        addNotch(-1, angle);
    } else {
        addNotch(-1, A + 90);
    }
    lineByPolar(h2, 270);
    finishPath();
    setWrapperStartFlag(shortEdge);
    drawConnectorEdge(W2, 180, BendOutletEnd, 0, 0, 1, 1, 0, 1, 1);
    drawWrapperCorner(e2, r, e1, 0, A, splitThroat, &throatNotch, seamPieces());
    if (offsetMode)
        drawConnectorEdge(offsetLength, A + offsetAngle, BendInletEnd, 0, 0, 1, 1, 0, 1, 1);
    else
        drawConnectorEdge(W, A, BendInletEnd, 0, 0, 1, 1, 0, 1, 1);
    clearPartFlags();
    finishIsland(1, 0);
    if (bendMarks) {
        // Moves to the centre of the throat arc, where the mark is placed.
        resetCurrentPoint();
        moveByPolar(W + r, A + 180);
        moveByPolar(e1, A + 270);
        addBendLine(0, A, 0);
    }
    if (mirrored)
        mirrorPart(-1, 0);
    finishPart(0, 0);
}

// Both cheeks in one outline, joined by a strip of width D along the heel's outlet run. The heel's
// inlet run stays open and is closed by the part from drawHeelPanel. The two throat corners are
// walked in opposite directions, so e1 and e2 change places.
void ItemClass1005::drawOnePieceCheeks(const NotchElement& throatNotch, const NotchElement& heelNotch)
{
    beginPart();
    drawMarks(true);
    beginIsland(IslandOuter, 1);
    useEndConnector(1, 1, 1, 0);
    beginConnectorPath(1, 0);
    lineByPolar(h1, A + 270);
    addNotchFrom(&heelNotch, BendInletEnd);
    lineByPolar(D, 0);
    addNotchFrom(&heelNotch, BendInletEnd);
    lineByPolar(h1, 90 - A);
    finishPath();
    drawConnectorEdge(W, 360 - A, BendInletEnd, 1, 0, 1, 1, 0, 1, 1);
    useEndConnector(1, 0, 1, 0);
    drawWrapperCorner(e1, r, e2, 180 - A, 180, splitThroat, &throatNotch, -1);
    drawConnectorEdge(W2, 180, BendOutletEnd, 0, 1, 1, 1, 0, 1, 1);
    drawConnectorEdge(D, 180, BendOutletEnd, 1, 1, 0, 1, 0, 1, 1);
    drawConnectorEdge(W2, 180, BendOutletEnd, 1, 0, 1, 1, 0, 1, 1);
    drawWrapperCorner(e2, r, e1, 0, A, splitThroat, &throatNotch, -1);
    drawConnectorEdge(W, A, BendInletEnd, 0, 1, 1, 1, 0, 1, 1);
    finishIsland(1, 0);
    finishPart(0, 0);
}

void ItemClass1005::drawThroatWrapper(const NotchElement& throatNotch)
{
    Passer passer;
    passer.addInt1(BendInletEnd);
    passer.addInt1(BendOutletEnd);
    passer.addInt2(1);
    passer.addObject(&throatNotch);
    ThroatWrapper(r, A, splitThroat, e1, e2, D, &passer, optionValue(WrapperGap), seamPieces());
}

void ItemClass1005::drawHeelStrips(const NotchElement& heelNotch)
{
    // The heel arc's length at the radius corrected for sheet thickness: R 700 and 90 degrees give
    // about 1099.6 before the correction. Option 4 lengthens the arc; on a square heel each run
    // gets half of it, and on a mitred one the middle length below takes it.
    double H = R > 0 ? ArcLengthOfSweep(R + seamThicknessAllowance(1), 0, A, false) : 0;
    if (H > 0)
        H += optionValue(4);
    else if (!mitred) {
        h1 += optionValue(4) / 2;
        h2 += optionValue(4) / 2;
    }
    const int roll = R != 0 ? 1 : 0;
    auto passerFor = [&](Passer& passer, int first, int second, bool ends) {
        passer.addInt1(first);
        passer.addInt1(second);
        passer.addInt2(1);
        if (ends)
            passer.addInt2(1);
        passer.addInt3(1);
        passer.addInt3(1);
        passer.addObject(&heelNotch);
        passer.addInt5(roll);
    };
    auto recordBend = [&](double sweep) {
        if (R != 0)
            addBendLine(R, sweep, 2);
        else
            addBend(0, sweep, 2, 0);
    };
    const int choice = int(optionValue(HeelStrips));
    if (choice != BendHeelStripTwo) {
        // The middle length is the arc or the mitre's slanted line: legs of 468.6 give 662.7
        // before option 4. On a square heel it is 0, leaving just the two runs.
        const double M = mitred ? Length3(e1 + W2 + r - h1, r + e2 + W - h2, 0) + optionValue(4) : H;
        Passer passer;
        passerFor(passer, BendInletEnd, BendOutletEnd, false);
        // If no part was added, the bend and the removal below would act on an earlier part.
        const int before = parts.count();
        drawStripPart(D, {offsetRun + h1, M, h2}, &passer, 0, -1, 2, 0);
        if (parts.count() == before)
            return;
        recordBend(-A);
        if (choice != BendHeelStripFallback)
            return;
        // The strip is kept unless it is itself among the parts found too large; other oversized
        // parts do not matter here. Only then is it removed and drawn again as two.
        std::vector<int32_t> tooLarge;
        const int last = parts.count() - 1;
        if (!findPartsTooLarge(tooLarge) || std::find(tooLarge.begin(), tooLarge.end(), last) == tooLarge.end())
            return;
        removePart(last);
    }
    // Two strips that meet half way round the heel: each takes its straight and half the arc.
    Passer first, second;
    passerFor(first, BendInletEnd, 0, true);
    setTitle(BendTitleHeel);
    drawStripPart(D, {offsetRun + h1, H / 2}, &first, 1, -1, 0, 0);
    // Each strip carries half of the bend angle. Without an arc the two strips are the bare runs
    // and meet at the corner, so there is no bend to record. With runs of 100 and an arc of 1100,
    // each strip is 650 long.
    if (H > 0)
        recordBend(-A / 2);
    passerFor(second, BendOutletEnd, 0, true);
    setTitle(BendTitleHeel);
    drawStripPart(D, {H / 2, h2}, &second, 1, -1, 1, 0);
    if (H > 0)
        recordBend(-A / 2);
}

// Closes the inlet run of the heel, which one-piece cheeks leave open, with a flat rectangle whose
// connector edge lies at the inlet.
void ItemClass1005::drawHeelPanel()
{
    beginPart();
    beginIsland(IslandOuter, 1);
    drawConnectorEdge(D, 90, BendInletEnd, 0, 0, 0, 1, 0, 1, 1);
    useEndConnector(1, 0, 1, 0);
    beginConnectorPath(1, 0);
    lineByPolar(h1 + offsetRun, 0);
    NotchElement corner(-1, 180, 1, 1);
    addElement(&corner, 1);
    lineByPolar(D, 270);
    addElement(&corner, 1);
    lineByPolar(h1 + offsetRun, 180);
    finishPath();
    finishIsland(1, 0);
    finishPart(0, 0);
}

// ------------------------------------------------------------------------------------------------
// The 3D model

void ItemClass1005::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    // The sides shown: cheek 1 (top), cheek 2 (bottom), throat, heel.
    bool top = true, bottom = true, throat = true, heel = true;
    // Opposite sides form a pair, and the choice hides the second of its pair: choice 1 hides the
    // bottom cheek. With ModelSidesMore at 1 the first goes as well, so both cheeks disappear; at
    // 2 nothing is hidden.
    if (optionValue(ModelSidesMore) != 2 && isOptionActive(ModelSides)) {
        bool* pairs[4][2] = {{&heel, &throat}, {&top, &bottom}, {&bottom, &top}, {&throat, &heel}};
        const int pick = std::clamp(int(optionValue(ModelSides)), 0, 3);
        *pairs[pick][1] = false;
        if (optionValue(ModelSidesMore) == 1)
            *pairs[pick][0] = false;
    }
    const bool connectors = connectorsInModelSetting() != 0;
    if (connectors)
        applyConnectorAllowances(true);
    const bool displayed = drawsThisPass() != 0;
    if (displayed)
        rebuildPieces();

    // The cheek's corners in the plan, from the throat's end at the inlet round the heel to the outlet.
    const Point3D centre(0, 0, 0);
    // With r and straights 100, both widths 600, R 700 and 90 degrees: p6 (0, 100), p7 (-100,
    // 100), o (-100, 700), p1 (0, 700), heel centre (0, 0), p2 (700, 0), p3 (700, -100) and p4
    // (100, -100), which lies right below p5 (100, 0).
    const Point3D p5(r, 0, 0), p6 = BendPolar(centre, r, A);
    const Point3D p7 = BendPolar(p6, e1, A + 90);
    const Point3D o = BendPolar(p7, offsetLength, A + offsetAngle);
    const Point3D p1 = BendPolar(o, offsetRun + h1, A + 270);
    const Point3D heelCentre = BendPolar(p1, R, A + 180);
    Point3D p2 = p1;
    if (R > 0)
        p2 = BendPolar(heelCentre, R, 0);
    else if (mitred)
        p2 = Point3D(p1.x + W2 + e1 + r - h1, p1.y - (W + r + e2 - h2), 0);
    const Point3D p3 = BendPolar(p2, h2, 270);
    const Point3D p4 = BendPolar(p3, W2, 180);
    // At least one segment, so that the arcs stay usable if the setting is 0.
    const int n = std::max(1, segmentSetting());

    for (int side = 0; side < 2; ++side) {
        if (side == 0 ? !top : !bottom)
            continue;
        const double z = side == 0 ? 0 : D;
        auto at = [&](const Point3D& p) { return BendLowered(p, z); };
        addSolidQuad(*model, at(p7), at(o), at(p1), at(p6), BendFaceEdges);
        addSolidQuad(*model, at(p2), at(p3), at(p4), at(p5), BendFaceEdges);
        // The area between the two straights is a strip between two arcs, a fan from one arc to
        // the sharp corner opposite, or a triangle. The triangle after the throat fan fills the
        // mitre; on a square heel p1 and p2 coincide and it has no area.
        if (r > 0 && R > 0) {
            Def3DArc inner(at(centre), r, 0, A, AllViews, n, 1, StyleModelLine, 0);
            Def3DArc outer(at(heelCentre), R, 0, A, AllViews, n, 1, StyleModelLine, 0);
            model->joinRings(inner, outer, BendArcEdges, 0, 0, 0, 0, 0);
        } else if (r > 0) {
            Def3DArc inner(at(centre), r, 0, A, AllViews, n, 1, StyleModelLine, 0);
            model->addFanToPoint(inner, at(p1), 0, 0);
            model->addTriangle(at(p1), at(p2), at(p5), BendFaceEdges, -1);
        } else if (R > 0) {
            Def3DArc outer(at(heelCentre), R, 0, A, AllViews, n, 1, StyleModelLine, 0);
            model->addFanToPoint(outer, at(centre), 0, 0);
        } else {
            model->addTriangle(at(p1), at(p2), at(p5), BendFaceEdges, -1);
        }
    }
    auto wall = [&](const Point3D& a, const Point3D& b) {
        addSolidQuad(*model, a, b, BendLowered(b, D), BendLowered(a, D), BendFaceEdges);
    };
    auto curvedWall = [&](const Point3D& about, double radius) {
        if (radius <= 0)
            return;
        Def3DArc upper(about, radius, 0, A, AllViews, n, 1, StyleModelLine, 0);
        Def3DArc lower(BendLowered(about, D), radius, 0, A, AllViews, n, 1, StyleModelLine, 0);
        model->joinRings(upper, lower, BendArcEdges, 0, 0, 0, 0, 0);
    };
    if (throat) {
        wall(p4, p5);
        wall(p6, p7);
        curvedWall(centre, r);
    }
    if (heel) {
        wall(o, p1);
        wall(p2, p3);
        if (R > 0)
            curvedWall(heelCentre, R);
        else
            wall(p1, p2);
    }

    const Point3D inletMiddle = BendLowered(midpoint(p7, o), D / 2), outletMiddle = BendLowered(midpoint(p3, p4), D / 2);
    if (displayed) {
        model->annotateDimension(BendW, midpoint(p7, o), AllViews, 0, 0);
        model->annotateDimension(BendD, BendLowered(o, D / 2), AllViews, 0, 0);
        model->annotateDimension(BendW2, midpoint(p3, p4), AllViews, 0, 0);
        model->annotateDimension(BendAngle, centre, AllViews, 0, 0);
        model->annotateDimension(BendInlet, midpoint(p6, p7), AllViews, 0, 0);
        model->annotateDimension(BendOutlet, midpoint(p4, p5), AllViews, 0, 0);
        model->annotateDimension(BendThroat, BendPolar(centre, r, A / 2), AllViews, 0, 0);
        model->annotateDimension(BendHeel, R > 0 ? BendPolar(heelCentre, R, A / 2) : midpoint(p1, p2), AllViews, 0, 0);
        model->annotateDimension(BendHeelRun1, midpoint(o, p1), AllViews, 0, 0);
        model->annotateDimension(BendHeelRun2, midpoint(p2, p3), AllViews, 0, 0);
        model->annotateConnector(inletMiddle, AllViews, 0, 0, 0);
        model->annotateConnector(outletMiddle, AllViews, 0, 0, 0);
        model->annotateSeam(BendLowered(R > 0 ? BendPolar(heelCentre, R, A / 2) : midpoint(p1, p2), D / 2), AllViews, 0, 0);
    }
    if (connectors) {
        model->addRectangularRun(0, inletMiddle, offsetLength, D, A + offsetAngle, 3, 0, 0, BendInletEnd, 0);
        model->addRectangularRun(0, outletMiddle, W2, D, 180, 3, 0, 0, BendOutletEnd, 0);
    }
    // Splitters and air turn are placed from p5, the throat's start at the outlet, which is also
    // the point drawMarks walks to.
    if (displayed) {
        if (airturn)
            airturn->buildModel(*model, p5, 0, 0, D);
        for (auto& piece : splitters)
            piece->buildModel(*model, p5, 0, D);
    }
    if (isOptionActive(ZigzagMark) && optionValue(ZigzagMark) == 1)
        model->addZigzagMark(BendLowered(midpoint(o, p3), D / 2), 0, W, D, W2 + e1);
    // Where the two centre lines meet; a return bend's never do, and its point stays on the inlet's.
    const double s = sind(A);
    // At 90 degrees t is W2 / 2 + r: widths of 600 and r 100 put the point at (400, 400), half way
    // down the depth.
    const double t = std::fabs(s) < BendParallelSine ? 0 : ((W2 / 2 + r) - cosd(A) * (W / 2 + r)) / s;
    model->setReferencePoint(BendPolar(BendPolar(Point3D(0, 0, -D / 2), W / 2 + r, A), t, A - 90));
}
