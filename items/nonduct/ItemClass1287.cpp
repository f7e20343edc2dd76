#include "items/nonduct/ItemClass1287.h"

#include "foundation/Trig.h"
#include "items/model/Option.h"
#include "items/model/Pattern3d.h"

#include <cmath>

namespace {

constexpr int ScrollAnticlockwise = 0, ScrollClockwise = 1;
constexpr double ScrollTolerance = 0.01;
const int32_t ScrollMirrorChoices[] = {65, 66, -1};

} // namespace

ItemClass1287::ItemClass1287(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addDimensions({{400, 197, UnitKindLength},  {50, 3364, UnitKindLength},  {400, 1478, UnitKindLength},
                   {200, 1347, UnitKindLength}, {100, 116, UnitKindLength},  {150, 3365, UnitKindLength},
                   {25, 3366, UnitKindLength},  {10, 1390, UnitKindLength},  {8, 202, UnitKindPlain},
                   {0, 3367, UnitKindLength}});
    addOption(new RangeOption(StripExtra, 0, -2147483647.0, 2147483647.0, 3368));
    addOption(new ChoiceOption(Mirrored, 0, 1799, ScrollMirrorChoices));
    this->patternNumber = patternNumber;
}

void ItemClass1287::readDimensions()
{
    invalid = false;
    ensureCalculated();
    A = parameterValue(ScrollSize);
    B = parameterValue(CutOffRadius);
    C = parameterValue(OutletDistance);
    Do = parameterValue(OutletHeight);
    Ri = parameterValue(InletRadius);
    Rb = parameterValue(BoltCircleRadius);
    G = parameterValue(SpiralStep);
    rb = parameterValue(BoltDiameter) / 2;
    const double count = std::trunc(parameterValue(BoltCount));
    n = count > MostBolts ? MostBolts + 1 : count < 0 ? 0 : int(count);
    Sw = parameterValue(StripWidth);
    r1 = A - G / 2;
    r2 = r1 - G;
    r3 = r2 - G;
    r4 = r3 - G;
    b = A + G / 2 - B - Do;
    e = B + r4;
    invalid = b > e;
    // arcsind refuses |b| > |e| (and a negative e turns the angle): the check answers -2 for those.
    alpha = invalid || e <= 0 ? 0 : arcsind(b, e, false, ScrollTolerance);
    Lb = (C - G / 2) - cosd(alpha) * (B + r4);
}

double ItemClass1287::stripLength()
{
    return ArcLength(B, alpha + 90) + ArcLength(r4, alpha) + ArcLength(r3, 90) + ArcLength(r2, 90) +
           ArcLength(r1, 90) + Lb + (C - G / 2) + optionValue(StripExtra);
}

int ItemClass1287::checkDimensions(int showMessages)
{
    if (partCheckAfterDeveloping(showMessages) != DimensionsValid)
        return DimensionsRefused;
    readDimensions();
    if (invalid || e <= 0 || alpha < 0 || alpha > 90)
        return DimensionsRefused;
    if (n > MostBolts)
        return BoltCount;
    if (Lb < 0)
        return OutletDistance;
    if (Ri >= Rb)
        return BoltCircleRadius;
    if (Ri >= G / 2 + r4)
        return InletRadius;
    if (rb >= Rb - Ri)
        return BoltDiameter;
    if (Rb + rb >= r4 - G / 2)
        return SpiralStep;
    return DimensionsValid;
}

