// The join and assembled outlines: three-dimensional lines in the standard layout where a branch meets a
// round main (or a cone), and outlines put together from arcs in two planes across the x axis.

#include "items/model/CrossSection.h"

#include "foundation/Trig.h"
#include "items/model/Def3DEllipse.h"
#include "items/model/RoundDevelopment.h"
#include "items/model/SectionVectors.h"

#include <cmath>
#include <memory>

namespace {

// Tolerance in degrees that both angle helpers below pass on.
constexpr double AngleTol = 0.01;
// The largest 32-bit signed integer, which a double holds exactly, so the == test in
// constructFourArcs can be relied on.
constexpr double NotGiven = 2147483647.0;

// Angle in degrees whose sine is y / r; the two sides go in separately, so callers don't divide
// first.
double ArcSin(double y, double r)
{
    return arcsind(y, r, false, AngleTol);
}

// Takes x before y, while VectorAngle takes y first. constructComputedRing counts on this order:
// tan(Direction(q, v)) has to give v / q.
double Direction(double x, double y)
{
    return VectorAngle(y, x, false, AngleTol);
}

// The heights of a development, shifted so that they pair index by index with a branch section.
std::vector<double> PairedHeights(RoundDevelopment development, int segmentCount)
{
    // Without its closing point the standard layout has N + 8 places, four quarters of N/4 + 2
    // each. A start moved by that amount therefore lands on the same place of the next quarter:
    // for N = 16, 6 of 24 places.
    development.setStart(segmentCount / 4 + 2);
    std::vector<double> heights;
    for (int i = 0; i < development.heights.count(); ++i)
        heights.push_back(development.heights.at(i));
    // Makes index 0 .. N + 8 valid for the callers, which read heights by section index. A place
    // the development doesn't supply gets height 0, so a join adds no development length there.
    heights.resize(size_t(segmentCount + 9), 0);
    return heights;
}

// A section of N + 9 places, all at the origin, for the members that fill places by index.
CrossSection Places(int segmentCount, int kind)
{
    CrossSection s(segmentCount);
    s.kind = kind;
    // The section owns these points and deletes them in its destructor. All N + 9 must exist
    // before Put is used, since Put changes coordinates and adds nothing.
    for (int i = 0; i < segmentCount + 9; ++i)
        s.points.insertAt(new Point3D());
    return s;
}

// Overwrites the coordinates of the point already in place i, so the list keeps its length and
// ownership; a null entry is passed over.
void Put(CrossSection& s, int i, const Point3D& p)
{
    if (Point3D* slot = s.points.at(i))
        slot->set(p.x, p.y, p.z);
}

// Point 0 and N + 8 the midpoint of 1 and N + 7, point N/2 + 4 that of its neighbours.
void CloseHalves(CrossSection& s)
{
    const int N = s.segmentCount;
    // Call this after both halves are filled: the join loops write 1 .. N/2 + 3 and N/2 + 5 .. N +
    // 7 and leave out exactly the three places set here. For N = 16 these are 0, 12 and 24, taken
    // from 1 and 23, and from 11 and 13.
    const Point3D start = MidPoint3D(s.pointAt(1), s.pointAt(N + 7));
    Put(s, 0, start);
    Put(s, N + 8, start);
    Put(s, N / 2 + 4, MidPoint3D(s.pointAt(N / 2 + 3), s.pointAt(N / 2 + 5)));
}

// The comparison is exact, and the caller's own code is used for equal sides alone: 300 x 200
// gives SectionOvalLying, 200 x 300 SectionOvalStanding, 200 x 200 the value of square.
int KindBySize(double width, double height, int square)
{
    return width > height ? SectionOvalLying : height > width ? SectionOvalStanding : square;
}

// Common steps of the joins: each point of the branch section carried toward the main along direction
// A + 180 by the development's height at that point.
CrossSection CarryToMain(const CrossSection& branch, const std::vector<double>& heights, double angle, int kind)
{
    // Only the count and the kind are set; the sizes stay 0, so the result must not be rebuilt
    // from its fields.
    CrossSection s(branch.segmentCount);
    s.kind = kind;
    const Point3D toMain = Across(angle + 180);
    // Needs N + 9 points in the branch and as many heights, paired by index. PairedHeights
    // guarantees the second.
    for (int i = 0; i < branch.segmentCount + 9; ++i)
        s.points.insertAt(new Point3D(Along(branch.pointAt(i), toMain, heights[size_t(i)])));
    return s;
}

// The centre of a branch section placed beside the origin, across the main's direction.
Point3D BranchCentre(const Point3D& origin, double size, double angle)
{
    // The origin is one end of the branch's width, not its middle: a size of 200 puts the centre
    // 100 away from it.
    return Along(origin, Across(angle + 90), size / 2);
}

// The points of a circular arc of n segments about centre from a0 to a1, stood up in the y-z plane.
std::vector<Point3D> StandingArc(const Point3D& centre, double radius, double a0, double a1, int n)
{
    // Yields n + 1 points for n segments. The turn about y brings the arc out of the x-y plane so
    // that angle a lies at y + r sin a, z + r cos a, the formula constructFourArcs uses for its
    // start point.
    Def3DArc arc(centre, radius, a0, a1, 0, n, 1, 1, 0);
    arc.rotateAbout(centre, 0, 270, 0);
    std::vector<Point3D> points;
    // An arc without segments still gives one point, so the callers' at() can fall back on
    // arc.back().
    if (arc.segments.isEmpty()) {
        points.push_back(arc.startPoint);
        return points;
    }
    points.push_back(arc.firstPoint());
    // A null segment adds a default point instead of being skipped, which keeps the later indexes
    // in step.
    for (const Def3DLine* segment : arc.segments)
        points.push_back(segment ? segment->to : Point3D());
    return points;
}

// Spreads a computed ring of N + 2 points over the standard layout, the flats of W' added along x.
void SpreadComputedRing(CrossSection& s, const std::vector<Point3D>& ring, double flatWidth)
{
    // The ring begins at the +x end, a quarter turn away from the standard start. It is laid out
    // quarter by quarter from there, and the start is moved at the end.
    const int N = s.segmentCount;
    const int q = N / 4;
    const double half = flatWidth / 2;
    // ring[q] and ring[3q + 1] are each used twice, once moved by +half and once by -half, which
    // opens the flat along x. ring[2q] and ring[2q + 1] are the two versions of the middle angle.
    // For N = 16 the quarters read ring 0-4, 4-8, 9-13 and 13-17.
    for (int k = 0; k <= q; ++k) {
        Put(s, 1 + k, ring[size_t(k)].plusX(half));
        Put(s, q + 3 + k, ring[size_t(q + k)].minusX(half));
        Put(s, 2 * q + 5 + k, ring[size_t(2 * q + 1 + k)].minusX(half));
        Put(s, 3 * q + 7 + k, ring[size_t(3 * q + 1 + k)].plusX(half));
    }
    // The middles are taken from the finished corner ends, so these lines must follow the loop.
    Put(s, 0, MidPoint3D(s.pointAt(1), s.pointAt(N + 7)));
    Put(s, q + 2, MidPoint3D(s.pointAt(q + 1), s.pointAt(q + 3)));
    Put(s, 2 * q + 4, MidPoint3D(s.pointAt(2 * q + 3), s.pointAt(2 * q + 5)));
    Put(s, 3 * q + 6, MidPoint3D(s.pointAt(3 * q + 5), s.pointAt(3 * q + 7)));
    Put(s, N + 8, s.pointAt(0));
    // Place q + 2 is the middle of a flat along x, so this shift makes it point 0 as the standard
    // layout wants.
    s.shiftStart(N / 4 + 2);
}

} // namespace

