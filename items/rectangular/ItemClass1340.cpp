/*
 * Checks a hood's sizes, develops its five panels and builds its solid from the working values
 * that readDimensions leaves in members. The panel methods read those members without refreshing
 * them, so developFlatPattern and fillModel call readDimensions first. Outlines follow a moving
 * pen given lengths and absolute angles in degrees, 0 to the right and 90 up. Panels fit together
 * through shared sizes: topRadius and Ac give both the end panels' arc and the top's width.
 */
#include "items/rectangular/ItemClass1340.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/model/Def3DEllipse.h"
#include "items/model/Def3DLine.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <memory>

namespace {

// Shortest sizes, in unit scales.
constexpr double HoodShortest = 0.2;

} // namespace

// addDimensions numbers this list from 0, so its order must stay that of the Dimension enum.
ItemClass1340::ItemClass1340(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    // The two angles are plain numbers: an imperial database must not take them for lengths.
    addDimensions({{1346, 400}, {1, 600}, {1347, 250}, {1698, 30, UnitKindPlain}, {120, 250},
                   {4035, 30, UnitKindPlain}, {1047, 0}});
    this->patternNumber = patternNumber;
}

void ItemClass1340::readDimensions()
{
    ensureCalculated();
    B = parameterValue(Base);
    Ln = parameterValue(Length);
    S = parameterValue(Slope);
    As = parameterValue(SlopeAngle);
    Hv = parameterValue(SideHeight);
    Ac = parameterValue(TopHalfAngle);
    F = parameterValue(Flange);
    // Each sloped side adds S cos As. With B 400, S 250 and As 30 the span is about 833, and with
    // Ac 30 the radius is 416.5 / 0.5, also about 833.
    span = B + 2 * S * cosd(As);
    topSweep = 2 * Ac;
    topRadius = (span / 2) / sind(Ac);
}

int ItemClass1340::checkDimensions(int)
{
    const double shortest = HoodShortest * unitScale();
    for (int n : {int(Base), int(Length), int(Slope), int(SideHeight)})
        if (!parameterInRange(n, shortest, NoUpperLimit()))
            return n;
    if (!parameterInRange(SlopeAngle, 0, 179))
        return SlopeAngle;
    // These limits keep sin Ac, by which readDimensions divides, away from 0.
    if (!parameterInRange(TopHalfAngle, 1, 179))
        return TopHalfAngle;
    if (!parameterInRange(Flange, 0, NoUpperLimit()))
        return Flange;
    // The span must be recomputed before it is tested. Above 90 degrees the sides lean inward and
    // can cross: B 400, S 250 and As 150 give 400 - 433 = -33, refused although each dimension is
    // in range.
    readDimensions();
    return span < 0 ? DimensionsRefused : DimensionsValid;
}

void ItemClass1340::declareConnectors()
{
    declareConnector(Base, Length, 1, -1, "", 1);
    declareConnector(Slope, Length, 1, TopHalfAngle, "", 1);
    declareSeam(0, 1, "");
}

// ------------------------------------------------------------------------------------------------
// Flat pattern

void ItemClass1340::flangeNotch()
{
    if (F > 0)
        addSeamMarkerNotch(-1);
}

// The outline closes because the arc's chord equals the span: the slopes carry the pen S cos As
// outward on either side and the base brings it back by B. Every F line out has one back in, so
// the flange width does not disturb this.
void ItemClass1340::drawEndPanel()
{
    // The section from its lower left corner, clockwise; each sloped side is an opening (end 2) set out
    // by the flange, the top arc flanged between two notches.
    auto edge = [&](double length, double angle, int end) {
        useSeam(1, 0, 1, 0);
        drawPlainConnectorEdge(length, angle, end, 0, 0, 1, 1, 1, 1);
    };
    beginPart();
    beginIsland(IslandOuter, 1);
    useSeam(1, 0, 1, 0);
    beginSeamPath(1, 0);
    lineByPolar(Hv, 90);
    addMarkElement(0);
    // Square to the sloped edge and away from the panel: at As 30 the edge runs at 150, the flange
    // goes out at 240 and returns at 60.
    lineByPolar(F, 270 - As);
    finishPath();
    edge(S, 180 - As, 2);
    addMarkElement(0);
    beginSeamPath(1, 0);
    lineByPolar(F, 90 - As);
    flangeNotch();
    arcBy(topRadius, 90 + Ac, 90 - Ac, 1);
    flangeNotch();
    lineByPolar(F, As - 90);
    finishPath();
    addMarkElement(0);
    edge(S, As + 180, 2);
    beginSeamPath(1, 0);
    lineByPolar(F, As + 90);
    addMarkElement(0);
    lineByPolar(Hv, 270);
    finishPath();
    edge(B, 180, 1);
    finishIsland(1, 0);
    finishPart(1, 0);
}

void ItemClass1340::drawSidePanel()
{
    auto edge = [&](double length, double angle, int end) {
        drawPlainConnectorEdge(length, angle, end, 1, 1, 0, 1, 1, 1);
    };
    useSeam(1, 1, 1, 0);
    beginPart();
    beginIsland(IslandOuter, 1);
    beginSeamPath(1, 0);
    lineByPolar(Hv, 90);
    flangeNotch();
    lineByPolar(F, 90);
    finishPath();
    edge(Ln, 0, 2);
    beginSeamPath(1, 0);
    lineByPolar(F, 270);
    flangeNotch();
    lineByPolar(Hv, 270);
    finishPath();
    edge(Ln, 180, 1);
    finishIsland(1, 0);
    finishPart(1, 0);
}

