/*
 * Builds the windows in which seams and connectors are listed, edited, grouped and printed, and
 * adds the connector picker to the record form. A table page takes a copy of its table and hands
 * it to a list view, whose rows point at the copied records; the copy goes back when the page
 * stores it. The list opens a dialog for a record, and the dialog's grid cells are given the
 * addresses of the record's own fields. Draw parameters take one step more: their dialog edits a
 * clone, writes it to the record on acceptance, and the connector dialog puts the old lists back
 * if it is itself cancelled. A connector list's rows have to be filled again whenever its table,
 * kind, page or grouping changes.
 */
#include "tables/further/ComponentEditors.h"

#include "controls/ComboBox.h"
#include "controls/InputDialog.h"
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
#include "framework/LayoutRule.h"
#include "framework/Menu.h"
#include "framework/MessageBox.h"
#include "tables/components/Ancillary.h"
#include "tables/components/AncillaryEditor.h"
#include "tables/components/ConnectorPickers.h"
#include "tables/components/ConnectorReference.h"
#include "tables/components/NotchTable.h"
#include "tables/components/SeamPickers.h"
#include "tables/materials/CostTable.h"
#include "tables/materials/ParameterSet.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>

namespace {

// Message numbers of the dictionary. Number 744 has two names because it serves both as the
// new-item menu text and as the caption of the copy question.
enum : int {
    TextComponentNone = 38, TextComponentName = 15, TextComponentYes = 66, TextComponentNo = 65,
    TextComponentSeam = 131, TextComponentConnector = 132, TextComponentNewItem = 744,
    TextComponentValues = 8733, TextComponentAncillaries = 982, TextComponentValuesTab = 10400,
    TextComponentCostsTab = 10401, TextComponentDimensions = 8725,
    TextComponentConnectorAncillaries = 8732, TextComponentDrawing = 8726, TextComponentOfAllowance = 1148,
    TextComponentCornerNotch = 8728, TextComponentDrawParameters = 8724, TextComponentDeleteRow = 1598,
    TextComponentDeleteRowAsk = 8727, TextComponentDeleteCaption = 268, TextComponentEdit = 1408,
    TextComponentSetGroup = 4645, TextComponentGroupFor = 4646, TextComponentClear = 4676,
    TextComponentPrint = 154, TextComponentDelete = 266, TextComponentConnectors = 186,
    TextComponentDeleteConnector = 1155, TextComponentCopyOf = 1136, TextComponentQuestion = 744,
    TextComponentPiecesPer = 1431, TextComponentRectangular = 34, TextComponentCircular = 142, TextComponentOval = 385
};
// The largest int32 value: the upper limit of number cells that have no narrower one, and of the
// integer cells, whose int32 fields could not hold more.
constexpr double ComponentMax = 2147483647.0;
// The ancillary kinds the connector dialog offers.
enum : int { ConnectorAncillaryA = 1, ConnectorAncillaryC = 2, ConnectorAncillaryB = 3, ConnectorAncillaryD = 32769 };

const char* ComponentText(int message)
{
    return TheDictionary().text(message);
}

String ComponentNumber(double value)
{
    return DisplayNumber(value);
}

// ------------------------------------------------------------------------------------------------
// Seam columns

template <double Seam::*Field>
String SeamValueText(const Seam& s)
{
    // The field is a template argument, so each instance is a function of its own that
    // SeamListColumns can name by address next to the matching SeamByValue.
    return ComponentNumber(s.*Field);
}

// For the two notch values, which may hold the special of-allowance value: SeamNotchValueText puts
// words in its place where SeamValueText would print the bare number.
template <double Seam::*Field>
String SeamNotchText(const Seam& s)
{
    return SeamNotchValueText(s.*Field);
}

// Sorts on the stored number and not on the text. A notch value set to the of-allowance value
// therefore sorts wherever that number falls.
template <double Seam::*Field>
int SeamByValue(const Seam& a, const Seam& b)
{
    return CompareDoubles(a.*Field, b.*Field);
}

// A seam without a seamNotch counts as angle 0. The dialog accepts 30 to 100 degrees, so such a
// seam sorts before those with an angle entered there.
template <double SeamNotch::*Field>
double SeamCornerAngle(const Seam& s)
{
    return s.seamNotch ? s.seamNotch->*Field : 0;
}

// Leaves the cell blank for a seam without a seamNotch, so that the 0 which SeamCornerAngle uses
// for sorting is not shown as if it were an angle.
template <double SeamNotch::*Field>
String SeamAngleText(const Seam& s)
{
    return s.seamNotch ? ComponentNumber(s.seamNotch->*Field) : String();
}

// Compares through SeamCornerAngle, so neither seam needs a seamNotch: one at 90 against one
// without compares 90 with 0.
template <double SeamNotch::*Field>
int SeamByAngle(const Seam& a, const Seam& b)
{
    return CompareDoubles(SeamCornerAngle<Field>(a), SeamCornerAngle<Field>(b));
}

String SeamNameText(const Seam& s)
{
    return s.displayName();
}

// Sorts on the bare name, while the column shows displayName(). What displayName() may add to the
// name has no part in the order.
int SeamByName(const Seam& a, const Seam& b)
{
    return a.name.compareNatural(b.name.c_str(), true);
}

// Two different blanks: empty text where the seam has no seamNotch at all, and the "none" message
// where it has one whose notch number leads to no record.
String SeamCornerNotchText(const Seam& s)
{
    if (!s.seamNotch)
        return String();
    const Notch* notch = NotchRecordOf(s.seamNotch->notch);
    return notch ? notch->name : String(ComponentText(TextComponentNone));
}

String SeamAncillaryText(const Seam& s)
{
    const Ancillary* record = s.ancillaryRecord(false);
    return record ? record->name : String(ComponentText(TextComponentNone));
}

// Compares the shown texts, so seams without an ancillary sort together under the wording of the
// "none" message, which depends on the dictionary's language.
int SeamByAncillary(const Seam& a, const Seam& b)
{
    return SeamAncillaryText(a).compareNatural(SeamAncillaryText(b).c_str(), true);
}

// The seam stores a number; the name comes from the cost table of the current database at each
// call. Without a cost table the cell stays empty.
String SeamCostAText(const Seam& s)
{
    const CostTable* costs = CostsOf(GetDatabase());
    return costs ? costs->fabricationRateName(s.costA) : String();
}

String SeamCostBText(const Seam& s)
{
    const CostTable* costs = CostsOf(GetDatabase());
    return costs ? costs->installationRateName(s.costB) : String();
}

// Orders by the stored rate number and not by the name shown: rate 2 comes before rate 5 whatever
// the two are called.
int SeamByCostA(const Seam& a, const Seam& b)
{
    return a.costA < b.costA ? -1 : a.costA > b.costA ? 1 : 0;
}

// By rate number, as for costA.
int SeamByCostB(const Seam& a, const Seam& b)
{
    return a.costB < b.costB ? -1 : a.costB > b.costB ? 1 : 0;
}

// ------------------------------------------------------------------------------------------------
// Connector dialog texts

String ConnectorRateLabel()
{
    // The label of the rate rows, put together at run time because the unit's name follows the
    // units in force.
    String label;
    label.format("%s %s", ComponentText(TextComponentPiecesPer), CurrentUnits().unitName(LargeLength).c_str());
    return label;
}

// Any page other than dimensions and ancillaries counts as the drawing page, so a page added to
// the enumeration needs its own message here.
int ConnectorPageMessage(int page)
{
    return page == ConnectorPageDimensions    ? TextComponentDimensions
         : page == ConnectorPageAncillaries ? TextComponentConnectorAncillaries
                                            : TextComponentDrawing;
}

// A null table means the notches of the current database, so a dialog opened without a context
// still has notches to offer.
const NotchTable* NotchesOrCurrent(const NotchTable* given)
{
    return given ? given : NotchesOf(GetDatabase());
}

}  // namespace

