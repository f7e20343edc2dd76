#pragma once
// How the shop's barcodes are drawn: the symbology, text and comment placement, quiet zones, bearer bars,
// the optional check and start/stop characters, bar height, width, angle, ratio, reduction or gain, the
// supplement of UPC and EAN codes and the font of the text. The database holds one record, kept in
// "barcode.brx" in the database folder; report and label fields draw with a copy of it.

#include "barcodes/BarcodeTypes.h"
#include "foundation/Archive.h"
#include "foundation/String.h"

#include <cstdint>

class Database;

class BarcodeSettings : public Persistent {
public:
    static constexpr int32_t TypeId = 171100001;
    static constexpr const char* FileName = "barcode.brx";
    static constexpr int32_t FileType = 1;

    BarcodeSettings() = default;
    BarcodeSettings(const BarcodeSettings&) = default;
    BarcodeSettings& operator=(const BarcodeSettings&) = default;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    // The record of the file; 1 when it was read whole. A missing file leaves the defaults without a word;
    // a damaged one leaves them too, is reported once and is set aside before the next save.
    static int load(BarcodeSettings& settings, const char* path);
    // 1 when written whole (refused while the database may not be saved).
    static int save(BarcodeSettings& settings, const char* path);

    int32_t type = NoBarcode;   // a BarcodeTypeTable index; anything outside 0 to 14 is no barcode
    int32_t showText = 1;
    int32_t textAbove = 0;
    int32_t showComment = 1;
    int32_t commentAbove = 1;
    int32_t quietZones = 0;
    int32_t bearerBars = 0;
    int32_t checksum = 0;
    int32_t stopStart = 1;
    double barHeight = 24.0;     // points
    double widthFactor = 1.0;    // of the 0.33 mm narrow element
    double angle = 0.0;          // degrees anticlockwise
    double ratio = 2.5;          // wide to narrow
    double gain = 0.0;           // percent of the narrow element, -70 to 70: positive narrows the bars
    String supplement;           // the add-on of UPC, EAN and Bookland codes
    String fontName;             // empty: the library's own face
    int32_t fontSize = 0;        // points
    int32_t styleFlag1 = 0;      // bold
    int32_t styleFlag2 = 0;      // italic
};

// The database's record (made on first use).
BarcodeSettings& BarcodeSettingsOf(Database& database);

// Registers the class (171100001) and the database's member that holds the record.
void RegisterBarcodeSettingsClass();
