#pragma once
// What the job item asks of costing, which joins later: the job item's cost lines, its quantity cost, the
// material amount of a part shape and a refresh of its supply and fabrication values. Costing installs its
// handlers at start-up; until then a job item costs nothing (every answer 0).

#include "foundation/String.h"

#include <cstdint>

class CostLine;
class Extent;
class JobItem;

// The cost figures computed on demand rather than kept in the cost record.
enum class JobItemCostFigure : int {
    CuttingTime, ConnectorsFabricationTime, StiffenersFabricationTime, AirturnsFabricationTime,
    SupportFabricationTime, ConnectorsInstallationTime, StiffenersInstallationTime, SupportInstallationTime,
    InsulationExtraTime, DifficultyFactor
};

struct JobItemServices {
    // Every slot of the item's cost record computed again, the breakdown under line when one is given.
    void (*computeCosts)(JobItem& item, CostLine* line) = nullptr;
    // One figure of the item (minutes, or the factor), computed without storing anything.
    double (*costFigure)(const JobItem& item, JobItemCostFigure figure) = nullptr;
    // The sum of the cost lines of the kinds in mask, added under line when one is given.
    double (*addCostLines)(JobItem& item, uint32_t mask, CostLine* line) = nullptr;
    // value times the item's quantity (and its measure when costed by measure).
    double (*quantityCost)(const JobItem& item, double value) = nullptr;
    // The material amount of one part shape: its area, extent box and quantity by the cost settings.
    double (*materialAmount)(const JobItem& item, double area, const Extent& extent, int quantity) = nullptr;
    // The supply and fabrication values taken again (before the cost set-up is checked).
    void (*refreshCostValues)(JobItem& item) = nullptr;
};
JobItemServices& TheJobItemServices();

// The answers through the services, 0 without them.
double JobItemCostLines(JobItem& item, uint32_t mask, CostLine* line);
double JobItemQuantityCost(const JobItem& item, double value);
double JobItemMaterialAmount(const JobItem& item, double area, const Extent& extent, int quantity);
