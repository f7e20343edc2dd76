#include "items/components/SeamFlapCorners.h"

#include "foundation/Trig.h"
#include "items/model/Item.h"
#include "items/model/ItemInternal.h"

#include <algorithm>
#include <cmath>

namespace {

struct FlapXY {
    double x = 0, y = 0;
};

FlapXY Along(FlapXY p, double length, double angle)
{
    return {p.x + length * cosd(angle), p.y + length * sind(angle)};
}

double Cross(FlapXY a, FlapXY b)
{
    return a.x * b.y - a.y * b.x;
}

// A flap's outline: its three strokes' lengths and directions, as drawBevelledSeamEdge lays them out.
struct FlapStrokes {
    double length[3];
    double angle[3];
    double total() const { return length[0] + length[1] + length[2]; }
};

FlapStrokes StrokesOf(const SeamFlap& flap)
{
    const double f = flap.width;
    double t = 45, h = f * std::sqrt(2.0);
    if (flap.length < 3 * f) {
        t = AtanDegrees(3 * f / flap.length);
        h = f / sind(t);
    }
    return {{h, flap.length - 2 * f / tand(t), h}, {flap.angle + t, flap.angle, flap.angle - t}};
}

// Where segment a0-a1 first meets b0-b1, as fractions along each; lines running along each other meet at
// the first shared point along a.
bool SegmentsMeet(FlapXY a0, FlapXY a1, FlapXY b0, FlapXY b1, double& ta, double& tb)
{
    const double eps = 1e-9;
    const FlapXY r{a1.x - a0.x, a1.y - a0.y}, s{b1.x - b0.x, b1.y - b0.y}, q{b0.x - a0.x, b0.y - a0.y};
    const double rr = r.x * r.x + r.y * r.y, ss = s.x * s.x + s.y * s.y;
    if (rr <= 0 || ss <= 0)
        return false;
    const double d = Cross(r, s);
    if (std::fabs(d) > eps * std::sqrt(rr * ss)) {
        ta = Cross(q, s) / d;
        tb = Cross(q, r) / d;
        return ta >= -eps && ta <= 1 + eps && tb >= -eps && tb <= 1 + eps;
    }
    if (std::fabs(Cross(q, r)) > eps * rr)
        return false;
    const double t0 = (q.x * r.x + q.y * r.y) / rr, t1 = t0 + (s.x * r.x + s.y * r.y) / rr;
    const double low = std::max(0.0, std::min(t0, t1)), high = std::min(1.0, std::max(t0, t1));
    if (low > high + eps)
        return false;
    ta = low;
    tb = (low - t0) / (t1 - t0);
    return true;
}

} // namespace

void SeamFlapCornerTrims(const SeamFlap& ending, const SeamFlap& starting, double& trimEnd, double& trimStart)
{
    trimEnd = trimStart = 0;
    const FlapStrokes a = StrokesOf(ending), b = StrokesOf(starting);
    const double totalA = a.total(), totalB = b.total();
    // The corner at the origin: the first flap's outline runs back to it, the second's out of it.
    FlapXY pa[4], pb[4];
    pa[3] = {0, 0};
    for (int i = 2; i >= 0; --i)
        pa[i] = Along(pa[i + 1], -a.length[i], a.angle[i]);
    for (int i = 0; i < 3; ++i)
        pb[i + 1] = Along(pb[i], b.length[i], b.angle[i]);
    const double corner = 1e-7 * std::max({totalA, totalB, 1.0});
    double bestA = totalA, bestB = 0;
    double startA = 0;
    for (int i = 0; i < 3; ++i) {
        double startB = 0;
        for (int j = 0; j < 3; ++j) {
            double ta = 0, tb = 0;
            if (SegmentsMeet(pa[i], pa[i + 1], pb[j], pb[j + 1], ta, tb)) {
                const double sa = startA + ta * a.length[i], sb = startB + tb * b.length[j];
                const bool atCorner = sa > totalA - corner && sb < corner;
                if (!atCorner && sa < bestA) {
                    bestA = sa;
                    bestB = sb;
                }
            }
            startB += b.length[j];
        }
        startA += a.length[i];
    }
    // Cut so short the flap would lose its line off the edge: the corner is left as drawn.
    if (bestA <= a.length[0] || bestB >= totalB - b.length[2])
        return;
    trimEnd = totalA - bestA;
    trimStart = bestB;
}

void DrawTrimmedSeamFlap(Item& item, const SeamFlap& flap, int seam, int side, double trimStart, double trimEnd)
{
    const FlapStrokes strokes = StrokesOf(flap);
    const double from = trimStart, to = strokes.total() - trimEnd;
    // The pen leaves out strokes this short: no empty path for them.
    const double shortest = 0.0004 * item.unitScale();
    double at = 0;
    for (int i = 0; i < 3; ++i) {
        const double length = std::min(to, at + strokes.length[i]) - std::max(from, at);
        at += strokes.length[i];
        if (length <= shortest)
            continue;
        if (i == 1) {
            item.useSeam(seam, side, 0, 0);
            item.beginSeamPath(LeftSide, CutLayer);
        } else {
            item.beginPath(LeftSide, CutLayer);
        }
        item.lineByPolar(length, strokes.angle[i]);
        item.finishPath();
    }
}
