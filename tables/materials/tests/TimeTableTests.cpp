// The time tables: their file in the current and older forms, the repair of units that do not fit,
// the layer-rate count a file claims, and the time of a job item from times and from rates.

#include "CostedTestItem.h"
#include "MaterialTestKit.h"

#include "foundation/tests/ArchiveTestKit.h"
#include "tables/materials/TimeTable.h"

#include <optional>

using archivetest::Block;
using archivetest::Bytes;
using archivetest::Header;
using dbtest::ReadBytes;
using dbtest::WriteBytes;
using archivetest::AsString;
using materialtest::GoldenPath;
using materialtest::TableBlock;
using materialtest::TestItem;

namespace {

class TimeTableTest : public materialtest::RegisteredTableTest<RegisterTimeTables> {
protected:
    TimeTable& fabrication() { return *FabricationTimesOf(*db); }
    std::string file() const { return ReadBytes(path("FTimes.BRX").c_str()); }
};

// One cell per layer at keys 500 (column) and 1000 (row).
TimeRecord* OneCell(std::initializer_list<double> layers)
{
    TimeRecord* record = new TimeRecord;
    record->columnKind = 2;   // the larger of width and depth
    record->rowKind = 1;      // the costing measure
    record->values.resize(1, 1, false);
    record->values.columnKey(0) = 500;
    record->values.rowKey(0) = 1000;
    int layer = 0;
    for (double v : layers) {
        if (layer > 0)
            record->values.addLayer(-1);
        record->values.cell(0, 0, layer++) = v;
    }
    return record;
}

// A record block with the given count of layer rates (the program writes four).
Bytes RecordBlock(const char* name, int rateCount, uint32_t rowUnit, uint32_t baseUnit, const ValueTable& values,
                  std::optional<int> claimed = std::nullopt)
{
    Bytes fixed = Bytes().str(name).str("").i32(2).i32(7).i32(0).i32(int32_t(rowUnit)).i32(0x20100).i32(int32_t(baseUnit))
        .str("").i32(1).i32(claimed.value_or(rateCount));
    for (int i = 1; i < rateCount; ++i)
        fixed.i32(i + 1);
    fixed.i32(0).i32(3).i32(1).i32(2).i32(0).i32(int32_t(UnitCodeUnset));
    return Block(TimeRecord::TypeId, {fixed, TableBlock(values)});
}

} // namespace

TEST_F(TimeTableTest, CurrentFileRoundTrips)
{
    ValueTable values;
    values.resize(2, 1, false);
    values.cell(1, 0) = 12;
    Bytes record = RecordBlock("Straight", 4, 0x10100, 0x20100, values);
    Bytes golden = Header(2);
    golden.add(Block(TimeTable::TypeId, {Bytes().i32(3).i32(0).add(record).i32(1).i32(0).add(record)}));
    WriteBytes(path("FTimes.BRX").c_str(), AsString(golden));

    ASSERT_TRUE(fabrication().load(1));
    ASSERT_TRUE(fabrication().save());
    WriteBytes(GoldenPath("times", ".golden").c_str(), AsString(golden));
    WriteBytes(GoldenPath("times", ".rewritten").c_str(), file());
    EXPECT_EQ(file(), AsString(golden));
    const TimeRecord* read = fabrication().record(3, true);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->layerRates[3], 4);
    EXPECT_EQ(read->appliesTo[2], 2);
    EXPECT_EQ(fabrication().record(2, true), nullptr);
    EXPECT_STREQ(fabrication().record(2, false)->name.c_str(), "None*");
    EXPECT_EQ(fabrication().find("STRAIGHT"), 1);
}