void ItemClass1287::developFlatPattern()
{
    readDimensions();
    resetParts(1);
    beginPart();
    if (Ri > 0) {
        setPenPosition(-C, -A);
        drawCircleHole(Ri, 90, 0, 0);
        resetCurrentPoint();
    }
    if (n > 0 && rb > 0 && n <= MostBolts) {
        setPenPosition(-C, -A);
        drawHoleCircle(Rb, rb, 90, n);
        resetCurrentPoint();
    }
    beginOutline();
    lineByPolar(Do, 270);
    lineByPolar(Lb, 180);
    arcBy(B, 90, alpha + 180, ScrollAnticlockwise);
    if (NormaliseAngle(alpha) != 0)
        arcBy(r4, alpha, 0, ScrollClockwise);
    arcBy(r3, 360, 270, ScrollClockwise);
    arcBy(r2, 270, 180, ScrollClockwise);
    arcBy(r1, 180, 90, ScrollClockwise);
    lineByPolar(C - G / 2, 0);
    finishOutline();
    finishPlate();
    if (isOptionActive(Mirrored) && int(optionValue(Mirrored)) == 1)
        mirrorPart(-1, 0);
    const double Ls = stripLength();
    if (Sw > 0 && Ls > 0) {
        beginPart();
        beginOutline();
        lineByPolar(Sw, 0);
        lineByPolar(Ls, 270);
        lineByPolar(Sw, 180);
        lineByPolar(Ls, 90);
        finishOutline();
        finishPlate();
    }
}

void ItemClass1287::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    const int s = segmentSetting();
    // The arcs' centres as the flat pattern's pen finds them: the cut-off below the bottom edge's end, the
    // quarter arcs stepping by G about the scroll's centre.
    const Point3D O(0, 0, 0), bottom(0, -Do, 0), bottomEnd(-Lb, -Do, 0);
    const Point3D cutOff = bottomEnd.minusY(B);
    const Point3D c4 = cutOff.polarXY(-e, alpha), c3 = c4.minusX(G), c2 = c3.plusY(G), c1 = c2.plusX(G);
    const Point3D top = c1.plusY(r1), centre(-C, -A, 0);
    model->addLine(O, bottom, ModelViews, StyleModelLine);
    model->addLine(bottom, bottomEnd, ModelViews, StyleModelLine);
    model->addLine(top, O, ModelViews, StyleModelLine);
    model->addArc(cutOff, B, 90, alpha + 180, ModelViews, s, StyleModelLine);
    if (NormaliseAngle(alpha) != 0)
        model->addArc(c4, r4, 0, alpha, ModelViews, s, StyleModelLine);
    model->addArc(c3, r3, 270, 360, ModelViews, s, StyleModelLine);
    model->addArc(c2, r2, 180, 270, ModelViews, s, StyleModelLine);
    model->addArc(c1, r1, 90, 180, ModelViews, s, StyleModelLine);
    model->addCircle(Ri, centre, ModelViews, s);
    if (n > 0 && rb > 0 && n <= MostBolts)
        model->addCircleRing(Rb, centre, rb, 90, n, ModelViews, s);
    // Construction lines from the centre to the top edge, to the outlet edge's line and to the circles.
    const Point3D up(centre.x, 0, 0), across(0, centre.y, 0);
    model->addLine(centre, up, ModelViews, StyleAnnotationLine);
    model->addLine(centre, across, ModelViews, StyleAnnotationLine);
    model->addLine(centre, centre.polarXY(Rb, 45), ModelViews, StyleAnnotationLine);
    model->addLine(centre, centre.polarXY(Ri, 135), ModelViews, StyleAnnotationLine);
    const struct {
        int parameter;
        Point3D at;
    } notes[] = {{ScrollSize, Point3D(centre.x, centre.y / 2, 0)},
                 {OutletDistance, Point3D(centre.x / 2, centre.y, 0)},
                 {OutletHeight, Point3D(0, -Do / 2, 0)},
                 {CutOffRadius, cutOff.polarXY(B, 90 + (alpha + 90) / 2)},
                 {InletRadius, centre.polarXY(Ri / 2, 135)},
                 {BoltCircleRadius, centre.polarXY(Rb / 2, 45)},
                 {SpiralStep, c3.plusX(r3)}};
    for (const auto& note : notes)
        model->annotateDimension(note.parameter, note.at, ModelViews, 0, 0);
}
