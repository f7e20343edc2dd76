// Labour of a job item: fabrication and installation times and costs from the time tables, the cutting,
// the insulation, the extra material records, the attachments and the extra times typed on the item. A
// cost is always the hourly rate times the minutes over 60.

#include "costing/ItemCostRun.h"

#include "database/CostLine.h"
#include "database/Database.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "tables/materials/CostTable.h"
#include "tables/materials/Facing.h"
#include "tables/materials/Gauge.h"
#include "tables/materials/MaterialTable.h"
#include "tables/materials/TimeTable.h"

namespace {

enum : int {
    MsgFabricationHeader = 2714,
    MsgInstallationHeader = 2717,
    MsgSubtotalLabour = 3075,
    MsgFixedFabrication = 3222,
    MsgLayer = 3293,
    MsgCutting = 3509,
    MsgFabricationTable = 3525,
    MsgExtraFabrication = 3526,
    MsgInstallationTable = 3527,
    MsgExtraInstallation = 3528,
    MsgInsulationExtraLabour = 4170,
    MsgItemExtraLabour = 4171,
    MsgDifficulty = 4508,
    MsgInsulationFabrication = 4697,
    MsgInsulationInstallation = 4698
};

// Held as a literal by the program, in the Windows code page's guillemets.
constexpr const char* FixedInstallationTitle = "\xAB" "Fixed Installation Cost" "\xBB";

// These codes go into the cost lines and the unit conversions below. Times are converted to
// MinutesUnit before they reach LabourCost, which expects minutes.
constexpr uint32_t LabourCountUnit = 0x50000;
constexpr uint32_t LabourCurrencyUnit = 0x40000;
constexpr uint32_t SecondsUnit = 0x20000;
constexpr uint32_t MinutesUnit = 0x20100;

// Rates are per hour and times in minutes, so 25 minutes at a rate of 48 cost 48 * 25 / 60 = 20.
// Nothing is rounded here.
double LabourCost(double rate, double minutes)
{
    return rate * minutes / 60.0;
}

// The line of one labour amount with its minutes and rate.
void AddLabourLine(CostLine* parent, const char* title, double cost, double minutes, double rate)
{
    // A null parent means that only the amount is wanted. Checking it here lets the callers pass
    // their parent on untested.
    if (!parent)
        return;
    auto* line = parent->addChild(new CostLine(title, LabourCountUnit, LabourCurrencyUnit, cost));
    line->note = CostLine::labourNote(minutes, rate);
}

// Null when there is no material table or no insulation is set on the item. The insulation methods
// below all read null as no labour, so they need no checks of their own for these cases.
const Gauge* InsulationGauge(const MaterialTable* materials, const Insulation& insulation)
{
    if (!materials || !insulation.isSet())
        return nullptr;
    return materials->gauge(insulation.materialIndex, insulation.gaugeIndex);
}

} // namespace

// Multiplies installation labour only; the fabrication paths use 1.0 instead. Without a cost table
// or a record for the item's costIndex it is the neutral 1.0, not 0, because 0 would wipe out the
// installation time.
double ItemCostRun::difficultyFactor() const
{
    if (!costs)
        return 1.0;
    const CostRecord* record = const_cast<CostTable*>(costs)->record(item.costIndex, false);
    return record ? record->factor : 1.0;
}

// The inverse of LabourCost, used when the user typed a cost and the time has to follow from it: a
// cost of 40 at a rate of 48 gives 40 / 48 * 60 = 50 minutes. A rate of 0 gives no time instead of
// a division by zero.
double ItemCostRun::fixedRateTime(double cost, double rate) const
{
    return rate != 0 ? cost / rate * 60.0 : 0.0;
}

// The minutes of the whole record at once, where timeTableCost goes layer by layer because each
// layer has its own rate. For installation the difficulty is applied before the change to the cost
// basis: 20 minutes at a factor of 1.5 become 30, and toCostBasis then receives 30 together with
// the record's perMeasure setting.
double ItemCostRun::timeTableTime(const TimeRecord* record, bool installation) const
{
    if (!record)
        return 0.0;
    double minutes = record->timeFor(item);
    const double factor = installation ? difficultyFactor() : 1.0;
    if (factor != 1.0)
        minutes *= factor;
    return item.toCostBasis(minutes, record->perMeasure != 0);
}

