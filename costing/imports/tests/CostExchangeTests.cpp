// The cost data exchange without its window: exchange files written, read back and written again the
// same, and checked records taken over with every name clash answered as the user would.

#include "costing/imports/ClashWarning.h"
#include "costing/imports/CostExchange.h"

#include "costing/imports/tests/LegacyImportTestKit.h"
#include "tables/components/ConnectorTable.h"
#include "tables/further/SpecTable.h"
#include "tables/further/tests/SpecTableTestKit.h"
#include "tables/materials/SupplierTable.h"
#include "tables/materials/TimeTable.h"

#include <gtest/gtest.h>

namespace {

// Adds the table registrations and small record builders to the import fixture, whose db, folder
// and messages the tests use.
class CostExchangeTest : public legacytest::LegacyImportTest {
protected:
    void SetUp() override
    {
        LegacyImportTest::SetUp();
        // SetUp runs before every test, but the static initialiser runs once per process, so the
        // tables are registered a single time.
        static bool registered = [] {
            RegisterTimeTables();
            RegisterSupplierTable();
            RegisterConnectorTable();
            RegisterSpecTable();
            return true;
        }();
        (void)registered;
    }
    // A time record with one cell, whose value tells later whose record survived a clash. The
    // tests pass the new record straight to a table's add.
    static TimeRecord* Record(const char* name, double value)
    {
        auto* record = new TimeRecord;
        record->name = name;
        // The size comes first, as row key 0 and cell (0, 0) are written right after it.
        record->values.resize(1, 1, false);
        record->values.rowKey(0) = 100;
        record->values.cell(0, 0) = value;
        return record;
    }
    // Joins folder and name without putting a separator between them. The result is a temporary,
    // so its c_str() holds only within the call it is passed to.
    std::string path(const char* name) const { return std::string(folder.path.c_str()) + name; }
};

// Writes, reads and writes again, then compares the two files. Equal bytes also cover the fields
// that no expectation names.
TEST_F(CostExchangeTest, ExchangeFilesReadBackAndWriteTheSameBytes)
{
    TimeTable times;
    times.add(Record("Duct", 1.5));
    times.add(Record("Bend", 2.5));
    SupplierTable suppliers;
    auto* acme = new Supplier("Acme");
    auto* grille = new SupplierItem;
    grille->code = "Grille";
    // Two columns and one row, so cell (1, 0) is in the second column; mixing up the two axes
    // would show.
    grille->table(0).resize(2, 1, false);
    grille->table(0).cell(1, 0) = 7.5;
    acme->addItem(grille);
    suppliers.add(acme);

    ASSERT_TRUE(WriteExchangeFile(path("a.mtt").c_str(), times));
    ASSERT_TRUE(WriteExchangeFile(path("a.mpl").c_str(), suppliers));
    TimeTable timesRead;
    SupplierTable suppliersRead;
    ASSERT_TRUE(ReadExchangeFile(path("a.mtt").c_str(), timesRead));
    ASSERT_TRUE(ReadExchangeFile(path("a.mpl").c_str(), suppliersRead));
    EXPECT_EQ(timesRead.count(false), 2);
    // Records and items are numbered from 1, so this is the first item of the first supplier.
    EXPECT_STREQ(suppliersRead.record(1).itemOrNull(1)->code.c_str(), "Grille");
    ASSERT_TRUE(WriteExchangeFile(path("b.mtt").c_str(), timesRead));
    ASSERT_TRUE(WriteExchangeFile(path("b.mpl").c_str(), suppliersRead));
    EXPECT_EQ(testkit::ReadBytes(path("a.mtt").c_str()), testkit::ReadBytes(path("b.mtt").c_str()));
    EXPECT_EQ(testkit::ReadBytes(path("a.mpl").c_str()), testkit::ReadBytes(path("b.mpl").c_str()));

    // Of the other kind, damaged or missing: nothing, the table left empty.
    TimeTable wrong;
    // A supplier file offered to a time table has to be refused, although the file itself is
    // whole.
    EXPECT_FALSE(ReadExchangeFile(path("a.mpl").c_str(), wrong));
    EXPECT_EQ(wrong.count(true), 0);
    std::string cut = testkit::ReadBytes(path("a.mtt").c_str());
    // Dropping the last 20 bytes leaves the start of the file intact, so the damage lies at its
    // end.
    cut.resize(cut.size() - 20);
    testkit::WriteBytes(path("cut.mtt").c_str(), cut);
    EXPECT_FALSE(ReadExchangeFile(path("cut.mtt").c_str(), wrong));
    EXPECT_EQ(wrong.count(true), 0);
    EXPECT_FALSE(ReadExchangeFile(path("none.mtt").c_str(), wrong));
}

// The four source values 9, 8, 7 and 6 differ from those in the targets, so a cell shows which
// side won. The indexes returned by add are what the take-over gets as checked records.
TEST_F(CostExchangeTest, ClashesAreSettledRecordByRecord)
{
    TimeTable source;
    const int duct = source.add(Record("Duct", 9));
    const int bend = source.add(Record("Bend", 8));
    const int tee = source.add(Record("Tee", 7));
    const int cap = source.add(Record("Cap", 6));

    // Choice 2: the first free " #n" name.
    {
        TimeTable target;
        target.add(Record("Duct", 1));
        // With "Duct" and "Duct #2" both taken, the first free name is "Duct #3".
        target.add(Record("Duct #2", 2));
        std::vector<int> asked;
        const TakeOverResult result = TakeOverTimeRecords(source, {duct}, target, [&](const String&, int preselected) {
            asked.push_back(preselected);
            return ClashChoice2;
        });
        EXPECT_EQ(result.checked, 1);
        ASSERT_EQ(target.count(false), 3);
        EXPECT_STREQ(target.record(3).name.c_str(), "Duct #3");
        // One entry in asked also shows that the taken "Duct #2" was stepped over without a second
        // question.
        EXPECT_EQ(asked, std::vector<int>{ClashChoice2}) << "choice 2 for the first clash";
    }
    // Choice 3 replaces, and is offered first for the next clash; choice 1 and the extra button skip;
    // Cancel stops, keeping what came before.
    {
        TimeTable target;
        target.add(Record("Duct", 1));
        target.add(Record("Bend", 2));
        target.add(Record("Tee", 3));
        target.add(Record("Cap", 4));
        std::vector<int> asked;
        // One answer per clash expected. Cap is checked and clashes too but has no answer here:
        // Cancel at Tee must stop the run, as a fourth question would read past the array.
        const int answers[] = {ClashChoice3, ClashChoice1 | ClashExtraUsed, ClashCancelled};
        const TakeOverResult result =
            TakeOverTimeRecords(source, {duct, bend, tee, cap}, target, [&](const String&, int preselected) {
                asked.push_back(preselected);
                return answers[asked.size() - 1];
            });
        EXPECT_TRUE(result.cancelled);
        // The preselection follows the last answer: 2 at the start, 3 after choice 3, and 1 after
        // choice 1 with the extra button, so the extra flag is not carried along.
        EXPECT_EQ(asked, (std::vector<int>{ClashChoice2, ClashChoice3, ClashChoice1}));
        ASSERT_EQ(target.count(false), 4);
        // Duct now holds the source's 9 in place of 1, while Bend and Tee keep the target's 2 and
        // 3. Records are looked up by name, so their order does not matter.
        EXPECT_DOUBLE_EQ(target.record(target.find("Duct")).values.cell(0, 0), 9) << "replaced";
        EXPECT_DOUBLE_EQ(target.record(target.find("Bend")).values.cell(0, 0), 2) << "skipped";
        EXPECT_DOUBLE_EQ(target.record(target.find("Tee")).values.cell(0, 0), 3) << "cancelled";
    }
}

// Grille clashes with an item of the target's Acme and Damper does not, so one question is
// expected for two checked items.
TEST_F(CostExchangeTest, SupplierItemsGoToTheSupplierOfTheirName)
{
    SupplierTable source;
    auto* acme = new Supplier("Acme");
    for (const char* code : {"Grille", "Damper"}) {
        auto* item = new SupplierItem;
        item->code = code;
        acme->addItem(item);
    }
    const int acmeIndex = source.add(acme);
    SupplierTable target;
    auto* existing = new Supplier("Acme");
    auto* grille = new SupplierItem;
    grille->code = "Grille";
    existing->addItem(grille);
    target.add(existing);
    int asked = 0;
    // Each pair is the supplier's index in the source and the item's number in it, counted from 1.
    const TakeOverResult result = TakeOverSupplierItems(source, {{acmeIndex, 1}, {acmeIndex, 2}}, target,
                                                        [&](const String&, int) { ++asked; return ClashChoice2; });
    EXPECT_EQ(result.checked, 2);
    EXPECT_EQ(asked, 1);
    // Still one supplier: the items joined the existing Acme and no second one was made.
    ASSERT_EQ(target.count(false), 1);
    const Supplier& into = target.record(1);
    // The target's own Grille keeps slot 1; the renamed copy and Damper follow in the order they
    // were checked.
    ASSERT_EQ(into.itemSlots(), 3);
    EXPECT_STREQ(into.itemOrNull(2)->code.c_str(), "Grille #2");
    EXPECT_STREQ(into.itemOrNull(3)->code.c_str(), "Damper");
}

// A specification naming STEEL's second gauge and the connector "Slip" goes out with those records and
// comes into an installation that holds other records at those numbers.
TEST_F(CostExchangeTest, SpecificationsTravelWithTheRecordsTheyName)
{
    // Flange becomes connector 1 and Slip connector 2, the number the row below holds under 2000.
    ConnectorsOf(*db)->add(new RectangularConnector("Flange"));
    ConnectorsOf(*db)->add(new RectangularConnector("Slip"));
    SpecTable& specs = *SpecificationsOf(*db);
    auto* low = new ParameterSet(0, "Low pressure", "LP");
    spectest::AddRow(*low, {{1000, 2}, {3000, 1}, {3001, 1}, {2000, 2}});
    specs.add(low);
    ASSERT_TRUE(WriteExchangeFile(path("a.mst").c_str(), specs));
    // Checks that writing left the set in memory with its own numbers, since the shop goes on
    // using it after an export.
    EXPECT_EQ(low->list(0)->valueOf(2000), 2) << "the table in memory names the shop's records again";
    EXPECT_EQ(low->list(0)->valueOf(3000), 1);

    // An installation with other records: what the file brings is added and named.
    materialtest::Fill(*MaterialsOf(*db), {materialtest::MakeMaterial("COPPER", {{2.0}})});
    ConnectorsOf(*db)->clear();
    // Other takes number 1, so the connector brought by the file lands at 2. Finding Slip there,
    // and not Flange, shows that the connector no row names did not take that place.
    ConnectorsOf(*db)->add(new RectangularConnector("Other"));
    specs.clear();
    SpecTable read;
    ASSERT_TRUE(ReadExchangeFile(path("a.mst").c_str(), read));
    ASSERT_EQ(read.count(false), 1);
    const ParameterList& row = *read.record(1).list(0);
    EXPECT_STREQ(read.record(1).name.c_str(), "Low pressure");
    EXPECT_EQ(row.valueOf(3000), 1) << "STEEL after COPPER";
    EXPECT_EQ(row.valueOf(2000), 2);
    EXPECT_STREQ(ConnectorsOf(*db)->record(2).name.c_str(), "Slip");
    ASSERT_TRUE(WriteExchangeFile(path("b.mst").c_str(), read));
    // The bytes agree although the database changed from Flange and Slip to Other and Slip between
    // the two writes.
    EXPECT_EQ(testkit::ReadBytes(path("a.mst").c_str()), testkit::ReadBytes(path("b.mst").c_str()));

    // Damaged (its records cut short) or of another kind: refused, reported, and the database as it was.
    std::string cut = testkit::ReadBytes(path("a.mst").c_str());
    cut.resize(cut.size() - 12);
    testkit::WriteBytes(path("cut.mst").c_str(), cut);
    // Sets a known start of one material and no connectors, so the counts after the failed read
    // show whether anything was merged.
    materialtest::Fill(*MaterialsOf(*db), {materialtest::MakeMaterial("COPPER", {{2.0}})});
    ConnectorsOf(*db)->clear();
    // Taken just before the read, because messages from earlier steps may already be counted.
    const size_t shownBefore = messages.count();
    SpecTable damaged;
    EXPECT_FALSE(ReadExchangeFile(path("cut.mst").c_str(), damaged));
    EXPECT_GT(messages.count(), shownBefore) << "the damage is reported";
    EXPECT_EQ(damaged.count(true), 0);
    EXPECT_EQ(MaterialsOf(*db)->materialCount(), 1) << "nothing merged";
    EXPECT_EQ(ConnectorsOf(*db)->count(true), 0);
    TimeTable times;
    times.add(Record("Duct", 1));
    ASSERT_TRUE(WriteExchangeFile(path("t.mtt").c_str(), times));
    // A whole file of another kind has to be refused as well, and the table has to stay empty.
    EXPECT_FALSE(ReadExchangeFile(path("t.mtt").c_str(), damaged));
    EXPECT_EQ(damaged.count(true), 0);
}

// The same numbering as for time records: "Duct" and "Duct #2" are taken, so the copy becomes
// "Duct #3". Both tables are in memory, so no callback for pending records is passed.
TEST_F(CostExchangeTest, SpecificationClashesAreSettledLikeTheOtherRecords)
{
    SpecTable source, target;
    const int duct = source.add(new ParameterSet(0, "Duct"));
    target.add(new ParameterSet(0, "Duct"));
    target.add(new ParameterSet(0, "Duct #2"));
    const TakeOverResult result =
        TakeOverSpecifications(source, {duct}, target, [](const String&, int) { return ClashChoice2; });
    EXPECT_EQ(result.checked, 1);
    ASSERT_EQ(target.count(false), 3);
    EXPECT_STREQ(target.record(3).name.c_str(), "Duct #3");
}

// A read file's records stay out of the database until a specification naming them is taken over; one
// dropped by its clash brings nothing, and records no specification taken over names never come in.
TEST_F(CostExchangeTest, ReadRecordsComeInOnlyWithTheSpecificationsTakenOver)
{
    ConnectorsOf(*db)->add(new RectangularConnector("Flange"));
    ConnectorsOf(*db)->add(new RectangularConnector("Slip"));
    ConnectorsOf(*db)->add(new RectangularConnector("Drive"));
    SpecTable& specs = *SpecificationsOf(*db);
    // The three sets differ in the connector stored under 2000, so the connectors found later tell
    // which sets were taken over.
    const struct {
        const char* name;
        int connector;
    } written[] = {{"Low pressure", 1}, {"High pressure", 2}, {"Kitchen", 3}};
    for (const auto& w : written) {
        auto* set = new ParameterSet(0, w.name);
        spectest::AddRow(*set, {{1000, 2}, {3000, 1}, {3001, 1}, {2000, double(w.connector)}});
        specs.add(set);
    }
    ASSERT_TRUE(WriteExchangeFile(path("p.mst").c_str(), specs));

    // An installation holding another connector and a "Low pressure" of its own.
    ConnectorsOf(*db)->clear();
    ConnectorsOf(*db)->add(new RectangularConnector("Other"));
    specs.clear();
    specs.add(new ParameterSet(0, "Low pressure", "OWN"));
    {
        SpecTable read;
        // Collects what the file brings without touching the database. Leaving this block destroys
        // it unmerged, and the count after the block checks that this too adds nothing.
        PendingRecords records;
        ASSERT_TRUE(ReadExchangeFile(path("p.mst").c_str(), read, records));
        ASSERT_EQ(read.count(false), 3);
        EXPECT_TRUE(records.pending());
        EXPECT_EQ(ConnectorsOf(*db)->count(true), 1) << "reading merges nothing";
    }
    EXPECT_EQ(ConnectorsOf(*db)->count(true), 1) << "records given up merge nothing";

    // Read afresh, because the first table and its pending records ended with the block above.
    SpecTable read;
    PendingRecords records;
    ASSERT_TRUE(ReadExchangeFile(path("p.mst").c_str(), read, records));
    // Specifications 1 and 2 are checked, and Kitchen, number 3, is not. Low pressure clashes and
    // is skipped by choice 1. The last callback merges the records a taken copy names, so it must
    // not run for the skipped one.
    const TakeOverResult result = TakeOverSpecifications(
        read, {1, 2}, specs, [](const String&, int) { return ClashChoice1; },
        [&records](ParameterSet& copy) { records.merge(copy); });
    // Counts the checked specifications, so the skipped Low pressure is included.
    EXPECT_EQ(result.checked, 2);
    ASSERT_EQ(ConnectorsOf(*db)->count(true), 2) << "Slip alone: Low pressure was kept, Kitchen not checked";
    EXPECT_STREQ(ConnectorsOf(*db)->record(2).name.c_str(), "Slip");
    const int high = specs.findByName("High pressure");
    // 0 means the name was not found, so the test stops here before using it as a record number.
    ASSERT_NE(high, 0);
    EXPECT_EQ(specs.record(high).list(0)->valueOf(2000), 2) << "the copy names the database's Slip";
    // The file's sets were made without a short name, so "OWN" proves that the installation's own
    // record was kept.
    EXPECT_STREQ(specs.record(specs.findByName("Low pressure")).shortName.c_str(), "OWN");
}

}  // namespace
