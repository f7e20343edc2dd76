/*
 * Drives an automatic nesting run from its window: run prepares the options, strategies and
 * groups, then starts a progress box whose worker executes step. Worker and window share the stop
 * flag and two atomics: armed holds the worker until its message targets are set, questionUp holds
 * it while the stop question is open. The normal end, a confirmed close and the destruction of the
 * window all lead to finish, which hands the sheets to the job or takes them back. The worker must
 * have ended before finish runs, because both use the groups and the sheets.
 */
#include "nesting/AutoNestWindow.h"

#include "controls/ProgressBox.h"
#include "database/DatabaseHooks.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "framework/GdiObject.h"
#include "framework/LayoutRule.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "nesting/AutoNestTexts.h"
#include "nesting/NestCandidate.h"
#include "nesting/NestProgressView.h"
#include "nesting/Sheet.h"

#include <windows.h>

namespace {

// The right that lets a user keep the options a run was started with.
constexpr unsigned RightKeepNestOptions = 2;

} // namespace

// Appends to the list without clearing it and stops after NestDefaultStrategyChoices names. A
// name's place among those added is the index that strategyFor reads from the options.
int AutoNestStrategyNames(std::vector<String>& names)
{
    NestStrategyList list = MakeNestStrategyList();
    int n = 0;
    for (const auto& strategy : list) {
        if (n >= NestDefaultStrategyChoices)
            break;
        names.push_back(strategy->displayName());
        ++n;
    }
    return n;
}

AutoNestWindow::AutoNestWindow(Window* parent, Job* job, NestOptions* options)
    : MdiChild(parent, DictionaryText(TextNestWindowTitle), LayoutRule::constructWithRect(IntRect(0, 0, 800, 500)),
               WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN),
      job(job), options(options)
{
    create();
    setIcon(new Icon(ResourceRef(IconId)));
    view = new NestProgressView(this, new FillLayoutRule());
    // The view becomes the current one for the whole program; the window takes it back on closing
    // only if no other has replaced it.
    NestProgressView::setCurrent(view);
    if (LayoutRule* rule = layoutRule())
        rule->arrange();
    if (job)
        job->canModify(handle());
}

AutoNestWindow::~AutoNestWindow()
{
    // Comes first: a running worker still uses the view, the groups and the sheets released below.
    abandonRun();
    if (NestProgressView::current() == view)
        NestProgressView::setCurrent(nullptr);
    groups.clear();
    // Frees only sheets that finish has not already handed over; after a finished run the list is
    // empty.
    for (Sheet* sheet : usedSheets)
        delete sheet;
    usedSheets.clear();
}

void AutoNestWindow::onDestroy()
{
    // Stops the run before the base class handles the destruction. The destructor's own call then
    // finds no box and does nothing.
    abandonRun();
    if (NestProgressView::current() == view)
        NestProgressView::setCurrent(nullptr);
    MdiChild::onDestroy();
}

void AutoNestWindow::abandonRun()
{
    if (!box)
        return;
    // Stopping waits while delivering what the worker sends meanwhile, so a worker blocked in a send to
    // this thread gets its answer and reaches its next poll point.
    if (Thread* worker = box->workThread())
        worker->stop(false);
    // Set by hand, so finish restores the sheets even if the worker had just completed its work:
    // an abandoned run is not committed.
    stopped = 1;
    // finish then posts no message to the parent.
    unattended = true;   // nobody is left to tell
    finish();
}

// An index outside the list falls back to the first strategy. With a group, the first strategy of
// the kind it asks for replaces the default; if the list has none of that kind, the default stays.
// Null only when the list is empty.
NestStrategy* AutoNestWindow::strategyFor(NestGroup* group) const
{
    if (strategies.empty())
        return nullptr;
    int index = options ? options->autoNest.strategy : 0;
    if (index < 0 || index >= int(strategies.size()))
        index = 0;
    NestStrategy* chosen = strategies[size_t(index)].get();
    if (group && options) {
        const int kind = group->requestedStrategyKind(runOptions);
        if (kind != 0) {
            const int at = NestStrategyIndexOfKind(strategies, kind);
            if (at >= 0)
                chosen = strategies[size_t(at)].get();
        }
    }
    return chosen;
}

