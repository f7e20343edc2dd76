#pragma once
// What the item quantities window does with the files and items it is given, without a window: which kind
// of entry a chosen file is, the items of a collection folder, the collection's quantity and texts handed
// to its members, the flags of an add, and the existing items a new one may take its quantity from. Kept
// apart so that tables test them.

#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

#include <vector>

class Job;
class JobItem;

enum class QDetailEntry { None, Item, Collection, CatalogueFolder };

// The kind of a chosen path by its extension: .ITM and .LNK an item, .COL a collection, .CAL a catalogue
// folder, anything else none.
QDetailEntry QDetailEntryOf(const char* path);

// A job item read from an item file or a shortcut to one; null when it cannot be read.
JobItem* LoadQuantityItem(const char* path);

// The members of a collection folder: every item file and shortcut in it, in name order, that loads with
// an item object or parts goes into members (the caller's); answers how many were left out.
int LoadCollectionMembers(const char* folder, DynPtrArray<JobItem>& members);

// The item that stands for a collection or catalogue folder: quantity 1 and the folder's name.
void NameAfterFolder(JobItem& item, const char* folder);

// The catalogue folder's own item: the item file of the folder's name inside it, else an empty job item.
// Never null; the caller owns it.
JobItem* LoadCatalogueFolderItem(const char* folder);

// The collection's quantity (when not negative) multiplies each member's, its texts (order number, pallet,
// description) and cost record go to the members that have none of their own, and each member's mark
// becomes "collection-member".
void ApplyCollectionValues(const JobItem& collection, DynPtrArray<JobItem>& members);

// A collection list row: "quantity x collection-mark", or "quantity x name" for a member without a mark.
String CollectionRowText(const char* collectionName, const JobItem& member);

// Whether an add asks the frame to keep the item's number: the job has a current revision whose number
// base is not below the item's number.
int KeepsItemNumber(const Job& job, const JobItem& item);

// The quantity cost of an item: its quantity, or its run's length when it is costed by measure.
double QuantityCostOf(const JobItem& item);

// The job's items (from the last to the first) that the new item may take its quantity from: nothing
// placed of them, not absent in the latest revision, alike, and a quantity cost not below the new one's.
// One of the same mark ends the search and is the only candidate.
std::vector<JobItem*> TakeFromCandidates(const Job& job, const JobItem& newItem);

// What went wrong making the reduced copy.
enum class ReducedCopyFault { None, Split, Quantity };

// The copy that replaces a candidate after the new item's quantity is taken from it; null with nothing to
// replace (equal quantity cost, the candidate goes) or on a fault. A measured run costed by measure is
// shortened: each of the candidate's pieces gives its share of the new item's run (Split when it cannot
// be made that length); anything else gives pieces (Quantity when the count cannot be changed).
JobItem* ReducedCopy(const JobItem& candidate, const JobItem& newItem, ReducedCopyFault& fault);

// Whether an item's quantity is shown as its run's length: a measured run costed by measure.
bool TakesFromByLength(const JobItem& item);
// The quantity as the take-from texts show it: the count, or the run's whole length in the database's
// length unit with its name ("9000 mm").
String TakeFromQuantityText(const JobItem& item);
