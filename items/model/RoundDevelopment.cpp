/*
 * Works out the heights of the cut edge along the flattened wall of a round or oval piece and
 * draws that edge with a pen. Each construct function fills in its own measures, then
 * computeHeights picks the formula for the variant. Whatever the variant, heights gets N + 9
 * values, with the quarter points repeated so that flat stretches fit between the arcs.
 * segmentWidthAt gives the matching step widths by position, so the two layouts have to change
 * together. setStart turns the finished list, and draw walks it, placing marks on the way.
 */
#include "items/model/RoundDevelopment.h"

#include "foundation/Trig.h"
#include "items/model/Item.h"

#include <cmath>
#include <vector>

namespace {

// The tolerance of the edge directions.
constexpr double AngleTolerance = 0.01;

// x / tan a without dividing by the tangent, which is 0 at 90 degrees.
double OverTan(double x, double a)
{
    return x * cosd(a) / sind(a);
}

// Brings p into 0 .. n - 1.
int Wrapped(int p, int n)
{
    p %= n;
    return p < 0 ? p + n : p;
}

} // namespace

double OverTangent(double x, double a)
{
    const double s = sind(a);
    return s == 0 ? 0 : x * cosd(a) / s;
}

// lateral is how far the branch's wall lies to the side of the main's axis; the root gives the
// circle's height there, and dividing by sind(A) measures the drop along the branch. For Rm = 5, r
// = 3, o = 0, theta = 90 and A = 90 the drop is 5 - 4 = 1.
double SaddleDepth(double Rm, double r, double A, double o, double theta)
{
    const double lateral = r * sind(theta) + o;
    return (Rm - CheckedSqrt(Rm * Rm - lateral * lateral)) / sind(A);
}

double MainCircleTangentAngle(double R, double h, double H, double z)
{
    return (90 - VectorAngle(h + z, H, false, AngleTolerance)) - arccosd(R, Length3(H, h + z, 0), false, AngleTolerance);
}

double MainCircleMeetAngle(double R, double h, double H, double z, double tilt, int missMode)
{
    const double v = VectorAngle(h + z, H, false, AngleTolerance);
    // The distance of the wall's line from the main's axis, over R.
    const double s = sind(v + tilt) * (H / cosd(v)) / R;
    // A line beyond the circle on either side misses it; arcsind would raise the maths error below -1.
    if (std::fabs(s) <= 1)
        return NormaliseAngle(90 + tilt - arcsind(s, 1, false, AngleTolerance));
    if (missMode == 1)
        return 0;
    if (missMode == 0)
        return NormaliseAngle(MainCircleTangentAngle(R, h, H, z));
    return MainCircleMiss;
}

RoundDevelopment RoundDevelopment::constructRound(double diameter, double flatA, double flatB, double cutAngle, int N)
{
    RoundDevelopment d;
    d.variant = Variant::Round;
    d.segmentCount = N;
    d.segmentWidth = Pi * diameter / N;
    d.diameter = diameter;
    d.flatA = flatA;
    d.flatB = flatB;
    d.cutAngle = cutAngle;
    d.computeHeights();
    return d;
}

RoundDevelopment RoundDevelopment::constructRoundReordered(double diameter, double cutAngle, int N, double flatA,
                                                           double flatB)
{
    return constructRound(diameter, flatA, flatB, cutAngle, N);
}

RoundDevelopment RoundDevelopment::constructRoundPlain(double diameter, double cutAngle, int N)
{
    return constructRound(diameter, 0, 0, cutAngle, N);
}

