// The round main with two mitred branches: the ends numbered with two per branch and the reducer's joint
// last, pattern 82's one branch, the branches checked against the main, and no branch refused without a
// first seam taken from a branch that is not there.

#include "items/branches/ItemClass1261.h"
#include "items/branches/tests/BranchTestKit.h"

#include "items/components/AngledBranchStub.h"
#include "items/components/RunWrap.h"
#include "items/model/Parameter.h"

#include <gtest/gtest.h>

namespace itemtest {
namespace {

using I1261 = ItemClass1261;

class MitredBranchesTest : public BranchItemTest {};

TEST_F(MitredBranchesTest, EndsTwoPerBranch)
{
    struct Case {
        int pattern;
        std::vector<int> sizes;   // the first size parameter of each declared end, in order
        std::vector<std::string> adds;
    } cases[] = {
        {1, {0, 0, 4, 4, 12, 12}, {}},
        {82, {0, 0, 4, 4}, {}},
        {892, {0, 20, 4, 4, 12, 12, 0}, {}},
    };
    for (const Case& c : cases) {
        auto item = makeBranchItem<ItemClass1261>(c.pattern);
        owner.calls.clear();
        item->declareConnectors();
        ASSERT_EQ(item->connectorPairs.size(), c.sizes.size()) << c.pattern;
        for (size_t i = 0; i < c.sizes.size(); ++i)
            EXPECT_EQ(item->connectorPairFirst(int(i)), c.sizes[i]) << c.pattern << " " << i;
        // Reference mode 3 for the first end of each branch and for the reducer's joint.
        std::vector<int> modes;
        for (const std::string& call : owner.calls)
            if (call.rfind("addConnector ", 0) == 0)
                modes.push_back(call.back() - '0');
        std::vector<int> expected = {1, 1, 3, 1};
        if (c.pattern != 82)
            expected.insert(expected.end(), {3, 1});
        if (c.pattern == 892)
            expected.push_back(3);
        EXPECT_EQ(modes, expected) << c.pattern;
    }
}

TEST_F(MitredBranchesTest, PatternWithOneBranch)
{
    auto item = makeBranchItem<ItemClass1261>(82);
    EXPECT_FALSE(item->isParameterActive(I1261::groupStart(1)));
    EXPECT_FALSE(item->isOptionActive(I1261::MainSeam1));
    EXPECT_FALSE(item->isOptionActive(I1261::Branch2Allowance));
    EXPECT_EQ(item->parameterValue(I1261::groupStart(0) + I1261::GroupRotation), 90);
    item->readDimensions();
    EXPECT_EQ(item->branches.count(), 1);
    EXPECT_EQ(item->checkDimensions(0), DimensionsValid);
}

TEST_F(MitredBranchesTest, BranchesCheckedAgainstTheMain)
{
    const int g1 = I1261::groupStart(0), g2 = I1261::groupStart(1);
    struct Case {
        std::vector<std::pair<int, double>> values;
        int answer;
    } cases[] = {
        {{}, DimensionsValid},
        {{{g2, 450}}, g2},
        {{{g1 + I1261::GroupAngle, 0}}, g1 + I1261::GroupAngle},
        {{{g1 + I1261::GroupAngle, 120}}, g1 + I1261::GroupAngle},
        {{{g2 + I1261::GroupLength, 20}}, g2 + I1261::GroupLength},
        {{{g1 + I1261::GroupMitreExtension, -1}}, g1 + I1261::GroupMitreExtension},
        {{{g1 + I1261::GroupOffset, 100}}, g1 + I1261::GroupOffset},
        // Both branches on top at one place: their openings overlap; half a turn apart they do not.
        {{{g2 + I1261::GroupRotation, 90}}, g2 + I1261::GroupPosition},
        {{{g2 + I1261::GroupRotation, 90}, {I1261::MainLength, 1200}, {g2 + I1261::GroupPosition, 600}},
         DimensionsValid},
        // An opening past the main's end.
        {{{g2 + I1261::GroupPosition, 500}}, g2 + I1261::GroupPosition},
        {{{g1, 0}, {g2, 0}}, DimensionsRefused},
        {{{I1261::MainLength, 10}}, I1261::MainLength},
    };
    for (const Case& c : cases) {
        auto item = makeBranchItem<ItemClass1261>(1);
        for (const auto& [n, v] : c.values)
            item->parameterValue(n) = v;
        EXPECT_EQ(item->checkDimensions(0), c.answer) << c.values.size() << " " << c.answer;
        item->developFlatPattern();
        if (c.answer != DimensionsValid)
            EXPECT_EQ(item->parts.count(), 0) << c.answer;
        else
            EXPECT_GT(item->parts.count(), 2);
    }
}

// The main's first seam: at the first branch's angle round the main, opposite it, or the option's angle;
// with no branch the option's angle, 0 for a special value.
TEST_F(MitredBranchesTest, FirstSeam)
{
    struct Case {
        double option;
        double offset;
        bool branches;
        double first;
    } cases[] = {{SpecialValueBase, 0, true, 90},   {SpecialValueBase + 1, 0, true, 270},
                 {40, 0, true, 40},                {SpecialValueBase, 100, true, 90 + 60 - 90},
                 {SpecialValueBase, 0, false, 0},  {40, 0, false, 40}};
    for (const Case& c : cases) {
        auto item = makeBranchItem<ItemClass1261>(1);
        item->optionValue(I1261::MainSeam1) = c.option;
        item->parameterValue(I1261::groupStart(0) + I1261::GroupOffset) = c.offset;
        if (!c.branches) {
            item->parameterValue(I1261::groupStart(0)) = 0;
            item->parameterValue(I1261::groupStart(1)) = 0;
        }
        item->readDimensions();
        ASSERT_FALSE(item->main->cutAngles.empty());
        EXPECT_NEAR(item->main->cutAngles[0], c.first, 1e-9) << c.option << " " << c.offset;
    }
}

} // namespace
} // namespace itemtest
