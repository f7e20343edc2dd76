// Geometry services of the item: outline point numbers of seams, plane geometry for offsets, tangents and
// bevels, offset-fitting triangles, connector bands, the cutting tool's dimension and the questions about
// the owning job item.

#include "items/model/Item.h"
#include "items/model/BranchGeometry.h"

#include "foundation/Dictionary.h"
#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "items/model/ItemInternal.h"
#include "items/model/ItemModelHooks.h"
#include "items/model/ItemOwner.h"

#include <algorithm>
#include <cmath>

namespace {

// Offsets smaller than this many unit scales are taken as none.
constexpr double NegligibleOffset = 0.00004;
// The step of the tangent search, in unit scales.
constexpr double TangentSearchStep = 0.04;
// Section types of the seam layouts.
constexpr int RectangularSection = 2;
// Both values equal the number of seam points their layout yields; a type that is neither gets a
// single point.
constexpr int RoundSection = 4;

double AcosDegrees(double x)
{
    // Rounding can push a ratio just past 1 or -1, where acos gives NaN. The clamp turns such
    // input into 0 or 180 degrees, so callers also get an end angle, not an error, for a triangle
    // that cannot close.
    return std::acos(std::clamp(x, -1.0, 1.0)) * RadiansToDegrees;
}

// The point numbers of a section of n segments: b = n + 8 points, the quadrant points 0, q, h and t.
struct OutlinePoints {
    explicit OutlinePoints(int n) : n(n), b(n + 8), q(b / 4), h(b / 2), t(3 * b / 4) {}
    // Members are initialised in this order, so b must stay ahead of q, h and t, which are
    // computed from it. With n = 24, b is 32 and the quadrant points are 0, 8, 16 and 24.
    int n, b, q, h, t;
};

} // namespace

// ------------------------------------------------------------------------------------------------
// Point numbers

void Item::pointsAtAngles(double start, int count, std::vector<int32_t>& list, int n)
{
    // The list is appended to, not cleared, and this first point goes in without the duplicate
    // check below.
    list.push_back(segmentIndexForAngle(start, n, 0));
    for (int i = 1; i < count; ++i) {
        int index = segmentIndexForAngle(start + i * 360.0 / count, n, 0);
        // On a coarse outline two angles can fall on the same point; it is kept once, so fewer
        // than count points may be added.
        if (std::find(list.begin(), list.end(), index) == list.end())
            list.push_back(index);
    }
}

// Fills the list with the seam points of a position code and returns how many there are. Codes
// outside 1000 to 1003 leave the list empty and return code - 1003 instead, so 1005 gives 2: a
// non-zero result does not prove that the list has entries.
int Item::seamPositionPoints(int code, int type, std::vector<int32_t>& list, int n, int turn90, int turn180)
{
    list.clear();
    // A quarter turn exchanges these two layouts before the switch. Code 1000 handles the turn in
    // its own case, and 1003 ignores it.
    if (turn90 && (code == 1001 || code == 1002))
        code = code == 1001 ? 1002 : 1001;
    const OutlinePoints p(n);
    int row[4];
    switch (code) {
    // Points lie one step to each side of a quadrant point. With n = 24 the row is 31, 1, 15, 17,
    // where n + 7 is the last point, the neighbour of 0 across the closure; turned by 90 it is 7,
    // 9, 23, 25.
    case 1000:
        if (turn90)
            row[0] = p.q - 1, row[1] = p.q + 1, row[2] = p.t - 1, row[3] = p.t + 1;
        else
            row[0] = n + 7, row[1] = 1, row[2] = p.h - 1, row[3] = p.h + 1;
        break;
    case 1001:
        // The half turn starts the same row two places on. A round section keeps its four points
        // in another order, but a single seam moves to the opposite point, as only row[0] is used.
        if (turn180)
            row[0] = p.h, row[1] = p.t, row[2] = 0, row[3] = p.q;
        else
            row[0] = 0, row[1] = p.q, row[2] = p.h, row[3] = p.t;
        break;
    case 1002:
        if (turn180)
            row[0] = p.t, row[1] = 0, row[2] = p.q, row[3] = p.h;
        else
            row[0] = p.q, row[1] = p.h, row[2] = p.t, row[3] = 0;
        break;
    case 1003:
        // Points midway between the quadrant points: 4, 12, 20 and 28 for n = 24.
        row[0] = p.b / 8, row[1] = 3 * p.b / 8, row[2] = 5 * p.b / 8, row[3] = 7 * p.b / 8;
        break;
    default:
        return code - 1003;
    }
    // A rectangular section has its seams on opposite sides: the first and third of the round layout.
    if (type == RoundSection)
        list.assign(row, row + 4);
    else if (type == RectangularSection)
        list = {row[0], row[2]};
    else
        list = {row[0]};
    return int(list.size());
}

