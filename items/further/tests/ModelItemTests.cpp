// The connection set, steel member, hose, scroll casing and pipe loop: the values and models their
// descriptions single out, worked out by hand.

#include "items/components/RoundStubPiece.h"
#include "items/further/ItemClass1237.h"
#include "items/further/ItemClass1333.h"
#include "items/further/ItemClass1352.h"
#include "items/further/ItemClass1339.h"
#include "items/further/ItemClass1342.h"
#include "items/further/ItemClass1355.h"
#include "items/further/ItemClass1358.h"
#include "items/further/ItemClass1359.h"
#include "items/further/ItemClass1365.h"
#include "items/further/tests/TrayTestKit.h"
#include "items/model/ConnectionPoint.h"
#include "items/model/Def3DLine.h"
#include "items/model/Parameter.h"

#include <gtest/gtest.h>

#include <cmath>

using traytest::TrayTest;

namespace {

constexpr double NotGivenValue = 1e6;

double Tand(double a)
{
    return std::tan(a * 3.14159265358979323846 / 180);
}

// The faces' corners that lie farthest along +x, for where a stub or hose reaches.
Point3D FarthestCorner(const Pattern3d& m, const Point3D& along)
{
    Point3D best;
    double reach = -1e300;
    for (const Def3DFace* f : m.faces)
        for (const Point3D& c : f->corners)
            if (c.dot(along) > reach) {
                reach = c.dot(along);
                best = c;
            }
    return best;
}

} // namespace

// ------------------------------------------------------------------------------------------------
// The connection set

TEST_F(TrayTest, AConnectionSetStartsEmptyAndGrowsBySections)
{
    auto set = make<ItemClass1352>();
    EXPECT_EQ(set->parameters.count(), 0);
    EXPECT_EQ(set->sectionCount(), 0);
    EXPECT_EQ(built(*set).faces.count(), 0);
    EXPECT_EQ(built(*set).entities.count(), 0);
    EXPECT_EQ(set->primaryDrawFlag(), 0);
    EXPECT_EQ(set->alternateDrawFlag(), 0);

    // A round section: nine dimensions in group 1, the depth hidden, an end labelled #1 sized by the
    // diameter twice.
    set->addSection(ItemClass1352::RoundSection);
    ASSERT_EQ(set->parameters.count(), 9);
    EXPECT_EQ(set->parameter(0)->label, 76);
    EXPECT_EQ(set->parameter(1)->state, ParameterHidden);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(set->parameter(i)->group, 1) << i;
    ASSERT_EQ(set->connectorPairs.size(), 1u);
    EXPECT_EQ(set->connectorPairs[0].first, 0);
    EXPECT_EQ(set->connectorPairs[0].second, 0);
    ASSERT_FALSE(owner.calls.empty());
    EXPECT_EQ(owner.calls.back(), "addConnector 2 #1 1");

    // A flat oval and a rectangular one; the options range over the three and option 1 = 3 makes the
    // third section the outlet end (2, 0-based).
    set->addSection(ItemClass1352::OvalSection);
    set->addSection(ItemClass1352::RectangularSection);
    EXPECT_EQ(set->sectionCount(), 3);
    EXPECT_EQ(set->sectionType(2), ItemClass1352::OvalSection);
    EXPECT_EQ(set->sectionType(3), ItemClass1352::RectangularSection);
    EXPECT_EQ(set->connectorPairs[2].second, 19) << "the rectangle's depth";
    set->optionValue(ItemClass1352::OutletSection) = 3;
    EXPECT_EQ(set->primaryDrawFlag(), 2);
    EXPECT_EQ(set->alternateDrawFlag(), 0);
    EXPECT_TRUE(set->option(ItemClass1352::OutletSection)->isValid());
}

TEST_F(TrayTest, AFixedDirectionOverridesASectionsTurns)
{
    auto set = make<ItemClass1352>();
    set->addSection(ItemClass1352::RoundSection);
    set->parameterValue(ItemClass1352::StubLength) = 300;
    set->parameterValue(ItemClass1352::TurnY) = 45;
    set->parameterValue(ItemClass1352::TurnZ) = 30;
    // 1e6 + 2: along +z, whatever the turns hold.
    set->parameterValue(ItemClass1352::TurnX) = NotGivenValue + 2;
    const Pattern3d& up = built(*set);
    ASSERT_GT(up.faces.count(), 0);
    EXPECT_NEAR(FarthestCorner(up, Point3D(0, 0, 1)).z, 300, 1e-9);
    // A negative stub draws no stub: the arrow starts at the point.
    set->parameterValue(ItemClass1352::StubLength) = -50;
    EXPECT_EQ(built(*set).faces.count(), 0);
    EXPECT_GT(built(*set).entities.count(), 0);
}

