// Facings, and what the database does with the material table: merging pairs and facings between
// databases, compaction, records of one origin, the origin report, and the resolution of material names
// in older data.

#include "MaterialTestKit.h"

#include "database/DatabaseCheckReport.h"
#include "database/DatabaseTransfer.h"
#include "foundation/TypeRegistry.h"

#include <functional>
#include <utility>

using namespace materialtest;
using dbtest::ReadBytes;
using dbtest::WriteBytes;

namespace {

// The caller owns the new facing until it hands it to a table with addFacing().
Facing* MakeFacing(const char* name, const char* origin = "")
{
    Facing* facing = new Facing(name);
    facing->origin = origin;
    return facing;
}

// What an item stores of its materials: (material, gauge) pairs in a block of their own, since the archive
// keeps values only inside blocks.
struct StoredPairs : Persistent {
    // SetUp registers the type under this number before a test reads an archive, so that the
    // stored item can be made again from it.
    static constexpr int32_t TypeId = 31109901;
    int32_t typeId() const override { return TypeId; }
    // One routine serves both directions, so the order of the calls is the file format: the count,
    // then material and gauge of each pair.
    int io(Archive& archive) override
    {
        int count = int(pairs.size());
        archive.ioCount(count, 8);
        // Changes nothing when writing, as count is the size already; when reading it makes the
        // room that the loop then fills.
        pairs.resize(size_t(count));
        for (auto& [m, g] : pairs) {
            archive.ioInt(m);
            archive.ioInt(g);
        }
        return archive.endBlock();
    }
    std::vector<std::pair<int, int>> pairs;
};

class MaterialMerge : public MaterialFolderTest {
protected:
    void SetUp() override
    {
        MaterialFolderTest::SetUp();
        // Must come before the first transfer of an item, in either direction.
        RegisterType<StoredPairs>(StoredPairs::TypeId);
    }
    // The item's own io for TransferWithRecords.
    std::function<int(Archive&)> pairsIo(StoredPairs& item)
    {
        // Holds a reference, so the item must live until the transfer is over; each test declares
        // it before the archive.
        return [&item](Archive& archive) { return archive.ioObject(&item); };
    }
    // Replaces each pair in place by its numbers in the database merged into. It serves writing
    // and reading alike: going out, the pairs are turned to the records in the file, coming in, to
    // those of the shop.
    std::function<void(DatabaseMerger&)> resolvePairs(StoredPairs& item)
    {
        return [&item](DatabaseMerger& merger) {
            for (auto& [m, g] : item.pairs)
                merger.resolveMaterial(m, g);
        };
    }
};

} // namespace

// ------------------------------------------------------------------------------------------------
// Facings

