/*
 * Works out material cost, weight, minutes and labour cost for the connectors, seams, supports,
 * stiffeners, airturns, splitters and ancillary of a job item. Functions such as ConnectorCost
 * take a part code and pick the costing method, which finds the table record and scales or sums
 * its figures. When a cost line is passed, most methods add a child to it first, let the record
 * write detail under that child, then settle the child with the final amount. A null line asks for
 * the figure alone. CollectAncillaries is a separate path that gathers ancillary usage into shared
 * totals.
 */
#include "costing/ReferenceCosts.h"

#include "costing/ItemCostRun.h"
#include "database/CostLine.h"
#include "database/Database.h"
#include "database/Units.h"
#include "jobs/JobItem.h"
#include "tables/components/AirturnReference.h"
#include "tables/components/Ancillary.h"
#include "tables/components/AncillaryReference.h"
#include "geometry/ElementIterator.h"
#include "geometry/Part.h"
#include "jobs/JobPart.h"
#include "tables/components/Connector.h"
#include "tables/components/ConnectorReference.h"
#include "tables/components/ConnectorTable.h"
#include "tables/components/DuctSplit.h"
#include "tables/components/Seam.h"
#include "tables/components/SeamReference.h"
#include "tables/components/Splitter.h"
#include "tables/components/SplitterReference.h"
#include "tables/components/AncillaryTable.h"
#include "tables/components/Stiffener.h"
#include "tables/components/StiffenerReference.h"
#include "tables/components/SupportReference.h"
#include "tables/further/AirturnTable.h"
#include "tables/further/SupportTable.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The reference's own line shows the amount it adds up to; answers the amount.
double SettledLine(CostLine* child, double amount)
{
    // The child is null when no breakdown was asked for. The amount is returned either way, so a
    // caller gets its figure whether or not lines are being built.
    if (child)
        child->value = amount;
    return amount;
}

// Labour: the minutes at the hourly rate, the line showing the cost and how it came about.
double SettledLabour(CostLine* child, double minutes, double rate)
{
    // The rate is per hour and the time in minutes: 90 minutes at a rate of 40 give 40 * 90 / 60 =
    // 60.
    const double cost = rate * minutes / 60.0;
    if (child) {
        child->value = cost;
        // The note takes the same minutes and rate as the value above, so a change to the formula
        // has to keep both in step or the line will explain a different sum from the one it shows.
        child->note = CostLine::labourNote(minutes, rate);
    }
    return cost;
}

// Lines made here carry the count unit for their quantity. The currency or weight unit is handed
// in separately as the value unit, so it must suit the figure later settled on the line.
constexpr uint32_t RefCountUnit = 0x50000;
constexpr uint32_t RefCurrencyUnit = 0x40000;
constexpr uint32_t RefWeightUnit = 0x10100;

// A reference's own line under line: its name with two sizes and a count, valued in valueUnit; none
// without a line.
CostLine* AttachmentLine(const char* name, double a, double b, double count, uint32_t valueUnit, CostLine* line)
{
    // Callers pass the null on to the record and to SettledLine or SettledLabour. Testing before
    // the title is built also spares the formatting when only the figure is wanted.
    if (!line)
        return nullptr;
    const String title = CostLine::describeAttachment(name, a, b, count, UnitCode(RefCountUnit));
    return line->addChild(new CostLine(title.c_str(), RefCountUnit, valueUnit));
}
// The length unit that per-length figures are charged in. Seam lengths, blade lengths and the
// ancillary's path length are converted to it from the base length before they meet a record's
// figures.
constexpr uint32_t RefLargeLength = 0x100;

// Gives null only when the database has no connector table. Index 0 gets no special treatment
// here, so callers for which 0 means no connector must test it before calling. The pointer is the
// address of what the table returns, so use it at once rather than keeping it.
const Connector* ConnectorRecord(const ConnectorReference& reference)
{
    ConnectorTable* table = ConnectorsOf(GetDatabase());
    return table ? &table->record(reference.connectorIndex) : nullptr;
}

// The detail line of a connector: its name with the end's size and the joints, appended under line.
CostLine* ConnectorLine(const ConnectorReference& reference, double joints, bool roundDepthZero, uint32_t valueUnit,
                        CostLine* line)
{
    // This changes the title only: with the option on, section type 2 is described with a depth of
    // 0, while the figures are still worked from the real endDepth. The price line asks for it;
    // the labour and weight lines do not.
    const double depth = roundDepthZero && reference.sectionType == 2 ? 0.0 : reference.endDepth;
    return AttachmentLine(reference.connectorName().c_str(), reference.endWidth, depth, joints, valueUnit, line);
}

// Fabrication and installation share this body. The flag must switch both the record's total and
// the rate together: ancillaryTotal1 belongs with costA and ancillaryTotal2 with costB. Those two
// fields choose an hourly rate here and are not amounts added to the result.
double ConnectorLabour(const ConnectorReference& reference, const JobItem& item, CostLine* line, bool installation)
{
    const Connector* connector = ConnectorRecord(reference);
    if (!connector)
        return 0.0;
    const double n = ReferenceCosting::jointCount(reference, item, 1);
    CostLine* child = ConnectorLine(reference, n, false, RefCurrencyUnit, line);
    const bool swap = ReferenceCosting::swapSides(reference);
    // The record is asked for one joint and its answer is multiplied afterwards, so detail written
    // under the child is worked without the count. With 5 minutes a joint and 4 joints, the child
    // is settled on 20 minutes.
    const double minutes =
        (installation ? connector->ancillaryTotal2(reference.endWidth, reference.endDepth, swap, child)
                      : connector->ancillaryTotal1(reference.endWidth, reference.endDepth, swap, child)) * n;
    const double rate = installation ? InstallationRate(connector->costB) : FabricationRate(connector->costA);
    return SettledLabour(child, minutes, rate);
}

