/*
 * Runs the property page on which ancillary records are listed, created, edited, deleted and
 * printed. The page copies the database's table into a working table when it is constructed, and
 * the list changes only that copy; validate() writes it back, so closing without it drops the
 * edits. The kind combo box is bound to the page's kind, and a choice there refills the list. List
 * items hold pointers to records of the working table, so items and records have to be added and
 * removed together.
 */
#include "tables/components/AncillaryPage.h"

#include "controls/ImageButton.h"
#include "controls/PropertySheet.h"
#include "database/Database.h"
#include "database/DatabaseHooks.h"
#include "database/TablePrintout.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "framework/Application.h"
#include "framework/ImageList.h"
#include "framework/Menu.h"
#include "tables/components/Ancillary.h"
#include "tables/components/AncillaryEditing.h"
#include "tables/components/AncillaryEditor.h"
#include "tables/components/AncillaryReport.h"
#include "tables/materials/SupplierTable.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>

namespace {
enum : int {
    TextAncillaryPageNew = 136, TextAncillaryPageNewItem = 744, TextAncillaryPageEdit = 1408,
    TextAncillaryPageClearOrigin = 4676, TextAncillaryPageDelete = 266, TextAncillaryPageConfirm = 268,
    TextAncillaryPageRecords = 808, TextAncillaryPageClearAsk = 4682, TextAncillaryPageWarning = 274,
    TextAncillaryPageCaption = 1416, TextAncillaryPagePrintAll = 3691
};
constexpr int AncillaryPagePrintImage = 23;
constexpr int AncillaryPageNewImage = 16;
}  // namespace

// ---- kinds

AncillaryKindComboBox::AncillaryKindComboBox(Window* parent, int itemId, int* kind) : ComboBox(parent, itemId, kind)
{
    // An entry's data is the kind number, so the bound int receives the kind and not the list
    // position.
    setByData(true);
    for (int k : AncillaryKinds)
        addString(AncillaryTable::kindName(k), k);
    load();
}

// ---- the list

AncillaryListView::AncillaryListView(Window* dialog, int itemId, AncillaryTable& records, int kind, bool onlyRead)
    : ListView(dialog, itemId), table(records), shownKind(kind), readOnly(onlyRead)
{
    setFullRowSelect(true);
    onCommand(this, &AncillaryListView::onNew, CommandNew);
    onCommand(this, &AncillaryListView::onEdit, CommandEdit);
    onCommand(this, &AncillaryListView::onDelete, CommandDelete);
    onCommand(this, &AncillaryListView::onClearOrigin, CommandClearOrigin);
    refill();
}

const SupplierTable* AncillaryListView::suppliers() const
{
    return SuppliersOf(GetDatabase());
}

void AncillaryListView::setKind(int kind)
{
    shownKind = kind;
    refill();
}

void AncillaryListView::writeRow(int displayIndex, const Ancillary& record)
{
    for (int c = 0; c < AncillaryListColumns; ++c)
        setItemText(displayIndex, c, AncillaryListCell(record, c, suppliers()).c_str());
}

void AncillaryListView::refill()
{
    if (!handle())
        return;
    // Headings depend on the kind, so the columns are rebuilt with the rows. Columns whose rate
    // does not apply are inserted too, because AncillaryListCell and CompareAncillaryRows derive
    // the rate from the column number; leaving one out would shift the rest.
    reset();
    for (int c = 0; c < AncillaryListColumns; ++c)
        insertColumn(c, AncillaryListHeading(shownKind, c).c_str(), 60, c == 0 ? LVCFMT_LEFT : LVCFMT_RIGHT, -1);
    for (int i = 1; i <= table.count(true); ++i) {
        Ancillary* record = table.recordOrNull(i);
        if (!record || record->kind != shownKind)
            continue;
        // The item carries the record's address; sorting, selection and findData() work from it,
        // so it must not outlive the record.
        const int row = insertItem(new ListViewItem(this, record->description().c_str(), -1, record), -1);
        writeRow(row, *record);
    }
    fitColumns(0, AncillaryListColumns - 1);
}

