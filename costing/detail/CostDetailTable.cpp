/*
 * Holds the cost sheet's rows over a job's items and moves amounts between them by changing row
 * factors, not the items. A row's members are positions in entries, and each entry holds an item's
 * index in the job or -1, so every way to an item passes through entryItem. initialise saves the
 * cost table's percentages and builds the rows; distributeAmount and spreadFixedCosts then work on
 * the row factors. applyToJob writes the result into the items, and restoreCostTablePercentages
 * puts the saved percentages back. Row 0 to rowCount() - 1 may include rows emptied by
 * removeFixedCostRow.
 */
#include "costing/detail/CostDetailTable.h"

#include "database/Database.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "tables/materials/CostTable.h"

#include <algorithm>
#include <cmath>

namespace {

// Targets below this are no value at all: the kind's factor becomes 0.
constexpr double DetailNothing = 0.005;
// A remaining amount smaller than this is placed.
constexpr double DetailPlaced = 0.001;

// Looked up afresh on each call and possibly null, so callers test it before use.
CostTable* DetailCosts()
{
    return CostsOf(GetDatabase());
}

// Gives the address of the live field, so the same order serves reading, comparing and restoring.
// n is not checked and must lie between 0 and SavedPercentageCount - 1.
double* PercentageSlot(CostTable& costs, int n)
{
    double* const slots[CostDetailTable::SavedPercentageCount] = {
        &costs.materialMarkupPercent,  &costs.fabricationMarkupPercent,  &costs.installationMarkupPercent,
        &costs.insulationMarkupPercent, &costs.materialMarkup2Percent,   &costs.fabricationMarkup2Percent,
        &costs.installationMarkup2Percent, &costs.insulationMarkup2Percent, &costs.finalMarkupPercent,
        &costs.materialSurchargePercent};
    return slots[n];
}

// The record's part of a row: what a member adds into its row.
void AddMember(AttachmentParameters& row, const AttachmentParameters& member)
{
    row.add(member);
}

} // namespace

// Kinds 0, 1, 2 and 3 use factor slots 0, 3, 1 and 2. Any other number gives slot 4, the one
// spreadFixedCosts fills.
int CostRow::FactorOf(int kind)
{
    static constexpr int Factors[KindCount] = {0, 3, 1, 2};
    return kind >= 0 && kind < KindCount ? Factors[kind] : 4;
}

DistributionWeights::DistributionWeights()
{
    const CostTable* costs = DetailCosts();
    flags[KindInsulation] = costs && costs->extendedCosting() ? 1 : 0;
}

// Only flagged kinds count: flagged weights of 1 and 3 give 25 and 75, and the unflagged kinds 0.
// With no positive sum all are 0 and the answer is false, which makes distributeAmount do nothing.
bool DistributionWeights::percentages(double out[KindCount]) const
{
    int sum = 0;
    for (int k = 0; k < KindCount; ++k)
        if (flags[k])
            sum += weights[k];
    for (int k = 0; k < KindCount; ++k)
        out[k] = sum > 0 && flags[k] ? weights[k] * 100.0 / sum : 0.0;
    return sum > 0;
}

void ReadCostTablePercentages(double out[CostDetailTable::SavedPercentageCount])
{
    CostTable* costs = DetailCosts();
    for (int n = 0; n < CostDetailTable::SavedPercentageCount; ++n)
        out[n] = costs ? *PercentageSlot(*costs, n) : 0.0;
}

// ------------------------------------------------------------------------------------------------
// Rows and values

CostRow* CostDetailTable::row(int r) const
{
    return r >= 0 && r < int(rows.size()) ? rows[size_t(r)].get() : nullptr;
}

JobItem* CostDetailTable::entryItem(int entry) const
{
    if (!job || entry < 0 || entry >= int(entries.size()))
        return nullptr;
    // The entry is -1 once its fixed cost was removed, hence the second range test.
    const int index = entries[size_t(entry)];
    return index >= 0 && index < job->itemCount() ? job->itemAt(index) : nullptr;
}

JobItem* CostDetailTable::itemAt(int r, int member) const
{
    const CostRow* target = row(r);
    if (!target || member < 0 || member >= int(target->members.size()))
        return nullptr;
    return entryItem(target->members[size_t(member)]);
}

int CostDetailTable::isFixedCostRow(int r) const
{
    const JobItem* first = itemAt(r, 0);
    return first && first->isFixedCostItem() ? 1 : 0;
}

