// The progress bar's stages and repaint granularity, the status popup's delay, and the progress box: a
// worker that reports texts and progress, a box that never shows for short work, a modeless box hidden until
// its delay is over, and Cancel that stops the worker and leaves -1.

#include "ControlHost.h"

#include "controls/ProgressBox.h"
#include "controls/StaticText.h"
#include "framework/LayoutRule.h"
#include "framework/tests/ModalScript.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace {

// Each test gets its own host window, the parent of the bars, popups and boxes it makes. The pump
// after the host's deletion lets messages still queued drain before the next test starts.
struct ProgressFixture : ::testing::Test {
    void SetUp() override
    {
        ControlHostApp();
        OpenTestDictionary();
        host = new ControlHost();
    }
    void TearDown() override
    {
        delete host;
        PumpMessages(5);
    }
    ProgressBar* newBar(int granularity = 1)
    {
        return new ProgressBar(host, LayoutRule::constructWithRect(IntRect(10, 10, 210, 40)), WS_VISIBLE, granularity);
    }
    ControlHost* host = nullptr;
};

TEST_F(ProgressFixture, NestedStagesSplitOneStepOfTheirParent)
{
    // The drivers capture nothing, so they convert to plain function pointers and the table can
    // hold them.
    struct Case {
        const char* name;
        void (*drive)(ProgressBar*);
        double percent;
    };
    // A nested stage fills only the step its parent is on. At 3 of 10 the outer stage gives 30 %,
    // and 1 of 2 inside the next 10 % step adds 5, so 35. Popping an inner stage completes that
    // step: 1 of 4 becomes 2 of 4, which is 50, however far the inner stage had come.
    const Case cases[] = {
        {"one pushed stage of 4 at 2", [](ProgressBar* b) { b->pushStage(4); b->setPosition(2); }, 50},
        {"outer 3 of 10, inner 1 of 2",
         [](ProgressBar* b) { b->setProgress(10, 3); b->pushStage(2); b->setPosition(1); }, 35},
        {"a total of 0 counts as 1, the position is cut to it", [](ProgressBar* b) { b->setProgress(0, 5); }, 100},
        {"popping the first stage completes it and keeps it",
         [](ProgressBar* b) { b->setProgress(8, 2); b->popStage(); }, 100},
        {"popping an inner stage completes its step",
         [](ProgressBar* b) { b->setProgress(4, 1); b->pushStage(3); b->step(); b->popStage(); }, 50},
        {"a negative position shows 0", [](ProgressBar* b) { b->setProgress(4, -3); }, 0},
    };
    for (const Case& c : cases) {
        ProgressBar* bar = newBar();
        c.drive(bar);
        EXPECT_DOUBLE_EQ(bar->percentage(), c.percent) << c.name;
        // Popping must not leave the bar without a stage, even where the first one was popped.
        EXPECT_GE(bar->stageCount(), 1) << c.name;
        delete bar;
    }
}

TEST_F(ProgressFixture, TheBarRepaintsOnlyWhenTheGranularityStepChanges)
{
    ProgressBar* bar = newBar(5);
    bar->setProgress(100, 10);
    // Read after the first setProgress, so a repaint caused by reaching 10 % is not counted. With
    // a granularity of 5, 10 to 14 all fall in step 2 and 15 opens step 3.
    const int before = bar->repaintCount();
    for (int p = 11; p <= 14; ++p)
        bar->setProgress(100, p);
    EXPECT_EQ(bar->repaintCount(), before) << "10 % to 14 % stays in one step of 5";
    bar->setProgress(100, 15);
    EXPECT_EQ(bar->repaintCount(), before + 1);
}

