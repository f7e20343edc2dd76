/*
 * Works out what an airturn set in a bend needs, and stores, compares and merges the records that
 * describe it. The figures build on each other: sectionCount decides whether there is anything at
 * all, runLength gives the length through the bend, and the vane and fixing counts divide that run
 * by a pitch. uses gathers the results into one list of ancillaries, from which price, weight,
 * time and usage totals are all taken. RegisterAirturnTable has to run before the table can be
 * reached through the database or the hooks.
 */
#include "tables/further/AirturnTable.h"

#include "database/Database.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "foundation/Trig.h"
#include "foundation/TypeRegistry.h"
#include "items/model/ItemModelHooks.h"
#include "tables/components/Ancillary.h"
#include "tables/components/AttachmentTableHooks.h"
#include "tables/components/ConnectorAncillaries.h"

#include <algorithm>
#include <cmath>

namespace {

enum : int {
    TextAirturnNone = 38, TextAirturnFirstFeature = 1594, TextAirturnSecondFeature = 1595, TextAirturns = 51,
    TextAirturnEqualSections = 3162, TextAirturnOneSection = 3163, TextAirturnUnknownLayout = 251
};

constexpr uint32_t AirturnDrawingLength = 0;
constexpr uint32_t AirturnAncillaryLength = 256;

// A count from a quotient: whole counts only, and a quotient no count can hold (a damaged record's tiny
// pitch) is no count at all.
int AirturnWholeCount(double quotient)
{
    // The range test comes before the cast because converting a double that int cannot hold is
    // undefined. A NaN fails both comparisons and gives 0 as well. 2.9 gives 2.
    const double n = std::trunc(quotient);
    return n >= 0 && n < 2147483647.0 ? int(n) : 0;
}

}  // namespace

// Three values of the size are markers, not measurements, so they are matched exactly before
// anything is printed as a number.
String HoleSizeText(double size)
{
    if (size == HoleSizeNone)
        return String(TheDictionary().text(TextAirturnNone));
    if (size == HoleSizeFirstFeature)
        return String(TheDictionary().text(TextAirturnFirstFeature));
    if (size == HoleSizeSecondFeature)
        return String(TheDictionary().text(TextAirturnSecondFeature));
    return PrintedNumber(size);
}

// Uses the number format of the current units, whereas PrintedNumber takes only their count of
// decimals.
String ListedNumber(double value)
{
    String format;
    CurrentUnits().numberFormat(&format, 0);
    String text;
    text.format(format.c_str(), value);
    return text;
}

String PrintedNumber(double value)
{
    // Stands if decimals leaves it unchanged; the second result is not wanted here.
    int shown = 2;
    CurrentUnits().decimals(&shown, nullptr);
    String text;
    text.format("%.*f", shown, value);
    return text;
}

const RecordTableInfo AirturnTable::Info = {"Airturn.BRX", 1, nullptr, TextAirturns, &DatabaseMerger::resolveAirturn};

// The order of these calls is the stored layout, so moving, adding or dropping one makes existing
// files unreadable.
int Airturn::io(Archive& archive)
{
    archive.ioString(name);
    archive.ioDouble(runAllowance1);
    archive.ioDouble(runAllowance2);
    archive.ioDouble(sizeAllowance);
    archive.ioDouble(sectionWidth);
    archive.ioDouble(minimumSize);
    archive.ioDouble(minimumAngle);
    // Holds a place in the layout only: a value read into it is dropped, and 0 is written.
    int32_t reservedInt = 0;
    archive.ioInt(reservedInt);
    archive.ioInt(extraPieces);
    archive.ioDouble(vanePitch);
    archive.ioInt(layout);
    archive.ioDouble(holeSize1);
    archive.ioDouble(holeSize2);
    archive.ioDouble(holePitch);
    archive.ioDouble(holeSpread);
    archive.endFixedPart();
    for (int i = 0; i < 4; ++i) {
        double reserved = 0.0;
        archive.ioDouble(reserved);
    }
    archive.ioString(origin);
    archive.ioInt(ancillary1);
    // ancillary3 is stored ahead of ancillary2, so the stored order does not follow the numbers.
    archive.ioInt(ancillary3);
    archive.ioInt(ancillary2);
    archive.ioInt(ancillary4);
    archive.ioDouble(fixingPitch);
    archive.ioInt(ancillary5);
    archive.ioDouble(auxiliaryValue);
    archive.ioInt(rateIndex);
    archive.ioInt(pageThreeValue);
    return archive.endBlock();
}

