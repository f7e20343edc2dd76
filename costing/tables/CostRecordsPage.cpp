/*
 * Runs the property page that edits cost records, the two lists of hourly rates and the cutting
 * cost settings. The constructor takes the records and rates into a working copy, the controls are
 * bound to that copy, and validate() copies it back to the target table. The handlers change the
 * copy, then refill the record combo or the rate grid concerned and set the buttons anew. A grid
 * shows the occupied slots alone, and rowSlots leads from a row back to its slot. Without the
 * right given by MayChangeCostTables() the page can be looked through but stores nothing.
 */
#include "costing/tables/CostRecordsPage.h"

#include "controls/Button.h"
#include "controls/EditBox.h"
#include "controls/ImageButton.h"
#include "controls/Multibox.h"
#include "controls/MultiboxCell.h"
#include "controls/ToolTip.h"
#include "costing/tables/CostEditorKit.h"
#include "costing/tables/CostPickers.h"
#include "costing/tables/CostRecordDialogs.h"
#include "costing/tables/CostRecordOrdering.h"
#include "database/Database.h"
#include "database/DatabaseHooks.h"
#include "database/Units.h"
#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "framework/Application.h"
#include "framework/Bitmap.h"

#include <windows.h>
#include <commctrl.h>

namespace {

enum : int {
    RecordsTextPage = 3248, RecordsTextDeleteAsk = 266, RecordsTextDeleteCaption = 268, RecordsTextRenumberAsk = 4505, RecordsTextInformation = 274,
    RecordsTextClearGroupAsk = 4682, RecordsTextFabricationRates = 2713, RecordsTextInstallationRates = 2716, RecordsTextRateValue = 3090,
    RecordsTextNewRate = 136, RecordsTextDeleteRateAsk = 4506, RecordsTextRateBuiltIn = 4507, RecordsTextFromLengths = 3245,
    RecordsImageNew = 16, RecordsImageDelete = 10, RecordsImageEdit = 12, RecordsImageClearGroup = 37, RecordsImageOrder = 29,
    RecordsPictureInsert = 2007, RecordsPictureDelete = 2008
};

HourlyRate* RecordsPageRate(CostTable& table, int list, int slot)
{
    return list == InstallationRates ? table.installationRate(slot) : table.fabricationRate(slot);
}

}  // namespace

CostRecordsPage::CostRecordsPage(PropertySheet* sheet, CostTable* table, int initialRecord)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), TheDictionary().text(RecordsTextPage)),
      target(table ? table : CostsOf(GetDatabase())), current(initialRecord)
{
    if (target)
        copy.copyRecordsAndRates(*target);
    // An initial record of 0 or less, or one in an empty slot, gives way to the first record there
    // is. Slots count from 1.
    if (current <= 0 || !copy.record(current, true))
        current = copy.firstIndex();
}

// The body of a destructor runs before the members are destroyed, so copy, insertImage and
// deleteImage still exist while the grids are deleted.
CostRecordsPage::~CostRecordsPage()
{
    // The grids' cells point at the copy's rates and the page's pictures.
    delete fabricationGrid;
    delete installationGrid;
}