// ------------------------------------------------------------------------------------------------
// Seams without a window

String SeamNotchValueText(double value)
{
    // An exact comparison: the special value is stored unchanged by the dialog's choice, never
    // computed, so no tolerance is needed.
    return value == SeamNotchValueOfAllowance ? String(ComponentText(TextComponentOfAllowance))
                                              : ComponentNumber(value);
}

// The columns for one list mode. The name stands first in each of them, which PrintedSeam relies
// on. The ancillaries mode has 4 columns and ignores notchSet; the values mode has 8, or 11 with
// notchSet 1.
std::vector<RecordListColumn<Seam>> SeamListColumns(int notchSet, int mode)
{
    using Column = RecordListColumn<Seam>;
    std::vector<Column> out{{TextComponentName, 75, LVCFMT_LEFT, &SeamNameText, &SeamByName}};
    if (mode == SeamModeAncillaries) {
        out.push_back({4172, 70, LVCFMT_LEFT, &SeamAncillaryText, &SeamByAncillary});
        out.push_back({2858, 70, LVCFMT_CENTER, &SeamCostAText, &SeamByCostA});
        out.push_back({2859, 70, LVCFMT_CENTER, &SeamCostBText, &SeamByCostB});
        return out;
    }
    out.push_back({137, 70, LVCFMT_RIGHT, &SeamValueText<&Seam::allowanceM>, &SeamByValue<&Seam::allowanceM>});
    out.push_back({138, 75, LVCFMT_RIGHT, &SeamValueText<&Seam::allowanceF>, &SeamByValue<&Seam::allowanceF>});
    out.push_back({1149, 45, LVCFMT_RIGHT, &SeamValueText<&Seam::thicknessFactor>,
                   &SeamByValue<&Seam::thicknessFactor>});
    out.push_back({58, 105, LVCFMT_RIGHT, &SeamNotchText<&Seam::notchValueM>, &SeamByValue<&Seam::notchValueM>});
    out.push_back({59, 110, LVCFMT_RIGHT, &SeamNotchText<&Seam::notchValueF>, &SeamByValue<&Seam::notchValueF>});
    out.push_back({1523, 110, LVCFMT_RIGHT, &SeamValueText<&Seam::cornerValueM>, &SeamByValue<&Seam::cornerValueM>});
    out.push_back({1524, 110, LVCFMT_RIGHT, &SeamValueText<&Seam::cornerValueF>, &SeamByValue<&Seam::cornerValueF>});
    // The three columns read from the seamNotch, so they belong to the set whose seams have one.
    // The notch column has no comparison function, unlike the others.
    if (notchSet == 1) {
        out.push_back({1525, 110, LVCFMT_RIGHT, &SeamAngleText<&SeamNotch::angleM>, &SeamByAngle<&SeamNotch::angleM>});
        out.push_back({1526, 110, LVCFMT_RIGHT, &SeamAngleText<&SeamNotch::angleF>, &SeamByAngle<&SeamNotch::angleF>});
        out.push_back({TextComponentCornerNotch, 110, LVCFMT_RIGHT, &SeamCornerNotchText, nullptr});
    }
    return out;
}

// Puts each seam in exactly one of the two sets: with notchSet 1 those that have a notch, with any
// other value those that have none.
bool SeamListed(const Seam& seam, int notchSet)
{
    return seam.hasNotch() == (notchSet == 1);
}

// A new seam has to belong to the set it is made for, or the list would not show it. Set 1
// therefore gets a seamNotch at once, with both angles at 90, inside the 30 to 100 the dialog
// accepts; SeamDialog::fillRows also looks at this pointer. The caller owns the seam.
Seam* MakeListedSeam(int notchSet)
{
    auto* seam = new Seam();
    if (notchSet == 1) {
        seam->seamNotch = new SeamNotch;
        seam->seamNotch->notch = NotchTable::BuiltInLast;
        seam->seamNotch->angleM = 90;
        seam->seamNotch->angleF = 90;
    }
    return seam;
}

// One printed block per seam: the name in the heading, then a title row, then a row for each value
// column. The values mode is used whatever mode the list is in. With notchSet 0 that makes 1 + 7 =
// 8 rows.
PrintedTableRecord PrintedSeam(const Seam& seam, int notchSet)
{
    PrintedTableRecord printed;
    printed.heading.format("\n%s \"%s\"", ComponentText(TextComponentSeam), seam.name.c_str());
    printed.block.widthPercent = {30, 30};
    printed.block.rows.push_back({String(ComponentText(TextComponentValues)), String()});
    const std::vector<RecordListColumn<Seam>> columns = SeamListColumns(notchSet, SeamModeValues);
    // Starts at 1 because column 0 is the name, which the heading already carries.
    for (size_t c = 1; c < columns.size(); ++c)
        printed.block.rows.push_back({String(ComponentText(columns[c].heading)), columns[c].text(seam)});
    return printed;
}

// ------------------------------------------------------------------------------------------------
// The seam list

