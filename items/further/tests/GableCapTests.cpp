// The gable-top cap: its openings resolve their special values, and its checks answer the dimension that
// refuses, opening 2's size and radius included. Parts and model are checked through itemrun
// (itemrun_gable_cases.cmake).

#include "items/model/tests/ModelTestKit.h"

#include "items/further/ItemClass1346.h"

#include <initializer_list>
#include <utility>

namespace {

class GableCapTest : public itemtest::ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        cap.setOwner(&owner);
        cap.ensureCalculated();
    }
    itemtest::TestOwner owner;
    ItemClass1346 cap{1};
};

TEST_F(GableCapTest, TheOpeningsResolveTheirSpecialValues)
{
    cap.readDimensions();
    EXPECT_NEAR(cap.G, 300, 1e-9);
    EXPECT_NEAR(cap.h, 424.264068712, 1e-6);
    ASSERT_EQ(cap.openings.count(), 2);
    for (int k = 0; k < 2; ++k) {
        const RectanglePanel* o = cap.openings.at(k);
        // Round: b not given takes a, and the radius half of it; centred on the slope and the ridge.
        EXPECT_DOUBLE_EQ(o->width, 200);
        EXPECT_DOUBLE_EQ(o->height, 200);
        EXPECT_DOUBLE_EQ(o->cornerRadius, 100);
        EXPECT_DOUBLE_EQ(o->x, 150);
        EXPECT_DOUBLE_EQ(o->y, 200);
    }
    // Sharp corners, and half the smaller side.
    cap.parameter(ItemClass1346::openingIndex(0, ItemClass1346::RidgeSize))->value = 150;
    cap.parameter(ItemClass1346::openingIndex(0, ItemClass1346::CornerRadius))->value = 1000000;
    cap.parameter(ItemClass1346::openingIndex(1, ItemClass1346::RidgeSize))->value = 150;
    cap.parameter(ItemClass1346::openingIndex(1, ItemClass1346::CornerRadius))->value = 1000001;
    cap.readDimensions();
    EXPECT_DOUBLE_EQ(cap.openings.at(0)->cornerRadius, 0);
    EXPECT_DOUBLE_EQ(cap.openings.at(1)->cornerRadius, 75);
    EXPECT_EQ(cap.parameter(9)->state, ParameterHidden);
    EXPECT_EQ(cap.parameter(15)->state, ParameterHidden);
}

TEST_F(GableCapTest, ChecksAnswerTheDimensionThatRefuses)
{
    const struct {
        std::initializer_list<std::pair<int, double>> values;
        int answer;
    } cases[] = {
        {{}, DimensionsValid},
        {{{2, 0}}, 2},
        {{{2, 180}}, 2},
        {{{2, 1}}, DimensionsValid},
        {{{8, 350}}, 8},
        {{{14, 50}}, 14},
        {{{7, 10}}, 7},
        {{{13, 500}}, 13},
        // Opening 2's size and radius: the check opening 1's have (the mend).
        {{{4, -5}}, 4},
        {{{10, -5}}, 10},
        {{{11, -1}}, 11},
        {{{11, 200}, {12, -1}}, 12},
    };
    for (const auto& c : cases) {
        ItemClass1346 item(1);
        item.setOwner(&owner);
        item.ensureCalculated();
        for (const auto& [n, value] : c.values)
            item.parameter(n)->value = value;
        EXPECT_EQ(item.checkDimensions(0), c.answer) << (&c - cases);
    }
}

} // namespace
