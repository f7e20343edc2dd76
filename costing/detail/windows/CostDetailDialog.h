#pragma once
// The cost detail sheet over one cost detail table: the cost summary page, the fixed costs page, and the cost rows page, where
// the estimator sees the job's rows and types a new grand total that is distributed over them. Its columns, size
// and place are remembered in "CDETAIL.BRX". OK writes the adjustments into the job items' cost records; a
// cancel after work began asks first, then puts the cost table's percentages back.

#include "controls/CaptionedDialog.h"
#include "controls/ListView.h"
#include "controls/PropertySheet.h"
#include "costing/detail/CostDetailSettings.h"
#include "costing/detail/CostDetailTable.h"
#include "costing/detail/windows/PageAnchors.h"

#include <functional>
#include <vector>

class CheckBox;
class ComboBox;
class CostSummaryPage;
class Job;
class NumberEdit;
class PushButton;
class RadioGroup;

// One line per row with a first item, its row index as data, under a heading line per group of a report
// field's text (a heading's data is below 0); the columns are the settings' terms. Its context menu and
// activations go to the page as requests.
class CostRowList : public ListView {
public:
    enum : int { RequestAdjust = 1, RequestBooked = 2, RequestHold = 3, RequestRelease = 4, RequestReset = 6 };
    enum : int {
        CmdHold = 5832, CmdRelease = 5833, CmdAdjust = 5834, CmdBooked = 5835, CmdSelectAll = 5841,
        CmdClearSelection = 5842, CmdInvertSelection = 5843, CmdResetFactors = 5845
    };

    CostRowList(Window* page, int itemId, CostDetailTable& table, SelectionSet& columns);

    // A group field of 0 or below (or one the catalogue lacks) shows the rows without headings.
    void rebuild(int field, bool columnsChanged);
    void rebuildGrouped() { rebuild(groupField, false); }
    void fillLine(int line);
    int rowOf(int line);
    std::vector<int> selectedRows();
    // The widths of the list's columns into the terms (list units / 100).
    void storeColumnWidths();

    // The request handlers: each answers 1 when something changed.
    void setHeld(int held);
    int adjustSelected(DistributionWeights& weights);
    int editBookedAmount();
    int resetSelected();

    int compareItems(const ListViewItem& a, const ListViewItem& b, int column) override;
    bool fillItemContextMenu(Menu& menu) override;
    bool fillBackgroundContextMenu(Menu& menu) override;
    void onItemActivate() override;

    std::function<void(int)> request;   // the page's
    int groupField = -1;

private:
    int onMenuCommand(WindowMessage& m);
    int groupOf(const ListViewItem& item) const;

    CostDetailTable& table;
    SelectionSet& columns;   // the dialog's settings'
    std::vector<int> groupOfRow;
};

class CostRowsPage : public AnchoredPage {
public:
    static constexpr int TemplateId = 4122;
    enum : int {
        ItemList = 5130, ItemReset = 5140, ItemPercentages = 5129, ItemWithout = 5126, ItemWith = 5127,
        ItemGroupAlike = 5279, ItemTotal = 5128, ItemApply = 5125, ItemGroupBy = 5124, ItemColumns = 5195,
        ItemPrint = 5476
    };
    // The report fields the rows may be grouped by, in the combo's order (229 only when the cost table
    // compares difficulty records); no grouping (0) follows them.
    static std::vector<int> GroupFields();

    CostRowsPage(PropertySheet* sheet, CostDetailTable& table, CostDetailSettings& settings);

    int onInit(WindowMessage& m) override;
    int onSetActive() override;
    // On OK, while the sheet still stands, it is told to keep its placement.
    int validate() override;
    void storeColumnWidths();

    std::function<void()> closing;

private:
    int onPercentages(WindowMessage& m);
    int onGroupAlike(WindowMessage& m);
    int onTotalTyped(WindowMessage& m);
    int onApply(WindowMessage& m);
    int onReset(WindowMessage& m);
    int onGroupBy(WindowMessage& m);
    int onColumns(WindowMessage& m);
    int onPrint(WindowMessage& m);
    void onRequest(int code);
    // The list rebuilt with its grouping while it does not draw, then drawn once.
    void rebuildUnseen(bool columnsChanged);
    void showTotal();
    void updateIndicator();

    CostDetailTable& table;
    CostDetailSettings& settings;
    DistributionWeights weights;
    CostRowList* list = nullptr;
    RadioGroup* percentages = nullptr;
    CheckBox* groupAlike = nullptr;
    NumberEdit* totalEdit = nullptr;
    PushButton* apply = nullptr;
    PushButton* reset = nullptr;
    double typed = 0.0;
    int shownPercentages = 1;
    int grouping = 1;
    int groupField = 285;
    ComboBox* groupBy = nullptr;
    bool firstActivation = true;
};

class CostDetailDialog : public PropertySheet {
public:
    // The items of the selection (every item of the job without one) that the current revision has; the
    // settings from settingsPath unless it is empty.
    CostDetailDialog(Window* owner, Job& job, const std::vector<int>* selection, const char* settingsPath);

    // Builds the rows and runs the sheet modally; true when it was accepted (the job then holds the rows).
    bool runSheet();

    // The close request: after work began, whether to go (Yes puts the cost table's percentages back).
    int onClose(WindowMessage& m) override;
    // Showing: at the stored place and size, maximised when it was.
    int onInit(WindowMessage& m) override;
    void onDeferred(LPARAM code) override;
    // The sheet is resizable: its tab area, buttons and pages follow its size, never below the first.
    int onMessage(WindowMessage& m) override;

    CostDetailTable table;
    CostDetailSettings settings;

private:
    void keepPlacementAndSettings();

    void layOut();

    String settingsPath;
    SIZE startClient{};
    SIZE startWindow{};
    RECT startTab{};
    std::vector<std::pair<HWND, RECT>> startButtons;
    CostSummaryPage* summaryPage = nullptr;   // the sheet's
    CostRowsPage* rowsPage = nullptr;         // the sheet's
    bool settled = false;
};
