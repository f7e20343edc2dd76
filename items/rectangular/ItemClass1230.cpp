/*
 * Turns ten dimensions and a set of options into an elbow whose geometry is left to one owned
 * component. readDimensions is the hub: it copies the parameters into plain working fields,
 * settles the depth offset and builds a new component, and the check, the development, the model,
 * the cost and onormValue all start from it. The thickness pass writes to the parameters instead,
 * so its changes reach the component at the next readDimensions. The constructor lays down the
 * first ten options; the third throat form and options 10 and 11 exist once upgradeParameters has
 * run.
 */
#include "items/rectangular/ItemClass1230.h"

#include "foundation/Trig.h"
#include "geometry/NotchElement.h"
#include "items/components/RectangularRadiusElbow.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cmath>

namespace {

// Parameter positions, in the order of the constructor's addDimensions. Bare indexes rely on it
// too, such as i - 1 in takeDimensionRecord and the label loop in applyOnormLabels.
enum : int {
    ElbowW1,
    ElbowD1,
    ElbowW2,
    ElbowD2,
    ElbowAngle,
    ElbowStraight4,
    ElbowStraight5,
    ElbowThroat,
    ElbowHeel,
    ElbowDepthOffset
};
// Option positions. The gaps 1 to 3, 8 and 9 are real options that upgradeParameters hides, so
// those numbers are taken.
enum : int {
    ThroatForm = 0,
    NotchSize1 = 4,
    NotchSize2 = 5,
    NotchAngle1 = 6,
    NotchAngle2 = 7,
    OffsetFrom = 10,
    HandFlipped = 11
};
// Option 0's choices: the arc, its chord, two tangents.
enum : int { ThroatArc = 0, ThroatChord = 1, ThroatTangents = 2 };
// Special values of the depth offset: none, the whole difference, centred.
enum : int { ElbowOffsetNone = 0, ElbowOffsetWhole = 1, ElbowOffsetCentred = 2 };
constexpr int ElbowOnormCode = 21;
constexpr int ThroatRadiusLabel = 6, TangentLengthLabel = 1694;
// A tangent throat and the heel extensions turn 180 degrees at most.
constexpr double LargestAngle = 180;

const int32_t ElbowEndNotchChoices[] = {65, 979, 980, 981, -1};
const int32_t ElbowOffsetNames[] = {1121, 1122, 837, -1};

} // namespace

ItemClass1230::ItemClass1230(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addDimensions({{2, 400}, {1329, 400}, {0, 200}, {1330, 200}, {3, 90, UnitKindPlain}, {4, 25}, {5, 25}, {6, 150},
                   {7, 200}, {967, 100}});
    const int32_t throatForms[] = {69, 70, -1};
    addOption(new ChoiceOption(ThroatForm, 0, 71, throatForms));
    addOption(new RangeOption(1, -2, -2, 100, 969, UnitKindLengthOrCode));
    addOption(new RangeOption(2, 0, -10, 10, 56, UnitKindLength));
    addOption(new RangeOption(3, 0, -10, 10, 57, UnitKindLength));
    addOption(new RangeOption(NotchSize1, -1, -2, 100, 58, UnitKindLengthOrCode));
    addOption(new RangeOption(NotchSize2, -1, -2, 100, 59, UnitKindLengthOrCode));
    addOption(new IntegerOption(NotchAngle1, 30, 10, 60, 60));
    addOption(new IntegerOption(NotchAngle2, 30, 10, 90, 61));
    addOption(new ChoiceOption(8, 0, 973, ElbowEndNotchChoices));
    addOption(new ChoiceOption(9, 0, 974, ElbowEndNotchChoices));
    this->patternNumber = patternNumber;
    // With these hidden, readDimensions puts W1 for W2, -1 for the heel and D1 - D2 for the
    // offset. D2 stays open, so a plain elbow can still change depth.
    if (patternNumber == PlainPattern)
        for (int n : {ElbowW2, ElbowHeel, ElbowDepthOffset})
            hideParameter(n);
    else if (patternNumber == OnormPattern)
        hideParameter(ElbowHeel);
}

ItemClass1230::~ItemClass1230()
{
    delete elbow;
}

