// Worker threads against a real window on this (the user-interface) thread: run numbers, the progress and
// finished messages, the stop flag, and waiting without losing posted messages.

#include "foundation/Thread.h"

#include <windows.h>
#include <objbase.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The least window a thread reports to: a handle whose procedure offers messages to the handler list.
class ReportWindow : public MessageTarget {
public:
    ReportWindow()
    {
        // The class name can be registered only once in a process, so the static runs the
        // registration for the first window and later windows reuse its result.
        static bool registered = [] {
            WNDCLASSA wc{};
            wc.lpfnWndProc = &ReportWindow::proc;
            wc.hInstance = GetModuleHandleA(nullptr);
            wc.lpszClassName = "BrxThreadTestWindow";
            return RegisterClassA(&wc) != 0;
        }();
        EXPECT_TRUE(registered);
        hwnd = CreateWindowA("BrxThreadTestWindow", "", 0, 0, 0, 10, 10, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        // The pointer is stored only after CreateWindowA returns. Messages sent during creation
        // find a null pointer in proc and go to DefWindowProcA.
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~ReportWindow() override { DestroyWindow(hwnd); }
    HWND handle() const { return hwnd; }

    // The message carries the run number in wParam and the thread in lParam. Whether the thread
    // still counts as running must be read here, inside the handler, since that is the moment the
    // test asks about.
    int onFinished(WindowMessage& m)
    {
        Thread* thread = reinterpret_cast<Thread*>(m.lParam);
        finishedRuns.push_back(static_cast<unsigned>(m.wParam));
        runningInsideFinished = thread->isRunning();
        return 1;
    }
    // The call is counted before the comparison, so stopAfter = 4 answers 1, 1, 1 and then 0 on
    // the fourth report.
    int onProgress(WindowMessage&)
    {
        ++progressCalls;
        return progressCalls < stopAfter ? 1 : 0;
    }

    std::vector<unsigned> finishedRuns;
    // Starts true so that a test expecting false passes only if the handler really ran.
    bool runningInsideFinished = true;
    int progressCalls = 0;
    int stopAfter = 1000000;

private:
    static LRESULT CALLBACK proc(HWND h, UINT msg, WPARAM w, LPARAM l)
    {
        if (auto* self = reinterpret_cast<ReportWindow*>(GetWindowLongPtrA(h, GWLP_USERDATA))) {
            WindowMessage record(h, l, w, msg);
            // A nonzero answer from a handler ends the matter and goes back to the sender; zero
            // falls through to DefWindowProcA.
            if (int r = self->dispatch(record))
                return r;
        }
        return DefWindowProcA(h, msg, w, l);
    }
    HWND hwnd = nullptr;
};

// Work that reports progress until it is told to stop (or has done its steps), and can be held at its
// start until released.
struct Work {
    Thread* thread = nullptr;
    int maxSteps = 1000000;
    bool reports = true;
    // Atomic because the worker writes these while the test thread reads them.
    std::atomic<int> steps{0};
    std::atomic<int> stopSeen{0};
    // A manual-reset event that starts set, so work runs straight through unless a test resets it
    // before starting the thread.
    HANDLE go = CreateEventA(nullptr, TRUE, TRUE, nullptr);
    HRESULT comAnswer = E_FAIL;

    ~Work() { CloseHandle(go); }

    // The stop flag is looked at before each step, so a stop raised during reportProgress ends the
    // loop without another step. The wait at the start is bounded to 10 s, so a worker whose event
    // is never set still ends.
    int run(std::atomic<int>* stop, void*)
    {
        WaitForSingleObject(go, 10000);
        while (!stop->load() && steps.load() < maxSteps) {
            ++steps;
            if (reports)
                thread->reportProgress();
            Sleep(1);
        }
        stopSeen = stop->load();
        return 0;
    }
    int checkCom(std::atomic<int>*, void*)
    {
        // CoInitialize answers S_OK for the first call on a thread and S_FALSE when COM is already
        // up there. Both count as success and both need a matching CoUninitialize.
        comAnswer = CoInitialize(nullptr);
        if (SUCCEEDED(comAnswer))
            CoUninitialize();
        return 0;
    }
};

// Lets the loop on this thread run until the condition holds (or 10 s pass).
template <class Condition> bool pumpUntil(Condition done)
{
    // The unsigned subtraction stays right when the tick count wraps past zero.
    for (DWORD start = GetTickCount(); GetTickCount() - start < 10000;) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        if (done())
            return true;
        // Wakes for a message or after 5 ms, so a condition that the worker changes without
        // sending anything is noticed too.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    return done();
}

// Has no condition to end it early: it serves to show that nothing arrives, which takes a fixed
// stretch of time.
void pumpFor(DWORD ms)
{
    for (DWORD start = GetTickCount(); GetTickCount() - start < ms;) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

void dropQueue()
{
    MSG msg;
    // Posted messages are removed without being dispatched, a pending quit included.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
}

TEST(Thread, FinishedMessageCarriesTheRunNumberAndTheRunCountsAsEnded)
{
    // Window and work are declared before the thread, so they are destroyed after it and the
    // thread's destructor can still rely on both.
    ReportWindow window;
    Work work;
    work.maxSteps = 5;
    FunctionThread<Work> thread(&work, &Work::run);
    work.thread = &thread;
    ASSERT_EQ(thread.setFinishedTarget(&window, &ReportWindow::onFinished), 1);
    ASSERT_EQ(thread.setProgressTarget(&window, &ReportWindow::onProgress), 1);
    // A null target is refused with 0, and the two handlers registered before stay in place.
    EXPECT_EQ(thread.setFinishedTarget(static_cast<ReportWindow*>(nullptr), &ReportWindow::onFinished), 0);
    EXPECT_EQ(window.handlerCount(), 2) << "an identical registration is not added twice";
    thread.setFinishedTarget(&window, &ReportWindow::onFinished);
    EXPECT_EQ(window.handlerCount(), 2);

    ASSERT_NE(thread.start(), nullptr);
    const unsigned run = thread.runNumber();
    ASSERT_TRUE(pumpUntil([&] { return !window.finishedRuns.empty(); }));
    EXPECT_EQ(window.finishedRuns, (std::vector<unsigned>{run}));
    EXPECT_FALSE(window.runningInsideFinished) << "the handle is cleared before the message is sent";
    EXPECT_EQ(window.progressCalls, 5);
    EXPECT_TRUE(thread.isFinished());
    EXPECT_FALSE(thread.isRunning());
}

TEST(Thread, AProgressAnswerOfZeroStopsTheWork)
{
    ReportWindow window;
    window.stopAfter = 4;
    Work work;
    FunctionThread<Work> thread(&work, &Work::run);
    work.thread = &thread;
    thread.setFinishedTarget(&window, &ReportWindow::onFinished);
    thread.setProgressTarget(&window, &ReportWindow::onProgress);
    thread.start();
    ASSERT_TRUE(pumpUntil([&] { return !window.finishedRuns.empty(); }));
    EXPECT_EQ(window.progressCalls, 4);
    // The fourth answer of 0 has raised the stop flag by the time reportProgress returns, so a
    // fifth step never starts.
    EXPECT_EQ(work.steps.load(), 4);
    EXPECT_EQ(work.stopSeen.load(), 1);
    EXPECT_TRUE(thread.stopRequested());
}

TEST(Thread, ReportingWithoutAProgressTargetAsksTheWorkToStop)
{
    // Never started: reportProgress is called straight from this thread, with no target to ask.
    struct Idle : Thread {
        void run() override {}
    } thread;
    EXPECT_EQ(thread.reportProgress(), 0);
    EXPECT_TRUE(thread.stopRequested());
}

TEST(Thread, StartingAgainStopsTheFirstRunAndTakesTheNextNumber)
{
    // One below the last number, so the first run takes LastRunNumber and the second has to wrap
    // to 1, passing over 0.
    Thread::setRunCounter(Thread::LastRunNumber - 1);
    ReportWindow window;
    Work work;
    // Holding the worker at its event makes sure the first run is still going when isRunning is
    // checked.
    ResetEvent(work.go);
    FunctionThread<Work> thread(&work, &Work::run);
    work.thread = &thread;
    thread.setFinishedTarget(&window, &ReportWindow::onFinished);
    thread.setProgressTarget(&window, &ReportWindow::onProgress);
    thread.start();
    EXPECT_EQ(thread.runNumber(), Thread::LastRunNumber);
    EXPECT_TRUE(thread.isRunning());

    // The held first run is stopped (its targets cleared), the counter wraps to 1.
    SetEvent(work.go);
    // With the event set, the old worker can get to its stop flag; held, it would not look at it
    // for up to 10 s.
    thread.start();
    EXPECT_EQ(thread.runNumber(), 1u);
    EXPECT_EQ(thread.finishedTargetHandle(), nullptr);
    thread.stop(false);
    pumpFor(200);
    EXPECT_TRUE(window.finishedRuns.empty()) << "stopped runs without targets send nothing";
    EXPECT_EQ(work.stopSeen.load(), 1);
}

// The second run must do all its work: the stop that ends the first run is no order to the second.
TEST(Thread, ARunStartedWhileRunningDoesItsWholeWork)
{
    struct TwoRuns {
        std::atomic<int> calls{0};
        std::atomic<int> stepsOfSecond{-1};
        std::atomic<int> secondSawStop{-1};
        int run(std::atomic<int>* stop, void*)
        {
            // The call count gives each run its role: call 0 loops until stopped, the next one
            // counts to 20.
            if (calls++ == 0) {
                // The first run goes on until it is told to stop.
                while (!stop->load())
                    Sleep(1);
                return 0;
            }
            int steps = 0;
            while (!stop->load() && steps < 20) {
                ++steps;
                Sleep(1);
            }
            stepsOfSecond = steps;
            secondSawStop = stop->load();
            return 0;
        }
    } work;
    FunctionThread<TwoRuns> thread(&work, &TwoRuns::run);
    thread.start();
    // The first run must have taken call 0 before the restart, or the second run could get the
    // endless role.
    ASSERT_TRUE(pumpUntil([&] { return work.calls.load() == 1; }));
    thread.start();
    ASSERT_TRUE(pumpUntil([&] { return thread.isFinished(); }));
    EXPECT_EQ(work.calls.load(), 2);
    EXPECT_EQ(work.stepsOfSecond.load(), 20);
    EXPECT_EQ(work.secondSawStop.load(), 0);
    EXPECT_FALSE(thread.stopRequested());
}

TEST(Thread, StoppingAThreadThatIsNotRunningKeepsItsTargets)
{
    ReportWindow window;
    Work work;
    FunctionThread<Work> thread(&work, &Work::run);
    thread.setFinishedTarget(&window, &ReportWindow::onFinished);
    thread.stop(false);
    EXPECT_EQ(thread.finishedTargetHandle(), window.handle());
    EXPECT_FALSE(thread.stopRequested());
}

TEST(Thread, WaitingForTheEndDeliversSentMessagesAndLeavesPostedOnesQueued)
{
    // Messages left by earlier tests on this thread, a quit above all, would upset the checks on
    // the queue below.
    dropQueue();
    ReportWindow window;
    Work work;
    FunctionThread<Work> thread(&work, &Work::run);
    work.thread = &thread;
    thread.setFinishedTarget(&window, &ReportWindow::onFinished);
    thread.setProgressTarget(&window, &ReportWindow::onProgress);
    thread.start();
    ASSERT_TRUE(pumpUntil([&] { return window.progressCalls >= 3; }));

    // What the message loop must still see after the wait: a deferred request, a watcher's notice, the quit.
    PostMessageA(window.handle(), WM_APP + 11, 1, 2);
    PostMessageA(window.handle(), 0x8037, 0, 0);
    PostQuitMessage(17);
    const int before = window.progressCalls;
    // The worker may be blocked in a message sent to this window, so the wait has to answer sent
    // messages or neither side could go on. It must not take posted ones, which belong to the
    // message loop.
    thread.stop(true);
    EXPECT_TRUE(thread.isFinished());
    EXPECT_GE(window.progressCalls, before) << "the worker's sent queries were answered meanwhile";

    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, window.handle(), WM_APP + 11, WM_APP + 11, PM_REMOVE));
    EXPECT_EQ(msg.lParam, 2);
    EXPECT_TRUE(PeekMessageA(&msg, window.handle(), 0x8037, 0x8037, PM_REMOVE));
    // The quit belongs to the thread and not to a window, hence the null handle.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 17u);
    // Targets kept: the finished message of the stopped run arrives.
    EXPECT_TRUE(pumpUntil([&] { return window.finishedRuns.size() == 1; }));
    dropQueue();
}

TEST(Thread, DestroyingARunningThreadStopsItFirst)
{
    Work work;
    // Without a progress target a report raises the stop flag by itself, which would end the work
    // before the destructor had anything to stop.
    work.reports = false;
    std::atomic<int>* seen = &work.stopSeen;
    {
        FunctionThread<Work> thread(&work, &Work::run);
        work.thread = &thread;
        thread.start();
        ASSERT_TRUE(pumpUntil([&] { return work.steps.load() > 2; }));
    }
    EXPECT_EQ(seen->load(), 1);
}

TEST(Thread, AFinishedHandlerMayDeleteTheThread)
{
    struct Owner : ReportWindow {
        bool done = false;
        int deleteIt(WindowMessage& m)
        {
            // The thread object goes while its own message is being handled. The test must not
            // touch the pointer after this and checks only work, which outlives it.
            delete reinterpret_cast<FunctionThread<Work>*>(m.lParam);
            done = true;
            return 1;
        }
    } owner;
    Work work;
    work.reports = false;
    work.maxSteps = 3;
    auto* thread = new FunctionThread<Work>(&work, &Work::run);
    thread->setFinishedTarget(&owner, &Owner::deleteIt);
    thread->start();
    EXPECT_TRUE(pumpUntil([&] { return owner.done; }));
    EXPECT_EQ(work.steps.load(), 3);
}

TEST(Thread, TheComFlagInitialisesComOnTheWorker)
{
    struct Case {
        bool com;
        // If the flag is set, COM is already up when checkCom calls CoInitialize, which then
        // answers S_FALSE; without it that call is the first and answers S_OK.
        HRESULT expected;
    } cases[] = {{true, S_FALSE}, {false, S_OK}};
    for (const Case& c : cases) {
        Work work;
        FunctionThread<Work> thread(&work, &Work::checkCom, nullptr, c.com);
        thread.start();
        pumpUntil([&] { return thread.isFinished(); });
        EXPECT_EQ(work.comAnswer, c.expected) << "com flag " << c.com;
    }
}

TEST(Thread, WaitForKeyEndsWhenStopped)
{
    std::atomic<int> stop{1};
    const DWORD start = GetTickCount();
    // The flag is raised beforehand, so the call must return without the key. The limit of one
    // second is generous and only tells a prompt return from a real wait.
    WaitForKey(VK_F24, &stop);
    EXPECT_LT(GetTickCount() - start, 1000u);
}

} // namespace