// --- joins by development

CrossSection CrossSection::constructJoinRounded(const Point3D& origin, double mainDiameter, double width,
                                                double height, double radius, double angle, double offset,
                                                int segmentCount, int)
{
    // The section stands along angle + 90 and its points are carried along angle + 180, so it is
    // square to the direction of travel.
    const CrossSection branch = MakeRoundedCrossSection(BranchCentre(origin, width, angle), width, height, radius,
                                                        angle + 90, segmentCount, 0);
    // Sizes, radius and N must match those of the branch section above, because heights and points
    // are paired by index alone.
    const auto heights =
        PairedHeights(RoundDevelopment::constructRoundedRectangle(mainDiameter, width, height, radius, angle, offset,
                                                                  segmentCount, 0, 0, 0, 90),
                      segmentCount);
    return CarryToMain(branch, heights, angle, KindBySize(width, height, SectionJoinSecond));
}

CrossSection CrossSection::constructJoinSquare(const Point3D& origin, double mainDiameter, double side, double angle,
                                               double offset, int segmentCount, int unused)
{
    // Equal sides make KindBySize return SectionJoinSecond, and radius -1 stands for half the
    // side: 100 for a side of 200.
    return constructJoinRounded(origin, mainDiameter, side, side, -1, angle, offset, segmentCount, unused);
}

