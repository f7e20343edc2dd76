// The oval tee with rectangular branches: a main of equal sizes is round with its first seam in its split
// list, the taper's offsets by their special values, a main deeper than wide refused, a branch turned onto
// the oval's flat refused, the tap without its main, and the main's first seam with no branch at all.

#include "items/branches/ItemClass1280.h"
#include "items/branches/tests/BranchTestKit.h"

#include "items/components/BranchTap.h"
#include "items/components/OvalTransitionBody.h"
#include "items/components/RunWrap.h"
#include "foundation/Trig.h"
#include "items/model/ItemValues.h"

#include <gtest/gtest.h>

namespace itemtest {
namespace {

using T1280 = ItemClass1280;

class OvalTeeTest : public BranchItemTest {};

TEST_F(OvalTeeTest, EqualSizesMakeARoundMainWithItsSeamInTheSplitList)
{
    struct Case {
        double seam;
        double first;
    } cases[] = {{30, 30}, {SpecialValueBase, 90}, {SpecialValueBase + 1, 270}, {SpecialValueBase + 3, 0}};
    for (const Case& c : cases) {
        auto item = makeBranchItem<T1280>(1);
        item->parameterValue(T1280::MainDepth) = 400;
        item->optionValue(T1280::MainSeam) = c.seam;
        item->developFlatPattern();
        ASSERT_TRUE(item->main->isRound());
        EXPECT_EQ(static_cast<RoundRunWrap&>(*item->main).cutAngles, std::vector<double>{c.first}) << c.seam;
    }
    // An oval main takes the seam code itself.
    auto oval = makeBranchItem<T1280>(1);
    oval->optionValue(T1280::MainSeam) = SpecialValueBase + 3;
    oval->developFlatPattern();
    ASSERT_FALSE(oval->main->isRound());
    EXPECT_EQ(static_cast<OvalRunWrap&>(*oval->main).seamCode, 1001);
}

TEST_F(OvalTeeTest, TaperOffsetsBySpecialValue)
{
    struct Case {
        double width, depth;
        double expectedWidth, expectedDepth;
    } cases[] = {{SpecialValueBase + 2, SpecialValueBase + 2, 100, 75},
                 {SpecialValueBase, SpecialValueBase + 1, 200, 0},
                 {30, -10, 30, -10}};
    for (const Case& c : cases) {
        auto item = makeBranchItem<T1280>(T1280::TaperPattern);
        item->parameterValue(T1280::TaperWidthOffset) = c.width;
        item->parameterValue(T1280::TaperDepthOffset) = c.depth;
        item->readDimensions();
        ASSERT_TRUE(item->taper);
        EXPECT_DOUBLE_EQ(item->widthOffset, c.expectedWidth) << c.width;
        EXPECT_DOUBLE_EQ(item->depthOffset, c.expectedDepth) << c.depth;
        EXPECT_DOUBLE_EQ(item->main->allowanceB, 0);
    }
    // No taper length: no taper, and the main keeps its end-2 extension.
    auto item = makeBranchItem<T1280>(T1280::TaperPattern);
    item->parameterValue(T1280::TaperLength) = 0;
    item->readDimensions();
    EXPECT_FALSE(item->taper);
    EXPECT_DOUBLE_EQ(item->main->allowanceB, 50);
    // Only 889 shows the taper: elsewhere its parameters are hidden and no taper is made.
    auto plain = makeBranchItem<T1280>(1);
    plain->readDimensions();
    EXPECT_FALSE(plain->taper);
    EXPECT_FALSE(plain->isParameterActive(T1280::OutletWidth));
}

TEST_F(OvalTeeTest, ChecksAndTheTapAlone)
{
    auto deep = makeBranchItem<T1280>(1);
    deep->parameterValue(T1280::MainDepth) = 500;
    EXPECT_EQ(deep->checkDimensions(0), 0);

    auto tap = makeBranchItem<T1280>(T1280::TapPattern);
    EXPECT_FALSE(tap->hasMainDuct());
    EXPECT_EQ(tap->primaryDrawFlag(), 2);
    EXPECT_EQ(tap->checkDimensions(0), DimensionsValid);
    tap->readDimensions();
    ASSERT_EQ(tap->collars.count(), 1);
    // Square on the main: the saddle leans by nothing, and no tangent's pole is met.
    EXPECT_DOUBLE_EQ(tap->collars.at(0)->angle, 0);
    TakeMathError();
    tap->readDimensions();
    EXPECT_EQ(TakeMathError(), 0);

    // A branch turned over its round's end onto the oval's flat is refused by its rotation; a round main
    // has no flat to reach.
    struct Turn {
        int rotation;
        double value, depth;
        int answer;
    } turns[] = {{T1280::groupStart(0) + T1280::BranchRotation, 170, 300, T1280::groupStart(0) + T1280::BranchRotation},
                 {T1280::groupStart(1) + T1280::BranchRotation, 190, 300, T1280::groupStart(1) + T1280::BranchRotation},
                 {T1280::groupStart(0) + T1280::BranchRotation, 120, 300, DimensionsValid},
                 {T1280::groupStart(0) + T1280::BranchRotation, 170, 400, DimensionsValid}};
    for (const Turn& t : turns) {
        auto item = makeBranchItem<T1280>(1);
        item->parameterValue(T1280::MainDepth) = t.depth;
        item->parameterValue(t.rotation) = t.value;
        EXPECT_EQ(item->checkDimensions(0), t.answer) << t.rotation << " " << t.value << " " << t.depth;
    }

    // No branch: refused, and the seam reads the option's plain angle without a collar to look at.
    for (double seam : {45.0, SpecialValueBase, SpecialValueBase + 1}) {
        auto none = makeBranchItem<T1280>(1);
        none->parameterValue(T1280::groupStart(0)) = 0;
        none->parameterValue(T1280::groupStart(1)) = 0;
        none->optionValue(T1280::MainSeam) = seam;
        EXPECT_EQ(none->checkDimensions(0), DimensionsRefused) << seam;
        EXPECT_EQ(none->mainSeamValue(), seam == 45 ? 45 : 0) << seam;
    }
}

TEST_F(OvalTeeTest, BranchShapesByPattern)
{
    struct Case {
        int pattern;
        int first, second;
    } cases[] = {{1, T1280::ShapeRectangular, T1280::ShapeRectangular}, {114, T1280::ShapeOval, T1280::ShapeAbsent},
                 {355, T1280::ShapeOval, T1280::ShapeAbsent},         {356, T1280::ShapeRound, T1280::ShapeAbsent},
                 {357, T1280::ShapeRound, T1280::ShapeOval},           {359, T1280::ShapeRound, T1280::ShapeRound},
                 {580, T1280::ShapeRectangular, T1280::ShapeAbsent}};
    for (const Case& c : cases) {
        auto item = makeBranchItem<T1280>(c.pattern);
        EXPECT_EQ(item->branchShape(0), c.first) << c.pattern;
        EXPECT_EQ(item->branchShape(1), c.second) << c.pattern;
        item->readDimensions();
        EXPECT_EQ(item->collars.count(), c.second == T1280::ShapeAbsent ? 1 : 2) << c.pattern;
        EXPECT_EQ(item->main->isRound(), c.pattern == 355 || c.pattern == 580) << c.pattern;
    }
}

} // namespace
} // namespace itemtest
