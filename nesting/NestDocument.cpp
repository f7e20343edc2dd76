/*
 * Reads and writes the older stored form of a nest sheet and turns it into a Sheet. The io methods
 * restore placed parts as bare item and part indices, bindParts resolves these against a Job, and
 * FillSheetFromNestDocument turns the resolved ones into layouts. Binding has to come before
 * filling, because a placed part without a job part is skipped there. Geometry the document owns
 * is cloned for the sheet, so each side frees its own objects.
 */
#include "nesting/NestDocument.h"

#include "database/Database.h"
#include "foundation/ArchiveLists.h"
#include "foundation/Hooks.h"
#include "geometry/ElementIterator.h"
#include "geometry/Part.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "nesting/Sheet.h"
#include "tables/machines/Machine.h"

#include <memory>

int OldIndexRecord::io(Archive& archive)
{
    archive.ioInt(value);
    return archive.endBlock();
}

OldPlacedPart::~OldPlacedPart()
{
    for (auto& list : lists)
        list.deleteAllObjects();
}

// One routine serves both directions, so the order of the calls is the file layout: moving or
// inserting a field shifts everything stored after it.
int OldPlacedPart::io(Archive& archive)
{
    archive.ioInt(partIndex);
    archive.ioInt(itemIndex);
    archive.endFixedPart();
    archive.ioDouble(position.x);
    archive.ioDouble(position.y);
    archive.ioDouble(angle);
    archive.ioInt(mirrored);
    // A file written before the field existed reads as not converted.
    converted = archive.isWriting() ? 1 : 0;
    archive.ioInt(converted);
    archive.ioInt(excluded);
    archive.endFixedPart();
    // A flag precedes each entry and is 1 for a null one, so gaps survive the round trip: a list
    // of A, null, B is stored as count 3, then 0 A, 1, 0 B.
    for (auto& list : lists) {
        int count = list.count();
        archive.ioCount(count, 4);
        if (archive.isReading()) {
            list.deleteAllObjects();
            // Stopping at the first archive failure keeps a damaged count from running the loop
            // on.
            for (int i = 0; i < count && !archive.failed(); ++i) {
                int32_t missing = 0;
                archive.ioInt(missing);
                list.insertAt(missing ? nullptr : archive.readObjectOrKeep());
            }
        } else {
            for (Persistent* entry : list) {
                int32_t missing = entry ? 0 : 1;
                archive.ioInt(missing);
                if (entry)
                    archive.writeObject(entry);
            }
        }
    }
    return archive.endBlock();
}

int OldPlacedPart::bind(Job& job)
{
    JobItem* item = itemIndex >= 0 ? job.items.at(itemIndex) : nullptr;
    jobPart = item && partIndex >= 0 ? item->parts.at(partIndex) : nullptr;
    // An old position is where the lower corner of the turned part lies. A temporary output part
    // is placed there and its origin read back: with the origin 2 right of and 1 above that
    // corner, (10, 5) becomes (12, 6).
    if (jobPart && converted == 0) {
        std::unique_ptr<Part> built(jobPart->makeOutputPart(2));
        if (built) {
            // Both flags are compared as yes or no, so the temporary part is mirrored only when
            // its state differs from the stored one.
            if ((mirrored != 0) != (built->mirrored != 0)) {
                Extent box;
                built->extents(box, MaskContour);
                built->mirror(Point3((box.minX() + box.maxX()) / 2, 0), false);
            }
            built->place(position, angle, PlaceTurnTo | PlaceMinCorner, MaskContour);
            position = Point3(built->origin.x, built->origin.y);
        }
        // Marks the position as converted, so that binding again does not shift it a second time.
        converted = 1;
    }
    return jobPart ? 1 : 0;
}

NestDocument::~NestDocument()
{
    delete outline;
    delete occupiedParts;
    delete ripPart;
    placedParts.deleteAllObjects();
    machineUsages.deleteAllObjects();
    chopLines.deleteAllObjects();
}

