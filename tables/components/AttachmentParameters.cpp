/*
 * Carries the cost amounts of an attachment in slots, with factors and a quantity kept either in
 * pieces or by measure. Each slot has a full value and a remainder; deductions lower the
 * remainder, and costs are taken from remainders only. The category functions pick a slot, take
 * off its deduction slot where there is one, and pass the amount to evaluate when valuation is
 * asked for. Mark-ups are read from the current database at each call, so the same record can give
 * another result once the settings change.
 */
#include "tables/components/AttachmentParameters.h"

#include "database/CostLine.h"
#include "database/Database.h"
#include "foundation/Dictionary.h"
#include "foundation/TypeRegistry.h"
#include "tables/materials/CostTable.h"
#include "tables/materials/SupplierTable.h"

#include <algorithm>
#include <cmath>

namespace {

enum : int { TextMarkup = 2711, TextSurcharge = 4667, TextMargin = 3529 };

constexpr uint32_t CurrencyUnit = 0x40000;

// The line of one percentage: "@ 25.0%".
String PercentNote(double percent)
{
    String text;
    text.format("@ %2.1f%s", percent, "%");
    return text;
}

} // namespace

// ------------------------------------------------------------------------------------------------
// One slot

int AttachmentParameter::io(Archive& archive)
{
    archive.ioDouble(value);
    archive.ioDouble(remaining);
    archive.ioInt(locked);
    return archive.endBlock();
}

void AttachmentParameter::set(double v)
{
    // A new value starts with nothing deducted, so both fields are set alike. A locked slot keeps
    // its old amounts.
    if (!locked)
        value = remaining = v;
}

void AttachmentParameter::clear(bool hard)
{
    // A hard clear empties a locked slot too and removes its lock; a soft one leaves it untouched.
    if (hard || !locked) {
        value = remaining = 0.0;
        locked = 0;
    }
}

void AttachmentParameter::assign(const AttachmentParameter& other)
{
    value = other.value;
    remaining = other.remaining;
    locked = other.locked;
}

bool AttachmentParameter::equals(const AttachmentParameter& other) const
{
    // The full value is not compared: slots with different values but remainders less than 0.001
    // apart are equal if their locks agree.
    return locked == other.locked && std::fabs(remaining - other.remaining) < 0.001;
}

void AttachmentParameter::deduct(const AttachmentParameter& other, double m, bool direct)
{
    // The deduction starts from the full value, so repeating it does not add up. With value 10,
    // another remainder of 2 and m 3 this leaves 4, or 8 when direct; with m 6 it stops at 0.
    remaining = std::max(0.0, value - (direct ? other.remaining : other.remaining * m));
}

// ------------------------------------------------------------------------------------------------
// The record

AttachmentParameters::AttachmentParameters(const AttachmentParameters* source)
{
    if (source)
        assign(*source);
}

int AttachmentParameters::io(Archive& archive)
{
    // Reading and writing share this sequence, so the order of the fields is the stored layout and
    // moving a line would misread existing records.
    for (AttachmentParameter& slot : slots)
        archive.ioObject(&slot);
    archive.endFixedPart();
    for (double& factor : factors)
        archive.ioDouble(factor);
    archive.ioInt(extraFlag);
    archive.ioDouble(extraAmount);
    archive.endFixedPart();
    archive.ioInt(byMeasure);
    archive.ioDouble(measure);
    archive.ioInt(count);
    archive.ioInt(supplierIndex);
    return archive.endBlock();
}

void AttachmentParameters::reset(bool keepSlots, bool hard)
{
    // Slot 0 and byMeasure survive every reset, even a hard one. A supplierIndex of -1 means no
    // supplier.
    extraFlag = 0;
    supplierIndex = -1;
    std::fill(std::begin(factors), std::end(factors), 1.0);
    count = 1;
    extraAmount = 0.0;
    measure = 0.0;
    if (!keepSlots)
        for (int i = 1; i < SlotCount; ++i)
            slots[i].clear(hard);
}

void AttachmentParameters::copyFrom(const AttachmentParameters& other, bool slotsOnly)
{
    for (int i = 0; i < SlotCount; ++i)
        slots[i].assign(other.slots[i]);
    if (slotsOnly)
        return;
    copyFactors(other);
    extraAmount = other.extraAmount;
    byMeasure = other.byMeasure;
    // A quantity by measure is folded into one piece with the same total: 3 pieces of 2.5 become
    // count 1 and measure 7.5. assign keeps the two numbers apart.
    if (other.byMeasure != 0) {
        count = 1;
        measure = other.count * other.measure;
    } else {
        count = other.count;
        measure = other.measure;
    }
    supplierIndex = other.supplierIndex;
}