// ------------------------------------------------------------------------------------------------
// The steel member

TEST_F(TrayTest, TheDefaultMemberIsAPlainISection)
{
    auto member = make<ItemClass1355>();
    member->readDimensions();
    EXPECT_EQ(member->sectionShape, ItemClass1355::ISection);
    EXPECT_EQ(member->height, 600);
    EXPECT_EQ(member->width, 300);
    EXPECT_EQ(member->memberLength, 3000);
    EXPECT_EQ(member->flangeThickness, 30);
    EXPECT_EQ(member->webThickness, 15);
    EXPECT_EQ(member->flangeOffset, 142.5);
    EXPECT_EQ(member->checkDimensions(0), DimensionsValid);
    int count = -1;
    double pitch = 0;
    member->holeRow(count, pitch);
    EXPECT_EQ(count, 0);
    const Pattern3d& m = built(*member);
    // Twelve sides and three quads at each end; the stored points are the rings, front and back in turn.
    EXPECT_EQ(m.faces.count(), 18);
    EXPECT_EQ(member->points.count(), 26);
}

TEST_F(TrayTest, TheMembersHoleRowByPitchOrByCount)
{
    struct Case {
        double pitch, count;
        int holes;
        double expectedPitch;
    } cases[] = {{400, NotGivenValue, 6, 400}, {NotGivenValue, 6, 6, 400}, {NotGivenValue, 1, 1, 0},
                 {0, NotGivenValue, 0, 0}, {NotGivenValue, 0, 0, NotGivenValue}, {1e-9, NotGivenValue, 1000, 1e-9}};
    for (const Case& c : cases) {
        auto member = make<ItemClass1355>();
        member->parameterValue(ItemClass1355::HolePitch) = c.pitch;
        member->parameterValue(ItemClass1355::HoleCount) = c.count;
        member->readDimensions();
        int count = -1;
        double pitch = 0;
        member->holeRow(count, pitch);
        EXPECT_EQ(count, c.holes) << c.pitch << " " << c.count;
        if (count > 1) {
            EXPECT_NEAR(pitch, c.expectedPitch, 1e-9);
        }
    }
    // Six holes at z = 500 ... 2500, at half the height: each goes through both faces of the web, the first
    // an ellipse (its rectangle fanned from the corners), the second a rectangle drawn as four lines.
    auto member = make<ItemClass1355>();
    member->parameterValue(ItemClass1355::HoleCount) = NotGivenValue;
    member->parameterValue(ItemClass1355::HoleDepth) = NotGivenValue;
    const Pattern3d& m = built(*member);
    int lines = 0;
    for (const Def3D* e : m.entities)
        lines += e->entityKind() == EntityLine;
    EXPECT_EQ(lines, 3 * 2 * 4) << "three rectangular holes through two faces";
    double lowest = 1e300, highest = -1e300, bottom = 1e300, top = -1e300;
    for (const Def3D* e : m.entities) {
        const auto* line = static_cast<const Def3DLine*>(e);
        lowest = std::min({lowest, line->from.z, line->to.z});
        highest = std::max({highest, line->from.z, line->to.z});
        bottom = std::min({bottom, line->from.y, line->to.y});
        top = std::max({top, line->from.y, line->to.y});
    }
    EXPECT_NEAR(bottom, -350, 1e-9);
    EXPECT_NEAR(top, -250, 1e-9);
    EXPECT_NEAR(lowest, 900 - 100, 1e-9);
    EXPECT_NEAR(highest, 2500 + 100, 1e-9);
}

TEST_F(TrayTest, TheMemberRefusesHoleRowsThatDoNotFit)
{
    struct Case {
        double pitch, count;
        int answer;
    } cases[] = {{NotGivenValue, NotGivenValue, ItemClass1355::HoleCount},
                 {100, 3, ItemClass1355::HolePitch},
                 {150, NotGivenValue, ItemClass1355::HolePitch},
                 {400, 8, ItemClass1355::HoleCount},
                 {400, 6, DimensionsValid},
                 {100, 0, DimensionsValid}};
    for (const Case& c : cases) {
        auto member = make<ItemClass1355>();
        member->parameterValue(ItemClass1355::HolePitch) = c.pitch;
        member->parameterValue(ItemClass1355::HoleCount) = c.count;
        EXPECT_EQ(member->checkDimensions(0), c.answer) << c.pitch << " " << c.count;
    }
}