TEST_F(MaterialMerge, FacingsKeepTheirIndices)
{
    MaterialTable& table = materials();
    // Index 0 is reserved for no facing, so real facings start at 1, whereas materials start at 0.
    // That is also why a search without a match below returns 0 and not -1.
    EXPECT_STREQ(table.extraRecord(0, false)->name.c_str(), "None");
    EXPECT_STREQ(table.extraRecord(5, false)->name.c_str(), "None") << "no \"*\" for facings";
    EXPECT_EQ(table.extraRecord(0, false), table.extraRecord(5, false));
    EXPECT_EQ(table.extraRecord(5, true), nullptr);

    EXPECT_EQ(table.addFacing(MakeFacing("Foil")), 1);
    EXPECT_EQ(table.addFacing(MakeFacing("Scrim")), 2);
    EXPECT_EQ(table.addFacing(MakeFacing("Kraft", "JOB1")), 3);
    EXPECT_TRUE(table.removeFacing(1));
    EXPECT_EQ(table.addFacing(MakeFacing("Glass")), 1) << "an add fills slot 1";
    // Leaves a gap and does not move Kraft, since items refer to facings by index.
    EXPECT_TRUE(table.removeFacing(2));
    EXPECT_FALSE(table.removeFacing(2));
    EXPECT_STREQ(table.extraRecord(3, false)->label().c_str(), "Kraft (JOB1)") << "index 3 stays valid";
    EXPECT_STREQ(table.extraRecord(2, false)->name.c_str(), "None");
    EXPECT_EQ(table.findFacingByName("KRAFT"), 3);
    EXPECT_EQ(table.findFacing(Facing("glass")), 1);
    EXPECT_EQ(table.findFacing(Facing("Paper")), 0);
    EXPECT_EQ(table.indexOfFacing(table.facingSlot(3)), 3);
    EXPECT_TRUE(table.removeFacing(3));
    // Slot 2 was empty already, so removing 3 drops both and leaves Glass alone.
    EXPECT_EQ(table.facingCount(), 1) << "deleting the last one shortens the list";

    MaterialTable copy;
    copy.copyFacingsFrom(table);
    // A different address with the same name: changing or deleting one table's facing leaves the
    // other's alone.
    EXPECT_NE(copy.facingSlot(1), table.facingSlot(1));
    EXPECT_STREQ(copy.facingSlot(1)->name.c_str(), "Glass");
    Fill(table, {MakeMaterial("Steel", {{1.0}, {-1}, {2.0}}), nullptr, MakeMaterial("Wool", {{25}}, MaterialInsulation)});
    table.gauge(0, 0)->sheetSizes = {Size(2500, 1250)};
    copy.copyMaterialsFrom(table);
    EXPECT_EQ(Names(copy), (std::vector<std::string>{"Steel", "", "Wool"})) << "empty slots kept";
    EXPECT_NE(copy.gauge(0, 0), table.gauge(0, 0)) << "deep copies";
    EXPECT_EQ(copy.gauge(0, 0)->sheetSizes.size(), 1u);
    EXPECT_EQ(copy.gauge(0, 1), nullptr);
    EXPECT_EQ(copy.materialSlot(2)->kind, MaterialInsulation);
    // false leaves out the gauges. The clone belongs to the caller, hence the delete.
    Material* bare = table.materialSlot(0)->clone(false);
    EXPECT_EQ(bare->gaugeCount(), 0);
    EXPECT_STREQ(bare->name.c_str(), "Steel");
    delete bare;

    Facing foil("Foil");
    foil.costPerArea = 2;
    foil.timePerArea = 3;
    // The area is in square millimetres and the rates are per square metre: 1.5 x 2 = 3 for the
    // cost and 1.5 x 3 = 4.5 for the time.
    EXPECT_NEAR(foil.costForArea(1.5e6), 3, 1e-9);
    EXPECT_NEAR(foil.timeForArea(1.5e6), 4.5, 1e-9);
}

// ------------------------------------------------------------------------------------------------
// Merging

