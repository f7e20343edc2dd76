/*
 * Decides by pattern number which dimensions and options a shaped-end body shows, turns them into
 * working values and draws the body from those. The constructor and upgradeParameters arrange the
 * parameters; readDimensions then fills the members that the check, the body, the model and the
 * strip drawing read, so it has to run before them. Flat development goes through fillModel
 * without a model, which builds the pieces, and then draws titles and parts. The overrides towards
 * the end settle corners, joints, flags and holes piece by piece.
 */
#include "items/transitions/ItemClass1267.h"

#include "database/Database.h"
#include "database/TakeoffSettings.h"
#include "foundation/Trig.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Pattern3d.h"
#include "items/transitions/RectBody.h"

#include <algorithm>

namespace shaped_ends {

// Special values of the openings and split positions.
enum : int { NotGiven = 0, SameAsFirst = 1, AtMiddle = 1 };
constexpr int RangeShown = 1;

// Each list ends at -1. The readers compare positions counted from 0, not the numbers themselves:
// holes are wanted at 1, the second entry of NoYesChoices. Reordering a list would therefore
// change what a stored choice means.
const int32_t EdgeChoices[] = {38, 1352, 1353, -1};
const int32_t AllEdgeChoices[] = {38, 1352, 1353, 2601, -1};
const int32_t NoYesChoices[] = {65, 66, -1};
const int32_t CrossEdgeChoices[] = {65, 1352, 1353, -1};
const int32_t NoneValues[] = {65, -1};
const int32_t NoneOrSameValues[] = {65, 553, -1};
const int32_t SplitValues[] = {65, 1190, -1};

// The panels of these patterns take a notch at a square corner; their wrappers one beside the straight.
bool NotchesSquareCorners(int pattern)
{
    return IsOneOf(pattern, 317, 347, 348, 350, 346, 352);
}

bool IsSemicircleBody(int pattern)
{
    return IsOneOf(pattern, 349, 351, 353);
}

// A split position: not given is none, special value 1 the middle, a given value measured from the start.
double SplitOf(Item& item, int n, double length)
{
    if (!item.isParameterActive(n))
        return -1;
    switch (item.parameterSpecialIndex(n)) {
    case NotGiven:
        return -1;
    case AtMiddle:
        return length / 2;
    default:
        // The typed value is taken off the length: 300 on a length of 1000 returns 700. The floor
        // at 0 matters because 1001 would otherwise return -1, which means no split.
        return std::max(length - item.parameterValue(n), 0.0);
    }
}

} // namespace shaped_ends

ItemClass1267::ItemClass1267(int32_t patternNumber)
{
    using namespace shaped_ends;
    // With pattern 0 no dimension or option is added.
    if (patternNumber == 0)
        return;
    // The pairs stand in the order of Dimension, whose enumerators are used as parameter numbers,
    // so a pair can't be moved or dropped alone.
    addDimensions({{69, 200}, {50, 200}, {210, 200}, {1, 200}, {1185, 200}, {120, 250}, {3, 0}, {69, 0}, {3, 0},
                   {69, 0}, {194, SpecialValueBase}, {1459, 0}, {194, SpecialValueBase}, {1459, 0},
                   {2804, SpecialValueBase}, {2805, SpecialValueBase}});
    addOption(new ChoiceOption(LeftEdges, 0, 2806, EdgeChoices));
    addOption(new ChoiceOption(RightEdges, 0, 2807, EdgeChoices));
    addOption(new ChoiceOption(HolesWanted, 0, 2808, NoYesChoices));
    addOption(new RangeOption(PanelNotch, 0, -1, 1000, 58), 2);
    addOption(new RangeOption(PanelNotchValue, 180, -1, 180, 60));
    addOption(new RangeOption(WrapperNotch, 0, -1, 1000, 59), 2);
    addOption(new RangeOption(WrapperNotchValue, 30, -1, 180, 61));
    this->patternNumber = patternNumber;
    if (!NotchesSquareCorners(patternNumber))
        for (int k : {PanelNotch, PanelNotchValue, WrapperNotch, WrapperNotchValue})
            hideOption(k);
    // All four start with a single special value, not given. upgradeParameters later adds a second
    // one to the near opening and the split positions.
    for (int n : {LeftSplit, RightSplit, FarOpening, NearOpening})
        if (isParameterActive(n))
            setParameterSpecialValues(n, NoneValues);
}

