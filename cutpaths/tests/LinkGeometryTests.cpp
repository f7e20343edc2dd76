// Chain and bridge geometry between two 100 x 100 squares: the legs' angles and lengths, the gap mode, the
// refusals, and a failed link leaving both islands as they were.

#include "cutpaths/IslandLink.h"
#include "foundation/Trig.h"
#include "geometry/DxfWriter.h"
#include "geometry/tests/IslandTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Gives a square of side 100 whose needsReversal() matches the request. The order of the corners
// does not settle this alone, so the island is asked first and turned only if its answer differs.
std::unique_ptr<Island> LinkSquare(double x, bool reversedOrder)
{
    std::unique_ptr<Island> island(PolygonIsland(IslandOuter, SquareCorners(x, 0, 100, true), 1));
    if (island->needsReversal() != reversedOrder)
        island->reverse(false);
    return island;
}

// A link of the kind from the right edge of the square at 0 to the left edge of the one at 150.
template <class Link>
Link Across()
{
    Link link;
    link.p1 = Point3(100, 50);
    link.p2 = Point3(150, 50);
    return link;
}

// Returns the first path of the kind in cutting order, still owned by the island, or null if there
// is none. Callers assert on the result before they use it.
IslandPath* PathOfKind(Island& island, int32_t kind)
{
    for (IslandPath* path : island.paths)
        if (path->processKind == kind)
            return path;
    return nullptr;
}

// Direction in degrees of the straight line from start to end; the factor is 180 / pi. For a
// curved element this is the chord and not the tangent, so it suits only straight legs.
double Heading(const PathElement& element)
{
    Point3 s = element.startPoint(), e = element.endPoint();
    return NormaliseAngle(std::atan2(e.y - s.y, e.x - s.x) * 57.29577951308232);
}

// Counts elements and not paths, and skips leads and link moves. An untouched square gives 4, and
// a split at a link point adds one.
int ContourCount(Island& island)
{
    int n = 0;
    for (IslandPath* path : island.paths)
        if (path->processKind == ProcessContour)
            n += path->count();
    return n;
}

TEST(ChainGeometry, LegsLeaveAtSixtyAndArriveAtOneHundredTwentyDegrees)
{
    // Both running directions are built, because the side on which the legs stand depends on
    // needsReversal().
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "reversed" : "standard");
        auto a = LinkSquare(0, reversed);
        auto b = LinkSquare(150, reversed);
        auto link = Across<ChLink>();
        link.settings.size = 2;
        link.settings.overcut = 0.5;
        ASSERT_EQ(link.buildGeometry(a.get(), b.get(), 0), 1);
        EXPECT_EQ(b->pathCount(), 0) << "the second island's paths moved into the first";
        IslandPath* chain = PathOfKind(*a, ProcessChainLink);
        ASSERT_NE(chain, nullptr);
        // The indices used below rest on this count: 0 is the overcut, 1 the exit leg, 2 the
        // connector and 3 the approach.
        ASSERT_EQ(chain->count(), 4) << "overcut, exit leg, connector, approach";
        PathElement& overcut = *chain->elements.at(0);
        PathElement& exitLeg = *chain->elements.at(1);
        PathElement& approach = *chain->elements.at(3);
        EXPECT_NEAR(overcut.length(), 0.5, 1e-9);
        EXPECT_NEAR(overcut.startPoint().distanceTo(Point3(100, 50)), 0, 1e-9);
        EXPECT_NEAR(exitLeg.length(), 2, 1e-9);
        EXPECT_NEAR(approach.length(), 2, 1e-9);
        EXPECT_NEAR(approach.endPoint().distanceTo(Point3(150, 50)), 0, 1e-9);
        EXPECT_NEAR(chain->elements.at(2)->startPoint().distanceTo(exitLeg.endPoint()), 0, 1e-9);
        EXPECT_NEAR(chain->elements.at(2)->endPoint().distanceTo(approach.startPoint()), 0, 1e-9);

        // The overcut runs on along the contour, so its heading stands for A's direction at the
        // link point. In the standard case the turn is 60; in the reversed one it is 300, and 360
        // - 300 gives 60 again.
        double turn = NormaliseAngle(Heading(exitLeg) - Heading(overcut));
        EXPECT_NEAR(reversed ? 360 - turn : turn, 60, 1e-6);
        // The approach, read from the contour start outwards, stands at 120 degrees to B's direction.
        IslandPath* entered = nullptr;
        // The contour that the chain enters is the first contour path after it in the list. Paths
        // of other kinds in between are passed over, and the search stops at the first match.
        for (int i = a->paths.indexOf(chain) + 1; i < a->pathCount() && !entered; ++i)
            if (a->path(i)->processKind == ProcessContour)
                entered = a->path(i);
        ASSERT_NE(entered, nullptr);
        // The approach runs towards the contour, so half a turn is added to read it outwards. With
        // an approach heading of 30 it becomes 210, and against a contour that starts at 90 the
        // difference is 120. The reversed case gives 240, which 360 - 240 brings back to 120.
        double outwards = NormaliseAngle(Heading(approach) + 180.0);
        double arrive = NormaliseAngle(outwards - entered->elements.at(0)->startAngle());
        EXPECT_NEAR(reversed ? 360 - arrive : arrive, 120, 1e-6);
        EXPECT_NE(PathOfKind(*a, ProcessLeadIn), nullptr);
        EXPECT_NE(PathOfKind(*a, ProcessLeadOut), nullptr);
    }
}

