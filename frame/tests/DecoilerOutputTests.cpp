// Command 855 without a frame: the decoiler output action on a host that stands in for it.

#include "frame/FrameActions.h"

#include "foundation/File.h"
#include "nc/tests/DecoilerTestKit.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Runs the decoiler output command against a host that answers from plain fields and counts
// dialogs and forced saves. The fixture points the host at its own job and settings, so whatever a
// test changes there is what the action works on. A test adds items, runs the command, then
// compares the returned status with the host's counters, the recorded messages and plug-in calls,
// and the files on disk. The cases are a job held elsewhere, a job with no work, an earlier
// recorded file, a job name that leads out of the folder, and an unattended run.
class DecoilerHost : public FrameActionHost {
public:
    Job* openJob() override { return job; }
    Window* ownerWindow() override { return nullptr; }
    Window* mdiClient() override { return nullptr; }
    NcFileNaming* sheetNaming() override { return nullptr; }
    NestOptions* nestOptions() override { return nullptr; }
    AutoNestWindow* autoNestWindow() override { return nullptr; }
    void setAutoNestWindow(AutoNestWindow*) override {}
    int autoSaveJob(bool) override { return 1; }
    int saveJob(bool forced) override
    {
        // An unforced save also answers 1 but leaves the counter alone, as autoSaveJob and
        // quickSave do, so saves holds forced saves and nothing else.
        saves += forced ? 1 : 0;
        return 1;
    }
    int quickSave() override { return 1; }
    void refreshJobWindows() override {}
    void refreshItemWindows(const DynPtrArray<JobItem>&, bool) override {}
    JobItem* loadItemFile(const char*) override { return nullptr; }
    void insertIntoActiveItemList(JobItem*, bool) override {}
    int openItemWindow(const ItemWindowRequest&) override { return 0; }
    DecoilerSettings* decoilerSettings() override { return settings; }
    // Plays a user who accepts the proposal: the path is noted but not changed, the sheets are
    // included and 1 is returned. A test can therefore compare dialogPath with the file the job
    // ends up recording.
    int runDecoilerDialog(String& path, int& includeSheets, DecoilerSettings&) override
    {
        ++dialogs;
        dialogPath = path;
        includeSheets = 1;
        return 1;
    }

    Job* job = nullptr;
    DecoilerSettings* settings = nullptr;
    int saves = 0;
    int dialogs = 0;
    String dialogPath;
};

class DecoilerOutputTest : public decoilertest::DecoilerTest {
protected:
    void SetUp() override
    {
        DecoilerTest::SetUp();
        // A job this workstation holds: the output it records may be written.
        job.setLockingEnabled(0);
        host.job = &job;
        host.settings = &settings;
    }
    DecoilerHost host;
    // Built from host, which must stay declared above it because members are constructed in
    // declaration order.
    FrameActions actions{host};
};

void WriteDecoilerTestFile(const String& path, const char* text)
{
    // The stream is a temporary, so the file is flushed and closed when the statement ends and the
    // run finds it complete.
    std::ofstream(path.c_str()) << text;
}

}  // namespace

// A job opened while another holds its lock records no decoiler file: the run says so and writes nothing.
TEST_F(DecoilerOutputTest, AJobAnotherHoldsSendsNothingToTheDecoiler)
{
    // Takes back what SetUp switched off; the assertion on canModify proves that the job is really
    // held before the command runs.
    job.setLockingEnabled(1);
    addItem("S1", 1, Galv, 0, 1000, 1, 0, {{300, {}}});
    ASSERT_EQ(job.canModify(nullptr), 0);
    EXPECT_EQ(actions.runDecoilerOutput(0, false), FrameActionStatus::Failed);
    EXPECT_EQ(host.dialogs, 0);
    EXPECT_EQ(host.saves, 0);
    EXPECT_TRUE(calls().empty()) << "the plug-in was not even loaded";
    EXPECT_TRUE(job.decoilerFile.isEmpty());
}

