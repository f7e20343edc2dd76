// The frame's console commands typed into the real console on a fixture installation, the transcript
// compared with a golden file (paths masked); the nesting switches and the floating-point test as tables.

#include "frame/MainFrame.h"
#include "frame/RunApplication.h"
#include "frame/ShellCommands.h"
#include "frame/FrameWindows.h"
#include "frame/tests/FrameTestKit.h"

#include "controls/EditBox.h"
#include "controls/ScrollBar.h"
#include "controls/ShellModeWindow.h"
#include "controls/TextOutputWindow.h"
#include "database/Database.h"
#include "database/DatabaseTableType.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/ProgramPaths.h"
#include "foundation/TypeRegistry.h"
#include "foundation/tests/TestKit.h"
#include "items/round/ItemClass1010.h"
#include "framework/LayoutRule.h"
#include "framework/MdiFrame.h"
#include "framework/User.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "nesting/NestStrategy.h"
#include "nesting/Sheet.h"
#include "nesting/tests/NestingTestKit.h"
#include "tables/further/RenameSet.h"
#include "tables/machines/Machine.h"
#include "tables/materials/CostTable.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cfloat>
#include <memory>
#include <string>
#include <vector>

namespace {

using testkit::ScratchFolder;

// The frame's one question (breaking a lock) is answered Yes and recorded.
class LockAnsweringFrame : public MainFrame {
public:
    using MainFrame::MainFrame;
    std::vector<std::string> questions;
    int answer = IDYES;

protected:
    int ask(const char* text, const char*, unsigned) override
    {
        questions.push_back(text);
        return answer;
    }
};

FILETIME WriteTimeOf(const char* path)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    GetFileAttributesExA(path, GetFileExInfoStandard, &data);
    return data.ftLastWriteTime;
}

std::vector<std::string> exploredPaths;
void RecordExploredPath(const char* path)
{
    exploredPaths.push_back(path ? path : "");
}

std::string PairsText(const DynPtrArray<String>& olds, const DynPtrArray<String>& news)
{
    std::string text;
    for (int i = 0; i < olds.count() && i < news.count(); ++i)
        text += std::string(" \"") + olds.at(i)->c_str() + "\">\"" + news.at(i)->c_str() + "\"";
    return text;
}

// The rename dialog as the console runs it: what it was given printed into the console, as confirmed.
int RecordRenameDialog(Window*, const RenameSet& renames, ItemFolderSettings* folders, const char* jobRoot)
{
    std::string text = "\n[rename dialog:";
    for (int i = 0; i < renames.oldSuppliers.count(); ++i) {
        const SupplierNames& before = *renames.oldSuppliers.at(i);
        const SupplierNames& now = *renames.newSuppliers.at(i);
        text += std::string(" supplier \"") + before.name.c_str() + "\">\"" + now.name.c_str() + "\"";
        text += PairsText(before.items, now.items);
    }
    text += PairsText(renames.oldFTimes, renames.newFTimes) + PairsText(renames.oldETimes, renames.newETimes) +
            PairsText(renames.oldSpecs, renames.newSpecs) + PairsText(renames.oldMaterials, renames.newMaterials);
    text += std::string(folders ? "; item folders" : "; no item folders") + (jobRoot && *jobRoot ? "; projects]" : "]");
    dynamic_cast<ShellModeWindow*>(TheApp()->console)->print(text.c_str());
    return 1;
}

void MaskAll(std::string& text, const std::string& what, const std::string& with)
{
    for (size_t at = 0; !what.empty() && (at = text.find(what, at)) != std::string::npos; at += with.size())
        text.replace(at, what.size(), with);
}

