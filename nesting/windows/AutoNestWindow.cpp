/*
 * Runs automatic nesting from an MDI child window. A run asks for options, starts the engine, then
 * lets a progress box's worker thread do the work while the window's thread keeps handling
 * messages. Questions raised on the worker are sent to the window and block the worker until
 * answered. However a run ends, it passes through finish, which takes down the box, closes the
 * engine's run and reports. A non-null box is the mark of a run in progress.
 */
#include "nesting/windows/AutoNestWindow.h"

#include "controls/ProgressBox.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "foundation/Thread.h"
#include "framework/GdiObject.h"
#include "framework/LayoutRule.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "jobs/Job.h"
#include "jobs/JobPart.h"
#include "nesting/AutoNestTexts.h"
#include "nesting/Sheet.h"
#include "nesting/windows/NestOptionPages.h"
#include "nesting/windows/NestProgressView.h"
#include "nesting/windows/SheetPropertiesSheet.h"
#include "tables/machines/RectangleParts.h"

#include <windows.h>

AutoNestWindow::AutoNestWindow(Window* parent, Job* job, NestOptions* options)
    : MdiChild(parent, DictionaryText(TextNestWindowTitle), LayoutRule::constructWithRect(IntRect(0, 0, 800, 500)),
               WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN),
      engine(job, options)
{
    create();
    setIcon(new Icon(ResourceRef(IconId)));
    view = new NestProgressView(this, new FillLayoutRule());
    NestProgressView::setCurrent(view);
    view->bindZoomCommands(this);
    if (LayoutRule* rule = layoutRule())
        rule->arrange();
    engine.view = view;
    engine.reporter = this;
    addHandler(this, &AutoNestWindow::onSheetQuestion, MsgAutoNestSheetQuestion);
    if (job)
        job->canModify(handle());
}

AutoNestWindow::~AutoNestWindow()
{
    // The run goes first, as its finish still uses the view and the engine.
    abandonRun();
    if (NestProgressView::current() == view)
        NestProgressView::setCurrent(nullptr);
    engine.view = nullptr;
}

void AutoNestWindow::onDestroy()
{
    // Ends the run while the window can still take messages. The destructor's later call then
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
    stopped = 1;
    unattended = true;   // nobody is left to tell
    finish();
}

int AutoNestWindow::askOptions()
{
    if (!engine.options)
        return 0;
    std::vector<String> names;
    AutoNestStrategyNames(names);
    {
        // The option steps save what is kept; the sheet itself saves nothing.
        NestOptionsSheet sheet(this, *engine.options, names);
        if (!sheet.confirm(false))
            return 0;
    }
    return engine.confirmOptions() ? 1 : 0;
}

bool AutoNestWindow::askSheetSize(JobPart& part, const char* title, Size& size)
{
    // Both sides must be positive to preset an outline: 2500 by 0 opens the dialog without one.
    // The caller's size changes only on confirmation.
    Part* outline = size.width() > 0 && size.height() > 0
                        ? MakeRectanglePart(Extent::fromBounds(0, 0, size.width(), size.height()), IslandOuter, "", 0)
                        : nullptr;
    Sheet sheet(part.material, part.gauge, outline, nullptr, nullptr);
    SheetPropertiesSheet dialog(this, sheet, false, title, SheetPropertiesSheet::SizeQuestion);
    if (!dialog.confirm())
        return false;
    size = dialog.sheetPage()->size();
    return true;
}

namespace {

// Lives on the asking thread's stack, which is sound because SendMessageA returns only after the
// window has handled it. The answer starts as false, so a message that never reaches the handler
// counts as a refusal.
struct SheetQuestion {
    Sheet* sheet;
    const char* title;
    bool given;
};

} // namespace

bool AutoNestWindow::askSheet(Sheet& sheet, const char* title)
{
    SheetQuestion question{&sheet, title, false};
    SendMessageA(handle(), MsgAutoNestSheetQuestion, 0, reinterpret_cast<LPARAM>(&question));
    return question.given;
}

int AutoNestWindow::onSheetQuestion(WindowMessage& m)
{
    auto* question = reinterpret_cast<SheetQuestion*>(m.lParam);
    if (!question || !question->sheet)
        return 0;
    // The worker holds while the dialog is up, as for the stop question.
    questionUp = 1;
    SheetPropertiesSheet dialog(this, *question->sheet, false, question->title);
    question->given = dialog.confirm();
    questionUp = 0;
    if (finishPending) {
        finishPending = false;
        PostMessageA(handle(), MsgThreadFinished, pendingRun, 0);
    }
    return 1;
}

// True means stop. The 0 comes from confirmCancel by way of onStopQuery, where it stands for Yes;
// without a worker there is nothing to ask and the answer is also true.
bool AutoNestWindow::askStop()
{
    Thread* worker = box ? box->workThread() : nullptr;
    return !worker || worker->reportProgress() == 0;
}

