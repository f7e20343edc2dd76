// The common-line builder on small fixtures: two rectangles one cut width apart share one cut, a wider gap
// shares none, tool types are never joined, slivers go, and unenclosed islands may count as clean. The
// results are written out and judged against their inputs by shapely (check_common_lines.py).

#include "geometry/CommonLineBuilder.h"
#include "geometry/tests/CheckerTestKit.h"

#include <fstream>
#include <random>

namespace {

class CommonLineTest : public CheckerTest {
protected:
    // A part of one clockwise outer rectangle on the layer.
    static Part* RectanglePart(double x, double y, double w, double h, const char* layer = "CT")
    {
        auto* part = new Part;
        part->appendIsland(CheckerRectangle(x, y, w, h, layer, IslandOuter));
        return part;
    }
};

// Writes one case for the shapely check: the input rectangles, then each result island with its closed
// state and points.
void WriteCommonLineCase(std::ofstream& out, const char* name, double offset,
                         const std::vector<std::vector<double>>& rectangles, Part* result)
{
    out << "case " << name << " " << offset << "\n";
    for (const auto& r : rectangles)
        out << "rect " << r[0] << " " << r[1] << " " << r[2] << " " << r[3] << "\n";
    if (result) {
        for (Island* island : result->islands) {
            if (!island)
                continue;
            ElementIterator it(MaskContour, island);
            std::vector<Point3> points;
            if (it.first()) {
                points.push_back(it.element()->startPoint());
                do
                    points.push_back(it.element()->endPoint());
                while (!it.advance());
            }
            out << "island " << (island->isClosed(true) ? "closed" : "open") << " " << points.size();
            for (const Point3& p : points)
                out << " " << p.x << " " << p.y;
            out << "\n";
        }
    }
    out << "end\n";
}

int ClosedCount(Part& part)
{
    int n = 0;
    for (Island* island : part.islands)
        n += island && island->isClosed(true) ? 1 : 0;
    return n;
}

} // namespace

TEST_P(CommonLineTest, SharedEdgeAndWiderGap)
{
    useCheckDistance(0.05, false);
    std::ofstream out(std::string(BINARY_DIR) + "/geometry/common_lines.txt");
    const double cut = 2.0;
    CommonLineBuilder builder;
    EXPECT_EQ(builder.setParameters(cut / 2, 0.0, 0), 0.0);
    EXPECT_GE(builder.tolerance, GeometryTolerance()) << "never below the database tolerance";
    {
        DynPtrArray<Part> parts(true);
        parts.insertAt(RectanglePart(0, 0, 100, 50));
        parts.insertAt(RectanglePart(100 + cut, 0, 80, 50));
        std::unique_ptr<Part> result(builder.build(parts, nullptr, 0));
        WriteCommonLineCase(out, "shared", cut / 2, {{0, 0, 100, 50}, {100 + cut, 0, 80, 50}}, result.get());
        ASSERT_TRUE(result) << "one cut width apart";
        EXPECT_EQ(builder.succeeded, 1);
        EXPECT_GE(ClosedCount(*result), 1);
        EXPECT_EQ(result->islandCount() - ClosedCount(*result), 1) << "one open island along the shared edge";
        EXPECT_EQ(parts.at(0)->islandCount(), 1) << "the caller's parts are left as they were";
    }
    {
        DynPtrArray<Part> parts(true);
        parts.insertAt(RectanglePart(0, 0, 100, 50));
        parts.insertAt(RectanglePart(100 + 3 * cut, 0, 80, 50));
        EXPECT_EQ(builder.build(parts, nullptr, 0), nullptr) << "a wider gap shares nothing";
        EXPECT_EQ(builder.succeeded, 0);
    }
    {
        DynPtrArray<Part> parts(true);
        EXPECT_EQ(builder.build(parts, nullptr, 0), nullptr) << "no island";
        auto* open = new Part;
        open->appendIsland(CheckerElements({new LineElement(0, 0, 10, 0)}));
        parts.insertAt(open);
        EXPECT_EQ(builder.build(parts, nullptr, 0), nullptr) << "only open islands";
    }
}

