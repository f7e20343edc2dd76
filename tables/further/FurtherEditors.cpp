/*
 * Provides the lists, record dialogs and tabbed pages for the support, damper and air turn tables;
 * its list template also serves three component tables. A page shows a working copy of a table in
 * a list whose items point at the copy's records, and editing opens a dialog whose cells point at
 * the fields of the chosen record. Each list describes its columns once, with text and comparison,
 * and that description drives headings, rows and sorting. On OK the page stores the copy, provided
 * the user may change tables. Records are numbered from 1, and 0 means none.
 */
#include "tables/further/FurtherEditors.h"

#include "controls/Multibox.h"
#include "controls/MultiboxCell.h"
#include "controls/PropertySheet.h"
#include "database/Database.h"
#include "database/DatabaseHooks.h"
#include "database/TablePrintout.h"
#include "database/RecordFormPanel.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "framework/LayoutRule.h"
#include "framework/Menu.h"
#include "framework/MessageBox.h"
#include "tables/components/Ancillary.h"
#include "tables/components/AncillaryEditor.h"
#include "tables/components/AncillaryTable.h"
#include "tables/components/SeamTable.h"
#include "tables/components/Splitter.h"
#include "tables/components/SplitterTable.h"
#include "tables/components/StiffenerTable.h"
#include "tables/further/AirturnTable.h"
#include "tables/further/DamperTable.h"
#include "tables/further/SupportTable.h"
#include "tables/materials/CostTable.h"
#include "tables/materials/GaugeDialog.h"

#include <windows.h>
#include <commctrl.h>

#include <climits>

namespace {

enum : int {
    TextEditorsNone = 38, TextEditorsName = 15, TextEditorsLabel = 1409, TextEditorsValue = 135,
    TextEditorsNew = 136, TextEditorsDelete = 266, TextEditorsCannotUndo = 267, TextEditorsDeleteCaption = 268,
    TextEditorsEdit = 1408, TextEditorsClear = 4676, TextEditorsClearAsk = 4682, TextEditorsClearCaption = 274,
    TextEditorsPrint = 154, TextEditorsDisabled = 285, TextEditorsNo = 65, TextEditorsYes = 66,
    TextEditorsFirstMode = 10400, TextEditorsSecondMode = 10401, TextEditorsThirdMode = 10402,
    TextDamperBlade = 11751, TextDamperBladeDiameter = 11752, TextDamperBladeThickness = 11753
};

// The largest signed 32-bit number, so the same limit serves the cells for whole numbers and those
// for doubles.
constexpr double EditorsMax = 2147483647.0;

const char* EditorsText(int message)
{
    return TheDictionary().text(message);
}

int CompareNames(const String& a, const String& b)
{
    return a.compareNatural(b.c_str(), true);
}

// Compares instead of subtracting: a difference cut to an int would make 0.4 and 0.1 equal.
int CompareNumbers(double a, double b)
{
    return a < b ? -1 : a > b ? 1 : 0;
}

String YesNoText(int32_t value)
{
    return String(EditorsText(value ? TextEditorsYes : TextEditorsNo));
}

String IntText(int value)
{
    String text;
    text.setInt(value);
    return text;
}

// A table handed in takes precedence over the database's, so a dialog can offer the ancillaries of
// a table other than the stored one.
const AncillaryTable* AncillariesOrCurrent(const AncillaryTable* given)
{
    return given ? given : AncillariesOf(GetDatabase());
}

}  // namespace

// Index 0 stands for no ancillary and gives the text for none, as does a database without an
// ancillary table.
String AncillaryName(int index)
{
    if (index == 0)
        return String(EditorsText(TextEditorsNone));
    const AncillaryTable* table = AncillariesOf(GetDatabase());
    return table ? table->record(index).name : String(EditorsText(TextEditorsNone));
}

// The index counts in one of two separate lists, so the same number names different rates
// depending on secondList. Without a cost table the name is empty.
String RateName(int index, bool secondList)
{
    const CostTable* costs = CostsOf(GetDatabase());
    if (!costs)
        return String();
    return secondList ? costs->installationRateName(index) : costs->fabricationRateName(index);
}

// Lays out two lists of label and value side by side. Columns 0 and 1 are the left side, 2 is the
// gap and 3 and 4 the right side, with widths that add up to 100. A right heading of 0 leaves that
// heading blank.
PrintColumnBlock TwoSidedBlock(int leftHeading, int rightHeading,
                               const std::vector<std::pair<int, String>>& left,
                               const std::vector<std::pair<int, String>>& right)
{
    PrintColumnBlock block;
    block.widthPercent = {25, 23, 4, 25, 23};
    block.rows.push_back({String(EditorsText(leftHeading)), String(), String(),
                          String(rightHeading ? EditorsText(rightHeading) : ""), String()});
    const size_t rows = std::max(left.size(), right.size()) + 1;   // each side ends with an empty row
    // The shorter side is left blank once it runs out. Five entries on the left and eight on the
    // right give nine rows: 0 to 4 filled on both sides, 5 to 7 on the right, 8 empty.
    for (size_t i = 0; i < rows; ++i) {
        std::vector<String> row(5);
        if (i < left.size()) {
            row[0] = EditorsText(left[i].first);
            row[1] = left[i].second;
        }
        if (i < right.size()) {
            row[3] = EditorsText(right[i].first);
            row[4] = right[i].second;
        }
        block.rows.push_back(std::move(row));
    }
    return block;
}

// The text starts with a line break, which sets a record off from what is printed before it. The
// callers here pass the bare name, so the origin of a merged record is not in the heading.
String PrintedHeading(int message, const String& name)
{
    String heading;
    heading.format("\n%s \"%s\"", EditorsText(message), name.c_str());
    return heading;
}

namespace {

// The name a list row and its questions show: the origin in braces after a merged record's name.
template <class Record>
String ListedName(const Record& record)
{
    return record.displayName();
}

// For a splitter this overload is preferred to the template, so its list text is the description.
// Seams and the three tables of this folder go through the template.
String ListedName(const Splitter& record)
{
    return record.description();
}

String ListedName(const Stiffener& record)
{
    return record.description();
}

}  // namespace

// The rate names of one of the cost table's lists, by index, for a choice cell.
std::unique_ptr<DynPtrArray<String>> RateNames(bool secondList)
{
    // Position i of the list is rate index i, and a choice cell stores the position in the record.
    // So each slot is listed, even one with an empty name; leaving one out would shift the rates
    // after it.
    auto names = std::make_unique<DynPtrArray<String>>(true, 32);
    const CostTable* costs = CostsOf(GetDatabase());
    const int slots = !costs ? 0 : secondList ? costs->installationRateSlots() : costs->fabricationRateSlots();
    for (int i = 0; i < slots; ++i)
        names->insertAt(new String(RateName(i, secondList)), -1);
    return names;
}

bool MayChangeTables()
{
    return UserHasRights(RightChangeTables);
}

