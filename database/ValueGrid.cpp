#include "database/ValueGrid.h"

#include "controls/EditBox.h"
#include "controls/NumberComboBox.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "framework/LayoutRule.h"

#include <algorithm>

namespace {

enum : int {
    MsgDelete = 266, MsgConfirmDelete = 268, MsgRow = 2014, MsgColumn = 2689, MsgAddRow = 2690,
    MsgInsertRow = 2691, MsgAddColumn = 2692, MsgInsertColumn = 2693, MsgDeleteSelection = 2694
};

// Cursors over column and row headers and while dragging them.
enum : int { CursorColumnHeader = 2068, CursorRowHeader = 2069, CursorDragColumns = 2070, CursorDragRows = 2071 };

// A press must travel this far before it is a drag.
constexpr int DragSlop = 4;

HCURSOR GridCursor(int resource, LPCSTR fallback)
{
    HCURSOR c = LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(resource));
    return c ? c : LoadCursorA(nullptr, fallback);
}

}  // namespace

ValueGrid::ValueGrid(Window* parent, LayoutRule* rule, unsigned style, int controlId, ValueTable* boundTable)
    : Control(parent, rule, style | WS_CHILD | WS_HSCROLL | WS_VSCROLL | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | SS_NOTIFY,
              controlId, -1, -1, ValueNone),
      bound(boundTable)
{
    setControlClass("STATIC");
    create();
    // The paint handler draws through the handle's own device context; the context only lets it run.
    setDrawContext(new DrawContext(this));
    measure();
    load();
}

ValueGrid::~ValueGrid()
{
    // The editor is a child window and goes with the grid's children.
    editor = nullptr;
}

// ------------------------------------------------------------------------------------------------
// Value link

int ValueGrid::load()
{
    closeEditor(false);
    clearSelection();
    if (bound)
        working.assign(*bound);
    if (shownLayer >= working.layerCount())
        shownLayer = 0;
    firstRow = std::min(firstRow, std::max(working.rowCount() - 1, 0));
    firstColumn = std::min(firstColumn, std::max(working.columnCount() - 1, 0));
    updateScrollBars();
    invalidate();
    return 1;
}

int ValueGrid::save()
{
    const bool wasOpen = editor != nullptr;
    const Position at = editing;
    closeEditor(true);
    if (bound)
        bound->assign(working);
    if (wasOpen)
        openEditor(at, false);
    return 1;
}

bool ValueGrid::setReadOnly(bool flag)
{
    bool previous = readOnlyFlag;
    readOnlyFlag = flag;
    if (flag) {
        closeEditor(true);
        clearSelection();
    }
    return previous;
}

void ValueGrid::setLayer(int index)
{
    closeEditor(true);
    if (index >= 0 && index < working.layerCount())
        shownLayer = index;
    invalidate();
}

void ValueGrid::setColumnKeyFormat(int minimumDecimals, int maximumDecimals)
{
    columnKeyFormat = {minimumDecimals, maximumDecimals};
    invalidate();
}

void ValueGrid::setRowKeyFormat(int minimumDecimals, int maximumDecimals)
{
    rowKeyFormat = {minimumDecimals, maximumDecimals};
    invalidate();
}

void ValueGrid::setCellFormat(int minimumDecimals, int maximumDecimals)
{
    cellFormat = {minimumDecimals, maximumDecimals};
    invalidate();
}

void ValueGrid::setLeftTitle(const char* text)
{
    leftTitle = text ? text : "";
    measure();
    updateScrollBars();
    invalidate();
}

void ValueGrid::setTopTitle(const char* text)
{
    topTitle = text ? text : "";
    measure();
    updateScrollBars();
    invalidate();
}

// ------------------------------------------------------------------------------------------------
// Geometry

void ValueGrid::measure()
{
    HWND h = handle();
    if (!h)
        return;
    HDC dc = GetDC(h);
    HGDIOBJ old = SelectObject(dc, font()->hfont());
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    SIZE sample{};
    GetTextExtentPoint32A(dc, "0000.00", 7, &sample);
    SelectObject(dc, old);
    ReleaseDC(h, dc);
    // Dialog units of this font: a quarter of the average width, an eighth of the height.
    const int unitX = std::max(1, int(tm.tmAveCharWidth));
    const int unitY = std::max(1, int(tm.tmHeight));
    marginX = 4 * unitX / 4;
    marginY = 4 * unitY / 8;
    cellWidth = sample.cx + 2 * marginX;
    cellHeight = tm.tmHeight + marginY;
    titleWidth = leftTitle.isEmpty() ? 0 : 10 * unitX / 4;
    titleHeight = topTitle.isEmpty() ? 0 : 10 * unitY / 8;
}