// Prices each layer of the matching cell at that layer's own rate and adds them up. With a parent
// it also builds one line for the table and, below it, one for each layer that has time.
double ItemCostRun::timeTableCost(const TimeRecord* record, bool installation, CostLine* parent) const
{
    const int slot = installation ? SlotInstallationCost : SlotFabricationCost;
    // The compute methods return before they get here when the slot is locked. The test matters to
    // direct callers of the two public wrappers, who get 0 and no line for a cost the user typed.
    if (!record || item.attachmentParameters.slots[slot].locked)
        return 0.0;
    // Added before the cell is looked up, so a record without a cell for this item still shows its
    // name, with an amount of 0.
    CostLine* line = parent ? parent->addChild(new CostLine(DictionaryText(installation ? MsgInstallationTable : MsgFabricationTable),
                                                            item.costUnit(), LabourCurrencyUnit))
                            : nullptr;
    if (line)
        line->note = record->name;
    double sum = 0;
    int column = 0;
    int row = 0;
    if (record->findCell(item, column, row)) {
        // Read from the slot, not recomputed, so the parts weight must be up to date before labour
        // is costed. A weight typed by the user takes precedence here too.
        const double weight = record->isRateRecord() ? CostSlotAmount(item.attachmentParameters.slots[SlotPartsWeight]) : 0.0;
        const double factor = installation ? difficultyFactor() : 1.0;
        // The cap keeps layer within Layers when it indexes appliesTo and layerRates, however many
        // layers the values hold.
        const int layers = std::min(record->values.layerCount(), int(TimeRecord::Layers));
        for (int layer = 0; layer < layers; ++layer) {
            // In a rate record a weight of 120 and a cell value of 40 give 120 / 40 = 3 minutes.
            // In other records the cell value is already the minutes.
            const double value = record->cellValue(column, row, layer);
            // A rate layer gives weight per time: its time is the weight over it, none for a rate of 0.
            double minutes = record->isRateRecord() ? (value != 0 ? weight / value : 0.0) : value;
            if (!item.labourApplies(record->appliesTo[layer]))
                continue;
            // Scaling the minutes rather than the cost makes the difficulty show in the line's
            // note as well as in the amount.
            if (factor != 1.0)
                minutes *= factor;
            const double rate = installation ? InstallationRate(record->layerRates[layer]) : FabricationRate(record->layerRates[layer]);
            const double cost = LabourCost(rate, minutes);
            // Only the sum is brought to the cost basis. The layer's line keeps the cost as
            // calculated from its own minutes and rate, so that its note explains its amount.
            sum += item.toCostBasis(cost, record->perMeasure != 0);
            if (line && minutes != 0) {
                String title;
                title.format("%s %i", DictionaryText(MsgLayer), layer + 1);
                auto* layerLine = line->addChild(new CostLine(title.c_str(), UnitCode(record->perMeasure ? 0x100u : LabourCountUnit),
                                                              LabourCurrencyUnit, cost));
                layerLine->note = CostLine::labourNote(minutes, rate);
                // The minutes in the note already contain the factor; it is appended to show where
                // they come from.
                if (installation && factor != 1.0) {
                    String number;
                    number.setFixed(factor, 0, 4);
                    layerLine->note.appendFormat(" *%s %s", DictionaryText(MsgDifficulty), number.c_str());
                }
            }
        }
    }
    // The line had to exist before its layers could be added, so its amount is filled in last.
    if (line)
        line->value = sum;
    return sum;
}

// A missing table or record becomes a null record, which timeTableCost turns into 0 without a
// line.
double ItemCostRun::timeTableFabricationCost(CostLine* parent) const
{
    const TimeTable* table = FabricationTimesOf(GetDatabase());
    return timeTableCost(table ? table->recordOrNull(item.fabricationTimeIndex) : nullptr, false, parent);
}

double ItemCostRun::timeTableInstallationCost(CostLine* parent) const
{
    const TimeTable* table = InstallationTimesOf(GetDatabase());
    return timeTableCost(table ? table->recordOrNull(item.erectionTimeIndex) : nullptr, true, parent);
}

