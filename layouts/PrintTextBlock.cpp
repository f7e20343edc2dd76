/*
 * Fills columns with text entries, breaks over-long ones into further rows, splits a block between
 * pages and draws it. Once the columns are filled, layout wraps the text against the page width in
 * the block's font and puts blank entries beside each continuation to keep the columns level.
 * height, linesThatFit and draw go by the rows layout has left, so they belong after it. The row
 * linesThatFit answers is where the splitting constructor cuts; it sets the continued and
 * continues marks that turn the shared edge dashed in both parts.
 */
#include "layouts/PrintTextBlock.h"

#include "framework/DrawContext.h"
#include "framework/GdiObject.h"

#include <windows.h>

#include <algorithm>

namespace {

// A default style carrying the given colours, or none when neither is given.
std::unique_ptr<TextStyle> ColourStyle(const Colour* backColour, const Colour* textColour)
{
    if (!backColour && !textColour)
        return nullptr;
    auto style = std::make_unique<TextStyle>();
    if (backColour)
        style->backColour = *backColour;
    if (textColour)
        style->textColour = *textColour;
    return style;
}

// Flags of an entry carried to a continuation row: the bottom border moves down, the top one stays.
int ContinuationFlags(PrintTextEntry& above)
{
    // With all three borders (7) the entry above keeps 5 and the continuation gets 6, so the two
    // rows still look like one box. The other bits, such as inverse, pass on unchanged.
    const int flags = above.flags & ~EntryTopBorder;
    above.flags &= ~EntryBottomBorder;
    return flags;
}

// Keeps the output context's colours, pen and brush as they were.
class ColourScope {
public:
    // The pen takes the text colour and the brush the back colour, so lines match the text. Both
    // are members because the context uses them until the destructor pops them.
    ColourScope(DrawContext* dc, Colour text, Colour back) : dc(dc), pen(text), brush(back)
    {
        oldText = dc->setTextColor(text);
        oldBack = dc->setBkColor(back);
        dc->pushPen(&pen);
        dc->pushBrush(&brush);
    }
    ~ColourScope()
    {
        dc->popBrush();
        dc->popPen();
        dc->setTextColor(oldText);
        dc->setBkColor(oldBack);
    }
    ColourScope(const ColourScope&) = delete;
    ColourScope& operator=(const ColourScope&) = delete;

private:
    DrawContext* dc;
    Pen pen;
    Brush brush;
    Colour oldText;
    Colour oldBack;
};

void DashedLine(DrawContext* dc, const IntPoint& a, const IntPoint& b, Colour colour)
{
    // Width 1 is needed: GDI draws a wider PS_DASH pen solid.
    Pen dashed(colour, PS_DASH, 1);
    dc->pushPen(&dashed);
    dc->line(a, b);
    dc->popPen();
}

} // namespace

// ---- PrintTextEntry

PrintTextEntry::PrintTextEntry(const char* text, int flags, const TextStyle* s)
    : flags(flags), text(text ? text : ""), style(s ? s->clone() : nullptr)
{
}

PrintTextEntry* PrintTextEntry::clone() const
{
    return new PrintTextEntry(text.c_str(), flags, style.get());
}

int PrintTextEntry::setBorders(int value)
{
    // Swaps the border bits and leaves rule and inverse alone: with flags 23 and value 2 the flags
    // become 18 and 7 is returned.
    const int old = flags & 7;
    flags = value | (flags & ~7);
    return old;
}

