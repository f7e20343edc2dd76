// The rectangular shoe take-off: the heel's dimension by option 0 (an input, shown with its fallback L - c
// when not given, or the calculated radius), the base width of pattern 417, the refusals of a heel with no
// room, the branch's connection point and connector kind, and a record of version 1 brought up to version 3.

#include "items/rectangular/ItemClass1222.h"
#include "items/rectangular/RectangularItemClasses.h"

#include "items/components/RectangularShoeTap.h"
#include "items/model/ConnectionPoint.h"
#include "items/rectangular/tests/RectangularTestKit.h"

#include <memory>
#include <string>

namespace itemtest {
namespace {

enum : int { ShoeTestW, ShoeTestD, ShoeTestL, ShoeTestC, ShoeTestB, ShoeTestBase };
enum : int { ShoeTestHeelForm = 0, ShoeTestRetired = 1 };

class ShoeTakeOffTest : public RectangularItemTest {
protected:
    std::unique_ptr<ItemClass1222> make(int pattern = 1, const IndexValues& parameters = {},
                                        const IndexValues& options = {})
    {
        auto item = RectangularItemTest::make<ItemClass1222>(pattern, parameters, options);
        item->applyOptionStates();
        return item;
    }
};

// Option 0 and parameter 4 together: the heel the component gets, parameter 4's state and what it shows.
TEST_F(ShoeTakeOffTest, HeelFollowsOptionZero)
{
    struct Case {
        const char* name;
        double form, given, heel;
        int32_t state;
        double shown;
    } const cases[] = {
        {"straight, given", 1, 150, 150, ParameterInput, 150},
        {"straight, not given: 45 degrees", 1, SpecialValueBase, 700, ParameterInput, 700},
        {"radiused: L - c whatever was given", 0, 150, 700, ParameterSecondary, 700},
    };
    for (const Case& c : cases) {
        auto item = make(1, {{ShoeTestB, c.given}}, {{ShoeTestHeelForm, c.form}});
        item->readDimensions();
        ASSERT_NE(item->shoe, nullptr) << c.name;
        EXPECT_DOUBLE_EQ(item->shoe->radius, c.heel) << c.name;
        EXPECT_DOUBLE_EQ(item->baseWidth, 600 + c.heel) << c.name;
        EXPECT_EQ(item->parameter(ShoeTestB)->state, c.state) << c.name;
        EXPECT_DOUBLE_EQ(item->parameterValueOrFallback(ShoeTestB), c.shown) << c.name;
        EXPECT_EQ(item->checkDimensions(0), DimensionsValid) << c.name;
    }
}

TEST_F(ShoeTakeOffTest, BaseWidthPatternDerivesStraightAndHeel)
{
    auto item = make(ItemClass1222::BaseWidthPattern, {{ShoeTestBase, 900}});
    EXPECT_FALSE(item->isParameterActive(ShoeTestC));
    EXPECT_FALSE(item->isParameterActive(ShoeTestB));
    item->readDimensions();
    EXPECT_DOUBLE_EQ(item->c, 500);
    EXPECT_DOUBLE_EQ(item->b, 300);
    EXPECT_DOUBLE_EQ(item->shoe->radius, 300);
    EXPECT_EQ(item->checkDimensions(0), DimensionsValid);
    // The other patterns keep the base width out of the list.
    EXPECT_FALSE(make()->isParameterActive(ShoeTestBase));
}

// A heel with a negative height or length would cross the cheek: refused by the dimension that leaves it none.
TEST_F(ShoeTakeOffTest, HeelWithoutRoomIsRefused)
{
    EXPECT_EQ(make(1, {{ShoeTestC, 900}})->checkDimensions(0), ShoeTestC);
    EXPECT_EQ(make(1, {{ShoeTestB, -1}})->checkDimensions(0), ShoeTestB);
    EXPECT_EQ(make(ItemClass1222::BaseWidthPattern, {{ShoeTestBase, 500}})->checkDimensions(0), ShoeTestBase);
    EXPECT_EQ(make(ItemClass1222::BaseWidthPattern, {{ShoeTestBase, 1500}})->checkDimensions(0), ShoeTestBase);
    EXPECT_EQ(make(1, {{ShoeTestW, 0}})->checkDimensions(0), ShoeTestW);
}

TEST_F(ShoeTakeOffTest, BranchConnectionAndConnectorKind)
{
    auto item = make(1, {{ShoeTestL, 650}});
    DynPtrArray<ConnectionPoint> points;
    EXPECT_EQ(item->addConnectionPoints(points), 1);
    ASSERT_EQ(points.count(), 1);
    EXPECT_EQ(points.at(0)->part, 1);
    EXPECT_EQ(points.at(0)->reference, 1);
    EXPECT_EQ(points.at(0)->secondReference, 2);
    EXPECT_DOUBLE_EQ(points.at(0)->position, 650);
    EXPECT_EQ(item->connectorKind(1), 2);
    EXPECT_EQ(item->primaryDrawFlag(), 1);
    item->stateBits |= 2;
    EXPECT_EQ(item->connectorKind(1), -1);
    EXPECT_EQ(item->primaryDrawFlag(), 0);
    EXPECT_EQ(item->alternateDrawFlag(), 1);
}

// The item read back through the class table, calculated.
std::unique_ptr<ItemClass1222> ShoeReadBack(Item& item)
{
    auto back = ReadBackAs<ItemClass1222>(item, "shoe.bin");
    if (back)
        back->ensureCalculated();
    return back;
}

// A record of version 1 (five dimensions, thirteen options) whose retired option 1 held 0 ("computed"):
// read back through the class table it gains the base width and the third notch and loses its heel.
TEST_F(ShoeTakeOffTest, RecordOfVersionOneUpgrades)
{
    ItemClass1222 old(1);
    ASSERT_LT(old.parameterSetVersion, 2);
    ASSERT_EQ(old.parameters.count(), 5);
    ASSERT_EQ(old.options.count(), 13);
    old.parameter(ShoeTestB)->value = 150;
    old.option(ShoeTestRetired)->value = 0;
    auto back = ShoeReadBack(old);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->parameterSetVersion, ItemClass1222::CurrentVersion);
    EXPECT_EQ(back->parameters.count(), 6);
    EXPECT_EQ(back->options.count(), 16);
    EXPECT_FALSE(back->isOptionActive(ShoeTestRetired));
    EXPECT_EQ(back->option(ShoeTestRetired)->value, 1);
    EXPECT_EQ(back->parameterValue(ShoeTestB), SpecialValueBase);
    back->readDimensions();
    EXPECT_DOUBLE_EQ(back->parameterValueOrFallback(ShoeTestB), 700);
}

// The retired option, once hidden with its 1, never clears a heel given later: a current record keeps it.
TEST_F(ShoeTakeOffTest, CurrentRecordKeepsItsGivenHeel)
{
    auto item = make(1, {{ShoeTestB, 150}});
    auto back = ShoeReadBack(*item);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->parameterValue(ShoeTestB), 150);
    back->readDimensions();
    EXPECT_DOUBLE_EQ(back->shoe->radius, 150);
}

} // namespace
} // namespace itemtest
