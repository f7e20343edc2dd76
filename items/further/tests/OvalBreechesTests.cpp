// The oval breeches: what the harness cases cannot reach: the mitred turn fitted for a heel against its
// closed form, the angle modes, the refusals by index.

#include "items/further/tests/FurtherItemTest.h"

#include "items/further/ItemClass1259.h"

#include <cmath>
#include <memory>

namespace {

class OvalBreechesTest : public FurtherItemTest {
protected:
    std::unique_ptr<ItemClass1259> make() { return FurtherItemTest::make<ItemClass1259>(1); }
};

// A rise equal to the width over a run of w sqrt 2 turns by 45 degrees (arccos of w over the run); a width
// beyond the distance to bridge, or a negative run, cannot be made; no rise needs no turn.
TEST_F(OvalBreechesTest, MitredTurn)
{
    const struct {
        double w, r, u;
        bool made;
        double half;
    } cases[] = {{200, 200, 200 * std::sqrt(2.0), true, 22.5},
                 {200, 0, 300, true, 0},
                 {200, 100, 50, false, 0},
                 {200, 300, -10, false, 0}};
    for (const auto& c : cases) {
        double length = -1, half = -1;
        EXPECT_EQ(FitMitredTurn(c.w, c.r, c.u, length, half), c.made) << c.r << " " << c.u;
        EXPECT_NEAR(half, c.half, 1e-9) << c.r << " " << c.u;
        EXPECT_NEAR(length, c.w * std::tan(c.half * Pi / 180), 1e-9) << c.r << " " << c.u;
    }
}

TEST_F(OvalBreechesTest, AngleModesAndChecks)
{
    const struct {
        std::vector<std::pair<int, double>> values;
        int answer, mode1, mode2;
    } cases[] = {
        {{}, DimensionsValid, 0, 0},
        {{{6, 1000000}}, DimensionsValid, 2, 0},
        {{{7, 1000001}}, DimensionsValid, 0, 1},
        {{{6, 1000000}, {9, 100}}, DimensionsRefused, 2, 0},
        {{{0, 1000}, {8, 250}}, 8, 0, 0},
        {{{0, 1000}, {8, 300}}, DimensionsValid, 0, 0},
        {{{6, 91}}, 6, 0, 0},
        {{{7, -1}}, 7, 0, 0},
        {{{3, 0}}, 3, 0, 0},
    };
    int row = 0;
    for (const auto& c : cases) {
        auto item = make();
        for (const auto& [n, v] : c.values)
            item->parameter(n)->value = v;
        EXPECT_EQ(item->checkDimensions(0), c.answer) << row;
        item->readDimensions();
        EXPECT_EQ(item->mode[1], c.mode1) << row;
        EXPECT_EQ(item->mode[2], c.mode2) << row;
        if (c.mode1 == 2)
            EXPECT_EQ(item->parameterValueOrFallback(6), 90);
        if (c.answer == DimensionsValid) {
            item->developFlatPattern();
            EXPECT_EQ(item->parts.count(), 2 + (c.mode1 != 0) + (c.mode2 != 0)) << row;
        }
        ++row;
    }
}

} // namespace
