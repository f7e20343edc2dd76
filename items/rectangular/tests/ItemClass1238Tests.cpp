// The rectangular transition with offsets in both planes: the offsets by special value and by how they are
// measured, the pattern rules, the heels handed to the radius offset, the checks (walls crossing as a warning
// the user chooses to accept or refuse) and the first parameter set brought up to date.

#include "foundation/Hooks.h"
#include "items/components/RectangularRadiusOffset.h"
#include "items/rectangular/ItemClass1238.h"
#include "items/rectangular/tests/RectangularTestKit.h"

#include <string>

namespace itemtest {
namespace {

class TransitionOffsetTest : public RectangularItemTest {};

// W1 400, W2 300, D1 400, D2 200: the width difference 100, the depth difference 200.
TEST_F(TransitionOffsetTest, OffsetsBySpecialValueAndMeasure)
{
    const struct {
        double value;
        int widthMeasure, depthMeasure;
        double ow, od;
    } cases[] = {{1000000, 0, 0, 100, 200}, {1000001, 0, 0, 0, 0},   {1000002, 0, 0, 50, 100},
                 {30, 0, 0, 30, 30},        {30, 1, 1, -30, -30},    {30, 2, 2, 70, 230},
                 {30, 3, 3, 130, 170},      {100, 0, 3, 100, 100}};
    for (const auto& c : cases) {
        auto item = make<ItemClass1238>(1, {{7, c.value}, {8, c.value}}, {{4, c.widthMeasure}, {5, c.depthMeasure}});
        item->readDimensions();
        EXPECT_DOUBLE_EQ(item->Ow, c.ow) << c.value << " " << c.widthMeasure;
        EXPECT_DOUBLE_EQ(item->Od, c.od) << c.value << " " << c.depthMeasure;
        EXPECT_DOUBLE_EQ(item->OdOpposite, 200 - c.od);
        ASSERT_NE(item->transition, nullptr);
        EXPECT_DOUBLE_EQ(item->transition->walls[0].offset, c.ow);
        EXPECT_DOUBLE_EQ(item->transition->depthOffset, 200 - c.od);
    }
}

TEST_F(TransitionOffsetTest, PatternRules)
{
    // 9: end 2 as deep as end 1, no depth offset.
    auto same = make<ItemClass1238>(9);
    EXPECT_FALSE(same->isParameterActive(3));
    EXPECT_EQ(same->parameter(8)->state, ParameterCalculated);
    EXPECT_EQ(same->parameter(1)->label, 1);
    EXPECT_FALSE(same->isOptionActive(5));
    same->readDimensions();
    EXPECT_EQ(same->D2, same->D1);
    EXPECT_EQ(same->Od, 0);
    // 367: one heel radius for both walls.
    auto one = make<ItemClass1238>(367, {{9, 150}});
    EXPECT_FALSE(one->isParameterActive(10));
    EXPECT_EQ(one->parameter(9)->label, 1385);
    one->readDimensions();
    EXPECT_EQ(one->transition->equalRadius, 1);
    EXPECT_EQ(one->transition->givenRadius[1], 150);
    // Heels not given are computed by the component and shown as its radii.
    auto computed = make<ItemClass1238>(1, {{9, 1000000}, {10, 1000000}});
    computed->readDimensions();
    EXPECT_EQ(computed->transition->givenRadius[0], -1);
    EXPECT_GT(computed->transition->walls[0].heel, 0);
    EXPECT_EQ(computed->parameterValueOrFallback(9), computed->transition->walls[0].heel);
    EXPECT_EQ(computed->checkDimensions(0), DimensionsValid);
}

int WarningsShown = 0;
int CountWarning(const char*, const char*, unsigned)
{
    ++WarningsShown;
    return AnswerOk;
}

// Side wall b's large heel crosses wall a: option 6 warns and accepts (a box only when messages are asked
// for), refuses, or accepts silently. Arcs that cannot be built at all are refused whatever it says.
TEST_F(TransitionOffsetTest, CrossingWallsAreAWarning)
{
    const IndexValues crossing = {{0, 300}, {1, 300}, {2, 50},  {3, 300},     {4, 1000}, {5, 100},
                                  {6, 100}, {7, -300}, {8, 1000001}, {9, 50}, {10, 800}};
    auto saved = TheFoundationHooks().message;
    TheFoundationHooks().message = CountWarning;
    const struct {
        int choice, show;
        int answer, boxes;
    } cases[] = {{0, 1, DimensionsValid, 1}, {0, 0, DimensionsValid, 0}, {1, 1, DimensionsRefused, 0},
                 {2, 1, DimensionsValid, 0}};
    for (const auto& c : cases) {
        WarningsShown = 0;
        auto item = make<ItemClass1238>(1, crossing, {{6, c.choice}});
        EXPECT_EQ(item->checkDimensions(c.show), c.answer) << c.choice;
        EXPECT_EQ(item->transition->crossing, 1);
        EXPECT_EQ(item->transition->unfit, 0);
        EXPECT_EQ(WarningsShown, c.boxes) << c.choice;
    }
    TheFoundationHooks().message = saved;
    // An offset no S of computed heels reaches.
    auto unfit = make<ItemClass1238>(1, {{7, 1500}, {9, 1000000}, {10, 1000000}}, {{6, 2}});
    EXPECT_EQ(unfit->checkDimensions(0), DimensionsRefused);
}

TEST_F(TransitionOffsetTest, SizesThatCannotBeBuilt)
{
    const struct {
        int index;
        double value;
        int answer;
    } cases[] = {{0, 0, 0}, {3, 0, 3}, {4, 10, 4}, {5, -1, 5}, {6, -1, 6}, {7, 2000, 9}, {9, -5, 9}, {10, -5, 10}};
    for (const auto& c : cases) {
        auto item = make<ItemClass1238>(1, {{c.index, c.value}});
        EXPECT_EQ(item->checkDimensions(0), c.answer) << c.index << " " << c.value;
    }
}

// A record of the first set (eleven dimensions, four options) gains the measure options and the warning
// choice, the depth measured from the far side by default, and the labels of every run.
TEST_F(TransitionOffsetTest, FirstSetRecordUpgrades)
{
    ItemClass1238 first(1);
    first.setOwner(&owner);
    ASSERT_EQ(first.options.count(), 4);
    auto item = ReadBackAs<ItemClass1238>(first, "1238-version-1.bin");
    ASSERT_NE(item, nullptr);
    item->ensureCalculated();
    EXPECT_EQ(item->parameterSetVersion, ItemClass1238::CurrentVersion);
    EXPECT_EQ(item->options.count(), 7);
    EXPECT_EQ(item->optionValue(5), 3);
    EXPECT_EQ(item->parameter(0)->label, 1346);
    EXPECT_EQ(item->parameter(9)->label, 214);
    EXPECT_EQ(item->parameter(6)->label, 1498);
}

} // namespace
} // namespace itemtest