// Adds up the cutting seconds of the nestable parts, each multiplied by its number per item, then
// converts the total to minutes and to the cost basis. The cost table decides whether the seconds
// come from path lengths and speeds or from the part's own estimate for the current machine. It
// does not look at cuttingCostEnabled; its callers here do.
double ItemCostRun::cuttingTime() const
{
    if (!costs)
        return 0.0;
    double seconds = 0;
    for (const JobPart* part : item.parts) {
        if (!part || !part->isNestable())
            continue;
        const int count = part->perItem;
        if (costs->cuttingTimeFromLengths) {
            double travel = 0;
            double cut = 0;
            // Travel and cut are kept apart because each has its own speed. Speeds are lengths per
            // minute, hence the 60: two parts with a cut length of 3000 at a speed of 1500 take 2
            // * 3000 * 60 / 1500 = 240 seconds, which is 4 minutes.
            part->travelAndCutLength(travel, cut);
            // A speed of 0 leaves its length out rather than dividing by it.
            if (costs->cuttingSpeed != 0)
                seconds += count * cut * 60.0 / costs->cuttingSpeed;
            if (costs->travelSpeed != 0)
                seconds += count * travel * 60.0 / costs->travelSpeed;
        } else {
            seconds += count * part->estimateCutTime(GetDatabase().currentMachine());
        }
    }
    return item.toCostBasis(CurrentUnits().convert(seconds, UnitCode(SecondsUnit), UnitCode(MinutesUnit)), false);
}

// The minutes from cuttingTime are already in the cost basis, so the cost must not go through
// toCostBasis again.
double ItemCostRun::cuttingCost(CostLine* parent) const
{
    if (!costs || !costs->cuttingCostEnabled)
        return 0.0;
    const double minutes = cuttingTime();
    const double rate = FabricationRate(costs->cuttingRateIndex);
    const double cost = LabourCost(rate, minutes);
    if (cost != 0)
        AddLabourLine(parent, DictionaryText(MsgCutting), cost, minutes, rate);
    return cost;
}

// labourTime1 is minutes per square metre, so the insulation amount is converted first: 12 m² at 5
// minutes each give 60 minutes before the cost basis is applied. Installation does the same with
// labourTime2.
double ItemCostRun::insulationFabricationTime() const
{
    const Gauge* gauge = InsulationGauge(materials, item.insulation);
    if (!gauge)
        return 0.0;
    return item.toCostBasis(squareMetres(item.insulation.amount) * gauge->labourTime1, false);
}

double ItemCostRun::insulationFabricationCost(CostLine* parent) const
{
    const Gauge* gauge = InsulationGauge(materials, item.insulation);
    const double minutes = gauge ? squareMetres(item.insulation.amount) * gauge->labourTime1 : 0.0;
    // Also covers the missing gauge, whose minutes are 0. Without this return the next line would
    // read the rate through a null pointer.
    if (minutes == 0)
        return 0.0;
    const double rate = FabricationRate(gauge->labourRate1);
    const double cost = LabourCost(rate, minutes);
    // The line shows the minutes and cost of the insulation as a whole, while the returned amount
    // is in the cost basis.
    AddLabourLine(parent, DictionaryText(MsgInsulationFabrication), cost, minutes, rate);
    return item.toCostBasis(cost, false);
}

double ItemCostRun::insulationInstallationTime() const
{
    const Gauge* gauge = InsulationGauge(materials, item.insulation);
    if (!gauge)
        return 0.0;
    return item.toCostBasis(squareMetres(item.insulation.amount) * gauge->labourTime2, false);
}

double ItemCostRun::insulationInstallationCost(CostLine* parent) const
{
    const Gauge* gauge = InsulationGauge(materials, item.insulation);
    const double minutes = gauge ? squareMetres(item.insulation.amount) * gauge->labourTime2 : 0.0;
    // As in fabrication, this return protects the gauge access below from a null gauge.
    if (minutes == 0)
        return 0.0;
    const double rate = InstallationRate(gauge->labourRate2);
    const double cost = LabourCost(rate, minutes);
    AddLabourLine(parent, DictionaryText(MsgInsulationInstallation), cost, minutes, rate);
    return item.toCostBasis(cost, false);
}

// Shared by the insulation's and the item's extra material. Index 0 means no extra record. The
// area must be in the unit that timePerArea counts in, and the result is not converted to the cost
// basis; a caller that needs this does it itself. Even extra labour is priced at a fabrication
// rate.
double ItemCostRun::extraLabourCost(int recordIndex, double area, CostLine* parent, int title) const
{
    const Facing* extra = recordIndex != 0 && materials ? materials->extraRecord(recordIndex, true) : nullptr;
    if (!extra)
        return 0.0;
    const double minutes = extra->timePerArea * area;
    const double rate = FabricationRate(extra->rate);
    const double cost = LabourCost(rate, minutes);
    AddLabourLine(parent, DictionaryText(title), cost, minutes, rate);
    return cost;
}

