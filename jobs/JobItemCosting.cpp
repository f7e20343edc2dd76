/*
 * Answers costing questions about a job item from three sources: figures already stored in its
 * attachmentParameters, optional services installed in TheJobItemServices, and the database's cost
 * and supplier tables. One choice runs through the money methods: costByMeasure says whether the
 * item is priced by its length or by the piece, and the unit, the basis conversion, the quantity
 * totals and the estimate text all follow it. Separate methods sort the item into a cost class or
 * a cost group and give the dictionary text for it. The comparison at the end decides whether two
 * items would cost the same, leaving at the first difference.
 */
#include "jobs/JobItem.h"

#include "database/Database.h"
#include "database/CostLine.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "items/model/Item.h"
#include "tables/components/ConnectorReference.h"
#include "jobs/JobItemServices.h"
#include "tables/materials/CostTable.h"
#include "tables/materials/SupplierTable.h"

#include <cmath>

namespace {
enum : int {
    MsgCostClassFirst = 3001,     // classes 0 to 6
    MsgCostClassNoSupplier = 3008,
    MsgCostClassFixed = 2268,
    MsgCostClassAlternative = 4451,
    MsgCostGroupExcluded = 1501,
    MsgCostGroupFixed = 2268,
    MsgCostGroupOther = 3009,
    MsgEstimateItem = 239
};
// The two option words of a cost part: net of every mark-up, and the selling price.
constexpr uint32_t NetCostMask = 0xFFFFFF;
// This mask holds all 24 bits of the net mask and four higher ones, so whatever the net cost
// selects, the selling price selects too.
constexpr uint32_t SellingPriceMask = 0xFFFFFFF;
}

namespace {
// Indexes into attachmentParameters.slots. The getters below read these slots directly, so a
// changed number here changes which stored figure they return.
enum : int { CostSlotArea = 1, CostSlotFabricationTime = 4, CostSlotInstallationTime = 6, CostSlotInsulationArea = 8,
             CostSlotTotalWeight = 10 };

// Asks the optional service for a figure. The last argument is the answer when no service is
// installed, so each caller picks a value that is neutral for its use.
double CostFigureOf(const JobItem& item, JobItemCostFigure figure, double without)
{
    auto answer = TheJobItemServices().costFigure;
    return answer ? answer(item, figure) : without;
}
} // namespace

void JobItem::computeCosts(CostLine* parent)
{
    // With no service installed this does nothing, and the cost figures already stored on the item
    // stay as they were.
    if (auto compute = TheJobItemServices().computeCosts)
        compute(*this, parent);
}

double JobItem::addCostLines(uint32_t mask, CostLine* parent)
{
    return JobItemCostLines(*this, mask, parent);
}

// The four cost getters work alike: each reads one cost category (1, 2, 4 or 8) and the flag picks
// the mask, so the net cost and the selling price come from the same stored lines.
double JobItem::materialCost(bool withMarkups) const
{
    return attachmentParameters.costCategory1(withMarkups ? SellingPriceMask : NetCostMask);
}

double JobItem::insulationCost(bool withMarkups) const
{
    return attachmentParameters.costCategory2(withMarkups ? SellingPriceMask : NetCostMask);
}

double JobItem::fabricationCost(bool withMarkups) const
{
    return attachmentParameters.costCategory4(withMarkups ? SellingPriceMask : NetCostMask);
}

double JobItem::installationCost(bool withMarkups) const
{
    return attachmentParameters.costCategory8(withMarkups ? SellingPriceMask : NetCostMask);
}

