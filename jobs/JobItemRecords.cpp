// The job item's references into the database: turned into names before writing and back into indices
// after reading, and carried into another database by a merger.

#include "jobs/JobItem.h"

#include "database/Database.h"
#include "database/DatabaseMerger.h"
#include "foundation/Dictionary.h"
#include "geometry/Part.h"
#include "items/model/Item.h"
#include "items/model/Option.h"
#include "jobs/JobPart.h"
#include "jobs/ValueHistory.h"
#include "tables/components/AirturnReference.h"
#include "tables/components/Ancillary.h"
#include "tables/components/AncillaryReference.h"
#include "tables/components/ConnectorReference.h"
#include "tables/components/DamperReference.h"
#include "tables/components/SeamReference.h"
#include "tables/components/SilencerReference.h"
#include "tables/components/SplitterReference.h"
#include "tables/components/StiffenerReference.h"
#include "tables/components/SupportReference.h"
#include "tables/further/SpecTable.h"
#include "tables/materials/CostTable.h"
#include "tables/materials/SupplierItem.h"
#include "tables/materials/SupplierTable.h"
#include "tables/materials/TimeTable.h"

namespace {

// The specification's name that stands for none.
constexpr int MessageNoSpecification = 162;
// Service codes below this are built in and never remapped.
constexpr int32_t FirstUserServiceCode = 100;

// Direction 1's rule for a record that is not there: the stored name stays only for an index that
// already stands for a name not found.
void KeepNameOf(String& name, bool found, const String& recordName, int index)
{
    if (found)
        name = recordName;
    else if (index >= 0)
        name.assign("");
}

// Direction 2's rule: 0 for no name, -1 for a name not found.
template <class Find> int32_t IndexOfName(const String& name, Find find)
{
    if (name.isEmpty())
        return 0;
    const int found = find(name.c_str());
    return found > 0 ? found : -1;
}

int32_t TimeIndexOf(TimeTable* table, const String& name)
{
    return IndexOfName(name, [table](const char* text) { return table ? table->find(text) : 0; });
}

String TimeNameOf(TimeTable* table, int index, bool& found)
{
    const TimeRecord* record = table && index > 0 ? table->record(index, true) : nullptr;
    found = record != nullptr;
    return record ? record->name : String();
}

} // namespace

void JobItem::bindRecordNames(int direction, bool withSpecification, bool withCost)
{
    Database& database = GetDatabase();
    SpecTable* specifications = SpecificationsOf(database);
    SupplierTable* suppliers = SuppliersOf(database);
    TimeTable* fabricationTimes = FabricationTimesOf(database);
    TimeTable* erectionTimes = InstallationTimesOf(database);
    CostTable* costs = CostsOf(database);

    if (direction == 1) {
        // Without the specification table the name read stays as it came.
        if (withSpecification && specifications) {
            const ParameterSet* record = specificationIndex > 0 ? specifications->record(specificationIndex, true) : nullptr;
            KeepNameOf(specificationName, record != nullptr, record ? record->name : String(), specificationIndex);
        }
        const Supplier* supplier = suppliers && supplierIndex > 0 ? suppliers->record(supplierIndex, true) : nullptr;
        KeepNameOf(supplierName, supplier != nullptr, supplier ? supplier->name : String(), supplierIndex);
        const SupplierItem* supplierItem =
            suppliers && supplierIndex > 0 && supplierItemIndex > 0
                ? suppliers->supplierItem(supplierIndex, supplierItemIndex, true)
                : nullptr;
        KeepNameOf(supplierItemName, supplierItem != nullptr, supplierItem ? supplierItem->code : String(),
                   supplierItemIndex);
        bool found = false;
        String name = TimeNameOf(erectionTimes, erectionTimeIndex, found);
        KeepNameOf(erectionTimeName, found, name, erectionTimeIndex);
        name = TimeNameOf(fabricationTimes, fabricationTimeIndex, found);
        KeepNameOf(fabricationTimeName, found, name, fabricationTimeIndex);
        if (withCost) {
            const CostRecord* record = costs && costIndex > 0 ? costs->record(costIndex, true) : nullptr;
            KeepNameOf(storedCostName, record != nullptr, record ? record->name : String(), costIndex);
        }
        return;
    }
    if (direction != 2)
        return;

    if (withSpecification && specifications) {
        if (specificationName.isEmpty() || specificationName.equals(String(DictionaryText(MessageNoSpecification))))
            specificationIndex = 0;
        else
            specificationIndex = IndexOfName(specificationName, [specifications](const char* text) {
                return specifications->findByName(text);
            });
    }
    int supplier = 0, supplierItem = 0;
    if (suppliers && (!supplierName.isEmpty() || !supplierItemName.isEmpty()))
        suppliers->findByNames(supplierName.c_str(), supplierItemName.c_str(), supplier, supplierItem);
    if (!supplierName.isEmpty()) {
        supplierIndex = supplier > 0 ? supplier : -1;
        supplierItemIndex = supplierItemName.isEmpty() ? 0 : supplierItem > 0 ? supplierItem : -1;
    } else if (supplierItemName.isEmpty()) {
        supplierIndex = supplierItemIndex = 0;
    } else if (supplier > 0 && supplierItem > 0) {
        supplierIndex = supplier;
        supplierItemIndex = supplierItem;
    }
    fabricationTimeIndex = TimeIndexOf(fabricationTimes, fabricationTimeName);
    erectionTimeIndex = TimeIndexOf(erectionTimes, erectionTimeName);
    if (withCost)
        costIndex = IndexOfName(storedCostName, [costs](const char* text) { return costs ? costs->findByName(text) : 0; });
}

