// The specification table: its file against the layout built by hand (read, written again, cmp), a damaged
// file set aside with nothing imported over it, the slot rules and look-ups, the import of the older
// material file's specifications (from a file built by a Python generator), the row look-up, and the merge
// comparison and remapping.

#include "SpecTableTestKit.h"

#include "foundation/Dictionary.h"
#include "tables/components/Connector.h"
#include "tables/components/Seam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace spectest;
using dbtest::ReadBytes;
using dbtest::WriteBytes;

namespace {

// BINARY_DIR has to be a string literal, because it is joined to the folder's literal at compile
// time. The fixtures are looked up in the build folder, not the test's own folder.
std::string SpecInfFixture(const char* name)
{
    return std::string(BINARY_DIR "/tables/further/inf/") + name;
}

class SpecTableTest : public SpecFolderTest {
protected:
    // Galvanised (gauges 0.8, 1.0, 1.5) and Aluminium (1.5, 2.0); seams at 1, 25 and 46 only.
    void fillImportTables()
    {
        // The order fixes the material numbers that the imported rows are checked against:
        // Galvanised is 0 and Aluminium is 1. A gauge is also named by its place in its material's
        // list, so gauge 1 of Galvanised is 1.0 and gauge 0 of Aluminium is 1.5.
        materialtest::Fill(materials(), {materialtest::MakeMaterial("Galvanised", {{0.8}, {1.0}, {1.5}}),
                                         materialtest::MakeMaterial("Aluminium", {{1.5}, {2.0}})});
        SeamTable& seams = *SeamsOf(*db);
        // All 46 slots are filled first, so that the loop number and the seam number agree. Adding
        // just three seams would not put them at 1, 25 and 46.
        for (int i = 1; i <= 46; ++i)
            seams.add(new Seam("S"));
        // Seam 45 has to be missing: one imported oval row asks for it and is expected to fall
        // back to the round seam 25, while another finds its seam at 46.
        for (int i = 2; i <= 45; ++i)
            if (i != 25)
                seams.remove(i);
    }
    // Puts a fixture in the test folder under the one name the import reads. A second call
    // replaces the first file, which lets a test import from two fixtures in turn.
    void useInf(const char* fixture)
    {
        WriteBytes(path("material.inf").c_str(), ReadBytes(SpecInfFixture(fixture).c_str()));
    }
};

// The record index counts from 1 and the row from 0. The row must exist, since the pointer is
// dereferenced unchecked; the tests check the number of rows, or know it, before they come here.
const ParameterList& Row(const SpecTable& table, int index, int row)
{
    return *table.record(index).list(row);
}

}  // namespace

// ------------------------------------------------------------------------------------------------
// The file

