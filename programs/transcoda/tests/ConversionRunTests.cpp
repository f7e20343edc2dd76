// The worker over a job list: progress codes, conflict policies and the conflict dialog's answers, scripted.

#include "programs/transcoda/ConversionEngine.h"

#include "EngineTestKit.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <utility>

namespace transcoda {
namespace {

using testkit::ReadBytes;
using testkit::ScratchFolder;
using testkit::WriteBytes;

// The scripted host returns this text for IDS_CONVERSION_FAILED, and the run puts it in
// job.results where a converted file would have its target name. Host and expectations share the
// constant, so they cannot drift apart.
const std::wstring Failed = L"转换失败";

// The defaults make an answer count for one conflict. Only a test that passes similarCases as true
// lets it settle the later ones too.
ConflictAnswer Answer(ConflictChoice choice, bool similarCases = false, std::wstring separator = {},
                      std::wstring targetPath = {})
{
    return {choice, similarCases, std::move(separator), std::move(targetPath)};
}

// The progress dialog and the conflict dialog, answering from a script.
class ScriptedHost : public ConversionHost {
public:
    // Calls in the order they arrive. Tests compare the whole sequence, so an extra, missing or
    // misplaced progress call fails them.
    std::vector<std::pair<ProgressCode, std::size_t>> codes;
    std::vector<ConflictQuestion> questions;
    // Taken from the front, one per dialog. An answer left over after a run means that an expected
    // question was never asked.
    std::deque<ConflictAnswer> answers;
    std::deque<bool> cancelAnswers;
    int cancelQuestions = 0;
    std::function<void(std::size_t)> onFileStarted; // the user-interface thread, between files
    std::function<void()> onConflict;               // the user, while the dialog is open

    void progress(ProgressCode code, std::size_t value) override
    {
        codes.emplace_back(code, value);
        // An empty std::function throws when called, so a test that sets no callback depends on
        // this check.
        if (code == ProgressCode::FileStarted && onFileStarted)
            onFileStarted(value);
    }
    bool confirmCancel() override
    {
        ++cancelQuestions;
        // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
        // function that returns one. The check after it is still needed, since front() on an empty
        // deque is undefined; answering true lets the run end.
        EXPECT_FALSE(cancelAnswers.empty()) << "cancel question not in the script";
        if (cancelAnswers.empty())
            return true;
        const bool answer = cancelAnswers.front();
        cancelAnswers.pop_front();
        return answer;
    }
    ConflictAnswer runConflictDialog(const ConflictQuestion& question) override
    {
        questions.push_back(question);
        // Called before the answer is taken, so a test can change the disk while the dialog is
        // "open" and have the answer act on the new state.
        if (onConflict)
            onConflict();
        EXPECT_FALSE(answers.empty()) << "conflict dialog not in the script";
        // Abort ends the run. Falling back to Retry could bring the same question again without
        // end.
        if (answers.empty())
            return Answer(ConflictChoice::Abort);
        const ConflictAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::wstring text(int id) override
    {
        // The first %s takes the path and the second the cause. Tests compare a message up to the
        // second one, as the cause is the system's wording. An id that is not listed makes at()
        // throw.
        static const std::map<int, std::wstring> texts = {
            {IDS_CREATE_ERROR, L"新建文件 \"%s\" \n时发生错误: %s"},
            {IDS_OPEN_ERROR, L"打开文件 \"%s\" \n时发生错误: %s"},
            {IDS_ACCESS_ERROR, L"存取文件 \"%s\" \n时发生错误: %s"},
            {IDS_CONVERSION_FAILED, Failed},
        };
        return texts.at(id);
    }
};

// Sources a.txt, b.txt, c.txt in src, targets of the same names in out.
class ConversionRunTests : public testing::Test {
protected:
    ConversionRunTests()
    {
        // Both folders must exist before the run: WriteBytes puts the sources into src, and a
        // target in a missing folder counts as a failure of its own kind.
        CreateDirectoryW((folder / L"src").c_str(), nullptr);
        CreateDirectoryW((folder / L"out").c_str(), nullptr);
        for (const wchar_t* name : {L"a.txt", L"b.txt", L"c.txt"}) {
            WriteBytes(source(name), "\xB0\xEA\r\n");
            // A job is one string, source path and target path with a semicolon between them.
            // Tests that replace an entry must keep this form.
            job.jobs.push_back(source(name) + L";" + target(name));
        }
    }

