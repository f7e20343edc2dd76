// The main menu as the frame builds it (no command without its action, no empty pop-up, captions of their
// own, a letter of its own for each item of a level), the suppliers and cost tables sheet that leaves the
// tables as they were on Cancel, and the job start wizard: its files page's list, and the modes that take
// several job files.

#include "frame/JobStartSheet.h"
#include "frame/MainFrame.h"
#include "frame/tests/FrameTestKit.h"

#include "exchange/ProcessTable.h"
#include "foundation/tests/ShortcutKit.h"
#include "foundation/tests/TestKit.h"
#include "framework/Menu.h"
#include "framework/tests/ModalScript.h"
#include "jobs/JobItem.h"
#include "jobs/JobSheet.h"
#include "tables/materials/SupplierTable.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cctype>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using testkit::ReadBytes;
using testkit::ScratchFolder;

// Drops every '&', so a caption can be compared by its words wherever its mnemonic stands:
// "E&xport" gives "Export".
std::string Plain(const String& text)
{
    std::string plain;
    for (const char* c = text.c_str(); *c; ++c)
        if (*c != '&')
            plain += *c;
    return plain;
}

// The frame with the wizard answered by the test: the action, files and process it would have chosen, the
// first page's choice made by the page's own code; the header given to the new job; the run's notice kept.
class WizardFrame : public MainFrame {
public:
    using MainFrame::MainFrame;

    // A nonzero value goes to the first page's takeChoice, and a refusal there cancels the wizard
    // just as 0 does.
    int action = 0;   // 0 cancels the wizard
    std::vector<String> files;
    int process = -1;
    std::function<void(Job&)> header;
    // One entry for each wizard shown, cancelled ones included: the action the sheet already held
    // before the test's answer replaced it.
    std::vector<int> initialActions;
    std::vector<std::string> notices;

protected:
    // Stands in for showing the sheet. The order counts: the offered action is recorded first,
    // then the choice page takes the new one, and only an accepted choice gets files, process and
    // header. A false return leaves those three untouched.
    bool chooseJobStart(JobStartSheet& sheet) override
    {
        initialActions.push_back(sheet.action);
        if (action == 0 || !static_cast<JobStartChoicePage*>(sheet.page(0))->takeChoice(action))
            return false;
        // Each path goes in as a heap copy of its own, so the sheet's list never points into the
        // test's vector.
        for (const String& path : files)
            sheet.files.insertAt(new String(path), -1);
        sheet.processIndex = process;
        // The header callback runs only when the sheet carries a job, as it is handed that job by
        // reference.
        if (header && sheet.job)
            header(*sheet.job);
        return true;
    }
    void showProcessResult(const char*, const char*, const String* captured) override
    {
        // A run without captured text still adds an empty entry, so the size of notices equals the
        // number of times a result was shown.
        notices.push_back(captured ? captured->c_str() : "");
    }
    // Answers message boxes without a user. The mask strips icon and default-button bits: MB_OK |
    // MB_ICONERROR is 0x10, masks to 0 and gives IDOK, while MB_YESNO | MB_ICONQUESTION is 0x24,
    // masks to 4 and gives IDYES.
    int ask(const char*, const char*, unsigned type) override { return (type & MB_TYPEMASK) == MB_OK ? IDOK : IDYES; }
};

