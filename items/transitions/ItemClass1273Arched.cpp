// The flat pieces of the cone-ended arched body (a half-round of radius W on straight sides of depth D):
// the cone-end pieces of every arched pattern, 313's far-end plate and the body strips, whose far edges
// follow the far plate (313), a main along the depth (315) or across the width (316), or the 90-degree V of
// the flat-oval duct (318). A piece whose formula leaves the numbers is not drawn; the checks refuse it.

#include "items/transitions/ItemClass1273.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"

#include <algorithm>
#include <cmath>

namespace cone_ended_arched {

constexpr int Clockwise = 1, CounterClockwise = 0;
constexpr int CutLayer = 0, LeftSide = 1;
constexpr int StripMarks = 1;
constexpr double AngleTolerance = 0.01;
} // namespace cone_ended_arched

// Each piece method checks its own inputs and returns without drawing, so a refused piece does not
// stop the ones after it. Only 313 gets a plate at the far end.
void ItemClass1273::drawArchedPieces()
{
    for (int half = 0; half < 2; ++half)
        drawArchedConePiece(half);
    if (patternNumber == 313)
        for (int half = 0; half < 2; ++half)
            drawArchedPlate(half);
    for (int half = 0; half < 2; ++half)
        drawArchedStrip(half);
}

// The height is measured up from the flat bottom and held to D, so the split stays on the straight
// side. With D = 100 a given 130 becomes 100, a given 0 stays 0 and -1 gives 50. An unsplit half
// still needs the D / 2, because the cone piece and the strip start their outline there.
double ItemClass1273::archedSplit(int half) const
{
    const double given = half == 0 ? S1 : S2;
    return given >= 0 ? std::min(given, D) : D / 2;
}

// An arc whose ends fall together (a split at the bottom puts J on tau + 180) is left out: drawn, rounding
// could make it a full turn.
void ItemClass1273::arcUnlessEmpty(double radius, double from, double to, int direction)
{
    if (std::fabs(to - from) > 1e-9)
        arcBy(radius, from, to, direction);
}

void ItemClass1273::sectionElement()
{
    addSectionSizedElement(0, 0);
}

// The angles are directions seen from the cone's apex. The outline starts on the straight side at
// the split height, runs up the side and round the quarter arc to the crown, in along the centre
// line, round the opening and back out. A split half is cut along direction J: the upper piece is
// drawn first, then the lower one, and each closes on the split point.
void ItemClass1273::drawArchedConePiece(int half)
{
    using namespace cone_ended_arched;
    if (!(A >= 0 && A <= 75) || !(W > 0) || D < 0)
        return;
    const double s = archedSplit(half);
    const bool splitHalf = split(half), open = E1 > 0;
    const double T = tand(A);
    // True lengths from the apex, which lies W tan A off the plane of the section: R meets the
    // straight side at a right angle, Q meets the middle of the flat bottom. W = 100 and A = 60
    // give R = 200.
    const double R = std::hypot(W, W * T), Q = std::hypot(D, W * T);
    const double tau = VectorAngle(Q, W, false, AngleTolerance);
    const double nu = VectorAngle(R, D, false, AngleTolerance);
    // Sine rule in the triangle of R, D and the line from apex to bottom corner: mu is its angle
    // at the apex. For W = D = 100 and A = 0, tau, nu and mu are all 45.
    const double mu = arcsind(D * sind(nu), R, false, AngleTolerance);
    const double E = std::hypot(R, D - s);
    const double psi = arcsind(D - s, E, false, AngleTolerance);
    // The sweep shrinks as R grows, so the arc keeps the length of the body's quarter girth: with
    // W = 100 and R = 200 it is 45 degrees.
    const double phiq = 90 * W / R;
    // Directions to the top of the straight side, the crown and the split point. W = D = 100, A =
    // 0 and s = 50 give 180, 90 and about 206.6.
    const double theta0 = 180 - (mu - tau), theta1 = theta0 - phiq, J = theta0 + psi;
    const double rho = (E1 / 2) * R / W;
    // With no depth (318's round other duct) Q is 0 and the piece is the quarter disc alone.
    if (!allFinite({R, Q, tau, nu, mu, E, psi, theta0, rho}) || rho >= std::min(R, E) || (D > 0 && rho >= Q))
        return;
    const int f = F[half];
    // In an unsplit piece without an opening both centre-line edges end at the apex, so the mark
    // there is dropped.
    const int closedMark = open || splitHalf ? f : 0;
    const int32_t* titles = ConeTitles[half];
    const bool mirror = half == 1;

    beginPart();
    beginIsland(IslandOuter, 1);
    beginConnectorTypePath(1);
    lineByPolar(D - s, tau + nu);
    // A split at full depth leaves the upper piece no straight side, so it gets no section
    // element.
    if (!splitHalf || D - s > 0)
        sectionElement();
    arcUnlessEmpty(R, theta0, theta1, Clockwise);
    finishPath();
    edge(R - rho, theta1 + 180, f, f, closedMark);
    if (open) {
        beginPath(LeftSide, CutLayer);
        arcUnlessEmpty(rho, theta1, theta0, CounterClockwise);
        sectionElement();
        arcUnlessEmpty(rho, theta0, J, CounterClockwise);
        finishPath();
    }
    if (splitHalf) {
        // The upper piece carries K2 along the split and the lower piece K1. The plate and the
        // strip keep the same pairing although they draw the lower piece first.
        edge(E - rho, J, K2[half], K2[half], K2[half]);
        finishPiece(titles[1], 90, mirror);
        beginPart();
        beginIsland(IslandOuter, 1);
        edge(E - rho, J - 180, K1[half], K1[half], K1[half]);
    } else if (!open) {
        sectionElement();
    }
    if (open) {
        beginPath(LeftSide, CutLayer);
        arcUnlessEmpty(rho, J, tau + 180, CounterClockwise);
        sectionElement();
        arcUnlessEmpty(rho, tau + 180, 270, CounterClockwise);
        finishPath();
    }
    edge(Q - rho, 270, f, closedMark, f);
    beginConnectorTypePath(1);
    lineByPolar(W, 180);
    addMarkElement(0);
    lineByPolar(s, tau + nu);
    finishPath();
    finishPiece(titles[splitHalf ? 2 : 0], 90, mirror);
}

