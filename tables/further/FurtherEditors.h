#pragma once
// Where the support, damper and air turn tables are edited: a list of a table's records with the shared
// record commands (new, edit, delete, clear the origins, print), the record dialog of each table (a grid
// of labels and values on dialog 2017), and the defaults sheet's page of each table, which edits a copy
// of the database's table and copies it back and saves it on OK. Without the right to change tables the
// grids are read-only and the changing commands disabled.

#include "controls/CaptionedDialog.h"
#include "controls/FormDialog.h"
#include "controls/ListView.h"
#include "database/RecordFormPanel.h"
#include "database/TablePrintBlocks.h"
#include "tables/further/AirturnTable.h"
#include "tables/further/DamperTable.h"
#include "tables/further/RowButtonGrid.h"
#include "tables/further/SupportTable.h"

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

class AncillaryTable;
class FormRecord;
class Menu;
class Multibox;
class MultiboxCell;
class PushButton;
class RecordFormPanel;
class TabControl;
class TablePrintout;

// The list commands of the record tables.
enum : int {
    CmdRecordNew = 3805, CmdRecordEdit = 3806, CmdRecordDelete = 3807, CmdRecordExtra = 3808,
    CmdRecordDisabled = 3804, CmdRecordClearOrigins = 3856, CmdRecordPrint = 3297
};

// Whether the user may change the tables: the right that the editors' changing commands and their
// grids' buttons need.
bool MayChangeTables();
// The rate names of one of the cost table's lists (the second: installation), by index, for a choice cell.
std::unique_ptr<DynPtrArray<String>> RateNames(bool secondList);
// The texts of a choice cell, in order.
std::unique_ptr<DynPtrArray<String>> ChoiceTexts(const std::vector<String>& texts);
// The decimals numbers show with in the editors: the units' display decimals.
int ShownDecimals();
// The printouts' pieces: an ancillary's name (message 38 for none), a rate's name in its list, the
// heading "\n<message> \"<name>\"", and a block of five columns, two label-value pairs with a gap under
// the headings of the two sides.
String AncillaryName(int index);
String RateName(int index, bool secondList);
String PrintedHeading(int message, const String& name);
PrintColumnBlock TwoSidedBlock(int leftHeading, int rightHeading, const std::vector<std::pair<int, String>>& left,
                               const std::vector<std::pair<int, String>>& right);

// What a list column shows of a record and how it sorts (null: rows keep their order).
template <class Record>
struct RecordListColumn {
    int heading;   // dictionary message
    int width;
    int format;    // LVCFMT_LEFT, LVCFMT_RIGHT, LVCFMT_CENTER
    String (*text)(const Record&);
    int (*compare)(const Record&, const Record&);
};

// A list of a table's present records in slot order, the record as row data, in one of the table's
// modes. The table is the caller's (the page's copy).
template <class Table>
class RecordTableListView : public ListView {
public:
    using Record = std::remove_cvref_t<decltype(std::declval<Table>().record(0))>;
    using Column = RecordListColumn<Record>;

    RecordTableListView(Window* parent, LayoutRule* rule, int controlId, Table& table, int mode);

    void refill() override;
    void setMode(int mode);
    int mode() const { return listMode; }
    Table& table() const { return records; }
    // The record of a row; null for none.
    Record* recordAt(int displayIndex);
    // The selected records in display order.
    std::vector<Record*> selectedRecords();

    // The commands; each changing one is refused without the right to change tables.
    // A new record with the defaults is added and edited; kept and selected on OK, else removed. Answers
    // its number, 0 when it was not kept.
    int newRecord();
    bool editSelected();
    // Asks first (quiet: yes). Answers the number deleted.
    int deleteSelected(bool quiet = false);
    int clearOrigins(bool quiet = false);
    // The printout of every row, or of the selected ones, in list order.
    std::vector<PrintedTableRecord> printout(bool selectedOnly);
    // The same as the print window takes it: each record's pieces under the table's title.
    void fillPrintout(TablePrintout& out, bool selectedOnly);
    void print(bool selectedOnly);

    // The record dialog in the list's mode; true on OK.
    virtual bool editRecord(Record& record, bool isNew) = 0;
    virtual PrintedTableRecord printRecord(const Record& record) const = 0;
    virtual std::vector<Column> columns(int mode) const = 0;
    // The title of the printout and the count word of the delete question.
    virtual int titleMessage() const = 0;
    virtual void extraMenuItems(Menu&) {}
    // A new record with the defaults, named by message 136.
    virtual Record* makeRecord() const;
    // Whether the list shows the record (a list of part of a table says no to the rest).
    virtual bool listsRecord(const Record&) const { return true; }
    // A column's heading: its message by default.
    virtual String columnHeading(int column, const Column& shown) const;
    // One record's pieces of the printout: its heading and block, then a preferred page break.
    virtual void addToPrintout(TablePrintout& out, const Record& record) const;

