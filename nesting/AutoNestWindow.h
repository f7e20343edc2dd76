#pragma once
// One automatic nesting run in its own MDI child: the job's parts sorted into material groups, then group
// after group and sheet after sheet filled by a strategy, closed by the gap fill pass and committed as
// layouts. The work runs on the worker of a progress box (modeless; modal for an unattended run started by a
// process), which reaches windows only through sent messages. The window ends the run with message 32791
// to its parent.
//
// Quantities: pieces move from the job's parts only when a sheet is committed, and a stopped run takes every
// committed layout off again, so a stop leaves every part's counts as they were. The stored options are
// never changed by the worker: it works on a copy of them with the run's widened part gap.

#include "foundation/String.h"
#include "framework/MdiFrame.h"
#include "nesting/NestGroup.h"
#include "nesting/NestOptions.h"
#include "nesting/NestStrategy.h"
#include "nesting/RemnantPicker.h"

#include <atomic>
#include <memory>
#include <vector>

class GapFillPass;
class Job;
class JobItem;
class Machine;
class NestGroup;
class NestProgressView;
class ProgressBox;
class Sheet;

// Posted to the parent when a run has ended: wParam 0, lParam the window.
enum : unsigned { MsgAutoNestFinished = 32791 };

// The display names of the strategies a user may choose as default, in list order; answers their count.
int AutoNestStrategyNames(std::vector<String>& names);

class AutoNestWindow : public MdiChild {
public:
    static constexpr int IconId = 14000;

    // options: the database's, read and (by the option steps) adjusted; not owned.
    AutoNestWindow(Window* parent, Job* job, NestOptions* options);
    ~AutoNestWindow() override;

    // Starts a run of the listed items (all without a list). 0 when one is in progress. Interactive: 0 once
    // the worker is started. Unattended (a process, the hot folder): runs to its end without questions
    // and answers what finish answers.
    int run(const std::vector<JobItem*>* items, bool unattended);
    // The work, on the worker thread; answers 1.
    int step(std::atomic<int>* stop, void* box);
    // Ends the run: the sheets go to the job (or, stopped, are emptied again); 1 when it was not stopped.
    int finish();
    // Cancel in the box or closing the window: asks, and answers 0 (stop) for Yes, 1 for No. The worker
    // holds at its next poll point while the question is up; it is never suspended.
    int confirmCancel();
    int onClose(WindowMessage& m) override;
    void onDestroy() override;
    // The option steps of a confirmed options sheet (the sheet itself comes with the option pages).
    int askOptions();
    // The options' default strategy; for a group asking for a kind, the first strategy of that kind.
    NestStrategy* strategyFor(NestGroup* group) const;

    bool isRunning() const { return box != nullptr; }
    ProgressBox* progressBox() const { return box; }
    int wasStopped() const { return stopped; }
    NestProgressView* progressView() const { return view; }
    const NestOptions& runOptionsInUse() const { return runOptions; }
    // Not owned; none: the keyboard. Tests and the benchmark script END through it.
    void setKeySource(NestKeySource* source) { keys = source; }
    // Sets the worker's stop flag, as a confirmed Cancel does.
    void requestStop();
    // Sheets of this run that repeated the previous sheet's layout without a strategy.
    int repeatedSheets = 0;
    // Test hook: called on the worker before each sheet of a group (group index, sheet count so far).
    void (*sheetProbe)(AutoNestWindow& window, int group, int sheets) = nullptr;

    // --- the sheets of a run (AutoNestSheets.cpp)
    Sheet* sheetForGroup(NestGroup& group);
    Sheet* findStockSheet(NestGroup& group);
    int borrowEmptyJobSheets(const NestGroup& group);
    void returnBorrowedSheets();
    int countSpareSheets(const NestGroup& group) const;
    void restoreSheets();
    void numberSheets();

    NestStrategyList strategies;
    NestGroupList groups;
    RemnantPicker remnants;
    SheetEdgeOptions edgeSettings;
    std::vector<Sheet*> usedSheets;        // owned, in the order taken
    std::vector<Sheet*> spareSheets;       // not owned: the job's empty sheets borrowed for the group
    std::vector<Sheet*> borrowedSheets;    // not owned: every job sheet borrowed in this run
    Sheet* currentSheet = nullptr;         // not owned
    NestStrategy* currentStrategy = nullptr;   // not owned

private:
    int onWorkerFinished(WindowMessage& m);
    int onStopQuery(WindowMessage& m);
    // The worker's poll point: holds while the stop question is up; true when stopped.
    bool pollStop(const std::atomic<int>* stop);
    // "%s %s": the text and the material.
    void boxStatus(int textNumber, const String& material);
    void setBoxProgress(double total, double position);
    int nestGroup(int index, std::atomic<int>* stop, GapFillPass& gapFill);
    // A run that was still going when the window went: stopped, its sheets emptied again.
    void abandonRun();

    Job* job = nullptr;                    // not owned
    NestOptions* options = nullptr;        // not owned: the database's
    NestOptions runOptions;                // the worker's copy, with the run's part gap
    NestProgressView* view = nullptr;      // child
    ProgressBox* box = nullptr;            // owned while a run is in progress
    NestKeySource* keys = nullptr;         // not owned
    int stopped = 0;
    bool unattended = false;
    std::atomic<int> armed{0};             // the window has taken the worker's messages
    std::atomic<int> questionUp{0};
    const Machine* machine = nullptr;      // not owned
};