// The position of a text is the value its choice stores, so the order of the texts is part of the
// records' meaning. The list holds copies and does not depend on the vector.
std::unique_ptr<DynPtrArray<String>> ChoiceTexts(const std::vector<String>& texts)
{
    auto list = std::make_unique<DynPtrArray<String>>(true, 32);
    for (const String& text : texts)
        list->insertAt(new String(text), -1);
    return list;
}

int ShownDecimals()
{
    // 2 stands unless the units put another number in its place.
    int shown = 2;
    CurrentUnits().decimals(&shown, nullptr);
    return shown;
}

// ------------------------------------------------------------------------------------------------
// The list

template <class Table>
RecordTableListView<Table>::RecordTableListView(Window* parent, LayoutRule* rule, int controlId, Table& table,
                                                int mode)
    : ListView(parent, rule, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS,
               controlId),
      records(table), listMode(mode)
{
    // The list handles its own menu commands. The menus built below have no entry for
    // CmdRecordNew; its handler leads to the same newRecord() as other callers use.
    onCommand(this, &RecordTableListView::onNewCommand, CmdRecordNew);
    onCommand(this, &RecordTableListView::onEditCommand, CmdRecordEdit);
    onCommand(this, &RecordTableListView::onDeleteCommand, CmdRecordDelete);
    onCommand(this, &RecordTableListView::onClearCommand, CmdRecordClearOrigins);
    onCommand(this, &RecordTableListView::onPrintCommand, CmdRecordPrint);
}

// Builds columns and items anew, as the number of columns can change with the mode. Needed
// whenever the table's records are replaced, because the items hold plain pointers to them.
template <class Table>
void RecordTableListView<Table>::refill()
{
    reset();
    // Column 0 is deleted until none is left; the rest move down each time, so counting upwards
    // would skip every second one.
    while (columnCount() > 0)
        deleteColumn(0);
    const std::vector<Column> shown = columns(listMode);
    for (size_t i = 0; i < shown.size(); ++i)
        insertColumn(int(i), columnHeading(int(i), shown[i]).c_str(), shown[i].width, shown[i].format, -1);
    // Numbers without a record are passed over, as are records the view's listsRecord turns down,
    // so a row's place in the list says nothing about the record's number.
    for (int i = 1; i <= records.count(true); ++i) {
        Record* record = records.recordOrNull(i);
        if (!record || !listsRecord(*record))
            continue;
        // The record pointer kept in the item is the link back to the table; recordAt and findData
        // rely on it. The row is the one insertItem reports, not i.
        const int row = insertItem(new ListViewItem(this, ListedName(*record).c_str(), -1, record), -1);
        showRow(row, *record);
    }
    // Done last, when the texts that decide the widths are in place.
    fitColumns(0, columnCount() - 1);
}

template <class Table>
void RecordTableListView<Table>::setMode(int mode)
{
    listMode = mode;
    refill();
}

// Writes the texts of a record into an existing row, using the current mode's columns. A negative
// row, as findData gives for a record not listed, is ignored.
template <class Table>
void RecordTableListView<Table>::showRow(int displayIndex, const Record& record)
{
    if (displayIndex < 0)
        return;
    const std::vector<Column> shown = columns(listMode);
    for (size_t i = 0; i < shown.size(); ++i)
        setItemText(displayIndex, int(i), shown[i].text(record).c_str());
}

// The cast relies on refill and newRecord putting a Record pointer of this table into the item.
// Null for a row without an item.
template <class Table>
typename RecordTableListView<Table>::Record* RecordTableListView<Table>::recordAt(int displayIndex)
{
    ListViewItem* item = itemAt(displayIndex);
    return item ? static_cast<Record*>(item->data) : nullptr;
}

// The pointers are collected in display order before anyone acts on them, so callers can delete
// rows or open a dialog without upsetting the walk through the selection.
template <class Table>
std::vector<typename RecordTableListView<Table>::Record*> RecordTableListView<Table>::selectedRecords()
{
    std::vector<Record*> out;
    for (int row = nextItem(-1, LVNI_SELECTED); row >= 0; row = nextItem(row, LVNI_SELECTED))
        if (Record* record = recordAt(row))
            out.push_back(record);
    return out;
}

// Compares the records, not the texts shown, so 9 sorts before 10 in a number column. A column
// outside the current mode, or one without a comparison, leaves the order alone by calling the
// items equal.
template <class Table>
int RecordTableListView<Table>::compareItems(const ListViewItem& a, const ListViewItem& b, int column)
{
    const std::vector<Column> shown = columns(listMode);
    if (column < 0 || column >= int(shown.size()) || !shown[size_t(column)].compare)
        return 0;
    return shown[size_t(column)].compare(*static_cast<const Record*>(a.data), *static_cast<const Record*>(b.data));
}

template <class Table>
void RecordTableListView<Table>::onItemActivate()
{
    editSelected();
}

// Edit and print are offered to everybody, since the record dialog makes itself read-only without
// the right to change tables. Deleting needs that right; clearing origins also needs at least one
// selected record that has an origin.
template <class Table>
bool RecordTableListView<Table>::fillItemContextMenu(Menu& menu)
{
    const bool mayChange = MayChangeTables();
    bool anyOrigin = false;
    for (Record* record : selectedRecords())
        anyOrigin = anyOrigin || !record->origin.isEmpty();
    menu.appendText(EditorsText(TextEditorsEdit), CmdRecordEdit);
    extraMenuItems(menu);
    menu.appendSeparator();
    menu.appendText(EditorsText(TextEditorsClear), CmdRecordClearOrigins);
    menu.appendSeparator();
    menu.appendText(EditorsText(TextEditorsPrint), CmdRecordPrint);
    menu.appendSeparator();
    menu.appendText(EditorsText(TextEditorsDelete), CmdRecordDelete);
    menu.enable(CmdRecordDelete, mayChange);
    menu.enable(CmdRecordClearOrigins, mayChange && anyOrigin);
    return true;
}

template <class Table>
bool RecordTableListView<Table>::fillBackgroundContextMenu(Menu& menu)
{
    menu.appendText(EditorsText(TextEditorsPrint), CmdRecordPrint);
    return true;
}

// The caller gets a record that belongs to nobody yet; newRecord hands it to the table at once.
template <class Table>
typename RecordTableListView<Table>::Record* RecordTableListView<Table>::makeRecord() const
{
    auto* record = new Record;
    record->name = EditorsText(TextEditorsNew);
    return record;
}

template <class Table>
String RecordTableListView<Table>::columnHeading(int, const Column& shown) const
{
    return String(EditorsText(shown.heading));
}

template <class Table>
void RecordTableListView<Table>::addToPrintout(TablePrintout& out, const Record& record) const
{
    out.record(printRecord(record));
}

// Returns the new record's number, or 0 when the user may not change tables or cancelled the
// dialog.
template <class Table>
int RecordTableListView<Table>::newRecord()
{
    if (!MayChangeTables())
        return 0;
    Record* record = makeRecord();
    // The record joins the table before it is edited, so it has its number while the dialog is
    // open. A refusal takes it out again by that number; no list row exists yet at that point.
    const int index = records.add(record);
    if (!editRecord(*record, true)) {
        records.remove(index);
        return 0;
    }
    const int row = insertItem(new ListViewItem(this, ListedName(*record).c_str(), -1, record), -1);
    showRow(row, *record);
    // Rows are places on the screen while selectOnly wants an item index, hence the conversion.
    selectOnly(itemIndex(row), true);
    return index;
}

