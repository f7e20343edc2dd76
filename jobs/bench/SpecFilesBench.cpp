// Times the catalogue's specifications given in place: item files (round straights, each with parts, two
// connectors and a seam) read back, each given its specification, developed and written again; reading
// and writing apart, so that a slow step shows. Usage: bench_SpecFilesBench [files]

#include "database/bench/BenchDatabaseFolder.h"
#include "foundation/bench/BenchTiming.h"
#include "jobs/ItemChanges.h"
#include "jobs/bench/BenchJobClasses.h"
#include "jobs/bench/BenchStraightItem.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const int files = argc > 1 ? std::atoi(argv[1]) : 1000;
    RegisterBenchJobClasses();
    BenchDatabaseFolder folder("specification-files");
    std::vector<String> paths;
    for (int i = 0; i < files; ++i) {
        std::unique_ptr<JobItem> item(MakeBenchStraightItem(i, 2));
        String path(folder.path.c_str());
        path.appendFormat("/Straight %d.ITM", i);
        if (!item->saveToFile(path.c_str(), 0)) {
            std::printf("the item file %s could not be written\n", path.c_str());
            return 1;
        }
        paths.push_back(path);
    }
    std::vector<SpecificationFile> loaded;
    const double readMs = BestMilliseconds(1, [&] { loaded = LoadSpecificationFiles(paths); });
    String report;
    const double applyMs =
        BestMilliseconds(1, [&] { report = ApplySpecificationsToFiles(loaded, "not written", "kept"); });
    int reported = 0;
    for (const char* c = report.c_str(); *c; ++c)
        reported += *c == '\n';
    std::printf("specifications given to %d item files in place: read %.1f ms, applied and written %.1f ms "
                "(%.2f ms per file; %zu read, %d reported)\n",
                files, readMs, applyMs, (readMs + applyMs) / files, loaded.size(), reported);
    return 0;
}
