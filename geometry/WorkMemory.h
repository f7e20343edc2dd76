#pragma once
// Memory for one call's work lists that the thread keeps for its next call. A union or a containment order
// of a part of a thousand islands needs a few hundred kilobytes of lists for about a millisecond; taken from
// the heap and given back each time, those pages are committed on the way in and decommitted on the way out
// of every call, and that costs more than the work (and grows faster than it). The kept block is at least
// MinimumBlock: a block that large is mapped on its own rather than carved from the top of the heap, so
// keeping it pins nothing there. Lists drawn from it are not freed one by one: size them before filling.
//
//     static thread_local WorkMemory::Kept kept;
//     WorkMemory memory(kept);
//     std::pmr::vector<int> order(count, memory.resource());

#include <cstddef>
#include <memory>
#include <memory_resource>
#include <optional>

class WorkMemory {
public:
    static constexpr std::size_t MinimumBlock = std::size_t(2) << 20;

    // What one caller keeps per thread between calls.
    struct Kept {
        std::unique_ptr<std::byte[]> block;
        std::size_t size = 0;
        bool inUse = false;   // a call made within the call that holds it takes its lists from the heap
    };

    explicit WorkMemory(Kept& held);
    // A call that needed more than the block leaves a larger one for the next.
    ~WorkMemory();
    WorkMemory(const WorkMemory&) = delete;
    WorkMemory& operator=(const WorkMemory&) = delete;

    std::pmr::memory_resource* resource() { return &*lists; }

private:
    // The heap, for what the block cannot hold; counts it.
    class Beyond : public std::pmr::memory_resource {
    public:
        std::size_t taken = 0;

    private:
        void* do_allocate(std::size_t bytes, std::size_t alignment) override;
        void do_deallocate(void* p, std::size_t bytes, std::size_t alignment) override;
        bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }
    };

    Kept* kept;   // null when another call holds it
    Beyond beyond;
    std::optional<std::pmr::monotonic_buffer_resource> lists;
};
