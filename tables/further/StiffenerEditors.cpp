/*
 * Stiffener records are picked, listed, edited and printed here. A table page owns a working copy
 * and its list view opens a record dialog for the values of the current mode, or a bars dialog for
 * the rows by size. Grid cells point straight at the values they edit, so pending input is saved
 * before another dialog opens, before inserted rows force a rebuild, and before the bars are
 * copied back. The bars dialog works on a clone and hands it over on OK, whereas the record
 * dialog's cells are bound to the record itself. The same fields appear in the dialog rows, list
 * columns and printout, so a new field needs an entry in each.
 */
#include "tables/further/StiffenerEditors.h"

#include "controls/Multibox.h"
#include "controls/MultiboxCell.h"
#include "controls/PropertySheet.h"
#include "database/Database.h"
#include "database/DatabaseHooks.h"
#include "database/FormRecord.h"
#include "database/RecordFormPanel.h"
#include "database/TablePrintout.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "foundation/Trig.h"
#include "framework/Bitmap.h"
#include "framework/Menu.h"
#include "framework/MessageBox.h"
#include "tables/components/Ancillary.h"
#include "tables/components/AncillaryEditor.h"
#include "tables/components/StiffenerTable.h"
#include "tables/further/AirturnTable.h"
#include "tables/materials/ParameterSet.h"

#include <windows.h>
#include <commctrl.h>

namespace {

// Dictionary message numbers. Some serve in several places: 1603 is the button caption, the menu
// entry, the count heading and, written as a plain number, the label of the bar ancillary.
enum : int {
    TextStiffenerNone = 38, TextStiffenerTitle = 8080, TextStiffenerRules = 8083, TextStiffenerCosts = 8084,
    TextStiffenerValuesTab = 10400, TextStiffenerCostsTab = 10401,
    TextStiffenerDrawingTab = 10402, TextStiffenerBars = 1603, TextStiffenerBarsTitle = 3690, TextStiffenerWidth = 50,
    TextStiffenerDeleteAsk = 8086,
    TextStiffenerNoCoil = 3689, TextStiffenerPageTitle = 1537, TextStiffenerBarHole = 11750
};

// The largest signed 32-bit integer, which a double holds exactly. It can therefore bound both the
// number cells and the whole-number cells.
constexpr double StiffenerMax = 2147483647.0;

const char* StiffenerText(int message)
{
    return TheDictionary().text(message);
}

// Null stands for the current database's table, looked up again on each call. The result can
// itself be null, so callers test it before use.
const StiffenerTable* StiffenersOrCurrent(const StiffenerTable* given)
{
    return given ? given : StiffenersOf(GetDatabase());
}

}  // namespace

// The order in the body matters: the list is switched to item data, then filled, then loaded from
// index. Loading before filling would find no entry to select.
StiffenerComboBox::StiffenerComboBox(Window* dialog, int itemId, int* index, const StiffenerTable* table,
                                     bool withNone)
    : ComboBox(dialog, itemId, index), table(table), withNone(withNone)
{
    setByData(true);
    fill();
    load();
}

// The same sequence as the dialog-item constructor, for a control created at run time under a
// layout rule.
StiffenerComboBox::StiffenerComboBox(Window* parent, LayoutRule* rule, unsigned style, int controlId, int* index,
                                     const StiffenerTable* table, bool withNone)
    : ComboBox(parent, rule, style, controlId, index), table(table), withNone(withNone)
{
    setByData(true);
    fill();
    load();
}

// Item data carries the record number because positions can differ from it. With records 1 and 3
// present, 2 empty and the none entry added, the third entry carries 3. Clearing first lets the
// list be filled again without duplicates; the selection is not reloaded here.
void StiffenerComboBox::fill()
{
    clear();
    if (withNone)
        addString(TheDictionary().text(TextStiffenerNone), 0);
    // Record numbers start at 1, which leaves 0 free for the none entry. Without a table the loop
    // is skipped, and the list holds at most that entry.
    if (const StiffenerTable* source = StiffenersOrCurrent(table))
        for (int i = 1; i <= source->count(true); ++i)
            if (const Stiffener* record = source->recordOrNull(i))
                addString(record->description().c_str(), i);
}

