#pragma once
// The cost breakdown record that every job item and every costing row carries: thirteen cost slots,
// five scale factors, a supplier and the quantity the slot values are multiplied by. The job item's
// costing fills the slots; the cost reports ask for one of four cost categories, with or without the
// cost table's mark-ups and surcharges, and with a breakdown into cost lines.
//
// Slot 0 material, 3 fabrication, 5 installation, 7 insulation; 11 and 12 the shares of material and
// insulation that the categories leave out unless asked. The other slots are the job item costing's.

#include "database/UnitCode.h"
#include "foundation/Archive.h"

#include <cstdint>

class CostLine;

class AttachmentParameter : public Persistent {
public:
    static constexpr int32_t TypeId = 5050201;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    // A locked slot keeps the value the user fixed.
    void set(double v);
    // hard: also a locked slot is emptied.
    void clear(bool hard);
    void assign(const AttachmentParameter& other);
    void copyRemaining(const AttachmentParameter& other) { remaining = other.remaining; }
    // Same lock, and remaining values within 0.001.
    bool equals(const AttachmentParameter& other) const;
    // remaining = value less the other's remaining (times m unless direct), never below 0.
    void deduct(const AttachmentParameter& other, double m, bool direct);

    double value = 0.0;
    double remaining = 0.0;   // what the valuation reads
    int32_t locked = 0;
};

// Bits of the category flags.
enum : unsigned {
    CostWithSlot11 = 0x100,        // category 1 keeps the share of slot 11
    CostWithSlot12 = 0x200,        // category 2 keeps the share of slot 12
    CostMarkup = 0x1000000,
    CostCategoryFactor = 0x2000000,
    CostOverallFactor = 0x4000000,
    CostSurcharge = 0x8000000,
    CostValuationBits = 0xF000000
};

class AttachmentParameters : public Persistent {
public:
    static constexpr int32_t TypeId = 5050202;
    static constexpr int SlotCount = 13;
    static constexpr int FactorCount = 5;

    AttachmentParameters() = default;
    explicit AttachmentParameters(const AttachmentParameters* source);
    AttachmentParameters(const AttachmentParameters&) = delete;
    AttachmentParameters& operator=(const AttachmentParameters&) = delete;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    // Everything but slot 0 and byMeasure back to its default; slots 1 to 12 cleared unless keepSlots.
    void reset(bool keepSlots, bool hard);
    void copyFrom(const AttachmentParameters& other, bool slotsOnly);
    void assign(const AttachmentParameters& other);
    void copyFactors(const AttachmentParameters& other);
    // Slots 0 to 10 that the other record has locked (prices the user fixed).
    void copyLockedSlots(const AttachmentParameters& other);
    bool equals(const AttachmentParameters& other) const;
    void add(const AttachmentParameters& other);
    void subtract(const AttachmentParameters& other);
    void deductAll(const AttachmentParameters& other);
    void copyRemainders(const AttachmentParameters& other);

    double quantity() const;
    void setQuantity(double n, double m);
    UnitCode quantityUnit() const;

    // The four categories: 1 material, 2 insulation (0 unless the cost table's extended costing is on),
    // 4 fabrication, 8 installation. With valuation bits in flags the value is marked up as they say, and
    // the mark-up lines go under line when one is given.
    double costCategory1(unsigned flags, CostLine* line = nullptr) const;
    double costCategory2(unsigned flags, CostLine* line = nullptr) const;
    double costCategory4(unsigned flags, CostLine* line = nullptr) const;
    double costCategory8(unsigned flags, CostLine* line = nullptr) const;
    // The valued share of slot 12 in category 2.
    double category2Deduction(unsigned flags) const;
    // x marked up for the category in code's low four bits, as code's high bits ask.
    double evaluate(double x, unsigned code, CostLine* line) const;

    AttachmentParameter slots[SlotCount];
    double factors[FactorCount] = {1.0, 1.0, 1.0, 1.0, 1.0};   // categories 1, 4, 8, 2, then overall
    int32_t extraFlag = 0;
    double extraAmount = 0.0;
    int32_t supplierIndex = -1;   // 1-based; -1 none
    double measure = 0.0;         // per piece when costing by measure
    int32_t byMeasure = -1;       // 0: the quantity is a count
    int32_t count = 1;

private:
    double category(int slot, int deductionSlot, unsigned keepBit, unsigned code, unsigned flags, CostLine* line) const;
    void addQuantity(const AttachmentParameters& other, double sign);
};

// Registers both classes with the type registry.
void RegisterAttachmentParameters();
