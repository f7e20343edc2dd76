#pragma once
// The job item window: one job item looked at and edited through a working copy, with its 3D model in one,
// two or four views beside tabs for its dimensions, options and record. OK copies the working copy back and
// hands the item to the frame by the window's mode: saved to its item file, added to the job, or refreshed
// in the job. The mode rules themselves live in DetailWindowModes, the stored layout in DetailLayout.

#include "database/SelectionSet.h"
#include "foundation/DynPtrArray.h"
#include "foundation/ItemWindowRequest.h"
#include "foundation/String.h"
#include "framework/MdiFrame.h"
#include "windows/items/DetailLayout.h"

#include <vector>

class DimensionEditor;
class FrameRequest;
class ItemOptionGrid;
class JobItem;
class JobItemAttachmentsPage;
class JobItemSidesPage;
class Panel;
class ParameterGrid;
class PartsListRowCombo;
class ToolBar;
class PushButton;
class RecordFormPanel;
class StatusBar;
class TabWindow;
class View3DWindow;
class WindowGroup;

enum : int {
    CmdDetailAccept = 7738,
    CmdDetailNextControl = 7740,
    CmdDetailPreviousControl = 7741,
    CmdDetailCancel = 7742,
    CmdDetailPreview = 7743,
    CmdDetailApply = 7744,
    CmdDetailLayout = 7745,
    CmdDetailAddOption = 7775,
    CmdDetailCostRecord = 7776,
    CmdDetailEditPartsList = 7825,
    DetailPartsListBar = 109,
    DetailButtonOptions = 3835,
    DetailButtonStructure = 7311,
    DetailButtonPreview = 2518,
    DetailButtonApply = 2517,
    DetailButtonCancel = 2533,
    DetailButtonOk = 2532,
};

// Tab kinds.
enum : int {
    DetailTabParameters = 1, DetailTabOptions = 2, DetailTabRecord = 3, DetailTabAttachments = 4, DetailTabSides = 5
};

class MDetailWindow : public MdiChild {
public:
    static constexpr const char* LayoutFileName = "MDETAIL.BRX";

    // Made for one request of the frame: the request is copied; the window builds itself at once.
    MDetailWindow(Window* client, const ItemWindowRequest& request);
    ~MDetailWindow() override;

    using MdiChild::onCommand;
    int onCommand(WindowMessage& m) override;
    int onStatusButton(WindowMessage& m);
    int onClose(WindowMessage& m) override;
    int onUpdateRequest(WindowMessage& m) override;
    Window* nextControl(Window* from, bool wrap) override;
    Window* previousControl(Window* from, bool wrap) override;

    // The commands.
    // keepRecord: the record form, whose change asked for it, keeps what it shows (a list the user is
    // choosing in stays open).
    int apply(bool keepRecord = false);
    int accept();
    void cancel();
    void previewParts();
    void toggleAddOption();
    // F9: the working copy's cost record chosen on the cost table's records page; the table is saved on OK.
    void chooseCostRecord();
    // The parts list editor on the working copy's list; on OK the combo is filled again and its row applied.
    void editPartsList();
    // The chosen row's values into the working copy (its name kept); the pages show them. 0 when refused.
    int applyPartsListRow(bool collect);
    int onPartsRowChosen(WindowMessage& m);
    // The tab list page on the window's tabs; applied, the tabs are made again in the new order.
    void showLayoutSettings();
    void runItemOptionDialog();
    // Button 7311 in the catalogue modes: the item structure dialog on the working copy, which it may
    // replace on OK; the pages let go of it meanwhile and show it again after.
    void runSpecialItemDialog();
    // Validates then saves every page in order; 0 at the first page that refuses its value.
    int collectPages();
    // Sends (not posts) the request to the frame's MDI client, which deletes it; answers the frame's answer.
    intptr_t sendRequest(FrameRequest* request);
    // The selected tab's page is shown (apply first; a refusal beeps and keeps the tab).
    int onTabChange(WindowMessage& m);
    void showTab(int kind);
    // The pages' change notice: the values are applied (a refusal beeps).
    int onPageChange(WindowMessage& m);
    // Tab 5 comes and goes with the working copy's second side; the selected tab stays.
    void refreshSidesTab();
    void updateMenu();
    // Writes MDETAIL.BRX in the working folder; 0 when it could not be written.
    int saveLayout();

