// The material table's file: golden bytes built by hand from the layout (read, written again, compared
// here and by cmp afterwards), the older file type, older gauge blocks, defaults, refused saves, damaged
// files and the fall-back to the older material file.

#include "MaterialTestKit.h"

#include "foundation/tests/ArchiveTestKit.h"

#include <random>

using namespace materialtest;
using archivetest::Block;
using archivetest::Bytes;
using archivetest::Header;
using dbtest::ReadBytes;
using dbtest::WriteBytes;

namespace {

// The stored fields of a gauge after thickness, number and sheet sizes.
struct GaugeFields {
    // The defaults are what a plain gauge writes, so a test sets just the fields it cares about.
    // This one is an index into the sheet sizes, counted from 0.
    int32_t selected = 0;
    double price = 0;
    double allowance = 0;
    // Stored as 1, not 0, when nothing sets it; the decoiler below does the same. A reader that
    // filled absent fields with zeros would get both wrong.
    int32_t reserved = 1;
    const char* origin = "";
    double time1 = 0;
    int32_t rate1 = 0;
    double time2 = 0;
    int32_t rate2 = 0;
    double weightPerArea = 0;
    int32_t decoiler = 1;
    double extra1 = 0;
    double extra2 = 0;
};

// Builds the whole gauge as one part, in the order in which the fields are stored. The order is
// the file format, so a field moved here no longer matches files already written.
Bytes GaugeBlock(double thickness, int32_t number, std::initializer_list<Size> sizes, const GaugeFields& f = {})
{
    Bytes part;
    // The number of sizes goes before the sizes themselves, x then y for each: two sizes make a 2
    // followed by four doubles.
    part.f64(thickness).i32(number).i32(int32_t(sizes.size()));
    for (const Size& s : sizes)
        part.f64(s.x).f64(s.y);
    part.i32(f.selected).f64(f.price).f64(f.allowance).i32(f.reserved).str(f.origin).f64(f.time1).i32(f.rate1);
    part.f64(f.time2).i32(f.rate2).f64(f.weightPerArea).i32(f.decoiler).f64(f.extra1).f64(f.extra2);
    return Block(Gauge::TypeId, {part});
}

// Two parts: texts and density, then gauges, kind and origin. The gauges come ready-made from
// Slots, with their empty flags, so this fits the present file type only.
Bytes MaterialBlock(const char* name, const char* description, const char* legacy, double density, const Bytes& gauges,
                    int32_t kind, const char* origin)
{
    return Block(Material::TypeId, {Bytes().str(name).str(description).str(legacy).f64(density),
                                    Bytes().add(gauges).i32(kind).str(origin)});
}

Bytes FacingBlock(const char* name, const char* origin, double cost, double time, int32_t rate, int32_t option)
{
    return Block(Facing::TypeId, {Bytes().str(name).str(origin).f64(cost).f64(time).i32(rate).i32(option)});
}

// File type 2: materials, the two reserved words and facings, each in a part of its own. Both
// lists are passed in as slots.
Bytes TableFile(const Bytes& materials, const Bytes& facings)
{
    return Header(2).add(Block(MaterialTable::TypeId, {materials, Bytes().i32(0).i32(0), facings}));
}

// Galvanised (1.0 with two sheet sizes, an empty gauge slot, 1.2 merged in from JOB1), an empty material
// slot, and an insulation with one gauge; no facings.
void FillSlotsGolden(MaterialTable& table)
{
    // The thickness -1 tells MakeMaterial to leave that slot empty, so the 1.2 gauge stands at
    // index 2.
    Material* galvanised = MakeMaterial("Galvanised", {{1.0, 20}, {-1}, {1.2, 18, "JOB1"}});
    galvanised->description = "G90";
    galvanised->legacyLabel = "None";
    galvanised->baseDensity = 7850;
    Gauge* first = galvanised->gaugeSlot(0);
    first->sheetSizes = {Size(2500, 1250), Size(3000, 1500)};
    first->selectedSheet = 1;
    first->price = 1.25;
    first->weightPerArea = 7.85;
    first->labourTime1 = 2;
    first->labourRate1 = 1;
    first->labourTime2 = 3;
    first->labourRate2 = 2;
    // Set against the default of 1, so that a reader or writer which skipped the field would be
    // noticed.
    first->decoiler = 0;
    Material* wool = MakeMaterial("Wool", {{25, 0}}, MaterialInsulation, "JOB2");
    Gauge* mat = wool->gaugeSlot(0);
    mat->allowance = 12.5;
    mat->extraLength1 = 4;
    mat->extraLength2 = 5;
    mat->price = 3;
    Fill(table, {galvanised, MakeMaterial("Deleted", {{2.0}}), wool});
    // Removed from the middle on purpose: Wool behind it keeps the slot alive as a hole. An empty
    // slot at the end would be dropped.
    table.removeMaterial(1);
}

// The same table as FillSlotsGolden makes, put together from the layout without the table's own
// code. The two must be changed together, or the comparison of saved bytes fails.
Bytes SlotsGolden()
{
    GaugeFields first;
    first.selected = 1;
    first.price = 1.25;
    first.weightPerArea = 7.85;
    first.time1 = 2;
    first.rate1 = 1;
    first.time2 = 3;
    first.rate2 = 2;
    first.decoiler = 0;
    GaugeFields merged;
    merged.origin = "JOB1";
    GaugeFields mat;
    mat.allowance = 12.5;
    mat.extra1 = 4;
    mat.extra2 = 5;
    mat.price = 3;
    Bytes g1 = GaugeBlock(1.0, 20, {Size(2500, 1250), Size(3000, 1500)}, first);
    Bytes g2 = GaugeBlock(1.2, 18, {}, merged);
    // A null pointer in the list stands for the empty gauge slot. The 0 behind the gauges is the
    // sheet kind; Wool below has 1 for insulation.
    Bytes galvanised = MaterialBlock("Galvanised", "G90", "None", 7850, Slots({&g1, nullptr, &g2}), 0, "");
    Bytes g3 = GaugeBlock(25, 0, {}, mat);
    Bytes wool = MaterialBlock("Wool", "", "", 0, Slots({&g3}), 1, "JOB2");
    return TableFile(Slots({&galvanised, nullptr, &wool}), Slots({}));
}

class MaterialFile : public MaterialFolderTest {
protected:
    void SetUp() override
    {
        MaterialFolderTest::SetUp();
        // A table refuses to save while its database counts as not loaded, so without this the
        // saves in these tests would fail.
        db->loaded = 1;
    }
    std::string file() const { return ReadBytes(path("Material.BRX").c_str()); }

