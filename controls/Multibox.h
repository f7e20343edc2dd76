#pragma once
// The Multibox: the grid in which every data table of the shop is edited. A table editor builds it in four
// steps and then lets its dialog save, load and validate it like any bound control:
//
//     Multibox* grid = new Multibox(dialog, ITEM_GRID, nullptr);
//     grid->columns.insertAt(new MultiboxColumn(10.0, 1, ""), -1);          // row numbers
//     grid->columns.insertAt(new MultiboxColumn(60.0, -1, "Name"), -1);
//     grid->columns.insertAt(new MultiboxColumn(30.0, 1, "Thickness"), -1);
//     grid->insertRows(0, machineCount);
//     for (int r = 0; r < machineCount; ++r) {
//         auto* number = new LabelCell(grid, "", -1);
//         number->setLabelKind(3);                                           // shows r + 1
//         grid->setCell(0, r, number);
//         grid->setCell(1, r, new TextCell(grid, &names[r], 2 * r));
//         grid->setCell(2, r, new NumberCell(grid, &thickness[r], 0.1, 25.0, 1, 2, 2 * r + 1));
//     }
//     AddAppMessageHandler(grid, this, &MachineEditor::onCellChanged);       // 0x8003, column and row
//
// Each cell (MultiboxCell.h) is bound to a program variable and keeps its own copy of the value; the cell
// that is current owns an editor (an edit control of the right kind) lying over it. Values reach the
// variables only when the grid is saved (a form dialog's OK), after every cell passed validation.
//
// What the grid tells its owner, on the grid's own handler list:
//   0x8003 MsgCellChanged   posted: the current cell's text changed, a button-like cell was clicked, a
//                           colour cell's dialog closed. wParam column, lParam row.
//   0x8004 MsgCellButton    posted: a button-like cell was pressed (wParam 1) or released (0); lParam the
//                           cell. Register with onCellButton.
//   0x8005 MsgCellChanging  dispatched at once while the user moves the current cell (mouse, Tab,
//                           Return); wParam the reason bits, lParam the cell that was current or null. A
//                           handler answering nonzero leaves the new cell current without an editor.
//                           Register with onCurrentCellChanging.

#include "controls/Control.h"
#include "controls/MultiboxLayout.h"
#include "controls/Panel.h"
#include "foundation/DynPtrArray.h"
#include "foundation/LogFont.h"

#include <vector>

class Bitmap;
class DrawContext;
class Font;
class HoverTip;
class Multibox;
class MultiboxCell;
class ScrollBar;
struct TipInfo;

// The grid's program messages.
constexpr unsigned MsgCellChanged = 0x8003;
constexpr unsigned MsgCellButton = 0x8004;
constexpr unsigned MsgCellChanging = 0x8005;

// Why the current cell changes (the wParam of 0x8005).
enum : int { ChangeByMouse = 1 | 8, ChangeByTab = 2, ChangeByBackTab = 4 };

// The context-menu commands: the font, and the three styles.
enum : int { GridFontCommand = 9999, GridStyle0Command = 9995, GridStyle1Command = 9994, GridStyle2Command = 9993 };

class MultiboxColumn {
public:
    // width: the share of the available width in percent (shares need not add up to 100); alignment -1
    // left, 0 centred, 1 right, for the heading, the cells' texts and their editors.
    MultiboxColumn(double width, int alignment, const char* heading);
    // The image is shown as the heading instead of the text (which the heading's tip still shows).
    MultiboxColumn(double width, int alignment, Bitmap* image, bool ownsImage, const char* heading);
    ~MultiboxColumn();
    MultiboxColumn(const MultiboxColumn&) = delete;
    MultiboxColumn& operator=(const MultiboxColumn&) = delete;

    double width = 0.0;
    String heading;
    int alignment = -1;
    bool ownsImage = false;
    Bitmap* image = nullptr; // owned when ownsImage
};

// One row: its cells by column. A slot may be empty and the row may be shorter than the columns.
class MultiboxRow {
public:
    explicit MultiboxRow(Multibox* grid);
    // Deletes its cells.
    ~MultiboxRow();
    MultiboxRow(const MultiboxRow&) = delete;
    MultiboxRow& operator=(const MultiboxRow&) = delete;

    // Null for an empty or missing slot.
    MultiboxCell* cellAt(int column) const { return cells.at(column); }
    bool holdsCell() const;

    Multibox* grid;
    DynPtrArray<MultiboxCell> cells; // owning
};

// The window of one column: paints the column's cells and parents the current cell's editor.
class MultiboxColumnPane : public Panel {
public:
    explicit MultiboxColumnPane(Multibox* grid);
    ~MultiboxColumnPane() override;

    int paint(WindowMessage& m) override;
    int onMouseMove(WindowMessage& m) override;
    int onButtonDown(WindowMessage& m) override;
    int onButtonUp(WindowMessage& m) override;
    int onMessage(WindowMessage& m) override;

