/*
 * Points a report row's context at one set of objects after another. Choosing a placement leads to
 * its layout, and a layout leads on to the part, its record and its part group, so a call high in
 * that chain renews what hangs below it. A placement's layout is looked up on the current sheet,
 * so the sheet has to be set first. What the nesting knows is asked through one shared hook table,
 * and a hook left empty counts as no answer.
 */
#include "database/RecordContext.h"

#include "database/ToolUsageTally.h"

RecordContextHooks& TheRecordContextHooks()
{
    static RecordContextHooks hooks;
    return hooks;
}

void RecordContext::clear()
{
    reset(nullptr);
}

void RecordContext::reset(Job* newOwner)
{
    owner = nullptr;
    layout = nullptr;
    layoutIndex = -1;
    partIndex = -1;
    sheet = nullptr;
    record = nullptr;
    itemPart = nullptr;
    part = nullptr;
    placement = nullptr;
    entry = nullptr;
    rowObject = nullptr;
    subRecord = nullptr;
    machine = nullptr;
    tool = nullptr;
    remnant = nullptr;
    ancillaryUse = nullptr;
    partGroup = nullptr;
    heldPartGroup.reset();
    ductPiece = nullptr;
    airturnReference = nullptr;
    oversizeGroup = nullptr;
    decoilerPiece = nullptr;
    owner = newOwner;
}

// A layout that is not on the current sheet still becomes current, but with layoutIndex -1.
void RecordContext::setLayout(NestLayout* value, int copyIndex)
{
    const RecordContextHooks& hooks = TheRecordContextHooks();
    layout = value;
    layoutIndex = -1;
    if (sheet && layout && hooks.layoutCount && hooks.layoutAt) {
        int n = hooks.layoutCount(sheet);
        for (int i = 0; i < n; ++i)
            if (hooks.layoutAt(sheet, i) == layout) {
                layoutIndex = i;
                break;
            }
    }
    partIndex = copyIndex;
    // Without a layout the part becomes null, and setPart then clears the record and part group
    // too, so nothing of the last row stays behind.
    setPart(layout && hooks.partAtCopy ? hooks.partAtCopy(layout, copyIndex) : nullptr);
}

void RecordContext::setPart(NestPart* value)
{
    const RecordContextHooks& hooks = TheRecordContextHooks();
    part = value;
    record = part && hooks.partRecord ? hooks.partRecord(part) : nullptr;
    const JobPart* jobPart = part && hooks.jobPartOf ? hooks.jobPartOf(part) : nullptr;
    heldPartGroup = jobPart && hooks.partGroupOf ? hooks.partGroupOf(jobPart) : nullptr;
    // A bare view of the group that heldPartGroup keeps alive, so the two have to change together.
    partGroup = heldPartGroup.get();
}

void RecordContext::setPlacement(Placement* value)
{
    const RecordContextHooks& hooks = TheRecordContextHooks();
    placement = value;
    NestLayout* onSheet = nullptr;
    if (sheet && placement && hooks.placementLayoutIndex && hooks.layoutAt)
        onSheet = hooks.layoutAt(sheet, hooks.placementLayoutIndex(placement));
    setLayout(onSheet, 0);
}

void RecordContext::setEntry(RecordEntry* value)
{
    entry = value;
    record = entry ? entry->record : nullptr;
}

bool RecordContext::locateLayout(const Job* job, int runningIndex, int copyIndex)
{
    const RecordContextHooks& hooks = TheRecordContextHooks();
    layout = nullptr;
    NestLayout* found = nullptr;
    if (job && runningIndex >= 0 && hooks.sheetCount && hooks.sheetAt && hooks.layoutCount && hooks.layoutAt) {
        int before = 0;
        int sheets = hooks.sheetCount(job);
        for (int i = 0; i < sheets && !found; ++i) {
            Sheet* candidate = hooks.sheetAt(job, i);
            // A null sheet counts as empty and cannot match, because runningIndex is at least
            // before at this point.
            int n = candidate ? hooks.layoutCount(candidate) : 0;
            if (runningIndex < before + n) {
                sheet = candidate;
                // With sheets of 3 and 2 layouts, running index 4 passes the first sheet (before
                // becomes 3) and finds layout 4 - 3 = 1 on the second.
                found = hooks.layoutAt(candidate, runningIndex - before);
                break;
            }
            before += n;
        }
    }
    if (!found)
        sheet = nullptr;
    setLayout(found, copyIndex);
    return found != nullptr;
}

bool RecordContext::setMaterial(const Machine* value)
{
    const RecordContextHooks& hooks = TheRecordContextHooks();
    machine = value;
    // The machine stays set even when the answer is false.
    return machine && sheet && hooks.sheetMachine && hooks.sheetMachine(sheet) == machine;
}

bool RecordContext::setTool(const ToolTable* value)
{
    const RecordContextHooks& hooks = TheRecordContextHooks();
    tool = value;
    ToolUsageTally* tally = sheet && hooks.sheetTally ? hooks.sheetTally(sheet) : nullptr;
    if (!tally)
        return false;
    if (tool) {
        const char* name = hooks.toolTableName ? hooks.toolTableName(tool) : nullptr;
        return tally->selectByName(name ? name : "");
    }
    tally->select(-1);
    return false;
}