// Completes a seam layout from its first point. The list always begins with start, and labels,
// when asked for, get one entry for each listed point in the same order. A start that matches no
// row leaves the list with start alone and the labels empty.
void Item::seamPointsFrom(int start, int type, std::vector<int32_t>& list, int n, std::vector<int32_t>* labels)
{
    list.assign(1, start);
    if (labels)
        labels->clear();
    if (type != RectangularSection && type != RoundSection)
        return;
    const OutlinePoints p(n);
    struct Layout {
        int start;
        int rectangular;
        int32_t rectangularLabels[2];
        int round[3];
        int32_t roundLabels[4];
    };
    // One row for each recognised start. The first label of a row belongs to start itself, which
    // is why the round rows hold three further points but four labels.
    const Layout layouts[] = {
        {0, p.h, {1189, 1191}, {p.q, p.h, p.t}, {1532, 1529, 1531, 1530}},
        {p.h, 0, {1191, 1189}, {p.t, 0, p.q}, {1531, 1530, 1532, 1529}},
        {p.q, p.t, {1353, 1352}, {p.h, p.t, 0}, {1529, 1531, 1530, 1532}},
        {p.h - 1, n + 7, {1531, 1532}, {p.h + 1, n + 7, 1}, {1353, 1191, 1352, 1189}},
        {p.q + 1, p.t + 1, {1531, 1532}, {p.t - 1, p.t + 1, p.q - 1}, {1353, 1191, 1352, 1189}},
        {1, p.h + 1, {1529, 1530}, {p.q + 1, p.h + 1, p.t + 1}, {1532, 1529, 1531, 1530}},
        {p.b / 8, 5 * p.b / 8, {1529, 1530}, {3 * p.b / 8, 5 * p.b / 8, 7 * p.b / 8}, {1189, 1353, 1191, 1352}},
    };
    // The first matching row wins, so the order counts where small n makes starts coincide: with n
    // = 0, h - 1 and q + 1 are both 3, and the h - 1 row is used.
    for (const Layout& layout : layouts) {
        if (layout.start != start)
            continue;
        if (type == RectangularSection) {
            list.push_back(layout.rectangular);
            if (labels)
                labels->assign(layout.rectangularLabels, layout.rectangularLabels + 2);
        } else {
            list.insert(list.end(), layout.round, layout.round + 3);
            if (labels)
                labels->assign(layout.roundLabels, layout.roundLabels + 4);
        }
        return;
    }
}

// ------------------------------------------------------------------------------------------------
// Plane geometry

int Item::tangentHalfAngle(double a, double b, double c, double& length, double& angle)
{
    // The outputs are zeroed first, so a refusal (0) and the case of no rise (1) both leave length
    // and angle at 0; only the return value tells them apart.
    length = angle = 0;
    if (b <= 0)
        return 1;
    double e = a - b;
    double f = std::sqrt(c * c + e * e);
    // The point (c, e), seen from the centre of a circle of radius a, must not lie inside the
    // circle, or no tangent reaches it. This also keeps f from being 0 in the division below,
    // since that needs a = b and c = 0.
    if (a > f || c < 0)
        return 0;
    double g = AcosDegrees(a / f);
    // Both branches are the same angle, written for either sign of e. With a = b = 10 and c = 20,
    // f is 20 and g is 60, so h is 30, angle 15 and length about 2.68.
    double h = e >= 0 ? 90 - g - std::atan2(e, c) * RadiansToDegrees : 180 - std::atan2(c, -e) * RadiansToDegrees - g;
    angle = h / 2;
    length = a * tand(h / 2);
    return 1;
}

