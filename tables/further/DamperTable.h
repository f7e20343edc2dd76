#pragma once
// The damper table: the dampers a shop fits into duct items. A record gives what the item model draws of
// a damper into the flat parts (two hole sizes or named features, an offset, an angle) and what a job
// item's damper reference takes from it (a length deduction, an option, the value of a new reference).
// Job items name a record by its 1-based number (DamperReference).
//
// DAMPER.BRX (file type 1): the table pattern's slot list (RecordTable.h). A record's block: name,
// lengthDeduction, offset, firstHoleSize, option, angle, secondHoleSize, initialValue; end of the fixed
// part; origin, bladeFlag, bladeDiameter, bladeThickness (older blocks end at the origin: no blade).

#include "database/RecordTable.h"
#include "tables/further/AirturnTable.h"

#include <cstdint>

class Damper : public Persistent {
public:
    static constexpr int32_t TypeId = 26109900;

    Damper() = default;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    Damper* clone() const { return new Damper(*this); }
    String displayName() const { return RecordDisplayName(name, origin); }
    // Mode 1: the drawing values, the option and the names (exact); any other mode the names.
    bool equals(const Damper* other, int mode) const;
    bool sameAs(const Damper* other, int mode) const { return equals(other, mode); }
    int addReferencesToMerger(DatabaseMerger&) { return 1; }

    String name;
    String origin;                  // the file it was merged in from; empty for the shop's own
    double lengthDeduction = 0;     // what a reference takes off its own length
    double firstHoleSize = HoleSizeNone;
    double secondHoleSize = HoleSizeNone;
    double offset = 0;              // at right angles to the edge
    double angle = 90.0;            // degrees, for the item's damper drawing
    double initialValue = 0;        // a new reference's value
    int32_t option = 0;             // 0 or 1
    // A blade cut from the item's sheet as a part of its own: a disc of the diameter, in the gauge of the
    // item's material nearest the thickness.
    int32_t bladeFlag = 0;
    double bladeDiameter = 0;
    double bladeThickness = 0;
};

class DamperTable : public RecordTable<Damper> {
public:
    static constexpr int32_t TypeId = 26109901;
    static const RecordTableInfo Info;

    DamperTable() : RecordTable(Info) {}

    int32_t typeId() const override { return TypeId; }
};

DamperTable* DampersOf(Database& database);
const Damper* DamperRecordOrNull(int index);

// The classes, the table (MemberDampers), the job item's damper look-up; part of the start-up.
void RegisterDamperTable();
