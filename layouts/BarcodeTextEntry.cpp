/*
 * Sizes and draws one report cell as a barcode through the FieldBarcode functions, using the
 * cell's own copy of the column format. Where no barcode is drawn, the base class draws the text
 * instead.
 */
#include "layouts/BarcodeTextEntry.h"

#include "barcodes/FieldBarcode.h"
#include "framework/DrawContext.h"

BarcodeTextEntry::BarcodeTextEntry(const char* text, int flags, const TextStyle& element)
    : PrintTextEntry(text, flags, nullptr), element(element.clone())
{
}

PrintTextEntry* BarcodeTextEntry::clone() const
{
    auto* copy = new BarcodeTextEntry(text.c_str(), flags, *element);
    copy->span = span;
    return copy;
}

int BarcodeTextEntry::rowsNeeded(DrawContext* measure, int rowHeight, int)
{
    if (!measure || rowHeight <= 0 || text.isEmpty())
        return 1;
    const IntPoint size = FieldBarcodeSize(*measure, text.c_str(), nullptr, *element);
    // Rounded up to whole rows: bars 45 high on rows of 20 give (45 + 19) / 20 = 3.
    return size.y > 0 ? (size.y + rowHeight - 1) / rowHeight : 1;
}

void BarcodeTextEntry::drawContent(DrawContext* measure, DrawContext* output, const IntRect& cell, int indent,
                                   int alignment)
{
    DrawContext* dc = output ? output : measure;
    if (dc && !text.isEmpty() && DrawFieldBarcode(*dc, cell, text.c_str(), nullptr, *element))
        return;
    PrintTextEntry::drawContent(measure, output, cell, indent, alignment);
}