// Gives each test its own copy of an installation in a scratch folder, so jobs and tables can be
// written freely. A test calls start() first: writeJob and addProcess both go through the frame it
// makes.
struct CommandsInstallation : ::testing::Test {
    void SetUp() override
    {
        FrameTestApplication();
        // Remembered before the frame exists, so TearDown can put back the folder the test process
        // ran in.
        savedWorking = WorkingFolder();
        CopyFileA(BINARY_DIR "/diction.ary", (folder / "diction.ary").c_str(), FALSE);
        CopyInstallationTree(String(BINARY_DIR "/new-installation"), folder.withoutSlash());
        CreateDirectoryA((folder / "drawings").c_str(), nullptr);
    }
    void TearDown() override
    {
        // The frame goes first, while the paths and connections it was started with are still in
        // place. The working folder is restored before the members are destroyed, because Windows
        // does not remove a directory that is still a process's current one.
        frame.reset();
        ResetStartupConnections();
        SetWorkingFolder(savedWorking.c_str());
        TheProgramPaths().reset();
    }
    WizardFrame& start()
    {
        PrepareFrameStart(folder.path);
        frame = std::make_unique<WizardFrame>("", nullptr);
        return *frame;
    }
    // A job file of the installation's catalogue items, each twice.
    String writeJob(const char* name, const std::vector<const char*>& items)
    {
        const String path = folder / (std::string("drawings/") + name + ".BXJ").c_str();
        Job job;
        job.createNew((folder / "drawings").c_str(), name, 0);
        for (const char* itemFile : items) {
            JobItem* item = frame->loadItemFile((folder / itemFile).c_str(), true);
            // EXPECT and a skip instead of ASSERT: gtest's ASSERT macros return without a value,
            // which a function returning String cannot do. The job is then saved without that
            // item.
            EXPECT_NE(item, nullptr) << itemFile;
            if (!item)
                continue;
            item->quantity = 2;
            EXPECT_EQ(item->rebuild(), 1) << itemFile;
            item->changeMaterial(0, 2);
            job.addItem(item, false, true);
        }
        EXPECT_EQ(job.save(nullptr, path.c_str(), false), 1) << path.c_str();
        job.reset();
        return path;
    }
    // Returns the new process's index in the frame's table, the number the tests put in
    // WizardFrame::process for the wizard to hand on.
    int addProcess(const char* name, bool nest)
    {
        auto* process = new ProcessDefinition(name);
        process->runNesting = nest ? 1 : 0;
        frame->processTable().add(process);
        return frame->processTable().findLast(String(name));
    }

    // Declared before the frame, so it is destroyed after it.
    ScratchFolder folder;
    String savedWorking;
    std::unique_ptr<WizardFrame> frame;
};

const char* const Taper = "catalogue/ducts/Rectangular taper.ITM";
const char* const Straight = "catalogue/ducts/Round straight.ITM";

TEST_F(CommandsInstallation, TheMenuShowsNoCommandWithoutItsActionAndNoEmptyPopupWithCaptionsOfTheirOwn)
{
    WizardFrame& f = start();
    HMENU bar = f.menu()->handle();
    ASSERT_NE(bar, nullptr);
    // Keyed by command id, which is how a command that stands in two menus is noticed.
    std::map<int, std::string> captions;
    // Used as a set: only the presence of a caption counts, and the value is always 1.
    std::map<std::string, int> popups;
    // A std::function, because a plain lambda cannot call itself by name. A failed ASSERT inside
    // it leaves only the current level; the walk of the level above goes on.
    std::function<void(HMENU, const std::string&)> walk = [&](HMENU menu, const std::string& where) {
        const int count = GetMenuItemCount(menu);
        EXPECT_GT(count, 0) << where << ": an empty pop-up";
        for (int i = 0; i < count; ++i) {
            char text[256] = {};
            GetMenuStringA(menu, UINT(i), text, sizeof text, MF_BYPOSITION);
            MENUITEMINFOA info{};
            info.cbSize = sizeof info;
            info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_SUBMENU;
            ASSERT_TRUE(GetMenuItemInfoA(menu, UINT(i), TRUE, &info));
            // Separators may only stand between items: not first, not last and not next to each
            // other. The look at the next item is guarded by the count, so the last position is
            // not read past.
            if (info.fType & MFT_SEPARATOR) {
                EXPECT_GT(i, 0) << where << ": a separator first";
                EXPECT_LT(i, count - 1) << where << ": a separator last";
                MENUITEMINFOA next{};
                next.cbSize = sizeof next;
                next.fMask = MIIM_FTYPE;
                if (i + 1 < count && GetMenuItemInfoA(menu, UINT(i + 1), TRUE, &next))
                    EXPECT_FALSE(next.fType & MFT_SEPARATOR) << where << ": two separators at " << i;
                continue;
            }
            const std::string caption = Plain(String(text));
            // An item that opens a pop-up is recorded by caption and walked in turn. It skips the
            // action check, which applies to command ids only.
            if (info.hSubMenu) {
                popups[caption] = 1;
                walk(info.hSubMenu, where + " > " + caption);
                continue;
            }
            const int id = int(info.wID);
            EXPECT_FALSE(HasNoAction(id)) << id << " \"" << caption << "\" has no action";
            EXPECT_EQ(captions.count(id), 0u) << id << " twice";
            captions[id] = caption;
        }
    };
    walk(bar, "menu");
    // Indexing a missing id yields an empty caption, so an absent command fails the comparison
    // rather than stopping the test.
    EXPECT_EQ(captions[CmdSupplierTables], "Suppliers and Cost Tables...");
    EXPECT_EQ(captions[CmdWriteSheetsNc], "NC Programs of the Sheets");
    EXPECT_EQ(popups.count("Import"), 1u);
    EXPECT_EQ(popups.count("Export"), 1u);
    // A pop-up with nothing in it has to be left out entirely, not shown empty.
    EXPECT_EQ(popups.count(DictionaryText(1750)), 0u) << "the print definitions' pop-up has nothing to offer";
    for (int built : {CmdPartOrientation, CmdAddressBook, CmdDatabaseCheck, CmdUserList, CmdExportSettings})
        EXPECT_EQ(captions.count(built), 1u) << built;
}

