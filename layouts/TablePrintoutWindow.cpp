/*
 * Turns a table editor's printout, a sequence of typed pieces, into items of a print list and runs
 * that list in a window. InstallTablePrinting puts ShowPrintoutWindow into the tables' hook; a
 * call through the hook makes the list, has FillTablePrintList append the pieces in their order,
 * then runs it. Grids become text blocks, and pictures become gap items that call back the drawing
 * routine they carry.
 */
#include "layouts/TablePrintoutWindow.h"

#include "database/TablePrintout.h"
#include "layouts/PrintFont.h"
#include "layouts/PrintItem.h"
#include "layouts/PrintTextBlock.h"
#include "layouts/TablePrintList.h"

namespace {

const Colour PrintoutGrey(192, 192, 192);

PrintTextBlock* PrintoutGridBlock(const TablePrintGrid& grid)
{
    auto* block = new PrintTextBlock(0);
    if (grid.lineSpacing < 1.0) {
        // Many columns: the narrow face keeps the numbers inside their columns.
        PrintFont narrow;
        narrow.pitch = 0.6;
        block->setStyle(&narrow);
    }
    for (double width : grid.widthPercent)
        block->addLine(new PrintTextLine(width, -1, 1, 0));
    for (size_t r = 0; r < grid.rows.size(); ++r) {
        const bool heading = int(r) < grid.headingRows;
        // The border list may be shorter than the rows; a row without an entry gets 0.
        const int borders = r < grid.rowBorders.size() ? grid.rowBorders[r] : 0;
        for (size_t c = 0; c < grid.widthPercent.size(); ++c) {
            // A short row is filled up with empty text so that every column gets a call for every
            // row. The call names the column but not the row, so the rows follow from the order of
            // the calls. With four widths and a row of two texts, columns 2 and 3 get "".
            const char* text = c < grid.rows[r].size() ? grid.rows[r][c].c_str() : "";
            block->setLineText(int(c), heading, borders, text, heading ? &PrintoutGrey : nullptr);
        }
    }
    return block;
}

// A table editor's picture: a gap of its height across the page, drawn by the editor's routine.
class PrintoutPictureItem : public VerticalGapItem {
public:
    PrintoutPictureItem(int millimetres, std::function<void(DrawContext*, const IntRect&)> drawing)
        : VerticalGapItem(millimetres), drawing(std::move(drawing))
    {
    }
    // The copy takes the height and the routine but not pageWidth, which stays 0 until its own
    // layout is called with a page.
    PrintItem* clone() const override { return new PrintoutPictureItem(millimetres, drawing); }
    int layout(DrawContext*, IntRect* page, int*) override
    {
        // Remembers the width for draw, which is given only a corner point. A null page leaves the
        // earlier width.
        if (page)
            pageWidth = page->right - page->left;
        return 0;
    }
    int draw(DrawContext* measure, DrawContext* output, IntPoint* topLeft) override
    {
        if (!topLeft || !drawing || !output)
            return 0;
        const IntRect area(topLeft->x, topLeft->y, topLeft->x + pageWidth, topLeft->y + height(measure, output));
        drawing(output, area);
        return 1;
    }

private:
    std::function<void(DrawContext*, const IntRect&)> drawing;
    int pageWidth = 0;
};

bool ShowPrintoutWindow(Window* owner, const TablePrintout& printout)
{
    // The window owns itself once shown: it is deleted when the user closes it.
    auto* list = new TablePrintList(owner, nullptr);
    FillTablePrintList(*list, printout);
    list->run(false, true);
    return true;
}

}  // namespace

void FillTablePrintList(TablePrintList& list, const TablePrintout& printout)
{
    list.begin(printout.title.c_str());
    PrintFont valueFont;
    valueFont.pitch = 0.6;
    for (const TablePrintPiece& piece : printout.pieces) {
        switch (piece.kind) {
        case TablePrintPiece::Text: list.addText(piece.text); break;
        case TablePrintPiece::Note: list.addItem(new WrappedTextItem(piece.text.c_str())); break;
        case TablePrintPiece::Grid: list.addItem(PrintoutGridBlock(piece.grid)); break;
        case TablePrintPiece::Values:
            // A values piece without a table adds nothing to the list.
            if (piece.table)
                list.printValueTable(*piece.table, piece.layer, &valueFont, EntryBottomBorder);
            break;
        case TablePrintPiece::PageBreak: list.addItem(new PageBreakMark(piece.value)); break;
        case TablePrintPiece::Separator: list.addItem(new VerticalGapItem(4)); break;
        case TablePrintPiece::Picture: list.addItem(new PrintoutPictureItem(piece.value, piece.draw)); break;
        }
    }
}

void InstallTablePrinting()
{
    TheTablePrintHooks().show = &ShowPrintoutWindow;
}
