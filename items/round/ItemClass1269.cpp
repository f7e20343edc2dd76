#include "items/round/ItemClass1269.h"

#include "foundation/Dictionary.h"
#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/Part.h"
#include "items/model/Pattern3d.h"
#include "items/model/PointRing.h"
#include "items/round/FlatRingFaces.h"

#include <cmath>
#include <memory>

namespace {

enum : int { BootWidth, BootDepth, BootDiameter, BootCollar, BootSpigot };
enum : int { BootSizeConvention };
const int32_t BootSizeChoices[] = {113, 114, 115, -1};
constexpr int BootSpigotText = 1380, BootSpigotMode = 2;
constexpr double BootAngleTolerance = 0.01;
// The collar must stand this many unit scales above the sagitta.
constexpr double BootCollarClearance = 0.2;
constexpr int BootCounterClockwise = 0;

} // namespace

ItemClass1269::ItemClass1269(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addParameter(InDatabaseUnits(new Parameter(BootWidth, 600, 50, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(BootDepth, 400, 1, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(BootDiameter, 800, 76, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(BootCollar, 100, 1047, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(BootSpigot, 50, 1380, UnitKindLength)));
    addOption(new ChoiceOption(BootSizeConvention, 0, 112, BootSizeChoices));
    this->patternNumber = patternNumber;
}

void ItemClass1269::readDimensions()
{
    ensureCalculated();
    W = parameterValue(BootWidth);
    D = parameterValue(BootDepth);
    d = sizeWithConnectorParam(parameterValue(BootDiameter), 1, BootSizeConvention, 2);
    E1 = parameterValue(BootCollar);
    E2 = parameterValue(BootSpigot);
    r = d / 2;
    // A chord wider than the round end raises the maths error flag: validate then refuses the item.
    theta = arcsind(D / 2, r, false, BootAngleTolerance);
}

double ItemClass1269::sagitta() const
{
    return r * (1 - cosd(theta));
}

// The rectangle lies in y = 0 about the origin, W along x and D along z; the round end stands in x = W/2
// about P = (W/2, -r cos theta, 0). The arc runs from the chord's end at z = -D/2 down round the bottom to
// the one at z = D/2, its middle point doubled so that the bottom fans to both corners of the near side.
void ItemClass1269::rings(int n, PointList& nearSide, PointList& arc) const
{
    const double cy = -r * cosd(theta), sweep = 360 - 2 * theta;
    for (int i = 0; i <= n; ++i) {
        const double phi = -theta - sweep * i / n;
        const Point3D p(W / 2, cy + r * cosd(phi), r * sind(phi));
        arc.insertAt(p);
        if (i == n / 2)
            arc.insertAt(p);
    }
    // Each corner n / 2 + 1 times; with an odd n the far corner takes the point left over, so that both
    // rings hold the n + 2 points the development reads.
    const int first = n / 2 + 1;
    for (int i = 0; i < n + 2; ++i)
        nearSide.insertAt(Point3D(-W / 2, 0, i < first ? -D / 2 : D / 2));
}

void ItemClass1269::developFlatPattern()
{
    readDimensions();
    const int n = segments = diameterRowValue(d);
    resetParts(1);
    if (n < 2 || r <= 0)
        return;
    PointList nearSide, arc;
    rings(n, nearSide, arc);
    std::vector<double> angles;
    std::vector<Point3> points;
    developTriangulated(nearSide, arc, 0, n + 1, 0, 0, 0, &angles, &points, nullptr, 0, 0, 0);
    if (parts.count() == 0)
        return;
    std::unique_ptr<Part> body(parts.removeAt(parts.count() - 1, false));
    const int last = body->islandCount() - 1;
    IslandPath* outline = last >= 0 && body->island(last)->pathCount() == 1 ? body->island(last)->path(0) : nullptr;
    if (!outline || outline->count() != 2 * n + 4 || int(angles.size()) != 2 * n + 4)
        return;
    resetParts(1);
    beginPart();
    for (int i = 0; i < last; ++i)
        body->island(i) ? addIslandCopy(body->island(i), 0, 0) : void();
    beginIsland(IslandOuter, 1);
    // The three straight sides carry the rectangular end's connector and the collar as their allowance.
    drawEdgeWithConnectors(W, angles[0], 1, 0, 0, 0, 0, 1, 1, E1, E1, E1, 1, 1);
    drawEdgeWithConnectors(D, angles[size_t(n / 2 + 1)], 1, 1, 1, 0, 0, 0, 1, E1, E1, E1, 1, 1);
    drawEdgeWithConnectors(W, angles[size_t(n + 2)], 1, 0, 0, 0, 0, 1, 1, E1, E1, E1, 1, 1);
    useEndConnector(2, 0, 1, 0);
    beginConnectorPath(1, 0);
    for (int i = n + 3; i <= 2 * n + 3; ++i) {
        appendElementDirect(outline->element(i), 1);
        if (i == 3 * n / 2 + 3)
            addSectionSizedElement(0, category());
    }
    penToLastEnd();
    finishPath();
    finishIsland(1, 0);
    finishPart(0, 0);

    // The plate over the chord: up the collar, along the chord's edge, down, and back along the minor arc,
    // which rises into the plate by the sagitta.
    beginPart();
    beginIsland(IslandOuter, 1);
    useEndConnector(1, 1, 1, 0);
    beginConnectorPath(1, 0);
    lineByPolar(E1, 90);
    finishPath();
    drawConnectorEdge(D, 0, 1, 1, 1, 0, 1, 0, 1, 1);
    useEndConnector(1, 1, 1, 0);
    beginConnectorPath(1, 0);
    lineByPolar(E1, 270);
    addMarkElement(0);
    finishPath();
    useEndConnector(2, 0, 1, 0);
    beginConnectorPath(1, 0);
    arcBy(r, 90 - theta, 90 + theta, BootCounterClockwise);
    addMarkElement(0);
    finishPath();
    finishIsland(1, 0);
    finishPart(0, 0);
    addConnectorStrip(d, E2, 2, DictionaryText(BootSpigotText), 0, BootSpigotMode);
}

int ItemClass1269::checkDimensions(int)
{
    const double u = unitScale();
    for (int i : {BootWidth, BootDepth, BootDiameter, BootCollar})
        if (!parameterInRange(i, u, NoUpperLimit()))
            return i;
    if (!parameterInRange(BootSpigot, 0, NoUpperLimit()))
        return BootSpigot;
    readDimensions();
    if (BootCollarClearance * u + sagitta() > E1)
        return BootCollar;
    return DimensionsValid;
}

void ItemClass1269::fillModel(Pattern3d* model)
{
    readDimensions();
    const int n = segments = segmentSetting();
    if (!model || n < 2 || r <= 0)
        return;
    PointList nearSide, arc;
    rings(n, nearSide, arc);
    DynPtrArray<Point3D> a = RingPointsFrom(nearSide), b = RingPointsFrom(arc);
    JoinRingsWithSeamEdges(&a, &b, model, n + 1, 15, -1, 0, 0);
    a.deleteAllObjects();
    b.deleteAllObjects();

    // The collar on the three sides of the rectangle away from the round end.
    const Point3D corners[4] = {Point3D(W / 2, 0, D / 2), Point3D(-W / 2, 0, D / 2), Point3D(-W / 2, 0, -D / 2),
                                Point3D(W / 2, 0, -D / 2)};
    for (int i = 0; i < 3; ++i) {
        const Point3D &p = corners[i], &q = corners[i + 1];
        model->addQuadFace(p, q, Point3D(q.x, E1, q.z), Point3D(p.x, E1, p.z), 15, -1, 0, 0);
    }
    // The plate over the chord in x = W/2, from the minor arc up to the collar's top, strip by strip.
    const double cy = -r * cosd(theta);
    const int m = n / 4 > 0 ? n / 4 : 1;
    for (int i = 0; i < m; ++i) {
        const double p0 = theta - 2 * theta * i / m, p1 = theta - 2 * theta * (i + 1) / m;
        const Point3D a0(W / 2, cy + r * cosd(p0), r * sind(p0)), a1(W / 2, cy + r * cosd(p1), r * sind(p1));
        model->addQuadFace(a0, a1, Point3D(a1.x, E1, a1.z), Point3D(a0.x, E1, a0.z), 15, -1, 0, 0);
    }
    const Point3D O, P(W / 2, cy, 0);
    model->addRoundRun(E2, P, d, 270, n, 3, 0, 0, 0, 0);
    model->annotateDimension(BootWidth, O, 9, 0, 0);
    model->annotateDimension(BootDepth, O, 18, 0, 0);
    model->annotateDimension(BootDiameter, P, 9, 0, 0);
    model->annotateDimension(BootCollar, Point3D(-W / 2, E1 / 2, D / 2), 9, 0, 0);
    model->annotateConnector(O, 9, 0, 1, 0);
    model->annotateConnector(P, 9, 0, 1, 2);
}

void ItemClass1269::declareConnectors()
{
    declareConnector(0, 1, 1, -1, "", 1);
    declareConnector(2, 2, 2, -1, "", 1);
    declareSeam(0, 1, "");
}