void AttachmentParameters::assign(const AttachmentParameters& other)
{
    copyFrom(other, true);
    copyFactors(other);
    extraAmount = other.extraAmount;
    byMeasure = other.byMeasure;
    count = other.count;
    measure = other.measure;
    supplierIndex = other.supplierIndex;
}

void AttachmentParameters::copyFactors(const AttachmentParameters& other)
{
    std::copy(std::begin(other.factors), std::end(other.factors), std::begin(factors));
    extraFlag = other.extraFlag;
}

void AttachmentParameters::copyLockedSlots(const AttachmentParameters& other)
{
    // Slots above 10, among them the deduction slots 11 and 12, are left out. A copied slot brings
    // its lock along, and slots unlocked in the source leave this record's own amounts alone.
    for (int i = 0; i <= 10; ++i)
        if (other.slots[i].locked)
            slots[i].assign(other.slots[i]);
}

bool AttachmentParameters::equals(const AttachmentParameters& other) const
{
    // Each category slot with the factor that scales it.
    static constexpr int Pairs[4][2] = {{0, 0}, {3, 1}, {5, 2}, {7, 3}};
    // Quantity, extraAmount, supplierIndex and the other slots are not compared, so records that
    // differ only in those count as equal.
    for (const auto& pair : Pairs)
        if (!slots[pair[0]].equals(other.slots[pair[0]]) || factors[pair[1]] != other.factors[pair[1]])
            return false;
    return factors[4] == other.factors[4] && extraFlag == other.extraFlag;
}

void AttachmentParameters::addQuantity(const AttachmentParameters& other, double sign)
{
    // The measure branch expects count to be 1, as copyFrom and setQuantity leave it: 1 x 7.5 plus
    // 2 x 3 gives a measure of 13.5.
    if (byMeasure != 0)
        measure += sign * other.count * other.measure;
    else
        count += int32_t(sign) * other.count;
    extraAmount += sign * other.extraAmount;
}

void AttachmentParameters::add(const AttachmentParameters& other)
{
    addQuantity(other, 1.0);
}

void AttachmentParameters::subtract(const AttachmentParameters& other)
{
    addQuantity(other, -1.0);
}

void AttachmentParameters::deductAll(const AttachmentParameters& other)
{
    // With byMeasure 1 the other record's remainders are taken off as they stand; otherwise they
    // are first multiplied by this record's measure.
    for (int i = 0; i < SlotCount; ++i)
        slots[i].deduct(other.slots[i], measure, byMeasure == 1);
}

void AttachmentParameters::copyRemainders(const AttachmentParameters& other)
{
    for (int i = 0; i < SlotCount; ++i)
        slots[i].copyRemaining(other.slots[i]);
}

double AttachmentParameters::quantity() const
{
    return byMeasure != 0 ? count * measure : count;
}

void AttachmentParameters::setQuantity(double n, double m)
{
    // By measure, 4 pieces of 2.5 are stored as 1 x 10. In pieces a fraction is cut off, so 2.7
    // becomes 2.
    if (byMeasure != 0) {
        count = 1;
        measure = m * n;
    } else {
        measure = m;
        count = int32_t(n);
    }
}

UnitCode AttachmentParameters::quantityUnit() const
{
    return UnitCode(byMeasure != 0 ? 0x100u : 0x50000u);
}

double AttachmentParameters::category(int slot, int deductionSlot, unsigned keepBit, unsigned code, unsigned flags,
                                      CostLine* line) const
{
    // With 12 left in the slot and 2 in its deduction slot the base is 10, or 12 when flags
    // contain keepBit. Without valuation bits that base is the answer and no cost lines are added.
    double b = slots[slot].remaining;
    if (deductionSlot >= 0 && !(flags & keepBit))
        b -= slots[deductionSlot].remaining;
    if (!(flags & CostValuationBits))
        return b;
    return evaluate(b, code | (flags & CostValuationBits), line);
}

double AttachmentParameters::costCategory1(unsigned flags, CostLine* line) const
{
    return category(0, 11, CostWithSlot11, 1, flags, line);
}

double AttachmentParameters::costCategory2(unsigned flags, CostLine* line) const
{
    // This category has a cost of its own only under extended costing; otherwise it answers 0 even
    // if slot 7 holds an amount.
    const CostTable* table = CostsOf(GetDatabase());
    if (!table || !table->extendedCosting())
        return 0.0;
    return category(7, 12, CostWithSlot12, 2, flags, line);
}

