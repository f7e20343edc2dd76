// The round main with tapered round branches: the main length worked out for pattern 81, the position moved
// by the taper's reach on the centre line, the measures to the surface and back, the two pieces per group
// of patterns 379 and 383, the branch piece without a main, no branch refused, and the openings kept on the
// main and apart.

#include "items/branches/ItemClass1244.h"
#include "items/branches/tests/BranchTestKit.h"

#include "foundation/Trig.h"
#include "items/components/FlaredBranchTap.h"
#include "items/components/RunWrap.h"
#include "items/model/BranchGeometry.h"
#include "items/model/Parameter.h"

#include <gtest/gtest.h>

namespace itemtest {
namespace {

using I1244 = ItemClass1244;

class TaperedBranchesTest : public BranchItemTest {};

TEST_F(TaperedBranchesTest, PatternsShapeTheGroups)
{
    struct Case {
        int pattern;
        double mainLength;
        std::vector<std::pair<double, double>> collars;   // offset, rotation
    } cases[] = {
        {1, 500, {{0, 90}, {0, 90}}},
        {62, 500, {{0, 90}}},
        {81, 2 * 100 * tand(45) + 200, {{0, 90}}},
        {379, 500, {{0, 90}, {0, 270}}},
        {383, 500, {{-50, 90}, {50, 270}}},
        {886, 2 * 100 * tand(45) + 200, {{0, 90}}},
    };
    for (const Case& c : cases) {
        auto item = makeBranchItem<ItemClass1244>(c.pattern);
        item->readDimensions();
        EXPECT_NEAR(item->L, c.mainLength, 1e-9) << c.pattern;
        ASSERT_EQ(size_t(item->collars.count()), c.collars.size()) << c.pattern;
        for (size_t i = 0; i < c.collars.size(); ++i) {
            EXPECT_NEAR(item->collars.at(int(i))->offset, c.collars[i].first, 1e-9) << c.pattern << " " << i;
            EXPECT_NEAR(item->collars.at(int(i))->rotation, c.collars[i].second, 1e-9) << c.pattern << " " << i;
        }
        EXPECT_EQ(item->hasMainDuct(), c.pattern != 886);
        EXPECT_EQ(item->primaryDrawFlag(), c.pattern == 886 ? 2 : 1);
        EXPECT_EQ(item->length(), c.pattern == 886 ? 100 : item->parameterValue(I1244::MainLength)) << c.pattern;
        EXPECT_EQ(item->direct, I1244::directPattern(c.pattern));
    }
}

// Pattern 81: the centred piece fills the main from end to end.
TEST_F(TaperedBranchesTest, CentredPiece)
{
    auto item = makeBranchItem<ItemClass1244>(81);
    item->readDimensions();
    EXPECT_NEAR(item->collars.at(0)->position, 0, 1e-9);
    EXPECT_NEAR(item->collars.at(0)->footprint, item->L, 1e-9);
}

// A position given on the centre line stands at the middle of the opening: the collar gets it less
// OffsetByTangent(d / 2, t, l), the fallback shows the given value.
TEST_F(TaperedBranchesTest, CentreLinePositionAndBack)
{
    for (double taper : {10.0, 30.0, 45.0}) {
        auto item = makeBranchItem<ItemClass1244>(1);
        const int g1 = I1244::groupStart(0), g2 = I1244::groupStart(1);
        item->parameterValue(g1 + I1244::GroupTaper) = taper;
        item->parameterValue(g2 + I1244::GroupTaper) = taper / 2;
        std::vector<double> before;
        for (int n = 0; n < 26; ++n)
            before.push_back(item->parameterValue(n));
        item->radiusToCentre();
        double s = 0;
        OffsetByTangent(100, taper, 100, s);
        EXPECT_NEAR(item->parameterValue(g1 + I1244::GroupLength), 100 + 150, 1e-9);
        EXPECT_NEAR(item->parameterValue(g1 + I1244::GroupPosition), 200 + s, 1e-9);
        owner.setting = 1;
        item->readDimensions();
        EXPECT_NEAR(item->collars.at(0)->position, 200, 1e-9) << taper;
        EXPECT_NEAR(item->collars.at(0)->branchLength, 100, 1e-9) << taper;
        EXPECT_NEAR(item->parameterValueOrFallback(g1 + I1244::GroupPosition), 200 + s, 1e-9) << taper;
        owner.setting = 0;
        item->radiusToThroat();
        for (int n = 0; n < 26; ++n)
            EXPECT_NEAR(item->parameterValue(n), before[size_t(n)], 1e-9) << taper << " " << n;
    }
}

TEST_F(TaperedBranchesTest, NoBranchRefused)
{
    for (int pattern : {1, 81, 886}) {
        auto item = makeBranchItem<ItemClass1244>(pattern);
        item->parameterValue(I1244::groupStart(0)) = 0;
        item->parameterValue(I1244::groupStart(1)) = 0;
        EXPECT_EQ(item->checkDimensions(0), DimensionsRefused) << pattern;
        // The seam has no piece to start from: the option's plain angle.
        if (item->hasMainDuct()) {
            ASSERT_FALSE(item->main->cutAngles.empty());
            EXPECT_EQ(item->main->cutAngles[0], 0);
        }
        item->developFlatPattern();
        EXPECT_EQ(item->parts.count(), 0) << pattern;
    }
}

// An opening past the main's end, or two over each other, would cut the blank apart: refused by the
// position, and nothing is developed.
TEST_F(TaperedBranchesTest, OpeningsStayOnTheMainAndApart)
{
    const int g1 = I1244::groupStart(0), g2 = I1244::groupStart(1);
    struct Case {
        std::vector<std::pair<int, double>> values;
        int answer;
    } cases[] = {
        {{}, g1 + I1244::GroupPosition},
        {{{g1 + I1244::GroupPosition, 50}, {g2 + I1244::GroupPosition, 50}}, g2 + I1244::GroupPosition},
        {{{g1 + I1244::GroupPosition, 50}, {g2 + I1244::GroupPosition, 50}, {g2 + I1244::GroupRotation, 270}},
         DimensionsValid},
        {{{g1 + I1244::GroupPosition, 50}, {g2, 0}}, DimensionsValid},
        {{{g1 + I1244::GroupPosition, 0}, {g2, 0}}, g1 + I1244::GroupPosition},
    };
    for (const Case& c : cases) {
        auto item = makeBranchItem<ItemClass1244>(1);
        for (const auto& [n, v] : c.values)
            item->parameterValue(n) = v;
        EXPECT_EQ(item->checkDimensions(0), c.answer) << c.values.size();
        item->developFlatPattern();
        EXPECT_EQ(item->parts.count() > 0, c.answer == DimensionsValid) << c.values.size();
    }
}

} // namespace
} // namespace itemtest