// A seam has no material or time figures of its own here; they come from the ancillary it leads
// to. Null covers three cases alike: index 0, no seam record, and a seam without an ancillary.
const Ancillary* SeamAncillary(const SeamReference& reference)
{
    const Seam* seam = reference.seamIndex != 0 ? reference.record() : nullptr;
    return seam ? seam->ancillaryRecord(true) : nullptr;
}

// Unlike AttachmentLine, the title is the bare seam name, with no sizes or count.
CostLine* SeamLine(const SeamReference& reference, uint32_t valueUnit, CostLine* line)
{
    return line ? line->addChild(new CostLine(reference.seamName().c_str(), RefCountUnit, valueUnit)) : nullptr;
}

// Labour counterpart of the seam's timeA and timeB, with the same length and the same ancillary.
// The minutes come from the ancillary but the rate is chosen by the seam record.
double SeamLabour(const SeamReference& reference, const JobItem& item, CostLine* line, bool installation)
{
    if (reference.seamIndex == 0)
        return 0.0;
    CostLine* child = SeamLine(reference, RefCurrencyUnit, line);
    const Ancillary* ancillary = SeamAncillary(reference);
    if (!ancillary)
        return 0.0;
    const double length = ReferenceCosting::seamLength(reference, item);
    // The ancillary calls take a count and then a length. A seam is charged by length, so its
    // count is 0; splitter fixings do the reverse.
    const double minutes = installation ? ancillary->timeB(0, length, child) : ancillary->timeA(0, length, child);
    // No null test is needed: an ancillary was found above, and SeamAncillary can only find one
    // through a seam record.
    const Seam* seam = reference.record();
    const double rate = installation ? InstallationRate(seam->costB) : FabricationRate(seam->costA);
    return SettledLabour(child, minutes, rate);
}

} // namespace

// ------------------------------------------------------------------------------------------------
// Connector references

bool ReferenceCosting::swapSides(const ConnectorReference& reference)
{
    // Without a connector, or with one that is not split, the sides are never swapped.
    const Connector* connector = reference.connectorIndex != 0 ? ConnectorRecord(reference) : nullptr;
    if (!connector || !connector->isSplit())
        return false;
    // Kinds 2 and 3 depend on which side is longer. For an end 300 wide and 500 deep, kind 2 gives
    // false and kind 3 true; for 500 by 300, or equal sides, kind 2 gives true and kind 3 false.
    // Kind 4 swaps whatever the sizes, and other kinds do not swap.
    const int kind = connector->drawingKindOf();
    if ((kind == 2 || kind == 3) && reference.endWidth < reference.endDepth)
        return kind == 3;
    return kind == 2 || kind == 4;
}

// Scales n in up to three steps: by the number of sections, by a half for some connectors, and by
// the reference's multiplier. Cost, weight, time and usage all take their quantity from here with
// n = 1, so a change moves all of them together.
double ReferenceCosting::jointCount(const ConnectorReference& reference, const JobItem& item, double n)
{
    double x = n;
    const int cutType = item.itemType;
    // For these item types a remainder counts as one more section. With 3 full sections and a
    // remainder, n = 1 becomes 4; without a remainder it becomes 3. An item lacking the blank list
    // or its item pointer keeps n as given.
    if (item.blankList && item.item && (cutType == 2 || cutType == 3 || cutType == 6))
        x *= item.blankList->remainder > 0 ? item.blankList->fullSections + 1 : item.blankList->fullSections;
    const Connector* connector = reference.connectorIndex != 0 ? ConnectorRecord(reference) : nullptr;
    // Connectors that are split or of drawing kind one count half. Continuing with 4 and a
    // multiplier of 2, the result is 2 * (4 * 0.5) = 4.
    if (connector && (connector->isSplit() || connector->drawingKindIsOne()))
        x *= 0.5;
    return reference.multiplier * x;
}

// Index 0 returns before a line is added, so a reference without a connector leaves no trace in
// the breakdown.
double ReferenceCosting::price(const ConnectorReference& reference, const JobItem& item, CostLine* line)
{
    const Connector* connector = reference.connectorIndex != 0 ? ConnectorRecord(reference) : nullptr;
    if (!connector)
        return 0.0;
    const double n = jointCount(reference, item, 1);
    CostLine* child = ConnectorLine(reference, n, true, RefCurrencyUnit, line);
    // The child must exist before this call because the record hangs its detail under it. The sum
    // is for one joint until the joint count multiplies it.
    const double cost = connector->ancillaryCost(reference.endWidth, reference.endDepth, swapSides(reference), child) * n;
    return SettledLine(child, cost);
}

// Same steps as price, but from the record's third total and with the child valued in the weight
// unit. The title keeps the real depth for section type 2 as well.
double ReferenceCosting::weight(const ConnectorReference& reference, const JobItem& item, CostLine* line)
{
    const Connector* connector = ConnectorRecord(reference);
    if (!connector)
        return 0.0;
    const double n = jointCount(reference, item, 1);
    CostLine* child = ConnectorLine(reference, n, false, RefWeightUnit, line);
    const double total = connector->ancillaryTotal3(reference.endWidth, reference.endDepth, swapSides(reference), child) * n;
    return SettledLine(child, total);
}

