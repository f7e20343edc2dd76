// Slicing: the slicer's lines, the slice-line operations (corner joins, merging, chaining, linking and
// ordering) and parts cut along the lines. The cut pieces are also written out for shapely to judge
// (check_slices.py): their union is the part, they do not overlap, and their areas.

#include "editor/SliceLines.h"
#include "editor/EditorMenus.h"
#include "editor/SliceDialogs.h"
#include "editor/SliceLinePlacer.h"
#include "editor/Slicer.h"
#include "editor/tests/EditorTestKit.h"
#include "geometry/GeometryHooks.h"
#include "tables/components/SeamTable.h"

#include <filesystem>
#include <fstream>

using namespace editortest;

namespace {

// A null label skips setLabel, which is how the "unlabelled" cutting case gets a line without one.
// The extent is filled in here, after the end points are set, so the line is handed over with its
// box ready.
LineElement* Labelled(double x1, double y1, double x2, double y2, const char* label)
{
    auto* line = new LineElement(x1, y1, x2, y2);
    if (label)
        line->setLabel(label);
    line->computeExtent();
    return line;
}

// The material of a piece: its outlines less its holes.
double Material(Part& part)
{
    // The absolute value makes the result independent of the sign area() gives, so the pieces of
    // one part can be summed without cancelling out.
    return std::fabs(part.area());
}

// An L of 2000 x 2000 whose upper right quarter is missing.
Part* LShape()
{
    // The sides run clockwise from the origin, each starting where the one before ends, and the
    // last closes the ring at (0, 0). The area is 2000 * 2000 - 1000 * 1000 = 3e6, the figure the
    // "lshape" case expects.
    auto* part = new Part;
    part->appendIsland(KitIsland(KitPath({new LineElement(0, 0, 0, 2000), new LineElement(0, 2000, 1000, 2000),
                                          new LineElement(1000, 2000, 1000, 1000), new LineElement(1000, 1000, 2000, 1000),
                                          new LineElement(2000, 1000, 2000, 0), new LineElement(2000, 0, 0, 0)})));
    return part;
}

// The caller owns the returned part: the tests hold it in a unique_ptr or delete it themselves.
Part* Rectangle(double w, double h)
{
    auto* part = new Part;
    part->appendIsland(KitRectangle(0, 0, w, h));
    return part;
}

// The cases for shapely: the part, its pieces and what is expected of them.
class SliceRecord {
public:
    // The name becomes the file name, so cases need distinct names that are valid in a path:
    // opening a name again replaces the earlier record. Twelve digits are set because a stream's
    // default of six would print 1000.0005 as 1000 and lose differences the size of the tolerance.
    explicit SliceRecord(const char* name)
    {
        const std::filesystem::path dir = std::filesystem::path(BINARY_DIR) / "editor" / "slices";
        std::filesystem::create_directories(dir);
        out.open(dir / (std::string(name) + ".txt"));
        out.precision(12);
    }
    // Writes a heading line, then one line per closed outline. Null entries and open islands are
    // skipped, since they enclose no material; a closed island that is not IslandOuter goes out as
    // "inner".
    void part(const char* what, Part& p)
    {
        out << what << '\n';
        for (Island* island : p.islands)
            if (island && island->kind != IslandOpen)
                out << (island->kind == IslandOuter ? "outer" : "inner") << OutlineRing(island) << '\n';
    }
    void line(const std::string& text) { out << text << '\n'; }

private:
    std::ofstream out;
};

class SliceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Prepare();
        tolerance = UnitTolerance();
    }
    // Just a starting value: SetUp replaces it with UnitTolerance() before the test body runs. The
    // tests build their near-miss distances from it (99 * tolerance, tolerance / 2), so these
    // follow the unit in use.
    double tolerance = 0.001;
};

}  // namespace

