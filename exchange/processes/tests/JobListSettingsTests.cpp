// The job window's stored view ("jobb.brx") against bytes built from its layout and written back
// unchanged, its defaults when the file is missing or damaged, and the kinds of the file list's rows.

#include "exchange/processes/JobListSettings.h"

#include "database/FilterTerm.h"
#include "database/tests/DatabaseTestKit.h"
#include "foundation/tests/ArchiveTestKit.h"

#include <gtest/gtest.h>

namespace {

using archivetest::Block;
using archivetest::Bytes;

// Adds the settings type's registration to the database folder fixture, after the base has set
// itself up, so each test starts with the type known.
class JobListSettingsTest : public dbtest::DatabaseFolderTest {
protected:
    void SetUp() override
    {
        DatabaseFolderTest::SetUp();
        RegisterJobListClasses();
    }
};

TEST_F(JobListSettingsTest, StoredViewReadsAndWritesBackByteForByte)
{
    Bytes fixed;
    // Four view values, then the four window sides, in the order io handles them. The values all
    // differ, so a swapped pair would show, and -8 covers a window that starts left of the
    // screen's origin.
    fixed.i32(2).i32(0).i32(4).i32(7).i32(-8).i32(40).i32(700).i32(540);
    auto term = std::make_unique<FilterTerm>(43);
    // The columns form a nested block of their own: a count of 1, then one term for field 43.
    const Bytes columns = Block(SelectionSet::TypeId, {Bytes().i32(1).add(archivetest::ObjectBlock(*term))});
    const Bytes file = archivetest::Header(JobListSettings::FileType)
                           .add(Block(JobListSettings::TypeId, {fixed, columns}));
    const String path = folder / "jobb.brx";
    archivetest::WriteFileBytes(path.c_str(), file);

    JobListSettings settings;
    ASSERT_TRUE(settings.load(path.c_str()));
    EXPECT_EQ(settings.viewValues[0], 2);
    EXPECT_EQ(settings.viewValues[3], 7);
    EXPECT_EQ(settings.windowRect[0], -8);
    EXPECT_EQ(settings.windowRect[3], 540);
    ASSERT_EQ(settings.columns.columns.count(), 1);
    EXPECT_EQ(settings.columns.columns.at(0)->fieldId, 43);

    const String again = folder / "again.brx";
    ASSERT_TRUE(settings.save(again.c_str()));
    // Comparing whole files also catches differences in values that the checks above do not look
    // at.
    EXPECT_EQ(archivetest::ReadFileBytes(again.c_str()), archivetest::ReadFileBytes(path.c_str()));
}

TEST_F(JobListSettingsTest, MissingOrDamagedFileKeepsTheDefaults)
{
    // Compared again at the end, to show that the failed loads raised no message.
    const size_t before = messages.count();
    const String damaged = folder / "jobb.brx";
    // The file stops after four integers, so no view values can be read from it.
    archivetest::WriteFileBytes(damaged.c_str(), Bytes().i32(1).i32(ArchiveBlockTag).i32(JobListSettings::TypeId).i32(999));
    for (const String& path : {damaged, folder / "none.brx"}) {
        JobListSettings settings;
        EXPECT_FALSE(settings.load(path.c_str()));
        EXPECT_EQ(settings.viewValues[0], 3);
        EXPECT_EQ(settings.viewValues[1], 1);
        EXPECT_EQ(settings.viewValues[2], 1);
        EXPECT_EQ(settings.viewValues[3], 0);
    }
    EXPECT_EQ(messages.count(), before);
    EXPECT_STREQ(JobListSettings::defaultPath().c_str(), (folder / "jobb.brx").c_str());
}

TEST_F(JobListSettingsTest, FileRowKindsFollowTheExtension)
{
    // Covers both letter cases, an extension with no kind of its own and a path without one; the
    // last two must give a plain job.
    const struct {
        const char* path;
        int kind;
    } cases[] = {{"C:/jobs/old.esj", JobFileArchive}, {"C:/jobs/T.JOT", JobFileTemplate},
                 {"C:/jobs/A.BXJ", JobFileJob}, {"C:/jobs/noextension", JobFileJob}};
    for (const auto& c : cases) {
        // The row is built without a list view, so only its own fields are tested.
        JobFileItem item(nullptr, c.path);
        EXPECT_EQ(item.kind, c.kind) << c.path;
        EXPECT_STREQ(item.text.c_str(), FileNamePart(c.path, false).c_str());
        EXPECT_STREQ(item.path.c_str(), c.path);
    }
}

} // namespace
