// The partial copies the cost editors work with: each page edits a private table and copies its own part
// back only when the sheet is accepted.

#include "tables/materials/CostTable.h"

namespace {

// Replaces the target list with newly made copies, so that the two tables share no element and
// each can delete its own. The early return matters because the target is emptied first: a list
// copied onto itself would have nothing left to read.
template <class T> void DeepCopy(DynPtrArray<T>& into, const DynPtrArray<T>& from)
{
    if (&into == &from)
        return;
    into.deleteAllObjects();
    // An empty slot is handed over as null instead of being skipped, because records and rates are
    // addressed by slot index.
    for (const T* element : from)
        into.insertAt(element ? new T(*element) : nullptr, -1);
}

} // namespace

// Replaces the objects in all three lists, so pointers to this table's rates and records fetched
// before the call must not be used after it.
void CostTable::copyRecordsAndRates(const CostTable& other)
{
    if (&other == this)
        return;
    DeepCopy(fabricationRates, other.fabricationRates);
    DeepCopy(installationRates, other.installationRates);
    DeepCopy(records, other.records);
    sameCostingComparesDifficulty = other.sameCostingComparesDifficulty;
    cuttingCostEnabled = other.cuttingCostEnabled;
    cuttingRateIndex = other.cuttingRateIndex;
    cuttingTimeFromLengths = other.cuttingTimeFromLengths;
    travelSpeed = other.travelSpeed;
    cuttingSpeed = other.cuttingSpeed;
}

// Carries one group of settings field by field. A new pricing setting has to be added here too, or
// an accepted edit of it stays behind in the private table.
void CostTable::copyMaterialPricing(const CostTable& other)
{
    if (&other == this)
        return;
    materialPricing = other.materialPricing;
    weightBandIncludesExtras = other.weightBandIncludesExtras;
    areaRule = other.areaRule;
    areaRuleForStraights = other.areaRuleForStraights;
    areaAllowancePercent = other.areaAllowancePercent;
    rectangleReductionPercent = other.rectangleReductionPercent;
    defaultBandPrice1 = other.defaultBandPrice1;
    defaultBandPrice2 = other.defaultBandPrice2;
    minimumArea = other.minimumArea;
    areaRoundingStep = other.areaRoundingStep;
    priceBands.assign(other.priceBands);
    supplierPricesForMadeItems = other.supplierPricesForMadeItems;
}

void CostTable::copyMarkups(const CostTable& other)
{
    if (&other == this)
        return;
    materialMarkupPercent = other.materialMarkupPercent;
    insulationMarkupPercent = other.insulationMarkupPercent;
    fabricationMarkupPercent = other.fabricationMarkupPercent;
    installationMarkupPercent = other.installationMarkupPercent;
    materialMarkup2Percent = other.materialMarkup2Percent;
    insulationMarkup2Percent = other.insulationMarkup2Percent;
    fabricationMarkup2Percent = other.fabricationMarkup2Percent;
    installationMarkup2Percent = other.installationMarkup2Percent;
    materialMarkupMode = other.materialMarkupMode;
    insulationMarkupMode = other.insulationMarkupMode;
    fabricationMarkupMode = other.fabricationMarkupMode;
    installationMarkupMode = other.installationMarkupMode;
    finalMarkupPercent = other.finalMarkupPercent;
    finalMarkupMode = other.finalMarkupMode;
    materialSurchargePercent = other.materialSurchargePercent;
    finalMarkupForExcluded = other.finalMarkupForExcluded;
    surchargeForExcluded = other.surchargeForExcluded;
    // extendedCosting() reads this switch, so copying it also decides whether insulation is costed
    // as its own category and whether the second percentages copied above apply.
    splitMarkupMode = other.splitMarkupMode;
}

void CostTable::copyEquivalentLengths(const CostTable& other)
{
    if (&other == this)
        return;
    // Index 0 is rectangular, 1 round and 2 oval. Flag, value and unit are copied together for
    // each shape, so a value is never paired with another table's unit.
    for (int k = 0; k < 3; ++k) {
        equivalentLengthFlag[k] = other.equivalentLengthFlag[k];
        equivalentLengthValue[k] = other.equivalentLengthValue[k];
        equivalentLengthUnit[k] = other.equivalentLengthUnit[k];
    }
    rateItemsEnabled = other.rateItemsEnabled;
    rateItemsRect = other.rateItemsRect;
    rateItemsRound = other.rateItemsRound;
    rateItemsOval = other.rateItemsOval;
    rateItemSameDifficulty = other.rateItemSameDifficulty;
}

// Needs no self-test, as two integers assigned to themselves stay as they are.
void CostTable::copyItemCostView(const CostTable& other)
{
    itemCostView = other.itemCostView;
    itemCostView2 = other.itemCostView2;
}
