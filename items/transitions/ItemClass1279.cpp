/*
 * Works out and develops a dished round cap in gores, with an optional outlet and round taps, and
 * builds its model. readDimensions copies the parameters into working members and ends in
 * solveProfile, which finds the parts of the crown and knuckle profile that were not given; the
 * pattern, the model and the final checks run it before they use alpha, J, Pc, Pk or L.
 * goreStations turns the meridian into widths and steps, which both the seam holes and the gore
 * outline walk. An impossible profile raises profileError, which makes fillModel draw nothing and
 * checkDimensions refuse. Pattern and model take the taps from the same tapEnd and tapFoot.
 */
#include "items/transitions/ItemClass1279.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/components/DevelopedSurface.h"
#include "items/model/CrossSection.h"
#include "items/model/ItemInternal.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cmath>

namespace {

const int32_t DishedProfileChoices[] = {197, 1058, -1};
const int32_t DishedMeasures[] = {113, 114, 115, -1};
const int32_t DishedOutletKinds[] = {2122, 3494, -1};
const int32_t DishedHoleNames[] = {38, 1594, 1595, -1};
constexpr int32_t DishedThirtyDegreeLabel = 553;
constexpr int DishedCollarOutlet = 1;
// These lie above the hole diameter's range of 0 to 100, so one option can hold either a real
// diameter or one of three special answers.
constexpr double DishedNoHoles = 1000000, DishedMarkOnCut = 1000001, DishedMarkOnMarks = 1000002;
enum : int { DishedCircleHole, DishedCutMark, DishedMarkLayerMark };
constexpr int DishedStripMode = 2;
constexpr double DishedAngleTol = 0.01;
constexpr int DishedFaceEdges = 15, DishedLoft = 3;
constexpr int DishedPlacement = 27, DishedRadiusPlacement = 9, DishedLineViews = 2;

Point3D DishedTurned(double r, double y, double angle)
{
    return Point3D(r * cosd(angle), y, -r * sind(angle));
}

} // namespace

ItemClass1279::ItemClass1279(int32_t patternNumber)
{
    if (patternNumber == 0)
        return;
    this->patternNumber = patternNumber;
    static const double defaults[] = {1000, 200, 300, 200, 200, 100};
    static const int32_t labels[] = {96, 97, 197, 1058, 1059, 5};
    for (int n = BaseDiameter; n <= Skirt; ++n)
        addParameter(InDatabaseUnits(new Parameter(n, defaults[n], labels[n], UnitKindLength)));
    addOption(new IntegerOption(Gores, 16, 8, 1000, 78));
    addOption(new IntegerOption(GoreParts, 16, 1, 1000, 2408));
    addOption(new ChoiceOption(ProfileGiven, 0, 42, DishedProfileChoices));
}

// Brings a parameter set up to date step by step: a set at version 3 gains the holes and then the
// taps, while a current one skips the versioned steps. Options are added in the order of their
// enum because addOption is given no number, so a new one belongs at the end under a new version.
void ItemClass1279::upgradeParameters()
{
    if (parameterSetVersion < 2) {
        if (auto* choice = dynamic_cast<ChoiceOption*>(option(ProfileGiven)))
            choice->addChoice(DishedThirtyDegreeLabel);
        parameterSetVersion = 2;
    }
    if (parameterSetVersion < 3) {
        addOption(new ChoiceOption(BaseMeasure, 0, 103, DishedMeasures));
        addOption(new ChoiceOption(OutletMeasure, 0, 104, DishedMeasures));
        addOption(new ChoiceOption(OutletKind, 0, 97, DishedOutletKinds));
        parameterSetVersion = 3;
    }
    if (parameterSetVersion < 4) {
        addOption(new IntegerOption(HolesPerEdge, 2, 2, 100, 3943));
        addOption(new RangeOption(HoleDiameter, DishedNoHoles, 0, 100, 1390));
        addOption(new RangeOption(HoleEndDistance, 25, 0, 2147483647.0, 1458));
        parameterSetVersion = 4;
    }
    if (parameterSetVersion < CurrentVersion) {
        // Both tables are indexed from OutletExtension, so parameter 8 takes entry 2, a length of
        // 100. The tap diameter starts at 0, which makes tapsValid false, so an upgraded item has
        // no taps until a diameter is entered.
        static const double defaults[] = {0, 0, 100, 300};
        static const int32_t labels[] = {1380, 1088, 1090, 967};
        for (int n = OutletExtension; n <= TapDistance; ++n)
            addParameter(InDatabaseUnits(new Parameter(n, defaults[n - OutletExtension], labels[n - OutletExtension],
                                                       UnitKindLength)));
        addOption(new IntegerOption(TapSeams, 1, 1, 4, 1126));
        addOption(new RangeOption(TapSeamAngle, 0, 0, 360, 1693));
        addOption(new RangeOption(TapAllowance, 0, 0, 2147483647.0, 3312));
        parameterSetVersion = CurrentVersion;
    }
    if (Option* holes = option(HoleDiameter))
        holes->setSpecialValues(DishedHoleNames);
}

