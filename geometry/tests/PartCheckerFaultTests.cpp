// Gaps, open ends, crossings and overlays with their markers, and the joins that mend them: two elements
// met at a point, a gap closed, an overlay resolved, an arc refitted or refused.

#include "geometry/tests/CheckerTestKit.h"

#include <algorithm>
#include <cmath>

namespace {

class PartCheckerFaultTest : public CheckerTest {};

// Two open "CT" polylines meeting at one corner, their other ends the given distance apart.
std::unique_ptr<Part> OpenPair(double apart)
{
    auto* first = new Island(IslandOpen);
    first->appendPath(LinePath({Point3(0, 0), Point3(0, 40), Point3(40, 40)}, false));
    auto* second = new Island(IslandOpen);
    second->appendPath(LinePath({Point3(40, 40), Point3(40, 0), Point3(apart, 0)}, false));
    return PartOf({first, second});
}

} // namespace

TEST_P(PartCheckerFaultTest, GapsAndOpenEndsByTheCheckDistance)
{
    const double c = 2;
    struct Case {
        double apart;        // in check distances
        int gaps, openEnds, result;
    } cases[] = {{0.5, 1, 0, 1 + FaultGaps}, {2, 0, 2, CheckClean}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.apart);
        useCheckDistance(c, false);
        auto part = OpenPair(k.apart * c);
        PartChecker checker(part.get());
        EXPECT_EQ(checker.run(FaultGaps, true), k.result);
        EXPECT_EQ(checker.gapMarkerCount(), k.gaps);
        EXPECT_EQ(checker.openEndMarkers.count(), k.openEnds);
    }
    // With the set-up's check distance no larger than the gap tolerance no gap is ever paired.
    database.setup().checkTolerance = 0;
    auto part = OpenPair(0.5 * gap());
    PartChecker checker(part.get());
    EXPECT_EQ(checker.checkGaps(), 0);

    // A gap marker closed at a picked point, while the set-up closes gaps.
    useCheckDistance(c, true);
    auto gapped = OpenPair(0.5 * c);
    PartChecker mender(gapped.get());
    ASSERT_EQ(mender.checkGaps(), 1);
    int index = -1;
    EXPECT_NEAR(mender.nearestGapMarker(Point3(0, -3), index), 3, 1e-9);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(mender.closeGapAt(Point3(0, -3)), 1);
    EXPECT_EQ(mender.gapMarkerCount(), 0);
    EXPECT_EQ(mender.removeEmptyIslands(), 1) << "the second stroke went into the first";
    EXPECT_TRUE(mender.checkClosed(*gapped->island(0), false, 0));
}

