#include "items/nonduct/ItemClass1286.h"

#include "foundation/Trig.h"
#include "items/model/Option.h"
#include "items/model/Pattern3d.h"

#include <cmath>

ItemClass1286::ItemClass1286(int32_t patternNumber) 
{
    if (patternNumber == 0)
        return;
    addDimensions({{108, 195, UnitKindLength},  {0, 196, UnitKindLength},   {264, 3362, UnitKindLength},
                   {305, 3363, UnitKindLength}, {270, 1458, UnitKindLength}, {76, 1389, UnitKindLength},
                   {70, 1389, UnitKindLength},  {203, 0, UnitKindLength},   {108, 1185, UnitKindLength},
                   {214, 1705, UnitKindLength}, {16, 2, UnitKindLength},    {16, 194, UnitKindLength},
                   {0, 1048, UnitKindLength},   {150, 204, UnitKindPlain},  {227, 205, UnitKindPlain}});
    setParameterSecondary(FirstHoleX);
    setParameterSecondary(FirstHoleY);
    addOption(new IntegerOption(HoleCount, 2, 1, 10, 206));
    this->patternNumber = patternNumber;
}

void ItemClass1286::upgradeParameters()
{
    if (patternNumber != DistancePattern)
        return;
    setParameterLabel(RightEdge, 1184);
    hideParameter(InclineHeight);
    setParameterLabel(BottomEdge, 1048);
}

void ItemClass1286::readDimensions()
{
    ensureCalculated();
    readBracketValues();
    const bool fromDistance = patternNumber == DistancePattern;
    if (!fromDistance) {
        I = parameterValue(RightEdge);
        J = parameterValue(InclineHeight);
        K = parameterValue(BottomEdge);
    } else {
        totalGiven = parameterValue(RightEdge);
        distanceGiven = parameterValue(BottomEdge);
    }
    readIncline();
    const bool broken = brokenIncline() >= 0;
    if (fromDistance && !broken) {
        const double g = std::sqrt(A * A + B * B);
        const double beta = g > 0 ? arcsind(B, g, false, Tolerance) : 0;
        const double psi = A > 0 ? alpha - beta : 180 - beta - alpha;
        const double sigma = std::fabs(A) < Tolerance ? 0 : A > 0 ? 1 : -1;
        K = (distanceGiven - sigma * g * sind(psi)) / sinA;
        J = (H - K) / cosA * sinA;
        I = totalGiven - J;
    }
    T = J + I;
    readCornerCut();
    writeFirstHole(FirstHoleX, FirstHoleY, G / 2);
    t1 = t2 = t3 = 0;
    if (cy > I && !broken) {
        const double z = cy - I;
        t1 = z * cosA * sinA;
        t2 = t1 / tand(alpha);
        t3 = z - t2;
    }
}

void ItemClass1286::developFlatPattern()
{
    readDimensions();
    resetParts(1);
    if (brokenIncline() >= 0)
        return;
    beginPart();
    drawInclinedRows();
    beginOutline();
    lineByPolar(T, 90);
    lineByPolar(H - cx, 0);
    if (cutCorner)
        lineBy(cx - t1, -(cy - t2));
    if (I > cy)
        lineByPolar(I - cy, 270);
    lineBy(-(H - K - t1), -(J - t3));
    lineByPolar(K, 180);
    finishOutline();
    finishPlate();
}

void ItemClass1286::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    if (brokenIncline() >= 0)
        return;
    const Point3D P0(0, 0, 0), P1(0, T, 0), P2(H, T, 0), P3 = P2.minusY(I), P4(K, 0, 0);
    const Point3D P5 = P2.minusX(cx), P6 = P2.minusY(cy), P7 = P3.plus(-t1, -t3, 0);
    model->addLine(P0, P1, ModelViews, StyleModelLine);
    model->addLine(P1, P5, ModelViews, StyleModelLine);
    if (t1 != 0) {
        model->addLine(P5, P7, ModelViews, StyleModelLine);
        model->addLine(P7, P4, ModelViews, StyleModelLine);
        model->addLine(P5, P2, ModelViews, StyleAnnotationLine);
        model->addLine(P2, P3, ModelViews, StyleAnnotationLine);
        model->addLine(P3, P7, ModelViews, StyleAnnotationLine);
    } else {
        model->addLine(P5, P6, ModelViews, StyleModelLine);
        model->addLine(P6, P3, ModelViews, StyleModelLine);
        model->addLine(P3, P4, ModelViews, StyleModelLine);
        if (cutCorner) {
            model->addLine(P5, P2, ModelViews, StyleAnnotationLine);
            model->addLine(P2, P6, ModelViews, StyleAnnotationLine);
        }
    }
    model->addLine(P4, P0, ModelViews, StyleModelLine);
    const RowPoints p = drawModelRows(model, FirstHoleX, FirstHoleY, false);
    const Point3D middle = p.R.plus((p.R1.x - p.R.x) / 2, (p.R1.y - p.R.y) / 2, 0);
    if (patternNumber == DistancePattern)
        model->addLine(middle, middle.polarXY(distanceGiven, alpha - 90), ModelViews, StyleAnnotationLine);
    model->annotateDimension(TopEdge, midpoint(P2, P1), ModelViews, 0, 0);
    if (patternNumber != DistancePattern) {
        model->annotateDimension(RightEdge, midpoint(P3, P2), ModelViews, 0, 0);
        model->annotateDimension(InclineHeight, P3.minusY(J / 2), ModelViews, 0, 0);
        model->annotateDimension(BottomEdge, midpoint(P0, P4), ModelViews, 0, 0);
    } else {
        model->annotateDimension(RightEdge, midpoint(P1, P0), ModelViews, 0, 0);
        model->annotateDimension(BottomEdge, middle.polarXY(distanceGiven / 2, alpha - 90), ModelViews, 0, 0);
    }
}