    Multibox* grid() const { return owner; }
    int columnIndex() const { return column; }
    bool isPressed() const { return pressed != 0; }
    // The pane's drawing context shows the grid's font: the font made for it is replaced (none for null).
    void takeFont(const LogFont* description);

private:
    friend class Multibox;
    // Ends a press whose release will never come here (the capture went elsewhere).
    void endPress();

    Multibox* owner;  // the grid, which owns the pane
    int column = -1;
    int pressed = 0;
    int hasFont = 0;
};

class Multibox : public Control {
public:
    // Wraps the dialog item (a STATIC with a tab stop in the template); font null: the dialog's.
    Multibox(Window* parent, int itemId, const LogFont* font);
    // A child window of its own.
    Multibox(Window* parent, LayoutRule* rule, unsigned style, const LogFont* font, int id);
    // Drops the current cell without validation (an open editor's text is lost), then deletes panes, rows
    // with their cells, columns and the font it made.
    ~Multibox() override;

    using Control::onCommand;
    using Control::setFont;
    using Control::setStyle;

    // ---- columns: append with columns.insertAt(new MultiboxColumn(...), -1) before adding rows.
    DynPtrArray<MultiboxColumn> columns; // owning
    int columnCount() const { return columns.count(); }

    // ---- rows and cells (indexes 0-based; out-of-range reads answer the spare row or the default cell)
    int rowCount() const { return rows.count(); }
    MultiboxRow* rowAt(int index) const;
    MultiboxCell* cellAt(CellPosition position) const;
    MultiboxCell* cell(int column, int row) const { return cellAt(CellPosition(column, row)); }
    // (-1, -1) for null, the default cell and cells of other grids.
    CellPosition positionOf(const MultiboxCell* cell) const;
    MultiboxCell* defaultCell() const { return spareCell; }
    // Puts the cell into an existing row (0 <= column <= column count), deleting the one it replaces; a
    // cell on the current position is dropped first and made current again. 0 and nothing taken for a
    // missing row.
    int setCell(int column, int row, MultiboxCell* cell);
    // count empty rows before first.
    int insertRows(int first, int count);
    // Moves the cells of columns c0..c1-1 from row r0 on down by r1 - r0 rows; empty rows at the end are
    // taken up first. 0 for an empty range.
    int insertCells(int c0, int c1, int r0, int r1);
    // Rows first..last (last < 0: first only).
    int removeRows(int first, int last);
    // Deletes the cells of the range and closes the gap; empty rows left at the end go. A current cell in
    // the range is dropped (its editor validated) and the nearest cell at or above r0 in its column
    // becomes current.
    int removeCells(int c0, int c1, int r0, int r1);
    // count rows from `from` move to stand before the row that had index `to`; the current cell moves
    // with its row. 0 for an invalid move, and for a target inside the block (nothing moves).
    int moveRows(int from, int to, int count, bool redraw);
    // Back to a new grid: no rows, no columns, not laid out (an open editor's text is lost).
    void clear();

    // ---- the current cell, editing and navigation
    CellPosition currentCell() const { return current; }
    bool isCurrent(const MultiboxCell* cell) const;
    // Whether the cell can become current: a real cell, visible and enabled, in a grid that is not
    // read-only.
    bool canBecomeCurrent(const MultiboxCell* cell) const;
    // Closes the old cell's editor (validated and saved into its cell when validate is set; a refused
    // entry keeps it open and answers 0) and opens the new cell's. 1 when a cell is current afterwards
    // and no 0x8005 handler stopped the change. (-1, -1) drops the current cell.
    int setCurrentCell(CellPosition position, bool validate);
    // The next (previous) cell in tab order becomes current, with validation: Tab in the grid. 0 when
    // there is none.
    int nextCell();
    int previousCell();
    // The pane's mouse: a press (or drag) makes the cell under the point current; a release over the
    // current cell without an editor drops it and answers its row when it is button-like, else -1.
    int pressAt(int column, const IntPoint& point);
    int releaseAt(int column, const IntPoint& point);
    // Answers the previous flag; setting it drops the current cell.
    int setReadOnly(bool flag);
    bool isReadOnly() const { return readOnly != 0; }
    bool isDisabled() const { return disabled != 0; }

    template <class T, class U> int onCurrentCellChanging(T* target, int (U::*handler)(WindowMessage&))
    {
        return addHandler(target, handler, MsgCellChanging);
    }
    template <class T, class U> int onCellButton(T* target, int (U::*handler)(WindowMessage&))
    {
        return addHandler(target, handler, MsgCellButton);
    }
    // Handlers for 0x8003 are added with AddAppMessageHandler (or addHandler with MsgCellChanged).
    template <class T, class U> int removeCellChangedHandler(T* target, int (U::*handler)(WindowMessage&))
    {
        return removeHandler(target, handler, MsgCellChanged);
    }

    // ---- look
    int gridStyle() const { return styleNumber; }
    // 0 plain, 1 sunken columns, 2 raised cells (the default). Answers the previous style.
    int setStyle(int newStyle);
    // A copy of the description is kept; null returns to the default font.
    int setFont(const LogFont* description);
    bool hasFont() const { return gridFont != nullptr; }
    const LogFont& fontDescription() const { return fontRecord; }

