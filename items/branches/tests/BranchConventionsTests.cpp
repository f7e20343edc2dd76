// The family's shared rules: category, group layout, centred positions and the two conversions, against
// the worked numbers (a length off by R / sin a misplaces the collar).

#include "items/branches/BranchConventions.h"
#include "items/model/Item.h"
#include "items/model/Parameter.h"

#include <gtest/gtest.h>

TEST(BranchConventions, CategoryAndGroupLayout)
{
    EXPECT_EQ(BranchCategory(0), CategoryRound);
    EXPECT_EQ(BranchCategory(2000), CategoryRound);
    EXPECT_EQ(BranchCategory(2001), CategoryRoundAlternative);
    const int starts[][2] = {{0, 4}, {1, 11}, {2, 21}, {3, 28}, {19, 140}};
    for (const auto& s : starts)
        EXPECT_EQ(SevenParameterGroupStart(s[0]), s[1]) << s[0];
    Item plain;
    EXPECT_EQ(BranchOutletEnd(plain), 1);
}

TEST(BranchConventions, CentredBranch)
{
    // A branch of 200 at 90 on a main 700 long (R 150): its near side at 250, its axis at 350.
    EXPECT_NEAR(CentredPositionOnSurface(700, 200, 90), 250, 1e-9);
    EXPECT_NEAR(CentredPositionOnCentreLine(700, 150, 90), 350, 1e-9);
    // Angle 0 is read as 90.
    EXPECT_NEAR(CentredPositionOnSurface(700, 200, 0), 250, 1e-9);
    EXPECT_NEAR(CentredPositionOnCentreLine(700, 150, 45), 200, 1e-9);
}

namespace {
struct ConventionGroupItem : Item {
    ConventionGroupItem()
    {
        const double values[] = {300, 100, 45, 200};
        for (int i = 0; i < 4; ++i)
            addParameter(new Parameter(i, values[i], -1, UnitKindLength));
    }
};
} // namespace

TEST(BranchConventions, GroupsConvertInPlace)
{
    ConventionGroupItem item;
    const std::vector<BranchGroupPlaces> groups = {{0, 1, 2, 3}};
    // Branch 300 (r 150) on R 150 at 45: length + 150 + 212.132, position + 212.132 - 150.
    BranchMeasuresToCentreLine(item, groups, 150, BranchAngleRule::SkipNotPositive);
    EXPECT_NEAR(item.parameterValue(1), 100 + 150 + 212.1320, 5e-5);
    EXPECT_NEAR(item.parameterValue(3), 200 + 212.1320 - 150, 5e-5);
    BranchMeasuresToSurface(item, groups, 150, BranchAngleRule::SkipNotPositive);
    EXPECT_NEAR(item.parameterValue(1), 100, 1e-9);
    EXPECT_NEAR(item.parameterValue(3), 200, 1e-9);
}
