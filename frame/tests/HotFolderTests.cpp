// The hot folder: the watch lock that keeps a second program out, what a stopped run left in WORK/, and
// the road of dropped files through a frame on a fixture installation: where each file and log ends, that
// no job stays open and no wizard comes, and the job start wizard's offer.

#include "frame/HotFolder.h"
#include "frame/JobStartSheet.h"
#include "frame/MainFrame.h"
#include "frame/RunApplication.h"
#include "frame/tests/FrameTestKit.h"

#include "controls/tests/RealInput.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/ProgramPaths.h"
#include "foundation/TypeRegistry.h"
#include "foundation/tests/TestKit.h"
#include "items/model/Item.h"
#include "items/model/ItemClasses.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "jobs/TaggedTextImporter.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using testkit::ReadBytes;
using testkit::ScratchFolder;
using testkit::WriteBytes;

bool Exists(const String& path)
{
    return FileExists(path.c_str());
}

// Two HotFolder objects on one folder stand for two programs. Both live in this process, so the
// lock has to shut out a second holder even there, and the process id named in the refusal is this
// test's own.
TEST(HotFolder, OneWatcherAtATimeAndTheLockGoesWithItsHolder)
{
    ScratchFolder dir;
    HotFolder first(dir.path.c_str());
    // The process folder is itself the switch: without it the hot folder is off, and making it is
    // all it takes to turn it on.
    EXPECT_FALSE(first.isSwitchedOn());
    CreateDirectoryA(first.processFolder().c_str(), nullptr);
    ASSERT_TRUE(first.isSwitchedOn());
    String failed;
    ASSERT_TRUE(first.makeFolders(failed));
    EXPECT_TRUE(File(first.completeFolder()).isFolder());

    String holder;
    ASSERT_TRUE(first.takeWatchLock(holder));
    HotFolder second(dir.path.c_str());
    EXPECT_FALSE(second.takeWatchLock(holder));
    EXPECT_NE(std::string(holder.c_str()).find(std::to_string(GetCurrentProcessId())), std::string::npos)
        << "the refusal names the holder: " << holder.c_str();
    // Nobody frees the held lock's name: after a rename or a delete a second program would make its own.
    const String lock = first.processFolder().plus(HotFolder::LockName);
    // The new name lies in the same folder, so the move can fail only because the lock is held,
    // not because of a missing target folder or another drive.
    const String moved = first.processFolder().plus("WATCH.OLD");
    EXPECT_FALSE(MoveFileA(lock.c_str(), moved.c_str()));
    EXPECT_FALSE(DeleteFileA(lock.c_str()));
    EXPECT_TRUE(Exists(lock));
    EXPECT_FALSE(second.takeWatchLock(holder));
    first.releaseWatchLock();
    EXPECT_FALSE(Exists(lock)) << "the system removes the lock";
    EXPECT_TRUE(second.takeWatchLock(holder));
    second.releaseWatchLock();

    // A lock file that nobody holds open (its machine went down) is taken over.
    WriteBytes(lock.c_str(), "Someone, OLDPC, 99, 2020-01-01 00:00:00 and more than the new holder writes");
    ASSERT_TRUE(first.takeWatchLock(holder));
    EXPECT_FALSE(second.takeWatchLock(holder));
    // The refusal reads the holder from the lock file, so the text of the former holder must have
    // been replaced at the takeover.
    EXPECT_EQ(std::string(holder.c_str()).find("OLDPC"), std::string::npos) << holder.c_str();
}

