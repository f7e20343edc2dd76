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
