// Times a job file of 5,000 job items (a developed round straight each, two parts, a seam and two
// connectors naming records of the shop's tables): Job::writeFile and Job::load with their records part,
// beside a raw archive write and read of the same items alone, with the file's size and the peak working
// set. Each time is the best of three rounds. Usage: bench_JobFileBench [items]

#include "database/Database.h"
#include "database/DatabaseMerger.h"
#include "database/PersistentClasses.h"
#include "database/bench/BenchDatabaseFolder.h"
#include "foundation/Archive.h"
#include "foundation/ProgramPaths.h"
#include "foundation/bench/BenchTiming.h"
#include "geometry/GeometryClasses.h"
#include "geometry/Island.h"
#include "items/model/ItemClasses.h"
#include "items/round/ItemClass1010.h"
#include "items/round/RoundItemClasses.h"
#include "jobs/Job.h"
#include "jobs/JobClasses.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "jobs/bench/BenchStraightItem.h"
#include "tables/components/AttachmentParameters.h"
#include "tables/components/ConnectorReference.h"
#include "tables/components/ConnectorTable.h"
#include "tables/components/ItemAttachments.h"
#include "tables/components/SeamReference.h"
#include "tables/components/SeamTable.h"
#include "tables/machines/RectangleParts.h"
#include "tables/materials/CustomFields.h"
#include "tables/materials/Gauge.h"
#include "tables/materials/Material.h"
#include "tables/materials/MaterialTable.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Shared by all four timings, so that their best times are drawn from equally many rounds.
constexpr int JobFileRounds = 3;

// Puts one material with one gauge, one seam and one connector into the database, so that the
// records part of the job file has table entries to draw on. The tables take the raw pointers;
// nothing is deleted here.
void FillJobFileTables(Database& db)
{
    auto* material = new Material(MaterialSheet);
    material->name = "Galv";
    material->addGauge(new Gauge(0.8, 0));
    MaterialsOf(db)->addMaterial(material);
    static_cast<SeamTable*>(db.member(MemberSeams))->add(new Seam("Pittsburgh", 8, 12));
    ConnectorsOf(db)->add(new RectangularConnector("Flange"));
}

JobItem* JobFileBenchItem(int i)
{
    return MakeBenchStraightItem(i, 2);
}

// The steps depend on their order: the job is filled first, the saves and raw writes leave the two
// files behind, and the raw reads and opens then use those files. One flag, ok, gathers every
// result and only marks the printed line; a failure does not stop the run.
void BenchJobFile(int items)
{
    BenchDatabaseFolder folder("job-file");
    TheProgramPaths().addPath(PathProject, folder.path.c_str());
    Database& db = GetDatabase();
    FillJobFileTables(db);
    const std::string jobPath = folder.path + "\\BENCH.BXJ";
    const std::string rawPath = folder.path + "\\raw.bin";

    Job job;
    job.setLockingEnabled(0);
    job.createNew(folder.path.c_str(), "BENCH", 0);
    for (int i = 0; i < items; ++i)
        job.addItem(JobFileBenchItem(i), false, false);

    bool ok = true;
    // The test of ok comes first, so after one failure the later rounds skip the save and take
    // almost no time. The times mean something only when the failure text is not printed.
    const double saveMs = BestMilliseconds(JobFileRounds, [&] { ok = ok && job.writeFile(nullptr, jobPath.c_str(), true); });
    const double rawWriteMs = BestMilliseconds(JobFileRounds, [&] {
        // Opened inside the round, so opening and closing the file count in the raw time. It
        // carries the job's own file type, and the reading side below passes the same one.
        Archive archive(rawPath.c_str(), ArchiveWrite, Job::FileType);
        for (JobItem* item : job.items)
            ok = ok && archive.writeObject(item) == 1;
        // The result of close counts too, since an archive that took every item can still fail
        // while finishing the file.
        ok = ok && archive.close() == 1;
    });
    const double rawReadMs = BestMilliseconds(JobFileRounds, [&] {
        // Local to the round: each round starts empty and frees its items before it ends, so the
        // raw read time includes their destruction.
        DynPtrArray<JobItem> read;
        Archive archive(rawPath.c_str(), ArchiveRead, Job::FileType);
        for (int i = 0; i < items && !archive.failed(); ++i)
            if (JobItem* item = archive.readObjectAs<JobItem>())
                read.insertAt(item);
        // An item that came back null was not inserted, so a short count shows a failed read as
        // well as an early stop.
        ok = ok && read.count() == items;
        read.deleteAllObjects();
    });
    // The peak of a process never falls, so this figure already covers the saves and raw rounds.
    // Only a rise above it can be put down to the opens.
    const double beforeOpen = PeakWorkingSetMegabytes();
    Job opened;
    opened.setLockingEnabled(0);
    // The same Job is loaded in every round, so the second and third rounds also replace the items
    // of the round before.
    const double openMs = BestMilliseconds(JobFileRounds, [&] { ok = ok && opened.load(nullptr, jobPath.c_str()); });
    ok = ok && opened.items.count() == items;

    // Bytes over 1024 x 1024: a file of 5,242,880 bytes prints as 5.00 MB.
    std::printf("job file of %d items: %.2f MB (items alone %.2f MB)%s\n", items, FileBytes(jobPath) / 1048576.0,
                FileBytes(rawPath) / 1048576.0, ok ? "" : " (A WRITE OR READ FAILED)");
    std::printf("  save %.1f ms, open %.1f ms; raw archive write %.1f ms, read %.1f ms\n", saveMs, openMs, rawWriteMs,
                rawReadMs);
    std::printf("  peak working set %.1f MB (%.1f MB before the opens)\n", PeakWorkingSetMegabytes(), beforeOpen);
}

} // namespace

int main(int argc, char** argv)
{
    // Text that is not a number gives 0, and the run then goes through with an empty job.
    const int items = argc > 1 ? std::atoi(argv[1]) : 5000;
    // All classes are registered before the benchmark first touches the database or an archive.
    RegisterPersistentClasses();
    RegisterGeometryClasses();
    RegisterParameterClasses();
    InstallRoundItemClasses();
    RegisterItemClasses();
    RegisterMaterialTable();
    RegisterSeamTable();
    RegisterConnectorTable();
    RegisterAttachmentParameters();
    RegisterItemAttachments();
    RegisterCustomFields();
    RegisterJobClasses();
    BenchJobFile(items);
    return 0;
}