// Only the version block runs once for an item. Everything below it runs at each call, so it must
// give the same result when repeated.
void ItemClass1267::upgradeParameters()
{
    using namespace shaped_ends;
    if (parameterSetVersion < 2) {
        // The constructor adds options 0 to 6, so a count below 8 means that number 7,
        // LeftAllowance, is still to be added; an item that has it already doesn't get it twice.
        if (options.count() < 8) {
            addOption(new RangeOption(LeftAllowance, 12.5, 0, 1000, 139));
            hideOption(LeftAllowance);
        }
        addOption(new ChoiceOption(CrossEdgeConnectors, 0, 3727, CrossEdgeChoices));
        parameterSetVersion = 2;
    }
    const int p = patternNumber;
    // Except in 189, which keeps LeftHalf under another label, only RightHalf is left here, and
    // readDimensions uses it for both halves.
    if (IsOneOf(p, 189, 346, 347, 369, 390, 828)) {
        hideParameter(Width);
        if (p == 189)
            setParameterLabel(LeftHalf, 208);
        else
            hideParameter(LeftHalf);
    }
    // With both half-widths hidden, readDimensions gives each half the full value of Width.
    if (IsOneOf(p, 317, 348, 350, 351, 352, 349, 353)) {
        hideParameter(LeftHalf);
        hideParameter(RightHalf);
    }
    if (IsOneOf(p, 314, 349, 351, 353))
        hideParameter(Straight);
    // Hidden for every pattern, so readDimensions works with its fallbacks: L2 equals L and both
    // opening positions are -L / 2. The check of the end angle is skipped for the same reason.
    for (int n : {SecondStraight, EndAngle, FarPosition, NearPosition})
        hideParameter(n);
    if (IsOneOf(p, 397, 348, 350, 352))
        setParameterLabel(Straight, 197);
    if (IsOneOf(p, 348, 349, 350, 351, 353, 347, 346, 352))
        hideParameter(StartAngle);
    if (!IsOneOf(p, 369, 390, 828)) {
        hideParameter(StartRadius);
        hideParameter(EndRadius);
    }
    if (!IsOneOf(p, 314, 317)) {
        hideParameter(FarOpening);
        hideParameter(NearOpening);
    }
    if (IsOneOf(p, 350, 351)) {
        hideParameter(LeftSplit);
        hideParameter(RightSplit);
    }
    if (p == 317)
        for (int k : {WrapperNotch, WrapperNotchValue})
            if (!isOptionActive(k))
                setOptionState(k, RangeShown);
    // The longer list repeats the first three entries in the same places and adds its own at the
    // end, so choices 0 to 2 keep their meaning.
    for (int k : {LeftEdges, RightEdges})
        setOptionChoices(k, AllEdgeChoices);
    const struct {
        int n;
        const int32_t* values;
    } allowed[] = {{FarOpening, NoneValues}, {NearOpening, NoneOrSameValues}, {LeftSplit, SplitValues},
                   {RightSplit, SplitValues}};
    for (const auto& entry : allowed)
        if (Parameter* parameter = this->parameter(entry.n))
            parameter->setSpecialValues(entry.values);
}

void ItemClass1267::readDimensions()
{
    using namespace shaped_ends;
    ensureCalculated();
    W = parameterValue(Width);
    auto active = [&](int n) { return isParameterActive(n); };
    // Each half takes its own width if shown, else the other half's, else W. With only RightHalf
    // shown at 300, both halves are 300.
    wl = active(LeftHalf) ? parameterValue(LeftHalf) : active(RightHalf) ? parameterValue(RightHalf) : W;
    wr = active(RightHalf) ? parameterValue(RightHalf) : active(LeftHalf) ? parameterValue(LeftHalf) : W;
    L = parameterValue(Straight);
    L2 = active(SecondStraight) ? parameterValue(SecondStraight) : L;
    depth = parameterValue(Depth);
    a1 = parameterValue(StartAngle);
    a2 = parameterValue(EndAngle);
    // Pattern 349 shows Width but not Straight, so its radius is W, equal to its half-widths, and
    // the end is a semicircle. Pattern 348 shows Straight and reads StartRadius instead, though
    // that is hidden; the constructor sets it to 0.
    r1 = active(Straight) || !active(Width) ? parameterValue(StartRadius) : W;
    r2 = active(EndRadius) ? parameterValue(EndRadius) : W;

    // The openings are given as diameters, and their fallbacks show the diameter the item works with.
    o1 = parameterSpecialIndex(FarOpening) == NotGiven ? 0 : parameterValue(FarOpening) / 2;
    setParameterFallback(FarOpening, 2 * o1);
    // SameAsFirst copies o1, so the far opening has to be worked out first. A typed diameter of
    // 200 gives the radius 100, which the check compares with the half-widths.
    switch (parameterSpecialIndex(NearOpening)) {
    case NotGiven:
        o2 = 0;
        break;
    case SameAsFirst:
        o2 = o1;
        break;
    default:
        o2 = parameterValue(NearOpening) / 2;
        break;
    }
    setParameterFallback(NearOpening, 2 * o2);
    p1 = active(FarPosition) ? parameterValue(FarPosition) : -L / 2;
    p2 = active(NearPosition) ? parameterValue(NearPosition) : -L / 2;

    // The left split is taken from L and the right one from L2, so both lengths must be set by
    // now.
    sL = SplitOf(*this, LeftSplit, L);
    if (active(LeftSplit))
        setParameterFallback(LeftSplit, sL);
    sR = SplitOf(*this, RightSplit, L2);
    if (active(RightSplit))
        setParameterFallback(RightSplit, sR);

    readEdgeFlags(optionValue(LeftEdges), optionValue(RightEdges));
    holes = optionValue(HolesWanted) == 1;
    panelNotchSize = optionValue(PanelNotch);
    panelNotchValue = optionValue(PanelNotchValue);
    wrapperNotchSize = optionValue(WrapperNotch);
    wrapperNotchValue = optionValue(WrapperNotchValue);
    allowance = optionValue(LeftAllowance);
}

