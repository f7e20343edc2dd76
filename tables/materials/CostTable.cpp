/*
 * Keeps the costing settings, rates and cost records, moves them to and from their file, and works
 * out mark-ups, band prices and rounded areas from them. Entries are known by position: a cost
 * record by its slot plus one, with 0 for none, and a rate by the slot itself, where built-in kind
 * k belongs in slot k. Lists may therefore have empty slots, and code that walks them has to test
 * for null. load resets, reads and then puts the built-in rates in place, which the rate functions
 * build on. The merge functions first decide between rates and records, since the two number
 * differently.
 */
#include "tables/materials/CostTable.h"

#include "database/Database.h"
#include "database/DatabaseCheckReport.h"
#include "database/DatabaseMerger.h"
#include "database/DatabaseTableType.h"
#include "database/RecordTable.h"
#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "foundation/TypeRegistry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// TextFirstBuiltInRate is the start of a run: the name of built-in kind k is the text 3357 + k.
enum : int {
    TextSaveFailed = 325, TextCostRecords = 2741, TextFirstBuiltInRate = 3357
};

// Files of type 1 are still accepted; IoRates has a separate way of reading their rate lists.
const int CostOlderFileTypes[] = {1, -1};

// The table's slot lists never end with an empty slot: writing drops such slots, and so does every
// removal. A list read with one at its end had a count promising a slot more than it holds and took the
// next field's 1 for an empty-slot flag (the records that followed would then be lost in silence).
template <class T>
void IoTrimmedSlotList(Archive& archive, DynPtrArray<T>& list)
{
    IoSlotList(archive, list);
    // Tested on reading alone. An empty list passes, as does an empty slot inside the list, since
    // those hold the other entries at their positions.
    if (archive.isReading() && list.count() > 0 && !list.at(list.count() - 1))
        archive.failDamaged();
}

// The rate lists: slot flags in the current form, a bare count of objects in files of type 1.
void IoRates(Archive& archive, DynPtrArray<HourlyRate>& list)
{
    // Trims the live list itself, not a copy, so that the slot list about to be written does not
    // end with an empty slot.
    if (archive.isWriting())
        list.trimTrailingNulls();
    if (archive.isWriting() || archive.fileType() != 1)
        IoTrimmedSlotList(archive, list);
    else
        ReadCountedList(archive, list);
}

// The same code serves both directions: on reading the word is replaced by the file's, on writing
// the unit gets its own value back.
void IoUnit(Archive& archive, UnitCode& unit)
{
    int32_t word = int32_t(unit.value());
    archive.ioInt(word);
    unit.assign(word);
}

} // namespace

// ------------------------------------------------------------------------------------------------
// Records and rates

int CostRecord::io(Archive& archive)
{
    // The order of these calls is the file layout, for reading and writing alike.
    archive.ioString(name);
    archive.ioInt(colour.value);
    archive.ioInt(number);
    archive.ioDouble(factor);
    archive.ioString(text);
    archive.ioString(groupName);
    archive.ioDouble(extraValue);
    archive.endFixedPart();
    return archive.endBlock();
}

// Mode 1 also compares colour, number, factor and text; any other mode is content with the same
// name. Factors 1.0 and 1.00005 count as equal, being less than 0.0001 apart. groupName and
// extraValue are not compared in either case, so records that differ just in their origin still
// match.
int CostRecord::equals(const CostRecord& other, int mode) const
{
    if (!name.equals(other.name))
        return 0;
    if (mode != 1)
        return 1;
    return colour.equals(other.colour) && number == other.number && std::fabs(factor - other.factor) < 0.0001
           && text.equals(other.text);
}

// Number 3, name "Duct" and group "Shop" give " 3) Duct (Shop)", the number padded to two places.
// A number of 0 is left out, and so is an empty group.
String CostRecord::listText(bool withNumber) const
{
    String out;
    if (withNumber && number != 0)
        out.format("%2i) %s", number, name.c_str());
    else
        out = name;
    if (!groupName.isEmpty())
        out.appendFormat(" (%s)", groupName.c_str());
    return out;
}

HourlyRate::HourlyRate(int kind, const char* name, double value) : name(name ? name : ""), value(value), kind(kind)
{
    // Done in the body because defaultName reads kind, which is set by then. A null name was
    // turned into an empty one above and ends up here too.
    if (this->name.isEmpty())
        this->name = defaultName();
}

