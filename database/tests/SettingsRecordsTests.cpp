/*
 * Checks that the takeoff and CAD settings records survive being written to a file and read back,
 * and that the values they derive or look up are the right ones. Most tests write a changed
 * record, read it into a second object and compare fields or the bytes of a second write. Records
 * that end early, as older files do, are built by hand to show which fields are then filled from
 * others, reset or left alone. The CAD defaults depend on the unit system in the database set-up,
 * so a test must change that before it constructs the settings.
 */
#include "DatabaseTestKit.h"

#include "foundation/tests/ArchiveTestKit.h"

#include "database/CadSettings.h"
#include "database/Setup.h"
#include "database/TakeoffSettings.h"

#include <cstring>

using namespace dbtest;

class SettingsRecords : public DatabaseFolderTest {};

TEST_F(SettingsRecords, TakeoffWritesReadsAndWritesTheSameBytes)
{
    TakeoffSettings original;
    original.modelSegments = 36;
    original.notchSizeRect = 5.0;
    original.notchValueRound = 6.5;
    original.insulationOffset3 = 1.25;
    original.lengthList.insertAt(1200.0);
    original.lengthList.insertAt(2400.0);
    original.rectItemValue5 = 8.0;
    original.storedValueD = 3.0;
    original.categoryDefault256 = 4;
    original.orientation6 = 2;
    original.nestSortOptionB = 1;
    original.exchangeValue5482 = 200;
    original.exchangeOption5483 = 1;
    std::string first = WriteRecord(path("first.brx").c_str(), original);

    TakeoffSettings copy;
    ASSERT_EQ(ReadRecord(path("first.brx").c_str(), copy), 1);
    // Writing the copy again compares the whole record at once: a stored field that was skipped or
    // swapped while reading shows up in the bytes even if no line below names it, provided its
    // value differs from the copy's default.
    EXPECT_EQ(WriteRecord(path("second.brx").c_str(), copy), first);
    EXPECT_DOUBLE_EQ(copy.notchValueRound, 6.5);
    EXPECT_EQ(copy.lengthList.count(), 2);
    EXPECT_DOUBLE_EQ(copy.lengthList.at(1), 2400.0);
    EXPECT_EQ(copy.exchangeValue5482, 200);
}

// The first 57 fields of an older takeoff file, up to the spacing values: each int holds its field
// number and each double its number + 0.5, so a field read from the wrong place shows.
class OlderTakeoff : public Persistent {
public:
    // Writes under the type id of the real settings, so that the reader takes this record for a
    // TakeoffSettings.
    int32_t typeId() const override { return TakeoffSettings::TypeId; }
    int io(Archive& archive) override
    {
        // One letter for each field in file order: i for an integer, d for a double, S for the
        // string in second place. Fields 9 and 10 are doubles, for example, so they hold 9.5 and
        // 10.5.
        const char* layout = "iSiiiiiiddiiiiiiiiiiiddiddiiiiddiiiiiiiiiddiiiidiiiiiiddd";
        // Fields count from 1 and the string from 0, hence the - 1. The terminating zero of the
        // string ends the loop.
        for (int field = 1; layout[field - 1]; ++field) {
            switch (layout[field - 1]) {
            case 'i': {
                int32_t value = field;
                archive.ioInt(value);
                break;
            }
            case 'd': {
                double value = field + 0.5;
                archive.ioDouble(value);
                break;
            }
            default: {
                String value("reserved");
                archive.ioString(value);
            }
            }
        }
        // Closing the block here is what makes the record short: the reader finds its end straight
        // after field 57.
        return archive.endBlock();
    }
};

