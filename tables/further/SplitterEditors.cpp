/*
 * Edits splitter records and the blade positions stored with them, from a list page down to a grid
 * cell that picks a splitter by index. The page puts a list view over its working table; the view
 * opens the record dialog, whose rows depend on the list's mode, or the positions dialog. The
 * record dialog binds its cells directly to the record's fields, while the positions dialog works
 * on a clone and replaces the record's set when it is accepted. A positions row holds a size
 * limit, a blade count and consecutively numbered positions, and count and positions may disagree
 * until SyncSplitterPositions runs. Grid cells point into the row values, so a change to the rows
 * or the mode is followed by a rebuild of the grid.
 */
#include "tables/further/SplitterEditors.h"

#include "controls/Multibox.h"
#include "controls/MultiboxCell.h"
#include "database/Database.h"
#include "database/DatabaseHooks.h"
#include "database/TablePrintout.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "foundation/Trig.h"
#include "framework/Bitmap.h"
#include "framework/Menu.h"
#include "framework/MessageBox.h"
#include "tables/components/Ancillary.h"
#include "tables/components/AncillaryEditor.h"
#include "tables/components/Splitter.h"
#include "tables/components/SplitterPickers.h"
#include "tables/components/SplitterTable.h"
#include "tables/materials/CostTable.h"
#include "tables/materials/ParameterSet.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <utility>

namespace {

enum : int {
    TextSplitterEditNone = 38, TextSplitterEditAtMost = 50, TextSplitterEditCount = 68,
    TextSplitterEditTitle = 1528, TextSplitterEditPositions = 1596,
    TextSplitterEditDeleteAsk = 1492, TextSplitterEditFirstMode = 10400,
    TextSplitterEditSecondMode = 10401, TextSplitterEditNo = 65, TextSplitterEditYes = 66
};
// Upper limit for fields with no tighter one; negated, it is also the lower limit of the two fold
// fields.
constexpr double SplitterEditMax = 2147483647.0;

const char* SplitterEditText(int message)
{
    return TheDictionary().text(message);
}

// The blade count of a row as the dialog reads it: whole blades, -1 for a count outside 0 to 99.
int SplitterRowCount(const ParameterList& row)
{
    const double n = row.valueOf(Splitter::BladeCountParameter);
    // The range is tested before the cast, so a negative or huge number never reaches int(). A
    // fraction is cut off: 3.7 blades read as 3.
    return n >= 0 && n <= SplitterPositionsDialog::MaximumBlades ? int(n) : -1;
}

}  // namespace

// Positions are found by consecutive parameter numbers, so counting stops at the first gap: with
// First, First+1 and First+3 present the answer is 2. The blade count of the row plays no part
// here.
int SplitterPositionCount(const ParameterList& row)
{
    int n = 0;
    while (row.findValue(Splitter::FirstPositionParameter + n))
        ++n;
    return n;
}

// Goes by the blade counts, not by the positions present, and so decides how many position columns
// the grid gets. Rows with an unusable count give -1 and cannot lower the starting 0; an empty set
// gives 0.
int WidestSplitterRow(const ParameterSet& positions)
{
    int widest = 0;
    for (int i = 0; i < positions.listCount(); ++i)
        if (const ParameterList* row = positions.list(i))
            widest = std::max(widest, SplitterRowCount(*row));
    return std::min(widest, SplitterPositionsDialog::MaximumBlades);
}

