// The rectangular dip: the strips' fold records and the cheeks' refusals that the drawings cannot show
// (itemrun's check_dips.py measures the shapes).

#include "items/transitions/ItemClass1229.h"

#include "geometry/Part.h"
#include "geometry/PartBend.h"
#include "items/model/tests/ItemTestKit.h"
#include "items/transitions/tests/BodyItemTestKit.h"

#include <memory>

namespace itemtest {
namespace {

class DipTest : public ItemTest {
protected:
    std::unique_ptr<ItemClass1229> make(const BodyValues& values = {}) { return MakeBodyItem<ItemClass1229>(1, owner, values); }
    TestOwner owner;
};

TEST_F(DipTest, EachStripFoldsAtItsFourBendsWithTheSignedDrops)
{
    auto item = make({{ItemClass1229::Width2, 320}, {ItemClass1229::Slope, 30}});
    ASSERT_EQ(item->checkDimensions(0), DimensionsValid);
    ASSERT_EQ(item->buildParts(0, nullptr), 1);
    ASSERT_EQ(item->parts.count(), 4);
    EXPECT_EQ(item->parts.at(0)->bends, nullptr) << "the cheeks carry no folds";
    const double F = 300, dB1 = 300, dB2 = 300 + 300 - 320;
    const double expected[2][4][2] = {{{-F, -item->a1}, {F, item->a1}, {F, item->a2}, {-F, -item->a2}},
                                      {{dB1, 30}, {-dB1, -30}, {-dB2, -30}, {dB2, 30}}};
    for (int s = 0; s < 2; ++s) {
        const PartBendList* bends = item->parts.at(2 + s)->bends;
        ASSERT_NE(bends, nullptr);
        ASSERT_EQ(bends->bends.count(), 4);
        for (int i = 0; i < 4; ++i) {
            const PartBend* bend = bends->bends.at(i);
            EXPECT_EQ(bend->kind, 1);
            EXPECT_EQ(bend->number, 2);
            EXPECT_NEAR(bend->offset, expected[s][i][0], 1e-9) << s << " " << i;
            EXPECT_NEAR(bend->angle, expected[s][i][1], 1e-9) << s << " " << i;
        }
    }
    EXPECT_NEAR(item->a1, 30, 1e-12) << "the narrower end keeps the slope";
    EXPECT_GT(item->a2, 30) << "the wider end's side-A slope is solved steeper";
}

TEST_F(DipTest, ShapesWithoutADropOrAHeelAreRefusedNotDrawnCrossed)
{
    struct Case {
        double w2, f;
        int expected;
    } cases[] = {
        {300, 300, DimensionsValid},
        {300, 0, DimensionsRefused},     // no dip: slopes of length 0
        {300, -50, DimensionsRefused},   // the dip turned up
        {600, 300, DimensionsRefused},   // ends differing by the dip's depth: side B has no drop
        {400, 300, DimensionsRefused},   // the wider end's heel out of reach: no angle, never a division by 0
    };
    for (const Case& c : cases) {
        auto item = make({{ItemClass1229::Width2, c.w2}, {ItemClass1229::Drop, c.f}});
        EXPECT_EQ(item->checkDimensions(0), c.expected) << c.w2 << " " << c.f;
        EXPECT_TRUE(std::isfinite(item->sA2)) << c.w2 << " " << c.f;
    }
}

} // namespace
} // namespace itemtest