TEST_F(SettingsRecords, OlderTakeoffFileFillsNewerFieldsFromOlderOnes)
{
    OlderTakeoff older;
    WriteRecord(path("older.brx").c_str(), older);
    TakeoffSettings read;
    // Both values are set before reading to show what happens to fields the file does not hold:
    // the list must come back empty, while rectItemValue3 is kept and passed on to rectItemValue5.
    read.rectItemValue3 = 7.0;
    read.lengthList.insertAt(99.0);
    ASSERT_EQ(ReadRecord(path("older.brx").c_str(), read), 1);
    // The expected number names the position a value was read from: 6 is the sixth field, and 9.5
    // the ninth.
    EXPECT_EQ(read.modelSegments, 6);
    EXPECT_DOUBLE_EQ(read.notchSizeRect, 9.5);
    EXPECT_EQ(read.defaultConnectorA, 11);
    EXPECT_EQ(read.notchIndexA, 21);
    EXPECT_DOUBLE_EQ(read.areaFactorB, 26.5);
    EXPECT_EQ(read.defaultConnectorB, 30);
    EXPECT_DOUBLE_EQ(read.insulationDefaultB, 43.5);
    EXPECT_EQ(read.connectorSizeMode, 54);
    EXPECT_DOUBLE_EQ(read.spacingDistance, 57.5);

    // From here on the fields are not in the file. The round and oval notch sizes take the
    // rectangular one, 9.5, and the notch values take field 10. Insulation offsets 1 and 3 take
    // field 42, offsets 2 and 4 field 43.
    EXPECT_DOUBLE_EQ(read.notchSizeRound, 9.5);
    EXPECT_DOUBLE_EQ(read.notchSizeOval, 9.5);
    EXPECT_DOUBLE_EQ(read.notchValueRound, 10.5);
    EXPECT_DOUBLE_EQ(read.notchValueOval, 10.5);
    EXPECT_DOUBLE_EQ(read.insulationOffset1, 42.5);
    EXPECT_DOUBLE_EQ(read.insulationOffset2, 43.5);
    EXPECT_DOUBLE_EQ(read.insulationOffset3, 42.5);
    EXPECT_DOUBLE_EQ(read.insulationOffset4, 43.5);
    EXPECT_EQ(read.lengthList.count(), 0);
    EXPECT_DOUBLE_EQ(read.rectItemValue5, 7.0);
    EXPECT_EQ(read.seamMode, 4) << "later parts keep their values";
    EXPECT_EQ(read.exchangeValue5482, 165);
}

// The remembered connector size and the two clearing switches are stored; a file written before the
// fifth part reads both switches 0 and keeps the rest.
TEST_F(SettingsRecords, AttachmentSwitchesStored)
{
    TakeoffSettings original;
    original.applyRememberedSize = 1;
    original.rememberedConnectorWidth = 450;
    original.rememberedConnectorHeight = 275.5;
    original.exchangeOption5483 = 1;
    original.clearConnectorRecords = 1;
    original.clearSupportRecords = 1;
    std::string bytes = WriteRecord(path("five.brx").c_str(), original);
    TakeoffSettings copy;
    ASSERT_EQ(ReadRecord(path("five.brx").c_str(), copy), 1);
    EXPECT_EQ(copy.applyRememberedSize, 1);
    EXPECT_DOUBLE_EQ(copy.rememberedConnectorWidth, 450);
    EXPECT_DOUBLE_EQ(copy.rememberedConnectorHeight, 275.5);
    EXPECT_EQ(copy.clearConnectorRecords, 1);
    EXPECT_EQ(copy.clearSupportRecords, 1);

    // The older file: the same record without its last part (its length and the two ints), the block's
    // length shortened by as much.
    const std::string fifth = archivetest::AsString(archivetest::Bytes().u32(8).i32(1).i32(1));
    // The tail is 12 bytes: a length of 8, then two integers of 4 bytes each. Checking it first
    // makes sure that the cut below removes this part and nothing else.
    ASSERT_EQ(bytes.substr(bytes.size() - fifth.size()), fifth);
    bytes.resize(bytes.size() - fifth.size());
    // The block's length stands 4 bytes after the end of the archive header.
    const size_t lengthAt = archivetest::Header(1).size() + 4;
    uint32_t total = 0;
    // Copied with memcpy because the length sits at an arbitrary place in a character buffer,
    // which need not be aligned for a 32-bit integer.
    std::memcpy(&total, bytes.data() + lengthAt, 4);
    // The stored length must shrink by the same 12 bytes, or the block would claim to reach past
    // the end of the file.
    total -= uint32_t(fifth.size());
    std::memcpy(bytes.data() + lengthAt, &total, 4);
    WriteBytes(path("four.brx").c_str(), bytes);
    TakeoffSettings older;
    // Both switches start at 1, so reading 0 proves that the reader resets them and does not just
    // leave them alone.
    older.clearConnectorRecords = 1;
    older.clearSupportRecords = 1;
    ASSERT_EQ(ReadRecord(path("four.brx").c_str(), older), 1);
    EXPECT_EQ(older.clearConnectorRecords, 0);
    EXPECT_EQ(older.clearSupportRecords, 0);
    EXPECT_EQ(older.exchangeOption5483, 1) << "the fourth part is read as before";
    EXPECT_DOUBLE_EQ(older.rememberedConnectorHeight, 275.5);
}