TEST_F(SpecTableTest, FileReadsAndWritesItsLayoutByteForByte)
{
    // The arguments after the name are the short name, the set's mode and its origin, then one
    // list of key and value pairs for each row. The second row gives 2003 and the first does not,
    // so both a stored value and a default are read back.
    const Bytes low = SpecBlock("Low pressure", "LP", 0, "", {
        {{1000, 2}, {3000, 0}, {1001, 300}, {3001, 1}, {2000, 2}, {2001, 1}},
        {{1000, 6}, {3000, 0}, {1001, 600}, {3001, 2}, {2000, 3}, {2003, 4}, {1005, 1}},
    });
    const Bytes medium = SpecBlock("Medium", "MP", 3, "J7", {
        {{1000, 2}, {3000, 1}, {1001, 600}, {1003, 300}, {1004, 1000}, {3003, 1200}, {3019, 12.5}},
        {{1000, 2}, {3000, 1}, {1001, 600}, {1003, 600}, {1004, 2000}, {3014, 2}, {3015, 1500}},
        {{1000, 4}, {3000, 1}, {1001, 800}, {2002, 3}, {3016, 1}},
    });
    // The null block is an empty slot in the file. It makes Medium record 3 instead of 2, and it
    // explains the two counts below: 3 with holes, 2 without.
    const Bytes golden = SpecsFile({&low, nullptr, &medium});
    WriteBytes(path("Specs.BRX").c_str(), archivetest::AsString(golden));
    // A second copy goes outside the test folder, next to the rewritten file saved further down,
    // so that the two can still be compared once the test is over.
    WriteBytes(furthertest::FurtherGoldenPath("Specs", ".golden").c_str(), archivetest::AsString(golden));

    ASSERT_TRUE(specs().load(1));
    EXPECT_EQ(specs().count(true), 3);
    EXPECT_EQ(specs().count(false), 2);
    EXPECT_EQ(specs().recordOrNull(2), nullptr) << "the hole stays a hole";
    EXPECT_STREQ(specs().record(3).displayName().c_str(), "Medium {J7}");
    EXPECT_EQ(specs().record(3).mode, 3);
    EXPECT_EQ(specs().record(1).listCount(), 2);
    EXPECT_EQ(Row(specs(), 1, 1).valueOf(2003), 4);
    EXPECT_EQ(Row(specs(), 1, 0).valueOf(2003), -1000000) << "the default of 2003";
    EXPECT_EQ(Row(specs(), 3, 0).valueOf(3019), 12.5);
    EXPECT_EQ(Row(specs(), 3, 1).valueOf(1004), 2000);

    ASSERT_TRUE(specs().save());
    // The bytes are read back from disk after the save. Comparing whole files also covers the
    // hole, the order of the keys and the values that no look-up above asks for.
    const std::string rewritten = ReadBytes(path("Specs.BRX").c_str());
    WriteBytes(furthertest::FurtherGoldenPath("Specs", ".rewritten").c_str(), rewritten);
    EXPECT_EQ(rewritten, archivetest::AsString(golden));
}

TEST_F(SpecTableTest, ADamagedFileIsSetAsideAndNothingIsImportedOverIt)
{
    // An importable older file is put in place on purpose. With no Specs.BRX the same set-up gives
    // six specifications and message 1444, so their absence here is due to the damaged file and
    // not to a lack of anything to import.
    fillImportTables();
    useInf("specs.inf");
    const Bytes low = SpecBlock("Low pressure", "LP", 0, "", {{{1000, 2}}});
    std::string damaged = archivetest::AsString(SpecsFile({&low}));
    // Cutting 30 bytes off the end leaves a file that starts correctly and stops too early, so the
    // loader may already have read something before it meets the damage.
    damaged.resize(damaged.size() - 30);
    WriteBytes(path("Specs.BRX").c_str(), damaged);

    EXPECT_FALSE(specs().load(0));
    EXPECT_EQ(specs().count(true), 0) << "nothing half-read, nothing imported";
    EXPECT_FALSE(messages.showed(1444)) << "the older file is not imported beside a damaged one";

    // Saving after the failed load must not cost the user the old bytes. The backup is looked for
    // only after this save, so the check holds whether the file is moved during the load or during
    // the save.
    specs().add(new ParameterSet(0, "New"));
    ASSERT_TRUE(specs().save());
    EXPECT_EQ(ReadBytes(path("Specs.BAD").c_str()), damaged) << "the damaged file kept as it was";
    ASSERT_TRUE(specs().load(0));
    EXPECT_STREQ(specs().record(1).name.c_str(), "New");
}

// ------------------------------------------------------------------------------------------------
// Slots and look-ups