int CostRecordsPage::onInit(WindowMessage&)
{
    // The pictures have to exist before fillRates() runs, as its button cells take plain pointers
    // to them.
    insertImage = std::make_unique<Bitmap>(ResourceRef(RecordsPictureInsert));
    deleteImage = std::make_unique<Bitmap>(ResourceRef(RecordsPictureDelete));
    // Bound to the working copy and made without extra entries, so each entry is a record and
    // count() is the number of records.
    records = new CostRecordComboBox(this, ItemRecords, &current, &copy, false, false, false);
    records->onSelect(this, &CostRecordsPage::onRecordChosen);

    const CostPictureButton<CostRecordsPage> buttons[] = {
        {ItemNew, RecordsImageNew, &CostRecordsPage::onNew},
        {ItemDelete, RecordsImageDelete, &CostRecordsPage::onDelete},
        {ItemEdit, RecordsImageEdit, &CostRecordsPage::onEdit},
        {ItemClearGroup, RecordsImageClearGroup, &CostRecordsPage::onClearGroup},
        {ItemOrder, RecordsImageOrder, &CostRecordsPage::onOrder},
    };
    AddCostPictureButtons(this, buttons);

    auto* same = new CheckBox(this, ItemSameDifficulty, &copy.sameCostingComparesDifficulty);
    same->load();

    fabricationGrid = new Multibox(this, ItemFabricationGrid, nullptr);
    installationGrid = new Multibox(this, ItemInstallationGrid, nullptr);
    AddAppMessageHandler(fabricationGrid, this, &CostRecordsPage::onFabricationCell);
    AddAppMessageHandler(installationGrid, this, &CostRecordsPage::onInstallationCell);
    fillRates(FabricationRates);
    fillRates(InstallationRates);

    cuttingOn = new CheckBox(this, ItemCuttingOn, &copy.cuttingCostEnabled);
    cuttingOn->load();
    onButton(this, &CostRecordsPage::onCutting, ItemCuttingOn);
    // Lists fabrication rates alone, which is why onRateCell() refreshes it after a change in that
    // grid and not in the other.
    cuttingRate = new HourlyRateComboBox(this, ItemCuttingRate, &copy.cuttingRateIndex, &copy, FabricationRates, false);
    cuttingTime = new RadioGroup(this, ItemCuttingTimeGroup, ItemFromMachine, ItemFromLengths, &copy.cuttingTimeFromLengths);
    cuttingTime->load();
    cuttingTime->onClick(this, &CostRecordsPage::onCutting);
    String lengthsText, unitText;
    CurrentUnits().formatRange(&unitText, 0, 0x20100);
    lengthsText.format("%s: %s", TheDictionary().text(RecordsTextFromLengths), unitText.c_str());
    SetDlgItemTextA(handle(), ItemFromLengths, lengthsText.c_str());
    speeds[0] = new NumberEdit(this, ItemTravelSpeed, &copy.travelSpeed, 1, CostUnitDecimals(), 0, 2147483647.0);
    speeds[1] = new NumberEdit(this, ItemCuttingSpeed, &copy.cuttingSpeed, 1, CostUnitDecimals(), 0, 2147483647.0);
    for (NumberEdit* speed : speeds) {
        speed->load();
        if (!MayChangeCostTables())
            speed->setReadOnly(true);
    }
    if (!MayChangeCostTables()) {
        same->enable(false);
        cuttingOn->enable(false);
    }
    // These two come last because they enable and disable the controls made above.
    followRecord();
    followCutting();
    return 1;
}

