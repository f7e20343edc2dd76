#include "tables/further/LayerTable.h"

#include "database/Database.h"
#include "database/DatabaseMerger.h"
#include "database/DatabaseTableType.h"
#include "database/RecordTable.h"
#include "foundation/TypeRegistry.h"
#include "geometry/GeometryHooks.h"
#include "tables/machines/DxfIndexPalette.h"

LayerTable::LayerTable() : noneRecord("", "", "", 7) {}

LayerTable::~LayerTable()
{
    records.deleteAllObjects();
}

int LayerTable::io(Archive& archive)
{
    IoSlotList(archive, records);
    return archive.endBlock();
}

LayerToolAssignment*& LayerTable::slot(int position)
{
    return records.at(position - 1);
}

LayerToolAssignment* LayerTable::record(int position, bool noNone)
{
    if (LayerToolAssignment* found = records.at(position - 1))
        return found;
    if (noNone)
        return nullptr;
    noneRecord.name = NoneRecordName(position != 0);
    return &noneRecord;
}

int LayerTable::count(bool all) const
{
    if (all)
        return records.count();
    int n = 0;
    for (const LayerToolAssignment* r : records)
        n += r ? 1 : 0;
    return n;
}

int LayerTable::freeSlot()
{
    const int at = records.indexOf(nullptr);
    if (at >= 0)
        return at + 1;
    records.insertAt(nullptr, -1);
    return records.count();
}

int LayerTable::add(LayerToolAssignment* record)
{
    return StoreInFreeSlot(records, record) + 1;
}

int LayerTable::removeRecord(int position)
{
    LayerToolAssignment*& found = records.at(position - 1);
    if (!found)
        return 0;
    delete found;
    found = nullptr;
    return 1;
}

LayerToolAssignment* LayerTable::findByName(const char* text) const
{
    return records.at(FindByText(records, &LayerToolAssignment::layerRef, text) - 1);
}

int LayerTable::findMatching(const LayerToolAssignment* wanted, int mode) const
{
    if (!wanted)
        return 0;
    for (int i = 0; i < records.count(); ++i)
        if (records.at(i) && records.at(i)->equals(*wanted, mode))
            return i + 1;
    return 0;
}

int LayerTable::indexOf(const LayerToolAssignment* record) const
{
    return record ? records.indexOf(record) + 1 : 0;
}

void LayerTable::assign(const LayerTable& other)
{
    if (&other == this)
        return;
    clear();
    for (const LayerToolAssignment* r : other.records)
        records.insertAt(r ? r->copy() : nullptr, -1);
}

int LayerTable::load(int reportFailures)
{
    clear();
    const String path = DatabaseFilePath(FileName);
    if (ReadTableFile(*this, path.c_str(), FileType, nullptr, reportFailures) == TableFileRead)
        return 1;
    clear();
    return 0;
}

int LayerTable::save()
{
    return WriteTableFile(*this, DatabaseFilePath(FileName).c_str(), FileType);
}

LayerTable* LayersOf(Database& database)
{
    return static_cast<LayerTable*>(database.member(MemberLayers));
}

int LayerTabOfKind(int32_t kind)
{
    if (kind == LayerKindCut)
        return 0;
    return kind == 1 || kind == 2 ? 1 : -1;
}

namespace {

const LayerToolAssignment* CurrentLayerRecord(int layer)
{
    LayerTable* table = LayersOf(GetDatabase());
    return table ? table->recordOrNull(layer) : nullptr;
}

}  // namespace

void RegisterLayerTable()
{
    RegisterType<LayerTable>(LayerTable::TypeId);
    // Its records' class is the machine tables' (RegisterMachineTables).
    static const DatabaseTableType type = [] {
        DatabaseTableType t;
        t.create = []() -> Persistent* { return new LayerTable(); };
        t.fileName = LayerTable::FileName;
        t.fileType = LayerTable::FileType;
        t.load = [](Persistent& member, int report) { return static_cast<LayerTable&>(member).load(report); };
        t.save = [](Persistent& member) { return static_cast<LayerTable&>(member).save(); };
        // A merger copies the layers an item uses: the target's matching layer, else a copy in a free slot.
        t.findMatch = [](const Persistent& member, const Persistent& source, int index, const MergeRequest& request) {
            const LayerToolAssignment* wanted = static_cast<const LayerTable&>(source).recordOrNull(index);
            if (!wanted)
                return -1;
            return request.mode == MatchNever ? 0 : static_cast<const LayerTable&>(member).findMatching(wanted, request.mode);
        };
        t.addCopy = [](Persistent& member, const Persistent& source, int index, const MergeRequest&) {
            const LayerToolAssignment* wanted = static_cast<const LayerTable&>(source).recordOrNull(index);
            return wanted ? static_cast<LayerTable&>(member).add(wanted->copy()) : 0;
        };
        return t;
    }();
    RegisterDatabaseTable(MemberLayers, &type);

    GeometryHooks& hooks = TheGeometryHooks();
    // A layer that is switched off hides its islands; the layer table locks none.
    hooks.layerState = [](int layer, bool& shown, bool& locked) {
        const LayerToolAssignment* record = CurrentLayerRecord(layer);
        if (!record)
            return false;
        shown = record->enabled != 0;
        locked = false;
        return true;
    };
    hooks.layerColour = [](int layer, Colour& colour) {
        const LayerToolAssignment* record = CurrentLayerRecord(layer);
        if (!record)
            return false;
        colour = DxfIndexPalette::colour(record->colour < 0 ? -record->colour : record->colour);
        return true;
    };
}
