#pragma once
// A barcode drawn into a rectangle of a drawing context: the record filled from the settings and the
// context's resolution, the type's library called, and the picture it returns played at its own size,
// placed in the rectangle by the alignments and clipped to it. A failure shows its status in the
// rectangle instead, so that a printout still tells which barcode went wrong.

#include "foundation/Colour.h"
#include "foundation/IntGeometry.h"
#include "plugins/common/BarcodeAbi.h"

class BarcodeSettings;
class DrawContext;

// Alignments: 0 centre, 1 right (bottom), any other value left (top).
struct BarcodePlacement {
    int hAlign = 0;
    int vAlign = 0;
};

// The record for drawing text (and the comment, when given and shown) with the settings on the context.
// False, with the record only zeroed, for a type that no library draws (8, 13, and 15 or any index outside
// 0 to 14).
bool FillBarcodeParameters(DrawContext& dc, const IntRect& rect, const char* text, const char* comment,
                           const BarcodeSettings& settings, const Colour* barColour, const Colour* backColour,
                           BarcodeParameters& record);

// Draws the barcode; answers the library's status (-3, drawing nothing, for a type without a library).
int DrawBarcode(DrawContext& dc, const IntRect& rect, const char* text, const char* comment,
                const BarcodeSettings& settings, const Colour* barColour, const Colour* backColour,
                BarcodePlacement placement);

// The size of the picture the barcode would have, in the context's logical units; (0, 0) when the library
// draws none (a failure, or no barcode type).
IntPoint BarcodeSize(DrawContext& dc, const char* text, const char* comment, const BarcodeSettings& settings);

// The orientation 0 to 3 of an angle in degrees (quarter turns anticlockwise, each from 45 degrees before).
int BarcodeOrientation(double angle);
