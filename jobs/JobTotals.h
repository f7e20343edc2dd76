#pragma once
// The installation's choice of report fields that the job property sheet totals, kept in jtotals.brx in
// the working folder. A missing or unreadable file gives the table's default-on fields and no message.

#include "database/SelectionSet.h"
#include "foundation/Archive.h"

#include <cstdint>
#include <vector>

class Job;

// The job totals field table (field, on by default pairs) and how each field adds up: once per item of
// the current revision, once per sheet, or once for the job.
enum : int { TotalPerItem = 0, TotalPerSheet = 1, TotalPerJob = 2 };
const int* JobTotalsFieldTable();
int JobTotalKind(int fieldId);

// One row of the totals page: the term's caption and its total in the term's format.
struct JobTotalLine {
    int fieldId = 0;
    String label;
    double total = 0;
    String text;
};

class JobTotals : public Persistent {
public:
    static constexpr int32_t TypeId = 25110201;

    JobTotals();
    int32_t typeId() const override { return TypeId; }
    // The selection as an embedded object block.
    int io(Archive& archive) override;

    // 1 when the file was read without error; otherwise the selection holds the default-on fields.
    int load();
    // 1 when the file was written without error (a failed write leaves the old file in place).
    int save();
    // The selected terms totalled over the job: its sheets, its items present in the current revision, and
    // the job itself, by each term's kind.
    std::vector<JobTotalLine> compute(Job& job);
    // folder: the working folder's path with its separator; empty: the program's working folder.
    static String filePath(const char* folder = nullptr);

    SelectionSet selection;
    String folderOverride; // not stored: the folder load and save use instead of the working folder
};
