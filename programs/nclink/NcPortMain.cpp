// The entry of ncport.exe: the application object, then the link named on the command line.

#include "foundation/String.h"
#include "framework/Application.h"
#include "programs/nclink/NcLinkWindow.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int)
{
    auto* app = new Application(instance);
    SetTheApp(app);
    const int exitCode = NcLinkMain(commandLine);
    SetTheApp(nullptr);
    delete app;
    return exitCode;
}
