/*
 * Develops a fitting with one or two legs and an optional middle outlet whose ends may differ from
 * the main end in depth and stand in front of or behind its faces, building on the legs solved by
 * ItemClass1227. readFurtherDimensions adds each end's front and back steps, and
 * applyConnectorAllowances trims the middle extension. When flatForm finds no difference the base
 * class draws the parts; otherwise legSide places each leg's corners in space and lays them flat
 * by true distances for the cheeks, while the wrappers and strips taper by the same steps. Both
 * sets must use the same working values, or their seams would not match.
 */
#include "items/transitions/ItemClass1290.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "geometry/NotchElement.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Passer.h"

#include <algorithm>
#include <cmath>

namespace {

// A value at or above this counts as not given, so the tests use < and >= and not equality.
constexpr double EndsNotGiven = 1e6;
constexpr int EndsPatternTwoLegs = 37, EndsPatternOneLeg = 835, EndsPatternRecord = 185;
const int32_t EndsThroatChoices[] = {69, 70, 35, -1};
const int32_t EndsHeelDevelopmentChoices[] = {2183, 2451, -1};
const int32_t EndsDepthOffsetNames[] = {1121, 1122, 837, -1};
const int32_t EndsSameAsNames[] = {3973, -1};
// Parameter numbers in the order shown, with 18 to 21 moved up among the early ones. The list ends
// with the largest 32-bit integer, unlike the lists above, which end with -1.
const int32_t EndsDisplayOrder[] = {0, 1, 2, 18, 3, 19, 4, 20, 21, 16, 17, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15,
                                    2147483647};

} // namespace

ItemClass1290::ItemClass1290(int32_t patternNumber)
{
    // Set before the early return, so an item made with number 0 has it too.
    legsFromMainEnd = true;
    if (patternNumber == 0)
        return;
    addDimensions({{2, 700}, {1329, 300}, {0, 400}, {210, 400}, {208, 400}, {197, 800}, {1185, 400},
                   {1184, 400}, {215, 200}, {214, 100}, {1182, 90, UnitKindPlain}, {1183, 90, UnitKindPlain},
                   {216, 100}, {217, 100}, {77, 50}, {119, 50}, {1705, 0}, {1706, 0}, {1330, 400}, {211, 400},
                   {209, 400}, {967, 0}});
    addShapeOptions(EndsThroatChoices);
    this->patternNumber = patternNumber;
}

// Fits the parameters to the pattern: two legs have no middle outlet, one leg has no second leg,
// and other patterns keep both. It runs on sets of different ages, so additions are guarded by
// version, while hiding and labelling are repeated on each call.
void ItemClass1290::upgradeParameters()
{
    const bool twoLegs = patternNumber == EndsPatternTwoLegs, oneLeg = patternNumber == EndsPatternOneLeg;
    if (twoLegs) {
        hideParameter(MiddleDepth);
        hideParameter(MiddleOffset);
    } else {
        // A middle depth that was inactive is switched on as not given, so readFurtherDimensions
        // lets it follow the main depth.
        if (!isParameterActive(MiddleDepth)) {
            setParameterPrimary(MiddleDepth);
            Item::setParameter(MiddleDepth, EndsNotGiven);
        }
        setParameterPrimary(MiddleOffset);
        setParameterLabel(MiddleOffset, 3572);
    }
    if (twoLegs || oneLeg)
        hideParameter(Offset2);
    if (twoLegs) {
        hideParameter(MiddleWidth);
        hideParameter(Offset1);
        hideOption(Heel1);
        hideOption(Heel2);
    }
    if (oneLeg) {
        for (int n : {int(Width2), int(Radius2), int(Angle2), int(Straight2), int(Extension2), int(EndOffset2),
                      int(Depth2)})
            hideParameter(n);
        hideOption(Throat2);
        hideOption(Heel2);
    }
    if (twoLegs)
        setParameterSpecialValue(Length);
    setParameterSpecialValue(Offset1);
    setParameterSpecialValue(Offset2);
    setOptionSpecialValue(CheekNotchSize);
    setOptionSpecialValue(StripNotchSize);
    addCrotchOptions();
    if (parameterSetVersion < 4) {
        parameterSetVersion = 4;
        addOption(new ChoiceOption(HeelDevelopment1, 0, 1149, EndsHeelDevelopmentChoices));
    }
    restoreAngle1();
    setParameterDisplayOrder(EndsDisplayOrder);
    if (parameterSetVersion < CurrentVersion) {
        parameterSetVersion = CurrentVersion;
        addDimensions({{3573, 0}}, Sideways);
        // The second heel starts with the first heel's choice, so an upgraded item keeps the same
        // development on both legs. This relies on the version 4 step above having added
        // HeelDevelopment1.
        addOption(new ChoiceOption(HeelDevelopment2, int(optionValue(HeelDevelopment1)), 4112,
                                   EndsHeelDevelopmentChoices));
        addDimensions({{4, 0}}, MiddleExtension);
    }
    // These two can be hidden only here, after the step above has added them.
    if (twoLegs) {
        hideParameter(Sideways);
        hideParameter(MiddleExtension);
    }
    if (oneLeg)
        hideOption(HeelDevelopment2);
    setOptionLabel(HeelDevelopment1, 4111);
    for (int n : {int(MiddleOffset), int(EndOffset1), int(EndOffset2)})
        setParameterSpecialValues(n, EndsDepthOffsetNames);
    for (int n : {int(Straight2), int(MiddleDepth)})
        setParameterSpecialValues(n, EndsSameAsNames);
}