double ItemClass1279::profileAngle(double x, double r)
{
    // The negated comparison refuses a NaN as well as an argument beyond the radius. The 0
    // returned is only a filler: the outcome is in the flag, which stays raised until
    // readDimensions or checkDimensions clears it.
    if (!(std::fabs(x) <= std::fabs(r)) || r == 0) {
        profileError = 1;
        return 0;
    }
    return arcsind(x, r, false, DishedAngleTol);
}

void ItemClass1279::readDimensions()
{
    profileError = 0;
    ensureCalculated();
    D0 = sizeWithConnectorParam(parameterValue(BaseDiameter), 0, BaseMeasure, 1);
    D1 = sizeWithConnectorParam(parameterValue(OutletDiameter), 0, OutletMeasure, 0);
    R0 = D0 / 2;
    L = parameterValue(Height);
    Pc = parameterValue(CrownRadius);
    Pk = parameterValue(KnuckleRadius);
    Ls = parameterValue(Skirt);
    Eo = parameterValue(OutletExtension);
    Dt = parameterValue(TapDiameter);
    Rt = Dt / 2;
    Lt = parameterValue(TapLength);
    Xt = parameterValue(TapDistance);
    goreCount = std::max(1, int(optionValue(Gores)));
    const int given = int(optionValue(ProfileGiven));
    // What solveProfile computes becomes secondary and what it starts from primary. A 30-degree
    // crown starts from the height, so it takes this first branch and gives up the knuckle radius
    // as well.
    if (given != CrownGiven) {
        setParameterSecondary(CrownRadius);
        setParameterPrimary(Height);
    } else {
        setParameterSecondary(Height);
        setParameterPrimary(CrownRadius);
    }
    if (given == ThirtyDegreeCrown)
        setParameterSecondary(KnuckleRadius);
    else
        setParameterPrimary(KnuckleRadius);
    // On a collar the whole profile moves outwards by c and the dome has no hole; otherwise the
    // profile starts at the axis and h is the radius of the hole cut in it. One of the two is
    // zero, so h + c is the outlet's radius either way.
    if (int(optionValue(OutletKind)) == DishedCollarOutlet) {
        c = D1 / 2;
        h = 0;
    } else {
        c = 0;
        h = D1 / 2;
    }
    // A tap must clear the outlet on its inner side and stay within the base on its outer side.
    // With R0 500, an outlet radius of 100, Xt 300 and Rt 50, it spans 250 to 350 and fits.
    tapsValid = Rt > 0 && Lt > 0 && Xt - Rt > std::max(c, h) && R0 > Xt + Rt;
    s0 = connectorValue0(1);
    s1 = connectorValue1(1);
    solveProfile();
}

