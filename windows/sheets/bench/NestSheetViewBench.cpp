// The nest sheet view's costs: one paint of a sheet of many parts (also with 20 shear lines and in three
// strips), one move step of a selected part with
// its collision tests, a step and repeat of 100 copies on a 3000 x 1500 sheet, and the bytes an undo step
// keeps per edit.
// Usage: bench_NestSheetViewBench [parts] [elements per part]   (default 300 x 200; needs a display)

#include "controls/ScrollBar.h"
#include "controls/bench/BenchHost.h"
#include "cutpaths/CutPathClasses.h"
#include "database/Database.h"
#include "foundation/Trig.h"
#include "framework/Application.h"
#include "framework/LayoutRule.h"
#include "geometry/ArcElement.h"
#include "geometry/GeometryClasses.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"
#include "jobs/Job.h"
#include "jobs/JobClasses.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "nesting/ChopLine.h"
#include "nesting/NestOptions.h"
#include "nesting/NestingClasses.h"
#include "nesting/Sheet.h"
#include "tables/machines/ColourTable.h"
#include "tables/machines/MachineTables.h"
#include "tables/machines/RectangleParts.h"
#include "windows/sheets/NDetailSheetView.h"

#include <windows.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double PartSize = 180;
constexpr double Pitch = 200;

// A closed outline of n elements round a circle: lines with an arc at every fourth place.
Part* OutlinePart(int n)
{
    auto* path = new IslandPath("CT", 0);
    const double c = PartSize / 2, r = PartSize / 2;
    for (int i = 0; i < n; ++i) {
        const double a = 360.0 * i / n, b = 360.0 * (i + 1) / n;
        if (i % 4 == 3)
            path->append(new ArcElement(c, c, r, a, b, 0));
        else
            path->append(LineElement::fromPoints(Point3(c + r * cosd(a), c + r * sind(a)),
                                                 Point3(c + r * cosd(b), c + r * sind(b))));
    }
    auto* island = new Island(IslandOuter);
    island->appendPath(path);
    auto* part = new Part;
    part->appendIsland(island);
    return part;
}

JobPart* AddPart(Job& job, Part* geometry, int pieces)
{
    auto* item = new JobItem;
    auto* part = new JobPart(item, geometry, 0, 0, 1, pieces, 0);
    part->number = 1;
    item->parts.insertAt(part);
    job.items.insertAt(item);
    return part;
}

