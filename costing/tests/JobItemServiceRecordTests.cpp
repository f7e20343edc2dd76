// A job item's service record merged into the shop's database: the item names the shop's equal record, or
// a copy made under a new number with the job's origin; the number is stored with the item.

#include "costing/ServiceOptions.h"

#include "database/DatabaseMerger.h"
#include "jobs/JobItem.h"
#include "jobs/tests/JobRecordKit.h"

namespace {

class JobItemServiceRecord : public jobtest::JobRecordTest {
protected:
    void SetUp() override
    {
        JobRecordTest::SetUp();
        static const bool registered = (RegisterNumberedEntries(), RegisterServiceOptions(), true);
        (void)registered;
        db->loaded = 1;
    }
};

TEST_F(JobItemServiceRecord, AMergedItemNamesTheFoundOrCopiedRecordAndKeepsItThroughASave)
{
    Database jobDatabase;
    ServiceOptions& job = *ServiceOptionsOf(jobDatabase);
    job.records.records = {ServiceRecord(0, "Extract"), ServiceRecord(3, "Supply"), ServiceRecord(5, "Return")};
    ServiceOptions& shop = *ServiceOptionsOf(*db);
    shop.records.records = {ServiceRecord(0, "Exhaust"), ServiceRecord(1, "Supply")};
    DatabaseMerger merger(jobDatabase, *db, "JOB9", MatchName);

    struct Case {
        int named;      // in the job
        int expected;   // in the shop
    } cases[] = {
        {3, 1},     // "Supply" is there by name
        {5, 2},     // "Return" is not: copied under the next number
        {5, 2},     // a second item naming it finds the copy already made
        {-1, -1},   // none stays none
        {9, -1},    // the job has no such record
    };
    for (const Case& c : cases) {
        JobItem item;
        item.serviceRecord = c.named;
        ASSERT_EQ(item.remapRecords(merger, false, false), 1);
        EXPECT_EQ(item.serviceRecord, c.expected) << c.named;
    }
    ASSERT_EQ(shop.records.count(), 3) << "one copy for both items";
    const ServiceRecord* copy = shop.records.recordByNumber(2);
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->name.c_str(), "Return");
    EXPECT_STREQ(copy->origin.c_str(), "JOB9");
    EXPECT_TRUE(shop.records.recordByNumber(1)->origin.isEmpty()) << "the found record is the shop's own";

    // Saved and reopened, the item names its record; a copy compares equal only with the same record.
    JobItem item;
    item.serviceRecord = 2;
    bool failed = true;
    std::unique_ptr<JobItem> reopened = read<JobItem>(write(item), failed);
    ASSERT_NE(reopened, nullptr);
    EXPECT_FALSE(failed);
    EXPECT_EQ(reopened->serviceRecord, 2);
    JobItem copied;
    copied.copyFrom(*reopened, true);
    EXPECT_EQ(copied.serviceRecord, 2);
    EXPECT_TRUE(copied.equals(*reopened, true));
    copied.serviceRecord = 1;
    EXPECT_FALSE(copied.equals(*reopened, true));
}

} // namespace
