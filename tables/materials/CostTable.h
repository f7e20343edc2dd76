#pragma once
// The cost table: everything job item costing needs besides the material prices. The difficulty records
// that job items are assigned to, the fabrication and installation hourly rates that component records
// name by index, the price bands that price material by area or weight, and the costing settings
// (area rules, mark-ups, equivalent lengths, cutting cost). Stored in "Cost.BRX" (file type 2, type 1
// still read) in the database folder.
//
// It lies with the material tables rather than with costing so that the attachment records of the
// component tables can value themselves with its mark-ups.

#include "database/UnitCode.h"
#include "foundation/Archive.h"
#include "foundation/Colour.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"
#include "tables/materials/NoteTable.h"
#include "tables/materials/ParameterSet.h"

#include <cstdint>

struct RecordTableInfo;

class Database;
class DatabaseCheckReport;
class DatabaseMerger;
struct MergeRequest;

class CostRecord : public Persistent {
public:
    static constexpr int32_t TypeId = 1240299;

    explicit CostRecord(const char* name = "") : name(name) {}
    CostRecord(const CostRecord& other) = default;
    CostRecord& operator=(const CostRecord& other) = default;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;
    // Names equal exactly; mode 1 also colour, number, text and factors within 0.0001.
    int equals(const CostRecord& other, int mode) const;
    // "%2i) name" with its number when asked and set, then " (group)" for a merged record.
    String listText(bool withNumber) const;

    String name;
    String groupName;                    // the source a merge brought it in from
    Colour colour{255, 255, 255};
    int32_t number = 0;                  // the user's order
    double factor = 1.0;                 // difficulty factor
    String text;
    double extraValue = 0.0;
};

class HourlyRate : public Persistent {
public:
    static constexpr int32_t TypeId = 1180299;
    enum : int { UserKind = 4 };

    // An empty name becomes the kind's default name.
    explicit HourlyRate(int kind = UserKind, const char* name = "", double value = 0.0);
    HourlyRate(const HourlyRate& other) = default;
    HourlyRate& operator=(const HourlyRate& other) = default;

    int32_t typeId() const override { return TypeId; }
    // A name equal to its kind's default is stored empty, so built-in rates follow the user's language.
    int io(Archive& archive) override;
    // The default name of the kind (-1: its own).
    String defaultName(int ofKind = -1) const;
    // Mode 1: same name and value; otherwise same name.
    int equals(const HourlyRate& other, int mode) const;

    String name;
    String note;
    double value = 0.0;                  // currency per hour
    int32_t kind = UserKind;             // 0 to 3 built in, 4 the user's
};

// Settings of one cost category as the valuation reads them.
struct CategoryMarkup {
    double markup = 0.0;
    double surcharge = 0.0;              // the second percentage
    int mode = 0;                        // 0 mark-up on cost, 1 margin on price
};

class CostTable : public Persistent {
public:
    static constexpr int32_t TypeId = 28099801;
    static constexpr const char* FileName = "Cost.BRX";
    static constexpr int32_t FileType = 2;
    // File, heading and merger look-up, as the database's table registration reads them.
    static const RecordTableInfo Info;
    enum : int { BuiltInRates = 4, BandLimit = 1001, BandPrice1 = 4100, BandPrice2 = 4101 };

    CostTable();
    ~CostTable() override;
    CostTable(const CostTable&) = delete;
    CostTable& operator=(const CostTable&) = delete;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    // Every setting to its default, no records, the four built-in rates in each list. Bands, notes and
    // the none record stay.
    void reset();
    // Reads "Cost.BRX" after a reset; the built-in rates are there afterwards either way. 1 when read.
    int load(int reportMissing);
    // Refused while the database may not be saved. 1 when written.
    int save();

    // --- records (1-based)
    // The record, else the none record (named by message 38), or null with noNone.
    CostRecord* record(int index, bool noNone);
    int recordSlots() const { return records.count(); }
    int findByName(const char* text) const;
    int findEqual(const CostRecord& wanted, int mode) const;
    int firstIndex() const;
    // A record named "New", "New2" ... with the next order number, in the first empty slot.
    int addNew();
    int remove(int index);
    int nextNumber() const;
    int numbersConsecutive() const;

    // --- values
    // Mode 1 (margin): amount x 100 / (100 - percent) for 0 < percent < 100; else a mark-up on the amount.
    static double applyMarkup(double amount, double percent, int mode);
    double bandPrice(double value, int column) const;
    double roundArea(double area) const;
    // The mark-up settings of a cost category (1 material, 2 insulation, 4 fabrication, 8 installation).
    CategoryMarkup category(int code) const;
    // Insulation is costed as its own category and the second percentages apply.
    bool extendedCosting() const { return splitMarkupMode != 0; }

    // --- hourly rates (0-based)
    HourlyRate* fabricationRate(int index) const { return fabricationRates.at(index); }
    HourlyRate* installationRate(int index) const { return installationRates.at(index); }
    double fabricationRateValue(int index) const { return RateValue(fabricationRates, index); }
    double installationRateValue(int index) const { return RateValue(installationRates, index); }
    String fabricationRateName(int index) const { return RateName(fabricationRates, index); }
    String installationRateName(int index) const { return RateName(installationRates, index); }
    int addFabricationRate(const char* name, double value) { return AddRate(fabricationRates, name, value); }
    int addInstallationRate(const char* name, double value) { return AddRate(installationRates, name, value); }
    int removeFabricationRate(int index) { return RemoveRate(fabricationRates, index); }
    int removeInstallationRate(int index) { return RemoveRate(installationRates, index); }
    int findFabricationRate(const HourlyRate& rate, int mode) const { return FindRate(fabricationRates, rate, mode); }
    int findInstallationRate(const HourlyRate& rate, int mode) const { return FindRate(installationRates, rate, mode); }
    int fabricationRateSlots() const { return fabricationRates.count(); }
    int installationRateSlots() const { return installationRates.count(); }
    // Slots 0 to 3 of both lists hold the built-in rates of kinds 0 to 3; a rate in the way moves to the end.
    void ensureBuiltInRates();
    // Names the none record (message 38) once the dictionary is open; never while look-ups run.
    void nameNoneRecord();
    // What the database does once the dictionary is open: the built-in rates in their slots, the none
    // record named.
    void nameNoneRecords()
    {
        ensureBuiltInRates();
        nameNoneRecord();
    }

