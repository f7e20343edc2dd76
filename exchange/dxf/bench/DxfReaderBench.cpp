// How fast the DXF reader reads large drawings, and how much memory it takes: 200,000 lines, 20,000
// polylines of 50 vertices, 1,000 insertions of a block of 100 entities, a 32 x 32 grid insertion, and a
// drawing of 100,000 mixed entities. The drawings are written here; bench_dxf_ezdxf.py reads the same
// files with ezdxf for comparison. Usage: bench_DxfReaderBench [folder]
//
// Each drawing is read whole three times (everything freed between) and the best round is shown; the peak
// working set is the whole process's so far, so it only grows down the table.

#include "exchange/dxf/DxfReader.h"
#include "foundation/bench/BenchTiming.h"
#include "geometry/GeometryClasses.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/Part.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// One row of the table in main. The row's place in that table also picks its label from the counts
// list there, so both lists must keep the same order and length.
struct BenchDrawing {
    const char* name;
    void (*write)(std::ostream& out);
};

void BenchPair(std::ostream& out, int code, const std::string& value)
{
    out << code << '\n' << value << '\n';
}

// Integers need care here: an int argument would choose this overload and come out as "1.000000".
// Counts and flags are therefore passed as strings, such as "70" with "1".
void BenchPair(std::ostream& out, int code, double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", value);
    out << code << '\n' << text << '\n';
}

void BenchLine(std::ostream& out, double x1, double y1, double x2, double y2, const char* layer)
{
    BenchPair(out, 0, "LINE");
    BenchPair(out, 8, layer);
    BenchPair(out, 10, x1);
    BenchPair(out, 20, y1);
    BenchPair(out, 11, x2);
    BenchPair(out, 21, y2);
}

void BenchCircle(std::ostream& out, double x, double y, double radius, const char* layer)
{
    BenchPair(out, 0, "CIRCLE");
    BenchPair(out, 8, layer);
    BenchPair(out, 10, x);
    BenchPair(out, 20, y);
    BenchPair(out, 40, radius);
}

// Writes a closed zigzag (flag 70 is 1): vertices 10 apart in x, with y switching between 0 and 5
// above the start.
void BenchPolyline(std::ostream& out, double x, double y, int vertices)
{
    BenchPair(out, 0, "LWPOLYLINE");
    BenchPair(out, 100, "AcDbEntity");
    BenchPair(out, 8, "POLY");
    BenchPair(out, 100, "AcDbPolyline");
    BenchPair(out, 90, std::to_string(vertices));
    BenchPair(out, 70, "1");
    for (int v = 0; v < vertices; ++v) {
        BenchPair(out, 10, x + 10 * v);
        BenchPair(out, 20, y + (v % 2) * 5);
        // In an LWPOLYLINE a bulge belongs to the vertex begun by the last code 10, so it must
        // follow that vertex's coordinates. Fifty vertices get ten bulges, four get one. A bulge
        // is the tangent of a quarter of the arc's angle, so 0.25 bends the segment through about
        // 56 degrees.
        if (v % 5 == 0)
            BenchPair(out, 42, 0.25);
    }
}

// Has to be written before the ENTITIES section, because the reader's constructor collects the
// blocks on its way there. CELL holds 50 circles at even x and 50 lines at odd x, which makes it
// about 102 wide.
void BenchBlock(std::ostream& out)
{
    BenchPair(out, 0, "SECTION");
    BenchPair(out, 2, "BLOCKS");
    BenchPair(out, 0, "BLOCK");
    BenchPair(out, 2, "CELL");
    BenchPair(out, 10, 0.0);
    BenchPair(out, 20, 0.0);
    for (int i = 0; i < 100; ++i) {
        if (i % 2)
            BenchLine(out, i, 0, i, 10, "GRID");
        else
            BenchCircle(out, i, 5, 2, "HOLES");
    }
    BenchPair(out, 0, "ENDBLK");
    BenchPair(out, 0, "ENDSEC");
}

void BenchEntitiesStart(std::ostream& out)
{
    BenchPair(out, 0, "SECTION");
    BenchPair(out, 2, "ENTITIES");
}

void BenchEnd(std::ostream& out)
{
    BenchPair(out, 0, "ENDSEC");
    BenchPair(out, 0, "EOF");
}

void WriteLines(std::ostream& out)
{
    BenchEntitiesStart(out);
    // A thousand lines to a row, 200 rows: i = 1999 starts at (999, 1). Every third line goes to
    // MARK, so the reader keeps switching between two layers.
    for (int i = 0; i < 200000; ++i)
        BenchLine(out, i % 1000, i / 1000, i % 1000 + 5, i / 1000 + 3, (i % 3) ? "CUT" : "MARK");
    BenchEnd(out);
}

void WritePolylines(std::ostream& out)
{
    BenchEntitiesStart(out);
    for (int i = 0; i < 20000; ++i)
        BenchPolyline(out, 0, i * 20.0, 50);
    BenchEnd(out);
}

