// The supplier table: its file in the current and the two older forms, the price look-up with its
// special cells, the measures of a job item, and the look-ups by index and name.

#include "MaterialTestKit.h"

#include "database/ValueTable.h"
#include "foundation/tests/ArchiveTestKit.h"
#include "CostedTestItem.h"
#include "tables/materials/SupplierTable.h"

#include <cmath>

using archivetest::Block;
using archivetest::Bytes;
using archivetest::Header;
using dbtest::ReadBytes;
using dbtest::WriteBytes;
using archivetest::AsString;
using materialtest::GoldenPath;
using materialtest::TableBlock;
using materialtest::MakeMaterial;

namespace {

class SupplierTableTest : public materialtest::RegisteredTableTest<RegisterSupplierTable> {
protected:
    void SetUp() override
    {
        RegisteredTableTest::SetUp();
        materialtest::Fill(materials(), {MakeMaterial("Steel", {{1.0, 20}}), MakeMaterial("Aluminium", {{1.5}}), nullptr,
                                         MakeMaterial("Copper", {{2.0}})});
    }
    SupplierTable& suppliers() { return *SuppliersOf(*db); }
    std::string file() const { return ReadBytes(path("SUPPLIER.BRX").c_str()); }
};

// Keys 100, 200, 300 across and 1000, 2000 down; cell (c, r) = 10 x (c + 1) + (r + 1).
void FillTable(ValueTable& table)
{
    table.resize(3, 2, false);
    for (int c = 0; c < 3; ++c)
        table.columnKey(c) = 100.0 * (c + 1);
    for (int r = 0; r < 2; ++r)
        table.rowKey(r) = 1000.0 * (r + 1);
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 2; ++r)
            table.cell(c, r) = 10.0 * (c + 1) + (r + 1);
}

SupplierItem* MakeItem(const char* code, int columnKind, int rowKind)
{
    SupplierItem* item = new SupplierItem;
    item->code = code;
    item->columnKind = columnKind;
    item->rowKind = rowKind;
    FillTable(item->table(0));
    return item;
}

Bytes ItemFixed(const char* code, double discount, const char* material)
{
    return Bytes().str(code).i32(13).i32(17).i32(0).i32(0xF0000).f64(discount).i32(0).str("note").str("REF-1")
        .i32(1).i32(0).str(material);
}

Bytes ItemBlock(const char* code, const ValueTable& table, std::initializer_list<Bytes> moreLayers)
{
    Bytes rest = TableBlock(table);
    rest.i32(int32_t(moreLayers.size() + 1));
    for (const Bytes& layer : moreLayers)
        rest.add(layer);
    return Block(SupplierItem::TypeId, {ItemFixed(code, 5, ""), rest});
}

} // namespace

TEST_F(SupplierTableTest, CurrentFileWithEmptySlotsRoundTrips)
{
    ValueTable prices;
    FillTable(prices);
    ValueTable second;
    FillTable(second);
    Bytes layer2 = TableBlock(second);
    layer2.f64(12.5).str("Copper");
    Bytes item = ItemBlock("Flex 100", prices, {layer2});
    Bytes itemSlots = Bytes().i32(3).i32(0).add(item).i32(1).i32(0).add(item);
    Bytes first = Block(Supplier::TypeId, {Bytes().str("Acme").f64(7.5), itemSlots});
    Bytes last = Block(Supplier::TypeId, {Bytes().str("Brix").f64(0), Bytes().i32(0)});
    Bytes golden = Header(3);
    golden.add(Block(SupplierTable::TypeId, {Bytes().i32(4).i32(0).add(first).i32(1).i32(0).add(last).i32(1)}));
    WriteBytes(path("SUPPLIER.BRX").c_str(), AsString(golden));

    SupplierTable table;
    ASSERT_TRUE(table.load(1));
    ASSERT_TRUE(table.save());
    WriteBytes(GoldenPath("supplier", ".golden").c_str(), AsString(golden));
    WriteBytes(GoldenPath("supplier", ".rewritten").c_str(), file());
    EXPECT_EQ(file(), AsString(golden)) << "a trailing empty slot is written back as it was read";

    const SupplierItem* read = table.supplierItem(1, 3, true);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(table.supplierItem(1, 2, true), nullptr);
    EXPECT_EQ(read->layerCount(), 2);
    EXPECT_STREQ(read->materialNames[1].c_str(), "Copper");
    EXPECT_DOUBLE_EQ(read->discounts[1], 12.5);
    EXPECT_STREQ(read->reference.c_str(), "REF-1");
    EXPECT_STREQ(table.describe(1, 3).c_str(), "Acme: Flex 100");
    EXPECT_STREQ(table.describe(1, 2).c_str(), "Acme");
    EXPECT_STREQ(table.describe(2, 1).c_str(), "");
}