    int compareItems(const ListViewItem& a, const ListViewItem& b, int column) override;
    void onItemActivate() override;
    bool fillItemContextMenu(Menu& menu) override;
    bool fillBackgroundContextMenu(Menu& menu) override;

protected:
    void showRow(int displayIndex, const Record& record);

private:
    int onNewCommand(WindowMessage&);
    int onEditCommand(WindowMessage&);
    int onDeleteCommand(WindowMessage&);
    int onClearCommand(WindowMessage&);
    int onPrintCommand(WindowMessage&);

    Table& records;   // not owned
    int listMode;
};

class SupportListView : public RecordTableListView<SupportTable> {
public:
    SupportListView(Window* parent, LayoutRule* rule, int controlId, SupportTable& table, int mode,
                    const AncillaryTable* ancillaries = nullptr);
    bool editRecord(SupportRecord& record, bool isNew) override;
    PrintedTableRecord printRecord(const SupportRecord& record) const override;
    std::vector<Column> columns(int mode) const override;
    int titleMessage() const override { return 2636; }
    void extraMenuItems(Menu& menu) override;

private:
    const AncillaryTable* ancillaries;   // not owned; null: the current database's
};

class DamperListView : public RecordTableListView<DamperTable> {
public:
    DamperListView(Window* parent, LayoutRule* rule, int controlId, DamperTable& table);
    bool editRecord(Damper& record, bool isNew) override;
    PrintedTableRecord printRecord(const Damper& record) const override;
    std::vector<Column> columns(int mode) const override;
    int titleMessage() const override { return 3488; }
};

class AirturnListView : public RecordTableListView<AirturnTable> {
public:
    AirturnListView(Window* parent, LayoutRule* rule, int controlId, AirturnTable& table, int mode,
                    const AncillaryTable* ancillaries = nullptr);
    bool editRecord(Airturn& record, bool isNew) override;
    PrintedTableRecord printRecord(const Airturn& record) const override;
    std::vector<Column> columns(int mode) const override;
    int titleMessage() const override { return 51; }

private:
    const AncillaryTable* ancillaries;
};

// Runs the dialog made of the arguments modally; true when it closed with OK.
template <class Dialog, class... Args>
bool RunModalDialog(Args&&... args)
{
    Dialog dialog(std::forward<Args>(args)...);
    dialog.run(1);
    return dialog.accepted != 0;
}

// A record dialog: a grid of label and value rows on dialog 2017, titled "%s \"%s\" (%s)".
class RecordGridDialog : public FormDialog {
public:
    static constexpr int TemplateId = 2017;
    enum : int { GridId = 2550, ExtraButtonId = 2551 };

    int onInit(WindowMessage& m) override;
    Multibox* grid() const { return table; }

protected:
    // modeMessage 0: the title without the mode, "%s \"%s\"". A buttonMessage offers button 2551 for a
    // dialog of the record's own (openOwnDialog), labelled with the message and "...".
    RecordGridDialog(Window* owner, int titleMessage, const String& name, int modeMessage, int buttonMessage = 0);
    // Adds the rows below the name row (row 0).
    virtual void fillRows() = 0;
    virtual String* nameField() = 0;
    virtual void openOwnDialog() {}
    // Button 2551 enabled and labelled with the message and "...".
    void offerButton(int message);
    void addRow(int label, MultiboxCell* cell);
    void addRow(const char* label, MultiboxCell* cell);
    int nextRow() const { return row; }
    // The tab order of the next value cell: the rows below the name take 1, 2, ... in the order they are
    // added.
    int nextTab() { return tab++; }
    // Rows of the common kinds, each taking the next tab order: a number with the shown decimals; a choice
    // of the texts, which the dialog keeps while the grid shows them; No and Yes (messages 65, 66); an
    // ancillary of the kind from the table (null: the current database's), or none.
    void addNumberRow(int label, double* field, double minimum, double maximum);
    void addNumberRow(const char* label, double* field, double minimum, double maximum);
    void addChoiceRow(int label, int32_t* field, std::unique_ptr<DynPtrArray<String>> texts);
    void addChoiceRow(const char* label, int32_t* field, std::unique_ptr<DynPtrArray<String>> texts);
    void addYesNoRow(int label, int32_t* field);
    void addAncillaryRow(int label, int32_t* field, int kind, const AncillaryTable* ancillaries = nullptr);

