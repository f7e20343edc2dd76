#pragma once
// The cost detail table condensed for the summary page: one line per cost class (split mark-up mode
// off), one line per cost source (material, labour, extras, insulation, suppliers, fixed prices) with a
// total line (split mark-up mode on), and the costs of each cost group with the labour hours. The lists
// and the page show what these give; nothing here opens a window.

#include "costing/detail/CostDetailTable.h"
#include "database/UnitCode.h"
#include "foundation/String.h"

#include <vector>

class JobItem;

class CostSummaryLine {
public:
    // unitPrice, profit and the two percentages from quantity, cost, price and final price. A percentage
    // over a zero base stays 0.
    void derive();
    // A total line takes the cost, price and final price.
    void addInto(CostSummaryLine& total) const;

    String name;
    String detail;
    double quantity = 0.0;
    double unitPrice = 0.0;
    UnitCode unit{0xf0000};
    double cost = 0.0;          // without percentages
    double markUpPercent = 0.0;
    double profit = 0.0;
    double price = 0.0;         // with the kind's mark-up, factors and spread
    double secondPercent = 0.0;
    double finalPrice = 0.0;    // with every percentage
    int percentMode = 0;        // 1 margin, otherwise mark-up
};

// One line of the simple layout.
struct CostClassLine {
    int costClass = 0;
    String text;
    double rate = 0.0;          // the mark-up percentage shown
    int supplier = 0;           // the supplier index the line carries; 0 none
    double material = 0.0;
    double fabrication = 0.0;
    double installation = 0.0;
    double raw = 0.0;
    double total = 0.0;         // with percentages
    double markUp() const { return total - raw; }
};

// Which items a summary counts: a cost group (0 others, 1 excluded, 2 fixed costs, 3 all) and, when
// chosen, the 1-based difficulty records they must be assigned to (0 for items assigned to none).
struct CostSummaryFilter {
    int costGroup = 3;
    bool byDifficulty = false;
    std::vector<int> difficulties;

    bool groupMatches(const JobItem& item) const;
    bool difficultyMatches(const JobItem& item) const;
};

struct CostClassSummary {
    std::vector<CostClassLine> lines;
    double grandTotal = 0.0;
    // The line's share of the grand total in percent; 0 when the grand total is 0.
    double share(const CostClassLine& line) const { return grandTotal != 0.0 ? line.total / grandTotal * 100.0 : 0.0; }
};

CostClassSummary SummariseByCostClass(const CostDetailTable& table, const CostSummaryFilter& filter);
// The source lines in their display order, each derived, the total line last.
std::vector<CostSummaryLine> SummariseBySource(const CostDetailTable& table, const CostSummaryFilter& filter);

// The cost group table of the summary page: groups 0, 1 and 2, each row counted in its own group whatever
// the chosen group; the hours only of the chosen group's items.
struct CostGroupTotals {
    struct Group {
        double material = 0.0, insulation = 0.0, fabrication = 0.0, installation = 0.0, raw = 0.0, total = 0.0;
        double markUp() const { return total - raw; }
    };
    Group groups[3];
    double fabricationMinutes = 0.0;
    double installationMinutes = 0.0;
    double grandTotal = 0.0;    // every row's total with percentages, whatever its group
    double share(int group) const { return grandTotal != 0.0 ? groups[group].total / grandTotal * 100.0 : 0.0; }
};

CostGroupTotals SumCostGroups(const CostDetailTable& table, const CostSummaryFilter& filter);
