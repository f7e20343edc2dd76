#include "windows/jobs/JobFileList.h"

#include "controls/FormDialog.h"
#include "controls/FolderWatcher.h"
#include "controls/tests/ControlHost.h"
#include "exchange/processes/JobListSettings.h"
#include "foundation/File.h"
#include "foundation/tests/TestKit.h"
#include "framework/tests/ModalScript.h"
#include "jobs/Job.h"
#include "reports/ReportFieldCatalogue.h"
#include "database/PersistentClasses.h"
#include "layouts/DocumentClasses.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The job window's template with nothing but its file list on it.
class ListHost : public FormDialog {
public:
    ListHost() : FormDialog(nullptr, ResourceRef(7026), 1, 1) {}
    int onInit(WindowMessage&) override
    {
        list = new JobFileList(this, 7295, &settings);
        return 0;
    }
    JobListSettings settings;
    JobFileList* list = nullptr;
};

// Dispatches messages until the condition holds; false when it did not within the time.
bool PumpUntil(const std::function<bool()>& done, DWORD ms)
{
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > ms)
            return false;
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(5);
    }
    return true;
}

// A file time of its own, so that a rewrite is seen however coarse the file system's clock.
void SetWritten(const String& path, int minute)
{
    SYSTEMTIME system{2026, 3, 0, 2, 10, WORD(minute), 0, 0};
    FILETIME time{};
    SystemTimeToFileTime(&system, &time);
    HANDLE h = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    SetFileTime(h, nullptr, nullptr, &time);
    CloseHandle(h);
}

struct JobFileListWindow : ::testing::Test {
    void SetUp() override
    {
        ControlHostApp();
        OpenTestDictionary();
        // The columns are report fields of the job, as the frame registers them at start-up.
        RegisterReportFields(FieldGroupAll);
        for (const char* name : {"North.BXJ", "South.BXJ", "Survey.ESJ", "Standard.JOT", "notes.txt"}) {
            ASSERT_TRUE(testkit::WriteBytes((projects / name).c_str(), "not a job file"));
            SetWritten(projects / name, 1);
        }
        host.run(0);
        ASSERT_NE(host.list, nullptr);
    }
    void TearDown() override { host.close(); }
    JobFileList& list() { return *host.list; }
    void show(int jobs, int estimates)
    {
        list().setFolder(projects.path.c_str(), jobs, estimates);
        ASSERT_TRUE(PumpUntil([&] { return !list().listing() && list().watcher(); }, 20000));
    }
    int rowOf(const char* file)
    {
        for (int d = 0; d < list().itemCount(); ++d)
            if (JobFileItem* row = list().rowAt(d); row && FileNamePart(row->path.c_str(), false).equals(String(file)))
                return d;
        return -1;
    }

    testkit::ScratchFolder projects;
    ListHost host;
};

TEST_F(JobFileListWindow, ListsTheKindsAskedForAndNamesAnUnreadableJobFromItsFile)
{
    struct Case {
        int jobs, estimates;
        std::vector<const char*> files;
    };
    const Case cases[] = {
        {1, 1, {"North.BXJ", "South.BXJ", "Survey.ESJ", "Standard.JOT"}},
        {1, 0, {"North.BXJ", "South.BXJ", "Standard.JOT"}},
        {0, 1, {"Survey.ESJ", "Standard.JOT"}},
    };
    for (const Case& c : cases) {
        show(c.jobs, c.estimates);
        EXPECT_EQ(list().itemCount(), int(c.files.size())) << c.jobs << c.estimates;
        for (const char* file : c.files)
            EXPECT_GE(rowOf(file), 0) << file;
    }
    show(1, 1);
    const int north = rowOf("North.BXJ");
    ASSERT_GE(north, 0);
    // Name, project area, reference, date: the file could not be read, and says so where the reference is.
    EXPECT_STREQ(list().cellText(north, 0).c_str(), "North");
    const std::string reference = list().cellText(north, 2).c_str();
    EXPECT_EQ(reference.front(), '*');
    EXPECT_EQ(reference.back(), '*');
    EXPECT_STREQ(testkit::ReadBytes((projects / "North.BXJ").c_str()).c_str(), "not a job file");
}