SeamListView::SeamListView(Window* parent, LayoutRule* rule, int controlId, SeamTable& table, int shownSet, int mode,
                           const NotchTable* notchTable, const AncillaryTable* ancillaryTable)
    : RecordTableListView(parent, rule, controlId, table, mode), notchSet(shownSet == 1 ? 1 : 0),
      notches(notchTable), ancillaries(ancillaryTable)
{
    setFullRowSelect(true);
}

std::vector<SeamListView::Column> SeamListView::columns(int mode) const
{
    return SeamListColumns(notchSet, mode);
}

Seam* SeamListView::makeRecord() const
{
    return MakeListedSeam(notchSet);
}

// The dialog works on the record itself and not on a copy. The view's own mode decides which rows
// it offers, so what is edited matches the columns shown.
bool SeamListView::editRecord(Seam& record, bool)
{
    return RunModalDialog<SeamDialog>(this, record, mode(), notches, ancillaries);
}

PrintedTableRecord SeamListView::printRecord(const Seam& record) const
{
    return PrintedSeam(record, notchSet);
}

// Answers false, leaving the menu without an entry, when the user may not change tables.
bool SeamListView::fillBackgroundContextMenu(Menu& menu)
{
    if (!MayChangeTables())
        return false;
    menu.appendText(ComponentText(TextComponentNewItem), CmdRecordNew);
    return true;
}

// ------------------------------------------------------------------------------------------------
// The seam dialog

SeamDialog::SeamDialog(Window* owner, Seam& edited, int listMode, const NotchTable* notchTable,
                       const AncillaryTable* ancillaryTable)
    : RecordGridDialog(owner, TextComponentSeam, edited.displayName(), 0), record(edited), mode(listMode),
      notches(NotchesOrCurrent(notchTable)), ancillaries(ancillaryTable)
{
}

String* SeamDialog::nameField()
{
    return &record.name;
}

// Chooses the rows by the list's mode, with the same message numbers as the columns of
// SeamListColumns; a field added to one should be added to the other. The cells keep the addresses
// of the record's fields, so the record must outlive the dialog.
void SeamDialog::fillRows()
{
    if (mode == SeamModeAncillaries) {
        addAncillaryRow(4172, &record.ancillary, SeamAncillaryKind, ancillaries);
        addChoiceRow(2858, &record.costA, RateNames(false));
        addChoiceRow(2859, &record.costB, RateNames(true));
        return;
    }
    addNumberRow(137, &record.allowanceM, -1000, 1000);
    addNumberRow(138, &record.allowanceF, -1000, 1000);
    addNumberRow(1149, &record.thicknessFactor, 0, 1000);
    // A notch value is either a number from 0 up or the named choice. Both end up in the same
    // double, the choice as SeamNotchValueOfAllowance, which SeamNotchValueText turns back into
    // words.
    for (auto [label, field] : {std::pair{58, &record.notchValueM}, std::pair{59, &record.notchValueF}}) {
        auto* cell = new NumberChoiceCell(table, field, 0, ComponentMax, 0, ShownDecimals(), nextTab());
        cell->addChoice(ComponentText(TextComponentOfAllowance), SeamNotchValueOfAllowance);
        addRow(label, cell);
    }
    addNumberRow(1523, &record.cornerValueM, 0, 1000);
    addNumberRow(1524, &record.cornerValueF, 0, 1000);
    // Asks the record and not a notch set: without a seamNotch there are no angle fields whose
    // addresses the cells could take.
    if (record.seamNotch) {
        addNumberRow(1525, &record.seamNotch->angleM, 30, 100);
        addNumberRow(1526, &record.seamNotch->angleF, 30, 100);
        addRow(TextComponentCornerNotch,
               new NotchChoiceCell(table, &record.seamNotch->notch, notches, nextTab(), true));
    }
}

// ------------------------------------------------------------------------------------------------
// The seams page

SeamTablePage::SeamTablePage(PropertySheet* sheet)
    : TableCopyPage(sheet, 187, {TextComponentValuesTab, TextComponentCostsTab}, &SeamsOf)
{
}

SeamListView* SeamTablePage::makeView(LayoutRule* rule)
{
    // Notch set 0, so this page lists and creates seams without a seamNotch. The view gets the
    // page's working copy, not the database's table.
    return new SeamListView(this, rule, ListId, *working, 0, SeamModeValues);
}

// ------------------------------------------------------------------------------------------------
// The draw-parameters dialog

DrawParametersDialog::DrawParametersDialog(Window* owner, Connector& edited)
    : FormDialog(owner, ResourceRef(TemplateId), 1, 1), record(edited), working(edited.drawParameters->clone())
{
    // Runs on the clone, and before buildGrid takes addresses of its values. The record's own
    // lists stay as they are until validate() assigns the clone to them.
    working->conformAll();
}

DrawParametersDialog::~DrawParametersDialog() = default;

// The grid has to exist before the handler can be attached to it, and the handler is in place
// before the first cells are made.
int DrawParametersDialog::onInit(WindowMessage&)
{
    String title;
    title.format("%s \"%s\" %s", ComponentText(TextComponentConnector), record.name.c_str(),
                 "\xAB" "Draw Parameters" "\xBB");
    SetWindowTextA(handle(), title.c_str());
    makeRowGrid(this, GridId);
    AddAppMessageHandler(table, this, &DrawParametersDialog::onCellChanged);
    buildGrid();
    centre(true);
    return 1;
}

