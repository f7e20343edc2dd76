#include "windows/jobs/FrameJobWindows.h"

#include "frame/FrameWindows.h"
#include "windows/jobs/JobWindow.h"

void InstallFrameJobWindows()
{
    FrameWindowService& service = TheFrameWindowService();
    service.chooseJobFile = [](Window* owner, const char* folder, int* showAtStart,
                               DynPtrArray<String>* recent) -> String {
        JobWindow window(owner, folder, 1, 1, showAtStart, recent);
        window.run(1);
        return window.accepted ? window.chosenPath() : String();
    };
}
