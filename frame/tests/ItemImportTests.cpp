// The item file import of the main frame on a new installation: what the import command offers, a tagged
// text file naming the job and its items, and the unattended import, whose boxes go to the run's capture.

#include "frame/MainFrame.h"
#include "frame/RunApplication.h"
#include "frame/tests/FrameTestKit.h"

#include "foundation/Archive.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/ProgramPaths.h"
#include "foundation/tests/TestKit.h"
#include "framework/MessageBox.h"
#include "database/Database.h"
#include "database/DatabaseHooks.h"
#include "database/TakeoffSettings.h"
#include "jobs/JobHooks.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "jobs/TaggedTextImporter.h"
#include "tables/materials/MaterialTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using testkit::ScratchFolder;

// The frame with its file dialogs answered by the test; each dialog's request is kept.
class ImportingFrame : public MainFrame {
public:
    using MainFrame::MainFrame;

    std::function<void(FrameFileChoice&)> answer;
    std::vector<std::string> filters;
    std::vector<int> preselected;
    std::vector<std::string> startFolders;

protected:
    bool chooseFile(FrameFileChoice& choice) override
    {
        std::string joined;
        for (const String* text : choice.filters)
            joined += std::string(text->c_str()) + "|";
        filters.push_back(joined);
        preselected.push_back(choice.filterIndex);
        startFolders.push_back(choice.path.c_str());
        if (answer)
            answer(choice);
        return !choice.chosen.isEmpty();
    }
};

struct ItemImport : ::testing::Test {
    void SetUp() override
    {
        savedWorking = StartOnNewInstallation(folder.path, BINARY_DIR);
        frame = std::make_unique<ImportingFrame>("", nullptr);
    }
    void TearDown() override
    {
        SetUnattended(true);
        frame.reset();
        EndOnNewInstallation(savedWorking);
    }
    String project() const
    {
        String path;
        ProgramPaths::pathString(path, PathProject);
        return path.plus("/");
    }
    // A tagged-text file in a folder of its own below the fixture.
    String drop(const char* name, const std::string& text)
    {
        File(folder / "drops/").createFolder();
        const String path = (folder / "drops/").plus(name);
        testkit::WriteBytes(path.c_str(), text.c_str());
        return path;
    }
    std::string straight() const { return std::string((folder / "catalogue/ducts/Round straight.ITM").c_str()); }

    ScratchFolder folder;
    String savedWorking;
    std::unique_ptr<ImportingFrame> frame;
};

TEST_F(ItemImport, TheCommandOffersTaggedTextAndAllFilesAndImportsTheChosenFile)
{
    ImportingFrame& f = *frame;
    ASSERT_TRUE(f.jobIsOpen());
    const String path = drop("Tower.txt", "JOBHEADER_START\nJOB_NAME\nTower 9\nPROCESS\nNEST-NC-PRINT\n"
                                          "PROJECTAREA_START\nSite A\nPROJECTAREA_END\nJOBHEADER_END\n"
                                          "ITEM_START\nITEMHEADER_START\nITEMFILE\n" + straight() +
                                          "\nQUANTITY\n2\nITEMHEADER_END\nITEM_END\n");
    const String newJobLock = f.openJobDocument().header.lockPath();
    ASSERT_TRUE(FileExists(newJobLock.c_str()));
    f.answer = [&](FrameFileChoice& choice) { choice.chosen = path; };
    SendMessageA(f.handle(), WM_COMMAND, CmdImportItemFiles, 0);
    ASSERT_EQ(f.filters.size(), 1u);
    EXPECT_EQ(f.filters[0], std::string(DictionaryText(3921)) + " (*.PRT)|*.PRT|" + DictionaryText(3922) +
                                " (*.CDP)|*.CDP|" + DictionaryText(3923) + " (*.TXT)|*.TXT|" + DictionaryText(840) +
                                " (*.*)|*.*|");
    const Job& job = f.openJobDocument();
    ASSERT_EQ(job.itemCount(), 1);
    EXPECT_NE(job.itemAt(0)->item, nullptr);
    EXPECT_EQ(job.itemAt(0)->quantity, 2);
    EXPECT_STREQ(job.header.process.c_str(), "NEST-NC-PRINT");
    const String target = project().plus("Site A/Tower 9.BXJ");
    EXPECT_STREQ(job.header.path.c_str(), target.c_str());
    EXPECT_NE(std::string(f.title().c_str()).find("Tower 9"), std::string::npos) << f.title().c_str();
    EXPECT_TRUE(f.isJobNamed()) << "the file named the job: it is saved there without a dialog";
    EXPECT_EQ(f.saveJob(1, 0, 0), SaveDone);
    EXPECT_TRUE(FileExists(target.c_str()));
    EXPECT_TRUE(FileExists(project().plus("Site A/Tower 9.BXK").c_str())) << "the job's lock follows its name";
    EXPECT_FALSE(FileExists(newJobLock.c_str()));

    // The next import starts in the folder of the last one, on the tagged-text filter it used.
    f.answer = nullptr;
    SendMessageA(f.handle(), WM_COMMAND, CmdImportItemFiles, 0);
    ASSERT_EQ(f.startFolders.size(), 2u);
    EXPECT_EQ(String(f.startFolders[1].c_str()).comparePath((folder / "drops/").c_str()), 0) << f.startFolders[1];
    EXPECT_EQ(f.preselected[1], 3);
    EXPECT_EQ(job.itemCount(), 1) << "cancelled";
}

