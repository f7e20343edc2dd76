// The program entry of BRXUSER: the application object around the user editor's run.

#include "framework/ProgramEntry.h"
#include "programs/usereditor/UserEditor.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int)
{
    return RunWithApplication(instance, commandLine, &UserEditorMain);
}