void ItemClass1279::solveProfile()
{
    // The knuckle's centre is a from the profile's axis at base level, the crown's centre on that
    // axis at L - Pc. Tangency puts the centres Pc - Pk apart, so a = sin(alpha) * (Pc - Pk) and
    // Pc - L = cos(alpha) * (Pc - Pk); the three branches solve this pair for different unknowns.
    const double Rb = R0 - c, a = Rb - Pk;
    const int given = int(optionValue(ProfileGiven));
    if (given == ThirtyDegreeCrown) {
        alpha = 30;
        const double k = cosd(30);
        Pc = (2 * k * Rb - L) / (2 * k - 1);
        Pk = 2 * Rb - Pc;
        parameterValue(CrownRadius) = Pc;
        parameterValue(KnuckleRadius) = Pk;
    } else if (given == HeightGiven) {
        // With Rb 500, Pk 200 and L 300, a is 300, m is 100000 and o is -60000. Then sin(alpha) is
        // 0.6, alpha is 36.87 degrees and Pc is 200 + 500 = 700.
        const double m = a * a + Pk * Pk + L * L - 2 * Pk * L, o = 2 * (Pk - L) * a;
        alpha = m == 0 ? 0 : profileAngle(-o, m);
        if (alpha > 90 || profileError) {
            profileError = 1;
            return;
        }
        Pc = o == 0 ? Pk : Pk - m * a / o;
        parameterValue(CrownRadius) = Pc;
    } else {
        alpha = profileAngle(a, Pc - Pk);
        if (alpha > 90 || profileError) {
            profileError = 1;
            return;
        }
        L = Pc - cosd(alpha) * (Pc - Pk);
        parameterValue(Height) = L;
    }
    if (Pc == Pk) {
        // A sphere: it meets the base square only when it is the base's own hemisphere.
        if (Pk != Rb) {
            profileError = 1;
            return;
        }
        // The crown then takes the whole quarter circle and the knuckle's sweep, 90 - alpha, is
        // zero.
        alpha = 90;
    }
    J = sind(alpha) * Pc;
}

// J divides the two arcs, and at J both give the same height. With Rb 500, Pk 200, Pc 700 and L
// 300, J is 420: the knuckle gives sqrt(40000 - 14400) = 160 and the crown 560 - 400 = 160.
double ItemClass1279::profileHeight(double x) const
{
    const double a = R0 - c - Pk;
    if (x > J)
        return CheckedSqrt(Pk * Pk - (x - a) * (x - a));
    return CheckedSqrt(Pc * Pc - x * x) - (Pc - L);
}

// Splits the meridian into nc steps on the crown and nk on the knuckle, and gives the gore's arc
// width at each station. A hole in the crown shortens the crown's arc; one beyond J removes the
// crown and leaves only the knuckle below the hole. S[i] is the step from station i - 1 to i, so
// S[0] is not drawn.
void ItemClass1279::goreStations(std::vector<double>& W, std::vector<double>& S)
{
    double Mc = Pc * alpha * Pi / 180, Mk = Pk * (90 - alpha) * Pi / 180;
    const bool inKnuckle = h > 0 && h >= J;
    const double holeKnuckle = h > J ? profileAngle(profileHeight(h), Pk) : 0;
    const double holeCrown = h > 0 && !inKnuckle ? profileAngle(h, Pc) : 0;
    if (inKnuckle) {
        Mc = 0;
        Mk = Pk * holeKnuckle * Pi / 180;
    } else if (h > 0) {
        Mc = (alpha - holeCrown) * Pc * Pi / 180;
    }
    const double M = Mk + Mc;
    const int g = std::max(1, diameterRowValue(M / Pi));
    // The steps are shared in proportion to arc length, rounded to the nearest whole step. With g
    // 12, Mk 185 and M 535 the knuckle's share is 4.15, so it gets 4 steps and the crown 8.
    const int nk = int(std::floor(g * Mk / M + 0.5));
    const int nc = Mc == 0 ? 0 : g - nk;
    const int stations = nc + nk;
    const double gamma = 360.0 / goreCount;
    const double dk = nk > 0 ? Mk / nk : 0, dc = nc > 0 ? Mc / nc : 0;
    const double ak = nk > 0 ? (inKnuckle ? holeKnuckle : 90 - alpha) / nk : 0;
    const double ac = nc > 0 ? (alpha - holeCrown) / nc : 0;
    W.assign(stations + 1, 0);
    S.assign(stations + 1, 0);
    for (int i = 0; i <= nc; ++i) {
        // The top station of a hole in the knuckle is the hole's edge.
        const double r = i == 0 && h > 0 ? h + c : Pc * sind(i * ac + holeCrown) + c;
        W[i] = r * gamma * Pi / 180;
        S[i] = dc;
    }
    const double epsilon = h > J ? holeKnuckle : 90 - alpha;
    for (int i = nc + 1; i <= stations; ++i) {
        // The angle above the knuckle's centre falls to 0 at the last station, where r comes to
        // R0: with Pk 200, J 420 and no collar it is 200 + 420 - 120 = 500.
        const double delta = epsilon - (i - nc) * ak;
        const double r = Pk * cosd(delta) + Pc * sind(alpha) - Pk * cosd(90 - alpha) + c;
        W[i] = r * gamma * Pi / 180;
        S[i] = dk;
    }
}

