// The breeches with two angled legs and a middle outlet: how the main width is shared out (with and without
// the middle, with a gap), the special depth offsets, the outlets' end numbers per pattern, the pieces of
// the components collected, and the refusals.

#include "items/components/RectangularRadiusElbow.h"
#include "items/components/RectangularRadiusOffset.h"
#include "items/transitions/ItemClass1300.h"
#include "items/model/tests/ItemRecordKit.h"
#include "items/rectangular/tests/RectangularTestKit.h"
#include "items/transitions/tests/BodyItemTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>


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

namespace itemtest {
namespace {

// Pattern 848's record built by hand from the layouts: 24 dimensions (leg 1's hidden, the offsets with their
// special values, the angles plain), seven options (leg 1's form hidden, the notch sizes optional). Read and
// calculated, the file written before the gap had a label of its own (gapLabel 1343) writes back as the
// current record, and a new item of the pattern writes that too (the files go beside each other for cmp).
Bytes NoLeg1Record(int32_t gapLabel)
{
    const int32_t labels[] = {2,    1329, 3570, 3571, 0,   1330, 210, 211, 208, 209, 1705, 1706,
                              3572, 3573, 197,  215,  214, 1182, 1183, 216, 217, 4,  77,   119};
    const double values[] = {700, 400, 250, 250, 200, 400, 250, 400, 250, 400, 0, 0,
                             0,   100, 600, 150, 150, 90,  90,  0,   0,   0,   0, 0};
    const std::vector<int> hidden = {3, 6, 7, 10, 15, 17, 22};
    std::vector<Bytes> p;
    for (int32_t n = 0; n < 24; ++n) {
        const bool off = std::find(hidden.begin(), hidden.end(), n) != hidden.end();
        std::vector<int32_t> special;
        if (n >= 10 && n <= 12)
            special = {1121, 1122, 837};
        else if (n == 13)
            special = {1123, 1124, 837};
        p.push_back(LengthParameter(labels[n], n, off ? 0 : values[n], special, off ? ParameterHidden : ParameterInput,
                                    n == 17 || n == 18 ? UnitKindPlain : UnitKindLength));
    }
    const std::vector<int32_t> forms = {69, 70, 35};
    const std::vector<Bytes> o = {
        ChoiceOptionBlock(1325, 0, 0, forms, 3),
        ChoiceOptionBlock(1326, 1, 0, forms, OptionKindChoice),
        RangeOptionBlock(RangeOption::TypeId, 58, 2, SpecialValueBase, 0, 100, OptionKindNumber, UnitKindLengthOrCode,
                         {553}),
        RangeOptionBlock(RangeOption::TypeId, 59, 3, SpecialValueBase, 0, 100, OptionKindNumber, UnitKindLengthOrCode,
                         {553}),
        RangeOptionBlock(IntegerOption::TypeId, 60, 4, 30, 10, 60, OptionKindInteger),
        RangeOptionBlock(IntegerOption::TypeId, 61, 5, 30, 10, 90, OptionKindInteger),
        RangeOptionBlock(RangeOption::TypeId, gapLabel, 6, 0, 0, 100, OptionKindNumber),
    };
    return ItemFile(ItemClass1300::TypeId, ItemClass1300::NoLeg1Pattern, 1, p, o);
}

TEST_F(AngledLegBreechesTest, HandBuiltRecordIsWhatTheClassWrites)
{
    InstallTransitionClassesOnce();
    const std::string folder = std::string(BINARY_DIR) + "/items/transitions/golden/";
    CreateDirectoryA(folder.c_str(), nullptr);
    const Bytes older = NoLeg1Record(1343), record = NoLeg1Record(10860);
    EXPECT_EQ(UpgradeBesideGolden(folder, "1300-848-version-1", "1300-848-version-1", older, record), record.v);
    auto fresh = make(ItemClass1300::NoLeg1Pattern);
    const std::string made = folder + "1300-848-version-1.made";
    {
        Archive archive(made.c_str(), ArchiveWrite);
        ASSERT_EQ(archive.writeObject(fresh.get()), 1);
        ASSERT_EQ(archive.close(), 1);
    }
    EXPECT_EQ(archivetest::ReadFileBytes(made), record.v);
}

} // namespace
} // namespace itemtest
