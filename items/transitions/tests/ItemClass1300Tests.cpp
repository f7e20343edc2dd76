// The breeches with two angled legs and a middle outlet: how the main width is shared out (with and without
// the middle, with a gap), the special depth offsets, the outlets' end numbers per pattern, the pieces of
// the components collected, and the refusals.

#include "items/components/RectangularRadiusElbow.h"
#include "items/components/RectangularRadiusOffset.h"
#include "items/transitions/ItemClass1300.h"
#include "items/rectangular/tests/RectangularTestKit.h"
#include "items/transitions/tests/BodyItemTestKit.h"

#include <gtest/gtest.h>


namespace itemtest {
namespace {

class AngledLegBreechesTest : public ItemTest {
protected:
    std::unique_ptr<ItemClass1300> make(int pattern, const BodyValues& values = {}, const BodyValues& options = {})
    {
        auto item = MakeBodyItem<ItemClass1300>(pattern, owner, values);
        for (const auto& [k, value] : options)
            item->option(k)->value = value;
        return item;
    }
    TestOwner owner;
};

TEST_F(AngledLegBreechesTest, SharesAndGaps)
{
    const struct {
        int pattern;
        BodyValues values;
        double gap, s1, s2, sm;
    } cases[] = {
        {1, {}, 0, 250, 250, 200},
        {1, {}, 20, 240, 240, 180},
        // No middle: leg 1 takes what leg 2 leaves (its share hidden, so 0), or leg 2 what leg 1 leaves.
        {849, {}, 0, 450, 250, 0},
        {1, {{4, 0}, {3, 300}}, 0, 300, 400, 0},
        {1, {{4, 0}, {3, 0}}, 20, 440, 240, -20},
        // No leg 1: the middle takes all but leg 2's share and gives half the gap to leg 2's side only.
        {848, {}, 20, 0, 240, 440},
    };
    for (const auto& c : cases) {
        auto item = make(c.pattern, c.values, {{6, c.gap}});
        item->readDimensions();
        EXPECT_DOUBLE_EQ(item->S2, c.s2) << c.pattern << " " << c.gap;
        EXPECT_DOUBLE_EQ(item->Sm, c.sm) << c.pattern << " " << c.gap;
        if (item->leg1)
            EXPECT_DOUBLE_EQ(item->leg1->w1, c.s1) << c.pattern << " " << c.gap;
        EXPECT_EQ(item->leg1 != nullptr, c.pattern != 848);
        EXPECT_EQ(item->middle != nullptr, c.sm > 0);
    }
}

// D 400, outlets 300 deep: special value 0 no offset, 1 the whole difference, 2 half of it, else as typed.
// Leg 1, turned over, gets its offset from the other face.
TEST_F(AngledLegBreechesTest, SpecialDepthOffsets)
{
    const struct {
        double value, offset;
    } cases[] = {{1000000, 0}, {1000001, 100}, {1000002, 50}, {30, 30}};
    for (const auto& c : cases) {
        auto item = make(1, {{5, 300}, {7, 300}, {9, 300}, {10, c.value}, {11, c.value}, {12, c.value}});
        item->readDimensions();
        EXPECT_DOUBLE_EQ(item->J1, c.offset) << c.value;
        EXPECT_DOUBLE_EQ(item->J2, c.offset) << c.value;
        EXPECT_DOUBLE_EQ(item->Jm, c.offset) << c.value;
        EXPECT_DOUBLE_EQ(item->leg2->depthOffset, c.offset);
        EXPECT_DOUBLE_EQ(item->leg1->depthOffset, 100 - c.offset);
        EXPECT_DOUBLE_EQ(item->middle->depthOffset, c.offset);
    }
    // Across: the middle centred in its share, or at either side of it.
    const struct {
        double value, xo;
    } across[] = {{1000000, 0}, {1000001, 100}, {1000002, 50}, {20, 20}};
    for (const auto& c : across) {
        auto item = make(1, {{4, 100}, {13, c.value}});
        item->readDimensions();
        EXPECT_DOUBLE_EQ(item->Xo, c.xo) << c.value;
        EXPECT_DOUBLE_EQ(item->middle->walls[0].offset, 200 - 100 - c.xo);
    }
}

TEST_F(AngledLegBreechesTest, EndNumbersAndConnectors)
{
    const struct {
        int pattern;
        int leg2, middle;
        std::vector<int32_t> kinds;
    } cases[] = {{1, 3, 4, {-1, 22, 23, 21}}, {848, 2, 3, {-1, 23, 21}}, {849, 3, 2, {-1, 22, 23}}};
    for (const auto& c : cases) {
        auto item = make(c.pattern);
        EXPECT_EQ(item->leg2End(), c.leg2) << c.pattern;
        if (c.pattern != 849)
            EXPECT_EQ(item->middleEnd(), c.middle) << c.pattern;
        item->declareConnectors();
        EXPECT_EQ(item->connectorKinds, c.kinds) << c.pattern;
        item->readDimensions();
        if (item->leg2)
            EXPECT_EQ(item->leg2->connectorB, c.leg2);
        if (item->middle)
            EXPECT_EQ(item->middle->connectorB, c.middle);
    }
}

// Each present outlet brings its component's four pieces, each closed.
TEST_F(AngledLegBreechesTest, PiecesOfThePresentOutlets)
{
    const struct {
        int pattern, parts;
    } cases[] = {{1, 12}, {848, 8}, {849, 8}};
    for (const auto& c : cases) {
        auto item = make(c.pattern);
        ASSERT_EQ(item->checkDimensions(0), DimensionsValid) << c.pattern;
        item->developFlatPattern();
        EXPECT_EQ(item->parts.count(), c.parts) << c.pattern;
        for (Part* part : item->parts)
            for (Island* island : part->islands)
                EXPECT_TRUE(island->isClosed(true)) << c.pattern;
    }
}

TEST_F(AngledLegBreechesTest, Refusals)
{
    // The shares leave the middle nothing.
    EXPECT_EQ(make(1, {{0, 300}})->checkDimensions(0), DimensionsRefused);
    // A leg whose collar is below 0.
    EXPECT_EQ(make(1, {{19, -50}})->checkDimensions(0), DimensionsRefused);
    // The middle moved across its share (offset Sm - Wm - Xo): a little either way it passes the legs'
    // heels, which start where its walls do; far enough, its sharper heels cross into leg 1's or leg 2's.
    const struct {
        double across;
        int answer;
    } cases[] = {{100, DimensionsValid}, {-150, DimensionsValid}, {-400, DimensionsRefused}, {300, DimensionsRefused}};
    for (const auto& c : cases) {
        auto item = make(1, {{13, c.across}});
        EXPECT_EQ(item->checkDimensions(0), c.answer) << c.across;
        EXPECT_EQ(item->middle->overlap, 0) << c.across;
    }
}

} // namespace
} // namespace itemtest

namespace itemtest {
namespace {

// The first parameter set is the current one: a record reads back with its 24 dimensions and seven
// options, pattern 848's leg 1 still hidden.
TEST_F(AngledLegBreechesTest, RecordReadsBackAsTheFirstSet)
{
    InstallTransitionClassesOnce();
    auto item = make(848);
    auto read = ReadBackAs<ItemClass1300>(*item, "1300-848.bin");
    ItemClass1300* breeches = read.get();
    ASSERT_NE(breeches, nullptr);
    breeches->setOwner(&owner);
    breeches->ensureCalculated();
    EXPECT_EQ(breeches->parameterSetVersion, 1);
    EXPECT_EQ(breeches->parameters.count(), 24);
    EXPECT_EQ(breeches->options.count(), 7);
    EXPECT_FALSE(breeches->isParameterActive(6));
    EXPECT_FALSE(breeches->isOptionActive(0));
    EXPECT_EQ(breeches->checkDimensions(0), DimensionsValid);
}

} // namespace
} // namespace itemtest
