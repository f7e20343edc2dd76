// How long the part checker takes to prepare a drawing of loose elements (PartChecker::runRounds): 1,000 to
// 100,000 elements of regular polygons of 100 sides (every tenth polygon a hole in its neighbour's place),
// shuffled and half of them reversed,
//   - in one island, as a drawing read as one block;
//   - each in an island of its own, as the DXF reader leaves them.
// Prints the elements, the contours made, the answer and the time with the end-point searches walking the
// entries themselves (before) and their flat copy of the points (after), and the after time's growth per 10x.
// Each time is the smallest of the repetitions (the machine is shared).
// Usage: bench_PartCheckerBench [largest element count] [repetitions]   (default 100000, 1)

#include "geometry/bench/BenchCuttingLayer.h"
#include "foundation/Trig.h"
#include "geometry/GeometryClasses.h"
#include "geometry/Island.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"
#include "geometry/PartChecker.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

namespace {

double Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

constexpr int BenchSides = 100;

// The polygons' edges: outlines on a grid, and in every tenth cell a smaller polygon inside the outline.
std::vector<PathElement*> Edges(int elements, std::mt19937& random)
{
    std::vector<PathElement*> edges;
    int polygons = std::max(1, elements / BenchSides);
    int columns = int(std::ceil(std::sqrt(double(polygons))));
    for (int k = 0; k < polygons; ++k) {
        double cx = 300.0 * (k % columns), cy = 300.0 * (k / columns);
        double radius = k % 10 == 9 ? 60 : 120;
        if (k % 10 == 9)
            cx -= 300;   // the hole goes into the previous cell's outline
        for (int i = 0; i < BenchSides; ++i) {
            double a = 360.0 * i / BenchSides, b = 360.0 * (i + 1) / BenchSides;
            edges.push_back(new LineElement(cx + radius * cosd(a), cy + radius * sind(a), cx + radius * cosd(b),
                                            cy + radius * sind(b)));
        }
    }
    std::shuffle(edges.begin(), edges.end(), random);
    for (PathElement* edge : edges)
        if (random() % 2)
            edge->reverse();
    return edges;
}

std::unique_ptr<Part> Drawing(int elements, bool islandEach, std::mt19937& random)
{
    auto part = std::make_unique<Part>();
    Island* island = nullptr;
    for (PathElement* edge : Edges(elements, random)) {
        if (!island || islandEach) {
            island = new Island(IslandOpen);
            island->appendPath(new IslandPath("CT"));
            part->appendIsland(island);
        }
        island->path(0)->append(edge);
    }
    return part;
}


} // namespace

int main(int argc, char** argv)
{
    int largest = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int repetitions = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
    RegisterGeometryClasses();
    RegisterBenchCuttingLayer();
    std::printf("%-22s %9s %9s %7s %12s %12s %8s\n", "drawing", "elements", "contours", "answer", "before", "after",
                "growth");
    for (bool islandEach : {false, true}) {
        double previous = 0;
        for (int elements = 1000; elements <= largest; elements *= 10) {
            double seconds[2] = {1e9, 1e9};
            int answers[2] = {0, 0}, contours = 0;
            for (int r = 0; r < repetitions; ++r)
                for (int plain = 1; plain >= 0; --plain) {
                    std::mt19937 random{static_cast<unsigned>(elements)};
                    auto part = Drawing(elements, islandEach, random);
                    double start = Now();
                    PartChecker checker(part.get());
                    checker.index.plainScan = plain != 0;
                    answers[plain] = checker.runRounds(true);
                    seconds[plain] = std::min(seconds[plain], Now() - start);
                    contours = part->islandCount();
                }
            const double after = seconds[0];
            char growth[16] = "-";
            if (previous > 0)
                std::snprintf(growth, sizeof growth, "%.1fx", after / previous);
            std::printf("%-22s %9d %9d %7d %10.3f s %10.3f s %8s%s\n", islandEach ? "an island per element" : "one island",
                        elements, contours, answers[0], seconds[1], after, growth,
                        answers[0] == answers[1] ? "" : "  (answers differ)");
            std::fflush(stdout);
            previous = after;
        }
    }
    return 0;
}
