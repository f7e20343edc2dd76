/*
 * Puts the cost table's and the suppliers' mark-up percentages, and the hourly rates, behind
 * working values that a dialog can edit freely. CostRateEntries builds the percentage lines, which
 * hold raw pointers into the cost table and the supplier records, so both must outlive the lines.
 * LabourRates keeps its working values by slot number and asks the table for the rate again when
 * it writes back. Nothing reaches the tables before writeBack, whose answer tells the caller
 * whether a value changed.
 */
#include "costing/detail/RateEntries.h"

#include "database/Database.h"
#include "foundation/Dictionary.h"
#include "tables/materials/CostTable.h"
#include "tables/materials/SupplierTable.h"

#include <cmath>

namespace {

enum : int {
    MsgRateSurcharge = 3704, MsgRateMaterial = 134, MsgRateInsulation = 1217, MsgRateFabrication = 2704,
    MsgRateInstallation = 2705, MsgRateFinal = 2742
};

// A change this small is a rounding of the shown value, not the user's.
constexpr double RateUnchanged = 0.001;

bool TakeWorking(double* value, double working)
{
    // Written as a negated "greater than" so that a NaN working value is refused too: every
    // comparison with NaN is false. With 15.0 stored, 15.0005 is left alone and 15.01 is taken.
    if (!value || !(std::fabs(working - *value) > RateUnchanged))
        return false;
    *value = working;
    return true;
}

} // namespace

RateEntry::RateEntry(const char* name, double* value, double* second)
    : name(name), value(value), working(value ? *value : 0.0), second(second), secondWorking(second ? *second : 0.0)
{
}

bool RateEntry::writeBack()
{
    // Both values are taken before the results are combined; calling the second inside the ||
    // would skip it whenever the first had changed.
    const bool first = TakeWorking(value, working);
    const bool other = TakeWorking(second, secondWorking);
    return first || other;
}

std::vector<std::unique_ptr<RateEntry>> CostRateEntries(CostTable& costs, SupplierTable* suppliers,
                                                        const std::vector<int>& supplierIndices)
{
    std::vector<std::unique_ptr<RateEntry>> entries;
    const bool split = costs.extendedCosting();
    auto add = [&entries](const char* name, double* value, double* second = nullptr) {
        entries.push_back(std::make_unique<RateEntry>(name, value, second));
    };
    add(DictionaryText(MsgRateSurcharge), &costs.materialSurchargePercent);
    // Outside the split mode the second pointer stays null, so writeBack cannot touch the second
    // material percentage.
    add(DictionaryText(MsgRateMaterial), &costs.materialMarkupPercent, split ? &costs.materialMarkup2Percent : nullptr);
    for (int index : supplierIndices) {
        // The none record stands for an index without a supplier; it is the table's, so it may be edited.
        Supplier* supplier = suppliers ? const_cast<Supplier*>(suppliers->record(index, false)) : nullptr;
        if (supplier)
            add(supplier->name.c_str(), &supplier->percentage);
    }
    if (split) {
        add(DictionaryText(MsgRateInsulation), &costs.insulationMarkupPercent, &costs.insulationMarkup2Percent);
        add(DictionaryText(MsgRateFabrication), &costs.fabricationMarkupPercent, &costs.fabricationMarkup2Percent);
        add(DictionaryText(MsgRateInstallation), &costs.installationMarkupPercent, &costs.installationMarkup2Percent);
    } else {
        // Without the split mode there is no insulation line, and the final mark-up closes the
        // list instead.
        add(DictionaryText(MsgRateFabrication), &costs.fabricationMarkupPercent);
        add(DictionaryText(MsgRateInstallation), &costs.installationMarkupPercent);
        add(DictionaryText(MsgRateFinal), &costs.finalMarkupPercent);
    }
    return entries;
}

bool RatesEditable(const CostTable& edited)
{
    Database& database = GetDatabase();
    // The database's own table is recognised by its address, so a copy with equal values still
    // counts as a copy.
    return &edited != CostsOf(database) || database.isNotLoaded();
}

LabourRates::LabourRates(CostTable& costs) : costs(costs)
{
    // Empty slots get an entry as well, which keeps position i in the list equal to slot i for
    // writeBack.
    for (int i = 0; i < costs.fabricationRateSlots(); ++i)
        fabrication.push_back(costs.fabricationRate(i) ? costs.fabricationRate(i)->value : EmptySlot);
    for (int i = 0; i < costs.installationRateSlots(); ++i)
        installation.push_back(costs.installationRate(i) ? costs.installationRate(i)->value : EmptySlot);
}

bool LabourRates::writeBack()
{
    bool changed = false;
    auto take = [&changed](HourlyRate* rate, double working) {
        // An empty slot has no rate and is passed over, so its placeholder never lands in the
        // table. The comparison is exact here, without the 0.001 tolerance of the percentages.
        if (rate && working != rate->value) {
            rate->value = working;
            changed = true;
        }
    };
    for (size_t i = 0; i < fabrication.size(); ++i)
        take(costs.fabricationRate(int(i)), fabrication[i]);
    for (size_t i = 0; i < installation.size(); ++i)
        take(costs.installationRate(int(i)), installation[i]);
    return changed;
}
