/*
 * Shows the summed costs of a cost detail table in a list and a group table, prints them, and
 * starts the rate and supplier changes that alter them. The choices of cost group and difficulty
 * records become one filter, which refresh() hands to both the list and the group totals. Changes
 * run the other way: a dialog or supplier move alters the data, then recost() updates the table
 * and refreshes the page. Supplier numbers travel in the item data of the list's lines. The two
 * selection dialogs write their result through a reference, so the caller's variable must outlive
 * them.
 */
#include "costing/detail/windows/CostSummaryPage.h"

#include "controls/Button.h"
#include "controls/ComboBox.h"
#include "controls/MessageWindow.h"
#include "controls/StaticText.h"
#include "costing/detail/SupplierMove.h"
#include "costing/detail/windows/CostDetailPrinting.h"
#include "costing/detail/windows/PageAnchors.h"
#include "costing/detail/windows/RateDialogs.h"
#include "costing/tables/CostPickers.h"
#include "costing/tables/CostRecordOrdering.h"
#include "database/Database.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "framework/Menu.h"
#include "jobs/JobItem.h"
#include "tables/materials/CostTable.h"
#include "tables/materials/SupplierTable.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>

namespace {

enum : int {
    MsgSummaryPage = 2993, MsgSummaryAll = 2995, MsgSummaryListText = 3138, MsgSummaryClass = 8290,
    MsgChangeSupplier = 3141, MsgNotListed = 3142, MsgNotListedBy = 3143, MsgMoveContinue = 3135,
    MsgAttentionTitle = 290, MsgSupplierPrompt = 2931, MsgNoneChoice = 38, MsgChooseDifficulties = 4093,
    MsgFabricationHours = 2712, MsgInstallationHours = 2715, MsgCurrency = 2196, MsgSummaryPrintout = 3144,
    MsgGroupHeading = 3079, MsgDifficultyLabel = 2646, MsgFabricationMarkup = 3021, MsgInstallationMarkup = 3022,
    MsgFinalMarkup = 2742
};
enum : int { CmdChangeSupplier = 5844 };

constexpr uint32_t SummaryMinutes = 0x20100;
constexpr uint32_t SummaryHours = 0x20200;

// The position in this array is the column number that fillSimple() writes to, so a heading added
// or moved here needs the same change there.
const int SimpleHeadings[] = {MsgSummaryClass, 3072, 3139, 3073, 3074, 2861, 3140, 3075, 2994};
// Goes with DetailedFormats entry by entry and with the column numbers in fillDetailed(); all
// three must change together.
const int DetailedHeadings[] = {MsgSummaryClass, 16, 1237, 1193, 2860, 4620, 4619, 3140, 4621, 4622, 3075};
const int DetailedFormats[] = {LVCFMT_LEFT, LVCFMT_LEFT, LVCFMT_RIGHT, LVCFMT_LEFT, LVCFMT_RIGHT, LVCFMT_RIGHT,
                               LVCFMT_CENTER, LVCFMT_RIGHT, LVCFMT_RIGHT, LVCFMT_CENTER, LVCFMT_RIGHT};

// Without a cost table the answer is false, so the page falls back to the simple layout.
bool SummarySplitMode()
{
    const CostTable* costs = CostsOf(GetDatabase());
    return costs && costs->extendedCosting();
}

String SummaryMoney(double value)
{
    String text;
    text.formatNumber(value, 2, 2, true, false);
    return text;
}

String SummaryCurrency(double value)
{
    String text;
    text.format("%s %s", DictionaryText(MsgCurrency), SummaryMoney(value).c_str());
    return text;
}

String SummaryPercent(double value, int decimals)
{
    String number;
    number.formatNumber(value, 0, decimals, false, false);
    String text;
    // The percent sign is passed as a character argument, which keeps a bare % out of the format
    // string.
    text.format("%s%c", number.c_str(), '%');
    return text;
}

// Minutes as hours and minutes with the hour unit's name.
String SummaryHoursText(double minutes)
{
    Units units = CurrentUnits();
    String text;
    FormatHoursMinutes(text, units.convert(minutes, UnitCode(SummaryMinutes), UnitCode(SummaryHours)), 1);
    const String name = units.unitName(UnitCode(SummaryHours));
    if (!name.isEmpty())
        text.appendFormat(" %s", name.c_str());
    return text;
}

} // namespace

