/*
 * Stores, compares and values ancillary records, and adds their uses up into totals. The kind
 * governs the rest: applyKind derives from it the mask of applied rates and the supplier pricing,
 * and the valuations and comparisons consult that mask. Rates lie in memory with the per-piece
 * four before the per-length four, but in files and pair arrays as pairs per measure, with
 * PairOrder translating between them. After reading, a supplier-priced record has only the texts
 * of its link; resolveSupplier has to turn them into numbers before its pieces can take the
 * supplier's price.
 */
#include "tables/components/Ancillary.h"

#include "database/CostLine.h"
#include "database/Database.h"
#include "database/RecordTable.h"
#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "tables/components/AncillaryTable.h"
#include "tables/materials/SupplierTable.h"

#include <algorithm>

namespace {


constexpr uint32_t PerPieceUnit = 0x50000;
constexpr uint32_t PerLengthUnit = 0x100;

// The four measures in the order of the rates: price, weight, time A, time B.
enum : int { MeasurePrice, MeasureWeight, MeasureTimeA, MeasureTimeB };
// Indexed by measure, so the order must match the enum above. Both times share one unit.
constexpr uint32_t MeasureUnit[4] = {0x40000, 0x10100, 0x20100, 0x20100};

// The file keeps the rates as pairs per measure: per piece, then per length.
constexpr int PairOrder[RateCount] = {RatePiecePrice, RateLengthPrice, RatePieceWeight, RateLengthWeight,
                                      RatePieceTimeA, RateLengthTimeA, RatePieceTimeB, RateLengthTimeB};
// The four values of a type-1 record: price, time A, time B, weight, of the kind's own charging.
constexpr int OlderOrder[4] = {MeasurePrice, MeasureTimeA, MeasureTimeB, MeasureWeight};
constexpr int LengthKindsFrom = 32768;

} // namespace

const int AncillaryKinds[11] = {
    AncillaryKindFixing, AncillaryKindCorner, AncillaryKindClip, AncillaryKindBar, AncillaryKindGasket,
    AncillaryKindItem, AncillaryKindSupport, AncillaryKindSupplierPriced, AncillaryKindVane, AncillaryKindRail,
    AncillaryKindSeam};

// ------------------------------------------------------------------------------------------------
// Totals

void AncillaryTotals::add(int kind, int index, double count, double length, double price, double weight,
                          double timeB, double timeA)
{
    if (index == 0)
        return;
    if (count == 0 && length == 0 && price == 0 && weight == 0 && timeB == 0 && timeA == 0)
        return;
    auto row = std::find_if(rows.begin(), rows.end(),
                            [&](const AncillaryTotal& r) { return r.kind == kind && r.index == index; });
    if (row == rows.end()) {
        AncillaryTotal fresh;
        fresh.kind = kind;
        fresh.index = index;
        // Inserting may move the rows in memory, so the iterator is taken afresh from insert
        // before the amounts are added.
        row = rows.insert(rows.end(), fresh);
    }
    row->count += count;
    row->length += length;
    row->price += price;
    row->weight += weight;
    row->timeB += timeB;
    row->timeA += timeA;
}

// ------------------------------------------------------------------------------------------------
// The record

Ancillary::Ancillary()
{
    applyKind();
}

Ancillary::Ancillary(int kind, const char* name) : kind(kind), name(name ? name : "")
{
    // The parameter hides the member of the same name, hence this->.
    if (this->name.isEmpty())
        this->name.assign(TheDictionary().text(TextNewRecord));
    applyKind();
}

// Call this after a change of kind and before rates are filled in, since it sets all eight to 0
// and drops the supplier numbers.
void Ancillary::applyKind()
{
    supplierPriced = kind == AncillaryKindSupplierPriced;
    appliesMask = AncillaryTable::maskOfKind(kind);
    for (double& v : values)
        v = 0.0;
    supplierIndex = 0;
    supplierItemIndex = 0;
}