// Must use the same record and area as insulationExtraLabourCost, or the time and the cost of the
// same work drift apart.
double ItemCostRun::insulationExtraTime() const
{
    const Insulation& insulation = item.insulation;
    const Facing* extra =
        insulation.isSet() && insulation.facingIndex != 0 && materials ? materials->extraRecord(insulation.facingIndex, true) : nullptr;
    return extra ? item.toCostBasis(extra->timePerArea * squareMetres(insulation.amount), false) : 0.0;
}

double ItemCostRun::insulationExtraLabourCost(CostLine* parent) const
{
    const Insulation& insulation = item.insulation;
    if (!insulation.isSet())
        return 0.0;
    return item.toCostBasis(
        extraLabourCost(insulation.facingIndex, squareMetres(insulation.amount), parent, MsgInsulationExtraLabour), false);
}

// Works from the costed area slot, so that slot has to be filled first; an area typed by the user
// takes precedence over the computed one.
double ItemCostRun::itemExtraTime() const
{
    const Facing* extra =
        item.materialExtraRecord != 0 && materials ? materials->extraRecord(item.materialExtraRecord, true) : nullptr;
    return extra ? extra->timePerArea * CostSlotAmount(item.attachmentParameters.slots[SlotArea]) : 0.0;
}

double ItemCostRun::itemExtraLabourCost(CostLine* parent) const
{
    return extraLabourCost(item.materialExtraRecord, CostSlotAmount(item.attachmentParameters.slots[SlotArea]), parent,
                           MsgItemExtraLabour);
}

// The time is stored with the unit the user chose, so 1.5 entered in hours becomes 90 minutes
// before the cost basis is applied.
double ItemCostRun::extraFabricationTime() const
{
    const double minutes = CurrentUnits().convert(item.extraFabricationTime, item.extraFabricationTimeUnit, UnitCode(MinutesUnit));
    return item.toCostBasis(minutes, false);
}

double ItemCostRun::extraInstallationTime() const
{
    const double minutes = CurrentUnits().convert(item.extraErectionTime, item.extraErectionTimeUnit, UnitCode(MinutesUnit));
    return item.toCostBasis(minutes, false);
}

// Adds up the minutes of the same sources that computeFabricationCost prices; a source added to
// one belongs in the other too. An item without fabrication, or with a fixed cost, gets 0 minutes.
// The slot is set in every case, and reading it back through CostSlotAmount lets a typed time win
// over the computed one.
double ItemCostRun::computeFabricationTime()
{
    AttachmentParameters& record = item.attachmentParameters;
    double minutes = 0;
    if (item.includesFabrication() && !item.isFixedCostItem()) {
        const AttachmentParameter& cost = record.slots[SlotFabricationCost];
        if (cost.locked) {
            // A typed cost says nothing about layers or attachments, so the time is worked back
            // from it with the first fabrication rate.
            minutes = fixedRateTime(cost.value, FabricationRate(0));
        } else {
            const TimeTable* table = FabricationTimesOf(GetDatabase());
            minutes = timeTableTime(table ? table->recordOrNull(item.fabricationTimeIndex) : nullptr, false);
            // The switch is tested here because cuttingTime ignores it; otherwise time would be
            // counted for cutting that cuttingCost leaves out.
            if (costs && costs->cuttingCostEnabled)
                minutes += cuttingTime();
            minutes += insulationExtraTime() + attachmentsFabricationTime() + extraFabricationTime() +
                       insulationFabricationTime();
        }
    }
    record.slots[SlotFabricationTime].set(minutes);
    return CostSlotAmount(record.slots[SlotFabricationTime]);
}

