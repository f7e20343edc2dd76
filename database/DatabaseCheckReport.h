#pragma once
// What the origin report gathers: for every file that records were merged in from, the tables holding
// them, and the share of empty slots per table that compaction would close.

#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

struct DatabaseCheckEntry {
    String origin;
    int tick = 0;
    String titles;   // the titles of the tables holding its records, ", " between them
};

class DatabaseCheckReport {
public:
    DatabaseCheckReport() = default;
    ~DatabaseCheckReport();
    DatabaseCheckReport(const DatabaseCheckReport&) = delete;
    DatabaseCheckReport& operator=(const DatabaseCheckReport&) = delete;

    // A new origin becomes an entry; a known one gains the title unless it already lists it. Answers 1
    // when something was added.
    int add(const char* origin, int tick, const char* title);
    // Adds to the totals; a table with empty slots gains the line "title share%".
    void addCounts(const char* title, int good, int empty);
    // Empty slots in per cent of all slots (0 when there are none).
    double emptyShare() const;
    DatabaseCheckEntry* find(const char* origin) const;

    DynPtrArray<DatabaseCheckEntry> entries;   // owning
    int goodSlots = 0;
    int emptySlots = 0;
    DynPtrArray<String> emptyLines;            // owning
};