int CostDetailTable::memberCountWithItems(int r) const
{
    const CostRow* target = row(r);
    int n = 0;
    if (target)
        for (int32_t entry : target->members)
            if (entryItem(entry))
                ++n;
    return n;
}

bool CostDetailTable::splitMode() const
{
    const CostTable* costs = DetailCosts();
    return costs && costs->extendedCosting();
}

double CostDetailTable::kindValue(int r, int kind, unsigned options) const
{
    const CostRow* target = row(r);
    if (!target)
        return 0.0;
    switch (kind) {
    case KindMaterial: return target->costCategory1(options);
    case KindInsulation: return target->costCategory2(options);
    case KindFabrication: return target->costCategory4(options);
    case KindInstallation: return target->costCategory8(options);
    default: return 0.0;
    }
}

double CostDetailTable::rowQuantity(int r) const
{
    const CostRow* target = row(r);
    return target ? target->quantity() : 0.0;
}

double CostDetailTable::unitTotal(int r, unsigned options) const
{
    // The insulation kind is 0 outside the split mark-up mode, so it can always be added.
    double sum = installationValue(r, options) + fabricationValue(r, options) + materialValue(r, options) +
                 insulationValue(r, options);
    if (options & CostSurcharge)
        sum = applyFinalMarkup(r, sum);
    return sum;
}

// The row's first member decides for the whole row. The value comes back unchanged in the split
// mark-up mode, for a fixed cost, and for an item excluded from cutting unless the cost table
// includes those.
double CostDetailTable::applyFinalMarkup(int r, double value) const
{
    const CostTable* costs = DetailCosts();
    const JobItem* first = itemAt(r, 0);
    if (!costs || costs->extendedCosting() || !first || first->isFixedCostItem())
        return value;
    if (first->isExcludedFromCutting() && !costs->finalMarkupForExcluded)
        return value;
    return CostTable::applyMarkup(value, costs->finalMarkupPercent, costs->finalMarkupMode);
}

double CostDetailTable::computeTotal()
{
    const unsigned options = showWithPercentages ? CostAll : CostRaw;
    double sum = 0.0;
    for (int r = 0; r < rowCount(); ++r)
        sum += rowTotal(r, options);
    total = sum;
    return total;
}

// ------------------------------------------------------------------------------------------------
// Building

void CostDetailTable::initialise(const CostProgress& progress)
{
    // Taken before anything on the sheet can alter the cost table, since
    // restoreCostTablePercentages compares with these values and writes them back.
    ReadCostTablePercentages(savedPercentages);
    if (job)
        spreadFactor = job->costFactor;
    buildRows(progress);
    for (int r = 0; r < rowCount(); ++r)
        refreshRow(r, true);
    initialised = 1;
}

void CostDetailTable::update(int flag, const CostProgress& progress)
{
    if (initialised)
        recost(flag);
    else
        initialise(progress);
}

void CostDetailTable::recost(int flag)
{
    if (job)
        job->costAllItems(flag);
    for (int r = 0; r < rowCount(); ++r)
        refreshRow(r, false);
}

// Each item joins the first row whose first member costs alike, otherwise it opens a new row. If
// entries 0 and 2 are alike and 1 is not, the rows are {0, 2} and {1}. A fixed cost gets a row to
// itself, and an entry without an item gets none.
void CostDetailTable::buildRows(const CostProgress& progress)
{
    rows.clear();
    const int count = int(entries.size());
    for (int e = 0; e < count; ++e) {
        if (progress)
            progress(e + 1, count);
        const JobItem* item = entryItem(e);
        if (!item)
            continue;
        CostRow* target = nullptr;
        if (groupAlike && !item->isFixedCostItem()) {
            for (const std::unique_ptr<CostRow>& candidate : rows) {
                const JobItem* first = candidate->members.empty() ? nullptr : entryItem(candidate->members.front());
                if (first && first->hasSameCosting(*item, true)) {
                    target = candidate.get();
                    break;
                }
            }
        }
        if (!target) {
            rows.push_back(std::make_unique<CostRow>());
            target = rows.back().get();
        }
        target->members.push_back(e);
    }
}

void CostDetailTable::refreshRow(int r, bool full)
{
    CostRow* target = row(r);
    const JobItem* first = itemAt(r, 0);
    if (!target || !first)
        return;
    // The record's own copy rule: by measure, quantity 1 and the whole measure.
    target->copyFrom(first->attachmentParameters, !full);
    // recost stops here; only a full refresh takes the extra flag and adds the other members to
    // the first one's record.
    if (!full)
        return;
    target->extraFlag = first->attachmentParameters.extraFlag;
    for (size_t m = 1; m < target->members.size(); ++m)
        if (const JobItem* member = entryItem(target->members[m]))
            AddMember(*target, member->attachmentParameters);
}

