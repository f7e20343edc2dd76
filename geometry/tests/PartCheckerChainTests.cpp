// Chaining and sort order: loose elements become contours head to tail, duplicates and spikes leave the
// cutting path, junctions end a chain, small gaps are snapped only when the set-up closes them, and a
// cancelled or refused chaining loses nothing and ends.

#include "geometry/tests/CheckerTestKit.h"

#include <algorithm>
#include <functional>

namespace {

class PartCheckerChainTest : public CheckerTest {};

// The elements of every island, in island and path order.
std::vector<PathElement*> AllElements(Part& part)
{
    std::vector<PathElement*> all;
    for (Island* island : part.islands)
        for (IslandPath* path : island->paths)
            for (PathElement* element : path->elements)
                if (element)
                    all.push_back(element);
    return all;
}

} // namespace

TEST_P(PartCheckerChainTest, LooseElementsBecomeContours)
{
    struct Case {
        const char* name;
        std::function<std::unique_ptr<Part>()> make;
        int islands;
        std::vector<int> counts;   // contour elements per island, in island order
        bool closed;
    };
    Case cases[] = {
        {"a square shuffled and reversed in one path",
         [] {
             return PartOf({CheckerElements({new LineElement(10, 10, 0, 10), new LineElement(0, 0, 10, 0),
                                                  new LineElement(0, 0, 0, 10), new LineElement(10, 0, 10, 10)})});
         },
         1, {4}, true},
        {"four one-line islands",
         [] {
             return PartOf({CheckerElements({new LineElement(10, 10, 0, 10)}),
                                 CheckerElements({new LineElement(0, 0, 10, 0)}),
                                 CheckerElements({new LineElement(0, 0, 0, 10)}),
                                 CheckerElements({new LineElement(10, 0, 10, 10)})});
         },
         1, {4}, true},
        {"an overlaid duplicate is dropped",
         [] {
             return PartOf({CheckerElements({new LineElement(10, 10, 0, 10), new LineElement(0, 0, 10, 0),
                                                  new LineElement(0, 10, 10, 10), new LineElement(0, 0, 0, 10),
                                                  new LineElement(10, 0, 10, 10)})});
         },
         1, {4}, true},
        {"a circle among lines is an island of its own",
         [] {
             return PartOf({CheckerElements({new LineElement(10, 10, 0, 10), new CircleElement(5, 5, 2, 0, 0),
                                                  new LineElement(0, 0, 10, 0), new LineElement(0, 0, 0, 10),
                                                  new LineElement(10, 0, 10, 10)})});
         },
         2, {4, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto part = c.make();
        PartChecker checker(part.get());
        EXPECT_EQ(checker.sortAndJoin(), 1);
        ASSERT_EQ(part->islandCount(), c.islands);
        std::vector<int> counts;
        for (Island* island : part->islands) {
            counts.push_back(CheckerContourCount(*island));
            EXPECT_TRUE(RunsHeadToTail(*island));
            EXPECT_EQ(checker.checkClosed(*island, false, 0), c.closed ? 1 : 0);
        }
        std::sort(counts.begin(), counts.end(), std::greater<int>());
        EXPECT_EQ(counts, c.counts);
    }
}

TEST_P(PartCheckerChainTest, AJunctionOfUnrelatedContoursEndsTheChain)
{
    // Three strokes meet at (10, 0), each from an island and on a layer of its own; each island also holds
    // a stroke far away, so none of them is continuous and all are chained. The chaining starts at the
    // stroke from the origin.
    auto* first = new LineElement(0, 0, 10, 0);
    auto part = PartOf({CheckerElements({first, new LineElement(40, 50, 45, 50)}, "CT"),
                             CheckerElements({new LineElement(10, 0, 20, 0), new LineElement(70, 50, 75, 50)}, "MT"),
                             CheckerElements({new LineElement(10, 0, 10, 10), new LineElement(100, 50, 105, 50)}, "PT")});
    int elements = ElementTotal(*part);
    PartChecker checker(part.get());
    checker.sortAndJoin();
    EXPECT_EQ(ElementTotal(*part), elements);
    for (Island* island : part->islands) {
        ElementIterator it(MaskContour, island);
        if (it.locateElement(first)) {
            EXPECT_EQ(CheckerContourCount(*island), 1) << "the chain that met the junction ended there";
        }
    }
}

TEST_P(PartCheckerChainTest, SmallGapsAreSnappedOnlyWhenTheSetUpClosesThem)
{
    for (bool closeGaps : {false, true}) {
        SCOPED_TRACE(closeGaps);
        useCheckDistance(0, closeGaps);
        double g = 0.5 * gap();
        // The line first, so the island is not continuous and is chained.
        auto* line = new LineElement(10 + g, 0, 20, 0);
        auto* arc = new ArcElement(5, 0, 5, 180, 0, 1);
        auto part = PartOf({CheckerElements({line, arc})});
        // The chaining itself: the continuity walks that follow make every joint within the gap
        // tolerance exact anyway.
        PartChecker checker(part.get());
        DynPtrArray<Island> list(false);
        list.insertAt(part->island(0), -1);
        EXPECT_EQ(checker.countIslands(list, true), 1);
        list.deleteAllObjects();
        ASSERT_EQ(part->islandCount(), 1) << "the chain goes on either way";
        EXPECT_EQ(CheckerContourCount(*part->island(0)), 2);
        Point3 joint = line->nearerEnd(arc->endPoint());
        EXPECT_NEAR(joint.x, closeGaps ? 10 : 10 + g, 1e-9);
    }
}

TEST_P(PartCheckerChainTest, ASpikeMovesIntoAChainMovePath)
{
    auto part = PartOf({CheckerElements({new LineElement(0, 0, 0, 10), new LineElement(0, 10, 5, 10),
                                              new LineElement(5, 10, 5, 15), new LineElement(5, 15, 5, 10),
                                              new LineElement(5, 10, 10, 10), new LineElement(10, 10, 10, 0),
                                              new LineElement(10, 0, 0, 0)})});
    PartChecker checker(part.get());
    EXPECT_EQ(checker.separateDoubledElements(), 1);
    Island* island = part->island(0);
    int spikePaths = 0;
    for (IslandPath* path : island->paths) {
        if (path->processKind != ProcessChainLink)
            continue;
        ++spikePaths;
        ASSERT_EQ(path->count(), 2);
        EXPECT_POINT(path->element(0)->endPoint(), 5, 15);
        EXPECT_EQ(path->toolingMode, ToolingNone);
    }
    EXPECT_EQ(spikePaths, 1);
    EXPECT_EQ(checker.separateDoubledElements(), 0) << "a spike once moved is not met again";
}

// The mends: a cancelled chaining puts what it has not taken back into the part, and an entry whose element
// is gone is counted down instead of being offered again and again.
TEST_P(PartCheckerChainTest, CancelledOrRefusedChainingLosesNothingAndEnds)
{
    auto part = PartOf({CheckerElements({new LineElement(10, 10, 0, 10), new LineElement(0, 0, 10, 0),
                                              new LineElement(0, 0, 0, 10), new LineElement(10, 0, 10, 10)})});
    std::vector<PathElement*> before = AllElements(*part);
    int cancel = 1;
    PartChecker checker(part.get(), &cancel);
    DynPtrArray<Island> list(false);
    list.insertAt(part->island(0), -1);
    EXPECT_EQ(checker.countIslands(list, false), 0) << "cancelled: the sorted flag as it was";
    list.deleteAllObjects();
    std::vector<PathElement*> after = AllElements(*part);
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before) << "every element is back in the part";

    // An entry whose element has gone.
    std::unique_ptr<Island> held(CheckerElements({new LineElement(0, 0, 5, 0)}));
    ElementIterator at(MaskAllPaths, held.get());
    checker.index.reset(0, 1);
    checker.index.add(Point3(5, 0), EndAtEnd, true, at);
    at.replaceCurrent(nullptr, true);
    Point3 point(5, 0);
    EXPECT_EQ(checker.appendToChain(0, point), 0);
    EXPECT_TRUE(checker.index.isUsed(0)) << "marked used, so the chaining counts it down";
    checker.index.reset(0, 1);
}

INSTANTIATE_UNITS(PartCheckerChainTest);
