#pragma once
// The fabrication and installation time tables ("FTimes.BRX", "ETimes.BRX", file type 2, type 1 still
// read): labour time of a job item looked up by two of its measures, in up to four layers, each with its
// labour rate and the job items it applies to. A record may hold rates (mass per time) instead; the time
// is then the item's metal weight over the rate.

#include "database/RecordTable.h"
#include "database/UnitCode.h"
#include "database/ValueTable.h"

class CostedItem;

class TimeRecord : public Persistent {
public:
    static constexpr int32_t TypeId = 1090299;
    static constexpr int Layers = 4;

    explicit TimeRecord(UnitCode unit = UnitCode(0x20100)) : resultUnit(unit), baseUnit(unit) {}
    TimeRecord(const TimeRecord&) = default;
    TimeRecord& operator=(const TimeRecord&) = default;

    int32_t typeId() const override { return TypeId; }
    // Reading keeps four layer rates whatever count the file claims; an unset axis unit becomes its
    // kind's natural unit.
    int io(Archive& archive) override;
    void assign(const TimeRecord& other) { *this = other; }
    TimeRecord* clone() const { return new TimeRecord(*this); }
    void setTableUnit(UnitCode unit);
    // What the table pattern asks of a record: time records are not merged from job files.
    bool sameAs(const TimeRecord* other, int) const { return other && name.equals(other->name); }
    int addReferencesToMerger(DatabaseMerger&) { return 1; }

    static UnitCode unitForKind(int kind);
    // axis 1 the column, 2 the row.
    double measure(int kind, const CostedItem* item, int axis) const;
    bool findCell(const CostedItem& item, int& column, int& row) const;
    double cellValue(int column, int row, int layer) const;
    // Minutes (the base unit) for the job item; 0 when its measures find no cell.
    double timeFor(const CostedItem& item) const;
    bool isRateRecord() const { return rateMassUnit.isSet(); }

    ValueTable values;
    String name;
    String origin;                          // never stored
    String notes;
    int32_t columnKind = 0;
    int32_t rowKind = 0;
    UnitCode columnUnit = UnitCodeUnset;
    UnitCode rowUnit = UnitCodeUnset;
    UnitCode resultUnit;                    // the unit the cells are entered in
    UnitCode rateMassUnit = UnitCodeUnset;  // set: a rate record, cells are mass per result unit
    UnitCode baseUnit;                      // the unit times are answered in
    int32_t perMeasure = 0;
    int32_t layerRates[Layers] = {0, 0, 0, 0};
    int32_t appliesTo[Layers] = {3, 3, 3, 3};

private:
    // The cell in the base unit (a rate per hour becomes a rate per minute).
    double toBase(double v) const;
};

class TimeTable : public RecordTable<TimeRecord> {
public:
    static constexpr int32_t TypeId = 2090299;
    static const RecordTableInfo FabricationInfo;
    static const RecordTableInfo InstallationInfo;

    explicit TimeTable(const RecordTableInfo& info = FabricationInfo) : RecordTable(info) {}

    int32_t typeId() const override { return TypeId; }
    // Records whose units do not fit the table's are repaired to it.
    int io(Archive& archive) override;
    int find(const char* name) const { return findByName(name); }
    bool load(int reportMissing) override;
    bool save() override;

    String title;
    UnitCode tableUnit = UnitCode(0x20100);
};

TimeTable* FabricationTimesOf(Database& database);
TimeTable* InstallationTimesOf(Database& database);

// Registers the time classes and both tables with the database. Part of the start-up.
void RegisterTimeTables();