// Makes the number of positions in a row equal its blade count and tells whether anything changed,
// so a second call straight after answers false. With count 3 and one position, First+1 and
// First+2 are added as 0; with count 1 and three positions, First+2 goes first, then First+1.
// Positions that stay keep their values.
bool SyncSplitterPositions(ParameterSet& positions)
{
    bool changed = false;
    for (int i = 0; i < positions.listCount(); ++i) {
        ParameterList* row = positions.list(i);
        const int n = row ? SplitterRowCount(*row) : -1;
        // A missing row or one with an unusable count is left as it is, so a bad count does not
        // wipe its positions.
        if (n < 0)
            continue;
        int present = SplitterPositionCount(*row);
        for (; present < n; ++present) {
            row->ensureValue(Splitter::FirstPositionParameter + present, -1);
            // The entry is looked up again after ensureValue and set to 0 explicitly, so a new
            // position starts at a known value.
            row->findValue(Splitter::FirstPositionParameter + present)->value = 0;
            changed = true;
        }
        for (; present > n; --present) {
            // Removal works from the highest number down, which keeps the remaining positions
            // consecutive, as SplitterPositionCount requires.
            ValueEntry* surplus = row->findValue(Splitter::FirstPositionParameter + present - 1);
            row->values.removeAt(row->values.indexOf(surplus), true);
            changed = true;
        }
    }
    return changed;
}

// ------------------------------------------------------------------------------------------------
// The positions dialog

SplitterPositionsDialog::SplitterPositionsDialog(Window* owner, Splitter& edited)
    : FormDialog(owner, ResourceRef(TemplateId), 1, 1), splitter(edited),
      working(edited.positions ? edited.positions->clone() : new ParameterSet(Splitter::PositionsSetKind)),
      inPercent(edited.positionsInPercent == 1 ? 1 : 0)
{
}

SplitterPositionsDialog::~SplitterPositionsDialog() = default;

int SplitterPositionsDialog::onInit(WindowMessage&)
{
    String title;
    title.format("%s \"%s\" %s", SplitterEditText(TextSplitterEditTitle), splitter.name.c_str(),
                 SplitterEditText(TextSplitterEditPositions));
    SetWindowTextA(handle(), title.c_str());
    CheckRadioButton(handle(), DistanceId, PercentId, inPercent ? PercentId : DistanceId);
    // Without the right to change tables the mode buttons and the match button are disabled, and
    // F7 is not registered either, so the key cannot get round the disabled button.
    const bool mayChange = MayChangeTables();
    for (int id : {DistanceId, PercentId, MatchId})
        EnableWindow(GetDlgItem(handle(), id), mayChange);
    onCommand(this, &SplitterPositionsDialog::onMatch, MatchId);
    if (mayChange)
        addKeyCommand(MatchId, VK_F7, 0);
    onCommand(this, &SplitterPositionsDialog::onMode, DistanceId);
    onCommand(this, &SplitterPositionsDialog::onMode, PercentId);
    // The grid has to exist before its message handler is attached and before buildGrid, which
    // returns at once when there is no table.
    makeRowGrid(this, GridId);
    AddAppMessageHandler(table, this, &SplitterPositionsDialog::onCellChanged);
    buildGrid();
    return 1;
}

