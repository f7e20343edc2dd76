// Writes one program of a large sheet (2,000 contours of 100 moves) through p57post, userpost with a
// word-address and an ESSI MACHINE.CFG, and zovizpost beside them, every export looked up by name as the host
// does, and prints each write time and file size.
// Usage: bench_EssiWriteBench  (the plug-ins of the build's plugins folder)

#include "nc/bench/BenchPluginHost.h"
#include "nc/PostProcessorModule.h"
#include "nc/PostProcessorPlugin.h"

#include <windows.h>

#include <chrono>
#include <cmath>
#include <cstdio>

namespace {

constexpr int EssiBenchContours = 2000;
constexpr int EssiBenchMoves = 100;

const char* const EssiBenchWordAddress = "program_start=(PROGRAM_%i)$\nprogram_end=M30$\nmotion_absolute=G90$\n"
                                         "traverse=G00_X%.3f_Y%.3f$\nline=G01_X%.3f_Y%.3f$\nfeedrate=F%.0f$\n"
                                         "remark_start=(\nremark_end=)$\n[Cutting]\ntool_on=M03$\ntool_off=M05$\n";
// Unlike the word-address text, this one has no traverse or line entry and turns on the essi
// switch instead.
const char* const EssiBenchEssi = "program_start=3$%i$4$\nprogram_end=63$\nmotion_absolute=82$\nfeedrate=39+%.0f$\n"
                                  "remark_start=3$\nremark_end=4$\n[Cutting]\ntool_on=7$\ntool_off=8$\n"
                                  "[Switches]\nessi=1\nmultiline_remarks=1\n";

// Milliseconds to write the sheet, and the file's size; -1 when the plug-in does not load.
double EssiBenchWrite(const String& plugin, const char* machineFolder, const String& output, double& size)
{
    PostProcessorPlugin host;
    if (!host.load(plugin.c_str(), machineFolder, false))
        return -1;
    PostProcessorModule& m = *host.module();
    // The clock starts after the load and stops after the file is closed, so the time covers the
    // writing calls but not the loading of the plug-in.
    const auto begin = std::chrono::steady_clock::now();
    m.PPLFileCreate(output.c_str(), 0);
    m.PPLInitialise(0, 3000, 1500, 1, 1, 0, 0);
    m.callWithValues("PPLProgramStart", nullptr, {1});
    m.PPLSetDecimalPlaces(3);
    m.PPLAbsoluteMotion();
    m.PPLToolSelect("CT1");
    for (int c = 0; c < EssiBenchContours; ++c) {
        // A grid of 50 columns and 40 rows at a pitch of 28, so circles of radius 10 stay 8 apart.
        // The last contour, c = 1999, is column 49 and row 39: centre 1387, 1107, well inside the
        // 3000 by 1500 given to PPLInitialise.
        const double cx = 15 + (c % 50) * 28.0;
        const double cy = 15 + (c / 50) * 28.0;
        m.PPLTraverseTo(cx + 10, cy);
        for (int i = 1; i <= EssiBenchMoves; ++i) {
            // The traverse already stands at angle 0, so i starts at 1; i = 100 gives the full
            // turn and closes the contour where it began.
            const double a = 2 * 3.14159265358979 * i / EssiBenchMoves;
            m.PPLLineTo(cx + 10 * std::cos(a), cy + 10 * std::sin(a));
        }
        m.PPLToolOff();
    }
    m.PPLProgramEnd(0, 0, 0);
    m.PPLFileClose();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    // Zeroed, so that a failed query reports 0 bytes instead of stray values.
    WIN32_FILE_ATTRIBUTE_DATA info{};
    GetFileAttributesExA(output.c_str(), GetFileExInfoStandard, &info);
    // The size comes in two 32-bit halves; the high one counts units of 4294967296 bytes.
    size = static_cast<double>(info.nFileSizeLow) + 4294967296.0 * info.nFileSizeHigh;
    // All four runs write to the same file name, so each removes its output before the next one
    // starts.
    DeleteFileA(output.c_str());
    return ms;
}

bool EssiBenchConfig(const String& folder, const char* text)
{
    // The result is not looked at: a folder left by an earlier run is fine, and one that could not
    // be made shows up as a failed fopen. The folder must end in a slash, since the file name is
    // joined straight on.
    CreateDirectoryA(folder.c_str(), nullptr);
    FILE* file = std::fopen(folder.plus("MACHINE.CFG").c_str(), "wb");
    if (!file)
        return false;
    // The text is written as it stands, so its % fields reach the file unexpanded.
    std::fputs(text, file);
    // Buffered text may reach the disk only here, so a failed close counts as a failed write.
    return std::fclose(file) == 0;
}

}

int main(int argc, char** argv)
{
    String folder;
    const String zoviz = BenchPluginPath(argc, argv, "zovizpost.VPL", folder);
    // The other plug-ins are taken from the folder of zovizpost, so a path on the command line
    // moves all of them.
    const String plugins = FolderPart(zoviz.c_str(), false);
    const String wordAddress = folder.plus("bench-userpost-rs274/");
    const String essi = folder.plus("bench-userpost-essi/");
    if (!EssiBenchConfig(wordAddress, EssiBenchWordAddress) || !EssiBenchConfig(essi, EssiBenchEssi)) {
        std::fprintf(stderr, "cannot write the MACHINE.CFG files under %s\n", folder.c_str());
        return 1;
    }
    // The machineFolder pointers point into wordAddress and essi, which must outlive this array.
    struct Run {
        const char* what;
        String plugin;
        const char* machineFolder;
    } runs[] = {
        {"zovizpost (word address)", zoviz, nullptr},
        {"p57post (ESSI)", plugins.plus("p57post.VPL"), nullptr},
        {"userpost, word-address MACHINE.CFG", plugins.plus("userpost.VPL"), wordAddress.c_str()},
        {"userpost, ESSI MACHINE.CFG", plugins.plus("userpost.VPL"), essi.c_str()},
    };
    std::printf("program of %d contours, %d elements, exports looked up by name\n", EssiBenchContours,
                EssiBenchContours * EssiBenchMoves);
    int failures = 0;
    for (const Run& run : runs) {
        double size = 0;
        const double ms = EssiBenchWrite(run.plugin, run.machineFolder, folder.plus("bench-essi.nc"), size);
        // A plug-in that does not load is counted and the remaining runs still go on; the exit
        // code then tells of the failure.
        if (ms < 0) {
            std::printf("%-36s cannot load %s\n", run.what, run.plugin.c_str());
            ++failures;
            continue;
        }
        std::printf("%-36s write %6.0f ms, %9.0f bytes\n", run.what, ms, size);
    }
    return failures ? 1 : 0;
}
