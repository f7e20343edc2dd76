// The main frame on a fixture installation: which saves ask for a file name, what a template save leaves
// of the open job, closing an empty job, the remembered project folder, BRX.INI as the frame leaves it, and
// the texts of the recent jobs menu. File dialogs and questions are answered by the test.

#include "frame/MainFrame.h"
#include "frame/RunApplication.h"
#include "frame/FrameRequest.h"
#include "frame/FrameWindows.h"
#include "frame/OutJobImport.h"
#include "frame/tests/FrameTestKit.h"

#include "database/Database.h"
#include "database/Setup.h"
#include "database/UserOptions.h"
#include "framework/LayoutRule.h"
#include "foundation/CursorList.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "foundation/ProgramPaths.h"
#include "foundation/ShellOperation.h"
#include "foundation/TypeRegistry.h"
#include "foundation/WorkProgress.h"
#include "foundation/tests/TestKit.h"
#include "exchange/ProcessTable.h"
#include "exchange/exports/ExportSettings.h"
#include "database/FilterTerm.h"
#include "jobs/JobItem.h"
#include "jobs/JobSheet.h"
#include "layouts/JobInfoLayout.h"
#include "layouts/ReportTemplateReader.h"
#include "reports/ReportSettings.h"
#include "framework/Menu.h"
#include "framework/tests/ModalScript.h"
#include "framework/MessageBox.h"
#include "cutpaths/CutPath.h"
#include "database/ToolUsageTally.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "nc/NcProgramReader.h"
#include "plugins/common/PluginAbi.h"
#include "nc/SheetNcWriter.h"
#include "nc/tests/NcTestKit.h"
#include "nesting/NestLayout.h"
#include "nesting/Sheet.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testkit::ScratchFolder;

// The line of the key replaced, or the line added at the end when the file has none.
void SetFrameFixtureLine(std::string& settings, size_t at, const std::string& line)
{
    if (at == std::string::npos) {
        settings += "\n" + line + "\n";
        return;
    }
    const size_t end = settings.find('\n', at + 1);
    settings.replace(at + 1, end == std::string::npos ? std::string::npos : end - at - 1, line);
}

