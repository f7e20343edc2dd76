#include "tables/further/RenameSet.h"

#include "tables/further/SpecTable.h"
#include "tables/materials/MaterialTable.h"
#include "tables/materials/SupplierTable.h"
#include "tables/materials/TimeTable.h"

#include <functional>

namespace {

// The name of the record at the 0-based slot; null for an empty slot or one past the table's end.
using NameAt = std::function<const String*(int slot)>;

void Snapshot(DynPtrArray<String>& olds, int slots, const NameAt& nameAt)
{
    for (int i = 0; i < slots; ++i) {
        const String* name = nameAt(i);
        olds.insertAt(new String(name ? *name : String()), -1);
    }
}

// From the last entry down, so removing a pair never moves one still to be looked at.
int Compare(DynPtrArray<String>& olds, DynPtrArray<String>& news, const NameAt& nameAt)
{
    news.deleteAllObjects();
    for (int i = 0; i < olds.count(); ++i)
        news.insertAt(nullptr, -1);
    for (int i = olds.count() - 1; i >= 0; --i) {
        const String* now = nameAt(i);
        const String* before = olds.at(i);
        if (now && before && !now->equalsNoCase(before->c_str())) {
            news.at(i) = new String(*now);
            continue;
        }
        olds.removeAt(i, true);
        news.removeAt(i, true);
    }
    return olds.count();
}

// The position of the first entry equal to the name ignoring case; -1 when none.
int FindOld(const DynPtrArray<String>& olds, const String& name)
{
    for (int i = 0; i < olds.count(); ++i)
        if (olds.at(i) && olds.at(i)->equalsNoCase(name.c_str()))
            return i;
    return -1;
}

template <class Find>
bool Translate(int& index, const String& name, const DynPtrArray<String>& olds, const DynPtrArray<String>& news,
               Find find)
{
    if (index >= 0)
        return false;
    const int at = FindOld(olds, name);
    const String* renamed = at >= 0 ? news.at(at) : nullptr;
    if (!renamed)
        return false;
    const int found = find(renamed->c_str());
    if (found == 0)
        return false;
    index = found;
    return true;
}

NameAt MaterialNames(const MaterialTable& table)
{
    return [&table](int slot) -> const String* {
        const Material* m = table.materialSlot(slot);
        return m ? &m->name : nullptr;
    };
}

template <class Table>
NameAt RecordNames(const Table& table)
{
    return [&table](int slot) -> const String* {
        const auto* r = table.recordOrNull(slot + 1);
        return r ? &r->name : nullptr;
    };
}

}  // namespace

RenameSet::~RenameSet()
{
    for (auto* list : {&oldFTimes, &newFTimes, &oldETimes, &newETimes, &oldSpecs, &newSpecs, &oldMaterials, &newMaterials})
        list->deleteAllObjects();
    oldSuppliers.deleteAllObjects();
    newSuppliers.deleteAllObjects();
}

void RenameSet::snapshotSuppliers(const SupplierTable& table)
{
    for (int i = 1; i <= table.count(true); ++i) {
        auto* entry = new SupplierNames;
        if (const Supplier* supplier = table.recordOrNull(i)) {
            entry->name = supplier->name;
            for (int j = 1; j <= supplier->itemSlots(); ++j) {
                const SupplierItem* item = supplier->itemOrNull(j);
                entry->items.insertAt(new String(item ? item->code : String()), -1);
            }
        }
        oldSuppliers.insertAt(entry, -1);
    }
}

void RenameSet::snapshotFTimes(const TimeTable& table)
{
    Snapshot(oldFTimes, table.count(true), RecordNames(table));
}

void RenameSet::snapshotETimes(const TimeTable& table)
{
    Snapshot(oldETimes, table.count(true), RecordNames(table));
}

void RenameSet::snapshotSpecs(const SpecTable& table)
{
    Snapshot(oldSpecs, table.count(true), RecordNames(table));
}

void RenameSet::snapshotMaterials(const MaterialTable& table)
{
    Snapshot(oldMaterials, table.materialCount(), MaterialNames(table));
}

