/*
 * Runs a grid whose rows are reordered by dragging a handle, and on top of it a page that edits a
 * list of tabs or columns. The base page builds the grid by asking its subclass for columns and
 * rows, remembers the taken row between the press and the release notice, and rebuilds the grid
 * after a move. The subclass works on a copy taken in its constructor: clicks, moves and the reset
 * change that copy, and validate() writes it back to the caller's list.
 */
#include "windows/items/TabListPage.h"

#include "controls/Multibox.h"
#include "controls/MultiboxCell.h"
#include "controls/PropertySheet.h"
#include "database/SelectionDialog.h"
#include "foundation/Dictionary.h"
#include "framework/Bitmap.h"
#include "framework/GdiObject.h"

#include <windows.h>

namespace {

constexpr int MsgReorderCaption = 1221;
constexpr int MsgTabListCaption = 1615;
constexpr int MsgOpensFirst = 1604;
constexpr int MsgShown = 1618;
constexpr int MsgCaptionColumn = 173;
constexpr int MsgLayoutSheet = 1617;
constexpr int MsgRecordFieldsCaption = 1614;
constexpr int MsgResetButton = 1604;
constexpr int HandleGrabbed = 4093;
constexpr int HandleResting = 4092;
constexpr int HandleDropAbove = 4090;
constexpr int HandleDropBelow = 4091;
constexpr int TickedBitmap = 2009;
constexpr int UntickedBitmap = 2010;

}  // namespace

ReorderGridPage::ReorderGridPage(PropertySheet* sheet, const char* caption)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), caption ? caption : DictionaryText(MsgReorderCaption))
{
}

ReorderGridPage::~ReorderGridPage() = default;

int ReorderGridPage::onInit(WindowMessage&)
{
    grabbed = std::make_unique<Bitmap>(ResourceRef(HandleGrabbed));
    resting = std::make_unique<Bitmap>(ResourceRef(HandleResting));
    dropAbove = std::make_unique<Bitmap>(ResourceRef(HandleDropAbove));
    dropBelow = std::make_unique<Bitmap>(ResourceRef(HandleDropBelow));
    table = new Multibox(this, GridPlace, nullptr);
    table->onCellButton(this, &ReorderGridPage::onCellButton);
    table->addHandler(this, &ReorderGridPage::onCellChanged, MsgCellChanged);
    buildGrid();
    return 1;
}

void ReorderGridPage::buildGrid()
{
    if (!table)
        return;
    table->suspendRedraw();
    table->clear();
    // The handle column goes in before the subclass's own, because onCellButton treats column 0 as
    // the handles and TabListPage fills columns 1 and 2.
    table->columns.insertAt(new MultiboxColumn(7, 1, "+/-"), -1);
    addColumns();
    for (int row = 0;; ++row) {
        // The number of rows is not known beforehand, so a row is inserted first and taken out
        // again when fillRow refuses it: with three entries rows 0 to 2 stay and row 3 is removed.
        table->insertRows(row, 1);
        table->setCell(0, row, new ButtonCell(table, row == taken ? grabbed.get() : resting.get(), false));
        if (!fillRow(row)) {
            table->removeRows(row, -1);
            break;
        }
    }
    table->resumeRedraw(true, true);
    table->refresh();
}

bool ReorderGridPage::dropRow(int from, int to)
{
    if (from == to || !moveRow(from, to))
        return false;
    // Cleared before the rebuild, which would otherwise draw the handle at the old index as
    // grabbed.
    taken = -1;
    buildGrid();
    return true;
}

// A row is dragged by its handle. While the button is held the grid makes the cell under the pointer
// current, so each handle the pointer enters is pressed and each one it leaves released; the grid's click
// notice at the button's release names the row it came up on.
int ReorderGridPage::onCellButton(WindowMessage& m)
{
    auto* cell = reinterpret_cast<MultiboxCell*>(m.lParam);
    const CellPosition at = table->positionOf(cell);
    if (at.row < 0)
        return 0;
    const bool pressed = m.wParam == 1;
    if (at.column != 0) {
        if (pressed)
            cellClicked(cell, at.row);
        return 1;
    }
    auto* handle = dynamic_cast<ButtonCell*>(cell);
    // The first press on a handle takes its row; a release with no row taken changes nothing.
    if (taken < 0) {
        if (pressed) {
            taken = at.row;
            if (handle)
                handle->setImage(grabbed.get(), false);
        }
        return 1;
    }
    // The picture shows on which side the row will land: with row 2 taken, entering row 0 shows
    // dropAbove and entering row 4 dropBelow, and leaving puts the handle back at rest. The taken
    // row keeps its grabbed picture.
    if (at.row != taken && handle)
        handle->setImage(!pressed ? resting.get() : at.row < taken ? dropAbove.get() : dropBelow.get(), false);
    return 1;
}