String HourlyRate::defaultName(int ofKind) const
{
    // A negative argument asks for the rate's own kind. Built-in kinds take their dictionary text,
    // UserKind the text for a new record, and any other kind an empty name.
    int k = ofKind < 0 ? kind : ofKind;
    if (k >= 0 && k < CostTable::BuiltInRates)
        return String(TheDictionary().text(TextFirstBuiltInRate + k));
    return String(k == UserKind ? TheDictionary().text(TextNewRecord) : "");
}

// A name equal to the default is written as an empty string and filled in from the dictionary on
// reading, so a built-in rate follows the dictionary in use and not the one it was saved under.
// kind has to come first, since defaultName depends on it. Writing goes through a local copy and
// leaves name as it is.
int HourlyRate::io(Archive& archive)
{
    archive.ioInt(kind);
    archive.ioDouble(value);
    String stored = name;
    if (archive.isWriting() && name.equals(defaultName()))
        stored.assign("");
    archive.ioString(stored);
    archive.ioString(note);
    if (archive.isReading())
        name = stored.isEmpty() ? defaultName() : stored;
    return archive.endBlock();
}

// Mode 1 wants exactly the same value, without the tolerance that CostRecord allows its factor.
// kind and note play no part.
int HourlyRate::equals(const HourlyRate& other, int mode) const
{
    return name.equals(other.name) && (mode != 1 || value == other.value);
}

// ------------------------------------------------------------------------------------------------
// The table

CostTable::CostTable()
{
    nameNoneRecord();
}

CostTable::~CostTable()
{
    // The lists hold plain pointers, so the objects have to be deleted explicitly.
    fabricationRates.deleteAllObjects();
    installationRates.deleteAllObjects();
    records.deleteAllObjects();
}

void CostTable::resetSettings()
{
    materialPricing = 2;
    weightBandIncludesExtras = 1;
    areaRule = 1;
    areaRuleForStraights = 1;
    areaAllowancePercent = rectangleReductionPercent = 0.0;
    defaultBandPrice1 = defaultBandPrice2 = 0.0;
    minimumArea = areaRoundingStep = 0.0;
    finalMarkupPercent = 0.0;
    finalMarkupMode = 0;
    materialSurchargePercent = 0.0;
    materialMarkupPercent = insulationMarkupPercent = installationMarkupPercent = fabricationMarkupPercent = 0.0;
    materialMarkup2Percent = insulationMarkup2Percent = installationMarkup2Percent = fabricationMarkup2Percent = 0.0;
    materialMarkupMode = insulationMarkupMode = fabricationMarkupMode = installationMarkupMode = 0;
    finalMarkupForExcluded = 1;
    surchargeForExcluded = 0;
    supplierPricesForMadeItems = 0;
    for (int i = 0; i < 3; ++i) {
        equivalentLengthFlag[i] = 0;
        equivalentLengthValue[i] = 1.0;
        equivalentLengthUnit[i] = UnitCode(0x100);
    }
    rateItemsEnabled = rateItemsRect = rateItemsRound = rateItemsOval = 0;
    rateItemSameDifficulty = 1;
    splitMarkupMode = 0;
    cuttingCostEnabled = cuttingRateIndex = cuttingTimeFromLengths = 0;
    travelSpeed = cuttingSpeed = 0.0;
    sameCostingComparesDifficulty = 0;
    itemCostView = itemCostView2 = -1;
}

// Ends with the built-in rates in place again, so their slots are filled even in an otherwise
// empty table.
void CostTable::reset()
{
    resetSettings();
    fabricationRates.deleteAllObjects();
    installationRates.deleteAllObjects();
    records.deleteAllObjects();
    ensureBuiltInRates();
}