TEST(ChainGeometry, GapsZeroLengthAndRefusals)
{
    {
        auto a = LinkSquare(0, false);
        auto b = LinkSquare(150, false);
        auto link = Across<ChLink>();
        // A negative overcut selects the gap mode, with its size as the width of the opening. Here
        // 1 is shared between the two islands, so each end of the chain lies 0.5 from its link
        // point.
        link.settings.overcut = -1;
        ASSERT_EQ(link.buildGeometry(a.get(), b.get(), 0), 1);
        IslandPath* chain = PathOfKind(*a, ProcessChainLink);
        ASSERT_NE(chain, nullptr);
        // At least two elements are asked for, so that the first and the last one checked below
        // are not the same.
        ASSERT_GE(chain->count(), 2);
        EXPECT_NEAR(chain->elements.at(0)->startPoint().distanceTo(Point3(100, 50)), 0.5, 1e-9)
            << "A opened 0.5 before the link point";
        EXPECT_NEAR(chain->elements.at(chain->count() - 1)->endPoint().distanceTo(Point3(150, 50)), 0.5, 1e-9)
            << "B opened 0.5 after it";
    }
    {
        auto a = LinkSquare(0, false);
        auto b = LinkSquare(150, false);
        auto link = Across<ChLink>();
        // With neither legs nor overcut the chain path is still made, and only its element list is
        // empty. Code that looks for a chain by its kind must therefore check the count before it
        // takes an element.
        link.settings.size = 0;
        link.settings.overcut = 0;
        ASSERT_EQ(link.buildGeometry(a.get(), b.get(), 0), 1);
        IslandPath* chain = PathOfKind(*a, ProcessChainLink);
        ASSERT_NE(chain, nullptr);
        EXPECT_EQ(chain->count(), 0) << "L = 0 leaves the chain move empty";
    }
    // A failed link changes neither island.
    auto a = LinkSquare(0, false);
    // An island without paths offers nothing to link to, so the build returns 0. The path count
    // and the element count together show that A was neither joined nor split on the way.
    auto empty = std::make_unique<Island>(IslandOuter);
    ChLink link;
    EXPECT_EQ(link.buildGeometry(a.get(), empty.get(), 0), 0);
    EXPECT_EQ(a->pathCount(), 1);
    EXPECT_EQ(ContourCount(*a), 4);
}