double AttachmentParameters::costCategory4(unsigned flags, CostLine* line) const
{
    return category(3, -1, 0, 4, flags, line);
}

double AttachmentParameters::costCategory8(unsigned flags, CostLine* line) const
{
    return category(5, -1, 0, 8, flags, line);
}

double AttachmentParameters::category2Deduction(unsigned flags) const
{
    // Values the category with and without slot 12 kept, so the difference is the valued
    // deduction: 30 against 25 gives 5. It is 0 when flags lack CostWithSlot12.
    return costCategory2(flags) - costCategory2(flags & ~CostWithSlot12);
}

double AttachmentParameters::evaluate(double x, unsigned code, CostLine* line) const
{
    const CostTable* table = CostsOf(GetDatabase());
    bool extended = table && table->extendedCosting();
    unsigned kind = code & 0xF;
    double p = 0.0;
    double u = 0.0;
    double f = 1.0;
    double g = 1.0;
    int r = 0;

    // Insulation without extended costing is valued as material; only its factor stays its own.
    unsigned settingsOf = kind == 2 && !extended ? 1 : kind;
    CategoryMarkup settings = table ? table->category(int(settingsOf)) : CategoryMarkup();
    r = settings.mode;
    if (settingsOf == 1 && supplierIndex != -1) {
        // A supplier's percentage replaces the material mark-up; a supplier no longer in the table
        // gets neither.
        const SupplierTable* suppliers = SuppliersOf(GetDatabase());
        const Supplier* supplier = suppliers ? suppliers->record(supplierIndex, true) : nullptr;
        if ((code & CostMarkup) && supplier) {
            p = supplier->percentage;
            if (code & CostSurcharge)
                u = settings.surcharge;
        }
    } else {
        if (code & CostMarkup)
            p = settings.markup;
        if (code & CostSurcharge)
            u = settings.surcharge;
    }
    if (code & CostCategoryFactor) {
        switch (kind) {
        case 1: f = factors[0]; break;
        case 2: f = factors[3]; break;
        case 4: f = factors[1]; break;
        case 8: f = factors[2]; break;
        default: break;
        }
    }
    if (code & CostOverallFactor)
        g = factors[4];

    CostLine* markupLine = nullptr;
    CostLine* surchargeLine = nullptr;
    // Child lines appear only when something changes the amount. They are added with value 0 to
    // fix their order and filled in below, once the amounts are known.
    if (line && (p != 0.0 || u != 0.0 || f != 1.0 || g != 1.0)) {
        Dictionary& dictionary = TheDictionary();
        if (p != 0.0 || f != 1.0 || g != 1.0) {
            markupLine = line->addChild(new CostLine(dictionary.text(TextMarkup), quantityUnit(), CurrencyUnit, 0.0));
            if (p != 0.0)
                markupLine->note = PercentNote(p);
            if (f != 1.0 || g != 1.0)
                markupLine->note.append("*");
        }
        if (u != 0.0 && extended) {
            surchargeLine = line->addChild(new CostLine(dictionary.text(TextSurcharge), quantityUnit(), CurrencyUnit, 0.0));
            surchargeLine->note = PercentNote(u);
            if (r == 1)
                surchargeLine->note.appendFormat(" %s", dictionary.text(TextMargin));
        }
    }

    double v = x;
    // Under extended costing the mode applies to the surcharge and the mark-up uses mode 0;
    // without it the mark-up takes the mode itself.
    if (p != 0.0)
        v = CostTable::applyMarkup(x, p, extended ? 0 : r);
    if (code & CostCategoryFactor)
        v = f * v;
    // The factors apply after the mark-up and before the surcharge. If the mark-up brings x to
    // 125, a category factor of 1.2 makes 150 and an overall factor of 2 makes 300, the base for
    // the surcharge.
    v = g * v;
    if (markupLine)
        markupLine->value = v;
    if (u == 0.0)
        return v;
    // Without extended costing a surcharge setting has no effect and the amount passes through
    // unchanged.
    double w = extended ? CostTable::applyMarkup(v, u, r) : v;
    if (surchargeLine)
        surchargeLine->value = w;
    return w;
}

void RegisterAttachmentParameters()
{
    RegisterType<AttachmentParameter>(AttachmentParameter::TypeId);
    RegisterType<AttachmentParameters>(AttachmentParameters::TypeId);
}