    // What the frame and the tests look at.
    JobItem* workingCopy() const { return copy; }
    const ItemWindowRequest& request() const { return openRequest; }
    bool isEditable() const { return editable; }
    bool isAccepted() const { return accepted; }
    bool isCancelled() const { return cancelled; }
    int currentTabKind() const { return currentKind; }
    std::vector<int> tabKinds() const;
    const DynPtrArray<View3DWindow>& views() const { return viewList; }
    ParameterGrid* parameterGrid() const { return parameters; }
    // Mode 2 for an item that takes its parts as sections of its first part: the strip below the grid.
    DimensionEditor* dimensionEditor() const { return dimensions; }
    ItemOptionGrid* optionGrid() const { return options; }
    RecordFormPanel* recordForm() const { return record; }
    JobItemAttachmentsPage* attachmentsPage() const { return attachments; }
    JobItemSidesPage* sidesPage() const { return sides; }
    PartsListRowCombo* partsListCombo() const { return rowCombo; }
    ToolBar* partsListBar() const { return partsBar; }
    int partsListRow() const { return partsRow; }
    TabWindow* tabWindow() const { return tabs; }
    PushButton* button(int id) const;
    const DynPtrArray<PushButton>& focusRing() const { return ring; }
    DetailTabList& tabList() { return tabOrder; }
    SelectionSet& fieldSelection() { return fields; }
    // The source item after closing when the window did not own it (for the frame's bookkeeping).
    JobItem* sourceItem() const { return openRequest.item; }

private:
    // The record form shows the window's field selection, less the fields the parameter grid shows.
    void showRecordFields();
    void build();
    void buildStatusBar();
    void buildMenu();
    void buildPages();
    void buildViews();
    View3DWindow* addView(Window* parent, LayoutRule* rule, int number);
    void rebuildTabs();
    void reloadParameters();
    // The page of the tab kind, or null.
    Window* pageOf(int kind) const;
    // The pages bound to the working copy again (its references may have come or gone).
    void reloadItemPages(bool keepRecord = false);
    // Every page lets go of the working copy's item and references, which may be replaced.
    void unbindPages();
    void redrawViews();
    // The source is deleted when the window owns it; the lock is given back first.
    void finishClosing();

    ItemWindowRequest openRequest;
    Window* client;                       // not owned: the frame's MDI client
    JobItem* copy = nullptr;              // owned: the working copy
    bool editable = true;
    bool accepted = false;
    bool cancelled = false;
    bool building = false;
    bool locked = false;
    bool closed = false;
    String picturePath;
    String modelFile;
    int currentKind = -1;
    double viewShare = 60;
    SelectionSet fields;
    DetailTabList tabOrder;
    DynPtrArray<View3DWindow> viewList{false};   // the windows own them
    DynPtrArray<PushButton> ring{false};
    StatusBar* status = nullptr;
    WindowGroup* viewArea = nullptr;
    WindowGroup* pageArea = nullptr;
    TabWindow* tabs = nullptr;
    Window* parameterPage = nullptr;
    ParameterGrid* parameters = nullptr;
    DimensionEditor* dimensions = nullptr;
    ItemOptionGrid* options = nullptr;
    RecordFormPanel* record = nullptr;
    JobItemAttachmentsPage* attachments = nullptr;
    JobItemSidesPage* sides = nullptr;
    ToolBar* partsBar = nullptr;
    PartsListRowCombo* rowCombo = nullptr;
    int partsRow = 0;
};
