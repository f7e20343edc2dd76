// Times the job item records as a job file carries them:
// - writing and reading 5,000 job items of four parts each (a round straight as item object, seams,
//   connectors, a stiffener with positions, a revision history) as one archive, with the file's size, the
//   memory the read items hold and the process's peak working set;
// - bindRecordNames both ways over the 5,000 items against 2,000 records each of the cost, supplier and two
//   time tables (every item names a record near the end, the worst case of the name search).
// Each time is the best of three rounds. Usage: bench_JobItemRecordBench [items] [records]

#include "database/Database.h"
#include "database/PersistentClasses.h"
#include "database/bench/BenchDatabaseFolder.h"
#include "foundation/Archive.h"
#include "foundation/TypeRegistry.h"
#include "foundation/bench/BenchTiming.h"
#include "geometry/GeometryClasses.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "items/model/ItemClasses.h"
#include "items/round/ItemClass1010.h"
#include "items/round/RoundItemClasses.h"
#include "jobs/JobClasses.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "jobs/bench/BenchStraightItem.h"
#include "tables/components/AttachmentParameters.h"
#include "tables/components/ConnectorReference.h"
#include "tables/components/ItemAttachments.h"
#include "tables/components/SeamReference.h"
#include "tables/components/StiffenerReference.h"
#include "tables/components/StiffenerTable.h"
#include "tables/machines/RectangleParts.h"
#include "tables/materials/CostTable.h"
#include "tables/materials/CustomFields.h"
#include "tables/materials/MaterialTable.h"
#include "tables/materials/SupplierTable.h"
#include "tables/materials/TimeTable.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int RecordRounds = 3;
// Passed to the item builder and printed in the report, so the two stay in step.
constexpr int PartsPerItem = 4;

// Adds to the common straight what a fuller record carries: a stiffener, a history entry and four
// table names. The names are only text here; bindRecordNames looks them up later. They must be
// spelled exactly as FillTables spells them.
JobItem* BenchItem(int i, int records)
{
    JobItem* job = MakeBenchStraightItem(i, PartsPerItem);
    auto* stiffener = new StiffenerReference;
    stiffener->setEnd(1, 400, 300, 2);
    for (int k = 0; k < 3; ++k) {
        auto* position = new StiffenerPosition;
        // Gives 750, 1500 and 2250.
        position->position = 750.0 * (k + 1);
        stiffener->positions.insertAt(position);
    }
    job->stiffeners.insertAt(stiffener);
    job->recordAddition(1 + i % 3, 100, 0);
    // Names near the end of each table.
    const int record = records - i % 10;
    job->storedCostName.format("Cost %d", record);
    job->supplierName.format("Supplier %d", record);
    job->fabricationTimeName.format("Fabrication %d", record);
    job->erectionTimeName.format("Erection %d", record);
    return job;
}

// Numbers the records from 1 to records inclusive, so the last one is the highest number BenchItem
// can name.
void FillTables(Database& db, int records)
{
    CostTable& costs = *CostsOf(db);
    SupplierTable& suppliers = *SuppliersOf(db);
    TimeTable& fabrication = *FabricationTimesOf(db);
    TimeTable& erection = *InstallationTimesOf(db);
    for (int r = 1; r <= records; ++r) {
        String name;
        name.format("Cost %d", r);
        // The cost table makes its own record and gives back its index, which is used at once to
        // reach and name it. The other tables are handed a finished object instead.
        costs.record(costs.addNew(), true)->name = name;
        name.format("Supplier %d", r);
        suppliers.add(new Supplier(name.c_str()));
        auto* time = new TimeRecord;
        time->name.format("Fabrication %d", r);
        fabrication.add(time);
        // The pointer is used again for a second object; the first now belongs to the fabrication
        // table.
        time = new TimeRecord;
        time->name.format("Erection %d", r);
        erection.add(time);
    }
}

