// The decoiler labels of the straights come out in the order the decoiler output sends the items: by the
// item sort keys of the first decoiler settings. The test registry's field 5 gives the item's name and
// field 3 its item number, so two items named against their numbers tell which keys sorted them.

#include "ReportKit.h"
#include "database/DatabaseHooks.h"
#include "database/DatabaseTableType.h"
#include "database/tests/DatabaseTestKit.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "layouts/LabelPrintout.h"
#include "tables/components/DuctSplit.h"
#include "tables/machines/DecoilerSettings.h"
#include "tables/machines/MachineTables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace reportkit;

class DecoilerLabelOrder : public dbtest::DatabaseFolderTest {
protected:
    Job job;

    // The folder fixture clears the database hooks, which registrations made once for the whole program
    // may have set.
    DatabaseHooks hooks = TheDatabaseHooks();

    void SetUp() override
    {
        static const bool registered = [] {
            RegisterMachineTables();
            return true;
        }();
        (void)registered;
        DatabaseFolderTest::SetUp();
        // As after the start-up's load, so that the settings may be saved; nothing else is loaded.
        db->loaded = 1;
        ASSERT_NE(db->member(MemberDecoilers), nullptr);
        TableRegistry& registry = GetTableRegistry();
        registry.reset();
        registry.add(new ItemField(GroupField, "Group", 0));
        registry.add(new ItemField(DrawingField, "Drawing", 0));
        // Named against their numbers; a fitting that always goes last.
        straight("Alpha", "2");
        straight("Zed", "1");
        auto* other = new JobItem();
        other->itemName = "Fitting";
        other->itemType = 3;
        other->quantity = 1;
        other->blankList = new DuctSplit;
        job.items.insertAt(other);
    }
    void TearDown() override
    {
        GetTableRegistry().reset();
        DatabaseFolderTest::TearDown();
        TheDatabaseHooks() = hooks;
    }
    void straight(const char* name, const char* number)
    {
        auto* item = new JobItem();
        item->itemName = name;
        item->itemNumber = number;
        item->itemType = 2;
        item->quantity = 1;
        item->blankList = new DuctSplit;
        item->blankList->fullSections = 1;
        item->blankList->addPiece(400, {}, 1);
        job.items.insertAt(item);
    }
    DecoilerSettings& settings()
    {
        DecoilerSettingsList& list = DecoilerSettingsOf(*db);
        if (list.count() == 0)
            list.sets.insertAt(new DecoilerSettings());
        return *list.settings(0);
    }
    std::string order() const
    {
        std::string out;
        for (const DecoilerLabelEntry& e : DecoilerLabelSequence(job, false))
            out += std::string(out.empty() ? "" : ", ") + job.itemAt(e.item)->itemName.c_str();
        return out;
    }
};

TEST_F(DecoilerLabelOrder, StraightsFollowTheSettingsItemKeys)
{
    const struct {
        std::vector<int32_t> keys;
        const char* order;
    } cases[] = {
        {{GroupField}, "Zed, Alpha, Fitting"},
        {{DrawingField}, "Alpha, Zed, Fitting"},
        {{-DrawingField}, "Zed, Alpha, Fitting"},
        {{-GroupField, DrawingField}, "Alpha, Zed, Fitting"},
    };
    for (const auto& c : cases) {
        settings().optionsA = c.keys;
        EXPECT_EQ(order(), c.order) << c.keys.front();
    }
    // Only the first settings count: the decoiler output runs with them.
    DecoilerSettingsOf(*db).sets.insertAt(new DecoilerSettings("Other"));
    DecoilerSettingsOf(*db).settings(1)->optionsA = {DrawingField};
    settings().optionsA = {GroupField};
    EXPECT_EQ(order(), "Zed, Alpha, Fitting");
}

// An empty key list sorts by key 5 and gets it in memory, as the decoiler window gives it; printing
// writes no file.
TEST_F(DecoilerLabelOrder, AnEmptyKeyListSortsByKeyFiveAndLeavesTheFile)
{
    settings().optionsA = {};
    ASSERT_EQ(settings().save(), 1);
    const std::string before = dbtest::ReadBytes(path("DECOILER/Default.BRX").c_str());
    EXPECT_EQ(order(), "Alpha, Zed, Fitting");
    EXPECT_EQ(settings().optionsA, (std::vector<int32_t>{5}));
    EXPECT_EQ(dbtest::ReadBytes(path("DECOILER/Default.BRX").c_str()), before);
}

TEST_F(DecoilerLabelOrder, WithoutDecoilerSettingsKeyFiveSorts)
{
    ASSERT_EQ(DecoilerSettingsOf(*db).count(), 0);
    EXPECT_EQ(order(), "Alpha, Zed, Fitting");
    EXPECT_EQ(DecoilerSettingsOf(*db).count(), 0) << "none made by printing";
}

} // namespace