TEST(HotFolder, WhatAStoppedRunLeftInWorkIsFiledWithItsLog)
{
    ScratchFolder dir;
    HotFolder folder(dir.path.c_str());
    CreateDirectoryA(folder.processFolder().c_str(), nullptr);
    String failed;
    ASSERT_TRUE(folder.makeFolders(failed));
    WriteBytes(folder.workPath("half.TXT").c_str(), "JOBHEADER_START\r\n");
    WriteBytes(folder.workPath("half.log").c_str(), "Imported 3 items\r\n");
    WriteBytes(folder.workPath("bare.MJP").c_str(), "NEST-NC-PRINT\r\n");
    // This file already occupies the target name, so a move that refuses to overwrite would leave
    // bare.MJP behind in WORK.
    WriteBytes(folder.completePath("bare.MJP").c_str(), "an older drop of that name");
    WriteBytes(folder.workPath("orphan.log").c_str(), "its drop was filed already\r\n");

    EXPECT_EQ(folder.fileLeftovers("The run did not finish."), 2);
    EXPECT_EQ(ReadBytes(folder.completePath("half.TXT").c_str()), "JOBHEADER_START\r\n");
    EXPECT_EQ(ReadBytes(folder.completePath("half.log").c_str()), "Imported 3 items\r\nThe run did not finish.\r\n");
    EXPECT_EQ(ReadBytes(folder.completePath("bare.MJP").c_str()), "NEST-NC-PRINT\r\n");
    EXPECT_EQ(ReadBytes(folder.completePath("bare.log").c_str()), "The run did not finish.\r\n");
    EXPECT_EQ(ReadBytes(folder.completePath("orphan.log").c_str()), "its drop was filed already\r\n");
    CursorList<String> left;
    EXPECT_EQ(ListFolder(folder.workFolder().c_str(), "*", ListFiles, left), 0);
}

// The first two rows differ only in switchedOn and only action 10 goes, so 10 is the hot folder's
// entry. The job entries alone leave it out even when it is switched on, the file actions alone
// keep it, and takeoffFirst swaps the pairs 1, 257 and 2, 258 while 10 stays last.
TEST(HotFolder, TheWizardOffersTheHotFolderOnlyWhereItIsSwitchedOn)
{
    struct Case {
        int offer;
        bool switchedOn;
        bool takeoffFirst;
        std::vector<int> actions;
    } cases[] = {
        {JobStartSheet::OfferAll, true, false, {1, 257, 2, 258, 10}},
        {JobStartSheet::OfferAll, false, false, {1, 257, 2, 258}},
        {JobStartSheet::OfferAll, true, true, {2, 258, 1, 257, 10}},
        {JobStartSheet::OfferJobEntries, true, false, {1, 257, 2, 258}},
        {JobStartSheet::OfferFileActions, true, false, {257, 258, 10}},
    };
    for (const Case& c : cases) {
        std::vector<int> actions;
        for (const JobStartEntry& entry :
             JobStartSheet::tabEntries(JobStartSheet::TabNewJob, c.offer, c.switchedOn, c.takeoffFirst))
            actions.push_back(entry.action);
        EXPECT_EQ(actions, c.actions) << c.offer << " " << c.switchedOn << " " << c.takeoffFirst;
    }
}

// The frame with its wizard and questions answered by the test, and each recorded.
class HotFolderFrame : public MainFrame {
public:
    using MainFrame::MainFrame;

    int wizardAction = 0;   // 0 cancels the wizard
    int wizards = 0;
    std::vector<bool> wizardOffersHotFolder;
    std::vector<std::string> questions;

protected:
    // Stands in for showing the sheet: it notes what the sheet was told about the hot folder, then
    // sets the chosen action as a user would. With wizardAction at 0 it answers false, which the
    // frame takes as a cancelled wizard.
    bool chooseJobStart(JobStartSheet& sheet) override
    {
        ++wizards;
        wizardOffersHotFolder.push_back(sheet.hotFolderOn);
        sheet.action = wizardAction;
        return wizardAction != 0;
    }
    // Only records; the answer still comes from MainFrame. A test that expects a silent run checks
    // that questions stayed empty.
    int ask(const char* text, const char* caption, unsigned type) override
    {
        questions.push_back(std::string(caption) + ": " + text);
        return MainFrame::ask(text, caption, type);
    }
};

