// The program entry of TWMAIN: make the application object, hand the command line to the start-up and
// give back the message loop's exit code once the application is gone.

#include "MainProgramParts.h"

#include "foundation/MemoryPool.h"
#include "foundation/String.h"
#include "frame/RunApplication.h"
#include "framework/Application.h"

#include <windows.h>

#include <new>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int showCommand)
{
    Application* app = nullptr;
    if (void* block = HeapNew(sizeof(Application)))
        app = new (block) Application(instance);
    SetTheApp(app);

    InstallMainProgramParts();

    CharBuffer buffer(commandLine);
    int exitCode;
    {
        String text = buffer.toString();
        exitCode = RunApplication(app, text.c_str(), showCommand);
    }

    if (app) {
        app->~Application();
        HeapDelete(app);
    }
    return exitCode;
}
