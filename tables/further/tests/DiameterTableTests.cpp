// The diameter table: segment counts by diameter, the rows normalised, end sizes and nominal diameters,
// Diameter.BRX against its layout, the one-time conversion of Diameter.INF, and a damaged file that is
// reported and kept, never converted over.

#include "tables/further/DiameterTable.h"

#include "database/Setup.h"
#include "database/TakeoffSettings.h"
#include "database/tests/DatabaseTestKit.h"
#include "foundation/tests/ArchiveTestKit.h"
#include "items/model/Item.h"
#include "tables/materials/ParameterSet.h"

#include <memory>
#include <string>

namespace {

using archivetest::Block;
using archivetest::Bytes;
using archivetest::Header;

enum : int { Bound = 1001, Segments = 4100, SizeOver = 16384, SizeInside = 16401 };
constexpr int InfConverted = 4165;

class DiameterTableTest : public dbtest::DatabaseFolderTest {
protected:
    void SetUp() override
    {
        DatabaseFolderTest::SetUp();
        static bool registered = [] {
            RegisterParameterSetClasses();
            RegisterDiameterTable();
            return true;
        }();
        (void)registered;
        db->loaded = 1;
    }
    DiameterTable& table() { return *DiametersOf(*db); }
    // Segment rows of (bound, count).
    static void addSegmentRows(DiameterTable& t, std::initializer_list<std::pair<double, double>> rows)
    {
        t.normaliseSegmentRows();
        for (const auto& [bound, count] : rows) {
            ParameterList* row = t.segmentRows->insertList(-1);
            row->value(Bound) = bound;
            row->value(Segments) = count;
        }
    }
    static void addSizeRow(DiameterTable& t, double nominal, double over, double inside)
    {
        t.sortSizeRows();
        ParameterList* row = t.sizeRows->insertList(-1);
        row->value(Bound) = nominal;
        for (int form = 0; form < 3; ++form) {
            row->value(SizeOver + form) = over + form;
            row->value(SizeInside + form) = inside + form;
        }
    }
    void copyInf(const char* name)
    {
        const std::string from = std::string(BINARY_DIR "/tables/further/inf/") + name;
        ASSERT_TRUE(CopyFileA(from.c_str(), path("Diameter.INF").c_str(), FALSE)) << from;
    }
};

TEST_F(DiameterTableTest, WithoutAFileEveryDiameterTakesFortyEight)
{
    EXPECT_EQ(table().load(0), 0);
    EXPECT_EQ(table().segmentRows, nullptr);
    EXPECT_EQ(table().sizeRows, nullptr);
    for (double d : {0.0, 80.0, 315.0, 5000.0})
        EXPECT_EQ(db->segmentsForDiameter(d), 48) << d;
    EXPECT_FALSE(exists("Diameter.BRX")) << "nothing to convert, nothing written";
    EXPECT_EQ(messages.count(), 0u);
}

// Flat developments take the table's default segment count.
TEST_F(DiameterTableTest, FlatDevelopmentsTakeTheDefaultSegmentCount)
{
    Item item;
    for (int count : {48, 72, 96}) {
        table().defaultSegments = count;
        EXPECT_EQ(item.patternSegmentSetting(), count);
    }
}

// A branch's segment count: the row that covers its diameter, 48 while the table holds none.
TEST_F(DiameterTableTest, ItemsTakeTheRowThatCoversTheDiameter)
{
    Item item;
    EXPECT_EQ(item.diameterRowValue(150), 48);
    addSegmentRows(table(), {{100, 24}, {200, 72}});
    table().normaliseSegmentRows();
    EXPECT_EQ(item.diameterRowValue(80), 24);
    EXPECT_EQ(item.diameterRowValue(150), 72);
    EXPECT_EQ(item.diameterRowValue(250), 48) << "no row covers it: the default";
}

// Rows up to 100, 200 and 400 with 24, 48 and 96 segments; the units' tolerance (0.001 metric) lets 200.0005
// into the row of 200.
TEST_F(DiameterTableTest, SegmentCountsAndNormalisedRows)
{
    addSegmentRows(table(), {{400, 96}, {100, 24}, {200, 48}});
    table().normaliseSegmentRows();
    struct Case {
        double diameter;
        int segments;
    } lookups[] = {{50, 24}, {100, 24}, {150, 48}, {200, 48}, {200.0005, 48}, {200.002, 96}, {401, 48}};
    for (const Case& c : lookups)
        EXPECT_EQ(db->segmentsForDiameter(c.diameter), c.segments) << c.diameter;
    EXPECT_EQ(table().segmentRows->list(0)->valueOf(Bound), 100) << "sorted by bound";

    // Defaults and row counts made whole multiples of 24 (a row below 24 takes the default).
    struct Normalised {
        double defaultIn, rowIn;
        int defaultOut;
        double rowOut;
    } cases[] = {{30, 60, 24, 72}, {36, 10, 48, 48}, {47, 48.5, 48, 48.5}, {12, 23.9, 24, 24}, {48, 36, 48, 48}};
    for (const Normalised& c : cases) {
        DiameterTable t(true);
        t.defaultSegments = int32_t(c.defaultIn);
        addSegmentRows(t, {{300, c.rowIn}});
        t.normaliseSegmentRows();
        EXPECT_EQ(t.defaultSegments, c.defaultOut) << c.defaultIn;
        EXPECT_EQ(t.segmentRows->list(0)->valueOf(Segments), c.rowOut) << c.rowIn;
    }
}

TEST_F(DiameterTableTest, EndSizesAndNominalDiameters)
{
    // The switch off: only the thickness, added when the mating part fits inside, taken off when over.
    EXPECT_NEAR(db->endSize(300, 1, false, 0.8), 299.2, 1e-12);
    EXPECT_NEAR(db->endSize(300, 1, true, 0.8), 300.8, 1e-12);
    addSizeRow(table(), 300, 297, 303);
    EXPECT_NEAR(db->endSize(300, 1, false, 0.8), 299.2, 1e-12) << "rows count only with the switch on";
    EXPECT_NEAR(table().nominalDiameter(298, false), 298, 1e-12);
    db->takeoff().diameterOption = 1;
    EXPECT_NEAR(db->endSize(300, 1, false, 0.8), 298 - 0.8, 1e-12);
    EXPECT_NEAR(db->endSize(300, 2, true, 0.8), 305 + 0.8, 1e-12);
    EXPECT_NEAR(db->endSize(250, 0, true, 0.8), 250.8, 1e-12) << "no row for 250";
    EXPECT_NEAR(table().nominalDiameter(304, false), 300, 1e-12);
    EXPECT_NEAR(table().nominalDiameter(301, false), 301, 1e-12);
    db->takeoff().diameterOption = 0;
    EXPECT_NEAR(table().nominalDiameter(304, true), 300, 1e-12) << "forced";
}

TEST_F(DiameterTableTest, DiameterBrxMatchesItsLayoutAndRoundTripsByteForByte)
{
    DiameterTable made(true);
    made.defaultSegments = 72;
    addSegmentRows(made, {{150, 24}, {600, 96}});
    addSizeRow(made, 200, 198, 202);
    // The sets' own layout belongs to the parameter sets; the table's is built here.
    const Bytes golden = Header(1).add(Block(DiameterTable::TypeId,
        {Bytes().i32(1).add(archivetest::ObjectBlock(*made.segmentRows)).i32(72),
         Bytes().i32(1).add(archivetest::ObjectBlock(*made.sizeRows))}));
    const std::string folder = std::string(BINARY_DIR) + "/tables/further/golden";
    CreateDirectoryA(folder.c_str(), nullptr);
    dbtest::WriteBytes((folder + "/Diameter.golden").c_str(), archivetest::AsString(golden));

    dbtest::WriteBytes(path("Diameter.BRX").c_str(), archivetest::AsString(golden));
    ASSERT_EQ(table().load(1), 1);
    EXPECT_EQ(table().defaultSegments, 72);
    EXPECT_EQ(db->segmentsForDiameter(500), 96);
    ASSERT_NE(table().sizeRows, nullptr);
    EXPECT_EQ(table().sizeRows->listCount(), 1);
    ASSERT_EQ(table().save(), 1);
    const std::string rewritten = dbtest::ReadBytes(path("Diameter.BRX").c_str());
    EXPECT_EQ(rewritten, archivetest::AsString(golden));
    dbtest::WriteBytes((folder + "/Diameter.rewritten").c_str(), rewritten);

    // A set that is absent stays absent.
    const Bytes absent = Header(1).add(Block(DiameterTable::TypeId, {Bytes().i32(0).i32(48), Bytes().i32(0)}));
    dbtest::WriteBytes(path("Diameter.BRX").c_str(), archivetest::AsString(absent));
    DiameterTable other;
    copyInf("Short.INF");   // too short to convert: no notice, nothing written
    ASSERT_EQ(other.load(1), 1);
    EXPECT_EQ(other.segmentRows, nullptr);
    EXPECT_EQ(other.sizeRows, nullptr);
    EXPECT_EQ(dbtest::ReadBytes(path("Diameter.BRX").c_str()), archivetest::AsString(absent));
}

// The older file: 60 records, 2 of them unused; the size rows come from it sorted, the notice is shown and
// Diameter.BRX is written, so the next load converts nothing.
TEST_F(DiameterTableTest, DiameterInfIsConvertedOnceIntoSortedSizeRows)
{
    copyInf("Diameter.INF");
    EXPECT_EQ(table().load(0), 0) << "Diameter.BRX itself was not there";
    ASSERT_NE(table().sizeRows, nullptr);
    ASSERT_EQ(table().sizeRows->listCount(), 58);
    for (int i = 0; i < 58; ++i) {
        const ParameterList* row = table().sizeRows->list(i);
        EXPECT_EQ(row->valueOf(Bound), 100 + 50 * i) << i;
        EXPECT_EQ(row->valueOf(SizeOver + 2), 100 + 50 * i - 3) << i;
        EXPECT_EQ(row->valueOf(SizeInside), 100 + 50 * i + 1) << i;
    }
    EXPECT_TRUE(messages.showed(InfConverted));
    EXPECT_TRUE(exists("Diameter.INF")) << "the older file is kept as it is";
    ASSERT_TRUE(exists("Diameter.BRX"));

    DiameterTable again;
    const size_t shown = messages.count();
    EXPECT_EQ(again.load(0), 1);
    EXPECT_EQ(messages.count(), shown) << "converted once";
    ASSERT_NE(again.sizeRows, nullptr);
    EXPECT_EQ(again.sizeRows->listCount(), 58);
}

// A Diameter.BRX that cannot be read is the shop's file all the same: reported, left as it is (not converted
// over from Diameter.INF), and set aside unchanged before the table writes its own.
TEST_F(DiameterTableTest, DamagedFileIsReportedAndSetAsideUnchanged)
{
    copyInf("Diameter.INF");
    const std::string damaged = archivetest::AsString(Header(1).add(Bytes().i32(DiameterTable::TypeId).u32(400).i32(1)));
    dbtest::WriteBytes(path("Diameter.BRX").c_str(), damaged);
    EXPECT_EQ(table().load(1), 0);
    EXPECT_FALSE(messages.showed(InfConverted));
    EXPECT_EQ(table().sizeRows, nullptr);
    EXPECT_EQ(table().segmentRows, nullptr);
    EXPECT_EQ(db->segmentsForDiameter(300), 48);
    EXPECT_EQ(dbtest::ReadBytes(path("Diameter.BRX").c_str()), damaged) << "nothing written over it";
    EXPECT_GE(messages.count(), 1u) << "the damage is reported";

    ASSERT_EQ(table().save(), 1);
    ASSERT_TRUE(exists("Diameter.BAD"));
    EXPECT_EQ(dbtest::ReadBytes(path("Diameter.BAD").c_str()), damaged);
}

} // namespace