int JobItem::remapRecords(DatabaseMerger& merger, bool withSpecification, bool withCost)
{
    merger.resolveMaterial(insulation.materialIndex, insulation.gaugeIndex);
    merger.resolveMaterialExtra(insulation.facingIndex);
    merger.resolveMaterialExtra(materialExtraRecord);
    merger.resolveCostListA(mergedIndexA);
    merger.resolveCostListB(mergedIndexB);
    // The two further pairs of the double wall follow the material table like the others.
    merger.resolveMaterial(materialB, gaugeB);
    merger.resolveMaterial(insulationMaterialB, insulationGaugeB);
    if (mode) {
        merger.resolveMaterial(material, gauge);
        for (JobPart* part : parts)
            if (part)
                merger.resolveMaterial(part->material, part->gauge);
    } else {
        material = gauge = -1;
        for (JobPart* part : parts)
            if (part)
                part->material = part->gauge = -1;
    }
    for (JobPart* part : parts)
        if (part && part->geometry)
            part->geometry->remapReferences(merger);
    for (PartRef* ref : partRefs)
        if (ref && ref->geometry)
            ref->geometry->remapReferences(merger);

    // In the catalogue state a choice the user did not fix is left to the next development.
    auto remap = [&](int32_t& index, int32_t fixed, int (DatabaseMerger::*resolve)(int&)) {
        if (!mode && !fixed)
            index = 0;
        else
            (merger.*resolve)(index);
    };
    for (SeamReference* seam : seams)
        if (seam)
            remap(seam->seamIndex, seam->chosenByUser, &DatabaseMerger::resolveSeam);
    for (SeamReference* seam : secondPassSeams)
        if (seam)
            remap(seam->seamIndex, seam->chosenByUser, &DatabaseMerger::resolveSeam);
    for (ConnectorReference* connector : connectors)
        if (connector)
            remap(connector->connectorIndex, connector->chosenByUser, &DatabaseMerger::resolveConnector);
    for (ConnectorReference* connector : secondPassConnectors)
        if (connector)
            remap(connector->connectorIndex, connector->chosenByUser, &DatabaseMerger::resolveConnector);
    for (StiffenerReference* stiffener : stiffeners)
        if (stiffener)
            remap(stiffener->stiffenerIndex, stiffener->chosenByUser, &DatabaseMerger::resolveStiffener);
    for (AirturnReference* airturn : airturns)
        if (airturn)
            remap(airturn->airturnIndex, airturn->setFlag, &DatabaseMerger::resolveAirturn);
    for (SplitterReference* splitter : splitters)
        if (splitter)
            remap(splitter->splitterIndex, splitter->setFlag, &DatabaseMerger::resolveSplitter);
    for (DamperReference* damper : dampers)
        if (damper)
            remap(damper->damperIndex, 0, &DatabaseMerger::resolveDamper);
    if (item)
        for (Option* option : item->options)
            if (option && option->kind == OptionKindPlain) {
                // These options keep a notch table index.
                int notch = int(option->value);
                merger.resolveNotch(notch);
                option->value = notch;
            }
    if (ancillary) {
        if (!mode && !ancillary->indexLocked)
            ancillary->ancillaryIndex = 0;
        else
            merger.resolveAncillary(ancillary->ancillaryIndex, AncillaryKindItem);
    }
    if (silencer) {
        merger.resolveSilencer(silencer->silencerIndex);
        merger.resolveMaterialExtra(silencer->facingIndex);
    }
    if (supportReference)
        merger.resolveSupport(supportReference->supportIndex);
    if (withSpecification)
        merger.resolveSpecification(specificationIndex);
    if (withCost) {
        CostTable* sourceCosts = CostsOf(merger.sourceDatabase());
        if (const CostRecord* record = sourceCosts && costIndex > 0 ? sourceCosts->record(costIndex, true) : nullptr)
            storedCostName = record->name;
        merger.resolveCostRecord(costIndex);
    }
    if (serviceCode >= FirstUserServiceCode)
        merger.resolveServiceMiddle(serviceCode);
    if (serviceRecord >= 0)
        merger.resolveServiceRecord(serviceRecord);
    merger.resolveServiceEnd(reportCode);
    merger.resolveServiceStart(rateHistory->value);
    return 1;
}
