// The ancillary table: its file against bytes built from the layout (current and older form), the kinds,
// the valuations with and without a supplier's price list, find-or-add, totals, the supplier links across
// a save and a load, and merging by kind.

#include "database/CostLine.h"
#include "database/DatabaseMerger.h"
#include "database/ValueTable.h"
#include "database/tests/DatabaseTestKit.h"
#include "foundation/tests/ArchiveTestKit.h"
#include "tables/components/AncillaryTable.h"
#include "tables/materials/MaterialTable.h"
#include "tables/materials/SupplierTable.h"

#include <memory>
#include <string>
#include <vector>

using archivetest::Block;
using archivetest::Bytes;
using archivetest::Header;
using dbtest::ReadBytes;
using dbtest::WriteBytes;

namespace {

// Tests the ancillary table from its bytes on disk to its merging. The file tests build the
// expected bytes by hand, write them into the scratch folder, load them through the database or
// the table and compare what a save writes back. The other tests make records with Make and check
// their rates, prices, totals and names directly. Record numbers matter throughout: a removed
// record leaves an empty slot unless it was the last, so the numbers of the others stay valid.
class AncillaryTableTest : public dbtest::DatabaseFolderTest {
protected:
    void SetUp() override
    {
        DatabaseFolderTest::SetUp();
        // The registration holds for the whole process, so a static keeps later tests from
        // repeating it.
        static bool registered = [] {
            RegisterMaterialTable();
            RegisterSupplierTable();
            RegisterAncillaryTable();
            return true;
        }();
        (void)registered;
        InstallDatabaseMerger();
        // A table refuses to save while this is 0, as the test of the file rules shows.
        db->loaded = 1;
    }
    AncillaryTable& ancillaries() { return *AncillariesOf(*db); }
    SupplierTable& suppliers() { return *SuppliersOf(*db); }
    std::string file() const { return ReadBytes(path("ANCILLRY.BRX").c_str()); }

    // Supplier 2 ("Ductparts") sells item 1 ("FL-20") at 4.00 less 25% up to a size of 100 and does not
    // sell the larger one; slot 1 is empty.
    void addSupplier()
    {
        SupplierItem* item = new SupplierItem;
        item->code = "FL-20";
        item->columnKind = 1;
        item->rowKind = 1;
        // Brings the 4.00 below down to 3.00 a piece, the figure behind the supplier prices tested
        // later.
        item->discounts.assign(1, 25.0);
        ValueTable& prices = item->table(0);
        prices.resize(2, 1, false);
        // The column keys are upper limits: a size of 0 falls into the first column, 150 into the
        // second.
        prices.columnKey(0) = 100;
        prices.columnKey(1) = 200;
        prices.rowKey(0) = 100;
        prices.cell(0, 0) = 4.0;
        prices.cell(1, 0) = NotAvailablePrice;
        Supplier* supplier = new Supplier("Ductparts");
        supplier->addItem(item);
        // "Gap" has to come first and be removed last. It holds number 1 while "Ductparts" takes
        // number 2, and its removal does not move the others up.
        suppliers().add(new Supplier("Gap"));
        suppliers().add(supplier);
        suppliers().remove(1);
    }
};

// Fills the rates in the order of the values array: price, weight, time A and time B per piece,
// then the same four per length. At most RateCount values may be given, and rates left out stay as
// the constructor set them. The caller owns the record until a table takes it.
Ancillary* Make(int kind, const char* name, std::initializer_list<double> values = {})
{
    Ancillary* a = new Ancillary(kind, name);
    int i = 0;
    for (double v : values)
        a->values[i++] = v;
    return a;
}

// A record as the current layout stores it: the rates in pairs per measure.
Bytes RecordBlock(int kind, const char* name, std::initializer_list<double> pairs, const char* supplier = "",
                  const char* code = "", const char* origin = "")
{
    // The pairs are per piece and per length in turn, unlike the order in memory: {2, 3, 0, 0.4,
    // ...} is a price of 2 a piece and 3 per length, then a weight of 0 a piece and 0.4 per
    // length.
    Bytes data = Bytes().i32(kind).str(name);
    for (double v : pairs)
        data.f64(v);
    data.str(supplier).str(code).str(origin);
    return Block(Ancillary::TypeId, {data});
}

} // namespace