// Builds the columns, the rows and rowSlots[list] from nothing. The cells hold the addresses of
// names and values in the copy, so this must follow each rate added or removed, and row numbers
// from before no longer count.
void CostRecordsPage::fillRates(int list)
{
    Multibox* grid = rateGrid(list);
    Dictionary& dictionary = TheDictionary();
    grid->clear();
    String unitText, valueHeading;
    CurrentUnits().formatRange(&unitText, 0x40000, 0x20200);
    valueHeading.format("%s %s", dictionary.text(RecordsTextRateValue), unitText.c_str());
    grid->columns.insertAt(
        new MultiboxColumn(50, -1, dictionary.text(list ? RecordsTextInstallationRates : RecordsTextFabricationRates)), -1);
    grid->columns.insertAt(new MultiboxColumn(40, 1, valueHeading.c_str()), -1);
    grid->columns.insertAt(new MultiboxColumn(10, 0, ""), -1);
    // With rates in slots 0, 1, 2, 3 and 6, row 4 stands for slot 6.
    std::vector<int>& slots = rowSlots[list];
    slots.clear();
    const int count = list ? copy.installationRateSlots() : copy.fabricationRateSlots();
    for (int slot = 0; slot < count; ++slot)
        if (RecordsPageRate(copy, list, slot))
            slots.push_back(slot);
    // The extra row at the end holds the button that adds a rate.
    grid->insertRows(0, int(slots.size()) + 1);
    for (int row = 0; row < int(slots.size()); ++row) {
        HourlyRate* rate = RecordsPageRate(copy, list, slots[size_t(row)]);
        // The tab order runs along the row, name before value: row 3 gets 6 and 7.
        grid->setCell(ColumnName, row, new TextCell(grid, &rate->name, 2 * row));
        grid->setCell(ColumnValue, row, new NumberCell(grid, &rate->value, 0, 2147483647.0, 1, 2, 2 * row + 1));
        // Rates in slots 0 to 3 get no delete button, and onRateCell() tests the same limit. Slot
        // 0 has a coloured marker in that place.
        if (slots[size_t(row)] > 3) {
            grid->setCell(ColumnButton, row, new ButtonCell(grid, deleteImage.get(), false));
        } else if (slots[size_t(row)] == 0) {
            auto* marker = new LabelCell(grid, "", -1);
            marker->setColours(Colour(0, 255, 0), Colour(0, 0, 0));
            grid->setCell(ColumnButton, row, marker);
        }
    }
    grid->setCell(ColumnName, int(slots.size()), new ButtonCell(grid, insertImage.get(), false));
    grid->setReadOnly(!MayChangeCostTables());
    grid->layout();
    grid->refresh();
}

void CostRecordsPage::followRecord()
{
    const bool may = MayChangeCostTables();
    const CostRecord* record = copy.record(current, true);
    EnableWindow(GetDlgItem(handle(), ItemNew), may);
    EnableWindow(GetDlgItem(handle(), ItemDelete), may && record);
    EnableWindow(GetDlgItem(handle(), ItemClearGroup), may && record && !record->groupName.isEmpty());
    // Editing needs no right to change, as onEdit() then opens the dialog read-only.
    EnableWindow(GetDlgItem(handle(), ItemEdit), record != nullptr);
    // There is nothing to put in order with fewer than two records.
    EnableWindow(GetDlgItem(handle(), ItemOrder), records && records->count() >= 2);
}

void CostRecordsPage::followCutting()
{
    const bool on = copy.cuttingCostEnabled != 0 && MayChangeCostTables();
    // The speeds need both conditions: with cutting costs off, or with cuttingTimeFromLengths
    // other than 1, their fields and labels are disabled.
    const bool lengths = on && copy.cuttingTimeFromLengths == 1;
    for (int item : {ItemCuttingRate, ItemCuttingRateLabel, ItemFromMachine, ItemFromLengths})
        EnableWindow(GetDlgItem(handle(), item), on);
    for (int item : {ItemTravelSpeed, ItemCuttingSpeed, ItemTravelLabel, ItemCuttingLabel})
        EnableWindow(GetDlgItem(handle(), item), lengths);
}

int CostRecordsPage::onRecordChosen(WindowMessage&)
{
    // Stores the choice in current, which followRecord() reads.
    records->save();
    followRecord();
    return 1;
}

int CostRecordsPage::onNew(WindowMessage&)
{
    if (!MayChangeCostTables())
        return 1;
    // The record is made in the copy beforehand so that the dialog has something to write to. On
    // Cancel it is removed again, and current still names the record shown before.
    const int index = copy.addNew();
    CostRecordDialog dialog(this, copy.record(index, true), true, false, &copy);
    dialog.run(1);
    if (dialog.accepted)
        current = index;
    else
        copy.remove(index);
    showRecords(true);
    return 1;
}

void CostRecordsPage::showRecords(bool refill)
{
    if (refill) {
        // Refilling clears the list and the selection with it; load() then finds the entry for
        // current again.
        records->refill();
        records->load();
    }
    followRecord();
}