TEST_P(PartCheckerFaultTest, OverlaysMarkedAndResolved)
{
    useCheckDistance(1, true);
    struct Case {
        const char* name;
        PathElement* first;
        PathElement* second;
        int survivors;    // elements left of the two
        int firstKept;    // -1: either may stay
    } cases[] = {
        {"identical lines", new LineElement(0, 0, 50, 0), new LineElement(0, 0, 50, 0), 1, -1},
        {"a reversed copy", new LineElement(0, 0, 50, 0), new LineElement(50, 0, 0, 0), 1, -1},
        {"a short line inside a longer one", new LineElement(20, 0, 30, 0), new LineElement(0, 0, 50, 0), 1, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto part = PartOf({CheckerElements({k.first}, "MT"), CheckerElements({k.second}, "MT")});
        PartChecker checker(part.get());
        EXPECT_EQ(checker.run(FaultOverlays, true), 1 + FaultOverlays);
        EXPECT_EQ(checker.overlayMarkers.count(), 1);
        EXPECT_EQ(checker.mendFaults(1 + FaultOverlays), CheckClean);
        EXPECT_EQ(ElementTotal(*part), k.survivors);
        std::vector<PathElement*> left;
        for (Island* island : part->islands)
            for (IslandPath* path : island->paths)
                for (PathElement* element : path->elements)
                    left.push_back(element);
        ASSERT_EQ(left.size(), 1u);
        if (k.firstKept >= 0) {
            EXPECT_EQ(left[0] == k.first, k.firstKept == 1);
        }
    }
    // A chain move is no overlay.
    auto spike = PartOf({CheckerElements({new LineElement(0, 0, 50, 0)}, "MT"),
                              CheckerElements({new LineElement(0, 0, 50, 0)}, "MT")});
    spike->island(1)->path(0)->processKind = ProcessChainLink;
    PartChecker checker(spike.get());
    EXPECT_EQ(checker.checkOverlays(), 1);
}

TEST_P(PartCheckerFaultTest, ElementJoinsAndArcRefits)
{
    // Lines at a corner with a gap meet at their intersection.
    LineElement across(0, 0, 9, 0), up(10, 1, 10, 10);
    ElementJoin corner(&across, &up, nullptr, false);
    EXPECT_TRUE(corner.succeeded());
    EXPECT_POINT(across.endPoint(), 10, 0);
    EXPECT_POINT(up.startPoint(), 10, 0);

    // A line and an arc: the arc is fitted anew through the point with its sweep.
    LineElement lead(0, 0, 4, 0);
    ArcElement bend(10, 5, 5, 270, 0, 0);   // from (10, 0) round to (15, 5)
    Point3 at(5, 0);
    ElementJoin onto(&lead, &bend, &at, true);
    EXPECT_TRUE(onto.succeeded());
    EXPECT_POINT(bend.startPoint(), 5, 0);
    EXPECT_POINT(bend.endPoint(), 15, 5);
    EXPECT_NEAR(bend.sweep(), 90, 1e-9);
    EXPECT_POINT(lead.endPoint(), 5, 0);

    // Refits without a circle through the two points are refused and leave the arc alone.
    struct Refit {
        const char* name;
        double startAngle, endAngle;
        Point3 a, b;
        bool fits;
    } refits[] = {
        {"a quarter", 0, 90, Point3(0, 0), Point3(3, 4), true},
        {"no sweep", 90, 90, Point3(0, 0), Point3(3, 4), false},
        {"both ends at one point", 0, 90, Point3(1, 1), Point3(1, 1), false},
    };
    for (const Refit& r : refits) {
        SCOPED_TRACE(r.name);
        ArcElement arc(0, 0, 5, r.startAngle, r.endAngle, 0);
        Point3 before = arc.centre();
        EXPECT_EQ(RefitArc(arc, r.a, r.b), r.fits);
        if (r.fits) {
            EXPECT_POINT(arc.startPoint(), r.a.x, r.a.y);
            EXPECT_POINT(arc.endPoint(), r.b.x, r.b.y);
            EXPECT_NEAR(arc.radius(), 5 / std::sqrt(2.0), 1e-9);
        } else {
            EXPECT_POINT(arc.centre(), before.x, before.y);
        }
    }
    LineElement tail(0, 0, 5, 0);
    ArcElement flat(10, 0, 5, 180, 180, 0);
    Point3 here(5, 0);
    EXPECT_FALSE(ElementJoin(&tail, &flat, &here, true).succeeded()) << "a join through a refused refit fails";
}

TEST_P(PartCheckerFaultTest, CrossingContoursOnCuttingLayers)
{
    struct Case {
        const char* layer;
        int markers;
    } cases[] = {{"CT", 2}, {"BT", 2}, {"MT", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        auto part = PartOf({CheckerRectangle(0, 0, 40, 40, c.layer, IslandOuter),
                                 CheckerRectangle(20, 20, 40, 40, c.layer, IslandOuter)});
        PartChecker checker(part.get());
        EXPECT_EQ(checker.checkCrossings(), c.markers);
        EXPECT_EQ(checker.crossingCount, c.markers);
        std::vector<Point3> points;
        for (CheckMarker* marker : checker.crossingMarkers)
            points.push_back(marker->point);
        if (c.markers == 2) {
            std::sort(points.begin(), points.end(), [](const Point3& a, const Point3& b) { return a.x < b.x; });
            EXPECT_POINT(points[0], 20, 40);
            EXPECT_POINT(points[1], 40, 20);
        }
    }
}

INSTANTIATE_UNITS(PartCheckerFaultTest);

TEST_P(PartCheckerFaultTest, AForgottenIslandTakesItsMarkersAlong)
{
    const double c = 2;
    useCheckDistance(c, false);
    struct Case {
        double apart;
        int forget;                 // the island taken out
        int gapsLeft, openEndsLeft;
    } cases[] = {{0.5, 0, 0, 0}, {2, 1, 0, 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.apart);
        auto part = OpenPair(k.apart * c);
        PartChecker checker(part.get());
        checker.run(FaultGaps, true);
        checker.findUnenclosed(true);
        Island* gone = part->island(k.forget);
        checker.forgetIsland(gone);
        EXPECT_EQ(checker.gapMarkerCount(), k.gapsLeft) << "a gap names both islands";
        EXPECT_EQ(checker.openEndMarkers.count(), k.openEndsLeft);
        EXPECT_EQ(checker.unenclosed.indexOf(gone), -1);
        // The island goes while the checker lives on: nothing of it is drawn or deleted afterwards.
        part->islands.at(k.forget) = nullptr;
        delete gone;
        checker.clearMarkers();
    }
}
