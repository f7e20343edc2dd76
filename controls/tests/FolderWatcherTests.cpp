// The polling watchers on scratch folders: what a folder snapshot counts as a change, the coalesced notice
// of FolderWatcher, FileWatcher's one-by-one reports of settled files, ShellFolderWatcher's items, and
// stopping without waiting out a pause. Rounds are a second apart, so these tests wait for rounds.

#include "controls/FolderWatcher.h"
#include "controls/tests/ControlHost.h"
#include "foundation/tests/TestKit.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace testkit;

namespace {

void Write(const String& path, const char* text)
{
    ASSERT_TRUE(WriteBytes(path.c_str(), text)) << path.c_str();
}

// Pumps messages until done() or the time is up; answers done().
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs)
{
    const DWORD start = GetTickCount();
    while (!done() && GetTickCount() - start < timeoutMs) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return done();
}

void PumpFor(DWORD ms)
{
    PumpUntil([] { return false; }, ms);
}

// Sleeps without handling messages, so posted notices stay queued, until each watcher has done that many
// more rounds: a change is told once it has held still from one round to the next, so three rounds after it
// it has been told, however slow a loaded machine makes the rounds (bounded at a minute).
void WaitUnhandledRounds(std::initializer_list<const FolderWatcher*> watchers, int more)
{
    std::vector<int> until;
    for (const FolderWatcher* watcher : watchers)
        until.push_back(watcher->roundsDone() + more);
    for (DWORD waited = 0; waited < 60000; waited += 10) {
        bool done = true;
        size_t i = 0;
        for (const FolderWatcher* watcher : watchers)
            done = done && watcher->roundsDone() >= until[i++];
        if (done)
            return;
        Sleep(10);
    }
}

struct Notices {
    std::vector<WPARAM> changes;
    std::vector<std::string> files;
    std::vector<DWORD> fileTimes;
    int waits = 0;
    std::function<void(const std::string&)> onFile;

    int change(WindowMessage& m)
    {
        changes.push_back(m.wParam);
        return 1;
    }
    int file(WindowMessage& m)
    {
        std::string path = reinterpret_cast<const char*>(m.lParam);
        files.push_back(path);
        fileTimes.push_back(GetTickCount());
        if (onFile)
            onFile(path);
        return 1;
    }
    int wait(WindowMessage&)
    {
        ++waits;
        return 1;
    }
    int count(const std::string& name) const
    {
        return int(std::count_if(files.begin(), files.end(), [&](const std::string& path) {
            return path.size() >= name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0;
        }));
    }
};

DynPtrArray<String>* Patterns(std::initializer_list<const char*> list)
{
    auto* patterns = new DynPtrArray<String>;
    for (const char* p : list)
        patterns->insertAt(new String(p));
    return patterns;
}

}  // namespace

