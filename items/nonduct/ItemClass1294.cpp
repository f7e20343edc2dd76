#include "items/nonduct/ItemClass1294.h"

#include "foundation/Trig.h"
#include "items/model/Option.h"
#include "items/model/Pattern3d.h"

#include <cmath>

namespace {

const int32_t BracketCornerChoices[] = {70, 35, 42, -1};

} // namespace

ItemClass1294::ItemClass1294(int32_t patternNumber) 
{
    if (patternNumber == 0)
        return;
    addDimensions({{100, 195, UnitKindLength},  {25, 196, UnitKindLength},   {300, 3362, UnitKindLength},
                   {300, 3363, UnitKindLength}, {275, 1458, UnitKindLength}, {75, 1389, UnitKindLength},
                   {75, 1389, UnitKindLength},  {200, 0, UnitKindLength},    {375, 1185, UnitKindLength},
                   {250, 1184, UnitKindLength}, {125, 2, UnitKindLength},    {12.5, 194, UnitKindLength},
                   {0, 1048, UnitKindLength},   {25, 204, UnitKindLength},   {25, 205, UnitKindLength},
                   {150, 204, UnitKindPlain},   {225, 205, UnitKindPlain}});
    setParameterSecondary(FirstHoleX);
    setParameterSecondary(FirstHoleY);
    addOption(new IntegerOption(HoleCount, 2, 1, 10, 206));
    addOption(new ChoiceOption(CornerStyle, 0, 2948, BracketCornerChoices));
    addOption(new RangeOption(EdgeHoleDiameter, optionLength(12.5), 0, optionLength(100), 194));
    addOption(new IntegerOption(BottomHoles, 2, 0, 100, 3445));
    addOption(new RangeOption(BottomPitch, optionLength(75), 0, optionLength(1000), 1389));
    addOption(new RangeOption(BottomHeight, optionLength(12.5), 0, optionLength(1000), 1458));
    addOption(new RangeOption(BottomFromRight, optionLength(12.5), 0, optionLength(1000), 1459));
    addOption(new IntegerOption(LeftHoles, 2, 0, 100, 207));
    addOption(new RangeOption(LeftPitch, optionLength(75), 0, optionLength(1000), 1389));
    addOption(new RangeOption(LeftFromEdge, optionLength(12.5), 0, optionLength(1000), 1458));
    addOption(new RangeOption(LeftFromTop, optionLength(12.5), 0, optionLength(1000), 1459));
    this->patternNumber = patternNumber;
}

void ItemClass1294::readDimensions()
{
    ensureCalculated();
    readBracketValues();
    T = parameterValue(PlateHeight);
    Lv = parameterValue(LeftEdge);
    Lh = parameterValue(BottomEdge);
    markParameterCalculated(CornerX);
    markParameterCalculated(CornerY);
    setParameterPrimary(LeftEdge);
    setParameterPrimary(BottomEdge);
    style = int(std::trunc(optionValue(CornerStyle)));
    u = v = 0;
    if (style == SquareCorner) {
        markParameterCalculated(LeftEdge);
        markParameterCalculated(BottomEdge);
        Lh = H;
        Lv = T;
    } else if (style == PointCorner) {
        setParameterPrimary(CornerX);
        setParameterPrimary(CornerY);
        u = parameterValue(CornerX);
        v = parameterValue(CornerY);
    }
    re = optionValue(EdgeHoleDiameter) / 2;
    bottomCount = int(std::trunc(optionValue(BottomHoles)));
    bottomPitch = optionValue(BottomPitch);
    bottomHeight = optionValue(BottomHeight);
    bottomFromRight = optionValue(BottomFromRight);
    leftCount = int(std::trunc(optionValue(LeftHoles)));
    leftPitch = optionValue(LeftPitch);
    leftFromEdge = optionValue(LeftFromEdge);
    leftFromTop = optionValue(LeftFromTop);
    readIncline();
    readCornerCut();
    ky = T - Lv;
    kx = H - Lh;
    writeFirstHole(FirstHoleX, FirstHoleY, G / 2);
}