    // Reads the golden bytes as Material.BRX and writes the table again; both go to the golden folder for
    // cmp. Answers the bytes written.
    std::string readAndWriteAgain(const char* name, const Bytes& golden, const Bytes& expected, MaterialTable& table)
    {
        WriteBytes(path("Material.BRX").c_str(), AsString(golden));
        // With no name given, the table takes Material.BRX from the database folder, the file
        // written just above.
        EXPECT_TRUE(table.load(nullptr, 0)) << name;
        EXPECT_TRUE(table.save()) << name;
        std::string written = file();
        // Both files are written before the comparison, so they are there to look at when it
        // fails.
        WriteBytes(GoldenPath(name, ".golden").c_str(), AsString(expected));
        WriteBytes(GoldenPath(name, ".rewritten").c_str(), written);
        EXPECT_EQ(written, AsString(expected)) << name;
        return written;
    }
};

} // namespace

TEST_F(MaterialFile, EmptySlotsKeepTheIndicesOfTheMaterialsBehindThem)
{
    FillSlotsGolden(materials());
    ASSERT_TRUE(materials().save());
    // Checks the writer alone. The reader is tried next on the hand-built bytes, so a mistake made
    // alike in reading and writing cannot cancel itself out.
    EXPECT_EQ(file(), AsString(SlotsGolden())) << "the table's own bytes against the layout";

    MaterialTable table;
    readAndWriteAgain("slots", SlotsGolden(), SlotsGolden(), table);
    EXPECT_EQ(Names(table), (std::vector<std::string>{"Galvanised", "", "Wool"}));
    EXPECT_STREQ(table.material(2, true)->name.c_str(), "Wool") << "material 2 stays 2";
    EXPECT_EQ(table.material(2, true)->kind, MaterialInsulation);
    const Material& galvanised = *table.material(0, true);
    EXPECT_EQ(galvanised.gaugeCount(), 3);
    EXPECT_EQ(galvanised.gaugeSlot(1), nullptr);
    EXPECT_STREQ(galvanised.gaugeSlot(2)->origin.c_str(), "JOB1");
    // Selected index 1 is the second size, 3000 by 1500. The first would give 2500.
    EXPECT_DOUBLE_EQ(galvanised.gaugeSlot(0)->sheetSize().x, 3000) << "the selected sheet";
    EXPECT_EQ(galvanised.gaugeSlot(0)->decoiler, 0);
    EXPECT_DOUBLE_EQ(table.gauge(2, 0)->allowance, 12.5);
}