TEST_F(MaterialMerge, PairsMatchByNameAndThicknessOrAreCopied)
{
    Database source;
    // The empty slot 0 serves as the missing material below. The two blanks in the name must not
    // matter when it is compared with the shop's single one.
    Fill(materials(source), {nullptr, MakeMaterial("Galv  steel", {{1.0, 20}, {1.2, 18}}),
                             MakeMaterial("Wool", {{25}}, MaterialInsulation), MakeMaterial("Copper", {{0.7}})});
    // The one difference between the two 1.2/18 gauges: matching by name takes no notice of it,
    // matching by values must add a gauge because of it.
    materials(source).gauge(1, 1)->labourTime1 = 4;
    Fill(materials(), {MakeMaterial("Wool", {{25}}), MakeMaterial("galv steel", {{1.0005, 20}, {1.2, 18}}), nullptr});

    // The cases run in this order on one shop table, and each copy changes what the next one
    // finds: the second adds gauge 2 to slot 1, Wool fills the empty slot 2, Copper is appended as
    // 3 and the last copy as 4. Reordering them changes the expected numbers.
    struct Case {
        const char* what;
        int mode;
        int material, gauge;
        int result, toMaterial, toGauge;
    } cases[] = {
        {"name and thickness within the tolerance", MatchName, 1, 0, 1, 1, 0},
        {"mode 1 also compares the stored values", MatchNameAndValues, 1, 1, 1, 1, 2},
        {"a sheet Wool is not the insulation", MatchName, 2, 0, 1, 2, 0},
        {"no such material: copied without its other gauges", MatchName, 3, 0, 1, 3, 0},
        {"a missing gauge", MatchName, 1, 5, 1, 1, -1},
        {"a missing material", MatchName, 0, 0, 0, -1, -1},
        {"mode 2 copies even a namesake with an equal gauge", MatchNever, 1, 0, 1, 4, 0},
    };
    for (const Case& c : cases) {
        // A merger for each case, since the mode is fixed when it is made; just the shop's table
        // carries over from case to case.
        DatabaseMerger merger(source, *db, "JOB1", c.mode);
        int m = c.material;
        int g = c.gauge;
        // A missing gauge still counts as a result because its material was matched, with gauge
        // -1; a missing material gives 0 and clears both.
        EXPECT_EQ(merger.resolveMaterial(m, g), c.result) << c.what;
        EXPECT_EQ(m, c.toMaterial) << c.what;
        EXPECT_EQ(g, c.toGauge) << c.what;
    }
    EXPECT_EQ(Names(materials()), (std::vector<std::string>{"Wool", "galv steel", "Wool", "Copper", "Galv  steel"}));
    EXPECT_EQ(materials().materialSlot(1)->gaugeCount(), 3);
    // A gauge added to the shop's own material carries the job's name itself, so it can be told
    // apart and deleted later without the material.
    EXPECT_STREQ(materials().gauge(1, 2)->origin.c_str(), "JOB1");
    EXPECT_DOUBLE_EQ(materials().gauge(1, 2)->labourTime1, 4);
    EXPECT_STREQ(materials().materialSlot(2)->origin.c_str(), "JOB1");
    EXPECT_EQ(materials().materialSlot(2)->kind, MaterialInsulation);
    EXPECT_EQ(materials().materialSlot(3)->gaugeCount(), 1) << "only the gauge asked for";

    // Facings go by name through the merger's second material list.
    materials(source).addFacing(MakeFacing("Foil"));
    materials(source).addFacing(MakeFacing("Scrim"));
    materials().addFacing(MakeFacing("FOIL"));
    DatabaseMerger merger(source, *db, "JOB2", MatchName);
    // The indices are rewritten in place. Foil meets FOIL, case aside, and keeps 1; Scrim has no
    // partner and is added as 2 with the job as its origin.
    int foil = 1;
    int scrim = 2;
    merger.resolveMaterialExtra(foil);
    merger.resolveMaterialExtra(scrim);
    EXPECT_EQ(foil, 1);
    EXPECT_EQ(scrim, 2);
    EXPECT_STREQ(materials().facingSlot(2)->origin.c_str(), "JOB2");
}

