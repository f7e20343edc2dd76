#pragma once
// The spreadsheet-like control in which table editors edit a value table: keys and cells of one layer,
// rows and columns inserted, deleted and moved, and an in-place number editor. It works on a copy of the
// table and writes it back through its value link when the dialog saves.
//
// The grid shows the table transposed: each table row is a screen column (left to right) and each table
// column a screen row (top to bottom). Row keys head the screen columns along the top, column keys head the
// screen rows along the left. A position names a table row and a table column; -1 is the header.

#include "controls/Control.h"
#include "database/ValueTable.h"

#include <windows.h>

#include <vector>

class ValueGrid : public Control {
public:
    struct Position {
        int row = -1;
        int column = -1;
        bool operator==(const Position&) const = default;
    };
    // A selected range of rows or columns; none is (-1, -1).
    struct Range {
        int first = -1;
        int last = -1;
        bool none() const { return first < 0; }
        bool contains(int i) const { return !none() && i >= first && i <= last; }
        int count() const { return none() ? 0 : last - first + 1; }
        bool operator==(const Range&) const = default;
    };
    // Context-menu commands of the base menu.
    enum : int { CommandInsertRow = 3824, CommandInsertColumn = 3825, CommandDelete = 3826 };
    static constexpr int EditorId = 101;

    ValueGrid(Window* parent, LayoutRule* rule, unsigned style, int controlId, ValueTable* bound);
    ~ValueGrid() override;

    // Value link: the bound table into the working copy and back.
    int load() override;
    int save() override;
    int onMessage(WindowMessage& m) override;

    // Paints one cell (header or value) in its rectangle; subclasses paint their own cells.
    virtual void paintCell(HDC dc, Position at, const RECT& r, HPEN light, HPEN dark);
    // Fills the context menu for a click at a position; answers the number of items.
    virtual int fillContextMenu(HMENU menu, Position clicked);

    void setBoundTable(ValueTable* table) { bound = table; }
    // A cell of the shown layer set from outside (a subclass's menu command), then redrawn.
    void setCellValue(Position at, double value);
    // Answers the previous flag; setting it drops the selection and closes the editor.
    bool setReadOnly(bool flag);
    bool readOnly() const { return readOnlyFlag; }
    void setLayer(int index);
    int layer() const { return shownLayer; }
    void setColumnKeyFormat(int minimumDecimals, int maximumDecimals);
    void setRowKeyFormat(int minimumDecimals, int maximumDecimals);
    void setCellFormat(int minimumDecimals, int maximumDecimals);
    void setRowKeyChoices(std::vector<double> values) { rowKeyChoices = std::move(values); }
    void setColumnKeyChoices(std::vector<double> values) { columnKeyChoices = std::move(values); }
    void setCellChoices(std::vector<double> values) { cellChoices = std::move(values); }
    void setLeftTitle(const char* text);
    void setTopTitle(const char* text);

    // Closes an open editor first (committing when asked); false for a position outside the table.
    bool openEditor(Position at, bool commit);
    void closeEditor(bool commit);
    bool editorOpen() const { return editor != nullptr; }
    Position editorPosition() const { return editing; }
    Control* editorControl() const { return editor; }

    void deleteSelection(bool ask);
    void insertRowAt(int index);
    void insertColumnAt(int index);
    bool moveSelectedRows(int delta);
    bool moveSelectedColumns(int delta);
    // The mouse and keys select rows or columns; a table editor may select both.
    void selectRows(Range r);
    void selectColumns(Range r);
    void select(Range rows, Range columns);
    Range selectedRows() const { return rowSelection; }
    Range selectedColumns() const { return columnSelection; }

    const ValueTable& table() const { return working; }
    // The rectangle of a position in client coordinates (empty when it is scrolled out of sight), and the
    // position a client point lies on (row and column -2 outside every cell).
    RECT positionRect(Position at) const;
    Position hitTest(POINT p, bool* onBorder = nullptr) const;
    // The question deleteSelection asks.
    String deleteQuestion() const;
    int firstVisibleRow() const { return firstRow; }
    int firstVisibleColumn() const { return firstColumn; }
    // The screen x of the drop place while a drag runs, else -1 (the XOR marker stands there).
    int dragTarget() const { return dropIndex; }

private:
    struct NumberFormat {
        int minimum = 0;
        int maximum = 2;
    };
    void measure();
    int visibleRowCount() const;
    int visibleColumnCount() const;
    void updateScrollBars();
    void scrollTo(int row, int column);
    void scrollIntoView(Position at);
    void paint(HDC dc);
    void paintTitles(HDC dc, const RECT& client);
    String formatted(double value, const NumberFormat& format) const;
    double& valueAt(Position at);
    const NumberFormat& formatAt(Position at) const;
    const std::vector<double>& choicesAt(Position at) const;
    bool handleKey(unsigned key);
    bool stepEditor(bool forward);
    Position nextPosition(Position at, bool forward) const;
    void stepSelection(int key, bool extend);
    void clearSelection();
    int onEditorKey(WindowMessage& m);
    int onEditorDialogCode(WindowMessage& m);
    void onButtonDown(POINT p, bool right);
    void onDrag(POINT p);
    void onDrop(POINT p);
    int dropIndexAt(POINT p) const;
    void drawDropMarker();
    void showContextMenu(LPARAM where);
    void runMenuCommand(int command, Position clicked);
    void onScroll(int bar, int code);

    ValueTable working;
    ValueTable* bound = nullptr;    // not owned
    int shownLayer = 0;
    bool readOnlyFlag = false;
    Range rowSelection;
    Range columnSelection;
    Control* editor = nullptr;      // owned, a child window of the grid
    Position editing;
    double editValue = 0;
    double rememberedMarker = 0;    // a cell value below -1000000 put aside while its editor is open
    bool markerRemembered = false;
    int firstRow = 0;
    int firstColumn = 0;
    NumberFormat rowKeyFormat;
    NumberFormat columnKeyFormat;
    NumberFormat cellFormat;
    std::vector<double> rowKeyChoices;
    std::vector<double> columnKeyChoices;
    std::vector<double> cellChoices;
    String leftTitle;
    String topTitle;
    // Sizes in pixels, from the font.
    int cellWidth = 60;
    int cellHeight = 20;
    int marginX = 6;
    int marginY = 6;
    int titleWidth = 0;
    int titleHeight = 0;
    // A press on a selected header: the drag it may start.
    bool pressOnSelection = false;
    bool dragging = false;
    bool dragRows = false;
    POINT pressPoint{};
    Position pressPosition;
    int dropIndex = -1;
};

// The table editors' layout: a tool bar across the top of a group box of the page and the grid below it,
// both inside the group's margins (4 dialog units, the bar 16 high below the group's caption). Nothing
// happens before the three windows exist.
void PlaceBarAndGridInGroup(Window* page, int groupId, Window* bar, ValueGrid* grid);
