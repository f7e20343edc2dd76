/*
 * Lays out the sheet parts of a hood and draws its three flat views from one set of dimensions.
 * readDimensions copies the parameters into P and builds the derived values and slot panels;
 * checking, developing and the model each begin with it, so no draw method may run before it.
 * developFlatPattern makes an end plate, then either two side plates and a top plate or one folded
 * part. endPlateValues and slopeThickness serve both checks and drawing, which keeps the two in
 * step. The draw methods share the slot panels and put a changed angle back to 0.
 */
#include "items/nonduct/ItemClass1235.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/model/Option.h"
#include "items/model/Pattern3d.h"

#include <cmath>

namespace {

// The list carries no length, so -1 closes it. Two options share it but are read differently:
// entry 0 of SideHoles turns the holes on, entry 1 of OnePart turns the folded layout on.
const int32_t HoodChoices[] = {66, 65, -1};
const int32_t HoodThicknessSpecial[] = {10, -1};
// Marks a slope thickness that was not entered. slopeThickness compares with it exactly, so the
// option's default and that test must use this same constant.
constexpr double HoodNotGiven = 1000000.0;
constexpr double HoodMostValue = 2147483647.0;
constexpr double HoodAngleTolerance = 0.01;

struct HoodDimension {
    double value;
    int32_t label;
};
// One row for each of the dimensions 0 to 26, in the order of the header's enum, because a row's
// position becomes the parameter's index. CornerRadius, index 27, is added by upgradeParameters
// instead.
const HoodDimension HoodDimensions[] = {
    {450, 0},    {750, 2},    {650, 197},  {750, 120},  {200, 1458}, {200, 194},  {75, 199},
    {550, 1389}, {40, 1458},  {100, 1459}, {50, 1387},  {25, 1386},  {400, 1389}, {350, 1389},
    {175, 1458}, {100, 1387}, {50, 1386},  {100, 120},  {350, 1014}, {25, 1014},  {75, 120},
    {75, 1458},  {100, 1459}, {125, 1389}, {450, 1389}, {100, 1387}, {50, 1386}};

} // namespace

ItemClass1235::ItemClass1235(int32_t patternNumber)
{
    // Never turned, also when read from a file; drawn in its three views, not as a flat part.
    modelHintA = 0;
    // With number 0 no dimensions are added and patternNumber is not assigned here.
    if (patternNumber == 0)
        return;
    for (const HoodDimension& d : HoodDimensions)
        addDimensions({{d.value, d.label, UnitKindLength}});
    this->patternNumber = patternNumber;
}

// Raises an item to CurrentVersion step by step. Options and dimensions are found by position, so
// the steps must stay in ascending order: the first adds options 0 and 1, the second options 2 and
// 3, the last dimension 27. An item at version 2 skips the first block and gets the other two.
void ItemClass1235::upgradeParameters()
{
    if (parameterSetVersion < 2) {
        addOption(new RangeOption(TopAllowance, 0, -100, 100, 139, 1));
        addOption(new ChoiceOption(SideHoles, 0, 2333, HoodChoices));
        parameterSetVersion = 2;
    }
    if (parameterSetVersion < 3) {
        addOption(new ChoiceOption(OnePart, 0, 67, HoodChoices));
        addOption(new RangeOption(SlopeThickness, HoodNotGiven, 0, HoodMostValue, 1156));
        parameterSetVersion = 3;
    }
    // This stands outside the version tests, so it applies to items of every version on each call.
    // The same holds for the label set at the end, which replaces the 139 given at creation.
    if (Option* thickness = option(SlopeThickness))
        thickness->setSpecialValues(HoodThicknessSpecial);
    if (parameterSetVersion < CurrentVersion) {
        addDimensions({{0, 922, UnitKindLength}});
        parameterSetVersion = CurrentVersion;
    }
    if (Option* allowance = option(TopAllowance))
        allowance->label = 1591;
}

