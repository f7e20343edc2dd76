#pragma once
// The job document as far as reports read it: its job items in order and its current revision.

#include "foundation/DynPtrArray.h"

class JobItem;

class Job {
public:
    Job() = default;
    ~Job();
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;

    int itemCount() const { return items.count(); }
    JobItem* itemAt(int index) const { return items.at(index); }
    // Takes the item; -1 appends.
    JobItem* addItem(JobItem* item, int index = -1) { return items.insertAt(item, index); }

    DynPtrArray<JobItem> items; // owning, in the job's order
    int currentRevision = 0;
};