TEST_F(MaterialFile, TrailingEmptySlotsAreNotWritten)
{
    Bytes g = GaugeBlock(1.0, 0, {});
    Bytes kept = MaterialBlock("Kept", "", "", 0, Slots({&g}), 0, "");
    Bytes expected = TableFile(Slots({&kept}), Slots({}));

    Fill(materials(), {MakeMaterial("Kept", {{1.0}, {-1}, {-1}}), MakeMaterial("B", {}), MakeMaterial("C", {})});
    // The order matters. Removing B while C is still behind it leaves a hole, and removing C then
    // drops both slots. The other way round no hole would ever arise.
    materials().removeMaterial(1);
    materials().removeMaterial(2);
    EXPECT_EQ(materials().materialCount(), 1) << "removing the last material drops the empty slots before it";
    ASSERT_TRUE(materials().save());
    EXPECT_EQ(file(), AsString(expected));
}

TEST_F(MaterialFile, AFileOfTypeOneReadsIntoTheSameObjects)
{
    // Type 1: the materials as a count and blocks without empty flags, the reserved words in the same
    // part; a material's texts, gauges, kind and origin in one part, its gauges without flags.
    GaugeFields merged;
    merged.origin = "JOB1";
    // The gauge blocks serve for the old file and for the expected one, since the two types differ
    // in what surrounds a gauge and not in the gauge itself.
    Bytes g1 = GaugeBlock(1.0, 20, {Size(2500, 1250)});
    Bytes g2 = GaugeBlock(1.2, 18, {}, merged);
    Bytes galvanised = Block(Material::TypeId, {Bytes().str("Galvanised").str("G90").str("None").f64(7850)
                                                    .i32(2).add(g1).add(g2).i32(0).str("")});
    Bytes wool = Block(Material::TypeId, {Bytes().str("Wool").str("").str("").f64(0).i32(0).i32(1).str("")});
    // The two reserved words follow the materials within the first part, so this table has two
    // parts where type 2 has three.
    Bytes olderFile = Header(1).add(Block(MaterialTable::TypeId, {
        Bytes().i32(2).add(galvanised).add(wool).i32(0).i32(0),
        Slots({}),
    }));

    Bytes expectedGalvanised = MaterialBlock("Galvanised", "G90", "None", 7850, Slots({&g1, &g2}), 0, "");
    Bytes expectedWool = MaterialBlock("Wool", "", "", 0, Slots({}), 1, "");
    Bytes expected = TableFile(Slots({&expectedGalvanised, &expectedWool}), Slots({}));
    // The old bytes are kept separately, because readAndWriteAgain stores the expected bytes under
    // .golden, not the ones it read.
    WriteBytes(GoldenPath("type1", ".source").c_str(), AsString(olderFile));
    MaterialTable table;
    readAndWriteAgain("type1", olderFile, expected, table);
    EXPECT_EQ(Names(table), (std::vector<std::string>{"Galvanised", "Wool"}));
    EXPECT_STREQ(table.gauge(0, 1)->origin.c_str(), "JOB1");
}

TEST_F(MaterialFile, AnOlderGaugeBlockReadsWithItsLaterFieldsAtTheirDefaults)
{
    // Written before reservedFlag and everything after it existed.
    Bytes older = Block(Gauge::TypeId, {Bytes().f64(0.8).i32(22).i32(1).f64(2000).f64(1000).i32(0).f64(1.5).f64(0)});
    // The material and table around the short gauge are of the present type. The reader must stop
    // at the end of the gauge's block, or it would take the material's kind and origin for the
    // fields that are lacking.
    Bytes material = MaterialBlock("Steel", "", "", 0, Slots({&older}), 0, "");
    Bytes olderFile = TableFile(Slots({&material}), Slots({}));
    GaugeFields fields;
    fields.price = 1.5;
    Bytes full = GaugeBlock(0.8, 22, {Size(2000, 1000)}, fields);
    Bytes fullMaterial = MaterialBlock("Steel", "", "", 0, Slots({&full}), 0, "");

    MaterialTable table;
    readAndWriteAgain("olderGauge", olderFile, TableFile(Slots({&fullMaterial}), Slots({})), table);
    const Gauge& gauge = *table.gauge(0, 0);
    EXPECT_EQ(gauge.reservedFlag, 1);
    EXPECT_EQ(gauge.decoiler, 1);
    EXPECT_DOUBLE_EQ(gauge.price, 1.5);
    // Three fields in one check: each is expected to be 0, and so is their sum.
    EXPECT_DOUBLE_EQ(gauge.labourTime1 + gauge.weightPerArea + gauge.extraLength2, 0);
    EXPECT_TRUE(gauge.origin.isEmpty());
}

