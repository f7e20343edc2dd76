#include "items/nonduct/ItemClass1295.h"

#include "foundation/Trig.h"
#include "items/model/Option.h"
#include "items/model/Pattern3d.h"

#include <cmath>

namespace {

constexpr double AngledTolerance = 0.01;
// A cosine or sine this small makes a chamfer run off to infinity.
constexpr double AngledFlat = 1e-9;
constexpr int AngledRowSegments = 12;

const int32_t AngledOrder[] = {0, 1, 2, 3, 20, 21, 22, 23, 24, 4, 5, 6, 7, 8, 9, 10, 11,
                               12, 13, 14, 15, 16, 17, 18, 19, 2147483647};

} // namespace

ItemClass1295::ItemClass1295(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addDimensions({{225, 195, UnitKindLength}, {75, 196, UnitKindLength}, {500, 50, UnitKindLength},
                   {250, 197, UnitKindLength}});
    for (int side = 0; side < 2; ++side) {
        addDimensions({{150, 3362, UnitKindLength}, {300, 3363, UnitKindLength}, {200, 1458, UnitKindLength},
                       {75, 1389, UnitKindLength},  {75, 1389, UnitKindLength},  {0, 1048, UnitKindLength},
                       {150, 204, UnitKindPlain},   {300, 205, UnitKindPlain}});
        setParameterSecondary(sideIndex(side, HoleX));
        setParameterSecondary(sideIndex(side, HoleY));
    }
    addOption(new IntegerOption(0, 2, 1, 10, 206));
    addOption(new IntegerOption(1, 2, 1, 10, 206));
    addOption(new RangeOption(HoleDiameter, optionLength(12.5), 0, optionLength(100), 194));
    this->patternNumber = patternNumber;
}

void ItemClass1295::upgradeParameters()
{
    if (parameterSetVersion < 2) {
        parameterSetVersion = 2;
        addDimensions({{500, 0, UnitKindLength},
                       {250, 1184, UnitKindLength},
                       {250, 1185, UnitKindLength},
                       {250, 204, UnitKindLength},
                       {250, 205, UnitKindLength}});
    }
    if (patternNumber == GivenOutline) {
        hideParameter(PlateHeight);
        hideParameter(sideIndex(0, EdgeDistance));
        hideParameter(sideIndex(1, EdgeDistance));
    } else {
        for (int n = TopWidth; n <= LeftChamferRise; ++n)
            hideParameter(n);
    }
    setParameterDisplayOrder(AngledOrder);
}

void ItemClass1295::readDimensions()
{
    ensureCalculated();
    X = parameterValue(RefX);
    Y = parameterValue(RefY);
    P = parameterValue(PlateWidth);
    H = parameterValue(PlateHeight);
    Hl = parameterValue(LeftHeight);
    Hr = parameterValue(RightHeight);
    T = parameterValue(TopWidth);
    r = optionValue(HoleDiameter) / 2;
    // Every pattern but 130 lists H and the edge distances, not the outline: it works out its chamfers.
    const bool given = patternNumber == GivenOutline;
    const double u = patternNumber == GivenOutline ? -1 : 1;
    brokenSide = -1;
    for (int s = 0; s < 2; ++s) {
        run[s] = parameterValue(sideIndex(s, Run));
        rise[s] = parameterValue(sideIndex(s, Rise));
        first[s] = parameterValue(sideIndex(s, FirstHole));
        pitch[s] = parameterValue(sideIndex(s, Pitch));
        spacing[s] = parameterValue(sideIndex(s, Spacing));
        edge[s] = parameterValue(sideIndex(s, EdgeDistance));
        count[s] = int(std::trunc(optionValue(s)));
        theta[s] = VectorAngle(u * rise[s], run[s], false, AngledTolerance);
        cosS[s] = cosd(theta[s]);
        sinS[s] = sind(theta[s]);
        half[s] = spacing[s] / 2;
        single[s] = spacing[s] == 0;
        Cx[s] = Cy[s] = 0;
    }
    if (!given) {
        for (int s = 0; s < 2; ++s) {
            if (!(r < edge[s]))
                continue;
            if (std::fabs(cosS[s]) < AngledFlat || std::fabs(sinS[s]) < AngledFlat) {
                if (brokenSide < 0)
                    brokenSide = sideIndex(s, std::fabs(cosS[s]) < AngledFlat ? Run : Rise);
                continue;
            }
            const double across = s == 0 ? X : P - X;
            const double t = (H + Y) * sinS[s] + across * cosS[s] - ((count[s] - 1) * pitch[s] + first[s]) - edge[s];
            Cx[s] = t / cosS[s];
            Cy[s] = t / sinS[s];
        }
        Hl = H - Cy[0];
        Hr = H - Cy[1];
        T = P - Cx[0] - Cx[1];
    } else {
        Y = -Y;
        Cx[0] = parameterValue(LeftChamferRun);
        Cy[0] = parameterValue(LeftChamferRise);
        H = Hl + Cy[0];
        Cx[1] = P - T - Cx[0];
        Cy[1] = H - Hr;
    }
    for (int s = 0; s < 2; ++s) {
        const double v = s == 0 ? -1 : 1;
        const double x = X + v * (cosS[s] * first[s] - sinS[s] * half[s]);
        const double y = sinS[s] * first[s] + cosS[s] * half[s] - Y;
        const double sign = patternNumber == GivenOutline ? -1 : 1;
        parameterValue(sideIndex(s, HoleX)) = s == 0 ? X - x : x - X;
        parameterValue(sideIndex(s, HoleY)) = sign * (y + Y);
    }
}

