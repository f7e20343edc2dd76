#pragma once
// What a table editor prints, collected without a window: lines of text, notes that wrap on their own,
// grids of texts, value table layers and page-break marks. The print window, which lives with the printing
// layer above the tables, takes it through the hook below (installed at start-up); the editors and their
// tests only build it.

#include "database/TablePrintBlocks.h"
#include "database/ValueTable.h"
#include "foundation/String.h"

#include <functional>
#include <vector>

class DrawContext;
class Window;
class IntRect;

// Border bits of a grid row, as the printout's entries number them: top 1, bottom 2, sides 4.
enum : int { PrintRowBoxed = 7, PrintRowSides = 4, PrintRowLast = 6, PrintRowBottom = 2 };

struct TablePrintGrid {
    std::vector<double> widthPercent;
    // Rows of texts; the first `headingRows` are headings on a grey ground.
    std::vector<std::vector<String>> rows;
    std::vector<int> rowBorders;   // per row; missing: none
    int headingRows = 1;
    double lineSpacing = 1.0;      // below 1 asks for a narrow font
};

struct TablePrintPiece {
    enum Kind : int { Text, Note, Grid, Values, PageBreak, Separator, Picture };
    Kind kind = Text;
    String text;                              // Text and Note
    TablePrintGrid grid;                      // Grid
    const ValueTable* table = nullptr;        // Values: not owned
    int layer = 0;                            // Values: the layer printed
    int value = 0;                            // PageBreak: forced 0, preferred 1; Picture: its height in mm
    // Picture: draws into the rectangle of the page's width and the height, on the output's context. It
    // keeps what it draws itself (the print window outlives the editor that made the printout).
    std::function<void(DrawContext* output, const IntRect& area)> draw;
};

class TablePrintout {
public:
    explicit TablePrintout(const char* title) : title(title ? title : "") {}

    // Formats into 1,024 bytes at most; outside texts go in as arguments, never as the format.
    int printf(const char* format, ...) STRING_PRINTF(2, 3);
    // A text of any length as its own item that wraps at the page edge: never cut, never past the edge.
    void note(const String& text);
    void grid(TablePrintGrid grid);
    // The layer as the value grid shows it. The table is not copied (a large price list would be held twice):
    // it must outlive the printout, which the editors build and show at once.
    void values(const ValueTable& table, int layer);
    void pageBreak(int value);
    // A picture the page's width wide and millimetres high.
    void picture(int millimetres, std::function<void(DrawContext*, const IntRect&)> draw);
    void separator();
    // One record of a table editor: its heading line, its block (the first row the headings) and a
    // preferred page break, so a page fills with whole records.
    void record(const PrintedTableRecord& record);

    // All text of the Text and Note pieces, in order (for the tests and the empty check).
    String plainText() const;

    String title;
    std::vector<TablePrintPiece> pieces;
};

struct TablePrintHooks {
    // Shows the printout in the print window over owner; false when there is no print window.
    bool (*show)(Window* owner, const TablePrintout& printout) = nullptr;
};
TablePrintHooks& TheTablePrintHooks();

// Through the hook; false (and nothing shown) without it.
bool ShowTablePrintout(Window* owner, const TablePrintout& printout);
// The records under the title, through the same hook.
bool ShowTableRecords(Window* owner, const char* title, const std::vector<PrintedTableRecord>& records);
