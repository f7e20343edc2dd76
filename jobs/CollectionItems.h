#pragma once
// The window-free cores of the collection pages and the specifications dialog: the common values a
// collection's items share and how they are written back into them, the item files of a collection
// folder, and the five category slots of the specifications dialog.

#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

#include <cstdint>
#include <vector>

class Job;
class JobItem;
class Window;
struct HWND__;
typedef HWND__* HWND;

// A row of the job-item list box: "%i x %s-%s" with a prefix (an empty one too), else "%i x %s", and the
// catalogue-state mark for an item of mode 0.
String CollectionRowText(const JobItem& item, const char* prefix);

class CollectionCommon {
public:
    enum : int { Pallet, OrderNumber, Notes, CostRecord };

    // The common item's four values from the items: the first item's, emptied (-1 for the cost record) where
    // a later item differs. With a job and fromDefaults the job's item defaults are applied to the common item
    // first, and a value whose default switch is on is left to the default.
    void gather(const std::vector<JobItem*>& items, JobItem& common, Job* job, bool fromDefaults);
    // Each item's quantity multiplied by the common quantity (refused per item when a part count would go
    // negative), the texts and the cost record copied where they were common or given, and with a non-empty
    // prefix the item number made "prefix-number".
    void apply(const std::vector<JobItem*>& items, const JobItem& common, const char* prefix, Window* window) const;

    bool differs[4] = {false, false, false, false};
};

// The names (without extension) of the folder's item files and links that are not hidden. When the folder
// holds an item file named after itself (folder B, file B.ITM) and collectionItem is given, that file is read
// into it. Answers the number of names.
int ListCollectionFolder(const char* folder, JobItem* collectionItem, std::vector<String>& names);

// The collection page in folder mode: every item file and link target of the folder read into a new item.
// A part item of mode 0 that is complete is developed (mode 1); it is written back to its file only while
// its edit lock is held and the user holds the catalogue right, otherwise it changes in memory only.
// Answers how many items were read.
int LoadCollectionItems(const char* folder, DynPtrArray<JobItem>& items, HWND window);

// The specifications dialog's five slots, by main category: rectangular (2), round (4), oval (8), non-duct
// (16) and 256. A slot holds the items' common specification index, -1 where they differ.
struct SpecificationSlots {
    static constexpr int Count = 5;
    static const int CategoryBits[Count];
    // The slot of the item's main category (first of 256, 2, 4, 8, 16, 128 that is set); -1 for none of the five.
    static int slotOf(const JobItem& item);

    // Takes the items of another main category out of the list; answers how many went.
    int gather(std::vector<JobItem*>& items);
    // Every listed item of a slot whose value is 0 or more takes that value.
    void apply(const std::vector<JobItem*>& items) const;

    int32_t values[Count] = {-1, -1, -1, -1, -1};
    bool present[Count] = {false, false, false, false, false};
};