// One routine reads and writes, so the order of the calls is the file layout. A setting put in
// between would shift what is read after it from existing files.
int CostTable::io(Archive& archive)
{
    archive.ioInt(materialPricing);
    archive.ioInt(weightBandIncludesExtras);
    archive.ioInt(areaRule);
    archive.ioDouble(areaAllowancePercent);
    archive.ioDouble(rectangleReductionPercent);
    archive.ioInt(areaRuleForStraights);
    archive.ioDouble(minimumArea);
    archive.ioDouble(areaRoundingStep);
    archive.ioInt(supplierPricesForMadeItems);
    archive.endFixedPart();

    archive.ioObject(&priceBands);
    archive.ioDouble(defaultBandPrice1);
    archive.ioDouble(defaultBandPrice2);
    for (int i = 0; i < 3; ++i) {
        archive.ioInt(equivalentLengthFlag[i]);
        archive.ioDouble(equivalentLengthValue[i]);
        IoUnit(archive, equivalentLengthUnit[i]);
    }
    archive.ioInt(rateItemsEnabled);
    archive.ioInt(rateItemsRect);
    archive.ioInt(rateItemsRound);
    archive.ioInt(rateItemsOval);
    archive.ioInt(rateItemSameDifficulty);
    archive.endFixedPart();

    archive.ioDouble(finalMarkupPercent);
    archive.ioInt(finalMarkupMode);
    archive.ioDouble(materialMarkupPercent);
    archive.ioDouble(fabricationMarkupPercent);
    archive.ioDouble(installationMarkupPercent);
    archive.ioInt(finalMarkupForExcluded);
    archive.ioInt(cuttingCostEnabled);
    archive.ioInt(cuttingRateIndex);
    archive.ioInt(cuttingTimeFromLengths);
    archive.ioDouble(travelSpeed);
    archive.ioDouble(cuttingSpeed);
    archive.ioInt(materialMarkupMode);
    archive.ioDouble(materialSurchargePercent);
    archive.ioInt(surchargeForExcluded);
    // Files from before the per-category mark-ups end here; they take the material's settings.
    int32_t present = archive.isWriting() ? 1 : 0;
    // Written as 1. When reading it starts as 0 and stays so if the file has no value for it,
    // which is how the fallback below is chosen.
    archive.ioInt(present);
    archive.ioDouble(insulationMarkupPercent);
    archive.ioDouble(materialMarkup2Percent);
    archive.ioDouble(insulationMarkup2Percent);
    archive.ioDouble(fabricationMarkup2Percent);
    archive.ioDouble(installationMarkup2Percent);
    archive.ioInt(insulationMarkupMode);
    archive.ioInt(fabricationMarkupMode);
    archive.ioInt(installationMarkupMode);
    archive.ioInt(splitMarkupMode);
    archive.endFixedPart();
    // A material mark-up of 15 with mode 1 gives insulation 15 too, and all three other categories
    // mode 1. The fabrication and installation percentages are left alone, as they were read
    // further up.
    if (archive.isReading() && present == 0) {
        insulationMarkupPercent = materialMarkupPercent;
        insulationMarkupMode = fabricationMarkupMode = installationMarkupMode = materialMarkupMode;
    }

    IoRates(archive, fabricationRates);
    IoRates(archive, installationRates);
    // Cost records are kept with their empty slots, because a record's index is its slot plus one
    // and dropping a hole would renumber those behind it.
    IoTrimmedSlotList(archive, records);
    archive.ioInt(sameCostingComparesDifficulty);
    archive.endFixedPart();
    archive.ioObject(&notes);
    archive.endFixedPart();
    archive.ioInt(itemCostView);
    archive.ioInt(itemCostView2);
    return archive.endBlock();
}

int CostTable::load(int reportMissing)
{
    // Comes first so that settings the read does not fill have their defaults and no old rates or
    // records remain.
    reset();
    TableFileState state = ReadTableFile(*this, DatabaseFilePath(FileName).c_str(), FileType, CostOlderFileTypes,
                                         reportMissing, ArchiveEndOfFile);
    // Needed again after the read, whatever its outcome: the rate lists may have been replaced by
    // the file's, with built-in kinds missing or in other slots.
    ensureBuiltInRates();
    return state == TableFileRead;
}

int CostTable::save()
{
    return WriteTableFileOrTell(*this, DatabaseFilePath(FileName).c_str(), FileType, TextSaveFailed);
}

// Index 1 is slot 0. An index below 1 or an empty slot gives the none record, so a caller can read
// a name without a null test; with noNone it gets null. The none record is a member of the table
// and must not be deleted.
CostRecord* CostTable::record(int index, bool noNone)
{
    if (CostRecord* found = index >= 1 ? records.at(index - 1) : nullptr)
        return found;
    return noNone ? nullptr : &noneRecord;
}

void CostTable::nameNoneRecord()
{
    noneRecord.name.assign(TheDictionary().text(TextNone));
}