struct ShellCommandsTest : ::testing::Test {
    void SetUp() override
    {
        FrameTestApplication();
        InstallScrollBarHooks();
        InstallConsoleHooks();
        savedWorking = WorkingFolder();
        savedCommandLine = ProgramCommandLine();
        savedExplore = ShellExploreRoutine();
        ShellExploreRoutine() = RecordExploredPath;
        exploredPaths.clear();
        CopyFileA(BINARY_DIR "/diction.ary", (folder / "diction.ary").c_str(), FALSE);
        CopyInstallationTree(String(BINARY_DIR "/new-installation"), folder.withoutSlash());
        PrepareFrameStart(folder.path);
        ProgramCommandLine() = "\"Tower 7.BXJ\" /l=#1";
        frame = std::make_unique<LockAnsweringFrame>("", nullptr);
        console = dynamic_cast<ShellModeWindow*>(TheApp()->console);
        ASSERT_NE(console, nullptr);
        ASSERT_TRUE(frame->jobIsOpen());
    }
    void TearDown() override
    {
        frame.reset();
        ResetStartupConnections();
        ShellExploreRoutine() = savedExplore;
        ProgramCommandLine() = savedCommandLine;
        SetWorkingFolder(savedWorking.c_str());
        TheProgramPaths().reset();
    }
    std::string pane() const
    {
        std::string all = console->outputPane()->shownText().c_str();
        MaskAll(all, "\r\n", "\n");
        return all;
    }
    // Types the line and adds it with what the console printed for it to the transcript.
    void type(const char* line)
    {
        const std::string before = pane();
        console->inputLine()->setText(line);
        console->onEnter();
        const std::string after = pane();
        transcript += std::string("> ") + line + after.substr(before.size()) + "\n";
    }
    // A sheet of the open job with an NC program for the current machine, its file written or not.
    Sheet& addNcSheet(const char* name, bool withFile)
    {
        Machine* machine = GetDatabase().currentMachine();
        auto* sheet = new Sheet(-1, -1, nesttest::SheetOutline(1000, 500, name), nullptr, nullptr);
        sheet->setName(name, true, machine);
        frame->openJobDocument().sheets.insertAt(sheet);
        if (withFile) {
            const String path = machine->filePath(name);
            File(FolderPart(path.c_str(), false)).createFolder();
            testkit::WriteBytes(path.c_str(), "%\n");
        }
        return *sheet;
    }
    // Another user holds the open job's lock.
    void lockByAnotherUser()
    {
        Job& job = frame->openJobDocument();
        job.unlock();
        testkit::WriteBytes(job.header.lockPath().c_str(), "clerk");
        ASSERT_FALSE(job.canModify(nullptr));
    }

    ScratchFolder folder;
    String savedWorking;
    String savedCommandLine;
    ExploreRoutine savedExplore = nullptr;
    std::unique_ptr<LockAnsweringFrame> frame;
    ShellModeWindow* console = nullptr;
    std::string transcript;
};