TEST_F(JobFileListWindow, SwitchingTheKindsMakesTheWatcherAgainOnTheirPatterns)
{
    show(1, 1);
    EXPECT_STREQ(list().patterns().watch.c_str(), "*.ESJ; *.ELK; *.BXJ; *.BXK; *.JOT; *.LNK");
    list().setFolder(projects.path.c_str(), 1, 0);
    // Dropped while the new listing runs, made again on the jobs' patterns when it is done.
    EXPECT_EQ(list().watcher(), nullptr);
    ASSERT_TRUE(PumpUntil([&] { return !list().listing() && list().watcher(); }, 20000));
    EXPECT_STREQ(list().patterns().watch.c_str(), "*.BXJ; *.BXK; *.JOT; *.LNK");
}

TEST_F(JobFileListWindow, ALockMadeElsewhereMarksTheRowOnceTheWatcherSeesIt)
{
    show(1, 1);
    // The lock comes after the watcher's first round, which its later rounds compare with (a lock made
    // before it shows at the folder's next change).
    ASSERT_TRUE(PumpUntil([&] { return list().watcher()->roundsDone() >= 1; }, 20000));
    const String south = projects / "South.BXJ";
    ASSERT_EQ(list().itemImage(rowOf("South.BXJ")), JobImageJob);
    ASSERT_TRUE(testkit::WriteBytes((projects / "South.BXK").c_str(), "Another User\r\n"));
    EXPECT_TRUE(PumpUntil([&] { return rowOf("South.BXJ") >= 0 && list().itemImage(rowOf("South.BXJ")) == JobImageLockedJob; },
                          20000));
    DeleteFileA((projects / "South.BXK").c_str());
    EXPECT_TRUE(PumpUntil([&] { return rowOf("South.BXJ") >= 0 && list().itemImage(rowOf("South.BXJ")) == JobImageJob; },
                          20000));
}

TEST_F(JobFileListWindow, OnlyAFileWhoseTimeChangedIsReadAgain)
{
    show(1, 1);
    const int first = list().readCount();
    EXPECT_EQ(first, 4);
    list().refresh(0);
    EXPECT_EQ(list().readCount(), first);
    SetWritten(projects / "North.BXJ", 2);
    list().refresh(0);
    EXPECT_EQ(list().readCount(), first + 1);
    // A new file gets its row and is read; a file that went loses its row.
    ASSERT_TRUE(testkit::WriteBytes((projects / "West.BXJ").c_str(), "not a job file"));
    DeleteFileA((projects / "Survey.ESJ").c_str());
    list().refresh(0);
    EXPECT_EQ(list().readCount(), first + 2);
    EXPECT_GE(rowOf("West.BXJ"), 0);
    EXPECT_LT(rowOf("Survey.ESJ"), 0);
}

// The rows of a folder of some hundreds of files in runs (names first, jobs read after, the lock marks from
// one reading of the folder) against the list as it was made row by row: each name placed before the
// first row it sorts before, each image asked of its own lock file.
TEST_F(JobFileListWindow, AFolderOfHundredsListsTheRowsOrderAndMarksOfOneByOne)
{
    std::vector<String> files = {projects / "North.BXJ", projects / "South.BXJ", projects / "Survey.ESJ",
                                 projects / "Standard.JOT"};
    for (int i = 0; i < 300; ++i) {
        String name;
        // Numbers that sort by value, names that differ by case alone, and every kind.
        name.format("%s %d%s", i % 3 ? "job" : "Job", (i * 37) % 300, i % 5 == 0 ? ".ESJ" : i % 7 == 0 ? ".JOT" : ".BXJ");
        const String path = projects / name.c_str();
        ASSERT_TRUE(testkit::WriteBytes(path.c_str(), "not a job file"));
        files.push_back(path);
        if (i % 11 == 0) {
            String lock(path);
            ChangeExtension(name.c_str()[name.length() - 2] == 'S' ? ".ELK" : ".BXK", lock);
            ASSERT_TRUE(testkit::WriteBytes(lock.c_str(), "Another User\r\n"));
        }
    }
    for (const int key : {1, -1}) {
        list().resort(key);
        const int readsBefore = list().readCount();
        show(1, 1);
        // The list of before, row by row in the order the folder gives the names.
        CursorList<String> listed;
        for (const char* pattern : {"*.ESJ", "*.BXJ", "*.JOT"})
            ListFolder(projects.path.c_str(), pattern, ListFiles, listed);
        std::vector<String> expected;
        for (const String& name : listed) {
            size_t at = expected.size();
            for (size_t d = 0; d < expected.size() && at == expected.size(); ++d) {
                const int order = name.compareNatural(expected[d].c_str(), true);
                if ((key > 0 && order < 0) || (key < 0 && order > 0))
                    at = d;
            }
            expected.insert(expected.begin() + std::ptrdiff_t(at), name);
        }
        ASSERT_EQ(list().itemCount(), int(expected.size())) << key;
        for (int d = 0; d < list().itemCount(); ++d) {
            JobFileItem* row = list().rowAt(d);
            ASSERT_NE(row, nullptr);
            EXPECT_STREQ(FileNamePart(row->path.c_str(), false).c_str(), expected[size_t(d)].c_str()) << key << " row " << d;
            EXPECT_EQ(list().itemImage(d), JobFileImage(row->path.c_str())) << row->path.c_str();
        }
        EXPECT_EQ(list().readCount() - readsBefore, int(expected.size())) << "every job read once";
    }
    // A lock made and a file gone since: the refresh marks and drops them as asking each file would.
    ASSERT_TRUE(testkit::WriteBytes((projects / "job 1.BXK").c_str(), "Another User\r\n"));
    ASSERT_TRUE(DeleteFileA(files[4].c_str()));
    list().refresh(0);
    EXPECT_EQ(list().itemCount(), int(files.size()) - 1);
    EXPECT_LT(rowOf(FileNamePart(files[4].c_str(), false).c_str()), 0);
    for (int d = 0; d < list().itemCount(); ++d)
        EXPECT_EQ(list().itemImage(d), JobFileImage(list().rowAt(d)->path.c_str())) << list().rowAt(d)->path.c_str();
}

