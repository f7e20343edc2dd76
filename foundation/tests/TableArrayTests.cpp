// The two pointer-array operations that every data table leans on: dropping trailing empty slots before a
// list is written, and moving one table's records into another.

#include "foundation/DynPtrArray.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Counted {
    // Each constructor adds one and each destructor takes one, so this count shows the deletions.
    // It must be back at 0 when a test ends, or the next test starts from a wrong count.
    static inline int alive = 0;
    explicit Counted(int tag) : tag(tag) { ++alive; }
    ~Counted() { --alive; }
    int tag;
};

std::vector<int> Tags(const DynPtrArray<Counted>& array)
{
    // An empty slot reads as 0, so real records need tags other than 0.
    std::vector<int> tags;
    for (Counted* c : array)
        tags.push_back(c ? c->tag : 0);
    return tags;
}

} // namespace

TEST(DynPtrArray, TrimTrailingNullsDropsOnlyTheEmptyTail)
{
    struct Case { std::vector<int> slots; int dropped; std::vector<int> left; } cases[] = {
        {{0, 0, 0, 0}, 4, {}},
        {{1, 0, 2}, 0, {1, 0, 2}},
        {{1, 0, 2, 0, 0}, 2, {1, 0, 2}},
        {{}, 0, {}},
    };
    for (const Case& c : cases) {
        DynPtrArray<Counted> array;
        // Tag 0 stores nullptr: {1, 0, 2, 0, 0} loses two slots, while the null between 1 and 2
        // stays.
        for (int tag : c.slots)
            array.insertAt(tag ? new Counted(tag) : nullptr, -1);
        EXPECT_EQ(array.trimTrailingNulls(), c.dropped);
        EXPECT_EQ(Tags(array), c.left);
        array.deleteAllObjects();
    }
    EXPECT_EQ(Counted::alive, 0);
}

TEST(DynPtrArray, CopyPointersThenForgettingMovesRecordsSlotForSlot)
{
    DynPtrArray<Counted> from;
    from.insertAt(new Counted(1), -1);
    from.insertAt(nullptr, -1);
    from.insertAt(new Counted(3), -1);
    DynPtrArray<Counted> into;
    into.insertAt(new Counted(9), -1);

    into.copyPointers(from);
    // Both arrays hold the same pointers now. Forgetting them here, without deleting, leaves into
    // as the only holder of records 1 and 3.
    from.setSize(0);
    EXPECT_EQ(Tags(into), (std::vector<int>{1, 0, 3})) << "the empty slot keeps the index behind it";
    EXPECT_EQ(Counted::alive, 2) << "the old record went, the moved ones live on";
    EXPECT_TRUE(from.isEmpty());
    into.deleteAllObjects();
    EXPECT_EQ(Counted::alive, 0);
}