int ReorderGridPage::onCellChanged(WindowMessage& m)
{
    if (m.wParam != 0 || taken < 0)
        return 0;
    const int from = taken;
    // The drag ends here whatever the outcome, so the rebuild after a refused drop finds no taken
    // row.
    taken = -1;
    // A drop on the row it came from, or a refused move, puts every handle back at rest.
    if (!dropRow(from, int(m.lParam)))
        buildGrid();
    return 1;
}

TabListPage::TabListPage(PropertySheet* sheet, DetailTabList& list, const char* caption, bool captions,
                         bool singleChoice)
    : ReorderGridPage(sheet, caption ? caption : DictionaryText(MsgTabListCaption)), edited(list),
      captions(captions), singleChoice(singleChoice)
{
    copy.assign(list);
    copy.ensureDefaults(singleChoice);
    if (singleChoice)
        copy.flagOnly(copy.flaggedIndex());
    else
        copy.fillCaptions();
    ticked = std::make_unique<Bitmap>(ResourceRef(TickedBitmap));
    unticked = std::make_unique<Bitmap>(ResourceRef(UntickedBitmap));
}

TabListPage::~TabListPage() = default;

void TabListPage::addColumns()
{
    table->columns.insertAt(new MultiboxColumn(10, 1, DictionaryText(singleChoice ? MsgOpensFirst : MsgShown)), -1);
    table->columns.insertAt(new MultiboxColumn(83, 0, DictionaryText(MsgCaptionColumn)), -1);
}

bool TabListPage::fillRow(int row)
{
    DetailTabEntry* entry = copy.at(row);
    if (!entry)
        return false;
    table->setCell(1, row, new ButtonCell(table, entry->flag ? ticked.get() : unticked.get(), false));
    // The text cell gets a pointer into the copy, so the cells have to be made anew when entries
    // move; buildGrid does that after a move or a reset.
    if (captions)
        table->setCell(2, row, new TextCell(table, &entry->caption, row));
    else
        table->setCell(2, row, new LabelCell(table, entry->caption.c_str(), -1));
    return true;
}

bool TabListPage::moveRow(int from, int to)
{
    return copy.moveEntry(from, to);
}

void TabListPage::showFlag(int row)
{
    if (!table)
        return;
    if (auto* cell = dynamic_cast<ButtonCell*>(table->cell(1, row)))
        if (const DetailTabEntry* entry = copy.at(row))
            cell->setImage(entry->flag ? ticked.get() : unticked.get(), false);
}

void TabListPage::clickFlag(int row)
{
    copy.clickFlag(row, singleChoice);
    // All rows are refreshed, since in a single choice a click can also change the tick of another
    // row.
    for (int i = 0; i < copy.count(); ++i)
        showFlag(i);
}

void TabListPage::cellClicked(MultiboxCell*, int row)
{
    clickFlag(row);
}

int TabListPage::onExtraButton()
{
    // Only the copy is reset; the caller's list changes when validate() succeeds.
    copy.rebuildFromDefaults(singleChoice);
    if (!singleChoice)
        copy.fillCaptions();
    buildGrid();
    return 1;
}

int TabListPage::validate()
{
    const int refused = ReorderGridPage::validate();
    if (refused)
        return refused;
    // The grid is saved before the copy is read, because the caption cells work on the copy's
    // strings through pointers.
    if (table)
        table->save();
    if (!singleChoice)
        copy.clearDefaultCaptions();
    edited.assign(copy);
    return 0;
}

bool RunDetailLayoutSheet(Window* owner, DetailTabList& tabs, SelectionSet& fields)
{
    PropertySheet sheet(owner, DictionaryText(MsgLayoutSheet), PSH_NOAPPLYNOW, false);
    sheet.setInitialSize(IntPair(246, 148));
    sheet.setMinTrackSize(IntPair(128, 132));
    sheet.setExtraButton(DictionaryText(MsgResetButton));
    sheet.addPage(new TabListPage(&sheet, tabs, DictionaryText(MsgTabListCaption), false, true));
    sheet.addPage(new SelectionDialog(&sheet, fields, DictionaryText(MsgRecordFieldsCaption)));
    sheet.run(1);
    return sheet.allAccepted() != 0;
}