void BenchRecords(int items, int records)
{
    BenchDatabaseFolder folder("job-item-records");
    Database& db = GetDatabase();
    FillTables(db, records);
    // Kept until the end of the function, so the written items are in memory both before and after
    // the reads and cancel out of the difference.
    DynPtrArray<JobItem> written;
    for (int i = 0; i < items; ++i)
        written.insertAt(BenchItem(i, records));
    const std::string path = folder.path + "\\items.bin";

    bool writeOk = true;
    const double writeMs = BestMilliseconds(RecordRounds, [&] {
        // The file type 7 must be the same here and in the read below.
        Archive archive(path.c_str(), ArchiveWrite, 7);
        for (JobItem* item : written)
            writeOk = writeOk && archive.writeObject(item) == 1;
        writeOk = writeOk && archive.close() == 1;
    });
    const long bytes = FileBytes(path);

    double before = 0;
    // Taken after the writes and before the first read, as the base for the memory the read items
    // hold.
    PeakWorkingSetMegabytes(&before);
    bool readOk = true;
    DynPtrArray<JobItem> read;
    const double readMs = BestMilliseconds(RecordRounds, [&] {
        // Frees the round before at the start, not the end, so the items of the last round stay
        // alive for the memory figure and the binding below. The first round has nothing to free.
        read.deleteAllObjects();
        Archive archive(path.c_str(), ArchiveRead, 7);
        for (int i = 0; i < items && !archive.failed(); ++i)
            if (JobItem* item = archive.readObjectAs<JobItem>())
                read.insertAt(item);
        // Every round must bring back all the items; one bad round leaves the flag false for good.
        readOk = readOk && !archive.failed() && read.count() == items;
    });
    double after = 0;
    const double peak = PeakWorkingSetMegabytes(&after);

    std::printf("%d job items of %d parts: %.2f MB%s\n", items, PartsPerItem, bytes / 1048576.0,
                writeOk && readOk ? "" : " (A WRITE OR READ FAILED)");
    // Milliseconds times 1000 over the items: 50 ms for 5,000 items is 10 us each.
    std::printf("  write %.1f ms, read %.1f ms (%.1f us per item read); read items hold %.1f MB, peak working "
                "set %.1f MB\n",
                writeMs, readMs, 1000.0 * readMs / items, after - before, peak);

    // Names to indices has to run first. It fills the indices that the opposite direction, timed
    // next, turns back into names.
    const double namesMs = BestMilliseconds(RecordRounds, [&] {
        for (JobItem* item : read)
            item->bindRecordNames(2, false, true);
    });
    const double indicesMs = BestMilliseconds(RecordRounds, [&] {
        for (JobItem* item : read)
            item->bindRecordNames(1, false, true);
    });
    // Shows that the searches really hit: an item counts only when its cost, supplier and
    // fabrication time were all found. The erection time is bound too but not counted.
    int found = 0;
    for (JobItem* item : read)
        found += item->costIndex > 0 && item->supplierIndex > 0 && item->fabricationTimeIndex > 0;
    std::printf("  bindRecordNames over %d items against %d records per table: names to indices %.1f ms, "
                "indices to names %.1f ms (%d of %d found)\n",
                items, records, namesMs, indicesMs, found, items);
    // The arrays hold plain pointers, so both sets of items are deleted explicitly.
    read.deleteAllObjects();
    written.deleteAllObjects();
}

} // namespace

int main(int argc, char** argv)
{
    const int items = argc > 1 ? std::atoi(argv[1]) : 5000;
    // Sets the length of all four tables, and with it how far each name search has to go.
    const int records = argc > 2 ? std::atoi(argv[2]) : 2000;
    // Registration comes before BenchRecords, which fills the tables and reads the items back
    // through the archive.
    RegisterPersistentClasses();
    RegisterGeometryClasses();
    RegisterParameterClasses();
    InstallRoundItemClasses();
    RegisterItemClasses();
    RegisterMaterialTable();
    RegisterCostTable();
    RegisterSupplierTable();
    RegisterTimeTables();
    RegisterStiffenerTable();
    RegisterAttachmentParameters();
    RegisterItemAttachments();
    RegisterCustomFields();
    RegisterJobClasses();
    BenchRecords(items, records);
    return 0;
}
