// The project record of a project folder: written only under its lock, a damaged one read as empty
// settings, the edit sequence (read-only and never written when another holds the lock), the comparison
// and copy of the settings, and the two lists of the specifications page.

#include "jobs/tests/JobRecordKit.h"

#include "database/Setup.h"
#include "jobs/Job.h"
#include "jobs/JobHeader.h"
#include "jobs/windows/ProjectPropertySheet.h"

#include <functional>
#include <string>
#include <vector>

namespace jobtest {
namespace {

// The restriction switched on with these names allowed.
void Allow(JobHeader& header, std::vector<const char*> names)
{
    header.restrictSpecifications = 1;
    header.allowedSpecifications.deleteAllObjects();
    for (const char* name : names)
        header.allowedSpecifications.insertAt(new String(name), -1);
}

class ProjectSettingsTest : public JobRecordTest {
protected:
    void SetUp() override
    {
        JobRecordTest::SetUp();
        File(project().c_str()).createFolder();
    }
    String project() const { return file("Site/"); }
    String record() const { return project().plus(JobHeader::ProjectFileName); }
    String lock() const { return project().plus("PROJECT.LOK"); }

    // A record with a restriction of two names, a note, a text and a customer.
    void WriteGoodRecord()
    {
        JobHeader header(project().c_str());
        ASSERT_EQ(header.lockProject(nullptr), 1);
        Allow(header, {"SPEC A", "SPEC C"});
        header.projectNote = "Note 1";
        header.projectText = "Level 2";
        header.customerAddress.name = "Harbour Works";
        ASSERT_EQ(header.writeProjectRecord(), 1);
        header.unlockProject();
    }
};

TEST_F(ProjectSettingsTest, TheRecordIsWrittenOnlyWhileTheLockIsHeld)
{
    JobHeader header(project().c_str());
    Allow(header, {"SPEC A"});
    EXPECT_EQ(header.writeProjectRecord(), 0) << "no lock, no record";
    EXPECT_FALSE(FileExists(record().c_str()));

    ASSERT_EQ(header.lockProject(nullptr), 1);
    EXPECT_TRUE(FileExists(lock().c_str()));
    EXPECT_EQ(header.lockProject(nullptr), 1) << "a second level of the same holder";
    EXPECT_EQ(header.setProjectFolder(file("Other/").c_str()), 0) << "the folder stays while locked";
    EXPECT_EQ(header.writeProjectRecord(), 1);
    header.unlockProject();
    EXPECT_TRUE(FileExists(lock().c_str())) << "one level still held";
    header.unlockProject();
    EXPECT_FALSE(FileExists(lock().c_str()));
    EXPECT_EQ(header.writeProjectRecord(), 0) << "released: no more writing";
    header.unlockProject();
    EXPECT_EQ(header.projectLockCount, 0) << "never below 0";

    JobHeader read(project().c_str());
    ASSERT_EQ(read.readProjectRecord(false), 1);
    EXPECT_EQ(read.sameProjectSettings(header), 1);
    ASSERT_EQ(read.allowedSpecifications.count(), 1);
    EXPECT_STREQ(read.allowedSpecifications.at(0)->c_str(), "SPEC A");
}

TEST_F(ProjectSettingsTest, ADamagedRecordGivesEmptySettings)
{
    WriteGoodRecord();
    const std::string good = testkit::ReadBytes(record().c_str());
    ASSERT_GT(good.size(), 40u);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty file", std::string()},
        {"not an archive", std::string(300, '\x7f')},
        {"cut in the middle", good.substr(0, good.size() / 2)},
        {"cut in the name list", good.substr(0, good.size() - 6)},
        {"count overwritten", good.substr(0, good.size() - 30) + std::string(30, '\xff')},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(testkit::WriteBytes(record().c_str(), c.bytes)) << c.what;
        JobHeader read(project().c_str());
        Allow(read, {"LEFT OVER"});
        read.projectText = "left over";
        EXPECT_EQ(read.readProjectRecord(false), 0) << c.what;
        EXPECT_EQ(read.restrictSpecifications, 0) << c.what;
        EXPECT_EQ(read.allowedSpecifications.count(), 0) << c.what;
        EXPECT_TRUE(read.projectText.isEmpty()) << c.what;
        EXPECT_TRUE(read.customerAddress.name.isEmpty()) << c.what;

        // The edit shows those empty settings, and confirming puts a sound record in place.
        bool sawEmpty = false;
        const int written = EditProjectSettings(nullptr, project().c_str(), [&](JobHeader& shown, bool readOnly) {
            sawEmpty = !readOnly && shown.allowedSpecifications.count() == 0 && shown.projectNote.isEmpty();
            shown.projectText = "mended";
            return true;
        });
        EXPECT_TRUE(sawEmpty) << c.what;
        EXPECT_EQ(written, 1) << c.what;
        JobHeader again(project().c_str());
        EXPECT_EQ(again.readProjectRecord(false), 1) << c.what;
        EXPECT_STREQ(again.projectText.c_str(), "mended") << c.what;
    }
    JobHeader missing(file("Nowhere/").c_str());
    EXPECT_EQ(missing.readProjectRecord(false), 0);
}

TEST_F(ProjectSettingsTest, TheEditWritesOnlyWhatWasConfirmedUnderTheLock)
{
    WriteGoodRecord();
    const std::string before = testkit::ReadBytes(record().c_str());

    // Cancelled: nothing written, the lock gone.
    EXPECT_EQ(EditProjectSettings(nullptr, project().c_str(), [](JobHeader& shown, bool) {
                  shown.projectText = "dropped";
                  return false;
              }),
              0);
    EXPECT_EQ(testkit::ReadBytes(record().c_str()), before);
    EXPECT_FALSE(FileExists(lock().c_str()));

    // Another user holds the lock: the settings show read-only and are never written.
    {
        JobHeader other(project().c_str());
        ASSERT_EQ(other.lockProject(nullptr), 1);
        bool shownReadOnly = false;
        String shownText;
        EXPECT_EQ(EditProjectSettings(nullptr, project().c_str(), [&](JobHeader& shown, bool readOnly) {
                      shownReadOnly = readOnly;
                      shownText = shown.projectText;
                      shown.projectText = "not mine to write";
                      return true;
                  }),
                  0);
        EXPECT_TRUE(shownReadOnly);
        EXPECT_STREQ(shownText.c_str(), "Level 2") << "the record is still shown";
        EXPECT_EQ(testkit::ReadBytes(record().c_str()), before);
        EXPECT_TRUE(FileExists(lock().c_str())) << "the holder's lock is left alone";
        other.unlockProject();
    }

    // Confirmed under the lock: written, and read back equal.
    EXPECT_EQ(EditProjectSettings(nullptr, project().c_str(), [](JobHeader& shown, bool readOnly) {
                  EXPECT_FALSE(readOnly);
                  Allow(shown, {"SPEC B"});
                  return true;
              }),
              1);
    EXPECT_FALSE(FileExists(lock().c_str()));
    JobHeader read(project().c_str());
    ASSERT_EQ(read.readProjectRecord(false), 1);
    EXPECT_EQ(read.isSpecificationAllowed("SPEC B"), 1);
    EXPECT_EQ(read.isSpecificationAllowed("SPEC A"), 0);
    EXPECT_STREQ(read.projectText.c_str(), "Level 2");
    EXPECT_STREQ(read.customerAddress.name.c_str(), "Harbour Works");
}

// A job made in a project folder takes the folder's record; its status steps follow the shop's list by name
// and keep their progress.
TEST_F(ProjectSettingsTest, ANewJobTakesTheProjectsSettingsAndTheShopsSteps)
{
    WriteGoodRecord();
    auto step = [](const char* name, int done, const char* exportName) {
        DatedRecord made(done);
        made.name = name;
        made.exportName = exportName;
        return made;
    };
    db->setup().datedRecords.insertAt(new DatedRecord(step("Cut", 0, "cut.rep")), -1);
    db->setup().datedRecords.insertAt(new DatedRecord(step("Weld", 0, "weld.rep")), -1);
    JobHeader from;
    from.baseFolder = project();
    from.name = "J1";
    from.datedRecords.insertAt(step("Gone", 1, ""));
    from.datedRecords.insertAt(step("CUT", 1, "old.rep"));

    Job job;
    job.setLockingEnabled(0);
    job.createFromHeader(from);
    EXPECT_EQ(job.header.isSpecificationAllowed("SPEC C"), 1);
    EXPECT_EQ(job.header.isSpecificationAllowed("SPEC B"), 0);
    EXPECT_STREQ(job.header.customerAddress.name.c_str(), "Harbour Works");
    CursorList<DatedRecord>& steps = job.header.datedRecords;
    ASSERT_EQ(steps.count(), 2);
    EXPECT_STREQ(steps.at(0).name.c_str(), "Cut") << "matched ignoring case, named as the shop names it";
    EXPECT_EQ(steps.at(0).done, 1) << "progress kept";
    EXPECT_STREQ(steps.at(0).exportName.c_str(), "cut.rep") << "the shop's settings reach the job";
    EXPECT_STREQ(steps.at(1).name.c_str(), "Weld");
    EXPECT_EQ(steps.at(1).done, 0);
}

TEST(ProjectSettings, ComparisonAndCopy)
{
    JobHeader base;
    base.projectNote = "N";
    base.projectText = "T";
    base.customerAddress.name = "C";
    const struct {
        const char* what;
        std::function<void(JobHeader&, JobHeader&)> change;
        int same;
    } cases[] = {
        {"equal, restriction off", [](JobHeader&, JobHeader&) {}, 1},
        {"lists differ but restriction off on both",
         [](JobHeader& a, JobHeader& b) {
             a.allowedSpecifications.insertAt(new String("X"), -1);
             b.allowedSpecifications.insertAt(new String("Y"), -1);
         },
         1},
        {"restriction differs", [](JobHeader& a, JobHeader&) { a.restrictSpecifications = 1; }, 0},
        {"note differs", [](JobHeader& a, JobHeader&) { a.projectNote = "M"; }, 0},
        {"text differs", [](JobHeader&, JobHeader& b) { b.projectText = "U"; }, 0},
        {"customer differs", [](JobHeader& a, JobHeader&) { a.customerAddress.name = "D"; }, 0},
        {"same names in another order",
         [](JobHeader& a, JobHeader& b) {
             Allow(a, {"P", "Q"});
             Allow(b, {"Q", "P"});
         },
         1},
        {"one name more",
         [](JobHeader& a, JobHeader& b) {
             Allow(a, {"P"});
             Allow(b, {"P", "Q"});
         },
         0},
        {"a name not allowed by the other",
         [](JobHeader& a, JobHeader& b) {
             Allow(a, {"P", "R"});
             Allow(b, {"P", "Q"});
         },
         0},
        {"case counts in names",
         [](JobHeader& a, JobHeader& b) {
             Allow(a, {"P"});
             Allow(b, {"p"});
         },
         0},
    };
    for (const auto& c : cases) {
        JobHeader a, b;
        a.takeProjectSettings(base);
        b.takeProjectSettings(base);
        c.change(a, b);
        EXPECT_EQ(a.sameProjectSettings(b), c.same) << c.what;
    }

    // The restriction copy leaves the customer; the settings copy takes it, and the lists are copies.
    JobHeader from;
    Allow(from, {"P", "Q"});
    from.projectNote = "N2";
    from.projectText = "T2";
    from.customerAddress.name = "C2";
    JobHeader to;
    to.customerAddress.name = "Mine";
    to.takeProjectRestriction(from);
    EXPECT_STREQ(to.customerAddress.name.c_str(), "Mine");
    EXPECT_FALSE(to.sameProjectSettings(from));
    to.takeProjectSettings(from);
    EXPECT_TRUE(to.sameProjectSettings(from));
    *from.allowedSpecifications.at(0) = String("Z");
    EXPECT_STREQ(to.allowedSpecifications.at(0)->c_str(), "P") << "a deep copy";
}

TEST(ProjectSettings, TheListsOfTheSpecificationsPage)
{
    using Entry = SpecificationChoice::Entry;
    const std::vector<Entry> table{{"S1", 1}, {"S2", 2}, {"S4", 4}, {"S5", 5}};
    DynPtrArray<String> allowed(true);
    allowed.insertAt(new String("S4"), -1);
    allowed.insertAt(new String("GONE"), -1);   // a name the table no longer has stays allowed

    auto names = [](const std::vector<Entry>& entries) {
        std::string out;
        for (const Entry& e : entries)
            out += std::string(e.name.c_str()) + ":" + std::to_string(e.index) + " ";
        return out;
    };
    EXPECT_EQ(names(SpecificationChoice::NotAllowed(table, allowed)), "S1:1 S2:2 S5:5 ") << "table order and index";
    EXPECT_EQ(names(SpecificationChoice::Allowed(allowed)), "S4:0 GONE:1 ");

    EXPECT_EQ(SpecificationChoice::Add({String("S5"), String("S1"), String("S4")}, allowed), (std::vector<int>{2, 3}))
        << "appended in the order chosen; one allowed already is not doubled";
    EXPECT_EQ(names(SpecificationChoice::Allowed(allowed)), "S4:0 GONE:1 S5:2 S1:3 ");
    EXPECT_EQ(names(SpecificationChoice::NotAllowed(table, allowed)), "S2:2 ");

    const std::vector<String> removed = SpecificationChoice::Remove({3, 0, 3, 9}, allowed);
    ASSERT_EQ(removed.size(), 2u);
    EXPECT_STREQ(removed[0].c_str(), "S4");
    EXPECT_STREQ(removed[1].c_str(), "S1");
    EXPECT_EQ(names(SpecificationChoice::Allowed(allowed)), "GONE:0 S5:1 ");
    EXPECT_EQ(names(SpecificationChoice::NotAllowed(table, allowed)), "S1:1 S2:2 S4:4 ");
}

} // namespace
} // namespace jobtest