TEST_F(MaterialFile, FacingsWithHolesRoundTrip)
{
    Bytes g = GaugeBlock(1.0, 0, {});
    Bytes steel = MaterialBlock("Steel", "", "", 0, Slots({&g}), 0, "");
    Bytes foil = FacingBlock("Foil", "", 2.5, 1.5, 1, 0);
    Bytes scrim = FacingBlock("Scrim", "JOB1", 0.75, 0.25, 0, 1);
    // Four slots with two holes in the middle. Facings are asked for from 1, so Scrim, the last in
    // this list, is number 4.
    Bytes golden = TableFile(Slots({&steel}), Slots({&foil, nullptr, nullptr, &scrim}));

    MaterialTable table;
    readAndWriteAgain("facings", golden, golden, table);
    EXPECT_EQ(table.facingCount(), 4);
    EXPECT_STREQ(table.extraRecord(4, true)->label().c_str(), "Scrim (JOB1)");
    EXPECT_EQ(table.extraRecord(2, true), nullptr);
    EXPECT_DOUBLE_EQ(table.extraRecord(1, true)->costPerArea, 2.5);
    EXPECT_DOUBLE_EQ(table.extraRecord(1, true)->timePerArea, 1.5);
}

// ------------------------------------------------------------------------------------------------
// Loading without a good file, saving without the right

TEST_F(MaterialFile, WithoutAnyFileTheDefaultMaterialIsSetUp)
{
    struct Case {
        bool imperial;
        // The imperial row is a list of its own, not the metric one converted: 0.6 / 25.4 is about
        // 0.0236, while 0.024 is expected, and the comparison is exact.
        double thicknesses[7];
    } cases[] = {
        {false, {0.6, 0.8, 1.0, 1.2, 1.6, 2.0, 3.0}},
        {true, {0.024, 0.032, 0.039, 0.047, 0.062, 0.079, 0.118}},
    };
    const int numbers[7] = {24, 22, 20, 18, 16, 14, 10};
    for (const Case& c : cases) {
        // The unit is chosen before the load, since that is when the default gauges are made.
        useImperial(c.imperial);
        MaterialTable table;
        size_t before = messages.count();
        // False means that no file was read, not that the table is unusable: the default material
        // is in place all the same.
        EXPECT_FALSE(table.load(nullptr, 0));
        EXPECT_EQ(messages.count(), before) << "a quiet load says nothing of a missing file";
        ASSERT_EQ(Names(table), std::vector<std::string>{TheDictionary().text(134)});
        const Material& m = *table.material(0, true);
        EXPECT_EQ(m.kind, MaterialSheet);
        ASSERT_EQ(m.gaugeCount(), 7);
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(m.gaugeSlot(i)->gaugeNumber, numbers[i]);
            EXPECT_DOUBLE_EQ(m.gaugeSlot(i)->thickness, c.thicknesses[i]) << (c.imperial ? "imperial " : "metric ") << i;
            EXPECT_TRUE(m.gaugeSlot(i)->sheetSizes.empty());
        }
    }
    EXPECT_FALSE(exists("Material.BRX")) << "loading writes nothing";
}

TEST_F(MaterialFile, ARefusedSaveLeavesTheFileByteForByte)
{
    FillSlotsGolden(materials());
    ASSERT_TRUE(materials().save());
    const std::string before = file();
    // The table in memory now differs from the file, so a save that went through in spite of the
    // refusal would change the bytes.
    Fill(materials(), {MakeMaterial("Changed", {{9.0}})});

    db->loaded = 0;
    EXPECT_FALSE(materials().save()) << "not loaded";
    // Set back to loaded, so that the next refusal can come from the missing right alone.
    db->loaded = 1;
    // Answers no just for requests that include the right to change tables; other rights are still
    // granted.
    TheDatabaseHooks().hasRights = [](unsigned mask) { return (mask & RightChangeTables) == 0; };
    EXPECT_FALSE(materials().save()) << "without right 2";
    EXPECT_EQ(file(), before);
}