// With several records selected, the first in display order is edited, and the selection is
// reduced to it afterwards.
template <class Table>
bool RecordTableListView<Table>::editSelected()
{
    const std::vector<Record*> selected = selectedRecords();
    if (selected.empty())
        return false;
    Record* record = selected.front();
    const bool accepted = editRecord(*record, false);
    // The row is looked up by the record pointer after the dialog has closed, not remembered from
    // before. It is refreshed even when the dialog was cancelled.
    const int row = findData(record);
    if (row >= 0) {
        showRow(row, *record);
        setItemText(row, 0, ListedName(*record).c_str());
        selectOnly(itemIndex(row), true);
    }
    return accepted;
}

// Returns how many records were removed. Quiet skips the question but not the check of the user's
// right. The name in the question matters when a single record is selected; otherwise the count is
// shown.
template <class Table>
int RecordTableListView<Table>::deleteSelected(bool quiet)
{
    if (!MayChangeTables())
        return 0;
    const std::vector<Record*> selected = selectedRecords();
    if (selected.empty())
        return 0;
    if (!quiet && !ConfirmRecordDelete(this, TextEditorsDelete, ListedName(*selected.front()), int(selected.size()),
                                       titleMessage()))
        return 0;
    int deleted = 0;
    for (Record* record : selected) {
        const int row = findData(record);
        if (row < 0)
            continue;
        // The list item goes before its record, so the list does not hold a pointer to a record
        // that is gone.
        deleteItem(row);
        // The number is looked up for each record just before its removal; numbers gathered in
        // advance would be wrong if a removal moved the records behind it.
        deleted += records.remove(records.indexOf(record)) ? 1 : 0;
    }
    return deleted;
}

// The callback redraws the row of the record it is given, because the name shown in the list
// includes the origin.
template <class Table>
int RecordTableListView<Table>::clearOrigins(bool quiet)
{
    return ClearSelectedOrigins(this, selectedRecords(), quiet, [this](Record& record) {
        const int row = findData(&record);
        setItemText(row, 0, ListedName(record).c_str());
        showRow(row, record);
    });
}

// Goes by the rows of the list, not by record numbers, so the printout follows the sorting on the
// screen and leaves out records the list does not show.
template <class Table>
std::vector<PrintedTableRecord> RecordTableListView<Table>::printout(bool selectedOnly)
{
    std::vector<PrintedTableRecord> out;
    for (int row = 0; row < itemCount(); ++row) {
        if (selectedOnly && !isSelected(row))
            continue;
        if (const Record* record = recordAt(row))
            out.push_back(printRecord(*record));
    }
    return out;
}

// Walks the rows as printout() does, but passes each record to addToPrintout, which by default
// adds the block from printRecord.
template <class Table>
void RecordTableListView<Table>::fillPrintout(TablePrintout& out, bool selectedOnly)
{
    for (int row = 0; row < itemCount(); ++row) {
        if (selectedOnly && !isSelected(row))
            continue;
        if (const Record* record = recordAt(row))
            addToPrintout(out, *record);
    }
}

template <class Table>
void RecordTableListView<Table>::print(bool selectedOnly)
{
    TablePrintout out(EditorsText(titleMessage()));
    fillPrintout(out, selectedOnly);
    ShowTablePrintout(topLevelWindow(), out);
}

template <class Table>
int RecordTableListView<Table>::onNewCommand(WindowMessage&)
{
    newRecord();
    return 1;
}

template <class Table>
int RecordTableListView<Table>::onEditCommand(WindowMessage&)
{
    editSelected();
    return 1;
}

template <class Table>
int RecordTableListView<Table>::onDeleteCommand(WindowMessage&)
{
    deleteSelected();
    return 1;
}

template <class Table>
int RecordTableListView<Table>::onClearCommand(WindowMessage&)
{
    clearOrigins();
    return 1;
}

// With something selected, the selection is printed; with nothing selected, as from the background
// menu, the whole list.
template <class Table>
int RecordTableListView<Table>::onPrintCommand(WindowMessage&)
{
    print(nextItem(-1, LVNI_SELECTED) >= 0);
    return 1;
}

// The member functions are defined in this source file, so other files can link just against the
// versions made here. A list for another table needs its own line.
template class RecordTableListView<SupportTable>;
template class RecordTableListView<DamperTable>;
template class RecordTableListView<AirturnTable>;
template class RecordTableListView<SplitterTable>;
template class RecordTableListView<SeamTable>;
template class RecordTableListView<StiffenerTable>;

// ------------------------------------------------------------------------------------------------
// The support list

SupportListView::SupportListView(Window* parent, LayoutRule* rule, int controlId, SupportTable& table, int mode,
                                 const AncillaryTable* ancillaries)
    : RecordTableListView(parent, rule, controlId, table, mode), ancillaries(ancillaries)
{
}

