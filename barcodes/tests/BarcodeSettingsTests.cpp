// The barcode settings: the stored block byte for byte in the field order, read back field by field, the
// database's member loaded and saved with the other tables, a missing file left quiet and a damaged one
// reported once and set aside unchanged before the next save.

#include "barcodes/BarcodeSettings.h"
#include "barcodes/tests/BarcodeTestKit.h"
#include "database/tests/DatabaseTestKit.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/tests/ArchiveTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using archivetest::Block;
using archivetest::Bytes;
using archivetest::Header;

class BarcodeSettingsTest : public barcodetest::SettingsFolderTest {
protected:
    void SetUp() override
    {
        SettingsFolderTest::SetUp();
        db->loaded = 1;
    }
    std::string file() const { return path(BarcodeSettings::FileName).c_str(); }
};

BarcodeSettings Shop()
{
    BarcodeSettings s;
    s.type = BarcodeCode128;
    s.showText = 0;
    s.textAbove = 1;
    s.showComment = 0;
    s.commentAbove = 0;
    s.quietZones = 1;
    s.bearerBars = 1;
    s.checksum = 1;
    s.stopStart = 0;
    s.barHeight = 18.5;
    s.widthFactor = 1.25;
    s.angle = 90;
    s.ratio = 2.8;
    s.gain = -20;
    s.supplement = "12";
    s.fontName = "Arial";
    s.fontSize = 9;
    s.styleFlag1 = 1;
    s.styleFlag2 = 1;
    return s;
}

// The stored block in the order the file lays it out, built from the fields alone.
Bytes Golden(const BarcodeSettings& s)
{
    Bytes b;
    b.i32(s.type).i32(s.showText).i32(s.textAbove).i32(s.showComment).i32(s.commentAbove).i32(s.quietZones);
    b.i32(s.bearerBars).f64(s.ratio).f64(s.gain).i32(s.stopStart).i32(s.checksum).str(s.supplement.c_str());
    b.str(s.fontName.c_str()).i32(s.fontSize).i32(s.styleFlag1).i32(s.styleFlag2).f64(s.barHeight);
    b.f64(s.widthFactor).f64(s.angle);
    return Header(BarcodeSettings::FileType).add(Block(BarcodeSettings::TypeId, {b}));
}

void ExpectSame(const BarcodeSettings& a, const BarcodeSettings& b)
{
    EXPECT_EQ(a.type, b.type);
    EXPECT_EQ(a.showText, b.showText);
    EXPECT_EQ(a.textAbove, b.textAbove);
    EXPECT_EQ(a.showComment, b.showComment);
    EXPECT_EQ(a.commentAbove, b.commentAbove);
    EXPECT_EQ(a.quietZones, b.quietZones);
    EXPECT_EQ(a.bearerBars, b.bearerBars);
    EXPECT_EQ(a.checksum, b.checksum);
    EXPECT_EQ(a.stopStart, b.stopStart);
    EXPECT_EQ(a.barHeight, b.barHeight);
    EXPECT_EQ(a.widthFactor, b.widthFactor);
    EXPECT_EQ(a.angle, b.angle);
    EXPECT_EQ(a.ratio, b.ratio);
    EXPECT_EQ(a.gain, b.gain);
    EXPECT_STREQ(a.supplement.c_str(), b.supplement.c_str());
    EXPECT_STREQ(a.fontName.c_str(), b.fontName.c_str());
    EXPECT_EQ(a.fontSize, b.fontSize);
    EXPECT_EQ(a.styleFlag1, b.styleFlag1);
    EXPECT_EQ(a.styleFlag2, b.styleFlag2);
}

TEST_F(BarcodeSettingsTest, NewRecordHasTheDefaults)
{
    const BarcodeSettings s;
    EXPECT_EQ(s.type, NoBarcode);
    EXPECT_EQ(s.showText + s.showComment + s.commentAbove + s.stopStart, 4);
    EXPECT_EQ(s.textAbove + s.quietZones + s.bearerBars + s.checksum + s.fontSize + s.styleFlag1 + s.styleFlag2, 0);
    EXPECT_EQ(s.barHeight, 24.0);
    EXPECT_EQ(s.widthFactor, 1.0);
    EXPECT_EQ(s.angle, 0.0);
    EXPECT_EQ(s.ratio, 2.5);
    EXPECT_EQ(s.gain, 0.0);
    EXPECT_TRUE(s.supplement.isEmpty() && s.fontName.isEmpty());
}