int AncillaryListView::compareItems(const ListViewItem& a, const ListViewItem& b, int column)
{
    return CompareAncillaryRows(*static_cast<const Ancillary*>(a.data), *static_cast<const Ancillary*>(b.data),
                                column);
}

bool AncillaryListView::fillItemContextMenu(Menu& menu)
{
    const std::vector<Ancillary*> chosen = selectedRecords();
    const bool withOrigin = std::any_of(chosen.begin(), chosen.end(), [](const Ancillary* r) { return !r->origin.isEmpty(); });
    menu.appendText(DictionaryText(TextAncillaryPageNewItem), CommandNew);
    menu.appendText(DictionaryText(TextAncillaryPageEdit), CommandEdit);
    menu.appendText(DictionaryText(TextAncillaryPageClearOrigin), CommandClearOrigin);
    menu.appendText(DictionaryText(TextAncillaryPageDelete), CommandDelete);
    menu.enable(CommandNew, !readOnly);
    // Editing stays enabled in read-only mode, where the dialog opens for viewing.
    menu.enable(CommandEdit, chosen.size() == 1);
    menu.enable(CommandClearOrigin, !readOnly && withOrigin);
    menu.enable(CommandDelete, !readOnly);
    return true;
}

bool AncillaryListView::fillBackgroundContextMenu(Menu& menu)
{
    menu.appendText(DictionaryText(TextAncillaryPageNewItem), CommandNew);
    menu.enable(CommandNew, !readOnly);
    return true;
}

void AncillaryListView::onItemActivate()
{
    // Activation takes the first record of a larger selection, while the menu command wants
    // exactly one.
    const std::vector<Ancillary*> chosen = selectedRecords();
    if (!chosen.empty())
        editRecord(*chosen.front());
}

std::vector<Ancillary*> AncillaryListView::selectedRecords()
{
    std::vector<Ancillary*> chosen;
    // The search starts at -1, before the first row, and goes on from each hit. A pointer the
    // table does not know is left out, so callers can dereference the result.
    for (int row = nextItem(-1, LVNI_SELECTED); row >= 0; row = nextItem(row, LVNI_SELECTED))
        if (ListViewItem* item = itemAt(row); item && table.indexOf(static_cast<Ancillary*>(item->data)) > 0)
            chosen.push_back(static_cast<Ancillary*>(item->data));
    return chosen;
}

bool AncillaryListView::newRecord()
{
    if (readOnly)
        return false;
    // The new record belongs to this method until table.add() takes it: it is deleted here if the
    // dialog is not accepted, and must not be afterwards.
    auto* made = new Ancillary(shownKind, DictionaryText(TextAncillaryPageNew));
    AncillaryEditor editor(this, *made, false);
    editor.run(1);
    if (!editor.accepted) {
        delete made;
        return false;
    }
    // The record enters the table before its row appears, since selectedRecords() accepts only
    // records the table can find.
    table.add(made);
    const int row = insertItem(new ListViewItem(this, made->description().c_str(), -1, made), -1);
    writeRow(row, *made);
    selectOnly(itemIndex(row), true);
    return true;
}

bool AncillaryListView::editRecord(Ancillary& record)
{
    AncillaryEditor editor(this, record, readOnly);
    editor.run(1);
    if (!editor.accepted || readOnly)
        return false;
    const int row = findData(&record);
    if (row >= 0)
        writeRow(row, record);
    // An edit can change the value the list is sorted by, so the row may need a new place; with a
    // sort key of 0 the order is left alone.
    if (sortKey())
        resort(sortKey());
    return true;
}

