// Placement candidates: shape classes and the quads they get, rotation limits, cell rounding, hole filling,
// composites' copies, the cursor, and placed outlines written out for shapely (candidate_check.py).

#include "nesting/NestCandidate.h"
#include "nesting/NestGroup.h"

#include "foundation/tests/TestKit.h"
#include "geometry/tests/IslandTestKit.h"
#include "nesting/tests/NestingTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

namespace {

// Builds small circles, rectangles and L-shapes, wraps them as placement candidates and checks
// what the candidates hold. A PartCandidate works on its own copy of the part, and prepare turns
// that copy into a grown outline and rasters, one quad per quarter turn, so it has to run before
// quads, profiles or placements are read. Orientation and quad sets are bit masks in which bit k
// stands for k quarter turns. Composites draw on the copy counters of their members, and a group
// with its cursor decides which candidates are offered. The last test writes placed outlines and
// raster spans to a file for an outside comparison.
std::unique_ptr<Part> CandidateCircle(double r)
{
    auto* island = new Island(IslandOuter);
    auto* path = new IslandPath("CT");
    path->append(new CircleElement(r, r, r, 0, 0));
    island->appendPath(path);
    return PartOf({island});
}

std::unique_ptr<Part> CandidateRectangle(double w, double h)
{
    return PartOf({PolygonIsland(IslandOuter, {Point3(0, 0), Point3(w, 0), Point3(w, h), Point3(0, h)})});
}

// The area is 40 x 10 + 10 x 20 = 600, exactly half of its 40 x 30 box. The checker test tells the
// shape from its box by these two numbers.
std::unique_ptr<Part> CandidateEll()
{
    return PartOf({PolygonIsland(IslandOuter, {Point3(0, 0), Point3(40, 0), Point3(40, 10), Point3(10, 10),
                                               Point3(10, 30), Point3(0, 30)})});
}

// A smallest part of no size, for which no hole is too small to keep.
const Point3 NoSmallest(0, 0);

TEST(NestCandidateTest, ShapeClassesOrientationsAndQuads)
{
    nesttest::RegisterNestingTestClasses();
    struct ShapeRow {
        const char* name;
        std::unique_ptr<Part> part;
        double rotationLimit;
        int32_t allowed;   // set before the quads are built
        int32_t shapeClass;
        int32_t orientations;
        int32_t quads;
    };
    // In each row the quads are the orientations plus bits 0 and 1: 5 | 3 = 7 for the L-shape
    // limited to half turns, 1 | 3 = 3 for the circle.
    ShapeRow rows[] = {
        {"circle", CandidateCircle(10), 360, 15, ShapeRound, 1, 3},
        {"rectangle", CandidateRectangle(30, 12), 360, 15, ShapeRectangular, 3, 3},
        {"ell", CandidateEll(), 360, 15, ShapeOther, 15, 15},
        {"ell limited to 45 degrees", CandidateEll(), 45, 15, ShapeOther, 5, 7},
        // A part allowed fewer turns than its rotation limit gives: no quad of a forbidden turn but the
        // quarter turn, which every candidate keeps for its profiles.
        {"ell that may not turn", CandidateEll(), 360, 1, ShapeOther, 1, 3},
        {"ell turning by 180 only", CandidateEll(), 360, 5, ShapeOther, 5, 7},
        {"rectangle that may not turn", CandidateRectangle(30, 12), 45, 1, ShapeRectangular, 1, 3},
    };
    for (ShapeRow& row : rows) {
        PartCandidate candidate(*row.part, 3, false, row.rotationLimit);
        candidate.allowedOrientations = row.allowed;
        ASSERT_TRUE(candidate.prepare(1.0, 1.0, NoSmallest)) << row.name;
        EXPECT_EQ(candidate.shapeClass, row.shapeClass) << row.name;
        EXPECT_EQ(candidate.shapeOrientations, row.orientations) << row.name;
        EXPECT_EQ(candidate.builtQuads, row.quads) << row.name;
        // A rotation limit below 90 leaves turns 0 and 180, mask 5, so 15 becomes 5 while 1 stays
        // 1.
        EXPECT_EQ(candidate.allowedOrientations, row.allowed & (row.rotationLimit < 90 ? 5 : 15)) << row.name;
        // The outline is the part grown by the gap on every side.
        EXPECT_NEAR(PartBox(*const_cast<Part*>(candidate.outlineCopy())).width(),
                    PartBox(*const_cast<Part*>(candidate.partCopy())).width() + 2.0, 1e-6) << row.name;
    }
    // 9 is turns 0 and 3. One more quarter makes them 1 and 4, and 4 wraps to 0, giving bits 0 and
    // 1. Four quarters change nothing.
    EXPECT_EQ(TurnOrientationMask(9, 1), 3);
    EXPECT_EQ(TurnOrientationMask(1, 4), 1);
}

TEST(NestCandidateTest, OutlineHeightsRoundUpToWholeCells)
{
    // With cells of 2 and no gap, 21 needs 10.5 cells and gets 11, while 20 fits 10 exactly and
    // must not gain a spare row.
    for (auto [height, cells] : {std::pair{21.0, 11}, std::pair{20.0, 10}}) {
        auto part = CandidateRectangle(8, height);
        PartCandidate candidate(*part, 1, false, 360);
        ASSERT_TRUE(candidate.prepare(0, 2.0, NoSmallest));
        EXPECT_EQ(candidate.quad(0)->fullHeight, cells) << height;
    }
}

TEST(NestCandidateTest, SmallHolesAndHolesHoldingIslandsAreFilled)
{
    nesttest::RegisterNestingTestClasses();
    // Prepares a candidate and counts the holes left in its copy of the part; the filling shows
    // there and not in the part passed in.
    const auto holeCount = [](std::unique_ptr<Part> part, const Point3& smallest) {
        PartCandidate candidate(*part, 1, false, 360);
        candidate.prepare(0, 1.0, smallest);
        int holes = 0;
        for (int n = 0; n < candidate.partCopy()->islandCount(); ++n)
            holes += candidate.partCopy()->island(n)->kind == IslandInner;
        return holes;
    };
    // Makes a new part on each call, because holeCount takes ownership of the one it is given.
    const auto holed = [] {
        return PartOf({PolygonIsland(IslandOuter, SquareCorners(0, 0, 100, false)),
                       PolygonIsland(IslandInner, SquareCorners(30, 30, 40, true))});
    };
    // The hole is 40 square. A smallest part of 20 x 30 fits, so the hole stays; one of 20 x 50 is
    // too long for it, so the hole is filled.
    EXPECT_EQ(holeCount(holed(), Point3(20, 30)), 1);
    EXPECT_EQ(holeCount(holed(), Point3(20, 50)), 0);
    auto islandInHole = holed();
    // The 10 square spans 45 to 55, inside the hole from 30 to 70. The hole is then filled
    // although a part of 1 x 1 would fit beside it.
    islandInHole->appendIsland(PolygonIsland(IslandOuter, SquareCorners(45, 45, 10, false)));
    EXPECT_EQ(holeCount(std::move(islandInHole), Point3(1, 1)), 0);
}

class CandidateJobPartTest : public nesttest::NestingTest {};

// A part the checker found faults in is nested as its box (bits 2, 4, 8 and 32 of a checked part), keeping
// its reference point; an unchecked part's bits count for nothing.
TEST_F(CandidateJobPartTest, CheckerFaultsNestThePartAsItsBox)
{
    auto* item = new JobItem;
    job.items.insertAt(item);
    struct FaultRow {
        int32_t checkFlags;
        bool asBox;
    };
    // Bit 1 marks a checked part. So 4 alone changes nothing, 1 | 16 has no bit that counts as a
    // fault, and 1 | 4 nests the box.
    const FaultRow rows[] = {{0, false}, {4, false}, {1 | 16, false}, {1 | 2, true}, {1 | 4, true}, {1 | 32, true}};
    auto* unflagged = new JobPart(item, CandidateEll().release(), 0, 0, 1, 2, 0);
    item->parts.insertAt(unflagged);
    // Serves as the reference for the origin below: the box must keep the reference point this
    // unflagged part gets.
    PartCandidate plain(unflagged, Point3(3000, 1500), 0);
    for (const FaultRow& row : rows) {
        auto* part = new JobPart(item, CandidateEll().release(), 0, 0, 1, 2, 0);
        // Has to be set before the candidate is constructed, since the box already replaces the
        // shape there; the area is checked before prepare.
        part->checkFlags = row.checkFlags;
        item->parts.insertAt(part);
        PartCandidate candidate(part, Point3(3000, 1500), 0);
        Part& copy = *const_cast<Part*>(candidate.partCopy());
        EXPECT_NEAR(std::fabs(copy.area()), row.asBox ? 1200 : 600, 1e-6) << row.checkFlags;
        EXPECT_EQ(ShapeClassOf(copy), row.asBox ? ShapeRectangular : ShapeOther) << row.checkFlags;
        EXPECT_NEAR(copy.origin.x, plain.partCopy()->origin.x, 1e-9) << row.checkFlags;
        EXPECT_NEAR(copy.origin.y, plain.partCopy()->origin.y, 1e-9) << row.checkFlags;
        ASSERT_TRUE(candidate.prepare(1.0, 1.0, NoSmallest));
        // The box gets the two quads of a rectangle, the L-shape all four.
        EXPECT_EQ(candidate.builtQuads, row.asBox ? 3 : 15) << row.checkFlags;
    }
}

// A profile of a turn with no quad to read it from says so once and gives nothing; quad 0 read backwards
// stands in for turn 2.
TEST(NestCandidateTest, AProfileWithoutQuadsSaysSo)
{
    auto ell = CandidateEll();
    PartCandidate candidate(*ell, 1, false, 360);
    ProfileArray profile(40, NoCell);
    testkit::Messages messages;
    // prepare has not run yet, so there is no quad of any turn to read.
    EXPECT_EQ(candidate.profile(true, 2, profile, 0, 0), 0);
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages[0].text, "Unable to get profile - not enough quads");
    ASSERT_TRUE(candidate.prepare(0, 1.0, NoSmallest));
    // Leaves only quad 0 marked as built, which forces turn 2 to be read from it.
    candidate.builtQuads = 1;
    EXPECT_GT(candidate.profile(true, 2, profile, 0, 0), 0);
    EXPECT_EQ(messages.count(), 1u);
}