int ItemClass1290::takeDimensionRecord(const DimensionRecord& record)
{
    static const int dimensions[][2] = {{1, 0},  {2, 1},  {3, 19},  {4, 20},  {6, 13},  {7, 15},
                                        {10, 3}, {11, 14}, {12, 8}, {9, 9},   {13, 12}, {15, 4},
                                        {14, 10}, {16, 11}, {18, 16}, {19, 17}};
    for (const auto& pair : dimensions)
        takeRecordDimension(pair[0], pair[1], record);
    takeRecordOptions(record, patternNumber == EndsPatternRecord, patternNumber == EndsPatternOneLeg);
    ensureCalculated();
    return 1;
}

// Works on values already read, such as D, L, s1, a1 and r1. Dimensions not given take a related
// one: the second straight follows the first and the middle depth the main depth. The values found
// are passed on as the parameters' fallbacks.
void ItemClass1290::readFurtherDimensions()
{
    if (parameterValue(Straight2) >= EndsNotGiven)
        s2 = s1;
    setParameterFallback(Straight2, s2);
    const bool middleGiven = isParameterActive(MiddleDepth) && parameterValue(MiddleDepth) < EndsNotGiven;
    Dm = middleGiven ? parameterValue(MiddleDepth) : D;
    setParameterFallback(MiddleDepth, Dm);
    d1 = parameterValue(Depth1);
    d2 = parameterValue(Depth2);
    f1 = specialValueOffset(EndOffset1, D, d1);
    f2 = specialValueOffset(EndOffset2, D, d2);
    fm = specialValueOffset(MiddleOffset, D, Dm);
    setParameterFallback(EndOffset1, f1);
    setParameterFallback(EndOffset2, f2);
    setParameterFallback(MiddleOffset, fm);
    p = isParameterActive(Sideways) ? parameterValue(Sideways) : 0;
    x = isParameterActive(MiddleExtension) ? parameterValue(MiddleExtension) : 0;
    // The length counts the middle outlet's extension.
    if (lengthGiven)
        L -= x;
    // Here a positive p moves the middle outlet towards leg 1; the inherited member takes the
    // opposite sign.
    sideways = -p;
    middleExtension = x;
    // A curved heel developed through its middle point, in two arcs.
    auto through = [this](int k) { return option(k) && isOptionActive(k) && optionValue(k) == 1; };
    heelThrough1 = through(HeelDevelopment1);
    heelThrough2 = through(HeelDevelopment2);
    // What remains of the main depth behind each end, so front step, end depth and back step add
    // up to D. With D 400, d1 300 and f1 40, g1 is 60. A negative step means the end stands out
    // beyond the main end's face.
    g1 = D - d1 - f1;
    g2 = D - d2 - f2;
    gm = D - Dm - fm;
    // The tangent throat: the radius from the tangent length.
    tangent1 = optionValue(Throat1) == 2;
    tangent2 = isOptionActive(Throat2) && optionValue(Throat2) == 2;
    setParameterLabel(Radius1, tangent1 ? 1694 : 215);
    setParameterLabel(Radius2, tangent2 ? 1694 : 214);
    // For this throat the parameter holds the tangent length, and the radius is that length over
    // tan(a / 2): 100 at 60 degrees gives 173.2. The division is done in place, so r1 must be
    // fresh from the parameter on each reading; a second pass would divide it again.
    if (tangent1)
        r1 /= tand(a1 / 2);
    if (tangent2)
        r2 /= tand(a2 / 2);
}

double ItemClass1290::shownOffset(int leg) const
{
    // The leg's straight is added only when the offset was worked out, not given, and the heel is
    // curved.
    if (leg == 1)
        return has1 && !offset1Given && !straight1 ? o1 + s1 : o1;
    return has2 && !offset2Given && !straight2 ? o2 + s2 : o2;
}

// True when the legs and middle outlet are as deep as the main end and flush with it, the middle
// outlet is neither moved nor extended, and no throat has the tangent form. The tolerance scales
// with the size, about 0.0000011 for W 700 and D 400, so rounding in the offsets does not force
// the developed form.
bool ItemClass1290::flatForm() const
{
    const double t = 1e-9 * (W + D);
    auto differs = [t](double a, double b) { return std::abs(a - b) > t; };
    if (hasMid && (differs(Dm, D) || differs(fm, 0) || differs(p, 0) || differs(x, 0)))
        return false;
    if (has1 && (differs(d1, D) || differs(f1, 0) || tangent1))
        return false;
    if (has2 && (differs(d2, D) || differs(f2, 0) || tangent2))
        return false;
    return true;
}

void ItemClass1290::applyConnectorAllowances()
{
    ItemClass1227::applyConnectorAllowances();
    // The middle outlet's extension takes its connector's allowance as far as it reaches.
    if (hasMid) {
        // An allowance of 20 leaves 30 of an extension of 50 and nothing of one of 10. The
        // inherited copy is updated too, so both hold the trimmed value.
        x = x > allowMid ? x - allowMid : 0;
        middleExtension = x;
    }
}

