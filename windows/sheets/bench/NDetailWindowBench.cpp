// The sheets window's costs: moving to the next sheet on a job of many sheets (the sheet choice filled
// again, the view bound to the sheet and its history), and refilling the part palette of many parts.
// Usage: bench_NDetailWindowBench [sheets] [parts]   (default 200 x 500; needs a display)

#include "controls/BarHooks.h"
#include "controls/ScrollBar.h"
#include "cutpaths/CutPathClasses.h"
#include "database/Database.h"
#include "framework/Application.h"
#include "framework/CommandEntryList.h"
#include "foundation/TypeRegistry.h"
#include "geometry/GeometryClasses.h"
#include "geometry/Island.h"
#include "jobs/Job.h"
#include "jobs/JobClasses.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "nesting/NestOptions.h"
#include "nesting/NestingClasses.h"
#include "nesting/Sheet.h"
#include "tables/machines/ColourTable.h"
#include "tables/machines/MachineTables.h"
#include "tables/machines/RectangleParts.h"
#include "windows/sheets/NDetailWindow.h"
#include "windows/sheets/NestPartPalette.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;

// Mean time per repetition since start; count must not be 0.
double Milliseconds(Clock::time_point start, int count)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / count;
}

// Empties the message queue without waiting. Called inside the timed loops, it makes the work that
// a step leaves as messages, such as repainting, count towards that step.
void Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

} // namespace

int main(int argc, char** argv)
{
    // A count that is not a number reads as 0 and is raised to 1; the default applies only when
    // the argument is absent.
    const int sheets = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    const int parts = argc > 2 ? std::max(1, std::atoi(argv[2])) : 500;
    SetTheApp(new Application(GetModuleHandleA(nullptr)));
    InstallScrollBarHooks();
    InstallFrameBarHooks();
    RegisterGeometryClasses();
    RegisterMachineTables();
    RegisterJobClasses();
    RegisterCutPathClasses();
    RegisterNestingClasses();
    RegisterType<CommandEntry>(CommandEntry::TypeId);
    RegisterType<CommandEntryList>(CommandEntryList::TypeId);
    ColoursOf(GetDatabase()).supplyDefaults();

    Job job;
    job.lockingEnabled = 0;
    std::vector<JobPart*> all;
    for (int i = 0; i < parts; ++i) {
        auto* item = new JobItem;
        item->itemType = 1;
        // Spreads the sizes over widths 50 to 449 and heights 40 to 339, the same on every run.
        // Part 10 gets 50 + 370 = 420 by 40 + 230 = 270. A pair of sizes comes back only after
        // 1200 parts.
        const double w = 50 + (i * 37) % 400, h = 40 + (i * 53) % 300;
        auto* part = new JobPart(item, MakeRectanglePart(Extent::fromBounds(0, 0, w, h), IslandOuter, "CT", 0), 0, 0,
                                 1, 4, 0);
        part->number = 1;
        item->parts.insertAt(part);
        job.items.insertAt(item);
        all.push_back(part);
    }
    for (int s = 0; s < sheets; ++s) {
        auto* sheet = new Sheet(0, 0, MakeRectanglePart(Extent::fromBounds(0, 0, 3000, 1500), IslandOuter, "CT", 0),
                                nullptr, nullptr);
        // Five parts go on each sheet, taken in turn and starting over at the end of the list.
        // With 200 sheets and 500 parts, sheet 100 begins again at part 0, so each part is placed
        // twice. The spacing of 500 exceeds the widest part, 449.
        for (int k = 0; k < 5; ++k)
            sheet->layouts.addLayout(all[size_t((s * 5 + k) % parts)], Point3(100 + 500 * k, 100), 0, true, 1, 0, 0);
        job.sheets.insertAt(sheet);
    }
    auto* window = new NDetailWindow(nullptr, &InstalledNestOptions(), &job, nullptr);
    // Handles the messages left from making the window now, so that they do not fall into the
    // first measurement.
    Pump();
    std::printf("job of %d sheets and %d parts\n", sheets, parts);

    const int steps = sheets;
    auto start = Clock::now();
    for (int i = 0; i < steps; ++i) {
        window->nextSheet(false);
        Pump();
    }
    std::printf("  next sheet: %.2f ms\n", Milliseconds(start, steps));

    const int refills = 10;
    start = Clock::now();
    for (int i = 0; i < refills; ++i) {
        window->palette()->refill();
        Pump();
    }
    // Prints the count the palette itself reports, not the number of parts asked for.
    std::printf("  palette refill of %d parts: %.2f ms\n", window->palette()->shownCount(), Milliseconds(start, refills));
    // The window was given a pointer to job, a local of main, so it is destroyed while job still
    // exists.
    DestroyWindow(window->handle());
    Pump();
    return 0;
}
