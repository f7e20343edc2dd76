// Two programs at once: the lock files are the only exclusion between users, so these tests run this test
// program again as second and third processes (the helper tests below, left out of ordinary runs) on one
// shared folder.

#include "jobs/tests/JobRecordKit.h"

#include "jobs/Job.h"
#include "jobs/JobHeader.h"

#include <windows.h>

#include <fstream>
#include <set>
#include <string>

namespace jobtest {
namespace {

constexpr const char* JobHelperFolderVariable = "JOB_HELPER_FOLDER";
constexpr const char* JobHelperOutputVariable = "JOB_HELPER_OUTPUT";

std::string HelperEnvironment(const char* name)
{
    char value[MAX_PATH] = {};
    GetEnvironmentVariableA(name, value, MAX_PATH);
    return value;
}

class JobProcessTest : public JobRecordTest {
protected:
    void SetUp() override
    {
        JobRecordTest::SetUp();
        const std::string shared = HelperEnvironment(JobHelperFolderVariable);
        if (!shared.empty())
            UseFolder(shared.c_str());
        TheProgramPaths().addPath(PathProject, databaseFolder().c_str());
    }
    String databaseFolder() const
    {
        String folder;
        ProgramPaths::pathString(folder, PathDatabase);
        return folder;
    }
    // This program again, running one helper test on this test's folder; answers the process handle.
    HANDLE startHelper(const char* test, const std::string& output) const
    {
        char self[MAX_PATH] = {};
        GetModuleFileNameA(nullptr, self, MAX_PATH);
        std::string command = std::string("\"") + self + "\" --gtest_also_run_disabled_tests --gtest_filter=JobProcessTest.DISABLED_" + test;
        SetEnvironmentVariableA(JobHelperFolderVariable, databaseFolder().c_str());
        SetEnvironmentVariableA(JobHelperOutputVariable, output.c_str());
        STARTUPINFOA startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION process{};
        BOOL started = CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process);
        SetEnvironmentVariableA(JobHelperFolderVariable, nullptr);
        SetEnvironmentVariableA(JobHelperOutputVariable, nullptr);
        if (!started)
            return nullptr;
        CloseHandle(process.hThread);
        return process.hProcess;
    }
    static void Finish(HANDLE process)
    {
        ASSERT_NE(process, nullptr);
        EXPECT_EQ(WaitForSingleObject(process, 120000), WAIT_OBJECT_0);
        DWORD code = 1;
        GetExitCodeProcess(process, &code);
        EXPECT_EQ(code, 0u);
        CloseHandle(process);
    }
    static std::vector<int> Numbers(const std::string& path)
    {
        std::vector<int> numbers;
        std::ifstream in(path);
        for (int n; in >> n;)
            numbers.push_back(n);
        return numbers;
    }
};

TEST_F(JobProcessTest, TwoProcessesNeverTakeOneEstimateNumber)
{
    const std::string first = std::string(databaseFolder().c_str()) + "/first.txt";
    const std::string second = std::string(databaseFolder().c_str()) + "/second.txt";
    HANDLE a = startHelper("TakeFiftyEstimateNumbers", first);
    HANDLE b = startHelper("TakeFiftyEstimateNumbers", second);
    Finish(a);
    Finish(b);
    std::vector<int> all = Numbers(first);
    const std::vector<int> other = Numbers(second);
    EXPECT_EQ(all.size(), 50u);
    EXPECT_EQ(other.size(), 50u);
    all.insert(all.end(), other.begin(), other.end());
    const std::set<int> distinct(all.begin(), all.end());
    EXPECT_EQ(distinct.size(), 100u);
    EXPECT_EQ(*distinct.begin(), 1);
    EXPECT_EQ(*distinct.rbegin(), 100);
    // For configparser: the file as the two processes left it.
    String kept(BINARY_DIR "/jobs/estimate/");
    File(kept).createFolder();
    CopyFileA(databaseFolder().plus("/ESTIMATE.INI").c_str(), kept.plus("ESTIMATE.INI").c_str(), FALSE);
}

TEST_F(JobProcessTest, DISABLED_TakeFiftyEstimateNumbers)
{
    std::ofstream out(HelperEnvironment(JobHelperOutputVariable));
    JobHeader header;
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(header.takeEstimateNumber(nullptr), 1);
        out << header.estimateNumber << "\n";
    }
}

TEST_F(JobProcessTest, ASecondProcessGetsNoLockOnAnOpenJob)
{
    Job job;
    job.createNew(databaseFolder().c_str(), "SHARED", 0);
    ASSERT_EQ(job.saveToOwnPath(nullptr), 1);
    ASSERT_EQ(job.canModify(nullptr), 1);
    const std::string result = std::string(databaseFolder().c_str()) + "/lock.txt";
    Finish(startHelper("OpenTheSharedJob", result));
    const std::vector<int> answers = Numbers(result);
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0], 1) << "the job opens";
    EXPECT_EQ(answers[1], 0) << "but may not be changed";
    EXPECT_GE(answers[2], 2900) << "after waiting for the lock, in ms";
    EXPECT_EQ(job.canModify(nullptr), 1);
}

TEST_F(JobProcessTest, DISABLED_OpenTheSharedJob)
{
    std::ofstream out(HelperEnvironment(JobHelperOutputVariable));
    Job job;
    const DWORD start = GetTickCount();
    const int loaded = job.load(nullptr, databaseFolder().plus("/SHARED.BXJ").c_str());
    const DWORD waited = GetTickCount() - start;
    out << loaded << "\n" << job.canModify(nullptr) << "\n" << waited << "\n";
}

} // namespace
} // namespace jobtest
