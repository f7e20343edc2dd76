/*
 * Builds an octagonal bend from eight circular edge arcs about the z axis. Both the flat pattern
 * and the 3D model take the arcs from edgeArcs, so they share one geometry. The pattern draws the
 * cheeks and the inner and outer strips directly and triangulates the four slanted faces between
 * pairs of arcs. The order of the arcs matters: the face table and the model's walk round the
 * section both address them by index.
 */
#include "items/round/ItemClass1341.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/model/Def3DEllipse.h"
#include "items/model/Pattern3d.h"
#include "items/model/PointList.h"

#include <algorithm>

namespace {

enum : int { OctagonWidth, OctagonRadius, OctagonAngle };
constexpr int OctagonCheekTitle1 = 1352, OctagonCheekTitle2 = 1353;
constexpr int OctagonInnerTitle = 1694, OctagonOuterTitle = 1695;
constexpr int OctagonSlantTitle1 = 838, OctagonSlantTitle2 = 839;
constexpr int OctagonFaceCode = 10;

PointList OctagonRing(const Def3DArc& arc)
{
    DynPtrArray<Point3D> points;
    arc.appendPoints(points);
    PointList ring;
    for (const Point3D* p : points)
        ring.insertAt(*p);
    points.deleteAllObjects();
    return ring;
}

} // namespace

ItemClass1341::ItemClass1341(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addParameter(InDatabaseUnits(new Parameter(OctagonWidth, 250, 76, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(OctagonRadius, 125, 6, UnitKindLength)));
    addParameter(new Parameter(OctagonAngle, 90, 3, UnitKindPlain));
    this->patternNumber = patternNumber;
}

// The corners lie at r / cos 22.5 from the section's centre and a side spans 45 degrees, so a
// width of 250 gives a corner radius of about 135.3 and a side of about 103.6.
double ItemClass1341::side()
{
    const double r = parameterValue(OctagonWidth) / 2;
    return ChordLength(r / cosd(22.5), 0, 45, false);
}

std::vector<std::unique_ptr<Def3DArc>> ItemClass1341::edgeArcs(int N)
{
    const double D = parameterValue(OctagonWidth), R = parameterValue(OctagonRadius);
    const double r = D / 2, s = side() / 2, e = 180 - parameterValue(OctagonAngle);
    // Entries 0 to 3 are the upper edges from the inner face outwards and 4 to 7 repeat their
    // radii below, so i and i + 4 mirror each other. With D = 250, R = 125 and s about 51.8 the
    // radii are 125, 198.2, 301.8 and 375.
    const double heights[8] = {s, r, r, s, -s, -r, -r, -s};
    const double radii[8] = {R, R + r - s, R + r + s, R + D, R, R + r - s, R + r + s, R + D};
    std::vector<std::unique_ptr<Def3DArc>> arcs;
    for (int i = 0; i < 8; ++i)
        arcs.push_back(std::make_unique<Def3DArc>(Point3D(0, 0, heights[i]), radii[i], e, 180, 0, N, 0, 0, 0));
    return arcs;
}

void ItemClass1341::developFlatPattern()
{
    readDimensions();
    const int N = std::max(patternSegmentSetting(), int(FewestPatternSegments));
    const double D = parameterValue(OctagonWidth), R = parameterValue(OctagonRadius), A = parameterValue(OctagonAngle);
    const double r = D / 2, c = side(), s = c / 2, e = 180 - A;
    const std::vector<std::unique_ptr<Def3DArc>> arcs = edgeArcs(N);
    resetParts(1);
    for (int title : {OctagonCheekTitle1, OctagonCheekTitle2}) {
        beginPart();
        setTitle(title);
        beginIsland(IslandOuter, 1);
        beginPath(1, 0);
        lineByPolar(c, 180);
        arcBy(R + r + s, 180, e, 1);
        // The direction towards the axis at angle e is e + 180, that is 360 - A. The line meets
        // the inner arc because the two cheek radii differ by 2s, which is c.
        lineByPolar(c, 360 - A);
        arcBy(R + r - s, e, 180, 0);
        finishPath();
        finishIsland(1, 0);
        if (title == OctagonCheekTitle2)
            mirrorPart(-1, 0);
        finishPart(0, 0);
    }
    setTitle(OctagonInnerTitle);
    drawRectanglePart(ArcLengthOfSweep(R, 180, e, true), c);
    setTitle(OctagonOuterTitle);
    drawRectanglePart(ArcLengthOfSweep(R + D, 180, e, true), c);
    const struct {
        int a, b, title;
        bool mirrored;
    } faces[] = {{0, 1, OctagonSlantTitle1, false}, {2, 3, OctagonSlantTitle2, false},
                 {4, 5, OctagonSlantTitle1, true}, {6, 7, OctagonSlantTitle2, true}};
    for (const auto& face : faces) {
        PointList a = OctagonRing(*arcs[size_t(face.a)]), b = OctagonRing(*arcs[size_t(face.b)]);
        setTitle(face.title);
        developTriangulated(a, b, -1, -1, 0, 0, 0, nullptr, nullptr, nullptr, 0, 0, 0);
        if (face.mirrored)
            mirrorPart(-1, 0);
    }
}

// A width below the unit scale, a negative radius or an angle outside (0, 360) builds degenerate cheeks.
int ItemClass1341::checkDimensions(int)
{
    if (!parameterInRange(OctagonWidth, unitScale(), NoUpperLimit()))
        return OctagonWidth;
    if (!parameterInRange(OctagonRadius, 0, NoUpperLimit()))
        return OctagonRadius;
    // Written as a negated range so that a NaN angle is rejected too.
    const double A = parameterValue(OctagonAngle);
    if (!(A > 0 && A < 360))
        return OctagonAngle;
    return DimensionsValid;
}

void ItemClass1341::fillModel(Pattern3d* model)
{
    readDimensions();
    if (!model)
        return;
    const std::vector<std::unique_ptr<Def3DArc>> arcs = edgeArcs(segmentSetting());
    // Neighbours in this walk bound one face: 3 to 7 is the outer strip, 4 to 0 the inner one, and
    // the repeated 0 closes the section.
    const int order[9] = {0, 1, 2, 3, 7, 6, 5, 4, 0};
    for (int i = 0; i < 8; ++i)
        model->joinRings(*arcs[size_t(order[i])], *arcs[size_t(order[i + 1])], OctagonFaceCode, 0, 0, 0, 0, 0);
}
