#include "costing/tables/EntryListPages.h"

#include "controls/Multibox.h"
#include "controls/MultiboxCell.h"
#include "costing/tables/CostEditorKit.h"
#include "costing/tables/CostPickers.h"
#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "framework/Application.h"
#include "framework/Bitmap.h"
#include "framework/Dialog.h"
#include "framework/GdiObject.h"
#include "framework/ImageList.h"

#include <windows.h>

#include <climits>
#include <set>

namespace {

enum : int {
    EntryPagesCaption = 4798, EntryNumberHeading = 461, EntryNameHeading = 173, EntryTextHeading = 4783,
    EntryMarkerHeading = 4676, EntryFlagHeading = 4810, EntryValueHeading = 4784, EntryNewName = 136,
    EntryClearLinkAsk = 4682, EntryAskCaption = 274, EntryDeleteAsk = 266, EntryDeleteTail = 267,
    EntryDeleteCaption = 268, EntryNumberTwice = 4724, EntryAddPicture = 2007,
    EntryDeletePicture = 2008, EntryMarkerImage = 37, EntryUnchecked = 1008, EntryChecked = 1009,
    EntryFirstPage = 4723, EntryReservedPage = 4792, EntryFixedPage = 4793
};

}  // namespace

EntryListPageBase::EntryListPageBase(PropertySheet* sheet, NumberedEntryList* target, int captionMessage)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), TheDictionary().text(captionMessage)), target(target)
{
    if (target)
        copy.assign(*target);
}

EntryListPageBase::~EntryListPageBase()
{
    // The cells point at the working copy's entries and the page's pictures.
    delete entries;
}

int EntryListPageBase::onInit(WindowMessage&)
{
    addImage = std::make_unique<Bitmap>(ResourceRef(EntryAddPicture));
    deleteImage = std::make_unique<Bitmap>(ResourceRef(EntryDeletePicture));
    uncheckedImage = std::make_unique<Bitmap>(ResourceRef(EntryUnchecked));
    checkedImage = std::make_unique<Bitmap>(ResourceRef(EntryChecked));
    Application* app = TheApp();
    if (ImageList* images = app ? app->imageList() : nullptr)
        markerImage.reset(images->bitmap(EntryMarkerImage, SystemColour(COLOR_BTNFACE)));
    entries = new Multibox(this, ItemFrame, nullptr);
    AddAppMessageHandler(entries, this, &EntryListPageBase::onCell);
    rebuild(-1, 0);
    return 1;
}

void EntryListPageBase::addColumn(double width, int heading)
{
    entries->columns.insertAt(new MultiboxColumn(width, -1, heading ? TheDictionary().text(heading) : ""), -1);
}

void EntryListPageBase::placeUserRow(int row, const NumberedEntry& entry, std::initializer_list<MultiboxCell*> cells)
{
    const bool may = MayChangeCostTables();
    int column = 0;
    for (MultiboxCell* cell : cells) {
        entries->setCell(column++, row, cell);
        if (!may)
            cell->disable();
    }
    auto* marker = new ButtonCell(entries, entry.linkedFile.isEmpty() ? nullptr : markerImage.get(), false);
    entries->setCell(markerColumn(), row, marker);
    if (!may)
        marker->disable();
    else
        entries->setCell(deleteColumn(), row, new ButtonCell(entries, deleteImage.get(), false));
}

void EntryListPageBase::rebuild(int currentRow, int currentColumn)
{
    entries->clear();
    buildColumns();
    const bool adds = addFloor() != 0 && MayChangeCostTables();
    const int count = copy.count();
    entries->insertRows(0, count + (adds ? 1 : 0));
    for (int row = 0; row < count; ++row)
        buildRow(row, *copy.entryPointer(row));
    if (adds)
        entries->setCell(0, count, new ButtonCell(entries, addImage.get(), false));
    entries->layout();
    entries->refresh();
    if (currentRow >= 0)
        entries->setCurrentCell(CellPosition(currentColumn, currentRow), false);
}

int EntryListPageBase::onCell(WindowMessage& m)
{
    const int column = int(m.wParam);
    const int row = int(m.lParam);
    const int count = copy.count();
    if (!MayChangeCostTables())
        return 0;
    Dictionary& dictionary = TheDictionary();
    if (addFloor() != 0 && row == count && column == 0) {
        entries->save();
        const int added = copy.addNew(dictionary.text(EntryNewName), addFloor());
        rebuild(added, 0);
        return 1;
    }
    NumberedEntry* entry = copy.entryPointer(row);
    if (!entry)
        return 0;
    if (column == markerColumn() && !entry->linkedFile.isEmpty()) {
        entries->save();
        if (FoundationMessage(dictionary.text(EntryClearLinkAsk), dictionary.text(EntryAskCaption),
                              HookYesNo | HookIconWarning) == IDYES) {
            entry->linkedFile = "";
            rebuild(-1, 0);
        }
        return 1;
    }
    if (column == deleteColumn()) {
        entries->save();
        String question;
        question.format("%s \"%s\"\n\n%s", dictionary.text(EntryDeleteAsk), entry->text(true, true).c_str(),
                        dictionary.text(EntryDeleteTail));
        if (FoundationMessage(question.c_str(), dictionary.text(EntryDeleteCaption), HookYesNo | HookIconWarning) ==
            IDYES) {
            copy.removeAt(row);
            rebuild(-1, 0);
        }
        return 1;
    }
    return 0;
}

