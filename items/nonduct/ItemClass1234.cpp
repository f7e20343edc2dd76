/*
 * Lays out a channel with tapering side flaps, one end flap and four slots as a single blank, and
 * draws its side and top views. readDimensions reloads the sizes and refills the slots list, which
 * the flat pattern and the model use and then empty. Both drawings keep the centre of the base at
 * the origin, so the slots need no shifting.
 */
#include "items/nonduct/ItemClass1234.h"

#include "items/model/Pattern3d.h"

#include <algorithm>

ItemClass1234::ItemClass1234(int32_t patternNumber)
{
    // Shown flat (2) and never turned, also when read from a file.
    modelHintA = 2;
    if (patternNumber == 0)
        return;
    // The order has to match the enum from Width to SlotWidth.
    addDimensions({{700, 50, UnitKindLength}, {1200, 120, UnitKindLength}, {500, 197, UnitKindLength},
                   {75, 199, UnitKindLength}, {500, 205, UnitKindLength}, {425, 204, UnitKindLength},
                   {300, 1048, UnitKindLength}, {75, 1387, UnitKindLength}, {50, 1386, UnitKindLength}});
    this->patternNumber = patternNumber;
}

void ItemClass1234::readDimensions()
{
    slots.deleteAllObjects();
    ensureCalculated();
    W = parameterValue(Width);
    L = parameterValue(Length);
    H1 = parameterValue(RightHeight);
    H2 = parameterValue(LeftHeight);
    Sy = parameterValue(RowDistance);
    Sx = parameterValue(ColumnDistance);
    E = parameterValue(EndDistance);
    a = parameterValue(SlotLength);
    b = parameterValue(SlotWidth);
    // Half the smaller side is the largest corner radius that fits, whichever of a and b is
    // longer, and gives the slots fully rounded ends.
    const RectanglePanel slot(this, a, b, std::min(a, b) / 2, 0, 0, 0, -1);
    // The grid starts at the lower left slot. With L 1200, E 300, Sx 425 and Sy 500 the columns
    // lie at x -125 and 300 and the rows at y -250 and 250.
    slot.addGrid(L / 2 - E - Sx, -Sy / 2, Sx, Sy, 2, 2, slots);
}

int ItemClass1234::checkDimensions(int showMessages)
{
    // A base of no size, or flaps and slots of less than none, turn the blank's outline inside out.
    for (int n : {Width, Length})
        if (!parameterInRange(n, unitScale(), NoUpperLimit()))
            return n;
    for (int n : {RightHeight, LeftHeight, SlotLength, SlotWidth})
        if (!parameterInRange(n, 0, NoUpperLimit()))
            return n;
    // The slot distances have no range test above; slots lying outside the base are left to this
    // check.
    return partCheckAfterDeveloping(showMessages);
}

void ItemClass1234::developFlatPattern()
{
    readDimensions();
    resetParts(1);
    beginPart();
    // The outline runs clockwise from the upper flap's right-hand tip. With L 1200, W 700, H1 500
    // and H2 75 that is (600, 850).
    moveBy(L / 2, W / 2 + H1);
    beginOutline();
    lineByPolar(H1, 270);
    addSectionSizedElement(0, 0);
    lineByPolar(W, 270);
    addSectionSizedElement(0, 0);
    lineByPolar(H1, 270);
    // The flap's free edge rises by H1 - H2 towards the left, here from (600, -850) to (-600,
    // -425).
    lineBy(-L, H1 - H2);
    lineByPolar(H2, 90);
    // From here the path goes round the end flap, which sticks out H2 beyond the base, and back to
    // the upper side flap.
    lineByPolar(H2, 180);
    lineByPolar(W, 90);
    lineByPolar(H2, 0);
    lineByPolar(H2, 90);
    lineBy(L, H1 - H2);
    finishOutline();
    finishPlate();
    // Needs the slots filled by readDimensions, so the list is emptied afterwards.
    cutOutPanels(slots);
    slots.deleteAllObjects();
}

void ItemClass1234::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    constexpr int side = 9, top = 18;
    // The side view is centred on half of H1. Its top edge is level, and the left end reaches down
    // H2 from it.
    const Point3D s0(-L / 2, H1 / 2, 0), s1(L / 2, H1 / 2, 0), s2(L / 2, -H1 / 2, 0), s3(-L / 2, H1 / 2 - H2, 0);
    model->addLine(s0, s1, side, StyleModelLine);
    model->addLine(s1, s2, side, StyleModelLine);
    model->addLine(s2, s3, side, StyleModelLine);
    model->addLine(s3, s0, side, StyleModelLine);
    const Point3D t0(-L / 2, W / 2, 0), t1(L / 2, W / 2, 0), t2(L / 2, -W / 2, 0), t3(-L / 2, -W / 2, 0);
    model->addLine(t0, t1, top, StyleModelLine);
    model->addLine(t1, t2, top, StyleModelLine);
    model->addLine(t2, t3, top, StyleModelLine);
    model->addLine(t3, t0, top, StyleModelLine);
    drawPanelOutlines(slots, Point3D(0, 0, 0));
    // A chain of dimension lines through slot centres: up by Sy, right by Sx, then by E to the
    // base's right end.
    const Point3D c0(L / 2 - E - Sx, -Sy / 2, 0), c1 = c0.plusY(Sy), c2 = c1.plus(Sx, 0, 0), c3 = c2.plus(E, 0, 0);
    model->addLine(c0, c1, top, StyleAnnotationLine);
    model->addLine(c1, c2, top, StyleAnnotationLine);
    model->addLine(c2, c3, top, StyleAnnotationLine);
    model->annotateDimension(Width, MidPoint3D(t1, t2), top, 0, 0);
    model->annotateDimension(Length, MidPoint3D(s0, s1), side, 0, 0);
    model->annotateDimension(RightHeight, MidPoint3D(s1, s2), side, 0, 0);
    model->annotateDimension(LeftHeight, MidPoint3D(s3, s0), side, 0, 0);
    model->annotateDimension(RowDistance, MidPoint3D(c0, c1), top, 0, 0);
    model->annotateDimension(ColumnDistance, MidPoint3D(c1, c2), top, 0, 0);
    model->annotateDimension(EndDistance, MidPoint3D(c2, c3), top, 0, 0);
    model->annotateDimension(SlotLength, Point3D(L / 2 - E, -Sy / 2 + b / 2, 0), top, 0, 0);
    model->annotateDimension(SlotWidth, Point3D(L / 2 - E - a / 2, -Sy / 2, 0), top, 0, 0);
    slots.deleteAllObjects();
}
