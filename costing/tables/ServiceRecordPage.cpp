/*
 * Edits service records and their lines on a copy that validate() writes back to the caller's
 * list. The combo box is bound to the page's current number; showCurrent() looks that number up in
 * the copy and hands the record to the line list, which opens a grid dialog for a single line. The
 * list and the dialog work directly on the copy's data through pointers and references, so
 * showCurrent() has to follow each change of record, and rows have to be rebuilt when lines are
 * removed. readChoice() comes before any step that depends on the current record or its name.
 */
#include "costing/tables/ServiceRecordPage.h"

#include "controls/ImageButton.h"
#include "controls/Multibox.h"
#include "controls/MultiboxCell.h"
#include "controls/PropertySheet.h"
#include "controls/ToolTip.h"
#include "costing/NumberedEntry.h"
#include "costing/tables/CostEditorKit.h"
#include "costing/tables/CostPickers.h"
#include "database/DatabaseHooks.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "framework/Application.h"
#include "framework/ImageList.h"
#include "framework/Menu.h"
#include "tables/materials/GaugeDialog.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>

namespace {

enum : int {
    ServiceTextNone = 38, ServiceTextNotGiven = 2463, ServiceTextDelete = 266, ServiceTextCannotUndo = 267, ServiceTextConfirmDelete = 268,
    ServiceTextInformation = 274, ServiceTextNewLine = 744, ServiceTextEdit = 1408, ServiceTextRows = 1957, ServiceTextClearOrigin = 4682,
    ServiceTextCode = 4782, ServiceTextText = 4783, ServiceTextValue = 4784, ServiceTextItem = 1409, ServiceTextValueHeading = 135
};
enum : int { ServiceImageNew = 16, ServiceImageDelete = 10, ServiceImageAcceptOrigin = 37 };

const char* ServiceText(int message)
{
    return DictionaryText(message);
}

// "Text 1", "Text 2".
String ServiceNumberedText(int which)
{
    String text;
    text.format("%s %i", ServiceText(ServiceTextText), which);
    return text;
}

} // namespace

// ------------------------------------------------------------------------------------------------
// The record combo box

ServiceRecordComboBox::ServiceRecordComboBox(Window* parent, int itemId, int* number, ServiceRecordList* records,
                                             bool none)
    : ComboBox(parent, itemId, number), list(records), withNone(none)
{
    // The bound number is matched with the items' data, not with their position. This is set
    // before fill(), which loads the bound number.
    setByData(true);
    fill(records);
}

ServiceRecordComboBox::ServiceRecordComboBox(Window* parent, LayoutRule* rule, unsigned style, int controlId,
                                             int* number, ServiceRecordList* records, bool none)
    : ComboBox(parent, rule, style | WS_VSCROLL, controlId, number), list(records), withNone(none)
{
    setByData(true);
    fill(records);
}

bool ServiceRecordComboBox::isDropDownList()
{
    // The low two style bits hold the combo box type as a number: 1 simple, 2 drop-down, 3
    // drop-down list. They are compared as a whole, since testing single bits would also accept
    // the other types. Without a window the answer is false.
    return handle() && (GetWindowLongA(handle(), GWL_STYLE) & 3) == CBS_DROPDOWNLIST;
}

void ServiceRecordComboBox::fill(ServiceRecordList* records)
{
    // Kept for labelOf(), which has to look names up in the same list the items came from.
    list = records;
    clear();
    const bool dropDownList = isDropDownList();
    if (list)
        for (const ServiceRecord& record : list->records) {
            String text = record.name;
            // An editable combo box gets the bare name, because its text is what the user retypes;
            // with the origin appended, "Weld (Shop)" could end up as the name.
            if (dropDownList && !record.origin.isEmpty())
                text.format("%s (%s)", record.name.c_str(), record.origin.c_str());
            addString(text.c_str(), record.number);
        }
    // Inserted at position 0 after the records, so it stands first whatever the list holds.
    if (dropDownList && withNone)
        insertString(ServiceText(ServiceTextNone), -1, 0);
    // The items have to exist before the bound number is loaded, or there is nothing to select.
    // The several-values number belongs to no record, so its item is added only when that number
    // is the one loaded, and is selected through the index addString() returns.
    load();
    if (dropDownList && intValue == SeveralValues)
        setCurSel(addString(ServiceText(ServiceTextNotGiven), SeveralValues));
}

