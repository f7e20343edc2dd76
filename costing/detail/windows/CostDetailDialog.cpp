/*
 * Runs the cost detail sheet: it builds a table of cost rows for a job, lets the user regroup,
 * hold, adjust or reset them, and spreads a newly typed total over them. CostDetailDialog has the
 * table and the settings, which the rows page and its list share by reference. Menu choices and
 * activations reach CostRowsPage::onRequest through a callback, and the page then marks the table
 * changed and updates the Apply button. runSheet fills the table before the sheet runs and writes
 * it to the job after an accepted run. Window placement and column widths must be read while their
 * windows still exist, so they are stored during validation or closing.
 */
#include "costing/detail/windows/CostDetailDialog.h"

#include "controls/Button.h"
#include "controls/ComboBox.h"
#include "controls/EditBox.h"
#include "controls/ProgressBox.h"
#include "costing/detail/CostRowCells.h"
#include "costing/detail/windows/CostDetailPrinting.h"
#include "costing/detail/windows/CostSummaryPage.h"
#include "costing/detail/windows/DistributionDialogs.h"
#include "costing/detail/windows/FixedCostsPage.h"
#include "costing/detail/windows/PageAnchors.h"
#include "database/Database.h"
#include "database/FilterTerm.h"
#include "database/SelectionDialog.h"
#include "database/TableRegistry.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "framework/Application.h"
#include "framework/Bitmap.h"
#include "framework/ImageList.h"
#include "framework/Menu.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "jobs/windows/ItemNumberingDialog.h"
#include "tables/materials/CostTable.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cmath>

namespace {

enum : int {
    MsgSheetCaption = 8283, MsgRowsPage = 2992, MsgCloseAsk = 2876, MsgContinueAsk = 574, MsgCloseTitle = 274,
    MsgTakeAllRows = 2880, MsgPreparing = 934, MsgApplyTitle = 2833, MsgResetAll = 2878, MsgResetTitle = 1580,
    MsgHold = 2873, MsgRelease = 2874, MsgClearSelection = 1803, MsgInvertSelection = 8291, MsgSelectAll = 1801,
    MsgResetFactors = 1818, MsgAdjust = 2875, MsgBooked = 2864, MsgResetSelected = 2879, MsgNoGrouping = 38,
    MsgColumnsCaption = 2828, MsgDefaultButton = 1604, PictureHeld = 2013, MsgGroupByLabel = 2831,
    MsgWithoutPercentages = 2829, MsgWithPercentages = 2830
};

constexpr unsigned BlinkMs = 500;
// Travels as the lParam of the message that onInit posts to itself; onDeferred does the placing
// for this code and hands other codes to the base class.
constexpr LPARAM PlaceLater = 1;

// Rounds to two decimals, halves away from zero: 12.344 gives 1234.4, then 1234, then 12.34, and
// -0.125 gives -0.13. Amounts are compared after both sides pass through here, so differences that
// the two decimals don't show count as equal.
double SheetCents(double value)
{
    return std::round(value * 100.0) / 100.0;
}

} // namespace

// ------------------------------------------------------------------------------------------------
// The row list

CostRowList::CostRowList(Window* page, int itemId, CostDetailTable& table, SelectionSet& columns)
    : ListView(page, itemId), table(table), columns(columns)
{
    // A menu command works only with both an id in this list and a case in onMenuCommand.
    for (int id : {CmdHold, CmdRelease, CmdAdjust, CmdBooked, CmdSelectAll, CmdClearSelection, CmdInvertSelection,
                   CmdResetFactors})
        onCommand(this, &CostRowList::onMenuCommand, id);
}

