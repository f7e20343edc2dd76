/*
 * Holds the table that leads from a barcode type's index to its DLL, entry and name, with
 * bounds-checked access to it.
 */
#include "barcodes/BarcodeTypes.h"

// A row's position is the type number stored in settings files, so rows must not be reordered or
// removed, even those with an empty file name.
const BarcodeTypeRow BarcodeTypeTable[] = {
    {"TALC3932.DLL", "TALCODE39", "Code39Normal"},
    {"TALC3932.DLL", "TALCODE39", "Code39Full"},
    {"TALUPC32.DLL", "TALUPC", "UPC_A"},
    {"TALUPC32.DLL", "TALUPC", "UPC_E"},
    {"TALEAN32.DLL", "TALEAN", "EAN8"},
    {"TALEAN32.DLL", "TALEAN", "EAN13"},
    {"TALEAN32.DLL", "TALEAN", "BookLan"},
    {"TALITF32.DLL", "TALI2OF5", "Interleaved2of5"},
    {"", "TALI2OF5", "Discrete2of5"},
    {"TALCBR32.DLL", "TALCODABAR", "CodaBar"},
    {"TALC9332.DLL", "TALCODE93", "Code93"},
    {"TAL12832.DLL", "TALCODE128", "Code128"},
    {"TAL12832.DLL", "TALCODE128", "EAN_UCC128"},
    {"", "TALPDFCODE", "PDF417"},
    {"TALZIP32.DLL", "TALPOSTNET", "PostNet"},
    {nullptr, nullptr, nullptr},
};

const BarcodeTypeRow* BarcodeTypeOf(int type)
{
    // 14 gives the last real row; 15, which is both the count and NoBarcode, gives null rather
    // than the end row.
    return type >= 0 && type < BarcodeTypeCount ? &BarcodeTypeTable[type] : nullptr;
}

bool BarcodeTypeDrawn(int type)
{
    const BarcodeTypeRow* row = BarcodeTypeOf(type);
    return row && *row->libraryFile;
}