void PrintTextEntry::draw(DrawContext* measure, DrawContext* output, const IntRect& cell, int indent, int alignment,
                          bool dashedTop, bool dashedBottom)
{
    DrawContext* dc = output ? output : measure;
    if (!dc)
        return;
    std::unique_ptr<ColourScope> colours;
    // Inverse wins over the style and swaps the context's current colours. A style equal to those
    // colours makes no scope, so the cell is not filled and what lies under it stays. The scope
    // lasts to the end of the method, so borders and content are drawn inside it.
    if (flags & EntryInverse)
        colours = std::make_unique<ColourScope>(dc, dc->bkColor(), dc->textColor());
    else if (style && (style->textColour.notEquals(dc->textColor()) || style->backColour.notEquals(dc->bkColor())))
        colours = std::make_unique<ColourScope>(dc, style->textColour, style->backColour);
    if (colours)
        dc->fillRect(cell, dc->currentBrush());

    const Colour ink = dc->textColor();
    // A full solid box is one call. Otherwise the edges go one by one, and a dashed edge is drawn
    // even when the entry has no border flag for that side, to mark where the block was cut.
    if ((flags & 7) == 7 && !dashedTop && !dashedBottom) {
        dc->outlineRect(cell);
    } else {
        const IntPoint topLeft(cell.left, cell.top), topRight(cell.right, cell.top);
        const IntPoint bottomLeft(cell.left, cell.bottom), bottomRight(cell.right, cell.bottom);
        if (dashedTop)
            DashedLine(dc, topLeft, topRight, ink);
        else if (flags & EntryTopBorder)
            dc->line(topLeft, topRight);
        if (dashedBottom)
            DashedLine(dc, bottomLeft, bottomRight, ink);
        else if (flags & EntryBottomBorder)
            dc->line(bottomLeft, bottomRight);
        if (flags & EntrySideBorders) {
            dc->line(bottomLeft, topLeft);
            dc->line(bottomRight, topRight);
        }
    }
    if (flags & EntryRule) {
        const int y = (cell.top + cell.bottom) / 2;
        dc->line(IntPoint(cell.left, y), IntPoint(cell.right, y));
    }
    // The fill and borders above cover one row, but the content gets all the rows spanned: a cell
    // from 100 to 120 with span 3 becomes 100 to 160.
    drawContent(measure, output, IntRect(cell.left, cell.top, cell.right, cell.top + span * cell.height()), indent,
                alignment);
}

int PrintTextEntry::rowsNeeded(DrawContext*, int, int)
{
    return 1;
}

void PrintTextEntry::drawContent(DrawContext* measure, DrawContext* output, const IntRect& cell, int indent,
                                 int alignment)
{
    if (text.isEmpty())
        return;
    const int t = MeasuringContext(measure, output)->textExtent(text).x;
    // In a cell from 100 to 300, a text 60 wide with indent 10 starts at 110 for alignment -1, at
    // 170 for 0 and at 230 for 1. The indent does not move centred text.
    int x = cell.left;
    if (alignment == -1)
        x = cell.left + indent;
    else if (alignment == 0)
        x = cell.left + (cell.right - cell.left - t) / 2;
    else if (alignment == 1)
        x = cell.right - t - indent;
    DrawMeasuredText(measure, output, IntPoint(x, cell.top), text.c_str());
}

// ---- PrintTextLine

PrintTextLine::PrintTextLine(double widthPercent, int alignment, int indent, int tag)
    : widthPercent(widthPercent), alignment(alignment), indent(indent < 0 ? 1 : indent), tag(tag)
{
}

int PrintTextLine::addEntry(const char* text, int flags, const Colour* backColour, const Colour* textColour)
{
    const std::unique_ptr<TextStyle> style = ColourStyle(backColour, textColour);
    return addEntry(std::make_unique<PrintTextEntry>(text, flags, style.get()));
}

int PrintTextLine::addEntry(std::unique_ptr<PrintTextEntry> entry)
{
    entries.push_back(std::move(entry));
    return entryCount();
}

// ---- PrintTextBlock

PrintTextBlock::PrintTextBlock(int keepTogether) : PrintItem(KindTextBlock), keepTogether(keepTogether) {}

// Without entries the columns keep their widths, alignment, indent and tag but are empty. Null
// entries are copied as null so later ones keep their rows. laidOut comes along too, so rows
// already wrapped are not wrapped again.
PrintTextBlock::PrintTextBlock(const PrintTextBlock& other, bool withEntries)
    : PrintItem(KindTextBlock), font(other.font ? std::make_unique<PrintFont>(*other.font) : nullptr),
      continued(other.continued), continues(other.continues), laidOut(other.laidOut),
      keepTogether(other.keepTogether), repeatHeading(other.repeatHeading), frameFlags(other.frameFlags),
      headingEntries(other.headingEntries)
{
    for (const auto& c : other.columns) {
        auto line = std::make_unique<PrintTextLine>(c->widthPercent, c->alignment, c->indent, c->tag);
        if (withEntries)
            for (const auto& e : c->entries)
                line->entries.emplace_back(e ? e->clone() : nullptr);
        columns.push_back(std::move(line));
    }
}

