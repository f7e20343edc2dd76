/*
 * Exercises the database root from loading to compaction, using small test tables registered per
 * member for the length of a test. Control starts in the fixture, which makes a scratch database
 * current; a test then registers its tables, loads or fills them, and checks return values, files
 * on disk and the messages shown. The block tests pass data through an archive file instead,
 * writing with a section mask and reading back either through Persistent or as a whole database.
 * State is shared through the current-database override, the hooks and the table registrations, so
 * a test that makes a local database current puts the fixture's own back before it ends.
 */
#include "DatabaseTestKit.h"

#include "database/CadSettings.h"
#include "database/DatabaseCheckReport.h"
#include "database/DatabaseMerger.h"
#include "database/Setup.h"
#include "database/TakeoffSettings.h"
#include "database/UserOptions.h"

using namespace dbtest;

namespace {

using Seams = TestTableRegistration<MemberSeams>;
using Notches = TestTableRegistration<MemberNotches>;
using Ancillaries = TestTableRegistration<MemberAncillaries>;
using Costs = TestTableRegistration<MemberCosts>;
using Layers = TestTableRegistration<MemberLayers>;
using Stiffeners = TestTableRegistration<MemberStiffeners>;
using Connectors = TestTableRegistration<MemberConnectors>;
using Diameters = TestTableRegistration<MemberDiameters>;

}  // namespace

// ------------------------------------------------------------------------------------------------
// Loading and saving table by table

class DatabaseRoot : public DatabaseFolderTest {};

TEST_F(DatabaseRoot, LoadsAndSavesEachRegisteredTableInItsOwnFile)
{
    Seams seams("Seam.BRX", Mergeable());
    Notches notches("Notches.BRX");

    ASSERT_EQ(db->loadAll(0), 1);
    EXPECT_EQ(messages.count(), 0u) << "missing files are skipped silently";
    EXPECT_EQ(Seams::of(*db).names, std::vector<std::string>{"Default"}) << "defaults supplied after loading";
    // The afterRead hook runs once even though no Seam.BRX exists yet, so it marks the end of
    // loading a table and not the success of reading a file.
    EXPECT_EQ(Seams::of(*db).readReasons, std::vector<int>{ReadByLoadAll});
    EXPECT_EQ(db->member(MemberConnectors), nullptr) << "a table nobody registered is simply not there";

    Seams::of(*db).add("Pittsburgh");
    Notches::of(*db).add("V notch");
    db->setup().unitSystem = 1;
    db->takeoff().modelSegments = 36;
    ASSERT_EQ(db->saveAll(), 1);
    // The two settings files appear although the test registers only seams and notches: the
    // settings belong to the database itself.
    for (const char* name : {"Seam.BRX", "Notches.BRX", "SETUP.BRX", "TAKEOFF.BRX"})
        EXPECT_TRUE(exists(name)) << name;
    EXPECT_FALSE(exists("CADINFO.BRX")) << "the CAD settings are never written";
    EXPECT_FALSE(exists("Connectr.BRX"));

    Database second;
    SetCurrentDatabase(&second);
    // Seam.BRX now holds two names, so ensureDefaults finds the table filled and adds no second
    // "Default".
    ASSERT_EQ(second.loadAll(1), 1);
    EXPECT_EQ(Seams::of(second).names, (std::vector<std::string>{"Default", "Pittsburgh"}));
    EXPECT_EQ(Notches::of(second).names, std::vector<std::string>{"V notch"});
    EXPECT_EQ(second.setup().unitSystem, 1);
    EXPECT_EQ(second.takeoff().modelSegments, 36);
    // The local database is destroyed at the end of this scope; putting db back first keeps the
    // override from pointing to a dead object.
    SetCurrentDatabase(db);
}

