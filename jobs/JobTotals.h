#pragma once
// The installation's choice of report fields that the job property sheet totals, kept in jtotals.brx in
// the working folder. A missing or unreadable file gives the table's default-on fields and no message.

#include "database/SelectionSet.h"
#include "foundation/Archive.h"

#include <cstdint>

// The job totals field table (catalogue layout 2): each entry's filter mode is how the totals page adds
// the field up: 0 once per item of the current revision, 1 once per sheet, 2 once for the job.
enum : int { TotalPerItem = 0, TotalPerSheet = 1, TotalPerJob = 2 };
const int* JobTotalsFieldTable();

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
    // folder: the working folder's path with its separator; empty: the program's working folder.
    static String filePath(const char* folder = nullptr);

    SelectionSet selection;
    String folderOverride; // not stored: the folder load and save use instead of the working folder
};
