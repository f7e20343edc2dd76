// Time per island of the contour work that part preparation runs on every part:
//   - the allowance pass with notch application: every edge raised by its allowance, a corner element at
//     every tenth corner, the contour closed again, then a plain notch marker at every tenth corner cut in;
//   - kerf compensation: every edge moved by half a kerf of 2, closed again, checked for crossings.
// Islands are clockwise stars of 100, 1,000 and 10,000 lines (every other corner concave, teeth 10 deep), in
// three families:
//   - all of radius 1,000: the more lines, the sharper the tips, until at 10,000 every tip is a spike the kerf
//     cannot follow and gets a rounding arc, so each line carries more work than at 1,000;
//   - of radius n: every tooth is the tooth of the 1,000 star, so each line has the work it has there and the
//     growth is the passes' own;
//   - of radius n / 10 (1,000 and 10,000 lines; at 100 the inner corners would meet in the centre): every
//     tooth is the spiked tooth of the 10,000 star of the first family, so the growth is the passes' own on
//     the work per line that star has.
// Each figure is the smallest of the repetitions (the machine is shared). Besides the times it prints the
// growth per 10x, the contour elements kerfIsland leaves per line and the blocks it allocates per line, which
// show whether the work per line changed with the size, the growth of kerfIsland's time per element it leaves
// (on the first family the contour it leaves grows 15x from 1,000 to 10,000 lines, by the spikes' arcs), and
// the time to build the kerf's star path by path
// both ways side by side: the path list grown a fixed step of 32 at a time as it was ("before"), and through
// appendPath, which grows it by halves ("after").
// Usage: bench_ContourWorkBench [repetitions]   (default 5; the figures are per island)

#include "foundation/Trig.h"
#include "geometry/GeometryClasses.h"
#include "geometry/GeometryHooks.h"
#include "geometry/Island.h"
#include "geometry/IslandOffset.h"
#include "geometry/LineElement.h"
#include "geometry/NotchApplier.h"
#include "geometry/NotchElement.h"
#include "foundation/MemoryPool.h"
#include "geometry/ElementIterator.h"
#include "geometry/Part.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

double Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The stand-in machine: every layer's kerf is 2.
struct BenchMachine {
    const Machine* asMachine() const { return reinterpret_cast<const Machine*>(this); }
};

// A clockwise star of n lines about the radius with teeth 10 deep, every edge on a path of its own with a pending
// allowance of 2; with markers, a corner element after every tenth edge and a plain notch after every tenth
// edge after that.
Island* Star(int n, bool markers, double radius, bool fixedStep = false)
{
    auto* island = new Island(IslandOuter);
    std::vector<Point3> points;
    for (int i = 0; i < n; ++i) {
        const double a = -360.0 * i / n;
        const double r = i % 2 ? radius - 10 : radius;
        points.emplace_back(r * cosd(a), r * sind(a));
    }
    for (int i = 0; i < n; ++i) {
        auto* path = new IslandPath("CT", 1);
        path->append(LineElement::fromPoints(points[size_t(i)], points[size_t((i + 1) % n)]));
        path->setPathValue(2);
        if (markers && i % 10 == 0)
            path->append(new PlaceholderElement(i % 20 == 0 ? 5.0 : 0.0));
        if (markers && i % 10 == 5)
            path->append(new NotchElement(3, 60, 1, 0));
        if (fixedStep) {
            island->paths.insertAt(path, -1);
            island->invalidate(true);
        } else {
            island->appendPath(path);
        }
    }
    return island;
}

} // namespace

int main(int argc, char** argv)
{
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    RegisterGeometryClasses();
    TheGeometryHooks().toolKerfWidth = [](const Machine&, const char*, int, int) { return 2.0; };
    BenchMachine machine;
    std::printf("%-12s %8s %13s %7s %9s %7s %11s %12s %6s %11s %14s %7s %13s %7s\n", "stars", "elements",
                "allowance ms", "growth", "kerf ms", "growth", "kerf out/el", "growth/out", "bound", "kerf allocs",
                "build before", "growth", "build after", "growth");
    auto growth = [](double now, double before) {
        return before > 0 ? std::to_string(now / before).substr(0, 5) + "x" : std::string("-");
    };
    struct Family {
        const char* name;
        double radiusPerLine;   // 0: radius 1,000 at every size
        int smallest;
    };
    for (const Family& family : {Family{"radius 1000", 0, 100}, Family{"radius n", 1, 100},
                                 Family{"radius n/10", 0.1, 1000}}) {
        double previousAllowance = 0, previousKerf = 0, previousFixed = 0, previousHalves = 0, previousPerOut = 0;
        for (int n : {100, 1000, 10000}) {
            if (n < family.smallest)
                continue;
            const double radius = family.radiusPerLine > 0 ? family.radiusPerLine * n : 1000.0;
            double allowance = 1e9, kerf = 1e9, fixed = 1e9, halves = 1e9;
            int left = 0;
            unsigned long long allocations = 0;
            for (int r = 0; r < repetitions; ++r) {
                Part part;
                part.appendIsland(Star(n, true, radius));
                const double t0 = Now();
                IslandOffset pass(1, nullptr, -1, -1);
                pass.applyNotches(part.island(0), 1);
                NotchApplier(&part, nullptr, 0, 0);
                allowance = std::min(allowance, Now() - t0);

                const double b0 = Now();
                delete Star(n, false, radius, true);
                fixed = std::min(fixed, Now() - b0);
                const double b1 = Now();
                std::unique_ptr<Island> island(Star(n, false, radius));
                halves = std::min(halves, Now() - b1);
                const unsigned long long before = TheMemoryPool().allocationCount();
                const double t1 = Now();
                IslandOffset compensation(0, machine.asMachine(), 0, 0);
                compensation.kerfIsland(island.get(), 1, nullptr, 1, 0);
                kerf = std::min(kerf, Now() - t1);
                allocations = TheMemoryPool().allocationCount() - before;
                ElementIterator it(MaskContour, island.get());
                left = it.isValid() ? it.count() : 0;
            }
            // Time per element left, grown by the same 10x of the lines: the pass's growth on its output.
            const double perOut = left > 0 ? kerf / left * n : 0;
            std::printf("%-12s %8d %13.2f %7s %9.2f %7s %11.2f %12s %6s %11.2f %14.2f %7s %13.2f %7s\n", family.name,
                        n, allowance * 1000, growth(allowance, previousAllowance).c_str(), kerf * 1000,
                        growth(kerf, previousKerf).c_str(), double(left) / n, growth(perOut, previousPerOut).c_str(),
                        previousPerOut > 0 ? "12x" : "-", double(allocations) / n, fixed * 1000, growth(fixed, previousFixed).c_str(), halves * 1000,
                        growth(halves, previousHalves).c_str());
            std::fflush(stdout);
            previousAllowance = allowance;
            previousKerf = kerf;
            previousFixed = fixed;
            previousHalves = halves;
            previousPerOut = perOut;
        }
    }
    std::printf("bound: kerf growth/out (the kerf time's growth per 10x of the elements it leaves) <= 12x\n");
    return 0;
}