TEST_F(MaterialMerge, AJobFileCarriesTheMaterialsItsItemsUse)
{
    db->loaded = 1;
    Fill(materials(), {MakeMaterial("Unused", {{3.0}}), MakeMaterial("Galvanised", {{0.8}, {1.0}, {1.2}})});
    StoredPairs item;
    // The 1.2 of Galvanised: neither the first material nor the first gauge, so the numbers must
    // change when the file holds just what is used.
    item.pairs = {{1, 2}};
    {
        // The archive ends with this inner scope, before the file is opened for reading below.
        Archive archive(path("job.bxj").c_str(), ArchiveWrite, 1);
        ASSERT_EQ(TransferWithRecords(archive, pairsIo(item), resolvePairs(item)), 1);
    }
    // Writing turns the pairs to the numbers of the records in the file, and they must be turned
    // back afterwards, or saving would spoil the item being edited.
    EXPECT_EQ(item.pairs, (std::vector<std::pair<int, int>>{{1, 2}})) << "the item names the shop's material again";

    // Read into another shop that lacks the material: it comes in with the one gauge used.
    Database other;
    // A transfer reads into the current database, so the other shop has to be current first.
    SetCurrentDatabase(&other);
    Fill(materials(other), {MakeMaterial("Aluminium", {{1.0}})});
    StoredPairs back;
    {
        Archive archive(path("job.bxj").c_str(), ArchiveRead, 1);
        ASSERT_EQ(TransferWithRecords(archive, pairsIo(back), resolvePairs(back)), 1);
    }
    // Set back before any assertion can leave the test, as the other database is a local object
    // and ends with it.
    SetCurrentDatabase(db);
    // Aluminium holds 0, so Galvanised is appended as 1, and the gauge that was 2 at home is its
    // first here.
    EXPECT_EQ(back.pairs, (std::vector<std::pair<int, int>>{{1, 0}}));
    EXPECT_STREQ(materials(other).materialSlot(1)->name.c_str(), "Galvanised");
    // The origin is the name of the file without folder and extension.
    EXPECT_STREQ(materials(other).materialSlot(1)->origin.c_str(), "job");
    EXPECT_DOUBLE_EQ(materials(other).gauge(1, 0)->thickness, 1.2);
}

TEST_F(MaterialMerge, SavedItemsKeepNamesakeMaterialsAndGaugesOfOneThickness)
{
    db->loaded = 1;
    // Name and thickness cannot tell the three 0.8 gauges apart; number and weight can. The
    // weights set below make each of them different.
    Fill(materials(), {MakeMaterial("Galv", {{0.8, 22}, {0.8, 21}, {1.0, 20}}), MakeMaterial("Galv", {{0.8, 24}})});
    materials().gauge(0, 0)->weightPerArea = 6.3;
    materials().gauge(0, 1)->weightPerArea = 6.4;
    materials().gauge(1, 0)->weightPerArea = 6.5;
    using Pairs = std::vector<std::pair<int, int>>;
    // The second 0.8 of the first Galv and the one of its namesake, so taking the first match
    // would be wrong for both.
    const Pairs used{{0, 1}, {1, 0}};
    StoredPairs item;
    item.pairs = used;
    const String file = path("item.bxi");
    {
        Archive archive(file.c_str(), ArchiveWrite, 1);
        ASSERT_EQ(TransferWithRecords(archive, pairsIo(item), resolvePairs(item)), 1);
    }
    EXPECT_EQ(item.pairs, used) << "the item in memory names its own pairs again";

    struct Case {
        const char* what;
        int mode;
        Pairs expected;
    } cases[] = {
        // Read back into the shop that wrote it: the same pairs, nothing added.
        {"by name and values", MatchNameAndValues, used},
        // By name and thickness the first 0.8 of the first Galv is the same gauge, as the shop chose.
        {"by name and thickness", MatchName, {{0, 0}, {0, 0}}},
    };
    for (const Case& c : cases) {
        // The transfer takes the mode from the setup of the current database, so it is set before
        // the archive is read.
        db->setup().matchMode = c.mode;
        StoredPairs back;
        Archive archive(file.c_str(), ArchiveRead, 1);
        ASSERT_EQ(TransferWithRecords(archive, pairsIo(back), resolvePairs(back)), 1) << c.what;
        EXPECT_EQ(back.pairs, c.expected) << c.what;
        // The counts show that neither mode added a copy: one material more or one gauge more
        // would mean that a gauge written by this very shop was not recognised.
        EXPECT_EQ(materials().materialCount(), 2) << c.what;
        EXPECT_EQ(materials().materialSlot(0)->gaugeCount(), 3) << c.what;
        EXPECT_EQ(materials().materialSlot(1)->gaugeCount(), 1) << c.what;
    }

    // Into another shop, always adding: the file's gauges carry their own numbers and weights.
    Database other;
    SetCurrentDatabase(&other);
    // With matching off, each gauge read must be added, so what arrives comes from the file and
    // not from a shop record that looks alike.
    other.setup().matchMode = MatchNever;
    StoredPairs back;
    {
        Archive archive(file.c_str(), ArchiveRead, 1);
        ASSERT_EQ(TransferWithRecords(archive, pairsIo(back), resolvePairs(back)), 1);
    }
    SetCurrentDatabase(db);
    const MaterialTable& read = materials(other);
    // In the order of the pairs used: gauge 1 of the first Galv, number 21, and gauge 0 of the
    // second, number 24.
    struct Expected {
        int number;
        double weight;
    } expected[] = {{21, 6.4}, {24, 6.5}};
    // Asserted, as the loop and the check after it index the pairs.
    ASSERT_EQ(back.pairs.size(), 2u);
    for (size_t i = 0; i < back.pairs.size(); ++i) {
        const Gauge* gauge = read.gauge(back.pairs[i].first, back.pairs[i].second);
        ASSERT_NE(gauge, nullptr) << i;
        EXPECT_STREQ(read.materialSlot(back.pairs[i].first)->name.c_str(), "Galv") << i;
        EXPECT_DOUBLE_EQ(gauge->thickness, 0.8) << i;
        EXPECT_EQ(gauge->gaugeNumber, expected[i].number) << i;
        EXPECT_DOUBLE_EQ(gauge->weightPerArea, expected[i].weight) << i;
    }
    // Added one after the other under the same name, the second must not be put into the material
    // just made for the first.
    EXPECT_NE(back.pairs[0].first, back.pairs[1].first) << "two namesakes stay two";
}

