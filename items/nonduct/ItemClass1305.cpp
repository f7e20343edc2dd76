/*
 * Develops a flat-oval elbow into two cheeks, four half-round wraps and, with a heel cut, a
 * triangulated heel piece, and builds the same shape as a surface model. readDimensions sets the
 * sizes after the connector adjustment; heelSegments must follow it, as it turns them and a
 * segment count into a, K and M, which the heel wraps and heelArcs read. The development and the
 * model choose their own segment counts, so whichever runs last leaves its K and M behind.
 */
#include "items/nonduct/ItemClass1305.h"

#include "foundation/DynPtrArray.h"
#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/model/Pattern3d.h"
#include "items/model/PointList.h"
#include "items/model/PointRing.h"
#include "items/model/RoundDevelopment.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

constexpr int32_t OvalElbowSizeModes[] = {113, 114, 115, -1};
constexpr double OvalElbowAngleTolerance = 0.01;
constexpr double OvalElbowLeastShare = 0.2;
constexpr double OvalElbowMitre = 45;
// Paths: compensated on the left, on the cutting layer; the marks of the developments sized for an oval.
constexpr int OvalElbowLeftSide = 1;
constexpr int OvalElbowCutLayer = 0;
constexpr int OvalElbowMarkSection = 8;
constexpr int OvalElbowCheekEdges = 13;
constexpr int OvalElbowFaceEdges = 15;
constexpr int OvalElbowRunLoft = 3;

// A ring of points along one half-round's generators, owned by the ring.
struct OvalElbowRing {
    DynPtrArray<Point3D> points;
    ~OvalElbowRing() { points.deleteAllObjects(); }
};

// The section point at theta degrees from the top (z = +R) towards the outward direction (ux, uy).
Point3D HalfRoundPoint(double x, double y, double ux, double uy, double R, double theta)
{
    // Theta 0 is z = R, 90 the outermost point and 180 z = -R, so a sweep from 0 to 180 covers one
    // half-round from cheek to cheek.
    return Point3D(x + R * sind(theta) * ux, y + R * sind(theta) * uy, R * cosd(theta));
}

} // namespace

ItemClass1305::ItemClass1305(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    const struct {
        int32_t label;
        double value;
    } dimensions[] = {{2346, 250}, {2347, 150}, {1385, 50}, {5, 50}, {77, 150}, {1713, 50}, {1714, 50}};
    // The loop index becomes the parameter number, so the rows above must keep the order of the
    // Dimension enum.
    for (int n = 0; n < int(std::size(dimensions)); ++n)
        addParameter(InDatabaseUnits(new Parameter(n, dimensions[n].value, dimensions[n].label, UnitKindLength)));
    addOption(new ChoiceOption(SizeMode, 0, 112, OvalElbowSizeModes));
    this->patternNumber = patternNumber;
}

void ItemClass1305::declareConnectors()
{
    declareConnectorMode3(0, 1, 3, -1, "");
    declareConnector(0, 1, 3, -1, "", 1);
    declareConnector(0, 1, 3, -1, "", 1);
    declareSeam(0, 2, "");
}

void ItemClass1305::readDimensions()
{
    ensureCalculated();
    W = parameterValue(Width);
    D = parameterValue(Depth);
    T = parameterValue(HeelCut);
    E1 = parameterValue(Extension1);
    E2 = parameterValue(Extension2);
    X1 = parameterValue(EndExtension1);
    X2 = parameterValue(EndExtension2);
    Dp = D;
    Wp = W;
    if (D > 0) {
        Dp = sizeWithConnectorParam(D, 0, SizeMode, sameConnectorKind(2, 3, 0));
        // The width changes by as much as the depth, which keeps the flat F at W - D: 250 by 150
        // with the depth adjusted to 148 becomes 248 by 148, and F stays 100.
        Wp = W - D + Dp;
    }
    F = Wp - Dp;
    R = Dp / 2;
}

int ItemClass1305::checkDimensions(int)
{
    const double least = OvalElbowLeastShare * unitScale();
    // A heel cut of 0 is allowed and means no heel piece. These ranges apply to the parameters as
    // entered; the two tests after readDimensions use the adjusted sizes.
    for (int n : {int(Width), int(Depth), int(HeelCut), int(Extension1), int(Extension2)})
        if (!parameterInRange(n, n == HeelCut ? 0 : least, NoUpperLimit()))
            return n;
    readDimensions();
    if (T > R)
        return CutTooDeep;
    if (Dp >= Wp)
        return NoFlats;
    return DimensionsValid;
}

