// The 3D model of the cone-ended round body: half a turn of quad faces on each side of the centre plane,
// the cone between the body ring and the opening ring, the body to its far end (cut to the main for 309
// and 319) and the far-end plate round its opening. A slope above 75 degrees is built, and kept, as 75.

#include "items/transitions/ItemClass1273.h"

#include "foundation/Point3.h"
#include "foundation/Trig.h"
#include "items/model/CrossSection.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace cone_ended_model {

constexpr double SteepestModelSlope = 75;
constexpr int FaceEdges = 1, FarFaceEdges = 5, FirstStepEdges = 8, LastStepEdges = 2, OpeningEdges = 4;
constexpr int SplitLineViews = 63, SplitLineStyle = 2;
constexpr int OtherDuctLoft = 3;

// The other duct the body sits on, lofted between two sections standing across its axis (along y).
void LoftOtherDuct(Pattern3d* model, CrossSection a, CrossSection b)
{
    model->loftCrossSections(a, b, OtherDuctLoft, 0, 0, 0, 0);
}

// A round collar of Q segments on the z axis between z0 and z1, its points matching the rings of the body.
void AddCollar(Pattern3d* model, double radius, double z0, double z1, int Q)
{
    const double step = 360.0 / Q;
    for (int k = 1; k <= Q / 2; ++k) {
        const double t0 = (k - 1) * step, t1 = k * step;
        int edges = FaceEdges;
        if (k == 1)
            edges |= FirstStepEdges;
        if (k == Q / 2)
            edges |= LastStepEdges;
        for (double side : {1.0, -1.0}) {
            auto at = [&](double t, double z) { return Point3D(side * radius * sind(t), radius * cosd(t), z); };
            model->addQuadFace(at(t0, z0), at(t0, z1), at(t1, z1), at(t1, z0), edges, -1, 0, 0);
        }
    }
}

// A dimension written at the middle of the line that shows what it measures.
void Measure(Pattern3d* model, int parameter, const Point3D& from, const Point3D& to, int viewMask)
{
    model->addLine(from, to, viewMask, SplitLineStyle);
    model->annotateDimension(parameter, Point3D((from.x + to.x) / 2, (from.y + to.y) / 2, (from.z + to.z) / 2),
                             viewMask, 0, 0);
}

// Sections use the standard layout, which wants a multiple of 4 segments.
int SectionSegments(int Q)
{
    return (Q + 3) / 4 * 4;
}

} // namespace cone_ended_model