TEST_F(MaterialMerge, CompactionCollapsesEqualsAndKeepsMaterialsWithoutGauges)
{
    db->loaded = 1;
    // Traced: the second 1.0 falls onto the first and the gap goes, which leaves 1.0 and 2.0; galv
    // is the same material, its 1.0 is there already and its 1.5 is appended. Bare has no gauge to
    // be compared and still stays.
    Fill(materials(), {MakeMaterial("Galv", {{1.0}, {1.0}, {-1}, {2.0}}), nullptr, MakeMaterial("galv", {{1.0}, {1.5}}),
                       MakeMaterial("Bare", {})});
    materials().addFacing(MakeFacing("Foil"));
    materials().addFacing(MakeFacing("Scrim"));
    materials().addFacing(MakeFacing("foil"));
    materials().removeFacing(2);
    // Material slots 4 -> 2, facing slots 3 -> 1.
    EXPECT_EQ(db->compactTables(), 4);
    EXPECT_EQ(Names(materials()), (std::vector<std::string>{"Galv", "Bare"}));
    std::vector<double> thicknesses;
    materials().materialSlot(0)->thicknesses(thicknesses, false);
    // Unsorted, so this is the order of the slots, with the 1.5 of the second material at the end.
    EXPECT_EQ(thicknesses, (std::vector<double>{1.0, 2.0, 1.5}));
    EXPECT_EQ(materials().facingCount(), 1);
    // A fresh table, read back from disk, shows that the result was written and not just changed
    // in memory.
    MaterialTable saved;
    ASSERT_TRUE(saved.load(nullptr, 0)) << "compaction saves";
    EXPECT_EQ(Names(saved), Names(materials()));
}

