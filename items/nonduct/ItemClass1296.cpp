/*
 * Turns the parameters into a one-part flat pattern and a matching line model of a plate with a
 * hole grid. readDimensions fills the member values that the check, the development and the model
 * work from, so those three call it before using them. One grid limit serves them all: the check
 * refuses a grid over it, and both drawings leave it out. Both also put the unchamfered top left
 * corner at the origin, with y negative downwards.
 */
#include "items/nonduct/ItemClass1296.h"

#include "foundation/Trig.h"
#include "items/model/Pattern3d.h"

#include <cmath>

namespace {

constexpr int TabAnticlockwise = 0;

// The whole part of a count, kept within what an int holds.
int TabCount(double value)
{
    // Fractions are cut off, so 2.9 gives 2, and a negative count gives 0. A count above the limit
    // becomes 100001, as converting a huge double to int is undefined; with at least one line the
    // other way the grid is still refused.
    const double whole = std::trunc(value);
    return whole > ItemClass1296::MostHoles ? int(ItemClass1296::MostHoles) + 1 : whole < 0 ? 0 : int(whole);
}

} // namespace

ItemClass1296::ItemClass1296(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    // A value's place in this list is its parameter number, so the order must stay that of the
    // header's enum. The defaults put the holes in the tab: columns at x 75 and 100, between its
    // sides at 50 and 125.
    addDimensions({{50, 208, UnitKindLength},   {75, 2, UnitKindLength},     {75, 210, UnitKindLength},
                   {75, 2422, UnitKindLength},  {75, 1185, UnitKindLength},  {75, 1458, UnitKindLength},
                   {100, 1459, UnitKindLength}, {25, 1389, UnitKindLength},  {25, 1389, UnitKindLength},
                   {6.25, 194, UnitKindLength}, {2, 206, UnitKindPlain},     {2, 207, UnitKindPlain},
                   {12.5, 6, UnitKindLength},   {25, 160, UnitKindLength}});
    this->patternNumber = patternNumber;
}

void ItemClass1296::readDimensions()
{
    ensureCalculated();
    L = parameterValue(HeadLeft);
    B = parameterValue(TabWidth);
    Rw = parameterValue(HeadRight);
    Tl = parameterValue(TabLength);
    Hh = parameterValue(HeadHeight);
    Gx = parameterValue(GridX);
    Gy = parameterValue(GridY);
    Px = parameterValue(ColumnPitch);
    Py = parameterValue(RowPitch);
    d = parameterValue(HoleDiameter);
    nx = TabCount(parameterValue(Columns));
    ny = TabCount(parameterValue(Rows));
    Rf = parameterValue(FilletRadius);
    Cl = parameterValue(ChamferLength);
    c = cosd(45) * Cl;
    // The chamfers take c off both ends of the top edge: the defaults give c = 17.68 and Tw = 200
    // - 35.36 = 164.64.
    Tw = Rw + B + L - 2 * c;
    r = d / 2;
}

bool ItemClass1296::gridTooLarge() const
{
    // Multiplied as doubles, since two capped counts make about 10^10, beyond a 32-bit int.
    // Exactly 100000 holes still pass.
    return double(nx) * double(ny) > MostHoles;
}

int ItemClass1296::checkDimensions(int showMessages)
{
    readDimensions();
    if (gridTooLarge())
        return DimensionsRefused;
    return partCheckAfterDeveloping(showMessages);
}

void ItemClass1296::developFlatPattern()
{
    readDimensions();
    resetParts(1);
    beginPart();
    if (!gridTooLarge()) {
        setPenPosition(Gx, -Gy);
        drawHoleGrid(nx, ny, Px, -Py, d);
    }
    // The outline runs clockwise from the left end of the shortened top edge. The straights next
    // to a fillet give up Rf to it, and the last chamfer brings the pen back to (c, 0).
    setPenPosition(c, 0);
    beginOutline();
    lineByPolar(Tw, 0);
    lineByPolar(Cl, 315);
    lineByPolar(Hh - c, 270);
    lineByPolar(Rw - Rf, 180);
    arcBy(Rf, 90, 180, TabAnticlockwise);
    lineByPolar(Tl - Rf, 270);
    lineByPolar(B, 180);
    lineByPolar(Tl - Rf, 90);
    arcBy(Rf, 0, 90, TabAnticlockwise);
    lineByPolar(L - Rf, 180);
    lineByPolar(Hh - c, 90);
    lineByPolar(Cl, 45);
    finishOutline();
    finishPlate();
}

void ItemClass1296::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    const int s = segmentSetting();
    const double right = L + B + Rw;
    // Same clockwise path as the flat outline; the edge loop below depends on this order and on
    // the fillets starting at indexes 4 and 8.
    const Point3D corners[] = {
        Point3D(c, 0, 0),           Point3D(right - c, 0, 0),          Point3D(right, -c, 0),
        Point3D(right, -Hh, 0),     Point3D(L + B + Rf, -Hh, 0),       Point3D(L + B, -Hh - Rf, 0),
        Point3D(L + B, -Hh - Tl, 0), Point3D(L, -Hh - Tl, 0),          Point3D(L, -Hh - Rf, 0),
        Point3D(L - Rf, -Hh, 0),    Point3D(0, -Hh, 0),                Point3D(0, -c, 0)};
    const int count = int(sizeof corners / sizeof corners[0]);
    // Ten straight edges; the fillets join corners 4 to 5 and 8 to 9.
    for (int i = 0; i < count; ++i)
        if (i != 4 && i != 8)
            model->addLine(corners[i], corners[(i + 1) % count], ModelViews, StyleModelLine);
    model->addArc(Point3D(L + B + Rf, -Hh - Rf, 0), Rf, 90, 180, ModelViews, s, StyleModelLine);
    model->addArc(Point3D(L - Rf, -Hh - Rf, 0), Rf, 0, 90, ModelViews, s, StyleModelLine);
    if (!gridTooLarge())
        model->addCircleGrid(Point3D(Gx, -Gy, 0), nx, ny, Px, -Py, d, s);
    // The first hole's place: from the left edge and down from the top edge.
    const Point3D first(Gx, -Gy, 0);
    model->addLine(Point3D(0, -Gy, 0), first, ModelViews, StyleAnnotationLine);
    model->addLine(Point3D(Gx, 0, 0), first, ModelViews, StyleAnnotationLine);
    const struct {
        int parameter;
        Point3D at;
    } notes[] = {{HeadLeft, Point3D(L / 2, -Hh, 0)},
                 {TabWidth, Point3D(L + B / 2, -Hh - Tl, 0)},
                 {HeadRight, Point3D(L + B + Rw / 2, -Hh, 0)},
                 {TabLength, Point3D(L + B, -Hh - Tl / 2, 0)},
                 {HeadHeight, Point3D(0, -Hh / 2, 0)},
                 {GridX, Point3D(Gx / 2, -Gy, 0)},
                 {GridY, Point3D(Gx, -Gy / 2, 0)},
                 {ColumnPitch, Point3D(Gx + Px / 2, -Gy, 0)},
                 {RowPitch, Point3D(Gx, -Gy - Py / 2, 0)}};
    for (const auto& note : notes)
        model->annotateDimension(note.parameter, note.at, NoteViews, 0, 0);
}
