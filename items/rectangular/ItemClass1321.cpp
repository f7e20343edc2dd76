#include "items/rectangular/ItemClass1321.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/model/Def3DEllipse.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cmath>

ItemClass1321::ItemClass1321(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addDimensions({{50, 600}, {1, 400}, {155, 50}, {199, 50}, {1385, 25}, {194, 10}, {1387, 20}, {1458, 25}});
    this->patternNumber = patternNumber;
}

void ItemClass1321::upgradeParameters()
{
    if (boughtIn())
        for (int n : {int(Flange), int(SlotWidth), int(SlotLength), int(SlotOffset)})
            hideParameter(n);
}

void ItemClass1321::declareConnectors()
{
    if (boughtIn())
        declareConnector(Width, Depth, 1, -1, "", 1);
}

void ItemClass1321::readDimensions()
{
    ensureCalculated();
    W = parameterValue(Width);
    D = parameterValue(Depth);
    L = parameterValue(Lip);
    R = parameterValue(CornerRadius);
    if (isParameterActive(Flange)) {
        F = parameterValue(Flange);
        slotWidth = parameterValue(SlotWidth);
        slotLength = parameterValue(SlotLength);
        slotOffset = parameterValue(SlotOffset);
    } else {
        // The bought-in plate is sized by its opening: the flange is no narrower than its corners.
        F = std::max(R, 0.04 * unitScale());
        slotWidth = slotLength = slotOffset = 0;
        W -= 2 * R;
        D -= 2 * R;
    }
    slotsWanted = F > 0 && slotWidth > 0 && slotLength > 0;
    straightFlange = F - R;
}

int ItemClass1321::checkDimensions(int partCheck)
{
    const double least = 0.04 * unitScale();
    for (int n = Width; n <= Flange; ++n)
        if (!parameterInRange(n, least, NoUpperLimit()))
            return n;
    for (int n = Lip; n <= SlotOffset; ++n)
        if (!parameterInRange(n, 0, NoUpperLimit()))
            return n;
    readDimensions();
    if (R > F)
        return CornerRadius;
    if (partCheck && !checkPart(nullptr, false))
        return DimensionsRefused;
    return DimensionsValid;
}

// ------------------------------------------------------------------------------------------------
// Flat pattern: the opening's corners at (F + L, 0) and (F + L + D, W)

void ItemClass1321::drawFlangeCorner(double a, double s, double e, double b)
{
    lineByPolar(straightFlange, a);
    arcBy(R, s, e, 1);
    lineByPolar(straightFlange, b);
}

void ItemClass1321::developFlatPattern()
{
    readDimensions();
    resetParts(1);
    if (boughtIn())
        return;
    beginPart();
    if (slotsWanted) {
        // Round the opening from its first corner, a slot So out on each corner's diagonal.
        const double c = slotOffset * cosd(45);
        auto slot = [&](double turn) { drawSlotHole(slotLength, slotWidth, -1, 0, 0, turn); };
        moveByPolar(F + L, 0);
        moveByPolar(slotOffset, 225);
        slot(-45);
        moveByPolar(2 * c + W, 90);
        slot(45);
        moveByPolar(2 * c + D, 0);
        slot(-45);
        moveByPolar(2 * c + W, 270);
        slot(45);
        resetCurrentPoint();
    }
    // Clockwise from the origin, each side the lip's tab (W or D long, L out) and the flange's corner.
    beginIsland(IslandOuter, 1);
    beginPath(1, 0);
    for (int side = 0; side < 4; ++side) {
        const double a = NormaliseAngle(90 - 90 * side);
        lineByPolar(side % 2 == 0 ? W : D, a);
        lineByPolar(L, a - 90);
        drawFlangeCorner(a, a + 90, a, a - 90);
        lineByPolar(L, a);
    }
    finishPath();
    finishIsland(1, 0);
    finishPart(1, 0);
}

// ------------------------------------------------------------------------------------------------
// Model: the plate in the plane x = 0, the opening y 0 to W and z -D to 0, the lips folded towards -x

