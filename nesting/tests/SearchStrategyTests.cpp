// The search strategy: the option ranking, a first good fill ending the search, END keeping the best fill,
// and strips by layout placing three, then two, then one copy per option.

#include "nesting/GapFillPass.h"
#include "nesting/NestGroup.h"
#include "nesting/SearchStrategy.h"
#include "nesting/SheetRun.h"
#include "nesting/StripStrategy.h"

#include "geometry/CircleElement.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/tests/IslandTestKit.h"
#include "nesting/tests/NestingTestKit.h"
#include "nesting/tests/StrategyTestKit.h"

#include <gtest/gtest.h>

#include <random>

namespace {

class SearchStrategyTest : public nesttest::StrategyTest {};

TEST(SearchOptionRanking, UsageDecidesBeyondItsMarginThenWasteThenTheBoxByMachineChoice)
{
    PartCandidate* one = reinterpret_cast<PartCandidate*>(0x10);
    PartCandidate* other = reinterpret_cast<PartCandidate*>(0x20);
    SearchNode node;
    node.box = IntRect(0, 0, 0, 0);
    auto option = [](PartCandidate* c, double usage, int32_t waste, IntRect box) {
        SearchOption o;
        o.candidate = c;
        o.usage = usage;
        o.waste = waste;
        o.box = box;
        return o;
    };
    const IntRect wide(0, 0, 40, 10), tall(0, 0, 10, 40), square(0, 0, 15, 15);
    const struct {
        SearchOption a, b;
        int choice;
        int expected;
    } cases[] = {
        {option(one, 60.0, 500, wide), option(one, 59.4, 0, wide), 2, 1},      // 0.6 apart: usage
        {option(one, 60.0, 500, wide), option(one, 59.6, 0, wide), 2, 2},      // 0.4 apart: waste
        {option(one, 60.0, 0, wide), option(other, 55.1, 0, wide), 2, 2},      // two candidates 4.9 apart: box, b stays
        {option(one, 60.0, 0, wide), option(other, 55.0, 0, wide), 2, 1},      // 5 apart: usage
        {option(one, 60.0, 150, wide), option(one, 60.0, 50, wide), 2, 2},     // waste 100 apart
        {option(one, 60.0, 149, wide), option(one, 60.0, 50, wide), 2, 2},     // waste 99 apart: area equal
        {option(one, 60.0, 0, tall), option(one, 60.0, 0, wide), 0, 1},        // narrower
        {option(one, 60.0, 0, tall), option(one, 60.0, 0, wide), 1, 2},        // lower
        {option(one, 60.0, 0, square), option(one, 60.0, 0, wide), 2, 1},     // smaller area: 225 < 400
        {option(one, 60.0, 0, wide), option(one, 60.0, 0, square), 2, 2},
        {option(one, 60.0, 0, tall), option(one, 60.0, 0, wide), 7, 2},        // unknown choice
    };
    for (size_t row = 0; row < std::size(cases); ++row) {
        const auto& c = cases[row];
        EXPECT_EQ(CompareSearchOptions(node, c.a, c.b, c.choice), c.expected) << "row " << row;
    }
}

// Squares filling more than 80 percent at the first try: one fill scored, all of it placed.
TEST_F(SearchStrategyTest, AFirstFillAtEightyPercentEndsTheSearch)
{
    PartCandidate* squares = addRectangle(100, 100, 60, 10);
    SheetRun& target = sheetRun(1005, 505, 10);
    SearchStrategy search;
    ScriptedKeySource keys;
    search.setKeySource(&keys);
    EXPECT_EQ(search.run(target, chosen(), nullptr, true), 50);
    EXPECT_EQ(search.fillsScored, 1);
    EXPECT_EQ(squares->availableCopies(), 10);
    EXPECT_EQ(target.placementList().size(), 50u);
    EXPECT_TRUE(nesttest::PlacementsApartAndInside(target));
}

// With an efficiency out of reach the search would go on; END from the key source places the best so far.
TEST_F(SearchStrategyTest, EndFromTheKeySourcePlacesTheBestFillSoFar)
{
    PartCandidate* big = addRectangle(300, 170, 4, 10);
    PartCandidate* small = addRectangle(130, 60, 12, 10);
    NestOptions o = chosen();
    o.autoNest.pairEfficiency = 101;
    SearchStrategy search;
    ScriptedKeySource keys(0);
    search.setKeySource(&keys);
    const int placed = search.run(sheetRun(705, 405, 10), o, nullptr, true);
    EXPECT_TRUE(search.endedByKey);
    EXPECT_EQ(search.fillsScored, 1);
    EXPECT_GT(placed, 0);
    EXPECT_EQ(4 - big->availableCopies() + 12 - small->availableCopies(), placed);

    // Without END the same search goes through its alternatives and keeps the best of them.
    for (PartCandidate* c : {big, small})
        c->returnCopies(c == big ? 4 - big->availableCopies() : 12 - small->availableCopies());
    SearchStrategy full;
    ScriptedKeySource never;
    full.setKeySource(&never);
    EXPECT_GE(full.run(sheetRun(705, 405, 10), o, nullptr, true), placed);
    EXPECT_FALSE(full.endedByKey);
    EXPECT_GT(full.fillsScored, 1);
}

// Three strips by layout with no length: three copies per option, then two right of that level, then one.
TEST_F(SearchStrategyTest, StripsByLayoutPlaceThreeThenTwoThenOneCopy)
{
    PartCandidate* wide = addRectangle(400, 90, 3, 10);
    PartCandidate* squares = addRectangle(100, 100, 20, 10);
    PartCandidate* single = addRectangle(50, 50, 1, 10);
    NestOptions o = chosen();
    o.strips.mode = 2;
    o.strips.count = 3;
    o.strips.length = 0;
    SearchStrategy search;
    ScriptedKeySource never;
    search.setKeySource(&never);
    ASSERT_GT(search.run(sheetRun(1505, 605, 10), o, nullptr, true), 0);
    const auto& placed = run->placementList();
    int32_t levelRight = 0;
    int32_t lastCopies = 3;
    for (const auto& p : placed) {
        ASSERT_LE(p->copies, lastCopies);
        if (p->copies == 3)
            levelRight = std::max(levelRight, p->cell.x + p->candidate->quad(p->quad)->fullWidth);
        if (p->copies == 2)
            EXPECT_GE(p->cell.x, levelRight);
        lastCopies = p->copies;
    }
    EXPECT_EQ(placed.front()->copies, 3);
    EXPECT_EQ(placed.front()->candidate, wide);
    EXPECT_EQ(placed.back()->copies, 1);
    EXPECT_EQ(placed.back()->candidate, single);
    int two = 0;
    for (const auto& p : placed)
        two += p->copies == 2 ? 1 : 0;
    EXPECT_EQ(two, 1);
    EXPECT_EQ(squares->availableCopies(), 0);
    EXPECT_TRUE(nesttest::PlacementsApartAndInside(*run));
}

// Random rectangles, L shapes and strips by layout: whatever the search places lies apart and on the sheet,
// and every copy it took is accounted for.
TEST_F(SearchStrategyTest, RandomJobsArePlacedApartAndInside)
{
    std::mt19937 random(2024);
    for (int round = 0; round < 12; ++round) {
        NestGroup local;
        std::vector<std::unique_ptr<Part>> parts;
        std::vector<std::pair<PartCandidate*, int>> made;
        const int kinds = 2 + int(random() % 4);
        for (int k = 0; k < kinds; ++k) {
            const double w = 40 + random() % 300, h = 40 + random() % 200;
            const int copies = 1 + int(random() % 9);
            if (k % 2 == 0)
                parts.emplace_back(MakeRectanglePart(Extent::fromBounds(0, 0, w, h), IslandOuter, "CT", 0));
            else
                parts.push_back(PartOf({PolygonIsland(IslandOuter, {Point3(0, 0), Point3(w, 0), Point3(w, h / 3),
                                                                    Point3(w / 3, h / 3), Point3(w / 3, h),
                                                                    Point3(0, h)})}));
            PartCandidate* c = local.addCandidate(std::make_unique<PartCandidate>(*parts.back(), copies, false, 360));
            c->prepare(0, 10, Point3());
            made.emplace_back(c, copies);
        }
        NestOptions o = chosen();
        o.autoNest.speedSwitch = int32_t(round % 2);
        if (round % 3 == 2) {
            o.strips.mode = 2;
            o.strips.count = 2;
        }
        SearchStrategy search;
        ScriptedKeySource keys(200);
        search.setKeySource(&keys);
        auto sheet = std::unique_ptr<Part>(nesttest::SheetOutline(1000 + random() % 500, 500 + random() % 500, "R"));
        SheetRun target(&local, 0, *sheet, {});
        target.InitRemnantSheet(10);
        const int placed = search.run(target, o, nullptr, true);
        EXPECT_TRUE(nesttest::PlacementsApartAndInside(target)) << round;
        int copiesPlaced = 0;
        for (const auto& p : target.placementList())
            copiesPlaced += p->copies;
        int copiesTaken = 0;
        for (auto [c, copies] : made)
            copiesTaken += copies - c->availableCopies();
        EXPECT_EQ(copiesPlaced, copiesTaken) << round;
        EXPECT_EQ(int(target.placementList().size()), placed) << round;
    }
}

// Parts already on the sheet: the search keeps off them (the cells it uses were free on the sheet as it came).
TEST_F(SearchStrategyTest, OccupiedPartsAreLeftAlone)
{
    addRectangle(100, 60, 20, 10);
    addRectangle(40, 40, 20, 10);
    const std::vector<Extent> occupied = {Extent::fromBounds(0, 0, 300, 200), Extent::fromBounds(600, 300, 700, 500)};
    SheetRun& before = sheetRun(1000, 500, 10, occupied);
    auto untouched = std::make_unique<NestRaster>(10.0);
    untouched->setCopyOf(*before.freeRaster(0));
    SheetRun& target = sheetRun(1000, 500, 10, occupied);
    SearchStrategy search;
    ScriptedKeySource keys(50);
    search.setKeySource(&keys);
    EXPECT_GT(search.run(target, chosen(), nullptr, true), 0);
    EXPECT_TRUE(nesttest::PlacementsApartAndInside(target, untouched.get()));
}

// With a part gap the rasters carry half of it each: whatever the search and the gap fill place keeps the
// rasters apart, so the parts stay the gap apart less a cell.
TEST_F(SearchStrategyTest, WithAGapTheRastersStayApart)
{
    const double halfGap = 3;
    std::mt19937 random(5);
    for (int round = 0; round < 6; ++round) {
        freshGroup();
        for (int k = 0; k < 4; ++k) {
            const double w = 40 + random() % 200, h = 30 + random() % 120;
            shapes.push_back(PartOf({PolygonIsland(IslandOuter, {Point3(0, 0), Point3(w, 0), Point3(w, h / 2),
                                                                 Point3(w / 2, h), Point3(0, h)})}));
            group->addCandidate(std::make_unique<PartCandidate>(*shapes.back(), 1 + int(random() % 6), false, 360))
                ->prepare(halfGap, 2.0, Point3());
        }
        outline.reset(nesttest::SheetOutline(800, 500, "G"));
        run = std::make_unique<SheetRun>(group.get(), halfGap, *outline, std::vector<const Part*>{});
        run->InitRemnantSheet(2.0);
        NestOptions o = chosen();
        o.partGap = halfGap;
        SearchStrategy search;
        ScriptedKeySource keys(30);
        search.setKeySource(&keys);
        EXPECT_GT(search.run(*run, o, nullptr, true), 0) << round;
        GapFillPass fill;
        fill.run(*run, o, nullptr, false);
        EXPECT_TRUE(nesttest::PlacementsApartAndInside(*run)) << round;
    }
}

// A candidate with its first quad only (as a round part may come): the search and the strips take the
// missing turns as the part's box, ask no question, and still place the discs apart.
TEST_F(SearchStrategyTest, RoundPartsWithTheirFirstQuadOnlyArePlacedApart)
{
    for (int strategy = 0; strategy < 2; ++strategy) {
        freshGroup();
        auto* disc = new Island(IslandOuter);
        auto* path = new IslandPath("CT");
        path->append(new CircleElement(40, 40, 40, 0, 0));
        disc->appendPath(path);
        PartCandidate* discs = add(PartOf({disc}), 14, 10);
        discs->builtQuads &= 1;
        discs->shapeOrientations &= 1;
        ASSERT_EQ(discs->quad(1), nullptr);
        addRectangle(150, 60, 4, 10);
        std::unique_ptr<NestStrategy> chosenStrategy;
        if (strategy == 0)
            chosenStrategy = std::make_unique<SearchStrategy>();
        else
            chosenStrategy = std::make_unique<StripStrategy>();
        ScriptedKeySource keys(40);
        chosenStrategy->setKeySource(&keys);
        EXPECT_GT(chosenStrategy->run(sheetRun(605, 405, 10), chosen(), nullptr, true), 4) << strategy;
        EXPECT_TRUE(nesttest::PlacementsApartAndInside(*run)) << strategy;
    }
}

// A stop keeps every copy with its candidate: the strategies give back what they took on the way.
TEST_F(SearchStrategyTest, AStoppedRunPlacesNothingAndKeepsEveryCopy)
{
    PartCandidate* a = addRectangle(300, 170, 4, 10);
    PartCandidate* b = addRectangle(130, 60, 12, 10);
    // The key source sets the stop flag at its first poll: after the first fill, on the way back.
    struct StopOnPoll : NestKeySource {
        bool endHeld() override
        {
            if (++polls == 1)
                stop->store(1);
            return false;
        }
        NestStopFlag* stop = nullptr;
        int polls = 0;
    } keys;
    NestStopFlag stop{0};
    keys.stop = &stop;
    NestOptions o = chosen();
    o.autoNest.pairEfficiency = 101;
    SearchStrategy search;
    search.setKeySource(&keys);
    EXPECT_EQ(search.run(sheetRun(705, 405, 10), o, &stop, true), 0);
    EXPECT_EQ(keys.polls, 1);
    EXPECT_EQ(search.fillsScored, 1);
    EXPECT_EQ(run->placementList().size(), 0u);
    EXPECT_EQ(a->availableCopies(), 4);
    EXPECT_EQ(b->availableCopies(), 12);
}

} // namespace