// Stricter than the grouping in buildRows: the records must agree too, so rows whose factors were
// set differently on the sheet stay apart.
bool CostDetailTable::rowsMerge(int i, int j) const
{
    const JobItem* a = itemAt(i, 0);
    const JobItem* b = itemAt(j, 0);
    if (!a || !b || !a->hasSameCosting(*b, false))
        return false;
    const CostRow& x = *row(i);
    const CostRow& y = *row(j);
    // The record's equality: slots 0, 3, 5, 7 within 0.001 and locks, the five factors, the held flag.
    return x.equals(y);
}

int CostDetailTable::setGroupAlike(int on)
{
    if ((on != 0) == (groupAlike != 0))
        return 0;
    // Splitting leaves the first member in the row and gives each other member with an item a row
    // of its own. The new row starts as a copy and so keeps the factors set on the sheet.
    if (!on) {
        for (size_t r = 0; r < rows.size(); ++r) {
            CostRow& split = *rows[r];
            const int n = memberCountWithItems(int(r));
            // Read before the loop because subtract works on this row. An extra amount of 90 over
            // three members with items gives each new row 30.
            const double booked = split.extraAmount;
            std::vector<int32_t> kept;
            kept.push_back(split.members.empty() ? -1 : split.members.front());
            std::vector<std::unique_ptr<CostRow>> parted;
            for (size_t m = 1; m < split.members.size(); ++m) {
                const JobItem* member = entryItem(split.members[m]);
                if (!member) {
                    kept.push_back(split.members[m]);
                    continue;
                }
                auto copy = std::make_unique<CostRow>(split);
                copy->members = {split.members[m]};
                copy->extraAmount = n > 0 ? booked / n : 0.0;
                const AttachmentParameters& own = member->attachmentParameters;
                // By measure, the quantity is folded into the measure: 4 pieces of 2.5 become
                // count 1 and measure 10. Otherwise the member's own two numbers are taken.
                if (copy->byMeasure != 0) {
                    copy->count = 1;
                    copy->measure = own.count * own.measure;
                } else {
                    copy->count = own.count;
                    copy->measure = own.measure;
                }
                split.subtract(*copy);
                parted.push_back(std::move(copy));
            }
            // A row emptied by removeFixedCostRow has to stay empty; the -1 put in above would
            // otherwise become a member.
            if (split.members.empty())
                kept.clear();
            split.members = kept;
            // Each split-off row goes directly after the row it left, so they follow in reverse order.
            for (std::unique_ptr<CostRow>& copy : parted)
                rows.insert(rows.begin() + std::ptrdiff_t(r) + 1, std::move(copy));
            // Steps over the rows just inserted, which already hold one member each.
            r += parted.size();
        }
    } else {
        for (int i = 0; i < rowCount(); ++i) {
            if (isFixedCostRow(i))
                continue;
            // j moves on only when nothing was merged, because erasing brings the next row to the
            // same place.
            for (int j = i + 1; j < rowCount();) {
                if (isFixedCostRow(j) || !rowsMerge(i, j)) {
                    ++j;
                    continue;
                }
                CostRow& into = *rows[size_t(i)];
                into.add(*rows[size_t(j)]);
                // With grouping off a row has at most one member with an item, and rowsMerge has
                // just found it at the front, so the front is all there is to carry over.
                into.members.push_back(rows[size_t(j)]->members.front());
                rows.erase(rows.begin() + j);
            }
        }
    }
    groupAlike = on ? 1 : 0;
    return 1;
}

// ------------------------------------------------------------------------------------------------
// Fixed costs

int CostDetailTable::addFixedCostItem(JobItem* item)
{
    if (!job || !item || !job->addItem(item, true, false))
        return 0;
    // Relies on addItem placing the item last in the job. The row's member is then the position of
    // this new entry, not the job index.
    entries.push_back(job->itemCount() - 1);
    auto fresh = std::make_unique<CostRow>();
    fresh->members.push_back(int32_t(entries.size()) - 1);
    rows.push_back(std::move(fresh));
    refreshRow(rowCount() - 1, true);
    return 1;
}

