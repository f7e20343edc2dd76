// The round main with two inclined round branches: the ends declared in the family's order (the branch ends
// with the size pair (p, 0) the job item reads), pattern 65's one branch, the centred position, the
// measures to the surface and back, and no branch refused.

#include "items/branches/ItemClass1240.h"
#include "items/branches/tests/BranchTestKit.h"

#include "foundation/Trig.h"
#include "items/components/TaperedBranchTap.h"
#include "items/model/Parameter.h"

#include <gtest/gtest.h>

namespace itemtest {
namespace {

using I1240 = ItemClass1240;

// Exercises ItemClass1240 in the three roles its dimensions play: as ends and seams declared to
// the owner, as collars worked out by readDimensions, and as parameters converted between centre
// and surface. The fixture's owner records the calls made to it, which is how the seams are
// counted. Refused dimensions are followed through to developFlatPattern, which must then leave no
// parts.
class InclinedTest : public BranchItemTest {};

TEST_F(InclinedTest, EndsInTheFamilysOrder)
{
    struct Case {
        int pattern;
        std::vector<std::pair<int, int>> pairs;
        size_t seams;
    } cases[] = {{1, {{0, 0}, {0, 0}, {4, 0}, {11, 0}}, 3}, {65, {{0, 0}, {0, 0}, {4, 0}}, 2}};
    for (const Case& c : cases) {
        auto item = makeBranchItem<ItemClass1240>(c.pattern);
        // Calls logged while the item was being made are dropped, so the count below covers
        // declareConnectors alone.
        owner.calls.clear();
        item->declareConnectors();
        // An assertion that stops the test, because the loop below indexes the item's pairs by the
        // length of the expected list.
        ASSERT_EQ(item->connectorPairs.size(), c.pairs.size()) << c.pattern;
        for (size_t i = 0; i < c.pairs.size(); ++i) {
            EXPECT_EQ(item->connectorPairFirst(int(i)), c.pairs[i].first) << c.pattern << " " << i;
            EXPECT_EQ(item->connectorPairSecond(int(i)), c.pairs[i].second) << c.pattern << " " << i;
        }
        // Searching backwards from position 0 can match only at the start, so this counts the
        // calls that begin with "addSeam"; each comparison adds 0 or 1. Dropping the second branch
        // takes away one seam, from 3 to 2.
        size_t seams = 0;
        for (const std::string& call : owner.calls)
            seams += call.rfind("addSeam", 0) == 0;
        EXPECT_EQ(seams, c.seams) << c.pattern;
    }
}

TEST_F(InclinedTest, PatternWithOneBranchKeepsTheSecondGroup)
{
    auto item = makeBranchItem<ItemClass1240>(65);
    const int second = I1240::groupStart(1);
    // Inactive does not mean cleared: the unused group keeps its 200 and 270, and only the collar
    // count shows that it is ignored.
    EXPECT_FALSE(item->isParameterActive(second));
    EXPECT_EQ(item->parameter(second)->value, 200);
    EXPECT_EQ(item->parameter(second + I1240::GroupRotation)->value, 270);
    item->readDimensions();
    EXPECT_EQ(item->collars.count(), 1);
}

TEST_F(InclinedTest, CentredPosition)
{
    auto item = makeBranchItem<ItemClass1240>(1);
    const int position = I1240::groupStart(0) + I1240::GroupPosition;
    // The special value asks for centring instead of giving a distance, so the position has to be
    // worked out from the other dimensions.
    item->parameterValue(position) = SpecialValueBase;
    item->parameterValue(I1240::groupStart(0) + I1240::GroupAngle) = 60;
    item->readDimensions();
    // x = ((L - d) - 2 l / tan b) / 2 with b = 90 - 60.
    const double expected = ((700 - 200) - 2 * 50 / (sind(30) / cosd(30))) / 2;
    // With these numbers 2 * 50 / tan 30 is 173.205, and half of 500 - 173.205 is 163.397. The
    // fallback and the collar must agree on it, while the parameter itself holds the special
    // value.
    EXPECT_NEAR(item->parameterValueOrFallback(position), expected, 1e-9);
    EXPECT_NEAR(item->collars.at(0)->position, expected, 1e-9);
}

TEST_F(InclinedTest, SurfaceAndBack)
{
    for (double angle : {30.0, 45.0, 80.0}) {
        auto item = makeBranchItem<ItemClass1240>(1);
        item->parameterValue(I1240::groupStart(1) + I1240::GroupAngle) = angle;
        // A special position is put among the ordinary values to see that the conversion leaves it
        // alone; adding a distance to it would turn the request for centring into something else.
        item->parameterValue(I1240::groupStart(0) + I1240::GroupPosition) = SpecialValueBase;
        std::vector<double> before;
        for (int n = 0; n < 18; ++n)
            before.push_back(item->parameterValue(n));
        item->radiusToCentre();
        // 150 is the main's radius, added to a length measured from the surface.
        EXPECT_NEAR(item->parameterValue(I1240::groupStart(1) + I1240::GroupLength), 50 + 150, 1e-9);
        EXPECT_EQ(item->parameterValue(I1240::groupStart(0) + I1240::GroupPosition), SpecialValueBase);
        item->radiusToThroat();
        for (int n = 0; n < 18; ++n)
            EXPECT_NEAR(item->parameterValue(n), before[size_t(n)], 1e-9) << angle << " " << n;
    }
}

TEST_F(InclinedTest, NoBranchAndAnglesRefused)
{
    // Both limits of the angle are refused. With the b = 90 - angle of the centred position, 90
    // gives b = 0, where 2 l / tan b has no finite value.
    struct Case {
        std::vector<std::pair<int, double>> values;
        int answer;
    } cases[] = {
        {{}, DimensionsValid},
        {{{I1240::groupStart(0), 0}, {I1240::groupStart(1), 0}}, DimensionsRefused},
        {{{I1240::groupStart(0) + I1240::GroupAngle, 90}}, I1240::groupStart(0) + I1240::GroupAngle},
        {{{I1240::groupStart(1) + I1240::GroupAngle, 0}}, I1240::groupStart(1) + I1240::GroupAngle},
        {{{I1240::MainLength, 0}}, I1240::MainLength},
    };
    for (const Case& c : cases) {
        auto item = makeBranchItem<ItemClass1240>(1);
        for (const auto& [n, v] : c.values)
            item->parameterValue(n) = v;
        EXPECT_EQ(item->checkDimensions(0), c.answer) << c.values.size();
        item->developFlatPattern();
        if (c.answer != DimensionsValid) {
            EXPECT_EQ(item->parts.count(), 0);
        }
    }
}

} // namespace
} // namespace itemtest