std::string ReadWholeFile(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The frame with its dialogs answered: each file dialog by the next answer (an empty path cancels), each
// question with Yes, all recorded.
class ScriptedMainFrame : public MainFrame {
public:
    using MainFrame::MainFrame;

    std::vector<std::function<void(FrameFileChoice&)>> answers;
    std::vector<std::string> dialogs;
    std::vector<std::string> questions;

protected:
    bool chooseFile(FrameFileChoice& choice) override
    {
        dialogs.push_back(std::string(choice.save ? "save " : "open ") + choice.path.c_str());
        if (answers.empty())
            return false;
        auto answer = answers.front();
        answers.erase(answers.begin());
        answer(choice);
        return !choice.chosen.isEmpty();
    }
    int ask(const char* text, const char* caption, unsigned) override
    {
        questions.push_back(std::string(caption) + ": " + text);
        return IDYES;
    }
    int askForAll(const char* text, const char* caption, unsigned, int* toAll) override
    {
        questions.push_back(std::string("for all ") + caption + ": " + text);
        if (toAll)
            *toAll = 0;
        return IDYES;
    }
    void showProcessResult(const char* title, const char*, const String* captured) override
    {
        processNotices.push_back(std::string(title) + "|" + (captured ? captured->c_str() : ""));
    }

public:
    std::vector<std::string> processNotices;
};

struct FrameInstallation : ::testing::Test {
    void SetUp() override
    {
        FrameTestApplication();
        savedWorking = WorkingFolder();
        CopyFileA(BINARY_DIR "/diction.ary", (folder / "diction.ary").c_str(), FALSE);
        CopyInstallationTree(String(BINARY_DIR "/new-installation"), folder.withoutSlash());
    }
    void TearDown() override
    {
        frame.reset();
        ResetStartupConnections();
        SetWorkingFolder(savedWorking.c_str());
        TheProgramPaths().reset();
    }
    // Starts the frame as the start-up would, on the fixture's BRX.INI with these "KEY=value" lines of its
    // GENERAL section set.
    ScriptedMainFrame& start(const std::vector<std::string>& generalLines = {}, const std::string& moreSections = "",
                             const char* jobPath = nullptr)
    {
        std::string settings = ReadWholeFile((folder / "BRX.INI").c_str()) + moreSections;
        for (const std::string& line : generalLines) {
            const std::string key = "\n" + line.substr(0, line.find('=') + 1);
            const size_t at = settings.find(key);
            SetFrameFixtureLine(settings, at, line);
        }
        testkit::WriteBytes((folder / "BRX.INI").c_str(), settings.c_str());
        PrepareFrameStart(folder.path);
        frame = std::make_unique<ScriptedMainFrame>("", jobPath);
        return *frame;
    }
    String project() const
    {
        String path;
        ProgramPaths::pathString(path, PathProject);
        return path.plus("/");
    }
    // The catalogue's items, one of each, developed in the first material's third gauge and added to the job.
    void addCatalogueItems(ScriptedMainFrame& f, std::initializer_list<const char*> names)
    {
        for (const char* name : names) {
            JobItem* item = f.loadItemFile((folder / name).c_str(), true);
            ASSERT_NE(item, nullptr) << name;
            item->quantity = 1;
            ASSERT_EQ(item->rebuild(), 1) << name;
            item->changeMaterial(0, 2);
            ASSERT_EQ(f.jobActions().addSingleItem(item, 0), 1) << name;
        }
    }
    // A copy of the installation's "NEST-NC-PRINT" under another name, with or without its NC output and
    // reports; answers its index.
    static int addProcess(ScriptedMainFrame& f, const char* name, bool nc, bool reports)
    {
        ProcessTable& table = f.processTable();
        ProcessDefinition* process = table.at(table.findLast(String("NEST-NC-PRINT")))->clone();
        process->name = name;
        process->runNcOutput = nc ? 1 : 0;
        process->printReports = reports ? 1 : 0;
        table.add(process);
        return table.findLast(String(name));
    }

    ScratchFolder folder;
    String savedWorking;
    std::unique_ptr<ScriptedMainFrame> frame;
};

TEST_F(FrameInstallation, AnUnnamedJobIsSavedThroughTheDialogAndANamedOneWithout)
{
    ScriptedMainFrame& f = start();
    ASSERT_TRUE(f.jobIsOpen());
    EXPECT_FALSE(f.isJobNamed()) << "a new job has the default name";
    const String target = project().plus("Tower 7.BXJ");
    // Save is disabled for a job without a name; posted all the same, it does nothing.
    SendMessageA(f.handle(), WM_COMMAND, CmdSaveJob, 0);
    EXPECT_TRUE(f.dialogs.empty());
    EXPECT_FALSE(FileExists(f.openJobDocument().header.path.c_str()));
    f.answers.push_back([&](FrameFileChoice& choice) {
        EXPECT_EQ(choice.filterIndex, 1);
        choice.chosen = project().plus("Tower 7");
    });
    SendMessageA(f.handle(), WM_COMMAND, CmdSaveJobAs, 0);
    ASSERT_EQ(f.dialogs.size(), 1u);
    EXPECT_TRUE(FileExists(target.c_str()));
    EXPECT_TRUE(f.isJobNamed());
    EXPECT_EQ(std::string(f.openJobDocument().header.path.c_str()), target.c_str());
    EXPECT_NE(std::string(f.title().c_str()).find("Tower 7"), std::string::npos) << f.title().c_str();
    EXPECT_EQ(f.recentFileCount(), 1);

    // Named: saved to its own file, no dialog and (forced) no question.
    File(target).remove();
    EXPECT_EQ(f.saveJob(1, 0, 0), SaveDone);
    EXPECT_EQ(f.dialogs.size(), 1u);
    EXPECT_TRUE(FileExists(target.c_str()));
    EXPECT_TRUE(f.questions.empty());

    // The recent jobs menu opens it again.
    EXPECT_EQ(f.closeJob(1, 1, 1), 1);
    SendMessageA(f.handle(), WM_COMMAND, CmdRecentJobFirst, 0);
    ASSERT_TRUE(f.jobIsOpen());
    EXPECT_TRUE(f.isJobNamed());
    EXPECT_EQ(std::string(f.openJobDocument().header.path.c_str()), target.c_str());
    EXPECT_EQ(f.lastOpenMode(), OpenJobFile);
}

TEST_F(FrameInstallation, AJobPathOnTheCommandLineOpensThatJobAndAMissingOneANewJob)
{
    const String target = folder.path.plus("drawings/Tower 7.BXJ");
    {
        ScriptedMainFrame& f = start();
        f.answers.push_back([&](FrameFileChoice& choice) { choice.chosen = target; });
        ASSERT_EQ(f.saveJob(1, 1, 0), SaveDone);
        frame.reset();
    }
    TheProgramPaths().reset();
    ScriptedMainFrame& f = start({}, "", target.c_str());
    EXPECT_TRUE(f.isJobNamed());
    EXPECT_EQ(std::string(f.openJobDocument().header.path.c_str()), target.c_str());
    EXPECT_EQ(std::string(f.recentFile(0).c_str()), target.c_str());
    frame.reset();

    testkit::Messages shown;
    ScriptedMainFrame& again = start({}, "", folder.path.plus("drawings/Gone.BXJ").c_str());
    EXPECT_TRUE(again.jobIsOpen()) << "a new job instead";
    EXPECT_FALSE(again.isJobNamed());
}

// An older job with half of its pair missing is refused before anything is closed: the open job, its lock
// and its place in the recent list stay, and the message names the file that is missing.
TEST_F(FrameInstallation, AnOlderJobWithAFileMissingLeavesTheOpenJobAndNamesTheFile)
{
    ScriptedMainFrame& f = start();
    addCatalogueItems(f, {"catalogue/ducts/Rectangular taper.ITM", "catalogue/ducts/Round straight 78.ITM"});
    const String target = project().plus("Tower 7.BXJ");
    f.answers.push_back([&](FrameFileChoice& choice) { choice.chosen = target; });
    ASSERT_EQ(f.saveJob(1, 1, 0), SaveDone);
    const Job& open = f.openJobDocument();
    ASSERT_EQ(open.itemCount(), 2);
    ASSERT_NE(open.lockFile, nullptr);
    const std::string recent = f.recentFile(0).c_str();

    struct PairCase {
        const char* present;
        const char* missing;
        int message;
    };
    const PairCase cases[] = {{"OLD.OUT", "OLD.OPT", 885}, {"OLD.OPT", "OLD.OUT", 889}};
    for (const PairCase& c : cases) {
        ScratchFolder old;
        testkit::WriteBytes((old / c.present).c_str(), "1\r\n");
        testkit::Messages shown;
        EXPECT_EQ(f.openJob(OpenJobFile, (old / "OLD.OUT").c_str()), 0) << c.present;
        ASSERT_EQ(shown.count(), 1u) << c.present;
        EXPECT_EQ(shown[0].caption, TheDictionary().text(888));
        EXPECT_EQ(shown[0].text.rfind(TheDictionary().text(c.message), 0), 0u) << shown[0].text;
        EXPECT_NE(shown[0].text.find((old / c.missing).c_str()), std::string::npos) << shown[0].text;
        EXPECT_TRUE(f.jobIsOpen());
        EXPECT_EQ(open.itemCount(), 2);
        EXPECT_EQ(std::string(open.header.path.c_str()), target.c_str());
        EXPECT_NE(open.lockFile, nullptr);
        EXPECT_EQ(std::string(f.recentFile(0).c_str()), recent);
        EXPECT_TRUE(f.questions.empty()) << "nothing was asked about closing";
    }
}

// The older job's files: its items file with two items (the second of the group given), its sheets file of
// three records (the middle one naming no sheet) and two sheet files, each with one part of the item given.
struct OlderJobFixture {
    std::string secondGroup = "4";
    int secondSheetItem = 1;
    std::string secondSheet = "S-B";

    static std::string Item(int number, const char* name, const std::string& group)
    {
        return "START_ITEM\r\nITEM_NO\r\n" + std::to_string(number) + "\r\nNO_OFF\r\n2\r\nPAT_GROUP\r\n" + group +
               "\r\nPATTERN_NO\r\n3\r\n" + name + "\r\n\r\n\r\nMATERIAL_NO\r\n0\r\n\r\n\r\nEND_ITEM\r\n";
    }
    static std::string SheetText(const char* name, const char* part, int item)
    {
        std::string text = "NEST EXPORT 1\r\nSHEET NAME\r\n" + std::string(name) +
                           "\r\nmaterial\r\nignored\r\nNONE\r\nGAUGE\r\n1\r\nWIRE GAUGE\r\n0\r\nLENGTH\r\n2500\r\n"
                           "WIDTH\r\n1250\r\nSHEET START\r\nNUMBER OF PARTS\r\n1\r\n***** PART START *****\r\nPART\r\n" +
                           part + "\r\nITEM\r\n" + std::to_string(item) + "\r\n";
        for (int i = 0; i < 9; ++i)
            text += "skip\r\n";
        text += "ROTATION\r\n0\r\nFEEDRATE\r\n1200\r\nKERF\r\nLEFT\r\nTOOL ON\r\n1\r\nMOVE\r\n0\r\n0\r\n100\r\n50\r\n";
        const double corners[][4] = {{100, 50, 300, 50}, {300, 50, 300, 150}, {300, 150, 100, 150}, {100, 150, 100, 50}};
        for (const auto& c : corners) {
            text += "LINE\r\n";
            for (double v : c)
                text += std::to_string(int(v)) + "\r\n";
        }
        return text + "TOOL OFF\r\n1\r\n***** PART END *****\r\n";
    }
    // The CNC folder the sheet files are read from, made, with its '/'.
    static String CncFolder()
    {
        String cnc;
        ProgramPaths::pathString(cnc, PathCnc);
        cnc.append("/");
        File(cnc).createFolder();
        return cnc;
    }
    void write(const String& base, const String& cnc) const
    {
        const std::string header = "DOS PART FILE\r\nSTART_DRAWING\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n18/12/2026\r\na\r\nb\r\n"
                                   "c\r\nd\r\nLASER\r\nJOB-42\r\nCustomer Ltd\r\n1 High Street\r\nCOMPANY_NAME\r\nOur Shop\r\n"
                                   "Line 1\r\nLine 2\r\nLine 3\r\nHEADER\r\n1\r\n2\r\n3\r\n4\r\n5\r\n";
        testkit::WriteBytes(base.plus(".OUT").c_str(),
                            header + Item(0, "Panel A", "4") + Item(1, "Panel B", secondGroup));
        testkit::WriteBytes(base.plus(".OPT").c_str(), "1\r\nS-A\r\nx\r\n2\r\n\r\nx\r\n3\r\n" + secondSheet + "\r\nx\r\n");
        testkit::WriteBytes(cnc.plus("S-A.REL").c_str(), SheetText("S-A", "PANEL-A/1", 0));
        testkit::WriteBytes(cnc.plus("S-B.REL").c_str(), SheetText("S-B", "PANEL-B/1", secondSheetItem));
    }
};

// An older pair opens as a job with its items, its sheets and their placed parts, named after the pair;
// saved, it reads back the same. Opened again beside that job file, it takes the next default name.
TEST_F(FrameInstallation, AnOlderJobPairOpensWithItsItemsSheetsAndPlacements)
{
    ScriptedMainFrame& f = start();
    TheDatabaseHooks().askMaterial = nullptr;
    const String cnc = OlderJobFixture::CncFolder();
    const String base = project().plus("OLD");
    OlderJobFixture().write(base, cnc);

    const auto expectOpened = [&](const char* what) {
        const Job& opened = f.openJobDocument();
        ASSERT_EQ(opened.itemCount(), 2) << what;
        EXPECT_EQ(std::string(opened.items.at(1)->itemName.c_str()), "Panel B") << what;
        ASSERT_EQ(opened.sheets.count(), 2) << what;
        for (int i = 0; i < 2; ++i) {
            auto* sheet = dynamic_cast<Sheet*>(opened.sheets.at(i));
            ASSERT_NE(sheet, nullptr);
            EXPECT_EQ(sheet->layouts.count(), 1) << what << " sheet " << i;
            ASSERT_EQ(opened.items.at(i)->parts.count(), 1) << what << " item " << i;
            EXPECT_EQ(sheet->holdsPart(opened.items.at(i)->parts.at(0)), 1) << what << " sheet " << i;
        }
    };
    testkit::Messages shown;
    ASSERT_EQ(f.openJob(OpenJobFile, base.plus(".OUT").c_str()), 1);
    EXPECT_EQ(shown.count(), 0u) << (shown.count() ? shown[0].text : "");
    expectOpened("imported");
    EXPECT_EQ(std::string(f.openJobDocument().header.path.c_str()), base.plus(".BXJ").c_str());

    ASSERT_EQ(f.saveJob(1, 0, 0), SaveDone);
    ASSERT_EQ(f.openJob(OpenJobFile, base.plus(".BXJ").c_str()), 1);
    expectOpened("read back");

    ASSERT_EQ(f.openJob(OpenJobFile, base.plus(".OUT").c_str()), 1);
    const Job& again = f.openJobDocument();
    EXPECT_NE(std::string(again.header.name.c_str()).find(DictionaryText(136)), std::string::npos)
        << again.header.path.c_str();
    EXPECT_EQ(std::string(FolderPart(again.header.path.c_str(), false).c_str()), project().c_str());
}

// The status box follows the import in two stages, the items file read and each part checked, and ends
// saying whether the import completed; a refused items file ends it after the first.
TEST_F(FrameInstallation, AnOlderJobImportShowsItsStagesAndHowItEnded)
{
    start();
    TheDatabaseHooks().askMaterial = nullptr;
    const String cnc = OlderJobFixture::CncFolder();
    const String base = project().plus("OLD");
    struct Recorder : WorkProgress {
        std::vector<std::string> lines;
        int stages = 0, depth = 0;
        void status(const char* text) override { lines.push_back(text); }
        void pushStage(int) override { ++stages, ++depth; }
        void popStage() override { --depth; }
    };
    OlderJobFixture noCategory;
    noCategory.secondGroup = "0";
    struct StageCase {
        const char* what;
        OlderJobFixture fixture;
        int result, stages, checked, last;
    };
    const StageCase cases[] = {{"read", OlderJobFixture(), 1, 2, 2, 6021}, {"refused", noCategory, 0, 1, 0, 6022}};
    const std::string checking = TheDictionary().text(1102);
    for (const StageCase& c : cases) {
        c.fixture.write(base, cnc);
        testkit::Messages shown;
        Job job;
        Recorder seen;
        EXPECT_EQ(ImportOutJob(job, &seen, base.plus(".OUT").c_str()), c.result) << c.what;
        ASSERT_FALSE(seen.lines.empty()) << c.what;
        EXPECT_EQ(seen.lines.front(), std::string("\n") + TheDictionary().text(789) + "\n" + base.plus(".OUT").c_str()) << c.what;
        EXPECT_EQ(seen.lines.back(), TheDictionary().text(c.last)) << c.what;
        EXPECT_EQ(seen.stages, c.stages) << c.what;
        EXPECT_EQ(seen.depth, 0) << c.what << ": every stage completed";
        const auto checks = std::count_if(seen.lines.begin(), seen.lines.end(),
                                          [&](const std::string& line) { return line.rfind(checking, 0) == 0; });
        EXPECT_EQ(checks, c.checked) << c.what;
        if (c.result) {
            const std::string second = job.items.at(1)->fullName().c_str();
            EXPECT_TRUE(std::any_of(seen.lines.begin(), seen.lines.end(), [&](const std::string& line) {
                return line.rfind(checking, 0) == 0 && line.find(second) != std::string::npos;
            })) << "the second item's part check names the item";
        }
    }
}

// A pair whose files do not read leaves a job with nothing of the pair, and the message says which file.
TEST_F(FrameInstallation, AnOlderJobPairThatDoesNotReadIsToldAndLeavesNothingHalfRead)
{
    ScriptedMainFrame& f = start();
    TheDatabaseHooks().askMaterial = nullptr;
    const String cnc = OlderJobFixture::CncFolder();
    const String base = project().plus("OLD");
    struct FailCase {
        const char* what;
        OlderJobFixture fixture;
        bool removeSheet;
        std::string caption;
        std::string named;
    };
    OlderJobFixture noCategory, noItem, serialPort, auxiliary, deviceSpace, longForm;
    noCategory.secondGroup = "0";
    noItem.secondSheetItem = 99;
    // Sheet names of devices: reading one would wait on the port (or the console) for ever.
    serialPort.secondSheet = "COM1";
    auxiliary.secondSheet = "aux";
    deviceSpace.secondSheet = "\\\\.\\COM1";
    longForm.secondSheet = "\\\\?\\COM2";
    const std::string device = TheDictionary().text(11010);
    const FailCase cases[] = {
        {"a sheet named COM1", serialPort, false, TheDictionary().text(290), device + " COM1"},
        {"a sheet named aux", auxiliary, false, TheDictionary().text(290), device + " aux"},
        {"a sheet in the device space", deviceSpace, false, TheDictionary().text(290), device + " \\\\.\\COM1"},
        {"a sheet through the long form", longForm, false, TheDictionary().text(290), device + " \\\\?\\COM2"},
        {"a sheet file missing", OlderJobFixture(), true, TheDictionary().text(290), cnc.plus("S-B.REL").c_str()},
        {"a part naming item 99", noItem, false, TheDictionary().text(290), TheDictionary().text(882)},
        {"an item without category", noCategory, false, TheDictionary().text(881), base.plus(".OUT").c_str()},
    };
    for (const FailCase& c : cases) {
        c.fixture.write(base, cnc);
        if (c.removeSheet)
            File(cnc.plus("S-B.REL")).remove();
        testkit::Messages shown;
        EXPECT_EQ(f.openJob(OpenJobFile, base.plus(".OUT").c_str()), 0) << c.what;
        ASSERT_GE(shown.count(), 1u) << c.what;
        EXPECT_EQ(shown[shown.count() - 1].caption, c.caption) << c.what;
        EXPECT_NE(shown[shown.count() - 1].text.find(c.named), std::string::npos) << c.what << ": " << shown[0].text;
        EXPECT_EQ(f.openJobDocument().itemCount(), 0) << c.what;
        EXPECT_EQ(f.openJobDocument().sheets.count(), 0) << c.what;
    }
}

TEST_F(FrameInstallation, ClosingTheLastDocumentWindowClosesTheJobOnlyWhenTheUserAskedForThat)
{
    ScriptedMainFrame& f = start();
    UserOptions& options = GetDatabase().userOptions();
    const int32_t saved = options.childCloseOption;
    for (int32_t option : {0, 1}) {
        options.childCloseOption = option;
        auto* notes = new MdiChild(f.client(), "Notes", LayoutRule::constructWithRect(IntRect(0, 0, 300, 200)),
                                   WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        notes->create();
        EXPECT_EQ(f.refreshWindowPointers(), 1);
        EXPECT_EQ(f.client()->closeChild(notes), 0);
        EXPECT_EQ(f.refreshWindowPointers(), 0);
        EXPECT_EQ(f.jobIsOpen(), option == 0) << option;
    }
    options.childCloseOption = saved;
}

TEST_F(FrameInstallation, TwelveWebLinksShowAsNineItems)
{
    std::string links = "\r\n[WEB LINKS]\r\n";
    for (int i = 1; i <= 12; ++i)
        links += "Site " + std::to_string(i) + "=https://example.com/" + std::to_string(i) + "\r\n";
    ScriptedMainFrame& f = start({}, links);
    EXPECT_EQ(f.webLinkItems(), 9);
    EXPECT_EQ(std::string(f.menu()->textOf(CmdWebLinkFirst).c_str()), "Site 1");
    EXPECT_EQ(std::string(f.menu()->textOf(CmdWebLinkLast).c_str()), "Site 9");
    EXPECT_EQ(std::string(f.menu()->textOf(CmdChooseProcess).c_str()), "&Settings") << "the next id is not a link";
    // The survey stays bound but leaves the menu; so does the help index, for good.
    EXPECT_TRUE(f.menu()->textOf(CmdSurvey).isEmpty());
    EXPECT_EQ(GetMenuState(f.menu()->handle(), CmdHelpContents, MF_BYCOMMAND), UINT(-1));
}

TEST_F(FrameInstallation, SavingAsATemplateWritesTheFileAndKeepsTheOpenJob)
{
    ScriptedMainFrame& f = start();
    const String before(f.openJobDocument().header.path);
    f.answers.push_back([&](FrameFileChoice& choice) {
        EXPECT_EQ(choice.filterIndex, 3) << "the template filter is preselected";
        choice.chosen = project().plus("Shop standard.BXJ");
        choice.filterIndex = 3;
    });
    EXPECT_EQ(f.saveJob(1, 1, 1), SaveDone);
    EXPECT_TRUE(FileExists(project().plus("Shop standard.JOT").c_str())) << "the extension follows the filter";
    EXPECT_EQ(std::string(f.openJobDocument().header.path.c_str()), before.c_str());
    EXPECT_FALSE(f.isJobNamed());

    // Opened, the template gives a new job beside it under a free default name, which saves without a dialog.
    ASSERT_EQ(f.openJob(OpenJobFile, project().plus("Shop standard.JOT").c_str()), 1);
    const Job& opened = f.openJobDocument();
    EXPECT_EQ(std::string(FileExtension(opened.header.path.c_str()).c_str()), ".BXJ");
    EXPECT_EQ(std::string(FolderPart(opened.header.path.c_str(), false).c_str()), project().c_str());
    EXPECT_NE(std::string(opened.header.name.c_str()).find(DictionaryText(136)), std::string::npos);
    EXPECT_FALSE(FileExists(opened.header.path.c_str())) << "the name clashes with no job";
    EXPECT_TRUE(f.isJobNamed());
    EXPECT_EQ(f.saveJob(1, 0, 0), SaveDone);
    EXPECT_TRUE(FileExists(opened.header.path.c_str()));
    EXPECT_EQ(f.dialogs.size(), 1u);
}

TEST_F(FrameInstallation, ClosingAnEmptyJobAsksNothingAndCancellingTheSaveDialogKeepsTheJob)
{
    ScriptedMainFrame& f = start();
    EXPECT_EQ(f.saveJob(1, 1, 0), SaveCancelled) << "the dialog was cancelled";
    EXPECT_TRUE(f.jobIsOpen());
    EXPECT_EQ(f.closeJob(1, 1, 1), 1);
    EXPECT_FALSE(f.jobIsOpen());
    EXPECT_TRUE(f.questions.empty());
    EXPECT_EQ(f.closeJob(1, 1, 1), 1) << "no job: nothing to refuse";
}

TEST_F(FrameInstallation, AProjectFolderOutsideTheProjectFolderIsClearedBeforeTheDialog)
{
    ScratchFolder elsewhere;
    ScriptedMainFrame& f = start({"PROJECT DIR=" + std::string(elsewhere.path.c_str())});
    EXPECT_EQ(std::string(f.projectDir().c_str()), "") << "opening the first job checked it";
    EXPECT_EQ(std::string(f.openJobDocument().header.path.c_str()).find(elsewhere.path.c_str()), std::string::npos);
    // And again before a dialog starts.
    f.setProjectDir(elsewhere.path.c_str());
    std::string dirAtDialog = "unset";
    f.answers.push_back([&](FrameFileChoice&) { dirAtDialog = f.projectDir().c_str(); });
    SendMessageA(f.handle(), WM_COMMAND, CmdOpenJob, 0);
    ASSERT_EQ(f.dialogs.size(), 1u);
    EXPECT_EQ(dirAtDialog, "");
    EXPECT_EQ(f.dialogs[0], "open " + std::string(project().c_str()));

    // Inside the PROJECT folder it stays.
    const String inside = project().plus("north/");
    File(inside).createFolder();
    f.setProjectDir(inside.c_str());
    f.checkProjectFolder();
    EXPECT_EQ(std::string(f.projectDir().c_str()), inside.c_str());
}

TEST_F(FrameInstallation, BrxIniAfterCloseEqualsTheGoldenFileWithPathsMasked)
{
    ScriptedMainFrame& f = start({"LAST USER=clerk", "OPEN JOB STYLE=detail"});
    f.addRecentFile(project().plus("Tower 7.BXJ").c_str());
    WindowMessage closing;
    EXPECT_EQ(f.onClose(closing), 0);
    EXPECT_FALSE(f.jobIsOpen());
    std::string written = ReadWholeFile((folder / "BRX.INI").c_str());
    for (const std::string& path : {std::string(folder.path.c_str()), std::string(folder.withoutSlash().c_str())}) {
        for (size_t at; (at = written.find(path)) != std::string::npos;)
            written.replace(at, path.size(), "<INSTALL>");
    }
    for (size_t at; (at = written.find("\r\n")) != std::string::npos;)
        written.erase(at, 1);
    std::string golden = ReadWholeFile(SOURCE_DIR "/frame/tests/golden/brx-after-close.ini");
    EXPECT_EQ(written, golden);
}

TEST_F(FrameInstallation, ClosingWritesTheShopsTablesOnlyWhileTheyAreTheShops)
{
    const char* const tables[] = {"database/NESTING.BRX", "database/SETUP.BRX", "database/Material.BRX",
                                  "database/TOOLDFLT.BRX"};
    for (const bool holdsAnEstimatesRecords : {true, false}) {
        ScriptedMainFrame& f = start();
        // A day ago, so that any write shows.
        FILETIME dayAgo;
        GetSystemTimeAsFileTime(&dayAgo);
        ULARGE_INTEGER stamp{{dayAgo.dwLowDateTime, dayAgo.dwHighDateTime}};
        stamp.QuadPart -= 864000000000ull;
        dayAgo = {stamp.LowPart, stamp.HighPart};
        for (const char* table : tables) {
            HANDLE file = CreateFileA((folder / table).c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
            ASSERT_NE(file, INVALID_HANDLE_VALUE) << table;
            SetFileTime(file, nullptr, nullptr, &dayAgo);
            CloseHandle(file);
        }
        if (holdsAnEstimatesRecords)
            GetDatabase().loaded = 0;
        WindowMessage closing;
        EXPECT_EQ(f.onClose(closing), 0);
        for (const char* table : tables) {
            WIN32_FILE_ATTRIBUTE_DATA data{};
            GetFileAttributesExA((folder / table).c_str(), GetFileExInfoStandard, &data);
            const bool untouched = CompareFileTime(&data.ftLastWriteTime, &dayAgo) == 0;
            EXPECT_EQ(untouched, holdsAnEstimatesRecords) << table;
        }
        frame.reset();
        TheProgramPaths().reset();
    }
}

TEST_F(FrameInstallation, RecentJobsShowTheirPlaceAndKind)
{
    ScriptedMainFrame& f = start();
    struct RecentCase {
        std::string path;
        std::string shown;
    };
    const std::vector<RecentCase> cases = {
        {"C:/elsewhere/jobs/Old.BXJ", "C:\\elsewhere\\jobs\\Old"},
        {std::string(project().c_str()) + "north/Bid.ESJ", "north\\Bid (" + std::string(DictionaryText(2961)) + ")"},
        {std::string(project().c_str()) + "Std.JOT", "Std.JOT (" + std::string(DictionaryText(4389)) + ")"},
    };
    for (const RecentCase& c : cases) {
        f.addRecentFile(c.path.c_str());
        EXPECT_EQ(std::string(f.recentJobText(0).c_str()), "1 " + c.shown);
    }
    for (int i = 0; i < 4; ++i)
        f.addRecentFile(project().plus("J").plusChar(char('a' + i)).plus(".BXJ").c_str());
    EXPECT_EQ(f.recentFileCount(), 5) << "five are kept";
    EXPECT_EQ(std::string(f.recentJobText(0).c_str()), "1 Jd");
    EXPECT_EQ(std::string(f.recentJobText(4).c_str()), "5 Std.JOT (" + std::string(DictionaryText(4389)) + ")");
}

// BRX.INI holds the recent jobs as soon as they change: a run that is killed before it closes keeps them.
TEST_F(FrameInstallation, TheRecentListIsWrittenWhenItChanges)
{
    ScriptedMainFrame& f = start();
    const std::string settings = folder.path.plus("BRX.INI").c_str();
    auto recentSection = [&] {
        const std::string text = testkit::ReadBytes(settings.c_str());
        const size_t at = text.find("[RECENT FILES]");
        if (at == std::string::npos)
            return std::string();
        const size_t end = text.find("\n[", at + 1);
        return text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    };
    const String first = project().plus("Tower 7.BXJ"), second = project().plus("Annex.BXJ");
    f.addRecentFile(first.c_str());
    f.addRecentFile(second.c_str());
    std::string section = recentSection();
    EXPECT_NE(section.find("Annex.BXJ"), std::string::npos) << section;
    EXPECT_LT(section.find("Annex.BXJ"), section.find("Tower 7.BXJ")) << "most recent first\n" << section;
    f.renameRecentFile(first.c_str(), project().plus("Tower 8.BXJ").c_str());
    f.removeRecentFile(second.c_str());
    section = recentSection();
    EXPECT_EQ(section.find("Annex.BXJ"), std::string::npos) << section;
    EXPECT_NE(section.find("Tower 8.BXJ"), std::string::npos) << section;
    EXPECT_EQ(section.find("Tower 7.BXJ"), std::string::npos) << section;
}

// The processes: the installation's table at start-up, the menu that lists it, and the unattended run
// with its lines handed back and its capture detached.
TEST_F(FrameInstallation, TheInstallationsProcessIsListedAndRunsFromItsMenuCommand)
{
    ScriptedMainFrame& f = start();
    ProcessTable& table = f.processTable();
    ASSERT_EQ(table.count(), 1) << "Process.BRX of the new installation";
    EXPECT_EQ(table.findLast(String("NEST-NC-PRINT")), 0);
    // A process without steps next to it, named to sort first.
    table.add(new ProcessDefinition("A quick look"));
    ASSERT_TRUE(f.menu() && f.menu()->handle());
    // Opening the menu brings its items up to date.
    SendMessageA(f.handle(), WM_INITMENU, reinterpret_cast<WPARAM>(f.menu()->handle()), 0);
    char text[64] = {};
    GetMenuStringA(f.menu()->handle(), CmdProcessFirst, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "A quick look");
    GetMenuStringA(f.menu()->handle(), CmdProcessFirst + 1, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "NEST-NC-PRINT");
    EXPECT_EQ(GetMenuState(f.menu()->handle(), CmdProcessFirst + 1, MF_BYCOMMAND) & MF_GRAYED, 0u) << "a job is open";
    EXPECT_EQ(GetMenuState(f.menu()->handle(), CmdChooseProcess, MF_BYCOMMAND) & MF_GRAYED, 0u)
        << "the chooser opens the process dialog";

    SendMessageA(f.handle(), WM_COMMAND, CmdProcessFirst, 0);
    ASSERT_EQ(f.processNotices.size(), 1u) << "a run from the menu ends with its notice";
    const std::string notice = f.processNotices[0];
    EXPECT_EQ(notice.find(std::string(DictionaryText(3473)) + "|\n" + DictionaryText(3471) + " \"A quick look\""), 0u)
        << notice;
    EXPECT_NE(notice.find(DictionaryText(3472)), std::string::npos) << "the elapsed time is in what was captured";
}

// The chooser's dialog: the process chosen in its box and Run run that process at once.
TEST_F(FrameInstallation, TheProcessChooserRunsTheProcessItsDialogStarts)
{
    ScriptedMainFrame& f = start();
    f.processTable().add(new ProcessDefinition("A quick look"));
    ModalScript script;
    script.then([&] {
        HWND dialog = FindThreadWindow("#32770");
        HWND combo = dialog ? GetDlgItem(dialog, 7228) : nullptr;
        if (!combo || !IsWindowVisible(dialog))
            return false;
        const LRESULT at = SendMessageA(combo, CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM("A quick look"));
        SendMessageA(combo, CB_SETCURSEL, WPARAM(at), 0);
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(7228, CBN_SELCHANGE), LPARAM(combo));
        // The dialog's own clicks are the processes tests'; here the frame's part: Run runs the choice.
        ClickItem(dialog, 7246);
        return true;
    });
    script.start(40, 10000);
    SendMessageA(f.handle(), WM_COMMAND, CmdChooseProcess, 0);
    EXPECT_FALSE(script.timedOut());
    ASSERT_EQ(f.processNotices.size(), 1u) << "the chosen process ran";
    EXPECT_NE(f.processNotices[0].find("\"A quick look\""), std::string::npos) << f.processNotices[0];
}

// The items export command opens the export window; OK saves its new definition in the reports folder.
TEST_F(FrameInstallation, TheItemsExportCommandSavesTheWindowsDefinition)
{
    ScriptedMainFrame& f = start();
    const String saved = ExportSettings::definitionPath(String("DBOUT000"), ExportKindItem);
    File(FolderPart(saved.c_str(), false).c_str()).createFolder();
    ModalScript script;
    script.then([&] {
        HWND sheet = FindThreadWindow("#32770");
        if (!sheet || !IsWindowVisible(sheet))
            return false;
        PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
        return true;
    });
    script.start(40, 10000);
    SendMessageA(f.handle(), WM_COMMAND, CmdExportItems, 0);
    EXPECT_FALSE(script.timedOut());
    EXPECT_TRUE(FileExists(saved.c_str())) << saved.c_str();
}

TEST_F(FrameInstallation, AQuietProcessRunHandsBackItsLinesAndLeavesNothingAttached)
{
    ScriptedMainFrame& f = start();
    auto* nc = new ProcessDefinition("nc only");
    nc->runNcOutput = 1;
    f.processTable().add(nc);
    const int index = f.processTable().findLast(String("nc only"));
    const bool unattendedBefore = IsUnattended();
    String* consoleBefore = TheApp()->consoleOutput;

    String lines("earlier|");
    EXPECT_EQ(f.runProcess(index, true, &lines), 0) << "an empty job has no sheet to write: nothing went to the machine";
    EXPECT_TRUE(f.processNotices.empty()) << "quiet";
    const std::string text = lines.c_str();
    EXPECT_EQ(text.find("earlier|\n" + std::string(DictionaryText(3471)) + " \"nc only\""), 0u) << text;
    EXPECT_NE(text.find(std::string(DictionaryText(8652)) + " " + DictionaryText(8654)), std::string::npos) << text;
    EXPECT_NE(text.find(DictionaryText(784)), std::string::npos);
    EXPECT_NE(text.find(DictionaryText(3472)), std::string::npos);

    // Nothing of the run is attached any more: later boxes and console lines go where they went before.
    EXPECT_EQ(IsUnattended(), unattendedBefore);
    EXPECT_EQ(TheApp()->consoleOutput, consoleBefore);
    const String kept(lines);
    MessageAnswer answer;
    SetUnattended(true);
    ShowMessageBox(answer, nullptr, "after the run", "later", MB_OK);
    TheApp()->consolePrint("a later line");
    SetUnattended(unattendedBefore);
    EXPECT_STREQ(lines.c_str(), kept.c_str());
}

// The export step runs every named definition over the open job; one whose file could not be written fails
// the run with its path in the lines.
TEST_F(FrameInstallation, AProcessWritesItsExportsAndNamesTheFileOneCouldNotWrite)
{
    ScriptedMainFrame& f = start();
    const String reports = FolderPart(ExportSettings::definitionPath(String("X"), ExportKindItem).c_str(), false);
    File(reports.c_str()).createFolder();
    const String absent = folder / "absent/NOWHERE.TXT";
    for (const char* name : {"FIRST", "SECOND", "NOWHERE"}) {
        ExportSettings definition(ExportKindItem, name);
        definition.columns.columns.insertAt(new FilterTerm(43));
        const String out = std::string(name) == "NOWHERE" ? absent : folder / (std::string(name) + ".TXT").c_str();
        definition.setOutputFile(out.c_str());
        ASSERT_EQ(definition.save(), 1) << name;
    }
    auto* process = new ProcessDefinition("exports");
    process->runExports = 1;
    process->itemExports = {String("FIRST"), String("SECOND")};
    f.processTable().add(process);
    const int index = f.processTable().findLast(String("exports"));
    String lines;
    EXPECT_EQ(f.runProcess(index, true, &lines), 1) << lines.c_str();
    for (const char* name : {"FIRST.TXT", "SECOND.TXT"}) {
        std::ifstream written((folder / name).c_str(), std::ios::binary);
        std::string first;
        std::getline(written, first);
        EXPECT_EQ(first.substr(0, 1), "\"") << name << ": the header row";
    }
    EXPECT_NE(std::string(lines.c_str()).find(DictionaryText(3986)), std::string::npos) << lines.c_str();

    process->itemExports.push_back(String("NOWHERE"));
    lines = "";
    EXPECT_EQ(f.runProcess(index, true, &lines), 0) << lines.c_str();
    const std::string text = lines.c_str();
    const size_t told = text.find(DictionaryText(8659));
    ASSERT_NE(told, std::string::npos) << text;
    EXPECT_NE(text.find("NOWHERE.TXT", told), std::string::npos) << text;
    EXPECT_FALSE(FileExists(absent.c_str()));
}

TEST_F(FrameInstallation, TheInstallationsProcessNestsAndWritesNcForTheJobsItems)
{
    ScriptedMainFrame& f = start();
    JobItem* item = f.loadItemFile((folder / "catalogue/ducts/Rectangular taper.ITM").c_str(), true);
    ASSERT_NE(item, nullptr);
    item->quantity = 3;
    ASSERT_EQ(item->rebuild(), 1);
    item->changeMaterial(0, 2);
    ASSERT_EQ(f.jobActions().addSingleItem(item, 0), 1);

    ProcessTable& table = f.processTable();
    const ProcessDefinition& installed = *table.at(table.findLast(String("NEST-NC-PRINT")));
    // The report it prints is one of the print set-up's kinds once the templates are listed.
    InstallReportTemplateReaders();
    f.reportSettingsOf()->listReportTemplates(true);
    ASSERT_EQ(installed.reportNames.size(), 1u);
    EXPECT_NE(f.reportSettingsOf()->findKind(ReportTypeItems, installed.reportNames[0].c_str()), nullptr);

    // Printing is the printer queue's test: the same process without it.
    ProcessDefinition* nestAndNc = installed.clone();
    nestAndNc->name = "NEST-NC";
    nestAndNc->printReports = 0;
    nestAndNc->machineName = "GONE";   // a machine no longer there: the current one takes its place
    table.add(nestAndNc);
    String lines;
    EXPECT_EQ(f.runProcess(table.findLast(String("NEST-NC")), true, &lines), 1) << lines.c_str();
    EXPECT_EQ(std::string(lines.c_str()).find(DictionaryText(8652)), std::string::npos) << lines.c_str();
    Job& job = f.openJobDocument();
    ASSERT_FALSE(job.sheets.isEmpty());
    for (JobSheet* sheet : job.sheets)
        EXPECT_STREQ(sheet->ncProgramMachine(0).c_str(), "ZOVIZ");
    CursorList<String> programs;
    ListFolder((folder / "cnc").c_str(), "*", ListFiles, programs);
    EXPECT_GE(programs.count(), job.sheets.count()) << "a program for each sheet";
}

// A catalogue file cut short in a family folder: opening it tells the user which file could not be read,
// adds nothing and leaves every file of the folder as it was.
TEST_F(FrameInstallation, ATruncatedCatalogueFileIsToldAndChangesNoFile)
{
    ScriptedMainFrame& f = start();
    const String family = folder / "catalogue/round/";
    const std::string whole = ReadWholeFile(family.plus("Round straight (40).ITM").c_str());
    ASSERT_GT(whole.size(), 200u);
    const String damaged = family.plus("Damaged straight.ITM");
    {
        std::ofstream cut(damaged.c_str(), std::ios::binary);
        cut.write(whole.data(), std::streamsize(whole.size() / 2));
    }
    auto snapshot = [&] {
        std::vector<std::string> files;
        CursorList<String> names;
        ListFolder(family.c_str(), "*", ListFiles, names);
        for (const String& name : names)
            files.push_back(std::string(name.c_str()) + "|" + ReadWholeFile(family.plusString(name).c_str()));
        std::sort(files.begin(), files.end());
        return files;
    };
    const std::vector<std::string> before = snapshot();
    const int items = f.openJobDocument().itemCount();

    testkit::Messages boxes;
    DynPtrArray<String> paths(true);
    paths.insertAt(new String(damaged));
    EXPECT_EQ(f.jobActions().addItemFiles(paths), 0);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_NE(boxes[0].text.find("Damaged straight.ITM"), std::string::npos) << boxes[0].text;
    EXPECT_EQ(f.openJobDocument().itemCount(), items);
    EXPECT_EQ(snapshot(), before);
}

// The road's sheets: the installation's taper and straight nested and written by its process for its zoviz
// machine, read back through zovizpost. Every cutting move lies on a contour as it was cut (in machine
// coordinates, leads and torch copies included) within one resolution step, and the cut length is the
// usage tally's. The process asks for label marks: the marker's strokes read back as the part's mark
// islands, each within a part it cut. The first sheet's program and contours go to the build folder for the
// outside readers.
TEST_F(FrameInstallation, TheRoadsProgramsReadBackAsTheyWereCut)
{
    ScriptedMainFrame& f = start();
    addCatalogueItems(f, {"catalogue/ducts/Rectangular taper.ITM", "catalogue/ducts/Round straight 78.ITM"});
    if (HasFatalFailure())
        return;
    String lines;
    ASSERT_EQ(f.runProcess(addProcess(f, "NEST-NC", true, false), true, &lines), 1) << lines.c_str();
    Job& job = f.openJobDocument();
    ASSERT_FALSE(job.sheets.isEmpty());
    bool first = true;
    for (JobSheet* jobSheet : job.sheets) {
        auto* sheet = dynamic_cast<Sheet*>(jobSheet);
        ASSERT_NE(sheet, nullptr);
        auto* machine = const_cast<Machine*>(sheet->findMachine());
        ASSERT_NE(machine, nullptr);
        const String program = (folder / "cnc/").plus(sheet->name().c_str()).plus(".").plus(machine->ncExtension.c_str());
        SCOPED_TRACE(program.c_str());
        ASSERT_TRUE(FileExists(program.c_str()));
        double tallyCut = 0;
        ASSERT_NE(sheet->usage(), nullptr);
        for (double d : sheet->usage()->distances)
            tallyCut += d;
        EXPECT_GT(tallyCut, 0);

        // The contours as the writer put them on the table: every copy of a layout a pitch apart.
        const Point3 offset = SheetTableOffset(*sheet, *machine);
        sheet->acquirePartList(5, machine, nullptr);
        DynPtrArray<Island> cut(true);
        for (CutPath* path : sheet->layouts.cutPaths.paths) {
            if (!path || !path->island)
                continue;
            NestLayout* layout = sheet->layouts.layout(path->layoutIndex);
            const int copies = layout ? std::max(1, int(layout->copies)) : 1;
            for (int k = 0; k < copies; ++k) {
                Island* island = path->island->clone();
                island->move(Point3(offset.x, offset.y + k * (layout ? layout->pitch : 0), 0));
                cut.insertAt(island, -1);
            }
        }
        sheet->releasePartList();
        ASSERT_GT(cut.count(), 0);

        NcProgramReader reader(machine, false);
        std::vector<String> text;
        ASSERT_TRUE(NcProgramReader::readProgramLines(program.c_str(), text));
        reader.parseText(text, nullptr, false);
        ASSERT_GT(reader.buildElements(), 0);
        // Which elements the marker drew: those after a tool-on (command 2) naming a marking table.
        std::vector<bool> marked(size_t(reader.elementCount()), false);
        bool marking = false;
        for (int c = 0; c < reader.commandCount(); ++c) {
            const PplArgs* args = reader.command(c);
            if (args->code == 2)
                marking = args->text && std::strncmp(args->text, "MT", 2) == 0;
            for (int e = reader.elementRange(c, false); e >= 0 && e <= reader.elementRange(c, true); ++e)
                if (e < int(marked.size()))
                    marked[size_t(e)] = marking;
        }
        EXPECT_NEAR(reader.totalLength(), tallyCut, tallyCut * 0.001);
        EXPECT_DOUBLE_EQ(reader.lengthAtLine(int(text.size()) - 1), reader.totalLength());
        const double step = std::pow(0.1, machine->ncDecimals + 1);
        auto nearest = [&](const Point3& p) {
            double best = 1e300;
            for (Island* island : cut)
                for (IslandPath* path : island->paths)
                    for (PathElement* element : path->elements)
                        if (element)
                            best = std::min(best, element->distanceTo(p));
            return best;
        };
        int checked = 0;
        double worst = 0;
        std::string worstLine;
        for (int line = 0; line < int(text.size()); ++line) {
            if (!(reader.lengthAtLine(line) > (line > 0 ? reader.lengthAtLine(line - 1) : 0) + 1e-9))
                continue;
            for (int i = reader.lineElements(line, false); i >= 0 && i <= reader.lineElements(line, true); ++i) {
                if (marked[size_t(i)])
                    continue;
                // A line's ends: where the writer takes up the kerf on a curve it cuts a 1 mm chord of it.
                PathElement* element = reader.element(i);
                std::vector<Point3> points = {element->startPoint(), element->endPoint()};
                if (element->kind != KindLine)
                    points.push_back(element->midPoint());
                for (const Point3& p : points)
                    if (nearest(p) > worst) {
                        worst = nearest(p);
                        worstLine = text[size_t(line)].c_str();
                    }
                ++checked;
            }
        }
        EXPECT_GT(checked, 4);
        EXPECT_LE(worst, step) << "a cutting move off the contours by " << worst << ": " << worstLine;

        // The label marks: the program's part holds islands drawn by the marker, each inside a cut contour's box.
        int material = -1, gauge = -1, quantity = 0;
        std::unique_ptr<Part> read(reader.makePart(material, gauge, quantity, false, 0));
        ASSERT_NE(read, nullptr);
        int marks = 0;
        for (Island* island : read->islands) {
            if (!island || island->paths.count() == 0 || std::strncmp(island->paths.at(0)->name.c_str(), "MT", 2) != 0)
                continue;
            ++marks;
            Extent mark;
            island->extents(mark, 0);
            bool inside = false;
            for (Island* contour : cut) {
                Extent box;
                contour->extents(box, 0);
                inside = inside || (box.minX() <= mark.minX() && mark.maxX() <= box.maxX() &&
                                    box.minY() <= mark.minY() && mark.maxY() <= box.maxY());
            }
            EXPECT_TRUE(inside) << "a label mark outside every part cut";
        }
        EXPECT_GT(marks, 0) << "no label marks in the program";

        if (first) {
            // The outside readers' limit: the step and the chords' 0.0001, and the most a kerf stub's chord
            // strays from the smallest curve cut with a kerf side.
            std::vector<std::vector<Point3>> contours;
            double stray = 0;
            for (Island* island : cut) {
                std::vector<Point3> points;
                for (IslandPath* path : island->paths)
                    for (PathElement* element : path->elements)
                        if (element) {
                            nctest::FlattenElement(*element, points);
                            if (path->directionCode != 0 && element->kind != KindLine && element->radius() > 0)
                                stray = std::max(stray, 1.0 / (8 * element->radius()));
                        }
                contours.push_back(points);
            }
            CreateDirectoryA(BINARY_DIR "/frame", nullptr);
            const std::string out = BINARY_DIR "/frame/road-sheet";
            nctest::WriteForOutsideReaders(program, out, contours, tallyCut);
            std::ofstream(out + ".limit") << std::fixed << step + 0.0002 + stray << '\n';
            first = false;
        }
    }
}

// The files of a folder, each with its bytes.
std::map<std::string, std::string> FolderFiles(const String& folder)
{
    std::map<std::string, std::string> files;
    WIN32_FIND_DATAA found{};
    HANDLE search = FindFirstFileA(folder.plus("*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return files;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            files[found.cFileName] = ReadWholeFile(folder.plus(found.cFileName).c_str());
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return files;
}

// The catalogue's round straight (pattern 40) is a measured straight of item type 3, which nesting does not
// cut from sheets: a run nests the taper beside it and says that it left the straight out, and why.
TEST_F(FrameInstallation, ANestingRunNamesTheRoundStraightItLeavesOut)
{
    ScriptedMainFrame& f = start();
    addCatalogueItems(f, {"catalogue/ducts/Round straight.ITM", "catalogue/ducts/Rectangular taper.ITM"});
    if (HasFatalFailure())
        return;
    Job& job = f.openJobDocument();
    ASSERT_EQ(job.items.at(0)->itemType, 3);
    String lines;
    EXPECT_EQ(f.runProcess(addProcess(f, "NEST", false, false), true, &lines), 1) << lines.c_str();
    const std::string said = lines.c_str();
    const size_t at = said.find(DictionaryText(9402));
    ASSERT_NE(at, std::string::npos) << said;
    EXPECT_NE(said.find(job.items.at(0)->fullName().c_str(), at), std::string::npos) << said;
    EXPECT_NE(said.find(DictionaryText(9403), at), std::string::npos) << said;
    EXPECT_EQ(said.find(job.items.at(1)->fullName().c_str(), at), std::string::npos) << "the taper is nested whole";
    EXPECT_FALSE(job.sheets.isEmpty());
}

// A job opened while another holds its lock ("changes are not saved"): a process run on it says so, and
// neither writes the job's file (the set-up's autosave before nesting and NC output) nor replaces its NC
// programs; its nesting stays in memory.
TEST_F(FrameInstallation, AProcessOnAJobAnotherHoldsWritesNeitherTheJobNorItsPrograms)
{
    ScriptedMainFrame& f = start();
    ASSERT_NE(GetDatabase().setup().autoSave, 0) << "a new installation saves before nesting and NC output";
    addCatalogueItems(f, {"catalogue/ducts/Rectangular taper.ITM", "catalogue/ducts/Round straight 78.ITM"});
    if (HasFatalFailure())
        return;
    const int process = addProcess(f, "NEST-NC", true, false);
    const String path = project().plus("Shop Test.BXJ");
    f.answers.push_back([&](FrameFileChoice& choice) { choice.chosen = project().plus("Shop Test"); });
    SendMessageA(f.handle(), WM_COMMAND, CmdSaveJobAs, 0);
    ASSERT_TRUE(FileExists(path.c_str()));
    // Half the taper's parts nested and cut by the shop's own run; the rest waits for the next one.
    ASSERT_EQ(f.runProcess(process, true), 1);
    SendMessageA(f.handle(), WM_COMMAND, CmdSaveJob, 0);
    ASSERT_EQ(f.closeJob(0, 1, 1), 1);
    const String cnc = (folder / "cnc/").c_str();
    const std::map<std::string, std::string> programs = FolderFiles(cnc);
    ASSERT_FALSE(programs.empty());
    {
        // More of the taper is wanted: the job as the other workstation saves it.
        Job edited;
        ASSERT_EQ(edited.load(nullptr, path.c_str()), 1);
        ASSERT_GT(edited.items.count(), 0);
        edited.items.at(0)->quantity = 3;
        ASSERT_EQ(edited.items.at(0)->rebuild(), 1);
        ASSERT_EQ(edited.saveToOwnPath(nullptr), 1);
    }
    const std::string saved = ReadWholeFile(path.c_str());

    // Another workstation holds the job while this one opens it: the lock question is answered Cancel.
    Job holder;
    ASSERT_EQ(holder.load(nullptr, path.c_str()), 1);
    ASSERT_EQ(holder.canModify(nullptr), 1);
    ASSERT_EQ(f.openJob(OpenJobFile, path.c_str()), 1);
    Job& job = f.openJobDocument();
    ASSERT_EQ(job.canModify(nullptr), 0) << "opened without its lock";

    String lines;
    f.runProcess(process, false, &lines);
    EXPECT_TRUE(ReadWholeFile(path.c_str()) == saved) << "the job file is not written";
    EXPECT_TRUE(FolderFiles(cnc) == programs) << "no NC program is written or replaced: "
                                              << FolderFiles(cnc).size() << " files, " << programs.size() << " before";
    EXPECT_FALSE(job.sheets.isEmpty()) << "the nesting stays in memory, to be looked at and printed";
    EXPECT_NE(std::string(lines.c_str()).find(DictionaryText(3337)), std::string::npos)
        << "the run says why it wrote nothing: " << lines.c_str();
    ASSERT_EQ(f.processNotices.size(), 1u);
    EXPECT_EQ(f.closeJob(0, 1, 1), 1);
    EXPECT_TRUE(ReadWholeFile(path.c_str()) == saved);
    EXPECT_EQ(holder.canModify(nullptr), 1) << "the holder keeps its lock";
}


TEST_F(FrameInstallation, AfterAProcessPrintedThePrintSetUpMarksWhatItMarkedBefore)
{
    ScriptedMainFrame& f = start();
    InstallReportTemplateReaders();
    auto* print = new ProcessDefinition("print labels");
    print->printReports = 1;
    print->reportNames = {"no such report"};
    f.processTable().add(print);
    String lines;
    // The empty job prints nothing: the step fails, and the marks go back all the same.
    EXPECT_EQ(f.runProcess(f.processTable().findLast(String("print labels")), true, &lines), 0);
    EXPECT_NE(std::string(lines.c_str()).find(std::string(DictionaryText(8652)) + " " + DictionaryText(8658)),
              std::string::npos) << lines.c_str();
    const ReportKind* itemList = f.reportSettingsOf()->findKind(ReportTypeItems, "DEFAULT");
    ASSERT_NE(itemList, nullptr);
    EXPECT_EQ(itemList->active, 1);
    const std::string written = ReadWholeFile((folder / "PRINT96.INI").c_str());
    const size_t active = written.find("[ACTIVE REPORTS]");
    ASSERT_NE(active, std::string::npos);
    EXPECT_EQ(written.find("DEFAULT", active), written.find_first_not_of("\r\n", active + 16)) << written;
}

TEST_F(FrameInstallation, NestedUnattendedRunsHandTheirLinesOutwardsAndEndInPairs)
{
    ScriptedMainFrame& f = start();
    const bool unattendedBefore = IsUnattended();
    String* consoleBefore = TheApp()->consoleOutput;
    String outer, inner;
    const unsigned outerStart = f.beginUnattended(&outer);
    TheApp()->consolePrint("[outer]");
    const unsigned innerStart = f.beginUnattended(&inner);
    MessageAnswer answer;
    ShowMessageBox(answer, nullptr, "inside", "box", MB_YESNO);
    EXPECT_EQ(answer.answer, IDYES) << "nobody is there to answer";
    f.endUnattended(innerStart, true);
    TheApp()->consolePrint("[after]");
    f.endUnattended(outerStart, true);
    f.endUnattended(outerStart, true);   // one end too many changes nothing

    EXPECT_NE(std::string(inner.c_str()).find("box: inside"), std::string::npos) << inner.c_str();
    const std::string all = outer.c_str();
    const size_t box = all.find("box: inside"), after = all.find("[after]");
    EXPECT_EQ(all.find("[outer]"), 0u) << all;
    EXPECT_NE(box, std::string::npos) << "the inner run's lines reach the outer capture";
    EXPECT_LT(box, after);
    EXPECT_EQ(IsUnattended(), unattendedBefore);
    EXPECT_EQ(TheApp()->consoleOutput, consoleBefore);
    EXPECT_TRUE(f.processNotices.empty());
}

// The machines menu's set-up command opens the machine set-up window over the installation's machines, and
// its definitions command the definitions dialog.
using FrameMachineMenuOnScreen = FrameInstallation;

// What a menu command's modal dialog showed before Cancel closed it: its caption and the item count of its
// tree (-1 without that tree).
struct OpenedDialog {
    bool finished = false, timedOut = true;
    std::string caption;
    int treeItems = -1;
};

OpenedDialog OpenByCommand(ScriptedMainFrame& frame, int command, int treeId, const char* screenshot)
{
    OpenedDialog seen;
    ModalScript script;
    script.then([&] {
        HWND window = FindThreadWindow("#32770");
        if (!window)
            return false;
        seen.caption = WindowText(window);
        HWND tree = GetDlgItem(window, treeId);
        seen.treeItems = tree ? int(SendMessageA(tree, TVM_GETCOUNT, 0, 0)) : -1;
        SaveScreenshot(screenshot);
        SendMessageA(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(window, IDCANCEL)));
        return true;
    });
    script.start();
    SendMessageA(frame.handle(), WM_COMMAND, command, 0);
    seen.timedOut = script.timedOut();
    seen.finished = script.finished();
    return seen;
}

TEST_F(FrameMachineMenuOnScreen, TheMachineSetUpCommandOpensTheSetUpWindow)
{
    const OpenedDialog seen = OpenByCommand(start(), CmdMachineList, 5488, "frame_machine_setup");
    EXPECT_FALSE(seen.timedOut);
    EXPECT_TRUE(seen.finished);
    EXPECT_EQ(seen.caption.rfind("Machines", 0), 0u) << seen.caption;
    EXPECT_GE(seen.treeItems, 2) << "a group and the installation's machine";
}

TEST_F(FrameMachineMenuOnScreen, TheMachineDefinitionsCommandOpensTheDefinitionsDialog)
{
    const OpenedDialog seen = OpenByCommand(start(), CmdMachineDefinitions, 5494, "frame_machine_definitions");
    EXPECT_FALSE(seen.timedOut);
    EXPECT_TRUE(seen.finished);
    EXPECT_EQ(seen.caption.rfind("Machine Definitions", 0), 0u) << seen.caption;
    EXPECT_GE(seen.treeItems, 0) << "the definitions tree";
}

// The five report template commands open the editor of their template type.
using FrameTemplateMenuOnScreen = FrameInstallation;

TEST_F(FrameTemplateMenuOnScreen, EachTemplateCommandOpensTheEditorOfItsType)
{
    ScriptedMainFrame& f = start();
    const struct {
        int command, title;
        const char* shot;
    } commands[] = {{CmdTemplateItems, 239, "frame_item_templates"},
                    {CmdTemplateAncillaries, 1416, "frame_ancillary_templates"},
                    {CmdTemplateNests, 9723, "frame_nest_templates"},
                    {CmdTemplateParts, 766, "frame_part_templates"},
                    {CmdTemplateTools, 1138, "frame_tool_templates"}};
    for (const auto& c : commands) {
        const OpenedDialog seen = OpenByCommand(f, c.command, -1, c.shot);
        EXPECT_TRUE(seen.finished) << c.command;
        const std::string expected = std::string(DictionaryText(c.title)) + " " + DictionaryText(1133);
        EXPECT_EQ(seen.caption.rfind(expected, 0), 0u) << seen.caption;
    }
}

} // namespace

namespace {

// The cost detail command opens the sheet on the open job; closing it with OK keeps its settings file in
// the working folder.
using FrameCostDetailOnScreen = FrameInstallation;

TEST_F(FrameCostDetailOnScreen, TheCostDetailCommandOpensTheSheetAndKeepsItsSettings)
{
    ScriptedMainFrame& f = start();
    const String settings = TheApp()->workingFolder().plus("CDETAIL.BRX");
    DeleteFileA(settings.c_str());
    std::string caption;
    ModalScript script;
    script.then([&] {
        HWND sheet = FindThreadWindow("#32770");
        if (!sheet || !IsWindowVisible(sheet))
            return false;
        caption = WindowText(sheet);
        SaveScreenshot("frame_cost_detail");
        ClickItem(sheet, IDOK);
        return true;
    });
    script.start();
    SendMessageA(f.handle(), WM_COMMAND, CmdCostDetail, 0);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(caption, DictionaryText(8283));
    EXPECT_NE(GetFileAttributesA(settings.c_str()), INVALID_FILE_ATTRIBUTES) << settings.c_str();
}

} // namespace

namespace {

// Job Information opens the job information form when the user options ask for it and the form exists,
// else (and with Shift and Ctrl held) the job header sheet.
using FrameJobInformationOnScreen = FrameInstallation;

TEST_F(FrameJobInformationOnScreen, TheJobInformationCommandChoosesTheFormOrTheHeaderSheet)
{
    ScriptedMainFrame& f = start();
    const String formFile = TheApp()->workingFolder().plus("jobinfo.brx");
    DeleteFileA(formFile.c_str());
    const std::string formCaption = std::string("Job Information - ") + f.openJobDocument().header.name.c_str();
    const OpenedDialog plain = OpenByCommand(f, CmdJobInformation, 0, "frame_job_information_sheet");
    EXPECT_TRUE(plain.finished);
    EXPECT_NE(plain.caption, formCaption) << "no form yet: the header sheet";

    GetDatabase().userOptions().jobInfoOption = 1;
    JobInfoLayout layout;
    layout.items.insertAt(new JobInfoItem(IntRect(8, 8, 160, 20), 59), -1);
    ASSERT_TRUE(layout.save(formFile.c_str()));
    const OpenedDialog form = OpenByCommand(f, CmdJobInformation, 0, "frame_job_information_form");
    EXPECT_TRUE(form.finished);
    EXPECT_EQ(form.caption, formCaption);

    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_SHIFT] = keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    const OpenedDialog forced = OpenByCommand(f, CmdJobInformation, 0, "frame_job_information_forced");
    keys[VK_SHIFT] = keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
    EXPECT_TRUE(forced.finished);
    EXPECT_EQ(forced.caption, plain.caption) << "Shift and Ctrl held: the header sheet";
    DeleteFileA(formFile.c_str());
}

// Mode 7 of openJob: no job, the catalogue view, and the view's part import started from its folder.
TEST_F(FrameInstallation, ThePartImportModeShowsTheCatalogueAndStartsItsImport)
{
    FrameWindowService& service = TheFrameWindowService();
    const FrameWindowService saved = service;
    static std::vector<MdiChild*> started;
    started.clear();
    service.openCatalogueView = [](MdiClient* client, const char*, ItemFolderSettings*, const Job*) -> MdiChild* {
        auto* view = new MdiChild(client, "Catalogue", LayoutRule::constructWithRect(IntRect(0, 0, 300, 200)),
                                  WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        view->create();
        return view;
    };
    service.startCataloguePartImport = [](MdiChild* view) { started.push_back(view); };
    ScriptedMainFrame& f = start();
    ASSERT_TRUE(f.jobIsOpen());
    EXPECT_EQ(f.openJob(OpenPartImport), 1);
    EXPECT_FALSE(f.jobIsOpen());
    ASSERT_NE(f.catalogueView, nullptr);
    EXPECT_EQ(started, std::vector<MdiChild*>{f.catalogueView});
    EXPECT_EQ(f.openJob(OpenCatalogueOnly), 1);
    EXPECT_EQ(started.size(), 1u) << "mode 6 only shows the view";
    frame.reset();
    service = saved;
}

// Request 9 on the frame's client: the job item written as an item file, and the frame's answer says so.
TEST_F(FrameInstallation, TheSaveRequestWritesTheItemFileAndAnswersIt)
{
    ScriptedMainFrame& f = start();
    auto* item = new JobItem;
    item->itemName = "Plate";
    item->categoryBits = JobCategoryPartItem;
    f.openJobDocument().addItem(item, false, false);
    const String path = folder.path.plus("Plate.ITM");
    auto* save = new SaveItemsRequest;
    save->items.insertAt(item);
    save->path = path;
    EXPECT_EQ(SendFrameRequest(f.client(), save), 1);
    EXPECT_TRUE(FileExists(path.c_str()));
    EXPECT_FALSE(FileExists(folder.path.plus("Plate.BMP").c_str())) << "no picture asked for";
    auto* again = new SaveItemsRequest;
    again->items.insertAt(item);
    again->path = folder.path;
    EXPECT_EQ(SendFrameRequest(f.client(), again), 0) << "the file dialog was cancelled";
    ASSERT_EQ(f.dialogs.size(), 1u);
    EXPECT_EQ(f.dialogs[0], std::string("save ") + path.c_str());
}

} // namespace

namespace {

struct ShellDelete {
    std::vector<std::string> paths;
    unsigned flags = 0;
    std::string title;
};

ShellDelete& HandedToShell()
{
    static ShellDelete handed;
    return handed;
}

int RecordShellDelete(SHFILEOPSTRUCTA* operation)
{
    ShellDelete& handed = HandedToShell();
    handed.flags = operation->fFlags;
    handed.title = operation->lpszProgressTitle ? operation->lpszProgressTitle : "";
    for (const char* p = operation->pFrom; p && *p; p += std::strlen(p) + 1) {
        handed.paths.push_back(p);
        DeleteFileA(p);
    }
    return 0;
}

} // namespace

// The open job's own file, a job open on another workstation, a readable job with its ".OLD" copy and a
// file that is no job: only the last two go, in one shell delete that can be undone, and only the
// readable job is asked about.
TEST_F(FrameInstallation, DeletingJobFilesKeepsTheOpenJobAndOneOpenElsewhere)
{
    ScriptedMainFrame& f = start();
    const String own = project().plus("Open.BXJ");
    f.answers.push_back([&](FrameFileChoice& choice) { choice.chosen = own; });
    ASSERT_EQ(f.saveJob(1, 1, 0), SaveDone);
    const String north = project().plus("North.BXJ");
    const String south = project().plus("South.BXJ");
    const String damaged = project().plus("Damaged.ESJ");
    ASSERT_TRUE(CopyFileA(own.c_str(), north.c_str(), FALSE));
    ASSERT_TRUE(CopyFileA(own.c_str(), south.c_str(), FALSE));
    ASSERT_TRUE(testkit::WriteBytes(project().plus("North.OLD").c_str(), "older"));
    ASSERT_TRUE(testkit::WriteBytes(damaged.c_str(), "no job"));
    const String southLock = project().plus("South.BXK");
    ASSERT_TRUE(testkit::WriteBytes(southLock.c_str(), "Another User\r\n"));
    f.addRecentFile(north.c_str());

    HandedToShell() = ShellDelete();
    const ShellOperationRunner previous = SetShellOperationRunner(&RecordShellDelete);
    f.questions.clear();
    f.answers.push_back([&](FrameFileChoice& choice) {
        EXPECT_TRUE(choice.multiple);
        EXPECT_EQ(std::string(choice.path.c_str()), project().c_str());
        choice.chosen = own;
        choice.chosenFiles = {own, north, south, damaged, project().plus("Gone.BXJ")};
    });
    SendMessageA(f.handle(), WM_COMMAND, CmdDeleteJobFiles, 0);
    SetShellOperationRunner(previous);

    const ShellDelete& handed = HandedToShell();
    EXPECT_EQ(handed.paths.size(), 3u);
    EXPECT_EQ(handed.flags & (FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_SIMPLEPROGRESS),
              unsigned(FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_SIMPLEPROGRESS));
    EXPECT_EQ(handed.title, "Delete Items and associated data");
    EXPECT_FALSE(FileExists(north.c_str()));
    EXPECT_FALSE(FileExists(project().plus("North.OLD").c_str()));
    EXPECT_FALSE(FileExists(damaged.c_str()));
    EXPECT_TRUE(FileExists(own.c_str()));
    EXPECT_TRUE(FileExists(south.c_str()));
    EXPECT_EQ(testkit::ReadBytes(southLock.c_str()), "Another User\r\n");
    for (const char* lock : {"North.BXK", "Damaged.ELK"})
        EXPECT_FALSE(FileExists(project().plus(lock).c_str())) << lock;

    ASSERT_EQ(f.questions.size(), 2u);
    EXPECT_EQ(f.questions[0], std::string(DictionaryText(290)) + ": " + DictionaryText(3913));
    EXPECT_EQ(f.questions[1].rfind("for all ", 0), 0u) << f.questions[1];
    EXPECT_NE(f.questions[1].find("North.BXJ"), std::string::npos) << f.questions[1];
    for (int i = 0; i < f.recentFileCount(); ++i)
        EXPECT_NE(f.recentFile(i).comparePath(north.c_str()), 0);
    EXPECT_TRUE(f.jobIsOpen());
    EXPECT_EQ(std::string(f.openJobDocument().header.path.c_str()), own.c_str());
}

namespace {

// A remnant file that does not read opens no window: the frame names the file and leaves it as it was.
TEST_F(FrameInstallation, ARemnantFileThatDoesNotReadIsNamedAndOpensNothing)
{
    ScriptedMainFrame& f = start();
    const String path = (folder / "Broken.rem").c_str();
    testkit::WriteBytes(path.c_str(), "not a remnant");
    testkit::Messages shown;
    ShowRemnantRequest request(path.c_str());
    EXPECT_EQ(f.showRemnant(request), 1);
    ASSERT_EQ(shown.count(), 1u);
    EXPECT_NE(shown[0].text.find("Broken.rem"), std::string::npos) << shown[0].text;
    EXPECT_EQ(shown[0].text.find(TheDictionary().text(4499)), 0u) << shown[0].text;
    EXPECT_EQ(f.remnantWindow, nullptr);
    EXPECT_EQ(ReadWholeFile(path.c_str()), "not a remnant");
}

} // namespace
