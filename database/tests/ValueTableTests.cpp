// The value table: locating cells in both unit systems, structural edits that keep keys and cells together
// in every layer, and the stored form against bytes built from the layout.

#include "DatabaseTestKit.h"
#include "ValueTableKit.h"

#include "database/Setup.h"
#include "database/ValueTable.h"
#include "foundation/tests/ArchiveTestKit.h"

#include <memory>

using archivetest::Block;
using archivetest::Bytes;
using archivetest::FlatBlock;
using archivetest::Header;
using valuetabletest::RowKeys;

namespace {

constexpr double NoKey = ValueTable::NoKey;

ValueTable Keyed(std::vector<double> columns, std::vector<double> rows)
{
    ValueTable t;
    t.resize(int(columns.size()), int(rows.size()), false);
    for (int c = 0; c < t.columnCount(); ++c)
        t.columnKey(c) = columns[size_t(c)];
    for (int r = 0; r < t.rowCount(); ++r)
        t.rowKey(r) = rows[size_t(r)];
    return t;
}

std::vector<double> ColumnKeys(const ValueTable& t)
{
    std::vector<double> keys;
    for (int c = 0; c < t.columnCount(); ++c)
        keys.push_back(t.columnKey(c));
    return keys;
}

class ValueTableTest : public ::testing::Test {
protected:
    Database db;
    dbtest::Messages messages;
    std::string path = archivetest::ScratchPath("valuetable.bin");
    void SetUp() override
    {
        dbtest::Prepare();
        SetCurrentDatabase(&db);
    }
    void TearDown() override { SetCurrentDatabase(nullptr); }

    std::vector<uint8_t> write(Persistent& object, const std::string& to)
    {
        Archive out(to.c_str(), ArchiveWrite);
        EXPECT_EQ(out.writeObject(&object), 1);
        EXPECT_EQ(out.close(), 1);
        return archivetest::ReadFileBytes(to);
    }
    std::vector<uint8_t> write(Persistent& object) { return write(object, path); }
    // The table read back, or null when the file is refused.
    ValueTable* read(const Bytes& bytes, int* error = nullptr)
    {
        archivetest::WriteFileBytes(path, bytes);
        Archive in(path.c_str(), ArchiveRead);
        auto* table = in.readObjectAs<ValueTable>();
        if (error)
            *error = in.error();
        return table;
    }
};

// Each cell tells which keys and layer it belongs to, so any edit that parts a cell from its keys shows.
double Tag(const ValueTable& t, int c, int r, int layer)
{
    return t.columnKey(c) * 1000 + t.rowKey(r) + layer * 0.25;
}

void TagCells(ValueTable& t)
{
    for (int layer = 0; layer < t.layerCount(); ++layer)
        for (int r = 0; r < t.rowCount(); ++r)
            for (int c = 0; c < t.columnCount(); ++c)
                t.cell(c, r, layer) = Tag(t, c, r, layer);
}

// Every cell still carries its keys' tag; the cells of an inserted key (key 0) are 0 instead.
void ExpectCellsFollowKeys(const ValueTable& t)
{
    for (int layer = 0; layer < t.layerCount(); ++layer)
        for (int r = 0; r < t.rowCount(); ++r)
            for (int c = 0; c < t.columnCount(); ++c) {
                bool inserted = t.columnKey(c) == 0 || t.rowKey(r) == 0;
                EXPECT_EQ(t.cell(c, r, layer), inserted ? 0.0 : Tag(t, c, r, layer))
                    << "column " << c << " row " << r << " layer " << layer;
            }
}

}  // namespace