int Ancillary::io(Archive& archive)
{
    archive.ioInt(kind);
    archive.ioString(name);
    if (archive.isReading()) {
        // The mask and the supplier flag are not in the file and have to be derived as soon as the
        // kind is known. It must happen before the values are read, because it clears them; for
        // type 1 files this also leaves the four rates they lack at 0.
        applyKind();
        if (archive.fileType() == 1) {
            // Kind 32769 starts at index 4, so its four values go to 4, 6, 7 and 5 (price, time A,
            // time B, weight). Kind 1 starts at 0 and fills 0, 2, 3 and 1.
            int base = kind >= LengthKindsFrom ? RateLengthPrice : RatePiecePrice;
            for (int measure : OlderOrder)
                archive.ioDouble(values[base + measure]);
            return archive.endBlock();
        }
    }
    for (int rate : PairOrder)
        archive.ioDouble(values[rate]);
    if (archive.isWriting()) {
        // The numbers hold only for the supplier table they were bound to; the texts carry the link.
        supplierName.free();
        supplierItemCode.free();
        // Both texts were emptied first, so a record without supplier pricing, or one whose
        // supplier or item is not found, writes them empty.
        const SupplierTable* suppliers = supplierPriced ? SuppliersOf(GetDatabase()) : nullptr;
        if (suppliers) {
            if (const Supplier* supplier = suppliers->record(supplierIndex, true))
                supplierName = supplier->name;
            if (const SupplierItem* item = suppliers->supplierItem(supplierIndex, supplierItemIndex, true))
                supplierItemCode = item->code;
        }
    }
    archive.ioString(supplierName);
    archive.ioString(supplierItemCode);
    archive.ioString(origin);
    return archive.endBlock();
}

String Ancillary::description() const
{
    return RecordDisplayName(name, origin);
}

bool Ancillary::matches(int wanted, const double pairValues[RateCount]) const
{
    if (kind != wanted)
        return false;
    for (int i = 0; i < RateCount; ++i) {
        int rate = PairOrder[i];
        // Translates a rate index into its mask bit: RateLengthWeight is 5, which gives 0x100 << 1
        // = 0x200, the bit AppliesLengthWeight.
        unsigned bit = rate < RateLengthPrice ? 1u << rate : 0x100u << (rate - RateLengthPrice);
        if ((appliesMask & bit) && values[rate] != pairValues[i])
            return false;
    }
    return true;
}

void Ancillary::setPairValues(const double pairValues[RateCount])
{
    // Pair values starting 2, 5 put 2 into RatePiecePrice (index 0) and 5 into RateLengthPrice
    // (index 4).
    for (int i = 0; i < RateCount; ++i)
        values[PairOrder[i]] = pairValues[i];
}

void Ancillary::getPairValues(double pairValues[RateCount]) const
{
    for (int i = 0; i < RateCount; ++i)
        pairValues[i] = values[PairOrder[i]];
}

// The target keeps its own supplier texts. The copied numbers are enough for pricing, and writing
// makes the texts anew from them.
void Ancillary::copyFrom(const Ancillary& other)
{
    if (&other == this)
        return;
    kind = other.kind;
    name = other.name;
    appliesMask = other.appliesMask;
    origin = other.origin;
    for (int i = 0; i < RateCount; ++i)
        values[i] = other.values[i];
    supplierIndex = other.supplierIndex;
    supplierItemIndex = other.supplierItemIndex;
    supplierPriced = other.supplierPriced;
}

Ancillary* Ancillary::clone() const
{
    // The constructor sets the copy up for kind 0; copyFrom then replaces mask, flag and values
    // together. The caller owns the result.
    Ancillary* copy = new Ancillary;
    copy->copyFrom(*this);
    return copy;
}

bool Ancillary::sameAs(const Ancillary* other, int mode) const
{
    if (!other || other->kind != kind || !name.equalsNoCase(other->name.c_str()))
        return false;
    if (mode != 1)
        return true;
    double pairValues[RateCount];
    other->getPairValues(pairValues);
    // The kinds are equal by now, so this record's mask decides which rates count; a difference in
    // a rate it does not apply is ignored.
    return matches(other->kind, pairValues);
}

// ------------------------------------------------------------------------------------------------
// Valuations

