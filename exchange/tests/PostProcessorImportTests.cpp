// Part files read through a machine's plug-in: recpost (copied under the machine's own name) parses the
// file as text lines or as one binary buffer, as it answers PPLBinary; its cut outlines become the part,
// its traverses do not; a filter plug-in's parts take the machine's import filters; DSTV files find the
// machine whose plug-in path holds "steelpost".

#include "exchange/PartImport.h"

#include "exchange/tests/ImportTestKit.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "tables/machines/Machine.h"
#include "tables/machines/tests/GoldenBytes.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// A 100 by 50 plate with a hole of radius 10 (a whole turn of an arc), a traverse between them.
const char* const Plate = "(PLATE)\r\n"
                          "ON 0 0 CT1\r\nLINE 0 0 100 0\r\nLINE 100 0 100 50\r\nLINE 100 50 0 50\r\nLINE 0 50 0 0\r\nOFF\r\n"
                          "LINE 0 0 500 500\r\n"
                          "ON 60 25 CT1\r\nARC 60 25 60 25 50 25 0\r\nOFF\r\n";

class PostProcessorImportTest : public importtest::ImportFolderTest {
protected:
    void SetUp() override
    {
        ImportFolderTest::SetUp();
        for (const char* name : {"RECPOST_TOOLS", "RECPOST_BINARY", "RECPOST_APPEND"})
            SetEnvironmentVariableA(name, nullptr);
        SetEnvironmentVariableA("RECPOST_TRACE", trace().c_str());
    }
    void TearDown() override
    {
        for (const char* name : {"RECPOST_TOOLS", "RECPOST_BINARY", "RECPOST_TRACE"})
            SetEnvironmentVariableA(name, nullptr);
        ImportFolderTest::TearDown();
    }
    std::string trace() const { return folder.path.c_str() + std::string("recpost.trc"); }
    std::string traced() const
    {
        std::ifstream in(trace());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string write(const std::string& name, const std::string& content)
    {
        std::string path = folder.path.c_str() + name;
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    // Machines by name, each with recpost under the plug-in file name given ("" keeps none).
    void machines(std::initializer_list<std::pair<const char*, const char*>> list)
    {
        for (const auto& [name, plugin] : list) {
            std::filesystem::create_directories(folder.path.c_str() + std::string(name) + ".mch");
            const auto bytes = machinetest::MachineFile(name);
            write(std::string(name) + ".mch/MACHINE.BRX", std::string(bytes.v.begin(), bytes.v.end()));
        }
        ASSERT_EQ(db->loadMachines(), int(list.size()));
        for (const auto& [name, plugin] : list) {
            Machine* machine = db->machine(db->findMachine(name));
            ASSERT_NE(machine, nullptr);
            machine->pluginPath = "";
            if (plugin[0]) {
                const std::string copy = folder.path.c_str() + std::string(plugin);
                ASSERT_TRUE(CopyFileA((BINARY_DIR "/plugins/recpost.VPL"), copy.c_str(), FALSE));
                machine->pluginPath = copy.c_str();
            }
        }
    }
    Machine* machine(const char* name) { return db->machine(db->findMachine(name)); }
};

// The same plate as text lines and as a binary buffer; a filter plug-in's part takes the small-hole tool.
TEST_F(PostProcessorImportTest, APlugInReadsTheFileAsTextOrBinaryAndItsCutsBecomeThePart)
{
    machines({{"Cutter", "cutter.VPL"}});
    Machine& cutter = *machine("Cutter");
    cutter.modifyImportOn = 1;
    cutter.importValue75 = 12;
    cutter.importToolStem = "SH1";
    const std::string file = write("plate.NC", Plate);
    struct Case {
        const char* binary;
        const char* tools;
        int kind;
        const char* parseCall;
        bool filter;
    } cases[] = {
        {"", "CT,MT", PartFilePostProcessor, "PPLParse \"", false},
        {"1", "*filter*", PartFileFilter, "PPLParseBinary", true},
        {"", "*FILTER*", PartFileFilter, "PPLParse \"", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.binary) + " " + c.tools);
        SetEnvironmentVariableA("RECPOST_BINARY", c.binary[0] ? c.binary : nullptr);
        SetEnvironmentVariableA("RECPOST_TOOLS", c.tools);
        PartImport import;
        import.addType(new PartFileType(c.kind, 4045, "Cutter", "*.NC", &cutter));
        import.chosenType = 0;
        import.files = {file.c_str()};
        ASSERT_EQ(import.importFiles(nullptr, nullptr), 1) << import.errorText.c_str();
        EXPECT_EQ(import.filterPlugin, c.filter);
        const std::string calls = traced();
        EXPECT_NE(calls.find("PPLBinary"), std::string::npos);
        EXPECT_NE(calls.find(c.parseCall), std::string::npos);
        // Text files end with the line the plug-ins know as the end.
        EXPECT_EQ(calls.find("END*OF*FILE") != std::string::npos, !c.binary[0]);

        JobItem* item = import.imported.at(0);
        EXPECT_EQ(item->patternNumber, 998);
        EXPECT_STREQ(item->itemName.c_str(), "plate");
        ASSERT_EQ(item->parts.count(), 1);
        Part& part = *item->parts.at(0)->geometry;
        ASSERT_EQ(part.islandCount(), 2) << "the traverse is no island";
        Extent box;
        part.extents(box, MaskAll);
        EXPECT_NEAR(box.width(), 100, 1e-6);
        EXPECT_NEAR(box.height(), 50, 1e-6);
        int outer = 0, holes = 0, smallHoles = 0;
        for (Island* island : part.islands) {
            outer += island->kind == IslandOuter;
            holes += island->kind == IslandInner;
            smallHoles += island->primaryNameAll().equals("SH1");
        }
        EXPECT_EQ(outer, 1);
        EXPECT_EQ(holes, 1);
        EXPECT_EQ(smallHoles, c.filter ? 1 : 0) << "only a filter's parts go through the machine's filters";
    }
}

TEST_F(PostProcessorImportTest, FilesThePlugInCannotReadAreReportedAndGiveNoItem)
{
    machines({{"Cutter", "cutter.VPL"}, {"Blank", ""}});
    struct Case {
        const char* machine;
        const char* file;
        const char* content;
        const char* error;
    } cases[] = {
        {"Cutter", "missing.NC", nullptr, "\nUnable to open ["},
        {"Cutter", "words.NC", "NOTHING HERE\r\n", "\nUnable to parse ["},
        {"Cutter", "text.NC", "TEXT 10 10 5 1 0 A1\r\nTEXT 10 30 5 1 0 B2\r\n", "\nUnable to make item from ["},
        {"Blank", "plate.NC", Plate, "\nInvalid Post Processor [Blank]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = c.content ? write(c.file, c.content) : folder.path.c_str() + std::string(c.file);
        PartImport import;
        EXPECT_EQ(import.ImportPartsThroughPostProcessor(path.c_str(), machine(c.machine), nullptr, nullptr), nullptr);
        EXPECT_EQ(std::string(import.errorText.c_str()).rfind(c.error, 0), 0u) << import.errorText.c_str();
    }
}

// Cancels at the first step of the file's bytes (the third stage: files, the byte count).
class CancelInFile : public PartImportProgress {
public:
    explicit CancelInFile(volatile int& flag) : flag(flag) {}
    void pushStage(int steps) override
    {
        ++depth;
        if (depth == 2)
            bytes = steps;
    }
    void setPosition(int) override
    {
        if (depth == 2)
            flag = 1;
    }
    void popStage() override { --depth; }
    void status(const char*) override {}
    void title(const char*) override {}
    volatile int& flag;
    int depth = 0;
    int bytes = 0;
};

TEST_F(PostProcessorImportTest, ACancelWhileTheFileIsReadKeepsNoItem)
{
    machines({{"Cutter", "cutter.VPL"}});
    const std::string file = write("plate.NC", Plate);
    PartImport import;
    import.raw = true;
    import.addType(new PartFileType(PartFileFilter, 4045, "Cutter", "*.NC", machine("Cutter")));
    import.files = {file.c_str()};
    volatile int cancel = 0;
    CancelInFile progress(cancel);
    EXPECT_EQ(import.importFiles(&cancel, &progress), 0);
    EXPECT_EQ(progress.bytes, int(std::string(Plate).size()));
    EXPECT_FALSE(import.finishedWithoutCancel);
    EXPECT_TRUE(import.errorText.isEmpty()) << import.errorText.c_str();
}

// A part list's DSTV line reads through the machine whose plug-in is "steelpost"; a machine line through
// that machine's own plug-in.
TEST_F(PostProcessorImportTest, PartListLinesReadThroughMachinesAndTheSteelPlugIn)
{
    machines({{"Cutter", "cutter.VPL"}, {"Steel", "steelpost.VPL"}});
    SetEnvironmentVariableA("RECPOST_TOOLS", "*FILTER*");
    const std::string plate = write("plate.NC", Plate);
    const std::string list = write("list.txt", "DSTV,Beam,,,3," + plate + "\n"
                                               "Cutter,Sheet,,,2," + plate + "\n");
    PartImport import(list.c_str());
    ASSERT_EQ(import.importPartList(nullptr, nullptr), 2) << import.errorText.c_str();
    EXPECT_EQ(import.importMachine, machine("Cutter"));
    const char* names[] = {"Beam", "Sheet"};
    const int quantities[] = {3, 2};
    for (int i = 0; i < 2; ++i) {
        JobItem* item = import.imported.at(i);
        EXPECT_STREQ(item->itemName.c_str(), names[i]);
        EXPECT_EQ(item->quantity, quantities[i]);
        ASSERT_EQ(item->parts.count(), 1);
        EXPECT_EQ(item->parts.at(0)->geometry->islandCount(), 2);
        EXPECT_TRUE(item->parts.at(0)->isChecked());
    }

    // Without a steel machine the DSTV file has no plug-in to read it.
    machine("Steel")->pluginPath = "";
    const std::string dstv = write("dstv.txt", "DSTV,Beam,,,3," + plate + "\n");
    PartImport without(dstv.c_str());
    EXPECT_EQ(without.importPartList(nullptr, nullptr), 0);
    EXPECT_STREQ(without.errorText.c_str(), "\nInvalid Post Processor []");
}

}  // namespace
