// The round main with rectangular collar branches: the main's split angles (repeated ones kept once, the
// first at the branch or opposite it, and with no branch the option's plain angle), a centred branch placed
// by its collar, no branch refused, the one-branch patterns and the dimension record.

#include "items/branches/ItemClass1270.h"
#include "items/branches/tests/BranchTestKit.h"

#include "items/components/RectangularSaddleTap.h"
#include "items/components/RunWrap.h"
#include "items/model/DimensionRecord.h"

#include <gtest/gtest.h>

namespace itemtest {
namespace {

using R1270 = ItemClass1270;

// Sets parameters and options by index on items of several patterns, or fills them from a
// dimension record, and checks what the item makes of them. readDimensions, also reached through
// checkDimensions, builds the main with its cut angles and one collar for each branch present, so
// those are read only afterwards. A special value stands for a place the item works out itself,
// from a branch or from the main's length.
class RectCollarsTest : public BranchItemTest {};

TEST_F(RectCollarsTest, MainSplitAngles)
{
    const double S = SpecialValueBase;
    // The piece count says how many of the four seam options are read. Repeats are dropped and the
    // given order is kept, not sorted: 270, 90, 90, 180 becomes 270, 90, 180. S puts the first
    // seam at the first branch's 90 degrees and S + 1 opposite it at 270.
    struct Case {
        double pieces, first, second, third, fourth;
        std::vector<double> angles;
    } cases[] = {{1, 270, 0, 0, 0, {270}},
                 {4, 270, 90, 90, 180, {270, 90, 180}},
                 {4, 0, 0, 0, 0, {0}},
                 {2, S, 180, 0, 0, {90, 180}},
                 {3, S + 1, 0, 90, 0, {270, 0, 90}},
                 {0, 270, 0, 0, 0, {}}};
    for (const Case& c : cases) {
        auto item = makeBranchItem<ItemClass1270>(1);
        item->optionValue(R1270::MainPieces) = c.pieces;
        item->optionValue(R1270::MainSeam1) = c.first;
        item->optionValue(R1270::MainSeam2) = c.second;
        item->optionValue(R1270::MainSeam3) = c.third;
        item->optionValue(R1270::MainSeam4) = c.fourth;
        item->readDimensions();
        EXPECT_EQ(item->main->cutAngles, c.angles) << c.pieces << " " << c.first;
    }
}

TEST_F(RectCollarsTest, NoBranchIsRefusedWithoutTouchingACollar)
{
    for (double first : {270.0, SpecialValueBase, SpecialValueBase + 1}) {
        auto item = makeBranchItem<ItemClass1270>(1);
        // A zero in either size removes a branch: the first loses its leading size here, the
        // second its depth.
        item->parameterValue(R1270::groupStart(0)) = 0;
        item->parameterValue(R1270::groupStart(1) + R1270::GroupDepth) = 0;
        item->optionValue(R1270::MainSeam1) = first;
        EXPECT_EQ(item->checkDimensions(0), DimensionsRefused);
        // With no collar to take an angle from, both special values fall back to 0, while a plain
        // 270 is kept.
        EXPECT_EQ(item->main->cutAngles, std::vector<double>{first == 270 ? 270.0 : 0.0});
        item->developFlatPattern();
        EXPECT_EQ(item->parts.count(), 0);
    }
}

TEST_F(RectCollarsTest, CentredBranchIsPlacedByItsCollar)
{
    auto item = makeBranchItem<ItemClass1270>(1);
    const int position = R1270::groupStart(0) + R1270::GroupPosition;
    item->parameterValue(position) = SpecialValueBase;
    item->readDimensions();
    ASSERT_EQ(item->collars.count(), 2);
    const RectangularSaddleTap& collar = *item->collars.at(0);
    // The collar works out its own place, so the not-given marker must be gone before the fallback
    // is compared with it.
    EXPECT_NE(collar.position, RectangularSaddleTap::NotGiven);
    EXPECT_DOUBLE_EQ(item->parameterValueOrFallback(position), collar.position);
    // Centred on the main: its foot's middle at half the main's length.
    EXPECT_NEAR(collar.position + collar.footprint / 2, 250, 1e-6);
}

TEST_F(RectCollarsTest, OneBranchPatterns)
{
    for (int pattern : {58, 69}) {
        auto item = makeBranchItem<ItemClass1270>(pattern);
        item->readDimensions();
        EXPECT_EQ(item->collars.count(), 1) << pattern;
        EXPECT_EQ(item->parameterValue(R1270::groupStart(0) + R1270::GroupAngle), 45);
        EXPECT_EQ(item->parameterValue(R1270::groupStart(0) + R1270::GroupRotation), 90);
        // The two options exclude each other here: pattern 58 offers the first, pattern 69 the
        // second.
        EXPECT_EQ(item->isOptionActive(R1270::MissMode), pattern == 58);
        EXPECT_EQ(item->isOptionActive(R1270::ExtraDrop), pattern != 58);
    }
    auto plain = makeBranchItem<ItemClass1270>(1);
    plain->readDimensions();
    EXPECT_EQ(plain->collars.count(), 2);
    EXPECT_EQ(plain->collarSubKind(), 0);
    EXPECT_EQ(makeBranchItem<ItemClass1270>(817)->collarSubKind(), 1);
    EXPECT_EQ(makeBranchItem<ItemClass1270>(837)->collarSubKind(), 2);
}

TEST_F(RectCollarsTest, DimensionRecordFillsItsPlaces)
{
    auto item = makeBranchItem<ItemClass1270>(1);
    DimensionRecord record;
    // These places count from 1 and are shifted by one when stored, whereas options and further
    // below are indexed from 0.
    const std::pair<int, double> dimensions[] = {{1, 400}, {5, 900}, {17, 30}, {18, 40}, {10, 250},
                                                 {12, 150}, {11, 120}, {13, 300}, {6, 25}};
    for (const auto& [i, v] : dimensions)
        record.dimensions[i - 1] = v;
    record.options[0] = 2;   // the main's pieces
    record.options[2] = 0;   // the first branch centred
    record.further[3] = 1;   // the main's allowance choice
    EXPECT_EQ(item->takeDimensionRecord(record), 1);
    // The record's order is not the item's: place 12 (150) goes to parameter 5 and place 11 (120)
    // to parameter 6, so swapping them would show.
    const std::pair<int, double> expected[] = {{0, 400}, {1, 900}, {2, 30}, {3, 40}, {4, 250}, {5, 150},
                                               {6, 120}, {11, 25}};
    for (const auto& [n, v] : expected)
        EXPECT_EQ(item->parameterValue(n), v) << n;
    // The record's option 3 at 0 centres the first branch.
    EXPECT_EQ(item->parameterValue(R1270::groupStart(0) + R1270::GroupPosition), SpecialValueBase);
    EXPECT_EQ(item->optionValue(R1270::MainPieces), 2);
    EXPECT_EQ(item->optionValue(R1270::MainAllowance), 1);
}

} // namespace
} // namespace itemtest