// Empties the list and fills it again in the table's row order, group by group. The selection
// survives as row indexes, because line numbers change with the grouping.
void CostRowList::rebuild(int field, bool columnsChanged)
{
    const std::vector<int> selected = selectedRows();
    deleteAllItems(false);
    if (columnsChanged)
        while (columnCount() > 0)
            deleteColumn(0);
    // True on the first call as well, whatever columnsChanged says, since a new list has no
    // columns yet. Later calls keep the existing columns, and with them the widths the user
    // dragged.
    if (columnCount() == 0) {
        int index = 0;
        for (FilterTerm* term : columns.columns) {
            // Only the sign of the key counts here: below 0 is left, above 0 right, and 0 centred.
            const int alignment = term->recordKey();
            const int format = alignment < 0 ? LVCFMT_LEFT : alignment > 0 ? LVCFMT_RIGHT : LVCFMT_CENTER;
            // The list view always aligns its first column left.
            insertColumn(index, term->displayText().c_str(), int(term->width * 100.0), index == 0 ? LVCFMT_LEFT : format, -1);
            ++index;
        }
    }
    // Remembered so that rebuildGrouped can repeat the same grouping; groupOfRow is kept likewise,
    // because compareItems needs it whenever the list sorts later.
    groupField = field;
    const CostRowGroups groups = GroupCostRows(table, field, columns.context);
    groupOfRow = groups.groupOfRow;
    // Without grouping the outer loop runs once, inserts no heading and takes every row that has a
    // first item.
    const int headings = groups.grouped() ? int(groups.headings.size()) : 1;
    for (int g = 0; g < headings; ++g) {
        // A heading carries -1 - g as its data, so group 0 gives -1 and group 2 gives -3. Row
        // indexes start at 0, so the sign alone tells headings from rows.
        if (groups.grouped())
            insertItem(new ListViewItem(this, groups.headings[size_t(g)].c_str(), -1, reinterpret_cast<void*>(intptr_t(-1 - g))), -1);
        for (int r = 0; r < table.rowCount(); ++r) {
            const JobItem* first = table.itemAt(r, 0);
            if (!first || (groups.grouped() && groupOfRow[size_t(r)] != g))
                continue;
            const int line = insertItem(new ListViewItem(this, first->itemName.c_str(), -1, reinterpret_cast<void*>(intptr_t(r))), -1);
            if (groups.grouped()) {
                // Rows stand indented under their heading.
                LVITEMA indent{};
                indent.mask = LVIF_INDENT;
                indent.iItem = line;
                indent.iIndent = 1;
                ListView_SetItem(handle(), &indent);
            }
            // Has to follow the insertion, because fillLine finds its row through the data stored
            // in the line's item.
            fillLine(line);
            if (std::find(selected.begin(), selected.end(), r) != selected.end())
                ListView_SetItemState(handle(), line, LVIS_SELECTED, LVIS_SELECTED);
        }
    }
}

// Writes the texts and the held mark of one line. Cells come from two sources: cost row fields are
// computed from the whole row, while other terms are read from the row's first item through the
// shared filter context.
void CostRowList::fillLine(int line)
{
    const int r = rowOf(line);
    JobItem* first = table.itemAt(r, 0);
    if (!first)
        return;
    // The terms read whatever record the context holds, so it must be set to this row's item
    // before any of them is bound.
    columns.context.setRecord(first);
    // Bounded by both counts, so neither a term without a list column nor a column without a term
    // is touched.
    for (int c = 0; c < columns.columns.count() && c < columnCount(); ++c) {
        FilterTerm* term = columns.columns.at(c);
        if (IsCostRowField(term->fieldId)) {
            setItemText(line, c, CostRowCellOf(table, r, term->fieldId).text.c_str());
            continue;
        }
        term->bind(&columns.context);
        setItemText(line, c, term->cellText(0).c_str());
    }
    setItemImage(line, table.row(r)->held() ? 0 : -1);
}

// Turns a list line into a table row index. A line out of range, a line without an item and a
// heading all give -1.
int CostRowList::rowOf(int line)
{
    ListViewItem* item = line >= 0 && line < itemCount() ? itemAt(line) : nullptr;
    const intptr_t data = item ? reinterpret_cast<intptr_t>(item->data) : -1;
    return data >= 0 ? int(data) : -1;
}

// Gives table row indexes in the order of the lines. Selected headings drop out, so the result can
// be empty although lines are selected.
std::vector<int> CostRowList::selectedRows()
{
    std::vector<int> rows;
    if (!handle())
        return rows;
    for (int line = firstSelected(); line >= 0; line = nextItem(line, LVNI_SELECTED))
        if (const int r = rowOf(line); r >= 0)
            rows.push_back(r);
    return rows;
}

// The reverse of the scaling in rebuild: a column 75 units wide is stored as 0.75 and comes back
// as 75.
void CostRowList::storeColumnWidths()
{
    for (int c = 0; c < columns.columns.count() && c < columnCount(); ++c)
        columns.columns.at(c)->width = columnWidth(c) * 0.01;
}

int CostRowList::groupOf(const ListViewItem& item) const
{
    const intptr_t data = reinterpret_cast<intptr_t>(item.data);
    // Undoes the heading's encoding: -3 gives -1 + 3 = 2, the group it was made for.
    if (data < 0)
        return int(-1 - data);
    // Falls back to group 0 for a row that groupOfRow does not cover.
    return size_t(data) < groupOfRow.size() ? groupOfRow[size_t(data)] : 0;
}