PrintItem* PrintTextBlock::clone() const
{
    return new PrintTextBlock(*this, true);
}

PrintTextBlock::PrintTextBlock(PrintTextBlock* from, int row) : PrintTextBlock(*from, false)
{
    continued = true;
    continues = false;
    from->continues = true;
    if (row < 0)
        return;
    // headingEntries counts entries, not rows: 6 over 3 columns is 2 heading rows. This holds when
    // headings come first and are set in every column.
    const int headingRows = from->columnCount() ? from->headingEntries / from->columnCount() : 0;
    for (size_t j = 0; j < columns.size(); ++j) {
        PrintTextLine& source = *from->columns[j];
        PrintTextLine& target = *columns[j];
        // Headings are cloned because the first part still shows them, while the rows below are
        // moved. Cutting at row 10 with 2 heading rows gives a part that starts with those 2 and
        // goes on with row 10.
        if (headingEntries != 0 && repeatHeading)
            for (int h = 0; h < headingRows && h < source.entryCount(); ++h)
                if (PrintTextEntry* e = source.entry(h))
                    target.entries.emplace_back(e->clone());
        if (row >= source.entryCount())
            continue;
        auto first = source.entries.begin() + row;
        // A rule row is not carried to the top of the next page.
        if (*first && ((*first)->flags & EntryRule))
            ++first;
        for (auto it = first; it != source.entries.end(); ++it)
            target.entries.push_back(std::move(*it));
        // Removes the slots emptied by the moves, and with them a rule that was passed over, so
        // that rule is on neither page.
        source.entries.erase(source.entries.begin() + row, source.entries.end());
    }
}

int PrintTextBlock::addLine(PrintTextLine* line)
{
    if (line)
        columns.emplace_back(line);
    return columnCount();
}

int PrintTextBlock::setLineText(int index, bool heading, int flags, const char* text, const Colour* backColour,
                                const Colour* textColour)
{
    PrintTextLine* line = column(index);
    if (!line)
        return -1;
    if (heading)
        ++headingEntries;
    return line->addEntry(text, flags, backColour, textColour);
}

void PrintTextBlock::setStyle(const PrintFont* printFont)
{
    // Set the font before layout: once laidOut is true, the text is not wrapped afresh for another
    // font.
    font = printFont ? std::make_unique<PrintFont>(*printFont) : nullptr;
}

int PrintTextBlock::rowCount() const
{
    int rows = 0;
    for (const auto& c : columns)
        rows = std::max(rows, c->entryCount());
    return rows;
}

bool PrintTextBlock::markLastEntries()
{
    // Takes the last entry of each column, so with columns of 3 and 5 entries the lines fall on
    // different rows. addBordersToLastRow goes by the block's last row and would mark just the
    // longer column.
    bool any = false;
    for (auto& c : columns)
        if (!c->entries.empty() && c->entries.back()) {
            c->entries.back()->flags |= EntryBottomBorder;
            any = true;
        }
    return any;
}

int PrintTextBlock::addBordersToLastRow(int bits)
{
    const int rows = rowCount();
    if (rows == 0)
        return 0;
    for (auto& c : columns)
        if (PrintTextEntry* e = c->entry(rows - 1))
            e->flags |= bits;
    return 1;
}

Font* PrintTextBlock::makeFont(DrawContext* dc) const
{
    return font && dc ? font->makeFont(dc, true) : nullptr;
}