int AutoNestWindow::askOptions()
{
    // Until the option pages exist the stored options count as confirmed as they stand.
    options->autoNest.confirmRasterCell(options->partGap);
    const int index = options->autoNest.strategy;
    // Unlike strategyFor, an index outside the list gives no strategy here, which then counts as
    // one that needs no raster.
    NestStrategy* chosen = index >= 0 && index < int(strategies.size()) ? strategies[size_t(index)].get() : nullptr;
    // The first strategy that works without a raster is named to the check as the alternative; -1
    // and an empty name if there is none.
    int other = -1;
    for (size_t i = 0; i < strategies.size(); ++i)
        if (!strategies[i]->needsRaster()) {
            other = int(i);
            break;
        }
    const String otherName = other >= 0 ? strategies[size_t(other)]->displayName() : String();
    if (!RasterCellAllowsRun(*options, chosen && chosen->needsRaster(), other, otherName.c_str()))
        return 0;
    // Without the right the options are not saved, but they still hold for this run, as run copies
    // them after this step.
    if (UserHasRights(RightKeepNestOptions))
        options->save(0);
    return 1;
}

// An attended run returns 0 as soon as the worker is started, and its end comes later through
// onWorkerFinished. An unattended one returns what finish gives: 1 when committed, 0 when stopped.
// While a box exists a second call does nothing.
int AutoNestWindow::run(const std::vector<JobItem*>* items, bool unattendedRun)
{
    if (box)
        return 0;
    unattended = unattendedRun;
    strategies = MakeNestStrategyList();
    // The strategies are new for each run, so the key source has to be handed to them again.
    for (auto& strategy : strategies)
        strategy->setKeySource(keys);
    stopped = 0;
    repeatedSheets = 0;
    if (view)
        view->runStopped = false;
    if (!unattended) {
        options->prepareRasterCell();
        // Refused options count as a stop; finish then runs with no box and no sheets taken.
        if (!askOptions()) {
            stopped = 1;
            return finish();
        }
    }
    // The worker's own copy: whatever the user does to the stored options while the run goes on (the
    // window is modeless) the run keeps its own, and the stored part gap never carries the run's widening.
    runOptions = *options;

    NestSortReport report;
    SortNestMaterials(groups, *job, items, runOptions, view, &report);
    ShowNestSortWarning(report);
    bool any = false;
    // One group with a candidate is enough for the run to start.
    for (int g = 0; g < groups.count(); ++g)
        any = any || groups.at(g)->countCandidates(255) > 0;
    if (!any) {
        FoundationMessage(DictionaryText(TextNestNoParts), DictionaryText(TextNestWindowTitle),
                          HookOk | HookIconInformation);
        return finish();
    }
    currentStrategy = strategyFor(nullptr);

    // Reset before the box exists, so the new worker cannot see the value of the run before.
    armed = 0;
    questionUp = 0;
    box = new ProgressBox(this, this, &AutoNestWindow::step, 0);
    if (unattended) {
        // Set before the box runs, because finish follows directly on that call: a worker still
        // waiting for armed would never end.
        armed = 1;
        box->run(1);
        return finish();
    }
    box->run(0);
    if (Thread* worker = box->workThread()) {
        worker->setFinishedTarget(this, &AutoNestWindow::onWorkerFinished);
        worker->setProgressTarget(this, &AutoNestWindow::onStopQuery);
    }
    // Only now may the worker go on; had it ended before the targets were set, its finish message
    // would have had nowhere to go.
    armed = 1;
    return 0;
}

int AutoNestWindow::onWorkerFinished(WindowMessage& m)
{
    // A message can arrive after its run was closed or a new one started; only that of the current
    // run may call finish.
    if (!box || !box->isCurrentRun(static_cast<unsigned>(m.wParam)))
        return 0;
    finish();
    return 1;
}

// Sets the flag and returns at once, without waiting for the worker or calling finish.
void AutoNestWindow::requestStop()
{
    if (Thread* worker = box ? box->workThread() : nullptr)
        worker->stopFlagAddress()->store(1);
}

