// Work memory kept between calls: a call that needs more than the kept block still gets every list whole and
// leaves a larger block for the next, and a call made inside another that holds the block never shares it.

#include "geometry/WorkMemory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory_resource>
#include <numeric>
#include <vector>

namespace {

bool WorkMemoryHolds(const WorkMemory::Kept& kept, const void* p)
{
    auto at = reinterpret_cast<std::uintptr_t>(p), from = reinterpret_cast<std::uintptr_t>(kept.block.get());
    return at >= from && at < from + kept.size;
}

} // namespace

TEST(WorkMemoryTest, ACallBeyondTheBlockKeepsItsListsAndLeavesALargerBlock)
{
    WorkMemory::Kept kept;
    size_t count = 3 * WorkMemory::MinimumBlock / sizeof(int);
    {
        WorkMemory memory(kept);
        ASSERT_EQ(kept.size, WorkMemory::MinimumBlock);
        std::pmr::vector<int> small(1000, 0, memory.resource());
        std::pmr::vector<int> large(count, 0, memory.resource());
        std::iota(small.begin(), small.end(), 0);
        std::iota(large.begin(), large.end(), 0);
        EXPECT_TRUE(WorkMemoryHolds(kept, small.data()));
        EXPECT_FALSE(WorkMemoryHolds(kept, large.data()));
        EXPECT_EQ(small[999], 999);
        EXPECT_EQ(large[count - 1], int(count - 1));
    }
    EXPECT_GT(kept.size, 3 * WorkMemory::MinimumBlock);
    EXPECT_FALSE(kept.inUse);
    WorkMemory again(kept);
    std::pmr::vector<int> large(count, 0, again.resource());
    EXPECT_TRUE(WorkMemoryHolds(kept, large.data()));
}

TEST(WorkMemoryTest, ACallWithinACallTakesItsListsFromTheHeap)
{
    WorkMemory::Kept kept;
    WorkMemory outer(kept);
    std::pmr::vector<int> outerList(100, 7, outer.resource());
    {
        WorkMemory inner(kept);
        std::pmr::vector<int> innerList(100, 9, inner.resource());
        EXPECT_FALSE(WorkMemoryHolds(kept, innerList.data()));
    }
    EXPECT_TRUE(WorkMemoryHolds(kept, outerList.data()));
    EXPECT_EQ(outerList[99], 7);
    EXPECT_TRUE(kept.inUse);
}
