// The attachments of a job item gathered per kind into group lines and per cost part into the sums the
// material, weight and labour costing add. What one attachment costs is its reference's answer
// (costing/ReferenceCosts.h).

#include "costing/ItemCostRun.h"
#include "costing/ReferenceCosts.h"

#include "database/CostLine.h"
#include "foundation/Dictionary.h"
#include "jobs/JobItem.h"
#include "tables/components/AirturnReference.h"
#include "tables/components/AncillaryReference.h"
#include "tables/components/ConnectorReference.h"
#include "tables/components/SeamReference.h"
#include "tables/components/SplitterReference.h"
#include "tables/components/StiffenerReference.h"
#include "tables/components/SupportReference.h"

namespace {

// Messages of the header lines over the group lines, one for each of the three money totals below.
enum : int { MsgAttachmentsMaterial = 2273, MsgAttachmentsFabrication = 3523, MsgAttachmentsInstallation = 3524 };

constexpr uint32_t GroupCountUnit = 0x50000;
constexpr uint32_t GroupCurrencyUnit = 0x40000;
constexpr uint32_t GroupWeightUnit = 0x10100;

// The group line's message of each kind and part; 0 where the kind has no such part.
constexpr int AttachmentGroupTitles[AttachmentKindCount][AttachmentPartCount] = {
    // material, weight, fabrication time, fabrication cost, installation time, installation cost
    {2780, 186, -1, 3513, -1, 3512},     // connectors
    {2781, 1537, -1, 3517, -1, 3518},    // stiffeners
    {2782, 51, -1, 3514, 0, 0},          // airturns
    {2783, 2636, -1, 3519, -1, 3520},    // supports
    {3515, 68, -1, 3516, 0, 0},          // splitters
    {187, 187, -1, 4166, -1, 4167},      // seams
    {187, 1412, -1, 4166, 0, 0},         // the ancillary
};

// The two time parts produce figures only: the group functions pass null to the kinds' answers for
// them, so no line is made. A title of -1 in the table marks such a part as present, because a 0
// there makes AttachmentKindGroup answer 0 without asking.
bool AttachmentPartIsTime(int part)
{
    return part == AttachmentFabricationTime || part == AttachmentInstallationTime;
}

// The answer of every counted attachment of the kind, each adding its lines under group.
double AttachmentKindAnswers(const JobItem& item, int kind, int part, CostLine* group)
{
    double sum = 0;
    switch (kind) {
    case AttachmentConnectors:
        // A connector counts only with manual offsets; the other lists count each entry that is
        // not null.
        for (const ConnectorReference* reference : item.connectors)
            if (reference && reference->hasManualOffsets())
                sum += ConnectorCost(*reference, item, part, group);
        break;
    case AttachmentStiffeners:
        for (const StiffenerReference* reference : item.stiffeners)
            if (reference)
                sum += StiffenerCost(*reference, item, part, group);
        break;
    case AttachmentAirturns:
        for (const AirturnReference* reference : item.airturns)
            if (reference)
                sum += AirturnCost(*reference, item, part, group);
        break;
    case AttachmentSupports:
        // Without its record a support costs nothing (its labour costs least of all).
        if (item.supportReference)
            sum += SupportCost(*item.supportReference, item, part, group);
        break;
    case AttachmentSplitters:
        for (const SplitterReference* reference : item.splitters)
            if (reference)
                sum += SplitterCost(*reference, item, part, group);
        break;
    case AttachmentSeams:
        for (const SeamReference* reference : item.seams)
            if (reference)
                sum += SeamCost(*reference, item, part, group);
        break;
    case AttachmentAncillary:
        if (item.ancillary)
            sum += AncillaryCost(*item.ancillary, item, part, group);
        break;
    default: break;
    }
    return sum;
}

// A kind's group: its line made first, kept under parent only when the sum is not 0.
double AttachmentKindGroup(const JobItem& item, int kind, int part, CostLine* parent)
{
    const int title = AttachmentGroupTitles[kind][part];
    // Tested before any reference is asked, so airturns, splitters and the ancillary add nothing
    // through this function for installation, whose titles are 0 in their rows.
    if (title == 0)
        return 0.0;
    if (AttachmentPartIsTime(part) || !parent)
        return AttachmentKindAnswers(item, kind, part, nullptr);
    // The references hang their lines under the group while they answer, so it has to exist before
    // the sum is known. The unique_ptr owns it until release hands it to parent, and destroys it
    // otherwise. Amounts that cancel out, such as 5 and -5, also drop the group.
    auto group = std::make_unique<CostLine>(DictionaryText(title), GroupCountUnit,
                                            part == AttachmentWeight ? GroupWeightUnit : GroupCurrencyUnit);
    const double sum = AttachmentKindAnswers(item, kind, part, group.get());
    if (sum != 0) {
        group->value = sum;
        parent->addChild(group.release());
    }
    return sum;
}

// Seams and the ancillary share one group: the ancillary after the seams for material, before them for
// fabrication.
double AttachmentSeamsAndAncillary(const JobItem& item, int part, CostLine* parent)
{
    const int title = AttachmentGroupTitles[AttachmentSeams][part];
    if (AttachmentPartIsTime(part) || !parent) {
        double sum = AttachmentKindAnswers(item, AttachmentSeams, part, nullptr);
        if (part != AttachmentInstallationTime)
            sum += AttachmentKindAnswers(item, AttachmentAncillary, part, nullptr);
        return sum;
    }
    // The currency unit can be fixed here because the callers that pass a parent ask for money
    // parts only; weight goes through attachmentsWeight, kind by kind.
    auto group = std::make_unique<CostLine>(DictionaryText(title), GroupCountUnit, GroupCurrencyUnit);
    double sum = 0;
    if (part == AttachmentMaterial) {
        sum += AttachmentKindAnswers(item, AttachmentSeams, part, group.get());
        sum += AttachmentKindAnswers(item, AttachmentAncillary, part, group.get());
    } else if (part == AttachmentFabricationCost) {
        sum += AttachmentKindAnswers(item, AttachmentAncillary, part, group.get());
        sum += AttachmentKindAnswers(item, AttachmentSeams, part, group.get());
    } else {
        // Installation cost: the ancillary has no title for it in the table, so only the seams are
        // asked.
        sum += AttachmentKindAnswers(item, AttachmentSeams, part, group.get());
    }
    if (sum != 0) {
        group->value = sum;
        parent->addChild(group.release());
    }
    return sum;
}

// Seams and the ancillary are missing from both lists because the totals add them after the loop
// through AttachmentSeamsAndAncillary; listed here they would count twice. The installation list
// also leaves out airturns and splitters, whose installation titles are 0.
constexpr int AttachmentCostKinds[] = {AttachmentConnectors, AttachmentStiffeners, AttachmentAirturns, AttachmentSupports,
                             AttachmentSplitters};
constexpr int AttachmentInstallationKinds[] = {AttachmentConnectors, AttachmentStiffeners, AttachmentSupports};

} // namespace

