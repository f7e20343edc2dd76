#include "MainProgramParts.h"

#include "editor/FramePartEditor.h"
#include "frame/RunApplication.h"
#include "nesting/NestingHooks.h"
#include "plugins/common/CoordTransform.h"
#include "windows/items/FolderLayout.h"
#include "windows/items/FrameItemWindows.h"
#include "windows/jobs/FrameJobWindows.h"
#include "windows/sheets/FrameSheetWindows.h"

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

void InstallMainProgramParts()
{
    // The window folders above the frame hand their stored classes to the start-up's registration.
    AddClassRegistration({"item windows", &RegisterItemWindowClasses});
    AddClassRegistration({"sheet windows", &RegisterSheetWindowClasses});
    // The main frame opens the catalogue view and the job item window through this folder, the part
    // editor through the editor's and the remnant library and the NC program window through the sheet
    // windows'.
    InstallFrameItemWindows();
    InstallFramePartEditor();
    InstallFrameSheetWindows();
    // The job window, which File > Job File List... and the start-up's job file list open.
    InstallFrameJobWindows();
    InstallMachineTransform();
}
