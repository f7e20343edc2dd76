/*
 * Draws tables whose cells are placed in percent of the table, itself sized in percent of the
 * printable page, and builds header and footer rows on them. A row's height is not fixed:
 * measuring it finds the tallest cell font and stores the matching percentage, which the table's
 * drawing then reads. Repeated rows are cloned, and setPageNumber fills in the number cell.
 */
#include "layouts/PrintTable.h"

#include "foundation/LogFont.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

// ---- PrintTextCell

PrintTextCell::PrintTextCell(const Extent* r, const TextStyle* s, const char* t, int cellId)
    : text(t ? t : ""), id(cellId)
{
    if (r)
        rect = *r;
    if (s)
        style = *s;
}

PrintTextCell* PrintTextCell::clone() const
{
    return new PrintTextCell(&rect, &style, text.c_str(), id);
}

void PrintTextCell::draw(DrawContext* dc, const IntRect& r)
{
    if (dc)
        dc->drawWrappedText(r, text.c_str(), style.hAlign, style.vAlign, &style.textColour, &style.backColour);
}

// ---- PrintTable

PrintTable::PrintTable(double width, double height) : PrintItem(KindTable), heightPercent(height), widthPercent(width) {}

PrintTextCell* PrintTable::cellById(int cellId) const
{
    for (const auto& cell : cells)
        if (cell->id == cellId)
            return cell.get();
    return nullptr;
}

void PrintTable::setFace(const char* face)
{
    for (auto& cell : cells)
        cell->style.face = face ? face : "";
}

// The style is applied on top of the reference's current font, where a size of 1.0 means
// unchanged. Null means that font will do as it is; otherwise the caller owns the result.
Font* PrintTable::cellFont(const TextStyle& style, DrawContext* reference)
{
    const Font* current = reference ? reference->currentFont() : nullptr;
    const LogFont base = current ? current->logFont() : LogFont();
    const bool changes = std::strcmp(style.face.c_str(), base.faceName().c_str()) != 0 || style.size.x != 1.0 ||
                         style.size.y != 1.0 || style.bold || style.italic || style.underlined;
    return changes ? style.makeFontFrom(base) : nullptr;
}

int PrintTable::width(DrawContext* measure, DrawContext* output)
{
    return static_cast<int>(widthPercent * 0.01 * PrintablePage(measure, output).width());
}

int PrintTable::height(DrawContext* measure, DrawContext* output)
{
    return static_cast<int>(heightPercent * 0.01 * PrintablePage(measure, output).height());
}

int PrintTable::draw(DrawContext* measure, DrawContext* output, IntPoint* topLeft)
{
    DrawContext* dc = output ? output : measure;
    if (!dc || !topLeft)
        return 0;
    const IntRect page = PrintablePage(measure, output);
    const double w = widthPercent * 0.01 * page.width();
    const double h = heightPercent * 0.01 * page.height();
    const int oldMode = dc->setBkMode(TRANSPARENT);
    const Colour white(255, 255, 255);
    for (const auto& cell : cells) {
        // Each edge is computed from its own percentage, so cells sharing a percentage meet
        // exactly. On a table 2000 units wide, a cell from 25 to 50 spans 500 to 1000.
        const IntRect r(topLeft->x + static_cast<int>(w * cell->rect.minX() * 0.01),
                        topLeft->y + static_cast<int>(h * cell->rect.minY() * 0.01),
                        topLeft->x + static_cast<int>(w * cell->rect.maxX() * 0.01),
                        topLeft->y + static_cast<int>(h * cell->rect.maxY() * 0.01));
        if (cell->style.backColour.notEquals(white)) {
            Brush fill(cell->style.backColour);
            dc->fillRect(r, &fill);
        }
        // Scoped to one pass, so the next cell's font is again derived from the context's own
        // font, not from this cell's.
        ScopedFont font(MeasuringContext(measure, output), cellFont(cell->style, MeasuringContext(measure, output)), dc);
        cell->draw(dc, r);
        if (cell->style.frame)
            dc->outlineRect(r);
    }
    dc->setBkMode(oldMode);
    return 1;
}

// ---- PrintTableRow

PrintTableRow::PrintTableRow(int rowKind, int offset, int flags, const char* format)
    : PrintTable(100.0, 10.0), rowFlags(flags), pageOffset(offset), pageFormat(format ? format : "")
{
    kind = rowKind;
    double from = -1, to = -1;
    // Any other value leaves from at -1, and the row gets no number cell.
    switch (flags & 14) {
    case RowNumberCentre: from = 33.3; to = 66.7; break;
    case RowNumberLeft: from = 0; to = 33.3; break;
    case RowNumberRight: from = 66.7; to = 100; break;
    default: break;
    }
    if (from >= 0) {
        const Extent r = Extent::fromBounds(from, 0, to, 100);
        addCell(new PrintTextCell(&r, nullptr, pageFormat.c_str(), PageNumberCellId));
    }
}

PrintItem* PrintTableRow::clone() const
{
    // Flags of 0 keep the constructor from adding a number cell; the loop below copies the
    // existing one with its id, and a second would make cellById ambiguous.
    auto* copy = new PrintTableRow(kind, pageOffset, 0, pageFormat.c_str());
    copy->rowFlags = rowFlags;
    copy->heightPercent = heightPercent;
    copy->widthPercent = widthPercent;
    copy->lineSpacing = lineSpacing;
    for (const auto& cell : cells)
        copy->addCell(cell->clone());
    return copy;
}

void PrintTableRow::setPageNumber(int page)
{
    PrintTextCell* cell = cellById(PageNumberCellId);
    if (!cell || pageFormat.isEmpty())
        return;
    // The text is made from pageFormat each time, so a row can be renumbered. Page 3 with offset 2
    // prints 5; text beyond 255 characters is cut.
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, pageFormat.c_str(), page + pageOffset);
    cell->text = buffer;
}

int PrintTableRow::height(DrawContext* measure, DrawContext* output)
{
    DrawContext* dc = MeasuringContext(measure, output);
    if (!dc)
        return 0;
    // Starting from the context's own font gives a row without cells a height too.
    int tallest = CharacterCell(dc).y;
    for (const auto& cell : cells) {
        ScopedFont font(dc, cellFont(cell->style, dc));
        tallest = std::max(tallest, CharacterCell(dc).y);
    }
    const int pageHeight = PrintablePage(measure, output).height();
    // The percentage covers the text alone, the result also the spacing: a tallest cell of 50 on a
    // page of 2000 with lineSpacing 1 stores 2.5 and returns 100.
    if (pageHeight != 0)
        heightPercent = static_cast<double>(tallest) / pageHeight * 100.0;
    return static_cast<int>((lineSpacing + 1) * tallest);
}

int PrintTableRow::draw(DrawContext* measure, DrawContext* output, IntPoint* topLeft)
{
    if (!topLeft)
        return 0;
    IntPoint at = *topLeft;
    // A footer ignores the caller's y and sits on the page's bottom edge. Dividing takes the
    // spacing out again: 100 / 2 puts it 50 above the bottom. This height call also sets
    // heightPercent.
    if (kind == KindFooter)
        at.y = PrintablePage(measure, output).bottom - static_cast<int>(height(measure, output) / (lineSpacing + 1));
    else
        height(measure, output); // sizes the table to its font before the cells are placed
    return PrintTable::draw(measure, output, &at);
}
