/*
 * Holds new job items between their making and their job. The query and prepare methods look at
 * the items in place, while addToJob moves them out one at a time and ends with an empty list, so
 * checks on the items have to run before it. Null entries are tolerated by all these passes.
 */
#include "frame/ItemCollection.h"

#include "foundation/File.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"

ItemCollection::ItemCollection(JobItem* item, int joinMode) : joinMode(joinMode)
{
    items.insertAt(item);
}

ItemCollection::ItemCollection(const char* path) : path(path ? path : "")
{
    // Reads the member and not the parameter of the same name, because the parameter may be null.
    String extension = FileExtension(this->path.c_str());
    isCollectionFile = extension.equalsNoCase(".COL") ? 1 : 0;
    isCalFile = extension.equalsNoCase(".CAL") ? 1 : 0;
}

ItemCollection::~ItemCollection()
{
    items.deleteAllObjects();
}

bool ItemCollection::hasItemWithoutParts() const
{
    for (const JobItem* item : items)
        if (item && item->hasCategoryBits() && item->mode == 0)
            return true;
    return false;
}

bool ItemCollection::preparePartItems()
{
    bool all = true;
    for (JobItem* item : items) {
        // Items already out of mode 0 are passed over and do not spoil the answer; an empty list
        // answers true.
        if (!item || !item->isPartItem(false) || item->mode != 0)
            continue;
        if (item->isComplete(2))
            item->setMode(1);
        else
            all = false;
    }
    return all;
}

bool ItemCollection::hasItemWithoutCategory() const
{
    for (const JobItem* item : items)
        if (item && item->hasNoCategory())
            return true;
    return false;
}

void ItemCollection::compact()
{
    // From the end, so that a removal moves only entries already looked at.
    for (int i = items.count() - 1; i >= 0; --i)
        if (!items.at(i))
            items.removeAt(i, false);
}

int ItemCollection::keepOnly(JobItem* item)
{
    // Without this test, an item that is not in the list would cost the list all its entries.
    if (!item || items.indexOf(item) < 0)
        return 0;
    for (int i = items.count() - 1; i >= 0; --i)
        if (items.at(i) != item)
            items.removeAt(i, items.ownsElements());
    return 1;
}

int ItemCollection::addToJob(Job& job)
{
    int handled = 0;
    for (int i = 0; i < items.count(); ++i) {
        JobItem* item = items.at(i);
        if (!item)
            continue;
        // The job owns the item from here, whatever it answers.
        items.at(i) = nullptr;
        if (joinMode == 0) {
            job.addItem(item, true, true);
        } else {
            job.addItem(item, false, true);
            job.removeItemObject(item, true);
        }
        ++handled;
    }
    // Every slot is null by now, so cutting the list deletes no item.
    items.setSize(0);
    return handled;
}

String ItemCollection::displayName() const
{
    String name = FileNamePart(path.c_str(), false);
    CutExtension(name);
    return name;
}

void FreeItemCollections(DynPtrArray<ItemCollection>& list)
{
    list.deleteAllObjects();
}