// Mode 0 shows the type and the two ancillaries with their allowances; any other mode shows the
// fixings, quantities and rates. Each entry gives the heading's message number, width, alignment,
// text and comparison. SupportEditDialog::fillRows splits the fields the same way, so a new field
// belongs in both.
std::vector<SupportListView::Column> SupportListView::columns(int mode) const
{
    using R = SupportRecord;
    // The text shows the origin of a merged record but the comparison uses the bare name, so a
    // merged record sorts beside the shop's own record of that name.
    const Column name = {173, 90, LVCFMT_LEFT, [](const R& r) { return r.displayName(); },
                         [](const R& a, const R& b) { return CompareNames(a.name, b.name); }};
    if (mode == 0)
        return {name,
                {16, 60, LVCFMT_RIGHT, [](const R& r) { return r.typeName(); },
                 [](const R& a, const R& b) { return a.type - b.type; }},
                {2665, 80, LVCFMT_LEFT, [](const R& r) { return AncillaryName(r.firstAncillary); },
                 [](const R& a, const R& b) { return CompareNames(AncillaryName(a.firstAncillary), AncillaryName(b.firstAncillary)); }},
                {2680, 70, LVCFMT_RIGHT, [](const R& r) { return ListedNumber(r.firstAllowance); },
                 [](const R& a, const R& b) { return CompareNumbers(a.firstAllowance, b.firstAllowance); }},
                {2664, 90, LVCFMT_LEFT, [](const R& r) { return AncillaryName(r.secondAncillary); },
                 [](const R& a, const R& b) { return CompareNames(AncillaryName(a.secondAncillary), AncillaryName(b.secondAncillary)); }},
                {2679, 75, LVCFMT_RIGHT, [](const R& r) { return ListedNumber(r.secondAllowance); },
                 [](const R& a, const R& b) { return CompareNumbers(a.secondAllowance, b.secondAllowance); }}};
    // Ancillaries sort by the name shown, whereas the two rates sort by index, that is in the
    // order of the cost table. Heading 1237 appears twice, each time for the quantity of the
    // ancillary to its left.
    return {name,
            {1265, 70, LVCFMT_CENTER, [](const R& r) { return AncillaryName(r.fixedAncillary1); },
             [](const R& a, const R& b) { return CompareNames(AncillaryName(a.fixedAncillary1), AncillaryName(b.fixedAncillary1)); }},
            {1237, 70, LVCFMT_CENTER, [](const R& r) { return IntText(r.fixedQuantity1); },
             [](const R& a, const R& b) { return a.fixedQuantity1 - b.fixedQuantity1; }},
            {1410, 70, LVCFMT_CENTER, [](const R& r) { return AncillaryName(r.fixedAncillary2); },
             [](const R& a, const R& b) { return CompareNames(AncillaryName(a.fixedAncillary2), AncillaryName(b.fixedAncillary2)); }},
            {1237, 70, LVCFMT_CENTER, [](const R& r) { return IntText(r.fixedQuantity2); },
             [](const R& a, const R& b) { return a.fixedQuantity2 - b.fixedQuantity2; }},
            {3172, 70, LVCFMT_CENTER, [](const R& r) { return AncillaryName(r.countedAncillary); },
             [](const R& a, const R& b) { return CompareNames(AncillaryName(a.countedAncillary), AncillaryName(b.countedAncillary)); }},
            {3173, 70, LVCFMT_CENTER, [](const R& r) { return AncillaryName(r.spanAncillary); },
             [](const R& a, const R& b) { return CompareNames(AncillaryName(a.spanAncillary), AncillaryName(b.spanAncillary)); }},
            {2858, 70, LVCFMT_CENTER, [](const R& r) { return RateName(r.rateIndex1, false); },
             [](const R& a, const R& b) { return a.rateIndex1 - b.rateIndex1; }},
            {2859, 70, LVCFMT_CENTER, [](const R& r) { return RateName(r.rateIndex2, true); },
             [](const R& a, const R& b) { return a.rateIndex2 - b.rateIndex2; }}};
}

void SupportListView::extraMenuItems(Menu& menu)
{
    menu.appendText(EditorsText(TextEditorsDisabled), CmdRecordDisabled);
    menu.enable(CmdRecordDisabled, false);
}

// The current mode goes along, so the dialog offers the fields of the tab the user is looking at.
// The changes go into the record passed in, which belongs to the table behind the list.
bool SupportListView::editRecord(SupportRecord& record, bool)
{
    return RunModalDialog<SupportEditDialog>(topLevelWindow(), record, mode(), ancillaries);
}

// Prints the fields of both modes whatever the list shows: five on the left, eight on the right.
PrintedTableRecord SupportListView::printRecord(const SupportRecord& r) const
{
    return {PrintedHeading(2681, r.name),
            TwoSidedBlock(TextEditorsFirstMode, TextEditorsSecondMode,
                          {{16, r.typeName()},
                           {2665, AncillaryName(r.firstAncillary)},
                           {2680, PrintedNumber(r.firstAllowance)},
                           {2664, AncillaryName(r.secondAncillary)},
                           {2679, PrintedNumber(r.secondAllowance)}},
                          {{1265, AncillaryName(r.fixedAncillary1)},
                           {1237, IntText(r.fixedQuantity1)},
                           {1410, AncillaryName(r.fixedAncillary2)},
                           {1237, IntText(r.fixedQuantity2)},
                           {3172, AncillaryName(r.countedAncillary)},
                           {3173, AncillaryName(r.spanAncillary)},
                           {2858, RateName(r.rateIndex1, false)},
                           {2859, RateName(r.rateIndex2, true)}})};
}

// ------------------------------------------------------------------------------------------------
// The damper list

DamperListView::DamperListView(Window* parent, LayoutRule* rule, int controlId, DamperTable& table)
    : RecordTableListView(parent, rule, controlId, table, 0)
{
}

// There is one set of columns, so the mode is not looked at. Hole sizes sort by the stored number;
// a named feature or none therefore sorts by the number that stands for it, not by its text.
std::vector<DamperListView::Column> DamperListView::columns(int) const
{
    using R = Damper;
    return {{15, 90, LVCFMT_LEFT, [](const R& r) { return r.displayName(); },
             [](const R& a, const R& b) { return CompareNames(a.name, b.name); }},
            {139, 59, LVCFMT_RIGHT, [](const R& r) { return ListedNumber(r.lengthDeduction); },
             [](const R& a, const R& b) { return CompareNumbers(a.lengthDeduction, b.lengthDeduction); }},
            {1048, 59, LVCFMT_RIGHT, [](const R& r) { return ListedNumber(r.offset); },
             [](const R& a, const R& b) { return CompareNumbers(a.offset, b.offset); }},
            {194, 80, LVCFMT_RIGHT, [](const R& r) { return HoleSizeText(r.firstHoleSize); },
             [](const R& a, const R& b) { return CompareNumbers(a.firstHoleSize, b.firstHoleSize); }},
            {1390, 80, LVCFMT_RIGHT, [](const R& r) { return HoleSizeText(r.secondHoleSize); },
             [](const R& a, const R& b) { return CompareNumbers(a.secondHoleSize, b.secondHoleSize); }},
            {177, 70, LVCFMT_CENTER, [](const R& r) { return YesNoText(r.option); },
             [](const R& a, const R& b) { return a.option - b.option; }},
            {1388, 80, LVCFMT_CENTER, [](const R& r) { return ListedNumber(r.angle); },
             [](const R& a, const R& b) { return CompareNumbers(a.angle, b.angle); }},
            {122, 50, LVCFMT_CENTER, [](const R& r) { return ListedNumber(r.initialValue); },
             [](const R& a, const R& b) { return CompareNumbers(a.initialValue, b.initialValue); }},
            {TextDamperBlade, 50, LVCFMT_CENTER, [](const R& r) { return YesNoText(r.bladeFlag); },
             [](const R& a, const R& b) { return a.bladeFlag - b.bladeFlag; }},
            {TextDamperBladeDiameter, 70, LVCFMT_RIGHT, [](const R& r) { return ListedNumber(r.bladeDiameter); },
             [](const R& a, const R& b) { return CompareNumbers(a.bladeDiameter, b.bladeDiameter); }},
            {TextDamperBladeThickness, 70, LVCFMT_RIGHT, [](const R& r) { return ListedNumber(r.bladeThickness); },
             [](const R& a, const R& b) { return CompareNumbers(a.bladeThickness, b.bladeThickness); }}};
}

bool DamperListView::editRecord(Damper& record, bool)
{
    return RunModalDialog<DamperEditDialog>(topLevelWindow(), record);
}

