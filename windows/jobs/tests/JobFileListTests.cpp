#include "windows/jobs/JobFileList.h"

#include "foundation/File.h"
#include "foundation/tests/TestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A projects folder as other workstations leave it: the lock beside a job or estimate says it is open there.
TEST(JobFileImages, LockMarksFollowTheLockFileBesideTheFile)
{
    struct Case {
        const char* file;
        std::vector<const char*> beside;   // further files in the folder
        int image;
    };
    const Case cases[] = {
        {"Tower.BXJ", {}, JobImageJob},
        {"Tower.BXJ", {"Tower.BXK"}, JobImageLockedJob},
        {"tower.bxj", {"TOWER.BXK"}, JobImageLockedJob},
        {"Survey.ESJ", {}, JobImageEstimate},
        {"Survey.ESJ", {"Survey.ELK"}, JobImageLockedEstimate},
        // Each kind has its own lock: a job's lock says nothing of the estimate of its name, and back.
        {"Survey.ESJ", {"Survey.BXK"}, JobImageEstimate},
        {"Tower.BXJ", {"Tower.ELK"}, JobImageJob},
        // A template is never open for editing: no lock mark whatever lies beside it.
        {"Standard.JOT", {"Standard.BXK", "Standard.ELK"}, JobImageTemplate},
    };
    for (const Case& c : cases) {
        testkit::ScratchFolder projects;
        ASSERT_TRUE(testkit::WriteBytes((projects / c.file).c_str(), "job"));
        for (const char* name : c.beside)
            ASSERT_TRUE(testkit::WriteBytes((projects / name).c_str(), "Another User\r\n"));
        EXPECT_EQ(JobFileImage((projects / c.file).c_str()), c.image) << c.file;
    }
}

TEST(JobFilePatterns, ListAndWatchByTheFileTypes)
{
    struct Case {
        int jobs, estimates;
        const char* list;
        const char* watch;
    };
    const Case cases[] = {
        {1, 1, "*.ESJ; *.BXJ; *.JOT", "*.ESJ; *.ELK; *.BXJ; *.BXK; *.JOT; *.LNK"},
        {0, 1, "*.ESJ; *.JOT", "*.ESJ; *.ELK; *.JOT; *.LNK"},
        {1, 0, "*.BXJ; *.JOT", "*.BXJ; *.BXK; *.JOT; *.LNK"},
        {0, 0, "", ""},
    };
    for (const Case& c : cases) {
        const JobFilePatterns patterns = JobFilePatternsFor(c.jobs, c.estimates);
        EXPECT_STREQ(patterns.list.c_str(), c.list) << c.jobs << c.estimates;
        EXPECT_STREQ(patterns.watch.c_str(), c.watch) << c.jobs << c.estimates;
    }
}

TEST(JobFileLocks, LockPathByKind)
{
    EXPECT_STREQ(JobFileLockPath("C:/Projects/North/Tower.BXJ").c_str(), "C:/Projects/North/Tower.BXK");
    EXPECT_STREQ(JobFileLockPath("C:/Projects/North/Survey.esj").c_str(), "C:/Projects/North/Survey.ELK");
    EXPECT_STREQ(JobFolderPath("C:\\Projects\\North").c_str(), "C:/Projects/North/");
}

}  // namespace
