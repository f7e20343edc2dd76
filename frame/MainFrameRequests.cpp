// The frame's side of the deferred requests and of the item, sheet and NC actions.

#include "frame/MainFrame.h"

#include "database/Database.h"
#include "database/DatabaseTableType.h"
#include "database/Setup.h"
#include "exchange/exports/SelectionExportWindow.h"
#include "frame/FrameWindows.h"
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
    const Sheet* sheetsWindowSheet() override { return frame.sheetsWindowSheet(); }
    bool sheetsWindowExists() override { return frame.sheetsWindow != nullptr; }
    void showInSheetsWindow(int index) override
    {
        if (auto show = TheFrameWindowService().showSheetsWindowSheet; show && frame.sheetsWindow)
            show(frame.sheetsWindow, index);
    }
    void activateSheetsWindow() override
    {
        if (frame.sheetsWindow)
            frame.sheetsWindow->activate();
    }
    int openSheetsWindow(Sheet* sheet) override
    {
        auto open = TheFrameWindowService().openSheetsWindow;
        if (!open || !frame.client())
            return 0;
        frame.sheetsWindow = open(frame.client(), nestOptions(), &frame.openJobDocument(), sheet, frame.client());
        return frame.sheetsWindow ? 1 : 0;
    }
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
    void insertIntoActiveItemList(JobItem* item, bool) override
    {
        frame.refreshWindowPointers();
        MdiChild* active = frame.client() ? frame.client()->activeChild() : nullptr;
        auto show = TheFrameWindowService().showNewJobItem;
        if (show && active && (active == frame.quantitiesWindow || active == frame.itemsView))
            show(active, item);
    }
    void dropItemRows(const std::vector<int>& rows) override
    {
        auto drop = TheFrameWindowService().dropJobItemRows;
        if (!drop || !frame.jobIsOpen())
            return;
        std::vector<const JobItem*> items;
        for (int row : rows)
            if (const JobItem* item = frame.openJobDocument().itemAt(row))
                items.push_back(item);
        for (MdiChild* window : {frame.itemsView, frame.quantitiesWindow})
            if (window)
                drop(window, items);
    }
    int openItemWindow(const ItemWindowRequest& request) override
    {
        return frame.showMDetailWindow(request) ? 1 : 0;
    }
    ReportSettings* reportSettings() override { return frame.reportSettingsOf(); }
    int openPartEditor(const PartEditorOrder& order) override { return frame.openPartEditor(order); }
    int editItem(JobItem* item) override
    {
        EditItemsRequest one;
        one.items.insertAt(item);
        return frame.editItems(one);
    }
    String chooseItemFile(const char* title, const char* suggestion, const char* fileType) override
    {
        return frame.chooseItemFile(title, suggestion, fileType);
    }
    void refreshActiveItemFiles() override
    {
        frame.refreshWindowPointers();
        MdiChild* active = frame.client() ? frame.client()->activeChild() : nullptr;
        if (!active)
            return;
        if (active == frame.catalogueView) {
            if (auto refresh = TheFrameWindowService().refreshCatalogueList)
                refresh(frame.catalogueView);
        } else if (active == frame.quantitiesWindow) {
            frame.quantitiesWindow->postUpdateRequest();
        }
    }
    int runPartImport(PartImportChoice& choice, DynPtrArray<JobItem>& items) override
    {
        return frame.runPartImportDialog(choice, items);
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

int MainFrame::editItemPart(EditItemPartRequest& request)
{
    if (!jobIsOpen())
        return 0;
    return actions->editItemPart(request.item, request.target);
}

int MainFrame::takePartsOff(TakePartsOffRequest& request)
{
    if (!jobIsOpen())
        return 0;
    return actions->takePartsOff(request.item);
}

int MainFrame::openItem(OpenItemRequest& request)
{
    return actions->openItem(request.item, request.path.c_str(), request.fromCatalogue, request.partEditorOnly);
}

int MainFrame::removeItems(RemoveItemsRequest& request)
{
    if (!jobIsOpen() || !job.canModify(handle()))
        return 0;
    return actions->removeItems(request.rows, request.whole, request.ask);
}

int MainFrame::saveItems(SaveItemsRequest& request)
{
    if (request.items.count() == 1)
        return actions->saveItemFile(request.items.at(0), request.path.c_str(), 0, request.askOverwrite,
                                     request.writePicture, 1)
                       .isEmpty()
                   ? 0
                   : 1;
    return actions->saveItemFiles(request.items, request.path.c_str(), 0, request.askOverwrite, request.writePicture,
                                  1);
}

int MainFrame::exportPartsDxf(ExportPartsDxfRequest& request)
{
    if (request.paths.count() > 0)
        return actions->exportItemFilesDxf(request.paths);
    return actions->exportItemsDxf(request.items);
}

int MainFrame::exportSelection(ExportSelectionRequest& request)
{
    if (!jobIsOpen())
        return 0;
    std::vector<int> rows;
    for (int row : request.rows)
        rows.push_back(row);
    RunSelectionExportWindow(this, &job, rows, request.kind);
    return 1;
}

int MainFrame::replaceItem(ReplaceItemRequest& request)
{
    if (!jobIsOpen() || !job.canModify(handle())) {
        delete request.newItem;
        return 0;
    }
    return actions->replaceItem(request.oldItem, request.newItem, request.flag);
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

int MainFrame::writeJobNc(int batch)
{
    if (!jobIsOpen())
        return 0;
    return actions->writeJobNc(batch) == FrameActionStatus::Done ? 1 : 0;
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