TEST_F(ShellCommandsTest, TheTranscriptEqualsTheGoldenFile)
{
    User& user = TheUser();
    const unsigned allRights = user.rights;
    Sheet& missing = addNcSheet("101", false);
    addNcSheet("102", true);
    frame->openJobDocument().sheets.insertAt(new Sheet(-1, -1, nesttest::SheetOutline(1000, 500, "9"), nullptr, nullptr));

    type("help");
    type("?");
    type("INFO");
    type("appinfo");
    type("language");
    type("LANGUAGE #2");
    EXPECT_EQ(TheDictionary().language(), 1);
    type("language #0");
    type("testfp");
    type("language #7");
    type("savedb");
    type("checknc");
    EXPECT_FALSE(missing.hasNcMachines()) << "the sheet without its file forgets its NC";
    type("checknc");

    // Another user's lock: the changes are refused, and only a user with right 32 may break the lock.
    lockByAnotherUser();
    type("wipenc");
    type("wipenests");
    EXPECT_EQ(frame->openJobDocument().sheets.count(), 3) << "nothing wiped";
    user.rights = allRights & ~unsigned(RightLocks);
    type("BREAKLOCK");
    EXPECT_TRUE(frame->questions.empty());
    user.rights = allRights;
    type("breaklock");
    EXPECT_EQ(frame->questions, (std::vector<std::string>{"Job Locked by user clerk\n\nBreak it?"}));
    EXPECT_TRUE(frame->openJobDocument().canModify(nullptr));
    type("BREAKLOCK");
    type("wipenc");
    EXPECT_EQ(frame->openJobDocument().header.ncCount(), 0);
    type("wipenests");
    EXPECT_EQ(frame->openJobDocument().sheets.count(), 0);

    // The machine file is shared: right 2, as for savedb.
    user.rights = allRights & ~unsigned(RightChangeShared);
    type("kerftightgaps");
    type("savedb all");
    user.rights = allRights;
    type("savedb Material");
    type("savedb all");
    type("savedb nonsense");
    type("KerfTightGaps");
    type("appsize 800 600");
    type("appsize 800");
    type("explore");
    const auto savedRename = TheFrameWindowService().runRenameDialog;
    TheFrameWindowService().runRenameDialog = RecordRenameDialog;
    type("sac_supplier \"A B\" C");
    type("sac_ptable \" A B \" C \"Sup Ltd\"");
    type("sac_ftable Bench Shop");
    type("sac_ETABLE Site Field");
    type("sac_spec Medium Middle");
    type("sac_material Steel Mild");
    type("sac_spec Alpha ALPHA");
    type("sac_material Steel");
    type("sac_ptable A B");
    type("sac_nosuch A B");
    TheFrameWindowService().runRenameDialog = savedRename;
    type("survey nosuch.bxj");
    type("allextraover");
    type("frobnicate now");

    std::string masked = transcript;
    char program[MAX_PATH + 1] = {};
    GetModuleFileNameA(nullptr, program, MAX_PATH);
    MaskAll(masked, program, "<PROGRAM>");
    MaskAll(masked, folder.path.c_str(), "<INSTALL>/");
    MaskAll(masked, GetDatabase().currentMachine()->name.c_str(), "<MACHINE>");
    const std::string golden = testkit::ReadBytes(SOURCE_DIR "/frame/tests/golden/shell-transcript.txt");
    EXPECT_EQ(masked, golden);
    if (masked != golden)
        testkit::WriteBytes((std::string(BINARY_DIR) + "/shell-transcript.txt").c_str(), masked);
}

// With a survey file the survey runs on the open job without a window (the console line returns) and says
// what it built: the two alike items of class 12 make one line, the item of class 20 another.
TEST_F(ShellCommandsTest, TheSurveyRunsOnTheOpenJobWithoutAWindow)
{
    const String path = folder.path.plus("survey.BXJ");
    {
        Job surveyed;
        surveyed.opened = 1;
        for (const auto& [name, classId] : {std::pair<const char*, int>{"S1", 12}, {"S2", 12}, {"S3", 20}}) {
            auto* item = new JobItem;
            item->itemName = name;
            item->patternNumber = classId;
            item->categoryBits = 2;
            item->quantity = 1;
            ASSERT_TRUE(surveyed.addItem(item, false, true));
        }
        ASSERT_TRUE(surveyed.save(nullptr, path.c_str(), false));
        surveyed.unlock();
    }
    type(("survey \"" + std::string(path.c_str()) + "\"").c_str());
    EXPECT_NE(transcript.find("Survey: 2 lines, 0 rule groups"), std::string::npos) << transcript;
}