// Special values and hidden options are set on every call, while the version steps run in turn. A
// set at version 1 gets the third throat choice and then options 10 and 11; a set already at 3
// gets nothing twice.
void ItemClass1230::upgradeParameters()
{
    if (Parameter* p = parameter(ElbowDepthOffset))
        p->setSpecialValues(ElbowOffsetNames);
    setOptionSpecialValue(NotchSize1);
    setOptionSpecialValue(NotchSize2);
    for (int k : {1, 2, 3, 8, 9})
        hideOption(k);
    if (parameterSetVersion < 2) {
        // The added choice comes third, at index 2, which is the value ThroatTangents stands for.
        if (auto* choice = dynamic_cast<ChoiceOption*>(option(ThroatForm)))
            choice->addChoice(35);
        parameterSetVersion = 2;
    }
    if (parameterSetVersion < CurrentVersion) {
        const int32_t measured[] = {3321, 3320, 3318, 3319, -1};
        const int32_t hands[] = {1189, 1191, -1};
        addOption(new ChoiceOption(OffsetFrom, 0, 967, measured));
        addOption(new ChoiceOption(HandFlipped, 0, 3545, hands));
        parameterSetVersion = CurrentVersion;
    }
    // Has to follow the step above, which creates both options in an older set.
    if (patternNumber == PlainPattern) {
        hideOption(OffsetFrom);
        hideOption(HandFlipped);
    }
}

int ItemClass1230::applyOnormLabels()
{
    if (patternNumber != OnormPattern)
        return 0;
    // Set even when onormSetting is off. isOnorm then holds, and readDimensions leaves the
    // throat's label alone.
    onormCode = ElbowOnormCode;
    if (onormSetting()) {
        const int32_t labels[] = {2226, 2225, 2238, 2237, 2227, 2239, 2228, 2244};
        for (int n = 0; n < int(std::size(labels)); ++n)
            setParameterLabel(n, labels[n]);
        const int32_t order[] = {1, 0, 3, 2, 6, 5, 7, 4, 2147483647};
        setParameterDisplayOrder(order);
    }
    return 0;
}

int ItemClass1230::takeDimensionRecord(const DimensionRecord& record)
{
    for (int i = 1; i <= 5; ++i)
        takeRecordDimension(i, i - 1, record);
    // The straights are crossed: record field 7 fills position 5 and field 6 fills position 6.
    const int pairs[][2] = {{7, ElbowStraight4}, {6, ElbowStraight5}, {8, ElbowThroat}, {9, ElbowDepthOffset}};
    for (const auto& pair : pairs)
        takeRecordDimension(pair[0], pair[1], record);
    // Record field first, option second. The notch sizes are crossed as well, and field 6 sets
    // both notch angles.
    const int options[][2] = {{1, 1}, {2, 2}, {3, 3}, {5, NotchSize1}, {4, NotchSize2},
                              {6, NotchAngle1}, {6, NotchAngle2}, {9, 8}, {10, 9}};
    for (const auto& pair : options)
        takeRecordOption(pair[0], pair[1], record);
    ensureCalculated();
    return 1;
}

// ------------------------------------------------------------------------------------------------
// Working values

void ItemClass1230::readDepthOffset()
{
    // Needs flip, d1 and d2 to be read already. A hidden parameter means the whole difference for
    // either hand, and its fallback is left as it was.
    if (!isParameterActive(ElbowDepthOffset)) {
        depthOffset = d1 - d2;
        return;
    }
    const double p = parameterValue(ElbowDepthOffset);
    int special = parameterSpecialIndex(ElbowDepthOffset);
    // A flipped hand measures from the other face: none and the whole difference change places.
    if (flip && (special == ElbowOffsetNone || special == ElbowOffsetWhole))
        special = ElbowOffsetWhole - special;
    switch (special) {
    case ElbowOffsetNone:
        depthOffset = 0;
        break;
    case ElbowOffsetWhole:
        depthOffset = d1 - d2;
        break;
    case ElbowOffsetCentred:
        depthOffset = (d1 - d2) / 2;
        break;
    default: {
        // Four ways to read a typed p. With D1 300, D2 200 and p 30, choices 0 to 3 give 30, -30,
        // 70 and 130. A flipped hand trades 0 with 2 and 1 with 3, which replaces an offset by D1
        // - D2 less that offset: 30 becomes 70, and -30 becomes 130.
        int from = int(optionValue(OffsetFrom));
        if (flip)
            from = from < 2 ? from + 2 : from - 2;
        switch (from) {
        case 1:
            depthOffset = -p;
            break;
        case 2:
            depthOffset = d1 - p - d2;
            break;
        case 3:
            depthOffset = p + d1 - d2;
            break;
        default:
            depthOffset = p;
            break;
        }
        break;
    }
    }
    setParameterFallback(ElbowDepthOffset, depthOffset);
}