// A copied installation with its PROCESS folder already made, but no frame yet: each test calls
// start() itself, so it can first remove that folder or change other files. The member hot is a
// HotFolder of the test's own on the same path, apart from the frame's, and so can also play the
// part of another program.
struct HotFolderInstallation : ::testing::Test {
    void SetUp() override
    {
        FrameTestApplication();
        savedWorking = WorkingFolder();
        CopyFileA(BINARY_DIR "/diction.ary", (folder / "diction.ary").c_str(), FALSE);
        CopyInstallationTree(String(BINARY_DIR "/new-installation"), folder.withoutSlash());
        CreateDirectoryA((folder / "PROCESS").c_str(), nullptr);
        hot = std::make_unique<HotFolder>(folder.path.c_str());
    }
    void TearDown() override
    {
        // The frame goes first, while the hooks and the working folder it ran on still stand. The
        // scratch folder is a member and goes only after TearDown, when the working folder has
        // been put back.
        frame.reset();
        hot.reset();
        ResetStartupConnections();
        SetWorkingFolder(savedWorking.c_str());
        TheProgramPaths().reset();
    }
    // Has to come before drop(), which uses the frame. Call it once in a test: a second call would
    // build the new frame while the old one is still alive, since the assignment releases the old
    // one last.
    HotFolderFrame& start()
    {
        PrepareFrameStart(folder.path);
        frame = std::make_unique<HotFolderFrame>("", nullptr);
        return *frame;
    }
    // Drops a file into PENDING/ and hands it to the frame as the watcher would.
    void drop(const char* name, const std::string& bytes)
    {
        // Calls the frame directly, without the watcher's wait for a complete file, so the results
        // can be checked as soon as this returns.
        const String path = hot->pendingFolder().plus(name);
        WriteBytes(path.c_str(), bytes);
        frame->processImportFile(path.c_str());
    }
    bool completed(const char* name) const { return Exists(hot->completePath(name)); }
    // Takes the name of the drop, not of the log: "parts.BIF" reads the log that belongs to that
    // file in COMPLETE.
    std::string completeLog(const char* name) const
    {
        return ReadBytes(HotFolder::logPathOf(hot->completePath(name)).c_str());
    }

    ScratchFolder folder;
    String savedWorking;
    std::unique_ptr<HotFolder> hot;
    std::unique_ptr<HotFolderFrame> frame;
};

