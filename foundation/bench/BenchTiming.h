#pragma once
// The best of a few rounds of a piece of work, in milliseconds: on a busy machine one slow round says
// more about the machine than about the work.

#include <algorithm>
#include <chrono>
#include <functional>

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