// Finds the shortening k of side c that agrees with the tangent length d x tan(angle) it causes
// itself. It tries k step by step, because angle depends on c - k. On a refusal it returns 0 and
// leaves result unset.
int Item::tangentSearch(double a, double b, double c, double& length, double& angle, double d, double& result)
{
    // No rise asks for no turn; the search below would never meet its answer.
    if (b <= 0) {
        length = angle = result = 0;
        return 1;
    }
    double step = TangentSearchStep * unitScale();
    // Ends: the shortened side c - k turns negative, and tangentHalfAngle refuses.
    for (double k = step;; k += step) {
        if (!tangentHalfAngle(a + d, b, c - k, length, angle))
            return 0;
        double reach = d * tand(angle);
        // Accepted within one step. The result is the computed reach, while length and angle still
        // belong to the trial value k, so they agree only to that tolerance.
        if (std::fabs(k - reach) < step) {
            result = reach;
            return 1;
        }
    }
}

// sin a x tan(a/2) is written 2 sin^2(a/2) and (1 + cos a) / sin a as cot(a/2): the same values, but a
// return bend of 180 degrees no longer divides 0 by 0 (its heel takes the mean of the two widths).
double Item::mitreLength(double a, double b, double c, double angle)
{
    // With widths 10 and 6 and c = 1, a 90 degree angle gives 1 + 10 - 4 = 7 and a 180 degree
    // angle gives 1 + 10 - 2 = 9.
    double larger = std::max(a, b), smaller = std::min(a, b);
    return c + larger - (larger - smaller) / (2 * Square(sind(angle / 2)));
}

// Gives the straight on each side of a bend: both get the heel's extra m, and the side of the
// smaller of a and b also gets the width difference times cot(angle / 2). With a = 10, b = 6, e -
// d = 2 and 90 degrees, m is 2 and o is 6, so first is 2 + f and second 6 + g.
void Item::offsetSideLengths(double a, double b, double angle, double d, double& first, double& second, double e,
                             double f, double g)
{
    // A heel of the computed radius needs no extra straight: tan(a/2) is not asked for, so 180 degrees passes.
    double m = e == d ? 0 : tand(angle / 2) * (e - d);
    double o = m + std::fabs(a - b) * cosd(angle / 2) / sind(angle / 2);
    if (a > b) {
        first = m + f;
        second = o + g;
    } else {
        first = f + o;
        second = m + g;
    }
}

// Takes the connector allowances off both lengths and, where a length is too short, takes the
// shortfall out of the offset instead. Neither length is left negative.
void Item::absorbConnectorAllowances(int endA, int endB, double& lengthA, double& lengthB, double angle,
                                     double& offset)
{
    // Returns the part of the allowance that the length could not cover: length 5 less allowance 8
    // leaves length 0 and a rest of 3.
    auto shorten = [](double& length, double allowance) {
        length -= allowance;
        double rest = length < 0 ? -length : 0;
        length = std::max(length, 0.0);
        return rest;
    };
    double restB = shorten(lengthB, connectorAllowance(endB));
    double restA = shorten(lengthA, connectorAllowance(endA));
    if (restA == 0 && restB == 0)
        return;
    double turn = 1 - cosd(angle);
    if (turn == 0) {
        // Straight on, the allowance cannot be taken up by the offset.
        MathError("absorbConnectorAllowances");
        return;
    }
    // The factor sin / (1 - cos) is cot(angle / 2), which is 1 at 90 degrees. The larger shortfall
    // decides, so that one change of offset serves both sides.
    offset -= sind(angle) * std::max(restA, restB) / turn;
    if (std::fabs(offset) < NegligibleOffset * unitScale())
        offset = 0;
    // The offset has made room for the larger shortfall on both sides, so the side that lacked
    // less gets the difference back. Rests of 3 and 1 add 2 to lengthB.
    if (restA - restB > 0)
        lengthB += restA - restB;
    else
        lengthA += std::fabs(restA - restB);
}

void Item::slantFromRise(double rise, double run, double c, double d, double& angle, double& angle2,
                         double& longSide, double& shortSide)
{
    // A run of 0 with some rise gives an infinite ratio and so 90 degrees. The two sides belong to
    // a right triangle with c opposite angle2: with angle2 = 45 and c = 10 they are 14.14 and 10.
    // angle2 must not be 0, since its sine and tangent divide.
    angle = AtanDegrees(rise / run);
    angle2 = angle + d;
    longSide = c / sind(angle2);
    shortSide = c / tand(angle2);
}

