/*
 * Lists the table's fixed-cost rows of one difficulty in a grid and spreads fixed costs over the
 * other rows. fill() builds the grid and ties each line to a table row through lineRows and to an
 * edit buffer through amounts; store() carries the edits back to the items. Whatever rebuilds the
 * grid or needs current amounts therefore calls store() first. The row numbers in lineRows go
 * stale when a row is added or removed, so fill() follows both.
 */
#include "costing/detail/windows/FixedCostsPage.h"

#include "controls/EditBox.h"
#include "controls/Multibox.h"
#include "controls/MultiboxCell.h"
#include "costing/ItemCostRun.h"
#include "costing/detail/windows/DistributionDialogs.h"
#include "costing/detail/windows/PageAnchors.h"
#include "costing/tables/CostPickers.h"
#include "database/Database.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "framework/Bitmap.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "tables/materials/CostTable.h"

#include <windows.h>

namespace {

enum : int {
    MsgFixedPage = 8289, MsgFixedName = 1577, MsgFixedDescription = 136, MsgFixedHeading = 173, MsgFixedAmount = 11,
    MsgSpreadLabel = 4089, MsgDeleteAsk = 266, MsgDeleteInRevision = 2977, MsgDeleteTitle = 268,
    MsgFixedNotSpread = 2872, MsgFixedLeft = 8282, MsgFixedTitle = 8281, PictureAdd = 2007, PictureDelete = 2008
};

constexpr uint32_t FixedCurrencyUnit = 0x40000;

} // namespace

FixedCostsPage::FixedCostsPage(PropertySheet* sheet, CostDetailTable& table)
    : AnchoredPage(sheet, ResourceRef(TemplateId), TheDictionary().text(MsgFixedPage)), table(table)
{
}

FixedCostsPage::~FixedCostsPage()
{
    delete grid;
}

int FixedCostsPage::onInit(WindowMessage&)
{
    // Kept as members because the button cells are given plain pointers to the pictures.
    addImage = std::make_unique<Bitmap>(ResourceRef(PictureAdd));
    deleteImage = std::make_unique<Bitmap>(ResourceRef(PictureDelete));
    // Starts with the difficulty of the first fixed-cost row; without such a row the picker is
    // loaded with 0.
    for (int r = 0; r < table.rowCount(); ++r)
        if (table.isFixedCostRow(r)) {
            difficulty = table.itemAt(r, 0)->costIndex;
            break;
        }
    picker = new CostRecordComboBox(this, ItemRecord, &difficulty, nullptr, true, false, false);
    picker->load();
    onCommand(this, &FixedCostsPage::onRecord, ItemRecord, CBN_SELCHANGE);
    // Still empty here; onSetActive fills it.
    grid = new Multibox(this, ItemGrid, nullptr);
    AddAppMessageHandler(grid, this, &FixedCostsPage::onCell);
    fixedEdit = new NumberEdit(this, ItemFixedTotal, &fixedTotal, 2, 2, -1e15, 1e15);
    spreadEdit = new NumberEdit(this, ItemSpreadTotal, &spreadTotal, 2, 2, -1e15, 1e15);
    fixedEdit->setReadOnly(true);
    spreadEdit->setReadOnly(true);
    onButton(this, &FixedCostsPage::onSpread, ItemSpread);
    showTotals();
    // hold() records each control where it stands now, so this belongs in the initialisation,
    // before activation fits the page to the sheet. The grid stretches both ways, the totals
    // follow the bottom edge, and the spread button follows the bottom right corner.
    for (const auto& [id, edges] : std::initializer_list<std::pair<int, unsigned>>{
             {ItemRecord, PageAnchors::Left | PageAnchors::Top},
             {ItemGrid, PageAnchors::Left | PageAnchors::Top | PageAnchors::Right | PageAnchors::Bottom},
             {ItemSpreadText, PageAnchors::Left | PageAnchors::Bottom},
             {ItemFixedTotal, PageAnchors::Left | PageAnchors::Bottom},
             {ItemSpreadTotal, PageAnchors::Left | PageAnchors::Bottom},
             {5519, PageAnchors::Left | PageAnchors::Bottom},
             {ItemSpread, PageAnchors::Right | PageAnchors::Bottom}
         })
        anchors.hold(handle(), id, edges);
    return 1;
}


