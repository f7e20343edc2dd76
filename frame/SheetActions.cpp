// The frame's actions on the job's nested sheets: keeping the sheets window out of the way of a change,
// the AutoNest run, and deleting sheets' NC files.

#include "frame/FrameActions.h"

#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "framework/Window.h"
#include "jobs/Job.h"
#include "nesting/Sheet.h"
#include "nesting/windows/AutoNestWindow.h"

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
};

// The sheets window is asked to go only when it shows this very sheet.
int CloseViewOfSheet(FrameActionHost& host, const JobSheet* sheet)
{
    if (!sheet)
        return 1;
    host.refreshWindowPointers();
    const Sheet* shown = host.sheetsWindowSheet();
    if (!shown || static_cast<const JobSheet*>(shown) != sheet)
        return 1;
    String text;
    text.format("%s %s.\n\n%s?", DictionaryText(SheetTextSheetsWindow), DictionaryText(SheetTextShowsSheet),
                DictionaryText(SheetTextCloseIt));
    if (FoundationMessage(text.c_str(), DictionaryText(TextErrorCaption), HookYesNo | HookIconWarning) != AnswerYes)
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
    host.setAutoNestWindow(window);
    const int result = window->run(items ? &list : nullptr, batch);
    if (!batch)
        return FrameActionStatus::Done;
    // A batch run opens and closes its window within the call.
    host.setAutoNestWindow(nullptr);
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