// Must stay the same product as the minutes in ConnectorLabour, or the time shown for a connector
// will disagree with its labour cost. Null is passed because times have no lines of their own.
double ReferenceCosting::timeA(const ConnectorReference& reference, const JobItem& item)
{
    const Connector* connector = ConnectorRecord(reference);
    return connector ? connector->ancillaryTotal1(reference.endWidth, reference.endDepth, swapSides(reference), nullptr) *
                           jointCount(reference, item, 1)
                     : 0.0;
}

double ReferenceCosting::timeB(const ConnectorReference& reference, const JobItem& item)
{
    const Connector* connector = ConnectorRecord(reference);
    return connector ? connector->ancillaryTotal2(reference.endWidth, reference.endDepth, swapSides(reference), nullptr) *
                           jointCount(reference, item, 1)
                     : 0.0;
}

double ReferenceCosting::labourCostA(const ConnectorReference& reference, const JobItem& item, CostLine* line)
{
    return ConnectorLabour(reference, item, line, false);
}

double ReferenceCosting::labourCostB(const ConnectorReference& reference, const JobItem& item, CostLine* line)
{
    return ConnectorLabour(reference, item, line, true);
}

// Here the joint count is handed to the record instead of multiplying a result, since the record
// adds straight into the totals. The swap must match the one used for price, so that the usage
// belongs to the same sides as the cost.
void ReferenceCosting::addAncillaryUsage(const ConnectorReference& reference, const JobItem& item,
                                         AncillaryTotals& totals)
{
    const Connector* connector = reference.connectorIndex != 0 ? ConnectorRecord(reference) : nullptr;
    if (connector)
        connector->addAncillaryUsage(reference.endWidth, reference.endDepth, jointCount(reference, item, 1),
                                     swapSides(reference), totals);
}

// Adds to the totals without clearing them, so one AncillaryTotals can gather several items. The
// reference lists may hold null entries, which are skipped.
void CollectAncillaries(const JobItem& item, AncillaryTotals& totals)
{
    // Connectors contribute only when they have manual offsets; the other kinds below have no such
    // condition.
    for (const ConnectorReference* reference : item.connectors)
        if (reference && reference->hasManualOffsets())
            ReferenceCosting::addAncillaryUsage(*reference, item, totals);
    for (const SplitterReference* reference : item.splitters)
        if (reference)
            SplitterCosting::addAncillaryUsage(*reference, totals);
    for (const AirturnReference* reference : item.airturns)
        if (reference)
            AirturnCosting::addAncillaryUsage(*reference, &item.insulation, totals);
    // Stiffeners and supports need only their reference. Airturns also need the item's insulation,
    // and the ancillary needs the whole item because its length may come from the parts.
    for (const StiffenerReference* reference : item.stiffeners)
        if (reference)
            StiffenerCosting::addAncillaryUsage(*reference, totals);
    if (item.supportReference)
        SupportCosting::addAncillaryUsage(*item.supportReference, totals);
    if (item.ancillary)
        AncillaryCosting::addAncillaryUsage(*item.ancillary, item, totals);
}

// ------------------------------------------------------------------------------------------------
// Seam references

double ReferenceCosting::seamLength(const SeamReference& reference, const JobItem& item)
{
    // A cached length is taken as it stands and is not halved. It must therefore already be the
    // length of the seam itself, in the base unit, since the conversion below still applies to it.
    double length = reference.cachedLength;
    if (!reference.lengthCached) {
        int position = -1;
        // The seam is found by address, not by value, so a copy of a reference is not recognised
        // and gets length 0. The item's seamLength numbers seams from 1, hence the added one. If
        // it answers 3000 over both edges, the seam is 1500 long before conversion.
        for (int i = 0; i < item.seams.count(); ++i)
            if (item.seams.at(i) == &reference)
                position = i;
        // Both edges of a seam lie on the item's parts.
        length = position >= 0 ? 0.5 * item.seamLength(position + 1) : 0.0;
    }
    return CurrentUnits().convert(length, UnitCode(BaseLength), UnitCode(RefLargeLength));
}

// A seam whose ancillary cannot be found still gets its line, settled at 0, so the breakdown shows
// the seam was considered.
double ReferenceCosting::price(const SeamReference& reference, const JobItem& item, CostLine* line)
{
    if (reference.seamIndex == 0)
        return 0.0;
    CostLine* child = SeamLine(reference, RefCurrencyUnit, line);
    const Ancillary* ancillary = SeamAncillary(reference);
    const double cost = ancillary ? ancillary->price(0, seamLength(reference, item), child) : 0.0;
    return SettledLine(child, cost);
}

double ReferenceCosting::weight(const SeamReference& reference, const JobItem& item, CostLine* line)
{
    if (reference.seamIndex == 0)
        return 0.0;
    CostLine* child = SeamLine(reference, RefWeightUnit, line);
    const Ancillary* ancillary = SeamAncillary(reference);
    const double total = ancillary ? ancillary->weight(0, seamLength(reference, item), child) : 0.0;
    return SettledLine(child, total);
}

// Index 0 needs no test of its own because SeamAncillary already answers null for it.
double ReferenceCosting::timeA(const SeamReference& reference, const JobItem& item)
{
    const Ancillary* ancillary = SeamAncillary(reference);
    return ancillary ? ancillary->timeA(0, seamLength(reference, item), nullptr) : 0.0;
}

