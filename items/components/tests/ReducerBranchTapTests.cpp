// The round branches on cones: the saddle checked against both surfaces it joins (the branch's cylinder and
// the cone), a slender cone's saddle against the straight tap's, the reducer tap on a cylinder against the
// straight tap, its centred footprint, the branch lying in the cone that develops nothing, and the opening
// unrolled onto the cone.

#include "items/components/AngledBranchStub.h"
#include "items/components/ReducerBranchTap.h"
#include "items/components/ReducerElbowBranchTap.h"
#include "items/components/StraightBranchTap.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "items/components/tests/ComponentTestKit.h"
#include "items/model/CrossSection.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"
#include "items/model/SectionVectors.h"

#include <cmath>
#include <memory>

namespace itemtest {
namespace {

class ReducerTapTest : public ComponentTest {
protected:
    void SetUp() override
    {
        ComponentTest::SetUp();
        owner.connectors[{3, 0}].connectorIndex = 3;
    }
    static void fillReducerPasser(Passer& p)
    {
        p.addInt1(3);
        p.addInt2(1);
    }
    // The elbow's two ends on connector 3, its seam seam 2 (25 and 8).
    static void fillElbowPasser(Passer& p)
    {
        p.addInt1(3);
        p.addInt1(3);
        p.addInt2(2);
    }
};

Extent ReducerOutlineBox(const Part& part)
{
    Extent box;
    if (Island* outline = OutlineIsland(part))
        outline->extents(box, MaskContour);
    return box;
}

// ------------------------------------------------------------------------------------------------

// Every point of the saddle lies on the branch (its distance from the branch axis d / 2) and on the cone
// (its distance from the cone's axis the cone's radius there), the far foot at the point; narrowing and
// widening cones, square and leaning branches.
TEST(ReducerSaddle, LiesOnTheBranchAndOnTheCone)
{
    struct Case {
        double footRadius, halfAngle, d, angle;
    };
    const Case cases[] = {{150, 18.43, 150, 90}, {150, 18.43, 150, 60}, {120, 10, 100, 45},
                          {150, -12, 150, 90}, {150, -12, 120, 120}, {6, 18.43, 5, 75}};
    const Point3D foot(30, 40, 0);
    for (const Case& c : cases) {
        const CrossSection saddle = RoundBranchOnConeSaddle(foot, c.footRadius, c.halfAngle, c.d, c.angle, 48);
        ASSERT_EQ(saddle.pointCount(), 48 + 9);
        const double size = c.footRadius;
        // The cone's axis lies footRadius below the foot; along +x the radius shrinks by tan(halfAngle).
        const double axisY = foot.y - c.footRadius;
        // The branch's far edge runs through the foot at the angle; its axis lies d / 2 to the left of it.
        const Point3D dir = Across(c.angle);
        const Point3D onAxis = Along(foot, Across(c.angle + 90), c.d / 2);
        bool footSeen = false;
        for (const Point3D* p : saddle.points) {
            const double cone = std::hypot(p->y - axisY, p->z - foot.z);
            EXPECT_NEAR(cone, c.footRadius - (p->x - foot.x) * tand(c.halfAngle), 1e-9 * size) << c.angle;
            const Point3D v(p->x - onAxis.x, p->y - onAxis.y, p->z - onAxis.z);
            const double along = v.x * dir.x + v.y * dir.y;
            const double branch = std::sqrt(std::max(0.0, v.x * v.x + v.y * v.y + v.z * v.z - along * along));
            EXPECT_NEAR(branch, c.d / 2, 1e-9 * size) << c.halfAngle << " " << c.angle;
            if (p->distanceTo(foot) < 1e-9 * size)
                footSeen = true;
        }
        EXPECT_TRUE(footSeen) << c.halfAngle << " " << c.angle;
    }
}

// A cone too slender to show its taper over the footprint meets the branch where the straight tap's
// saddle does, point by point in the same order.
TEST(ReducerSaddle, SlenderConeIsTheRoundMainsSaddle)
{
    for (double angle : {90.0, 60.0}) {
        const Point3D foot(0, 200, 0);
        const CrossSection cone = RoundBranchOnConeSaddle(foot, 200, 0.002, 150, angle, 24);
        const CrossSection round = CrossSection::constructJoinRounded(foot, 400, 150, 150, 75, angle, 0, 24, 0);
        ASSERT_EQ(cone.pointCount(), round.pointCount());
        for (int i = 0; i < cone.pointCount(); ++i)
            EXPECT_LT(cone.pointAt(i).distanceTo(round.pointAt(i)), 0.01) << angle << " point " << i;
    }
}

// D1 = D2 and no eccentricity: the straight tap of the same sizes, stub and opening.
TEST_F(ReducerTapTest, OnACylinderIsTheStraightTap)
{
    const double D = 400, d = 150, L = 120;
    for (double angle : {90.0, 60.0}) {
        ReducerBranchTap reducer(item.get(), D, D, 800, 0, d, L, angle, 300, 50, 0);
        auto straight = RoundStraightBranchTap(item.get(), D, d, L, angle, 300, 0, 90, 50, 0, 0);
        EXPECT_DOUBLE_EQ(reducer.footprint, straight->footprint);
        Passer a, b;
        fillReducerPasser(a);
        fillReducerPasser(b);
        reducer.developStub(&a);
        straight->developStub(&b);
        ASSERT_EQ(reducer.parts.count(), 1);
        ASSERT_EQ(straight->parts.count(), 1);
        const Extent r = ReducerOutlineBox(*reducer.parts.at(0)), s = ReducerOutlineBox(*straight->parts.at(0));
        for (auto [x, y] : {std::pair{r.min.x, s.min.x}, {r.max.x, s.max.x}, {r.min.y, s.min.y}, {r.max.y, s.max.y}})
            EXPECT_NEAR(x, y, 1e-9 * D) << angle;
        std::unique_ptr<Island> h1(reducer.openingOutline()), h2(straight->openingOutline());
        ASSERT_TRUE(h1 && h2);
        Extent e1, e2;
        h1->extents(e1, MaskContour);
        h2->extents(e2, MaskContour);
        EXPECT_NEAR(e1.max.x - e1.min.x, e2.max.x - e2.min.x, 1e-9 * D);
        EXPECT_NEAR(e1.max.y - e1.min.y, e2.max.y - e2.min.y, 1e-9 * D);
    }
}

// The position not given centres the footprint on the axis length; the radii at the feet follow the cone;
// a branch lying in the cone's surface has no foot and develops nothing.
TEST_F(ReducerTapTest, CentredFootprintAndLyingBranch)
{
    ReducerBranchTap tap(item.get(), 400, 200, 300, 0, 100, 150, 90, 2147483647.0, 0, 0);
    EXPECT_DOUBLE_EQ(tap.footprint, 100);
    EXPECT_DOUBLE_EQ(tap.position, 100);
    EXPECT_NEAR(tap.q1, 200 - 100.0 / 3, 1e-9);
    EXPECT_NEAR(tap.q2, 200 - 200.0 / 3, 1e-9);
    EXPECT_NEAR(tap.coneHalfAngle(), std::atan(1.0 / 3) * 180 / Pi, 1e-9);

    ReducerBranchTap lying(item.get(), 400, 200, 300, 0, 100, 150, 0, 100, 0, 0);
    EXPECT_FALSE(lying.developable());
    Passer p;
    fillReducerPasser(p);
    lying.developStub(&p);
    EXPECT_EQ(lying.parts.count(), 0);
    EXPECT_EQ(lying.openingOutline(), nullptr);
}

// On a real cone the stub is one piece a girth of pi d wide, and the opening unrolled onto the cone's fan is
// about d along the slant.
TEST_F(ReducerTapTest, StubAndOpeningOnACone)
{
    const double d = 100;
    ReducerBranchTap tap(item.get(), 400, 200, 300, 0, d, 150, 90, 2147483647.0, 0, 0);
    Passer p;
    fillReducerPasser(p);
    tap.developStub(&p);
    ASSERT_EQ(tap.parts.count(), 1);
    const Extent box = ReducerOutlineBox(*tap.parts.at(0));
    EXPECT_NEAR(box.max.x - box.min.x, Pi * d, 1e-6 * d);
    std::unique_ptr<Island> hole(tap.openingOutline());
    ASSERT_TRUE(hole);
    Extent e;
    hole->extents(e, MaskContour);
    const double slant = d / cosd(tap.coneHalfAngle());
    EXPECT_NEAR(std::max(e.max.x - e.min.x, e.max.y - e.min.y), slant, 0.05 * d);
}

// An eccentric reducer (its top line level: eccentricity R1 - R2) tilts its axis; the branch stands on the
// cone's radii at its feet, which follow the tilted axis, and still develops one piece pi d round.
TEST_F(ReducerTapTest, EccentricReducerTiltsItsAxis)
{
    const double d = 100;
    ReducerBranchTap tap(item.get(), 400, 200, 300, 100, d, 150, 90, 100, 0, 0);
    EXPECT_NEAR(tap.tilt, std::atan(100.0 / 300) * 180 / Pi, 1e-9);
    EXPECT_NEAR(tap.slope, 0, 1e-12);
    EXPECT_LT(tap.q2, tap.q1);
    Passer p;
    fillReducerPasser(p);
    tap.developStub(&p);
    ASSERT_EQ(tap.parts.count(), 1);
    const Extent box = ReducerOutlineBox(*tap.parts.at(0));
    EXPECT_NEAR(box.max.x - box.min.x, Pi * d, 1e-6 * d);
    std::unique_ptr<Island> hole(tap.openingOutline());
    ASSERT_TRUE(hole);
    EXPECT_TRUE(hole->isClosed());
}

// At 90 degrees the mitre is a plain circle: the two segments are pi d round, and the one blank is pi d
// plus both seam values (seam 2: 25 and 8) across, the mitre a marked line inside it. At 0 nothing.
TEST_F(ReducerTapTest, ElbowTapSurfacesAndOneBlank)
{
    const double d = 100;
    ReducerElbowBranchTap tap(item.get(), 400, 200, 300, 0, d, 250, 90, 2147483647.0, 60, 40, 0);
    EXPECT_DOUBLE_EQ(tap.halfTurn, 0);
    EXPECT_DOUBLE_EQ(tap.mitreLength, d);
    EXPECT_NEAR(tap.lowerLength, 250 - 60, 1e-9);
    Passer two;
    fillElbowPasser(two);
    tap.develop(&two, 0);
    ASSERT_EQ(tap.parts.count(), 2);
    for (int i = 0; i < 2; ++i) {
        const Extent box = ReducerOutlineBox(*tap.parts.at(i));
        EXPECT_NEAR(box.max.x - box.min.x, Pi * d, 1e-5 * d) << i;
    }
    Passer one;
    fillElbowPasser(one);
    tap.develop(&one, 1);
    ASSERT_EQ(tap.parts.count(), 1);
    const Part& blank = *tap.parts.at(0);
    const Extent box = ReducerOutlineBox(blank);
    EXPECT_NEAR(box.max.x - box.min.x, Pi * d + 25 + 8, 1e-6 * d);
    int open = 0;
    for (const Island* island : blank.islands)
        open += island && island->kind == IslandOpen;
    EXPECT_EQ(open, 1) << "the mitre line";

    ReducerElbowBranchTap lying(item.get(), 400, 200, 300, 0, d, 250, 0, 100, 60, 40, 0);
    lying.develop(&one, 1);
    EXPECT_EQ(lying.parts.count(), 0);
}

// The angled stub on a round main: two surfaces or one strip, each pi d round; its opening d / sin a along
// the main; a stub lying along the main (a = 0) has no footprint and develops nothing.
TEST_F(ReducerTapTest, AngledStubOnARoundMain)
{
    const double D = 400, d = 100;
    for (double a : {90.0, 60.0}) {
        AngledBranchStub stub(item.get(), D, d, 300, a, 200, 0, 90, 80, 0, 0, 0);
        EXPECT_NEAR(stub.footprint, d / sind(a), 1e-9);
        Passer p;
        fillElbowPasser(p);
        stub.develop(&p, 0);
        ASSERT_EQ(stub.parts.count(), 2) << a;
        for (int i = 0; i < 2; ++i) {
            const Extent box = ReducerOutlineBox(*stub.parts.at(i));
            EXPECT_NEAR(box.max.x - box.min.x, Pi * d, 1e-6 * d) << a << " " << i;
        }
        stub.develop(&p, 1);
        ASSERT_EQ(stub.parts.count(), 1) << a;
        const Extent strip = ReducerOutlineBox(*stub.parts.at(0));
        EXPECT_NEAR(strip.max.x - strip.min.x, Pi * d + 25 + 8, 1e-6 * d) << a;
        std::unique_ptr<Island> hole(stub.openingOutline());
        ASSERT_TRUE(hole) << a;
        Extent e;
        hole->extents(e, MaskContour);
        EXPECT_NEAR(e.max.x - e.min.x, d / sind(a), 1e-6 * d) << a;
    }
    // The model stands on top at 90 and is turned round the main's axis to the rotation: below at 270, to
    // one side at 180.
    auto modelExtent = [&](double rotation) {
        AngledBranchStub stub(item.get(), D, d, 300, 60, 200, 0, rotation, 80, 0, 0, 0);
        Pattern3d model(item.get());
        item->model = &model;
        stub.buildModel(Point3D(), 3, 0);
        item->model = nullptr;
        model.computeExtents();
        EXPECT_GT(model.faces.count(), 0) << rotation;
        return std::pair(model.minCorner, model.maxCorner);
    };
    const auto [low90, high90] = modelExtent(90);
    EXPECT_GT(low90.y, 0);
    const auto [low270, high270] = modelExtent(270);
    EXPECT_NEAR(low270.y, -high90.y, 1e-6);
    EXPECT_NEAR(high270.y, -low90.y, 1e-6);
    EXPECT_NEAR(low270.x, low90.x, 1e-6);
    const auto [low180, high180] = modelExtent(180);
    EXPECT_NEAR(high180.z - low180.z, high90.y - low90.y, 1e-6);
    EXPECT_NEAR(high180.y - low180.y, high90.z - low90.z, 1e-6);

    AngledBranchStub lying(item.get(), D, d, 300, 0, 200, 0, 90, 80, 0, 0, 0);
    Passer p;
    lying.develop(&p, 0);
    EXPECT_EQ(lying.parts.count(), 0);
    EXPECT_EQ(lying.openingOutline(), nullptr);
}

} // namespace
} // namespace itemtest
