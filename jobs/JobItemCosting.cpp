#include "jobs/JobItem.h"

#include "database/Database.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "tables/materials/SupplierTable.h"

namespace {
enum : int {
    MsgCostClassFirst = 3001,     // classes 0 to 6
    MsgCostClassNoSupplier = 3008,
    MsgCostClassFixed = 2268,
    MsgCostClassAlternative = 4451,
    MsgCostGroupExcluded = 1501,
    MsgCostGroupFixed = 2268,
    MsgCostGroupOther = 3009
};
}

// The costing engine fills these; until it does a job item has no computed amounts.
double JobItem::area() const { return 0; }
double JobItem::totalWeight() const { return 0; }
double JobItem::insulationArea() const { return 0; }
double JobItem::cuttingTime() const { return 0; }
double JobItem::fabricationTime() const { return 0; }
double JobItem::installationTime() const { return 0; }
double JobItem::connectorsFabricationTime() const { return 0; }
double JobItem::stiffenersFabricationTime() const { return 0; }
double JobItem::airturnsFabricationTime() const { return 0; }
double JobItem::supportFabricationTime() const { return 0; }
double JobItem::connectorsInstallationTime() const { return 0; }
double JobItem::stiffenersInstallationTime() const { return 0; }
double JobItem::supportInstallationTime() const { return 0; }
double JobItem::insulationExtraTime() const { return 0; }

double JobItem::measureInLargeUnits() const
{
    return CurrentUnits().convert(itemMeasure(), UnitCode(BaseLength), UnitCode(LargeLength));
}

double JobItem::quantityCost(double unitAmount) const
{
    double amount = unitAmount * quantity;
    if (costByMeasure())
        amount *= measureInLargeUnits();
    return amount;
}

double JobItem::unitCost(double total) const
{
    double divisor = quantity;
    if (costByMeasure())
        divisor *= measureInLargeUnits();
    return divisor == 0 ? total : total / divisor;
}

int JobItem::costClass() const
{
    if (isExcludedFromCutting())
        return 7;
    if (isFixedCostItem())
        return 8;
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
    if (costClassValue >= 0 && costClassValue <= 6)
        return String(DictionaryText(MsgCostClassFirst + costClassValue));
    switch (costClassValue) {
    case 8: return String(DictionaryText(MsgCostClassFixed));
    case 9: return String(DictionaryText(MsgCostClassAlternative));
    default: return String();
    }
}

String JobItem::costClassName(int costClassValue) const
{
    if (costClassValue < 0)
        costClassValue = costClass();
    switch (costClassValue) {
    case 7: {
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