// Returns the number of the first dimension that fails, so the order of the tests decides which
// one is reported when several are wrong.
int ItemClass1267::checkDimensions(int)
{
    readDimensions();
    const double narrower = std::min(wl, wr);
    if (narrower < r1)
        return LeftHalf;
    if (L < 0)
        return Straight;
    if (narrower < r2)
        return LeftHalf;
    // An opening must be strictly smaller than the narrower half, while a corner radius may equal
    // it: at a half-width of 200, a radius of 200 passes and an opening of diameter 400 is
    // refused.
    if (narrower <= o1)
        return FarOpening;
    if (narrower <= o2)
        return NearOpening;
    if (isParameterActive(StartAngle) && (a1 > 80 || a1 < 0))
        return StartAngle;
    if (isParameterActive(EndAngle) && (a2 > 80 || a2 < 0))
        return EndAngle;
    return DimensionsValid;
}

void ItemClass1267::declareConnectors()
{
    // These are the patterns whose Width upgradeParameters hides. Their second size is number 1,
    // LeftHalf; the others use Width twice.
    const int second = IsOneOf(patternNumber, 189, 346, 347, 369, 390, 828) ? 1 : 0;
    declareConnector(0, second, 1, -1, "", 1);
    declareSeam(0, 0, "");
    declareSeam(0, 0, "");
}

RectBody* ItemClass1267::makeBody()
{
    return new RectBody(L, wl, wr, depth, a1, r1, a2, r2, sL, sR, 0, 0);
}

void ItemClass1267::fillModel(Pattern3d* model)
{
    readDimensions();
    // Without a model the body stops at its pieces: the flat parts need nothing more.
    buildBody(model, false);
    if (!model)
        return;
    const int viewAll = 9, alongLength = 18, acrossHalf = 45, acrossDepth = 54, lineStyle = 9, lineView = 2;
    if (W > 0) {
        model->annotateDimension(Width, Point3D(-W / 2, 0, 0), viewAll, 0, 0);
        model->addLine(Point3D(0, 0, 0), Point3D(-W, 0, 0), lineView, lineStyle);
    }
    if (isParameterActive(LeftHalf))
        model->annotateDimension(LeftHalf, Point3D(-wl / 2, 0, 0), acrossHalf, 0, 0);
    if (isParameterActive(RightHalf))
        model->annotateDimension(RightHalf, Point3D(wr / 2, 0, 0), acrossHalf, 0, 0);
    model->annotateDimension(Straight, Point3D(-wl, L / 2, 0), alongLength, 0, 0);
    model->annotateDimension(Depth, Point3D(0, 0, -depth / 2), acrossDepth, 0, 0);
    model->annotateDimension(StartAngle, Point3D(-wl, L, 0), viewAll, 0, 0);
    model->annotateDimension(EndAngle, Point3D(wl, L, 0), viewAll, 0, 0);
    // With L 1000 and 300 typed, sL is 700 and the label stands at y 650, halfway between 300 and
    // 1000. A typed 0 makes sL equal to L and leaves the label out.
    if (L - sL > 0)
        model->annotateDimension(LeftSplit, Point3D(-wl, L - sL / 2, 0), viewAll, 0, 0);
    if (L2 - sR > 0)
        model->annotateDimension(RightSplit, Point3D(wr, L2 - sR / 2, 0), viewAll, 0, 0);
}