    Multibox* table = nullptr;   // child of the dialog
    std::vector<std::unique_ptr<DynPtrArray<String>>> lists;   // the choice texts the cells show

private:
    int onOwnDialog(WindowMessage& m);

    String title;
    int buttonMessage;
    int row = 0;
    int tab = 1;
};

class SupportEditDialog : public RecordGridDialog {
public:
    SupportEditDialog(Window* owner, SupportRecord& record, int mode, const AncillaryTable* ancillaries);

protected:
    void fillRows() override;
    String* nameField() override;

private:
    SupportRecord& record;
    int mode;
    const AncillaryTable* ancillaries;
};

class DamperEditDialog : public RecordGridDialog {
public:
    DamperEditDialog(Window* owner, Damper& record);

protected:
    void fillRows() override;
    String* nameField() override;

private:
    Damper& record;
};

class AirturnEditDialog : public RecordGridDialog {
public:
    AirturnEditDialog(Window* owner, Airturn& record, int mode, const AncillaryTable* ancillaries);

protected:
    void fillRows() override;
    String* nameField() override;

private:
    Airturn& record;
    int mode;
    const AncillaryTable* ancillaries;
};

// The record lists' questions, Yes answering true. Deleting one record names it ("%s \"%s\"\n\n%s" with
// the single-record message and message 267), several are counted ("%s %i %s" with message 266 and the
// table's title); clearing origins asks message 4682.
bool ConfirmRecordDelete(Window* owner, int singleMessage, const String& name, int count, int titleMessage);
bool ConfirmClearOrigins(Window* owner);
// Clears the origin of each of the records that has one, asking first (quiet: not), and shows each
// cleared record again; nothing without the right to change tables. Answers the number cleared.
template <class Record, class Shown>
int ClearSelectedOrigins(Window* owner, const std::vector<Record*>& selected, bool quiet, Shown showAgain)
{
    if (!MayChangeTables())
        return 0;
    std::vector<Record*> merged;
    for (Record* record : selected)
        if (!record->origin.isEmpty())
            merged.push_back(record);
    if (merged.empty())
        return 0;
    if (!quiet && !ConfirmClearOrigins(owner))
        return 0;
    for (Record* record : merged) {
        record->origin = String();
        showAgain(*record);
    }
    return int(merged.size());
}
// The question before a row of a rows-by-size grid goes: "%s <= %s\n\n%s?" with message 1598, the size
// with the shown decimals and the asking message (caption 268, warning, Yes and No).
bool ConfirmSizeRowDelete(Window* owner, double size, int askMessage);

// Puts the child over the display area of the page's tab control, under the tabs.
void PlaceInTabArea(Window* page, int tabsId, Window* child);

// A page's working copy of the database's table (an empty table when the database has none), and the copy
// put back into the database's table, which is saved.
template <class Table>
Table* PageTableCopy(Table* (*of)(Database&))
{
    auto* copy = new Table;
    if (const Table* current = of(GetDatabase()))
        copy->assign(*current);
    return copy;
}

template <class Table>
void StorePageTableCopy(const Table& copy, Table* (*of)(Database&))
{
    if (Table* current = of(GetDatabase())) {
        current->assign(copy);
        current->save();
    }
}

// What the defaults sheet's table pages share: the list of a copy of one of the database's tables over the
// display area of the page's tab control, whose tabs switch what the list shows; a new-record and a print
// button that go to the list, the first enabled only with the right to change tables; and OK, which with
// that right puts the copy back into the database's table and saves it.
class TabbedTablePage : public CaptionedDialog {
public:
    // The category bits of a sheet's flags, for the page's modes in order: first, second, third.
    enum : int { CategoryFirst = 0x0020, CategorySecond = 0x0004, CategoryThird = 0x2000 };

    int onSize(WindowMessage& m) override;
    int validate() override;
    bool accepted() const { return okPressed; }

