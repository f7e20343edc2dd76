/*
 * Costs one job item by filling the slots of its attachment record and, when a parent line is
 * given, building the tree of lines that explains the amounts. The full run goes from insulation
 * area and weight through part area and weight to material, total weight and labour, and later
 * steps read slots that earlier ones stored, so the order matters. Locked slots take precedence
 * over the figures computed from the parts. A null parent is handed down the calls and switches
 * the line building off. Category sums are read back from the finished record without costing
 * anew.
 */
#include "costing/ItemCostRun.h"

#include "database/CostLine.h"
#include "database/Database.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "tables/materials/CostTable.h"
#include "tables/materials/Facing.h"
#include "tables/materials/Material.h"
#include "tables/materials/MaterialTable.h"
#include "tables/materials/SupplierItem.h"
#include "tables/materials/SupplierTable.h"

namespace {

enum : int {
    MsgPart = 766,
    MsgFixedMaterial = 2268,
    MsgBaseMaterial = 2272,
    MsgAreaBand = 2277,
    MsgWeightBand = 2278,
    MsgMaterialHeader = 2701,
    MsgTotal = 2706,
    MsgFinalMarkup = 2707,
    MsgSupplierPrice = 2710,
    MsgInsulation = 2779,
    MsgDerivedMaterial = 2785,
    MsgRateMaterial = 3010,
    MsgSubtotal = 3075,
    MsgDerivedFabrication = 3223,
    MsgRateFabrication = 3224,
    MsgDerivedInstallation = 3226,
    MsgRateInstallation = 3227,
    MsgFixedPartsWeight = 3506,
    MsgLockedAreaWeight = 3507,
    MsgPartsWeight = 3508,
    MsgLockedArea = 3510,
    MsgInsulationArea = 3511,
    MsgMargin = 3529,
    MsgSurcharge = 4100,
    MsgInsulationExtra = 4168,
    MsgItemExtra = 4169,
    MsgDerivedInsulation = 4669,
    MsgRateInsulation = 4670
};

constexpr uint32_t CountUnit = 0x50000;
constexpr uint32_t CurrencyUnit = 0x40000;
constexpr uint32_t SquareMetreUnit = 0x101;
constexpr uint32_t WeightUnit = 0x10100;

// Stores a computed amount and answers what the slot holds afterwards.
double StoreCostSlot(AttachmentParameter& slot, double amount)
{
    // Callers go on with the returned amount, not with the one they passed in, so later steps work
    // with what the slot really holds.
    slot.set(amount);
    return CostSlotAmount(slot);
}

// A percent of 12.5 gives "@ 12.5%"; the percent sign goes in through %c.
String SurchargePercentNote(double percent)
{
    String text;
    text.format("@ %2.1f%c", percent, '%');
    return text;
}

} // namespace

// Looks the cost table up on each call, as it belongs to no run. Without a table the rate is 0,
// and labour priced with it comes to nothing.
double FabricationRate(int index)
{
    const CostTable* costs = CostsOf(GetDatabase());
    return costs ? costs->fabricationRateValue(index) : 0.0;
}

double InstallationRate(int index)
{
    const CostTable* costs = CostsOf(GetDatabase());
    return costs ? costs->installationRateValue(index) : 0.0;
}

// The tables are looked up once for the run and either can be null; a missing one then leads to a
// price or weight of 0.
ItemCostRun::ItemCostRun(JobItem& item)
    : item(item), costs(CostsOf(GetDatabase())), materials(MaterialsOf(GetDatabase()))
{
}

// Parts and insulation give their areas in base units, while the area slots and the facing prices
// work in square metres. An area has to pass through here before it is stored or shown.
double ItemCostRun::squareMetres(double areaInBaseUnits) const
{
    return CurrentUnits().convert(areaInBaseUnits, UnitCode(BaseArea), UnitCode(LargeArea));
}

// The way back, needed when a stored area slot is handed to Material::weight or Material::cost,
// which take base units.
double ItemCostRun::baseArea(double squareMetres) const
{
    return CurrentUnits().convert(squareMetres, UnitCode(LargeArea), UnitCode(BaseArea));
}

