// The round tee with two skewed branches: the skew's worked numbers, what reaches the collar, the lone
// branch, the branch along the main refused without dividing by its sine, and the dimensions set by kind.

#include "items/branches/ItemClass1344.h"
#include "items/branches/tests/BranchTestKit.h"

#include "foundation/Trig.h"
#include "items/components/StraightBranchTap.h"
#include "items/model/Parameter.h"

#include <gtest/gtest.h>

namespace itemtest {
namespace {

using I1344 = ItemClass1344;

class SkewedTeeTest : public BranchItemTest {};

TEST_F(SkewedTeeTest, SkewTurnsLengthAndAngle)
{
    // The branch's run along the main stays L * cos(angle), and the skew adds a sideways run of
    // along * tan(skew). For 100, 120 and 30: along = -50, sideways 28.87, length sqrt(100² +
    // 28.87²) = 104.08, and the angle is the arc cosine of -50 / 104.08, 118.71. At 90 degrees
    // nothing runs along the main, so no skew changes length or angle.
    struct Case {
        double length, angle, skew;
        double along, effectiveLength, effectiveAngle;
    } cases[] = {
        {100, 45, 45, 70.7107, 122.4745, 54.7356},
        {100, 45, 0, 70.7107, 100, 45},
        {100, 60, 0, 50, 100, 60},
        {100, 90, 30, 0, 100, 90},
        {100, 90, 75, 0, 100, 90},
        {100, 120, 30, -50, 104.0833, 118.7105},
    };
    for (const Case& c : cases) {
        const SkewedBranch s = SkewBranch(c.length, c.angle, c.skew);
        EXPECT_TRUE(s.valid) << c.angle << " " << c.skew;
        EXPECT_NEAR(s.along, c.along, 1e-4) << c.angle << " " << c.skew;
        EXPECT_NEAR(s.length, c.effectiveLength, 1e-4) << c.angle << " " << c.skew;
        EXPECT_NEAR(s.angle, c.effectiveAngle, 1e-4) << c.angle << " " << c.skew;
    }
    // The angle must lie strictly between 0 and 180 and the skew short of 90, where its tangent
    // has no bound.
    for (const auto& [angle, skew] : {std::pair{0.0, 10.0}, {180.0, 10.0}, {45.0, 90.0}, {-30.0, 0.0}})
        EXPECT_FALSE(SkewBranch(100, angle, skew).valid) << angle << " " << skew;
}

// The collar gets the skewed length and angle moved to the surface, and the rotation turned by the skew.
TEST_F(SkewedTeeTest, CollarStandsAtTheSkewedAngle)
{
    // The second branch keeps its own values, so two collars are expected. The first branch's
    // angle is left at 45, which gives the first row of the table above.
    auto item = makeBranchItem<ItemClass1344>(1);
    const int g = I1344::groupStart(0);
    item->parameterValue(g + I1344::GroupLength) = 100;
    item->parameterValue(g + I1344::GroupSkew) = 45;
    item->parameterValue(g + I1344::GroupPosition) = 200;
    item->readDimensions();
    ASSERT_EQ(item->collars.count(), 2);
    const StraightBranchTap& c = *item->collars.at(0);
    // b is the skewed angle, r the branch's radius and R the main's. With tan b = 1.4142 and sin b
    // = 0.8165 the length is 122.47 - 35.36 - 153.09 = -65.97 and the position 200 + 88.39 - 61.24
    // = 227.15. The length is negative and still reaches the collar: readDimensions converts, and
    // the check of sizes is a separate call.
    const double b = 54.7356103, r = 50, R = 125;
    EXPECT_NEAR(c.angle, b, 1e-6);
    EXPECT_NEAR(c.branchLength, 122.4744871 - r / tand(b) - R / sind(b), 1e-6);
    EXPECT_NEAR(c.position, 200 + R / tand(b) - r / sind(b), 1e-6);
    EXPECT_NEAR(c.rotation, 90 + 45, 1e-9);
    // The square second branch: only its rotation turns.
    item->parameterValue(I1344::groupStart(1) + I1344::GroupAngle) = 90;
    // The dimensions must be read again after the change. At 90 degrees r / tan is 0 and R / sin
    // is R, so the length is 350 - 125 = 225.
    item->readDimensions();
    EXPECT_NEAR(item->collars.at(1)->angle, 90, 1e-9);
    EXPECT_NEAR(item->collars.at(1)->branchLength, 350 - R, 1e-9);
    EXPECT_NEAR(item->collars.at(1)->rotation, 90 + 15, 1e-9);
}

TEST_F(SkewedTeeTest, RefusalsAndTheLoneBranch)
{
    // A group's first parameter is its diameter, and 0 there leaves the branch out. A bad angle or
    // skew drops only the branch concerned, so one collar remains, while a branch wider than the
    // main or an overlap is found with both collars in place. With a centred position and an angle
    // of 0 the angle must be answered.
    const int g1 = I1344::groupStart(0), g2 = I1344::groupStart(1);
    struct Case {
        std::vector<std::pair<int, double>> values;
        int answer;
        int collars;
    } cases[] = {
        {{}, DimensionsValid, 2},
        {{{g2, 0}}, DimensionsValid, 1},
        {{{g1, 0}, {g2, 0}}, DimensionsRefused, 0},
        {{{g1 + I1344::GroupAngle, 0}}, g1 + I1344::GroupAngle, 1},
        {{{g2 + I1344::GroupAngle, 180}}, g2 + I1344::GroupAngle, 1},
        {{{g2 + I1344::GroupSkew, 90}}, g2 + I1344::GroupSkew, 1},
        {{{g1 + I1344::GroupAngle, 0}, {g1 + I1344::GroupPosition, SpecialValueBase}}, g1 + I1344::GroupAngle, 1},
        {{{g1, 300}}, g1, 2},
        // Both branches at one place on the same side: their openings overlap.
        {{{g1 + I1344::GroupPosition, 250}, {g1 + I1344::GroupSkew, 15}}, g2 + I1344::GroupPosition, 2},
        {{{g1 + I1344::GroupPosition, 250}, {g1 + I1344::GroupSkew, 15}, {g1 + I1344::GroupRotation, 270}},
         DimensionsValid, 2},
        {{{I1344::MainLength, 0}}, I1344::MainLength, 0},
    };
    for (const Case& c : cases) {
        auto item = makeBranchItem<ItemClass1344>(1);
        for (const auto& [n, v] : c.values)
            item->parameterValue(n) = v;
        EXPECT_EQ(item->checkDimensions(0), c.answer) << c.values.size();
        // When the main's length is refused, the number of collars is left open.
        if (c.answer != I1344::MainLength)
            EXPECT_EQ(item->collars.count(), c.collars) << c.values.size();
        // Run for the refused cases too, though only the valid ones have their parts counted.
        item->developFlatPattern();
        // Main in one piece, a collar in one and no patch: a part each, none for a refused branch.
        if (c.answer == DimensionsValid)
            EXPECT_EQ(item->parts.count(), 1 + c.collars) << c.values.size();
    }
}

TEST_F(SkewedTeeTest, ValuesByKind)
{
    // Part 0 is the main and part 1 a branch, with number counting the branches from 1. The second
    // branch's parameters lie 8 after the first's, so 4 becomes 12 and 5 becomes 13. A third
    // branch, part 2 and kind 2 are refused.
    struct Case {
        int kind, part, number;
        int parameter;   // -1: refused
    } cases[] = {{0, 0, 1, I1344::MainDiameter}, {3, 0, 1, I1344::MainLength}, {1, 1, 1, 4}, {3, 1, 1, 5},
                 {0, 1, 2, 12},  {3, 1, 2, 13},  {2, 1, 2, -1}, {0, 2, 1, -1}, {0, 1, 3, -1}};
    for (const Case& c : cases) {
        auto item = makeBranchItem<ItemClass1344>(1);
        // The value contains the parameter's own number, such as 312 for parameter 12, so one
        // written to the wrong place shows up.
        const int answer = item->setValueByKind(c.kind, 300 + c.parameter, c.part, c.number);
        if (c.parameter < 0) {
            EXPECT_EQ(answer, 0) << c.kind << c.part << c.number;
            continue;
        }
        EXPECT_EQ(answer, 1) << c.kind << c.part << c.number;
        EXPECT_EQ(item->parameterValue(c.parameter), 300 + c.parameter) << c.kind << c.part << c.number;
    }
}

TEST_F(SkewedTeeTest, EndsAndCentreLine)
{
    auto item = makeBranchItem<ItemClass1344>(1);
    EXPECT_EQ(item->ownerSetting(), 1);
    // Drops the calls recorded while the item was made and its setting asked for.
    owner.calls.clear();
    item->declareConnectors();
    // Parameter numbers, not sizes: the main's diameter for its two ends, then each branch's
    // diameter. Both halves of a pair name the same parameter because the ends are round. The
    // order counts, as the loop compares by index.
    const std::vector<std::pair<int, int>> pairs = {{0, 0}, {0, 0}, {4, 4}, {12, 12}};
    ASSERT_EQ(item->connectorPairs.size(), pairs.size());
    for (size_t i = 0; i < pairs.size(); ++i) {
        EXPECT_EQ(item->connectorPairFirst(int(i)), pairs[i].first) << i;
        EXPECT_EQ(item->connectorPairSecond(int(i)), pairs[i].second) << i;
    }
    // Parameters 9 and 17 (the offsets) are kept inactive.
    EXPECT_FALSE(item->isParameterActive(9));
    EXPECT_FALSE(item->isParameterActive(17));
}

} // namespace
} // namespace itemtest