// Can be called repeatedly: the single panels are replaced and topSlots is emptied before it is
// filled, so no slot is doubled.
void ItemClass1235::readDimensions()
{
    ensureCalculated();
    // Parameters the item does not have read as 0; without a CornerRadius the end plate gets sharp
    // corners.
    for (int n = 0; n < Dimensions; ++n)
        P[n] = n < parameters.count() ? parameterValue(n) : 0;
    // The flange lies within the bottom width, so it comes off on both sides before halving. With
    // the table's sizes: (750 - 450 - 2 * 75) / 2 = 75.
    a = (P[Bottom] - P[Top] - 2 * P[Flange]) / 2;
    sideAngle = VectorAngle(a, P[Height], false, HoodAngleTolerance);
    c = (P[Top] - P[CentreNotchWidth] - 2 * P[CornerNotchWidth]) / 2;
    topSlots.deleteAllObjects();
    const RectanglePanel topSlot(this, P[TopSlotWidth], P[TopSlotLength], 1);
    // TopGridFromEdge reaches from the notched edge at D / 2 to the nearer row. With the table's
    // sizes the first row lies at 375 - 175 - 400 = -200 and the second at 200.
    topSlot.addGrid(-P[TopColumns] / 2, P[Depth] / 2 - P[TopGridFromEdge] - P[TopRows], P[TopColumns], P[TopRows], 2,
                    2, topSlots);
    flangeSlot = std::make_unique<RectanglePanel>(this, P[FlangeSlotWidth], P[FlangeSlotLength], 1);
    sideSlot = std::make_unique<RectanglePanel>(this, P[SideSlotWidth], P[SideSlotLength], 1);
    hole = std::make_unique<RectanglePanel>(this, P[HoleDiameter], P[HoleDiameter], 1);
    sideHoles = options.count() > SideHoles && int(std::trunc(optionValue(SideHoles))) == 0;
}

// The end plate spans the full bottom width, flanges included, so its run w differs from the side
// plate's a: with the table's sizes and no allowance w is 150 while a is 75. The slope angle s0 is
// then about 77 degrees. P must be filled first.
void ItemClass1235::endPlateValues(double& w, double& s0, double& f, double& g)
{
    const double u = options.count() > TopAllowance ? optionValue(TopAllowance) : 0;
    const double H = P[Height], Rc = P[CornerRadius];
    w = (P[Bottom] - P[Top] - u) / 2;
    s0 = VectorAngle(H, w, false, HoodAngleTolerance);
    f = std::sqrt(H * H + w * w);
    // The corner's inner angle is 180 - s0, and the arc touches both edges at Rc / tan(half that
    // angle) from the corner. With s0 = 77 and Rc = 100 this gives 100 / tan(51.5), about 79.5.
    g = Rc > 0 ? Rc / tand((180 - s0) / 2) : 0;
}

double ItemClass1235::slopeThickness()
{
    const double t = options.count() > SlopeThickness ? optionValue(SlopeThickness) : HoodNotGiven;
    return t == HoodNotGiven ? materialThickness() : t;
}

// Answers the index of the first dimension that fails, DimensionsRefused where the failure belongs
// to no single one, and otherwise the result of partCheckAfterDeveloping.
int ItemClass1235::checkDimensions(int showMessages)
{
    readDimensions();
    // These four have unitScale() as their lower limit; the dimensions in the next loop may go
    // down to 0.
    for (int n : {Top, Bottom, Height, Depth})
        if (!parameterInRange(n, unitScale(), NoUpperLimit()))
            return n;
    for (int n = HoleDistance; n < Dimensions; ++n)
        if (n < parameters.count() && !parameterInRange(n, 0, NoUpperLimit()))
            return n;
    double w, s0, f, g;
    endPlateValues(w, s0, f, g);
    const double u = options.count() > TopAllowance ? optionValue(TopAllowance) : 0;
    // The rounded corners must leave the top edge and the slopes running forward.
    if (P[CornerRadius] > 0 && !(2 * g <= P[Top] + u && g <= f))
        return CornerRadius;
    // The requirements are written out and negated, so a NaN is refused as well.
    if (!(P[Top] + u > 0))
        return Top;
    // The notches must leave the top plate's end edge in one piece.
    if (!(c >= 0) || !(P[CentreNotchDepth] < P[Depth]) || !(P[CornerNotchDepth] < P[Depth]))
        return CentreNotchWidth;
    // The folded part's slopes are shortened by slopeThickness(), and something must remain of
    // them.
    if (options.count() > OnePart && int(std::trunc(optionValue(OnePart))) == 1 &&
        !(std::hypot(P[Height], a) - slopeThickness() > 0))
        return DimensionsRefused;
    return partCheckAfterDeveloping(showMessages);
}

