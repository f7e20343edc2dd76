#pragma once
// Which job parts, and how many pieces of each, a nesting object stands for: a nest layout's parts, or a
// placement candidate's. The list also moves pieces between the job's parts and the nest: taken pieces
// count as placed, given back they are available again. Parts are stored by their place in the job and
// bound again after reading.

#include "foundation/Archive.h"
#include "foundation/DynPtrArray.h"

#include <cstdint>

class Job;
class JobPart;

class NestPartEntry : public Persistent {
public:
    static constexpr int32_t TypeId = 1040701;

    NestPartEntry() = default;
    NestPartEntry(JobPart* part, int32_t count) : part(part), count(count) {}

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    // Same part and count; no indices.
    NestPartEntry* clone() const { return new NestPartEntry(part, count); }
    // The part's place in the job; false (both -1) without a part or when the job does not hold it.
    bool storeIndices(const Job& job);
    // The part at the stored place; false (no part) when there is none.
    bool restorePart(const Job& job);

    int32_t itemIndex = -1;
    int32_t partIndex = -1;
    JobPart* part = nullptr;   // not owned, not stored
    int32_t count = 0;
};

class NestPartList : public Persistent {
public:
    static constexpr int32_t TypeId = 290601;

    NestPartList() = default;
    NestPartList(const NestPartList& other) { assign(other); }
    NestPartList& operator=(const NestPartList&) = delete;
    ~NestPartList() override;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    void add(JobPart* part, int32_t count) { entries.insertAt(new NestPartEntry(part, count)); }
    JobPart* at(int index) const;
    int count() const { return entries.count(); }
    void assign(const NestPartList& other);
    void clear() { entries.deleteAllObjects(); }

    int indexOfPart(const JobPart* part) const;
    bool sharesPart(const NestPartList& other) const;
    bool isDisjoint(const NestPartList& other) const { return !sharesPart(other); }
    // The parts not yet in the array, appended in list order; answers how many.
    int collectParts(DynPtrArray<JobPart>& parts) const;
    // As collectParts, but only entries holding pieces.
    int collectPlacedParts(DynPtrArray<JobPart>& parts) const;

    // n pieces from the parts in entry order, all or none.
    bool takeFromParts(int n);
    // n pieces back to the parts from the last entry on, all or none.
    bool returnToParts(int n);
    // n pieces taken from the parts of other, added to the entries of the same part or appended.
    bool addTaken(const NestPartList& other, int n);
    // The part of piece k, counting the entries' pieces in order; null outside.
    JobPart* partOfCopy(int k) const;
    // The pieces the parts still have, saturating at the unlimited count.
    int availableTotal() const;
    void clearCounts();
    // Most pieces first.
    void sortByCount();

    bool storeIndices(const Job& job);
    bool restoreParts(const Job& job);

    DynPtrArray<NestPartEntry> entries;   // owning
};
