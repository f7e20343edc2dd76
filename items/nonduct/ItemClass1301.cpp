/*
 * Develops and models a link plate from theta, the angle at which the outer tangents touch both
 * round ends. readDimensions halves the diameters and derives theta and the side's run; the check,
 * the development and the model call it before using them. Both drawings keep the first centre at
 * the origin and the second at (0, -L).
 */
#include "items/nonduct/ItemClass1301.h"

#include "foundation/Trig.h"
#include "items/model/Pattern3d.h"

#include <cmath>

namespace {

constexpr int LinkClockwise = 1;
constexpr double LinkAngleTolerance = 0.01;

} // namespace

ItemClass1301::ItemClass1301(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addDimensions({{600, 97, UnitKindLength}, {180, 96, UnitKindLength}, {200, 194, UnitKindLength},
                   {125, 194, UnitKindLength}, {350, 205, UnitKindLength}});
    this->patternNumber = patternNumber;
}

int ItemClass1301::takeDimensionRecord(const DimensionRecord& record)
{
    return takeRecordDimensions(record, 1, 5);
}

void ItemClass1301::readDimensions()
{
    ensureCalculated();
    r0 = parameterValue(FirstDiameter) / 2;
    r1 = parameterValue(SecondDiameter) / 2;
    h0 = parameterValue(FirstHole) / 2;
    h1 = parameterValue(SecondHole) / 2;
    L = parameterValue(Distance);
    // The tangent points lie theta either side of straight down from both centres, where cos theta
    // = (r0 - r1) / L. The defaults give 210 / 350 = 0.6, so theta is 53.13, dx 168 and dy 224. A
    // distance of 0 or less is kept out of arccosd and leaves theta 0.
    theta = L > 0 ? arccosd(r0 - r1, L, false, LinkAngleTolerance) : 0;
    dx = (r0 - r1) * sind(theta);
    dy = L - (r0 - r1) * cosd(theta);
}

int ItemClass1301::checkDimensions(int)
{
    readDimensions();
    // Ends of no size and holes of less than none draw outlines turned inside out.
    if (!(r0 > 0))
        return FirstDiameter;
    if (!(r1 > 0))
        return SecondDiameter;
    if (!(h0 >= 0 && h0 < r0))
        return FirstHole;
    if (!(h1 >= 0 && h1 < r1))
        return SecondHole;
    // A distance of 0 or less ends here too, as both hole radii are at least 0 by now. The
    // defaults pass with 100 + 62.5 against 350.
    if (h0 + h1 >= L)
        return Distance;
    // 0: the second end lies within the first; 180: the first within the second.
    if (theta <= 0 || theta >= 180)
        return DimensionsRefused;
    return DimensionsValid;
}

void ItemClass1301::developFlatPattern()
{
    readDimensions();
    resetParts(1);
    beginPart();
    if (h0 > 0)
        drawCircleHole(h0, 0, 0, 0);
    if (h1 > 0) {
        moveBy(0, -L);
        drawCircleHole(h1, 0, 0, 0);
        resetCurrentPoint();
    }
    // This move is relative to the first centre, hence the reset after the second hole. The
    // defaults start at (240, -180), and the side then ends at (72, -404), the second end's own
    // tangent point.
    moveBy(r0 * sind(theta), -r0 * cosd(theta));
    beginOutline();
    lineBy(-dx, -dy);
    arcBy(r1, theta + 270, 270 - theta, LinkClockwise);
    lineBy(-dx, dy);
    arcBy(r0, 270 - theta, theta + 270, LinkClockwise);
    finishOutline();
    finishPlate();
}

void ItemClass1301::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    const int s = segmentSetting();
    const Point3D first(0, 0, 0), second(0, -L, 0);
    const double sn = sind(theta), cs = cosd(theta);
    // Both ends of a side are found from their own centres in the same direction, so dx and dy are
    // not needed here.
    model->addLine(first.plus(r0 * sn, -r0 * cs, 0), second.plus(r1 * sn, -r1 * cs, 0), ModelViews, StyleModelLine);
    model->addLine(first.plus(-r0 * sn, -r0 * cs, 0), second.plus(-r1 * sn, -r1 * cs, 0), ModelViews, StyleModelLine);
    // Model arcs run anticlockwise: over the top of the first end and under the second.
    model->addArc(first, r0, theta + 270, 270 - theta, ModelViews, s, StyleModelLine);
    model->addArc(second, r1, 270 - theta, theta + 270, ModelViews, s, StyleModelLine);
    model->addCircle(h0, first, ModelViews, s);
    model->addCircle(h1, second, ModelViews, s);
    model->addLine(second, first, ModelViews, StyleAnnotationLine);
    model->annotateDimension(FirstDiameter, first.plusY(r0), NoteViews, 0, 0);
    model->annotateDimension(SecondDiameter, second.plusY(-r1), NoteViews, 0, 0);
    model->annotateDimension(FirstHole, first, NoteViews, 0, 0);
    model->annotateDimension(SecondHole, second, NoteViews, 0, 0);
    model->annotateDimension(Distance, MidPoint3D(first, second), NoteViews, 0, 0);
}
