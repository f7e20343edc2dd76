// The panel-built items with cut-outs: their flags survive reading, their checks refuse what would give
// unbounded counts or broken outlines (the mends among them), older records come up to date, and the
// choices that move cut-outs or notches do what they say. Shapes and areas are checked through itemrun
// (itemrun_cutout_cases.cmake).

#include "items/nonduct/tests/NonDuctTestKit.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/NotchElement.h"
#include "geometry/Part.h"
#include "items/model/ItemClasses.h"
#include "items/model/Option.h"
#include "items/nonduct/ItemClass1233.h"
#include "items/nonduct/ItemClass1234.h"
#include "items/nonduct/ItemClass1235.h"
#include "items/nonduct/ItemClass1364.h"
#include "items/nonduct/ItemClass1368.h"
#include "items/nonduct/NonDuctItemClasses.h"

#include <cmath>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace {

class CutoutItemTest : public nonducttest::NonDuctItemTest {
protected:
    // The verdict before and after developing, as a build asks for it.
    static int judged(Item& item)
    {
        const int before = item.checkDimensions(0);
        if (before != DimensionsValid)
            return before;
        item.buildParts(0, nullptr);
        return item.checkDimensions(1);
    }
};

TEST_F(CutoutItemTest, TheModelFlagsAreSetAlsoForTheObjectThatReadingFills)
{
    const struct {
        int32_t classId;
        int flat, plan;
    } cases[] = {{1233, 2, 1}, {1234, 2, 1}, {1235, 0, 1}, {1364, 1, 0}, {1368, 1, 0}};
    for (const auto& c : cases) {
        std::unique_ptr<Item> empty(MakeItemOfClass(c.classId, 0));
        ASSERT_TRUE(empty) << c.classId;
        EXPECT_EQ(empty->parameters.count(), 0) << c.classId;
        EXPECT_EQ(empty->modelHintA, c.flat) << c.classId;
        EXPECT_EQ(empty->modelHintB, c.plan) << c.classId;
        std::unique_ptr<Item> item = make(c.classId, 1, {});
        EXPECT_EQ(item->category(), CategorySheetMetal) << c.classId;
        EXPECT_EQ(item->validatesAfterBuild(), 1) << c.classId;
        EXPECT_EQ(judged(*item), DimensionsValid) << c.classId;
    }
}

TEST_F(CutoutItemTest, ChecksRefuseUnboundedCountsAndBrokenOutlines)
{
    struct Case {
        int32_t classId;
        int pattern;
        std::initializer_list<std::pair<int, double>> values;
        std::initializer_list<std::pair<int, double>> options;
        int answer;
    } cases[] = {
        // The tray: a flange hole pitch of 0 (the mend), and a pitch giving more holes than are drawn.
        {1233, 1, {{16, 0}}, {}, 16},
        {1233, 1, {{16, -5}}, {}, 16},
        {1233, 1, {{16, 1e-6}}, {}, 16},
        {1233, 1, {{16, 2000}}, {}, DimensionsValid},
        // 803's perforation: slot and gap of no length, along a row and across (the mend); hidden 16 is 0.
        {1233, 803, {}, {{2, 2}, {4, 0}, {6, 0}}, DimensionsRefused},
        {1233, 803, {}, {{2, 2}, {5, 0}, {7, 0}}, DimensionsRefused},
        {1233, 803, {}, {{2, 2}}, DimensionsValid},
        {1233, 803, {}, {{2, 0}, {4, 0}, {6, 0}}, DimensionsValid},
        // The hood: no height under rounded corners (the mend); corners too large for the top edge.
        {1235, 1, {{2, 0}, {27, 50}}, {}, 2},
        {1235, 1, {{27, 50}}, {}, DimensionsValid},
        {1235, 1, {{27, 1000}}, {}, 27},
        {1235, 1, {{2, 0}}, {}, 2},
        {1235, 1, {}, {{2, 1}, {3, 10000}}, DimensionsRefused},
        // The housing: an end within the other (the mend), also when just touching.
        {1364, 1, {{0, 30}}, {}, 0},
        {1364, 1, {{0, 40}}, {}, 0},
        {1364, 1, {{0, 41}, {3, 30}, {5, 30}}, {}, DimensionsValid},
        {1364, 1, {{2, 100}, {4, 140}, {3, 150}}, {}, DimensionsValid},
        // A centre hole as large as its end reaches the outline.
        {1364, 1, {{2, 100}, {4, 140}}, {}, DimensionsRefused},
        // The channel: a base of no width; slots beyond the base's end, judged after developing.
        {1234, 1, {{0, 0}}, {}, 0},
        {1234, 1, {{6, 2000}}, {}, DimensionsRefused},
        {1234, 1, {{3, 0}}, {}, DimensionsValid},
        // The strip: chamfers turning the opening's sides back; no opening at all; an opening past the end.
        {1368, 1, {{7, 40}}, {}, 7},
        {1368, 1, {{7, 0}, {8, 0}}, {{8, 0}}, DimensionsValid},
        {1368, 1, {{5, 1100}}, {}, 5},
        {1368, 1, {{1, 10}}, {}, 1},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Item> item = make(c.classId, c.pattern, c.values, c.options);
        EXPECT_EQ(judged(*item), c.answer) << c.classId << " pattern " << c.pattern << " case "
                                             << (&c - cases);
    }
}

