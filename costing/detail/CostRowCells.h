#pragma once
// The cost row list's own columns: the report fields whose cells show a row's values rather than its first
// item's (values, unit and row totals, booked and open amounts, quantity, the members' names). A column
// sorts by the value its cells show, so that the order always agrees with what the user reads.

#include "costing/detail/CostDetailTable.h"
#include "foundation/String.h"

#include <vector>

class RecordContext;

enum : int {
    CostRowName = 20, CostRowUnitTotal = 133, CostRowMaterial = 218, CostRowInstallation = 219,
    CostRowFabrication = 220, CostRowQuantity = 230, CostRowTotal = 231, CostRowBooked = 260, CostRowOpen = 261,
    CostRowInsulation = 493
};

struct CostRowCell {
    String text;
    double number = 0.0;
    bool numeric = true;
};

// Whether the list gives this field its own cells.
bool IsCostRowField(int field);
// The row's cell of one of those fields; measureDecimals and measureUnit are how a quantity costed by
// measure is written (the column's decimals, the measure unit's name).
CostRowCell CostRowCellOf(const CostDetailTable& table, int row, int field, int measureDecimals = 2,
                          const char* measureUnit = "");
// -1, 0 or 1 by the cells' values: numbers by value, texts naturally and without regard to case.
int CompareCostRowCells(const CostRowCell& a, const CostRowCell& b);

// The reset of the cost rows: factors to 1 and the held flag cleared, the booked amount only with all.
void ResetCostRows(CostDetailTable& table, const std::vector<int>& rows, bool withBooked);

// The rows under headings by a report field's text for each row's first item: rows of the same text
// (compared exactly) share a group, numbered and headed in the order their texts first appear; a row
// without an item is in group -1. No groups at all (empty) for a field number of 0 or below, or one the
// report field catalogue does not have.
struct CostRowGroups {
    std::vector<int> groupOfRow;
    std::vector<String> headings;
    bool grouped() const { return !headings.empty() || !groupOfRow.empty(); }
};
CostRowGroups GroupCostRows(const CostDetailTable& table, int fieldId, RecordContext& context);