void ItemClass1273::fillModel(Pattern3d* model)
{
    using namespace cone_ended_model;
    readDimensions();
    if (!model)
        return;
    if (A > SteepestModelSlope)
        A = SteepestModelSlope;
    if (isArched()) {
        fillArchedModel(model);
        return;
    }
    const double slope = std::max(A, 0.0);
    const double e1 = std::clamp(E1 / 2, 0.0, W), e2 = std::clamp(E2 / 2, 0.0, W);
    const double hc = -(W - e1) * tand(slope);
    const double g = hasSaddle() ? M / 2 : 0;
    if (!(W > 0) || !(straight > 0) || !std::isfinite(hc) || !std::isfinite(straight) || g < 0 || (g > 0 && g < W))
        return;
    int Q = std::max(4, segmentSetting());
    Q += Q % 2;
    const double step = 360.0 / Q;
    if (g > 0) {
        const int n = SectionSegments(Q);
        LoftOtherDuct(model, CrossSection::constructRound(Point3D(0, -2 * W, straight + g), M, 0, n),
                      CrossSection::constructRound(Point3D(0, 2 * W, straight + g), M, 0, n));
    }
    auto saddle = [&](double t) { return g > 0 ? g - std::sqrt(g * g - std::pow(W * sind(t), 2)) : 0.0; };
    auto ring = [&](double radius, double t, double z, double side) {
        return Point3D(side * radius * sind(t), radius * cosd(t), z);
    };
    for (int k = 1; k <= Q / 2; ++k) {
        const double t0 = (k - 1) * step, t1 = k * step;
        int edges = FaceEdges, farEdges = FarFaceEdges;
        if (k == 1) {
            edges |= FirstStepEdges;
            farEdges |= FirstStepEdges;
        }
        if (k == Q / 2) {
            edges |= LastStepEdges;
            farEdges |= LastStepEdges;
        }
        const int coneEdges = e1 > 0 ? edges | OpeningEdges : edges;
        for (double side : {1.0, -1.0}) {
            const Point3D b0 = ring(W, t0, 0, side), b1 = ring(W, t1, 0, side);
            const double z0 = straight + saddle(t0), z1 = straight + saddle(t1);
            const Point3D f0 = ring(W, t0, z0, side), f1 = ring(W, t1, z1, side);
            // An opening as large as the body leaves the cone end open.
            if (e1 > 0 && e1 < W)
                model->addQuadFace(b0, b1, ring(e1, t1, hc, side), ring(e1, t0, hc, side), coneEdges, -1, 0, 0);
            else if (e1 < W)
                model->addTriangle(b0, b1, Point3D(0, 0, hc), coneEdges, -1);
            model->addQuadFace(b0, f0, f1, b1, edges, -1, 0, 0);
            if (e2 < W) {
                if (e2 > 0)
                    model->addQuadFace(f0, f1, ring(e2, t1, z1, side), ring(e2, t0, z0, side), farEdges, -1, 0, 0);
                else
                    model->addTriangle(f0, f1, Point3D(0, 0, straight), farEdges, -1);
            }
        }
    }
    for (int half = 0; half < 2; ++half) {
        if (!split(half))
            continue;
        const double x = half == 0 ? -W : W, s = half == 0 ? -1 : 1;
        model->addLine(Point3D(x, 0, 0), Point3D(s * e1, 0, hc), SplitLineViews, SplitLineStyle);
        model->addLine(Point3D(x, 0, straight), Point3D(x, 0, 0), SplitLineViews, SplitLineStyle);
        if (e2 < W)
            model->addLine(Point3D(s * e2, 0, straight), Point3D(x, 0, straight), SplitLineViews, SplitLineStyle);
    }
    if (patternNumber == 834) {
        // The collars stand on the cone where its radius is theirs, and on the far end.
        if (C1 > 0 && H1 > 0) {
            const double z0 = -(W - C1) * tand(slope);
            AddCollar(model, C1, z0, z0 - H1, Q);
        }
        if (C2 > 0 && H2 > 0)
            AddCollar(model, C2, straight, straight + H2, Q);
    }
    const Point3D origin(0, 0, 0);
    Measure(model, Radius, origin, Point3D(W * cosd(315), W * sind(315), 0), 36);
    Measure(model, Length, origin, Point3D(0, 0, straight + M / 2), 27);
    if (e1 > 0)
        Measure(model, ConeOpening, Point3D(0, 0, hc), Point3D(e1 * cosd(45), e1 * sind(45), hc), 9);
    if (e2 > 0 && e2 < W)
        Measure(model, FarOpening, Point3D(0, 0, straight), Point3D(-e2, 0, straight), 9);
    model->rotateAll(90, 90, 0);
}