TEST(NestCandidateTest, CompositesShareTheirMembersCopies)
{
    auto square = CandidateRectangle(10, 10);
    PartCandidate seven(*square, 7, false, 360);
    ASSERT_TRUE(seven.prepare(0, 1.0, NoSmallest));
    CompositeCandidate twice(seven, 0, CompositeCandidate::KindPair);
    twice.addMember(seven, 0, 12, 0, 0);
    // Each composite uses two copies of the same candidate, so 7 copies make 3 composites and one
    // is left over.
    EXPECT_EQ(twice.availableCopies(), 3);

    PartCandidate three(*square, 3, false, 360);
    PartCandidate none(*square, 0, false, 360);
    ASSERT_TRUE(three.prepare(0, 1.0, NoSmallest));
    ASSERT_TRUE(none.prepare(0, 1.0, NoSmallest));
    CompositeCandidate pair(three, 0, CompositeCandidate::KindPair);
    pair.addMember(none, 0, 12, 0, 0);
    // One member has no copies, so the whole take fails, and the other member must keep all of its
    // 3. Taking is all or nothing.
    EXPECT_FALSE(pair.takeCopies(1));
    EXPECT_EQ(three.copiesLeft, 3);

    CompositeCandidate kept(three, 0, CompositeCandidate::KindPair);
    kept.addMember(three, 0, 12, 0, 0);
    // Reserving takes both members' copies at once: 3 - 2 = 1 left, with a use count of 2.
    ASSERT_TRUE(kept.reserve());
    EXPECT_EQ(three.copiesLeft, 1);
    EXPECT_EQ(three.useCount, 2);
    // Uses up the reserved copies and does not take two more, for which the single one left would
    // not be enough. The release that follows therefore gives nothing back and only ends the use.
    EXPECT_TRUE(kept.takeCopies(1));
    kept.release();
    EXPECT_EQ(three.copiesLeft, 1);
    EXPECT_EQ(three.useCount, 0);
}

