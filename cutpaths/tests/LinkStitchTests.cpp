// Chain and bridge links keep the stitches of both islands: the joined island holds every gap of the two,
// each on the joined contour, cuts that many uncut stretches, and takes the second island's leads only when
// the first has none. A refused link leaves both as they were; a removed link leaves each island its own.

#include "cutpaths/CutPathClasses.h"
#include "cutpaths/CutPathList.h"
#include "cutpaths/IslandLink.h"
#include "geometry/GapSet.h"
#include "geometry/tests/IslandTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double GapWidth = 6;

std::unique_ptr<Island> StitchedSquare(double x, int stitches)
{
    std::unique_ptr<Island> island(PolygonIsland(IslandOuter, SquareCorners(x, 0, 100, false), 1));
    if (stitches > 0)
        island->setGaps(GapWidth, stitches, 0, nullptr);
    return island;
}

int GapCount(const Island& island)
{
    return island.gaps ? island.gaps->gaps.count() : 0;
}

// The middles of the island's gaps, each as x,y rounded to a tenth.
std::vector<std::string> GapMiddles(const Island& island)
{
    std::vector<std::string> middles;
    if (island.gaps)
        for (const Gap* gap : island.gaps->gaps) {
            const Point3 m = gap->midPoint();
            char text[64];
            std::snprintf(text, sizeof text, "%.1f,%.1f", m.x, m.y);
            middles.push_back(text);
        }
    // The joined island lays its stitches out in the direction it is cut, which may be either island's.
    std::sort(middles.begin(), middles.end());
    return middles;
}

template <class Link>
std::unique_ptr<IslandLink> StitchLinkAcross()
{
    auto link = std::make_unique<Link>();
    link->p1 = Point3(100, 50);
    link->p2 = Point3(150, 50);
    return link;
}

std::unique_ptr<IslandLink> LinkOfKind(int kind)
{
    return kind == 0 ? StitchLinkAcross<ChLink>() : StitchLinkAcross<BrLink>();
}

TEST(LinkMergesStitches, BothIslandsStitchesLieOnTheJoinedContourAndAreLeftUncut)
{
    const struct {
        int a, b;
    } cases[] = {{0, 2}, {1, 1}, {2, 0}};
    for (int kind : {0, 1}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(kind == 0 ? "chain " : "bridge ") + std::to_string(c.a) + "+" +
                         std::to_string(c.b));
            auto a = StitchedSquare(0, c.a);
            auto b = StitchedSquare(150, c.b);
            std::vector<std::string> before = GapMiddles(*a);
            for (const std::string& m : GapMiddles(*b))
                before.push_back(m);
            auto link = LinkOfKind(kind);
            ASSERT_EQ(link->buildGeometry(a.get(), b.get(), 0), 1);
            EXPECT_EQ(GapCount(*a), c.a + c.b);
            EXPECT_EQ(GapCount(*b), 0);
            EXPECT_EQ(GapMiddles(*a), before) << "each stitch stays where it was";
            if (a->gaps)
                for (const Gap* gap : a->gaps->gaps) {
                    EXPECT_TRUE(gap->isPlaced());
                    EXPECT_LT(a->distanceTo(gap->midPoint(), nullptr, false), 1e-6);
                    EXPECT_NEAR(gap->length(), GapWidth, 1e-6);
                }
            // As the output does on its built copy: every stitch becomes an uncut stretch.
            a->markGaps();
            EXPECT_EQ(a->cutGapsAtMarks(), c.a + c.b);
        }
    }
}

TEST(LinkMergesStitches, TheFirstIslandsLeadsStayAndTheSecondsComeOnlyWithoutThem)
{
    for (bool firstHasLead : {true, false}) {
        auto a = StitchedSquare(0, 0);
        auto b = StitchedSquare(150, 1);
        if (firstHasLead) {
            a->lead.inKind = 1;
            a->lead.inLength = 3;
        }
        b->lead.inKind = 2;
        b->lead.inLength = 7;
        auto link = StitchLinkAcross<ChLink>();
        ASSERT_EQ(link->buildGeometry(a.get(), b.get(), 0), 1);
        EXPECT_EQ(a->lead.inKind, firstHasLead ? 1 : 2);
        EXPECT_EQ(a->lead.inLength, firstHasLead ? 3 : 7);
    }
}

TEST(LinkMergesStitches, ARefusedLinkLeavesBothIslandsStitchesAndPaths)
{
    // The bridge refuses an island that holds a chain already.
    auto c = StitchedSquare(0, 2);
    auto d = StitchedSquare(150, 1);
    auto e = StitchedSquare(300, 1);
    ChLink chain;
    chain.p1 = Point3(250, 50);
    chain.p2 = Point3(300, 50);
    ASSERT_EQ(chain.buildGeometry(d.get(), e.get(), 0), 1);
    const std::vector<std::string> cBefore = GapMiddles(*c), dBefore = GapMiddles(*d);
    const int cPaths = c->pathCount(), dPaths = d->pathCount();
    auto onto = StitchLinkAcross<BrLink>();
    EXPECT_EQ(onto->buildGeometry(c.get(), d.get(), 0), 0);
    EXPECT_EQ(GapMiddles(*c), cBefore);
    EXPECT_EQ(GapMiddles(*d), dBefore);
    EXPECT_EQ(c->pathCount(), cPaths);
    EXPECT_EQ(d->pathCount(), dPaths);
}

TEST(LinkMergesStitches, ARemovedLinkGivesEachIslandItsOwnStitches)
{
    static bool registered = [] {
        RegisterGeometryClasses();
        RegisterCutPathClasses();
        return true;
    }();
    (void)registered;
    auto a = StitchedSquare(0, 1);
    auto b = StitchedSquare(150, 2);
    CutPathList list;
    list.addPath(ObjectRef(1), a.get());
    list.addPath(ObjectRef(2), b.get());
    IslandLink* link = StitchLinkAcross<ChLink>().release();   // the list takes it
    link->obj1 = ObjectRef(1);
    link->obj2 = ObjectRef(2);
    ASSERT_EQ(link->applyTo(list, 0), 1);
    ASSERT_EQ(list.pathAt(0)->links.count(), 1);
    EXPECT_EQ(GapCount(*a), 3);

    // The owner builds every path again from the sheet's own islands once the link is gone.
    ObjectRef one(1);
    EXPECT_EQ(list.removeLinks(one, nullptr, -1), 1);
    ASSERT_EQ(list.count(), 2);
    std::vector<std::unique_ptr<Island>> fresh;
    for (int i = 0; i < list.count(); ++i) {
        CutPath* path = list.pathAt(i);
        fresh.push_back(StitchedSquare(path->objects.at(0).id == 1 ? 0 : 150, path->objects.at(0).id == 1 ? 1 : 2));
        DynPtrArray<Island> byObject(false);
        byObject.insertAt(fresh.back().get());
        EXPECT_EQ(path->build(byObject, 10.0), 1);
        EXPECT_EQ(GapCount(*path->island), path->objects.at(0).id == 1 ? 1 : 2);
    }
}

}  // namespace
