// The cost table: its stored form against bytes built from the layout, the older forms, the built-in
// rates, the difficulty records and the mark-up rule.

#include "CostTableLayout.h"

#include "database/DatabaseCheckReport.h"

using namespace costlayout;
using dbtest::ReadBytes;
using dbtest::WriteBytes;
using archivetest::AsString;
using materialtest::GoldenPath;

namespace {

class CostTableTest : public materialtest::RegisteredTableTest<RegisterCostTable> {
protected:
    CostTable& costs() { return *CostsOf(*db); }
    std::string file() const { return ReadBytes(path("Cost.BRX").c_str()); }
};

} // namespace

TEST_F(CostTableTest, WrittenReadAndWrittenAgainMatchesTheLayout)
{
    FillGolden(costs());
    ASSERT_EQ(costs().save(), 1);
    EXPECT_EQ(file(), AsString(GoldenFile())) << "the table's own bytes against the layout";

    CostTable table;
    ASSERT_EQ(table.load(1), 1);
    ASSERT_EQ(table.save(), 1);
    WriteBytes(GoldenPath("cost", ".golden").c_str(), AsString(GoldenFile()));
    WriteBytes(GoldenPath("cost", ".rewritten").c_str(), file());
    EXPECT_EQ(file(), AsString(GoldenFile()));
    EXPECT_DOUBLE_EQ(table.fabricationRateValue(1), 42.5);
    EXPECT_STREQ(table.installationRateName(4).c_str(), "Night shift");
    EXPECT_EQ(table.record(2, true), nullptr) << "the empty slot keeps record 3 at 3";
    EXPECT_STREQ(table.record(3, true)->listText(true).c_str(), " 3) New3 (JOB1)");
    EXPECT_STREQ(table.notes.note(0).c_str(), "Seal all joints");
}

TEST_F(CostTableTest, OlderFilesReadTheirOwnForms)
{
    // Type 1: rate lists without slot flags; the file ends at the presence marker's place with 0, so
    // the later mark-ups take the material's.
    Bytes rate = Rate(4, 12, "Welder");
    Bytes fabrication;
    fabrication.i32(1).add(rate);
    Bytes file = Header(1);
    file.add(Block(CostTable::TypeId, {
        Bytes().i32(0).i32(1).i32(1).f64(0).f64(0).i32(1).f64(0).f64(0).i32(0),
        Bytes().add(PriceBandsBlock()).f64(0).f64(0),
        Bytes().f64(0).i32(0).f64(15).f64(0).f64(0).i32(1).i32(0).i32(0).i32(0).f64(0).f64(0).i32(1)
            .f64(0).i32(0).i32(0),
        Bytes().add(fabrication).i32(0).i32(0),
    }));
    WriteBytes(path("Cost.BRX").c_str(), AsString(file));

    CostTable& table = costs();
    ASSERT_EQ(table.load(1), 1);
    EXPECT_EQ(table.materialPricing, 0);
    EXPECT_DOUBLE_EQ(table.insulationMarkupPercent, 15);
    EXPECT_EQ(table.insulationMarkupMode, 1);
    EXPECT_EQ(table.fabricationMarkupMode, 1);
    EXPECT_EQ(table.installationMarkupMode, 1);
    EXPECT_EQ(table.equivalentLengthUnit[0].value(), 256u) << "a field the file lacks keeps its default";
    // The user's rate moved behind the four built-ins, which every list has after a load.
    ASSERT_EQ(table.fabricationRateSlots(), 5);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(table.fabricationRate(k)->kind, k);
    EXPECT_STREQ(table.fabricationRateName(4).c_str(), "Welder");
    EXPECT_EQ(table.installationRateSlots(), 4);
}