// This getter and the next four return the slot's stored figure and compute nothing, so they are
// as current as the last update of the slots.
double JobItem::area() const { return attachmentParameters.slots[CostSlotArea].remaining; }
double JobItem::totalWeight() const { return attachmentParameters.slots[CostSlotTotalWeight].remaining; }
double JobItem::insulationArea() const { return attachmentParameters.slots[CostSlotInsulationArea].remaining; }
double JobItem::fabricationTime() const { return attachmentParameters.slots[CostSlotFabricationTime].remaining; }
double JobItem::installationTime() const { return attachmentParameters.slots[CostSlotInstallationTime].remaining; }
double JobItem::cuttingTime() const { return CostFigureOf(*this, JobItemCostFigure::CuttingTime, 0); }
double JobItem::connectorsFabricationTime() const
{
    return CostFigureOf(*this, JobItemCostFigure::ConnectorsFabricationTime, 0);
}
double JobItem::stiffenersFabricationTime() const
{
    return CostFigureOf(*this, JobItemCostFigure::StiffenersFabricationTime, 0);
}
double JobItem::airturnsFabricationTime() const
{
    return CostFigureOf(*this, JobItemCostFigure::AirturnsFabricationTime, 0);
}
double JobItem::supportFabricationTime() const
{
    return CostFigureOf(*this, JobItemCostFigure::SupportFabricationTime, 0);
}
double JobItem::connectorsInstallationTime() const
{
    return CostFigureOf(*this, JobItemCostFigure::ConnectorsInstallationTime, 0);
}
double JobItem::stiffenersInstallationTime() const
{
    return CostFigureOf(*this, JobItemCostFigure::StiffenersInstallationTime, 0);
}
double JobItem::supportInstallationTime() const
{
    return CostFigureOf(*this, JobItemCostFigure::SupportInstallationTime, 0);
}
double JobItem::insulationExtraTime() const { return CostFigureOf(*this, JobItemCostFigure::InsulationExtraTime, 0); }
// Falls back to 1.0 where the times fall back to 0: a factor of 1 leaves a product unchanged,
// while 0 would wipe it out.
double JobItem::difficultyFactor() const { return CostFigureOf(*this, JobItemCostFigure::DifficultyFactor, 1.0); }

int JobItem::costByMeasure() const
{
    // A stored 0 or 1 is an explicit choice and wins. Any other value means undecided, and then
    // the item's pattern decides.
    const int32_t flag = attachmentParameters.byMeasure;
    if (flag == 0 || flag == 1)
        return flag;
    return isMeasuredPattern() ? 1 : 0;
}

int JobItem::decideCostByMeasure()
{
    // Writes the current answer into the flag, which is 0 or 1 from then on, so a later change of
    // pattern no longer alters the basis.
    attachmentParameters.byMeasure = costByMeasure();
    return attachmentParameters.byMeasure;
}

UnitCode JobItem::costUnit() const
{
    return UnitCode(costByMeasure() ? 0x100u : 0x50000u);
}

// Converts an amount between per length and per piece to suit the item's own basis. With a measure
// of 2, a rate of 30 per metre becomes 60 for an item costed by the piece, and 60 per piece
// becomes 30 for one costed by measure.
double JobItem::toCostBasis(double amount, bool amountIsPerMetre) const
{
    const bool byMeasure = costByMeasure() != 0;
    if (amountIsPerMetre == byMeasure)
        return amount;
    // A zero measure gives no ratio to convert with, so the amount is returned as it came; this
    // also keeps the division below from dividing by zero.
    const double metres = measureInLargeUnits();
    if (metres == 0)
        return amount;
    return amountIsPerMetre ? amount * metres : amount / metres;
}

int JobItem::labourApplies(int code) const
{
    // Code 3 applies to every item, code 1 to items that are not excluded from cutting, code 2 to
    // the excluded ones. Any other code gives 0.
    return code == 3 || (code == 1 && !isExcludedFromCutting()) || (code == 2 && isExcludedFromCutting()) ? 1 : 0;
}

bool JobItem::canBeRateItem() const
{
    // These tests come before the table lookup because no table setting can override them.
    if (costState == 2 || !item || (categoryBits & (JobCategoryRunTimeParameters | JobCategoryNonDuct)))
        return false;
    const CostTable* costs = CostsOf(GetDatabase());
    if (!costs)
        return false;
    // Each of the three duct shapes has its own switch in the cost table. Another main category
    // leaves this false and is refused.
    bool allowed = false;
    switch (mainCategory()) {
    case JobCategoryRectangular: allowed = costs->rateItemsRect != 0; break;
    case JobCategoryRound: allowed = costs->rateItemsRound != 0; break;
    case JobCategoryOval: allowed = costs->rateItemsOval != 0; break;
    default: break;
    }
    if (!allowed)
        return false;
    // A measured pattern qualifies at once; another item needs at least one connector and a
    // measure above zero.
    return isMeasuredPattern() || (connectors.count() > 0 && itemObjectMeasure() > 0);
}

double JobItem::fittingEquivalentLength() const
{
    const CostTable* costs = CostsOf(GetDatabase());
    // Position of the shape in the table's parallel arrays of flag, unit and value. It stays -1
    // for other categories, and the test below must catch that before any array is read.
    int index = -1;
    switch (mainCategory()) {
    case JobCategoryRectangular: index = 0; break;
    case JobCategoryRound: index = 1; break;
    case JobCategoryOval: index = 2; break;
    default: break;
    }
    if (!costs || index < 0 || !costs->equivalentLengthFlag[index])
        return 0;
    // A table entry without a unit is read as large length units. The result is in base length
    // units, whatever unit the table used.
    UnitCode unit = costs->equivalentLengthUnit[index];
    if (!unit.isSet())
        unit = UnitCode(LargeLength);
    return CurrentUnits().convert(costs->equivalentLengthValue[index], unit, UnitCode(BaseLength));
}

