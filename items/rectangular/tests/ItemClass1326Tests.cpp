// The plenum box: what each pattern hides and how it sizes the box, the order of its dimensions, the
// connection point it hooks, the width an outside value sets, a locked width kept, and no parts.

#include "items/rectangular/ItemClass1326.h"

#include "items/model/ConnectionPoint.h"
#include "items/model/Parameter.h"
#include "items/rectangular/tests/RectangularTestKit.h"

#include <memory>

namespace itemtest {
namespace {

class PlenumBoxTest : public RectangularItemTest {
protected:
    std::unique_ptr<ItemClass1326> make(int pattern, const IndexValues& parameters = {},
                                        const IndexValues& options = {})
    {
        return RectangularItemTest::make<ItemClass1326>(pattern, parameters, options);
    }
};

TEST_F(PlenumBoxTest, EachPatternSizesItsBoxAndSpigots)
{
    auto item = make(1);
    EXPECT_EQ(item->parameterSetVersion, ItemClass1326::CurrentVersion);
    EXPECT_EQ(item->parameters.count(), 13);
    EXPECT_EQ(item->options.count(), 7);
    EXPECT_EQ(item->category(), CategoryRectangular);
    EXPECT_EQ(item->kind(), ItemKindModelOnly);
    item->readDimensions();
    EXPECT_DOUBLE_EQ(item->S1, 700);
    EXPECT_DOUBLE_EQ(item->S2, 550);
    // Without its own top margin the box takes the bottom one.
    auto noTop = make(ItemClass1326::NoTopPattern, {{5, 80}});
    EXPECT_FALSE(noTop->isParameterActive(6));
    noTop->readDimensions();
    EXPECT_DOUBLE_EQ(noTop->Tm, 80);
    EXPECT_DOUBLE_EQ(noTop->S2, 80 + 80 + 400);
    // Round spigots on a W x W box.
    auto round = make(ItemClass1326::RoundPattern);
    EXPECT_EQ(round->category(), CategoryRound);
    EXPECT_FALSE(round->isParameterActive(1));
    EXPECT_EQ(round->parameter(0)->label, 76);
    round->readDimensions();
    EXPECT_DOUBLE_EQ(round->Db, 600);
    // The spigot's size follows the size convention: less the allowance for sizes 1, plus it for 2.
    auto given = make(ItemClass1326::RoundPattern, {}, {{1, 1}});
    given->readDimensions();
    EXPECT_LT(round->ds, 600);
    EXPECT_GT(given->ds, 600);
    EXPECT_DOUBLE_EQ(round->S2, 50 + 100 + 600);
    // Collars as wide as the box plus the spigot.
    auto collared = make(ItemClass1326::CollaredRoundPattern);
    collared->readDimensions();
    EXPECT_DOUBLE_EQ(collared->Wb, 900);
    EXPECT_DOUBLE_EQ(collared->Db, 700);
    EXPECT_TRUE(collared->isParameterActive(8));
    EXPECT_FALSE(make(ItemClass1326::CollaredPattern)->isParameterActive(8));
    EXPECT_EQ(make(ItemClass1326::CollaredPattern)->parameter(9)->label, 1047);
    EXPECT_FALSE(make(1)->isParameterActive(7));
}

TEST_F(PlenumBoxTest, ItListsTheSpigotFirstHooksItsLengthAndTakesAWidth)
{
    auto item = make(ItemClass1326::CollaredRoundPattern);
    EXPECT_EQ(item->parameter(8)->orderKey, 0);
    EXPECT_EQ(item->parameter(7)->orderKey, 5);
    DynPtrArray<ConnectionPoint> points;
    EXPECT_EQ(item->addConnectionPoints(points), 1);
    ASSERT_EQ(points.count(), 1);
    EXPECT_EQ(points.at(0)->reference, 1);
    EXPECT_EQ(points.at(0)->secondReference, 2);
    EXPECT_DOUBLE_EQ(points.at(0)->position, 250);
    points.deleteAllObjects();
    EXPECT_EQ(item->setValueByKind(0, 800, 0, 1), 1);
    EXPECT_DOUBLE_EQ(item->parameter(0)->value, 800);
    EXPECT_EQ(item->setValueByKind(0, 900, 0, 2), 0);
    EXPECT_EQ(item->setValueByKind(1, 900, 0, 1), 0);
    item->parameter(0)->locked.value = 1;
    EXPECT_EQ(item->setValueByKind(0, 900, 0, 1), 2);
    EXPECT_DOUBLE_EQ(item->parameter(0)->value, 800);
}

TEST_F(PlenumBoxTest, ANegativeInletIsDrawnInsetByItsSize)
{
    auto item = make(1, {{3, -40}}, {{6, 1}});
    ASSERT_EQ(item->buildModel(0, 0), 1);
    EXPECT_DOUBLE_EQ(item->E1, 40) << "the zig-zag and the annotation take its size";
    for (int pattern : {1, 501, 509, 533, 914}) {
        auto it = make(pattern);
        ASSERT_EQ(it->buildParts(0, nullptr), 1);
        EXPECT_EQ(it->parts.count(), 0) << pattern;
    }
}

} // namespace
} // namespace itemtest
