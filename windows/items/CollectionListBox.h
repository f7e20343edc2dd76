#pragma once
// The list of a collection's members in the item quantities window: one row "quantity x collection-mark"
// per member. It hands the collection's quantity and texts to the members when they are added, and keeps a
// catalogue folder's own item file up to date with the values given to it.

#include "controls/ListBox.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

class JobItem;

class CollectionListBox : public ListBox {
public:
    CollectionListBox(Window* parent, LayoutRule* rule, unsigned style, int controlId);

    void clearRows();
    // One row per member, named under the collection item's name; 1 when any row was made.
    int fillFromCollection(const DynPtrArray<JobItem>& members, const JobItem& collection);
    // The catalogue folder's own item as the row; 1 when the folder held one.
    int fillFromCatalogueFolder(const char* folder, const JobItem& item);
    // The item written back as the catalogue folder's own item file (named after the folder); 1 written.
    int takeIntoCatalogueItem(JobItem& item, const char* folder);
    // The collection's quantity, texts and cost record handed to its members.
    void applyToMembers(const JobItem& collection, DynPtrArray<JobItem>& members);
};