// A single-sided block of two equal columns: the heading row, ten rows of values and an empty row
// at the end, as TwoSidedBlock has, twelve in all.
PrintedTableRecord DamperListView::printRecord(const Damper& r) const
{
    PrintColumnBlock block;
    block.widthPercent = {50, 50};
    block.rows.push_back({String(EditorsText(TextEditorsFirstMode)), String()});
    const std::pair<int, String> rows[] = {
        {139, PrintedNumber(r.lengthDeduction)}, {1048, PrintedNumber(r.offset)},
        {194, HoleSizeText(r.firstHoleSize)},    {1390, HoleSizeText(r.secondHoleSize)},
        {177, YesNoText(r.option)},              {1388, PrintedNumber(r.angle)},
        {122, PrintedNumber(r.initialValue)},    {TextDamperBlade, YesNoText(r.bladeFlag)},
        {TextDamperBladeDiameter, PrintedNumber(r.bladeDiameter)},
        {TextDamperBladeThickness, PrintedNumber(r.bladeThickness)}};
    for (const auto& [label, value] : rows)
        block.rows.push_back({String(EditorsText(label)), value});
    block.rows.push_back({String(), String()});
    return {PrintedHeading(25, r.name), std::move(block)};
}

// ------------------------------------------------------------------------------------------------
// The air turn list

AirturnListView::AirturnListView(Window* parent, LayoutRule* rule, int controlId, AirturnTable& table, int mode,
                                 const AncillaryTable* ancillaries)
    : RecordTableListView(parent, rule, controlId, table, mode), ancillaries(ancillaries)
{
}

// The name comes first in each mode. Mode 0 adds thirteen columns for the geometry and holes, mode
// 1 eight for ancillaries and the rate, and any other mode the single value of the third tab.
// AirturnEditDialog::fillRows uses the same division.
std::vector<AirturnListView::Column> AirturnListView::columns(int mode) const
{
    using R = Airturn;
    const Column name = {15, 90, LVCFMT_LEFT, [](const R& r) { return r.displayName(); },
                         [](const R& a, const R& b) { return CompareNames(a.name, b.name); }};
// The field name is used for both text and comparison, so a column cannot show one field and sort
// by another. Both macros are undefined again at the end of the function.
#define AIRTURN_NUMBER(heading, width, field)                                                                      \
    Column{heading, width, LVCFMT_RIGHT, [](const R& r) { return ListedNumber(r.field); },                        \
           [](const R& a, const R& b) { return CompareNumbers(a.field, b.field); }}
// Sorts by the ancillary's name, which is looked up again for each comparison, not by its number.
#define AIRTURN_ANCILLARY(heading, field)                                                                          \
    Column{heading, 80, LVCFMT_RIGHT, [](const R& r) { return AncillaryName(r.field); },                          \
           [](const R& a, const R& b) { return CompareNames(AncillaryName(a.field), AncillaryName(b.field)); }}
    std::vector<Column> shown = {name};
    if (mode == 0) {
        shown.insert(shown.end(),
                     {AIRTURN_NUMBER(1679, 59, vanePitch), AIRTURN_NUMBER(1680, 59, runAllowance1),
                      Column{1681, 59, LVCFMT_RIGHT, [](const R& r) { return IntText(r.extraPieces); },
                             [](const R& a, const R& b) { return a.extraPieces - b.extraPieces; }},
                      AIRTURN_NUMBER(1682, 59, runAllowance2), AIRTURN_NUMBER(1683, 59, sizeAllowance),
                      AIRTURN_NUMBER(1590, 59, minimumAngle), AIRTURN_NUMBER(1686, 59, minimumSize),
                      AIRTURN_NUMBER(1685, 59, sectionWidth),
                      Column{3171, 70, LVCFMT_RIGHT, [](const R& r) { return r.layoutName(); },
                             [](const R& a, const R& b) { return a.layout - b.layout; }},
                      Column{3736, 59, LVCFMT_RIGHT, [](const R& r) { return HoleSizeText(r.holeSize1); },
                             [](const R& a, const R& b) { return CompareNumbers(a.holeSize1, b.holeSize1); }},
                      Column{3737, 59, LVCFMT_RIGHT, [](const R& r) { return HoleSizeText(r.holeSize2); },
                             [](const R& a, const R& b) { return CompareNumbers(a.holeSize2, b.holeSize2); }},
                      AIRTURN_NUMBER(3738, 59, holePitch), AIRTURN_NUMBER(3739, 59, holeSpread)});
    } else if (mode == 1) {
        shown.insert(shown.end(),
                     {AIRTURN_ANCILLARY(3164, ancillary1), AIRTURN_ANCILLARY(3165, ancillary2),
                      AIRTURN_ANCILLARY(3166, ancillary3), AIRTURN_ANCILLARY(3167, ancillary4),
                      AIRTURN_NUMBER(3168, 60, fixingPitch), AIRTURN_ANCILLARY(3169, ancillary5),
                      AIRTURN_NUMBER(3170, 60, auxiliaryValue),
                      Column{2858, 70, LVCFMT_CENTER, [](const R& r) { return RateName(r.rateIndex, false); },
                             [](const R& a, const R& b) { return a.rateIndex - b.rateIndex; }}});
    } else {
        shown.push_back(Column{3352, 59, LVCFMT_RIGHT, [](const R& r) { return IntText(r.pageThreeValue); },
                               [](const R& a, const R& b) { return a.pageThreeValue - b.pageThreeValue; }});
    }
#undef AIRTURN_NUMBER
#undef AIRTURN_ANCILLARY
    return shown;
}

bool AirturnListView::editRecord(Airturn& record, bool)
{
    return RunModalDialog<AirturnEditDialog>(topLevelWindow(), record, mode(), ancillaries);
}

// Thirteen entries on the left and eight on the right make fourteen rows under the headings, the
// last one empty.
PrintedTableRecord AirturnListView::printRecord(const Airturn& r) const
{
    return {PrintedHeading(1583, r.name),
            TwoSidedBlock(TextEditorsFirstMode, TextEditorsSecondMode,
                          {{1679, PrintedNumber(r.vanePitch)},
                           {1680, PrintedNumber(r.runAllowance1)},
                           {1681, IntText(r.extraPieces)},
                           {1682, PrintedNumber(r.runAllowance2)},
                           {1683, PrintedNumber(r.sizeAllowance)},
                           {1590, PrintedNumber(r.minimumAngle)},
                           {1686, PrintedNumber(r.minimumSize)},
                           {1685, PrintedNumber(r.sectionWidth)},
                           {3171, r.layoutName()},
                           {3736, HoleSizeText(r.holeSize1)},
                           {3737, HoleSizeText(r.holeSize2)},
                           {3738, PrintedNumber(r.holePitch)},
                           {3739, PrintedNumber(r.holeSpread)}},
                          {{3164, AncillaryName(r.ancillary1)},
                           {3165, AncillaryName(r.ancillary2)},
                           {3166, AncillaryName(r.ancillary3)},
                           {3167, AncillaryName(r.ancillary4)},
                           {3168, PrintedNumber(r.fixingPitch)},
                           {3169, AncillaryName(r.ancillary5)},
                           {3170, PrintedNumber(r.auxiliaryValue)},
                           {2858, RateName(r.rateIndex, false)}})};
}

// ------------------------------------------------------------------------------------------------
// The record dialogs

