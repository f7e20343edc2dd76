// The remembered columns and placement of the cost detail sheet.

#include "costing/detail/CostDetailSettings.h"
#include "database/FilterTerm.h"
#include "database/TableRegistry.h"
#include "database/tests/ReportFieldKit.h"
#include "foundation/tests/ArchiveTestKit.h"

namespace {

// Gives each test its own folder and a registry holding the seven default column fields plus 285
// and 40, which the tests add as extra columns.
class DetailSettingsTest : public dbtest::DatabaseFolderTest {
protected:
    void SetUp() override
    {
        DatabaseFolderTest::SetUp();
        RegisterCostDetailSettings();
        TableRegistry& registry = GetTableRegistry();
        registry.reset();
        for (int id : {20, 218, 493, 220, 219, 133, 231, 285, 40})
            registry.add(new reportkit::FixtureField(id, "Field", 0));
        path = std::string(folder.path.c_str()) + "CDETAIL.BRX";
    }
    void TearDown() override
    {
        // The registry is global, so fields left in it would carry over into the next test.
        GetTableRegistry().reset();
        DatabaseFolderTest::TearDown();
    }
    static std::vector<int> Ids(const CostDetailSettings& settings)
    {
        std::vector<int> ids;
        settings.columns.fieldIds(ids);
        return ids;
    }

    // Its top at 30 makes stored and screen coordinates differ, which a work area starting at 0,0
    // would hide. It measures 1280 by 994.
    const IntRect workArea{0, 30, 1280, 1024};
    std::string path;
};

TEST_F(DetailSettingsTest, WithoutAFileTheSevenDefaultColumns)
{
    CostDetailSettings settings;
    EXPECT_EQ(settings.load(path.c_str(), workArea), 0);
    EXPECT_EQ(Ids(settings), (std::vector<int>{20, 218, 493, 220, 219, 133, 231}));
    EXPECT_DOUBLE_EQ(settings.columns.columns.at(0)->width, 0.8);
    EXPECT_DOUBLE_EQ(settings.columns.columns.at(6)->width, 0.6);
    EXPECT_FALSE(settings.hasRect());
    EXPECT_EQ(settings.maximised, 0);

    // A damaged file is no file.
    archivetest::WriteFileBytes(path, archivetest::Header(1));
    // An eighth column goes in first, so that finding seven afterwards proves the failed load went
    // back to the defaults and did not merely leave the settings alone.
    settings.columns.addField(40, 0);
    EXPECT_EQ(settings.load(path.c_str(), workArea), 0);
    EXPECT_EQ(Ids(settings).size(), 7u);
}

TEST_F(DetailSettingsTest, WrittenReadAndWrittenAgainIsTheSameFile)
{
    CostDetailSettings settings;
    settings.setDefaults();
    // Removing 493 and inserting 285 at position 1 gives the order 20, 285, 218, 220, 219, 133,
    // 231 expected after loading.
    settings.columns.removeField(493);
    settings.columns.addField(285, 1);
    settings.columns.columns.at(0)->width = 1.37;
    settings.takePlacement(IntRect(100, 130, 900, 730), CostDetailSettings::ShownNormal);
    ASSERT_EQ(settings.save(path.c_str(), workArea), 1);
    // Saving converts to work area coordinates for the file only; the rectangle in memory must not
    // shift, or each save would move the window.
    EXPECT_EQ(settings.windowRect.top, 130) << "held in screen coordinates";
    const std::vector<uint8_t> first = archivetest::ReadFileBytes(path);

    CostDetailSettings again;
    ASSERT_EQ(again.load(path.c_str(), workArea), 1);
    EXPECT_EQ(Ids(again), (std::vector<int>{20, 285, 218, 220, 219, 133, 231}));
    EXPECT_DOUBLE_EQ(again.columns.columns.at(0)->width, 1.37);
    EXPECT_TRUE(again.windowRect.equals(IntRect(100, 130, 900, 730)));
    const std::string second = path + ".2";
    ASSERT_EQ(again.save(second.c_str(), workArea), 1);
    // Comparing bytes also covers whatever the checks above do not look at.
    EXPECT_EQ(archivetest::ReadFileBytes(second), first);

    // Stored relative to the work area: read over another work area, it moves with it.
    CostDetailSettings moved;
    // The top is stored as 130 - 30 = 100 and the left as 100 - 0 = 100. Over an area starting at
    // 50,0 they become 150 and 100. The new area has the same size, so the rectangle still fits.
    ASSERT_EQ(moved.load(path.c_str(), IntRect(50, 0, 1330, 994)), 1);
    EXPECT_TRUE(moved.windowRect.equals(IntRect(150, 100, 950, 700)));
}

TEST_F(DetailSettingsTest, ARectangleThatNoLongerFitsIsDropped)
{
    struct Case {
        IntRect stored;
        bool kept;
    };
    // The cases sit right at the limits: 1280 by 994 fills the area exactly and is kept, while one
    // unit more in width or height is dropped.
    const Case cases[] = {
        {IntRect(0, 0, 1280, 994), true},
        {IntRect(0, 0, 1281, 500), false},     // wider than the work area
        {IntRect(0, 0, 500, 995), false},      // taller
        {IntRect(-600, 0, -10, 500), false},   // right of it negative
        {IntRect(1280, 0, 1500, 500), false},  // left at its right edge
        {IntRect(0, 994, 300, 1200), false},   // top at its bottom edge
    };
    for (const Case& c : cases) {
        CostDetailSettings settings;
        settings.setDefaults();
        settings.windowRect = c.stored;
        // Saved against an empty rectangle so that the coordinates are stored unshifted and each
        // case can be read as relative to the work area.
        ASSERT_EQ(settings.save(path.c_str(), IntRect()), 1);
        CostDetailSettings read;
        ASSERT_EQ(read.load(path.c_str(), workArea), 1);
        EXPECT_EQ(read.hasRect(), c.kept) << c.stored.left << "," << c.stored.top << "," << c.stored.right;
        // Losing the rectangle must not cost the user the columns read from the same file.
        EXPECT_EQ(Ids(read).size(), 7u);
    }
}

TEST_F(DetailSettingsTest, AMaximisedSheetStoresNoRectangleAndTheFlag)
{
    CostDetailSettings settings;
    settings.setDefaults();
    settings.takePlacement(IntRect(10, 40, 600, 500), CostDetailSettings::ShownMaximised);
    EXPECT_FALSE(settings.hasRect());
    ASSERT_EQ(settings.save(path.c_str(), workArea), 1);
    CostDetailSettings read;
    ASSERT_EQ(read.load(path.c_str(), workArea), 1);
    EXPECT_EQ(read.maximised, 1);
    EXPECT_FALSE(read.hasRect());
    // Minimising clears the flag loaded as 1 and, like maximising, gives no rectangle to remember.
    read.takePlacement(IntRect(10, 40, 600, 500), CostDetailSettings::ShownMinimised);
    EXPECT_FALSE(read.hasRect());
    EXPECT_EQ(read.maximised, 0);
}

} // namespace