// An opened archive job brings its own records: saving them over the shop's tables is asked first, No
// leaves every table file as it was, and Yes writes them for this command only.
TEST_F(ShellCommandsTest, SavingTheTablesOfAnArchivedJobAsksFirst)
{
    const String archive = folder.path.plus("archived.ESJ");
    ASSERT_TRUE(frame->openJobDocument().save(frame->handle(), archive.c_str(), false));
    ASSERT_EQ(frame->openJob(OpenJobFile, archive.c_str()), 1);
    Database& database = GetDatabase();
    ASSERT_TRUE(database.isNotLoaded()) << "the archive's records are the tables now";
    File databaseFolder(DatabaseFolder());
    databaseFolder.asFolder();
    const String materials = databaseFolder.name.plus("Material.BRX");
    ASSERT_TRUE(FileExists(materials.c_str()));
    const std::string bytes = testkit::ReadBytes(materials.c_str());
    const FILETIME stamp = WriteTimeOf(materials.c_str());
    const std::string question =
        "The current database is an archived database!\n\nContinue and overwrite main database files?";

    const size_t asked = frame->questions.size();
    frame->answer = IDNO;
    for (const char* line : {"savedb all", "savedb material"}) {
        type(line);
        ASSERT_GT(frame->questions.size(), asked);
        EXPECT_EQ(frame->questions.back(), question);
        EXPECT_NE(transcript.rfind("Operation aborted"), std::string::npos) << transcript;
    }
    EXPECT_EQ(testkit::ReadBytes(materials.c_str()), bytes);
    const FILETIME after = WriteTimeOf(materials.c_str());
    EXPECT_EQ(CompareFileTime(&stamp, &after), 0);

    frame->answer = IDYES;
    File(materials).remove();
    type("savedb all");
    EXPECT_EQ(frame->questions.size(), asked + 3);
    EXPECT_TRUE(FileExists(materials.c_str()));
    EXPECT_NE(transcript.rfind("All database saved"), std::string::npos) << transcript;
    EXPECT_EQ(database.overwriteMainFiles, 0) << "the permission ends with the command";
    EXPECT_FALSE(database.maySaveTables());
}

TEST_F(ShellCommandsTest, ResizingExploringAndTheMachineSwitchReachTheirTargets)
{
    ShowWindow(frame->handle(), SW_SHOWMAXIMIZED);
    type("appsize 800 600");
    RECT place{};
    GetWindowRect(frame->handle(), &place);
    EXPECT_FALSE(IsZoomed(frame->handle())) << "restored";
    EXPECT_EQ(place.right - place.left, 800);
    EXPECT_EQ(place.bottom - place.top, 600);

    type("explore");
    type("explore C:\\shop\\jobs");
    EXPECT_EQ(exploredPaths, (std::vector<std::string>{FrameFolderOfKind(PathMain).c_str(), "C:\\shop\\jobs"}));

    // Toggled in the machine's own file, and back.
    Machine* machine = GetDatabase().currentMachine();
    for (const int expected : {1, 0}) {
        type("kerftightgaps");
        Machine reread;
        ASSERT_TRUE(reread.load(machine->folderPath().c_str()));
        EXPECT_EQ(reread.reserved18, expected);
    }
}

// A document window that knows one command of its own and refuses to close while asked to.
class ConsoleNotesWindow : public MdiChild {
public:
    using MdiChild::MdiChild;
    bool refuseClose = true;
    int onConsoleCommand(ConsoleLine* line) override { return line->text.equalsNoCase("units") ? 1 : 0; }
    int onClose(WindowMessage& m) override { return refuseClose ? 1 : MdiChild::onClose(m); }
};