void ItemClass1321::addCorner(Pattern3d& model, int i, const Point3D& corner, const Point3D& zFlange,
                              const Point3D& yFlange)
{
    const double E = straightFlange;
    // Outward along y and z at corner i: 0 (-y, +z), 1 (+y, +z), 2 (+y, -z), 3 (-y, -z).
    const double sy = (i == 1 || i == 2) ? 1 : -1, sz = i < 2 ? 1 : -1;
    const Point3D A = corner.plus(0, sy * E, sz * F), B = corner.plus(0, sy * F, sz * E);
    const Point3D C = corner.plus(0, sy * E, sz * E);
    addSolidQuad(model, corner, zFlange, A, C, 2);
    addSolidQuad(model, corner, yFlange, B, C, 2);
    if (R <= 0)
        return;
    const int segments = std::max(1, segmentSetting());
    // The arc drawn about C in the x-y plane, then turned into the plate's plane.
    auto arcAbout = [&](const Point3D& centre) {
        auto* arc = new Def3DArc(centre, R, 180 - 90 * i, 270 - 90 * i, 0, segments, 0, StyleModelLine,
                                 SpacingEqualAngles);
        arc->rotateAbout(centre, 0, 90, 0);
        return arc;
    };
    Def3DArc* arc = arcAbout(C);
    model.addFanToPoint(*arc, C, 0, 0);
    if (boughtIn()) {
        Def3DArc* lipArc = arcAbout(C.minusX(L));
        model.joinRings(*arc, *lipArc, 10, 0, 0, 0, 0, 0);
        delete lipArc;
    }
    delete arc;
}

void ItemClass1321::fillModel(Pattern3d* model)
{
    readDimensions();
    const int segments = segmentSetting();
    Point3D P[20];
    P[0] = Point3D(0, 0, 0);
    P[1] = P[0].plusY(W);
    P[2] = P[1].minusZ(D);
    P[3] = P[0].minusZ(D);
    P[4] = P[0].plusZ(F);
    P[5] = P[1].plusZ(F);
    P[6] = P[1].plusY(F);
    P[7] = P[2].plusY(F);
    P[8] = P[2].minusZ(F);
    P[9] = P[3].minusZ(F);
    P[10] = P[3].minusY(F);
    P[11] = P[0].minusY(F);
    for (int i = 12; i < 20; ++i)
        P[i] = P[i - 8].minusX(L);
    addSolidQuad(*model, P[0], P[1], P[2], P[3], 0);
    const int flanges[4][4] = {{0, 4, 5, 1}, {1, 6, 7, 2}, {2, 8, 9, 3}, {3, 10, 11, 0}};
    for (const auto& f : flanges)
        addSolidQuad(*model, P[f[0]], P[f[1]], P[f[2]], P[f[3]], 2);
    const int lipEdges = boughtIn() ? 10 : 15;
    const int lips[4][4] = {{4, 12, 13, 5}, {6, 14, 15, 7}, {8, 16, 17, 9}, {10, 18, 19, 11}};
    for (const auto& l : lips)
        addSolidQuad(*model, P[l[0]], P[l[1]], P[l[2]], P[l[3]], lipEdges);
    // Corner i lies between the flange point across z and the one across y.
    const int cornerFlanges[4][2] = {{4, 11}, {5, 6}, {8, 7}, {9, 10}};
    for (int i = 0; i < 4; ++i)
        addCorner(*model, i, P[i], P[cornerFlanges[i][0]], P[cornerFlanges[i][1]]);
    if (slotsWanted) {
        for (int i = 0; i < 4; ++i) {
            // A short run through the plate, its long side square to the corner's diagonal.
            const Point3D centre = P[i].polarYZ(slotOffset, NormaliseAngle(315 + 90 * i));
            model->beginGroup();
            model->addStraightRun(unitScale(), centre, slotWidth, slotLength, -1, 90, segments, 3, 0, 0, 0, 1, 0);
            model->endGroup();
            model->rotateGroup(centre, i % 2 == 1 ? 45 : -45, 0, 0);
        }
    }
    model->annotateDimension(Width, midpoint(P[12], P[13]), 9, 0, 0);
    model->annotateDimension(Depth, midpoint(P[14], P[15]), 36, 0, 0);
    model->annotateDimension(Flange, midpoint(P[1], P[6]), 9, 0, 0);
    model->annotateDimension(Lip, midpoint(P[5], P[13]), 9, 0, 0);
    if (boughtIn()) {
        // The plate's one connector stands on the opening, then the plate faces the viewer.
        model->addConnectorSolid(midpoint(P[2], P[0]).minusX(L), 90, 1, 0, 0, 0, 0);
        model->computeExtents();
        model->rotateAll(90, -90, 0);
    }
}