// ------------------------------------------------------------------------------------------------
// Maintenance and merging

int CostTable::checkReport(DatabaseCheckReport& report) const
{
    return ReportRecordOrigins(report, records, &CostRecord::groupName, TextCostRecords);
}

int CostTable::addAllToMerger(DatabaseMerger& merger)
{
    return PassUsedIndices(records, merger, &DatabaseMerger::resolveCostRecord);
}

// Moves the records over instead of copying them. The other list is cut to size 0 without
// deleting, because its objects now belong to this table and would otherwise be deleted twice. The
// answer is the drop in slots: 10 before and 7 taken give 3, and a negative number means the list
// grew.
int CostTable::takeRecords(CostTable& other)
{
    int before = records.count();
    records.deleteAllObjects();
    records.copyPointers(other.records);
    other.records.setSize(0);
    return before - records.count();
}

int CostTable::deleteByOrigin(const char* name)
{
    return DeleteRecordsOfOrigin(records, &CostRecord::groupName, name);
}

// Null means the request is about cost records. findMatch and addCopy use this to choose between
// the two numberings.
const CostTable::RateList* CostTable::rateList(int list) const
{
    return list == DatabaseMerger::ListCostA ? &fabricationRates
           : list == DatabaseMerger::ListCostB ? &installationRates
                                               : nullptr;
}

// Answers -1 when the source has no such entry, 0 when nothing here matches, and otherwise the
// index here. Rates are looked up by slot from 0, records by slot plus one. With MatchNever a rate
// added by the user or a record is reported as unmatched without a search.
int CostTable::findMatch(const CostTable& source, int index, const MergeRequest& request) const
{
    if (const RateList* from = source.rateList(request.list)) {
        const HourlyRate* wanted = index >= 0 ? from->at(index) : nullptr;
        if (!wanted)
            return -1;
        // Built-in rates stay in their slots; index 0 cannot say "found", so addCopy answers for it.
        if (wanted->kind < BuiltInRates)
            return wanted->kind;
        // FindRate's -1 becomes 0, "not found". A match in slot 20 gives 20, but one in slot 0
        // gives 0 as well and looks the same.
        return request.mode == MatchNever ? 0 : std::max(FindRate(*rateList(request.list), *wanted, request.mode), 0);
    }
    const CostRecord* wanted = index >= 1 ? source.records.at(index - 1) : nullptr;
    if (!wanted)
        return -1;
    return request.mode == MatchNever ? 0 : findEqual(*wanted, request.mode);
}

int CostTable::addCopy(const CostTable& source, int index, const MergeRequest& request)
{
    if (const RateList* from = source.rateList(request.list)) {
        const HourlyRate* wanted = index >= 0 ? from->at(index) : nullptr;
        // Built-in rates are not copied, since this table has its own in the same slots.
        if (!wanted || wanted->kind < BuiltInRates)
            return -1;
        // This is the match in slot 0 that findMatch could not report; answering 0 here keeps a
        // second copy from being added.
        if (request.mode != MatchNever && FindRate(*rateList(request.list), *wanted, request.mode) == 0)
            return 0;
        RateList& into = request.list == DatabaseMerger::ListCostA ? fabricationRates : installationRates;
        // The copy becomes a rate of UserKind with the wanted name and value. AddRate takes no
        // note, so that is set afterwards.
        int at = AddRate(into, wanted->name.c_str(), wanted->value);
        into.at(at)->note = wanted->note;
        return at;
    }
    const CostRecord* wanted = index >= 1 ? source.records.at(index - 1) : nullptr;
    if (!wanted)
        return 0;
    CostRecord* copy = new CostRecord(*wanted);
    // The origin goes into groupName, which is the field deleteByOrigin goes by. Without an origin
    // the copy keeps the group of its source.
    if (request.origin)
        copy->groupName.assign(request.origin);
    return StoreInFreeSlot(records, copy) + 1;
}

int CostTable::findByName(const char* text) const
{
    return FindByText(records, &CostRecord::name, text);
}

// The answer is the slot plus one, so that 0 is free to mean "none".
int CostTable::findEqual(const CostRecord& wanted, int mode) const
{
    for (int i = 0; i < records.count(); ++i)
        if (records.at(i) && records.at(i)->equals(wanted, mode))
            return i + 1;
    return 0;
}

int CostTable::firstIndex() const
{
    return FirstUsedSlot(records);
}