// The null answered without a parent becomes the parent of the caller's own calls, and so keeps
// the whole branch free of lines.
CostLine* ItemCostRun::header(CostLine* parent, int title) const
{
    return parent ? parent->addChild(new CostLine(DictionaryText(title), item.costUnit(), CurrencyUnit)) : nullptr;
}

// True when material is priced by weight band (a pricing mode other than 0 and 1) and the banded
// weight includes insulation and attachments. computeMaterialCost must then not add those again.
bool ItemCostRun::bandByWeightWithExtras() const
{
    return costs && costs->materialPricing != 0 && costs->materialPricing != 1 && costs->weightBandIncludesExtras;
}

// ------------------------------------------------------------------------------------------------
// The whole item

void ItemCostRun::computeCosts(CostLine* parent)
{
    // The flag is decided before the quantity is stored, so that the first run stores the same quantity
    // and measure as every later one.
    item.decideCostByMeasure();
    // Without an item object the stored measure is left as it is.
    if (item.item)
        item.measures.itemMeasure = item.itemObjectMeasure();
    item.measures.boughtIn = item.isExcludedFromCutting();
    AttachmentParameters& record = item.attachmentParameters;
    record.setQuantity(item.quantity, item.measureInLargeUnits());

    // Area before weight: computeInsulationWeight reads the area slot filled here, and pricing by
    // weight band may read the weight slot later.
    computeInsulationArea();
    computeInsulationWeight();
    const bool split = costs && costs->extendedCosting();
    // In the split mode insulation is a category of its own. Otherwise computeMaterialCost calls
    // the same method and adds the result to the material, unless the weight band has covered it.
    if (split)
        computeInsulationCost(parent);
    // Area and parts weight have to be stored before the material is costed: the band price takes
    // its quantity from these slots, and itemExtraCost prices its facing on the area slot.
    item.measures.areaMeasure = computeArea();
    item.measures.metalWeight = item.measures.weightMeasure = computePartsWeight(nullptr);
    computeMaterialCost(parent);
    computeTotalWeight();
    computeFabricationTime();
    computeFabricationCost(parent);
    computeInstallationTime();
    computeInstallationCost(parent);
    // Summed from the slots just filled. The null parent keeps addCostLines from adding category
    // lines of its own to the tree.
    if (parent && (item.hasDerivedCosts() || item.isFittingRateItem()))
        parent->addChild(new CostLine(DictionaryText(MsgTotal), item.costUnit(), CurrencyUnit,
                                      addCostLines(CostNetAll, nullptr)));
}

