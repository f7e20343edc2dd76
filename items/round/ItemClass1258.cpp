#include "items/round/ItemClass1258.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/model/ItemInternal.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cmath>

namespace {

enum : int { HipWidth, HipDepth, HipRise, HipAngle, HipSkirt };

// The seam's two sides: the slopes' edges and the hips' edges.
constexpr int HipCapSlopeSide = 0, HipCapHipSide = 1;
// The fold notch's size is the item's default.
constexpr double HipCapFoldNotch = -1;
constexpr int HipFaceEdges = 15;
constexpr int HipWidthPlacement = 45, HipDepthPlacement = 54, HipPlacement = 9, HipSkirtPlacement = 27;

} // namespace

ItemClass1258::ItemClass1258(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addParameter(InDatabaseUnits(new Parameter(HipWidth, 600, 120, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(HipDepth, 400, 50, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(HipRise, 200, 197, UnitKindLength)));
    addParameter(new Parameter(HipAngle, 45, 3, UnitKindPlain));
    addParameter(InDatabaseUnits(new Parameter(HipSkirt, 50, 1047, UnitKindLength)));
    this->patternNumber = patternNumber;
}

void ItemClass1258::readDimensions()
{
    ensureCalculated();
    width = parameterValue(HipWidth);
    depth = parameterValue(HipDepth);
    rise = parameterValue(HipRise);
    hipAngle = parameterValue(HipAngle);
    skirt = parameterValue(HipSkirt);
    // The run is rise / tan(angle), taken through sine and cosine so that 90 degrees is a vertical hip
    // (no run) rather than a failed tangent. A hip angle of 0 lies flat: the longest run the cap allows,
    // not none.
    const double s = sind(hipAngle), c = cosd(hipAngle);
    if (c <= 0)
        run = 0;
    else if (s <= 0)
        run = width / 2;
    else
        run = rise * c / s;
    run = std::min(run, width / 2);
}

// ------------------------------------------------------------------------------------------------
// Flat parts: the seam edges with their fold notches, the end edges on the duct's connector

void ItemClass1258::beginCapPart()
{
    beginPart();
    beginIsland(IslandOuter, 1);
    resetCurrentPoint();
}

void ItemClass1258::finishCapPart()
{
    finishIsland(1, 0);
    finishPart(0, 0);
}

// A seam edge of a slope or a hip, one path: a skirt line, a fold, the first slant, a fold where it meets
// the second slant at the ridge (or a mark at an apex), the second slant, a fold and a skirt line. Without a
// skirt a slope leaves out the skirt lines and their folds; a hip keeps its folds.
void ItemClass1258::drawSeamEdge(int side, double firstSkirt, double dx1, double dy1, bool apex, double dx2,
                                 double dy2, double lastSkirt)
{
    const bool skirtFolds = skirt != 0 || side == HipCapHipSide;
    auto fold = [&] { addSeamNotch(1, side, HipCapFoldNotch); };
    useSeam(1, side, 1, 0);
    beginSeamPath(LeftSide, CutLayer);
    if (skirtFolds) {
        lineBy(0, firstSkirt);
        fold();
    }
    lineBy(dx1, dy1);
    if (apex)
        addMarkElement(0);
    else
        fold();
    lineBy(dx2, dy2);
    if (skirtFolds) {
        fold();
        lineBy(0, lastSkirt);
    }
    finishPath();
}

// An end edge on the duct's connector, between two corner notches of the skirt's height.
void ItemClass1258::drawEndEdge(int side, double dx)
{
    useEndConnector(1, 0, 1, 0);
    connectorNotchPath(1, side, 0, skirt);
    beginConnectorPath(LeftSide, CutLayer);
    lineBy(dx, 0);
    finishPath();
    connectorNotchPath(0, side, 0, skirt);
}

// Both slopes in one part, the ridge across its middle: up one hip edge and the skirt, the end edge, down
// the other hip edge, the other end edge.
void ItemClass1258::drawRidgeSlopes(double slope)
{
    const double e = run, s = skirt;
    beginCapPart();
    drawSeamEdge(HipCapSlopeSide, s, e, slope, false, -e, slope, s);
    drawEndEdge(HipCapSlopeSide, width);
    drawSeamEdge(HipCapSlopeSide, -s, -e, -slope, false, e, -slope, -s);
    drawEndEdge(HipCapSlopeSide, -width);
    finishCapPart();
}

// One slope as a triangle when the hips meet in the middle: its apex marked.
void ItemClass1258::drawTriangularSlope(double slope)
{
    beginCapPart();
    drawSeamEdge(HipCapSlopeSide, skirt, run, slope, true, run, -slope, -skirt);
    drawEndEdge(HipCapSlopeSide, -width);
    finishCapPart();
}

// A hip: a triangle over the depth on its skirt.
void ItemClass1258::drawHip(double hipHeight)
{
    const double b = depth / 2;
    beginCapPart();
    drawSeamEdge(HipCapHipSide, skirt, b, hipHeight, true, b, -hipHeight, -skirt);
    drawEndEdge(HipCapHipSide, -depth);
    finishCapPart();
}

void ItemClass1258::developFlatPattern()
{
    readDimensions();
    resetParts(1);
    const double slope = std::hypot(rise, depth / 2);
    if (width / 2 > run) {
        drawRidgeSlopes(slope);
    } else {
        drawTriangularSlope(slope);
        drawTriangularSlope(slope);
    }
    const double hipHeight = std::hypot(run, rise);
    drawHip(hipHeight);
    drawHip(hipHeight);
}

int ItemClass1258::checkDimensions(int)
{
    const double u = unitScale();
    for (int n : {HipWidth, HipDepth, HipRise})
        if (!parameterInRange(n, u, NoUpperLimit()))
            return n;
    if (!parameterInRange(HipAngle, 0, 90))
        return HipAngle;
    if (!parameterInRange(HipSkirt, 0, NoUpperLimit()))
        return HipSkirt;
    return DimensionsValid;
}

void ItemClass1258::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    const double W = width, D = depth, t = rise, e = run;
    const Point3D a(-W / 2, 0, D / 2), b(-W / 2 + e, t, 0), c(W / 2 - e, t, 0), e2(W / 2, 0, D / 2),
        f(-W / 2, 0, -D / 2), g(W / 2, 0, -D / 2);
    model->addQuadFace(a, b, c, e2, HipFaceEdges, -1, 0, 0);
    model->addQuadFace(f, g, c, b, HipFaceEdges, -1, 0, 0);
    model->addQuadFace(a, b, b, f, HipFaceEdges, -1, 0, 0);
    model->addQuadFace(e2, g, c, c, HipFaceEdges, -1, 0, 0);
    model->addRectangularRun(skirt, Point3D(0, 0, 0), W, D, 180, 3, 0, 0, 0, 0);
    if (secondPass)
        return;
    model->annotateDimension(HipWidth, Point3D(0, 0, D / 2), HipWidthPlacement, 0, 0);
    model->annotateDimension(HipDepth, Point3D(-W / 2, 0, 0), HipDepthPlacement, 0, 0);
    model->annotateDimension(HipRise, Point3D(0, t / 2, 0), HipPlacement, 0, 0);
    model->annotateDimension(HipAngle, a.polarXY(t / 2, hipAngle / 2), HipPlacement, 0, 0);
    model->annotateDimension(HipSkirt, e2.minusY(skirt / 2), HipSkirtPlacement, 0, 0);
}

void ItemClass1258::declareConnectors()
{
    declareConnector(HipWidth, HipDepth, 1, -1, "", 1);
    declareSeam(0, 1, "");
}