String JobItem::estimateText() const
{
    String text;
    text.format("%s %s", DictionaryText(MsgEstimateItem), fullName().c_str());
    if (costByMeasure()) {
        const double metres = measureInLargeUnits();
        const String unitName = CurrentUnits().unitName(UnitCode(LargeLength));
        // With a measure of 2.5 and a quantity of 4 this appends the measure, the count and the
        // total as 2.50 x 4 = 10.00, each length followed by the unit name. The cast matches the
        // %i in the format.
        text.appendFormat(" [%1.2f %s x %i = %1.2f %s]", metres, unitName.c_str(), int(quantity), metres * quantity,
                          unitName.c_str());
    } else {
        text.appendFormat(" [x %i]", int(quantity));
    }
    return text;
}

double JobItem::measureInLargeUnits() const
{
    return CurrentUnits().convert(itemMeasure(), UnitCode(BaseLength), UnitCode(LargeLength));
}

double JobItem::quantityCost(double unitAmount) const
{
    // Scales a unit amount to the whole quantity. At 10 per unit, quantity 3 and measure 2, an
    // item costed by measure gives 10 x 3 x 2 = 60, and one costed by the piece gives 30.
    double amount = unitAmount * quantity;
    if (costByMeasure())
        amount *= measureInLargeUnits();
    return amount;
}

double JobItem::unitCost(double total) const
{
    // The inverse of quantityCost: a total of 60 with quantity 3 and measure 2 gives 60 / 6 = 10
    // by measure. If the quantity or the measure is zero, the total comes back undivided.
    double divisor = quantity;
    if (costByMeasure())
        divisor *= measureInLargeUnits();
    return divisor == 0 ? total : total / divisor;
}

int JobItem::costClass() const
{
    // The order matters: exclusion from cutting outranks a fixed cost, and both outrank the shape,
    // so an excluded item with a fixed cost is class 7.
    if (isExcludedFromCutting())
        return 7;
    if (isFixedCostItem())
        return 8;
    // Runs the opposite way to its name: 0 for a measured pattern, 1 for the rest. A round
    // measured run is therefore class 2 and any other round item class 3.
    const int measured = isMeasuredPattern() ? 0 : 1;
    switch (mainCategory()) {
    case JobCategoryRectangular: return measured;
    case JobCategoryRound: return 2 + measured;
    case JobCategoryOval: return 4 + measured;
    case JobCategoryRoundAlternative: return 9;
    default: return 6;
    }
}

String JobItem::costClassText(int costClassValue)
{
    // The texts of classes 0 to 6 are consecutive, so class 5 reads message 3006. Keep the class
    // numbers and the messages in step.
    if (costClassValue >= 0 && costClassValue <= 6)
        return String(DictionaryText(MsgCostClassFirst + costClassValue));
    switch (costClassValue) {
    case 8: return String(DictionaryText(MsgCostClassFixed));
    case 9: return String(DictionaryText(MsgCostClassAlternative));
    // Class 7 ends here with an empty text, because its name depends on the item's supplier;
    // costClassName supplies it.
    default: return String();
    }
}

String JobItem::costClassName(int costClassValue) const
{
    // A negative argument asks for the item's own class.
    if (costClassValue < 0)
        costClassValue = costClass();
    switch (costClassValue) {
    case 7: {
        // Three cases for the supplier: a negative index shows the name stored on the item between
        // asterisks, a positive one is looked up in the table, and index 0 or a missing record
        // gives the text for no supplier.
        if (supplierIndex < 0) {
            String text;
            text.appendFormat("*%s*", supplierName.c_str());
            return text;
        }
        const SupplierTable* suppliers = SuppliersOf(GetDatabase());
        const Supplier* supplier = suppliers && supplierIndex > 0 ? suppliers->recordOrNull(supplierIndex) : nullptr;
        return supplier ? supplier->name : String(DictionaryText(MsgCostClassNoSupplier));
    }
    default: return costClassText(costClassValue);
    }
}

