// The remnant library on a folder of 2,000 remnant files: its first scan reads every file's record, the
// second finds every write time unchanged and reads none; then the time to read one remnant and draw its
// large and small thumbnails, per file.
// Usage: bench_RemnantLibraryBench [count]

#include "nesting/RemnantLibrary.h"
#include "nesting/RemnantThumbnail.h"
#include "nesting/bench/RemnantBenchStore.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const int n = argc > 1 ? std::atoi(argv[1]) : 2000;
    RemnantBenchStore bench("remnant-library-bench");
    const double written = bench.write(n);

    RemnantFolderRecords library(bench.store.c_str());
    RemnantFilter filter;
    filter.material = "STEEL";
    filter.thickness = 1.0;
    double t0 = RemnantBenchNow();
    library.scan(nullptr, filter);
    const double first = RemnantBenchNow() - t0;
    t0 = RemnantBenchNow();
    library.scan(nullptr, filter);
    const double second = RemnantBenchNow() - t0;

    const int drawn = n < 200 ? n : 200;
    t0 = RemnantBenchNow();
    for (int i = 0; i < drawn; ++i) {
        RemnantRecord* record = library.record(i);
        Sheet sheet;
        if (!sheet.readRemnantFile(library.remnantPath(*record).c_str(), nullptr))
            continue;
        RemnantThumbnail thumbnail = MakeRemnantThumbnail(sheet, *record, 32, 16, false);
        FreeRemnantThumbnail(thumbnail);
    }
    const double thumbnails = RemnantBenchNow() - t0;

    std::printf("remnant files written: %d in %.1f ms\n", n, written * 1000);
    std::printf("library scan, first:  %.1f ms (%d records)\n", first * 1000, library.count());
    std::printf("library scan, second: %.1f ms\n", second * 1000);
    std::printf("thumbnails (read, 32 and 16 pixels): %.2f ms per file over %d files\n",
                drawn ? thumbnails * 1000 / drawn : 0.0, drawn);
    return 0;
}