TEST_F(DatabaseRoot, MissingFolderGivesDefaultsAndRefusesToSave)
{
    Seams seams("Seam.BRX", Mergeable());
    // Only the database path moves to the folder that does not exist; the working folder stays the
    // scratch folder. Defaults must still be supplied when loading answers 0, because the program
    // goes on with these tables.
    UseFolder((folder / "absent").c_str());

    EXPECT_EQ(db->loadAll(0), 0);
    EXPECT_TRUE(messages.showed(3159));
    EXPECT_EQ(Seams::of(*db).names, std::vector<std::string>{"Default"});
    EXPECT_STREQ(db->setup().printFont.c_str(), "Courier New");

    EXPECT_EQ(db->saveAll(), 0);
    EXPECT_TRUE(messages.showed(3161));
    EXPECT_FALSE(FileExists((folder / "absent/Seam.BRX").c_str()));
}

TEST_F(DatabaseRoot, SavingWithoutTheRightOrBeforeLoadingIsRefusedAndSaid)
{
    Seams seams("Seam.BRX");
    EXPECT_EQ(db->saveAll(), 0);
    EXPECT_TRUE(messages.showed(8101)) << "not loaded";
    EXPECT_EQ(db->saveMember(MemberSeams), 0) << "a table's own save refuses quietly";

    // Loading first takes away the "not loaded" reason, so the refusals below can come only from
    // the rights hook, which denies whatever mask it is asked about.
    db->loadAll(0);
    TheDatabaseHooks().hasRights = [](unsigned) { return false; };
    EXPECT_EQ(db->saveAll(), 0);
    EXPECT_TRUE(messages.showed(8100));
    EXPECT_EQ(db->setup().save(), 0);
    EXPECT_EQ(db->takeoff().save(), 0);
    EXPECT_FALSE(exists("Seam.BRX"));
    EXPECT_FALSE(exists("SETUP.BRX"));
}

TEST_F(DatabaseRoot, StartUpNamesTablesAndFillsTheCurrencies)
{
    DatabaseTableType extra;
    extra.prepare = [](Persistent& member) { static_cast<TestTable&>(member).add("Built-in"); };
    Notches notches("Notches.BRX", extra);
    Seams seams("Seam.BRX", extra);
    // Asking for the member creates the seam table before the tables are named, while the notches
    // are first asked for afterwards. Both orders must run the prepare hook exactly once: a second
    // run would leave "Built-in" twice.
    db->member(MemberSeams);
    EXPECT_EQ(db->nameTimingTables(), 1);
    EXPECT_EQ(Seams::of(*db).names, std::vector<std::string>{"Built-in"});
    EXPECT_EQ(Notches::of(*db).names, std::vector<std::string>{"Built-in"}) << "a table made later, once";
    EXPECT_EQ(db->setup().currencies.count(), ::Setup::CurrencyCount);
}

TEST_F(DatabaseRoot, CurrentDatabaseOverride)
{
    Database second;
    SetCurrentDatabase(&second);
    EXPECT_EQ(&GetDatabase(), &second);
    EXPECT_EQ(CurrentDatabaseOverride(), &second);
    // With no override, GetDatabase falls back to one lasting database and gives the same object
    // on each call.
    SetCurrentDatabase(nullptr);
    EXPECT_EQ(CurrentDatabaseOverride(), nullptr);
    Database& staticOne = GetDatabase();
    EXPECT_NE(&staticOne, &second);
    EXPECT_EQ(&GetDatabase(), &staticOne);
    SetCurrentDatabase(db);
}