String* ServiceRecordComboBox::labelOf(intptr_t data)
{
    // The pointer goes into the record itself, so writing through it renames the record in the
    // list. An item without a record, such as "None" with -1, gives null.
    ServiceRecord* record = list ? list->recordByNumber(int(data)) : nullptr;
    return record ? &record->name : nullptr;
}

// ------------------------------------------------------------------------------------------------
// The lines of a record

ServiceLineListView::ServiceLineListView(Window* dialog, int itemId, const NumberedEntryList* codeList, bool onlyRead)
    : ListView(dialog, itemId), codes(codeList), readOnly(onlyRead)
{
    setFullRowSelect(true);
    onCommand(this, &ServiceLineListView::onNew, CommandNew);
    onCommand(this, &ServiceLineListView::onEdit, CommandEdit);
    onCommand(this, &ServiceLineListView::onDelete, CommandDelete);
}

String ServiceLineListView::cell(const ServiceLine& line, int column) const
{
    String text;
    switch (column) {
    case 0:
        // A code missing from the list leaves the cell blank; the index is checked first so that
        // byNumber() is asked only for a number the list has.
        if (codes && codes->indexOfNumber(line.code) >= 0) {
            const NumberedEntry& code = codes->byNumber(line.code);
            text = code.name;
            if (!code.origin.isEmpty())
                text.appendFormat(" (%s)", code.origin.c_str());
        }
        break;
    case 1: text = line.text1; break;
    case 2: text = line.text2; break;
    default: text.format("%i", int(line.value)); break;
    }
    return text;
}

void ServiceLineListView::writeRow(int displayIndex, const ServiceLine& line)
{
    for (int c = 0; c < 4; ++c)
        setItemText(displayIndex, c, cell(line, c).c_str());
}

const ServiceLine* ServiceLineListView::lineOf(const ListViewItem& item) const
{
    // The item data is a line index stored in a pointer, never an address to follow. A negative
    // index becomes a huge size_t and fails the same range check as one past the end.
    const size_t index = size_t(reinterpret_cast<intptr_t>(item.data));
    return record && index < record->lines.size() ? &record->lines[index] : nullptr;
}

void ServiceLineListView::show(ServiceRecord* shownRecord)
{
    record = shownRecord;
    // The record is remembered even without a window, so shown() answers correctly; only the rows
    // are left out.
    if (!handle())
        return;
    deleteAllItems(false);
    // Columns are made on the first call only, as show() runs again for each change of record.
    if (columnCount() == 0) {
        insertColumn(0, ServiceText(ServiceTextCode), 80, LVCFMT_LEFT, -1);
        insertColumn(1, ServiceNumberedText(1).c_str(), 80, LVCFMT_LEFT, -1);
        insertColumn(2, ServiceNumberedText(2).c_str(), 80, LVCFMT_LEFT, -1);
        insertColumn(3, ServiceText(ServiceTextValue), 50, LVCFMT_RIGHT, -1);
    }
    if (!record)
        return;
    for (size_t i = 0; i < record->lines.size(); ++i) {
        const ServiceLine& line = record->lines[i];
        // The row carries the line's index, not a pointer to it, so a growing vector cannot leave
        // it dangling. Erasing a line shifts the indexes behind it, though, and then the rows must
        // be built again.
        const int row = insertItem(new ListViewItem(this, cell(line, 0).c_str(), -1, reinterpret_cast<void*>(intptr_t(i))), -1);
        writeRow(row, line);
    }
    // Sorting moves rows but not the record's lines. From here on a display row and a line index
    // can differ, so code that starts from a row has to go through the item data.
    sortItems(0, false, true);
    fitColumns(0, 3);
}

int ServiceLineListView::compareItems(const ListViewItem& a, const ListViewItem& b, int column)
{
    const ServiceLine* x = lineOf(a);
    const ServiceLine* y = lineOf(b);
    if (!x || !y)
        return 0;
    // The value column orders by number: 9 and 10 give -1, so 9 comes first.
    if (column == 3)
        return x->value - y->value;
    // The other columns compare the text shown, so codes are ordered by their names and not by
    // their numbers.
    return cell(*x, column).compareNatural(cell(*y, column).c_str(), true);
}

