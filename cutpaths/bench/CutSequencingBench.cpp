// Times CutPathList::sequence on sheets of 50, 500 and 5,000 paths (parts with one hole each, laid on a
// jittered grid) in each sequencing mode, with and without grouping by tool, and prints the rapid travel
// of each order beside a plain nearest-neighbour order of the same paths. Each sheet is sequenced by
// comparing every pair (before) and through the grids (after), which must give the same order; the after
// time is the smallest of the repetitions, the sizes taking turns. Growth is the after time's growth per
// 10x, printed per mode at the end beside the bound (12x).
// Usage: bench_CutSequencingBench [largest count] [repetitions]   (default 5,000 and 30)

#include "cutpaths/CutPathList.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "tables/machines/Machine.h"
#include "tables/machines/ToolTable.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

Island* BenchSquare(int32_t kind, double x, double y, double size)
{
    auto* island = new Island(kind);
    auto* path = new IslandPath("CT1", 0);
    const Point3 corners[] = {Point3(x, y), Point3(x, y + size), Point3(x + size, y + size), Point3(x + size, y)};
    for (int i = 0; i < 4; ++i)
        path->append(LineElement::fromPoints(corners[i], corners[(i + 1) % 4]));
    island->appendPath(path);
    return island;
}

Point3 BenchStart(Island* island)
{
    ElementIterator it(MaskAllPaths, island);
    return it.first() && it.element() ? it.element()->startPoint() : Point3();
}

Point3 BenchEnd(Island* island)
{
    ElementIterator it(MaskAllPaths, island);
    return it.last() && it.element() ? it.element()->endPoint() : Point3();
}

double Travel(const std::vector<Island*>& order)
{
    double total = 0;
    Point3 at;
    for (Island* island : order) {
        total += at.distanceTo(BenchStart(island));
        at = BenchEnd(island);
    }
    return total;
}

double NearestNeighbourTravel(std::vector<Island*> left)
{
    std::vector<Island*> order;
    Point3 at;
    while (!left.empty()) {
        size_t best = 0;
        double bestDistance = 1e300;
        for (size_t i = 0; i < left.size(); ++i) {
            double d = at.distanceTo(BenchStart(left[i]));
            if (d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        order.push_back(left[best]);
        at = BenchEnd(left[best]);
        left.erase(left.begin() + long(best));
    }
    return Travel(order);
}

// One sheet of count paths sequenced once in the given mode: its time in ms, and its order by the number of
// each island as made, its rapid travel and that of a plain nearest-neighbour order when asked.
struct SheetRun {
    double ms = 0;
    std::vector<size_t> order;
    double travel = 0, nearest = 0;
};

SheetRun SequenceSheet(Machine& machine, int count, int mode, bool grouped, bool plain, bool measureTravel)
{
    std::mt19937 random(42);
    std::uniform_real_distribution<double> jitter(0.0, 20.0);
    std::vector<std::unique_ptr<Island>> islands;
    CutPathList list;
    const int parts = count / 2;
    const int perRow = 50;
    for (int i = 0; i < parts; ++i) {
        double x = (i % perRow) * 60.0 + jitter(random);
        double y = (i / perRow) * 60.0 + jitter(random);
        islands.emplace_back(BenchSquare(IslandOuter, x, y, 40));
        list.addPath(ObjectRef(int32_t(islands.size())), islands.back().get());
        islands.emplace_back(BenchSquare(IslandInner, x + 15, y + 15, 10));
        list.addPath(ObjectRef(int32_t(islands.size())), islands.back().get());
    }
    std::vector<Island*> original;
    for (int i = 0; i < list.count(); ++i)
        original.push_back(list.at(i).island);
    machine.sequencingMode = mode;
    machine.toolOrderOn = grouped;
    CutPathList::plainSearch = plain;
    SheetRun run;
    auto begin = std::chrono::steady_clock::now();
    list.sequence(&machine, nullptr);
    run.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    CutPathList::plainSearch = false;
    std::vector<Island*> ordered;
    for (int i = 0; i < list.count(); ++i)
        ordered.push_back(list.at(i).island);
    std::unordered_map<const Island*, size_t> made;
    for (size_t k = 0; k < islands.size(); ++k)
        made[islands[k].get()] = k;
    for (Island* island : ordered)
        run.order.push_back(made[island]);
    if (measureTravel) {
        run.travel = Travel(ordered);
        run.nearest = NearestNeighbourTravel(original);
    }
    return run;
}

}  // namespace

int main(int argc, char** argv)
{
    const int largest = argc > 1 ? std::atoi(argv[1]) : 5000;
    const int repetitions = argc > 2 ? std::max(1, std::atoi(argv[2])) : 30;
    constexpr double Bound = 12.0;
    Machine machine;
    machine.sizeX = 3000;
    machine.sizeY = 1500;
    auto* table = new ToolTable("CT1");
    table->stem = "CT1";
    machine.toolTables.insertAt(table);
    std::vector<int> sizes;
    for (int count : {50, 500, 5000})
        if (count <= largest)
            sizes.push_back(count);
    std::printf("%8s %6s %8s %10s %10s %8s %14s %14s   (bound: growth <= %.0fx per 10x)\n", "paths", "mode",
                "grouped", "before ms", "after ms", "growth", "rapid travel", "nearest nbr", Bound);
    std::vector<std::string> growthLines;
    int failures = 0;
    for (int run = 0; run < 6; ++run) {
        const int mode = run % 3;
        const bool grouped = run >= 3;
        std::vector<SheetRun> plain, searched;
        std::vector<double> best(sizes.size(), 1e300);
        for (int count : sizes) {
            plain.push_back(SequenceSheet(machine, count, mode, grouped, true, false));
            searched.push_back(SequenceSheet(machine, count, mode, grouped, false, true));
        }
        // The sizes take turns in every round, so a busy spell of the shared machine falls on all of them
        // alike; each keeps its smallest time.
        for (int pass = 0; pass < repetitions; ++pass)
            for (size_t k = 0; k < sizes.size(); ++k)
                best[k] = std::min(best[k], SequenceSheet(machine, sizes[k], mode, grouped, false, false).ms);
        std::string growth;
        for (size_t k = 0; k < sizes.size(); ++k) {
            const double factor = k > 0 ? best[k] / best[k - 1] : 0;   // the sizes step by 10x
            std::printf("%8d %6d %8s %10.1f %10.2f %7.1fx %14.0f %14.0f\n", sizes[k], mode, grouped ? "yes" : "no",
                        plain[k].ms, best[k], factor, searched[k].travel, searched[k].nearest);
            if (plain[k].order != searched[k].order) {
                std::printf("the two searches gave different orders\n");
                return 1;
            }
            if (k > 0) {
                char text[64];
                std::snprintf(text, sizeof text, "  %d->%d x%.1f", sizes[k - 1], sizes[k], factor);
                growth += text;
                failures += factor > Bound;
            }
        }
        char head[64];
        std::snprintf(head, sizeof head, "mode %d%s:", mode, grouped ? " grouped" : "");
        growthLines.push_back(std::string(head) + growth);
    }
    std::printf("\ngrowth per 10x of paths (bound %.0fx):\n", Bound);
    for (const std::string& line : growthLines)
        std::printf("  %-16s%s\n", line.substr(0, line.find(':') + 1).c_str(), line.substr(line.find(':') + 1).c_str());
    std::printf("%s\n", failures ? "some growth is above the bound" : "every growth is within the bound");
    return 0;
}
