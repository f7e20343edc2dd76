// The geometry services: seam point numbers of rectangular and round sections, the plane geometry of
// offsets and bends, the offset between two sizes, connector bands, the cutting tool's look-up and the
// questions about the owning job item.

#include "items/model/tests/DrawingTestKit.h"

#include "geometry/ElementIterator.h"

#include <cmath>

using namespace itemtest;

TEST(SeamPoints, PositionCodesOfRectangularAndRoundSections)
{
    struct Case {
        int code, type, turn90, turn180;
        std::vector<int32_t> points;
        int answer;
    } cases[] = {
        {1001, 4, 0, 1, {16, 24, 0, 8}, 4},
        {1001, 4, 1, 1, {24, 0, 8, 16}, 4},   // turned by 90: read as 1002
        {1001, 4, 0, 0, {0, 8, 16, 24}, 4},
        {1002, 4, 1, 0, {0, 8, 16, 24}, 4},
        {1000, 2, 0, 0, {31, 15}, 2},
        {1000, 4, 1, 0, {7, 9, 23, 25}, 4},
        {1003, 4, 0, 0, {4, 12, 20, 28}, 4},
        {1003, 2, 0, 0, {4, 20}, 2},
        {1002, 1, 0, 0, {8}, 1},
        {1005, 4, 0, 0, {}, 2},
        {999, 4, 0, 0, {}, -4},
    };
    Item item;
    for (const Case& c : cases) {
        std::vector<int32_t> list = {77};
        EXPECT_EQ(item.seamPositionPoints(c.code, c.type, list, 24, c.turn90, c.turn180), c.answer) << c.code;
        EXPECT_EQ(list, c.points) << c.code << " type " << c.type << " turn90 " << c.turn90;
    }
}

TEST(SeamPoints, LayoutsFromAStartPoint)
{
    struct Case {
        int start, type;
        std::vector<int32_t> points, labels;
    } cases[] = {
        {0, 4, {0, 8, 16, 24}, {1532, 1529, 1531, 1530}},
        {0, 2, {0, 16}, {1189, 1191}},
        {16, 4, {16, 24, 0, 8}, {1531, 1530, 1532, 1529}},
        {8, 2, {8, 24}, {1353, 1352}},
        {15, 4, {15, 17, 31, 1}, {1353, 1191, 1352, 1189}},
        {9, 2, {9, 25}, {1531, 1532}},
        {1, 4, {1, 9, 17, 25}, {1532, 1529, 1531, 1530}},
        {4, 4, {4, 12, 20, 28}, {1189, 1353, 1191, 1352}},
        {5, 4, {5}, {}},
        {0, 3, {0}, {}},
    };
    Item item;
    for (const Case& c : cases) {
        std::vector<int32_t> list, labels = {1};
        item.seamPointsFrom(c.start, c.type, list, 24, &labels);
        EXPECT_EQ(list, c.points) << c.start << " type " << c.type;
        EXPECT_EQ(labels, c.labels) << c.start << " type " << c.type;
    }
    std::vector<int32_t> list = {3};
    item.pointsAtAngles(45, 4, list, 24);
    EXPECT_EQ(list, (std::vector<int32_t>{3, 4, 12, 20, 28}));
    list.clear();
    item.pointsAtAngles(0, 8, list, 8);   // 8 segments: 45 and 90 numbered apart, none twice
    EXPECT_EQ(list, (std::vector<int32_t>{0, 2, 4, 6, 8, 10, 12, 14}));
}