// A letter pressed in an open menu chooses the one item it marks: on every level of the frame's own menu no
// two items may take the same letter (the dictionary's texts bring a letter where the automatic one would
// fall back to a taken one).
TEST_F(CommandsInstallation, EveryLevelOfTheMenuMarksEachItemWithALetterOfItsOwn)
{
    WizardFrame& f = start();
    HMENU bar = f.menu()->handle();
    ASSERT_NE(bar, nullptr);
    // Windows sends this message when a menu is about to open. The test never opens it, so it
    // sends the message itself to let the frame do whatever it does at that moment before the
    // captions are read.
    SendMessageA(f.handle(), WM_INITMENU, reinterpret_cast<WPARAM>(bar), 0);
    std::function<void(HMENU, const std::string&)> walk = [&](HMENU menu, const std::string& where) {
        // Created anew for each level, so the same letter may be used again in another pop-up.
        std::map<char, std::string> marked;
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            char text[256] = {};
            GetMenuStringA(menu, UINT(i), text, sizeof text, MF_BYPOSITION);
            const std::string caption(text);
            if (caption.empty())
                continue; // a separator
            char mark = 0;
            // Finds the first single '&'. A doubled one is a literal ampersand and is stepped over
            // whole: in "Cut && &Paste" the pair is skipped and the mark is 'P'. The bound c + 1
            // keeps a trailing '&' from reading past the end.
            for (size_t c = 0; c + 1 < caption.size() && !mark; ++c) {
                if (caption[c] == '&' && caption[c + 1] == '&')
                    ++c;
                else if (caption[c] == '&')
                    mark = char(std::toupper(static_cast<unsigned char>(caption[c + 1])));
            }
            // Done before the check for a missing mark, so a pop-up without a letter still has its
            // own items examined.
            if (HMENU sub = GetSubMenu(menu, i))
                walk(sub, where + " > " + Plain(String(text)));
            if (!mark)
                continue;
            // emplace keeps the earlier entry when the letter is taken and returns it, which lets
            // the message name both captions.
            const auto [was, fresh] = marked.emplace(mark, caption);
            EXPECT_TRUE(fresh) << where << ": \"" << caption << "\" and \"" << was->second << "\" both take " << mark;
        }
    };
    walk(bar, "menu");
}

