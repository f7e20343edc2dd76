/*
 * Builds the application object in a pool block, publishes it through SetTheApp, runs the
 * program's main function, then destroys the object by hand and gives the block back.
 */
#include "framework/ProgramEntry.h"

#include "foundation/MemoryPool.h"
#include "foundation/String.h"
#include "framework/Application.h"

#include <new>

int RunWithApplication(HINSTANCE instance, const char* commandLine, int (*programMain)(const char*))
{
    Application* app = nullptr;
    if (void* block = HeapNew(sizeof(Application)))
        app = new (block) Application(instance);
    SetTheApp(app);
    int exitCode;
    {
        // The inner scope ends these text copies before the application object goes.
        CharBuffer buffer(commandLine);
        String text = buffer.toString();
        exitCode = programMain(text.c_str());
    }
    if (app) {
        app->~Application();
        HeapDelete(app);
    }
    return exitCode;
}