TEST_F(DatabaseRoot, GeometryHooksAreFilledWhenTheDatabaseLoads)
{
    bool (*isMetric)() = nullptr;
    int (*segments)(double) = nullptr;
    double (*tolerance)() = nullptr;
    int (*partOption)() = nullptr;
    // The slots hold the addresses of the local pointers above. Declared after them, this object
    // is destroyed first and connects empty slots, even when a failed ASSERT leaves the test
    // early, so no later load writes through addresses that are gone.
    struct Disconnect {
        ~Disconnect() { ConnectGeometryHooks(DatabaseGeometrySlots()); }
    } disconnect;
    ConnectGeometryHooks({&isMetric, &segments, &tolerance, &partOption});
    EXPECT_EQ(isMetric, nullptr) << "not before loading";
    db->loadAll(0);
    ASSERT_TRUE(isMetric && segments && tolerance && partOption);
    EXPECT_TRUE(isMetric());
    // The connected functions read the settings at each call, so changes made after loading show
    // at once, without connecting or loading again.
    db->setup().unitSystem = 1;
    db->setup().geometryTolerance = 0.125;
    db->takeoff().partGeometryOption = 3;
    EXPECT_FALSE(isMetric());
    EXPECT_DOUBLE_EQ(tolerance(), 0.125);
    EXPECT_EQ(partOption(), 3);
    EXPECT_EQ(segments(100.0), 48) << "no diameter table yet";

    DatabaseTableType extra;
    extra.segmentsForDiameter = [](const Persistent&, double diameter) { return diameter > 500 ? 96 : 24; };
    Diameters diameters("Diameter.BRX", extra);
    // This database is neither loaded nor connected. The pointers filled by db's load look up
    // whichever database is current, so 100 now goes to the diameter hook and gives 24, and 800,
    // being above 500, gives 96.
    Database withTable;
    SetCurrentDatabase(&withTable);
    EXPECT_EQ(segments(100.0), 24);
    EXPECT_EQ(segments(800.0), 96);
    SetCurrentDatabase(db);
}

TEST_F(DatabaseRoot, TakeoffConnectorDefaultsComeFromTheConnectorTable)
{
    EXPECT_EQ(TakeoffSettings().defaultConnectorA, 0) << "no connector table";
    DatabaseTableType extra;
    extra.firstConnectorOfKind = [](const Persistent&, int kind) { return kind == 1 ? 3 : 5; };
    Connectors connectors("Connectr.BRX", extra);
    // A new database is used because the connector hook has to be registered when the takeoff
    // defaults are worked out. Kind 1 answers 3 and any other kind 5, which tells the two defaults
    // apart.
    Database fresh;
    SetCurrentDatabase(&fresh);
    EXPECT_EQ(fresh.takeoff().defaultConnectorA, 3);
    EXPECT_EQ(fresh.takeoff().defaultConnectorB, 5);
    SetCurrentDatabase(db);
}

// ------------------------------------------------------------------------------------------------
// Older file names