TEST_F(MaterialMerge, RecordsOfOneOriginAndTheOriginReport)
{
    // Mixes the owners at each level: a shop material with job gauges, a job material with gauges
    // of its own, and a shop Wool whose one gauge is a job's. The spelling job1 must count as
    // JOB1.
    Fill(materials(), {MakeMaterial("Shop", {{1.0}, {1.2, 0, "JOB1"}, {1.5, 0, "JOB2"}}),
                       MakeMaterial("Merged", {{1.0}, {2.0}}, MaterialSheet, "job1"), nullptr,
                       MakeMaterial("Wool", {{25, 0, "JOB2"}}, MaterialInsulation), MakeMaterial("Last", {}, MaterialSheet, "JOB1")});
    materials().addFacing(MakeFacing("Foil", "JOB1"));
    materials().addFacing(MakeFacing("Scrim", "JOB2"));

    DatabaseCheckReport report;
    // Two entries, plus one further title for JOB1 and two for JOB2: 2 + 1 + 2 = 5.
    EXPECT_EQ(materials().checkReport(report), 5) << "JOB1 and JOB2 entries and their further titles";
    ASSERT_EQ(report.entries.count(), 2);
    EXPECT_STREQ(report.entries.at(0)->titles.c_str(), "Materials, Facings");
    EXPECT_STREQ(report.entries.at(1)->titles.c_str(), "Materials, Insulation, Facings");
    // Four materials, six gauges (3 + 2 + 1) and two facings; the one empty slot is the null
    // material.
    EXPECT_EQ(report.goodSlots, 12);
    EXPECT_EQ(report.emptySlots, 1);

    EXPECT_EQ(materials().deleteByOrigin(""), 0) << "the shop's own records are not an origin";
    // In order: the 1.2 gauge of Shop, Merged with its two gauges, Last, and the facing Foil. A
    // material's gauges go with it, whatever their own origin.
    EXPECT_EQ(materials().deleteByOrigin("JOB1"), 1 + 3 + 1 + 1);
    EXPECT_EQ(Names(materials()), (std::vector<std::string>{"Shop", "", "", "Wool", ""}))
        << "the material list keeps its length";
    EXPECT_EQ(materials().materialSlot(0)->gaugeSlot(1), nullptr);
    // The gap is in the middle, with the 1.5 after it, so the list cannot be shortened yet.
    EXPECT_EQ(materials().materialSlot(0)->gaugeCount(), 3);
    // The 1.5 gauge, Wool's gauge and Scrim. Wool itself belongs to the shop and stays, now
    // without gauges.
    EXPECT_EQ(materials().deleteByOrigin("job2"), 1 + 1 + 1);
    EXPECT_EQ(materials().materialSlot(0)->gaugeCount(), 1) << "trailing empty gauge slots go";
    EXPECT_EQ(materials().facingCount(), 0);

    MaterialTable taker;
    Fill(taker, {MakeMaterial("A", {}), MakeMaterial("B", {}), MakeMaterial("C", {}), MakeMaterial("D", {}),
                 MakeMaterial("E", {}), MakeMaterial("F", {})});
    taker.addFacing(MakeFacing("X"));
    // The result is how many slots fewer the taker has: 6 materials and 1 facing before, 5 and 0
    // after, so 7 - 5 = 2.
    EXPECT_EQ(taker.takeRecords(materials()), (6 + 1) - (5 + 0));
    EXPECT_EQ(Names(taker), (std::vector<std::string>{"Shop", "", "", "Wool", ""}));
    // The records are moved, not copied, and the source is left empty.
    EXPECT_EQ(materials().materialCount(), 0);
}

// ------------------------------------------------------------------------------------------------
// Material names of older data