TEST_F(TimeTableTest, OlderAndOddRecordsAreRepaired)
{
    ValueTable values;
    values.resize(1, 1, false);
    values.cell(0, 0) = 7;
    // A type-1 file: no slot markers; the first record claims nine layer rates, with an unset row unit
    // for its weight rows and base seconds in a table of minutes.
    Bytes odd = RecordBlock("Nine rates", 9, UnitCodeUnset, 0x20000, values);
    Bytes plain = RecordBlock("Plain", 4, 0x10100, 0x20100, values);
    Bytes negative = RecordBlock("Negative", 1, 0x10100, 0x20100, values, -5);
    Bytes older = Header(1);
    older.add(Block(TimeTable::TypeId, {Bytes().i32(3).add(odd).add(plain).add(negative)}));
    WriteBytes(path("FTimes.BRX").c_str(), AsString(older));

    ASSERT_TRUE(fabrication().load(1));
    ASSERT_EQ(fabrication().count(true), 3);
    const TimeRecord* read = fabrication().record(1, true);
    EXPECT_EQ(read->layerRates[3], 4) << "four kept, the rest passed over";
    EXPECT_EQ(read->perMeasure, 0) << "the fields after the rates are read in step";
    EXPECT_EQ(read->appliesTo[1], 1);
    EXPECT_EQ(read->values.cell(0, 0), 7);
    EXPECT_EQ(read->rowUnit.value(), 0x10100u) << "an unset unit takes its kind's";
    EXPECT_EQ(read->baseUnit.value(), 0x20100u) << "seconds repaired to the table's minutes";
    EXPECT_EQ(read->resultUnit.value(), 0x20100u);
    EXPECT_STREQ(fabrication().record(2, true)->name.c_str(), "Plain");
    const TimeRecord* noRates = fabrication().record(3, true);
    EXPECT_EQ(noRates->layerRates[1], 0) << "a negative count reads no rates";
    EXPECT_EQ(noRates->appliesTo[1], 1) << "and the rest of the record in step";

    // A count that cannot fit the bytes left is a damaged file, not a read past the record.
    Bytes damaged = Header(2);
    damaged.add(Block(TimeTable::TypeId, {Bytes().i32(1).i32(0).add(RecordBlock("Huge", 4, 0, 0x20100, values, 100000))}));
    WriteBytes(path("FTimes.BRX").c_str(), AsString(damaged));
    EXPECT_FALSE(fabrication().load(0));
    EXPECT_EQ(fabrication().count(true), 0);
}

TEST_F(TimeTableTest, TimeOfAJobItem)
{
    TestItem item;
    item.width = 400;
    item.length = 900;

    std::unique_ptr<TimeRecord> hours(OneCell({1.5}));
    hours->resultUnit = UnitCode(0x20200);
    EXPECT_DOUBLE_EQ(hours->timeFor(item), 90) << "1.5 hours";

    std::unique_ptr<TimeRecord> rate(OneCell({120}));
    rate->resultUnit = UnitCode(0x20200);
    rate->rateMassUnit = UnitCode(0x10100);
    item.metal = 60;
    EXPECT_DOUBLE_EQ(rate->timeFor(item), 30) << "60 kg at 120 kg an hour";

    std::unique_ptr<TimeRecord> layers(OneCell({10, 5}));
    layers->appliesTo[1] = 2;
    EXPECT_DOUBLE_EQ(layers->timeFor(item), 10) << "made in-house";
    item.boughtIn = true;
    EXPECT_DOUBLE_EQ(layers->timeFor(item), 15) << "bought in";
    layers->appliesTo[0] = 0;
    EXPECT_DOUBLE_EQ(layers->timeFor(item), 5);

    item.width = 501;
    EXPECT_DOUBLE_EQ(layers->timeFor(item), 0) << "above every key";
    layers->columnKind = 0;
    EXPECT_DOUBLE_EQ(layers->timeFor(item), 5) << "no column measure takes the last column";
}

TEST_F(TimeTableTest, NothingIsWrittenBeforeTheLoadOrWithoutTheRight)
{
    fabrication().add(OneCell({1}));
    db->loaded = 0;
    EXPECT_FALSE(fabrication().save());
    db->loaded = 1;
    TheDatabaseHooks().hasRights = [](unsigned mask) { return (mask & RightChangeTables) == 0; };
    EXPECT_FALSE(fabrication().save());
    EXPECT_FALSE(exists("FTimes.BRX"));
}