double Ancillary::supplierPiecePrice(double dimA, double dimB, bool& priced) const
{
    // Tells the caller whether the supplier's price replaces the record's own rate. It stays true
    // when the item turns out to be missing, so such pieces cost 0 and do not fall back on the own
    // rate. A dimension of 0 counts as given; only NoMeasure for both turns supplier pricing off.
    priced = supplierPriced && supplierIndex != 0 && supplierItemIndex != 0 &&
             (dimA != NoMeasure || dimB != NoMeasure);
    if (!priced)
        return 0.0;
    const SupplierTable* suppliers = SuppliersOf(GetDatabase());
    const SupplierItem* item = suppliers ? suppliers->supplierItem(supplierIndex, supplierItemIndex, true) : nullptr;
    if (!item)
        return 0.0;
    double each = item->price(dimA, dimB, -1, true);
    // The supplier does not sell it: costing must never see the marker multiplied into a price.
    return each == NotAvailablePrice ? 0.0 : each;
}

// Sums the per-piece and per-length terms of one measure, each only if its mask bit is set. With
// both price bits, rates of 3 per piece and 2 per length, 4 pieces and a length of 2.5 give 12 + 5
// = 17, and a detail line gets two children.
double Ancillary::value(int measure, double count, double length, double dimA, double dimB, CostLine* detail) const
{
    String prefix;
    if (detail)
        prefix.format("%s: %s", AncillaryTable::kindName(kind), name.c_str());
    auto addLine = [&](double term, double a, double b, double quantity, uint32_t quantityUnit) {
        if (!detail || term == 0.0)
            return;
        String text = CostLine::describeAttachment(prefix.c_str(), a, b, quantity, UnitCode(quantityUnit));
        detail->addChild(new CostLine(text.c_str(), UnitCode(PerPieceUnit), UnitCode(MeasureUnit[measure]), term));
    };

    double total = 0.0;
    if (appliesMask & (1u << measure)) {
        bool bySupplier = false;
        // Only the price asks the supplier. Weight and times use the record's own rates even when
        // it is supplier-priced.
        double each = measure == MeasurePrice ? supplierPiecePrice(dimA, dimB, bySupplier) : 0.0;
        double term = count * (bySupplier ? each : values[measure]);
        addLine(term, bySupplier ? dimA : 0.0, bySupplier ? dimB : 0.0, count, PerPieceUnit);
        total += term;
    }
    if (appliesMask & (0x100u << measure)) {
        // The length term takes the record's own rate in every case, also where the pieces were
        // priced by the supplier.
        double term = length * values[RateLengthPrice + measure];
        addLine(term, 0.0, 0.0, length, PerLengthUnit);
        total += term;
    }
    return total;
}

double Ancillary::price(double count, double length, double dimA, double dimB, CostLine* detail) const
{
    return value(MeasurePrice, count, length, dimA, dimB, detail);
}

double Ancillary::weight(double count, double length, CostLine* detail) const
{
    // The zero dimensions have no effect here, because value looks at them for the price alone.
    return value(MeasureWeight, count, length, 0, 0, detail);
}

double Ancillary::timeA(double count, double length, CostLine* detail) const
{
    return value(MeasureTimeA, count, length, 0, 0, detail);
}

double Ancillary::timeB(double count, double length, CostLine* detail) const
{
    return value(MeasureTimeB, count, length, 0, 0, detail);
}

void Ancillary::addToTotals(AncillaryTotals& totals, double count, double length, double dimA, double dimB) const
{
    const AncillaryTable* table = AncillariesOf(GetDatabase());
    // Without a table the number is 0, which add ignores, so nothing is counted.
    int number = table ? table->indexOf(this) : 0;
    // Time B goes in before time A, as add expects. All these arguments are doubles, so a swap
    // would compile unnoticed.
    totals.add(kind, number, count, length, price(count, length, dimA, dimB, nullptr), weight(count, length, nullptr),
               timeB(count, length, nullptr), timeA(count, length, nullptr));
}

void Ancillary::resolveSupplier(const SupplierTable& suppliers)
{
    // Cleared first, so a record without supplier pricing or with an empty text ends up with 0 for
    // both numbers, and its pieces are then priced at its own rate.
    supplierIndex = 0;
    supplierItemIndex = 0;
    if (supplierPriced && !supplierName.isEmpty() && !supplierItemCode.isEmpty())
        suppliers.findByNames(supplierName.c_str(), supplierItemCode.c_str(), supplierIndex, supplierItemIndex);
}