int EntryListPageBase::firstRepeatedNumber(const NumberedEntryList& list)
{
    std::set<int> seen;
    for (int i = 0; i < list.count(); ++i)
        if (!seen.insert(list.entryAt(i).number).second)
            return i;
    return -1;
}

int EntryListPageBase::validate()
{
    if (const int refused = CaptionedDialog::validate())
        return refused;
    entries->save();
    if (numbersMustDiffer() && firstRepeatedNumber(copy) >= 0) {
        AlertSound(MB_ICONHAND);
        FoundationMessage(TheDictionary().text(EntryNumberTwice), TheDictionary().text(TextErrorCaption),
                          HookOk | HookIconError);
        entries->setFocus(false);
        return 1;
    }
    if (target && MayChangeCostTables()) {
        target->assign(copy);
        target->sortByNumber();
    }
    return 0;
}

// ------------------------------------------------------------------------------------------------

EntryListPage::EntryListPage(PropertySheet* sheet, NumberedEntryList* target)
    : EntryListPageBase(sheet, target, EntryFirstPage)
{
}

void EntryListPage::buildColumns()
{
    addColumn(10, EntryNumberHeading);
    addColumn(50, EntryNameHeading);
    addColumn(25, EntryTextHeading);
    addColumn(5, 0);
    addColumn(10, 0);
}

void EntryListPage::buildRow(int row, NumberedEntry& entry)
{
    placeUserRow(row, entry,
                 {new IntCell(entries, &entry.number, 0, INT_MAX, 3 * row), new EntryNameCell(entries, &entry, 3 * row + 1),
                  new FileNameCell(entries, &entry.text2, 3 * row + 2)});
}

ReservedEntryListPage::ReservedEntryListPage(PropertySheet* sheet, NumberedEntryList* target)
    : EntryListPageBase(sheet, target, EntryReservedPage)
{
}

void ReservedEntryListPage::buildColumns()
{
    addColumn(10, EntryNumberHeading);
    addColumn(75, EntryNameHeading);
    addColumn(5, EntryMarkerHeading);
    addColumn(10, 0);
}

void ReservedEntryListPage::buildRow(int row, NumberedEntry& entry)
{
    if (entry.number < FirstUserNumber) {
        String number;
        number.format("%i", entry.number);
        entries->setCell(ColumnNumber, row, new LabelCell(entries, number.c_str(), -1));
        entries->setCell(ColumnName, row, new LabelCell(entries, entry.name.c_str(), -1));
        return;
    }
    placeUserRow(row, entry,
                 {new IntCell(entries, &entry.number, FirstUserNumber, INT_MAX, 2 * row),
                  new EntryNameCell(entries, &entry, 2 * row + 1)});
}

FixedEntryListPage::FixedEntryListPage(PropertySheet* sheet, NumberedEntryList* target)
    : EntryListPageBase(sheet, target, EntryFixedPage)
{
}

void FixedEntryListPage::buildColumns()
{
    addColumn(45, EntryNameHeading);
    addColumn(25, EntryTextHeading);
    addColumn(12, EntryFlagHeading);
    addColumn(18, EntryValueHeading);
}

void FixedEntryListPage::buildRow(int row, NumberedEntry& entry)
{
    const bool may = MayChangeCostTables();
    entries->setCell(ColumnName, row, new LabelCell(entries, entry.name.c_str(), -1));
    MultiboxCell* text = new FileNameCell(entries, &entry.text2, 3 * row);
    MultiboxCell* flag = new CheckCell(entries, uncheckedImage.get(), checkedImage.get(), 0, &entry.flag);
    entries->setCell(ColumnText, row, text);
    entries->setCell(ColumnFlag, row, flag);
    MultiboxCell* value = nullptr;
    if (entry.number != 0) {
        value = new SpinIntCell(entries, &entry.value, 0, 255, 1, 3 * row + 2);
        entries->setCell(ColumnValue, row, value);
    }
    if (!may)
        for (MultiboxCell* cell : {text, flag, value})
            if (cell)
                cell->disable();
}
