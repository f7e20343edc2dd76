/*
 * Works out what one duct support consumes. Piece counts and lengths follow from the record's type
 * and the duct's sizes and shape, and the linked ancillaries turn them into usage, price, weight
 * and labour. The length and piece methods feed both addUsage, which multiplies by a number of
 * supports, and sumOverAncillaries, through which the four per-support figures pass. These
 * calculations leave the record unchanged. The remaining code stores the record, maps its
 * references during a database merge and registers the table together with a name look-up.
 */
#include "tables/further/SupportTable.h"

#include "database/Database.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "foundation/TypeRegistry.h"
#include "tables/components/Ancillary.h"
#include "tables/components/AttachmentTableHooks.h"
#include "tables/components/ConnectorAncillaries.h"

#include <numbers>

namespace {

// The type names are consecutive messages, so type 3 is message 2682 + 3 = 2685.
enum : int { TextSupportNew = 136, TextSupports = 2636, TextSupportFirstType = 2682 };

// Lengths enter the ancillaries' totals in metres (feet).
constexpr uint32_t SupportDrawingLength = 0;
constexpr uint32_t SupportAncillaryLength = 256;

// Pieces of the first and second ancillary per support, by type.
constexpr int SupportPieces[SupportRecord::TypeCount][2] = {{2, 1}, {2, 1}, {1, 0}, {0, 1}, {1, 2}};

// Type is read from the file as a plain integer and can hold any value, so it is tested before it
// indexes SupportPieces or picks a message.
bool SupportTypeKnown(int type)
{
    return type >= 0 && type < SupportRecord::TypeCount;
}

}  // namespace

const RecordTableInfo SupportTable::Info = {"SUPPORT.BRX", 1, nullptr, TextSupports, &DatabaseMerger::resolveSupport};

// All other fields keep their in-class defaults: with no ancillary set, a new record's figures are
// all 0.
SupportRecord::SupportRecord() : name(TheDictionary().text(TextSupportNew)) {}

// The call order is the file layout and differs from the order in which the class declares its
// fields. A new field belongs after rateIndex2, or the existing files would be read out of step.
int SupportRecord::io(Archive& archive)
{
    archive.ioString(name);
    archive.ioInt(type);
    archive.ioString(origin);
    archive.ioInt(firstAncillary);
    archive.ioDouble(firstAllowance);
    archive.ioInt(secondAncillary);
    archive.ioDouble(secondAllowance);
    archive.ioInt(fixedAncillary1);
    archive.ioInt(fixedQuantity1);
    archive.ioInt(fixedAncillary2);
    archive.ioInt(fixedQuantity2);
    archive.ioInt(spanAncillary);
    archive.ioInt(countedAncillary);
    archive.ioInt(rateIndex1);
    archive.ioInt(rateIndex2);
    return archive.endBlock();
}

String SupportRecord::typeName(int which) const
{
    const int t = which == -1 ? type : which;
    return SupportTypeKnown(t) ? String(TheDictionary().text(TextSupportFirstType + t)) : String();
}

// The ancillary and rate numbers are left out even when strict: they are positions in one
// database's tables and say nothing across two databases.
bool SupportRecord::equals(const SupportRecord* other, bool strict) const
{
    if (!other || !name.equals(other->name))
        return false;
    return !strict || (type == other->type && firstAllowance == other->firstAllowance &&
                       secondAllowance == other->secondAllowance);
}

int SupportRecord::mergeReferences(DatabaseMerger& merger)
{
    // Each slot is resolved with its own kind, which has to agree with the kind noted at the
    // field. A reference added to the record needs a line here too, or a merged copy would keep
    // the other database's number.
    merger.resolveAncillary(firstAncillary, AncillaryKindSupport);
    merger.resolveAncillary(secondAncillary, AncillaryKindSupplierPriced);
    merger.resolveAncillary(fixedAncillary1, AncillaryKindFixing);
    merger.resolveAncillary(fixedAncillary2, AncillaryKindClip);
    merger.resolveAncillary(spanAncillary, AncillaryKindSupplierPriced);
    merger.resolveAncillary(countedAncillary, AncillaryKindFixing);
    merger.resolveCostListA(rateIndex1);
    merger.resolveCostListB(rateIndex2);
    return 1;
}

const Ancillary& SupportRecord::firstAncillaryRecord() const { return AncillaryRecordOrNone(firstAncillary); }
const Ancillary& SupportRecord::secondAncillaryRecord() const { return AncillaryRecordOrNone(secondAncillary); }
const Ancillary& SupportRecord::fixedAncillaryRecord1() const { return AncillaryRecordOrNone(fixedAncillary1); }
const Ancillary& SupportRecord::fixedAncillaryRecord2() const { return AncillaryRecordOrNone(fixedAncillary2); }
const Ancillary& SupportRecord::countedAncillaryRecord() const { return AncillaryRecordOrNone(countedAncillary); }
const Ancillary& SupportRecord::spanAncillaryRecord() const { return AncillaryRecordOrNone(spanAncillary); }

