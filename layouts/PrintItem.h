#pragma once
// A printout is a list of print items that the printout panel lays out on the printer's page, cuts into
// pages and draws. Every item works with two contexts: the measuring one (the printer, whose fonts and
// resolution decide line breaks and heights) and the output one (the preview panel, or the printer while
// printing). Text drawn on a different output context takes the measured character advances, so the
// preview breaks lines where the paper does. Either context may be missing; an item then measures on
// the other.

#include "foundation/IntGeometry.h"
#include "foundation/String.h"

#include <memory>
#include <vector>

class DrawContext;
class Font;

class PrintItem {
public:
    enum Kind : int {
        KindBase = 0, KindWrappedText = 1, KindGap = 2, KindTextBlock = 3, KindTable = 4, KindPageBreak = 5,
        KindHeader = 6, KindFooter = 7, KindSheetPicture = 8
    };

    explicit PrintItem(int kind = KindBase) : kind(kind) {}
    virtual ~PrintItem() = default;
    PrintItem(const PrintItem&) = delete;
    PrintItem& operator=(const PrintItem&) = delete;

    // Only the kinds pagination repeats (text blocks, header and footer rows) copy themselves; the others
    // give an empty base item.
    virtual PrintItem* clone() const { return new PrintItem(); }
    virtual int draw(DrawContext* /*measure*/, DrawContext* /*output*/, IntPoint* /*topLeft*/) { return 0; }
    // Device units of the measuring context.
    virtual int width(DrawContext* /*measure*/, DrawContext* /*output*/) { return 0; }
    virtual int height(DrawContext* /*measure*/, DrawContext* /*output*/) { return 0; }
    // Fits the item to the page width before pagination; answers the number of lines it added. Problems
    // go into flags (2: a line replaced by "...").
    virtual int layout(DrawContext* /*measure*/, IntRect* /*page*/, int* /*flags*/) { return 0; }

    int32_t kind;
};

// Problem flags of layout and pagination.
enum : int { PrintItemDropped = 1, PrintLineCut = 2 };

// Forced (0), preferred (1) or second-choice (2) page break.
class PageBreakMark : public PrintItem {
public:
    explicit PageBreakMark(int value) : PrintItem(KindPageBreak), value(value) {}
    int32_t value;
};

class VerticalGapItem : public PrintItem {
public:
    explicit VerticalGapItem(int millimetres) : PrintItem(KindGap), millimetres(millimetres) {}
    int height(DrawContext* measure, DrawContext* output) override;
    int32_t millimetres;
};

// Paragraph text, one String per printed line; layout wraps the lines to the page width.
class WrappedTextItem : public PrintItem {
public:
    explicit WrappedTextItem(const char* text = nullptr);
    // Moves lines firstLine to the end out of from (splitting an item at a page end).
    WrappedTextItem(WrappedTextItem* from, int firstLine);

    int draw(DrawContext* measure, DrawContext* output, IntPoint* topLeft) override;
    int width(DrawContext* measure, DrawContext* output) override;
    int height(DrawContext* measure, DrawContext* output) override;
    int layout(DrawContext* measure, IntRect* page, int* flags) override;

    // Cut at newlines: the first piece continues the last line while continueLast is set, the others
    // start lines. Answers the number of pieces.
    int addText(const char* text);
    // The lines of height "X" in space; -1 when nothing can be measured.
    int linesThatFit(DrawContext* dc, int space, int pageHeight);

    std::vector<String> lines;
    bool continueLast = true;
};

// --- shared by the text items

// The context to measure on: the measuring one, else the output one.
inline DrawContext* MeasuringContext(DrawContext* measure, DrawContext* output) { return measure ? measure : output; }
// The printable page of a measuring printer, else the measuring context's whole surface; empty without one.
IntRect PrintablePage(DrawContext* measure, DrawContext* output);
// The size of "X" on the context; (0, 0) without one.
IntPoint CharacterCell(DrawContext* dc);
// Writes text at p on the output context (the measuring one when there is no output) with the measuring
// context's advances when the two differ.
void DrawMeasuredText(DrawContext* measure, DrawContext* output, const IntPoint& p, const char* text);
// Cuts line to width on dc: the rest (leading blanks dropped) goes to rest; a word longer than the width
// is cut inside. A width below "XXX" turns the line into "..." and ORs PrintLineCut into flags. Answers 1
// when rest is not empty.
int wrapLine(DrawContext* dc, String& line, String& rest, int width, int* flags);

// Pushes a font on a context (and on a second one when it is another) for a scope and, unless it is
// borrowed, deletes it afterwards; null font or context: nothing.
class ScopedFont {
public:
    ScopedFont(DrawContext* dc, Font* font, DrawContext* second = nullptr, bool borrowed = false);
    ~ScopedFont();
    ScopedFont(const ScopedFont&) = delete;
    ScopedFont& operator=(const ScopedFont&) = delete;

private:
    DrawContext* first;
    DrawContext* other;
    Font* font; // owned unless borrowed
    bool borrowed;
};