bool ServiceLineListView::fillItemContextMenu(Menu& menu)
{
    // Edit needs exactly one row but stays enabled for a read-only list, where the line dialog
    // just shows the values. Delete takes any number of rows and needs the right to change.
    const size_t chosen = selectedLines().size();
    menu.appendText(ServiceText(ServiceTextEdit), CommandEdit);
    menu.appendText(ServiceText(ServiceTextDelete), CommandDelete);
    menu.enable(CommandEdit, chosen == 1);
    menu.enable(CommandDelete, chosen > 0 && !readOnly);
    return true;
}

bool ServiceLineListView::fillBackgroundContextMenu(Menu& menu)
{
    menu.appendText(ServiceText(ServiceTextNewLine), CommandNew);
    menu.enable(CommandNew, !readOnly);
    return true;
}

void ServiceLineListView::onItemActivate()
{
    editSelected();
}

std::vector<int> ServiceLineListView::selectedLines()
{
    std::vector<int> chosen;
    // The search continues after the row given, so -1 starts at the top and the indexes come in
    // display order. Rows without a line are skipped, which lets callers index the record without
    // another check.
    for (int row = nextItem(-1, LVNI_SELECTED); row >= 0; row = nextItem(row, LVNI_SELECTED))
        if (ListViewItem* item = itemAt(row); item && lineOf(*item))
            chosen.push_back(int(reinterpret_cast<intptr_t>(item->data)));
    return chosen;
}

bool ServiceLineListView::newLine()
{
    if (!record || readOnly)
        return false;
    // No line has code -1: a new line always results.
    const int index = record->addBlankLine(-1);
    // The dialog's cells are bound to this element of the vector, so no line may be added to or
    // removed from the record until the row has been written.
    ServiceLine& line = record->lines[size_t(index)];
    ServiceLineDialog dialog(this, line, codes, readOnly);
    dialog.run(1);
    if (!dialog.accepted) {
        // The blank line went into the record before the dialog opened, so refusing the dialog has
        // to take it out again. No row exists for it yet.
        record->lines.erase(record->lines.begin() + index);
        return false;
    }
    const int row = insertItem(new ListViewItem(this, cell(line, 0).c_str(), -1, reinterpret_cast<void*>(intptr_t(index))), -1);
    writeRow(row, line);
    fitColumns(0, 3);
    selectOnly(itemIndex(row), true);
    return true;
}

bool ServiceLineListView::editSelected()
{
    // One selected line also proves that a record is shown, since lineOf() finds no line without
    // one; record is therefore used below without its own check.
    const std::vector<int> chosen = selectedLines();
    if (chosen.size() != 1)
        return false;
    ServiceLine& line = record->lines[size_t(chosen.front())];
    ServiceLineDialog dialog(this, line, codes, readOnly);
    dialog.run(1);
    if (!dialog.accepted || readOnly)
        return false;
    const int row = findData(reinterpret_cast<void*>(intptr_t(chosen.front())));
    if (row >= 0)
        writeRow(row, line);
    fitColumns(0, 3);
    return true;
}

bool ServiceLineListView::deleteSelected()
{
    const std::vector<int> chosen = selectedLines();
    if (!record || readOnly || chosen.empty())
        return false;
    String question;
    question.format("%s %i %s", ServiceText(ServiceTextDelete), int(chosen.size()), ServiceText(ServiceTextRows));
    // Any answer but Yes, a closed box included, leaves the record untouched.
    if (FoundationMessage(question.c_str(), ServiceText(ServiceTextConfirmDelete), HookYesNo | HookIconWarning) != IDYES)
        return false;
    // The first line of each chosen line's code goes, as many as were chosen.
    std::vector<int32_t> removedCodes;
    for (int index : chosen)
        removedCodes.push_back(record->lines[size_t(index)].code);
    for (int32_t code : removedCodes) {
        const int at = record->lineIndex(code);
        if (at >= 0)
            record->lines.erase(record->lines.begin() + at);
    }
    // The rows name lines by their place, which the removal moved: the list is built again.
    show(record);
    return true;
}

int ServiceLineListView::onNew(WindowMessage&)
{
    newLine();
    return 1;
}

int ServiceLineListView::onEdit(WindowMessage&)
{
    editSelected();
    return 1;
}

int ServiceLineListView::onDelete(WindowMessage&)
{
    deleteSelected();
    return 1;
}

// ------------------------------------------------------------------------------------------------
// The line dialog

ServiceLineDialog::ServiceLineDialog(Window* owner, ServiceLine& edited, const NumberedEntryList* codeList,
                                     bool onlyRead)
    : FormDialog(owner, ResourceRef(TemplateId), 1, 1), line(edited), codes(codeList), readOnly(onlyRead)
{
    setFlags(DialogCentre);
}