// Answers with the number of the dimension to blame, or DimensionsValid. The ranges are tested
// first, because the readings divide by tangents and lengths taken from these parameters.
int ItemClass1290::checkDimensions(int)
{
    const int range = rangeRefusal();
    if (range >= 0)
        return range;
    readDimensions();
    applyConnectorAllowances();
    // S1 and S2 are the straights left between the crotch and the middle outlet; when none is
    // left, the fitting is too short.
    if (hasMid && ((has2 && S2 <= 0) || (has1 && S1 <= 0)))
        return Length;
    // A heel angle below zero shows up here as one above 180 after normalising, as -10 becomes
    // 350. The offset is blamed if it was given, otherwise the length that led to it.
    if (has2 && NormaliseAngle(sigma2) > 180)
        return offset2Given ? Offset2 : Length;
    if (has1 && NormaliseAngle(sigma1) > 180)
        return offset1Given ? Offset1 : Length;
    // A leg angle not above its heel angle names that angle.
    if (has1 && a1 <= sigma1 && !straight1)
        return Angle1;
    if (has2 && a2 <= sigma2 && !straight2)
        return Angle2;
    // The main width left for each leg beside the middle outlet. With both legs, W 700, Wm 300 and
    // p 20, leg 1 has 200 - 20 = 180 and leg 2 has 220; a single leg has all the width that the
    // outlet and its shift leave.
    double share1 = W - Wm - p, share2 = W - Wm - p, middle = Wm + p;
    if (has1 && has2) {
        share1 = hasMid ? (W - Wm) / 2 - p : W * w1 / (w1 + w2);
        share2 = hasMid ? (W - Wm) / 2 + p : W / 2;
        middle = Wm;
    }
    const int width = widthRefusal(share1, share2, middle);
    if (width >= 0)
        return width;
    // With both legs the middle outlet is centred at W / 2 + p and must stay within the main width
    // on both sides: for W 700 and Wm 300, p may run from -200 to 200.
    if ((has2 && W / 2 < Wm / 2 - p) || (has1 && W / 2 < Wm / 2 + p))
        return Sideways;
    if (has1 && has2 && hasMid && (fm != 0 || gm != 0) && s2 != s1)
        return Straight1;
    return DimensionsValid;
}

double ItemClass1290::costMeasure()
{
    readDimensions();
    applyConnectorAllowances();
    return costOfSolvedLegs();
}

// ------------------------------------------------------------------------------------------------
// The ends' depths: the front face of the main end at z = 0, its back face at z = -D

double ItemClass1290::crotchOffset(int leg, bool back) const
{
    if (!hasMid)
        return 0;
    const double S = leg == 1 ? S1 : S2;
    // The face slopes evenly from the main end to the middle outlet, and the crotch lies S below
    // that outlet, so it has part of the outlet's step. With L 800, S 200 and a step of 40 the
    // crotch has 30.
    const double along = L > 0 ? 1 - S / L : 1;
    return (back ? gm : fm) * along;
}

// Gives the z of the front and back faces at a place. Front steps count back from 0 and back steps
// forward from -D: with D 400 and crotch steps of 30 and 45, the crotch lies at -30 and -355.
ItemClass1227::ModelDepths ItemClass1290::modelDepths(ModelPlace place, int leg) const
{
    switch (place) {
    case ModelPlace::LegEnd:
        return leg == 1 ? ModelDepths{-f1, -f1 - d1} : ModelDepths{-f2, -f2 - d2};
    case ModelPlace::Middle:
        return hasMid ? ModelDepths{-fm, -fm - Dm} : ModelDepths{0, -D};
    case ModelPlace::Crotch:
        return {-crotchOffset(leg, false), -D + crotchOffset(leg, true)};
    default:
        return {0, -D};
    }
}

namespace {

Point3D EndsAt(double x, double y, double z) { return Point3D(x, y, z); }

Point3D EndsPolar(const Point3D& p, double r, double angle)
{
    return Point3D(p.x + r * cosd(angle), p.y + r * sind(angle), p.z);
}

Point3D EndsWithZ(const Point3D& p, double z) { return Point3D(p.x, p.y, z); }

double EndsDistance(const Point3D& a, const Point3D& b) { return Length3(b.x - a.x, b.y - a.y, b.z - a.z); }

Point3 EndsPlaced(double r, double angle) { return Point3(r * cosd(angle), r * sind(angle)); }

// The angle at the apex between the rays to a and b, from the triangle's true sides.
double EndsAngleAt(const Point3D& apex, const Point3D& a, const Point3D& b)
{
    return TriangleAngle(EndsDistance(a, b), EndsDistance(apex, a), EndsDistance(apex, b), 0);
}

} // namespace

