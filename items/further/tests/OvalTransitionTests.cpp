// The flat-oval transitions: the oval-to-round transition's split and title tables as the catalogue gives
// them, the oval-to-oval transition's seam layout by pattern and choice, and the rectangular-to-oval
// transition's seam positions, offset references and measuring-convention switch; the oval mitred offset's
// stored-order repair and seam index.

#include "items/model/tests/ModelTestKit.h"

#include "database/tests/DatabaseTestKit.h"
#include "items/further/ItemClass1249.h"
#include "items/further/ItemClass1250.h"
#include "items/further/ItemClass1252.h"
#include "items/further/ItemClass1253.h"

#include <memory>
#include <vector>

namespace {

class OvalTransitionTest : public itemtest::ItemTest {
protected:
    template <class T> std::unique_ptr<T> make(int pattern)
    {
        auto item = std::make_unique<T>(pattern);
        item->setOwner(&owner);
        item->ensureCalculated();
        return item;
    }
    itemtest::TestOwner owner;
};

} // namespace

// n = 24: m = 32, so m/8 = 4, m/4 = 8, m/2 = 16, n + 7 = 31; the titles are the catalogue's messages.
TEST_F(OvalTransitionTest, OvalToRoundSplitsAndTitlesByPatternAndPieces)
{
    const int n = 24;
    struct Case {
        int pattern, pieces;
        std::vector<int32_t> splits, titles;
    };
    const Case cases[] = {
        {103, 1, {31}, {}},
        {103, 2, {31, 15}, {1529, 1530}},
        {103, 4, {31, 1, 15, 17}, {1189, 0, 1191, 0}},
        {133, 4, {31, 1, 15, 17}, {1189, 0, 1191, 0}},
        {123, 1, {0, 16}, {}},
        {123, 2, {0, 16}, {1189, 1191}},
        {123, 4, {0, 16}, {1189, 1191}},
        {1, 2, {}, {}},
    };
    for (const Case& c : cases) {
        const std::vector<int32_t> splits = ItemClass1250::splitIndexes(c.pattern, c.pieces, n);
        EXPECT_EQ(splits, c.splits) << "pattern " << c.pattern << ", " << c.pieces << " pieces";
        EXPECT_EQ(ItemClass1250::pieceTitles(splits, c.pieces, n), c.titles)
            << "pattern " << c.pattern << ", " << c.pieces << " pieces";
    }
    // The rules at the other marks: 3m/8 bottom, 7m/8 top, m/4 and 3m/4 by the piece count.
    EXPECT_EQ(ItemClass1250::pieceTitles({12, 28, 8, 24}, 2, n), (std::vector<int32_t>{1353, 1352, 1353, 1352}));
    EXPECT_EQ(ItemClass1250::pieceTitles({12, 28, 8, 24, 5}, 4, n),
              (std::vector<int32_t>{1353, 1352, 1529, 1530, 0}));
}

// Pattern 123 has two pieces whatever the hidden piece option holds; 103 reads it.
TEST_F(OvalTransitionTest, OvalToRoundPieceCountFollowsThePattern)
{
    for (int value : {0, 1, 2}) {
        auto middles = make<ItemClass1250>(123);
        middles->option(ItemClass1250::Pieces)->value = value;
        middles->readDimensions();
        EXPECT_EQ(middles->pieces, 2) << value;
        auto ends = make<ItemClass1250>(103);
        ends->optionValue(ItemClass1250::Pieces) = value;
        ends->readDimensions();
        const int counts[] = {2, 4, 1};
        EXPECT_EQ(ends->pieces, counts[value]) << value;
    }
}

TEST_F(OvalTransitionTest, OvalToOvalLayoutByPatternAndChoice)
{
    struct Case {
        int pattern, choice, layout;
    };
    const Case cases[] = {{122, 0, 1001}, {122, 2, 1001}, {163, 0, 1001}, {163, 1, 1002},
                          {163, 2, 1000}, {132, 1, 1000}, {1, 0, 1000}};
    for (const Case& c : cases) {
        auto item = make<ItemClass1253>(c.pattern);
        item->option(ItemClass1253::SeamLayout)->value = c.choice;
        EXPECT_EQ(item->seamLayout(), c.layout) << "pattern " << c.pattern << ", choice " << c.choice;
    }
    // A wider end 2 is the larger end and takes the first measuring choice.
    auto item = make<ItemClass1253>(122);
    item->readDimensions();
    EXPECT_EQ(item->end1Measure, ItemClass1253::MeasureLarger);
    item->parameterValue(ItemClass1253::Width2) = 500;
    item->readDimensions();
    EXPECT_EQ(item->end1Measure, ItemClass1253::MeasureSmaller);
}

// n = 24 (m = 32): option 6's seam positions for a wide and a deep rectangle and oval.
TEST_F(OvalTransitionTest, RectangularToOvalSeamPositions)
{
    const int n = 24;
    struct Case {
        double W, D, W2, D2;
        int seams[8];
    };
    const Case cases[] = {
        {600, 400, 400, 200, {1, 0, 8, 0, 8, 8, 0, 4}},
        {400, 600, 200, 400, {1, 8, 0, 0, 8, 0, 8, 4}},
    };
    for (const Case& c : cases) {
        auto item = make<ItemClass1249>(104);
        item->parameterValue(ItemClass1249::Width) = c.W;
        item->parameterValue(ItemClass1249::Depth) = c.D;
        item->parameterValue(ItemClass1249::Width2) = c.W2;
        item->parameterValue(ItemClass1249::Depth2) = c.D2;
        item->readDimensions();
        for (int k = 0; k < 8; ++k) {
            item->optionValue(ItemClass1249::SeamPosition) = k;
            EXPECT_EQ(item->seamIndex(n), c.seams[k]) << c.W << " x " << c.D << ", option " << k;
        }
    }
}