// Every list of the file with a count one above what it holds. The next field may read as an empty-slot
// flag (the records' count of 1 after the rates, sameCostingComparesDifficulty after the records): the
// list would end in an empty slot, which no table ever writes.
TEST_F(CostTableTest, ACountPromisingMoreThanItsListHoldsIsADamagedFile)
{
    Bytes welder = Rate(4, 12, "Welder");
    Bytes olderInstallation = Header(1);
    olderInstallation.add(Block(CostTable::TypeId, {
        Bytes().i32(0).i32(1).i32(1).f64(0).f64(0).i32(1).f64(0).f64(0).i32(0),
        Bytes().add(PriceBandsBlock()).f64(0).f64(0),
        Bytes().f64(0).i32(0).f64(15).f64(0).f64(0).i32(1).i32(0).i32(0).i32(0).f64(0).f64(0).i32(1).f64(0).i32(0).i32(0),
        Bytes().i32(0).i32(2).add(welder).i32(0),
    }));
    struct Case {
        const char* what;
        Bytes file;
    } cases[] = {
        {"fabrication rates", GoldenFile({1})},
        {"installation rates", GoldenFile({0, 1})},
        {"installation rates before a single record", GoldenFile({0, 1, 0, 0, 0, true})},
        {"records", GoldenFile({0, 0, 1})},
        {"notes", GoldenFile({0, 0, 0, 1})},
        {"price-band lists", GoldenFile({0, 0, 0, 0, 1})},
        {"a type-1 rate list without slot flags", olderInstallation},
    };
    const String aside = SetAsideName(path("Cost.BRX").c_str());
    for (const Case& c : cases) {
        WriteBytes(path("Cost.BRX").c_str(), AsString(c.file));
        const size_t told = messages.count();
        CostTable table;
        EXPECT_EQ(table.load(0), 0) << c.what;
        EXPECT_EQ(messages.count(), told + 1) << c.what;
        EXPECT_EQ(table.save(), 1) << c.what;
        EXPECT_TRUE(ReadBytes(aside.c_str()) == AsString(c.file)) << c.what << ": set aside unchanged";
        DeleteFileA(aside.c_str());
    }
}

TEST_F(CostTableTest, BuiltInRatesTakeTheirSlotsAndCannotBeRemoved)
{
    CostTable& table = costs();
    table.reset();
    EXPECT_EQ(table.removeInstallationRate(3), 0);
    int added = table.addInstallationRate("Crane", 95);
    EXPECT_EQ(added, 4);
    EXPECT_EQ(table.findInstallationRate(HourlyRate(4, "Crane", 1), 0), 4);
    EXPECT_EQ(table.findInstallationRate(HourlyRate(4, "Crane", 1), 1), -1);
    EXPECT_EQ(table.removeInstallationRate(added), 1);
    EXPECT_EQ(table.installationRateSlots(), 4) << "the last rate gone shortens the list";
    EXPECT_DOUBLE_EQ(table.installationRateValue(17), 0) << "out of range";
    EXPECT_STREQ(table.installationRateName(-1).c_str(), "");
}

TEST_F(CostTableTest, RecordsKeepTheirIndicesAndNumberNewNames)
{
    CostTable& table = costs();
    table.reset();
    EXPECT_EQ(table.firstIndex(), 0);
    EXPECT_EQ(table.nextNumber(), 1);
    EXPECT_EQ(table.record(1, true), nullptr);
    EXPECT_STREQ(table.record(1, false)->name.c_str(), "None");
    EXPECT_STREQ(table.record(table.addNew(), true)->name.c_str(), "New") << "an empty table's first is the base";

    table.record(1, true)->name = "New2";
    table.addNew();
    table.record(2, true)->name = "New7";
    EXPECT_STREQ(table.record(table.addNew(), true)->name.c_str(), "New8");
    EXPECT_EQ(table.numbersConsecutive(), 1);

    ASSERT_EQ(table.remove(2), 1);
    EXPECT_EQ(table.recordSlots(), 3) << "the middle slot stays empty";
    EXPECT_EQ(table.numbersConsecutive(), 0);
    EXPECT_EQ(table.findByName("new8"), 3);
    ASSERT_EQ(table.remove(3), 1);
    EXPECT_EQ(table.recordSlots(), 1) << "the last record gone drops the empty slot before it";
    EXPECT_EQ(table.remove(2), 0);
}

