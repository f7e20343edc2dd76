// The program entry of BRXUSER: the application object around the user editor's run.

#include "foundation/MemoryPool.h"
#include "foundation/String.h"
#include "framework/Application.h"
#include "programs/usereditor/UserEditor.h"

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
        exitCode = UserEditorMain(text.c_str());
    }

    if (app) {
        app->~Application();
        HeapDelete(app);
    }
    return exitCode;
}