// Sums the categories chosen by mask from the stored record, so the item must have been costed
// before. A category also needs the item's scope: with the fabrication bit set, an item that does
// not include fabrication still adds nothing for it.
double ItemCostRun::addCostLines(uint32_t mask, CostLine* parent)
{
    const AttachmentParameters& record = item.attachmentParameters;
    const bool split = costs && costs->extendedCosting();
    const bool titled = item.hasDerivedCosts() || item.isFittingRateItem();
    // Null for an item with neither derived costs nor a fitting rate; its categories are summed
    // but get no line of their own. Derived costs win when both hold.
    auto partLine = [&](int derivedTitle, int rateTitle) -> CostLine* {
        if (!parent || !titled)
            return nullptr;
        return parent->addChild(new CostLine(DictionaryText(item.hasDerivedCosts() ? derivedTitle : rateTitle),
                                             item.costUnit(), CurrencyUnit));
    };
    double sum = 0;
    // The line is made before its value is known, because the category call takes it as the parent
    // for its details.
    auto take = [&sum](CostLine* line, double value) {
        if (line)
            line->value = value;
        sum += value;
    };
    if ((mask & CostPartMaterial) && item.includesSupply()) {
        CostLine* line = partLine(MsgDerivedMaterial, MsgRateMaterial);
        take(line, record.costCategory1(mask, line));
    }
    // Outside the split mode the insulation amount is already inside the material slot, so taking
    // this category too would count it twice.
    if ((mask & CostPartInsulation) && split && item.includesSupply()) {
        CostLine* line = partLine(MsgDerivedInsulation, MsgRateInsulation);
        take(line, record.costCategory2(mask, line));
    }
    if ((mask & CostPartFabrication) && item.includesFabrication()) {
        CostLine* line = partLine(MsgDerivedFabrication, MsgRateFabrication);
        take(line, record.costCategory4(mask, line));
    }
    if ((mask & CostPartInstallation) && item.includesErection()) {
        CostLine* line = partLine(MsgDerivedInstallation, MsgRateInstallation);
        take(line, record.costCategory8(mask, line));
    }
    // Shows the sum before the final markup; the markup line that may follow carries the raised
    // sum, not the markup alone.
    if (parent)
        parent->addChild(new CostLine(DictionaryText(MsgTotal), item.costUnit(), CurrencyUnit, sum));

    // The final markup applies outside the split mode only, never to a fixed cost item, and to an
    // item excluded from cutting only when the cost table says so.
    if ((mask & CostSurcharge) && costs && !split && !item.isFixedCostItem() &&
        (!item.isExcludedFromCutting() || costs->finalMarkupForExcluded)) {
        const double percent = costs->finalMarkupPercent;
        sum = CostTable::applyMarkup(sum, percent, costs->finalMarkupMode);
        if (parent) {
            auto* line = parent->addChild(new CostLine(DictionaryText(MsgFinalMarkup), item.costUnit(), CurrencyUnit, sum));
            String number;
            number.setFixed(percent, 0, 4);
            line->note.format("@ %s%c %s", number.c_str(), '%',
                              DictionaryText(costs->finalMarkupMode != 0 ? MsgMargin : MsgSubtotal));
        }
    }
    return sum;
}

// ------------------------------------------------------------------------------------------------
// Areas and weights

double ItemCostRun::costedArea(double area, const Size& size, int count) const
{
    double costed = area;
    // The area rule is skipped without a cost table, and for a measured pattern when
    // areaRuleForStraights is off; the plain area then stands. With the rule, an area of 2.0 and
    // an allowance of 10 percent give 2.2. In the rectangle mode the extents replace the area: 2
    // by 1.5 is 3, less 20 percent is 2.4.
    if (costs && !(!costs->areaRuleForStraights && item.isMeasuredPattern())) {
        if (costs->areaRule) {
            costed = area + area * costs->areaAllowancePercent / 100.0;
        } else {
            costed = size.width() * size.height();
            costed -= costed * costs->rectangleReductionPercent / 100.0;
        }
    }
    costed *= count;
    // Rounding and the minimum act on all pieces together: three pieces of 2.4 go in once as 7.2,
    // not three times as 2.4.
    if (costs && (costs->areaRoundingStep != 0 || costs->minimumArea != 0))
        costed = costs->roundArea(costed);
    return costed;
}

// The area of all pieces of one part within the item, in base units, since perItem is already
// multiplied in. An empty place in the part list gives 0.
double ItemCostRun::partCostedArea(int index) const
{
    JobPart* part = item.parts.at(index);
    return part ? costedArea(part->area(), part->extents(), part->perItem) : 0.0;
}

// A locked slot is answered at once and no part is measured. Otherwise the parts are added in base
// units, leaving out insulation and parts with a geometry tag, and the sum is converted to square
// metres and to the cost basis before it is stored.
double ItemCostRun::computeArea()
{
    AttachmentParameter& slot = item.attachmentParameters.slots[SlotArea];
    if (slot.locked)
        return slot.value;
    double sum = 0;
    for (int i = 0; i < item.parts.count(); ++i) {
        const JobPart* part = item.parts.at(i);
        if (part && !part->isInsulation() && !part->geometryTag())
            sum += partCostedArea(i);
    }
    return StoreCostSlot(slot, item.toCostBasis(squareMetres(sum), false));
}

