/*
 * Reassigns job items from one supplier to another in two steps. PlanSupplierMove only reads: it
 * walks the members of every row and records each item with its match at the new supplier, along
 * with the names to show the user. ApplySupplierMove then changes the items through the recorded
 * pointers, so the items and the new supplier's list must not change in between.
 */
#include "costing/detail/SupplierMove.h"

#include "costing/detail/CostDetailTable.h"
#include "jobs/JobItem.h"
#include "tables/materials/SupplierTable.h"

#include <algorithm>

namespace {

bool SameSupplierItemName(const String& a, const String& b)
{
    return a.compareNatural(b.c_str(), true, true) == 0;
}

void AddNameOnce(std::vector<String>& names, const String& name)
{
    // The first spelling met is the one kept.
    if (std::none_of(names.begin(), names.end(), [&](const String& known) { return SameSupplierItemName(known, name); }))
        names.push_back(name);
}

} // namespace

SupplierMove PlanSupplierMove(const CostDetailTable& table, const SupplierTable& suppliers, int from, int to)
{
    SupplierMove move;
    // Without a target record no name can match, and every named supplier item ends up in the
    // missing list.
    const Supplier* target = suppliers.record(to, true);
    for (int r = 0; r < table.rowCount(); ++r) {
        const CostRow* row = table.row(r);
        for (size_t m = 0; row && m < row->members.size(); ++m) {
            JobItem* item = table.itemAt(r, int(m));
            if (!item || item->supplierIndex != from ||
                std::find(move.items.begin(), move.items.end(), item) != move.items.end())
                continue;
            // Slots count from 1, which leaves 0 free to mean no match.
            int match = 0;
            const SupplierItem* own = suppliers.supplierItem(from, item->supplierItemIndex, true);
            if (own) {
                AddNameOnce(move.names, own->code);
                for (int i = 1; target && i <= target->itemSlots(); ++i)
                    if (const SupplierItem* candidate = target->itemOrNull(i);
                        candidate && SameSupplierItemName(candidate->code, own->code)) {
                        match = i;
                        break;
                    }
                if (!match)
                    AddNameOnce(move.missing, own->code);
            }
            // The three lists grow together, so one index describes the same item in each.
            move.items.push_back(item);
            move.matches.push_back(match);
            move.hasItem.push_back(own != nullptr);
        }
    }
    return move;
}

int ApplySupplierMove(const SupplierMove& move, int to)
{
    int changed = 0;
    for (size_t k = 0; k < move.items.size(); ++k) {
        JobItem& item = *move.items[k];
        // An item whose supplier item has no match falls through both branches and keeps its old
        // supplier.
        if (move.hasItem[k] && move.matches[k]) {
            item.supplierIndex = to;
            item.supplierItemIndex = move.matches[k];
            ++changed;
        } else if (!move.hasItem[k]) {
            // Not counted: the answer covers only items that also changed their supplier item.
            item.supplierIndex = to;
        }
    }
    return changed;
}
