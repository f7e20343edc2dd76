// Job files: written, read and written again byte for byte; the compact form of archive jobs; the older
// layouts; the backup kept while writing; saving under other names, renaming and recovery; the class table.

#include "jobs/tests/JobRecordKit.h"
#include "jobs/tests/JobTestSheet.h"

#include "database/Setup.h"
#include "foundation/Hooks.h"
#include "jobs/Job.h"
#include "jobs/JobClasses.h"
#include "jobs/JobHeader.h"
#include "jobs/JobItemLink.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace jobtest {
namespace {

class JobFileTest : public JobRecordTest {
protected:
    void SetUp() override
    {
        JobRecordTest::SetUp();
        TestSheet::Register();
        // As a loaded installation's database is: an archive job carries the whole of it.
        db->ensureDefaults();
        db->setup().geometryTolerance = db->setup().units().tolerance();
        db->setup().checkTolerance = 10 * db->setup().units().tolerance();
        File(project().plus("/")).createFolder();
        TheProgramPaths().addPath(PathProject, project().c_str());
    }
    String project() const { return file("PROJECT"); }
    String jobPath(const char* name) const { return project().plus("/").plus(name); }

    static JobItem* Item(const char* number, int quantity, int group = 1)
    {
        JobItem* item = new JobItem;
        item->itemNumber = number;
        item->itemName = "Straight";
        item->quantity = quantity;
        item->groupNumber = group;
        item->notes = "note";
        // What a read gives an item without an item object: the values the job file keeps as they are.
        item->serviceCode = 0;
        item->materialChosenByHand = 1;
        return item;
    }
    // A job with three revisions, two source headers, a default and a measure item, three items and two
    // sheets, saved under name.
    void Fill(Job& job, const char* name)
    {
        job.setLockingEnabled(0);
        job.createNew(project().c_str(), name, FileExtension(name).equalsNoCase(".ESJ") ? 1 : 0);
        job.header.setName(jobPath(name).c_str());
        job.header.reference = "REF-7";
        job.header.ncLast = 12;
        job.addItem(Item("A1", 2), false, false);
        job.addItem(Item("A2", 3), false, false);
        job.revisions.insertAt(job.newRevision(0));
        job.revisions.insertAt(job.newRevision(1));
        job.setCurrentRevision(2);
        job.addItem(Item("A3", 1), true, false);
        JobHeader* source = new JobHeader;
        source->setName("C:/Other/SRC.BXJ");
        job.sourceHeaders.insertAt(source);
        job.sourceHeaders.insertAt(source->duplicate());
        job.measureItems.insertAt(Item("M1", 1));
        job.defaultItem->itemNumber = "D-1";
        job.defaultItem->serviceCode = 0;
        auto* sheet = new TestSheet("S1", 2);
        sheet->programs = {"Plasma"};
        job.sheets.insertAt(sheet);
        job.sheets.insertAt(new TestSheet("S2", 1));
    }
    static std::vector<uint8_t> Read(const String& path) { return archivetest::ReadFileBytes(path.c_str()); }
    static int Count(const std::vector<uint8_t>& bytes, int32_t id)
    {
        int n = 0;
        for (size_t i = 0; i + 4 <= bytes.size(); ++i)
            n += memcmp(&bytes[i], &id, 4) == 0;
        return n;
    }
    static void Keep(const char* name, const std::vector<uint8_t>& first, const std::vector<uint8_t>& second)
    {
        Bytes a, b;
        a.raw(first.data(), first.size());
        b.raw(second.data(), second.size());
        KeepForCmp(name, a, b);
    }
};

TEST_F(JobFileTest, JobsWriteReadAndWriteAgainByteForByte)
{
    for (const char* name : {"RT.BXJ", "RT.ESJ"}) {
        const String path = jobPath(name);
        {
            Job job;
            Fill(job, name);
            ASSERT_EQ(job.writeFile(nullptr, path.c_str(), true), 1) << name;
            EXPECT_FALSE(FileExists(String(path).plus(".OLD").c_str()));
        }
        const std::vector<uint8_t> first = Read(path);
        Job again;
        again.setLockingEnabled(0);
        ASSERT_EQ(again.load(nullptr, path.c_str()), 1) << name;
        EXPECT_EQ(again.items.count(), 3);
        EXPECT_EQ(again.revisions.count(), 3);
        EXPECT_EQ(again.currentRevision, 2);
        EXPECT_EQ(again.sourceHeaders.count(), 2);
        EXPECT_EQ(again.measureItems.count(), 1);
        ASSERT_EQ(again.sheets.count(), 2);
        EXPECT_EQ(static_cast<TestSheet*>(again.sheets.at(0))->typeSeen, Job::FileType);
        EXPECT_STREQ(again.defaultItem->itemNumber.c_str(), "D-1");
        EXPECT_STREQ(again.header.reference.c_str(), "REF-7");
        EXPECT_EQ(again.header.archive, FileExtension(name).equalsNoCase(".ESJ") ? 1 : 0);
        EXPECT_EQ(again.items.at(2)->isAbsentInRevision(1), 1);
        const String rewritten = jobPath("REWRITE.BXJ");
        ASSERT_EQ(again.writeFile(nullptr, rewritten.c_str(), false), 1);
        EXPECT_EQ(Read(rewritten), first) << name;
        Keep(name[3] == 'E' ? "job-esj" : "job-bxj", first, Read(rewritten));
    }
}

// Items as the program leaves them before any read: service codes not derived yet (the default item's too)
// and developed items whose material was not chosen by hand. The first save already holds what a read
// makes of them, so reading and saving again changes no byte.
TEST_F(JobFileTest, AJobNeverReadBeforeWritesWhatItsReadWritesAgain)
{
    const String path = jobPath("MADE.BXJ");
    {
        Job job;
        job.setLockingEnabled(0);
        job.createNew(project().c_str(), "MADE.BXJ", 0);
        job.header.setName(path.c_str());
        for (int category : {int(JobCategoryRectangular), int(JobCategoryRound)}) {
            auto* item = new JobItem;
            item->itemNumber = category == JobCategoryRound ? "R1" : "T1";
            item->quantity = 1;
            item->mode = 1;
            item->categoryBits = category;
            job.addItem(item, false, false);
        }
        ASSERT_EQ(job.defaultItem->serviceCode, -1);
        ASSERT_EQ(job.items.at(0)->materialChosenByHand, 0);
        ASSERT_EQ(job.writeFile(nullptr, path.c_str(), true), 1);
    }
    const std::vector<uint8_t> first = Read(path);
    Job again;
    again.setLockingEnabled(0);
    ASSERT_EQ(again.load(nullptr, path.c_str()), 1);
    ASSERT_EQ(again.items.count(), 2);
    EXPECT_EQ(again.items.at(0)->serviceCode, 1);
    EXPECT_EQ(again.items.at(1)->serviceCode, 2);
    EXPECT_EQ(again.items.at(0)->materialChosenByHand, 1);
    const String rewritten = jobPath("MADE-AGAIN.BXJ");
    ASSERT_EQ(again.writeFile(nullptr, rewritten.c_str(), false), 1);
    EXPECT_EQ(Read(rewritten), first);
}

TEST_F(JobFileTest, CompactArchiveJobsLinkEqualUnplacedItemsAndKeepGroupNumbers)
{
    db->setup().compactArchiveJobs = 1;
    const String path = jobPath("COMPACT.ESJ");
    {
        Job job;
        job.setLockingEnabled(0);
        job.createNew(project().c_str(), "COMPACT", 1);
        job.addItem(Item("C1", 1, 5), false, false);
        job.addItem(Item("C2", 4, 5), false, false);
        job.addItem(Item("C3", 9, 5), false, false);
        job.addItem(Item("C4", 1, 6), false, false);   // another group: in full
        JobItem* placed = Item("C5", 1, 5);
        placed->parts.insertAt(new JobPart(placed, RectanglePart(100, 50), -1, -1, 1, 0, 0));
        placed->parts.at(0)->placed = 1;
        job.addItem(placed, false, false);             // parts on sheets: in full
        ASSERT_EQ(job.writeFile(nullptr, path.c_str(), false), 1);
    }
    const std::vector<uint8_t> bytes = Read(path);
    EXPECT_EQ(Count(bytes, JobItemLink::TypeId), 2);

    Job again;
    again.setLockingEnabled(0);
    ASSERT_EQ(again.load(nullptr, path.c_str()), 1);
    ASSERT_EQ(again.items.count(), 5);
    const char* numbers[] = {"C1", "C2", "C3", "C4", "C5"};
    const int quantities[] = {1, 4, 9, 1, 1};
    const int groups[] = {5, 5, 5, 6, 5};
    for (int i = 0; i < 5; ++i) {
        EXPECT_STREQ(again.items.at(i)->itemNumber.c_str(), numbers[i]);
        EXPECT_EQ(again.items.at(i)->quantity, quantities[i]);
        EXPECT_EQ(again.items.at(i)->groupNumber, groups[i]);
        EXPECT_STREQ(again.items.at(i)->notes.c_str(), "note");
    }
}

// An archive written elsewhere may link a measured straight costed by measure: the copy opens with the
// link's length. Our writer keeps such items in full, so the fixture is a compact job of two equal straights
// of another pattern (the second linked), made a measured pattern and given a link length byte by byte.
TEST_F(JobFileTest, JobItemLinkMeasure)
{
    db->setup().compactArchiveJobs = 1;
    constexpr int32_t OtherPattern = 42, MeasuredPattern = 40;
    const String written = jobPath("LINKED.ESJ");
    {
        Job job;
        job.setLockingEnabled(0);
        job.createNew(project().c_str(), "LINKED", 1);
        for (const char* number : {"S1", "S2"}) {
            JobItem* item = Item(number, 1, 5);
            item->setItem(RoundStraight().release());
            item->item->patternNumber = OtherPattern;
            item->item->setSize(3000);
            job.addItem(item, false, false);
        }
        ASSERT_EQ(job.writeFile(nullptr, written.c_str(), false), 1);
    }
    std::vector<uint8_t> bytes = Read(written);
    ASSERT_EQ(Count(bytes, JobItemLink::TypeId), 1);
    auto find = [&](const void* needle, size_t n, size_t from) {
        const uint8_t* at = std::search(bytes.data() + from, bytes.data() + bytes.size(),
                                        static_cast<const uint8_t*>(needle), static_cast<const uint8_t*>(needle) + n);
        return size_t(at - bytes.data());
    };
    // The item object's block: its class id, its two lengths, the declared-state word and the pattern.
    const int32_t object = ItemClass1010::TypeId;
    const size_t objectAt = find(&object, 4, 0);
    ASSERT_LT(objectAt + 20, bytes.size());
    int32_t pattern = 0;
    std::memcpy(&pattern, &bytes[objectAt + 16], 4);
    ASSERT_EQ(pattern, OtherPattern);
    std::memcpy(&bytes[objectAt + 16], &MeasuredPattern, 4);
    // The link's block: its class id and two lengths, the item number text, the quantity, the measure.
    const int32_t link = JobItemLink::TypeId;
    const size_t linkAt = find(&link, 4, 0);
    int32_t textLength = 0;
    std::memcpy(&textLength, &bytes[linkAt + 12], 4);
    const size_t measureAt = linkAt + 16 + size_t(textLength) + 4;
    ASSERT_LE(measureAt + 8, bytes.size());
    double measure = -1;
    std::memcpy(&measure, &bytes[measureAt], 8);
    ASSERT_EQ(measure, 0) << "the writer links no measure";
    const double linked = 1500;
    std::memcpy(&bytes[measureAt], &linked, 8);
    const String fixture = jobPath("MEASURED.ESJ");
    archivetest::WriteFileBytes(fixture.c_str(), archivetest::Bytes{bytes});

    Job again;
    again.setLockingEnabled(0);
    ASSERT_EQ(again.load(nullptr, fixture.c_str()), 1);
    ASSERT_EQ(again.items.count(), 2);
    for (JobItem* item : again.items)
        ASSERT_TRUE(item->item && item->isMeasuredPattern() && item->costByMeasure());
    EXPECT_DOUBLE_EQ(again.items.at(0)->item->length(), 3000);
    EXPECT_DOUBLE_EQ(again.items.at(1)->item->length(), 1500) << "the link's length";
    EXPECT_STREQ(again.items.at(1)->itemNumber.c_str(), "S2");
}

TEST_F(JobFileTest, OlderLayoutsReadAndTheOldestIsRefusedWhereItMust)
{
    // A type-6 file reads as the same job as type 7.
    const String path = jobPath("SIX.BXJ");
    {
        Job job;
        Fill(job, "SIX.BXJ");
        ASSERT_EQ(job.writeFile(nullptr, path.c_str(), false), 1);
    }
    std::vector<uint8_t> bytes = Read(path);
    int32_t six = 6;
    memcpy(bytes.data(), &six, 4);
    Bytes patched;
    patched.raw(bytes.data(), bytes.size());
    archivetest::WriteFileBytes(path.c_str(), patched);
    Job six6;
    six6.setLockingEnabled(0);
    ASSERT_EQ(six6.load(nullptr, path.c_str()), 1);
    EXPECT_EQ(six6.items.count(), 3);
    EXPECT_EQ(six6.revisions.count(), 3);
    EXPECT_EQ(static_cast<TestSheet*>(six6.sheets.at(0))->typeSeen, 6);

    // Type 5, made by hand: no revisions of its own, so a base revision is put in; a positive count after
    // the items is a form no longer read.
    JobHeader header;
    header.name = "OLD";
    auto oldFile = [&](int32_t later) {
        Bytes body;
        body.add(ObjectBlock(header)).i32(0).i32(0).i32(later).str("61199").i32(0).str("").i32(0).i32(0).i32(0).i32(0).i32(0);
        return Bytes().add(Header(5)).add(Block(Job::TypeId, {body}));
    };
    const String five = jobPath("FIVE.BXJ");
    archivetest::WriteFileBytes(five.c_str(), oldFile(0));
    Job older;
    older.setLockingEnabled(0);
    ASSERT_EQ(older.load(nullptr, five.c_str()), 1);
    ASSERT_EQ(older.revisions.count(), 1);
    EXPECT_EQ(older.revisions.at(0)->isFirst, 1);
    Job viewed;
    EXPECT_EQ(viewed.openView(nullptr, five.c_str(), 0, true), 0);

    archivetest::WriteFileBytes(five.c_str(), oldFile(1));
    {
        Job refused;
        Archive archive(five.c_str(), ArchiveRead, 7, 0, std::vector<int>{5, -1}.data());
        archive.ioObject(&refused);
        EXPECT_EQ(archive.errorBits() & ArchiveShortRead, ArchiveShortRead);
    }
    EXPECT_TRUE(std::any_of(messages.shown().begin(), messages.shown().end(), [](const auto& shown) {
        return shown.text.find("This job format is no longer supported!") != std::string::npos;
    }));
}

// Saving over a read-only job "succeeded": the file was moved aside as the backup (which stayed, read-only)
// and a new one written in its place. The save is refused with the file named, and the file stays as it was.
TEST_F(JobFileTest, AReadOnlyJobFileIsNotReplacedAndLeavesNoBackup)
{
    const String path = jobPath("LOCKED.BXJ");
    Job job;
    Fill(job, "LOCKED.BXJ");
    ASSERT_EQ(job.writeFile(nullptr, path.c_str(), true), 1);
    const std::vector<uint8_t> before = Read(path);
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
    job.items.insertAt(new JobItem);
    messages.shown().clear();
    EXPECT_EQ(job.writeFile(GetDesktopWindow(), path.c_str(), true), 0);
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(Read(path), before);
    EXPECT_FALSE(FileExists(jobPath("LOCKED.OLD").c_str()));
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_NE(messages[0].text.find("read-only"), std::string::npos) << messages[0].text;
    EXPECT_NE(messages[0].text.find(path.c_str()), std::string::npos) << messages[0].text;
}

TEST_F(JobFileTest, AWriteThatFailsAfterTheBackupLeavesTheOldFile)
{
    const String path = jobPath("KEEP.BXJ");
    Job job;
    Fill(job, "KEEP.BXJ");
    ASSERT_EQ(job.writeFile(nullptr, path.c_str(), true), 1);
    const std::vector<uint8_t> before = Read(path);
    auto* broken = new TestSheet("BROKEN", 1);
    broken->failWriting = true;
    job.sheets.insertAt(broken);
    EXPECT_EQ(job.writeFile(nullptr, path.c_str(), true), 0);
    EXPECT_EQ(Read(path), before);
    EXPECT_FALSE(FileExists(jobPath("KEEP.OLD").c_str()));

    // A file cut inside the job block is a failed read, not a shorter job.
    std::vector<uint8_t> cut(before.begin(), before.begin() + std::ptrdiff_t(before.size() / 2));
    Bytes shorter;
    shorter.raw(cut.data(), cut.size());
    archivetest::WriteFileBytes(path.c_str(), shorter);
    Job reader;
    reader.setLockingEnabled(0);
    EXPECT_EQ(reader.load(nullptr, path.c_str()), 0);
}

// What the reader tells the user about a damaged job: without a backup what happened and where, with one
// the offer to open it instead (Yes here), and the job comes back from it.
TEST_F(JobFileTest, ADamagedJobSaysWhatHappenedAndOffersItsBackup)
{
    static std::vector<std::string> told;
    told.clear();
    const auto savedMessage = TheFoundationHooks().message;
    TheFoundationHooks().message = [](const char* text, const char* caption, unsigned) {
        told.push_back(std::string(caption) + ": " + text);
        return IDYES;
    };
    const String path = jobPath("DAMAGED.BXJ");
    Job job;
    Fill(job, "DAMAGED.BXJ");
    ASSERT_EQ(job.writeFile(nullptr, path.c_str(), false), 1);
    const std::vector<uint8_t> good = Read(path);
    archivetest::WriteFileBytes(path.c_str(), Bytes().i32(Job::FileType).i32(7));
    {
        Job reader;
        reader.setLockingEnabled(0);
        EXPECT_EQ(reader.load(nullptr, path.c_str()), 0);
    }
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back(), std::string("Job Not Read: This job file cannot be read:\n\n  ") + path.c_str());

