// How fast nesting can ask whether two parts overlap at an offset (Part::overlapsAt): calls per second
// for parts of 50, 200 and 1,000 elements, each a regular polygon with a round hole, against a copy of
// itself
//   - box-rejected: the copy far away, the box test answers;
//   - beside: the copy off to one corner, the boxes overlap but the outlines stay apart;
//   - full: the copy shrunk by 2 % inside the part, so every element near the other outline is intersected
//     with it and no crossing ends the walk early.
// Each figure is taken twice: with the box tree of the other island's elements (after) and with the walk
// of every pair it replaced (before); the last column is the growth of the full figure's time per 10x.
// Usage: bench_PartOverlapBench [seconds per figure]   (default 0.3)

#include "foundation/Trig.h"
#include "geometry/CircleElement.h"
#include "geometry/GeometryClasses.h"
#include "geometry/Island.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

double Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A clockwise polygon of n - 1 sides round the origin and a hole: n elements in all.
std::unique_ptr<Part> PolygonPart(int elements, double radius)
{
    int sides = elements - 1;
    auto* outline = new Island(IslandOuter);
    auto* path = new IslandPath("CT", 1);
    for (int i = 0; i < sides; ++i) {
        double a = -360.0 * i / sides, b = -360.0 * (i + 1) / sides;
        path->append(new LineElement(radius * cosd(a), radius * sind(a), radius * cosd(b), radius * sind(b)));
    }
    outline->appendPath(path);
    auto* hole = new Island(IslandInner);
    auto* round = new IslandPath("CT", 1);
    round->append(new CircleElement(0, 0, radius / 4, 0, 0));
    hole->appendPath(round);
    auto part = std::make_unique<Part>();
    part->appendIsland(outline);
    part->appendIsland(hole);
    return part;
}

// Calls per second, and the answer the calls gave.
double Rate(Part& part, Part& other, const Point3& offset, double seconds, int& answer)
{
    long long calls = 0;
    double start = Now(), elapsed = 0;
    do {
        for (int i = 0; i < 16; ++i)
            answer = part.overlapsAt(other, offset, 0, true, false);
        calls += 16;
        elapsed = Now() - start;
    } while (elapsed < seconds);
    return calls / elapsed;
}

} // namespace

int main(int argc, char** argv)
{
    double seconds = argc > 1 ? std::atof(argv[1]) : 0.3;
    if (!(seconds > 0))
        seconds = 0.3;
    RegisterGeometryClasses();
    double radius = 100;
    std::printf("Part::overlapsAt, calls per second (overlap distance of the set-up: 25)\n");
    std::printf("%10s %14s %14s %14s %14s %14s %10s\n", "elements", "box-rejected", "beside before", "beside after",
                "full before", "full after", "growth");
    double previousFull = 0;
    int previousElements = 0;
    for (int elements : {50, 200, 1000}) {
        auto part = PolygonPart(elements, radius);
        auto copy = PolygonPart(elements, radius);
        auto inner = PolygonPart(elements, radius * 0.98);
        int apart = 1, beside = 1, full = 1, besidePlain = 1, fullPlain = 1;
        double apartRate = Rate(*part, *copy, Point3(10 * radius, 0), seconds, apart);
        Island::plainCrossingSearch = true;
        double besidePlainRate = Rate(*part, *copy, Point3(1.5 * radius, 1.5 * radius), seconds, besidePlain);
        double fullPlainRate = Rate(*part, *inner, Point3(0, 0), seconds, fullPlain);
        Island::plainCrossingSearch = false;
        double besideRate = Rate(*part, *copy, Point3(1.5 * radius, 1.5 * radius), seconds, beside);
        double fullRate = Rate(*part, *inner, Point3(0, 0), seconds, full);
        // Time per call grows by this for ten times the elements.
        double growth = previousFull > 0 ? std::pow(previousFull / fullRate,
                                                    1.0 / std::log10(double(elements) / previousElements))
                                         : 0;
        std::printf("%10d %14.0f %14.0f %14.0f %14.0f %14.0f %9.1fx\n", elements, apartRate, besidePlainRate,
                    besideRate, fullPlainRate, fullRate, growth);
        previousFull = fullRate;
        previousElements = elements;
        if (apart || beside || full || besidePlain || fullPlain) {
            std::printf("unexpected overlap answer (%d %d %d)\n", apart, beside, full);
            return 1;
        }
    }
    return 0;
}
