#pragma once
// The work of one automatic nesting run, free of windows: the job's parts sorted into material groups, then
// group after group and sheet after sheet filled by a strategy, closed by the gap fill pass and committed as
// layouts. The window runs it on a progress box's worker and tells the user through a reporter; the
// benchmark runs it as it stands.
//
// Quantities: pieces move from the job's parts only when a sheet is committed, and a stopped run takes every
// committed layout off again, so a stop leaves every part's counts as they were. The stored options are
// never changed by the work: it uses a copy of them with the run's widened part gap.

#include "foundation/String.h"
#include "nesting/NestGroup.h"
#include "nesting/NestOptions.h"
#include "nesting/NestStrategy.h"
#include "nesting/RemnantPicker.h"

#include <atomic>
#include <vector>

class GapFillPass;
class Job;
class JobItem;
class Machine;
class NestProgressView;
class WorkProgress;
class Sheet;

// What a run tells the user while it works; every member does nothing unless a window fills it in.
class AutoNestReporter {
public:
    virtual ~AutoNestReporter() = default;
    virtual void boxStatus(const char* text) { (void)text; }
    virtual void boxProgress(double total, double position) { (void)total, (void)position; }
    virtual WorkProgress* progressBar() { return nullptr; }
    // Hidden while an error box of the run is up.
    virtual void showBox(bool shown) { (void)shown; }
    // A stopped run: Cancel has nothing left to do.
    virtual void runStopping() {}
    // While true (the stop question is up) the work holds at its next poll point.
    virtual bool holdWork() { return false; }
    // Whether the run may ask the user (an interactive run): without, sheets take their stock sizes.
    virtual bool asks() { return false; }
    // The sheet dialog on a sheet the run needs a size for, under the title; true on OK (the sheet then
    // holds what was given).
    virtual bool askSheet(Sheet& sheet, const char* title) { (void)sheet, (void)title; return false; }
    // The run's stop question; true when the user stops (the stop flag is then set).
    virtual bool askStop() { return true; }
};

// The display names of the strategies a user may choose as default, in list order; answers their count.
int AutoNestStrategyNames(std::vector<String>& names);

class AutoNestEngine {
public:
    // options: the database's, not owned; the run reads a copy taken by start.
    AutoNestEngine(Job* job, NestOptions* options);
    ~AutoNestEngine();
    AutoNestEngine(const AutoNestEngine&) = delete;
    AutoNestEngine& operator=(const AutoNestEngine&) = delete;

    // A fresh strategy list, every count of the last run cleared.
    void reset();
    // The run's own copy of the options; the groups of the listed items (all without a list). The parts
    // the checker flags are listed in a warning box. False when no group has a candidate.
    bool start(const std::vector<JobItem*>* items);
    // The work, on the worker: every group until the stop flag is set; answers 1.
    int work(std::atomic<int>* stop);
    // The sheets go to the job, or (stopped) are emptied again; the job's items and sheet numbers follow.
    void finish(bool stopped);

    // The options' default strategy; for a group asking for a kind, the first strategy of that kind.
    NestStrategy* strategyFor(NestGroup* group) const;
    // The option steps of a confirmed options sheet on the stored options; false to stop.
    bool confirmOptions();

    // --- the sheets of a run (AutoNestSheets.cpp)
    Sheet* sheetForGroup(NestGroup& group);
    Sheet* findStockSheet(NestGroup& group);
    int borrowEmptyJobSheets(const NestGroup& group);
    void returnBorrowedSheets();
    int countSpareSheets(const NestGroup& group) const;
    void restoreSheets();
    void numberSheets();
    // The job's rip-shear sheets ripped with a machine made for them, named "RIP SHEAR".
    void ripShearSheets();

    Job* job = nullptr;                        // not owned
    NestOptions* options = nullptr;            // not owned: the database's
    NestOptions runOptions;                    // the work's copy, with the run's part gap
    NestProgressView* view = nullptr;          // not owned; none: no view
    AutoNestReporter* reporter = nullptr;      // not owned; none: nobody is told
    NestKeySource* keys = nullptr;             // not owned; none: the keyboard
    NestSheetSizeQuestion* sizeQuestion = nullptr;   // not owned; none: the stock sizes, never asked

    NestStrategyList strategies;
    NestGroupList groups;
    RemnantPicker remnants;
    SheetEdgeOptions edgeSettings;
    std::vector<Sheet*> usedSheets;            // owned, in the order taken
    std::vector<Sheet*> spareSheets;           // not owned: the job's empty sheets borrowed for the group
    std::vector<Sheet*> borrowedSheets;        // not owned: every job sheet borrowed in this run
    Sheet* currentSheet = nullptr;             // not owned
    NestStrategy* currentStrategy = nullptr;   // not owned
    const Machine* machine = nullptr;          // not owned

    // What the run took: the listed items (every item without a list), and what the sort reported.
    bool listedItems = false;
    std::vector<JobItem*> runItems;            // not owned
    NestSortReport sortReport;
    // What a finished run left out, one line a part (NestLeftOutLines); empty when it nested everything.
    String leftOut;
    // The parts of the run's sheets that lie off the sheet or on another part, one line each
    // (SheetPlacementFaultLines); empty when every sheet can be cut as it lies.
    String placementFaults;

    // What the run did, for the tests and the benchmark.
    std::atomic<int> workEnded{0};   // the work has returned (set last, on the worker)
    int repeatedSheets = 0;
    int sheetsTaken = 0;
    // Called on the worker before each sheet of a group (group index, sheets of the group so far).
    void (*sheetProbe)(AutoNestEngine& engine, int group, int sheets, void* context) = nullptr;
    void* probeContext = nullptr;

private:
    bool pollStop(const std::atomic<int>* stop);
    void boxStatus(int textNumber, const String& material);
    void boxProgress(double total, double position);
    void showSheetError(const String& material);
    int nestGroup(int index, std::atomic<int>* stop, GapFillPass& gapFill);
};
