#pragma once
// Tabular text in a printout: a block of columns, each a list of entries, one entry per row and one row
// per text line. Over-long entries wrap into continuation rows; a block that overflows a page is split
// with its heading rows repeated on the continuation, and its frame turns dashed where it continues.

#include "foundation/Colour.h"
#include "layouts/PrintFont.h"
#include "layouts/PrintItem.h"
#include "layouts/TextStyle.h"

#include <memory>
#include <vector>

// Entry flags.
enum : int {
    EntryTopBorder = 1, EntryBottomBorder = 2, EntrySideBorders = 4, EntryRule = 8, EntryInverse = 16
};

class PrintTextEntry {
public:
    // The style is copied; only its two colours are used.
    PrintTextEntry(const char* text, int flags, const TextStyle* style);
    virtual ~PrintTextEntry() = default;
    PrintTextEntry(const PrintTextEntry&) = delete;
    PrintTextEntry& operator=(const PrintTextEntry&) = delete;

    // indent in device units; alignment -1 left with indent, 0 centred, 1 right with indent, else left.
    virtual void draw(DrawContext* measure, DrawContext* output, const IntRect& cell, int indent, int alignment,
                      bool dashedTop, bool dashedBottom);
    virtual PrintTextEntry* clone() const;
    // The rows the entry covers when laid out in a column of that width with rows of that height: its own
    // and the empty rows the block puts under it (1: one row, which an over-long text wraps from).
    virtual int rowsNeeded(DrawContext* measure, int rowHeight, int width);

    int borders() const { return flags & 7; }
    // Answers the old border bits.
    int setBorders(int value);

    int32_t flags;
    String text;
    std::unique_ptr<TextStyle> style;
    int32_t span = 1;   // rows covered from this one down (set by the block's layout)

protected:
    // What the entry shows inside its cell (the rows it spans): the text by the alignment.
    virtual void drawContent(DrawContext* measure, DrawContext* output, const IntRect& cell, int indent, int alignment);
};

// One column of a block.
class PrintTextLine {
public:
    // A negative indent becomes 1 (character widths).
    PrintTextLine(double widthPercent, int alignment, int indent, int tag);

    // Answers the column's entry count.
    int addEntry(const char* text, int flags, const Colour* backColour, const Colour* textColour);
    int addEntry(std::unique_ptr<PrintTextEntry> entry);
    PrintTextEntry* entry(int row) const
    {
        return row >= 0 && row < static_cast<int>(entries.size()) ? entries[static_cast<size_t>(row)].get() : nullptr;
    }
    int entryCount() const { return static_cast<int>(entries.size()); }

    double widthPercent;
    int32_t alignment;
    int32_t indent;
    int32_t tag;
    std::vector<std::unique_ptr<PrintTextEntry>> entries;
};

class PrintTextBlock : public PrintItem {
public:
    explicit PrintTextBlock(int keepTogether);
    // A continuation taking the rows from row on out of from (heading rows repeated when asked).
    PrintTextBlock(PrintTextBlock* from, int row);

    PrintItem* clone() const override;
    int draw(DrawContext* measure, DrawContext* output, IntPoint* topLeft) override;
    int height(DrawContext* measure, DrawContext* output) override;
    int layout(DrawContext* measure, IntRect* page, int* flags) override;

    // Answers the number of columns; the block owns the column.
    int addLine(PrintTextLine* line);
    // Appends an entry to a 0-based column; -1 when there is none, else its entry count.
    int setLineText(int column, bool heading, int flags, const char* text, const Colour* backColour = nullptr,
                    const Colour* textColour = nullptr);
    // A copy of the font, or none.
    void setStyle(const PrintFont* font);
    int rowCount() const;
    int columnCount() const { return static_cast<int>(columns.size()); }
    PrintTextLine* column(int index) const
    {
        return index >= 0 && index < columnCount() ? columns[static_cast<size_t>(index)].get() : nullptr;
    }
    bool markLastEntries();
    int addBordersToLastRow(int bits);
    // Rows that fit into space; -1 when the block cannot or need not be split here.
    int linesThatFit(DrawContext* dc, int space, int pageHeight);
    // The block's font made for the context, or null without one.
    Font* makeFont(DrawContext* dc) const;

    std::unique_ptr<PrintFont> font;
    bool continued = false;
    bool continues = false;
    std::vector<std::unique_ptr<PrintTextLine>> columns;
    bool laidOut = false;
    int32_t keepTogether;
    int32_t repeatHeading = 1;
    int32_t frameFlags = 0;
    int32_t headingEntries = 0;

private:
    PrintTextBlock(const PrintTextBlock& other, bool withEntries);
    void drawFrame(DrawContext* measure, DrawContext* output, const IntPoint& topLeft, int width, int height);
};
