// The part checker's drivers: what run answers and where it stops, what runRounds makes of a drawing, the
// fault markers drawn, and random drawings chained, classified and checked (their contours judged by
// shapely in check_part_checker.py).

#include "geometry/tests/CheckerTestKit.h"
#include "geometry/tests/ViewTestKit.h"

#include <algorithm>
#include <random>

namespace {

// Drives the checker's complete passes over drawings built in memory and compares the answer, the
// markers left behind and the islands' kinds and order. run looks for the faults named in its mask
// and marks them, while runRounds also reorders, joins and classifies the strokes in place. The
// check distance comes from the set-up, so a test that depends on it calls useCheckDistance before
// it runs a checker. Drawings kept for the outside comparison are recorded once before runRounds
// and once after it, under one name.
class PartCheckerRunTest : public CheckerTest {};

// Two open "CT" strokes meeting at one corner, their other ends the given distance apart.
std::unique_ptr<Part> TwoStrokes(double apart)
{
    auto part = PartOf({});
    auto* first = new Island(IslandOpen);
    first->appendPath(LinePath({Point3(0, 0), Point3(0, 50), Point3(50, 50)}, false));
    auto* second = new Island(IslandOpen);
    // The strokes share (50, 50) exactly, so only the ends at (0, 0) and (apart, 0) are left to be
    // judged against the check distance. With apart = 1 they form a 50 x 50 outline whose bottom
    // side lacks its first unit.
    second->appendPath(LinePath({Point3(50, 50), Point3(50, 0), Point3(apart, 0)}, false));
    part->appendIsland(first);
    part->appendIsland(second);
    return part;
}

// A rectangle as four lines in one path, shuffled and some reversed.
Island* ShuffledRectangle(double x, double y, double w, double h, const char* layer = "CT")
{
    // No line starts where the one before it ends, and two of them start at (x, y), so a
    // head-to-tail chain needs both a new order and at least one reversal.
    return CheckerElements({new LineElement(x + w, y + h, x, y + h), new LineElement(x, y, x + w, y),
                            new LineElement(x, y, x, y + h), new LineElement(x + w, y, x + w, y + h)},
                           layer);
}

} // namespace

TEST_P(PartCheckerRunTest, RunAnswersAndStops)
{
    useCheckDistance(2, false);
    {
        // Texts only: nothing to cut, and the texts stay at the end of the list.
        auto part = PartOf({CheckerText(0, 0, "A", "CT"), CheckerText(5, 0, "B", "BT"), CheckerText(9, 0, "C", "DT")});
        Island* first = part->island(0);
        PartChecker checker(part.get());
        // A single fault is answered as its flag plus 1; where several may come together the tests
        // mask the answer instead.
        EXPECT_EQ(checker.run(CheckEveryFault, true), 1 + FaultNoCuttingElement);
        EXPECT_EQ(part->island(0), first);
        auto mixed = PartOf({CheckerText(0, 0, "A", "MT"), CheckerRectangle(0, 0, 20, 10, "CT", IslandOuter)});
        Island* text = mixed->island(0);
        PartChecker other(mixed.get());
        EXPECT_EQ(other.run(CheckEveryFault, true), CheckClean);
        EXPECT_EQ(mixed->island(1), text) << "texts move behind what is cut";
    }
    {
        // A gap and an overlay: without continueAfterFault only the first fault found.
        auto part = TwoStrokes(0.5 * 2);
        part->appendIsland(CheckerElements({new LineElement(100, 0, 120, 0)}, "MT"));
        part->appendIsland(CheckerElements({new LineElement(100, 0, 120, 0)}, "MT"));
        PartChecker checker(part.get());
        // The gap is reported and the overlay is not, which fixes the order of the two checks as
        // well as the early stop.
        EXPECT_EQ(checker.run(CheckEveryFault, false), 1 + FaultGaps);
        int all = checker.run(CheckEveryFault, true);
        EXPECT_TRUE(all & FaultGaps);
        EXPECT_TRUE(all & FaultOverlays);
        // A second run starts with empty marker lists.
        EXPECT_EQ(checker.gapMarkerCount(), 1);
        EXPECT_EQ(checker.overlayMarkers.count(), 1);
        // The mask asks for neither gaps nor overlays, yet their markers from the run before must
        // go: clearing does not depend on which checks are requested.
        checker.run(FaultNoToolLayer, true);
        EXPECT_EQ(checker.gapMarkerCount(), 0);
        EXPECT_EQ(checker.overlayMarkers.count(), 0);
    }
    struct LayerCase {
        const char* layer;
        int result;
    } layers[] = {{"CT", CheckClean}, {"NT0", CheckClean}, {"XY", 1 + FaultNoToolLayer}, {"C", 1 + FaultNoToolLayer}};
    for (const LayerCase& c : layers) {
        auto part = PartOf({CheckerRectangle(0, 0, 20, 10, c.layer, IslandOuter)});
        PartChecker checker(part.get());
        EXPECT_EQ(checker.run(FaultNoToolLayer, true), c.result) << c.layer;
    }
}

