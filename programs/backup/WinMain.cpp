// The program entry of BRXBACK: the application object around the backup wizard's run.

#include "foundation/MemoryPool.h"
#include "foundation/String.h"
#include "framework/Application.h"
#include "programs/backup/BackupWizard.h"

#include <windows.h>

#include <new>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int)
{
    Application* app = nullptr;
    if (void* block = HeapNew(sizeof(Application)))
        app = new (block) Application(instance);
    SetTheApp(app);

    CharBuffer buffer(commandLine);
    int exitCode;
    {
        String text = buffer.toString();
        exitCode = BackupMain(text.c_str());
    }

    if (app) {
        app->~Application();
        HeapDelete(app);
    }
    return exitCode;
}