int RenameSet::compareSuppliers(const SupplierTable& table)
{
    newSuppliers.deleteAllObjects();
    for (int i = 0; i < oldSuppliers.count(); ++i)
        newSuppliers.insertAt(nullptr, -1);
    for (int i = oldSuppliers.count() - 1; i >= 0; --i) {
        const Supplier* supplier = table.recordOrNull(i + 1);
        SupplierNames* before = oldSuppliers.at(i);
        bool keep = false;
        if (supplier && before) {
            auto* now = new SupplierNames;
            now->name = supplier->name;
            for (int j = 0; j < before->items.count(); ++j)
                now->items.insertAt(nullptr, -1);
            for (int j = before->items.count() - 1; j >= 0; --j) {
                const SupplierItem* item = supplier->itemOrNull(j + 1);
                const String* oldName = before->items.at(j);
                if (item && oldName && !item->code.equalsNoCase(oldName->c_str())) {
                    now->items.at(j) = new String(item->code);
                    continue;
                }
                before->items.removeAt(j, true);
                now->items.removeAt(j, true);
            }
            newSuppliers.at(i) = now;
            keep = now->items.count() > 0 || !supplier->name.equalsNoCase(before->name.c_str());
        }
        if (!keep) {
            oldSuppliers.removeAt(i, true);
            newSuppliers.removeAt(i, true);
        }
    }
    return oldSuppliers.count();
}

int RenameSet::compareFTimes(const TimeTable& table)
{
    return Compare(oldFTimes, newFTimes, RecordNames(table));
}

int RenameSet::compareETimes(const TimeTable& table)
{
    return Compare(oldETimes, newETimes, RecordNames(table));
}

int RenameSet::compareSpecs(const SpecTable& table)
{
    return Compare(oldSpecs, newSpecs, RecordNames(table));
}

int RenameSet::compareMaterials(const MaterialTable& table)
{
    return Compare(oldMaterials, newMaterials, MaterialNames(table));
}

bool RenameSet::translateMaterial(String& name) const
{
    if (name.isEmpty())
        return false;
    const int at = FindOld(oldMaterials, name);
    const String* renamed = at >= 0 ? newMaterials.at(at) : nullptr;
    if (!renamed)
        return false;
    name = *renamed;
    return true;
}

bool RenameSet::translateSpec(int& index, const String& name, const SpecTable& table) const
{
    return Translate(index, name, oldSpecs, newSpecs, [&table](const char* text) { return table.findByName(text); });
}

bool RenameSet::translateFTime(int& index, const String& name, const TimeTable& table) const
{
    return Translate(index, name, oldFTimes, newFTimes, [&table](const char* text) { return table.find(text); });
}

bool RenameSet::translateETime(int& index, const String& name, const TimeTable& table) const
{
    return Translate(index, name, oldETimes, newETimes, [&table](const char* text) { return table.find(text); });
}

bool RenameSet::translateSupplier(int& supplierIndex, int& itemIndex, const String& itemName,
                                  const String& supplierName, const SupplierTable& table) const
{
    if (supplierIndex >= 0 && itemIndex >= 0)
        return false;
    int at = -1;
    for (int i = 0; i < oldSuppliers.count() && at < 0; ++i)
        if (oldSuppliers.at(i) && oldSuppliers.at(i)->name.equalsNoCase(supplierName.c_str()))
            at = i;
    const SupplierNames* before = at >= 0 ? oldSuppliers.at(at) : nullptr;
    const SupplierNames* now = at >= 0 ? newSuppliers.at(at) : nullptr;
    bool result = false;
    if (before && now && supplierIndex < 0) {
        int item = 0;
        table.findByNames(now->name.c_str(), "", supplierIndex, item);
        result = supplierIndex != 0;
    }
    if (itemIndex >= 0 || !before || !now)
        return result;
    const int itemAt = FindOld(before->items, itemName);
    const String* renamed = itemAt >= 0 ? now->items.at(itemAt) : nullptr;
    if (!renamed)
        return result;
    int supplier = 0;
    table.findByNames(now->name.c_str(), renamed->c_str(), supplier, itemIndex);
    return itemIndex != 0 || result;
}

const SupplierNames& RenameSet::supplierEntry(int index) const
{
    static const SupplierNames empty;
    const SupplierNames* entry = index >= 0 ? oldSuppliers.at(index) : nullptr;
    return entry ? *entry : empty;
}
