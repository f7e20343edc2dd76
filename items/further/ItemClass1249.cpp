/*
 * Produces the flat pattern and the model of a transition from a rectangle to a flat oval, which
 * may sit off centre in both directions. readDimensions converts the stored parameters to working
 * fields, takeOffAllowance then shortens them for the first end's connector, and only after both
 * do developFlatPattern and fillModel place the two sections. Because takeOffAllowance alters the
 * fields in place, each use needs a fresh readDimensions, or the allowance would come off twice.
 * Offsets can be held from chosen sides or between centre lines; shiftOffsets converts the stored
 * values by half the size difference.
 */
#include "items/further/ItemClass1249.h"

#include "foundation/Dictionary.h"
#include "foundation/Trig.h"
#include "items/components/DevelopedSurface.h"
#include "items/further/OvalFittings.h"
#include "items/model/CrossSection.h"
#include "items/model/Option.h"
#include "items/model/ParameterPlaces.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int RectOvalWithStraight = 134, RectOvalSeamAtSide = 137;
constexpr int RectOvalRectangularSection = 1, RectOvalOvalSection = 3;
constexpr int RectOvalExtensionText = 1380;
constexpr int RectOvalLoft = 3, RectOvalRunKind = 3;
constexpr int RectOvalAcross = 9, RectOvalDeep = 18, RectOvalAlong = 27, RectOvalCentreView = 36,
              RectOvalWidthView = 45, RectOvalDepthView = 54, RectOvalLineStyle = 2;
const int32_t RectOvalOrientations[] = {2346, 2347, -1};
const int32_t RectOvalMarkForms[] = {171, 2406, 38, -1};
const int32_t RectOvalWidthReferences[] = {3314, 3315, 3316, 3317, -1};
const int32_t RectOvalDepthReferences[] = {3318, 3319, 3320, 3321, -1};
const int32_t RectOvalSeamPositions[] = {160, 2346, 2347, 50, 1, 2215, 2214, 1385, -1};

const ParameterPlace RectOvalPlaces[] = {
    {ItemClass1249::Width, 600, 50},          {ItemClass1249::Depth, 400, 1},
    {ItemClass1249::Width2, 400, 2346},       {ItemClass1249::Depth2, 200, 2347},
    {ItemClass1249::Length, 600, 120},        {ItemClass1249::Angle, 60, 3, UnitKindPlain},
    {ItemClass1249::OffsetWidth, 200, 212},   {ItemClass1249::OffsetDepth, 200, 213},
    {ItemClass1249::Straight1, 50, 119},      {ItemClass1249::Hidden9, 50, 77},
    {ItemClass1249::Straight2, 50, 1047},     {ItemClass1249::Extension2, 50, 1380},
};

} // namespace

ItemClass1249::ItemClass1249(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    this->patternNumber = patternNumber;
    AddParameterPlaces(*this, RectOvalPlaces);
    addOption(new ChoiceOption(Pieces, 0, 99, OvalPieceChoices));
    addOption(new ChoiceOption(Orientation, 0, 498, RectOvalOrientations));
    addOption(new ChoiceOption(Measure2, 0, 112, OvalEndMeasures));
}

