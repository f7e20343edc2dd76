// The costs of the geometry on a large part: a toothed outline of about 10,000 elements beside the same
// outline of about 1,000, for every operation that walks or splits the contour. A cost that grows faster
// than the outline shows as a ratio well above 10; the bound is 15. DXF output is also set beside storing
// the same part in an archive (bound: 5 times).
// Usage: bench_GeometryBench [large element count]   (default 10,000; the small outline is a tenth)

#include "foundation/Archive.h"
#include "geometry/ArcElement.h"
#include "geometry/ElementIterator.h"
#include "geometry/GapSet.h"
#include "geometry/GeometryClasses.h"
#include "geometry/GeometryHooks.h"
#include "geometry/Island.h"
#include "geometry/LeadBuilder.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

double Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A clockwise outline whose top edge is a row of teeth, each a sharp peak (a corner loop's place), a flat
// and a round bump: four elements a tooth, closed by three lines below.
Part* ToothedPart(int elements)
{
    int teeth = std::max(1, (elements - 3) / 4);
    auto* outline = new Island(IslandOuter);
    auto* top = new IslandPath("CT", 1);
    for (int i = 0; i < teeth; ++i) {
        double x = 5.0 * i;
        top->append(new LineElement(x, 0, x + 1, 3));
        top->append(new LineElement(x + 1, 3, x + 2, 0));
        top->append(new LineElement(x + 2, 0, x + 3, 0));
        top->append(new ArcElement(x + 4, 0, 1, 180, 0, 1));
    }
    double end = 5.0 * teeth;
    top->append(new LineElement(end, 0, end, -50));
    top->append(new LineElement(end, -50, 0, -50));
    top->append(new LineElement(0, -50, 0, 0));
    outline->appendPath(top);
    auto* part = new Part;
    part->name = "BENCH";
    part->appendIsland(outline);
    return part;
}

Lead PlainLeads()
{
    Lead lead;
    lead.inKind = 1;
    lead.inLength = 5;
    lead.outKind = 1;
    lead.outLength = 5;
    return lead;
}

Lead LoopLeads()
{
    Lead lead = PlainLeads();
    lead.loopKind = 2;
    lead.loopSize = 0.5;
    lead.loopAngle = 60;
    return lead;
}

struct Fixture {
    std::unique_ptr<Part> part;
    std::string folder;
    int elements = 0;
    int batch = 1;   // copies worked on in one timing, so that both sizes time alike amounts of work
};

// Each operation gets fresh copies of the part; only the operation is timed, and the figure is the time
// per part. Best of the runs: the machine is shared.
double Time(Fixture& fixture, int runs, const std::function<void(Part&)>& operation)
{
    double best = 1e9;
    for (int run = 0; run < runs; ++run) {
        std::vector<std::unique_ptr<Part>> copies;
        for (int i = 0; i < fixture.batch; ++i)
            copies.emplace_back(fixture.part->clone(0));
        double start = Now();
        for (auto& copy : copies)
            operation(*copy);
        best = std::min(best, (Now() - start) / fixture.batch);
    }
    return best;
}

Island& Outline(Part& part)
{
    return *part.island(0);
}

void CornerLoops(Part& part)
{
    Lead lead = LoopLeads();
    Outline(part).applyLeads(lead);
}

void Leads(Part& part)
{
    // Built, then built again for the other direction, as reversing an island does.
    Lead lead = PlainLeads();
    Outline(part).applyLeads(lead);
    Outline(part).reverse(true);
}

void Gaps(Part& part)
{
    Island& island = Outline(part);
    island.setGaps(2, 20, 0, nullptr);
    island.markGaps();
    if (island.cutGapsAtMarks() != 20)
        std::printf("    (gaps not cut as laid out)\n");
}

void Polygonise(Part& part)
{
    ElementIterator it(MaskContour, &Outline(part));
    do {
        ElementIterator next(it);
        it.polygonise(0.01, &next);
        if (next.isBefore(it) || next.equals(it))
            break;
        it = next;
    } while (it.isValid());
}

void Offset(Part& part)
{
    for (IslandPath* path : Outline(part).paths)
        path->offsetPath(0.2, 1);
}

void IteratorWalk(Part& part)
{
    Island& island = Outline(part);
    ElementIterator it(MaskContour, &island);
    int n = 0;
    do
        ++n;
    while (!it.advance());
    // Along the contour in a hundred steps, as the gap layout walks.
    ElementIterator walk(MaskContour, &island);
    Point3 at = walk.element()->startPoint();
    double step = island.length(MaskContour) / 100;
    for (int i = 0; i < 99; ++i)
        walk.walkDistance(step, at);
    if (n != it.count())
        std::printf("    (walk counted %d of %d)\n", n, it.count());
}

std::string ArchivePath(const Fixture& fixture)
{
    return fixture.folder + "/bench-" + std::to_string(fixture.elements) + ".prt";
}

void WritePart(const Fixture& fixture, Part& part)
{
    Archive archive(ArchivePath(fixture).c_str(), ArchiveWrite, 1);
    archive.writeObject(&part);
    archive.close();
}

void ReadPart(const Fixture& fixture)
{
    Archive archive(ArchivePath(fixture).c_str(), ArchiveRead, 1, ArchiveEndOfFile);
    std::unique_ptr<Part> back(archive.readObjectAs<Part>());
    if (!back || back->length(MaskContour) <= 0)
        std::printf("    (part not read back)\n");
}

void WriteDxf(const Fixture& fixture, Part& part)
{
    std::string path = fixture.folder + "/bench-" + std::to_string(fixture.elements) + ".dxf";
    if (part.writeDxf(path.c_str(), true) != 1)
        std::printf("    (DXF not written)\n");
}

struct Row {
    const char* name;
    std::function<double(Fixture&)> measure;
};

} // namespace