TEST_F(TrayTest, AnEndCutAboutTheVerticalTiltsTheFrontRing)
{
    auto member = make<ItemClass1355>();
    member->parameterValue(ItemClass1355::FrontAcross) = 30;
    built(*member);
    // The stored points: front and back ring points in turn. At x = 0 the front moves to +150 tan 30, at
    // x = 300 to -150 tan 30; the back ring stays square.
    for (int i = 0; i + 1 < member->points.count(); i += 2) {
        const Point3D front = member->points.at(i), back = member->points.at(i + 1);
        EXPECT_NEAR(front.z, -(front.x - 150) * Tand(30), 1e-9) << i;
        EXPECT_NEAR(back.z, 3000, 1e-9) << i;
    }
    EXPECT_NEAR(member->points.at(0).z, 150 * Tand(30), 1e-9);
    EXPECT_NEAR(member->points.at(2).z, -150 * Tand(30), 1e-9);
}

TEST_F(TrayTest, TheRoundMemberIsABarOrATube)
{
    for (int tube : {0, 1}) {
        auto member = make<ItemClass1355>();
        member->optionValue(ItemClass1355::Shape) = ItemClass1355::RoundBar;
        member->optionValue(ItemClass1355::Tube) = tube;
        const Pattern3d& m = built(*member);
        EXPECT_EQ(member->width, 600) << "the width follows the diameter";
        double inner = 1e300, outer = 0;
        for (const Def3DFace* f : m.faces)
            for (const Point3D& c : f->corners) {
                const double r = std::hypot(c.x - 300, c.y);
                inner = std::min(inner, r);
                outer = std::max(outer, r);
            }
        EXPECT_NEAR(outer, 300, 1e-9);
        EXPECT_NEAR(inner, tube ? 270 : 0, 1e-9);
    }
}

// ------------------------------------------------------------------------------------------------
// The hose

TEST_F(TrayTest, AHoseWithoutAPathRunsStraightAndMeasuresIt)
{
    auto hose = make<ItemClass1333>();
    EXPECT_EQ(hose->points.count(), 0);
    const Pattern3d& m = built(*hose);
    ASSERT_EQ(hose->points.count(), 3);
    EXPECT_TRUE(hose->points.at(1).isNear(Point3D(1000, 0, 0), 1e-12));
    EXPECT_NEAR(hose->parameterValue(ItemClass1333::Length), 2000, 1e-6);
    EXPECT_NEAR(FarthestCorner(m, Point3D(1, 0, 0)).x, 2000, 1e-6);
    DynPtrArray<ConnectionPoint> points;
    EXPECT_EQ(hose->addConnectionPoints(points), 1);
    ASSERT_EQ(points.count(), 1);
    EXPECT_EQ(points.at(0)->reference, 1);
    EXPECT_EQ(points.at(0)->secondReference, 2);
    EXPECT_NEAR(points.at(0)->position, 2000, 1e-6);
}

TEST_F(TrayTest, TheHosePathDropsHairpinsAndRepeatedPoints)
{
    auto hose = make<ItemClass1333>();
    for (const Point3D& p : {Point3D(0, 0, 0), Point3D(100, 0, 0), Point3D(0, 0, 0.5), Point3D(0, 100, 0)})
        hose->addPathPoint(p, 0);
    hose->removeHairpins();
    ASSERT_EQ(hose->points.count(), 2);
    EXPECT_TRUE(hose->points.at(0).isNear(Point3D(0, 0, 0), 1e-12));
    EXPECT_TRUE(hose->points.at(1).isNear(Point3D(0, 100, 0), 1e-12));
    EXPECT_EQ(hose->pathClean, 1);
    // Within the unit tolerance of the last point: not added, and the path stays clean.
    EXPECT_EQ(hose->addPathPoint(Point3D(0, 100.0005, 0), 0), 0);
    EXPECT_EQ(hose->points.count(), 2);
    EXPECT_EQ(hose->addPathPoint(Point3D(0, 200, 0), 0), 1);
    EXPECT_EQ(hose->points.count(), 3);
    EXPECT_EQ(hose->removePathPointsNear(Point3D(0.0005, 0, 0)), 1);
    EXPECT_EQ(hose->points.count(), 2);
}

TEST_F(TrayTest, TheHoseTakesItsDiameterAndLengthByKind)
{
    auto hose = make<ItemClass1333>();
    EXPECT_EQ(hose->setValueByKind(0, 250, 0, 1), 1);
    EXPECT_EQ(hose->parameterValue(ItemClass1333::Diameter), 250);
    EXPECT_EQ(hose->setValueByKind(3, 1500, 0, 1), 1);
    EXPECT_EQ(hose->parameterValue(ItemClass1333::Length), 1500);
    EXPECT_EQ(hose->setValueByKind(0, 100, 0, 2), 0);
    EXPECT_EQ(hose->setValueByKind(3, 100, 1, 1), 0);
    EXPECT_EQ(hose->parameterValue(ItemClass1333::Diameter), 250);
    EXPECT_EQ(hose->connectorKind(0), ItemClass1333::Length);
    EXPECT_EQ(hose->connectorKind(1), ItemClass1333::Length);
}