int SupportRecord::firstPieces() const
{
    // An unset ancillary gives 0 pieces whatever the type: type 1 answers 2 only when
    // firstAncillary is set.
    return firstAncillary && SupportTypeKnown(type) ? SupportPieces[type][0] : 0;
}

int SupportRecord::secondPieces() const
{
    return secondAncillary && SupportTypeKnown(type) ? SupportPieces[type][1] : 0;
}

// The length of a single piece; callers multiply by firstPieces. For a round duct the formulas
// read only a. Type 3 ends in the default branch, in line with its 0 first pieces.
double SupportRecord::firstLength(double a, double b, int shape) const
{
    if (!firstAncillary)
        return 0;
    constexpr double pi = std::numbers::pi;
    const bool round = shape == SupportRound;
    switch (type) {
    case 0: return round ? 0 : b + firstAllowance;
    // Half the duct's height plus the allowance: b = 400 with an allowance of 50 gives 250 for
    // each of the two pieces.
    case 1: return (round ? a : b) * 0.5 + firstAllowance;
    case 2:
        switch (shape) {
        case SupportRectangular: return 2 * (a + b) + firstAllowance;
        case SupportRound: return a * pi + firstAllowance;
        // Two straight sides and one full circle of diameter b: 600 by 200 gives 2 * 400 + 628.3 =
        // 1428.3 before the allowance.
        case SupportFlatOval: return 2 * (a - b) + b * pi + firstAllowance;
        default: return 0;
        }
    // The allowance is the whole length here, independent of the duct's size.
    case 4: return firstAllowance;
    default: return 0;
    }
}

double SupportRecord::secondLength(double a, double b, int shape) const
{
    if (!secondAncillary)
        return 0;
    constexpr double pi = std::numbers::pi;
    // The second allowance counts once per end, so 30 adds 60 to the piece.
    const double ends = 2 * secondAllowance;
    switch (type) {
    case 0: return shape == SupportRound ? 0 : a + ends;
    case 1:
        switch (shape) {
        // Goes across the width and half the height: 600 by 400 with an allowance of 30 gives 600
        // + 200 + 60 = 860.
        case SupportRectangular: return a + b * 0.5 + ends;
        case SupportRound: return a * pi / 2 + ends;
        case SupportFlatOval: return (a - b) + b * pi / 2 + ends;
        default: return ends;
        }
    case 3:
        switch (shape) {
        case SupportRectangular: return a + 2 * b + ends;
        // The diameter plus half the circumference: a = 400 gives 400 + 628.3 = 1028.3 before the
        // ends.
        case SupportRound: return a * (1 + pi / 2) + ends;
        case SupportFlatOval: return a + b * pi / 2 + ends;
        default: return ends;
        }
    case 4: return shape == SupportRound ? a * pi / 2 + ends : 0;
    default: return 0;
    }
}

double SupportRecord::spanLength(double a, double b, int shape) const
{
    if (!spanAncillary)
        return 0;
    switch (shape) {
    case SupportRectangular: return a;
    case SupportRound: return a * std::numbers::pi / 2;
    // The flat part a - b plus half of b: 600 by 200 gives 500.
    case SupportFlatOval: return a - b * 0.5;
    default: return 0;
    }
}

namespace {

double SupportLengthInTotals(double length)
{
    return CurrentUnits().convert(length, SupportDrawingLength, SupportAncillaryLength);
}

}  // namespace

// The lengths are converted per piece and then multiplied, while a and b are passed on in the unit
// they came in. Three supports of type 1 add 6 pieces of the first ancillary and 6 times its
// converted length.
void SupportRecord::addUsage(AncillaryTotals& usage, double a, double b, int shape, double supports) const
{
    const double first = SupportLengthInTotals(firstLength(a, b, shape));
    const double second = SupportLengthInTotals(secondLength(a, b, shape));
    const double span = SupportLengthInTotals(spanLength(a, b, shape));
    if (firstAncillary) {
        const double pieces = firstPieces() * supports;
        firstAncillaryRecord().addToTotals(usage, pieces, pieces * first, 0, 0);
    }
    if (secondAncillary) {
        const double pieces = secondPieces() * supports;
        secondAncillaryRecord().addToTotals(usage, pieces, pieces * second, a, b);
    }
    if (fixedAncillary1)
        fixedAncillaryRecord1().addToTotals(usage, fixedQuantity1 * supports, 0, 0, 0);
    if (fixedAncillary2)
        fixedAncillaryRecord2().addToTotals(usage, fixedQuantity2 * supports, 0, 0, 0);
    // The count follows the first ancillary, so it is 0 when that one is unset, even though this
    // one is named.
    if (countedAncillary)
        countedAncillaryRecord().addToTotals(usage, firstPieces() * supports, 0, 0, 0);
    // One piece per support, whatever the type.
    if (spanAncillary)
        spanAncillaryRecord().addToTotals(usage, supports, supports * span, a, b);
}

