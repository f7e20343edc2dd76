#pragma once
// A symbol drawn as the picture a barcode library hands back: a metafile whose window is the picture in dots
// of the record's resolution, so that every module is a whole number of the target's dots when the caller
// plays it at its size. Bars, text and comment follow the record's option bits; the picture is turned by
// the record's orientation.

#include "plugins/barcodes/BarcodeEncoder.h"
#include "plugins/common/BarcodeAbi.h"

#include <string>

// What the picture's layout comes to, in dots of the unturned picture (for the libraries' own checks).
struct BarcodeLayout {
    int module = 0;          // the narrow element
    int wide = 0;            // a wide element
    int gain = 0;            // added to every bar, about its centre (negative narrows)
    int barHeight = 0;
    int width = 0;           // the whole picture
    int height = 0;
};

BarcodeLayout LayOutBarcode(const BarcodeParameters& parameters, const BarcodeSymbol& symbol);

// Draws the symbol with its comment; answers 0 with the metafile in result, or BarcodeStatusNoPicture.
int DrawBarcodePicture(const BarcodeParameters& parameters, const BarcodeSymbol& symbol, const std::string& comment,
                       METAFILEPICT& result);
