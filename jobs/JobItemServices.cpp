#include "jobs/JobItemServices.h"

JobItemServices& TheJobItemServices()
{
    static JobItemServices services;
    return services;
}

double JobItemCostLines(JobItem& item, uint32_t mask, CostLine* line)
{
    auto costLines = TheJobItemServices().addCostLines;
    return costLines ? costLines(item, mask, line) : 0;
}

double JobItemQuantityCost(const JobItem& item, double value)
{
    auto quantityCost = TheJobItemServices().quantityCost;
    return quantityCost ? quantityCost(item, value) : 0;
}

double JobItemMaterialAmount(const JobItem& item, double area, const Extent& extent, int quantity)
{
    auto amount = TheJobItemServices().materialAmount;
    return amount ? amount(item, area, extent, quantity) : 0;
}