// The plate is drawn with the flat bottom uppermost and the half-round below, going down the
// centre line from the split. The opening is centred on the half-round, at D from the bottom edge.
void ItemClass1273::drawArchedPlate(int half)
{
    using namespace cone_ended_arched;
    const double m = split(half) ? archedSplit(half) : 0, e = std::max(E2 / 2, 0.0);
    if (!(W > 0) || D < 0 || !allFinite({m, e}) || e >= std::min(W, D + W))
        return;
    const bool splitHalf = split(half);
    const int f = F[half];
    const int32_t* titles = FarTitles[half];
    const bool mirror = half == 1;
    // The split line crosses the opening when it lies above the opening's lowest point.
    const bool crosses = e > 0 && m > 0 && m > D - e;
    // Half the angle the split line cuts from the opening, taken from its lowest point. With W =
    // 100, D = 60, e = 50 and m = 30 it is about 53.1 degrees, and the split line is 100 - 50 *
    // 0.8 = 60 long.
    const double beta = crosses ? arccosd(D - m, e, false, AngleTolerance) : 0;
    const double splitLength = crosses ? W - e * sind(beta) : W;

    beginPart();
    beginIsland(IslandOuter, 1);
    beginConnectorTypePath(2);
    lineBy(0, m);
    addMarkElement(0);
    lineBy(W, 0);
    finishPath();
    if (crosses) {
        edge(D - e, 270, f, f, f);
        beginPath(LeftSide, CutLayer);
        arcUnlessEmpty(e, 90, beta + 90, CounterClockwise);
        finishPath();
    } else {
        edge(m, 270, f, f, f);
    }
    if (splitHalf) {
        edge(splitLength, 180, K1[half], K1[half], K1[half]);
        finishPiece(titles[1], 90, mirror);
        beginPart();
        beginIsland(IslandOuter, 1);
        edge(splitLength, 0, K2[half], K2[half], K2[half]);
    }
    // Centre line left from the split to the crown. An opening interrupts it, and then only W - e
    // remains beyond its far side.
    double rest = D + W - m;
    if (e > 0) {
        if (!crosses)
            edge(D - m - e, 270, f, f, f);
        beginPath(LeftSide, CutLayer);
        arcUnlessEmpty(e, crosses ? beta + 90 : 90, 270, CounterClockwise);
        finishPath();
        rest = W - e;
    }
    edge(rest, 270, f, f, f);
    beginConnectorTypePath(2);
    arcUnlessEmpty(W, 270, 180, Clockwise);
    lineBy(0, D - m);
    finishPath();
    finishPiece(titles[splitHalf ? 2 : 0], 90, mirror);
}

