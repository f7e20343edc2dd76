// The item quantities window: how long a chosen item file takes to become the shown working item, and how
// long 100 adds in a row take into a job that already holds many items (the frame's part of an add stood
// in for by the job's own add).
// Each at jobs of 100, 1,000 and 10,000 items, with the growth of the adds' time per 10x of the job.
// Usage: bench_QDetailWindowBench [largest job]   (default 10,000; needs a display)

#include "windows/items/bench/ItemBenchKit.h"
#include "controls/bench/BenchHost.h"
#include "foundation/File.h"
#include "frame/FrameRequest.h"
#include "frame/RunApplication.h"
#include "framework/Application.h"
#include "framework/LayoutRule.h"
#include "framework/MdiFrame.h"
#include "framework/Menu.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "jobs/JobRevision.h"
#include "reports/ReportFieldCatalogue.h"
#include "windows/items/FolderLayout.h"
#include "windows/items/ItemFileList.h"
#include "windows/items/ItemFolderSettings.h"
#include "windows/items/QDetailWindow.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The frame's add: the items join the job.
struct AddingFrame {
    int onRequest(WindowMessage& m)
    {
        auto* request = reinterpret_cast<FrameRequest*>(m.lParam);
        if (!FrameRequest::isLive(request) || !job)
            return 0;
        if (auto* add = dynamic_cast<AddItemsRequest*>(request))
            for (JobItem* item : add->items)
                job->addItem(item, true, true);
        delete request;
        return 1;
    }
    Job* job = nullptr;
};

// One job of jobItems items in a quantities window of its own: the chosen item file shown, then 100 adds.
struct AddRun {
    double shown = 0, adds = 0;
    bool loaded = false;
    int added = 0, total = 0;
};

AddRun TimeAdds(int jobItems, MdiClient* client, AddingFrame& adding, ItemFolderSettings& folders)
{
    AddRun run;
    Job job;
    job.opened = 1;
    job.revisions.insertAt(new JobRevision);
    job.resetItemTemplate();
    for (int i = 0; i < jobItems; ++i) {
        auto* item = new JobItem;
        item->itemName.format("Existing %04d", i);
        item->quantity = 1;
        job.addItem(item, true, true);
    }
    adding.job = &job;
    auto* window = new QDetailWindow(client, "Quantities", &job, &folders, ~0x2000);
    PumpBenchMessages();
    ItemFileList* list = window->fileList();
    while (list->loaderRunning())
        PumpBenchMessages();

    const int row = list->findRowByFileName("Item 07.ITM");
    Clock::time_point start = Clock::now();
    list->selectItems(list->itemIndex(row), false);
    UpdateWindow(window->handle());
    run.shown = Milliseconds(start);
    run.loaded = window->workingItem() != nullptr;

    start = Clock::now();
    for (int i = 0; i < 100; ++i)
        run.added += window->addItem(false);
    UpdateWindow(window->handle());
    run.adds = Milliseconds(start);
    run.total = job.items.count();

    SendMessageA(client->handle(), WM_MDIDESTROY, WPARAM(window->handle()), 0);
    PumpBenchMessages();
    adding.job = nullptr;
    return run;
}

}  // namespace

int main(int argc, char** argv)
{
    const int largest = argc > 1 ? std::atoi(argv[1]) : 10000;
    StartItemWindowBench();

    const String folderPath = BenchTempFolder("qdetail-bench");
    CreateDirectoryA(folderPath.c_str(), nullptr);
    for (int i = 0; i < 20; ++i) {
        JobItem item;
        item.itemName.format("Item %02d", i);
        item.quantity = 1;
        String path;
        path.format("%sItem %02d.ITM", folderPath.c_str(), i);
        item.saveToFile(path.c_str(), 0);
    }
    String settingsPath = String(folderPath).plus("FOLDERS.INI");
    String ini;
    ini.format("[ITEM FOLDERS]\r\n#1#Bench=%s\r\n[GENERAL]\r\nSELECTION=0\r\n", folderPath.c_str());
    if (FILE* f = std::fopen(settingsPath.c_str(), "wb")) {
        std::fputs(ini.c_str(), f);
        std::fclose(f);
    }
    ItemFolderSettings folders(settingsPath.c_str());
    folders.load();

    std::printf("%10s %16s %16s %8s %s\n", "job items", "file to item ms", "100 adds ms", "growth",
                "(bound: 100 adds <= 500 ms at 1,000 job items)");
    auto* frame = new MdiFrame("Bench", LayoutRule::constructWithRect(IntRect(0, 0, 1100, 760)),
                               WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN);
    Menu* windowMenu = Menu::constructNew(-1, nullptr);
    auto* client = new MdiClient(frame, WS_VISIBLE, windowMenu, 1000);
    frame->setClient(client);
    AddingFrame adding;
    client->addHandler(&adding, &AddingFrame::onRequest, MsgFrameRequest);
    double previous = 0;
    for (int jobItems : {100, 1000, 10000}) {
        if (jobItems > largest)
            break;
        const AddRun run = TimeAdds(jobItems, client, adding, folders);
        String growth("-");
        if (previous > 0)
            growth.format("%.1fx", run.adds / previous);
        previous = run.adds;
        std::printf("%10d %16.1f %16.1f %8s (%s, %d added, job now %d)\n", jobItems, run.shown, run.adds,
                    growth.c_str(), run.loaded ? "shown" : "not shown", run.added, run.total);
        std::fflush(stdout);
    }
    client->removeHandler(&adding, &AddingFrame::onRequest, MsgFrameRequest);
    DestroyWindow(frame->handle());
    PumpBenchMessages();
    File::removeFolder(folderPath.c_str(), false);
    return 0;
}
