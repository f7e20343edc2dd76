// The strategy list and its common ground: kinds, raster needs, the key source, the strip division, the
// box labels, and the turns a part allows honoured by every strategy and pass.

#include "nesting/CornerStrategy.h"
#include "nesting/GapFillPass.h"
#include "nesting/NestGroup.h"
#include "nesting/NestStrategy.h"
#include "nesting/SheetRun.h"

#include "geometry/tests/IslandTestKit.h"
#include "nesting/StripStrategy.h"
#include "nesting/SearchStrategy.h"
#include "nesting/tests/NestingTestKit.h"
#include "nesting/tests/StrategyTestKit.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(NestStrategyList, FiveStrategiesInListOrderWithTheirKindsAndRasterNeeds)
{
    const NestStrategyList list = MakeNestStrategyList();
    ASSERT_EQ(list.size(), 5u);
    const int32_t kinds[5] = {StrategyKindSearch, StrategyKindStrip, StrategyKindCorner, StrategyKindEdge,
                              StrategyKindRipShear};
    const bool raster[5] = {true, true, false, false, false};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(list[size_t(i)]->kind, kinds[i]) << i;
        EXPECT_EQ(list[size_t(i)]->needsRaster(), raster[i]) << i;
        EXPECT_EQ(NestStrategyIndexOfKind(list, kinds[i]), i);
    }
    EXPECT_EQ(NestStrategyIndexOfKind(list, StrategyKindGapFill), -1);
}

TEST(NestStrategyList, TheScriptedKeySourceHoldsEndFromItsPollAndNeverWaits)
{
    ScriptedKeySource keys(2);
    EXPECT_FALSE(keys.endHeld());
    EXPECT_FALSE(keys.endHeld());
    EXPECT_TRUE(keys.endHeld());
    ScriptedKeySource never;
    EXPECT_FALSE(never.endHeld());
    never.press();
    EXPECT_TRUE(never.endHeld());
    never.waitForEnd(nullptr);
    EXPECT_EQ(never.waits.load(), 1);
}

// A debug wait for END also ends when the run is stopped: a stop asked under the debug switches never
// hangs until a key is pressed.
TEST(NestStrategyList, AWaitForEndAlsoEndsOnTheStopFlag)
{
    struct NeverPressed : NestKeySource {
        bool endHeld() override { return false; }
    } keys;
    NestStopFlag stop{0};
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        stop = 1;
    });
    keys.waitForEnd(&stop);
    stopper.join();
    EXPECT_EQ(stop.load(), 1);
}

