/*
 * Builds a rectangular duct with up to three rectangular shoe take-offs, as flat pattern and as
 * model. Parameters and options pass through readDimensions, which fills the working values and
 * rebuilds the wrap for the duct and one shoe for each take-off present. The length, the flat
 * pattern, the checks and the model start from that call, so they share one set of values and
 * components. In most patterns the wrap and the shoes develop themselves and the take-off outlines
 * are placed on the wrap's walls. The integral pattern instead draws the duct and its single
 * take-off as one outline plus two strips, using the shoe just for its sizes.
 */
#include "items/round/ItemClass1224.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "geometry/NotchElement.h"
#include "items/components/RectangularDuctWrap.h"
#include "items/components/RectangularShoeTap.h"
#include "items/model/DimensionRecord.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <cmath>
#include <memory>

namespace {

// Take-off k (from 0) owns the six parameters from 3 + 6k: 3 to 8, 9 to 14 and 15 to 20. Code that
// uses bare numbers such as 4, 8 or 19 relies on this layout.
enum : int { Width1224, Depth1224, Length1224, FirstTakeOff1224 = 3 };
enum : int { TakeOff1224Width, TakeOff1224Height, TakeOff1224Length, TakeOff1224Straight, TakeOff1224Along, TakeOff1224Across };
constexpr int TakeOffParameters1224 = 6;
// Options 4 to 10, 14 and 15 have no name here because upgradeParameters hides them. Options 16 to
// 23 are added by upgradeParameters, not by the constructor.
enum : int {
    Arrangement1224,
    LeadIn1224,
    OnePiece1224,
    SplitBody1224,
    EdgeNotch1Size1224 = 11,
    EdgeNotch2Size1224,
    EdgeNotchValue1224,
    BodySide1_1224 = 16,
    BodySide2_1224,
    BodyNotchOn1224,
    BodyNotchSize1224,
    BodyNotchValue1224,
    TakeOffNotchOn1224,
    TakeOffNotchSize1224,
    TakeOffNotchValue1224,
};
// The wrap starts its pieces on wall 2; take-offs 1 and 2 stand on wall 1, take-off 3 on wall 3.
constexpr int BodyStartWall1224 = 2;
constexpr int NearFace1224 = 1, FarFace1224 = 3;
constexpr int RectSection1224 = 1;
// A notch of the seam's own size.
constexpr double OwnNotchSize1224 = -2;

const int32_t Arrangements1224[] = {1055, 1051, 1052, 1053, 1054, -1};
const int32_t LeadIns1224[] = {69, 70, -1};
const int32_t NoYes1224[] = {65, 66, -1};
const int32_t Sides1224[] = {2215, 2214, 50, 1, -1};
const int32_t NotchChoices1224[] = {1754, 3860, -1};
const int32_t NotGiven1224[] = {553, -1};
// The order must match PositionShares1224, since readDimensions uses the index of the chosen
// special value to look up the share.
const int32_t PositionSpecials1224[] = {4710, 161, 4711, -1};
const int32_t TakeOffLabels1224[TakeOffParameters1224] = {1118, 1119, 197, 1047, 1048, 967};
// Take-off 2 starts with width and height 0, which readDimensions takes as absent until both are
// given.
const double TakeOffDefaults1224[3][TakeOffParameters1224] = {
    {400, 300, 200, 50, 200, 200}, {0, 0, 0, 0, 0, 50}, {400, 300, 200, 50, 200, 200}};
const char* const TakeOffNames1224[3] = {"#1", "#2", "#3"};
// The special positions put a take-off's centre at three quarters, half and a quarter of the length.
const double PositionShares1224[3] = {0.75, 0.5, 0.25};

} // namespace