TEST_F(TrayTest, TheHoseRunsToTheEndOfALongPath)
{
    // Twenty intervals of the resampled path (rib pitch 100: rings 50 apart over 1000): rings all along,
    // not three.
    auto hose = make<ItemClass1333>();
    hose->optionValue(ItemClass1333::RibPitch) = 100;
    for (const Point3D& p : {Point3D(0, 0, 0), Point3D(500, 0, 0), Point3D(1000, 0, 0)})
        hose->addPathPoint(p, 0);
    const Pattern3d& m = built(*hose);
    EXPECT_EQ(hose->resampledPath.count(), 21);
    EXPECT_EQ(m.faces.count(), 20 * 8);
    EXPECT_NEAR(FarthestCorner(m, Point3D(1, 0, 0)).x, 1000, 1e-6);
    // Plain and rib rings in turn: the rib rings stand 1.1 times as far from the axis.
    double widest = 0;
    for (const Def3DFace* f : m.faces)
        for (const Point3D& c : f->corners)
            widest = std::max(widest, std::hypot(c.y, c.z));
    EXPECT_NEAR(widest, 110, 1e-9);
}

TEST_F(TrayTest, AHoseAlongMinusZTurnsEveryRingOver)
{
    auto hose = make<ItemClass1333>();
    for (const Point3D& p : {Point3D(0, 0, 0), Point3D(0, 0, -500), Point3D(0, 0, -1000)})
        hose->addPathPoint(p, 0);
    const Pattern3d& m = built(*hose);
    ASSERT_GT(m.faces.count(), 0);
    // The plain ring's first point (r, 0, 0) turned half a turn about y lies at (-r, 0, z).
    const Def3DFace* first = m.faces.at(0);
    EXPECT_TRUE(first->corners[0].isNear(Point3D(-100, 0, 0), 1e-9));
    EXPECT_NEAR(hose->parameterValue(ItemClass1333::Length), 1000, 1e-6);
    // Along +y (no x component) the rings turn +z onto the direction like every other.
    auto side = make<ItemClass1333>();
    for (const Point3D& p : {Point3D(0, 0, 0), Point3D(0, 1000, 0)})
        side->addPathPoint(p, 0);
    const Pattern3d& s = built(*side);
    for (const Def3DFace* f : s.faces)
        for (const Point3D& c : f->corners)
            EXPECT_NEAR(std::hypot(c.x, c.z), c.y < 1e-9 ? 100 : std::hypot(c.x, c.z), 1e-9);
    EXPECT_NEAR(FarthestCorner(s, Point3D(0, 1, 0)).y, 1000, 1e-6);
}

// ------------------------------------------------------------------------------------------------
// The scroll casing and the pipe loop

TEST_F(TrayTest, TheScrollCasingsArcsAtItsDefaults)
{
    auto scroll = make<ItemClass1359>();
    scroll->readDimensions();
    EXPECT_EQ(scroll->a, 710);
    EXPECT_EQ(scroll->b, 700);
    EXPECT_EQ(scroll->c, 525);
    EXPECT_NEAR(scroll->phi, 20.17, 0.005);
    EXPECT_NEAR(-85 + 525 * std::sin(scroll->phi * 3.14159265358979323846 / 180), 800 - 704, 1e-9);
    EXPECT_EQ(scroll->checkDimensions(0), DimensionsValid);
    // A casing whose last arc cannot reach the mouth's inner wall is refused and draws nothing.
    scroll->parameterValue(ItemClass1359::MouthWidth) = 5000;
    EXPECT_EQ(scroll->checkDimensions(0), DimensionsRefused);
    EXPECT_EQ(built(*scroll).faces.count(), 0);
}