TEST_F(CostTableTest, MarkupsAndAreaRounding)
{
    struct Case {
        double amount, percent;
        int mode;
        double expected;
    };
    for (const Case& c : {Case{100, 20, 1, 125}, Case{100, 20, 0, 120}, Case{100, 100, 1, 100}, Case{300, 25, 1, 400},
                          Case{300, 25, 0, 375}, Case{300, -10, 1, 300}, Case{300, 0, 0, 300}})
        EXPECT_DOUBLE_EQ(CostTable::applyMarkup(c.amount, c.percent, c.mode), c.expected)
            << c.amount << " at " << c.percent << " mode " << c.mode;

    CostTable& table = costs();
    table.areaRoundingStep = 0.5;
    table.minimumArea = 2;
    EXPECT_DOUBLE_EQ(table.roundArea(1.3), 2);
    table.minimumArea = 0;
    EXPECT_DOUBLE_EQ(table.roundArea(1.3), 1.5);
}

TEST_F(CostTableTest, NothingIsWrittenWithoutTheRightOrBeforeTheLoad)
{
    costs().reset();
    db->loaded = 0;
    EXPECT_EQ(costs().save(), 0);
    db->loaded = 1;
    TheDatabaseHooks().hasRights = [](unsigned mask) { return (mask & RightChangeTables) == 0; };
    EXPECT_EQ(costs().save(), 0);
    EXPECT_FALSE(exists("Cost.BRX"));
    EXPECT_TRUE(messages.shown().empty()) << "refused quietly";
}

TEST_F(CostTableTest, RecordsAndRatesMergeAndMergedGroupsAreKeptApart)
{
    Database source;
    CostTable& from = *CostsOf(source);
    from.reset();
    from.record(from.addNew(), true)->name = "Easy";
    CostRecord* hard = from.record(from.addNew(), true);
    hard->name = "Hard";
    hard->factor = 2;
    int welder = from.addFabricationRate("Welder", 40);
    costs().reset();
    costs().record(costs().addNew(), true)->name = "Hard";

    DatabaseMerger merger(source, *db, "JOB1", MatchName);
    struct Case {
        const char* what;
        int (DatabaseMerger::*resolve)(int&);
        int reference, resolved;
    };
    const Case cases[] = {
        {"a namesake is reused", &DatabaseMerger::resolveCostRecord, 2, 1},
        {"a new record is copied with its group", &DatabaseMerger::resolveCostRecord, 1, 2},
        {"a record the source lacks", &DatabaseMerger::resolveCostRecord, 5, 0},
        {"a built-in rate stays in its slot", &DatabaseMerger::resolveCostListA, 2, 2},
        {"the first built-in rate too", &DatabaseMerger::resolveCostListA, 0, 0},
        {"a user rate is added", &DatabaseMerger::resolveCostListA, welder, 4},
        {"a rate the source lacks", &DatabaseMerger::resolveCostListB, 9, 0},
    };
    for (const Case& c : cases) {
        int reference = c.reference;
        (merger.*c.resolve)(reference);
        EXPECT_EQ(reference, c.resolved) << c.what;
    }
    EXPECT_STREQ(costs().record(2, true)->listText(false).c_str(), "Easy (JOB1)");
    EXPECT_DOUBLE_EQ(costs().fabricationRateValue(4), 40);
    EXPECT_EQ(costs().fabricationRateSlots(), 5) << "built-in rates are never copied";

    DatabaseCheckReport report;
    EXPECT_EQ(db->checkReport(report), 1);
    ASSERT_NE(report.find("job1"), nullptr);
    EXPECT_NE(std::string(report.find("JOB1")->titles.c_str()).find("Difficulty records"), std::string::npos);

    // Deleting the group leaves a gap that compaction closes.
    costs().record(costs().addNew(), true)->name = "Last";
    EXPECT_EQ(db->deleteEntry("JOB1", 0), 1);
    EXPECT_EQ(costs().record(2, true), nullptr);
    EXPECT_EQ(db->compactTables(), 1);
    EXPECT_STREQ(costs().record(2, true)->name.c_str(), "Last");
    EXPECT_EQ(costs().recordSlots(), 2);
}