// Lays out the whole grid from the working lists, one row per list. It runs at the start and after
// each inserted or deleted row, because the cells hold addresses of the lists' values and their
// row numbers shift. Entries not yet saved must be saved before the call.
void DrawParametersDialog::buildGrid()
{
    if (!table)
        return;
    beginRows();
    const bool rectangular = record.kind == ConnectorRectangular;
    const bool oval = record.kind == ConnectorOval;
    // Per column: heading (message, or a literal), width, the parameter id and its lower limit.
    struct DrawColumn {
        int heading;
        const char* literal;
        double width;
        int id;
        double minimum;
    };
    // A column's place here is its place in the grid, the first and the last being for the row
    // buttons. A column that a kind does not use gets width 0 and keeps its place, so its value
    // still has a cell and the indices agree for the three kinds. The ids do not run in order: 9
    // stands before 3, and 8 between 5 and 6. Heading 0 means that the literal is used.
    const DrawColumn columns[] = {
        {0, "", 5, 0, 0},
        {rectangular ? 4177 : oval ? 50 : 76, nullptr, 10, DrawConditionFirst, 0},
        {rectangular ? 4178 : 8729, nullptr, rectangular || oval ? 10.0 : 0.0, DrawConditionSecond, 0},
        {8731, nullptr, rectangular ? 0.0 : 10.0, 9, 0},
        {rectangular ? 153 : 0, "\xAB" "Snap Offset" "\xBB", 10, 3, -1000},
        {0, rectangular ? "\xAB" "Line 1" "\xBB" : "\xAB" "Flange Extension" "\xBB", 10, 4, -1000},
        {0, rectangular ? "\xAB" "Line 2" "\xBB" : "\xAB" "Flange Thickness" "\xBB", 10, 5, 0},
        {rectangular ? 8720 : 0, "\xAB" "Flange Adjust" "\xBB", rectangular ? 0.0 : 10.0, 8, -1000},
        {0, rectangular ? "\xAB" "Line 3" "\xBB" : "\xAB" "Swage Set Back" "\xBB", 10, 6, -1000},
        {0, rectangular ? "\xAB" "Line 4" "\xBB" : "\xAB" "Swage Thickness" "\xBB", 10, 7, 0},
        {0, "", 5, 0, 0}};
    for (const DrawColumn& c : columns)
        table->columns.insertAt(new MultiboxColumn(c.width, c.id ? 1 : -1,
                                                   c.heading ? ComponentText(c.heading) : c.literal), -1);
    // A user who may change tables gets one row more than there are lists, holding just the button
    // for adding at the end: 3 lists give 4 grid rows, the last with index 3.
    const int rows = working->listCount();
    const int decimals = ShownDecimals();
    const int deleteColumn = int(std::size(columns)) - 1;
    table->insertRows(0, mayChange ? rows + 1 : rows);
    int tab = 0;
    for (int r = 0; r < rows; ++r) {
        ParameterList* row = working->list(r);
        rowButtons(r, deleteColumn);
        // Skips the two outer columns, which have id 0 and no parameter behind them.
        for (int c = 1; c < deleteColumn; ++c) {
            const DrawColumn& shown = columns[c];
            // Parameter 9 is the one with an upper limit of its own; the lower limits come from
            // the column list.
            const double maximum = shown.id == 9 ? 1000 : ComponentMax;
            // A hidden cell gets tab position -1 and uses up no number, so the tab order has no
            // gaps. A rectangular record shows 7 of its 9 values: row 0 takes positions 0 to 6 and
            // row 1 starts at 7.
            table->setCell(c, r, new NumberCell(table, &row->value(shown.id), shown.minimum, maximum, 0, decimals,
                                                shown.width > 0 ? tab++ : -1));
        }
    }
    // The row after the last list has nothing to delete, hence -1 for the delete column.
    rowButtons(rows, -1);
    endRows(CellPosition());
}

// Saves first, because buildGrid makes new cells from the working lists and anything typed but not
// saved would be lost with the old ones. The new list goes in before row r; with r equal to the
// number of lists it comes last.
void DrawParametersDialog::insertRow(int r)
{
    table->save();
    ParameterList* row = working->insertList(r);
    // Both conditions are set here so that a fresh row has definite limits, 0 x 0, until the user
    // enters others.
    row->value(DrawConditionFirst) = 0;
    row->value(DrawConditionSecond) = 0;
    buildGrid();
    // The first value shown: the second condition's cell is hidden for circular records.
    table->setCurrentCell(CellPosition(1, r), false);
}

// Answers false when r has no list, as for the extra row at the end, and when the user declines.
// With quiet the question is left out.
bool DrawParametersDialog::deleteRow(int r, bool quiet)
{
    ParameterList* row = working->list(r);
    if (!row)
        return false;
    if (!quiet) {
        String question;
        question.format("%s <= %s x %s\n\n%s?", ComponentText(TextComponentDeleteRow),
                        ComponentNumber(row->valueOf(DrawConditionFirst)).c_str(),
                        ComponentNumber(row->valueOf(DrawConditionSecond)).c_str(),
                        ComponentText(TextComponentDeleteRowAsk));
        MessageAnswer answer;
        ShowMessageBox(answer, this, question.c_str(), ComponentText(TextComponentDeleteCaption),
                       MB_ICONWARNING | MB_YESNO);
        if (answer.answer != IDYES)
            return false;
    }
    // The order matters. The cells point into the list about to go, so they are saved while it
    // still exists, and the current cell is given up before the removal; a save after it would
    // write to values that are gone.
    table->save();
    table->setCurrentCell(CellPosition(), false);
    working->lists.removeAt(r, true);
    buildGrid();
    return true;
}

// The row count and the last column are passed as buildGrid laid them out: row listCount() is the
// extra row for adding, and the last column holds the delete buttons.
int DrawParametersDialog::onCellChanged(WindowMessage& m)
{
    if (!MayChangeTables())
        return 0;
    return onRowButton(*this, m, working->listCount(), table->columnCount() - 1);
}

// The base class checks first, and a nonzero answer keeps the dialog open with the record
// untouched. After that the cells are saved into the clone and the clone is assigned to the
// record.
int DrawParametersDialog::validate()
{
    const int refused = FormDialog::validate();
    if (refused)
        return refused;
    table->save();
    // Without the right to change tables the dialog still closes as accepted, but what is in the
    // clone is dropped.
    if (MayChangeTables())
        record.drawParameters->assign(*working);
    return 0;
}

// ------------------------------------------------------------------------------------------------
// The connector dialog

ConnectorDialog::ConnectorDialog(Window* owner, Connector& edited, const NotchTable* notchTable, int shownPage)
    : RecordGridDialog(owner, TextComponentConnector, edited.description(), ConnectorPageMessage(shownPage),
                       TextComponentDrawParameters),
      record(edited), notches(NotchesOrCurrent(notchTable)), page(shownPage),
      rowsAtStart(edited.drawParameters->clone())
{
}

// The lists kept in rowsAtStart were cloned in the constructor, before openOwnDialog() could
// change anything, so several visits to the draw parameters are undone together.
ConnectorDialog::~ConnectorDialog()
{
    // The draw parameters are written by their own dialog: a cancelled record dialog takes them back.
    if (!accepted && rowsAtStart)
        record.drawParameters->assign(*rowsAtStart);
}

String* ConnectorDialog::nameField()
{
    return &record.name;
}