// -1 asks for the record's own layout; another value names a layout without needing a record that
// has it.
String Airturn::layoutName(int which) const
{
    const int l = which == -1 ? layout : which;
    const int message = l == LayoutEqualSections ? TextAirturnEqualSections
                        : l == LayoutOneSection  ? TextAirturnOneSection
                                                 : TextAirturnUnknownLayout;
    return String(TheDictionary().text(message));
}

// The name has to match in both modes. strict adds the measurements, extraPieces and layout,
// compared exactly; hole sizes, fixing pitch and ancillary references do not take part.
bool Airturn::equals(const Airturn* other, bool strict) const
{
    if (!other || !name.equals(other->name))
        return false;
    return !strict || (runAllowance1 == other->runAllowance1 && runAllowance2 == other->runAllowance2 &&
                       sizeAllowance == other->sizeAllowance && sectionWidth == other->sectionWidth &&
                       minimumSize == other->minimumSize && minimumAngle == other->minimumAngle &&
                       extraPieces == other->extraPieces && vanePitch == other->vanePitch && layout == other->layout);
}

// Hands each stored index to the merger with the kind of ancillary it refers to, since an index
// means something only within its own database.
int Airturn::mergeReferences(DatabaseMerger& merger)
{
    merger.resolveAncillary(ancillary1, AncillaryKindVane);
    merger.resolveAncillary(ancillary2, AncillaryKindVane);
    merger.resolveAncillary(ancillary3, AncillaryKindRail);
    merger.resolveAncillary(ancillary4, AncillaryKindFixing);
    merger.resolveAncillary(ancillary5, AncillaryKindFixing);
    merger.resolveCostListA(rateIndex);
    return 1;
}

const Ancillary& Airturn::ancillaryRecord1() const { return AncillaryRecordOrNone(ancillary1); }
const Ancillary& Airturn::ancillaryRecord2() const { return AncillaryRecordOrNone(ancillary2); }
const Ancillary& Airturn::ancillaryRecord3() const { return AncillaryRecordOrNone(ancillary3); }
const Ancillary& Airturn::ancillaryRecord4() const { return AncillaryRecordOrNone(ancillary4); }
const Ancillary& Airturn::ancillaryRecord5() const { return AncillaryRecordOrNone(ancillary5); }

// With sizeAllowance 50, s 900, t 50 and sectionWidth 400 the total is 1000, and 1 + trunc(2.5)
// gives 3 sections. An exact multiple also gets the extra one: 800 / 400 gives 3. A total below
// minimumSize gives 0, and a sectionWidth of 0 means one undivided section.
int Airturn::sectionCount(double s, double t) const
{
    const double total = s + sizeAllowance + t;
    if (total < minimumSize)
        return 0;
    return sectionWidth != 0 ? 1 + AirturnWholeCount(total / sectionWidth) : 1;
}

bool Airturn::isNeeded(double s, double t, double angle) const
{
    // An angle equal to minimumAngle does not need one; it has to be greater.
    return sectionCount(s, t) > 0 && angle > minimumAngle;
}

double Airturn::sectionLength(double s, double t) const
{
    const int sections = sectionCount(s, t);
    if (sections == 0)
        return 0;
    const double total = s + sizeAllowance + t;
    if (layout != LayoutEqualSections || sections < 2)
        return total;
    // Carrying on the example of 1000 in 3 sections with an allowance of 50, each is 50 + 333.3 =
    // 383.3 long.
    return sizeAllowance + total / sections;
}