void Item::slantFromSizes(double a, double b, double run, double c, double d, double& angle, double& angle2,
                          double& longSide, double& shortSide)
{
    // The size difference is shared equally by the two sides, hence the half; b larger than a
    // makes the angle negative.
    slantFromRise((a - b) / 2, run, c, d, angle, angle2, longSide, shortSide);
}

// The same tangent angle as in tangentHalfAngle, before halving. A point inside the circle is not
// refused here: the clamped arccosine becomes 0. With r = 10, y + dy = 0 and x = 20 the answer is
// 30.
double Item::tangentLineAngle(double r, double y, double x, double dy)
{
    return 90 - AtanDegrees((y + dy) / x) - AcosDegrees(r / std::sqrt(x * x + (y + dy) * (y + dy)));
}

double Item::lineCircleAngle(double r, double y, double x, double dy, double turn, int mode)
{
    double a = AtanDegrees((y + dy) / x);
    // x / cosd(a) is the distance to the point, so l is the distance of the sloping line from the
    // circle's centre, in radii. Above 1 the line misses the circle, and mode chooses the answer:
    // 0 falls back to the tangent, 1 gives angle 0, others give NoNextHole.
    double l = sind(a + turn) * x / cosd(a) / r;
    if (l > 1) {
        if (mode == 1)
            return 0;
        if (mode != 0)
            return NoNextHole;
        return NormaliseAngle(tangentLineAngle(r, y, x, dy));
    }
    // Close to the centre the sign of l is only rounding noise, so it counts as positive there.
    double sign = std::fabs(l) < 0.01 ? 1 : (l < 0 ? -1 : 1);
    return NormaliseAngle(turn + 90 - arcsind(std::fabs(l), 1, false, 0) * sign);
}

double Item::centreOffset(double x, double a, double b)
{
    // Values from SpecialValueBase upwards are codes, not measures, and must pass unchanged.
    // Otherwise the half sizes are applied: x = 1, a = 10 and b = 6 give 3.
    return x >= SpecialValueBase ? x : x + a / 2 - b / 2;
}

double Item::centreOffsetSwapped(double x, double b, double a)
{
    return centreOffset(x, a, b);
}

// Tells whether the non-zero values among the four are all equal; zeros are ignored. The value
// returned is the last non-zero of a, b and c, set even when the answer is 0. d is only compared,
// so 0, 0, 0, 7 answers 1 with value 0.
int Item::sameNonZero(double a, double b, double c, double d, double& value)
{
    value = 0;
    for (double x : {a, b, c})
        if (x != 0)
            value = x;
    double seen = 0;
    for (double x : {a, b, c, d}) {
        if (x == 0)
            continue;
        if (seen != 0 && x != seen)
            return 0;
        seen = x;
    }
    return 1;
}

// Brings the ways of giving an offset to one measure. The parameter's special choices 0, 1 and 2
// stand for the full size difference, none and half of it; otherwise its number is converted.
double Item::offsetValue(int n, int k, double a, double b)
{
    switch (parameterSpecialIndex(n)) {
    case 0:
        return a - b;
    case 1:
        return 0;
    case 2:
        return (a - b) / 2;
    default:
        break;
    }
    double d = parameterValue(n);
    // A non-zero owner setting takes precedence, and the option k is then not looked at.
    if (ownerSetting() != 0)
        return centreOffset(d, a, b);
    // With a = 10, b = 6 and d = 1, options 1, 2 and 3 give -1, 5 and 3, and other options give 1.
    switch (int(optionValue(k))) {
    case 1:
        return -d;
    case 2:
        return a + d - b;
    case 3:
        return a - b - d;
    default:
        return d;
    }
}