TEST_F(SliceTest, TheSlicerDividesTheBoxAndTheMainArc)
{
    std::unique_ptr<Part> box(Rectangle(2000, 1000));
    std::vector<double> marks;
    Slicer slicer(*box, &marks, nullptr);
    // The argument counts pieces, not lines: n pieces take n - 1 lines. One piece therefore needs
    // none, and two need a single line at 2000 / 2 = 1000.
    EXPECT_EQ(slicer.verticalLines(1), 0);
    ASSERT_EQ(slicer.verticalLines(2), 1);
    EXPECT_DOUBLE_EQ(slicer.lines.at(0)->startPoint().x, 1000);
    EXPECT_DOUBLE_EQ(slicer.lines.at(0)->endPoint().x, 1000);
    EXPECT_GT(slicer.lines.at(0)->startPoint().y, 1000) << "past the top";
    EXPECT_LT(slicer.lines.at(0)->endPoint().y, 0) << "past the bottom";
    // The slicer reports the line's position through the vector given to its constructor. This is
    // compared before horizontalLines runs on the same slicer.
    EXPECT_EQ(marks, std::vector<double>{1000});
    ASSERT_EQ(slicer.horizontalLines(4), 3);
    // Four pieces of a height of 1000 put the lines at quarters, so the middle one of the three is
    // at 500 from whichever end they are counted. That it has index 1 also shows that the earlier
    // vertical line no longer occupies index 0.
    EXPECT_DOUBLE_EQ(slicer.lines.at(1)->startPoint().y, 500);

    // The circle's centre is away from the origin, so rays wrongly drawn from (0, 0) would fail
    // the distance check below.
    auto circleOnly = [] {
        auto* part = new Part;
        part->appendIsland(KitIsland(KitPath({new CircleElement(300, 200, 100, 0, 0)})));
        return part;
    };
    // Builds an open path of arcs that share the centre (0, 0) and the radius 500; each pair gives
    // the angles an arc runs between, in degrees.
    auto arcs = [](std::vector<std::pair<double, double>> spans) {
        auto* part = new Part;
        auto* path = new IslandPath("CT");
        for (auto [from, to] : spans)
            path->append(new ArcElement(0, 0, 500, from, to, 0));
        part->appendIsland(KitIsland(path, IslandOpen));
        return part;
    };
    struct Case {
        const char* name;
        Part* part;
        Point3 centre;
        // A full circle needs as many rays as pieces: 360 / 4 gives one every 90 degrees. An open
        // arc needs one fewer, as its ends already bound the outer pieces: 180 / 4 = 45 gives rays
        // at 135, 90 and 45. The gap from 89 to 91 degrees does not split the arc, so the third
        // case expects the same rays as the second.
        std::vector<double> angles;   // of the rays, in order
    } cases[] = {
        {"full circle", circleOnly(), Point3(300, 200), {270, 180, 90, 0}},
        {"half circle", arcs({{0, 180}}), Point3(0, 0), {135, 90, 45}},
        {"two arcs 2 degrees apart", arcs({{0, 89}, {91, 180}}), Point3(0, 0), {135, 90, 45}},
    };
    for (Case& c : cases) {
        std::unique_ptr<Part> owner(c.part);
        Slicer radial(*c.part, nullptr, nullptr);
        // An ASSERT, because the loop below indexes the lines by the expected count.
        ASSERT_EQ(radial.radialLines(4), static_cast<int>(c.angles.size())) << c.name;
        for (size_t k = 0; k < c.angles.size(); ++k) {
            PathElement* ray = radial.lines.at(static_cast<int>(k));
            // The full circle's first ray is turned round: it ends at the centre.
            const bool reversed = c.angles.size() == 4 && k == 0;
            const Point3 from = reversed ? ray->endPoint() : ray->startPoint();
            const Point3 to = reversed ? ray->startPoint() : ray->endPoint();
            EXPECT_NEAR(from.distanceTo(c.centre), 0, 1e-9) << c.name << " ray " << k;
            const double angle = std::atan2(to.y - from.y, to.x - from.x) * 180 / 3.14159265358979323846;
            // atan2 returns angles from -180 to 180, so the ray at 270 comes out as -90; adding
            // 360 and taking the remainder brings it back to 270.
            EXPECT_NEAR(std::fmod(angle + 360, 360), c.angles[k], 1e-9) << c.name << " ray " << k;
        }
    }
}