void ItemClass1279::drawHole(int markKind, double radius)
{
    if (markKind == DishedCircleHole)
        drawCircleHole(radius, 0, 0, 0);
    else
        drawPointMark(markKind == DishedCutMark ? 1 : 0);
}

// Expects the pen at the right-hand hole and brings it back there, so the caller can go on along
// the right edge. The inset is negative where the gore widens, which makes the distance across
// grow from the station above.
void ItemClass1279::drawHolePair(const std::vector<double>& W, int station, double inset, int markKind,
                                 double radius)
{
    const double across = W[station - 1] - 2 * inset;
    drawHole(markKind, radius);
    moveByPolar(across, 180);
    drawHole(markKind, radius);
    moveByPolar(across, 0);
    ++pairs;
}

bool ItemClass1279::drawSeamHoles(const std::vector<double>& W, const std::vector<double>& S)
{
    const double q7 = optionValue(HoleDiameter);
    if (q7 == DishedNoHoles)
        return false;
    const int markKind = q7 == DishedMarkOnCut ? DishedCutMark : q7 == DishedMarkOnMarks ? DishedMarkLayerMark
                                                                                          : DishedCircleHole;
    const int g = int(W.size()) - 1;
    double b = Ls;
    for (int i = 1; i <= g; ++i)
        b += std::hypot(S[i], (W[i] - W[i - 1]) / 2);
    const int n = std::max(2, int(optionValue(HolesPerEdge)));
    const double q8 = optionValue(HoleEndDistance);
    const double f = (b - 2 * q8) / (n - 1);
    const double r = markKind == DishedCircleHole ? q7 / 2 : 0;
    const double size = markKind == DishedCircleHole ? q7 : 0;
    // A hole must fit inside both seam allowances, clear its neighbour and stay off the edge's
    // ends. Point marks have no size, so they need only positive allowances, spacing and end
    // distance.
    if (!(s0 > r && s1 > r && size < f && r < q8))
        return false;
    pairs = 0;
    moveByPolar(s1 + W[0], 0);
    double t = q8, o = 0;
    for (int i = 1; i <= g; ++i) {
        // Until the first pair, t is the distance left to it; afterwards o is the distance left to
        // the next. Where a pair falls within the step, v is its fraction of the step: with t 25
        // and a step of 40, v is 0.625 and o becomes f - 15, since 15 of the step is already
        // behind the hole.
        const double u = (W[i] - W[i - 1]) / 2, step = std::hypot(u, S[i]);
        double v = -1;
        if (t > 0) {
            if (t > step) {
                moveBy(u, -S[i]);
                t -= step;
                continue;
            }
            v = t / step;
            o = f - (step - t);
            t = 0;
        } else if (step < o) {
            moveBy(u, -S[i]);
            o -= step;
            continue;
        } else {
            v = o / step;
            o = f - (step - o);
        }
        if (pairs >= n)
            v = 1;
        moveBy(u * v, -S[i] * v);
        if (pairs < n)
            drawHolePair(W, i, -u * v, markKind, r);
        moveBy((1 - v) * u, -(1 - v) * S[i]);
    }
    // Pairs left over after the dome go on the skirt, where the gore keeps its full width W[g] and
    // so needs no inset.
    while (pairs < n) {
        moveByPolar(o, 270);
        drawHolePair(W, g + 1, 0, markKind, r);
        o = f;
    }
    resetCurrentPoint();
    return true;
}

