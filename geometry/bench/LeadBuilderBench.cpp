// How long the lead builder takes to lead and loop a contour, and how many element pairs its clipping asks
// for crossings, with every contour element asked and with the bounding-box prefilter:
//   - one clockwise star outline of 5,000 lines, every outer point a sharp corner that gets a loop;
//   - a job of 500 parts, each a 100 x 50 outline of 40 lines with a 20 x 10 hole, both led.
// Usage: bench_LeadBuilderBench [repetitions]   (default 5; the figures are per repetition)

#include "foundation/Trig.h"
#include "geometry/GeometryClasses.h"
#include "geometry/Island.h"
#include "geometry/LeadBuilder.h"
#include "geometry/LineElement.h"

#include <chrono>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

double Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A closed path through the points in order, as one island.
Island* PolygonIsland(int kind, const std::vector<Point3>& points)
{
    auto* island = new Island(kind);
    auto* path = new IslandPath("CT", 1);
    for (std::size_t i = 0; i < points.size(); ++i)
        path->append(LineElement::fromPoints(points[i], points[(i + 1) % points.size()]));
    island->appendPath(path);
    return island;
}

// Clockwise, alternating between two radii: elements lines.
std::vector<Point3> Star(int elements, double outer, double inner)
{
    std::vector<Point3> points;
    for (int i = 0; i < elements; ++i) {
        double a = -360.0 * i / elements;
        double r = i % 2 ? inner : outer;
        points.emplace_back(r * cosd(a), r * sind(a));
    }
    return points;
}

// A rectangle with its edges split into pieces: clockwise for an outline, counter-clockwise for a hole.
std::vector<Point3> Rectangle(double x, double y, double w, double h, int piecesPerSide, bool clockwise)
{
    std::vector<Point3> corners = {Point3(x, y), Point3(x, y + h), Point3(x + w, y + h), Point3(x + w, y)};
    if (!clockwise)
        corners = {Point3(x, y), Point3(x + w, y), Point3(x + w, y + h), Point3(x, y + h)};
    std::vector<Point3> points;
    for (std::size_t c = 0; c < corners.size(); ++c) {
        const Point3& a = corners[c];
        const Point3& b = corners[(c + 1) % corners.size()];
        for (int i = 0; i < piecesPerSide; ++i) {
            double t = double(i) / piecesPerSide;
            points.emplace_back(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
        }
    }
    return points;
}

struct Figures {
    double seconds = 0;
    long long tests = 0;
    int paths = 0;
};

// Leads every island of the list once with the prefilter on or off; the islands are made afresh each time
// and only the building is timed.
template <class Make> Figures LeadAll(Make make, const Lead& lead, bool prefilter, int repetitions)
{
    Figures f;
    for (int r = 0; r < repetitions; ++r) {
        std::vector<std::unique_ptr<Island>> islands = make();
        LeadBuilder builder;
        builder.boxPrefilter = prefilter;
        double start = Now();
        for (auto& island : islands) {
            Lead settings(lead);
            builder.shape(*island, settings, false);
        }
        f.seconds += Now() - start;
        f.tests += builder.intersectionTests;
        for (auto& island : islands)
            f.paths += island->pathCount();
    }
    f.seconds /= repetitions;
    f.tests /= repetitions;
    f.paths /= repetitions;
    return f;
}

void Print(const char* what, const Figures& all, const Figures& boxed)
{
    std::printf("%-34s %10.2f ms %12lld tests | prefilter %10.2f ms %12lld tests   (%d paths)\n", what,
                all.seconds * 1000, all.tests, boxed.seconds * 1000, boxed.tests, boxed.paths);
}

}  // namespace

int main(int argc, char** argv)
{
    RegisterGeometryClasses();
    int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    Lead lead;
    lead.inKind = 1;
    lead.inLength = 6;
    lead.outKind = 3;
    lead.outLength = 6;
    lead.overcut = 1;
    lead.loopKind = 3;
    lead.loopSize = 2;
    lead.loopAngle = 30;

    auto star = [] {
        std::vector<std::unique_ptr<Island>> islands;
        islands.emplace_back(PolygonIsland(IslandOuter, Star(5000, 1000, 990)));
        return islands;
    };
    Print("5,000-element contour, loops on", LeadAll(star, lead, false, repetitions),
          LeadAll(star, lead, true, repetitions));

    auto job = [] {
        std::vector<std::unique_ptr<Island>> islands;
        for (int p = 0; p < 500; ++p) {
            double x = (p % 25) * 120.0, y = (p / 25) * 70.0;
            islands.emplace_back(PolygonIsland(IslandOuter, Rectangle(x, y, 100, 50, 10, true)));
            islands.emplace_back(PolygonIsland(IslandInner, Rectangle(x + 40, y + 20, 20, 10, 2, false)));
        }
        return islands;
    };
    Print("500-part job (outline and hole)", LeadAll(job, lead, false, repetitions), LeadAll(job, lead, true, repetitions));
    return 0;
}
