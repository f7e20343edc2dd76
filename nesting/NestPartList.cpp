/*
 * Keeps the entries' piece counts in step with the quantities held by the job's parts. Taking and
 * returning run in two phases: pieces are first booked on the parts and noted per entry, and the
 * counts change only once the whole amount went through, so a shortfall can be undone. Entries are
 * owned, parts only pointed to. A part is stored by its indices, so storeIndices must run before
 * writing and restoreParts after reading.
 */
#include "nesting/NestPartList.h"

#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"

#include <algorithm>
#include <cstdint>
#include <vector>

int NestPartEntry::io(Archive& archive)
{
    archive.ioInt(itemIndex);
    archive.ioInt(partIndex);
    archive.endFixedPart();
    archive.ioInt(count);
    return archive.endBlock();
}

bool NestPartEntry::storeIndices(const Job& job)
{
    // Cleared first, so an entry whose part has left the job does not keep an old place.
    itemIndex = partIndex = -1;
    if (!part)
        return false;
    for (int i = 0; i < job.itemCount(); ++i) {
        const JobItem* item = job.itemAt(i);
        if (!item)
            continue;
        const int j = item->parts.indexOf(part);
        if (j >= 0) {
            itemIndex = i;
            partIndex = j;
            return true;
        }
    }
    return false;
}

bool NestPartEntry::restorePart(const Job& job)
{
    const JobItem* item = job.itemAt(itemIndex);
    part = item ? item->parts.at(partIndex) : nullptr;
    return part != nullptr;
}

NestPartList::~NestPartList()
{
    entries.deleteAllObjects();
}

int NestPartList::io(Archive& archive)
{
    // The stored count when writing, replaced by ioCount when reading. An entry that cannot be
    // read is left out, so the list may end up shorter than n.
    int n = entries.count();
    archive.ioCount(n);
    if (archive.isReading()) {
        entries.deleteAllObjects();
        for (int i = 0; i < n && !archive.failed(); ++i)
            if (NestPartEntry* entry = archive.readObjectAs<NestPartEntry>())
                entries.insertAt(entry);
    } else {
        for (NestPartEntry* entry : entries)
            archive.writeObject(entry);
    }
    return archive.endBlock();
}

JobPart* NestPartList::at(int index) const
{
    const NestPartEntry* entry = entries.at(index);
    return entry ? entry->part : nullptr;
}

void NestPartList::assign(const NestPartList& other)
{
    // Without this test, assigning a list to itself would delete the entries before they are
    // copied.
    if (&other == this)
        return;
    entries.deleteAllObjects();
    for (const NestPartEntry* entry : other.entries)
        entries.insertAt(entry->clone());
}

int NestPartList::indexOfPart(const JobPart* part) const
{
    for (int i = 0; i < entries.count(); ++i)
        if (entries.at(i)->part == part)
            return i;
    return -1;
}

bool NestPartList::sharesPart(const NestPartList& other) const
{
    for (const NestPartEntry* mine : entries)
        for (const NestPartEntry* theirs : other.entries)
            if (mine->part == theirs->part)
                return true;
    return false;
}

namespace {

int CollectEntryParts(const DynPtrArray<NestPartEntry>& entries, DynPtrArray<JobPart>& parts, bool placedOnly)
{
    int added = 0;
    for (const NestPartEntry* entry : entries) {
        // The search also covers what the caller already had in the array, so a part named by two
        // entries or two lists is added and counted once.
        if (!entry->part || (placedOnly && entry->count == 0) || parts.indexOf(entry->part) >= 0)
            continue;
        parts.insertAt(entry->part);
        ++added;
    }
    return added;
}

} // namespace

int NestPartList::collectParts(DynPtrArray<JobPart>& parts) const
{
    return CollectEntryParts(entries, parts, false);
}

int NestPartList::collectPlacedParts(DynPtrArray<JobPart>& parts) const
{
    return CollectEntryParts(entries, parts, true);
}