int NestDocument::io(Archive& archive)
{
    archive.ioInt(materialIndex);
    archive.ioInt(gaugeIndex);
    archive.ioInt(sourceJobIndex);
    archive.ioString(sourceRemnantName);
    archive.ioString(storedRemnantName);
    archive.ioInt(remnantTaken);
    archive.ioInt(sheetNumber);
    archive.endFixedPart();
    // Writing always stores 0 here; a nonzero value read back fails the archive before any of the
    // object lists are read.
    int32_t outdated = 0;
    archive.ioInt(outdated);
    if (archive.isReading() && outdated != 0) {
        FoundationMessage("Nest format is no longer supported!\n\nPlease load and re-save with a slightly older "
                          "version of the program",
                          "", HookOk | HookIconInformation);
        archive.failWith(ArchiveWrongFileType);
        return 0;
    }
    IoObjectList(archive, placedParts);
    archive.endFixedPart();
    IoOptional(archive, outline);
    IoOptional(archive, occupiedParts);
    archive.ioExtent(extent);
    IoOptional(archive, ripPart);
    archive.endFixedPart();
    IoList(archive, ncMachineNames);
    IoObjectList(archive, machineUsages);
    archive.endFixedPart();
    archive.ioObject(&stripSettings);
    archive.ioObject(&emptyRecord);
    IoObjectList(archive, chopLines);
    archive.ioObject(&edgeSettings);
    return archive.endBlock();
}

int NestDocument::bindParts(Job& job)
{
    int removed = 0;
    // Runs backwards so that a removal does not shift entries still to be visited. Null entries
    // are dropped too and count as removed.
    for (int i = placedParts.count() - 1; i >= 0; --i) {
        OldPlacedPart* placed = placedParts.at(i);
        if (!placed || !placed->bind(job)) {
            placedParts.removeAt(i, true);
            removed = 1;
        }
    }
    return removed;
}

Machine* NestDocument::findMachine(Machine* machine) const
{
    Database& db = GetDatabase();
    // Remembered before the current machine is substituted, since only a machine the caller gave
    // ends the search with null.
    const bool named = machine != nullptr;
    if (!machine)
        machine = db.currentMachine();
    if (machine)
        for (const ToolUsageTally* usage : machineUsages)
            if (usage && usage->machineName.equals(machine->name))
                return machine;
    if (named)
        return nullptr;
    const ToolUsageTally* last = machineUsages.count() > 0 ? machineUsages.at(machineUsages.count() - 1) : nullptr;
    if (!last)
        return machine;
    // Records are present but none names the current machine. The last record's name is looked up,
    // and the answer is null when the database does not know it.
    const int index = db.findMachine(last->machineName.c_str());
    return index >= 0 ? db.machine(index) : nullptr;
}

void FillSheetFromNestDocument(Sheet& sheet, const NestDocument& document, const Job* job)
{
    delete sheet.outline;
    sheet.outline = document.outline ? document.outline->clone() : nullptr;
    delete sheet.occupiedParts;
    sheet.occupiedParts = document.occupiedParts ? document.occupiedParts->clone() : nullptr;
    // A placed part that was never bound (a remnant file's) has no part to lay out.
    for (const OldPlacedPart* placed : document.placedParts) {
        if (!placed || !placed->jobPart ||
            !sheet.layouts.addLayout(placed->jobPart, placed->position, placed->angle, false, 1, 0, 1))
            continue;
        // The new layout is the last in the list; this index also serves to exclude it below.
        const int index = sheet.layouts.count() - 1;
        NestLayout* layout = sheet.layouts.layout(index);
        layout->mirrored = placed->mirrored;
        if (job)
            layout->storeIndices(*job);
        if (placed->excluded)
            sheet.layouts.excludeLayout(index);
    }
    sheet.materialIndex = document.materialIndex;
    sheet.gaugeIndex = document.gaugeIndex;
    sheet.stripSettings = document.stripSettings;
    sheet.edgeSettings = document.edgeSettings;
    sheet.sourceIndex = document.sourceJobIndex;
    sheet.sheetNumber = document.sheetNumber;
    sheet.sourceRemnantName = document.sourceRemnantName;
    sheet.storedRemnantName = document.storedRemnantName;
    sheet.remnantTaken = document.remnantTaken;
    sheet.kind = Sheet::KindOrdinary;
    // Only the first usage record naming the chosen machine is copied, replacing whatever tally
    // the sheet's cut paths held.
    if (Machine* machine = document.findMachine(nullptr))
        for (const ToolUsageTally* usage : document.machineUsages)
            if (usage && usage->machineName.equals(machine->name)) {
                delete sheet.layouts.cutPaths.extraObject;
                sheet.layouts.cutPaths.extraObject = new ToolUsageTally(*usage);
                break;
            }
    for (const String& name : document.ncMachineNames)
        sheet.ncMachineNames.insertAt(new String(name));
    for (const ChopLine* line : document.chopLines)
        if (line)
            sheet.addChopLine(line->clone());
    if (document.ripPart)
        sheet.setRipPart(document.ripPart->clone());
}
