#include "tables/further/RowButtonGrid.h"

#include "controls/Multibox.h"
#include "controls/MultiboxCell.h"
#include "framework/Bitmap.h"
#include "tables/further/FurtherEditors.h"

namespace {

enum : int { RowInsertBitmap = 2007, RowDeleteBitmap = 2008 };

}  // namespace

RowButton RowButtonAction(const WindowMessage& m, int rows, int deleteColumn)
{
    const int column = int(m.wParam);
    const int row = int(m.lParam);
    if (column == 0 && row >= 0 && row <= rows)
        return RowInsert;
    if (column == deleteColumn && row >= 0 && row < rows)
        return RowDelete;
    return RowNoButton;
}

RowButtonGrid::RowButtonGrid() = default;

RowButtonGrid::~RowButtonGrid() = default;

void RowButtonGrid::makeRowGrid(Window* owner, int gridId)
{
    insertImage = std::make_unique<Bitmap>(ResourceRef(RowInsertBitmap));
    deleteImage = std::make_unique<Bitmap>(ResourceRef(RowDeleteBitmap));
    table = new Multibox(owner, gridId, nullptr);
}

void RowButtonGrid::beginRows()
{
    rebuilding = true;
    mayChange = MayChangeTables();
    table->clear();
}

void RowButtonGrid::rowButtons(int r, int deleteColumn)
{
    if (!mayChange)
        return;
    table->setCell(0, r, new ButtonCell(table, insertImage.get(), false));
    if (deleteColumn >= 0)
        table->setCell(deleteColumn, r, new ButtonCell(table, deleteImage.get(), false));
}

void RowButtonGrid::endRows(CellPosition first, CellPosition kept)
{
    table->load();
    if (!mayChange)
        table->setReadOnly(true);
    else if (!kept.isNone() && kept.row < table->rowCount() && kept.column < table->columnCount() &&
             table->canBecomeCurrent(table->cell(kept.column, kept.row)))
        table->setCurrentCell(kept, false);
    else if (!first.isNone())
        table->setCurrentCell(first, false);
    if (table->handle()) {
        table->layout();
        table->refresh();
    }
    rebuilding = false;
}