RoundDevelopment RoundDevelopment::constructRoundedRectangle(double mainDiameter, double width, double depth,
                                                             double cornerRadius, double branchAngle, double offset,
                                                             int N, double, double, int squareEnds, double endAngle)
{
    RoundDevelopment d;
    d.variant = Variant::Saddle;
    d.segmentCount = N;
    d.diameter = mainDiameter;
    d.width = width;
    d.depth = depth;
    d.cornerRadius = cornerRadius == -1 ? std::fmin(width, depth) / 2 : cornerRadius;
    d.branchAngle = branchAngle;
    d.offset = offset;
    d.squareEnds = squareEnds;
    d.endAngle = endAngle;
    d.segmentWidth = Pi * 2 * d.cornerRadius / N;
    d.computeHeights();
    return d;
}

// With equal sides and a corner radius of half a side the straights vanish: saddleHeights gets g =
// e = offset and l = 0. The end angle of 90 takes the square-end term to 0 as well.
RoundDevelopment RoundDevelopment::constructRoundBranch(double mainDiameter, double branchDiameter, double branchAngle,
                                                        double offset, int N, double ignored1, double ignored2,
                                                        int squareEnds)
{
    return constructRoundedRectangle(mainDiameter, branchDiameter, branchDiameter, -1, branchAngle, offset, N, ignored1,
                                     ignored2, squareEnds, 90);
}

RoundDevelopment RoundDevelopment::constructTwoDiameters(double mainDiameter, double branchDiameter, double angle1,
                                                         double offset, double angle2, double length, int N, int mode)
{
    RoundDevelopment d;
    d.variant = Variant::TwoDiameters;
    d.segmentCount = N;
    d.segmentWidth = Pi * branchDiameter / N;
    d.diameter = mainDiameter;
    d.branchDiameter = branchDiameter;
    d.angle1 = angle1;
    d.offset = offset;
    d.angle2 = angle2;
    d.length = length;
    d.mode = mode;
    d.computeHeights();
    return d;
}

RoundDevelopment RoundDevelopment::constructTwoCylinders(double radius1, double radius2, double ignored, double angle1,
                                                         double branchDiameter, double angle2, int N)
{
    RoundDevelopment d;
    d.variant = Variant::TwoCylinders;
    d.segmentCount = N;
    d.segmentWidth = Pi * branchDiameter / N;
    d.radius1 = radius1;
    d.radius2 = radius2;
    d.unusedValue = ignored;
    d.angle1 = angle1;
    d.branchDiameter = branchDiameter;
    d.angle2 = angle2;
    d.computeHeights();
    return d;
}

// Starts from an empty list, so it may run again; the heights are then in unturned order, and
// setStart comes after it.
void RoundDevelopment::computeHeights()
{
    heights.clear();
    switch (variant) {
    case Variant::Round: roundHeights(); break;
    case Variant::Saddle: saddleHeights(); break;
    case Variant::TwoDiameters: twoDiameterHeights(); break;
    case Variant::TwoCylinders: twoCylinderHeights(); break;
    }
}

// The list starts in the middle of a flatB stretch, at height 0. h adds flatA once the first flatA
// stretch is passed, and each flat gets a point in its middle. With N = 12, diameter 100, flatA 40
// and cutAngle 45 the heights are 50 at the end of the first arc, 70 in the middle of the flat, 90
// after it and 140 at the half.
void RoundDevelopment::roundHeights()
{
    const int N = segmentCount;
    const double R = diameter / 2, s = 360.0 / N;
    auto h = [&](int i, int f) { return OverTan((1 - cosd(i * s)) * R + f * flatA, cutAngle); };
    flatHeightA = OverTan(R + flatA / 2, cutAngle);
    flatHeightB = OverTan(diameter + flatA, cutAngle);
    heights.insertAt(0);
    for (int i = 0; i <= N / 4; ++i)
        heights.insertAt(h(i, 0));
    heights.insertAt(flatHeightA);
    for (int i = N / 4; i <= N / 2; ++i)
        heights.insertAt(h(i, 1));
    heights.insertAt(flatHeightB);
    for (int i = N / 2; i <= 3 * N / 4; ++i)
        heights.insertAt(h(i, 1));
    heights.insertAt(flatHeightA);
    for (int i = 3 * N / 4; i <= N; ++i)
        heights.insertAt(h(i, 0));
    heights.insertAt(0);
}