// ------------------------------------------------------------------------------------------------
// The summary list

CostSummaryList::CostSummaryList(Window* page, int itemId, CostDetailTable& table)
    : ListView(page, itemId), table(table)
{
    setText(DictionaryText(MsgSummaryListText));
    onCommand(this, &CostSummaryList::onChangeSupplier, CmdChangeSupplier);
}

// Rebuilds the lines from the table. Line numbers may differ afterwards, so the selection is
// carried over by the text of column 0: the first line with the same text is selected, and if none
// matches nothing is reselected.
void CostSummaryList::fill(const CostSummaryFilter& filter)
{
    const int current = firstSelected();
    const String currentText = current >= 0 ? cellText(current, 0) : String();
    deleteAllItems(false);
    const bool split = SummarySplitMode();
    // The two layouts differ in number and meaning of columns (9 against 11), so a switch of mode
    // drops them all and the block below inserts the new set. While the mode stays the same the
    // columns are kept.
    if (columnCount() > 0 && split != detailed)
        while (columnCount() > 0)
            deleteColumn(0);
    detailed = split;
    if (columnCount() == 0) {
        const int* headings = detailed ? DetailedHeadings : SimpleHeadings;
        const int count = detailed ? int(std::size(DetailedHeadings)) : int(std::size(SimpleHeadings));
        for (int c = 0; c < count; ++c)
            insertColumn(c, DictionaryText(headings[c]), 80, detailed ? DetailedFormats[c] : c == 0 ? LVCFMT_LEFT : LVCFMT_RIGHT, -1);
    }
    if (detailed)
        fillDetailed(filter);
    else
        fillSimple(filter);
    // Runs after the lines are in; the 80 given at insertion is just a starting width.
    fitColumns(0, columnCount() - 1);
    if (!currentText.isEmpty())
        for (int line = 0; line < itemCount(); ++line)
            if (cellText(line, 0).equals(currentText)) {
                selectOnly(itemIndex(line), true);
                break;
            }
    InvalidateRect(handle(), nullptr, TRUE);
}

void CostSummaryList::fillSimple(const CostSummaryFilter& filter)
{
    const CostClassSummary summary = SummariseByCostClass(table, filter);
    for (const CostClassLine& line : summary.lines) {
        // The supplier index is stored in the item's data pointer itself, not as an address.
        // selectedSupplier() and supplierIndexes() cast it back, so nothing may dereference or
        // free it.
        const int at = insertItem(new ListViewItem(this, line.text.c_str(), -1, reinterpret_cast<void*>(intptr_t(line.supplier))), -1);
        setItemText(at, 1, SummaryMoney(line.material).c_str());
        setItemText(at, 2, SummaryPercent(line.rate, 2).c_str());
        setItemText(at, 3, SummaryMoney(line.fabrication).c_str());
        setItemText(at, 4, SummaryMoney(line.installation).c_str());
        setItemText(at, 5, SummaryMoney(line.raw).c_str());
        setItemText(at, 6, SummaryMoney(line.markUp()).c_str());
        setItemText(at, 7, SummaryMoney(line.total).c_str());
        setItemText(at, 8, SummaryPercent(summary.share(line), 0).c_str());
    }
}

