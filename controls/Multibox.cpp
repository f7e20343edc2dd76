/*
 * Implements a grid control whose columns are child panes: the panes paint the cells and take the
 * mouse, while the grid itself paints headings and frames and owns the rows, columns and scroll
 * bars. Mouse presses, Tab steps and structural edits all move the current cell through
 * setCurrentCell, which validates and saves the open editor, detaches it and opens the next. Sizes
 * are worked out in layout, which runs on the first paint and again on later changes while laidOut
 * is set. The members current, shownRow and firstShown are shared by painting, scrolling and
 * editor placement, so a change to rows or columns has to bring current up to date before laying
 * out again.
 */
#include "controls/Multibox.h"

#include "controls/EditBox.h"
#include "controls/ComboBox.h"
#include "controls/HoverTip.h"
#include "controls/MultiboxCell.h"
#include "controls/NumberComboBox.h"
#include "controls/ScrollBar.h"
#include "foundation/Dictionary.h"
#include "framework/Bitmap.h"
#include "framework/CommonDialogs.h"
#include "framework/Dispatch.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "framework/LayoutRule.h"
#include "framework/Menu.h"

#include <windows.h>

#include <algorithm>

namespace {

// The texts of the context menu.
constexpr int FontMenuText = 310;
constexpr int Style0MenuText = 311;
constexpr int Style1MenuText = 312;
constexpr int Style2MenuText = 313;

// The editors behave as edit fields inside a dialog: they want characters and arrows, so that typing
// never triggers the mnemonic of another control.
constexpr unsigned GridDialogCode = DLGC_WANTARROWS | DLGC_WANTCHARS;

// The halves of lParam are read as signed shorts because a captured mouse can lie left of or above
// the window. A y of -5 arrives as 65531 and the cast turns it back into -5.
IntPoint pointOf(const WindowMessage& m)
{
    return IntPoint(static_cast<short>(LOWORD(m.lParam)), static_cast<short>(HIWORD(m.lParam)));
}

// The area a paint message asks for (the whole client area without one).
IntRect paintArea(Window& window, const WindowMessage& m)
{
    // A paint message here carries a pointer to the PAINTSTRUCT in lParam. A null pointer selects
    // the client rectangle instead.
    const auto* ps = reinterpret_cast<const PAINTSTRUCT*>(m.lParam);
    IntRect area;
    if (ps)
        area = IntRect(ps->rcPaint.left, ps->rcPaint.top, ps->rcPaint.right, ps->rcPaint.bottom);
    else
        window.clientRect(area);
    return area;
}

// A one-pixel frame just outside r: top and left in one colour, bottom and right in the other.
void frameOutside(DrawContext& context, const IntRect& r, Colour topLeft, Colour bottomRight)
{
    // The pens live on the stack, so each push is matched by a pop before the function ends;
    // otherwise the context would keep a pointer to a dead pen.
    Pen first(topLeft), second(bottomRight);
    context.pushPen(&first);
    // The right and bottom of r are exclusive. For r = (10, 10, 20, 20) the left line runs at x =
    // 9 and the right one at x = 20, so pixels 10 to 19 stay untouched.
    context.line(IntPoint(r.left - 1, r.bottom), IntPoint(r.left - 1, r.top - 1));
    context.line(IntPoint(r.left - 1, r.top - 1), IntPoint(r.right + 1, r.top - 1));
    context.popPen();
    context.pushPen(&second);
    context.line(IntPoint(r.right, r.top - 1), IntPoint(r.right, r.bottom + 1));
    context.line(IntPoint(r.left - 1, r.bottom), IntPoint(r.right, r.bottom));
    context.popPen();
}

// A two-pixel frame just outside r (the outer ring first).
void frameOutside2(DrawContext& context, const IntRect& r, Colour outerTopLeft, Colour innerTopLeft,
                   Colour innerBottomRight, Colour outerBottomRight)
{
    // The second call grows r by one pixel on every side, so its ring lies around the first. With
    // r.left = 10 the inner line is at x = 9 and the outer one at x = 8.
    frameOutside(context, r, innerTopLeft, innerBottomRight);
    frameOutside(context, IntRect(r.left - 1, r.top - 1, r.right + 1, r.bottom + 1), outerTopLeft, outerBottomRight);
}

} // namespace

// ---- MultiboxColumn

MultiboxColumn::MultiboxColumn(double width, int alignment, const char* heading)
    : width(width), heading(heading ? heading : ""), alignment(alignment)
{
}

// With ownsImage set the column deletes the bitmap in its destructor; otherwise the caller keeps
// it and must let it outlive the column. A null heading is stored as empty text.
MultiboxColumn::MultiboxColumn(double width, int alignment, Bitmap* image, bool ownsImage, const char* heading)
    : width(width), heading(heading ? heading : ""), alignment(alignment), ownsImage(ownsImage), image(image)
{
}

MultiboxColumn::~MultiboxColumn()
{
    if (ownsImage)
        delete image;
    image = nullptr;
}

// ---- MultiboxRow

MultiboxRow::MultiboxRow(Multibox* grid) : grid(grid) {}

// The row owns its cells, so a cell that moves to another row must have its old slot set to null,
// as insertCells and removeCells do. Otherwise it would be deleted twice.
MultiboxRow::~MultiboxRow()
{
    cells.deleteAllObjects();
}

// Slots can be null, so a row with a non-zero cell count may still be blank. removeCells uses this
// to decide which trailing rows to drop.
bool MultiboxRow::holdsCell() const
{
    for (const MultiboxCell* cell : cells)
        if (cell)
            return true;
    return false;
}

// ---- MultiboxColumnPane

MultiboxColumnPane::MultiboxColumnPane(Multibox* grid)
    : Panel(grid, new LayoutRule(), WS_CHILD | WS_CLIPCHILDREN, 0), owner(grid)
{
}

MultiboxColumnPane::~MultiboxColumnPane() = default;

// Gives the pane a font of its own built from the description, so deleting the grid's font leaves
// the pane's untouched. A null description just removes the pane's font.
void MultiboxColumnPane::takeFont(const LogFont* description)
{
    DrawContext* context = drawContext();
    if (!context)
        return;
    // hasFont records that the font on top of the context's stack was pushed here. Without that
    // check the pop could take, and delete, a font the pane did not create.
    if (hasFont)
        delete context->popFont();
    hasFont = 0;
    if (description) {
        context->pushFont(new Font(*description));
        hasFont = 1;
    }
}

// Clears the flag and leaves the mouse capture as it is, since onMessage calls this when the
// capture has already passed to another window.
void MultiboxColumnPane::endPress()
{
    pressed = 0;
}

