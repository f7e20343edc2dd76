#include "programs/backup/BackupWizard.h"

#include "frame/RunApplication.h"
#include "framework/Application.h"

#include <windows.h>
#include <ole2.h>

void RegisterBackupProgramClasses()
{
    // An item file carries the database records its item uses behind it, and the summary read passes
    // through them, so it needs the same classes as the main program; a shorter list fails every item.
    RegisterAllFrameworkTypes();
    RegisterAllPersistentClasses();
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
