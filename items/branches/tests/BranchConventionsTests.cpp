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

TEST(BranchConventions, ConversionsRoundTrip)
{
    // r 100, R 150.
    struct Case {
        double angle, length, position, lengthOnAxis, positionOnAxis;
    } cases[] = {
        {90, 50, 200, 200, 300},
        {45, 50, 200, 362.1320, 191.4214},
        {90, 50, SpecialValueBase, 200, SpecialValueBase},
        {45, 50, SpecialValueBase, 362.1320, SpecialValueBase},
    };
    for (const Case& c : cases) {
        double length = c.length, position = c.position;
        ConvertBranchValues(100, 150, c.angle, false, BranchAngleRule::Every, length, position);
        EXPECT_NEAR(length, c.lengthOnAxis, 5e-5) << c.angle;
        EXPECT_NEAR(position, c.positionOnAxis, 5e-5) << c.angle;
        ConvertBranchValues(100, 150, c.angle, true, BranchAngleRule::Every, length, position);
        EXPECT_NEAR(length, c.length, 1e-9) << c.angle;
        EXPECT_NEAR(position, c.position, 1e-9) << c.angle;
    }
    // 1226's groups at an angle of 0 or below stay as they are.
    double length = 50, position = 200;
    ConvertBranchValues(100, 150, 0, false, BranchAngleRule::SkipNotPositive, length, position);
    EXPECT_EQ(length, 50);
    EXPECT_EQ(position, 200);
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
