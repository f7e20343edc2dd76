#pragma once
// The window of one automatic nesting run: an MDI child whose client area is the progress view, with the
// run's work on the worker of a progress box (modeless; modal for an unattended run started by a process).
// The worker reaches windows only through sent messages. The window ends the run with message 32791 to its
// parent.

#include "framework/MdiFrame.h"
#include "nesting/AutoNestEngine.h"

#include <atomic>
#include <vector>

class Job;
class JobItem;
class NestOptions;
class NestProgressView;
class ProgressBox;
class Sheet;

// Posted to the parent when a run has ended: wParam 0, lParam the window.
enum : unsigned { MsgAutoNestFinished = 32791 };
// Sent by the worker to the window: the sheet dialog of a run's sheet (lParam the question).
enum : unsigned { MsgAutoNestSheetQuestion = 32830 };

class AutoNestWindow : public MdiChild, private AutoNestReporter, private NestSheetSizeQuestion {
public:
    static constexpr int IconId = 14000;

    // options: the database's, read and (by the option steps) adjusted; not owned.
    AutoNestWindow(Window* parent, Job* job, NestOptions* options);
    ~AutoNestWindow() override;

    // Starts a run of the listed items (all without a list). 0 when one is in progress. Interactive: 0 once
    // the worker is started. Unattended (a process, the hot folder): runs to its end without questions
    // and answers what finish answers.
    int run(const std::vector<JobItem*>* items, bool unattended);
    // The work function of the progress box, on the worker thread; answers 1.
    int step(std::atomic<int>* stop, void* box);
    // Ends the run: the sheets go to the job (or, stopped, are emptied again); 1 when it was not stopped.
    int finish();
    // Cancel in the box or closing the window: asks, and answers 0 (stop) for Yes, 1 for No. The worker
    // holds at its next poll point while the question is up; it is never suspended.
    int confirmCancel();
    int onClose(WindowMessage& m) override;
    void onDestroy() override;
    // The options sheet, modal, then the option steps of the confirmed sheet; 1 to go on.
    int askOptions();
    NestStrategy* strategyFor(NestGroup* group) const { return engine.strategyFor(group); }
    // Sets the worker's stop flag, as a confirmed Cancel does.
    void requestStop();

    bool isRunning() const { return box != nullptr; }
    ProgressBox* progressBox() const { return box; }
    int wasStopped() const { return stopped; }
    NestProgressView* progressView() const { return view; }

    AutoNestEngine engine;

private:
    // The reporter, on the worker: everything goes to the box by sent messages.
    void boxStatus(const char* text) override;
    void boxProgress(double total, double position) override;
    WorkProgress* progressBar() override;
    void showBox(bool shown) override;
    void runStopping() override;
    bool holdWork() override { return questionUp.load() != 0; }
    bool asks() override { return !unattended; }
    // On the worker: the sheet dialog is shown on the window's own thread (a sent message).
    bool askSheet(Sheet& sheet, const char* title) override;
    bool askStop() override;
    int onSheetQuestion(WindowMessage& m);
    // The sheet page of the sheet dialog for the part's material and gauge, modal on this window. The parts
    // are sorted by run on the window's own thread, before the worker starts.
    bool askSheetSize(JobPart& part, const char* title, Size& size) override;

    int onWorkerFinished(WindowMessage& m);
    int onStopQuery(WindowMessage& m);
    // A run that was still going when the window went: stopped, its sheets emptied again.
    void abandonRun();

    NestProgressView* view = nullptr;      // child
    ProgressBox* box = nullptr;            // owned while a run is in progress
    int stopped = 0;
    bool unattended = false;
    std::atomic<int> armed{0};             // the window has taken the worker's messages
    std::atomic<int> questionUp{0};
    // The worker ended while the stop question was up: its end is taken once the question is answered,
    // when the box that asked is no longer on the stack.
    bool finishPending = false;
    WPARAM pendingRun = 0;
};