int ServiceLineDialog::onInit(WindowMessage&)
{
    String caption;
    caption.format("%s", ServiceText(CaptionText));
    SetWindowTextA(handle(), caption.c_str());
    // The template is the record grid dialog's; a line has no sheet sizes.
    ArrangeGridDialog(handle(), false);
    // Nor has it a preview.
    ShowWindow(GetDlgItem(handle(), ItemPreview), SW_HIDE);
    table = new Multibox(this, ItemGrid, nullptr);
    table->columns.insertAt(new MultiboxColumn(50, 1, ServiceText(ServiceTextItem)), -1);
    table->columns.insertAt(new MultiboxColumn(50, 0, ServiceText(ServiceTextValueHeading)), -1);
    table->insertRows(0, 4);
    // The labels array keeps only character pointers, so both strings need names that live until
    // the cells are made; temporaries would be gone after their own statement.
    const String first = ServiceNumberedText(1), second = ServiceNumberedText(2);
    const char* labels[] = {ServiceText(ServiceTextCode), first.c_str(), second.c_str(), ServiceText(ServiceTextValue)};
    for (int row = 0; row < 4; ++row)
        table->setCell(0, row, new LabelCell(table, labels[row], -1));
    // Column 1 edits the line in place: each cell gets the address of one field, so the line must
    // outlive the dialog. The row order matches the labels above: code, two texts, value.
    table->setCell(1, 0, new NumberedEntryCell(table, &line.code, codes, 0));
    table->setCell(1, 1, new TextCell(table, &line.text1, 1));
    table->setCell(1, 2, new TextCell(table, &line.text2, 2));
    // The value is limited to 1 to 255.
    table->setCell(1, 3, new SpinIntCell(table, &line.value, 1, 255, 1, 3));
    table->load();
    if (readOnly) {
        table->setReadOnly(true);
        EnableWindow(table->handle(), FALSE);
    } else {
        table->setCurrentCell(CellPosition{1, 0}, false);
        SetFocus(table->handle());
    }
    // The focus was placed on the grid above; returning 0 is how a dialog's initialisation says
    // that the default control should not take it.
    return 0;
}

// ------------------------------------------------------------------------------------------------
// The page

ServiceRecordPage::ServiceRecordPage(PropertySheet* sheet, ServiceRecordList& given, const NumberedEntryList* codeList,
                                     int number)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), ServiceText(CaptionText)), target(given), codes(codeList),
      readOnly(!UserHasRights(RightChangeTables))
{
    // Copied in the constructor rather than in onInit(), so working() has the records before the
    // page has a window.
    records.copyFrom(given);
    // With records 4 and 7 a number of -1 becomes 4. An empty list leaves it negative, which
    // showCurrent() treats as no record.
    current = number < 0 && records.count() > 0 ? records.records.front().number : number;
}

ServiceRecordPage::~ServiceRecordPage() = default;

int ServiceRecordPage::onInit(WindowMessage&)
{
    // A selection notice during setup would make onRecordChosen() call showCurrent() while the
    // line list is still null.
    filling = true;
    // Bound to current, so saving the combo box is what changes the page's record number.
    chooser = new ServiceRecordComboBox(this, ItemRecords, &current, &records, false);
    // Typing a new name is possible only for a user who may change the tables.
    chooser->setRelabel(!readOnly);
    chooser->onSelect(this, &ServiceRecordPage::onRecordChosen);
    const CostPictureButton<ServiceRecordPage> buttons[] = {
        {ItemNewRecord, ServiceImageNew, &ServiceRecordPage::onNewRecord},
        {ItemDeleteRecord, ServiceImageDelete, &ServiceRecordPage::onDeleteRecord},
        {ItemNewLine, ServiceImageNew, &ServiceRecordPage::onNewLine},
        {ItemAcceptOrigin, ServiceImageAcceptOrigin, &ServiceRecordPage::onAcceptOrigin},
    };
    AddCostPictureButtons(this, buttons);
    lines = new ServiceLineListView(this, ItemLines, codes, readOnly);
    if (readOnly)
        for (int id : {ItemNewRecord, ItemDeleteRecord, ItemNewLine})
            EnableWindow(GetDlgItem(handle(), id), FALSE);
    filling = false;
    showCurrent();
    return 1;
}