RecordGridDialog::RecordGridDialog(Window* owner, int titleMessage, const String& name, int modeMessage,
                                   int ownButtonMessage)
    : FormDialog(owner, ResourceRef(TemplateId), 1, 1), buttonMessage(ownButtonMessage)
{
    // The title is put together here but set in onInit, when the window exists. A mode message of
    // 0 leaves out the part in brackets.
    if (modeMessage)
        title.format("%s \"%s\" (%s)", EditorsText(titleMessage), name.c_str(), EditorsText(modeMessage));
    else
        title.format("%s \"%s\"", EditorsText(titleMessage), name.c_str());
}

// Calls nameField() and fillRows() of the derived dialog. This cannot move to the constructor:
// there the derived part, with its reference to the record, does not exist yet.
int RecordGridDialog::onInit(WindowMessage&)
{
    SetWindowTextA(handle(), title.c_str());
    ArrangeGridDialog(handle(), false);
    table = new Multibox(this, GridId, nullptr);
    table->columns.insertAt(new MultiboxColumn(50, 1, EditorsText(TextEditorsLabel)), -1);
    table->columns.insertAt(new MultiboxColumn(50, -1, EditorsText(TextEditorsValue)), -1);
    // The name is row 0 with tab number 0 in every record dialog. The counter is then set to 1, so
    // the rows from fillRows continue from there.
    addRow(TextEditorsName, new TextCell(table, nameField(), 0));
    tab = 1;
    fillRows();
    // Loads the fields into the cells once all rows are there. Read-only applies to the whole
    // grid; with the right to change tables, the name's value cell in column 1 becomes current
    // instead.
    table->load();
    if (!MayChangeTables())
        table->setReadOnly(true);
    else
        table->setCurrentCell(CellPosition{1, 0}, false);
    centre(true);
    if (buttonMessage) {
        offerButton(buttonMessage);
        onCommand(this, &RecordGridDialog::onOwnDialog, ExtraButtonId);
    }
    return 1;
}

int RecordGridDialog::onOwnDialog(WindowMessage&)
{
    openOwnDialog();
    return 1;
}

// Sets the label, with dots for a button that opens a dialog, and enables the button. The click is
// connected separately, as onInit does after its own call.
void RecordGridDialog::offerButton(int message)
{
    String label;
    label.format("%s...", EditorsText(message));
    SetDlgItemTextA(handle(), ExtraButtonId, label.c_str());
    EnableWindow(GetDlgItem(handle(), ExtraButtonId), TRUE);
}

void RecordGridDialog::addRow(int label, MultiboxCell* cell)
{
    addRow(EditorsText(label), cell);
}

// The member row counts the rows made so far, so rows appear in the order of the calls. Label
// cells get -1 in place of a tab number.
void RecordGridDialog::addRow(const char* label, MultiboxCell* cell)
{
    table->insertRows(row, 1);
    table->setCell(0, row, new LabelCell(table, label, -1));
    table->setCell(1, row, cell);
    ++row;
}

void RecordGridDialog::addNumberRow(int label, double* field, double minimum, double maximum)
{
    addNumberRow(EditorsText(label), field, minimum, maximum);
}

// The cell keeps the pointer to the field, so the record has to outlive the dialog's grid.
void RecordGridDialog::addNumberRow(const char* label, double* field, double minimum, double maximum)
{
    addRow(label, new NumberCell(table, field, minimum, maximum, 0, ShownDecimals(), nextTab()));
}

void RecordGridDialog::addChoiceRow(int label, int32_t* field, std::unique_ptr<DynPtrArray<String>> texts)
{
    addChoiceRow(EditorsText(label), field, std::move(texts));
}

void RecordGridDialog::addChoiceRow(const char* label, int32_t* field, std::unique_ptr<DynPtrArray<String>> texts)
{
    // The dialog keeps the texts because the cell gets a plain pointer to them. The vector may
    // grow and move its unique_ptrs, but the lists they own stay where they are.
    lists.push_back(std::move(texts));
    addRow(label, new ComboCell(table, field, lists.back().get(), nextTab()));
}

// No comes first, so it stores 0 and Yes stores 1; YesNoText reads the field the same way.
void RecordGridDialog::addYesNoRow(int label, int32_t* field)
{
    addChoiceRow(label, field, ChoiceTexts({String(EditorsText(TextEditorsNo)), String(EditorsText(TextEditorsYes))}));
}

void RecordGridDialog::addAncillaryRow(int label, int32_t* field, int kind, const AncillaryTable* ancillaries)
{
    addRow(label, new AncillaryCell(table, field, kind, ancillaries, true, nextTab()));
}

namespace {

// A hole size: a length from the units' tolerance up, or one of the three named values.
MultiboxCell* HoleSizeCell(Multibox* grid, double* size, int tabOrder)
{
    // The lower limit is the tolerance and not 0, so a hole of no size cannot be entered as a
    // number; the choice for none stands for that.
    auto* cell = new NumberChoiceCell(grid, size, CurrentUnits().tolerance(), EditorsMax, 0, ShownDecimals(), tabOrder);
    cell->addChoice(EditorsText(1594), HoleSizeFirstFeature);
    cell->addChoice(EditorsText(1595), HoleSizeSecondFeature);
    cell->addChoice(EditorsText(TextEditorsNone), HoleSizeNone);
    return cell;
}

}  // namespace

// The record is held by reference, so the cells work on the caller's record and not on a copy.
SupportEditDialog::SupportEditDialog(Window* owner, SupportRecord& edited, int listMode, const AncillaryTable* table)
    : RecordGridDialog(owner, 2681, edited.displayName(), listMode ? TextEditorsSecondMode : TextEditorsFirstMode),
      record(edited), mode(listMode), ancillaries(AncillariesOrCurrent(table))
{
}

String* SupportEditDialog::nameField()
{
    return &record.name;
}

void SupportEditDialog::fillRows()
{
    if (mode == 0) {
        // The choices are listed in the order of the type numbers 0 to 4, since the chosen
        // position is stored as the type.
        addChoiceRow(16, &record.type,
                     ChoiceTexts({record.typeName(0), record.typeName(1), record.typeName(2), record.typeName(3),
                                  record.typeName(4)}));
        addAncillaryRow(2665, &record.firstAncillary, AncillaryKindSupport, ancillaries);
        addNumberRow(2680, &record.firstAllowance, 0, EditorsMax);
        addAncillaryRow(2664, &record.secondAncillary, AncillaryKindSupplierPriced, ancillaries);
        addNumberRow(2679, &record.secondAllowance, 0, EditorsMax);
        return;
    }
    addAncillaryRow(1265, &record.fixedAncillary1, AncillaryKindFixing, ancillaries);
    addRow(1237, new IntCell(table, &record.fixedQuantity1, 0, EditorsMax, nextTab()));
    addAncillaryRow(1410, &record.fixedAncillary2, AncillaryKindClip, ancillaries);
    addRow(1237, new IntCell(table, &record.fixedQuantity2, 0, EditorsMax, nextTab()));
    addAncillaryRow(3172, &record.countedAncillary, AncillaryKindFixing, ancillaries);
    addAncillaryRow(3173, &record.spanAncillary, AncillaryKindSupplierPriced, ancillaries);
    addChoiceRow(2858, &record.rateIndex1, RateNames(false));
    addChoiceRow(2859, &record.rateIndex2, RateNames(true));
}