int CostRecordsPage::onEdit(WindowMessage&)
{
    CostRecord* record = copy.record(current, true);
    if (!record)
        return 1;
    CostRecordDialog dialog(this, record, false, !MayChangeCostTables(), &copy);
    dialog.run(1);
    // An accepted edit may have changed the name or the number, and with them the text and place
    // of entries. After Cancel the list still holds.
    showRecords(dialog.accepted != 0);
    return 1;
}

int CostRecordsPage::removeRecord(CostTable& table, int index)
{
    CostRecord* record = table.record(index, true);
    if (!record)
        return 0;
    Dictionary& dictionary = TheDictionary();
    String question;
    question.format("%s \"%s\"", dictionary.text(RecordsTextDeleteAsk), record->name.c_str());
    if (FoundationMessage(question.c_str(), dictionary.text(RecordsTextDeleteCaption), HookYesNo | HookIconWarning) != IDYES)
        return 0;
    // Number and sequence are read before the removal: record must not be used after it, and the
    // gap it leaves would make the numbers look broken.
    const int number = record->number;
    const bool consecutive = table.numbersConsecutive() != 0;
    table.remove(index);
    // The largest number left tells whether the deleted one lay inside the sequence.
    int largest = 0;
    for (int i = 1; i <= table.recordSlots(); ++i)
        if (const CostRecord* other = table.record(i, true); other && other->number > largest)
            largest = other->number;
    // With 3 deleted from 1 to 5, the largest left is 5 and the question is asked. With 5 deleted,
    // the largest is 4, there is no gap and nothing to ask. After No the gap stays, and the
    // removal still counts as done.
    if (consecutive && number < largest &&
        FoundationMessage(dictionary.text(RecordsTextRenumberAsk), dictionary.text(RecordsTextInformation),
                          HookYesNo | HookIconWarning) == IDYES)
        CloseNumberGap(table, number);
    return 1;
}

int CostRecordsPage::onDelete(WindowMessage&)
{
    if (!MayChangeCostTables())
        return 1;
    // Read before the refill, which loses the selection.
    const int position = records->getCurSel();
    if (!removeRecord(copy, current))
        return 1;
    records->refill();
    const int count = records->count();
    // The same row now holds the record that followed. With four records, deleting row 1 selects
    // row 1 again and deleting row 3 selects row 2; with none left, chosen is -1 and current
    // becomes 0.
    const int chosen = position < count ? position : count - 1;
    current = chosen >= 0 ? int(records->itemData(chosen)) : 0;
    records->load();
    followRecord();
    return 1;
}

int CostRecordsPage::onClearGroup(WindowMessage&)
{
    CostRecord* record = copy.record(current, true);
    if (!record || !MayChangeCostTables())
        return 1;
    Dictionary& dictionary = TheDictionary();
    if (FoundationMessage(dictionary.text(RecordsTextClearGroupAsk), dictionary.text(RecordsTextInformation),
                          HookYesNo | HookIconWarning) != IDYES)
        return 1;
    record->groupName = "";
    // This also disables the button just used, as the group name is now empty.
    showRecords(true);
    return 1;
}

int CostRecordsPage::onOrder(WindowMessage&)
{
    // The dialog writes to the working copy, so even an accepted order reaches the target table
    // only through validate(). The records keep their slots, and current stays right.
    CostRecordOrderDialog dialog(this, &copy);
    dialog.run(1);
    showRecords(dialog.accepted != 0);
    return 1;
}

int CostRecordsPage::onCutting(WindowMessage&)
{
    // Both are saved first because followCutting() reads the copy and not the controls. The check
    // box and the radio buttons share this handler.
    cuttingOn->save();
    cuttingTime->save();
    followCutting();
    return 1;
}