// The inlet box and the spigot stand on the opening and turn with the casing: the spigot on the opening's
// axis on the side the casing's top went to, the box on the other side, pointing where the casing's -y
// went (+x once the casing is turned 90 into place, +y after a further plan turn of 90).
TEST_F(TrayTest, TheScrollCasingsSpigotAndBoxFollowItsMirrorAndTurn)
{
    const double H = 555, r = 375, spigot = 200, Hb = 400, reach = 800;
    struct Case {
        int mirrored;
        double turn;
        Point3D boxReach;
    } cases[] = {{0, 0, Point3D(1, 0, 0)}, {1, 0, Point3D(1, 0, 0)}, {0, 90, Point3D(0, 1, 0)},
                 {1, 90, Point3D(0, 1, 0)}};
    for (const Case& c : cases) {
        auto scroll = make<ItemClass1359>();
        scroll->parameterValue(ItemClass1359::BoxLength) = reach;
        scroll->parameterValue(ItemClass1359::BoxWidth) = 600;
        scroll->parameterValue(ItemClass1359::BoxHeight) = Hb;
        scroll->parameterValue(ItemClass1359::SpigotLength) = spigot;
        scroll->optionValue(ItemClass1359::BoxHeightGiven) = 1;
        scroll->optionValue(ItemClass1359::Mirrored) = c.mirrored;
        scroll->parameterValue(ItemClass1359::Turn) = c.turn;
        ASSERT_EQ(scroll->checkDimensions(0), DimensionsValid);
        const Pattern3d& m = built(*scroll);
        // Above the top face (z 0) and below the bottom one (z -H): the spigot's side and the box's side.
        int spigotCorners = 0, boxCorners = 0;
        double spigotEnd = 0, boxDepth = 0, boxFar = -1e300;
        for (const Def3DFace* f : m.faces)
            for (const Point3D& p : f->corners) {
                const double out = c.mirrored ? -H - p.z : p.z;   // beyond the spigot's face
                const double in = c.mirrored ? p.z : -H - p.z;    // beyond the box's face
                if (out > 1e-6) {
                    ++spigotCorners;
                    EXPECT_NEAR(std::hypot(p.x, p.y), r, 1e-6) << c.mirrored << " " << c.turn;
                    spigotEnd = std::max(spigotEnd, out);
                } else if (in > 1e-6) {
                    ++boxCorners;
                    boxDepth = std::max(boxDepth, in);
                    boxFar = std::max(boxFar, p.dot(c.boxReach));
                }
            }
        EXPECT_GT(spigotCorners, 0);
        EXPECT_GT(boxCorners, 0);
        EXPECT_NEAR(spigotEnd, spigot, 1e-6) << c.mirrored;
        EXPECT_NEAR(boxDepth, Hb, 1e-6);
        EXPECT_NEAR(boxFar, reach, 1e-6) << c.mirrored << " " << c.turn;
    }
}

// Parameter 10 as the overall height: the box's own height is what the casing and the spigot leave, none
// builds no box, and too little is refused by parameter 10; a box shorter than the opening's radius by 8.
TEST_F(TrayTest, TheScrollCasingsBoxHeightFromTheOverallHeight)
{
    auto scroll = make<ItemClass1359>();
    const int bare = built(*scroll).faces.count();
    scroll->parameterValue(ItemClass1359::BoxLength) = 800;
    scroll->parameterValue(ItemClass1359::BoxWidth) = 600;
    scroll->parameterValue(ItemClass1359::SpigotLength) = 100;
    const int withSpigot = built(*scroll).faces.count();
    EXPECT_GT(withSpigot, bare);
    scroll->parameterValue(ItemClass1359::BoxHeight) = 555 + 100;
    scroll->readDimensions();
    EXPECT_EQ(scroll->boxHeight, 0);
    EXPECT_EQ(scroll->checkDimensions(0), DimensionsValid);
    EXPECT_EQ(built(*scroll).faces.count(), withSpigot);
    scroll->parameterValue(ItemClass1359::BoxHeight) = 555 + 100 + 300;
    scroll->readDimensions();
    EXPECT_EQ(scroll->boxHeight, 300);
    EXPECT_GT(built(*scroll).faces.count(), withSpigot);
    scroll->parameterValue(ItemClass1359::BoxHeight) = 500;
    EXPECT_EQ(scroll->checkDimensions(0), ItemClass1359::BoxHeight);
    EXPECT_EQ(built(*scroll).faces.count(), withSpigot);
    scroll->parameterValue(ItemClass1359::BoxHeight) = 1000;
    scroll->parameterValue(ItemClass1359::BoxLength) = 300;
    EXPECT_EQ(scroll->checkDimensions(0), ItemClass1359::BoxLength);
    EXPECT_EQ(built(*scroll).faces.count(), withSpigot);
}

TEST_F(TrayTest, ThePipeLoopsRunsByMode)
{
    auto loop = make<ItemClass1365>();
    loop->readDimensions();
    EXPECT_EQ(loop->f, 56);
    EXPECT_EQ(loop->a, 54);
    EXPECT_EQ(loop->b, 54);
    EXPECT_EQ(loop->c, 32);
    EXPECT_EQ(loop->e, 135);
    EXPECT_EQ(loop->checkDimensions(0), DimensionsValid);
    EXPECT_TRUE(loop->isParameterInput(ItemClass1365::RiseY));
    EXPECT_FALSE(loop->isParameterInput(ItemClass1365::SecondHeight));

    // Mode 1 with Lx = 2 (D + R5 + R6): both straight runs vanish and the loop is still valid.
    loop->optionValue(ItemClass1365::Mode) = ItemClass1365::BentInletMode;
    loop->parameterValue(ItemClass1365::SpanX) = 2 * (112 + 5 + 5);
    EXPECT_EQ(loop->checkDimensions(0), DimensionsValid);
    EXPECT_EQ(loop->a, 0);
    EXPECT_EQ(loop->c, 0);
    EXPECT_FALSE(loop->isParameterInput(ItemClass1365::RiseY));

    // No diameter: reported on it, unless a run is negative first; neither builds a face.
    loop->parameterValue(ItemClass1365::Diameter) = 0;
    EXPECT_EQ(loop->checkDimensions(0), ItemClass1365::Diameter);
    EXPECT_EQ(built(*loop).faces.count(), 0);
    loop->parameterValue(ItemClass1365::HeightY) = 1;
    EXPECT_EQ(loop->checkDimensions(0), DimensionsRefused);
    EXPECT_EQ(built(*loop).faces.count(), 0);
}

