/*
 * Divides a round main end into three or four legs set around its axis and gives the result as
 * flat panels or a 3D model. readDimensions, layOutCrotch and buildRings run in this order and
 * share their results through members. The rings describe two surfaces that meet along the legs'
 * crotch lines: an outer one from the legs down to the main end and an inner one from the legs to
 * a single apex V on the axis. developFlatPattern cuts both at the legs' middles into one panel of
 * each kind per leg, fillModel fills them with triangles.
 */
#include "items/transitions/ItemClass1323.h"

#include "foundation/Dictionary.h"
#include "foundation/Trig.h"
#include "items/model/DevelopmentRails.h"
#include "items/model/ItemValues.h"
#include "items/model/Parameter.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int RadialRoundSection = 2;
constexpr int RadialLayer = 0, RadialPathCode = 1;
constexpr int RadialOuterIsland = 2;
constexpr int RadialStripMode = 2;
constexpr int RadialLoft = 3, RadialRunSwap = 1;
constexpr int RadialPlacement = 9;
constexpr double RadialShortest = 0.2;
constexpr double RadialMostTilt = 80;
constexpr int32_t RadialMainText = 1713, RadialLegText = 1380;
// Seam references as declared: the outer panels' sides, the crotch lines, the crotch panels' sides.
constexpr int RadialOuterSeam = 1, RadialCrotchSeam = 2, RadialFanSeam = 3;

// Turns a copy of the point about the y axis, the main end's axis, from the frame in which a leg
// leans in the xy plane to the leg's own place.
Point3D RadialTurned(Point3D p, double turn)
{
    p.rotateAbout(Point3D(), 0, turn, 0);
    return p;
}

// The ring started n / 4 points on, at the middle of the first leg, and closed.
void RadialStartAndClose(std::vector<Point3D>& ring, int q)
{
    // For n = 16 and four legs the ring has 4 * 9 = 36 points; the closing copy becomes index 36,
    // which the last panel needs as its end.
    std::rotate(ring.begin(), ring.begin() + q, ring.end());
    ring.push_back(ring.front());
}

} // namespace