// measure(ancillary, pieces, total length, larger size, smaller size, weighed): weighed is set for the
// weight, where the first and second ancillaries count by length alone.
template <class Measure>
double SupportRecord::sumOverAncillaries(double a, double b, int shape, Measure measure) const
{
    // Unlike in addUsage, the piece count is already multiplied in here, so measure receives the
    // length of all pieces of one support and must not multiply again.
    const double first = firstPieces() * SupportLengthInTotals(firstLength(a, b, shape));
    const double second = secondPieces() * SupportLengthInTotals(secondLength(a, b, shape));
    double sum = 0;
    if (firstAncillary)
        sum += measure(firstAncillaryRecord(), firstPieces(), first, 0.0, 0.0, true);
    if (secondAncillary)
        sum += measure(secondAncillaryRecord(), secondPieces(), second, a, b, true);
    if (fixedAncillary1)
        sum += measure(fixedAncillaryRecord1(), fixedQuantity1, 0.0, 0.0, 0.0, false);
    if (fixedAncillary2)
        sum += measure(fixedAncillaryRecord2(), fixedQuantity2, 0.0, 0.0, 0.0, false);
    if (countedAncillary)
        sum += measure(countedAncillaryRecord(), firstPieces(), 0.0, 0.0, 0.0, false);
    // The span ancillary has a length but is passed as not weighed, so its single piece still
    // reaches the weight.
    if (spanAncillary)
        sum += measure(spanAncillaryRecord(), 1, SupportLengthInTotals(spanLength(a, b, shape)), a, b, false);
    return sum;
}

double SupportRecord::price(double a, double b, int shape, CostLine* lines) const
{
    // Only the second and the span ancillary receive the duct's sizes; for the others dimA and
    // dimB are 0.
    return sumOverAncillaries(a, b, shape, [lines](const Ancillary& r, double pieces, double length, double dimA,
                                                   double dimB, bool) {
        return r.price(pieces, length, dimA, dimB, lines);
    });
}

double SupportRecord::weight(double a, double b, int shape, CostLine* lines) const
{
    return sumOverAncillaries(a, b, shape, [lines](const Ancillary& r, double pieces, double length, double, double,
                                                   bool byLength) {
        // Zero pieces make the first and second ancillaries weigh by their length alone; the
        // others keep their piece count.
        return r.weight(byLength ? 0.0 : pieces, length, lines);
    });
}

double SupportRecord::labourTime1(double a, double b, int shape, CostLine* lines) const
{
    return sumOverAncillaries(a, b, shape, [lines](const Ancillary& r, double pieces, double length, double, double,
                                                   bool) { return r.timeA(pieces, length, lines); });
}

double SupportRecord::labourTime2(double a, double b, int shape, CostLine* lines) const
{
    return sumOverAncillaries(a, b, shape, [lines](const Ancillary& r, double pieces, double length, double, double,
                                                   bool) { return r.timeB(pieces, length, lines); });
}

SupportTable* SupportsOf(Database& database)
{
    return RegisteredTable<SupportTable>(database, MemberSupports, TableTypeFor<SupportTable>());
}

// The current database is asked on each call, so the answer follows a change of database. The
// pointer is best used at once and not kept.
const SupportRecord* SupportRecordOrNull(int index)
{
    SupportTable* table = SupportsOf(GetDatabase());
    return table ? table->recordOrNull(index) : nullptr;
}

void RegisterSupportTable()
{
    RegisterType<SupportTable>(SupportTable::TypeId);
    RegisterType<SupportRecord>(SupportRecord::TypeId);
    RegisterDatabaseTable(MemberSupports, &TableTypeFor<SupportTable>());
    // The hook lets job item code get a support's name without knowing this class. When there is
    // no record it answers false and leaves name untouched.
    TheAttachmentTableHooks().supportRecordName = [](int index, String& name) {
        const SupportRecord* record = SupportRecordOrNull(index);
        if (!record)
            return false;
        name = record->displayName();
        return true;
    };
}
