// Writes one nest sheet of 2,000 contours (100-sided polygons: 200,000 elements) through the sheet NC
// writer and zovizpost, as NC output does (position asked after every move, corner and feed questions),
// counts the plug-in calls of that program through recpost's record, and reads the program back. The
// placement check the writer makes before each sheet (parts on the sheet and apart) is timed beside it.
// Usage: bench_SheetWriterBench [zovizpost path]  (default: the build's plugins folder)

#include "nc/bench/BenchPluginHost.h"

#include "cutpaths/CutPathClasses.h"
#include "database/Database.h"
#include "database/ToolUsageTally.h"
#include "geometry/GeometryClasses.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"
#include "jobs/Job.h"
#include "jobs/JobClasses.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "nc/NcFileNaming.h"
#include "nc/NcProgramReader.h"
#include "nc/SheetNcWriter.h"
#include "nesting/NestingClasses.h"
#include "nesting/Sheet.h"
#include "nesting/SheetPlacementCheck.h"
#include "tables/machines/Machine.h"
#include "tables/machines/MachineTables.h"
#include "tables/machines/RectangleParts.h"
#include "tables/machines/ToolTable.h"

#include <windows.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

constexpr int SheetBenchContours = 2000;
constexpr int SheetBenchSides = 100;

double SheetBenchMilliseconds(std::chrono::steady_clock::time_point begin)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

Part* SheetBenchPolygon()
{
    auto* part = new Part;
    auto* island = new Island(IslandOuter);
    auto* path = new IslandPath("CT", 1);
    for (int i = 0; i < SheetBenchSides; ++i) {
        const double a = 2 * 3.14159265358979 * i / SheetBenchSides;
        const double b = 2 * 3.14159265358979 * (i + 1) / SheetBenchSides;
        path->append(new LineElement(10 + 10 * std::cos(a), 10 + 10 * std::sin(a), 10 + 10 * std::cos(b),
                                     10 + 10 * std::sin(b)));
    }
    island->appendPath(path);
    part->appendIsland(island);
    return part;
}

} // namespace