// The rows depend on the record's kind and on the page the list was showing. The dialog offers the
// fields of that one page, and the others keep their values. As in the seam dialog, the cells take
// the addresses of the record's fields.
void ConnectorDialog::fillRows()
{
    auto integer = [&](int label, int32_t* field) {
        addRow(label, new IntCell(table, field, 0, ComponentMax, nextTab()));
    };
    const String rateLabel = ConnectorRateLabel();
    auto rate = [&](double* field) {
        addRow(rateLabel.c_str(), new NumberCell(table, field, 0, ComponentMax, 0, ShownDecimals(), nextTab()));
    };
    // The pieces A, B and D of either kind of record: their ancillaries, A's and B's counts and rates, and
    // whether D's length is halved.
    auto pieces = [&](auto& r) {
        addAncillaryRow(1265, &r.ancillaryA, ConnectorAncillaryA);
        integer(1237, &r.countA);
        rate(&r.rateA);
        addAncillaryRow(1410, &r.ancillaryB, ConnectorAncillaryB);
        integer(1237, &r.countB);
        rate(&r.rateB);
        addAncillaryRow(153, &r.ancillaryD, ConnectorAncillaryD);
        addYesNoRow(3682, &r.halveLengthD);
    };
    // The drawing page's lines: the two colours under the kind's labels, the line type and the end type.
    auto lines = [&](const char* firstColour, const char* secondColour) {
        // Both colour numbers run from 0 to 256, with both ends allowed.
        addRow(firstColour, new IntCell(table, &record.colour1, 0, 256, nextTab()));
        addRow(secondColour, new IntCell(table, &record.colour2, 0, 256, nextTab()));
        addRow("\xAB" "Line Type" "\xBB", new TextCell(table, &record.lineType, nextTab()));
        addChoiceRow("\xAB" "End Type" "\xBB", &record.endType,
                     ChoiceTexts({String(ComponentText(175)), String(ComponentText(176)),
                                  String(ComponentText(TextComponentNone)), String(ComponentText(1894))}));
    };
    std::vector<String> kinds;
    // Rectangular records have six drawing kinds, the others two. The texts are gathered in the
    // order of the number that drawingKindText() takes, so a text's place in the list equals its
    // number.
    for (int k = 0; k < (record.kind == ConnectorRectangular ? 6 : 2); ++k)
        kinds.push_back(record.drawingKindText(k));

    if (record.kind == ConnectorRectangular) {
        // The cast rests on kind alone, so a record's kind must match its class.
        auto& r = static_cast<RectangularConnector&>(record);
        if (page == ConnectorPageDimensions) {
            addNumberRow(199, &r.sizeB, -1000, 1000);
            addNumberRow(8720, &r.sizeExtra, -1000, 1000);
            addNumberRow(1527, &r.cornerValue, 0, 1000);
            addRow(1157, new NotchChoiceCell(table, &r.ntnNotch, notches, nextTab()));
            addRow(1158, new NotchChoiceCell(table, &r.tnNotch, notches, nextTab()));
            addChoiceRow(16, &r.drawingKind, ChoiceTexts(kinds));
            addNumberRow(1261, &r.allowanceW, -1000, 1000);
            addNumberRow(1263, &r.allowanceD, -1000, 1000);
            addYesNoRow(8721, &r.perimeterAncillaryOn);
            addYesNoRow(8722, &r.showFlag1);
            addYesNoRow(3734, &r.maximumOn);
            // The size can be entered whether or not the yes/no row above it is set, so a value
            // may be stored while the limit is off.
            addNumberRow(3735, &r.maximumSize, 0, ComponentMax);
        } else if (page == ConnectorPageAncillaries) {
            addAncillaryRow(4827, &r.firstAncillary, ConnectorPerimeterAncillaryKind);
            addAncillaryRow(4828, &r.secondAncillary, ConnectorPerimeterAncillaryKind);
            addChoiceRow(2858, &r.costA, RateNames(false));
            addChoiceRow(2859, &r.costB, RateNames(true));
            // The third ancillary has a row for rectangular records alone, which is why it is not
            // part of the shared lambda.
            addAncillaryRow(1267, &r.ancillaryC, ConnectorAncillaryC);
            pieces(r);
        } else {
            lines("\xAB" "Line 1 Colour" "\xBB", "\xAB" "Line 2 Colour" "\xBB");
            // The same two fields as on the dimensions page. A dialog shows a single page, so two
            // cells never edit one field at the same time.
            addNumberRow(199, &r.sizeB, -1000, 1000);
            addNumberRow(8720, &r.sizeExtra, -1000, 1000);
        }
        return;
    }
    // A record of any other kind gets no rows, because no class is known to cast it to.
    if (record.kind != ConnectorCircular && record.kind != ConnectorOval)
        return;
    auto& o = static_cast<RoundConnector&>(record);
    if (page == ConnectorPageDimensions) {
        addNumberRow(1159, &o.sizeB, -1000, 1000);
        addNumberRow(1160, &o.sizeC, -1000, 1000);
        addNumberRow(1527, &o.cornerValue, 0, 1000);
        addChoiceRow(16, &o.drawingKind, ChoiceTexts(kinds));
        addYesNoRow(8721, &o.perimeterAncillaryOn);
        addNumberRow(4295, &o.sizeAllowance, -1000, 1000);
    } else if (page == ConnectorPageAncillaries) {
        addAncillaryRow(8723, &o.firstAncillary, ConnectorPerimeterAncillaryKind);
        addChoiceRow(2858, &o.costA, RateNames(false));
        addChoiceRow(2859, &o.costB, RateNames(true));
        pieces(o);
    } else {
        lines("\xAB" "Flange Colour" "\xBB", "\xAB" "Swage Colour" "\xBB");
    }
}

// On acceptance that dialog writes straight to the record, before this one is accepted; the
// destructor is what makes cancelling here cover those changes too.
void ConnectorDialog::openOwnDialog()
{
    RunModalDialog<DrawParametersDialog>(this, record);
}

// ------------------------------------------------------------------------------------------------
// The connector list

