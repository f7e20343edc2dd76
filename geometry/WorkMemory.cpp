/*
 * Serves short-lived lists from a kept block that is reused from one call to the next. A nested
 * use finds the block taken and allocates from the heap instead; an overflow is counted and
 * enlarges the block afterwards.
 */
#include "geometry/WorkMemory.h"

#include <algorithm>

namespace {

// The kept block, made on first use; null when a call further out holds it.
WorkMemory::Kept* KeptBlockTaken(WorkMemory::Kept& kept)
{
    if (kept.inUse)
        return nullptr;
    if (!kept.block) {
        kept.block.reset(new std::byte[WorkMemory::MinimumBlock]);
        kept.size = WorkMemory::MinimumBlock;
    }
    kept.inUse = true;
    return &kept;
}

} // namespace

WorkMemory::WorkMemory(Kept& held) : kept(KeptBlockTaken(held))
{
    if (kept)
        lists.emplace(kept->block.get(), kept->size, &beyond);
    else
        lists.emplace(&beyond);
}

WorkMemory::~WorkMemory()
{
    // The lists must go first, since their memory lies in the block and in beyond.
    lists.reset();
    if (!kept)
        return;
    kept->inUse = false;
    if (beyond.taken == 0)
        return;
    // With 1000 bytes kept and 500 beyond, the next size is 3000, or MinimumBlock if that is
    // larger.
    std::size_t size = std::max(MinimumBlock, 2 * (kept->size + beyond.taken));
    kept->block.reset();
    kept->block.reset(new std::byte[size]);
    kept->size = size;
}

void* WorkMemory::Beyond::do_allocate(std::size_t bytes, std::size_t alignment)
{
    // Only ever grows, so it holds the sum of all requests, not the peak.
    taken += bytes;
    return std::pmr::new_delete_resource()->allocate(bytes, alignment);
}

void WorkMemory::Beyond::do_deallocate(void* p, std::size_t bytes, std::size_t alignment)
{
    std::pmr::new_delete_resource()->deallocate(p, bytes, alignment);
}
