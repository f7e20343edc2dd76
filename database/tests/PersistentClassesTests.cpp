/*
 * Tests stored classes and the check report. Listed type ids must create objects that answer with
 * the same id, and a list record must come back from an archive with its values while an object of
 * an unknown class is refused. The report gathers titles per origin and works out shares of empty
 * slots. Prepare() comes first in the tests that create or read stored types.
 */
#include "DatabaseTestKit.h"

#include "database/DatabaseCheckReport.h"
#include "database/PartsListRow.h"

using namespace dbtest;

TEST(PersistentClasses, EveryRegisteredIdCreatesItsOwnClass)
{
    Prepare();
    // Creating must work with no current database.
    SetCurrentDatabase(nullptr);
    for (int32_t id : {3139801, 12049701, 26069701, 17109701, 29109901, 1585217, 1210501, 29080101, 30100101,
                       25020201}) {
        ASSERT_TRUE(GetTypeRegistry().contains(id)) << id;
        Persistent* made = GetTypeRegistry().create(id);
        ASSERT_NE(made, nullptr) << id;
        EXPECT_EQ(made->typeId(), id);
        delete made;
    }
}

TEST(PersistentClasses, ListRecordRoundTripsAndAnUnknownIdIsRefused)
{
    Prepare();
    ScratchFolder folder;
    String name = folder / "records.brx";
    PartsListRow entry;
    entry.name.assign("Side panel");
    entry.dimensions.push_back(600.0);
    entry.options.push_back(1.0);
    entry.area = 0.36;
    entry.blockName.assign("P1");
    {
        Archive archive(name.c_str(), ArchiveWrite, 1);
        archive.writeObject(&entry);
        // No class is registered for 424242, so reading this object back answers null and sets the
        // unknown-type bit, after the record before it has been read.
        StoredNote unknown(424242, "?");
        archive.writeObject(&unknown);
    }
    Messages messages;
    Archive archive(name.c_str(), ArchiveRead, 1, ArchiveUnknownType);
    auto* readEntry = archive.readObjectAs<PartsListRow>();
    ASSERT_NE(readEntry, nullptr);
    EXPECT_STREQ(readEntry->name.c_str(), "Side panel");
    EXPECT_DOUBLE_EQ(readEntry->dimensions[0], 600.0);
    EXPECT_DOUBLE_EQ(readEntry->area, 0.36);
    EXPECT_STREQ(readEntry->blockName.c_str(), "P1");
    EXPECT_EQ(archive.readObject(), nullptr);
    EXPECT_EQ(archive.errorBits(), ArchiveUnknownType);
    delete readEntry;
}

TEST(DatabaseCheckReport, GathersOriginsTitlesAndEmptyShares)
{
    DatabaseCheckReport report;
    EXPECT_EQ(report.add("JOB1", 0, "Seams"), 1);
    EXPECT_EQ(report.add("job1", 1, "SEAMS"), 0) << "a title it lists already";
    EXPECT_EQ(report.add("JOB1", 0, "Seams extra"), 1) << "a title that merely contains a listed one is new";
    EXPECT_EQ(report.add("JOB2", 1, "Notches"), 1);
    ASSERT_EQ(report.entries.count(), 2);
    EXPECT_STREQ(report.entries.at(0)->titles.c_str(), "Seams, Seams extra");
    EXPECT_EQ(report.entries.at(1)->tick, 1);

    // One empty slot of 3 + 1 gives the 25%. A title without empty slots adds no line, yet its 5
    // slots count in the total share, 1 of 9.
    report.addCounts("Seams", 3, 1);
    report.addCounts("Notches", 5, 0);
    EXPECT_EQ(report.goodSlots, 8);
    EXPECT_EQ(report.emptySlots, 1);
    ASSERT_EQ(report.emptyLines.count(), 1);
    EXPECT_STREQ(report.emptyLines.at(0)->c_str(), "Seams 25%");
    EXPECT_NEAR(report.emptyShare(), 100.0 / 9, 1e-12);
}