void ItemClass1305::heelSegments(int N)
{
    // The cut lies R - T from the half-round's centre, so cos a = (R - T) / R: R 75 and T 50 give
    // a = 70.53. A cut line that misses the round gives 0.
    a = std::fabs(R - T) > R ? 0 : arccosd(R - T, R, false, OvalElbowAngleTolerance);
    // The cut spans 2a of the 360 degrees that N covers: 70.53 with N = 24 gives 9.4, cut to 9
    // segments. The two flanks share what is left of the half-round, (12 - 9) / 2 = 1 segment
    // each.
    K = a == 0 ? 0 : std::max(1, int(a * N / 180));
    // A cut through the whole half-round leaves no flank.
    M = std::fabs(a - 90) < 1e-9 ? 0 : std::max(1, (N / 2 - K) / 2);
}

void ItemClass1305::heelArcs(std::vector<Point3D>& legB, std::vector<Point3D>& legA) const
{
    const double heel = R + E1 + F;
    legB.clear();
    legA.clear();
    for (int i = 0; i <= K; ++i) {
        // K is 0 when there is no cut, so callers test a > 0 first to avoid a division by 0. With
        // the default sizes unadjusted, the arcs bulge to (-75, 300) and (-125, 250) and share
        // their ends at x -75, y 250.
        const double theta = 90 - a + 2 * a * i / K;
        legB.push_back(HalfRoundPoint(-F / 2 - (R - T), heel, 0, 1, R, theta));
        legA.push_back(HalfRoundPoint(-F / 2, heel + R - T, -1, 0, R, theta));
        // The arcs meet where the cut leaves the half-round: one point, whatever the heel angle's rounding.
        if (i == 0 || i == K)
            legA.back() = legB.back() = Point3D(-F / 2 - (R - T), heel + R - T, legB.back().z);
    }
}

// ------------------------------------------------------------------------------------------------
// Flat pattern

void ItemClass1305::drawCheek(bool mirrored)
{
    beginPart();
    beginIsland(IslandOuter, 1);
    useEndConnector(1, 0, 1, 0);
    beginConnectorPath(OvalElbowLeftSide, OvalElbowCutLayer);
    // The L closes because Wp = F + 2R. The default sizes, unadjusted, go up 275, right 375, down
    // 100, left 275, down 175 and left 100.
    lineBy(0, Wp + E1 + X1 - R);
    lineBy(Wp + E2 + X2 - R, 0);
    lineBy(0, -F);
    lineBy(-(R + E2 + X2), 0);
    lineBy(0, -(R + E1 + X1));
    lineBy(-F, 0);
    finishPath();
    finishIsland(1, 0);
    if (mirrored)
        mirrorPart(-1, 0);
    finishPart(1, 0);
}

// A wrap's part: the side along the leg (h) up, then the mitre edge's path begun on the mitre's connector.
void ItemClass1305::beginWrap(double h, int mitreValue)
{
    // The last path is left open: the caller draws the mitre edge into it and finishWrap finishes
    // it, so the two calls belong in a pair.
    beginPart();
    beginIsland(IslandOuter, 1);
    useEndConnector(1, 1, 1, 0);
    beginConnectorPath(OvalElbowLeftSide, OvalElbowCutLayer);
    lineBy(0, h);
    finishPath();
    useEndConnector(1, mitreValue, 1, 0);
    beginConnectorPath(OvalElbowLeftSide, OvalElbowCutLayer);
}

// After the mitre edge: the side back down and the free end, half the oval's round girth.
void ItemClass1305::finishWrap(double h, int freeEnd)
{
    finishPath();
    useEndConnector(1, 1, 1, 0);
    beginConnectorPath(OvalElbowLeftSide, OvalElbowCutLayer);
    lineBy(0, -h);
    finishPath();
    useEndConnector(freeEnd, 0, 1, 0);
    beginConnectorPath(OvalElbowLeftSide, OvalElbowCutLayer);
    // For the wrap to close, the mitre edge must have run pi R across and come back to the height
    // it started from.
    lineByPolar(Pi * R, 180);
    finishPath();
    finishIsland(1, 0);
    finishPart(1, 0);
}

