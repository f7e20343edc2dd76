// How long the part checker takes to prepare a drawing of loose elements (PartChecker::runRounds): 1,000 to
// 100,000 elements of regular polygons of 100 sides (every tenth polygon a hole in its neighbour's place),
// shuffled and half of them reversed,
//   - in one island, as a drawing read as one block;
//   - each in an island of its own, as the DXF reader leaves them.
// Prints the elements, the contours made, the answer and the time.
// Usage: bench_PartCheckerBench [largest element count]   (default 100000)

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
    RegisterGeometryClasses();
    RegisterBenchCuttingLayer();
    std::printf("%-22s %9s %9s %7s %10s\n", "drawing", "elements", "contours", "answer", "runRounds");
    for (bool islandEach : {false, true}) {
        for (int elements = 1000; elements <= largest; elements *= 10) {
            std::mt19937 random{static_cast<unsigned>(elements)};
            auto part = Drawing(elements, islandEach, random);
            double start = Now();
            PartChecker checker(part.get());
            int answer = checker.runRounds(true);
            double seconds = Now() - start;
            std::printf("%-22s %9d %9d %7d %8.3f s\n", islandEach ? "an island per element" : "one island", elements,
                        part->islandCount(), answer, seconds);
            std::fflush(stdout);
        }
    }
    return 0;
}