int MultiboxColumnPane::paint(WindowMessage& m)
{
    Multibox* grid = owner;
    DrawContext* context = drawContext();
    if (!context || column < 0 || column >= grid->columnCount())
        return 1;
    const IntRect area = paintArea(*this, m);
    const MultiboxMetrics& metrics = grid->metrics();
    // Both rows are clamped to the visible ones and to the existing ones. The loop still checks
    // rowCount, which keeps a grid without rows from painting anything.
    const int first = grid->rowAtY(area.top, true, true);
    const int last = grid->rowAtY(area.bottom, true, true);
    const bool raisedCells = grid->gridStyle() == 2;
    const Colour ground = SystemColour(raisedCells ? COLOR_BTNFACE : COLOR_WINDOW);
    context->setTextColor(SystemColour(COLOR_BTNTEXT));
    context->setBkColor(ground);
    context->setBkMode(TRANSPARENT);
    const bool gridEnabled = grid->isEnabled() != 0;
    Pen shadow(SystemColour(COLOR_BTNSHADOW));
    Pen highlight(SystemColour(COLOR_BTNHIGHLIGHT));
    const int width = grid->columnRect(column).width();
    MultiboxColumn* columnObject = grid->columns.at(column);

    for (int row = first; row <= last && row < grid->rowCount(); ++row) {
        MultiboxCell* cell = grid->cell(column, row);
        // An empty slot yields the grid's default cell rather than null, so the comparison with it
        // is what skips the slot.
        if (cell == grid->defaultCell() || !cell->isVisible())
            continue;
        // Pane coordinates start at the first visible row. With a row height of 20 and row 1 on
        // top, row 3 starts at y = 40 and, as r is inclusive here, ends at 59.
        const int y = metrics.rowHeight * (row - grid->firstVisibleRow());
        IntRect r(0, y, width - 1, y + metrics.rowHeight - 1);
        const bool isCurrent = grid->currentCell().equals(CellPosition(column, row));
        // Swapping the two pens makes the current cell look pressed in: shadow on top and
        // highlight below, the reverse of the other cells.
        Pen* firstPen = isCurrent ? &shadow : &highlight;
        Pen* secondPen = isCurrent ? &highlight : &shadow;
        if (raisedCells) {
            context->pushPen(firstPen);
            context->line(IntPoint(r.left, r.top), IntPoint(r.right + 1, r.top));
            context->popPen();
            context->pushPen(secondPen);
            context->line(IntPoint(r.left, r.bottom), IntPoint(r.right + 1, r.bottom));
            context->popPen();
            // The two lines just drawn take one pixel each, so the cell paints between them.
            // setCurrentCell and placeEditor inset the editor by the same amount, and the three
            // must stay in step.
            r.top += 1;
            r.bottom -= 1;
        }
        const Colour textBefore = context->textColor();
        // The fill uses right + 1 and bottom + 1 because r is inclusive while the filled rectangle
        // excludes its right and bottom edges.
        if (const Colour* back = cell->backColourOrNull()) {
            Brush fill(*back);
            context->fillRect(IntRect(r.left, r.top, r.right + 1, r.bottom + 1), &fill);
        }
        if (const Colour* text = cell->textColourOrNull())
            context->setTextColor(*text);
        const CellPosition position(column, row);
        // The etched look is kept for a disabled cell, or any cell of a disabled grid, in style 2
        // with no background colour of its own. Labels and button-like cells are painted once even
        // then.
        const bool plain = cell->cellType() == CellLabel || cell->cellType() == CellButtonLike || !raisedCells
            || cell->backColourOrNull() || (cell->isEnabled() && gridEnabled);
        if (plain) {
            cell->paint(*context, r, position, columnObject, metrics, firstPen, secondPen);
        } else {
            // Etched: the highlight one pixel down and right under the shadow.
            IntRect shifted = r;
            shifted.offset(IntPoint(1, 1));
            context->setTextColor(SystemColour(COLOR_BTNHIGHLIGHT));
            cell->paint(*context, shifted, position, columnObject, metrics, firstPen, secondPen);
            context->setTextColor(SystemColour(COLOR_BTNSHADOW));
            cell->paint(*context, r, position, columnObject, metrics, firstPen, secondPen);
        }
        // The context outlives this loop, so the colours a cell changed are put back; otherwise
        // the next cell without colours of its own would inherit them.
        context->setTextColor(textBefore);
        context->setBkColor(ground);
    }
    return 1;
}

// Dragging with the button down moves the current cell along the rows of this pane's column. The
// capture keeps the moves coming here, so the column stays the same even when the pointer is over
// a neighbour.
int MultiboxColumnPane::onMouseMove(WindowMessage& m)
{
    if (!pressed || owner->isDisabled())
        return 0;
    // The release went elsewhere (a dialog the press opened took it): the press is over.
    if (!(m.wParam & MK_LBUTTON)) {
        endPress();
        return 0;
    }
    // pressAt does nothing when the row is already current, so the stream of moves within one cell
    // is cheap.
    owner->pressAt(column, pointOf(m));
    return 0;
}

int MultiboxColumnPane::onButtonDown(WindowMessage& m)
{
    // The menu is opened at screen coordinates, while the message holds coordinates of this pane,
    // hence the conversion. This comes before the disabled test, so the branch does not depend on
    // that state.
    if (m.message == WM_RBUTTONDOWN) {
        owner->contextMenu(clientToScreen(pointOf(m)));
        return 1;
    }
    if (m.message != WM_LBUTTONDOWN && m.message != WM_LBUTTONDBLCLK)
        return 0;
    if (pressed || owner->isDisabled())
        return 1;
    // The flag and the capture are set before pressAt, which may run handlers that open a dialog.
    // If such a dialog takes the capture, onMessage can then find the press and end it.
    pressed = 1;
    if (handle())
        SetCapture(handle());
    owner->pressAt(column, pointOf(m));
    return 1;
}

int MultiboxColumnPane::onButtonUp(WindowMessage& m)
{
    // The second press of a double click arrives as a double click: it is a press like the first.
    if (m.message == WM_LBUTTONDBLCLK)
        return onButtonDown(m);
    if (m.message != WM_LBUTTONUP || !pressed || owner->isDisabled())
        return 0;
    // The release is judged while the press still counts, and the result is kept until the capture
    // has been given up.
    const int row = owner->releaseAt(column, pointOf(m));
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED: onMessage then finds no press
    // left to end.
    pressed = 0;
    if (GetCapture() == handle())
        ReleaseCapture();
    // The change is posted rather than sent, so its handler runs after this release has been dealt
    // with and may open windows or rebuild the grid. A row of -1 means there is nothing to report.
    if (row >= 0)
        owner->post(MsgCellChanged, static_cast<WPARAM>(column), static_cast<LPARAM>(row));
    return 1;
}

int MultiboxColumnPane::onMessage(WindowMessage& m)
{
    // lParam names the window that gains the capture. When it is another window, the button-up
    // will not reach this pane, so the press ends here.
    if (m.message == WM_CAPTURECHANGED && pressed && reinterpret_cast<HWND>(m.lParam) != handle())
        endPress();
    return 0;
}

// ---- Multibox: construction

