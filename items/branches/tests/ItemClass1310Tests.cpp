// The oval main with a tapered branch: the main round when its depth is not given, the branch flush with
// either side, the calculated position, the second branch of 887 made round alone, and no branch refused
// without a collar to take the seam from.

#include "items/branches/ItemClass1310.h"
#include "items/branches/tests/BranchTestKit.h"

#include "items/components/FlaredBranchTap.h"
#include "items/components/RunWrap.h"
#include "items/model/ItemValues.h"

#include <gtest/gtest.h>

#include <cmath>

namespace itemtest {
namespace {

using T1310 = ItemClass1310;
const int Tap1310 = T1310::groupStart(0);

class OvalTaperedBranchTest : public BranchItemTest {};

TEST_F(OvalTaperedBranchTest, DepthNotGivenMakesTheMainRound)
{
    auto item = makeBranchItem<T1310>(1);
    item->readDimensions();
    EXPECT_FALSE(item->main->isRound());
    item->parameterValue(T1310::MainDepth) = SpecialValueBase;
    item->readDimensions();
    EXPECT_TRUE(item->main->isRound());
    EXPECT_DOUBLE_EQ(item->R, 125);
    EXPECT_EQ(item->parameter(T1310::MainWidth)->label, 76);
}

TEST_F(OvalTaperedBranchTest, OffsetsAndPosition)
{
    struct Case {
        double offset, expected;
    } cases[] = {{SpecialValueBase, (175 - 100) / 2.0}, {SpecialValueBase + 1, (100 - 175) / 2.0}, {12, 12}};
    for (const Case& c : cases) {
        auto item = makeBranchItem<T1310>(T1310::TwoBranches);
        item->parameterValue(Tap1310 + T1310::BranchOffset) = c.offset;
        item->parameterValue(Tap1310 + T1310::BranchPosition) = SpecialValueBase;
        item->readDimensions();
        ASSERT_EQ(item->collars.count(), 2);
        EXPECT_DOUBLE_EQ(item->collars.at(0)->offset, c.expected);
        const double x = ((450 - 150) - 2 * 50 * std::tan(30 * 3.141592653589793 / 180)) / 2;
        EXPECT_NEAR(item->collars.at(0)->position, x, 1e-9);
        EXPECT_NEAR(item->parameterValueOrFallback(Tap1310 + T1310::BranchPosition), x, 1e-9);
    }
}

TEST_F(OvalTaperedBranchTest, SecondBranchMadeRoundAlone)
{
    auto item = makeBranchItem<T1310>(T1310::TwoBranches);
    item->declareConnectors();
    item->parameterValue(T1310::groupStart(1) + T1310::BranchDepth) = SpecialValueBase;
    item->readDimensions();
    ASSERT_EQ(item->connectorPairs.size(), 4u);
    const int b2 = T1310::groupStart(1);
    EXPECT_EQ(item->connectorPairs[3].first, b2);
    EXPECT_EQ(item->connectorPairs[3].second, b2);
    EXPECT_EQ(item->connectorPairs[2].first, Tap1310);
    EXPECT_EQ(item->connectorPairs[2].second, Tap1310 + 1);
    EXPECT_DOUBLE_EQ(item->collars.at(1)->depth, item->collars.at(1)->width);
}

TEST_F(OvalTaperedBranchTest, NoBranchIsRefusedAndTheSeamTakesNoCollar)
{
    for (double seam : {40.0, SpecialValueBase, SpecialValueBase + 1}) {
        auto item = makeBranchItem<T1310>(1);
        item->parameterValue(Tap1310) = 0;
        item->optionValue(T1310::MainSeam) = seam;
        EXPECT_EQ(item->checkDimensions(0), DimensionsRefused);
        EXPECT_EQ(item->mainSeamValue(), seam == 40 ? 40 : 0);
        item->developFlatPattern();
        EXPECT_EQ(item->parts.count(), 0);
    }
}

} // namespace
} // namespace itemtest