namespace {
// The branch's length and position between the conventions.
void ShiftBranchMeasures(Item& item, double a, double b, int n, double c, int k, bool toSurface)
{
    double length = item.parameterValue(n), position = item.parameterValue(k);
    ConvertBranchMeasures(b / 2, a / 2, c, toSurface, false, length, position);
    item.parameterValue(n) = length;
    item.parameterValue(k) = position;
}

void ShiftBranchAlong(Item& item, int mode, double b, double c, int n, double d, int k, double sign)
{
    // The value before the shift is kept because the tangent offset below is computed from it, not
    // from the parameter already moved by b / 2.
    const double old = item.parameterValue(n);
    item.parameterValue(n) += sign * b / 2;
    // A special position has no number to work with, so only the half size b / 2 is applied.
    if (item.parameterValue(k) >= SpecialValueBase)
        return;
    double along = c / 2;
    // Mode 2 uses plain c / 2: with b = 10 and c = 6 the parameter moves by 5 + 3 = 8.
    if (mode != 2)
        OffsetByTangent(c / 2, d, old, along);
    item.parameterValue(n) += sign * along;
}
} // namespace

void Item::shiftToEdgeA(double a, double b, int n, double c, int k)
{
    ShiftBranchMeasures(*this, a, b, n, c, k, true);
}

void Item::shiftToEdgeB(double a, double b, int n, double c, int k)
{
    ShiftBranchMeasures(*this, a, b, n, c, k, false);
}

void Item::shiftAlongA(int mode, double b, double c, int n, double d, int k)
{
    ShiftBranchAlong(*this, mode, b, c, n, d, k, 1);
}

void Item::shiftAlongB(int mode, double b, double c, int n, double d, int k)
{
    ShiftBranchAlong(*this, mode, b, c, n, d, k, -1);
}

// ------------------------------------------------------------------------------------------------
// Offset fittings

void Item::offsetArcGeometryHalf(double a, double b, double c, double d, double e, double f, int half, double& r,
                                 double& angle, double& rest, double h)
{
    double t;
    // In the half case both sizes are measured from their middles, with h as the shift between
    // them; otherwise from one edge.
    if (half) {
        a = a / 2 + h;
        t = b / 2;
    } else {
        t = b - h;
    }
    r = c + d;
    // With a = b = 10, h = 0, c = d = 5 and half off, the ratio is 5 / 10 and the angle 60, so
    // rest is e - f - 8.66. If the ratio exceeds 1 the angle is 0 and rest is simply e - f.
    angle = AcosDegrees((a + d - t) / r);
    rest = (e - f) - sind(angle) * r;
}

void Item::offsetLegGeometry(double a, double b, double c, double d, double e, double f, int half, double h,
                             double turn, double& p, double& leg, double& rest, double& angle)
{
    double t = half ? h + a / 2 : a;
    double w = half ? b / 2 : b - h;
    double v = c + d;
    // turn is given here and the straight leg between the arcs is solved for. At 90 degrees leg is
    // d + t - w and rest is f + v. The sine divides, so turn must not be 0 or 180.
    leg = ((d + (t - w)) - cosd(turn) * v) / sind(turn);
    rest = f + v * sind(turn) - cosd(turn) * leg;
    p = e - rest;
    angle = AtanDegrees((rest - f) / (d + t - w));
}

void Item::offsetArcGeometry(double a, double b, double c, double d, double e, double f, double g, double& P,
                             double& angleP, double& Q, double& angleQ)
{
    P = b + c;
    Q = e + f;
    double across = a + b + e;
    double L = std::sqrt(across * across + (d - g) * (d - g));
    double h = AtanDegrees(std::fabs(d - g) / across);
    // Differences below 0.01 count as level, so the slope then changes neither angle.
    double s = std::fabs(d - g) < 0.01 ? 0 : (d - g < 0 ? -1 : 1);
    angleQ = AcosDegrees((L * L + Q * Q - P * P) / (2 * L * Q)) + s * h;
    angleP = AcosDegrees((L * L + P * P - Q * Q) / (2 * L * P)) - s * h;
}

void Item::offsetRiseGeometry(double a, double b, double c, double d, double e, double f, double& p, double& q)
{
    double R = c + e;
    // t is the chord between the point at angle d on radius R and the point (b + c, a - f).
    double t = std::hypot(R * cosd(d) - (b + c), R * sind(d) - (a - f));
    double v = std::sqrt(a * a + b * b);
    double w = std::sqrt(c * c + f * f);
    double phi = 90 + AtanDegrees(c / f) - arcsind(a, v, false, 0);
    double s3 = std::sqrt(v * v + w * w - 2 * v * w * cosd(phi));
    double theta = TriangleAngle(s3, R, t, 0);
    // p is the equal side of the isosceles triangle with base t and base angles theta. Its apex
    // angle is 2 (90 - theta), which is what q takes off d.
    p = (t / 2) / cosd(theta);
    q = d - 2 * (90 - theta);
}