double ReferenceCosting::timeB(const SeamReference& reference, const JobItem& item)
{
    const Ancillary* ancillary = SeamAncillary(reference);
    return ancillary ? ancillary->timeB(0, seamLength(reference, item), nullptr) : 0.0;
}

double ReferenceCosting::labourCostA(const SeamReference& reference, const JobItem& item, CostLine* line)
{
    return SeamLabour(reference, item, line, false);
}

double ReferenceCosting::labourCostB(const SeamReference& reference, const JobItem& item, CostLine* line)
{
    return SeamLabour(reference, item, line, true);
}

// ------------------------------------------------------------------------------------------------
// One part of one reference

namespace {
// Connector and seam methods share names, so overload resolution on the Reference type picks the
// right set. The two time parts ignore the line and add nothing to the breakdown. An unknown part
// code costs 0.
template <class Reference> double ReferencePart(const Reference& reference, const JobItem& item, int part, CostLine* line)
{
    switch (part) {
    case AttachmentMaterial: return ReferenceCosting::price(reference, item, line);
    case AttachmentWeight: return ReferenceCosting::weight(reference, item, line);
    case AttachmentFabricationTime: return ReferenceCosting::timeA(reference, item);
    case AttachmentFabricationCost: return ReferenceCosting::labourCostA(reference, item, line);
    case AttachmentInstallationTime: return ReferenceCosting::timeB(reference, item);
    case AttachmentInstallationCost: return ReferenceCosting::labourCostB(reference, item, line);
    default: return 0.0;
    }
}
} // namespace

double ConnectorCost(const ConnectorReference& reference, const JobItem& item, int part, CostLine* line)
{
    return ReferencePart(reference, item, part, line);
}

double SeamCost(const SeamReference& reference, const JobItem& item, int part, CostLine* line)
{
    return ReferencePart(reference, item, part, line);
}

// One part of a reference whose figures need only the reference.
template <class Costing, class Reference> double RecordCostingPart(const Reference& reference, int part, CostLine* line)
{
    // Costing has to supply all six functions, which limits this template to supports and
    // stiffeners. Airturns, splitters and the ancillary have shorter switches of their own.
    switch (part) {
    case AttachmentMaterial: return Costing::price(reference, line);
    case AttachmentWeight: return Costing::weight(reference, line);
    case AttachmentFabricationTime: return Costing::timeA(reference);
    case AttachmentFabricationCost: return Costing::labourCostA(reference, line);
    case AttachmentInstallationTime: return Costing::timeB(reference);
    case AttachmentInstallationCost: return Costing::labourCostB(reference, line);
    default: return 0.0;
    }
}

// ------------------------------------------------------------------------------------------------
// Support references

namespace {

// Null stands for index 0, no support table, or no record at that index, and the costing methods
// answer 0 for all three. The index is tested first, so an unset reference does not touch the
// database.
const SupportRecord* SupportRecordOf(const SupportReference& reference)
{
    const SupportTable* table = reference.supportIndex != 0 ? SupportsOf(GetDatabase()) : nullptr;
    return table ? table->recordOrNull(reference.supportIndex) : nullptr;
}

// Records are given the larger size first and the smaller second, so orientation does not matter:
// 300 by 600 and 600 by 300 both arrive as 600, 300. Swapping the two in a call would still
// compile.
double SupportLarger(const SupportReference& reference)
{
    return std::max(reference.sizeA, reference.sizeB);
}

double SupportSmaller(const SupportReference& reference)
{
    return std::min(reference.sizeA, reference.sizeB);
}

CostLine* SupportLine(const SupportReference& reference, const SupportRecord& record, uint32_t valueUnit, CostLine* line)
{
    return AttachmentLine(record.name.c_str(), SupportLarger(reference), SupportSmaller(reference),
                          reference.supportCount, valueUnit, line);
}

// The flag pairs labourTime1 with rateIndex1 and labourTime2 with rateIndex2; the minutes and the
// rate must be switched together.
double SupportLabour(const SupportReference& reference, CostLine* line, bool installation)
{
    const SupportRecord* record = SupportRecordOf(reference);
    if (!record)
        return 0.0;
    CostLine* child = SupportLine(reference, *record, RefCurrencyUnit, line);
    const double l = SupportLarger(reference);
    const double s = SupportSmaller(reference);
    // The record works for one support and the count multiplies its minutes, so 12 minutes each
    // for 5 supports are settled as 60. A count of 0 still leaves a line, with a cost of 0.
    const double minutes = reference.supportCount * (installation ? record->labourTime2(l, s, reference.variant, child)
                                                                  : record->labourTime1(l, s, reference.variant, child));
    const double rate = installation ? InstallationRate(record->rateIndex2) : FabricationRate(record->rateIndex1);
    return SettledLabour(child, minutes, rate);
}

} // namespace

const SupportRecord* SupportCosting::record(const SupportReference& reference)
{
    return SupportRecordOf(reference);
}

double SupportCosting::larger(const SupportReference& reference)
{
    return SupportLarger(reference);
}

double SupportCosting::smaller(const SupportReference& reference)
{
    return SupportSmaller(reference);
}