TEST_F(AncillaryTableTest, CurrentFileRoundTripsAndCarriesTheSupplierLink)
{
    addSupplier();
    Bytes clip = RecordBlock(3, "Clip", {1.5, 0, 0.2, 0, 0.5, 0, 0.25, 0}, "", "", "JOB7");
    // The supplier texts are written in another case than in the supplier table, so that the link
    // is found only if case is ignored.
    Bytes flange = RecordBlock(32772, "Flange", {2, 3, 0, 0.4, 1, 2, 3, 4}, "DUCTPARTS", "fl-20");
    Bytes golden = Header(2);
    // The table's block begins with its number of slots, 3, and each record is preceded by the
    // number of empty slots before it. The clip has 0 and becomes record 1; the flange has 1,
    // which skips slot 2 and makes it record 3.
    golden.add(Block(AncillaryTable::TypeId, {Bytes().i32(3).i32(0).add(clip).i32(1).i32(0).add(flange)}));
    WriteBytes(path("ANCILLRY.BRX").c_str(), AsString(golden));
    // The suppliers have to be on disk as well: loadAll reads both tables, and the link texts are
    // looked up among the suppliers it has read.
    ASSERT_TRUE(suppliers().save());

    ASSERT_EQ(db->loadAll(0), 1);
    const Ancillary* read = ancillaries().record(3, true);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(ancillaries().record(2, true), nullptr);
    EXPECT_EQ(read->supplierIndex, 2) << "the texts are bound after loading, ignoring case";
    EXPECT_EQ(read->supplierItemIndex, 1);
    EXPECT_DOUBLE_EQ(read->values[RateLengthPrice], 3);
    EXPECT_DOUBLE_EQ(read->values[RateLengthWeight], 0.4);
    // The origin, where there is one, follows the name in braces.
    EXPECT_STREQ(ancillaries().record(1).description().c_str(), "Clip {JOB7}");
    EXPECT_STREQ(read->description().c_str(), "Flange");

    // Written back, the texts are those of the supplier table, not what the file said.
    ASSERT_TRUE(ancillaries().save());
    Bytes rewritten = Header(2);
    rewritten.add(Block(AncillaryTable::TypeId, {Bytes().i32(3).i32(0).add(clip).i32(1).i32(0).add(
        RecordBlock(32772, "Flange", {2, 3, 0, 0.4, 1, 2, 3, 4}, "Ductparts", "FL-20"))}));
    // Compares the whole file, so the clip, its origin and the empty slot must come back byte for
    // byte, and only the flange's two texts may differ.
    EXPECT_EQ(file(), AsString(rewritten));

    // A renamed supplier travels with the next save; a link that no longer resolves is written empty.
    suppliers().recordOrNull(2)->name = "Duct Parts Ltd";
    // Both tables are saved, so that the new name in the ancillary file has a supplier to match
    // when everything is loaded again.
    ASSERT_TRUE(suppliers().save());
    ASSERT_TRUE(ancillaries().save());
    EXPECT_NE(file().find("Duct Parts Ltd"), std::string::npos);
    ASSERT_EQ(db->loadAll(0), 1);
    EXPECT_EQ(ancillaries().record(3).supplierIndex, 2);
    suppliers().remove(2);
    ASSERT_TRUE(ancillaries().save());
    // A separate table reads the file, so the texts seen are those that were written and not what
    // the first table still holds in memory.
    AncillaryTable reread;
    ASSERT_TRUE(reread.load(1));
    EXPECT_TRUE(reread.record(3).supplierName.isEmpty());
    EXPECT_TRUE(reread.record(3).supplierItemCode.isEmpty());
}

