// The round main with inclined round branches: the opening-length mode writing its angle back, the angle
// held short of the main's tangent, the centred position, the seam counts, the main's two seams, the ends
// and the refusals.

#include "items/branches/ItemClass1245.h"
#include "items/branches/tests/BranchTestKit.h"

#include "foundation/Trig.h"
#include "items/components/RunWrap.h"
#include "items/components/TwinFlaredBranchTap.h"
#include "items/model/Parameter.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace itemtest {
namespace {

using I1245 = ItemClass1245;

// Tests how ItemClass1245 ties a branch's angle, its opening length and its position together, and
// what it refuses. By default the angle is given and readDimensions works out the opening; with
// the ByOpening option the opening is given and the angle is written back. In both modes the angle
// used is held just below the tangent to the main, and the collars carry that held angle. The
// conversions to the centre and back rely on it too, so their round trip is tested beyond the
// limit.
class InclinedBranchesTest : public BranchItemTest {};

// Main 300, branch 150, length 100 on the surface.
TEST_F(InclinedBranchesTest, OpeningLengthGivesTheAngle)
{
    // The opening is 150 + 2 * 100 * tan a. For 200 that gives tan a = 50 / 200 = 0.25, so a =
    // 14.036; for 150 it gives 0. Openings of 250 and 300 would need 26.57 and 36.87 degrees, so
    // both end at the limit of 18.369, where the opening is about 216.4.
    struct Case {
        double opening;
        double angle;   // written into the angle parameter
    } cases[] = {{200, 14.036243}, {150, 0}, {300, 18.369}, {250, 18.369}};
    // Asking for 90 degrees returns the limit itself, which is kept 0.01 short of the tangent. The
    // branch's edge starts 75 from its axis and 150 + 100 = 250 from the main's centre, and it
    // touches the circle of radius 150 where 75 cos a + 250 sin a = 150, at a = 18.379.
    const double tangent = I1245::keepBelowTangent(150, 75, 100, 90) + 0.01;
    EXPECT_NEAR(tangent, 18.379, 1e-3);
    for (const Case& c : cases) {
        auto item = makeBranchItem<ItemClass1245>(1);
        // The mode and the opening must be set before readDimensions, which overwrites the angle
        // parameter in this mode.
        item->optionValue(I1245::ByOpening) = 1;
        item->parameterValue(I1245::Opening1) = c.opening;
        item->readDimensions();
        const double a = item->parameterValue(I1245::groupStart(0) + I1245::GroupAngle);
        EXPECT_NEAR(a, c.angle, 1e-3) << c.opening;
        EXPECT_NEAR(item->collars.at(0)->flare1, a, 1e-12) << c.opening;
        // The opening is an input, the angle worked out.
        EXPECT_TRUE(item->isParameterInput(I1245::Opening1));
        EXPECT_FALSE(item->isParameterInput(I1245::groupStart(0) + I1245::GroupAngle));
    }
}

TEST_F(InclinedBranchesTest, AngleGivesTheOpeningAndStopsShortOfTheTangent)
{
    // 15 and 18 lie below the limit and pass unchanged; 30 and 60 are both held at 18.369.
    for (const auto& [given, kept] : {std::pair{15.0, 15.0}, {18.0, 18.0}, {30.0, 18.369}, {60.0, 18.369}}) {
        auto item = makeBranchItem<ItemClass1245>(1);
        item->parameterValue(I1245::groupStart(0) + I1245::GroupAngle) = given;
        item->parameterValue(I1245::groupStart(0) + I1245::GroupPosition) = SpecialValueBase;
        item->readDimensions();
        const TwinFlaredBranchTap& c = *item->collars.at(0);
        EXPECT_NEAR(c.flare1, kept, 1e-3) << given;
        // The angle parameter keeps what the user gave; the opening follows the angle used.
        EXPECT_EQ(item->parameterValue(I1245::groupStart(0) + I1245::GroupAngle), given);
        // For 15 degrees the opening is 150 + 200 * 0.26795 = 203.59, and the centred position
        // below is (350 - 53.59) / 2 = 148.21.
        EXPECT_NEAR(item->parameterValue(I1245::Opening1), 150 + 200 * tand(c.flare1), 1e-9) << given;
        // Centred: ((L - h) - 2 l tan a) / 2.
        EXPECT_NEAR(c.position, ((500 - 150) - 200 * tand(c.flare1)) / 2, 1e-9) << given;
        EXPECT_NEAR(item->parameterValueOrFallback(I1245::groupStart(0) + I1245::GroupPosition), c.position, 1e-9);
    }
}

TEST_F(InclinedBranchesTest, SeamsOfMainAndBranches)
{
    // Choices 0 to 6 stand for 0, 1, 2, 3, 4, 6 and 8 seams, so the choice is not itself the count
    // from 5 on. Values outside that range give 2: the loop tries 7 above it and, in its last
    // round, -1 below it.
    const int counts[] = {0, 1, 2, 3, 4, 6, 8, 2, 2};
    for (int c = 0; c < 9; ++c)
        EXPECT_EQ(I1245::branchSeamCount(c == 8 ? -1 : c), counts[c]) << c;
    // The second seam lies half a turn from the first and is brought back into one turn: 270 + 180
    // = 450 becomes 90. The vectors are compared in order, so which seam comes first matters.
    struct Case {
        double option;
        std::vector<double> angles;
    } cases[] = {{SpecialValueBase + 1, {270, 90}}, {SpecialValueBase, {90, 270}}, {30, {30, 210}}};
    for (const Case& c : cases) {
        auto item = makeBranchItem<ItemClass1245>(1);
        item->optionValue(I1245::MainSeams) = 2;
        item->optionValue(I1245::MainSeam) = c.option;
        item->readDimensions();
        EXPECT_EQ(item->main->cutAngles, c.angles) << c.option;
    }
}

TEST_F(InclinedBranchesTest, Ends)
{
    // The main's ends come before the branches'. Pattern 891 differs in two places: its second end
    // carries 19, and a fifth pair follows the branches.
    struct Case {
        int pattern;
        std::vector<std::pair<int, int>> pairs;
    } cases[] = {{1, {{0, 0}, {0, 0}, {4, 4}, {10, 10}}},
                 {75, {{0, 0}, {0, 0}, {4, 4}}},
                 {751, {{0, 0}, {0, 0}, {4, 4}}},
                 {891, {{0, 0}, {19, 19}, {4, 4}, {10, 10}, {0, 0}}}};
    for (const Case& c : cases) {
        auto item = makeBranchItem<ItemClass1245>(c.pattern);
        item->declareConnectors();
        ASSERT_EQ(item->connectorPairs.size(), c.pairs.size()) << c.pattern;
        for (size_t i = 0; i < c.pairs.size(); ++i)
            EXPECT_EQ(item->connectorPairFirst(int(i)), c.pairs[i].first) << c.pattern << " " << i;
        EXPECT_EQ(item->primaryDrawFlag(), c.pattern == 751 ? 2 : 1) << c.pattern;
        EXPECT_EQ(item->length(), c.pattern == 751 ? 100 : 500) << c.pattern;
    }
}

TEST_F(InclinedBranchesTest, Refusals)
{
    const int g1 = I1245::groupStart(0), g2 = I1245::groupStart(1);
    // A position of 450 fails because 450 + 150 runs past the main's 500. Turning the second
    // branch to 90 is answered with its position, although the rotation was what changed; turned
    // to 0 it is accepted at the same position.
    struct Case {
        std::vector<std::pair<int, double>> values;
        int answer;
    } cases[] = {
        {{}, DimensionsValid},
        {{{g1, 0}, {g2, 0}}, DimensionsRefused},
        {{{g2 + I1245::GroupLength, 0}}, g2 + I1245::GroupLength},
        {{{g1 + I1245::GroupPosition, 0}}, g1 + I1245::GroupPosition},
        {{{g1 + I1245::GroupPosition, 450}}, g1 + I1245::GroupPosition},
        {{{g1 + I1245::GroupAngle, -5}}, g1 + I1245::GroupAngle},
        {{{g2 + I1245::GroupRotation, 90}}, g2 + I1245::GroupPosition},
        {{{g2 + I1245::GroupRotation, 0}}, DimensionsValid},
        {{{I1245::MainDiameter, 0}}, I1245::MainDiameter},
    };
    for (const Case& c : cases) {
        auto item = makeBranchItem<ItemClass1245>(1);
        for (const auto& [n, v] : c.values)
            item->parameterValue(n) = v;
        EXPECT_EQ(item->checkDimensions(0), c.answer) << c.values.size();
        item->developFlatPattern();
        // The valid cases must yield parts as well, so that an empty development cannot pass for a
        // correct one.
        if (c.answer != DimensionsValid)
            EXPECT_EQ(item->parts.count(), 0);
        else
            EXPECT_GT(item->parts.count(), 0);
    }
}

// To the surface and back leaves lengths, positions and angles as they were.
TEST_F(InclinedBranchesTest, SurfaceAndBack)
{
    // 5 and 15 are used as given, while 30 lies above the limit. Both directions have to shift by
    // the held angle: going out with 33.2 and coming back with 100 * tan 30 = 57.7 would leave the
    // position 24.5 off.
    for (double angle : {5.0, 15.0, 30.0}) {
        auto item = makeBranchItem<ItemClass1245>(1);
        item->parameterValue(I1245::groupStart(1) + I1245::GroupAngle) = angle;
        std::vector<double> before;
        for (int n = 0; n < 16; ++n)
            before.push_back(item->parameterValue(n));
        item->radiusToCentre();
        EXPECT_NEAR(item->parameterValue(I1245::groupStart(1) + I1245::GroupLength), 100 + 150, 1e-9);
        // 18.369 is a rounded limit, hence the wider tolerance on the position. For 15 degrees the
        // centre position is 200 + 75 + 26.79 = 301.79.
        const double used = std::min(angle, 18.369);
        EXPECT_NEAR(item->parameterValue(I1245::groupStart(1) + I1245::GroupPosition), 200 + 75 + 100 * tand(used),
                    1e-3);
        item->radiusToThroat();
        // The angle is among the values compared, so 30 must come back as 30 and not as the held
        // 18.369.
        for (int n = 0; n < 16; ++n)
            EXPECT_NEAR(item->parameterValue(n), before[size_t(n)], 1e-9) << angle << " " << n;
    }
}

} // namespace
} // namespace itemtest
