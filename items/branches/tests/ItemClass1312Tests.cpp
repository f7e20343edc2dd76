// The round main with an inclined lateral branch: its length, the collar's angle and length worked out from
// the branch, the angles that have no lateral collar refused without a division by a sine of 0, and the
// branch's seams by its pieces.

#include "items/branches/ItemClass1312.h"
#include "items/branches/tests/BranchTestKit.h"

#include "foundation/Trig.h"
#include "items/components/ShoeBranchTap.h"

#include <gtest/gtest.h>

#include <cmath>

namespace itemtest {
namespace {

using L1312 = ItemClass1312;

class LateralTest : public BranchItemTest {};

TEST_F(LateralTest, CollarFromTheBranch)
{
    auto item = makeBranchItem<ItemClass1312>(1);
    EXPECT_EQ(item->length(), 300 + 350);
    item->readDimensions();
    ASSERT_NE(item->collar, nullptr);
    // m = 45, R = 150, r = 100, l = 350, o = 130.
    const double m = 45, R = 150, r = 100, l = 350, o = 130;
    const double dx = o + l * cosd(m) - r * sind(m), dy = r * cosd(m) + l * sind(m) - R;
    EXPECT_NEAR(item->theta, std::atan2(dy, dx) * 180 / 3.14159265358979323846, 1e-6);
    EXPECT_NEAR(item->lambda, l - R / sind(m) - r / (sind(m) / cosd(m)), 1e-9);
    EXPECT_NEAR(item->collar->position, 300 - 130, 1e-9);
}

TEST_F(LateralTest, AnglesWithoutALateralCollarAreRefused)
{
    struct Case {
        std::vector<std::pair<int, double>> values;
        int answer;
    } cases[] = {
        {{}, DimensionsValid},
        {{{L1312::BranchAngle, 90}}, L1312::BranchAngle},
        {{{L1312::BranchAngle, 0}}, L1312::BranchAngle},
        {{{L1312::BranchAngle, 120}}, L1312::BranchAngle},
        {{{L1312::BranchDiameter, 0}}, DimensionsRefused},
        {{{L1312::BranchLength, 100}}, L1312::BranchLength},
        {{{L1312::Length2, 0}}, L1312::Length2},
        {{{L1312::BranchExtension, -1}}, L1312::BranchExtension},
    };
    for (const Case& c : cases) {
        auto item = makeBranchItem<ItemClass1312>(1);
        for (const auto& [n, v] : c.values)
            item->parameterValue(n) = v;
        EXPECT_EQ(item->checkDimensions(0), c.answer) << c.values.size();
        EXPECT_TRUE(std::isfinite(item->lambda) && std::isfinite(item->theta));
        item->developFlatPattern();
        if (c.answer != DimensionsValid) {
            EXPECT_EQ(item->parts.count(), 0);
        }
    }
}

// One piece: the seam half-way round the outline (or at its start with option 3); two pieces: both.
TEST_F(LateralTest, BranchSeamsByPieces)
{
    struct Case {
        int pieces, seam;
        size_t splits;
    } cases[] = {{1, 0, 1}, {1, 1, 1}, {2, 0, 2}, {2, 1, 2}};
    for (const Case& c : cases) {
        auto item = makeBranchItem<ItemClass1312>(1);
        item->optionValue(L1312::BranchPieces) = c.pieces;
        item->optionValue(L1312::BranchSeam) = c.seam;
        item->developFlatPattern();
        ASSERT_NE(item->collar, nullptr);
        ASSERT_EQ(item->collar->splitList.size(), c.splits) << c.pieces << " " << c.seam;
        const int s = item->diameterRowValue(item->d);
        if (c.pieces == 1)
            EXPECT_EQ(item->collar->splitList[0], c.seam == 0 ? (s + 8) / 2 : 0);
    }
}

} // namespace
} // namespace itemtest