// The arched section from the top of the half-round round its right half to the bottom centre: the arc, the
// straight side down to the corner and the flat bottom, each point paired with the opening ring's point at
// its own polar angle. The far edge of each point lies beyond the straight length by the other duct's
// depth there: a main along the depth (315) or across the width (316), the V of the flat-oval duct (318).
void ItemClass1273::fillArchedModel(Pattern3d* model)
{
    using namespace cone_ended_model;
    const double slope = std::max(A, 0.0);
    const double e1 = std::clamp(E1 / 2, 0.0, W), e2 = std::clamp(E2 / 2, 0.0, W);
    const double hc = -(W - e1) * tand(slope);
    const double g = M / 2;
    const int p = patternNumber;
    if (!(W > 0) || D < 0 || !(straight > 0) || !allFinite({hc, straight, D, g}))
        return;
    if ((p == 315 && !(g >= W)) || (p == 316 && !(g >= std::max(W, D))))
        return;
    const int Q = std::max(4, segmentSetting());
    const int quarter = std::max(1, Q / 4);
    const double seg = 2 * Pi * W / Q;
    std::vector<std::pair<double, double>> outline;
    for (int k = 0; k <= quarter; ++k)
        outline.emplace_back(W * sind(90.0 * k / quarter), W * cosd(90.0 * k / quarter));
    const int sideSteps = D > 0 ? std::max(1, int(std::ceil(D / seg))) : 0;
    for (int k = 1; k <= sideSteps; ++k)
        outline.emplace_back(W, -D * k / sideSteps);
    for (int k = 1; k <= quarter; ++k)
        outline.emplace_back(W * (1 - double(k) / quarter), -D);
    auto offset = [&](double x, double y) {
        switch (p) {
        case 315: return g - std::sqrt(g * g - x * x);
        case 316: return g - std::sqrt(g * g - y * y);
        case 318: return y > 0 ? W - x : 0.0;
        default: return 0.0;
        }
    };
    if (p == 315 || p == 316) {
        // Built along y; 316's main runs across the width, so it is turned onto x about its own axis point.
        const int n = SectionSegments(Q);
        LoftOtherDuct(model, CrossSection::constructRound(Point3D(0, -1.2 * W, straight + g), M, 0, n),
                      CrossSection::constructRound(Point3D(0, 1.2 * W, straight + g), M, 0, n));
        if (p == 316) {
            const Point3D axisPoint(0, 0, straight + g);
            model->rotateAll(0, 0, 90, &axisPoint);
        }
    }
    if (p == 318) {
        // The flat oval lies with its width across the body's depth and its rounded side of radius W over
        // the half-round: built along y, moved by -D / 2 across, and turned onto x.
        const int n = SectionSegments(Q);
        LoftOtherDuct(model, CrossSection::constructOval(Point3D(-D / 2, -1.2 * W, straight + W), 2 * W + D, 2 * W, 0, n, 0),
                      CrossSection::constructOval(Point3D(-D / 2, 1.2 * W, straight + W), 2 * W + D, 2 * W, 0, n, 0));
        const Point3D axisPoint(0, 0, straight + W);
        model->rotateAll(0, 0, 90, &axisPoint);
    }
    const bool farPlate = p == 313 && e2 < W;
    for (size_t i = 1; i < outline.size(); ++i) {
        const auto [xa, ya] = outline[i - 1];
        const auto [xb, yb] = outline[i];
        const double ta = std::atan2(xa, ya) * 180 / Pi, tb = std::atan2(xb, yb) * 180 / Pi;
        const double za = straight + offset(xa, ya), zb = straight + offset(xb, yb);
        int edges = FaceEdges;
        if (i == 1)
            edges |= FirstStepEdges;
        if (i + 1 == outline.size())
            edges |= LastStepEdges;
        for (double side : {1.0, -1.0}) {
            const Point3D a0(side * xa, ya, 0), b0(side * xb, yb, 0);
            const Point3D a1(side * xa, ya, za), b1(side * xb, yb, zb);
            auto ring = [&](double radius, double t, double z) {
                return Point3D(side * radius * sind(t), radius * cosd(t), z);
            };
            model->addQuadFace(a0, a1, b1, b0, edges, -1, 0, 0);
            if (e1 > 0 && e1 < W)
                model->addQuadFace(a0, b0, ring(e1, tb, hc), ring(e1, ta, hc), edges | OpeningEdges, -1, 0, 0);
            else if (e1 < W)
                model->addTriangle(a0, b0, Point3D(0, 0, hc), edges, -1);
            if (farPlate) {
                if (e2 > 0)
                    model->addQuadFace(a1, b1, ring(e2, tb, za), ring(e2, ta, za), edges | FarFaceEdges, -1, 0, 0);
                else
                    model->addTriangle(a1, b1, Point3D(0, 0, straight), edges | FarFaceEdges, -1);
            }
        }
    }
    const Point3D origin(0, 0, 0);
    Measure(model, Radius, origin, Point3D(W * cosd(45), W * sind(45), 0), 36);
    if (D > 0)
        Measure(model, Depth, Point3D(W, 0, 0), Point3D(W, -D, 0), 36);
    if (slope > 0) {
        // The slope between the cone-end plane and the sloped end, both drawn from the top of the body.
        const Point3D top(0, W, 0), rim(0, e1, hc);
        model->addLine(top, Point3D(0, e1, 0), 9, SplitLineStyle);
        Measure(model, Slope, top, rim, 9);
    }
    Measure(model, Length, origin, Point3D(0, 0, straight), 27);
    if (e1 > 0 && e1 < W)
        Measure(model, ConeOpening, Point3D(0, 0, hc), Point3D(e1, 0, hc), 9);
    if (farPlate && e2 > 0)
        Measure(model, FarOpening, Point3D(0, 0, straight), Point3D(e2 * cosd(135), e2 * sind(135), straight), 9);
    model->rotateAll(90, 0, 0);
    model->rotateAll(0, 90, 0);
}