TEST_P(PartCheckerRunTest, RunRoundsPreparesARectangleWithAHole)
{
    auto part = PartOf({ShuffledRectangle(0, 0, 100, 60), CheckerCircle(50, 30, 10)});
    // Kept by pointer because the circle is expected to move from index 1 to index 0.
    Island* circle = part->island(1);
    // Has to be written before runRounds, which rearranges this very part.
    CheckerRecord::forUnits(metric).input("rectangle_with_hole", *part);
    PartChecker checker(part.get());
    EXPECT_EQ(checker.runRounds(true), CheckClean);
    ASSERT_EQ(part->islandCount(), 2);
    EXPECT_EQ(part->island(0), circle) << "the hole is cut first";
    EXPECT_EQ(circle->kind, IslandInner);
    EXPECT_EQ(part->island(1)->kind, IslandOuter);
    EXPECT_TRUE(RunsHeadToTail(*part->island(1)));
    EXPECT_NEAR(part->island(1)->signedArea(), 6000, 1e-6) << "outlines run clockwise";
    EXPECT_LT(circle->signedArea(), 0);
    EXPECT_EQ(circle->checkMark, 0) << "a clean part leaves nothing in scope";
    CheckerRecord::forUnits(metric).result("rectangle_with_hole", *part);

    // The flag is already set when the passes begin. The answer is then the bare
    // FaultNoCuttingElement, without the 1 that run adds for a part holding only texts, so the two
    // can be told apart.
    int cancel = 1;
    auto cancelled = PartOf({ShuffledRectangle(0, 0, 100, 60)});
    PartChecker stopped(cancelled.get(), &cancel);
    EXPECT_EQ(stopped.runRounds(true), FaultNoCuttingElement);
}

TEST_P(PartCheckerRunTest, GapsThatMayNotBeClosedStopThePassesUnclassified)
{
    for (bool closeGaps : {false, true}) {
        SCOPED_TRACE(closeGaps);
        useCheckDistance(2, closeGaps);
        auto part = TwoStrokes(1);
        // This rectangle is closed and lies far from the strokes. That it stays IslandOpen as well
        // in the first round shows that an unclosed gap holds back classification for the whole
        // part, not just for the strokes concerned.
        part->appendIsland(CheckerRectangle(200, 0, 20, 10));
        PartChecker checker(part.get());
        int result = checker.runRounds(true);
        if (!closeGaps) {
            EXPECT_TRUE(result & FaultGaps);
            for (Island* island : part->islands)
                EXPECT_EQ(island->kind, IslandOpen);
        } else {
            EXPECT_EQ(result, CheckClean) << "the gap closed and the strokes joined into one outline";
            // Three islands went in; the two strokes now share one.
            ASSERT_EQ(part->islandCount(), 2);
            for (Island* island : part->islands)
                EXPECT_EQ(island->kind, IslandOuter);
        }
    }
}

