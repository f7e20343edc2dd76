/*
 * Turns the values typed for selected cost rows into changed row factors, and an amount typed for
 * one row into its booked amount. RowAdjustment sums the rows once at construction; the change
 * handlers keep unit total and total in step, and apply either scales the kinds of one row or
 * distributes the difference between new and old total. BookedAmount reads its row once and writes
 * only in book.
 */
#include "costing/detail/RowAdjustment.h"

#include <cmath>

namespace {

double RoundToCents(double value)
{
    return std::round(value * 100.0) / 100.0;
}

} // namespace

RowAdjustment::RowAdjustment(CostDetailTable& table, std::vector<int> rows, DistributionWeights& weights)
    : table(table), rows(std::move(rows)), weights(weights)
{
    // The parameter of the same name has already been moved from, so the loop has to go through
    // the member.
    for (int r : this->rows) {
        for (int k = 0; k < KindCount; ++k)
            kinds[k] += table.kindValue(r, k, CostAll);
        unitTotal += table.unitTotal(r, CostAll);
        total += table.rowTotal(r, CostAll);
    }
    // Kept because apply distributes only the difference: a total raised from 1000 to 1100 spreads
    // 100.
    totalBefore = total;
}

bool RowAdjustment::kindEditable(int kind) const
{
    return method == ByKind && !rows.empty() && table.kindValue(rows.front(), kind, CostAll) != 0.0;
}

void RowAdjustment::kindsChanged()
{
    if (method != ByKind || rows.size() != 1)
        return;
    double sum = 0.0;
    for (double v : kinds)
        sum += v;
    unitTotal = table.applyFinalMarkup(rows.front(), sum);
    total = unitTotal * table.rowQuantity(rows.front());
}

void RowAdjustment::unitTotalChanged()
{
    if (method == ByUnitPrice && rows.size() == 1)
        total = unitTotal * table.rowQuantity(rows.front());
}

RowAdjustment::Outcome RowAdjustment::apply(const std::function<bool(DistributionWeights&)>& chooseWeights,
                                            DistributionPrompts& prompts)
{
    shortfall = 0.0;
    if (rows.empty())
        return NothingAdjusted;
    if (method == ByKind) {
        CostRow& first = *table.row(rows.front());
        // setRowTargets scales the factors in place even when it misses a target, so they are
        // copied first.
        double kept[AttachmentParameters::FactorCount];
        std::copy(std::begin(first.factors), std::end(first.factors), kept);
        shortfall = table.setRowTargets(rows.front(), kinds);
        if (std::fabs(shortfall) > 0.01) {
            // The dialog stays open: the row must stay as it was, so that Cancel leaves it untouched.
            std::copy(kept, kept + AttachmentParameters::FactorCount, first.factors);
            return Shortfall;
        }
    } else {
        // Worked out again so that the typed unit price counts even if unitTotalChanged did not
        // run.
        if (method == ByUnitPrice)
            total = table.rowQuantity(rows.front()) * unitTotal;
        if (total != 0.0 && chooseWeights && !chooseWeights(weights))
            return WeightsCancelled;
        if (!table.distributeAmount(rows, total - totalBefore, &weights, prompts))
            return NothingAdjusted;
    }
    // Done last, because a held row is left out of any distribution.
    if (holdAfterwards)
        for (int r : rows)
            if (CostRow* row = table.row(r))
                row->extraFlag = 1;
    table.computeTotal();
    return Adjusted;
}

BookedAmount::BookedAmount(CostDetailTable& table, int row) : table(table), row(row)
{
    if (const CostRow* target = table.row(row)) {
        total = table.rowTotal(row, CostAll);
        booked = target->booked();
    }
}

bool BookedAmount::book(double amount)
{
    CostRow* target = table.row(row);
    // NaN would pass both range comparisons, hence the separate finite test.
    if (!target || !std::isfinite(amount) || amount < lowest() || amount > highest())
        return false;
    const double t = RoundToCents(total);
    // With a total of 100 and 30 booked, 70.004 rounds to 100.00 and stores exactly 100, while
    // -30.004 rounds to zero and stores 0. The member booked keeps its first value, so a second
    // call replaces the first amount instead of adding to it.
    const double s = RoundToCents(booked + amount);
    if (s == 0.0)
        target->extraAmount = 0.0;
    else if (s != t)
        target->extraAmount = booked + amount;
    else
        target->extraAmount = total;
    return true;
}