// The folder the item file conversion's template scan is given (a plain function pointer: no capture).
String TemplateScanFolder;

bool TemplateScanAnswer(String& path)
{
    path = TemplateScanFolder;
    return true;
}

// The harness's read and write again, in a process of its own: its exit code.
DWORD HarnessRewrite(const String& from, const String& to)
{
    std::string command = std::string("\"Z:") + BINARY_DIR + "/programs/itemrun/itemrun.exe\" --rewrite \"" +
                          from.c_str() + "\" \"" + to.c_str() + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return DWORD(-1);
    WaitForSingleObject(process.hProcess, 120000);
    DWORD code = DWORD(-1);
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

// Every reader of item files takes the catalogue's round straight, and refuses it damaged (its item block's
// first part length zeroed, its block claiming more than the file, or the file cut inside it): nothing of it
// reaches the job or another file, the file stays as it was, and the file error box says so. (The part editor's import is the editor's own test: this program does not link it.)
TEST_F(ItemImport, EveryReaderOfItemFilesTakesAGoodFileAndRefusesADamagedOne)
{
    ImportingFrame& f = *frame;
    String capture;
    SetUnattended(true, &capture);
    const String good(straight().c_str());
    const std::string whole = testkit::ReadBytes(good.c_str());
    // After the file type and the two header tags: the item block's type id, its total length (bytes 16 to
    // 19) and its first part's length (20 to 23).
    uint32_t itemLength = 0;
    ASSERT_GT(whole.size(), 24u);
    std::memcpy(&itemLength, whole.data() + 16, 4);
    ASSERT_LT(20 + itemLength, whole.size());
    struct Damage {
        const char* what;
        std::string bytes;
    };
    std::vector<Damage> damages = {{"its first part's length zeroed", whole},
                                   {"its item block claiming more than the file", whole},
                                   {"cut inside its item block", whole.substr(0, 20 + itemLength - 10)}};
    damages[0].bytes.replace(20, 4, 4, '\0');
    damages[1].bytes.replace(16, 4, "\xff\xff\xff\x7f");
    File(folder / "damaged/").createFolder();
    const String damaged = (folder / "damaged/").plus("Round straight.ITM");

    // A tagged-text job whose one item names the file (the items follow a header).
    auto naming = [&](const String& file) {
        static int count = 0;
        return drop(("Naming " + std::to_string(++count) + ".TXT").c_str(),
                    "JOBHEADER_START\nJOBHEADER_END\nITEM_START\nITEMHEADER_START\nITEMFILE\n" +
                        std::string(file.c_str()) +
                        "\nQUANTITY\n1\nITEMHEADER_END\nITEM_END\n");
    };
    // How many of the job's items were made from a file (they have their item object): an item equal to one
    // the job holds joins it as quantity.
    auto made = [&] {
        const Job& job = f.openJobDocument();
        int count = 0;
        for (int i = 0; i < job.itemCount(); ++i)
            if (job.itemAt(i)->item)
                count += job.itemAt(i)->quantity;
        return count;
    };
    auto& service = TheTaggedTextImportService();
    const auto importFolder = service.importFolder;
    struct Reader {
        const char* name;
        // The damage is named in a box: the catalogue's list passes a damaged file by quietly, and the
        // harness names it on its own error stream.
        bool tells;
        std::function<bool(const String&)> reads;
    };
    const Reader readers[] = {
        {"the catalogue's add to the job", true,
         [&](const String& path) {
             std::unique_ptr<JobItem> item(f.loadItemFile(path.c_str(), true));
             return item && item->item;
         }},
        {"the catalogue list's summary", false,
         [&](const String& path) {
             JobItem item;
             return item.loadSummaryFromFile(path.c_str(), ArchiveIgnoreAll, 0x1) == 1;
         }},
        {"Import Item Files", true,
         [&](const String& path) {
             const int before = made();
             const String chosen = naming(path);
             f.answer = [&](FrameFileChoice& choice) { choice.chosen = chosen; };
             SendMessageA(f.handle(), WM_COMMAND, CmdImportItemFiles, 0);
             f.answer = nullptr;
             return made() > before;
         }},
        {"the hot folder's import of a dropped tagged-text job", true,
         [&](const String& path) {
             const int before = made();
             f.importItemFile(naming(path).c_str(), true);
             return made() > before;
         }},
        {"the item file conversion's template scan", true,
         [&](const String& path) {
             TemplateScanFolder = FolderPart(path.c_str(), false);
             service.importFolder = TemplateScanAnswer;
             TaggedTextImporter importer;
             // As an older item's conversion looks its template up: by the pattern number it gives.
             const bool found = importer.findTemplate(40, "", LookupClassId, true) != nullptr;
             service.importFolder = importFolder;
             return found;
         }},
        {"the harness", false,
         [&](const String& path) {
             const String again = path.plus(".again");
             const bool done = HarnessRewrite(path, again) == 0;
             return done && testkit::ReadBytes(again.c_str()) == testkit::ReadBytes(path.c_str());
         }},
    };
    const std::string fileError = DictionaryText(ArchiveTextTitle);
    for (const Reader& reader : readers) {
        EXPECT_TRUE(reader.reads(good)) << reader.name;
        for (const Damage& damage : damages) {
            ASSERT_TRUE(testkit::WriteBytes(damaged.c_str(), damage.bytes));
            capture.free();
            EXPECT_FALSE(reader.reads(damaged)) << reader.name << ", " << damage.what;
            if (reader.tells)
                EXPECT_NE(std::string(capture.c_str()).find(fileError), std::string::npos)
                    << reader.name << ", " << damage.what << ": " << capture.c_str();
            EXPECT_EQ(testkit::ReadBytes(damaged.c_str()), damage.bytes) << reader.name << ", " << damage.what;
            EXPECT_FALSE(FileExists(damaged.plus(".again").c_str())) << reader.name << ": nothing written";
        }
    }
    SetUnattended(true);
}

// An older part file with its item file beside it: its parts join the job as the items their headers name,
// checked, and the next import starts in its folder on its filter.
TEST_F(ItemImport, AnOlderPartFileAddsTheItemsItsPartsName)
{
    ImportingFrame& f = *frame;
    TheDatabaseHooks().askMaterial = nullptr;
    File(folder / "drops/").createFolder();
    for (const char* name : {"three.prt", "three.itm"})
        CopyFileA((std::string(SOURCE_DIR "/costing/imports/tests/fixtures/") + name).c_str(),
                  (folder / "drops/").plus(name).c_str(), FALSE);
    const String path = (folder / "drops/").plus("three.prt");
    f.answer = [&](FrameFileChoice& choice) { choice.chosen = path; };
    SendMessageA(f.handle(), WM_COMMAND, CmdImportItemFiles, 0);
    const Job& job = f.openJobDocument();
    ASSERT_EQ(job.itemCount(), 2);
    EXPECT_STREQ(job.itemAt(0)->itemNumber.c_str(), "A1");
    ASSERT_EQ(job.itemAt(0)->parts.count(), 2);
    EXPECT_TRUE(job.itemAt(0)->parts.at(0)->isChecked());
    EXPECT_STREQ(job.itemAt(1)->itemNumber.c_str(), "B2");

    f.answer = nullptr;
    SendMessageA(f.handle(), WM_COMMAND, CmdImportItemFiles, 0);
    ASSERT_EQ(f.preselected.size(), 2u);
    EXPECT_EQ(f.preselected[1], 1) << "KTP IMPORT is the part files' kind now";
    EXPECT_EQ(String(f.startFolders[1].c_str()).comparePath((folder / "drops/").c_str()), 0) << f.startFolders[1];
}

// The duct program's part files: their items join the open job (a job header in the file is passed over);
// a file cut short, or holding text but no item, is refused with the reason and adds nothing.
TEST_F(ItemImport, ADuctProgramPartFileAddsItsItemsAndADamagedOneNothing)
{
    ImportingFrame& f = *frame;
    TheDatabaseHooks().askMaterial = nullptr;
    const std::string item =
        "ITEM_START\nITEMHEADER_START\nITEMFILE\n" + straight() + "\nQUANTITY\n3\nITEMHEADER_END\nITEM_END\n";
    const String good = drop("Run.cdp", "JOBHEADER_START\nJOB_NAME\nElsewhere\nJOBHEADER_END\n" + item + item);
    const String jobPath = f.openJobDocument().header.path;
    f.answer = [&](FrameFileChoice& choice) { choice.chosen = good; };
    SendMessageA(f.handle(), WM_COMMAND, CmdImportItemFiles, 0);
    const Job& job = f.openJobDocument();
    ASSERT_EQ(job.itemCount(), 2);
    EXPECT_NE(job.itemAt(0)->item, nullptr);
    EXPECT_EQ(job.itemAt(1)->quantity, 3);
    EXPECT_STREQ(job.header.path.c_str(), jobPath.c_str()) << "a part file names no job";
    f.answer = nullptr;
    SendMessageA(f.handle(), WM_COMMAND, CmdImportItemFiles, 0);
    ASSERT_EQ(f.preselected.size(), 2u);
    EXPECT_EQ(f.preselected[1], 2) << "KTP IMPORT is the duct program's kind now";
    EXPECT_EQ(String(f.startFolders[1].c_str()).comparePath((folder / "drops/").c_str()), 0) << f.startFolders[1];

    struct Case {
        const char* name;
        std::string text;
        const char* alsoSaid;
    };
    const Case damaged[] = {
        {"Cut.CDP", item + item.substr(0, item.find("ITEM_END")), "\"ITEM_END\""},
        {"Noise.cdp", "\x01\x02PK\x03\x04\nITEMHEADER_START\n", nullptr},
    };
    for (const Case& c : damaged) {
        String capture;
        SetUnattended(true, &capture);
        const String path = drop(c.name, c.text);
        EXPECT_EQ(f.importItemFile(path.c_str(), true), 0) << c.name;
        EXPECT_EQ(job.itemCount(), 2) << c.name;
        const std::string said = capture.c_str();
        EXPECT_NE(said.find(DictionaryText(9978)), std::string::npos) << said;
        EXPECT_NE(said.find(path.c_str()), std::string::npos) << said;
        if (c.alsoSaid) {
            EXPECT_NE(said.find(c.alsoSaid), std::string::npos) << said;
        }
    }
    String capture;
    SetUnattended(true, &capture);
    EXPECT_EQ(f.importItemFile(drop("Empty.cdp", "").c_str(), true), 0);
    EXPECT_TRUE(capture.isEmpty()) << "an empty part file adds nothing and says nothing: " << capture.c_str();
    SetUnattended(true);
}

// The oversize parts dialog as the import shows it: how often, over how many parts, and whether it may ask.
struct OversizeShowings {
    static std::vector<std::pair<int, int>>& shown()
    {
        static std::vector<std::pair<int, int>> list;
        return list;
    }
    static int record(Window*, const DynPtrArray<JobPart>& parts, int unattended)
    {
        shown().push_back({parts.count(), unattended});
        return 0;
    }
};

// Every sheet of the installation too small for any part, so that every new part is an oversize one.
void ShrinkEverySheet()
{
    MaterialTable* table = MaterialsOf(GetDatabase());
    for (int m = 0; table && m < table->materialCount(); ++m)
        if (Material* material = table->materialSlot(m))
            for (int g = 0; g < material->gaugeCount(); ++g)
                if (Gauge* gauge = material->gaugeSlot(g)) {
                    gauge->sheetSizes.assign(1, Size(5, 5));
                    gauge->selectedSheet = 0;
                }
}

// An older part file's items enter the job first; when the set-up looks for oversize parts as items enter a job,
// the parts of all the new items that fit no sheet go to the oversize dialog once, asking only when the
// import is attended and the set-up does not split without asking.
TEST_F(ItemImport, ThePartFilesOversizePartsGoToTheOversizeDialogOnceWhenTheSetUpLooksForThem)
{
    ImportingFrame& f = *frame;
    TheDatabaseHooks().askMaterial = nullptr;
    const auto savedHook = TheJobHooks().oversizeParts;
    TheJobHooks().oversizeParts = &OversizeShowings::record;
    ShrinkEverySheet();
    File(folder / "drops/").createFolder();
    for (const char* name : {"three.prt", "three.itm"})
        CopyFileA((std::string(SOURCE_DIR "/costing/imports/tests/fixtures/") + name).c_str(),
                  (folder / "drops/").plus(name).c_str(), FALSE);
    const String prt = (folder / "drops/").plus("three.prt");
    struct Case {
        const char* what;
        int lookOnEntry, splitWithoutAsking;
        bool unattended;
        int shown, unattendedShown;
    };
    const Case cases[] = {
        {"the set-up does not look", 0, 0, false, 0, 0},
        {"attended, asking", 1, 0, false, 1, 0},
        {"the set-up splits without asking", 1, 1, false, 1, 1},
        {"unattended", 1, 0, true, 1, 1},
    };
    TakeoffSettings& takeoff = GetDatabase().takeoff();
    Job& job = f.openJobDocument();
    for (const Case& c : cases) {
        takeoff.jobItemOptionB = c.lookOnEntry;
        takeoff.jobItemOptionC = c.splitWithoutAsking;
        OversizeShowings::shown().clear();
        const int before = job.itemCount();
        String capture;
        SetUnattended(true, &capture);
        const int added = f.importItemFile(prt.c_str(), c.unattended);
        ASSERT_GT(added, 0) << c.what;
        // On sheets this small every part that is nested at all is an oversize one.
        int parts = 0;
        for (int i = before; i < job.itemCount(); ++i)
            for (const JobPart* part : job.itemAt(i)->parts)
                parts += part && part->isNestable() ? 1 : 0;
        ASSERT_GT(parts, 0) << c.what;
        const auto& shown = OversizeShowings::shown();
        ASSERT_EQ(int(shown.size()), c.shown) << c.what << ": once for the whole file, over the frame";
        if (c.shown) {
            EXPECT_EQ(shown[0].first, parts) << c.what << ": the oversize parts of every new item";
            EXPECT_EQ(shown[0].second, c.unattendedShown) << c.what;
        }
    }
    SetUnattended(true);
    takeoff.jobItemOptionB = takeoff.jobItemOptionC = 0;
    TheJobHooks().oversizeParts = savedHook;
}

TEST_F(ItemImport, AnUnattendedImportAsksNothingAndItsBoxesGoToTheCapture)
{
    ImportingFrame& f = *frame;
    String capture;
    SetUnattended(true, &capture);
    const String hostile = drop("Hostile.TXT", "JOBHEADER_START\nJOB_NAME\n..\\..\\x\nPROJECTAREA_START\n\\\\srv\\s\n"
                                               "PROJECTAREA_END\nJOBHEADER_END\nITEM_START\nITEMHEADER_START\n"
                                               "ITEMFILE\n" + straight() + "\nITEMHEADER_END\n");
    EXPECT_EQ(f.importItemFile(hostile.c_str(), true), 1);
    const Job& job = f.openJobDocument();
    EXPECT_EQ(FolderPart(job.header.path.c_str(), false).comparePath(project().c_str()), 0) << job.header.path.c_str();
    const std::string said = capture.c_str();
    EXPECT_NE(said.find(DictionaryText(8561)), std::string::npos) << said;
    EXPECT_NE(said.find("\"ITEM_END\""), std::string::npos) << "the missing end line, in the capture: " << said;
    EXPECT_TRUE(f.filters.empty());

    capture.free();
    EXPECT_EQ(f.importItemFile(drop("Parts.DAT", "").c_str(), true), 0);
    EXPECT_NE(std::string(capture.c_str()).find(DictionaryText(3925)), std::string::npos) << capture.c_str();
    EXPECT_EQ(f.importItemFile(drop("Parts.PRT", "").c_str(), true), 0) << "an empty part file adds nothing";
    EXPECT_EQ(job.itemCount(), 1);
    SetUnattended(true);
}

} // namespace
