// What the rest of the system asks a job item: its categories and type, what its work includes, whether it
// is complete, its cost record and net cost, whether its costing records give values, and its presence in
// the revisions of the job.

#include "jobs/JobItem.h"

#include "database/Database.h"
#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "items/model/Item.h"
#include "jobs/JobItemServices.h"
#include "jobs/JobPart.h"
#include "jobs/JobRevision.h"
#include "tables/components/ConnectorReference.h"
#include "tables/materials/CostTable.h"
#include "tables/materials/SupplierItem.h"
#include "tables/materials/SupplierTable.h"
#include "tables/materials/TimeTable.h"

#include <windows.h>

namespace {

// Messages of the category bits, in bit order from 0x1.
constexpr struct {
    int bit;
    int message;
} CategoryTexts[] = {{0x1, 183},  {0x2, 34},   {0x4, 142},  {0x8, 143},  {0x10, 144},
                     {0x20, 2198}, {0x40, 181}, {0x80, 333}, {0x100, 4451}};
// Messages of the item types 0 to 10.
constexpr int ItemTypeTexts[] = {162, 177, 2923, 179, 251, 181, 182, 1502, 4018, 4116, 4451};
constexpr int WorkScopeTexts[] = {2009, 2605, 2606};
constexpr int MessageUnknown = 251;
constexpr int MessageNoCategory = 162;
// The cost set-up check's texts.
enum : int {
    MessageNoSupplierPrice = 3150, MessageNoFabricationTime = 3151, MessageNoErectionTime = 3152,
    MessageCostSetupHeading = 3153, MessageContinueQuestion = 3135
};
// Attachment parameter entries the check reads the fixed flags of.
enum : int { CheckedPrice = 0, CheckedFabrication = 3, CheckedErection = 5 };
constexpr uint32_t AllCostLines = 0xFFFFFFF;
// Work scopes and types that leave parts of the work out.
enum : int32_t { ScopeErectionOnly = 1, ScopeSupplyOnly = 2 };
// Item types the specification tells apart by their class.
constexpr int32_t SpecificationTypes[] = {2, 3, 6};
constexpr int32_t SpecificationPatterns[] = {2040, 2041};
constexpr int32_t SpecificationOther = 255;

} // namespace

int JobItem::hasOwnParts() const
{
    if (categoryBits & JobCategoryRunTimeParameters)
        return 0;
    return partCount == 0 && !item ? 0 : 1;
}

int JobItem::usesMaterial() const
{
    if (hasCategory32())
        return 0;
    return item || materialChosenByHand || isPartItem() ? 1 : 0;
}

int JobItem::setExcludedFromCutting(int value)
{
    excludedFromCutting = value;
    return 1;
}

int JobItem::isSelectedByCuttingFilter(int filter) const
{
    switch (filter) {
    case 3: return 1;
    case 1: return excludedFromCutting ? 0 : 1;
    case 2: return excludedFromCutting ? 1 : 0;
    default: return 0;
    }
}

int JobItem::includesSupply() const
{
    if (workScope == ScopeErectionOnly)
        return 0;
    if (itemType == ItemTypeNotMade && !(categoryBits & JobCategoryRunTimeParameters))
        return 0;
    return 1;
}

int JobItem::includesFabrication() const
{
    return itemType == ItemTypeNotMade || workScope == ScopeErectionOnly ? 0 : 1;
}

int JobItem::includesErection() const
{
    return itemType == ItemTypeNotMade || workScope == ScopeSupplyOnly ? 0 : 1;
}

int JobItem::hasCategory(int bits, bool all) const
{
    return all ? (categoryBits & bits) == bits : (categoryBits & bits) != 0;
}

int JobItem::mainCategory() const
{
    for (int bit : {JobCategoryRoundAlternative, JobCategoryRectangular, JobCategoryRound, JobCategoryOval,
                    JobCategoryNonDuct})
        if (categoryBits & bit)
            return bit;
    return 0;
}

int JobItem::sectionType() const
{
    switch (mainCategory()) {
    case JobCategoryRectangular: return 1;
    case JobCategoryRound:
    case JobCategoryRoundAlternative: return 2;
    case JobCategoryOval: return 3;
    default: return 0;
    }
}

int JobItem::categoryForAttachment(int kind, int index) const
{
    if (kind == 2000) {
        if (hasCategory(JobCategoryRoundAlternative, true))
            return JobCategoryRoundAlternative;
        const ConnectorReference* connector = connectors.at(index);
        switch (connector ? connector->sectionType : 0) {
        case 1: return JobCategoryRectangular;
        case 2: return JobCategoryRound;
        case 3: return JobCategoryOval;
        default: return 0;
        }
    }
    if (kind == 2002)
        return (categoryBits & JobCategoryRectangular) ? JobCategoryRound : maskedCategoryBits();
    return maskedCategoryBits();
}

int JobItem::specificationClass() const
{
    if (!item || categoryBits == JobCategoryNonDuct)
        return SpecificationOther;
    for (int32_t type : SpecificationTypes)
        if (itemType == type)
            return 2;
    for (int32_t pattern : SpecificationPatterns)
        if (patternNumber == pattern)
            return 2;
    return 1;
}

String JobItem::categoryText(int bits)
{
    String text;
    for (const auto& entry : CategoryTexts) {
        if (!(bits & entry.bit))
            continue;
        if (!text.isEmpty())
            text.appendChar('/');
        text.append(DictionaryText(entry.message));
    }
    if (text.isEmpty())
        text.assign(DictionaryText(MessageNoCategory));
    return text;
}

