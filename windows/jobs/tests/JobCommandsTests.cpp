#include "windows/jobs/JobFileList.h"
#include "windows/jobs/JobWindow.h"
#include "windows/jobs/SaveJobAsDialog.h"

#include "controls/tests/ControlHost.h"
#include "database/Database.h"
#include "jobs/Job.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/ShellOperation.h"
#include "foundation/tests/TestKit.h"
#include "framework/MessageBox.h"
#include "framework/tests/ModalScript.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

namespace {

// The shell's delete as the commands hand it over: the paths recorded, the files removed as the shell would.
std::vector<std::string>& Handed()
{
    static std::vector<std::string> paths;
    return paths;
}

int RecordDelete(SHFILEOPSTRUCTA* operation)
{
    for (const char* p = operation->pFrom; p && *p; p += std::strlen(p) + 1) {
        Handed().push_back(p);
        DeleteFileA(p);
    }
    return 0;
}

// Nobody at the boxes: each Yes/No question answers Yes (once for all where it offers that), and what they
// said is kept.
struct JobCommands : ::testing::Test {
    void SetUp() override
    {
        ControlHostApp();
        OpenTestDictionary();
        Handed().clear();
        previousRunner = SetShellOperationRunner(&RecordDelete);
        SetUnattended(true, &boxes);
    }
    void TearDown() override
    {
        SetUnattended(false, nullptr);
        SetShellOperationRunner(previousRunner);
    }
    // How many boxes answered themselves with the label.
    int answered(int answer) const
    {
        const std::string text(boxes.c_str());
        const std::string label = std::string("(") + AutomaticAnswerLabel(answer) + ")";
        int n = 0;
        for (size_t at = text.find(label); at != std::string::npos; at = text.find(label, at + 1))
            ++n;
        return n;
    }
    String job(const char* name)
    {
        const String path = projects / name;
        EXPECT_TRUE(testkit::WriteBytes(path.c_str(), "job"));
        return path;
    }
    static void lockElsewhere(const String& path)
    {
        ASSERT_TRUE(testkit::WriteBytes(JobFileLockPath(path.c_str()).c_str(), "Another User\r\n"));
    }

    testkit::ScratchFolder projects;
    String boxes;
    ShellOperationRunner previousRunner = nullptr;
};

TEST_F(JobCommands, DeleteLeavesTheFileOpenElsewhereAndAsksOnceForTheOthers)
{
    CursorList<String> paths;
    for (const char* name : {"North.BXJ", "South.BXJ", "Survey.ESJ"})
        paths.insertAt(job(name));
    lockElsewhere(paths.at(1));

    EXPECT_EQ(DeleteJobFiles(nullptr, paths), 2);
    EXPECT_EQ(answered(IDYES), 1) << boxes.c_str();
    ASSERT_EQ(Handed().size(), 2u);
    EXPECT_FALSE(FileExists(paths.at(0).c_str()));
    EXPECT_FALSE(FileExists(paths.at(2).c_str()));
    // The file open elsewhere and its holder's lock are as they were; no lock of ours is left.
    EXPECT_TRUE(FileExists(paths.at(1).c_str()));
    EXPECT_EQ(testkit::ReadBytes(JobFileLockPath(paths.at(1).c_str()).c_str()), "Another User\r\n");
    EXPECT_FALSE(FileExists(JobFileLockPath(paths.at(0).c_str()).c_str()));
    EXPECT_FALSE(FileExists(JobFileLockPath(paths.at(2).c_str()).c_str()));
}

TEST_F(JobCommands, DeleteOfOnlyLockedFilesSaysSoAndDeletesNothing)
{
    CursorList<String> paths;
    paths.insertAt(job("North.BXJ"));
    lockElsewhere(paths.at(0));
    EXPECT_EQ(DeleteJobFiles(nullptr, paths), 0);
    EXPECT_EQ(answered(IDOK), 1) << boxes.c_str();
    EXPECT_TRUE(Handed().empty());
    EXPECT_TRUE(FileExists(paths.at(0).c_str()));
}

TEST_F(JobCommands, BreakingFiveLocksWithYesToAllAsksOnce)
{
    CursorList<String> paths;
    for (const char* name : {"A.BXJ", "B.BXJ", "C.ESJ", "D.BXJ", "E.BXJ"}) {
        paths.insertAt(job(name));
        lockElsewhere(paths.at(paths.count() - 1));
    }
    // A file without a lock is passed over without a question.
    paths.insertAt(job("Free.BXJ"));

    EXPECT_EQ(BreakJobLocks(nullptr, paths), 5);
    EXPECT_EQ(answered(IDYES), 1) << boxes.c_str();
    for (int i = 0; i < paths.count(); ++i)
        EXPECT_FALSE(FileExists(JobFileLockPath(paths.at(i).c_str()).c_str())) << paths.at(i).c_str();
    // The question names the holder from the lock's first line.
    EXPECT_NE(std::string(boxes.c_str()).find("Another User"), std::string::npos) << boxes.c_str();
}

}  // namespace

