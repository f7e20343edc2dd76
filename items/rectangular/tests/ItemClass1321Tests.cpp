// The flanged plate: the bought-in pattern (no part, no slots, one connector, the opening less the corners),
// and the corner radius against the flange.

#include "items/rectangular/ItemClass1321.h"

#include "items/rectangular/tests/RectangularTestKit.h"

namespace itemtest {
namespace {

using T1321 = ItemClass1321;

class FlangedPlateTest : public RectangularItemTest {};

TEST_F(FlangedPlateTest, BoughtInPlateHasNoPartAndOneConnector)
{
    auto item = make<T1321>(T1321::BoughtInPattern);
    for (int n : {int(T1321::Flange), int(T1321::SlotWidth), int(T1321::SlotLength), int(T1321::SlotOffset)})
        EXPECT_EQ(item->parameter(n)->state, ParameterHidden) << n;
    EXPECT_EQ(item->checkDimensions(1), DimensionsValid);
    // The corner radius of 25 comes off both ends of each side, so W is 600 - 50 = 550 and D is
    // 400 - 50 = 350.
    EXPECT_NEAR(item->W, 600 - 2 * 25, 1e-12);
    EXPECT_NEAR(item->D, 400 - 2 * 25, 1e-12);
    EXPECT_NEAR(item->F, 25, 1e-12) << "the flange is the corner radius";
    EXPECT_FALSE(item->slotsWanted);
    item->developFlatPattern();
    EXPECT_EQ(item->parts.count(), 0);
    item->declareConnectors();
    // Comparing the whole list also fails on a second connector or a stray earlier call.
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"addConnector 1  1"}));

    // The fixture's owner keeps its recorded calls between items, so without this the bought-in
    // plate's entry would fail the empty check below.
    owner.calls.clear();
    make<T1321>(1)->declareConnectors();
    EXPECT_TRUE(owner.calls.empty());
}

TEST_F(FlangedPlateTest, CornerRadiusUpToTheFlange)
{
    struct Case {
        const char* name;
        IndexValues parameters;
        int answer;
        // Read only for cases that expect DimensionsValid; the refused ones leave the loop before
        // it is compared.
        bool slots;
    } cases[] = {
        {"defaults", {}, DimensionsValid, true},
        {"pure arc corners", {{T1321::CornerRadius, 50}}, DimensionsValid, true},
        {"radius beyond the flange", {{T1321::CornerRadius, 50.5}}, T1321::CornerRadius, true},
        {"no slot width", {{T1321::SlotWidth, 0}}, DimensionsValid, false},
        {"flange below its minimum", {{T1321::Flange, 0.5}}, T1321::Flange, true},
    };
    for (const Case& c : cases) {
        auto item = make<T1321>(1, c.parameters);
        // A refusal is reported as the index of the offending parameter: a radius of 50 still
        // passes, 50.5 returns CornerRadius.
        EXPECT_EQ(item->checkDimensions(0), c.answer) << c.name;
        if (c.answer != DimensionsValid)
            continue;
        EXPECT_EQ(item->slotsWanted, c.slots) << c.name;
        item->developFlatPattern();
        // Must be an ASSERT, since the next line dereferences part 0.
        ASSERT_EQ(item->parts.count(), 1) << c.name;
        // The plate's outline is one island and the slots add four; a slot width of 0 leaves the
        // outline alone.
        EXPECT_EQ(item->parts.at(0)->islandCount(), c.slots ? 5 : 1) << c.name;
        // With the part, the part check runs too.
        EXPECT_EQ(item->checkDimensions(1), DimensionsValid) << c.name;
    }
}

} // namespace
} // namespace itemtest
