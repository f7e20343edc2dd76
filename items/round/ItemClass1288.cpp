#include "items/round/ItemClass1288.h"

#include "foundation/DynPtrArray.h"
#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/Part.h"
#include "items/model/Pattern3d.h"
#include "items/round/FlatRingFaces.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

enum : int { FlatEndDiameter, FlatEndLength, FlatEndDepth, FlatEndExtension1, FlatEndExtension2 };
enum : int { FlatEndSeam, FlatEndPieces, FlatEndNotchValue, FlatEndNotch1, FlatEndNotch2, FlatEndStored };
const int32_t FlatEndNoYes[] = {65, 66, -1};
const int32_t FlatEndNotchNames[] = {1148, -1};
constexpr double FlatEndAngleTolerance = 0.01;
// Girth points closer than this (degrees) are one point.
constexpr double FlatEndSameAngle = 1e-9;
// A notch size of this or more takes the end connector's first value.
constexpr double FlatEndConnectorValue = 1000000;

} // namespace

ItemClass1288::ItemClass1288(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addParameter(InDatabaseUnits(new Parameter(FlatEndDiameter, 300, 76, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(FlatEndLength, 600, 120, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(FlatEndDepth, 100, 3236, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(FlatEndExtension1, 50, 1715, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(FlatEndExtension2, 50, 1714, UnitKindLength)));
    addOption(new RangeOption(FlatEndSeam, 0, 0, 360, 98));
    addOption(new ChoiceOption(FlatEndPieces, 0, 970, FlatEndNoYes));
    addOption(new RangeOption(FlatEndNotchValue, 20, 0, 90, 106));
    addOption(new RangeOption(FlatEndNotch1, 0, 0, 100, 971));
    addOption(new RangeOption(FlatEndNotch2, 0, 0, 100, 972));
    addOption(new ChoiceOption(FlatEndStored, 0, 2822, FlatEndNoYes));
    this->patternNumber = patternNumber;
}

void ItemClass1288::upgradeParameters()
{
    for (int k : {FlatEndNotch1, FlatEndNotch2})
        if (Option* o = option(k))
            o->setSpecialValues(FlatEndNotchNames);
}

bool ItemClass1288::inFlat(double angle) const
{
    // Measured from the flat's middle at the top, so a flat wider than a half turn is found as well.
    const double fromTop = std::fabs(NormaliseAngle(angle - 90 + 180) - 180);
    return flatAngle > 0 && fromTop < flatAngle / 2 - FlatEndSameAngle;
}

void ItemClass1288::readDimensions()
{
    ensureCalculated();
    // The diameter as given: the piece count is no size convention.
    D = sizeWithConnector(parameterValue(FlatEndDiameter), 0, 0, sameConnectorKind(1, 2, 0));
    L = parameterValue(FlatEndLength);
    h = parameterValue(FlatEndDepth);
    extension1 = parameterValue(FlatEndExtension1);
    extension2 = parameterValue(FlatEndExtension2);
    R = D / 2;
    flatAngle = R > 0 ? 2 * arccosd(R - h, R, false, FlatEndAngleTolerance) : 0;
    flatStart = NormaliseAngle(90 - flatAngle / 2);
    flatEnd = NormaliseAngle(90 + flatAngle / 2);
    seam = NormaliseAngle(optionValue(FlatEndSeam));
    seamCount = optionValue(FlatEndPieces) != 0 ? 2 : 1;
    seamInFlat = inFlat(seam);
    if (seamInFlat)
        seam = 90;
    secondSeam = seam;
    if (seamCount == 2) {
        secondSeam = NormaliseAngle(seam + 180);
        if (inFlat(secondSeam)) {
            seamInFlat = true;
            secondSeam = 90;
        }
    }
}

std::vector<ItemClass1288::GirthPoint> ItemClass1288::girth(int n) const
{
    // From the flat's end s2 round the bottom to its start s1 (the round arc), then over the flat to s2.
    std::vector<GirthPoint> points;
    const double round = 360 - flatAngle;
    int k = n, f = 0;
    if (flatAngle > 0) {
        k = 2 * int(round * n / 720);
        if (round > 0 && k < 2)
            k = 2;
        f = std::max((n - k) / 2, 1);
    }
    const double start = flatAngle > 0 ? 90 + flatAngle / 2 : seam;
    for (int i = 0; i < k; ++i)
        points.push_back({start + round * i / k, OnCircle});
    for (int half = 0; half < 2 && f > 0; ++half)
        for (int j = 0; j < f; ++j) {
            const double angle = start + round + flatAngle / 2 * (half + double(j) / f);
            Place place = half == 0 ? AtFlatStart : AtFlatEnd;
            if (j == 0)
                place = half == 0 ? OnCircle : AtFlatMiddle;
            points.push_back({angle, place});
        }
    // Every angle in [seam, seam + 360): the seams become points of their own, the first one the start.
    for (GirthPoint& p : points)
        while (p.angle >= seam + 360 - FlatEndSameAngle)
            p.angle -= 360;
    for (GirthPoint& p : points)
        while (p.angle < seam - FlatEndSameAngle)
            p.angle += 360;
    for (double s : {seam, secondSeam}) {
        double a = s;
        while (a < seam - FlatEndSameAngle)
            a += 360;
        const bool there = std::any_of(points.begin(), points.end(),
                                       [&](const GirthPoint& p) { return std::fabs(p.angle - a) <= FlatEndSameAngle; });
        if (!there)
            points.push_back({a, OnCircle});
    }
    std::sort(points.begin(), points.end(), [](const GirthPoint& a, const GirthPoint& b) { return a.angle < b.angle; });
    points.push_back({points.front().angle + 360, points.front().place});
    return points;
}

int ItemClass1288::girthIndex(const std::vector<GirthPoint>& points, double angle)
{
    if (points.empty())
        return -1;
    while (angle < points.front().angle - FlatEndSameAngle)
        angle += 360;
    for (size_t i = 0; i < points.size(); ++i)
        if (std::fabs(points[i].angle - angle) <= FlatEndSameAngle)
            return int(i);
    return -1;
}

// Angles go round the x axis in the yz plane, 90 at the top (+z). The flattened end's points inside the flat
// stand on the chord: the flat's first half at the chord's start, its second half at its end, the middle
// between them.
void ItemClass1288::ring(const std::vector<GirthPoint>& points, double x, bool flattened, PointList& out) const
{
    for (const GirthPoint& p : points) {
        double angle = p.angle;
        if (flattened && p.place == AtFlatStart)
            angle = flatStart;
        else if (flattened && p.place == AtFlatEnd)
            angle = flatEnd;
        if (flattened && p.place == AtFlatMiddle)
            out.insertAt(Point3D(x, 0, R - h));
        else
            out.insertAt(Point3D(x, R * cosd(angle), R * sind(angle)));
    }
}

void ItemClass1288::developFlatPattern()
{
    readDimensions();
    developWithSegments(diameterRowValue(D));
}

void ItemClass1288::developWithSegments(int n)
{
    segments = n;
    resetParts(1);
    if (n < 2 || R <= 0 || L <= 0)
        return;
    const std::vector<GirthPoint> points = girth(n);
    PointList flattened, round;
    ring(points, 0, true, flattened);
    ring(points, L, false, round);
    const int last = int(points.size()) - 1;
    const int cut = seamCount == 2 ? girthIndex(points, secondSeam) : last;
    const int ranges[2][2] = {{0, cut > 0 ? cut : last}, {cut, last}};
    for (int piece = 0; piece < seamCount; ++piece) {
        const int from = ranges[piece][0], to = ranges[piece][1];
        if (to <= from)
            continue;
        developTriangulated(flattened, round, from, to, 0, 0, 0, nullptr, nullptr, nullptr, 0, 0, 0);
        tagOutline();
    }
}

// The developed outline runs up the first seam, along the flattened end, down the second seam and back
// along the round end. Each seam keeps its side of seam reference 1; each end its connector, with the seam
// notches at both corners.
void ItemClass1288::tagOutline()
{
    Part* part = parts.count() > 0 ? parts.at(parts.count() - 1) : nullptr;
    const int last = part ? part->islandCount() - 1 : -1;
    Island* outline = last >= 0 ? part->island(last) : nullptr;
    IslandPath* path = outline && outline->pathCount() == 1 ? outline->path(0) : nullptr;
    if (!path || path->count() < 4 || path->count() % 2 != 0)
        return;
    const int m = path->count() / 2 - 1;
    const double notchValue = optionValue(FlatEndNotchValue);
    auto notchSize = [&](int k, int end) {
        const double size = optionValue(k);
        return size >= FlatEndConnectorValue ? connectorValue0(end) : size;
    };
    struct Edge {
        int from, to, end, side;
    };
    // end 0: a seam of the given side; otherwise the end connector with the notch of option 2 + end.
    const Edge edges[4] = {{0, 1, 0, 0}, {1, 1 + m, 1, 0}, {1 + m, 2 + m, 0, 1}, {2 + m, 2 + 2 * m, 2, 0}};
    beginIsland(outline->kind, outline->keepFlag);
    for (const Edge& edge : edges) {
        if (edge.end == 0) {
            useSeam(1, edge.side, 1, 0);
            beginSeamPath(1, 0);
        } else {
            useEndConnector(edge.end, 0, 1, 0);
            beginConnectorPath(1, 0);
        }
        const double notch = edge.end != 0 ? notchSize(edge.end == 1 ? FlatEndNotch1 : FlatEndNotch2, edge.end) : 0;
        if (notch > 0)
            addNotch(notch, notchValue);
        for (int i = edge.from; i < edge.to; ++i) {
            PathElement* element = path->element(i);
            if (element && element->length() > 0)
                appendElementDirect(element, 1);
        }
        if (notch > 0)
            addNotch(notch, notchValue);
        finishPath();
    }
    currentIsland->setClosed(true);
    part->islands.removeAt(last, true);
    part->appendIsland(currentIsland);
    currentIsland = nullptr;
}

// A diameter or length below the unit scale divides by nothing, and a depth outside the circle leaves no
// chord: each is refused by its index.
int ItemClass1288::checkDimensions(int)
{
    const double u = unitScale();
    if (!parameterInRange(FlatEndDiameter, u, NoUpperLimit()))
        return FlatEndDiameter;
    if (!parameterInRange(FlatEndLength, u, NoUpperLimit()))
        return FlatEndLength;
    if (!parameterInRange(FlatEndDepth, 0, parameterValue(FlatEndDiameter)))
        return FlatEndDepth;
    return DimensionsValid;
}

void ItemClass1288::fillModel(Pattern3d* model)
{
    readDimensions();
    const int n = segments = segmentSetting();
    if (!model || n < 2 || R <= 0)
        return;
    const std::vector<GirthPoint> points = girth(n);
    PointList flattened, round, extension;
    ring(points, 0, true, flattened);
    ring(points, L, false, round);
    ring(points, -extension1, true, extension);
    DynPtrArray<Point3D> a = RingPointsFrom(flattened), b = RingPointsFrom(round), c = RingPointsFrom(extension);
    const int count = int(points.size()) - 1;
    JoinRingsWithFlatFaces(a, b, *model, count);
    if (extension1 > 0)
        JoinRingsWithFlatFaces(c, a, *model, count);
    a.deleteAllObjects();
    b.deleteAllObjects();
    c.deleteAllObjects();
    const Point3D O, E = O.plusX(L);
    if (extension2 > 0)
        model->addRoundRun(extension2, E, D, 270, n, 3, 0, 0, 0, 0);
    model->addLine(O, O.polarYZ(R, seam), 18, 2);
    if (seamCount == 2)
        model->addLine(O, O.polarYZ(R, secondSeam), 18, 2);
    model->annotateDimension(FlatEndDiameter, E, 45, 0, 0);
    model->annotateDimension(FlatEndLength, Point3D(L / 2, -R, 0), 9, 0, 0);
    model->annotateDimension(FlatEndDepth, Point3D(0, R - h / 2, 0), 9, 0, 0);
    model->annotateConnector(E, 45, 0, 1, 0);
    model->annotateConnector(O, 45, 0, 0, 0);
}

void ItemClass1288::declareConnectors()
{
    declareConnector(0, 0, 2, -1, "", 1);
    declareConnector(0, 0, 2, -1, "", 1);
    declareSeam(0, 1, "");
}
