// The job item window's mode rules without a window: the request OK hands over, who deletes the source
// item when the window closes (counted in the memory pool's blocks), the defaults a working copy takes and
// which tabs and views an item gets.

#include "windows/items/DetailWindowModes.h"

#include "database/Database.h"
#include "database/TakeoffSettings.h"

#include "ItemWindowsTestKit.h"
#include "foundation/MemoryPoolCounts.h"
#include "frame/FrameRequest.h"
#include "items/model/Item.h"
#include "jobs/JobItem.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(DetailWindowModes, OkHandsTheSourceOverByMode)
{
    struct Case {
        int mode;
        int code;
        const char* path;
        int firstInt;
        int secondInt;
    };
    // Modes 1 and 2 save under the full path, while mode 6 keeps only the folder and also asks for
    // the picture. Modes 4 and 3 give an add and a refresh request; their last three columns are
    // not compared, as only the save branch reads them.
    const Case cases[] = {
        {1, 9, "C:/cat/Duct.ITM", 1, 0},
        {2, 9, "C:/cat/Duct.ITM", 1, 0},
        {6, 9, "C:/cat/", 1, 1},
        {4, 1, "", 1, 0},
        {3, 25, "", 0, 0},
    };
    // One item on the stack serves all the rows, so a request may point to it but must not delete
    // it when the request itself goes.
    JobItem source;
    for (const Case& c : cases) {
        ItemWindowRequest request(nullptr, ItemWindowRequest::RequestCommandMask);
        request.kind = c.mode;
        request.item = &source;
        request.path = "C:/cat/Duct.ITM";
        request.confirmReplace = 1;
        // The caller owns the returned request, and the unique_ptr frees it at the end of the
        // pass.
        std::unique_ptr<FrameRequest> sent(BuildHandOverRequest(request, 1));
        ASSERT_TRUE(sent) << c.mode;
        EXPECT_EQ(sent->code, c.code) << c.mode;
        if (auto* save = dynamic_cast<SaveItemsRequest*>(sent.get())) {
            ASSERT_EQ(save->items.count(), 1);
            EXPECT_EQ(save->items.at(0), &source);
            EXPECT_STREQ(save->path.c_str(), c.path) << c.mode;
            EXPECT_EQ(save->askOverwrite, c.firstInt) << c.mode;
            EXPECT_EQ(save->writePicture, c.secondInt) << c.mode;
        } else if (auto* add = dynamic_cast<AddItemsRequest*>(sent.get())) {
            ASSERT_EQ(add->items.count(), 1);
            EXPECT_EQ(add->items.at(0), &source);
            EXPECT_EQ(add->splitQuantities, 1);
        } else {
            // What is neither a save nor an add has to be a refresh; another type makes the cast
            // null and stops the test.
            auto* refresh = dynamic_cast<RefreshItemsRequest*>(sent.get());
            ASSERT_TRUE(refresh);
            EXPECT_EQ(refresh->items.at(0), &source);
        }
    }
    ItemWindowRequest unknown(nullptr, ItemWindowRequest::RequestCommandMask);
    // Kind 5 has no row in the mode table, so there is no request to build.
    unknown.kind = 5;
    EXPECT_EQ(BuildHandOverRequest(unknown, 0), nullptr);
}

// A refused request leaves the window neither accepted nor cancelled; closing it then runs the cancel steps.
TEST(DetailWindowModes, TheWindowDeletesExactlyTheSourcesItOwns)
{
    delete new JobItem;   // the first job item makes what the process keeps (the statics it reads)
    for (const itemtests::DetailOwnershipCase& c : itemtests::DetailOwnershipCases()) {
        const bool accepted = c.outcome == itemtests::DetailAccepted;
        const bool cancelled = c.outcome != itemtests::DetailAccepted;
        // The count is taken just before the item is made, so it is the level to which the pool
        // must return once the item is gone.
        const long long before = MemoryPoolLiveBlocks();
        JobItem* source = new JobItem;
        // The pointer is passed by reference and set to null when the item is deleted, which is
        // how the test tells the two outcomes apart.
        ReleaseDetailSource(c.mode, accepted, cancelled, source);
        const long long after = MemoryPoolLiveBlocks();
        EXPECT_EQ(source == nullptr, c.deleted) << c.mode << " " << c.outcome;
        if (c.deleted) {
            EXPECT_EQ(after, before) << c.mode << " " << c.outcome;
        } else {
            // A kept item still holds its blocks. Deleting it here must bring the count back
            // exactly, which shows that the release neither freed part of it nor left something
            // behind.
            EXPECT_GT(after, before) << c.mode << " " << c.outcome;
            delete source;
            EXPECT_EQ(MemoryPoolLiveBlocks(), before) << c.mode << " " << c.outcome;
        }
    }
}

