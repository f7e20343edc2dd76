// The job item's costing seam filled at start-up: the job item asks through it for its costs, so that the
// job, its windows and the report fields need not know the costing.

#include "costing/ItemCostRun.h"
#include "costing/ReferenceCosts.h"

#include "foundation/Point3.h"
#include "jobs/JobItem.h"
#include "jobs/JobItemServices.h"

namespace {

// The figures below only read the item; a run is made on it all the same, as every costing operation is
// a member of the run.
ItemCostRun ReadingRun(const JobItem& item)
{
    return ItemCostRun(const_cast<JobItem&>(item));
}

double CostFigure(const JobItem& item, JobItemCostFigure figure)
{
    const ItemCostRun run = ReadingRun(item);
    switch (figure) {
    case JobItemCostFigure::CuttingTime: return run.cuttingTime();
    case JobItemCostFigure::ConnectorsFabricationTime:
        return run.attachmentSum(AttachmentConnectors, AttachmentFabricationTime, nullptr);
    case JobItemCostFigure::StiffenersFabricationTime:
        return run.attachmentSum(AttachmentStiffeners, AttachmentFabricationTime, nullptr);
    case JobItemCostFigure::AirturnsFabricationTime:
        return run.attachmentSum(AttachmentAirturns, AttachmentFabricationTime, nullptr);
    case JobItemCostFigure::SupportFabricationTime:
        return run.attachmentSum(AttachmentSupports, AttachmentFabricationTime, nullptr);
    case JobItemCostFigure::ConnectorsInstallationTime:
        return run.attachmentSum(AttachmentConnectors, AttachmentInstallationTime, nullptr);
    case JobItemCostFigure::StiffenersInstallationTime:
        return run.attachmentSum(AttachmentStiffeners, AttachmentInstallationTime, nullptr);
    case JobItemCostFigure::SupportInstallationTime:
        return run.attachmentSum(AttachmentSupports, AttachmentInstallationTime, nullptr);
    case JobItemCostFigure::InsulationExtraTime: return run.insulationExtraTime();
    case JobItemCostFigure::DifficultyFactor: return run.difficultyFactor();
    }
    return 0.0;
}

} // namespace

void InstallJobItemCosting()
{
    JobItemServices& services = TheJobItemServices();
    services.computeCosts = [](JobItem& item, CostLine* line) { ItemCostRun(item).computeCosts(line); };
    services.addCostLines = [](JobItem& item, uint32_t mask, CostLine* line) {
        return ItemCostRun(item).addCostLines(mask, line);
    };
    services.quantityCost = [](const JobItem& item, double value) { return item.quantityCost(value); };
    services.materialAmount = [](const JobItem& item, double area, const Extent& extent, int quantity) {
        return ReadingRun(item).costedArea(area, extent.size(), quantity);
    };
    services.costFigure = &CostFigure;
}