void ItemClass1305::drawThroatWrap(double h, int mitreValue, int freeEnd, int N)
{
    RoundDevelopment development = RoundDevelopment::constructRoundPlain(Dp, OvalElbowMitre, N);
    ItemDevelopmentPen pen(*this, OvalElbowMarkSection);
    beginWrap(h, mitreValue);
    // Half of the full round's development is drawn, to fit the pi R of the free end. N is a
    // multiple of 4, so both indexes come out whole: 8 and 24 for N = 24.
    development.draw(pen, 1, 1, (N + 8) / 4, 3 * (N + 8) / 4, 0, 0);
    finishWrap(h, freeEnd);
}

void ItemClass1305::drawHeelWrap(double h, int mitreValue, int freeEnd)
{
    beginWrap(h, mitreValue);
    // The mitre edge: up each flank by R sin of the angle from the cheek, flat across the cut, down again.
    if (M != 0) {
        // c is the angle and b the girth of one flank segment; a flank climbs R cos a = R - T in
        // total. R 75, T 50 and M 1 give 25.49 across and 25 up, 184.64 flat, then 25.49 across
        // and 25 down: 235.62 across, which is pi R.
        const double c = (90 - a) / M, b = (90 - a) * R * Pi / 180 / M;
        for (int i = 1; i <= M; ++i)
            lineBy(b, R * (1 - cosd(90 + i * c)) - R * (1 - cosd(90 + (i - 1) * c)));
        lineByPolar(2 * a * R * Pi / 180, 0);
        for (int i = M - 1; i >= 0; --i)
            lineBy(b, R * (1 - cosd(270 - i * c)) - R * (1 - cosd(270 - (i + 1) * c)));
    } else {
        lineByPolar(2 * a * R * Pi / 180, 0);
    }
    finishWrap(h, freeEnd);
}

void ItemClass1305::developFlatPattern()
{
    readDimensions();
    // The developments pair the quarter points of the section: a whole number of quarters.
    const int N = roundUpToMultiple(std::max(4, diameterRowValue(Dp)), 4);
    heelSegments(N);
    resetParts(1);
    drawCheek(false);
    drawCheek(true);
    // The first argument is the length of the cheek edge the wrap joins: R + E1 + X1 on the throat
    // and F more on the heel, since Wp - R = F + R.
    drawThroatWrap(E1 + X1 + R, 0, 2, N);
    drawThroatWrap(E2 + X2 + R, 1, 3, N);
    drawHeelWrap(E1 + X1 + Wp - R, 0, 2);
    drawHeelWrap(E2 + X2 + Wp - R, 1, 3);
    if (a > 0) {
        std::vector<Point3D> legB, legA;
        heelArcs(legB, legA);
        PointList ringA, ringB;
        for (const Point3D& p : legA)
            ringA.insertAt(p);
        for (const Point3D& p : legB)
            ringB.insertAt(p);
        // The second ring's chord laid along +x.
        developTriangulated(ringA, ringB, 0, K, 0, 0, 0, nullptr, nullptr, nullptr, 1, 0, 0);
    }
}

// ------------------------------------------------------------------------------------------------
// Model

