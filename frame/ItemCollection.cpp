#include "frame/ItemCollection.h"

#include "jobs/Job.h"
#include "jobs/JobItem.h"

ItemCollection::ItemCollection(JobItem* item, int joinMode) : joinMode(joinMode)
{
    items.insertAt(item);
}

ItemCollection::ItemCollection(const char* path) : path(path ? path : "")
{
}

ItemCollection::~ItemCollection()
{
    items.deleteAllObjects();
}

bool ItemCollection::hasItemWithoutParts() const { return false; }
bool ItemCollection::preparePartItems() { return true; }
bool ItemCollection::hasItemWithoutCategory() const { return false; }
void ItemCollection::compact() {}
int ItemCollection::addToJob(Job& job) { (void)job; return 0; }
String ItemCollection::displayName() const { return path; }

void FreeItemCollections(DynPtrArray<ItemCollection>& list)
{
    list.deleteAllObjects();
}