TEST(FolderSnapshot, WhatCountsAsAChange)
{
    ScratchFolder dir;
    Write(dir / "a.itm", "12345");
    Write(dir / "b.bmp", "picture");
    std::unique_ptr<DynPtrArray<String>> patterns(Patterns({"*.itm", "*.bmp"}));
    FolderSnapshot snapshot(dir.path.c_str(), "");
    std::atomic<int> stop{0};

    EXPECT_EQ(snapshot.rescan(&stop, *patterns, false), 0);   // the first scan only builds the listing
    EXPECT_EQ(snapshot.rescan(&stop, *patterns, false), 0);
    Write(dir / "c.txt", "not watched");
    EXPECT_EQ(snapshot.rescan(&stop, *patterns, false), 0);
    Write(dir / "c.itm", "new");
    EXPECT_EQ(snapshot.rescan(&stop, *patterns, false), 1);
    EXPECT_EQ(snapshot.rescan(&stop, *patterns, false), 0);
    // Same size, same time, another name: the names at that position differ.
    ASSERT_TRUE(MoveFileA((dir / "c.itm").c_str(), (dir / "d.itm").c_str()));
    EXPECT_EQ(snapshot.rescan(&stop, *patterns, false), 1);
    // A touch: only the last-write time moves.
    FILETIME later;
    GetSystemTimeAsFileTime(&later);
    later.dwHighDateTime += 1;
    HANDLE h = CreateFileA((dir / "a.itm").c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    SetFileTime(h, nullptr, nullptr, &later);
    CloseHandle(h);
    EXPECT_EQ(snapshot.rescan(&stop, *patterns, false), 1);
    ASSERT_TRUE(DeleteFileA((dir / "b.bmp").c_str()));
    EXPECT_EQ(snapshot.rescan(&stop, *patterns, false), 1);
    EXPECT_EQ(snapshot.rescan(&stop, *patterns, true), 0);     // reset: a first scan again

    FolderSnapshot missing(dir.path.c_str(), "none");
    EXPECT_EQ(missing.rescan(&stop, *patterns, false), 0);
    EXPECT_STREQ(missing.folderName().c_str(), (dir / "none/").c_str());
    patterns->deleteAllObjects();
}

// A folder of a few hundred files, so that the scan pauses more than once: every entry still counts.
TEST(FolderSnapshot, ChangesFarIntoALargeFolder)
{
    ScratchFolder dir;
    char name[32];
    for (int i = 0; i < 250; ++i) {
        std::snprintf(name, sizeof name, "f%03d.itm", i);
        Write(dir / name, "x");
    }
    std::unique_ptr<DynPtrArray<String>> patterns(Patterns({"*.itm"}));
    FolderSnapshot snapshot(dir.path.c_str(), "");
    std::atomic<int> stop{0};
    EXPECT_EQ(snapshot.rescan(&stop, *patterns, false), 0);
    EXPECT_EQ(snapshot.rescan(&stop, *patterns, false), 0);
    for (int changed : {0, 99, 100, 101, 249}) {
        std::snprintf(name, sizeof name, "f%03d.itm", changed);
        Write(dir / name, "longer");
        EXPECT_EQ(snapshot.rescan(&stop, *patterns, false), 1) << name;
        EXPECT_EQ(snapshot.rescan(&stop, *patterns, false), 0) << name;
    }
    patterns->deleteAllObjects();
}

// Two watchers side by side (their rounds overlap, so the test waits for rounds once): one on a folder
// alone, one with its sub-folders.
TEST(FolderWatcher, OneNoticeForChangesBeforeItIsHandledAndSubFoldersAfterTheFirstRound)
{
    ScratchFolder dir;
    ScratchFolder tree;
    CreateDirectoryA((tree / "old").c_str(), nullptr);
    Write(tree / "old/x.itm", "x");
    ControlHost host;
    Notices notices, treeNotices;
    FolderWatcher watcher(&host, dir.path.c_str(), "*.itm; *.col ;", 7, false);
    watcher.setChangeHandler(&notices, &Notices::change);
    FolderWatcher treeWatcher(&host, tree.path.c_str(), "*.itm", 1, true);
    treeWatcher.setChangeHandler(&treeNotices, &Notices::change);
    watcher.thread().start();
    treeWatcher.thread().start();
    // The first rounds list the folders; the tree's old sub-folder is no news.
    WaitUnhandledRounds({&watcher, &treeWatcher}, 1);
    Write(dir / "a.itm", "a");
    WaitUnhandledRounds({&watcher}, 3);
    Write(dir / "b.col", "b");
    CreateDirectoryA((tree / "new").c_str(), nullptr);
    WaitUnhandledRounds({&watcher, &treeWatcher}, 3);
    // A loaded machine can be late with a round: wait for both notices with a bound.
    ASSERT_TRUE(PumpUntil([&] { return !notices.changes.empty() && !treeNotices.changes.empty(); }, 8000));
    PumpFor(50);
    ASSERT_EQ(notices.changes.size(), 1u);
    EXPECT_EQ(notices.changes[0], 7u);
    ASSERT_EQ(treeNotices.changes.size(), 1u);
    EXPECT_EQ(treeNotices.changes[0], 1u);

    // Handled: the next change gives the next notice, an unwatched file none.
    Write(dir / "c.txt", "c");
    Write(tree / "old/y.itm", "y");
    EXPECT_TRUE(PumpUntil([&] { return treeNotices.changes.size() == 2; }, 8000));
    PumpFor(300);
    EXPECT_EQ(notices.changes.size(), 1u);
    EXPECT_EQ(treeNotices.changes.size(), 2u);
    Write(dir / "c.itm", "c");
    EXPECT_TRUE(PumpUntil([&] { return notices.changes.size() == 2; }, 2500));

    // A watcher on a folder that is not there ends its run at once.
    FolderWatcher nowhere(&host, (dir / "missing").c_str(), "*.itm", 2, true);
    nowhere.thread().start();
    EXPECT_TRUE(PumpUntil([&] { return nowhere.thread().isFinished(); }, 1000));
}

TEST(FileWatcher, ReportsSettledFilesOneByOne)
{
    ScratchFolder dir;
    String inbox = dir / "PENDING/";
    String done = dir / "WORK/";
    CreateDirectoryA(inbox.c_str(), nullptr);
    CreateDirectoryA(done.c_str(), nullptr);
    Write(inbox.plus("left.job"), "left in place");
    Write(inbox.plus("first.job"), "one of two");
    Write(inbox.plus("second.job"), "one of two");
    CreateDirectoryA(inbox.plus("folder.job").c_str(), nullptr);
    // Another program still writing: open for writing, sharing reads and writes as copy programs do.
    HANDLE writer = CreateFileA(inbox.plus("held.job").c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(writer, "part", 4, &written, nullptr);
    bool writerOpen = true;
    bool reportedWhileOpen = false;

    ControlHost host;
    Notices notices;
    // The owner moves each reported file away, and the first of the pair takes the other with it, so the
    // other is gone before its turn comes.
    notices.onFile = [&](const std::string& path) {
        std::string name = path.substr(path.rfind('/') + 1);
        if (name == "held.job" && writerOpen)
            reportedWhileOpen = true;
        if (name == "left.job")
            return;
        MoveFileA(path.c_str(), done.plus(name.c_str()).c_str());
        if (name == "first.job" || name == "second.job") {
            DeleteFileA(inbox.plus("first.job").c_str());
            DeleteFileA(inbox.plus("second.job").c_str());
        }
    };
    FileWatcher watcher(&host, inbox.c_str(), "*.job", 3);
    watcher.setChangeHandler(&notices, &Notices::file);
    watcher.setWaitHandler(&notices, &Notices::wait);
    watcher.thread().start();

    // A file that grows while the rounds pass is not taken until it stops.
    DWORD lastGrowth = 0;
    for (int i = 0; i < 12; ++i) {
        HANDLE grow = CreateFileA(inbox.plus("growing.job").c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr,
                                  OPEN_ALWAYS, 0, nullptr);
        WriteFile(grow, "more ", 5, &written, nullptr);
        CloseHandle(grow);
        lastGrowth = GetTickCount();
        PumpFor(180);
    }
    CloseHandle(writer);
    writerOpen = false;
    EXPECT_TRUE(PumpUntil([&] { return notices.count("held.job") == 1 && notices.count("growing.job") == 1; }, 4000));

    EXPECT_FALSE(reportedWhileOpen);
    EXPECT_GE(notices.count("left.job"), 2);   // left in place: reported again, round after round
    EXPECT_EQ(notices.count("first.job") + notices.count("second.job"), 1);
    EXPECT_EQ(notices.count("held.job"), 1);
    EXPECT_EQ(notices.count("growing.job"), 1);
    EXPECT_EQ(notices.count("folder.job"), 0);
    for (size_t i = 0; i < notices.files.size(); ++i) {
        if (notices.files[i].find("growing.job") != std::string::npos) {
            EXPECT_GT(notices.fileTimes[i], lastGrowth);
        }
    }
    EXPECT_EQ(notices.files[0].rfind(inbox.c_str(), 0), 0u) << notices.files[0];
    EXPECT_GE(notices.waits, 20);

    // A stop during the pause between rounds does not wait the pause out.
    watcher.removeWaitHandler(&notices, &Notices::wait);
    PumpFor(200);
    const DWORD before = GetTickCount();
    watcher.thread().stop();
    EXPECT_LT(GetTickCount() - before, 500u);
    EXPECT_TRUE(watcher.thread().isFinished());
}

TEST(ShellFolderWatcher, TimeStampsAndSubFolderCounts)
{
    ScratchFolder dir;
    CreateDirectoryA((dir / "watched").c_str(), nullptr);
    CreateDirectoryA((dir / "doomed").c_str(), nullptr);
    ControlHost host;
    ShellItemList desktop;
    DynPtrArray<_ITEMIDLIST> items(false);
    items.insertAt(desktop.parsePath(nullptr, (dir / "watched").c_str()));
    items.insertAt(desktop.parsePath(nullptr, (dir / "doomed").c_str()));
    ASSERT_NE(items.at(0), nullptr);
    ASSERT_NE(items.at(1), nullptr);

    Notices notices;
    ShellFolderWatcher watcher(&host, &items, true);
    EXPECT_EQ(watcher.itemCount(), 2);
    watcher.addItem(items.at(0), true);
    EXPECT_EQ(watcher.itemCount(), 2);
    watcher.setChangeHandler(&notices, &Notices::change);
    watcher.thread().start();
    PumpFor(1300);
    EXPECT_TRUE(notices.changes.empty());
    CreateDirectoryA((dir / "watched/sub").c_str(), nullptr);
    ASSERT_TRUE(PumpUntil([&] { return notices.changes.size() == 1; }, 2500));
    EXPECT_EQ(notices.changes[0], watcher.thread().runNumber());

    // A watched folder that goes is dropped, and that is a change too.
    RemoveDirectoryA((dir / "doomed").c_str());
    ASSERT_TRUE(PumpUntil([&] { return notices.changes.size() == 2; }, 2500));
    EXPECT_EQ(watcher.itemCount(), 1);
    watcher.removeItem(items.at(0));
    EXPECT_EQ(watcher.itemCount(), 0);
    for (Pidl& item : items)
        desktop.freePidl(item);
}