// W 600, D 400, W2 400, D2 200 (size differences 200 and 200); v 50 across both.
TEST_F(OvalTransitionTest, RectangularToOvalOffsetReferences)
{
    struct Case {
        int widthFrom, depthFrom;
        double O1, O2;
    };
    const Case cases[] = {{0, 0, 50, 50}, {1, 1, -50, -50}, {2, 2, 150, 250}, {3, 3, 250, 150}};
    for (const Case& c : cases) {
        auto item = make<ItemClass1249>(104);
        item->parameterValue(ItemClass1249::OffsetWidth) = 50;
        item->parameterValue(ItemClass1249::OffsetDepth) = 50;
        item->optionValue(ItemClass1249::OffsetWidthFrom) = c.widthFrom;
        item->optionValue(ItemClass1249::OffsetDepthFrom) = c.depthFrom;
        item->readDimensions();
        EXPECT_DOUBLE_EQ(item->O1, c.O1) << c.widthFrom;
        EXPECT_DOUBLE_EQ(item->O2, c.O2) << c.depthFrom;
    }
}

// Switching to centre lines and back keeps the fitting's shape (the same offsets from the edges) and
// brings the dimensions back; special values stay as they are.
TEST_F(OvalTransitionTest, RectangularToOvalCentreLineConventionRoundTrip)
{
    auto item = make<ItemClass1249>(104);
    EXPECT_TRUE(item->offersField148());
    item->parameterValue(ItemClass1249::OffsetWidth) = 137.25;
    item->parameterValue(ItemClass1249::OffsetDepth) = -20.5;
    item->readDimensions();
    const double O1 = item->O1, O2 = item->O2;
    item->radiusToCentre();
    owner.setSettingWord(1);
    item->readDimensions();
    EXPECT_NEAR(item->O1, O1, 1e-6);
    EXPECT_NEAR(item->O2, O2, 1e-6);
    EXPECT_NEAR(item->parameterValue(ItemClass1249::OffsetWidth), 137.25 - 100, 1e-6);
    item->radiusToThroat();
    owner.setSettingWord(0);
    item->readDimensions();
    EXPECT_NEAR(item->parameterValue(ItemClass1249::OffsetWidth), 137.25, 1e-6);
    EXPECT_NEAR(item->parameterValue(ItemClass1249::OffsetDepth), -20.5, 1e-6);
    EXPECT_NEAR(item->O1, O1, 1e-6);

    // Centre lines: 0 puts the oval's centre line on the rectangle's.
    owner.setSettingWord(1);
    item->parameterValue(ItemClass1249::OffsetWidth) = 0;
    item->readDimensions();
    EXPECT_NEAR(item->W / 2 - item->O1 - item->W2 / 2, 0, 1e-9);

    item->parameterValue(ItemClass1249::OffsetWidth) = 1000002;
    item->radiusToCentre();
    EXPECT_EQ(item->parameterValue(ItemClass1249::OffsetWidth), 1000002);
}

TEST_F(OvalTransitionTest, RectangularToOvalRefusals)
{
    struct Case {
        int pattern, parameter;
        double value;
        int answer;
    };
    const Case cases[] = {
        {1, ItemClass1249::Angle, 91, ItemClass1249::Angle},
        {1, ItemClass1249::Angle, 90, DimensionsValid},
        {104, ItemClass1249::Width, 0, ItemClass1249::Width},
        {104, ItemClass1249::Length, 0, ItemClass1249::Length},
        {104, ItemClass1249::Straight1, -1, ItemClass1249::Straight1},
    };
    for (const Case& c : cases) {
        auto item = make<ItemClass1249>(c.pattern);
        item->parameterValue(c.parameter) = c.value;
        EXPECT_EQ(item->checkDimensions(0), c.answer) << "parameter " << c.parameter << " = " << c.value;
    }
}

// An item stored with its first two dimensions the other way round (dimension 0 carrying index 1) is put
// right on its first calculation; the seam index without the seam option is m/2 on end and m/4 lying.
TEST_F(OvalTransitionTest, OvalMitredOffsetStoredOrderAndSeamIndex)
{
    auto item = std::make_unique<ItemClass1252>(1);
    item->setOwner(&owner);
    Parameter* first = item->parameter(ItemClass1252::Size1);
    Parameter* second = item->parameter(ItemClass1252::Size2);
    first->orderKey = 1;
    second->orderKey = 0;
    first->value = 400;
    second->value = 600;
    item->ensureCalculated();
    EXPECT_EQ(first->orderKey, 0);
    EXPECT_EQ(second->orderKey, 1);
    EXPECT_EQ(first->value, 600);
    EXPECT_EQ(second->value, 400);

    const int n = 24, m = 32;
    struct Case {
        int pattern;
        double size1, size2;
        int seam;
    };
    const Case cases[] = {{110, 400, 600, m / 2}, {110, 600, 400, m / 4}, {112, 400, 600, m / 2}};
    for (const Case& c : cases) {
        auto halves = make<ItemClass1252>(c.pattern);
        halves->parameterValue(ItemClass1252::Size1) = c.size1;
        halves->parameterValue(ItemClass1252::Size2) = c.size2;
        halves->readDimensions();
        EXPECT_EQ(halves->seamIndex(n), c.seam) << c.pattern << ": " << c.size1 << " x " << c.size2;
    }
}