TEST_F(DatabaseRoot, LegacyFileNameIsTakenOverOrReadWhereItIs)
{
    TakeoffSettings written;
    written.modelSegments = 12;
    // Set by hand in place of a load, since saving is refused while the database counts as not
    // loaded.
    db->loaded = 1;
    ASSERT_EQ(written.save(), 1);
    ASSERT_TRUE(MoveFileA(path("TAKEOFF.BRX").c_str(), path("TAKEOFF.INF").c_str()));

    TakeoffSettings renamed;
    ASSERT_EQ(renamed.load(1), 1);
    EXPECT_EQ(renamed.modelSegments, 12);
    EXPECT_TRUE(exists("TAKEOFF.BRX"));
    EXPECT_FALSE(exists("TAKEOFF.INF"));

    // Held open without leave to delete, the older file cannot be renamed and is read where it is.
    ASSERT_TRUE(MoveFileA(path("TAKEOFF.BRX").c_str(), path("TAKEOFF.INF").c_str()));
    // Sharing for reading alone makes the rename fail but still lets load open the file, which is
    // the case wanted here.
    HANDLE held = CreateFileA(path("TAKEOFF.INF").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // The path is both input and output: it goes in as the .BRX name and comes back as the .INF
    // name when the older file has to be read in place.
    String legacy = path("TAKEOFF.BRX");
    EXPECT_EQ(UseLegacyFileName(legacy, ".INF"), 1);
    EXPECT_TRUE(legacy.equalsNoCase(path("TAKEOFF.INF").c_str()));
    TakeoffSettings inPlace;
    EXPECT_EQ(inPlace.load(1), 1);
    EXPECT_EQ(inPlace.modelSegments, 12);
    CloseHandle(held);

    // With neither file present the answer is 0 and the path must come back unchanged, so that the
    // caller still holds the current name.
    String none = path("NOTHING.BRX");
    EXPECT_EQ(UseLegacyFileName(none, ".INF"), 0);
    EXPECT_TRUE(none.equals(path("NOTHING.BRX")));
}

TEST_F(DatabaseRoot, TableWithItsOwnOlderFormatIsImportedNotRenamed)
{
    // Static so that the lambda can reach it without a capture; cleared below because it keeps its
    // value if the test runs again in the same process.
    static std::string importedFrom;
    importedFrom.clear();
    DatabaseTableType extra;
    extra.importLegacy = [](Persistent& member, const char* legacyPath) {
        importedFrom = legacyPath;
        static_cast<TestTable&>(member).add("From the old list");
        return 1;
    };
    Seams seams("Seam.BRX", extra);
    // The import hook only notes the path and never opens the file, so the content does not matter
    // as long as the file exists.
    ASSERT_TRUE(WriteBytes(path("Seam.INF").c_str(), std::string(64, '\x01')));

    db->loadAll(0);
    EXPECT_TRUE(String(importedFrom.c_str()).equalsNoCase(path("Seam.INF").c_str()));
    EXPECT_EQ(Seams::of(*db).names, std::vector<std::string>{"From the old list"});
    EXPECT_TRUE(exists("Seam.INF"));
    EXPECT_FALSE(exists("Seam.BRX")) << "no rename of a file the archive reader cannot read";
}

// ------------------------------------------------------------------------------------------------
// The database block

class DatabaseBlock : public DatabaseFolderTest {
protected:
    // Leaves block.dat in the scratch folder for read to pick up. The inner scope closes the
    // archive before the bytes are fetched; otherwise buffered data could be missing from them.
    std::string write(Database& source, int mask)
    {
        source.sectionMask = mask;
        String name = path("block.dat");
        {
            Archive archive(name.c_str(), ArchiveWrite, 5);
            EXPECT_EQ(archive.ioObject(&source), 1);
        }
        return ReadBytes(name.c_str());
    }
    // Reads whatever block.dat was written last, using the same file type 5. The mask decides
    // which sections are expected, so it has to match the writer's. With whole set, ioAll is used,
    // which also fills absent sections from the table files.
    int read(Database& target, int mask, bool whole = false)
    {
        target.sectionMask = mask;
        String name = path("block.dat");
        Archive archive(name.c_str(), ArchiveRead, 5);
        return whole ? target.ioAll(archive) : archive.ioObject(&target);
    }
};

TEST_F(DatabaseBlock, SectionCountsFollowTheMask)
{
    Seams seams("Seam.BRX");
    Seams::of(*db).add("S1");
    db->setup().machineName.assign("Plasma");

    EXPECT_EQ(BlockParts(write(*db, SectionAll)).size(), 28u);
    std::vector<std::string> parts = BlockParts(write(*db, SectionItemRecords));
    ASSERT_EQ(parts.size(), 17u);
    // Each part begins with its section's version word, and 0 there means that no object follows.
    EXPECT_EQ(WordAt(parts[1], 0), 2) << "the seam section's version";
    EXPECT_EQ(WordAt(parts[0], 0), 0) << "no material table: an absent section";

    Database copy;
    ASSERT_EQ(read(copy, SectionItemRecords), 1);
    EXPECT_EQ(Seams::of(copy).names, std::vector<std::string>{"S1"});
    EXPECT_EQ(copy.fromFile, 1);
    EXPECT_TRUE(copy.setup().machineName.isEmpty()) << "the settings group was not in the block";
    EXPECT_EQ(messages.count(), 0u);
}

TEST_F(DatabaseBlock, CostTableTravelsWithCostingOrWithTheItemRecords)
{
    Costs costs("Cost.BRX");
    Layers layers("layers.BRX");
    Costs::of(*db).add("Labour");
    // Finds the sections that hold an object of the given class. In a part with a non-zero
    // version, the class id follows the version at byte 4, and the test tables' ids differ per
    // member, so the id shows whose table it is. A part too short for that word reads as 0 and
    // does not match.
    auto sectionsHolding = [](const std::vector<std::string>& parts, int32_t id) {
        std::vector<std::size_t> at;
        for (std::size_t i = 0; i < parts.size(); ++i)
            if (WordAt(parts[i], 0) != 0 && WordAt(parts[i], 4) == id)
                at.push_back(i);
        return at;
    };
    std::vector<std::string> items = BlockParts(write(*db, SectionItemRecords));
    std::vector<std::size_t> costAt = sectionsHolding(items, TestTableId + MemberCosts);
    std::vector<std::size_t> layerAt = sectionsHolding(items, TestTableId + MemberLayers);
    ASSERT_EQ(costAt.size(), 1u);
    ASSERT_EQ(layerAt.size(), 1u);
    EXPECT_EQ(costAt[0], layerAt[0] + 1) << "right after the layer table";

    // With the costing bit added the table moves ahead of the layers and must not be repeated at
    // its item-record place, so the position depends on the mask.
    std::vector<std::string> both = BlockParts(write(*db, SectionItemRecords | SectionCosting));
    EXPECT_EQ(sectionsHolding(both, TestTableId + MemberCosts).size(), 1u) << "stored once";
    EXPECT_LT(sectionsHolding(both, TestTableId + MemberCosts)[0], sectionsHolding(both, TestTableId + MemberLayers)[0]);
}

// Writes a database block whose sections carry the versions given (default mask, 28 sections).
class CraftedBlock : public Persistent {
public:
    // Answers the database's own class id, so that the archive hands the block to a Database when
    // it is read back.
    int32_t typeId() const override { return Database::TypeId; }
    int io(Archive& archive) override
    {
        for (int i = 0; i < 28; ++i) {
            // The separator goes between sections only: 27 of them and the closing endBlock make
            // 28 parts. One before the first section would shift every table by one place.
            if (i)
                archive.endFixedPart();
            int32_t version = versions[std::size_t(i)];
            archive.ioInt(version);
            if (version)
                archive.ioObject(tables[std::size_t(i)]);
        }
        return archive.endBlock();
    }
    // The two vectors run in parallel: a non-zero version needs a table at the same index. The
    // tables belong to the caller and must outlive the write.
    std::vector<int32_t> versions = std::vector<int32_t>(28, 0);
    std::vector<Persistent*> tables = std::vector<Persistent*>(28, nullptr);
};

TEST_F(DatabaseBlock, OlderVersionsAreReadAndUnknownOnesSkippedWithOneWarning)
{
    Seams seams("Seam.BRX");
    Ancillaries ancillaries("ANCILLRY.BRX");
    Notches notches("Notches.BRX");
    TestTable seam(TestTableId + MemberSeams), ancillary(TestTableId + MemberAncillaries),
        notch(TestTableId + MemberNotches);
    seam.add("Drive");
    ancillary.add("Cleat");
    notch.add("Old notch");
    CraftedBlock block;
    block.versions[1] = 2;   // seams
    block.tables[1] = &seam;
    block.versions[2] = 1;   // ancillaries, an older accepted version
    block.tables[2] = &ancillary;
    block.versions[3] = 2;   // notches: only version 3 is read
    block.tables[3] = &notch;
    {
        Archive archive(path("block.dat").c_str(), ArchiveWrite, 5);
        ASSERT_EQ(archive.ioObject(&block), 1);
    }
    ASSERT_EQ(read(*db, SectionAll), 1);
    EXPECT_EQ(Ancillaries::of(*db).names, std::vector<std::string>{"Cleat"});
    // The archive was opened with file type 5, yet the table saw 1: the section's version replaces
    // the file type while the member is read.
    EXPECT_EQ(Ancillaries::of(*db).fileTypeSeen, 1) << "the member sees its section's version";
    EXPECT_TRUE(Notches::of(*db).names.empty());
    EXPECT_EQ(Seams::of(*db).names, std::vector<std::string>{"Drive"});
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_NE(messages[0].text.find("was the correct version"), std::string::npos);
    EXPECT_EQ(db->fromFile, 1);
}

TEST_F(DatabaseBlock, AbsentSectionIsLoadedFromItsFileOnlyForAWholeDatabase)
{
    Seams seams("Seam.BRX", Mergeable());
    db->loaded = 1;
    Seams::of(*db).add("On disk");
    ASSERT_EQ(db->saveMember(MemberSeams), 1);

    CraftedBlock empty;
    {
        Archive archive(path("block.dat").c_str(), ArchiveWrite, 5);
        archive.ioObject(&empty);
    }
    Database plain;
    // Reading as a plain object must leave this record alone, although Seam.BRX holds another one:
    // an absent section neither clears the table nor loads it.
    Seams::of(plain).add("Kept");
    ASSERT_EQ(read(plain, SectionAll), 1);
    EXPECT_EQ(Seams::of(plain).names, std::vector<std::string>{"Kept"});
    EXPECT_EQ(plain.fromFile, 0) << "no section was present";

    Database whole;
    // Set beforehand so that the check below proves that reading a whole database clears it. The
    // tables then come from the archive, and the flag that permits saving them to the database
    // folder must not survive.
    whole.loaded = 1;
    ASSERT_EQ(read(whole, SectionAll, true), 1);
    EXPECT_EQ(Seams::of(whole).names, std::vector<std::string>{"On disk"});
    // Two notices in this order: one for the table read from its own file, then one for the whole
    // database once that is done.
    EXPECT_EQ(Seams::of(whole).readReasons, (std::vector<int>{ReadFromArchive, ReadWholeDatabase}));
    EXPECT_EQ(whole.loaded, 0);
    EXPECT_EQ(whole.fillMissing, 0);
    EXPECT_EQ(messages.count(), 0u) << "absent sections are no mismatch";
}

// Writing a job that carries the whole database changes nothing in the tables, so they may still be saved.
TEST_F(DatabaseBlock, WritingTheWholeDatabaseLeavesItSavable)
{
    Seams seams("Seam.BRX");
    ASSERT_EQ(db->loadAll(0), 1);
    Seams::of(*db).add("Before the job");
    {
        Archive archive(path("job.dat").c_str(), ArchiveWrite, 5);
        ASSERT_EQ(db->ioAll(archive), 1);
    }
    EXPECT_EQ(db->loaded, 1);
    EXPECT_EQ(db->fillMissing, 0);
    EXPECT_EQ(db->saveAll(), 1);
    EXPECT_FALSE(messages.showed(8101));
    EXPECT_TRUE(exists("Seam.BRX"));
}

TEST_F(DatabaseBlock, ObsoleteStiffenerSectionIsWrittenEmptyAndDropped)
{
    Stiffeners stiffeners("STIFFNER.BRX");
    Stiffeners::of(*db).add("Angle");
    std::vector<std::string> parts = BlockParts(write(*db, SectionItemRecords));
    EXPECT_EQ(WordAt(parts[5], 0), 1);
    EXPECT_EQ(WordAt(parts[8], 0), 1) << "the older second table";
    // Both sections carry version 1, so only the size shows that the second holds no records. On
    // reading, that empty table must not replace the "Angle" taken from the first.
    EXPECT_LT(parts[8].size(), parts[5].size()) << "written empty";

    Database copy;
    ASSERT_EQ(read(copy, SectionItemRecords), 1);
    EXPECT_EQ(Stiffeners::of(copy).names, std::vector<std::string>{"Angle"});
    EXPECT_EQ(messages.count(), 0u);
}

// ------------------------------------------------------------------------------------------------
// Origin report, deletion and compaction

class DatabaseMaintenance : public DatabaseFolderTest {
protected:
    void SetUp() override
    {
        // The base set-up creates db, so it comes first; the table is registered before loading,
        // and the records are filled in last because they replace the "Default" that loading
        // supplies.
        DatabaseFolderTest::SetUp();
        seams = new Seams("Seam.BRX", Mergeable());
        db->loadAll(0);
        FillMergedRecords(Seams::of(*db));
    }
    void TearDown() override
    {
        // Withdrawn while db still exists, the same order as for the registrations that other
        // tests hold as locals.
        delete seams;
        DatabaseFolderTest::TearDown();
    }
    Seams* seams = nullptr;
};

TEST_F(DatabaseMaintenance, ReportListsOriginsAndDeletionLeavesEmptySlots)
{
    DatabaseCheckReport report;
    // Four records give two entries: the own record has no origin, and JOB1 and job1 count as one
    // because case is ignored.
    EXPECT_EQ(db->checkReport(report), 2);
    ASSERT_EQ(report.entries.count(), 2);
    EXPECT_STREQ(report.entries.at(0)->origin.c_str(), "JOB1");
    EXPECT_EQ(report.goodSlots, 4);

    // Only ticked entries are deleted. JOB1 matches both spellings, so two records go, and "Other"
    // stays because JOB2 is not ticked. Slots are emptied in place to keep the numbers of the
    // records behind them.
    report.entries.at(0)->tick = 1;
    EXPECT_EQ(db->deleteEntries(report, 0), 2);
    EXPECT_EQ(Seams::of(*db).names, (std::vector<std::string>{"Own", "", "", "Other"}));
    EXPECT_TRUE(exists("Seam.BRX")) << "a table that deleted something is saved";
}

TEST_F(DatabaseMaintenance, DeletionWithoutTheRightChangesNothing)
{
    // Denies just the right to change tables and grants the rest, so the refusal is tied to that
    // one right.
    TheDatabaseHooks().hasRights = [](unsigned mask) { return (mask & RightChangeTables) == 0; };
    EXPECT_EQ(db->deleteEntry("JOB1", 1), 0);
    EXPECT_TRUE(messages.showed(8100));
    EXPECT_EQ(Seams::of(*db).names.size(), 4u);
    EXPECT_EQ(Seams::of(*db).names[1], "Merged A");
    EXPECT_FALSE(exists("Seam.BRX"));
}

TEST_F(DatabaseMaintenance, CompactionClosesSlotsButNeverUnderAnOpenJob)
{
    InstallDatabaseMerger();
    // Empties the last slot without shortening the table, which leaves compaction one slot to
    // close.
    db->deleteEntry("JOB2", 0);

    TheDatabaseHooks().jobIsOpen = [] { return true; };
    EXPECT_EQ(db->compactTables(), 0);
    EXPECT_TRUE(messages.showed(8102));
    EXPECT_EQ(Seams::of(*db).names.size(), 4u) << "the open job's seam numbers stay valid";

    TheDatabaseHooks().jobIsOpen = [] { return false; };
    // The three named records are passed to a temporary table and swapped back, so takeRecords
    // counts 4 - 3 = 1 removed, and the remaining records keep their order.
    EXPECT_EQ(db->compactTables(), 1);
    EXPECT_EQ(Seams::of(*db).names, (std::vector<std::string>{"Own", "Merged A", "Merged B"}));
}