TEST_F(ProgressFixture, AStatusPopupShowsAfterItsDelayAndHidesAfterItsAutoClose)
{
    StatusPopup popup(host, "Reading remnants", IntPoint(300, 60), 2, 3);
    EXPECT_FALSE(IsWindowVisible(popup.handle()));
    EXPECT_EQ(WindowText(popup.messageLine()->handle()), "Reading remnants");
    const DWORD start = GetTickCount();
    bool shown = false;
    // The popup is visible only between its delay and its auto-close, so the loop latches a
    // sighting. It ends when the auto-close count has come to -1, or after 3 s if it never does.
    while (GetTickCount() - start < 3000 && popup.autoCloseTicks() != -1) {
        PumpMessages(20);
        shown = shown || IsWindowVisible(popup.handle());
    }
    EXPECT_TRUE(shown);
    EXPECT_FALSE(IsWindowVisible(popup.handle()));
    EXPECT_FALSE(popup.hasTickTimer());

    StatusPopup manual(host, nullptr, IntPoint(300, 60), 5, -1);
    EXPECT_FALSE(manual.hasTickTimer()) << "without auto-close it never shows by itself";
    manual.setText("%d of %d sheets", 3, 9);
    manual.setProgress(9, 3);
    EXPECT_EQ(WindowText(manual.messageLine()->handle()), "3 of 9 sheets");
    ASSERT_NE(manual.progressBar(), nullptr);
    EXPECT_NEAR(manual.progressBar()->percentage(), 33.333, 0.01);
}

// Work for the box: reports what it does, polls the stop flag, and records what the box saw.
struct Job {
    // Runs on the box's worker thread, and extra leads back to the box. The stop flag is polled
    // once per step, so a Cancel is noticed after about one sleep of stepMs. The returned 0 or 1
    // is not what resultCode() answers: the tests expect 0 there after a full run and -1 after
    // Cancel.
    int work(std::atomic<int>* stop, void* extra)
    {
        auto* box = ProgressBox::of(extra);
        box->sendTitle("Nesting");
        for (int i = 0; i < steps; ++i) {
            if (stop->load()) {
                stopped = true;
                return 0;
            }
            box->sendStatusf("Sheet %d of %d", i + 1, steps);
            box->progressBar()->setProgress(steps, i + 1);
            Sleep(stepMs);
        }
        return 1;
    }
    int steps = 4;
    DWORD stepMs = 50;
    bool stopped = false;
};

TEST_F(ProgressFixture, StatusTitleAndBarArriveFromTheWorker)
{
    Job job;
    ProgressBox box(host, &job, &Job::work, 0);
    std::vector<std::string> statuses;
    std::string title;
    ModalScript script;
    // A step that returns false is called again, so this one samples the box for as long as it is
    // open. The texts are collected, while the title keeps the last one seen.
    script.then([&] {
        if (!box.handle())
            return false;
        statuses.push_back(WindowText(box.statusLabel()->handle()));
        title = WindowText(box.handle());
        return false; // watch until the box closes
    });
    script.start(20);
    box.run(1);
    // The watching step never finishes, so the script has to be stopped by hand.
    script.stop();
    EXPECT_EQ(box.resultCode(), 0);
    EXPECT_EQ(title, "Nesting");
    EXPECT_DOUBLE_EQ(box.progressBar()->percentage(), 100);
    // Some samples may come before the first status text, so a single one with the right prefix is
    // enough.
    bool sawSheet = false;
    for (const std::string& s : statuses)
        sawSheet = sawSheet || s.rfind("Sheet ", 0) == 0;
    EXPECT_TRUE(sawSheet);
}

TEST_F(ProgressFixture, ABoxWithADelayNeverShowsForShortWork)
{
    Job job;
    job.steps = 4;
    job.stepMs = 50; // 200 ms of work
    ProgressBox box(host, &job, &Job::work, 500);
    bool everVisible = false;
    ModalScript script;
    script.then([&] {
        if (HWND h = box.handle())
            everVisible = everVisible || IsWindowVisible(h);
        return false;
    });
    script.start(10);
    box.run(1);
    script.stop();
    // Not even a window of no size: one that appears and goes is waited for under Wine without a window
    // manager.
    EXPECT_FALSE(everVisible) << "the dialog manager's own show was held back too";
    EXPECT_EQ(box.resultCode(), 0);
}

