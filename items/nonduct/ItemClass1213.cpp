/*
 * Develops a flat ring sector and draws it in the model. readDimensions refreshes the shared sizes
 * and sums the outer radius, and the check, the development and the drawing each call it first.
 * The outline and the model trace the same two arcs and two edges, but from different origins.
 */
#include "items/nonduct/ItemClass1213.h"

#include "items/model/Pattern3d.h"

namespace {

constexpr int SectorClockwise = 1, SectorAnticlockwise = 0;
constexpr double SectorMostAngle = 359.9;

} // namespace

ItemClass1213::ItemClass1213(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addDimensions({{300, 6, UnitKindLength}, {45, 3, UnitKindPlain}, {400, 120, UnitKindLength}});
    this->patternNumber = patternNumber;
}

int ItemClass1213::takeDimensionRecord(const DimensionRecord& record)
{
    return takeRecordDimensions(record, 1, 3);
}

void ItemClass1213::readDimensions()
{
    ensureCalculated();
    r = parameterValue(InnerRadius);
    a = parameterValue(Angle);
    w = parameterValue(RingWidth);
    R = r + w;
}

int ItemClass1213::checkDimensions(int)
{
    readDimensions();
    // An angle of 0 leaves two arcs of no sweep, which an arc takes for a full turn.
    if (!parameterInRange(Angle, 0, SectorMostAngle) || !(a > 0))
        return Angle;
    if (!parameterInRange(InnerRadius, 0, NoUpperLimit()))
        return InnerRadius;
    // A width of 0 or less puts the outer arc on or inside the inner one.
    if (!(w > 0))
        return RingWidth;
    return DimensionsValid;
}

void ItemClass1213::developFlatPattern()
{
    readDimensions();
    resetParts(1);
    beginPart();
    beginOutline();
    // The pen starts at the inner arc's first end and comes back there. With r 300, a 45 and w 400
    // it sweeps at radius 300, steps out 400 along 45 degrees, returns at R 700 and steps in 400
    // along 180.
    arcBy(r, 0, a, SectorAnticlockwise);
    lineByPolar(w, a);
    arcBy(R, a, 0, SectorClockwise);
    lineByPolar(w, 180);
    finishOutline();
    finishPlate();
}

void ItemClass1213::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    const int s = segmentSetting();
    const Point3D C(0, 0, 0);
    // Here the origin is the ring's centre, so x is larger than in the flat outline by r.
    const Point3D A1 = C.plusX(r), A2 = C.plusX(R), B1 = C.polarXY(r, a), B2 = C.polarXY(R, a);
    model->addLine(B1, B2, ModelViews, StyleModelLine);
    model->addLine(A1, A2, ModelViews, StyleModelLine);
    model->addArc(C, r, 0, a, ModelViews, s, StyleModelLine);
    model->addArc(C, R, 0, a, ModelViews, s, StyleModelLine);
    model->annotateDimension(InnerRadius, C.polarXY(r, a / 2), NoteViews, 0, 0);
    model->annotateDimension(RingWidth, MidPoint3D(A1, A2), NoteViews, 0, 0);
}
