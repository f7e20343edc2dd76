// The end-point index: its range, the used flag an element's two ends share, duplicate dropping, the
// searches on an empty index, and the band orderings of the cut sequencing.

#include "geometry/EndPointIndex.h"
#include "geometry/tests/CheckerTestKit.h"

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <vector>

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

// The searches through the flat copy of the points find what the walk through the entries finds, in the same
// order, on drawings with ties in x, coincident points, points at equal distances and none at all, and after
// entries are added, sorted again under another range, taken and removed from outside.
TEST_P(EndPointIndexTest, FlatSearchesFindWhatTheEntryWalkFinds)
{
    std::unique_ptr<Island> island(CheckerElements({new LineElement(0, 0, 10, 0)}));
    ElementIterator at(MaskAllPaths, island.get());
    const double g = gap();
    std::mt19937 random(7);
    auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); };
    struct Drawing {
        const char* name;
        std::function<std::vector<Point3>()> points;
    } drawings[] = {
        {"empty", [] { return std::vector<Point3>{}; }},
        {"one point", [] { return std::vector<Point3>{Point3(5, 5)}; }},
        {"random", [&] {
             std::vector<Point3> v;
             for (int k = 0; k < 400; ++k)
                 v.emplace_back(uniform(0, 100), uniform(0, 100));
             return v;
         }},
        {"coincident", [&] {
             std::vector<Point3> v;
             for (int k = 0; k < 120; ++k)
                 v.emplace_back(k % 3 == 0 ? 10.0 : 10.0 + g / 2, k % 2 ? 20.0 : 20.0 + g / 3);
             return v;
         }},
        {"one column", [&] {
             std::vector<Point3> v;
             for (int k = 0; k < 200; ++k)
                 v.emplace_back(50.0, k * g * 0.75);
             return v;
         }},
        {"lattice", [&] {
             std::vector<Point3> v;
             for (int i = 0; i < 15; ++i)
                 for (int j = 0; j < 15; ++j)
                     v.emplace_back(i * g, j * g);   // neighbours exactly the range apart
             return v;
         }},
        {"ring at equal distances", [&] {
             std::vector<Point3> v;
             for (int k = 0; k < 90; ++k)
                 v.emplace_back(30 + 0.5 * g * std::cos(k * 4.0 * 3.14159265358979 / 180),
                                30 + 0.5 * g * std::sin(k * 4.0 * 3.14159265358979 / 180));
             v.emplace_back(30, 30);
             return v;
         }},
    };
    for (const Drawing& drawing : drawings) {
        SCOPED_TRACE(drawing.name);
        const std::vector<Point3> points = drawing.points();
        EndPointIndex plain(0, NoValue), flat(0, NoValue);
        plain.plainScan = true;
        auto both = [&](const std::function<void(EndPointIndex&)>& step) {
            step(plain);
            step(flat);
            ASSERT_EQ(flat.count(), plain.count());
            EXPECT_EQ(flat.found, plain.found);
            EXPECT_EQ(flat.usedFlags, plain.usedFlags);
        };
        auto addAll = [&](size_t from, size_t to) {
            both([&](EndPointIndex& index) {
                for (size_t k = from; k < to && k < points.size(); ++k)
                    index.add(points[k], k % 2 ? EndAtEnd : EndAtStart, k % 2 == 1, at);
            });
        };
        addAll(0, points.size() / 2);
        for (double range : {g, 2 * g, 10.0}) {
            SCOPED_TRACE(range);
            both([&](EndPointIndex& index) {
                index.setRange(0, range);
                index.sort();
            });
            for (int query = 0; query < 60; ++query) {
                SCOPED_TRACE(query);
                // Queries on the drawing's own points (ties) and between them.
                Point3 q = !points.empty() && query % 2 ? points[size_t(query * 7) % points.size()]
                                                        : Point3(uniform(-1, 101), uniform(-1, 101));
                const Extent box = Extent::fromBounds(q.x - range, q.y - range / 2, q.x + range / 2, q.y + range);
                // The overlay search sets a range of its own for every element without sorting again.
                both([&](EndPointIndex& index) { index.setRange(0, range * (1 + query % 4) / 2); });
                both([&](EndPointIndex& index) { index.collectInRange(q); });
                both([&](EndPointIndex& index) { index.collectInBox(q, box); });
                both([&](EndPointIndex& index) {
                    // The chaining takes what it finds: later searches skip it.
                    if (index.findNearestFree(q) && query % 3 != 2)
                        index.usedFlag(index.foundIndex(0)) = 1;
                });
            }
            if (range == g) {
                addAll(points.size() / 2, points.size());   // unsorted tail first, then sorted under the next range
                both([&](EndPointIndex& index) { index.collectInRange(Point3(10, 20)); });
            }
        }
        // An entry dropped from outside, as the checker does when an island leaves the part.
        both([&](EndPointIndex& index) {
            if (index.count() > 3)
                index.entries.removeAt(index.count() / 3, true);
            index.collectInRange(points.empty() ? Point3(0, 0) : points.front());
            index.findNearestFree(points.empty() ? Point3(0, 0) : points.back());
        });
    }
}

INSTANTIATE_UNITS(EndPointIndexTest);