TEST_F(TrayTest, TheRoundBodysNeckAndCylinderFollowItsReach)
{
    auto body = make<ItemClass1342>();
    body->readDimensions();
    // Reach b = L - x - D2/2 = 950 - 150 - 37.5; the neck not given is a fifth of it, and the cylinder
    // r = 0.6 b + D2/2.
    const double b = 950 - 150 - 37.5;
    EXPECT_DOUBLE_EQ(body->reach, b);
    EXPECT_DOUBLE_EQ(body->e, 0.2 * b);
    EXPECT_DOUBLE_EQ(body->cylinderLength, 0.6 * b + 37.5);
    EXPECT_EQ(body->checkDimensions(0), DimensionsValid);
    EXPECT_TRUE(body->isParameterInput(ItemClass1342::RiserPlace));
    EXPECT_FALSE(body->isParameterInput(ItemClass1342::LegDiameter));
    // Standing: x is taken as 0 and calculated; the body then reaches from the riser.
    body->optionValue(ItemClass1342::Arrangement) = ItemClass1342::StandingLeg;
    body->readDimensions();
    EXPECT_EQ(body->x, 0);
    EXPECT_DOUBLE_EQ(body->reach, 950 - 37.5);
    EXPECT_FALSE(body->isParameterInput(ItemClass1342::RiserPlace));
    // A diameter of 0 is reported on it and builds no face.
    body->parameterValue(ItemClass1342::SecondDiameter) = 0;
    EXPECT_EQ(body->checkDimensions(0), ItemClass1342::SecondDiameter);
    EXPECT_EQ(built(*body).faces.count(), 0);
}

TEST_F(TrayTest, TheSweptBranchsBendFromTheOrigin)
{
    struct Case {
        int pattern;
        double angle;
        double reach, radius, px, py;
    } cases[] = {{1, 90, 600, 600, -600, 600}, {2882, 90, 300, 300, -300, 300},
                 {2882, 60, 300, 519.6152422706632, -450, 259.8076211353316}};
    for (const Case& c : cases) {
        auto swept = make<ItemClass1339>(c.pattern);
        if (c.pattern == ItemClass1339::MainRunPattern)
            swept->parameterValue(ItemClass1339::BranchAngle) = c.angle;
        swept->readDimensions();
        double A = 0, radius = 0;
        Point3D P;
        swept->workOutBend(A, radius, P);
        EXPECT_EQ(A, c.angle);
        EXPECT_NEAR(swept->branchReach, c.reach, 1e-9);
        EXPECT_NEAR(radius, c.radius, 1e-9);
        EXPECT_TRUE(P.isNear(Point3D(c.px, c.py, 0), 1e-9)) << P.x << " " << P.y;
        EXPECT_EQ(swept->checkDimensions(0), DimensionsValid);
    }
    // Pattern 1 hides the run's dimensions and reads its angle as 90; the main runs from -975 to 325.
    auto swept = make<ItemClass1339>();
    EXPECT_FALSE(swept->isParameterActive(ItemClass1339::BranchAngle));
    EXPECT_EQ(swept->category(), CategoryRound);
    EXPECT_EQ(make<ItemClass1339>(2882)->category(), CategoryRoundAlternative);
    const Pattern3d& m = built(*swept);
    Point3D low, high;
    itemtest::FaceExtents(m, low, high);
    EXPECT_NEAR(low.x, -975, 1e-9);
    EXPECT_NEAR(high.x, 325, 1e-9);
    // The bend ends square to +y at P, its end ring level at y 600; the main reaches down to -300.
    EXPECT_NEAR(high.y, 600, 1e-9);
    EXPECT_NEAR(low.y, -300, 1e-9);
}