String JobItem::itemTypeText(int type)
{
    const int count = int(sizeof(ItemTypeTexts) / sizeof(ItemTypeTexts[0]));
    return String(DictionaryText(type >= 0 && type < count ? ItemTypeTexts[type] : MessageUnknown));
}

String JobItem::statusText(int value)
{
    return value < 0 ? String(DictionaryText(MessageUnknown)) : itemTypeName(value);
}

String JobItem::workScopeText(int scope)
{
    return String(DictionaryText(scope >= 0 && scope <= 2 ? WorkScopeTexts[scope] : MessageUnknown));
}

int JobItem::allowsItemType(int type) const
{
    int a = 1;
    if (item)
        a = item->kind();
    else if (partCount == 0 || (categoryBits & JobCategoryRunTimeParameters))
        a = ItemTypeModelOnly;
    if (type == 8)
        return a == 1 ? 1 : 0;
    if (type == ItemTypeNoParts && (hasCategory(JobCategoryRound, true) || hasCategory(JobCategoryRoundAlternative, true)))
        return 1;
    if (type == ItemTypeNotMade && !(categoryBits & JobCategoryRunTimeParameters))
        return 1;
    return type == itemType || type == a || type == ItemTypeModelOnly ? 1 : 0;
}

String JobItem::costName() const
{
    CostTable* costs = CostsOf(GetDatabase());
    if (const CostRecord* record = costs && costIndex > 0 ? costs->record(costIndex, true) : nullptr)
        return record->name;
    if (costIndex < 0 && !storedCostName.isEmpty()) {
        String text;
        text.format("*%s*", storedCostName.c_str());
        return text;
    }
    return String(DictionaryText(TextNone));
}

int JobItem::costRecordCode() const
{
    CostTable* costs = CostsOf(GetDatabase());
    const CostRecord* record = costs && costIndex > 0 ? costs->record(costIndex, true) : nullptr;
    return record ? record->number : 0;
}

double JobItem::itemObjectMeasure() const
{
    return item ? item->costMeasure() : 0;
}

int JobItem::isComplete(int level) const
{
    for (const JobPart* part : parts)
        if (part && part->remaining < 0)
            return 0;
    if (hasOwnParts() && (level == 1 || level == 2))
        for (const JobPart* part : parts)
            if (part && (part->material < 0 || part->gauge < 0))
                return 0;
    switch (level) {
    case 0: return quantity >= 0;
    case 1: return quantity >= 0 && (!hasOwnParts() || (material >= 0 && gauge >= 0));
    case 2: return quantity >= 0 && (!hasOwnParts() || (material >= 0 && gauge >= 0)) && !itemNumber.isEmpty();
    default: return 0;
    }
}

double JobItem::netCost()
{
    return JobItemQuantityCost(*this, JobItemCostLines(*this, AllCostLines, nullptr)) - priceAllowance();
}

int JobItem::checkCostSetup(Window* window)
{
    if (TheJobItemServices().refreshCostValues)
        TheJobItemServices().refreshCostValues(*this);
    Database& database = GetDatabase();
    String lines;
    auto addLine = [&lines](int message) {
        if (!lines.isEmpty())
            lines.appendChar('\n');
        lines.append(DictionaryText(message));
    };
    const AttachmentParameters& p = attachmentParameters;
    if (excludedFromCutting && supplierItemIndex > 0 && !p.slots[CheckedPrice].locked) {
        SupplierTable* suppliers = SuppliersOf(database);
        const SupplierItem* supplied = suppliers ? suppliers->supplierItem(supplierIndex, supplierItemIndex, true) : nullptr;
        const double price = supplied ? supplied->priceFor(*this, false) : 0;
        if (price == 0 || price == NotAvailablePrice)
            addLine(MessageNoSupplierPrice);
    }
    auto timeMissing = [this](TimeTable* table, int index) {
        const TimeRecord* record = table && index > 0 ? table->record(index, true) : nullptr;
        return !record || record->timeFor(*this) == 0;
    };
    if (fabricationTimeIndex != 0 && !p.slots[CheckedFabrication].locked &&
        timeMissing(FabricationTimesOf(database), fabricationTimeIndex))
        addLine(MessageNoFabricationTime);
    if (erectionTimeIndex != 0 && !p.slots[CheckedErection].locked &&
        timeMissing(InstallationTimesOf(database), erectionTimeIndex))
        addLine(MessageNoErectionTime);
    if (lines.isEmpty())
        return 1;
    if (!window)
        return 0;
    MessageBeep(MB_ICONWARNING);
    String text;
    text.format("%s\n\n\"%s\"\n%s", DictionaryText(MessageCostSetupHeading), fullName().c_str(), lines.c_str());
    text.appendFormat("\n\n%s?", DictionaryText(MessageContinueQuestion));
    return FoundationMessage(text.c_str(), DictionaryText(TextInformation), HookYesNo | HookIconWarning) == AnswerYes
               ? 1
               : 0;
}

// ------------------------------------------------------------------------------------------------
// Revisions

void JobItem::recordAddition(int revision, double costChange, int flag)
{
    if (!revisionHistory)
        revisionHistory = new RevisionHistory;
    revisionHistory->add(new RevisionEntry(revision, RevisionAdded, costChange, flag));
}

void JobItem::recordRemoval(int revision, double costChange, int flag)
{
    if (!revisionHistory)
        revisionHistory = new RevisionHistory;
    revisionHistory->add(new RevisionEntry(revision, RevisionRemoved, costChange, flag));
}

int JobItem::isAbsentInRevision(int revision) const
{
    return revisionHistory ? revisionHistory->isAbsent(revision) : 0;
}
