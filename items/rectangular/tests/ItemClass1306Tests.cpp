// The double taper with an inner hood: the parts each size makes, the brackets only between a hood and a
// first taper (their edges divide by the sines and tangents of both slopes), and negative sizes refused.

#include "items/rectangular/ItemClass1306.h"

#include "foundation/Trig.h"
#include "items/rectangular/tests/RectangularTestKit.h"

namespace itemtest {
namespace {

using T1306 = ItemClass1306;

class DoubleTaperTest : public RectangularItemTest {};

TEST_F(DoubleTaperTest, PartsOfTheWallsTheHoodAndTheBrackets)
{
    struct Case {
        const char* name;
        IndexValues parameters;
        double brackets;
        int parts;
    } cases[] = {
        {"eight walls, the hood, floor(2.9) brackets", {}, 2.9, 8 + 1 + 2},
        {"fewer than one bracket", {}, 0.9, 8 + 1},
        {"no bracket height", {{T1306::BracketHeight, 0}}, 2, 8 + 1},
        {"no hood: no brackets either", {{T1306::HoodLength, 0}}, 2, 8},
        {"no first taper: its walls and the brackets go", {{T1306::FirstLength, 0}}, 2, 4 + 1},
        {"no second taper", {{T1306::SecondLength, 0}}, 1, 4 + 1 + 1},
        {"a hood on a flat base: upright brackets",
         {{T1306::End1Width, 600}, {T1306::HoodWidth, 200}, {T1306::RidgeLength, 200}}, 1, 8 + 1 + 1},
    };
    for (const Case& c : cases) {
        auto item = make<T1306>(1, c.parameters, {{T1306::BracketCount, c.brackets}});
        ASSERT_EQ(item->checkDimensions(0), DimensionsValid) << c.name;
        TakeMathError();
        item->developFlatPattern();
        EXPECT_FALSE(TakeMathError()) << c.name;
        EXPECT_EQ(item->parts.count(), c.parts) << c.name;
        EXPECT_TRUE(AllIslandsClosed(*item)) << c.name;
    }
}

// Equal end and body sizes give rectangular walls, their slant the length itself.
TEST_F(DoubleTaperTest, EqualSizesGiveRectangularWalls)
{
    IndexValues square;
    for (int n = T1306::End1Width; n <= T1306::End2Depth; ++n)
        square.push_back({n, 400});
    auto item = make<T1306>(1, square);
    item->developFlatPattern();
    for (int i = 0; i < 8; ++i) {
        Extent box;
        item->parts.at(i)->extents(box, MaskContour);
        EXPECT_NEAR(box.max.x - box.min.x, 400 + 50, 1e-9) << i;
        EXPECT_NEAR(box.max.y - box.min.y, 400, 1e-9) << i;
    }
}

TEST_F(DoubleTaperTest, SizesBelowTheirMinimumAreRefusedByIndex)
{
    struct Case {
        int n;
        double value;
        int answer;
    } cases[] = {
        {T1306::End1Width, 4, T1306::End1Width},   {T1306::BodyDepth, -600, T1306::BodyDepth},
        {T1306::End2Depth, 5, DimensionsValid},    {T1306::SecondLength, -1, T1306::SecondLength},
        {T1306::HoodWidth, -400, T1306::HoodWidth}, {T1306::BracketHeight, -100, T1306::BracketHeight},
        {T1306::HoodLength, 0, DimensionsValid},
    };
    for (const Case& c : cases)
        EXPECT_EQ(make<T1306>(1, {{c.n, c.value}})->checkDimensions(0), c.answer) << c.n << " " << c.value;
}

} // namespace
} // namespace itemtest
