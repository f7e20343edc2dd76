#pragma once
// Rename tracking: jobs name the shop's records (their own materials, each item's specification, time
// records, supplier and supplier item) by name beside the index each name resolved to. A RenameSet takes
// the names of five kinds of record before an editor runs (snapshot) and, once it closed with OK, keeps
// only the pairs (old name, new name) of the records still there whose name changed (compare), walking
// from the last slot down. The rename dialog then carries the new names into stored jobs with the
// translate operations.
//
// Names compare ignoring case both ways: a change of letter case is no rename, and a stored name finds
// its pair whatever its case.

#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

class MaterialTable;
class SpecTable;
class SupplierTable;
class TimeTable;

// A supplier's name and its items' names (an empty entry for an empty slot).
struct SupplierNames {
    SupplierNames() = default;
    ~SupplierNames() { items.deleteAllObjects(); }
    SupplierNames(const SupplierNames&) = delete;
    SupplierNames& operator=(const SupplierNames&) = delete;

    String name;
    DynPtrArray<String> items;   // owned
};

class RenameSet {
public:
    RenameSet() = default;
    ~RenameSet();
    RenameSet(const RenameSet&) = delete;
    RenameSet& operator=(const RenameSet&) = delete;

    // Appends one old entry per slot of the table (an empty entry for an empty slot).
    void snapshotSuppliers(const SupplierTable& table);
    void snapshotFTimes(const TimeTable& table);
    void snapshotETimes(const TimeTable& table);
    void snapshotSpecs(const SpecTable& table);
    void snapshotMaterials(const MaterialTable& table);

    // Keeps the pairs of records that still exist and whose name changed, in table order; answers how many.
    // A supplier stays when its name changed or one of its items' names did; its item lists then hold only
    // the renamed items.
    int compareSuppliers(const SupplierTable& table);
    int compareFTimes(const TimeTable& table);
    int compareETimes(const TimeTable& table);
    int compareSpecs(const SpecTable& table);
    int compareMaterials(const MaterialTable& table);

    bool hasSupplierRenames() const { return oldSuppliers.count() > 0; }
    bool hasFTimeRenames() const { return oldFTimes.count() > 0; }
    bool hasETimeRenames() const { return oldETimes.count() > 0; }
    bool hasSpecRenames() const { return oldSpecs.count() > 0; }
    bool hasMaterialRenames() const { return oldMaterials.count() > 0; }

    // A job's own material name given its new name; false when it is empty or not among the old names.
    bool translateMaterial(String& name) const;
    // For a stored name that did not resolve (index below 0): the index of the name's new name in the
    // table, when it names a record. False, leaving the index, otherwise.
    bool translateSpec(int& index, const String& name, const SpecTable& table) const;
    bool translateFTime(int& index, const String& name, const TimeTable& table) const;
    bool translateETime(int& index, const String& name, const TimeTable& table) const;
    // The supplier (when its index is below 0) and the item (when its index is below 0 and the supplier's
    // entry has the item's old name) found again by their new names; what was searched and not found
    // becomes 0. True when either was found.
    bool translateSupplier(int& supplierIndex, int& itemIndex, const String& itemName, const String& supplierName,
                           const SupplierTable& table) const;

    // Entry index of the old supplier list; a shared empty entry when out of range.
    const SupplierNames& supplierEntry(int index) const;

    // The five pairs: entry i of an old list and entry i of its new list (owned).
    DynPtrArray<SupplierNames> oldSuppliers, newSuppliers;
    DynPtrArray<String> oldFTimes, newFTimes;
    DynPtrArray<String> oldETimes, newETimes;
    DynPtrArray<String> oldSpecs, newSpecs;
    DynPtrArray<String> oldMaterials, newMaterials;
};