bool NestPartList::takeFromParts(int n)
{
    if (n <= 0)
        return true;
    // Pieces taken per entry index. For n = 10 and parts with 6 and 8 available this becomes 6 and
    // 4; with 6 and 3 one piece is short, both are returned and no count changes.
    std::vector<int> taken;
    for (NestPartEntry* entry : entries) {
        int take = entry->part ? std::min(entry->part->available(), n) : 0;
        if (take > 0) {
            if (entry->part->takeQuantity(take, 0))
                n -= take;
            else
                take = 0;
        }
        taken.push_back(take);
        if (n <= 0)
            break;
    }
    if (n > 0) {
        for (size_t i = 0; i < taken.size(); ++i)
            if (taken[i] > 0)
                entries.at(int(i))->part->returnQuantity(taken[i], 0);
        return false;
    }
    for (size_t i = 0; i < taken.size(); ++i)
        entries.at(int(i))->count += taken[i];
    return true;
}

bool NestPartList::returnToParts(int n)
{
    if (n <= 0)
        return true;
    // Counts 5 and 3 with n = 4 give back 3 from the second entry, then 1 from the first.
    std::vector<std::pair<int, int>> given;   // entry, pieces
    for (int i = entries.count() - 1; i >= 0 && n > 0; --i) {
        NestPartEntry* entry = entries.at(i);
        int give = std::min(entry->count, n);
        if (give > 0 && entry->part) {
            if (entry->part->returnQuantity(give, 0))
                n -= give;
            else
                give = 0;
        } else {
            give = 0;
        }
        given.emplace_back(i, give);
    }
    if (n > 0) {
        for (auto [i, give] : given)
            if (give > 0)
                entries.at(i)->part->takeQuantity(give, 0);
        return false;
    }
    for (auto [i, give] : given)
        entries.at(i)->count -= give;
    return true;
}

bool NestPartList::addTaken(const NestPartList& other, int n)
{
    // The copy starts at zero, so after taking, its counts are exactly the pieces taken now, and
    // other keeps its own.
    NestPartList taken(other);
    taken.clearCounts();
    if (!taken.takeFromParts(n))
        return false;
    for (const NestPartEntry* entry : taken.entries) {
        if (entry->count <= 0)
            continue;
        const int same = indexOfPart(entry->part);
        if (same >= 0)
            entries.at(same)->count += entry->count;
        else
            entries.insertAt(entry->clone());
    }
    return true;
}

JobPart* NestPartList::partOfCopy(int k) const
{
    if (k < 0)
        return nullptr;
    // With counts 2, 0 and 3, piece 2 is the first of the third entry: k has dropped to 0 by then.
    for (const NestPartEntry* entry : entries) {
        if (k < entry->count)
            return entry->part;
        k -= std::max(entry->count, 0);
    }
    return nullptr;
}

int NestPartList::availableTotal() const
{
    // Summed in 64 bits, as several unlimited parts together could pass the int range before the
    // cap.
    int64_t total = 0;
    for (const NestPartEntry* entry : entries)
        if (entry->part)
            total += entry->part->available();
    return int(std::min<int64_t>(total, UnlimitedPieces));
}

void NestPartList::clearCounts()
{
    for (NestPartEntry* entry : entries)
        entry->count = 0;
}

void NestPartList::sortByCount()
{
    if (entries.count() < 2)
        return;
    // Stable, so entries with equal counts keep their order, which decides where pieces are taken
    // first.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const NestPartEntry* a, const NestPartEntry* b) { return a->count > b->count; });
}

bool NestPartList::storeIndices(const Job& job)
{
    bool all = true;
    // The call stands before the && so that each entry is stored even after one has failed.
    for (NestPartEntry* entry : entries)
        all = entry->storeIndices(job) && all;
    return all;
}

bool NestPartList::restoreParts(const Job& job)
{
    bool all = true;
    for (NestPartEntry* entry : entries)
        all = entry->restorePart(job) && all;
    return all;
}