// The two constructors differ in the type of the stored number; the rest of the cell sees an int
// in both cases.
StiffenerCell::StiffenerCell(Multibox* grid, int* index, const StiffenerTable* table, int tabOrder)
    : RecordPickerCell(grid, index, tabOrder), table(table)
{
}

StiffenerCell::StiffenerCell(Multibox* grid, double* index, const StiffenerTable* table, int tabOrder)
    : RecordPickerCell(grid, index, tabOrder), table(table)
{
}

// Without a table or a matching record the answer is false and out keeps its old content, so the
// caller supplies the text for that case.
bool StiffenerCell::recordText(int index, String& out) const
{
    const StiffenerTable* source = StiffenersOrCurrent(table);
    const Stiffener* record = source ? source->recordOrNull(index) : nullptr;
    if (record)
        out = record->description();
    return record != nullptr;
}

// The picker binds to the int passed in, even when the cell's own number is a double. The none
// entry is requested so that a reference can be reset to 0, and the table pointer goes on as it
// is, null included.
ComboBox* StiffenerCell::makePicker(Window* pane, LayoutRule* rule, int* bound)
{
    return new StiffenerComboBox(pane, rule, WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST, CellEditorId, bound, table, true);
}

// ------------------------------------------------------------------------------------------------
// The tie-bar dialog

StiffenerBarsDialog::StiffenerBarsDialog(Window* owner, Stiffener& edited)
    : FormDialog(owner, ResourceRef(TemplateId), 1, 1), record(edited), working(edited.barsBySize->clone())
{
}

// Defined here because the header only forward-declares ParameterSet, and destroying the
// unique_ptr needs the complete type.
StiffenerBarsDialog::~StiffenerBarsDialog() = default;

// The grid has to exist before the handler is attached and the rows are built. The handler is
// attached once, as later rebuilds reuse the same grid.
int StiffenerBarsDialog::onInit(WindowMessage&)
{
    String title;
    title.format("%s \"%s\" %s", StiffenerText(TextStiffenerTitle), record.name.c_str(),
                 StiffenerText(TextStiffenerBarsTitle));
    SetWindowTextA(handle(), title.c_str());
    makeRowGrid(this, GridId);
    AddAppMessageHandler(table, this, &StiffenerBarsDialog::onCellChanged);
    buildGrid();
    centre(true);
    return 1;
}

// Rebuilds the grid from the working copy. Cells hold addresses of values inside its rows, so
// every insertion or removal must be followed by a call, or cells would show the wrong row or
// point at a removed one.
void StiffenerBarsDialog::buildGrid()
{
    if (!table)
        return;
    beginRows();
    String atMost, count;
    atMost.format("<= %s", StiffenerText(TextStiffenerWidth));
    count.format("# %s", StiffenerText(TextStiffenerBars));
    // Columns 0 and 3 are for the row buttons, 1 is the size and 2 the count. The 3 given to
    // rowButtons must agree with columnCount() - 1 in onCellChanged, so both need checking when a
    // column is added.
    table->columns.insertAt(new MultiboxColumn(10, -1, ""), -1);
    table->columns.insertAt(new MultiboxColumn(40, 0, atMost.c_str()), -1);
    table->columns.insertAt(new MultiboxColumn(40, -1, count.c_str()), -1);
    table->columns.insertAt(new MultiboxColumn(10, -1, ""), -1);
    const int rows = working->listCount();
    // One more grid row than the set has when changes are allowed: three stored rows give grid
    // rows 0 to 3, and row 3 has no list behind it.
    table->insertRows(0, rows + (mayChange ? 1 : 0));
    // Numbers run across each row: size and count get 0 and 1 in the first row, 2 and 3 in the
    // second.
    int tab = 0;
    for (int r = 0; r < rows; ++r) {
        ParameterList* row = working->list(r);
        rowButtons(r, 3);
        // Makes the size entry an at-most condition while keeping its value. Doing it on every
        // rebuild covers freshly inserted rows too, and it matches the "<=" in the heading.
        row->setCondition(Stiffener::SizeParameter, CompareAtMost, -1, row->valueOf(Stiffener::SizeParameter));
        table->setCell(1, r, new NumberCell(table, &row->value(Stiffener::SizeParameter), 0, StiffenerMax, 0,
                                            ShownDecimals(), tab++));
        // The count is the row's second entry as the kind lays it out (a condition), read and written there.
        working->conform(*row);
        // The count is stored in the same kind of value as the size but edited as a whole number.
        table->setCell(2, r, new IntCell(table, &row->value(Stiffener::BarCountParameter), 0, StiffenerMax, tab++));
    }
    // The row after the last stored one gets no delete column, since there is nothing in it to
    // delete.
    rowButtons(rows, -1);
    // Editing starts at the size of the first row; with no rows there is no current cell.
    endRows(rows > 0 ? CellPosition(1, 0) : CellPosition());
}

