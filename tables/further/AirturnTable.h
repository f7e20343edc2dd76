#pragma once
// The air turn table: the kinds of turning vanes a shop fits in rectangular bends. A record sizes one air
// turn from the duct size and the bend angle (sections across the size, vanes along the run, fixings),
// names up to five ancillaries it is made of, and holds the hole settings the air turn piece of an item
// draws into the flat parts. Job items name a record by its 1-based number (AirturnReference).
//
// Airturn.BRX (file type 1): the table pattern's slot list (RecordTable.h). A record's block: name,
// runAllowance1, runAllowance2, sizeAllowance, sectionWidth, minimumSize, minimumAngle, a reserved int32
// (0), extraPieces, vanePitch, layout, holeSize1, holeSize2, holePitch, holeSpread; end of the fixed part;
// four reserved doubles (0.0), origin, ancillary1, ancillary3, ancillary2, ancillary4, fixingPitch,
// ancillary5, auxiliaryValue, rateIndex, pageThreeValue.

#include "database/RecordTable.h"

#include <cstdint>

class Ancillary;
class AncillaryTotals;
class CostLine;

// The named hole sizes (the air turn's, the damper's): two features drawn instead of a hole, and none.
constexpr double HoleSizeFirstFeature = -1001.0;
constexpr double HoleSizeSecondFeature = -1000.0;
constexpr double HoleSizeNone = -1002.0;
// The text of a hole size: the named ones by their messages (none is message 38), else the number in the
// units' decimals.
String HoleSizeText(double size);
// A number as the record lists show it (the units' number format).
String ListedNumber(double value);
// A number as printouts show it (the units' decimals).
String PrintedNumber(double value);

class Airturn : public Persistent {
public:
    static constexpr int32_t TypeId = 15069801;
    enum : int32_t { LayoutEqualSections = 0, LayoutOneSection = 1 };

    Airturn() = default;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    Airturn* clone() const { return new Airturn(*this); }
    String displayName() const { return RecordDisplayName(name, origin); }
    // Messages 3162 (equal sections), 3163 (one section), 251 any other; -1: the record's own.
    String layoutName(int which = -1) const;
    // The names (exact); with strict also the sizing values.
    bool equals(const Airturn* other, bool strict) const;
    bool sameAs(const Airturn* other, int mode) const { return equals(other, mode == 1); }
    // A copy from another database takes this one's ancillary and rate numbers. Answers 1.
    int mergeReferences(DatabaseMerger& merger);
    int addReferencesToMerger(DatabaseMerger& merger) { return mergeReferences(merger); }

    const Ancillary& ancillaryRecord1() const;
    const Ancillary& ancillaryRecord2() const;
    const Ancillary& ancillaryRecord3() const;
    const Ancillary& ancillaryRecord4() const;
    const Ancillary& ancillaryRecord5() const;

    // s the size across the vanes, t twice the material thickness, angle the bend's in degrees, x and y
    // the bend's two legs; lengths in the installation's length unit.
    int sectionCount(double s, double t) const;
    bool isNeeded(double s, double t, double angle) const;
    double sectionLength(double s, double t) const;
    double runLength(double x, double y, double angle, double t, double s) const;
    int vaneCount(double x, double y, double angle, double t, double s, bool perSection) const;
    int outerFixings(double x, double y, double angle, double t, double s) const;
    int innerFixings(double x, double y, double angle, double t, double s) const;

    // One air turn's figures (0 unless needed); with a cost line each ancillary adds its lines under it.
    double price(double x, double y, double angle, double s, double t, CostLine* lines) const;
    double weight(double x, double y, double angle, double s, double t, CostLine* lines) const;
    double labourTime1(double x, double y, double angle, double s, double t, CostLine* lines) const;
    double labourTime2(double, double, double, double, double, CostLine*) const { return 0.0; }
    // One air turn's ancillaries added to the usage list (nothing unless needed), lengths in metres (feet).
    void addUsage(AncillaryTotals& usage, double x, double y, double angle, double s, double t) const;

    String name;
    String origin;                  // the file it was merged in from; empty for the shop's own
    double runAllowance1 = 0;       // taken, times the angle term, off the run length
    double runAllowance2 = 0;       // added to the run length
    double sizeAllowance = 0;       // added to the size across the vanes
    double minimumAngle = 45.0;     // degrees; bends of a greater angle get air turns
    double sectionWidth = 0;        // what one section of vanes may span
    double minimumSize = 0;         // the smallest total size that gets air turns
    double vanePitch = 10.0;        // run length per vane
    int32_t extraPieces = 0;        // vanes added to the counted ones
    int32_t layout = LayoutEqualSections;
    double holeSize1 = HoleSizeNone;   // at each vane
    double holeSize2 = HoleSizeNone;   // along the run
    double holePitch = 0;
    double holeSpread = 0;
    int32_t ancillary1 = 0;         // kind 32773, two per air turn
    int32_t ancillary3 = 0;         // kind 32774, one per vane
    int32_t ancillary2 = 0;         // kind 32773, two per inner section joint
    int32_t ancillary4 = 0;         // kind 1, fixings along the two outer runs
    int32_t ancillary5 = 0;         // kind 1, fixings along the inner joints
    double fixingPitch = 0;
    double auxiliaryValue = 0;      // listed and edited only
    int32_t rateIndex = 0;          // the cost table's fabrication rates
    int32_t pageThreeValue = 3;     // edited on the third page only

private:
    struct Use {
        const Ancillary* record;
        double pieces;
        double length;
        double weighedPieces;
    };
    // The ancillaries that are set, in their order, with their pieces and total lengths; none unless needed.
    int uses(double x, double y, double angle, double s, double t, Use out[5]) const;
    template <class Measure>
    double sumOfUses(double x, double y, double angle, double s, double t, Measure measure) const;
};

class AirturnTable : public RecordTable<Airturn> {
public:
    static constexpr int32_t TypeId = 16069804;
    static const RecordTableInfo Info;

    AirturnTable() : RecordTable(Info) {}

    int32_t typeId() const override { return TypeId; }
};

AirturnTable* AirturnsOf(Database& database);
const Airturn* AirturnRecordOrNull(int index);

// The classes, the table (MemberAirturns), the job item's air turn look-up; part of the start-up.
void RegisterAirturnTable();
