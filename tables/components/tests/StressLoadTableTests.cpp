// The stress loading table: its file against the layout built by hand, the cell look-up by size and
// thickness, the loadings by material and gauge, and a damaged file.

#include "StiffeningTestKit.h"

#include "tables/materials/Material.h"

using namespace stiffeningtest;

namespace {

// Adds a material on request only, since the file and cell tests work on records alone and need no
// gauges to look up.
class StressLoadTest : public StiffeningFolderTest {
protected:
    // Material 0 "Galv" with gauges 0.8 (0) and 1.0 (1).
    void addMaterial()
    {
        auto* galv = new Material;
        galv->name = "Galv";
        galv->addGauge(new Gauge(0.8, 22));
        galv->addGauge(new Gauge(1.0, 20));
        MaterialsOf(*db)->addMaterial(galv);
    }
};

// Sizes 500, 1000, 1500 across, thicknesses 0.8 and 1.0 down; layer 0 holds size + thickness, layer 1
// twice that, layer 2 stays 0.
StressLoad* StressLoadings(const char* name)
{
    // The caller owns the record until it hands it to a table's add; CellsBySizeAndThickness keeps
    // it in a unique_ptr instead.
    auto* r = new StressLoad(name);
    r->resize(3, 2, false);
    // The keys have to be set before the cells, whose values are worked out from them.
    for (int c = 0; c < 3; ++c)
        r->columnKey(c) = 500.0 * (c + 1);
    r->rowKey(0) = 0.8;
    r->rowKey(1) = 1.0;
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 2; ++row) {
            r->cell(c, row, 0) = r->columnKey(c) + r->rowKey(row);
            r->cell(c, row, 1) = 2 * (r->columnKey(c) + r->rowKey(row));
        }
    return r;
}

// Written from plain numbers and not from a StressLoad, so a mistake in the record's own storing
// code cannot hide in the expected bytes.
Bytes StressLoadingsBlock(const char* name)
{
    Bytes table;
    // Column count, row count, column keys, row keys, then the first layer row by row.
    table.i32(3).i32(2).f64(500).f64(1000).f64(1500).f64(0.8).f64(1.0);
    for (double row : {0.8, 1.0})
        for (double c : {500.0, 1000.0, 1500.0})
            table.f64(c + row);
    // The layer count stands after the first layer's cells, not in front of them; the remaining
    // layers follow it.
    table.i32(3);
    for (double row : {0.8, 1.0})
        for (double c : {500.0, 1000.0, 1500.0})
            table.f64(2 * (c + row));
    // Layer 2: 3 columns by 2 rows of zeros.
    for (int i = 0; i < 6; ++i)
        table.f64(0);
    return Block(StressLoad::TypeId, {Bytes().str(name), table});
}

} // namespace

TEST_F(StressLoadTest, FileMatchesItsLayoutAndRoundTripsByteForByte)
{
    db->loaded = 1;
    stressLoading().add(StressLoadings("Galv"));
    stressLoading().add(new StressLoad("Empty"));
    Bytes list;
    list.i32(2).add(StressLoadingsBlock("Galv"));
    // A record without rows or columns still stores its layer count of 3 after the two zero
    // counts.
    list.add(Block(StressLoad::TypeId, {Bytes().str("Empty"), Bytes().i32(0).i32(0).i32(3)}));
    Bytes golden = Header(1).add(Block(StressLoadTable::TypeId, {list}));

    ASSERT_TRUE(stressLoading().save(1));
    EXPECT_EQ(ReadBytes(path("StressLd.brx").c_str()), AsString(golden));
    WriteBytes(GoldenPath("stress", ".golden").c_str(), AsString(golden));

    StressLoadTable again;
    ASSERT_TRUE(again.load(1));
    ASSERT_EQ(again.count(), 2);
    EXPECT_STREQ(again.record(1)->name.c_str(), "Empty");
    EXPECT_EQ(again.record(1)->layerCount(), 3);
    // Column 1500, thickness 1.0, second layer: 2 * (1500 + 1.0) = 3002.
    EXPECT_DOUBLE_EQ(again.record(0)->cell(2, 1, 1), 3002);
    // Saving what was loaded must give the same bytes again, which shows that loading lost
    // nothing.
    ASSERT_TRUE(again.save(1));
    std::string rewritten = ReadBytes(path("StressLd.brx").c_str());
    WriteBytes(GoldenPath("stress", ".rewritten").c_str(), rewritten);
    EXPECT_EQ(rewritten, AsString(golden));
}