// Goes down the rows, inserting a continuation row wherever text is too wide. rowCount() is read
// again for each row, so an inserted remainder is the next row examined and wraps again if needed.
// Once laidOut is set, a further call changes nothing and returns 1, even for another page size.
int PrintTextBlock::layout(DrawContext* measure, IntRect* page, int* flags)
{
    if (laidOut || !measure || !page)
        return 1;
    laidOut = true;
    ScopedFont blockFont(measure, makeFont(measure));
    const IntPoint cellSize = CharacterCell(measure);
    const int c = cellSize.x;
    const int pageWidth = page->right - page->left;
    for (int r = 0; r < rowCount(); ++r) {
        bool continuation = false;
        int spanned = 1;
        std::vector<bool> continuedHere(columns.size(), false);
        for (size_t j = 0; j < columns.size(); ++j) {
            PrintTextLine& line = *columns[j];
            PrintTextEntry* e = line.entry(r);
            if (!e)
                continue;
            const int width = static_cast<int>(pageWidth * line.widthPercent * 0.01);
            const int available = width - 2 * line.indent * c;
            // An entry that spans rows (a barcode) takes them instead of wrapping.
            e->span = std::max(1, e->rowsNeeded(measure, cellSize.y, width));
            if (e->span > 1) {
                spanned = std::max(spanned, e->span);
                continue;
            }
            String rest;
            if (!wrapLine(measure, e->text, rest, available, flags))
                continue;
            const int carried = ContinuationFlags(*e);
            line.entries.insert(line.entries.begin() + r + 1,
                                std::make_unique<PrintTextEntry>(rest.c_str(), carried, e->style.get()));
            continuedHere[j] = true;
            continuation = true;
        }
        if (spanned > 1) {
            // Empty rows under the spanning entry, in every column; a text that also wraps on this row goes on
            // into them as it would into rows of its own.
            for (int extra = 1; extra < spanned; ++extra)
                for (size_t j = 0; j < columns.size(); ++j) {
                    PrintTextLine& line = *columns[j];
                    PrintTextEntry* above = line.entry(r + extra - 1);
                    if (continuedHere[j] && extra == 1)
                        continue;
                    // The bottom border travels down with the blanks: an entry with flags 7 and
                    // span 3 leaves rows with 5, 4 and 6, one box round all three.
                    const int carried = above ? ContinuationFlags(*above) : 0;
                    const auto at = line.entries.begin() + std::min(r + extra, line.entryCount());
                    line.entries.insert(at, std::make_unique<PrintTextEntry>("", carried, nullptr));
                }
            // Row r is a heading row while its first entry's number is below headingEntries. With
            // 3 columns and 3 heading entries, a span of 3 in row 0 adds 6, so all 3 rows count as
            // heading.
            if (r * columnCount() < headingEntries)
                headingEntries += (spanned - 1) * columnCount();
            continue;
        }
        if (!continuation)
            continue;
        for (size_t j = 0; j < columns.size(); ++j) {
            if (continuedHere[j])
                continue;
            PrintTextLine& line = *columns[j];
            PrintTextEntry* e = line.entry(r);
            const int carried = e ? ContinuationFlags(*e) : 0;
            const auto at = line.entries.begin() + std::min(r + 1, line.entryCount());
            line.entries.insert(at, std::make_unique<PrintTextEntry>("", carried, nullptr));
        }
        if (r * columnCount() < headingEntries)
            headingEntries += columnCount();
    }
    return 1;
}

int PrintTextBlock::height(DrawContext* measure, DrawContext* output)
{
    DrawContext* dc = MeasuringContext(measure, output);
    ScopedFont blockFont(dc, makeFont(dc));
    return rowCount() * CharacterCell(dc).y;
}

