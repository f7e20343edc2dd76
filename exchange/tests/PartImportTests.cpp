// The part import run: part lists line by line, chosen files by type, raw against processed runs, the
// layer confirmer asked only for a single drawing with someone there to answer, and cancels that keep
// nothing.

#include "exchange/PartImport.h"
#include "foundation/Dictionary.h"

#include "exchange/dxf/tests/DxfReaderTestKit.h"
#include "exchange/tests/ImportTestKit.h"
#include "framework/MessageBox.h"
#include "geometry/GeometryClasses.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "jobs/JobClasses.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "tables/further/LayerTable.h"
#include "tables/machines/LayerToolAssignment.h"
#include "tables/machines/Machine.h"
#include "tables/machines/MachineTables.h"
#include "tables/machines/tests/GoldenBytes.h"
#include "tables/materials/tests/MaterialTestKit.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

// Runs PartImport on files written into a scratch folder and checks the items, messages and error
// text it leaves behind. There are two ways in: importPartList reads a text list named in the
// constructor, and importFiles reads the paths put into files. For importFiles the file types have
// to be added first, which withTypes does, while a list run needs none. Both take a cancel flag
// and a progress receiver, and either may be null.
class PartImportTest : public importtest::ImportFolderTest {
protected:
    void SetUp() override
    {
        ImportFolderTest::SetUp();
        db->setup().dxfImportOption1 = db->setup().dxfImportOption2 = db->setup().dxfImportOption3 = 1;
    }
    void TearDown() override
    {
        // Unattended mode is a global switch that one test turns off. Restoring it here, not at
        // the end of that test, also covers a test that stops early on a failed ASSERT.
        SetUnattended(true);
        ImportFolderTest::TearDown();
    }
    // The name is appended directly to the folder path, so that path must end in a separator, and
    // a subfolder in the name must already exist. Binary mode keeps machine bytes and line ends as
    // given. The stream is a temporary, closed at the end of its statement, so the import can read
    // the file at once.
    std::string write(const std::string& name, const std::string& content)
    {
        std::string path = folder.path.c_str() + name;
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    // A drawing of two layers: a 100 by 50 outline on CUT and a hole on HOLE.
    std::string drawing(const std::string& name)
    {
        return write(name, DxfPairs("0 SECTION\n2 ENTITIES\n"
                                    "0 LWPOLYLINE\n8 CUT\n90 4\n70 1\n10 0\n20 0\n10 100\n20 0\n10 100\n20 50\n10 0\n20 50\n"
                                    "0 CIRCLE\n8 HOLE\n10 50\n20 25\n40 10\n"
                                    "0 ENDSEC\n0 EOF\n"));
    }
    // Hands the same import back so that a caller can go on to its files in one expression.
    // Without these types, typeForFile finds nothing even for a .dxf name.
    PartImport& withTypes(PartImport& import)
    {
        import.addType(new PartFileType(PartFileDxf, 4043, "AutoCAD DXF", "*.DXF"));
        import.addType(new PartFileType(PartFileProfile, 4044, "Corvane", "*.PRF"));
        return import;
    }
};

class CountingConfirmer : public DxfLayerConfirmer {
public:
    // Agreeing each time lets the import run on, so a test can compare the number of calls without
    // changing the number of items.
    bool confirm(DynPtrArray<LayerToolAssignment>&, Part&, const char*) override
    {
        ++calls;
        return true;
    }
    int calls = 0;
};

// Cancels when the run reaches the given file.
class CancelAtFile : public PartImportProgress {
public:
    // Keeps a reference to the caller's flag, the same variable whose address goes to the import,
    // so the flag must outlive this object.
    CancelAtFile(volatile int& flag, int file) : flag(flag), file(file) {}
    void pushStage(int) override { ++depth; }
    void setPosition(int position) override
    {
        if (depth == 1 && position == file)
            flag = 1;
    }
    void popStage() override { --depth; }
    void status(const char*) override {}
    void title(const char*) override {}
    volatile int& flag;
    int file;
    // Stages can nest, and positions inside an inner stage count something other than files. Just
    // those reported at depth 1 are compared with the file number. Pushes and pops must balance
    // for the object to serve a second run.
    int depth = 0;
};

TEST_F(PartImportTest, PartListFirstLinesOfTheWrongWidthAreRefused)
{
    // The first line has three fields and the second eleven, too few and too many; the lines
    // accepted in the tests below have six or eight. Null content stands for a list that cannot be
    // opened.
    struct Case {
        const char* content;
        const char* message;
    } cases[] = {
        {"RECT,Panel,Galv\n", "Unknown Import File"},
        {"RECT,Panel,Galv,0.8,4,,500,1000,9,10,11\n", "Unknown Import File"},
        {nullptr, "could not be opened"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Shown messages pile up across cases, and each case expects exactly one.
        messages.shown().clear();
        // With null content nothing is written, so none.txt does not exist when the import tries
        // to open it.
        const std::string path = c.content ? write("list.txt", c.content) : folder.path.c_str() + std::string("none.txt");
        PartImport import(path.c_str());
        EXPECT_EQ(import.importPartList(nullptr, nullptr), 0);
        EXPECT_EQ(import.imported.count(), 0);
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_NE(messages.shown()[0].text.find(c.message), std::string::npos) << messages.shown()[0].text;
    }
}

TEST_F(PartImportTest, PartListLinesMakeRectanglesDrawingsAndKeepTheLastMachine)
{
    // The machine's folder has to exist before write puts its file there, and both must be in
    // place before loadMachines reads the folder.
    std::filesystem::create_directories(folder.path.c_str() + std::string("Laser.mch"));
    const auto machineBytes = machinetest::MachineFile("Laser");
    write("Laser.mch/MACHINE.BRX", std::string(machineBytes.v.begin(), machineBytes.v.end()));
    ASSERT_EQ(db->loadMachines(), 1);
    const std::string dxf = drawing("plate.dxf");
    // Six lines and a blank one yield three items: the two rectangles and the drawing. The two
    // machine lines name a program that does not exist and add none, but the first still selects
    // Laser, although the list spells it in lower case.
    const std::string list = write("list.txt", "RECT,Panel,Galv,0.8,4,,500,1000\n"
                                               "\n"
                                               "laser,Part,,,,missing.nc\n"
                                               "Nobody,Part,,,,missing.nc\n"
                                               "DXF,Plate,GALV,1.0,2," + dxf + "\n"
                                               "RECT,Bare,Brass,2,1,,10,20\n");
    PartImport import(list.c_str());
    EXPECT_EQ(import.importPartList(nullptr, nullptr), 3);
    EXPECT_TRUE(import.finishedWithoutCancel);
    EXPECT_EQ(import.importMachine, db->machine(0));   // "Nobody" names no machine: Laser stays

    JobItem* panel = import.imported.at(0);
    EXPECT_STREQ(panel->itemName.c_str(), "Panel");
    EXPECT_EQ(panel->quantity, 4);
    // Galv finds GALV whatever its case, the first material in the table, and 0.8 is the first of
    // its two thicknesses. The drawing further down asks for 1.0 and so gets gauge 1.
    EXPECT_EQ(panel->material, 0);
    EXPECT_EQ(panel->gauge, 0);
    EXPECT_EQ(panel->patternNumber, 998);
    ASSERT_EQ(panel->parts.count(), 1);
    EXPECT_EQ(panel->parts.at(0)->material, 0);
    Extent box;
    panel->parts.at(0)->geometry->extents(box, MaskAll);
    // The seventh field is the width and the eighth the height.
    EXPECT_NEAR(box.width(), 500, 1e-9);
    EXPECT_NEAR(box.height(), 1000, 1e-9);

    JobItem* plate = import.imported.at(1);
    EXPECT_STREQ(plate->itemName.c_str(), "Plate");
    EXPECT_EQ(plate->quantity, 2);
    EXPECT_EQ(plate->gauge, 1);
    // Parts from a list are processed too, since raw was left off.
    EXPECT_TRUE(plate->parts.at(0)->isChecked());

    // Unattended, a material the table lacks is not asked for: -1, noted in the message text.
    JobItem* bare = import.imported.at(2);
    EXPECT_EQ(bare->material, -1);
    EXPECT_NE(std::string(import.messageText.c_str()).find("Brass 2"), std::string::npos);
    // The list writes the name in lower case, so this spelling comes from the machine itself.
    EXPECT_NE(std::string(import.errorText.c_str()).find("[Laser]"), std::string::npos);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(PartImportTest, TheMachinesFiltersListMatchesAndMarkPartsThatFillTheirBox)
{
    std::filesystem::create_directories(folder.path.c_str() + std::string("Laser.mch"));
    const auto machineBytes = machinetest::MachineFile("Laser");
    write("Laser.mch/MACHINE.BRX", std::string(machineBytes.v.begin(), machineBytes.v.end()));
    ASSERT_EQ(db->loadMachines(), 1);
    Machine& laser = *db->machine(0);
    laser.modifyImportOn = 1;
    laser.importOption79 = 1;
    laser.importOption80 = 0;
    laser.rectangleTestOn = 1;
    laser.rectangleTestAllMaterials = 1;
    // A plain rectangle covers its whole box, 500 x 1000 out of 500 x 1000, which is 100 percent
    // and above this limit. All three parts are therefore marked.
    laser.fillPercentage = 99;
    // The program in the first line does not exist and gives no item. The line is there to make
    // Laser the run's machine, whose settings then apply to the rectangles after it.
    const std::string list = write("list.txt", "Laser,,,,,none.nc\n"
                                               "RECT,Panel,,,1,,500,1000\n"
                                               "RECT,Twin,,,1,,1000,500\n"
                                               "RECT,Other,,,1,,10,20\n");
    PartImport import(list.c_str());
    ASSERT_EQ(import.importPartList(nullptr, nullptr), 3);
    // Twin is Panel turned by a right angle, 1000 x 500 against 500 x 1000, so a match does not
    // depend on how a part lies. The later part is reported against the earlier one, and both stay
    // in the list.
    EXPECT_STREQ(import.matchesText.c_str(), "Twin matches Panel \n");
    for (JobItem* item : import.imported) {
        EXPECT_EQ(item->parts.at(0)->partKind, PartKindSeparate) << item->itemName.c_str();
        EXPECT_EQ(item->itemType, 8);
    }
}

TEST_F(PartImportTest, TheConfirmerIsAskedOnlyForOneProcessedDrawingWithSomeoneThere)
{
    const std::string a = drawing("a.dxf");
    const std::string b = drawing("b.dxf");
    SetUnattended(false);
    // The third row is the one that asks. Each of the others differs from it in a single
    // condition: a second file, a raw run, or nobody there to answer.
    struct Case {
        std::vector<std::string> files;
        bool raw;
        bool unattended;
        int calls;
    } cases[] = {
        {{a, b}, false, false, 0},
        {{a}, true, false, 0},
        {{a}, false, false, 1},
        {{a}, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.files.size() << " raw " << c.raw << " unattended " << c.unattended);
        SetUnattended(c.unattended);
        // A new confirmer for each case, so its count starts from zero.
        CountingConfirmer confirmer;
        PartImport import;
        withTypes(import);
        for (const std::string& file : c.files)
            import.files.push_back(file.c_str());
        import.raw = c.raw;
        import.confirmer = &confirmer;
        // The number of items is the same whether or not the confirmer was asked.
        EXPECT_EQ(import.importFiles(nullptr, nullptr), int(c.files.size()));
        EXPECT_EQ(confirmer.calls, c.calls);
    }
}

TEST_F(PartImportTest, RawPartsAreAsReadAndProcessedPartsAreCheckedWithTheirTools)
{
    // The shop cuts the drawing's HOLE layer with its "MT1" tool.
    auto* hole = new LayerToolAssignment("HOLE", "MT1", "", 7);
    // The assignment is marked as an import one and stored in the set-up before either run starts,
    // so both runs meet the same table and differ in raw alone.
    hole->recordKind = LayerKindImport;
    db->setup().layerAliases.insertAt(hole, -1);
    const std::string path = drawing("plate.dxf");
    PartImport raw;
    withTypes(raw).files.push_back(path.c_str());
    raw.raw = true;
    ASSERT_EQ(raw.importFiles(nullptr, nullptr), 1);
    PartImport processed;
    withTypes(processed).files.push_back(path.c_str());
    ASSERT_EQ(processed.importFiles(nullptr, nullptr), 1);

    JobPart* asRead = raw.imported.at(0)->parts.at(0);
    JobPart* checked = processed.imported.at(0)->parts.at(0);
    EXPECT_FALSE(asRead->isChecked());
    EXPECT_TRUE(checked->isChecked());
    // Sets, because the two islands may share a name: two paths called CT leave one entry.
    std::set<std::string> rawNames, toolNames;
    for (Island* island : asRead->geometry->islands)
        if (island)
            rawNames.insert(island->path(0)->name.c_str());
    for (Island* island : checked->geometry->islands)
        if (island)
            toolNames.insert(island->path(0)->name.c_str());
    // In the raw run the hole keeps the same name as the outline, and the assignment has no
    // effect.
    EXPECT_EQ(rawNames, (std::set<std::string>{"CT"}));
    // Just the hole's layer has an assignment, so the outline on CUT keeps CT while the hole takes
    // MT1.
    EXPECT_EQ(toolNames, (std::set<std::string>{"CT", "MT1"}));
    // Processing renamed paths but neither added nor dropped an island.
    EXPECT_EQ(asRead->geometry->islands.count(), checked->geometry->islands.count());
}

TEST_F(PartImportTest, FilesOfNoTypeAndMissingFilesGiveNoItems)
{
    const std::string text = write("notes.txt", "not a part");
    const std::string dxf = drawing("plate.dxf");
    for (bool raw : {true, false}) {
        SCOPED_TRACE(raw);
        PartImport import;
        withTypes(import);
        import.raw = raw;
        import.files = {text.c_str(), (folder.path.c_str() + std::string("gone.dxf")).c_str(), folder.path.c_str(),
                        dxf.c_str()};
        // Of the four paths, a text file, a drawing that does not exist, the folder itself and a
        // real drawing, the last alone gives an item, raw or not.
        EXPECT_EQ(import.importFiles(nullptr, nullptr), 1);
        const std::string errors = import.errorText.c_str();
        // A drawing that cannot be found is named in the error text, while a file whose ending
        // fits no type is passed over without a word there.
        EXPECT_NE(errors.find("gone.dxf]"), std::string::npos) << errors;
        EXPECT_EQ(errors.find("notes.txt"), std::string::npos) << errors;
    }
    // Drawings and list lines naming devices are never opened (a serial port would hold the import), and
    // each is named; the good drawing beside them comes in.
    const std::string device = TheDictionary().text(11011);
    // Windows reserves these names whatever their case, and even with an ending such as .DXF. The
    // third has no ending and so fits no type, yet it must be reported as well: the device check
    // cannot wait for a type to be found.
    const std::vector<std::string> devices = {folder.path.c_str() + std::string("AUX.DXF"),
                                              folder.path.c_str() + std::string("com1.dxf"), "\\\\.\\COM3",
                                              "\\\\?\\C:\\drawings\\LPT2.DXF"};
    PartImport import;
    withTypes(import);
    for (const std::string& name : devices)
        import.files.push_back(name.c_str());
    import.files.push_back(dxf.c_str());
    EXPECT_EQ(import.importFiles(nullptr, nullptr), 1);
    std::string listText;
    for (const std::string& name : devices) {
        // An entry is the dictionary's text, a space and the path in brackets exactly as it was
        // given.
        EXPECT_NE(std::string(import.errorText.c_str()).find(device + " [" + name + "]"), std::string::npos)
            << import.errorText.c_str();
        listText += "DXF,Plate,,,1," + name + "\n";
    }
    // The good drawing comes last, so importing it shows that the refused lines before it did not
    // stop the run.
    PartImport listed(write("devices.txt", listText + "DXF,Plate,,,1," + dxf + "\n").c_str());
    EXPECT_EQ(listed.importPartList(nullptr, nullptr), 1);
    for (const std::string& name : devices)
        EXPECT_NE(std::string(listed.errorText.c_str()).find(device + " [" + name + "]"), std::string::npos)
            << listed.errorText.c_str();

    EXPECT_STREQ(PartImport().typeForFile("x.dxf") ? "type" : "none", "none");
    PartFileType dxfType(PartFileDxf, 0, "DXF", "*.DXF");
    EXPECT_TRUE(dxfType.matches("C:/parts/PLATE.DXF"));
    EXPECT_TRUE(dxfType.matches("C:/parts/plate.dxf"));
    // The pattern has to fit the end of the name: .dxf in the middle is not enough.
    EXPECT_FALSE(dxfType.matches("C:/parts/plate.dxf.bak"));
}

TEST_F(PartImportTest, ACancelDropsEveryImportedItem)
{
    const std::string a = drawing("a.dxf");
    const std::string b = drawing("b.dxf");
    const std::string list = write("list.txt", "DXF,A,,,," + a + "\nDXF,B,,,," + b + "\nDXF,C,,,," + a + "\n");
    volatile int cancel = 0;
    // Position 1 of the outer stage, counted from 0, so the run is stopped with the first entry
    // behind it and a third still to come.
    CancelAtFile atSecond(cancel, 1);
    PartImport files;
    withTypes(files).files = {a.c_str(), b.c_str(), a.c_str()};
    // Zero, not one: what was imported before the cancel is dropped as well.
    EXPECT_EQ(files.importFiles(&cancel, &atSecond), 0);
    EXPECT_EQ(files.imported.count(), 0);
    EXPECT_FALSE(files.finishedWithoutCancel);

    // Left set, the flag would stop the list run from the outset and not at its second line.
    cancel = 0;
    PartImport fromList(list.c_str());
    // The same progress object serves again, which works because the cancelled run popped each
    // stage it had pushed. With depth left at 1, the outer stage would now count as 2 and the
    // cancel would never come.
    EXPECT_EQ(fromList.importPartList(&cancel, &atSecond), 0);
    EXPECT_EQ(fromList.imported.count(), 0);
    EXPECT_FALSE(fromList.finishedWithoutCancel);
}

// What a part list names is only read: the folder holds the same files afterwards, whatever the names say.
TEST_F(PartImportTest, PartListNamesAreNeverWrittenOrDeleted)
{
    const std::string keep = drawing("keep.dxf");
    // The names try a path leading out of the folder, the folder itself as a drawing, a device,
    // and an existing drawing's path as the name of a rectangle. The first and last lines give the
    // two items; the two between give none.
    const std::string list = write("list.txt", "DXF,..\\..\\evil,GALV,0.8,1," + keep + "\n"
                                               "DXF,x,,,1," + folder.path.c_str() + "\n"
                                               "DXF,y,,,1,NUL\n"
                                               "RECT," + keep + ",,,1,,10,10\n");
    // Each entry joins name and size, so a file created, deleted or changed in size alters the
    // set.
    auto listing = [&] {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path.c_str()))
            names.insert(entry.path().filename().string() + ":" + std::to_string(entry.file_size()));
        return names;
    };
    // Taken after the drawing and the list are written, so both belong to the state that must
    // stay.
    const auto before = listing();
    PartImport import(list.c_str());
    EXPECT_EQ(import.importPartList(nullptr, nullptr), 2);
    EXPECT_EQ(listing(), before);
    // The name is kept letter for letter as text, parent folders included, and is not turned into
    // a path.
    EXPECT_STREQ(import.imported.at(0)->itemName.c_str(), "..\\..\\evil");
}

}  // namespace
