// The driven runs' kit of item and job files, on an installation's own tables:
//   item_file_kit INSTALLATION sections FILE LENGTH...
//     writes a catalogue item file of the round straight in sections on one sheet (class 1324), one section
//     of each length added through the item's own command, as the catalogue keeps its items;
//   item_file_kit INSTALLATION parts-list FILE SOURCE
//     writes the catalogue item SOURCE again as FILE with a parts list of two rows that set its first
//     dimension: "Small" 250 and "Large" 500;
//   item_file_kit INSTALLATION free-item FILE
//     writes a user-defined rectangular straight (class 1263): width, second side and length, two ends, a
//     seam;
//   item_file_kit INSTALLATION driven-item FILE
//     writes a part item driven by dimensions (class 1998), developed, whose part is a 200 x 100 plate with
//     a hole of 40 and a 60 degree arc;
//   item_file_kit INSTALLATION parts JOB
//     reads a saved job and prints each job item's class, name, material and gauge, and each of its parts'
//     outline (width x height, from the outline's corner) and open cuts (their distance along x from it):
//       item 1324 "Sections" material "Galvanised steel" gauge 0.8000
//       part 1 outline 501.0000 x 1256.6371
//       part 1 cut 200.5000
// Answers 0 when done, 1 when a file could not be written or read, 2 for wrong arguments.

#include "database/Database.h"
#include "foundation/ProgramPaths.h"
#include "foundation/String.h"
#include "frame/RunApplication.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "items/model/Item.h"
#include "items/model/ItemClasses.h"
#include "items/model/Parameter.h"
#include "items/nonduct/ItemClass1263.h"
#include "items/nonduct/ItemClass1998.h"
#include "geometry/ArcElement.h"
#include "geometry/CircleElement.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "jobs/PartsListImport.h"
#include "tables/materials/MaterialTable.h"
#include "windows/items/FolderLayout.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int32_t SectionsClass = 1324;
constexpr int32_t SectionsPattern = 1;

// As the catalogue takes an item from its file: named after the file, with its pattern, kind and category.
int SaveKitItem(JobItem& jobItem, const char* path)
{
    jobItem.afterLoad(0x1, path, true);
    if (!jobItem.saveToFile(path, 0)) {
        std::fprintf(stderr, "item_file_kit: %s could not be written\n", path);
        return 1;
    }
    return 0;
}

int WriteSections(const char* path, int count, char** lengths)
{
    Item* item = MakeItemOfClass(SectionsClass, SectionsPattern);
    if (!item)
        return 1;
    item->ensureCalculated();
    JobItem jobItem;
    jobItem.setItem(item);
    for (int i = 0; i < count; ++i) {
        item->optionDialog();
        item->parameter(item->parameters.count() - 1)->value = std::atof(lengths[i]);
    }
    return SaveKitItem(jobItem, path);
}

int WritePartsListItem(const char* path, const char* source)
{
    JobItem jobItem;
    if (!jobItem.loadFromFile(source, 0, 0x1, true) || !jobItem.item) {
        std::fprintf(stderr, "item_file_kit: %s could not be read\n", source);
        return 1;
    }
    jobItem.setPartsListActive(1);
    PartsListImport& list = *jobItem.partsListRows;
    list.addDimensionColumns(1);
    const struct {
        const char* name;
        double value;
    } rows[] = {{"Small", 250}, {"Large", 500}};
    for (const auto& row : rows) {
        list.addRow(row.name);
        list.rows.at(list.rows.count() - 1)->dimensions = {row.value};
    }
    return SaveKitItem(jobItem, path);
}

int WriteFreeItem(const char* path)
{
    JobItem jobItem;
    jobItem.categoryBits = JobCategoryRunTimeParameters;
    auto* item = new ItemClass1263(999);
    jobItem.setItem(item);
    item->buildRectangularStraight();
    return SaveKitItem(jobItem, path);
}

