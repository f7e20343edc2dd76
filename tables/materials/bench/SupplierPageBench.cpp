// Prints how long the supplier page takes to fill its working copies and its item lists for a large price
// list (200 suppliers of 50 items, each with four layers of 50 x 50 prices), to build the whole table's
// printout, and to sort 100,000 supplier items by code, in the orders that once took the sort quadratic:
// already sorted, reversed, and shuffled.

#include "database/TablePrintout.h"
#include "tables/materials/PriceTableEditing.h"
#include "tables/materials/SupplierPickers.h"
#include "tables/materials/SupplierReport.h"
#include "tables/materials/SupplierTable.h"
#include "database/ValueTable.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>

namespace {

using SupplierBenchClock = std::chrono::steady_clock;

double SupplierBenchSeconds(SupplierBenchClock::time_point since)
{
    return std::chrono::duration<double>(SupplierBenchClock::now() - since).count();
}

SupplierItem* SupplierBenchItem(int s, int i)
{
    auto* item = new SupplierItem;
    item->code.format("S%03i-%05i", s, i);
    for (int layer = 1; layer < 4; ++layer)
        item->addLayer("Galv", 5.0 * layer, -1);
    for (int layer = 0; layer < 4; ++layer) {
        ValueTable& t = item->table(layer);
        t.resize(50, 50, false);
        for (int k = 0; k < 50; ++k) {
            t.columnKey(k) = 100.0 * (k + 1);
            t.rowKey(k) = 50.0 * (k + 1);
        }
        for (int c = 0; c < 50; ++c)
            for (int r = 0; r < 50; ++r)
                t.cell(c, r, 0) = (c + r) % 17 == 0 ? NotAvailablePrice : 1.0 + c * 0.5 + r;
    }
    return item;
}

int SupplierBenchByCode(const SupplierItem* a, const SupplierItem* b)
{
    return a->code.compareNatural(b->code.c_str(), true) <= 0;
}

}  // namespace

int main()
{
    SupplierTable table;
    auto start = SupplierBenchClock::now();
    for (int s = 0; s < 200; ++s) {
        auto* supplier = new Supplier;
        supplier->name.format("Supplier %i", s + 1);
        for (int i = 0; i < 50; ++i)
            supplier->addItem(SupplierBenchItem(s, i));
        table.add(supplier);
    }
    std::printf("build 200 x 50 items of 4 layers of 50 x 50: %.3f s\n", SupplierBenchSeconds(start));

    // What the page does per item shown: the working copy, and a multiply of its layer on the way.
    start = SupplierBenchClock::now();
    SupplierItem working;
    double check = 0;
    for (int s = 1; s <= 200; ++s) {
        const Supplier* supplier = table.recordOrNull(s);
        for (int i = 1; i <= supplier->itemSlots(); ++i) {
            working.assign(*supplier->itemOrNull(i));
            AdjustValues(working.table(0), true, 1.1, 0);
            check += working.table(3).cell(49, 49);
        }
    }
    std::printf("fill the page's working copy for all 10,000 items: %.3f s (%.0f)\n", SupplierBenchSeconds(start),
                check);

    // The item lists: every supplier's own, and the two-level list of all of them (sorted by code).
    start = SupplierBenchClock::now();
    size_t entries = 0;
    for (int s = 1; s <= 200; ++s)
        entries += SupplierItemEntries(&table, s, false, false).size();
    entries += SupplierItemEntries(&table, 0, true, true).size();
    std::printf("fill the item lists (200 suppliers, then all in two levels): %.3f s (%zu entries)\n",
                SupplierBenchSeconds(start), entries);

    start = SupplierBenchClock::now();
    TablePrintout printout("Suppliers");
    PrintSuppliers(printout, table, true, 0);
    std::printf("the whole table's printout: %.3f s (%zu pieces)\n", SupplierBenchSeconds(start),
                printout.pieces.size());

    DynPtrArray<SupplierItem> items(false, 1024);
    for (int i = 0; i < 100000; ++i) {
        auto* item = new SupplierItem;
        item->code.format("ITEM-%06i", i);
        items.insertAt(item, -1);
    }
    items.setCondition(SupplierBenchByCode);
    const char* orders[] = {"sorted", "reversed", "shuffled"};
    std::mt19937 random(7);
    for (int order = 0; order < 3; ++order) {
        if (order == 1)
            std::reverse(items.begin(), items.end());
        if (order == 2)
            std::shuffle(items.begin(), items.end(), random);
        start = SupplierBenchClock::now();
        items.sort();
        std::printf("sort 100,000 supplier items, %s: %.3f s\n", orders[order], SupplierBenchSeconds(start));
    }
    for (SupplierItem* item : items)
        delete item;
    return 0;
}