TEST_F(DecoilerOutputTest, AJobWithoutDecoilerWorkShowsNothingToDoUnderTheCommandsCaption)
{
    // The job has an item, but one excluded from cutting, so the run has nothing to send although
    // the item list is not empty.
    addItem("E1", 1, Galv, 0, 1000, 1, 0, {{300, {}}})->excludedFromCutting = 1;
    EXPECT_EQ(actions.runDecoilerOutput(0, false), FrameActionStatus::NothingToDo);
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages[0].text, TheDictionary().text(682));
    EXPECT_EQ(messages[0].caption, TheDictionary().text(2457));
    EXPECT_EQ(host.dialogs, 0);
    EXPECT_TRUE(calls().empty()) << "the plug-in was not even loaded";
}

// The recorded file is deleted only when it lies in the output folder. The second case begins with
// the folder's own path, yet its ".." leads to the same precious.txt as the first, so comparing
// the beginning of the path would not be enough.
TEST_F(DecoilerOutputTest, ARecordedFileOutsideTheOutputFolderIsDroppedNotDeleted)
{
    addItem("A1", 1, Galv, 0, 1000, 1, 0, {{300, {}}});
    String elsewhere = folder / "elsewhere/";
    CreateDirectoryA(elsewhere.c_str(), nullptr);
    settings.outputFolder = folder / "out";
    CreateDirectoryA(settings.outputFolder.c_str(), nullptr);
    String victim = elsewhere.plus("precious.txt");
    WriteDecoilerTestFile(victim, "keep me\n");
    String earlier = settings.outputFolder.plus("/old.dat");
    WriteDecoilerTestFile(earlier, "old run\n");
    struct Case {
        String recorded;
        bool survives;
    } cases[] = {{victim, true}, {settings.outputFolder.plus("/../elsewhere/precious.txt"), true}, {earlier, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recorded.c_str());
        job.decoilerFile = c.recorded;
        // Set again in each round, because the run before it has replaced the recorded file with
        // its own output.
        job.ownsDecoilerFile = 1;
        EXPECT_EQ(actions.runDecoilerOutput(0, false), FrameActionStatus::Done);
        EXPECT_EQ(FileExists(c.recorded.c_str()), c.survives);
        EXPECT_STREQ(job.decoilerFile.c_str(), host.dialogPath.c_str());
        EXPECT_TRUE(FileExists(job.decoilerFile.c_str()));
    }
    EXPECT_TRUE(FileExists(victim.c_str()));
    EXPECT_EQ(host.dialogs, 3);
}

// The name "..\x" would put the output one level above the folder. The run has to stop before it
// removes the earlier file, otherwise the job would lose that file and gain no new one; the
// message is shown even though the run is unattended.
TEST_F(DecoilerOutputTest, AJobNameThatLeavesTheFolderStopsTheRunWithNothingWrittenOrDeleted)
{
    addItem("A1", 1, Galv, 0, 1000, 1, 0, {{300, {}}});
    job.header.name = "..\\x";
    String recorded = folder / "J100.dat";
    WriteDecoilerTestFile(recorded, "kept\n");
    job.decoilerFile = recorded;
    job.ownsDecoilerFile = 1;
    EXPECT_EQ(actions.runDecoilerOutput(0, true), FrameActionStatus::Failed);
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_NE(messages[0].text.find("..\\x"), std::string::npos);
    EXPECT_TRUE(FileExists(recorded.c_str()));
    EXPECT_TRUE(calls().empty());
}

TEST_F(DecoilerOutputTest, UnattendedRunsOpenNoDialogAndShowNoReport)
{
    addItem("A1", 1, Galv, 0, 1000, 1, 0, {{300, {}}});
    EXPECT_EQ(actions.runDecoilerOutput(1, true), FrameActionStatus::Done);
    EXPECT_EQ(host.dialogs, 0);
    EXPECT_EQ(messages.count(), 0u);
    EXPECT_TRUE(FileExists((folder / "J100.dat").c_str()));
    // A lower bound: further forced saves would not fail the test, fewer than two would.
    EXPECT_GE(host.saves, 2);
}
