// Item files and parts lists through the frame on a copy of a new installation: the time to save 1,000 job
// items as item files with their pictures, and to read parts lists of 100, 1,000 and 10,000 rows, by the
// reader alone and as the frame imports them into a job (quietly, as the hot folder does).
// Usage: bench_ItemFilesBench [INSTALLATION [ITEMS [ROWS]]]   (default: the build's new-installation,
//        1,000 items, 10,000 rows); the frame's windows need a display (tools/display.sh).

#include "exchange/PartImport.h"
#include "frame/MainFrame.h"
#include "frame/RunApplication.h"
#include "frame/tests/FrameTestKit.h"

#include "foundation/File.h"
#include "framework/MessageBox.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "tables/machines/RectangleParts.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A part item of one 300 x 200 plate, its pieces still to nest.
JobItem* Plate(int number)
{
    auto* item = new JobItem;
    item->itemName.format("Plate %04d", number);
    item->categoryBits = JobCategoryPartItem;
    item->quantity = 2;
    item->addPart(MakeRectanglePart(Extent::fromBounds(0, 0, 300, 200), IslandOuter, "CT", 0), -1, -1, 1);
    return item;
}

}  // namespace

int main(int argc, char** argv)
{
    const String source = argc > 1 ? String(argv[1]) : RunningProgramFolder().plus("../new-installation");
    const int items = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1000;
    const int rows = argc > 3 ? std::max(1, std::atoi(argv[3])) : 10000;
    const String folder = CopyInstallationForBench(source, "item-files-bench");

    FrameTestApplication();
    SetUnattended(true);
    PrepareFrameStart(folder.plus("/"));
    auto frame = std::make_unique<MainFrame>("", nullptr);
    if (!frame->jobIsOpen()) {
        std::printf("the frame opened no job\n");
        return 1;
    }

    // Item files, each with its 64 x 64 picture.
    const String files = folder.plus("/item-files/");
    File(files).createFolder();
    DynPtrArray<JobItem> plates(true);
    for (int i = 0; i < items; ++i)
        plates.insertAt(Plate(i));
    auto start = Clock::now();
    const int written = frame->jobActions().saveItemFiles(plates, files.c_str(), 0, 0, 1, 0);
    const double saving = Seconds(start);
    std::printf("%d item files with pictures saved (of %d): %.2f s, %.2f ms each\n", written, items, saving,
                saving * 1000 / std::max(1, written));

    // Parts lists of rectangles of a hundredth, a tenth and all the rows: read by the importer alone, then
    // imported by the frame into the job, with the growth per 10x.
    double readBefore = 0, importBefore = 0;
    for (const int size : {std::max(1, rows / 100), std::max(1, rows / 10), rows}) {
        const String list = folder.plus("/bench.BIF");
        {
            std::ofstream out(list.c_str(), std::ios::binary);
            for (int i = 0; i < size; ++i)
                out << "RECT,Row " << i << ",,0," << 1 + i % 5 << ",," << 100 + i % 700 << "," << 50 + i % 300 << "\r\n";
        }
        start = Clock::now();
        int read = 0;
        {
            PartImport reader(list.c_str());
            read = reader.importPartList(nullptr, nullptr);
        }
        const double reading = Seconds(start);
        std::printf("a parts list of %d rows read: %d items, %.2f s, %.3f ms a row\n", size, read, reading,
                    reading * 1000 / size);
        const int before = frame->openJobDocument().itemCount();
        start = Clock::now();
        const int imported = frame->importBifFile(list.c_str(), true);
        const double importing = Seconds(start);
        std::printf("the same list imported into the job: %d items (the job holds %d more), %.2f s\n", imported,
                    frame->openJobDocument().itemCount() - before, importing);
        if (importBefore > 0)
            std::printf("  growth for x10 the rows: read x%.1f, imported x%.1f (bound: 10,000 rows imported in 2 s)\n",
                        reading / readBefore, importing / importBefore);
        readBefore = reading;
        importBefore = importing;
    }

    frame.reset();
    File::removeFolder(folder.c_str());
    return 0;
}