// The outline runs clockwise from the bottom left corner and closes because 2 * w + P[Top] + u
// equals the bottom width. Each corner takes the tangent length g off both edges it joins.
void ItemClass1235::drawEndPlate()
{
    double w, s0, f, g;
    endPlateValues(w, s0, f, g);
    const double u = options.count() > TopAllowance ? optionValue(TopAllowance) : 0;
    const double B = P[Bottom], H = P[Height], Rc = P[CornerRadius];
    beginPart();
    moveBy(-B / 2, -H / 2);
    beginOutline();
    lineByPolar(f - g, s0);
    // The radius turns from square on the left slope to straight up, with s0 = 77 from 167 to 90
    // degrees; the second arc goes on from 90 to 13.
    if (Rc > 0)
        arcBy(Rc, 90 + s0, 90, 1);
    lineByPolar(P[Top] + u - 2 * g, 0);
    if (Rc > 0)
        arcBy(Rc, 90, 90 - s0, 1);
    lineByPolar(f - g, 360 - s0);
    lineByPolar(B, 180);
    finishOutline();
    cutOutPanel(hole.get(), 0, H / 2 - P[HoleDistance]);
    finishPlate();
}

// Lays slope and flange flat and centred on the origin: the edge towards the top plate is at y =
// top, the flange's outer edge at -top. That is why the slots' y is P[FlangeSlotInset] - top.
void ItemClass1235::drawSidePlate()
{
    const double D = P[Depth], F = P[Flange], Ls = std::hypot(P[Height], a), top = (Ls + F) / 2;
    beginPart();
    moveBy(-D / 2, top);
    beginOutline();
    lineByPolar(D, 0);
    lineByPolar(Ls, 270);
    // The fold between slope and flange meets the outline here and again on the way back. Without
    // a flange there is no fold and nothing is added.
    if (F != 0)
        addSectionSizedElement(0, 0);
    lineByPolar(F, 270);
    lineByPolar(D, 180);
    lineByPolar(F, 90);
    if (F != 0)
        addSectionSizedElement(0, 0);
    lineByPolar(Ls, 90);
    finishOutline();
    if (sideHoles)
        cutOutPanel(hole.get(), D / 2 - P[HoleDistance], top - P[HoleDistance]);
    OwnedPanels grid;
    sideSlot->addGrid(P[SideGridFromEnd] - D / 2, top - P[SideGridFromFold] - P[SideRows], P[SideColumns],
                      P[SideRows], 2, 2, grid);
    cutOutPanels(grid);
    // Turned for these two cut-outs only; drawOnePart uses the same panel unturned, so the angle
    // must go back to 0.
    flangeSlot->angle = 90;
    cutOutPanel(flangeSlot.get(), D / 2 - P[FlangeSlotFromEnd] - P[FlangeSlotsApart], P[FlangeSlotInset] - top);
    cutOutPanel(flangeSlot.get(), D / 2 - P[FlangeSlotFromEnd], P[FlangeSlotInset] - top);
    flangeSlot->angle = 0;
    finishPlate();
}

// Draws the notched end from left to right over the whole top width, with the table's sizes 25 +
// 25 + 350 + 25 + 25 = 450. With false the pen must start, and ends, cornerDepth below the edge,
// as the corners are cut away. With true it starts and ends on the edge itself and each corner
// notch is a step down and up, because a slope continues beside it.
void ItemClass1235::drawNotchedEdge(bool cornerNotchesAsSteps)
{
    const double cornerWidth = P[CornerNotchWidth], cornerDepth = P[CornerNotchDepth];
    if (cornerNotchesAsSteps) {
        lineByPolar(cornerDepth, 270);
        lineByPolar(cornerWidth, 0);
        lineByPolar(cornerDepth, 90);
    } else {
        lineByPolar(cornerWidth, 0);
        lineByPolar(cornerDepth, 90);
    }
    lineByPolar(c, 0);
    lineByPolar(P[CentreNotchDepth], 270);
    lineByPolar(P[CentreNotchWidth], 0);
    lineByPolar(P[CentreNotchDepth], 90);
    lineByPolar(c, 0);
    lineByPolar(cornerDepth, 270);
    lineByPolar(cornerWidth, 0);
    if (cornerNotchesAsSteps)
        lineByPolar(cornerDepth, 90);
}

