// A catalogue folder of many item files: how long the item file list takes to show its first painted rows,
// to finish the pass that reads every item, and to follow one changed file (the refresh and the pass
// again).
// Usage: bench_ItemFileListBench [files]   (default 2,000; needs a display)

#include "windows/items/bench/ItemBenchKit.h"
#include "controls/bench/BenchHost.h"
#include "foundation/File.h"
#include "frame/RunApplication.h"
#include "framework/Application.h"
#include "framework/LayoutRule.h"
#include "jobs/JobItem.h"
#include "reports/ReportFieldCatalogue.h"
#include "windows/items/FolderLayout.h"
#include "windows/items/ItemFileList.h"
#include "windows/items/ItemFolderSettings.h"

#include <windows.h>
#include <commctrl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;

double ItemBenchMilliseconds(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void WaitForLoader(ItemFileList& list)
{
    while (list.loaderRunning()) {
        PumpBenchMessages();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 2, QS_ALLINPUT);
    }
    PumpBenchMessages();
}

}  // namespace

int main(int argc, char** argv)
{
    const int files = argc > 1 ? std::atoi(argv[1]) : 2000;
    StartItemWindowBench();

    const String folderPath = BenchTempFolder("item-bench");
    CreateDirectoryA(folderPath.c_str(), nullptr);
    for (int i = 0; i < files; ++i) {
        JobItem item;
        item.itemName.format("Item %05d", i);
        item.patternNumber = i % 400;
        String path;
        path.format("%sItem %05d.ITM", folderPath.c_str(), i);
        item.saveToFile(path.c_str(), 0);
    }

    BenchHost host("Item file list");
    ItemFolder folder("Bench", folderPath.c_str(), 1, nullptr);
    auto* list = new ItemFileList(&host, LayoutRule::constructWithRect(IntRect(0, 0, 780, 600)),
                                  WS_CHILD | WS_VISIBLE | LVS_REPORT, 7214, nullptr, false, true, 0, true);
    PumpBenchMessages();

    Clock::time_point start = Clock::now();
    list->setFolder(&folder, true);
    UpdateWindow(list->handle());
    const double firstRows = ItemBenchMilliseconds(start);
    WaitForLoader(*list);
    const double loaderPass = ItemBenchMilliseconds(start);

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
    WaitForLoader(*list);
    const double changeRefresh = ItemBenchMilliseconds(start);

    std::printf("item files                    %d\n", list->itemCount());
    std::printf("first painted rows            %.1f ms\n", firstRows);
    std::printf("end of the loader pass        %.1f ms\n", loaderPass);
    std::printf("refresh after one change      %.1f ms\n", changeRefresh);

    DestroyWindow(host.handle());
    File::removeFolder(folderPath.c_str(), false);
    return 0;
}
