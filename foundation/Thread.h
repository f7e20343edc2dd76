#pragma once
// One piece of work on a worker thread. The worker reaches the user-interface thread only by two sent
// messages: 0x8004 (progress query; an answer of 0 asks it to stop) and 0x8003 (its run has ended,
// wParam the run number, lParam the thread). No locks: the flags are single words written by one side.

#include "foundation/MessageTarget.h"

#include <atomic>

class Thread : public MessageTarget {
public:
    // Run numbers count up from 1 and wrap after this value.
    static constexpr unsigned LastRunNumber = 0xEFFFFFFFu;

    explicit Thread(bool comFlag = false);
    // Stops a running worker and waits for it (still delivering sent messages).
    ~Thread() override;

    // The worker's platform handle; a start while running first stops the old run.
    void* start();
    // Asks the worker to stop and waits; without keepTargets no further messages reach the windows.
    void stop(bool keepTargets = false);
    // Waits until the run has ended, delivering sent and paint messages meanwhile; every other message
    // stays queued for the message loop. Ctrl+Pause abandons the wait.
    void waitForFinish();

    // Worker side.
    int reportProgress();
    int notifyFinished();

    // The window receives 0x8003 (0x8004) and its handler is registered on its own list with the window
    // as target. W is any window class with handle() and a handler list. A null window is refused.
    template <class W, class U> int setFinishedTarget(W* window, int (U::*handler)(WindowMessage&))
    {
        if (!window)
            return 0;
        finishedTarget.store(window->handle());
        window->addHandler(window, handler, MsgThreadFinished, -1, 0, nullptr);
        return 1;
    }
    template <class W, class U> int setProgressTarget(W* window, int (U::*handler)(WindowMessage&))
    {
        if (!window)
            return 0;
        progressTarget.store(window->handle());
        window->addHandler(window, handler, MsgThreadProgress, -1, 0, nullptr);
        return 1;
    }
    HWND finishedTargetHandle() const { return finishedTarget.load(); }
    HWND progressTargetHandle() const { return progressTarget.load(); }

    void suspend();
    void resume();

    bool isRunning() const { return handle.load() != nullptr; }
    bool isFinished() const { return finished.load(); }
    bool stopRequested() const { return stopFlag.load(); }
    std::atomic<int>* stopFlagAddress() { return &stopFlag; }
    unsigned runNumber() const { return currentRun; }

    // The work, on the worker.
    virtual void run() = 0;

    // Test hook: the value the process-wide counter holds before the next start.
    static void setRunCounter(unsigned value);

private:
    static unsigned __stdcall threadEntry(void* self);
    // Waits for the worker thread itself to end, delivering sent messages.
    void waitForExit();

    std::atomic<void*> handle{nullptr};       // set exactly while a run is in progress
    std::atomic<HWND> finishedTarget{nullptr};
    std::atomic<HWND> progressTarget{nullptr};
    std::atomic<int> stopFlag{0};
    std::atomic<bool> finished{true};
    bool comFlag = false;
    unsigned currentRun = 0;
    // The platform handle kept beyond the run, to wait for the worker's very end; closed by the next start
    // or the destructor.
    void* threadObject = nullptr;
    // Set by the worker just before it sends its finished message; after that it touches no field.
    std::atomic<bool> sendingFinish{false};
};

// Runs object.operation(stop flag address, extra) on the worker; the result is ignored.
template <class T, class Extra = void> class FunctionThread : public Thread {
public:
    using Operation = int (T::*)(std::atomic<int>* stopFlag, Extra* extra);

    FunctionThread(T* object, Operation operation, Extra* extra = nullptr, bool comFlag = false)
        : Thread(comFlag), object(object), operation(operation), extra(extra) {}
    ~FunctionThread() override { stop(false); }

    void run() override
    {
        if (object && operation)
            (object->*operation)(stopFlagAddress(), extra);
    }

private:
    T* object;
    Operation operation;
    Extra* extra;
};

// For step-by-step runs on a worker: waits, polling every 10 ms, until the virtual key is down or the stop
// flag is set; then, unless stopped, while the key stays down and Shift is not held.
void WaitForKey(int key, const std::atomic<int>* stopFlag);