// Layouts of rectangles one cut width apart: each must give one clean part whose outline covers them all
// and whose open islands run in the gaps, each shared edge once (shapely judges what is written).
TEST_P(CommonLineTest, LayoutsShareTheirEdgesOnce)
{
    useCheckDistance(0.05, false);
    const double cut = 2.0;
    const double g = cut;
    struct Layout {
        const char* name;
        std::vector<std::vector<double>> rectangles;
        int openIslands;   // -1: not counted here
    };
    const std::vector<Layout> layouts = {
        {"row", {{0, 0, 50, 30}, {50 + g, 0, 50, 30}, {100 + 2 * g, 0, 50, 30}}, 2},
        {"grid", {{0, 0, 40, 40}, {40 + g, 0, 40, 40}, {0, 40 + g, 40, 40}, {40 + g, 40 + g, 40, 40}}, -1},
        {"stacked", {{0, 0, 100, 20}, {0, 20 + g, 60, 20}}, 1},
        {"offsetRow", {{0, 0, 40, 40}, {40 + g, 10, 30, 20}}, 1},
    };
    std::ofstream out(std::string(BINARY_DIR) + "/geometry/common_line_layouts.txt");
    for (const Layout& layout : layouts) {
        CommonLineBuilder builder;
        builder.setParameters(cut / 2, 0.01, 0);
        DynPtrArray<Part> parts(true);
        for (const auto& r : layout.rectangles)
            parts.insertAt(RectanglePart(r[0], r[1], r[2], r[3]));
        std::unique_ptr<Part> result(builder.build(parts, nullptr, 0));
        WriteCommonLineCase(out, layout.name, cut / 2, layout.rectangles, result.get());
        ASSERT_TRUE(result) << layout.name;
        EXPECT_EQ(builder.succeeded, 1) << layout.name;
        EXPECT_EQ(ClosedCount(*result), 1) << layout.name << ": one outline round the abutting parts";
        if (layout.openIslands >= 0)
            EXPECT_EQ(result->islandCount() - ClosedCount(*result), layout.openIslands) << layout.name;
        // The closed islands come first, the open ones after them.
        bool seenOpen = false;
        for (Island* island : result->islands) {
            bool open = !island->isClosed(true);
            EXPECT_FALSE(seenOpen && !open) << layout.name;
            seenOpen = seenOpen || open;
        }
    }
}

TEST_P(CommonLineTest, ToolTypesAreNeverJoined)
{
    useCheckDistance(0.05, false);
    CommonLineBuilder builder;
    builder.setParameters(1.0, 0.0, 0);
    {
        // A "CT" and an "MT" rectangle one cut width apart: the shared stretch is found, but what is left
        // of the two is never joined into one outline; each closes on its own tool.
        DynPtrArray<Part> parts(true);
        parts.insertAt(RectanglePart(0, 0, 100, 50, "CT"));
        parts.insertAt(RectanglePart(102, 0, 80, 50, "MT"));
        std::unique_ptr<Part> result(builder.build(parts, nullptr, 0));
        ASSERT_TRUE(result);
        EXPECT_EQ(ClosedCount(*result), 2);
        for (Island* island : result->islands)
            for (IslandPath* path : island->paths)
                EXPECT_EQ(std::string(path->name.c_str()), std::string(island->path(0)->name.c_str()));
    }
    // Two runs meeting end to start, one "CT" and one "MT": they stay two islands.
    Part part;
    part.appendIsland(CheckerElements({new LineElement(0, 0, 10, 0)}, "CT"));
    part.appendIsland(CheckerElements({new LineElement(10, 0, 10, 10)}, "MT"));
    part.appendIsland(CheckerElements({new LineElement(10.5, 10, 0, 10)}, "MT"));
    builder.rejoinPieces(part, nullptr);
    ASSERT_EQ(part.islandCount(), 2);
    for (Island* island : part.islands) {
        ASSERT_TRUE(island);
        std::string type = island->path(0)->name.c_str();
        for (IslandPath* path : island->paths)
            EXPECT_EQ(std::string(path->name.c_str()), type);
    }
}

TEST_P(CommonLineTest, SliversGoAndPullPiecesToTheirCentre)
{
    CommonLineBuilder builder;
    builder.setParameters(1.0, 0.01, 0);
    Part part;
    part.appendIsland(CheckerRectangle(50, 50, 1.5, 1.5, "CT", IslandInner));
    part.appendIsland(CheckerRectangle(0, 0, 40, 40, "CT", IslandOuter));
    DynPtrArray<PathElement> commons(true);
    commons.insertAt(new LineElement(0, 50.5, 50.2, 50.5));
    commons.insertAt(new LineElement(51, 51.4, 51, 90));
    commons.insertAt(new LineElement(0, 0, 0, 40));
    EXPECT_EQ(builder.removeSlivers(part, commons, nullptr), 1);
    ASSERT_EQ(part.islandCount(), 1);
    EXPECT_EQ(part.island(0)->kind, IslandOuter);
    const Point3 centre(50.75, 50.75);
    EXPECT_LT(commons.at(0)->endPoint().distanceTo(centre), 1e-9);
    EXPECT_LT(commons.at(1)->startPoint().distanceTo(centre), 1e-9);
    EXPECT_LT(commons.at(2)->startPoint().distanceTo(Point3(0, 0)), 1e-9) << "pieces elsewhere stay";
}

