#include "controls/RecordListView.h"

#include <windows.h>
#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

namespace {

// The editor stands 2 pixels taller than its cell at the top and the bottom, so its frame clears the text.
constexpr int EditorOverhang = 2;

} // namespace

RecordListView::RecordListView(Window* dialog, int itemId) : ListView(dialog, itemId)
{
    setUpCells();
}

RecordListView::RecordListView(Window* parent, LayoutRule* rule, unsigned style, int controlId)
    : ListView(parent, rule, style | LVS_REPORT, controlId)
{
    setUpCells();
}

void RecordListView::setUpCells()
{
    addHandler(this, &RecordListView::onCellKey, WM_KEYDOWN);
    addHandler(this, &RecordListView::onCellKey, WM_SYSKEYDOWN);
    addHandler(this, &RecordListView::onButtonDownMessage, WM_LBUTTONDOWN);
    addHandler(this, &RecordListView::onCellMouse, WM_LBUTTONDBLCLK);
    addHandler(this, &RecordListView::onCellMouse, WM_MOUSEMOVE);
    addHandler(this, &RecordListView::onCellMouse, WM_LBUTTONUP);
}

RecordListView::~RecordListView()
{
    delete editorControl;
    editorControl = nullptr;
}

void RecordListView::onDestroy()
{
    if (!closeEditor())
        moveToCell(ListCell(), false);
    ListView::onDestroy();
}

// ---------------------------------------------------------------- cells

bool RecordListView::rowExists(int row)
{
    return row != INT_MAX && displayIndexOf(row) >= 0;
}

int RecordListView::rowAfter(int row, int step)
{
    const int shown = displayIndexOf(row) + step;
    return shown >= 0 && shown < itemCount() ? itemIndex(shown) : INT_MAX;
}

int RecordListView::lastRow()
{
    return itemCount() > 0 ? itemIndex(itemCount() - 1) : INT_MAX;
}

ListCell RecordListView::nextCell(const ListCell& cell, bool wrap)
{
    if (itemCount() == 0 || columnCount() == 0)
        return ListCell();
    const int first = itemIndex(0);
    if (!cell.isCell() || !rowExists(cell.row))
        return ListCell(0, first);
    if (cell.column + 1 < columnCount())
        return ListCell(cell.column + 1, cell.row);
    const int next = rowAfter(cell.row, 1);
    if (next != INT_MAX)
        return ListCell(0, next);
    return wrap ? ListCell(0, first) : ListCell();
}

ListCell RecordListView::previousCell(const ListCell& cell, bool wrap)
{
    if (itemCount() == 0 || columnCount() == 0)
        return ListCell();
    const int lastColumn = columnCount() - 1;
    if (!cell.isCell() || !rowExists(cell.row))
        return ListCell(lastColumn, lastRow());
    if (cell.column > 0)
        return ListCell(cell.column - 1, cell.row);
    const int previous = rowAfter(cell.row, -1);
    if (previous != INT_MAX)
        return ListCell(lastColumn, previous);
    return wrap ? ListCell(lastColumn, lastRow()) : ListCell();
}

Control* RecordListView::createEditor(const ListCell&, const IntRect&)
{
    return nullptr;
}

IntRect RecordListView::cellRect(const ListCell& cell)
{
    const int shown = cell.isCell() ? displayIndexOf(cell.row) : -1;
    if (shown < 0 || !handle() || cell.column < 0 || cell.column >= columnCount())
        return IntRect();
    RECT r{};
    r.top = cell.column;
    r.left = cell.column == 0 ? LVIR_LABEL : LVIR_BOUNDS;
    if (!SendMessageA(handle(), LVM_GETSUBITEMRECT, WPARAM(shown), reinterpret_cast<LPARAM>(&r)))
        return IntRect();
    return IntRect(r.left, r.top, r.right, r.bottom);
}