// Takes the first of three sources that applies: the locked weight, the weight of a locked area in
// the item's own material and gauge, or the sum over the parts, each in its own material and
// gauge.
double ItemCostRun::computePartsWeight(CostLine* parent)
{
    AttachmentParameters& record = item.attachmentParameters;
    AttachmentParameter& slot = record.slots[SlotPartsWeight];
    if (slot.locked) {
        if (parent)
            parent->addChild(new CostLine(DictionaryText(MsgFixedPartsWeight), CountUnit, WeightUnit, slot.value));
        return slot.value;
    }
    const AttachmentParameter& areaSlot = record.slots[SlotArea];
    if (areaSlot.locked) {
        // The locked area is on the cost basis already: its weight is not converted again.
        const Material* material = materials ? materials->material(item.material, true) : nullptr;
        const double weight = material ? material->weight(item.gauge, baseArea(areaSlot.value)) : 0.0;
        if (parent) {
            auto* line = parent->addChild(new CostLine(DictionaryText(MsgLockedAreaWeight), CountUnit, WeightUnit, weight));
            line->addChild(new CostLine(materials ? materials->describe(item.material, item.gauge, -1).c_str() : "",
                                        CountUnit, SquareMetreUnit, areaSlot.value));
        }
        return StoreCostSlot(slot, weight);
    }
    // Nothing owns the group until addChild hands it over after the loop, so a way out added in
    // between would have to delete it.
    CostLine* group = parent ? new CostLine(DictionaryText(MsgPartsWeight), CountUnit, WeightUnit) : nullptr;
    double sum = 0;
    for (int i = 0; i < item.parts.count(); ++i) {
        const JobPart* part = item.parts.at(i);
        const Material* material = part && materials ? materials->material(part->material, true) : nullptr;
        // A part whose material has no record adds no weight and gets no line.
        if (!part || part->isInsulation() || !material)
            continue;
        const double area = partCostedArea(i);
        const double weight = material->weight(part->gauge, area);
        sum += weight;
        if (group) {
            String title;
            title.format("%s %s", DictionaryText(MsgPart), part->label().c_str());
            auto* line = group->addChild(new CostLine(title.c_str(), CountUnit, WeightUnit, weight));
            line->addChild(new CostLine(materials->describe(item.material, item.gauge, -1).c_str(), CountUnit,
                                        SquareMetreUnit, squareMetres(area)));
        }
    }
    // The part lines keep their unconverted weights; only the total moves to the cost basis.
    sum = item.toCostBasis(sum, false);
    if (group) {
        group->value = sum;
        parent->addChild(group);
    }
    return StoreCostSlot(slot, sum);
}

// Without insulation the slot is still written, with 0, instead of being skipped.
double ItemCostRun::computeInsulationArea()
{
    const Insulation& insulation = item.insulation;
    const double area = insulation.isSet() ? item.toCostBasis(squareMetres(insulation.amount), false) : 0.0;
    return StoreCostSlot(item.attachmentParameters.slots[SlotInsulationArea], area);
}

double ItemCostRun::computeInsulationWeight()
{
    const Insulation& insulation = item.insulation;
    const Material* material =
        insulation.isSet() && materials ? materials->material(insulation.materialIndex, true) : nullptr;
    // The area of slot 8 is on the cost basis already.
    const double weight =
        material ? material->weight(insulation.gaugeIndex,
                                    baseArea(CostSlotAmount(item.attachmentParameters.slots[SlotInsulationArea])))
                 : 0.0;
    return StoreCostSlot(item.attachmentParameters.slots[SlotInsulationWeight], weight);
}

// Must follow both weight steps, as it reads their slots. The attachments are asked afresh and
// come on the cost basis, so the three can be added directly.
double ItemCostRun::computeTotalWeight()
{
    const AttachmentParameters& record = item.attachmentParameters;
    const double total = CostSlotAmount(record.slots[SlotPartsWeight]) + CostSlotAmount(record.slots[SlotInsulationWeight]) +
                         attachmentsWeight(nullptr);
    return StoreCostSlot(item.attachmentParameters.slots[SlotTotalWeight], total);
}

// ------------------------------------------------------------------------------------------------
// Material