int ValueGrid::visibleRowCount() const
{
    RECT c{};
    GetClientRect(handle(), &c);
    return std::max(0, int((c.right - titleWidth - cellWidth) / cellWidth));
}

int ValueGrid::visibleColumnCount() const
{
    RECT c{};
    GetClientRect(handle(), &c);
    return std::max(0, int((c.bottom - titleHeight - cellHeight) / cellHeight));
}

RECT ValueGrid::positionRect(Position at) const
{
    RECT r{};
    if (at.row >= 0 && at.row < firstRow)
        return r;
    if (at.column >= 0 && at.column < firstColumn)
        return r;
    r.left = titleWidth + (at.row < 0 ? 0 : cellWidth + (at.row - firstRow) * cellWidth);
    r.top = titleHeight + (at.column < 0 ? 0 : cellHeight + (at.column - firstColumn) * cellHeight);
    r.right = r.left + cellWidth;
    r.bottom = r.top + cellHeight;
    return r;
}

ValueGrid::Position ValueGrid::hitTest(POINT p, bool* onBorder) const
{
    Position outside{-2, -2};
    const int x = p.x - titleWidth;
    const int y = p.y - titleHeight;
    if (x < 0 || y < 0)
        return outside;
    Position at;
    at.row = x < cellWidth ? -1 : firstRow + (x - cellWidth) / cellWidth;
    at.column = y < cellHeight ? -1 : firstColumn + (y - cellHeight) / cellHeight;
    if (at.row >= working.rowCount() || at.column >= working.columnCount())
        return outside;
    if (onBorder) {
        RECT r = positionRect(at);
        const int mx = std::max(1, marginX / 2);
        const int my = std::max(1, marginY / 2);
        *onBorder = p.x < r.left + mx || p.x >= r.right - mx || p.y < r.top + my || p.y >= r.bottom - my;
    }
    return at;
}

void ValueGrid::updateScrollBars()
{
    if (!handle())
        return;
    // Across: the table's rows; down: its columns.
    SCROLLINFO across{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL, 0,
                      working.rowCount(), UINT(visibleRowCount() + 1), firstRow, 0};
    SetScrollInfo(handle(), SB_HORZ, &across, TRUE);
    SCROLLINFO down{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL, 0,
                    working.columnCount(), UINT(visibleColumnCount() + 1), firstColumn, 0};
    SetScrollInfo(handle(), SB_VERT, &down, TRUE);
}

void ValueGrid::scrollTo(int row, int column)
{
    row = std::clamp(row, 0, std::max(0, working.rowCount() - visibleRowCount()));
    column = std::clamp(column, 0, std::max(0, working.columnCount() - visibleColumnCount()));
    if (row == firstRow && column == firstColumn)
        return;
    firstRow = row;
    firstColumn = column;
    if (editor) {
        RECT r = positionRect(editing);
        if (r.right > r.left)
            MoveWindow(editor->handle(), r.left + marginX / 2, r.top + marginY / 2, r.right - r.left - marginX,
                       r.bottom - r.top - marginY + (choicesAt(editing).empty() ? 0 : 10 * cellHeight), TRUE);
        ShowWindow(editor->handle(), r.right > r.left ? SW_SHOW : SW_HIDE);
    }
    updateScrollBars();
    invalidate();
}

void ValueGrid::scrollIntoView(Position at)
{
    int row = firstRow;
    int column = firstColumn;
    if (at.row >= 0 && at.row < row)
        row = at.row;
    else if (at.row >= row + visibleRowCount())
        row = at.row - visibleRowCount() + 1;
    if (at.column >= 0 && at.column < column)
        column = at.column;
    else if (at.column >= column + visibleColumnCount())
        column = at.column - visibleColumnCount() + 1;
    scrollTo(row, column);
}

void ValueGrid::onScroll(int bar, int code)
{
    const int first = bar == SB_HORZ ? firstRow : firstColumn;
    const int page = bar == SB_HORZ ? visibleRowCount() : visibleColumnCount();
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
    GetScrollInfo(handle(), bar, &info);
    int to = first;
    switch (code) {
    case SB_LINEUP: to = first - 1; break;
    case SB_LINEDOWN: to = first + 1; break;
    case SB_PAGEUP: to = first - std::max(page, 1); break;
    case SB_PAGEDOWN: to = first + std::max(page, 1); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: to = info.nTrackPos; break;
    case SB_TOP: to = 0; break;
    case SB_BOTTOM: to = 1 << 20; break;
    default: return;
    }
    if (bar == SB_HORZ)
        scrollTo(to, firstColumn);
    else
        scrollTo(firstRow, to);
}

