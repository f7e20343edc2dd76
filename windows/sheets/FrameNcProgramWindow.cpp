#include "windows/sheets/FrameNcProgramWindow.h"

#include "frame/FrameWindows.h"
#include "framework/MdiFrame.h"
#include "windows/sheets/NcProgramWindow.h"

void InstallFrameNcProgramWindow()
{
    TheFrameWindowService().openNcProgramWindow = [](MdiClient* client, const char* path,
                                                     const Machine* machine) -> MdiChild* {
        if (!client)
            return nullptr;
        // The reader asks nothing of the machine it reads for; the table's record stays as it is.
        return new NcProgramWindow(client, const_cast<Machine*>(machine), path);
    };
}