TEST_P(CommonLineTest, UnenclosedIslandsMayCountAsClean)
{
    useCheckDistance(0.05, false);
    const double cut = 2.0;
    for (int ignore : {0, 1}) {
        CommonLineBuilder builder;
        builder.setParameters(cut / 2, 0.0, ignore);
        DynPtrArray<Part> parts(true);
        parts.insertAt(RectanglePart(0, 0, 100, 50));
        parts.insertAt(RectanglePart(100 + cut, 0, 80, 50));
        // A marking contour far from both outlines: unenclosed.
        auto* stroke = new Part;
        stroke->appendIsland(CheckerRectangle(500, 500, 20, 20, "MT", IslandInner));
        parts.insertAt(stroke);
        std::unique_ptr<Part> result(builder.build(parts, nullptr, 0));
        EXPECT_EQ(builder.succeeded, ignore) << "ignoreUnenclosed " << ignore;
        EXPECT_EQ(result != nullptr, ignore == 1);
    }
}

// The search over the pairs whose boxes meet finds what the search over every pair finds, in its order: the
// same shared stretches and the same result, on rows and grids of abutting rectangles, duplicates lying on
// each other, rectangles touching at a corner only, equal boxes, random rectangles, a lone one and none.
TEST_P(CommonLineTest, PairsWhoseBoxesMeetFindWhatEveryPairFinds)
{
    useCheckDistance(0.05, false);
    const double cut = 2.0;
    std::mt19937 random(5);
    std::vector<std::vector<std::vector<double>>> layouts = {
        {},
        {{0, 0, 50, 30}},
        {{0, 0, 50, 30}, {52, 0, 50, 30}, {104, 0, 50, 30}},
        {{0, 0, 40, 40}, {0, 0, 40, 40}, {42, 0, 40, 40}},
        {{0, 0, 40, 40}, {42, 42, 40, 40}},
        {{0, 0, 40, 40}, {42, 10, 30, 20}, {42, 10, 30, 20}, {0, 42, 100, 10}},
    };
    std::vector<std::vector<double>> grid;
    for (int k = 0; k < 36; ++k)
        grid.push_back({(k % 6) * 42.0, (k / 6) * 42.0, 40, 40});
    layouts.push_back(grid);
    for (int round = 0; round < 6; ++round) {
        std::vector<std::vector<double>> scattered;
        for (int k = 0; k < 25; ++k)
            scattered.push_back({double(random() % 12) * 21, double(random() % 12) * 21, 19 + double(random() % 3) * 21,
                                 19 + double(random() % 2) * 21});
        layouts.push_back(scattered);
    }
    // The stretches found, the outcome and every result island's points, for the one search or the other.
    auto run = [&](const std::vector<std::vector<double>>& rectangles, bool plain) {
        CommonLineBuilder::plainPairSearch = plain;
        CommonLineBuilder builder;
        builder.setParameters(cut / 2, 0.01, 0);
        DynPtrArray<Part> parts(true);
        for (const auto& r : rectangles)
            parts.insertAt(RectanglePart(r[0], r[1], r[2], r[3]));
        std::vector<double> seen;
        DynPtrArray<Island> open(true);
        if (std::unique_ptr<Part> grown{builder.combine(parts, open, true)}) {
            DynPtrArray<PathElement> commons(true);
            seen.push_back(builder.findCommonLines(*grown, commons, nullptr));
            for (PathElement* e : commons)
                seen.insert(seen.end(), {e->startPoint().x, e->startPoint().y, e->endPoint().x, e->endPoint().y});
        }
        std::unique_ptr<Part> result(builder.build(parts, nullptr, 0));
        seen.push_back(builder.succeeded);
        for (int i = 0; result && i < result->islandCount(); ++i) {
            Island* island = result->island(i);
            seen.push_back(island->isClosed(true) ? 1 : 0);
            for (ElementIterator it(MaskContour, island); it.isValid();) {
                seen.insert(seen.end(), {it.element()->startPoint().x, it.element()->startPoint().y});
                if (it.advance())
                    break;
            }
        }
        CommonLineBuilder::plainPairSearch = false;
        return seen;
    };
    for (size_t k = 0; k < layouts.size(); ++k)
        EXPECT_EQ(run(layouts[k], false), run(layouts[k], true)) << "layout " << k;
}

INSTANTIATE_UNITS(CommonLineTest);