// Rebuilds columns and cells from the working set. Column 0 and the last one are for row buttons,
// 1 is the size, 2 the count, and position k (from 0) sits in column 3 + k. Needed after a change
// to the rows, the number of positions or the mode, because cells hold pointers into the row
// values and carry limits fixed when they are made.
void SplitterPositionsDialog::buildGrid()
{
    if (!table)
        return;
    const CellPosition kept = table->currentCell();
    beginRows();
    const int widest = WidestSplitterRow(*working);
    // The two outer columns take 10 each and the size, count and position columns share the other
    // 80. With three position columns, w is 80 / 5 = 16.
    const double w = 80.0 / (widest + 2);
    String atMost;
    atMost.format("<= %s", SplitterEditText(TextSplitterEditAtMost));
    String count;
    count.format("# %s", SplitterEditText(TextSplitterEditCount));
    table->columns.insertAt(new MultiboxColumn(10, -1, ""), -1);
    table->columns.insertAt(new MultiboxColumn(w, 0, atMost.c_str()), -1);
    table->columns.insertAt(new MultiboxColumn(w, -1, count.c_str()), -1);
    for (int i = 1; i <= widest; ++i) {
        String heading;
        heading.format("#%i", i);
        table->columns.insertAt(new MultiboxColumn(w, 1, heading.c_str()), -1);
    }
    table->columns.insertAt(new MultiboxColumn(10, -1, ""), -1);
    // Index of the last column: one button column, size, count and the positions come before it,
    // so with three positions it is 6.
    const int deleteColumn = widest + 3;
    const int rows = working->listCount();
    const int decimals = ShownDecimals();
    // One row more than the set holds: the extra row at the end has a button but no values, and
    // gets -1 for its delete column because there is nothing to delete.
    table->insertRows(0, rows + 1);
    int tab = 0;
    for (int r = 0; r < rows; ++r) {
        ParameterList* row = working->list(r);
        rowButtons(r, deleteColumn);
        // Writes the size back with an at-most comparison, keeping its value, so the row's
        // condition agrees with the "<=" heading.
        row->setCondition(Splitter::SizeParameter, CompareAtMost, -1, row->valueOf(Splitter::SizeParameter));
        table->setCell(1, r, new NumberCell(table, &row->value(Splitter::SizeParameter), 0, SplitterEditMax, 0,
                                            decimals, tab++));
        // The count must exist before the next line takes its address, since findValue answers
        // null for a missing parameter.
        row->ensureValue(Splitter::BladeCountParameter, -1);
        table->setCell(2, r, new IntCell(table, &row->findValue(Splitter::BladeCountParameter)->value, 0,
                                         MaximumBlades, tab++));
        // Limited to the columns that exist. A row with count 5 but two positions shows two cells
        // until it is matched; one with more positions than the widest count shows just the first
        // ones, and the others stay in the set.
        const int present = std::min(SplitterPositionCount(*row), widest);
        for (int k = 0; k < present; ++k)
            table->setCell(3 + k, r,
                           new NumberCell(table, &row->findValue(Splitter::FirstPositionParameter + k)->value, 0,
                                          inPercent ? 100.0 : SplitterEditMax, 0, decimals, tab++));
    }
    rowButtons(rows, -1);
    endRows(rows > 0 ? CellPosition(1, 0) : CellPosition(), kept);
}

// Saves the cell being edited first, since the rebuild replaces the cells and would lose what was
// typed. The new row takes index r, and the cursor goes to its size.
void SplitterPositionsDialog::insertRow(int r)
{
    table->save();
    working->insertList(r);
    buildGrid();
    table->setCurrentCell(CellPosition(1, r), false);
}

// Answers false when there is no row at r or the user declines; quiet skips the question.
bool SplitterPositionsDialog::deleteRow(int r, bool quiet)
{
    ParameterList* row = working->list(r);
    if (!row)
        return false;
    if (!quiet && !ConfirmSizeRowDelete(this, row->valueOf(Splitter::SizeParameter), TextSplitterEditDeleteAsk))
        return false;
    // The current cell points into values that may belong to this row, so the grid leaves it
    // before the row is removed.
    table->setCurrentCell(CellPosition(), false);
    working->lists.removeAt(r, true);
    buildGrid();
    return true;
}

// Saving first lets a count still being typed take part. The grid is rebuilt just when a position
// was added or removed.
void SplitterPositionsDialog::matchPositions()
{
    table->save();
    if (SyncSplitterPositions(*working))
        buildGrid();
}

// Stored positions are not converted: 40 stays 40 and is read as a distance or a percentage. The
// rebuild is what gives the position cells their new upper limit, 100 in percent mode.
void SplitterPositionsDialog::setPercentMode(bool on)
{
    table->save();
    inPercent = on ? 1 : 0;
    buildGrid();
}

int SplitterPositionsDialog::onCellChanged(WindowMessage& m)
{
    // Passes the index of the extra row and of the last column, matching the layout buildGrid
    // made.
    return onRowButton(*this, m, working->listCount(), table->columnCount() - 1);
}