int WriteDrivenItem(const char* path)
{
    JobItem jobItem;
    jobItem.setItem(new ItemClass1998(ItemClass1998::RegistryPattern));
    auto* part = new Part;
    auto island = [&](int32_t kind, std::initializer_list<PathElement*> elements) {
        auto* made = new Island(kind);
        auto* edge = new IslandPath("CT");
        for (PathElement* e : elements)
            edge->append(e);
        made->appendPath(edge);
        part->appendIsland(made);
    };
    island(IslandOuter, {new LineElement(0, 0, 200, 0), new LineElement(200, 0, 200, 100),
                         new LineElement(200, 100, 0, 100), new LineElement(0, 100, 0, 0)});
    island(IslandInner, {new CircleElement(50, 50, 20, 0, 0)});
    island(IslandInner, {new ArcElement(150, 50, 30, 0, 60, 0)});
    jobItem.parts.insertAt(new JobPart(&jobItem, part, 0, 0, 1, 1, 0), 0);
    jobItem.mode = 1;
    return SaveKitItem(jobItem, path);
}

int PrintParts(const char* path)
{
    Job job;
    if (!job.load(nullptr, path)) {
        std::fprintf(stderr, "item_file_kit: %s could not be read\n", path);
        return 1;
    }
    Database& database = GetDatabase();
    for (const JobItem* jobItem : job.items) {
        if (!jobItem)
            continue;
        String material;
        double thickness = 0;
        if (const MaterialTable* materials = MaterialsOf(database))
            materials->lookup(jobItem->material, jobItem->gauge, &material, &thickness);
        std::printf("item %d \"%s\" material \"%s\" gauge %.4f\n", jobItem->item ? int(jobItem->item->classId()) : 0,
                    jobItem->itemName.c_str(), material.c_str(), thickness);
        int number = 0;
        for (const JobPart* part : jobItem->parts) {
            ++number;
            if (!part || !part->geometry)
                continue;
            Extent outline;
            bool found = false;
            for (Island* island : part->geometry->islands)
                if (island && island->kind == IslandOuter) {
                    island->extents(outline, MaskContour);
                    found = true;
                }
            if (!found)
                continue;
            std::printf("part %d outline %.4f x %.4f\n", number, outline.width(), outline.height());
            for (Island* island : part->geometry->islands)
                if (island && island->kind == IslandOpen) {
                    Extent cut;
                    island->extents(cut, MaskContour);
                    std::printf("part %d cut %.4f\n", number, cut.min.x - outline.min.x);
                }
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const bool sections = argc >= 4 && std::strcmp(argv[2], "sections") == 0;
    const bool parts = argc == 4 && std::strcmp(argv[2], "parts") == 0;
    const bool listed = argc == 5 && std::strcmp(argv[2], "parts-list") == 0;
    const bool free = argc == 4 && std::strcmp(argv[2], "free-item") == 0;
    const bool driven = argc == 4 && std::strcmp(argv[2], "driven-item") == 0;
    if (!sections && !parts && !listed && !free && !driven) {
        std::fprintf(stderr, "usage: item_file_kit INSTALLATION sections FILE LENGTH...\n"
                             "       item_file_kit INSTALLATION parts-list FILE SOURCE\n"
                             "       item_file_kit INSTALLATION free-item|driven-item FILE\n"
                             "       item_file_kit INSTALLATION parts JOB\n");
        return 2;
    }
    AddClassRegistration({"item windows", &RegisterItemWindowClasses});
    RegisterAllPersistentClasses();
    String databaseFolder(argv[1]);
    databaseFolder.append("/database");
    ProgramPaths& paths = TheProgramPaths();
    paths.reset();
    paths.addPath(PathDatabase, databaseFolder.c_str());
    paths.loaded = 1;
    Database& database = GetDatabase();
    database.nameTimingTables();
    database.loadAll(0);
    if (listed)
        return WritePartsListItem(argv[3], argv[4]);
    if (free)
        return WriteFreeItem(argv[3]);
    if (driven)
        return WriteDrivenItem(argv[3]);
    return sections ? WriteSections(argv[3], argc - 4, argv + 4) : PrintParts(argv[3]);
}