    std::wstring source(const std::wstring& name) const { return folder / (L"src\\" + name); }
    std::wstring target(const std::wstring& name) const { return folder / (L"out\\" + name); }
    // The return value is 0 for cancelled and aborted runs and for runs with failed files as well.
    // What became of a file shows only in job.results.
    void run() { EXPECT_EQ(RunConversionJobs(job, host), 0); }
    // The progress dialog's Cancel button, pressed while the file is being announced.
    void pressCancelAtFile(std::size_t file)
    {
        // Runs inside the host's progress call for FileStarted, so the flag is set after the file
        // is announced and before it is converted. Assigning a new ScriptedHost drops the
        // callback.
        host.onFileStarted = [this, file](std::size_t index) {
            if (index == file)
                job.cancelRequested = true;
        };
    }

    ScratchFolder folder;
    ConversionJob job;
    ScriptedHost host;
};

// What the fixture's sources become. No test here sets a conversion type, so this holds for the
// type a new ConversionJob starts with.
const std::string ConvertedGuo = "\xB9\xFA\r\n";

TEST_F(ConversionRunTests, AnEmptyListStartsAndEnds)
{
    job.jobs.clear();
    run();
    // The outer parentheses are needed: the preprocessor does not group by braces, and the commas
    // in the list would split it into several macro arguments.
    EXPECT_EQ(host.codes, (decltype(host.codes){{ProgressCode::RunStarted, 0}, {ProgressCode::RunEnded, 0}}));
    EXPECT_TRUE(job.results.empty());
}

TEST_F(ConversionRunTests, ConvertsEveryFileAndReportsEachOne)
{
    run();
    // RunStarted carries the number of jobs, FileStarted the index of the file counted from 0, and
    // RunEnded 0.
    EXPECT_EQ(host.codes, (decltype(host.codes){{ProgressCode::RunStarted, 3},
                                                {ProgressCode::FileStarted, 0},
                                                {ProgressCode::FileStarted, 1},
                                                {ProgressCode::FileStarted, 2},
                                                {ProgressCode::RunEnded, 0}}));
    // Results hold the target's bare file name, without its folder, in job order.
    EXPECT_EQ(job.results, (std::vector<std::wstring>{L"a.txt", L"b.txt", L"c.txt"}));
    EXPECT_EQ(ReadBytes(target(L"c.txt")), ConvertedGuo);
    EXPECT_TRUE(host.questions.empty());
}

// The policy and choice matrix: targets a.txt and b.txt exist beforehand; the dialog answers from the script.
struct PolicyCase {
    const char* what;
    ConflictPolicy policy;
    // For NewName the target path is a bare name here; the loop puts the scratch out folder in
    // front of it.
    std::vector<ConflictAnswer> answers;
    // One entry per file the run got to, so an abort at the first file leaves a single one.
    std::vector<std::wstring> results;
    std::size_t questions;
    std::vector<std::wstring> outFolder; // the names in out afterwards
};

TEST_F(ConversionRunTests, PoliciesAndConflictAnswers)
{
    // Example, "ask, overwrite once": a.txt exists, the first question is answered with Overwrite
    // and the result is a.txt; b.txt exists, the second is answered with Ignore and the result is
    // Failed; c.txt has no target yet and is converted without a question. That makes 2 questions.
    const PolicyCase cases[] = {
        {"overwrite", ConflictPolicy::Overwrite, {}, {L"a.txt", L"b.txt", L"c.txt"}, 0, {L"a.txt", L"b.txt", L"c.txt"}},
        {"skip", ConflictPolicy::Skip, {}, {Failed, Failed, L"c.txt"}, 0, {L"a.txt", L"b.txt", L"c.txt"}},
        {"auto-rename", ConflictPolicy::AutoRename, {}, {L"a_1.txt", L"b_1.txt", L"c.txt"}, 0,
         {L"a.txt", L"a_1.txt", L"b.txt", L"b_1.txt", L"c.txt"}},
        {"ask, overwrite once", ConflictPolicy::Ask,
         {Answer(ConflictChoice::Overwrite), Answer(ConflictChoice::Ignore)},
         {L"a.txt", Failed, L"c.txt"}, 2, {L"a.txt", L"b.txt", L"c.txt"}},
        {"ask, overwrite for similar cases", ConflictPolicy::Ask,
         {Answer(ConflictChoice::Overwrite, true)},
         {L"a.txt", L"b.txt", L"c.txt"}, 1, {L"a.txt", L"b.txt", L"c.txt"}},
        {"ask, rename automatically with the dialog's separator", ConflictPolicy::Ask,
         {Answer(ConflictChoice::AutoRename, false, L"-"), Answer(ConflictChoice::Ignore)},
         {L"a-1.txt", Failed, L"c.txt"}, 2, {L"a-1.txt", L"a.txt", L"b.txt", L"c.txt"}},
        {"ask, rename automatically for similar cases", ConflictPolicy::Ask,
         {Answer(ConflictChoice::AutoRename, true, L"-")},
         {L"a-1.txt", L"b-1.txt", L"c.txt"}, 1, {L"a-1.txt", L"a.txt", L"b-1.txt", L"b.txt", L"c.txt"}},
        {"ask, new name", ConflictPolicy::Ask,
         {Answer(ConflictChoice::NewName, false, L"", L"new.txt"), Answer(ConflictChoice::Ignore, true)},
         {L"new.txt", Failed, L"c.txt"}, 2, {L"a.txt", L"b.txt", L"c.txt", L"new.txt"}},
        {"ask, abort", ConflictPolicy::Ask, {Answer(ConflictChoice::Abort)}, {Failed}, 1, {L"a.txt", L"b.txt"}},
        {"ask, ignore for similar cases", ConflictPolicy::Ask,
         {Answer(ConflictChoice::Ignore, true)},
         {Failed, Failed, L"c.txt"}, 1, {L"a.txt", L"b.txt", L"c.txt"}},
        {"ask, an unknown answer retries", ConflictPolicy::Ask,
         {Answer(ConflictChoice(7)), Answer(ConflictChoice::Retry), Answer(ConflictChoice::Ignore, true)},
         {Failed, Failed, L"c.txt"}, 3, {L"a.txt", L"b.txt", L"c.txt"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Targets of the row before would change this one: with a_1.txt still there, auto-rename
        // would go on to a_2.txt.
        for (const auto& name : folder.list(L"out"))
            DeleteFileW(target(name).c_str());
        WriteBytes(target(L"a.txt"), "old a");
        WriteBytes(target(L"b.txt"), "old b");
        job.results.clear();
        // Policy and separator must be set anew for each row, because an answer for similar cases
        // overwrites both in the job.
        job.policy = c.policy;
        job.separator = L"_";
        host = ScriptedHost();
        for (auto answer : c.answers) {
            if (answer.choice == ConflictChoice::NewName)
                answer.targetPath = target(answer.targetPath);
            host.answers.push_back(answer);
        }
        run();
        EXPECT_EQ(job.results, c.results);
        EXPECT_EQ(host.questions.size(), c.questions);
        // Together with the host's failure on an unscripted question, this shows that script and
        // run match exactly.
        EXPECT_TRUE(host.answers.empty());
        EXPECT_EQ(folder.list(L"out"), c.outFolder);
        // An existing target under the ask policy offers Overwrite and Rename; it names the target as built.
        for (const auto& question : host.questions) {
            EXPECT_TRUE(question.showConflictButtons);
            // rfind with position 0 can match only at the start, so this is a "starts with" test.
            EXPECT_EQ(question.message.rfind(L"新建文件 \"" + question.targetPath + L"\" \n时发生错误: ", 0), 0u);
            // The fixed text around the path is 16 characters long, 6 before it and 10 after it. A
            // longer message therefore has a cause at its end.
            EXPECT_GT(question.message.size(), question.targetPath.size() + 16);
        }
        // Only a result of a.txt itself means that the old target was replaced. After a rename, a
        // new name or a failure it must still hold its old bytes.
        const bool aWritten = c.results[0] == L"a.txt";
        EXPECT_EQ(ReadBytes(target(L"a.txt")), aWritten ? ConvertedGuo : "old a");
    }
}

TEST_F(ConversionRunTests, TheRunsChoicesStayInTheJob)
{
    WriteBytes(target(L"a.txt"), "old a");
    host.answers = {Answer(ConflictChoice::AutoRename, true, L"~")};
    run();
    EXPECT_EQ(job.policy, ConflictPolicy::AutoRename);
    EXPECT_EQ(job.separator, L"~");
    // The question shows the separator in force when it was asked, before the answer changed it to
    // "~".
    EXPECT_EQ(host.questions.at(0).separator, L"_");
}

TEST_F(ConversionRunTests, RetryConvertsOnceTheUserHasMadeRoom)
{
    WriteBytes(target(L"a.txt"), "old a");
    // One Retry is enough because the target is deleted while the dialog is open. Were it still
    // there, a second question would find the script empty and fail the test.
    host.answers = {Answer(ConflictChoice::Retry)};
    host.onConflict = [&] { DeleteFileW(target(L"a.txt").c_str()); };
    run();
    EXPECT_EQ(job.results, (std::vector<std::wstring>{L"a.txt", L"b.txt", L"c.txt"}));
    EXPECT_EQ(ReadBytes(target(L"a.txt")), ConvertedGuo);
}

TEST_F(ConversionRunTests, UnreadableSourcesAndUnwritableTargetsAskWithoutConflictButtons)
{
    // Even under the overwrite and auto-rename policies; the skip policy records them without asking.
    DeleteFileW(source(L"a.txt").c_str());
    // The slash binds tighter than the plus, so the folder path is built first and then appended.
    // The source of this job is fine; only its target folder is missing.
    job.jobs[1] = source(L"b.txt") + L";" + folder / L"none\\b.txt";
    for (auto policy :
         {ConflictPolicy::Overwrite, ConflictPolicy::Ask, ConflictPolicy::AutoRename, ConflictPolicy::Skip}) {
        SCOPED_TRACE(int(policy));
        job.policy = policy;
        job.results.clear();
        host = ScriptedHost();
        // Without similarCases, the first Ignore must not silence the second failure, so two
        // answers are needed.
        if (policy != ConflictPolicy::Skip)
            host.answers = {Answer(ConflictChoice::Ignore), Answer(ConflictChoice::Ignore)};
        run();
        EXPECT_EQ(job.results, (std::vector<std::wstring>{Failed, Failed, L"c.txt"}));
        if (policy == ConflictPolicy::Skip) {
            EXPECT_TRUE(host.questions.empty());
            continue;
        }
        // ASSERT, since the lines below index both questions.
        ASSERT_EQ(host.questions.size(), 2u);
        EXPECT_FALSE(host.questions[0].showConflictButtons);
        EXPECT_EQ(host.questions[0].message.rfind(L"打开文件 \"" + source(L"a.txt") + L"\" \n时发生错误: ", 0), 0u);
        EXPECT_FALSE(host.questions[1].showConflictButtons);
        EXPECT_EQ(host.questions[1].message.rfind(L"存取文件 \"" + folder / L"none\\b.txt" + L"\" \n时发生错误: ", 0), 0u);
        // With c.txt left in place, the next policy would meet a real conflict: Ask would put a
        // third question and Skip would fail the file. The Skip round leaves before this line,
        // which does no harm as it is the last.
        DeleteFileW(target(L"c.txt").c_str());
    }
}

TEST_F(ConversionRunTests, AutoRenameWithEveryNameTakenFailsTheFile)
{
    WriteBytes(target(L"a.txt"), "old a");
    // Takes a_1.txt to a_999.txt, the whole range of numbers that auto-rename tries. Empty files
    // do, since only the name matters.
    for (int n = 1; n <= 999; ++n)
        WriteBytes(target(L"a_" + std::to_wstring(n) + L".txt"), "");
    job.policy = ConflictPolicy::AutoRename;
    run();
    EXPECT_EQ(job.results, (std::vector<std::wstring>{Failed, L"b.txt", L"c.txt"}));
    // Running out of names fails the file without a dialog, and the run goes on with b.txt.
    EXPECT_TRUE(host.questions.empty());
}

TEST_F(ConversionRunTests, DeclinedCancelGoesOn)
{
    pressCancelAtFile(1);
    host.cancelAnswers = {false};
    run();
    EXPECT_EQ(host.cancelQuestions, 1);
    // The run clears the flag after a refusal. If it stayed set, the question would come again at
    // the next file and find no scripted answer.
    EXPECT_FALSE(job.cancelRequested);
    EXPECT_EQ(host.codes, (decltype(host.codes){{ProgressCode::RunStarted, 3},
                                                {ProgressCode::FileStarted, 0},
                                                {ProgressCode::FileStarted, 1},
                                                {ProgressCode::CancelDeclined, 0},
                                                {ProgressCode::FileStarted, 2},
                                                {ProgressCode::RunEnded, 0}}));
    // The file at which cancel was declined is still converted, not skipped.
    EXPECT_EQ(job.results, (std::vector<std::wstring>{L"a.txt", L"b.txt", L"c.txt"}));
}

TEST_F(ConversionRunTests, ConfirmedCancelEndsTheRunBeforeTheFile)
{
    pressCancelAtFile(1);
    host.cancelAnswers = {true};
    run();
    EXPECT_EQ(host.codes.back(), std::make_pair(ProgressCode::RunEnded, std::size_t(0)));
    // The file that was announced but not begun gets no result at all, not even a failed one.
    EXPECT_EQ(job.results, (std::vector<std::wstring>{L"a.txt"}));
    EXPECT_EQ(folder.list(L"out"), (std::vector<std::wstring>{L"a.txt"}));
}

} // namespace
} // namespace transcoda
