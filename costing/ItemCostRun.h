#pragma once
// The costing of one job item: the thirteen slots of its cost record from its parts, insulation,
// attachments, time tables and the cost table, and on request the breakdown as cost lines. The job item's
// own computeCosts and addCostLines reach it through the job item services that InstallJobItemCosting
// fills at start-up.
//
// Slots: 0 material, 1 costed area, 2 parts weight, 3 fabrication cost, 4 fabrication time, 5 installation
// cost, 6 installation time, 7 insulation cost, 8 insulation area, 9 insulation weight, 10 total weight,
// 11 the item's extra material, 12 the insulation's extra material. Money per cost unit (a piece, or a
// metre for items costed by measure), areas in m² (ft²), weights in kg (lb), times in minutes.
//
// Costing never fails: a missing record contributes 0 and no line, and no division by a zero measure,
// quantity, rate or speed reaches a slot.

#include "database/UnitCode.h"
#include "tables/components/AttachmentParameters.h"
#include "foundation/String.h"

#include <cstdint>

class CostLine;
class CostTable;
class JobItem;
class JobPart;
class MaterialTable;
class Size;
class TimeRecord;

enum : int {
    SlotMaterial = 0, SlotArea = 1, SlotPartsWeight = 2, SlotFabricationCost = 3, SlotFabricationTime = 4,
    SlotInstallationCost = 5, SlotInstallationTime = 6, SlotInsulationCost = 7, SlotInsulationArea = 8,
    SlotInsulationWeight = 9, SlotTotalWeight = 10, SlotItemExtra = 11, SlotInsulationExtra = 12
};

// The option words of addCostLines.
enum : uint32_t {
    CostPartMaterial = 0x1, CostPartInsulation = 0x2, CostPartFabrication = 0x4, CostPartInstallation = 0x8,
    CostNetAll = 0xFFFFFF, CostSellingAll = 0xFFFFFFF, CostNetNoInstallation = 0xFFFFF7,
    CostSellingNoInstallation = 0xFFFFFF7
};

// A slot's amount as costing uses it: what the user typed when locked, else what was computed.
inline double CostSlotAmount(const AttachmentParameter& slot)
{
    return slot.locked ? slot.value : slot.remaining;
}

// The hourly rate of the cost table's fabrication (installation) rate at a 0-based index; 0 when none.
double FabricationRate(int index);
double InstallationRate(int index);

class ItemCostRun {
public:
    explicit ItemCostRun(JobItem& item);

    // --- the whole item
    void computeCosts(CostLine* parent);
    double addCostLines(uint32_t mask, CostLine* parent);

    // --- material and insulation
    double costedArea(double area, const Size& size, int count) const;
    double partCostedArea(int index) const;
    double computeArea();
    double computePartsWeight(CostLine* parent);
    double computeInsulationArea();
    double computeInsulationWeight();
    double computeTotalWeight();
    double baseMaterialCost(CostLine* parent);
    double supplierPrice(CostLine* parent);
    double weightBandPrice(double quantity) const;
    double surchargeOn(double amount) const;
    double materialSurcharge() const;
    double computeMaterialCost(CostLine* parent);
    double computeInsulationCost(CostLine* parent);
    double extraMaterialCost(int recordIndex, double area, CostLine* parent, int title) const;
    double insulationExtraCost(CostLine* parent) const;
    double itemExtraCost(CostLine* parent) const;

    // --- labour
    double computeFabricationTime();
    double computeFabricationCost(CostLine* parent);
    double computeInstallationTime();
    double computeInstallationCost(CostLine* parent);
    double timeTableFabricationCost(CostLine* parent) const;
    double timeTableInstallationCost(CostLine* parent) const;
    double cuttingTime() const;
    double cuttingCost(CostLine* parent) const;
    double insulationFabricationTime() const;
    double insulationFabricationCost(CostLine* parent) const;
    double insulationInstallationTime() const;
    double insulationInstallationCost(CostLine* parent) const;
    double insulationExtraTime() const;
    double itemExtraTime() const;
    double extraLabourCost(int recordIndex, double area, CostLine* parent, int title) const;
    double insulationExtraLabourCost(CostLine* parent) const;
    double itemExtraLabourCost(CostLine* parent) const;
    double extraFabricationTime() const;
    double extraInstallationTime() const;
    double difficultyFactor() const;

    // --- attachments (ItemAttachmentCosts.cpp)
    double attachmentsMaterialCost(CostLine* parent) const;
    double attachmentsWeight(CostLine* parent) const;
    double attachmentsFabricationTime() const;
    double attachmentsFabricationCost(CostLine* parent) const;
    double attachmentsInstallationTime() const;
    double attachmentsInstallationCost(CostLine* parent) const;
    // One kind's sum of one cost part (kinds and parts as AttachmentKind and AttachmentPart name them).
    double attachmentSum(int kind, int part, CostLine* parent) const;

private:
    double timeTableCost(const TimeRecord* record, bool installation, CostLine* parent) const;
    double timeTableTime(const TimeRecord* record, bool installation) const;
    // The header line of a cost part under parent (none without a parent).
    CostLine* header(CostLine* parent, int title) const;
    double fixedRateTime(double cost, double rate) const;
    double squareMetres(double areaInBaseUnits) const;
    double baseArea(double squareMetres) const;
    bool bandByWeightWithExtras() const;

    JobItem& item;
    const CostTable* costs;        // null without a cost table: no settings, no rates
    const MaterialTable* materials;
};

// Fills the job item services with the costing. Part of the start-up.
void InstallJobItemCosting();