// By area on a strip is by its length: a working area three or more times as long as wide turns choice 2
// into the choice along it; the user's 0 and 1 and a sheet of 2:1 stay as they are.
TEST(StripSearch, ByAreaOnALongStripKeepsItsLengthShort)
{
    const struct {
        int choice;
        IntRect area;
        int expected;
    } cases[] = {
        {2, IntRect(0, 0, 100, 300), 1}, {2, IntRect(0, 0, 300, 100), 0}, {2, IntRect(0, 0, 100, 299), 2},
        {2, IntRect(0, 0, 300, 150), 2}, {0, IntRect(0, 0, 100, 1000), 0}, {1, IntRect(0, 0, 1000, 100), 1},
        {2, IntRect(0, 0, 0, 0), 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StripMachineChoice(c.choice, c.area), c.expected)
            << c.choice << " on " << c.area.width() << " x " << c.area.height();
}

// Three long strips and a square on a working area ten times as long as wide: by area (a new installation's
// choice) the fill stays at the strip's start, as short as when the search keeps its box low.
TEST_F(SearchStrategyTest, StripSearch)
{
    auto usedLength = [&](int choice) {
        freshGroup();
        shapes.clear();
        addRectangle(150, 40, 3, 10);
        addRectangle(40, 40, 1, 10);
        NestOptions o = chosen();
        o.autoNest.machineChoice = choice;
        SearchStrategy search;
        ScriptedKeySource never;
        search.setKeySource(&never);
        SheetRun& target = sheetRun(205, 2050, 10);
        EXPECT_EQ(search.run(target, o, nullptr, true), 4) << choice;
        EXPECT_TRUE(nesttest::PlacementsApartAndInside(target)) << choice;
        int32_t top = 0;
        for (const auto& p : target.placementList())
            top = std::max(top, p->cell.y + p->candidate->quad(p->quad)->fullHeight);
        return top;
    };
    const int32_t byArea = usedLength(2);
    EXPECT_EQ(byArea, usedLength(1));
    EXPECT_LE(byArea, 13) << "three strips across, the square beside one: 120 long";
}