int AncillaryListView::removeRecords(const std::vector<Ancillary*>& records)
{
    if (readOnly)
        return 0;
    int removed = 0;
    for (Ancillary* record : records) {
        // Looked up afresh for each record because rows move up: when rows 2 and 3 are to go, the
        // second record is in row 2 once the first is deleted.
        const int row = findData(record);
        const int index = table.indexOf(record);
        if (index <= 0)
            continue;
        // The item goes first, as it holds a pointer to the record that table.remove() takes out.
        // A record without a row is still removed and counted.
        if (row >= 0)
            deleteItem(row);
        table.remove(index);
        ++removed;
    }
    return removed;
}

int AncillaryListView::clearOrigins(const std::vector<Ancillary*>& records)
{
    if (readOnly)
        return 0;
    int cleared = 0;
    for (Ancillary* record : records) {
        // Records without an origin are not counted, so the result is the number really changed.
        if (record->origin.isEmpty())
            continue;
        record->origin = String();
        if (const int row = findData(record); row >= 0)
            writeRow(row, *record);
        ++cleared;
    }
    return cleared;
}

int AncillaryListView::onNew(WindowMessage&)
{
    newRecord();
    return 1;
}

int AncillaryListView::onEdit(WindowMessage&)
{
    const std::vector<Ancillary*> chosen = selectedRecords();
    if (chosen.size() == 1)
        editRecord(*chosen.front());
    return 1;
}

int AncillaryListView::onDelete(WindowMessage&)
{
    const std::vector<Ancillary*> chosen = selectedRecords();
    // Checked here as well, so the command has no effect even if it arrives by a way other than
    // the disabled menu entry.
    if (readOnly || chosen.empty())
        return 1;
    String question;
    if (chosen.size() == 1)
        question.format("%s \"%s\"", DictionaryText(TextAncillaryPageDelete), chosen.front()->description().c_str());
    else
        question.format("%s %i %s", DictionaryText(TextAncillaryPageDelete), int(chosen.size()),
                        DictionaryText(TextAncillaryPageRecords));
    if (FoundationMessage(question.c_str(), DictionaryText(TextAncillaryPageConfirm), HookYesNo | HookIconQuestion) ==
        AnswerYes)
        removeRecords(chosen);
    return 1;
}

int AncillaryListView::onClearOrigin(WindowMessage&)
{
    std::vector<Ancillary*> chosen = selectedRecords();
    // Only records with an origin stay, so the question is not asked when there is nothing to
    // clear.
    chosen.erase(std::remove_if(chosen.begin(), chosen.end(), [](const Ancillary* r) { return r->origin.isEmpty(); }),
                 chosen.end());
    if (readOnly || chosen.empty())
        return 1;
    if (FoundationMessage(DictionaryText(TextAncillaryPageClearAsk), DictionaryText(TextAncillaryPageWarning),
                          HookYesNo | HookIconWarning) == AnswerYes)
        clearOrigins(chosen);
    return 1;
}

// ---- the page

AncillaryPage::AncillaryPage(PropertySheet* sheet)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), DictionaryText(TextAncillaryPageCaption))
{
    if (const AncillaryTable* current = AncillariesOf(GetDatabase()))
        working.assign(*current);
    // Read from the working copy, which therefore has to be filled first; without a current table
    // it is empty and the page opens on kind 1.
    kind = AncillaryPageKind(working);
}

int AncillaryPage::onInit(WindowMessage&)
{
    ImageList* images = TheApp() ? TheApp()->imageList() : nullptr;
    kinds = new AncillaryKindComboBox(this, ItemKinds, &kind);
    kinds->onSelect(this, &AncillaryPage::onKindChosen);
    // The list refers to the working table, not the database's, and is read-only for a user
    // without the right to change tables.
    records = new AncillaryListView(this, ItemList, working, kind, !UserHasRights(RightChangeTables));
    new ImageButton(this, ItemPrint, images, AncillaryPagePrintImage, false, nullptr, false);
    new ImageButton(this, ItemNew, images, AncillaryPageNewImage, false, nullptr, false);
    onCommand(this, &AncillaryPage::onPrint, ItemPrint);
    onCommand(this, &AncillaryPage::onNew, ItemNew);
    EnableWindow(GetDlgItem(handle(), ItemNew), !records->isReadOnly());
    arrange();
    return 1;
}