void Item::offsetBendGeometry(double a, double b, double c, double& p, double& q)
{
    // With c = 0 the arctangent is b / 2, so q is the usual tangent length a x tan(b / 2) and p
    // loses the same amount: a = 10 and b = 90 give h = 14.14 and q = 10. b must not be 0, as its
    // sine divides.
    double g = cosd(b - AtanDegrees((1 / cosd(c) - cosd(b)) / sind(b)));
    double h = a / g;
    q = std::sqrt(h * h - a * a);
    p = p - (std::sqrt(h * h - (a * cosd(c)) * (a * cosd(c))) - a * sind(c));
}

// ------------------------------------------------------------------------------------------------
// Attachment parts

void Item::drawConnectorBandParts(double a, double b, double height, int end, double sideValue, double bottomValue)
{
    // Half the circumference of a circle whose diameter is the smaller size, so the two parts
    // drawn below go once round it.
    double length = std::min(a, b) * Pi / 2;
    if (!(length > 0 && height > 0))
        return;
    for (int i = 0; i < 2; ++i) {
        beginPart();
        beginIsland(IslandOuter, 1);
        // The sides run at 90, 0, 270 and 180 degrees, which brings the outline back to its start.
        // Only the edge at 0 carries the connector.
        drawLinePathWithAllowance(height, 90, sideValue);
        drawEdgeWithConnectors(length, 0, end, 2, 2, 0, 0, 0, 0, 0, -1, 0, 1, 1);
        drawLinePathWithAllowance(height, 270, sideValue);
        drawLinePathWithAllowance(length, 180, bottomValue);
        finishIsland(1, 0);
        finishPart(0, 0);
    }
}

namespace {

// The title of a damper blade part, followed by the damper's number.
constexpr int MessageDamperBlade = 3487;

} // namespace

int Item::drawDamperHoles(int n, double angle, double length, int left)
{
    DamperReferenceFacts damper;
    if (!owner || !owner->damperReference(n, damper) || !damper.holeFlag || !(length > 0))
        return 0;
    double x = 0, y = 0;
    // The pen is put back here at the end, so an outline being drawn can go on from the same
    // point.
    penPosition(x, y);
    moveByPolar(damper.inset, left ? angle + 90 : angle - 90);
    // The two holes are one pair round the duct. A position past half the length names the same pair:
    // taken modulo half the length, both holes stay on the edge, and a first hole at the edge's start never
    // brings a third at its far end.
    const double half = length / 2;
    // The position is in degrees round the duct, 360 to the full length. For length 400, position
    // 270 gives 300, which modulo 200 is 100: the holes lie at 100 and 300.
    double first = std::fmod(damper.position * length / 360, half);
    // fmod keeps the sign of its input, so a negative position is lifted back into the first half.
    if (first < 0)
        first += half;
    placeHolesAlongLine(first + half, angle, damper.holeSize, half, first, 1, 0, damper.secondHoleSize);
    setPenPosition(x, y);
    return 1;
}

int Item::drawDamperHolesOnArc(int n, double start, double end, double radius, double tilt, int outward)
{
    DamperReferenceFacts damper;
    if (!owner || !owner->damperReference(n, damper) || !damper.holeFlag || cosd(tilt) == 0)
        return 0;
    // The pen's position is taken as the arc's centre and restored after the holes.
    double x = 0, y = 0;
    penPosition(x, y);
    // The tilt stretches the inset: at 60 degrees an inset of 10 becomes 20. This is why a tilt
    // with cosine 0 is refused above.
    const double inset = damper.inset / cosd(tilt);
    const double r = radius + (outward ? inset : -inset);
    // The arc runs from start down to end. Start 30 and end 300 give -270, hence a sweep of 90.
    // Equal angles, or a full turn, give 0 and draw nothing.
    double sweep = std::fmod(start - end, 360.0);
    if (sweep < 0)
        sweep += 360;
    if (!(r > 0) || !(sweep > 0))
        return 0;
    // As on a straight edge, a position past half the sweep names the same pair.
    const double half = sweep / 2;
    double first = std::fmod(damper.position * sweep / 360, half);
    if (first < 0)
        first += half;
    for (int i = 0; i < 2; ++i) {
        const double at = start - first - i * half;
        setPenPosition(x + r * cosd(at), y + r * sind(at));
        // The second hole uses its own size if it has one, otherwise the first hole's.
        drawSizedHole(i == 1 && damper.secondHoleSize > 0 ? damper.secondHoleSize : damper.holeSize);
    }
    setPenPosition(x, y);
    return 1;
}

