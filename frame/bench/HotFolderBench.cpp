// The hot folder on a copy of a new installation: how many 20-item tagged-text jobs a minute go through it
// (dropped, taken by the watcher, imported, saved, closed and filed), and how soon a drop is filed with
// COMPLETE/ empty and with 10,000 files in it.
// Usage: bench_HotFolderBench [INSTALLATION [JOBS]]   (default: the build's new-installation, 10 jobs)

#include "frame/HotFolder.h"
#include "frame/MainFrame.h"
#include "frame/RunApplication.h"
#include "frame/tests/FrameTestKit.h"

#include "foundation/Dictionary.h"
#include "foundation/CursorList.h"
#include "foundation/File.h"
#include "foundation/ProgramPaths.h"
#include "framework/MessageBox.h"

#include <windows.h>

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

void Pump(int ms)
{
    const auto start = Clock::now();
    do {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    } while (Seconds(start) * 1000 < ms);
}

void Write(const String& path, const std::string& text)
{
    std::ofstream(path.c_str(), std::ios::binary) << text;
}

// Pumps until the file exists; the seconds it took, negative when it did not come within the limit.
double WaitFor(const String& path, double limit)
{
    const auto start = Clock::now();
    while (!FileExists(path.c_str())) {
        if (Seconds(start) > limit)
            return -1;
        Pump(5);
    }
    return Seconds(start);
}

std::string TwentyItemJob(int number, const std::string& straight, const std::string& taper)
{
    std::string text = "JOBHEADER_START\r\nJOB_NAME\r\nBench " + std::to_string(number) + "\r\nJOBHEADER_END\r\n";
    for (int i = 0; i < 20; ++i) {
        text += "ITEM_START\r\nITEMHEADER_START\r\nITEMFILE\r\n" + (i % 2 ? taper : straight) +
                "\r\nQUANTITY\r\n" + std::to_string(1 + i % 4) + "\r\nITEM_NUMBER\r\nB" + std::to_string(i) +
                "\r\nITEMHEADER_END\r\nITEM_END\r\n";
    }
    return text;
}

}  // namespace

int main(int argc, char** argv)
{
    const String source = argc > 1 ? String(argv[1]) : RunningProgramFolder().plus("../new-installation");
    const int jobs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
    const String folder = CopyInstallationForBench(source, "hot-folder-bench");

    FrameTestApplication();
    SetUnattended(true);
    PrepareFrameStart(folder.plus("/"));
    auto frame = std::make_unique<MainFrame>("", nullptr);
    HotFolder hot(folder.c_str());
    CreateDirectoryA(hot.processFolder().c_str(), nullptr);
    if (!frame->openJob(OpenHotFolder) || !frame->isWatchingImportFolder()) {
        std::printf("the frame does not watch the hot folder\n");
        return 1;
    }
    const std::string straight = folder.plus("/catalogue/ducts/Round straight.ITM").c_str();
    const std::string taper = folder.plus("/catalogue/ducts/Rectangular taper.ITM").c_str();

    // Jobs a minute: all dropped at once, timed until the last is filed.
    auto start = Clock::now();
    for (int n = 0; n < jobs; ++n)
        Write(hot.pendingFolder().plus(("bench-" + std::to_string(n) + ".TXT").c_str()),
              TwentyItemJob(n, straight, taper));
    const double all = WaitFor(hot.completePath(("bench-" + std::to_string(jobs - 1) + ".TXT").c_str()), 600);
    if (all < 0) {
        std::printf("the jobs were not filed within 10 minutes\n");
        return 1;
    }
    // Only saved jobs count: an import that took nothing files its drop just as fast.
    String project;
    ProgramPaths::pathString(project, PathProject);
    CursorList<String> saved;
    const int savedJobs = ListFolder(project.c_str(), "Bench *.BXJ", ListFiles, saved);
    std::printf("%d jobs of 20 items (%d saved in %s): %.1f s, %.1f jobs a minute\n", jobs, savedJobs,
                project.c_str(), all, savedJobs * 60.0 / all);

    // Latency: an .MJP with nothing to load is filed at once; the time is the watcher's.
    auto latency = [&](const char* name) {
        Write(hot.pendingFolder().plus(name), "NEST-NC-PRINT\r\n\r\n");
        return WaitFor(hot.completePath(name), 60);
    };
    std::printf("latency with %d files in COMPLETE/: %.2f s\n", jobs + 1, latency("first.MJP"));
    start = Clock::now();
    for (int i = 0; i < 10000; ++i)
        Write(hot.completePath(("filed-" + std::to_string(i) + ".MJP").c_str()), "x");
    std::printf("(10,000 files written to COMPLETE/ in %.1f s)\n", Seconds(start));
    double sum = 0;
    const int rounds = 3;
    for (int i = 0; i < rounds; ++i)
        sum += latency(("again-" + std::to_string(i) + ".MJP").c_str());
    std::printf("latency with 10,000 files in COMPLETE/: %.2f s (mean of %d)\n", sum / rounds, rounds);
    frame->stopImportFolderWatch();
    frame.reset();
    File::removeFolder(folder.c_str());
    return 0;
}
