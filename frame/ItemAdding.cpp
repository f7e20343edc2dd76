#include "frame/FrameActions.h"
#include "frame/ItemCollection.h"

#include "frame/FrameRequest.h"
#include "jobs/JobItem.h"
#include "nc/SheetNcWriter.h"

FrameActions::FrameActions(FrameActionHost& host) : host(host)
{
}

FrameActions::~FrameActions()
{
    delete currentNcWriter;
}

int FrameActions::addItems(AddItemsRequest& request)
{
    (void)request;
    return 0;
}

int FrameActions::addItemFiles(const DynPtrArray<String>& paths)
{
    (void)paths;
    return 0;
}

int FrameActions::addItemsToJob(DynPtrArray<ItemCollection>& collections, int showPages, int splitQuantities,
                                int refreshAll)
{
    (void)collections, (void)showPages, (void)splitQuantities, (void)refreshAll;
    return 0;
}

int FrameActions::addSingleItem(JobItem* item, int refreshAll)
{
    (void)item, (void)refreshAll;
    return 0;
}

void FrameActions::countAddedItems(int count)
{
    addedItems += count;
}