void CostSummaryList::fillDetailed(const CostSummaryFilter& filter)
{
    Units units = CurrentUnits();
    for (const CostSummaryLine& line : SummariseBySource(table, filter)) {
        // Lines of this layout carry a null data pointer, which reads back as supplier 0. That is
        // why supplierIndexes() comes back empty and no supplier can be changed while the detailed
        // layout is shown.
        const int at = insertItem(new ListViewItem(this, line.name.c_str(), -1, nullptr), -1);
        setItemText(at, 1, line.detail.c_str());
        // A zero quantity leaves quantity, unit and unit price (columns 2 to 4) blank, while the
        // cost and price columns are still filled.
        if (line.quantity != 0.0) {
            String quantity;
            // A quantity in the hour unit is already in hours, so it is formatted as hours and
            // minutes without the conversion that SummaryHoursText() makes from minutes.
            if (line.unit == UnitCode(SummaryHours))
                FormatHoursMinutes(quantity, line.quantity, 1);
            else
                quantity.formatNumber(line.quantity, 0, 1, true, false);
            setItemText(at, 2, quantity.c_str());
            setItemText(at, 3, units.unitName(line.unit).c_str());
            setItemText(at, 4, SummaryCurrency(line.unitPrice).c_str());
        }
        setItemText(at, 5, SummaryCurrency(line.cost).c_str());
        setItemText(at, 6, SummaryPercent(line.markUpPercent, 2).c_str());
        setItemText(at, 7, SummaryCurrency(line.profit).c_str());
        setItemText(at, 8, SummaryCurrency(line.price).c_str());
        setItemText(at, 9, SummaryPercent(line.secondPercent, 2).c_str());
        setItemText(at, 10, SummaryCurrency(line.finalPrice).c_str());
    }
}

// Collects the suppliers in the order of their first line. Lines carrying 5, 0, 2, 5 give 5 and 2:
// the 0 stands for no supplier and the repeat is dropped.
std::vector<int> CostSummaryList::supplierIndexes()
{
    std::vector<int> indexes;
    for (int line = 0; line < itemCount(); ++line)
        if (ListViewItem* item = itemAt(line)) {
            const int supplier = int(reinterpret_cast<intptr_t>(item->data));
            if (supplier != 0 && std::find(indexes.begin(), indexes.end(), supplier) == indexes.end())
                indexes.push_back(supplier);
        }
    return indexes;
}

int CostSummaryList::selectedSupplier()
{
    const int line = firstSelected();
    // The search for a further selected line starts after the first one. Finding one gives 0, so a
    // multiple selection counts as no supplier.
    if (line < 0 || nextItem(line, LVNI_SELECTED) >= 0)
        return 0;
    ListViewItem* item = itemAt(line);
    return item ? int(reinterpret_cast<intptr_t>(item->data)) : 0;
}

bool CostSummaryList::fillItemContextMenu(Menu& menu)
{
    // Returning false before adding anything leaves the menu without the command unless exactly
    // one line with a supplier is selected in the simple layout.
    if (detailed || selectedSupplier() == 0)
        return false;
    menu.appendText(DictionaryText(MsgChangeSupplier), CmdChangeSupplier);
    return true;
}

int CostSummaryList::onChangeSupplier(WindowMessage&)
{
    // The selection is read again when the command arrives, and the callback is tested because
    // calling an empty std::function throws.
    if (const int supplier = selectedSupplier(); supplier != 0 && changeSupplier)
        changeSupplier(supplier);
    return 1;
}

// ------------------------------------------------------------------------------------------------
// The cost group table

int CostGroupPanel::drawItem(void* record)
{
    // The record is the DRAWITEMSTRUCT of an owner-drawn control. The text comes from cells, which
    // fillGroupTable() must have filled; with no cells just the background is painted.
    const auto* item = static_cast<const DRAWITEMSTRUCT*>(record);
    if (!item)
        return 0;
    HDC dc = item->hDC;
    const RECT area = item->rcItem;
    FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    // The font belongs to the parent window, so it is selected here and put back at the end but
    // not deleted. The pen below is created here and is deleted here.
    HGDIOBJ font = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(GetParent(item->hwndItem), WM_GETFONT, 0, 0)));
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    int units = 0;
    for (int w : widths)
        units += w;
    const int width = area.right - area.left;
    // The height is shared evenly by integer division: 5 rows in 103 pixels get 20 each and 3
    // pixels stay free at the bottom. The lower bound of 1 keeps rows from collapsing in a very
    // low panel, and the empty case avoids dividing by zero.
    const int lineHeight = cells.empty() ? 0 : std::max(1, int(area.bottom - area.top) / int(cells.size()));
    for (size_t r = 0; r < cells.size() && units > 0; ++r) {
        int x = area.left;
        const int top = area.top + int(r) * lineHeight;
        for (size_t c = 0; c < cells[r].size() && c < widths.size(); ++c) {
            // Widths are relative units. With 30 and seven times 10 the sum is 100, so in a panel
            // 500 pixels wide the first column gets 150 and the others 50. The loop condition on
            // units keeps this division from a zero sum.
            const int w = widths[c] * width / units;
            RECT cell{x + 2, top, x + w - 2, top + lineHeight};
            const bool right = c < rightAligned.size() && rightAligned[c];
            DrawTextA(dc, cells[r][c].c_str(), -1, &cell, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | (right ? DT_RIGHT : DT_LEFT));
            x += w;
        }
        // Rules are drawn under the headings and under the last row before the totals. With 5 rows
        // these are rows 0 and 3; written as r + 2 the test cannot wrap below zero as size() - 2
        // could.
        if (r == 0 || r + 2 == cells.size()) {
            MoveToEx(dc, area.left, top + lineHeight - 1, nullptr);
            LineTo(dc, area.right, top + lineHeight - 1);
        }
    }
    // The old pen goes back first, because GDI does not delete a pen that is still selected into a
    // device context.
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    SelectObject(dc, font);
    return 1;
}