TEST_F(SettingsRecords, TakeoffSettingsByKindAndCategory)
{
    TakeoffSettings settings;
    struct Case {
        int key;
        // A pointer to member lets the table name the expected field. The loops compare addresses,
        // not values, so two fields that happen to hold the same number cannot be confused.
        int32_t TakeoffSettings::*field;
    };
    const Case kinds[] = {{1, &TakeoffSettings::orientation1}, {16, &TakeoffSettings::orientation1},
                          {2, &TakeoffSettings::orientation2}, {10, &TakeoffSettings::orientation2},
                          {4, &TakeoffSettings::orientation4}, {6, &TakeoffSettings::orientation6},
                          {8, &TakeoffSettings::orientation8}};
    for (const Case& c : kinds)
        EXPECT_EQ(&settings.valueFor(c.key), &(settings.*c.field)) << c.key;
    // The grouping differs from the one above: key 10 shares a field with 2 there, but with 6
    // here, and 12 goes with 8.
    const Case categories[] = {
        {1, &TakeoffSettings::categoryDefault1}, {16, &TakeoffSettings::categoryDefault1},
        {2, &TakeoffSettings::categoryDefault2}, {4, &TakeoffSettings::categoryDefault4},
        {6, &TakeoffSettings::categoryDefault6}, {10, &TakeoffSettings::categoryDefault6},
        {8, &TakeoffSettings::categoryDefault8}, {12, &TakeoffSettings::categoryDefault8},
        {256, &TakeoffSettings::categoryDefault256}};
    for (const Case& c : categories)
        EXPECT_EQ(&settings.categoryDefault(c.key), &(settings.*c.field)) << c.key;

    // An unknown key still yields a reference that can be written to, but the value is not kept:
    // 17 is gone at the next call.
    settings.valueFor(3) = 17;
    EXPECT_EQ(settings.valueFor(3), 0) << "the scratch integer reads 0 at the next call";
    settings.categoryDefault(5) = 9;
    // A value written through one unknown key does not show under another either.
    EXPECT_EQ(settings.categoryDefault(7), 0);
}

TEST_F(SettingsRecords, CadSettingsTakeTheirSizesFromTheUnitSystem)
{
    CadSettings metric;
    EXPECT_EQ(std::vector<double>({metric.cadSize1, metric.cadSize2, metric.cadSize3, metric.cadSize4, metric.cadSize5}),
              (std::vector<double>{25, 750, 1000, 350, 50}));
    // The sizes are chosen during construction, so the unit system has to change before the second
    // object is made; the first size is then 1 instead of 25.
    db->setup().unitSystem = 1;
    CadSettings imperial;
    EXPECT_EQ(std::vector<double>({imperial.cadSize1, imperial.cadSize2, imperial.cadSize3, imperial.cadSize4,
                                   imperial.cadSize5}),
              (std::vector<double>{1, 36, 48, 14, 2}));
    EXPECT_STREQ(imperial.cadName1.c_str(), "CLINES");
    EXPECT_STREQ(imperial.label7.c_str(), "SD");
    EXPECT_EQ(imperial.optionS, -1);
}

TEST_F(SettingsRecords, CadSettingsRoundTripAndLoadFromTheWorkingFolder)
{
    CadSettings original(true);
    original.curveSegments = 32;
    original.cadName8.assign("DUCT");
    original.label3.assign("MID");
    original.cadSize6 = 12.5;
    original.optionV = 3;
    std::string first = WriteRecord(path("CADINFO.BRX").c_str(), original);

    // Starts from the other set of defaults than the original, so a size that was not loaded would
    // differ from the file's.
    CadSettings copy(false);
    // No path is passed: load finds CADINFO.BRX in the test's folder by itself, which is why the
    // record was written under that name.
    ASSERT_EQ(copy.load(1), 1);
    EXPECT_EQ(WriteRecord(path("second.brx").c_str(), copy), first);
    EXPECT_EQ(copy.curveSegments, 32);
    EXPECT_DOUBLE_EQ(copy.cadSize1, 25.0) << "the file's value, not the imperial default";

    DeleteFileA(path("CADINFO.BRX").c_str());
    CadSettings missing;
    // With argument 0 a missing file is reported by the return value alone, and no message reaches
    // the user.
    EXPECT_EQ(missing.load(0), 0);
    EXPECT_EQ(messages.count(), 0u);
}