int CostRowList::compareItems(const ListViewItem& a, const ListViewItem& b, int column)
{
    // Groups keep their order and their heading on top whichever way the column sorts: the list turns a
    // descending answer round, so these answers are turned round beforehand.
    const int flip = sortKey() < 0 ? -1 : 1;
    const int ga = groupOf(a), gb = groupOf(b);
    // With groups 0 and 1 in a descending sort, -1 * -1 answers 1; the list negates that to -1,
    // and group 0 stays first.
    if (ga != gb)
        return (ga < gb ? -1 : 1) * flip;
    const bool headingA = reinterpret_cast<intptr_t>(a.data) < 0, headingB = reinterpret_cast<intptr_t>(b.data) < 0;
    if (headingA || headingB)
        return headingA == headingB ? 0 : (headingA ? -1 : 1) * flip;
    // Both items are rows of the same group from here on. The answers below are left unflipped, so
    // the rows do follow the direction of the sort.
    const int ra = int(reinterpret_cast<intptr_t>(a.data));
    const int rb = int(reinterpret_cast<intptr_t>(b.data));
    FilterTerm* term = columns.columns.at(column);
    if (!term || !table.itemAt(ra, 0) || !table.itemAt(rb, 0))
        return 0;
    if (IsCostRowField(term->fieldId))
        return CompareCostRowCells(CostRowCellOf(table, ra, term->fieldId), CostRowCellOf(table, rb, term->fieldId));
    // Both rows are read through the one shared context, so each text is put into its own cell
    // before the context moves to the other row. Marking the cells as not numeric has them
    // compared as text.
    CostRowCell cells[2];
    for (int k = 0; k < 2; ++k) {
        columns.context.setRecord(table.itemAt(k ? rb : ra, 0));
        term->bind(&columns.context);
        cells[k].text = term->cellText(0);
        cells[k].numeric = false;
    }
    return CompareCostRowCells(cells[0], cells[1]);
}

// Builds the menu for the current selection. It also serves clicks on the background, so it must
// cope with no selected row: Hold and Release are then left out, and the commands that need rows
// are disabled.
bool CostRowList::fillItemContextMenu(Menu& menu)
{
    const std::vector<int> rows = selectedRows();
    const CostRow* first = rows.empty() ? nullptr : table.row(rows.front());
    Dictionary& dictionary = TheDictionary();
    // The first selected row decides whether Hold or Release is offered. In a mixed selection
    // setHeld then brings the other rows to the same state.
    if (first) {
        if (first->held())
            menu.appendText(dictionary.text(MsgRelease), CmdRelease);
        else
            menu.appendText(dictionary.text(MsgHold), CmdHold);
        menu.appendSeparator();
    }
    menu.appendText(dictionary.text(MsgClearSelection), CmdClearSelection);
    menu.appendText(dictionary.text(MsgInvertSelection), CmdInvertSelection);
    menu.appendText(dictionary.text(MsgSelectAll), CmdSelectAll);
    menu.appendSeparator();
    menu.appendText(dictionary.text(MsgResetFactors), CmdResetFactors);
    // A kind factor of 1.0 means nothing to reset, so a single factor that differs is enough to
    // enable the command.
    bool factored = false;
    for (int k = 0; first && k < KindCount; ++k)
        factored = factored || first->kindFactor(k) != 1.0;
    menu.enable(CmdResetFactors, factored);
    menu.appendSeparator();
    menu.appendText(dictionary.text(MsgAdjust), CmdAdjust);
    menu.enable(CmdAdjust, !rows.empty());
    menu.appendSeparator();
    menu.appendText(dictionary.text(MsgBooked), CmdBooked);
    menu.enable(CmdBooked, rows.size() == 1);
    // Follows the same choice as onItemActivate, so the bold entry is what a double click does: a
    // single held row opens its booked amount, anything else the adjustment.
    menu.setDefault(rows.size() == 1 && first->held() ? CmdBooked : CmdAdjust);
    return true;
}

bool CostRowList::fillBackgroundContextMenu(Menu& menu)
{
    return fillItemContextMenu(menu);
}

// Commands that change rows go out as requests, because the page has to mark the table changed and
// update its Apply button afterwards. Selection commands concern the list alone and are done here.
// The answer is 1 for a handled command and 0 otherwise.
int CostRowList::onMenuCommand(WindowMessage& m)
{
    switch (int(m.wParam & 0xFFFF)) {
    case CmdHold: if (request) request(RequestHold); break;
    case CmdRelease: if (request) request(RequestRelease); break;
    case CmdAdjust: if (request) request(RequestAdjust); break;
    case CmdBooked: if (request) request(RequestBooked); break;
    case CmdResetFactors: if (request) request(RequestReset); break;
    case CmdSelectAll: selectItems(-1, false); break;
    case CmdClearSelection: selectOnly(-1, false); break;
    // Headings are lines too and get inverted with the rest; that does no harm to later commands,
    // as selectedRows leaves them out.
    case CmdInvertSelection:
        for (int line = 0; line < itemCount(); ++line)
            ListView_SetItemState(handle(), line, isSelected(line) ? 0 : LVIS_SELECTED, LVIS_SELECTED);
        break;
    default: return 0;
    }
    return 1;
}

void CostRowList::onItemActivate()
{
    // Activating a heading on its own yields no rows and therefore no request.
    const std::vector<int> rows = selectedRows();
    if (rows.empty() || !request)
        return;
    request(rows.size() == 1 && table.row(rows.front())->held() ? RequestBooked : RequestAdjust);
}