CrossSection CrossSection::constructJoinRound(const Point3D& origin, double mainDiameter, double diameter,
                                              double angle, double x, double y, double z, int segmentCount)
{
    const CrossSection branch =
        constructRound(BranchCentre(origin, diameter, angle), diameter, angle + 90, segmentCount);
    // The same steps as constructJoinRounded with a development of two diameters; a round has one
    // size, so the kind is fixed.
    const auto heights = PairedHeights(
        RoundDevelopment::constructTwoDiameters(mainDiameter, diameter, angle, x, y, z, segmentCount, 0), segmentCount);
    return CarryToMain(branch, heights, angle, SectionJoinSecond);
}

CrossSection CrossSection::constructJoinRoundSecond(const Point3D& origin, double a1, double b, double c, double e,
                                                    double diameter, double angle, int segmentCount)
{
    const CrossSection branch =
        constructRound(BranchCentre(origin, diameter, angle), diameter, angle + 90, segmentCount);
    // constructTwoCylinders is given e before c, the reverse of this method's parameter order.
    const auto heights = PairedHeights(
        RoundDevelopment::constructTwoCylinders(a1, b, e, c, diameter, angle, segmentCount), segmentCount);
    return CarryToMain(branch, heights, angle, SectionJoinSecond);
}

CrossSection CrossSection::constructJoinRoundedAngled(const Point3D& origin, double mainDiameter, double width,
                                                      double height, double radius, double theta, double offset,
                                                      double x, int segmentCount, int, int flag, double angle)
{
    const int N = segmentCount;
    const Point3D centre = BranchCentre(origin, width, angle);
    // Two copies of the branch, the second moved by offset along angle. Points 1 .. N/2 + 3 of the
    // join come from the second and run along theta, the rest come from the first and run along
    // angle.
    const CrossSection first = MakeRoundedCrossSection(centre, width, height, radius, angle + 90, N, 0);
    const CrossSection second =
        MakeRoundedCrossSection(Along(centre, Across(angle), offset), width, height, radius, angle + 90, N, 0);
    const auto d1 = PairedHeights(
        RoundDevelopment::constructRoundedRectangle(mainDiameter, width, height, radius, angle, x, N, 0, 0, 0, 90), N);
    const auto d2 = PairedHeights(RoundDevelopment::constructRoundedRectangle(mainDiameter, width, height, radius,
                                                                              theta, x, N, 0, 360, 1, angle),
                                  N);
    const double s = sind(theta);
    // Extra length along theta for the second copy's set-off. With angle 90 the width term drops
    // out: offset 50 and theta 45 give 50 / 0.7071 = 70.7. Where sin(theta) is 0 the division is
    // avoided and k is 0.
    const double k = s == 0 ? 0 : (cosd(angle) * width / 2 + sind(angle) * offset) / s;
    CrossSection join = Places(N, KindBySize(width, height, SectionJoinFirst));
    for (int i = 1; i <= N / 2 + 3; ++i)
        Put(join, i, Along(second.pointAt(i), Across(theta + 180), d2[size_t(i)] + k));
    for (int i = N / 2 + 5; i <= N + 7; ++i)
        Put(join, i, Along(first.pointAt(i), Across(angle + 180), d1[size_t(i)]));
    CloseHalves(join);
    // Has to come after CloseHalves, whose midpoints it replaces. When the radii are half the
    // height, width - height is the length of the flat, so the start and bottom points go a whole
    // flat from N + 7 and N/2 + 5 instead of half of one: 100 for 300 x 200.
    if (flag) {
        const Point3D start = join.pointAt(N + 7).minusX(width - height);
        Put(join, 0, start);
        Put(join, N + 8, start);
        Put(join, N / 2 + 4, join.pointAt(N / 2 + 5).minusX(width - height));
    }
    return join;
}

