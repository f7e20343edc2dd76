// Rectangular taps on a round or oval main: the round main's split angles, a centred tap, the frame margin
// along the main falling back on the one across, pattern 55's offset from mid-depth, a tap straddling the
// oval's 180-degree line refused by its rotation, the main left out while connectors are wanted, and the
// record import whose centring flag centres the tap and keeps its offset.

#include "items/branches/ItemClass1260.h"
#include "items/branches/tests/BranchTestKit.h"

#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "items/components/RectangularBranchStub.h"
#include "items/components/RunWrap.h"
#include "items/model/DimensionRecord.h"
#include "items/model/ItemValues.h"

#include <gtest/gtest.h>

namespace itemtest {
namespace {

using T1260 = ItemClass1260;
// Builds items by pattern number, overwrites a few parameters or options by index, runs one of the
// item's steps and reads back the result. readDimensions turns the stored values into the main and
// its taps, checkDimensions judges them and can answer with the index of the refused parameter,
// and developFlatPattern fills the parts. Values have to be set before the step that reads them. A
// tap's parameter is addressed as the start of its group plus an offset, and Tap1260 is the start
// of the first group.
const int Tap1260 = T1260::groupStart(0);

class RectangularTapsTest : public BranchItemTest {};

TEST_F(RectangularTapsTest, NewItemsCarryEveryVersionStep)
{
    // The two counts hold for the current parameter set, so a later version step that adds a
    // parameter or an option has to change them here too.
    auto item = makeBranchItem<T1260>(1);
    EXPECT_EQ(item->parameterSetVersion, T1260::CurrentVersion);
    EXPECT_EQ(item->parameters.count(), 25);
    EXPECT_EQ(item->options.count(), 14);
    EXPECT_FALSE(item->isParameterActive(T1260::MainMinor));
    EXPECT_TRUE(makeBranchItem<T1260>(842)->isParameterActive(T1260::MainMinor));
    EXPECT_EQ(makeBranchItem<T1260>(842)->category(), CategoryOval);
    EXPECT_EQ(item->category(), CategoryRound);
}

TEST_F(RectangularTapsTest, RoundMainSplitAngles)
{
    // The choice is not the number of cuts: 3 gives four cuts 90 degrees apart, 2 gives two half a
    // turn apart, 1 gives one and 0 none. The first angle shifts them all, so choice 3 from 30
    // gives 30, 120, 210 and 300.
    struct Case {
        double choice, first;
        std::vector<double> angles;
    } cases[] = {{3, 0, {0, 90, 180, 270}}, {3, 30, {30, 120, 210, 300}}, {2, 10, {10, 190}}, {1, 45, {45}},
                 {0, 45, {}}};
    for (const Case& c : cases) {
        auto item = makeBranchItem<T1260>(1);
        item->optionValue(T1260::MainPieces) = c.choice;
        item->optionValue(T1260::MainSeam) = c.first;
        item->readDimensions();
        // The downcast below is unchecked and valid only for a round main, so the test stops here
        // otherwise.
        ASSERT_TRUE(item->main->isRound());
        EXPECT_EQ(static_cast<RoundRunWrap&>(*item->main).cutAngles, c.angles) << c.choice << " " << c.first;
    }
}

TEST_F(RectangularTapsTest, CentredTapAndPattern55Offset)
{
    auto item = makeBranchItem<T1260>(1);
    // A special value in place of a position asks for the tap to be centred along the main.
    item->parameterValue(Tap1260 + T1260::TapPosition) = SpecialValueBase;
    item->parameterValue(Tap1260 + T1260::TapWidth) = 160;
    item->readDimensions();
    ASSERT_EQ(item->taps.count(), 2);
    EXPECT_DOUBLE_EQ(item->taps.at(0)->position, (500 - 160) / 2.0);
    // The parameter was given no plain number, so the worked position, (500 - 160) / 2 = 170, has
    // to come back through its fallback.
    EXPECT_DOUBLE_EQ(item->parameterValueOrFallback(Tap1260 + T1260::TapPosition), 170);

    // Pattern 55 measures the offset from the tap's mid-depth; 839 takes it as it is.
    for (int pattern : {55, 839}) {
        auto other = makeBranchItem<T1260>(pattern);
        other->parameterValue(Tap1260 + T1260::TapDepth) = 120;
        other->parameterValue(Tap1260 + T1260::TapOffset) = 20;
        other->readDimensions();
        ASSERT_GE(other->taps.count(), 1);
        // For pattern 55 half the tap's depth less the given offset remains: 120 / 2 - 20 = 40.
        EXPECT_DOUBLE_EQ(other->taps.at(0)->offset, pattern == 55 ? 40 : 20) << pattern;
    }
    EXPECT_EQ(makeBranchItem<T1260>(55)->taps.count(), 0) << "nothing before readDimensions";
}

TEST_F(RectangularTapsTest, FrameMarginsAlongFallBackOnAcross)
{
    // X runs along the main and Y across it. A special value along takes the margin across, a
    // plain one stands by itself, so 30 and 10 grow the box by 10 in X and 30 in Y. A margin of 0
    // across with none given along makes no frame at all.
    struct Case {
        double across, along, grownX, grownY;
        int frames;
    } cases[] = {{30, SpecialValueBase, 30, 30, 2}, {30, 10, 10, 30, 2}, {0, SpecialValueBase, 0, 0, 0}};
    for (const Case& c : cases) {
        auto item = makeBranchItem<T1260>(1);
        item->optionValue(T1260::MainPieces) = 0;
        item->optionValue(T1260::FrameAcross) = c.across;
        item->optionValue(T1260::FrameAlong) = c.along;
        // The plain item differs only in keeping its default margins, so the difference in part
        // counts is the number of frames, one for each of the two taps.
        auto plain = makeBranchItem<T1260>(1);
        plain->optionValue(T1260::MainPieces) = 0;
        plain->developFlatPattern();
        item->developFlatPattern();
        ASSERT_EQ(item->parts.count(), plain->parts.count() + c.frames) << c.across << " " << c.along;
        if (c.frames == 0)
            continue;
        // The frame follows the tap's pieces: its box is the opening's grown by the margins.
        Extent frame, opening;
        // The last part is the frame of the last tap, which is why it is measured against the
        // opening of tap 1. The outline is handed over to the caller, and the unique_ptr releases
        // it.
        item->parts.at(item->parts.count() - 1)->extents(frame, MaskContour);
        std::unique_ptr<Island> outline{item->taps.at(1)->openingOutline()};
        outline->extents(opening, MaskAllPaths);
        EXPECT_NEAR(frame.width(), opening.width() + 2 * c.grownX, 1e-6);
        EXPECT_NEAR(frame.height(), opening.height() + 2 * c.grownY, 1e-6);
    }
}

TEST_F(RectangularTapsTest, OvalTapStraddlingItsHalfLineIsRefusedByRotation)
{
    // Both taps are 100 deep, so one turned to 0 or 180 lies across the oval's half line, while 90
    // and 270 keep clear of it. The answer names the rotation of the tap at fault: 180 and 270
    // blame the first, 90 and 0 the second.
    struct Case {
        double rotation1, rotation2;
        int answer;
    } cases[] = {{90, 270, DimensionsValid}, {180, 270, T1260::Rotation1}, {90, 0, T1260::Rotation2},
                 {0, 270, T1260::Rotation1}};
    for (const Case& c : cases) {
        auto item = makeBranchItem<T1260>(842);
        item->parameterValue(Tap1260 + T1260::TapDepth) = 100;
        item->parameterValue(T1260::groupStart(1) + T1260::TapDepth) = 100;
        item->parameterValue(T1260::Rotation1) = c.rotation1;
        item->parameterValue(T1260::Rotation2) = c.rotation2;
        EXPECT_EQ(item->checkDimensions(0), c.answer) << c.rotation1 << " " << c.rotation2;
    }
    // The minor size above the major: the sizes are reversed.
    auto tall = makeBranchItem<T1260>(842);
    tall->parameterValue(T1260::MainMinor) = 400;
    EXPECT_EQ(tall->checkDimensions(0), 0);
}

TEST_F(RectangularTapsTest, WithoutItsMainWhileConnectorsAreWanted)
{
    auto item = makeBranchItem<T1260>(1);
    item->optionValue(T1260::MainPieces) = 0;
    EXPECT_TRUE(item->hasMainDuct()) << "no connectors wanted: the main is still shown";
    // This bit marks connectors as wanted. Neither it nor main pieces at 0 is enough alone: the
    // main goes only when both hold.
    item->stateBits |= 0x2;
    EXPECT_FALSE(item->hasMainDuct());
    EXPECT_EQ(item->primaryDrawFlag(), 2);
    // With no main to measure, the length is that of the first tap; one main piece brings back the
    // main's 500 although the bit stays set.
    EXPECT_DOUBLE_EQ(item->length(), item->parameterValue(Tap1260 + T1260::TapLength));
    item->optionValue(T1260::MainPieces) = 1;
    EXPECT_EQ(item->primaryDrawFlag(), 1);
    EXPECT_DOUBLE_EQ(item->length(), 500);
}

TEST_F(RectangularTapsTest, RecordCentringFlagCentresTheTapAndKeepsItsOffset)
{
    // Only a flag of exactly 0 centres the tap; 1 and a special value both keep the recorded
    // position.
    for (double flag : {0.0, 1.0, SpecialValueBase}) {
        auto item = makeBranchItem<T1260>(55);
        DimensionRecord record;
        record.dimensions[0] = 400;    // main size
        record.dimensions[4] = 800;    // main length
        record.dimensions[12] = 120;   // position
        record.dimensions[7] = 15;     // offset
        record.dimensions[9] = 200;    // width, length, depth
        record.dimensions[10] = 50;
        record.dimensions[11] = 200;
        record.options[2] = flag;
        EXPECT_EQ(item->takeDimensionRecord(record), 1);
        EXPECT_EQ(item->parameterValue(Tap1260 + T1260::TapOffset), 15) << flag;
        // At flag 0 the recorded 120 is replaced by the special value, and readDimensions then
        // works out (800 - 200) / 2 = 300.
        EXPECT_EQ(item->parameterValue(Tap1260 + T1260::TapPosition), flag == 0 ? SpecialValueBase : 120) << flag;
        item->readDimensions();
        ASSERT_EQ(item->taps.count(), 1);
        EXPECT_DOUBLE_EQ(item->taps.at(0)->position, flag == 0 ? (800 - 200) / 2.0 : 120) << flag;
    }
}

} // namespace
} // namespace itemtest
