// The program entry of TWMAIN: make the application object, hand the command line to the start-up and
// give back the message loop's exit code once the application is gone.

#include "editor/FramePartEditor.h"
#include "foundation/MemoryPool.h"
#include "foundation/String.h"
#include "frame/RunApplication.h"
#include "framework/Application.h"
#include "nesting/NestingHooks.h"
#include "plugins/common/CoordTransform.h"
#include "windows/items/FolderLayout.h"
#include "windows/items/FrameItemWindows.h"

#include <windows.h>

#include <new>

namespace {

// A sheet's picked machine origin goes through the same transform as the NC programs the plug-ins write.
void InstallMachineTransform()
{
    NestingHooks& hooks = TheNestingHooks();
    hooks.toMachine = [](int corner, double width, double length, const Point3& drawing) {
        Point3 machine;
        CoordTransform(corner, width, length, 0, 0).toMachine(drawing.x, drawing.y, machine.x, machine.y);
        return machine;
    };
    hooks.fromMachine = [](int corner, double width, double length, const Point3& machine) {
        Point3 drawing;
        CoordTransform(corner, width, length, 0, 0).fromMachine(machine.x, machine.y, drawing.x, drawing.y);
        return drawing;
    };
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int showCommand)
{
    Application* app = nullptr;
    if (void* block = HeapNew(sizeof(Application)))
        app = new (block) Application(instance);
    SetTheApp(app);

    // The window folders above the frame hand their stored classes to the start-up's registration.
    AddClassRegistration({"item windows", &RegisterItemWindowClasses});
    // The main frame opens the catalogue view and the job item window through this folder, and the part
    // editor through the editor's.
    InstallFrameItemWindows();
    InstallFramePartEditor();
    InstallMachineTransform();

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