// The four marker kinds drawn through a view of one pixel per unit: yellow square outlines of 8 pixels
// centred on the markers' screen points, and nothing outside a clip box.
TEST_P(PartCheckerRunTest, MarkersDrawnAsYellowSquares)
{
    // The drawing is laid out so that each fault kind has a known count. The ends of a and b lie 5
    // apart at two places, within the distance of 10, giving two gaps; the lone line at x = 100
    // gives two open ends; the rectangles cross at (40, 140) and (60, 120); the doubled line gives
    // one overlay.
    useCheckDistance(10, false);
    auto part = PartOf({});
    auto* a = new Island(IslandOpen);
    a->appendPath(LinePath({Point3(20, 20), Point3(20, 60), Point3(60, 60)}, false));
    auto* b = new Island(IslandOpen);
    b->appendPath(LinePath({Point3(60, 55), Point3(60, 20), Point3(25, 20)}, false));
    part->appendIsland(a);
    part->appendIsland(b);
    part->appendIsland(CheckerElements({new LineElement(100, 20, 100, 60)}));
    part->appendIsland(CheckerRectangle(20, 100, 40, 40, "CT", IslandOuter));
    part->appendIsland(CheckerRectangle(40, 120, 40, 40, "CT", IslandOuter));
    part->appendIsland(CheckerElements({new LineElement(120, 100, 160, 100)}, "MT"));
    part->appendIsland(CheckerElements({new LineElement(120, 100, 160, 100)}, "MT"));
    PartChecker checker(part.get());
    checker.run(CheckEveryFault, true);
    EXPECT_EQ(checker.gapMarkerCount(), 2);
    EXPECT_EQ(checker.openEndMarkers.count(), 2);
    EXPECT_EQ(checker.crossingMarkers.count(), 2);
    EXPECT_EQ(checker.overlayMarkers.count(), 1);

    const Colour yellow(255, 255, 0);
    Canvas canvas(250, 250);
    ViewTransform view;
    MapUnitsToPixels(view, canvas, 0, 240);
    using Draw = void (PartChecker::*)(ViewTransform&, const Extent*);
    // Pairs each drawing method with the list it draws, so one loop can check all four kinds
    // alike.
    struct Kind {
        Draw draw;
        DynPtrArray<CheckMarker>* markers;
    } kinds[] = {{&PartChecker::drawGapMarkers, &checker.gapMarkers},
                 {&PartChecker::drawOpenEnds, &checker.openEndMarkers},
                 {&PartChecker::drawCrossings, &checker.crossingMarkers},
                 {&PartChecker::drawOverlays, &checker.overlayMarkers}};
    for (const Kind& kind : kinds) {
        // Wiped before each kind, or ink left by the previous one could satisfy the checks of the
        // next.
        canvas.fill(Colour(255, 255, 255));
        (checker.*kind.draw)(view, nullptr);
        for (CheckMarker* marker : *kind.markers) {
            IntPoint c = view.worldToScreen(marker->point);
            // Eight pixels centred on c run from c - 4 to c + 3, hence the uneven offsets to the
            // two opposite corners.
            EXPECT_TRUE(InkNear(canvas, c.x - 4, c.y - 4, yellow)) << c.x << "," << c.y;
            EXPECT_TRUE(InkNear(canvas, c.x + 3, c.y + 3, yellow)) << c.x << "," << c.y;
            EXPECT_FALSE(canvas.is(c.x, c.y, yellow)) << "an outline, not a filled square";
        }
    }

    // Clipped to the first gap marker: no yellow beyond its square.
    canvas.fill(Colour(255, 255, 255));
    Point3 kept = checker.gapMarkers.at(0)->point;
    // The box is 2 units wide and smaller than the square drawn for the marker, so the count below
    // allows 5 pixels around the centre instead of using the box. The other gap marker is more
    // than 30 units away and must leave no ink.
    Extent clip = Extent::fromBounds(kept.x - 1, kept.y - 1, kept.x + 1, kept.y + 1);
    checker.drawGapMarkers(view, &clip);
    IntPoint c = view.worldToScreen(kept);
    int inside = 0, outside = 0;
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x)
            if (canvas.is(x, y, yellow))
                ++(std::abs(x - c.x) <= 5 && std::abs(y - c.y) <= 5 ? inside : outside);
    // Without this check a method that drew nothing at all would pass.
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
}