// The strip is drawn with the cone end on top and its length running down, so a deeper far edge
// means a lower point. The lower piece holds the bottom and the side up to s; the upper piece
// holds the rest of the side and the quarter round.
void ItemClass1273::drawArchedStrip(int half)
{
    using namespace cone_ended_arched;
    const int p = patternNumber;
    const double s = archedSplit(half), r = M / 2, G = W * Pi / 2;
    if (!(straight > 0) || !(W > 0) || D < 0 || !allFinite({straight, s}))
        return;
    if ((p == 315 && !(r >= W)) || (p == 316 && !(r >= D)))
        return;
    // At least 4 segments a turn keep quarter at 1 or more, so G / quarter never divides by zero.
    const int n = std::max(4, diameterRowValue(p == 315 ? 2 * W : p == 318 ? 0 : M));
    const int quarter = n / 4;
    // How far the main's surface falls away at distance x from its axis line: r = 100 and x = 60
    // give 20.
    auto depthAt = [&](double x) { return r - std::sqrt(r * r - x * x); };
    auto mainOffset = [&](int k) { return depthAt(W * sind(k * 360.0 / n)); };
    auto vOffset = [&](int k) { return W - std::sqrt(W * W - std::pow(W * sind(k * 360.0 / n), 2)); };
    const double overrideValue = parameterValue(SaddleOverride);
    auto overridePath = [&]() {
        beginPath(LeftSide, CutLayer);
        if (overrideValue > 0)
            setPathExtraAllowance(overrideValue);
    };
    const bool splitHalf = split(half);
    const int f = F[half];
    const int32_t* titles = StripTitles[half];
    const bool mirror = half == 1;
    const bool bottom = p != 318;
    // Strip lengths at the bottom centre, the split and the crown. They must agree with the far
    // edge drawn between them, or the outline does not close.
    double bottomEdge = straight, splitEdge = straight, topEdge = straight;
    if (p == 315) {
        splitEdge = straight + depthAt(W);
    } else if (p == 316) {
        bottomEdge = straight + depthAt(D);
        splitEdge = straight + depthAt(D - s);
        topEdge = straight + depthAt(W);
    } else if (p == 318) {
        topEdge = straight + W;
    }
    // Also stops 316 when the main is wide enough for D but narrower than W: the root in topEdge
    // is then of a negative number.
    if (!allFinite({bottomEdge, splitEdge, topEdge}))
        return;

    beginPart();
    beginIsland(IslandOuter, 1);
    beginConnectorTypePath(1);
    lineBy(s, 0);
    if (bottom) {
        addNotch(notchSize, notchAngle);
        lineBy(W, 0);
    }
    finishPath();
    edge(bottomEdge, 270, f, f, f, StripMarks);
    switch (p) {
    case 313:
        beginConnectorTypePath(2);
        lineBy(-W, 0);
        addNotch(notchSize, notchAngle);
        lineBy(-s, 0);
        break;
    case 315:
        overridePath();
        // The flat bottom meets the main in a true arc of radius r; the rounded wall further on
        // has to be stepped in short lines.
        arcUnlessEmpty(r, 90, 90 + arcsind(W, r, false, AngleTolerance), CounterClockwise);
        addNotch(notchSize, notchAngle);
        lineBy(-s, 0);
        break;
    case 316:
        overridePath();
        lineBy(-W, 0);
        addNotch(notchSize, notchAngle);
        // Here the bottom stays at one depth, and the flat side takes the arc, from distance D off
        // the main's axis to D - s. The upper piece carries it on to 0.
        arcUnlessEmpty(r, 90 - arcsind(D, r, false, AngleTolerance), 90 - arcsind(D - s, r, false, AngleTolerance),
              CounterClockwise);
        break;
    default:
        overridePath();
        lineBy(-s, 0);
    }
    finishPath();
    if (splitHalf) {
        edge(splitEdge, 90, K1[half], K1[half], K1[half], StripMarks);
        finishPiece(titles[1], 0, mirror);
        beginPart();
        beginIsland(IslandOuter, 1);
        edge(splitEdge, 270, K2[half], K2[half], K2[half], StripMarks);
    }
    switch (p) {
    case 313:
        beginConnectorTypePath(2);
        lineBy(-(D - s), 0);
        sectionElement();
        lineBy(-G, 0);
        break;
    case 315:
        overridePath();
        lineBy(-(D - s), 0);
        sectionElement();
        // Runs from the side, where the offset is greatest, to the crown, where it is 0. For 316
        // and 318 the offset grows towards the crown, so their loops count upwards.
        for (int k = quarter; k >= 1; --k)
            lineBy(-G / quarter, mainOffset(k) - mainOffset(k - 1));
        break;
    case 316:
        overridePath();
        arcUnlessEmpty(r, 90 - arcsind(D - s, r, false, AngleTolerance), 90, CounterClockwise);
        sectionElement();
        for (int k = 1; k <= quarter; ++k)
            lineBy(-G / quarter, mainOffset(k - 1) - mainOffset(k));
        break;
    default:
        overridePath();
        lineBy(-(D - s), 0);
        sectionElement();
        for (int k = 1; k <= quarter; ++k)
            lineBy(-G / quarter, vOffset(k - 1) - vOffset(k));
    }
    finishPath();
    edge(topEdge, 90, f, f, f, StripMarks);
    beginConnectorTypePath(1);
    lineBy(G, 0);
    sectionElement();
    lineBy(D - s, 0);
    finishPath();
    finishPiece(titles[splitHalf ? 2 : 0], 0, mirror);
}
