/*
 * Exercises a rectangular straight from its sizing rules to its stored form: the sheet width each
 * construction needs, the construction picked under the takeoff settings, the lengths of the
 * developed runs, the refusals and the upgrade of an old record. Most tests build an item from
 * index and value pairs for parameters and options, let readDimensions derive its fields, then
 * develop or check it. The takeoff settings and the owner's connector lengths come from the shared
 * fixture and are set before readDimensions or the development that depends on them.
 */
#include "database/Units.h"
#include "items/components/RectanglePanel.h"
#include "items/components/RectangularDuctWrap.h"
#include "items/rectangular/ItemClass1223.h"
#include "items/model/tests/ItemRecordKit.h"
#include "items/rectangular/tests/RectangularTestKit.h"

#include <gtest/gtest.h>

namespace itemtest {
namespace {

class Straight1223Test : public RectangularItemTest {};

TEST_F(Straight1223Test, PieceWidthsOfTheConstructionsAndTheRetryOrder)
{
    // For 400 by 300 with both seams 10: code 0 takes the whole perimeter, 2 x (400 + 300) + 20 =
    // 1420; code 1 half of it, 700 + 20; code 2 three walls, 400 + 2 x 300 + 20 = 1020; codes 3
    // and 4 one wall, 400 + 20. Codes outside 0 to 4 give 0.
    const double expected[] = {1420, 720, 1020, 420, 420, 0, 0};
    const int codes[] = {0, 1, 2, 3, 4, 5, -1};
    for (int i = 0; i < 7; ++i)
        EXPECT_DOUBLE_EQ(ItemClass1223::PieceWidth(codes[i], 400, 300, 10, 10), expected[i]) << codes[i];
    // The wider seam decides construction 3: 2 x 40 + 300 beats 2 x 10 + 400.
    EXPECT_DOUBLE_EQ(ItemClass1223::PieceWidth(3, 300, 400, 10, 40), 420);
    EXPECT_DOUBLE_EQ(ItemClass1223::PieceWidth(3, 300, 400, 40, 10), 480);

    // The chain is followed until it reaches 4, so a NextConstruction that cycled below 4 would
    // hang this loop. In the expected order the widths above never grow: 1420, 1020, 720, 420,
    // 420.
    std::vector<int> order{0};
    while (order.back() < 4)
        order.push_back(ItemClass1223::NextConstruction(order.back()));
    EXPECT_EQ(order, (std::vector<int>{0, 2, 1, 3, 4}));
    for (int code : {-1, 4, 5})
        EXPECT_EQ(ItemClass1223::WrapArrangement(code), 4) << code;
}

// 4.03 m typed in metres reads back a hair above 4030 mm: the standard length must still be found, so the
// straight keeps the standard width limit.
TEST_F(Straight1223Test, AStandardLengthInTheLargeUnitIsFound)
{
    const double length = CurrentUnits().convert(4.03, LargeLength, BaseLength);
    CursorList<double> lengths;
    lengths.insertAt(3000.0, -1);
    lengths.insertAt(4030.0, -1);
    EXPECT_EQ(lengths.indexOf(length, 0), -1) << "the exact lookup misses it";
    // The tolerance absorbs the conversion's rounding, yet is narrow enough that 4031, 1 mm off,
    // still fails.
    EXPECT_TRUE(ItemClass1223::IsStandardLength(length, lengths, CurrentUnits().tolerance()));
    EXPECT_FALSE(ItemClass1223::IsStandardLength(4031, lengths, CurrentUnits().tolerance()));

    // Through the takeoff rule: with only standard lengths allowed, the narrow limit for other lengths would
    // leave no construction.
    takeoff().lengthList = lengths;
    takeoff().straightAnyLength = 0;
    takeoff().straightWidthLimit = 2000;
    takeoff().straightOtherWidthLimit = 100;
    takeoff().straightOtherFallback = 0;
    // Option 4 at 1 makes parameter 2 a length in the large unit, so 4.03 goes through the same
    // conversion as above.
    auto item = make<ItemClass1223>(ItemClass1223::TakeoffPattern, {{2, 4.03}}, {{4, 1}});
    item->readDimensions();
    EXPECT_TRUE(item->standardLength);
    EXPECT_EQ(item->construction, 0);
    EXPECT_EQ(item->onormCode, 10);
    EXPECT_EQ(item->kind(), 2);
}

TEST_F(Straight1223Test, TakeoffPatternOutsideTheRecordRunsThePlainRule)
{
    takeoff().straightMaximumLarger = 300;
    takeoff().straightConstruction = 1;
    auto item = make<ItemClass1223>(ItemClass1223::TakeoffPattern);
    item->readDimensions();
    EXPECT_EQ(item->construction, 1);
    EXPECT_EQ(item->onormCode, 11);
    EXPECT_EQ(item->kind(), 1);
    EXPECT_FALSE(item->standardLength);
    EXPECT_STREQ(item->helpTopic(), "fitdoc_866.htm");
}

TEST_F(Straight1223Test, StandardLengthLeavesTheConnectorsOutOfTheRun)
{
    owner.connectorLengths[{1, 0}] = 20;
    owner.connectorLengths[{2, 0}] = 20;
    // Only the straights under the takeoff rules offer the choice.
    auto item = make<ItemClass1223>(35, {{2, 1200}});
    item->readDimensions();
    item->developFlatPattern();
    EXPECT_DOUBLE_EQ(item->outerRun->length, 1200);
    // The option takes effect at the next development, without another readDimensions: 1200 - 20 -
    // 20 = 1160.
    item->option(16)->value = 1;
    item->developFlatPattern();
    EXPECT_DOUBLE_EQ(item->outerRun->length, 1160);
    EXPECT_EQ(item->developments, 1);
}

TEST_F(Straight1223Test, DoubleWallKeepsItsInnerSizesAndLength)
{
    auto item = make<ItemClass1223>(ItemClass1223::DoubleWallPattern, {{0, 500}, {1, 300}, {18, 700}, {19, 900}},
                                    {{15, 25}});
    // The derived sizes are written back into the parameters: length 700 + 900 = 1600, inner depth
    // 300 - 2 x 25 = 250, inner width 500 - 2 x 25 = 450.
    item->readDimensions();
    EXPECT_DOUBLE_EQ(item->parameter(2)->value, 1600);
    EXPECT_DOUBLE_EQ(item->parameter(20)->value, 250);
    EXPECT_DOUBLE_EQ(item->parameter(21)->value, 450);
    EXPECT_EQ(item->onormCode, 12);
    item->developFlatPattern();
    ASSERT_NE(item->innerRun, nullptr);
    EXPECT_DOUBLE_EQ(item->innerRun->width, 450);
    EXPECT_DOUBLE_EQ(item->innerRun->depth, 250);
    // The inner run takes parameter 19 as its length, not the total of 1600.
    EXPECT_DOUBLE_EQ(item->innerRun->length, 900);
    EXPECT_TRUE(AllIslandsClosed(*item));
}

TEST_F(Straight1223Test, OpeningsByTheirSideOption)
{
    // Side option: 0 nowhere, 1 on wall 3, 2 on wall 1, 3 on both.
    auto item = make<ItemClass1223>(ItemClass1223::OpeningsPattern, {}, {{1, 3}, {2, 0}, {3, 2}});
    item->readDimensions();
    // Panels are counted per wall, not per opening: 2 + 0 + 1 = 3, so index 2 is the third
    // opening.
    ASSERT_EQ(item->panels.count(), 3);
    EXPECT_EQ(item->panels.at(0)->wall, 3);
    EXPECT_EQ(item->panels.at(1)->wall, 1);
    EXPECT_EQ(item->panels.at(2)->wall, 1);
    EXPECT_DOUBLE_EQ(item->panels.at(2)->x, 750);
    EXPECT_EQ(item->checkDimensions(0), DimensionsValid);
    item->parameter(13)->value = 1000;   // the third opening beyond the run's far end
    EXPECT_EQ(item->checkDimensions(0), DimensionsRefused);
}

TEST_F(Straight1223Test, RefusalsByIndexAndByConstruction)
{
    // An expected 0, 1 or 2 is the index of the refused parameter; DimensionsRefused stands for a
    // conflict not pinned to one. With option 4 at 1 the length is in metres, so 0.1 passes as 100
    // mm and 0.04 is refused as 40 mm.
    struct Case { int pattern; IndexValues parameters, options; int expect; } cases[] = {
        {1, {{0, 4}}, {}, 0},
        {1, {{1, 4}}, {}, 1},
        {1, {{2, 4}}, {}, 2},
        {35, {{2, 0.1}}, {{4, 1}}, DimensionsValid},
        {35, {{2, 0.04}}, {{4, 1}}, 2},
        // A sheet limit no construction keeps to.
        {35, {}, {{11, 400}}, DimensionsRefused},
        {35, {}, {{0, 5}, {11, 1000}}, DimensionsValid},
        // Fixed size with an upper limit below the lower one.
        {35, {}, {{12, 1}, {13, 200}, {14, 300}}, DimensionsRefused},
    };
    for (const Case& c : cases) {
        auto item = make<ItemClass1223>(c.pattern, c.parameters, c.options);
        EXPECT_EQ(item->checkDimensions(1), c.expect) << c.pattern << " case " << (&c - cases);
    }
}

// A straight stored before its options existed reads with every later dimension and option, and its int
// list gains the takeoff entry.
TEST_F(Straight1223Test, AVersionOneRecordUpgrades)
{
    const std::string path = std::string(BINARY_DIR) + "/items/rectangular/straight-1223-version-1.bin";
    archivetest::WriteFileBytes(path, ItemFile(1223, 1, 1, {LengthParameter(50, 0, 500), LengthParameter(1, 1, 300),
                                                            LengthParameter(120, 2, 1500)},
                                               {}));
    std::unique_ptr<Item> read;
    {
        // The inner scope closes the archive before the item is used.
        Archive archive(path.c_str(), ArchiveRead);
        read.reset(archive.readObjectAs<Item>());
        EXPECT_FALSE(archive.failed());
    }
    ASSERT_NE(read, nullptr);
    // The upgrade is checked only after this call, because a record just read can still carry its
    // stored version.
    read->ensureCalculated();
    EXPECT_EQ(read->parameterSetVersion, ItemClass1223::CurrentVersion);
    EXPECT_EQ(read->parameters.count(), 22);
    EXPECT_EQ(read->options.count(), 18);
    EXPECT_EQ(read->classInts, (std::vector<int32_t>{0}));
    EXPECT_DOUBLE_EQ(read->parameter(2)->value, 1500);
    // An item read from an archive did not pass through make, so it is given its owner here before
    // its dimensions are checked.
    read->setOwner(&owner);
    EXPECT_EQ(read->checkDimensions(0), DimensionsValid);
}

} // namespace
} // namespace itemtest
