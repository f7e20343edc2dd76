// Time to derive a sheet's common-line layouts (the cut-order part list taken with the sheet's common-line
// switch on: the layouts cloned and the builder's cut paths made) for 10, 100 and 1,000 square parts of 100
// on a sheet, in two arrangements:
//   - rows of squares one part gap apart, so that every neighbour shares a cut (common lines);
//   - the same squares three gaps apart, so that none does: the builder finds no common line and derives
//     nothing (its search's cost alone).
// Printed per size: the derived layouts and cut paths, the best of the rounds in ms before (the builder
// searching every pair of islands for shared stretches) and after (only the pairs whose boxes meet), and the
// growth of the after time per 10x parts.
// Usage: bench_DerivedLayoutsBench [rounds]   (default 3)

#include "geometry/CommonLineBuilder.h"
#include "geometry/GeometryClasses.h"
#include "geometry/bench/BenchCuttingLayer.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "nesting/LayoutRecords.h"
#include "nesting/NestOptions.h"
#include "nesting/Sheet.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr double Side = 100, PartGap = 4;

// An island of the four sides of a rectangle, clockwise from (x, y).
Island* RectangleIsland(double x, double y, double w, double h)
{
    auto* island = new Island(IslandOuter);
    auto* path = new IslandPath("CT", 1);
    path->append(new LineElement(x, y, x, y + h));
    path->append(new LineElement(x, y + h, x + w, y + h));
    path->append(new LineElement(x + w, y + h, x + w, y));
    path->append(new LineElement(x + w, y, x, y));
    island->appendPath(path);
    return island;
}

struct Figures {
    int derived = 0, paths = 0;
    double ms = 0;
};

// parts squares in rows of 40, spacing apart (corner to corner), on a sheet that holds them.
Figures Derive(JobPart* square, int parts, double spacing, int rounds)
{
    const int perRow = 40;
    const double pitch = Side + spacing;
    const int rows = (parts + perRow - 1) / perRow;
    auto* outline = new Part;
    outline->appendIsland(RectangleIsland(0, 0, perRow * pitch + 100, rows * pitch + 100));
    Sheet sheet(-1, -1, outline, nullptr, nullptr);
    for (int i = 0; i < parts; ++i)
        sheet.layouts.addLayout(square, Point3(50 + (i % perRow) * pitch, 50 + (i / perRow) * pitch), 0, true, 1, 0, 1);
    auto* settings = new SheetMachineSettings;
    settings->commonLineLayouts = 1;
    delete sheet.layouts.cutPaths.settings;
    sheet.layouts.cutPaths.settings = settings;
    Figures figures;
    figures.ms = 1e300;
    for (int r = 0; r < rounds; ++r) {
        const auto start = std::chrono::steady_clock::now();
        sheet.acquirePartList(5, nullptr, nullptr);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        figures.ms = std::min(figures.ms, ms);
        figures.derived = sheet.derivedLayouts.count();
        figures.paths = sheet.derivedLayouts.cutPaths.count();
        sheet.releaseList();
    }
    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    RegisterGeometryClasses();
    RegisterBenchCuttingLayer();
    InstalledNestOptions().partGap = PartGap;
    JobItem item;
    auto* shape = new Part;
    shape->appendIsland(RectangleIsland(0, 0, Side, Side));
    auto* square = new JobPart(&item, shape, 0, 0, 1, 1000000, 0);   // pieces enough for every layout
    item.parts.insertAt(square);

    std::printf("derived common-line layouts of squares of %.0f, part gap %.0f (best of %d rounds)\n", Side, PartGap,
                rounds);
    std::printf("%6s | %8s %6s %10s %10s %7s | %8s %6s %10s %10s %7s\n", "parts", "derived", "paths", "shared bef",
                "shared aft", "growth", "derived", "paths", "apart bef", "apart aft", "growth");
    double previous[2] = {0, 0};
    int previousParts = 0;
    for (int parts : {10, 100, 1000}) {
        Figures figures[2][2];   // [shared, apart][before, after]
        for (int k = 0; k < 2; ++k)
            for (int plain : {1, 0}) {
                CommonLineBuilder::plainPairSearch = plain != 0;
                figures[k][plain ? 0 : 1] = Derive(square, parts, k == 0 ? PartGap : 3 * PartGap, rounds);
            }
        CommonLineBuilder::plainPairSearch = false;
        double growth[2] = {0, 0};
        for (int k = 0; k < 2; ++k)
            if (previousParts > 0 && previous[k] > 0)
                growth[k] = std::pow(figures[k][1].ms / previous[k], 1.0 / std::log10(double(parts) / previousParts));
        std::printf("%6d | %8d %6d %10.2f %10.2f %6.1fx | %8d %6d %10.2f %10.2f %6.1fx\n", parts, figures[0][1].derived,
                    figures[0][1].paths, figures[0][0].ms, figures[0][1].ms, growth[0], figures[1][1].derived,
                    figures[1][1].paths, figures[1][0].ms, figures[1][1].ms, growth[1]);
        std::fflush(stdout);
        if (figures[0][0].paths != figures[0][1].paths || figures[1][0].paths != figures[1][1].paths) {
            std::printf("the searches derived different cut paths\n");
            return 1;
        }
        for (int k = 0; k < 2; ++k)
            previous[k] = figures[k][1].ms;
        previousParts = parts;
    }
    return 0;
}
