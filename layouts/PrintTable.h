#pragma once
// Text cells placed anywhere in a rectangle sized in per cent of the printable page, each with its own
// style; and the one-line tables that pagination prints as every page's header and footer, with the page
// number set into their page-number cell.

#include "foundation/Point3.h"
#include "layouts/PrintItem.h"
#include "layouts/TextStyle.h"

#include <memory>
#include <vector>

// The id of a header's or footer's page-number cell.
enum : int { PageNumberCellId = -2 };

class PrintTextCell {
public:
    // rect in per cent (0 to 100) of the table; the style is copied (default style when none).
    PrintTextCell(const Extent* rect, const TextStyle* style, const char* text, int id);
    virtual ~PrintTextCell() = default;
    PrintTextCell(const PrintTextCell&) = delete;
    PrintTextCell& operator=(const PrintTextCell&) = delete;

    virtual PrintTextCell* clone() const;
    // The text word-wrapped into r with the style's alignment and colours.
    virtual void draw(DrawContext* dc, const IntRect& r);

    Extent rect;
    TextStyle style;
    String text;
    int32_t id;
};

class PrintTable : public PrintItem {
public:
    PrintTable(double widthPercent, double heightPercent);

    int draw(DrawContext* measure, DrawContext* output, IntPoint* topLeft) override;
    int width(DrawContext* measure, DrawContext* output) override;
    int height(DrawContext* measure, DrawContext* output) override;

    // The table takes the cell.
    void addCell(PrintTextCell* cell) { cells.emplace_back(cell); }
    PrintTextCell* cellById(int id) const;
    void setFace(const char* face);

    double heightPercent;
    double widthPercent;
    std::vector<std::unique_ptr<PrintTextCell>> cells;

protected:
    // The font a cell's style asks for over the reference, or null when it keeps the reference.
    static Font* cellFont(const TextStyle& style, DrawContext* reference);
};

// Row flags: 1 repeated on every page; 2, 4 or 8 add the page-number cell in the middle, left or right
// third.
enum : int { RowRepeated = 1, RowNumberCentre = 2, RowNumberLeft = 4, RowNumberRight = 8 };

class PrintTableRow : public PrintTable {
public:
    // kind 6 header, 7 footer; pageFormat such as "Page %i" (a format of the program's, never a user's).
    PrintTableRow(int kind, int pageOffset, int rowFlags, const char* pageFormat);

    PrintItem* clone() const override;
    int draw(DrawContext* measure, DrawContext* output, IntPoint* topLeft) override;
    // 1 + lineSpacing times the tallest "X" of the cells' fonts.
    int height(DrawContext* measure, DrawContext* output) override;

    void setPageNumber(int page);

    int32_t rowFlags;
    int32_t pageOffset;
    String pageFormat;
    double lineSpacing = 0.5;
};
