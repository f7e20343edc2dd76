// The stored record of a job item: one block of parts, each closed as a fixed part. The block has no
// version of its own: an older, shorter record lacks its later parts, and the fields of those keep their
// constructed values. Values that older records kept and this program no longer uses are written as the
// constants shown and converted after a read.
//
// 1. parts
// 2. seams, connectors, dampers, second-pass seams, second-pass connectors
// 3. folder, fileName, itemNumber, partCount, iconPath, sourceJobIndex
// 4. name, orderNumber, (empty), extraText, notes, itemReference, spareText, three older value pairs
//    (L1 F1, L2 F2, L3 F3 written 0), pallet, older cost index (-1), workScope, supplierItemName,
//    costValueA, costValueB, L4 L5 L6 (1.0), L7 (0), (0.0), L8 (0), L9 (0.0), costState,
//    fabricationTimeName, erectionTimeName, supplierName, costName, groupNumber, costingFlag, older flag
//    (0), L10 (1.0), rateHistory, serviceCode, reportCode, extraIntA, extraIntB, costIndex
// 5. gauge, L11 L12 L13 (0.0), L14 L15 (0), (0.0), kind3001Fixed, older insulation gauge and material
//    (-1), mergedIndexB, mergedIndexA, extraErectionTime, marker 81099, extraFabricationTime, blank list,
//    itemFlag, support reference, revision history, the two time units, itemValue, separateFormedParts,
//    four doubles (0.0), extraIntC, silencer, cadBlock, secondPassEnabled, firstPassSide, secondPassSide
// 6. optionValues, parameterValues, legacyValues, selectionValue, extraValues, customValues, parts list,
//    partsListActive
// 7. material, itemType, quantity, blanks, mode, patternNumber, sourceKind, (0), older insulation side
//    (-1), categoryBits, (0), specificationName, splitters, airturns, markers, insulation, stiffeners,
//    ancillary, materialExtraRecord, materialChosenByHand, modeAtLoad, excludedFromCutting, new-record flag
//    (1), attachmentParameters, specificationIndex, materialB, gaugeB, insulationMaterialB,
//    insulationGaugeB
// 8. the item object
// 9. part references
// 10. terminalButton, terminalProduct, serviceRecord, restoreExclusion, supplierPriced: written only when
//     one of them differs from its default (0, 0, -1, 0, 0), so that a job without them keeps the bytes it
//     always had; a record without the part, or with a shorter one, reads the defaults.
// 11. the item's own record field selection (present flag, then the set): written, with part 10, only when
//     the item has one; a record without it reads none.

#include "jobs/JobItem.h"

#include "database/Database.h"
#include "database/SelectionSet.h"
#include "foundation/ArchiveLists.h"
#include "geometry/Part.h"
#include "items/model/Item.h"
#include "jobs/JobItemServices.h"
#include "jobs/JobPart.h"
#include "jobs/JobRevision.h"
#include "jobs/PartsListImport.h"
#include "jobs/ValueHistory.h"
#include "tables/components/AirturnReference.h"
#include "tables/components/AncillaryReference.h"
#include "tables/components/ConnectorReference.h"
#include "tables/components/DamperReference.h"
#include "tables/components/DuctSplit.h"
#include "tables/components/RolledShell.h"
#include "tables/components/SeamReference.h"
#include "tables/components/SilencerReference.h"
#include "tables/components/SplitterReference.h"
#include "tables/components/StiffenerReference.h"
#include "tables/components/SupportReference.h"
#include "tables/materials/CostTable.h"

// What an older record kept that the job item converts after reading. The starting values are the ones
// written: a record that ends before them converts nothing.
struct JobItemOlderValues {
    double pairValue[3] = {0, 0, 0};    // L1 to L3 with their fixed flags F1 to F3
    int32_t pairFixed[3] = {0, 0, 0};
    int32_t costIndex = -1;
    double factors[3] = {1.0, 1.0, 1.0};  // L4 to L6
    int32_t intA = 0;                   // L7
    int32_t intB = 0;                   // L8
    double allowance = 0;               // L9
    int32_t flag = 0;
    double overallFactor = 1.0;         // L10
    double values[3] = {0, 0, 0};       // L11 to L13
    int32_t fixedErection = 0;          // L14
    int32_t fixedFabrication = 0;       // L15
    int32_t insulationGauge = -1;
    int32_t insulationMaterial = -1;
    int32_t marker = 0;                 // 81099 in records that keep their times in the fields of their own
    int32_t insulationSide = -1;
    int32_t newRecord = 1;
};

