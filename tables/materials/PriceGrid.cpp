#include "tables/materials/PriceGrid.h"

#include "database/ValueTable.h"
#include "foundation/Dictionary.h"
#include "framework/Window.h"

#include <windows.h>

#include <algorithm>

namespace {
enum : int { TextPriceAvailable = 4313, TextPriceNotAvailable = 4314 };
constexpr int PriceMarkSize = 16;
}  // namespace

PriceGrid::PriceGrid(Window* parent, LayoutRule* rule, unsigned style, int controlId, ValueTable* table)
    : ValueGrid(parent, rule, style, controlId, table)
{
}

void PriceGrid::paintCell(HDC dc, Position at, const RECT& r, HPEN light, HPEN dark)
{
    const bool marked = at.row >= 0 && at.column >= 0 && table().cell(at.column, at.row, layer()) == ValueTable::Marker;
    if (!marked) {
        ValueGrid::paintCell(dc, at, r, light, dark);
        return;
    }
    // The cell's frame without its number, then the picture centred.
    FillRect(dc, &r, GetSysColorBrush(COLOR_WINDOW));
    HGDIOBJ old = SelectObject(dc, light);
    MoveToEx(dc, r.left, r.bottom - 1, nullptr);
    LineTo(dc, r.right - 1, r.bottom - 1);
    LineTo(dc, r.right - 1, r.top - 1);
    SelectObject(dc, old);
    const int size = std::min<int>(PriceMarkSize, std::min(r.right - r.left, r.bottom - r.top) - 2);
    if (size <= 0)
        return;
    HICON icon = LoadIconA(nullptr, MAKEINTRESOURCEA(32513) /* IDI_HAND */);
    DrawIconEx(dc, (r.left + r.right - size) / 2, (r.top + r.bottom - size) / 2, icon, size, size, 0, nullptr,
               DI_NORMAL);
}

int PriceGrid::fillContextMenu(HMENU menu, Position clicked)
{
    const int count = ValueGrid::fillContextMenu(menu, clicked);
    menuCell = clicked;
    if (clicked.row < 0 || clicked.column < 0)
        return count;
    const bool marked = table().cell(clicked.column, clicked.row, layer()) == ValueTable::Marker;
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, marked ? CommandAvailable : CommandNotAvailable,
                DictionaryText(marked ? TextPriceAvailable : TextPriceNotAvailable));
    return count + 1;
}

void PriceGrid::runMarkCommand(int command, Position at)
{
    if (readOnly())
        return;
    if (command == CommandNotAvailable)
        setCellValue(at, ValueTable::Marker);
    else if (command == CommandAvailable)
        setCellValue(at, 0);
}

int PriceGrid::onMessage(WindowMessage& m)
{
    if (m.message == WM_COMMAND && (LOWORD(m.wParam) == CommandNotAvailable || LOWORD(m.wParam) == CommandAvailable)) {
        runMarkCommand(LOWORD(m.wParam), menuCell);
        return 0;
    }
    return ValueGrid::onMessage(m);
}