CrossSection CrossSection::constructJoinRoundAngled(const Point3D& origin, double mainDiameter, double diameter,
                                                    double theta, double offset, double y, double z, double w,
                                                    int segmentCount, double extra, int flag)
{
    const int N = segmentCount;
    const CrossSection branch = constructRound(origin.plus(-diameter / 2, offset, 0), diameter, 180, N);
    const auto d1 = PairedHeights(
        RoundDevelopment::constructTwoDiameters(mainDiameter, diameter, 90, y, z, w, N, 0), N);
    // t = offset / (tan z / tan theta + 1), with the tangent quotients written through cos / sin.
    const double t = offset / (OverTangent(tand(z), theta) + 1);
    const auto d2 = PairedHeights(
        RoundDevelopment::constructTwoDiameters(mainDiameter, diameter, theta, y, z, w - OverTangent(t, theta), N, 1),
        N);
    CrossSection join = Places(N, flag ? SectionJoinSecond : SectionJoinFirst);
    for (int i = 1; i <= N / 2 + 3; ++i)
        Put(join, i, Along(branch.pointAt(i), Across(theta + 180), d2[size_t(i)] + extra));
    // With flag both halves run along theta. Without it this half goes straight along 270, where
    // adding offset takes back the offset given to the branch centre on y; extra applies to the
    // theta half.
    for (int i = N / 2 + 5; i <= N + 7; ++i)
        Put(join, i,
            flag ? Along(branch.pointAt(i), Across(theta + 180), d2[size_t(i)] + extra)
                 : Along(branch.pointAt(i), Across(270), d1[size_t(i)] + offset));
    CloseHalves(join);
    return join;
}

CrossSection CrossSection::constructJoinRoundedSplayed(const Point3D& origin, double mainDiameter, double width,
                                                       double height, double radius, double theta, double offset,
                                                       double x, int segmentCount)
{
    const int N = segmentCount;
    const double s = sind(theta);
    // Length along the slope that covers offset at right angles to the main: offset 50 and theta
    // 30 give 100. It is 0 where sin(theta) is 0.
    const double k = s == 0 ? 0 : offset / s;
    // The centre is moved k along 180 - theta. The second loop travels the opposite way, 360 -
    // theta, so its added k cancels this move, while the first loop leans to the other side by the
    // same k.
    const Point3D centre = Along(origin, Across(180 - theta), k).minusX(width / 2);
    const CrossSection branch = MakeRoundedCrossSection(centre, width, height, radius, 180, N, 0);
    const auto d1 = PairedHeights(RoundDevelopment::constructRoundedRectangle(mainDiameter, width, height, radius,
                                                                              180 - theta, x, N, 0, 360, 1, 90),
                                  N);
    const auto d2 = PairedHeights(RoundDevelopment::constructRoundedRectangle(mainDiameter, width, height, radius,
                                                                              theta, x, N, 0, 360, 1, 90),
                                  N);
    CrossSection join = Places(N, KindBySize(width, height, SectionJoinSplayed));
    for (int i = 1; i <= N / 2 + 3; ++i)
        Put(join, i, Along(branch.pointAt(i), Across(theta + 180), d2[size_t(i)] + k));
    for (int i = N / 2 + 5; i <= N + 7; ++i)
        Put(join, i, Along(branch.pointAt(i), Across(360 - theta), d1[size_t(i)] + k));
    CloseHalves(join);
    return join;
}

CrossSection CrossSection::constructJoinEllipse(const Point3D& origin, double mainDiameter, double radiusH,
                                                double radiusV, double theta, int segmentCount, double h)
{
    const int N = segmentCount;
    CrossSection ring = constructTiltedEllipse(Along(origin, Across(theta + 90), radiusH).plusZ(h), radiusH, radiusV,
                                               0, 360, N, 0, theta + 90, 0);
    // Moves the start back a quarter so that point i belongs to the angle e in the loop. This is a
    // plain ring, so a quarter is N/4 points; after setFromRing it is N/4 + 2 because of the
    // repeats.
    ring.shiftStart(-N / 4);
    for (int i = 0; i <= N; ++i) {
        const double e = i * 360.0 / N;
        // The second term is the slant of the cut: 0 at e = 0, growing to 2 radiusH / tan(theta)
        // at e = 180. With radiusH 100 and theta 45 it is 0, 100 and 200 at 0, 90 and 180 degrees.
        // Point N gets the depth of point 0, so the ring stays closed.
        const double depth =
            SaddleDepth(mainDiameter / 2, radiusV, theta, h, e) + OverTangent((1 - cosd(e)) * radiusH, theta);
        Put(ring, i, Along(ring.pointAt(i), Across(theta + 180), depth));
    }
    CrossSection join(N);
    join.setFromRing(ring);
    join.shiftStart(N / 4 + 2);
    return join;
}