TEST_F(ValueTableTest, LocateInBothUnitSystems)
{
    struct Case {
        const char* what;
        int unitSystem;
        std::vector<double> columns, rows;
        double columnValue, rowValue;
        int columnMode, rowMode;
        bool found;
        int column, row;
    };
    const std::vector<double> k102030 = {10, 20, 30};
    const std::vector<double> r123 = {1, 2, 3};
    const Case cases[] = {
        {"at or above, within tolerance", 0, k102030, r123, 20.0004, 2, 1, 0, true, 1, 1},
        {"at or above, past tolerance", 0, k102030, r123, 20.002, 2, 1, 0, true, 2, 1},
        {"above every key", 0, k102030, r123, 31, 2, 1, 0, false, 0, 0},
        {"exact: the last key within tolerance", 0, {10, 10.0005, 20}, r123, 10, 3, 0, 0, true, 1, 2},
        {"exact: no key near", 0, k102030, r123, 15, 3, 0, 0, false, 0, 0},
        {"no row key takes the last row", 0, k102030, r123, 10, NoKey, 0, 1, true, 0, 2},
        {"no column key takes the last column", 0, k102030, r123, NoKey, 1, 1, 1, true, 2, 0},
        {"no key on both axes", 0, k102030, r123, NoKey, NoKey, 1, 1, false, 0, 0},
        {"no key on an empty axis", 0, k102030, {}, 10, NoKey, 0, 0, false, 0, 0},
        {"unknown mode matches nothing", 0, k102030, r123, 20, 2, 2, 0, false, 0, 0},
        {"unsorted keys: the smallest at or above", 0, {30, 20, 25}, r123, 21, 1, 1, 0, true, 2, 0},
        {"equal keys: the first", 0, {20, 20, 30}, r123, 15, 1, 1, 0, true, 0, 0},
        {"imperial: 0.0004 below is past tolerance", 1, k102030, r123, 20.0004, 2, 1, 0, true, 2, 1},
        {"imperial: within tolerance", 1, k102030, r123, 20.00004, 2, 1, 0, true, 1, 1},
        {"imperial: exact takes the only near key", 1, {10, 10.0005, 20}, r123, 10, 3, 0, 0, true, 0, 2},
        {"imperial: rows at or above", 1, k102030, {1, 2, 3}, 30, 2.00004, 0, 1, true, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db.setup().unitSystem = c.unitSystem;
        ValueTable t = Keyed(c.columns, c.rows);
        int column = -7, row = -7;
        EXPECT_EQ(t.locate(column, row, c.columnValue, c.rowValue, c.columnMode, c.rowMode), c.found);
        if (c.found) {
            EXPECT_EQ(column, c.column);
            EXPECT_EQ(row, c.row);
        } else {
            EXPECT_EQ(column, -7) << "nothing given back without a match";
        }
    }
}

TEST_F(ValueTableTest, EditsKeepKeysAndCellsTogetherInEveryLayer)
{
    struct Case {
        const char* what;
        void (*edit)(ValueTable&);
        std::vector<double> columns, rows;
    };
    const Case cases[] = {
        {"insert a column inside", [](ValueTable& t) { t.insertColumn(1, 0); }, {1, 0, 2, 3}, {10, 20, 30}},
        {"insert a column past the end appends", [](ValueTable& t) { t.insertColumn(9, 0); }, {1, 2, 3, 0}, {10, 20, 30}},
        {"insert a row first", [](ValueTable& t) { t.insertRow(0, 0); }, {1, 2, 3}, {0, 10, 20, 30}},
        {"insert a row below 0 appends", [](ValueTable& t) { t.insertRow(-1, 0); }, {1, 2, 3}, {10, 20, 30, 0}},
        {"remove the middle column", [](ValueTable& t) { EXPECT_TRUE(t.removeColumns(1, 1)); }, {1, 3}, {10, 20, 30}},
        {"remove the first two rows", [](ValueTable& t) { EXPECT_TRUE(t.removeRows(0, 2)); }, {1, 2, 3}, {30}},
        {"remove every column", [](ValueTable& t) { EXPECT_TRUE(t.removeColumns(0, 3)); }, {}, {10, 20, 30}},
        {"move the first two columns right", [](ValueTable& t) { EXPECT_TRUE(t.moveColumns(1, 0, 2)); }, {3, 1, 2}, {10, 20, 30}},
        {"move the last row up two", [](ValueTable& t) { EXPECT_TRUE(t.moveRows(-2, 2, 1)); }, {1, 2, 3}, {30, 10, 20}},
        {"move rows 1-2 left", [](ValueTable& t) { EXPECT_TRUE(t.moveRows(-1, 1, 2)); }, {1, 2, 3}, {20, 30, 10}},
        {"grow keeping", [](ValueTable& t) { t.grow(1, -1, true); }, {1, 2, 3, 0}, {10, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ValueTable t = Keyed({1, 2, 3}, {10, 20, 30});
        t.addLayer(-1);
        t.addLayer(-1);
        TagCells(t);
        c.edit(t);
        EXPECT_EQ(ColumnKeys(t), c.columns);
        EXPECT_EQ(RowKeys(t), c.rows);
        EXPECT_EQ(t.layerCount(), 3);
        ExpectCellsFollowKeys(t);
    }
}

TEST_F(ValueTableTest, RefusedEditsLeaveTheTableAsItWas)
{
    struct Case {
        const char* what;
        bool (*edit)(ValueTable&);
    };
    const Case cases[] = {
        {"removing 2 from column 2 of 3", [](ValueTable& t) { return t.removeColumns(2, 2); }},
        {"removing from a column past the end", [](ValueTable& t) { return t.removeColumns(3, 1); }},
        {"removing no rows", [](ValueTable& t) { return t.removeRows(0, 0); }},
        {"removing from a negative row", [](ValueTable& t) { return t.removeRows(-1, 1); }},
        {"moving by 0", [](ValueTable& t) { return t.moveColumns(0, 0, 1); }},
        {"moving the last column right", [](ValueTable& t) { return t.moveColumns(1, 2, 1); }},
        {"moving the first row up", [](ValueTable& t) { return t.moveRows(-1, 0, 1); }},
        {"moving a block longer than the table", [](ValueTable& t) { return t.moveRows(1, 0, 4); }},
        {"removing the only layer", [](ValueTable& t) { return t.removeLayer(0); }},
        {"removing a layer that is not there", [](ValueTable& t) { return t.removeLayer(1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ValueTable t = Keyed({1, 2, 3}, {10, 20, 30});
        TagCells(t);
        EXPECT_FALSE(c.edit(t));
        EXPECT_EQ(ColumnKeys(t), (std::vector<double>{1, 2, 3}));
        EXPECT_EQ(RowKeys(t), (std::vector<double>{10, 20, 30}));
        EXPECT_EQ(t.layerCount(), 1);
        ExpectCellsFollowKeys(t);
    }
}

TEST_F(ValueTableTest, LayersAreAddedCopiedRemovedAndChangedOneOrAllAtATime)
{
    ValueTable t = Keyed({1, 2}, {10});
    t.cell(0, 0) = 5;
    t.cell(1, 0) = -1;
    EXPECT_EQ(t.addLayer(0), 1);
    EXPECT_EQ(t.cell(0, 0, 1), 5) << "a copy of the source layer";
    EXPECT_EQ(t.addLayer(3), 2) << "a source that is not there gives zeros";
    EXPECT_TRUE(t.isZero(2));
    EXPECT_EQ(t.addLayer(-1), 3);
    EXPECT_EQ(t.addLayer(0), -1) << "four layers at most";
    EXPECT_EQ(t.layerCount(), 4);

    t.scale(2, 1);
    t.offset(1, -1);
    EXPECT_EQ(t.cell(0, 0, 0), 6);
    EXPECT_EQ(t.cell(0, 0, 1), 11);
    EXPECT_EQ(t.cell(1, 0, 1), -1);
    EXPECT_EQ(t.cell(1, 0, 3), 1);
    EXPECT_FALSE(t.isZero(-1));
    t.fill(0, 3);
    EXPECT_TRUE(t.isZero(3));

    EXPECT_TRUE(t.removeLayer(1));
    EXPECT_EQ(t.layerCount(), 3);
    EXPECT_EQ(t.cell(0, 0, 1), 1) << "the later layers move down";
    EXPECT_EQ(t.cell(0, 0, 3), 0) << "the freed layer is out of range";

    // Out of range, cells and keys are a zero of the table's own: a write there reaches no cell.
    t.cell(5, 0, 0) = 99;
    t.rowKey(-1) = 99;
    EXPECT_EQ(t.cell(5, 0, 0), 0);
    EXPECT_EQ(t.rowKey(-1), 0);
    EXPECT_EQ(t.cell(0, 0, 0), 6);

    ValueTable copy;
    copy.assign(t);
    EXPECT_EQ(copy.layerCount(), 3);
    EXPECT_EQ(copy.cell(1, 0, 1), 1);
    EXPECT_EQ(copy.cell(0, 0, 0), 6);
    EXPECT_EQ(ColumnKeys(copy), ColumnKeys(t));
}

// Multiplying or shifting a price list must not turn "not available" (Marker) or "no value" into prices.
TEST_F(ValueTableTest, ScaleAndOffsetLeaveTheTwoMarksAlone)
{
    ValueTable t = Keyed({1, 2, 3}, {1});
    t.addLayer(-1);
    const double marks[] = {ValueTable::Marker, ValueTable::NoValue, 10};
    for (int layer = 0; layer < 2; ++layer)
        for (int c = 0; c < 3; ++c)
            t.cell(c, 0, layer) = marks[c];
    t.scale(1.5, -1);
    t.offset(2, 0);
    for (int layer = 0; layer < 2; ++layer) {
        EXPECT_EQ(t.cell(0, 0, layer), ValueTable::Marker);
        EXPECT_EQ(t.cell(1, 0, layer), ValueTable::NoValue);
    }
    EXPECT_EQ(t.cell(2, 0, 0), 17);
    EXPECT_EQ(t.cell(2, 0, 1), 15);
}

namespace {

// The 3 x 2 table with two layers, as the layout stores it.
Bytes StoredThreeByTwo(int layerCount)
{
    Bytes b;
    b.i32(3).i32(2);
    b.f64(10).f64(20).f64(30);
    b.f64(100).f64(200.5);
    b.f64(1).f64(2).f64(3).f64(4).f64(5).f64(ValueTable::Marker);
    b.i32(layerCount);
    if (layerCount > 1)
        b.f64(0.25).f64(0).f64(-1000000).f64(1e6).f64(-7.5).f64(12);
    return b;
}

ValueTable ThreeByTwo()
{
    ValueTable t = Keyed({10, 20, 30}, {100, 200.5});
    const double layer0[] = {1, 2, 3, 4, 5, ValueTable::Marker};
    const double layer1[] = {0.25, 0, -1000000, 1e6, -7.5, 12};
    t.addLayer(-1);
    for (int i = 0; i < 6; ++i) {
        t.cell(i % 3, i / 3, 0) = layer0[i];
        t.cell(i % 3, i / 3, 1) = layer1[i];
    }
    return t;
}

}  // namespace

TEST_F(ValueTableTest, ThreeByTwoWithTwoLayersIsTheGoldenBytesAndWritesAgainUnchanged)
{
    ValueTable table = ThreeByTwo();
    Bytes data = StoredThreeByTwo(2);
    ASSERT_EQ(data.size(), 148u) << "8 + 24 + 16 + 48 + 4 + 48";
    Bytes golden = Header(0).add(Block(ValueTable::TypeId, {data}));
    // Left for the outside check, which compares this file's dump with the one kept beside the tests.
    std::string kept = BINARY_DIR "/database/ValueTable-3x2x2.brx";
    EXPECT_EQ(write(table, kept), golden.v);

    std::unique_ptr<ValueTable> back(read(golden));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->layerCount(), 2);
    EXPECT_EQ(back->cell(2, 1, 0), ValueTable::Marker);
    EXPECT_EQ(back->cell(0, 1, 1), 1e6);
    EXPECT_EQ(back->rowKey(1), 200.5);
    EXPECT_EQ(write(*back), golden.v);
    EXPECT_EQ(messages.count(), 0u);
}

TEST_F(ValueTableTest, OneLayerAndOlderFilesRead)
{
    struct Case {
        const char* what;
        Bytes file;
        int layers;
    };
    Bytes floats;
    floats.i32(3).i32(2);
    for (float v : {10.f, 20.f, 30.f, 100.f, 200.5f, 1.f, 2.f, 3.f, 4.f, 5.f, float(ValueTable::Marker)})
        floats.f32(v);
    Bytes noLayerCount = StoredThreeByTwo(1);
    noLayerCount.v.resize(noLayerCount.size() - 4);
    Bytes oldHeader;
    oldHeader.i32(ArchiveBlockTag);   // part lengths, but 4-byte floats
    const Case cases[] = {
        {"written with one layer", Header(0).add(Block(ValueTable::TypeId, {StoredThreeByTwo(1)})), 1},
        {"ending after the first layer", Header(0).add(Block(ValueTable::TypeId, {noLayerCount})), 1},
        {"4-byte floats", oldHeader.add(Block(ValueTable::TypeId, {floats})), 1},
        {"4-byte floats without part lengths", Bytes().add(FlatBlock(ValueTable::TypeId, floats)), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int error = -1;
        std::unique_ptr<ValueTable> back(read(c.file, &error));
        ASSERT_TRUE(back);
        EXPECT_EQ(error, 0);
        EXPECT_EQ(back->layerCount(), c.layers);
        EXPECT_EQ(ColumnKeys(*back), (std::vector<double>{10, 20, 30}));
        EXPECT_EQ(RowKeys(*back), (std::vector<double>{100, 200.5}));
        EXPECT_EQ(back->cell(1, 1), 5);
        EXPECT_EQ(back->cell(2, 1), ValueTable::Marker) << "the marker survives a float";
        EXPECT_EQ(back->cell(0, 0, 1), 0) << "no second layer";
    }
}

TEST_F(ValueTableTest, CountsThatDoNotFitAreADamagedFileAndNothingComesBack)
{
    struct Case {
        const char* what;
        Bytes data;
    };
    auto withLayers = [](int n) { return StoredThreeByTwo(n); };
    Bytes shortLayer = StoredThreeByTwo(3);
    Bytes hugeSides;
    hugeSides.i32(65536).i32(65536).f64(1).f64(2);
    Bytes thousandSquare;
    thousandSquare.i32(1000).i32(1000).f64(1).f64(2).f64(3);
    Bytes negative;
    negative.i32(-3).i32(2);
    Bytes cellsMissing = StoredThreeByTwo(1);
    cellsMissing.v.resize(8 + 24 + 16 + 40);
    const Case cases[] = {
        {"seven layers", withLayers(7)},
        {"no layer", withLayers(0)},
        {"a negative layer count", withLayers(-2)},
        {"three layers with two stored", shortLayer},
        {"sides whose product passes the bytes left", hugeSides},
        {"a thousand by a thousand in a few bytes", thousandSquare},
        {"a negative column count", negative},
        {"one cell missing", cellsMissing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int error = 0;
        std::unique_ptr<ValueTable> back(read(Header(0).add(Block(ValueTable::TypeId, {c.data})), &error));
        EXPECT_EQ(back, nullptr) << "nothing half read comes back";
        EXPECT_NE(error & ArchiveBadLength, 0);
    }
}

namespace {

// A record that keeps a value table inside its own block, as the time and price tables do.
class TableHolder : public Persistent {
public:
    static constexpr int32_t TypeId = 90990001;
    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override
    {
        archive.ioInt(number);
        table.ioInPlace(archive);
        archive.ioInt(after);
        return archive.endBlock();
    }
    int number = 0;
    int after = 0;
    ValueTable table;
};

}  // namespace

TEST_F(ValueTableTest, EmbeddedInPlaceInAnotherRecord)
{
    RegisterType<TableHolder>(TableHolder::TypeId);
    TableHolder holder;
    holder.number = 7;
    holder.after = 9;
    holder.table = ThreeByTwo();
    Bytes data;
    data.i32(7).add(StoredThreeByTwo(2)).i32(9);
    Bytes golden = Header(0).add(Block(TableHolder::TypeId, {data}));
    EXPECT_EQ(write(holder), golden.v);

    archivetest::WriteFileBytes(path, golden);
    {
        Archive in(path.c_str(), ArchiveRead);
        std::unique_ptr<TableHolder> back(in.readObjectAs<TableHolder>());
        ASSERT_TRUE(back);
        EXPECT_EQ(back->after, 9) << "the fields after the table read where they stand";
        EXPECT_EQ(back->table.cell(2, 1, 1), 12);
    }

    // A damaged table inside a record leaves the record's table as it was.
    Bytes damaged;
    damaged.i32(7).add(StoredThreeByTwo(7)).i32(9);
    archivetest::WriteFileBytes(path, Header(0).add(Block(TableHolder::TypeId, {damaged})));
    Archive in(path.c_str(), ArchiveRead);
    TableHolder again;
    again.table = ThreeByTwo();
    EXPECT_EQ(in.ioObject(&again), 0);
    EXPECT_EQ(again.table.layerCount(), 2);
    EXPECT_EQ(again.table.cell(2, 1, 0), ValueTable::Marker);
}