// Row r may equal the number of stored rows, which appends; a smaller r pushes the later rows
// down.
void StiffenerBarsDialog::insertRow(int r)
{
    if (!MayChangeTables())
        return;
    // Input still in the grid must reach the working copy first, because the rebuild below
    // replaces the cells and would lose it.
    table->save();
    ParameterList* row = working->insertList(r);
    // Both values start at -1, below the 0 that the cells accept as their minimum, so a new row
    // does not look like an entered 0.
    row->value(Stiffener::SizeParameter) = -1;
    row->value(Stiffener::BarCountParameter) = -1;
    buildGrid();
    // The new row sits at the index it was inserted at, so r is still right after the rebuild.
    table->setCurrentCell(CellPosition(1, r), false);
}

// The extra last row has no list, so it is refused along with a missing right to change tables.
// True means the row is gone and the grid rebuilt.
bool StiffenerBarsDialog::deleteRow(int r, bool quiet)
{
    ParameterList* row = working->list(r);
    if (!row || !MayChangeTables())
        return false;
    // The question is given the row's size, so the user can tell which row is meant.
    if (!quiet && !ConfirmSizeRowDelete(this, row->valueOf(Stiffener::SizeParameter), TextStiffenerDeleteAsk))
        return false;
    // The current cell is given up before its row goes, because the cell points into the list
    // about to be removed.
    table->setCurrentCell(CellPosition(), false);
    working->lists.removeAt(r, true);
    buildGrid();
    return true;
}

// The stored row count tells the shared button code where the set ends: a lower grid row belongs
// to the set, an equal one is the extra insert row.
int StiffenerBarsDialog::onCellChanged(WindowMessage& m)
{
    return onRowButton(*this, m, working->listCount(), table->columnCount() - 1);
}

// A non-zero answer from the base check is passed on before anything is written, so a refused
// input leaves the record as it was.
int StiffenerBarsDialog::validate()
{
    if (const int refused = FormDialog::validate())
        return refused;
    // Without the right to change tables the grid only shows: nothing goes back.
    if (!MayChangeTables()) {
        accepted = 0;
        return 0;
    }
    // Saving comes before the copy; otherwise the value still being edited would be missing. The
    // record keeps its own set object and takes over the contents, so barsBySize must not be null.
    table->save();
    record.barsBySize->assign(*working);
    return 0;
}

// ------------------------------------------------------------------------------------------------
// The record dialog

StiffenerEditDialog::StiffenerEditDialog(Window* owner, Stiffener& edited, int listMode)
    : RecordGridDialog(owner, TextStiffenerTitle, edited.description(),
                       listMode ? TextStiffenerCostsTab : TextStiffenerValuesTab, TextStiffenerBars),
      record(edited), mode(listMode)
{
}

String* StiffenerEditDialog::nameField()
{
    return &record.name;
}