void RoundDevelopment::saddleHeights()
{
    const int N = segmentCount;
    const double Rm = diameter / 2, r = cornerRadius, A = branchAngle, s = 360.0 / N;
    // The straight stretches of the depth shift the two halves of the profile sideways.
    const double g = offset + (depth - 2 * r) / 2, e = offset - (depth - 2 * r) / 2;
    std::vector<double> t(size_t(N) + 2);
    // For N = 12, i from 0 to 6 covers 0 to 180 degrees with g, and i from 7 to 13 covers 180 to
    // 360 with e, hence the N + 2 entries.
    for (int i = 0; i <= N + 1; ++i) {
        // The angle at the half point serves twice, once on each side of the depth's straight.
        const bool secondHalf = i > N / 2;
        const double theta = (secondHalf ? i - 1 : i) * s;
        const double o = secondHalf ? e : g;
        t[size_t(i)] = SaddleDepth(Rm, r, A, o, theta);
        t[size_t(i)] += squareEnds ? std::fabs(cosd(theta)) * cosd(endAngle) * r / sind(A)
                                   : OverTan((1 - cosd(theta)) * r, A);
    }
    const double l = squareEnds ? 0 : OverTan(width - 2 * r, A);
    auto at = [&](int i) { return t[size_t(i)]; };
    heights.insertAt(at(0));
    for (int i = 0; i <= N / 4; ++i)
        heights.insertAt(at(i));
    heights.insertAt(at(N / 4) + l / 2);
    for (int i = N / 4; i <= N / 2; ++i)
        heights.insertAt(at(i) + l);
    heights.insertAt(at(N / 2) + l);
    for (int i = N / 2 + 1; i <= 3 * N / 4 + 1; ++i)
        heights.insertAt(at(i) + l);
    heights.insertAt(at(3 * N / 4 + 1) + l / 2);
    for (int i = 3 * N / 4 + 1; i <= N + 1; ++i)
        heights.insertAt(at(i));
    heights.insertAt(at(N + 1));
}

void RoundDevelopment::twoDiameterHeights()
{
    const int N = segmentCount;
    const double rb = branchDiameter / 2, Rm = diameter / 2, L = length, e = offset;
    std::vector<double> t(size_t(N) + 1);
    for (int i = 0; i <= N; ++i) {
        const double theta = i * 360.0 / N;
        const double f = mode == 0 ? OverTan((1 - cosd(theta)) * rb, angle1 + angle2)
                                   : sind(angle2) * (cosd(theta) + 1) * rb / sind(180 - angle2 - angle1);
        const double tan2 = tand(angle2);
        // a vanishes when angle1 equals angle2, which makes the equation linear. c is minus the
        // square of the sideways distance, so it is never positive: rb = 50, e = 10 and theta = 90
        // give -3600.
        const double a = Square(tan2 * cosd(angle1)) - Square(sind(angle1));
        const double b = 2 * (sind(angle1) + tan2 * cosd(angle1)) *
                         (Rm - tan2 * (L - cosd(angle2) * (1 - cosd(theta)) * rb / sind(angle1 + angle2)));
        const double c = -Square(rb * sind(theta) + e);
        t[size_t(i)] = f + QuadraticRoot(a, b, c, true);
    }
    quarterRepeatedHeights(t.data());
}