// Hidden states and labels are set again on each call, whereas options are added by version. Each
// step raises the version itself, so an old item passes through the remaining steps in order.
void ItemClass1249::upgradeParameters()
{
    if (patternNumber != RectOvalWithStraight)
        hideParameter(Straight2);
    hideParameter(Hidden9);
    if (patternNumber == 104 || patternNumber == RectOvalWithStraight || patternNumber == RectOvalSeamAtSide)
        setCalculatedParameter(Angle, 0);
    setParameterSpecialValues(OffsetWidth, OvalOffsetWidthNames);
    setParameterSpecialValues(OffsetDepth, OvalOffsetDepthNames);
    setOptionState(Pieces, 2);
    hideOption(Orientation);
    if (parameterSetVersion < 2) {
        parameterSetVersion = 2;
        addOption(new ChoiceOption(SectionMarks, 0, 2407, RectOvalMarkForms));
    }
    if (parameterSetVersion < 3) {
        parameterSetVersion = 3;
        addOption(new ChoiceOption(OffsetWidthFrom, 0, 212, RectOvalWidthReferences));
        addOption(new ChoiceOption(OffsetDepthFrom, 0, 213, RectOvalDepthReferences));
    }
    setParameterLabel(Width2, 3977);
    setParameterLabel(Depth2, 3978);
    if (parameterSetVersion < 4) {
        parameterSetVersion = 4;
        // Pattern 137 starts with choice 4, which seamIndex places at a quarter of the way round;
        // the others start with 0, which falls to its default index 1.
        addOption(new ChoiceOption(SeamPosition, patternNumber == RectOvalSeamAtSide ? 4 : 0, 98,
                                   RectOvalSeamPositions));
    }
    if (parameterSetVersion < 5) {
        parameterSetVersion = 5;
        addOption(new RangeOption(StripValueA, 0, 0, 2147483647.0, 4812));
        addOption(new RangeOption(StripValueB, 0, 0, 2147483647.0, 4813));
    }
    // Stands after the version steps because the two strip options must exist before they can be
    // hidden. They are used only where a second straight is developed as its own band.
    if (patternNumber != RectOvalWithStraight) {
        hideParameter(Straight2);
        hideOption(StripValueA);
        hideOption(StripValueB);
    }
    setParameterLabel(Straight2, 4090);
    setParameterLabel(Straight1, 4091);
}

void ItemClass1249::readDimensions()
{
    ensureCalculated();
    W = parameterValue(Width);
    D = parameterValue(Depth);
    W2 = parameterValue(Width2);
    D2 = parameterValue(Depth2);
    // The oval end's sizes are corrected for how they are measured before the offsets are worked
    // out, since those depend on the size differences.
    sizesWithConnector(W2, D2, 2, Measure2, 0);
    L = parameterValue(Length);
    toCentre = ownerSetting() != 0;
    for (int k : {int(OffsetWidthFrom), int(OffsetDepthFrom)}) {
        if (toCentre)
            setOptionStateKeepingValue(k, 2);
        else
            setOptionState(k, 2);
    }
    // Between the centre lines a plain offset is v + the half difference; otherwise from the chosen sides.
    const auto offset = [&](int n, int k, double difference, bool depth) {
        // A special value, or the edge convention, is resolved from the chosen sides. A plain
        // number between centre lines gets half the size difference added: W 600, W2 400 and an
        // entry of 200 give 200 + 100 = 300.
        if (!toCentre || !isParameterPlain(n))
            return OvalChosenOffset(*this, n, k, difference, depth);
        const double centred = parameterValue(n) + difference / 2;
        setParameterFallback(n, centred);
        return centred;
    };
    O1 = offset(OffsetWidth, OffsetWidthFrom, W - W2, false);
    O2 = offset(OffsetDepth, OffsetDepthFrom, D - D2, true);
    E8 = parameterValue(Straight1);
    // Zero for the other patterns, so the code below can use E10 > 0 as the test for a second
    // straight.
    E10 = patternNumber == RectOvalWithStraight ? parameterValue(Straight2) : 0;
    X11 = parameterValue(Extension2);
    // The remainder on the opposite side. It goes negative when the oval overhangs the rectangle:
    // 600 - 300 - 400 = -100.
    C1 = W - O1 - W2;
    C2 = D - O2 - D2;
    pieces = OvalPieceCount(*this, Pieces);
    Lb = L - E8 - E10;
}

// The flat pattern loses the first connector's allowance from the overall length and from the
// first straight, which stops at zero. With L 600, E8 50, E10 0 and an allowance of 20, L is 580,
// E8 30 and the body still 550. When the model shows connectors, E8 gets the 20 back and the body
// is 530.
void ItemClass1249::takeOffAllowance(bool forModel)
{
    const double a = connectorAllowance(1);
    L -= std::fabs(a);
    E8 = a >= E8 ? 0 : E8 - a;
    if (forModel && connectorsInModelSetting())
        E8 += a;
    Lb = L - E8 - E10;
}

int ItemClass1249::checkDimensions(int)
{
    // Runs over the five leading dimensions by number, so it relies on their staying consecutive.
    // The first one out of range is returned.
    for (int n = Width; n <= Length; ++n)
        if (!parameterInRange(n, unitScale(), NoUpperLimit()))
            return n;
    if (!parameterInRange(Angle, 0, 90))
        return Angle;
    if (!parameterInRange(Straight1, 0, NoUpperLimit()))
        return Straight1;
    return DimensionsValid;
}

