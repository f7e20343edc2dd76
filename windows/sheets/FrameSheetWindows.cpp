#include "windows/sheets/FrameSheetWindows.h"

#include "frame/FrameWindows.h"
#include "framework/MdiFrame.h"
#include "windows/sheets/NcProgramWindow.h"
#include "windows/sheets/RemnantLibraryWindow.h"

void InstallFrameSheetWindows()
{
    FrameWindowService& service = TheFrameWindowService();
    service.openRemnantLibrary = [](MdiClient* client, const char* title) -> MdiChild* {
        return new RemnantLibraryWindow(client, title);
    };
    service.openNcProgramWindow = [](MdiClient* client, const char* path, const Machine* machine) -> MdiChild* {
        if (!client)
            return nullptr;
        // The reader asks nothing of the machine it reads for; the table's record stays as it is.
        return new NcProgramWindow(client, const_cast<Machine*>(machine), path);
    };
}

void RegisterSheetWindowClasses()
{
    RegisterRemnantLibraryClasses();
}