TEST_F(SliceTest, JoiningAtACornerReachesAtMostATenthOfTheShorterLine)
{
    struct Segment {
        double x1, y1, x2, y2;
    };
    struct Case {
        const char* name;
        Segment a, b;
        double reach;
        // The return value: 0 when nothing is joined, 1 when b's end alone is moved, 3 when a's
        // end moves as well.
        int expected;
        Point3 bEnd;   // b's end after applying
    } cases[] = {
        // b stops 5 short of a: within the reach and a tenth of b (10).
        {"b short of a", {100, -50, 100, 50}, {0, 0, 95, 0}, 20, 1, Point3(100, 0)},
        {"b beyond a", {100, -50, 100, 50}, {0, 0, 104, 0}, 20, 1, Point3(100, 0)},
        // A gap of 15 is more than a tenth of b (about 9), however far the reach.
        {"gap over a tenth", {100, -50, 100, 50}, {0, 0, 85, 0}, 50, 0, Point3(85, 0)},
        {"gap over the reach", {100, -50, 100, 50}, {0, 0, 95, 0}, 3, 0, Point3(95, 0)},
        // Both end at the corner: b's end and a's start move there.
        {"two ends", {100, 2, 100, 80}, {0, 0, 98, 0}, 20, 3, Point3(100, 0)},
        {"parallel", {0, 10, 100, 10}, {0, 0, 100, 0}, 20, 0, Point3(100, 0)},
    };
    for (const Case& c : cases) {
        // With apply false the call must return the same value yet leave b where it was, so a
        // caller can ask first and move later.
        for (bool apply : {false, true}) {
            // Fresh lines for each pass, since applying the join changes them in place.
            LineElement a(c.a.x1, c.a.y1, c.a.x2, c.a.y2), b(c.b.x1, c.b.y1, c.b.x2, c.b.y2);
            EXPECT_EQ(JoinSliceLinesAtCorner(&a, &b, c.reach, apply), c.expected) << c.name;
            const Point3 end = apply ? c.bEnd : Point3(c.b.x2, c.b.y2);
            EXPECT_NEAR(b.endPoint().distanceTo(end), 0, 1e-9) << c.name << " apply " << apply;
            EXPECT_NEAR(b.startPoint().distanceTo(Point3(c.b.x1, c.b.y1)), 0, 1e-9) << c.name << ": the far end stays";
            if (c.expected == 3 && apply) {
                EXPECT_NEAR(a.startPoint().distanceTo(Point3(100, 0)), 0, 1e-9) << c.name;
            }
        }
    }
    // A line cannot form a corner with itself, and a null line is tolerated; both give 0 even with
    // apply set.
    LineElement same(0, 0, 1, 1);
    EXPECT_EQ(JoinSliceLinesAtCorner(&same, &same, 1, true), 0);
    EXPECT_EQ(JoinSliceLinesAtCorner(nullptr, &same, 1, true), 0);
}

TEST_F(SliceTest, MergingAndChainingSliceLines)
{
    struct Segment {
        double x1, y1, x2, y2;
    };
    struct Case {
        const char* name;
        std::vector<Segment> in;
        // The list expected after merging, in order. The earlier line keeps its length and the
        // later one is cut back: 0..60 and 40..100 become 0..60 and 60..100. Direction is kept, so
        // 60 -> 0 against 40..100 becomes 40 -> 0. When one line lies within the other, the longer
        // span survives, whichever came first.
        std::vector<Segment> merged;
    } cases[] = {
        // Overlapping lines are cut back to meet.
        {"overlapping", {{0, 0, 60, 0}, {40, 0, 100, 0}}, {{0, 0, 60, 0}, {60, 0, 100, 0}}},
        {"overlapping the start", {{40, 0, 100, 0}, {60, 0, 0, 0}}, {{40, 0, 100, 0}, {40, 0, 0, 0}}},
        {"one inside the other", {{0, 0, 100, 0}, {20, 0, 50, 0}}, {{0, 0, 100, 0}}},
        {"the first inside the second", {{20, 0, 50, 0}, {0, 0, 100, 0}}, {{0, 0, 100, 0}}},
        {"collinear apart", {{0, 0, 10, 0}, {50, 0, 60, 0}}, {{0, 0, 10, 0}, {50, 0, 60, 0}}},
        {"parallel", {{0, 0, 60, 0}, {40, 5, 100, 5}}, {{0, 0, 60, 0}, {40, 5, 100, 5}}},
    };
    for (const Case& c : cases) {
        DynPtrArray<PathElement> lines;
        for (const Segment& s : c.in)
            lines.insertAt(Labelled(s.x1, s.y1, s.x2, s.y2, "f"));
        MergeSliceLines(lines, tolerance);
        ASSERT_EQ(lines.count(), static_cast<int>(c.merged.size())) << c.name;
        for (size_t k = 0; k < c.merged.size(); ++k) {
            PathElement* line = lines.at(static_cast<int>(k));
            // The bounds are sorted because a merged line may run from right to left, as 40 -> 0
            // does.
            const Extent box = Extent::fromBounds(std::min(c.merged[k].x1, c.merged[k].x2), c.merged[k].y1,
                                                  std::max(c.merged[k].x1, c.merged[k].x2), c.merged[k].y2);
            // Merging may have moved the ends since Labelled computed the extent, so it is
            // computed again before being compared.
            line->computeExtent();
            EXPECT_NEAR(line->extent.minX(), box.minX(), 1e-9) << c.name;
            EXPECT_NEAR(line->extent.maxX(), box.maxX(), 1e-9) << c.name;
        }
    }

    // A line that ends where the first ends is turned round; the chain is 0 -> 1 -> 2.
    DynPtrArray<PathElement> lines;
    lines.insertAt(Labelled(0, 0, 10, 0, "f"));
    // This line touches none of the others. It stands second on purpose: chaining has to move it
    // behind the connected lines, to index 3.
    lines.insertAt(Labelled(50, 50, 60, 60, "f"));
    lines.insertAt(Labelled(10, 10, 10, 0, "f"));
    lines.insertAt(Labelled(10, 10, 20, 10, "f"));
    ChainSliceLines(lines, tolerance);
    EXPECT_EQ(lines.at(1)->startPoint().distanceTo(Point3(10, 0)), 0);
    EXPECT_EQ(lines.at(2)->startPoint().distanceTo(Point3(10, 10)), 0);
    EXPECT_EQ(lines.at(3)->startPoint().distanceTo(Point3(50, 50)), 0);
}

