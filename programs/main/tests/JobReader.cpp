// Reads a job file as TWMAIN reads it, on the installation in FOLDER, and prints one line per job item:
// "name|quantity|parts|islands of each part", and a last line "items N". The driven tests read back with it
// what TWMAIN saved. With "connectors" each item's line is followed by "connectors" and, per connector
// reference, "label=index:chosenByUser"; with "dimensions" by "dimensions" and the item's dimension values
// in display order; with "weights" by "weight W expected E": the weight the job holds for the item and the
// sum over its sheet parts of the material's density x area x gauge thickness (kilograms, metres). Answers 0
// when the job was read.
// Usage: job_reader FOLDER JOB [connectors|dimensions|weights]

#include "database/Database.h"
#include "frame/RunApplication.h"
#include "frame/StartupLogin.h"
#include "frame/tests/FrameTestKit.h"
#include "framework/MessageBox.h"
#include "geometry/Part.h"
#include "items/model/Item.h"
#include "items/model/Parameter.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "tables/components/ConnectorReference.h"
#include "tables/materials/Gauge.h"
#include "tables/materials/Material.h"
#include "tables/materials/MaterialTable.h"
#include "windows/items/FolderLayout.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    const bool connectors = argc == 4 && std::strcmp(argv[3], "connectors") == 0;
    const bool dimensions = argc == 4 && std::strcmp(argv[3], "dimensions") == 0;
    const bool weights = argc == 4 && std::strcmp(argv[3], "weights") == 0;
    if (argc != 3 && !connectors && !dimensions && !weights) {
        std::fprintf(stderr, "usage: job_reader FOLDER JOB [connectors|dimensions|weights]\n");
        return 2;
    }
    String folder(argv[1]);
    if (folder.lastChar() != '/' && folder.lastChar() != '\\')
        folder.appendChar('/');
    SetUnattended(true);
    AddClassRegistration({"item windows", &RegisterItemWindowClasses});
    PrepareFrameStart(folder);
    LoadDatabaseAfterLogin();
    Job job;
    job.setLockingEnabled(0);
    if (!job.load(nullptr, argv[2])) {
        std::fprintf(stderr, "job_reader: %s was not read\n", argv[2]);
        return 1;
    }
    for (const JobItem* item : job.items) {
        if (!item)
            continue;
        std::printf("%s|%d|%d|", item->itemName.c_str(), int(item->quantity), item->parts.count());
        for (int i = 0; i < item->parts.count(); ++i) {
            const JobPart* part = item->parts.at(i);
            std::printf("%s%d", i ? "," : "", part && part->geometry ? part->geometry->islandCount() : 0);
        }
        std::printf("\n");
        if (connectors) {
            std::printf("connectors");
            for (const ConnectorReference* reference : item->connectors)
                if (reference)
                    std::printf(" %s=%d:%d", reference->label.c_str(), int(reference->connectorIndex),
                                int(reference->chosenByUser));
            std::printf("\n");
        }
        if (weights) {
            // Millimetres: square millimetres x millimetres are 1e-9 cubic metres.
            double expected = 0;
            const MaterialTable* materials = MaterialsOf(GetDatabase());
            for (JobPart* part : item->parts) {
                const Material* material = part && materials ? materials->material(part->material, true) : nullptr;
                const Gauge* gauge = material ? material->gaugeSlot(part->gauge) : nullptr;
                if (gauge && !part->isInsulation())
                    expected += material->baseDensity * part->area() * part->perItem * gauge->thickness * 1e-9;
            }
            std::printf("weight %.4f expected %.4f\n", item->totalWeight(), expected);
        }
        if (dimensions && item->item) {
            std::printf("dimensions");
            for (int r = 0, count = item->item->rebuildParameterOrder(0); r < count; ++r)
                std::printf(" %g", item->item->parameterInOrder(r)->value);
            std::printf("\n");
        }
    }
    std::printf("items %d\n", job.itemCount());
    return 0;
}