TEST_F(SpecTableTest, SlotsNoneRecordAndLookUps)
{
    SpecTable& t = specs();
    auto* low = new ParameterSet(0, "Low pressure", "LP");
    AddRow(*low, {{1000, 2}, {3000, 1}});
    AddRow(*low, {{1000, 4}, {3000, 2}});
    auto* high = new ParameterSet(0, "High", "HP");
    AddRow(*high, {{1000, 2}, {3000, 2}});
    // The first argument is the kind. This set of kind 5 shares its name with a specification and
    // is added first, so it takes slot 1 and would win any look-up that forgot to check the kind.
    auto* other = new ParameterSet(5, "Low pressure");
    other->insertList(-1);
    EXPECT_EQ(t.add(other), 1);
    EXPECT_EQ(t.add(low), 2);
    EXPECT_EQ(t.add(high), 3);

    const std::string none = TheDictionary().text(162);
    EXPECT_EQ(t.record(0).name.c_str(), none) << "message 162 without a star";
    EXPECT_EQ(t.record(5).name.c_str(), none + "*");
    EXPECT_EQ(t.record(5).listCount(), 0);
    EXPECT_EQ(t.record(5, true), nullptr);
    EXPECT_EQ(t.indexOf(high), 3);
    // A look-up by name ignores case and also ignores the kind, so it stops at slot 1, the kind-5
    // set. Callers that need a specification have to filter by kind themselves.
    EXPECT_EQ(t.findByName("LOW PRESSURE"), 1);
    // The arguments are kind, key and value. Kind 0 skips slot 1, kind -1 accepts any kind, and
    // key 0 puts no condition on the rows. With 3000 and 2 it is the second row of slot 2 that
    // matches; no row has 1000 equal to 8, so the last search gives 0.
    EXPECT_EQ(t.findFirst(0, 0, 0), 2);
    EXPECT_EQ(t.findFirst(-1, 0, 0), 1);
    EXPECT_EQ(t.findFirst(0, 3000, 2), 2);
    EXPECT_EQ(t.findFirst(0, 1000, 8), 0);

    // Shape and material may come from different rows; the kind-5 namesake never counts.
    struct Case {
        const char* name;
        int shapeType;
        int material;
        int expected;
    } cases[] = {
        {"low pressure", 1, 1, 2}, {"Low pressure", 2, 1, 2}, {"Low pressure", 1, 2, 2},
        {"Low pressure", 3, 1, 0}, {"Low pressure", 1, 3, 0}, {"high", 1, 2, 3},
        {"High", 2, 2, 0},         {"Nobody", 1, 1, 0},
    };
    // Shape type 2 with material 1 finds slot 2 although no single row has both: its second row
    // has shape bit 4 and its first row has material 1. Shape type 3 needs bit 8, which neither
    // row has, so the result is 0.
    for (const Case& c : cases)
        EXPECT_EQ(t.findForImport(c.name, c.shapeType, c.material), c.expected) << c.name << " " << c.shapeType;
    // Types 1 to 4 give 1 shifted left by the type, so type 3 gives 8. Any other type tested gives
    // 0, including type 0, where a plain shift would give 1. The first pair is spelled out so that
    // the bare braces after it can be read as the same type.
    for (auto [type, bit] : {std::pair{1, 2}, {2, 4}, {3, 8}, {4, 16}, {0, 0}, {5, 0}, {-1, 0}})
        EXPECT_EQ(SpecTable::shapeBit(type), bit) << type;

    // Removing a record from the middle leaves a hole, so the records behind it keep their numbers
    // and the length stays 3. Removing the same slot again reports false.
    EXPECT_TRUE(t.remove(2));
    EXPECT_FALSE(t.remove(2));
    EXPECT_EQ(t.count(true), 3);
    EXPECT_EQ(t.add(new ParameterSet(0, "Again")), 2) << "the hole is filled";
    EXPECT_TRUE(t.remove(3));
    EXPECT_EQ(t.count(true), 2) << "a last record's removal shortens the list";

    // The two origins differ only in case and both records go, so origins are compared without
    // case. "Mine" has no origin and sits in slot 3, which keeps the list at length 3 with two
    // holes in front of it.
    t.recordOrNull(1)->origin = "J1";
    t.recordOrNull(2)->origin = "j1";
    t.add(new ParameterSet(0, "Mine"));
    EXPECT_EQ(t.deleteByOrigin("J1"), 2);
    EXPECT_EQ(t.count(true), 3);
    EXPECT_EQ(t.count(false), 1);
}