// Finds the corners of one leg on one face and lays them flat. The points are first built in the
// plane as for a flat cheek and then given their depths, so the capital letters hold points in
// space and the small ones their places in the development, with the crotch K at the origin.
// Callers use the differences between flat points, so the pen may start anywhere.
ItemClass1290::LegSide ItemClass1290::legSide(int leg, bool back) const
{
    LegSide g;
    const int c = back ? 1 : 0;
    auto depth = [&](ModelPlace place) {
        const ModelDepths z = modelDepths(place, leg);
        return c ? z.back : z.front;
    };
    const double zMain = depth(ModelPlace::Main), zEnd = depth(ModelPlace::LegEnd);
    const double zCrotch = depth(ModelPlace::Crotch), zMiddle = depth(ModelPlace::Middle);
    const Point3D O = EndsAt(0, -std::max(s1, s2), 0);
    // Leg 2's crotch, and the middle outlet's left corner, fix leg 1's crotch too.
    Point3D M2 = EndsAt(O.x + p, O.y + L, 0);
    Point3D A, C, T, H, HC, K;
    double r, a, R, sigma, P, s;
    // Leg 2 is worked out even when leg 1 is asked for, since its crotch fixes M2, and leg 1's
    // crotch is measured from there across Wm and down S1.
    if (has2) {
        const Point3D A2 = EndsAt(0, O.y + s2, 0), C2 = A2.minusX(r2);
        const Point3D T2 = EndsPolar(C2, r2, a2), H2 = EndsPolar(T2, w2, a2);
        const Point3D K2 = straight2 ? EndsPolar(H2, x2, a2 - 90) : EndsPolar(EndsPolar(H2, -R2, a2), R2, sigma2);
        M2 = K2.plusY(S2);
        if (leg == 2) {
            A = A2, C = C2, T = T2, H = H2, K = K2, HC = EndsPolar(H2, -R2, a2);
            g.M = M2;
        }
    }
    if (leg == 1) {
        const Point3D M1 = M2.plusX(Wm);
        A = EndsAt(W, O.y + s1, 0);
        C = A.plusX(r1);
        T = EndsPolar(C, r1, 180 - a1);
        H = EndsPolar(T, w1, 180 - a1);
        HC = EndsPolar(H, R1, 360 - a1);
        K = M1.minusY(S1);
        g.M = M1;
    }
    const int sgn = leg == 1 ? 1 : -1;
    if (leg == 1)
        r = r1, a = a1, R = R1, sigma = sigma1, P = x1, s = sgn;
    else
        r = r2, a = a2, R = R2, sigma = sigma2, P = x2, s = sgn;
    const bool straight = leg == 1 ? straight1 : straight2;
    // Leg 1 is the mirror image of leg 2, so its angles are taken from the opposite side.
    auto across = [&](double angle) { return leg == 1 ? 180 - angle : angle; };
    g.A = EndsWithZ(A, zMain);
    g.T = EndsWithZ(T, zEnd);
    g.H = EndsWithZ(H, zEnd);
    g.K = EndsWithZ(K, zCrotch);
    g.M = EndsWithZ(g.M, zMiddle);
    // Points halfway along the throat and heel take the mean depth of the two ends, since the
    // depth changes evenly along the leg.
    g.TM = EndsWithZ(EndsPolar(C, r, across(a / 2)), (zMain + zEnd) / 2);
    g.HM = EndsWithZ(straight ? EndsPolar(H, P / 2, across(a - 90)) : EndsPolar(HC, R, across((a + sigma) / 2)),
                     (zEnd + zCrotch) / 2);
    g.TP = EndsWithZ(A.plusY(r * tand(a / 2)), (zMain + zEnd) / 2);
    g.endOffset = c ? (leg == 1 ? g1 : g2) : (leg == 1 ? f1 : f2);
    g.crotchOffset = crotchOffset(leg, back);

    // The fan about the crotch: every point at its true distance from K, the rays turned by the angles
    // of the true triangles between consecutive points.
    const double kA = EndsDistance(g.K, g.A);
    // The angle between straight down and the ray from K to A, taken from their sideways distance
    // over their true distance. The limit to kA keeps rounding from pushing the sine above 1.
    const double theta0 = kA > 0 ? arcsind(std::min(std::abs(K.x - A.x), kA), kA, false, 0) : 0;
    const bool throughMiddle = leg == 1 ? heelThrough1 : heelThrough2;
    g.a = EndsPlaced(kA, 270 + s * theta0);
    if (!throughMiddle) {
        // The angles are added up from ray A, so each point keeps its true distance from K and its
        // true angle to its neighbour. TP is not part of that chain and is measured from A
        // directly.
        const double a1s = EndsAngleAt(g.K, g.A, g.TM), a2s = EndsAngleAt(g.K, g.TM, g.T);
        const double a3s = EndsAngleAt(g.K, g.T, g.H), a4s = EndsAngleAt(g.K, g.H, g.HM);
        const double a5s = EndsAngleAt(g.K, g.A, g.TP);
        g.tm = EndsPlaced(EndsDistance(g.K, g.TM), 270 + s * (theta0 + a1s));
        g.t = EndsPlaced(EndsDistance(g.K, g.T), 270 + s * (theta0 + a1s + a2s));
        g.h = EndsPlaced(EndsDistance(g.K, g.H), 270 + s * (theta0 + a1s + a2s + a3s));
        g.hm = EndsPlaced(EndsDistance(g.K, g.HM), 270 + s * (theta0 + a1s + a2s + a3s + a4s));
        g.tp = EndsPlaced(EndsDistance(g.K, g.TP), 270 + s * (theta0 + a5s));
        return g;
    }
    // Through the heel's middle: HM about the crotch, the rest about HM.
    const double beta = EndsAngleAt(g.K, g.A, g.HM);
    g.hm = EndsPlaced(EndsDistance(g.K, g.HM), 270 + s * (theta0 + beta));
    // The direction from HM back to K, opposite to the ray that placed HM. From here the angles at
    // HM are added up, starting with gamma, which leads from K to A.
    const double delta = 90 + s * (theta0 + beta);
    const double gamma = EndsAngleAt(g.HM, g.K, g.A);
    const double b1 = EndsAngleAt(g.HM, g.A, g.TM), b2 = EndsAngleAt(g.HM, g.TM, g.T);
    const double b3 = EndsAngleAt(g.HM, g.T, g.H), b4 = EndsAngleAt(g.HM, g.A, g.TP);
    auto fromMiddle = [&](const Point3D& q, double angle) {
        return g.hm.plus(EndsPlaced(EndsDistance(g.HM, q), delta + s * angle));
    };
    g.tm = fromMiddle(g.TM, gamma + b1);
    g.t = fromMiddle(g.T, gamma + b1 + b2);
    g.h = fromMiddle(g.H, gamma + b1 + b2 + b3);
    g.tp = fromMiddle(g.TP, gamma + b4);
    return g;
}

