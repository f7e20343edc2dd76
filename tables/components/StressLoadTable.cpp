/*
 * Keeps stress loading records by material name, stores them as one database table file, and
 * answers a loading for a material, gauge and size. RegisterStressLoadTable has to run first, as
 * it ties the type descriptor to the database member from which StressLoadingOf fetches the table.
 * A look-up turns material and gauge into a name and a thickness, walks the records in order and
 * asks each one of that name for its cell. The table owns its records, so whoever adds one gives
 * it up.
 */
#include "tables/components/StressLoadTable.h"

#include "database/Database.h"
#include "database/DatabaseTableType.h"
#include "database/RecordTable.h"
#include "foundation/TypeRegistry.h"
#include "tables/materials/MaterialTable.h"

namespace {

enum : int { TextStressFileNotWritten = 240 };

const DatabaseTableType& StressLoadTableType()
{
    // Built on the first call and kept for the whole run, so the address given at registration
    // stays good.
    static const DatabaseTableType type = [] {
        DatabaseTableType t;
        t.create = []() -> Persistent* { return new StressLoadTable(); };
        t.fileName = StressLoadTable::FileName;
        t.fileType = StressLoadTable::FileType;
        t.load = [](Persistent& member, int reportMissing) {
            return int(static_cast<StressLoadTable&>(member).load(reportMissing));
        };
        // Saves through the descriptor are not interactive, so a failure comes back only as 0.
        t.save = [](Persistent& member) { return int(static_cast<StressLoadTable&>(member).save(0)); };
        return t;
    }();
    return type;
}

}  // namespace

// ------------------------------------------------------------------------------------------------
// A record

StressLoad::StressLoad(const char* text) : name(text ? text : "")
{
    // Tops up to NewLayers, counting whatever layers the base class already made.
    while (layerCount() < NewLayers)
        addLayer(-1);
}

int StressLoad::io(Archive& archive)
{
    archive.ioString(name);
    archive.endFixedPart();
    ioInPlace(archive);
    return archive.endBlock();
}

double StressLoad::valueAt(double thickness, double size, int layer) const
{
    int column = -1;
    int row = -1;
    // Size picks the column and may round up; thickness picks the row and must match. With size
    // keys 100 and 200, a size of 150 reads column 200, and 250 finds no column and gives NoValue.
    if (!locate(column, row, size, thickness, AtOrAbove, Exact))
        return NoValue;
    return cell(column, row, layer);
}

// ------------------------------------------------------------------------------------------------
// The table

StressLoadTable::~StressLoadTable()
{
    records.deleteAllObjects();
}

int StressLoadTable::io(Archive& archive)
{
    if (archive.isWriting()) {
        int n = records.count();
        archive.ioCount(n);
        for (StressLoad* r : records)
            archive.writeObject(r);
    } else {
        ReadCountedList(archive, records);
    }
    return archive.endBlock();
}

bool StressLoadTable::load(int interactive)
{
    clear();
    TableFileState state = ReadTableFile(*this, DatabaseFilePath(FileName).c_str(), FileType, nullptr, interactive);
    // A read that fails midway may leave some records behind, so they are dropped.
    if (state != TableFileRead)
        clear();
    return state == TableFileRead;
}

bool StressLoadTable::save(int interactive)
{
    String path = DatabaseFilePath(FileName);
    if (interactive)
        return WriteTableFileOrTell(*this, path.c_str(), FileType, TextStressFileNotWritten) != 0;
    return WriteTableFile(*this, path.c_str(), FileType) != 0;
}

void StressLoadTable::assign(const StressLoadTable& other)
{
    // Without this test, clear() would delete the very records about to be copied.
    if (&other == this)
        return;
    clear();
    for (const StressLoad* r : other.records)
        if (r)
            records.insertAt(r->clone(), -1);
}

int StressLoadTable::add(StressLoad* record)
{
    records.insertAt(record, -1);
    return records.count() - 1;
}

bool StressLoadTable::remove(int index)
{
    if (index < 0 || index >= records.count())
        return false;
    records.removeAt(index, true);
    return true;
}

double StressLoadTable::loading(int material, int gauge, double size, int layer) const
{
    const MaterialTable* materials = MaterialsOf(GetDatabase());
    String materialName;
    double thickness = 0;
    if (!materials || !materials->lookup(material, gauge, &materialName, &thickness))
        return 0.0;
    for (const StressLoad* r : records) {
        // The material's name exactly: another case is another material here.
        if (!r || !r->name.equals(materialName))
            continue;
        double value = r->valueAt(thickness, size, layer);
        // A match without a value does not end the search, so a later record of the same name can
        // still supply the loading.
        if (value != StressLoad::NoValue)
            return value;
    }
    return 0.0;
}

StressLoadTable* StressLoadingOf(Database& database)
{
    return RegisteredTable<StressLoadTable>(database, MemberStressLoading, StressLoadTableType());
}

void RegisterStressLoadTable()
{
    RegisterType<StressLoadTable>(StressLoadTable::TypeId);
    RegisterType<StressLoad>(StressLoad::TypeId);
    RegisterDatabaseTable(MemberStressLoading, &StressLoadTableType());
}
