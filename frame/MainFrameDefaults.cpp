// The defaults sheet's command: the sheet of the shop's component tables, and what follows when it was
// accepted (renamed specifications and materials, the job's items made again with the new tables).

#include "frame/MainFrame.h"

#include "database/Database.h"
#include "database/DatabaseHooks.h"
#include "frame/DefaultsSheet.h"
#include "tables/further/RenameSet.h"
#include "tables/further/SpecTable.h"
#include "tables/materials/MaterialTable.h"

namespace {

// The named tables whose names stored jobs and item files carry.
void SnapshotNamedTables(RenameSet& names)
{
    Database& database = GetDatabase();
    if (const SpecTable* specs = SpecificationsOf(database))
        names.snapshotSpecs(*specs);
    if (const MaterialTable* materials = MaterialsOf(database))
        names.snapshotMaterials(*materials);
}

int CompareNamedTables(RenameSet& names)
{
    Database& database = GetDatabase();
    int renamed = 0;
    if (const SpecTable* specs = SpecificationsOf(database))
        renamed += names.compareSpecs(*specs);
    if (const MaterialTable* materials = MaterialsOf(database))
        renamed += names.compareMaterials(*materials);
    return renamed;
}

} // namespace

int MainFrame::editDefaults()
{
    if (job.opened && job.header.archive && !job.canModify(handle()))
        return 0;
    const bool canRename = UserHasRights(RightChangeTables) && !GetDatabase().isNotLoaded();
    RenameSet names;
    if (canRename)
        SnapshotNamedTables(names);
    DefaultsSheet sheet(this, DefaultsSheet::MenuFlags);
    sheet.run(1);
    if (!sheet.allAccepted())
        return 1;
    if (canRename && CompareNamedTables(names) > 0)
        runRenameDialog(names);
    if (UserHasRights(RightChangeTables))
        rebuildJobItems(true);
    refreshItemWindows(nullptr, 0);
    return 1;
}