// ------------------------------------------------------------------------------------------------
// The page

CostSummaryPage::CostSummaryPage(PropertySheet* sheet, CostDetailTable& table)
    : AnchoredPage(sheet, ResourceRef(TemplateId), TheDictionary().text(MsgSummaryPage)), table(table)
{
}

// Creates the wrappers for the template's controls and connects their handlers. No figures are
// computed here; the first ones come with onSetActive().
int CostSummaryPage::onInit(WindowMessage&)
{
    list = new CostSummaryList(this, ItemList, table);
    ListView_SetExtendedListViewStyle(list->handle(), LVS_EX_FULLROWSELECT);
    // The list knows the supplier of its selected line but not how to move it, so the command is
    // handed back to the page through this callback.
    list->changeSupplier = [this](int from) { onChangeSupplier(from); };
    // The combo is bound to costGroup, and its entries carry 0 to 2 for the groups and 3 for all
    // of them. The initial value 3 therefore corresponds to the last entry added below.
    groupCombo = new ComboBox(this, ItemGroup, &costGroup);
    groupCombo->setByData(true);
    for (int group = 0; group < 3; ++group)
        groupCombo->addString(JobItem::costGroupName(group).c_str(), group);
    groupCombo->addString(DictionaryText(MsgSummaryAll), 3);
    groupCombo->load();
    groupCombo->onSelect(this, &CostSummaryPage::onGroup);
    // The picker is bound to pickerValue and not to difficultyChoice, so a new pick takes effect
    // for filter() when onDifficulty() copies it, after any selection dialog has closed.
    pickerValue = difficultyChoice;
    // The picker's own text for -1 says "unchanged"; here it stands for every record.
    picker = new CostRecordComboBox(this, ItemDifficulty, &pickerValue, nullptr, true, false, true);
    picker->addString(DictionaryText(MsgSummaryAll), DifficultyAll);
    picker->load();
    picker->onSelect(this, &CostSummaryPage::onDifficulty);
    costRates = new PushButton(this, ItemCostRates);
    onButton(this, &CostSummaryPage::onCostRates, ItemCostRates);
    onButton(this, &CostSummaryPage::onLabourRates, ItemLabourRates);
    onButton(this, &CostSummaryPage::onPrint, ItemPrint);
    fabricationText = new StaticText(this, ItemFabricationHours);
    installationText = new StaticText(this, ItemInstallationHours);
    panel = new CostGroupPanel(this, ItemPanel);
    // The list holds all four edges and so takes up a change in the page's height, while the
    // controls below it hold the bottom. The two hour texts share the width by halves.
    for (const auto& [id, edges] : std::initializer_list<std::pair<int, unsigned>>{
             {ItemGroup, PageAnchors::Left | PageAnchors::Top},
             {ItemDifficulty, PageAnchors::Left | PageAnchors::Top},
             {ItemList, PageAnchors::Left | PageAnchors::Top | PageAnchors::Right | PageAnchors::Bottom},
             {ItemFabricationHours, PageAnchors::Left | PageAnchors::Bottom | PageAnchors::FirstHalf},
             {ItemInstallationHours, PageAnchors::Left | PageAnchors::Bottom | PageAnchors::SecondHalf},
             {ItemCostRates, PageAnchors::Left | PageAnchors::Bottom},
             {ItemLabourRates, PageAnchors::Left | PageAnchors::Bottom},
             {ItemGroupBox, PageAnchors::Left | PageAnchors::Right | PageAnchors::Bottom},
             {ItemPanel, PageAnchors::Left | PageAnchors::Right | PageAnchors::Bottom},
             {ItemPrint, PageAnchors::Right | PageAnchors::Bottom}
         })
        anchors.hold(handle(), id, edges);
    return 1;
}