// Takes t before s, while isNeeded, sectionCount and uses take s before t. All are doubles, so the
// compiler will not notice a swap.
double Airturn::runLength(double x, double y, double angle, double t, double s) const
{
    if (!isNeeded(s, t, angle))
        return 0;
    const double diagonal = std::sqrt(x * x + y * y);
    double run = runAllowance2 + t + diagonal;
    // The allowance is taken off along the angle term; without one the term is not needed, and a bend
    // whose term has no finite tangent (a leg of 0) keeps the plain diagonal rather than an infinite run.
    if (runAllowance1 != 0) {
        const double theta = VectorAngle(x, y, true, 0.01);
        const double m = 180 - angle - theta;
        // The smaller of the two angles gives the larger deduction. With angle 90 and theta 45, m
        // is 45 too, k is tan 45 = 1, and half of runAllowance1 comes off.
        const double k = tand(90 - std::min(theta, m));
        if (std::isfinite(k))
            run -= runAllowance1 * k * 0.5;
    }
    return run;
}

int Airturn::vaneCount(double x, double y, double angle, double t, double s, bool perSection) const
{
    const int sections = sectionCount(s, t);
    // A pitch of 0 or less, as an edited record may hold, counts no vanes.
    if (sections == 0 || !(vanePitch > 0))
        return 0;
    const int q = AirturnWholeCount(runLength(x, y, angle, t, s) / vanePitch);
    // Vanes stand between the pitches, not at the ends: a run of 500 at pitch 100 gives q = 5 and
    // 4 vanes plus extraPieces. Below two whole pitches there are none, and extraPieces is not
    // added either.
    const int vanes = q >= 2 ? q - 1 + extraPieces : 0;
    // Equal sections each carry the full set, so 4 vanes in 3 sections make 12, unless the caller
    // asks for one section's share.
    return layout != LayoutEqualSections || perSection ? vanes : sections * vanes;
}

int Airturn::outerFixings(double x, double y, double angle, double t, double s) const
{
    const double run = runLength(x, y, angle, t, s);
    if (!ancillary4 || run == 0 || !(fixingPitch > 0))
        return 0;
    // One more than the whole pitches, on two sides: a run of 950 at pitch 200 gives trunc(5.75) =
    // 5, so 10 fixings.
    return 2 * AirturnWholeCount(run / fixingPitch + 1);
}

int Airturn::innerFixings(double x, double y, double angle, double t, double s) const
{
    const double run = runLength(x, y, angle, t, s);
    const int sections = sectionCount(s, t);
    if (!ancillary5 || run == 0 || !(fixingPitch > 0) || sections == 0)
        return 0;
    // The same count for each joint between sections, so 3 sections have 2 joints and a single
    // section needs none.
    return AirturnWholeCount(run / fixingPitch + 1) * (sections - 1);
}

// Fills out from the front and returns how many entries are set; the rest stay untouched. Each of
// the five references adds at most one entry, so the array cannot overflow. A reference of 0 means
// no ancillary and is left out.
int Airturn::uses(double x, double y, double angle, double s, double t, Use out[5]) const
{
    if (!isNeeded(s, t, angle))
        return 0;
    const Units units = CurrentUnits();
    // Both lengths are converted here, once, so that every measure taken from the list works in
    // the ancillaries' unit.
    const double section = units.convert(sectionLength(s, t), AirturnDrawingLength, AirturnAncillaryLength);
    const double run = units.convert(runLength(x, y, angle, t, s), AirturnDrawingLength, AirturnAncillaryLength);
    const int sections = sectionCount(s, t);
    int n = 0;
    if (ancillary3) {
        const double vanes = vaneCount(x, y, angle, t, s, false);
        out[n++] = {&ancillaryRecord3(), vanes, vanes * section, vanes};
    }
    if (ancillary1)
        out[n++] = {&ancillaryRecord1(), 2, 2 * run, 0};
    if (ancillary2) {
        // Two for each joint: 3 sections give 4. The test for 0 sections keeps the count from
        // becoming -2.
        const double joints = sections > 0 ? 2.0 * sections - 2 : 0;
        out[n++] = {&ancillaryRecord2(), joints, joints * run, 0};
    }
    if (ancillary4) {
        const double fixings = outerFixings(x, y, angle, t, s);
        out[n++] = {&ancillaryRecord4(), fixings, 0, fixings};
    }
    if (ancillary5) {
        const double fixings = innerFixings(x, y, angle, t, s);
        out[n++] = {&ancillaryRecord5(), fixings, 0, fixings};
    }
    return n;
}

