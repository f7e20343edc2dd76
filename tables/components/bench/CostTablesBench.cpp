// Times the costing tables' files and the labour look-up:
// - save and load of "SUPPLIER.BRX" with S suppliers x 50 items x 4 price layers of 50 x 50 cells and of
//   "ANCILLRY.BRX" with 2,000 ancillaries, beside a raw read of the same files, with the memory the loaded
//   tables hold and the process's peak working set; at S = 200 and again at double size;
// - TimeRecord::timeFor over 10,000 job items (a 50 x 50 table, four layers), as time per item.
// Each time is the best of three rounds. Usage: bench_CostTablesBench [suppliers]   (default 200)

#include "database/Database.h"
#include "database/PersistentClasses.h"
#include "database/ValueTable.h"
#include "database/bench/BenchDatabaseFolder.h"
#include "foundation/ProgramPaths.h"
#include "foundation/bench/BenchTiming.h"
#include "tables/components/AncillaryTable.h"
#include "tables/materials/CostedItem.h"
#include "tables/materials/SupplierTable.h"
#include "tables/materials/TimeTable.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {


constexpr int Rounds = 3;
constexpr int ItemsEach = 50;
constexpr int Layers = 4;
// Used for columns and rows alike, so a layer has 50 x 50 = 2,500 cells.
constexpr int Cells = 50;
constexpr int Ancillaries = 2000;
constexpr int JobItems = 10000;

struct Memory {
    double workingMb;
    double peakMb;
};

Memory MemoryNow()
{
    Memory now{};
    // One call gives both figures: the peak as its result, the current working set through the
    // pointer.
    now.peakMb = PeakWorkingSetMegabytes(&now.workingMb);
    return now;
}

// Sizes the table before writing keys and cells. Column keys run from 100 to 5000 and row keys
// from 50 to 2500. The seed shifts the pattern so that neighbouring items differ: seed 7, column
// 1, row 2 gives 1 + 0.01 * (7 + 7 + 6) = 1.20.
void FillPrices(ValueTable& table, int seed)
{
    table.resize(Cells, Cells, false);
    for (int c = 0; c < Cells; ++c)
        table.columnKey(c) = 100.0 * (c + 1);
    for (int r = 0; r < Cells; ++r)
        table.rowKey(r) = 50.0 * (r + 1);
    for (int c = 0; c < Cells; ++c)
        for (int r = 0; r < Cells; ++r)
            table.cell(c, r) = 1.0 + 0.01 * ((seed + c * 7 + r * 3) % 997);
}

void FillSuppliers(SupplierTable& table, int suppliers)
{
    for (int s = 0; s < suppliers; ++s) {
        Supplier* supplier = new Supplier;
        supplier->name.format("Supplier %d", s + 1);
        for (int i = 0; i < ItemsEach; ++i) {
            SupplierItem* item = new SupplierItem;
            item->code.format("S%d-%d", s + 1, i + 1);
            item->columnKind = 13;
            item->rowKind = 14;
            FillPrices(item->table(0), s + i);
            // Starts at 1 because layer 0 is the table just filled. The added layers get 2.5, 5
            // and 7.5.
            for (int layer = 1; layer < Layers; ++layer)
                item->addLayer("", 2.5 * layer, 0);
            supplier->addItem(item);
        }
        table.add(supplier);
    }
}

void FillAncillaries(AncillaryTable& table, int suppliers)
{
    for (int i = 0; i < Ancillaries; ++i) {
        // Cycles through eleven kinds, so the file holds a mix of them.
        int kind = AncillaryKinds[i % 11];
        String name;
        name.format("Ancillary %d", i + 1);
        Ancillary* a = new Ancillary(kind, name.c_str());
        for (int v = 0; v < RateCount; ++v)
            a->values[v] = 0.5 * (v + 1);
        // Both links are 1-based and stay within what FillSuppliers made. With 200 suppliers, i =
        // 250 gives supplier 51 and item 1. The count of suppliers must be at least 1, or the
        // remainder divides by zero.
        if (a->supplierPriced) {
            a->supplierIndex = 1 + i % suppliers;
            a->supplierItemIndex = 1 + i % ItemsEach;
        }
        table.add(a);
    }
}