int CostSummaryPage::onSetActive()
{
    // The figures are rebuilt each time the page is activated, so changes made to the table in the
    // meantime show up. Before the table is initialised, or without a list, the page is activated
    // without touching them.
    if (table.initialised && list) {
        refresh();
        list->setFocus();
    }
    return AnchoredPage::onSetActive();
}

// Turns the stored choices into a filter. Choice 4 gives the single record 4, DifficultyChosen
// (-2) gives the records ticked in the dialog, and DifficultyAll (-1) matches neither branch, so
// no restriction by difficulty is set. With DifficultyChosen and an empty list, byDifficulty is
// still set.
CostSummaryFilter CostSummaryPage::filter() const
{
    CostSummaryFilter chosen;
    chosen.costGroup = costGroup;
    if (difficultyChoice >= 0) {
        chosen.byDifficulty = true;
        chosen.difficulties = {difficultyChoice};
    } else if (difficultyChoice == DifficultyChosen) {
        chosen.byDifficulty = true;
        chosen.difficulties = chosenDifficulties;
    }
    return chosen;
}

void CostSummaryPage::refresh()
{
    // The controls exist from onInit() on; a call before that does nothing.
    if (!list)
        return;
    HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    // One filter object serves the list and the group totals, so both show the same selection of
    // records.
    const CostSummaryFilter chosen = filter();
    list->fill(chosen);
    const CostGroupTotals totals = SumCostGroups(table, chosen);
    // The totals come in minutes. The public members keep them as plain numbers in hours, while
    // the texts below are formatted from the minutes again.
    fabricationHours = CurrentUnits().convert(totals.fabricationMinutes, UnitCode(SummaryMinutes), UnitCode(SummaryHours));
    installationHours = CurrentUnits().convert(totals.installationMinutes, UnitCode(SummaryMinutes), UnitCode(SummaryHours));
    // Must come before the panel is invalidated, since drawItem() reads the cells and widths set
    // here.
    fillGroupTable(totals);
    String line;
    // onPrint() reads this text back from the control, so the printout shows the hours of the last
    // refresh.
    line.format("%s: %s", DictionaryText(MsgFabricationHours), SummaryHoursText(totals.fabricationMinutes).c_str());
    fabricationText->setText(line);
    line.format("%s: %s", DictionaryText(MsgInstallationHours), SummaryHoursText(totals.installationMinutes).c_str());
    installationText->setText(line);
    InvalidateRect(panel->handle(), nullptr, TRUE);
    SetCursor(previous);
}