    // ---- geometry (pixels; cell rectangles in their pane's coordinates)
    const MultiboxMetrics& metrics() const { return measures; }
    int firstVisibleRow() const;
    int firstColumn() const { return firstShown; }
    bool isLaidOut() const { return laidOut != 0; }
    // The column's rectangle in the grid's client area; all zero for a column without one.
    IntRect columnRect(int column) const;
    IntRect cellRect(int column, int row) const;
    IntRect cellRectOf(const MultiboxCell* cell) const;
    int rowAtY(int y, bool clampToVisible, bool clampToRows) const;
    MultiboxColumnPane* paneAt(int column) const { return panes.at(column); }
    int redrawCell(const MultiboxCell* cell);
    int redrawCellAt(int column, int row);
    // Invalidates and updates the grid and every pane, and repaints the current editor where it stands.
    void refresh();
    void layout();
    // 1 when it scrolled.
    int ensureCurrentVisible();
    // first < 0 keeps the remembered position. 0 without columns.
    int scrollToColumn(int first);

    // ---- for cells and their editors
    // Posts a program message to the grid window (0 without one).
    int post(unsigned message, WPARAM wParam, LPARAM lParam);
    // The change, mouse and key hooks of an editor (changeCode: EN_CHANGE or CBN_SELCHANGE, 0 for none).
    void hookEditor(Control* editor, unsigned changeCode);
    void unhookEditor(Control* editor, unsigned changeCode);

    // ---- Window and Control operations
    void onSysColorChange() override;
    int onSize(WindowMessage& m) override;
    int onFocus(WindowMessage& m) override;
    int paint(WindowMessage& m) override;
    int onButtonDown(WindowMessage& m) override;
    int onEraseBackground(WindowMessage& m) override;
    int focusNext() override;
    int focusPrevious() override;
    void onDeferred(LPARAM lParam) override;
    int onMessage(WindowMessage& m) override;
    void enableWindow() override;
    void disableWindow() override;
    // Every cell of every row, in order; 1.
    int save() override;
    int load() override;
    // The current editor first, then every cell until one fails.
    int validate() override;

    // The hover tip's question (also for tests): fills tip for the grid point tip.x, tip.y.
    void answerTip(TipInfo& tip);
    // Shows the context menu at a screen point.
    void contextMenu(const IntPoint& screenPoint);

private:
    friend class MultiboxColumnPane;

    void setUp(const LogFont* font);
    // Suspends redraw, lays out again when laid out, resumes and redraws all.
    void relayoutAndRedraw();
    void applyFont(const LogFont* description);
    std::vector<double> columnShares() const;
    void syncPanes();
    void setBar(ScrollBar* bar, int maximum, int page);
    void placeColumns();
    // Moves the current editor onto its cell's rectangle.
    void placeEditor();
    // The next or previous cell in tab order made current (a refused entry keeps the old one); 0 when
    // there is none.
    int tabStep(bool forward);
    // The answer of focusNext and focusPrevious: 0 when the focus stays inside, 1 to go past the grid.
    int focusWithin(bool forward);
    void changeEditorHooks(Control* editor, unsigned changeCode, bool add);
    // Enables or disables the grid window and the current editor; nothing when it already is so.
    void switchWindow(bool enable);
    // Drops the current cell for a change of structure: with validation when asked, without when the
    // editor refuses (its cell is about to go).
    void dropForChange(bool validate);
    void followCurrentCell(const MultiboxCell* cell);
    void paintFrames(DrawContext& context, const IntRect& area);
    void paintCellFrames(DrawContext& context, int column);
    int rowsFor(int columnIndex) const;

    // Handlers.
    int onVerticalScroll(WindowMessage& m);
    int onHorizontalScroll(WindowMessage& m);
    int onKey(WindowMessage& m);
    int onDialogCode(WindowMessage& m);
    int onEditorChange(WindowMessage& m);
    int onEditorMouseMove(WindowMessage& m);
    int onMenuCommand(WindowMessage& m);

    CellPosition current;
    MultiboxCell* spareCell = nullptr; // the default cell, owned
    MultiboxRow* spareRow = nullptr;   // owned
    LogFont fontRecord;
    Font* gridFont = nullptr;          // owned; pushed on the grid's drawing context
    int styleNumber = 2;
    int gapBase = -2;
    int firstShown = 0;                // the horizontal position
    int shownRow = 0;                  // the vertical position the panes show
    int readOnly = 0;
    int inLayout = 0;
    int laidOut = 0;
    int disabled = 0;
    int changeReason = 0;
    MultiboxMetrics measures;
    std::vector<int> widths;           // the columns' pixel widths of the last layout
    DynPtrArray<IntRect> columnRects;  // owning, grid client coordinates
    HoverTip* hoverTip = nullptr;      // a child window: deleted with the grid's children
    DynPtrArray<MultiboxRow> rows;     // owning
    DynPtrArray<MultiboxColumnPane> panes; // owning
};