TEST_F(SliceTest, LinkingDeletesShortLinesAndOrdersALineAfterTheOneItEndsOn)
{
    const Extent partBox = Extent::fromBounds(0, 0, 2000, 2000);
    DynPtrArray<PathElement> lines;
    PathElement* horizontal = Labelled(1003, 1500, 2100, 1500, "f");   // ends 3 short of the vertical
    // Runs from 1 below the box to 1 above it, so it spans the full height of partBox and
    // qualifies for the first place.
    PathElement* vertical = Labelled(1000, -1, 1000, 2001, "v");
    lines.insertAt(horizontal);
    lines.insertAt(Labelled(10, 10, 10 + 99 * tolerance, 10, "f"));   // shorter than 100 tolerances
    lines.insertAt(vertical);
    SliceGraph graph;
    // The horizontal line's gap of 3 is within the last argument, 10, so its start is moved from x
    // = 1003 to 1000 and it becomes a child of the vertical line.
    LinkSliceLines(graph, lines, partBox, tolerance, 10);
    ASSERT_EQ(lines.count(), 2) << "the short line went";
    EXPECT_EQ(lines.at(0), vertical) << "the full-height line first";
    EXPECT_STREQ(SliceLabel(horizontal), "h");
    EXPECT_NEAR(horizontal->startPoint().x, 1000, 1e-9) << "its end moved onto the vertical line";
    SliceNode* top = graph.nodeOf(vertical);
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(top->children.size(), 1u);
    EXPECT_EQ(top->findChild(SliceNodeId), graph.nodeOf(horizontal));
    EXPECT_EQ(graph.nodeOf(horizontal)->parents[0], top);
    // The key matches the distance along the vertical line from its start at y = -1 to the joint
    // at y = 1500: 1500 + 1 = 1501.
    EXPECT_DOUBLE_EQ(graph.nodeOf(horizontal)->key, 1501);

    // Put in the wrong order, the ordering puts the vertical line first again.
    lines.removeAt(0, false);
    lines.insertAt(vertical);
    // Against a box of 5000 x 5000 the vertical line no longer spans the height, so linking leaves
    // the list in the order given. The next step then shows that OrderSliceLines takes the order
    // from the graph, parent before child.
    LinkSliceLines(graph, lines, Extent::fromBounds(0, 0, 5000, 5000), tolerance, 10);
    ASSERT_EQ(lines.at(0), horizontal) << "neither spans this larger box";
    OrderSliceLines(graph, lines);
    EXPECT_EQ(lines.at(0), vertical);
    EXPECT_EQ(lines.at(1), horizontal);
    // Ordering uses the graph up: no nodes are left, so node pointers taken earlier, such as top,
    // must not be used after it.
    EXPECT_EQ(graph.count(), 0);
}