// Random drawings of rectangles (some with rounded corners) holding round and square holes, and circles,
// their elements permuted, reversed and spread over islands: one clean preparation each, and the closed
// contours shapely finds by polygonizing the input.
TEST_P(PartCheckerRunTest, RandomDrawingsBecomeCleanParts)
{
    // A fixed seed for each unit system lets a failing drawing be repeated by its number. The
    // standard fixes the engine's sequence but not that of the distributions, so another standard
    // library may produce other drawings.
    std::mt19937 random(metric ? 61 : 62);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    for (int drawing = 0; drawing < 12; ++drawing) {
        std::vector<PathElement*> elements;
        auto lines = [&](std::vector<Point3> corners) {
            // The remainder leads from the last corner back to the first, which closes the
            // polygon.
            for (size_t i = 0; i < corners.size(); ++i)
                elements.push_back(LineElement::fromPoints(corners[i], corners[(i + 1) % corners.size()]));
        };
        for (int cell = 0; cell < 6; ++cell) {
            // Cells lie 200 apart in three columns and two rows, and no shape is larger than 180,
            // so neighbours keep at least 20 between them and contours of different cells cannot
            // touch.
            double x = 200.0 * (cell % 3), y = 200.0 * (cell / 3);
            double w = uniform(100, 180), h = uniform(100, 180);
            switch (std::uniform_int_distribution<int>(0, 2)(random)) {
            case 0:
                lines({Point3(x, y), Point3(x, y + h), Point3(x + w, y + h), Point3(x + w, y)});
                // The holes must stay apart whatever sizes are drawn: the circle reaches at most
                // w/3 + w/8, about 0.46 w, and the square hole starts at 0.6 w.
                elements.push_back(new CircleElement(x + w / 3, y + h / 2, uniform(5, w / 8), 0, 0));
                lines({Point3(x + 0.6 * w, y + 10), Point3(x + 0.9 * w, y + 10), Point3(x + 0.9 * w, y + 30),
                       Point3(x + 0.6 * w, y + 30)});
                break;
            case 1: {
                // With r at most 20 and sides of at least 100, the straight pieces keep 60 or
                // more. The hole's radius of at most 30 leaves at least 20 to each side.
                double r = uniform(5, 20);
                elements.push_back(new LineElement(x + r, y, x + w - r, y));
                elements.push_back(new ArcElement(x + w - r, y + r, r, 270, 0, 0));
                elements.push_back(new LineElement(x + w, y + r, x + w, y + h - r));
                elements.push_back(new ArcElement(x + w - r, y + h - r, r, 0, 90, 0));
                elements.push_back(new LineElement(x + w - r, y + h, x + r, y + h));
                elements.push_back(new ArcElement(x + r, y + h - r, r, 90, 180, 0));
                elements.push_back(new LineElement(x, y + h - r, x, y + r));
                elements.push_back(new ArcElement(x + r, y + r, r, 180, 270, 0));
                elements.push_back(new CircleElement(x + w / 2, y + h / 2, uniform(5, 30), 0, 0));
                break;
            }
            default:
                // The outer radius is at least 50 and the inner one at most 40, so the two circles
                // cannot meet.
                elements.push_back(new CircleElement(x + 90, y + 90, uniform(50, 85), 0, 0));
                elements.push_back(new CircleElement(x + 90, y + 90, uniform(10, 40), 0, 0));
                break;
            }
        }
        std::shuffle(elements.begin(), elements.end(), random);
        int islands = std::uniform_int_distribution<int>(1, 5)(random);
        auto part = PartOf({});
        for (int i = 0; i < islands; ++i) {
            auto* island = new Island(IslandOpen);
            // Each island needs its path before the elements are dealt out, since they are
            // appended to path 0. Nothing ensures that every island receives one.
            island->appendPath(new IslandPath("CT"));
            part->appendIsland(island);
        }
        for (PathElement* element : elements) {
            if (random() % 2)
                element->reverse();
            part->island(int(random() % unsigned(islands)))->path(0)->append(element);
        }
        std::string name = "random_" + std::to_string(drawing);
        CheckerRecord::forUnits(metric).input(name, *part);
        PartChecker checker(part.get());
        EXPECT_EQ(checker.runRounds(true), CheckClean) << name;
        for (Island* island : part->islands)
            EXPECT_NE(island->kind, IslandOpen) << name;
        CheckerRecord::forUnits(metric).result(name, *part);
    }
}

INSTANTIATE_UNITS(PartCheckerRunTest);