void ItemClass1340::drawTop()
{
    auto edge = [&](double length, double angle, int end) {
        drawPlainConnectorEdge(length, angle, end, 1, 1, 0, 1, 1, 1);
    };
    // The radius and angles are those of the end panels' arc, so the joined edges agree: 833 over
    // 60 degrees is about 872.
    const double arc = ArcLengthOfSweep(topRadius, 90 + Ac, 90 - Ac, true);
    auto across = [&](double angle) {
        beginSeamPath(1, 0);
        lineByPolar(F, angle);
        flangeNotch();
        lineByPolar(arc, angle);
        flangeNotch();
        lineByPolar(F, angle);
        finishPath();
    };
    useSeam(1, 1, 1, 0);
    beginPart();
    beginIsland(IslandOuter, 1);
    across(0);
    edge(Ln, 270, 2);
    across(180);
    edge(Ln, 90, 2);
    finishIsland(1, 0);
    finishPart(1, 0);
}

// The second panel of each pair needs no mirroring, as both outlines are symmetrical left to
// right.
void ItemClass1340::developFlatPattern()
{
    readDimensions();
    resetParts(1);
    drawEndPanel();
    drawEndPanel();
    drawSidePanel();
    drawSidePanel();
    drawTop();
}

// ------------------------------------------------------------------------------------------------
// Model: the section in the x-y plane, the hood running Ln towards -z

void ItemClass1340::fillModel(Pattern3d* model)
{
    readDimensions();
    const int segments = std::max(1, segmentSetting());
    // The section's corners: the base, the upright sides, the sloped sides' tops.
    Point3D p[6];
    p[0] = Point3D(0, 0, 0);
    p[1] = p[0].plusX(B);
    p[2] = p[1].plusY(Hv);
    p[3] = p[2].polarXY(S, As);
    p[5] = p[0].plusY(Hv);
    // Measured from p[5], which therefore has to be set first.
    p[4] = p[5].polarXY(S, 180 - As);
    // The centre lies topRadius cos Ac below the chord: with Hv 250 and the sizes above, 375 - 721
    // = -346. Past 90 degrees the cosine is negative and the centre rises above the chord.
    const Point3D centre(B / 2, p[3].y - topRadius * cosd(Ac), 0);
    Point3D q[6];
    for (int i = 0; i < 6; ++i)
        q[i] = p[i].minusZ(Ln);
    // The upright sides, then the end panels below their arcs (each a rectangle and a trapezoid).
    addSolidQuad(*model, p[1], p[2], q[2], q[1], 15);
    addSolidQuad(*model, p[5], p[0], q[0], q[5], 15);
    // The base and the slopes get no faces, being openings. At As 0 the trapezoid is flat and
    // addSolidQuad leaves it out.
    for (const Point3D* end : {p, q}) {
        addSolidQuad(*model, end[0], end[1], end[2], end[5], 13);
        addSolidQuad(*model, end[5], end[2], end[3], end[4], 14);
    }
    // Both arcs run from the right-hand slope's top to the left-hand one, like the chords below,
    // and share one segment count, so their points correspond.
    std::unique_ptr<Def3DArc> front(new Def3DArc(centre, topRadius, 90 - Ac, 90 + Ac, 0, segments, 0, StyleModelLine,
                                                 SpacingEqualAngles));
    std::unique_ptr<Def3DArc> back(new Def3DArc(centre.minusZ(Ln), topRadius, 90 - Ac, 90 + Ac, 0, segments, 0,
                                                StyleModelLine, SpacingEqualAngles));
    // The ends below the arcs, swept along their chords, and the roof between the two arcs.
    model->addSweptFaces(*front, Def3DLine(p[3], p[4], 0, StyleModelLine), 0, 0, 0);
    model->addSweptFaces(*back, Def3DLine(q[3], q[4], 0, StyleModelLine), 0, 0, 0);
    model->joinRings(*front, *back, 10, 0, 0, 0, 0, 0);
    if (model->connectorsWanted()) {
        model->addRectangularRun(0, Point3D(B / 2, 0, -Ln / 2), B, Ln, 180, 3, 0, 0, 1, 0);
        // As - 90 points straight out of the right-hand sloped opening: -60 at As 30.
        model->addRectangularRun(0, Point3D((p[2].x + p[3].x) / 2, (p[2].y + p[3].y) / 2, -Ln / 2), S, Ln, As - 90, 3,
                                 0, 0, 2, 0);
    }
    model->annotateDimension(Base, midpoint(p[0], p[1]), AllViews, 0, 0);
    model->annotateDimension(Length, midpoint(p[1], q[1]), AllViews, 0, 0);
    model->annotateDimension(Slope, midpoint(p[2], p[3]), AllViews, 0, 0);
    model->annotateDimension(SlopeAngle, p[2], AllViews, 0, 0);
    model->annotateDimension(SideHeight, midpoint(p[1], p[2]), AllViews, 0, 0);
    model->annotateDimension(TopHalfAngle, centre, AllViews, 0, 0);
    model->annotateConnector(midpoint(p[0], q[1]), AllViews, 0, 0, 0);
    model->annotateConnector(midpoint(p[2], q[3]), AllViews, 0, 0, 0);
    model->annotateSeam(midpoint(p[5], q[5]), AllViews, 0, 0);
}
