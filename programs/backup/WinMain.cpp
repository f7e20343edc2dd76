// The program entry of BRXBACK: the application object around the backup wizard's run.

#include "framework/ProgramEntry.h"
#include "programs/backup/BackupWizard.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int)
{
    return RunWithApplication(instance, commandLine, &BackupMain);
}