// One frame handles all the drops in turn, so a job, a running import or a stopped watch left
// behind by one of them would show in the checks of that drop or the next.
TEST_F(HotFolderInstallation, TheWizardStartsTheWatchAndEachDropEndsInCompleteWithNoJobOpenAndNoWizard)
{
    HotFolderFrame& f = start();
    f.wizardAction = JobStartSheet::ActionHotFolder;
    // Counting starts afresh here, so the 1 expected below belongs to this openJob call alone.
    f.wizards = 0;
    // The answer is 1 although no job is open afterwards: starting the watch counts as success.
    ASSERT_EQ(f.openJob(OpenAsk, nullptr, 1), 1);
    ASSERT_EQ(f.wizards, 1);
    EXPECT_TRUE(f.wizardOffersHotFolder.back());
    EXPECT_FALSE(f.jobIsOpen());
    ASSERT_TRUE(f.isWatchingImportFolder());
    EXPECT_TRUE(File(hot->workFolder()).isFolder());

    // A job file to load, saved by the frame itself beforehand.
    const String saved = folder / "drawings/Dropped.BXJ";
    CreateDirectoryA((folder / "drawings").c_str(), nullptr);
    f.openJobDocument().createNew((folder / "drawings/").c_str(), "Dropped", 0);
    ASSERT_TRUE(f.openJobDocument().save(nullptr, saved.c_str(), false));
    // The frame's own document was used to write the file, so it is emptied and marked as not
    // open; otherwise the drops would meet an open job.
    f.openJobDocument().reset();
    f.openJobDocument().opened = 0;
    auto writtenAt = [&] {
        WIN32_FILE_ATTRIBUTE_DATA data{};
        GetFileAttributesExA(saved.c_str(), GetFileExInfoStandard, &data);
        // Joins the two halves of the file time into one number that can be compared. If the file
        // cannot be read, data stays zero and the later check for a newer time fails.
        return (uint64_t(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
    };
    const uint64_t before = writtenAt();
    // The system clock moves in steps of up to about 16 ms, so a save within the same step could
    // carry the same time as before and look like no save at all.
    Sleep(20);

    struct Drop {
        const char* name;
        std::string bytes;
        // Checked both ways: a log must be there when true and must not be there when false.
        // logHolds is looked at only when this is true.
        bool log;                // a .log beside it in COMPLETE/
        const char* logHolds;    // what the log says
    } drops[] = {
        {"empty-second-line.MJP", "NEST-NC-PRINT\r\n\r\n", false, ""},
        {"named-job.MJP", "NO-SUCH-PROCESS\r\n" + std::string(saved.c_str()) + "\r\n", true, "NO-SUCH-PROCESS"},
        {"case-differs.MJP", "nest-nc-print\r\n" + std::string(saved.c_str()) + "\r\n", true, "nest-nc-print"},
        {"missing-job.MJP", "\r\nZ:/no/such/job.BXJ\r\n", true, ""},
        {"parts.BIF", "anything", true, "parts.BIF"},
    };
    for (const Drop& d : drops) {
        f.wizards = 0;
        drop(d.name, d.bytes);
        EXPECT_TRUE(completed(d.name)) << d.name;
        EXPECT_FALSE(Exists(hot->pendingFolder().plus(d.name))) << d.name;
        EXPECT_FALSE(Exists(hot->workPath(d.name))) << d.name;
        EXPECT_EQ(Exists(HotFolder::logPathOf(hot->completePath(d.name))), d.log) << d.name;
        if (d.log)
            EXPECT_NE(completeLog(d.name).find(d.logHolds), std::string::npos) << d.name << ": " << completeLog(d.name);
        EXPECT_FALSE(f.jobIsOpen()) << d.name;
        EXPECT_EQ(f.wizards, 0) << d.name;
        EXPECT_FALSE(f.isImportRunning());
        EXPECT_TRUE(f.isWatchingImportFolder()) << d.name;
    }
    // The expected sentence is fetched from the dictionary by its number, so the check holds when
    // the wording changes; the dictionary must be open, which start() sees to.
    EXPECT_NE(completeLog("named-job.MJP").find(DictionaryText(9963)), std::string::npos);
    EXPECT_GT(writtenAt(), before) << "a loaded job is saved without a question";
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(f.questions.empty()) << f.questions.front();

    // A drop of a name filed before replaces the older file and log.
    drop("empty-second-line.MJP", "NEST-NC-PRINT\r\n\r\nsecond\r\n");
    EXPECT_EQ(ReadBytes(hot->completePath("empty-second-line.MJP").c_str()), "NEST-NC-PRINT\r\n\r\nsecond\r\n");

    // Opening a job stops the watch.
    ASSERT_EQ(f.openJob(OpenNewJob), 1);
    EXPECT_FALSE(f.isWatchingImportFolder());
    String holder;
    // Taking the lock through the test's own object proves that the frame released it, which the
    // watching flag alone would not show.
    EXPECT_TRUE(hot->takeWatchLock(holder)) << "the lock went with the watch";
}

// A parts list dropped into the hot folder becomes a job of its rows, saved without a question; the drawing
// it could not read reaches no box and is named in the drop's log.
TEST_F(HotFolderInstallation, APartsListDropBecomesASavedJobAndItsErrorsGoToTheLog)
{
    HotFolderFrame& f = start();
    ASSERT_EQ(f.openJob(OpenHotFolder), 1);
    ASSERT_TRUE(f.isWatchingImportFolder());
    String project;
    ProgramPaths::pathString(project, PathProject);
    // The path comes without a closing separator; with one added, a listed name can be joined
    // straight to it below.
    project.appendChar('/');
    CursorList<String> before;
    ListFolder(project.c_str(), "*.BXJ", ListFiles, before);
    // The RECT row gives one item named Panel with a quantity of 4. The DXF row names a drawing
    // that does not exist, so it gives no item, only a line in the log; the saved job therefore
    // holds 1 item, not 2.
    drop("panels.BIF", "RECT,Panel,,0,4,,500,1000\r\nDXF,Lost,,0,1,Z:/no/such/drawing.DXF,,\r\n");
    ASSERT_TRUE(completed("panels.BIF"));
    EXPECT_NE(completeLog("panels.BIF").find("drawing.DXF"), std::string::npos) << completeLog("panels.BIF");
    EXPECT_FALSE(f.jobIsOpen());
    EXPECT_TRUE(f.questions.empty()) << f.questions.front();
    CursorList<String> after;
    ListFolder(project.c_str(), "*.BXJ", ListFiles, after);
    ASSERT_EQ(after.count(), before.count() + 1) << "one job saved";
    String saved;
    // The name of the saved job is not assumed: it is the one name in the second listing that the
    // first does not have.
    for (const String& name : after) {
        bool known = false;
        for (const String& old : before)
            known = known || old.equals(name);
        if (!known)
            saved = project.plusString(name);
    }
    Job job;
    // Set before load, as this Job only reads the file back to look at its items.
    job.setLockingEnabled(0);
    ASSERT_EQ(job.load(nullptr, saved.c_str()), 1) << saved.c_str();
    ASSERT_EQ(job.itemCount(), 1);
    EXPECT_STREQ(job.itemAt(0)->itemName.c_str(), "Panel");
    EXPECT_EQ(job.itemAt(0)->quantity, 4);
}

// The order matters: the leftover is there first, then the test takes the lock as the other
// program. The frame's first attempt must leave the leftover alone, and its second, after the
// release, must file it.
TEST_F(HotFolderInstallation, ASecondWatcherIsRefusedAndLeftoversAreFiledOnlyByTheHolder)
{
    HotFolderFrame& f = start();
    String failed, holder;
    ASSERT_TRUE(hot->makeFolders(failed));
    WriteBytes(hot->workPath("crashed.TXT").c_str(), "JOBHEADER_START\r\n");

    ASSERT_TRUE(hot->takeWatchLock(holder));
    // A refused watch also answers 1, so the result does not tell whether the frame is watching;
    // ask isWatchingImportFolder().
    EXPECT_EQ(f.openJob(OpenHotFolder), 1);
    EXPECT_FALSE(f.isWatchingImportFolder());
    // Stops the test on failure, because the next line reads the first entry.
    ASSERT_EQ(f.questions.size(), 1u);
    EXPECT_NE(f.questions[0].find(DictionaryText(9961)), std::string::npos) << f.questions[0];
    EXPECT_TRUE(Exists(hot->workPath("crashed.TXT"))) << "not the refused program's to file";

    hot->releaseWatchLock();
    EXPECT_EQ(f.openJob(OpenHotFolder), 1);
    EXPECT_TRUE(f.isWatchingImportFolder());
    // Filed within openJob itself, as no messages are pumped in between. The drop had no log in
    // WORK, so the one read next was made by the filing.
    EXPECT_TRUE(completed("crashed.TXT"));
    EXPECT_NE(completeLog("crashed.TXT").find(DictionaryText(9962)), std::string::npos);
    EXPECT_FALSE(hot->takeWatchLock(holder)) << "the frame holds the lock while it watches";
}

TEST_F(HotFolderInstallation, WithoutAProcessFolderNothingIsWatchedAndTheWizardDoesNotOfferIt)
{
    String process = hot->processFolder();
    // The folder path ends in a separator, which is cut off before the removal. This comes before
    // start(), so the frame finds the hot folder switched off from the beginning.
    File::removeFolder(process.dropRight(1).c_str());
    ASSERT_FALSE(hot->isSwitchedOn());
    HotFolderFrame& f = start();
    f.wizardAction = JobStartSheet::ActionNewJob;
    ASSERT_EQ(f.openJob(OpenAsk, nullptr, 1), 1);
    EXPECT_FALSE(f.wizardOffersHotFolder.back());
    EXPECT_TRUE(f.jobIsOpen());
    // The job opened above is closed although no watch can start, and the answer is still 1.
    EXPECT_EQ(f.openJob(OpenHotFolder), 1);
    EXPECT_FALSE(f.jobIsOpen());
    EXPECT_FALSE(f.isWatchingImportFolder());
    // Asking for the watch must not make the folders: creating them would also create PROCESS and
    // so switch the hot folder on.
    EXPECT_FALSE(File(hot->pendingFolder()).isFolder());
    // A cancelled wizard leaves things as they were.
    f.wizardAction = 0;
    // Only the cancelled wizard answers 0; the refused and the impossible watch both answer 1.
    EXPECT_EQ(f.openJob(OpenAsk, nullptr, 1), 0);
}

// Uses the real watcher instead of drop(), so messages have to be pumped for it to get its turns.
TEST_F(HotFolderInstallation, TheWatcherHandsOverAFileOnlyOnceItIsComplete)
{
    HotFolderFrame& f = start();
    ASSERT_EQ(f.openJob(OpenHotFolder), 1);
    ASSERT_TRUE(f.isWatchingImportFolder());
    const String pending = hot->pendingFolder().plus("slow.MJP");
    // Written bit by bit over several rounds, then left open for writing a while.
    HANDLE writer = CreateFileA(pending.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, nullptr);
    // Others may read the file while it is being written, so being readable does not show that it
    // is complete.
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    // Four pieces 600 ms apart let the file grow for about 2.4 seconds. The 2.5 seconds after that
    // keep its size constant with the handle still open, so a steady size alone must not count as
    // complete either.
    for (const char* piece : {"NEST-", "NC-", "PRINT\r\n", "\r\n"}) {
        WriteFile(writer, piece, DWORD(strlen(piece)), &written, nullptr);
        PumpFor(600);
    }
    PumpFor(2500);
    EXPECT_TRUE(Exists(pending)) << "taken while still open for writing";
    CloseHandle(writer);
    // Looks every 50 ms and stops as soon as the file is filed; the 8 seconds are only the limit
    // for a failing run.
    const DWORD until = GetTickCount() + 8000;
    while (!completed("slow.MJP") && GetTickCount() < until)
        PumpFor(50);
    EXPECT_TRUE(completed("slow.MJP"));
    EXPECT_EQ(ReadBytes(hot->completePath("slow.MJP").c_str()), "NEST-NC-PRINT\r\n\r\n");
}

}  // namespace

namespace {

// Every file below the folder, as paths relative to it.
void ListTree(const String& folder, const std::string& prefix, std::vector<std::string>& into)
{
    CursorList<String> names;
    ListFolder(folder.c_str(), "*", ListFiles | ListFolders, names);
    for (const String& name : names) {
        const String path = folder.plus("/").plusString(name);
        // Folders are listed as well, each before its contents: a folder "a" holding "b.txt" gives
        // "a" and then "a/b.txt".
        into.push_back(prefix + name.c_str());
        if (File(path).isFolder())
            ListTree(path, prefix + name.c_str() + "/", into);
    }
}

// Works by comparing listings from before and after the drops. Each case carries a job name or
// project area that would lead out of PROJECT if it were pasted into a path as it stands: parent
// steps, a drive, a server share, or CON, which Windows reserves for a device.
TEST_F(HotFolderInstallation, HostileJobNamesAndProjectAreasGiveJobsUnderProjectOnly)
{
    HotFolderFrame& f = start();
    ASSERT_EQ(f.openJob(OpenHotFolder), 1);
    ASSERT_TRUE(f.isWatchingImportFolder());
    String project;
    ProgramPaths::pathString(project, PathProject);
    std::vector<std::string> outsideBefore, outsideAfter;
    // The drive that holds the fixture, apart from the PROJECT folder and the hot folder.
    const String drive = folder.withoutSlash();
    // Taken once the watch is running, so whatever the start-up and the making of the hot folders
    // wrote already counts as known.
    ListTree(drive, "", outsideBefore);
    std::vector<std::string> projectBefore;
    ListTree(project, "", projectBefore);

    const std::string straight = (folder / "catalogue/ducts/Round straight.ITM").c_str();
    struct Case {
        const char* file;
        const char* jobName;
        const char* area;
    } cases[] = {
        {"up.TXT", "..\\..\\x", ""},
        {"dots.TXT", "Dots", ".."},
        {"drive.TXT", "Drive", "C:"},
        {"server.TXT", "Server", "\\\\srv\\s"},
        {"device.TXT", "Device", "CON"},
    };
    for (const Case& c : cases) {
        std::string text = "JOBHEADER_START\nJOB_NAME\n" + std::string(c.jobName) + "\n";
        // The area block is written only for the cases that give one; the first case tests the job
        // name alone.
        if (*c.area)
            text += "PROJECTAREA_START\n" + std::string(c.area) + "\nPROJECTAREA_END\n";
        text += "JOBHEADER_END\nITEM_START\nITEMHEADER_START\nITEMFILE\n" + straight +
                "\nQUANTITY\n2\nITEMHEADER_END\nITEM_END\n";
        drop(c.file, text);
        EXPECT_TRUE(completed(c.file)) << c.file;
        EXPECT_FALSE(f.jobIsOpen()) << c.file;
    }
    std::vector<std::string> projectAfter;
    ListTree(project, "", projectAfter);
    std::vector<std::string> jobs;
    // New job files only: in the second listing, not in the first, and ending in .BXJ in either
    // case. Logs and other files that a save may add are left out of the count.
    for (const std::string& path : projectAfter)
        if (std::find(projectBefore.begin(), projectBefore.end(), path) == projectBefore.end() &&
            FileExtension(path.c_str()).equalsNoCase(".BXJ"))
            jobs.push_back(path);
    EXPECT_EQ(jobs.size(), std::size(cases)) << "each drop saved a job of its own inside PROJECT";

    ListTree(drive, "", outsideAfter);
    for (const std::string& path : outsideAfter) {
        const bool known = std::find(outsideBefore.begin(), outsideBefore.end(), path) != outsideBefore.end();
        const String full = drive.plus("/").plus(path.c_str());
        // Positions in String count from 1, so 1 means that the full path begins with the project
        // folder.
        const bool inProject = full.find(project.c_str(), 1, true) == 1;
        // Searching backwards from position 0 can match only at the very start, so
        // "PROCESS/COMPLETE/up.TXT" passes and "x/PROCESS" does not. The test for "backup" below
        // works the same way.
        const bool inHotFolder = path.rfind("PROCESS", 0) == 0;
        const bool expected = known || inProject || inHotFolder || path.rfind("backup", 0) == 0;
        EXPECT_TRUE(expected) << "written outside PROJECT: " << path;
    }
}

// Tagged-text jobs naming a pattern no class makes, by its number and by the shop's item file for it (an
// item of pattern 0, as a damaged or foreign catalogue file holds it): the item is refused by its own
// message, which the log keeps, naming no dimension "?", and the job is still saved and filed.
TEST_F(HotFolderInstallation, AnItemOfAPatternNoClassMakesIsRefusedInTheLogAndTheJobIsFiled)
{
    HotFolderFrame& f = start();
    const String templates = folder / "catalogue/templates/";
    const String itemFile = templates.plus("No pattern.ITM");
    {
        // An existing class given pattern 0, so the file itself can be saved and read; only its
        // pattern has no maker. The item is handed to the JobItem and not deleted here.
        Item* item = MakeItemOfClass(1009, 0);
        ASSERT_NE(item, nullptr);
        JobItem file;
        file.setItem(item);
        ASSERT_TRUE(file.saveToFile(itemFile.c_str(), 0));
    }
    // The catalogue's templates folder, as the item windows answer it from FOLDERS.INI in the program.
    auto& service = TheTaggedTextImportService();
    // The service is shared by the whole process, so its callback is kept here and put back at the
    // end of the test for those that follow.
    const auto importFolder = service.importFolder;
    service.importFolder = [](String& path) {
        path = String(WorkingFolder()).plus("catalogue/templates/");
        return true;
    };
    ASSERT_EQ(f.openJob(OpenHotFolder), 1);
    ASSERT_TRUE(f.isWatchingImportFolder());
    String project;
    ProgramPaths::pathString(project, PathProject);
    const struct {
        const char* file;
        const char* job;
        // The tagged lines that name the item, by pattern number or by file; the rest of the text
        // is the same for both drops, so both ways must end in the same refusal.
        std::string naming;
    } drops[] = {
        {"by-number.TXT", "By number", "PATTERN_NUMBER\n0\n"},
        {"by-file.TXT", "By file", "ITEMFILE\n" + std::string(itemFile.c_str()) + "\n"},
    };
    for (const auto& d : drops) {
        drop(d.file, "JOBHEADER_START\nJOB_NAME\n" + std::string(d.job) + "\nJOBHEADER_END\nITEM_START\n"
                     "ITEMHEADER_START\n" + d.naming + "QUANTITY\n1\nITEMHEADER_END\nDIMS_START\n90\n300\nDIMS_END\n"
                     "ITEM_END\n");
        EXPECT_TRUE(completed(d.file)) << d.file;
        EXPECT_FALSE(f.jobIsOpen()) << d.file;
        const std::string log = completeLog(d.file);
        EXPECT_NE(log.find(DictionaryText(361)), std::string::npos) << d.file << ": the item's own refusal: " << log;
        // Each drop holds a single item and that one is refused, hence 1 of 1.
        EXPECT_NE(log.find("1/1 item(s) added had errors"), std::string::npos) << d.file << ": " << log;
        // The drop gives the dimensions 90 and 300, which no pattern is there to name. The log
        // must not complain about them under a "?".
        EXPECT_EQ(log.find(std::string(DictionaryText(351)) + " ?"), std::string::npos) << d.file << ": " << log;
        std::vector<std::string> saved;
        ListTree(project, "", saved);
        EXPECT_TRUE(std::any_of(saved.begin(), saved.end(), [&](const std::string& path) {
            return path.find(d.job) != std::string::npos && FileExtension(path.c_str()).equalsNoCase(".BXJ");
        })) << d.file << ": the job is saved";
    }
    service.importFolder = importFolder;
}

// A dropped job whose item gives a quantity no count field holds: that item is left out, the others imported,
// and the hot folder's log says which line it was.
TEST_F(HotFolderInstallation, AnItemLeftOutForItsQuantityIsNamedInTheLog)
{
    HotFolderFrame& f = start();
    ASSERT_EQ(f.openJob(OpenHotFolder), 1);
    const std::string straight = (folder / "catalogue/ducts/Round straight.ITM").c_str();
    // Makes eight lines with the quantity on the sixth, a layout on which the line numbers
    // expected below depend.
    auto item = [&](const char* quantity) {
        return "ITEM_START\nITEMHEADER_START\nITEMFILE\n" + straight + "\nQUANTITY\n" + quantity +
               "\nITEMHEADER_END\nITEM_END\n";
    };
    drop("counts.TXT", "JOBHEADER_START\nJOB_NAME\nCounts\nJOBHEADER_END\n" + item("2") +
                           item("99999999999999999999") + item("-5"));
    ASSERT_TRUE(completed("counts.TXT"));
    const std::string log = completeLog("counts.TXT");
    EXPECT_NE(log.find("Line 18, QUANTITY: \"99999999999999999999\""), std::string::npos) << log;
    EXPECT_NE(log.find("Line 26, QUANTITY: \"-5\""), std::string::npos) << log;
    EXPECT_NE(log.find("2 line(s)"), std::string::npos) << log;
}

}  // namespace