// Adds the rows of one mode, each bound to a field of the record, which must therefore outlive the
// dialog. A mode other than rules or costs gets the drawing rows. The row order follows the list's
// columns.
void StiffenerEditDialog::fillRows()
{
    // The texts are gathered in value order, so the text at position 2 belongs to stored value 2.
    // A further stiffening value would need the limit of 4 raised.
    auto stiffening = [&](int label, int32_t* field) {
        std::vector<String> texts;
        for (int value = 0; value < 4; ++value)
            texts.push_back(Stiffener::stiffeningText(value));
        addChoiceRow(label, field, ChoiceTexts(texts));
    };
    if (mode == StiffenerModeRules) {
        stiffening(4703, &record.stiffening);
        stiffening(4704, &record.endStiffening);
        // The two frame allowances may be negative, down to -1000, while the minimum frame size
        // below starts at 0.
        addNumberRow(1261, &record.frameLongAllowance, -1000, 1000);
        addNumberRow(1263, &record.frameShortAllowance, -1000, 1000);
        addNumberRow(3470, &record.minFrameSize, 0, StiffenerMax);
        // One special value stands for having no coil and is offered as a text beside free numeric
        // input. CoilText and printRecord test for the same constant.
        auto* coil =
            new NumberChoiceCell(table, &record.coilValue, -StiffenerMax, StiffenerMax, 0, ShownDecimals(), nextTab());
        coil->addChoice(StiffenerText(TextStiffenerNoCoil), Stiffener::NoCoilValue);
        addRow(2554, coil);
        addNumberRow(3687, &record.barOffset, -StiffenerMax, StiffenerMax);
        addNumberRow(3688, &record.endBarOffset, -StiffenerMax, StiffenerMax);
        addNumberRow(3686, &record.barAllowance, 0, StiffenerMax);
        addNumberRow(TextStiffenerBarHole, &record.barHoleDiameter, 0, StiffenerMax);
    } else if (mode == StiffenerModeCosts) {
        addAncillaryRow(1600, &record.frameAncillary, StiffenerFrameAncillaryKind);
        // The flag selects the list of rate names: false for costA, true for costB. The list
        // columns and the printout pass the same flags, and must, or a stored number would appear
        // under a different name.
        addChoiceRow(2858, &record.costA, RateNames(false));
        addChoiceRow(2859, &record.costB, RateNames(true));
        addAncillaryRow(1603, &record.barAncillary, AncillaryKindBar);
        addAncillaryRow(8082, &record.nutAncillary, AncillaryKindFixing);
        addRow(2553, new IntCell(table, &record.nutsPerBar, 0, StiffenerMax, nextTab()));
        addAncillaryRow(1267, &record.cornerAncillary, AncillaryKindCorner);
    } else {
        // These labels are fixed texts instead of message numbers. columnHeading repeats them, so
        // a change belongs in both places.
        addNumberRow("\xAB" "Line 1" "\xBB", &record.lineOffset1, -1000, StiffenerMax);
        addNumberRow("\xAB" "Line 2" "\xBB", &record.lineOffset2, -1000, StiffenerMax);
        addRow("\xAB" "Line 1 Col" "\xBB", new IntCell(table, &record.colour1, 0, 256, nextTab()));
        addRow("\xAB" "Line 2 Col" "\xBB", new IntCell(table, &record.colour2, 0, 256, nextTab()));
        addRow("\xAB" "Line Type" "\xBB", new TextCell(table, &record.lineType, nextTab()));
    }
}

// Saves first so that the bars dialog, whose title shows the name, sees the current input. OK
// there writes the bars into this record at once, before this dialog has closed.
void StiffenerEditDialog::openOwnDialog()
{
    table->save();
    RunModalDialog<StiffenerBarsDialog>(this, record);
}

// ------------------------------------------------------------------------------------------------
// The list and its page

namespace {

// Shows the text for the special value in place of the number behind it.
String CoilText(const Stiffener& s)
{
    return s.coilValue == Stiffener::NoCoilValue ? String(StiffenerText(TextStiffenerNoCoil))
                                                 : PrintedNumber(s.coilValue);
}

String WholeText(int value)
{
    String text;
    text.format("%i", value);
    return text;
}

// With the field as a template argument, each use becomes an ordinary function that a column can
// hold, with no separate function per field.
template <double Stiffener::*Field>
String StiffenerLength(const Stiffener& s)
{
    return PrintedNumber(s.*Field);
}

template <double Stiffener::*Field>
int StiffenerByNumber(const Stiffener& a, const Stiffener& b)
{
    return CompareDoubles(a.*Field, b.*Field);
}

// Compares instead of subtracting, since a difference can overflow: 2000000000 minus -2000000000
// does not fit in 32 bits.
template <int32_t Stiffener::*Field>
int StiffenerByInt(const Stiffener& a, const Stiffener& b)
{
    return a.*Field < b.*Field ? -1 : a.*Field > b.*Field ? 1 : 0;
}

template <int32_t Stiffener::*Field>
String StiffenerAncillary(const Stiffener& s)
{
    return AncillaryName(s.*Field);
}

// Orders by the names shown, not by the stored numbers, so that the sorted column reads in order.
template <int32_t Stiffener::*Field>
int StiffenerByAncillary(const Stiffener& a, const Stiffener& b)
{
    return AncillaryName(a.*Field).compareNatural(AncillaryName(b.*Field).c_str(), true);
}

template <int32_t Stiffener::*Field>
String StiffenerWhole(const Stiffener& s)
{
    return WholeText(s.*Field);
}

// Compares the same description the first column shows.
int StiffenerByName(const Stiffener& a, const Stiffener& b)
{
    return a.description().compareNatural(b.description().c_str(), true);
}

}  // namespace