DamperEditDialog::DamperEditDialog(Window* owner, Damper& edited)
    : RecordGridDialog(owner, 3487, edited.displayName(), TextEditorsFirstMode), record(edited)
{
}

String* DamperEditDialog::nameField()
{
    return &record.name;
}

// Rows come in the same order as the list's columns. The length deduction and the initial value
// may be negative; the offset, the angle and the blade's measures start at 0.
void DamperEditDialog::fillRows()
{
    addNumberRow(139, &record.lengthDeduction, -EditorsMax, EditorsMax);
    addNumberRow(1048, &record.offset, 0, EditorsMax);
    addRow(194, HoleSizeCell(table, &record.firstHoleSize, nextTab()));
    addRow(1390, HoleSizeCell(table, &record.secondHoleSize, nextTab()));
    addYesNoRow(177, &record.option);
    addNumberRow(1388, &record.angle, 0, EditorsMax);
    addNumberRow(122, &record.initialValue, -EditorsMax, EditorsMax);
    addYesNoRow(TextDamperBlade, &record.bladeFlag);
    addNumberRow(TextDamperBladeDiameter, &record.bladeDiameter, 0, EditorsMax);
    addNumberRow(TextDamperBladeThickness, &record.bladeThickness, 0, EditorsMax);
}

AirturnEditDialog::AirturnEditDialog(Window* owner, Airturn& edited, int listMode, const AncillaryTable* table)
    : RecordGridDialog(owner, 1583, edited.displayName(), listMode == 1 ? TextEditorsSecondMode : TextEditorsFirstMode),
      record(edited), mode(listMode), ancillaries(AncillariesOrCurrent(table))
{
}

String* AirturnEditDialog::nameField()
{
    return &record.name;
}

// Adds the rows of one mode, so a record is edited one tab at a time and the fields of the other
// modes stay as they are.
void AirturnEditDialog::fillRows()
{
    if (mode == 0) {
        addNumberRow(1679, &record.vanePitch, 0, EditorsMax);
        addNumberRow(1680, &record.runAllowance1, 0, EditorsMax);
        // May be negative, as may the second run allowance and the size allowance below; the other
        // numbers of this mode start at 0 or, for hole sizes, at the tolerance.
        addRow(1681, new IntCell(table, &record.extraPieces, -EditorsMax, EditorsMax, nextTab()));
        addNumberRow(1682, &record.runAllowance2, -EditorsMax, EditorsMax);
        addNumberRow(1683, &record.sizeAllowance, -EditorsMax, EditorsMax);
        // The one number in this mode with an upper limit of its own, 90.
        addNumberRow(1590, &record.minimumAngle, 0, 90);
        addNumberRow(1686, &record.minimumSize, 0, EditorsMax);
        addNumberRow(1685, &record.sectionWidth, 0, EditorsMax);
        // The position in the list is the layout number, so layoutName(0) has to come first.
        addChoiceRow(3171, &record.layout, ChoiceTexts({record.layoutName(0), record.layoutName(1)}));
        addRow(3736, HoleSizeCell(table, &record.holeSize1, nextTab()));
        addRow(3737, HoleSizeCell(table, &record.holeSize2, nextTab()));
        addNumberRow(3738, &record.holePitch, 0, EditorsMax);
        addNumberRow(3739, &record.holeSpread, 0, EditorsMax);
    } else if (mode == 1) {
        addAncillaryRow(3164, &record.ancillary1, AncillaryKindVane, ancillaries);
        addAncillaryRow(3165, &record.ancillary2, AncillaryKindVane, ancillaries);
        addAncillaryRow(3166, &record.ancillary3, AncillaryKindRail, ancillaries);
        addAncillaryRow(3167, &record.ancillary4, AncillaryKindFixing, ancillaries);
        addNumberRow(3168, &record.fixingPitch, 0, EditorsMax);
        addAncillaryRow(3169, &record.ancillary5, AncillaryKindFixing, ancillaries);
        addNumberRow(3170, &record.auxiliaryValue, 0, EditorsMax);
        addChoiceRow(2858, &record.rateIndex, RateNames(false));
    } else {
        addRow(3352, new IntCell(table, &record.pageThreeValue, 0, 256, nextTab()));
    }
}

// ------------------------------------------------------------------------------------------------
// The pages

TabbedTablePage::TabbedTablePage(PropertySheet* sheet, int templateId, const char* title, PageControls ids)
    : CaptionedDialog(sheet, ResourceRef(templateId), title), controls(ids)
{
}

// Has to run before addTabs, which reads these members. A kept category of 0 or more wins.
// Otherwise the first category is preferred, then the third, then the second: with the second and
// third allowed and nothing kept, the page starts in category 2 although the tab for 1 stands
// before it.
void TabbedTablePage::setCategoryFlags(int categoryFlags, int keptCategory)
{
    filtered = true;
    flags = categoryFlags;
    current = keptCategory >= 0              ? keptCategory
              : (flags & CategoryFirst) != 0 ? 0
              : (flags & CategoryThird) != 0 ? 2
                                             : 1;
}

// Each message's place in the list is its category number. Also connects the page's buttons, so
// the window with its controls must exist.
void TabbedTablePage::addTabs(const std::vector<int>& messages)
{
    static const int bits[] = {CategoryFirst, CategorySecond, CategoryThird};
    HWND tabWindow = GetDlgItem(handle(), controls.tabs);
    int shown = 0;
    for (size_t i = 0; i < messages.size(); ++i) {
        // Without a filter each message gets a tab. With one, the test for i >= 3 has to come
        // before the look-up, as there are three flag bits.
        if (filtered && (i >= 3 || (flags & bits[i]) == 0))
            continue;
        TCITEMA tab{};
        tab.mask = TCIF_TEXT | TCIF_PARAM;
        // The structure wants a pointer to non-const text, but inserting a tab just reads it.
        tab.pszText = const_cast<char*>(EditorsText(messages[i]));
        // The category goes into the tab itself. With the first one filtered out, category 1 is
        // the tab at place 0, and onTab can still tell which it is.
        tab.lParam = LPARAM(i);
        SendMessageA(tabWindow, TCM_INSERTITEMA, WPARAM(shown), LPARAM(&tab));
        if (int(i) == current)
            SendMessageA(tabWindow, TCM_SETCURSEL, WPARAM(shown), 0);
        ++shown;
    }
    onNotify(this, &TabbedTablePage::onTab, controls.tabs, unsigned(TCN_SELCHANGE));
    onCommand(this, &TabbedTablePage::onNew, controls.newRecord);
    onCommand(this, &TabbedTablePage::onPrint, controls.print);
    EnableWindow(GetDlgItem(handle(), controls.newRecord), MayChangeTables());
}

