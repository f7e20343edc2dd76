#include "windows/sheets/FrameSheetWindows.h"

#include "frame/FrameWindows.h"
#include "windows/sheets/RemnantLibraryWindow.h"

void InstallFrameSheetWindows()
{
    FrameWindowService& service = TheFrameWindowService();
    service.openRemnantLibrary = [](MdiClient* client, const char* title) -> MdiChild* {
        return new RemnantLibraryWindow(client, title);
    };
}

void RegisterSheetWindowClasses()
{
    RegisterRemnantLibraryClasses();
}