// Ties the command to its handler; extraMenuItems adds the menu entry that sends it.
StiffenerListView::StiffenerListView(Window* parent, LayoutRule* rule, int controlId, StiffenerTable& table, int mode)
    : RecordTableListView(parent, rule, controlId, table, mode)
{
    onCommand(this, &StiffenerListView::onBarsCommand, CmdStiffenerBars);
}

// Each column gives its heading message, width, alignment, text function and comparison. The name
// comes first in every mode, so the mode's own columns start at 1, which columnHeading relies on.
std::vector<StiffenerListView::Column> StiffenerListView::columns(int mode) const
{
    using S = Stiffener;
    std::vector<Column> shown = {{15, 90, LVCFMT_LEFT, [](const S& s) { return s.description(); }, &StiffenerByName}};
    if (mode == StiffenerModeRules) {
        shown.push_back({4703, 100, LVCFMT_LEFT, [](const S& s) { return S::stiffeningText(s.stiffening); },
                         &StiffenerByInt<&S::stiffening>});
        shown.push_back({4704, 100, LVCFMT_LEFT, [](const S& s) { return S::stiffeningText(s.endStiffening); },
                         &StiffenerByInt<&S::endStiffening>});
        shown.push_back({1261, 60, LVCFMT_RIGHT, &StiffenerLength<&S::frameLongAllowance>,
                         &StiffenerByNumber<&S::frameLongAllowance>});
        shown.push_back({1263, 60, LVCFMT_RIGHT, &StiffenerLength<&S::frameShortAllowance>,
                         &StiffenerByNumber<&S::frameShortAllowance>});
        shown.push_back({3470, 80, LVCFMT_RIGHT, &StiffenerLength<&S::minFrameSize>, &StiffenerByNumber<&S::minFrameSize>});
        // Sorting uses the raw number, so records without a coil are placed by the special value
        // and not by their text.
        shown.push_back({2554, 70, LVCFMT_RIGHT, &CoilText, &StiffenerByNumber<&S::coilValue>});
        shown.push_back({3687, 70, LVCFMT_RIGHT, &StiffenerLength<&S::barOffset>, &StiffenerByNumber<&S::barOffset>});
        shown.push_back({3688, 70, LVCFMT_RIGHT, &StiffenerLength<&S::endBarOffset>, &StiffenerByNumber<&S::endBarOffset>});
        shown.push_back({3686, 70, LVCFMT_RIGHT, &StiffenerLength<&S::barAllowance>, &StiffenerByNumber<&S::barAllowance>});
        shown.push_back({TextStiffenerBarHole, 70, LVCFMT_RIGHT, &StiffenerLength<&S::barHoleDiameter>,
                         &StiffenerByNumber<&S::barHoleDiameter>});
    } else if (mode == StiffenerModeCosts) {
        shown.push_back({1600, 60, LVCFMT_LEFT, &StiffenerAncillary<&S::frameAncillary>,
                         &StiffenerByAncillary<&S::frameAncillary>});
        // Rates show a name but sort by their stored number, unlike the ancillary columns, which
        // sort by name.
        shown.push_back({2858, 70, LVCFMT_LEFT, [](const S& s) { return RateName(s.costA, false); },
                         &StiffenerByInt<&S::costA>});
        shown.push_back({2859, 70, LVCFMT_LEFT, [](const S& s) { return RateName(s.costB, true); },
                         &StiffenerByInt<&S::costB>});
        shown.push_back({1603, 70, LVCFMT_LEFT, &StiffenerAncillary<&S::barAncillary>,
                         &StiffenerByAncillary<&S::barAncillary>});
        shown.push_back({8082, 70, LVCFMT_LEFT, &StiffenerAncillary<&S::nutAncillary>,
                         &StiffenerByAncillary<&S::nutAncillary>});
        shown.push_back({2553, 70, LVCFMT_RIGHT, &StiffenerWhole<&S::nutsPerBar>, &StiffenerByInt<&S::nutsPerBar>});
        shown.push_back({1267, 70, LVCFMT_LEFT, &StiffenerAncillary<&S::cornerAncillary>,
                         &StiffenerByAncillary<&S::cornerAncillary>});
    } else {
        // Heading 0 is a placeholder: in this mode columnHeading picks the text by position, so
        // these five must stay in the order of its array.
        shown.push_back({0, 60, LVCFMT_RIGHT, &StiffenerLength<&S::lineOffset1>, &StiffenerByNumber<&S::lineOffset1>});
        shown.push_back({0, 60, LVCFMT_RIGHT, &StiffenerLength<&S::lineOffset2>, &StiffenerByNumber<&S::lineOffset2>});
        shown.push_back({0, 60, LVCFMT_RIGHT, &StiffenerWhole<&S::colour1>, &StiffenerByInt<&S::colour1>});
        shown.push_back({0, 60, LVCFMT_RIGHT, &StiffenerWhole<&S::colour2>, &StiffenerByInt<&S::colour2>});
        // The one column without a comparison function.
        shown.push_back({0, 80, LVCFMT_LEFT, [](const S& s) { return s.lineType; }, nullptr});
    }
    return shown;
}

