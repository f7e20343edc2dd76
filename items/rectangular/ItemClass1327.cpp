#include "items/rectangular/ItemClass1327.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/components/ComponentOutlines.h"
#include "items/model/CrossSection.h"
#include "items/model/DevelopmentRails.h"
#include "items/model/ItemInternal.h"
#include "items/model/Pattern3d.h"
#include "items/model/PointRing.h"

#include <cmath>

namespace {

enum : int { SizeW, SizeLg, SizeT, SizeE, SizeF, SizeG, SizeH, SizeK };
enum : int { RingA, RingB, RingC, RingD };
constexpr int TurnedOver = 0;
constexpr double SeatAngleTol = 0.01;
// The sizes that must not be shorter than this share of the unit scale.
constexpr double SmallestSeatSize = 0.2;

std::vector<Point3D> SeatRingPoints(const CrossSection& ring)
{
    std::vector<Point3D> points;
    for (const Point3D* p : ring.points)
        points.push_back(*p);
    return points;
}

// An arc of no sweep would be a whole circle to the builder: it is left out (the pen stays where it ends).
void SeatArcBy(Item& item, double radius, double start, double end, int clockwise)
{
    if (std::fabs(NormaliseAngle(end - start)) > 1e-9 && std::fabs(NormaliseAngle(end - start) - 360) > 1e-9)
        item.arcBy(radius, start, end, clockwise);
}

void SeatLineThrough(Item& item, const std::vector<Point3>& points)
{
    for (const Point3& p : points) {
        double x = 0, y = 0;
        item.penPosition(x, y);
        item.lineBy(p.x - x, p.y - y);
    }
}

} // namespace

ItemClass1327::ItemClass1327(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addDimensions({{50, 450}, {120, 350}, {1, 70}, {0, 150}, {1696, 60}, {1697, 85}, {199, 25}, {1047, 50}});
    const int32_t sides[] = {115, 114, -1};
    addOption(new ChoiceOption(TurnedOver, 0, 16, sides));
    this->patternNumber = patternNumber;
}

ItemClass1327::~ItemClass1327()
{
    deleteRings();
}

void ItemClass1327::readDimensions()
{
    ensureCalculated();
    W = parameterValue(SizeW);
    Lg = parameterValue(SizeLg);
    T = parameterValue(SizeT);
    E = parameterValue(SizeE);
    F = parameterValue(SizeF);
    G = parameterValue(SizeG);
    H = parameterValue(SizeH);
    K = parameterValue(SizeK);
    M = (Lg - E - 2 * F) / 2;
    flip = optionValue(TurnedOver) == 1;
    R1 = G + T;
    R2 = G;
    if (flip)
        std::swap(R1, R2);
}

int ItemClass1327::checkDimensions(int)
{
    const double smallest = SmallestSeatSize * unitScale();
    for (int n : {SizeW, SizeLg, SizeE, SizeF, SizeG})
        if (!parameterInRange(n, smallest, NoUpperLimit()))
            return n;
    for (int n : {SizeT, SizeH, SizeK})
        if (!parameterInRange(n, 0, NoUpperLimit()))
            return n;
    readDimensions();
    if (M < 0)
        return DimensionsRefused;
    // The seat's sag needs the corner within the seat's radius.
    if (F > G)
        return SizeF;
    return DimensionsValid;
}

// ------------------------------------------------------------------------------------------------
// Rings

void ItemClass1327::deleteRings()
{
    for (CrossSection*& ring : rings) {
        delete ring;
        ring = nullptr;
    }
}

void ItemClass1327::buildRings(int n, const Point3D& o)
{
    deleteRings();
    for (CrossSection*& ring : rings)
        ring = new CrossSection(n);
    const double step = 90.0 / n;
    const Point3D q = o.plus(E + 2 * F, 0, 0);
    const Point3D lower = o.minusZ(T), lowerQ = q.minusZ(T);
    auto add = [&](int ring, const Point3D& p) { rings[ring]->points.insertAt(new Point3D(p)); };
    add(RingA, o);
    add(RingB, q);
    add(RingC, lower);
    add(RingD, lowerQ);
    for (int i = 0; i <= n; ++i) {
        const double t = i * step;
        const double u = (1 - cosd(t)) * F, v = sind(t) * F;
        a1 = arcsind(u, R1, false, SeatAngleTol);
        a2 = arcsind(u, R2, false, SeatAngleTol);
        double w1 = -(1 - cosd(a1)) * R1, w2 = -(1 - cosd(a2)) * R2;
        if (flip) {
            w1 = -w1;
            w2 = -w2;
        }
        add(RingA, o.plus(v, u, w1));
        add(RingB, q.plus(-v, u, w1));
        add(RingC, lower.plus(v, u, w2));
        add(RingD, lowerQ.plus(-v, u, w2));
    }
}

