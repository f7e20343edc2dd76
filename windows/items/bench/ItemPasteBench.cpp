// Item files pasted with their pictures and sounds: how long the item file list takes to paste a copy of
// many item files (each with a .BMP and a .WAV beside it) into another folder and show them, and to move
// them back after a cut.
// Each at 50, 500 and 2,000 files (Wine looks through a folder's names for every file it creates, so the
// paste's share on disk grows faster than the files there), with "rows" when the pasted rows are listed
// and "shown" when their pictures are read too.
// Usage: bench_ItemPasteBench [largest]   (default 2,000; needs a display)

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

struct PasteRun {
    double rows = 0, shown = 0;   // the rows listed, then the list's pictures read too
    int shownRows = 0, others = 0;
};

// Pastes the remembered files into folder and waits for the list to show them.
PasteRun Paste(ItemFileList& list, const String& folder, const char* name, bool cut)
{
    list.selectItems(-1, false);
    list.rememberSelected(cut);
    File(folder.c_str()).createFolder();
    ItemFolder into(name, folder.c_str(), 1, nullptr);
    list.setFolder(&into, true);
    WaitForPasteLoader(list);
    PasteRun run;
    const Clock::time_point start = Clock::now();
    list.pasteRemembered(false);
    run.rows = PasteBenchMilliseconds(start);
    WaitForPasteLoader(list);
    run.shown = PasteBenchMilliseconds(start);
    run.shownRows = list.itemCount();
    run.others = CountFiles(folder, "*.bmp") + CountFiles(folder, "*.wav");
    return run;
}

}  // namespace

int main(int argc, char** argv)
{
    const int largest = argc > 1 ? std::atoi(argv[1]) : 2000;
    StartItemWindowBench(true);
    std::printf("%8s %6s %12s %12s %8s %8s %s\n", "files", "paste", "rows ms", "shown ms", "growth", "rows",
                "pictures and sounds (bound: 500 files shown <= 2,000 ms)");
    double previous[2] = {};
    int previousFiles = 0;
    for (int files : {50, 500, 2000}) {
        if (files > largest)
            break;
        const String root = BenchTempFolder("paste-bench").plus(String().format("%d/", files).c_str());
        File(BenchTempFolder("paste-bench").c_str()).createFolder();
        const String from = root.plus("from/");
        File(root.c_str()).createFolder();
        File(from.c_str()).createFolder();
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
        auto* list = new ItemFileList(&host, LayoutRule::constructWithRect(IntRect(0, 0, 780, 600)),
                                      WS_CHILD | WS_VISIBLE | LVS_REPORT, 7214, &source, true, true, 0, false);
        WaitForPasteLoader(*list);
        // A copy from the first folder into the second, then those copies cut and pasted into a third.
        const String to = root.plus("to/");
        const PasteRun runs[2] = {Paste(*list, to, "To", false), Paste(*list, root.plus("back/"), "Back", true)};
        const int leftBehind = CountFiles(to, "*.itm") + CountFiles(to, "*.bmp") + CountFiles(to, "*.wav");
        for (int cut = 0; cut < 2; ++cut) {
            const PasteRun& run = runs[cut];
            String growth("-");
            if (previous[cut] > 0)
                growth.format("%.1fx/%dx", run.shown / previous[cut], files / previousFiles);
            previous[cut] = run.shown;
            std::printf("%8d %6s %12.1f %12.1f %8s %8d %d", files, cut ? "cut" : "copy", run.rows, run.shown,
                        growth.c_str(), run.shownRows, run.others);
            if (cut)
                std::printf(" (%d left behind)", leftBehind);
            std::printf("\n");
        }
        std::fflush(stdout);
        previousFiles = files;
        DestroyWindow(host.handle());
        File::removeFolder(root.c_str(), false);
    }
    File::removeFolder(BenchTempFolder("paste-bench").c_str(), false);
    return 0;
}
