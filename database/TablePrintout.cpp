/*
 * Collects a printout as an ordered list of pieces and hands it to whatever print window is
 * installed in a hook. Each adding method appends at the end of the list, so the order of calls is
 * the order of the printout. Formatted text alone may extend the last piece instead. The records
 * function builds a whole printout from these same calls and passes it on through the hook.
 */
#include "database/TablePrintout.h"

#include <cstdarg>
#include <cstdio>

int TablePrintout::printf(const char* format, ...)
{
    if (!format)
        return 0;
    char buffer[1024];
    va_list args;
    va_start(args, format);
    const int wanted = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // A negative result means the formatting failed; no piece has been added yet, so the list
    // stays as it was.
    if (wanted < 0)
        return 0;
    // The wanted length may exceed what fitted: a text of 1,500 characters is cut to 1,023 plus
    // the terminator, and 1,023 is returned.
    const int added = wanted < int(sizeof buffer) ? wanted : int(sizeof buffer) - 1;
    // Consecutive lines stay one text piece, as the print window joins them.
    if (pieces.empty() || pieces.back().kind != TablePrintPiece::Text)
        pieces.emplace_back();
    pieces.back().text.append(buffer);
    return added;
}

void TablePrintout::note(const String& text)
{
    TablePrintPiece piece;
    piece.kind = TablePrintPiece::Note;
    piece.text = text;
    pieces.push_back(std::move(piece));
}

void TablePrintout::grid(TablePrintGrid grid)
{
    TablePrintPiece piece;
    piece.kind = TablePrintPiece::Grid;
    piece.grid = std::move(grid);
    pieces.push_back(std::move(piece));
}

void TablePrintout::values(const ValueTable& table, int layer)
{
    TablePrintPiece piece;
    piece.kind = TablePrintPiece::Values;
    // Only the address is kept, so later changes to the table reach the printout too.
    piece.table = &table;
    piece.layer = layer;
    pieces.push_back(std::move(piece));
}

void TablePrintout::pageBreak(int value)
{
    TablePrintPiece piece;
    piece.kind = TablePrintPiece::PageBreak;
    piece.value = value;
    pieces.push_back(std::move(piece));
}

void TablePrintout::picture(int millimetres, std::function<void(DrawContext*, const IntRect&)> draw)
{
    TablePrintPiece piece;
    piece.kind = TablePrintPiece::Picture;
    piece.value = millimetres;
    piece.draw = std::move(draw);
    pieces.push_back(std::move(piece));
}

void TablePrintout::separator()
{
    TablePrintPiece piece;
    piece.kind = TablePrintPiece::Separator;
    pieces.push_back(std::move(piece));
}

String TablePrintout::plainText() const
{
    String out;
    for (const TablePrintPiece& piece : pieces)
        if (piece.kind == TablePrintPiece::Text || piece.kind == TablePrintPiece::Note)
            out.append(piece.text.c_str());
    return out;
}

TablePrintHooks& TheTablePrintHooks()
{
    static TablePrintHooks hooks;
    return hooks;
}

bool ShowTablePrintout(Window* owner, const TablePrintout& printout)
{
    // False can also come from the installed function itself, not just from an empty hook.
    return TheTablePrintHooks().show && TheTablePrintHooks().show(owner, printout);
}

void TablePrintout::record(const PrintedTableRecord& record)
{
    // The kind stays at its default, Text. Unlike printf, this always starts a new piece, even
    // straight after other text.
    TablePrintPiece heading;
    heading.text = record.heading;
    pieces.push_back(std::move(heading));
    TablePrintGrid block;
    block.widthPercent = record.block.widthPercent;
    block.rows = record.block.rows;
    // One entry for the first row: the heading row gets a line below it, and the rows after it
    // have no entry and so no border.
    block.rowBorders = {PrintRowBottom};
    grid(std::move(block));
    pageBreak(1);
}

bool ShowTableRecords(Window* owner, const char* title, const std::vector<PrintedTableRecord>& records)
{
    TablePrintout printout(title);
    for (const PrintedTableRecord& record : records)
        printout.record(record);
    return ShowTablePrintout(owner, printout);
}