TEST_F(TrayTest, TheVesselsConnectionsAddedOnDemand)
{
    auto vessel = make<ItemClass1358>();
    EXPECT_EQ(vessel->connectionCount(), 0);
    EXPECT_EQ(vessel->primaryDrawFlag(), 0);
    EXPECT_EQ(vessel->alternateDrawFlag(), 0);
    vessel->readDimensions();
    EXPECT_EQ(vessel->S, 1500);
    for (int i = 0; i < 5; ++i)
        vessel->optionDialog();
    EXPECT_EQ(vessel->connectionCount(), 5);
    ASSERT_EQ(vessel->connectorPairs.size(), 5u);
    EXPECT_EQ(owner.calls.back(), "addConnector 2 #5 1");
    // The rotations round the vessel: 90, 270, 0, 180, then n x 90 + 45 normalised: 495 is 135.
    const double rotations[] = {90, 270, 0, 180, 135};
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(vessel->parameterValue(4 + 5 * (n - 1) + ItemClass1358::Rotation), rotations[n - 1]) << n;
    vessel->optionValue(ItemClass1358::OutletConnection) = 5;
    EXPECT_EQ(vessel->primaryDrawFlag(), 4);
    EXPECT_TRUE(vessel->option(ItemClass1358::OutletConnection)->isValid());

    // A stored count beyond the connections the dimensions hold is held to them.
    vessel->classInts[0] = 1000000;
    EXPECT_EQ(vessel->connectionCount(), 5);
    EXPECT_GT(built(*vessel).faces.count(), 0);
    vessel->classInts[0] = -3;
    EXPECT_EQ(vessel->connectionCount(), 0);
}

TEST_F(TrayTest, AVesselWithoutDomesHasFlatDiscsAndItsWholeLengthAsShell)
{
    auto vessel = make<ItemClass1358>();
    vessel->parameterValue(ItemClass1358::FarHeight) = 0;
    vessel->parameterValue(ItemClass1358::StartHeight) = 0;
    vessel->readDimensions();
    EXPECT_EQ(vessel->S, 2000);
    const Pattern3d& m = built(*vessel);
    // Standing upright from z = 0 to 2000; each disc a fan of triangles to its centre on the axis.
    Point3D low, high;
    itemtest::FaceExtents(m, low, high);
    EXPECT_NEAR(low.z, 0, 1e-9);
    EXPECT_NEAR(high.z, 2000, 1e-9);
    int atCentre = 0;
    for (const Def3DFace* f : m.faces)
        for (const Point3D& c : f->corners)
            atCentre += std::hypot(c.x, c.y) < 1e-9;
    EXPECT_GE(atCentre, 2 * 24) << "the segment setting of the fixture";
}

// ------------------------------------------------------------------------------------------------
// The round stub

TEST_F(TrayTest, TheStubsSecondSeamStandsHalfATurnOn)
{
    auto stub = make<ItemClass1237>();
    for (int n : {16, 24, 40}) {
        stub->optionValue(ItemClass1237::SeamCount) = 1;
        EXPECT_EQ(stub->seamIndexesFor(n).size(), 1u);
        stub->optionValue(ItemClass1237::SeamCount) = 2;
        for (double angle : {0.0, 90.0}) {
            stub->optionValue(ItemClass1237::SeamAngle) = angle;
            const auto list = stub->seamIndexesFor(n);
            ASSERT_EQ(list.size(), 2u);
            EXPECT_EQ(list[0], Item::segmentIndexForAngle(angle, n, 0));
            EXPECT_EQ((list[1] - list[0] + n + 8) % (n + 8), (n + 8) / 2) << n << " " << angle;
        }
    }
    stub->optionValue(ItemClass1237::SeamCount) = 0;
    EXPECT_TRUE(stub->seamIndexesFor(24).empty());
}

