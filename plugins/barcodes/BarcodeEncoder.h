#pragma once
// The symbologies of our barcode libraries, each encoded from its public definition into a row of bars and
// spaces in modules, with the human-readable text and where its characters go. No drawing here: the
// picture is made from the symbol (BarcodePicture.h), and the module dump that the outside comparison reads
// comes from the same symbol.

#include <cstdint>
#include <string>
#include <vector>

// One library file serves one family; a family with several types tells them apart by the text and options.
enum class BarcodeFamily : int { Code39, Upc, Ean, Interleaved, Codabar, Code93, Code128, PostNet };

struct BarcodeElement {
    enum Kind : uint8_t { Normal, Guard, Short, AddOn };
    uint8_t units = 1;    // modules; a wide element counts 1 and is drawn at the ratio
    bool bar = true;
    bool wide = false;
    Kind kind = Normal;   // Guard: reaches into the text band; Short: a postal half bar; AddOn: an add-on's bar
};

// A character of the text placed under (or over) a module position, as EAN and UPC print their digits.
struct BarcodeDigit {
    char character = 0;
    double centre = 0;    // modules from the first element
    bool overAddOn = false;
};

struct BarcodeSymbol {
    std::vector<BarcodeElement> elements;
    int quietLeft = 10;   // modules of the quiet zones when they are drawn
    int quietRight = 10;
    // Space the text needs beside the bars even without quiet zones (EAN and UPC's outer digits).
    int textLeft = 0;
    int textRight = 0;
    std::string text;         // the human-readable line, centred, when there are no placed digits
    std::string upperText;    // a second line over the bars (the ISBN of a Bookland code)
    std::vector<BarcodeDigit> digits;
    bool postal = false;      // bars of two heights standing on one line
};

// Encodes data (options: the option bits of plugins/common/BarcodeAbi.h) into symbol. Answers 0 or one of
// the libraries' statuses (a character outside the set, a wrong length or check digit).
int EncodeBarcode(BarcodeFamily family, const std::string& data, unsigned options, BarcodeSymbol& symbol);

// The symbol in modules with a wide element of wideUnits modules: one row of '1' (bar) and '0' (space), or,
// for a postal code, the row of the tall bars' tops and the row of every bar.
std::vector<std::string> BarcodeModuleRows(const BarcodeSymbol& symbol, int wideUnits);
// A row as hexadecimal digits, four modules each, the last padded with spaces, in groups of two.
std::string BarcodeHexRow(const std::string& row);

// Code 128's symbol characters for data (GS1-128 when the whole text is bracketed application identifiers
// with their data; any other text, "(Box 4)" too, is plain Code 128):
// the start character, the data with their set switches, shifts and FNC1s, the check character. Answers 0
// or a status.
int Code128Characters(const std::string& data, std::vector<int>& values);

// The check digits the symbologies define, on digit texts (no checks of the form here).
int EanCheckDigit(const std::string& digits);
int Mod43Value(char c);