double ItemCostRun::weightBandPrice(double quantity) const
{
    if (!costs)
        return 0.0;
    // The quantity is an area or a weight, depending on the pricing mode of the caller. Items of
    // type 2 have their own set of band prices.
    return costs->bandPrice(quantity, item.itemType == 2 ? CostTable::BandPrice2 : CostTable::BandPrice1);
}

// The cost of the item's bare material, or 0 when a supplier price already stands for it. Pricing
// mode 0 adds up each part at its own material's cost; mode 1 prices the area and other modes the
// weight, both at a band price.
double ItemCostRun::baseMaterialCost(CostLine* parent)
{
    if (item.supplierPriced)
        return 0.0;
    const AttachmentParameters& record = item.attachmentParameters;
    CostLine* head = header(parent, MsgBaseMaterial);
    double cost = 0;
    Units units = CurrentUnits();
    if (costs && costs->materialPricing != 0) {
        // The measure is multiplied in before the band is chosen: an area slot of 2 with a measure
        // of 3 is looked up as 6, which may fall in another band than 2.
        const double factor = item.costByMeasure() ? item.measureInLargeUnits() : 1.0;
        const bool byArea = costs->materialPricing == 1;
        CostLine* band =
            head ? head->addChild(new CostLine(DictionaryText(byArea ? MsgAreaBand : MsgWeightBand), CountUnit, CurrencyUnit))
                 : nullptr;
        double quantity = 0;
        if (byArea)
            quantity = CostSlotAmount(record.slots[SlotArea]) * factor;
        else if (costs->weightBandIncludesExtras)
            quantity = (CostSlotAmount(record.slots[SlotPartsWeight]) + CostSlotAmount(record.slots[SlotInsulationWeight]) +
                        attachmentsWeight(band)) * factor;
        else
            quantity = CostSlotAmount(record.slots[SlotPartsWeight]) * factor;
        // The whole quantity is paid at the one price found for it, not in steps from band to
        // band: 6 at a price of 5 costs 30.
        const double price = weightBandPrice(quantity);
        cost = price * quantity;
        if (band) {
            band->value = cost;
            String range;
            units.formatRange(&range, UnitCode(CurrencyUnit), UnitCode(byArea ? SquareMetreUnit : WeightUnit));
            String priceText;
            priceText.format("%1.2f", price);
            band->note.format("%s @ %s %s", DisplayNumber(quantity).c_str(), priceText.c_str(), range.c_str());
        }
    } else {
        const AttachmentParameter& areaSlot = record.slots[SlotArea];
        const Material* itemMaterial = materials ? materials->material(item.material, true) : nullptr;
        if (areaSlot.locked) {
            // The locked area is on the cost basis already.
            cost = itemMaterial ? itemMaterial->cost(item.gauge, baseArea(areaSlot.value)) : 0.0;
            if (head) {
                head->addChild(new CostLine(DictionaryText(MsgLockedArea), CountUnit, SquareMetreUnit, areaSlot.value));
                head->value = cost;
            }
            // Leaves before the toCostBasis at the end, which would convert an amount made from a
            // converted area a second time.
            return cost;
        }
        for (int i = 0; i < item.parts.count(); ++i) {
            const JobPart* part = item.parts.at(i);
            // Insulation is priced in computeInsulationCost, so its parts must not be paid here as
            // well.
            if (!part || part->isInsulation())
                continue;
            const Material* material = materials ? materials->material(part->material, true) : nullptr;
            const double area = partCostedArea(i);
            const double partCost = material ? material->cost(part->gauge, area) : 0.0;
            cost += partCost;
            if (head) {
                String title;
                title.format("%s %s", DictionaryText(MsgPart), part->label().c_str());
                auto* line = head->addChild(new CostLine(title.c_str(), CountUnit, CurrencyUnit, partCost));
                const double weight = material ? material->weight(item.gauge, area) : 0.0;
                line->note.format("%s %s %s", DisplayNumber(weight).c_str(), units.unitName(UnitCode(WeightUnit)).c_str(),
                                  materials->describe(item.material, item.gauge, -1).c_str());
            }
        }
    }
    cost = item.toCostBasis(cost, false);
    if (head)
        head->value = cost;
    return cost;
}

