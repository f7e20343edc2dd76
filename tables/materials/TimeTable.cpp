/*
 * Looks up labour times for job items and moves the time records between memory and file. A record
 * turns an item into two keys, one measure per axis, finds the cell they meet in, adds up the
 * layers that apply to the item and answers in the record's base unit. The table's io reads or
 * writes the records and, after reading, brings units that do not fit into line with tableUnit, so
 * load has to set that unit first. The end of the code describes both tables to the database, and
 * the two accessors find them again by the address of that description.
 */
#include "tables/materials/TimeTable.h"

#include "database/Database.h"
#include "database/Units.h"
#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "foundation/TypeRegistry.h"
#include "tables/materials/CostedItem.h"

namespace {

enum : int { TextInstallationTimes = 2589, TextFabricationTimes = 2590 };

// File type 1 is the older form, which io reads as a counted list; -1 closes the list.
const int TimeOlderFileTypes[] = {1, -1};
// The key used for an axis that has no kind, or when there is no item; findCell passes it to
// locate like any other measure.
constexpr double NotTaken = -1000000.0;

// The time measure kinds, by code.
MeasureQuantity TimeQuantityOfKind(int kind)
{
    // Records store these codes as columnKind and rowKind, so a code must keep its meaning. An
    // unknown code ends as MeasureNone.
    switch (kind) {
    case 1: return MeasureItemLength;
    case 11: return MeasureParameter1;
    case 12: return MeasureParameter2;
    case 2: return MeasureLarger;
    case 3: return MeasureSmaller;
    case 4: return MeasureSum;
    case 19: return MeasurePerimeter;
    case 5: return MeasureDiagonal;
    case 6: return MeasureSecondLength;
    case 7: return MeasureWeight;
    case 10: return MeasureArea;
    case 13: return MeasureConnection1First;
    case 14: return MeasureConnection1Second;
    case 15: return MeasureConnection2First;
    case 16: return MeasureConnection2Second;
    case 17: return MeasureConnection3First;
    case 18: return MeasureConnection3Second;
    case 20: return MeasureDensity;
    case 21: return MeasureThickness;
    case 22: return MeasureGaugeNumber;
    default: return MeasureNone;
    }
}

void IoUnit(Archive& archive, UnitCode& unit)
{
    // The archive works on a plain 32-bit word: writing sends it out, reading replaces it. The
    // assignment back matters only on reading.
    uint32_t word = unit.value();
    archive.ioInt(word);
    unit = UnitCode(word);
}

} // namespace

// ------------------------------------------------------------------------------------------------
// Records

int TimeRecord::io(Archive& archive)
{
    archive.ioString(name);
    // This string holds a place in the stored layout. It is read and dropped, and written empty;
    // without it every later field would shift.
    String unused;
    archive.ioString(unused);
    archive.ioInt(columnKind);
    archive.ioInt(rowKind);
    IoUnit(archive, columnUnit);
    IoUnit(archive, rowUnit);
    // Only reading fills in units, and it needs the kinds, which come earlier in the stream.
    if (archive.isReading()) {
        if (!columnUnit.isSet())
            columnUnit = unitForKind(columnKind);
        if (!rowUnit.isSet())
            rowUnit = unitForKind(rowKind);
    }
    IoUnit(archive, resultUnit);
    IoUnit(archive, baseUnit);
    archive.ioString(notes);
    // The first layer rate stands before the count, yet the count includes it. A count of 4
    // therefore means three more rates follow, and the loop starts at 1.
    archive.ioInt(layerRates[0]);
    // The count of layer rates comes from the file: the record keeps four and passes over the rest, a
    // negative count reads none, and a count the bytes left cannot hold is a damaged file.
    int n = Layers;
    archive.ioCountOrZero(n, 4);
    for (int i = 1; i < n; ++i) {
        // Past the fourth layer the rate goes through this local only, so with a count of 6 the
        // last two are read and dropped.
        int32_t rate = i < Layers ? layerRates[i] : 0;
        archive.ioInt(rate);
        if (i < Layers)
            layerRates[i] = rate;
    }
    archive.ioInt(perMeasure);
    for (int32_t& code : appliesTo)
        archive.ioInt(code);
    IoUnit(archive, rateMassUnit);
    archive.endFixedPart();
    archive.ioObject(&values);
    return archive.endBlock();
}

// Replaces both units without touching the cells: a cell of 90 stays 90 and is from then on read
// in the new unit.
void TimeRecord::setTableUnit(UnitCode unit)
{
    resultUnit = unit;
    baseUnit = unit;
}

UnitCode TimeRecord::unitForKind(int kind)
{
    return NaturalUnit(TimeQuantityOfKind(kind));
}

double TimeRecord::measure(int kind, const CostedItem* item, int axis) const
{
    if (kind == 0 || !item)
        return NotTaken;
    // The measure is answered in the axis's own unit, so it can be compared with that axis's keys
    // directly. Any axis other than 1 takes the row unit.
    return MeasureInUnit(TimeQuantityOfKind(kind), *item, axis == 1 ? columnUnit : rowUnit);
}

// Fills column and row for the other methods to index the cells with; on false they must not be
// used.
bool TimeRecord::findCell(const CostedItem& item, int& column, int& row) const
{
    return values.locate(column, row, measure(columnKind, &item, 1), measure(rowKind, &item, 2),
                         ValueTable::AtOrAbove, ValueTable::AtOrAbove);
}