ItemClass1323::ItemClass1323(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    addParameter(InDatabaseUnits(new Parameter(MainDiameter, 200, 96, UnitKindLength)));
    for (int k = 1; k <= 4; ++k)
        addParameter(InDatabaseUnits(new Parameter(k, 100, 97, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(Length, 300, 197, UnitKindLength)));
    addParameter(InDatabaseUnits(new Parameter(Gap, 40, 120, UnitKindLength)));
    // The tilts are angles and so stay out of the conversion to database units that the lengths go
    // through.
    for (int k = 0; k < 4; ++k)
        addParameter(new Parameter(Tilt1 + k, 22.5, 3, UnitKindPlain));
    addParameter(InDatabaseUnits(new Parameter(MainExtension, 50, 1713, UnitKindLength)));
    for (int k = 1; k <= 4; ++k)
        addParameter(InDatabaseUnits(new Parameter(MainExtension + k, 50, 1380, UnitKindLength)));
    this->patternNumber = patternNumber;
}

void ItemClass1323::upgradeParameters()
{
    legCount = patternNumber == ThreeLegPattern ? 3 : 4;
    // Leg 4 goes with its diameter, tilt and extension together; readDimensions then reads all
    // three as 0.
    if (legCount == 3) {
        hideParameter(4);
        hideParameter(Tilt1 + 3);
        hideParameter(MainExtension + 4);
    }
    for (int n = MainExtension; n <= MainExtension + 4; ++n)
        setParameterSpecialValue(n);
}

void ItemClass1323::readDimensions()
{
    ensureCalculated();
    for (int n = 0; n < 5; ++n) {
        const bool shown = isParameterActive(n);
        D[n] = shown ? parameterValue(n) : 0;
        R[n] = D[n] / 2;
        E[n] = shown ? parameterOrConnectorValue(MainExtension + n, n + 1) : 0;
        // Index 0 is the main end, which has no tilt; leg k's tilt is parameter Tilt1 + k - 1.
        A[n] = n > 0 && shown ? parameterValue(Tilt1 + n - 1) : 0;
    }
    L = parameterValue(Length);
    S = parameterValue(Gap);
    // H is the depth of the apex below the crotch plane y = L. A tilted leg's rim drops by at most
    // D * sin(A) below that plane, so the apex lies no higher than the lowest rim: a leg of 100 at
    // 22.5 degrees gives 38.3. Upright legs still get the 2 units.
    H = 2 * unitScale();
    for (int k = 1; k <= legCount; ++k)
        H = std::max(H, D[k] * sind(A[k]));
}

// Works in one leg's frame and finds a crotch chord that all legs share, then hangs each leg's
// circle on it. Needs D, R, A, S, L and H from readDimensions.
void ItemClass1323::layOutCrotch()
{
    const int n = legCount;
    double rmin = 2147483647.0;
    for (int k = 1; k <= n; ++k)
        if (R[k] > 0 && R[k] <= rmin)
            rmin = R[k];
    const double step = 360.0 / n;
    half = step / 2;
    // The chord comes from the smallest leg, so it is never longer than another leg's diameter.
    // Four legs with a smallest radius of 50 give half = 45, theta = 135 and c = 70.7; three legs
    // give 60, 120 and 86.6.
    const double c = 2 * rmin * sind(half), theta = (n - 1) * 180.0 / n;
    chordHalf = c / 2;
    // The gap S stands square across the boundary between two legs' sectors, its ends the legs' crotch
    // points, each chordHalf off the legs' middle plane.
    const double d = TriangleSide(theta, chordHalf, S / 2);
    // The law of sines gives the angle opposite S / 2; the clamp keeps rounding from pushing the
    // sine outside the range of asin. With four legs, chordHalf = 35.36 and S = 40, d is 51.5, psi
    // 74.1 and reach 70.
    const double psi = 90 - RadToDeg(std::asin(std::clamp(sind(theta) * S / 2 / d, -1.0, 1.0)));
    const double reach = sind(psi) * d / sind(180 - theta);
    // K1 is the middle of the gap, on the boundary between two sectors. K lies S / 2 from it
    // square to the boundary and Kn a full S from K, on the neighbouring leg's side.
    const Point3D K1 = Point3D(0, L, 0).polarXZ(reach, 180 - theta);
    K = K1.polarXZ(S / 2, 90 - theta);
    Kn = K.polarXZ(S, 270 - theta);
    P = Point3D().polarXZ(R[0], half);
    V = Point3D(0, L - H, 0);
    for (int k = 1; k <= n; ++k) {
        crotchAngle[k] = ChordAngle(R[k], c);
        // K raised by chordHalf is the middle of the chord. From there the centre lies R * cos(a /
        // 2) outward along the tilted diameter, so the chord stays at y = L whatever the leg's
        // size and tilt.
        C[k] = K.plusZ(chordHalf).polarXY(R[k] * cosd(crotchAngle[k] / 2), 360 - A[k]);
    }
}

// Gives each leg n / 2 + 1 points in all three rings: A around the outside of its end circle, B
// across its sector of the main end, C around the inside. A and C begin and end at the same crotch
// points, which is what lets the outer and inner surfaces join. The step from one leg's last point
// to the next leg's first is the crotch line.
void ItemClass1323::buildRings(int n, std::vector<Point3D>& ringA, std::vector<Point3D>& ringB,
                               std::vector<Point3D>& ringC) const
{
    ringA.clear();
    ringB.clear();
    ringC.clear();
    const int steps = n / 2;
    for (int k = 1; k <= legCount; ++k) {
        const double a = crotchAngle[k], turn = legTurn(k);
        // The leg's end circle: 180 at its side towards the axis, its crotch points at 180 -+ a / 2.
        auto onLeg = [&](double t) {
            const Point3D across(cosd(A[k]), -sind(A[k]), 0);
            return C[k].plus(R[k] * cosd(t) * across.x, R[k] * cosd(t) * across.y, R[k] * sind(t));
        };
        for (int i = 0; i <= steps; ++i) {
            const double f = double(i) / steps;
            // With four legs the smallest one has a = 90, so ring A covers 270 degrees from 225
            // over 360 to 135, and ring C the remaining 90 from 225 back to 135.
            ringA.push_back(RadialTurned(onLeg(180 + a / 2 + f * (360 - a)), turn));
            const double beta = -half + f * 2 * half;
            ringB.push_back(RadialTurned(Point3D(R[0] * cosd(beta), 0, R[0] * sind(beta)), turn));
            ringC.push_back(RadialTurned(onLeg(180 + a / 2 - f * a), turn));
        }
    }
    for (std::vector<Point3D>* ring : {&ringA, &ringB, &ringC})
        RadialStartAndClose(*ring, n / 4);
}

// Returns the number of the first parameter out of range, or DimensionsValid.
int ItemClass1323::checkDimensions(int)
{
    const double shortest = RadialShortest * unitScale();
    for (int n = MainDiameter; n <= Gap; ++n)
        if (!parameterInRange(n, shortest, NoUpperLimit()))
            return n;
    for (int n = Tilt1; n < Tilt1 + 4; ++n)
        if (!parameterInRange(n, 0, RadialMostTilt))
            return n;
    for (int n = MainExtension; n <= MainExtension + 4; ++n)
        if (!parameterInRange(n, 0, NoUpperLimit()))
            return n;
    return DimensionsValid;
}

void ItemClass1323::developFlatPattern()
{
    readDimensions();
    layOutCrotch();
    const int n = roundUpToMultiple(1, diameterRowValue(D[0]));
    std::vector<Point3D> a, b, c;
    buildRings(n, a, b, c);
    resetParts(1);
    const int m = n / 2 + 1;
    // Repeating V for every point of ring C lets the fan go through the same layout as a strip
    // between two rings.
    const std::vector<Point3D> apex(c.size(), V);
    for (int k = 1; k <= legCount; ++k) {
        // Panels share their end index, as each ends on the leg middle where the next begins. For
        // n = 16, m is 9 and the panels run 0 to 9, 9 to 18 and so on.
        const int from = (k - 1) * m, to = k * m;
        const Rails outer = LayOutRails(a, b, from, to, RailSteps(), unitScale());
        // The crotch seam's side 1 belongs to the outer panels and side 0 to the crotch panels, so
        // each kind is notched according to its own side; drawLegEnds picks the sides the same
        // way.
        drawOuterPanel(k, m, outer.a, outer.b, seamValue(RadialCrotchSeam, 1) == 0);
        const Rails fan = LayOutRails(c, apex, from, to, RailSteps(), unitScale());
        drawCrotchPanel(k, m, fan.a, fan.b, seamValue(RadialCrotchSeam, 0) == 0);
    }
    // One marker an end; a hidden leg's size reads 0 and adds none.
    for (int end = 0; end < 5; ++end)
        addConnectorStrip(D[end], E[end], end + 1, DictionaryText(end == 0 ? RadialMainText : RadialLegText), 0,
                          RadialStripMode);
}

void ItemClass1323::drawTo(const Point3& p)
{
    // From where the pen is: a step too short to draw is taken up by the next one, not lost.
    double x = 0, y = 0;
    penPosition(x, y);
    lineBy(p.x - x, p.y - y);
}

// Expects the pen at the side's other end; the target becomes the start of whatever is drawn next.
void ItemClass1323::drawSide(int seam, int side, const Point3& to, bool mark)
{
    useSeam(seam, side, 1, 0);
    beginSeamPath(RadialPathCode, RadialLayer);
    drawTo(to);
    if (mark)
        addMarkElement(0);
    finishPath();
}

void ItemClass1323::drawAlong(const std::vector<Point3>& rail, int from, int to)
{
    const int step = to >= from ? 1 : -1;
    for (int i = from; i != to; i += step)
        drawTo(rail[size_t(i + step)]);
}

// Leg k's end from the middle of its arc, the crotch line, the next leg's end up to its middle.
void ItemClass1323::drawLegEnds(int k, int m, const std::vector<Point3>& rail, bool outer, bool notched)
{
    // For m = 9, q is 4: points 0 to 4 belong to leg k, the step from 4 to 5 is the crotch line,
    // and 5 to 9 belong to the next leg.
    const int q = (m - 1) / 2;
    // Leg k has connector k + 1, and after the last leg comes leg 1 again: with four legs, panel 4
    // uses connectors 5 and 2.
    const int next = k == legCount ? 2 : k + 2;
    useEndConnector(k + 1, 0, 1, 0);
    beginConnectorPath(RadialPathCode, RadialLayer);
    drawAlong(rail, 0, q);
    addMarkElement(0);
    finishPath();
    useSeam(RadialCrotchSeam, outer ? 1 : 0, 1, 0);
    // When the seam's side adds nothing, the crotch line is a plain path with a notch at both ends
    // instead of a seam path.
    if (notched) {
        beginPath(RadialPathCode, RadialLayer);
        addSectionSizedElement(0, RadialRoundSection);
    } else {
        beginSeamPath(RadialPathCode, RadialLayer);
    }
    drawAlong(rail, q, q + 1);
    if (notched)
        addSectionSizedElement(0, RadialRoundSection);
    addMarkElement(0);
    finishPath();
    useEndConnector(next, 0, 1, 0);
    beginConnectorPath(RadialPathCode, RadialLayer);
    drawAlong(rail, q + 1, m);
    addMarkElement(0);
    finishPath();
}

// Goes round the outline once: rail A forward over both leg ends, down the next leg's middle, rail
// B backward along the main end, and up leg k's middle to the start. The two sides take opposite
// sides of the seam, so each panel's end fits the next one's beginning.
void ItemClass1323::drawOuterPanel(int k, int m, const std::vector<Point3>& a, const std::vector<Point3>& b,
                                   bool notched)
{
    const int q = (m - 1) / 2;
    beginPart();
    beginIsland(RadialOuterIsland, 1);
    setPenPosition(a[0].x, a[0].y);
    drawLegEnds(k, m, a, true, notched);
    drawSide(RadialOuterSeam, 0, b[size_t(m)], true);
    // The main end, notched under the crotch, where the two sectors meet.
    useEndConnector(1, 0, 1, 0);
    beginConnectorPath(RadialPathCode, RadialLayer);
    // Points q and q + 1 of rail B come from the same boundary point of two sectors, so the notch
    // sits exactly under the crotch.
    drawAlong(b, m, q + 1);
    addSectionSizedElement(0, RadialRoundSection);
    drawAlong(b, q + 1, 0);
    addMarkElement(0);
    finishPath();
    drawSide(RadialOuterSeam, 1, a[0], true);
    finishIsland(1, 0);
    finishPart(1, 0);
}

// The legs' inner arcs form the top and rail B is the apex alone, so the outline has just two
// sides below, one running down to the apex and one back. The second closes the outline and
// carries no mark.
void ItemClass1323::drawCrotchPanel(int k, int m, const std::vector<Point3>& a, const std::vector<Point3>& b,
                                    bool notched)
{
    beginPart();
    beginIsland(RadialOuterIsland, 1);
    setPenPosition(a[0].x, a[0].y);
    drawLegEnds(k, m, a, false, notched);
    drawSide(RadialFanSeam, 0, b[size_t(m)], true);
    drawSide(RadialFanSeam, 1, a[0], false);
    finishIsland(1, 0);
    finishPart(1, 0);
}

void ItemClass1323::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    layOutCrotch();
    const int n = roundUpToMultiple(1, segmentSetting());
    std::vector<Point3D> a, b, c;
    buildRings(n, a, b, c);
    // The outer surface and the crotch fans as triangles; a fan's triangles meet in the apex, and the
    // sectors' boundary points repeat, so triangles of no area are left out.
    const double tiny = 1e-9 * std::max(1.0, D[0]) * std::max(1.0, D[0]);
    auto triangle = [&](const Point3D& p, const Point3D& q, const Point3D& r) {
        const double ux = q.x - p.x, uy = q.y - p.y, uz = q.z - p.z, vx = r.x - p.x, vy = r.y - p.y, vz = r.z - p.z;
        const double cx = uy * vz - uz * vy, cy = uz * vx - ux * vz, cz = ux * vy - uy * vx;
        if (std::sqrt(cx * cx + cy * cy + cz * cz) > tiny)
            model->addTriangle(p, q, r, 15, 15);
    };
    // The closing copy in each ring makes the last step lead back to leg 1, so the surface closes
    // around the axis. At a crotch step, the outer triangle and the fan's triangle share the
    // crotch line.
    for (size_t i = 0; i + 1 < a.size(); ++i) {
        triangle(a[i], a[i + 1], b[i]);
        triangle(b[i], a[i + 1], b[i + 1]);
        triangle(c[i], c[i + 1], V);
    }
    const Point3D O;
    if (E[0] > 0)
        model->addRoundRun(E[0], O, D[0], 180, n, RadialLoft, RadialRunSwap, 0, 1, 0);
    for (int k = 1; k <= legCount; ++k) {
        // A hidden leg has extension 0 and is passed over here too.
        if (E[k] <= 0)
            continue;
        // Built in the leg's own frame, where it leans in the xy plane, and turned to its place.
        model->beginGroup();
        model->addRoundRun(E[k], C[k], D[k], -A[k], n, RadialLoft, RadialRunSwap, 0, k + 1, 0);
        model->endGroup();
        model->rotateGroup(O, 0, legTurn(k), 0);
    }
    if (secondPass)
        return;
    model->annotateDimension(MainDiameter, O, RadialPlacement, 0, 0);
    model->annotateConnector(O, RadialPlacement, 0, 0, 0);
    for (int k = 1; k <= legCount; ++k) {
        const Point3D centre = RadialTurned(C[k], legTurn(k));
        model->annotateDimension(k, centre, RadialPlacement, 0, 0);
        model->annotateConnector(centre, RadialPlacement, 0, 0, 0);
    }
    // The line runs up the axis from the apex to the crotch plane at y = L.
    model->addLine(V, V.plusY(H), 2, 27);
    model->annotateDimension(Length, O.plusY(L / 2), RadialPlacement, 0, 0);
    // K and Kn are in a leg's own frame, so their midpoint is turned like leg 1 to stand in the
    // first crotch.
    model->annotateDimension(Gap, RadialTurned(K.scaled(0.5).plusPoint(Kn.scaled(0.5)), legTurn(1)), RadialPlacement,
                             0, 0);
}

void ItemClass1323::declareConnectors()
{
    // Relies on legCount as upgradeParameters sets it: three legs declare ends 0 to 3, four legs 0
    // to 4.
    for (int end = 0; end <= legCount; ++end)
        declareConnector(end, end, RadialRoundSection, -1, "", 1);
    // Three alike declarations; their order alone ties them to the references RadialOuterSeam,
    // RadialCrotchSeam and RadialFanSeam.
    for (int seam = 0; seam < 3; ++seam)
        declareSeam(0, 4, "");
}
