// The flat-oval end cap: the plate with or without flanges, the rim strips all round or on the round ends
// only, a rim of 0, and the checks its Part left out.

#include "foundation/Trig.h"
#include "items/round/ItemClass1304.h"
#include "items/round/tests/RoundTestKit.h"

namespace itemtest {
namespace {

enum : int { OvalCapTestWidth, OvalCapTestHeight, OvalCapTestRim };
enum : int { OvalCapTestOneStrip, OvalCapTestMeasure, OvalCapTestOverlap };

class OvalCapTest : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        InstallRoundClassesOnce();
    }
    TestOwner owner;
};

// W 600, H 300: one strip all round is 600 + 300 pi wide; otherwise two strips of 150 pi + 2 s each and a
// plate whose straight sides carry flanges of the rim's height; a rim of 0 leaves the plate alone.
TEST_F(OvalCapTest, PlateAndRimStrips)
{
    struct Case {
        int oneStrip;
        double overlap, rim;
        std::vector<double> strips;   // widths
        double plateHeight;           // the plate's box across its straight sides
    } cases[] = {
        {1, 0, 100, {600 + 300 * Pi}, 300},
        {1, 20, 100, {620 + 300 * Pi}, 300},
        {0, 0, 100, {150 * Pi, 150 * Pi}, 500},
        {0, 15, 100, {150 * Pi + 30, 150 * Pi + 30}, 500},
        {0, 0, 0, {}, 300},
        {1, 0, 0, {}, 300},
    };
    for (const Case& c : cases) {
        auto item = MakeRoundItem<ItemClass1304>(owner, 1);
        item->option(OvalCapTestOneStrip)->value = c.oneStrip;
        item->option(OvalCapTestOverlap)->value = c.overlap;
        item->parameter(OvalCapTestRim)->value = c.rim;
        ASSERT_EQ(item->checkDimensions(0), DimensionsValid);
        item->developFlatPattern();
        ASSERT_EQ(item->parts.count(), 1 + int(c.strips.size())) << c.oneStrip << " " << c.rim;
        const Extent plate = RoundIslandBox(*item->parts.at(0)->island(0));
        EXPECT_NEAR(plate.max.x - plate.min.x, 600, 1e-9);
        EXPECT_NEAR(plate.max.y - plate.min.y, c.plateHeight, 1e-9) << c.oneStrip;
        for (size_t i = 0; i < c.strips.size(); ++i) {
            const Extent strip = RoundIslandBox(*item->parts.at(int(i) + 1)->island(0));
            EXPECT_NEAR(strip.max.x - strip.min.x, c.strips[i], 1e-9) << c.oneStrip << " " << c.overlap;
            EXPECT_NEAR(strip.max.y - strip.min.y, c.rim, 1e-9);
        }
    }
}

// The plate's straight sides are W - H long: an oval taller than it is wide, or sizes of nothing, are
// refused rather than drawn as another shape.
TEST_F(OvalCapTest, RefusesWhatTheOvalCannotBe)
{
    struct Case {
        double width, height, rim;
        int answer;
    } cases[] = {{600, 300, 100, -1}, {300, 300, 100, -1}, {300, 600, 100, OvalCapTestHeight},
                 {20, 20, 100, OvalCapTestWidth}, {600, 20, 100, OvalCapTestHeight}, {600, 300, -5, OvalCapTestRim}};
    for (const Case& c : cases) {
        auto item = MakeRoundItem<ItemClass1304>(owner, 1);
        item->parameter(OvalCapTestWidth)->value = c.width;
        item->parameter(OvalCapTestHeight)->value = c.height;
        item->parameter(OvalCapTestRim)->value = c.rim;
        EXPECT_EQ(item->checkDimensions(0), c.answer) << c.width << " " << c.height << " " << c.rim;
    }
}

} // namespace
} // namespace itemtest