ConnectorListView::ConnectorListView(Window* parent, LayoutRule* rule, int controlId, ConnectorTable& table, int kind,
                                     int shown, const NotchTable* notchTable)
    : ReportListView(parent, rule, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | WS_HSCROLL,
                     controlId, true),
      records(&table), shownKind(kind), shownPage(shown), notches(notchTable)
{
    // The constructor connects the commands but fills no rows. They appear with the first fill(),
    // which the page calls once the list has been placed.
    setMultipleSelection(true);
    onCommand(this, &ConnectorListView::onNewCommand, CommandNew);
    onCommand(this, &ConnectorListView::onEditCommand, CommandEdit);
    onCommand(this, &ConnectorListView::onDeleteCommand, CommandDelete);
    onCommand(this, &ConnectorListView::onSetGroupCommand, CommandSetGroup);
    onCommand(this, &ConnectorListView::onClearCommand, CommandClearOrigin);
    onCommand(this, &ConnectorListView::onPrintCommand, CommandPrint);
    onCommand(this, &ConnectorListView::onCombineCommand, CommandCombine);
}

// The rows carry pointers to records of the previous table, so the list is filled again at once.
void ConnectorListView::setContext(ConnectorTable& table, int kind, int shown, const NotchTable* notchTable)
{
    records = &table;
    shownKind = kind;
    shownPage = shown;
    notches = notchTable;
    fill();
}

// Does nothing for the page already shown or for one outside 0 to ConnectorPageCount - 1, so the
// rows and the selection survive such a call.
void ConnectorListView::setPage(int shown)
{
    if (shown == shownPage || shown < 0 || shown >= ConnectorPageCount)
        return;
    shownPage = shown;
    fill();
}

// Fills again even if the kind is the same, unlike setPage().
void ConnectorListView::setKind(int kind)
{
    shownKind = kind;
    fill();
}

// Number, headings and widths of the columns depend on kind and page, so the old ones are all
// removed first. Deleting index 0 until none is left avoids counting with shifting indices.
void ConnectorListView::makeColumns()
{
    while (columnCount() > 0)
        deleteColumn(0);
    for (int c = 0; c < ConnectorColumnCount(shownKind, shownPage); ++c)
        insertColumn(c, ConnectorColumnHeading(shownKind, shownPage, c).c_str(),
                     ConnectorColumnWidth(shownKind, shownPage, c), c == 0 ? -1 : 1);
}

// Rows go first, then the columns are made, then the new rows are written into them. Redrawing is
// held meanwhile, so both calls must stay paired. This is also where groupNames is renewed, which
// addRowFor() and the group question read. The selection does not survive.
void ConnectorListView::fill()
{
    holdRedraws(true);
    clear(false);
    makeColumns();
    groupNames = FillConnectorRows(*this, *records, shownKind, shownPage);
    holdRedraws(false);
}