TEST(NestCandidateTest, CursorSkipsSpecialAndExhaustedCandidates)
{
    NestGroup group;
    auto square = CandidateRectangle(10, 10);
    auto ell = CandidateEll();
    auto* plain = group.addCandidate(std::make_unique<PartCandidate>(*square, 2, false, 360));
    auto* unlimited = group.addCandidate(std::make_unique<PartCandidate>(*square, 0, true, 360));
    auto* empty = group.addCandidate(std::make_unique<PartCandidate>(*ell, 0, false, 360));
    auto* other = group.addCandidate(std::make_unique<PartCandidate>(*ell, 1, false, 360));
    for (PartCandidate* c : group.candidateList())
        c->prepare(0, 1.0, NoSmallest);
    // The special candidate was added second but is listed last, so list positions differ from the
    // order of adding. The cursor's indices below refer to this list.
    EXPECT_EQ(group.candidateList(), (std::vector<PartCandidate*>{plain, empty, other, unlimited}));
    EXPECT_EQ(group.countCandidates(0), 3);
    EXPECT_EQ(group.countCandidates(255), 4);
    // Ordinary candidates with at least one copy: the square and the second L-shape. With special
    // ones included and two copies asked for, the L-shape with one copy drops out and the
    // unlimited square comes in.
    EXPECT_EQ(group.countAvailable(false, 1), 2);
    EXPECT_EQ(group.countAvailable(true, 2), 2);
    const auto [w, h] = group.smallestExtent(1);
    // The smallest is the 10 x 10 square, reported 2 larger each way although the gap is 0.
    EXPECT_DOUBLE_EQ(w, 12);
    EXPECT_DOUBLE_EQ(h, 12);

    std::vector<std::pair<int, int>> walked;
    CandidateCursor cursor(group, false);
    // first and next return true when the walk is over, hence the negated condition.
    for (bool done = cursor.first(); !done; done = cursor.next())
        walked.emplace_back(cursor.candidateIndex(), cursor.orientation());
    // Index 0 is the square, which as a rectangle has two orientations; index 2 is the L-shape
    // with all four. Index 1 has no copies, and index 3 is special, which this cursor was made to
    // leave out.
    EXPECT_EQ(walked, (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {2, 0}, {2, 1}, {2, 2}, {2, 3}}));
    EXPECT_EQ(cursor.current(), nullptr);
}