int AutoNestWindow::onStopQuery(WindowMessage&)
{
    return confirmCancel();
}

// Returns 0 to stop and 1 to go on, which onClose receives through reportProgress. While
// questionUp is set the worker waits in pollStop, so no further sheet is begun behind the
// question.
int AutoNestWindow::confirmCancel()
{
    questionUp = 1;
    String text;
    text.format("%s?", DictionaryText(TextNestStopQuestion));
    const int answer = FoundationMessage(text.c_str(), DictionaryText(TextNestWindowTitle), HookYesNo | HookIconQuestion);
    questionUp = 0;
    return answer == AnswerYes ? 0 : 1;
}

// Returns 0 without a run. During one it returns 1 for either answer: No lets the work go on, Yes
// ends the run and restores the sheets.
int AutoNestWindow::onClose(WindowMessage&)
{
    if (!box)
        return 0;
    Thread* worker = box->workThread();
    if (worker && worker->isRunning() && worker->reportProgress() != 0)
        return 1;
    // Yes: the worker stops at its next poll point; the wait delivers its sends meanwhile.
    if (worker)
        worker->stop(false);
    finish();
    return 1;
}

// Waits in short sleeps while the stop question is open, then answers whether to stop. A flag set
// meanwhile ends the wait at once.
bool AutoNestWindow::pollStop(const std::atomic<int>* stop)
{
    while (questionUp.load() != 0 && !(stop && stop->load() != 0))
        Sleep(10);
    return stop && stop->load() != 0;
}

void AutoNestWindow::boxStatus(int textNumber, const String& material)
{
    if (box)
        box->sendStatusf("%s %s", DictionaryText(textNumber), material.c_str());
}

void AutoNestWindow::setBoxProgress(double total, double position)
{
    if (box && box->progressBar())
        box->progressBar()->setProgress(total, position);
}

// The one end of a run, stopped or not; returns 1 when the sheets were committed, 0 when they were
// taken back.
int AutoNestWindow::finish()
{
    if (box) {
        // Read before the box is deleted, since the worker is reached through it. A stop already
        // noted by the caller is kept.
        if (stopped == 0)
            if (Thread* worker = box->workThread())
                stopped = worker->stopRequested() ? 1 : 0;
        ProgressBox* ending = box;
        // Cleared before the box closes, so a message handled during the closing finds no run and
        // does not enter finish again.
        box = nullptr;
        if (ending->handle())
            ending->close();
        delete ending;
    }
    if (view)
        view->runStopped = stopped != 0;
    String previous;
    if (stopped) {
        previous = NestStatusPrintf(view, "%s...", DictionaryText(TextNestRestoring));
        restoreSheets();
    } else {
        previous = NestStatusPrintf(view, "%s...", DictionaryText(TextNestCommitting));
        for (Sheet* sheet : usedSheets) {
            // A remnant sheet left empty is deleted if its remnant is no longer held or goes back
            // now; if the return fails, the sheet goes to the job. New stock sheets have no
            // remnant name and are never dropped here.
            const bool dropped = sheet->hasRemnantName() && sheet->layouts.count() == 0 &&
                                 (!sheet->remnantStored() || sheet->returnRemnant());
            if (dropped)
                delete sheet;
            else
                job->sheets.insertAt(sheet);
        }
        usedSheets.clear();
        for (JobItem* item : job->items)
            if (item)
                item->refreshNestedState();
    }
    NestViewSetSheet(view, nullptr);
    if (view && !previous.isEmpty())
        NestViewSetStatus(view, previous.c_str());
    // Follows both branches, as each puts sheets into the job and so changes their order.
    numberSheets();
    // Pairs and fills of the last group give back what they reserved; nothing is held past the run.
    groups.clear();
    currentSheet = nullptr;
    if (!unattended)
        if (Window* parentWindow = parent())
            if (HWND target = parentWindow->handle())
                PostMessageA(target, MsgAutoNestFinished, 0, reinterpret_cast<LPARAM>(this));
    return stopped ? 0 : 1;
}
