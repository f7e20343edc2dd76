// The rectangular duct wrap: the arrangements' pieces, walls, titles and seam choices; piece widths with
// their seams; runs cut to sheet lengths and their blank records, developed twice alike; pieces cut across
// the girth, the exact fit and a sheet too narrow to cut; islands placed on walls; panels on a wrap.

#include "items/components/RectangularDuctWrap.h"

#include "foundation/Dictionary.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "items/components/RectanglePanel.h"
#include "items/components/tests/ComponentTestKit.h"
#include "items/model/Passer.h"
#include "items/model/Pattern3d.h"

#include <cmath>
#include <memory>
#include <numeric>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace itemtest {
namespace {

// An owner whose class cuts its runs by length (its slot 56 answer).
class WrapSplittingItem : public Item {
public:
    using Item::Item;
    // The tests of cut runs and blank records build their wraps on this item; the others use the
    // plain one from the base fixture.
    int classFlagA() override { return 1; }
};

// Adds to the shared fixture an item that cuts its runs, and readers that turn a developed wrap
// into plain values: boxes, seam edges, hole centres and text summaries.
class WrapTest : public ComponentTest {
protected:
    void SetUp() override
    {
        // The base goes first, so nothing it sets up can overwrite the connector kind changed
        // below.
        ComponentTest::SetUp();
        splittingItem = std::make_unique<WrapSplittingItem>(&owner);
        // End A without tabs along it.
        owner.connectors[{1, 0}].kind = 0;
    }
    void TearDown() override
    {
        // The item was built with a pointer to the owner, so it is released before the base takes
        // down its own state.
        splittingItem.reset();
        ComponentTest::TearDown();
    }
    void hasSheets(double length)
    {
        owner.hasBlankList = true;
        owner.sheetLength = length;
    }
    // Ends 1 and 2 (allowances 12 and 20), the corner seam given.
    static std::unique_ptr<RectangularDuctWrap> makeWrap(Item& on, double w, double d, double l, int arrangement,
                                                         int start, int cornerSeam)
    {
        // The passer dies when this function returns, while the wrap is developed later, so the
        // wrap has to take what it needs in its constructor. The order of the calls tells the two
        // ends apart; the corner seam becomes seams[0].
        Passer passer;
        passer.addInt1(1);
        passer.addInt1(2);
        passer.addInt1(0);
        passer.addInt2(cornerSeam);
        return std::make_unique<RectangularDuctWrap>(&on, w, d, l, &passer, arrangement, start);
    }
    // The box of the outline alone: the ends' connector marks stand outside it.
    static Extent partBox(const Part& part)
    {
        Extent e;
        for (Island* island : part.islands)
            if (island && island->kind == IslandOuter)
                island->extents(e, MaskContour);
        return e;
    }
    static std::vector<const IslandPath*> seamPaths(const Part& part, int reference)
    {
        // The paths come back in drawing order, which longEdgeSides relies on to tell top from
        // bottom. They still belong to the part, so they must not be used after the wrap is
        // developed again.
        std::vector<const IslandPath*> found;
        for (const Island* island : part.islands)
            for (int i = 0; island && island->kind == IslandOuter && i < island->pathCount(); ++i)
                if (island->path(i)->seamReferenceNumber() == reference)
                    found.push_back(island->path(i));
        return found;
    }
    // The seam sides of the top long edge (drawn first) and of the bottom one.
    static std::pair<int, int> longEdgeSides(const Part& part, int reference)
    {
        const auto paths = seamPaths(part, reference);
        // A missing or surplus seam edge gives -1 for both sides, which equals no expected side,
        // so the comparison fails instead of reading past the list.
        if (paths.size() != 2)
            return {-1, -1};
        return {paths[0]->tagSubIndex(), paths[1]->tagSubIndex()};
    }
    static double pieceWidthWithSeams(RectangularDuctWrap& wrap, const Part& part)
    {
        const Extent e = partBox(part);
        const auto [k0, k1] = longEdgeSides(part, wrap.seams[0]);
        // The drawn box leaves the seams out, so their values are added per edge: arrangement 0
        // with seam 2 is 2000 drawn, plus 8 for side 1 and 25 for side 0, making 2033.
        return e.maxY() - e.minY() + wrap.seamValue(wrap.seams[0], k0) + wrap.seamValue(wrap.seams[0], k1);
    }
    static bool hasSeamEdge(const Part& part, int reference) { return !seamPaths(part, reference).empty(); }
    static std::vector<Point3> openingCentres(const Part& part)
    {
        std::vector<Point3> centres;
        for (const Island* island : part.islands) {
            if (!island || island->kind != IslandInner)
                continue;
            Extent e;
            const_cast<Island*>(island)->extents(e, MaskContour);
            // The middle of the box is the centre for the symmetric openings placed here; a
            // lopsided one would need another measure.
            centres.push_back(Point3((e.minX() + e.maxX()) / 2, (e.minY() + e.maxY()) / 2));
        }
        return centres;
    }
    static std::string pieceSummary(const RectangularDuctWrap& wrap)
    {
        // The stream's default six significant digits hide rounding noise, so two summaries are
        // equal when names, repeat counts and boxes agree to that precision.
        std::ostringstream out;
        for (const Part* part : wrap.parts) {
            const Extent e = partBox(*part);
            out << part->name.c_str() << " " << part->repeatCount << " " << e.minX() << " " << e.minY() << " "
                << e.maxX() << " " << e.maxY() << ";";
        }
        return out.str();
    }
    static std::string recordSummary(const std::vector<BlankPieceFacts>& records)
    {
        std::ostringstream out;
        for (const BlankPieceFacts& r : records) {
            out << r.girth << " " << r.pieceNumber << " " << r.seam1 << " " << r.seamKind1 << " " << r.seam2 << " "
                << r.seamKind2 << ":";
            // The bends vary in number, so they follow a colon after the six fixed values and
            // cannot be taken for one of them.
            for (double b : r.bends)
                out << " " << b;
            out << ";";
        }
        return out.str();
    }