TEST_F(ShellCommandsTest, UnknownLinesGoToTheActiveWindowWhichMayRefuseALanguageChange)
{
    auto* notes = new ConsoleNotesWindow(frame->client(), "Notes", LayoutRule::constructWithRect(IntRect(0, 0, 300, 200)),
                                  WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    notes->create();
    type("units");
    type("explore");
    type("language #2");
    EXPECT_EQ(transcript, "> units\n> explore\n> language #2\n") << "handled by the window, or refused silently";
    EXPECT_EQ(exploredPaths, (std::vector<std::string>{FrameFolderOfKind(PathMain).c_str()}));
    EXPECT_EQ(TheDictionary().language(), int(Dictionary::BaseLanguage));

    notes->refuseClose = false;
    type("language #2");
    EXPECT_EQ(TheDictionary().language(), 1);
    EXPECT_EQ(frame->refreshWindowPointers(), 0) << "the window closed first";
    type("units");
    EXPECT_NE(transcript.find("Unknown Command \"units\""), std::string::npos);
}

TEST(NestingSwitchCommands, EachSetsItsSwitchWhenGivenAValueAndSaysWhereItStands)
{
    NestDebugSwitches& switches = NestingSwitches();
    struct Case {
        const char* word;
        const char* arguments;
        const char* output;
        std::atomic<int>* value;
        int expected;
    } const cases[] = {
        {"shownestingstrips", "", "\nNesting Strips disabled", &switches.showStrips, 0},
        {"ShowNestingStrips", "1", "\nNesting Strips enabled", &switches.showStrips, 1},
        {"shownestingstrips", "", "\nNesting Strips enabled", &switches.showStrips, 1},
        {"shownestingstrips", "0", "\nNesting Strips disabled", &switches.showStrips, 0},
        {"shownestingnudges", "7", "\nNesting Nudges enabled", &switches.showNudges, 7},
        {"shownestingnudges", "x", "\nNesting Nudges disabled", &switches.showNudges, 0},
        {"SHOWNESTFILLING", "1", "\nShow Nest Filling enabled", &switches.showFilling, 1},
        {"shownestfilling", "0", "\nShow Nest Filling disabled", &switches.showFilling, 0},
        {"usecombinedstrips", "", "\nUse Combined Strips enabled", &switches.useCombinedStrips, 1},
        {"usecombinedstrips", "2", "\nUse Combined Strips enabled and visible", &switches.useCombinedStrips, 2},
        {"usecombinedstrips", "0", "\nUse Combined Strips disabled", &switches.useCombinedStrips, 0},
        {"usecombinedstrips", "5", "\nUse Combined Strips enabled", &switches.useCombinedStrips, 5},
        {"usecombinedstrips", "1", "\nUse Combined Strips enabled", &switches.useCombinedStrips, 1},
    };
    for (const Case& c : cases) {
        String output;
        EXPECT_EQ(NestingSwitchCommand(String(c.word), String(c.arguments), output), 1) << c.word;
        EXPECT_STREQ(output.c_str(), c.output) << c.word << " " << c.arguments;
        EXPECT_EQ(c.value->load(), c.expected) << c.word << " " << c.arguments;
    }
    String output;
    EXPECT_EQ(NestingSwitchCommand(String("shownesting"), String("1"), output), 0);
    EXPECT_TRUE(output.isEmpty());
}

TEST(FloatingPointTest, PassesAsTheProcessorIsSetAndResetsAUnitThatWouldTrap)
{
    const unsigned saved = _controlfp(0, 0);
    EXPECT_STREQ(TestFloatingPoint().c_str(), "\nTestFP: Passed; No Exceptions Generated");
    _controlfp(saved & ~unsigned(_EM_ZERODIVIDE), _MCW_EM);
    EXPECT_STREQ(TestFloatingPoint().c_str(), "\nTestFP: Fail; Floating Point Exception Detected & Disabled");
    EXPECT_NE(_controlfp(0, 0) & _EM_ZERODIVIDE, 0u) << "the unit was reset";
    _controlfp(saved, _MCW_EM);
}

// Every fitting that can be priced by the metre goes into its straight run, once; the console says how many.
TEST_F(ShellCommandsTest, AllExtraOverTakesEachFittingIntoItsStraightOnce)
{
    CostTable* costs = CostsOf(GetDatabase());
    ASSERT_NE(costs, nullptr);
    costs->rateItemsEnabled = 1;
    costs->rateItemsRound = 1;
    Job& job = frame->openJobDocument();
    auto add = [&](int pattern, double length) {
        auto* item = new JobItem;
        auto object = std::make_unique<ItemClass1010>(pattern);
        object->ensureCalculated();
        object->parameterValue(1) = length;
        item->setItem(object.release());
        item->quantity = 1;
        item->itemType = 1;
        item->rebuild();
        job.items.insertAt(item);
        return item;
    };
    JobItem* run = add(40, 1000);
    JobItem* first = add(78, 1000);
    JobItem* second = add(78, 500);
    ASSERT_TRUE(first->canBeRateItem());
    type("allextraover");
    EXPECT_NE(transcript.find("2 item(s) converted to extra over\n"), std::string::npos) << transcript;
    transcript.clear();
    type("allextraover");
    EXPECT_NE(transcript.find("0 item(s) converted to extra over\n"), std::string::npos) << transcript;
    EXPECT_EQ(first->costState, 1);
    EXPECT_EQ(second->costState, 1);
    EXPECT_NEAR(run->item->costMeasure(), 2500, 1e-6) << "both lengths added to the run's";
}

} // namespace
