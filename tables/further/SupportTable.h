#pragma once
// The support table: the kinds of duct support a shop hangs its ducts on. A record says which ancillaries
// one support is made of (rods, angles, anchors ...), how many pieces of each and how long they are for a
// duct of a given size and shape, and which two labour rates of the cost table price its labour. Job items
// name a record by its 1-based number (SupportReference) and multiply the per-support figures by their
// number of supports.
//
// SUPPORT.BRX (file type 1): the table pattern's slot list (RecordTable.h). A record's block: name, type,
// origin, firstAncillary, firstAllowance, secondAncillary, secondAllowance, fixedAncillary1,
// fixedQuantity1, fixedAncillary2, fixedQuantity2, spanAncillary, countedAncillary, rateIndex1,
// rateIndex2; no fixed part of its own, so a shorter older block leaves the rest at their defaults.

#include "database/RecordTable.h"

#include <cstdint>

class Ancillary;
class AncillaryTotals;
class CostLine;

// The duct shapes the formulas know; the caller passes the larger size first.
enum SupportShape : int { SupportRectangular = 1, SupportRound = 2, SupportFlatOval = 3 };

class SupportRecord : public Persistent {
public:
    static constexpr int32_t TypeId = 22039901;
    static constexpr int TypeCount = 5;

    // The defaults; the name is the text for a new record.
    SupportRecord();

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    SupportRecord* clone() const { return new SupportRecord(*this); }
    // "name {origin}" for a merged record.
    String displayName() const { return RecordDisplayName(name, origin); }
    // The type's name (messages 2682 to 2686); empty for a type outside 0 to 4; -1: the record's own.
    String typeName(int which = -1) const;
    // Without strict the names (exact); with it also the type and the two allowances.
    bool equals(const SupportRecord* other, bool strict) const;
    bool sameAs(const SupportRecord* other, int mode) const { return equals(other, mode == 1); }
    // A copy from another database takes this one's ancillary and rate numbers. Answers 1.
    int mergeReferences(DatabaseMerger& merger);
    int addReferencesToMerger(DatabaseMerger& merger) { return mergeReferences(merger); }

    // The ancillary records named (the ancillary table's none record for 0).
    const Ancillary& firstAncillaryRecord() const;
    const Ancillary& secondAncillaryRecord() const;
    const Ancillary& fixedAncillaryRecord1() const;
    const Ancillary& fixedAncillaryRecord2() const;
    const Ancillary& countedAncillaryRecord() const;
    const Ancillary& spanAncillaryRecord() const;

    // Pieces and lengths of one support, a the larger and b the smaller size, in the installation's length
    // unit; 0 without the ancillary.
    int firstPieces() const;
    int secondPieces() const;
    double firstLength(double a, double b, int shape) const;
    double secondLength(double a, double b, int shape) const;
    double spanLength(double a, double b, int shape) const;

    // The ancillaries of `supports` supports added to the usage list, lengths in metres (feet).
    void addUsage(AncillaryTotals& usage, double a, double b, int shape, double supports) const;
    // One support's figures; with a cost line each ancillary adds its lines under it.
    double price(double a, double b, int shape, CostLine* lines) const;
    double weight(double a, double b, int shape, CostLine* lines) const;
    double labourTime1(double a, double b, int shape, CostLine* lines) const;
    double labourTime2(double a, double b, int shape, CostLine* lines) const;

    String name;
    String origin;                  // the file it was merged in from; empty for the shop's own
    int32_t type = 0;               // 0 to 4
    int32_t firstAncillary = 0;     // length item, kind 32771
    int32_t secondAncillary = 0;    // length item, kind 32772
    int32_t countedAncillary = 0;   // piece item, kind 1: as many as of the first ancillary
    int32_t spanAncillary = 0;      // length item, kind 32772: one per support
    double firstAllowance = 0;      // added to each piece of the first ancillary
    double secondAllowance = 0;     // added at each end of the second ancillary
    int32_t fixedAncillary1 = 0;    // piece item, kind 1
    int32_t fixedQuantity1 = 0;
    int32_t fixedAncillary2 = 0;    // piece item, kind 3
    int32_t fixedQuantity2 = 0;
    int32_t rateIndex1 = 0;         // the cost table's fabrication rates
    int32_t rateIndex2 = 0;         // the cost table's installation rates

private:
    // One measure summed over the six ancillaries of one support.
    template <class Measure>
    double sumOverAncillaries(double a, double b, int shape, Measure measure) const;
};

class SupportTable : public RecordTable<SupportRecord> {
public:
    static constexpr int32_t TypeId = 22039902;
    static const RecordTableInfo Info;

    SupportTable() : RecordTable(Info) {}

    int32_t typeId() const override { return TypeId; }
};

// The database's support table; null while it is not registered.
SupportTable* SupportsOf(Database& database);
// The current database's record of a 1-based number; null for 0, an empty slot or no table.
const SupportRecord* SupportRecordOrNull(int index);

// The classes, the table (MemberSupports), the job item's support look-up; part of the start-up.
void RegisterSupportTable();
