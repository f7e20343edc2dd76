// Times CutPathList::sequence on sheets of 50, 500 and 5,000 paths (parts with one hole each, laid on a
// jittered grid) in each sequencing mode, and prints the rapid travel of each order beside a plain
// nearest-neighbour order of the same paths. Usage: bench_CutSequencingBench [largest count]

#include "cutpaths/CutPathList.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "tables/machines/Machine.h"
#include "tables/machines/ToolTable.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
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
    Machine machine;
    machine.sizeX = 3000;
    machine.sizeY = 1500;
    auto* table = new ToolTable("CT1");
    table->stem = "CT1";
    machine.toolTables.insertAt(table);
    std::printf("%8s %6s %12s %14s %14s\n", "paths", "mode", "sequence ms", "rapid travel", "nearest nbr");
    for (int count : {50, 500, 5000}) {
        if (count > largest)
            break;
        for (int mode = 0; mode < 3; ++mode) {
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
            auto begin = std::chrono::steady_clock::now();
            list.sequence(&machine, nullptr);
            double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
            std::vector<Island*> ordered;
            for (int i = 0; i < list.count(); ++i)
                ordered.push_back(list.at(i).island);
            std::printf("%8d %6d %12.1f %14.0f %14.0f\n", list.count(), mode, ms, Travel(ordered),
                        NearestNeighbourTravel(original));
        }
    }
    return 0;
}