int ItemClass1249::seamIndex(int n)
{
    // Positions are counted over n + 8 points: with n = 40 a quarter of the way round is index 12
    // and an eighth is 6. Choices 1 and 2 compare the oval's sides and 5 and 6 the rectangle's,
    // each pair giving opposite answers; equal sides count as the width being larger.
    const int m = n + 8;
    switch (int(optionValue(SeamPosition))) {
    case 1: return W2 >= D2 ? 0 : m / 4;
    case 2: return W2 >= D2 ? m / 4 : 0;
    case 3: return 0;
    case 4: return m / 4;
    case 5: return W >= D ? m / 4 : 0;
    case 6: return W >= D ? 0 : m / 4;
    case 7: return m / 8;
    default: return 1;
    }
}

void ItemClass1249::developFlatPattern()
{
    readDimensions();
    takeOffAllowance(false);
    // The oval's smaller size is the diameter of its rounded ends, so it decides the segment
    // count.
    const int n = diameterRowValue(std::min(W2, D2));
    // The oval's centre relative to the rectangle's. The width offset counts from the +y side and
    // the depth offset from the -z side: with W 600, W2 400 and O1 0, y is +100 and the edges are
    // flush; O1 100 gives y = 0, centred.
    const Point3D A, B(Lb, W2 / 2 - W / 2 + C1, D2 / 2 - D / 2 + O2);
    CrossSection a = CrossSection::constructRectangle(A, W, D, 90, n);
    // A corner radius of half the smaller size turns the rectangle into a flat oval, or into a
    // circle when both sizes are equal.
    CrossSection b = MakeRoundedCrossSection(B, W2, D2, std::min(W2, D2) / 2, 90, n, 0);
    std::vector<int32_t> splits, titles;
    seamPointsFrom(seamIndex(n), pieces, splits, n, &titles);
    resetParts(1);
    Passer passer;
    passer.addInt1(1);
    // With a second straight the body does not end at the connector, so its second end gets 0
    // instead of connector 2; the band drawn below carries it.
    passer.addInt1(E10 > 0 ? 0 : 2);
    passer.addInt2(1);
    {
        DevelopedSurface surface(this, &a, &b, splits, &passer, 0, 0);
        surface.cornerValueA = E8;
        if (E10 > 0)
            surface.cornerValueB = E10;
        // The true arc length of one segment on the rounded ends, in place of the shorter chord: a
        // size of 200 with 40 segments gives 15.7.
        surface.girthStepB = std::min(W2, D2) * Pi / n;
        surface.setTitles(titles);
        const int marks = int(optionValue(SectionMarks));
        surface.setMarkElementMode(marks == 1 ? 1 : 0);
        if (marks == 2)
            surface.cornerMarks = 0;
        surface.developPieces(0);
        surface.copyPiecesToOwner();
    }
    // The second straight and the extension are made as one band of length X11 + E10. Without that
    // straight only the extension remains, as a strip.
    if (E10 > 0)
        drawConnectorBandParts(W2, D2, X11 + E10, 2, optionValue(StripValueA), optionValue(StripValueB));
    else
        addConnectorStripForSizes(std::max(W2, D2), std::min(W2, D2), X11, 2, DictionaryText(RectOvalExtensionText), 0);
}