// Any call replaces the component, so a pointer or reference into the old one is dead afterwards.
void ItemClass1230::readDimensions()
{
    delete elbow;
    // Cleared at once, so that an exception further down cannot leave the destructor a pointer
    // that is already deleted.
    elbow = nullptr;
    ensureCalculated();
    flip = optionValue(HandFlipped) == 1;
    w1 = parameterValue(ElbowW1);
    d1 = parameterValue(ElbowD1);
    w2 = isParameterActive(ElbowW2) ? parameterValue(ElbowW2) : w1;
    d2 = parameterValue(ElbowD2);
    A = parameterValue(ElbowAngle);
    straight4 = parameterValue(ElbowStraight4);
    straight5 = parameterValue(ElbowStraight5);
    throat = parameterValue(ElbowThroat);
    readDepthOffset();
    // An inactive form option leaves both flags at 0, which means the plain arc.
    const bool formActive = isOptionActive(ThroatForm);
    chord = formActive && int(optionValue(ThroatForm)) == ThroatChord;
    tangent = formActive && int(optionValue(ThroatForm)) == ThroatTangents;
    // Position 7 holds either a radius or a tangent length, so its label follows the form. Under
    // ONorm the labels from applyOnormLabels stay.
    if (!isOnorm())
        setParameterLabel(ElbowThroat, tangent ? TangentLengthLabel : ThroatRadiusLabel);
    heel = isParameterActive(ElbowHeel) ? parameterValue(ElbowHeel) : -1;

    auto notchSize = [&](int k) { return isGiven(optionValue(k)) ? optionValue(k) : -1.0; };
    NotchElement end1(notchSize(NotchSize1), optionValue(NotchAngle1), 1, 1);
    NotchElement end2(notchSize(NotchSize2), optionValue(NotchAngle2), 1, 1);
    Passer passer;
    passer.addInt1(1);
    passer.addInt1(2);
    passer.addInt2(1);
    passer.addObject(&end1);
    passer.addObject(&end2);
    // straight5 goes in before straight4 because the outline starts at end 1: fillModel finds
    // straight5 between throat points 0 and 1, and straight4 between 3 and 4.
    elbow = new RectangularRadiusElbow(this, w1, d1, w2, d2, A, throat, straight5, straight4, depthOffset, heel, chord,
                                       tangent, &passer);
}

// ------------------------------------------------------------------------------------------------
// Checks and the thickness pass

int ItemClass1230::checkDimensions(int)
{
    // The result names the first dimension refused. Ranges come before readDimensions, so the
    // component is not built from a section side below one unit or an angle outside 1 to 180.
    for (int n : {ElbowW1, ElbowD1, ElbowW2, ElbowD2})
        if (!parameterInRange(n, unitScale(), NoUpperLimit()))
            return n;
    if (!parameterInRange(ElbowAngle, 1, LargestAngle))
        return ElbowAngle;
    for (int n : {ElbowStraight4, ElbowStraight5, ElbowThroat, ElbowHeel})
        if (!parameterInRange(n, 0, NoUpperLimit()))
            return n;
    readDimensions();
    // No tangent pair turns through 180 degrees: the tangents would be endless.
    if (tangent && A >= LargestAngle)
        return ElbowAngle;
    // A heel radius so large that a heel extension falls below 0 leaves no heel to draw.
    if (!elbow->isValid())
        return isParameterActive(ElbowHeel) ? int(ElbowHeel) : int(DimensionsRefused);
    return DimensionsValid;
}

void ItemClass1230::adjustDimensionsForThickness()
{
    const double a = parameterValue(ElbowAngle);
    // A throat with a radius gives up the allowance: 150 with an allowance of 1 becomes 149. At 0
    // there is no radius to shorten, so the straights are corrected at half the angle, 45 for a 90
    // degree elbow.
    if (parameterValue(ElbowThroat) > 0) {
        parameterValue(ElbowThroat) -= thicknessAllowance();
    } else {
        addThicknessAtAngle(ElbowStraight4, a / 2, 0);
        addThicknessAtAngle(ElbowStraight5, a / 2, 0);
    }
    for (int n : {ElbowW1, ElbowD1, ElbowW2, ElbowD2})
        addDoubleThickness(n);
    addSectionAllowance(ElbowStraight4, 0);
    addSectionAllowance(ElbowStraight5, 0);
}

// The arc is taken at the mean of the two radii, written as their sum times A * Pi / 360. Radii of
// 550 and 150 at 90 degrees give 350 * Pi / 2, about 550.
double ItemClass1230::costMeasure()
{
    readDimensions();
    return (elbow->heelRadius + elbow->r) * A * Pi / 360 +
           (straight4 + straight5 + elbow->extension1 + elbow->extension2) / 2;
}

void ItemClass1230::declareConnectors()
{
    declareConnector(ElbowW1, ElbowD1, 1, ElbowStraight4, "", 1);
    // The plain pattern hides W2, so its second connector takes the width from W1, as
    // readDimensions does.
    declareConnector(patternNumber == PlainPattern ? ElbowW1 : ElbowW2, ElbowD2, 1, ElbowStraight5, "", 1);
    declareSeam(0, 1, "");
}

// ------------------------------------------------------------------------------------------------
// Development and the 3D model

void ItemClass1230::developFlatPattern()
{
    readDimensions();
    resetParts(1);
    // The component is new, so it must develop its pieces before there are any to copy to the
    // item.
    elbow->develop(1, flip);
    elbow->copyPiecesToOwner();
}

