// The end-point index: its range, the used flag an element's two ends share, duplicate dropping, the
// searches on an empty index, and the band orderings of the cut sequencing.

#include "geometry/EndPointIndex.h"
#include "geometry/tests/CheckerTestKit.h"

#include <memory>

namespace {

class EndPointIndexTest : public CheckerTest {};

// Adds both ends of every element of the island, as the chaining does.
void AddEnds(EndPointIndex& index, Island& island)
{
    ElementIterator it(MaskAllPaths, &island);
    do {
        index.add(it.element()->startPoint(), EndAtStart, false, it);
        index.add(it.element()->endPoint(), EndAtEnd, true, it);
    } while (!it.advance());
}

} // namespace

TEST_P(EndPointIndexTest, RangeFlagsAndEmptySearches)
{
    EndPointIndex index(0, 2);
    EXPECT_EQ(index.setRange(5, 1), 0);
    EXPECT_EQ(index.lo, 0);
    EXPECT_EQ(index.hi, 2) << "a refused range keeps the old one";
    EXPECT_EQ(index.lowerBound(Point3(3, 3)), 0);
    EXPECT_EQ(index.findNearestFree(Point3(3, 3)), 0);

    std::unique_ptr<Island> island(CheckerElements({new LineElement(0, 0, 10, 0), new LineElement(10, 0, 10, 10)}));
    AddEnds(index, *island);
    ASSERT_EQ(index.count(), 4);
    EXPECT_EQ(index.usedFlags.size(), 2u) << "one flag per element";
    index.usedFlag(0) = 1;
    EXPECT_TRUE(index.isUsed(1)) << "the end shares its start's flag";
    EXPECT_FALSE(index.isUsed(2));

    index.setRange(0, gap());
    index.sort();
    EXPECT_EQ(index.collectInRange(Point3(10, 0)), 1) << "the used element's end is not offered; lo 0 finds the point itself";
    EXPECT_EQ(index.foundEntry(0)->point.y, 0);
}

TEST_P(EndPointIndexTest, DropDuplicatesDropsAReversedCopy)
{
    std::unique_ptr<Island> island(CheckerElements(
        {new LineElement(0, 0, 10, 0), new LineElement(10, 0, 0, 0), new LineElement(10, 0, 10, 10)}));
    EndPointIndex index(0, 1);
    AddEnds(index, *island);
    index.setRange(0, gap());
    index.sort();
    ASSERT_EQ(index.collectInRange(Point3(10, 0)), 3);
    EXPECT_EQ(index.dropDuplicates(Point3(10, 0), true), 1);
    EXPECT_EQ(index.foundCount(), 2);
    EXPECT_EQ(index.usedFlags[0] + index.usedFlags[1], 1) << "one of the two copies is spoken for";
    EXPECT_EQ(index.usedFlags[2], 0);
}

TEST_P(EndPointIndexTest, BandOrderingsForTheFourDirections)
{
    std::unique_ptr<Island> island(CheckerElements({new LineElement(0, 0, 1, 1)}));
    ElementIterator at(MaskAllPaths, island.get());
    EndPointIndex bands(0, 5);
    // a and b lie in one band both ways (3 apart, the band is 2 x 5); c is far off both ways.
    EndPointEntry a(Point3(0, 0), EndAtStart, at, 0), b(Point3(3, 3), EndAtStart, at, 0),
        c(Point3(30, 40), EndAtStart, at, 0);
    struct Case {
        int direction;
        bool aBeforeB, aBeforeC;
    } cases[] = {{0, true, true}, {1, false, false}, {2, true, true}, {3, false, false}};
    BandOrder& order = TheBandOrder();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.direction);
        EXPECT_EQ(CompareByDirection(k.direction, a.point, b.point), k.aBeforeB);
        order = BandOrder{k.direction, k.direction, &bands};
        EXPECT_EQ(BandLess(&a, &b) != 0, k.aBeforeB) << "in the band the primary direction decides";
        EXPECT_EQ(SecondaryLess(&a, &c) != 0, k.aBeforeC);
        EXPECT_EQ(BandLessReversed(&a, &b) != 0, !k.aBeforeB);
        // Across bands the secondary direction decides: primary the other way round.
        order = BandOrder{k.direction ^ 1, k.direction, &bands};
        EXPECT_EQ(BandLess(&a, &c) != 0, k.aBeforeC);
    }
    EXPECT_TRUE(CompareByDirection(7, c.point, a.point));
    order = BandOrder{};
}

INSTANTIATE_UNITS(EndPointIndexTest);
