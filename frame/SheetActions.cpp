// The frame's actions on the job's nested sheets: keeping the sheets window out of the way of a change,
// the AutoNest run, emptying and deleting sheets, deleting their NC files and making remnants of them.

#include "frame/FrameActions.h"

#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "framework/Window.h"
#include "jobs/Job.h"
#include "nesting/Sheet.h"
#include "nesting/windows/AutoNestWindow.h"
#include "nc/windows/SheetPrepareDialog.h"

#include <vector>

namespace {

enum : int {
    SheetTextSheetsWindow = 596,
    SheetTextShowsSheet = 1494,
    SheetTextCloseIt = 1495,
    SheetTextNotClosed = 1496,
    SheetTextDeleteNc = 2320,
    SheetTextSheets = 2321,
    SheetTextDeleteCaption = 268,
    SheetTextSheetsHoldParts = 759,
    SheetTextDeleteThem = 760,
    SheetTextAttention = 274,
    SheetTextNoRemnant = 3883,
    SheetTextErrorCaption = 290,
};

// Null for a row outside the list or an entry that is not a Sheet, so callers test the result
// instead of the row.
Sheet* SheetAtRow(Job& job, int row)
{
    return row >= 0 && row < job.sheets.count() ? dynamic_cast<Sheet*>(job.sheets.at(row)) : nullptr;
}

// A question with the for-all answers when the program has the query box.
int AskSheetsForAll(const char* text, const char* caption, unsigned type, int& toAll)
{
    // Zeroed first, because the plain message box below has no way to report a for-all answer.
    toAll = 0;
    if (auto hook = TheFoundationHooks().messageToAll)
        return hook(text, caption, type, &toAll);
    return FoundationMessage(text, caption, type);
}

// The sheets window is asked to go only when it shows this very sheet.
int CloseViewOfSheet(FrameActionHost& host, const JobSheet* sheet)
{
    // Answers 1 when the caller may go on, which includes a null sheet and a window showing
    // another sheet. 0 means the user declined or the window would not close, and callers must
    // stop.
    if (!sheet)
        return 1;
    host.refreshWindowPointers();
    const Sheet* shown = host.sheetsWindowSheet();
    if (!shown || static_cast<const JobSheet*>(shown) != sheet)
        return 1;
    String text;
    text.format("%s %s.\n\n%s?", DictionaryText(SheetTextSheetsWindow), DictionaryText(SheetTextShowsSheet),
                DictionaryText(SheetTextCloseIt));
    if (FoundationMessage(text.c_str(), DictionaryText(SheetTextAttention), HookYesNo | HookIconWarning) != AnswerYes)
        return 0;
    if (host.closeSheetsWindow())
        return 1;
    text.format("%s %s", DictionaryText(SheetTextSheetsWindow), DictionaryText(SheetTextNotClosed));
    FoundationMessage(text.c_str(), DictionaryText(TextErrorCaption), HookOk | HookIconError);
    return 0;
}

} // namespace

int FrameActions::closeSheetView(const Sheet* sheet)
{
    return CloseViewOfSheet(host, sheet);
}

// Stops at the first view that stays open, so an answer of 1 holds for the whole list; an empty
// list also gives 1.
int FrameActions::closeSheetViews(const DynPtrArray<Sheet>& sheets)
{
    for (const Sheet* sheet : sheets)
        if (!CloseViewOfSheet(host, sheet))
            return 0;
    return 1;
}

int FrameActions::closeAllSheetViews()
{
    Job* job = host.openJob();
    if (!job)
        return 1;
    for (const JobSheet* sheet : job->sheets)
        if (!CloseViewOfSheet(host, sheet))
            return 0;
    return 1;
}

// Answers 0 only when no job is open. An existing window is switched to the given sheet and
// brought forward; a null sheet leaves it on what it shows.
int FrameActions::showSheetsWindow(Sheet* sheet)
{
    Job* job = host.openJob();
    if (!job)
        return 0;
    host.refreshWindowPointers();
    if (host.sheetsWindowExists()) {
        if (sheet && host.sheetsWindowSheet() != sheet)
            host.showInSheetsWindow(job->sheets.indexOf(sheet));
        host.activateSheetsWindow();
        return 1;
    }
    if (sheet ? closeSheetView(sheet) : closeAllSheetViews())
        host.openSheetsWindow(sheet);
    return 1;
}