    told.clear();
    File(path).rename(jobPath("DAMAGED.OLD").c_str());
    archivetest::WriteFileBytes(jobPath("DAMAGED.OLD").c_str(), Bytes().raw(good.data(), good.size()));
    archivetest::WriteFileBytes(path.c_str(), Bytes().i32(Job::FileType).i32(7));
    {
        Job reader;
        reader.setLockingEnabled(0);
        EXPECT_EQ(reader.load(nullptr, path.c_str()), 1);
        EXPECT_EQ(reader.items.count(), 3);
    }
    const std::string question = std::string("Warning: This job file cannot be read:\n\n  ") + path.c_str() +
                                 "\n\nOpen its backup copy instead?\n\nThe damaged file is then replaced by the backup copy.";
    EXPECT_NE(std::find(told.begin(), told.end(), question), told.end()) << (told.empty() ? "" : told.back());
    EXPECT_EQ(Read(path), good);
    TheFoundationHooks().message = savedMessage;
}

TEST_F(JobFileTest, SaveRenameAndRecoverKeepFileLockAndCopyInStep)
{
    String autoSave = file("AUTOSAVE");
    File(autoSave.plus("/")).createFolder();
    Job job;
    job.setAutoSaveFolder(autoSave.c_str());
    job.createNew(project().c_str(), "OPS", 0);
    job.addItem(Item("O1", 1), false, false);
    ASSERT_EQ(job.saveToOwnPath(nullptr), 1);
    const String bxj = jobPath("OPS.BXJ");
    ASSERT_TRUE(FileExists(bxj.c_str()));
    ASSERT_TRUE(FileExists(jobPath("OPS.BXK").c_str()));

    // To the archive kind: the ordinary file stays, the lock follows.
    ASSERT_EQ(job.save(nullptr, jobPath("OPS.ESJ").c_str(), false), 1);
    EXPECT_TRUE(FileExists(bxj.c_str()));
    EXPECT_TRUE(FileExists(jobPath("OPS.ESJ").c_str()));
    EXPECT_TRUE(FileExists(jobPath("OPS.ELK").c_str()));
    EXPECT_FALSE(FileExists(jobPath("OPS.BXK").c_str()));
    EXPECT_EQ(job.header.archive, 1);

    // Rename moves the file, its auto-save copy and its lock.
    ASSERT_EQ(job.autoSave(), 1);
    ASSERT_TRUE(FileExists(autoSave.plus("/OPS.ESJ").c_str()));
    ASSERT_EQ(job.rename(nullptr, "MOVED"), 1);
    ASSERT_EQ(job.autoSave(), 1);
    EXPECT_FALSE(FileExists(jobPath("OPS.ESJ").c_str()));
    EXPECT_TRUE(FileExists(jobPath("MOVED.ESJ").c_str()));
    EXPECT_TRUE(FileExists(jobPath("MOVED.ELK").c_str()));
    EXPECT_FALSE(FileExists(jobPath("OPS.ELK").c_str()));
    EXPECT_TRUE(FileExists(autoSave.plus("/MOVED.ESJ").c_str()));

    // A name someone else holds is refused.
    CreateEmptyFile(jobPath("TAKEN.ELK").c_str());
    EXPECT_EQ(job.rename(nullptr, "TAKEN"), 0);
    job.clear(false);

    // Recovery removes the user's own stale lock and no one else's.
    for (const char* holder : {CurrentUserDisplayName(), "Somebody Else"}) {
        File lock(jobPath("MOVED.ELK"));
        ASSERT_TRUE(lock.open(FileWrite | FileText));
        lock.printf("%s\n", holder);
        lock.close();
        Job recovered;
        ASSERT_EQ(recovered.recover(nullptr, autoSave.plus("/MOVED.ESJ").c_str()), 1);
        EXPECT_STREQ(recovered.header.path.c_str(), jobPath("MOVED.ESJ").c_str());
        const bool mine = strcmp(holder, CurrentUserDisplayName()) == 0;
        EXPECT_EQ(recovered.canModify(nullptr), mine ? 1 : 0) << holder;
        recovered.clear(false);
        if (!mine) {
            EXPECT_STREQ(LockFileText(jobPath("MOVED.ELK").c_str()).c_str(), "Somebody Else");
        }
        File(jobPath("MOVED.ELK")).remove();
    }
}

TEST_F(JobFileTest, EveryRegisteredJobFileClassMakesItsOwnType)
{
    const std::vector<int32_t>& ids = JobFileClassIds();
    ASSERT_EQ(ids.size(), 35u);
    const std::vector<int32_t> missing = JobClassIdsWithoutFactory();
    for (int32_t id : ids) {
        if (std::find(missing.begin(), missing.end(), id) != missing.end())
            continue;
        std::unique_ptr<Persistent> made(GetTypeRegistry().create(id));
        ASSERT_NE(made, nullptr) << id;
        EXPECT_EQ(made->typeId(), id);
    }
    std::string list;
    for (int32_t id : missing)
        list += " " + std::to_string(id);
    std::printf("job file classes still without a creator (%d):%s\n", int(missing.size()), list.c_str());
}

} // namespace
} // namespace jobtest
