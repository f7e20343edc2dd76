// The mixed-section breeches: what the harness cases cannot reach: each end's section type from its
// special values, the crotch spread pattern 100 takes from the general placement, the refusals.

#include "items/further/tests/FurtherItemTest.h"

#include "items/further/ItemClass1309.h"

#include <cmath>
#include <memory>

namespace {

class MixedBreechesTest : public FurtherItemTest {
protected:
    std::unique_ptr<ItemClass1309> make(int pattern) { return FurtherItemTest::make<ItemClass1309>(pattern); }
};

TEST_F(MixedBreechesTest, SectionTypesAndChecks)
{
    const struct {
        int pattern;
        std::vector<std::pair<int, double>> values;
        int answer, main;
        double mainHeight, mainRadius;
    } cases[] = {
        {1, {}, DimensionsValid, 3, 400, 200},
        {1, {{1, 1000000}}, DimensionsValid, 2, 400, 200},
        {1, {{1, 300}, {2, 40}}, DimensionsValid, 1, 300, 40},
        {1, {{1, 300}, {2, 151}}, 2, 1, 300, 151},
        {1, {{5, 101}}, 5, 3, 400, 200},
        {1, {{8, 50}}, DimensionsValid, 3, 400, 200},
        {854, {}, DimensionsValid, 3, 400, 200},
        {854, {{16, 50}, {17, 100}}, DimensionsRefused, 3, 400, 200},
    };
    int row = 0;
    for (const auto& c : cases) {
        auto item = make(c.pattern);
        for (const auto& [n, v] : c.values)
            item->parameter(n)->value = v;
        EXPECT_EQ(item->checkDimensions(0), c.answer) << row;
        item->readDimensions();
        EXPECT_EQ(item->sectionType[0], c.main) << row;
        EXPECT_EQ(item->H[0], c.mainHeight) << row;
        EXPECT_EQ(item->R[0], c.mainRadius) << row;
        ++row;
    }
}

// Pattern 100 places its legs by their lengths from the spread S of the general placement for the same
// widths and angles (the item computes no spread of its own for it).
TEST_F(MixedBreechesTest, LengthsPlacementTakesTheGeneralSpread)
{
    auto item = make(100);
    item->readDimensions();
    const double W[3] = {item->W[0], item->W[1], item->W[2]}, A[3] = {0, item->A[1], item->A[2]};
    const MixedBreechesPlacement general = MixedBreechesGeneral(W[0], W, A);
    EXPECT_GT(general.S, W[0] / 2);
    EXPECT_DOUBLE_EQ(item->place.S, general.S);
    for (int i : {1, 2}) {
        const double a = A[i] * Pi / 180;
        EXPECT_NEAR(item->place.Y[i], std::cos(a) * item->T[i] + general.S - std::sin(a) * W[i], 1e-9) << i;
    }
    // The general placement's spread at the defaults, worked by hand: each leg's crotch line meets the axis
    // e past the main's half width.
    const double w[3] = {400, 200, 200}, angles[3] = {0, 45, 45};
    const MixedBreechesPlacement p = MixedBreechesGeneral(400, w, angles);
    const double r = Pi / 180, Y = 400 * std::cos(45 * r) + 200 - std::sin(45 * r) * 100;
    const double X = std::cos(45 * r) * 100 + 400 * std::sin(45 * r) - 200;
    const double d = 45 - std::atan2(X, Y) / r;
    const double e = std::sin(d * r) * (400 + 100 / std::tan(d * r)) / std::sin((180 - d - 45) * r);
    EXPECT_NEAR(p.S, 200 + e, 1e-9);
}

} // namespace
