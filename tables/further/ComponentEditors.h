#pragma once
// Where the seam and connector tables are edited: the seam list in its two modes (seams without or with a
// corner notch) with the seam dialog and the defaults sheet's seams page; the connector list of one kind
// with its group headings, its record dialog and the draw-parameters dialog, and the connectors page that
// hosts the list. Each page edits a copy of the database's table and, on OK, puts it back and saves it;
// without the right to change tables the grids are read-only and the changing commands disabled. They
// live beside the other table lists, whose list, record dialog and page they share.

#include "controls/ReportListView.h"
#include "tables/components/ConnectorListing.h"
#include "tables/components/ConnectorTable.h"
#include "tables/components/SeamTable.h"
#include "tables/further/FurtherEditors.h"

#include <memory>

class AncillaryTable;
class Bitmap;
class ComboBox;
class NotchTable;
class ParameterSet;

// ------------------------------------------------------------------------------------------------
// Seams

// The seam list's modes.
enum : int { SeamModeValues = 0, SeamModeAncillaries = 1 };

// The columns of the seam list for a notch set (0 seams without a corner notch, 1 with one) and a mode.
std::vector<RecordListColumn<Seam>> SeamListColumns(int notchSet, int mode);
// Whether a list of the notch set shows the seam.
bool SeamListed(const Seam& seam, int notchSet);
// A new seam as the list makes it: named by message 136; in notch set 1 with the corner notch 32002 and
// both angles 90.
Seam* MakeListedSeam(int notchSet);
// One seam's printout: the heading line and the block of its values.
PrintedTableRecord PrintedSeam(const Seam& seam, int notchSet);
// A seam's notch value as the list and printout show it: message 1148 for "the allowance".
String SeamNotchValueText(double value);

class SeamListView : public RecordTableListView<SeamTable> {
public:
    // notches and ancillaries: not owned; null: the current database's.
    SeamListView(Window* parent, LayoutRule* rule, int controlId, SeamTable& table, int notchSet, int mode,
                 const NotchTable* notches = nullptr, const AncillaryTable* ancillaries = nullptr);

    bool editRecord(Seam& record, bool isNew) override;
    PrintedTableRecord printRecord(const Seam& record) const override;
    std::vector<Column> columns(int mode) const override;
    int titleMessage() const override { return 187; }
    Seam* makeRecord() const override;
    bool listsRecord(const Seam& record) const override { return SeamListed(record, notchSet); }
    // Only with the right to change tables: the new seam.
    bool fillBackgroundContextMenu(Menu& menu) override;
    int shownNotchSet() const { return notchSet; }

private:
    int notchSet;
    const NotchTable* notches;
    const AncillaryTable* ancillaries;
};

// One seam on dialog 2017 in the list's mode, titled "%s \"%s\"" (message 131 and its name).
class SeamDialog : public RecordGridDialog {
public:
    SeamDialog(Window* owner, Seam& record, int mode, const NotchTable* notches, const AncillaryTable* ancillaries);

protected:
    void fillRows() override;
    String* nameField() override;

private:
    Seam& record;
    int mode;
    const NotchTable* notches;
    const AncillaryTable* ancillaries;
};

// The seams page of the defaults sheet: the seams without a corner notch, the mode on two tabs.
class SeamTablePage : public TableCopyPage<SeamTable, SeamListView> {
public:
    explicit SeamTablePage(PropertySheet* sheet);

protected:
    SeamListView* makeView(LayoutRule* rule) override;
};

// ------------------------------------------------------------------------------------------------
// Connectors

// The draw-parameter rows of a connector in a grid: a working copy, written into the record on OK.
class DrawParametersDialog : public FormDialog, public RowButtonGrid {
public:
    static constexpr int TemplateId = 2131;
    enum : int { GridId = 3451 };

    // record: not owned.
    DrawParametersDialog(Window* owner, Connector& record);
    ~DrawParametersDialog() override;

    int onInit(WindowMessage& m) override;
    int validate() override;

    void buildGrid();
    // Inserts a row (conditions 0) at position r and makes its first value current.
    void insertRow(int r);
    // Asks first unless quiet; true when the row went.
    bool deleteRow(int r, bool quiet);
    ParameterSet& copy() const { return *working; }

private:
    int onCellChanged(WindowMessage& m);

    Connector& record;
    std::unique_ptr<ParameterSet> working;
};