// Sets or clears the held mark on the selected rows. Rows already in the wanted state are skipped;
// for the others the flag and the image change together, so the list needs no rebuild.
void CostRowList::setHeld(int held)
{
    for (int line = firstSelected(); line >= 0; line = nextItem(line, LVNI_SELECTED)) {
        CostRow* row = table.row(rowOf(line));
        if (!row || row->held() == held)
            continue;
        row->extraFlag = held;
        setItemImage(line, held ? 0 : -1);
    }
}

int CostRowList::adjustSelected(DistributionWeights& weights)
{
    const std::vector<int> rows = selectedRows();
    if (rows.empty())
        return 0;
    AdjustRowsDialog dialog(this, table, weights, rows);
    dialog.run(1);
    if (!dialog.accepted)
        return 0;
    // Refilled line by line instead of rebuilt, which leaves the selection and scroll position
    // alone.
    for (int line = firstSelected(); line >= 0; line = nextItem(line, LVNI_SELECTED))
        fillLine(line);
    // The page compares the typed total with the table's total straight after this returns, so the
    // total has to be computed before that.
    table.computeTotal();
    return 1;
}

int CostRowList::editBookedAmount()
{
    const std::vector<int> rows = selectedRows();
    const int line = firstSelected();
    // Exactly one line may be selected, not just one row. With a heading selected above the row,
    // firstSelected would give the heading, and the refill below would go to the wrong line.
    if (rows.size() != 1 || nextItem(line, LVNI_SELECTED) >= 0)
        return 0;
    BookedAmountDialog dialog(this, table, rows.front());
    dialog.run(1);
    if (!dialog.accepted)
        return 0;
    fillLine(line);
    return 1;
}

// Asks first; any answer but Yes returns 0, and the page then leaves the table's changed mark as
// it was.
int CostRowList::resetSelected()
{
    Dictionary& dictionary = TheDictionary();
    String question;
    question.format("%s?", dictionary.text(MsgResetSelected));
    if (FoundationMessage(question.c_str(), dictionary.text(MsgResetTitle), MB_YESNO | MB_ICONWARNING) != IDYES)
        return 0;
    ResetCostRows(table, selectedRows(), false);
    for (int line = firstSelected(); line >= 0; line = nextItem(line, LVNI_SELECTED))
        fillLine(line);
    return 1;
}

// ------------------------------------------------------------------------------------------------
// The cost rows page

CostRowsPage::CostRowsPage(PropertySheet* sheet, CostDetailTable& table, CostDetailSettings& settings)
    : AnchoredPage(sheet, ResourceRef(TemplateId), TheDictionary().text(MsgRowsPage)), table(table),
      settings(settings)
{
}

// Creates the controls over the page's variables: load() shows a variable in its control and
// save() reads it back. The request callback is set before the first rebuild, which also creates
// the columns.
int CostRowsPage::onInit(WindowMessage&)
{
    list = new CostRowList(this, ItemList, table, settings.columns);
    ListView_SetExtendedListViewStyle(list->handle(), LVS_EX_FULLROWSELECT);
    // Image 0 marks a held row.
    list->setSmallImages(new ImageList(IntPoint(14, 14), ILC_MASK | ILC_COLOR24, 1, 1), true);
    list->smallImageList()->addBitmap(new Bitmap(ResourceRef(PictureHeld)), nullptr, true, Colour(192, 192, 192));
    shownPercentages = table.showWithPercentages;
    percentages = new RadioGroup(this, ItemPercentages, ItemWithout, ItemWith, &shownPercentages);
    percentages->load();
    percentages->onClick(this, &CostRowsPage::onPercentages);
    grouping = table.groupAlike;
    groupAlike = new CheckBox(this, ItemGroupAlike, &grouping);
    groupAlike->load();
    onButton(this, &CostRowsPage::onGroupAlike, ItemGroupAlike);
    // The typed total starts at 0 as well, so the two agree and Apply does not flash before
    // showTotal has run.
    table.total = 0.0;
    totalEdit = new NumberEdit(this, ItemTotal, &typed, 2, 2, -1e15, 1e15);
    totalEdit->onChange(this, &CostRowsPage::onTotalTyped);
    apply = new PushButton(this, ItemApply);
    reset = new PushButton(this, ItemReset);
    onButton(this, &CostRowsPage::onApply, ItemApply);
    onButton(this, &CostRowsPage::onReset, ItemReset);
    onButton(this, &CostRowsPage::onColumns, ItemColumns);
    onButton(this, &CostRowsPage::onPrint, ItemPrint);
    groupBy = new ComboBox(this, ItemGroupBy, &groupField);
    groupBy->setByData(true);
    // The field id is stored as the entry's data, and setByData makes the combo exchange that id
    // with groupField instead of a position in the list.
    for (int field : GroupFields())
        groupBy->addString(FilterTerm(field).displayText().c_str(), field);
    groupBy->addString(TheDictionary().text(MsgNoGrouping), 0);
    groupBy->load();
    // A field the catalogue does not have: no grouping, and the combo says so.
    if (groupBy->findData(groupField) < 0) {
        groupField = 0;
        groupBy->selectData(0);
    }
    groupBy->onSelect(this, &CostRowsPage::onGroupBy);
    list->request = [this](int code) { onRequest(code); };
    list->rebuild(groupField, false);
    for (const auto& [id, edges] : std::initializer_list<std::pair<int, unsigned>>{
             {ItemGroupBy, PageAnchors::Left | PageAnchors::Top},
             {ItemColumns, PageAnchors::Top | PageAnchors::Right},
             {ItemPrint, PageAnchors::Top | PageAnchors::Right},
             {ItemList, PageAnchors::Left | PageAnchors::Top | PageAnchors::Right | PageAnchors::Bottom},
             {ItemPercentages, PageAnchors::Left | PageAnchors::Bottom},
             {ItemWithout, PageAnchors::Left | PageAnchors::Bottom},
             {ItemWith, PageAnchors::Left | PageAnchors::Bottom},
             {ItemGroupAlike, PageAnchors::Left | PageAnchors::Bottom},
             {ItemReset, PageAnchors::Left | PageAnchors::Bottom},
             {5143, PageAnchors::Left | PageAnchors::Bottom},
             {ItemTotal, PageAnchors::Right | PageAnchors::Bottom},
             {ItemApply, PageAnchors::Right | PageAnchors::Bottom}
         })
        anchors.hold(handle(), id, edges);
    return 1;
}