// ------------------------------------------------------------------------------------------------
// Flat pattern

void ItemClass1327::developFlatPattern()
{
    readDimensions();
    resetParts(1);
    const int n = patternSegmentSetting();
    buildRings(n, Point3D(0, 0, 0));
    // The corner strip between the faces and the body between the corners, laid flat rung by rung: ring A's
    // rail is the first developed edge (forward), the other ring's rail the second (backward).
    const std::vector<Point3D> a = SeatRingPoints(*rings[RingA]);
    const Rails corner = LayOutRails(a, SeatRingPoints(*rings[RingC]), 0, n + 1, RailSteps(), unitScale());
    const Rails body = LayOutRails(a, SeatRingPoints(*rings[RingB]), 0, n + 1, RailSteps(), unitScale());
    auto backward = [](const std::vector<Point3>& rail) { return std::vector<Point3>(rail.rbegin(), rail.rend()); };
    for (int k = 0; k < 2; ++k) {
        drawCornerPiece(corner.a, backward(corner.b));
        if (k == 1)
            mirrorPart(-1, 0);
    }
    drawBodyPiece(body.a, backward(body.b));
    deleteRings();
}

void ItemClass1327::drawCornerPiece(const std::vector<Point3>& firstEdge, const std::vector<Point3>& secondEdge)
{
    beginPart();
    beginIsland(IslandOuter, 1);
    moveByPolar(M, 180);
    beginPath(LeftSide, CutLayer);
    lineByPolar(T, 90);
    finishPath();
    useSeam(1, 1, 1, 0);
    beginSeamPath(LeftSide, CutLayer);
    lineByPolar(M, 0);
    SeatLineThrough(*this, firstEdge);
    if (!flip) {
        SeatArcBy(*this, R1, 90 - a1, 0, 1);
        lineByPolar(K, 270);
    } else {
        SeatArcBy(*this, R1, a1 + 270, 0, 0);
        lineByPolar(K, 90);
    }
    finishPath();
    beginPath(LeftSide, CutLayer);
    lineByPolar(T, flip ? 0 : 180);
    finishPath();
    beginPath(LeftSide, CutLayer);
    if (!flip) {
        lineByPolar(K, 90);
        SeatArcBy(*this, R2, 0, 90 - a2, 0);
    } else {
        lineByPolar(K, 270);
        SeatArcBy(*this, R2, 0, a2 + 270, 1);
    }
    SeatLineThrough(*this, secondEdge);
    lineByPolar(M, 180);
    finishPath();
    finishIsland(1, 0);
    finishPart(0, 0);
}

void ItemClass1327::drawBodyPiece(const std::vector<Point3>& firstEdge, const std::vector<Point3>& secondEdge)
{
    const double s = ArcLength(R1, 90 - a1);
    beginPart();
    beginIsland(IslandOuter, 1);
    moveByPolar(M, 270);
    // The flange side: W, T and H folded at notches, across the whole length.
    beginPath(LeftSide, CutLayer);
    lineByPolar(W, 180);
    addSectionSizedElement(0, 0);
    lineByPolar(T, 180);
    addSectionSizedElement(0, 0);
    lineByPolar(H, 180);
    lineByPolar(Lg, 90);
    lineByPolar(H, 0);
    addSectionSizedElement(0, 0);
    lineByPolar(T, 0);
    addSectionSizedElement(0, 0);
    lineByPolar(W, 0);
    finishPath();
    useSeam(1, 0, 1, 0);
    beginSeamPath(LeftSide, CutLayer);
    lineByPolar(M, 270);
    SeatLineThrough(*this, firstEdge);
    lineByPolar(s + K, 0);
    finishPath();
    beginPath(LeftSide, CutLayer);
    lineByPolar(E, 270);
    finishPath();
    beginSeamPath(LeftSide, CutLayer);
    lineByPolar(s + K, 180);
    SeatLineThrough(*this, secondEdge);
    lineByPolar(M, 270);
    finishPath();
    finishIsland(1, 0);
    finishPart(0, 0);
}

// ------------------------------------------------------------------------------------------------
// The 3D model