// --- computed outlines

CrossSection CrossSection::constructComputedRing(const Point3D& origin, double mainDiameter, double width,
                                                 double height, double a, double b, double theta, int segmentCount,
                                                 double h)
{
    const int N = segmentCount;
    const double r = mainDiameter / 2;
    // Distance from the opening to the point where the tapering sides meet, a / tan(theta). Adding
    // r + b gives t, the distance of that apex from the main's axis.
    const double q = OverTangent(a, theta);
    const double flatW = width - 2 * a, flatH = height - 2 * a;
    const Point3D p0 = origin.minusY(r + b).minusZ(h);
    const double z1 = flatH == 0 ? h : h + flatH / 2;
    const double z2 = flatH == 0 ? h : h - flatH / 2;
    const double t = q + r + b;
    std::vector<Point3D> ring;
    // N + 2 points, as SpreadComputedRing expects. For N = 16 both i = 8 and i = 9 have alpha 180,
    // the first with z1 and the second with z2, which leaves flatH between the halves.
    for (int i = 0; i <= N + 1; ++i) {
        // The middle angle is computed twice, once for each half.
        const int j = i <= N / 2 ? i : i - 1;
        const double z = i <= N / 2 ? z1 : z2;
        const double alpha = j * 360.0 / N;
        const double L = CheckedSqrt(t * t + z * z);
        const double phi = ArcSin(z, L);
        const double psi = Direction(q, a * sind(alpha));
        // Sine rule in the triangle of main axis, apex and surface point, with sides L and r. The
        // line from the apex cuts the circle twice; the nearer cut has the obtuse angle, so the
        // result is mirrored into 90 .. 270 with its sine unchanged: 30 becomes 150, 330 becomes
        // 210.
        double omega = ArcSin(L * sind(psi + phi), r);
        if (omega < 90)
            omega = 180 - omega;
        else if (omega > 270)
            omega = 540 - omega;
        const double rho = 180 - psi - omega;
        const double X = r * sind(rho);
        const double Y = std::fabs(r * cosd(rho));
        const double beta = Direction(q, a * cosd(alpha));
        // The spread along x grows with the distance t - Y from the apex. With r 100, b 20, a 50,
        // theta 45 and h and flatH 0, q is 50 and t 170; at alpha 0, Y is 100 and x is 70.
        ring.push_back(p0.plus(tand(beta) * (t - Y), Y, X));
    }
    CrossSection join = Places(N, KindBySize(width, height, SectionJoinSecond));
    SpreadComputedRing(join, ring, flatW);
    return join;
}

CrossSection CrossSection::constructComputedRingVertical(const Point3D& origin, double mainDiameter, double width,
                                                         double height, double a, double b, double theta1,
                                                         double theta2, double h, int segmentCount,
                                                         double* outLength, double* outAngle)
{
    const int N = segmentCount;
    const double r = mainDiameter / 2;
    const double flatW = width - 2 * a, flatH = height - 2 * a;
    const double tanSum = tand(theta1) + tand(theta2);
    // Distance at which sides leaning by theta1 and theta2 are 2a apart; e is the share on the
    // theta1 side and f the apex's set-off from the middle. For a = 100, two angles of 45 give q
    // 100 and f 0; 45 and 0 give q 200 and f 100.
    const double q = tanSum == 0 ? 0 : 2 * a / tanSum;
    const double e = q * tand(theta1);
    const double f = e - a;
    const double L0 = CheckedSqrt(f * f + q * q);
    const double ang0 = 90 - ArcSin(f, L0);
    const double c = cosd(ang0) * L0;
    const double t = q + r + b;
    const Point3D p0 = origin.minusY(r + b).minusZ(h);
    // Signs are the reverse of constructComputedRing, and the first half of the ring takes z2:
    // with h 0 and flatH 40 it works at -20, the second half at +20.
    const double z1 = flatH == 0 ? -h : -h + flatH / 2;
    const double z2 = flatH == 0 ? -h : -h - flatH / 2;
    std::vector<Point3D> ring;
    double middleLength = 0;
    for (int i = 0; i <= N + 1; ++i) {
        const int j = i <= N / 2 ? i : i - 1;
        const double z = i <= N / 2 ? z2 : z1;
        const double v = e - a + z;
        const double L = CheckedSqrt(v * v + t * t);
        const double ang1 = 90 - ArcSin(v, L);
        const double alpha = 90 + j * 360.0 / N;
        const double u = a * cosd(alpha) - c;
        const double psi = Direction(q, u);
        const double delta = std::fabs(ang1 - psi - 90);
        const double omega = ArcSin(L * sind(delta), r);
        const double sigma = ang1 - omega + delta;
        // Distance along y from the opening to the main's surface at this point; the next line
        // widens the half width in the proportion (g + q) / q, or uses 0 when there is no taper
        // length.
        const double g = (1 - sind(sigma)) * r + b;
        const double along = q == 0 ? 0 : a * sind(alpha) * (g + q) / q;
        ring.push_back(Point3D(p0.x + along, p0.y + r * sind(sigma), p0.z - r * cosd(sigma)));
        // Both output pointers may be null. The middle angle comes up twice, at N/2 and N/2 + 1,
        // and the length returned is the mean of the two, so middleLength is kept even when only
        // the angle is wanted.
        if (i == N / 2) {
            if (outAngle)
                *outAngle = Direction(std::fabs(a * sind(alpha)), q);
            middleLength = g * cosd(ang0);
            if (outLength)
                *outLength = middleLength;
        } else if (i == N / 2 + 1 && outLength) {
            *outLength = (middleLength + g * cosd(ang0)) / 2;
        }
    }
    CrossSection join = Places(N, KindBySize(width, height, SectionJoinSecond));
    SpreadComputedRing(join, ring, flatW);
    return join;
}

