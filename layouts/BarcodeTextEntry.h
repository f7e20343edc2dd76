#pragma once
// A report cell whose column's format asks for a barcode: the cell's text drawn as a barcode with the shop's
// settings and the format's style, over as many rows as the barcode is high. Without a barcode chosen it is
// an ordinary text cell.

#include "layouts/PrintTextBlock.h"

class BarcodeTextEntry : public PrintTextEntry {
public:
    // The element (the column's format) is copied.
    BarcodeTextEntry(const char* text, int flags, const TextStyle& element);

    PrintTextEntry* clone() const override;
    int rowsNeeded(DrawContext* measure, int rowHeight, int width) override;

protected:
    void drawContent(DrawContext* measure, DrawContext* output, const IntRect& cell, int indent, int alignment) override;

private:
    std::unique_ptr<TextStyle> element;
};