TEST(NestStrategyList, LabelsCountUpLikeOdometers)
{
    const struct {
        const char* text;
        const char* number;
        const char* letter;
    } cases[] = {
        {"B99", "B100", "B99A"}, {"A9", "A10", "A9A"}, {"7", "8", "7A"}, {"", "1", "A"},
        {"ZZ", "ZZ1", "AAA"},    {"AZ", "AZ1", "BA"},  {"x", "x1", "xA"}, {"B1Z", "B1Z1", "B1AA"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(NextNumberLabel(String(c.text)).c_str(), c.number) << c.text;
        EXPECT_STREQ(NextLetterLabel(String(c.text)).c_str(), c.letter) << c.text;
    }
    std::vector<std::unique_ptr<PlacedBox>> boxes;
    EXPECT_TRUE(AddPlacedBox(boxes, Extent::fromBounds(0, 0, 1, 1), nullptr, nullptr, String("C9")));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_STREQ(boxes[0]->numberLabel.c_str(), "C10");
    EXPECT_STREQ(boxes[0]->letterLabel.c_str(), "C9A");
}

class StripDivisionTest : public nesttest::NestingTest {};

// Strips by layout: the count falls to what the candidates can give; a stored count of 0 counts as one.
TEST_F(StripDivisionTest, CountFallsToTheCopiesLeftAndZeroCountsAsOne)
{
    auto square = std::unique_ptr<Part>(nesttest::SquarePart(100));
    NestGroup group;
    group.addCandidate(std::make_unique<PartCandidate>(*square, 2, false, 360));
    auto outline = std::unique_ptr<Part>(nesttest::SheetOutline(1000, 600, "S"));
    SheetRun run(&group, 0, *outline, {});
    run.InitRemnantSheet(1.0);
    NestOptions chosen = options();
    chosen.strips.mode = 2;
    NestStrategy strategy(StrategyKindSearch);
    const struct {
        int32_t count;
        double length;
        int32_t strips;
        int32_t height;
    } cases[] = {{3, 0, 2, 300}, {2, 0, 2, 300}, {0, 0, 1, 0}, {-4, 0, 1, 0}, {2, 250, 2, 250}, {2, 400, 1, 0}};
    for (const auto& c : cases) {
        chosen.strips.count = c.count;
        chosen.strips.length = c.length;
        strategy.run(run, chosen, nullptr, true);
        strategy.computeStrips();
        EXPECT_EQ(strategy.stripCount, c.strips) << c.count << " " << c.length;
        EXPECT_EQ(strategy.stripHeight, c.height) << c.count << " " << c.length;
    }
}

class StoppedStrategyTest : public nesttest::StrategyTest {};

// Stopped before they start, every strategy and the gap fill pass place nothing and keep every copy.
TEST_F(StoppedStrategyTest, AStopBeforeTheStartPlacesNothing)
{
    PartCandidate* a = addRectangle(100, 60, 5, 5);
    PartCandidate* b = addRectangle(40, 40, 3, 5);
    NestStrategyList list = MakeNestStrategyList();
    list.push_back(std::make_unique<GapFillPass>());
    NestStopFlag stop{1};
    ScriptedKeySource keys;
    for (const auto& strategy : list) {
        strategy->setKeySource(&keys);
        EXPECT_EQ(strategy->run(sheetRun(600, 400, 5), chosen(), &stop, true), 0) << strategy->kind;
        EXPECT_EQ(run->placementList().size(), 0u) << strategy->kind;
        EXPECT_EQ(a->availableCopies(), 5) << strategy->kind;
        EXPECT_EQ(b->availableCopies(), 3) << strategy->kind;
    }
}

class OrientationSetTest : public nesttest::StrategyTest {};

// Ells that may not turn at all, or only by 180 degrees, on a sheet with room to spare: every strategy and
// the gap fill pass place them in those quads only (the pass and the corner strategy walk the shape's
// orientations, which follow the allowed ones when the quads are built).
TEST_F(OrientationSetTest, EveryStrategyPlacesOnlyTheTurnsAPartAllows)
{
    const int32_t masks[] = {1, 5, 15};
    for (const int32_t mask : masks) {
        NestStrategyList list = MakeNestStrategyList();
        list.resize(3);   // search, strip, corner; the edge and rip-shear strategies share the corner's placing
        list.push_back(std::make_unique<GapFillPass>());
        for (const auto& strategy : list) {
            freshGroup();
            shapes.push_back(PartOf({PolygonIsland(IslandOuter, {Point3(0, 0), Point3(40, 0), Point3(40, 10),
                                                                 Point3(10, 10), Point3(10, 30), Point3(0, 30)})}));
            PartCandidate* ell = group->addCandidate(std::make_unique<PartCandidate>(*shapes.back(), 12, false, 360));
            ell->allowedOrientations = mask;
            ASSERT_TRUE(ell->prepare(0, 1.0, Point3()));
            EXPECT_EQ(ell->shapeOrientations, mask);
            ScriptedKeySource keys;
            strategy->setKeySource(&keys);
            const int placed = strategy->run(sheetRun(205, 155, 1.0), chosen(), nullptr, true);
            EXPECT_GT(placed, 0) << "mask " << mask << " kind " << strategy->kind;
            for (const auto& p : run->placementList())
                EXPECT_TRUE(mask & (1 << p->quad)) << "mask " << mask << " kind " << strategy->kind << " quad " << p->quad;
        }
    }
}

} // namespace
