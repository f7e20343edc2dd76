// The search strategy: the option ranking, a first good fill ending the search, END keeping the best fill,
// and strips by layout placing three, then two, then one copy per option.

#include "nesting/NestGroup.h"
#include "nesting/SearchStrategy.h"
#include "nesting/SheetRun.h"

#include "geometry/tests/IslandTestKit.h"
#include "nesting/tests/NestingTestKit.h"
#include "nesting/tests/StrategyTestKit.h"

#include <gtest/gtest.h>

#include <random>

namespace {

class SearchStrategyTest : public nesttest::NestingTest {
protected:
    PartCandidate* addRectangles(double w, double h, int copies)
    {
        shapes.emplace_back(MakeRectanglePart(Extent::fromBounds(0, 0, w, h), IslandOuter, "CT", 0));
        PartCandidate* c = group.addCandidate(std::make_unique<PartCandidate>(*shapes.back(), copies, false, 360));
        c->prepare(0, 10, Point3());
        return c;
    }
    SheetRun& sheetRun(double w, double h)
    {
        outline.reset(nesttest::SheetOutline(w, h, "S"));
        run = std::make_unique<SheetRun>(&group, 0, *outline, std::vector<const Part*>{});
        run->InitRemnantSheet(10);
        return *run;
    }
    NestOptions chosen()
    {
        NestOptions o = options();
        o.partGap = 0;
        return o;
    }
    std::vector<std::unique_ptr<Part>> shapes;
    std::unique_ptr<Part> outline;
    std::unique_ptr<SheetRun> run;
    NestGroup group;
};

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
    PartCandidate* squares = addRectangles(100, 100, 60);
    SheetRun& target = sheetRun(1005, 505);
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
    PartCandidate* big = addRectangles(300, 170, 4);
    PartCandidate* small = addRectangles(130, 60, 12);
    NestOptions o = chosen();
    o.autoNest.pairEfficiency = 101;
    SearchStrategy search;
    ScriptedKeySource keys(0);
    search.setKeySource(&keys);
    const int placed = search.run(sheetRun(705, 405), o, nullptr, true);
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
    EXPECT_GE(full.run(sheetRun(705, 405), o, nullptr, true), placed);
    EXPECT_FALSE(full.endedByKey);
    EXPECT_GT(full.fillsScored, 1);
}

// Three strips by layout with no length: three copies per option, then two right of that level, then one.
TEST_F(SearchStrategyTest, StripsByLayoutPlaceThreeThenTwoThenOneCopy)
{
    PartCandidate* wide = addRectangles(400, 90, 3);
    PartCandidate* squares = addRectangles(100, 100, 20);
    PartCandidate* single = addRectangles(50, 50, 1);
    NestOptions o = chosen();
    o.strips.mode = 2;
    o.strips.count = 3;
    o.strips.length = 0;
    SearchStrategy search;
    ScriptedKeySource never;
    search.setKeySource(&never);
    ASSERT_GT(search.run(sheetRun(1505, 605), o, nullptr, true), 0);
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

} // namespace