void RoundDevelopment::twoCylinderHeights()
{
    const int N = segmentCount;
    const double rb = branchDiameter / 2, phi = 90 - angle2 - angle1, R1 = radius1, R2 = radius2;
    std::vector<double> t(size_t(N) + 1);
    for (int i = 0; i <= N; ++i) {
        const double theta = i * 360.0 / N;
        const double k = branchDiameter / cosd(phi);
        const double u = k * sind(phi) + 1;
        const double m1 = CheckedSqrt(R1 * R1 - Square(rb * sind(theta)));
        const double m2 = CheckedSqrt(R2 * R2 - Square(rb * sind(theta)));
        const double w = branchDiameter - (1 - cosd(theta)) * rb;
        const double X1 = cosd(angle2) * u + sind(angle2) * w;
        const double Y1 = sind(angle2) * u - cosd(angle2) * w;
        const double q = k - (1 - cosd(theta)) * rb / cosd(phi);
        const double X2 = cosd(angle1) * q;
        const double Y2 = -sind(angle1) * q;
        // G, H, K and J describe the line H x + K y + J = 0 through (0, G); M, Nn and Q do the
        // same for the line through (X1, Y1) and (X2, Y2). D comes from both and is 0 when they
        // are parallel.
        const double G = -(R1 - m1);
        const double H = -sind(angle1) * k - (R2 - m2) - G;
        const double K = -cosd(angle1) * k;
        const double J = cosd(angle1) * k * G;
        const double M = Y2 - Y1;
        const double Nn = X1 - X2;
        const double Q = X2 * Y1 - Y2 * X1;
        const double D = Nn * H - M * K;
        // x is the crossing's second coordinate less Y2 and y its first less X2, the reverse of
        // what the names suggest; only the sum of their squares is used, so this does not change
        // the height.
        const double x = -((Q * H - M * J) / D) - Y2;
        const double y = (Q * K - Nn * J) / D - X2;
        t[size_t(i)] = tand(phi) * (1 - cosd(theta)) * rb + CheckedSqrt(x * x + y * y);
    }
    quarterRepeatedHeights(t.data());
}

// Follows the layout of roundHeights, with equal heights where the flats would be. N = 12 gives 1
// + 4 * (4 + 1) = 21 values.
void RoundDevelopment::quarterRepeatedHeights(const double* t)
{
    const int N = segmentCount;
    heights.insertAt(t[0]);
    for (int quarter = 0; quarter < 4; ++quarter) {
        const int from = quarter * N / 4, to = (quarter + 1) * N / 4;
        for (int i = from; i <= to; ++i)
            heights.insertAt(t[i]);
        heights.insertAt(t[to]);
    }
}

// Turns heights from their present order but overwrites startOffset, so the two agree only when
// the list is still as computeHeights left it. startOffset is set even when the list has another
// size and nothing is turned.
void RoundDevelopment::setStart(int a)
{
    startOffset = a;
    const int n = positionCount();
    if (heights.count() != n + 1 || n <= 0)
        return;
    // The closing value is taken off for the turn and replaced by the new first one: 0 5 9 5 0
    // with a = 1 becomes 5 9 5 0 5.
    heights.removeAt(-1);
    for (int k = Wrapped(a, n); k > 0; --k) {
        const double first = heights.at(0);
        heights.removeAt(0);
        heights.insertAt(first);
    }
    heights.insertAt(heights.at(0));
    for (int j = 0; j < markPositions.count(); ++j) {
        int& p = markPositions.at(j);
        p -= a;
        if (p < 0)
            p += n;
        else if (p > n)
            p -= n;
    }
}

// markPositions and markKinds run in parallel, so they must grow together; a second mark at a
// position is dropped and the first kind stays.
void RoundDevelopment::addMark(int position, int kind)
{
    if (markPositions.indexOf(position) >= 0)
        return;
    markPositions.insertAt(position);
    markKinds.insertAt(kind);
}

