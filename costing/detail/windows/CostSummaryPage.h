#pragma once
// The cost summary page of the cost detail sheet: the summary list (one line per cost class, or per cost
// source in the split mark-up mode) for a chosen cost group and difficulty records, the table of costs per
// cost group with the labour hours, the buttons to the two rate dialogs, and the move of a supplier line's
// items to another supplier. Also the two small dialogs it opens: the choice of difficulty records and the
// choice of a supplier.

#include "controls/CaptionedDialog.h"
#include "controls/Control.h"
#include "controls/FormDialog.h"
#include "controls/ListView.h"
#include "costing/detail/CostSummary.h"
#include "costing/detail/windows/PageAnchors.h"

#include <functional>
#include <vector>

class ComboBox;
class CostDetailSettings;
class CostRecordComboBox;
class PushButton;
class StaticText;
class SupplierTable;

// The list of the page; a line of the simple layout carries its supplier index (0 none).
class CostSummaryList : public ListView {
public:
    CostSummaryList(Window* page, int itemId, CostDetailTable& table);

    // The lines of the layout that the split mark-up mode chooses; the columns once, on the first fill.
    void fill(const CostSummaryFilter& filter);
    // The supplier indexes the lines carry, each once.
    std::vector<int> supplierIndexes();
    int selectedSupplier();

    bool fillItemContextMenu(Menu& menu) override;

    std::function<void(int)> changeSupplier;   // the page's; given the selected line's supplier index

private:
    int onChangeSupplier(WindowMessage& m);
    void fillSimple(const CostSummaryFilter& filter);
    void fillDetailed(const CostSummaryFilter& filter);

    CostDetailTable& table;
    bool detailed = false;
};

// The cost group table, drawn by the page's panel: one text per cell, the first row the headings, the last
// the totals.
class CostGroupPanel : public Control {
public:
    CostGroupPanel(Window* page, int itemId) : Control(page, itemId) {}

    int drawItem(void* record) override;

    std::vector<std::vector<String>> cells;
    std::vector<int> widths;     // relative column widths
    std::vector<int> rightAligned;
};

class CostSummaryPage : public AnchoredPage {
public:
    static constexpr int TemplateId = 4143;
    enum : int {
        ItemList = 5253, ItemGroup = 5252, ItemDifficulty = 5297, ItemCostRates = 5256, ItemLabourRates = 5320,
        ItemGroupBox = 5258, ItemPanel = 5257, ItemFabricationHours = 5277, ItemInstallationHours = 5278,
        ItemPrint = 5276
    };
    enum : int { DifficultyAll = -1, DifficultyChosen = -2 };

    CostSummaryPage(PropertySheet* sheet, CostDetailTable& table);

    int onInit(WindowMessage& m) override;
    int onSetActive() override;
    void refresh();
    // The filter the page's choices make.
    CostSummaryFilter filter() const;
    // The move of the line's items to another supplier, once the new supplier is known; true when the table
    // was recosted. The context menu's command asks for the supplier first.
    bool moveSupplier(int from, int to);

    int costGroup = 3;
    int difficultyChoice = DifficultyAll;
    std::vector<int> chosenDifficulties;
    double fabricationHours = 0.0;
    double installationHours = 0.0;
    CostSummaryList* list = nullptr;
    CostGroupPanel* panel = nullptr;

private:
    int onGroup(WindowMessage& m);
    int onDifficulty(WindowMessage& m);
    int onCostRates(WindowMessage& m);
    int onLabourRates(WindowMessage& m);
    int onPrint(WindowMessage& m);
    void onChangeSupplier(int from);
    void fillGroupTable(const CostGroupTotals& totals);
    // The table updated with the flag (1 recosts the job), the page refreshed, the sheet told of a change.
    void recost(int flag);

    CostDetailTable& table;
    ComboBox* groupCombo = nullptr;
    CostRecordComboBox* picker = nullptr;
    PushButton* costRates = nullptr;
    StaticText* fabricationText = nullptr;
    StaticText* installationText = nullptr;
    int pickerValue = DifficultyAll;
};

// A list of every difficulty record of the cost table; OK replaces the chosen indexes with the selection.
class DifficultySelectDialog : public FormDialog {
public:
    static constexpr int TemplateId = 4183;
    enum : int { ItemList = 5523 };

    DifficultySelectDialog(Window* parent, std::vector<int>& chosen);

    int onInit(WindowMessage& m) override;
    int validate() override;

private:
    std::vector<int>& chosen;
};

// One supplier of the supplier table by name (optionally none first); OK stores the chosen 1-based number.
class ChooseSupplierDialog : public FormDialog {
public:
    static constexpr int TemplateId = 3837;
    enum : int { ItemSuppliers = 3838, ItemPrompt = 3839 };

    ChooseSupplierDialog(Window* parent, const char* caption, const SupplierTable& suppliers, int& chosen, bool withNone);

    int onInit(WindowMessage& m) override;
    int validate() override;

private:
    String caption;
    const SupplierTable& suppliers;
    int& chosen;
    bool withNone;
    ComboBox* combo = nullptr;
};