void ItemClass1294::developFlatPattern()
{
    readDimensions();
    resetParts(1);
    if (brokenIncline() >= 0)
        return;
    beginPart();
    drawInclinedRows();
    if (bottomCount > 0) {
        moveBy(H - bottomFromRight, bottomHeight);
        drawHoleRow(re, bottomCount, bottomPitch, bottomPitch, 180, 1, 0);
        resetCurrentPoint();
    }
    if (leftCount > 0) {
        moveBy(leftFromEdge, T - leftFromTop);
        drawHoleRow(re, leftCount, leftPitch, leftPitch, 270, 1, 0);
        resetCurrentPoint();
    }
    moveByPolar(ky, 90);
    beginOutline();
    lineByPolar(Lv, 90);
    lineByPolar(H - cx, 0);
    if (cutCorner)
        lineBy(cx, -cy);
    if (T > cy)
        lineByPolar(T - cy, 270);
    lineByPolar(Lh, 180);
    if (style == SquareCorner) {
        lineByPolar(kx, 180);
        lineByPolar(ky, 90);
    } else if (style == PointCorner) {
        lineBy(-u, ky - v);
        lineBy(-(kx - u), v);
    } else {
        lineBy(-kx, ky);
    }
    finishOutline();
    finishPlate();
}

void ItemClass1294::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    if (brokenIncline() >= 0)
        return;
    const int s = 12;
    const Point3D P0(0, 0, 0), P1(0, ky, 0), P2(0, T, 0), P3(H, T, 0), P4(H, 0, 0), P5(H - Lh, 0, 0);
    const Point3D P6 = style == InclinedCorner ? P1 : style == SquareCorner ? P0 : P1.plus(kx - u, -v, 0);
    const Point3D P7 = P3.minusY(cy), P8 = P3.minusX(cx);
    const Point3D outline[] = {P1, P2, P8, P7, P4, P5, P6, P1};
    for (int i = 0; i + 1 < int(sizeof outline / sizeof outline[0]); ++i)
        model->addLine(outline[i], outline[i + 1], ModelViews, StyleModelLine);
    model->addLine(P8, P3, ModelViews, StyleAnnotationLine);
    model->addLine(P3, P7, ModelViews, StyleAnnotationLine);
    model->addLine(P5, P0, ModelViews, StyleAnnotationLine);
    model->addLine(P1, P0, ModelViews, StyleAnnotationLine);
    drawModelRows(model, FirstHoleX, FirstHoleY, true);
    if (style == PointCorner) {
        const Point3D X = P1.plusX(kx);
        model->addLine(P1, X, ModelViews, StyleAnnotationLine);
        model->addLine(X, P5, ModelViews, StyleAnnotationLine);
        model->addLine(P6, P6.plusY(v), ModelViews, StyleAnnotationLine);
        model->addLine(P6.plusY(v), P6.plus(u, v, 0), ModelViews, StyleAnnotationLine);
    }
    if (leftCount > 0)
        model->addCircleRow(P2.plus(leftFromEdge, -leftFromTop, 0), re, leftCount, leftPitch, leftPitch, 270, ModelViews,
                            s, 1);
    if (bottomCount > 0)
        model->addCircleRow(P4.plus(-bottomFromRight, bottomHeight, 0), re, bottomCount, bottomPitch, bottomPitch, 180,
                            ModelViews, s, 1);
    model->annotateDimension(PlateWidth, midpoint(P3, P2), ModelViews, 0, 0);
    model->annotateDimension(PlateHeight, midpoint(P4, P3), ModelViews, 0, 0);
    model->annotateDimension(LeftEdge, midpoint(P2, P1), ModelViews, 0, 0);
    model->annotateDimension(BottomEdge, midpoint(P5, P4), ModelViews, 0, 0);
    if (style == PointCorner) {
        model->annotateDimension(CornerY, P6.plusY(v / 2), ModelViews, 0, 0);
        model->annotateDimension(CornerX, P6.plusX(u / 2), ModelViews, 0, 0);
    }
}