void ItemClass1249::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    // Must come after readDimensions and before Lb is used, since it recomputes Lb.
    takeOffAllowance(true);
    const int n = segmentSetting();
    const Point3D A, B(Lb, W2 / 2 - W / 2 + C1, D2 / 2 - D / 2 + O2);
    const double corner = std::min(W2, D2) / 2;
    model->loftCrossSections(CrossSection::constructRectangle(A, W, D, 90, n),
                             MakeRoundedCrossSection(B, W2, D2, corner, 90, n, 0), RectOvalLoft, 0, 0, 0, 0);
    model->addStraightRun(E8, A, W, D, 0, 90, n, RectOvalRunKind, 0, 0.0, 0, 0, 0);
    model->addStraightRun(E10, B, W2, D2, corner, 270, n, RectOvalRunKind, 0, 0.0, 0, 0, 0);
    // Starts where the second straight ends; with E10 at 0 it sits directly on the oval.
    model->addStraightRun(X11, B.plusX(E10), W2, D2, corner, 270, n, RectOvalRunKind, 0, 0.0, 0, 0, 0);
    model->annotateDimension(Width, A.plusZ(D / 2), RectOvalWidthView, 0, 0);
    model->annotateDimension(Depth, A.polarXY(W / 2, 270), RectOvalDepthView, 0, 0);
    model->annotateDimension(Width2, B, RectOvalAcross, 0, 0);
    model->annotateDimension(Depth2, B, RectOvalDeep, 0, 0);
    // L equals E8 + Lb + E10 after the allowance too, so this line ends at the far end of the
    // second straight.
    model->addLine(A.minusX(E8), A.minusX(E8).plusX(L), RectOvalAlong, RectOvalLineStyle);
    model->annotateDimension(Length, A.plusX(Lb / 2), RectOvalAlong, 0, 0);
    if (toCentre) {
        // Between the centre lines, at the rectangular end.
        const Point3D across = A.minusY(O1 + W2 / 2 - W / 2), deep = A.plusZ(O2 + D2 / 2 - D / 2);
        const std::pair<int, Point3D> lines[] = {{OffsetWidth, across}, {OffsetDepth, deep}};
        for (const auto& [dimension, to] : lines) {
            if (!isParameterActive(dimension))
                continue;
            model->addLine(A, to, RectOvalCentreView, RectOvalLineStyle);
            model->annotateDimension(dimension, to.scaled(0.5), RectOvalCentreView, 0, 0);
        }
    } else {
        DrawOvalOffsetLines(*model, *this, {Lb, W, D, W2, D2, O1, O2, B.y, B.z, int(optionValue(OffsetWidthFrom)),
                                            int(optionValue(OffsetDepthFrom)), OffsetWidth, OffsetDepth,
                                            RectOvalWidthView, RectOvalWidthView, RectOvalDepthView});
    }
    model->annotateConnector(A, RectOvalAcross, 0, 1, 0);
    model->annotateConnector(B, RectOvalAcross, 0, -1, 0);
    model->annotateSeam(A.plus(Lb / 2, (W2 / 2 - W / 2 + C1 + O1) / 2, 0), RectOvalAcross, 0, 0);
    // Comes last so that the runs, lines and annotations turn together with the body.
    model->rotateAll(0, 0, 90, &A);
}

void ItemClass1249::declareConnectors()
{
    // The rectangle is declared first and the oval second, which matches allowance 1 in
    // takeOffAllowance and connector 2 for the oval's sizes and strips.
    declareConnector(Width, Depth, RectOvalRectangularSection, -1, "", 1);
    declareConnector(Width2, Depth2, RectOvalOvalSection, -1, "", 1);
    declareSeam(0, 1, "");
}

int ItemClass1249::takeDimensionRecord(const DimensionRecord& record)
{
    ensureCalculated();
    // The record counts these five fields from 1 and the item from 0; the others are matched
    // through the two tables below.
    for (int i = 1; i <= 5; ++i)
        takeRecordDimension(i, i - 1, record);
    const int from[] = {8, 9, 6, 17};
    const int into[] = {OffsetWidth, OffsetDepth, Straight1, Extension2};
    for (int i = 0; i < 4; ++i)
        takeRecordDimension(from[i], into[i], record);
    takeRecordOption(2, Measure2, record);
    return 1;
}

int ItemClass1249::offersField148()
{
    return isParameterActive(OffsetWidth) || isParameterActive(OffsetDepth);
}

// The offsets (unless special) move by half the size difference: from the edges to the centre lines (sign
// 1) or back (-1).
void ItemClass1249::shiftOffsets(double sign)
{
    ensureCalculated();
    // With W 600 and W2 400 the half is -100, so an edge offset of 300 becomes 200 for sign 1, and
    // sign -1 restores 300. This undoes the half difference that readDimensions adds between
    // centre lines.
    const double halves[] = {parameterValue(Width2) / 2 - parameterValue(Width) / 2,
                             parameterValue(Depth2) / 2 - parameterValue(Depth) / 2};
    const int dims[] = {OffsetWidth, OffsetDepth};
    // Hidden offsets and those holding a special value are passed over, since a special value is
    // not a distance that could be shifted.
    for (int i = 0; i < 2; ++i)
        if (isParameterActive(dims[i]) && isParameterPlain(dims[i]))
            parameterValue(dims[i]) += sign * halves[i];
}
