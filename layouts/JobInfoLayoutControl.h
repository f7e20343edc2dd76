#pragma once
// The window that shows a job information layout: in run mode as the live form bound to the job, in design
// mode as a surface on which the items are selected, moved, sized, deleted and given properties (and on
// which report fields dragged from the editor's field tree are dropped), and in tab-order mode as the
// items numbered in the order the user clicks them.

#include "controls/Control.h"
#include "database/DropTarget.h"
#include "foundation/IntGeometry.h"

#include <functional>
#include <vector>

class Job;
class JobInfoLayout;
class ToolTip;

enum : int { JobInfoModeNone = -1, JobInfoModeRun = 0, JobInfoModeDesign = 1, JobInfoModeTabOrder = 2 };

// Commands of the design menus.
enum : int {
    JobInfoCmdBackground = 501, JobInfoCmdDelete = 502, JobInfoCmdProperties = 503, JobInfoCmdGridNone = 504,
    JobInfoCmdGrid2 = 505, JobInfoCmdGrid4 = 506, JobInfoCmdGrid8 = 507, JobInfoCmdGridOther = 508
};

class JobInfoLayoutControl : public Control, public DropTarget {
public:
    // design: start in design mode and take fields dropped from the editor's tree.
    JobInfoLayoutControl(Window* parent, LayoutRule* rule, unsigned style, JobInfoLayout* layout, Job* job,
                         bool design, bool readOnly);
    ~JobInfoLayoutControl() override;

    int onMessage(WindowMessage& m) override;
    // In design and tab-order mode: the caption of the field under the pointer.
    int tooltipText(String& out, const IntPoint& point) override;

    // Leaving tab-order mode stores the new order; live controls exist only in run mode.
    void setMode(int mode);
    int mode() const { return currentMode; }
    // Outside design: the live controls made again from the job.
    void rebuild();
    // Run mode: every live control's value into the job; false when one refuses.
    bool storeControls();
    // The background bitmap read again from the layout's path (dropped when unreadable).
    void reloadBackground();

    void runCommand(int command);
    void setGrid(int step) { gridX = gridY = step; }
    int gridStepX() const { return gridX; }
    int gridStepY() const { return gridY; }
    const std::vector<int>& selection() const { return selected; }
    void select(const std::vector<int>& indices);
    const std::vector<int>& tabOrder() const { return order; }
    // The position after which the next tab-order click is placed; -1 when none.
    int tabInsertPosition() const { return insertAfter; }
    // Called by the editor's field tree when one of its fields is dropped back on it.
    void removeItemAt(const IntPoint& point);

    // The field tree's drag.
    bool accepts(ReportFieldBase* object, const IntPoint& point) override;
    void drop(ReportFieldBase* copy, const IntPoint& point) override;

    // Told when items came or went (a drop, a delete, an item dragged out onto another drop target).
    std::function<void()> onItemsChanged;

    JobInfoLayout* layout;   // not owned
    Job* job;                // not owned
    bool readOnly;

private:
    void paintForm(HDC dc);
    void onAddressButton(int command);
    void onDesignButtonDown(const IntPoint& point, bool control, bool doubleClick);
    void onDesignMouseMove(const IntPoint& point);
    void onDesignButtonUp();
    void onContextMenu(const IntPoint& point);
    bool onDesignKey(unsigned key);
    void onTabOrderClick(const IntPoint& point, bool right);
    void deleteSelection();
    void editProperties();
    void editBackground();
    void prepareTabOrder();
    void storeTabOrder();
    IntRect previewRect(const IntPoint& point) const;
    bool isSelected(int index) const;

    // The tip is asked again once the pointer is over another item.
    void trackTipItem(const IntPoint& point);

    int currentMode = JobInfoModeNone;
    ToolTip* tips = nullptr;        // a child
    int tipItem = -1;
    HBITMAP background = nullptr;   // owned
    int gridX = 4;
    int gridY = 4;
    std::vector<int> selected;
    int dragCode = 0;
    int dragIndex = -1;
    IntPoint grabUnits;             // where the item was taken, from its top left
    IntPoint lastUnits;             // the pointer in units at the previous step of a move
    bool dragging = false;
    std::vector<int> order;         // tab-order mode: item indices in the new order
    int insertAfter = -1;
    int hoverIndex = -1;
    bool previewShown = false;
    IntRect preview;                // dialog units
};