// ------------------------------------------------------------------------------------------------
// The older material file

TEST_F(SpecTableTest, ImportsTheOlderMaterialFilesSpecificationsWhenTheFileIsMissing)
{
    fillImportTables();
    useInf("specs.inf");
    ASSERT_TRUE(specs().load(0));

    const SpecTable& t = specs();
    // The message below reports seven blocks but the table has six records, because the Low
    // pressure blocks of Galvanised and Aluminium end up in one specification. This is an
    // assertion that stops the test, since the records are read by number afterwards.
    ASSERT_EQ(t.count(true), 6);
    EXPECT_STREQ(t.record(4).name.c_str(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123") << "a length past the field stops at it";
    EXPECT_STREQ(t.record(5).name.c_str(), "Next");
    EXPECT_STREQ(t.record(1).name.c_str(), "Low pressure");
    EXPECT_STREQ(t.record(1).shortName.c_str(), "LP");
    EXPECT_EQ(t.record(1).kind, 0);
    ASSERT_EQ(t.record(1).listCount(), 3) << "two rows of Galvanised (thickness 0 ignored), one of Aluminium";
    struct Expect {
        int spec, row;
        // The shape is the bit and not the type, so type 1 is written 2 and type 4 is written 16.
        // Material and gauge are places counted from 0: spec 1, row 2 is Aluminium with its first
        // gauge, 1.5.
        double shape, material, limit, gauge, connector, seam, stiffener, length, spacing;
    } rows[] = {
        {1, 0, 2, 0, 300, 0, 2, 3, 4, 1200, 600},
        {1, 1, 2, 0, 600, 1, 5, 1, 0, 0, 0},
        {1, 2, 2, 1, 1000, 0, 1, 1, 0, 0, 0},
        {2, 0, 4, 0, 500, 0, 41, 22, 0, 0, 0},
        {3, 0, 8, 0, 0, 0, 85, 25, 0, 0, 0},     // oval seam 45 missing: the round seam 25; a NaN limit is 0
        {3, 1, 8, 0, 0, 0, 85, 46, 0, 0, 0},     // an infinite limit is 0
        {6, 0, 16, 0, 100, 1, 0, 0, 0, 0, 0},    // shape type 4: no connector or seam numbering
    };
    for (const Expect& e : rows) {
        const ParameterList& row = Row(t, e.spec, e.row);
        // Tags a failure with record and row, such as "1/2", since each expectation is run once
        // for every entry in the table.
        const std::string where = std::to_string(e.spec) + "/" + std::to_string(e.row);
        EXPECT_EQ(row.valueOf(1000), e.shape) << where;
        EXPECT_EQ(row.valueOf(3000), e.material) << where;
        EXPECT_EQ(row.valueOf(1001), e.limit) << where;
        EXPECT_EQ(row.valueOf(3001), e.gauge) << where;
        EXPECT_EQ(row.valueOf(2000), e.connector) << where;
        EXPECT_EQ(row.valueOf(2001), e.seam) << where;
        EXPECT_EQ(row.valueOf(3002), e.stiffener) << where;
        EXPECT_EQ(row.valueOf(3004), e.length) << where;
        EXPECT_EQ(row.valueOf(3003), e.spacing) << where;
        // 2003 and 1005 are not among the expected columns. Each imported row must still have them
        // with their template values, which shows that an imported row starts as a full row and
        // not as a bare list of what was read.
        EXPECT_EQ(row.valueOf(2003), -1000000) << where << ": the template's rows";
        EXPECT_EQ(row.valueOf(1005), 255) << where;
    }

    // Exactly one message is expected for the whole import, and the test stops otherwise because
    // the first message is read next.
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages[0].caption, TheDictionary().text(1445));
    // The lines follow the blocks of the file, material by material. The number in brackets is the
    // specification's rows so far, not the rows just added: the last line says x 3 because one
    // Aluminium row joined the two from Galvanised.
    const std::string expected = std::string("7 ") + TheDictionary().text(1444) +
                                 "\n\n"
                                 "S: Low pressure (LP)\n  L: 1, M: \"Galvanised\" (x 2)\n"
                                 "S: Round LP (RLP)\n  L: 2, M: \"Galvanised\" (x 1)\n"
                                 "S: Oval LP (OLP)\n  L: 3, M: \"Galvanised\" (x 2)\n"
                                 "S: ABCDEFGHIJKLMNOPQRSTUVWXYZ0123 ()\n  L: 1, M: \"Galvanised\" (x 1)\n"
                                 "S: Next ()\n  L: 1, M: \"Galvanised\" (x 1)\n"
                                 "S: Other shape (X)\n  L: 4, M: \"Galvanised\" (x 1)\n"
                                 "S: Low pressure (LP)\n  L: 1, M: \"Aluminium\" (x 3)\n";
    EXPECT_EQ(messages[0].text, expected);
    EXPECT_TRUE(exists("Specs.BRX")) << "the imported table is saved";
}

TEST_F(SpecTableTest, ImportAddsToAnExistingSpecificationAndStopsAtAShortBlock)
{
    fillImportTables();
    // This set matches the imported Round LP by name and by its shape, 4, which is type 2. The
    // import therefore adds its row here and makes five new records, giving six in all.
    auto* existing = new ParameterSet(0, "Round LP", "R");
    AddRow(*existing, {{1000, 4}});
    specs().add(existing);
    useInf("specs.inf");
    EXPECT_EQ(specs().importInf(), 7) << "the existing specification still counts";
    EXPECT_EQ(specs().count(true), 6);
    EXPECT_EQ(specs().record(1).listCount(), 2);
    EXPECT_STREQ(specs().record(1).shortName.c_str(), "R") << "an existing record keeps its texts";

    useInf("specs-short.inf");
    // Loading turns to the older file only when Specs.BRX is missing, so any file written earlier
    // in this test has to go first. Deleting a file that does not exist just fails, and the result
    // is not needed.
    DeleteFileA(path("Specs.BRX").c_str());
    ASSERT_TRUE(specs().load(0));
    EXPECT_EQ(specs().count(true), 6) << "the whole first block stays";
    EXPECT_EQ(specs().findByName("Cut off"), 0);
}

// ------------------------------------------------------------------------------------------------
// Rows

TEST_F(SpecTableTest, FindListTakesTheSmallestRowThatHoldsTheDuct)
{
    // The set's mode decides which limits count. This one looks at the first limit, 1001, alone.
    // Each row repeats its limit in 3001, so the result shows which row was taken.
    ParameterSet widths(0, "W");
    for (double limit : {300.0, 600.0, 1000.0})
        AddRow(widths, {{1000, 2}, {3000, 3}, {1001, limit}, {3001, limit}});
    // Mode 1 adds a second limit, 1003. Shape 6 is bits 2 and 4 together, so the same rows serve
    // two shapes, and only for shape 4 is the second size ignored.
    ParameterSet sizes(0, "S");
    sizes.mode = 1;
    AddRow(sizes, {{1000, 6}, {3000, 3}, {1001, 600}, {1003, 300}, {3001, 1}});
    AddRow(sizes, {{1000, 6}, {3000, 3}, {1001, 600}, {1003, 600}, {3001, 2}});
    // Mode 2 adds the measure in 1004, which is also an upper limit: 1500 passes over the row of
    // 1000 and takes the row of 2000.
    ParameterSet measures(0, "M");
    measures.mode = 2;
    AddRow(measures, {{1000, 2}, {3000, 3}, {1001, 1000}, {1004, 1000}, {3001, 1}});
    AddRow(measures, {{1000, 2}, {3000, 3}, {1001, 1000}, {1004, 2000}, {3001, 2}});
    // 1005 is a mask of classes. Mask 1 lets class 1 through and has no bit in common with class
    // 2.
    ParameterSet classes(0, "C");
    AddRow(classes, {{1000, 2}, {3000, 3}, {1001, 1000}, {1005, 1}, {3001, 1}});

    struct Case {
        const char* what;
        const ParameterSet* set;
        int shape, material;
        double first, second, measure;
        int itemClass;
        double gauge;   // the row's 3001; -1 for none
    } cases[] = {
        {"450 takes 600", &widths, 2, 3, 450, 0, 0, 1, 600},
        {"within the tolerance", &widths, 2, 3, 600.0005, 0, 0, 1, 600},
        {"too wide", &widths, 2, 3, 1200, 0, 0, 1, -1},
        {"300 exactly", &widths, 2, 3, 300, 0, 0, 1, 300},
        {"another material", &widths, 2, 2, 450, 0, 0, 1, -1},
        {"a shape of no row", &widths, 8, 3, 450, 0, 0, 1, -1},
        {"500 x 400", &sizes, 2, 3, 500, 400, 0, 1, 2},
        {"500 x 250", &sizes, 2, 3, 500, 250, 0, 1, 1},
        {"500 x 700", &sizes, 2, 3, 500, 700, 0, 1, -1},
        {"round: the first limit only", &sizes, 4, 3, 500, 700, 0, 1, 1},
        {"measure 1500", &measures, 2, 3, 500, 0, 1500, 1, 2},
        {"measure 800", &measures, 2, 3, 500, 0, 800, 1, 1},
        {"measure 2500", &measures, 2, 3, 500, 0, 2500, 1, -1},
        {"class 1", &classes, 2, 3, 500, 0, 0, 1, 1},
        {"class 2 misses mask 1", &classes, 2, 3, 500, 0, 0, 2, -1},
    };
    // For 500 x 400 the first row of sizes holds 500 within 600 but not 400 within 300, so the
    // second row, 600 x 600, is taken and its 3001 is 2. A missing row is turned into -1, a value
    // no row here uses.
    for (const Case& c : cases) {
        const ParameterList* row = SpecTable::findList(*c.set, c.shape, c.material, c.first, c.second, c.measure, c.itemClass);
        EXPECT_EQ(row ? row->valueOf(3001) : -1, c.gauge) << c.what;
    }
    EXPECT_EQ(SpecTable::findList(ParameterSet(-1), 2, 3, 1, 1, 0, 1), nullptr) << "the none record has no rows";
}

// ------------------------------------------------------------------------------------------------
// Merging

TEST_F(SpecTableTest, SameAsByMergeMode)
{
    // The double space and the capitals are deliberate: names must match whatever their case and
    // spacing. Set b differs from a in a row's limit, while twin differs only in the way its texts
    // are written.
    ParameterSet a(0, "Low  Pressure", "LP");
    AddRow(a, {{1000, 2}, {1001, 300}});
    ParameterSet b(0, "low pressure", "LP");
    AddRow(b, {{1000, 2}, {1001, 600}});
    ParameterSet twin(0, "LOW PRESSURE", "lp");
    AddRow(twin, {{1000, 2}, {1001, 300}});
    for (int mode : {0, 2})
        EXPECT_TRUE(a.sameAs(&b, mode)) << "names decide in mode " << mode;
    EXPECT_FALSE(a.sameAs(&b, 1)) << "different rows";
    EXPECT_TRUE(a.sameAs(&twin, 1));
    twin.shortName = "MP";
    EXPECT_FALSE(a.sameAs(&twin, 1)) << "the short name counts in mode 1";
    // This change comes last for b, because the earlier comparisons in modes 0 and 2 need both
    // sets to have the same mode.
    b.mode = 1;
    EXPECT_FALSE(a.sameAs(&b, 0)) << "the set modes differ";
    ParameterSet foreign(5, "Low pressure");
    EXPECT_FALSE(a.sameAs(&foreign, 0));
}

TEST_F(SpecTableTest, AMergedSpecificationNamesTheTargetsRecords)
{
    // The source names Galvanised's 1.0 gauge and the connector "Slip" by other indices than the target.
    Database source;
    // Galvanised is material 1 in the source and 0 in the target, its 1.0 gauge is 1 in the source
    // and 0 in the target, and Slip is connector 2 in the source and 1 in the target. Copying the
    // numbers unchanged would point at the wrong records.
    materialtest::Fill(*MaterialsOf(source), {materialtest::MakeMaterial("Copper", {{2.0}}),
                                              materialtest::MakeMaterial("Galvanised", {{0.8}, {1.0}})});
    ConnectorsOf(source)->add(new RectangularConnector("Flange"));
    ConnectorsOf(source)->add(new RectangularConnector("Slip"));
    materialtest::Fill(materials(), {materialtest::MakeMaterial("Galvanised", {{1.0}})});
    ConnectorsOf(*db)->add(new RectangularConnector("Slip"));

    auto* low = new ParameterSet(0, "Low pressure", "LP");
    AddRow(*low, {{1000, 2}, {3000, 1}, {3001, 1}, {2000, 2}});
    AddRow(*low, {{1000, 2}, {3000, 1}, {3001, 1}, {2000, 2}, {2003, 2}});
    SpecificationsOf(source)->add(low);

    DatabaseMerger merger(source, *db, "J1", 1);
    int index = 1;
    // The index is passed by reference and is rewritten from the source's number to the target's.
    // The copy carries the merger's origin, J1, which shows in its display name.
    ASSERT_EQ(merger.resolveSpecification(index), 1);
    ASSERT_EQ(index, 1);
    const ParameterSet& copy = specs().record(1);
    EXPECT_STREQ(copy.displayName().c_str(), "Low pressure {J1}");
    for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(copy.list(row)->valueOf(3000), 0) << row;
        EXPECT_EQ(copy.list(row)->valueOf(3001), 0) << row;
        EXPECT_EQ(copy.list(row)->valueOf(2000), 1) << row;
    }
    // The default of 2003 is no connector number, so remapping has to leave it alone. The second
    // row does give 2003 as 2, and it becomes 1 like the connector in 2000.
    EXPECT_EQ(copy.list(0)->valueOf(2003), -1000000) << "not given stays not given";
    EXPECT_EQ(copy.list(1)->valueOf(2003), 1);

    // The same specification again matches by its rows' records, read in each database.
    int again = 1;
    // The source row says material 1 and the target row says 0, yet both mean Galvanised, so the
    // set is recognised and no second copy is made, even with another origin.
    DatabaseMerger second(source, *db, "J2", 1);
    second.resolveSpecification(again);
    EXPECT_EQ(again, 1);
    EXPECT_EQ(specs().count(true), 1);

    // A row whose material condition is gone cannot map its gauge.
    ParameterSet lost(0, "Lost");
    ParameterList* row = AddRow(lost, {{3001, 1}, {2000, 2}});
    // Condition 1 of a row is its material. The false leaves the removed object to the caller, who
    // deletes it here. A gauge number means something only within a material, so 3001 keeps its 1
    // and the remapping reports false.
    delete row->conditions.removeAt(1, false);
    DatabaseMerger third(source, *db, "J3", 1);
    EXPECT_FALSE(lost.remapReferences(third));
    EXPECT_EQ(row->valueOf(3001), 1);
    EXPECT_EQ(row->valueOf(2000), 1) << "the other references are mapped all the same";
    // Kind 1 is refused at once with the same result, false.
    ParameterSet splitter(1, "Not a specification");
    EXPECT_FALSE(splitter.remapReferences(third));
}