// One kind's sum for one part, as the cost figures of the job item ask for it. The bounds check
// guards the index into the title table, and a kind or part outside it answers 0. Unlike the
// totals below, the sum is not taken to the cost basis.
double ItemCostRun::attachmentSum(int kind, int part, CostLine* parent) const
{
    if (kind < 0 || kind >= AttachmentKindCount || part < 0 || part >= AttachmentPartCount)
        return 0.0;
    return AttachmentKindGroup(item, kind, part, parent);
}

// Without a parent, header answers null and the whole total is computed without lines. Only the
// total is converted to the cost basis, while the group lines keep the sums of the references, so
// the groups need not add up to the header's value.
double ItemCostRun::attachmentsMaterialCost(CostLine* parent) const
{
    CostLine* group = header(parent, MsgAttachmentsMaterial);
    double sum = 0;
    for (int kind : AttachmentCostKinds)
        sum += AttachmentKindGroup(item, kind, AttachmentMaterial, group);
    sum += AttachmentSeamsAndAncillary(item, AttachmentMaterial, group);
    sum = item.toCostBasis(sum, false);
    if (group)
        group->value = sum;
    return sum;
}

// Works like the material total, but the item's extra labour joins after the conversion, so
// toCostBasis is not applied to it here. Its line goes under the same header as the groups.
double ItemCostRun::attachmentsFabricationCost(CostLine* parent) const
{
    CostLine* group = header(parent, MsgAttachmentsFabrication);
    double sum = 0;
    for (int kind : AttachmentCostKinds)
        sum += AttachmentKindGroup(item, kind, AttachmentFabricationCost, group);
    sum += AttachmentSeamsAndAncillary(item, AttachmentFabricationCost, group);
    sum = item.toCostBasis(sum, false) + itemExtraLabourCost(group);
    if (group)
        group->value = sum;
    return sum;
}

double ItemCostRun::attachmentsInstallationCost(CostLine* parent) const
{
    CostLine* group = header(parent, MsgAttachmentsInstallation);
    double sum = 0;
    for (int kind : AttachmentInstallationKinds)
        sum += AttachmentKindGroup(item, kind, AttachmentInstallationCost, group);
    sum += AttachmentSeamsAndAncillary(item, AttachmentInstallationCost, group);
    sum = item.toCostBasis(sum, false);
    if (group)
        group->value = sum;
    return sum;
}

// Walks the same kinds as attachmentsFabricationCost, so that time and money cover the same
// attachments, and likewise adds the item's own extra after the conversion.
double ItemCostRun::attachmentsFabricationTime() const
{
    double sum = 0;
    for (int kind : AttachmentCostKinds)
        sum += AttachmentKindGroup(item, kind, AttachmentFabricationTime, nullptr);
    sum += AttachmentSeamsAndAncillary(item, AttachmentFabricationTime, nullptr);
    return item.toCostBasis(sum, false) + itemExtraTime();
}

// The time beside attachmentsInstallationCost: a kind added to one belongs in the other, which the
// shared list takes care of.
double ItemCostRun::attachmentsInstallationTime() const
{
    double sum = 0;
    for (int kind : AttachmentInstallationKinds)
        sum += AttachmentKindGroup(item, kind, AttachmentInstallationTime, nullptr);
    sum += AttachmentSeamsAndAncillary(item, AttachmentInstallationTime, nullptr);
    return item.toCostBasis(sum, false);
}

// There is no header here: the groups go straight under parent, which is how baseMaterialCost
// shows them below its weight band. Seams and the ancillary are separate groups for weight, so all
// seven kinds pass through AttachmentKindGroup.
double ItemCostRun::attachmentsWeight(CostLine* parent) const
{
    // The order of this list is the order in which the groups are added under parent.
    static constexpr int WeightOrder[] = {AttachmentConnectors, AttachmentStiffeners, AttachmentAirturns, AttachmentSupports,
                                          AttachmentAncillary,  AttachmentSplitters,  AttachmentSeams};
    double sum = 0;
    for (int kind : WeightOrder)
        sum += AttachmentKindGroup(item, kind, AttachmentWeight, parent);
    return item.toCostBasis(sum, false);
}