void ItemClass1235::drawTopPlate()
{
    const double T = P[Top], D = P[Depth];
    beginPart();
    moveBy(-T / 2, -D / 2);
    beginOutline();
    lineByPolar(D - P[CornerNotchDepth], 90);
    drawNotchedEdge(false);
    lineByPolar(D - P[CornerNotchDepth], 270);
    lineByPolar(T, 180);
    finishOutline();
    cutOutPanels(topSlots);
    finishPlate();
}

// The outline runs clockwise from the top plate's lower left corner: out along the left slope and
// flange, back to the notched edge, then the same on the right. Depth runs along y, unlike in
// drawSidePlate, so the coordinates of the cut-outs are exchanged.
void ItemClass1235::drawOnePart()
{
    const double T = P[Top], D = P[Depth], F = P[Flange];
    // A slope of 654.3 with 1 taken off leaves 653.3.
    const double s = std::hypot(P[Height], a) - slopeThickness();
    beginPart();
    moveBy(-T / 2, -D / 2);
    beginOutline();
    addSectionSizedElement(0, 0);
    lineByPolar(s, 180);
    if (F != 0)
        addSectionSizedElement(0, 0);
    lineByPolar(F, 180);
    lineByPolar(D, 90);
    lineByPolar(F, 0);
    if (F != 0)
        addSectionSizedElement(0, 0);
    lineByPolar(s, 0);
    drawNotchedEdge(true);
    lineByPolar(s, 0);
    if (F != 0)
        addSectionSizedElement(0, 0);
    lineByPolar(F, 0);
    lineByPolar(D, 270);
    lineByPolar(F, 180);
    if (F != 0)
        addSectionSizedElement(0, 0);
    lineByPolar(s, 180);
    addSectionSizedElement(0, 0);
    lineByPolar(T, 180);
    finishOutline();
    cutOutPanels(topSlots);
    // Measured from the top plate's fold, this keeps the slots P[FlangeSlotInset] inside the
    // flange's outer edge: 653.3 + 75 - 40 = 688.3.
    const double k = P[HoleDistance], outer = s + F - P[FlangeSlotInset];
    sideSlot->angle = 90;
    for (int side : {-1, 1}) {
        if (sideHoles)
            cutOutPanel(hole.get(), side * (T / 2 + k), D / 2 - k);
        OwnedPanels grid;
        // The grid starts at the row farther from the fold and steps back towards it, mirrored by
        // side. On the right the rows lie at 225 + 100 + 450 = 775 and at 325.
        sideSlot->addGrid(side * (T / 2 + P[SideGridFromFold] + P[SideRows]), P[SideGridFromEnd] - D / 2,
                          -side * P[SideRows], P[SideColumns], 2, 2, grid);
        cutOutPanels(grid);
        cutOutPanel(flangeSlot.get(), side * (T / 2 + outer), D / 2 - P[FlangeSlotFromEnd] - P[FlangeSlotsApart]);
        cutOutPanel(flangeSlot.get(), side * (T / 2 + outer), D / 2 - P[FlangeSlotFromEnd]);
    }
    sideSlot->angle = 0;
    finishPlate();
}

void ItemClass1235::developFlatPattern()
{
    readDimensions();
    resetParts(1);
    // The end plate is a part of its own in both layouts, so the result is two parts or four.
    drawEndPlate();
    if (options.count() > OnePart && int(std::trunc(optionValue(OnePart))) == 1) {
        drawOnePart();
    } else {
        drawSidePlate();
        mirrorPart(-1, 0);
        drawSidePlate();
        drawTopPlate();
    }
    topSlots.deleteAllObjects();
}

