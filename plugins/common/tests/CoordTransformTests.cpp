// The coordinate transform: rounding, the four home corners, relative mode and the angle helpers.

#include "plugins/common/CoordTransform.h"

#include <gtest/gtest.h>

namespace {

TEST(CoordTransform, RoundsToTheResolutionHalfAwayFromZero)
{
    // 0.0004 is 0.4 of a step and drops to 0, while -0.0006 is 0.6 of a step and goes to -0.001.
    // The two values of 2.5 tell the rule from rounding to even, which would give 2 and -2.
    struct Case {
        double resolution, value, expected;
    } cases[] = {
        {0.001, 0.0004, 0}, {0.001, -0.0006, -0.001}, {1, 2.5, 3}, {1, -2.5, -3}, {0.001, 1234.5674, 1234.567},
    };
    for (const Case& c : cases) {
        CoordTransform transform;
        transform.setResolution(c.resolution);
        EXPECT_DOUBLE_EQ(transform.round(c.value), c.expected) << c.value << " at " << c.resolution;
    }
}

TEST(CoordTransform, HomeCornerBecomesTheMachineOrigin)
{
    // On this 3000 by 1500 sheet corner 0 leaves points alone, corner 1 gives (1500 - y, x),
    // corner 2 gives (y, 3000 - x) and corner 3 gives (3000 - x, 1500 - y). The unknown corner 7
    // is expected to act like corner 0.
    struct Case {
        int corner;
        double x, y, mx, my;
    } cases[] = {
        {0, 100, 200, 100, 200}, {1, 0, 1500, 0, 0}, {2, 3000, 0, 0, 0}, {3, 100, 200, 2900, 1300},
        {1, 100, 200, 1300, 100}, {2, 100, 200, 200, 2900}, {7, 100, 200, 100, 200},
    };
    for (const Case& c : cases) {
        CoordTransform transform(c.corner, 3000, 1500, 0, 0);
        transform.setOffset(0, 0, 0);
        // A new transform is relative, so absolute mode has to be asked for.
        transform.setAbsolute();
        // Starting from -1, which no case expects, shows up a conversion that leaves its outputs
        // unset; a start of 0 would hide that for the home corner cases.
        double mx = -1, my = -1;
        transform.toMachine(c.x, c.y, mx, my);
        EXPECT_DOUBLE_EQ(mx, c.mx) << "corner " << c.corner;
        EXPECT_DOUBLE_EQ(my, c.my) << "corner " << c.corner;
        double x = -1, y = -1;
        transform.fromMachine(mx, my, x, y);
        EXPECT_NEAR(x, c.x, 1e-9) << "round trip, corner " << c.corner;
        EXPECT_NEAR(y, c.y, 1e-9) << "round trip, corner " << c.corner;
    }
}

TEST(CoordTransform, RelativeModeMeasuresFromTheLastPosition)
{
    CoordTransform transform(3, 3000, 1500, 0, 0);
    transform.setOffset(0, 0, 0);
    EXPECT_FALSE(transform.isAbsolute()) << "relative when built";
    double mx = 0, my = 0;
    transform.toMachine(100.0004, 200, mx, my);
    // The first relative move is measured from machine zero, so it equals the absolute coordinate:
    // 100.0004 rounds to 100, and 3000 - 100 is 2900.
    EXPECT_DOUBLE_EQ(mx, 2900);
    transform.setCurrentPosition(100.0004, 200);
    EXPECT_NEAR(transform.currentX(), 100, 1e-9) << "the current point is the rounded round trip";
    transform.toMachine(100.0004, 200, mx, my);
    // The same point again is no move at all: the 0.0004 lost in rounding must not return as a
    // leftover.
    EXPECT_DOUBLE_EQ(mx, 0);
    EXPECT_DOUBLE_EQ(my, 0);
    transform.toMachine(110, 180, mx, my);
    // From corner 3 both axes run backwards: (110, 180) is (2890, 1320) on the machine, which less
    // (2900, 1300) is (-10, 20).
    EXPECT_DOUBLE_EQ(mx, -10);
    EXPECT_DOUBLE_EQ(my, 20);
}

// A 100 by 100 square at (100, 200) on a 3000 by 1500 sheet, by hand: the home corner is the machine's zero
// and, for corners 1 and 2, machine x runs along the drawing's y. A shop origin moves the zero from the home
// corner by its amount in the machine's axes. Relative moves are the differences of the absolute ones,
// whatever the origin, and every point reads back to the square.
TEST(CoordTransform, EveryHomeCornerPutsTheSquareOnTheTable)
{
    const double square[4][2] = {{100, 200}, {200, 200}, {200, 300}, {100, 300}};
    struct Case {
        int corner;
        double machine[4][2];   // the square's corners with the origin at the home corner
    } cases[] = {
        {0, {{100, 200}, {200, 200}, {200, 300}, {100, 300}}},
        {1, {{1300, 100}, {1300, 200}, {1200, 200}, {1200, 100}}},
        {2, {{200, 2900}, {200, 2800}, {300, 2800}, {300, 2900}}},
        {3, {{2900, 1300}, {2800, 1300}, {2800, 1200}, {2900, 1200}}},
    };
    const double origins[2][2] = {{0, 0}, {10, 20}};
    for (const Case& c : cases) {
        for (const auto& origin : origins) {
            CoordTransform absolute(c.corner, 3000, 1500, origin[0], origin[1]);
            absolute.setAbsolute();
            CoordTransform relative(c.corner, 3000, 1500, origin[0], origin[1]);
            double lastX = 0, lastY = 0;
            for (int i = 0; i < 4; ++i) {
                // With corner 1 and origin (10, 20), the first point (1300, 100) is expected at
                // (1290, 80).
                const double ex = c.machine[i][0] - origin[0], ey = c.machine[i][1] - origin[1];
                double mx = -1, my = -1;
                absolute.toMachine(square[i][0], square[i][1], mx, my);
                EXPECT_DOUBLE_EQ(mx, ex) << "corner " << c.corner << " origin " << origin[0] << " point " << i;
                EXPECT_DOUBLE_EQ(my, ey) << "corner " << c.corner << " origin " << origin[0] << " point " << i;
                // The limit is 3000 on both axes because corners 1 and 2 lay the sheet's 3000
                // width along machine y.
                EXPECT_TRUE(mx >= 0 && my >= 0 && mx <= 3000 && my <= 3000) << "on the table";
                double x = -1, y = -1;
                absolute.fromMachine(mx, my, x, y);
                EXPECT_NEAR(x, square[i][0], 1e-9) << "corner " << c.corner << " read back";
                EXPECT_NEAR(y, square[i][1], 1e-9) << "corner " << c.corner << " read back";
                // Point 0 only sets the start, as there is no earlier point to take a difference
                // from.
                if (i > 0) {
                    relative.toMachine(square[i][0], square[i][1], mx, my);
                    // The origin cancels out here: with corner 1, point 1 is (0, 100) from point 0
                    // for either origin.
                    EXPECT_DOUBLE_EQ(mx, ex - lastX) << "corner " << c.corner << " relative " << i;
                    EXPECT_DOUBLE_EQ(my, ey - lastY) << "corner " << c.corner << " relative " << i;
                    // Read back before the position moves on, since a relative pair only has
                    // meaning from the point it was measured from.
                    relative.fromMachine(mx, my, x, y);
                    EXPECT_NEAR(x, square[i][0], 1e-9) << "corner " << c.corner << " relative read back";
                    EXPECT_NEAR(y, square[i][1], 1e-9) << "corner " << c.corner << " relative read back";
                }
                relative.setCurrentPosition(square[i][0], square[i][1]);
                lastX = ex;
                lastY = ey;
            }
        }
    }
    // The home corner's own drawing point is the zero: (0, 1500) with corner 1.
    CoordTransform topLeft(1, 3000, 1500, 0, 0);
    topLeft.setAbsolute();
    double mx = -1, my = -1;
    topLeft.toMachine(0, 1500, mx, my);
    EXPECT_DOUBLE_EQ(mx, 0);
    EXPECT_DOUBLE_EQ(my, 0);
}

TEST(CoordTransform, OriginOffsetAndResolutionChange)
{
    CoordTransform transform(0, 3000.004, 1500, 10, 20);
    transform.setAbsolute();
    double mx = 0, my = 0;
    transform.toMachine(10, 20, mx, my);
    EXPECT_DOUBLE_EQ(mx, 0);
    EXPECT_DOUBLE_EQ(my, 0);
    // setResolution returns the step it replaces, so this also checks the starting step of 0.001.
    EXPECT_DOUBLE_EQ(transform.setResolution(0.01), 0.001);
    // The sheet size follows the new step: 3000.004 to the nearest 0.01 is 3000.
    EXPECT_DOUBLE_EQ(transform.width(), 3000);
}

TEST(CoordTransform, AngleHelpers)
{
    // Results are brought into the range from 0 up to but not including 360, so two full turns
    // come back as 0.
    EXPECT_DOUBLE_EQ(NormaliseDegrees(-30), 330);
    EXPECT_DOUBLE_EQ(NormaliseDegrees(720), 0);
    // 20000 is 55 turns and 200 degrees, yet 0 is expected: an angle this far out is not wrapped
    // like the others.
    EXPECT_DOUBLE_EQ(NormaliseDegrees(20000), 0);
    EXPECT_DOUBLE_EQ(Hypotenuse(3, 4), 5);
    EXPECT_DOUBLE_EQ(Hypotenuse(0, 0), 0);
    double x = 1, y = 0;
    // The point is turned in place about the origin, anticlockwise for a positive angle. The
    // results are compared with a tolerance because the cosine of 90 degrees does not come out as
    // an exact zero.
    RotatePoint(x, y, 90);
    EXPECT_NEAR(x, 0, 1e-12);
    EXPECT_NEAR(y, 1, 1e-12);
}

}
