// The breeches' crotch solvers against the triangle they solve: the two bend centres and the crotch point.

#include "items/further/BreechesCrotch.h"

#include "foundation/Trig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Symmetric legs meet on the axis at equal angles; unequal ones still meet at one point, the crotch, whose
// height both legs reach.
TEST(BreechesCrotch, PairMeetsAtOneCrotchPoint)
{
    const struct {
        double M, R1, W1, R2, W2;
    } cases[] = {{700, 200, 400, 200, 400}, {700, 200, 400, 100, 400}, {500, 150, 250, 300, 350}};
    for (const auto& c : cases) {
        BreechesLeg leg1, leg2;
        SolveBreechesPair(c.M, c.R1, c.W1, 0, c.R2, c.W2, 0, leg1, leg2);
        EXPECT_DOUBLE_EQ(leg1.d, c.R1 + c.W1);
        EXPECT_DOUBLE_EQ(leg2.d, c.R2 + c.W2);
        // Leg 1's centre at +(M/2 + R1), leg 2's at -(M/2 + R2): the crotch point seen from both.
        const double x1 = c.M / 2 + c.R1 - leg1.d * cosd(leg1.a), y1 = leg1.d * sind(leg1.a);
        const double x2 = -(c.M / 2 + c.R2) + leg2.d * cosd(leg2.a), y2 = leg2.d * sind(leg2.a);
        EXPECT_NEAR(x1, x2, 1e-9) << c.R2;
        EXPECT_NEAR(y1, y2, 1e-9) << c.R2;
        if (c.R1 == c.R2 && c.W1 == c.W2) {
            EXPECT_NEAR(leg1.a, leg2.a, 1e-12);
            EXPECT_NEAR(x1, 0, 1e-9);
        }
    }
}

// Beside an outlet the leg's heel reaches the outlet's side: R + W from the centre at M - o + R across.
TEST(BreechesCrotch, LegBesideReachesTheOutletSide)
{
    double remainder = 0;
    const BreechesLeg leg = SolveBreechesLegBeside(700, 400, 300, 200, 800, 0, false, remainder, 0);
    EXPECT_DOUBLE_EQ(leg.d, 500);
    EXPECT_NEAR(leg.d * cosd(leg.a), 700 + 200 - 400, 1e-9);
    EXPECT_NEAR(remainder, 800 - 500 * sind(leg.a), 1e-9);
    const BreechesLeg centred = SolveBreechesLegBeside(700, 400, 300, 200, 800, 0, true, remainder, 0);
    EXPECT_NEAR(centred.d * cosd(centred.a), 350 + 200 - 200, 1e-9);
}

} // namespace