// The selected records from top to bottom, whatever order they were picked in: rows 7 and then 2
// come out as 2, 7. Callers rely on this when they take front() as the first one. Group headings
// and rows without a record are skipped.
std::vector<Connector*> ConnectorListView::selectedRecords()
{
    std::vector<std::pair<int, Connector*>> chosen;
    for (int k = 0; k < selectedCount(); ++k)
        if (ReportRow* r = selectedRow(k); r && !r->isGroup() && r->data)
            chosen.emplace_back(selectedIndex(k), static_cast<Connector*>(r->data));
    std::sort(chosen.begin(), chosen.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Connector*> out;
    for (const auto& c : chosen)
        out.push_back(c.second);
    return out;
}

void ConnectorListView::selectRecord(const Connector* record)
{
    const int at = findRow(record);
    if (at < 0)
        return;
    setCurrent(at, true);
    ensureVisible(at);
}

// Rewrites one row after an edit without filling the list again. The row keeps its place, even if
// its new name would sort elsewhere.
void ConnectorListView::refreshRow(const Connector& record)
{
    const int at = findRow(&record);
    if (at < 0)
        return;
    row(at)->text = record.description();
    WriteConnectorRow(*this, at, shownPage);
    repaintRow(at);
}

// Without groups the row is simply appended, which spares the other rows a refill. In both cases
// the new record ends up as the current row, scrolled into view.
void ConnectorListView::addRowFor(Connector& record)
{
    if (!record.group.isEmpty() || groupNames.showsHeadings()) {
        // A new group or the first group at all: the headings are laid out again.
        fill();
    } else {
        const int at = addRow(new ReportTextRow(this, record.description().c_str(), -1, &record), -1);
        WriteConnectorRow(*this, at, shownPage);
    }
    selectRecord(&record);
}

// Shared by new, copied and combined records. The record joins the table before its dialog opens
// and is removed by its index if the dialog is cancelled. The table takes the record over, so
// after a null answer the pointer passed in must not be used again.
Connector* ConnectorListView::keepIfAccepted(Connector* made)
{
    const int index = records->add(made);
    bool accepted = false;
    {
        // A cancelled dialog puts the record's draw parameters back as it goes: before the record goes.
        ConnectorDialog dialog(this, *made, notches, shownPage);
        dialog.run(1);
        // Copied out of the dialog, which is gone by the time the answer is needed.
        accepted = dialog.accepted != 0;
    }
    if (!accepted) {
        records->remove(index);
        return nullptr;
    }
    addRowFor(*made);
    return made;
}

// A copy is possible when exactly one record is selected; with none or several the new record is
// blank. The user is asked whether to copy, unless quiet is set, in which case copySelected
// decides.
Connector* ConnectorListView::newRecord(bool copySelected, bool quiet)
{
    if (!MayChangeTables())
        return nullptr;
    const std::vector<Connector*> chosen = selectedRecords();
    Connector* made = nullptr;
    if (chosen.size() == 1) {
        bool copy = copySelected;
        if (!quiet) {
            String question;
            question.format("%s \"%s\" ?", "\xAB" "Create a copy of connector" "\xBB", chosen.front()->name.c_str());
            MessageAnswer answer;
            ShowMessageBox(answer, this, question.c_str(), ComponentText(TextComponentQuestion),
                           MB_ICONQUESTION | MB_YESNO);
            copy = answer.answer == IDYES;
        }
        if (copy) {
            made = chosen.front()->clone();
            made->name.format("%s %s", ComponentText(TextComponentCopyOf), chosen.front()->name.c_str());
        }
    }
    if (!made) {
        // A blank record takes the kind the list is showing, since a record of another kind would
        // not belong among its rows.
        made = shownKind == ConnectorRectangular ? static_cast<Connector*>(new RectangularConnector(""))
             : shownKind == ConnectorOval        ? static_cast<Connector*>(new OvalConnector(""))
                                                 : static_cast<Connector*>(new CircularConnector(""));
    }
    return keepIfAccepted(made);
}

// The dialog changes the record itself, so acceptance leaves nothing to store, just the row to
// bring up to date. Answers false when the dialog was cancelled.
bool ConnectorListView::editRecord(Connector& record)
{
    ConnectorDialog dialog(this, record, notches, shownPage);
    dialog.run(1);
    if (!dialog.accepted)
        return false;
    refreshRow(record);
    selectRecord(&record);
    return true;
}

// Answers how many records the table really removed, and 0 when changes are not allowed, nothing
// is selected or the user declines.
int ConnectorListView::deleteSelected(bool quiet)
{
    if (!MayChangeTables())
        return 0;
    const std::vector<Connector*> chosen = selectedRecords();
    if (chosen.empty())
        return 0;
    if (!quiet && !ConfirmRecordDelete(this, TextComponentDeleteConnector, chosen.front()->description(),
                                       int(chosen.size()), TextComponentConnectors))
        return 0;
    int deleted = 0;
    for (Connector* record : chosen) {
        const int at = findRow(record);
        if (at < 0)
            continue;
        // The row goes before its record, so the list never holds a pointer to a deleted one. The
        // index is looked up afresh for each record, so the loop also holds if a removal moves
        // later records: with 2 and 5 chosen, the second may by then stand at 4.
        deleteRow(at);
        deleted += records->remove(records->indexOf(record)) ? 1 : 0;
    }
    return deleted;
}

// Answers the number of records whose group changed; those already in the group are not counted.
// If the count is 0 the list is not filled again.
int ConnectorListView::setGroup(const String& answer)
{
    if (!MayChangeTables())
        return 0;
    String group = answer;
    // Message 4644 is the wording for having no group. It is stored as an empty group and not as
    // text, so the records do not depend on the dictionary's language.
    if (group.equals(String(ComponentText(4644))))
        group = String();
    int changed = 0;
    for (Connector* record : selectedRecords()) {
        if (record->group.equals(group))
            continue;
        record->group = group;
        ++changed;
    }
    if (changed) {
        // The selection is noted before fill() drops it and is then restored row by row. The
        // pointers stay good because fill() replaces the rows, not the records.
        const std::vector<Connector*> kept = selectedRecords();
        fill();
        for (Connector* record : kept)
            if (const int at = findRow(record); at >= 0)
                toggleRange(at, at, false);
    }
    return changed;
}

// refreshRow() is passed along as the callback, so that a row's text follows the record whose
// origin was cleared.
int ConnectorListView::clearOrigins(bool quiet)
{
    return ClearSelectedOrigins(this, selectedRecords(), quiet, [this](Connector& record) { refreshRow(record); });
}

// The selected records stay as they are; the combination is an additional record, which goes
// through the same dialog and is dropped on cancel. When CombineConnectors() gives null, nothing
// happens.
Connector* ConnectorListView::combineSelected()
{
    if (!MayChangeTables())
        return nullptr;
    const std::vector<Connector*> chosen = selectedRecords();
    Connector* combined = CombineConnectors(std::vector<const Connector*>(chosen.begin(), chosen.end()));
    return combined ? keepIfAccepted(combined) : nullptr;
}

// Takes the records from the rows and not from the table, so the printout has the order on screen
// and is limited to the records listed. Headings are left out.
void ConnectorListView::fillPrintout(TablePrintout& out, bool selectedOnly)
{
    std::vector<const Connector*> printed;
    if (selectedOnly) {
        for (Connector* record : selectedRecords())
            printed.push_back(record);
    } else {
        for (int i = 0; i < rowCount(); ++i)
            if (ReportRow* r = row(i); r && !r->isGroup() && r->data)
                printed.push_back(static_cast<const Connector*>(r->data));
    }
    PrintConnectors(out, printed);
}

void ConnectorListView::print(bool selectedOnly)
{
    TablePrintout out(ComponentText(TextComponentConnectors));
    fillPrintout(out, selectedOnly);
    ShowTablePrintout(topLevelWindow(), out);
}

// Headings have no record and compare as equal to everything, so no column comparison is tried on
// them.
int ConnectorListView::compareRows(const ReportRow& a, const ReportRow& b, int column)
{
    if (!a.data || !b.data)
        return 0;
    return CompareConnectorRows(*static_cast<const Connector*>(a.data), *static_cast<const Connector*>(b.data),
                                shownPage, column);
}

void ConnectorListView::onItemActivate()
{
    const std::vector<Connector*> chosen = selectedRecords();
    if (!chosen.empty())
        editRecord(*chosen.front());
}

// What may be done depends on the selection and on the right to change tables. Editing needs
// exactly one record but not that right, and combining needs at least two and the right.
bool ConnectorListView::fillContextMenu(Menu& menu)
{
    const std::vector<Connector*> chosen = selectedRecords();
    const bool mayChange = MayChangeTables();
    const bool anyOrigin =
        std::any_of(chosen.begin(), chosen.end(), [](const Connector* r) { return !r->origin.isEmpty(); });
    menu.appendText(ComponentText(TextComponentEdit), CommandEdit);
    menu.appendText(ComponentText(TextComponentSetGroup), CommandSetGroup);
    menu.appendSeparator();
    menu.appendText(ComponentText(TextComponentClear), CommandClearOrigin);
    // The high bit of GetKeyState() tells that a key is down. The entry appears while Ctrl and
    // Shift are both held as the menu opens.
    if ((GetKeyState(VK_CONTROL) & 0x8000) && (GetKeyState(VK_SHIFT) & 0x8000))
        menu.appendText("\xAB" "Combine" "\xBB", CommandCombine);
    menu.appendSeparator();
    menu.appendText(ComponentText(TextComponentPrint), CommandPrint);
    menu.appendSeparator();
    menu.appendText(ComponentText(TextComponentDelete), CommandDelete);
    menu.enable(CommandEdit, chosen.size() == 1);
    menu.enable(CommandClearOrigin, mayChange && anyOrigin);
    menu.enable(CommandDelete, mayChange);
    menu.enable(CommandSetGroup, mayChange);
    menu.enable(CommandCombine, mayChange && chosen.size() >= 2);
    return true;
}

int ConnectorListView::onNewCommand(WindowMessage&)
{
    // Not quiet, so with one record selected the user's answer decides about copying and the first
    // argument has no effect.
    newRecord(false, false);
    return 1;
}

int ConnectorListView::onEditCommand(WindowMessage&)
{
    const std::vector<Connector*> chosen = selectedRecords();
    if (!chosen.empty())
        editRecord(*chosen.front());
    return 1;
}

int ConnectorListView::onDeleteCommand(WindowMessage&)
{
    deleteSelected(false);
    return 1;
}

int ConnectorListView::onSetGroupCommand(WindowMessage&)
{
    const std::vector<Connector*> chosen = selectedRecords();
    if (chosen.empty() || !MayChangeTables())
        return 1;
    // Offers the group that the selected records share. The first that differs clears the text,
    // and it stays empty: A, A, B gives an empty field, A, A gives A.
    String group = chosen.front()->group;
    for (const Connector* record : chosen)
        if (!record->group.equals(group))
            group = String();
    String prompt;
    if (chosen.size() == 1)
        prompt.format("%s \"%s\"", ComponentText(TextComponentGroupFor), chosen.front()->name.c_str());
    else
        prompt.format("%s %i %s", ComponentText(TextComponentGroupFor), int(chosen.size()),
                      ComponentText(TextComponentConnectors));
    DynPtrArray<String> suggestions(true, 32);
    // Entry 0 of the group names is left out of the suggestions.
    for (size_t i = 1; i < groupNames.names.size(); ++i)
        suggestions.insertAt(new String(groupNames.names[i]), -1);
    InputDialog query(this, ComponentText(TextComponentSetGroup), prompt.c_str(), &group, &suggestions, true);
    query.run(1);
    // A cancelled question changes nothing, even if text was typed.
    if (query.accepted)
        setGroup(group);
    return 1;
}

int ConnectorListView::onClearCommand(WindowMessage&)
{
    clearOrigins(false);
    return 1;
}

int ConnectorListView::onPrintCommand(WindowMessage&)
{
    // Prints the selection if there is one, otherwise the whole list.
    print(selectedCount() > 0);
    return 1;
}

int ConnectorListView::onCombineCommand(WindowMessage&)
{
    combineSelected();
    return 1;
}

// ------------------------------------------------------------------------------------------------
// The connectors page

ConnectorTablePage::ConnectorTablePage(PropertySheet* sheet, int shownKind)
    : TabbedTablePage(sheet, TemplateId, ComponentText(TextComponentConnectors), {TabsId, NewId, PrintId}),
      kind(shownKind)
{
    // Edits on this page go to this copy. If the database has no connector table, the page starts
    // with an empty one.
    if (const ConnectorTable* current = ConnectorsOf(GetDatabase()))
        working.assign(*current);
}

// The choices are added before load(), which needs them to show the current kind. The select
// handler is attached after it, because onKind() uses the view, which is made further down.
int ConnectorTablePage::onInit(WindowMessage&)
{
    kinds = new ComboBox(this, KindId, &kind);
    kinds->setByData(true);
    kinds->addString(ComponentText(TextComponentRectangular), ConnectorRectangular);
    kinds->addString(ComponentText(TextComponentCircular), ConnectorCircular);
    kinds->addString(ComponentText(TextComponentOval), ConnectorOval);
    kinds->load();
    kinds->onSelect(this, &ConnectorTablePage::onKind);
    std::vector<int> pages;
    for (int page = 0; page < ConnectorPageCount; ++page)
        pages.push_back(ConnectorPageMessage(page));
    addTabs(pages);
    view = new ConnectorListView(this, LayoutRule::constructWithRect(IntRect()), ListId, working, kind,
                                 ConnectorPageDimensions);
    placeList();
    view->fill();
    nameList();
    // The list starts on the dimensions page, so another page has to be set just for a category
    // other than 0.
    if (category() != 0)
        setListMode(category());
    return 1;
}

int ConnectorTablePage::onKind(WindowMessage&)
{
    // Moves the choice from the combo box into kind; without this the list would be set to the
    // previous kind again.
    kinds->save();
    view->setKind(kind);
    nameList();
    return 1;
}

// Names the list's window after the kind shown, so it has to be called after each change of kind.
// Anything other than circular or oval is named rectangular.
void ConnectorTablePage::nameList()
{
    const int shape = kind == ConnectorCircular ? TextComponentCircular
                      : kind == ConnectorOval   ? TextComponentOval
                                                : TextComponentRectangular;
    String text;
    text.format("%s - %s", ComponentText(TextComponentConnectors), ComponentText(shape));
    SetWindowTextA(view->handle(), text.c_str());
}

void ConnectorTablePage::setListMode(int page)
{
    view->setPage(page);
}

void ConnectorTablePage::newRecord()
{
    view->newRecord(false, false);
}

void ConnectorTablePage::printAll()
{
    view->print(view->selectedCount() > 0);
}

// Until this runs, new, changed and deleted connectors exist in the working copy alone.
void ConnectorTablePage::storeCopy()
{
    StorePageTableCopy(working, &ConnectorsOf);
}

// ------------------------------------------------------------------------------------------------
// The record form's field 33

namespace {

constexpr int ConnectorField = 33;

// A reference's section type as a connector kind: rectangular ends take rectangular connectors, round ends
// circular ones, and the type codes of the three kinds name themselves.
int ConnectorKindOfSection(int sectionType)
{
    // A range test: a code between the rectangular and the oval one, both included, passes
    // unchanged, and any other becomes 0.
    return sectionType >= ConnectorRectangular && sectionType <= ConnectorOval ? sectionType : 0;
}

// Answers false and adds nothing when the record has no such reference. Otherwise the picker gets
// the address of the record's own index, so the record must outlive the control. Each picker uses
// up one control id.
bool BuildConnectorField(FormFieldBuild& b)
{
    int* index = b.record.referenceIndex(ConnectorField, b.entry);
    if (!index)
        return false;
    const int kind = ConnectorKindOfSection(b.record.referenceKind(ConnectorField, b.entry));
    b.add(new ConnectorPicker(&b.panel, b.rule(), WS_CHILD | WS_TABSTOP, b.nextId++, index, nullptr, kind, true,
                              false),
          true);
    return true;
}

}  // namespace

int OpenConnectorTablePage(RecordFormPanel& panel, FormRecord&)
{
    return OpenRecordTablePage<ConnectorTablePage>(panel);
}

// Links field 33 with its builder and with the page that opens its table. It has to run before a
// form with that field is built.
void RegisterConnectorFormField()
{
    FormFieldRow row;
    row.fieldId = ConnectorField;
    row.build = &BuildConnectorField;
    row.openTable = &OpenConnectorTablePage;
    RegisterFormField(row);
}
