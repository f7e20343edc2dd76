/*
 * Checks the questions an Island answers about position: whether it contains a point, how far away
 * it lies, what crosses it, what it encloses and which paths a layer filter selects. The first
 * tests use small squares, circles and leads with answers that can be worked out by hand. The
 * agreement tests use seeded random contours instead: one writes rings, areas and point answers to
 * a text file, the other runs crossesIsland in both of its search modes and expects identical
 * results. Islands are built through raw pointers and held in unique_ptr, while hit lists must be
 * emptied by the test itself.
 */
#include "foundation/Trig.h"
#include "geometry/tests/IslandTestKit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Like its counterpart for paths, this fixture holds no state and serves the cases that run once
// per parameter value.
class IslandQueryTest : public UnitsTest {};
INSTANTIATE_UNITS(IslandQueryTest);

TEST_P(IslandQueryTest, PointsInASquareWithAHole)
{
    std::unique_ptr<Island> outline(PolygonIsland(IslandOuter, SquareCorners(0, 0, 100, true)));
    std::unique_ptr<Island> hole(PolygonIsland(IslandInner, SquareCorners(40, 40, 20, false)));
    std::unique_ptr<Island> open(PolygonIsland(IslandOpen, SquareCorners(0, 0, 100, true)));
    // A hole answers true for points outside it, so a point lies on the material when the outline
    // and the hole both say true. The last row shows that a point on the contour itself counts as
    // contained.
    struct Case {
        const char* where;
        Point3 point;
        bool inOutline, outsideHole;
    } cases[] = {
        {"in the hole", Point3(50, 50), true, false},
        {"on the material", Point3(20, 30), true, true},
        {"beside the hole", Point3(70, 50), true, true},
        {"right of the part", Point3(150, 50), false, true},
        {"far away", Point3(1000, 1000), false, true},
        {"on the outline", Point3(0, 50), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(outline->containsPoint(c.point, nullptr), c.inOutline);
        EXPECT_EQ(hole->containsPoint(c.point, nullptr), c.outsideHole);
        EXPECT_FALSE(open->containsPoint(c.point, nullptr)) << "an open island has no inside";
        // Taking the shift off the point and passing the same shift to the call must leave the
        // answer as it was. For example, (50, 50) is asked as (60, 45) together with (-10, 5).
        Point3 shift(-10, 5);
        EXPECT_EQ(outline->containsPoint(c.point.minus(shift), &shift), c.inOutline);
    }
}

TEST_P(IslandQueryTest, Distances)
{
    std::unique_ptr<Island> island(PolygonIsland(IslandOuter, SquareCorners(0, 0, 10, true)));
    auto* leadIn = LinePath({Point3(-5, -5), Point3(0, 0)}, false);
    leadIn->processKind = ProcessLeadIn;
    // Inserting in front moves the square to path 1, which is the index expected from the contour
    // search below.
    island->paths.insertAt(leadIn, 0);

    ElementIterator at;
    // The square runs clockwise from (0, 0) and goes up first, so its bottom edge is element 3 and
    // its left edge element 0. The point (5, -3) is 3 below the former, and (0, 4) lies on the
    // latter.
    EXPECT_NEAR(island->distanceTo(Point3(5, -3), &at, false), 3, 1e-9);
    EXPECT_EQ(at.pathIndex, 1);
    EXPECT_EQ(at.elementIndex, 3);
    EXPECT_EQ(at.filter(), uint32_t(MaskContour));
    EXPECT_NEAR(island->distanceTo(Point3(0, 4), &at, true), 0, 1e-9);
    EXPECT_EQ(at.elementIndex, 0);

    int pathIndex, elementIndex;
    // The lead runs along the diagonal, and (-4, -5) is 1 / sqrt(2) away from it. The square is
    // more than 6 away, so a search that left out leads could not give this value.
    EXPECT_NEAR(island->nearestPathElement(Point3(-4, -5), pathIndex, elementIndex), std::sqrt(0.5), 1e-9)
        << "lead paths count here";
    EXPECT_EQ(pathIndex, 0);
    EXPECT_EQ(elementIndex, 0);

    // Neither the lead-out nor the mark is contour, so there is nothing to measure to.
    std::unique_ptr<Island> leadsOnly(new Island(IslandOuter));
    leadsOnly->appendPath(LinePath({Point3(0, 0), Point3(5, 0)}, false));
    leadsOnly->path(0)->processKind = ProcessLeadOut;
    auto* marks = new IslandPath("CT", 1);
    marks->append(new MarkElement(Point3(1, 1), "M", 0, 0));
    leadsOnly->appendPath(marks);
    ElementIterator untouched;
    // A value no search would produce here. When distanceTo finds nothing it leaves the iterator
    // alone, so callers must look at the result before using the position. nearestPathElement
    // differs and sets its path index to -1.
    untouched.pathIndex = 7;
    EXPECT_EQ(leadsOnly->distanceTo(Point3(0, 0), &untouched, false), NoValue);
    EXPECT_EQ(untouched.pathIndex, 7);
    std::unique_ptr<Island> empty(new Island(IslandOuter));
    EXPECT_EQ(empty->nearestPathElement(Point3(0, 0), pathIndex, elementIndex), NoValue);
    EXPECT_EQ(pathIndex, -1);
}

// A square outline with a lead-in path of length 5 reaching out to the left.
Island* SquareWithLeadIn()
{
    // The caller owns the returned island. The lead goes in as path 0, ahead of the square.
    auto* island = PolygonIsland(IslandOuter, SquareCorners(0, 0, 10, true), 1);
    auto* leadIn = LinePath({Point3(-5, 5), Point3(0, 5)}, false);
    leadIn->processKind = ProcessLeadIn;
    island->paths.insertAt(leadIn, 0);
    // The lead settings are kept apart from the lead's geometry, so both must state the same
    // length of 5. The crossing tests weigh their clearance against this length.
    island->lead.inKind = 1;
    island->lead.inLength = 5;
    return island;
}

TEST_P(IslandQueryTest, ElementCrossingsCountLeadsByClearance)
{
    std::unique_ptr<Island> island(SquareWithLeadIn());
    // Runs along x = -2, where it can meet the lead at (-2, 5) but not the square, which starts at
    // x = 0.
    LineElement acrossLead(-2, -1, -2, 11);
    Extent before;
    // Called for its effect rather than its result: it leaves the box cached for the contour mask.
    // The check of extentMask below then shows whether the crossing search, which also looks at
    // leads, put that state back.
    island->extents(before, MaskContour);

    DynPtrArray<ContourHit> hits;
    EXPECT_TRUE(island->elementCrossings(acrossLead, 0, &hits, nullptr, nullptr));
    ASSERT_EQ(hits.count(), 1);
    EXPECT_POINT(hits.at(0)->point, -2, 5);
    EXPECT_EQ(hits.at(0)->position.pathIndex, 0);
    EXPECT_EQ(hits.at(0)->reference, nullptr);
    // The list does not free its hits by itself here, and it is used again below, where the count
    // must start from nothing.
    hits.deleteAllObjects();
    EXPECT_TRUE(island->elementCrossings(acrossLead, 4, nullptr, nullptr, nullptr)) << "within the lead's length";
    // With a clearance of 10, more than the lead's length of 5, the lead no longer counts. At 0
    // and 4 it does.
    EXPECT_FALSE(island->elementCrossings(acrossLead, 10, nullptr, nullptr, nullptr));
    EXPECT_FALSE(island->elementCrossings(acrossLead, 0, nullptr, "MT,BT", nullptr)) << "other tool layers only";
    EXPECT_EQ(island->extentMask, int32_t(MaskContour)) << "the cached box is put back";

    // Moved by an offset, the contour meets the line instead.
    Point3 offset(-7, 0);
    // The offset puts the square between x = -7 and x = 3, so the line cuts its top and bottom
    // edges. The hits follow the contour, where the top edge is element 1 and the bottom edge is
    // element 3. The clearance of 10 keeps the lead out.
    EXPECT_TRUE(island->elementCrossings(acrossLead, 10, &hits, "CT", &offset));
    ASSERT_EQ(hits.count(), 2);
    EXPECT_POINT(hits.at(0)->point, -2, 10);
    EXPECT_POINT(hits.at(1)->point, -2, 0);
    hits.deleteAllObjects();

    // Two crossings on one element come in the element's own order.
    std::unique_ptr<Island> circle(new Island(IslandOuter));
    auto* round = new IslandPath("CT", 1);
    round->append(new CircleElement(0, 0, 5, 90, 1));
    circle->appendPath(round);
    // At y = 3 a circle of radius 5 is cut at x = 4 and x = -4. The chord itself runs from left to
    // right and would meet -4 first, so the expected order can come only from the circle.
    LineElement chord(-10, 3, 10, 3);
    EXPECT_TRUE(circle->elementCrossings(chord, 0, &hits, nullptr, nullptr));
    ASSERT_EQ(hits.count(), 2);
    EXPECT_POINT(hits.at(0)->point, 4, 3) << "clockwise from the top, the right crossing comes first";
    EXPECT_POINT(hits.at(1)->point, -4, 3);
    hits.deleteAllObjects();
}

TEST_P(IslandQueryTest, IslandsCrossingEachOther)
{
    std::unique_ptr<Island> a(PolygonIsland(IslandOuter, SquareCorners(0, 0, 10, true)));
    std::unique_ptr<Island> b(PolygonIsland(IslandOuter, SquareCorners(5, 5, 10, true)));
    std::unique_ptr<Island> distant(PolygonIsland(IslandOuter, SquareCorners(50, 0, 10, true)));
    EXPECT_TRUE(a->crossesIsland(*b, 0, nullptr, nullptr, nullptr, nullptr));
    EXPECT_FALSE(a->crossesIsland(*distant, 0, nullptr, nullptr, nullptr, nullptr));
    // Moves the distant square from x = 50 to x = 5 and up by 3, so that it overlaps the first one
    // at a corner and the outlines cut each other twice.
    Point3 closer(-45, 3);
    DynPtrArray<ContourHit> hits;
    EXPECT_TRUE(a->crossesIsland(*distant, 0, &hits, nullptr, &closer, nullptr));
    EXPECT_EQ(hits.count(), 2);
    hits.deleteAllObjects();
    // The last argument moves the island that is asked, the one before it moves the other. Here
    // the first square goes to x = 100, clear of the second.
    Point3 away(100, 0);
    EXPECT_FALSE(a->crossesIsland(*b, 0, nullptr, nullptr, nullptr, &away));
}

TEST_P(IslandQueryTest, Enclosing)
{
    std::unique_ptr<Island> outline(PolygonIsland(IslandOuter, SquareCorners(0, 0, 100, true)));
    std::unique_ptr<Island> hole(PolygonIsland(IslandInner, SquareCorners(40, 40, 20, false)));
    // Spans x from 90 to 110 and so sticks out through the right edge at 100.
    std::unique_ptr<Island> across(PolygonIsland(IslandInner, SquareCorners(90, 40, 20, false)));
    std::unique_ptr<Island> outside(PolygonIsland(IslandOuter, SquareCorners(200, 0, 10, true)));
    std::unique_ptr<Island> touching(PolygonIsland(IslandInner, SquareCorners(0, 40, 20, false)));
    EXPECT_TRUE(outline->encloses(*hole, false));
    EXPECT_FALSE(outline->encloses(*across, false));
    EXPECT_FALSE(outline->encloses(*outside, false));
    EXPECT_TRUE(outline->encloses(*touching, false)) << "sharing the outline's edge is no crossing";
    EXPECT_FALSE(hole->encloses(*outline, false));

    // Inside a hole means inside the hole's contour.
    std::unique_ptr<Island> plug(PolygonIsland(IslandOuter, SquareCorners(45, 45, 5, true)));
    // Here a hole treats its contour as an ordinary boundary, the opposite of containsPoint, which
    // is false for points within a hole.
    EXPECT_TRUE(hole->encloses(*plug, false));

    std::unique_ptr<Island> open(PolygonIsland(IslandOpen, SquareCorners(0, 0, 100, true)));
    // Taking out the bottom edge leaves a real gap, so the island is open in its geometry as well
    // as in its kind.
    open->path(0)->elements.removeAt(3, true);
    EXPECT_FALSE(open->encloses(*hole, false));

    // Untooled paths of the other island are passed over unless any layer counts.
    std::unique_ptr<Island> ell(PolygonIsland(
        IslandOuter, {Point3(0, 0), Point3(0, 100), Point3(50, 100), Point3(50, 50), Point3(100, 50), Point3(100, 0)}));
    std::unique_ptr<Island> scribed(PolygonIsland(IslandInner, SquareCorners(10, 10, 10, false)));
    // The outline lacks its upper right quarter. This line runs at y = 60 from x = 40 to x = 60
    // and leaves the material at x = 50, while the small square from 10 to 20 stays well inside.
    scribed->appendPath(LinePath({Point3(40, 60), Point3(60, 60)}, false, "nt0"));
    EXPECT_TRUE(ell->encloses(*scribed, false));
    EXPECT_FALSE(ell->encloses(*scribed, true)) << "the scribe line leaves the outline through its notch";
}

// Parts reach a sheet by roads the part checker never saw (keyed sheet texts, NC and part-file imports, the
// nest schedule's return): whichever way their contours run, inside is inside.
TEST_P(IslandQueryTest, EnclosingWhicheverWayTheContoursRun)
{
    // Builds an island from a single circle, so the curved case is covered beside the squares. The
    // caller owns the result.
    auto round = [](int kind, double cx, double cy, double r, int clockwise) {
        auto* island = new Island(kind);
        auto* path = new IslandPath("CT", 0);
        path->append(new CircleElement(cx, cy, r, 90, clockwise));
        island->appendPath(path);
        return island;
    };
    for (bool outlineClockwise : {true, false})
        for (bool holeClockwise : {true, false}) {
            SCOPED_TRACE(std::string(outlineClockwise ? "clockwise" : "anticlockwise") + " outline, " +
                         (holeClockwise ? "clockwise" : "anticlockwise") + " holes");
            std::unique_ptr<Island> outline(PolygonIsland(IslandOuter, SquareCorners(0, 0, 100, outlineClockwise)));
            std::unique_ptr<Island> hole(PolygonIsland(IslandInner, SquareCorners(40, 40, 20, holeClockwise)));
            std::unique_ptr<Island> across(PolygonIsland(IslandInner, SquareCorners(90, 40, 20, holeClockwise)));
            std::unique_ptr<Island> outside(PolygonIsland(IslandOuter, SquareCorners(200, 0, 10, holeClockwise)));
            std::unique_ptr<Island> roundHole(round(IslandInner, 20, 20, 5, holeClockwise));
            // The small hole's centre is about 42.4 from the disc's centre. With its radius of 5
            // it reaches 47.4, past the disc's 45, although it lies wholly inside the square.
            std::unique_ptr<Island> disc(round(IslandOuter, 50, 50, 45, outlineClockwise));
            EXPECT_TRUE(outline->encloses(*hole, false));
            EXPECT_TRUE(outline->encloses(*roundHole, false));
            EXPECT_FALSE(outline->encloses(*across, false));
            EXPECT_FALSE(outline->encloses(*outside, false));
            EXPECT_FALSE(hole->encloses(*outline, false));
            EXPECT_TRUE(disc->encloses(*hole, false));
            EXPECT_FALSE(disc->encloses(*roundHole, false)) << "the round hole lies in the square's corner";
            // Inside a hole is inside its contour, whichever way the hole runs.
            std::unique_ptr<Island> plug(PolygonIsland(IslandOuter, SquareCorners(45, 45, 5, outlineClockwise)));
            EXPECT_TRUE(hole->encloses(*plug, false));
            EXPECT_FALSE(hole->encloses(*outside, false));
        }
}

TEST(IslandQuery, SkippingPathsByLayer)
{
    std::unique_ptr<Island> island(new Island(IslandOuter));
    island->appendPath(LinePath({Point3(0, 0), Point3(1, 0)}, false, "MT"));
    island->appendPath(LinePath({Point3(1, 0), Point3(1, 1)}, false, "CT02"));
    island->appendPath(LinePath({Point3(1, 1), Point3(0, 0)}, false, "PT"));
    // The iterator starts on the MT path, which an absent filter accepts, so it does not move.
    ElementIterator it(MaskContour, island.get());
    EXPECT_FALSE(island->skipToFilteredPath(it, nullptr));
    // False means that a matching path was found, true that the paths ran out. The entry CT
    // matches the layer CT02 by its beginning, so the iterator stops at path 1.
    EXPECT_FALSE(island->skipToFilteredPath(it, "CT,BT"));
    EXPECT_EQ(it.pathIndex, 1);
    it.nextPath();
    EXPECT_TRUE(island->skipToFilteredPath(it, "CT,BT")) << "no later path on those layers";
}

// --- agreement with a geometry library we did not write

// Star-shaped polygons (lines), rounded rectangles and circles (arcs), in the standard orientation of
// their kind; each closed contour is written linearised with our area and our answers for sample points.
Island* RandomContour(std::mt19937& random, int kind)
{
    // Draws from the caller's generator by reference, so adding or removing a draw changes every
    // contour that comes after it.
    auto uniform = [&random](double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); };
    // Outlines run clockwise and holes anticlockwise, which is what the later check on
    // needsReversal relies on.
    bool clockwise = kind == IslandOuter;
    double cx = uniform(-100, 100), cy = uniform(-100, 100);
    auto* island = new Island(kind);
    auto* path = new IslandPath("CT", 1);
    // Value 0 gives a circle and 1 a rounded rectangle. The other three values share the polygon
    // branch, so polygons make up about three fifths of the contours.
    int shape = int(random() % 5);
    if (shape == 0) {
        path->append(new CircleElement(cx, cy, uniform(1, 40), uniform(0, 360), clockwise ? 1 : 0));
    } else if (shape == 1) {
        // The radius stays below half the shorter side, so the straight edges keep some length.
        // With the smallest side of 4 the upper limit is 1.9, which leaves an edge of at least 0.2
        // and is still above the lower limit of 0.5.
        double w = uniform(4, 80), h = uniform(4, 80), r = uniform(0.5, std::min(w, h) / 2 * 0.95);
        double x0 = cx, y0 = cy, x1 = cx + w, y1 = cy + h;
        // Counter-clockwise from the bottom edge; reversed afterwards for an outline.
        path->append(new LineElement(x0 + r, y0, x1 - r, y0));
        path->append(new ArcElement(x1 - r, y0 + r, r, 270, 0, 0));
        path->append(new LineElement(x1, y0 + r, x1, y1 - r));
        path->append(new ArcElement(x1 - r, y1 - r, r, 0, 90, 0));
        path->append(new LineElement(x1 - r, y1, x0 + r, y1));
        path->append(new ArcElement(x0 + r, y1 - r, r, 90, 180, 0));
        path->append(new LineElement(x0, y1 - r, x0, y0 + r));
        path->append(new ArcElement(x0 + r, y0 + r, r, 180, 270, 0));
        if (clockwise)
            path->reverseElements(0, path->count() - 1);
    } else {
        int n = std::uniform_int_distribution<int>(3, 40)(random);
        // The centre must see every corner in turn, so no two neighbours may be half a turn apart.
        std::vector<double> angles;
        // Needs a sorted list that is not empty. It starts with the gap across 0 degrees: for 10,
        // 100 and 300 that is 360 - 300 + 10 = 70, and the gaps of 90 and 200 then raise the
        // answer to 200.
        auto widestGap = [&angles] {
            double widest = 360 - angles.back() + angles.front();
            for (size_t i = 1; i < angles.size(); ++i)
                widest = std::max(widest, angles[i] - angles[i - 1]);
            return widest;
        };
        do {
            angles.clear();
            while (int(angles.size()) < n) {
                double a = uniform(0, 360);
                // Keeps the corners at least half a degree apart. Each accepted angle blocks no
                // more than one degree, so even 39 of them leave most of the circle free and the
                // loop finds a 40th.
                if (std::none_of(angles.begin(), angles.end(), [a](double b) { return std::fabs(a - b) < 0.5; }))
                    angles.push_back(a);
            }
            std::sort(angles.begin(), angles.end());
        } while (widestGap() > 170);
        // Rising angles run anticlockwise, so an outline needs them the other way round.
        if (clockwise)
            std::reverse(angles.begin(), angles.end());
        std::vector<Point3> corners;
        for (double a : angles) {
            double r = uniform(5, 50);
            corners.emplace_back(cx + r * cosd(a), cy + r * sind(a));
        }
        // LinePath makes a path of its own, so the empty one created above has to be freed before
        // the pointer is overwritten.
        delete path;
        path = LinePath(corners, true);
    }
    island->appendPath(path);
    return island;
}