// Saves filled tables, reads the files back into fresh ones, then times a plain read of the same
// bytes for comparison. Any failed save or load marks the printed line.
void BenchFiles(const std::string& folder, int suppliers)
{
    std::string supplierPath = folder + "/SUPPLIER.BRX";
    std::string ancillaryPath = folder + "/ANCILLRY.BRX";
    bool ok = true;
    // The baseline for the memory figure, so it is taken before any table exists.
    Memory before = MemoryNow();
    double saveMs = 0;
    {
        // The inner block frees the filled tables before the load, so that they are not alive
        // beside the loaded ones.
        auto table = std::make_unique<SupplierTable>();
        FillSuppliers(*table, suppliers);
        auto ancillaries = std::make_unique<AncillaryTable>();
        FillAncillaries(*ancillaries, suppliers);
        // ok stands last so that a failure in one round does not skip the saves of the next, yet
        // still sticks.
        saveMs = BestMilliseconds(Rounds, [&] { ok = table->save() && ancillaries->save() && ok; });
    }
    long bytes = FileBytes(supplierPath) + FileBytes(ancillaryPath);

    Memory loaded{};
    auto readSuppliers = std::make_unique<SupplierTable>();
    auto readAncillaries = std::make_unique<AncillaryTable>();
    double loadMs = BestMilliseconds(Rounds, [&] {
        ok = readSuppliers->load(0) && readAncillaries->load(0) && ok;
        // Counted in the load time. It needs both tables read, as it matches ancillaries to the
        // suppliers.
        readAncillaries->resolveSupplierLinks(*readSuppliers);
        // Taken in each round while the tables are loaded; the last round's figures are the ones
        // printed.
        loaded = MemoryNow();
    });
    double rawMs = RawReadMilliseconds(Rounds, {supplierPath, ancillaryPath});

    std::printf("%d suppliers x %d items x %d layers of %d x %d cells + %d ancillaries: %.1f MB on disk%s\n",
                suppliers, ItemsEach, Layers, Cells, Cells, Ancillaries, bytes / 1048576.0,
                ok ? "" : " (A SAVE OR LOAD FAILED)");
    std::printf("  save %.0f ms, load %.0f ms, raw read %.0f ms (load = %.1f x raw read)\n", saveMs, loadMs, rawMs,
                rawMs > 0 ? loadMs / rawMs : 0.0);
    std::printf("  loaded tables hold %.0f MB; peak working set so far %.0f MB\n", loaded.workingMb - before.workingMb,
                loaded.peakMb);
}

// A job item with the measures the time table reads.
class BenchItem : public CostedItem {
public:
    double width = 0, depth = 0, weight = 0;
    bool boughtIn = false;

    void largestConnectionSize(double& w, double& d) const override { w = width, d = depth; }
    int connectionShapeKind() const override { return 1; }
    double itemMeasure() const override { return 1000; }
    double areaMeasure() const override { return 1; }
    double weightMeasure() const override { return weight; }
    double metalWeight() const override { return weight; }
    double copiedParameter(int) const override { return 0; }
    bool connectionSizes(int, double& first, double& second) const override
    {
        // The connection's index is ignored: each connection has the item's own width and depth.
        first = width, second = depth;
        return true;
    }
    double secondLength() const override { return NoMeasure; }
    // Code 3 fits both sorts of item, 2 only those bought in and 1 only the others.
    bool appliesTo(int code) const override { return code == 3 || code == (boughtIn ? 2 : 1); }
    int costedMaterial() const override { return 0; }
    int costedGauge() const override { return 0; }
};

// Times one record's look-up over items of varied size, made beforehand so that building them is
// not timed.
void BenchTimeFor()
{
    TimeRecord record;
    record.columnKind = 2;   // the larger and the smaller connection size
    record.rowKind = 3;
    FillPrices(record.values, 7);
    for (int layer = 1; layer < Layers; ++layer)
        record.values.addLayer(0);
    record.appliesTo[1] = 2;
    std::vector<BenchItem> items(JobItems);
    for (int i = 0; i < JobItems; ++i) {
        // Widths reach 5199 and depths 2599, a little past the last keys of 5000 and 2500, so some
        // items fall outside the table. Item 140 gets width 5180 and depth 1540.
        items[size_t(i)].width = double((i * 37) % 5200);
        items[size_t(i)].depth = double((i * 11) % 2600);
        items[size_t(i)].weight = 5 + i % 40;
        items[size_t(i)].boughtIn = i % 3 == 0;
    }
    double minutes = 0;
    double ms = BestMilliseconds(Rounds, [&] {
        // Reset in each round, so the checksum is the sum of a single round. Printing it also
        // keeps the calls from being optimised away.
        minutes = 0;
        for (const BenchItem& item : items)
            minutes += record.timeFor(item);
    });
    // Milliseconds times 1000 over the item count gives microseconds: 10 ms for 10,000 items is 1
    // us each.
    std::printf("TimeRecord::timeFor over %d job items (%d x %d cells, %d layers): %.2f ms, %.3f us per item "
                "(checksum %.0f min)\n", JobItems, Cells, Cells, Layers, ms, ms * 1000.0 / JobItems, minutes);
}

} // namespace

int main(int argc, char** argv)
{
    // atoi answers 0 for text that is no number, so the floor of 1 keeps the remainder in
    // FillAncillaries valid.
    int suppliers = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    RegisterPersistentClasses();
    RegisterSupplierTable();
    RegisterAncillaryTable();

    const BenchDatabaseFolder database("cost-tables-bench");
    // Refers into database, which therefore has to live as long as the folder is used.
    const std::string& folder = database.path;

    // The smaller run goes first because the peak working set is the process's highest so far; the
    // other way round, it would show the larger run's peak.
    BenchFiles(folder, suppliers);
    // Twice the suppliers but the same 2,000 ancillaries, to show how the times grow with the
    // supplier file.
    BenchFiles(folder, 2 * suppliers);
    BenchTimeFor();
    return 0;
}
