/*
 * Builds a regular polygon with rounded corners from a side length, a radius and a number of
 * sides. Reading the parameters also derives the interior angle and the corner setback, which the
 * check, the outline and the model share. The outline is walked side by side from the pen's start,
 * while the model is set out round the polygon's centre.
 */
#include "items/nonduct/ItemClass1203.h"

#include "foundation/Trig.h"
#include "items/model/Pattern3d.h"

#include <cmath>
#include <vector>

namespace {

constexpr int PolygonClockwise = 1;
constexpr int PolygonLeastSides = 3;
// Rounded corners are offered on polygons of up to this many sides.
constexpr int PolygonMostRoundedSides = 12;

} // namespace

ItemClass1203::ItemClass1203(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addDimensions({{200, 120, UnitKindLength}, {20, 69, UnitKindLength}, {5, 193, UnitKindPlain}});
    this->patternNumber = patternNumber;
}

int ItemClass1203::takeDimensionRecord(const DimensionRecord& record)
{
    return takeRecordDimensions(record, 1, 3);
}

void ItemClass1203::readDimensions()
{
    ensureCalculated();
    D = parameterValue(Side);
    r = parameterValue(CornerRadius);
    // A count of sides is a whole number; the bound keeps the conversion defined.
    const double sides = std::trunc(parameterValue(SideCount));
    // A count out of range becomes 0 or MostSides + 1, which checkDimensions still recognises as
    // wrong.
    n = sides > MostSides ? MostSides + 1 : sides < 0 ? 0 : int(sides);
    // Avoids dividing by 0 below; 1 is refused all the same, as fewer than three sides.
    if (n == 0)
        n = 1;
    a = (2.0 * n - 4) * 90 / n;
    // For 5 sides and r 20, a is 108 and t is 20 / tan 54 = 14.5.
    t = r / tand(a / 2);
}

int ItemClass1203::checkDimensions(int)
{
    if (!parameterInRange(Side, unitScale(), NoUpperLimit()))
        return Side;
    if (!parameterInRange(CornerRadius, 0, NoUpperLimit()))
        return CornerRadius;
    readDimensions();
    // Must come before t is used: with two sides a is 0 and t has no usable value.
    if (n < PolygonLeastSides || n > MostSides)
        return SideCount;
    if (n > PolygonMostRoundedSides && r > 0)
        return DimensionsRefused;
    // Two setbacks share each side, so t may take up half of it at most.
    return t >= 0 && t <= D / 2 ? DimensionsValid : DimensionsRefused;
}

void ItemClass1203::developFlatPattern()
{
    readDimensions();
    resetParts(1);
    beginPart();
    beginOutline();
    double b = 180;
    for (int i = 1; i <= n; ++i) {
        lineByPolar(D - 2 * t, b);
        const double next = NormaliseAngle(b - (180 - a));
        // The arc's centre lies to the right of the heading, so its angles are the headings plus
        // 90: 270 to 198 after a pentagon's first side.
        if (r > 0)
            arcBy(r, b + 90, next + 90, PolygonClockwise);
        b = next;
    }
    finishOutline();
    finishPlate();
}

void ItemClass1203::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    if (n < PolygonLeastSides || n > MostSides)
        return;
    const int s = segmentSetting();
    const double h = 180.0 / n;
    // Radius of the circle through the rounding centres, whose neighbours are D - 2t apart;
    // without rounding they are the sharp corners themselves.
    const double rho = (D / 2 - t) / sind(h);
    const Point3D origin(0, 0, 0);
    std::vector<Point3D> centres, firstTangents, secondTangents;
    for (int k = 0; k < n; ++k) {
        const double w = NormaliseAngle(270 - h - k * 360.0 / n);
        const Point3D c = origin.polarXY(rho, w);
        centres.push_back(c);
        firstTangents.push_back(c.polarXY(r, w + h));
        secondTangents.push_back(c.polarXY(r, w - h));
        if (r > 0)
            model->addArc(c, r, w - h, w + h, ModelViews, s, StyleModelLine);
    }
    for (int k = 0; k < n; ++k)
        model->addLine(secondTangents[k], firstTangents[(k + 1) % n], ModelViews, StyleModelLine);
    // The x of the sharp bottom-left corner, half a radius below the bottom side, so that the line
    // of length D spans corner to corner.
    const Point3D q = centres[0].plus(-t, -1.5 * r, 0);
    model->addLine(q, q.plusX(D), ModelViews, StyleAnnotationLine);
    model->annotateDimension(Side, q.plusX(D / 2), NoteViews, 0, 0);
    model->annotateDimension(CornerRadius, centres[0].polarXY(r, 270 - h), NoteViews, 0, 0);
}