double TimeRecord::toBase(double v) const
{
    if (resultUnit.equals(baseUnit))
        return v;
    Units units = CurrentUnits();
    // In a rate the time is the divisor, so the conversion runs the other way. With hours entered
    // and minutes as base, a time of 2 becomes 120, while a rate of 120 per hour becomes 2 per
    // minute, which is what converting 120 from minutes to hours gives.
    return isRateRecord() ? units.convert(v, baseUnit, resultUnit) : units.convert(v, resultUnit, baseUnit);
}

// For a rate record this is still a rate, not a time; only timeFor divides the weight by it.
double TimeRecord::cellValue(int column, int row, int layer) const
{
    return toBase(values.cell(column, row, layer));
}

double TimeRecord::timeFor(const CostedItem& item) const
{
    int column = 0;
    int row = 0;
    if (!findCell(item, column, row))
        return 0.0;
    // The cells are added in the unit they were entered in and converted once. In a rate record
    // the rates are added before the division: layers of 10 and 30 with a metal weight of 80 give
    // 80 / 40 = 2.
    double t = 0.0;
    for (int layer = 0; layer < values.layerCount(); ++layer)
        if (item.appliesTo(appliesTo[layer]))
            t += values.cell(column, row, layer);
    t = toBase(t);
    // A sum of 0, from empty cells or because no layer applies, stays 0 and is never divided by.
    if (isRateRecord() && t != 0.0)
        return item.metalWeight() / t;
    return t;
}

// ------------------------------------------------------------------------------------------------
// The tables

const RecordTableInfo TimeTable::FabricationInfo = {"FTimes.BRX", 2, TimeOlderFileTypes, TextFabricationTimes, nullptr};
const RecordTableInfo TimeTable::InstallationInfo = {"ETimes.BRX", 2, TimeOlderFileTypes, TextInstallationTimes, nullptr};

int TimeTable::io(Archive& archive)
{
    if (archive.isWriting()) {
        // Every slot, as it was read: remove never leaves empty ones at the end.
        WriteSlotListAsIs(archive, records);
    } else if (archive.fileType() == 1) {
        ReadCountedList(archive, records);
    } else {
        ioRecords(archive);
    }
    // Empty slots are skipped. A result unit of the same kind as the table's, such as hours
    // against minutes, is kept as long as the base unit matches; otherwise both units are
    // replaced.
    if (archive.isReading())
        for (TimeRecord* r : records)
            if (r && (!r->baseUnit.equals(tableUnit) || !r->resultUnit.sameKind(tableUnit)))
                r->setTableUnit(tableUnit);
    return archive.endBlock();
}

bool TimeTable::load(int reportMissing)
{
    // Set before the base class reads the file, because io compares each record with it.
    tableUnit = UnitCode(0x20100);
    return RecordTable::load(reportMissing);
}

bool TimeTable::save()
{
    return WriteTableFileOrTell(*this, filePath().c_str(), info.fileType, TextCannotOpen) != 0;
}

// ------------------------------------------------------------------------------------------------
// Registration

namespace {

// Time records take no part in merging or compaction: job files name them, never carry them.
template <const RecordTableInfo& Info>
const DatabaseTableType& TimeTableType()
{
    // Each table info makes its own instance of this function and so its own description, built on
    // first use and kept until the program ends. Its address can therefore serve as the table's
    // identity.
    static const DatabaseTableType type = [] {
        DatabaseTableType t;
        t.create = []() -> Persistent* { return new TimeTable(Info); };
        t.fileName = Info.fileName;
        t.fileType = Info.fileType;
        t.load = [](Persistent& member, int reportMissing) { return int(static_cast<TimeTable&>(member).load(reportMissing)); };
        t.save = [](Persistent& member) { return int(static_cast<TimeTable&>(member).save()); };
        t.prepare = [](Persistent& member) {
            TimeTable& table = static_cast<TimeTable&>(member);
            table.nameNoneRecords();
            table.title.assign(TheDictionary().text(table.tableInfo().titleMessage));
        };
        return t;
    }();
    return type;
}

TimeTable* TimesOf(Database& database, int member, const DatabaseTableType& type)
{
    Persistent* table = database.member(member);
    // The description is compared before the cast, so a member that is empty or of another type
    // gives null, which callers must expect.
    return table && database.memberType(member) == &type ? static_cast<TimeTable*>(table) : nullptr;
}

} // namespace

TimeTable* FabricationTimesOf(Database& database)
{
    return TimesOf(database, MemberFabricationTimes, TimeTableType<TimeTable::FabricationInfo>());
}

TimeTable* InstallationTimesOf(Database& database)
{
    return TimesOf(database, MemberInstallationTimes, TimeTableType<TimeTable::InstallationInfo>());
}

void RegisterTimeTables()
{
    RegisterType<TimeTable>(TimeTable::TypeId);
    RegisterType<TimeRecord>(TimeRecord::TypeId);
    // These are the same description objects that the accessors above compare with.
    RegisterDatabaseTable(MemberFabricationTimes, &TimeTableType<TimeTable::FabricationInfo>());
    RegisterDatabaseTable(MemberInstallationTimes, &TimeTableType<TimeTable::InstallationInfo>());
}
