// Surface developments through a bare item: the triangulated sheet between two rings (a cylinder that must
// give a rectangle, straight rails, notches, the chord turned along +x, and random ring pairs whose every
// rung and rail step must keep its 3D length, rings meeting at both ends), and single rings unrolled from a
// cylinder, a cone and a tapered surface. The developed outlines are also written for a shapely check
// (check_outlines.py).

#include "items/model/tests/ItemTestKit.h"

#include "foundation/Point3.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/PathElement.h"
#include "items/model/CrossSection.h"
#include "geometry/tests/IslandTestKit.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <random>
#include <string>

using namespace itemtest;

namespace {

constexpr double DevelopmentTol = 0.001;

PointList Ring(const CrossSection& s)
{
    PointList ring;
    for (int i = 0; i < s.pointCount(); ++i)
        ring.insertAt(s.pointAt(i));
    return ring;
}

// A plain closed ring of n + 1 points standing across the x axis at x.
CrossSection Circle(double x, double diameter, int n, double dy = 0, double dz = 0)
{
    return CrossSection::constructTiltedRound(Point3D(x, dy, dz), diameter, 0, 360, n, 0, 90, 0, 0);
}

IslandPath* OutlinePath(Item& item)
{
    Part* part = item.partAt(-1);
    if (!part)
        return nullptr;
    for (int i = 0; i < part->islandCount(); ++i)
        if (Island* island = part->island(i); island && island->kind == IslandOuter)
            return island->path(0);
    return nullptr;
}

std::vector<PathElement*> Lines(IslandPath* path)
{
    std::vector<PathElement*> lines;
    for (int i = 0; path && i < path->count(); ++i)
        if (PathElement* e = path->elements.at(i); e && e->kind == KindLine)
            lines.push_back(e);
    return lines;
}

double Dist(const Point3& p, const Point3& q)
{
    return std::hypot(p.x - q.x, p.y - q.y);
}

// One line per outline for check_outlines.py developments: a name, the expected area (-1 when not known), the
// points of the outline's lines in order.
void WriteOutline(std::ofstream& out, const std::string& name, double area, IslandPath* path)
{
    out.precision(12);
    out << name << ' ' << area << " :";
    const auto lines = Lines(path);
    if (!lines.empty())
        out << ' ' << lines.front()->startPoint().x << ' ' << lines.front()->startPoint().y;
    for (PathElement* e : lines)
        out << ' ' << e->endPoint().x << ' ' << e->endPoint().y;
    out << '\n';
}

// The same for an island's contour, its arcs as the island lays them out in points.
void WriteIslandOutline(std::ofstream& out, const std::string& name, double area, Island& island)
{
    CursorList<Point3> points = RingPoints(island);
    out.precision(12);
    std::string label = name;
    std::replace(label.begin(), label.end(), ' ', '_');
    out << label << ' ' << area << " :";
    for (const Point3& p : points)
        out << ' ' << p.x << ' ' << p.y;
    out << '\n';
}

std::ofstream& Outlines()
{
    static std::ofstream out(std::string(BINARY_DIR) + "/items/model/developments.txt");
    return out;
}

class DevelopmentTest : public ItemTest {
protected:
    Item item;
    std::vector<double> angles;
    std::vector<Point3> points;
};

TEST_F(DevelopmentTest, ACylinderDevelopsIntoARectangleOfItsChords)
{
    PointList a = Ring(Circle(200, 100, 16)), b = Ring(Circle(0, 100, 16));
    item.developTriangulated(a, b, -1, -1, 0, 0, 0, &angles, &points, nullptr, 0, 0, 0);
    const int n = 16;
    ASSERT_EQ(points.size(), size_t(2 * n + 2));
    ASSERT_EQ(angles.size(), points.size());
    const double chord = 100 * sind(360.0 / 32);
    // Up the first rung, along rail A, down the last rung (theta still 90), back along rail B.
    EXPECT_NEAR(angles[0], 90, DevelopmentTol);
    for (int i = 0; i <= n; ++i) {
        const Point3& onA = points[size_t(1 + i)];
        EXPECT_NEAR(onA.x, chord * i, DevelopmentTol) << i;
        EXPECT_NEAR(onA.y, 200, DevelopmentTol) << i;
    }
    EXPECT_NEAR(points[size_t(n + 1)].x, 312.145, DevelopmentTol);
    EXPECT_NEAR(angles[size_t(n + 1)], 270, DevelopmentTol);
    for (int i = 1; i <= n; ++i) {
        EXPECT_NEAR(angles[size_t(i)], 0, DevelopmentTol) << i;
        EXPECT_NEAR(angles[size_t(n + 1 + i)], 180, DevelopmentTol) << i;
        EXPECT_NEAR(points[size_t(n + 1 + i)].y, 0, DevelopmentTol) << i;
    }
    IslandPath* path = OutlinePath(item);
    ASSERT_TRUE(path);
    WriteOutline(Outlines(), "rectangle", n * chord * 200, path);
}

// Two rings that meet at both ends (the lens between two arcs, as a heel's gusset has it): the first and
// last rungs have no length, the first step is a triangle of no width, and still the outline closes where
// it began.
TEST_F(DevelopmentTest, RingsMeetingAtBothEndsCloseTheOutline)
{
    struct Case {
        double radius, sweep;
        int steps;
    };
    const Case cases[] = {{50, 40, 9}, {50, 80, 18}, {1200, 30, 24}, {2, 60, 12}};
    for (const Case& c : cases) {
        PointList a, b;
        // Two arcs of one radius through the same two end points, bowed apart across the plane z = 0.
        for (int i = 0; i <= c.steps; ++i) {
            const double t = -c.sweep / 2 + c.sweep * i / c.steps;
            const double x = c.radius * sind(t), bow = c.radius * (cosd(t) - cosd(c.sweep / 2));
            a.insertAt(Point3D(x, 0, bow));
            b.insertAt(Point3D(x, bow, 0));
        }
        Item lens;
        lens.developTriangulated(a, b, -1, -1, 0, 0, 0, nullptr, nullptr, nullptr, 0, 0, 0);
        IslandPath* path = OutlinePath(lens);
        ASSERT_TRUE(path) << c.radius;
        const Point3 first = path->elements.at(0)->startPoint();
        const Point3 last = path->elements.at(path->count() - 1)->endPoint();
        EXPECT_LT(first.distanceTo(last), 1e-9) << "radius " << c.radius << " sweep " << c.sweep;
    }
}

TEST_F(DevelopmentTest, StraightRailsStepOnlyWhereRingBMoves)
{
    // The round's layout repeats its quarter points: eight of the 24 steps do not move ring B.
    PointList a = Ring(CrossSection::constructRound(Point3D(0, 0, 0), 100, 90, 16));
    PointList b = Ring(CrossSection::constructRound(Point3D(150, 0, 0), 100, 90, 16));
    item.developTriangulated(a, b, -1, -1, 10, 0, 1, &angles, &points, nullptr, 0, 0, 0);
    const int n = 24;
    ASSERT_EQ(points.size(), size_t(2 * n + 2));
    double x = 0;
    for (int i = 0; i <= n; ++i) {
        if (i > 0 && !b.at(i).isNear(b.at(i - 1), 1e-9))
            x += 10;
        EXPECT_NEAR(points[size_t(1 + i)].x, x, DevelopmentTol) << i;
        EXPECT_NEAR(points[size_t(1 + i)].y, 150, DevelopmentTol) << i;
    }
    EXPECT_NEAR(x, 160, DevelopmentTol);
    // Rail B hangs the rung below rail A.
    for (int j = n; j >= 1; --j)
        EXPECT_NEAR(points[size_t(n + 1 + (n - j + 1))].y, 0, DevelopmentTol) << j;
}

TEST_F(DevelopmentTest, SectionNotchesSitAfterTheirRailSteps)
{
    PointList a = Ring(Circle(200, 100, 16)), b = Ring(Circle(0, 100, 16));
    const int n = 16;
    const std::vector<int32_t> notchAt = {2, n};
    item.developTriangulated(a, b, -1, -1, 0, 0, 0, nullptr, nullptr, &notchAt, 0, 0, 0);
    IslandPath* path = OutlinePath(item);
    ASSERT_TRUE(path);
    std::vector<int> notchAfterLine;
    int lines = 0;
    for (int i = 0; i < path->count(); ++i) {
        const PathElement* e = path->elements.at(i);
        if (e->kind == KindLine)
            ++lines;
        else if (e->kind == KindNotch)
            notchAfterLine.push_back(lines);
    }
    // Lines: the first rung, n along rail A, the last rung, n back along rail B. A ring point number notches
    // both rails: 2 after the first step of rail A and after the step back to railB[1]; n after the step to
    // railA[n - 1] and after the step back from railB[n] to railB[n - 1].
    EXPECT_EQ(lines, 2 * n + 2);
    EXPECT_EQ(notchAfterLine, (std::vector<int>{2, n, n + 3, 2 * n + 1}));
}

TEST_F(DevelopmentTest, RotationLaysTheChordOfRingBAlongX)
{
    PointList a = Ring(Circle(300, 100, 16, 40, 10)), b = Ring(CrossSection::constructTiltedRound(
                                                           Point3D(0, 0, 0), 200, 0, 180, 16, 0, 90, 0, 0));
    double chord[2] = {0, 0};
    for (int rotate : {0, 1}) {
        item.resetParts(1);
        item.developTriangulated(a, b, 0, 16, 0, 0, 0, nullptr, nullptr, nullptr, rotate, 0, 0);
        IslandPath* path = OutlinePath(item);
        ASSERT_TRUE(path);
        const auto lines = Lines(path);
        ASSERT_EQ(lines.size(), 34u);
        const Point3 first = lines[0]->startPoint();    // railB[0]
        const Point3 last = lines[18]->startPoint();    // railB[16], where the way back starts
        if (rotate) {
            EXPECT_NEAR(last.y, first.y, DevelopmentTol);
            EXPECT_GT(last.x, first.x);
        } else {
            EXPECT_GT(std::fabs(last.y - first.y), 1);   // the fixture's chord is not along x to start with
        }
        chord[rotate] = Dist(first, last);
    }
    EXPECT_NEAR(chord[1], chord[0], DevelopmentTol);
}

// Random ring pairs: every rung and every rail step keeps its 3D length, and the outline closes; in a
// metric database within 0.005, in an imperial one within 0.0002.
TEST_F(DevelopmentTest, RandomRingPairsKeepTheirTrueLengths)
{
    for (int imperial : {0, 1}) {
        GetDatabase().setup().unitSystem = imperial;
        std::mt19937 random(34);
        auto uniform = [&random](double low, double high) {
            return std::uniform_real_distribution<double>(low, high)(random);
        };
        const double tol = 0.0002 * item.unitScale();
        enum Kind { RoundToRectangle, Eccentric, ConeApex };
        int cases = 0;
        for (int trial = 0; trial < 30; ++trial) {
            const Kind kind = Kind(trial % 3);
            const int n = trial % 2 ? 16 : 24;
            const double rung = uniform(150, 600);
            CrossSection sa(0), sb(0);
            switch (kind) {
            case RoundToRectangle:
                sa = CrossSection::constructRound(Point3D(0, 0, 0), uniform(100, 400), 90, n);
                sb = CrossSection::construct(Point3D(rung, uniform(-50, 50), uniform(-50, 50)), uniform(100, 400),
                                             uniform(100, 400), 0, 0, 90, n, 0);
                break;
            case Eccentric:
                sa = CrossSection::constructRound(Point3D(0, 0, 0), uniform(100, 400), 90, n);
                sb = CrossSection::constructRound(Point3D(rung, uniform(-80, 80), uniform(-80, 80)), uniform(100, 400),
                                                  90, n);
                break;
            case ConeApex:
                sa = CrossSection::constructRound(Point3D(0, 0, 0), 0, 90, n);
                sb = CrossSection::constructRound(Point3D(rung, uniform(-30, 30), uniform(-30, 30)), uniform(100, 300),
                                                  90, n);
                break;
            }
            PointList a = Ring(sa), b = Ring(sb);
            angles.clear();
            points.clear();
            item.resetParts(1);
            item.developTriangulated(a, b, -1, -1, 0, 0, 0, &angles, &points, nullptr, 0, 0, 0);
            const int steps = sa.pointCount() - 1;
            ASSERT_EQ(points.size(), size_t(2 * steps + 2));
            // Rail A is points 1 .. steps + 1; rail B is points 0 and steps + 2 .. 2 steps + 1 backwards.
            auto railA = [&](int i) { return points[size_t(1 + i)]; };
            auto railB = [&](int i) { return i == 0 ? points[0] : points[size_t(2 * steps + 2 - i)]; };
            for (int i = 0; i <= steps; ++i) {
                EXPECT_NEAR(Dist(railA(i), railB(i)), a.at(i).distanceTo(b.at(i)), tol)
                    << "trial " << trial << " rung " << i;
                if (i == 0)
                    continue;
                EXPECT_NEAR(Dist(railA(i), railA(i - 1)), a.at(i).distanceTo(a.at(i - 1)), tol)
                    << "trial " << trial << " A " << i;
                EXPECT_NEAR(Dist(railB(i), railB(i - 1)), b.at(i).distanceTo(b.at(i - 1)), tol)
                    << "trial " << trial << " B " << i;
            }
            const auto lines = Lines(OutlinePath(item));
            ASSERT_FALSE(lines.empty());
            EXPECT_LT(Dist(lines.back()->endPoint(), lines.front()->startPoint()), tol) << "trial " << trial;
            for (size_t k = 1; k < lines.size(); ++k)
                EXPECT_LT(Dist(lines[k - 1]->endPoint(), lines[k]->startPoint()), 1e-9) << "trial " << trial;
            if (trial < 3 && !imperial)
                WriteOutline(Outlines(), "random", -1, OutlinePath(item));
            ++cases;
        }
        EXPECT_EQ(cases, 30);
        EXPECT_EQ(tol, imperial ? 0.0002 : 0.005);
    }
}

TEST_F(DevelopmentTest, StepOverridesReplaceTheMovingRailSteps)
{
    PointList a = Ring(Circle(200, 100, 16)), b = Ring(Circle(0, 100, 16));
    item.developTriangulated(a, b, -1, -1, 20, 20, 0, &angles, &points, nullptr, 0, 0, 0);
    for (int i = 1; i <= 16; ++i)
        EXPECT_NEAR(Dist(points[size_t(1 + i)], points[size_t(i)]), 20, DevelopmentTol) << i;
}

std::vector<Point3> IslandPoints(Island* island)
{
    std::vector<Point3> out;
    if (!island || !island->path(0))
        return out;
    const auto lines = Lines(island->path(0));
    if (!lines.empty())
        out.push_back(lines.front()->startPoint());
    for (PathElement* e : lines)
        out.push_back(e->endPoint());
    return out;
}

TEST_F(DevelopmentTest, RingsUnrollFromACylinderAConeAndATaperedSurface)
{
    // The half ring of a 45-degree cut through a round of 100: the mitre's heights at girth steps of 100 pi / 16.
    PointList mitre;
    for (int i = 0; i <= 8; ++i) {
        const double phi = i * 22.5;
        mitre.insertAt(Point3D(50 * (1 - cosd(phi)), 50 * sind(phi), 50 * cosd(phi)));
    }
    std::unique_ptr<Island> cylinder(item.developCylinderRing(mitre, 100, 0, 0));
    ASSERT_TRUE(cylinder);
    EXPECT_EQ(cylinder->kind, IslandInner);
    const double heights[] = {0, 3.806, 14.645, 30.866, 50, 69.134, 85.355, 96.194, 100};
    auto flat = IslandPoints(cylinder.get());
    ASSERT_EQ(flat.size(), 9u);
    for (int i = 0; i <= 8; ++i) {
        EXPECT_NEAR(flat[size_t(i)].x, heights[i], DevelopmentTol) << i;
        EXPECT_NEAR(flat[size_t(i)].y, i * 100 * Pi / 16, DevelopmentTol) << i;
    }

    // A circle 100 from the apex of a 30-degree cone: an arc of radius 115.470 over 180 degrees, the
    // closing point at the far end of the fan.
    PointList circle = Ring(Circle(100, 2 * 100 * tand(30), 16));
    std::unique_ptr<Island> cone(item.developConeRing(circle, 30, 0));
    flat = IslandPoints(cone.get());
    ASSERT_EQ(flat.size(), 17u);
    for (int i = 0; i <= 16; ++i) {
        EXPECT_NEAR(std::hypot(flat[size_t(i)].x, flat[size_t(i)].y), 115.470, DevelopmentTol) << i;
        EXPECT_NEAR(VectorAngle(flat[size_t(i)].y, -flat[size_t(i)].x, false, 0.01), i * 180.0 / 16, DevelopmentTol) << i;
    }

    // Without taper and at slope 90 the surface is a cylinder of radius 50 along x: a ring over its top
    // unrolls to its arc length, at the height of its x.
    PointList top;
    for (int i = 0; i <= 8; ++i) {
        const double phi = -90 + i * 22.5;
        top.insertAt(Point3D(30 + i, 50 * cosd(phi), 50 * sind(phi)));
    }
    std::unique_ptr<Island> tapered(item.developTaperedRing(top, 90, 0, 0));
    flat = IslandPoints(tapered.get());
    ASSERT_EQ(flat.size(), 9u);
    for (int i = 0; i <= 8; ++i) {
        EXPECT_NEAR(flat[size_t(i)].x, 50 * (i * 22.5) * Pi / 180, DevelopmentTol) << i;
        EXPECT_NEAR(flat[size_t(i)].y, i, DevelopmentTol) << i;
    }
}

TEST_F(DevelopmentTest, ExtraNotchesMarkPointZeroAndTheMiddle)
{
    takeoff().extraNotchSize = 5;
    PointList circle = Ring(Circle(100, 100, 16));
    std::unique_ptr<Island> cone(item.developConeRing(circle, 30, 1));
    ASSERT_TRUE(cone);
    std::vector<int> notchAfterLine;
    int lines = 0;
    IslandPath* path = cone->path(0);
    for (int i = 0; i < path->count(); ++i) {
        if (path->elements.at(i)->kind == KindLine)
            ++lines;
        else if (path->elements.at(i)->kind == KindNotch)
            notchAfterLine.push_back(lines);
    }
    EXPECT_EQ(notchAfterLine, (std::vector<int>{0, 7}));   // at the images of points 0 and 17 / 2 - 1
}

// Collars round an opening 100 x 60 (a hole, counter-clockwise, lower left at (20, 30)).
TEST_F(DevelopmentTest, CollarsSurroundTheirOpeningByTheMargins)
{
    std::unique_ptr<Island> opening(
        PolygonIsland(IslandInner, {Point3(20, 30), Point3(120, 30), Point3(120, 90), Point3(20, 90)}));
    struct Case {
        const char* name;
        double marginX, marginY, radius;
        int rectangular;
        double grow;      // on every side of the box
        double growX;     // the rectangle's own margin across
        double cornerRadius;
    };
    const Case cases[] = {
        {"rectangle", 5, 3, 10, 1, 3, 5, 10},
        {"sharp rectangle", 5, 3, 0, 1, 3, 5, 0},
        {"offset of margin y", 5, 3, 10, 0, 3, 3, 3},
        {"offset of margin x", 5, 0, 10, 0, 5, 5, 5},
        {"rectangle without margin x", 0, 3, 10, 1, 3, 3, 3},
    };
    for (const Case& c : cases) {
        item.resetParts(1);
        item.drawCollarPart(opening.get(), c.marginX, c.marginY, c.radius, c.rectangular);
        ASSERT_EQ(item.parts.count(), 1) << c.name;
        Part* part = item.parts.at(0);
        ASSERT_EQ(part->islandCount(), 2) << c.name;
        Island* outline = part->island(0)->kind == IslandOuter ? part->island(0) : part->island(1);
        Island* hole = outline == part->island(0) ? part->island(1) : part->island(0);
        EXPECT_NEAR(hole->signedArea(), -6000, 0.01) << c.name;
        Extent box;
        outline->extents(box, MaskAllPaths);
        EXPECT_NEAR(box.minX(), 20 - c.growX, DevelopmentTol) << c.name;
        EXPECT_NEAR(box.maxX(), 120 + c.growX, DevelopmentTol) << c.name;
        EXPECT_NEAR(box.minY(), 30 - c.grow, DevelopmentTol) << c.name;
        EXPECT_NEAR(box.maxY(), 90 + c.grow, DevelopmentTol) << c.name;
        const double area = (100 + 2 * c.growX) * (60 + 2 * c.grow) - (4 - Pi) * c.cornerRadius * c.cornerRadius;
        EXPECT_NEAR(outline->signedArea(), area, 0.01) << c.name;
        EXPECT_TRUE(outline->isClosed(true)) << c.name;
        WriteIslandOutline(Outlines(), c.name, c.cornerRadius == 0 ? area : -1, *outline);
    }
    item.resetParts(1);
    item.drawCollarPart(opening.get(), 0, 0, 10, 0);
    item.drawCollarPart(opening.get(), -5, 0, 10, 1);
    EXPECT_EQ(item.parts.count(), 0);
}

} // namespace