TEST_F(SliceTest, RemovingANodeHandsItsChildrenToItsParent)
{
    // The lines are locals declared before the graph, so they outlive its nodes. Parents and keys
    // are passed to link explicitly below.
    LineElement a(0, 0, 1, 0), b(0, 0, 0, 1), c(1, 1, 2, 2), d(3, 3, 4, 4);
    SliceGraph graph;
    SliceNode* top = graph.link(&a);
    SliceNode* middle = graph.link(&b, top, 5);
    SliceNode* low = graph.link(&c, middle, 1);
    SliceNode* other = graph.link(&d, top, 9);
    EXPECT_EQ(top->children, (std::vector<SliceNode*>{other, middle})) << "larger keys first";
    EXPECT_EQ(graph.link(&b, top, 5), middle) << "once only";
    EXPECT_EQ(top->children.size(), 2u);
    // middle must not be used after this call. Its child low moves up to top and is sorted by its
    // own key, 1, which places it behind other with 9.
    graph.remove(middle, false, true);
    EXPECT_EQ(graph.count(), 3);
    EXPECT_EQ(low->parents[0], top);
    EXPECT_EQ(top->children, (std::vector<SliceNode*>{other, low}));
    graph.clear();
    EXPECT_EQ(graph.count(), 0);
}

TEST_F(SliceTest, PartsCutAlongSliceLines)
{
    struct Case {
        const char* name;
        Part* part;
        std::vector<PathElement*> lines;
        // In "lshape" the vertical line separates the left 1000 x 2000 from the lower right 1000 x
        // 1000, and the horizontal one halves the latter, making 3. In "edge" the line is nearer
        // to the side than the tolerance, so no sliver is cut off and the part stays whole.
        int pieces;
        double area;
        // Written after the word "expect" in the record. The cases that stay in one piece ask just
        // for the union, since a single piece has nothing to overlap with.
        const char* expect;   // for shapely
    } cases[] = {
        {"rectangle", Rectangle(2000, 1000), {Labelled(1000, 1001, 1000, -1, "v")}, 2, 2e6, "union disjoint"},
        // A vertical full-height line, and a horizontal one that ends on it cuts only the lower right piece.
        {"lshape", LShape(), {Labelled(1000, -1, 1000, 2001, "v"), Labelled(1000, 500, 2001, 500, "h")}, 3, 3e6,
         "union disjoint"},
        {"edge", Rectangle(2000, 1000), {Labelled(tolerance / 2, 1001, tolerance / 2, -1, "v")}, 1, 2e6, "union"},
        {"outside", Rectangle(2000, 1000), {Labelled(3000, 1001, 3000, -1, "v")}, 1, 2e6, "union"},
        // Unlabelled lines reach across the part.
        {"unlabelled", Rectangle(2000, 1000), {Labelled(500, 400, 500, 600, nullptr)}, 2, 2e6, "union disjoint"},
    };
    for (Case& c : cases) {
        DynPtrArray<Part> parts;
        // The cut works on a clone because it replaces the contents of parts with the pieces;
        // c.part stays whole to be recorded as the original.
        parts.insertAt(c.part->clone());
        DynPtrArray<PathElement> lines;
        for (PathElement* line : c.lines)
            lines.insertAt(line);
        EXPECT_EQ(CutPartsAlongSliceLines(parts, lines, tolerance, SliceAllowance()), c.pieces) << c.name;
        double total = 0;
        SliceRecord record(c.name);
        record.line(std::string("expect ") + c.expect);
        record.part("original", *c.part);
        for (Part* piece : parts) {
            total += Material(*piece);
            record.part("piece", *piece);
        }
        // The allowed error grows with the part: for an area of 2e6 it is 2 square units.
        EXPECT_NEAR(total, c.area, c.area * 1e-6) << c.name;
        delete c.part;
    }
}

