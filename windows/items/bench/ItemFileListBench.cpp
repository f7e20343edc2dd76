// Catalogue folders of 20, 200 and 2,000 item files (each with its picture, as a new installation's are, or
// every Nth): how long the item file list takes to show its first painted rows, to show every row's item, to
// end the pass with the pictures, and to follow one changed file (the refresh and the pass it starts), with
// the growth per 10x.
// Usage: bench_ItemFileListBench [largest files [N]]   (default 2,000 and 1; needs a display)

#include "windows/items/bench/ItemBenchKit.h"
#include "controls/bench/BenchHost.h"
#include "foundation/File.h"
#include "frame/RunApplication.h"
#include "framework/Application.h"
#include "framework/Bitmap.h"
#include "framework/LayoutRule.h"
#include "jobs/JobItem.h"
#include "reports/ReportFieldCatalogue.h"
#include "windows/items/FolderLayout.h"
#include "windows/items/ItemFileList.h"
#include "windows/items/ItemFolderSettings.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

double ItemBenchMilliseconds(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Dispatches messages until the condition holds, waking on every message as a message loop does.
void PumpUntil(const std::function<bool()>& done)
{
    while (!done()) {
        PumpBenchMessages();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 2, QS_ALLINPUT);
    }
    PumpBenchMessages();
}

struct Figures {
    double firstRows = 0, items = 0, pass = 0, refresh = 0;
};

Figures BenchFolder(int files, int pictureEvery)
{
    const String folderPath = BenchTempFolder("item-bench");
    CreateDirectoryA(folderPath.c_str(), nullptr);
    std::unique_ptr<Bitmap> picture(Bitmap::constructDib(IntPoint(64, 64)));
    for (int i = 0; i < files; ++i) {
        JobItem item;
        item.itemName.format("Item %05d", i);
        item.patternNumber = i % 400;
        String path;
        path.format("%sItem %05d.ITM", folderPath.c_str(), i);
        item.saveToFile(path.c_str(), 0);
        if (i % pictureEvery == 0 && picture) {
            ChangeExtension(".bmp", path);
            picture->saveAs(path.c_str(), 24);
        }
    }

    BenchHost host("Item file list");
    ItemFolder folder("Bench", folderPath.c_str(), 1, nullptr);
    auto* list = new ItemFileList(&host, LayoutRule::constructWithRect(IntRect(0, 0, 780, 600)),
                                  WS_CHILD | WS_VISIBLE | LVS_REPORT, 7214, nullptr, false, true, 0, true);
    PumpBenchMessages();

    Figures figures;
    Clock::time_point start = Clock::now();
    list->setFolder(&folder, true);
    UpdateWindow(list->handle());
    figures.firstRows = ItemBenchMilliseconds(start);
    PumpUntil([&] { return !list->loaderRunning() || list->rowVisits() >= list->itemCount(); });
    figures.items = ItemBenchMilliseconds(start);
    PumpUntil([&] { return !list->loaderRunning(); });
    figures.pass = ItemBenchMilliseconds(start);

    // One file written again by someone else: the incremental refresh and the pass that follows it.
    JobItem changed;
    changed.itemName = "Item 00007";
    changed.patternNumber = 999;
    String changedPath;
    changedPath.format("%sItem 00007.ITM", folderPath.c_str());
    Sleep(20);
    changed.saveToFile(changedPath.c_str(), 0);
    start = Clock::now();
    list->refresh(false);
    UpdateWindow(list->handle());
    PumpUntil([&] { return !list->loaderRunning(); });
    figures.refresh = ItemBenchMilliseconds(start);

    std::printf("item files %5d: first painted rows %8.1f ms, every item shown %8.1f ms, pictures done %8.1f ms, "
                "refresh after one change %7.1f ms\n",
                list->itemCount(), figures.firstRows, figures.items, figures.pass, figures.refresh);
    DestroyWindow(host.handle());
    File::removeFolder(folderPath.c_str(), false);
    return figures;
}

}  // namespace

int main(int argc, char** argv)
{
    const int largest = argc > 1 ? std::max(20, std::atoi(argv[1])) : 2000;
    const int pictureEvery = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
    StartItemWindowBench();
    Figures before;
    for (int files : {largest / 100, largest / 10, largest}) {
        const Figures now = BenchFolder(files, pictureEvery);
        if (before.pass > 0)
            std::printf("  growth for x10 the files: every item shown x%.1f, pass x%.1f, refresh x%.1f "
                        "(bounds at 2,000: items 1 s, refresh 0.2 s)\n",
                        now.items / before.items, now.pass / before.pass, now.refresh / before.refresh);
        before = now;
    }
    return 0;
}
