// The stored forms of tool tables, machines, definitions, groups and decoiler settings: hand-made files are
// read through the database's own load and written back by its save, byte for byte. The pairs are left in
// the build folder for cmp (tests/CMakeLists.extra.cmake) as well.

#include "GoldenBytes.h"

#include "database/DataFile.h"
#include "database/Setup.h"

using namespace machinetest;

namespace {

// Takes byte images built by GoldenBytes.h through the load, save and copy code and checks both
// the fields and the bytes. The expected values are the literals those builders write, so a
// changed builder needs its assertions changed too. One test runs a whole database folder through
// loadAll and saveAll; others load single machine files with fewer parts or a cut end, or copy
// objects by clone and assign. TenthPart flattens the tenth part's fields into one vector, so that
// defaults, stored values and copies compare in one step.
struct GoldenFile {
    const char* kind;       // the name the cmp step knows the pair by
    const char* relative;   // the file in the database folder
    Bytes bytes;
};

class FileFormat : public MachineFolderTest {};

TEST_F(FileFormat, HandMadeFilesAreReadAndWrittenBackByteForByte)
{
    // The machine and the definition ask for ten parts, where MachineFile gives nine unless told.
    // The save writes the tenth part too, so a nine-part file would not come back byte for byte.
    const GoldenFile files[] = {
        {"machine", "Shop.mch/MACHINE.BRX", MachineFile("Shop", 10)},
        {"empty-tool-table", "Shop.mch/NT0.BRX", EmptyToolTableFile()},
        {"tool-table", "Shop.mch/CT1.BRX", FullToolTableFile()},
        {"definition", "FILTERS/Plasma import", MachineFile("Plasma import", 10)},
        {"groups", "MCGROUPS.BRX", GroupsFile()},
        {"decoiler", "DECOILER/Coil A.BRX", DecoilerFile("Coil A")},
    };
    for (const GoldenFile& file : files)
        put(file.relative, file.bytes);

    // The two zero-message and return checks come before the fields, since a damaged file would
    // also show up there as wrong values.
    ASSERT_EQ(db->loadAll(0), 1);
    EXPECT_EQ(messages.count(), 0u);

    // What was read is what the bytes say, field by field where order matters most.
    ASSERT_EQ(db->machineCount(), 1);
    Machine& shop = *db->machine(0);
    EXPECT_STREQ(shop.name.c_str(), "Shop");
    EXPECT_EQ(shop.startCorner, 2);
    EXPECT_DOUBLE_EQ(shop.secondModeValue, 11.5);
    EXPECT_DOUBLE_EQ(shop.scale, 1.5);
    EXPECT_EQ(shop.reserved33, 33);
    EXPECT_EQ(shop.markingTextItems, (std::vector<int32_t>{4, -5, 6}));
    EXPECT_EQ(shop.active, 0);
    // The stored bytes have a 3 directly before this 4, so reading the neighbouring fields in the
    // wrong order would give 3.
    EXPECT_EQ(shop.webCutCountY, 4);
    EXPECT_EQ(shop.cornerEntry5, 2);
    EXPECT_EQ(shop.rectangleTestMaterials.count(), 2);
    EXPECT_DOUBLE_EQ(shop.fillPercentage, 95.5);
    EXPECT_STREQ(shop.importToolStem.c_str(), "CT1");
    EXPECT_EQ(shop.featureOptionC, 1);
    EXPECT_EQ(shop.alignToCorner, 0);
    // The Y limit, 250.5, is stored before the X limit, 300.25; a swapped pair would show here.
    EXPECT_DOUBLE_EQ(shop.rip.ripXLimit, 300.25);
    EXPECT_DOUBLE_EQ(shop.ncSwitches.traverseSpeed, 6000.0);
    // The machine record lists seven stems, but the folder holds two table files, NT0.BRX and
    // CT1.BRX, and two tables are expected.
    ASSERT_EQ(shop.toolTables.count(), 2);
    ToolTable& plasma = *shop.toolTable(shop.findToolTable("CT1", false));
    String text;
    // The file stores the code as TI90; the lower-case request shows that the lookup ignores case.
    EXPECT_EQ(plasma.findText("ti90", text, 0.0, nullptr), 1);
    EXPECT_STREQ(text.c_str(), "P100") << "a text tool keeps its text";
    // A rule block holds a name, a code and items but no kind, so this value is not read from a
    // field of its own. The item's kind is.
    EXPECT_EQ(plasma.rules.at(0)->kind, 0);
    EXPECT_EQ(plasma.rules.at(0)->items.at(0)->kind, 0);
    EXPECT_EQ(Texts(plasma.texts), (std::vector<std::string>{"note", ""}));
    EXPECT_EQ(DefinitionsOf(*db).count(), 1);
    ASSERT_EQ(MachineGroupsOf(*db).groups.count(), 3);
    EXPECT_EQ(MachineGroupsOf(*db).group(1), nullptr) << "the empty slot stays a slot";
    ASSERT_EQ(DecoilerSettingsOf(*db).count(), 1);
    EXPECT_STREQ(DecoilerSettingsOf(*db).settings(0)->outputExtension.c_str(), "TXT");

    // Nothing above may change the database, because the save has to reproduce the bytes that were
    // loaded.
    ASSERT_EQ(db->saveAll(), 1);
    for (const GoldenFile& file : files) {
        std::string golden = AsString(file.bytes);
        std::string rewritten = bytesOf(file.relative);
        KeepForCmp(file.kind, golden, rewritten);
        // Comparing inside a truth check makes a failure print the file's path and not two binary
        // strings, and the loop still goes on to the remaining files.
        EXPECT_TRUE(rewritten == golden) << file.relative;
    }
}

TEST_F(FileFormat, AMachineFileEndingAfterPartFourKeepsTheLaterDefaults)
{
    // The block's length is counted from the four parts present, so the file is well formed and
    // merely short: no message is expected.
    put("Old.mch/MACHINE.BRX", MachineFile("Old", 4));
    Machine machine;
    EXPECT_EQ(machine.load(path("Old.mch/").c_str()), 1);
    EXPECT_DOUBLE_EQ(machine.sizeX, 3000.0) << "part 1 read";
    EXPECT_EQ(machine.remarkItems, (std::vector<int32_t>{16, 17})) << "part 4 read";
    // Part 5 would have stored 3 and 4 here, and part 7 would have stored 95.5 as the fill
    // percentage, so 2, 2 and 99 can come from the defaults alone.
    EXPECT_EQ(machine.webCutCountX, 2);
    EXPECT_EQ(machine.webCutCountY, 2);
    EXPECT_DOUBLE_EQ(machine.fillPercentage, 99.0);
    EXPECT_EQ(machine.importOption79, 1);
    EXPECT_EQ(messages.count(), 0u);
}

TEST_F(FileFormat, CopiesCarryEveryStoredValue)
{
    put("CT1.BRX", FullToolTableFile());
    std::unique_ptr<ToolTable> table;
    {
        Archive archive(path("CT1.BRX").c_str(), ArchiveRead, 0);
        table.reset(archive.readObjectAs<ToolTable>());
    }
    ASSERT_TRUE(table);
    std::unique_ptr<ToolTable> copy(table->clone());
    // The clone leaves out the settings (3 and 4 in the file) and the texts. They are set by hand
    // so that the written copy can match the whole file.
    copy->setting1 = table->setting1;
    copy->setting2 = table->setting2;
    copy->texts = table->texts;
    {
        // The inner scope ends the archive before bytesOf reads the file.
        Archive archive(path("copy.BRX").c_str(), ArchiveWrite, 0);
        archive.writeObject(copy.get());
    }
    EXPECT_TRUE(bytesOf("copy.BRX") == AsString(FullToolTableFile()))
        << "assign copies everything but the settings and texts it is said to leave";

    ToolTable fresh("Fresh");
    EXPECT_EQ(fresh.setting1, 1);
    EXPECT_EQ(fresh.state, 1);
    fresh.assign(*table);
    // The table read from the file has 3 here, so a 1 shows that assign left the setting alone.
    EXPECT_EQ(fresh.setting1, 1) << "the settings stay";
    EXPECT_TRUE(fresh.texts.empty()) << "the texts stay";
    std::unique_ptr<Tool> tool(table->tools.at(1)->clone());
    EXPECT_STREQ(tool->text.c_str(), "P100");
    std::unique_ptr<ToolRule> rule(table->rules.at(0)->clone());
    EXPECT_EQ(rule->items.count(), 1);
    fresh.stem = "CT1#2";
    EXPECT_STREQ(fresh.fileName().c_str(), "CT1#2.BRX");
}

TEST(ToolValueRowCopy, TakesATextPerNumberOnly)
{
    ToolValueRow row;
    // Two numbers and three texts: the copy is cut to two texts. With the texts resized to one
    // below, it is filled up to two with an empty one.
    row.numbers = {1.0, 2.0};
    row.texts = {String("a"), String("b"), String("beyond")};
    std::unique_ptr<ToolValueRow> copy(row.clone());
    EXPECT_EQ(copy->numbers, row.numbers);
    EXPECT_EQ(Texts(copy->texts), (std::vector<std::string>{"a", "b"}));
    row.texts.resize(1);
    copy.reset(row.clone());
    EXPECT_EQ(Texts(copy->texts), (std::vector<std::string>{"a", ""}));
}

// The tenth part: where a sheet goes on the table, its origin, the rips and the NC switches (fields 82-98).
std::vector<double> TenthPart(const Machine& m)
{
    const MachineRipSettings& r = m.rip;
    const MachineNcSwitches& n = m.ncSwitches;
    // The order is that of the file, and the two vectors below rely on it, as do the tests that
    // index them: 1 is originMode, 4 ripYLimit and 16 traverseSpeed.
    return {double(m.alignToCorner), double(m.originMode), double(r.ripY), double(r.ripX), r.ripYLimit, r.ripXLimit,
            double(r.ripYAtBottom), double(r.ripYSecond), double(r.ripXAtRight), double(r.ripXSecond),
            double(r.ripYProfile), double(r.ripXProfile), double(n.homeAtSheetOrigin), double(n.markAllFirst),
            double(n.fullCircles), double(n.noArcStubs), n.traverseSpeed};
}

// alignToCorner is the one default that is not 0, and the ten-part file stores 0 for it, so that
// field differs in both directions.
const std::vector<double> TenthPartDefaults = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
// What MachineParts writes into the tenth part.
const std::vector<double> TenthPartStored = {0, 1, 1, 1, 250.5, 300.25, 1, 0, 1, 1, 0, 1, 1, 1, 1, 1, 6000};

class MachineStoredSettings : public MachineFolderTest {};

TEST_F(MachineStoredSettings, NinePartFilesReadTheDefaultsAndTenPartOnesTheirValues)
{
    put("Old.mch/MACHINE.BRX", MachineFile("Old", 9));
    put("FILTERS/Old import", MachineFile("Old import", 9));
    put("New.mch/MACHINE.BRX", MachineFile("New", 10));
    Machine old, definition, current;
    EXPECT_EQ(old.load(path("Old.mch/").c_str()), 1);
    // A definition is read by its file's path, whereas load takes the machine's folder with its
    // closing slash.
    EXPECT_EQ(definition.readDefinitionFile(path("FILTERS/Old import").c_str()), 1);
    EXPECT_EQ(current.load(path("New.mch/").c_str()), 1);
    EXPECT_EQ(TenthPart(old), TenthPartDefaults) << "every machine keeps working as before";
    EXPECT_EQ(old.featureOptionC, 1) << "part 9 read";
    EXPECT_EQ(TenthPart(definition), TenthPartDefaults);
    EXPECT_EQ(TenthPart(current), TenthPartStored);
    EXPECT_EQ(messages.count(), 0u);

    // Written now, a machine reads back the same, field by field.
    current.rip.ripYLimit = 12.75;
    current.ncSwitches.traverseSpeed = 7500.5;
    current.originMode = 0;
    ASSERT_EQ(WriteDataFile(path("New.mch/MACHINE.BRX").c_str(), 1, current), 1);
    // A new object, so that the values can come from nowhere but the file just written.
    Machine again;
    EXPECT_EQ(again.load(path("New.mch/").c_str()), 1);
    std::vector<double> expected = TenthPartStored;
    expected[1] = 0;
    expected[4] = 12.75;
    expected[16] = 7500.5;
    EXPECT_EQ(TenthPart(again), expected);
}

TEST_F(MachineStoredSettings, AssignCopiesTheTenthPart)
{
    put("New.mch/MACHINE.BRX", MachineFile("New", 10));
    Machine stored;
    stored.load(path("New.mch/").c_str());
    Machine copy;
    copy.assign(stored);
    EXPECT_EQ(TenthPart(copy), TenthPartStored);
}

TEST_F(MachineStoredSettings, AFileCutInsideTheTenthPartLoadsTheDefaultsAndIsReported)
{
    const Bytes whole = MachineFile("Cut", 10);
    const std::string bytes(whole.v.begin(), whole.v.end());
    // The part is 80 bytes long: fourteen 4-byte integers and three doubles. The cuts of 82, 72
    // and 3 bytes therefore leave half of the length field, the first two integers, or all but the
    // end of traverseSpeed.
    const std::size_t tenth = MachineParts("Cut")[9].size();
    // Inside the part's length field, after the switches, inside the last double.
    for (std::size_t back : {tenth + 2, tenth - 8, std::size_t(3)}) {
        SCOPED_TRACE(testing::Message() << "cut " << back << " bytes before the end");
        put("Cut.mch/MACHINE.BRX", bytes.substr(0, bytes.size() - back));
        // Messages add up over the rounds, so each round compares with the count before its own
        // load.
        const std::size_t told = messages.count();
        Machine machine;
        EXPECT_EQ(machine.load(path("Cut.mch/").c_str()), 0);
        EXPECT_EQ(messages.count(), told + 1) << "the damage is reported";
        EXPECT_EQ(TenthPart(machine), TenthPartDefaults);
        // Part 1 with its 3000.0 is complete in all three cuts and is still not taken over.
        EXPECT_DOUBLE_EQ(machine.sizeX, 0.0) << "nothing of a damaged file is taken";
        EXPECT_STREQ(machine.name.c_str(), "Cut") << "the folder still names it";
        EXPECT_EQ(machine.toolTables.count(), 1) << "it still gets its tools";
    }
}

}  // namespace