TEST_F(AncillaryTableTest, OlderFileTakesTheKindsChargingAndDropsKindFour)
{
    // An older record has one set of four rates and no texts. Its kind decides whether they are
    // meant per piece or per length.
    Bytes older = Header(1);
    older.add(Block(AncillaryTable::TypeId, {Bytes().i32(3)
        .i32(0).add(Block(Ancillary::TypeId, {Bytes().i32(32770).str("Sealant").f64(1).f64(2).f64(3).f64(4)}))
        .i32(0).add(Block(Ancillary::TypeId, {Bytes().i32(4).str("Obsolete").f64(9).f64(9).f64(9).f64(9)}))
        .i32(0).add(Block(Ancillary::TypeId, {Bytes().i32(1).str("Bolt").f64(5).f64(6).f64(7).f64(8)}))}));
    WriteBytes(path("ANCILLRY.BRX").c_str(), AsString(older));

    ASSERT_TRUE(ancillaries().load(1));
    // The empty slot keeps "Bolt" at number 3, so numbers stored elsewhere still lead to the right
    // record.
    EXPECT_EQ(ancillaries().count(true), 3) << "the kind-4 slot stays, empty";
    EXPECT_EQ(ancillaries().record(2, true), nullptr);
    const double* sealant = ancillaries().record(1).values;
    // The file's order is price, time A, time B, weight. The sealant's 1, 2, 3, 4 therefore become
    // price 1, weight 4, time A 2 and time B 3, in the per-length half. The bolt's 5, 6, 7, 8 go
    // to the per-piece half as 5, 8, 6, 7.
    EXPECT_EQ(std::vector<double>(sealant, sealant + RateCount), (std::vector<double>{0, 0, 0, 0, 1, 4, 2, 3}));
    const double* bolt = ancillaries().record(3).values;
    EXPECT_EQ(std::vector<double>(bolt, bolt + RateCount), (std::vector<double>{5, 8, 6, 7, 0, 0, 0, 0}));
    EXPECT_TRUE(ancillaries().record(1).origin.isEmpty());
}

TEST_F(AncillaryTableTest, TheFileRules)
{
    WriteBytes(path("ANCILLRY.BRX").c_str(), "not an ancillary file");
    EXPECT_FALSE(ancillaries().load(0));
    EXPECT_FALSE(messages.shown().empty()) << "the damaged file is reported";
    ancillaries().add(Make(1, "Bolt"));
    ASSERT_TRUE(ancillaries().save());
    // The save sets the unreadable file aside under another extension before it writes its own, so
    // the old content is not lost.
    EXPECT_EQ(ReadBytes(path("ANCILLRY.BAD").c_str()), "not an ancillary file");

    // With the file gone, the last check shows whether either of the refused saves wrote
    // something.
    DeleteFileA(path("ANCILLRY.BRX").c_str());
    db->loaded = 0;
    EXPECT_FALSE(ancillaries().save());
    db->loaded = 1;
    // Grants any request that does not include the right to change tables. The loaded flag is back
    // at 1, so only the missing right can stop this save.
    TheDatabaseHooks().hasRights = [](unsigned mask) { return (mask & RightChangeTables) == 0; };
    EXPECT_FALSE(ancillaries().save());
    EXPECT_FALSE(exists("ANCILLRY.BRX"));
}

TEST_F(AncillaryTableTest, KindsDecideTheRatesThatApply)
{
    // The low byte of the mask is for the rates per piece, the high byte for those per length; in
    // each, bits 1, 2, 4 and 8 are price, weight, time A and time B. So 0x0F0D means everything
    // per length, and per piece all but the weight.
    struct Case {
        int kind;
        unsigned mask;
        const char* name;
    };
    const Case cases[] = {
        {1, 0x000F, "Fixing"}, {2, 0x000F, "Corner"}, {3, 0x000F, "Clip"}, {5, 0x0F0D, "Bar"},
        {32769, 0x0700, "Gasket"}, {32770, 0x0700, "Ancillary"}, {32771, 0x0F0D, "Support"},
        {32772, 0x0F0D, "Supplier item"}, {32773, 0x0705, "Turning vane"}, {32774, 0x0705, "Vane rail"},
        {32775, 0x0F00, "Seam ancillary"}, {0, 0, "None"}, {4, 0, "None"}, {32776, 0, "None"},
    };
    // Numbers outside the known kinds, here 0, 4 and 32776, get an empty mask and the name "None",
    // so such a record contributes nothing.
    for (const Case& c : cases) {
        Ancillary a(c.kind, "");
        EXPECT_EQ(a.appliesMask, c.mask) << c.kind;
        EXPECT_EQ(a.supplierPriced, c.kind == 32772) << c.kind;
        EXPECT_STREQ(AncillaryTable::kindName(c.kind), c.name) << c.kind;
    }
    EXPECT_EQ(std::vector<int>(std::begin(AncillaryKinds), std::end(AncillaryKinds)),
              (std::vector<int>{1, 2, 3, 5, 32769, 32770, 32771, 32772, 32773, 32774, 32775}));
    // An empty name is replaced when the record is made.
    EXPECT_STREQ(Ancillary(1, "").name.c_str(), "New");
}