double ItemClass1290::heelLength(int leg) const
{
    if (leg == 1)
        return straight1 ? x1 : ArcLengthOfSweep(R1, sigma1, a1, false);
    return straight2 ? x2 : ArcLengthOfSweep(R2, sigma2, a2, false);
}

// For the tangent form this is one of the two equal straights, not the whole throat, so
// drawTaperedWrapper uses it twice. A mitred throat gives its chord and a round one its arc.
double ItemClass1290::throatLength(int leg) const
{
    const double r = leg == 1 ? r1 : r2, a = leg == 1 ? a1 : a2;
    if (leg == 1 ? tangent1 : tangent2)
        return r * tand(a / 2);
    if (leg == 1 ? mitred1 : mitred2)
        return ChordLength(r, 0, a, false);
    return ArcLengthOfSweep(r, 0, a, false);
}

// ------------------------------------------------------------------------------------------------
// Flat pattern of ends that differ: the cheeks developed from their true distances, tapered strips

namespace {

// The arc from the pen by (dx, dy) of the given length, turning clockwise or not; a line when the
// length leaves no bulge. The half angle t solves sin t / t = chord / length.
void EndsArcBy(Item& item, double dx, double dy, double length, bool clockwise)
{
    const double chord = std::hypot(dx, dy);
    if (!(length > chord * (1 + 1e-12)) || chord <= 0) {
        item.lineBy(dx, dy);
        return;
    }
    const double k = chord / length;
    // sin(t) / t falls steadily from 1 at 0 to 0 at Pi, so halving the interval closes in on the
    // one solution. A chord of 100 with a length of 157.08 gives t = Pi / 2 and a radius of 50, a
    // half circle.
    double low = 0, high = Pi;
    for (int i = 0; i < 200 && high - low > 1e-15; ++i) {
        const double t = (low + high) / 2;
        (std::sin(t) / t > k ? low : high) = t;
    }
    const double t = (low + high) / 2;
    const double radius = length / (2 * t);
    const double along = RadToDeg(std::atan2(dy, dx));
    double px, py;
    item.penPosition(px, py);
    // The centre lies to the right of the chord for a clockwise arc. Past a half circle cos(t)
    // turns negative and moves the centre across the chord, so longer arcs need no case of their
    // own.
    const double toCentre = along + (clockwise ? -90 : 90);
    const double cx = px + dx / 2 + radius * std::cos(t) * cosd(toCentre);
    const double cy = py + dy / 2 + radius * std::cos(t) * sind(toCentre);
    const double start = NormaliseAngle(RadToDeg(std::atan2(py - cy, px - cx)));
    const double end = NormaliseAngle(RadToDeg(std::atan2(py + dy - cy, px + dx - cx)));
    item.arcBy(radius, start, end, clockwise ? 1 : 0);
    // The pen stands where the chord ends, not where rounding of the angles puts it.
    item.setPenPosition(px + dx, py + dy);
}

double EndsDirection(const Point3& from, const Point3& to)
{
    return NormaliseAngle(RadToDeg(std::atan2(to.y - from.y, to.x - from.x)));
}

} // namespace

