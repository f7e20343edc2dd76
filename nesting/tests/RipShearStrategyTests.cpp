// The rip-shear strategy on small fixture runs worked out by hand: where the boxes go, how they turn, the
// overhang tolerance, and the rip and shear annotations with their names. After every run each candidate
// has given exactly the copies placed.

#include "nesting/RipShearStrategy.h"
#include "nesting/NestGroup.h"
#include "nesting/Sheet.h"
#include "nesting/SheetRun.h"

#include "geometry/ElementIterator.h"
#include "geometry/LineElement.h"
#include "nesting/tests/NestingTestKit.h"

#include <gtest/gtest.h>

namespace nesttest {
namespace {

class RipShearStrategyTest : public NestingTest {
protected:
    PartCandidate* addRectangles(double w, double h, int copies, int32_t orientations)
    {
        shapes.emplace_back(MakeRectanglePart(Extent::fromBounds(0, 0, w, h), IslandOuter, "CT", 0));
        PartCandidate* c = group->addCandidate(std::make_unique<PartCandidate>(*shapes.back(), copies, false, 360));
        c->prepare(0, 0, Point3());
        c->shapeOrientations &= orientations;
        initial.push_back({c, copies});
        return c;
    }
    int run(Sheet& sheet)
    {
        SheetRun target(group.get(), 0, sheet);
        RipShearStrategy strategy;
        const int placed = strategy.run(target, options(), nullptr, true);
        placements.clear();
        for (const auto& p : target.placementList())
        {
            Extent box;
            const_cast<Part*>(p->candidate->partCopy())->extents(box, MaskSelectableContour);
            placements.push_back({p->world, p->quad, box.width(), box.height()});
        }
        int given = 0;
        for (const auto& [candidate, copies] : initial)
            given += copies - candidate->availableCopies();
        EXPECT_EQ(given, placed) << "every copy taken is placed";
        return placed;
    }
    std::unique_ptr<Sheet> sheet(double w = 2500, double h = 1250)
    {
        return std::make_unique<Sheet>(-1, -1, SheetOutline(w, h, "S"), nullptr, nullptr);
    }
    static std::string names(const Sheet& sheet)
    {
        std::string all;
        for (const NestAnnotation* a : sheet.annotations)
            all += std::string(all.empty() ? "" : " ") + a->name.c_str() + (a->index < 0 ? "r" : "s");
        return all;
    }