CrossSection CrossSection::constructJoinOnCone(const Point3D* reference, double d1, double d2, double alpha,
                                               double offset1, double beta, double offset2, double gamma,
                                               int segmentCount)
{
    const int N = segmentCount;
    const double a = d1 / 2, b = d2 / 2;
    // Distance from the main cone's apex to where its radius is a; k2 is the same for the branch
    // cone and radius b. (c0, s0) is the branch apex seen from the main apex.
    const double k1 = OverTangent(a, gamma);
    const double k2 = OverTangent(b, beta);
    const double m = k2 + offset1;
    const double c0 = k1 - offset2 - m * cosd(alpha);
    const double s0 = m * sind(alpha);
    const double T = tand(gamma) * tand(gamma);
    const double tanBeta2 = tand(beta) * tand(beta);
    CrossSection ring(N);
    for (int i = 0; i <= N; ++i) {
        const double theta = i * 360.0 / N;
        const double psi = Direction(b * cosd(theta), k2);
        const double rho = 90 - psi + alpha;
        const double sp = sind(psi), cp = cosd(psi), sr = sind(rho), cr = cosd(rho);
        // A point at distance s along a branch line is (c0 + s cr, s0 - s sr). Its z squared is s²
        // (sp² tan²(beta) - cp²) on the branch and T x² - y² on the main; setting these equal
        // gives A s² + B s + C = 0.
        const double A = sp * sp * tanBeta2 - T * cr * cr + sr * sr - cp * cp;
        const double B = -2 * s0 * sr - 2 * T * c0 * cr;
        const double C = s0 * s0 - T * c0 * c0;
        const double s = QuadraticRoot(A, B, C, false);
        const double X0 = c0 + s * cr;
        const double Y0 = s0 - s * sr;
        // With a reference, x is counted the other way and shifted so that the place where the
        // main cone has radius a lands on reference->x. Its y and z are not read.
        const double x = reference ? k1 + reference->x - X0 : X0;
        double z = CheckedSqrt(Square(X0 * tand(gamma)) - Y0 * Y0);
        // theta and 360 - theta have the same cosine and so the same X0 and Y0; the sign of z is
        // what separates the halves. For N = 16, i = 4 and i = 12 form such a pair.
        if (i > N / 2)
            z = -z;
        ring.points.insertAt(new Point3D(x, Y0, z));
    }
    CrossSection join(N);
    join.kind = SectionJoinSecond;
    join.setFromRing(ring);
    join.shiftStart(N / 4 + 2);
    return join;
}

// --- assembled outlines