// Presses the item in whichever page of the shown sheet holds it.
bool PressInSheet(int id)
{
    // Returns false while no sheet is shown or no visible control has the id, so the script step
    // reports whether it really pressed something.
    HWND sheet = ShownThreadSheet(nullptr);
    if (!sheet)
        return false;
    struct Search {
        int id;
        HWND found;
    } search{id, nullptr};
    // EnumChildWindows also visits grandchildren, so one search covers the sheet's own buttons and
    // the controls on its pages. The lambda captures nothing, as a Windows callback must, and gets
    // its state through the LPARAM.
    EnumChildWindows(
        sheet,
        [](HWND child, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            // IsWindowVisible is also false when a parent is hidden, so an equal id on a page that
            // is not in front is passed over.
            if (GetDlgCtrlID(child) == s->id && IsWindowVisible(child)) {
                s->found = child;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    if (!search.found)
        return false;
    // The click goes to the control's direct parent: the page for a page's button, the sheet for
    // OK or Cancel.
    ClickItem(GetParent(search.found), id);
    return true;
}

TEST_F(CommandsInstallation, TheSupplierSheetChangesNothingOnCancelAndSavesOnOk)
{
    WizardFrame& f = start();
    const String suppliersFile = folder / "database/SUPPLIER.BRX";
    // The supplier file stands first, so before[0] is its content in the last check.
    const std::vector<String> files = {suppliersFile, folder / "database/Cost.BRX", folder / "database/FTimes.BRX",
                                       folder / "database/ETimes.BRX"};
    std::vector<std::string> before;
    for (const String& file : files)
        before.push_back(ReadBytes(file.c_str()));
    SupplierTable* suppliers = SuppliersOf(GetDatabase());
    ASSERT_NE(suppliers, nullptr);
    // The table has to start empty, or the counts of 0 and 1 below would not prove what Cancel and
    // OK did.
    ASSERT_EQ(suppliers->count(false), 0);

    // A supplier made on the page, then Cancel: the table in memory and every file as they were.
    ModalScript cancel;
    cancel.then([] { return PressInSheet(5185); }).then([] { return PressInSheet(IDCANCEL); });
    // Started before the command is sent: SendMessage returns only after the sheet has closed, so
    // the presses must already be waiting.
    cancel.start();
    SendMessageA(f.handle(), WM_COMMAND, CmdSupplierTables, 0);
    EXPECT_TRUE(cancel.finished());
    EXPECT_EQ(suppliers->count(false), 0) << "the new supplier left with Cancel";
    for (size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(ReadBytes(files[i].c_str()), before[i]) << files[i].c_str();

    // Without the right to change tables OK writes nothing either.
    const unsigned rights = TheUser().rights;
    // Clears the bit of value 2 and keeps the others: rights of 7 become 5. The user object is
    // global, so the old value is put back after the sheet closes.
    TheUser().rights = rights & ~2u;
    ModalScript readOnly;
    readOnly.then([] { return PressInSheet(IDOK); });
    readOnly.start();
    SendMessageA(f.handle(), WM_COMMAND, CmdSupplierTables, 0);
    EXPECT_TRUE(readOnly.finished());
    TheUser().rights = rights;
    for (size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(ReadBytes(files[i].c_str()), before[i]) << files[i].c_str();

    // Made and confirmed: the file holds it.
    ModalScript ok;
    ok.then([] { return PressInSheet(5185); }).then([] { return PressInSheet(IDOK); });
    ok.start();
    SendMessageA(f.handle(), WM_COMMAND, CmdSupplierTables, 0);
    EXPECT_TRUE(ok.finished());
    EXPECT_EQ(suppliers->count(false), 1);
    EXPECT_NE(ReadBytes(suppliersFile.c_str()), before[0]);
    // A second table loaded from disk shows that the record reached the file and not only the
    // table in memory.
    SupplierTable reread;
    ASSERT_TRUE(reread.load(0));
    ASSERT_EQ(reread.count(false), 1);
    EXPECT_STREQ(reread.recordOrNull(reread.firstIndex())->name.c_str(), DictionaryText(136));
}

TEST_F(CommandsInstallation, TheFilesPageKeepsEachFittingFileOnceAndDropsEstimatesForAnImport)
{
    WizardFrame& f = start();
    const String first = writeJob("First", {Taper});
    // A byte copy of the first job, so the two files differ in name and extension but not in
    // content.
    const String estimate = folder / "drawings/Offer.ESJ";
    ASSERT_TRUE(CopyFileA(first.c_str(), estimate.c_str(), FALSE));
    const String link = folder / "drawings/First link.lnk";
    ASSERT_TRUE(testkit::WriteShortcut(link.c_str(), first.c_str()));
    Job job;
    // The sheet is never shown; its files page is driven directly. The action is set before each
    // addFile because it decides which files fit.
    JobStartSheet sheet(&f, &job, &f.processTable(), ProcessRunContext(), -1, false, nullptr, nullptr, 0);
    auto* page = static_cast<JobFilesPage*>(sheet.page(1));
    sheet.action = JobStartSheet::ActionEachFile;
    EXPECT_TRUE(page->addFile(first));
    EXPECT_FALSE(page->addFile(link)) << "the shortcut leads to a file chosen already";
    EXPECT_TRUE(page->addFile(estimate)) << "a batch run takes estimates";
    EXPECT_FALSE(page->addFile(folder / "drawings/Gone.BXJ"));
    EXPECT_FALSE(page->addFile(folder / "drawings")) << "a folder";
    EXPECT_FALSE(page->addFile(folder / "database/SUPPLIER.BRX"));
    // Of six calls two succeed, First.BXJ and Offer.ESJ; the shortcut, the missing file, the
    // folder and the table file add nothing.
    EXPECT_EQ(page->chosenPaths().size(), 2u);
    sheet.action = JobStartSheet::ActionAddJobFiles;
    // The estimate was accepted under the earlier action, so the list is filtered again for the
    // new one and only First.BXJ stays.
    page->dropUnfittingFiles();
    ASSERT_EQ(page->chosenPaths().size(), 1u);
    EXPECT_EQ(page->chosenPaths()[0].comparePath(first.c_str()), 0);
    EXPECT_FALSE(page->addFile(estimate)) << "an import refuses estimates";

    // A shortcut alone is followed to its job.
    JobStartSheet other(&f, &job, nullptr, ProcessRunContext(), -1, false, nullptr, nullptr, 0);
    other.action = JobStartSheet::ActionAddJobFiles;
    auto* second = static_cast<JobFilesPage*>(other.page(1));
    EXPECT_TRUE(second->addFile(link));
    ASSERT_EQ(second->chosenPaths().size(), 1u);
    // The list holds the shortcut's target, not the .lnk path itself.
    EXPECT_EQ(second->chosenPaths()[0].comparePath(first.c_str()), 0);
    EXPECT_STREQ(JobStartSheet::fileExtensions(JobStartSheet::ActionOpenFile, JobStartSheet::OfferFileActions).c_str(),
                 "*.ESJ,*.JOT");
}

TEST_F(CommandsInstallation, ImportedJobFilesGoIntoOneNewJobAndADamagedOneIsNamedInTheLog)
{
    WizardFrame& f = start();
    const String first = writeJob("First", {Taper, Straight});
    const String second = writeJob("Second", {Straight});
    const String damaged = folder / "drawings/Damaged.BXJ";
    ASSERT_TRUE(testkit::WriteBytes(damaged.c_str(), "not a job at all"));
    f.action = JobStartSheet::ActionAddJobFiles;
    // The damaged file stands in the middle, so the third file's items prove that the run went on
    // past it.
    f.files = {first, damaged, second};
    f.process = addProcess("nothing", false);
    f.header = [&](Job& job) { job.header.setName((folder / "drawings/Both.BXJ").c_str()); };
    ASSERT_EQ(f.openJob(OpenAsk, nullptr, 1), 1);
    ASSERT_TRUE(f.jobIsOpen());
    Job& job = f.openJobDocument();
    // First brings two items and Second one, which makes 3; the quantity of 2 on each item does
    // not add to the count.
    EXPECT_EQ(job.itemCount(), 3) << "both jobs' items, nothing of the damaged file";
    EXPECT_EQ(std::string(job.header.name.c_str()), "Both");
    EXPECT_TRUE(f.isJobNamed());
    EXPECT_EQ(f.lastOpenMode(), OpenAddJobFiles);
    ASSERT_EQ(f.notices.size(), 1u) << "the run's log is shown once";
    const std::string& log = f.notices[0];
    for (const String& path : {first, damaged, second})
        EXPECT_NE(log.find(path.c_str()), std::string::npos) << log;
    EXPECT_NE(log.find(DictionaryText(3918)), std::string::npos) << log;
    EXPECT_EQ(f.initialActions.back(), JobStartSheet::ActionNone) << "no new-job type remembered yet";
}

TEST_F(CommandsInstallation, ABatchRunProcessesSavesAndClosesEachJob)
{
    WizardFrame& f = start();
    const String first = writeJob("First", {Taper});
    const String second = writeJob("Second", {Taper, Taper});
    f.action = JobStartSheet::ActionEachFile;
    f.files = {first, second};
    f.process = addProcess("nest", true);
    ASSERT_EQ(f.openJob(OpenAsk, nullptr, 1), 1);
    EXPECT_FALSE(f.jobIsOpen()) << "each job was closed";
    ASSERT_EQ(f.notices.size(), 1u);
    for (const String& path : {first, second}) {
        // The run has closed both jobs, so the result is read back from disk. writeJob saved them
        // without running a process, so sheets found here come from the run's nesting.
        Job reread;
        ASSERT_EQ(reread.load(nullptr, path.c_str()), 1) << path.c_str();
        EXPECT_FALSE(reread.sheets.isEmpty()) << path.c_str() << ": nested and saved by the run\n" << f.notices[0];
        reread.reset();
    }
}

TEST_F(CommandsInstallation, ANewJobTakesTheWizardsHeaderAndItsTypeIsOfferedNextTime)
{
    WizardFrame& f = start();
    f.action = JobStartSheet::ActionNewTakeoff | JobStartSheet::EstimateMark;
    f.header = [&](Job& job) {
        job.header.setName((folder / "drawings/Hall.ESJ").c_str());
        job.header.customerAddress.name = "Hall owner";
    };
    ASSERT_EQ(f.openJob(OpenAsk, nullptr, 1), 1);
    Job& job = f.openJobDocument();
    EXPECT_EQ(f.lastOpenMode(), OpenNewJobQuantities);
    EXPECT_EQ(job.header.archive, 1) << "an estimate";
    EXPECT_EQ(std::string(job.header.name.c_str()), "Hall");
    EXPECT_STREQ(job.header.customerAddress.name.c_str(), "Hall owner");
    EXPECT_TRUE(f.isJobNamed());
    // The next wizard starts on that type; a cancelled one leaves the job.
    f.action = 0;
    // The offered action is recorded before the cancel takes effect, so even this cancelled wizard
    // shows what the previous job left as the starting type.
    EXPECT_EQ(f.openJob(OpenAsk, nullptr, 1), 0);
    EXPECT_EQ(f.initialActions.back(), JobStartSheet::ActionNewTakeoff | JobStartSheet::EstimateMark);
    EXPECT_TRUE(f.jobIsOpen());
}

// The leave to write over the main files (the console's savedb on an archived database, which keeps the
// database check read-only) ends when a new estimate starts; a new job that is no estimate leaves it.
TEST_F(CommandsInstallation, DatabaseCheckReadOnlyEndsWithANewEstimate)
{
    WizardFrame& f = start();
    // The same new-job action with and without the estimate mark: without it the flag stays 1,
    // with it the flag drops to 0.
    const struct {
        int action;
        const char* name;
        int after;
    } cases[] = {{JobStartSheet::ActionNewTakeoff, "drawings/Shop.BXJ", 1},
                 {JobStartSheet::ActionNewTakeoff | JobStartSheet::EstimateMark, "drawings/Hall.ESJ", 0}};
    for (const auto& c : cases) {
        // Set again for each case, so that neither result depends on what the case before it left.
        GetDatabase().overwriteMainFiles = 1;
        f.action = c.action;
        f.header = [&](Job& job) { job.header.setName((folder / c.name).c_str()); };
        ASSERT_EQ(f.openJob(OpenAsk, nullptr, 1), 1) << c.name;
        EXPECT_EQ(GetDatabase().overwriteMainFiles, c.after) << c.name;
    }
    // The database object is global, so the flag is cleared for the tests that follow.
    GetDatabase().overwriteMainFiles = 0;
}

} // namespace
