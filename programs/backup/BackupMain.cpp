#include "programs/backup/BackupWizard.h"

#include "foundation/TypeRegistry.h"
#include "framework/Application.h"
#include "geometry/GeometryClasses.h"
#include "items/model/ItemClasses.h"
#include "jobs/JobClasses.h"

#include <windows.h>
#include <ole2.h>

void RegisterBackupProgramClasses()
{
    // Only what the index and the item summaries read: the program never opens a whole job.
    RegisterFrameworkTypes();
    RegisterGeometryClasses();
    RegisterJobClasses();
    RegisterParameterClasses();
    RegisterItemClasses();
    RegisterBackupClasses();
}

int BackupMain(const char* commandLine)
{
    RegisterBackupProgramClasses();
    OleInitialize(nullptr);
    if (Application* app = TheApp())
        app->loadImageCache();
    {
        BackupSet set;
        set.load("brx.ini");
        set.archivePath = "ibackup.zip";
        BackupWizard wizard(&set, BackupDirectionOf(commandLine));
        wizard.run(1);
    }
    OleUninitialize();
    return 0;
}
