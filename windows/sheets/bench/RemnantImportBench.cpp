// The remnant library's DXF import on a drawing of n plates apart (default 200), each a rectangle with a
// round hole: the time to read and check the drawing, to turn its outlines into remnants (the holes into
// regions) and to write them into the remnant folder; then the time to list the folder with the remnants
// written (the list's first scan, and the second that finds nothing changed).
// Usage: bench_RemnantImportBench [plates]

#include "database/Setup.h"
#include "exchange/PartImport.h"
#include "geometry/Part.h"
#include "foundation/DynPtrArray.h"
#include "jobs/JobItem.h"
#include "nesting/RemnantLibrary.h"
#include "nesting/bench/RemnantBenchStore.h"
#include "tables/further/LayerTable.h"
#include "windows/sheets/RemnantLibraryWork.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

void Line(std::ofstream& out, double x0, double y0, double x1, double y1)
{
    out << "0\nLINE\n8\n0\n10\n" << x0 << "\n20\n" << y0 << "\n11\n" << x1 << "\n21\n" << y1 << "\n";
}

// Plates of 300 x 200 in rows of 20, 400 apart, each with a hole of radius 40 in its middle.
std::string WriteDrawing(const std::string& folder, int plates)
{
    const std::string path = folder + "\\plates.DXF";
    std::ofstream out(path, std::ios::binary);
    out << "0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < plates; ++i) {
        const double x = (i % 20) * 400.0, y = (i / 20) * 300.0;
        Line(out, x, y, x + 300, y);
        Line(out, x + 300, y, x + 300, y + 200);
        Line(out, x + 300, y + 200, x, y + 200);
        Line(out, x, y + 200, x, y);
        out << "0\nCIRCLE\n8\n0\n10\n" << x + 150 << "\n20\n" << y + 100 << "\n40\n40\n";
    }
    out << "0\nENDSEC\n0\nEOF\n";
    return path;
}

} // namespace

int main(int argc, char** argv)
{
    const int plates = argc > 1 ? std::atoi(argv[1]) : 200;
    RemnantBenchStore bench("remnant-import-bench");
    RegisterLayerTable();
    bench.database.loaded = 1;
    bench.database.setup().dxfImportOption1 = bench.database.setup().dxfImportOption2 =
        bench.database.setup().dxfImportOption3 = 1;
    const std::string drawing = WriteDrawing(bench.folder, plates);

    double t0 = RemnantBenchNow();
    PartImport import;
    import.addType(new PartFileType(PartFileDxf, 4043, "AutoCAD DXF", "*.DXF"));
    import.files = {drawing.c_str()};
    import.importFiles(nullptr, nullptr);
    const double read = RemnantBenchNow() - t0;
    DynPtrArray<JobItem> items(true);
    for (JobItem*& item : import.imported) {
        items.insertAt(item, -1);
        item = nullptr;
    }

    t0 = RemnantBenchNow();
    std::vector<NewRemnant> made = RemnantsFromImport(items, "STEEL", 1.0);
    const double turned = RemnantBenchNow() - t0;
    t0 = RemnantBenchNow();
    const RemnantStoreCount count = StoreNewRemnants(bench.store.c_str(), made, nullptr, false, nullptr);
    const double stored = RemnantBenchNow() - t0;

    RemnantFolderRecords library(bench.store.c_str());
    RemnantFilter filter;
    t0 = RemnantBenchNow();
    library.scan(nullptr, filter);
    const double first = RemnantBenchNow() - t0;
    t0 = RemnantBenchNow();
    library.scan(nullptr, filter);
    const double second = RemnantBenchNow() - t0;

    std::printf("plates %d: drawing read and checked in %.3f s, %zu remnants made in %.3f s, %d written in %.3f s "
                "(%.2f ms each)\n",
                plates, read, made.size(), turned, count.written, stored,
                count.written ? stored * 1000 / count.written : 0.0);
    std::printf("listing %d remnants: first scan %.3f s, second %.3f s\n", library.count(), first, second);
    for (const NewRemnant& remnant : made)
        DeleteFileA((bench.store + "\\" + remnant.sheet->outline->name.c_str() + ".rem").c_str());
    DeleteFileA(drawing.c_str());
    return count.written == plates ? 0 : 1;
}
