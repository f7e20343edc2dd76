// The job document: numbering per revision, item defaults, the header's path rules and NC ranges, locks
// and default names.

#include "jobs/tests/JobRecordKit.h"
#include "jobs/tests/JobTestSheet.h"

#include "database/Setup.h"
#include "foundation/CommonTexts.h"
#include "jobs/EditLock.h"
#include "jobs/Job.h"
#include "jobs/JobHeader.h"
#include "tables/machines/Machine.h"

namespace jobtest {
namespace {

// Runs the job document against real folders and files. The fixture gives the tests a project
// folder registered under PathProject, which name and lock paths are worked out from, and helpers
// that read back the two places an item's number is kept. Each revision holds a list of numbers
// parallel to job.items, while sequenceNumber on the item shows the number in the current
// revision. Tests therefore call setCurrentRevision before they read Sequence, but may read
// Numbers for any revision at any time.
class JobDocumentTest : public JobRecordTest {
protected:
    // The base set-up comes first, then the folder is made on disk before its path is registered,
    // so that jobs and lock files can be written there.
    void SetUp() override
    {
        JobRecordTest::SetUp();
        TestSheet::Register();
        File(project().plus("/")).createFolder();
        TheProgramPaths().addPath(PathProject, project().c_str());
    }
    // No trailing slash, so callers add one where they build a file path or create the folder.
    String project() const { return file("PROJECT"); }
    // With wanted left at 0 the job picks the number when the item is added; any other value asks
    // for that number.
    static JobItem* NumberedItem(const char* number, int wanted = 0)
    {
        JobItem* item = new JobItem;
        item->itemNumber = number;
        item->sequenceNumber = wanted;
        return item;
    }
    // One entry per item in the order of job.items, 0 where the item has no number in that
    // revision. The copy to int lets the result be compared with a plain vector of int.
    static std::vector<int> Numbers(const Job& job, int revision)
    {
        const std::vector<int32_t>& list = job.revisions.at(revision)->itemNumbers;
        return std::vector<int>(list.begin(), list.end());
    }
    // Follows the order of job.items, not the order of the numbers, so an item added last with
    // number 3 shows its 3 at the end.
    static std::vector<int> Sequence(const Job& job)
    {
        std::vector<int> out;
        for (const JobItem* item : job.items)
            out.push_back(item->sequenceNumber);
        return out;
    }
};

TEST(JobNumbers, IncrementItemNumberTable)
{
    // Only the digits at the end count, and their width is kept: A009 plus 1 becomes A010 and
    // answers 10. Text without digits gets the number appended, as ABC becomes ABC1, and a delta
    // of 0 just reads the number.
    struct Case {
        const char* text;
        int delta;
        const char* after;
        int answer;
    } cases[] = {
        {"A001", 1, "A002", 2}, {"A009", 1, "A010", 10}, {"A099", 1, "A100", 100}, {"ABC", 1, "ABC1", 1},
        {"12", 0, "12", 12},    {"AB-17", 0, "AB-17", 17}, {"", 1, "1", 1},       {"X000", 1, "X001", 1},
    };
    for (const Case& c : cases) {
        // The call changes its text in place, so each case works on its own copy.
        String text(c.text);
        EXPECT_EQ(IncrementItemNumber(text, c.delta), c.answer) << c.text;
        EXPECT_STREQ(text.c_str(), c.after) << c.text;
    }
}

TEST_F(JobDocumentTest, AddingNumbersPerRevisionAndShiftsLaterNumbers)
{
    Job job;
    // With locking off the job can be changed without a lock file; the lock test covers the other
    // case.
    job.setLockingEnabled(0);
    job.reset();
    for (int i = 0; i < 5; ++i)
        job.addItem(NumberedItem("N"), false, false);
    EXPECT_EQ(Sequence(job), (std::vector<int>{1, 2, 3, 4, 5}));
    // Number 3 is taken, so 3, 4 and 5 move up to 4, 5 and 6. The new item still goes to the end
    // of the list, and the next free number becomes 7.
    job.addItem(NumberedItem("W", 3), false, false);
    EXPECT_EQ(Sequence(job), (std::vector<int>{1, 2, 4, 5, 6, 3}));
    EXPECT_EQ(job.nextItemNumber(), 7);

    // An item added while revision 1 is current has no number in the base revision.
    job.revisions.insertAt(job.newRevision(0));
    ASSERT_EQ(job.setCurrentRevision(1), 1);
    job.addItem(NumberedItem("R1"), true, false);
    EXPECT_EQ(Numbers(job, 0).back(), 0);
    EXPECT_EQ(Numbers(job, 1).back(), 7);
    // Six items came before, so the one added under revision 1 is at index 6.
    EXPECT_EQ(job.items.at(6)->isAbsentInRevision(0), 1);
}

TEST_F(JobDocumentTest, TemplateNumbersABatchOnFromTheHighestNumber)
{
    Job job;
    job.setLockingEnabled(0);
    job.reset();
    for (int i = 0; i < 10; ++i)
        job.addItem(NumberedItem("N"), false, false);
    std::vector<JobItem*> batch;
    // All three items get their defaults before any is added, so the job's highest number stays 10
    // throughout, yet the batch must end as 11, 12 and 13. The template's own number does not
    // follow the job and ends at 3.
    for (int i = 0; i < 3; ++i) {
        batch.push_back(new JobItem);
        job.applyItemDefaults(*batch.back(), false);
    }
    for (JobItem* item : batch)
        job.addItem(item, false, false);
    EXPECT_EQ(batch[0]->sequenceNumber, 11);
    EXPECT_EQ(batch[1]->sequenceNumber, 12);
    EXPECT_EQ(batch[2]->sequenceNumber, 13);
    EXPECT_EQ(job.templateItem->sequenceNumber, 3);

    JobItem numbered;
    numbered.itemNumber = "AB-17";
    // Only the trailing digits pass into the default item; the prefix AB- is dropped.
    job.setDefaultsFromItem(&numbered);
    EXPECT_STREQ(job.defaultItem->itemNumber.c_str(), "17");
}

TEST_F(JobDocumentTest, RemovingRenumbersAndKeepsOneEntryPerItemInEveryRevision)
{
    Job job;
    job.setLockingEnabled(0);
    job.reset();
    for (int i = 0; i < 5; ++i)
        job.addItem(NumberedItem("N"), false, false);
    // Position 3 is listed twice and out of order but may be removed only once, so the answer is 2
    // and the three items left close up to 1, 2, 3.
    EXPECT_EQ(job.removeItems({3, 1, 3}, false), 2);
    EXPECT_EQ(Sequence(job), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(job.revisions.at(0)->numberedCount, 3);

    // Revisions 1 and 2 on top; in revision 2 an item is recorded away and another deleted outright.
    job.revisions.insertAt(job.newRevision(0));
    job.revisions.insertAt(job.newRevision(1));
    job.setCurrentRevision(2);
    // Revision 2 now reads 1, 2, 3, 4, while revisions 0 and 1 read 1, 2, 3, 0 because the late
    // item is unknown to them.
    job.addItem(NumberedItem("late"), true, false);
    // A recorded removal only clears the number from this revision on, giving 0, 1, 2, 3, and the
    // item stays in the list because older revisions still show it.
    EXPECT_EQ(job.removeItem(0, true), 1);
    EXPECT_EQ(job.items.count(), 4);
    // An outright removal takes the item from job.items, so every revision must drop its entry
    // too, or the lists would no longer line up with the items.
    EXPECT_EQ(job.removeItem(1, false), 1);
    ASSERT_EQ(job.items.count(), 3);
    for (int r = 0; r < job.revisions.count(); ++r)
        EXPECT_EQ(int(job.revisions.at(r)->itemNumbers.size()), job.items.count()) << "revision " << r;
    // The item recorded away keeps its place with no number from revision 2 on; the others number 1, 2.
    EXPECT_EQ(Numbers(job, 2), (std::vector<int>{0, 1, 2}));
    job.setCurrentRevision(0);
    // The base revision lost the entry with number 2 from 1, 2, 3, 0 and is not renumbered, so a
    // gap remains between 1 and 3.
    EXPECT_EQ(Sequence(job), (std::vector<int>{1, 3, 0}));

    // A recorded replacement: the new item takes the old one's number and its own entry in every list.
    job.setCurrentRevision(2);
    ASSERT_EQ(job.replaceItem(1, NumberedItem("new"), true), 1);
    ASSERT_EQ(job.items.count(), 4);
    for (int r = 0; r < job.revisions.count(); ++r)
        EXPECT_EQ(int(job.revisions.at(r)->itemNumbers.size()), job.items.count()) << "revision " << r;
    // Before the replacement the list was 0, 1, 2. The old item at index 1 stays with 0, and the
    // new one is appended at the end with the old number 1.
    EXPECT_EQ(Numbers(job, 2), (std::vector<int>{0, 0, 2, 1}));
    EXPECT_EQ(job.items.at(1)->isAbsentInRevision(2), 1);
}

TEST_F(JobDocumentTest, NcProgramsAreDeletedOnlyInsideTheNcFolder)
{
    ASSERT_GE(db->loadAll(0), 0);
    ASSERT_GE(db->machineCount(), 1);
    Machine* machine = db->machine(0);
    String cnc = file("CNC");
    File(cnc.plus("/")).createFolder();
    TheProgramPaths().addPath(PathCnc, cnc.c_str());
    const String inside = machine->filePath("SAFE");
    const String outside = machine->filePath("../OUTSIDE");
    CreateEmptyFile(inside.c_str());
    CreateEmptyFile(outside.c_str());
    ASSERT_TRUE(FileExists(outside.c_str()));

    Job job;
    auto* safe = new TestSheet("SAFE", 1);
    auto* climbing = new TestSheet("../OUTSIDE", 1);
    auto* unknown = new TestSheet("OTHER", 1);
    // The programs list holds machine names, through which the sheet's NC file is found. These two
    // name a real machine, so they differ only in where their file lies.
    for (TestSheet* sheet : {safe, climbing})
        sheet->programs = {machine->name.c_str()};
    unknown->programs = {"No such machine"};
    for (TestSheet* sheet : {safe, climbing, unknown})
        job.sheets.insertAt(sheet);
    EXPECT_EQ(job.deleteSheetsNc(nullptr, nullptr), 2);
    EXPECT_FALSE(FileExists(inside.c_str()));
    EXPECT_EQ(safe->nc, -1) << "its NC name starts afresh";
    EXPECT_TRUE(FileExists(outside.c_str())) << "a name that climbs out of the NC folder deletes nothing";
    EXPECT_EQ(climbing->programs.size(), 1u);
    EXPECT_TRUE(unknown->programs.empty()) << "an unknown machine is dropped";
}

// A sheet is in use while its part list is held, not because the job cuts it: a nested job's sheets are
// free for a preview until a window takes their lists, and free again once the last holder lets go.
TEST_F(JobDocumentTest, ASheetIsInUseOnlyWhileItsPartListIsHeld)
{
    Job job;
    auto* first = new TestSheet("FIRST", 3);
    auto* second = new TestSheet("SECOND", 1);
    job.sheets.insertAt(first);
    job.sheets.insertAt(second);
    EXPECT_EQ(job.anySheetInUse(), 0) << "cut three times and once, held by nobody";
    EXPECT_EQ(job.acquireSheetPartLists(1, 1, 2), 1);
    EXPECT_EQ(job.anySheetInUse(), 1);
    // Holds are counted: two acquires need two releases before the sheet is free.
    job.acquireSheetPartLists(1, 1, 2);
    job.releaseSheetPartLists(1, 1);
    EXPECT_EQ(job.anySheetInUse(), 1) << "a second holder still has it";
    job.releaseSheetPartLists(1, 1);
    EXPECT_EQ(job.anySheetInUse(), 0);
}

TEST_F(JobDocumentTest, HeaderPathRulesAndNcRanges)
{
    JobHeader header;
    String projectFolder = project().plus("/");
    // Below the registered project folder, the folders between it and the file form the project
    // area, split at each slash. The extension decides the archive flag and also the lock file's
    // extension.
    header.setName(projectFolder.plus("A/B/J1.BXJ").c_str());
    EXPECT_STREQ(header.baseFolder.c_str(), projectFolder.c_str());
    EXPECT_STREQ(header.projectArea.c_str(), "A/B");
    ASSERT_EQ(header.projectAreaParts.count(), 2);
    EXPECT_STREQ(header.projectAreaPart(0).c_str(), "A");
    EXPECT_STREQ(header.projectAreaPart(1).c_str(), "B");
    EXPECT_STREQ(header.name.c_str(), "J1");
    EXPECT_EQ(header.archive, 0);
    EXPECT_STREQ(header.path.c_str(), projectFolder.plus("A/B/J1.BXJ").c_str());
    header.setName(projectFolder.plus("A/B/J1.ESJ").c_str());
    EXPECT_EQ(header.archive, 1);
    EXPECT_STREQ(header.lockPath().c_str(), projectFolder.plus("A/B/J1.ELK").c_str());

    const String kept = header.path;
    // A .JOT name leaves both the path and the archive flag as they were.
    header.setName("C:/Templates/T.JOT");
    EXPECT_EQ(header.archive, 1);
    EXPECT_STREQ(header.path.c_str(), kept.c_str());

    // Outside the project folder there is no area, and the file's own folder becomes the base.
    header.setName("C:/Elsewhere/J2.BXJ");
    EXPECT_TRUE(header.projectArea.isEmpty());
    EXPECT_STREQ(header.baseFolder.c_str(), "C:/Elsewhere/");
    EXPECT_STREQ(header.lockPath().c_str(), "C:/Elsewhere/J2.BXK");

    struct Range {
        int first, last, step, aligned, count, spare, group;
    } ranges[] = {{1, 5, 4, 7, 7, 2, 0}, {1, 5, 1, 5, 5, 0, 1}, {3, 2, 1, 2, 0, 0, 0}};
    for (const Range& r : ranges) {
        header.ncFirst = r.first;
        header.ncLast = r.last;
        header.ncStep = r.step;
        EXPECT_EQ(header.ncLastAligned(), r.aligned);
        EXPECT_EQ(header.ncCount(), r.count);
        EXPECT_EQ(header.ncSpare(), r.spare);
        EXPECT_EQ(header.ncFirstGroup(), r.group);
    }
}

TEST_F(JobDocumentTest, JobLockNestsAndLockingOffWritesNothing)
{
    Job job;
    // A new job already holds its lock once. The lock call below makes it two, so the first unlock
    // answers 0 and keeps the file, and the second answers 1 and deletes it.
    job.createNew(project().c_str(), "L1", 0);
    const String lockPath = job.header.lockPath();
    ASSERT_TRUE(FileExists(lockPath.c_str()));
    EXPECT_EQ(job.canModify(nullptr), 1);
    EXPECT_EQ(job.lock(nullptr), 1);
    EXPECT_EQ(job.unlock(), 0);
    EXPECT_TRUE(FileExists(lockPath.c_str()));
    EXPECT_EQ(job.unlock(), 1);
    EXPECT_FALSE(FileExists(lockPath.c_str()));
    EXPECT_EQ(job.canModify(nullptr), 0);
    // One unlock too many answers 0 and must not take the count below zero.
    EXPECT_EQ(job.unlock(), 0);
    EXPECT_EQ(job.lockCount, 0);

    // Without right 32 a lock is not broken.
    job.lock(nullptr);
    // Refuses any request that includes bit 32 and grants all others.
    TheDatabaseHooks().hasRights = [](unsigned mask) { return (mask & 32) == 0; };
    CreateEmptyFile(lockPath.c_str());
    EXPECT_EQ(job.resetLock(nullptr), 0);
    // The hook does not belong to the job, so it has to be reset or the refusal would carry on
    // past this check.
    TheDatabaseHooks().hasRights = nullptr;
    job.clear(false);

    Job free;
    free.setLockingEnabled(0);
    free.createNew(project().c_str(), "L2", 0);
    EXPECT_EQ(free.canModify(nullptr), 1);
    EXPECT_FALSE(FileExists(free.header.lockPath().c_str()));

    Job viewer;
    viewer.readOnly = 1;
    // A read-only job takes no lock, yet its unlock answers 1, unlike the surplus unlock above.
    EXPECT_EQ(viewer.lock(nullptr), 0);
    EXPECT_EQ(viewer.unlock(), 1);
}

TEST_F(JobDocumentTest, DefaultNameSkipsJobsAndLocks)
{
    String base = project().plus("/").plus(DictionaryText(TextNewRecord));
    CreateEmptyFile(base.plus("1.BXJ").c_str());
    CreateEmptyFile(base.plus("2.BXJ").c_str());
    CreateEmptyFile(base.plus("3.BXK").c_str());
    String expected;
    expected.format("%s4", DictionaryText(TextNewRecord));
    // Numbers 1 and 2 are taken by jobs and 3 by a lock file alone, so 4 is the first free one.
    EXPECT_STREQ(MakeDefaultJobName(project().c_str(), nullptr).c_str(), expected.c_str());
    EXPECT_STREQ(MakeDefaultJobName("", nullptr).c_str(), expected.c_str());
    // An auto-save copy of that name takes it too.
    String autoSave = file("AUTOSAVE");
    File(autoSave.plus("/")).createFolder();
    CreateEmptyFile(autoSave.plus("/").plus(expected.c_str()).plus(".ESJ").c_str());
    String after;
    after.format("%s5", DictionaryText(TextNewRecord));
    EXPECT_STREQ(MakeDefaultJobName(project().c_str(), autoSave.c_str()).c_str(), after.c_str());
}

TEST_F(JobDocumentTest, EditLockNestsOnlyByItsLockPath)
{
    String itemPath = file("Duct.ITM");
    String lokPath = file("Duct.lok");
    JobItem item;
    EXPECT_EQ(item.lock(nullptr, itemPath.c_str()), 1);
    ASSERT_TRUE(FileExists(file("Duct.LOK").c_str()));
    // Passing the lock path itself, in whatever case, nests on the lock already held.
    EXPECT_EQ(item.lock(nullptr, lokPath.c_str()), 1);
    EXPECT_EQ(item.unlock(), 0);
    EXPECT_TRUE(FileExists(file("Duct.LOK").c_str()));
    // The item path answers 0 while the lock is held, but two more unlocks are still needed before
    // the file goes. Callers must pair their unlocks with that in mind.
    EXPECT_EQ(item.lock(nullptr, itemPath.c_str()), 0);
    EXPECT_EQ(item.unlock(), 0);
    EXPECT_EQ(item.unlock(), 1);
    EXPECT_FALSE(FileExists(file("Duct.LOK").c_str()));
    EXPECT_EQ(item.unlock(), 0);
}

TEST_F(JobDocumentTest, SecondEstimateNumberWithoutReleaseIsRefused)
{
    JobHeader header;
    ASSERT_EQ(NextEstimateNumber(header, nullptr), 1);
    EXPECT_EQ(header.estimateNumber, 1);
    // The first number is still held, so a second request is refused and leaves the header's
    // number alone.
    EXPECT_EQ(NextEstimateNumber(header, nullptr), 0);
    EXPECT_EQ(header.estimateNumber, 1);
    EXPECT_EQ(header.releaseEstimateNumber(true), 1);
    // Number 1 stays used after the release, so this takes 2. It also leaves no lock file behind,
    // so no separate release is needed.
    EXPECT_EQ(header.takeEstimateNumber(nullptr), 1);
    EXPECT_EQ(header.estimateNumber, 2);
    EXPECT_FALSE(FileExists(file("ESTIMATE.LOK").c_str()));
}

} // namespace
} // namespace jobtest
