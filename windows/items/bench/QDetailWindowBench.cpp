// The item quantities window: how long a chosen item file takes to become the shown working item, and how
// long 100 adds in a row take into a job that already holds many items (the frame's part of an add stood
// in for by the job's own add).
// Usage: bench_QDetailWindowBench [job items]   (default 1,000; needs a display)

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
        if (!FrameRequest::isLive(request))
            return 0;
        if (auto* add = dynamic_cast<AddItemsRequest*>(request))
            for (JobItem* item : add->items)
                job->addItem(item, true, true);
        delete request;
        return 1;
    }
    Job* job = nullptr;
};

}  // namespace

int main(int argc, char** argv)
{
    const int jobItems = argc > 1 ? std::atoi(argv[1]) : 1000;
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

    auto* frame = new MdiFrame("Bench", LayoutRule::constructWithRect(IntRect(0, 0, 1100, 760)),
                               WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN);
    Menu* windowMenu = Menu::constructNew(-1, nullptr);
    auto* client = new MdiClient(frame, WS_VISIBLE, windowMenu, 1000);
    frame->setClient(client);
    AddingFrame adding;
    adding.job = &job;
    client->addHandler(&adding, &AddingFrame::onRequest, MsgFrameRequest);
    auto* window = new QDetailWindow(client, "Quantities", &job, &folders, ~0x2000);
    PumpBenchMessages();
    ItemFileList* list = window->fileList();
    while (list->loaderRunning())
        PumpBenchMessages();

    const int row = list->findRowByFileName("Item 07.ITM");
    Clock::time_point start = Clock::now();
    list->selectItems(list->itemIndex(row), false);
    UpdateWindow(window->handle());
    const double shown = Milliseconds(start);
    const bool loaded = window->workingItem() != nullptr;

    start = Clock::now();
    int added = 0;
    for (int i = 0; i < 100; ++i)
        added += window->addItem(false);
    UpdateWindow(window->handle());
    const double adds = Milliseconds(start);

    std::printf("job items before               %d\n", jobItems);
    std::printf("item file to working item      %.1f ms (%s)\n", shown, loaded ? "shown" : "not shown");
    std::printf("100 adds in a row              %.1f ms (%d added, job now %d)\n", adds, added, job.items.count());

    client->removeHandler(&adding, &AddingFrame::onRequest, MsgFrameRequest);
    DestroyWindow(frame->handle());
    PumpBenchMessages();
    File::removeFolder(folderPath.c_str(), false);
    return 0;
}
