/*
 * Measures, wraps, splits and draws paragraph text, and supplies the font and page helpers that
 * other print items share. addText cuts text into lines, layout narrows them through wrapLine, and
 * linesThatFit with the splitting constructor moves the surplus to a new item. Height is the line
 * count times one cell, so layout has to run before height or draw.
 */
#include "layouts/PrintItem.h"

#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "layouts/PrinterDC.h"

#include <windows.h>

#include <cstring>
#include <string>

namespace {

String Piece(const char* text, int n)
{
    return String(std::string(text, static_cast<size_t>(n)).c_str());
}

} // namespace

IntRect PrintablePage(DrawContext* measure, DrawContext* output)
{
    if (auto* printer = dynamic_cast<PrinterDC*>(measure))
        return printer->pageRect();
    DrawContext* dc = MeasuringContext(measure, output);
    if (!dc)
        return IntRect();
    const IntPoint size = dc->size();
    return IntRect(0, 0, size.x, size.y);
}

IntPoint CharacterCell(DrawContext* dc)
{
    return dc ? dc->textExtent("X") : IntPoint();
}

void DrawMeasuredText(DrawContext* measure, DrawContext* output, const IntPoint& p, const char* text)
{
    DrawContext* target = output ? output : measure;
    if (!target || !text || !*text)
        return;
    if (!measure || measure == target) {
        target->textOut(p, text);
        return;
    }
    // The advances come from the font now on measure, so a caller that changes fonts must push the
    // new one on both contexts.
    const int n = static_cast<int>(std::strlen(text));
    std::vector<int> advances(static_cast<size_t>(n));
    measure->charWidths(text, n, advances.data());
    target->textOutSpaced(p, text, advances.data());
}

int wrapLine(DrawContext* dc, String& line, String& rest, int width, int* flags)
{
    rest = String();
    const int n = line.length();
    const int w = n ? dc->textExtent(line).x : 0;
    if (w <= width)
        return 0;
    // Without room for three characters the line is given up; rest stays empty, so layout does not
    // come back for more.
    if (dc->textExtent("XXX").x > width) {
        if (flags)
            *flags |= PrintLineCut;
        if (n)
            line = "...";
        return 0;
    }
    const char* s = line.c_str();
    int lastFit = 0; // the first character always stays on the line
    int breakAt = -1;
    // Blanks never move lastFit, so breakAt is the last character of a word. With room for four
    // equal characters, "ab cd" sets breakAt to 1, fails at 'd' and gives "ab" and "cd".
    for (int i = 1; i < n; ++i) {
        if (s[i] == ' ') {
            breakAt = lastFit;
            continue;
        }
        if (dc->textExtent(Piece(s, i + 1)).x > width)
            break;
        lastFit = i;
    }
    // At least one character is taken, so each rest is shorter than its line and repeated wrapping
    // ends. If only trailing blanks were too wide, rest is empty.
    const int cut = (breakAt >= 0 ? breakAt : lastFit) + 1;
    if (cut < n) {
        int from = cut;
        while (from < n && s[from] == ' ')
            ++from;
        rest = Piece(s + from, n - from);
        line = Piece(s, cut);
    } else {
        line.trim(1);
    }
    return rest.isEmpty() ? 0 : 1;
}

// ---- ScopedFont

ScopedFont::ScopedFont(DrawContext* dc, Font* made, DrawContext* second, bool borrowed)
    : first(dc), other(second), font(made), borrowed(borrowed)
{
    if (other == first)
        other = nullptr;
    if (!font)
        return;
    if (first)
        first->pushFont(font);
    if (other)
        other->pushFont(font);
}

ScopedFont::~ScopedFont()
{
    if (!font)
        return;
    // Both contexts let go of the font before it is deleted.
    if (other)
        other->popFont();
    if (first)
        first->popFont();
    if (!borrowed)
        delete font;
}

// ---- VerticalGapItem

int VerticalGapItem::height(DrawContext* measure, DrawContext* output)
{
    DrawContext* dc = MeasuringContext(measure, output);
    // An inch is 25.4 mm: 10 mm at 300 dpi gives 118.11, cut to 118.
    return dc ? static_cast<int>(millimetres * (dc->dpiY() / 25.4)) : 0;
}

// ---- WrappedTextItem

WrappedTextItem::WrappedTextItem(const char* text) : PrintItem(KindWrappedText)
{
    if (text)
        addText(text);
}

WrappedTextItem::WrappedTextItem(WrappedTextItem* from, int firstLine) : PrintItem(KindWrappedText)
{
    if (!from || firstLine < 0 || firstLine >= static_cast<int>(from->lines.size()))
        return;
    // With ten lines and firstLine 6, from keeps six and this item takes four. continueLast comes
    // along because the last line, which later text may join, is now here.
    lines.assign(std::make_move_iterator(from->lines.begin() + firstLine), std::make_move_iterator(from->lines.end()));
    from->lines.resize(static_cast<size_t>(firstLine));
    continueLast = from->continueLast;
}

int WrappedTextItem::addText(const char* text)
{
    if (!text)
        return 0;
    int pieces = 0;
    const char* p = text;
    for (;;) {
        const char* end = std::strchr(p, '\n');
        const int n = end ? static_cast<int>(end - p) : static_cast<int>(std::strlen(p));
        const String piece = Piece(p, n);
        if (pieces == 0 && continueLast && !lines.empty())
            lines.back().appendString(piece);
        else
            lines.push_back(piece);
        ++pieces;
        if (!end)
            break;
        p = end + 1;
        if (!*p)
            break; // a closing newline ends the line without starting another
    }
    // "a\nb" leaves its last line open, so adding "c" makes it "bc"; after "a\nb\n" the "c" starts
    // a third line.
    const size_t length = std::strlen(text);
    continueLast = length == 0 || text[length - 1] != '\n';
    return pieces;
}

int WrappedTextItem::linesThatFit(DrawContext* dc, int space, int /*pageHeight*/)
{
    const int h = CharacterCell(dc).y;
    return h > 0 ? space / h : -1;
}

int WrappedTextItem::layout(DrawContext* measure, IntRect* page, int* flags)
{
    if (!measure || !page)
        return 0;
    const int width = page->right - page->left;
    int added = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        String rest;
        if (wrapLine(measure, lines[i], rest, width, flags)) {
            // The loop visits the inserted rest next, so a line needing three widths counts 2.
            // Lines are never joined again: a later layout on a wider page keeps these breaks.
            lines.insert(lines.begin() + static_cast<long>(i) + 1, rest);
            ++added;
        }
    }
    return added;
}

int WrappedTextItem::height(DrawContext* measure, DrawContext* output)
{
    return static_cast<int>(lines.size()) * CharacterCell(MeasuringContext(measure, output)).y;
}

int WrappedTextItem::width(DrawContext* measure, DrawContext* output)
{
    DrawContext* dc = MeasuringContext(measure, output);
    int widest = 0;
    for (const String& line : lines)
        if (dc && !line.isEmpty())
            widest = std::max(widest, dc->textExtent(line).x);
    return widest;
}

int WrappedTextItem::draw(DrawContext* measure, DrawContext* output, IntPoint* topLeft)
{
    if (!topLeft)
        return 0;
    const int h = CharacterCell(MeasuringContext(measure, output)).y;
    IntPoint p = *topLeft;
    for (const String& line : lines) {
        DrawMeasuredText(measure, output, p, line.c_str());
        p.y += h;
    }
    return 1;
}