TEST(ChainGeometry, ASecondChainFollowsTheFirstAndAnOpenIslandTurnsToLeaveFromItsEnd)
{
    auto a = LinkSquare(0, false);
    auto b = LinkSquare(150, false);
    auto c = LinkSquare(300, false);
    auto first = Across<ChLink>();
    ASSERT_EQ(first.buildGeometry(a.get(), b.get(), 0), 1);
    ChLink second;
    // The second square covers x 150 to 250, so this point is on its right edge. Its paths now
    // belong to the first island, which is why that island is passed as the first one again.
    second.p1 = Point3(250, 50);
    second.p2 = Point3(300, 50);
    ASSERT_EQ(second.buildGeometry(a.get(), c.get(), 0), 1);
    int leadIns = 0, chains = 0, lastChain = -1;
    for (int i = 0; i < a->pathCount(); ++i) {
        leadIns += a->path(i)->processKind == ProcessLeadIn ? 1 : 0;
        if (a->path(i)->processKind == ProcessChainLink) {
            ++chains;
            lastChain = i;
        }
    }
    EXPECT_EQ(leadIns, 1) << "no new lead-in";
    EXPECT_EQ(chains, 2);
    ASSERT_GT(lastChain, 0);
    // Three squares give 12 elements, and the splits at (100, 50), (150, 50) and (300, 50) add 3.
    // The picked point (250, 50) adds none, because the second chain leaves from B's end and not
    // from there.
    EXPECT_EQ(ContourCount(*a), 15) << "each link point splits one element";
    // Walks back from the last chain to the nearest contour path, past anything else between them.
    // That path is the one cut just before the chain, so its last element ends where the chain has
    // to leave.
    int before = lastChain - 1;
    while (before > 0 && a->path(before)->processKind != ProcessContour)
        --before;
    // B is a closed contour that the first chain entered at (150, 50), so it also ends there.
    Point3 leftB = a->path(before)->elements.at(a->path(before)->count() - 1)->endPoint();
    EXPECT_NEAR(leftB.distanceTo(Point3(150, 50)), 0, 1e-9) << "the second chain leaves B where B ends";

    // An open stroke whose start is nearer the picked point is turned round first.
    auto stroke = std::make_unique<Island>(IslandOpen);
    stroke->appendPath(LinePath({Point3(0, 0), Point3(100, 0)}, false, "CT", 0));
    auto d = LinkSquare(150, false);
    ChLink fromStroke;
    // The point is 5 from the stroke's start and 95 from its end. The chain is expected at the
    // start itself, (0, 0), and not at the picked point, since an open stroke can be left only at
    // an end.
    fromStroke.p1 = Point3(5, 0);
    fromStroke.p2 = Point3(150, 50);
    ASSERT_EQ(fromStroke.buildGeometry(stroke.get(), d.get(), 0), 1);
    IslandPath* chain = PathOfKind(*stroke, ProcessChainLink);
    ASSERT_NE(chain, nullptr);
    ASSERT_GT(chain->count(), 0);
    EXPECT_NEAR(chain->elements.at(0)->startPoint().distanceTo(Point3(0, 0)), 0, 1e-9)
        << "the chain leaves from the stroke's old start";
}

// Two squares chained past a third: the drawing goes to chain.dxf, where check_chain_dxf.py (ezdxf and
// shapely) audits it and checks that no leg of the chain crosses the third square.
TEST(ChainGeometry, TheChainDrawingKeepsClearOfOtherContours)
{
    // One pass uses an overcut and the other the gap mode, and each writes its own file, so the
    // second does not replace the first.
    for (double overlap : {0.5, -1.0}) {
        auto a = LinkSquare(0, false);
        auto b = LinkSquare(150, false);
        auto other = LinkSquare(0, false);
        // Moves the third square to x 110 to 210 and y 120 to 220, above the link at y 50. It
        // takes no part in the build and is only drawn, as something the chain must not cross.
        other->move(Point3(110, 120));
        auto link = Across<ChLink>();
        link.settings.overcut = overlap;
        ASSERT_EQ(link.buildGeometry(a.get(), b.get(), 0), 1);
        std::string name = std::string(BINARY_DIR) + (overlap > 0 ? "/cutpaths/chain.dxf" : "/cutpaths/chain_gap.dxf");
        // The writer is given a pointer to this list. The list is declared first, so it is
        // destroyed after the writer.
        DxfLayerList layers;
        for (const char* layer : {"CT", "CHAIN", "OTHER"})
            layers.addPathLayer(layer);
        DxfWriter writer(name.c_str(), &layers);
        ASSERT_TRUE(writer.isOpen());
        // After the build the first island holds B's paths as well, so B is not listed here.
        for (Island* island : {a.get(), other.get()})
            for (IslandPath* path : island->paths) {
                // The path kind is tested before the island, which keeps the chain off the contour
                // layer. Whatever else the joined island holds, leads included, goes to CT.
                writer.selectLayerForName(path->processKind == ProcessChainLink ? "CHAIN"
                                          : island == other.get()              ? "OTHER"
                                                                               : "CT");
                // Only straight elements are written; an element of another type is left out of
                // the drawing without failing the test.
                for (PathElement* element : path->elements)
                    if (auto* line = dynamic_cast<LineElement*>(element))
                        writer.writeLine(*line);
            }
        EXPECT_EQ(writer.finish(), 1);
    }
}