TEST_F(SupplierTableTest, OlderFilesLoad)
{
    ValueTable prices;
    FillTable(prices);
    Bytes item = ItemBlock("Bend 90", prices, {});

    // Type 2: suppliers and items as bare counted lists.
    Bytes supplier = Block(Supplier::TypeId, {Bytes().str("Old & Co").f64(3), Bytes().i32(2).add(item).add(item)});
    Bytes type2 = Header(2);
    type2.add(Block(SupplierTable::TypeId, {Bytes().i32(1).add(supplier)}));
    WriteBytes(path("SUPPLIER.BRX").c_str(), AsString(type2));
    ASSERT_TRUE(suppliers().load(1));
    ASSERT_EQ(suppliers().count(true), 1);
    EXPECT_EQ(suppliers().record(1, true)->itemSlots(), 2);

    // Type 1: one list of items, which becomes a supplier only when it holds any.
    struct Case {
        int items;
        int suppliers;
    };
    for (Case c : {Case{2, 1}, Case{0, 0}}) {
        Bytes list = Bytes().i32(c.items);
        for (int i = 0; i < c.items; ++i)
            list.add(item);
        Bytes type1 = Header(1);
        type1.add(Block(SupplierTable::TypeId, {list}));
        WriteBytes(path("SUPPLIER.BRX").c_str(), AsString(type1));
        EXPECT_TRUE(suppliers().load(1));
        EXPECT_EQ(suppliers().count(false), c.suppliers) << c.items << " items";
    }
}

TEST_F(SupplierTableTest, NotAvailableCellsOfOlderListsAreMarkedInTheFirstLayerOnly)
{
    SupplierItem* item = MakeItem("Grille", 13, 17);
    item->table(0).cell(1, 1) = 2500000;
    int layer = item->addLayer("Copper", 0, 0);
    Supplier* supplier = new Supplier("Acme");
    supplier->addItem(item);
    suppliers().add(supplier);
    ASSERT_TRUE(suppliers().save());

    SupplierTable table;
    ASSERT_TRUE(table.load(1));
    const SupplierItem* read = table.supplierItem(1, 1, true);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->table(0).cell(1, 1), NotAvailablePrice);
    EXPECT_EQ(read->table(layer).cell(1, 1), 2500000);
}

TEST_F(SupplierTableTest, PricesFromTheTable)
{
    SupplierItem item;
    FillTable(item.table(0));
    item.columnKind = 13;
    item.rowKind = 17;
    item.discounts[0] = 10;
    item.addLayer("Steel", 0, 0);
    item.table(1).fill(99, 0);
    item.table(0).cell(2, 1) = NotAvailablePrice;

    struct Case {
        const char* what;
        int columnKind;
        double x, y;
        int material;
        bool discount;
        double expected;
    };
    const Case cases[] = {
        {"at or below the keys", 13, 150, 1000, -1, false, 21},
        {"0.0004 above a key still selects it", 13, 200.0004, 1000, -1, false, 21},
        {"above the largest key", 13, 301, 1000, -1, false, 0},
        {"less the discount", 13, 150, 2000, -1, true, 22 * 0.9},
        {"column kind 0 takes the last column", 0, 150, 1000, -1, false, 31},
        {"not available stays, discount or not", 13, 300, 2000, -1, true, NotAvailablePrice},
        {"an empty first material name wins over an exact later one", 13, 100, 1000, 0, false, 11},
        {"an empty material slot has no layer", 13, 100, 1000, 2, false, 0},
        {"no measure on both axes", 13, NoMeasure, NoMeasure, -1, false, 0},
    };
    for (const Case& c : cases) {
        item.columnKind = c.columnKind;
        EXPECT_DOUBLE_EQ(item.price(c.x, c.y, c.material, c.discount), c.expected) << c.what;
    }
}

