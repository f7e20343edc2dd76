#include "items/rectangular/ItemClass1353.h"

#include "geometry/Island.h"
#include "items/model/Pattern3d.h"

ItemClass1353::ItemClass1353(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addDimensions({{50, 400}, {1, 200}, {197, 600}, {4610, 16.4}, {4611, 25}, {4612, 13.7}, {4613, 21.8}});
    this->patternNumber = patternNumber;
}

void ItemClass1353::upgradeParameters()
{
    classWord = 1;
    if (parameterSetVersion < 2) {
        addDimensions({{199, 18.4}}, EndFlange);
        addOption(new RangeOption(NotchSize, 0, 0, 100, 105, UnitKindPlain));
        addOption(new IntegerOption(NotchAngle, 0, 0, 90, 106, UnitKindPlain));
        parameterSetVersion = 2;
    }
}

void ItemClass1353::readDimensions()
{
    ensureCalculated();
    W = parameterValue(Width);
    D = parameterValue(Depth);
    L = parameterValue(Length);
    f3 = parameterValue(SideTab);
    f4 = parameterValue(FirstFold);
    f5 = parameterValue(SeamAllowance);
    f6 = parameterValue(EdgeStrip);
    f7 = parameterValue(EndFlange);
}

// ------------------------------------------------------------------------------------------------
// Flat pattern

void ItemClass1353::foldNotch()
{
    addNotch(optionValue(NotchSize), optionValue(NotchAngle));
}

void ItemClass1353::drawEndPiece(bool mirrored)
{
    // The end pieces sit inside the wrapper: a material thickness less on every side.
    const double t2 = 2 * materialThickness(), w = W - t2, d = D - t2;
    beginPart();
    beginIsland(IslandOuter, 1);
    beginPath(1, 0);
    lineByPolar(w, 0);
    lineByPolar(f6, 270);
    foldNotch();
    lineByPolar(f3, 270);
    foldNotch();
    lineByPolar(f4, 270);
    lineByPolar(f7, 0);
    lineByPolar(d, 270);
    lineByPolar(f7, 180);
    lineByPolar(f7, 270);
    lineByPolar(w, 180);
    lineByPolar(f7, 90);
    lineByPolar(f7, 180);
    lineByPolar(d, 90);
    lineByPolar(f7, 0);
    lineByPolar(f4, 90);
    foldNotch();
    lineByPolar(f3, 90);
    foldNotch();
    lineByPolar(f6, 90);
    finishPath();
    finishIsland(1, 0);
    finishPart(1, 0);
    if (mirrored)
        mirrorPart(-1, 0);
}

void ItemClass1353::drawWrapper()
{
    beginPart();
    beginIsland(IslandOuter, 1);
    beginPath(1, 0);
    // Along the open side's edge: depth, width, depth and the seam allowance, folds notched.
    for (double run : {D, W, D}) {
        lineByPolar(run, 0);
        foldNotch();
    }
    lineByPolar(f5, 0);
    // The right end: edge strip, side tab, edge strip.
    lineByPolar(f6, 270);
    lineByPolar(f3, 0);
    lineByPolar(L - 2 * f6, 270);
    lineByPolar(f3, 180);
    lineByPolar(f6, 270);
    lineByPolar(f5, 180);
    for (double run : {D, W, D}) {
        foldNotch();
        lineByPolar(run, 180);
    }
    foldNotch();
    lineByPolar(f5, 180);
    // The left end mirrors the right one, so the wrapper closes on its start.
    lineByPolar(f6, 90);
    lineByPolar(f3, 180);
    lineByPolar(L - 2 * f6, 90);
    lineByPolar(f3, 0);
    lineByPolar(f6, 90);
    lineByPolar(f5, 0);
    foldNotch();
    finishPath();
    finishIsland(1, 0);
    finishPart(1, 0);
}

void ItemClass1353::developFlatPattern()
{
    readDimensions();
    resetParts(1);
    setTitle(1352);
    drawEndPiece(false);
    setTitle(1353);
    drawEndPiece(true);
    setTitle(1108);
    drawWrapper();
}

// ------------------------------------------------------------------------------------------------
// Model: W along x, L along y, D down z; the open side at z = 0

void ItemClass1353::fillModel(Pattern3d* model)
{
    readDimensions();
    // The walls: a box W long along x, L across y and D deep, open on top; its ends are the wrapper's
    // depth sides, its sides across y the end pieces.
    model->addMitredBox(Point3D(0, L / 2, -D / 2), L, D, W, 0, 0, 0, 1, 90, 90);
    // Each end piece's flanges lie on the wrapper inside the box; its long flange folds over the open side.
    for (double y0 : {0.0, L}) {
        const double in = y0 == 0 ? 1 : -1;
        const Point3D a(0, y0, 0), b(W, y0, 0), c(W, y0, -D), d(0, y0, -D);
        addSolidQuad(*model, a, d, d.plusY(in * f7), a.plusY(in * f7), 15);
        addSolidQuad(*model, d, c, c.plusY(in * f7), d.plusY(in * f7), 15);
        addSolidQuad(*model, c, b, b.plusY(in * f7), c.plusY(in * f7), 15);
        addSolidQuad(*model, a, b, b.plusY(in * f4), a.plusY(in * f4), 15);
        addSolidQuad(*model, a.plusY(in * f4), b.plusY(in * f4), b.plus(0, in * f4, -f3), a.plus(0, in * f4, -f3), 15);
    }
    model->annotateDimension(Width, Point3D(W / 2, 0, 0), AllViews, 0, 0);
    model->annotateDimension(Depth, Point3D(W, 0, -D / 2), AllViews, 0, 0);
    model->annotateDimension(Length, Point3D(W, L / 2, 0), AllViews, 0, 0);
    model->annotateDimension(FirstFold, Point3D(W / 2, f4 / 2, 0), AllViews, 0, 0);
    model->annotateDimension(SeamAllowance, Point3D(0, L / 2, -D), AllViews, 0, 0);
    model->annotateDimension(EdgeStrip, Point3D(0, L / 2, -f6 / 2), AllViews, 0, 0);
}