RecordTablePage::RecordTablePage(PropertySheet* sheet, int titleMessage, std::vector<int> modes)
    : TabbedTablePage(sheet, TemplateId, EditorsText(titleMessage), {TabsId, NewId, PrintId}),
      modeMessages(std::move(modes))
{
}

// The tabs come before the list, which is placed inside their area. The list is made with an empty
// rectangle and gets its real one from placeList.
int RecordTablePage::onInit(WindowMessage&)
{
    addTabs(modeMessages);
    shownList = makeList(LayoutRule::constructWithRect(IntRect()));
    placeList();
    shownList->refill();
    // The lists are made in mode 0, so just another starting category needs the switch, which
    // fills the list again.
    if (category() != 0)
        setListMode(category());
    return 1;
}

// For one record the question names it and warns that this cannot be undone; otherwise it gives
// the count and the table's title. singleMessage is used in the first case, titleMessage in the
// second.
bool ConfirmRecordDelete(Window* owner, int singleMessage, const String& name, int count, int titleMessage)
{
    String question;
    if (count == 1)
        question.format("%s \"%s\"\n\n%s", EditorsText(singleMessage), name.c_str(), EditorsText(TextEditorsCannotUndo));
    else
        question.format("%s %i %s", EditorsText(TextEditorsDelete), count, EditorsText(titleMessage));
    MessageAnswer answer;
    ShowMessageBox(answer, owner, question.c_str(), EditorsText(TextEditorsDeleteCaption), MB_ICONWARNING | MB_YESNO);
    return answer.answer == IDYES;
}

// Asks about a row by its upper bound, shown with the same number of decimals as in the grids.
bool ConfirmSizeRowDelete(Window* owner, double size, int askMessage)
{
    String question;
    question.format("%s <= %.*f\n\n%s?", EditorsText(1598), ShownDecimals(), size, EditorsText(askMessage));
    MessageAnswer answer;
    ShowMessageBox(answer, owner, question.c_str(), EditorsText(TextEditorsDeleteCaption), MB_ICONWARNING | MB_YESNO);
    return answer.answer == IDYES;
}

bool ConfirmClearOrigins(Window* owner)
{
    MessageAnswer answer;
    ShowMessageBox(answer, owner, EditorsText(TextEditorsClearAsk), EditorsText(TextEditorsClearCaption),
                   MB_ICONWARNING | MB_YESNO);
    return answer.answer == IDYES;
}

// Fits a child window into the area below the tabs. Does nothing while one of the windows is
// missing, so it may be called before the list has been made.
void PlaceInTabArea(Window* page, int tabsId, Window* child)
{
    HWND tabWindow = page && page->handle() ? GetDlgItem(page->handle(), tabsId) : nullptr;
    if (!child || !child->handle() || !tabWindow)
        return;
    RECT r{};
    GetWindowRect(tabWindow, &r);
    // The rectangle comes in screen coordinates but the child is placed in the page's, so both
    // corners are converted. TCM_ADJUSTRECT with FALSE then cuts it down to the display area.
    MapWindowPoints(nullptr, page->handle(), reinterpret_cast<POINT*>(&r), 2);
    SendMessageA(tabWindow, TCM_ADJUSTRECT, FALSE, LPARAM(&r));
    // The list lies over the tab control, so it is put on top in the window order; otherwise the
    // tabs could cover it.
    SetWindowPos(child->handle(), HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOACTIVATE);
}

void TabbedTablePage::placeList()
{
    PlaceInTabArea(this, controls.tabs, listWindow());
}

// The base class handles the new size first, so the list is fitted to the tab control as it stands
// afterwards.
int TabbedTablePage::onSize(WindowMessage& m)
{
    CaptionedDialog::onSize(m);
    placeList();
    return 0;
}

int TabbedTablePage::onTab(WindowMessage&)
{
    // A tab carries its category: with some categories left out, its place is not its category.
    HWND tabWindow = GetDlgItem(handle(), controls.tabs);
    const int selected = int(SendMessageA(tabWindow, TCM_GETCURSEL, 0, 0));
    TCITEMA tab{};
    tab.mask = TCIF_PARAM;
    // No selected tab gives -1, and a tab that cannot be read has no category; in both cases the
    // list keeps its mode.
    if (selected < 0 || !SendMessageA(tabWindow, TCM_GETITEMA, WPARAM(selected), LPARAM(&tab)))
        return 1;
    current = int(tab.lParam);
    setListMode(current);
    return 1;
}

int TabbedTablePage::onNew(WindowMessage&)
{
    newRecord();
    return 1;
}

int TabbedTablePage::onPrint(WindowMessage&)
{
    printAll();
    return 1;
}

// A refusal by the base class leaves okPressed and the database's table alone. Without the right
// to change tables, OK still counts as pressed but the copy is not stored.
int TabbedTablePage::validate()
{
    const int refused = CaptionedDialog::validate();
    if (refused)
        return refused;
    okPressed = true;
    if (MayChangeTables())
        storeCopy();
    return 0;
}


// The messages are the tabs in category order, and the category is passed on as the list's mode,
// so they must match the modes of SupportListView::columns. SupportsOf tells the base class which
// table of the database to use.
SupportTablePage::SupportTablePage(PropertySheet* sheet)
    : TableCopyPage(sheet, 2636, {TextEditorsFirstMode, TextEditorsSecondMode}, &SupportsOf)
{
}

SupportListView* SupportTablePage::makeView(LayoutRule* rule)
{
    // The list works on the page's copy, so new, edited and deleted records stay out of the
    // database's table until validate() stores the copy.
    return new SupportListView(this, rule, ListId, *working, 0);
}

DamperTablePage::DamperTablePage(PropertySheet* sheet) : TableCopyPage(sheet, 3488, {TextEditorsFirstMode}, &DampersOf)
{
}

DamperListView* DamperTablePage::makeView(LayoutRule* rule)
{
    return new DamperListView(this, rule, ListId, *working);
}

// Three tabs for the modes 0, 1 and 2 that AirturnListView and AirturnEditDialog distinguish.
AirturnTablePage::AirturnTablePage(PropertySheet* sheet)
    : TableCopyPage(sheet, 51, {TextEditorsFirstMode, TextEditorsSecondMode, TextEditorsThirdMode}, &AirturnsOf)
{
}

AirturnListView* AirturnTablePage::makeView(LayoutRule* rule)
{
    return new AirturnListView(this, rule, ListId, *working, 0);
}

// ------------------------------------------------------------------------------------------------
// The record form's caption links

int OpenSupportTablePage(RecordFormPanel& panel, FormRecord&)
{
    // The form's record is not used: the link opens the page for the table as a whole, without
    // choosing a record in it.
    return OpenRecordTablePage<SupportTablePage>(panel);
}

int OpenDamperTablePage(RecordFormPanel& panel, FormRecord&)
{
    return OpenRecordTablePage<DamperTablePage>(panel);
}

int OpenAirturnTablePage(RecordFormPanel& panel, FormRecord&)
{
    return OpenRecordTablePage<AirturnTablePage>(panel);
}
