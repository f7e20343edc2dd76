#pragma once
// The main frame's one window on the open job as lists: the job items and the nested sheets on two tabs,
// the cost record bar above the job items, the lists' view commands on its menu, and typed commands that
// change many of the job's items at once. The lists' columns and view styles are kept in detail.brx.

#include "foundation/DynPtrArray.h"
#include "foundation/String.h"
#include "framework/MdiFrame.h"

class CostRecordBar;
class DetailListView;
class Icon;
class Job;
class JobItem;
class JobItemListView;
class SheetListView;
class TabWindow;

enum : int {
    ItemsViewItemsTab = 0x1,
    ItemsViewSheetsTab = 0x2,
    ItemsViewCostBar = 0x4,
    CmdItemsViewToggleBar = 5990,
    CmdItemsViewNextTab = 7735,
};

// The typed pipework switch on one item: not 0 makes a round item pipework, 0 makes pipework round again.
// True when the item changed.
bool SetPipework(JobItem& item, int on);

class ItemsView : public MdiChild {
public:
    // frameWindow: where the lists' requests go (the frame's MDI client); folder: where detail.brx lives.
    ItemsView(Window* client, const char* title, Job* job, const char* folder, int featureFlags);
    ~ItemsView() override;

    using MdiChild::onCommand;

    // The frame's calls.
    void refresh(bool all, const DynPtrArray<JobItem>* items);
    void clearLists();
    void stopLoading();
    void showNewJobItem(JobItem* item, int flag);
    // The rows of items the job is about to delete.
    void dropItemRows(const std::vector<const JobItem*>& items);
    // 0 the job items' tab, 1 the sheets'; 1 when the tab changed.
    int showTab(int which);
    // detail.brx at the path, or at the view's own path; 1 when every list's settings were written.
    int writeLayoutFile(const char* path = nullptr);
    // detail.brx read into the lists; false (the lists at their default columns, said once) for a damaged
    // file.
    bool readLayoutFile(bool reload);

    int onCommand(WindowMessage& m) override;
    int onClose(WindowMessage& m) override;
    int onUpdateRequest(WindowMessage& m) override;
    int onConsoleCommand(ConsoleLine* line) override;
    int onMessage(WindowMessage& m) override;
    void onSysColorChange() override;

    // Runs the view's command; answers whether it was one.
    bool runCommand(int id);
    // The typed line as the console hands it over; answers whether it was one of the view's commands.
    bool runTypedCommand(Window* console, const char* text);

    JobItemListView* itemList() const { return itemsList; }
    SheetListView* sheetList() const { return sheetsList; }
    CostRecordBar* costBar() const { return bar; }
    TabWindow* tabs() const { return tabWindow; }
    DetailListView* currentList();
    int currentTab() const { return tabIndex; }
    int itemsTabIndex() const;
    int sheetsTabIndex() const;
    const String& layoutPath() const { return layoutFile; }

private:
    void buildMenu();
    void updateMenu();
    int onMenuPopup(WindowMessage& m);
    int onTabChange(WindowMessage& m);
    void showCurrentTab();
    void columnsSheet();
    void showBar(bool shown);
    bool barShown();

    // Typed commands.
    void typedIconPath(Window* console, const String& rest);
    void typedExtraOver(Window* console, const String& rest);
    void typedCostBy(Window* console, const String& rest);
    void typedPrices(Window* console, const String& rest);
    void typedSetPipework(Window* console, const String& rest);
    void typedExplore();
    void typedFilter();

    Job* job;                        // not owned: the frame's
    int features;
    TabWindow* tabWindow = nullptr;  // children from here on
    CostRecordBar* bar = nullptr;
    JobItemListView* itemsList = nullptr;
    SheetListView* sheetsList = nullptr;
    int tabIndex = -1;
    String layoutFile;
    Icon* windowIcon = nullptr;      // owned
    int sortEntries = 0;
    bool closed = false;
};