void ItemClass1279::developFlatPattern()
{
    readDimensions();
    resetParts(1);
    std::vector<double> W, S;
    goreStations(W, S);
    const int g = int(W.size()) - 1;
    const int count = std::max(1, int(optionValue(GoreParts)));
    for (int j = 1; j <= count; ++j) {
        beginPart();
        setPenPosition(0, 0);
        // The holes come first because their outcome shapes the outline: when they are drawn, the
        // gore is widened by s0 + s1 to carry them. They also move the pen, hence the second
        // return to the origin.
        const bool holes = drawSeamHoles(W, S);
        const double allowances = holes ? s0 + s1 : 0;
        setPenPosition(0, 0);
        beginIsland(IslandOuter, 1);
        beginPath(LeftSide, CutLayer);
        lineByPolar(W[0] + allowances, 0);
        finishPath();
        useEndConnector(1, 0, !holes, 0);
        beginConnectorPath(LeftSide, CutLayer);
        for (int i = 1; i <= g; ++i)
            lineBy((W[i] - W[i - 1]) / 2, -S[i]);
        lineByPolar(Ls, 270);
        finishPath();
        beginPath(LeftSide, CutLayer);
        lineByPolar(W[g] + allowances, 180);
        finishPath();
        useEndConnector(1, 1, !holes, 0);
        beginConnectorPath(LeftSide, CutLayer);
        lineByPolar(Ls, 90);
        for (int i = g; i >= 1; --i)
            lineBy((W[i] - W[i - 1]) / 2, S[i]);
        finishPath();
        finishIsland(1, 0);
        finishPart(0, 0);
    }
    addConnectorStrip(D1, Eo, 0, nullptr, 0, DishedStripMode);
    if (!tapsValid)
        return;
    const int nt = diameterRowValue(Dt);
    CrossSection end = tapEnd(nt), foot = tapFoot(nt);
    // tapFoot has turned its start by the opposite amount, so the segment count here must be the
    // one given to tapFoot.
    end.shiftStart(nt / 4 + 2);
    foot.shiftStart(nt / 4 + 2);
    const int seams = std::max(1, int(optionValue(TapSeams)));
    std::vector<int32_t> splits;
    pointsAtAngles(optionValue(TapSeamAngle), seams, splits, nt);
    Passer passer;
    passer.addDouble(optionValue(TapAllowance));
    passer.addInt2(1);
    DevelopedSurface surface(this, &end, &foot, splits, &passer, 0, 0);
    surface.girthStepA = Dt * Pi / nt;
    surface.developPieces(0);
    surface.copyPiecesToOwner();
}

// The length is measured from the dome at the tap's inner side, the highest point of its foot, so
// the tap is at least Lt long all round.
CrossSection ItemClass1279::tapEnd(int n) const
{
    return CrossSection::constructRound(Point3D(-Xt, profileHeight(Xt - c - Rt) + Lt, 0), Dt, 0, n);
}

CrossSection ItemClass1279::tapFoot(int n) const
{
    // The tap's generators dropped onto the dome: each point's height is the dome's at its distance from
    // the axis.
    CrossSection ring(n);
    // Point 0 is the one nearest the axis, and point n repeats it to close the ring. The height
    // comes from the distance to the axis less the collar, because profileHeight leaves the collar
    // out.
    for (int i = 0; i <= n; ++i) {
        const double t = NormaliseAngle(i * 360.0 / n);
        const double dx = cosd(t) * Rt, dz = -sind(t) * Rt;
        const double e = Length3(Xt - dx, dz, 0);
        ring.points.insertAt(new Point3D(-(Xt - dx), profileHeight(e - c), dz), -1);
    }
    CrossSection foot = CrossSection::constructRound(Point3D(-Xt, 0, 0), Dt, 0, n);
    foot.setFromRing(ring);
    foot.shiftStart(-(n / 4) - 2);
    return foot;
}