int CostDetailTable::removeFixedCostRow(int r)
{
    CostRow* target = row(r);
    // Only a fixed cost goes this way: any other item is the job's to remove, not the cost sheet's.
    if (!job || !target || target->members.size() != 1 || !isFixedCostRow(r))
        return 0;
    const int entry = target->members.front();
    if (entry < 0 || entry >= int(entries.size()) || entries[size_t(entry)] < 0)
        return 0;
    const int index = entries[size_t(entry)];
    const bool keepForRevision = job->currentRevision > 0;
    if (!job->removeItem(index, keepForRevision))
        return 0;
    // When the job really drops the item, later items move down by one: after removing index 3,
    // entries 4 and 5 become 3 and 4. With a revision under way the indexes are left as they are.
    if (!keepForRevision)
        for (int32_t& other : entries)
            if (other > index)
                --other;
    // The entry is blanked and the row emptied, not erased, because other rows refer to entries by
    // position and callers hold row numbers.
    entries[size_t(entry)] = -1;
    target->members.clear();
    return 1;
}

// ------------------------------------------------------------------------------------------------
// Distribution

double CostDetailTable::setRowTargets(int r, const double targets[KindCount])
{
    CostRow* target = row(r);
    if (!target)
        return 0.0;
    const bool split = splitMode();
    for (int k = 0; k < KindCount; ++k) {
        if (k == KindInsulation && !split)
            continue;
        // Measured without the row's own factor, so that the new factor replaces the old one and
        // does not build on it. A value of 80 with a target of 100 gives 1.25. A value of 0 cannot
        // be scaled, so its factor stays.
        const double current = kindValue(r, k, CostNoRowFactor);
        if (targets[k] < DetailNothing)
            target->setKindFactor(k, 0.0);
        else if (current != 0.0)
            target->setKindFactor(k, targets[k] / current);
    }
    double reached = 0.0;
    double wanted = 0.0;
    for (int k = 0; k < KindCount; ++k) {
        reached += kindValue(r, k, CostAll);
        wanted += targets[k];
    }
    return reached - wanted;
}

// A held row never qualifies. Otherwise one kind with both a percentage and a positive value under
// the given options is enough.
bool CostDetailTable::hasValueToMove(int r, const double percentages[KindCount], unsigned options) const
{
    const CostRow* target = row(r);
    if (!target || target->held())
        return false;
    for (int k = 0; k < KindCount; ++k)
        if (percentages[k] != 0.0 && kindValue(r, k, options) > 0.0)
            return true;
    return false;
}

bool CostDetailTable::canRaise(int r, const double percentages[KindCount]) const
{
    // Without the factors, so that a row whose factor was set to 0 can be raised again.
    return hasValueToMove(r, percentages, CostNoFactors);
}

bool CostDetailTable::canLower(int r, const double percentages[KindCount]) const
{
    return hasValueToMove(r, percentages, CostAll);
}