// Keeps the listed fields that the table registry knows. Field 229 also needs a cost table that
// compares difficulty, so it drops out when the database gives none.
std::vector<int> CostRowsPage::GroupFields()
{
    std::vector<int> fields;
    const CostTable* costs = CostsOf(GetDatabase());
    for (int field : {229, 236, 284, 238, 285, 295, 40, 480, 5, 286, 41, 282, 283})
        if ((field != 229 || (costs && costs->sameCostingComparesDifficulty)) && GetTableRegistry().find(field))
            fields.push_back(field);
    return fields;
}

int CostRowsPage::onGroupBy(WindowMessage&)
{
    groupBy->save();
    rebuildUnseen(false);
    return 1;
}

// Deleting and inserting many lines would repaint each time, so drawing is switched off meanwhile.
// Switching it on again does not repaint by itself, hence the InvalidateRect.
void CostRowsPage::rebuildUnseen(bool columnsChanged)
{
    SendMessageA(list->handle(), WM_SETREDRAW, FALSE, 0);
    list->rebuild(groupField, columnsChanged);
    SendMessageA(list->handle(), WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list->handle(), nullptr, TRUE);
}

int CostRowsPage::onColumns(WindowMessage&)
{
    Dictionary& dictionary = TheDictionary();
    PropertySheet sheet(this, dictionary.text(MsgColumnsCaption), PSH_NOAPPLYNOW, true);
    // The dialog edits settings.columns, the very set the list refers to. No copying back is
    // needed, but the list's columns no longer match once it has changed and must be created anew.
    auto* choice = new SelectionDialog(&sheet, settings.columns, dictionary.text(MsgColumnsCaption));
    sheet.addPage(choice);
    sheet.setExtraButton(dictionary.text(MsgDefaultButton));
    sheet.setInitialSize(IntPair(246, 148));
    sheet.setMinTrackSize(IntPair(128, 132));
    sheet.run(1);
    // The page is asked while the sheet that holds it is still in scope.
    if (choice->changed())
        rebuildUnseen(true);
    return 1;
}

int CostRowsPage::onPrint(WindowMessage&)
{
    HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    Dictionary& dictionary = TheDictionary();
    TablePrintout printout(dictionary.text(MsgSheetCaption));
    if (const Job* job = table.jobOf())
        AddCostDetailJobHead(printout, *job);
    // This local text hides the page's integer member of the same name.
    String grouping = groupBy->text();
    if (grouping.isEmpty())
        grouping = dictionary.text(MsgNoGrouping);
    printout.printf("\n%s: %s\n", dictionary.text(MsgGroupByLabel), grouping.c_str());
    printout.printf("%s\n", dictionary.text(table.showWithPercentages ? MsgWithPercentages : MsgWithoutPercentages));
    printout.separator();
    printout.grid(CostDetailListGrid(*list));
    SetCursor(previous);
    ShowTablePrintout(this, printout);
    return 1;
}

// Carries out what the list asked for. A handler that was cancelled answers 0, and the table is
// then not marked changed. Hold and Release count as a change even if each selected row already
// had that state.
void CostRowsPage::onRequest(int code)
{
    int changed = 0;
    switch (code) {
    case CostRowList::RequestAdjust: changed = list->adjustSelected(weights); break;
    case CostRowList::RequestBooked: changed = list->editBookedAmount(); break;
    case CostRowList::RequestHold: list->setHeld(1); changed = 1; break;
    case CostRowList::RequestRelease: list->setHeld(0); changed = 1; break;
    case CostRowList::RequestReset: changed = list->resetSelected(); break;
    default: break;
    }
    if (changed) {
        table.changed = 1;
        updateIndicator();
    }
}