// In the gap mode the legs stand square to the contour, on the other side of the travel when the island runs
// against its kind's orientation.
TEST(ChainGeometry, TheReversedFlagPutsTheGapLegsOnTheOtherSide)
{
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "reversed" : "standard");
        auto a = LinkSquare(0, reversed);
        auto b = LinkSquare(150, reversed);
        auto link = Across<ChLink>();
        link.settings.overcut = -1;
        ASSERT_EQ(link.buildGeometry(a.get(), b.get(), 0), 1);
        IslandPath* chain = PathOfKind(*a, ProcessChainLink);
        ASSERT_NE(chain, nullptr);
        ASSERT_GT(chain->count(), 0);
        PathElement& leg = *chain->elements.at(0);
        // Finds the contour element that ends where the first leg starts, which gives the
        // direction of travel at the opening. If several match, the last one is kept.
        PathElement* before = nullptr;
        for (IslandPath* path : a->paths)
            if (path->processKind == ProcessContour)
                for (PathElement* element : path->elements)
                    if (element->endPoint().distanceTo(leg.startPoint()) < 1e-9)
                        before = element;
        ASSERT_NE(before, nullptr);
        // A difference of 270 is a quarter turn the other way, so the two cases put the leg on
        // opposite sides of the travel.
        EXPECT_NEAR(NormaliseAngle(Heading(leg) - before->endAngle()), reversed ? 270 : 90, 1e-6);
    }
}

TEST(BridgeGeometry, MovesLieTheGapApartAndRefusalsChangeNothing)
{
    auto a = LinkSquare(0, false);
    auto b = LinkSquare(150, false);
    auto link = Across<BrLink>();
    // For a bridge, too, a negative overcut is a gap, here 4 wide. The first move leaves A at one
    // side of the opening and the second comes back to the other, so the start of one and the end
    // of the other are 4 apart.
    link.settings.overcut = -4;
    ASSERT_EQ(link.buildGeometry(a.get(), b.get(), 0), 1);
    EXPECT_EQ(b->pathCount(), 0);
    IslandPath* out = PathOfKind(*a, ProcessBridgeFirst);
    IslandPath* back = PathOfKind(*a, ProcessBridgeSecond);
    ASSERT_NE(out, nullptr);
    ASSERT_NE(back, nullptr);
    ASSERT_GT(out->count(), 0);
    ASSERT_GT(back->count(), 0);
    EXPECT_NEAR(out->elements.at(0)->startPoint().distanceTo(back->elements.at(back->count() - 1)->endPoint()), 4, 1e-9);

    // With an overcut each move is overcut, exit leg, connector and approach, the legs L long.
    auto overA = LinkSquare(0, false);
    auto overB = LinkSquare(150, false);
    // No setting is changed, so the lengths of 0.5 and 2 checked below are the defaults of the
    // bridge settings. A change to those defaults shows up here.
    auto over = Across<BrLink>();
    ASSERT_EQ(over.buildGeometry(overA.get(), overB.get(), 0), 1);
    for (int32_t kind : {ProcessBridgeFirst, ProcessBridgeSecond}) {
        IslandPath* move = PathOfKind(*overA, kind);
        ASSERT_NE(move, nullptr);
        ASSERT_EQ(move->count(), 4) << kind;
        EXPECT_NEAR(move->elements.at(0)->length(), 0.5, 1e-9);
        EXPECT_NEAR(move->elements.at(1)->length(), 2, 1e-9);
        EXPECT_NEAR(move->elements.at(3)->length(), 2, 1e-9);
    }

    // Onto an island holding a chain, and at the first island's start.
    auto c = LinkSquare(0, false);
    auto d = LinkSquare(150, false);
    auto e = LinkSquare(300, false);
    ChLink chain;
    chain.p1 = Point3(250, 50);
    chain.p2 = Point3(300, 50);
    ASSERT_EQ(chain.buildGeometry(d.get(), e.get(), 0), 1);
    // Taken after the chain is built, because the refusal has to leave the island as the chain
    // made it and not as a plain square.
    const int dPaths = d->pathCount();
    auto onto = Across<BrLink>();
    EXPECT_EQ(onto.buildGeometry(c.get(), d.get(), 0), 0);
    EXPECT_EQ(d->pathCount(), dPaths);
    BrLink atStart;
    // The refused bridge left c whole, so its first element still begins at the island's start,
    // the one place on the contour tried here as a link point.
    atStart.p1 = c->path(0)->elements.at(0)->startPoint();
    atStart.p2 = Point3(300, 50);
    // A new square is needed at 300, since e gave its paths to d when the chain was built.
    auto f = LinkSquare(300, false);
    EXPECT_EQ(atStart.buildGeometry(c.get(), f.get(), 0), 0);
    EXPECT_EQ(ContourCount(*c), 4);
    EXPECT_EQ(ContourCount(*f), 4);
}

}  // namespace