    // Before the page is shown: only the modes whose category bit the flags hold get a tab, and the page
    // opens on the first category when its bit is set, else on the third when that bit is, else on the
    // second; a category of 0 or more is kept whatever the flags. Without this every mode has its tab and
    // the page opens on the first.
    void setCategoryFlags(int flags, int keptCategory = -1);
    // The category (mode) the list shows.
    int category() const { return current; }

protected:
    // The ids of the page's tab control and of its new-record and print buttons.
    struct PageControls {
        int tabs;
        int newRecord;
        int print;
    };
    TabbedTablePage(PropertySheet* sheet, int templateId, const char* title, PageControls controls);
    // The tabs, one per message in order, and the handlers of the tabs and the buttons.
    void addTabs(const std::vector<int>& messages);
    void placeList();
    // The list the page shows; null before it is made.
    virtual Window* listWindow() const = 0;
    virtual void setListMode(int mode) = 0;
    virtual void newRecord() = 0;
    virtual void printAll() = 0;
    // The copy back into the database's table, saved.
    virtual void storeCopy() = 0;

private:
    int onTab(WindowMessage& m);
    int onNew(WindowMessage& m);
    int onPrint(WindowMessage& m);

    PageControls controls;
    bool okPressed = false;
    bool filtered = false;   // setCategoryFlags was called
    int flags = 0;
    int current = 0;
};

// A page of the defaults sheet (dialog 2016): the list (2545) of a copy of the database's table, mode
// tabs (2547), a new-record button (2546) and a print button (3296).
class RecordTablePage : public TabbedTablePage {
public:
    static constexpr int TemplateId = 2016;
    enum : int { ListId = 2545, NewId = 2546, PrintId = 3296, TabsId = 2547 };

    int onInit(WindowMessage& m) override;
    ListView* list() const { return shownList; }

protected:
    RecordTablePage(PropertySheet* sheet, int titleMessage, std::vector<int> modeMessages);
    virtual ListView* makeList(LayoutRule* rule) = 0;
    Window* listWindow() const override { return shownList; }

private:
    std::vector<int> modeMessages;
    ListView* shownList = nullptr;   // child of the page
};

// A page over a working copy of one of the database's tables, listed in List: new and print go to the
// list, the tabs switch its mode, and OK puts the copy back into the database's table, which is saved.
template <class Table, class List>
class TableCopyPage : public RecordTablePage {
public:
    ~TableCopyPage() override { delete working; }
    Table& copy() const { return *working; }

protected:
    TableCopyPage(PropertySheet* sheet, int titleMessage, std::vector<int> modeMessages, Table* (*of)(Database&))
        : RecordTablePage(sheet, titleMessage, std::move(modeMessages)), working(PageTableCopy(of)), tableOf(of)
    {
    }
    // The list of the copy in mode 0, a child of the page.
    virtual List* makeView(LayoutRule* rule) = 0;
    ListView* makeList(LayoutRule* rule) override
    {
        view = makeView(rule);
        return view;
    }
    void setListMode(int mode) override { view->setMode(mode); }
    void newRecord() override { view->newRecord(); }
    void printAll() override { view->print(false); }
    void storeCopy() override { StorePageTableCopy(*working, tableOf); }

    Table* working;          // owned
    List* view = nullptr;    // child of the page

private:
    Table* (*tableOf)(Database&);
};

class SupportTablePage : public TableCopyPage<SupportTable, SupportListView> {
public:
    explicit SupportTablePage(PropertySheet* sheet);

protected:
    SupportListView* makeView(LayoutRule* rule) override;
};

class DamperTablePage : public TableCopyPage<DamperTable, DamperListView> {
public:
    explicit DamperTablePage(PropertySheet* sheet);

protected:
    DamperListView* makeView(LayoutRule* rule) override;
};

class AirturnTablePage : public TableCopyPage<AirturnTable, AirturnListView> {
public:
    explicit AirturnTablePage(PropertySheet* sheet);

protected:
    AirturnListView* makeView(LayoutRule* rule) override;
};

// A sheet with one table page over the record form; 1 when the page was accepted.
template <class Page>
int OpenRecordTablePage(RecordFormPanel& panel)
{
    return RunFormTableSheet(
               panel, [](PropertySheet* sheet) -> CaptionedDialog* { return new Page(sheet); },
               [](CaptionedDialog& page) { return static_cast<Page&>(page).accepted(); })
               ? 1
               : 0;
}

// The record form's caption links: a sheet with the table's page; 1 when it closed with OK (the item may
// have changed), else 0.
int OpenSupportTablePage(RecordFormPanel& panel, FormRecord& record);
int OpenDamperTablePage(RecordFormPanel& panel, FormRecord& record);
int OpenAirturnTablePage(RecordFormPanel& panel, FormRecord& record);