// The outcome is in item.supplierPriced as well as in the answer: 0 is returned both for a locked
// material and when no supplier price was found, and the flag then stays 0 so that the caller can
// cost the item from its material.
double ItemCostRun::supplierPrice(CostLine* parent)
{
    item.supplierPriced = 0;
    if (item.attachmentParameters.slots[SlotMaterial].locked)
        return 0.0;
    if (item.restoreExclusion && !item.isExcludedFromCutting())
        item.setExcludedFromCutting(1);
    // Cleared before the look-up; only the branch for an unavailable price sets it again, so a
    // refusal lasts for one costing.
    item.restoreExclusion = 0;
    if (!item.isExcludedFromCutting() && !(costs && costs->supplierPricesForMadeItems))
        return 0.0;
    const SupplierTable* suppliers = SuppliersOf(GetDatabase());
    // Only a positive index is looked up. A missing supplier or entry ends below with the flag
    // still 0.
    const Supplier* supplier = suppliers && item.supplierIndex > 0 ? suppliers->recordOrNull(item.supplierIndex) : nullptr;
    const SupplierItem* entry = supplier ? suppliers->supplierItem(item.supplierIndex, item.supplierItemIndex, true) : nullptr;
    if (!entry)
        return 0.0;
    const double price = entry->priceFor(item, true);
    const UnitCode perUnit(entry->perMeasure ? 0x100u : CountUnit);
    // NotAvailablePrice is a marker, not an amount; the margin of 0.5 keeps the test from
    // depending on exact equality of doubles.
    if (price <= NotAvailablePrice + 0.5) {
        // The supplier does not sell it: made this once; the next costing excludes it again and asks anew.
        // The flag is never money: the line carries the supplier's names and no amount.
        item.setExcludedFromCutting(0);
        item.restoreExclusion = 1;
        if (parent) {
            auto* line = parent->addChild(new CostLine(DictionaryText(MsgSupplierPrice), perUnit));
            line->note.format("%s: %s", supplier->name.c_str(), entry->code.c_str());
        }
        return 0.0;
    }
    item.supplierPriced = 1;
    if (parent) {
        auto* line = parent->addChild(new CostLine(DictionaryText(MsgSupplierPrice), perUnit, CurrencyUnit, price));
        line->note.format("%s: %s", supplier->name.c_str(), entry->code.c_str());
    }
    // The second argument tells the conversion whether the price is per measure; the totals
    // computed for the whole item pass false.
    return item.toCostBasis(price, entry->perMeasure != 0);
}

// Answers the surcharge alone, not the raised amount: 5 percent on 200 gives 10. Fixed cost items
// carry none, and items excluded from cutting only when surchargeForExcluded is set.
double ItemCostRun::surchargeOn(double amount) const
{
    if (!costs || costs->materialSurchargePercent == 0 || item.isFixedCostItem() ||
        (item.isExcludedFromCutting() && !costs->surchargeForExcluded))
        return 0.0;
    return costs->materialSurchargePercent * amount / 100.0;
}

double ItemCostRun::materialSurcharge() const
{
    const AttachmentParameters& record = item.attachmentParameters;
    double surcharge = surchargeOn(CostSlotAmount(record.slots[SlotMaterial]));
    // Outside the split mode the insulation is part of the material slot, so its own slot counts
    // only here.
    if (costs && costs->extendedCosting())
        surcharge += surchargeOn(CostSlotAmount(record.slots[SlotInsulationCost]));
    return surcharge;
}

