#pragma once
// Moving the items of one supplier line of the cost summary to another supplier: the items whose bought
// material comes from the supplier, which of their supplier items the new supplier lists (matched by name,
// naturally, without regard to case and blanks), and the move itself. The page asks; nothing here opens a
// window.

#include "foundation/String.h"

#include <vector>

class CostDetailTable;
class JobItem;
class SupplierTable;

struct SupplierMove {
    std::vector<JobItem*> items;     // every row member's item of the old supplier, each once
    std::vector<int> matches;        // per item: the new supplier's matching item, 0 none (or no supplier item)
    std::vector<bool> hasItem;       // per item: whether it names a supplier item of the old supplier
    std::vector<String> names;       // the supplier items' names, each once
    std::vector<String> missing;     // those the new supplier does not list, each once
};

SupplierMove PlanSupplierMove(const CostDetailTable& table, const SupplierTable& suppliers, int from, int to);
// Items with a supplier item the new supplier lists go to it with that item; items without a supplier item
// take only the new supplier; the others stay. Answers how many items with a supplier item changed (the
// caller then recosts).
int ApplySupplierMove(const SupplierMove& move, int to);