TEST_F(SliceTest, ASeamsNegativeWidthsWidenEachPieceTowardsTheCut)
{
    // The table has to be registered before SeamsOf can find it in the database.
    RegisterSeamTable();
    SeamTable* seams = SeamsOf(GetDatabase());
    ASSERT_NE(seams, nullptr);
    const int banded = seams->add(new Seam("Overlap", -10, -10));
    const int plain = seams->add(new Seam("Plain", 8, 12));
    // Negative widths turn into a positive allowance, one for each side of the cut: -10 and -10
    // give 10 and 10. Positive widths, as in "Plain", and the index 0 give no allowance.
    SliceAllowance allowance = SliceAllowanceOf(banded);
    EXPECT_EQ(allowance.first, 10);
    EXPECT_EQ(allowance.second, 10);
    EXPECT_FALSE(SliceAllowanceOf(plain).any());
    EXPECT_FALSE(SliceAllowanceOf(0).any());

    std::unique_ptr<Part> part(Rectangle(2000, 1000));
    DynPtrArray<Part> parts;
    parts.insertAt(part->clone());
    DynPtrArray<PathElement> lines;
    lines.insertAt(Labelled(1000, 1001, 1000, -1, "v"));
    ASSERT_EQ(CutPartsAlongSliceLines(parts, lines, tolerance, allowance), 2);
    SliceRecord record("band");
    // Each half is 1000 * 1000 plus a band of 10 * 1000, hence 1010000. "disjoint" is left out
    // because the pieces now overlap around the cut, from x = 990 to 1010, while their union is
    // still the original part.
    record.line("expect union areas 1010000 1010000");
    record.part("original", *part);
    for (Part* piece : parts) {
        EXPECT_NEAR(Material(*piece), 1e6 + 10 * 1000, 1e-3) << "10 wider along the 1000 long cut";
        record.part("piece", *piece);
    }

    // Without a negative width the new edges carry the seam and no band is made.
    DynPtrArray<Part> seamed;
    seamed.insertAt(part->clone());
    // The same lines serve a second cut, so cutting must leave them in place and usable.
    ASSERT_EQ(CutPartsAlongSliceLines(seamed, lines, tolerance, SliceAllowanceOf(plain)), 2);
    for (Part* piece : seamed) {
        EXPECT_NEAR(Material(*piece), 1e6, 1e-3);
        int tagged = 0;
        // Counts the paths tagged with this very seam; entries may be null, so the pointer is
        // tested first. Exactly one is expected, as the other three sides of the piece are
        // original edges that must stay untagged.
        for (IslandPath* path : piece->island(0)->paths)
            tagged += path && path->isSeamTag() && path->seamIndex() == plain;
        EXPECT_EQ(tagged, 1) << "the cut edge";
    }
}

TEST_F(SliceTest, TheSliceLineDialogPlacesItsLine)
{
    const Extent box = Extent::fromBounds(0, 0, 2000, 1000);
    // Neither direction ticked: the percentage mode ticks horizontal, at half the height.
    SliceLinePlacer byPercent(box, Point3(0, 500), Point3(2000, 500));
    byPercent.chooseMode(1);
    EXPECT_TRUE(byPercent.horizontal);
    EXPECT_FALSE(byPercent.vertical);
    EXPECT_DOUBLE_EQ(byPercent.y1, 500);
    EXPECT_DOUBLE_EQ(byPercent.y2, 500);
    EXPECT_DOUBLE_EQ(byPercent.x1, 0);
    EXPECT_DOUBLE_EQ(byPercent.x2, 2000);
    EXPECT_TRUE(byPercent.percentageOn);
    EXPECT_FALSE(byPercent.startXOn || byPercent.endOn || byPercent.angleOn || byPercent.markOn);
    // Unticking the only direction ticks the other; the line follows.
    byPercent.tickHorizontal(false);
    EXPECT_TRUE(byPercent.vertical);
    EXPECT_DOUBLE_EQ(byPercent.x1, 1000);
    EXPECT_DOUBLE_EQ(byPercent.y1, 0);
    EXPECT_DOUBLE_EQ(byPercent.y2, 1000);
    byPercent.tickVertical(false);
    EXPECT_TRUE(byPercent.horizontal);
    // 25 percent of the height of 1000 puts the line at y = 250.
    EXPECT_TRUE(byPercent.editPercentage(25));
    EXPECT_DOUBLE_EQ(byPercent.y1, 250);
    // Both limits are excluded: at 0 or 100 percent the line would lie on the edge of the box and
    // divide nothing.
    for (double refused : {0.0, 100.0, -5.0})
        EXPECT_FALSE(byPercent.editPercentage(refused)) << refused;
    EXPECT_DOUBLE_EQ(byPercent.y1, 250) << "the refused values changed nothing";

    // Angles from a start point: where the ray leaves the box.
    struct Case {
        Point3 start;
        int angle;
        // From (1000, 500) at 45 degrees the top is 500 away, so the ray leaves at (1500, 1000);
        // from x = 1900 the right edge comes first, after 100, at y = 600. At 330 degrees the ray
        // drops 500 while moving about 866 across, to x = 1866, still short of the right edge at
        // 2000.
        Point3 end;
    } cases[] = {
        {Point3(1000, 500), 45, Point3(1500, 1000)},   // the top edge of a wide part
        {Point3(1900, 500), 45, Point3(2000, 600)},    // near the right edge: the right edge
        {Point3(1000, 500), 90, Point3(1000, 1000)},
        {Point3(1000, 500), 180, Point3(0, 500)},
        {Point3(1000, 500), 225, Point3(500, 0)},
        {Point3(1000, 500), 330, Point3(1000 + 500 / std::tan(30 * 3.14159265358979323846 / 180), 0)},   // the bottom
    };
    for (const Case& c : cases) {
        SliceLinePlacer placer(box, c.start, c.start);
        // The argument is a list index in steps of 15 degrees, not an angle. Index 0 stands for no
        // angle, hence the + 1: 45 / 15 + 1 = 4.
        placer.chooseAngle(c.angle / 15 + 1);
        EXPECT_NEAR(placer.x2, c.end.x, 1e-9) << c.angle;
        EXPECT_NEAR(placer.y2, c.end.y, 1e-9) << c.angle;
        EXPECT_FALSE(placer.endOn);
    }
    // In free mode an angle moves the end with a start typed anew; ticking a direction drops the angle.
    SliceLinePlacer free(box, Point3(1000, 500), Point3(1000, 500));
    free.chooseAngle(4);
    // The angle is kept and the end follows: from (900, 500) at 45 degrees the top is reached at x
    // = 900 + 500 = 1400.
    free.editStartX(900);
    EXPECT_DOUBLE_EQ(free.x1, 900);
    EXPECT_DOUBLE_EQ(free.x2, 1400);
    free.tickVertical(true);
    EXPECT_EQ(free.angleIndex, 0);
    EXPECT_DOUBLE_EQ(free.x2, 900);
    EXPECT_DOUBLE_EQ(free.y1, 0);
    EXPECT_DOUBLE_EQ(free.y2, 1000);
    // A vertical line over the full height is fixed by its x alone, so that is the one start or
    // end field left on.
    EXPECT_TRUE(free.startXOn && !free.startYOn && !free.endOn);
}

