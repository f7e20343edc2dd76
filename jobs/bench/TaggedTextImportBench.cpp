// Times the tagged-text job import, reading, template lookup, conversion and development together:
// - a job of 20 items (round straights and rectangular tapers in turn, by alias) into a new job, each time
//   with a new importer, so that the import folder is scanned and its templates loaded every time, as the
//   hot folder imports one drop; the import folder also holds the given number of other item files;
// - one file of 1,000 such items, where the templates are loaded once.
// Usage: bench_TaggedTextImportBench [other item files in the import folder]

#include "database/bench/BenchDatabaseFolder.h"
#include "jobs/bench/BenchJobClasses.h"
#include "foundation/ProgramPaths.h"
#include "foundation/bench/BenchTiming.h"
#include "items/rectangular/ItemClass1217.h"
#include "items/round/ItemClass1010.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "jobs/TaggedTextImporter.h"
#include "tables/components/Seam.h"
#include "tables/components/SeamTable.h"
#include "tables/materials/MaterialTable.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string& ImportFolder()
{
    static std::string folder;
    return folder;
}

bool SaveTemplate(Item* object, const char* alias, const std::string& path)
{
    JobItem item;
    object->ensureCalculated();
    item.setItem(object);
    item.itemReference = alias;
    item.refreshFromItem(0, 0);
    return item.saveToFile(path.c_str(), 0) == 1;
}

std::string TaggedJob(int items)
{
    std::string text = "JOBHEADER_START\nJOB_NAME\nBench\nPROCESS\nNEST-NC-PRINT\nJOBHEADER_END\n";
    for (int i = 0; i < items; ++i)
        text += std::string("ITEM_START\nITEMHEADER_START\nPATTERN_ALIAS\n") + (i % 2 ? "TAPER" : "STRAIGHT") +
                "\nMATERIAL\nGALV\nGAUGE\n0.8\nQUANTITY\n2\nITEMHEADER_END\nDIMS_START\n" +
                std::to_string(300 + 10 * (i % 10)) + "\nDIMS_END\nITEM_END\n";
    return text;
}

bool WriteText(const std::string& path, const std::string& text)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && written;
}

} // namespace

int main(int argc, char** argv)
{
    const int others = argc > 1 ? std::atoi(argv[1]) : 200;
    RegisterBenchJobClasses();
    BenchDatabaseFolder folder("tagged-text-import");
    auto* galv = new Material;
    galv->name = "GALV";
    galv->gauges.insertAt(new Gauge(0.8, 0));
    MaterialsOf(GetDatabase())->addMaterial(galv);
    SeamsOf(GetDatabase())->add(new Seam("Lock", 8, 12));
    const std::string project = folder.path + "\\PROJECT";
    CreateDirectoryA(project.c_str(), nullptr);
    TheProgramPaths().addPath(PathProject, project.c_str());

    ImportFolder() = folder.path + "\\templates\\";
    CreateDirectoryA(ImportFolder().c_str(), nullptr);
    bool saved = SaveTemplate(new ItemClass1010(40), "STRAIGHT", ImportFolder() + "Straight.ITM") &&
                 SaveTemplate(new ItemClass1217(1), "TAPER", ImportFolder() + "Taper.ITM");
    for (int i = 0; i < others && saved; ++i)
        saved = SaveTemplate(new ItemClass1010(40), ("OTHER" + std::to_string(i)).c_str(),
                             ImportFolder() + "Other " + std::to_string(i) + ".ITM");
    if (!saved) {
        std::fprintf(stderr, "bench_TaggedTextImportBench: the templates could not be written\n");
        return 1;
    }
    TheTaggedTextImportService().importFolder = [](String& path) {
        path = ImportFolder().c_str();
        return true;
    };

    const std::string small = folder.path + "\\twenty.txt";
    const std::string large = folder.path + "\\thousand.txt";
    if (!WriteText(small, TaggedJob(20)) || !WriteText(large, TaggedJob(1000))) {
        std::fprintf(stderr, "bench_TaggedTextImportBench: the job files could not be written\n");
        return 1;
    }
    int added = 0;
    int developed = 0;
    auto importOnce = [&](const std::string& path) {
        Job job;
        TaggedTextImporter importer;
        added = importer.importJob(path.c_str(), job, nullptr);
        developed = 0;
        for (const JobItem* item : job.items)
            developed += item && item->parts.count() > 0 ? 1 : 0;
    };
    const double smallMs = BestMilliseconds(5, [&] { importOnce(small); });
    std::printf("20-item job, new importer each time (import folder of %d item files): %.1f ms, %.0f jobs per "
                "minute; %d added, %d developed\n",
                others + 2, smallMs, 60000.0 / smallMs, added, developed);
    const double largeMs = BestMilliseconds(1, [&] { importOnce(large); });
    std::printf("1,000-item job, one importer: %.1f ms, %.3f ms per item; %d added, %d developed; peak working set "
                "%.1f MB\n",
                largeMs, largeMs / 1000.0, added, developed, PeakWorkingSetMegabytes());
    return added == 1000 && developed == 1000 ? 0 : 1;
}
