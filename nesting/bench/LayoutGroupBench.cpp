// Times LayoutGroup::buildCutOrderParts and LayoutGroup::copyLayouts on a group of 500 layouts of a part
// with 20 islands (an outline and 19 round holes), and the same at 10 times the layouts.
// Usage: bench_LayoutGroupBench [largest layout count]

#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "nesting/LayoutGroup.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// 19 round holes in a row, then the outline: holes come first in cutting.
Part* GroupBenchPart()
{
    // Hole centres run from x 15 to 375 with radius 5, so the row spans 10 to 380 and lies inside
    // the 400 square.
    auto* part = new Part;
    for (int i = 0; i < 19; ++i)
        part->addHole(Point3(15 + i * 20.0, 100), 5);
    auto* outline = new Island(IslandOuter);
    auto* path = new IslandPath("CT1", 0);
    path->append(new RectangleElement(0, 0, 400, 400));
    outline->appendPath(path);
    part->appendIsland(outline);
    return part;
}

double MillisecondsSince(std::chrono::steady_clock::time_point begin)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

} // namespace

int main(int argc, char** argv)
{
    // A lower argument leaves out the larger sizes; a higher one adds none. Text without a number
    // gives 0 and prints the headings alone.
    const int largest = argc > 1 ? std::atoi(argv[1]) : 5000;
    JobItem item;
    auto* part = new JobPart(&item, GroupBenchPart(), 0, 0, 1, 0, 1);
    item.parts.insertAt(part);
    std::printf("%8s %8s %16s %18s %18s %14s\n", "layouts", "islands", "build parts ms", "cut order ms (0)",
                "cut order ms (3)", "copy all ms");
    for (int count : {500, 5000}) {
        if (count > largest)
            break;
        LayoutGroup group;
        // Fifty layouts to a row at a pitch of 420, which leaves 20 between the 400 squares: index
        // 51 stands at (420, 420).
        for (int i = 0; i < count; ++i)
            group.addLayout(part, Point3((i % 50) * 420.0, (i / 50) * 420.0), 0, true, 1 + i % 3, 420, 0);
        auto start = std::chrono::steady_clock::now();
        // The list lives to the end of this round, so deleting it is not part of buildMs.
        std::unique_ptr<PartList> each(group.buildParts(OutputPlain, nullptr, nullptr, false));
        const double buildMs = MillisecondsSince(start);
        double ms[2] = {0, 0};
        for (int m = 0; m < 2; ++m) {
            const int mode = (m == 0 ? OutputPlain : OutputWithTools) | LayoutModeAllCopies;
            auto begin = std::chrono::steady_clock::now();
            std::unique_ptr<PartList> parts(group.buildCutOrderParts(mode, nullptr, 1.0));
            // Clearing the group's cut path islands counts as timed work and happens while the
            // list still exists; the list is deleted after the time is taken.
            group.clearCutPathIslands();
            ms[m] = MillisecondsSince(begin);
        }
        // The index of every layout, filled before the clock starts so that the copy alone is
        // timed.
        CursorList<int32_t> all;
        for (int i = 0; i < count; ++i)
            all.insertAt(i, -1);
        LayoutGroup target;
        auto begin = std::chrono::steady_clock::now();
        group.copyLayouts(target, all, false, false, 2147483647);
        const double copyMs = MillisecondsSince(begin);
        std::printf("%8d %8d %16.1f %18.1f %18.1f %14.1f\n", count, count * 20, buildMs, ms[0], ms[1], copyMs);
    }
    return 0;
}
