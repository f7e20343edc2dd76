// Time of simplify on a part of 10,000 elements, without a window: 100 circles of radius 50, each drawn as
// 100 chords, fitted by the path reducer at the simplify settings' first values (tolerances 0.1, angle 20,
// length tolerance 0.001). Prints the elements in and out and the seconds.
// Usage: bench_SimplifyBench [repetitions]   (default 3; the figure is the best of them)

#include "database/PersistentClasses.h"
#include "editor/CommonBlock.h"
#include "foundation/bench/BenchTiming.h"
#include "geometry/ArcFitter.h"
#include "geometry/GeometryClasses.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

Part* ChordedCircles(int circles, int chords)
{
    auto* part = new Part;
    for (int c = 0; c < circles; ++c) {
        const double cx = 120.0 * (c % 10), cy = 120.0 * (c / 10);
        auto* path = new IslandPath("CT");
        for (int k = 0; k < chords; ++k) {
            const double a = 2 * 3.14159265358979323846 * k / chords, b = 2 * 3.14159265358979323846 * (k + 1) / chords;
            path->append(new LineElement(cx + 50 * std::cos(a), cy + 50 * std::sin(a), cx + 50 * std::cos(b),
                                         cy + 50 * std::sin(b)));
        }
        auto* island = new Island(IslandInner);
        island->appendPath(path);
        part->appendIsland(island);
    }
    return part;
}

}  // namespace

int main(int argc, char** argv)
{
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    RegisterPersistentClasses();
    RegisterGeometryClasses();
    std::unique_ptr<Part> part(ChordedCircles(100, 100));
    int out = 0;
    const double best = BestMilliseconds(repetitions, [&] {
        ArcFitter fitter(part->clone(0), 0.1, 0.1, 0.1, 0.001, 20);
        fitter.run(true, true);
        out = fitter.result ? ContourElementCount(*fitter.result) : 0;
    }) / 1000.0;
    std::printf("%-34s %9s %9s %10s\n", "step", "in", "out", "seconds");
    std::printf("%-34s %9d %9d %10.4f\n", "simplify 10,000 elements", ContourElementCount(*part), out, best);
    return 0;
}