// Draws one cheek as a closed outline: up leg 2 or the plain side, across the middle outlet, down
// leg 1 or the other side, and back along the main end. Front and back are drawn the same way
// round with their own steps, and the back is then mirrored. Notches are set where a straight
// meets a sloping part, but only if the face really bends there.
void ItemClass1290::drawDevelopedCheek(const NotchElement& notch, bool back)
{
    const double tol = 1e-9 * (W + D);
    auto addNotchIf = [&](bool on) {
        if (on)
            addElement(const_cast<NotchElement*>(&notch), 1);
    };
    auto lineTo = [&](const Point3& from, const Point3& to) { lineBy(to.x - from.x, to.y - from.y); };
    // The throat from one end to the other, the way its form draws it (the pen at from).
    auto throat = [&](const LegSide& g, int leg, const Point3& from, const Point3& to, const Point3D& from3,
                      const Point3D& to3, bool clockwise) {
        if (leg == 1 ? tangent1 : tangent2) {
            lineTo(from, g.tp);
            addNotchIf(true);
            lineTo(g.tp, to);
        } else if (leg == 1 ? mitred1 : mitred2) {
            lineTo(from, to);
        } else {
            const double r = leg == 1 ? r1 : r2, a = leg == 1 ? a1 : a2;
            // The arc also climbs through the change of depth, so its length is the hypotenuse of
            // the two: a flat arc of 300 with a step of 40 develops to 302.65.
            EndsArcBy(*this, to.x - from.x, to.y - from.y,
                      Length3(ArcLengthOfSweep(r, 0, a, false), std::abs(from3.z - to3.z), 0), clockwise);
        }
    };
    // The heel from H to K or back, in one arc or two through its middle.
    auto heel = [&](const LegSide& g, int leg, bool fromCrotch) {
        const Point3 k(0, 0), &from = fromCrotch ? k : g.h, &to = fromCrotch ? g.h : k;
        if (leg == 1 ? straight1 : straight2) {
            lineTo(from, to);
            return;
        }
        const double R = leg == 1 ? R1 : R2, sigma = leg == 1 ? sigma1 : sigma2, a = leg == 1 ? a1 : a2;
        const double arc = ArcLengthOfSweep(R, sigma, a, false), rise = std::abs(g.H.z - g.K.z);
        const bool throughMiddle = leg == 1 ? heelThrough1 : heelThrough2;
        if (!throughMiddle) {
            EndsArcBy(*this, to.x - from.x, to.y - from.y, Length3(arc, rise, 0), true);
            return;
        }
        // The middle point lies at half the depth, so each of the two arcs takes half the length
        // and half the rise.
        EndsArcBy(*this, g.hm.x - from.x, g.hm.y - from.y, Length3(arc / 2, rise / 2, 0), true);
        addNotchIf(true);
        EndsArcBy(*this, to.x - g.hm.x, to.y - g.hm.y, Length3(arc / 2, rise / 2, 0), true);
    };

    useEndConnector(1, 0, 1, 0);
    beginPart();
    beginIsland(IslandOuter, 1);
    double x0, y0;
    penPosition(x0, y0);
    if (has2) {
        const LegSide g = legSide(2, back);
        const bool offset = std::abs(g.endOffset) > tol;
        beginConnectorPath(1, 0);
        lineByPolar(s2, 90);
        addNotchIf(s2 > 0 && offset);
        throat(g, 2, g.a, g.t, g.A, g.T, false);
        addNotchIf(e2 > 0 && offset);
        const double phi = EndsDirection(g.t, g.h);
        // The leg's extension runs square to the end line from t to h; after the end is drawn, the
        // same length leads back towards the heel.
        lineByPolar(e2, phi + 90);
        finishPath();
        drawConnectorEdge(w2, phi, leg2End(), 0, 0, 1, 1, 0, 1, 1);
        beginConnectorPath(1, 0);
        lineByPolar(e2, phi - 90);
        addNotchIf(e2 > 0 && offset);
        heel(g, 2, false);
        crotchMark();
        lineByPolar(EndsDistance(g.K, g.M), 90);
        lineByPolar(x, 90);
        finishPath();
    } else {
        // The straight side, turning towards a moved middle outlet at leg 1's straight.
        const double rise = back ? gm : fm;
        beginConnectorPath(1, 0);
        lineByPolar(s1, 90);
        // Past the straight the side leans by p and also slopes in depth, so its height is the
        // true length over L - s1 and the step.
        lineBy(p, Length3(L - s1, rise, 0));
        lineByPolar(x, 90);
        finishPath();
    }
    if (hasMid)
        drawConnectorEdge(Wm, 0, middleEnd(), 0, 0, 1, 1, 0, 1, 1);
    if (has1) {
        const LegSide g = legSide(1, back);
        const bool offset = std::abs(g.endOffset) > tol;
        beginConnectorPath(1, 0);
        lineByPolar(x, 270);
        lineByPolar(EndsDistance(g.M, g.K), 270);
        // Without a middle outlet the two legs share one crotch, which leg 2 has already marked.
        if (hasMid)
            crotchMark();
        heel(g, 1, true);
        addNotchIf(e1 > 0 && offset);
        const double phi = EndsDirection(g.h, g.t);
        lineByPolar(e1, phi + 90);
        finishPath();
        drawConnectorEdge(w1, phi, 2, 0, 0, 1, 1, 0, 1, 1);
        beginConnectorPath(1, 0);
        lineByPolar(e1, phi - 90);
        addNotchIf(e1 > 0 && offset);
        throat(g, 1, g.t, g.a, g.T, g.A, true);
        addNotchIf(s1 > 0 && offset);
        lineByPolar(s1, 270);
        finishPath();
    } else {
        beginConnectorPath(1, 0);
        lineByPolar(L + x, 270);
        finishPath();
    }
    // The main end back to the start: the two sides develop to their own heights.
    double px, py;
    penPosition(px, py);
    drawConnectorEdge(std::hypot(x0 - px, y0 - py), EndsDirection(Point3(px, py), Point3(x0, y0)), 1, 0, 0, 1, 1,
                      0, 1, 1);
    finishIsland(1, 0);
    if (back)
        mirrorPart(-1, 0);
    // The bend along the leg end carries this face's own step, g for the back and f for the front.
    if (has1)
        addBend(-(back ? g1 : f1), 0, 2, 0);
    if (has2)
        addBend(-(back ? g2 : f2), 0, leg2End(), 0);
    finishPart(0, 0);
}