// The contour as a ring of points: arcs and circles replaced by lines through the iterator.
std::vector<Point3> Linearised(Island& island)
{
    // Works on a copy because polygonise replaces arcs in place, and the caller goes on to query
    // the original with its true arcs.
    std::unique_ptr<Island> copy(island.clone());
    ElementIterator it(MaskContour, copy.get());
    // Taken before the loop, since the number of elements grows as arcs are replaced. The loop
    // runs once for each original element.
    int n = it.count();
    for (int i = 0; i < n; ++i) {
        if (it.element()->isCircular()) {
            ElementIterator after;
            EXPECT_EQ(it.polygonise(0.0005, &after), 1);
            // Continues behind the new lines. Advancing by one instead would land on a piece of
            // the arc just replaced, and the fixed count would run out early.
            it = after;
        } else {
            it.advance();
        }
    }
    std::vector<Point3> ring;
    // The iterator has moved through the contour and must go back to its start. The ring takes the
    // start point of each element, so the closing point is not repeated at the end.
    it.first();
    do
        ring.push_back(it.element()->startPoint());
    while (!it.advance());
    return ring;
}

TEST(IslandQueryAgreement, ContoursForShapely)
{
    std::string file = std::string(BINARY_DIR) + "/geometry/island_contours.txt";
    // Binary mode keeps the line ends the same on every platform.
    FILE* out = std::fopen(file.c_str(), "wb");
    ASSERT_TRUE(out) << file;
    // The fixed seed gives the same sequence of random numbers on each run.
    std::mt19937 random(90210);
    int points = 0;
    for (int c = 0; c < 300; ++c) {
        int kind = c % 3 == 0 ? IslandInner : IslandOuter;
        std::unique_ptr<Island> island(RandomContour(random, kind));
        ASSERT_TRUE(island->isClosed());
        EXPECT_FALSE(island->needsReversal()) << c;
        // Clears the flag so that signedArea has to work the area out from the elements instead of
        // returning a stored one.
        island->areaValid = 0;
        double area = island->signedArea();
        std::vector<Point3> ring = Linearised(*island);
        // A contour starts with its number, kind, area and ring size, and the ring points follow
        // one to a line. The area comes from the original arcs while the ring consists of straight
        // pieces, so the two agree only closely.
        std::fprintf(out, "C %d %d %.10f %d\n", c, kind, area, int(ring.size()));
        for (const Point3& p : ring)
            std::fprintf(out, "%.10f %.10f\n", p.x, p.y);

        Extent box;
        island->extents(box, MaskContour);
        // Widens the box by a fifth of its longer side all round, so that samples also fall
        // outside the contour.
        box.inflate(std::max(box.width(), box.height()) * 0.2);
        for (int k = 0; k < 25; ++k) {
            Point3 p(std::uniform_real_distribution<double>(box.minX(), box.maxX())(random),
                     std::uniform_real_distribution<double>(box.minY(), box.maxY())(random));
            // Close to the contour the true arc and its straight pieces can disagree about which
            // side a point is on, so such samples are left out.
            if (island->distanceTo(p, nullptr, false) < 0.05)
                continue;
            // For a hole the flag is 1 outside the contour, in keeping with containsPoint, and a
            // reader of the file has to allow for the kind.
            std::fprintf(out, "P %.10f %.10f %d\n", p.x, p.y, island->containsPoint(p, nullptr) ? 1 : 0);
            ++points;
        }
    }
    std::fclose(out);
    // At most 300 * 25 = 7500 samples are possible, so this fails if the distance rule throws away
    // too many.
    EXPECT_GT(points, 5000);
}

} // namespace