double SupportCosting::price(const SupportReference& reference, CostLine* line)
{
    const SupportRecord* record = SupportRecordOf(reference);
    if (!record)
        return 0.0;
    CostLine* child = SupportLine(reference, *record, RefCurrencyUnit, line);
    // The count is applied after the record has written its detail, so what stands under the child
    // is for a single support while the child shows them all.
    const double cost =
        reference.supportCount * record->price(SupportLarger(reference), SupportSmaller(reference), reference.variant, child);
    return SettledLine(child, cost);
}

double SupportCosting::weight(const SupportReference& reference, CostLine* line)
{
    const SupportRecord* record = SupportRecordOf(reference);
    if (!record)
        return 0.0;
    CostLine* child = SupportLine(reference, *record, RefWeightUnit, line);
    const double total =
        reference.supportCount * record->weight(SupportLarger(reference), SupportSmaller(reference), reference.variant, child);
    return SettledLine(child, total);
}

// Repeats the minutes of SupportLabour without a line. The two must agree for the time and the
// cost of a support to match.
double SupportCosting::timeA(const SupportReference& reference)
{
    const SupportRecord* record = SupportRecordOf(reference);
    return record ? reference.supportCount *
                        record->labourTime1(SupportLarger(reference), SupportSmaller(reference), reference.variant, nullptr)
                  : 0.0;
}

double SupportCosting::timeB(const SupportReference& reference)
{
    const SupportRecord* record = SupportRecordOf(reference);
    return record ? reference.supportCount *
                        record->labourTime2(SupportLarger(reference), SupportSmaller(reference), reference.variant, nullptr)
                  : 0.0;
}

double SupportCosting::labourCostA(const SupportReference& reference, CostLine* line)
{
    return SupportLabour(reference, line, false);
}

double SupportCosting::labourCostB(const SupportReference& reference, CostLine* line)
{
    return SupportLabour(reference, line, true);
}

// The record takes the support count as an argument here, so nothing is multiplied afterwards. A
// missing record leaves the totals untouched.
void SupportCosting::addAncillaryUsage(const SupportReference& reference, AncillaryTotals& totals)
{
    if (const SupportRecord* record = SupportRecordOf(reference))
        record->addUsage(totals, SupportLarger(reference), SupportSmaller(reference), reference.variant,
                         reference.supportCount);
}

// The item is unused because a support's figures come from its reference alone. The parameter
// keeps the same shape as the other cost functions.
double SupportCost(const SupportReference& reference, const JobItem&, int part, CostLine* line)
{
    return RecordCostingPart<SupportCosting>(reference, part, line);
}

// ------------------------------------------------------------------------------------------------
// Stiffener references

namespace {

// Sizes are given as 0 because a stiffener's line describes no end size. The count in the title is
// placedCount, whereas the figures are summed over the positions themselves.
CostLine* StiffenerLine(const StiffenerReference& reference, const Stiffener& record, uint32_t valueUnit, CostLine* line)
{
    return AttachmentLine(record.name.c_str(), 0, 0, reference.placedCount, valueUnit, line);
}

// The record's figure summed over the positions, each with its lines under line.
template <class Figure> double OverPositions(const StiffenerReference& reference, Figure figure)
{
    // Null positions are passed over and no positions give 0. Each position is figured separately,
    // so three of 2, 2 and 3 minutes add up to 7; there is no multiplication by a count.
    double sum = 0;
    for (int i = 0; i < reference.positionCount(); ++i)
        if (const StiffenerPosition* position = reference.position(i))
            sum += figure(*position);
    return sum;
}

double StiffenerLabour(const StiffenerReference& reference, CostLine* line, bool installation)
{
    const Stiffener* record = reference.stiffenerIndex != 0 ? reference.record() : nullptr;
    if (!record)
        return 0.0;
    CostLine* child = StiffenerLine(reference, *record, RefCurrencyUnit, line);
    // All positions write under the same child, which is settled once with their sum. The rate is
    // therefore applied to the total minutes, not position by position.
    const double minutes = OverPositions(reference, [&](const StiffenerPosition& p) {
        return installation ? record->timeB(p, child) : record->timeA(p, child);
    });
    const double rate = installation ? InstallationRate(record->costB) : FabricationRate(record->costA);
    return SettledLabour(child, minutes, rate);
}

} // namespace

double StiffenerCosting::price(const StiffenerReference& reference, CostLine* line)
{
    const Stiffener* record = reference.stiffenerIndex != 0 ? reference.record() : nullptr;
    if (!record)
        return 0.0;
    CostLine* child = StiffenerLine(reference, *record, RefCurrencyUnit, line);
    // The callback captures the child made just above, so the line has to be created before the
    // positions are walked.
    const double cost = OverPositions(reference, [&](const StiffenerPosition& p) { return record->price(p, child); });
    return SettledLine(child, cost);
}

double StiffenerCosting::weight(const StiffenerReference& reference, CostLine* line)
{
    const Stiffener* record = reference.stiffenerIndex != 0 ? reference.record() : nullptr;
    if (!record)
        return 0.0;
    CostLine* child = StiffenerLine(reference, *record, RefWeightUnit, line);
    const double total = OverPositions(reference, [&](const StiffenerPosition& p) { return record->weight(p, child); });
    return SettledLine(child, total);
}

double StiffenerCosting::timeA(const StiffenerReference& reference)
{
    // Index 0 is tested before record() is called, here and in the sibling methods, so an unset
    // reference never causes a lookup.
    const Stiffener* record = reference.stiffenerIndex != 0 ? reference.record() : nullptr;
    return record ? OverPositions(reference, [&](const StiffenerPosition& p) { return record->timeA(p, nullptr); }) : 0.0;
}