int CostRecordsPage::removeRate(CostTable& table, int list, int slot)
{
    HourlyRate* rate = RecordsPageRate(table, list, slot);
    if (!rate)
        return 0;
    Dictionary& dictionary = TheDictionary();
    String question;
    question.format("%s \"%s\"", dictionary.text(RecordsTextDeleteRateAsk), rate->name.c_str());
    const char* caption = dictionary.text(list ? RecordsTextInstallationRates : RecordsTextFabricationRates);
    if (FoundationMessage(question.c_str(), caption, HookYesNo | HookIconWarning) != IDYES)
        return 0;
    // The table can refuse the removal by answering 0. The user is then told, and the 0 lets
    // onRateCell() leave the grid as it is.
    const int removed = list ? table.removeInstallationRate(slot) : table.removeFabricationRate(slot);
    if (!removed)
        FoundationMessage(dictionary.text(RecordsTextRateBuiltIn), dictionary.text(TextErrorCaption), HookOk | HookIconError);
    return removed;
}

int CostRecordsPage::onFabricationCell(WindowMessage& m)
{
    return onRateCell(FabricationRates, int(m.wParam), int(m.lParam));
}

int CostRecordsPage::onInstallationCell(WindowMessage& m)
{
    return onRateCell(InstallationRates, int(m.wParam), int(m.lParam));
}

// Handles three clicks: the button in the last row adds a rate, a delete button removes one, and a
// fabrication name has its grid saved. The answer is 1 for these and 0 for any other cell.
int CostRecordsPage::onRateCell(int list, int column, int row)
{
    Multibox* grid = rateGrid(list);
    std::vector<int>& slots = rowSlots[list];
    const bool insertRow = row == int(slots.size());
    int select = -1;
    if (insertRow && column == ColumnName && MayChangeCostTables()) {
        // Values still being edited have to reach the copy first, since fillRates() replaces the
        // cells.
        grid->save();
        const char* name = TheDictionary().text(RecordsTextNewRate);
        const int slot = list ? copy.addInstallationRate(name, 0) : copy.addFabricationRate(name, 0);
        fillRates(list);
        // The new rate's row is looked up by its slot and not taken to be the last one.
        for (size_t r = 0; r < rowSlots[list].size(); ++r)
            if (rowSlots[list][r] == slot)
                select = int(r);
    } else if (!insertRow && row >= 0 && column == ColumnButton && slots[size_t(row)] > 3 && MayChangeCostTables()) {
        // The row to show next is kept as a slot, because fillRates() rewrites rowSlots, to which
        // slots refers. With slots 0, 1, 2, 3, 5 and 8, deleting row 4 makes next 8, and the loop
        // below looks for the row that now holds it.
        grid->save();
        // The row to show next: the following rate, else the one before.
        const int next = row + 1 < int(slots.size()) ? slots[size_t(row + 1)] : row > 0 ? slots[size_t(row - 1)] : -1;
        // A removal declined or refused still counts as handled, but nothing needs to be drawn
        // again.
        if (!removeRate(copy, list, slots[size_t(row)]))
            return 1;
        fillRates(list);
        for (size_t r = 0; r < rowSlots[list].size(); ++r)
            if (rowSlots[list][r] == next)
                select = int(r);
    } else if (column == ColumnName && list == FabricationRates && !insertRow) {
        // Brings a changed name into the copy so that the cutting rate list below shows it.
        grid->save();
    } else {
        return 0;
    }
    // select stays -1 when a name was merely saved or no rate is left to show.
    if (select >= 0)
        grid->setCurrentCell(CellPosition(ColumnName, select), false);
    if (list == FabricationRates) {
        // Names and order may have changed; load() then selects the rate for cuttingRateIndex
        // again.
        cuttingRate->refill();
        cuttingRate->load();
    }
    return 1;
}

int CostRecordsPage::validate()
{
    if (const int refused = CaptionedDialog::validate())
        return refused;
    // The grids are saved before the copy goes back, so that a value still in an open cell is not
    // left out.
    fabricationGrid->save();
    installationGrid->save();
    if (target && MayChangeCostTables())
        target->copyRecordsAndRates(copy);
    return 0;
}
