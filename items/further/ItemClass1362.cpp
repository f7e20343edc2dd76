#include "items/further/ItemClass1362.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/model/Def3DEllipse.h"
#include "items/model/Pattern3d.h"

#include <memory>

namespace {

constexpr int OctagonCutLayer = 0;
constexpr int OctagonPathCode = 1;
constexpr int OctagonClockwise = 1, OctagonAnticlockwise = 0;
constexpr double OctagonAngleTolerance = 0.01;
constexpr int OctagonJoinEdges = 10;
constexpr int OctagonSizePlacement = 27, OctagonRadiusPlacement = 9;
// Titles: the two cheeks, throat, heel, the inner and the outer diagonal faces.
constexpr int OctagonFirstCheek = 1352, OctagonSecondCheek = 1353, OctagonThroat = 1694, OctagonHeel = 1695;
constexpr int OctagonInnerDiagonal = 838, OctagonOuterDiagonal = 839;

} // namespace

ItemClass1362::ItemClass1362(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addParameter(InDatabaseUnits(new Parameter(Size, 250, 76, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(ThroatRadius, 125, 6, UnitKindLength)));
    addParameter(new Parameter(BendAngle, 90, 3, UnitKindPlain));
    this->patternNumber = patternNumber;
}

void ItemClass1362::readDimensions()
{
    ensureCalculated();
    D = parameterValue(Size);
    R = parameterValue(ThroatRadius);
    A = parameterValue(BendAngle);
    r = D / 2;
    q = r / cosd(22.5);
    s = ChordLength(q, 0, 45, false);
    F = 180 - A;
}

int ItemClass1362::checkDimensions(int)
{
    if (!(parameterValue(BendAngle) > 0))
        return BendAngle;
    readDimensions();
    return DimensionsValid;
}

double ItemClass1362::cornerRadius(int k) const
{
    const double radii[] = {R, R + r - s / 2, R + r + s / 2, R + D, R + D, R + r + s / 2, R + r - s / 2, R};
    return k >= 1 && k <= 8 ? radii[k - 1] : 0;
}

double ItemClass1362::cornerHeight(int k) const
{
    const double heights[] = {s / 2, r, r, s / 2, -s / 2, -r, -r, -s / 2};
    return k >= 1 && k <= 8 ? heights[k - 1] : 0;
}

void ItemClass1362::beginCornerEdge(int corner, int v)
{
    finishPath();
    useSeam(1, v, 1, corner);
    beginSeamPath(OctagonPathCode, OctagonCutLayer);
}

void ItemClass1362::beginPlainEdge()
{
    finishPath();
    beginPath(OctagonPathCode, OctagonCutLayer);
}

void ItemClass1362::drawCheek(int title, int outerCorner, int innerCorner, bool mirrored)
{
    const double Ri = R + r - s / 2, Ro = R + r + s / 2;
    setTitle(title);
    beginPart();
    beginIsland(IslandOuter, 0);
    beginPlainEdge();
    lineByPolar(s, 180);
    beginCornerEdge(outerCorner, 1);
    arcBy(Ro, 180, F, OctagonClockwise);
    beginPlainEdge();
    lineByPolar(s, 360 - A);
    beginCornerEdge(innerCorner, 1);
    arcBy(Ri, F, 180, OctagonAnticlockwise);
    finishPath();
    finishIsland(0, 0);
    if (mirrored)
        mirrorPart(-1, 0);
    finishPart(1, 0);
}

void ItemClass1362::drawStrip(int title, double radius, int firstCorner, int secondCorner)
{
    const double L = ArcLengthOfSweep(radius, 180, F, true);
    setTitle(title);
    beginPart();
    beginIsland(IslandOuter, 0);
    beginCornerEdge(firstCorner, 1);
    lineByPolar(L, 180);
    beginPlainEdge();
    lineByPolar(s, 90);
    beginCornerEdge(secondCorner, 1);
    lineByPolar(L, 0);
    beginPlainEdge();
    lineByPolar(s, 270);
    finishPath();
    finishIsland(0, 0);
    finishPart(1, 0);
}

void ItemClass1362::drawDiagonal(int title, double e, double c, int outerCorner, int innerCorner)
{
    // The face is a piece of the cone through the two corner arcs; laid flat, its corner arcs keep their
    // lengths on the cone's slant radii e / f and that plus s.
    const double f = sind(VectorAngle(r - s / 2, c - e, false, OctagonAngleTolerance));
    const double inner = e / f, G = s + inner, h = c * A / (2 * G);
    setTitle(title);
    beginPart();
    beginIsland(IslandOuter, 0);
    moveByPolar(G, 180 + h);
    beginCornerEdge(outerCorner, 0);
    arcBy(G, 180 + h, 180 - h, OctagonClockwise);
    beginPlainEdge();
    lineByPolar(s, 360 - h);
    beginCornerEdge(innerCorner, 0);
    arcBy(inner, 180 - h, 180 + h, OctagonAnticlockwise);
    beginPlainEdge();
    lineByPolar(s, 180 + h);
    finishPath();
    finishIsland(0, 0);
    finishPart(1, 0);
}

void ItemClass1362::developFlatPattern()
{
    readDimensions();
    resetParts(1);
    drawCheek(OctagonFirstCheek, 3, 2, false);
    drawCheek(OctagonSecondCheek, 6, 7, true);
    drawStrip(OctagonThroat, R, 1, 8);
    drawStrip(OctagonHeel, R + D, 4, 5);
    const double innerE = R, innerC = R + r - s / 2, outerE = R + r + s / 2, outerC = R + D;
    drawDiagonal(OctagonInnerDiagonal, innerE, innerC, 2, 1);
    drawDiagonal(OctagonInnerDiagonal, innerE, innerC, 7, 8);
    drawDiagonal(OctagonOuterDiagonal, outerE, outerC, 4, 3);
    drawDiagonal(OctagonOuterDiagonal, outerE, outerC, 5, 6);
}

void ItemClass1362::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    const int n = segmentSetting();
    // Every arc runs anticlockwise from F to 180: the same points as from 180 back to F, and one sense
    // for all eight, so that neighbouring rings pair point by point.
    std::unique_ptr<Def3DArc> arcs[8];
    for (int k = 1; k <= 8; ++k)
        arcs[k - 1] = std::make_unique<Def3DArc>(Point3D(0, 0, cornerHeight(k)), cornerRadius(k), F, 180, AllViews, n,
                                                 0, 1, SpacingEqualAngles);
    for (int k = 0; k < 8; ++k)
        model->joinRings(*arcs[k], *arcs[(k + 1) % 8], OctagonJoinEdges, 0, 0, 0, 0, 0);
    for (std::unique_ptr<Def3DArc>& arc : arcs)
        model->addEntity(arc.release());
    if (secondPass)
        return;
    model->annotateDimension(Size, Point3D(-(r + R), 0, 0), OctagonSizePlacement, 0, 0);
    model->annotateDimension(ThroatRadius, Point3D(0, 0, 0).polarXY(R / 2, 180 - A / 2), OctagonRadiusPlacement, 0, 0);
}

void ItemClass1362::declareConnectors()
{
    declareSeam(0, 0, "");
}
