#pragma once
// The process-wide switches of automatic nesting that the shell's commands set: the debug views of the
// strategies and passes, and whether a candidate's quads are combined across their turns. The run reads them
// on its worker while the shell may set them on the user-interface thread, so each is one atomic word.

#include <atomic>
#include <cstdint>

struct NestingSwitches {
    std::atomic<int32_t> showNestingStrips{0};
    std::atomic<int32_t> showNestingNudges{0};
    std::atomic<int32_t> showNestFilling{0};
    std::atomic<int32_t> useCombinedStrips{1};   // 2: enabled, and the combination drawn

    // Back to how a program starts.
    void reset()
    {
        showNestingStrips = 0;
        showNestingNudges = 0;
        showNestFilling = 0;
        useCombinedStrips = 1;
    }
};

NestingSwitches& TheNestingSwitches();