double RoundDevelopment::segmentWidthAt(int i) const
{
    const int N = segmentCount, n = positionCount();
    int j = i;
    // Steps count from 1, step j leading to height j, hence the shift by one around the wrap: with
    // n = 20 and startOffset 5, step 1 maps to 6 and step 20 to 5.
    if (startOffset != 0)
        j = Wrapped(i + startOffset - 1, n) + 1;
    // For N = 12 the flatA halves are steps 5, 6, 15 and 16, and the flatB halves are steps 1, 10,
    // 11 and 20.
    if (j == N / 4 + 2 || j == N / 4 + 3 || j == 3 * N / 4 + 6 || j == 3 * N / 4 + 7)
        return flatA / 2;
    if (j == 1 || j == N / 2 + 4 || j == N / 2 + 5 || j == N + 8)
        return flatB / 2;
    return segmentWidth;
}

// Steps of zero width are skipped, since they have no slope of their own. The rise is taken over
// the whole run, and w is still its full width because the skipped steps add none.
double RoundDevelopment::edgeAngleAt(int i, int backward)
{
    const int n = positionCount();
    if (!backward) {
        for (int k = i + 1; k <= n; ++k)
            if (const double w = segmentWidthAt(k); w != 0)
                return VectorAngle(heights.at(k) - heights.at(i), w, false, AngleTolerance);
        return 0;
    }
    for (int k = i; k >= 0; --k)
        if (const double w = segmentWidthAt(k); w != 0)
            return VectorAngle(heights.at(i) - heights.at(k - 1), w, false, AngleTolerance);
    return 0;
}

void RoundDevelopment::draw(DevelopmentPen& pen, int forward, int negate, int start, int end, int notchForKind2,
                            int rawIndices)
{
    const int n = positionCount();
    if (!rawIndices) {
        if (start == -1)
            start = 0;
        if (end == -1)
            end = n;
        // Turns a height index into the step that leaves it; from the last height, n, the walk
        // goes on with step 1.
        start = start + 1 > n ? start - (n - 1) : start + 1;
    }
    const double sign = negate ? -1 : 1;
    // Going backward changes the sign of the width only; with negate as well, the pen retraces the
    // forward edge exactly.
    auto rise = [&](int i) { return (heights.at(i) - heights.at(i - 1)) * sign; };
    if (forward) {
        for (int i = start; i <= end; ++i) {
            pen.lineBy(segmentWidthAt(i), rise(i));
            placeMarks(pen, i, start, end, notchForKind2);
        }
    } else {
        for (int i = end; i >= start; --i) {
            // Marks come before the step here and after it when going forward, so the pen stands
            // at point i both times.
            placeMarks(pen, i, start, end, notchForKind2);
            pen.lineBy(-segmentWidthAt(i), rise(i));
        }
    }
}

void RoundDevelopment::placeMarks(DevelopmentPen& pen, int i, int start, int end, int notchForKind2)
{
    if (i >= end)
        return;
    for (int j = 0; j < markPositions.count(); ++j) {
        if (markPositions.at(j) != i)
            continue;
        // A mark between two zero-width steps looks one step further out on each side.
        double w0 = segmentWidthAt(i), w1 = segmentWidthAt(i + 1);
        if (w0 == 0 && i > start)
            w0 = segmentWidthAt(i - 1);
        if (w1 == 0 && i < end - 1)
            w1 = segmentWidthAt(i + 2);
        // Without flats, three points share one place at a quarter, and this lets only the middle
        // one carry a mark: for N = 12 steps 5 and 6 are empty, so a mark at 5 is drawn while
        // marks at 4 and 6 are skipped.
        if (w0 == 0 || w1 == 0)
            continue;
        const int kind = markKinds.at(j);
        if (kind == 2 && notchForKind2)
            pen.drawSectionTick();
        else
            pen.addSectionSizedElement(kind, 0);
    }
}

void ItemDevelopmentPen::lineBy(double dx, double dy)
{
    item.lineBy(dx, dy);
}

void ItemDevelopmentPen::drawSectionTick()
{
    item.drawNotchTick();
}

// The second argument is not read; the pen's own markSection goes to the item instead.
void ItemDevelopmentPen::addSectionSizedElement(int kind, int)
{
    item.addSectionSizedElement(kind, markSection);
}