int ItemClass1295::checkDimensions(int showMessages)
{
    readDimensions();
    if (brokenSide >= 0)
        return brokenSide;
    return partCheckAfterDeveloping(showMessages);
}

void ItemClass1295::drawSide(int s)
{
    const double a = rowAngle(s);
    setPenPosition(X, -Y);
    moveByPolar(first[s], a);
    moveByPolar(half[s], a + 90);
    drawHoleRow(r, count[s], pitch[s], pitch[s], a, 1, 1);
    if (!single[s]) {
        moveByPolar(spacing[s], a - 90);
        drawHoleRow(r, count[s], pitch[s], pitch[s], a, 1, 1);
    }
}

void ItemClass1295::developFlatPattern()
{
    readDimensions();
    resetParts(1);
    if (brokenSide >= 0)
        return;
    beginPart();
    drawSide(1);
    drawSide(0);
    resetCurrentPoint();
    beginOutline();
    lineByPolar(Hl, 90);
    lineBy(Cx[0], Cy[0]);
    lineByPolar(T, 0);
    lineBy(Cx[1], -Cy[1]);
    lineByPolar(Hr, 270);
    lineByPolar(P, 180);
    finishOutline();
    finishPlate();
}

void ItemClass1295::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    if (brokenSide >= 0)
        return;
    const Point3D corners[] = {Point3D(0, 0, 0),         Point3D(0, Hl, 0), Point3D(Cx[0], Hl + Cy[0], 0),
                               Point3D(Cx[0] + T, H, 0), Point3D(P, Hr, 0), Point3D(P, 0, 0)};
    for (int i = 0; i < 6; ++i)
        model->addLine(corners[i], corners[(i + 1) % 6], ModelViews, StyleModelLine);
    const Point3D R(X, -Y, 0);
    if (patternNumber == GivenOutline) {
        model->annotateDimension(PlateWidth, midpoint(corners[5], corners[0]), ModelViews, 0, 0);
        model->annotateDimension(TopWidth, midpoint(corners[2], corners[3]), ModelViews, 0, 0);
        model->annotateDimension(LeftHeight, midpoint(corners[0], corners[1]), ModelViews, 0, 0);
        model->annotateDimension(RightHeight, midpoint(corners[4], corners[5]), ModelViews, 0, 0);
        model->annotateDimension(LeftChamferRun, corners[1].plusX(Cx[0] / 2), ModelViews, 0, 0);
        model->annotateDimension(LeftChamferRise, corners[2].minusY(Cy[0] / 2), ModelViews, 0, 0);
    } else {
        model->annotateDimension(PlateWidth, midpoint(corners[5], corners[0]), ModelViews, 0, 0);
        model->annotateDimension(PlateHeight, Point3D(0, H / 2, 0), ModelViews, 0, 0);
    }
    for (int s = 0; s < 2; ++s) {
        const double a = rowAngle(s);
        const Point3D start = R.polarXY(first[s], a);
        const Point3D inner = start.polarXY(half[s], a + 90), outer = start.polarXY(half[s], a - 90);
        const Point3D last = start.polarXY((count[s] - 1) * pitch[s], a);
        // Construction lines along the row to its last hole and on by the edge distance to the chamfer.
        model->addLine(R, start, ModelViews, StyleAnnotationLine);
        model->addLine(start, last.polarXY(edge[s], a), ModelViews, StyleAnnotationLine);
        model->addLine(inner, outer, ModelViews, StyleAnnotationLine);
        model->addCircleRow(inner, r, count[s], pitch[s], pitch[s], a, ModelViews, AngledRowSegments, 1);
        if (!single[s])
            model->addCircleRow(outer, r, count[s], pitch[s], pitch[s], a, ModelViews, AngledRowSegments, 1);
        model->annotateDimension(sideIndex(s, FirstHole), midpoint(R, start), ModelViews, 0, 0);
        model->annotateDimension(sideIndex(s, Pitch), start.polarXY(pitch[s] / 2, a), ModelViews, 0, 0);
        model->annotateDimension(sideIndex(s, Spacing), start, ModelViews, 0, 0);
        if (patternNumber != GivenOutline)
            model->annotateDimension(sideIndex(s, EdgeDistance), last.polarXY(edge[s] / 2, a), ModelViews, 0, 0);
        const Point3D hole(X + (s == 0 ? -1 : 1) * parameterValue(sideIndex(s, HoleX)), inner.y, 0);
        model->addLine(R, Point3D(R.x, hole.y, 0), ModelViews, StyleAnnotationLine);
        model->annotateDimension(sideIndex(s, HoleY), Point3D(R.x, (R.y + hole.y) / 2, 0), ModelViews, 0, 0);
        model->annotateDimension(sideIndex(s, HoleX), Point3D((R.x + hole.x) / 2, hole.y, 0), ModelViews, 0, 0);
    }
    model->addLine(R, Point3D(0, R.y, 0), ModelViews, StyleAnnotationLine);
    model->annotateDimension(RefY, Point3D(R.x, R.y / 2, 0), ModelViews, 0, 0);
    model->annotateDimension(RefX, Point3D(R.x / 2, R.y, 0), ModelViews, 0, 0);
}