namespace {

// --- the box tree of crossesIsland against the walk of every pair

// A ring of n elements round (cx, cy): arcs of the ring's circle where neighbours share a radius, lines
// where the radius steps; with split the second half lies on a marking layer.
Island* RingIsland(std::mt19937& random, double cx, double cy, int n, bool split)
{
    auto uniform = [&random](double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); };
    std::vector<double> radii(static_cast<size_t>(n));
    double r = uniform(20, 60);
    for (double& each : radii) {
        // A new radius is drawn for about one element in three, and the others repeat the last
        // one. Repeats are exact copies, which is why the plain == on radii further down is enough
        // to choose between arc and line.
        if (random() % 3 == 0)
            r = uniform(20, 60);
        each = r;
    }
    auto* island = new Island(IslandOuter);
    auto* path = new IslandPath("CT1", 1);
    auto* second = new IslandPath("MT1", 1);
    for (int i = 0; i < n; ++i) {
        // Negative angles make the ring run clockwise: with n = 4 the first element goes from 0 to
        // -90 degrees. The modulo for the next radius makes the last element end where the first
        // began.
        double a = -360.0 * i / n, b = -360.0 * (i + 1) / n;
        double ra = radii[size_t(i)], rb = radii[size_t((i + 1) % n)];
        PathElement* element = ra == rb ? static_cast<PathElement*>(new ArcElement(cx, cy, ra, a, b, 1))
                                        : new LineElement(cx + ra * cosd(a), cy + ra * sind(a), cx + rb * cosd(b),
                                                          cy + rb * sind(b));
        (split && i >= n / 2 ? second : path)->append(element);
    }
    island->appendPath(path);
    // The second path is filled only when the ring is split. An unused one is not owned by the
    // island and must be freed here.
    if (second->count() > 0)
        island->appendPath(second);
    else
        delete second;
    return island;
}