TEST_F(SliceTest, TheLayersDialogHasARowPerShownUncutLayer)
{
    std::vector<std::unique_ptr<SliceLayerChoice>> choices;
    // Layer, kind when the choice was made.
    for (auto [layer, kind] : std::vector<std::pair<int, int>>{{1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 1}})
        choices.push_back(std::make_unique<SliceLayerChoice>(layer, static_cast<int32_t>(choices.size()), kind));
    const std::vector<LayerChoiceSource> layers = {
        {1, "CUT", true, false},     // kind 0 when chosen: no row
        {2, "MARK", true, true},     // shown and uncut: a row
        {3, "HIDDEN", false, true},  // hidden: no row
        {4, "NOWCUT", true, false},  // cut in the table now: no row
    };                               // 5 has no record: no row
    // The rows are plain pointers to the caller's choices, so choices has to outlive them.
    const std::vector<SliceLayerChoice*> rows = SliceLayerRows(choices, layers);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->layer, 2);
    // With no table there is nothing to look up, so the kind stored in the choice decides alone:
    // layers 2 to 5 have kind 1 and give four rows.
    EXPECT_EQ(SliceLayerRows(choices, {}).size(), 4u) << "without a table every uncut choice";

    // The accessors at the cursor.
    SliceLayerChoice& choice = *choices[1];
    EXPECT_EQ(choice.valueAtCursor(), 0);
    // setCursor returns the position held before the call, here 0. With false as the second
    // argument it reports the position without moving, which is why the later call with 7 returns
    // 2.
    EXPECT_EQ(choice.setCursor(2, true), 0);
    EXPECT_EQ(choice.valueAtCursor(), 1) << "the kind";
    EXPECT_EQ(choice.setCursor(7, false), 2) << "not moved";
    choice.setCursor(3, true);
    EXPECT_EQ(choice.valueAtCursor(), 0) << "past the end";
    // The cursor is at 3, just past the three values. Reading there gives 0, whereas writing adds
    // a fourth value.
    choice.setAtCursor(9);
    EXPECT_EQ(choice.values.size(), 4u) << "appended at the end";
}