TEST_F(DrawingTest, PlaneGeometryOfBendsAndOffsets)
{
    EXPECT_NEAR(Item::mitreLength(600, 600, 100, 90), 700, 1e-9);
    EXPECT_NEAR(Item::mitreLength(600, 800, 100, 90), 700, 1e-9);
    double first = 0, second = 0;
    Item::offsetSideLengths(600, 800, 90, 700, first, second, 700, 100, 100);
    EXPECT_NEAR(first, 300, 1e-9);
    EXPECT_NEAR(second, 100, 1e-9);
    Item::offsetSideLengths(800, 600, 90, 700, first, second, 700, 100, 100);
    EXPECT_NEAR(first, 100, 1e-9);
    EXPECT_NEAR(second, 300, 1e-9);
    // A return bend of 180 degrees: the heel takes the mean width, no straight is added and nothing divides by
    // 0; a heel radius other than the computed one has no finite straight there and fails the calculation.
    EXPECT_NEAR(Item::mitreLength(600, 800, 100, 180), 800, 1e-9);
    EXPECT_NEAR(Item::mitreLength(600, 600, 100, 180), 700, 1e-9);
    Item::offsetSideLengths(800, 600, 180, 800, first, second, 800, 100, 120);
    EXPECT_NEAR(first, 100, 1e-9);
    EXPECT_NEAR(second, 120, 1e-9);
    EXPECT_EQ(TakeMathError(), 0);
    Item::offsetSideLengths(800, 600, 180, 700, first, second, 800, 100, 120);
    EXPECT_EQ(TakeMathError(), 1);

    double length = 5, angle = 5;
    EXPECT_EQ(item->tangentHalfAngle(100, 0, 50, length, angle), 1);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(angle, 0);
    EXPECT_EQ(item->tangentHalfAngle(300, 250, 100, length, angle), 0) << "a above the hypotenuse";
    EXPECT_EQ(item->tangentHalfAngle(100, 50, -1, length, angle), 0);
    // A tangent from a point 200 across and 0 up to a circle of radius 100: the turn is twice the half
    // angle, and the tangent length follows from it.
    ASSERT_EQ(item->tangentHalfAngle(100, 100, 200, length, angle), 1);
    EXPECT_NEAR(angle, (90 - std::acos(0.5) * RadiansToDegrees) / 2, 1e-9);
    EXPECT_NEAR(length, 100 * tand(angle), 1e-9);

    double value = 0;
    struct Same {
        double a, b, c, d;
        int answer;
        double value;
    } same[] = {{0, 0, 0, 0, 1, 0}, {5, 0, 5, 5, 1, 5}, {5, 6, 0, 0, 0, 6}, {0, 0, 0, 7, 1, 0}, {3, 0, 0, 4, 0, 3}};
    for (const Same& c : same) {
        EXPECT_EQ(Item::sameNonZero(c.a, c.b, c.c, c.d, value), c.answer) << c.a << c.b << c.c << c.d;
        EXPECT_EQ(value, c.value);
    }
    EXPECT_EQ(Item::centreOffset(100, 500, 300), 200);
    EXPECT_EQ(Item::centreOffsetSwapped(100, 300, 500), 200);
    EXPECT_EQ(Item::centreOffset(SpecialValueBase + 2, 500, 300), SpecialValueBase + 2);
}

// Connector 1 takes 12 and connector 2 takes 20 off the lengths at a bend.
TEST_F(DrawingTest, AllowancesAtABendComeOffTheLengthsAndThenTheOffset)
{
    double a = 100, b = 80, offset = 50;
    item->absorbConnectorAllowances(1, 2, a, b, 90, offset);
    EXPECT_EQ(a, 88);
    EXPECT_EQ(b, 60);
    EXPECT_EQ(offset, 50) << "lengths larger than both allowances are only shortened";

    // Leg A is 7 short of its allowance: the offset moves by sin 90 x 7 / (1 - cos 90) and leg B takes
    // the rest.
    a = 5, b = 80, offset = 50;
    item->absorbConnectorAllowances(1, 2, a, b, 90, offset);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 67);
    EXPECT_NEAR(offset, 43, 1e-9);
    // Straight on there is no bend to take the allowance up: the calculation fails instead of dividing by 0.
    a = 5, b = 80, offset = 50;
    item->absorbConnectorAllowances(1, 2, a, b, 0, offset);
    EXPECT_EQ(offset, 50);
    EXPECT_EQ(TakeMathError(), 1);
}

TEST_F(DrawingTest, OffsetBetweenTwoSizes)
{
    item->addParameter(new Parameter(0, 40));
    item->addOption(new RangeOption(0, 0, 0, 3, 360));
    struct Case {
        double parameter, option;
        int setting;
        double answer;
    } cases[] = {
        {SpecialValueBase, 0, 0, 200}, {SpecialValueBase + 1, 0, 0, 0}, {SpecialValueBase + 2, 0, 0, 100},
        {40, 0, 0, 40},  {40, 1, 0, -40}, {40, 2, 0, 240}, {40, 3, 0, 160},
        {40, 3, 1, 140},   // the owner's measuring convention: from the centre line
    };
    for (const Case& c : cases) {
        item->parameter(0)->value = c.parameter;
        item->option(0)->value = c.option;
        owner.setting = c.setting;
        EXPECT_NEAR(item->offsetValue(0, 0, 500, 300), c.answer, 1e-9) << c.parameter << " option " << c.option;
    }
}