int FixedCostsPage::onSetActive()
{
    // Without a grid the page has not been initialised and there is nothing to fill. Refilling on
    // activation picks up changes made to the table while another page was in front.
    if (grid) {
        fill();
        table.computeTotal();
        showTotals();
    }
    return AnchoredPage::onSetActive();
}

int FixedCostsPage::onKillActive(int direction)
{
    // Puts pending cell edits into the items before another page can read them.
    store();
    return CaptionedDialog::onKillActive(direction);
}

int FixedCostsPage::validate()
{
    store();
    return CaptionedDialog::validate();
}

void FixedCostsPage::fill()
{
    Dictionary& dictionary = TheDictionary();
    // The old cells point into amounts, so the grid is cleared before that vector is reassigned.
    lineRows.clear();
    grid->clear();
    String amountHeading;
    amountHeading.format("%s %s", dictionary.text(MsgFixedAmount),
                         CurrentUnits().unitName(UnitCode(FixedCurrencyUnit)).c_str());
    grid->columns.insertAt(new MultiboxColumn(60, -1, dictionary.text(MsgFixedHeading)), -1);
    grid->columns.insertAt(new MultiboxColumn(25, 1, amountHeading.c_str()), -1);
    grid->columns.insertAt(new MultiboxColumn(15, 0, ""), -1);
    for (int r = 0; r < table.rowCount(); ++r) {
        const JobItem* first = table.itemAt(r, 0);
        if (first && first->isFixedCostItem() && first->costIndex == difficulty)
            lineRows.push_back(r);
    }
    // Sized before the cells take their addresses.
    amounts.assign(lineRows.size(), 0.0);
    grid->insertRows(0, int(lineRows.size()) + 1);
    CostTable* costs = CostsOf(GetDatabase());
    for (int line = 0; line < int(lineRows.size()); ++line) {
        const int r = lineRows[size_t(line)];
        JobItem* item = table.itemAt(r, 0);
        amounts[size_t(line)] = CostSlotAmount(item->attachmentParameters.slots[SlotMaterial]);
        grid->setCell(ColumnDescription, line, new NoteCell(grid, &item->extraText, costs ? &costs->notes : nullptr, 2 * line));
        if (table.row(r)->factors[0] != 1.0) {
            // Adjusted in the rows: the amount is shown, not edited, here.
            String shown;
            shown.formatNumber(amounts[size_t(line)], 2, 2, true, false);
            shown.append("*");
            grid->setCell(ColumnAmount, line, new LabelCell(grid, shown.c_str(), -1));
        } else {
            grid->setCell(ColumnAmount, line, new NumberCell(grid, &amounts[size_t(line)], -1e12, 1e12, 2, 2, 2 * line + 1));
        }
        grid->setCell(ColumnDelete, line, new ButtonCell(grid, deleteImage.get(), false));
    }
    grid->setCell(ColumnDescription, int(lineRows.size()), new ButtonCell(grid, addImage.get(), false));
    grid->layout();
    grid->refresh();
}

void FixedCostsPage::store()
{
    if (!grid)
        return;
    // Fills amounts and the descriptions from the cells; the loop below relies on it.
    grid->save();
    // difficulty may change here, but lineRows still names the rows that were on show, so the
    // amounts reach the items they were typed for.
    picker->save();
    for (size_t line = 0; line < lineRows.size() && line < amounts.size(); ++line) {
        const int r = lineRows[line];
        JobItem* item = table.itemAt(r, 0);
        if (!item)
            continue;
        // Must stay the same test as in fill(): an adjusted row shows only a label, and writing
        // its amount back would lock and overwrite the slot although nobody edited it.
        if (table.row(r)->factors[0] == 1.0) {
            AttachmentParameter& amount = item->attachmentParameters.slots[SlotMaterial];
            amount.locked = 1;
            // Both take the typed amount; setting value alone would leave remaining at the old
            // figure.
            amount.value = amount.remaining = amounts[line];
        }
        // Adjusted rows are refreshed too, since their description can still be edited.
        table.refreshRow(r, false);
    }
}

