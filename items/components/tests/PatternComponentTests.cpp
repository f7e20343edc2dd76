/*
 * Checks a component against the item it is built on: what it takes from that item at
 * construction, how its own parts are copied into the item's list, and how a run is divided into
 * full sheets and a remainder. Parts drawn on a component reach the item through the copy call, so
 * drawing has to come before it. The division reads the sheet settings on the shared job item and
 * writes its count and remainder back there as well as to the caller.
 */
#include "items/components/PatternComponent.h"

#include "items/components/tests/ComponentTestKit.h"

namespace itemtest {
namespace {

class PatternComponentTest : public ComponentTest {};

// A component that draws one rectangle part of the given width per call.
void DrawRectangle(Item& item, double width)
{
    item.drawRectanglePart(100, width);
}

TEST_F(PatternComponentTest, CopiesDeepCopiesInOrderAndKeepsItsOwn)
{
    PatternComponent first(item.get());
    DrawRectangle(first, 10);
    DrawRectangle(first, 20);
    PatternComponent second(item.get());
    DrawRectangle(second, 30);
    first.copyPiecesToOwner();
    second.copyPiecesToOwner();
    ASSERT_EQ(item->parts.count(), 3);
    // The two parts stay with the first component after the copy; a move would leave it empty.
    ASSERT_EQ(first.parts.count(), 2);
    const double widths[] = {10, 20, 30};
    for (int i = 0; i < 3; ++i) {
        Extent box;
        item->parts.at(i)->extents(box, MaskAllPaths);
        EXPECT_NEAR(box.maxX() - box.minX(), widths[i], 1e-6) << i;
    }
    // Equal widths would also fit shared pointers; the differing address is what shows a deep
    // copy.
    EXPECT_NE(item->parts.at(0), first.parts.at(0));
}

TEST_F(PatternComponentTest, CopyWithoutPiecesChangesNothing)
{
    DrawRectangle(*item, 5);
    PatternComponent component(item.get());
    component.copyPiecesToOwner();
    EXPECT_EQ(item->parts.count(), 1);
}

TEST_F(PatternComponentTest, TakesJobItemAndPassFromOwnerAndAnswersOwnersCategory)
{
    RoundItem round(&owner);
    round.secondPass = 1;
    PatternComponent component(&round);
    EXPECT_EQ(component.owner, &owner);
    EXPECT_EQ(component.secondPass, 1);
    EXPECT_EQ(component.category(), CategoryRound);
    EXPECT_EQ(component.isRoundOrOval(), 1);
    EXPECT_EQ(component.parts.count(), 0);
}

// Ends 1 and 2 carry connectors whose allowance values (the connector records' fifth values) are 0 and 30.
TEST_F(PatternComponentTest, SplitsRunsByUsableLength)
{
    struct Case {
        const char* name;
        bool list;
        double sheet, run, extra;
        int endA, endB;
        double length;
        int count;
        double remainder;
    } cases[] = {
        {"two full and a rest", true, 1000, 2500, 0, 0, 0, 1000, 2, 500},
        {"shorter than a sheet", true, 1000, 700, 0, 0, 0, 1000, 0, 700},
        {"connector allowances", true, 1030, 2500, 0, 1, 2, 1000, 2, 500},
        {"extras", true, 1100, 2500, 50, 0, 0, 1000, 2, 500},
        {"no blank list", false, 0, 2500, 0, 0, 0, 2500, 0, 2500},
        // Allowances longer than the sheet leave no usable length: nothing divided, the owner reports it.
        {"negative usable", true, 100, 2500, 100, 0, 2, 2500, 0, 2500},
        {"zero usable", true, 100, 2500, 50, 0, 0, 2500, 0, 2500},
    };
    for (const Case& c : cases) {
        owner.hasBlankList = c.list;
        owner.sheetLength = c.sheet;
        // Starts at -1, a value no case expects, so that a count of 0 still has to be written by
        // the call.
        owner.fullPieces = -1;
        PatternComponent component(item.get());
        double length = c.run, remainder = -1;
        int count = -1;
        // Usable length is the sheet less both allowances and both extras: 1030 - 0 - 30 gives
        // 1000, so 2500 splits into 2 and 500, while 100 - 30 - 200 gives -130 and the run stays
        // whole.
        component.splitByUsableLength(length, c.endA, c.endB, count, remainder, 0, c.extra, c.extra);
        EXPECT_NEAR(length, c.length, 1e-9) << c.name;
        EXPECT_EQ(count, c.count) << c.name;
        EXPECT_NEAR(remainder, c.remainder, 1e-9) << c.name;
        EXPECT_EQ(owner.fullPieces, c.count) << c.name;
        EXPECT_NEAR(owner.lastRemainder, c.remainder, 1e-9) << c.name;
        if (!c.list) {
            EXPECT_EQ(component.usableLength(c.endA, c.endB, c.extra, c.extra), 0.0) << c.name;
        }
    }
}

} // namespace
} // namespace itemtest