// A null list is passed on to the window as null, whereas an empty one ends here with NothingToDo.
// Only a batch run reports the window's own result; otherwise Done means the window was started.
FrameActionStatus FrameActions::runAutoNest(const DynPtrArray<JobItem>* items, bool batch)
{
    if (items && items->isEmpty())
        return FrameActionStatus::NothingToDo;
    Job* job = host.openJob();
    if (!job)
        return FrameActionStatus::Failed;
    host.refreshWindowPointers();
    if (host.autoNestWindow()) {
        MessageBeep(MB_ICONHAND);
        return FrameActionStatus::Failed;
    }
    // With the option on, the save comes before the views are closed, so a run cancelled there has
    // already saved the job.
    if (host.autoSaveOption())
        host.autoSaveJob(false);
    if (!closeAllSheetViews())
        return FrameActionStatus::Cancelled;

    std::vector<JobItem*> list;
    if (items)
        for (JobItem* item : *items)
            if (item)
                list.push_back(item);
    auto* window = new AutoNestWindow(host.mdiClient(), job, host.nestOptions());
    // The host learns of the window before run starts, so isAutoNestRunning and a second
    // runAutoNest can find it meanwhile.
    host.setAutoNestWindow(window);
    const int result = window->run(items ? &list : nullptr, batch);
    if (!batch)
        return FrameActionStatus::Done;
    // A batch run opens and closes its window within the call.
    host.setAutoNestWindow(nullptr);
    // An MDI child must be destroyed by its client through WM_MDIDESTROY; DestroyWindow serves
    // only when there is no client. The host's pointer is already cleared, so the local one
    // supplies the handle.
    if (Window* client = host.mdiClient())
        SendMessageA(client->handle(), WM_MDIDESTROY, reinterpret_cast<WPARAM>(window->handle()), 0);
    else
        DestroyWindow(window->handle());
    return result ? FrameActionStatus::Done : FrameActionStatus::Cancelled;
}

int FrameActions::isAutoNestRunning()
{
    host.refreshWindowPointers();
    return host.autoNestWindow() ? 1 : 0;
}

// Answers 1 on every path, even after No, so the result does not tell whether files were deleted.
int FrameActions::deleteSheetNcFiles(const CursorList<int>& rows, bool ask, bool refresh)
{
    Job* job = host.openJob();
    if (!job || rows.count() == 0)
        return 1;
    DynPtrArray<JobSheet> sheets(false);
    for (int row : rows)
        if (JobSheet* sheet = job->sheets.at(row))
            sheets.insertAt(sheet);
    if (sheets.isEmpty())
        return 1;
    Window* owner = host.ownerWindow();
    if (ask) {
        String text;
        if (sheets.count() == 1)
            text.format("%s \"%s\"?", DictionaryText(SheetTextDeleteNc), sheets.at(0)->sheetName().c_str());
        else
            text.format("%s %i %s?", DictionaryText(SheetTextDeleteNc), sheets.count(), DictionaryText(SheetTextSheets));
        if (FoundationMessage(text.c_str(), DictionaryText(SheetTextDeleteCaption), HookYesNo | HookIconWarning)
            != AnswerYes)
            return 1;
    }
    {
        FrameBusyCursor busy(owner);
        job->deleteSheetsNc(&sheets, owner ? owner->handle() : nullptr);
    }
    if (refresh)
        host.refreshJobWindows();
    return 1;
}

// Answers how many sheets clearSheet reported cleared. Without ask, yesToAll starts at 1, so the
// questions count as answered Yes from the first row.
int FrameActions::clearSheets(const CursorList<int>& rows, bool ask, bool refresh)
{
    Job* job = host.openJob();
    if (!job)
        return 0;
    int cleared = 0;
    {
        FrameBusyCursor busy(host.ownerWindow());
        int yesToAll = ask ? 0 : 1;
        int noToAll = 0;
        bool filesGone = false;
        std::vector<int> order;
        for (int row : rows)
            order.push_back(row);
        for (size_t at = 0; at < order.size() && !noToAll; ++at) {
            // Once Yes holds for all, the NC files of the rows still to come go in one pass.
            if (!filesGone && yesToAll && order.size() - at >= 3) {
                // With five rows and Yes for all given at the first, at is 1 here and four rows
                // remain, so their files go together. Two remaining rows do not reach this pass
                // and are left to clearSheet alone; filesGone keeps it to one run.
                CursorList<int> rest;
                for (size_t i = at; i < order.size(); ++i)
                    rest.insertAt(order[i]);
                deleteSheetNcFiles(rest, false, false);
                filesGone = true;
            }
            Sheet* sheet = SheetAtRow(*job, order[at]);
            // Both flags go in by address, so a for-all answer at one sheet carries over to the
            // next; noToAll ends the loop.
            if (sheet && clearSheet(sheet, nullptr, false, &yesToAll, &noToAll))
                ++cleared;
        }
    }
    if (refresh && cleared > 0)
        host.refreshJobWindows();
    return cleared;
}