// Works in rounds: each spreads what remains over the eligible rows by kind, then measures what
// the row totals really gained. What a row could not take is tried again in the next round.
// Answers 1 once any row was adjusted.
int CostDetailTable::distributeAmount(const std::vector<int>& rowList, double amount,
                                      const DistributionWeights* weights, DistributionPrompts& prompts)
{
    double p[KindCount];
    if (rowList.empty() || !weights || !weights->percentages(p))
        return 0;
    const bool lowering = amount < 0.0;
    std::vector<int> eligible;
    for (int r : rowList)
        if (itemAt(r, 0) && (lowering ? canLower(r, p) : canRaise(r, p)))
            eligible.push_back(r);

    bool stopped = false;
    if (lowering) {
        for (int k = 0; k < KindCount && !stopped; ++k) {
            double t = 0.0;
            for (int r : eligible)
                t += kindAmount(r, k, CostAll);
            // Asks when a kind would be used up. With 30 in the kind, 50 percent and an amount of
            // -80, its share is -40 and takes it below zero. One refusal ends the distribution
            // before any row changes.
            if (t > 0.0 && t + p[k] * amount * 0.01 < DetailNothing)
                stopped = !prompts.confirmLowering();
        }
    }

    double remaining = amount;
    bool adjusted = false;
    while (!stopped && std::fabs(remaining) >= DetailPlaced && !eligible.empty()) {
        double shares[KindCount];
        double kinds[KindCount] = {};
        double sum = 0.0;
        for (int k = 0; k < KindCount; ++k)
            shares[k] = p[k] * remaining * 0.01;
        for (int r : eligible) {
            sum += rowTotal(r, CostAll);
            for (int k = 0; k < KindCount; ++k)
                kinds[k] += applyFinalMarkup(r, kindAmount(r, k, CostAll));
        }
        // The change as a percentage of all eligible rows together. At about -100 everything is to
        // go, so every kind takes that rate whatever its share.
        const double v = sum != 0.0 ? remaining / sum * 100.0 : 0.0;
        double q[KindCount];
        for (int k = 0; k < KindCount; ++k) {
            // A share of 60 on a kind totalling 300 is a rise of 20 percent, so each row's value
            // is multiplied by 1.2. A kind with next to nothing in it gets 0, which avoids
            // dividing by it, and the limit of -100 keeps targets from turning negative.
            q[k] = v <= -99.999 ? v : (kinds[k] > DetailNothing ? shares[k] / kinds[k] * 100.0 : 0.0);
            q[k] = std::max(q[k], -100.0);
        }
        const double before = remaining;
        for (size_t e = 0; e < eligible.size();) {
            const int r = eligible[e];
            const double was = rowTotal(r, CostAll);
            double targets[KindCount];
            for (int k = 0; k < KindCount; ++k)
                targets[k] = kindValue(r, k, CostAll) * (1.0 + q[k] * 0.01);
            setRowTargets(r, targets);
            // Subtracts the real change in the row total, not the planned share, so limits and
            // mark-ups are accounted for.
            remaining -= rowTotal(r, CostAll) - was;
            adjusted = true;
            // A row with nothing left to take drops out; e stays, as the next row has moved into
            // its place.
            if (lowering && !canLower(r, p))
                eligible.erase(eligible.begin() + std::ptrdiff_t(e));
            else
                ++e;
        }
        // A round must bring the remainder nearer to zero, upwards when lowering and downwards
        // when raising. Without this test a remainder no row can take would keep the loop running.
        if (lowering ? remaining <= before : remaining >= before)
            break;
    }
    if (std::fabs(remaining) >= DetailNothing)
        prompts.reportRemainder(remaining);
    return adjusted ? 1 : 0;
}

// Raises the other rows so that they carry the fixed costs. Others of 800 and fixed costs of 200
// give a factor of 1.25: the fixed rows go to 0 and the 800 become 1000. Held rows count in
// neither sum and keep their factor. Answers the amount left unspread, which is all of it when no
// other row has a value.
double CostDetailTable::spreadFixedCosts()
{
    double fixed = 0.0;
    double others = 0.0;
    for (int r = 0; r < rowCount(); ++r) {
        if (row(r)->held())
            continue;
        (isFixedCostRow(r) ? fixed : others) += rowTotal(r, CostNoSpread);
    }
    if (!(others > 0.0))
        return fixed;
    spreadFactor = (others + fixed) / others;
    for (int r = 0; r < rowCount(); ++r) {
        CostRow& target = *row(r);
        if (target.held())
            continue;
        target.factors[4] = isFixedCostRow(r) && fixed != 0.0 ? 0.0 : spreadFactor;
    }
    return 0.0;
}

// ------------------------------------------------------------------------------------------------
// Closing

void CostDetailTable::applyToJob()
{
    for (int r = 0; r < rowCount(); ++r) {
        const CostRow& source = *row(r);
        const int n = memberCountWithItems(r);
        for (int32_t entry : source.members) {
            JobItem* item = entryItem(entry);
            if (!item)
                continue;
            // Every member gets the row's factors but only an equal part of its extra amount: 90
            // over three items is 30 each. n counts the same members this loop finds, so it is at
            // least 1 here.
            item->attachmentParameters.copyFactors(source);
            item->attachmentParameters.extraAmount = source.extraAmount / n;
        }
    }
    if (job)
        job->costFactor = spreadFactor;
}

// Needs the percentages saved by initialise. The items are costed again only if a percentage
// really differed, and only after all of them are back, so that the costing sees the complete old
// set.
void CostDetailTable::restoreCostTablePercentages()
{
    changed = 0;
    CostTable* costs = DetailCosts();
    if (!costs)
        return;
    bool differs = false;
    for (int n = 0; n < SavedPercentageCount; ++n)
        differs = differs || *PercentageSlot(*costs, n) != savedPercentages[n];
    if (!differs)
        return;
    for (int n = 0; n < SavedPercentageCount; ++n)
        *PercentageSlot(*costs, n) = savedPercentages[n];
    if (job)
        job->costAllItems(0);
}