// The installation counterpart of computeFabricationTime, with the difficulty factor applied to
// the table's time. Cutting and extra material add nothing here, as they count as fabrication.
double ItemCostRun::computeInstallationTime()
{
    AttachmentParameters& record = item.attachmentParameters;
    double minutes = 0;
    if (item.includesErection() && !item.isFixedCostItem()) {
        const AttachmentParameter& cost = record.slots[SlotInstallationCost];
        if (cost.locked) {
            minutes = fixedRateTime(cost.value, InstallationRate(0));
        } else {
            const TimeTable* table = InstallationTimesOf(GetDatabase());
            minutes = timeTableTime(table ? table->recordOrNull(item.erectionTimeIndex) : nullptr, true);
            minutes += attachmentsInstallationTime() + extraInstallationTime() + insulationInstallationTime();
        }
    }
    record.slots[SlotInstallationTime].set(minutes);
    return CostSlotAmount(record.slots[SlotInstallationTime]);
}

// Fills the fabrication cost slot and, with a parent, the breakdown below a header line. A typed
// cost replaces the whole calculation and appears as a single fixed line. The returned amount is
// the net one, whatever the header shows.
double ItemCostRun::computeFabricationCost(CostLine* parent)
{
    AttachmentParameters& record = item.attachmentParameters;
    AttachmentParameter& slot = record.slots[SlotFabricationCost];
    if (!item.includesFabrication() || item.isFixedCostItem()) {
        slot.set(0);
        return CostSlotAmount(slot);
    }
    // Without a parent head is null, and the helpers below then calculate without adding lines.
    CostLine* head = header(parent, MsgFabricationHeader);
    if (slot.locked) {
        if (head) {
            head->addChild(new CostLine(DictionaryText(MsgFixedFabrication), item.costUnit(), LabourCurrencyUnit, slot.value));
            head->value = slot.value;
        }
        return slot.value;
    }
    double amount = timeTableFabricationCost(head);
    amount += insulationExtraLabourCost(head);
    amount += attachmentsFabricationCost(head);
    amount += insulationFabricationCost(head);
    // These minutes are already in the cost basis, so their cost is added as it stands.
    const double extraMinutes = extraFabricationTime();
    const double extraRate = FabricationRate(item.mergedIndexA);
    const double extraCost = LabourCost(extraRate, extraMinutes);
    if (extraCost != 0)
        AddLabourLine(head, DictionaryText(MsgExtraFabrication), extraCost, extraMinutes, extraRate);
    amount += extraCost;
    amount += cuttingCost(head);
    // Stored before the header is filled in, because costCategory4 is asked of this same record.
    slot.set(amount);
    if (head) {
        head->addChild(new CostLine(DictionaryText(MsgSubtotalLabour), item.costUnit(), LabourCurrencyUnit, amount));
        // Items with derived costs and fitting rate items show the net amount in the header; the
        // others show what costCategory4 returns for the selling options. The slot and the return
        // value stay net in both cases.
        head->value = item.hasDerivedCosts() || item.isFittingRateItem() ? amount : record.costCategory4(CostSellingAll, head);
    }
    return amount;
}

// Runs like computeFabricationCost with the installation tables, rates and slot, and has no
// cutting or extra material to add.
double ItemCostRun::computeInstallationCost(CostLine* parent)
{
    AttachmentParameters& record = item.attachmentParameters;
    AttachmentParameter& slot = record.slots[SlotInstallationCost];
    if (!item.includesErection() || item.isFixedCostItem()) {
        slot.set(0);
        return CostSlotAmount(slot);
    }
    CostLine* head = header(parent, MsgInstallationHeader);
    if (slot.locked) {
        if (head) {
            head->addChild(new CostLine(FixedInstallationTitle, item.costUnit(), LabourCurrencyUnit, slot.value));
            head->value = slot.value;
        }
        return slot.value;
    }
    double amount = timeTableInstallationCost(head);
    amount += attachmentsInstallationCost(head);
    amount += insulationInstallationCost(head);
    const double extraMinutes = extraInstallationTime();
    const double extraRate = InstallationRate(item.mergedIndexB);
    const double extraCost = LabourCost(extraRate, extraMinutes);
    if (extraCost != 0)
        AddLabourLine(head, DictionaryText(MsgExtraInstallation), extraCost, extraMinutes, extraRate);
    amount += extraCost;
    // Set before costCategory8 is called on the record, as for fabrication.
    slot.set(amount);
    if (head) {
        head->addChild(new CostLine(DictionaryText(MsgSubtotalLabour), item.costUnit(), LabourCurrencyUnit, amount));
        head->value = item.hasDerivedCosts() || item.isFittingRateItem() ? amount : record.costCategory8(CostSellingAll, head);
    }
    return amount;
}