// Works in two phases: clearSheets empties the rows, then those that ended up free of parts and NC
// machines leave the job. The answer counts cleared sheets, which can differ from the number
// erased.
int FrameActions::deleteSheets(const CursorList<int>& rows, bool ask)
{
    Job* job = host.openJob();
    if (!job)
        return 0;
    int holding = 0;
    for (int row : rows)
        if (Sheet* sheet = SheetAtRow(*job, row); sheet && sheet->placedCount() > 0)
            ++holding;
    bool askEach = ask;
    if (holding > 0 && ask) {
        String text;
        text.format("%i %s.\n\n%s", holding, DictionaryText(SheetTextSheetsHoldParts), DictionaryText(SheetTextDeleteThem));
        int toAll = 0;
        if (AskSheetsForAll(text.c_str(), DictionaryText(SheetTextAttention), HookYesNo | HookIconWarning, toAll) !=
            AnswerYes)
            return 0;
        // A for-all Yes here spares the questions in clearSheets; a plain Yes still lets it ask
        // sheet by sheet.
        if (toAll)
            askEach = false;
    }
    const int cleared = clearSheets(rows, askEach, false);
    if (cleared == 0)
        return 0;
    // By the sheets themselves: the rows' indexes move as sheets leave the list.
    std::vector<JobSheet*> gone;
    for (int row : rows) {
        Sheet* sheet = SheetAtRow(*job, row);
        // Looked at again after clearing, since a sheet the user kept still holds its parts and
        // must stay.
        if (!sheet || sheet->placedCount() > 0 || sheet->hasNcMachines())
            continue;
        // The remnant goes back while the sheet still exists; it is erased below.
        if (sheet->ncFileExists() && sheet->remnantStored())
            sheet->returnRemnant();
        gone.push_back(sheet);
    }
    for (JobSheet* sheet : gone)
        job->sheets.eraseValue(sheet, true);
    host.refreshJobWindows();
    return cleared;
}

// A null rows means every Sheet in the job; rows that resolve to no Sheet count neither as made
// nor as failed.
int FrameActions::createRemnants(const CursorList<int>* rows)
{
    Job* job = host.openJob();
    if (!job)
        return 0;
    std::vector<Sheet*> sheets;
    if (rows) {
        for (int row : *rows)
            if (Sheet* sheet = SheetAtRow(*job, row))
                sheets.push_back(sheet);
    } else {
        for (JobSheet* js : job->sheets)
            if (auto* sheet = dynamic_cast<Sheet*>(js))
                sheets.push_back(sheet);
    }
    int made = 0;
    {
        FrameBusyCursor busy(host.ownerWindow());
        for (Sheet* sheet : sheets)
            if (sheet->createRemnant(false))
                ++made;
    }
    const int failed = static_cast<int>(sheets.size()) - made;
    if (failed > 0) {
        String text;
        // Failures over attempts: five sheets with three remnants made give (2/5).
        text.format("%s (%i/%i).", DictionaryText(SheetTextNoRemnant), failed, static_cast<int>(sheets.size()));
        FoundationMessage(text.c_str(), DictionaryText(SheetTextErrorCaption), HookOk | HookIconError);
    }
    if (made > 0)
        host.refreshJobWindows();
    return made;
}

int FrameActionHost::runSheetDialog(Job& job, std::vector<Sheet*>& sheets)
{
    return PrepareSheetsInDialog(ownerWindow(), &job, sheets, 0) ? 1 : 0;
}

int FrameActions::showSheetDialog(const DynPtrArray<Sheet>& listed)
{
    Job* job = host.openJob();
    if (!job)
        return 0;
    // The request was posted: a sheet deleted since is no longer the job's and is not touched.
    std::vector<Sheet*> sheets;
    for (int i = 0; i < listed.count(); ++i)
        if (Sheet* sheet = listed.at(i); sheet && job->sheets.indexOf(sheet) >= 0)
            sheets.push_back(sheet);
    // Nothing left, or a dialog that was not accepted, answers 0 and leaves the job windows
    // unrefreshed.
    if (sheets.empty())
        return 0;
    if (!host.runSheetDialog(*job, sheets))
        return 0;
    host.refreshJobWindows();
    return 1;
}