void ItemClass1230::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    elbow->buildModel(Point3D(0, 0, 0), 0, 1, 2, model);
    // Annotations belong to the first pass; repeating them in the second would put each mark in
    // the model twice.
    if (!secondPass) {
        const RectangularRadiusElbow::FaceOutline top = elbow->face(0), bottom = elbow->face(1);
        auto mid = [](const Point3D& a, const Point3D& b) { return a.plusPoint(b).scaled(0.5); };
        const Point3D& end1Heel = top.heel.front();
        const Point3D& end2Heel = top.heel.back();
        model->annotateDimension(ElbowW1, mid(top.throat.front(), end1Heel), AllViews, 0, 0);
        model->annotateDimension(ElbowD1, mid(end1Heel, bottom.heel.front()), AllViews, 0, 0);
        model->annotateDimension(ElbowW2, mid(top.throat.back(), end2Heel), AllViews, 0, 0);
        model->annotateDimension(ElbowD2, mid(end2Heel, bottom.heel.back()), AllViews, 0, 0);
        model->annotateDimension(ElbowAngle, Point3D(-w1 / 2 - elbow->r, 0, d1 / 2), AllViews, 0, 0);
        model->annotateDimension(ElbowStraight4, mid(top.throat[3], top.throat[4]), AllViews, 0, 0);
        model->annotateDimension(ElbowStraight5, mid(top.throat[0], top.throat[1]), AllViews, 0, 0);
        model->annotateDimension(ElbowThroat, top.throat[2], AllViews, 0, 0);
        model->annotateDimension(ElbowHeel, top.heel[3], AllViews, 0, 0);
        model->annotateDimension(ElbowDepthOffset, top.throat.back(), AllViews, 0, 0);
        model->annotateConnector(Point3D(0, -elbow->collar1, 0), AllViews, 0, 0, 0);
        // The average of end 2's four corners, which stays in the middle of the opening when the
        // end is displaced.
        model->annotateConnector(mid(mid(top.throat.back(), end2Heel), mid(bottom.throat.back(), bottom.heel.back())),
                                 AllViews, 0, 0, 0);
        model->annotateSeam(mid(top.heel[3], bottom.heel[3]), AllViews, 0, 0);
    }
    // The other hand is the elbow turned over: once, after the last pass, about the whole model's centre.
    if (flip && (secondPass || !needsSecondPass())) {
        // buildModel is not told the hand, as develop is, so the body is turned here.
        // readDepthOffset has already exchanged the offset to suit.
        model->computeExtents();
        model->rotateAll(0, 180, 0);
    }
}

// ------------------------------------------------------------------------------------------------
// ONorm values

double ItemClass1230::onormDimensionValue(int code)
{
    // Reads the parameters directly, without building the component, and gives 0 for an unlisted
    // code.
    switch (code) {
    case 1:
        return parameterValue(ElbowD1);
    case 2:
        return parameterValue(ElbowW1);
    case 3:
        return parameterValue(ElbowD2);
    case 4:
        return parameterValue(ElbowW2);
    case 5:
        return parameterValue(ElbowStraight5);
    case 6:
        return parameterValue(ElbowStraight4);
    case 9:
        return parameterValue(ElbowAngle);
    case 12:
        return parameterValue(ElbowThroat);
    default:
        return 0;
    }
}

// Heel arc plus both straights, times the girth of the wider end; equal widths take end 1. W1 400,
// D1 200, W2 300, D2 200, throat 150, 90 degrees and straights of 25 give (550 * Pi / 2 + 50) *
// 1200, about 1096726, before onormMinimumArea.
double ItemClass1230::onormDerivedValue()
{
    auto a = [&](int n) { return onormDimensionValue(n); };
    double perimeter = 0, width = 0;
    if (a(2) < a(4)) {
        perimeter = 2 * (a(4) + a(3));
        width = a(4);
    } else {
        perimeter = 2 * (a(2) + a(1));
        width = a(2);
    }
    return onormMinimumArea(((a(12) + width) * a(9) * Pi / 180 + a(6) + a(5)) * perimeter, onormCode);
}

// The larger girth times the length of both legs. At 90 degrees the legs are W1 + throat +
// straight4 and W2 + throat + straight5. Widths of 400, a throat of 150 and straights of 25 make
// each 575, and with depths of 200 the product is 2 * 600 * 1150 = 1380000 before the minimums.
double ItemClass1230::onormValue()
{
    readDimensions();
    const double s = std::max(d1 + w1, d2 + w2);
    const double t = ((w1 + throat) - (w2 + throat) * cosd(A)) / sind(A) + straight4;
    return onormMinimumFirst(2 * s * onormMinimumSecond((w2 + throat) * sind(A) - cosd(A) * t + straight5 + t));
}