ItemClass1224::ItemClass1224(int32_t patternNumber)
{
    // Pattern number 0 leaves the item without the parameters and options below.
    if (patternNumber == 0)
        return;
    addParameter(InDatabaseUnits(new Parameter(Width1224, 600, 50, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(Depth1224, 400, 1, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(Length1224, 800, 120, UnitKindLength)));
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < TakeOffParameters1224; ++i)
            addParameter(InDatabaseUnits(new Parameter(FirstTakeOff1224 + TakeOffParameters1224 * k + i,
                                                       TakeOffDefaults1224[k][i], TakeOffLabels1224[i],
                                                       UnitKindLength)));
    addOption(new ChoiceOption(Arrangement1224, 0, 1050, Arrangements1224));
    addOption(new ChoiceOption(LeadIn1224, 1, 71, LeadIns1224));
    addOption(new ChoiceOption(OnePiece1224, 1, 1056, NoYes1224));
    addOption(new ChoiceOption(SplitBody1224, 1, 970, NoYes1224));
    const int32_t retiredLabels[] = {971, 1042, 972, 1049, 1007, 1043, 106};
    // Options 5, 7 and 10 are angles from 10 to 90 starting at 30; the others in the run are sizes
    // starting at -1. The label index is k - 4, so the label list must keep one entry for each
    // option from 4 to 10.
    for (int k = 4; k <= 10; ++k) {
        const bool angle = k == 5 || k == 7 || k == 10;
        addOption(angle ? new RangeOption(k, 30, 10, 90, retiredLabels[k - 4])
                        : new RangeOption(k, -1, -2, 100, retiredLabels[k - 4]),
                  angle ? 0 : 2);
    }
    addOption(new RangeOption(EdgeNotch1Size1224, -1, -2, 100, 58), 2);
    addOption(new RangeOption(EdgeNotch2Size1224, -1, -2, 100, 59), 2);
    addOption(new RangeOption(EdgeNotchValue1224, 30, 10, 90, 106));
    addOption(new IntegerOption(14, 20, 0, 40, 1045));
    addOption(new IntegerOption(15, 20, 0, 60, 1046));
    this->patternNumber = patternNumber;
    if (patternNumber == IntegralPattern) {
        // Height and cross position of take-off 1 follow the duct depth in this pattern;
        // readDimensions fills them in when these parameters are not active.
        for (int n : {4, 8})
            setParameterValueAndState(n, parameterValue(n), 2);
        // Zero sizes for take-offs 2 and 3, which the integral outline has no place for.
        for (int n = 9; n <= 20; ++n)
            setParameterValueAndState(n, 0, 2);
        // Hidden, their values kept.
        for (int k : {0, 2, 8, 9, 10, 14, 15})
            if (Option* o = option(k)) {
                o->kind = OptionKindInactive;
                o->keepsValue = 1;
            }
    } else if (patternNumber == ShiftedRecordPattern) {
        for (int k : {3, 5, 7})
            hideOption(k);
    }
}

ItemClass1224::~ItemClass1224()
{
    deleteComponents();
}

// Resets each pointer to null after deleting, so it can run before every rebuild and again in the
// destructor. The shoes go before the edge notches because they were handed pointers to them.
void ItemClass1224::deleteComponents()
{
    delete body;
    body = nullptr;
    for (RectangularShoeTap*& shoe : shoes) {
        delete shoe;
        shoe = nullptr;
    }
    for (NotchElement*& notch : edgeNotches) {
        delete notch;
        notch = nullptr;
    }
}

// Brings the option set up to CurrentVersion in steps, each adding its options once and then
// recording its version. The hiding and the special values stand outside the version steps, so
// they are applied again on each call, also to a set that is already current.
void ItemClass1224::upgradeParameters()
{
    for (int k : {4, 6, 8, 9, 11, 12})
        setOptionSpecialValue(k);
    for (int k : {4, 5, 6, 7, 8, 9, 10, 14, 15})
        hideOption(k);
    if (patternNumber == IntegralPattern)
        if (Option* split = option(SplitBody1224))
            split->kind = OptionKindChoice;
    if (parameterSetVersion < 2) {
        addOption(new ChoiceOption(BodySide1_1224, 0, 138, Sides1224));
        addOption(new ChoiceOption(BodySide2_1224, 0, 1052, Sides1224));
        parameterSetVersion = 2;
    }
    // Has to follow the version 2 step, which may only just have added these two options.
    if (patternNumber == IntegralPattern) {
        hideOption(BodySide1_1224);
        hideOption(BodySide2_1224);
    }
    if (parameterSetVersion < 3) {
        addOption(new ChoiceOption(BodyNotchOn1224, 0, 3859, NotchChoices1224));
        addOption(new RangeOption(BodyNotchSize1224, SpecialValueBase, 0, 2147483647, 105));
        addOption(new RangeOption(BodyNotchValue1224, 30, 0, 90, 106));
        parameterSetVersion = 3;
    }
    if (Option* size = option(BodyNotchSize1224))
        size->setSpecialValues(NotGiven1224);
    if (parameterSetVersion < CurrentVersion) {
        addOption(new ChoiceOption(TakeOffNotchOn1224, 0, 3862, NotchChoices1224));
        addOption(new RangeOption(TakeOffNotchSize1224, SpecialValueBase, 0, 2147483647, 105));
        addOption(new RangeOption(TakeOffNotchValue1224, 30, 0, 90, 106));
        parameterSetVersion = CurrentVersion;
    }
    if (Option* size = option(TakeOffNotchSize1224))
        size->setSpecialValues(NotGiven1224);
    // The integral pattern joins its take-off without a separate shoe seam, so only the body's
    // notch options are used there.
    if (patternNumber == IntegralPattern)
        for (int k : {TakeOffNotchOn1224, TakeOffNotchSize1224, TakeOffNotchValue1224})
            hideOption(k);
    // The along positions of the three take-offs: 3 + 6k + 4 gives 7, 13 and 19.
    for (int n : {7, 13, 19})
        if (Parameter* p = parameter(n))
            p->setSpecialValues(PositionSpecials1224);
    setParameterSpecialValue(Length1224);
}

int ItemClass1224::takeDimensionRecord(const DimensionRecord& record)
{
    // Entry n is the record's dimension number for parameter n. The record lists a take-off's two
    // positions before its sizes: for take-off 1, parameter 3 reads dimension 6, while parameters
    // 7 and 8 read 4 and 5.
    const int slots[] = {1, 2, 3, 6, 7, 8, 9, 4, 5, 12, 13, 14, 15, 10, 11, 18, 19, 20, 15, 16, 17};
    for (int n = 0; n < int(std::size(slots)); ++n)
        takeRecordDimension(slots[n], n, record);
    if (patternNumber == ShiftedRecordPattern) {
        // The record counts arrangements from 1 and the option from 0, so a recorded 1 selects
        // choice 0. A value not given leaves the option as it is.
        if (isGiven(record.optionValue(1)))
            optionValue(Arrangement1224) = record.optionValue(1) - 1;
        takeRecordDimensionIntoOption(2, LeadIn1224, record);
        takeRecordDimensionIntoOption(3, OnePiece1224, record);
    } else {
        takeRecordDimensionIntoOption(1, LeadIn1224, record);
        takeRecordDimensionIntoOption(2, SplitBody1224, record);
    }
    takeRecordOption(1, 4, record);
    if (patternNumber == IntegralPattern) {
        // Record options 2 to 7 land on these numbers in turn. The size of edge notch 1 (option
        // 11) is therefore record option 5 here, but record option 6 in the other patterns.
        const int targets[] = {5, 6, 7, 11, 12, 13};
        for (int i = 0; i < 6; ++i)
            takeRecordOption(i + 2, targets[i], record);
    } else {
        const int targets[] = {6, 8, 9, 10, 11, 12, 13, 14, 15};
        for (int i = 0; i < 9; ++i)
            takeRecordOption(i + 2, targets[i], record);
    }
    ensureCalculated();
    return 1;
}

// ------------------------------------------------------------------------------------------------
// Working values and components

NotchElement* ItemClass1224::seamNotch(int onOption, int sizeOption, int valueOption)
{
    // Null means no notch, and callers test for it. Otherwise the caller owns the result. A
    // special value chosen for the size selects the seam's own size instead of a number.
    if (optionValue(onOption) != 1)
        return nullptr;
    const double size = optionSpecialIndex(sizeOption) >= 0 ? OwnNotchSize1224 : optionValue(sizeOption);
    return new NotchElement(size, optionValue(valueOption), 1, 1);
}

// Deletes and recreates body, shoes and edge notches, so pointers to them must not be held across
// a call to this or to length(). The order matters: sizes first, then the components, then the run
// length read back from the wrap, and last the special positions that depend on it.
void ItemClass1224::readDimensions()
{
    ensureCalculated();
    width = parameterValue(Width1224);
    depth = parameterValue(Depth1224);
    // -1 hands the choice of length to the wrap; the resulting length is read back after
    // buildComponents.
    runLength = parameterValue(Length1224) == SpecialValueBase ? -1 : parameterValue(Length1224);
    for (int k = 0; k < 3; ++k) {
        const int first = FirstTakeOff1224 + TakeOffParameters1224 * k;
        TakeOff& o = takeOffs[k];
        o.w = parameterValue(first + TakeOff1224Width);
        o.h = parameterValue(first + TakeOff1224Height);
        o.t = parameterValue(first + TakeOff1224Length);
        o.s = parameterValue(first + TakeOff1224Straight);
        o.p = parameterValue(first + TakeOff1224Along);
        o.c = parameterValue(first + TakeOff1224Across);
        o.present = o.w > 0 && o.h > 0;
        // What remains of the take-off's length after its straight is the lead-in, which also
        // widens the foot along the duct by the same amount. With length 200 and straight 50, d is
        // 150 and a 400 wide take-off covers 550 of the run.
        o.d = o.t - o.s;
    }
    if (patternNumber == IntegralPattern) {
        // Take-off 1 counts as present whatever its size, because the integral drawing uses
        // shoes[0] without a null test.
        takeOffs[1].present = takeOffs[2].present = false;
        takeOffs[0].present = true;
    }
    // An inactive height or cross position means a take-off as high as the duct is deep, centred
    // on it.
    if (!isParameterActive(FirstTakeOff1224 + TakeOff1224Height))
        takeOffs[0].h = depth;
    if (!isParameterActive(FirstTakeOff1224 + TakeOff1224Across))
        takeOffs[0].c = depth * 0.5;
    straightLeadIn = optionValue(LeadIn1224) == 1;
    arrangement = int(optionValue(Arrangement1224));
    buildComponents();
    runLength = body->length;
    setParameterFallback(Length1224, runLength);
    for (int k = 0; k < 3; ++k) {
        const int special = parameterSpecialIndex(FirstTakeOff1224 + TakeOffParameters1224 * k + TakeOff1224Along);
        // Turns a centre position into the distance from the far end to the take-off's edge. At
        // half of an 800 run, a 400 wide take-off gets 0.5 * 800 - 400 / 2 = 200. The shoes are
        // already built by now, but they do not take p.
        if (special >= 0 && special < 3)
            takeOffs[k].p = PositionShares1224[special] * runLength - takeOffs[k].w / 2;
    }
}

void ItemClass1224::buildComponents()
{
    deleteComponents();
    for (int i = 0; i < 2; ++i) {
        const int sizeOption = i == 0 ? EdgeNotch1Size1224 : EdgeNotch2Size1224;
        const double size = optionValue(sizeOption) == SpecialValueBase ? -1 : optionValue(sizeOption);
        edgeNotches[i] = new NotchElement(size, optionValue(EdgeNotchValue1224), 1, 1);
    }
    Passer passer;
    if (std::unique_ptr<NotchElement> notch{seamNotch(BodyNotchOn1224, BodyNotchSize1224, BodyNotchValue1224)})
        passer.addObject(notch.get());
    // Connectors 1 and 2 are the duct's ends and seam 1 is its own seam, in the numbering set up
    // by declareConnectors.
    passer.addInt1(1);
    passer.addInt1(2);
    passer.addInt2(1);
    // Anything outside 0 to 3 is treated as the last choice, 4.
    const int wrapArrangement = arrangement >= 0 && arrangement <= 3 ? arrangement : 4;
    body = new RectangularDuctWrap(this, width, depth, runLength, &passer, wrapArrangement, BodyStartWall1224, -1);
    // While the side options are inactive, as in the integral pattern, the wrap keeps its own
    // settings.
    if (isOptionActive(BodySide1_1224))
        body->seamMode = int(optionValue(BodySide1_1224));
    if (isOptionActive(BodySide2_1224))
        body->flatWallChoice = int(optionValue(BodySide2_1224));
    for (int k = 0; k < 3; ++k) {
        const TakeOff& o = takeOffs[k];
        if (!o.present)
            continue;
        Passer shoePasser;
        shoePasser.addObject(edgeNotches[0]);
        shoePasser.addObject(edgeNotches[1]);
        if (std::unique_ptr<NotchElement> notch{seamNotch(TakeOffNotchOn1224, TakeOffNotchSize1224, TakeOffNotchValue1224)})
            shoePasser.addObject(notch.get());
        // Take-off k uses connectors 2k + 3 and 2k + 4 and seam k + 2: 3, 4 and 2 for the first,
        // 7, 8 and 4 for the third. These must stay in step with declareConnectors, which declares
        // both connectors even for an absent take-off so the numbers do not move.
        shoePasser.addInt1(2 * k + 3);
        shoePasser.addInt1(2 * k + 4);
        shoePasser.addInt2(k + 2);
        shoes[k] = new RectangularShoeTap(this, o.w, o.h, o.t, o.s, o.d, straightLeadIn, int(optionValue(OnePiece1224)),
                                         &shoePasser, 0);
    }
}

double ItemClass1224::length()
{
    readDimensions();
    return body->length;
}

// ------------------------------------------------------------------------------------------------
// Flat pattern

void ItemClass1224::developFlatPattern()
{
    readDimensions();
    resetParts(1);
    if (patternNumber == IntegralPattern) {
        // Must come before both drawing calls, since they read width, length and step from the
        // shoe and not from takeOffs.
        shoes[0]->applyAllowances(0);
        drawIntegralBody();
        drawIntegralStrips();
        return;
    }
    // The wrap is developed first so that its walls can receive the take-off outlines, and copied
    // to the item last, when the outlines are on it.
    body->developFlatPattern();
    for (int k = 0; k < 3; ++k) {
        RectangularShoeTap* shoe = shoes[k];
        if (!shoe)
            continue;
        const TakeOff& o = takeOffs[k];
        shoe->developFlatPattern();
        if (std::unique_ptr<Island> outline{shoe->footprintIsland()}) {
            // The footprint is centred on its own origin; its near edge lies w + d before the take-off's
            // position, measured from the far end.
            const double along = runLength - o.p - o.w - o.d + shoe->footprint / 2;
            const int face = k == 2 ? FarFace1224 : NearFace1224;
            // The two opposite walls are seen from opposite sides, so the cross position is
            // mirrored on the near one. With depth 400 and c 150 the outline lies at 250 on wall 1
            // and at 150 on wall 3.
            body->placeIslandOnSide(outline.get(), face, along, face == NearFace1224 ? depth - o.c : o.c);
        }
        shoe->copyPiecesToOwner();
    }
    body->copyPiecesToOwner();
}

// Pattern 150: one piece round the girth (or two with option 3: W + D, then W) whose walls W carry the
// take-off's cheeks, top and bottom; the take-off's back and heel close the fourth side as two strips.
void ItemClass1224::drawIntegralBody()
{
    // The outline runs along one cheek, down the connector 2 edge, back along the second cheek and
    // up the connector 1 edge. Each cheek returns to the wall's edge line, as lead-in plus
    // straight equals the take-off's length, so the outline closes at length L and girth W + D +
    // W.
    const RectangularShoeTap& shoe = *shoes[0];
    const double Tw = shoe.width, Tt = shoe.length, Ts = shoe.step;
    const double Td = Tt - Ts, Tl = Tw + Td;
    std::unique_ptr<NotchElement> q{seamNotch(BodyNotchOn1224, BodyNotchSize1224, BodyNotchValue1224)};
    const int noQ = q ? 0 : 1;
    const double L = runLength - connectorAllowance(1) - connectorAllowance(2);
    // The position is measured from the far end, so just the allowance of connector 2 comes off
    // it, while L loses both.
    const double p = takeOffs[0].p - connectorAllowance(2);
    const double W = width, D = depth;
    const bool split = optionValue(SplitBody1224) == 1;
    const auto placeQ = [&](int side) {
        if (q)
            addNotchFrom(q.get(), side);
    };
    const auto edgeElement = [&] { addElement(edgeNotches[0], 1); };
    const auto seamLine = [&](double length, double angle, int a) {
        useSeam(1, 0, a, 0);
        beginSeamPath(1, 0);
        lineByPolar(length, angle);
        finishPath();
    };

    useSeam(1, 0, 1, 0);
    beginPart();
    beginIsland(2, 1);
    beginSeamPath(1, 0);
    // The part of the body before the lead-in. With L 800, p 200, Tw 400 and Td 150 it is 800 -
    // 200 - 550 = 50.
    lineByPolar(L - p - Tl, 0);
    if (straightLeadIn) {
        edgeElement();
        // Td equals Tt - Ts, so this line rises at 45 degrees and ends where the quarter arc of
        // radius Td in the other branch ends. The rest of the outline is the same for both forms.
        lineBy(Td, Tt - Ts);
        // Without a straight the lead-in reaches the take-off's edge directly and there is no
        // second bend to mark.
        if (Ts != 0)
            edgeElement();
    } else {
        arcBy(Td, 270, 360, 0);
    }
    lineByPolar(Ts, 90);
    finishPath();
    drawConnectorEdge(Tw, 0, 3, 0, 0, 1, 1, 0, 1, 1);
    beginSeamPath(1, 0);
    lineByPolar(Tt, 270);
    edgeElement();
    lineByPolar(p, 0);
    finishPath();
    // The last two arguments stand for the edge's end and start: 0 where a seam notch is placed
    // there, 1 elsewhere. A change to a placeQ call needs the matching change in the edges on both
    // sides of it.
    drawConnectorEdge(W, 270, 2, 0, 0, 1, 1, 0, noQ, 1);
    placeQ(2);
    drawConnectorEdge(D, 270, 2, 1, 1, 0, 1, 0, !q || split ? 1 : 0, noQ);
    int e = 0, g = noQ;
    // Closes the first piece after W + D by running back along the length and up the connector 1
    // edge, then opens the second piece with the same line. With W 600 and D 400 the pieces are
    // 1000 and 600 wide instead of one of 1600.
    if (split) {
        seamLine(L, 180, 0);
        drawConnectorEdge(D, 90, 1, 0, 1, 0, 1, 0, noQ, 1);
        placeQ(1);
        drawConnectorEdge(W, 90, 1, 0, 0, 1, 1, 0, 1, noQ);
        finishIsland(1, 0);
        finishPart(0, 0);
        beginPart();
        beginIsland(2, 1);
        seamLine(L, 0, 1);
        useSeam(1, 0, 1, 0);
        e = 1;
        // The second piece starts at the seam and not at a notch, so its wall begins with a free
        // end.
        g = 1;
    } else {
        placeQ(2);
    }
    drawConnectorEdge(W, 270, 2, e, 0, 1, 1, 0, 1, g);
    // The second cheek mirrors the first and is walked backwards, so the back comes before the
    // lead-in and the edge elements follow in reverse order.
    beginSeamPath(1, 0);
    lineByPolar(p, 180);
    edgeElement();
    lineByPolar(Tt, 270);
    finishPath();
    drawConnectorEdge(Tw, 180, 3, 0, 0, 1, 1, 0, 1, 1);
    beginSeamPath(1, 0);
    lineByPolar(Ts, 90);
    if (straightLeadIn) {
        if (Ts != 0)
            edgeElement();
        lineBy(-Td, Tt - Ts);
        edgeElement();
    } else {
        arcBy(Td, 0, 90, 0);
    }
    lineByPolar(L - p - Tl, 180);
    finishPath();
    // The values for a split body, whose second piece has only this one wall left to close. In one
    // piece, the walls W and D are drawn first and the last wall starts at a notch.
    int x = 1, y = 1;
    if (!split) {
        drawConnectorEdge(W, 90, 1, 0, 0, 1, 1, 0, noQ, 1);
        placeQ(1);
        drawConnectorEdge(D, 90, 1, 1, 1, 0, 1, 0, noQ, noQ);
        placeQ(1);
        x = 0;
        y = noQ;
    }
    drawConnectorEdge(W, 90, 1, 0, x, 1, 1, 0, 1, y);
    finishIsland(1, 0);
    finishPart(0, 0);
}

// The take-off's heel (its straight, the lead-in and the body up to it) and its back (its length and the
// body beyond it), each as wide as the duct is deep.
void ItemClass1224::drawIntegralStrips()
{
    const RectangularShoeTap& shoe = *shoes[0];
    const double Tw = shoe.width, Tt = shoe.length, Ts = shoe.step;
    const double Td = Tt - Ts, Tl = Tw + Td;
    const double L = runLength - connectorAllowance(1) - connectorAllowance(2);
    const double p = takeOffs[0].p - connectorAllowance(2);
    // The developed length of the lead-in, which must match the cheek's edge in drawIntegralBody.
    // For Td 150 it is about 212.1 straight and 235.6 as a quarter arc.
    const double leadIn = straightLeadIn ? std::hypot(Td, Tt - Ts) : Pi * Td / 2;
    // The segments run from the take-off's connector 3 towards the duct's connector given by end,
    // so their order cannot be swapped.
    const auto strip = [&](int end, int arc, const std::vector<double>& segments) {
        Passer passer;
        passer.addInt1(3);
        passer.addInt1(end);
        passer.addInt2(1);
        passer.addInt3(1);
        passer.addInt3(1);
        passer.addInt5(arc);
        passer.addObject(edgeNotches[1]);
        drawStripPart(depth, segments, &passer, 0, -1, 2, 0);
    };
    // With the default sizes, a straight lead-in and no connector allowances, the heel is 50,
    // 212.1 and 50 long and the back 200 and 200.
    strip(1, straightLeadIn ? 0 : 1, {Ts, leadIn, L - p - Tl});
    strip(2, 0, {Tt, p});
}

// ------------------------------------------------------------------------------------------------
// Checks and model

int ItemClass1224::checkDimensions(int)
{
    // Returns the number of the first parameter that fails. The duct's own sizes are tested before
    // readDimensions builds components from them; the take-offs are tested after it, on the
    // resolved run length and positions.
    const double u = unitScale();
    for (int n : {Width1224, Depth1224, Length1224})
        if (!parameterInRange(n, u, NoUpperLimit()))
            return n;
    readDimensions();
    for (int k = 0; k < 3; ++k) {
        const TakeOff& o = takeOffs[k];
        if (!o.present)
            continue;
        const int first = FirstTakeOff1224 + TakeOffParameters1224 * k;
        if (o.w < u)
            return first + TakeOff1224Width;
        if (o.h < u)
            return first + TakeOff1224Height;
        if (o.t < u)
            return first + TakeOff1224Length;
        // Leaves at least one unit for the lead-in.
        if (o.s < 0 || o.s > o.t - u)
            return first + TakeOff1224Straight;
        // The whole foot, lead-in included, has to fit on the run: 800 - 400 - 150 allows p up to
        // 250.
        if (o.p < 0 || o.p > runLength - o.w - o.d)
            return first + TakeOff1224Along;
        // The take-off must stay within the depth: height 300 on depth 400 allows c from 150 to
        // 250. In the integral pattern both limits meet at half the depth, which is the value
        // readDimensions sets.
        if (o.c < o.h / 2 || o.c > depth - o.h / 2)
            return first + TakeOff1224Across;
    }
    return DimensionsValid;
}

void ItemClass1224::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    const double W = width, D = depth, L = runLength;
    const Point3D p0(0, 0, 0);
    body->buildModel(p0);
    for (int k = 0; k < 3; ++k) {
        const TakeOff& o = takeOffs[k];
        if (!o.present || !shoes[k])
            continue;
        // The duct runs along x from the origin, with W across y and D across z, both centred.
        // Since p counts from the far end it is subtracted from L.
        Point3D c(L - o.p - o.w / 2, W / 2, o.c - D / 2);
        if (k == 2) {
            // Take-off 3 stands on the opposite wall, so it moves by W to y = -W / 2 and is turned
            // by 180 degrees.
            c.y -= W;
            shoes[k]->buildModel(c, 180, 7, 0);
        } else {
            shoes[k]->buildModel(c, 0, 2 * k + 3, 0);
        }
    }
    // The second pass needs the bodies alone; dimensions, connector and seam labels are added in
    // the first.
    if (secondPass)
        return;
    const TakeOff& o = takeOffs[0];
    // The centre of take-off 1's open end, from which its dimension labels are placed. Take-offs 2
    // and 3 get no dimension labels.
    const Point3D t0(L - o.p - o.w / 2, W / 2 + o.t, o.c - D / 2);
    model->annotateDimension(Width1224, Point3D(0, 0, D / 2), 27, 0, 0);
    model->annotateDimension(Depth1224, Point3D(0, W / 2, 0), 18, 0, 0);
    model->annotateDimension(Length1224, Point3D(L / 2, -W / 2, D / 2), 45, 0, 0);
    model->annotateDimension(3, Point3D(t0.x, t0.y, t0.z + o.h / 2), 9, 0, 0);
    model->annotateDimension(4, Point3D(t0.x - o.w / 2, t0.y, t0.z), 18, 0, 0);
    model->annotateDimension(5, Point3D(t0.x + o.w / 2, t0.y - o.t / 2, t0.z), 9, 0, 0);
    model->annotateDimension(6, Point3D(t0.x - o.w / 2, t0.y - o.s / 2, t0.z), 9, 0, 0);
    const Point3D q(0, W / 4, 0);
    // At position 0 the line would have no length.
    if (o.p != 0) {
        model->addLine(Point3D(q.x + L, q.y, q.z), Point3D(q.x + L - o.p, q.y, q.z), 9, 2);
        model->annotateDimension(7, Point3D(q.x + L - o.p / 2, q.y, q.z), 9, 0, 0);
    }
    if (isParameterActive(8)) {
        const Point3D q2(q.x, q.y, q.z - D / 2);
        model->addLine(q2, Point3D(q2.x, q2.y, q2.z + o.c), 18, 2);
        model->annotateDimension(8, Point3D(q2.x, q2.y, q2.z + o.c / 2), 18, 0, 0);
    }
    model->annotateConnector(Point3D(0, 0, D / 2), 9, 0, 1, 1);
    model->annotateConnector(Point3D(L, 0, D / 2), 9, 0, -1, 2);
    model->annotateConnector(Point3D(t0.x, t0.y, t0.z + o.h / 2), 9, 0, -1, 0);
    if (patternNumber != IntegralPattern)
        model->annotateSeam(Point3D(L / 2, W / 2, D / 2), 9, 0, 0);
}

void ItemClass1224::declareConnectors()
{
    // The order of these calls gives the connector numbers used elsewhere: the duct's ends are 1
    // and 2, the take-offs follow from 3.
    declareConnector(Width1224, Depth1224, RectSection1224, -1, "", 1);
    declareConnector(Width1224, Depth1224, RectSection1224, -1, "", 1);
    if (patternNumber == IntegralPattern) {
        // The take-off's height is the duct's depth here, hence parameter 1 as its second side.
        // Parameter 6 is its straight, as 6k + 6 is for the others.
        declareConnector(3, 1, RectSection1224, 6, "#1", 1);
    } else {
        for (int k = 0; k < 3; ++k) {
            const int first = FirstTakeOff1224 + TakeOffParameters1224 * k;
            declareConnector(first, first + 1, RectSection1224, 6 * k + 6, TakeOffNames1224[k], 1);
            declareConnector(first, first + 1, RectSection1224, -1, "", 2);
        }
    }
    declareSeam(0, 1, "");
    // The shoes' seams 2 to 4; the integral body and its strips use seam 1 alone.
    if (patternNumber != IntegralPattern) {
        declareSeam(2, 2, "");
        declareSeam(3, 3, "");
        declareSeam(4, 4, "");
    }
}