// The quads at a cell position and the outline placed by worldPositionFor, for shapely to compare.
TEST(NestCandidateTest, PlacedOutlinesForTheOutsideCheck)
{
    nesttest::RegisterNestingTestClasses();
    std::ofstream out(std::string(BINARY_DIR) + "/nesting/placed.txt");
    auto ell = CandidateEll();
    PartCandidate candidate(*ell, 1, false, 360);
    ASSERT_TRUE(candidate.prepare(1.5, 2.0, NoSmallest));
    const RasterPosition at{7, 4};
    for (int k = 0; k < 4; ++k) {
        const NestRaster* quad = candidate.quad(k);
        ASSERT_NE(quad, nullptr);
        // The ring written below is the same unturned outline for each k, so the reader needs both
        // k and this offset to place it over the spans.
        const Point3 t = candidate.worldPositionFor(at, k);
        out << "placed " << k << " " << candidate.cellSize << " " << t.x << " " << t.y << "\n";
        out << "ring ";
        WriteFineRing(out, *const_cast<Part*>(candidate.outlineCopy())->island(0), 0.01);
        // The number of spans goes out before the spans themselves, so they are counted first.
        // Rows without spans may be null and are skipped in both loops, which have to agree.
        int spans = 0;
        for (int r = 0; r < quad->rowCount(); ++r)
            spans += quad->rowAt(r) ? quad->rowAt(r)->count() : 0;
        out << "spans " << spans << "\n";
        for (int r = 0; r < quad->rowCount(); ++r)
            if (const SpanList* row = quad->rowAt(r))
                for (const CellSpan& s : row->all())
                    out << at.y + quad->originY + r << " " << at.x + quad->originX + s.start << " "
                        << at.x + quad->originX + s.end << "\n";
    }
    // A file that could not be opened leaves the stream failed, so this also catches a missing
    // output folder.
    ASSERT_TRUE(out.good());
}

} // namespace
