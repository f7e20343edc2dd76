#pragma once
// The job document as far as reports read it: its job items in order, its revisions and the current one.

#include "foundation/DynPtrArray.h"

class JobItem;
class JobRevision;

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
    // The revision the job is at; none while the job has no revisions.
    JobRevision* currentRevisionRecord() const { return revisions.at(currentRevision); }

    DynPtrArray<JobItem> items;          // owning, in the job's order
    DynPtrArray<JobRevision> revisions;  // owning; a revision's number is its position
    int currentRevision = 0;
};