TEST_F(StressLoadTest, CellsBySizeAndThickness)
{
    std::unique_ptr<StressLoad> r(StressLoadings("Galv"));
    // Size goes up to the next column: 1001 takes 1500 and 400 takes 500, while 1600 is past the
    // last and has no value. Thickness has to match a row, so 0.9 finds nothing. Both allow a
    // small difference: 1000.0005 still counts as 1000, and 1.0004 as 1.0.
    struct Case {
        double size;
        double thickness;
        double value;
    } cases[] = {{1000, 0.8, 1000.8}, {1000.0005, 0.8, 1000.8}, {1001, 0.8, 1500.8}, {1600, 0.8, StressLoad::NoValue},
                 {400, 1.0, 501}, {1000, 0.9, StressLoad::NoValue}, {1000, 1.0004, 1001}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(r->valueAt(c.thickness, c.size, 0), c.value) << c.size << " x " << c.thickness;
    EXPECT_DOUBLE_EQ(r->valueAt(1.0, 1000, 1), 2002);
}

TEST_F(StressLoadTest, LoadingsByMaterialGaugeAndSize)
{
    addMaterial();
    // The first record of the name lacks the thickness 1.0; the second has it. Another case is another name.
    StressLoad* first = StressLoadings("Galv");
    // Only the key changes; the cells keep the values worked out for 1.0.
    first->rowKey(1) = 1.2;
    stressLoading().add(new StressLoad("galv"));
    stressLoading().add(first);
    StressLoad* second = StressLoadings("Galv");
    // A value the formula cannot give, so a result of 77 can come only from this record.
    second->cell(1, 1, 0) = 77;
    stressLoading().add(second);

    EXPECT_DOUBLE_EQ(stressLoading().loading1(0, 0, 1000), 1000.8) << "the first record has it";
    EXPECT_DOUBLE_EQ(stressLoading().loading1(0, 1, 1000), 77) << "only the second has thickness 1.0";
    EXPECT_DOUBLE_EQ(stressLoading().loading2(0, 0, 1000), 2001.6);
    EXPECT_DOUBLE_EQ(stressLoading().loading1(0, 0, 1600), 0) << "no column";
    EXPECT_DOUBLE_EQ(stressLoading().loading1(0, 5, 1000), 0) << "no such gauge";
    EXPECT_DOUBLE_EQ(stressLoading().loading1(3, 0, 1000), 0) << "no such material";

    // The higher index goes first, since removing 1 would move the record at 2 down to 1.
    stressLoading().remove(2);
    stressLoading().remove(1);
    EXPECT_DOUBLE_EQ(stressLoading().loading1(0, 0, 1000), 0) << "\"galv\" is not \"Galv\"";

    StressLoadTable copy;
    copy.assign(stressLoading());
    EXPECT_EQ(copy.count(), 1);
    // assign makes records of its own, so the two tables do not share pointers.
    EXPECT_NE(copy.record(0), stressLoading().record(0));
}

TEST_F(StressLoadTest, ADamagedFileLeavesTheTableEmptyAndIsSetAside)
{
    db->loaded = 1;
    stressLoading().add(StressLoadings("Galv"));
    ASSERT_TRUE(stressLoading().save(0));
    std::string damaged = ReadBytes(path("StressLd.brx").c_str());
    damaged.resize(damaged.size() - 20);
    WriteBytes(path("StressLd.brx").c_str(), damaged);
    // The message count is compared before and after, because the fixture may already have
    // collected some.
    size_t before = messages.count();
    EXPECT_FALSE(stressLoading().load(0));
    EXPECT_EQ(stressLoading().count(), 0);
    EXPECT_EQ(messages.count(), before + 1) << "damage is told even when the load is not interactive";
    ASSERT_EQ(db->saveAll(), 1);
    // The unreadable file is kept byte for byte under the BAD name, so a save afterwards does not
    // cost the user its contents.
    EXPECT_EQ(ReadBytes(path("StressLd.BAD").c_str()), damaged);

    // Missing: quiet unless interactive.
    DeleteFileA(path("StressLd.brx").c_str());
    before = messages.count();
    EXPECT_FALSE(stressLoading().load(0));
    EXPECT_EQ(messages.count(), before);
}