int SplitterPositionsDialog::onMatch(WindowMessage&)
{
    matchPositions();
    return 1;
}

int SplitterPositionsDialog::onMode(WindowMessage&)
{
    setPercentMode(IsDlgButtonChecked(handle(), PercentId) == BST_CHECKED);
    return 1;
}

// A nonzero answer refuses the OK and leaves the splitter untouched. Otherwise the mode and a
// fresh clone of the working set go into the splitter together, so its numbers are stored with the
// mode they were entered in; the dialog keeps its own set.
int SplitterPositionsDialog::validate()
{
    const int refused = FormDialog::validate();
    if (refused)
        return refused;
    // A count typed last must still bring its positions.
    table->save();
    SyncSplitterPositions(*working);
    splitter.positionsInPercent = inPercent;
    delete splitter.positions;
    splitter.positions = working->clone();
    return 0;
}

// ------------------------------------------------------------------------------------------------
// The record dialog

SplitterEditDialog::SplitterEditDialog(Window* owner, Splitter& edited, int listMode)
    : RecordGridDialog(owner, TextSplitterEditTitle, edited.description(),
                       listMode ? TextSplitterEditSecondMode : TextSplitterEditFirstMode, TextSplitterEditPositions),
      record(edited), mode(listMode)
{
}

String* SplitterEditDialog::nameField()
{
    return &record.name;
}

// Which fields appear depends on the mode: 0 the blade data, 1 times and costs, any other value
// the drawing data. The minimum angle and ratio appear under both 0 and the last, bound to the
// same fields.
void SplitterEditDialog::fillRows()
{
    if (mode == 0) {
        addNumberRow(1590, &record.minAngle, 0, 90);
        addNumberRow(1591, &record.endFold1, -SplitterEditMax, SplitterEditMax);
        addNumberRow(1592, &record.endFold2, -SplitterEditMax, SplitterEditMax);
        addNumberRow(1048, &record.endClearance, 0, SplitterEditMax);
        addNumberRow(1389, &record.maxPitch, CurrentUnits().tolerance(), SplitterEditMax);
        // This field holds either a size or one of three named constants, so the cell offers the
        // constants as choices beside a typed number.
        auto* fixing = new NumberChoiceCell(table, &record.fixingSize, CurrentUnits().tolerance(), SplitterEditMax, 0,
                                            ShownDecimals(), nextTab());
        fixing->addChoice(SplitterEditText(1594), SplitterFixingFirst);
        fixing->addChoice(SplitterEditText(1595), SplitterFixingSecond);
        fixing->addChoice(SplitterEditText(TextSplitterEditNone), SplitterFixingNone);
        addRow(1593, fixing);
        addYesNoRow(177, &record.makePart);
        addNumberRow(2762, &record.minRatio, 0, SplitterEditMax);
        addNumberRow(1458, &record.endDistance, 0, SplitterEditMax);
        addYesNoRow(4458, &record.coverExtensions);
    } else if (mode == 1) {
        addNumberRow(Splitter::timeEachHeading().c_str(), &record.timeEach, 0, SplitterEditMax);
        addNumberRow(Splitter::timePerLengthHeading().c_str(), &record.timePerLength, 0, SplitterEditMax);
        addChoiceRow(2858, &record.costA, RateNames(false));
        addAncillaryRow(3275, &record.fixingAncillary, AncillaryKindFixing);
        addNumberRow(3276, &record.fixingSpacing, 0, SplitterEditMax);
    } else {
        addNumberRow(1590, &record.minAngle, 0, 90);
        addNumberRow(2762, &record.minRatio, 0, SplitterEditMax);
        addRow(3352, new IntCell(table, &record.colour, 0, 256, nextTab()));
        addRow("\xAB" "LineType" "\xBB", new TextCell(table, &record.lineType, nextTab()));
    }
}