// All three views are drawn around the same origin in the plane z = 0; only the views argument
// tells them apart.
void ItemClass1235::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    constexpr int endView = 9, planView = 36, sideView = 18;
    const double T = P[Top], B = P[Bottom], H = P[Height], D = P[Depth], F = P[Flange], k = P[HoleDistance];
    const int segments = segmentSetting();
    auto line = [&](double x0, double y0, double x1, double y1, int views, int style) {
        model->addLine(Point3D(x0, y0, 0), Point3D(x1, y1, 0), views, style);
    };
    // The end view: the trapezoid and its hole.
    line(-B / 2, -H / 2, -T / 2, H / 2, endView, StyleModelLine);
    line(-T / 2, H / 2, T / 2, H / 2, endView, StyleModelLine);
    line(T / 2, H / 2, B / 2, -H / 2, endView, StyleModelLine);
    line(B / 2, -H / 2, -B / 2, -H / 2, endView, StyleModelLine);
    model->addCircle(P[HoleDiameter] / 2, Point3D(0, H / 2 - k, 0), endView, segments);
    // The plan view: the footprint, the flange folds and the top plate's edges, its notched end, the slots.
    line(-B / 2, -D / 2, B / 2, -D / 2, planView, StyleModelLine);
    line(B / 2, -D / 2, B / 2, D / 2, planView, StyleModelLine);
    line(B / 2, D / 2, -B / 2, D / 2, planView, StyleModelLine);
    line(-B / 2, D / 2, -B / 2, -D / 2, planView, StyleModelLine);
    for (double x : {-B / 2 + F, B / 2 - F, -T / 2, T / 2})
        line(x, -D / 2, x, D / 2, planView, StyleModelLine);
    const double top = D / 2, cw = P[CornerNotchWidth], cd = P[CornerNotchDepth];
    line(-T / 2, top - cd, -T / 2 + cw, top - cd, planView, StyleModelLine);
    line(T / 2, top - cd, T / 2 - cw, top - cd, planView, StyleModelLine);
    const double nx = P[CentreNotchWidth] / 2, nd = P[CentreNotchDepth];
    line(-nx, top, -nx, top - nd, planView, StyleModelLine);
    line(-nx, top - nd, nx, top - nd, planView, StyleModelLine);
    line(nx, top - nd, nx, top, planView, StyleModelLine);
    drawPanelOutlines(topSlots, Point3D(0, 0, 0));
    // The side view: the side plate seen square on, foreshortened by the slope.
    line(-D / 2, -H / 2, D / 2, -H / 2, sideView, StyleModelLine);
    line(D / 2, -H / 2, D / 2, H / 2, sideView, StyleModelLine);
    line(D / 2, H / 2, -D / 2, H / 2, sideView, StyleModelLine);
    line(-D / 2, H / 2, -D / 2, -H / 2, sideView, StyleModelLine);
    // The factor is height over slope length, with the table's sizes 650 / 654.3, about 0.993. It
    // turns distances along the sloping plate into heights in this view.
    const double slope = cosd(sideAngle);
    OwnedPanels grid;
    sideSlot->addGrid(P[SideGridFromEnd] - D / 2, (H / 2 - P[SideGridFromFold] - P[SideRows]) * slope,
                      P[SideColumns], P[SideRows], 2, 2, grid);
    drawPanelOutlines(grid, Point3D(0, 0, 0));
    if (sideHoles)
        model->addCircle(P[HoleDiameter] / 2, Point3D(D / 2 - k, (H / 2 - k) * slope, 0), sideView, segments);
    // endNotes and endAt are read in pairs, and the 5 in the loop is their common length; all
    // three must change together.
    const int endNotes[] = {Top, Bottom, Height, HoleDistance, HoleDiameter};
    const Point3D endAt[] = {Point3D(0, H / 2, 0), Point3D(0, -H / 2, 0), Point3D(B / 2, 0, 0),
                             Point3D(0, H / 2 - k / 2, 0), Point3D(0, H / 2 - k, 0)};
    for (int n = 0; n < 5; ++n)
        model->annotateDimension(endNotes[n], endAt[n], endView, 0, 0);
    model->annotateDimension(Depth, Point3D(B / 2, 0, 0), planView, 0, 0);
    // This loop and the next rely on the order of the header's enum: a dimension inserted between
    // their bounds is annotated here as well.
    for (int n = Flange; n <= CornerNotchDepth; ++n)
        model->annotateDimension(n, Point3D(0, top - nd / 2, 0), planView, 0, 0);
    for (int n = SideGridFromEnd; n <= SideSlotWidth; ++n)
        model->annotateDimension(n, Point3D(P[SideGridFromEnd] - D / 2, 0, 0), sideView, 0, 0);
    topSlots.deleteAllObjects();
}