namespace {

constexpr int32_t JobItemTimesMarker = 81099;
// Attachment parameter entries the older values go to.
enum : int { EntryPrice = 0, EntryArea = 1, EntryWeight = 2, EntryFabrication = 3, EntryErection = 5,
             EntryPartsList = 10 };

void IoDiscardedString(Archive& archive)
{
    String discarded;
    archive.ioString(discarded);
}

void IoDiscardedInt(Archive& archive, int32_t value = 0)
{
    archive.ioInt(value);
}

void IoDiscardedDouble(Archive& archive, double value = 0)
{
    archive.ioDouble(value);
}

void IoUnitCode(Archive& archive, UnitCode& unit)
{
    int32_t code = int32_t(unit.value());
    archive.ioInt(code);
    if (archive.isReading())
        unit = UnitCode(uint32_t(code));
}

// The optional record of a summary read: created, read by its own summary read and dropped.
void SkipOptionalSummary(Archive& archive)
{
    int32_t present = 0;
    archive.ioInt(present);
    if (present)
        delete archive.readObjectSummary(false);
}

// A list of a summary read: the count, and that many blocks passed over.
void SkipListSummary(Archive& archive)
{
    int count = 0;
    archive.ioCount(count);
    archive.skipBlocks(count);
}

void SkipValueList(Archive& archive)
{
    std::vector<double> dropped;
    IoList(archive, dropped);
}

template <class T> void IoAttachmentList(Archive& archive, DynPtrArray<T>& list, bool summary)
{
    if (summary)
        SkipListSummary(archive);
    else
        IoObjectList(archive, list);
}

template <class T> void IoOptionalRecord(Archive& archive, T*& record, bool summary)
{
    if (summary)
        SkipOptionalSummary(archive);
    else
        IoOptional(archive, record);
}

} // namespace

int JobItem::io(Archive& archive)
{
    JobItemOlderValues older;
    ioRecord(archive, older, false);
    if (archive.isReading() && !archive.failed())
        afterRead(older, false);
    return archive.endBlock();
}

// The summary read keeps what a catalogue browser needs: it passes over the parts and attachments, reads
// the optional records by their own summary reads and drops them, drops the value lists, counts the
// attachment lists of part 7 without reading them and stops that part after the specification index.
int JobItem::ioSummary(Archive& archive)
{
    if (archive.isWriting())
        return archive.endBlock();
    JobItemOlderValues older;
    ioRecord(archive, older, true);
    if (!archive.failed())
        afterRead(older, true);
    return archive.endBlock();
}