double Milliseconds(Clock::time_point start, int count)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / count;
}

} // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    const int elements = argc > 2 ? std::max(4, std::atoi(argv[2])) : 200;
    SetTheApp(new Application(GetModuleHandleA(nullptr)));
    InstallScrollBarHooks();
    RegisterGeometryClasses();
    RegisterMachineTables();
    RegisterJobClasses();
    RegisterCutPathClasses();
    RegisterNestingClasses();
    ColoursOf(GetDatabase()).supplyDefaults();
    InstalledNestOptions().partGap = 10;

    Job job;
    const int columns = int(std::ceil(std::sqrt(count * 4.0 / 3.0)));
    const int rows = (count + columns - 1) / columns;
    auto* big = new Sheet(0, 0, MakeRectanglePart(Extent::fromBounds(0, 0, columns * Pitch, rows * Pitch + Pitch),
                                                  IslandOuter, "CT", 0), nullptr, nullptr);
    job.sheets.insertAt(big);
    for (int i = 0; i < count; ++i) {
        JobPart* part = AddPart(job, OutlinePart(elements), 1);
        big->layouts.addLayout(part, Point3((i % columns) * Pitch, (i / columns) * Pitch), 0, true, 1, 0, 0);
    }
    BenchHost host("Nest sheet view");
    DynPtrArray<NestEditStep> undos(true), redos(true);
    auto* view = new NDetailSheetView(&host, LayoutRule::constructWithRect(IntRect(0, 0, 780, 600)),
                                      WS_CHILD | WS_VISIBLE, &job, nullptr);
    if (!view->handle()) {
        std::fprintf(stderr, "no window could be made: the benchmark needs a display\n");
        return 1;
    }
    view->setSheet(big, &undos, &redos, 1);
    PumpBenchMessages();
    std::printf("sheet of %d parts x %d elements (%d elements)\n", count, elements, count * elements);

    const int paints = 10;
    Clock::time_point start = Clock::now();
    for (int i = 0; i < paints; ++i) {
        view->invalidate();
        view->update();
    }
    std::printf("  paint of the whole sheet: %.1f ms\n", Milliseconds(start, paints));

    // 20 shear lines, ten each way between the rows and columns: the first paint works their cut segments
    // out, the others draw them.
    for (int i = 1; i <= 10; ++i) {
        big->addChopLine(new ChopLine(Pitch * i - 5, true));
        big->addChopLine(new ChopLine(Pitch * i - 5, false));
    }
    view->refreshSheet();
    start = Clock::now();
    view->invalidate();
    view->update();
    const double first = Milliseconds(start, 1);
    start = Clock::now();
    for (int i = 0; i < paints; ++i) {
        view->invalidate();
        view->update();
    }
    std::printf("  paint with 20 shear lines (shear lines): first %.1f ms, then %.1f ms\n", first,
                Milliseconds(start, paints));
    big->clearChopLines();

    // Three strips: the outline is the first strip's box and the copies are a strip length apart.
    big->stripSettings.mode = 1;
    big->stripSettings.count = 3;
    big->stripSettings.length = big->extent(true).height() / 3;
    view->refreshSheet();
    start = Clock::now();
    for (int i = 0; i < paints; ++i) {
        view->invalidate();
        view->update();
    }
    std::printf("  paint of three strips: %.1f ms\n", Milliseconds(start, paints));
    big->stripSettings.mode = 0;
    view->refreshSheet();

    // The part on the free row above the others moves right and left.
    JobPart* mover = AddPart(job, OutlinePart(elements), 1);
    big->layouts.addLayout(mover, Point3(0, rows * Pitch + 10), 0, true, 1, 0, 0);
    view->refreshSheet();
    view->beginChange("Move");
    view->select(big->layouts.count() - 1);
    const int steps = 50;
    start = Clock::now();
    for (int i = 0; i < steps; ++i)
        view->moveSelection(Point3(i % 2 ? -5 : 5, 0));
    std::printf("  one move step with its collision tests: %.2f ms\n", Milliseconds(start, steps));
    view->deselect(-1, 1);
    view->commitChange(1);
    if (undos.count() > 0)
        std::printf("  undo step of one move on this sheet: %d bytes\n", undos.at(undos.count() - 1)->byteSize());

    // 100 copies of a 19.99 wide part along a 3000 x 1500 sheet.
    Job stepJob;
    auto* sheet = new Sheet(0, 0, MakeRectanglePart(Extent::fromBounds(0, 0, 3000, 1500), IslandOuter, "CT", 0),
                            nullptr, nullptr);
    stepJob.sheets.insertAt(sheet);
    JobPart* small = AddPart(stepJob, MakeRectanglePart(Extent::fromBounds(0, 0, 19.99, 50), IslandOuter, "CT", 0), 200);
    sheet->layouts.addLayout(small, Point3(0, 10), 0, true, 1, 0, 0);
    view->setSheet(sheet, &undos, &redos, 0);
    view->select(0);
    start = Clock::now();
    const int copies = view->stepAndRepeat(2, 0);
    std::printf("  step and repeat on 3000 x 1500: %d copies in %.1f ms\n", copies, Milliseconds(start, 1));
    view->deselect(-1, 1);
    if (undos.count() > 0)
        std::printf("  undo step of the step and repeat: %d bytes\n", undos.at(undos.count() - 1)->byteSize());
    view->setSheet(nullptr, nullptr, nullptr, 0);
    return 0;
}
