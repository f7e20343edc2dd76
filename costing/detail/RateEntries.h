#pragma once
// The lines of the two rate dialogs of the cost summary: the mark-up percentages of the cost table and of
// the suppliers in the summary, and the fabrication and installation hourly rates. Both work on copies
// and write back only what changed; neither edits the tables of a database loaded from its data folder.

#include "foundation/String.h"

#include <memory>
#include <vector>

class CostTable;
class SupplierTable;

// One editable line: a value with its working copy, and optionally a second one.
class RateEntry {
public:
    RateEntry(const char* name, double* value, double* second = nullptr);

    // Each value takes its working copy when they differ by more than 0.001; whether anything changed.
    bool writeBack();

    String name;
    double* value;          // not owned
    double working;
    double* second;         // not owned; null when the line has one value
    double secondWorking;
};

// The rate editor's lines in their order: surcharge, material (with its second percentage in the split
// mark-up mode), one per supplier index (a missing supplier shows the none record), then insulation,
// fabrication and installation with their second percentages in the split mode, else fabrication,
// installation and the final mark-up.
std::vector<std::unique_ptr<RateEntry>> CostRateEntries(CostTable& costs, SupplierTable* suppliers,
                                                        const std::vector<int>& supplierIndices);

// Rates may be edited in a copy of the cost table, or in the database's own while it was not loaded from
// its data folder.
bool RatesEditable(const CostTable& edited);

// The labour rate dialog's working values: one per hourly rate slot of each list, empty slots 2147483647.
class LabourRates {
public:
    static constexpr double EmptySlot = 2147483647.0;

    explicit LabourRates(CostTable& costs);
    // Every rate whose working value differs takes it; whether anything changed.
    bool writeBack();

    std::vector<double> fabrication;
    std::vector<double> installation;

private:
    CostTable& costs;
};