TEST_F(DrawingTest, OffsetFittingTrianglesClose)
{
    // Radii of 350 and 250 about centres 500 apart across and level: the triangle of the two radii and
    // the distance closes.
    double P = 0, angleP = 0, Q = 0, angleQ = 0;
    Item::offsetArcGeometry(100, 200, 150, 0, 200, 50, 0, P, angleP, Q, angleQ);
    EXPECT_EQ(P, 350);
    EXPECT_EQ(Q, 250);
    EXPECT_NEAR(350 * cosd(angleP) + 250 * cosd(angleQ), 500, 1e-9);
    EXPECT_NEAR(350 * sind(angleP), 250 * sind(angleQ), 1e-9);

    double r = 0, angle = 0, rest = 0;
    Item::offsetArcGeometryHalf(250, 200, 150, 50, 900, 100, 0, r, angle, rest, 0);
    EXPECT_EQ(r, 200);
    EXPECT_NEAR(angle, 60, 1e-9);
    EXPECT_NEAR(rest, 800 - 200 * sind(60), 1e-9);
}

TEST_F(DrawingTest, ConnectorBandsAreTwoEqualParts)
{
    item->drawConnectorBandParts(400, 300, 50, 1, 3, 4);
    ASSERT_EQ(item->parts.count(), 2);
    for (Part* part : item->parts) {
        Extent box;
        part->island(0)->extents(box, MaskContour);
        EXPECT_NEAR(box.max.x - box.min.x, 150 * Pi, 1e-9);
        EXPECT_NEAR(part->island(0)->signedArea(), 150 * Pi * 50, 1e-6);
    }
    DumpOutlines("connector_band", *item->parts.at(0), 150 * Pi * 50);
    item->drawConnectorBandParts(0, 300, 50, 1, 3, 4);
    EXPECT_EQ(item->parts.count(), 2);
}

namespace {

bool FixtureCutTool(int material, int gauge, double& value)
{
    if (material == -1)
        return false;
    value = material * 10 + gauge + 0.2;
    return true;
}

} // namespace

TEST_F(DrawingTest, CutToolDimensionComesThroughTheLookUp)
{
    EXPECT_EQ(item->cutToolDimension(), 0) << "no tool tables";
    TheItemModelHooks().cutToolDimension = FixtureCutTool;
    owner.material = {3, 1};
    EXPECT_NEAR(item->cutToolDimension(), 31.2, 1e-12);
    Item alone;
    EXPECT_EQ(alone.cutToolDimension(), 0);
}

TEST_F(DrawingTest, PassesAndWallsOfTheOwner)
{
    struct Case {
        bool doubleWalled;
        int thickness, firstSide, secondPass;
        int draws;
    } cases[] = {
        {false, 0, 0, 0, 1}, {false, 0, 0, 1, 0}, {true, 0, 1, 0, 0}, {true, 0, 1, 1, 1},
        {true, 0, 2, 0, 1},  {true, 0, 2, 1, 0},  {true, 1, 1, 0, 1},   // thickness mode: no double wall
    };
    for (const Case& c : cases) {
        owner.doubleWalled = c.doubleWalled;
        takeoff().thicknessMode = c.thickness;
        owner.sides[0] = c.firstSide;
        item->secondPass = c.secondPass;
        EXPECT_EQ(item->drawsThisPass(), c.draws) << c.doubleWalled << c.thickness << c.firstSide << c.secondPass;
    }
    item->stateBits = 2;
    EXPECT_EQ(item->variantBit(), 1);
    item->addParameter(new Parameter(0, 40));
    EXPECT_EQ(item->hasOpenSecondaryParameter(), 0);
    item->setParameterSecondary(0);
    EXPECT_EQ(item->hasOpenSecondaryParameter(), 1);
}
