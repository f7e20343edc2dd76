#pragma once
// Where stiffeners are chosen and edited: the drop-down list of the stiffener table's records, the grid cell
// that shows a stiffener number by its record's name, and the stiffener page's list with its record and
// tie-bar dialogs.

#include "controls/ComboBox.h"
#include "database/PickerCell.h"
#include "tables/components/StiffenerTable.h"
#include "tables/further/FurtherEditors.h"

#include <memory>

class Bitmap;
class ParameterSet;

// The records by name (with origin), each carrying its number, after the none entry (message 38, number
// 0) when asked. table: not owned; null: the current database's.
class StiffenerComboBox : public ComboBox {
public:
    StiffenerComboBox(Window* dialog, int itemId, int* index, const StiffenerTable* table = nullptr,
                      bool withNone = true);
    StiffenerComboBox(Window* parent, LayoutRule* rule, unsigned style, int controlId, int* index,
                      const StiffenerTable* table = nullptr, bool withNone = true);
    void fill();

private:
    const StiffenerTable* table;
    bool withNone;
};

// A stiffener number held as an int or a double: the record's name, message 2463 for a number that
// differs between records edited together, message 38 (with "*" for a number other than 0) without one.
class StiffenerCell : public RecordPickerCell {
public:
    StiffenerCell(Multibox* grid, int* index, const StiffenerTable* table, int tabOrder);
    StiffenerCell(Multibox* grid, double* index, const StiffenerTable* table, int tabOrder);

protected:
    bool recordText(int index, String& out) const override;
    ComboBox* makePicker(Window* pane, LayoutRule* rule, int* bound) override;

private:
    const StiffenerTable* table;   // not owned; null: the current database's
};

// ------------------------------------------------------------------------------------------------
// The stiffener page's list, its record dialog and the tie-bar dialog.

// The list's modes and its tie-bar command.
enum : int { StiffenerModeRules = 0, StiffenerModeCosts = 1, StiffenerModeLines = 2 };
enum : int { CmdStiffenerBars = CmdRecordExtra };

// The tie bars of one record by side size, on dialog 2095: a copy of barsBySize is edited, and OK puts
// it into the record. With the right to change tables each row has an insert and a delete button and a
// last row an insert button only; without it the grid only shows.
class StiffenerBarsDialog : public FormDialog, public RowButtonGrid {
public:
    static constexpr int TemplateId = 2095;
    enum : int { GridId = 3203 };

    StiffenerBarsDialog(Window* owner, Stiffener& record);
    ~StiffenerBarsDialog() override;

    int onInit(WindowMessage& m) override;
    int validate() override;
    void buildGrid();
    void insertRow(int r);
    bool deleteRow(int r, bool quiet);
    ParameterSet& copy() const { return *working; }

private:
    int onCellChanged(WindowMessage& m);

    Stiffener& record;
    std::unique_ptr<ParameterSet> working;
};

// One stiffener's values on dialog 2017 in the list's mode; button 2551 opens the tie-bar dialog.
class StiffenerEditDialog : public RecordGridDialog {
public:
    StiffenerEditDialog(Window* owner, Stiffener& record, int mode);

protected:
    void fillRows() override;
    String* nameField() override;
    void openOwnDialog() override;

private:
    Stiffener& record;
    int mode;
};

class StiffenerListView : public RecordTableListView<StiffenerTable> {
public:
    StiffenerListView(Window* parent, LayoutRule* rule, int controlId, StiffenerTable& table, int mode);
    bool editRecord(Stiffener& record, bool isNew) override;
    PrintedTableRecord printRecord(const Stiffener& record) const override;
    std::vector<Column> columns(int mode) const override;
    int titleMessage() const override { return 1537; }
    void extraMenuItems(Menu& menu) override;
    bool fillItemContextMenu(Menu& menu) override;
    Stiffener* makeRecord() const override;
    String columnHeading(int column, const Column& shown) const override;
    void addToPrintout(TablePrintout& out, const Stiffener& record) const override;
    // The tie-bar dialog on the one selected record; true when it closed with OK.
    bool editBars();

private:
    int onBarsCommand(WindowMessage&);
};


// The stiffener page of the defaults sheet in the three list modes; edits a copy of the database's table.
class StiffenerTablePage : public TableCopyPage<StiffenerTable, StiffenerListView> {
public:
    explicit StiffenerTablePage(PropertySheet* sheet);

protected:
    StiffenerListView* makeView(LayoutRule* rule) override;
};

// The record form's caption link of field 202: a sheet with the stiffener page; 1 when it closed with OK.
int OpenStiffenerTablePage(RecordFormPanel& panel, FormRecord& record);
// The record form's field 202: the stiffener picker of each stiffener reference, its caption opening the
// stiffener page. Part of the tables' registration.
void RegisterStiffenerFormField();
