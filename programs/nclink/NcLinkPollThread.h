#pragma once
// The thread that runs the link's poll cycle: poll, sleep 1 ms after a quiet cycle, again, until told to
// stop. Other threads
// pause it only at its checkpoints (between cycles and inside its waits), never inside a call: a thread
// frozen from outside could hold the heap's lock or be half-way through a buffer.

#include "foundation/Thread.h"
#include "programs/nclink/NcLinkEngine.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

class NcLinkPollThread : public Thread, public PollGate {
public:
    // The thread becomes the engine's gate for as long as it lives.
    explicit NcLinkPollThread(NcLinkEngine& engine);
    ~NcLinkPollThread() override;
    NcLinkPollThread(const NcLinkPollThread&) = delete;
    NcLinkPollThread& operator=(const NcLinkPollThread&) = delete;

    void run() override;

    bool checkpoint() override;
    void pausePolling() override;
    void resumePolling() override;

    // Cycles run so far (the benchmark's count).
    long cycles() const { return cycleCount.load(); }

private:
    NcLinkEngine& engine;
    std::mutex lock;
    std::condition_variable wake;
    std::atomic<bool> pauseWanted{false};
    bool parked = false;             // guarded by lock
    std::atomic<unsigned long> pollThreadId{0};
    std::atomic<long> cycleCount{0};
};
