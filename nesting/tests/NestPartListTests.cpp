// Nest part lists: pieces taken and given back all or nothing, in entry order, the part of a copy, the
// binding to the job's parts by their places, and the saturating total.

#include "nesting/NestPartList.h"
#include "nesting/tests/NestingTestKit.h"

namespace nesttest {
namespace {

// Each test starts with parts of 2 and 5 pieces, both entered with count 0, so nothing is taken
// yet and 7 pieces are available.
class NestPartListTest : public NestingTest {
protected:
    void SetUp() override
    {
        NestingTest::SetUp();
        first = addPart(2);
        second = addPart(5);
        list.add(first, 0);
        list.add(second, 0);
    }
    // Reads the first two entries only; at() throws if the list holds fewer.
    std::vector<int> counts() const { return {list.entries.at(0)->count, list.entries.at(1)->count}; }

    JobPart* first = nullptr;
    JobPart* second = nullptr;
    NestPartList list;
};

TEST_F(NestPartListTest, PiecesAreTakenInEntryOrderAndGivenBackFromTheLast)
{
    // The first part gives both its pieces before the second is touched: 4 = 2 + 2, which leaves 0
    // and 3.
    EXPECT_TRUE(list.takeFromParts(4));
    EXPECT_EQ(counts(), (std::vector<int>{2, 2}));
    EXPECT_EQ(first->remaining, 0);
    EXPECT_EQ(second->remaining, 3);
    EXPECT_EQ(first->placed + second->placed, 4);

    // Giving back runs the other way: the last entry empties first (2), then the first entry
    // returns 1.
    EXPECT_TRUE(list.returnToParts(3));
    EXPECT_EQ(counts(), (std::vector<int>{1, 0}));
    EXPECT_EQ(first->remaining, 1);
    EXPECT_EQ(second->remaining, 5);
    // A zero or negative amount counts as success and moves nothing.
    EXPECT_TRUE(list.takeFromParts(0));
    EXPECT_TRUE(list.returnToParts(-1));
    EXPECT_EQ(counts(), (std::vector<int>{1, 0}));
}

TEST_F(NestPartListTest, AskingTooMuchChangesNothing)
{
    // 8 is one more than the 2 + 5 available. The refusal must leave no partial take behind, so
    // counts, remaining and placed are all checked.
    EXPECT_FALSE(list.takeFromParts(8));
    EXPECT_EQ(counts(), (std::vector<int>{0, 0}));
    EXPECT_EQ(first->remaining, 2);
    EXPECT_EQ(second->remaining, 5);
    EXPECT_EQ(first->placed + second->placed, 0);

    ASSERT_TRUE(list.takeFromParts(3));
    // Only 3 pieces were taken, so a return of 4 is refused whole instead of giving back the 3.
    EXPECT_FALSE(list.returnToParts(4));
    EXPECT_EQ(counts(), (std::vector<int>{2, 1}));
    EXPECT_EQ(first->placed + second->placed, 3);
}

TEST_F(NestPartListTest, PartOfCopyCountsTheEntriesPiecesInOrder)
{
    list.entries.at(0)->count = 2;
    list.entries.at(1)->count = 3;
    // Copies count from 0 across the entries: with counts 2 and 3, copies 0 and 1 are the first
    // part, 2 to 4 the second, and 5 is already past the end.
    const std::vector<std::pair<int, JobPart*>> cases = {
        {0, first}, {1, first}, {2, second}, {4, second}, {5, nullptr}, {-1, nullptr}};
    for (auto [k, part] : cases)
        EXPECT_EQ(list.partOfCopy(k), part) << k;
}

TEST_F(NestPartListTest, AddTakenMergesIntoEntriesOfTheSamePart)
{
    NestPartList layoutParts;
    layoutParts.add(second, 1);
    // The 3 pieces are 2 of the first part and 1 of the second. The second part already has an
    // entry, which grows from 1 to 2 in its place; the first part is appended behind it.
    ASSERT_TRUE(layoutParts.addTaken(list, 3));
    ASSERT_EQ(layoutParts.count(), 2);
    EXPECT_EQ(layoutParts.at(0), second);
    EXPECT_EQ(layoutParts.entries.at(0)->count, 2);
    EXPECT_EQ(layoutParts.at(1), first);
    EXPECT_EQ(layoutParts.entries.at(1)->count, 2);
    EXPECT_FALSE(layoutParts.addTaken(list, 10));
    EXPECT_EQ(layoutParts.entries.at(0)->count, 2);

    // Both counts are 2, so the check holds whichever entry comes first.
    layoutParts.sortByCount();
    EXPECT_EQ(layoutParts.entries.at(0)->count, 2);
}

TEST_F(NestPartListTest, IndicesBindThePartsOfTheJob)
{
    JobPart stranger(nullptr, SquarePart(10), 0, 0, 1, 1, 0);
    list.add(&stranger, 1);
    // One entry outside the job makes the result false, yet the other entries still get their
    // indices; the outsider is marked with -1 in both.
    EXPECT_FALSE(list.storeIndices(job));
    EXPECT_EQ(list.entries.at(0)->itemIndex, 0);
    EXPECT_EQ(list.entries.at(1)->itemIndex, 1);
    EXPECT_EQ(list.entries.at(1)->partIndex, 0);
    EXPECT_EQ(list.entries.at(2)->itemIndex, -1);
    EXPECT_EQ(list.entries.at(2)->partIndex, -1);

    // With the pointers cleared, restoring has only the stored indices to go by.
    for (NestPartEntry* entry : list.entries)
        entry->part = nullptr;
    // Item 1 has no part at index 3, so that entry stays null while the first is bound all the
    // same.
    list.entries.at(1)->partIndex = 3;
    EXPECT_FALSE(list.restoreParts(job));
    EXPECT_EQ(list.at(0), first);
    EXPECT_EQ(list.at(1), nullptr);
    EXPECT_EQ(list.at(2), nullptr);
}

TEST_F(NestPartListTest, AvailableTotalSaturates)
{
    EXPECT_EQ(list.availableTotal(), 7);
    first->unlimited = 1;
    second->unlimited = 1;
    EXPECT_EQ(list.availableTotal(), 2147483647);
    // An entry without a part must neither crash the sum nor move it off the int maximum.
    list.add(nullptr, 3);
    EXPECT_EQ(list.availableTotal(), 2147483647);
}

} // namespace
} // namespace nesttest