// Tries the sources of the amount in a fixed order: no supply, fixed cost, locked slot, supplier
// price, own material. The last two then get extras and a subtotal, and only the own price gets
// the surcharge. record.supplierIndex ends as the supplier behind a supplier price and as -1 for
// own pricing.
double ItemCostRun::computeMaterialCost(CostLine* parent)
{
    AttachmentParameters& record = item.attachmentParameters;
    if (!item.includesSupply()) {
        // Both slots are set to 0 because the insulation belongs to the supply too.
        record.slots[SlotMaterial].set(0);
        record.slots[SlotInsulationCost].set(0);
        return 0.0;
    }
    const bool split = costs && costs->extendedCosting();
    CostLine* head = header(parent, MsgMaterialHeader);
    item.supplierPriced = 0;
    record.supplierIndex = 0;
    AttachmentParameter& slot = record.slots[SlotMaterial];
    if (item.isFixedCostItem() && !split) {
        record.slots[SlotInsulationCost].set(0);
        if (head)
            head->value = slot.remaining;
        return slot.remaining;
    }
    if (slot.locked) {
        const double amount = slot.value;
        // The locked amount stands whatever is chosen here; this settles only which supplier is
        // recorded with it and named in the title. Outside the split mode an item that is not
        // excluded from cutting gets -1, even when it has a supplier index.
        if (split && item.supplierIndex != 0)
            record.supplierIndex = item.supplierIndex;
        else if (item.isExcludedFromCutting())
            record.supplierIndex = item.supplierIndex != 0 ? item.supplierIndex : -1;
        else
            record.supplierIndex = -1;
        if (head) {
            String title(DictionaryText(MsgFixedMaterial));
            const SupplierTable* suppliers = SuppliersOf(GetDatabase());
            const Supplier* supplier =
                suppliers && record.supplierIndex > 0 ? suppliers->recordOrNull(record.supplierIndex) : nullptr;
            if (supplier)
                title.appendFormat(" (%s)", supplier->name.c_str());
            head->addChild(new CostLine(title.c_str(), item.costUnit(), CurrencyUnit, amount));
            head->value = amount;
        }
        return amount;
    }
    double amount = 0;
    if (item.isExcludedFromCutting() || item.restoreExclusion || (costs && costs->supplierPricesForMadeItems)) {
        amount = supplierPrice(head);
        if (item.supplierPriced)
            record.supplierIndex = item.supplierIndex;
    }
    bool withExtras = true;
    // The flag decides and not the amount, because supplierPrice also answers 0 when it found no
    // price. It may also have lifted the exclusion, so that is not asked again either.
    if (!item.supplierPriced) {
        amount = baseMaterialCost(head);
        if (bandByWeightWithExtras()) {
            // The weight band has priced the insulation and the attachments with the parts.
            record.slots[SlotItemExtra].set(0);
            withExtras = false;
        }
    }
    // A supplier price gets the extras as well; only the weight band that includes them leaves
    // them out.
    if (withExtras) {
        amount += StoreCostSlot(record.slots[SlotItemExtra], itemExtraCost(head));
        amount += attachmentsMaterialCost(head);
        if (!split)
            amount += computeInsulationCost(head);
    }
    if (head)
        head->addChild(new CostLine(DictionaryText(MsgSubtotal), item.costUnit(), CurrencyUnit, amount));
    // The surcharge line shows the running amount: a subtotal of 200 with 5 percent gives a line
    // of 210 with the note "@ 5.0%".
    if (!item.supplierPriced) {
        const double surcharge = surchargeOn(amount);
        if (surcharge != 0) {
            amount += surcharge;
            if (head) {
                auto* line = head->addChild(new CostLine(DictionaryText(MsgSurcharge), item.costUnit(), CurrencyUnit, amount));
                line->note = SurchargePercentNote(costs->materialSurchargePercent);
            }
        }
        record.supplierIndex = -1;
    }
    amount = StoreCostSlot(slot, amount);
    // Items with derived costs or a fitting rate show the stored amount here, and addCostLines
    // gives them separate category lines. For the others the category call supplies the value and
    // takes the header as parent.
    if (head)
        head->value = item.hasDerivedCosts() || item.isFittingRateItem() ? amount : record.costCategory1(CostSellingAll, head);
    return amount;
}