// Holds one search result in a form that can be compared. Equality covers the order of the hits,
// the very element they lie on and the exact coordinates with no tolerance, so both searches must
// run on the same island objects.
struct CrossingAnswer {
    bool crossed = false;
    std::vector<std::tuple<PathElement*, double, double>> hits;
    bool operator==(const CrossingAnswer&) const = default;
};

CrossingAnswer Crossings(Island& a, Island& b, double clearance, bool withHits, const char* filter,
                         const Point3* offsetOther, const Point3* offsetThis, bool plain)
{
    // The switch is static and therefore shared by all islands. It is set back right after the
    // call so that later searches use the tree again.
    Island::plainCrossingSearch = plain;
    DynPtrArray<ContourHit> hits;
    CrossingAnswer answer;
    answer.crossed = a.crossesIsland(b, clearance, withHits ? &hits : nullptr, filter, offsetOther, offsetThis);
    Island::plainCrossingSearch = false;
    // The hits are copied out first, because the list's objects are deleted just below.
    for (int i = 0; i < hits.count(); ++i)
        answer.hits.emplace_back(hits.at(i)->position.element(), hits.at(i)->point.x, hits.at(i)->point.y);
    hits.deleteAllObjects();
    return answer;
}

TEST(IslandQueryAgreement, CrossingTreeFindsWhatEveryPairFinds)
{
    RegisterIslandTypes();
    std::mt19937 random(4711);
    auto uniform = [&random](double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); };
    int crossedCount = 0, hitCount = 0;
    for (int round = 0; round < 60; ++round) {
        int n = std::uniform_int_distribution<int>(3, 150)(random);
        int m = std::uniform_int_distribution<int>(3, 150)(random);
        // In every fourth round half of the ring lies on MT1, so the filter "CT,BT" in some of the
        // cases really takes elements away.
        std::unique_ptr<Island> a(RingIsland(random, 0, 0, n, round % 4 == 0));
        // Ties: a copy of the same ring (every element coincides), rings a whole step apart and random ones,
        // and the random contours of lines, rounded corners and circles.
        std::unique_ptr<Island> b(round % 5 == 0   ? a->clone()
                                  : round % 5 == 1 ? RandomContour(random, IslandOuter)
                                                   : RingIsland(random, uniform(-60, 60), round % 5 == 2 ? 0 : uniform(-60, 60),
                                                                m, round % 3 == 0));
        // The shift moves the other island and back moves this one the opposite way along x. In
        // the rounds with a step of 10, using both puts them 20 further apart in x.
        Point3 shift(round % 5 == 2 ? 10.0 : uniform(-30, 30), uniform(-30, 30));
        Point3 back(-shift.x, 0);
        struct Case {
            Island* other;
            double clearance;
            bool withHits;
            const char* filter;
            const Point3* offsetOther;
            const Point3* offsetThis;
        };
        // The cases without hits compare nothing but the yes or no answer. They are worth having
        // because a search that need not collect can stop at its first crossing.
        const Case cases[] = {
            {b.get(), 0, true, nullptr, nullptr, nullptr},
            {b.get(), 0, false, nullptr, nullptr, nullptr},
            {b.get(), NoValue, true, "CT,BT", &shift, nullptr},
            {b.get(), 0, true, nullptr, &shift, &back},
            {b.get(), 0, false, "CT,BT", nullptr, &back},
            {a.get(), 0, true, nullptr, nullptr, nullptr},   // an island against itself
        };
        for (const Case& c : cases) {
            CrossingAnswer plain = Crossings(*a, *c.other, c.clearance, c.withHits, c.filter, c.offsetOther,
                                             c.offsetThis, true);
            CrossingAnswer tree = Crossings(*a, *c.other, c.clearance, c.withHits, c.filter, c.offsetOther,
                                            c.offsetThis, false);
            EXPECT_EQ(plain, tree) << "round " << round << " case " << (&c - cases);
            // Counting the plain results is enough, as the tree's answer has just been compared
            // with them.
            crossedCount += plain.crossed;
            hitCount += int(plain.hits.size());
        }
    }
    // The fixture must hold crossings and misses alike, or the agreement says little.
    EXPECT_GT(crossedCount, 60);
    // 60 rounds of 6 cases make 360 searches, so the two limits demand at least 61 crossings and
    // at least 31 misses.
    EXPECT_LT(crossedCount, 330);
    EXPECT_GT(hitCount, 1000);
}

} // namespace