// Adds one measure over the list from uses. An airturn that is not needed has an empty list and so
// comes to 0.
template <class Measure>
double Airturn::sumOfUses(double x, double y, double angle, double s, double t, Measure measure) const
{
    Use list[5];
    double sum = 0;
    for (int i = 0, n = uses(x, y, angle, s, t, list); i < n; ++i)
        sum += measure(list[i]);
    return sum;
}

double Airturn::price(double x, double y, double angle, double s, double t, CostLine* lines) const
{
    return sumOfUses(x, y, angle, s, t, [lines](const Use& u) { return u.record->price(u.pieces, u.length, lines); });
}

double Airturn::weight(double x, double y, double angle, double s, double t, CostLine* lines) const
{
    // Takes weighedPieces where price and time take pieces. The entries measured along the run set
    // it to 0, so their weight comes from length alone.
    return sumOfUses(x, y, angle, s, t,
                     [lines](const Use& u) { return u.record->weight(u.weighedPieces, u.length, lines); });
}

double Airturn::labourTime1(double x, double y, double angle, double s, double t, CostLine* lines) const
{
    return sumOfUses(x, y, angle, s, t, [lines](const Use& u) { return u.record->timeA(u.pieces, u.length, lines); });
}

void Airturn::addUsage(AncillaryTotals& usage, double x, double y, double angle, double s, double t) const
{
    Use list[5];
    for (int i = 0, n = uses(x, y, angle, s, t, list); i < n; ++i)
        list[i].record->addToTotals(usage, list[i].pieces, list[i].length, 0, 0);
}

AirturnTable* AirturnsOf(Database& database)
{
    return RegisteredTable<AirturnTable>(database, MemberAirturns, TableTypeFor<AirturnTable>());
}

// Gives null when there is no table as well as when the index has no record, so callers have one
// case to test.
const Airturn* AirturnRecordOrNull(int index)
{
    AirturnTable* table = AirturnsOf(GetDatabase());
    return table ? table->recordOrNull(index) : nullptr;
}

// The hooks below capture nothing and look the record up on each call, so they follow whichever
// database is current and hold no pointer to a table.
void RegisterAirturnTable()
{
    RegisterType<AirturnTable>(AirturnTable::TypeId);
    RegisterType<Airturn>(Airturn::TypeId);
    RegisterDatabaseTable(MemberAirturns, &TableTypeFor<AirturnTable>());
    TheAttachmentTableHooks().airturnRecordName = [](int index, String& name) {
        const Airturn* record = AirturnRecordOrNull(index);
        if (!record)
            return false;
        name = record->name;
        return true;
    };
    // Returns false and leaves out untouched when there is no such record.
    TheItemModelHooks().airturnRecord = [](int index, double x, double y, double angle, double s, double t,
                                           AirturnRecordFacts& out) {
        const Airturn* record = AirturnRecordOrNull(index);
        if (!record)
            return false;
        out.minimumSize = record->minimumSize;
        out.vanePitch = record->vanePitch;
        out.vaneHoleSize = record->holeSize1;
        out.railHoleSize = record->holeSize2;
        out.railHolePitch = record->holePitch;
        out.holeSpread = record->holeSpread;
        // The record keeps no end distance: the rail's holes are centred on it.
        out.endDistance = 0;
        out.railLength = record->runLength(x, y, angle, t, s);
        // Asks for one section's vanes, while uses asks for the vanes of all sections together.
        out.vaneCount = record->vaneCount(x, y, angle, t, s, true);
        return true;
    };
}