TEST_F(MaterialFile, ADamagedFileIsReportedAndSetAsideUnchanged)
{
    // The older file is there too: it must not replace the shop's materials.
    String older = InfFixture("Blocks.INF");
    ASSERT_TRUE(FileExists(older.c_str())) << "the host's generator runs before this test";
    WriteBytes(path("Material.INF").c_str(), ReadBytes(older.c_str()));
    std::string damaged = AsString(SlotsGolden());
    // Five bytes off the end leave the start intact, so the damage comes to light only when the
    // reader gets to the end of the data.
    damaged.resize(damaged.size() - 5);
    WriteBytes(path("Material.BRX").c_str(), damaged);

    size_t before = messages.count();
    EXPECT_FALSE(materials().load(nullptr, 0)) << "reported even on a quiet load";
    ASSERT_EQ(messages.count(), before + 1);
    // The message already names Material.BAD, but loading moves nothing. The damaged file stays
    // where it is until the save below.
    EXPECT_NE(messages[before].text.find("Material.BAD"), std::string::npos) << messages[before].text;
    EXPECT_EQ(Names(materials()), std::vector<std::string>{TheDictionary().text(134)})
        << "the default material to work with, not the older file's";
    EXPECT_EQ(file(), damaged) << "nothing written yet";

    // The save sets the damaged bytes aside under the new name and then writes the default
    // material in their place, so the shop's data is not overwritten.
    ASSERT_EQ(db->saveAll(), 1);
    EXPECT_EQ(ReadBytes(path("Material.BAD").c_str()), damaged);
    MaterialTable reread;
    EXPECT_TRUE(reread.load(nullptr, 0));
    EXPECT_EQ(Names(reread), std::vector<std::string>{TheDictionary().text(134)});
}

TEST_F(MaterialFile, DamagedBytesNeverLoadHalf)
{
    Bytes golden = SlotsGolden();
    // Answers whether the load succeeded, and checks that there is nothing in between: either
    // three slots, the empty one included, or the default material by itself.
    auto loadsWhole = [&](const Bytes& bytes) {
        WriteBytes(path("Material.BRX").c_str(), AsString(bytes));
        MaterialTable table;
        bool read = table.load(nullptr, 0);
        if (read) {
            EXPECT_EQ(table.materialCount(), 3);
        } else {
            EXPECT_EQ(Names(table), std::vector<std::string>{TheDictionary().text(134)}) << "nothing half-read";
        }
        return read;
    };
    // Cuts at 0, 7, 14 and so on, from an empty file up to just short of the full length. The
    // whole file is never among them, so each cut must fail.
    for (size_t n = 0; n < golden.size(); n += 7) {
        Bytes cut;
        cut.raw(golden.v.data(), n);
        EXPECT_FALSE(loadsWhole(cut)) << "cut at " << n;
    }
    // The fixed seed gives the same 300 changes on each run, so a failure can be repeated.
    std::mt19937 random(45);
    int failed = 0;
    for (int round = 0; round < 300; ++round) {
        Bytes changed = golden;
        // About a third of the changes write 0xff, which turns counts and lengths into extreme
        // values. The others write a random byte.
        changed.v[random() % changed.size()] = uint8_t(random() % 3 == 0 ? 0xff : random());
        failed += loadsWhole(changed) ? 0 : 1;
    }
    // Not every change can be noticed: a different letter in a name or digit in a price still
    // reads as a whole file. So the test asks for more than 20 failures out of 300, not for all of
    // them.
    EXPECT_GT(failed, 20);
}

TEST_F(MaterialFile, AMissingFileGivesWayToTheOlderMaterialFile)
{
    WriteBytes(path("Material.INF").c_str(), ReadBytes(InfFixture("Blocks.INF").c_str()));
    {
        MaterialTable table;
        size_t before = messages.count();
        // Unlike a load with no file at all, this one counts as a success, and being quiet it
        // gives no message.
        EXPECT_TRUE(table.load(nullptr, 0));
        EXPECT_EQ(messages.count(), before);
        EXPECT_STREQ(table.material(0, true)->name.c_str(), "Galvanised");
    }
    MaterialTable table;
    EXPECT_TRUE(table.load(nullptr, 1));
    bool told = false;
    for (size_t i = 0; i < messages.count(); ++i)
        told = told || messages[i].text.rfind(std::string(TheDictionary().text(342)) + ":\n\n", 0) == 0;
    EXPECT_TRUE(told) << "an interactive load says where the materials come from";
    // The table keeps the name of the new file although it was read from the old one, so a later
    // save does not go to Material.INF.
    EXPECT_STREQ(FileNamePart(table.fileName().c_str(), false).c_str(), "Material.BRX");

    // The older file read as the database's older numbered list, never written.
    WriteBytes(path("Material.inf").c_str(), ReadBytes(InfFixture("Blocks.INF").c_str()));
    // The same old file can also be loaded as a database member of its own, apart from the
    // material table. Saving that member answers 0, as the list is for reading only.
    db->loadMember(MemberOldMaterials, 0);
    EXPECT_STREQ(OldMaterialsOf(*db)->material(2, true)->name.c_str(), "Aluminium");
    EXPECT_EQ(db->saveMember(MemberOldMaterials), 0);
}
