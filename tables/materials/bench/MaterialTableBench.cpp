// Times the material table's file and the parameter sets' choice of a list:
// - save and load of 500 materials x 20 gauges x 10 sheet sizes, beside a raw read of the same file;
// - chooseList over a set of 200 lists (two conditions each), 10,000 times, as time per look-up.
// Each figure is the best of five rounds. Usage: bench_MaterialTableBench [materials] [lists]

#include "database/Database.h"
#include "database/bench/BenchDatabaseFolder.h"
#include "foundation/File.h"
#include "foundation/ProgramPaths.h"
#include "foundation/bench/BenchTiming.h"
#include "tables/materials/MaterialTable.h"
#include "tables/materials/ParameterSet.h"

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


constexpr int Rounds = 5;
constexpr int GaugesEach = 20;
constexpr int SheetsEach = 10;
constexpr int Lookups = 10000;

void FillTable(MaterialTable& table, int materials)
{
    for (int i = 0; i < materials; ++i) {
        Material* material = new Material(i % 10 == 9 ? MaterialInsulation : MaterialSheet);
        material->name.format("Material %d", i);
        material->description = "Bench";
        material->baseDensity = 7850;
        for (int j = 0; j < GaugesEach; ++j) {
            Gauge* gauge = new Gauge(0.5 + 0.1 * j, 30 - j);
            gauge->price = 1.5;
            for (int k = 0; k < SheetsEach; ++k)
                gauge->sheetSizes.push_back(Size(2000 + 100 * k, 1000 + 50 * k));
            material->gauges.insertAt(gauge, -1);
        }
        table.addMaterial(material);
    }
}

void BenchFile(const std::string& folder, int materials)
{
    std::string path = folder + "/Material.BRX";
    MaterialTable table;
    FillTable(table, materials);
    bool saved = true;
    double saveMs = BestMilliseconds(Rounds, [&] { saved = saved && table.save(path.c_str()); });
    File file(path.c_str());
    file.open(FileRead);
    long bytes = file.size();
    file.close();

    bool loaded = true;
    MaterialTable reader;
    double loadMs = BestMilliseconds(Rounds, [&] { loaded = loaded && reader.load(path.c_str(), 0); });

    std::vector<char> buffer(size_t(bytes) + 1);
    double rawMs = BestMilliseconds(Rounds, [&] {
        File raw(path.c_str());
        raw.open(FileRead);
        raw.read(buffer.data(), int(bytes));
        raw.close();
    });

    std::printf("Material.BRX: %d materials x %d gauges x %d sheet sizes, %.2f MB%s\n", materials, GaugesEach,
                SheetsEach, bytes / 1048576.0, saved && loaded ? "" : " (A SAVE OR LOAD FAILED)");
    std::printf("  save %.2f ms, load %.2f ms, raw read of the file %.2f ms (load = %.1f x raw read)\n", saveMs,
                loadMs, rawMs, rawMs > 0 ? loadMs / rawMs : 0.0);
}

void BenchChooseList(int listCount)
{
    // Lists by increasing size limit, each with a connector-size condition; every look-up filters by the
    // first and picks by the second, as the connector draw parameters do.
    ParameterSet set(6, "Bench");
    for (int i = 0; i < listCount; ++i) {
        ParameterList* list = set.insertList(-1);
        list->findCondition(1)->value = 100.0 * (i / 4 + 1);
        list->findCondition(2)->value = 10.0 * (i % 4 + 1);
        list->value(3) = i;
    }
    double checksum = 0;
    double ms = BestMilliseconds(Rounds, [&] {
        for (int n = 0; n < Lookups; ++n) {
            double size = double((n * 37) % (listCount * 25));
            const ParameterList* found = set.chooseList(1, size, 2, double(n % 45));
            checksum += found ? found->valueOf(3) : -1;
        }
    });
    std::printf("chooseList over %d lists, %d look-ups: %.2f ms, %.2f us per look-up (checksum %.0f)\n", listCount,
                Lookups, ms, ms * 1000.0 / Lookups, checksum);
}

} // namespace

int main(int argc, char** argv)
{
    int materials = argc > 1 ? std::atoi(argv[1]) : 500;
    int lists = argc > 2 ? std::atoi(argv[2]) : 200;
    RegisterMaterialTable();

    const BenchDatabaseFolder database("material-bench");
    const std::string& folder = database.path;

    BenchFile(folder, materials);
    BenchChooseList(lists);
    return 0;
}