void WriteInserts(std::ostream& out)
{
    BenchBlock(out);
    BenchEntitiesStart(out);
    // Forty cells to a row, 25 rows, with a step of 120 that exceeds the cell's width. The turn
    // runs through 0, 90, 180 and 270 degrees: i = 41 lands at (120, 20) turned by 90.
    for (int i = 0; i < 1000; ++i) {
        BenchPair(out, 0, "INSERT");
        BenchPair(out, 2, "CELL");
        BenchPair(out, 10, (i % 40) * 120.0);
        BenchPair(out, 20, (i / 40) * 20.0);
        BenchPair(out, 50, (i % 4) * 90.0);
    }
    BenchEnd(out);
}

void WriteGrid(std::ostream& out)
{
    BenchBlock(out);
    BenchEntitiesStart(out);
    // A single insertion asks for 32 columns (70) and 32 rows (71), spaced by codes 44 and 45.
    // That is 1,024 places of 100 entities, or 102,400 copies from one entity read.
    BenchPair(out, 0, "INSERT");
    BenchPair(out, 2, "CELL");
    BenchPair(out, 70, "32");
    BenchPair(out, 71, "32");
    BenchPair(out, 44, 120.0);
    BenchPair(out, 45, 20.0);
    BenchEnd(out);
}

void WriteMixed(std::ostream& out)
{
    BenchEntitiesStart(out);
    // Each of the four kinds gets 25,000 entities. A row holds 300, a multiple of four, so a
    // column always has the same kind.
    for (int i = 0; i < 100000; ++i) {
        double x = (i % 300) * 20.0, y = (i / 300) * 20.0;
        switch (i % 4) {
        case 0: BenchLine(out, x, y, x + 10, y + 5, "CUT"); break;
        case 1:
            BenchPair(out, 0, "ARC");
            BenchPair(out, 8, "CUT");
            BenchPair(out, 10, x);
            BenchPair(out, 20, y);
            BenchPair(out, 40, 6.0);
            BenchPair(out, 50, 10.0);
            BenchPair(out, 51, 170.0);
            break;
        case 2: BenchCircle(out, x, y, 3, "HOLES"); break;
        default: BenchPolyline(out, x, y, 4); break;
        }
    }
    BenchEnd(out);
}

}  // namespace

int main(int argc, char** argv)
{
    RegisterGeometryClasses();
    const std::string folder = argc > 1 ? argv[1] : "dxf_bench";
    std::filesystem::create_directories(folder);
    const BenchDrawing drawings[] = {{"lines_200k", WriteLines},
                                     {"polylines_20k_x50", WritePolylines},
                                     {"inserts_1000_x100", WriteInserts},
                                     {"minsert_32x32_x100", WriteGrid},
                                     {"mixed_100k", WriteMixed}};
    std::printf("%-22s %10s %10s %12s %12s %10s\n", "drawing", "MB", "entities", "elements", "best ms", "peak MB");
    // Stays at the built-in defaults, so no database is needed. The reader keeps a reference to
    // it, so it must outlive every reader made below.
    DxfReadSetup setup;
    for (const BenchDrawing& drawing : drawings) {
        const std::string path = folder + "/" + drawing.name + ".dxf";
        {
            // The inner scope closes the stream, which flushes the file before the reader opens
            // it. Binary mode keeps each line end a single byte on every platform.
            std::ofstream out(path, std::ios::binary);
            drawing.write(out);
        }
        long elements = 0;
        // Part, layer list and reader are locals of the round, so nothing carries over to the
        // next. They are destroyed in reverse order, the reader before the list and the part it
        // was given.
        const double best = BestMilliseconds(3, [&] {
            Part part;
            DynPtrArray<LayerToolAssignment> layers;
            DxfReader reader(path.c_str(), nullptr, nullptr, nullptr, false, &layers, setup);
            // Blocks must be expanded before an entity copies them. CELL holds only lines and
            // circles, so these drawings have nothing to expand.
            if (reader.hasNestedInsertions())
                reader.expandNestedInsertions();
            while (reader.readEntity(&part, &layers)) {
            }
            // Reset in every round, or three rounds would add up to three times the count.
            // Captured by reference, the last round's value reaches the table.
            elements = 0;
            for (Island* island : part.islands)
                if (island)
                    for (IslandPath* islandPath : island->paths)
                        elements += islandPath->count();
            if (reader.error())
                std::printf("%s: error %d %s\n", drawing.name, reader.error(), reader.errorDetail().c_str());
            // The layer records were handed to this list, so they are freed here rather than left
            // to the next round.
            layers.deleteAllObjects();
        });
        const char* counts[] = {"200000", "20000", "1000", "1", "100000"};
        // The loop variable is a reference into the array, so subtracting the array's start gives
        // the row's index: 3 for the grid, whose label is "1". A copy in the loop would break
        // this.
        std::printf("%-22s %10.1f %10s %12ld %12.0f %10.1f\n", drawing.name, FileBytes(path) / 1048576.0,
                    counts[&drawing - drawings], elements, best, PeakWorkingSetMegabytes());
    }
    return 0;
}
