/*
 * Reads, checks and writes the shop's barcode record and ties it to the database as one of its
 * tables. Registration hands the database functions that create, load and save the record, and
 * these lead to the static load and save here. Loading goes through a temporary record and a range
 * check before the caller's record changes. Code that needs the settings asks for the database's
 * member and gets shared defaults while there is none.
 */
#include "barcodes/BarcodeSettings.h"

#include "database/Database.h"
#include "barcodes/BarcodeSettingsRange.h"
#include "database/DatabaseTableType.h"
#include "foundation/Dictionary.h"
#include "foundation/TypeRegistry.h"

namespace {

// The field names follow BarcodeSettingsField from Type on.
enum : int { TextFieldOutOfRange = 11080, TextFirstField = 11081 };

} // namespace

int BarcodeSettings::io(Archive& archive)
{
    // The order of these calls is the layout of the record, and it differs from the order of
    // declaration in the class: stopStart comes before checksum here, and ratio and gain before
    // barHeight. Moving, adding or dropping a call shifts every value after it in files already
    // written.
    archive.ioInt(type);
    archive.ioInt(showText);
    archive.ioInt(textAbove);
    archive.ioInt(showComment);
    archive.ioInt(commentAbove);
    archive.ioInt(quietZones);
    archive.ioInt(bearerBars);
    archive.ioDouble(ratio);
    archive.ioDouble(gain);
    archive.ioInt(stopStart);
    archive.ioInt(checksum);
    archive.ioString(supplement);
    archive.ioString(fontName);
    archive.ioInt(fontSize);
    archive.ioInt(styleFlag1);
    archive.ioInt(styleFlag2);
    archive.ioDouble(barHeight);
    archive.ioDouble(widthFactor);
    archive.ioDouble(angle);
    return archive.endBlock();
}

int BarcodeSettings::load(BarcodeSettings& settings, const char* path)
{
    // Read into a fresh record: a file that breaks off part way must not leave half of its values.
    BarcodeSettings read;
    if (ReadTableFile(read, path, FileType, nullptr, 0) != TableFileRead) {
        settings = BarcodeSettings();
        return 0;
    }
    // A value no barcode is drawn with (a ratio of 1.2e10, a font of -16777207 points) refuses the record.
    BarcodeSettingsValues values;
    // Only the numbers with a working range are handed over; the on/off values and the strings are
    // not range-checked.
    values.type = read.type;
    values.ratio = read.ratio;
    values.gain = read.gain;
    values.barHeight = read.barHeight;
    values.widthFactor = read.widthFactor;
    values.angle = read.angle;
    values.fontSize = read.fontSize;
    if (const BarcodeSettingsField refused = BarcodeSettingsFieldOutOfRange(values);
        refused != BarcodeSettingsField::None) {
        String reason;
        // None is 0 and Type is 1, hence the - 1: a refused Type names text 11081, a refused Ratio
        // (2) text 11082.
        reason.format(DictionaryText(TextFieldOutOfRange), DictionaryText(TextFirstField + int(refused) - 1));
        RefuseTableFile(path, reason.c_str());
        settings = BarcodeSettings();
        return 0;
    }
    settings = read;
    return 1;
}

int BarcodeSettings::save(BarcodeSettings& settings, const char* path)
{
    return WriteTableFile(settings, path, FileType);
}

BarcodeSettings& BarcodeSettingsOf(Database& database)
{
    if (auto* settings = static_cast<BarcodeSettings*>(database.member(MemberBarcode)))
        return *settings;
    // Before the registration (a program that draws no barcodes): one record of defaults.
    static BarcodeSettings defaults;
    return defaults;
}

void RegisterBarcodeSettingsClass()
{
    RegisterType<BarcodeSettings>(BarcodeSettings::TypeId);
    // Static because the registration receives its address, so the table must outlive this
    // function; it is filled once, on the first call.
    static const DatabaseTableType type = [] {
        DatabaseTableType t;
        t.create = []() -> Persistent* { return new BarcodeSettings(); };
        t.fileName = BarcodeSettings::FileName;
        t.fileType = BarcodeSettings::FileType;
        t.load = [](Persistent& member, int) {
            return BarcodeSettings::load(static_cast<BarcodeSettings&>(member), DatabaseFilePath(BarcodeSettings::FileName).c_str());
        };
        t.save = [](Persistent& member) {
            return BarcodeSettings::save(static_cast<BarcodeSettings&>(member), DatabaseFilePath(BarcodeSettings::FileName).c_str());
        };
        return t;
    }();
    RegisterDatabaseTable(MemberBarcode, &type);
}
