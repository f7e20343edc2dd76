// Time of a common-line build: rows of 2 to 50 abutting rectangles (100 x 60, one cut width of 2 apart),
// and a sheet of 200 parts (a 20 x 10 grid of 40 x 30 rectangles) built from its islands as the nest
// sheet's derived layouts do. Prints the islands in and out and the seconds.
// Usage: bench_CommonLineBench [repetitions]   (default 3; the figures are the best of them)

#include "geometry/bench/BenchCuttingLayer.h"
#include "geometry/CommonLineBuilder.h"
#include "geometry/GeometryClasses.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

double ClNow()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

Island* ClRectangle(double x, double y, double w, double h)
{
    auto* island = new Island(IslandOuter);
    auto* path = new IslandPath("CT");
    Point3 c[4] = {Point3(x, y), Point3(x, y + h), Point3(x + w, y + h), Point3(x + w, y)};
    for (int k = 0; k < 4; ++k)
        path->append(LineElement::fromPoints(c[k], c[(k + 1) % 4]));
    island->appendPath(path);
    return island;
}


// Best time of the repetitions for a grid of columns x rows; out: the islands returned (0 when refused).
double ClTime(int columns, int rows, double w, double h, int repetitions, int& out)
{
    const double cut = 2.0;
    double best = 1e30;
    for (int r = 0; r < repetitions; ++r) {
        DynPtrArray<Island> islands(true);
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < columns; ++i)
                islands.insertAt(ClRectangle(i * (w + cut), j * (h + cut), w, h));
        DynPtrArray<Island> result(true);
        CommonLineBuilder builder;
        builder.setParameters(cut / 2, 0.01, 0);
        double start = ClNow();
        builder.buildFromIslands(islands, result, nullptr);
        best = std::min(best, ClNow() - start);
        out = result.count();
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    RegisterGeometryClasses();
    RegisterBenchCuttingLayer();
    std::printf("%-28s %6s %6s %10s\n", "layout", "in", "out", "seconds");
    for (int n : {2, 5, 10, 20, 50}) {
        int out = 0;
        double seconds = ClTime(n, 1, 100, 60, repetitions, out);
        std::printf("row of %-21d %6d %6d %10.4f\n", n, n, out, seconds);
    }
    int out = 0;
    double seconds = ClTime(20, 10, 40, 30, repetitions, out);
    std::printf("%-28s %6d %6d %10.4f\n", "sheet of 200 (20 x 10)", 200, out, seconds);
    return 0;
}