// Builds the panel's table: a heading row, one row for each of the three cost groups, and a totals
// row. Headings, cells, widths and alignment must agree in number and order, 8 columns normally
// and 9 in split mode.
void CostSummaryPage::fillGroupTable(const CostGroupTotals& totals)
{
    const bool split = SummarySplitMode();
    panel->cells.clear();
    // Split mode has one more column, for insulation. The label column gives up 10 units for it,
    // so the widths add up to 100 in both modes.
    panel->widths = split ? std::vector<int>{20, 10} : std::vector<int>{30};
    panel->rightAligned = split ? std::vector<int>{0, 1} : std::vector<int>{0};
    for (int c = 0; c < 7; ++c) {
        panel->widths.push_back(10);
        panel->rightAligned.push_back(1);
    }
    std::vector<String> headings;
    // 3188 is the heading of the insulation column. It is skipped outside split mode under the
    // same condition that leaves out the insulation cells in the rows below.
    for (int message : {3079, 3072, 3188, 3073, 3074, 2861, 3140, 3075, 2994})
        if (message != 3188 || split)
            headings.emplace_back(DictionaryText(message));
    panel->cells.push_back(headings);
    CostGroupTotals::Group sums;
    for (int group = 0; group < 3; ++group) {
        const CostGroupTotals::Group& g = totals.groups[group];
        std::vector<String> row{JobItem::costGroupName(group), SummaryMoney(g.material)};
        if (split)
            row.push_back(SummaryMoney(g.insulation));
        for (double value : {g.fabrication, g.installation, g.raw, g.markUp(), g.total})
            row.push_back(SummaryMoney(value));
        row.push_back(SummaryPercent(totals.share(group), 0));
        panel->cells.push_back(row);
        sums.material += g.material;
        sums.insulation += g.insulation;
        sums.fabrication += g.fabrication;
        sums.installation += g.installation;
        sums.raw += g.raw;
        sums.total += g.total;
    }
    std::vector<String> row{String(), SummaryMoney(sums.material)};
    if (split)
        row.push_back(SummaryMoney(sums.insulation));
    // The mark-up of the totals row is worked out by markUp() from the summed amounts, in the same
    // way as in a group's row, and is not itself added up.
    for (double value : {sums.fabrication, sums.installation, sums.raw, sums.markUp(), sums.total})
        row.push_back(SummaryMoney(value));
    // The totals row shows no share; the extra cell keeps it as long as the other rows.
    row.emplace_back();
    panel->cells.push_back(row);
}

int CostSummaryPage::onGroup(WindowMessage&)
{
    // save() writes the selected entry into costGroup, so it has to come before refresh(), which
    // reads costGroup through filter().
    groupCombo->save();
    refresh();
    // The cost rates button is disabled while group 2 is shown and enabled for 0, 1 and 3.
    costRates->enable(costGroup != 2);
    return 1;
}

int CostSummaryPage::onDifficulty(WindowMessage&)
{
    picker->save();
    if (pickerValue == DifficultyChosen) {
        // The dialog changes chosenDifficulties through the reference when it is accepted. If it
        // is cancelled the earlier list stays, and the choice below still becomes DifficultyChosen
        // with that list.
        DifficultySelectDialog dialog(this, chosenDifficulties);
        dialog.run(1);
    }
    difficultyChoice = pickerValue;
    refresh();
    return 1;
}

int CostSummaryPage::onCostRates(WindowMessage&)
{
    CostTable* costs = CostsOf(GetDatabase());
    if (!costs)
        return 1;
    // The dialog gets the suppliers that the list shows at this moment, so its scope follows the
    // current filter and layout.
    RateEditorDialog dialog(this, *costs, SuppliersOf(GetDatabase()), list->supplierIndexes());
    dialog.run(1);
    if (dialog.accepted)
        recost(0);
    return 1;
}

int CostSummaryPage::onLabourRates(WindowMessage&)
{
    CostTable* costs = CostsOf(GetDatabase());
    if (!costs)
        return 1;
    LabourRateDialog dialog(this, *costs);
    dialog.run(1);
    // The table is recosted just when the dialog was accepted. This one passes 1, which recosts
    // the job, whereas the cost rates dialog passes 0.
    if (dialog.accepted)
        recost(1);
    return 1;
}

