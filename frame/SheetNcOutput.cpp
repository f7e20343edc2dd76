#include "frame/FrameActions.h"

#include "nc/SheetNcWriter.h"

int FrameActionHost::runNcOptions(NcFileNaming& naming, Job& job, int& useJobNumbers)
{
    (void)naming, (void)job;
    useJobNumbers = 0;
    return 0;
}

int FrameActionHost::runNcProgress(FrameActions& actions)
{
    (void)actions;
    return -1;
}

FrameActionStatus FrameActions::writeSheetsNc(const DynPtrArray<Sheet>& sheets, int jobSheets, int batch)
{
    (void)sheets, (void)jobSheets, (void)batch;
    return FrameActionStatus::Failed;
}

int FrameActions::WriteSheetsNcWork(std::atomic<int>* stop, void* box)
{
    return currentNcWriter ? currentNcWriter->run(stop, box) : 1;
}
