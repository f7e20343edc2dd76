// Time of slicing a 6000 x 1500 part with 10 vertical slice lines and an allowance of 10 on each side of
// every cut, without a window. Prints the pieces, their area sum against the one expected (the part plus
// 10 x 1500 on both sides of each cut) and the seconds; writes the pieces for check_slices.py.
// Usage: bench_SliceBench [repetitions] [pieces file]   (default 3; the time is the best of them)

#include "database/PersistentClasses.h"
#include "editor/SliceLines.h"
#include "geometry/ArcElement.h"
#include "geometry/GeometryClasses.h"
#include "geometry/GeometryHooks.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"
#include "geometry/bench/BenchCuttingLayer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

namespace {

double SliceNow()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

Part* BigRectangle()
{
    auto* path = new IslandPath("CT");
    path->append(new LineElement(0, 0, 0, 1500));
    path->append(new LineElement(0, 1500, 6000, 1500));
    path->append(new LineElement(6000, 1500, 6000, 0));
    path->append(new LineElement(6000, 0, 0, 0));
    auto* island = new Island(IslandOuter);
    island->appendPath(path);
    auto* part = new Part;
    part->appendIsland(island);
    return part;
}

double PieceArea(Part& part)
{
    return std::fabs(part.area());
}

}  // namespace

int main(int argc, char** argv)
{
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    RegisterPersistentClasses();
    RegisterGeometryClasses();
    RegisterBenchCuttingLayer();
    std::unique_ptr<Part> part(BigRectangle());
    SliceAllowance allowance;
    allowance.first = allowance.second = 10;
    double best = 1e30;
    DynPtrArray<Part> parts;
    for (int r = 0; r < repetitions; ++r) {
        parts.deleteAllObjects();
        parts.insertAt(part->clone());
        DynPtrArray<PathElement> lines;
        for (int k = 1; k <= 10; ++k) {
            auto* line = new LineElement(k * 6000.0 / 11, 1501, k * 6000.0 / 11, -1);
            line->setLabel("v");
            lines.insertAt(line);
        }
        const double start = SliceNow();
        CutPartsAlongSliceLines(parts, lines, UnitTolerance(), allowance);
        best = std::min(best, SliceNow() - start);
    }
    double sum = 0;
    for (Part* piece : parts)
        sum += PieceArea(*piece);
    const double expected = 6000.0 * 1500 + 10 * 2 * 10 * 1500;
    std::printf("pieces %d\narea sum %.6f\nexpected %.6f\nseconds %.6f\n", parts.count(), sum, expected, best);
    if (argc > 2) {
        std::ofstream out(argv[2]);
        out.precision(12);
        out << "expect areas";
        for (Part* piece : parts)
            out << ' ' << PieceArea(*piece);
        out << "\noriginal\nouter 0 0 0 1500 6000 1500 6000 0\n";
        for (Part* piece : parts) {
            out << "piece\n";
            for (Island* island : piece->islands) {
                if (!island || island->kind == IslandOpen)
                    continue;
                out << (island->kind == IslandOuter ? "outer" : "inner");
                for (IslandPath* path : island->paths)
                    for (PathElement* e : path->elements)
                        out << ' ' << e->startPoint().x << ' ' << e->startPoint().y;
                out << '\n';
            }
        }
    }
    return 0;
}