TEST_F(AncillaryTableTest, ValuationsTakeTheAppliedRatesOnly)
{
    // Price, weight, time A, time B per piece: 2, 3, 5, 7; per metre: 11, 13, 17, 19.
    std::initializer_list<double> rates = {2, 3, 5, 7, 11, 13, 17, 19};
    // With 3 pieces and 10 metres, the fixing costs 3 x 2 = 6 and the seam 10 x 11 = 110, while
    // the bar adds both to 116. The bar weighs only 10 x 13 = 130, because its kind applies no
    // weight per piece.
    std::unique_ptr<Ancillary> fixing(Make(1, "Bolt", rates));
    std::unique_ptr<Ancillary> bar(Make(5, "Bar", rates));
    std::unique_ptr<Ancillary> seam(Make(32775, "Sealant", rates));
    const Ancillary none;
    struct Case {
        const Ancillary* record;
        double price, weight, timeA, timeB;   // for 3 pieces and 10 metres
    };
    const Case cases[] = {
        {fixing.get(), 6, 9, 15, 21},
        {bar.get(), 6 + 110, 130, 15 + 170, 21 + 190},
        {seam.get(), 110, 130, 170, 190},
        {&none, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Names the record in a failure message, since all cases share the same four checks.
        SCOPED_TRACE(c.record->name.c_str());
        EXPECT_DOUBLE_EQ(c.record->price(3, 10, nullptr), c.price);
        EXPECT_DOUBLE_EQ(c.record->weight(3, 10, nullptr), c.weight);
        EXPECT_DOUBLE_EQ(c.record->timeA(3, 10, nullptr), c.timeA);
        EXPECT_DOUBLE_EQ(c.record->timeB(3, 10, nullptr), c.timeB);
    }

    // One detail line per term that is not 0.
    CostLine detail("Item");
    // A length of 0 makes the per-length term 0, so only the line for the pieces is added.
    EXPECT_DOUBLE_EQ(bar->price(3, 0, &detail), 6);
    ASSERT_EQ(detail.childCount(), 1);
    // The title starts with the kind's name, the record's name and the count. Searching backwards
    // from position 0 makes this a test of the beginning only.
    EXPECT_EQ(std::string(detail.child(0)->title.c_str()).rfind("Bar: Bar x 3", 0), 0u) << detail.child(0)->title.c_str();
    EXPECT_DOUBLE_EQ(detail.child(0)->value, 6);
    EXPECT_EQ(detail.child(0)->valueUnit.value(), 0x40000u);
    // One piece and two metres give 7 and 38. Neither is 0, so two more lines join the one already
    // there.
    bar->timeB(1, 2, &detail);
    EXPECT_EQ(detail.childCount(), 3);
    EXPECT_EQ(detail.child(2)->valueUnit.value(), 0x20100u);
}

TEST_F(AncillaryTableTest, SupplierPricedPiecesComeFromTheSuppliersList)
{
    addSupplier();
    // 9 a piece and 1 per length. The 9 is there to show when the record's own rate is used and
    // when the supplier's list takes over.
    std::unique_ptr<Ancillary> flange(Make(32772, "Flange", {9, 0, 0, 0, 1}));
    flange->supplierIndex = 2;
    flange->supplierItemIndex = 1;

    // The four prices differ only in size and length. Without a measure, 2 pieces cost 2 x 9 = 18.
    // At size (0, 0) the list gives 4.00 less 25%, so 2 x 3 = 6. At 150 the list has no price, and
    // only the length remains, 5 x 1 = 5.
    EXPECT_DOUBLE_EQ(flange->price(2, 0, NoMeasure, NoMeasure, nullptr), 18) << "no dimension: the record's rate";
    EXPECT_DOUBLE_EQ(flange->price(2, 0, nullptr), 6) << "the list's 4.00 less 25% at (0, 0)";
    EXPECT_DOUBLE_EQ(flange->price(2, 5, 150, 0, nullptr), 5) << "not sold in that size: the pieces cost 0";

    CostLine detail("Item");
    flange->price(2, 5, 150, 0, &detail);
    ASSERT_EQ(detail.childCount(), 1) << "no line for the pieces that cost nothing";
    EXPECT_DOUBLE_EQ(detail.child(0)->value, 5);

    // Supplier 2 has a single item, so this link leads nowhere. The pieces then cost 0 and do not
    // fall back to the record's 9, which leaves 5 for the length.
    flange->supplierItemIndex = 2;
    EXPECT_DOUBLE_EQ(flange->price(2, 5, nullptr), 5) << "an item that is gone prices the pieces at 0";
}

TEST_F(AncillaryTableTest, FindOrAddNumbersNewRecordsAfterTheUsedSuffixes)
{
    const double wanted[RateCount] = {1, 0, 0, 0, 0, 0, 0, 0};
    const double other[RateCount] = {2, 0, 0, 0, 0, 0, 0, 0};
    struct Case {
        std::vector<std::pair<int, const char*>> existing;   // kind, name; all with the other rates
        const char* made;
    };
    // Only records of the same kind whose name begins with the wanted one count. "Bolt" and
    // "Bolt(2)" lead to "Bolt(3)"; "Bolt M8" has no number and leads to "Bolt(1)". A "Bolt" of
    // kind 2 or a "Nut" leaves the plain name free.
    const Case cases[] = {
        {{{1, "Bolt"}, {1, "Bolt(2)"}}, "Bolt(3)"},
        {{{2, "Bolt"}}, "Bolt"},
        {{{1, "Bolt M8"}}, "Bolt(1)"},
        {{{1, "Nut"}}, "Bolt"},
    };
    for (const Case& c : cases) {
        AncillaryTable table;
        for (const auto& [kind, name] : c.existing) {
            Ancillary* a = new Ancillary(kind, name);
            // The existing records get a different price, so none of them is a match and a new
            // record has to be made.
            a->setPairValues(other);
            table.add(a);
        }
        int made = table.findOrAdd("Bolt", 1, wanted);
        EXPECT_EQ(made, int(c.existing.size()) + 1);
        EXPECT_STREQ(table.record(made).name.c_str(), c.made);
        EXPECT_DOUBLE_EQ(table.record(made).values[RatePiecePrice], 1);
        // The record may now be called "Bolt(3)", yet asking for "Bolt" finds it and does not add
        // another.
        EXPECT_EQ(table.findOrAdd("Bolt", 1, wanted), made) << "found again by its rates";
    }

    // Rates the kind does not apply are not compared.
    AncillaryTable table;
    // The fifth value is the price per length, which kind 1 does not apply. The 99 is therefore no
    // difference, and "Bolt(4)" is returned as record 1.
    table.add(Make(1, "Bolt(4)", {1, 0, 0, 0, 99}));
    EXPECT_EQ(table.findOrAdd("Bolt", 1, wanted), 1);
}

TEST_F(AncillaryTableTest, TotalsSumEachRecordOnce)
{
    ancillaries().add(Make(1, "Bolt", {2, 3, 5, 7}));
    ancillaries().add(Make(32770, "Sealant", {0, 0, 0, 0, 1}));
    const Ancillary& bolt = ancillaries().record(1);
    const Ancillary& sealant = ancillaries().record(2);
    // Has no number in the table, so adding it to the totals below makes no row.
    const Ancillary outside(1, "Not in the table");

    AncillaryTotals totals;
    // The sealant is used before the bolt although its number is higher, which shows that the rows
    // are not sorted by number.
    sealant.addToTotals(totals, 0, 4, 0, 0);
    // The two calls for the bolt share a row: 2 + 1 = 3 pieces, so price 3 x 2 = 6, weight 3 x 3 =
    // 9, time A 3 x 5 = 15 and time B 3 x 7 = 21.
    bolt.addToTotals(totals, 2, 0, 0, 0);
    bolt.addToTotals(totals, 1, 0, 0, 0);
    outside.addToTotals(totals, 5, 0, 0, 0);
    // An entry that is 0 in everything after its first two arguments changes no sum and adds no
    // row.
    totals.add(1, 1, 0, 0, 0, 0, 0, 0);
    ASSERT_EQ(totals.count(), 2);
    EXPECT_EQ(totals.row(0).index, 2) << "rows in the order of first use";
    EXPECT_DOUBLE_EQ(totals.row(0).price, 4);
    const AncillaryTotal& row = totals.row(1);
    EXPECT_EQ(row.kind, 1);
    EXPECT_DOUBLE_EQ(row.count, 3);
    EXPECT_DOUBLE_EQ(row.price, 6);
    EXPECT_DOUBLE_EQ(row.weight, 9);
    EXPECT_DOUBLE_EQ(row.timeA, 15);
    EXPECT_DOUBLE_EQ(row.timeB, 21);
}

TEST_F(AncillaryTableTest, MergingAcceptsOnlyTheKindAsked)
{
    Database source;
    AncillaryTable& from = *AncillariesOf(source);
    from.add(Make(1, "Bolt"));
    from.add(Make(32775, "Sealant", {0, 0, 0, 0, 0, 0, 0, 2.5}));
    // Has the name of the source's sealant but another kind, so a match by name alone would pick
    // it wrongly.
    ancillaries().add(Make(1, "Sealant"));

    DatabaseMerger merger(source, *db, "JOB1", 0);
    // Record 1 of the source is a bolt of kind 1. Asked for kind 32775, the merger copies nothing
    // and sets the caller's number to 0.
    int wrongKind = 1;
    EXPECT_EQ(merger.resolveAncillary(wrongKind, 32775), 0);
    EXPECT_EQ(wrongKind, 0);
    // The number goes in as the source's and comes back as the target's. Both are 2 here, as the
    // target had one record before, so the description and rate below are what prove the copy.
    int seam = 2;
    merger.resolveAncillary(seam, 32775);
    EXPECT_EQ(seam, 2) << "the kind-1 record of that name is not a match";
    EXPECT_STREQ(ancillaries().record(2).description().c_str(), "Sealant {JOB1}");
    EXPECT_DOUBLE_EQ(ancillaries().record(2).values[RateLengthTimeB], 2.5);

    // Compaction passes every record with its own kind.
    Database compacted;
    DatabaseMerger compaction(*db, compacted, nullptr, 2);
    EXPECT_EQ(ancillaries().mergeAll(compaction), 2);
    EXPECT_EQ(AncillariesOf(compacted)->count(false), 2);
    // The origin is compared without regard to case. The removed record was the last, so its slot
    // goes too and count(true) drops to 1.
    EXPECT_EQ(ancillaries().removeByOrigin("job1"), 1);
    EXPECT_EQ(ancillaries().count(true), 1);

    // Compaction matches by name and rates: a namesake with other prices survives.
    ancillaries().clear();
    ancillaries().add(Make(1, "Bolt", {2}));
    ancillaries().add(Make(1, "Bolt", {3}));
    ancillaries().add(Make(1, "Bolt", {2}));
    // The third record has the name and price of the first and is merged into it; the second, at
    // 3, stays and keeps its number.
    EXPECT_EQ(db->compactTables(), 1);
    ASSERT_EQ(ancillaries().count(true), 2);
    EXPECT_DOUBLE_EQ(ancillaries().record(2).values[RatePiecePrice], 3);
}