double StiffenerCosting::timeB(const StiffenerReference& reference)
{
    const Stiffener* record = reference.stiffenerIndex != 0 ? reference.record() : nullptr;
    return record ? OverPositions(reference, [&](const StiffenerPosition& p) { return record->timeB(p, nullptr); }) : 0.0;
}

double StiffenerCosting::labourCostA(const StiffenerReference& reference, CostLine* line)
{
    return StiffenerLabour(reference, line, false);
}

double StiffenerCosting::labourCostB(const StiffenerReference& reference, CostLine* line)
{
    return StiffenerLabour(reference, line, true);
}

void StiffenerCosting::addAncillaryUsage(const StiffenerReference& reference, AncillaryTotals& totals)
{
    const Stiffener* record = reference.stiffenerIndex != 0 ? reference.record() : nullptr;
    // The record is part of the loop condition, so a missing one ends the loop before any position
    // is read. Positions are added singly, matching how price sums them.
    for (int i = 0; record && i < reference.positionCount(); ++i)
        if (const StiffenerPosition* position = reference.position(i))
            record->addToTotals(totals, *position);
}

double StiffenerCost(const StiffenerReference& reference, const JobItem&, int part, CostLine* line)
{
    return RecordCostingPart<StiffenerCosting>(reference, part, line);
}

// ------------------------------------------------------------------------------------------------
// Airturn references

namespace {

const Airturn* AirturnRecordOf(const AirturnReference& reference)
{
    return reference.airturnIndex != 0 ? AirturnRecordOrNull(reference.airturnIndex) : nullptr;
}

// The record's figure for the set: its four values and t, the inside insulation's allowance.
template <class Figure>
double AirturnFigure(const AirturnReference& reference, const Insulation* insulation, Figure figure)
{
    // Without a record the callback is not run at all, so callers that add a line inside it add
    // none, and the result is 0.
    const Airturn* record = AirturnRecordOf(reference);
    if (!record)
        return 0.0;
    // The callbacks receive the four values in the order A, B, C, D and then the allowance. All
    // are plain doubles, so a changed order would compile and quietly give other figures.
    return figure(*record, reference.valueA, reference.valueB, reference.valueC, reference.valueD,
                  AirturnReference::insideInsulationAllowance(insulation));
}

} // namespace

AirturnCosting::Measures AirturnCosting::measures(const AirturnReference& reference, const Insulation* insulation)
{
    Measures out;
    const Airturn* record = AirturnRecordOf(reference);
    const double x = reference.valueA, y = reference.valueB, angle = reference.valueC, s = reference.valueD;
    const double t = AirturnReference::insideInsulationAllowance(insulation);
    // When there is no record, or the record says no airturn is needed for these sizes, the
    // measures are returned as they were constructed. The later calls therefore run only for a set
    // that is needed.
    if (!record || !record->isNeeded(s, t, angle))
        return out;
    // The order of arguments differs between these calls: the run length, vane count and fixings
    // take t before s, while sectionLength, sectionCount and isNeeded take s first. Check each one
    // when editing.
    out.length = record->runLength(x, y, angle, t, s);
    out.vaneLength = record->sectionLength(s, t);
    out.vanes = record->vaneCount(x, y, angle, t, s, false);
    // Rails are counted only when the record names an ancillary for them: ancillary1 gives 2 side
    // rails. Joint rails are two for each joint between sections, so 3 sections give 2 * 3 - 2 = 4
    // and a single section gives 0.
    out.sideRails = record->ancillary1 ? 2 : 0;
    out.jointRails = record->ancillary2 ? 2 * record->sectionCount(s, t) - 2 : 0;
    out.outerFixings = record->outerFixings(x, y, angle, t, s);
    out.innerFixings = record->innerFixings(x, y, angle, t, s);
    return out;
}

double AirturnCosting::price(const AirturnReference& reference, const Insulation* insulation, CostLine* line)
{
    // The line is created inside the callback because its title needs the record's name, which is
    // known only once AirturnFigure has found the record. The count is fixed at 1: a reference
    // stands for one set.
    return AirturnFigure(reference, insulation, [line](const Airturn& record, double x, double y, double angle, double s, double t) {
        CostLine* child = AttachmentLine(record.name.c_str(), 0, 0, 1, RefCurrencyUnit, line);
        return SettledLine(child, record.price(x, y, angle, s, t, child));
    });
}

double AirturnCosting::weight(const AirturnReference& reference, const Insulation* insulation, CostLine* line)
{
    return AirturnFigure(reference, insulation, [line](const Airturn& record, double x, double y, double angle, double s, double t) {
        CostLine* child = AttachmentLine(record.name.c_str(), 0, 0, 1, RefWeightUnit, line);
        return SettledLine(child, record.weight(x, y, angle, s, t, child));
    });
}

double AirturnCosting::timeA(const AirturnReference& reference, const Insulation* insulation)
{
    return AirturnFigure(reference, insulation, [](const Airturn& record, double x, double y, double angle, double s, double t) {
        return record.labourTime1(x, y, angle, s, t, nullptr);
    });
}