TEST_F(BarcodeSettingsTest, FileIsTheGoldenBytesAndReadsBackFieldByField)
{
    BarcodeSettings shop = Shop();
    ASSERT_EQ(BarcodeSettings::save(shop, file().c_str()), 1);
    const std::string written = dbtest::ReadBytes(file().c_str());
    EXPECT_EQ(written, archivetest::AsString(Golden(shop)));
    // Kept for cmp outside (barcodes_golden_cmp).
    CreateDirectoryA(BINARY_DIR "/barcodes/golden", nullptr);
    dbtest::WriteBytes(BINARY_DIR "/barcodes/golden/barcode.golden", archivetest::AsString(Golden(shop)));
    dbtest::WriteBytes(BINARY_DIR "/barcodes/golden/barcode.written", written);

    BarcodeSettings back;
    ASSERT_EQ(BarcodeSettings::load(back, file().c_str()), 1);
    ExpectSame(back, shop);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(BarcodeSettingsTest, TheDatabaseLoadsAndSavesItWithTheOtherTables)
{
    dbtest::WriteBytes(file().c_str(), archivetest::AsString(Golden(Shop())));
    db->loadAll(0);
    ExpectSame(BarcodeSettingsOf(*db), Shop());
    BarcodeSettingsOf(*db).type = BarcodeEan13;
    db->saveAll();
    BarcodeSettings back;
    ASSERT_EQ(BarcodeSettings::load(back, file().c_str()), 1);
    EXPECT_EQ(back.type, BarcodeEan13);
}

TEST_F(BarcodeSettingsTest, MissingFileLeavesTheDefaultsQuietly)
{
    BarcodeSettings s = Shop();
    EXPECT_EQ(BarcodeSettings::load(s, file().c_str()), 0);
    ExpectSame(s, BarcodeSettings());
    db->loadAll(0);
    EXPECT_EQ(BarcodeSettingsOf(*db).type, NoBarcode);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(BarcodeSettingsTest, CutFileIsReportedOnceAndKeptAsideByteForByte)
{
    std::string cut = archivetest::AsString(Golden(Shop()));
    cut.resize(cut.size() - 20);
    dbtest::WriteBytes(file().c_str(), cut);
    BarcodeSettings s = Shop();
    EXPECT_EQ(BarcodeSettings::load(s, file().c_str()), 0);
    ExpectSame(s, BarcodeSettings());
    EXPECT_EQ(messages.shown().size(), 1u);

    // The next save moves the damaged file aside unchanged before it writes its own.
    BarcodeSettings changed;
    changed.type = BarcodeCode39;
    ASSERT_EQ(BarcodeSettings::save(changed, file().c_str()), 1);
    EXPECT_EQ(dbtest::ReadBytes(path("barcode.BAD").c_str()), cut);
    BarcodeSettings back;
    ASSERT_EQ(BarcodeSettings::load(back, file().c_str()), 1);
    EXPECT_EQ(back.type, BarcodeCode39);
    EXPECT_EQ(messages.shown().size(), 1u);
}

// Records that read whole but hold a value no barcode is drawn with (each was taken): refused on loading
// with the field named, the defaults kept, and the file set aside unchanged before the next save.
TEST_F(BarcodeSettingsTest, ValuesOutsideTheirRangesAreRefusedNamingTheField)
{
    const struct {
        void (*damage)(BarcodeSettings&);
        int field;
    } cases[] = {
        {[](BarcodeSettings& s) { s.ratio = 1.2e10; }, 11082},
        {[](BarcodeSettings& s) { s.gain = std::numeric_limits<double>::infinity(); }, 11083},
        {[](BarcodeSettings& s) { s.fontSize = -16777207; }, 11084},
        {[](BarcodeSettings& s) { s.type = 469762059; }, 11081},
        {[](BarcodeSettings& s) { s.type = -1; }, 11081},
        {[](BarcodeSettings& s) { s.barHeight = 1e300; }, 11085},
        {[](BarcodeSettings& s) { s.widthFactor = -3; }, 11086},
        {[](BarcodeSettings& s) { s.angle = -std::numeric_limits<double>::infinity(); }, 11087},
        {[](BarcodeSettings& s) { s.angle = 1e6; }, 11087},
    };
    for (const auto& c : cases) {
        messages.shown().clear();
        BarcodeSettings damaged = Shop();
        c.damage(damaged);
        const std::string bytes = archivetest::AsString(Golden(damaged));
        dbtest::WriteBytes(file().c_str(), bytes);
        BarcodeSettings s = Shop();
        EXPECT_EQ(BarcodeSettings::load(s, file().c_str()), 0) << c.field;
        ExpectSame(s, BarcodeSettings());
        ASSERT_EQ(messages.shown().size(), 1u) << c.field;
        const std::string& told = messages.shown()[0].text;
        EXPECT_NE(told.find(file()), std::string::npos) << told;
        EXPECT_NE(told.find(std::string("barcode's ") + TheDictionary().text(c.field) + " is outside"), std::string::npos)
            << told;
        EXPECT_EQ(dbtest::ReadBytes(file().c_str()), bytes) << "the file is left as it was";
        BarcodeSettings changed;
        ASSERT_EQ(BarcodeSettings::save(changed, file().c_str()), 1);
        EXPECT_EQ(dbtest::ReadBytes(path("barcode.BAD").c_str()), bytes) << "set aside before the save";
        File(path("barcode.BAD")).remove();
    }
}

TEST_F(BarcodeSettingsTest, TheFileNameIsFoundWhateverItsCase)
{
    BarcodeSettings shop = Shop();
    ASSERT_EQ(BarcodeSettings::save(shop, path("BarCode.brx").c_str()), 1);
    BarcodeSettings back;
    ASSERT_EQ(BarcodeSettings::load(back, file().c_str()), 1);
    EXPECT_EQ(back.type, shop.type);
}

}  // namespace
