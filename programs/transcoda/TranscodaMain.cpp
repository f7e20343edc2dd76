// The entry of transcoda.exe: the common controls and COM for the shell's dialogs, then the application.

#include "programs/transcoda/ConverterWindow.h"

#include <commctrl.h>
#include <objbase.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int showCommand)
{
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES | ICC_COOL_CLASSES | ICC_LISTVIEW_CLASSES |
                                                       ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    int exitCode = 1;
    {
        transcoda::ConverterApp app;
        if (app.initInstance(showCommand))
            exitCode = app.run();
    }
    if (SUCCEEDED(com))
        CoUninitialize();
    return exitCode;
}
