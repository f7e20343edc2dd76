/*
 * Develops a lug from four stored sizes and draws the same shape in a model. readDimensions
 * derives the round's centre, angles and left tangent point into shared fields, and the check, the
 * flat pattern and the model each call it first, then test noTangents before they use those
 * fields. The shape is mirrored about the vertical line through the round's centre, so the right
 * tangent point is worked out from the left one.
 */
#include "items/nonduct/ItemClass1211.h"

#include "foundation/Trig.h"
#include "items/model/Pattern3d.h"

#include <cmath>

namespace {

constexpr int LugClockwise = 1;
constexpr double LugAngleTolerance = 0.01;
constexpr double LugDimensionLineOffset = 0.1;

} // namespace

ItemClass1211::ItemClass1211(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addDimensions({{300, 197, UnitKindLength}, {400, 50, UnitKindLength}, {150, 69, UnitKindLength},
                   {75, 198, UnitKindLength}});
    this->patternNumber = patternNumber;
}

int ItemClass1211::takeDimensionRecord(const DimensionRecord& record)
{
    return takeRecordDimensions(record, 1, 3);
}

void ItemClass1211::readDimensions()
{
    ensureCalculated();
    L = parameterValue(Height);
    B = parameterValue(Base);
    R = parameterValue(Radius);
    h = parameterValue(HoleRadius);
    cx = B / 2;
    cy = L - R;
    k = std::hypot(B / 2, L - R);
    // The radius to a tangent point stands acos(R / k) off the line from the centre to a base end.
    // With L 300, B 400 and R 150, k is 250 and the ratio 0.6, about 53.13 degrees. When
    // noTangents is set, the early return leaves a1, a2, t1x and t1y at their former values.
    const double e = k > 0 ? R / k : 1;
    noTangents = !(e < 1);
    if (noTangents)
        return;
    const double phi = VectorAngle(B / 2, L - R, false, LugAngleTolerance);
    const double t = std::acos(e) * RadiansToDegrees + phi;
    a1 = NormaliseAngle(270 - t);
    a2 = NormaliseAngle(270 + t);
    t1x = B / 2 - R * cosd(a2);
    t1y = R * sind(a2) + L - R;
}

int ItemClass1211::checkDimensions(int)
{
    readDimensions();
    if (noTangents)
        return DimensionsRefused;
    for (int n = Height; n <= HoleRadius; ++n)
        if (!parameterInRange(n, 0, NoUpperLimit()))
            return n;
    return 2 * h < 2 * R && 2 * h < B ? DimensionsValid : DimensionsRefused;
}

void ItemClass1211::developFlatPattern()
{
    readDimensions();
    resetParts(1);
    if (noTangents)
        return;
    beginPart();
    if (h > 0) {
        moveBy(cx, cy);
        drawCircleHole(h, 0, 0, 0);
        resetCurrentPoint();
    }
    beginOutline();
    lineBy(t1x, t1y);
    arcBy(R, a1, a2, LugClockwise);
    lineBy(t1x, -t1y);
    // The arc's chord is B - 2 * t1x, so the sides and the arc together advance by B and this line
    // closes the outline on its start.
    lineByPolar(B, 180);
    finishOutline();
    finishPlate();
}

void ItemClass1211::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    if (noTangents)
        return;
    const int s = segmentSetting();
    const Point3D O(0, 0, 0), P(B, 0, 0), T1(t1x, t1y, 0), T2(B - t1x, t1y, 0), C(cx, cy, 0);
    model->addLine(T2, P, ModelViews, StyleModelLine);
    model->addLine(P, O, ModelViews, StyleModelLine);
    model->addLine(O, T1, ModelViews, StyleModelLine);
    model->addArc(C, R, a2, a1, ModelViews, s, StyleModelLine);
    // The hole's circle in three arcs.
    model->addArc(C, h, a2, a1, ModelViews, s, StyleModelLine);
    model->addArc(C, h, a1, 270, ModelViews, s, StyleModelLine);
    model->addArc(C, h, 270, a2, ModelViews, s, StyleModelLine);
    const Point3D q = O.plusX(-LugDimensionLineOffset * B);
    model->addLine(q, q.plusY(L), NoteViews, StyleAnnotationLine);
    model->annotateDimension(Height, q.plusY(L / 2), NoteViews, 0, 0);
    model->annotateDimension(Base, MidPoint3D(P, O), NoteViews, 0, 0);
    model->annotateDimension(Radius, C.plusY(R), NoteViews, 0, 0);
    model->annotateDimension(HoleRadius, C.plusY(h), NoteViews, 0, 0);
}
