// The lengths of an inclined branch, the offset by a tangent, the null-safe component list and the item's
// length and position conversions built on them.

#include "foundation/DynPtrArray.h"
#include "foundation/Trig.h"
#include "items/model/BranchGeometry.h"
#include "items/model/Item.h"
#include "items/model/Parameter.h"

#include <gtest/gtest.h>

TEST(BranchGeometry, LengthsAtAngleTable)
{
    struct Case {
        double a, b, c;
        double out[4];
        int flag;
    } cases[] = {
        // A square branch: exact zeros and no maths error, so a square tee stays valid.
        {50, 150, 90, {50, 0, 0, 150}, 0},
        {50, 150, 45, {70.7107, 50, 150, 212.1320}, 0},
        {50, 150, 135, {70.7107, -50, -150, 212.1320}, 0},
        // Along the main: flagged, and nothing at infinity.
        {50, 150, 0, {0, 0, 0, 0}, 1},
        {50, 150, 180, {0, 0, 0, 0}, 1},
    };
    for (const Case& c : cases) {
        TakeMathError();
        double out[4] = {-1, -1, -1, -1};
        LengthsAtAngle(c.a, c.b, c.c, out[0], out[1], out[2], out[3]);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(out[i], c.out[i], 5e-5) << "angle " << c.c << " out" << i + 1;
        EXPECT_EQ(TakeMathError(), c.flag) << "angle " << c.c;
    }
}

TEST(BranchGeometry, IfPositiveKeepsTheCallersValuesAtZeroAndBelow)
{
    for (double angle : {0.0, -30.0}) {
        double out[4] = {1, 2, 3, 4};
        LengthsAtAngleIfPositive(50, 150, angle, out[0], out[1], out[2], out[3]);
        EXPECT_EQ(out[0], 1);
        EXPECT_EQ(out[3], 4);
        EXPECT_EQ(TakeMathError(), 0);
    }
    double out[4] = {};
    LengthsAtAngleIfPositive(50, 150, 45, out[0], out[1], out[2], out[3]);
    EXPECT_NEAR(out[3], 212.1320, 5e-5);
}

TEST(BranchGeometry, OffsetByTangent)
{
    double out = 0;
    OffsetByTangent(50, 45, 100, out);
    EXPECT_NEAR(out, 150, 1e-9);
    OffsetByTangent(50, 0, 100, out);
    EXPECT_EQ(out, 50);
}

TEST(BranchGeometry, ComponentListOutOfRangeReadsNull)
{
    int a = 1, b = 2;
    DynPtrArray<int> list(false);
    EXPECT_EQ(list.at(0), nullptr);
    list.insertAt(&a, -1);
    list.insertAt(&b, -1);
    EXPECT_EQ(list.at(-1), nullptr);
    EXPECT_EQ(list.at(2), nullptr);
    // The shared slot handed out of range holds null again at the next bad read, and a good read is its own.
    list.at(5) = &a;
    EXPECT_EQ(list.at(7), nullptr);
    EXPECT_EQ(list.at(1), &b);
    EXPECT_EQ(list.at(0), &a);
}

namespace {
// An item with a branch length at 0 and a branch position at 1.
struct ShiftItem : Item {
    ShiftItem(double length, double position)
    {
        addParameter(new Parameter(0, length, 1090, UnitKindLength));
        addParameter(new Parameter(1, position, 1048, UnitKindLength));
    }
};
} // namespace

// The two measuring conventions, r 100 and R 150: a length off by R / sin a misplaces the collar.
TEST(BranchGeometry, ConversionsRoundTrip)
{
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
        ConvertBranchMeasures(100, 150, c.angle, false, false, length, position);
        EXPECT_NEAR(length, c.lengthOnAxis, 5e-5) << c.angle;
        EXPECT_NEAR(position, c.positionOnAxis, 5e-5) << c.angle;
        ConvertBranchMeasures(100, 150, c.angle, true, false, length, position);
        EXPECT_NEAR(length, c.length, 1e-9) << c.angle;
        EXPECT_NEAR(position, c.position, 1e-9) << c.angle;
    }
    // Only at angles above 0 when asked: such a group stays as it is.
    double length = 50, position = 200;
    ConvertBranchMeasures(100, 150, 0, false, true, length, position);
    EXPECT_EQ(length, 50);
    EXPECT_EQ(position, 200);
    EXPECT_EQ(TakeMathError(), 0);
}

TEST(BranchGeometry, ShiftToEdgeConvertsTheItemsParameters)
{
    // Main 300, branch 200 at 45: to the centre line and back.
    ShiftItem item(50, 200);
    item.shiftToEdgeB(300, 200, 0, 45, 1);
    EXPECT_NEAR(item.parameterValue(0), 362.1320, 5e-5);
    EXPECT_NEAR(item.parameterValue(1), 191.4214, 5e-5);
    item.shiftToEdgeA(300, 200, 0, 45, 1);
    EXPECT_NEAR(item.parameterValue(0), 50, 1e-9);
    EXPECT_NEAR(item.parameterValue(1), 200, 1e-9);
}

TEST(BranchGeometry, ShiftAlongByHalfSizeAndTangent)
{
    struct Case {
        int mode;
        double b, c, value, d, guard, shifted;
    } cases[] = {
        {2, 100, 60, 200, 45, 0, 200 + 50 + 30},
        // OffsetByTangent(30, 45, 200) = 230.
        {1, 100, 60, 200, 45, 0, 200 + 50 + 230},
        {1, 100, 60, 200, 45, SpecialValueBase, 250},
    };
    for (const Case& c : cases) {
        ShiftItem item(c.value, c.guard);
        item.shiftAlongA(c.mode, c.b, c.c, 0, c.d, 1);
        EXPECT_NEAR(item.parameterValue(0), c.shifted, 1e-9) << c.mode;
        ShiftItem back(c.value, c.guard);
        back.shiftAlongB(c.mode, c.b, c.c, 0, c.d, 1);
        EXPECT_NEAR(back.parameterValue(0), 2 * c.value - c.shifted, 1e-9) << c.mode;
    }
}