// Refreshes the page each time it is shown, since other pages work on the same table. Before the
// table is initialised, or without a list, only the base class acts.
int CostRowsPage::onSetActive()
{
    if (!table.initialised || !list)
        return AnchoredPage::onSetActive();
    // The first showing goes through onPercentages, because that also sets the total field and the
    // two buttons to their proper state. When the table's flag has come to differ from the page's
    // choice, the same path writes the page's choice back to the table.
    if (firstActivation || shownPercentages != table.showWithPercentages) {
        firstActivation = false;
        percentages->load();
        list->setFocus();
        WindowMessage none{};
        onPercentages(none);
    } else {
        list->rebuildGrouped();
        showTotal();
    }
    return AnchoredPage::onSetActive();
}

// Takes over the choice between showing with and without percentages. Without them a new total
// cannot be entered: the field becomes read-only, and Apply and Reset are disabled. onSetActive
// calls it with an empty message, so it must not rely on the message's contents.
int CostRowsPage::onPercentages(WindowMessage&)
{
    percentages->save();
    table.showWithPercentages = shownPercentages;
    list->rebuildGrouped();
    showTotal();
    totalEdit->setReadOnly(!table.showWithPercentages);
    apply->enable(table.showWithPercentages != 0);
    reset->enable(table.showWithPercentages != 0);
    return 1;
}

int CostRowsPage::onGroupAlike(WindowMessage&)
{
    groupAlike->save();
    if (table.setGroupAlike(grouping))
        list->rebuildGrouped();
    return 1;
}

// Overwrites the typed value with the computed total. A total that was typed but not applied is
// therefore lost on returning to the page, on switching percentages and after a reset.
void CostRowsPage::showTotal()
{
    typed = table.computeTotal();
    totalEdit->load();
    updateIndicator();
}

int CostRowsPage::onTotalTyped(WindowMessage&)
{
    totalEdit->save();
    updateIndicator();
    return 1;
}

void CostRowsPage::updateIndicator()
{
    // Apply flashes while the typed total differs from the table's by what two decimals show:
    // against 100.00, a value of 100.004 does not count but 100.006 does.
    if (SheetCents(typed) != SheetCents(table.total)) {
        // Typing calls this on each change; starting again every time would restart the blinking.
        if (!apply->isFlashing())
            apply->startFlash(BlinkMs);
    } else {
        apply->stopFlash();
    }
}

int CostRowsPage::onApply(WindowMessage&)
{
    totalEdit->save();
    apply->stopFlash();
    const double wanted = typed;
    if (SheetCents(wanted) != SheetCents(table.total)) {
        std::vector<int> rows = list->selectedRows();
        if (rows.empty()) {
            Dictionary& dictionary = TheDictionary();
            String question;
            question.format("%s?", dictionary.text(MsgTakeAllRows));
            if (table.rowCount() > 0 &&
                FoundationMessage(question.c_str(), dictionary.text(MsgApplyTitle), MB_YESNO | MB_ICONQUESTION) == IDYES)
                for (int r = 0; r < table.rowCount(); ++r)
                    rows.push_back(r);
        }
        if (!rows.empty()) {
            // The weights belong to the page and are also passed to the row adjustment, so both
            // dialogs start from the same values.
            DistributionWeightsDialog dialog(this, weights);
            dialog.run(1);
            DistributionMessages prompts;
            if (dialog.accepted && table.distributeAmount(rows, wanted - table.total, &weights, prompts)) {
                list->rebuildGrouped();
                table.changed = 1;
            }
        }
    }
    // Runs on every path, so after a refusal or a cancelled dialog the field shows the table's
    // real total again.
    showTotal();
    return 1;
}

int CostRowsPage::onReset(WindowMessage&)
{
    Dictionary& dictionary = TheDictionary();
    String question;
    question.format("%s?", dictionary.text(MsgResetAll));
    if (FoundationMessage(question.c_str(), dictionary.text(MsgResetTitle), MB_YESNO | MB_ICONWARNING) != IDYES)
        return 1;
    // Takes in every row of the table, including rows without a first item, which have no line in
    // the list.
    std::vector<int> rows;
    for (int r = 0; r < table.rowCount(); ++r)
        rows.push_back(r);
    ResetCostRows(table, rows, true);
    list->rebuildGrouped();
    showTotal();
    table.changed = 1;
    return 1;
}

int CostRowsPage::validate()
{
    if (const int refused = CaptionedDialog::validate())
        return refused;
    // Called only once the base class has accepted the input. The sheet's window and the list
    // still exist here, so placement and column widths can be read.
    if (closing)
        closing();
    return 0;
}