int main(int argc, char** argv)
{
    RegisterGeometryClasses();
    TheGeometryHooks().shapeLeads = &LeadBuilder::shapeIsland;
    int large = argc > 1 ? std::max(100, std::atoi(argv[1])) : 10000;
    std::string folder = (std::filesystem::temp_directory_path() / "geometry-bench").string();
    std::filesystem::create_directories(folder);

    Fixture small{std::unique_ptr<Part>(ToothedPart(large / 10)), folder, large / 10, 10};
    Fixture big{std::unique_ptr<Part>(ToothedPart(large)), folder, large, 1};
    const int runs = 5;
    const Row rows[] = {
        {"corner loops", [&](Fixture& f) { return Time(f, runs, CornerLoops); }},
        {"leads", [&](Fixture& f) { return Time(f, runs, Leads); }},
        {"gaps (20)", [&](Fixture& f) { return Time(f, runs, Gaps); }},
        {"polygonise", [&](Fixture& f) { return Time(f, runs, Polygonise); }},
        {"offset", [&](Fixture& f) { return Time(f, runs, Offset); }},
        {"iterator walk", [&](Fixture& f) { return Time(f, runs, IteratorWalk); }},
        {"part write", [&](Fixture& f) { return Time(f, runs, [&](Part& p) { WritePart(f, p); }); }},
        {"part read",
         [&](Fixture& f) {
             WritePart(f, *f.part);
             return Time(f, runs, [&](Part&) { ReadPart(f); });
         }},
        {"DXF write", [&](Fixture& f) { return Time(f, runs, [&](Part& p) { WriteDxf(f, p); }); }},
    };

    std::printf("Geometry benchmark: toothed outline of %d and %d elements, ms per part (best of %d; the small\n"
                "part is timed ten copies at a time)\n",
                ElementIterator(MaskContour, &Outline(*small.part)).count(),
                ElementIterator(MaskContour, &Outline(*big.part)).count(), runs);
    for (Fixture* f : {&small, &big}) {
        std::unique_ptr<Part> copy(f->part->clone(0));
        CornerLoops(*copy);
        int loops = 0;
        for (IslandPath* path : Outline(*copy).paths)
            loops += path->isJoinedLeads() ? 1 : 0;
        std::printf("  %d elements: %d loop paths at the corners\n", f->elements, loops);
    }
    std::printf("  %-16s %12s %12s %8s  %s\n", "operation", "small ms", "large ms", "ratio", "bound 15");
    bool within = true;
    double partWrite = 0, dxfWrite = 0;
    for (const Row& row : rows) {
        double a = row.measure(small);
        double b = row.measure(big);
        double ratio = b / std::max(a, 1e-6);
        bool ok = ratio <= 15;
        within = within && ok;
        std::printf("  %-16s %12.2f %12.2f %8.1f  %s\n", row.name, a * 1e3, b * 1e3, ratio, ok ? "ok" : "OVER");
        if (std::string(row.name) == "part write")
            partWrite = b;
        if (std::string(row.name) == "DXF write")
            dxfWrite = b;
    }
    double dxfRatio = dxfWrite / std::max(partWrite, 1e-6);
    std::printf("  DXF write against part write, large outline: %.1f times (bound 5) %s\n", dxfRatio,
                dxfRatio <= 5 ? "ok" : "OVER");
    return within && dxfRatio <= 5 ? 0 : 1;
}