// Column 0 is the name and keeps its message heading. In lines mode column 1 takes the first fixed
// text and column 5 the last; the upper bound guards the array of five.
String StiffenerListView::columnHeading(int column, const Column& shown) const
{
    static const char* const lines[] = {"\xAB" "Line 1" "\xBB", "\xAB" "Line 2" "\xBB", "\xAB" "Line 1 Col" "\xBB",
                                        "\xAB" "Line 2 Col" "\xBB", "\xAB" "Line Type" "\xBB"};
    if (mode() == StiffenerModeLines && column >= 1 && column <= 5)
        return String(lines[column - 1]);
    return String(StiffenerText(shown.heading));
}

Stiffener* StiffenerListView::makeRecord() const
{
    return new Stiffener(nullptr);
}

void StiffenerListView::extraMenuItems(Menu& menu)
{
    String bars;
    bars.format("%s...", StiffenerText(TextStiffenerBars));
    menu.appendText(bars.c_str(), CmdStiffenerBars);
}

// The base fills the menu first, so that the command is there to be enabled or greyed. The
// condition is the one editBars checks: exactly one selected record.
bool StiffenerListView::fillItemContextMenu(Menu& menu)
{
    RecordTableListView::fillItemContextMenu(menu);
    menu.enable(CmdStiffenerBars, selectedRecords().size() == 1);
    return true;
}

// New and existing records are treated alike. The list's mode decides which fields the dialog
// offers, so the others keep the values they came with.
bool StiffenerListView::editRecord(Stiffener& record, bool)
{
    return RunModalDialog<StiffenerEditDialog>(topLevelWindow(), record, mode());
}

// Covers rules and costs together whatever mode the list is in. The line fields are left out, and
// addToPrintout adds the bars.
PrintedTableRecord StiffenerListView::printRecord(const Stiffener& r) const
{
    // The text stays empty when there is a coil value, which is then printed with four decimals:
    // 12.5 becomes 12.5000. The list formats the same value through PrintedNumber.
    String coil = r.coilValue == Stiffener::NoCoilValue ? String(StiffenerText(TextStiffenerNoCoil)) : String();
    if (coil.isEmpty())
        coil.format("%1.4f", r.coilValue);
    return {PrintedHeading(TextStiffenerTitle, r.name),
            TwoSidedBlock(TextStiffenerRules, TextStiffenerCosts,
                          {{4703, Stiffener::stiffeningText(r.stiffening)},
                           {4704, Stiffener::stiffeningText(r.endStiffening)},
                           {1261, PrintedNumber(r.frameLongAllowance)},
                           {1263, PrintedNumber(r.frameShortAllowance)},
                           {3470, PrintedNumber(r.minFrameSize)},
                           {2554, coil},
                           {3687, PrintedNumber(r.barOffset)},
                           {3688, PrintedNumber(r.endBarOffset)},
                           {3686, PrintedNumber(r.barAllowance)},
                           {TextStiffenerBarHole, PrintedNumber(r.barHoleDiameter)}},
                          {{1600, AncillaryName(r.frameAncillary)},
                           {2858, RateName(r.costA, false)},
                           {2859, RateName(r.costB, true)},
                           {1603, AncillaryName(r.barAncillary)},
                           {8082, AncillaryName(r.nutAncillary)},
                           {2553, WholeText(r.nutsPerBar)},
                           {1267, AncillaryName(r.cornerAncillary)}})};
}

