// How the island union grows with the part: milliseconds per union, at one size and at ten times it
//   - separate: 5 mm squares 10 mm apart in a square field, 100 and 1,000 of them: nothing merges, and
//     only the boxes should be looked at;
//   - crossing twice: two regular polygons of 1,000 and 10,000 elements, the second moved by half the
//     radius, so that each outline runs half inside the other;
//   - toothed: two saw-toothed outlines of 1,000 and 10,000 elements, the second turned by half a tooth, so
//     that they cross at every tooth.
// Each line gives the quickest of several runs at both sizes (taking turns), the factor between them (linear
// work gives 10) and the islands left afterwards. Before each run the caches are filled with other data, as
// they are when the user asks for a union: otherwise the small part, still cached from its last run, is
// measured against a large one that is not.
// Usage: bench_IslandUnionBench [seconds per figure]   (default 2)

#include "foundation/Trig.h"
#include "geometry/GeometryClasses.h"
#include "geometry/Island.h"
#include "geometry/IslandUnion.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

double Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

Island* PolygonIsland(const std::vector<Point3>& corners)
{
    auto* island = new Island(IslandOuter);
    auto* path = new IslandPath("CT", 1);
    for (size_t i = 0; i < corners.size(); ++i)
        path->append(LineElement::fromPoints(corners[i], corners[(i + 1) % corners.size()]));
    island->appendPath(path);
    return island;
}

std::unique_ptr<Part> Squares(int count)
{
    auto part = std::make_unique<Part>();
    int side = 1;
    while (side * side < count)
        ++side;
    for (int i = 0; i < count; ++i) {
        double x = 10.0 * (i % side), y = 10.0 * (i / side);
        part->appendIsland(PolygonIsland({Point3(x, y), Point3(x, y + 5), Point3(x + 5, y + 5), Point3(x + 5, y)}));
    }
    return part;
}

// Clockwise, about (cx, 0); every second corner drawn in by the tooth depth.
std::vector<Point3> Ring(int elements, double radius, double cx, double turn, double tooth)
{
    std::vector<Point3> corners;
    for (int i = 0; i < elements; ++i) {
        double a = turn - 360.0 * i / elements;
        double r = i % 2 ? radius * (1 - tooth) : radius;
        corners.emplace_back(cx + r * cosd(a), r * sind(a));
    }
    return corners;
}

std::unique_ptr<Part> CrossingTwice(int elements)
{
    auto part = std::make_unique<Part>();
    part->appendIsland(PolygonIsland(Ring(elements, 1000, 0, 0, 0)));
    part->appendIsland(PolygonIsland(Ring(elements, 1000, 500, 0, 0)));
    return part;
}

std::unique_ptr<Part> Toothed(int elements)
{
    auto part = std::make_unique<Part>();
    part->appendIsland(PolygonIsland(Ring(elements, 1000, 0, 0, 0.002)));
    part->appendIsland(PolygonIsland(Ring(elements, 1000, 0, 180.0 / elements, 0.002)));
    return part;
}

// Writes more than the processor caches hold.
void EvictCaches()
{
    static std::vector<char> other(32 << 20, 1);
    static char round = 0;
    ++round;
    for (size_t k = 0; k < other.size(); k += 64)
        other[k] = round;
}

// One union of a new part of the size: its milliseconds, and the islands it left.
double Once(const std::function<std::unique_ptr<Part>(int)>& make, int size, int& islands)
{
    auto part = make(size);
    EvictCaches();
    double start = Now();
    IslandUnion merge(*part);
    double took = Now() - start;
    islands = part->islandCount();
    return 1000 * took;
}

} // namespace

int main(int argc, char** argv)
{
    double seconds = argc > 1 ? std::atof(argv[1]) : 2;
    if (!(seconds > 0))
        seconds = 2;
    RegisterGeometryClasses();
    struct Case {
        const char* name;
        std::function<std::unique_ptr<Part>(int)> make;
        int size;
    } cases[] = {
        {"separate squares", Squares, 100},
        {"outlines crossing twice", CrossingTwice, 1000},
        {"toothed outlines", Toothed, 1000},
    };
    std::printf("IslandUnion, milliseconds per union\n");
    std::printf("%-26s %8s %12s %8s %12s %8s %8s\n", "", "size", "ms", "size", "ms", "factor", "islands");
    bool within = true;
    for (const Case& c : cases) {
        // The two sizes take turns, so that a busy spell of the machine meets both; each keeps its quickest.
        int small = 0, large = 0, runs = 0;
        double a = 0, b = 0, start = Now();
        do {
            double x = Once(c.make, c.size, small), y = Once(c.make, 10 * c.size, large);
            a = runs == 0 ? x : std::min(a, x);
            b = runs == 0 ? y : std::min(b, y);
            ++runs;
        } while (Now() - start < seconds || runs < 5);
        double factor = b / a;
        within = within && factor <= 15;
        std::printf("%-26s %8d %12.3f %8d %12.3f %8.1f %4d/%-4d\n", c.name, c.size, a, 10 * c.size, b, factor, small,
                    large);
    }
    std::printf("ten times the size within fifteen times the time: %s\n", within ? "yes" : "no");
    return 0;
}