    // --- database maintenance: records merged in from another database carry its name as their group
    // Each group under message 2741, then the record and empty-slot counts; answers the entries added.
    int checkReport(DatabaseCheckReport& report) const;
    // Passes every record's index through the merger, so that compaction keeps every difficulty record.
    int addAllToMerger(DatabaseMerger& merger);
    // Deletes its own records and takes over the other table's (left without any); answers the slot count
    // before less the one taken.
    int takeRecords(CostTable& other);
    // Deletes the records of the group (ignoring case), drops trailing empty slots; answers how many.
    int deleteByOrigin(const char* name);
    // What a merger asks of one of the three lists (MergeRequest::list): the records by 1-based index,
    // the fabrication (list A) and installation (list B) rates by 0-based index. -1 when the source has
    // nothing there; a built-in rate is never copied, as it stays in its slot.
    int findMatch(const CostTable& source, int index, const MergeRequest& request) const;
    int addCopy(const CostTable& source, int index, const MergeRequest& request);

    // --- partial copies from another table, one for each editor page
    // Both rate lists and the records (deep), the same-costing test and the cutting cost.
    void copyRecordsAndRates(const CostTable& other);
    // The pricing rule, the area rules, the price bands and their fall-back prices.
    void copyMaterialPricing(const CostTable& other);
    // Every mark-up percentage and mode, the final mark-up, the surcharge and their switches.
    void copyMarkups(const CostTable& other);
    // The equivalent lengths and the rate item switches.
    void copyEquivalentLengths(const CostTable& other);
    void copyItemCostView(const CostTable& other);

    // --- settings (defaults as reset sets them)
    ParameterSet priceBands{3};
    int32_t materialPricing = 2;
    int32_t weightBandIncludesExtras = 1;
    int32_t areaRule = 1;
    int32_t areaRuleForStraights = 1;
    double areaAllowancePercent = 0.0;
    double rectangleReductionPercent = 0.0;
    double defaultBandPrice1 = 0.0;
    double defaultBandPrice2 = 0.0;
    double minimumArea = 0.0;
    double areaRoundingStep = 0.0;
    double finalMarkupPercent = 0.0;
    int32_t finalMarkupMode = 0;
    double materialSurchargePercent = 0.0;
    double materialMarkupPercent = 0.0;
    double insulationMarkupPercent = 0.0;
    double installationMarkupPercent = 0.0;
    double fabricationMarkupPercent = 0.0;
    double materialMarkup2Percent = 0.0;
    double insulationMarkup2Percent = 0.0;
    double installationMarkup2Percent = 0.0;
    double fabricationMarkup2Percent = 0.0;
    int32_t materialMarkupMode = 0;
    int32_t insulationMarkupMode = 0;
    int32_t fabricationMarkupMode = 0;
    int32_t installationMarkupMode = 0;
    int32_t finalMarkupForExcluded = 1;
    int32_t surchargeForExcluded = 0;
    int32_t supplierPricesForMadeItems = 0;
    int32_t equivalentLengthFlag[3] = {0, 0, 0};      // rectangular, round, oval
    double equivalentLengthValue[3] = {1.0, 1.0, 1.0};
    UnitCode equivalentLengthUnit[3] = {UnitCodeUnset, UnitCodeUnset, UnitCodeUnset};   // 256 after a reset
    int32_t rateItemsEnabled = 0;
    int32_t rateItemsRect = 0;
    int32_t rateItemsRound = 0;
    int32_t rateItemsOval = 0;
    int32_t rateItemSameDifficulty = 1;
    int32_t splitMarkupMode = 0;
    int32_t cuttingCostEnabled = 0;
    int32_t cuttingRateIndex = 0;
    int32_t cuttingTimeFromLengths = 0;
    double travelSpeed = 0.0;
    double cuttingSpeed = 0.0;
    int32_t sameCostingComparesDifficulty = 0;
    int32_t itemCostView = -1;
    int32_t itemCostView2 = -1;
    NoteTable notes;

private:
    using RateList = DynPtrArray<HourlyRate>;
    static double RateValue(const RateList& list, int index);
    static String RateName(const RateList& list, int index);
    static int AddRate(RateList& list, const char* name, double value);
    static int RemoveRate(RateList& list, int index);
    static int FindRate(const RateList& list, const HourlyRate& rate, int mode);
    static void EnsureBuiltIns(RateList& list);
    const RateList* rateList(int list) const;
    void resetSettings();

    CostRecord noneRecord;
    RateList fabricationRates{true, 32};
    RateList installationRates{true, 32};
    DynPtrArray<CostRecord> records{true, 32};
};

// The database's cost table; null while none is registered.
CostTable* CostsOf(Database& database);

// Registers the cost table's classes and the table with the database. Part of the start-up.
void RegisterCostTable();