TEST_F(CutoutItemTest, OlderRecordsComeUpToDate)
{
    // The tray of version 1 has option 0 only; 803 hides 10 to 19, which read as 0.
    for (int pattern : {1, int(ItemClass1233::ReducedPattern)}) {
        ItemClass1233 tray(pattern);
        EXPECT_EQ(tray.options.count(), 1);
        tray.ensureCalculated();
        EXPECT_EQ(tray.parameterSetVersion, ItemClass1233::CurrentVersion);
        ASSERT_EQ(tray.options.count(), 8);
        const bool reduced = pattern == ItemClass1233::ReducedPattern;
        EXPECT_EQ(tray.isOptionActive(1), !reduced);
        EXPECT_EQ(tray.isOptionActive(3), !reduced);
        EXPECT_EQ(tray.isOptionActive(4), reduced);
        EXPECT_EQ(tray.parameter(7)->label, 2334);
        for (int n = 10; n < 20; ++n)
            EXPECT_EQ(tray.isParameterActive(n), !reduced) << n;
        tray.readDimensions();
        EXPECT_EQ(tray.fullForm, !reduced);
        EXPECT_DOUBLE_EQ(tray.e2, reduced ? 25 : 50);
        if (reduced) {
            EXPECT_DOUBLE_EQ(tray.P[16], 0);
            EXPECT_EQ(static_cast<ChoiceOption*>(tray.option(2))->choices, (std::vector<int32_t>{237, 38, 2144}));
        }
    }
    // The hood of version 1 gains options 0 to 3 and parameter 27; option 0 shows 1591.
    ItemClass1235 hood(1);
    EXPECT_EQ(hood.parameters.count(), 27);
    EXPECT_EQ(hood.options.count(), 0);
    hood.ensureCalculated();
    EXPECT_EQ(hood.parameterSetVersion, ItemClass1235::CurrentVersion);
    ASSERT_EQ(hood.parameters.count(), 28);
    ASSERT_EQ(hood.options.count(), 4);
    EXPECT_EQ(hood.parameter(27)->label, 922);
    EXPECT_DOUBLE_EQ(hood.parameter(27)->value, 0);
    EXPECT_EQ(hood.option(0)->label, 1591);
    EXPECT_DOUBLE_EQ(hood.option(3)->value, 1000000);
    EXPECT_EQ(hood.option(3)->specialValues, (std::vector<int32_t>{10}));
}

TEST_F(CutoutItemTest, TheStripsEdgeNotchesFollowOptionZeroWhenAsked)
{
    for (int same : {0, 1}) {
        std::unique_ptr<Item> item = make(1368, 1, {}, {{0, 3}, {1, 5}, {2, 6}, {3, 7}, {4, same}});
        item->buildParts(0, nullptr);
        ASSERT_EQ(item->parts.count(), 1);
        Island* outline = item->parts.at(0)->island(item->parts.at(0)->islandCount() - 1);
        std::vector<int> notches;
        for (int p = 0; p < outline->pathCount(); ++p)
            for (int e = 0; e < outline->path(p)->count(); ++e)
                if (auto* named = dynamic_cast<NamedNotchElement*>(outline->path(p)->element(e)))
                    notches.push_back(named->notchIndex);
        // In drawing order: the left end (edge 1), the upper edge (2), the right end (3), the lower (0).
        const std::vector<int> expected = same ? std::vector<int>{3, 3, 3, 3} : std::vector<int>{5, 6, 7, 3};
        EXPECT_EQ(notches, expected);
    }
}

