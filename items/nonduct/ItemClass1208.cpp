/*
 * Builds a rectangle with equal rounded corners. The part is left to the shared rounded rectangle
 * routine, while the model is put together here from four arcs and the lines joining them, with
 * its origin at the centre of the bottom-left rounding. Both read the parameters first.
 */
#include "items/nonduct/ItemClass1208.h"

#include "items/model/Pattern3d.h"

namespace {

constexpr double RoundedDimensionLineOffset = 1.5;
constexpr double RoundedRadiusNoteAngle = 135;

} // namespace

ItemClass1208::ItemClass1208(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addDimensions({{250, 197, UnitKindLength}, {200, 50, UnitKindLength}, {35, 69, UnitKindLength}});
    this->patternNumber = patternNumber;
}

int ItemClass1208::takeDimensionRecord(const DimensionRecord& record)
{
    return takeRecordDimensions(record, 1, 3);
}

void ItemClass1208::readDimensions()
{
    ensureCalculated();
    // The letters are crossed against the parameter names: W is the vertical side and H the
    // horizontal one.
    W = parameterValue(Height);
    H = parameterValue(Width);
    r = parameterValue(CornerRadius);
}

int ItemClass1208::checkDimensions(int)
{
    // Read first because the radius sets the lower limits of both sides: with r 35, the height
    // needs 70 plus a unit scale and the width 70.
    readDimensions();
    if (!parameterInRange(Height, unitScale() + 2 * r, NoUpperLimit()))
        return Height;
    if (!parameterInRange(Width, 2 * r, NoUpperLimit()))
        return Width;
    if (!parameterInRange(CornerRadius, 0, NoUpperLimit()))
        return CornerRadius;
    return DimensionsValid;
}

void ItemClass1208::developFlatPattern()
{
    readDimensions();
    resetParts(1);
    beginPart();
    // Clockwise from the top edge, the pen at the plate's top-left corner.
    drawRoundedRectangle(W, H, 1, r, 0, 0, 0, 0);
    finishPlate();
}

void ItemClass1208::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    const int s = segmentSetting();
    const Point3D c0(0, 0, 0);
    const Point3D c1 = c0.plusY(W - 2 * r);
    // Clockwise from the bottom left; each arc covers the quarter turn from its angle to 90 more.
    const Point3D centres[4] = {c0, c1, c1.plusX(H - 2 * r), c0.plusX(H - 2 * r)};
    const double angles[4] = {180, 90, 0, -90};
    Point3D a[4], b[4];
    for (int k = 0; k < 4; ++k) {
        a[k] = centres[k].polarXY(r, angles[k] + 90);
        b[k] = centres[k].polarXY(r, angles[k]);
        model->addArc(centres[k], r, angles[k], angles[k] + 90, ModelViews, s, StyleModelLine);
    }
    for (int k = 0; k < 4; ++k)
        model->addLine(b[k], a[(k + 1) % 4], ModelViews, StyleModelLine);
    // Half a radius outside the left side and level with the bottom edge, so the line of length W
    // spans the full height. q2 does the same above the top edge.
    const Point3D q1 = a[0].plusX(-RoundedDimensionLineOffset * r);
    const Point3D q2 = a[1].plusY(RoundedDimensionLineOffset * r);
    model->addLine(q1, q1.plusY(W), ModelViews, StyleAnnotationLine);
    model->addLine(q2, q2.plusX(H), ModelViews, StyleAnnotationLine);
    model->annotateDimension(Height, q1.plusY(W / 2), NoteViews, 0, 0);
    model->annotateDimension(Width, q2.plusX(H / 2), NoteViews, 0, 0);
    model->annotateDimension(CornerRadius, c1.polarXY(r, RoundedRadiusNoteAngle), NoteViews, 0, 0);
}