// Prints the page as it stands: hour texts, list lines and group cells are taken from the
// controls, not computed again. The mark-up percentages are read from the cost table at the time
// of printing.
int CostSummaryPage::onPrint(WindowMessage&)
{
    HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    TablePrintout printout(DictionaryText(MsgSummaryPrintout));
    if (const Job* job = table.jobOf())
        AddCostDetailJobHead(printout, *job);
    printout.printf("\n%s: %s\n", DictionaryText(MsgGroupHeading),
                    costGroup == 3 ? DictionaryText(MsgSummaryAll) : JobItem::costGroupName(costGroup).c_str());
    CostTable* costs = CostsOf(GetDatabase());
    String records;
    if (difficultyChoice == DifficultyAll) {
        records = DictionaryText(MsgSummaryAll);
    } else {
        // A single choice is wrapped in a vector of one, so one loop writes both cases.
        const std::vector<int> chosen = difficultyChoice == DifficultyChosen ? chosenDifficulties : std::vector<int>{difficultyChoice};
        for (int index : chosen) {
            // Index 0, or an index without a record, prints the text for none. Indexes 0 and 3
            // give that text, a comma and the name of record 3.
            const CostRecord* record = costs && index > 0 ? costs->record(index, true) : nullptr;
            records.appendFormat("%s%s", records.isEmpty() ? "" : ", ", record ? record->name.c_str() : DictionaryText(MsgNoneChoice));
        }
    }
    printout.printf("%s: %s\n", DictionaryText(MsgDifficultyLabel), records.c_str());
    printout.printf("\n%s\n", fabricationText->text().c_str());
    if (costs)
        printout.printf("%s: %1.1f%c\n", DictionaryText(MsgFabricationMarkup), costs->fabricationMarkupPercent, '%');
    printout.printf("\n%s\n", installationText->text().c_str());
    if (costs)
        printout.printf("%s: %1.1f%c\n", DictionaryText(MsgInstallationMarkup), costs->installationMarkupPercent, '%');
    // The final mark-up is one percentage for everything and is printed outside split mode, where
    // the layout has no final mark-up of its own per line.
    if (costs && !SummarySplitMode())
        printout.printf("\n%s: %1.1f%c\n", DictionaryText(MsgFinalMarkup), costs->finalMarkupPercent, '%');
    printout.separator();
    printout.grid(CostDetailListGrid(*list));
    printout.separator();
    // The group table reuses the panel's cells, with its relative widths turned into percentages:
    // 30 units of 100 become 30.0.
    TablePrintGrid groups;
    int units = 0;
    for (int w : panel->widths)
        units += w;
    for (int w : panel->widths)
        groups.widthPercent.push_back(units > 0 ? 100.0 * w / units : 0.0);
    groups.rows = panel->cells;
    printout.grid(groups);
    // The normal cursor is back before the print window opens, so the user does not work in it
    // under the wait cursor.
    SetCursor(previous);
    ShowTablePrintout(this, printout);
    return 1;
}

void CostSummaryPage::onChangeSupplier(int from)
{
    const SupplierTable* suppliers = SuppliersOf(GetDatabase());
    if (!suppliers)
        return;
    // A plan from the supplier to itself serves as a test: if it holds no items there is nothing
    // to move, and the user is not asked for a new supplier.
    if (PlanSupplierMove(table, *suppliers, from, from).items.empty())
        return;
    int to = from;
    ChooseSupplierDialog dialog(this, DictionaryText(MsgChangeSupplier), *suppliers, to, false);
    dialog.run(1);
    if (!dialog.accepted)
        return;
    // Planned again, now for the chosen target, to learn which names that supplier does not list.
    const SupplierMove move = PlanSupplierMove(table, *suppliers, from, to);
    if (!move.missing.empty()) {
        String details;
        for (const String& name : move.missing)
            details.appendFormat("%s \"%s\"\n", DictionaryText(MsgNotListed), name.c_str());
        const Supplier* target = suppliers->record(to, true);
        String question;
        // The counts show how much is affected: 2 missing names out of 5 read as "2/5". The names
        // themselves go into the details text.
        question.format("%i/%i %s \"%s\"\n\n%s?", int(move.missing.size()), int(move.names.size()),
                        DictionaryText(MsgNotListedBy), target ? target->name.c_str() : "", DictionaryText(MsgMoveContinue));
        MessageQuery ask(this, question.c_str(), details.c_str(), DictionaryText(MsgAttentionTitle), MB_YESNO | MB_ICONEXCLAMATION);
        // The move has so far been planned but not applied, so answering no leaves the items as
        // they were.
        if (!ask.isYes())
            return;
    }
    moveSupplier(from, to);
}

// Makes its own plan from the two numbers, so it can be called without the dialog and asks nothing
// about missing names; that question belongs to onChangeSupplier().
bool CostSummaryPage::moveSupplier(int from, int to)
{
    const SupplierTable* suppliers = SuppliersOf(GetDatabase());
    // A result of 0 from ApplySupplierMove() ends here with false, and the costly update of the
    // table is skipped.
    if (!suppliers || ApplySupplierMove(PlanSupplierMove(table, *suppliers, from, to), to) == 0)
        return false;
    recost(1);
    return true;
}

