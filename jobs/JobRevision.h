#pragma once
// Revisions of a job after it was first priced: the job's list of revisions (each numbering the items
// present in it), and each job item's history of being added and removed, with the cost change each
// change caused. Revision numbers are positions in the job's list; revision 0 is the job's first state.

#include "foundation/Archive.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

#include <cstdint>
#include <vector>

class JobRevision : public Persistent {
public:
    static constexpr int32_t TypeId = 16069901;

    JobRevision() = default;
    JobRevision(const JobRevision& other) : Persistent() { assign(other); }
    JobRevision& operator=(const JobRevision&) = delete;

    int32_t typeId() const override { return TypeId; }
    // name, description, date, the item numbers (count and each), numberedCount, isFirst.
    int io(Archive& archive) override;

    // The name of a new revision (message 136) and today's date.
    void initialise();
    JobRevision* clone() const { return new JobRevision(*this); }
    void assign(const JobRevision& other);
    bool equals(const JobRevision& other) const;

    String name;
    String description;
    String date;                      // as text in the application's date format
    std::vector<int32_t> itemNumbers; // per job item in job order: its number here, 0 absent or unnumbered
    int32_t numberedCount = 0;        // the largest number given
    int32_t isFirst = 0;
};

enum : int32_t { RevisionAdded = 1, RevisionRemoved = 2 };

class RevisionEntry : public Persistent {
public:
    static constexpr int32_t TypeId = 16069902;

    RevisionEntry(int32_t revision = -1, int32_t kind = 0, double costChange = 0, int32_t replaced = 0)
        : revision(revision), kind(kind), replaced(replaced), costChange(costChange)
    {
    }

    int32_t typeId() const override { return TypeId; }
    // revision, kind, costChange, replaced.
    int io(Archive& archive) override;
    RevisionEntry* clone() const { return new RevisionEntry(*this); }
    void assign(const RevisionEntry& other) { *this = other; }

    int32_t revision = -1;
    int32_t kind = 0;         // RevisionAdded or RevisionRemoved
    int32_t replaced = 0;     // the removal is half of a replacement
    double costChange = 0;
};

// One job item's changes, kept in ascending order of revision.
class RevisionHistory : public Persistent {
public:
    static constexpr int32_t TypeId = 16069903;

    RevisionHistory() = default;
    RevisionHistory(const RevisionHistory& other) : Persistent() { assign(other); }
    RevisionHistory& operator=(const RevisionHistory&) = delete;
    ~RevisionHistory() override;

    int32_t typeId() const override { return TypeId; }
    // The count and each entry as its own block.
    int io(Archive& archive) override;

    // Takes the entry and keeps the order by revision (an entry goes after those of its revision).
    void add(RevisionEntry* entry);
    RevisionHistory* clone() const { return new RevisionHistory(*this); }
    void assign(const RevisionHistory& other);
    bool equals(const RevisionHistory& other) const;

    int count() const { return entries.count(); }
    // Entry i's fields; past the end 0, and 1 for replacedAt.
    int revisionAt(int i) const;
    int kindAt(int i) const;
    double costChangeAt(int i) const;
    int replacedAt(int i) const;
    // Absent in revision r: added after r, or removed in r or before.
    int isAbsent(int r) const;
    int isPresent(int r) const { return !isAbsent(r); }
    // The leading entries of revision r or before.
    int countUpTo(int r) const;

    DynPtrArray<RevisionEntry> entries;   // owned
};
