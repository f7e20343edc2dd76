// Rip shear and chop lines on a 3000 x 1500 sheet with boxes worked out by hand; the rips and chop pieces
// of the shaped cases are also written out for shapely (rip_chop_check.py).

#include "nesting/ChopLine.h"
#include "nesting/Sheet.h"
#include "nesting/tests/NestingTestKit.h"

#include "foundation/File.h"
#include "geometry/ArcElement.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"
#include "tables/machines/Machine.h"
#include "tables/machines/ToolRecords.h"
#include "tables/machines/ToolTable.h"

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

namespace nesttest {
namespace {

std::vector<Point3> Diamond(double cx, double cy, double r)
{
    return {Point3(cx - r, cy), Point3(cx, cy + r), Point3(cx + r, cy), Point3(cx, cy - r)};
}

struct Segment {
    Point3 a, b;
};

// The pieces of an island's paths of one name, in travel order.
std::vector<Segment> PathPieces(Island& island, const char* name)
{
    std::vector<Segment> pieces;
    for (IslandPath* path : island.paths)
        if (path && path->name.equalsNoCase(name))
            for (int i = 0; i < path->count(); ++i)
                pieces.push_back({path->element(i)->startPoint(), path->element(i)->endPoint()});
    return pieces;
}

::testing::AssertionResult SameSegment(const Segment& s, double x1, double y1, double x2, double y2)
{
    const double t = 1e-9;
    if (std::fabs(s.a.x - x1) <= t && std::fabs(s.a.y - y1) <= t && std::fabs(s.b.x - x2) <= t &&
        std::fabs(s.b.y - y2) <= t)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << s.a.x << "," << s.a.y << ")-(" << s.b.x << "," << s.b.y
                                         << ") instead of (" << x1 << "," << y1 << ")-(" << x2 << "," << y2 << ")";
}

// The box the "NT0" and "CT" pieces of a rip run round.
Extent RingBox(Island& island)
{
    Extent box;
    island.extents(box, MaskAllPaths);
    return box;
}

class RipAndChopTest : public NestingTest {
protected:
    void SetUp() override
    {
        NestingTest::SetUp();
        options().partGap = 10;
        options().edgeMargin = 0;
    }
    std::unique_ptr<Sheet> newSheet()
    {
        return std::make_unique<Sheet>(-1, -1, SheetOutline(3000, 1500, "S"), nullptr, nullptr);
    }
    void place(Sheet& sheet, JobPart* part, double x, double y, int copies = 1, double pitch = 0)
    {
        ASSERT_GT(sheet.layouts.addLayout(part, Point3(x, y), 0, true, copies, pitch, 0), 0);
    }
    JobPart* addShape(Part* shape)
    {
        auto* item = new JobItem;
        auto* part = new JobPart(item, shape, 0, 0, 1, 1, 0);
        part->number = 1;
        item->parts.insertAt(part);
        job.items.insertAt(item);
        return part;
    }
    // A machine with an inset from tool TI02 of its "CT" table, or the rip-shear machine itself.
    std::unique_ptr<Machine> machine(const char* name, double inset = 0)
    {
        auto m = std::make_unique<Machine>();
        m->name = name;
        m->sizeX = 3000;
        m->sizeY = 1500;
        if (inset > 0) {
            auto* table = new ToolTable("Plasma");
            table->stem = "CT";
            table->tools.insertAt(new Tool("TI02", "Inset", inset, ToolKindNumber));
            m->toolTables.insertAt(table);
        }
        return m;
    }
};

// A part box [100, 600] grown by the gap: the parts box is [90, 610], the strip above 890 wide.
TEST_F(RipAndChopTest, StraightRipsFollowTheHandWorkedBoxes)
{
    struct Case {
        const char* what;
        const char* machine;
        double inset;
        MachineRipSettings rip;
        int ripped;
        int count;        // islands in the rip part
        int firstPass;    // the rip count
    };
    MachineRipSettings above;
    above.ripY = 1;
    above.ripYLimit = 890;
    MachineRipSettings wider = above;
    wider.ripYLimit = 889.999;
    MachineRipSettings both = wider;
    both.ripX = 1;
    both.ripXAtRight = 1;
    both.ripXLimit = 100;
    MachineRipSettings twoPasses = both;
    twoPasses.ripXSecond = 1;
    MachineRipSettings secondOnly = wider;
    secondOnly.ripYSecond = 1;
    const Case cases[] = {
        {"strip exactly at the limit", "PLASMA", 5, above, 0, 0, 0},
        {"0.001 wider", "PLASMA", 5, wider, 1, 1, 1},
        {"the rip-shear machine, any case", "Rip Shear", 5, wider, 1, 1, 1},
        {"both in one pass", "PLASMA", 5, both, 1, 1, 1},
        {"across first, along second", "PLASMA", 5, twoPasses, 1, 2, 1},
        {"only the second pass rips", "PLASMA", 5, secondOnly, 1, 1, 0},
        {"an inset of half the sheet", "PLASMA", 750, wider, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto sheet = newSheet();
        place(*sheet, addPart(1, 500), 100, 100);
        auto m = machine(c.machine, c.inset);
        m->rip = c.rip;
        ASSERT_EQ(sheet->ripShear(m.get()), c.ripped);
        EXPECT_EQ(sheet->ripPart() ? sheet->ripPart()->islandCount() : 0, c.count);
        EXPECT_EQ(sheet->ripCount(), c.firstPass);
    }
}

TEST_F(RipAndChopTest, RipIslandsCutTheRipAndCloseRoundTheKeptArea)
{
    auto sheet = newSheet();
    place(*sheet, addPart(1, 500), 100, 100);
    auto m = machine("PLASMA", 5);
    m->rip.ripY = 1;
    m->rip.ripYLimit = 100;
    ASSERT_EQ(sheet->ripShear(m.get()), 1);
    Island& across = *sheet->ripPart()->island(0);
    EXPECT_EQ(across.kind, IslandOpen);
    std::vector<Segment> cut = PathPieces(across, "CT");
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_TRUE(SameSegment(cut[0], 5, 610, 2995, 610)) << "from the nesting corner's side";
    const Extent kept = RingBox(across);
    EXPECT_DOUBLE_EQ(kept.minX(), 5);
    EXPECT_DOUBLE_EQ(kept.minY(), 5);
    EXPECT_DOUBLE_EQ(kept.maxX(), 2995);
    EXPECT_DOUBLE_EQ(kept.maxY(), 610);
    EXPECT_EQ(PathPieces(across, "NT0").size(), 3u);

    // From the bottom right corner the same rip starts at its right end.
    m->startCorner = CornerBottomRight;
    ASSERT_EQ(sheet->ripShear(m.get()), 1);
    cut = PathPieces(*sheet->ripPart()->island(0), "CT");
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_TRUE(SameSegment(cut[0], 2995, 610, 5, 610));

    // Both rips in one pass: the L from (xFar, yRip) by the corner (xRip, yRip) to (xRip, yFar).
    m->startCorner = CornerBottomLeft;
    m->rip.ripX = 1;
    m->rip.ripXAtRight = 1;
    m->rip.ripXLimit = 100;
    ASSERT_EQ(sheet->ripShear(m.get()), 1);
    Island& l = *sheet->ripPart()->island(0);
    cut = PathPieces(l, "CT");
    ASSERT_EQ(cut.size(), 2u);
    EXPECT_TRUE(SameSegment(cut[0], 5, 610, 610, 610));
    EXPECT_TRUE(SameSegment(cut[1], 610, 610, 610, 5));
    EXPECT_DOUBLE_EQ(RingBox(l).maxX(), 610);

    // The along rip of the second pass runs over the box the first pass left: the whole sheet.
    m->rip.ripXSecond = 1;
    ASSERT_EQ(sheet->ripShear(m.get()), 1);
    ASSERT_EQ(sheet->ripPart()->islandCount(), 2);
    cut = PathPieces(*sheet->ripPart()->island(1), "CT");
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_TRUE(SameSegment(cut[0], 610, 5, 610, 1495));

    // Three copies a pitch of 200 apart reach 100 + 2 x 200 + 100 = 600 high.
    auto strips = newSheet();
    place(*strips, addPart(3, 100), 100, 100, 3, 200);
    auto across2 = machine("RIP SHEAR");
    across2->rip.ripY = 1;
    ASSERT_EQ(strips->ripShear(across2.get()), 1);
    cut = PathPieces(*strips->ripPart()->island(0), "CT");
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_TRUE(SameSegment(cut[0], 0, 610, 3000, 610));

    EXPECT_EQ(newSheet()->ripShear(m.get()), 0) << "nothing placed, nothing to rip";
    EXPECT_EQ(sheet->ripShear(nullptr), 0);
    EXPECT_EQ(sheet->ripPart(), nullptr) << "every rip shear starts afresh";
}

// Writes what shapely checks: the parts, the gap, the rips' cut pieces and the chop pieces.
void WriteForShapely(const char* name, Sheet& sheet, double gap)
{
    String folder(BINARY_DIR "/nesting/");
    File(folder).createFolder();
    std::ofstream out((std::string(BINARY_DIR) + "/nesting/" + name).c_str());
    std::unique_ptr<PartList> placed(sheet.placeCutPathIslands());
    out << "{\"gap\": " << gap << ", \"parts\": [";
    bool first = true;
    auto ring = [&out, &first](Island& island) {
        out << (first ? "" : ", ") << "[";
        bool firstPoint = true;
        for (IslandPath* path : island.paths)
            for (int i = 0; path && i < path->count(); ++i) {
                const Point3 p = path->element(i)->startPoint();
                out << (firstPoint ? "" : ", ") << "[" << p.x << ", " << p.y << "]";
                firstPoint = false;
            }
        out << "]";
        first = false;
    };
    for (CutPath* cut : sheet.layouts.cutPaths.paths)
        if (cut && cut->island && cut->island->kind == IslandOuter)
            ring(*cut->island);
    for (int p = 0; sheet.occupiedParts && p < sheet.occupiedParts->count(); ++p)
        for (Island* island : sheet.occupiedParts->part(p)->islands)
            if (island && island->kind == IslandOuter)
                ring(*island);
    out << "], \"rips\": [";
    first = true;
    for (int r = 0; sheet.ripPart() && r < sheet.ripPart()->islandCount(); ++r)
        for (const Segment& s : PathPieces(*sheet.ripPart()->island(r), "CT")) {
            out << (first ? "" : ", ") << "[[" << s.a.x << ", " << s.a.y << "], [" << s.b.x << ", " << s.b.y << "]]";
            first = false;
        }
    out << "], \"chops\": [";
    first = true;
    for (int i = 0; i < sheet.chopLineCount(); ++i)
        for (LineElement* s : sheet.chopLineAt(i)->segments) {
            out << (first ? "" : ", ") << "[[" << s->x1 << ", " << s->y1 << "], [" << s->x2 << ", " << s->y2 << "]]";
            first = false;
        }
    out << "]}\n";
    if (placed)
        sheet.layouts.clearCutPathIslands();
}

// Two parts of different height side by side: the rip, seen from the strip above, comes up from the sheet's
// far edge, runs over the taller part, steps down over the lower one and goes back down; it never comes
// nearer a part than the gap.
TEST_F(RipAndChopTest, SilhouetteRipFollowsAStaircase)
{
    auto sheet = newSheet();
    place(*sheet, addPart(1, 500), 100, 100);
    place(*sheet, addPart(1, 300), 620, 100);
    auto m = machine("RIP SHEAR");
    m->rip.ripY = 1;
    m->rip.ripYProfile = 1;
    m->rip.ripYLimit = 50;
    ASSERT_EQ(sheet->ripShear(m.get()), 1);
    ASSERT_EQ(sheet->ripPart()->islandCount(), 1);
    Island& rip = *sheet->ripPart()->island(0);
    const std::vector<Segment> cut = PathPieces(rip, "CT");
    ASSERT_GE(cut.size(), 5u);
    for (size_t i = 0; i + 1 < cut.size(); ++i)
        EXPECT_NEAR(cut[i].b.distanceTo(cut[i + 1].a), 0, 1e-9) << "one chain";
    EXPECT_NEAR(cut.front().a.y, 0, 1e-9) << "from the sheet's edge";
    EXPECT_NEAR(cut.back().b.y, 0, 1e-9);
    int over = 0, stepped = 0;
    for (const Segment& s : cut) {
        over += std::fabs(s.a.y - 610) < 1e-9 && std::fabs(s.b.y - 610) < 1e-9;
        stepped += std::fabs(s.a.y - 410) < 1e-9 && std::fabs(s.b.y - 410) < 1e-9;
    }
    EXPECT_EQ(over, 1);
    EXPECT_EQ(stepped, 1);
    WriteForShapely("rips.json", *sheet, 10);
}

// The kerf that builds the cut order comes from the machine's cutting table whatever its number ("CT1" in
// an installation); a machine without one gives 0.
TEST_F(RipAndChopTest, KerfWidthIsTheCuttingTablesKerf)
{
    auto sheet = newSheet();
    auto m = machine("PLASMA");
    EXPECT_EQ(sheet->kerfWidth(m.get()), 0.0);
    auto* marker = new ToolTable("Marker");
    marker->stem = "MT4";
    marker->tools.insertAt(new Tool("TI04", "Kerf", 0.2, ToolKindNumber));
    m->toolTables.insertAt(marker);
    EXPECT_EQ(sheet->kerfWidth(m.get()), 0.0) << "a marker's kerf is no cut's";
    auto* plasma = new ToolTable("Plasma");
    plasma->stem = "CT1";
    plasma->tools.insertAt(new Tool("TI04", "Kerf", 1.6, ToolKindNumber));
    m->toolTables.insertAt(plasma);
    EXPECT_EQ(sheet->kerfWidth(m.get()), 1.6);
}

// A remnant of a ripped sheet keeps the free side only: edge to edge the outline is cut back to the strip and
// the part below goes inactive; a rip inside the edge leaves the kept area as a hole.
TEST_F(RipAndChopTest, RemnantOfARippedSheetIsItsFreeSide)
{
    for (double inset : {0.0, 5.0}) {
        SCOPED_TRACE(inset);
        auto sheet = newSheet();
        place(*sheet, addPart(1, 500), 100, 100);
        auto m = machine(inset > 0 ? "PLASMA" : "RIP SHEAR", inset);
        m->rip.ripY = 1;
        ASSERT_EQ(sheet->ripShear(m.get()), 1);
        Sheet remnant(-1, -1, sheet->outline->clone(), nullptr, new PartList);
        remnant.occupiedParts->add(SquarePart(500));
        remnant.occupiedParts->part(0)->move(Point3(100, 100));
        ASSERT_EQ(sheet->cutBackByRipPiece(remnant), 1);
        Extent box;
        remnant.outline->extents(box, MaskAllPaths);
        if (inset == 0) {
            ASSERT_EQ(remnant.outline->islandCount(), 1);
            EXPECT_NEAR(box.minY(), 610, 1e-9);
            EXPECT_NEAR(box.maxY(), 1500, 1e-9);
            EXPECT_NEAR(box.width(), 3000, 1e-9);
            EXPECT_NEAR(remnant.outline->area(), 3000 * 890, 1e-6);
        } else {
            ASSERT_EQ(remnant.outline->islandCount(), 2);
            EXPECT_EQ(remnant.outline->island(1)->kind, IslandInner);
            EXPECT_NEAR(box.minY(), 0, 1e-9);
        }
        EXPECT_EQ(remnant.occupiedParts->part(0)->included, 0);
    }
}

// A border as points, arcs every 5 units along them.
void FlattenInto(std::ostream& out, Island& island)
{
    out << "[";
    bool first = true;
    auto point = [&](const Point3& p) {
        out << (first ? "" : ", ") << "[" << p.x << ", " << p.y << "]";
        first = false;
    };
    for (IslandPath* path : island.paths)
        for (int i = 0; path && i < path->count(); ++i) {
            PathElement* e = path->element(i);
            point(e->startPoint());
            if (e->kind == KindArc)
                for (double d = 5; d < e->length(); d += 5) {
                    std::unique_ptr<PathElement> piece(e->pieceAtDistance(d, 1));
                    if (piece)
                        point(piece->endPoint());
                }
        }
    out << "]";
}

// Remnant outlines that are no plain rectangle, cut back by an edge-to-edge rip at y = 610: a notch above
// the rip, a notch the rip runs into, and an arc top edge. The kept side is the outline clipped by the rip;
// shapely (remnant_clip_check.py) compares it with the outline minus the rip's kept area.
TEST_F(RipAndChopTest, ShapedRemnantIsClippedByTheRip)
{
    const double r = 5725, cy = -4025;
    const double degrees = 180 / std::acos(-1.0);
    const double a0 = std::atan2(1500 - cy, 1500) * degrees, a1 = std::atan2(1500 - cy, -1500) * degrees;
    struct Case {
        const char* name;
        std::vector<Point3> corners;
        bool arcTop;
        double area;
    } cases[] = {
        {"notch above", {{0, 0}, {3000, 0}, {3000, 1300}, {2700, 1300}, {2700, 1500}, {0, 1500}}, false,
         3000 * 890 - 300 * 200},
        {"notch across", {{0, 0}, {2500, 0}, {2500, 800}, {3000, 800}, {3000, 1500}, {0, 1500}}, false,
         3000 * 890 - 500 * 190},
        {"arc top", {{0, 0}, {3000, 0}, {3000, 1500}, {0, 1500}}, true, 0},
    };
    std::ofstream out((std::string(BINARY_DIR) + "/nesting/remnants.json").c_str());
    out << "[";
    bool firstCase = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto sheet = newSheet();
        place(*sheet, addPart(1, 500), 100, 100);
        auto m = machine("RIP SHEAR");
        m->rip.ripY = 1;
        ASSERT_EQ(sheet->ripShear(m.get()), 1);
        auto* shape = new Part;
        auto* island = new Island(IslandOuter);
        auto* path = new IslandPath("CT");
        const size_t n = c.corners.size();
        for (size_t i = 0; i < n; ++i) {
            if (c.arcTop && i == 2)
                path->append(new ArcElement(1500, cy, r, a0, a1, 0));
            else
                path->append(LineElement::fromPoints(c.corners[i], c.corners[(i + 1) % n]));
        }
        island->appendPath(path);
        island->invalidate(true);
        island->orient();
        shape->appendIsland(island);
        Sheet remnant(-1, -1, shape, nullptr, new PartList);
        remnant.occupiedParts->add(SquarePart(500));
        remnant.occupiedParts->part(0)->move(Point3(100, 100));
        out << (firstCase ? "" : ", ") << "{\"name\": \"" << c.name << "\", \"outline\": ";
        firstCase = false;
        FlattenInto(out, *remnant.outline->island(0));
        std::unique_ptr<Part> piece(sheet->ripPiece());
        ASSERT_NE(piece, nullptr);
        out << ", \"rip\": ";
        FlattenInto(out, *piece->island(0));

        ASSERT_EQ(sheet->cutBackByRipPiece(remnant), 1);
        ASSERT_EQ(remnant.outline->islandCount(), 1) << "the kept side, not a hole";
        EXPECT_EQ(remnant.outline->island(0)->kind, IslandOuter);
        Extent box;
        remnant.outline->extents(box, MaskAllPaths);
        EXPECT_NEAR(box.minY(), 610, 1e-6);
        if (c.area > 0)
            EXPECT_NEAR(remnant.outline->area(), c.area, 1e-3);
        else
            EXPECT_NEAR(box.maxY(), 1700, 1e-6) << "the arc stays an arc";
        EXPECT_EQ(remnant.occupiedParts->part(0)->included, 0);
        out << ", \"kept\": ";
        FlattenInto(out, *remnant.outline->island(0));
        out << "}";
    }
    out << "]\n";
}

TEST_F(RipAndChopTest, ChopLinesStopAtPartsAndRunOnWhereOnlyTouched)
{
    auto sheet = newSheet();
    // A diamond whose top corner the line y = 700 touches, and one whose side corners it passes through.
    place(*sheet, addShape(PartOf({PolygonIsland(IslandOuter, Diamond(500, 500, 200))}).release()), 0, 0);
    place(*sheet, addShape(PartOf({PolygonIsland(IslandOuter, Diamond(1500, 700, 200))}).release()), 0, 0);
    // An occupied part with a hole across the line y = 1200.
    sheet->occupiedParts = new PartList;
    sheet->occupiedParts->add(SquarePart(400, 200));
    sheet->occupiedParts->part(0)->move(Point3(2000, 950));
    auto m = machine("PLASMA");
    m->webCutOn = 1;
    m->webCutByCount = 0;
    m->webCutSpacingY = 700;
    m->webCutSpacingX = 0;
    sheet->buildChopLines(m.get());
    ASSERT_EQ(sheet->chopLineCount(), 2) << "y = 700 and 1400";
    ChopLine& middle = *sheet->chopLineAt(0);
    EXPECT_EQ(middle.computed, 1);
    ASSERT_EQ(middle.segments.count(), 2) << "touched at 500: runs on; passed through at 1300 and 1700";
    EXPECT_NEAR(middle.segments.at(0)->x1, 0, 1e-9);
    EXPECT_NEAR(middle.segments.at(0)->x2, 1300, 1e-9);
    EXPECT_NEAR(middle.segments.at(1)->x1, 1700, 1e-9);
    EXPECT_NEAR(middle.segments.at(1)->x2, 3000, 1e-9);
    ASSERT_EQ(sheet->chopLineAt(1)->segments.count(), 1) << "nothing but the outline";

    // Across the holed part: the hole's hits are dropped.
    ChopLine* holed = new ChopLine(1200, true);
    sheet->addChopLine(holed);
    EXPECT_EQ(sheet->computeChopLines(false), 1) << "only the new line is computed";
    ASSERT_EQ(holed->segments.count(), 2);
    EXPECT_NEAR(holed->segments.at(0)->x2, 2000, 1e-9);
    EXPECT_NEAR(holed->segments.at(1)->x1, 2400, 1e-9);
    WriteForShapely("chops.json", *sheet, 0);

    // A line beside the sheet meets nothing: no piece, but computed.
    ChopLine* outside = new ChopLine(5000, true);
    sheet->addChopLine(outside);
    EXPECT_EQ(sheet->computeChopLine(*outside, true, *sheet->outline), 0);
    EXPECT_EQ(outside->computed, 1);
    EXPECT_EQ(sheet->removeChopLine(3), 3);
    EXPECT_EQ(sheet->chopLineAt(3), nullptr);
    EXPECT_EQ(sheet->removeChopLine(7), -1);
}

TEST_F(RipAndChopTest, SpacingKeepsLinesApartAndAMachineWithoutThemOnlyRecomputes)
{
    auto sheet = newSheet();
    auto m = machine("PLASMA");
    m->webCutOn = 1;
    m->webCutByCount = 0;
    m->webCutSpacingX = 20;
    m->webCutValue = 2900;   // end margin: lines only below x = 100
    sheet->buildChopLines(m.get());
    std::vector<double> xs;
    for (int i = 0; i < sheet->chopLineCount(); ++i)
        xs.push_back(sheet->chopLineAt(i)->position);
    EXPECT_EQ(xs, (std::vector<double>{20, 60})) << "40 and 80 lie within 25 of a line before";

    // By count: three lines across a 1500 high sheet divided in four, none along.
    m->webCutByCount = 1;
    m->webCutCountY = 4;
    m->webCutCountX = 0;
    m->webCutValue = 0;
    sheet->buildChopLines(m.get());
    ASSERT_EQ(sheet->chopLineCount(), 3);
    EXPECT_DOUBLE_EQ(sheet->chopLineAt(2)->position, 1125);

    sheet->resetChopLines();
    ASSERT_EQ(sheet->chopLineAt(0)->computed, 0);
    sheet->acquirePartList(2, nullptr, nullptr);
    m->webCutOn = 0;
    sheet->buildChopLines(m.get());
    EXPECT_EQ(sheet->chopLineCount(), 3) << "kept";
    EXPECT_EQ(sheet->chopLineAt(0)->computed, 1) << "and recomputed";
    EXPECT_EQ(sheet->partList, nullptr) << "the part list is built again on demand";
    sheet->releaseList();
}

TEST_F(RipAndChopTest, ChopLinesTravelInTheCutPathListAndCloneWhole)
{
    ChopLine line(250, false);
    line.computed = 1;
    line.segments.insertAt(new LineElement(250, 0, 250, 100));
    const std::string file = std::string(BINARY_DIR) + "/nesting/chopline.rec";
    ASSERT_TRUE(WriteRecord(file, &line));
    // Double position, int32 across, int32 computed, count 1 and the segment's block.
    const std::vector<uint8_t> bytes = FileBytes(file);
    int error = 0;
    std::unique_ptr<ChopLine> read(ReadRecord<ChopLine>(file, error));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(read->position, 250);
    EXPECT_EQ(read->across, 0);
    EXPECT_EQ(read->computed, 1);
    ASSERT_EQ(read->segments.count(), 1);
    EXPECT_EQ(read->segments.at(0)->y2, 100);
    std::unique_ptr<ChopLine> copy(line.clone());
    EXPECT_EQ(copy->segments.count(), 1);
    EXPECT_NE(copy->segments.at(0), line.segments.at(0));
    copy->reset();
    EXPECT_EQ(copy->computed, 0);
    EXPECT_EQ(copy->segments.count(), 0);
    (void)bytes;
}

TEST_F(RipAndChopTest, AChopLinePlacedNextToOneOfItsDirectionReplacesIt)
{
    struct Case {
        bool across;
        double position;
        int found;         // the line found within 5 of the position
        int count;         // lines after placing it
    };
    // Lines: across at 300 and 310, along at 302.
    const Case cases[] = {{true, 304, 0, 3}, {true, 309, 1, 3}, {true, 320, -1, 4}, {false, 304, 2, 3},
                          {false, 310, -1, 4}};
    for (const Case& c : cases) {
        auto sheet = newSheet();
        sheet->addChopLine(new ChopLine(300, true));
        sheet->addChopLine(new ChopLine(310, true));
        sheet->addChopLine(new ChopLine(302, false));
        EXPECT_EQ(sheet->chopLineNear(c.across, c.position, 5), c.found) << c.position;
        int index = sheet->placeChopLine(c.across, c.position, 5);
        ASSERT_EQ(sheet->chopLineCount(), c.count) << c.position;
        EXPECT_EQ(sheet->chopLineAt(index)->position, c.position);
        EXPECT_EQ(sheet->chopLineAt(index)->across != 0, c.across);
        int sameDirection = 0;
        for (int i = 0; i < sheet->chopLineCount(); ++i)
            if ((sheet->chopLineAt(i)->across != 0) == c.across &&
                std::fabs(sheet->chopLineAt(i)->position - c.position) < 5)
                ++sameDirection;
        EXPECT_EQ(sameDirection, 1) << c.position;
    }
    auto sheet = newSheet();
    EXPECT_EQ(sheet->chopLineNear(true, 0, 1e9), -1) << "a sheet without lines";
}

} // namespace
} // namespace nesttest
