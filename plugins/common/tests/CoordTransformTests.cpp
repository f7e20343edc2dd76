// The coordinate transform: rounding, the four home corners, relative mode and the angle helpers.

#include "plugins/common/CoordTransform.h"

#include <gtest/gtest.h>

namespace {

TEST(CoordTransform, RoundsToTheResolutionHalfAwayFromZero)
{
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
        transform.setAbsolute();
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
    EXPECT_DOUBLE_EQ(mx, 2900);
    transform.setCurrentPosition(100.0004, 200);
    EXPECT_NEAR(transform.currentX(), 100, 1e-9) << "the current point is the rounded round trip";
    transform.toMachine(100.0004, 200, mx, my);
    EXPECT_DOUBLE_EQ(mx, 0);
    EXPECT_DOUBLE_EQ(my, 0);
    transform.toMachine(110, 180, mx, my);
    EXPECT_DOUBLE_EQ(mx, -10);
    EXPECT_DOUBLE_EQ(my, 20);
}

TEST(CoordTransform, OriginOffsetAndResolutionChange)
{
    // The origin is given in sheet coordinates: it becomes the machine's zero whatever the corner.
    CoordTransform flipped(3, 3000, 1500, 100, 200);
    flipped.setAbsolute();
    double fx = -1, fy = -1;
    flipped.toMachine(100, 200, fx, fy);
    EXPECT_DOUBLE_EQ(fx, 0);
    EXPECT_DOUBLE_EQ(fy, 0);

    CoordTransform transform(0, 3000.004, 1500, 10, 20);
    transform.setAbsolute();
    double mx = 0, my = 0;
    transform.toMachine(10, 20, mx, my);
    EXPECT_DOUBLE_EQ(mx, 0);
    EXPECT_DOUBLE_EQ(my, 0);
    EXPECT_DOUBLE_EQ(transform.setResolution(0.01), 0.001);
    EXPECT_DOUBLE_EQ(transform.width(), 3000);
}

TEST(CoordTransform, AngleHelpers)
{
    EXPECT_DOUBLE_EQ(NormaliseDegrees(-30), 330);
    EXPECT_DOUBLE_EQ(NormaliseDegrees(720), 0);
    EXPECT_DOUBLE_EQ(NormaliseDegrees(20000), 0);
    EXPECT_DOUBLE_EQ(Hypotenuse(3, 4), 5);
    EXPECT_DOUBLE_EQ(Hypotenuse(0, 0), 0);
    double x = 1, y = 0;
    RotatePoint(x, y, 90);
    EXPECT_NEAR(x, 0, 1e-12);
    EXPECT_NEAR(y, 1, 1e-12);
}

}
