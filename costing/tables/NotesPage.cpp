#include "costing/tables/NotesPage.h"

#include "controls/Multibox.h"
#include "controls/MultiboxCell.h"
#include "costing/tables/CostEditorKit.h"
#include "costing/tables/CostPickers.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "framework/Bitmap.h"

#include <windows.h>

namespace {

enum : int {
    NotesHeading = 173, NotesDeleteAsk = 266, NotesDeleteTail = 267, NotesDeleteCaption = 268,
    NotesInsertPicture = 2007, NotesDeletePicture = 2008
};
// The grid fills the page but for this margin, in dialog units, also when the page is resized.
constexpr int NotesGridMargin = 4;

}  // namespace

NotesPage::NotesPage(PropertySheet* sheet, NoteTable* table, const char* caption)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), caption), target(PickerNotes(table))
{
    if (target)
        copy.assign(*target);
}

NotesPage::~NotesPage()
{
    // The cells point at the copy's notes and the pictures.
    delete notes;
}

int NotesPage::onInit(WindowMessage&)
{
    insertImage = std::make_unique<Bitmap>(ResourceRef(NotesInsertPicture));
    deleteImage = std::make_unique<Bitmap>(ResourceRef(NotesDeletePicture));
    notes = new Multibox(this, ItemGrid, nullptr);
    AddAppMessageHandler(notes, this, &NotesPage::onCell);
    fitGrid();
    rebuild(-1);
    return 1;
}

int NotesPage::onMessage(WindowMessage& m)
{
    if (m.message == WM_SIZE && notes) {
        fitGrid();
        notes->layout();
        notes->refresh();
    }
    return CaptionedDialog::onMessage(m);
}

void NotesPage::fitGrid()
{
    if (!handle() || !notes->handle())
        return;
    RECT margin{0, 0, NotesGridMargin, NotesGridMargin};
    MapDialogRect(handle(), &margin);
    RECT client{};
    GetClientRect(handle(), &client);
    const int width = client.right - 2 * margin.right;
    const int height = client.bottom - 2 * margin.bottom;
    if (width > 0 && height > 0)
        MoveWindow(notes->handle(), margin.right, margin.bottom, width, height, TRUE);
}

void NotesPage::rebuild(int currentRow)
{
    const bool may = MayChangeCostTables();
    notes->clear();
    notes->columns.insertAt(new MultiboxColumn(95, -1, TheDictionary().text(NotesHeading)), -1);
    notes->columns.insertAt(new MultiboxColumn(5, 0, ""), -1);
    const int count = copy.count();
    notes->insertRows(0, count + (may ? 1 : 0));
    for (int row = 0; row < count; ++row) {
        auto* text = new TextCell(notes, copy.slot(row), row);
        notes->setCell(ColumnNote, row, text);
        if (may)
            notes->setCell(ColumnButton, row, new ButtonCell(notes, deleteImage.get(), false));
        else
            text->disable();
    }
    if (may)
        notes->setCell(ColumnNote, count, new ButtonCell(notes, insertImage.get(), false));
    notes->layout();
    notes->refresh();
    if (currentRow >= 0)
        notes->setCurrentCell(CellPosition(ColumnNote, currentRow), false);
}

int NotesPage::onCell(WindowMessage& m)
{
    const int column = int(m.wParam);
    const int row = int(m.lParam);
    const int count = copy.count();
    if (!MayChangeCostTables())
        return 0;
    if (row == count && column == ColumnNote) {
        notes->save();
        copy.add("");
        rebuild(count);
        return 1;
    }
    if (row >= 0 && row < count && column == ColumnButton) {
        notes->save();
        Dictionary& dictionary = TheDictionary();
        String question;
        question.format("%s \"%s\"\n\n%s", dictionary.text(NotesDeleteAsk), copy.note(row).c_str(),
                        dictionary.text(NotesDeleteTail));
        if (FoundationMessage(question.c_str(), dictionary.text(NotesDeleteCaption), HookYesNo | HookIconWarning) !=
            IDYES)
            return 1;
        copy.removeAt(row);
        rebuild(-1);
        return 1;
    }
    return 0;
}

int NotesPage::validate()
{
    if (const int refused = CaptionedDialog::validate())
        return refused;
    notes->save();
    if (!target || !MayChangeCostTables())
        return 0;
    target->assign(copy);
    target->save();
    return 0;
}