void FixedCostsPage::showTotals()
{
    fixedTotal = 0.0;
    spreadTotal = 0.0;
    // Covers the fixed rows of all difficulties, not just those in the grid. The other rows add
    // only what the spread put on them: a row of 1000 without the spread and 1080 with it adds 80.
    for (int r = 0; r < table.rowCount(); ++r) {
        if (table.isFixedCostRow(r))
            fixedTotal += table.rowTotal(r, CostNoSpread);
        else
            spreadTotal += table.rowTotal(r, CostAll) - table.rowTotal(r, CostNoSpread);
    }
    String percent;
    // The factor as a mark-up: 1.08 shows as 8 percent.
    percent.formatNumber((table.spreadFactor - 1.0) * 100.0, 0, 1, false, false);
    String text;
    text.format("%s @ %s%c", TheDictionary().text(MsgSpreadLabel), percent.c_str(), '%');
    SetDlgItemTextA(handle(), ItemSpreadText, text.c_str());
    fixedEdit->load();
    spreadEdit->load();
}

int FixedCostsPage::onCell(WindowMessage& m)
{
    const int column = int(m.wParam);
    const int line = int(m.lParam);
    // Adding and deleting rebuild the grid from the items, so text typed but not yet stored would
    // be lost.
    store();
    // The line after the last item is the add line; its other columns do nothing.
    if (line == int(lineRows.size()) && column == ColumnDescription)
        addItem();
    else if (line >= 0 && line < int(lineRows.size()) && column == ColumnDelete)
        deleteLine(line);
    showTotals();
    return 1;
}

int FixedCostsPage::onRecord(WindowMessage&)
{
    // Also reads the new choice into difficulty, by which fill() then selects the rows.
    store();
    fill();
    return 1;
}

int FixedCostsPage::onSpread(WindowMessage&)
{
    // The spread works on the items, so the typed amounts have to be there first.
    store();
    const double left = table.spreadFixedCosts();
    // What could not be spread is only reported; the part that was spread stays, and the table is
    // marked as changed either way.
    if (left != 0.0) {
        Dictionary& dictionary = TheDictionary();
        String text;
        text.format("%s (%s %s)", dictionary.text(MsgFixedNotSpread), dictionary.text(MsgFixedLeft),
                    CostDetailMoney(left).c_str());
        FoundationMessage(text.c_str(), dictionary.text(MsgFixedTitle), MB_OK | MB_ICONWARNING);
    }
    table.computeTotal();
    table.changed = 1;
    showTotals();
    return 1;
}

void FixedCostsPage::addItem()
{
    Dictionary& dictionary = TheDictionary();
    auto* item = new JobItem;
    item->itemName = dictionary.text(MsgFixedName);
    item->extraText = dictionary.text(MsgFixedDescription);
    item->itemType = ItemTypeNotMade;
    item->quantity = 1;
    item->categoryBits |= JobCategoryRunTimeParameters;
    // The difficulty on show, so that fill() lists the new item.
    item->costIndex = difficulty;
    item->setMode(1);
    item->attachmentParameters.slots[SlotMaterial].locked = 1;
    // Until the table accepts the item it belongs to this method, which deletes it on refusal.
    if (!table.addFixedCostItem(item)) {
        delete item;
        return;
    }
    table.changed = 1;
    fill();
    grid->setCurrentCell(CellPosition(ColumnDescription, int(lineRows.size()) - 1), false);
}

void FixedCostsPage::deleteLine(int line)
{
    const int r = lineRows[size_t(line)];
    const JobItem* item = table.itemAt(r, 0);
    if (!item || !item->isFixedCostItem())
        return;
    Dictionary& dictionary = TheDictionary();
    const Job* job = table.jobOf();
    // A job with a revision above 0 gets its own question; a missing job gets the ordinary one.
    const int message = job && job->currentRevision > 0 ? MsgDeleteInRevision : MsgDeleteAsk;
    String question;
    // Shows the description as last typed, because onCell stored the grid before calling this.
    question.format("%s \"%s\"?", dictionary.text(message), item->extraText.c_str());
    if (FoundationMessage(question.c_str(), dictionary.text(MsgDeleteTitle), MB_YESNO | MB_ICONWARNING) != IDYES)
        return;
    if (table.removeFixedCostRow(r)) {
        table.changed = 1;
        // Needed even for a single removal: the cells and lineRows still describe the old set of
        // rows.
        fill();
    }
}
