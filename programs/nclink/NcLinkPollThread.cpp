#include "programs/nclink/NcLinkPollThread.h"

#include <windows.h>

#include <chrono>

NcLinkPollThread::NcLinkPollThread(NcLinkEngine& engine) : engine(engine)
{
    engine.setGate(this);
}

NcLinkPollThread::~NcLinkPollThread()
{
    resumePolling();
    stop(false);
    engine.setGate(nullptr);
}

void NcLinkPollThread::run()
{
    pollThreadId.store(GetCurrentThreadId());
    while (!checkpoint()) {
        // A cycle that moved bytes goes straight on, so that the next line of a download leaves when its own
        // pacing says (its waits sleep) and not a timer tick later; a quiet cycle sleeps 1 ms.
        const int active = engine.poll();
        cycleCount.fetch_add(1);
        if (!active)
            Sleep(1);
    }
    pollThreadId.store(0);
}

bool NcLinkPollThread::checkpoint()
{
    if (stopRequested())
        return true;
    if (!pauseWanted.load())
        return false;
    std::unique_lock<std::mutex> guard(lock);
    parked = true;
    wake.notify_all();
    // The stop flag is no part of this lock, so look at it now and then.
    while (pauseWanted.load() && !stopRequested())
        wake.wait_for(guard, std::chrono::milliseconds(20));
    parked = false;
    return stopRequested();
}

void NcLinkPollThread::pausePolling()
{
    if (!isRunning() || GetCurrentThreadId() == pollThreadId.load())
        return;
    pauseWanted.store(true);
    for (;;) {
        {
            std::lock_guard<std::mutex> guard(lock);
            if (parked || !isRunning())
                return;
        }
        // The poll thread may be sending its display text to this very thread: deliver it, or both wait.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_SENDMESSAGE);
        MSG msg;
        PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

void NcLinkPollThread::resumePolling()
{
    {
        std::lock_guard<std::mutex> guard(lock);
        pauseWanted.store(false);
    }
    wake.notify_all();
}
