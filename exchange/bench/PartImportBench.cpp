// How fast a part list brings drawings in: 200 DXF drawings of 1,000 elements each (a plate outline of
// 996 short lines with four circle holes), named by one part list, imported raw (as read) and processed
// (checked, sorted and given their layer tools). Prints seconds and parts per second, the best of three
// rounds. Usage: bench_PartImportBench [drawings] [elements]

#include "database/Database.h"
#include "database/PersistentClasses.h"
#include "database/bench/BenchDatabaseFolder.h"
#include "exchange/PartImport.h"
#include "foundation/bench/BenchTiming.h"
#include "framework/MessageBox.h"
#include "geometry/GeometryClasses.h"
#include "jobs/JobClasses.h"
#include "jobs/JobItem.h"
#include "tables/further/LayerTable.h"
#include "tables/machines/MachineTables.h"
#include "tables/materials/MaterialTable.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

void Pair(std::ostream& out, int code, const std::string& value)
{
    out << code << '\n' << value << '\n';
}

void Number(std::ostream& out, int code, double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", value);
    Pair(out, code, text);
}

// A 1000 by 500 plate whose outline is cut into short lines, with four round holes.
void WriteDrawing(const std::string& path, int elements)
{
    std::ofstream out(path, std::ios::binary);
    Pair(out, 0, "SECTION");
    Pair(out, 2, "ENTITIES");
    const int lines = std::max(4, elements - 4);
    const double perimeter = 3000;
    auto at = [&](double s, double& x, double& y) {
        s = std::fmod(s, perimeter);
        if (s < 1000) { x = s; y = 0; }
        else if (s < 1500) { x = 1000; y = s - 1000; }
        else if (s < 2500) { x = 2500 - s; y = 500; }
        else { x = 0; y = 3000 - s; }
    };
    for (int i = 0; i < lines; ++i) {
        double x1, y1, x2, y2;
        at(perimeter * i / lines, x1, y1);
        at(perimeter * (i + 1) / lines, x2, y2);
        Pair(out, 0, "LINE");
        Pair(out, 8, "CUT");
        Number(out, 10, x1);
        Number(out, 20, y1);
        Number(out, 11, x2);
        Number(out, 21, y2);
    }
    for (int h = 0; h < 4; ++h) {
        Pair(out, 0, "CIRCLE");
        Pair(out, 8, "HOLE");
        Number(out, 10, 150 + 230 * h);
        Number(out, 20, 250);
        Number(out, 40, 40);
    }
    Pair(out, 0, "ENDSEC");
    Pair(out, 0, "EOF");
}

}  // namespace

int main(int argc, char** argv)
{
    const int drawings = argc > 1 ? std::atoi(argv[1]) : 200;
    const int elements = argc > 2 ? std::atoi(argv[2]) : 1000;
    RegisterPersistentClasses();
    RegisterGeometryClasses();
    RegisterMaterialTable();
    RegisterMachineTables();
    RegisterLayerTable();
    RegisterJobClasses();
    SetUnattended(true);
    BenchDatabaseFolder folder("part-import");
    const std::string list = folder.path + "\\parts.txt";
    {
        std::ofstream out(list, std::ios::binary);
        for (int i = 0; i < drawings; ++i) {
            const std::string path = folder.path + "\\plate" + std::to_string(i) + ".dxf";
            WriteDrawing(path, elements);
            out << "DXF,Plate " << i << ",,,2," << path << "\n";
        }
    }
    std::printf("part list of %d drawings of %d elements\n", drawings, elements);
    for (bool raw : {true, false}) {
        int parts = 0;
        const double ms = BestMilliseconds(3, [&] {
            PartImport import(list.c_str());
            import.raw = raw;
            import.importPartList(nullptr, nullptr);
            parts = 0;
            for (JobItem* item : import.imported)
                parts += item ? item->parts.count() : 0;
        });
        std::printf("  %-9s %8.2f s  %8.1f parts/s  (%d parts)\n", raw ? "raw" : "processed", ms / 1000,
                    ms > 0 ? parts * 1000.0 / ms : 0.0, parts);
    }
    std::printf("  peak working set %.1f MB\n", PeakWorkingSetMegabytes());
    return 0;
}
