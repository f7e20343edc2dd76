#pragma once
// What the adjust rows and booked amount dialogs decide, apart from their windows: which method and
// edits are open, what the edits show as they change, and what OK does to the rows.

#include "costing/detail/CostDetailTable.h"

#include <functional>
#include <vector>

// New values for selected rows: by kind or by unit price for one row, by a new total for any number.
class RowAdjustment {
public:
    enum Method : int { ByKind = 0, ByUnitPrice = 1, ByTotal = 2 };
    enum Outcome : int { Adjusted, Shortfall, WeightsCancelled, NothingAdjusted };

    // The edits start at the rows' sums with CostAll.
    RowAdjustment(CostDetailTable& table, std::vector<int> rows, DistributionWeights& weights);

    bool methodAvailable(int m) const { return m == ByTotal || rows.size() == 1; }
    // By kind, only a kind the first row has a value of is editable.
    bool kindEditable(int kind) const;
    bool unitTotalEditable() const { return method == ByUnitPrice; }
    bool totalEditable() const { return method == ByTotal; }
    // After a kind edit (by kind, one row): the unit total with the final mark-up, the total from it.
    void kindsChanged();
    // After a unit total edit (by unit price, one row).
    void unitTotalChanged();

    // OK. chooseWeights runs the weights dialog (false: cancelled); it is not asked for a new total of 0.
    // Anything but Adjusted keeps the dialog open, the rows as they were; shortfall tells what by kind
    // could not reach.
    Outcome apply(const std::function<bool(DistributionWeights&)>& chooseWeights, DistributionPrompts& prompts);

    int method = ByTotal;
    int holdAfterwards = 1;
    double kinds[KindCount] = {};
    double unitTotal = 0.0;
    double total = 0.0;
    double totalBefore = 0.0;
    double shortfall = 0.0;

private:
    CostDetailTable& table;
    std::vector<int> rows;
    DistributionWeights& weights;   // the page's
};

// One row's booked amount: the new amount may run from -booked to the remainder, each 0.01 beyond.
class BookedAmount {
public:
    BookedAmount(CostDetailTable& table, int row);

    bool hasRow() const { return table.row(row) != nullptr; }
    double lowest() const { return -booked - 0.01; }
    double highest() const { return total - booked + 0.01; }
    double remainingAfter(double amount) const { return total - (booked + amount); }
    // False (the dialog beeps and stays) without a row or out of range; otherwise books it, the whole
    // remainder as exactly the row total.
    bool book(double amount);

    double total = 0.0;
    double booked = 0.0;

private:
    CostDetailTable& table;
    int row;
};