ListCell RecordListView::cellAtPoint(const IntPoint& p)
{
    LVHITTESTINFO hit{};
    hit.pt = POINT{p.x, p.y};
    SendMessageA(handle(), LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    if (hit.iItem >= 0 && (hit.flags & LVHT_ONITEM))
        return ListCell(hit.iSubItem, itemIndex(hit.iItem));
    // Beside the columns: the row band goes on to the right of the last column.
    for (int shown = 0; shown < itemCount(); ++shown) {
        RECT band{};
        band.left = LVIR_BOUNDS;
        if (SendMessageA(handle(), LVM_GETITEMRECT, WPARAM(shown), reinterpret_cast<LPARAM>(&band)) &&
            p.y >= band.top && p.y < band.bottom)
            return ListCell(p.x >= band.right ? -1 : 0, itemIndex(shown));
    }
    return ListCell(-1, -1);
}

int RecordListView::moveToCell(const ListCell& cell, bool commit)
{
    if (editorControl && commit && !editorControl->save()) {
        MessageBeep(MB_ICONHAND);
        editorControl->setFocus(false);
        return 0;
    }
    Control* oldEditor = editorControl;
    const ListCell oldCell = present;
    const bool hadFocus = hasFocus(true);
    editorControl = nullptr;
    if (oldCell.isCell())
        commitCell(oldCell);
    Control* made = nullptr;
    if (cell.isCell() && cell != oldCell && rowExists(cell.row) && cell.column >= 0 && cell.column < columnCount()) {
        ensureVisible(displayIndexOf(cell.row), false);
        scrollToColumn(cell.column);
        IntRect r = cellRect(cell);
        r.top -= EditorOverhang;
        r.bottom += EditorOverhang;
        made = createEditor(cell, r);
        if (made) {
            made->show(SW_SHOW);
            made->load();
            if (hadFocus)
                made->setFocus(false);
            made->addHandler(this, &RecordListView::onCellKey, WM_KEYDOWN);
            made->addHandler(this, &RecordListView::onCellKey, WM_SYSKEYDOWN);
            made->setDialogCode(DLGC_WANTALLKEYS);
        }
    }
    editorControl = made;
    present = made ? cell : ListCell();
    if (!made && hadFocus && handle())
        SetFocus(handle());
    if (oldEditor) {
        oldEditor->show(SW_HIDE);
        oldEditor->removeHandlersOf(this);
        delete oldEditor;
    }
    return 1;
}

// ---------------------------------------------------------------- keys

int RecordListView::onCellKey(WindowMessage& m)
{
    const bool ctrl = KeyHeld(VK_CONTROL);
    const int key = int(m.wParam);
    const int lastColumn = columnCount() - 1;
    ListCell target;
    switch (key) {
    case VK_HOME:
    case VK_END:
        if (!ctrl)
            return 0;
        target = key == VK_HOME ? ListCell(0, itemCount() ? itemIndex(0) : INT_MAX) : ListCell(lastColumn, lastRow());
        break;
    case VK_LEFT:
    case VK_RIGHT:
        if (!ctrl)
            return 0;
        if (!present.isCell() || present.column == (key == VK_LEFT ? 0 : lastColumn))
            return 1;
        target = ListCell(present.column + (key == VK_LEFT ? -1 : 1), present.row);
        break;
    case VK_UP:
    case VK_DOWN: {
        if (!ctrl)
            return 0;
        const int row = present.isCell() ? rowAfter(present.row, key == VK_UP ? -1 : 1) : INT_MAX;
        if (row == INT_MAX)
            return 1;
        target = ListCell(present.column, row);
        break;
    }
    case VK_RETURN:
        target = nextCell(present, true);
        break;
    case VK_ESCAPE:
        if (!editorControl)
            return 0;
        break;
    case VK_SPACE:
        if (editorControl || selectedPositions().count() != 1)
            return editorControl ? 0 : 1;
        target = ListCell(0, itemIndex(firstSelected()));
        break;
    default:
        return 0;
    }
    moveToCell(target, true);
    return 1;
}

int RecordListView::tabToCell(bool forward)
{
    if (!hasFocus(true) || KeyHeld(VK_CONTROL))
        return forward ? ListView::focusNext() : ListView::focusPrevious();
    // Wrapping as the window base's own Tab cycling: only a tab root with no enabled tab root around it.
    bool wrap = isTabRoot();
    for (Window* a = parent(); a && wrap; a = a->parent())
        if (a->isTabRoot() && a->isEnabled())
            wrap = false;
    const ListCell target = forward ? nextCell(present, wrap) : previousCell(present, wrap);
    if (!target.isCell() || (target == present && !wrap)) {
        closeEditor();
        return 1;
    }
    moveToCell(target, true);
    return 0;
}

int RecordListView::focusNext()
{
    return tabToCell(true);
}

int RecordListView::focusPrevious()
{
    return tabToCell(false);
}

// ---------------------------------------------------------------- mouse and messages

int RecordListView::onCellMouse(WindowMessage&)
{
    // The list's own selection drags and label edits are not for a list edited cell by cell.
    return 1;
}

int RecordListView::onButtonDownMessage(WindowMessage& m)
{
    if (handle() && GetFocus() != handle())
        SetFocus(handle());
    const ListCell cell = cellAtPoint(IntPoint(GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)));
    if (cell.row >= 0 && cell.column >= 0) {
        const int shown = displayIndexOf(cell.row);
        if (cell.column != 0 || isSelected(shown)) {
            selectOnly(cell.row, false);
            moveToCell(cell, true);
        } else if (closeEditor()) {
            if (m.wParam & MK_CONTROL)
                selectItems(cell.row, false);
            else
                selectOnly(cell.row, false);
        }
        return 1;
    }
    const bool beside = cell.row >= 0;
    if (beside && !acceptClickBesideColumns())
        return 1;
    if (!beside || cell.row == lastRow())
        onClickBelowRows();
    else
        closeEditor();
    return 1;
}

int RecordListView::onMessage(WindowMessage& m)
{
    switch (m.message) {
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_MOUSEWHEEL: {
        // The scroll itself first; the editor would otherwise float away from its cell.
        if (ListView::onMessage(m) == 0 && previousProcedure())
            CallWindowProcA(reinterpret_cast<WNDPROC>(previousProcedure()), m.hwnd, m.message, m.wParam, m.lParam);
        closeEditor();
        return 1;
    }
    default:
        return ListView::onMessage(m);
    }
}

int RecordListView::save()
{
    if (editorControl && !editorControl->save())
        return 0;
    return ListView::save();
}

int RecordListView::load()
{
    if (editorControl)
        editorControl->load();
    return ListView::load();
}
