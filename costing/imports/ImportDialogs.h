#pragma once
// The windows of the imports: the older estimating database's folders and estimate list, and the cost
// data exchange's check list of time records, supplier items or specifications.

#include "costing/imports/CostExchange.h"
#include "costing/imports/CostrunImport.h"
#include "controls/FormDialog.h"

#include <memory>
#include <utility>
#include <vector>

class CheckListBox;
class PropertySheet;
class SpecTable;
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
// checked records of the database's table are copied into a new table and written to a file. What differs
// by table is in the virtual steps; the specification table's are SpecExchangeDialog's.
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
    String importPath;   // given by the tests: the own file read without the open dialog

    virtual String kindName() const;
    virtual const char* pattern() const;

protected:
    // The list's texts, in order, the table's own positions kept beside.
    virtual std::vector<String> sourceEntries();
    // The checked list positions taken over into the target table.
    virtual void takeOver(const std::vector<int>& checked);
    virtual void saveTarget();
    virtual void emptyTarget();
    virtual bool writeTarget(const char* path);
    // The file types offered after the own file (filter text and pattern pairs, null ended).
    virtual std::vector<const char*> otherFileTypes() const;
    // Reads the file of the chosen type (1 own file) into the source table.
    virtual bool readFile(const char* path, int type);
    virtual void addEditorPage(PropertySheet& sheet);
    // After the Edit sheet closed, whichever button closed it.
    virtual void editorClosed() {}

    int mode;
    bool importing;

private:
    int onAll(WindowMessage& m);
    int onNone(WindowMessage& m);
    // The source records in their table's own editor page; the list is filled again afterwards.
    int onEdit(WindowMessage& m);
    // 1 read, 0 not read, -1 when the user cancelled the file chooser.
    int importFile();
    void fillList();
    TimeTable* sourceTimes() const;
    SupplierTable* sourceSuppliers() const;

    std::vector<int> flags;
    std::vector<int> timeIndices;
    std::vector<std::pair<int, int>> supplierItems;
    CheckListBox* list = nullptr;
};

// The exchange of the specification table (mode 4): own ".mst" files only, which carry the records the
// specifications name; the new table has no name. An import merges the file's records into the database
// with the specifications taken over on OK, those alone; a cancelled one merges nothing, and its Edit
// sheet works on a copy of the database, so the shop's tables never see what was edited there.
class SpecExchangeDialog : public TableExchangeDialog {
public:
    SpecExchangeDialog(Window* owner, bool importing);
    ~SpecExchangeDialog() override;

    String kindName() const override;
    const char* pattern() const override;

    std::unique_ptr<SpecTable> ownSpecs;
    SpecTable* databaseSpecs = nullptr;

protected:
    std::vector<String> sourceEntries() override;
    void takeOver(const std::vector<int>& checked) override;
    void saveTarget() override;
    void emptyTarget() override;
    bool writeTarget(const char* path) override;
    std::vector<const char*> otherFileTypes() const override;
    bool readFile(const char* path, int type) override;
    void addEditorPage(PropertySheet& sheet) override;
    void editorClosed() override;

private:
    SpecTable* source() const;
    SpecTable* target() const;
    std::vector<int> specIndices;
    PendingRecords fileRecords;
    std::unique_ptr<HeldSpecEdit> editing;   // while the Edit sheet of an import is open
};
