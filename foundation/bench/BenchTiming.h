#pragma once
// The best of a few rounds of a piece of work, in milliseconds: on a busy machine one slow round says
// more about the machine than about the work. Beside it, the raw read of files that the loads of the
// table benchmarks are measured against.

#include "foundation/File.h"

#ifndef PSAPI_VERSION
#define PSAPI_VERSION 2
#endif
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

inline double BestMilliseconds(int rounds, const std::function<void()>& work)
{
    double best = 1e300;
    for (int round = 0; round < rounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        work();
        best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

// The size of the file in bytes; 0 when it cannot be opened.
inline long FileBytes(const std::string& path)
{
    File file(path.c_str());
    if (!file.open(FileRead))
        return 0;
    long bytes = file.size();
    file.close();
    return bytes;
}

// The best of the rounds of reading every file whole, with nothing made of the bytes.
inline double RawReadMilliseconds(int rounds, const std::vector<std::string>& paths)
{
    return BestMilliseconds(rounds, [&] {
        for (const std::string& path : paths) {
            long bytes = FileBytes(path);
            std::vector<char> buffer(size_t(bytes) + 1);
            File raw(path.c_str());
            raw.open(FileRead);
            raw.read(buffer.data(), int(bytes));
            raw.close();
        }
    });
}

// The mean of as many rounds as fill the time budget (at least minRounds), in milliseconds; rounds, when
// given, receives their count. For work whose single round is too short to time alone.
inline double MeanMilliseconds(double seconds, int minRounds, const std::function<void()>& work, int* rounds = nullptr)
{
    const auto start = std::chrono::steady_clock::now();
    int done = 0;
    double elapsed = 0;
    while (elapsed < seconds || done < minRounds) {
        work();
        ++done;
        elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    if (rounds)
        *rounds = done;
    return 1000.0 * elapsed / done;
}

// The median and the 95th percentile of single rounds, in milliseconds, over as many rounds as fill the time
// budget (at least minRounds): for work long enough to time round by round, where the slow tail matters.
struct RoundSpread {
    double median = 0;
    double p95 = 0;
    int rounds = 0;
};

inline RoundSpread MillisecondsSpread(double seconds, int minRounds, const std::function<void()>& work)
{
    std::vector<double> times;
    const auto start = std::chrono::steady_clock::now();
    while (times.size() < size_t(minRounds) ||
           std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < seconds) {
        const auto begin = std::chrono::steady_clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
    }
    std::sort(times.begin(), times.end());
    RoundSpread spread;
    spread.rounds = int(times.size());
    spread.median = times[times.size() / 2];
    spread.p95 = times[std::min(times.size() - 1, times.size() * 95 / 100)];
    return spread;
}

// The process's peak working set in MB, and its working set now when asked: the working set rather than
// the private bytes, which Wine does not count.
inline double PeakWorkingSetMegabytes(double* working = nullptr)
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));
    if (working)
        *working = counters.WorkingSetSize / 1048576.0;
    return counters.PeakWorkingSetSize / 1048576.0;
}
