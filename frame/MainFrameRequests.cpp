// The frame's side of the deferred requests and of the item, sheet and NC actions.

#include "frame/MainFrame.h"

#include "database/Database.h"
#include "database/DatabaseTableType.h"
#include "database/Setup.h"
#include "jobs/JobItem.h"
#include "nesting/NestOptions.h"
#include "nesting/windows/AutoNestWindow.h"

namespace {

class MainFrameActionHost : public FrameActionHost {
public:
    explicit MainFrameActionHost(MainFrame& owner) : frame(owner) {}

    Job* openJob() override { return frame.jobIsOpen() ? &frame.openJobDocument() : nullptr; }
    Window* ownerWindow() override { return &frame; }
    Window* mdiClient() override { return frame.client(); }
    NcFileNaming* sheetNaming() override { return frame.ncFileNaming(); }
    NestOptions* nestOptions() override
    {
        return dynamic_cast<NestOptions*>(GetDatabase().member(MemberNesting));
    }
    int autoSaveOption() override { return GetDatabase().setup().autoSave; }
    void refreshWindowPointers() override { frame.refreshWindowPointers(); }
    AutoNestWindow* autoNestWindow() override { return frame.autoNestWindow; }
    void setAutoNestWindow(AutoNestWindow* window) override { frame.autoNestWindow = window; }
    int closeSheetsWindow() override
    {
        frame.refreshWindowPointers();
        if (!frame.sheetsWindow || !frame.client())
            return 1;
        frame.client()->closeChild(frame.sheetsWindow);
        frame.refreshWindowPointers();
        return frame.sheetsWindow ? 0 : 1;
    }
    int autoSaveJob(bool forced) override { return frame.autoSaveJob(forced ? 1 : 0); }
    int saveJob(bool forced) override { return frame.saveJob(forced ? 1 : 0, 0, 0); }
    int quickSave() override { return frame.quickSave(); }
    void refreshJobWindows() override { frame.refreshJobWindows(0); }
    void refreshItemWindows(const DynPtrArray<JobItem>& items, bool activeOnly) override
    {
        frame.refreshItemWindows(&items, activeOnly ? 1 : 0);
    }
    JobItem* loadItemFile(const char* path) override { return frame.loadItemFile(path, false); }
    // The items view and the quantities window come with their own pieces; until then an added item shows
    // in no list.
    void insertIntoActiveItemList(JobItem*, bool) override {}
    int openItemWindow(const ItemWindowRequest& request) override
    {
        return frame.showMDetailWindow(request) ? 1 : 0;
    }

private:
    MainFrame& frame;
};

} // namespace

std::unique_ptr<FrameActionHost> MakeFrameActionHost(MainFrame& frame)
{
    return std::make_unique<MainFrameActionHost>(frame);
}

int MainFrame::handleRequest(WindowMessage& m)
{
    return static_cast<int>(DispatchFrameRequest(*this, m));
}

// Each action asks the menu's conditions again: a request can arrive after the state that allowed it has
// gone (a job closed, a run started).
int MainFrame::addItems(AddItemsRequest& request)
{
    if (!jobIsOpen())
        return 0;
    return actions->addItems(request);
}

int MainFrame::addItemFiles(AddItemFilesRequest& request)
{
    if (!jobIsOpen())
        return 0;
    return actions->addItemFiles(request.paths);
}

int MainFrame::writeSheetsNc(WriteSheetsNcRequest& request)
{
    if (!CommandAllowed(menuConditions(), CmdWriteSheetsNc) && request.jobSheets)
        return 0;
    if (!jobIsOpen())
        return 0;
    actions->writeSheetsNc(request.sheets, request.jobSheets, 0);
    return 1;
}

int MainFrame::runAutoNest(AutoNestRequest& request)
{
    if (!jobIsOpen() || isAutoNestRunning())
        return 0;
    actions->runAutoNest(&request.items, false);
    return 1;
}

int MainFrame::printReports(PrintReportsRequest& request)
{
    if (!jobIsOpen())
        return 0;
    // The request's second field says whether to preview; the print run takes its inverse.
    printReports(request.selection, request.option ? 0 : 1, request.value, &request.rows);
    return 1;
}

int MainFrame::deleteSheetNcFiles(DeleteNcFilesRequest& request)
{
    if (!jobIsOpen())
        return 0;
    return actions->deleteSheetNcFiles(request.rows, request.ask != 0, true);
}

int MainFrame::isAutoNestRunning()
{
    return actions->isAutoNestRunning();
}

int MainFrame::refreshItemWindows(RefreshItemsRequest& request)
{
    refreshItemWindows(&request.items, request.activeOnly);
    return 1;
}