// ------------------------------------------------------------------------------------------------
// Values of positions

double& ValueGrid::valueAt(Position at)
{
    if (at.column < 0)
        return working.rowKey(at.row);
    if (at.row < 0)
        return working.columnKey(at.column);
    return working.cell(at.column, at.row, shownLayer);
}

void ValueGrid::setCellValue(Position at, double value)
{
    if (at.row < 0 || at.column < 0 || at.row >= working.rowCount() || at.column >= working.columnCount())
        return;
    working.cell(at.column, at.row, shownLayer) = value;
    if (handle())
        InvalidateRect(handle(), nullptr, FALSE);
}

const ValueGrid::NumberFormat& ValueGrid::formatAt(Position at) const
{
    if (at.column < 0)
        return rowKeyFormat;
    if (at.row < 0)
        return columnKeyFormat;
    return cellFormat;
}

const std::vector<double>& ValueGrid::choicesAt(Position at) const
{
    if (at.column < 0)
        return rowKeyChoices;
    if (at.row < 0)
        return columnKeyChoices;
    return cellChoices;
}

String ValueGrid::formatted(double value, const NumberFormat& format) const
{
    String s;
    s.formatNumber(value, format.minimum, format.maximum, false, false);
    return s;
}

// ------------------------------------------------------------------------------------------------
// Painting

