#include "foundation/MemoryPool.h"

#include "foundation/Hooks.h"
#include "foundation/MemoryPoolCounts.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

constinit MemoryPool pool;

// Failure state is shared by every thread that allocates; the pool itself takes no lock.
constinit std::atomic<int> injectedFailures{0};
constinit std::atomic<int> retryLimit{100};
constinit std::atomic<int> retryPauseMs{10};
// Set while allocations keep failing, so the user is told once rather than once per attempt.
constinit std::atomic<bool> inEpisode{false};
// Blocks handed out and not given back (MemoryPoolLiveBlocks).
constinit std::atomic<long long> LiveBlocks{0};

// The pool's blocks come from a heap of its own that keeps this much committed however much is given back.
// The run-time's heap hands every 64 KB it frees at its end back to the system, so a pass that builds and
// drops a few hundred kilobytes (a copy of a contour of a thousand paths) paid for faulting its pages in
// again on every call, more with each size step.
constexpr SIZE_T CommittedFloor = SIZE_T(32) << 20;
constinit std::atomic<HANDLE> poolHeap{nullptr};

HANDLE PoolHeap()
{
    HANDLE heap = poolHeap.load(std::memory_order_acquire);
    if (heap)
        return heap;
    // The first allocation may come from any thread; one heap wins, a second made at the same time goes.
    HANDLE made = HeapCreate(0, CommittedFloor, 0);
    if (!made)
        made = HeapCreate(0, 0, 0);
    const bool own = made != nullptr;
    if (!own)
        made = GetProcessHeap();
    HANDLE expected = nullptr;
    if (!poolHeap.compare_exchange_strong(expected, made, std::memory_order_acq_rel)) {
        if (own)
            HeapDestroy(made);
        return expected;
    }
    return made;
}

void* ReallocInPoolHeap(void* block, std::size_t size)
{
    if (injectedFailures.load(std::memory_order_relaxed) > 0 && injectedFailures.fetch_sub(1) > 0)
        return nullptr;
    return block ? HeapReAlloc(PoolHeap(), 0, block, size) : HeapAlloc(PoolHeap(), 0, size);
}

void EndEpisode()
{
    if (inEpisode.load(std::memory_order_relaxed))
        inEpisode.store(false);
}

[[noreturn]] void GiveUp(std::size_t size, int retries)
{
    char line[128];
    std::snprintf(line, sizeof line, "Out of memory: %llu bytes could not be allocated after %d retries\n",
                  static_cast<unsigned long long>(size), retries);
    std::fputs(line, stderr);
    std::fflush(stderr);
    std::abort();
}

// Runs before ordinary static constructors so that the reserve is in place as early as possible.
struct PoolStartup {
    PoolStartup()
    {
        pool.takeReserve();
        std::atexit([] { pool.releaseReserve(); });
    }
};
__attribute__((init_priority(101))) PoolStartup poolStartup;

} // namespace

MemoryPool& TheMemoryPool()
{
    return pool;
}

void* MemoryPool::realloc(void* block, std::size_t size)
{
    return reallocate(block, size, false);
}

void* MemoryPool::tryRealloc(void* block, std::size_t size)
{
    return reallocate(block, size, true);
}

void* MemoryPool::reallocate(void* block, std::size_t size, bool mayFail)
{
    if (size == 0) {
        // A release never retries.
        if (block) {
            LiveBlocks.fetch_sub(1, std::memory_order_relaxed);
            HeapFree(PoolHeap(), 0, block);
        }
        return nullptr;
    }
    const int limit = retryLimit.load(std::memory_order_relaxed);
    for (int attempt = 0;; ++attempt) {
        if (void* result = ReallocInPoolHeap(block, size)) {
            allocations.fetch_add(1, std::memory_order_relaxed);
            if (!block)
                LiveBlocks.fetch_add(1, std::memory_order_relaxed);
            EndEpisode();
            return result;
        }
        if (attempt >= limit) {
            if (mayFail)
                return nullptr;
            GiveUp(size, limit);
        }
        if (attempt == 0)
            OutOfMemoryHandler();
        else if (int pause = retryPauseMs.load(std::memory_order_relaxed); pause > 0)
            Sleep(static_cast<DWORD>(pause)); // give other threads time to give memory back
    }
}

void MemoryPool::OutOfMemoryHandler()
{
    releaseReserve();
    if (!inEpisode.exchange(true)) {
        if (auto notify = TheFoundationHooks().outOfMemory)
            notify();
    }
}

void MemoryPool::takeReserve()
{
    if (reserveBlock.load() == nullptr) {
        void* block = allocate(ReserveSize);
        void* expected = nullptr;
        if (!reserveBlock.compare_exchange_strong(expected, block))
            free(block);
    }
}

void MemoryPool::releaseReserve()
{
    if (void* block = reserveBlock.exchange(nullptr))
        free(block);
}

void MemoryPool::failNextReallocations(int n)
{
    injectedFailures.store(n > 0 ? n : 0);
}

void MemoryPool::setRetryPolicy(int maxRetries, int pauseMs)
{
    retryLimit.store(maxRetries > 0 ? maxRetries : 0);
    retryPauseMs.store(pauseMs > 0 ? pauseMs : 0);
}

void* HeapNew(std::size_t size)
{
    // new of zero bytes must still give a distinct block.
    return pool.allocate(size ? size : 1);
}

void HeapDelete(void* block)
{
    pool.free(block);
}

// The program's global allocation operators all go through the pool.
void* operator new(std::size_t size)
{
    return HeapNew(size);
}

void* operator new[](std::size_t size)
{
    return HeapNew(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return pool.tryRealloc(nullptr, size ? size : 1);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return pool.tryRealloc(nullptr, size ? size : 1);
}

void operator delete(void* block) noexcept
{
    HeapDelete(block);
}

void operator delete[](void* block) noexcept
{
    HeapDelete(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    HeapDelete(block);
}

void operator delete[](void* block, std::size_t) noexcept
{
    HeapDelete(block);
}

void operator delete(void* block, const std::nothrow_t&) noexcept
{
    HeapDelete(block);
}

void operator delete[](void* block, const std::nothrow_t&) noexcept
{
    HeapDelete(block);
}

long long MemoryPoolLiveBlocks()
{
    return LiveBlocks.load(std::memory_order_relaxed);
}
