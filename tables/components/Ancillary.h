#pragma once
// An ancillary: what a duct component consumes besides its own sheet metal (flanges, clips, sealant,
// bars ...). Each record carries four measures (price, weight, time A, time B in minutes), each once per
// piece and once per unit of length; its kind decides which components may use it and which of the eight
// rates apply. Components name ancillaries by their 1-based number in the ancillary table
// (AncillaryTable.h). Supplier-priced ancillaries take their price per piece from a supplier's item.

#include "foundation/Archive.h"
#include "foundation/String.h"

#include <cstdint>
#include <vector>

class CostLine;
class DatabaseMerger;
class SupplierTable;

// The kinds. Kinds of 32768 and above are charged by length in the older files.
enum AncillaryKind : int {
    AncillaryKindNone = 0,
    AncillaryKindFixing = 1,
    AncillaryKindCorner = 2,
    AncillaryKindClip = 3,
    AncillaryKindObsolete = 4,          // dropped when a file is read
    AncillaryKindBar = 5,
    AncillaryKindGasket = 32769,
    AncillaryKindItem = 32770,          // attached to job items directly
    AncillaryKindSupport = 32771,
    AncillaryKindSupplierPriced = 32772,
    AncillaryKindVane = 32773,
    AncillaryKindRail = 32774,
    AncillaryKindSeam = 32775
};

// The selectable kinds, in the order pickers list them.
extern const int AncillaryKinds[11];

// Bits of appliesMask: the per-piece rate k applies with bit k, the per-length rate with bit 8 + k.
enum : unsigned {
    AppliesPiecePrice = 0x001, AppliesPieceWeight = 0x002, AppliesPieceTimeA = 0x004, AppliesPieceTimeB = 0x008,
    AppliesLengthPrice = 0x100, AppliesLengthWeight = 0x200, AppliesLengthTimeA = 0x400, AppliesLengthTimeB = 0x800
};

// The index into Ancillary::values of each rate.
enum : int {
    RatePiecePrice, RatePieceWeight, RatePieceTimeA, RatePieceTimeB,
    RateLengthPrice, RateLengthWeight, RateLengthTimeA, RateLengthTimeB, RateCount
};

// One row of a totals list: what the uses of one record add up to.
struct AncillaryTotal {
    int32_t kind = 0;
    int32_t index = 0;      // the record's 1-based number in the database's table
    double count = 0;
    double length = 0;
    double price = 0;
    double weight = 0;
    double timeB = 0;
    double timeA = 0;
};

// What a job item uses of one ancillary record in one kind (gathered over all its attachments).
struct AncillaryUse {
    int32_t kind = 0;
    int32_t ancillaryIndex = 0;     // 1-based in the ancillary table
    double quantity = 0;
    double length = 0;
    double cost = 0;
    double weight = 0;
    double firstTime = 0;           // minutes
    double secondTime = 0;
};

// The ancillaries a job summary used, one row per record in the order of first use. The rows are held
// by value: nothing for a caller to free.
class AncillaryTotals {
public:
    // Adds the amounts to the record's row (made on first use). Number 0, or all six amounts 0, adds
    // nothing.
    void add(int kind, int index, double count, double length, double price, double weight, double timeB,
             double timeA);
    int count() const { return int(rows.size()); }
    const AncillaryTotal& row(int at) const { return rows[size_t(at)]; }
    const std::vector<AncillaryTotal>& all() const { return rows; }
    void clear() { rows.clear(); }

private:
    std::vector<AncillaryTotal> rows;
};

class Ancillary : public Persistent {
public:
    static constexpr int32_t TypeId = 20049801;

    // Kind 0 (the none record), empty texts.
    Ancillary();
    // A record of the kind; an empty name becomes the text for a new record.
    Ancillary(int kind, const char* name);

    int32_t typeId() const override { return TypeId; }
    // Files of type 1 hold four values of the kind's charging (per piece below 32768, else per length) and
    // nothing after them; kind 4 is read and then dropped by the table. Writing refreshes the supplier
    // texts from the current database's supplier table.
    int io(Archive& archive) override;

    // The mask and supplier pricing of the kind; the values and supplier numbers reset to 0.
    void applyKind();
    // The name, with " {origin}" for a merged record.
    String description() const;
    bool isKind(int wanted, bool zeroMatches) const { return kind == wanted || (zeroMatches && kind == 0); }
    // The values in the file's pair order (price per piece, per length, weight per piece, per length,
    // time A ..., time B ...); only the rates the mask applies are compared, exactly.
    bool matches(int wanted, const double pairValues[RateCount]) const;
    // The eight rates from values in the file's pair order, and back.
    void setPairValues(const double pairValues[RateCount]);
    void getPairValues(double pairValues[RateCount]) const;
    // Everything but the two supplier texts, which only the file carries.
    void copyFrom(const Ancillary& other);
    Ancillary* clone() const;
    // What the table pattern asks: the same kind and name (ignoring case); mode 1 also the applied rates.
    bool sameAs(const Ancillary* other, int mode) const;
    int addReferencesToMerger(DatabaseMerger&) { return 1; }

    // The valuations: count pieces and a length, each applied rate times its quantity. With a detail line
    // each term that is not 0 appends a child line. A supplier-priced record with a supplier item and a
    // dimension given (not -1000000) prices its pieces at the item's first layer, discount applied; an
    // item missing, or a cell that says the supplier does not sell it, prices them at 0.
    double price(double count, double length, double dimA, double dimB, CostLine* detail) const;
    double price(double count, double length, CostLine* detail) const { return price(count, length, 0, 0, detail); }
    double weight(double count, double length, CostLine* detail) const;
    double timeA(double count, double length, CostLine* detail) const;
    double timeB(double count, double length, CostLine* detail) const;
    // Adds the four measures under this record's number in the current database's ancillary table.
    void addToTotals(AncillaryTotals& totals, double count, double length, double dimA, double dimB) const;
    // Finds the supplier and item named by the two supplier texts (supplier-priced records only).
    void resolveSupplier(const SupplierTable& suppliers);

    int32_t kind = AncillaryKindNone;
    String name;
    String origin;                  // the file it was merged in from; empty for the shop's own
    double values[RateCount] = {};
    String supplierName;            // the link to the supplier across runs and databases; the file's only
    String supplierItemCode;
    unsigned appliesMask = 0;       // from the kind; not stored
    int32_t supplierIndex = 0;      // 1-based in the supplier table resolved against; not stored
    int32_t supplierItemIndex = 0;
    bool supplierPriced = false;    // from the kind; not stored

private:
    // One measure: the per-piece rate (the price of supplier-priced pieces passed in) and the per-length rate.
    double value(int measure, double count, double length, double dimA, double dimB, CostLine* detail) const;
    double supplierPiecePrice(double dimA, double dimB, bool& priced) const;
};