void ItemClass1267::developFlatPattern()
{
    // Reads the dimensions and builds the pieces that the drawing below needs, then returns before
    // any annotation.
    fillModel(nullptr);
    makeTitles();
    drawPanelsAndStrips();
}

void ItemClass1267::drawSharpCorner()
{
    using namespace shaped_ends;
    // Only a size of 0 turns the notch off. A size of -1, which the option's range admits, still
    // goes to addNotch.
    if (NotchesSquareCorners(patternNumber) && panelNotchSize != 0)
        addNotch(panelNotchSize, panelNotchValue);
    else
        addMarkElement(0);
}

double ItemClass1267::panelPartAngle()
{
    return IsOneOf(patternNumber, 348, 349, 352, 353) ? 0 : 90;
}

// f belongs to the strip's start and g to its far end. A lower piece takes f from flagB and an
// upper piece g from flagA; otherwise the centre edge's flag e applies. CrossEdgeConnectors acts
// on the right half alone: for an undivided right piece with e 0, choice 1 gives f 1 and g 0, and
// choice 2 the reverse.
void ItemClass1267::stripCrossFlags(const RectBodySide& piece, int& f, int& g)
{
    const bool right = piece.isRight();
    const bool e = centreEdgeFlag(!right);
    const int crossEdges = int(optionValue(CrossEdgeConnectors));
    const bool start = e || (right && crossEdges == 1), farEnd = e || (right && crossEdges == 2);
    if (piece.isLower()) {
        f = flagB(piece) || (right && crossEdges == 2);
        g = e;
    } else if (piece.isUpper()) {
        f = start;
        g = flagA(piece);
    } else {
        f = start;
        g = farEnd;
    }
}

void ItemClass1267::addStripJoint(bool startSide)
{
    using namespace shaped_ends;
    // The far-end list lacks 317, so that pattern is notched at the start only and gets a
    // section-sized element at the far end. Semicircle bodies get nothing at either end.
    const bool notched =
        startSide ? NotchesSquareCorners(patternNumber) : IsOneOf(patternNumber, 348, 350, 347, 346, 352);
    if (notched)
        addNotch(wrapperNotchSize, wrapperNotchValue);
    else if (!IsSemicircleBody(patternNumber))
        addSectionSizedElement(0, 0);
}

ItemClass1267::HoleSettings ItemClass1267::holeSettings()
{
    // The shop's wrapper-hole settings live among the takeoff settings' values of the rectangular items.
    const TakeoffSettings& takeoff = GetDatabase().takeoff();
    HoleSettings settings;
    settings.threshold = takeoff.rectItemValue1;
    settings.edgeDistance = takeoff.rectItemValue2;
    settings.spacing = takeoff.rectItemValue3;
    settings.endDistance = takeoff.rectItemValue4;
    settings.otherSpacing = takeoff.rectItemValue5;
    settings.otherEndDistance = takeoff.rectItemValue6;
    // A diameter: drawStripHoles halves it for the circle.
    settings.holeSize = takeoff.storedValueC;
    return settings;
}

void ItemClass1267::drawStripHoles(const RectBodySide& piece, double length)
{
    if (!holes)
        return;
    const HoleSettings settings = holeSettings();
    const bool e = centreEdgeFlag(!piece.isRight());
    const bool startOther = piece.isLower() ? flagB(piece) != 0 : e;
    const bool farOther = piece.isUpper() ? flagA(piece) != 0 : e;
    std::vector<double> rows;
    // With a threshold of 200 and an edge distance of 20, a depth of 250 gives rows at 20 and 230.
    // A depth of exactly 200 still gets the single row, at 100.
    if (depth > settings.threshold)
        rows = {settings.edgeDistance, depth - settings.edgeDistance};
    else
        rows = {depth / 2};
    // A pair of holes along the strip on each row, its middle the end distance in from the end.
    for (bool farEnd : {false, true}) {
        const bool other = farEnd ? farOther : startOther;
        const double spacing = other ? settings.otherSpacing : settings.spacing;
        const double distance = other ? settings.otherEndDistance : settings.endDistance;
        // The strip runs from y 0 down to -length. For length 1000, distance 50 and spacing 30,
        // the start pair lies at -35 and -65 and the far pair at -935 and -965.
        const double middle = farEnd ? -(length - distance) : -distance;
        for (double x : rows)
            for (double y : {middle + spacing / 2, middle - spacing / 2}) {
                setPenPosition(x, y);
                drawCircleHole(settings.holeSize / 2, 0, 0, 0);
            }
    }
}