// Runs ahead of the material in the split mode and from within computeMaterialCost otherwise. The
// amount covers the insulation material and its facing, and in the split mode can include a
// surcharge.
double ItemCostRun::computeInsulationCost(CostLine* parent)
{
    AttachmentParameters& record = item.attachmentParameters;
    if (!item.includesSupply()) {
        record.slots[SlotInsulationCost].set(0);
        return 0.0;
    }
    const bool split = costs && costs->extendedCosting();
    const Insulation& insulation = item.insulation;
    CostLine* head = nullptr;
    double cost = 0;
    if (insulation.isSet()) {
        head = header(parent, MsgInsulation);
        const Material* material = materials ? materials->material(insulation.materialIndex, true) : nullptr;
        // The insulation amount is in base units, as Material::cost takes it; only the line and
        // the facing price need square metres.
        cost = material ? material->cost(insulation.gaugeIndex, insulation.amount) : 0.0;
        if (head) {
            auto* line = head->addChild(new CostLine(DictionaryText(MsgInsulation), item.costUnit(), CurrencyUnit, cost));
            auto* area = line->addChild(
                new CostLine(DictionaryText(MsgInsulationArea), CountUnit, SquareMetreUnit, squareMetres(insulation.amount)));
            area->note = materials->describe(insulation.materialIndex, insulation.gaugeIndex, -1);
        }
        cost = item.toCostBasis(cost, false);
    } else if (split) {
        // The split mode keeps the header even without insulation, so that the subtotal has a line
        // to stand under.
        head = header(parent, MsgInsulation);
    }
    // Outside the split mode without insulation the lines go straight under the parent.
    CostLine* lines = head ? head : parent;
    // Added after the conversion above because insulationExtraCost has already converted its own
    // amount.
    cost += StoreCostSlot(record.slots[SlotInsulationExtra], insulationExtraCost(lines));
    if (split) {
        if (head)
            head->addChild(new CostLine(DictionaryText(MsgSubtotal), item.costUnit(), CurrencyUnit, cost));
        if (!item.supplierPriced) {
            const double surcharge = surchargeOn(cost);
            if (surcharge != 0) {
                cost += surcharge;
                if (head) {
                    auto* line = head->addChild(new CostLine(DictionaryText(MsgSurcharge), item.costUnit(), CurrencyUnit, cost));
                    line->note = SurchargePercentNote(costs->materialSurchargePercent);
                }
            }
        }
    }
    cost = StoreCostSlot(record.slots[SlotInsulationCost], cost);
    // Only the split mode takes the header's value from the insulation category; otherwise the
    // header shows the plain cost, which goes on into the material.
    if (head)
        head->value = !split || item.hasDerivedCosts() || item.isFittingRateItem() ? cost : record.costCategory2(CostSellingAll, head);
    return cost;
}

// Prices a facing record by an area in square metres: 4 per area on 2.5 gives 10. Index 0 means no
// facing, and that or a missing record costs 0 and adds no line.
double ItemCostRun::extraMaterialCost(int recordIndex, double area, CostLine* parent, int title) const
{
    const Facing* extra = recordIndex != 0 && materials ? materials->extraRecord(recordIndex, true) : nullptr;
    if (!extra)
        return 0.0;
    const double cost = extra->costPerArea * area;
    if (parent) {
        auto* line = parent->addChild(new CostLine(DictionaryText(title), CountUnit, CurrencyUnit, cost));
        line->note.format("%s %s", DisplayNumber(area).c_str(), CurrentUnits().unitName(UnitCode(SquareMetreUnit)).c_str());
    }
    return cost;
}

// Starts from the unconverted insulation amount, so the price is converted afterwards, while the
// line under parent shows it before that conversion.
double ItemCostRun::insulationExtraCost(CostLine* parent) const
{
    const Insulation& insulation = item.insulation;
    if (!insulation.isSet())
        return 0.0;
    return item.toCostBasis(extraMaterialCost(insulation.facingIndex, squareMetres(insulation.amount), parent, MsgInsulationExtra),
                            false);
}

// Depends on computeArea having stored the area slot, and prices the whole item's area at once
// instead of part by part.
double ItemCostRun::itemExtraCost(CostLine* parent) const
{
    // Slot 1 is on the cost basis already.
    return extraMaterialCost(item.materialExtraRecord, CostSlotAmount(item.attachmentParameters.slots[SlotArea]), parent,
                             MsgItemExtra);
}
