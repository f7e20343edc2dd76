#include "frame/FrameActions.h"

int FrameActions::closeSheetView(const Sheet* sheet)
{
    (void)sheet;
    return 1;
}

int FrameActions::closeSheetViews(const DynPtrArray<Sheet>& sheets)
{
    (void)sheets;
    return 1;
}

int FrameActions::closeAllSheetViews()
{
    return 1;
}

FrameActionStatus FrameActions::runAutoNest(const DynPtrArray<JobItem>* items, bool batch)
{
    (void)items, (void)batch;
    return FrameActionStatus::Failed;
}

int FrameActions::isAutoNestRunning()
{
    host.refreshWindowPointers();
    return host.autoNestWindow() ? 1 : 0;
}

int FrameActions::deleteSheetNcFiles(const CursorList<int>& rows, bool ask, bool refresh)
{
    (void)rows, (void)ask, (void)refresh;
    return 1;
}