void ServiceRecordPage::readChoice()
{
    // Before onInit() there is no combo box, and current stays as the constructor set it.
    if (!chooser)
        return;
    // Saving takes over a typed name first.
    chooser->save();
}

void ServiceRecordPage::showCurrent()
{
    HWND h = handle();
    // Looked up afresh by number each time, because adding or removing records may move them. A
    // number without a record gives null, which empties the line list and disables the controls
    // below.
    ServiceRecord* record = records.recordByNumber(current);
    lines->show(record);
    EnableWindow(GetDlgItem(h, ItemRecords), record != nullptr);
    const bool changes = record && !readOnly;
    EnableWindow(GetDlgItem(h, ItemDeleteRecord), changes);
    EnableWindow(GetDlgItem(h, ItemNewLine), changes);
    const bool withOrigin = record && !record->origin.isEmpty();
    SetDlgItemTextA(h, ItemOrigin, withOrigin ? record->origin.c_str() : "");
    EnableWindow(GetDlgItem(h, ItemAcceptOrigin), withOrigin);
}

int ServiceRecordPage::onRecordChosen(WindowMessage&)
{
    if (filling)
        return 1;
    // The choice has to reach current first, or the previous record's lines would be shown again.
    readChoice();
    showCurrent();
    return 1;
}

void ServiceRecordPage::newRecord()
{
    if (readOnly || firstInvalidEditField())
        return;
    // A name still being typed belongs to the old record and must be stored before current
    // changes.
    readChoice();
    const int number = records.addNew();
    // The selection is set by hand below and current after it; the flag keeps a notice from
    // running readChoice() in between.
    filling = true;
    const int index = chooser->addString(records.recordByNumber(number)->name.c_str(), number);
    chooser->setCurSel(index);
    current = number;
    filling = false;
    showCurrent();
    // The new record's name can be typed over at once.
    SetFocus(chooser->handle());
}

void ServiceRecordPage::deleteRecord()
{
    // The question then quotes the name as it was last typed.
    readChoice();
    ServiceRecord* record = records.recordByNumber(current);
    if (!record || readOnly)
        return;
    String question;
    question.format("%s \"%s\"\n\n%s", ServiceText(ServiceTextDelete), record->name.c_str(), ServiceText(ServiceTextCannotUndo));
    if (FoundationMessage(question.c_str(), ServiceText(ServiceTextInformation), HookYesNo | HookIconWarning) != IDYES)
        return;
    filling = true;
    // The position is needed after the removal to choose a neighbour. The record pointer must not
    // be used once removeNumber() has run.
    const int position = chooser->findData(current);
    records.removeNumber(current);
    if (position >= 0)
        chooser->deleteItem(position);
    const int left = chooser->count();
    // The record that moves into the gap is selected, or the last one if the end was removed: with
    // five items, removing position 1 selects 1 again, and removing 4 gives min(4, 3) = 3. An
    // emptied list gives -1, and so does an item that was not found.
    const int next = left == 0 ? -1 : std::min(position, left - 1);
    chooser->setCurSel(next);
    current = next >= 0 ? int(chooser->itemData(next)) : -1;
    filling = false;
    showCurrent();
}

void ServiceRecordPage::acceptOrigin()
{
    readChoice();
    ServiceRecord* record = records.recordByNumber(current);
    if (!record || record->origin.isEmpty())
        return;
    if (FoundationMessage(ServiceText(ServiceTextClearOrigin), ServiceText(ServiceTextInformation), HookYesNo | HookIconWarning) != IDYES)
        return;
    record->origin = String();
    showCurrent();
}

int ServiceRecordPage::onNewRecord(WindowMessage&)
{
    newRecord();
    return 1;
}

int ServiceRecordPage::onDeleteRecord(WindowMessage&)
{
    deleteRecord();
    return 1;
}

int ServiceRecordPage::onNewLine(WindowMessage&)
{
    lines->newLine();
    return 1;
}

int ServiceRecordPage::onAcceptOrigin(WindowMessage&)
{
    acceptOrigin();
    return 1;
}

int ServiceRecordPage::validate()
{
    const int refused = CaptionedDialog::validate();
    if (refused)
        return refused;
    // A name typed just before OK has to be in the copy before it replaces the caller's records.
    readChoice();
    target.copyFrom(records);
    return 0;
}

int ServiceRecordPage::onExtraButton()
{
    return apply();
}