int AncillaryPage::onSize(WindowMessage& m)
{
    CaptionedDialog::onSize(m);
    arrange();
    return 0;
}

void AncillaryPage::arrange()
{
    // A size message can arrive before onInit() has made the list; there is nothing to place then.
    if (!handle() || !records || !records->handle())
        return;
    RECT client;
    GetClientRect(handle(), &client);
    // Dialog units converted to pixels, so the gaps follow the dialog's font.
    RECT margin{4, 4, 4, 4};
    MapDialogRect(handle(), &margin);
    auto rectOf = [this](int id) {
        RECT r;
        GetWindowRect(GetDlgItem(handle(), id), &r);
        // A RECT is passed as its two corner points, hence the count of 2; the null source window
        // means screen coordinates.
        MapWindowPoints(nullptr, handle(), reinterpret_cast<POINT*>(&r), 2);
        return r;
    };
    // The two buttons keep to the right edge, the kind list stretches up to them, the list fills the rest.
    const RECT button = rectOf(ItemNew);
    const int buttonWidth = button.right - button.left;
    // With a client width of 400, margins of 8 and buttons 24 wide, ItemNew lands at 368 and
    // ItemPrint at 340, half a margin apart.
    const int newLeft = client.right - margin.right - buttonWidth;
    const int printLeft = newLeft - buttonWidth - margin.left / 2;
    SetWindowPos(GetDlgItem(handle(), ItemNew), nullptr, newLeft, button.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(GetDlgItem(handle(), ItemPrint), nullptr, printLeft, button.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    const RECT combo = rectOf(ItemKinds);
    // With the numbers above, a combo box at 8 becomes 324 wide. The lower bound of 40 keeps the
    // width positive on a very narrow page.
    SetWindowPos(GetDlgItem(handle(), ItemKinds), nullptr, 0, 0, std::max<int>(40, printLeft - margin.left - combo.left),
                 combo.bottom - combo.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const RECT list = rectOf(ItemList);
    SetWindowPos(records->handle(), nullptr, 0, 0, client.right - margin.right - list.left,
                 client.bottom - margin.bottom - list.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int AncillaryPage::onKindChosen(WindowMessage&)
{
    // Moves the choice into kind, so it has to run before the list reads it.
    kinds->save();
    records->setKind(kind);
    return 1;
}

int AncillaryPage::onNew(WindowMessage&)
{
    records->newRecord();
    return 1;
}

int AncillaryPage::onPrint(WindowMessage&)
{
    const int answer = FoundationMessage(DictionaryText(TextAncillaryPagePrintAll),
                                         DictionaryText(TextAncillaryPageCaption), HookYesNoCancel | HookIconQuestion);
    if (answer == AnswerCancel)
        return 1;
    TablePrintout out(DictionaryText(TextAncillaryPageCaption));
    beginWait();
    // The working copy is printed, so edits not yet written back appear. Yes passes true and No
    // passes false, along with the shown kind.
    PrintAncillaries(out, working, answer == AnswerYes, kind, SuppliersOf(GetDatabase()));
    endWait();
    ShowTablePrintout(this, out);
    return 1;
}

int AncillaryPage::validate()
{
    const int refused = CaptionedDialog::validate();
    if (refused)
        return refused;
    // A property sheet creates a page's window when the page is first shown; without one no edit
    // can have been made, so nothing is written back.
    if (!handle())
        return 0;
    AncillaryTable* target = AncillariesOf(GetDatabase());
    if (!target)
        return 0;
    // The copy back happens for every user, but the save needs the right to change tables. Without
    // it the list was read-only, so the working copy still holds what the constructor took.
    target->assign(working);
    if (UserHasRights(RightChangeTables))
        target->save();
    return 0;
}
