/*
 * Makes the nesting records known to the job reader at start-up. It gives the job's class table a
 * factory for each stored nesting type, keyed by that type's TypeId, and installs the converter
 * that turns an older nest document into a sheet.
 */
#include "nesting/NestingClasses.h"

#include "jobs/JobClasses.h"
#include "nesting/ChopLine.h"
#include "nesting/LayoutGroup.h"
#include "nesting/NestDocument.h"
#include "nesting/NestOptions.h"
#include "nesting/RemnantRecord.h"
#include "nesting/Sheet.h"

namespace {

// A job file of the older layout: its nest documents become sheets of the job once its items are read.
JobSheet* ConvertOldNest(Persistent* record, Job& job)
{
    // Null or a record of another type fails the cast and yields no sheet.
    auto* document = dynamic_cast<NestDocument*>(record);
    if (!document)
        return nullptr;
    // The document is bound to the job's parts before the sheet is filled from it. The new sheet
    // goes to the caller as a plain pointer and is not kept here.
    document->bindParts(job);
    auto* sheet = new Sheet;
    FillSheetFromNestDocument(*sheet, *document, &job);
    return sheet;
}

} // namespace

void RegisterNestingClasses()
{
    RegisterNestOptions();
    InstallSheetRecordContext();
    SetJobClassFactory(NestPartEntry::TypeId, &MakePersistent<NestPartEntry>);
    SetJobClassFactory(NestPartList::TypeId, &MakePersistent<NestPartList>);
    SetJobClassFactory(PlacedIsland::TypeId, &MakePersistent<PlacedIsland>);
    SetJobClassFactory(LayoutMark::TypeId, &MakePersistent<LayoutMark>);
    SetJobClassFactory(NestLayout::TypeId, &MakePersistent<NestLayout>);
    SetJobClassFactory(LayoutGroup::TypeId, &MakePersistent<LayoutGroup>);
    SetJobClassFactory(PathRun::TypeId, &MakePersistent<PathRun>);
    SetJobClassFactory(PathRunList::TypeId, &MakePersistent<PathRunList>);
    SetJobClassFactory(ToolConditionValue::TypeId, &MakePersistent<ToolConditionValue>);
    SetJobClassFactory(SheetMachineSettings::TypeId, &MakePersistent<SheetMachineSettings>);
    SetJobClassFactory(Sheet::TypeId, &MakePersistent<Sheet>);
    SetJobClassFactory(NestAnnotation::TypeId, &MakePersistent<NestAnnotation>);
    SetJobClassFactory(RemnantRecord::TypeId, &MakePersistent<RemnantRecord>);
    SetJobClassFactory(ChopLine::TypeId, &MakePersistent<ChopLine>);
    // Needs a factory of its own although it ends up as a Sheet: ConvertOldNest accepts only a
    // record already built as a NestDocument.
    SetJobClassFactory(NestDocument::TypeId, &MakePersistent<NestDocument>);
    SetJobClassFactory(OldPlacedPart::TypeId, &MakePersistent<OldPlacedPart>);
    SetJobClassFactory(OldIndexRecord::TypeId, &MakePersistent<OldIndexRecord>);
    SetJobClassFactory(NestEmptyRecord::TypeId, &MakePersistent<NestEmptyRecord>);
    SetOldNestConverter(&ConvertOldNest);
}