    struct Placed {
        Point3 world;
        int32_t quad;
        double w, h;   // unturned
    };
    std::vector<std::unique_ptr<Part>> shapes;
    std::vector<std::pair<PartCandidate*, int>> initial;
    std::vector<Placed> placements;
    void freshGroup()
    {
        initial.clear();
        group = std::make_unique<NestGroup>();
    }
    std::unique_ptr<NestGroup> group = std::make_unique<NestGroup>();
};

TEST_F(RipShearStrategyTest, FirstBoxAtTheCornerNamedOneWithItsRipAndShear)
{
    addRectangles(300, 200, 1, 1);
    auto s = sheet();
    ASSERT_EQ(run(*s), 1);
    EXPECT_EQ(placements[0].world.x, 0);
    EXPECT_EQ(placements[0].world.y, 0);
    EXPECT_EQ(placements[0].quad, 0);
    ASSERT_EQ(s->annotations.count(), 2);
    EXPECT_EQ(names(*s), "1r 1As");
    const auto* rip = dynamic_cast<LineElement*>(s->annotations.at(0)->line);
    const auto* shear = dynamic_cast<LineElement*>(s->annotations.at(1)->line);
    ASSERT_TRUE(rip && shear);
    EXPECT_EQ(rip->x1, 300);
    EXPECT_EQ(rip->x2, 300);
    EXPECT_EQ(std::min(rip->y1, rip->y2), 0) << "across the whole free region";
    EXPECT_EQ(std::max(rip->y1, rip->y2), 1250);
    EXPECT_EQ(shear->y1, 200);
    EXPECT_EQ(shear->x2, 300);
    EXPECT_EQ(s->annotations.at(1)->index, 0);
    // Each line carries its cut's name as its label.
    ASSERT_TRUE(rip->label && shear->label);
    EXPECT_STREQ(rip->label->text.c_str(), "1");
    EXPECT_STREQ(shear->label->text.c_str(), "1A");
}

TEST_F(RipShearStrategyTest, TallerTurnedBoxIsPlacedTurned)
{
    addRectangles(300, 200, 1, 3);
    auto s = sheet();
    ASSERT_EQ(run(*s), 1);
    EXPECT_EQ(placements[0].quad, 1);
}

// A second box as wide as the first goes above it: the rip it would make is part of the first, so only its
// shear is new (named after the region above: 1B).
TEST_F(RipShearStrategyTest, CoincidingRipsGiveOneAnnotationAndTheNamesFollowTheRegions)
{
    addRectangles(300, 200, 2, 1);
    auto s = sheet();
    ASSERT_EQ(run(*s), 2);
    EXPECT_EQ(placements[1].world.x, 0);
    EXPECT_EQ(placements[1].world.y, 200);
    EXPECT_EQ(names(*s), "1r 1As 1Bs");

    // A narrower box above a wide one makes a rip of its own inside the region above: its name moves on.
    freshGroup();
    addRectangles(300, 200, 1, 1);
    addRectangles(100, 100, 1, 1);
    auto t = sheet();
    ASSERT_EQ(run(*t), 2);
    EXPECT_EQ(placements[1].world.y, 200);
    EXPECT_EQ(names(*t), "1r 1As 1B1r 1B1As");
}

TEST_F(RipShearStrategyTest, OverhangWithinTheToleranceFits)
{
    const struct {
        double width;
        int placed;
    } cases[] = {{2500.05, 1}, {2500.2, 0}};
    for (const auto& c : cases) {
        freshGroup();
        addRectangles(c.width, 100, 1, 1);
        auto s = sheet();
        EXPECT_EQ(run(*s), c.placed) << c.width;
    }
}

// With the flag, a region right of a box lower than the part gap is passed over.
TEST_F(RipShearStrategyTest, RightRegionsLowerThanTheGapAreSkippedWithTheFlag)
{
    addRectangles(300, 200, 1, 1);
    auto s = sheet();
    options().partGap = 10;
    SheetRun target(group.get(), 0, *s);
    RipShearStrategy strategy;
    ASSERT_EQ(strategy.run(target, options(), nullptr, true), 1);
    ASSERT_EQ(strategy.regions.size(), 1u);
    const Extent box = Extent::fromBounds(0, 0, 100, 100);
    EXPECT_FALSE(strategy.tryRightRegions(box, 0, true).has_value()) << "the box above y = 0 < 10";
    const auto found = strategy.tryRightRegions(box, 0, false);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->point.x, 300);
    EXPECT_STREQ(strategy.regions.back()->name.c_str(), "2") << "right of 1 comes 2";
}

TEST_F(RipShearStrategyTest, SheetThatCarriesPartsGetsNothing)
{
    addRectangles(300, 200, 3, 1);
    auto s = sheet();
    s->occupiedParts = new PartList;
    s->occupiedParts->add(MakeRectanglePart(Extent::fromBounds(2000, 1000, 2100, 1100), IslandOuter, "CT", 0));
    EXPECT_EQ(run(*s), 0);
    EXPECT_EQ(s->annotations.count(), 0);
}

// Tallest first, and every pass over the candidates until one places nothing: on 1400 x 1250 the 500 x 600
// boxes make two columns of two, the 400 x 300 ones a column of four in the 400 left.
TEST_F(RipShearStrategyTest, PassesRunUntilNothingMoreFits)
{
    addRectangles(400, 300, 6, 1);
    addRectangles(500, 600, 6, 1);
    auto s = sheet(1400, 1250);
    EXPECT_EQ(run(*s), 8);
    EXPECT_EQ(placements[0].w, 500) << "tallest first";
    for (size_t i = 0; i < placements.size(); ++i) {
        const Placed& a = placements[i];
        EXPECT_LE(a.world.x + a.w, 1400 + 0.1);
        EXPECT_LE(a.world.y + a.h, 1250 + 0.1);
        for (size_t j = i + 1; j < placements.size(); ++j) {
            const Placed& b = placements[j];
            const bool apart = a.world.x + a.w <= b.world.x || b.world.x + b.w <= a.world.x ||
                               a.world.y + a.h <= b.world.y || b.world.y + b.h <= a.world.y;
            EXPECT_TRUE(apart) << i << " and " << j;
        }
    }
}

} // namespace
} // namespace nesttest
