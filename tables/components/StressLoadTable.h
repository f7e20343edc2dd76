#pragma once
// The stress loading table: for each sheet material two tables of stress loadings by a part's size
// (columns) and the gauge thickness (rows), which report fields print for every part. Stored in
// "StressLd.brx" (file type 1) in the database folder. Unlike the tables of shop records it has no none
// record and no empty slots: records are numbered from 0 and found by material name.

#include "database/ValueTable.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

class Database;

class StressLoad : public ValueTable {
public:
    static constexpr int32_t TypeId = 8010101;
    // Layers 0 and 1 hold the two loadings; layer 2 is kept and stored, never read.
    static constexpr int NewLayers = 3;

    // A record of three empty layers.
    explicit StressLoad(const char* name = "");

    int32_t typeId() const override { return TypeId; }
    // The name, then the value table in place.
    int io(Archive& archive) override;

    StressLoad* clone() const { return new StressLoad(*this); }
    // The cell of the layer in the column of the smallest size key not below the size (less the units'
    // tolerance) and the last row within the tolerance of the thickness; NoValue without either.
    double valueAt(double thickness, double size, int layer) const;

    String name;   // the material's, exactly
};

class StressLoadTable : public Persistent {
public:
    static constexpr int32_t TypeId = 8010102;
    static constexpr const char* FileName = "StressLd.brx";
    static constexpr int32_t FileType = 1;

    StressLoadTable() = default;
    ~StressLoadTable() override;
    StressLoadTable(const StressLoadTable&) = delete;
    StressLoadTable& operator=(const StressLoadTable&) = delete;

    int32_t typeId() const override { return TypeId; }
    // The record count, then each record as an object block; a damaged list leaves the table empty.
    int io(Archive& archive) override;

    // Reads "StressLd.brx"; a missing file is reported only when interactive, a damaged one always, and is
    // set aside before the table is written again. Anything but a whole read leaves the table empty.
    bool load(int interactive);
    // Refused while the database may not be saved; interactive, a file that cannot be written is told.
    bool save(int interactive);
    // Every record replaced by a copy of the other's.
    void assign(const StressLoadTable& other);

    int count() const { return records.count(); }
    StressLoad* record(int index) const { return records.at(index); }
    // The table takes the record; answers its 0-based number.
    int add(StressLoad* record);
    bool remove(int index);
    void clear() { records.deleteAllObjects(); }

    // Layer 0 (1) of the first record named exactly as the material that holds a value for the gauge's
    // thickness and the size; 0.0 when the material or gauge is unknown or no record holds one.
    double loading1(int material, int gauge, double size) const { return loading(material, gauge, size, 0); }
    double loading2(int material, int gauge, double size) const { return loading(material, gauge, size, 1); }

private:
    double loading(int material, int gauge, double size, int layer) const;

    DynPtrArray<StressLoad> records;   // owned, numbered from 0, no empty slots
};

// The database's stress loading table; null while it has none (the table is not registered).
StressLoadTable* StressLoadingOf(Database& database);

// Registers the stress loading classes with the type registry and the table with the database. Part of
// the start-up.
void RegisterStressLoadTable();
