// The polling watchers on a folder of many files: how long one scan takes, how soon a new file is noticed,
// how much processor time watching costs, and how long a stop takes (during a scan and during the pause
// between rounds). FolderWatcher pauses 1 ms and FileWatcher 10 ms per hundred entries listed,
// so a large folder is scanned in a moment; the figures show how long.
// Usage: bench_WatcherBench [files]   (default 10,000)

#include "controls/FolderWatcher.h"
#include "controls/Panel.h"
#include "framework/Application.h"
#include "framework/LayoutRule.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Processor time (user and kernel) of a thread, in seconds.
double CpuSeconds(void* thread)
{
    FILETIME created, exited, kernel, user;
    if (!thread || !GetThreadTimes(static_cast<HANDLE>(thread), &created, &exited, &kernel, &user))
        return 0;
    auto value = [](const FILETIME& t) { return (double(t.dwHighDateTime) * 4294967296.0 + t.dwLowDateTime) / 1e7; };
    return value(kernel) + value(user);
}

void Pump(int ms)
{
    const auto start = Clock::now();
    while (Seconds(start) * 1000 < ms) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

struct Counter {
    std::atomic<int> changes{0};
    std::atomic<int> waits{0};
    std::atomic<int> files{0};
    int change(WindowMessage&)
    {
        ++changes;
        return 1;
    }
    int wait(WindowMessage&)
    {
        ++waits;
        return 1;
    }
    int file(WindowMessage&)
    {
        ++files;
        return 1;
    }
};

// Waits, pumping, until flag moves past seen; answers the seconds it took, or -1 after limit seconds.
double WaitFor(const std::atomic<int>& flag, int seen, double limit)
{
    const auto start = Clock::now();
    while (flag.load() <= seen) {
        if (Seconds(start) > limit)
            return -1;
        Pump(2);
    }
    return Seconds(start);
}

void Touch(const std::string& path)
{
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(h, "x", 1, &written, nullptr);
    CloseHandle(h);
}

// Times a stop issued delay seconds after the start.
double StopAfter(Thread& thread, double delay)
{
    thread.stop();
    thread.start();
    Pump(int(delay * 1000));
    const auto start = Clock::now();
    thread.stop();
    return Seconds(start) * 1000;
}

}  // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    Application app(GetModuleHandleA(nullptr));
    SetTheApp(&app);
    Panel owner(nullptr, LayoutRule::constructWithRect(IntRect(0, 0, 10, 10)), WS_POPUP, 0);

    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    std::string folder = std::string(temp) + "watcher-bench-" + std::to_string(GetCurrentProcessId()) + "\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    std::printf("Watchers on a folder of %d files (%s)\n", count, folder.c_str());
    auto made = Clock::now();
    for (int i = 0; i < count; ++i)
        Touch(folder + "file" + std::to_string(i) + ".itm");
    std::printf("  making the files: %.1f s\n", Seconds(made));

    // One scan, as every FolderWatcher round makes it.
    {
        DynPtrArray<String> patterns;
        patterns.insertAt(new String("*.*"));
        FolderSnapshot snapshot(folder.c_str(), "");
        std::atomic<int> stop{0};
        auto start = Clock::now();
        snapshot.rescan(&stop, patterns, false);
        double scan = Seconds(start);
        std::printf("FolderWatcher\n  one scan of %d entries: %.2f s (%.2f ms per entry)\n", count, scan,
                    scan * 1000 / count);
        patterns.deleteAllObjects();
    }

    {
        Counter counter;
        FolderWatcher watcher(&owner, folder.c_str(), "*.*", 1, false);
        watcher.setChangeHandler(&counter, &Counter::change);
        void* thread = watcher.thread().start();
        // Idle watching: the first round and more, no changes.
        auto idleStart = Clock::now();
        double cpuBefore = CpuSeconds(thread);
        Pump(30000);
        double idleWall = Seconds(idleStart);
        double idleCpu = CpuSeconds(thread) - cpuBefore;
        std::printf("  processor time while watching (30 s, no changes): %.2f s of %.1f s = %.1f%% of one core\n",
                    idleCpu, idleWall, idleCpu / idleWall * 100);
        std::vector<double> detections;
        for (int i = 0; i < 5; ++i) {
            Pump(237 * (i + 1));   // somewhere else in the round each time
            int seen = counter.changes.load();
            Touch(folder + "new" + std::to_string(i) + ".itm");
            detections.push_back(WaitFor(counter.changes, seen, 120));
        }
        std::sort(detections.begin(), detections.end());
        std::printf("  a new file noticed after: min %.2f s, median %.2f s, max %.2f s (5 files)\n", detections.front(),
                    detections[2], detections.back());
        std::printf("  stop during a scan: %.1f ms\n", StopAfter(watcher.thread(), 0.5));
    }
    {
        // A small folder scans in a moment, so a stop lands in the pause between rounds.
        std::string small = folder + "small\\";
        CreateDirectoryA(small.c_str(), nullptr);
        Touch(small + "one.itm");
        FolderWatcher watcher(&owner, small.c_str(), "*.*", 2, false);
        std::printf("  stop during the pause: %.1f ms\n", StopAfter(watcher.thread(), 0.5));
        DeleteFileA((small + "one.itm").c_str());
        RemoveDirectoryA(small.c_str());
    }

    {
        Counter counter;
        FileWatcher watcher(&owner, folder.c_str(), "*.itm", 3);
        watcher.setChangeHandler(&counter, &Counter::file);
        watcher.setWaitHandler(&counter, &Counter::wait);
        auto start = Clock::now();
        void* thread = watcher.thread().start();
        double collected = WaitFor(counter.waits, 0, 1200);
        double cpu = CpuSeconds(thread);
        std::printf("FileWatcher\n  first round's collection of %d files: %.1f s, processor time %.2f s (%.1f%% of one core)\n",
                    count, collected, cpu, cpu / std::max(0.001, Seconds(start)) * 100);
        std::printf("  a file is reported in the round after it was first seen: about %.0f s after it appears\n",
                    collected * 2);
        watcher.thread().stop();
        std::printf("  stop during a collection: %.1f ms\n", StopAfter(watcher.thread(), 2.0));
    }
    {
        std::string small = folder + "small\\";
        CreateDirectoryA(small.c_str(), nullptr);
        FileWatcher watcher(&owner, small.c_str(), "*.itm", 4);
        std::printf("  stop during the pause: %.1f ms\n", StopAfter(watcher.thread(), 0.5));
        RemoveDirectoryA(small.c_str());
    }

    for (int i = 0; i < count; ++i)
        DeleteFileA((folder + "file" + std::to_string(i) + ".itm").c_str());
    for (int i = 0; i < 5; ++i)
        DeleteFileA((folder + "new" + std::to_string(i) + ".itm").c_str());
    RemoveDirectoryA(folder.c_str());
    SetTheApp(nullptr);
    return 0;
}
