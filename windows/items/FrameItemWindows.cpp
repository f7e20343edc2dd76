#include "windows/items/FrameItemWindows.h"

#include "frame/FrameWindows.h"
#include "framework/MdiFrame.h"
#include "foundation/Hooks.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "jobs/TaggedTextImporter.h"
#include "windows/items/CatalogueItemList.h"
#include "windows/items/CatalogueView.h"
#include "windows/items/DuplicateNameDialog.h"
#include "windows/items/ItemFolderBrowser.h"
#include "windows/items/ItemFolderSettings.h"
#include "windows/items/ItemsView.h"
#include "windows/items/MDetailWindow.h"
#include "windows/items/MaterialGaugeDialog.h"
#include "windows/items/QDetailWindow.h"
#include "windows/items/PartFileConversion.h"
#include "windows/jobs/RenameDialog.h"

namespace {

// The catalogue asks the frame's job whether one is open; the view outlives no frame, and the frame has
// one job, so one holder serves.
class FrameJobHolder : public CatalogueJobHolder {
public:
    bool jobIsOpen() const override { return job && job->opened != 0; }
    const Job* job = nullptr;   // not owned: the frame's
};

FrameJobHolder& TheFrameJobHolder()
{
    static FrameJobHolder holder;
    return holder;
}

} // namespace

void InstallFrameItemWindows()
{
    FrameWindowService& service = TheFrameWindowService();
    service.runRenameDialog = [](Window* owner, const RenameSet& renames, ItemFolderSettings* folders,
                                 const char* jobRoot) {
        std::vector<String> paths;
        if (folders)
            for (ItemFolder* folder : folders->allFolders)
                if (folder && folder->enabled)
                    paths.push_back(folder->path);
        return RunRenameDialog(owner, renames, paths, jobRoot);
    };
    service.loadItemFolders = [](const char* settingsPath) {
        auto* folders = new ItemFolderSettings(settingsPath);
        folders->load();
        return folders;
    };
    service.freeItemFolders = [](ItemFolderSettings* folders) { delete folders; };
    service.openCatalogueView = [](MdiClient* client, const char* title, ItemFolderSettings* folders,
                                   const Job* job) -> MdiChild* {
        if (!folders)
            return nullptr;
        TheFrameJobHolder().job = job;
        return new CatalogueView(client, title, folders, &TheFrameJobHolder(),
                                 CatalogueOpenPartEditor | CatalogueEditing | ItemFileSounds);
    };
    service.refreshCatalogueList = [](MdiChild* view) {
        if (auto* catalogue = dynamic_cast<CatalogueView*>(view))
            catalogue->refreshList();
    };
    service.startCataloguePartImport = [](MdiChild* view) {
        if (auto* catalogue = dynamic_cast<CatalogueView*>(view); catalogue && catalogue->itemList())
            catalogue->itemList()->requestPartImport();
    };
    service.openItemsView = [](MdiClient* client, const char* title, Job* job, const char* folder) -> MdiChild* {
        return new ItemsView(client, title, job, folder, -1);
    };
    service.openQuantitiesWindow = [](MdiClient* client, const char* title, Job* job,
                                      ItemFolderSettings* folders) -> MdiChild* {
        if (!folders)
            return nullptr;
        // Every feature but the one the frame keeps for itself.
        return new QDetailWindow(client, title, job, folders, ~0x2000);
    };
    service.showNewJobItem = [](MdiChild* window, JobItem* item) {
        if (auto* quantities = dynamic_cast<QDetailWindow*>(window))
            quantities->showNewJobItem(item, 0);
        else if (auto* items = dynamic_cast<ItemsView*>(window))
            items->showNewJobItem(item, 0);
    };
    service.dropJobItemRows = [](MdiChild* window, const std::vector<const JobItem*>& items) {
        if (auto* quantities = dynamic_cast<QDetailWindow*>(window))
            quantities->dropItemRows(items);
        else if (auto* view = dynamic_cast<ItemsView*>(window))
            view->dropItemRows(items);
    };
    service.convertPartFiles = [](MdiClient* client, ItemFolderSettings* folders, const char* folder, int form) {
        PartFileConversion conversion(client, folders, folder, form, client);
        if (conversion.chooseFiles() <= 0)
            return 0;
        conversion.runBox();
        conversion.report(client);
        return conversion.itemsWritten;
    };
    service.showCatalogueFolder = [](MdiChild* view, ItemFolder* folder, int refreshFolders) {
        auto* catalogue = dynamic_cast<CatalogueView*>(view);
        if (!catalogue)
            return;
        if (refreshFolders || folder)
            catalogue->refreshFolders(folder);
        catalogue->refreshList();
    };
    service.openJobItemWindow = [](MdiClient* client, const ItemWindowRequest& request) -> MdiChild* {
        return new MDetailWindow(client, request);
    };
    service.chooseItemFile = [](MdiClient* client, const char* title, const char* suggestion,
                                ItemFolderSettings* folders, const char* fileType) {
        const char* types[] = {fileType && *fileType ? fileType : nullptr, "*.ITM", nullptr};
        const bool folderOnly = !suggestion || !*suggestion;
        ItemFolderBrowser browser(client, title, suggestion, nullptr, folders, types[0] ? types : nullptr,
                                  folderOnly);
        browser.run(1);
        return browser.accepted ? browser.chosenPath(0) : String();
    };
    service.renameItems = [](MdiClient* client, const std::vector<JobItem*>& group, int addToJob) {
        DuplicateNameDialog dialog(client, group, addToJob);
        dialog.run(1);
    };
    service.chooseItemMaterials = [](MdiClient* client, const std::vector<JobItem*>& items) {
        MaterialGaugeDialog dialog(client, -1, -1, items);
        dialog.run(1);
    };
    service.loadEstimatingItems = [](std::vector<JobItem*>& items) {
        ItemFolderSettings folders(String(WorkingFolder()).plus("FOLDERS.INI").c_str());
        folders.load();
        const ItemFolder* folder = folders.folderById(FolderRoleEstimating);
        if (!folder)
            return false;
        DynPtrArray<JobItem> found(false);
        folder->collectItems(found, false, false, false, [](JobItem&, const String&) { return int(CollectKeep); },
                             nullptr, false, false);
        for (JobItem* item : found)
            if (item)
                items.push_back(item);
        return true;
    };
    // The tagged-text import reads FOLDERS.INI afresh: the shop may have moved its templates meanwhile.
    TheTaggedTextImportService().importFolder = [](String& path) {
        ItemFolderSettings folders(String(WorkingFolder()).plus("FOLDERS.INI").c_str());
        folders.load();
        const ItemFolder* folder = folders.folderById(FolderRoleJobImport);
        if (!folder)
            return false;
        path = AsFolderPath(folder->path.c_str());
        return true;
    };
}