double AirturnCosting::labourCostA(const AirturnReference& reference, const Insulation* insulation, CostLine* line)
{
    // The minutes are the same labourTime1 that timeA returns, here with a child to take the
    // detail. The rate index comes from the record.
    return AirturnFigure(reference, insulation, [line](const Airturn& record, double x, double y, double angle, double s, double t) {
        CostLine* child = AttachmentLine(record.name.c_str(), 0, 0, 1, RefCurrencyUnit, line);
        const double minutes = record.labourTime1(x, y, angle, s, t, child);
        const double rate = FabricationRate(record.rateIndex);
        return SettledLabour(child, minutes, rate);
    });
}

void AirturnCosting::addAncillaryUsage(const AirturnReference& reference, const Insulation* insulation,
                                       AncillaryTotals& totals)
{
    // Borrows AirturnFigure for its record lookup and arguments. The callback returns 0.0 only
    // because a figure is expected, and the result is dropped; the real output is what addUsage
    // puts into the totals.
    AirturnFigure(reference, insulation, [&totals](const Airturn& record, double x, double y, double angle, double s, double t) {
        record.addUsage(totals, x, y, angle, s, t);
        return 0.0;
    });
}

// Airturns have no installation figures here, so those two parts reach the default and give 0. The
// insulation is passed by address from the item, since the allowance inside it affects the sizes.
double AirturnCost(const AirturnReference& reference, const JobItem& item, int part, CostLine* line)
{
    switch (part) {
    case AttachmentMaterial: return AirturnCosting::price(reference, &item.insulation, line);
    case AttachmentWeight: return AirturnCosting::weight(reference, &item.insulation, line);
    case AttachmentFabricationTime: return AirturnCosting::timeA(reference, &item.insulation);
    case AttachmentFabricationCost: return AirturnCosting::labourCostA(reference, &item.insulation, line);
    default: return 0.0;
    }
}

// ------------------------------------------------------------------------------------------------
// Splitter references

namespace {

const Splitter* SplitterRecordOf(const SplitterReference& reference)
{
    return reference.splitterIndex != 0 ? reference.record() : nullptr;
}

// Null means the splitter names no fixing or the table has no such record. Callers then drop the
// fixing's share but still cost the rest.
const Ancillary* FixingOf(const Splitter& record)
{
    const AncillaryTable* table = record.fixingAncillary != 0 ? AncillariesOf(GetDatabase()) : nullptr;
    return table ? table->recordOrNull(record.fixingAncillary) : nullptr;
}

CostLine* SplitterLine(const SplitterReference& reference, const Splitter& record, uint32_t valueUnit, CostLine* line)
{
    // The count in the title is the number of blades, not the number of fixings.
    return AttachmentLine(record.name.c_str(), 0, 0, double(reference.blades.size()), valueUnit, line);
}

double SplitterMinutes(const SplitterReference& reference, const Splitter& record, CostLine* line)
{
    const Ancillary* fixing = FixingOf(record);
    // Fixings are charged by count with length 0, and the count already covers all blades, so this
    // is called once, outside the loop. Only this share writes detail under the line; the blade
    // times are added without any.
    double minutes = fixing ? fixing->timeA(SplitterCosting::fixingCount(reference), 0, line) : 0.0;
    Units units = CurrentUnits();
    // Each blade takes a fixed time plus a time for its converted length. Two blades of converted
    // length 2, at 5 minutes each and 3 per length, add 2 * (5 + 3 * 2) = 22 minutes to those of
    // the fixings.
    for (const Point3& blade : reference.blades)
        minutes += record.timeEach + record.timePerLength * units.convert(blade.x, UnitCode(BaseLength), UnitCode(RefLargeLength));
    return minutes;
}

} // namespace

int SplitterCosting::fixingCount(const SplitterReference& reference)
{
    const Splitter* record = SplitterRecordOf(reference);
    if (!record)
        return 0;
    int count = 0;
    // Each blade gets at least 3 fixings, and a spacing of 0 means exactly 3, which also avoids
    // dividing by zero. At a spacing of 300, a blade of 1500 takes 5, while one of 500 gives 1 and
    // is raised to 3, so together they need 8. Length and spacing are divided unconverted, so both
    // must be in the same unit.
    for (const Point3& blade : reference.blades)
        count += record->fixingSpacing == 0 ? 3 : std::max(3, int(std::trunc(blade.x / record->fixingSpacing)));
    return count;
}

double SplitterCosting::price(const SplitterReference& reference, CostLine* line)
{
    const Splitter* record = SplitterRecordOf(reference);
    if (!record)
        return 0.0;
    CostLine* child = SplitterLine(reference, *record, RefCurrencyUnit, line);
    const Ancillary* fixing = FixingOf(*record);
    // The material of a splitter is its fixings alone; the blades themselves add nothing here.
    // With no fixing the line is still shown, settled at 0.
    const double cost = fixing ? fixing->price(fixingCount(reference), 0, child) : 0.0;
    return SettledLine(child, cost);
}

double SplitterCosting::weight(const SplitterReference& reference, CostLine* line)
{
    const Splitter* record = SplitterRecordOf(reference);
    if (!record)
        return 0.0;
    CostLine* child = SplitterLine(reference, *record, RefWeightUnit, line);
    const Ancillary* fixing = FixingOf(*record);
    const double total = fixing ? fixing->weight(fixingCount(reference), 0, child) : 0.0;
    return SettledLine(child, total);
}

double SplitterCosting::timeA(const SplitterReference& reference)
{
    const Splitter* record = SplitterRecordOf(reference);
    // Shares SplitterMinutes with labourCostA, so the time and the labour cost rest on the same
    // minutes.
    return record ? SplitterMinutes(reference, *record, nullptr) : 0.0;
}