int main(int argc, char** argv)
{
    String folder;
    const String zoviz = BenchPluginPath(argc, argv, "zovizpost.VPL", folder);
    const String recorder = folder.plus("../plugins/recpost.VPL");
    RegisterGeometryClasses();
    RegisterMachineTables();
    RegisterJobClasses();
    RegisterCutPathClasses();
    RegisterNestingClasses();
    auto* db = new Database;
    SetCurrentDatabase(db);
    const String cnc = folder.plus("bench-cnc");
    File(cnc.plus("/").c_str()).createFolder();
    TheProgramPaths().addPath(PathCnc, cnc.c_str());

    auto* machine = new Machine;
    machine->name = "BENCH";
    machine->pluginPath = zoviz;
    machine->ncExtension = "B3";
    machine->sizeX = 3000;
    machine->sizeY = 1500;
    machine->ncDecimals = 2;
    auto* cut = new ToolTable("Plasma");
    cut->stem = "CT1";
    cut->tools.insertAt(new Tool("TI03", "Cutting feed", 3000, ToolKindNumber));
    machine->toolTables.insertAt(cut);
    MachinesOf(*db).machines.insertAt(machine);

    Job job;
    auto* item = new JobItem;
    auto* part = new JobPart(item, SheetBenchPolygon(), 0, 0, 1, SheetBenchContours, 0);
    item->parts.insertAt(part);
    job.items.insertAt(item);
    auto* outline = MakeRectanglePart(Extent::fromBounds(0, 0, 1500, 1200), IslandOuter, "CT", 0);
    auto* sheet = new Sheet(-1, -1, outline, nullptr, nullptr);
    for (int c = 0; c < SheetBenchContours; ++c)
        sheet->layouts.addLayout(part, Point3(5 + (c % 50) * 28.0, 5 + (c / 50) * 28.0), 0, false, 1, 0, 0);
    sheet->assignMachine(&job, machine, nullptr);
    job.sheets.insertAt(sheet);
    NcFileNaming naming(folder.c_str(), 0);

    auto writeOnce = [&](const char* name) {
        sheet->setName(name, false, nullptr);
        naming.nextSheetNumber = 1;
        SheetNcWriter writer(&job, {sheet}, &naming, false);
        writer.questions.notice = [](const char*, const char*, unsigned) {};
        std::atomic<int> cancel{0};
        auto begin = std::chrono::steady_clock::now();
        writer.run(&cancel, nullptr);
        return SheetBenchMilliseconds(begin);
    };
    const double writing = writeOnce("OLD");
    // The check NC output makes before it writes the sheet, on its own: every part built and placed,
    // boxes compared, outlines only where boxes meet.
    auto checkBegin = std::chrono::steady_clock::now();
    const size_t faults = FindSheetPlacementFaults(*sheet).size();
    const double checking = SheetBenchMilliseconds(checkBegin);
    const String program = cnc.plus("/1.B3");
    WIN32_FILE_ATTRIBUTE_DATA info{};
    GetFileAttributesExA(program.c_str(), GetFileExInfoStandard, &info);
    const double size = static_cast<double>(info.nFileSizeLow) + 4294967296.0 * info.nFileSizeHigh;
    double tallyCut = 0;
    for (double d : sheet->usage()->distances)
        tallyCut += d;

    std::vector<String> lines;
    NcProgramReader::readProgramLines(program.c_str(), lines);
    auto begin = std::chrono::steady_clock::now();
    NcProgramReader reader(machine, false);
    const int commands = reader.parseText(lines, nullptr, false);
    const int elements = reader.buildElements();
    const double reading = SheetBenchMilliseconds(begin);

    // With the edge options applied on a sheet narrowed to 1390: every contour is tried against the edges,
    // and the 40 of the last column, which reach over, are trimmed to it.
    delete sheet->outline;
    sheet->outline = MakeRectanglePart(Extent::fromBounds(0, 0, 1390, 1200), IslandOuter, "CT", 0);
    sheet->edgeSettings.applied = 1;
    const double trimming = writeOnce("EDGE");
    sheet->edgeSettings.applied = 0;

    // The same program through recpost: every call it hears is one export the host looked up by name.
    const String trace = folder.plus("bench-calls.trc");
    SetEnvironmentVariableA("RECPOST_TRACE", trace.c_str());
    machine->pluginPath = recorder;
    machine->ncExtension = "NC";
    const double recording = writeOnce("1");
    long long calls = 0;
    std::ifstream in(trace.c_str());
    for (std::string line; std::getline(in, line);)
        ++calls;

    std::printf("sheet of %d contours, %d elements\n", SheetBenchContours, SheetBenchContours * SheetBenchSides);
    std::printf("write through zovizpost: %.0f ms (part list, cutting order and program)\n", writing);
    std::printf("the placement check NC output makes first: %.0f ms (%zu faults)\n", checking, faults);
    std::printf("file size: %.0f bytes, %zu lines; tally cut length %.1f\n", size, lines.size(), tallyCut);
    std::printf("write with the edge options applied: %.0f ms (the last column's 40 contours trimmed)\n", trimming);
    std::printf("export look-ups per program: %lld (%.2f per element); recorded run %.0f ms\n", calls,
                double(calls) / (SheetBenchContours * SheetBenchSides), recording);
    std::printf("read back: %.0f ms, %d commands, %d elements, cut length %.1f\n", reading, commands, elements,
                reader.totalLength());
    DeleteFileA(program.c_str());
    DeleteFileA(cnc.plus("/1.NC").c_str());
    DeleteFileA(trace.c_str());
    job.sheets.deleteAllObjects();
    SetCurrentDatabase(nullptr);
    delete db;
    return 0;
}
