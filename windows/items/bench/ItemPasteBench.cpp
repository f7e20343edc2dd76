// Item files pasted with their pictures and sounds: how long the item file list takes to paste a copy of
// many item files (each with a .BMP and a .WAV beside it) into another folder and show them, and to move
// them back after a cut.
// Usage: bench_ItemPasteBench [files]   (default 500; needs a display)

#include "windows/items/bench/ItemBenchKit.h"
#include "controls/bench/BenchHost.h"
#include "foundation/File.h"
#include "frame/RunApplication.h"
#include "framework/Application.h"
#include "framework/LayoutRule.h"
#include "framework/MessageBox.h"
#include "jobs/JobItem.h"
#include "reports/ReportFieldCatalogue.h"
#include "windows/items/ItemFileList.h"
#include "windows/items/ItemFolderSettings.h"

#include <windows.h>
#include <commctrl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;

double PasteBenchMilliseconds(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void WaitForPasteLoader(ItemFileList& list)
{
    while (list.loaderRunning()) {
        PumpBenchMessages();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 2, QS_ALLINPUT);
    }
    PumpBenchMessages();
}

int CountFiles(const String& folder, const char* pattern)
{
    CursorList<String> names;
    return ListFolder(folder.c_str(), pattern, ListFiles, names);
}

}  // namespace

int main(int argc, char** argv)
{
    const int files = argc > 1 ? std::atoi(argv[1]) : 500;
    StartItemWindowBench(true);

    const String root = BenchTempFolder("paste-bench");
    const String from = root.plus("from/"), to = root.plus("to/");
    File(from.c_str()).createFolder();
    File(to.c_str()).createFolder();
    const std::string companion(4096, 'x');
    for (int i = 0; i < files; ++i) {
        JobItem item;
        item.itemName.format("Item %05d", i);
        String path;
        path.format("%sItem %05d.ITM", from.c_str(), i);
        item.saveToFile(path.c_str(), 0);
        for (const char* extension : {".bmp", ".wav"}) {
            String other(path);
            ChangeExtension(extension, other);
            File file(other.c_str());
            if (file.open(FileWrite)) {
                file.write(companion.data(), int(companion.size()));
                file.close();
            }
        }
    }

    BenchHost host("Item paste");
    ItemFolder source("From", from.c_str(), 1, nullptr);
    ItemFolder target("To", to.c_str(), 1, nullptr);
    auto* list = new ItemFileList(&host, LayoutRule::constructWithRect(IntRect(0, 0, 780, 600)),
                                  WS_CHILD | WS_VISIBLE | LVS_REPORT, 7214, &source, true, true, 0, false);
    WaitForPasteLoader(*list);
    list->selectItems(-1, false);
    list->rememberSelected(false);
    list->setFolder(&target, true);
    WaitForPasteLoader(*list);

    Clock::time_point start = Clock::now();
    list->pasteRemembered(false);
    WaitForPasteLoader(*list);
    const double copied = PasteBenchMilliseconds(start);
    const int copiedRows = list->itemCount();
    const int copiedCompanions = CountFiles(to, "*.bmp") + CountFiles(to, "*.wav");

    list->selectItems(-1, false);
    list->rememberSelected(true);
    const String back = root.plus("back/");
    File(back.c_str()).createFolder();
    ItemFolder backFolder("Back", back.c_str(), 1, nullptr);
    list->setFolder(&backFolder, true);
    WaitForPasteLoader(*list);
    start = Clock::now();
    list->pasteRemembered(false);
    WaitForPasteLoader(*list);
    const double moved = PasteBenchMilliseconds(start);

    std::printf("item files                    %d\n", files);
    std::printf("copy pasted and shown         %.1f ms (%d rows, %d pictures and sounds)\n", copied, copiedRows,
                copiedCompanions);
    std::printf("cut pasted and shown          %.1f ms (%d rows, %d left behind)\n", moved, list->itemCount(),
                CountFiles(to, "*.itm") + CountFiles(to, "*.bmp") + CountFiles(to, "*.wav"));

    DestroyWindow(host.handle());
    File::removeFolder(root.c_str(), false);
    return 0;
}