Multibox::Multibox(Window* parent, int itemId, const LogFont* font)
    : Control(parent, itemId, -1, -1, ValueNone)
{
    if (handle()) {
        // This constructor attaches to an item that a dialog may have created without these
        // styles. Windows caches the frame of an existing window, so the new scroll bar styles
        // need SWP_FRAMECHANGED to show up.
        const unsigned wanted = WS_VSCROLL | WS_HSCROLL | WS_CLIPCHILDREN;
        if ((style() & wanted) != wanted) {
            addStyle(wanted);
            SetWindowPos(handle(), nullptr, 0, 0, 0, 0,
                         SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    setUp(font);
}

Multibox::Multibox(Window* parent, LayoutRule* rule, unsigned style, const LogFont* font, int id)
    : Control(parent, rule, style | WS_CHILD | WS_VSCROLL | WS_HSCROLL | WS_CLIPCHILDREN, id, -1, -1, ValueNone)
{
    // The class and text are set before create, which makes the window from them. setUp comes last
    // because it needs the window for its scroll bars.
    setControlClass("STATIC");
    setText("BRX Multibox");
    create();
    setUp(font);
}

// The shared part of both constructors. It expects the window to exist already and prepares the
// draw context, the spare cell and row, the scroll bars and the message handlers; no layout is
// done until the first paint or the first current cell.
void Multibox::setUp(const LogFont* font)
{
    setControlClass("STATIC");
    auto* context = new DrawContext(this);
    context->setTextColor(SystemColour(COLOR_BTNTEXT));
    context->setBkColor(SystemColour(COLOR_BTNFACE));
    setDrawContext(context);
    setBackgroundColour(SystemColour(COLOR_BTNFACE), false);
    setDialogCode(GridDialogCode);

    // The grid becomes a tab root of its own only when no enabled ancestor is one. focusWithin
    // depends on this to choose between wrapping around and letting the focus leave the grid.
    bool ancestorRoot = false;
    for (Window* a = parent(); a; a = a->parent())
        if (a->isTabRoot() && a->isEnabled())
            ancestorRoot = true;
    if (!ancestorRoot)
        setTabRoot(true);

    // Lookups return this invisible cell for an empty or missing slot, so callers can use the
    // result without a null test. It must exist before anything calls cellAt, and code that needs
    // a real cell compares against it.
    spareCell = new IntCell(this, static_cast<int*>(nullptr), 0, 0, -1);
    spareCell->visible = 0;
    spareRow = new MultiboxRow(this);
    if (font)
        applyFont(font);

    if (ScrollBar* down = ensureVerticalScrollBar())
        down->onScroll(this, &Multibox::onVerticalScroll);
    if (ScrollBar* across = ensureHorizontalScrollBar())
        across->onScroll(this, &Multibox::onHorizontalScroll);

    // The commands are those of the context menu, and one handler tells them apart by number.
    for (int command : {GridFontCommand, GridStyle0Command, GridStyle1Command, GridStyle2Command})
        onCommand(this, &Multibox::onMenuCommand, command);
    addHandler(this, &Multibox::onKey, WM_KEYDOWN);
    addHandler(this, &Multibox::onKey, WM_SYSKEYDOWN);
    addHandler(this, &Multibox::onDialogCode, WM_GETDLGCODE);
    hoverTip = new HoverTip(this, 100);
}

// The order matters. The open editor goes first, while its cell and pane still exist; panes are
// taken off the hover tip before both are deleted; the spare cell must last until setCurrentCell
// has used it.
Multibox::~Multibox()
{
    // Closes without validation, so a value still being typed is dropped rather than holding up
    // the destruction.
    setCurrentCell(CellPosition(), false);
    for (MultiboxColumnPane* pane : panes)
        if (hoverTip)
            hoverTip->unwatch(pane);
    panes.deleteAllObjects();
    delete hoverTip;
    hoverTip = nullptr;
    if (gridFont) {
        // The font is popped before it is deleted, because the context still refers to it.
        if (DrawContext* context = drawContext())
            context->popFont();
        delete gridFont;
        gridFont = nullptr;
    }
    delete spareCell;
    spareCell = nullptr;
    delete spareRow;
    spareRow = nullptr;
    rows.deleteAllObjects();
    columns.deleteAllObjects();
    columnRects.deleteAllObjects();
}

// ---- rows and cells

MultiboxRow* Multibox::rowAt(int index) const
{
    // Like cellAt, this never hands out null: a missing row gives the spare one, which the grid
    // owns and callers must not delete.
    MultiboxRow* row = rows.at(index);
    return row ? row : spareRow;
}

MultiboxCell* Multibox::cellAt(CellPosition position) const
{
    // Two lookups can come up empty, the row and the slot within it, and both end in the spare
    // cell. A position of none takes the same path.
    const MultiboxRow* row = rows.at(position.row);
    MultiboxCell* found = row ? row->cellAt(position.column) : nullptr;
    return found ? found : spareCell;
}

// Finds a cell by identity. Null, the spare cell and a cell that was never put in the grid give
// the none position.
CellPosition Multibox::positionOf(const MultiboxCell* target) const
{
    if (!target || target == spareCell || target->place.isNone())
        return CellPosition();
    // Where it was put is checked first; rows moved since then send the search through the grid.
    if (cell(target->place.column, target->place.row) == target)
        return target->place;
    for (int r = 0; r < rows.count(); ++r) {
        const MultiboxRow* row = rows.at(r);
        const int n = row->cells.count();
        for (int c = 0; c < n; ++c)
            if (row->cells.at(c) == target) {
                // The position found is written back, so the next call is answered by the quick
                // check above. The const_cast touches this cached place only, not the cell's
                // content.
                const_cast<MultiboxCell*>(target)->place = CellPosition(c, r);
                return target->place;
            }
    }
    return CellPosition();
}

// The spare cell is excluded explicitly, since cellAt returns that same object for every empty
// slot.
bool Multibox::isCurrent(const MultiboxCell* cell) const
{
    return cell && cell != spareCell && !current.isNone() && cellAt(current) == cell;
}

// The gate that setCurrentCell, pressAt, tabStep and removeCells share. A read-only grid accepts
// no cell at all, so it has no current cell to open an editor on.
bool Multibox::canBecomeCurrent(const MultiboxCell* cell) const
{
    return cell && cell != spareCell && cell->isVisible() && cell->isEnabled() && !readOnly;
}

// Takes ownership of newCell and deletes the cell it replaces. Passing the cell already in the
// slot is harmless, and null empties the slot. An index out of range returns 0 and leaves newCell
// with the caller.
int Multibox::setCell(int column, int row, MultiboxCell* newCell)
{
    if (row < 0 || row >= rows.count() || column < 0 || column > columns.count())
        return 0;
    MultiboxRow* target = rows.at(row);
    // Rows hold only as many slots as they have needed so far, so a short row is grown before it
    // is written to.
    if (target->cells.count() <= column)
        target->cells.setSize(column + 1);
    const CellPosition at(column, row);
    const bool wasCurrent = current.equals(at);
    // The editor belongs to the old cell, which is about to be deleted, so it is closed first. It
    // closes without validation, and a value being typed is not saved.
    if (wasCurrent)
        setCurrentCell(CellPosition(), false);
    MultiboxCell* old = target->cells.at(column);
    target->cells.at(column) = newCell;
    if (newCell)
        newCell->place = at;
    if (old && old != newCell)
        delete old;
    // The position becomes current again with the new cell. If that is null or cannot be current,
    // the grid ends up with no current cell.
    if (wasCurrent)
        setCurrentCell(at, true);
    else if (laidOut && redrawSuspension() == 0)
        redrawCellAt(column, row);
    return 1;
}

// insertCells takes an exclusive end: insertRows(2, 3) asks for rows 2, 3 and 4 and passes 2 and
// 5.
int Multibox::insertRows(int first, int count)
{
    return insertCells(0, columns.count(), first, first + count);
}

// Opens a gap in the given columns by moving the cells below it down; other columns stay where
// they are. The ranges exclude c1 and r1. An empty range, or a grid without columns, returns 0 and
// changes nothing.
int Multibox::insertCells(int c0, int c1, int r0, int r1)
{
    c0 = std::max(0, c0);
    c1 = std::min(c1, columns.count());
    r0 = std::max(0, std::min(r0, rows.count()));
    if (c0 >= c1 || r0 >= r1)
        return 0;
    const int shift = r1 - r0;
    // The cell is remembered by pointer because its row number may change below. followCurrentCell
    // looks up its new position afterwards.
    MultiboxCell* following = current.isNone() ? nullptr : cellAt(current);
    // Runs from the bottom so that no cell lands on one still to be moved. With three rows and two
    // inserted at row 1, row 2 goes to 4 first and then row 1 to 3.
    for (int r = rows.count() - 1; r >= r0; --r) {
        MultiboxRow* from = rows.at(r);
        for (int c = c0; c < c1; ++c) {
            MultiboxCell* moving = from->cells.at(c);
            if (!moving)
                continue;
            // Rows are added only when a cell needs them, so the grid grows by less than the shift
            // when its last rows are empty.
            while (rows.count() <= r + shift)
                rows.insertAt(new MultiboxRow(this), -1);
            MultiboxRow* to = rows.at(r + shift);
            if (to->cells.count() <= c)
                to->cells.setSize(c + 1);
            to->cells.at(c) = moving;
            from->cells.at(c) = nullptr;
            moving->place = CellPosition(c, r + shift);
        }
    }
    // Inserting at or past the end moves no cells, so blank rows are appended here until the gap
    // itself exists.
    while (rows.count() < r1)
        rows.insertAt(new MultiboxRow(this), -1);
    followCurrentCell(following);
    relayoutAndRedraw();
    return 1;
}

int Multibox::removeRows(int first, int last)
{
    // Both ends are inclusive here, unlike in removeCells, hence the + 1. A negative last removes
    // the single row first.
    if (last < 0)
        last = first;
    return removeCells(0, columns.count(), first, last + 1);
}

// Closes the editor even when it refuses its value. setCurrentCell returns 0 for a refusal and for
// a successful clearing alike, so current is what tells them apart: if it is still set, the second
// call closes without validation.
void Multibox::dropForChange(bool validate)
{
    if (!setCurrentCell(CellPosition(), validate) && !current.isNone())
        setCurrentCell(CellPosition(), false);
}

// Changes the stored position only and leaves an open editor on its cell. The layout that follows
// moves the editor into place. A null or spare cell leaves no current cell.
void Multibox::followCurrentCell(const MultiboxCell* cell)
{
    current = cell && cell != spareCell ? positionOf(cell) : CellPosition();
}

// Deletes the cells in the range and moves those below up by its height, in the given columns
// only. Ends are exclusive and clipped to the grid; an empty range returns 0.
int Multibox::removeCells(int c0, int c1, int r0, int r1)
{
    c0 = std::max(0, c0);
    c1 = std::min(c1, columns.count());
    r0 = std::max(0, r0);
    r1 = std::min(r1, rows.count());
    if (c0 >= c1 || r0 >= r1)
        return 0;
    // Remembers the column of a current cell that is about to be deleted, so that a neighbour can
    // take over at the end. It stays -1 when the current cell survives.
    int droppedColumn = -1;
    if (!current.isNone() && current.column >= c0 && current.column < c1 && current.row >= r0 && current.row < r1) {
        droppedColumn = current.column;
        // The cell goes with its row: an entry its editor refuses cannot stay open on it.
        dropForChange(true);
    }
    // Read after the drop above, so it cannot point to a cell deleted in the loop below.
    MultiboxCell* following = current.isNone() ? nullptr : cellAt(current);
    const int shift = r1 - r0;
    for (int c = c0; c < c1; ++c) {
        for (int r = r0; r < r1; ++r) {
            MultiboxRow* row = rows.at(r);
            if (row->cells.count() > c) {
                delete row->cells.at(c);
                row->cells.at(c) = nullptr;
            }
        }
        // Runs from the top, the opposite of insertCells, because every target has already been
        // emptied. Removing rows 1 and 2 of six gives a shift of 2: row 3 goes to 1, then 4 to 2
        // and 5 to 3.
        for (int r = r1; r < rows.count(); ++r) {
            MultiboxRow* from = rows.at(r);
            MultiboxCell* moving = from->cells.at(c);
            if (!moving)
                continue;
            MultiboxRow* to = rows.at(r - shift);
            if (to->cells.count() <= c)
                to->cells.setSize(c + 1);
            to->cells.at(c) = moving;
            from->cells.at(c) = nullptr;
            moving->place = CellPosition(c, r - shift);
        }
    }
    // Trims blank rows from the end and stops at the first that holds a cell. When only some
    // columns were removed, a cell in another column therefore keeps its row.
    for (int r = rows.count() - 1; r >= r0; --r) {
        if (rows.at(r)->holdsCell())
            break;
        rows.removeAt(r, true);
    }
    followCurrentCell(following);
    relayoutAndRedraw();
    // Starts with the row that moved into the gap, or the last row if there is none, and goes up
    // until a cell of the same column can become current. With no such cell, nothing is current.
    if (droppedColumn >= 0) {
        for (int r = std::min(r0, rows.count() - 1); r >= 0; --r) {
            MultiboxCell* nearest = rows.at(r)->cellAt(droppedColumn);
            if (nearest && canBecomeCurrent(nearest)) {
                setCurrentCell(CellPosition(droppedColumn, r), true);
                break;
            }
        }
    }
    return 1;
}

// Moves whole rows, so columns stay aligned and no cell is deleted. With redraw off the caller has
// to scroll and redraw itself.
int Multibox::moveRows(int from, int to, int count, bool redraw)
{
    if (!MultiboxMoveIsValid(rows.count(), from, to, count))
        return 0;
    // A target inside the block moves nothing.
    if (to > from && to < from + count)
        return 0;
    // The row number is converted by calculation, since the block move shifts row pointers and
    // leaves each cell's place as it was. positionOf notices the stale place later and searches
    // for the cell.
    if (!current.isNone())
        current.row = MultiboxRowAfterMove(current.row, from, to, count);
    MultiboxMoveBlock(rows.data(), from, to, count);
    if (redraw) {
        ensureCurrentVisible();
        relayoutAndRedraw();
    }
    return 1;
}

// Empties the grid of rows and columns but keeps its font and style. Values in an open editor are
// dropped unsaved.
void Multibox::clear()
{
    suspendRedraw();
    setCurrentCell(CellPosition(), false);
    // From here on layout must be done anew. Cell redraws and size changes check this flag and
    // keep away from the half-emptied grid.
    laidOut = 0;
    rows.deleteAllObjects();
    columns.deleteAllObjects();
    // With no columns left this removes every pane and takes it off the hover tip.
    syncPanes();
    columnRects.deleteAllObjects();
    widths.clear();
    firstShown = 0;
    shownRow = 0;
    if (ScrollBar* down = verticalScrollBar())
        down->setScroll(0, 0, 0, 1, false);
    if (ScrollBar* across = horizontalScrollBar())
        across->setScroll(0, 0, 0, 1, false);
    resumeRedraw(true, true);
}

// ---- the current cell

int Multibox::setCurrentCell(CellPosition position, bool validate)
{
    // Scrolling to the cell and placing its editor need measured columns and rows, which do not
    // exist before the first layout.
    if (!laidOut && !position.isNone()) {
        // Laid out for this change only: the first paint lays out again.
        layout();
        laidOut = 0;
    }
    // The change runs in a fixed order: validate and save the old editor, detach it, store the new
    // position, notify, scroll, open the new editor. The result is 1 only when a cell is current
    // and no handler stopped the change.
    const CellPosition old = current;
    Control* oldEditor = nullptr;
    bool oldHadEditor = false;
    if (!old.isNone()) {
        MultiboxCell* oldCell = cellAt(old);
        oldHadEditor = oldCell->editor != nullptr;
        // A refused value ends the change before anything is touched, so the old cell stays
        // current with its editor open. Without validate the value is neither checked nor saved.
        if (oldCell->editor && validate) {
            if (!oldCell->editor->validate())
                return 0;
            oldCell->editor->save();
        }
        // The detached editor belongs to this method until showEditor receives it. Every path that
        // does not get that far has to delete it.
        oldEditor = oldCell->detachEditor();
    }
    MultiboxCell* next = cellAt(position);
    // A position that cannot be current is treated as none, so asking for a disabled or empty cell
    // closes the old one and opens nothing.
    if (!canBecomeCurrent(next))
        position = CellPosition();
    current = position;
    // A cell without an editor showed it was current through its own painting, so it is painted
    // again. This has to follow the assignment to current, which the painting compares against.
    if (!old.isNone() && !oldHadEditor)
        redrawCellAt(old.column, old.row);
    int result = current.isNone() ? 0 : 1;
    if (!result) {
        delete oldEditor;
        oldEditor = nullptr;
    }
    if (changeReason) {
        // The reason is set by the mouse and Tab paths, so changes made by code send no message.
        // It is cleared before the dispatch so that a change made by the handler does not send
        // another.
        const int reason = changeReason;
        changeReason = 0;
        WindowMessage record(handle(), reinterpret_cast<LPARAM>(old.isNone() ? nullptr : cellAt(old)),
                             static_cast<WPARAM>(reason), MsgCellChanging);
        // A handler that returns non-zero keeps the new editor from opening. The new position is
        // already stored by then, and the old editor has been closed.
        if (dispatch(record))
            result = 0;
    }
    if (!result) {
        delete oldEditor;
        return 0;
    }
    // Comes before cellRect, which depends on the first row shown: scrolling afterwards would
    // leave the rectangle behind.
    ensureCurrentVisible();
    IntRect r = cellRect(current.column, current.row);
    if (styleNumber == 2) {
        // In style 2 the frames show which cell is current, so both the old and the new cell are
        // drawn again, with or without an editor.
        if (!old.isNone())
            redrawCellAt(old.column, old.row);
        redrawCellAt(current.column, current.row);
        r.top += 1;
        r.bottom -= 1;
    }
    // The old editor is handed on here, and this method no longer touches it.
    next->showEditor(current.column, r, oldEditor);
    return result;
}

int Multibox::nextCell()
{
    return tabStep(true);
}

int Multibox::previousCell()
{
    return tabStep(false);
}

int Multibox::tabStep(bool forward)
{
    // The search gets the grid through two small callbacks: the cell count of a row, and whether a
    // slot can be current with its tab order. An empty slot reports -1 and is not eligible.
    const CellPosition target = MultiboxTabTarget(
        rows.count(), [this](int row) { return rows.at(row)->cells.count(); },
        [this](int column, int row) {
            TabStop stop;
            const MultiboxCell* found = rows.at(row)->cellAt(column);
            stop.eligible = canBecomeCurrent(found);
            stop.order = found ? found->tabOrder : -1;
            return stop;
        },
        current, forward);
    if (target.isNone())
        return 0;
    // The reason is reset after the call as well, because a refused value returns before
    // setCurrentCell clears it. A leftover would label the next change as a Tab step.
    changeReason = forward ? ChangeByTab : ChangeByBackTab;
    setCurrentCell(target, true);
    changeReason = 0;
    // Reports that a target was found, not that it opened. If the old editor refuses its value,
    // focusWithin still returns 0 and the focus stays on that entry.
    return 1;
}

// Returns 1 when the grid has no further cell to offer, or Ctrl is down, and 0 when a step was
// taken. Without the focus it does nothing and returns 0.
int Multibox::focusWithin(bool forward)
{
    if (!hasFocus(true))
        return 0;
    if (GetKeyState(VK_CONTROL) < 0)
        return 1;
    // Wrapping applies only if no enabled ancestor is a tab root; inside one, running out of cells
    // returns 1 instead. The check is repeated here because ancestors can be enabled or disabled
    // after setUp.
    bool wrap = isTabRoot();
    for (Window* a = parent(); a && wrap; a = a->parent())
        if (a->isTabRoot() && a->isEnabled())
            wrap = false;
    if (tabStep(forward))
        return 0;
    if (wrap) {
        // Clearing the current cell makes the second search start afresh from the end that suits
        // the direction. The result is 1 if even that finds no cell.
        setCurrentCell(CellPosition(), true);
        return tabStep(forward) ? 0 : 1;
    }
    return 1;
}

int Multibox::focusNext()
{
    return focusWithin(true);
}

int Multibox::focusPrevious()
{
    return focusWithin(false);
}

int Multibox::pressAt(int column, const IntPoint& point)
{
    // The row is clamped to existing rows but not to visible ones, so dragging beyond the pane's
    // edge can reach rows out of view and scroll them in.
    const int row = rowAtY(point.y, false, true);
    const CellPosition at(column, row);
    if (!at.equals(current) && canBecomeCurrent(cellAt(at))) {
        changeReason = ChangeByMouse;
        setCurrentCell(at, true);
        changeReason = 0;
    }
    return 0;
}

// Returns the row for a button-like cell released where it was pressed, and -1 in other cases. A
// cell with an editor stays current after the release; one without gives up being current here,
// which draws it raised again.
int Multibox::releaseAt(int column, const IntPoint& point)
{
    const int row = rowAtY(point.y, false, true);
    const CellPosition at(column, row);
    MultiboxCell* released = cellAt(at);
    if (!at.equals(current) || released == spareCell || released->editor)
        return -1;
    changeReason = ChangeByMouse;
    setCurrentCell(CellPosition(), true);
    changeReason = 0;
    return released->cellType() == CellButtonLike ? row : -1;
}

int Multibox::setReadOnly(bool flag)
{
    const int previous = readOnly;
    if (previous == (flag ? 1 : 0))
        return previous;
    // The flag is set first, so canBecomeCurrent already refuses cells while the open one is
    // validated, saved and closed.
    readOnly = flag ? 1 : 0;
    if (readOnly && !current.isNone())
        setCurrentCell(CellPosition(), true);
    refresh();
    return previous;
}

// ---- look

void Multibox::relayoutAndRedraw()
{
    // Redraw is held back so that moving panes and bars shows up as one repaint. Before the first
    // layout nothing is measured here, as paint will do it.
    suspendRedraw();
    if (laidOut)
        layout();
    resumeRedraw(true, true);
}

int Multibox::setStyle(int newStyle)
{
    // Returns the style in force before the call, also when nothing changes.
    const int previous = styleNumber;
    if (newStyle == styleNumber)
        return previous;
    styleNumber = newStyle;
    relayoutAndRedraw();
    return previous;
}

void Multibox::applyFont(const LogFont* description)
{
    DrawContext* context = drawContext();
    Font* old = gridFont;
    // The old font leaves the context before the new one is pushed, and is deleted only at the
    // end, when nothing here refers to it any more.
    if (old && context)
        context->popFont();
    fontRecord = description ? *description : LogFont();
    gridFont = description ? new Font(fontRecord) : nullptr;
    if (gridFont && context)
        context->pushFont(gridFont);
    for (MultiboxColumnPane* pane : panes)
        pane->takeFont(description);
    delete old;
}

int Multibox::setFont(const LogFont* description)
{
    applyFont(description);
    if (laidOut)
        relayoutAndRedraw();
    if (!current.isNone()) {
        if (Control* editor = cellAt(current)->editor) {
            // The editor gets a font object of its own instead of gridFont, which the next
            // applyFont deletes. With no description it falls back on the stock GUI font.
            Font* shown = description ? new Font(fontRecord)
                                      : Font::constructFromHandle(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
            editor->setFont(shown, true, true);
            // A new font can change the height of a control such as a combo box, so the editor is
            // fitted to its cell again.
            placeEditor();
        }
    }
    return 1;
}

// ---- geometry

int Multibox::firstVisibleRow() const
{
    return shownRow;
}

IntRect Multibox::columnRect(int column) const
{
    const IntRect* r = columnRects.at(column);
    return r ? *r : IntRect();
}

// The rectangle is relative to the column's pane, not to the grid; answerTip and redrawCellAt add
// the column's origin where they need grid coordinates. Bad indexes and columns not yet placed
// give an empty rectangle.
IntRect Multibox::cellRect(int column, int row) const
{
    if (row < 0 || row >= rows.count() || column < 0 || column >= columns.count() || !columnRects.at(column))
        return IntRect();
    return MultiboxCellRect(columnRects.at(column)->width(), row, shownRow, measures.rowHeight);
}

IntRect Multibox::cellRectOf(const MultiboxCell* cell) const
{
    const CellPosition at = positionOf(cell);
    return at.isNone() ? IntRect() : cellRect(at.column, at.row);
}

int Multibox::rowAtY(int y, bool clampToVisible, bool clampToRows) const
{
    return MultiboxRowAtY(y, shownRow, measures, rows.count(), clampToVisible, clampToRows);
}

int Multibox::redrawCell(const MultiboxCell* cell)
{
    if (!laidOut || redrawSuspension() > 0)
        return 0;
    const CellPosition at = positionOf(cell);
    return at.isNone() ? 0 : redrawCellAt(at.column, at.row);
}

int Multibox::redrawCellAt(int column, int row)
{
    MultiboxColumnPane* pane = panes.at(column);
    if (!laidOut || redrawSuspension() > 0 || !pane || !pane->handle())
        return 0;
    // A row out of view has nothing to redraw.
    if (row < shownRow || row >= shownRow + measures.visibleRows)
        return 0;
    const IntRect r = cellRect(column, row);
    if (r.width() == 0 && r.height() == 0)
        return 0;
    pane->invalidate(&r, true);
    // In style 2 the left and right edges of a cell lie just outside its pane and are painted by
    // the grid, so that strip is invalidated in grid coordinates too.
    if (styleNumber == 2) {
        const IntRect c = columnRect(column);
        const IntRect frame(c.left - 1, c.top + r.top, c.right + 1, c.top + r.bottom);
        invalidate(&frame, true);
        update();
    }
    pane->update();
    return 1;
}

// Repaints the grid, then the panes, then an open editor. The panes are separate windows and the
// grid clips its children, so repainting the grid alone would leave them stale.
void Multibox::refresh()
{
    invalidate(nullptr, true);
    update();
    for (MultiboxColumnPane* pane : panes) {
        pane->invalidate(nullptr, true);
        pane->update();
    }
    // Repainted in place: hiding it would take the keyboard focus from it.
    if (!current.isNone())
        if (Control* editor = cellAt(current)->editor; editor && editor->handle())
            RedrawWindow(editor->handle(), nullptr, nullptr,
                         RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// Column widths are relative shares; layout turns them into pixels for the space at hand.
std::vector<double> Multibox::columnShares() const
{
    std::vector<double> shares;
    shares.reserve(static_cast<size_t>(columns.count()));
    for (const MultiboxColumn* column : columns)
        shares.push_back(column->width);
    return shares;
}

// Brings the number of panes in line with the number of columns, adding and removing at the end. A
// pane is not tied to a column object: layout gives it its column number.
void Multibox::syncPanes()
{
    // Done before any pane is deleted, because the editor of a cell in a removed column must not
    // outlive its place.
    if (!current.isNone() && current.column >= columns.count())
        setCurrentCell(CellPosition(), false);
    while (panes.count() < columns.count()) {
        auto* pane = new MultiboxColumnPane(this);
        if (hoverTip)
            hoverTip->watch(pane);
        if (gridFont)
            pane->takeFont(&fontRecord);
        else if (Font* shared = font())
            pane->setFont(Font::constructFromHandle(shared->hfont()), false, true);
        panes.insertAt(pane, -1);
    }
    while (panes.count() > columns.count()) {
        MultiboxColumnPane* pane = panes.at(panes.count() - 1);
        if (hoverTip)
            hoverTip->unwatch(pane);
        panes.removeAt(panes.count() - 1, true);
    }
}

// Sets the range from 0 to maximum and returns the position to 0 only through the bar's own
// handling; an unchanged range and page return early.
void Multibox::setBar(ScrollBar* bar, int maximum, int page)
{
    if (!bar)
        return;
    // Drawing a bar is slow on some systems: an unchanged one is left alone, and while redraw is
    // suspended the bars are drawn with the frame when it resumes.
    int low = 0, high = 0;
    bar->range(low, high);
    if (low == 0 && high == maximum && bar->page() == page)
        return;
    bar->setScroll(0, maximum, page, 1, redrawSuspension() == 0);
}

// Rebuilds the column rectangles from the pixel widths and shifts them for the first column shown.
// Both layout and horizontal scrolling use it, so scrolling needs no new measuring.
void Multibox::placeColumns()
{
    std::vector<IntRect> rects = MultiboxColumnRects(widths, measures);
    MultiboxShiftColumns(rects, widths, firstShown, measures);
    columnRects.deleteAllObjects();
    for (const IntRect& r : rects)
        columnRects.insertAt(new IntRect(r), -1);
    for (int i = 0; i < panes.count() && i < static_cast<int>(rects.size()); ++i) {
        MultiboxColumnPane* pane = panes.at(i);
        const IntRect& r = rects[static_cast<size_t>(i)];
        // A pane already visible in the right place is not moved, which spares it a needless
        // repaint.
        if (!pane->layoutRule()->rectangle().equals(r) || !pane->isVisible())
            pane->setRect(r, true);
    }
}

void Multibox::layout()
{
    // Changing a scroll bar can resize the client area, and onSize would then call layout again
    // from within. The flag stops that recursion, and the loop below picks up the new size.
    if (inLayout)
        return;
    inLayout = 1;
    // Showing or hiding a scroll bar changes the client area the pass measured: measure again.
    for (int pass = 0; pass < 3; ++pass) {
        IntRect client;
        clientRect(client);
        IntPoint charSize;
        if (DrawContext* context = drawContext()) {
            // Text can be measured only between begin and end. Without a draw context the
            // character size stays at its default.
            context->begin();
            charSize = context->textExtent("X");
            context->end();
        }
        bool headingText = false;
        int tallestImage = 0;
        for (const MultiboxColumn* column : columns) {
            // An image takes precedence over the heading text, so a column that has both counts
            // only for the image height, just as paintFrames draws only the image.
            if (column->image)
                tallestImage = std::max(tallestImage, column->image->size().y);
            else if (!column->heading.isEmpty())
                headingText = true;
        }
        measures = MultiboxMetricsFor(styleNumber, charSize, headingText, tallestImage, client, columns.count(),
                                      gapBase);
        setBar(verticalScrollBar(), std::max(0, rows.count() - 1), measures.visibleRows);
        const std::vector<double> shares = columnShares();
        const int range = MultiboxHorizontalRange(shares);
        // The page is about a tenth of the range and never zero: a range of 40 gives 5, a range of
        // 0 gives 1.
        setBar(horizontalScrollBar(), range, range / 10 + 1);
        // Runs even when there is no room for rows, so later code can rely on one pane per column.
        syncPanes();
        if (measures.roomForRows) {
            widths = MultiboxColumnWidths(shares, measures.columnsRight - measures.columnsLeft);
            const Colour ground = SystemColour(styleNumber == 2 ? COLOR_BTNFACE : COLOR_WINDOW);
            // Columns may have been removed since the last scroll, so the first one shown is
            // brought back into range; without columns it becomes 0.
            firstShown = std::max(0, std::min(firstShown, columns.count() - 1));
            placeColumns();
            for (int i = 0; i < panes.count(); ++i) {
                MultiboxColumnPane* pane = panes.at(i);
                // Panes find their column through this number, so it is renewed on every layout.
                pane->column = i;
                pane->setBackgroundColour(ground, false);
                if (DrawContext* context = pane->drawContext()) {
                    context->setBkMode(TRANSPARENT);
                    context->setTextColor(SystemColour(COLOR_BTNTEXT));
                }
                pane->invalidate(nullptr, true);
                pane->show(SW_SHOW);
            }
        }
        IntRect after;
        clientRect(after);
        // Bars that settled leave the client area unchanged and end the loop. The limit of three
        // passes covers a bar that would keep appearing and vanishing.
        if (after.equals(client))
            break;
    }
    // Set before update, since the paint it triggers would otherwise ask for a layout again.
    laidOut = 1;
    if (measures.roomForRows)
        update();
    placeEditor();
    inLayout = 0;
}

void Multibox::placeEditor()
{
    // Moves an open editor to where its cell is now, after a layout, a scroll or a font change. It
    // uses the same one-pixel inset for style 2 as setCurrentCell.
    if (current.isNone())
        return;
    MultiboxCell* cell = cellAt(current);
    if (!cell->editor)
        return;
    IntRect r = cellRect(current.column, current.row);
    if (styleNumber == 2) {
        r.top += 1;
        r.bottom -= 1;
    }
    cell->moveEditor(r);
}

// Scrolls as little as the helpers ask for and returns 1 if anything moved. It goes through the
// scroll bars rather than setting shownRow itself, because onVerticalScroll also moves the panes
// and the editor.
int Multibox::ensureCurrentVisible()
{
    if (current.isNone())
        return 0;
    int scrolled = 0;
    if (measures.visibleRows > 0) {
        const int first = MultiboxRowScrollFor(current.row, shownRow, measures.visibleRows);
        if (first != shownRow) {
            if (ScrollBar* down = verticalScrollBar()) {
                down->setPosition(first, true, true);
                scrolled = 1;
            }
        }
    }
    // After columns are added or removed the rectangles can be out of step until the next layout;
    // the count check skips the horizontal part then.
    if (columns.count() > 0 && firstShown >= 0 && columnRects.count() == columns.count()) {
        std::vector<IntRect> rects;
        for (const IntRect* r : columnRects)
            rects.push_back(*r);
        const int position = MultiboxColumnScrollFor(current.column, firstShown, rects, measures);
        if (position >= 0 && position != firstShown) {
            if (ScrollBar* across = horizontalScrollBar())
                across->setPosition(position, true, true);
            scrolled = 1;
        }
    }
    return scrolled;
}

int Multibox::scrollToColumn(int first)
{
    if (columns.count() == 0)
        return 0;
    if (first < 0 || first == firstShown)
        return 1;
    // The bar's range can exceed the number of columns, so the target is capped at the last one.
    // With 5 columns, a request for 12 shows column 4 first.
    firstShown = std::min(first, columns.count() - 1);
    if (measures.roomForRows && static_cast<int>(widths.size()) == columns.count())
        placeColumns();
    return 1;
}

int Multibox::onVerticalScroll(WindowMessage&)
{
    ScrollBar* down = verticalScrollBar();
    const int now = down ? std::max(0, down->position()) : 0;
    if (now == shownRow)
        return 1;
    // Scrolling down gives a negative distance and moves the content up: from row 5 to row 7 at a
    // height of 20 is -40.
    const int dy = (shownRow - now) * measures.rowHeight;
    // Must change before the panes repaint and the editor is placed, as both work out their
    // positions from it.
    shownRow = now;
    for (MultiboxColumnPane* pane : panes)
        pane->scrollRect(0, dy, IntRect());
    placeEditor();
    for (MultiboxColumnPane* pane : panes)
        pane->update();
    invalidate(nullptr, true);
    if (styleNumber == 2 && !current.isNone()) {
        const IntRect c = columnRect(current.column);
        const IntRect frame(c.left - 1, c.top, c.right + 1, c.bottom);
        invalidate(&frame, true);
    }
    return 1;
}

int Multibox::onHorizontalScroll(WindowMessage&)
{
    ScrollBar* across = horizontalScrollBar();
    const int now = across ? std::max(0, across->position()) : 0;
    if (now != firstShown) {
        scrollToColumn(now);
        invalidate(nullptr, true);
        update();
    }
    // Puts the thumb on the column actually shown, which scrollToColumn may have capped.
    if (across)
        across->setPosition(firstShown, true, false);
    return 1;
}

// ---- editors

int Multibox::post(unsigned message, WPARAM wParam, LPARAM lParam)
{
    // Returns 0 without a window, since PostMessage with a null handle would post to the thread
    // instead.
    if (!handle())
        return 0;
    return PostMessageA(handle(), message, wParam, lParam) ? 1 : 0;
}

namespace {

// The lists an editor's mouse and key messages arrive on: the editor's, and its edit field's.
template <class Apply> void forEditorLists(Control* editor, Apply apply)
{
    apply(static_cast<MessageTarget*>(editor));
    // The typing area of a combo box is a window of its own, so keys and mouse moves arrive there
    // and not at the combo box. A combo box without one gets just the first call.
    if (auto* combo = dynamic_cast<ComboBox*>(editor)) {
        if (EditBox* field = combo->editField())
            apply(static_cast<MessageTarget*>(field));
    }
}

} // namespace

void Multibox::hookEditor(Control* editor, unsigned changeCode)
{
    changeEditorHooks(editor, changeCode, true);
}

void Multibox::unhookEditor(Control* editor, unsigned changeCode)
{
    changeEditorHooks(editor, changeCode, false);
}

// Adding and removing share one table, so whatever hookEditor adds, unhookEditor takes away again.
// The change code must be the same in both calls; 0 means the editor has no change notification to
// hook.
void Multibox::changeEditorHooks(Control* editor, unsigned changeCode, bool add)
{
    if (!editor)
        return;
    if (changeCode) {
        if (add)
            editor->onCommand(this, &Multibox::onEditorChange, CellEditorId, changeCode);
        else
            editor->removeCommand(this, &Multibox::onEditorChange, CellEditorId, changeCode);
    }
    using Handler = int (Multibox::*)(WindowMessage&);
    const struct {
        Handler handler;
        unsigned message;
    } hooks[] = {{&Multibox::onEditorMouseMove, WM_MOUSEMOVE},
                 {&Multibox::onKey, WM_KEYDOWN},
                 {&Multibox::onKey, WM_SYSKEYDOWN},
                 {&Multibox::onDialogCode, WM_GETDLGCODE}};
    // A number combo box attaches handlers to its parts through its own methods, so it must be
    // recognised before the general route, which would treat it as an ordinary editor.
    auto* numbers = dynamic_cast<NumberComboBox*>(editor);
    for (const auto& hook : hooks) {
        if (numbers && add)
            numbers->addHandlerAll(this, hook.handler, hook.message);
        else if (numbers)
            numbers->removeHandlerAll(this, hook.handler, hook.message);
        else
            forEditorLists(editor, [&](MessageTarget* list) {
                if (add)
                    list->addHandler(this, hook.handler, hook.message);
                else
                    list->removeHandler(this, hook.handler, hook.message);
            });
    }
}

int Multibox::onEditorChange(WindowMessage&)
{
    if (current.isNone())
        return 0;
    Control* editor = cellAt(current)->editor;
    // Posted, so the handler runs once the editor has finished its own processing of the change.
    // The message names the cell by column and row.
    if (editor && editor->handle())
        post(MsgCellChanged, static_cast<WPARAM>(current.column), static_cast<LPARAM>(current.row));
    return 0;
}

// Moving the mouse over an open editor gives it the focus and selects its content. The hasFocus
// test keeps further moves from selecting again and disturbing the typing.
int Multibox::onEditorMouseMove(WindowMessage&)
{
    if (current.isNone())
        return 0;
    MultiboxCell* cell = cellAt(current);
    if (cell->editor && !cell->editor->hasFocus(true)) {
        cell->editor->setFocus(false);
        cell->selectAll();
    }
    return 0;
}

// Return moves on to the next control of the nearest enabled tab root above the grid, or to the
// previous one with Shift. A disabled grid swallows every key; other keys return 0 and take their
// usual course.
int Multibox::onKey(WindowMessage& m)
{
    if (disabled)
        return 1;
    if (m.wParam != VK_RETURN)
        return 0;
    for (Window* a = parent(); a; a = a->parent()) {
        if (!a->isTabRoot() || !a->isEnabled())
            continue;
        if (GetKeyState(VK_SHIFT) < 0)
            a->focusPrevious();
        else
            a->focusNext();
        return 1;
    }
    // No enabled tab root was found above the grid, so Return is left to others.
    return 0;
}

int Multibox::onDialogCode(WindowMessage& m)
{
    // Inside a dialog Return must reach the key handler instead of pressing the default button.
    const MSG* queued = reinterpret_cast<const MSG*>(m.lParam);
    // Other queries return 0, so the answer below applies to the Return key alone.
    if (!queued || queued->message != WM_KEYDOWN || queued->wParam != VK_RETURN)
        return 0;
    // The handler also serves the editors and their edit fields, so the window that was asked is
    // looked up. Its own code is kept and the extra wishes are added to it.
    auto* control = dynamic_cast<Control*>(WindowFromHandle(m.hwnd));
    return static_cast<int>((control ? control->dialogCode() : 0) | DLGC_WANTTAB | DLGC_WANTMESSAGE);
}

// ---- Window and control operations

void Multibox::onSysColorChange()
{
    // The context stores colours, not references to system colours, so they are fetched again. The
    // panes get theirs from the layout that follows.
    if (DrawContext* context = drawContext()) {
        context->setTextColor(SystemColour(COLOR_BTNTEXT));
        context->setBkColor(SystemColour(COLOR_BTNFACE));
    }
    setBackgroundColour(SystemColour(COLOR_BTNFACE), false);
    relayoutAndRedraw();
}

int Multibox::onSize(WindowMessage&)
{
    if (laidOut)
        relayoutAndRedraw();
    return 0;
}

// Passes the focus on to an open editor, so that coming back to the grid continues the entry.
// Returns 0 when there is none to take it.
int Multibox::onFocus(WindowMessage& m)
{
    if (m.message != WM_SETFOCUS || current.isNone())
        return 0;
    Control* editor = cellAt(current)->editor;
    if (!editor || !editor->handle())
        return 0;
    editor->setFocus(false);
    return 1;
}

int Multibox::onEraseBackground(WindowMessage& m)
{
    HDC dc = reinterpret_cast<HDC>(m.wParam);
    // Returning 0 reports that nothing was erased here.
    if (!dc || !handle() || !backgroundBrush())
        return 0;
    RECT r;
    GetClientRect(handle(), &r);
    FillRect(dc, &r, backgroundBrush()->hbrush());
    return 1;
}

// Draws the left and right edges of the visible cells of one column, which lie outside the pane.
// The pane draws the top and bottom lines itself, so the two share the rule that the current cell
// looks sunken.
void Multibox::paintCellFrames(DrawContext& context, int column)
{
    const IntRect c = columnRect(column);
    const int first = shownRow;
    for (int k = 0; k < measures.visibleRows; ++k) {
        const int row = first + k;
        if (row >= rows.count())
            break;
        const MultiboxCell* shown = cell(column, row);
        if (shown == spareCell || !shown->isVisible())
            continue;
        const bool sunken = current.equals(CellPosition(column, row));
        // Rows are counted from the top of the column: with c.top 30 and a row height of 20, the
        // third visible row (k = 2) starts at 70.
        const int top = c.top + k * measures.rowHeight;
        Pen left(SystemColour(sunken ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT));
        Pen right(SystemColour(sunken ? COLOR_BTNFACE : COLOR_BTNSHADOW));
        context.pushPen(&left);
        context.line(IntPoint(c.left - 1, top), IntPoint(c.left - 1, top + measures.rowHeight));
        context.popPen();
        context.pushPen(&right);
        context.line(IntPoint(c.right, top), IntPoint(c.right, top + measures.rowHeight));
        context.popPen();
    }
}

void Multibox::paintFrames(DrawContext& context, const IntRect& area)
{
    const Colour black(0, 0, 0);
    const Colour face = SystemColour(COLOR_BTNFACE);
    const Colour shadow = SystemColour(COLOR_BTNSHADOW);
    const Colour light = SystemColour(COLOR_BTNHIGHLIGHT);
    context.setTextColor(SystemColour(COLOR_BTNTEXT));
    context.setBkMode(TRANSPARENT);
    // Columns without matching rectangles cannot be placed, so only the outer frame is drawn until
    // they agree.
    if (columnRects.count() == columns.count()) {
        for (int i = 0; i < columns.count(); ++i) {
            const MultiboxColumn* column = columns.at(i);
            const IntRect c = columnRect(i);
            const IntRect heading(c.left, 2, c.right, measures.headerHeight - 1);
            if (column->image && column->image->isValid()) {
                const IntPoint size = column->image->size();
                int x = heading.left;
                // Alignment 0 centres, 1 aligns right, and other values keep the left edge. A
                // 40-pixel image in a 100-pixel heading starts 30 pixels in.
                if (column->alignment == 0)
                    x = heading.left + (heading.width() - size.x) / 2;
                else if (column->alignment == 1)
                    x = heading.right - size.x;
                context.drawBitmap(IntPoint(x, heading.bottom - size.y), column->image);
            } else if (!column->heading.isEmpty()) {
                context.drawWrappedText(heading, column->heading.c_str(), column->alignment, 1);
            }
            // The frames reach up to two pixels beyond the column, so the test uses the enlarged
            // rectangle; otherwise a narrow strip to repaint could be missed.
            const IntRect reach(c.left - 2, c.top - 2, c.right + 2, c.bottom + 2);
            if (!reach.intersects(area))
                continue;
            switch (styleNumber) {
            case 0: frameOutside(context, c, black, black); break;
            case 1: frameOutside2(context, c, black, shadow, light, face); break;
            default: paintCellFrames(context, i); break;
            }
        }
    }
    IntRect client;
    clientRect(client);
    // The rectangle is inset so that the frame, drawn outside it, falls on the outermost pixels of
    // the client area: one pixel in for the single frame, two for the double one.
    if (styleNumber == 0)
        frameOutside(context, IntRect(client.left + 1, client.top + 1, client.right - 1, client.bottom - 1), black, black);
    else
        frameOutside2(context, IntRect(client.left + 2, client.top + 2, client.right - 2, client.bottom - 2), light,
                      face, black, shadow);
}

int Multibox::paint(WindowMessage& m)
{
    // The usual place for the first layout. It runs before the draw context is used, because the
    // frames need the measured columns.
    if (!laidOut)
        layout();
    DrawContext* context = drawContext();
    if (!context)
        return 0;
    const IntRect area = paintArea(*this, m);
    paintFrames(*context, area);
    return 1;
}

int Multibox::onButtonDown(WindowMessage& m)
{
    if (m.message != WM_RBUTTONDOWN)
        return 0;
    contextMenu(clientToScreen(pointOf(m)));
    return 1;
}

void Multibox::contextMenu(const IntPoint& screenPoint)
{
    // Opened by the grid and by its panes alike. The grid owns the menu's commands, so the choice
    // arrives here even if the click was on a pane.
    auto* menu = new PopupMenu(this, screenPoint);
    const Dictionary& texts = TheDictionary();
    menu->appendText(texts.text(FontMenuText), GridFontCommand);
    menu->appendSeparator();
    menu->appendText(texts.text(Style0MenuText), GridStyle0Command);
    menu->appendText(texts.text(Style1MenuText), GridStyle1Command);
    menu->appendText(texts.text(Style2MenuText), GridStyle2Command);
    const int checked[] = {GridStyle0Command, GridStyle1Command, GridStyle2Command};
    // The range test protects the table lookup, as setStyle stores whatever number it is given.
    if (styleNumber >= 0 && styleNumber <= 2)
        menu->check(checked[styleNumber], true);
    // The application takes the menu; the chosen command arrives as WM_COMMAND here.
    menu->track(false, 0);
}

int Multibox::onMenuCommand(WindowMessage& m)
{
    switch (static_cast<int>(LOWORD(m.wParam))) {
    case GridStyle0Command: setStyle(0); return 1;
    case GridStyle1Command: setStyle(1); return 1;
    case GridStyle2Command: setStyle(2); return 1;
    case GridFontCommand: {
        // Starts from the grid's own font, or the inherited one if it has none. Cancelling leaves
        // the font as it was.
        FontDialog dialog(this, gridFont ? gridFont : font(), Colour(), false);
        if (dialog.run() && dialog.chosen) {
            const LogFont chosen = dialog.logFont();
            setFont(&chosen);
        }
        return 1;
    }
    default:
        return 0;
    }
}

// Fills in a tip for text that does not fit its place. The show flag is set at the very end, so
// every early return means no tip.
void Multibox::answerTip(TipInfo& tip)
{
    const IntPoint at(tip.x, tip.y);
    IntRect client;
    clientRect(client);
    if (!client.containsPoint(at) || columnRects.count() != columns.count())
        return;
    int column = -1;
    bool heading = false;
    // The cells are searched first and the headings only if none matched, with the heading strip
    // taken from the same x range as the column.
    for (int i = 0; i < columns.count() && column < 0; ++i)
        if (columnRect(i).containsPoint(at))
            column = i;
    if (column < 0 && measures.headerHeight > 0) {
        for (int i = 0; i < columns.count() && column < 0; ++i) {
            const IntRect c = columnRect(i);
            if (IntRect(c.left, 2, c.right, measures.headerHeight).containsPoint(at)) {
                column = i;
                heading = true;
            }
        }
    }
    if (column < 0)
        return;
    const MultiboxColumn* columnObject = columns.at(column);
    const IntRect c = columnRect(column);
    String text;
    IntRect r;
    if (heading) {
        text = columnObject->heading;
    } else {
        // Nothing is clamped here, so a point below the last row does not pick up that row's text.
        const int row = rowAtY(at.y - c.top, false, false);
        MultiboxCell* found = cell(column, row);
        // The current cell gets no tip, as it may have an editor open over it.
        if (found == spareCell || current.equals(CellPosition(column, row)))
            return;
        text = found->displayText(CellPosition(column, row));
        if (text.isEmpty())
            return;
        r = cellRect(column, row);
        // cellRect is relative to the pane, while the tip is placed in grid coordinates.
        r.offset(IntPoint(c.left, c.top));
        if (styleNumber == 2)
            r = IntRect(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);
    }
    DrawContext* context = drawContext();
    if (!context)
        return;
    context->begin();
    // The extra X leaves a margin of one character, so text that only just fits still counts as
    // too wide.
    const int textWidth = context->textExtent(text.plus("X")).x;
    const int textHeight = context->textExtent(text.isEmpty() ? "X" : text.c_str()).y;
    context->end();
    const bool image = columnObject->image != nullptr;
    if (heading) {
        // Over an image the tip sits just above the pointer; over heading text it covers the text
        // at the bottom of the strip.
        const int bottom = image ? at.y - 1 : measures.headerHeight - 1;
        r = IntRect(c.left, bottom - textHeight - 2, c.right, bottom);
    }
    // Text that fits needs no tip: 60 pixels in a cell of 80 returns here, 95 goes on. In a column
    // with an image the test is skipped, since the image hides the heading text.
    if (!image && r.width() >= textWidth)
        return;
    tip.align = columnObject->alignment;
    tip.rect = r;
    tip.text = text;
    tip.show = 1;
}

// lParam points to the caller's TipInfo, which is filled in place and must stay valid during the
// call. Null is ignored.
void Multibox::onDeferred(LPARAM lParam)
{
    if (lParam)
        answerTip(*reinterpret_cast<TipInfo*>(lParam));
}

int Multibox::onMessage(WindowMessage& m)
{
    // A static control is transparent to the mouse: the grid's own bars and area must be hit.
    if (m.message == WM_NCHITTEST && handle())
        return static_cast<int>(DefWindowProcA(handle(), m.message, m.wParam, m.lParam));
    return Control::onMessage(m);
}

void Multibox::enableWindow()
{
    switchWindow(true);
}

void Multibox::disableWindow()
{
    switchWindow(false);
}

// Switches the grid and an open editor together. A call that changes nothing returns early, so the
// base class and the editor see real changes only.
void Multibox::switchWindow(bool enable)
{
    if (disabled == (enable ? 0 : 1))
        return;
    Control* editor = current.isNone() ? nullptr : cellAt(current)->editor;
    if (enable)
        Control::enableWindow();
    else
        Control::disableWindow();
    disabled = enable ? 0 : 1;
    if (editor)
        editor->enable(enable);
}

// Passes the call to every cell; empty slots are skipped. Nothing is validated here, so callers
// that need checked values call validate first.
int Multibox::save()
{
    for (MultiboxRow* row : rows)
        for (MultiboxCell* cell : row->cells)
            if (cell)
                cell->save();
    return 1;
}

int Multibox::load()
{
    // Redraw is suspended so that loading many cells ends in a single repaint.
    suspendRedraw();
    for (MultiboxRow* row : rows)
        for (MultiboxCell* cell : row->cells)
            if (cell)
                cell->load();
    resumeRedraw(true, true);
    return 1;
}

// The open editor is checked first, then the stored value of every other cell. The first refusal
// returns 0 and the rest are not asked.
int Multibox::validate()
{
    MultiboxCell* open = current.isNone() ? nullptr : cellAt(current);
    if (open && open->editor) {
        if (!open->editor->validate())
            return 0;
    } else {
        // A current cell without an editor gets no exemption and is checked with the others in the
        // loop.
        open = nullptr;
    }
    for (MultiboxRow* row : rows)
        for (MultiboxCell* cell : row->cells)
            // The open editor holds the user's value of its cell, and it passed.
            if (cell && cell != open && !cell->validate())
                return 0;
    return 1;
}
