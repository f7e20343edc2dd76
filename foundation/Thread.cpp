#include "foundation/Thread.h"

#include <windows.h>
#include <objbase.h>
#include <process.h>

namespace {

std::atomic<unsigned> runCounter{0};

unsigned nextRunNumber()
{
    unsigned current = runCounter.load();
    unsigned next;
    do
        next = current >= Thread::LastRunNumber ? 1u : current + 1u;
    while (!runCounter.compare_exchange_weak(current, next));
    return next;
}

bool abandonKeysHeld()
{
    return GetAsyncKeyState(VK_CONTROL) < 0 && GetAsyncKeyState(VK_PAUSE) < 0;
}

// Delivers what arrived meanwhile: any PeekMessage call runs the messages other threads sent to this one,
// and paint messages are dispatched. Posted messages stay queued for the message loop. A quit message
// passes every filter, so one taken here is put back.
void deliverSentAndPaint()
{
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    while (PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

} // namespace

Thread::Thread(bool comFlag) : comFlag(comFlag) {}

Thread::~Thread()
{
    if (isRunning())
        stop(false);
    if (threadObject) {
        // The worker may still be on its last steps after the finished flag. Wait for its end unless it is
        // sending its finished message and this destructor runs inside the handler of that very message.
        if (!(sendingFinish.load() && InSendMessage()))
            waitForExit();
        CloseHandle(threadObject);
        threadObject = nullptr;
    }
}

void Thread::setRunCounter(unsigned value)
{
    runCounter.store(value);
}

void* Thread::start()
{
    if (isRunning())
        stop(false);
    if (threadObject) {
        waitForExit();
        CloseHandle(threadObject);
        threadObject = nullptr;
    }
    // Cleared once the old run has ended: stopping it sets the flag, which the new run must not inherit.
    stopFlag.store(0);
    finished.store(false);
    sendingFinish.store(false);
    currentRun = nextRunNumber();
    // Created suspended so that the handle is stored before the worker can end and clear it.
    unsigned id = 0;
    uintptr_t h = _beginthreadex(nullptr, 0, &Thread::threadEntry, this, CREATE_SUSPENDED, &id);
    if (!h) {
        finished.store(true);
        return nullptr;
    }
    threadObject = reinterpret_cast<void*>(h);
    handle.store(threadObject);
    ResumeThread(threadObject);
    return threadObject;
}

unsigned __stdcall Thread::threadEntry(void* self)
{
    Thread* thread = static_cast<Thread*>(self);
    const bool com = thread->comFlag;
    if (com)
        CoInitialize(nullptr);
    thread->run();
    if (com)
        CoUninitialize();
    thread->notifyFinished();
    return 0;
}

int Thread::notifyFinished()
{
    // Everything the message needs is read before the run is published as ended: from then on the user
    // interface may delete this object.
    HWND target = finishedTarget.load();
    WPARAM run = currentRun;
    sendingFinish.store(target != nullptr);
    handle.store(nullptr);
    finished.store(true);
    if (!target)
        return 0;
    SendMessageA(target, MsgThreadFinished, run, reinterpret_cast<LPARAM>(this));
    return 1;
}

int Thread::reportProgress()
{
    HWND target = progressTarget.load();
    LRESULT answer = 0;
    if (target)
        answer = SendMessageA(target, MsgThreadProgress, 0, reinterpret_cast<LPARAM>(this));
    if (!target || answer == 0) {
        stopFlag.store(1);
        return 0;
    }
    return 1;
}

void Thread::stop(bool keepTargets)
{
    if (!isRunning())
        return;
    resume();
    if (!keepTargets) {
        finishedTarget.store(nullptr);
        progressTarget.store(nullptr);
    }
    stopFlag.store(1);
    waitForFinish();
}

void Thread::waitForFinish()
{
    while (!finished.load()) {
        if (abandonKeysHeld())
            return;
        HANDLE h = threadObject;
        DWORD woke = h ? MsgWaitForMultipleObjects(1, &h, FALSE, 50, QS_SENDMESSAGE | QS_PAINT)
                       : MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_SENDMESSAGE | QS_PAINT);
        if (woke != WAIT_OBJECT_0)
            deliverSentAndPaint();
        Sleep(0);
    }
}

void Thread::waitForExit()
{
    HANDLE h = threadObject;
    if (!h)
        return;
    for (;;) {
        DWORD woke = MsgWaitForMultipleObjects(1, &h, FALSE, 50, QS_SENDMESSAGE);
        if (woke == WAIT_OBJECT_0)
            return;
        deliverSentAndPaint();
    }
}

void Thread::suspend()
{
    if (isRunning() && threadObject)
        SuspendThread(threadObject);
}

void Thread::resume()
{
    if (isRunning() && threadObject)
        ResumeThread(threadObject);
}

void WaitForKey(int key, const std::atomic<int>* stopFlag)
{
    auto stopped = [&] { return stopFlag && stopFlag->load() != 0; };
    while (GetAsyncKeyState(key) >= 0 && !stopped())
        Sleep(10);
    if (stopped())
        return;
    while (GetAsyncKeyState(key) < 0 && GetAsyncKeyState(VK_SHIFT) >= 0 && !stopped())
        Sleep(10);
}
