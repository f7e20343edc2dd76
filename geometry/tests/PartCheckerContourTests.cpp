// Contour classification by nesting, the splitting of a drawing into parts, and leads recognised in a
// drawn contour.

#include "geometry/tests/CheckerTestKit.h"

namespace {

// Each test builds a small part, runs one or two steps of a PartChecker on it and reads the
// outcome from the part's own islands, because the checker changes the part in place.
// Classification sets an island's kind and running direction and comes before splitting, which
// hands the split-off piece to the caller. Lead detection runs by itself on drawings from
// DrawnLeads, a contour with one or two strokes attached at the origin.
class PartCheckerContourTest : public CheckerTest {};

// A 60 x 30 rectangle drawn clockwise from the origin, with a stroke into the origin before it and the given
// stroke out of the origin after it.
std::unique_ptr<Part> DrawnLeads(const Point3& leadStart, const Point3* leadOutEnd)
{
    auto* path = new IslandPath("CT");
    // The elements go in as a pen would draw them, so the stub ends exactly where the rectangle
    // starts. The sides at the origin run along +x and +y; their bisector is the line x = y, on
    // which a stub from (-3, -3) lies and one from (-3, -1) does not.
    path->append(LineElement::fromPoints(leadStart, Point3(0, 0)));
    for (auto [a, b] : {std::pair{Point3(0, 0), Point3(0, 30)}, {Point3(0, 30), Point3(60, 30)},
                        {Point3(60, 30), Point3(60, 0)}, {Point3(60, 0), Point3(0, 0)}})
        path->append(LineElement::fromPoints(a, b));
    if (leadOutEnd)
        path->append(LineElement::fromPoints(Point3(0, 0), *leadOutEnd));
    auto* island = new Island(IslandOpen);
    island->appendPath(path);
    return PartOf({island});
}

} // namespace

TEST_P(PartCheckerContourTest, NestedContoursAlternateInnerAndOuter)
{
    auto part = PartOf({CheckerCircle(50, 50, 10), CheckerRectangle(0, 0, 100, 100), CheckerCircle(50, 50, 30),
                             CheckerElements({new LineElement(200, 0, 210, 0)})});
    // Held by pointer, since the stray stroke leaves the list during the call and an index may
    // then mean another island.
    Island* small = part->island(0);
    Island* outline = part->island(1);
    Island* ring = part->island(2);
    PartChecker checker(part.get());
    EXPECT_EQ(checker.classifyContours(), 1);
    EXPECT_EQ(checker.classified, 1);
    EXPECT_EQ(part->islandCount(), 3) << "a stray stroke on the cutting layer goes";
    EXPECT_EQ(outline->kind, IslandOuter);
    EXPECT_EQ(ring->kind, IslandInner);
    EXPECT_EQ(small->kind, IslandOuter) << "inside a hole it is an outline again";
    EXPECT_GT(outline->signedArea(), 0);
    EXPECT_LT(ring->signedArea(), 0);
    EXPECT_GT(small->signedArea(), 0);
}

TEST_P(PartCheckerContourTest, SplittingTwoHoledRectangles)
{
    auto part = PartOf({CheckerRectangle(0, 0, 50, 50), CheckerCircle(25, 25, 10), CheckerRectangle(100, 0, 50, 50),
                             CheckerCircle(125, 25, 10)});
    PartChecker checker(part.get());
    checker.classifyContours();
    DynPtrArray<Part> pieces(true);
    EXPECT_EQ(checker.splitIntoParts(pieces), 1);
    ASSERT_EQ(pieces.count(), 1) << "the second piece stays in the part that was split";
    // Which rectangle was split off is left open; in either piece the hole must come before the
    // outline that encloses it.
    for (Part* piece : {pieces.at(0), part.get()}) {
        ASSERT_EQ(piece->islandCount(), 2);
        EXPECT_EQ(piece->island(0)->kind, IslandInner);
        EXPECT_EQ(piece->island(1)->kind, IslandOuter);
        EXPECT_TRUE(piece->island(1)->encloses(*piece->island(0), false));
    }
    // Deletes the split-off piece alone; the other one still belongs to part.
    pieces.deleteAllObjects();
}

TEST_P(PartCheckerContourTest, DrawnLeadsAreRecognised)
{
    const double stub = 0.1 * gap();
    // The case table keeps a pointer to this point, so it has to outlive the loop.
    const Point3 stubOut(-stub, 0);
    struct Case {
        const char* name;
        Point3 leadStart;
        const Point3* leadOutEnd;
        int32_t inKind;       // 0: no lead, the drawing left as it was
        double inLength;
    } cases[] = {
        {"a stub off the corner's bisector", Point3(-3, -1), nullptr, 3, std::sqrt(10.0)},
        {"a stub on the corner's bisector", Point3(-3, -3), nullptr, 1, std::sqrt(18.0)},
        {"a first element longer than the limit", Point3(-30, -1), nullptr, 0, 0},
        {"two stubs below the gap tolerance", Point3(-stub, -stub), &stubOut, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto part = DrawnLeads(c.leadStart, c.leadOutEnd);
        Island* island = part->island(0);
        // Taken before detection, so that a refused drawing can be shown to have lost no element.
        int before = CheckerContourCount(*island);
        PartChecker checker(part.get());
        std::vector<int32_t> taken;
        EXPECT_EQ(checker.detectLeads(taken, true), c.inKind ? 1 : 0);
        // One entry for the one island, even if no lead was found in it; the entry is then 0.
        ASSERT_EQ(taken.size(), 1u);
        EXPECT_EQ(taken[0], c.inKind ? 1 : 0);
        EXPECT_EQ(island->lead.inKind, c.inKind);
        EXPECT_EQ(island->lead.outKind, 0);
        if (!c.inKind) {
            EXPECT_EQ(CheckerContourCount(*island), before);
            continue;
        }
        EXPECT_NEAR(island->lead.inLength, c.inLength, 1e-9);
        EXPECT_EQ(CheckerContourCount(*island), 4) << "the contour without the stub";
        EXPECT_TRUE(island->isClosed(true));
        EXPECT_EQ(island->kind, IslandOuter);
        EXPECT_POINT(ElementIterator(MaskContour, island).element()->startPoint(), 0, 0);
    }
}

INSTANTIATE_UNITS(PartCheckerContourTest);
