#include "items/rectangular/ItemClass1337.h"

#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"
#include "geometry/ProfileSplitter.h"
#include "items/model/Pattern3d.h"

#include <memory>

namespace {

// Shortest sizes, in unit scales.
constexpr double BoxShortest = 0.2;

} // namespace

ItemClass1337::ItemClass1337(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addDimensions({{50, 400}, {1, 600}, {120, 100}, {1352, 100}, {1384, 25}, {1047, 40}, {1390, 5}, {1458, 40},
                   {1389, 40}});
    addOption(new ChoiceOption(CutBlank, 0, 67, NoYesChoices));
    this->patternNumber = patternNumber;
}

void ItemClass1337::readDimensions()
{
    ensureCalculated();
    W = parameterValue(Width);
    D = parameterValue(Depth);
    L = parameterValue(Length);
    T = parameterValue(Tab);
    V = parameterValue(Relief);
    F = parameterValue(Rim);
}

int ItemClass1337::checkDimensions(int)
{
    for (int n = Width; n <= Rim; ++n)
        if (!parameterInRange(n, BoxShortest * unitScale(), NoUpperLimit()))
            return n;
    return DimensionsValid;
}

// ------------------------------------------------------------------------------------------------
// Flat pattern

void ItemClass1337::drawReliefHoles(double side)
{
    const double d = parameterValue(HoleDiameter);
    saveDrawingState();
    moveBy(side * parameterValue(HoleDistance), V / 2);
    drawCircleHole(d / 2, 0, 0, 0);
    moveByPolar(parameterValue(HolePitch), side < 0 ? 180 : 0);
    drawCircleHole(d / 2, 0, 0, 0);
    restoreDrawingState();
}

void ItemClass1337::drawBlank(bool holes)
{
    beginPart();
    beginIsland(IslandOuter, 1);
    beginPath(1, 0);
    // The upper edge from the first tab, the reliefs V deep between the rims of W, D and W.
    lineByPolar(L, 90);
    lineByPolar(T, 0);
    lineByPolar(V + F, 90);
    lineByPolar(W, 0);
    lineByPolar(F, 270);
    lineBy(V, -V);
    if (holes)
        drawReliefHoles(-1);
    lineBy(V, V);
    lineByPolar(F, 90);
    lineByPolar(D, 0);
    lineByPolar(F, 270);
    lineBy(V, -V);
    if (holes)
        drawReliefHoles(1);
    lineBy(V, V);
    lineByPolar(F, 90);
    lineByPolar(W, 0);
    lineByPolar(V + F, 270);
    lineByPolar(T, 0);
    // Down the second tab and back along the lower edge.
    lineByPolar(L, 270);
    lineByPolar(T, 180);
    lineByPolar(V + F, 270);
    lineByPolar(W, 180);
    lineByPolar(F, 90);
    lineBy(-V, V);
    lineBy(-V, -V);
    lineByPolar(F, 270);
    lineByPolar(D, 180);
    lineByPolar(F, 90);
    lineBy(-V, V);
    lineBy(-V, -V);
    lineByPolar(F, 270);
    lineByPolar(W, 180);
    lineByPolar(V + F, 90);
    lineByPolar(T, 180);
    finishPath();
    finishIsland(1, 0);
    finishPart(1, 0);
}

void ItemClass1337::cutBlank()
{
    Part* blank = parts.at(0);
    if (!blank)
        return;
    std::unique_ptr<Part> rest(blank->clone());
    removePart(0);
    // The reliefs' tips lie at T + W + V and T + W + D + 3V; the cuts run through both tips of each.
    const double reach = V + F + unitScale();
    for (double x : {T + W + V, T + W + D + 3 * V}) {
        IslandPath profile("", 0);
        profile.append(new LineElement(x, -reach, x, L + reach));
        ProfileSplitter splitter;
        if (!splitter.buildFromProfile(*rest, profile, 0, 0) || splitter.build(true, true) <= 0)
            break;
        std::unique_ptr<Part> left(splitter.firstGroup(0, true));
        std::unique_ptr<Part> right(splitter.secondGroup(0, true));
        if (!left || !right)
            break;
        parts.insertAt(left.release(), -1);
        rest = std::move(right);
    }
    parts.insertAt(rest.release(), -1);
}

void ItemClass1337::drawBand()
{
    beginPart();
    beginIsland(IslandOuter, 1);
    beginPath(1, 0);
    // Up the first side (tab, notch, wall, notch, tab), over its rim, down the second and back.
    lineByPolar(T, 90);
    addSectionSizedElement(0, 0);
    lineByPolar(L, 90);
    addSectionSizedElement(0, 0);
    lineByPolar(T, 90);
    lineByPolar(V, 0);
    lineByPolar(F, 90);
    lineByPolar(D, 0);
    lineByPolar(F, 270);
    lineByPolar(V, 0);
    lineByPolar(T, 270);
    addSectionSizedElement(0, 0);
    lineByPolar(L, 270);
    addSectionSizedElement(0, 0);
    lineByPolar(T, 270);
    lineByPolar(V, 180);
    lineByPolar(F, 270);
    lineByPolar(D, 180);
    lineByPolar(F, 90);
    lineByPolar(V, 180);
    finishPath();
    finishIsland(1, 0);
    finishPart(1, 0);
}

void ItemClass1337::developFlatPattern()
{
    const double d = parameterValue(HoleDiameter);
    const bool holes = d > 0 && parameterValue(HoleDistance) > d / 2 && parameterValue(HolePitch) > d;
    readDimensions();
    resetParts(1);
    drawBlank(holes);
    if (optionValue(CutBlank) == 1)
        cutBlank();
    drawBand();
}

// ------------------------------------------------------------------------------------------------
// Model: the sleeve W along x, D along y, L up z, its rims F turned out at both ends

void ItemClass1337::fillModel(Pattern3d* model)
{
    readDimensions();
    const Point3D bottom[4] = {Point3D(0, 0, 0), Point3D(W, 0, 0), Point3D(W, D, 0), Point3D(0, D, 0)};
    Point3D top[4];
    for (int i = 0; i < 4; ++i)
        top[i] = bottom[i].plusZ(L);
    // The box operation's corners: the bottom face P0-P3 and the top face with P5 over P0, P4 over P1, P7
    // over P2 and P6 over P3; its four sides only (bits 4, 8, 16 and 32).
    const Point3D corners[8] = {bottom[0], bottom[1], bottom[2], bottom[3], top[1], top[0], top[3], top[2]};
    model->addBox(corners, 60, 60);
    Point3D bottomRim[4], topRim[4];
    const double out[4][2] = {{-F, -F}, {F, -F}, {F, F}, {-F, F}};
    for (int i = 0; i < 4; ++i) {
        bottomRim[i] = bottom[i].plus(out[i][0], out[i][1], 0);
        topRim[i] = top[i].plus(out[i][0], out[i][1], 0);
    }
    addBandFaces(*model, bottom, bottomRim, 15);
    addBandFaces(*model, top, topRim, 15);
    model->annotateDimension(Width, Point3D(W / 2, 0, L), AllViews, 0, 0);
    model->annotateDimension(Depth, Point3D(W, D / 2, L), AllViews, 0, 0);
    model->annotateDimension(Length, Point3D(0, 0, L / 2), AllViews, 0, 0);
    model->annotateDimension(Tab, Point3D(W, 0, L / 2), AllViews, 0, 0);
    model->annotateDimension(Relief, Point3D(0, 0, 0), AllViews, 0, 0);
    model->annotateDimension(Rim, Point3D(W / 2, -F / 2, L), AllViews, 0, 0);
}
