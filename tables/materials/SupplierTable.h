#pragma once
// The suppliers' price lists of bought-in items, stored in "SUPPLIER.BRX" (file type 3; types 1 and 2
// still read) in the database folder. Suppliers and their items keep 1-based indices with empty slots,
// as job items name them by index.

#include "database/RecordTable.h"
#include "tables/materials/SupplierItem.h"

class Supplier : public Persistent {
public:
    static constexpr int32_t TypeId = 29049901;

    Supplier();
    explicit Supplier(const char* name) : Supplier() { this->name = name; }
    ~Supplier() override { items.deleteAllObjects(); }
    Supplier(const Supplier&) = delete;
    Supplier& operator=(const Supplier&) = delete;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;
    void assign(const Supplier& other);
    Supplier* clone() const;
    // What the table pattern asks of a record: suppliers are not merged from job files.
    bool sameAs(const Supplier* other, int) const { return other && name.equals(other->name); }
    int addReferencesToMerger(DatabaseMerger&) { return 1; }

    // The item, else null with nullIfAbsent, else the none item (named by message 38).
    const SupplierItem* item(int index, bool nullIfAbsent) const;
    SupplierItem* itemOrNull(int index) const { return index >= 1 ? items.at(index - 1) : nullptr; }
    int itemSlots() const { return items.count(); }
    int addItem(SupplierItem* added);
    bool removeItem(int index);
    int firstItemIndex() const;
    int findItem(const char* code) const;
    // The item that corresponds to another supplier's: by reference first, then by exact code.
    int findMatching(const SupplierItem* other) const;

    String name;
    String origin;                  // never stored: suppliers are the shop's own
    double percentage = 0.0;        // replaces the material mark-up for items bought from this supplier

private:
    DynPtrArray<SupplierItem> items{true, 32};   // owned; empty slots keep the indices behind them
    SupplierItem noneItem;
};

class SupplierTable : public RecordTable<Supplier> {
public:
    static constexpr int32_t TypeId = 16039902;
    static const RecordTableInfo Info;

    SupplierTable() : RecordTable(Info) {}

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    // That item of that supplier; null with nullIfAbsent, else the none item.
    const SupplierItem* supplierItem(int supplier, int item, bool nullIfAbsent) const;
    // "supplier: item", the supplier alone without that item, empty without the supplier.
    String describe(int supplier, int item) const;
    // A given supplier name stops at the first supplier of that name; a code alone finds the first
    // supplier that has it. Both outputs 0 when not found.
    void findByNames(const char* supplierName, const char* itemCode, int& supplier, int& item) const;

    // Tells the user with the path when the file will not open (the shared save rules apply too).
    bool save() override;

    String caption;
};

SupplierTable* SuppliersOf(Database& database);

// Registers the supplier classes and the table with the database. Part of the start-up.
void RegisterSupplierTable();