void ItemClass1279::fillModel(Pattern3d* model)
{
    if (!model)
        return;
    readDimensions();
    if (profileError)
        return;
    const int s = std::max(4, segmentSetting());
    const double gamma = 360.0 / goreCount;
    const double b0 = h > 0 && h < J ? profileAngle(h, Pc) : 0;
    const double wk = (90 - alpha) * Pk, wc = (alpha - b0) * Pc;
    const int sk = wc + wk > 0 ? int(std::floor(wk / (wc + wk) * s)) : 0, sc = s - sk;
    const double ek = h > J ? profileAngle(profileHeight(h), Pk) : 90 - alpha;
    // The meridian from the top (the outlet's edge or the apex) down to the base: (radius, height).
    std::vector<std::pair<double, double>> meridian;
    if (!(h >= J && h > 0))
        for (int i = 0; i <= sc; ++i) {
            const double t = 90 - b0 - i * (alpha - b0) / std::max(sc, 1);
            meridian.emplace_back(c + Pc * cosd(t), L - Pc + Pc * sind(t));
        }
    // When the crown has been listed, its last point is also the knuckle's first and is skipped
    // here, which avoids faces of no height.
    for (int i = meridian.empty() ? 0 : 1; i <= sk; ++i) {
        const double t = ek - i * ek / std::max(sk, 1);
        meridian.emplace_back(R0 - Pk + Pk * cosd(t), Pk * sind(t));
    }
    if (Ls > 0)
        meridian.emplace_back(R0, -Ls);
    for (int k = 0; k < goreCount; ++k) {
        const double a0 = k * gamma, a1 = a0 + gamma;
        for (size_t i = 0; i + 1 < meridian.size(); ++i) {
            const auto [r0, y0] = meridian[i];
            const auto [r1, y1] = meridian[i + 1];
            if (r0 <= 1e-9)
                model->addTriangle(DishedTurned(r0, y0, a0), DishedTurned(r1, y1, a0), DishedTurned(r1, y1, a1),
                                   DishedFaceEdges, -1);
            else
                model->addQuadFace(DishedTurned(r0, y0, a0), DishedTurned(r1, y1, a0), DishedTurned(r1, y1, a1),
                                   DishedTurned(r0, y0, a1), DishedFaceEdges, -1, 0, 0);
        }
    }
    const Point3D origin, top(0, L, 0);
    model->addConnectorSolid(Point3D(0, -Ls, 0), 180, 1, 0, 0, 0, 0);
    if (Eo > 0)
        model->addRoundRun(Eo, top, D1, 0, s, DishedLoft, 0, 0.0, 0, 0);
    if (!secondPass) {
        model->annotateDimension(BaseDiameter, Point3D(0, -Ls, 0), DishedPlacement, 0, 0);
        model->annotateDimension(OutletDiameter, top, DishedPlacement, 0, 0);
        model->addLine(origin, top, DishedPlacement, DishedLineViews);
        model->annotateDimension(Height, Point3D(0, L / 2, 0), DishedPlacement, 0, 0);
        model->annotateDimension(CrownRadius, Point3D(c, L - Pc, 0).polarXY(Pc, 90 - alpha / 2), DishedRadiusPlacement,
                                 0, 0);
        model->annotateDimension(KnuckleRadius, Point3D(R0 - Pk, 0, 0).polarXY(Pk, (90 - alpha) / 2),
                                 DishedRadiusPlacement, 0, 0);
    }
    if (tapsValid) {
        const int nt = segmentSetting();
        CrossSection end = tapEnd(nt), foot = tapFoot(nt);
        model->loftCrossSections(end, foot, DishedLoft, 0, 0, 0, 0);
    }
}

int ItemClass1279::checkDimensions(int)
{
    if (!parameterInRange(BaseDiameter, unitScale(), NoUpperLimit()))
        return BaseDiameter;
    if (!parameterInRange(OutletDiameter, 0, parameterValue(BaseDiameter) - unitScale()))
        return OutletDiameter;
    if (!parameterInRange(KnuckleRadius, 0, parameterValue(BaseDiameter) * 0.5))
        return KnuckleRadius;
    if (!parameterInRange(Skirt, 0, NoUpperLimit()))
        return Skirt;
    readDimensions();
    // An impossible profile is reported once: the flag is cleared with the answer.
    if (profileError) {
        profileError = 0;
        return DimensionsRefused;
    }
    // The knuckle meets the base upright, so the dome can be no higher than the base radius less
    // the collar; a greater height would need a crown arc of more than 90 degrees.
    if (unitScale() > L || R0 - c < L || Pc < 0 || Pk < 0)
        return DimensionsRefused;
    // A tap length or diameter of zero means no taps and is accepted. Only taps that are asked for
    // but do not fit are refused, by naming their distance.
    if (Lt <= 0 || Dt <= 0)
        return DimensionsValid;
    if (!tapsValid)
        return TapDistance;
    return DimensionsValid;
}

void ItemClass1279::declareConnectors()
{
    declareConnectorMode3(0, 0, 2, -1, "");
    declareSeam(-1, -1, "");
}