// The output order is heading, values, bars if there are rows, page break. The local record is
// used up on the way, so its block can be moved instead of copied.
void StiffenerListView::addToPrintout(TablePrintout& out, const Stiffener& record) const
{
    PrintedTableRecord printed = printRecord(record);
    TablePrintPiece heading;
    heading.text = printed.heading;
    out.pieces.push_back(std::move(heading));
    TablePrintGrid values;
    values.widthPercent = std::move(printed.block.widthPercent);
    values.rows = std::move(printed.block.rows);
    values.rowBorders = {PrintRowBottom};
    out.grid(std::move(values));
    if (record.barsBySize->listCount() > 0) {
        TablePrintGrid bars;
        bars.widthPercent = {20, 20};
        String atMost, count;
        atMost.format("<= %s", StiffenerText(TextStiffenerWidth));
        count.format("# %s", StiffenerText(TextStiffenerBars));
        bars.rows.push_back({atMost, count});
        // Empty slots are skipped. The count is cut to a whole number for printing, so 3.9 would
        // appear as 3.
        for (const ParameterList* row : record.barsBySize->lists)
            if (row)
                bars.rows.push_back({PrintedNumber(row->valueOf(Stiffener::SizeParameter)),
                                     WholeText(TruncatedInt32(row->valueOf(Stiffener::BarCountParameter)))});
        bars.rowBorders = {PrintRowBottom};
        out.grid(std::move(bars));
    }
    // Added with or without bars, so the next record starts on a new page.
    out.pageBreak(1);
}

// With none or several records selected nothing opens and the answer is false. The dialog works on
// the selected record itself, not on a copy of it.
bool StiffenerListView::editBars()
{
    const std::vector<Stiffener*> selected = selectedRecords();
    if (selected.size() != 1)
        return false;
    return RunModalDialog<StiffenerBarsDialog>(topLevelWindow(), *selected.front());
}

// The dialog's result is dropped: the command answers 1 even when nothing was opened or changed.
int StiffenerListView::onBarsCommand(WindowMessage&)
{
    editBars();
    return 1;
}

// The tab order must match the mode numbers: values is 0 (rules), costs is 1 and drawing is 2.
// StiffenersOf tells the base which of the database's tables to work on.
StiffenerTablePage::StiffenerTablePage(PropertySheet* sheet)
    : TableCopyPage(sheet, TextStiffenerPageTitle, {TextStiffenerValuesTab, TextStiffenerCostsTab, TextStiffenerDrawingTab},
                    &StiffenersOf)
{
}

// The list is attached to the page's working copy and starts in the mode of the first tab.
StiffenerListView* StiffenerTablePage::makeView(LayoutRule* rule)
{
    return new StiffenerListView(this, rule, ListId, *working, StiffenerModeRules);
}

// The record goes unused, but the parameter is needed to fit the form field registration below.
int OpenStiffenerTablePage(RecordFormPanel& panel, FormRecord&)
{
    return OpenRecordTablePage<StiffenerTablePage>(panel);
}

// ------------------------------------------------------------------------------------------------
// The record form's stiffener row

namespace {

constexpr int StiffenerFormField = 202;

// False means that the entry has no reference number to bind to; no control is added and no
// control number is used up.
bool BuildStiffenerFormField(FormFieldBuild& b)
{
    int* index = b.record.referenceIndex(StiffenerFormField, b.entry);
    if (!index)
        return false;
    // The picker is bound directly to the record's reference. With the default arguments it lists
    // the current database's stiffeners and offers the none entry. Raising nextId gives each
    // control its own number.
    b.add(new StiffenerComboBox(&b.panel, b.rule(), WS_CHILD | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST,
                                b.nextId++, index),
          true);
    return true;
}

}  // namespace

// Joins the field number with the function that builds its control and the one that opens the page
// from its caption.
void RegisterStiffenerFormField()
{
    RegisterFormField({StiffenerFormField, &BuildStiffenerFormField, &OpenStiffenerTablePage});
}