TEST_F(JobFileListWindow, RecentModeListsOnlyTheRecentFilesThatStillExist)
{
    char recent[MAX_PATH] = {};
    ASSERT_EQ(SHGetFolderPathA(nullptr, CSIDL_RECENT, nullptr, 0, recent), S_OK);
    DynPtrArray<String> files(true);
    files.insertAt(new String(projects / "North.BXJ"));
    files.insertAt(new String(projects / "Gone.BXJ"));
    files.insertAt(new String(projects / "Survey.ESJ"));
    list().setRecentFiles(&files);
    list().setFolder(recent, 1, 1);
    ASSERT_TRUE(PumpUntil([&] { return !list().listing(); }, 20000));
    EXPECT_TRUE(list().isRecentMode());
    EXPECT_EQ(list().itemCount(), 2);
    EXPECT_GE(rowOf("North.BXJ"), 0);
    EXPECT_GE(rowOf("Survey.ESJ"), 0);
    EXPECT_LT(rowOf("Gone.BXJ"), 0);
    // The recent files do not lie in one folder to watch.
    EXPECT_EQ(list().watcher(), nullptr);
    list().setRecentFiles(nullptr);
}

}  // namespace

namespace {

// What the window writes to "jobb.brx" when it closes is what the next window shows.
TEST(JobFileListView, TheStoredViewAndColumnsComeBackInTheNextList)
{
    ControlHostApp();
    OpenTestDictionary();
    RegisterReportFields(FieldGroupAll);
    // The stored columns are objects of the class registry, as the start-up registers them.
    RegisterPersistentClasses();
    RegisterDocumentClasses();
    RegisterJobListClasses();
    testkit::ScratchFolder folder;
    const String stored = folder / "jobb.brx";
    {
        ListHost host;
        host.run(0);
        ASSERT_NE(host.list, nullptr);
        ASSERT_EQ(host.list->columnCount(), 4);
        // The widths are taken while the details show; the view changed afterwards is kept too.
        host.list->setColumnWidth(0, 150);
        host.list->runCommand(CmdJobSmallIcons);
        host.list->storeSettings();
        ASSERT_TRUE(host.settings.save(stored.c_str()));
        host.close();
    }
    ListHost next;
    ASSERT_TRUE(next.settings.load(stored.c_str()));
    next.run(0);
    ASSERT_NE(next.list, nullptr);
    EXPECT_EQ(next.list->viewKind(), ListViewSmallIcon);
    EXPECT_EQ(next.list->columnCount(), 4);
    next.list->runCommand(CmdJobDetails);
    EXPECT_EQ(next.list->columnWidth(0), 150);
    next.close();
}

}  // namespace