// Finds the first empty slot and the highest suffix in one pass. If the base text is "New" and the
// names are "New" and "New7", the largest is 7 and the record becomes "New8"; with no such name it
// is plain "New".
int CostTable::addNew()
{
    String base(TheDictionary().text(TextNewRecord));
    int largest = 0;
    int freeSlot = -1;
    for (int i = 0; i < records.count(); ++i) {
        const CostRecord* r = records.at(i);
        if (!r) {
            if (freeSlot < 0)
                freeSlot = i;
            continue;
        }
        if (r->name.length() >= base.length() && std::strncmp(r->name.c_str(), base.c_str(), size_t(base.length())) == 0) {
            int suffix = std::atoi(r->name.c_str() + base.length());
            // A name without a usable suffix counts as 1, so the next one gets 2. That also goes
            // for a longer word that merely starts with the base text, because atoi gives 0 for
            // it.
            largest = std::max(largest, suffix <= 0 ? 1 : suffix);
        }
    }
    // With no empty slot one is added at the end, so the store below has a place to write to in
    // both cases.
    if (freeSlot < 0) {
        records.insertAt(nullptr, -1);
        freeSlot = records.count() - 1;
    }
    String name = base;
    if (largest + 1 >= 2)
        name.format("%s%i", base.c_str(), largest + 1);
    CostRecord* added = new CostRecord(name.c_str());
    added->number = nextNumber();
    records.at(freeSlot) = added;
    return freeSlot + 1;
}

// Takes the same index from 1 as record does; 0, which stands for none, removes nothing.
int CostTable::remove(int index)
{
    return index >= 1 && DeleteSlot(records, index - 1) ? 1 : 0;
}

// One above the largest number, without filling gaps: 2 and 5 give 6, and an empty table gives 1.
int CostTable::nextNumber() const
{
    int largest = 0;
    for (const CostRecord* r : records)
        if (r)
            largest = std::max(largest, int(r->number));
    return largest + 1;
}

int CostTable::numbersConsecutive() const
{
    std::vector<int> numbers;
    for (const CostRecord* r : records)
        if (r)
            numbers.push_back(r->number);
    // Sorted first because the slots need not follow the numbers: 4, 2, 3 counts as consecutive.
    // The start is free, a duplicate such as 2, 2 fails, and a table with one record or none
    // passes.
    std::sort(numbers.begin(), numbers.end());
    for (size_t i = 1; i < numbers.size(); ++i)
        if (numbers[i] != numbers[i - 1] + 1)
            return 0;
    return 1;
}

double CostTable::applyMarkup(double amount, double percent, int mode)
{
    // Mode 1 takes the percentage from the resulting price, other modes from the amount: 100 at 20
    // percent gives 125 here and 120 below. The bounds keep the divisor above zero; a percentage
    // outside them leaves the amount unchanged.
    if (mode == 1)
        return percent > 0.0 && percent < 100.0 ? amount * 100.0 / (100.0 - percent) : amount;
    // A negative percentage works as a reduction: 100 at -10 gives 90.
    return percent != 0.0 ? amount + amount * percent * 0.01 : amount;
}

// The default prices stand in when no band is chosen for the value. Any column other than the two
// prices then gives 0.
double CostTable::bandPrice(double value, int column) const
{
    if (const ParameterList* band = priceBands.chooseList(BandLimit, value, 0, 0.0))
        return band->valueOf(column);
    if (column == BandPrice1)
        return defaultBandPrice1;
    return column == BandPrice2 ? defaultBandPrice2 : 0.0;
}

double CostTable::roundArea(double area) const
{
    double s = areaRoundingStep;
    // Rounds to the nearest multiple of the step, halves going up. With step 0.25 an area of 1.10
    // becomes 1.0 and 1.15 becomes 1.25. A step of 0 switches rounding off and avoids the
    // division.
    if (s != 0.0)
        area = s * std::floor((area + s / 2.0) / s);
    // The minimum is applied after rounding, so the result can be a minimum that is not a multiple
    // of the step.
    return std::max(area, minimumArea);
}