TEST_F(ProgressFixture, AModalBoxWithADelayShowsWholeOnceItIsOverAndItsCancelStopsTheWork)
{
    Job job;
    // 1000 steps of 20 ms would take 20 s, far beyond the delay, so the work is still going on
    // when Cancel is clicked.
    job.steps = 1000;
    job.stepMs = 20;
    ProgressBox box(host, &job, &Job::work, 300);
    RECT shown{};
    ModalScript script;
    script.then([&] { return box.handle() != nullptr && IsWindowVisible(box.handle()); })
        .then([&] {
            GetWindowRect(box.handle(), &shown);
            SaveScreenshot("progress-box-modal-delayed");
            ClickItem(box.handle(), IDCANCEL);
            return true;
        });
    script.start();
    box.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_GT(shown.right - shown.left, 0);
    EXPECT_GT(shown.bottom - shown.top, 0);
    EXPECT_TRUE(job.stopped);
    EXPECT_EQ(box.resultCode(), -1);
}

TEST_F(ProgressFixture, CancelStopsTheWorkerAndTheBoxAnswersMinusOne)
{
    Job job;
    job.steps = 1000;
    job.stepMs = 20;
    ProgressBox box(host, &job, &Job::work, 0);
    std::string cancelText;
    bool openAfterCancel = false;
    ModalScript script;
    // Waits for the running worker as well as the window, so that Cancel has work to stop.
    script.then([&] { return box.handle() != nullptr && box.workThread()->isRunning(); })
        .then([&] {
            SaveScreenshot("progress-box");
            ClickItem(box.handle(), IDCANCEL);
            // Cancel only asks: the box stays until the worker has returned.
            openAfterCancel = IsWindow(box.handle()) != 0;
            cancelText = WindowText(GetDlgItem(box.handle(), IDCANCEL));
            return true;
        });
    script.start();
    box.run(1);
    EXPECT_TRUE(job.stopped);
    EXPECT_EQ(box.resultCode(), -1);
    EXPECT_TRUE(openAfterCancel);
    EXPECT_EQ(cancelText, "Stopping...");
}

TEST_F(ProgressFixture, AModelessBoxStaysHiddenUntilItsDelayAndItsCancelStopsTheWork)
{
    Job job;
    job.steps = 1000;
    job.stepMs = 20;
    ProgressBox box(host, &job, &Job::work, 300);
    // run(0) returns with the box modeless. No modal loop handles messages then, so the test's own
    // pumping has to let the delay run out.
    box.run(0);
    ASSERT_NE(box.handle(), nullptr);
    EXPECT_FALSE(IsWindowVisible(box.handle())) << "hidden while the delay runs";
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 10000 && !IsWindowVisible(box.handle()))
        PumpMessages(20);
    ASSERT_TRUE(IsWindowVisible(box.handle())) << "shown once the delay is over";
    RECT r{};
    GetWindowRect(box.handle(), &r);
    EXPECT_GT(r.right - r.left, 0);
    EXPECT_TRUE(box.workThread()->isRunning());
    SaveScreenshot("progress-box-modeless");
    ClickItem(box.handle(), IDCANCEL);
    // Counted from the same start as the wait above, so both waits together are limited to 20 s.
    while (GetTickCount() - start < 20000 && box.workThread()->isRunning())
        PumpMessages(20);
    // The thread may have ended before the box has handled that; one more pump lets the box close.
    PumpMessages(20);
    EXPECT_TRUE(job.stopped);
    EXPECT_EQ(box.resultCode(), -1);
    EXPECT_FALSE(box.handle() && IsWindow(box.handle())) << "the box closes when its work ends";
}

} // namespace