void SplitterEditDialog::openOwnDialog()
{
    // Puts the cell being edited into the record before the second dialog opens on that same
    // record.
    table->save();
    RunModalDialog<SplitterPositionsDialog>(this, record);
}

// ------------------------------------------------------------------------------------------------
// The list and its page

namespace {

enum : int { TextSplitterListTitle = 68, TextSplitterListThirdMode = 10402 };

// Mode and column are template arguments so that every column gets a plain function of one
// splitter, which is what the column description stores.
template <int Mode, int Column>
String SplitterShownText(const Splitter& s)
{
    return SplitterListView::cellText(s, Mode, Column);
}

template <double Splitter::*Field>
int SplitterByNumber(const Splitter& a, const Splitter& b)
{
    return CompareDoubles(a.*Field, b.*Field);
}

template <int32_t Splitter::*Field>
int SplitterByInt(const Splitter& a, const Splitter& b)
{
    // Compares instead of subtracting, which could overflow for values far apart.
    return a.*Field < b.*Field ? -1 : a.*Field > b.*Field ? 1 : 0;
}

int SplitterByName(const Splitter& a, const Splitter& b)
{
    return a.name.compareNatural(b.name.c_str(), true);
}

int SplitterByAncillary(const Splitter& a, const Splitter& b)
{
    return a.fixingAncillaryName().compareNatural(b.fixingAncillaryName().c_str(), true);
}

// The columns of one mode: the shown texts of SplitterListView, each with how it sorts (null: the rows keep
// their order).
template <int Mode, size_t... Column>
std::vector<SplitterEditListView::Column> SplitterModeColumns(
    std::index_sequence<Column...>, const std::vector<int (*)(const Splitter&, const Splitter&)>& sorts)
{
    // Expands to one column per index. sorts is read without a bounds check, so it needs at least
    // as many entries as the index sequence: adding a column means changing both.
    return {SplitterEditListView::Column{0, SplitterListView::modeColumnWidth(Mode, int(Column)), LVCFMT_LEFT,
                                         &SplitterShownText<Mode, int(Column)>, sorts[Column]}...};
}

}  // namespace

SplitterEditListView::SplitterEditListView(Window* parent, LayoutRule* rule, int controlId, SplitterTable& table,
                                           int mode)
    : RecordTableListView(parent, rule, controlId, table, mode)
{
    onCommand(this, &SplitterEditListView::onPositionsCommand, CmdSplitterPositions);
}

std::vector<SplitterEditListView::Column> SplitterEditListView::columns(int mode) const
{
    using S = Splitter;
    // An unknown mode falls back to the drawing columns. The sort functions are in column order,
    // with null for a column that does not sort.
    switch (mode) {
    case SplitterListView::ModeBlade:
        return SplitterModeColumns<SplitterListView::ModeBlade>(
            std::make_index_sequence<11>(),
            {&SplitterByName, &SplitterByNumber<&S::minAngle>, &SplitterByNumber<&S::endFold1>,
             &SplitterByNumber<&S::endFold2>, &SplitterByNumber<&S::endClearance>, &SplitterByNumber<&S::maxPitch>,
             &SplitterByNumber<&S::fixingSize>, &SplitterByInt<&S::makePart>, &SplitterByNumber<&S::minRatio>,
             nullptr, nullptr});
    case SplitterListView::ModeCosts:
        return SplitterModeColumns<SplitterListView::ModeCosts>(
            std::make_index_sequence<6>(),
            {&SplitterByName, &SplitterByNumber<&S::timeEach>, &SplitterByNumber<&S::timePerLength>,
             &SplitterByInt<&S::costA>, &SplitterByAncillary, &SplitterByNumber<&S::fixingSpacing>});
    default:
        return SplitterModeColumns<SplitterListView::ModeDrawing>(
            std::make_index_sequence<5>(), {&SplitterByName, &SplitterByNumber<&S::minAngle>,
                                            &SplitterByNumber<&S::minRatio>, nullptr, nullptr});
    }
}