TEST_F(CutoutItemTest, TheHousingsWorkingValues)
{
    // The front flange not given: 2 Ef + t (1 + pi/2) / 2, also its fallback.
    std::unique_ptr<Item> item = make(1364, 1, {{14, 10}});
    auto* housing = static_cast<ItemClass1364*>(item.get());
    housing->readDimensions();
    const double t = housing->materialThickness();
    EXPECT_NEAR(housing->Ff, 20 + t * (1 + Pi / 2) / 2, 1e-9);
    EXPECT_NEAR(housing->parameterValueOrFallback(ItemClass1364::FrontFlange), housing->Ff, 1e-9);
    // A single fixing hole is none, and the count reads 0 afterwards.
    housing->parameter(ItemClass1364::FixingCount)->value = 1;
    housing->parameter(ItemClass1364::FixingHole)->value = 8;
    housing->readDimensions();
    EXPECT_FALSE(housing->rowsOnFlanges);
    EXPECT_DOUBLE_EQ(housing->parameterValue(ItemClass1364::FixingCount), 0);
    // Equal ends: vertical sides of length A.
    housing->parameter(ItemClass1364::SecondRadius)->value = 140;
    housing->readDimensions();
    EXPECT_NEAR(housing->theta, 90, 1e-9);
    EXPECT_NEAR(housing->dx, 0, 1e-9);
    EXPECT_NEAR(housing->dy, 400, 1e-9);
}

TEST_F(CutoutItemTest, TheTraysRowsOfOneSitAtTheirStart)
{
    // One slot a row: that column at x = 0; one flange hole a row at F/2 - L/2.
    std::unique_ptr<Item> reduced = make(1233, 803, {}, {{2, 2}, {4, 900}});
    auto* tray = static_cast<ItemClass1233*>(reduced.get());
    tray->readDimensions();
    int nx, ny;
    tray->perforationCounts(nx, ny);
    EXPECT_EQ(nx, 1);
    ASSERT_EQ(tray->base.count(), 2 * ny);
    for (int k = 0; k < tray->base.count(); ++k)
        EXPECT_DOUBLE_EQ(tray->base.at(k)->x, 0);
    std::unique_ptr<Item> full = make(1233, 1, {{16, 2000}});
    auto* wide = static_cast<ItemClass1233*>(full.get());
    wide->readDimensions();
    EXPECT_EQ(wide->flangeHolesPerRow(), 1);
    int rows = 0;
    for (int k = 0; k < wide->base.count(); ++k)
        if (wide->base.at(k)->width == 12 && std::fabs(std::fabs(wide->base.at(k)->y) - 412.5) < 1e-9) {
            EXPECT_DOUBLE_EQ(wide->base.at(k)->x, 12.5 - 500);
            ++rows;
        }
    EXPECT_EQ(rows, 2);
}

TEST_F(CutoutItemTest, TheHoodsAllowanceWidensOnlyTheEndPlate)
{
    auto boxes = [this](double u) {
        std::unique_ptr<Item> item = make(1235, 1, {}, {{0, u}});
        item->buildParts(0, nullptr);
        std::vector<double> widths;
        for (int n = 0; n < item->parts.count(); ++n)
            widths.push_back(item->parts.at(n)->island(0)->signedArea());
        return widths;
    };
    const std::vector<double> plain = boxes(0), widened = boxes(40);
    ASSERT_EQ(plain.size(), 4u);
    ASSERT_EQ(widened.size(), 4u);
    EXPECT_NEAR(widened[0] - plain[0], 40 * 650 / 2.0, 1e-6);
    for (int n = 1; n < 4; ++n)
        EXPECT_DOUBLE_EQ(widened[n], plain[n]) << n;
    // The one-part form takes the job item's thickness for the value not given.
    std::unique_ptr<Item> item = make(1235, 1, {}, {{2, 1}});
    auto* hood = static_cast<ItemClass1235*>(item.get());
    EXPECT_DOUBLE_EQ(hood->slopeThickness(), hood->materialThickness());
    hood->setOwner(nullptr);
    EXPECT_DOUBLE_EQ(hood->slopeThickness(), 0);
}

} // namespace