void JobItem::ioRecord(Archive& archive, JobItemOlderValues& older, bool summary)
{
    const bool reading = archive.isReading();
    // Written as a read leaves them, so that a job read and written again keeps its bytes: a read gives a
    // negative service code the shape's and marks a developed item's material as chosen.
    int32_t storedServiceCode = serviceCode < 0 ? serviceCodeFromShape() : serviceCode;
    int32_t storedChosenByHand = mode ? 1 : materialChosenByHand;
    // 1, 2
    if (summary) {
        archive.endFixedParts(2);
    } else {
        IoObjectList(archive, parts);
        archive.endFixedPart();
        IoObjectList(archive, seams);
        IoObjectList(archive, connectors);
        IoObjectList(archive, dampers);
        IoObjectList(archive, secondPassSeams);
        IoObjectList(archive, secondPassConnectors);
        archive.endFixedPart();
    }
    // 3
    archive.ioString(folder);
    archive.ioString(fileName);
    archive.ioString(itemNumber);
    archive.ioInt(partCount);
    archive.ioString(storedIconPath);
    archive.ioInt(sourceJobIndex);
    archive.endFixedPart();
    // 4
    archive.ioString(itemName);
    archive.ioString(orderNumber);
    IoDiscardedString(archive);
    archive.ioString(extraText);
    archive.ioString(notes);
    archive.ioString(itemReference);
    archive.ioString(spareText);
    for (int i = 0; i < 3; ++i) {
        archive.ioDouble(older.pairValue[i]);
        archive.ioInt(older.pairFixed[i]);
    }
    archive.ioString(pallet);
    archive.ioInt(older.costIndex);
    archive.ioInt(workScope);
    archive.ioString(supplierItemName);
    archive.ioInt(costValueA);
    archive.ioInt(costValueB);
    for (double& factor : older.factors)
        archive.ioDouble(factor);
    archive.ioInt(older.intA);
    IoDiscardedDouble(archive);
    archive.ioInt(older.intB);
    archive.ioDouble(older.allowance);
    archive.ioInt(costState);
    archive.ioString(fabricationTimeName);
    archive.ioString(erectionTimeName);
    archive.ioString(supplierName);
    archive.ioString(storedCostName);
    archive.ioInt(groupNumber);
    archive.ioInt(costingFlag);
    archive.ioInt(older.flag);
    archive.ioDouble(older.overallFactor);
    archive.ioObject(rateHistory);
    archive.ioInt(reading ? serviceCode : storedServiceCode);
    archive.ioInt(reportCode);
    archive.ioInt(extraIntA);
    archive.ioInt(extraIntB);
    archive.ioInt(costIndex);
    archive.endFixedPart();
    // 5
    archive.ioInt(gauge);
    for (double& value : older.values)
        archive.ioDouble(value);
    archive.ioInt(older.fixedErection);
    archive.ioInt(older.fixedFabrication);
    IoDiscardedDouble(archive);
    archive.ioInt(kind3001Fixed);
    archive.ioInt(older.insulationGauge);
    archive.ioInt(older.insulationMaterial);
    archive.ioInt(mergedIndexB);
    archive.ioInt(mergedIndexA);
    archive.ioDouble(extraErectionTime);
    older.marker = reading ? 0 : JobItemTimesMarker;
    archive.ioInt(older.marker);
    archive.ioDouble(extraFabricationTime);
    IoOptionalRecord(archive, blankList, summary);
    archive.ioInt(itemFlag);
    IoOptionalRecord(archive, supportReference, summary);
    IoOptionalRecord(archive, revisionHistory, summary);
    IoUnitCode(archive, extraFabricationTimeUnit);
    IoUnitCode(archive, extraErectionTimeUnit);
    archive.ioInt(itemValue);
    archive.ioInt(separateFormedParts);
    for (int i = 0; i < 4; ++i)
        IoDiscardedDouble(archive);
    archive.ioInt(extraIntC);
    IoOptionalRecord(archive, silencer, summary);
    archive.ioString(cadBlock);
    archive.ioInt(secondPassEnabled);
    archive.ioInt(firstPassSide);
    archive.ioInt(secondPassSide);
    archive.endFixedPart();
    // 6
    if (summary) {
        for (int i = 0; i < 3; ++i)
            SkipValueList(archive);
    } else {
        IoList(archive, optionValues);
        IoList(archive, parameterValues);
        IoList(archive, legacyValues);
    }
    archive.ioInt(selectionValue);
    if (summary) {
        std::vector<int32_t> dropped;
        IoList(archive, dropped);
    } else {
        IoList(archive, extraValues);
    }
    archive.ioObject(&customValues);
    if (summary) {
        delete partsListRows;
        partsListRows = nullptr;
        int32_t present = 0;
        archive.ioInt(present);
        if (present)
            partsListRows = dynamic_cast<PartsListImport*>(archive.readObjectSummary(false));
    } else {
        IoOptional(archive, partsListRows);
    }
    archive.ioInt(partsListActive);
    archive.endFixedPart();
    // 7
    archive.ioInt(material);
    archive.ioInt(itemType);
    archive.ioInt(quantity);
    archive.ioInt(blanks);
    archive.ioInt(mode);
    archive.ioInt(patternNumber);
    archive.ioInt(sourceKind);
    IoDiscardedInt(archive);
    archive.ioInt(older.insulationSide);
    archive.ioInt(categoryBits);
    IoDiscardedInt(archive);
    archive.ioString(specificationName);
    IoAttachmentList(archive, splitters, summary);
    IoAttachmentList(archive, airturns, summary);
    IoAttachmentList(archive, markers, summary);
    archive.ioObject(&insulation);
    IoAttachmentList(archive, stiffeners, summary);
    IoOptionalRecord(archive, ancillary, summary);
    archive.ioInt(materialExtraRecord);
    archive.ioInt(reading ? materialChosenByHand : storedChosenByHand);
    archive.ioInt(modeAtLoad);
    archive.ioInt(excludedFromCutting);
    archive.ioInt(older.newRecord);
    archive.ioObject(&attachmentParameters);
    archive.ioInt(specificationIndex);
    if (!summary) {
        archive.ioInt(materialB);
        archive.ioInt(gaugeB);
        archive.ioInt(insulationMaterialB);
        archive.ioInt(insulationGaugeB);
    }
    archive.endFixedPart();
    // 8
    if (reading) {
        delete item;
        item = nullptr;
    }
    IoOptional(archive, item);
    if (summary)
        return;
    archive.endFixedPart();
    // 9
    IoObjectList(archive, partRefs);
    // 10
    if (reading || ownFields || terminalButton != 0 || terminalProduct != 0 || serviceRecord != -1 ||
        restoreExclusion != 0 || supplierPriced != 0) {
        if (reading) {
            terminalButton = terminalProduct = restoreExclusion = supplierPriced = 0;
            serviceRecord = -1;
        }
        archive.endFixedPart();
        archive.ioInt(terminalButton);
        archive.ioInt(terminalProduct);
        archive.ioInt(serviceRecord);
        archive.ioInt(restoreExclusion);
        archive.ioInt(supplierPriced);
    }
    // 11
    if (reading || ownFields) {
        archive.endFixedPart();
        int32_t present = ownFields ? 1 : 0;
        archive.ioInt(present);
        if (!reading) {
            if (present)
                archive.writeObject(ownFields);
        } else {
            delete ownFields;
            ownFields = present ? archive.readObjectAs<SelectionSet>() : nullptr;
            // A choice announced and not there is a damaged record, not one without a choice.
            if (present && !ownFields)
                archive.failDamaged();
        }
    }
}

