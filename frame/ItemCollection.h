#pragma once
// New job items on their way into the job, grouped as they came: one item made in a window, or the items
// of one item, collection (.COL) or catalogue (.CAL) file. A collection owns its items until the job takes
// them, and deleting it deletes the items still in it, unless its list was made not owning (items a window
// handed over and takes back when the job refuses them).

#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

class Job;
class JobItem;

class ItemCollection {
public:
    // One item made in a window.
    ItemCollection(JobItem* item, int joinMode);
    // The items of a file (added by the caller); the kind comes from the path's extension.
    explicit ItemCollection(const char* path);
    ~ItemCollection();
    ItemCollection(const ItemCollection&) = delete;
    ItemCollection& operator=(const ItemCollection&) = delete;

    // An item with a category but still in catalogue mode (no parts developed).
    bool hasItemWithoutParts() const;
    // Every part item in catalogue mode made ready where it can be; false when one could not.
    bool preparePartItems();
    bool hasItemWithoutCategory() const;
    // Null entries dropped.
    void compact();
    // Keeps only the item, one of the collection's, and deletes the others (not owning: lets them go);
    // 0 and nothing changed for an item that is not in it.
    int keepOnly(JobItem* item);
    // Hands every item to the job (joinMode 0 adds it with a revision record; otherwise it is added and
    // removed again, which records its removal only); answers how many and leaves the list empty.
    int addToJob(Job& job);
    // The file name without folder and extension: how messages name a file collection.
    String displayName() const;
    bool isFileCollection() const { return isCollectionFile || isCalFile; }

    DynPtrArray<JobItem> items{true};   // owning
    String path;
    int isCollectionFile = 0;
    int joinMode = 0;
    int isCalFile = 0;
};

// Deletes every collection with its remaining items and empties the list.
void FreeItemCollections(DynPtrArray<ItemCollection>& list);