CrossSection CrossSection::constructFourArcs(const Point3D& origin, double diameter, double width, double a,
                                             double b, int segmentCount, double c, double d, int kind)
{
    // Either dividing angle not given divides at the middle of the sweep: an arc is never built with the
    // marker as its angle.
    if (c == NotGiven || d == NotGiven)
        c = d = b - SweepAngle(b, a, true) / 2;
    const int N = segmentCount;
    const int q = N / 4;
    const double rho = diameter / 2;
    const Point3D left = origin.minusX(width / 2), right = origin.plusX(width / 2);
    const auto arcA = StandingArc(left, rho, a, c, q);
    const auto arcB = StandingArc(left, rho, d, b, q);
    const auto arcC = StandingArc(right, rho, a, c, q);
    const auto arcD = StandingArc(right, rho, d, b, q);
    // An arc with fewer points than asked for repeats its last one, so all places are still
    // filled.
    auto at = [](const std::vector<Point3D>& arc, int k) { return k < int(arc.size()) ? arc[size_t(k)] : arc.back(); };
    CrossSection s = Places(N, kind);
    const Point3D start = origin.plus(0, rho * sind(a), rho * cosd(a));
    Put(s, 0, start);
    Put(s, N + 8, start);
    Put(s, 1, start.minusX(width / 2));
    for (int k = 1; k <= q; ++k)
        Put(s, 1 + k, at(arcA, k));
    Put(s, q + 3, at(arcB, 0));
    for (int k = 1; k <= q; ++k)
        Put(s, q + 3 + k, at(arcB, k));
    Put(s, q + 2, MidPoint3D(s.pointAt(q + 1), s.pointAt(q + 3)));
    // The left arcs end at angle b; the same point moved by width is the end of arcD, which is why
    // the loop below starts at q - 1. The right side is read backwards so that the outline runs on
    // round: for N = 16 places 14 .. 17 take arcD 3 .. 0.
    Put(s, N / 2 + 4, s.pointAt(N / 2 + 3).plusX(width / 2));
    Put(s, N / 2 + 5, s.pointAt(N / 2 + 3).plusX(width));
    for (int k = 0; k < q; ++k)
        Put(s, N / 2 + 6 + k, at(arcD, q - 1 - k));
    Put(s, 3 * q + 7, at(arcC, q));
    for (int k = 0; k < q; ++k)
        Put(s, 3 * q + 8 + k, at(arcC, q - 1 - k));
    Put(s, 3 * q + 6, MidPoint3D(s.pointAt(3 * q + 5), s.pointAt(3 * q + 7)));
    return s;
}

CrossSection CrossSection::constructTwoHalfRounds(const Point3D& c1, const Point3D& c2, double d1, double d2,
                                                  double a0, double a1, int segmentCount)
{
    const int N = segmentCount;
    const int q = N / 4;
    const auto arc1 = StandingArc(c1, d1 / 2, a0, a1, N / 2);
    const auto arc2 = StandingArc(c2, d2 / 2, a0, a1, N / 2);
    auto at = [](const std::vector<Point3D>& arc, int k) { return k < int(arc.size()) ? arc[size_t(k)] : arc.back(); };
    CrossSection s = Places(N, SectionJoinFirst);
    // Each half round is cut at its quarter point, which is stored three times because there is no
    // flat at the side: for N = 16 places 5, 6 and 7 all hold arc1[4].
    for (int k = 0; k <= q; ++k)
        Put(s, 1 + k, at(arc1, k));
    Put(s, q + 2, s.pointAt(q + 1));
    Put(s, q + 3, s.pointAt(q + 1));
    for (int k = q + 1; k <= N / 2; ++k)
        Put(s, q + 3 + (k - q), at(arc1, k));
    // The second arc is read from its end back to its start, so the outline passes from the end of
    // arc1 to the end of arc2 and returns to the beginning.
    for (int k = 0; k <= q; ++k)
        Put(s, N / 2 + 5 + k, at(arc2, N / 2 - k));
    Put(s, 3 * q + 6, s.pointAt(3 * q + 5));
    Put(s, 3 * q + 7, s.pointAt(3 * q + 5));
    for (int k = 0; k < q; ++k)
        Put(s, 3 * q + 8 + k, at(arc2, q - 1 - k));
    // The half rounds are joined by straight lines whose middles become the bottom and start
    // points, so the places on both sides must be filled first.
    Put(s, N / 2 + 4, MidPoint3D(s.pointAt(N / 2 + 3), s.pointAt(N / 2 + 5)));
    const Point3D start = MidPoint3D(s.pointAt(N + 7), s.pointAt(1));
    Put(s, 0, start);
    Put(s, N + 8, start);
    return s;
}
