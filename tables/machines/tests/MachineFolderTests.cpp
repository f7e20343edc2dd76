// Machine folders and the machine half of the database: loading, older file names, default tools, tool
// table choice, damaged files set aside, names that are no file names, and what an empty folder gets.

#include "GoldenBytes.h"

#include "database/DatabaseTableType.h"
#include "database/Setup.h"
#include "tables/machines/RecordName.h"

using namespace machinetest;

namespace {

// A file whose first block claims more bytes than the file holds.
Bytes DamagedFile(int32_t fileType, int32_t typeId)
{
    Bytes bytes = Header(fileType);
    bytes.i32(typeId).u32(100000).u32(100000).str("cut short");
    return bytes;
}

// The stem is the table's file name without extension and the key by which a machine finds it; the
// name is what people see. The table is on the heap and goes to the machine it is inserted into.
ToolTable* Table(const char* stem, const char* name = "")
{
    ToolTable* table = new ToolTable(name);
    table->stem = stem;
    return table;
}

class MachineFolders : public MachineFolderTest {};

// Four folders, three of them machines: Empty.mch has no machine file and is not counted. The
// machines come in order of name, so Bare is 0, Drill 1 and Legacy 2. The files of Legacy are
// renamed by the loading itself, without a save.
TEST_F(MachineFolders, TheFolderNamesTheMachineAndOlderFilesTakeTheirNewNames)
{
    put("Drill.mch/MACHINE.BRX", MachineFile("Old"));
    put("Legacy.mch/MACHINE.INF", MachineFile("Legacy"));
    put("Legacy.mch/CT0.INF", ToolTableFile("Torch", "CT0"));
    put("Bare.mch/MACHINE.BRX", MachineFile("Bare"));
    put("Empty.mch/notes.txt", std::string("no machine here"));

    EXPECT_EQ(db->loadMachines(), 3);
    EXPECT_STREQ(db->machine(0)->name.c_str(), "Bare");
    EXPECT_STREQ(db->machine(1)->name.c_str(), "Drill") << "the folder's name, not the stored Old";
    Machine& legacy = *db->machine(2);
    EXPECT_TRUE(exists("Legacy.mch/MACHINE.BRX"));
    EXPECT_TRUE(exists("Legacy.mch/CT0.BRX"));
    EXPECT_FALSE(exists("Legacy.mch/MACHINE.INF"));
    EXPECT_FALSE(exists("Legacy.mch/CT0.INF"));
    ASSERT_EQ(legacy.toolTables.count(), 1);
    EXPECT_STREQ(legacy.toolTable(0)->name.c_str(), "Torch");

    // The stored stems and order name tables that Bare does not have.
    Machine& bare = *db->machine(0);
    ASSERT_EQ(bare.toolTables.count(), 1);
    EXPECT_STREQ(bare.toolTable(0)->name.c_str(), "NULL TOOL");
    EXPECT_STREQ(bare.toolTable(0)->stem.c_str(), "NT0");
    // One stem for each tool type. A type without a table keeps its bare two letters, and only the
    // last entry names a real table, the empty tool that was just added.
    EXPECT_EQ(Texts(bare.defaultToolStems), (std::vector<std::string>{"CT", "MT", "PT", "BT", "DT", "TT", "NT0"}));
    EXPECT_TRUE(bare.toolOrder.empty());
    EXPECT_EQ(messages.count(), 0u) << "missing files are no fault";
}

// A stem is looked up exactly first. With the fallback allowed, its first two letters pick the
// type's default table, and if the type has none, the empty tool answers.
TEST_F(MachineFolders, ToolTableChoiceAndToolOrder)
{
    Machine machine;
    machine.toolTables.insertAt(Table("NT0"));
    machine.toolTables.insertAt(Table("PT1", "Pen"));
    machine.ensureDefaultTools();
    // Entry 2 belongs to PT, and PT1 is the machine's table of that type. The fallback cases below
    // depend on this having been set up.
    EXPECT_STREQ(machine.defaultToolStems[2].c_str(), "PT1");
    struct Case {
        const char* stem;
        bool fallback;
        int index;
    } cases[] = {
        {"PT9", true, 1},    // the PT default table
        {"CT5", true, 0},    // no CT table: the empty tool
        {"PT9", false, -1},
        {"PT1", false, 1},
        {"pt1", false, -1},  // stems compare exactly
        {"PT", true, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(machine.findToolTable(c.stem, c.fallback), c.index) << c.stem << " fallback " << c.fallback;
    // Unlike findToolTable, which just refused pt1, the lookup of a name ignores case.
    EXPECT_STREQ(machine.toolTableNameByStem("pt1").c_str(), "Pen");
    EXPECT_EQ(machine.textToolTable(), nullptr) << "no table has a text height";

    Machine cutter;
    cutter.toolTables.insertAt(Table("CT1"));
    cutter.toolTables.insertAt(Table("CT2"));
    cutter.toolOrder = {String("CT1"), String("CT2"), String("CT1"), String("XX1")};
    cutter.ensureDefaultTools();
    // From CT1, CT2, CT1, XX1 the last of the two CT1 entries stays and XX1 goes, since no table
    // has that stem.
    EXPECT_EQ(Texts(cutter.toolOrder), (std::vector<std::string>{"CT2", "CT1"}));
    EXPECT_EQ(cutter.toolTables.count(), 2) << "a machine with tables gets no empty tool";

    ToolTable* marker = Table("MT1");
    // A tool with code TI22 is what makes its table the text table; before this the other machine
    // answered null.
    marker->tools.insertAt(new Tool("TI22", "Text height", 5.0, ToolKindNumber));
    cutter.toolTables.insertAt(marker);
    EXPECT_EQ(cutter.textToolTable(), marker);
}

// Known codes give their position, with NT as 6. Anything else, including null, a single letter or
// lower case, gives 7 with the flag and 6 without it, so without the flag an unknown type cannot
// be told from the empty tool.
TEST_F(MachineFolders, ToolTypesCompareTheFirstTwoCharactersWithCase)
{
    struct Case {
        const char* text;
        int withFlag;
        int withoutFlag;
    } cases[] = {
        {"CT1", 0, 0}, {"MT", 1, 1}, {"NT0", 6, 6}, {"ct1", 7, 6}, {"C", 7, 6}, {nullptr, 7, 6}, {"XX9", 7, 6},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Machine::toolTypeIndex(c.text, 1), c.withFlag) << (c.text ? c.text : "null");
        EXPECT_EQ(Machine::toolTypeIndex(c.text, 0), c.withoutFlag) << (c.text ? c.text : "null");
        EXPECT_EQ(Database::toolTypeIndex(c.text, 1), c.withFlag) << "the database answers through the machine";
    }
    EXPECT_STREQ(db->toolTypeCode(4).c_str(), "DT");
    EXPECT_STREQ(db->toolTypeName(0).c_str(), TheDictionary().text(218));
}

// Starts from a folder that holds nothing but the tool names and follows what is made for it: a
// machine with the empty tool, a group with that machine in it, decoiler settings and a valid
// current machine. Later lines check the lookups, the files written and a second load.
TEST_F(MachineFolders, AnEmptyDatabaseFolderGetsTheEssentials)
{
    put("TOOLBASE.TXT", std::string("[Tool Names]\r\nCT1=Plasma torch\r\nZZ9=Mystery tool\r\n"));
    ASSERT_EQ(db->loadAll(0), 1);
    ASSERT_EQ(db->machineCount(), 1);
    Machine& machine = *db->machine(0);
    EXPECT_STREQ(machine.name.c_str(), TheDictionary().text(136));
    EXPECT_STREQ(machine.toolTable(0)->name.c_str(), "NULL TOOL");
    MachineGroups& groups = MachineGroupsOf(*db);
    ASSERT_EQ(groups.groups.count(), 1);
    EXPECT_STREQ(groups.group(0)->name.c_str(), TheDictionary().text(1664));
    EXPECT_EQ(Texts(groups.group(0)->machineNames), std::vector<std::string>{machine.name.c_str()});
    ASSERT_EQ(DecoilerSettingsOf(*db).count(), 1);
    EXPECT_STREQ(DecoilerSettingsOf(*db).settings(0)->name.c_str(), "Default");
    EXPECT_EQ(db->setup().currentMachine, 0);
    EXPECT_STREQ(db->setup().machineName.c_str(), machine.name.c_str());
    EXPECT_STREQ(db->setup().defaultLayer.c_str(), "CT");
    EXPECT_EQ(db->currentMachine(), &machine);

    EXPECT_STREQ(db->toolName("NT0", nullptr).c_str(), "NULL TOOL") << "a machine knows it";
    // The machine has no table ZZ9, so the text file answers. A stem known to neither, such as
    // QQ1, gives an empty name and not null.
    EXPECT_STREQ(db->toolName("ZZ9", &machine).c_str(), "Mystery tool") << "from [Tool Names]";
    EXPECT_STREQ(db->toolName("QQ1", nullptr).c_str(), "");
    EXPECT_TRUE(db->anyMachineHasToolTable("NT0"));
    EXPECT_FALSE(db->anyMachineHasToolTable("CT1"));

    // Machine names are compared without regard to case, as Windows does with folder names.
    EXPECT_EQ(db->findMachine(String(machine.name).toLower().c_str()), 0);
    EXPECT_EQ(db->findMachine("Nobody"), -1);
    // The answer is the earlier index and not a success flag, so 0 here does not mean that machine
    // 5 was chosen.
    EXPECT_EQ(db->selectMachine(5), 0) << "no machine there: the previous index, unchanged";
    db->setup().currentMachine = 7;
    // Asking for the current machine also repairs the stored index, as the next line shows: 7 has
    // become 0.
    EXPECT_EQ(db->currentMachine(), &machine) << "an index out of range falls back to the first";
    EXPECT_EQ(db->setup().currentMachine, 0);

    ASSERT_EQ(db->saveAll(), 1);
    String folderName = machine.name.plus(".mch/");
    EXPECT_TRUE(exists(folderName.plus("MACHINE.BRX").c_str()));
    EXPECT_TRUE(exists(folderName.plus("NT0.BRX").c_str()));
    EXPECT_TRUE(exists("MCGROUPS.BRX"));
    EXPECT_TRUE(exists("DECOILER/Default.BRX"));

    Machine another;
    // The flag picks where a name counts as taken. With false it is among the machine folders, so
    // a 1 is added; with true it is among the definitions, where the plain name is free.
    another.makeUniqueName(false);
    EXPECT_STREQ(another.name.c_str(), machine.name.plus("1").c_str()) << "the first name is taken by a folder";
    another.makeUniqueName(true);
    EXPECT_STREQ(another.name.c_str(), machine.name.c_str()) << "no definition has it";

    // Loading again finds the current machine by the name the set-up keeps.
    ASSERT_EQ(db->loadAll(0), 1);
    EXPECT_EQ(db->setup().currentMachine, 0);
    EXPECT_EQ(messages.count(), 0u);
}

// Definitions lie as single files without extension in FILTERS. The file name overrides the stored
// one, and they are sorted by name, so DXF in comes before Laser.
TEST_F(MachineFolders, DefinitionsAreReadFromTheFiltersFolderUnderTheirFileNames)
{
    put("FILTERS/Laser", MachineFile("Stored name"));
    put("FILTERS/DXF in", MachineFile("DXF in", 2));
    // Answers 1 for success, not the number of definitions, which is 2.
    ASSERT_EQ(db->loadDefinitions(), 1);
    MachineList& definitions = DefinitionsOf(*db);
    ASSERT_EQ(definitions.count(), 2);
    EXPECT_STREQ(definitions.machine(0)->name.c_str(), "DXF in");
    EXPECT_STREQ(definitions.machine(1)->name.c_str(), "Laser");
    EXPECT_EQ(definitions.machine(1)->toolTables.count(), 0) << "a definition has no tool tables";
    EXPECT_STREQ(Machine::filtersFolder(false).c_str(), path("FILTERS/").c_str());
}

// A damaged file is not quietly replaced: it is reported and moved aside, and what is saved afterwards
// goes beside it.
TEST_F(MachineFolders, DamagedFilesAreReportedAndSetAsideBeforeAnySave)
{
    // One damaged file for each kind of record, each in the place where loadAll looks for it. CT2
    // is sound and lies beside the damaged CT1, to show that one bad table does not take the
    // others with it.
    const struct {
        const char* relative;
        Bytes bytes;
    } damaged[] = {
        {"Shop.mch/MACHINE.BRX", DamagedFile(1, Machine::TypeId)},
        {"Shop.mch/CT1.BRX", DamagedFile(0, ToolTable::TypeId)},
        {"MCGROUPS.BRX", DamagedFile(1, MachineGroups::TypeId)},
        {"FILTERS/Laser", DamagedFile(1, Machine::TypeId)},
        {"DECOILER/Coil.BRX", DamagedFile(1, DecoilerSettings::TypeId)},
    };
    for (const auto& file : damaged)
        put(file.relative, file.bytes);
    put("Shop.mch/CT2.BRX", ToolTableFile("Good torch", "CT2"));

    ASSERT_EQ(db->loadAll(0), 1);
    // Compares with the size of the list, so a file that is told about twice fails just as one
    // that is passed over.
    EXPECT_EQ(messages.count(), std::size(damaged)) << "each one said once";
    for (const auto& file : damaged) {
        std::string aside = SetAsideName(file.relative).c_str();
        EXPECT_TRUE(SomeMessageHolds(messages, aside)) << aside;
        EXPECT_FALSE(exists(file.relative)) << file.relative;
    }
    // The folder alone still makes a machine: Shop stays, with default settings in place of those
    // that could not be read.
    ASSERT_EQ(db->machineCount(), 1);
    Machine& shop = *db->machine(0);
    EXPECT_STREQ(shop.name.c_str(), "Shop");
    EXPECT_DOUBLE_EQ(shop.scale, 1.0) << "defaults in place of the damaged record";
    ASSERT_EQ(shop.toolTables.count(), 1) << "the damaged table is left out, the good one read";
    EXPECT_STREQ(shop.toolTable(0)->stem.c_str(), "CT2");
    EXPECT_EQ(DefinitionsOf(*db).count(), 0);
    EXPECT_EQ(MachineGroupsOf(*db).groups.count(), 1) << "the repair put the machine in view";

    // Saving writes new files under the names that have become free. The loop below then compares
    // the files set aside byte by byte, as a save must not touch them.
    ASSERT_EQ(db->saveAll(), 1);
    EXPECT_TRUE(exists("Shop.mch/MACHINE.BRX")) << "a fresh record beside the damaged one";
    for (const auto& file : damaged)
        EXPECT_TRUE(bytesOf(SetAsideName(file.relative).c_str()) == AsString(file.bytes))
            << file.relative << " is still there, unchanged";

    messages.shown().clear();
    // Now reads the files just written. The damaged CT1 stays out, since its new name is not one
    // that loading looks for.
    ASSERT_EQ(db->loadAll(0), 1);
    EXPECT_EQ(messages.count(), 0u) << "what was set aside is not read again";
    EXPECT_EQ(db->machine(0)->toolTables.count(), 1);
}

// The detail is what the user gets to see: for bad characters just those, in the order found, and
// for a reserved name the whole name. Device names are reserved in upper or lower case, with an
// extension or with a blank behind them, but not as the start of a longer name, so COM10 and
// Console are usable.
TEST(RecordNames, OnlyPlainFileNamesAreUsable)
{
    struct Case {
        const char* name;
        int problem;
        const char* detail;
    } cases[] = {
        {"Plasma 2", NameUsable, ""},
        {"Coil.A", NameUsable, ""},
        {"COM10", NameUsable, ""},
        {"Console", NameUsable, ""},
        {"a/b\\c", NameHasBadCharacters, "/\\"},
        {"C:Shop", NameHasBadCharacters, ":"},
        {"What?*", NameHasBadCharacters, "?*"},
        {"tab\there", NameHasBadCharacters, "\t"},
        {"..", NameReserved, ".."},
        {"A..B", NameReserved, "A..B"},
        {"", NameReserved, ""},
        {"   ", NameReserved, "   "},
        {"CON", NameReserved, "CON"},
        {"nul.txt", NameReserved, "nul.txt"},
        {"Com1", NameReserved, "Com1"},
        {"LPT9.mch", NameReserved, "LPT9.mch"},
        {"aux ", NameReserved, "aux "},
        // The platform's devices with a superscript digit (Windows-1252 bytes 0xB9, 0xB2, 0xB3).
        {"COM\xB9", NameReserved, "COM\xB9"},
        {"com\xB2.mch", NameReserved, "com\xB2.mch"},
        {"LPT\xB3", NameReserved, "LPT\xB3"},
    };
    for (const Case& c : cases) {
        String detail;
        EXPECT_EQ(RecordNameProblem(c.name, detail), c.problem) << "[" << c.name << "]";
        EXPECT_STREQ(detail.c_str(), c.detail) << "[" << c.name << "]";
    }
}

// Names reach the file system as folders and files, so each way of writing a record has to refuse
// a bad one by itself. The list of files is taken before the attempts and must be the same after
// them.
TEST_F(MachineFolders, ANameThatIsNoPlainFileNameWritesNothing)
{
    ASSERT_EQ(db->loadAll(0), 1);
    ASSERT_EQ(db->saveAll(), 1);
    std::vector<std::string> before = allFiles();
    messages.shown().clear();
    for (const char* name : {"..", "../Escaped", "a\\b", "C:Shop", "CON", "nul.txt", "Lpt1"}) {
        Machine machine;
        machine.name = name;
        machine.ensureDefaultTools();
        EXPECT_EQ(machine.saveToFolder(true), 0) << name;
        EXPECT_EQ(machine.writeDefinitionFile(), 0) << name;
        DecoilerSettings settings(name);
        EXPECT_EQ(settings.save(), 0) << name;
        DecoilerSettings good("Good");
        // The window handle is made up, as the messages are recorded by the test. A refused rename
        // leaves the old name in the record as well.
        EXPECT_EQ(good.rename(name, reinterpret_cast<HWND>(1)), 0) << name;
        EXPECT_STREQ(good.name.c_str(), "Good");
    }
    EXPECT_EQ(allFiles(), before);
    // allFiles covers the test's own folder; this looks one level above it, where ../Escaped would
    // have ended up.
    EXPECT_FALSE(FileExists((folder / "../Escaped.mch").c_str()));
    EXPECT_TRUE(messages.count() > 0);
    // Both texts must have appeared, so the names were refused for more than one reason.
    EXPECT_TRUE(ShowedStartingWith(messages, 271));
    EXPECT_TRUE(ShowedStartingWith(messages, 8143));
}

// Loading still works without the right and still tells about the damaged file, but moves nothing.
// Each kind of save then answers 0, and the folder must hold the same single file with the same
// bytes.
TEST_F(MachineFolders, WithoutRightTwoNothingIsWrittenOrMoved)
{
    put("Shop.mch/MACHINE.BRX", DamagedFile(1, Machine::TypeId));
    TheDatabaseHooks().hasRights = [](unsigned) { return false; };
    ASSERT_EQ(db->loadAll(0), 1);
    EXPECT_TRUE(SomeMessageHolds(messages, "MACHINE.BRX"));
    EXPECT_FALSE(SomeMessageHolds(messages, ".BAD")) << "only someone who may save moves a damaged file";
    std::vector<std::string> before = allFiles();
    EXPECT_EQ(before, (std::vector<std::string>{"Shop.mch/MACHINE.BRX"}));

    // The records in memory were filled with defaults by loadAll, so there would be something to
    // save; the missing right is what stops it.
    EXPECT_EQ(db->saveAll(), 0);
    Machine& shop = *db->machine(0);
    EXPECT_EQ(shop.saveToFolder(true), 0);
    Machine definition;
    definition.name = "Laser";
    EXPECT_EQ(definition.writeDefinitionFile(), 0);
    EXPECT_EQ(MachineGroupsOf(*db).save(), 0);
    EXPECT_EQ(DecoilerSettingsOf(*db).settings(0)->save(), 0);
    EXPECT_EQ(allFiles(), before);
    EXPECT_TRUE(bytesOf("Shop.mch/MACHINE.BRX") == AsString(DamagedFile(1, Machine::TypeId)));
}

// Blanks around the prefix and the extension are dropped, so " PLASMA/ " and " NC " give
// PLASMA/P100.NC. The prefix brings its own slash, while the point is added, and only if there is
// an extension.
TEST_F(MachineFolders, NcFilePathsFollowThePrefixAndExtension)
{
    TheProgramPaths().addPath(PathCnc, "C:/CNC");
    Machine machine;
    machine.ncPrefix = " PLASMA/ ";
    machine.ncExtension = " NC ";
    EXPECT_STREQ(machine.filePath("P100").c_str(), "C:/CNC/PLASMA/P100.NC");
    machine.ncPrefix = "";
    machine.ncExtension = "";
    EXPECT_STREQ(machine.filePath("P100").c_str(), "C:/CNC/P100");
}

// assign is not a full copy. Some fields keep what the target had, the tool tables are duplicated,
// and the tool order and default stems are worked out again from the duplicates.
TEST_F(MachineFolders, AssignCopiesSettingsAndTablesButRebuildsTheToolDefaults)
{
    put("Shop.mch/MACHINE.BRX", MachineFile("Shop"));
    put("Shop.mch/CT1.BRX", FullToolTableFile());
    Machine shop;
    shop.load(path("Shop.mch/").c_str());
    Machine copy;
    // A value set beforehand is what shows the field being left alone; a default of 0 could
    // equally have been copied.
    copy.remarksOff = 7;
    copy.assign(shop);
    EXPECT_STREQ(copy.name.c_str(), "Shop");
    EXPECT_DOUBLE_EQ(copy.sizeX, 3000.0);
    EXPECT_EQ(copy.webCutCountX, 3);
    EXPECT_EQ(copy.rectangleTestMaterials.count(), 2);
    EXPECT_TRUE(copy.rectangleTestMaterials.find("mild steel", 1.5));
    EXPECT_EQ(copy.remarksOff, 7) << "a field assign leaves";
    // Stays at 0 in the copy; code that needs this value has to set it after assign.
    EXPECT_DOUBLE_EQ(copy.defaultFeed, 0.0);
    ASSERT_EQ(copy.toolTables.count(), 1);
    // Separate objects, so each machine can change or free its tables without touching the
    // other's.
    EXPECT_NE(copy.toolTable(0), shop.toolTable(0));
    EXPECT_EQ(Texts(copy.toolOrder), std::vector<std::string>{"CT1"}) << "rebuilt from the copied tables";
    EXPECT_STREQ(copy.defaultToolStems[0].c_str(), "CT1");
}

// One entry for each material, found without regard to case, with its thicknesses inside. The
// first spelling is kept: 1.5 added under MILD STEEL comes out under Mild Steel.
TEST(MaterialGauges, PairsAreAddedOnceAndHandedOutInOrder)
{
    MaterialGaugeList list;
    EXPECT_EQ(list.add("Mild Steel", 1.0), 1);
    EXPECT_EQ(list.add("Stainless", 2.0), 1);
    EXPECT_EQ(list.add("MILD STEEL", 1.5), 1) << "joins the material's entry";
    EXPECT_EQ(list.add("mild steel", 1.0), 0) << "already there";
    // Counts materials, not pairs: there are 2 here, although three pairs are handed out below.
    EXPECT_EQ(list.count(), 2);
    std::vector<std::pair<std::string, double>> pairs;
    String material;
    double thickness = 0.0;
    // The position is kept in the list itself, so first has to come before next, and two walks
    // through the same list cannot be mixed.
    for (bool more = list.first(material, thickness); more; more = list.next(material, thickness))
        pairs.emplace_back(material.c_str(), thickness);
    EXPECT_EQ(pairs, (std::vector<std::pair<std::string, double>>{
                         {"Mild Steel", 1.0}, {"Mild Steel", 1.5}, {"Stainless", 2.0}}));
    EXPECT_FALSE(list.find("Stainless", 2.0001)) << "thicknesses compare exactly";
}

}  // namespace
