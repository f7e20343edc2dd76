/*
 * Adds up a chosen set of report fields over one job and keeps that choice in a file. A static
 * table gives the fields on offer, their default state and how each adds up; the selection gets it
 * in the constructor and again after reading. load and save run io through an archive, and compute
 * binds the selected terms to a record context that it moves from sheet to sheet or item to item.
 */
#include "jobs/JobTotals.h"

#include "database/FilterTerm.h"
#include "database/RecordContext.h"
#include "foundation/Hooks.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "jobs/JobNameRules.h"

namespace {
struct TotalsEntry {
    int fieldId;
    int kind;
    bool on;
};
// Quantities, weights and costs of the items beside the sheets' own figures.
const TotalsEntry TotalsEntries[] = {
    {29, TotalPerItem, true},   {30, TotalPerItem, true},    {139, TotalPerItem, false}, {31, TotalPerItem, true},
    {32, TotalPerItem, false},  {64, TotalPerSheet, false},  {62, TotalPerSheet, false},
};

constexpr int FileTypeId = 1;
}

// Flattens the entries to field and flag pairs closed by a 0: 29, 1, 30, 1, 139, 0 and so on. The
// vector is static, so the pointer stays valid for the selections given it.
const int* JobTotalsFieldTable()
{
    static const std::vector<int> table = [] {
        std::vector<int> pairs;
        for (const TotalsEntry& entry : TotalsEntries) {
            pairs.push_back(entry.fieldId);
            pairs.push_back(entry.on ? 1 : 0);
        }
        pairs.push_back(0);
        return pairs;
    }();
    return table.data();
}

// A field outside the table counts per item.
int JobTotalKind(int fieldId)
{
    for (const TotalsEntry& entry : TotalsEntries)
        if (entry.fieldId == fieldId)
            return entry.kind;
    return TotalPerItem;
}

JobTotals::JobTotals()
{
    selection.setOwner(JobTotalsFieldTable(), CataloguePairs);
}

int JobTotals::io(Archive& archive)
{
    archive.ioObject(&selection);
    // The stored columns carry no catalogue: the table is this class's.
    selection.setOwner(JobTotalsFieldTable(), CataloguePairs);
    return archive.endBlock();
}

String JobTotals::filePath(const char* folder)
{
    return FolderWithSlash(folder && *folder ? folder : WorkingFolder()).append("jtotals.brx");
}

int JobTotals::load()
{
    int read = 0;
    {
        Archive archive(filePath(folderOverride.c_str()).c_str(), ArchiveRead, FileTypeId,
                        ArchiveEndOfFile | ArchiveOpenReadFailed);
        if (!archive.failed() && archive.error() == 0) {
            archive.ioObject(this);
            read = archive.error() == 0 && !archive.failed() ? 1 : 0;
        }
    }
    // A read that failed midway may have changed the selection, so it is rebuilt.
    if (!read)
        selection.rebuild();
    return read;
}

int JobTotals::save()
{
    Archive archive(filePath(folderOverride.c_str()).c_str(), ArchiveWrite, FileTypeId);
    if (archive.failed() || archive.error())
        return 0;
    archive.ioObject(this);
    // The result of close counts too, so a failure in that last step is reported.
    return archive.close() && !archive.failed() ? 1 : 0;
}

std::vector<JobTotalLine> JobTotals::compute(Job& job)
{
    RecordContext context(&job);
    std::vector<JobTotalLine> lines;
    for (FilterTerm* term : selection.columns) {
        if (!term)
            continue;
        term->bind(&context);
        JobTotalLine line;
        line.fieldId = term->fieldId;
        const int kind = JobTotalKind(term->fieldId);
        if (kind == TotalPerSheet) {
            // Without the sheetAt hook the loop does not run and the total stays 0.
            auto sheetAt = TheRecordContextHooks().sheetAt;
            for (int i = 0; sheetAt && i < job.sheets.count(); ++i)
                if (Sheet* sheet = sheetAt(&job, i)) {
                    context.setSheet(sheet);
                    line.total += term->value(-1);
                }
            // Cleared so that the next term does not start with the last sheet in the context.
            context.setSheet(nullptr);
        } else if (kind == TotalPerItem) {
            for (JobItem* item : job.items)
                if (item && item->isPresentInRevision(job.currentRevision)) {
                    context.setRecord(item);
                    line.total += term->value(-1);
                }
            context.setRecord(nullptr);
        } else {
            line.total = term->value(-1);
        }
        line.label = term->displayText();
        // The full sum is formatted, not the rounded texts of the single values.
        line.text = term->formatValue(line.total, true);
        lines.push_back(line);
    }
    return lines;
}