void CostRowsPage::storeColumnWidths()
{
    if (list && list->handle())
        list->storeColumnWidths();
}

// ------------------------------------------------------------------------------------------------
// The sheet

CostDetailDialog::CostDetailDialog(Window* owner, Job& job, const std::vector<int>* selection, const char* settingsPath)
    : PropertySheet(owner, TheDictionary().text(MsgSheetCaption), PSH_NOAPPLYNOW, false),
      settingsPath(settingsPath ? settingsPath : "")
{
    // Asks the member, which is empty for a null path as well; the parameter of the same name may
    // be null.
    if (this->settingsPath.isEmpty())
        settings.setDefaults();
    else
        settings.load(this->settingsPath.c_str(), WorkArea());
    table.setJob(&job);
    // Stands outside the branch because selection points to it until the loop below is done.
    std::vector<int> all;
    if (!selection) {
        for (int i = 0; i < job.itemCount(); ++i)
            all.push_back(i);
        selection = &all;
    }
    // The table keeps job item indexes, not positions in the selection: from 0, 3 and 5 with item
    // 3 absent in the current revision, the entries become 0 and 5.
    for (int index : *selection) {
        const JobItem* item = job.itemAt(index);
        if (item && !item->isAbsentInRevision(job.currentRevision))
            table.entries.push_back(index);
    }
    summaryPage = new CostSummaryPage(this, table);
    addPage(summaryPage);
    addPage(new ItemNumberingDialog(this, job));
    addPage(new FixedCostsPage(this, table));
    rowsPage = new CostRowsPage(this, table, settings);
    addPage(rowsPage);
}

// Builds the rows, runs the sheet and, if it was accepted, writes the table to the job. The inner
// block ends the status popup before the sheet opens.
bool CostDetailDialog::runSheet()
{
    {
        // The rows are built before the sheet shows, so that every page finds them on its first showing;
        // a status popup over the owner tells how far the building is.
        HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
        // The popup's size is in dialog units: a quarter of the base width across and an eighth of
        // the base height down. With a base of 8 by 16, 148 by 64 units become 296 by 128 pixels.
        const LONG base = GetDialogBaseUnits();
        StatusPopup status(parent(), TheDictionary().text(MsgPreparing),
                           IntPoint(148 * LOWORD(base) / 4, 64 * HIWORD(base) / 8), 0, -1);
        status.show();
        // Redrawing for every step would slow the building, so the bar moves on multiples of 64
        // and at the end: of 150 steps, 64, 128 and 150 are shown while 65 is not.
        table.update(0, [&status](int done, int count) {
            if (done == count || done % 64 == 0)
                status.setProgress(count, done);
        });
        SetCursor(previous);
    }
    rowsPage->closing = [this] { keepPlacementAndSettings(); };
    // The rows page is the one the estimator works on; the fixed costs page is a tab away.
    setStartPage(-1);
    run(1);
    const bool accepted = allAccepted() != 0;
    if (accepted)
        table.applyToJob();
    // Catches an ending that went through neither validate nor onClose. If the window is gone by
    // now, the placement and widths are left as they were, and the settings are still saved.
    if (!settled)
        keepPlacementAndSettings();
    return accepted;
}

int CostDetailDialog::onInit(WindowMessage& m)
{
    const int answer = PropertySheet::onInit(m);
    // The system sheet centres itself after its initialisation: the frame and the stored place come
    // afterwards.
    if (handle())
        PostMessageA(handle(), MsgDeferredCall, 0, PlaceLater);
    return answer;
}

int CostDetailDialog::onMessage(WindowMessage& m)
{
    switch (m.message) {
    case WM_SIZE:
        layOut();
        return 0;
    case WM_GETMINMAXINFO:
        // Until onDeferred has measured the starting window there is no minimum to impose.
        if (startWindow.cx > 0) {
            auto* info = reinterpret_cast<MINMAXINFO*>(m.lParam);
            info->ptMinTrackSize.x = startWindow.cx;
            info->ptMinTrackSize.y = startWindow.cy;
            return 1;
        }
        return 0;
    default:
        return PropertySheet::onMessage(m);
    }
}