void JobItem::afterRead(const JobItemOlderValues& older, bool summary)
{
    if (!summary) {
        if (itemType == 0 && mode && parts.count() > 0)
            itemType = 1;
        bindParts();
        if (partCount == 0 && parts.count() > 0) {
            partCount = parts.count();
            int n = 0;
            for (JobPart* part : parts)
                if (part)
                    part->number = ++n;
        }
        if (storedCostName.isEmpty() && older.costIndex >= 0)
            if (CostTable* costs = CostsOf(GetDatabase()))
                if (const CostRecord* record = costs->record(older.costIndex + 1, true))
                    storedCostName = record->name;
        if (older.flag != 0)
            costState = 2;
        // The times of a record without the marker were kept in the older values.
        if (older.marker != JobItemTimesMarker) {
            if (older.fixedErection) {
                extraErectionTime = older.values[2];
                erectionTimeName.assign("");
            }
            if (older.fixedFabrication) {
                extraFabricationTime = older.values[1];
                fabricationTimeName.assign("");
            }
        }
    }
    if (mode)
        materialChosenByHand = 1;
    if (item)
        item->setOwner(this);
    if (older.insulationSide >= 0) {
        insulation.side = older.insulationSide;
        if (!summary) {
            insulation.materialIndex = older.insulationMaterial;
            insulation.gaugeIndex = older.insulationGauge;
            buildInsulationParts(true);
        }
    }
    if (itemType == ItemTypeOlder) {
        itemType = item ? item->kind() : ItemTypeModelOnly;
        excludedFromCutting = 1;
    }
    if (older.newRecord == 0) {
        AttachmentParameters& p = attachmentParameters;
        for (int i = 0; i < 3; ++i) {
            const int entry = i == 0 ? EntryPrice : i == 1 ? EntryArea : EntryWeight;
            p.slots[entry].value = p.slots[entry].remaining = older.pairValue[i];
            p.slots[entry].locked = older.pairFixed[i];
        }
        p.slots[EntryFabrication].value = p.slots[EntryFabrication].remaining = older.values[1];
        p.slots[EntryFabrication].locked = older.fixedFabrication;
        p.slots[EntryErection].value = p.slots[EntryErection].remaining = older.values[2];
        p.slots[EntryErection].locked = older.fixedErection;
        p.factors[0] = p.factors[3] = older.factors[0];
        p.factors[1] = older.factors[1];
        p.factors[2] = older.factors[2];
        p.factors[4] = older.overallFactor;
        p.extraAmount = older.allowance;
        p.extraFlag = older.intB;
        p.byMeasure = older.intA;
    }
    if (partsListRows)
        attachmentParameters.slots[EntryPartsList].locked = 0;
    if (ownFields)
        ownFields->setOwner(SelectionSet::catalogueFor(fieldFacts()), CataloguePairs);
    if (serviceCode < 0)
        serviceCode = serviceCodeFromShape();
}

int32_t JobItem::serviceCodeFromShape() const
{
    if (itemType == ItemTypeModelOnly)
        return 0;
    if (hasCategory(JobCategoryRoundAlternative, true))
        return 4;
    if (categoryBits & JobCategoryRectangular)
        return 1;
    if (categoryBits & JobCategoryRound)
        return 2;
    if (categoryBits & JobCategoryOval)
        return 3;
    return 0;
}