// Draws the throat strip of one leg, as wide as D at the main end and as d at the leg end. One
// edge slopes in by the back step and the other by the front step; since g + d + f is D, the
// outline closes, for example 60 + 300 + 40 = 400. Changing one step alone would leave it open.
void ItemClass1290::drawTaperedWrapper(int leg, const NotchElement& notch)
{
    const double d = leg == 1 ? d1 : d2, f = leg == 1 ? f1 : f2, g = leg == 1 ? g1 : g2;
    const double r = leg == 1 ? r1 : r2, a = leg == 1 ? a1 : a2, s = leg == 1 ? s1 : s2, e = leg == 1 ? e1 : e2;
    const int end = leg == 1 ? 2 : leg2End();
    const bool halves = leg == 1 ? tangent1 : tangent2;
    const double m = throatLength(leg);
    auto addNotchIf = [&](bool on) {
        if (on)
            addElement(const_cast<NotchElement*>(&notch), 1);
    };
    // The throat, in two straights through the tangent point for the tangent form.
    auto throat = [&](double along, double across) {
        if (!halves) {
            lineBy(along, across);
            return;
        }
        // Each straight is the full length from throatLength but takes only half of the step
        // across.
        lineBy(along, across / 2);
        addNotchIf(true);
        lineBy(along, across / 2);
    };
    useEndConnector(1, 1, 1, 0);
    beginPart();
    addBendLine(r, a, end);
    beginIsland(IslandOuter, 1);
    drawConnectorEdge(D, 270, 1, 0, 0, 1, 1, 0, 1, 1);
    useSeam(1, 1, 1, 0);
    beginSeamPath(1, 0);
    lineByPolar(s, 180);
    addNotchIf(s > 0);
    throat(-m, g);
    addNotchIf(e > 0);
    lineByPolar(e, 180);
    finishPath();
    drawConnectorEdge(d, 90, end, 0, 0, 1, 1, 0, 1, 1);
    useSeam(1, 1, 1, 0);
    beginSeamPath(1, 0);
    lineByPolar(e, 0);
    addNotchIf(e > 0);
    throat(m, f);
    addNotchIf(s > 0);
    lineByPolar(s, 0);
    finishPath();
    finishIsland(1, 0);
    if (leg == 1)
        mirrorPart(-1, 1);
    finishPart(0, 0);
}

// Draws the strips that close the heels. With a middle outlet each leg has its own strip, and a
// single leg adds one for the opposite side. Without one, a crotch strip runs from leg end to leg
// end, whole or in two pieces.
void ItemClass1290::drawTaperedStrips(const NotchElement& notch)
{
    auto addNotchIf = [&](bool on) {
        if (on)
            addElement(const_cast<NotchElement*>(&notch), 1);
    };
    auto seamPath = [&]() {
        useSeam(1, 1, 1, 0);
        beginSeamPath(1, 0);
    };
    const double h1 = heelLength(1), h2 = heelLength(2);
    if (hasMid) {
        for (int leg : {1, 2}) {
            if (!(leg == 1 ? has1 : has2))
                continue;
            const double d = leg == 1 ? d1 : d2, f = leg == 1 ? f1 : f2, g = leg == 1 ? g1 : g2;
            const double a = leg == 1 ? a1 : a2, e = leg == 1 ? e1 : e2, S = leg == 1 ? S1 : S2;
            const double R = leg == 1 ? R1 : R2, sigma = leg == 1 ? sigma1 : sigma2, h = leg == 1 ? h1 : h2;
            const int end = leg == 1 ? 2 : leg2End();
            const double fc = crotchOffset(leg, false), bc = crotchOffset(leg, true);
            setTitle(leg == 1 ? TitleHeel1 : TitleHeel2);
            useEndConnector(1, 1, 1, 0);
            beginPart();
            addBend(0, 180 - a, end, 0);
            if (!(leg == 1 ? straight1 : straight2))
                addBendLine(R, sigma - a, end);
            beginIsland(IslandOuter, 1);
            drawConnectorEdge(Dm, 270, middleEnd(), 0, 0, 1, 1, 0, 1, 1);
            seamPath();
            lineByPolar(x, 180);
            // From the middle outlet down to the crotch the edge sheds part of the outlet's step,
            // and along the heel it takes on the leg's. The crotch step cancels out over the two
            // runs, so the outline closes because both Dm + fm + gm and d + f + g equal D.
            lineBy(-S, -(fm - fc));
            addNotchIf(true);
            lineBy(-h, f - fc);
            addNotchIf(e > 0);
            lineByPolar(e, 180);
            finishPath();
            drawConnectorEdge(d, 90, end, 0, 0, 1, 1, 0, 1, 1);
            seamPath();
            lineByPolar(e, 0);
            addNotchIf(e > 0);
            lineBy(h, g - bc);
            addNotchIf(true);
            lineBy(S, -(gm - bc));
            lineByPolar(x, 0);
            finishPath();
            finishIsland(1, 0);
            if (leg == 1)
                mirrorPart(-1, 1);
            finishPart(0, 0);
        }
        if (has1 != has2) {
            // The straight side, bent where it turns towards the moved or deeper middle outlet.
            setTitle(TitleSide);
            Passer passer;
            passer.addInt1(1);
            passer.addInt1(middleEnd());
            passer.addInt2(1);
            passer.addInt3(1);
            passer.addInt3(1);
            drawSlopedStripPart(D, Dm, {Length3(L - s1, p, 0)}, fm, gm, s1, x, &passer, 0, 2);
        }
        return;
    }
    if (!has1 || !has2)
        return;
    auto legEnd2 = [&]() { drawConnectorEdge(d2, 90, 3, 0, 0, 1, 1, 0, 1, 1); };
    auto legEnd1 = [&]() { drawConnectorEdge(d1, 270, 2, 0, 0, 1, 1, 0, 1, 1); };
    // The crotch strip's four runs: out along each heel on the back side, back along each on the front.
    auto outAlong2 = [&]() {
        lineByPolar(e2, 0);
        addNotchIf(e2 > 0);
        // Taking in g2 here and f2 on the way back widens the strip from d2 to the full D at the
        // crotch, where leg 1's runs start to narrow it to d1.
        lineBy(h2, g2);
    };
    auto outAlong1 = [&]() {
        lineBy(h1, -g1);
        addNotchIf(e1 > 0);
        lineByPolar(e1, 0);
    };
    auto backAlong1 = [&]() {
        lineByPolar(e1, 180);
        addNotchIf(e1 > 0);
        lineBy(-h1, -f1);
    };
    auto backAlong2 = [&]() {
        lineBy(-h2, f2);
        addNotchIf(e2 > 0);
        lineByPolar(e2, 180);
    };
    auto begin = [&](int title) {
        setTitle(title);
        useEndConnector(1, 1, 1, 0);
        beginPart();
    };
    auto finish = [&]() {
        finishIsland(1, 0);
        finishPart(0, 0);
    };
    if (optionValue(CrotchPieces) != 1) {
        begin(TitleCrotch);
        addBendLine(R2, sigma2 - a2, 2);
        // The strip folds at the crotch by both heel angles together; the curved parts on either
        // side are rolled separately.
        addBend(0, sigma1 + sigma2, 2, 0);
        addBendLine(R1, sigma1 - a1, 2);
        beginIsland(IslandOuter, 1);
        legEnd2();
        seamPath();
        outAlong2();
        addNotchIf(true);
        outAlong1();
        finishPath();
        legEnd1();
        seamPath();
        backAlong1();
        addNotchIf(true);
        backAlong2();
        finishPath();
        finish();
        return;
    }
    // In two pieces split across at the crotch, the split marked at both ends.
    auto split = [&](double angle) {
        // The cut across the crotch is D long on both pieces and is drawn as a connector path, not
        // a seam, so that it can take its own joint.
        beginConnectorPath(2, 0);
        lineByPolar(D, angle);
        finishPath();
        addMarkElement(0);
    };
    begin(TitleHeel2);
    addBendLine(R2, sigma2 - a2, 3);
    beginIsland(IslandOuter, 1);
    legEnd2();
    seamPath();
    outAlong2();
    finishPath();
    addMarkElement(0);
    split(270);
    seamPath();
    backAlong2();
    finishPath();
    finish();

    begin(TitleHeel1);
    addBendLine(R1, sigma1 - a1, 2);
    beginIsland(IslandOuter, 1);
    split(90);
    seamPath();
    outAlong1();
    finishPath();
    legEnd1();
    seamPath();
    backAlong1();
    addMarkElement(0);
    finishPath();
    finish();
}

