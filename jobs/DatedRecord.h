#pragma once
// One status step of a job: the shop defines the steps in the setup record and every job header keeps its
// own copy, in which each step also records whether it is done and when. Held by value in lists
// (CursorList<DatedRecord>); a read out of range answers a default step.

#include "foundation/Archive.h"
#include "foundation/DateTime.h"
#include "foundation/String.h"

#include <cstdint>

template <class T> class CursorList;

class DatedRecord : public Persistent {
public:
    static constexpr int32_t TypeId = 19100101;

    explicit DatedRecord(int32_t done = 0);
    DatedRecord(const DatedRecord& other);
    DatedRecord& operator=(const DatedRecord& other);
    ~DatedRecord() override = default;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    // Every field, done and doneDate included.
    void assign(const DatedRecord& other);
    // The shop's settings of the step into another, leaving that one's done and doneDate.
    void copySettings(DatedRecord& other) const;

    String name;               // the key by which lists are matched
    int32_t done = 0;          // per job: 1 done, 0 not
    DateTime doneDate;         // per job: kept with the step, printed when set
    int32_t copyJob = 0;       // file action when the step becomes done: 0 none, 1 copy the job file, 2 move it
    String copyFolder;         // target folder of that action
    int32_t runExport = 0;     // run the export named by exportName when the step becomes done
    String exportName;         // export definition file name
    int32_t stepOption = 0;    // untick the step again once its actions succeeded
};

// Brings a job's steps in line with the shop's by name: missing steps are appended as copies, matching
// ones take the shop's settings, steps the shop no longer has are removed. Answers the job's step count.
int MergeSteps(const CursorList<DatedRecord>& shop, CursorList<DatedRecord>& job);

// Makes the type known to the archive readers.
void RegisterDatedRecord();