void ValueGrid::paintCell(HDC dc, Position at, const RECT& r, HPEN light, HPEN dark)
{
    const bool header = at.row < 0 || at.column < 0;
    RECT inner = r;
    FillRect(dc, &inner, GetSysColorBrush(header ? COLOR_BTNFACE : COLOR_WINDOW));
    if (header) {
        HGDIOBJ old = SelectObject(dc, light);
        MoveToEx(dc, r.left, r.bottom - 1, nullptr);
        LineTo(dc, r.left, r.top);
        LineTo(dc, r.right - 1, r.top);
        SelectObject(dc, dark);
        LineTo(dc, r.right - 1, r.bottom - 1);
        LineTo(dc, r.left, r.bottom - 1);
        SelectObject(dc, old);
    } else {
        HGDIOBJ old = SelectObject(dc, light);
        MoveToEx(dc, r.left, r.bottom - 1, nullptr);
        LineTo(dc, r.right - 1, r.bottom - 1);
        LineTo(dc, r.right - 1, r.top - 1);
        SelectObject(dc, old);
    }
    if (at.row < 0 && at.column < 0)
        return;
    const double value = header ? (at.column < 0 ? working.rowKey(at.row) : working.columnKey(at.column))
                                : working.cell(at.column, at.row, shownLayer);
    if (!header && value == 0)
        return;
    String text = formatted(value, formatAt(at));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(header ? COLOR_BTNTEXT : COLOR_WINDOWTEXT));
    DrawTextA(dc, text.c_str(), -1, &inner, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void ValueGrid::paintTitles(HDC dc, const RECT& client)
{
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHT));
    if (!topTitle.isEmpty()) {
        RECT r{client.left + titleWidth, client.top, client.right, client.top + titleHeight};
        DrawTextA(dc, topTitle.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    if (!leftTitle.isEmpty()) {
        LOGFONTA lf{};
        GetObjectA(font()->hfont(), sizeof(lf), &lf);
        lf.lfEscapement = lf.lfOrientation = 900;
        HFONT turned = CreateFontIndirectA(&lf);
        HGDIOBJ old = SelectObject(dc, turned);
        SIZE size{};
        GetTextExtentPoint32A(dc, leftTitle.c_str(), leftTitle.length(), &size);
        const int middle = titleHeight + (client.bottom - titleHeight) / 2;
        TextOutA(dc, (titleWidth - size.cy) / 2, middle + size.cx / 2, leftTitle.c_str(), leftTitle.length());
        SelectObject(dc, old);
        DeleteObject(turned);
    }
}

void ValueGrid::paint(HDC dc)
{
    RECT client{};
    GetClientRect(handle(), &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
    HGDIOBJ oldFont = SelectObject(dc, font()->hfont());
    HPEN light = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    HPEN dark = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    HPEN line = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNFACE));
    paintTitles(dc, client);
    const int rows = std::min(working.rowCount(), firstRow + visibleRowCount() + 1);
    const int columns = std::min(working.columnCount(), firstColumn + visibleColumnCount() + 1);
    for (int c = firstColumn; c < columns; ++c)
        for (int r = firstRow; r < rows; ++r) {
            Position at{r, c};
            paintCell(dc, at, positionRect(at), line, line);
        }
    for (int r = firstRow; r < rows; ++r) {
        Position at{r, -1};
        paintCell(dc, at, positionRect(at), light, dark);
    }
    for (int c = firstColumn; c < columns; ++c) {
        Position at{-1, c};
        paintCell(dc, at, positionRect(at), light, dark);
    }
    // The selection inverted: rows are screen columns, columns screen rows.
    const RECT last = positionRect({std::max(rows - 1, -1), std::max(columns - 1, -1)});
    for (int r = std::max(rowSelection.first, firstRow); !rowSelection.none() && r <= rowSelection.last && r < rows; ++r) {
        RECT top = positionRect({r, -1});
        RECT band{top.left, top.top, top.right, std::min(last.bottom, client.bottom)};
        InvertRect(dc, &band);
    }
    for (int c = std::max(columnSelection.first, firstColumn); !columnSelection.none() && c <= columnSelection.last && c < columns; ++c) {
        RECT left = positionRect({-1, c});
        RECT band{left.left, left.top, std::min(last.right, client.right), left.bottom};
        InvertRect(dc, &band);
    }
    RECT corner = positionRect({-1, -1});
    const bool focused = GetFocus() == handle();
    FillRect(dc, &corner, GetSysColorBrush(focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
    if (focused) {
        RECT frame = corner;
        InflateRect(&frame, -2, -2);
        DrawFocusRect(dc, &frame);
    }
    SelectObject(dc, oldFont);
    DeleteObject(light);
    DeleteObject(dark);
    DeleteObject(line);
}

// ------------------------------------------------------------------------------------------------
// The editor

bool ValueGrid::openEditor(Position at, bool commit)
{
    closeEditor(commit);
    if (at.row < -1 || at.column < -1 || at.row >= working.rowCount() || at.column >= working.columnCount() ||
        (at.row < 0 && at.column < 0))
        return false;
    double& value = valueAt(at);
    markerRemembered = at.row >= 0 && at.column >= 0 && value < ValueTable::NoValue;
    if (markerRemembered) {
        rememberedMarker = value;
        value = 0;
    }
    editing = at;
    editValue = value;
    scrollIntoView(at);
    RECT r = positionRect(at);
    const NumberFormat& format = formatAt(at);
    const std::vector<double>& choices = choicesAt(at);
    IntRect place(r.left + marginX / 2, r.top + marginY / 2, r.right - marginX / 2, r.bottom - marginY / 2);
    if (!choices.empty()) {
        place.bottom += 10 * cellHeight;
        auto* list = new NumberComboBox(this, LayoutRule::constructWithRect(place), WS_CHILD | WS_VSCROLL | CBS_DROPDOWN,
                                        EditorId, &editValue, 1, format.maximum, 0, 0);
        for (double choice : choices)
            list->addValue(formatted(choice, format).c_str(), choice);
        list->addHandlerAll(this, &ValueGrid::onEditorKey, WM_KEYDOWN);
        list->addHandlerAll(this, &ValueGrid::onEditorKey, WM_SYSKEYDOWN);
        editor = list;
    } else {
        auto* field = new NumberEdit(this, LayoutRule::constructWithRect(place), WS_CHILD | ES_AUTOHSCROLL | ES_CENTER,
                                     EditorId, &editValue, 1, format.maximum);
        field->addHandler(this, &ValueGrid::onEditorKey, WM_KEYDOWN);
        field->addHandler(this, &ValueGrid::onEditorKey, WM_SYSKEYDOWN);
        field->addHandler(this, &ValueGrid::onEditorDialogCode, WM_GETDLGCODE);
        editor = field;
    }
    if (at.row < 0 || at.column < 0)
        editor->setBackgroundColour(SystemColour(COLOR_BTNFACE), false);
    editor->load();
    editor->show(SW_SHOW);
    editor->setFocus(false);
    if (auto* field = dynamic_cast<NumberEdit*>(editor))
        SendMessageA(field->handle(), EM_SETSEL, 0, -1);
    return true;
}

void ValueGrid::closeEditor(bool commit)
{
    if (!editor)
        return;
    Control* closing = editor;
    editor = nullptr;
    double& value = valueAt(editing);
    if (commit && closing->save())
        value = editValue;
    // A marker opened and left without a number keeps its meaning.
    if (markerRemembered && value == 0)
        value = rememberedMarker;
    markerRemembered = false;
    const bool hadFocus = GetFocus() == closing->handle() || IsChild(closing->handle(), GetFocus());
    closing->show(SW_HIDE);
    // The editor may be closing from inside its own key handler: it goes after the current message.
    closing->removeHandlersOf(this);
    closing->deleteLater();
    if (hadFocus)
        SetFocus(handle());
    invalidate();
}

int ValueGrid::onEditorKey(WindowMessage& m)
{
    if (m.wParam == VK_TAB)
        return 0;
    return handleKey(unsigned(m.wParam)) ? 1 : 0;
}

int ValueGrid::onEditorDialogCode(WindowMessage&)
{
    // Inside a dialog Enter and Escape must reach the grid instead of the default and cancel buttons.
    return DLGC_WANTALLKEYS | DLGC_HASSETSEL | DLGC_WANTCHARS;
}

ValueGrid::Position ValueGrid::nextPosition(Position at, bool forward) const
{
    const int rows = working.rowCount();
    if (forward) {
        if (at.row + 1 < rows)
            return {at.row + 1, at.column};
        return {-1, at.column + 1};
    }
    if (at.row >= 0)
        return {at.row - 1, at.column};
    return {rows - 1, at.column - 1};
}

bool ValueGrid::stepEditor(bool forward)
{
    if (KeyHeld(VK_CONTROL))
        return false;
    if (!editor) {
        if (working.rowCount() == 0 || working.columnCount() == 0)
            return false;
        return openEditor({0, 0}, true);
    }
    Position next = nextPosition(editing, forward);
    // Past the last cell, or back onto the corner: the editor closes.
    if (next.column >= working.columnCount() || next.column < -1 || (next.row < 0 && next.column < 0)) {
        closeEditor(true);
        return true;
    }
    openEditor(next, true);
    return true;
}

// ------------------------------------------------------------------------------------------------
// Selection and edits

void ValueGrid::clearSelection()
{
    rowSelection = {};
    columnSelection = {};
    invalidate();
}

void ValueGrid::selectRows(Range r)
{
    columnSelection = {};
    rowSelection = r;
    invalidate();
}

void ValueGrid::selectColumns(Range r)
{
    rowSelection = {};
    columnSelection = r;
    invalidate();
}

void ValueGrid::select(Range rows, Range columns)
{
    rowSelection = rows;
    columnSelection = columns;
    invalidate();
}

void ValueGrid::stepSelection(int key, bool extend)
{
    const bool across = key == VK_LEFT || key == VK_RIGHT;
    const int step = (key == VK_LEFT || key == VK_UP) ? -1 : 1;
    Range& range = across ? rowSelection : columnSelection;
    const int count = across ? working.rowCount() : working.columnCount();
    if (range.none()) {
        if (across)
            scrollTo(firstRow + step, firstColumn);
        else
            scrollTo(firstRow, firstColumn + step);
        return;
    }
    if (extend) {
        range.last = std::clamp(range.last + step, range.first, count - 1);
    } else {
        const int to = range.first + step;
        if (to < 0) {
            // Past the first row the first column is next, and past the first column the first row.
            if (across && working.columnCount() > 0)
                selectColumns({0, 0});
            else if (!across && working.rowCount() > 0)
                selectRows({0, 0});
            scrollTo(0, 0);
            return;
        }
        if (to >= count)
            return;
        range = {to, to};
    }
    scrollIntoView(across ? Position{range.last, -1} : Position{-1, range.last});
    invalidate();
}

bool ValueGrid::moveSelectedRows(int delta)
{
    if (rowSelection.none() || !working.moveRows(delta, rowSelection.first, rowSelection.count()))
        return false;
    closeEditor(true);
    rowSelection.first += delta;
    rowSelection.last += delta;
    scrollIntoView({delta > 0 ? rowSelection.last : rowSelection.first, -1});
    invalidate();
    return true;
}

bool ValueGrid::moveSelectedColumns(int delta)
{
    if (columnSelection.none() || !working.moveColumns(delta, columnSelection.first, columnSelection.count()))
        return false;
    closeEditor(true);
    columnSelection.first += delta;
    columnSelection.last += delta;
    scrollIntoView({-1, delta > 0 ? columnSelection.last : columnSelection.first});
    invalidate();
    return true;
}

void ValueGrid::insertRowAt(int index)
{
    closeEditor(true);
    working.insertRow(index, 0);
    updateScrollBars();
    invalidate();
}

void ValueGrid::insertColumnAt(int index)
{
    closeEditor(true);
    working.insertColumn(index, 0);
    updateScrollBars();
    invalidate();
}

String ValueGrid::deleteQuestion() const
{
    auto part = [this](String& out, int message, Range range, bool rows) {
        const NumberFormat& format = rows ? rowKeyFormat : columnKeyFormat;
        auto key = [&](int i) { return formatted(rows ? working.rowKey(i) : working.columnKey(i), format); };
        if (range.first == range.last)
            out.appendFormat("%s %s", DictionaryText(message), key(range.first).c_str());
        else
            out.appendFormat("%s %s -> %s", DictionaryText(message), key(range.first).c_str(), key(range.last).c_str());
    };
    String question;
    question.format("%s ", DictionaryText(MsgDelete));
    if (!rowSelection.none())
        part(question, MsgRow, rowSelection, true);
    if (!columnSelection.none()) {
        if (!rowSelection.none())
            question.append("\n   + ");
        part(question, MsgColumn, columnSelection, false);
    }
    return question;
}

void ValueGrid::deleteSelection(bool ask)
{
    if (rowSelection.none() && columnSelection.none())
        return;
    if (ask) {
        String question = deleteQuestion();
        if (FoundationMessage(question.c_str(), DictionaryText(MsgConfirmDelete), HookYesNo | HookIconQuestion) != AnswerYes)
            return;
    }
    closeEditor(true);
    const Range rows = rowSelection;
    const Range columns = columnSelection;
    clearSelection();
    if (!rows.none())
        working.removeRows(rows.first, rows.count());
    if (!columns.none())
        working.removeColumns(columns.first, columns.count());
    firstRow = std::min(firstRow, std::max(working.rowCount() - 1, 0));
    firstColumn = std::min(firstColumn, std::max(working.columnCount() - 1, 0));
    updateScrollBars();
    invalidate();
}

// ------------------------------------------------------------------------------------------------
// Keys

bool ValueGrid::handleKey(unsigned key)
{
    if (readOnlyFlag)
        return false;
    const bool shift = KeyHeld(VK_SHIFT);
    const bool control = KeyHeld(VK_CONTROL);
    const bool alt = KeyHeld(VK_MENU);
    const bool arrow = key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN;
    if (arrow && control) {
        Position at = editor ? editing : Position{firstRow, firstColumn};
        if (editor) {
            at.row += key == VK_LEFT ? -1 : key == VK_RIGHT ? 1 : 0;
            at.column += key == VK_UP ? -1 : key == VK_DOWN ? 1 : 0;
        }
        openEditor(at, true);
        return true;
    }
    if (key == VK_RETURN || key == VK_SELECT) {
        if (editor)
            return stepEditor(!shift);
        if (!columnSelection.none())
            return openEditor({-1, columnSelection.first}, true);
        if (!rowSelection.none())
            return openEditor({rowSelection.first, -1}, true);
        return true;
    }
    if (key == VK_ESCAPE) {
        if (editor)
            closeEditor(true);
        else
            clearSelection();
        return true;
    }
    if (key == VK_SPACE && !editor) {
        if (rowSelection.none() && columnSelection.none())
            selectColumns({firstColumn, firstColumn});
        else if (!columnSelection.none())
            selectRows({firstRow, firstRow});
        else
            clearSelection();
        return true;
    }
    if (editor)
        return false;
    if (key == VK_DELETE) {
        deleteSelection(true);
        return true;
    }
    if (arrow && alt) {
        if (key == VK_LEFT || key == VK_RIGHT)
            moveSelectedRows(key == VK_LEFT ? -1 : 1);
        else
            moveSelectedColumns(key == VK_UP ? -1 : 1);
        return true;
    }
    if (arrow) {
        stepSelection(int(key), shift);
        return true;
    }
    return false;
}

// ------------------------------------------------------------------------------------------------
// Mouse

void ValueGrid::onButtonDown(POINT p, bool right)
{
    bool onBorder = false;
    Position at = hitTest(p, &onBorder);
    if (at.row < -1 || (at.row < 0 && at.column < 0))
        return;
    const bool rowHeader = at.column < 0;
    const bool columnHeader = at.row < 0;
    SetFocus(handle());
    if (rowHeader || columnHeader) {
        const int index = rowHeader ? at.row : at.column;
        const Range& selected = rowHeader ? rowSelection : columnSelection;
        if (!right && selected.contains(index)) {
            pressOnSelection = true;
            dragRows = rowHeader;
            pressPoint = p;
            pressPosition = at;
            SetCapture(handle());
            return;
        }
        if (right || onBorder) {
            closeEditor(true);
            Range r{index, index};
            if (KeyHeld(VK_SHIFT) && !selected.none())
                r = {std::min(selected.first, index), std::max(selected.first, index)};
            if (rowHeader)
                selectRows(r);
            else
                selectColumns(r);
            return;
        }
    }
    if (right)
        return;
    // A drop-down list opens from anywhere in its cell.
    if (onBorder && choicesAt(at).empty())
        return;
    openEditor(at, true);
}

int ValueGrid::dropIndexAt(POINT p) const
{
    if (dragRows) {
        int x = p.x - titleWidth - cellWidth;
        return std::clamp(firstRow + (x + cellWidth / 2) / cellWidth, 0, working.rowCount());
    }
    int y = p.y - titleHeight - cellHeight;
    return std::clamp(firstColumn + (y + cellHeight / 2) / cellHeight, 0, working.columnCount());
}

void ValueGrid::drawDropMarker()
{
    if (dropIndex < 0)
        return;
    HDC dc = GetDC(handle());
    RECT client{};
    GetClientRect(handle(), &client);
    RECT bar{};
    if (dragRows) {
        const int x = titleWidth + cellWidth + (dropIndex - firstRow) * cellWidth;
        bar = {x - 1, titleHeight, x + 2, client.bottom};
    } else {
        const int y = titleHeight + cellHeight + (dropIndex - firstColumn) * cellHeight;
        bar = {titleWidth, y - 1, client.right, y + 2};
    }
    // XOR: drawn twice it is gone.
    PatBlt(dc, bar.left, bar.top, bar.right - bar.left, bar.bottom - bar.top, DSTINVERT);
    ReleaseDC(handle(), dc);
}

void ValueGrid::onDrag(POINT p)
{
    if (!pressOnSelection)
        return;
    if (!dragging && std::abs(p.x - pressPoint.x) + std::abs(p.y - pressPoint.y) < DragSlop)
        return;
    dragging = true;
    const int to = dropIndexAt(p);
    if (to == dropIndex)
        return;
    drawDropMarker();
    dropIndex = to;
    drawDropMarker();
    SetCursor(GridCursor(dragRows ? CursorDragRows : CursorDragColumns, IDC_SIZEALL));
}

void ValueGrid::onDrop(POINT p)
{
    if (!pressOnSelection)
        return;
    pressOnSelection = false;
    ReleaseCapture();
    if (!dragging) {
        openEditor(pressPosition, true);
        return;
    }
    dragging = false;
    drawDropMarker();
    const int to = dropIndexAt(p);
    dropIndex = -1;
    // The block ends just before the drop place.
    const Range block = dragRows ? rowSelection : columnSelection;
    int delta = 0;
    if (to > block.last + 1)
        delta = to - 1 - block.last;
    else if (to < block.first)
        delta = to - block.first;
    if (delta != 0) {
        if (dragRows)
            moveSelectedRows(delta);
        else
            moveSelectedColumns(delta);
    }
    invalidate();
}

// ------------------------------------------------------------------------------------------------
// Context menu

int ValueGrid::fillContextMenu(HMENU menu, Position clicked)
{
    AppendMenuA(menu, MF_STRING, CommandInsertRow, DictionaryText(clicked.row >= 0 ? MsgInsertRow : MsgAddRow));
    AppendMenuA(menu, MF_STRING, CommandInsertColumn, DictionaryText(clicked.column >= 0 ? MsgInsertColumn : MsgAddColumn));
    const bool selection = !rowSelection.none() || !columnSelection.none();
    AppendMenuA(menu, MF_STRING | (selection ? 0 : MF_GRAYED), CommandDelete, DictionaryText(MsgDeleteSelection));
    return 3;
}

void ValueGrid::runMenuCommand(int command, Position clicked)
{
    switch (command) {
    case CommandInsertRow: insertRowAt(clicked.row >= 0 ? clicked.row : -1); break;
    case CommandInsertColumn: insertColumnAt(clicked.column >= 0 ? clicked.column : -1); break;
    case CommandDelete: deleteSelection(true); break;
    default:
        // A subclass's own items reach it as commands.
        if (command)
            SendMessageA(handle(), WM_COMMAND, WPARAM(command), 0);
    }
}

void ValueGrid::showContextMenu(LPARAM where)
{
    POINT screen{short(LOWORD(where)), short(HIWORD(where))};
    Position clicked{-1, -1};
    if (where == -1) {
        // From the keyboard: at the selected header, else at the corner.
        if (!rowSelection.none())
            clicked = {rowSelection.first, -1};
        else if (!columnSelection.none())
            clicked = {-1, columnSelection.first};
        RECT r = positionRect(clicked);
        screen = {r.left + cellWidth / 2, r.top + cellHeight / 2};
        ClientToScreen(handle(), &screen);
    } else {
        POINT p = screen;
        ScreenToClient(handle(), &p);
        clicked = hitTest(p);
        if (clicked.row < -1)
            clicked = {-1, -1};
    }
    HMENU menu = CreatePopupMenu();
    fillContextMenu(menu, clicked);
    const int command = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, screen.x, screen.y, 0,
                                       handle(), nullptr);
    DestroyMenu(menu);
    runMenuCommand(command, clicked);
}

// ------------------------------------------------------------------------------------------------
// Messages

int ValueGrid::onMessage(WindowMessage& m)
{
    POINT p{short(LOWORD(m.lParam)), short(HIWORD(m.lParam))};
    switch (m.message) {
    case WM_PAINT:
        if (auto* ps = reinterpret_cast<PAINTSTRUCT*>(m.lParam)) {
            paint(ps->hdc);
            return 1;
        }
        return 0;
    case WM_NCHITTEST:
        // A static control is transparent to the mouse: the grid's own bars and area must be hit.
        return int(DefWindowProcA(handle(), m.message, m.wParam, m.lParam));
    case WM_ERASEBKGND:
        return 1;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTALLKEYS;
    case WM_SIZE:
        scrollTo(firstRow, firstColumn);
        updateScrollBars();
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        invalidate();
        return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
        if (m.lParam)
            return 0;
        onScroll(m.message == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(m.wParam));
        return 1;
    case WM_MOUSEWHEEL:
        scrollTo(firstRow, firstColumn - short(HIWORD(m.wParam)) / WHEEL_DELTA);
        return 1;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (readOnlyFlag)
            return 1;
        return handleKey(unsigned(m.wParam)) ? 1 : 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
        if (!readOnlyFlag)
            onButtonDown(p, m.message == WM_RBUTTONDOWN);
        return 1;
    case WM_MOUSEMOVE:
        if (readOnlyFlag)
            return 1;
        if (pressOnSelection) {
            onDrag(p);
        } else {
            Position at = hitTest(p);
            if (at.row >= 0 && at.column >= 0)
                SetCursor(LoadCursorA(nullptr, IDC_IBEAM));
            else if (at.row >= 0 && at.column < 0)
                SetCursor(GridCursor(CursorRowHeader, IDC_ARROW));
            else if (at.column >= 0 && at.row < 0)
                SetCursor(GridCursor(CursorColumnHeader, IDC_ARROW));
            else
                SetCursor(LoadCursorA(nullptr, IDC_ARROW));
        }
        return 1;
    case WM_SETCURSOR:
        return LOWORD(m.lParam) == HTCLIENT ? 1 : 0;
    case WM_LBUTTONUP:
        if (!readOnlyFlag)
            onDrop(p);
        return 1;
    case WM_CONTEXTMENU:
        if (!readOnlyFlag)
            showContextMenu(m.lParam);
        return 1;
    default:
        return Control::onMessage(m);
    }
}

void PlaceBarAndGridInGroup(Window* page, int groupId, Window* bar, ValueGrid* grid)
{
    HWND pageWindow = page ? page->handle() : nullptr;
    HWND group = pageWindow ? GetDlgItem(pageWindow, groupId) : nullptr;
    if (!group || !bar || !grid)
        return;
    RECT inside;
    GetWindowRect(group, &inside);
    MapWindowPoints(nullptr, pageWindow, reinterpret_cast<POINT*>(&inside), 2);
    RECT margin{4, 10, 4, 16};   // sides; the caption's room; the bar's height
    MapDialogRect(pageWindow, &margin);
    const int left = inside.left + margin.left;
    const int right = inside.right - margin.right;
    const int barTop = inside.top + margin.top;
    const int gridTop = barTop + margin.bottom + margin.left;
    // The children keep to their rules: each rule takes the place, so the page's layout keeps them there.
    auto place = [](Window* child, const IntRect& r) {
        child->layoutRule()->setRect(r);
        child->layoutRule()->moveWindowToRect(true);
    };
    place(bar, IntRect(left, barTop, right, barTop + margin.bottom));
    place(grid, IntRect(left, gridTop, right, inside.bottom - margin.right));
}
