#include "foundation/MemoryPool.h"

#include "foundation/Hooks.h"
#include "foundation/String.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>

namespace {

int notices = 0;
void CountNotice()
{
    ++notices;
}

// Installs a counting out-of-memory notice and fast retries; restores the pool afterwards.
class MemoryPoolTest : public testing::Test {
protected:
    void SetUp() override
    {
        notices = 0;
        savedHook = TheFoundationHooks().outOfMemory;
        TheFoundationHooks().outOfMemory = CountNotice;
        TheMemoryPool().setRetryPolicy(5, 0);
    }
    void TearDown() override
    {
        TheMemoryPool().failNextReallocations(0);
        TheMemoryPool().setRetryPolicy(100, 10);
        TheFoundationHooks().outOfMemory = savedHook;
        TheMemoryPool().takeReserve();
    }
    void (*savedHook)() = nullptr;
};

TEST_F(MemoryPoolTest, ReserveIsHeldFromStartUp)
{
    EXPECT_TRUE(TheMemoryPool().holdsReserve());
    EXPECT_EQ(MemoryPool::ReserveSize, 65536u);
}

TEST_F(MemoryPoolTest, ReallocKeepsContentsAndSizeZeroReleases)
{
    MemoryPool& pool = TheMemoryPool();
    char* p = static_cast<char*>(pool.allocate(8));
    ASSERT_NE(p, nullptr);
    std::memcpy(p, "1234567", 8);
    p = static_cast<char*>(pool.realloc(p, 100000));
    EXPECT_STREQ(p, "1234567");
    EXPECT_EQ(pool.realloc(p, 0), nullptr);
    pool.free(nullptr);
    EXPECT_EQ(notices, 0);
    EXPECT_TRUE(pool.holdsReserve());
}

TEST_F(MemoryPoolTest, ReleasesNeverRetryOrNotify)
{
    MemoryPool& pool = TheMemoryPool();
    void* p = pool.allocate(16);
    pool.failNextReallocations(3);
    pool.free(p);
    pool.free(nullptr);
    pool.failNextReallocations(0);
    EXPECT_EQ(notices, 0);
    EXPECT_TRUE(pool.holdsReserve());
}

TEST_F(MemoryPoolTest, FailureReleasesReserveAndNotifiesOncePerEpisode)
{
    MemoryPool& pool = TheMemoryPool();
    pool.failNextReallocations(3);
    void* p = pool.allocate(64);
    ASSERT_NE(p, nullptr) << "the fourth attempt succeeds";
    EXPECT_FALSE(pool.holdsReserve());
    EXPECT_EQ(notices, 1);

    // A new episode after the success; the reserve is gone for good.
    pool.failNextReallocations(2);
    void* q = pool.allocate(64);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(notices, 2);
    EXPECT_FALSE(pool.holdsReserve());
    pool.free(p);
    pool.free(q);
}

TEST_F(MemoryPoolTest, NoticeIsOptional)
{
    TheFoundationHooks().outOfMemory = nullptr;
    TheMemoryPool().failNextReallocations(1);
    void* p = TheMemoryPool().allocate(32);
    EXPECT_NE(p, nullptr);
    EXPECT_FALSE(TheMemoryPool().holdsReserve());
    TheMemoryPool().free(p);
}

TEST_F(MemoryPoolTest, NothrowFormsGiveUpAfterBoundedRetries)
{
    MemoryPool& pool = TheMemoryPool();
    // Nothing else may allocate while every attempt fails, so the checks come after.
    pool.failNextReallocations(1000);
    void* block = pool.tryRealloc(nullptr, 32);
    int* array = new (std::nothrow) int[8];
    pool.failNextReallocations(0);
    EXPECT_EQ(block, nullptr);
    EXPECT_EQ(array, nullptr);
    EXPECT_EQ(notices, 1) << "one episode, one notice";

    int* ok = new (std::nothrow) int(5);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(*ok, 5);
    delete ok;
}

TEST_F(MemoryPoolTest, FailedGrowthKeepsTheOldBlock)
{
    String s("kept text");
    TheMemoryPool().failNextReallocations(2);
    s.reserve(500);
    EXPECT_STREQ(s.c_str(), "kept text");
    EXPECT_EQ(s.capacity(), 512);
    EXPECT_EQ(notices, 1);
}

TEST_F(MemoryPoolTest, GlobalOperatorsGoThroughThePool)
{
    TheMemoryPool().failNextReallocations(1);
    auto* p = new double(2.5);
    EXPECT_EQ(notices, 1);
    delete p;
    auto* empty = new char[0];
    EXPECT_NE(empty, nullptr);
    delete[] empty;
}

TEST_F(MemoryPoolTest, ExhaustionEndsTheProcessWithAMessage)
{
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_DEATH(
        {
            TheMemoryPool().setRetryPolicy(3, 1);
            TheMemoryPool().failNextReallocations(1000);
            TheMemoryPool().allocate(100);
        },
        "Out of memory: 100 bytes could not be allocated after 3 retries");
}

} // namespace