// Works out after how many rows to cut. With 500 units left and rows of 40, 12 fit; with 2 heading
// rows at least 3 must, so that headings are not left alone at the foot of a page.
int PrintTextBlock::linesThatFit(DrawContext* dc, int space, int pageHeight)
{
    if (columns.empty() || !dc)
        return -1;
    ScopedFont blockFont(dc, makeFont(dc));
    const int h = CharacterCell(dc).y;
    if (h <= 0)
        return -1;
    const int n = space / h;
    const int headingRows = headingEntries / columnCount();
    if (n < headingRows + 1) {
        // Headings that leave no room for text even on a full page would crowd it out of every
        // continuation, so repeating is switched off for this block.
        if ((headingRows + 1) * h > pageHeight)
            repeatHeading = 0;
        return -1;
    }
    // A block with fewer rows than a full page holds can move to the next page whole; one with as
    // many or more may be cut.
    if (keepTogether && pageHeight / h > rowCount())
        return -1;
    // Never between the rows of an entry that spans several.
    int cut = n;
    // With 10 rows fitting, an entry in row 8 that spans 4 would reach row 12, so the cut moves up
    // to 8; with span 2 it ends exactly at 10 and does not move the cut.
    for (const auto& line : columns)
        for (int r = 0; r < std::min(n, line->entryCount()); ++r)
            if (const PrintTextEntry* e = line->entry(r); e && e->span > 1 && r + e->span > n)
                cut = std::min(cut, r);
    return cut < headingRows + 1 ? -1 : cut;
}

void PrintTextBlock::drawFrame(DrawContext* measure, DrawContext* output, const IntPoint& topLeft, int width,
                               int height)
{
    DrawContext* dc = output ? output : measure;
    const int px = measure ? static_cast<int>(measure->dpiX() / 25.4) : 2;
    const int py = measure ? static_cast<int>(measure->dpiY() / 25.4) : 2;
    const int left = topLeft.x, top = topLeft.y, right = topLeft.x + width, bottom = topLeft.y + height;
    const Colour black(0, 0, 0);
    {
        Pen sides(black, PS_SOLID | PS_ENDCAP_FLAT, px);
        dc->pushPen(&sides);
        // Flat caps stop at the end point, so each line runs on by half the crossing line's
        // thickness to close the corners.
        dc->line(IntPoint(left, top - py / 2), IntPoint(left, bottom + py / 2));
        dc->line(IntPoint(right, top - py / 2), IntPoint(right, bottom + py / 2));
        dc->popPen();
    }
    Pen across(black, PS_SOLID | PS_ENDCAP_FLAT, py);
    const IntPoint topFrom(left - px / 2, top), topTo(right + px / 2, top);
    const IntPoint bottomFrom(left - px / 2, bottom), bottomTo(right + px / 2, bottom);
    dc->pushPen(&across);
    if (!continued)
        dc->line(topFrom, topTo);
    if (!continues)
        dc->line(bottomFrom, bottomTo);
    dc->popPen();
    if (continued)
        DashedLine(dc, topFrom, topTo, black);
    if (continues)
        DashedLine(dc, bottomFrom, bottomTo, black);
}

int PrintTextBlock::draw(DrawContext* measure, DrawContext* output, IntPoint* topLeft)
{
    DrawContext* dc = output ? output : measure;
    if (!dc || !topLeft)
        return 0;
    // Transparent mode keeps text from painting its background over the cell fills and leaves the
    // gaps of dashed lines open.
    const int oldMode = dc->setBkMode(TRANSPARENT);
    {
        DrawContext* m = MeasuringContext(measure, output);
        ScopedFont blockFont(m, makeFont(m), dc);
        const int width = PrintablePage(measure, output).width();
        const IntPoint cell = CharacterCell(m);
        const int rows = rowCount();
        if ((frameFlags & 1) && rows > 0)
            drawFrame(measure, output, *topLeft, width, cell.y * rows);
        int y = topLeft->y;
        for (int r = 0; r < rows; ++r) {
            double sum = 0;
            int left = topLeft->x;
            for (const auto& line : columns) {
                // Edges come from the running sum, so rounding does not pile up: four columns of
                // 12.5 per cent on a width of 100 end at 12, 25, 37 and 50, not 12, 24, 36 and 48.
                sum += line->widthPercent;
                const int right = topLeft->x + static_cast<int>(sum * 0.01 * width);
                if (PrintTextEntry* e = line->entry(r))
                    e->draw(measure, output, IntRect(left, y, right, y + cell.y), line->indent * cell.x,
                            line->alignment, continued && r == 0, continues && r == rows - 1);
                left = right;
            }
            y += cell.y;
        }
    }
    dc->setBkMode(oldMode);
    return 1;
}