    std::unique_ptr<WrapSplittingItem> splittingItem;
};

// The three lists run in step, one entry per piece. Titles and seam values are indexed by the
// piece's place in walls, so a shorter list would be read past its end.
struct WrapArrangementCase {
    int arrangement;
    std::vector<std::vector<int>> walls;
    std::vector<int> titles;
    std::vector<std::pair<int, int>> seamValues;   // (k0, k1) of each piece
};

// The arrangements are one piece of four walls, two pieces of two, a single wall with a piece of
// three, and twice four single walls. The last two differ in their seams: 3 gives both long edges
// of a piece the same side, 4 gives each piece one of either side.
TEST_F(WrapTest, ArrangementsBuildTheirPiecesWallsTitlesAndSeamChoices)
{
    // 600 x 400, start wall 0, seam mode 0; arrangement 2 takes its flat wall from the choice 0 (W >= D: 1).
    const WrapArrangementCase cases[] = {
        {0, {{0, 1, 2, 3}}, {587}, {{1, 0}}},
        {1, {{0, 1}, {2, 3}}, {1112, 1113}, {{1, 0}, {1, 0}}},
        {2, {{1}, {2, 3, 0}}, {1115, 1114}, {{1, 1}, {0, 0}}},
        {3, {{0}, {2}, {1}, {3}}, {1112, 1113, 1115, 1114}, {{0, 0}, {0, 0}, {1, 1}, {1, 1}}},
        {4, {{0}, {2}, {1}, {3}}, {1112, 1113, 1115, 1114}, {{0, 1}, {0, 1}, {0, 1}, {0, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arrangement);
        auto wrap = makeWrap(*item, 600, 400, 1000, c.arrangement, 0, 2);
        wrap->developFlatPattern();
        const auto pieces = wrap->arrangementPieces();
        // Both counts are asserted before the loop, because it indexes the pieces, the parts and
        // the expected lists with one counter.
        ASSERT_EQ(pieces.size(), c.walls.size());
        ASSERT_EQ(wrap->parts.count(), int(c.walls.size()));
        for (size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_EQ(pieces[i].walls, c.walls[i]);
            const Part& part = *wrap->parts.at(int(i));
            EXPECT_STREQ(part.name.c_str(), TheDictionary().text(c.titles[i]));
            const auto [k0, k1] = longEdgeSides(part, 2);
            EXPECT_EQ(k0, c.seamValues[i].first);
            EXPECT_EQ(k1, c.seamValues[i].second);
            // The walls side by side, the length less both ends' allowances (12 and 20); the width with
            // the seam values its long edges carry (corner seam 2: 25 and 8).
            double sum = 0;
            for (int wall : c.walls[i])
                sum += wall % 2 == 0 ? 600 : 400;
            const Extent e = partBox(part);
            EXPECT_NEAR(e.maxX() - e.minX(), 968, 1e-9);
            EXPECT_NEAR(e.maxY() - e.minY(), sum, 1e-9);
            const double withSeams = sum + (k0 ? 8 : 25) + (k1 ? 8 : 25);
            EXPECT_NEAR(pieceWidthWithSeams(*wrap, part), withSeams, 1e-9);
            DumpOutlines(("wrap_" + std::to_string(c.arrangement) + "_" + std::to_string(i)).c_str(), part, 968 * sum);
        }
    }
}

TEST_F(WrapTest, StartWallOpenFlagAndEqualSizes)
{
    // Start wall 2 turns the order of arrangement 3 on by two walls: 0, 2, 1, 3 becomes 2, 0, 3,
    // 1, counted round modulo 4.
    auto four = makeWrap(*item, 600, 400, 1000, 3, 2, 1);
    const auto pieces = four->arrangementPieces();
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_EQ((std::vector<int>{pieces[0].walls[0], pieces[1].walls[0], pieces[2].walls[0], pieces[3].walls[0]}),
              (std::vector<int>{2, 0, 3, 1}));

    for (int arrangement : {0, 3, 4}) {
        auto open = makeWrap(*item, 600, 400, 1000, arrangement, 0, 1);
        // The flag is set after construction and read when the pattern is developed. It drops one
        // wall: arrangement 0 keeps 600 + 400 + 600, and the four-piece arrangements keep three
        // parts.
        open->open = 1;
        open->developFlatPattern();
        if (arrangement == 0) {
            ASSERT_EQ(open->parts.count(), 1);
            const Extent e = partBox(*open->parts.at(0));
            EXPECT_NEAR(e.maxY() - e.minY(), 600 + 400 + 600, 1e-9);
        } else {
            EXPECT_EQ(open->parts.count(), 3) << arrangement;
        }
    }

    auto square = makeWrap(*item, 500, 500, 1000, 0, 0, 1);
    // With equal sides the tie goes to the even walls, so that of two neighbouring walls exactly
    // one counts as the wider.
    for (int wall = 0; wall < 4; ++wall)
        EXPECT_EQ(square->wider(wall), wall % 2 == 0) << wall;
}

TEST_F(WrapTest, RunCutToSheetLengthsRecordsItsBlanksAndDevelopsTwiceAlike)
{
    hasSheets(1030);   // a usable length of 1000 after the ends' further values (0 and 30)
    // The run of 2500 holds two usable lengths of 1000 and a rest of 500. The two full lengths
    // share one part with a repeat count of 2, and the rest gets a part of its own; both are drawn
    // shorter by 12 + 20 for the ends.
    auto wrap = makeWrap(*splittingItem, 600, 400, 2500, 0, 0, 2);
    wrap->developFlatPattern();
    ASSERT_EQ(wrap->parts.count(), 2);
    EXPECT_EQ(wrap->parts.at(0)->repeatCount, 2);
    EXPECT_EQ(wrap->parts.at(1)->repeatCount, 1);
    EXPECT_NEAR(partBox(*wrap->parts.at(0)).maxX() - partBox(*wrap->parts.at(0)).minX(), 1000 - 32, 1e-9);
    EXPECT_NEAR(partBox(*wrap->parts.at(1)).maxX() - partBox(*wrap->parts.at(1)).minX(), 500 - 32, 1e-9);
    EXPECT_EQ(owner.fullPieces, 2);
    EXPECT_NEAR(owner.lastRemainder, 500, 1e-9);
    // The cutting must leave the run itself at 2500. If a piece length of 1000 stayed behind in
    // it, the second development below would start from the wrong run.
    EXPECT_EQ(wrap->length, 2500);

    const auto first = pieceSummary(*wrap);
    // This is a copy, since developing again rewrites the owner's list. Records or parts added to
    // the old ones instead of replacing them would make the second text longer than the first.
    const auto records = owner.blankPieces;
    wrap->developFlatPattern();
    EXPECT_EQ(pieceSummary(*wrap), first);
    EXPECT_EQ(recordSummary(owner.blankPieces), recordSummary(records));

    auto whole = makeWrap(*splittingItem, 600, 400, 2500, 0, 0, 2);
    whole->wholeLength = 1;
    whole->developFlatPattern();
    ASSERT_EQ(whole->parts.count(), 1);
    EXPECT_NEAR(partBox(*whole->parts.at(0)).maxX() - partBox(*whole->parts.at(0)).minX(), 2500 - 32, 1e-9);
    // With wholeLength set the sheet is fitted to the run: 2500 plus the further values 0 and 30
    // gives 2530, replacing the 1030 set above, and the run counts as one full piece without a
    // rest.
    EXPECT_NEAR(owner.sheetLength, 2530, 1e-9);
    EXPECT_EQ(owner.fullPieces, 1);
    EXPECT_EQ(owner.lastRemainder, 0);
}

TEST_F(WrapTest, BlankRecordsOfEachArrangement)
{
    // G 600, g 400, corner seam 2: P 25, Q 8.
    struct Row {
        int arrangement;
        std::vector<std::pair<double, std::vector<double>>> records;
    };
    // Bends here are steps from one fold to the next, and the first includes the seam of its edge.
    // In arrangement 0 that is 400 + 8, then 600, then 400, which leaves 600 + 25 up to the girth
    // of 2033.
    const Row rows[] = {
        {0, {{2033, {408, 600, 400}}}},
        {1, {{1033, {408}}, {1033, {408}}}},
        {2, {{650, {}}, {1416, {408, 600}}}},
        {3, {{650, {}}, {650, {}}, {416, {}}, {416, {}}}},
        {4, {{633, {}}, {633, {}}, {433, {}}, {433, {}}}},
    };
    // Sheets this long leave the run of 1000 uncut, so the number of records equals the number of
    // pieces.
    hasSheets(5000);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.arrangement);
        auto wrap = makeWrap(*splittingItem, 400, 600, 1000, row.arrangement, 0, 2);
        wrap->developFlatPattern();
        // The rows share one owner and nothing clears its list between them, so this size holds
        // only if development starts the records anew.
        ASSERT_EQ(owner.blankPieces.size(), row.records.size());
        for (size_t i = 0; i < row.records.size(); ++i) {
            EXPECT_NEAR(owner.blankPieces[i].girth, row.records[i].first, 1e-9);
            EXPECT_EQ(owner.blankPieces[i].bends, row.records[i].second);
            EXPECT_EQ(owner.blankPieces[i].pieceNumber, int(i) + 1);
        }
    }
}

TEST_F(WrapTest, GirthCutAtWholeUnitsWithJointSeamsAndSheetsTooNarrowLeaveThePieceWhole)
{
    // Arrangement 0 from wall 1 (the length-cut rule for W >= D): walls 400, 600, 400, 600; the corner seam 1
    // (10 and 10), the joint seam 2 (25 and 8).
    hasSheets(5000);
    // Develops one wrap per sheet width with the run kept whole, so that the girth is the one
    // direction cut. The fields have to be set before developFlatPattern, which reads them.
    auto cut = [&](double sheet) {
        auto wrap = makeWrap(*splittingItem, 600, 400, 1000, 0, 0, 1);
        wrap->jointSeam = 2;
        wrap->splitAcrossWidth = 1;
        wrap->wholeLength = 1;
        wrap->sheetWidth = sheet;
        wrap->developFlatPattern();
        return wrap;
    };
    auto wrap = cut(1250);
    // The first piece carries the corner seam on one edge and the joint seam on the other: 1250 -
    // 10 - 25 = 1215. The remaining 785 needs 8 + 10 more and fits without a second cut.
    EXPECT_EQ(wrap->cutPositions, (std::vector<int32_t>{1215}));
    ASSERT_EQ(wrap->parts.count(), 2);
    double sum = 0;
    for (const Part* part : wrap->parts) {
        const Extent e = partBox(*part);
        sum += e.maxY() - e.minY();
        DumpOutlines("wrap_girth_cut", *part, (e.maxY() - e.minY()) * 968);
    }
    // The boxes hold no seam values, so the cut pieces add up to the plain girth of 2 x (600 +
    // 400).
    EXPECT_NEAR(sum, 2000, 1e-9);
    for (const Part* part : wrap->parts)
        EXPECT_STREQ(part->name.c_str(), TheDictionary().text(587));
    EXPECT_NEAR(partBox(*wrap->parts.at(0)).maxY() - partBox(*wrap->parts.at(0)).minY(), 1215, 1e-9);
    EXPECT_TRUE(hasSeamEdge(*wrap->parts.at(0), 2));
    EXPECT_TRUE(hasSeamEdge(*wrap->parts.at(1), 2));
    // After the whole-piece record: the two cut pieces, each fitting the sheet with its edges' seams.
    ASSERT_EQ(owner.blankPieces.size(), 3u);
    const BlankPieceFacts& lower = owner.blankPieces[1];
    const BlankPieceFacts& upper = owner.blankPieces[2];
    EXPECT_NEAR(lower.girth, 1215, 1e-9);
    // Unlike the records of the length cut, these bends are positions from the piece's lower edge:
    // walls of 400 and 600 fold at 400 and 1000. The next fold at 1400 lies past the cut at 1215.
    EXPECT_EQ(lower.bends, (std::vector<double>{400, 1000}));
    // At the joint the two pieces carry opposite sides of seam 2: side 0 (25) here and side 1 (8)
    // on the upper piece.
    EXPECT_EQ((std::vector<int>{lower.seam1, lower.seamKind1, lower.seam2, lower.seamKind2}),
              (std::vector<int>{1, 1, 2, 0}));
    EXPECT_NEAR(upper.girth, 785, 1e-9);
    EXPECT_EQ((std::vector<int>{upper.seam1, upper.seamKind1, upper.seam2, upper.seamKind2}),
              (std::vector<int>{2, 1, 1, 0}));
    EXPECT_LE(lower.girth + 10 + 25, 1250);
    EXPECT_LE(upper.girth + 8 + 10, 1250);

    // The exact fit (g = S - cA - cB) stays whole and is recorded with the corner seam on both edges.
    auto exact = cut(2020);
    EXPECT_TRUE(exact->cutPositions.empty());
    EXPECT_EQ(exact->parts.count(), 1);
    ASSERT_EQ(owner.blankPieces.size(), 2u);
    EXPECT_NEAR(owner.blankPieces[1].girth, 2000, 1e-9);
    EXPECT_EQ(owner.blankPieces[1].seam1, 1);

    // A sheet not wider than cA + jA leaves no usable width: the walk ends at once and the piece stays whole.
    for (double sheet : {35.0, 20.0, 0.0, -100.0}) {
        // At 35 the step is 35 - 10 - 25 = 0 and at the smaller widths it is negative, so a walk
        // that went on would never reach the girth of 2000.
        auto narrow = cut(sheet);
        EXPECT_TRUE(narrow->cutPositions.empty()) << sheet;
        EXPECT_EQ(narrow->parts.count(), 1) << sheet;
    }
}

TEST_F(WrapTest, IslandsLandOnTheirWallsPiece)
{
    // A 100 x 60 panel at 300 along, 200 across; end A's allowance 12 comes off along.
    struct Place {
        int arrangement;
        double offsets[4];   // of walls 0 to 3
        int pieces[4];
    };
    // An offset is the sum of the walls before this one in its piece. In arrangement 2 the second
    // piece runs 2, 3, 0, so wall 0 starts at 600 + 400 = 1000 and its opening is centred at 1200.
    const Place places[] = {
        {0, {0, 600, 1000, 1600}, {0, 0, 0, 0}},
        {1, {0, 600, 0, 600}, {0, 0, 1, 1}},
        {2, {1000, 0, 0, 600}, {1, 0, 1, 1}},
        {3, {0, 0, 0, 0}, {0, 2, 1, 3}},
        {4, {0, 0, 0, 0}, {0, 2, 1, 3}},
    };
    for (const Place& place : places) {
        for (int wall = 0; wall < 4; ++wall) {
            SCOPED_TRACE(std::to_string(place.arrangement) + " wall " + std::to_string(wall));
            // A new wrap for each wall, since placing a panel leaves its opening in the part and
            // would spoil the checks for empty pieces.
            auto wrap = makeWrap(*item, 600, 400, 1000, place.arrangement, 0, 1);
            wrap->developFlatPattern();
            RectanglePanel panel(wrap.get(), 100, 60, 0, 0, 300, 200, wall);
            panel.placeOnWrapSide(*wrap, 0);
            for (int p = 0; p < wrap->parts.count(); ++p) {
                const std::vector<Point3> centres = openingCentres(*wrap->parts.at(p));
                if (p != place.pieces[wall]) {
                    EXPECT_TRUE(centres.empty()) << p;
                    continue;
                }
                ASSERT_EQ(centres.size(), 1u);
                EXPECT_NEAR(centres[0].x, 288, 1e-9);
                EXPECT_NEAR(centres[0].y, place.offsets[wall] + 200, 1e-9);
            }
        }
    }
}

TEST_F(WrapTest, PanelsFitOnTheWrapAndStandAsCollarsOnItsSides)
{
    auto wrap = makeWrap(*item, 600, 400, 1000, 0, 0, 1);
    struct Fit {
        double x, y;
        bool fits;
    };
    // The centre may come as near an edge as half the panel, touching included: 50 to 950 along
    // the run of 1000, and 30 to 370 across wall 1, which is 400 wide. A tenth beyond is refused.
    const Fit fits[] = {{50, 200, true},   {49.9, 200, false}, {950, 200, true}, {950.1, 200, false},
                        {500, 30, true},   {500, 29.9, false}, {500, 370, true}, {500, 370.1, false}};
    for (const Fit& f : fits) {
        RectanglePanel panel(item.get(), 100, 60, 0, 0, f.x, f.y, 1);
        EXPECT_EQ(panel.fitsOnWrap(*wrap), f.fits) << f.x << " " << f.y;
    }

    struct Collar {
        int wall;
        int flip;
        double minY, maxY, centreZ;
    };
    // Wall 1 stands out along +y from W/2, wall 3 along -y; the centre sits D/2 - y' above the axis.
    const Collar collars[] = {{1, 0, 300, 350, 100}, {1, 1, 300, 350, -100}, {3, 0, -350, -300, -100},
                              {3, 1, -350, -300, 100}};
    for (const Collar& c : collars) {
        SCOPED_TRACE(std::to_string(c.wall) + " " + std::to_string(c.flip));
        // Each case needs an empty model, or the extents would span several collars. The old one
        // is freed here because assigning a raw pointer does not do it; deleting null is harmless.
        delete item->model;
        item->model = new Pattern3d(item.get());
        RectanglePanel panel(item.get(), 100, 60, 0, 0, 500, 100, c.wall);
        panel.addCollarToModel(*wrap, Point3D(0, 0, 0), 50, c.flip);
        item->model->computeExtents();
        EXPECT_NEAR(item->model->minCorner.y, c.minY, 1e-6);
        EXPECT_NEAR(item->model->maxCorner.y, c.maxY, 1e-6);
        EXPECT_NEAR((item->model->minCorner.z + item->model->maxCorner.z) / 2, c.centreZ, 1e-6);
        // Along the run the collar stands at the panel's own 500, without the 12 of end A that
        // comes off in the flat pattern.
        EXPECT_NEAR((item->model->minCorner.x + item->model->maxCorner.x) / 2, 500, 1e-6);
    }
}

} // namespace
} // namespace itemtest
