#pragma once
// The process-wide allocator behind global new/delete and the foundation containers. It keeps a 64 KB
// reserve held back from start-up and given up when memory runs out, so the main window can still tell the
// user, and takes its blocks from a heap of its own that never gives back its first 32 MB, so that work
// which builds and drops large structures does not fault their pages in again each time.

#include <atomic>
#include <cstddef>

class MemoryPool {
public:
    static constexpr std::size_t ReserveSize = 65536;

    // Constant-initialised, so allocations made by static constructors that run before the pool's own
    // start-up still work; the reserve is taken by that start-up.
    constexpr MemoryPool() = default;

    void* allocate(std::size_t size) { return realloc(nullptr, size); }
    void free(void* block) { realloc(block, 0); }
    // block null allocates, size 0 releases and answers null. Does not return null for a failed
    // allocation: after the bounded retries it ends the process with a line on stderr.
    void* realloc(void* block, std::size_t size);
    // As realloc, but answers null once the bounded retries are spent (the nothrow allocation forms).
    void* tryRealloc(void* block, std::size_t size);

    // Called after each failed attempt: gives up the reserve and, once per episode of failures, tells the
    // main window. An episode ends when an allocation succeeds.
    void OutOfMemoryHandler();

    // The reserve is taken once at start-up; tests take it again to undo a simulated failure.
    void takeReserve();
    void releaseReserve();
    bool holdsReserve() const { return reserveBlock.load() != nullptr; }

    // Test hooks: make the next n run-time reallocations of a non-zero size fail, and set how often and
    // how fast a failed allocation is retried.
    void failNextReallocations(int n);
    void setRetryPolicy(int maxRetries, int pauseMs);

    // Blocks handed out (new blocks and reallocations) since start-up, by every thread: benchmarks read it
    // around a loop to tell the allocations per call.
    unsigned long long allocationCount() const { return allocations.load(std::memory_order_relaxed); }

private:
    void* reallocate(void* block, std::size_t size, bool mayFail);

    std::atomic<void*> reserveBlock{nullptr};
    std::atomic<unsigned long long> allocations{0};
};

MemoryPool& TheMemoryPool();

void* HeapNew(std::size_t size);
void HeapDelete(void* block);