TEST_F(TrayTest, TheStubsMeasuresByPattern)
{
    // d 200, L 300, a 45: the face pattern's cost measure is longer by (d / 2) / tan a.
    struct Case {
        int pattern;
        double angle, cost;
    } cases[] = {{1, 45, 300}, {16, 45, 300 + 100 / Tand(45)}, {16, 30, 300 + 100 / Tand(30)}, {16, 90, 300},
                 {24, 45, 300}, {345, 45, 300}};
    for (const Case& c : cases) {
        auto stub = make<ItemClass1237>(c.pattern);
        stub->parameterValue(ItemClass1237::Angle) = c.angle;
        EXPECT_NEAR(stub->costMeasure(), c.cost, 1e-9) << c.pattern << " " << c.angle;
        EXPECT_EQ(stub->category(), 4);
        EXPECT_EQ(stub->primaryDrawFlag(), 0);
        EXPECT_EQ(stub->alternateDrawFlag(), 1);
    }
    // Option 7: the effective measure is the length (flag 1, the point at 90) or the angle.
    auto stub = make<ItemClass1237>(16);
    int flag = -1;
    EXPECT_EQ(stub->effectiveLength(flag), 300);
    EXPECT_EQ(flag, 1);
    DynPtrArray<ConnectionPoint> points;
    ASSERT_EQ(stub->addConnectionPoints(points), 1);
    EXPECT_NEAR(points.at(0)->position, 400, 1e-9);
    EXPECT_EQ(points.at(0)->angle, 90);
    stub->optionValue(ItemClass1237::EffectiveMeasure) = 1;
    EXPECT_EQ(stub->effectiveLength(flag), 45);
    EXPECT_EQ(flag, 0);
    DynPtrArray<ConnectionPoint> angled;
    stub->addConnectionPoints(angled);
    EXPECT_EQ(angled.at(0)->angle, 45);
    // The job item's conventions move the length by (d / 2) / tan a, for patterns 16 and 345 only, through the
    // slots the job item calls when its flag changes; an angle of 0 changes nothing.
    Item& asItem = *stub;
    asItem.radiusToThroat();
    EXPECT_NEAR(stub->parameterValue(ItemClass1237::StubLength), 200, 1e-9);
    asItem.radiusToCentre();
    EXPECT_NEAR(stub->parameterValue(ItemClass1237::StubLength), 300, 1e-9);
    auto plain = make<ItemClass1237>();
    plain->radiusToThroat();
    EXPECT_EQ(plain->parameterValue(ItemClass1237::StubLength), 300);
    stub->parameterValue(ItemClass1237::Angle) = 0;
    asItem.radiusToThroat();
    EXPECT_NEAR(stub->parameterValue(ItemClass1237::StubLength), 300, 1e-9);
}

TEST_F(TrayTest, TheStubTakesItsSizesByKindAtItsEnd)
{
    auto stub = make<ItemClass1237>();
    EXPECT_EQ(stub->setValueByKind(0, 150, 1, 1), 1);
    EXPECT_EQ(stub->setValueByKind(2, 60, 1, 1), 1);
    EXPECT_EQ(stub->setValueByKind(3, 250, 1, 1), 1);
    stub->setValueByKind(0, 99, 0, 1);
    EXPECT_EQ(stub->parameterValue(ItemClass1237::StubDiameter), 150);
    EXPECT_EQ(stub->parameterValue(ItemClass1237::Angle), 60);
    EXPECT_EQ(stub->parameterValue(ItemClass1237::StubLength), 250);
}

TEST_F(TrayTest, TheStubsEndAndOpeningByVariant)
{
    // On the main, L runs along the axis from the main's top (200 / sin a from its axis); in the surface
    // convention (345 without the owner's centre-line switch) and on the face (16) it is the shortest side
    // line, the axis longer by r / tan a; the angled face (24) measures the axis.
    const double root = std::sqrt(0.5);
    struct Case {
        int pattern, setting;
        double axis;
    } cases[] = {{1, 0, 300 + 200 / root}, {345, 1, 300 + 200 / root}, {345, 0, 400 + 200 / root},
                 {16, 0, 300 + 100 / Tand(45)}, {16, 1, 300}, {24, 0, 300}};
    for (const Case& c : cases) {
        auto stub = make<ItemClass1237>(c.pattern);
        owner.setting = c.setting;
        stub->readDimensions();
        ASSERT_TRUE(stub->stub->buildable()) << c.pattern;
        EXPECT_EQ(stub->stub->onFace(), c.pattern == 16 || c.pattern == 24);
        EXPECT_NEAR(stub->stub->axisLength(), c.axis, 1e-9) << c.pattern;
        const Point3D E = stub->stub->endCentre();
        EXPECT_NEAR(E.x, c.axis * root, 1e-9);
        EXPECT_NEAR(E.y, c.axis * root, 1e-9);
        EXPECT_NEAR(stub->stub->openingLength(), 200 / root, 1e-9);
    }
    // Too short to leave the main, a stub wider than the main, an angle along it: refused by name.
    struct Refusal {
        int n;
        double value;
        int answer;
    } refusals[] = {{ItemClass1237::StubLength, 90, ItemClass1237::StubLength},
                    {ItemClass1237::StubDiameter, 500, ItemClass1237::StubDiameter},
                    {ItemClass1237::Angle, 0, ItemClass1237::Angle}, {ItemClass1237::Angle, 180, ItemClass1237::Angle},
                    {ItemClass1237::MainDiameter, 0, ItemClass1237::MainDiameter}};
    for (const Refusal& r : refusals) {
        auto stub = make<ItemClass1237>();
        stub->parameterValue(r.n) = r.value;
        EXPECT_EQ(stub->checkDimensions(0), r.answer) << r.n << " " << r.value;
        stub->buildModel(0, 1);
        stub->buildParts(0, nullptr);
    }
    EXPECT_EQ(make<ItemClass1237>()->checkDimensions(0), DimensionsValid);
}