// Places the tab control, buttons and pages for the present client size. It works from the sizes
// recorded at the start, not from the last ones, so repeated resizing adds up no errors.
void CostDetailDialog::layOut()
{
    HWND window = handle();
    HWND tab = window ? PropSheet_GetTabControl(window) : nullptr;
    // Sizes reported before onDeferred has recorded the starting layout are ignored, as there is
    // nothing to measure from.
    if (!tab || startClient.cx <= 0)
        return;
    RECT client{};
    GetClientRect(window, &client);
    // From a starting width of 500, a client width of 620 gives 120: the tab control grows by that
    // much and the buttons move right by it. The clamp to 0 keeps the layout in place while the
    // client area is smaller, as when minimised or while the frame is being changed.
    const int dx = std::max(0, int(client.right - startClient.cx));
    const int dy = std::max(0, int(client.bottom - startClient.cy));
    SetWindowPos(tab, nullptr, 0, 0, startTab.right - startTab.left + dx, startTab.bottom - startTab.top + dy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (const auto& [button, start] : startButtons)
        SetWindowPos(button, nullptr, start.left + dx, start.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (int i = 0; i < pageCount(); ++i)
        if (HWND shown = page(i)->handle())
            FitPageToSheet(shown);
    InvalidateRect(window, nullptr, TRUE);
}

// Gives the sheet its sizing frame and stored place. The order matters: client area, tab and
// buttons are measured first, then the frame changes, then the window grows to make up for it, and
// only then is its smallest size taken.
void CostDetailDialog::onDeferred(LPARAM code)
{
    HWND window = handle();
    if (code != PlaceLater || !window) {
        PropertySheet::onDeferred(code);
        return;
    }
    // The frame that lets the estimator enlarge the sheet; the sizes it starts from.
    RECT client{}, outer{};
    GetClientRect(window, &client);
    startClient = SIZE{client.right, client.bottom};
    if (HWND tab = PropSheet_GetTabControl(window)) {
        GetWindowRect(tab, &startTab);
        // Maps the two corners from screen to client coordinates, which is what SetWindowPos
        // expects for child windows in layOut.
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&startTab), 2);
    }
    for (int id : {IDOK, IDCANCEL, IDHELP, 0x3021})
        if (HWND button = GetDlgItem(window, id)) {
            RECT r{};
            GetWindowRect(button, &r);
            MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
            startButtons.emplace_back(button, r);
        }
    SetWindowLongPtrA(window, GWL_STYLE, GetWindowLongPtrA(window, GWL_STYLE) | WS_THICKFRAME | WS_MAXIMIZEBOX);
    // Windows keeps the old frame metrics after a style change until SWP_FRAMECHANGED makes it
    // recalculate them, so the measuring below depends on this call.
    SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // If the client width was 500 and is now 490, grow is 10, and an outer width of 516 becomes
    // 526.
    GetClientRect(window, &client);
    GetWindowRect(window, &outer);
    // The thicker frame takes from the client area: the window grows to keep it.
    const int grow = int(startClient.cx - client.right), growY = int(startClient.cy - client.bottom);
    SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left + grow, outer.bottom - outer.top + growY,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    GetWindowRect(window, &outer);
    startWindow = SIZE{outer.right - outer.left, outer.bottom - outer.top};
    // The stored size is raised to the starting size where it is smaller: a stored width of 300
    // against a start of 526 opens at 526.
    if (settings.hasRect())
        SetWindowPos(window, nullptr, settings.windowRect.left, settings.windowRect.top,
                     std::max(int(startWindow.cx), settings.windowRect.right - settings.windowRect.left),
                     std::max(int(startWindow.cy), settings.windowRect.bottom - settings.windowRect.top),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    // Maximised after the stored rectangle is set, so that restoring the window returns it to that
    // place.
    if (settings.maximised)
        ShowWindow(window, SW_MAXIMIZE);
}

// Handles a request to close without accepting. Once the table is initialised the user is asked
// first, and any answer but Yes returns 1 and ends the request there. An untouched table closes
// without a question.
int CostDetailDialog::onClose(WindowMessage& m)
{
    if (table.initialised) {
        Dictionary& dictionary = TheDictionary();
        String question;
        question.format("%s\n\n%s", dictionary.text(MsgCloseAsk), dictionary.text(MsgContinueAsk));
        if (FoundationMessage(question.c_str(), dictionary.text(MsgCloseTitle), MB_YESNO | MB_ICONWARNING) != IDYES)
            return 1;
        HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
        table.restoreCostTablePercentages();
        SetCursor(previous);
    }
    if (const int refused = PropertySheet::onClose(m))
        return refused;
    keepPlacementAndSettings();
    return 0;
}

// Can run more than once, for instance when OK is tried again; each run replaces what the last one
// stored. The settled mark tells runSheet that nothing is left to do.
void CostDetailDialog::keepPlacementAndSettings()
{
    settled = true;
    if (HWND window = handle()) {
        RECT r{};
        GetWindowRect(window, &r);
        // The state goes along with the rectangle, because a maximised or minimised window does
        // not report its normal place.
        const CostDetailSettings::Shown shown = IsZoomed(window)   ? CostDetailSettings::ShownMaximised
                                               : IsIconic(window) ? CostDetailSettings::ShownMinimised
                                                                  : CostDetailSettings::ShownNormal;
        settings.takePlacement(IntRect(r.left, r.top, r.right, r.bottom), shown);
    }
    // Has to come before the save, or the file would get the old widths.
    if (rowsPage)
        rowsPage->storeColumnWidths();
    // Without a path the settings came from the defaults, and they are not written anywhere.
    if (!settingsPath.isEmpty())
        settings.save(settingsPath.c_str(), WorkArea());
}