int JobItem::costGroup() const
{
    // Exclusion is tested first here as well, so the groups agree with classes 7 and 8 of
    // costClass; every other class falls in group 0.
    if (isExcludedFromCutting())
        return 1;
    return isFixedCostItem() ? 2 : 0;
}

String JobItem::costGroupName(int group)
{
    switch (group) {
    case 1: return String(DictionaryText(MsgCostGroupExcluded));
    case 2: return String(DictionaryText(MsgCostGroupFixed));
    default: return String(DictionaryText(MsgCostGroupOther));
    }
}

namespace {
bool SameExtraTime(double a, UnitCode unitA, int rateA, double b, UnitCode unitB, int rateB)
{
    // With no extra time on either side, the unit and the rate have no effect on cost and may
    // differ.
    if (a == 0 && b == 0)
        return true;
    return a == b && unitA.equals(unitB) && rateA == rateB;
}

bool SameParameterValues(const std::vector<double>& mine, const std::vector<double>& theirs)
{
    // Extra values at the end of the second list are ignored: {100, 200} matches {100, 200, 50},
    // but not the other way round. The size test also keeps the loop inside the second list.
    if (mine.size() > theirs.size())
        return false;
    for (size_t i = 0; i < mine.size(); ++i)
        if (mine[i] != theirs[i])
            return false;
    return true;
}
} // namespace

// Returns 1 when nothing compared here differs. The tests run from plain fields to stored figures
// and then to geometry, and each one can end the comparison.
int JobItem::hasSameCosting(const JobItem& other, bool compareFactors) const
{
    if (!itemName.equals(other.itemName) || material != other.material || gauge != other.gauge ||
        specificationIndex != other.specificationIndex || !insulation.equals(other.insulation) ||
        itemType != other.itemType || workScope != other.workScope ||
        excludedFromCutting != other.excludedFromCutting)
        return 0;
    if (!hasDerivedCosts() && costState == 1 && other.costState != 1)
        return 0;
    const AttachmentParameters& mine = attachmentParameters;
    const AttachmentParameters& theirs = other.attachmentParameters;
    // Compares the stored flags, not the answers of costByMeasure, so an undecided flag differs
    // from a stored 1 even where both lead to the same basis.
    if (mine.byMeasure != theirs.byMeasure || supplierIndex != other.supplierIndex ||
        supplierItemIndex != other.supplierItemIndex || fabricationTimeIndex != other.fabricationTimeIndex ||
        erectionTimeIndex != other.erectionTimeIndex)
        return 0;
    if (!SameExtraTime(extraErectionTime, extraErectionTimeUnit, mergedIndexB, other.extraErectionTime,
                       other.extraErectionTimeUnit, other.mergedIndexB) ||
        !SameExtraTime(extraFabricationTime, extraFabricationTimeUnit, mergedIndexA, other.extraFabricationTime,
                       other.extraFabricationTimeUnit, other.mergedIndexA))
        return 0;
    const CostTable* costs = CostsOf(GetDatabase());
    // The costIndex counts as a difference only when the cost table says so; without a table it is
    // ignored.
    if (costs && costs->sameCostingComparesDifficulty && costIndex != other.costIndex)
        return 0;
    for (int slot : {0, 7, 3, 5})
        if (std::fabs(mine.slots[slot].remaining - theirs.slots[slot].remaining) > 0.01)
            return 0;
    if (compareFactors) {
        if (mine.extraFlag != theirs.extraFlag || mine.extraAmount != theirs.extraAmount)
            return 0;
        for (int f = 0; f < 4; ++f)
            if (mine.factors[f] != theirs.factors[f])
                return 0;
    }
    // Live patterns are compared when both items have one. If either lacks its item, the stored
    // pattern number and parameter values at the end decide.
    if (item && other.item) {
        if (item->patternNumber != other.item->patternNumber)
            return 0;
        if (!isMeasuredPattern())
            return SameParameterValues(parameterValues, other.parameterValues) ? 1 : 0;
        // Measured runs are compared by the end size of their first connectors, and their
        // parameter values are left out. If just one side has a first connector they differ; if
        // neither has, they match.
        const ConnectorReference* first = connectors.at(0);
        const ConnectorReference* otherFirst = other.connectors.at(0);
        if (!first || !otherFirst)
            return first == otherFirst ? 1 : 0;
        return first->endWidth == otherFirst->endWidth && first->endDepth == otherFirst->endDepth ? 1 : 0;
    }
    return patternNumber == other.patternNumber && SameParameterValues(parameterValues, other.parameterValues) ? 1
                                                                                                                : 0;
}
