// Times CutPathList::sequence on sheets of 50, 500 and 5,000 paths (parts with one hole each, laid on a
// jittered grid) in each sequencing mode, with and without grouping by tool, and prints the rapid travel
// of each order beside a plain nearest-neighbour order of the same paths. Each sheet is sequenced twice:
// comparing every pair (before) and through the box trees and grids (after), which must give the same
// order; growth is the after time's growth per 10x (bound 12x), the after time the smallest of the
// repetitions. Usage: bench_CutSequencingBench [largest count] [repetitions]   (default 5,000 and 10)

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

}  // namespace

int main(int argc, char** argv)
{
    const int largest = argc > 1 ? std::atoi(argv[1]) : 5000;
    const int repetitions = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
    Machine machine;
    machine.sizeX = 3000;
    machine.sizeY = 1500;
    auto* table = new ToolTable("CT1");
    table->stem = "CT1";
    machine.toolTables.insertAt(table);
    std::printf("%8s %6s %8s %10s %10s %8s %14s %14s   (bound: growth <= 12x per 10x)\n", "paths", "mode",
                "grouped", "before ms", "after ms", "growth", "rapid travel", "nearest nbr");
    double previous[6] = {};
    for (int count : {50, 500, 5000}) {
        if (count > largest)
            break;
        for (int run = 0; run < 6; ++run) {
            const int mode = run % 3;
            const bool grouped = run >= 3;
            double ms[2] = {};
            std::vector<size_t> orders[2];
            double travel = 0, nearest = 0;
            // The plain search once; the searched one repeatedly, its smallest time kept (the machine is shared
            // and a sheet of 500 paths sequences in a few milliseconds).
            for (int pass = 0; pass <= repetitions; ++pass) {
                const int plain = pass == 0 ? 1 : 0;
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
                CutPathList::plainSearch = plain != 0;
                auto begin = std::chrono::steady_clock::now();
                list.sequence(&machine, nullptr);
                const double took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
                ms[plain] = pass > 1 ? std::min(ms[plain], took) : took;
                CutPathList::plainSearch = false;
                if (pass > 1)
                    continue;
                std::vector<Island*> ordered;
                for (int i = 0; i < list.count(); ++i)
                    ordered.push_back(list.at(i).island);
                std::unordered_map<const Island*, size_t> made;
                for (size_t k = 0; k < islands.size(); ++k)
                    made[islands[k].get()] = k;
                for (Island* island : ordered)
                    orders[plain].push_back(made[island]);
                if (!plain) {
                    travel = Travel(ordered);
                    nearest = NearestNeighbourTravel(original);
                }
            }
            double growth = previous[run] > 0 ? ms[0] / previous[run] : 0;   // the sizes step by 10x
            previous[run] = ms[0];
            std::printf("%8d %6d %8s %10.1f %10.1f %7.1fx %14.0f %14.0f\n", count, mode, grouped ? "yes" : "no",
                        ms[1], ms[0], growth, travel, nearest);
            if (orders[0] != orders[1]) {
                std::printf("the two searches gave different orders\n");
                return 1;
            }
        }
    }
    return 0;
}