String SplitterEditListView::columnHeading(int column, const Column&) const
{
    return SplitterListView::modeColumnHeading(mode(), column);
}

Splitter* SplitterEditListView::makeRecord() const
{
    return new Splitter(nullptr);
}

void SplitterEditListView::extraMenuItems(Menu& menu)
{
    String positions;
    positions.format("%s...", SplitterEditText(TextSplitterEditPositions));
    // Uses the command the constructor connected to onPositionsCommand, so the menu item needs no
    // handler of its own.
    menu.appendText(positions.c_str(), CmdSplitterPositions);
}

bool SplitterEditListView::editRecord(Splitter& record, bool)
{
    return RunModalDialog<SplitterEditDialog>(topLevelWindow(), record, mode());
}

PrintedTableRecord SplitterEditListView::printRecord(const Splitter& record) const
{
    SplitterPrintout printed = record.printout();
    return {printed.heading, std::move(printed.values)};
}

// Prints the heading, then the values and the positions as separate grids, and ends with a page
// break. A block without rows is skipped, so a splitter without positions leaves no empty grid.
// The blocks are moved from a local printout, not from the record.
void SplitterEditListView::addToPrintout(TablePrintout& out, const Splitter& record) const
{
    SplitterPrintout printed = record.printout();
    TablePrintPiece heading;
    heading.text = printed.heading;
    out.pieces.push_back(std::move(heading));
    for (PrintColumnBlock* block : {&printed.values, &printed.positions}) {
        if (block->rows.empty())
            continue;
        TablePrintGrid grid;
        grid.widthPercent = std::move(block->widthPercent);
        grid.rows = std::move(block->rows);
        grid.rowBorders = {PrintRowBottom};
        out.grid(std::move(grid));
    }
    out.pageBreak(1);
}

// With several records selected, the first one is edited; with none, it answers false without
// opening the dialog.
bool SplitterEditListView::editPositions()
{
    const std::vector<Splitter*> selected = selectedRecords();
    if (selected.empty())
        return false;
    return RunModalDialog<SplitterPositionsDialog>(topLevelWindow(), *selected.front());
}

int SplitterEditListView::onPositionsCommand(WindowMessage&)
{
    editPositions();
    return 1;
}

SplitterTablePage::SplitterTablePage(PropertySheet* sheet)
    : TableCopyPage(sheet, TextSplitterListTitle,
                    {TextSplitterEditFirstMode, TextSplitterEditSecondMode, TextSplitterListThirdMode}, &SplittersOf)
{
}

SplitterEditListView* SplitterTablePage::makeView(LayoutRule* rule)
{
    return new SplitterEditListView(this, rule, ListId, *working, SplitterListView::ModeBlade);
}

int OpenSplitterTablePage(RecordFormPanel& panel, FormRecord&)
{
    return OpenRecordTablePage<SplitterTablePage>(panel);
}

// ------------------------------------------------------------------------------------------------
// The cell

SplitterCell::SplitterCell(Multibox* grid, double* index, const SplitterTable* table, int tabOrder)
    : RecordPickerCell(grid, index, tabOrder), table(table)
{
}

// A null table means the current database's. When the table or the record is missing it answers
// false and leaves out as it was.
bool SplitterCell::recordText(int index, String& out) const
{
    const SplitterTable* source = table ? table : SplittersOf(GetDatabase());
    const Splitter* record = source ? source->recordOrNull(index) : nullptr;
    if (record)
        out = record->name;
    return record != nullptr;
}

ComboBox* SplitterCell::makePicker(Window* pane, LayoutRule* rule, int* bound)
{
    // The table is passed on as given, null included, without the fallback recordText applies.
    return new SplitterComboBox(pane, rule, WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST, CellEditorId, bound, table, true);
}
