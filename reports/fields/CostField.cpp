/*
 * Gives the money figures of the job item being reported, picked by a numeric field id. ownValue()
 * asks the item or a costing run for the amount and reports which display mode that amount is in.
 * numericValue() then has JobItemField::moveMode() carry it to the mode asked for, and valueText()
 * formats the result. The two steps must agree: an amount returned with the wrong mode would be
 * scaled by the wrong quantity.
 */
#include "reports/fields/CostField.h"

#include "costing/ItemCostRun.h"
#include "costing/ReferenceCosts.h"
#include "jobs/JobItem.h"
#include "reports/JobItemField.h"

namespace {
// Cost part masks as costing adds its lines: the low digits the parts, the high ones the mark-ups.
enum : uint32_t {
    // The net masks lack the top digit of the selling ones, which holds the mark-ups. Leaving out
    // installation clears bit 0x8, and leaving out insulation clears bit 0x2: 0xFFFFFFF becomes
    // 0xFFFFFF7 or 0xFFFFFFD.
    CostMaskSellingAll = 0xFFFFFFF, CostMaskNetAll = 0xFFFFFF, CostMaskSellingNoInstallation = 0xFFFFFF7,
    CostMaskNetNoInstallation = 0xFFFFF7, CostMaskSellingNoInsulation = 0xFFFFFFD,
    CostMaskNetNoInsulation = 0xFFFFFD, CostMaskKeepInsulationExtra = 0x200
};

// The supplier's price as costing would take it, without leaving a mark on the item: reading a report
// must not change what the next costing does.
double ReadSupplierPrice(JobItem& item)
{
    // Saved before the costing run, which works on the item itself. A supplierPriced left changed
    // would, for one, alter what id 262 returns afterwards.
    const int32_t priced = item.supplierPriced, restore = item.restoreExclusion;
    const int excluded = item.isExcludedFromCutting();
    const double price = ItemCostRun(item).supplierPrice(nullptr);
    item.supplierPriced = priced;
    item.restoreExclusion = restore;
    // The exclusion is put back through its setter, and only if the run changed it.
    if (item.isExcludedFromCutting() != excluded)
        item.setExcludedFromCutting(excluded);
    return price;
}

double AttachmentKindMaterial(JobItem& item, int kind)
{
    return ItemCostRun(item).attachmentSum(kind, AttachmentMaterial, nullptr);
}
}

double CostField::ownValue(JobItem& item, int id, int& ownMode)
{
    // The mode for cases that return a plain amount. The two helpers below overwrite it, so a case
    // must go through the helper that matches its amount.
    ownMode = FieldModePerCostUnit;
    const AttachmentParameters& record = item.attachmentParameters;
    // Takes a per-unit amount and returns it for the whole quantity, setting the mode to match.
    const auto whole = [&](double perUnit) {
        ownMode = FieldModeWholeQuantity;
        return item.quantityCost(perUnit);
    };
    // Changes only the mode; the amount is already for one piece.
    const auto onePiece = [&](double value) {
        ownMode = FieldModeOnePiece;
        return value;
    };
    switch (id) {
    // No base material cost is shown once the item carries a supplier's price.
    case 262: return item.supplierPriced ? 0.0 : ItemCostRun(item).baseMaterialCost(nullptr);
    case 263: return onePiece(AttachmentKindMaterial(item, AttachmentConnectors));
    case 264: return onePiece(AttachmentKindMaterial(item, AttachmentSupports));
    case 265: return onePiece(AttachmentKindMaterial(item, AttachmentStiffeners));
    case 266: return onePiece(AttachmentKindMaterial(item, AttachmentAirturns));
    case 288: return record.slots[SlotInsulationCost].remaining;
    case 218: return item.includesSupply() ? item.materialCost(false) : 0.0;
    case 493: return item.includesSupply() ? item.insulationCost(false) : 0.0;
    case 223: return whole(item.includesSupply() ? item.materialCost(false) : 0.0);
    case 331: return ItemCostRun(item).insulationExtraCost(nullptr);
    case 434: return onePiece(ItemCostRun(item).itemExtraCost(nullptr));
    case 219: return item.includesErection() ? item.installationCost(false) : 0.0;
    case 221: return whole(item.includesErection() ? item.installationCost(false) : 0.0);
    case 220: return item.includesFabrication() ? item.fabricationCost(false) : 0.0;
    case 222: return whole(item.includesFabrication() ? item.fabricationCost(false) : 0.0);
    case 133: return item.addCostLines(CostMaskNetAll, nullptr);
    case 231: return whole(item.addCostLines(CostMaskNetAll, nullptr));
    case 483: return item.isExcludedFromCutting() ? ReadSupplierPrice(item) : 0.0;
    case 5022: return item.addCostLines(CostMaskNetNoInsulation, nullptr);
    case 5021: return item.addCostLines(CostMaskSellingNoInsulation, nullptr);
    case 5023: case 5024: {
        // The insulation's extra material: its part kept in minus its part taken out.
        const uint32_t mask = id == 5023 ? CostMaskSellingAll : CostMaskNetAll;
        // Both calls use the same mask but for bit 0x200, so what remains is that part alone: 120
        // with it and 100 without give 20. Id 5023 includes the mark-ups, 5024 does not.
        return record.costCategory2(mask) - record.costCategory2(mask & ~uint32_t(CostMaskKeepInsulationExtra));
    }
    case 403: return ItemCostRun(item).materialSurcharge();
    case 31: return item.addCostLines(CostMaskSellingAll, nullptr);
    case 32: return whole(item.addCostLines(CostMaskSellingAll, nullptr));
    case 234: return item.addCostLines(CostMaskSellingNoInstallation, nullptr);
    case 235: return whole(item.addCostLines(CostMaskSellingNoInstallation, nullptr));
    // The extra amount is held for the whole quantity, so it is not multiplied again.
    case 260: ownMode = FieldModeWholeQuantity; return record.extraAmount;
    // The selling total is brought to the whole quantity before the extra amount comes off: 1000
    // less 150 gives 850. Subtracting first would multiply the extra amount as well.
    case 261: return whole(item.addCostLines(CostMaskSellingAll, nullptr)) - record.extraAmount;
    case 5020: return item.insulationCost(true);
    case 232: return item.addCostLines(CostMaskNetNoInstallation, nullptr);
    case 233: return whole(item.addCostLines(CostMaskNetNoInstallation, nullptr));
    default: ownMode = 0; return 0.0;
    }
}

UnitCode CostField::unitCode(int) const
{
    return UnitCode(FieldMoneyUnit);
}

void CostField::modeText(String& out, int mode) const
{
    if (!JobItemField::itemModeText(out, mode))
        ReportField::modeText(out, mode);
}

double CostField::numericValue(int id, int, UnitCode, int mode) const
{
    if (id == -1)
        id = this->id;
    // The context object has to be a JobItem; the cast does not check it.
    auto* item = static_cast<JobItem*>(contextObject());
    if (!item)
        return 0;
    // An id that is no cost field leaves value and mode at 0.
    int ownMode = 0;
    const double value = ownValue(*item, id, ownMode);
    // Money stays money: no unit conversion, only the move between display modes.
    return JobItemField::moveMode(*item, value, ownMode, mode == 0 ? ownMode : mode);
}

void CostField::valueText(String& out, int id, int, UnitCode unit, int mode) const
{
    out = "";
    if (!contextObject())
        return;
    if (!unit.isSet())
        unit = UnitCode(FieldMoneyUnit);
    // The id may still be -1 here, as numericValue() resolves it. The unit affects the formatting
    // only.
    format(out, numericValue(id, 0, unit, mode), unit);
}