void Item::drawDamperBladeParts()
{
    if (!owner)
        return;
    const int count = owner->damperReferenceCount();
    // References are numbered from 1, and skipped ones keep their number, so the title shows the
    // damper's own number and not a running count of blades.
    for (int i = 1; i <= count; ++i) {
        DamperReferenceFacts damper;
        if (!owner->damperReference(i, damper) || !damper.bladeFlag || !(damper.bladeDiameter > 0))
            continue;
        String title;
        title.format("%s %i", TheDictionary().text(MessageDamperBlade), i);
        setTitleText(title.c_str());
        beginPart();
        beginIsland(IslandOuter, 1);
        beginPath(LeftSide, CutLayer);
        addCircle(damper.bladeDiameter / 2, 0, 1);
        finishPath();
        finishIsland(1, 0);
        finishPart(0, 0);
        // The part just finished is the last in the list; the blade's gauge is recorded on it
        // afterwards.
        if (Part* part = parts.at(parts.count() - 1))
            part->jobValue1 = damper.bladeGauge;
    }
}

void Item::drawSilencerParts()
{
    if (!owner)
        return;
    std::vector<SilencerPartFacts> pieces;
    owner->silencerParts(pieces);
    for (const SilencerPartFacts& piece : pieces) {
        setTitleText(piece.name.c_str());
        drawRectanglePart(piece.size1, piece.size2);
        Part* part = parts.at(parts.count() - 1);
        if (!part)
            continue;
        // The quantity is kept on the part: each piece is drawn once, however many are needed.
        part->repeatCount = piece.count;
        part->tagA = 1;
        // A negative material means none is given; the part then keeps both its material and its
        // gauge values.
        if (piece.material >= 0) {
            part->jobValue2 = piece.material;
            part->jobValue1 = piece.gauge;
        }
        part->scratchIndex = piece.scratchIndex;
    }
}

bool Item::findPartsTooLarge(std::vector<int32_t>& indexes)
{
    // Cleared first, so without an owner the caller gets an empty list and not an earlier result.
    indexes.clear();
    return owner && owner->partsTooLarge(parts, indexes) && !indexes.empty();
}

double Item::cutToolDimension()
{
    auto lookup = TheItemModelHooks().cutToolDimension;
    if (!lookup)
        return 0;
    // Without an owner the material stays -1, which asks the hook to use the tool table as it
    // stands.
    int material = -1, gauge = -1;
    if (owner)
        owner->materialAndGauge(material, gauge);
    double value = 0;
    return lookup(material, gauge, value) ? value : 0;
}

// ------------------------------------------------------------------------------------------------
// The owning job item

const NotchElement* Item::jobNotchTemplate()
{
    return owner ? owner->notchTemplate() : nullptr;
}

int Item::jobSplitsPaths()
{
    return owner && owner->splitsPaths() ? 1 : 0;
}

int Item::isPassSide1()
{
    return owner && owner->passSide(0) == 1 ? 1 : 0;
}

int Item::isDoubleWalled()
{
    // Thickness mode overrides the owner: items then count as single-walled, which also makes
    // drawsThisPass draw in the first pass only.
    if (ThicknessMode())
        return 0;
    return owner && owner->isDoubleWalled() ? 1 : 0;
}

// Ensures that an item is drawn in one of the two passes. A single wall belongs to the first; of a
// double wall, side 1 belongs to the second and any other side to the first.
int Item::drawsThisPass()
{
    if (!isDoubleWalled())
        return secondPass ? 0 : 1;
    return secondPass ? isPassSide1() : !isPassSide1();
}

int Item::hasOpenSecondaryParameter() const
{
    // The list may hold null entries, and a locked secondary parameter does not count as open.
    for (const Parameter* p : parameters)
        if (p && p->state == ParameterSecondary && !p->isLocked())
            return 1;
    return 0;
}
