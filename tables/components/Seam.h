#pragma once
// A kind of seam by which the edges of flat patterns are joined. It has two sides, M and F (after the keys
// of its older import file); each side carries the allowance that pattern development adds to a seamed
// edge, the value notch elements use on that side, and the value the corner treatment of cut paths adds.
// Optionally it carries a corner notch (SeamNotch). Items and island paths name a seam by its 1-based index
// in the seam table (SeamTable.h).

#include "foundation/Archive.h"
#include "foundation/String.h"

#include <cstdint>

class Ancillary;
class DatabaseMerger;

// A notch value of exactly this means "the side's allowance".
constexpr double SeamNotchValueOfAllowance = -10001;

// The kind of ancillary reference by which a seam is costed.
constexpr int SeamAncillaryKind = 32775;

// The corner notch of a seam. The corner treatment reads the angle of the side it works on.
class SeamNotch : public Persistent {
public:
    static constexpr int32_t TypeId = 6079801;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;
    SeamNotch* clone() const { return new SeamNotch(*this); }
    // The angles only: the notch index is the table's, not the seam's shape.
    bool equals(const SeamNotch& other) const { return angleF == other.angleF && angleM == other.angleM; }

    int32_t notch = 32002;   // index into the notch table (0 and 32000 to 32002 are its built-in notches)
    double angleF = 90;      // degrees
    double angleM = 90;
};

class Seam : public Persistent {
public:
    static constexpr int32_t TypeId = 1031297;

    // The name loses the blanks at its ends; an empty one becomes the text for a new record.
    explicit Seam(const char* name = "");
    Seam(const char* name, double allowanceM, double allowanceF);
    ~Seam() override;
    Seam(const Seam&) = delete;
    Seam& operator=(const Seam&) = delete;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    // A deep copy: the corner notch cloned, the origin kept.
    Seam* clone() const;
    // "name {origin}" for a merged seam.
    String displayName() const;
    // Side 0 is M, side 1 is F; any other side has none.
    double allowance(int side) const;
    // The side's notch value, or its allowance where the notch value says so.
    double notchValue(int side) const;
    // False for null. Mode 1: both allowances, both notch values, the name (ignoring the case of a-z), both
    // corner values and the corner notch's angles (both absent, or both present and equal). Any other mode:
    // the names, and both or neither with a corner notch. The thickness factor, origin, decoiler options,
    // cost and ancillary indices never count.
    bool sameAs(const Seam* other, int mode) const;
    bool hasNotch() const { return seamNotch != nullptr; }
    // The ancillary record by which the seam is costed: with noNone null for 0 or an empty slot, else
    // the table's none record there.
    const Ancillary* ancillaryRecord(bool noNone) const;
    // A copy that came from another database takes the indices of this one: its corner notch's notch and
    // its ancillary. Answers 1.
    int addReferencesToMerger(DatabaseMerger& merger);

    double allowanceM = 0;
    double allowanceF = 0;
    double notchValueM = 0;       // explicit zeros for a new seam, not "the allowance"
    double notchValueF = 0;
    String name;
    String origin;                // the file it was merged in from; empty for the shop's own
    double thicknessFactor = 0;   // item code multiplies the material thickness by it
    double cornerValueF = 0;      // what the corner treatment of cut paths adds on side F
    double cornerValueM = 0;
    SeamNotch* seamNotch = nullptr;   // owned; none for most seams
    int32_t decoilerOption1 = 0;  // handed to decoiler processors
    int32_t decoilerOption2 = 0;
    int32_t costB = 0;            // a record of the cost table's second list
    int32_t costA = 0;            // a record of the cost table's first list
    int32_t ancillary = 0;        // 1-based ancillary record by which the seam is costed
};
