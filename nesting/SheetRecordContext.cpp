// The record context's questions about sheets, layouts and their parts, which the database asks through
// its hooks because the sheets live up here.

#include "nesting/NestingClasses.h"

#include "database/RecordContext.h"
#include "jobs/Job.h"
#include "jobs/JobPart.h"
#include "nesting/Sheet.h"
#include "tables/machines/ToolTable.h"

namespace {

// Turns a running copy number into the entry that holds it by adding up the counts in list order.
// With counts 2 and 3, copies 0 and 1 give the first entry, 2 to 4 the second, and 5 gives null,
// as do a negative index and a null layout. Null entries are passed over and take up no numbers.
NestPartEntry* EntryAtCopy(const NestLayout* layout, int copyIndex)
{
    if (!layout || copyIndex < 0)
        return nullptr;
    int before = 0;
    for (NestPartEntry* entry : layout->parts.entries) {
        if (!entry)
            continue;
        if (copyIndex < before + entry->count)
            return entry;
        before += entry->count;
    }
    return nullptr;
}

} // namespace

// The NestPart pointer that partAtCopy hands out is really a NestPartEntry under another type.
// partRecord and jobPartOf cast it back before reading it, so these three hooks must change
// together.
void InstallSheetRecordContext()
{
    RecordContextHooks& hooks = TheRecordContextHooks();
    hooks.sheetCount = [](const Job* job) { return job ? job->sheets.count() : 0; };
    // The cast is checked at run time: an object in the job's list that is not a Sheet comes back
    // as null.
    hooks.sheetAt = [](const Job* job, int index) -> Sheet* {
        return job ? dynamic_cast<Sheet*>(job->sheets.at(index)) : nullptr;
    };
    hooks.layoutCount = [](const Sheet* sheet) { return sheet ? sheet->layouts.count() : 0; };
    hooks.layoutAt = [](const Sheet* sheet, int index) { return sheet ? sheet->layoutAt(index) : nullptr; };
    hooks.partAtCopy = [](const NestLayout* layout, int copyIndex) {
        return reinterpret_cast<NestPart*>(EntryAtCopy(layout, copyIndex));
    };
    hooks.partRecord = [](const NestPart* part) -> void* {
        const auto* entry = reinterpret_cast<const NestPartEntry*>(part);
        return entry && entry->part ? entry->part->owner : nullptr;
    };
    hooks.jobPartOf = [](const NestPart* part) -> JobPart* {
        const auto* entry = reinterpret_cast<const NestPartEntry*>(part);
        return entry ? entry->part : nullptr;
    };
    hooks.placementLayoutIndex = [](const Placement* placement) { return placement ? placement->layoutIndex : -1; };
    hooks.sheetMachine = [](const Sheet* sheet) { return sheet ? sheet->findMachine() : nullptr; };
    hooks.sheetTally = [](const Sheet* sheet) { return sheet ? sheet->usage() : nullptr; };
    hooks.toolTableName = [](const ToolTable* tool) { return tool ? tool->stem.c_str() : nullptr; };
}