TEST_F(MaterialMerge, ResolvingAMaterialNamedByNameThicknessOrGaugeNumber)
{
    Fill(materials(), {MakeMaterial("Galvanised", {{1.0, 20}, {1.2, 18}}), MakeMaterial("Aluminium", {{0.8, 22}})});
    // Thickness is tried before the number, and 0 means that the older data did not give it.
    // 1.2004 is 0.0004 from 1.2 and passes; 1.3 fits no gauge, so number 20 decides. The name must
    // fit in any case: Copper fails although a gauge 20 exists.
    struct Case {
        const char* name;
        double thickness;
        int number;
        int result, material, gauge;
    } cases[] = {
        {"galvanised", 1.2004, 0, 1, 0, 1},
        {"Galvanised", 1.3, 20, 1, 0, 0},   // not by thickness: by gauge number
        {"Galvanised", 0, 18, 1, 0, 1},
        {"Galvanised", 1.3, 0, 0, -1, -1},
        {"Copper", 1.0, 20, 0, -1, -1},
        {"Aluminium", 0, 0, 0, -1, -1},
    };
    for (const Case& c : cases) {
        // 9 is no valid index here, so a failure that leaves the results unwritten is noticed.
        int m = 9;
        int g = 9;
        EXPECT_EQ(db->resolveMaterial(c.name, c.thickness, c.number, &m, &g, 0), c.result) << c.name << " " << c.thickness;
        EXPECT_EQ(m, c.material) << c.name << " " << c.thickness;
        EXPECT_EQ(g, c.gauge) << c.name << " " << c.thickness;
    }

    // Asking: the editors' dialog gets a valid pair to start from; cancelling leaves nothing found.
    static int offeredMaterial;
    static int offeredGauge;
    static int answer;
    // The lambda captures nothing and reaches the test through the static variables. It writes 1/0
    // whatever it answers, so a cancelled dialog has to have its choice thrown away by the caller.
    TheDatabaseHooks().askMaterial = [](const char*, double, int, int& material, int& gauge) {
        offeredMaterial = material;
        offeredGauge = gauge;
        material = 1;
        gauge = 0;
        return answer;
    };
    int m = 9;
    int g = 9;
    answer = 1;
    EXPECT_EQ(db->resolveMaterial("Copper", 1.0, 0, &m, &g, 1), 1);
    // The 9/9 passed in fits nothing in the table; the dialog is offered the first sheet material
    // and its first gauge.
    EXPECT_EQ(offeredMaterial, 0);
    EXPECT_EQ(offeredGauge, 0);
    EXPECT_EQ(m, 1);
    EXPECT_EQ(g, 0);
    answer = 0;
    EXPECT_EQ(db->resolveMaterial("Copper", 1.0, 0, &m, &g, 1), 0);
    EXPECT_EQ(m, -1);
    EXPECT_EQ(g, -1);
    // The hooks are shared beyond this test, so the lambda must not stay behind; clearing it also
    // sets up the case without a dialog.
    TheDatabaseHooks().askMaterial = nullptr;
    EXPECT_EQ(db->resolveMaterial("Copper", 1.0, 0, &m, &g, 1), 0) << "no dialog yet: not found";
}

TEST_F(MaterialMerge, OlderMaterialNumbersGoThroughTheOlderNumberedList)
{
    // Puts the fixture into the shop's folder under the name that loadMember() then reads the
    // older list from.
    WriteBytes(path("Material.inf").c_str(), ReadBytes(InfFixture("Blocks.INF").c_str()));
    ASSERT_EQ(db->loadMember(MemberOldMaterials, 0), 1);
    // In another order than the blocks of the older file, so a number used directly as an index
    // fails. Block 3 gives the name Aluminium, found at 1, and block 4 gives Material 4, found at
    // 0.
    Fill(materials(), {MakeMaterial("Material 4", {{4.0}}), MakeMaterial("Aluminium", {{0.8, 22}})});
    struct Case {
        int number;
        double thickness;
        int result, material, gauge;
    } cases[] = {
        {3, 0.8, 1, 1, 0},    // block 3 of the older file
        {4, 4.0, 1, 0, 0},    // after a nameless block 2: still block 4
        {2, 0.8, 0, -1, -1},  // the nameless block
        {9, 1.0, 0, -1, -1},
        {0, 1.0, 0, -1, -1},
    };
    for (const Case& c : cases) {
        // Numbers count blocks from 1. The fixture gives eight, so 0 and 9 lie just outside at
        // either end, and the results must come back as -1 and not as these 7s.
        int m = 7;
        int g = 7;
        EXPECT_EQ(db->resolveMaterialByNumber(c.number, c.thickness, &m, &g, 0), c.result) << c.number;
        EXPECT_EQ(m, c.material) << c.number;
        EXPECT_EQ(g, c.gauge) << c.number;
    }
}