namespace {

// A job file read for editing takes its records into a database of its own: the shop's database is current
// again afterwards on every road out, a refused or failed edit too.
TEST_F(JobCommands, TheScratchDatabaseGoesAndTheCurrentOneComesBack)
{
    Database& shop = GetDatabase();
    {
        ScratchDatabase scratch;
        EXPECT_EQ(&GetDatabase(), &scratch.database());
        EXPECT_NE(&GetDatabase(), &shop);
        const String damaged = job("Damaged.BXJ");
        Job read;
        bool readOnly = false;
        // An unreadable file is refused, and the job left empty.
        EXPECT_EQ(ReadJobForEdit(read, damaged.c_str(), readOnly), 0);
        EXPECT_EQ(read.opened, 0);
    }
    EXPECT_EQ(&GetDatabase(), &shop);
    EXPECT_FALSE(FileExists(JobFileLockPath((projects / "Damaged.BXJ").c_str()).c_str()));
}

}  // namespace

namespace {

TEST_F(JobCommands, SaveAsOntoAJobOpenElsewhereIsRefusedBeforeTheOverwriteQuestion)
{
    const String copy = job("Copy of North.BXJ");
    lockElsewhere(copy);
    Job north;
    north.createNew(projects.withoutSlash().c_str(), "North", 0);
    north.setFileName(copy.c_str());
    EXPECT_EQ(SaveJobCopy(nullptr, north), 0);
    EXPECT_EQ(answered(IDOK), 1) << boxes.c_str();
    EXPECT_EQ(answered(IDYES), 0) << boxes.c_str();
    // An error that says what did not happen: the copy was not saved (nothing was deleted is another's).
    const std::string refusal = std::string(DictionaryText(290)) + ": " + DictionaryText(3596) + "\n\n" +
                                DictionaryText(10603) + " (";
    EXPECT_NE(std::string(boxes.c_str()).find(refusal), std::string::npos) << boxes.c_str();
    EXPECT_EQ(std::string(boxes.c_str()).find(DictionaryText(1729)), std::string::npos) << boxes.c_str();
    EXPECT_EQ(testkit::ReadBytes(copy.c_str()), "job");
    north.reset();
}

TEST_F(JobCommands, SaveAsOntoAFreeJobAsksAndWrites)
{
    const String copy = job("Copy of North.BXJ");
    Job north;
    north.createNew(projects.withoutSlash().c_str(), "North", 0);
    north.setFileName(copy.c_str());
    EXPECT_EQ(SaveJobCopy(nullptr, north), 1);
    EXPECT_EQ(answered(IDYES), 1) << boxes.c_str();
    // The command's own question, as the frame's Save Job As asks it: of the job file, not of a remnant.
    const std::string question = std::string(DictionaryText(779)) + ": " + DictionaryText(782) + "\n\n" +
                                 DictionaryText(10602) + "? (";
    EXPECT_NE(std::string(boxes.c_str()).find(question), std::string::npos) << boxes.c_str();
    EXPECT_EQ(std::string(boxes.c_str()).find(DictionaryText(458)), std::string::npos) << boxes.c_str();
    EXPECT_NE(testkit::ReadBytes(copy.c_str()), "job");
    north.reset();
}

}  // namespace