// The order matters: the table is updated first, because refresh() sums what the table then holds.
void CostSummaryPage::recost(int flag)
{
    HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    table.update(flag, nullptr);
    // Put back before refresh(), which sets and restores a wait cursor of its own.
    SetCursor(previous);
    refresh();
    table.changed = 1;
}

// ------------------------------------------------------------------------------------------------
// Difficulty records

DifficultySelectDialog::DifficultySelectDialog(Window* parent, std::vector<int>& chosen)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), chosen(chosen)
{
}

int DifficultySelectDialog::onInit(WindowMessage&)
{
    setText(DictionaryText(MsgChooseDifficulties));
    // A plain multiple-selection list: the wrapper's binding would set a single selection on loading.
    HWND records = GetDlgItem(handle(), ItemList);
    if (const CostTable* costs = CostsOf(GetDatabase()))
        for (const PickerEntry& entry : CostRecordEntries(*costs, false, false, false)) {
            // The returned position is used for the next two messages, because a sorted list box
            // may insert the text elsewhere than at the end.
            const LRESULT at = SendMessageA(records, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.text.c_str()));
            // Negative results are the list box's error codes; such an entry is left out and not
            // given data at a wrong position.
            if (at < 0)
                continue;
            // The record index goes along as item data, since a position in the box need not match
            // it. validate() reads the selection back from here.
            SendMessageA(records, LB_SETITEMDATA, WPARAM(at), LPARAM(entry.data));
            if (std::find(chosen.begin(), chosen.end(), entry.data) != chosen.end())
                SendMessageA(records, LB_SETSEL, TRUE, at);
        }
    centre(true);
    return 1;
}

int DifficultySelectDialog::validate()
{
    // When the base class refuses, its code is returned before chosen is touched, so the caller's
    // list stays whole.
    if (const int refused = FormDialog::validate())
        return refused;
    HWND records = GetDlgItem(handle(), ItemList);
    // The list is rebuilt from the selection in the order of the box. Selecting nothing is
    // accepted and leaves it empty.
    chosen.clear();
    const int count = int(SendMessageA(records, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i)
        if (SendMessageA(records, LB_GETSEL, WPARAM(i), 0) > 0)
            chosen.push_back(int(SendMessageA(records, LB_GETITEMDATA, WPARAM(i), 0)));
    return 0;
}

// ------------------------------------------------------------------------------------------------
// A supplier

ChooseSupplierDialog::ChooseSupplierDialog(Window* parent, const char* caption, const SupplierTable& suppliers,
                                           int& chosen, bool withNone)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), caption(caption), suppliers(suppliers), chosen(chosen),
      withNone(withNone)
{
}

int ChooseSupplierDialog::onInit(WindowMessage&)
{
    setText(caption.c_str());
    auto* prompt = new StaticText(this, ItemPrompt);
    String text;
    text.format("%s:", DictionaryText(MsgSupplierPrompt));
    prompt->setText(text);
    combo = new ComboBox(this, ItemSuppliers);
    if (withNone)
        combo->addString(DictionaryText(MsgNoneChoice), 0);
    // Remembers the number of the first supplier that exists, as the fallback selection; 0 means
    // none was found.
    int first = 0;
    // Supplier numbers start at 1 and may have gaps. If record 2 is missing, the entries at
    // positions 0 and 1 carry 1 and 3, so the number is kept as item data.
    for (int i = 1; i <= suppliers.count(true); ++i)
        if (const Supplier* supplier = suppliers.record(i, true)) {
            combo->addString(supplier->name.c_str(), i);
            first = first ? first : i;
        }
    // Tries the caller's supplier first, then the first existing one, and last the entry at the
    // top.
    if (combo->selectData(chosen) < 0 && combo->selectData(first) < 0)
        combo->setCurSel(0);
    centre(true);
    return 1;
}

int ChooseSupplierDialog::validate()
{
    if (const int refused = FormDialog::validate())
        return refused;
    // With nothing selected, as in an empty combo, getCurSel() is negative and the caller's value
    // stays unchanged.
    if (const int at = combo->getCurSel(); at >= 0)
        chosen = int(combo->itemData(at));
    return 0;
}
