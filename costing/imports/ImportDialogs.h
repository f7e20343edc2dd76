#pragma once
// The windows of the imports: the older estimating database's folders and estimate list, and the cost
// data exchange's check list of time records or supplier items.

#include "costing/imports/CostrunImport.h"
#include "controls/FormDialog.h"

#include <memory>
#include <utility>
#include <vector>

class CheckListBox;
class SupplierTable;
class TimeTable;

class CostrunEstimateImportDialog : public FormDialog {
public:
    static constexpr int TemplateId = 4000;
    enum : int { ItemEstimates = 5600, ItemBrowseEstimates = 5601, ItemList = 5602, ItemBrowseDatabase = 5603,
                 ItemDatabase = 5604 };

    explicit CostrunEstimateImportDialog(Window* owner);

    int onInit(WindowMessage& m) override;
    int validate() override;

    CostrunSettings settings;
    String chosenPath;   // the estimate header chosen, once accepted

private:
    int onBrowseEstimates(WindowMessage& m);
    int onBrowseDatabase(WindowMessage& m);
    void fillList();
};

// The ".HDR" names of the folder, without their extension.
std::vector<String> CostrunEstimateNames(const char* folder);

// The cost data exchange for the time tables (modes 1 and 2) and the supplier table (mode 3). Import: the
// chosen file is read into a new table whose checked records the database's table takes over. Export: the
// checked records of the database's table are copied into a new table and written to a file.
class TableExchangeDialog : public FormDialog {
public:
    static constexpr int TemplateId = 4138;
    enum : int { ItemList = 5232, ItemAll = 5233, ItemNone = 5234, ItemEdit = 5235 };

    TableExchangeDialog(Window* owner, int mode, bool importing);
    ~TableExchangeDialog() override;

    int onInit(WindowMessage& m) override;
    int validate() override;

    // The records offered; the tests fill the source themselves and skip the file choice.
    bool skipFileChoice = false;
    std::unique_ptr<TimeTable> ownTimes;
    std::unique_ptr<SupplierTable> ownSuppliers;
    TimeTable* databaseTimes = nullptr;
    SupplierTable* databaseSuppliers = nullptr;
    // Set when OK took records over (import) or wrote the file (export).
    bool changed = false;
    String exportPath;   // given by the tests: no save dialog

    String kindName() const;
    const char* pattern() const;

private:
    int onAll(WindowMessage& m);
    int onNone(WindowMessage& m);
    // The source records in their table's own editor page; the list is filled again afterwards.
    int onEdit(WindowMessage& m);
    bool importFile();
    void fillList();
    TimeTable* sourceTimes() const;
    SupplierTable* sourceSuppliers() const;

    int mode;
    bool importing;
    std::vector<int> flags;
    std::vector<int> timeIndices;
    std::vector<std::pair<int, int>> supplierItems;
    CheckListBox* list = nullptr;
};
