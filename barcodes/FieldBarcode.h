#pragma once
// Report and label fields drawn as barcodes: the database's settings adjusted from the element's text style
// (bar height and width from its character size, its face, size, weight and slant, the text shown with a
// caption), and the hook through which the database's report fields reach the barcode drawing.

#include "barcodes/BarcodeSettings.h"
#include "foundation/IntGeometry.h"

class DrawContext;
class TextStyle;

// A copy of the shop's settings for a field drawn with the style.
BarcodeSettings BarcodeSettingsForStyle(const BarcodeSettings& shop, const TextStyle& style);

// The value as a barcode with the caption under the database's settings; false, drawing nothing, when those
// settings choose no barcode.
bool DrawFieldBarcode(DrawContext& dc, const IntRect& rect, const char* value, const char* caption,
                      const TextStyle& style);

// The size DrawFieldBarcode would take on the context, (0, 0) when it would draw none.
IntPoint FieldBarcodeSize(DrawContext& dc, const char* value, const char* caption, const TextStyle& style);

// Puts DrawFieldBarcode into the database's hooks; called at the programs' start-up.
void InstallBarcodeDrawing();