void ItemClass1290::drawCheekPart(const NotchElement& notch, bool mirrored)
{
    // Ends as deep as the main end and flush with it leave flat cheeks: the middle-outlet breeches' own.
    if (flatForm())
        ItemClass1227::drawCheekPart(notch, mirrored);
    else
        drawDevelopedCheek(notch, mirrored);
}

void ItemClass1290::drawWrappersAndStrips(NotchElement& notch)
{
    // This must be the same test as in drawCheekPart: flat cheeks joined to tapered strips, or the
    // reverse, would not fit along their seams.
    if (flatForm()) {
        ItemClass1227::drawWrappersAndStrips(notch);
        return;
    }
    if (has1) {
        setTitle(TitleWrapper1);
        drawTaperedWrapper(1, notch);
    }
    if (has2) {
        setTitle(TitleWrapper2);
        drawTaperedWrapper(2, notch);
    }
    drawTaperedStrips(notch);
}

void ItemClass1290::adjustDimensionsForThickness()
{
    ItemClass1227::adjustDimensionsForThickness();
    // The base class deals with its own dimensions, and these depths are added here. A middle
    // depth not given is left alone, since it follows the main depth.
    for (int n : {int(MiddleDepth), int(Depth1), int(Depth2)})
        if (isParameterActive(n) && parameterValue(n) < EndsNotGiven)
            addDoubleThickness(n);
}

void ItemClass1290::declareConnectors()
{
    // An inactive middle depth is replaced by the main end's, the same depth that
    // readFurtherDimensions falls back on.
    declareEnds(Depth1, Depth2, isParameterActive(MiddleDepth) ? int(MiddleDepth) : int(Depth),
                patternNumber == EndsPatternTwoLegs);
}

int ItemClass1290::connectorKind(int end)
{
    // A length that is hidden or not given cannot stand for the end, so Item's answer is used
    // then.
    if (isParameterActive(Length) && parameterValue(Length) < EndsNotGiven)
        return Length;
    return Item::connectorKind(end);
}

int ItemClass1290::addConnectionPoints(DynPtrArray<ConnectionPoint>& list)
{
    // Calls Item directly and so passes over any version in ItemClass1227; setParameter below does
    // the same.
    return Item::addConnectionPoints(list);
}

int ItemClass1290::setParameter(int n, double value)
{
    return Item::setParameter(n, value);
}