void ItemClass1327::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    // Heights: the top face at 0, the lower one at -T; the seat's centre lies R1 below the top face (above it,
    // turned over), and past the seat's quarter point the walls run K straight on.
    const double up = flip ? 1 : -1;
    const double x0 = -M, x1 = E + 2 * F + M;
    const double seatZ = up * R1;
    auto quad = [&](const Point3D& a, const Point3D& b, const Point3D& c, const Point3D& d) {
        AddWallFace(*model, a, b, c, d, 15);
    };
    // The flange side: the face W, the wall T and the flange H, closed at both ends.
    quad(Point3D(x0, 0, 0), Point3D(x1, 0, 0), Point3D(x1, -W, 0), Point3D(x0, -W, 0));
    quad(Point3D(x0, -W, 0), Point3D(x1, -W, 0), Point3D(x1, -W, -T), Point3D(x0, -W, -T));
    quad(Point3D(x0, -W, -T), Point3D(x1, -W, -T), Point3D(x1, -W - H, -T), Point3D(x0, -W - H, -T));
    for (double x : {x0, x1})
        quad(Point3D(x, 0, 0), Point3D(x, -W, 0), Point3D(x, -W, -T), Point3D(x, 0, -T));
    // The straight walls of width T beyond the corners.
    quad(Point3D(x0, 0, 0), Point3D(0, 0, 0), Point3D(0, 0, -T), Point3D(x0, 0, -T));
    quad(Point3D(E + 2 * F, 0, 0), Point3D(x1, 0, 0), Point3D(x1, 0, -T), Point3D(E + 2 * F, 0, -T));
    // The runs K past the seat's quarter point: the two side walls and the face between them.
    const double yOuter = flip ? R2 : R1, yInner = flip ? R1 : R2;
    for (double x : {F, E + F})
        quad(Point3D(x, yInner, seatZ), Point3D(x, yOuter, seatZ), Point3D(x, yOuter, seatZ + up * K),
             Point3D(x, yInner, seatZ + up * K));
    quad(Point3D(F, R1, seatZ), Point3D(E + F, R1, seatZ), Point3D(E + F, R1, seatZ + up * K),
         Point3D(F, R1, seatZ + up * K));

    // The corners and the body between them.
    buildRings(segmentSetting(), Point3D(0, 0, 0));
    JoinRingsWithSeamEdges(&rings[RingB]->points, &rings[RingD]->points, model, -1, 5, -1, 0, 0);
    JoinRingsWithSeamEdges(&rings[RingA]->points, &rings[RingC]->points, model, -1, 5, -1, 0, 0);
    JoinRingsWithSeamEdges(&rings[RingA]->points, &rings[RingB]->points, model, -1, 5, -1, 0, 0);

    // The seat from the corners' last points to its quarter point: the face between the corners and the two
    // side walls, in the planes x = F and x = E + F.
    const int n = segmentSetting();
    auto seatArc = [&](double x, double radius, double last) {
        std::vector<Point3D> points;
        for (int i = 0; i <= n; ++i) {
            const double phi = last + (90 - last) * i / n;
            points.emplace_back(x, radius * sind(phi), seatZ - up * radius * cosd(phi));
        }
        return points;
    };
    const std::vector<Point3D> seat[4] = {seatArc(F, R1, a1), seatArc(E + F, R1, a1), seatArc(F, R2, a2),
                                          seatArc(E + F, R2, a2)};
    const int pairs[3][2] = {{0, 1}, {0, 2}, {1, 3}};
    for (const auto& pair : pairs)
        for (int i = 0; i < n; ++i) {
            const std::vector<Point3D>&p = seat[pair[0]], &q = seat[pair[1]];
            AddWallFace(*model, p[size_t(i)], p[size_t(i + 1)], q[size_t(i + 1)], q[size_t(i)], 0);
        }
    deleteRings();

    auto mid = [](const Point3D& a, const Point3D& b) { return a.plusPoint(b).scaled(0.5); };
    model->annotateDimension(SizeW, Point3D(x0, -W / 2, 0), AllViews, 0, 0);
    model->annotateDimension(SizeLg, Point3D(E / 2 + F, -W, 0), AllViews, 0, 0);
    model->annotateDimension(SizeT, Point3D(x0, -W, -T / 2), AllViews, 0, 0);
    model->annotateDimension(SizeE, Point3D(E / 2 + F, R1, seatZ), AllViews, 0, 0);
    model->annotateDimension(SizeF, Point3D(F / 2, 0, 0), AllViews, 0, 0);
    model->annotateDimension(SizeG, mid(Point3D(F, 0, seatZ), Point3D(F, G, seatZ)), AllViews, 0, 0);
    model->annotateDimension(SizeH, Point3D(x0, -W - H / 2, -T), AllViews, 0, 0);
    model->annotateDimension(SizeK, Point3D(F, R1, seatZ + up * K / 2), AllViews, 0, 0);
}