void ItemClass1305::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    const int N = roundUpToMultiple(std::max(8, segmentSetting()), 4);
    heelSegments(N);
    // The mitre plane is x + y = mitre and passes through the throat and heel corners of the
    // flats: with the default sizes, (50, 125) and (-50, 225) both add up to 175.
    const double heel = R + E1 + F, throat = R + E1, mitre = F / 2 + R + E1, xB = F / 2 + R + E2;
    const Point3D O(0, 0, 0), B(Wp / 2 + E2, Wp / 2 + E1, 0);

    for (double z : {R, -R}) {
        const Point3D p0(-F / 2, 0, z), p1(F / 2, 0, z), p2(F / 2, throat, z), p3(xB, throat, z);
        const Point3D p4(xB, heel, z), p5(-F / 2, heel, z), p6(F / 2, heel, z);
        // The first face runs up through the corner to the heel and the second starts at x = F /
        // 2, so they meet without overlapping.
        model->addQuadFace(p0, p1, p6, p5, OvalElbowCheekEdges, -1, 0, 0);
        model->addQuadFace(p2, p3, p4, p6, OvalElbowCheekEdges, -1, 0, 0);
    }
    if (X1 > 0 || model->connectorsWanted())
        model->addOvalRun(X1, O, Wp, Dp, 1, 180, N, OvalElbowRunLoft, 0, 1);
    if (X2 > 0 || model->connectorsWanted())
        model->addOvalRun(X2, B, Wp, Dp, 1, 270, N, OvalElbowRunLoft, 0, 2);

    // Each half-round's generators from the leg's end to the mitre (or to the cut), theta from the top.
    using Generator = std::function<void(double theta, Point3D& end, Point3D& far)>;
    auto join = [&](const Generator& generator, double from, double to, int count) {
        // Drops a flank of no width: with a = 90 the first one runs from 0 to 0, although its
        // count is at least 1.
        if (count < 1 || to <= from)
            return;
        OvalElbowRing ends, fars;
        for (int i = 0; i <= count; ++i) {
            Point3D end, far;
            generator(from + (to - from) * i / count, end, far);
            ends.points.insertAt(new Point3D(end));
            fars.points.insertAt(new Point3D(far));
        }
        JoinRingsWithSeamEdges(&ends.points, &fars.points, model, count, OvalElbowFaceEdges, -1, 0, 0);
    };
    // Leg A along y ends on the mitre x + y = mitre, leg B along x on the same plane.
    auto legA = [&](double x, double ux, bool cut) {
        // Captured by value, since the generator outlives the parameters of the call that makes
        // it.
        return Generator([=, this](double theta, Point3D& end, Point3D& far) {
            end = HalfRoundPoint(x, 0, ux, 0, R, theta);
            far = Point3D(end.x, cut ? heel + R - T : mitre - end.x, end.z);
        });
    };
    auto legB = [&](double y, double uy, bool cut) {
        return Generator([=, this](double theta, Point3D& end, Point3D& far) {
            end = HalfRoundPoint(xB, y, 0, uy, R, theta);
            far = Point3D(cut ? -F / 2 - (R - T) : mitre - end.y, end.y, end.z);
        });
    };
    const int half = N / 2, flank = std::max(1, M);
    join(legA(F / 2, 1, false), 0, 180, half);
    join(legB(throat, -1, false), 0, 180, half);
    for (const Generator& heelFlank : {legA(-F / 2, -1, false), legB(heel, 1, false)}) {
        join(heelFlank, 0, 90 - a, flank);
        join(heelFlank, 90 + a, 180, flank);
    }
    if (a > 0) {
        join(legA(-F / 2, -1, true), 90 - a, 90 + a, K);
        join(legB(heel, 1, true), 90 - a, 90 + a, K);
        std::vector<Point3D> arcB, arcA;
        heelArcs(arcB, arcA);
        OvalElbowRing ringB, ringA;
        for (int i = 0; i <= K; ++i) {
            ringB.points.insertAt(new Point3D(arcB[size_t(i)]));
            ringA.points.insertAt(new Point3D(arcA[size_t(i)]));
        }
        JoinRingsWithSeamEdges(&ringB.points, &ringA.points, model, K, OvalElbowFaceEdges, -1, 0, 0);
    }

    // Both coordinates reduce to mitre / 2, a point on the mitre plane.
    model->annotateConnector(Point3D((F / 2 + mitre) / 2 - F / 4, mitre - (F / 2 + mitre) / 2 + F / 4, 0), AllViews,
                             0, 0, 0);
    model->annotateConnector(O, AllViews, 0, 0, 0);
    model->annotateConnector(B, AllViews, 0, 0, 0);
    model->annotateDimension(Width, Point3D(0, 0, R), AllViews, 0, 0);
    model->annotateDimension(Depth, Point3D(-F / 2 - R, 0, 0), AllViews, 0, 0);
    // Halfway between the middles of the two heel arcs.
    model->annotateDimension(HeelCut, Point3D(-F / 2 - (R - T / 2), heel + R - T / 2, 0), AllViews, 0, 0);
    model->annotateDimension(Extension1, Point3D(F / 2, E1 / 2, R), AllViews, 0, 0);
    model->annotateDimension(Extension2, Point3D(xB - E2 / 2, throat, R), AllViews, 0, 0);
}
