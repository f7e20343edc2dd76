// The straight bars, wire grids and bottom patterns that the tray fittings build their models of, on small
// fixtures against closed forms, and the caps that keep a grid of a vanishing pitch finite.

#include "items/model/tests/ModelTestKit.h"

#include "items/model/Def3DLine.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

using namespace itemtest;

namespace {

using BarKey = std::tuple<long long, long long, long long>;

BarKey BarPointKey(const Point3D& p)
{
    return {std::llround(p.x * 1e6), std::llround(p.y * 1e6), std::llround(p.z * 1e6)};
}

// A right-handed turn about x, then y, then z, about a centre, worked out here from the angles.
Point3D BarTurned(const Point3D& p, const Point3D& about, double ax, double ay, double az)
{
    double x = p.x - about.x, y = p.y - about.y, z = p.z - about.z;
    const double rx = ax * Pi / 180, ry = ay * Pi / 180, rz = az * Pi / 180;
    double y1 = y * std::cos(rx) - z * std::sin(rx), z1 = y * std::sin(rx) + z * std::cos(rx);
    double x2 = x * std::cos(ry) + z1 * std::sin(ry), z2 = -x * std::sin(ry) + z1 * std::cos(ry);
    double x3 = x2 * std::cos(rz) - y1 * std::sin(rz), y3 = x2 * std::sin(rz) + y1 * std::cos(rz);
    return Point3D(x3 + about.x, y3 + about.y, z2 + about.z);
}

// How many faces use each edge (corners repeated in a triangle make no edge).
std::map<std::pair<BarKey, BarKey>, int> BarEdgeUses(const Pattern3d& m)
{
    std::map<std::pair<BarKey, BarKey>, int> uses;
    for (const Def3DFace* f : m.faces)
        for (int i = 0; i < 4; ++i) {
            BarKey a = BarPointKey(f->corners[i]), b = BarPointKey(f->corners[(i + 1) % 4]);
            if (a != b)
                ++uses[std::minmax(a, b)];
        }
    return uses;
}

class BarPiecesTest : public ModelTest {};

// A bar 40 wide and 20 high, 300 long from (10, 20, 30), turned and cut: the four sides of the loft meet
// corner to corner (every edge along the bar shared by two sides, the end rectangles open), and its eight
// corners are those of the closed form: each end's line spans the full width at its cut, then the whole
// turns about x, y and z in that order. Unturned, the bar's faces closed at both ends make a box of six
// faces whose every edge two faces share.
TEST_F(BarPiecesTest, BarsTurnAndCutAsTheirClosedForm)
{
    const Point3D o(10, 20, 30);
    const double w = 40, h = 20, length = 300;
    struct Case {
        double ax, ay, az, cut1, cut2;
    } cases[] = {{0, 0, 0, 90, 90}, {0, 0, 90, 90, 90}, {30, 0, 0, 90, 90}, {0, 270, 0, 90, 90},
                 {15, 25, 35, 60, 120}, {0, 0, 200, 135, 45}};
    for (const Case& c : cases) {
        Pattern3d m(item.get());
        m.addSectionPiece(o, w, h, length, 0, -1, c.az, c.ay, c.ax, c.cut1, c.cut2, 1);
        ASSERT_EQ(m.faces.count(), 4);
        std::vector<Point3D> local;
        const Point3D end = o.plusX(length);
        for (const auto& [at, cut] : {std::pair(o, c.cut1), std::pair(end, c.cut2)}) {
            const double half = (w / 2) / std::cos((cut - 90) * Pi / 180);
            for (double s : {-half, half})
                for (double z : {h / 2, -h / 2})
                    local.push_back(Point3D(at.x + s * std::cos(cut * Pi / 180), at.y + s * std::sin(cut * Pi / 180), at.z + z));
        }
        std::vector<BarKey> expected, got;
        for (const Point3D& p : local)
            expected.push_back(BarPointKey(BarTurned(p, o, c.ax, c.ay, c.az)));
        for (const Def3DFace* f : m.faces)
            for (const Point3D& p : f->corners)
                got.push_back(BarPointKey(p));
        std::sort(expected.begin(), expected.end());
        std::sort(got.begin(), got.end());
        got.erase(std::unique(got.begin(), got.end()), got.end());
        EXPECT_EQ(got, expected) << c.ax << " " << c.ay << " " << c.az << " " << c.cut1 << " " << c.cut2;
        std::map<int, int> edgesByUse;
        for (const auto& [edge, n] : BarEdgeUses(m))
            ++edgesByUse[n];
        EXPECT_EQ(edgesByUse, (std::map<int, int>{{1, 8}, {2, 4}})) << "the two open end rectangles, four edges along";
    }
    Pattern3d box(item.get());
    box.addMitredBox(o, w, h, length, -1, 0, 0, 1, 90, 90);
    ASSERT_EQ(box.faces.count(), 6);
    for (const auto& [edge, n] : BarEdgeUses(box))
        EXPECT_EQ(n, 2);
    Point3D low, high;
    FaceExtents(box, low, high);
    EXPECT_TRUE(Same(low, 10, 0, 20, 1e-9));
    EXPECT_TRUE(Same(high, 310, 40, 40, 1e-9));
}

// A grid of bars: frames by the pitch along (three bars each), bottom bars by the pitch across, four side
// bars; every bar a loft of four sides; the whole within the width, the height and the length. A pitch of
// a billionth makes no billion frames: the grid stops at its cap.
TEST_F(BarPiecesTest, WireGridsCountBarsByTheirPitches)
{
    struct Case {
        double length, width, height, wire, along, across;
        int frames, bottoms;
    } cases[] = {
        {1000, 600, 100, 5, 150, 75, 7, 8},
        {1000, 600, 400, 40, 500, 1000, 2, 1},
        {765, 600, 100, 5, 150, 75, 6, 8},
        {1000, 50, 50, 5, 1e-9, 75, 1000, 1},
    };
    for (const Case& c : cases) {
        Pattern3d m(item.get());
        m.addBarFrame(Point3D(0, 0, 0), c.width, c.height, c.length, c.wire, c.along, c.across, 0, 0, 0, 0);
        EXPECT_EQ(m.faces.count(), 4 * (3 * c.frames + c.bottoms + 4)) << c.length << " " << c.along;
        Point3D low, high;
        FaceExtents(m, low, high);
        EXPECT_TRUE(Same(low, 0, -c.width / 2, -c.height / 2, 1e-9)) << c.length << " " << c.along;
        EXPECT_TRUE(Same(high, c.length, c.width / 2, c.height / 2, 1e-9)) << c.length << " " << c.along;
    }
    // No pitch at all makes nothing.
    Pattern3d none(item.get());
    none.addBarFrame(Point3D(0, 0, 0), 600, 100, 1000, 5, 0, 75, 0, 0, 0, 0);
    EXPECT_EQ(none.faces.count(), 0);
}

// Lines of a bottom pattern lie on the floor (half the height below the origin) and stop at the tray's edges
// (the origin, the length, the two sides), turned with the tray; slots stay inside the tray as well. A
// vanishing pitch stops at the cap.
TEST_F(BarPiecesTest, BottomPatternLinesLieOnTheFloorAndStopAtTheEdges)
{
    const Point3D o(5, 7, 11);
    for (int kind : {1, 2}) {
        for (double angle : {0.0, 90.0}) {
            Pattern3d m(item.get());
            m.addGridMarks(o, 400, 200, 1000, 300, 150, angle, 40, 80, kind);
            ASSERT_GT(m.entities.count(), 0);
            double longest = 0;
            for (const Def3D* e : m.entities) {
                ASSERT_EQ(e->entityKind(), EntityLine);
                const auto* line = static_cast<const Def3DLine*>(e);
                for (const Point3D& p : {line->from, line->to}) {
                    const Point3D back = BarTurned(p, o, 0, 0, -angle);
                    EXPECT_NEAR(p.z, 11 - 100, 1e-9);
                    EXPECT_GE(back.x, 5 - 1e-9) << kind << " " << angle;
                    EXPECT_LE(back.x, 1005 + 1e-9) << kind << " " << angle;
                    EXPECT_LE(std::fabs(back.y - 7), 200 + 1e-9) << kind << " " << angle;
                }
                longest = std::max(longest, line->from.distanceTo(line->to));
            }
            EXPECT_NEAR(longest, kind == 1 ? 1000 : 80, 1e-9) << "the lines along run the whole length";
        }
    }
    Pattern3d capped(item.get());
    capped.addGridMarks(o, 400, 200, 1000, 1e-9, 1e-9, 0, 40, 80, 1);
    EXPECT_EQ(capped.entities.count(), 20000);
    Pattern3d slots(item.get());
    slots.addGridMarks(o, 400, 200, 1000, 1e-9, 1e-9, 0, 40, 80, 2);
    EXPECT_LE(slots.entities.count(), 4 * 20000);
}

} // namespace