TEST_F(SupplierTableTest, MeasuresOfAJobItem)
{
    materialtest::TestItem job;
    job.width = 300;
    job.depth = 400;
    job.length = 1500;
    job.parameters = {11, 22};
    job.connections = {250, 150};
    job.material = 0;
    job.gauge = 0;
    struct Case {
        int kind;
        double expected;
    };
    for (Case c : {Case{13, 400}, Case{14, 300}, Case{15, 700}, Case{19, 1400}, Case{16, 500}, Case{17, 1500},
                   Case{2, 22}, Case{3, 0}, Case{7, 250}, Case{8, 150}, Case{9, NoMeasure}, Case{6, 1.0},
                   Case{20, 20}, Case{18, NoMeasure}, Case{99, NoMeasure}})
        EXPECT_DOUBLE_EQ(SupplierItem::measure(c.kind, job, UnitCodeUnset), c.expected) << "kind " << c.kind;
    EXPECT_DOUBLE_EQ(SupplierItem::measure(17, job, UnitCode(0x100)), 1.5) << "millimetres into metres";

    SupplierItem item;
    FillTable(item.table(0));
    item.columnKind = 14;
    item.rowKind = 17;
    EXPECT_DOUBLE_EQ(item.priceFor(job, false), 32);
}

TEST_F(SupplierTableTest, LookUpsByIndexAndName)
{
    SupplierTable& table = suppliers();
    Supplier* acme = new Supplier("Acme");
    acme->addItem(MakeItem("Flex", 13, 0));
    Supplier* brix = new Supplier("Brix");
    brix->addItem(MakeItem("Bend", 13, 0));
    brix->addItem(MakeItem("Flex", 13, 0));
    table.add(acme);
    table.add(new Supplier("gap"));
    table.add(brix);
    table.remove(2);

    EXPECT_STREQ(table.record(5, false)->name.c_str(), "None*");
    EXPECT_STREQ(table.record(0, false)->name.c_str(), "None");
    EXPECT_EQ(table.record(2, true), nullptr);
    EXPECT_STREQ(table.supplierItem(1, 9, false)->code.c_str(), "None");

    struct Case {
        const char* supplier;
        const char* code;
        int expectSupplier, expectItem;
    };
    for (Case c : {Case{"brix", "flex", 3, 2}, Case{"", "bend", 3, 1}, Case{"", "FLEX", 1, 1},
                   Case{"Acme", "Bend", 1, 0}, Case{"", "", 0, 0}, Case{"Nobody", "Flex", 0, 0}}) {
        int s = -1, i = -1;
        table.findByNames(c.supplier, c.code, s, i);
        EXPECT_EQ(s, c.expectSupplier) << c.supplier << "/" << c.code;
        EXPECT_EQ(i, c.expectItem) << c.supplier << "/" << c.code;
    }

    SupplierItem wanted;
    wanted.reference = "ref  7";
    brix->itemOrNull(2)->reference = "REF 7";
    EXPECT_EQ(brix->findMatching(&wanted), 2) << "by reference, ignoring case and runs of blanks";
    wanted.reference = "";
    wanted.code = "Bend";
    EXPECT_EQ(brix->findMatching(&wanted), 1);

    EXPECT_TRUE(table.remove(3));
    EXPECT_EQ(table.count(true), 1) << "the last supplier gone drops the empty slot before it";
    EXPECT_EQ(table.firstIndex(), 1);
}

TEST_F(SupplierTableTest, AnUnreadableFileIsSetAsideBeforeTheSave)
{
    WriteBytes(path("SUPPLIER.BRX").c_str(), "not a supplier file at all");
    EXPECT_FALSE(suppliers().load(0));
    EXPECT_FALSE(messages.shown().empty()) << "the damaged file is reported";
    suppliers().add(new Supplier("Acme"));
    ASSERT_TRUE(suppliers().save());
    EXPECT_EQ(ReadBytes(path("SUPPLIER.BAD").c_str()), "not a supplier file at all");

    db->loaded = 0;
    EXPECT_FALSE(suppliers().save()) << "nothing written before the database is loaded";
}
