#pragma once
// The barcode types: for each type index (stored in BarcodeSettings) its name, the library file that draws
// it and that library's entry name. The libraries are our own DLLs (plugins/barcodes), one per file name;
// rows that share a file share its library.

#include <cstddef>

struct BarcodeTypeRow {
    const char* libraryFile;   // null ends the table; empty: no library draws the type
    const char* entryName;
    const char* typeName;
};

// The rows in index order, ended by a row whose file is null.
extern const BarcodeTypeRow BarcodeTypeTable[];

enum : int {
    BarcodeCode39 = 0, BarcodeCode39Full = 1, BarcodeUpcA = 2, BarcodeUpcE = 3, BarcodeEan8 = 4, BarcodeEan13 = 5,
    BarcodeBookland = 6, BarcodeInterleaved = 7, BarcodeDiscrete = 8, BarcodeCodabar = 9, BarcodeCode93 = 10,
    BarcodeCode128 = 11, BarcodeGs1128 = 12, BarcodePdf417 = 13, BarcodePostNet = 14,
    BarcodeTypeCount = 15,
    NoBarcode = 15   // the type of a new record: no barcode is drawn
};

// The row of a type index; null outside 0 to 14.
const BarcodeTypeRow* BarcodeTypeOf(int type);
// True when a library draws the type (not 8, 13 or anything outside 0 to 14).
bool BarcodeTypeDrawn(int type);
