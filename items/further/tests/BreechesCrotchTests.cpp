// The crotch solvers of the breeches with gored legs against the triangle they solve: the two bend centres
// and the crotch point; and the breeches themselves: symmetric legs at equal angles, the refusals, the ends
// numbered when a leg is absent.

#include "items/further/tests/FurtherItemTest.h"

#include "foundation/Trig.h"
#include "items/components/SegmentedBend.h"
#include "items/further/ItemClass1272.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"

#include <cmath>
#include <memory>

namespace {

class GoredBreechesTest : public FurtherItemTest {
protected:
    std::unique_ptr<ItemClass1272> make(int pattern) { return FurtherItemTest::make<ItemClass1272>(pattern); }
};

// Symmetric legs meet on the axis at equal angles; unequal ones still meet at one point, the crotch, whose
// height both legs reach.
TEST(BreechesCrotch, PairMeetsAtOneCrotchPoint)
{
    const struct {
        double M, R1, W1, R2, W2;
    } cases[] = {{700, 200, 400, 200, 400}, {700, 200, 400, 100, 400}, {500, 150, 250, 300, 350}};
    for (const auto& c : cases) {
        double d1 = 0, a1 = 0, d2 = 0, a2 = 0;
        Item::offsetArcGeometry(c.M, c.R1, c.W1, 0, c.R2, c.W2, 0, d1, a1, d2, a2);
        EXPECT_DOUBLE_EQ(d1, c.R1 + c.W1);
        EXPECT_DOUBLE_EQ(d2, c.R2 + c.W2);
        // Leg 1's centre at +(M/2 + R1), leg 2's at -(M/2 + R2): the crotch point seen from both.
        const double x1 = c.M / 2 + c.R1 - d1 * cosd(a1), y1 = d1 * sind(a1);
        const double x2 = -(c.M / 2 + c.R2) + d2 * cosd(a2), y2 = d2 * sind(a2);
        EXPECT_NEAR(x1, x2, 1e-9) << c.R2;
        EXPECT_NEAR(y1, y2, 1e-9) << c.R2;
        if (c.R1 == c.R2 && c.W1 == c.W2) {
            EXPECT_NEAR(a1, a2, 1e-12);
            EXPECT_NEAR(x1, 0, 1e-9);
        }
    }
}

// Beside an outlet the leg's heel reaches the outlet's side: R + W from the centre at M - o + R across.
TEST(BreechesCrotch, LegBesideReachesTheOutletSide)
{
    double d = 0, a = 0, remainder = 0;
    Item::offsetArcGeometryHalf(700, 400, 300, 200, 800, 0, 0, d, a, remainder, 0);
    EXPECT_DOUBLE_EQ(d, 500);
    EXPECT_NEAR(d * cosd(a), 700 + 200 - 400, 1e-9);
    EXPECT_NEAR(remainder, 800 - 500 * sind(a), 1e-9);
    Item::offsetArcGeometryHalf(700, 400, 300, 200, 800, 0, 1, d, a, remainder, 0);
    EXPECT_NEAR(d * cosd(a), 350 + 200 - 200, 1e-9);
}

// Symmetric input gives equal crotch angles and a crotch on the axis; the legs' sections at their first
// joints meet the crotch halves at the heel and the main's side.
TEST_F(GoredBreechesTest, SymmetricLegsMeetOnTheAxis)
{
    auto item = make(821);
    item->parameter(12)->value = 200;
    item->readDimensions();
    EXPECT_NEAR(item->a[1], item->a[2], 1e-9);
    EXPECT_NEAR(item->crotchAngle, 90, 1e-9);
    EXPECT_NEAR(item->crotchReach, item->d[1] * sind(item->a[1]), 1e-9);
    EXPECT_NEAR(item->overall, item->crotchReach, 1e-9);
    EXPECT_EQ(item->checkDimensions(0), DimensionsValid);
    const int n = 48, m = n + 8;
    ItemClass1272::Sections s = item->buildSections(n);
    for (int k : {1, 2}) {
        ASSERT_EQ(s.half[k].pointCount(), m + 1);
        // The crotch point, the heel of both legs' first joint, stands at the quarter mark.
        EXPECT_NEAR(s.half[k].pointAt(m / 4).x, 0, 1e-9) << k;
        EXPECT_NEAR(s.half[k].pointAt(m / 4).y, item->crotchReach, 1e-9) << k;
        EXPECT_NEAR(s.half[k].pointAt(3 * m / 4).x, k == 1 ? 350 : -350, 1e-9) << k;
        const Point3D heel = s.leg[k].pointAt(m / 4), throat = s.leg[k].pointAt(3 * m / 4);
        const Point3D C = item->legCentre(k);
        EXPECT_NEAR(heel.minus(C).length(), (item->R[k] + item->W[k]) / cosd(item->halfAngle[k]), 1e-9) << k;
        EXPECT_NEAR(throat.minus(C).length(), item->R[k] / cosd(item->halfAngle[k]), 1e-9) << k;
    }
    item->developFlatPattern();
    // Two crotch surfaces and each leg's gores after the first joined into one strip (the main's extension
    // goes to the job item as a strip, not a part).
    EXPECT_EQ(item->parts.count(), 2 + 1 + 1);
    item->option(6)->value = 1;
    item->developFlatPattern();
    EXPECT_EQ(item->parts.count(), 2 + 2 + 1);
}

TEST_F(GoredBreechesTest, PatternsAndChecks)
{
    const struct {
        int pattern, category, kind;
        int minimumGores;
        bool depthsShown;
    } patterns[] = {{821, CategoryRound, ItemKindOrdinary, 1, false},
                    {2821, CategoryRoundAlternative, ItemKindOrdinary, 8, false},
                    {2831, CategoryRound | CategoryOval, ItemKindModelOnly, 1, true},
                    {1, CategoryRound | CategoryOval, ItemKindOrdinary, 1, true}};
    for (const auto& p : patterns) {
        auto item = make(p.pattern);
        EXPECT_EQ(item->category(), p.category) << p.pattern;
        EXPECT_EQ(item->kind(), p.kind) << p.pattern;
        EXPECT_GE(item->optionValue(4), p.minimumGores) << p.pattern;
        EXPECT_GE(item->optionValue(5), p.minimumGores) << p.pattern;
        for (int n : {1, 3, 5, 7})
            EXPECT_EQ(item->isParameterActive(n), p.depthsShown) << p.pattern << " " << n;
        EXPECT_FALSE(item->isParameterActive(8)) << p.pattern;
        EXPECT_EQ(item->checkDimensions(0), DimensionsValid) << p.pattern;
        // The round forms list only the three diameters among the sizes: the main's and the legs'.
        if (!p.depthsShown) {
            std::vector<int32_t> sizes;
            for (int n = 0; n <= 7; ++n)
                if (item->isParameterActive(n))
                    sizes.push_back(item->parameter(n)->label);
            EXPECT_EQ(sizes, (std::vector<int32_t>{96, 1701, 1702})) << p.pattern;
        }
    }
    const struct {
        int pattern;
        std::vector<std::pair<int, double>> values;
        int answer;
    } checks[] = {
        // Legs too short a turn for where they start: their first gores lean into each other.
        {821, {{13, 10}, {14, 10}}, DimensionsRefused},
        // A leg given a length its heel cannot reach beside the outlet starts past half a turn.
        {1, {{9, 5}}, 6},
        {1, {{10, 5}}, 7},
        {1, {{0, 0.5}}, 0},
        {1, {{4, -1}}, 4},
    };
    for (const auto& c : checks) {
        auto item = make(c.pattern);
        for (const auto& [n, v] : c.values)
            item->parameter(n)->value = v;
        EXPECT_EQ(item->checkDimensions(0), c.answer) << c.pattern << " " << c.values.front().first;
    }
    // The overall length shown and given: each leg solved for it; one too low for leg 2 starts past half a
    // turn, and with no length of its own that answers 5.
    auto item = make(821);
    item->setParameterPrimary(8);
    item->parameter(8)->value = 5;
    item->readDimensions();
    ASSERT_TRUE(item->overallGiven);
    EXPECT_GT(NormaliseAngle(item->a[2]), 180);
    EXPECT_EQ(item->checkDimensions(0), 5);
}

// Without leg 1 leg 2 takes end 2 and the outlet end 3; the crotch is seen from leg 2.
TEST_F(GoredBreechesTest, AbsentLegRenumbersTheEnds)
{
    auto item = make(1);
    item->readDimensions();
    EXPECT_EQ(item->legEnd[2], 3);
    EXPECT_EQ(item->outletEnd, 4);
    item->parameter(4)->value = 0;
    item->readDimensions();
    EXPECT_FALSE(item->present[1]);
    EXPECT_EQ(item->legEnd[2], 2);
    EXPECT_EQ(item->outletEnd, 3);
    EXPECT_EQ(item->checkDimensions(0), DimensionsValid);
    item->developFlatPattern();
    // Leg 2's crotch surface and its one gore after the first.
    EXPECT_EQ(item->parts.count(), 2);
}

} // namespace
