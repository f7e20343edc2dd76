// The collection pages' common values and folders, and the specifications dialog's category slots.

#include "jobs/tests/JobRecordKit.h"

#include "framework/User.h"
#include "jobs/CollectionItems.h"

namespace jobtest {
namespace {

// Items come in two kinds here: built in memory in mode 1 with one part, or saved as catalogue
// files in mode 0 without parts, so a file whose mode has become 1 shows that it was written back.
class ItemCollectionTest : public JobRecordTest {
protected:
    static std::unique_ptr<JobItem> Item(int quantity, const char* orderNumber, int costIndex = 0)
    {
        auto item = std::make_unique<JobItem>();
        item->mode = 1;
        item->quantity = quantity;
        item->itemNumber = "7";
        item->itemName = "Cap";
        item->orderNumber = orderNumber;
        item->costIndex = costIndex;
        // The part points back at its item; handing on the unique_ptr leaves the item at the same
        // address, so that pointer stays valid. Remaining pieces start at two per item: 4 for a
        // quantity of 2.
        item->parts.insertAt(new JobPart(item.get(), RectanglePart(100, 50), -1, -1, 2, 2 * quantity, 0));
        return item;
    }
    // A part item of the catalogue (mode 0) in its own file.
    void writePartItem(const String& path, int quantity)
    {
        JobItem item;
        item.categoryBits = JobCategoryPartItem;
        item.quantity = quantity;
        item.itemName = "Plate";
        // ASSERT_EQ returns from the function it stands in, so this helper has to be void.
        ASSERT_EQ(item.saveToFile(path.c_str(), 0), 1);
    }
    static int modeInFile(const String& path)
    {
        JobItem item;
        // A failed load gives -1, which cannot pass for mode 0 or 1.
        return item.loadFromFile(path.c_str(), 0, 0, false) ? item.mode : -1;
    }
};

TEST_F(ItemCollectionTest, CommonValuesAndTheCollectionQuantity)
{
    auto a = Item(2, "A", 4);
    auto b = Item(2, "B", 4);
    std::vector<JobItem*> items{a.get(), b.get()};
    JobItem common;
    CollectionCommon collection;
    collection.gather(items, common, nullptr, false);
    EXPECT_TRUE(collection.differs[CollectionCommon::OrderNumber]);
    EXPECT_FALSE(collection.differs[CollectionCommon::CostRecord]);
    EXPECT_STREQ(common.orderNumber.c_str(), "");
    EXPECT_EQ(common.costIndex, 4);

    // The collection's quantity multiplies each item's own: 2 x 3 = 6 items, and at two pieces
    // each 12 remaining.
    common.quantity = 3;
    collection.apply(items, common, "COL", nullptr);
    EXPECT_EQ(a->quantity, 6);
    EXPECT_EQ(a->parts.at(0)->remaining, 12) << "two pieces per item";
    EXPECT_STREQ(a->orderNumber.c_str(), "A") << "an empty common text leaves differing ones";
    EXPECT_STREQ(b->orderNumber.c_str(), "B");
    EXPECT_STREQ(b->itemNumber.c_str(), "COL-7");
    EXPECT_EQ(b->costIndex, 4);

    String row;
    row.format("6 x P-%s", a->fullName().c_str());
    EXPECT_STREQ(CollectionRowText(*a, "P").c_str(), row.c_str());
    // With both prefix and item number empty the hyphen still stands before the name.
    a->itemNumber = "";
    EXPECT_STREQ(CollectionRowText(*a, "").c_str(), "6 x -Cap");
    a->mode = 0;
    String catalogue;
    catalogue.format("6 x Cap - %s", DictionaryText(8382));
    EXPECT_STREQ(CollectionRowText(*a, nullptr).c_str(), catalogue.c_str());
}

TEST_F(ItemCollectionTest, AFolderLoadsItsOwnItem)
{
    const String b = folder / "B/";
    ASSERT_EQ(File(b).createFolder(), 1);
    // The file named like its folder is the folder's own item, yet it still counts among the two
    // listed. It is saved with the name Plate, so reading B below proves that the name comes from
    // the file.
    writePartItem(b.plus("B.ITM"), 1);
    writePartItem(b.plus("Side.ITM"), 2);
    JobItem own;
    std::vector<String> names;
    EXPECT_EQ(ListCollectionFolder(b.c_str(), &own, names), 2);
    EXPECT_STREQ(names.at(0).c_str(), "B");
    EXPECT_STREQ(names.at(1).c_str(), "Side");
    EXPECT_STREQ(own.itemName.c_str(), "B") << "named from its file";
}

TEST_F(ItemCollectionTest, FolderModeWritesBackOnlyWithTheCatalogueRight)
{
    const String b = folder / "Shared/";
    ASSERT_EQ(File(b).createFolder(), 1);
    writePartItem(b.plus("Plate.ITM"), 1);
    User& user = TheUser();
    const unsigned saved = user.rights;
    // The round without the right must come first: it leaves the file in mode 0, while the round
    // with it rewrites the file in mode 1, after which an expected 0 could no longer be met.
    for (unsigned rights : {0u, unsigned(RightCatalogue)}) {
        user.rights = rights;
        DynPtrArray<JobItem> items;
        EXPECT_EQ(LoadCollectionItems(b.c_str(), items, nullptr), 1);
        ASSERT_EQ(items.count(), 1);
        EXPECT_EQ(items.at(0)->mode, 1) << "developed in memory either way";
        EXPECT_EQ(modeInFile(b.plus("Plate.ITM")), rights ? 1 : 0) << rights;
        EXPECT_FALSE(FileExists(b.plus("Plate.lok").c_str())) << "the lock went with the write";
        items.deleteAllObjects();
    }
    user.rights = saved;
}

TEST_F(ItemCollectionTest, SpecificationSlots)
{
    struct Row {
        int category;
        int specification;
    };
    const Row rows[] = {{0x2, 3}, {0x2, 5}, {0x4, 2}, {0x80, 9}, {0x4 | 0x100, 6}};
    // Owns all five items, because gather shortens the list of plain pointers; the item taken out
    // can still be checked at the end.
    std::vector<std::unique_ptr<JobItem>> owned;
    std::vector<JobItem*> items;
    for (const Row& row : rows) {
        owned.push_back(std::make_unique<JobItem>());
        owned.back()->categoryBits = row.category;
        owned.back()->specificationIndex = row.specification;
        items.push_back(owned.back().get());
    }
    SpecificationSlots slots;
    EXPECT_EQ(slots.gather(items), 1) << "the category-128 item is taken out";
    EXPECT_EQ(items.size(), 4u);
    EXPECT_EQ(slots.values[0], -1) << "rectangular 3 and 5: none shown";
    EXPECT_EQ(slots.values[1], 2);
    EXPECT_EQ(slots.values[4], 6) << "256 comes before round";
    EXPECT_FALSE(slots.present[2]);
    EXPECT_FALSE(slots.present[3]);

    // Slot 0 holds -1 here, so 3 and 5 both stay; the other filled slots give back the values they
    // were gathered with.
    slots.apply(items);
    EXPECT_EQ(owned[0]->specificationIndex, 3) << "unchanged unless chosen";
    EXPECT_EQ(owned[1]->specificationIndex, 5);
    slots.values[0] = 8;
    // Zero is a real choice, unlike -1: the round item goes from 2 to 0. The last item also has
    // the round bit but keeps 6, since it answers to slot 4 alone.
    slots.values[1] = 0;
    slots.apply(items);
    EXPECT_EQ(owned[0]->specificationIndex, 8);
    EXPECT_EQ(owned[1]->specificationIndex, 8);
    EXPECT_EQ(owned[2]->specificationIndex, 0);
    EXPECT_EQ(owned[3]->specificationIndex, 9) << "taken out, never written";
    EXPECT_EQ(owned[4]->specificationIndex, 6);
}

}
}