double SplitterCosting::labourCostA(const SplitterReference& reference, CostLine* line)
{
    const Splitter* record = SplitterRecordOf(reference);
    if (!record)
        return 0.0;
    CostLine* child = SplitterLine(reference, *record, RefCurrencyUnit, line);
    const double minutes = SplitterMinutes(reference, *record, child);
    const double rate = FabricationRate(record->costA);
    return SettledLabour(child, minutes, rate);
}

void SplitterCosting::addAncillaryUsage(const SplitterReference& reference, AncillaryTotals& totals)
{
    const Splitter* record = SplitterRecordOf(reference);
    // The count is the one used for price and weight, so the totals agree with what was costed. A
    // missing record or fixing adds nothing.
    if (const Ancillary* fixing = record ? FixingOf(*record) : nullptr)
        fixing->addToTotals(totals, fixingCount(reference), 0, 0, 0);
}

double SplitterCost(const SplitterReference& reference, const JobItem&, int part, CostLine* line)
{
    // There are no installation figures for a splitter, so those parts fall to the default and
    // give 0.
    switch (part) {
    case AttachmentMaterial: return SplitterCosting::price(reference, line);
    case AttachmentWeight: return SplitterCosting::weight(reference, line);
    case AttachmentFabricationTime: return SplitterCosting::timeA(reference);
    case AttachmentFabricationCost: return SplitterCosting::labourCostA(reference, line);
    default: return 0.0;
    }
}

// ------------------------------------------------------------------------------------------------
// The item's ancillary

double AncillaryCosting::chargedLength(const AncillaryReference& reference, const JobItem& item)
{
    // A length that was set is returned without conversion, so it must already be in the unit that
    // the worked-out length is converted to below.
    if (reference.lengthSet)
        return reference.length;
    double path = 0;
    // Sums the path lengths of the parts, each times its number per item, skipping entries without
    // geometry. The sum is halved: one part with 4000 of path and another with 1000 used twice
    // give 6000, so 3000 is charged before conversion.
    for (const JobPart* part : item.parts)
        if (part && part->geometry)
            path += part->perItem * part->geometry->length(MaskAllPaths);
    return CurrentUnits().convert(0.5 * path, UnitCode(BaseLength), UnitCode(RefLargeLength));
}

double AncillaryCosting::price(const AncillaryReference& reference, const JobItem& item, CostLine* line)
{
    // The record gets the caller's line directly, with no child added and nothing settled here, so
    // the caller must use the returned amount for its own total. The count is 0 because the charge
    // is by length.
    const Ancillary* record = reference.ancillaryIndex != 0 ? reference.record() : nullptr;
    return record ? record->price(0, chargedLength(reference, item), line) : 0.0;
}

double AncillaryCosting::weight(const AncillaryReference& reference, const JobItem& item, CostLine* line)
{
    const Ancillary* record = reference.ancillaryIndex != 0 ? reference.record() : nullptr;
    return record ? record->weight(0, chargedLength(reference, item), line) : 0.0;
}

double AncillaryCosting::timeA(const AncillaryReference& reference, const JobItem& item)
{
    const Ancillary* record = reference.ancillaryIndex != 0 ? reference.record() : nullptr;
    // Uses the same length as price and labourCostA. When no length is set, the part geometry is
    // walked again on each call, as nothing is cached here.
    return record ? record->timeA(0, chargedLength(reference, item), nullptr) : 0.0;
}

void AncillaryCosting::addAncillaryUsage(const AncillaryReference& reference, const JobItem& item, AncillaryTotals& totals)
{
    const Ancillary* record = reference.ancillaryIndex != 0 ? reference.record() : nullptr;
    // The first figure after the totals is the count and the second the length, the same order as
    // in the price call. Splitter fixings fill the count instead.
    if (record)
        record->addToTotals(totals, 0, chargedLength(reference, item), 0, 0);
}

double AncillaryCosting::labourCostA(const AncillaryReference& reference, const JobItem& item, CostLine* line)
{
    const Ancillary* record = reference.ancillaryIndex != 0 ? reference.record() : nullptr;
    if (!record)
        return 0.0;
    // The labour goes on a line of its own: the line given is the group the seams share.
    CostLine* child = line ? line->addChild(new CostLine(record->name.c_str(), RefCountUnit, RefCurrencyUnit)) : nullptr;
    // The detail goes under the child made above, or nowhere when no line was given; the minutes
    // are the same as timeA's.
    const double minutes = record->timeA(0, chargedLength(reference, item), child);
    // The 0 is a rate index, not a rate of zero: the ancillary's labour is charged at the first
    // fabrication rate whichever record it uses.
    const double rate = FabricationRate(0);
    return SettledLabour(child, minutes, rate);
}

double AncillaryCost(const AncillaryReference& reference, const JobItem& item, int part, CostLine* line)
{
    // Installation parts give 0 for the ancillary. Material and weight write to the given line
    // itself, while fabrication cost adds a child to it.
    switch (part) {
    case AttachmentMaterial: return AncillaryCosting::price(reference, item, line);
    case AttachmentWeight: return AncillaryCosting::weight(reference, item, line);
    case AttachmentFabricationTime: return AncillaryCosting::timeA(reference, item);
    case AttachmentFabricationCost: return AncillaryCosting::labourCostA(reference, item, line);
    default: return 0.0;
    }
}