// One connector on dialog 2017 on one of the list's pages; button 2551 opens its draw parameters. The
// record's draw parameters are put back as they were when the dialog is cancelled.
class ConnectorDialog : public RecordGridDialog {
public:
    enum : int { DrawParametersButton = 2551 };

    ConnectorDialog(Window* owner, Connector& record, const NotchTable* notches, int page);
    ~ConnectorDialog() override;

protected:
    void fillRows() override;
    String* nameField() override;
    void openOwnDialog() override;

private:
    Connector& record;
    const NotchTable* notches;
    int page;
    std::unique_ptr<ParameterSet> rowsAtStart;
};

// The list of one kind of connector on one page: group headings, sorting, the record commands and
// Combine, printing.
class ConnectorListView : public ReportListView {
public:
    enum : int {
        CommandNew = 3805, CommandEdit = 3806, CommandDelete = 3807, CommandSetGroup = 3855,
        CommandClearOrigin = 3856, CommandPrint = 3297, CommandCombine = 12345
    };

    // table: not owned (the page's copy).
    ConnectorListView(Window* parent, LayoutRule* rule, int controlId, ConnectorTable& table, int kind, int page,
                      const NotchTable* notches = nullptr);

    void setContext(ConnectorTable& table, int kind, int page, const NotchTable* notches);
    void setPage(int page);
    void setKind(int kind);
    void fill();
    int kind() const { return shownKind; }
    int page() const { return shownPage; }
    const ConnectorGroups& groups() const { return groupNames; }
    ConnectorTable& table() const { return *records; }

    // The selected records in row order.
    std::vector<Connector*> selectedRecords();
    void selectRecord(const Connector* record);

    // The commands once their questions are answered (quiet: none asked, copy the answer to the copy
    // question). Each changing one is refused without the right to change tables.
    Connector* newRecord(bool copySelected, bool quiet);
    bool editRecord(Connector& record);
    int deleteSelected(bool quiet);
    int setGroup(const String& group);
    int clearOrigins(bool quiet);
    Connector* combineSelected();
    // Every row, or the selected ones, in row order.
    void fillPrintout(TablePrintout& out, bool selectedOnly);
    void print(bool selectedOnly);

    int compareRows(const ReportRow& a, const ReportRow& b, int column) override;
    void onItemActivate() override;
    bool fillContextMenu(Menu& menu) override;

private:
    // A record in the table's first free slot, edited as a new one: kept with its row on OK, its slot
    // freed again on Cancel.
    Connector* keepIfAccepted(Connector* made);
    void addRowFor(Connector& record);
    void refreshRow(const Connector& record);
    void makeColumns();
    int onNewCommand(WindowMessage&);
    int onEditCommand(WindowMessage&);
    int onDeleteCommand(WindowMessage&);
    int onSetGroupCommand(WindowMessage&);
    int onClearCommand(WindowMessage&);
    int onPrintCommand(WindowMessage&);
    int onCombineCommand(WindowMessage&);

    ConnectorTable* records;    // not owned
    int shownKind;
    int shownPage;
    const NotchTable* notches;  // not owned; null: the current database's
    ConnectorGroups groupNames;
};

// The connectors page of the defaults sheet: the kind, the three pages on tabs, new and print over the
// list of a copy of the database's connector table.
class ConnectorTablePage : public TabbedTablePage {
public:
    static constexpr int TemplateId = 2132;
    enum : int { KindId = 3440, TabsId = 3441, ListId = 3442, NewId = 3443, PrintId = 3444 };

    explicit ConnectorTablePage(PropertySheet* sheet, int kind = ConnectorRectangular);

    int onInit(WindowMessage& m) override;
    ConnectorListView* list() const { return view; }
    ConnectorTable& copy() { return working; }

protected:
    Window* listWindow() const override { return view; }
    // The tabs choose the list's page.
    void setListMode(int page) override;
    void newRecord() override;
    // The selected rows, or every row when none is selected.
    void printAll() override;
    void storeCopy() override;

private:
    int onKind(WindowMessage& m);
    // The list is named after the table and the shape it shows.
    void nameList();

    ConnectorTable working;
    int kind;
    ComboBox* kinds = nullptr;          // children of the page
    ConnectorListView* view = nullptr;
};

// The record form's field 33: a connector picker on each connector reference, limited to its kind; the
// caption opens the connectors page. Part of the start-up.
void RegisterConnectorFormField();
int OpenConnectorTablePage(RecordFormPanel& panel, FormRecord& record);