// Returns 0 when a run is already up, when the options are cancelled, and once an attended run has
// been started; its end then arrives through onWorkerFinished. An unattended run is finished
// before this returns.
int AutoNestWindow::run(const std::vector<JobItem*>* items, bool unattendedRun)
{
    if (box)
        return 0;
    unattended = unattendedRun;
    engine.reset();
    stopped = 0;
    if (view)
        view->runStopped = false;
    if (!unattended) {
        engine.options->prepareRasterCell();
        if (!askOptions()) {
            stopped = 1;
            return finish();
        }
    }
    // With nobody at the screen the engine gets no one to ask for a sheet size.
    engine.sizeQuestion = unattended ? nullptr : this;
    if (!engine.start(items)) {
        FoundationMessage(DictionaryText(TextNestNoParts), DictionaryText(TextNestWindowTitle),
                          HookOk | HookIconInformation);
        return finish();
    }
    // Cleared before the box exists, since step may begin as soon as the box runs and must not see
    // the last run's value.
    armed = 0;
    questionUp = 0;
    box = new ProgressBox(this, this, &AutoNestWindow::step, 0);
    if (unattended) {
        // Set before the box runs: step waits for it, and the line that would otherwise set it
        // comes only after the run.
        armed = 1;
        box->run(1);
        return finish();
    }
    box->run(0);
    if (Thread* worker = box->workThread()) {
        worker->setFinishedTarget(this, &AutoNestWindow::onWorkerFinished);
        worker->setProgressTarget(this, &AutoNestWindow::onStopQuery);
    }
    armed = 1;
    return 0;
}

int AutoNestWindow::step(std::atomic<int>* stop, void*)
{
    // The box starts its worker before the window can take the worker's messages: nothing is sent before.
    while (armed.load() == 0 && stop->load() == 0)
        Sleep(1);
    return engine.work(stop);
}

int AutoNestWindow::onWorkerFinished(WindowMessage& m)
{
    // A finish message still queued from an earlier run is dropped here, so it cannot end the
    // present one.
    if (!box || !box->isCurrentRun(static_cast<unsigned>(m.wParam)))
        return 0;
    // A dialog's message loop can deliver this while the question is still on the stack. Finishing
    // now would delete the box beneath it, so the run's number is kept and the message posted
    // again once the dialog closes, passing the check above anew.
    if (questionUp.load() != 0) {
        finishPending = true;
        pendingRun = m.wParam;
        return 1;
    }
    finish();
    return 1;
}

// Only raises the flag and does not wait; the box stays until the worker ends and its finish
// message arrives.
void AutoNestWindow::requestStop()
{
    if (Thread* worker = box ? box->workThread() : nullptr)
        worker->stopFlagAddress()->store(1);
}

int AutoNestWindow::onStopQuery(WindowMessage&)
{
    return confirmCancel();
}

int AutoNestWindow::confirmCancel()
{
    questionUp = 1;
    String text;
    text.format("%s?", DictionaryText(TextNestStopQuestion));
    const int answer = FoundationMessage(text.c_str(), DictionaryText(TextNestWindowTitle), HookYesNo | HookIconQuestion);
    questionUp = 0;
    if (finishPending) {
        finishPending = false;
        PostMessageA(handle(), MsgThreadFinished, pendingRun, 0);
    }
    return answer == AnswerYes ? 0 : 1;
}

int AutoNestWindow::onClose(WindowMessage&)
{
    if (!box)
        return 0;
    Thread* worker = box->workThread();
    // A nonzero answer is No: the window stays and the run goes on.
    if (worker && worker->isRunning() && worker->reportProgress() != 0)
        return 1;
    // Yes: the worker stops at its next poll point; the wait delivers its sends meanwhile.
    if (worker)
        worker->stop(false);
    finish();
    return 1;
}

int AutoNestWindow::finish()
{
    if (box) {
        // A stop already recorded, by abandoning the run or cancelling the options, stands.
        // Otherwise the worker's flag decides, and it must be read before the box is deleted.
        if (stopped == 0)
            if (Thread* worker = box->workThread())
                stopped = worker->stopRequested() ? 1 : 0;
        // The member is cleared first, so messages handled while the box closes find no run and
        // cannot finish it twice.
        ProgressBox* ending = box;
        box = nullptr;
        if (ending->handle())
            ending->close();
        delete ending;
    }
    if (view)
        view->runStopped = stopped != 0;
    engine.finish(stopped != 0);
    // Nobody sees the window of a process's run: what it left out goes into the run's messages.
    if (unattended && stopped == 0 && !engine.leftOut.isEmpty()) {
        String text;
        text.format("%s%s", DictionaryText(TextNestLeftOut), engine.leftOut.c_str());
        FoundationMessage(text.c_str(), DictionaryText(TextNestWindowTitle), HookOk | HookIconInformation);
    }
    if (unattended && stopped == 0 && !engine.placementFaults.isEmpty()) {
        String text;
        text.format("%s\n%s", DictionaryText(TextNestCheckKept), engine.placementFaults.c_str());
        FoundationMessage(text.c_str(), DictionaryText(TextNestCheckTitle), HookOk | HookIconWarning);
    }
    // Posted rather than sent, so finish returns before the parent acts on the window pointer it
    // carries.
    if (!unattended)
        if (Window* parentWindow = parent())
            if (HWND target = parentWindow->handle())
                PostMessageA(target, MsgAutoNestFinished, 0, reinterpret_cast<LPARAM>(this));
    return stopped ? 0 : 1;
}

// ---- the reporter, called on the worker

void AutoNestWindow::boxStatus(const char* text)
{
    if (box)
        box->sendStatus(text);
}

void AutoNestWindow::boxProgress(double total, double position)
{
    if (WorkProgress* bar = progressBar())
        bar->progress(total, position);
}

WorkProgress* AutoNestWindow::progressBar()
{
    return box ? box->progressBar() : nullptr;
}

void AutoNestWindow::showBox(bool shown)
{
    // SW_SHOWNA brings the box back without taking the focus from the active window.
    if (box && box->handle())
        ShowWindow(box->handle(), shown ? SW_SHOWNA : SW_HIDE);
}

void AutoNestWindow::runStopping()
{
    if (box && box->handle())
        EnableWindow(GetDlgItem(box->handle(), IDCANCEL), FALSE);
}
