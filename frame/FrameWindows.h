#pragma once
// The document windows of the item folders, which lie above the frame: the frame opens the catalogue view
// and the job item window, and keeps the installation's item folder settings, only through these entries.
// The item windows fill them at start-up (InstallFrameItemWindows); without them the frame opens neither
// window and keeps no folder settings.

#include <vector>

class ItemFolderSettings;
class JobItem;
class ItemWindowRequest;
class Job;
class MdiChild;
class MdiClient;

struct FrameWindowService {
    // The installation's item folder settings (FOLDERS.INI at the path), made and loaded; the frame frees
    // them with freeItemFolders when it closes.
    ItemFolderSettings* (*loadItemFolders)(const char* settingsPath) = nullptr;
    void (*freeItemFolders)(ItemFolderSettings* folders) = nullptr;
    // The catalogue view as a new child of the client, titled, on the folders; it asks the job whether one
    // is open.
    MdiChild* (*openCatalogueView)(MdiClient* client, const char* title, ItemFolderSettings* folders, const Job* job) =
        nullptr;
    // The job item window, made for the request (which it copies).
    MdiChild* (*openJobItemWindow)(MdiClient* client, const ItemWindowRequest& request) = nullptr;
    // The items of the estimating folder of the working folder's FOLDERS.INI as new job items (the caller's);
    // false when the installation names no estimating folder.
    bool (*loadEstimatingItems)(std::vector<JobItem*>& items) = nullptr;
};
FrameWindowService& TheFrameWindowService();