TEST(DetailWindowModes, StatusTextsMasksAndLocksFollowTheModeTable)
{
    struct Case {
        int mode;
        int status;
        bool locks;
        int32_t mask;
        bool develops;
    };
    // The mask of mode 3 has all bits set but bit 16, and -1 in mode 4 sets all 32. Modes 2 and 6
    // share a mask but differ in the lock.
    const Case cases[] = {
        {1, 814, true, 0x297D0, false}, {2, 815, true, 0xDB1E, true}, {3, 816, false, ~0x10000, true},
        {4, 817, false, -1, true},      {6, 819, false, 0xDB1E, true},
    };
    for (const Case& c : cases) {
        const DetailModeRow* row = DetailMode(c.mode);
        ASSERT_TRUE(row) << c.mode;
        EXPECT_EQ(row->statusText, c.status);
        EXPECT_EQ(row->locksItemFile, c.locks);
        EXPECT_EQ(row->fieldMask, c.mask);
        EXPECT_EQ(row->developsParts, c.develops);
    }
    EXPECT_EQ(DetailMode(5), nullptr);
    EXPECT_EQ(DetailMode(0), nullptr);
}

TEST(DetailWindowModes, TheOptionsTabNeedsOptionsOrCategory32AndTheSidesTabASecondSide)
{
    itemtests::RegisterItemWindowTestClasses();
    JobItem plain;
    EXPECT_EQ(DetailTabKinds(plain), (std::vector<int>{1, 3, 4}));
    // 0x20 is the category 32 of the test's name; this bit alone brings tab 2, even with no item
    // object.
    plain.categoryBits = 0x20;
    EXPECT_EQ(DetailTabKinds(plain), (std::vector<int>{1, 2, 3, 4}));
    plain.secondPassEnabled = 1;   // without an item object there is no second pass to build
    EXPECT_EQ(DetailTabKinds(plain), (std::vector<int>{1, 2, 3, 4}));

    JobItem straight;
    straight.setItem(itemtests::MakeFixtureFitting(1010, 40));
    ASSERT_TRUE(straight.item);
    // The fixture may or may not come with options, so the expected count follows what it reports.
    // Emptying the list afterwards gives a known state for the checks below.
    const bool withOptions = straight.item->hasOptions();
    EXPECT_EQ(DetailTabKinds(straight).size(), withOptions ? 4u : 3u);
    straight.item->options.deleteAllObjects();
    EXPECT_EQ(DetailTabKinds(straight), (std::vector<int>{1, 3, 4}));

    // The straight builds a second pass: the sides tab comes with the job item's second side, and not in
    // the thickness mode, whose second pass is the lining.
    straight.secondPassEnabled = 1;
    EXPECT_EQ(DetailTabKinds(straight), (std::vector<int>{1, 3, 4, 5}));
    // This is a reference into the shared database, so the old value must be put back or later
    // tests would run in thickness mode. The check in between is an EXPECT, which carries on after
    // a failure and so reaches the restoring line.
    int& thickness = GetDatabase().takeoff().thicknessMode;
    const int kept = thickness;
    thickness = 1;
    EXPECT_EQ(DetailTabKinds(straight), (std::vector<int>{1, 3, 4}));
    thickness = kept;
}

TEST(DetailWindowModes, ViewCountsGiveOneTwoOrFourViews)
{
    // Only 1 and 2 are taken as they are; other counts, 0 and 7 included, fall back to four views.
    const int counts[][2] = {{1, 1}, {2, 2}, {3, 4}, {4, 4}, {0, 4}, {7, 4}};
    for (const auto& c : counts)
        EXPECT_EQ(DetailViewCount(c[0]), c[1]) << c[0];
}

TEST(DetailWindowModes, ACatalogueCopyLosesItsRecordsAndAnAddedOneGetsAQuantity)
{
    itemtests::RegisterItemWindowTestClasses();
    JobItem copy;
    copy.setItem(itemtests::MakeFixtureFitting(1010, 40));
    copy.material = 2;
    copy.gauge = 3;
    copy.specificationIndex = 4;
    // A quantity of 0 is raised to 1. Material and gauge are cleared to -1, but the specification
    // index goes to 0, so the two kinds of reset must not be mixed up.
    copy.quantity = 0;
    ItemWindowRequest request(nullptr, ItemWindowRequest::RequestCommandMask);
    request.kind = 1;
    ApplyDetailModeDefaults(request, copy);
    EXPECT_EQ(copy.material, -1);
    EXPECT_EQ(copy.gauge, -1);
    EXPECT_EQ(copy.specificationIndex, 0);
    EXPECT_EQ(copy.quantity, 1);
}

}  // namespace
