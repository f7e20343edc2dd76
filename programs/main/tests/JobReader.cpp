// Reads a job file as TWMAIN reads it, on the installation in FOLDER, and prints one line per job item:
// "name|quantity|parts|islands of each part", and a last line "items N". The driven tests read back with it
// what TWMAIN saved. Answers 0 when the job was read.
// Usage: job_reader FOLDER JOB

#include "database/Database.h"
#include "frame/RunApplication.h"
#include "frame/StartupLogin.h"
#include "frame/tests/FrameTestKit.h"
#include "framework/MessageBox.h"
#include "geometry/Part.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "windows/items/FolderLayout.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: job_reader FOLDER JOB\n");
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
    }
    std::printf("items %d\n", job.itemCount());
    return 0;
}