CategoryMarkup CostTable::category(int code) const
{
    // Looks at the low four bits alone, so 0x12 is the same as 2. They must equal 2, 4 or 8
    // exactly; anything else, including 0 and a combination such as 6, takes the material's
    // settings.
    switch (code & 0xF) {
    case 2:
        return {insulationMarkupPercent, insulationMarkup2Percent, insulationMarkupMode};
    case 4:
        return {fabricationMarkupPercent, fabricationMarkup2Percent, fabricationMarkupMode};
    case 8:
        return {installationMarkupPercent, installationMarkup2Percent, installationMarkupMode};
    default:
        return {materialMarkupPercent, materialMarkup2Percent, materialMarkupMode};
    }
}

// An empty slot costs nothing: it gives 0, and RateName an empty name, so callers need not test
// for it.
double CostTable::RateValue(const RateList& list, int index)
{
    const HourlyRate* rate = list.at(index);
    return rate ? rate->value : 0.0;
}

String CostTable::RateName(const RateList& list, int index)
{
    const HourlyRate* rate = list.at(index);
    return rate ? rate->name : String();
}

// With the built-in slots filled, a free slot lies behind them, so a new rate does not land in a
// place that belongs to a built-in kind. An empty name is replaced in the HourlyRate constructor.
int CostTable::AddRate(RateList& list, const char* name, double value)
{
    return StoreInFreeSlot(list, new HourlyRate(HourlyRate::UserKind, name, value));
}

// Slots below BuiltInRates are refused, which keeps the built-in rates at their fixed places.
int CostTable::RemoveRate(RateList& list, int index)
{
    return index >= BuiltInRates && DeleteSlot(list, index) ? 1 : 0;
}

// Answers -1 for none, unlike findEqual, because slot 0 is a real rate.
int CostTable::FindRate(const RateList& list, const HourlyRate& rate, int mode)
{
    for (int i = 0; i < list.count(); ++i)
        if (list.at(i) && list.at(i)->equals(rate, mode))
            return i;
    return -1;
}

// Brings the built-in rate of kind k into slot k, for one kind after the other. Slots already
// settled stay untouched by later rounds, since they hold smaller kinds than the one being sought.
// Rates that stood in the way move, so their index can change.
void CostTable::EnsureBuiltIns(RateList& list)
{
    for (int k = 0; k < BuiltInRates; ++k) {
        int found = -1;
        for (int i = 0; i < list.count() && found < 0; ++i)
            if (list.at(i) && list.at(i)->kind == k)
                found = i;
        // Makes sure slot k exists before it is read or written below.
        while (list.count() <= k)
            list.insertAt(nullptr, -1);
        if (found == k)
            continue;
        if (found < 0) {
            // The rate found in slot k is put at the end before the slot is overwritten, or it
            // would be lost. A list holding just a user's rate X thus becomes kind 0, X and after
            // the next round kind 0, kind 1, X.
            if (HourlyRate* inTheWay = list.at(k))
                list.insertAt(inTheWay, -1);
            list.at(k) = new HourlyRate(k, "", 0.0);
        } else {
            // The rate exists but in another slot. Swapping keeps its value and note, and whatever
            // was in slot k, even nothing, goes to the slot it leaves.
            std::swap(list.at(k), list.at(found));
        }
    }
}

void CostTable::ensureBuiltInRates()
{
    EnsureBuiltIns(fabricationRates);
    EnsureBuiltIns(installationRates);
}

// ------------------------------------------------------------------------------------------------
// Registration

const RecordTableInfo CostTable::Info = {FileName, FileType, nullptr, TextCostRecords,
                                         &DatabaseMerger::resolveCostRecord};

CostTable* CostsOf(Database& database)
{
    Persistent* member = database.member(MemberCosts);
    // The type is compared before the cast, because the member is known just as a Persistent. A
    // missing member or one of another type gives null, which callers have to expect.
    const bool ours = member && database.memberType(MemberCosts) == &TableTypeFor<CostTable>();
    return ours ? static_cast<CostTable*>(member) : nullptr;
}

// Registers the table's class and the classes of the objects it holds under their type ids, then
// the table itself as the costs member of a database. CostsOf answers null for a database without
// that member.
void RegisterCostTable()
{
    RegisterType<CostTable>(CostTable::TypeId);
    RegisterType<CostRecord>(CostRecord::TypeId);
    RegisterType<HourlyRate>(HourlyRate::TypeId);
    RegisterType<NoteTable>(NoteTable::TypeId);
    RegisterDatabaseTable(MemberCosts, &TableTypeFor<CostTable>());
}
