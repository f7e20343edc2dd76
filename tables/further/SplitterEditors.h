#pragma once
// The editing side of the splitter table: the list with its record commands and the defaults sheet's page
// that hosts it, the blade positions dialog (rows by duct size, each with its blade count and one position
// per blade, in per cent of the size or as distances), the record dialog of one splitter in the list's
// modes, and the grid cell that names a splitter.

#include "tables/components/SplitterTable.h"
#include "tables/further/FurtherEditors.h"
#include "tables/further/FurtherPickers.h"

#include <memory>

class Bitmap;
class ParameterList;
class ParameterSet;
// The positions command of the splitter list.
enum : int { CmdSplitterPositions = CmdRecordExtra };

// The positions a row holds (values 4010 onwards).
int SplitterPositionCount(const ParameterList& row);
// Every row whose blade count is 0 to 99 gets exactly that many positions: missing ones appended as 0,
// surplus ones removed from the end. Rows with another count are left alone. Answers whether anything
// changed.
bool SyncSplitterPositions(ParameterSet& positions);
// The widest row: the largest blade count, 0 to 99.
int WidestSplitterRow(const ParameterSet& positions);

class SplitterPositionsDialog : public FormDialog, public RowButtonGrid {
public:
    static constexpr int TemplateId = 2047;
    enum : int { ModeGroupId = 2869, DistanceId = 2870, PercentId = 2871, GridId = 2867, MatchId = 2868 };
    static constexpr int MaximumBlades = 99;

    // splitter: not owned; written only on OK.
    SplitterPositionsDialog(Window* owner, Splitter& splitter);
    ~SplitterPositionsDialog() override;

    int onInit(WindowMessage& m) override;
    int validate() override;

    // Rebuilds the grid from the working copy (after every change of its rows).
    void buildGrid();
    // Inserts a row at grid row r (all 0) and makes its size current.
    void insertRow(int r);
    // Removes the set row of grid row r; asks first unless quiet.
    bool deleteRow(int r, bool quiet);
    // Matches the positions to the counts, rebuilding the grid when that changed anything.
    void matchPositions();

    ParameterSet& copy() const { return *working; }
    int percentMode() const { return inPercent; }
    void setPercentMode(bool on);

private:
    int onCellChanged(WindowMessage& m);
    int onMatch(WindowMessage& m);
    int onMode(WindowMessage& m);

    Splitter& splitter;
    std::unique_ptr<ParameterSet> working;
    int inPercent = 1;
};

// One splitter's values on dialog 2017 in the list's mode; button 2551 opens the positions dialog.
class SplitterEditDialog : public RecordGridDialog {
public:
    SplitterEditDialog(Window* owner, Splitter& record, int mode);

protected:
    void fillRows() override;
    String* nameField() override;
    void openOwnDialog() override;

private:
    Splitter& record;
    int mode;
};

// The splitter page's list: the columns of SplitterListView's three modes, sortable, with the record
// commands and the positions command (3808) on the first selected record.
class SplitterEditListView : public RecordTableListView<SplitterTable> {
public:
    SplitterEditListView(Window* parent, LayoutRule* rule, int controlId, SplitterTable& table, int mode);
    bool editRecord(Splitter& record, bool isNew) override;
    PrintedTableRecord printRecord(const Splitter& record) const override;
    std::vector<Column> columns(int mode) const override;
    int titleMessage() const override { return 68; }
    void extraMenuItems(Menu& menu) override;
    Splitter* makeRecord() const override;
    String columnHeading(int column, const Column& shown) const override;
    // The heading and values, then the blade positions when there are rows, then a page break.
    void addToPrintout(TablePrintout& out, const Splitter& record) const override;
    // The positions dialog on the first selected record; true when it closed with OK.
    bool editPositions();

private:
    int onPositionsCommand(WindowMessage&);
};

// The splitter page of the defaults sheet, in the three list modes; edits a copy of the database's table.
class SplitterTablePage : public TableCopyPage<SplitterTable, SplitterEditListView> {
public:
    explicit SplitterTablePage(PropertySheet* sheet);

protected:
    SplitterEditListView* makeView(LayoutRule* rule) override;
};

// The record form's caption link of field 112: a sheet with the splitter page; 1 when it closed with OK.
int OpenSplitterTablePage(RecordFormPanel& panel, FormRecord& record);

// A splitter number held as a double: the record's name (without origin), message 2463 for -100000,
// message 38 (with "*" for a number other than 0) without a record.
class SplitterCell : public RecordPickerCell {
public:
    SplitterCell(Multibox* grid, double* index, const SplitterTable* table, int tabOrder);

protected:
    bool recordText(int index, String& out) const override;
    ComboBox* makePicker(Window* pane, LayoutRule* rule, int* bound) override;

private:
    const SplitterTable* table;   // not owned; null: the current database's
};
