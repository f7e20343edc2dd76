/*
 * Fills the box with one row per member of a collection, or with the single row of a catalogue
 * folder's own item, and writes such an item back. Both fills empty the box first, so their answer
 * describes the new rows alone. Looking for the folder's item file and writing it use the same
 * path helper, which keeps the two in step.
 */
#include "windows/items/CollectionListBox.h"

#include "foundation/File.h"
#include "jobs/ItemFile.h"
#include "jobs/JobItem.h"
#include "windows/items/QDetailEntries.h"

CollectionListBox::CollectionListBox(Window* parent, LayoutRule* rule, unsigned style, int controlId)
    : ListBox(parent, rule, style, controlId)
{
}

void CollectionListBox::clearRows()
{
    clear();
}

int CollectionListBox::fillFromCollection(const DynPtrArray<JobItem>& members, const JobItem& collection)
{
    clear();
    int rows = 0;
    for (JobItem* member : members)
        if (member) {
            // Null members are skipped without using up a number: for a, null, b the rows get 0
            // and 1, so this number is not the member's index.
            addItem(CollectionRowText(collection.itemName.c_str(), *member).c_str(), rows);
            ++rows;
        }
    return rows > 0 ? 1 : 0;
}

namespace {

// The catalogue folder's own item file: the folder's name inside it.
String CatalogueItemPath(const char* folder)
{
    String name = FileNamePart(folder, true);
    CutExtension(name);
    String path(folder);
    path.appendChar('/').appendString(name).appendString(ItemFileExtension(false));
    return path;
}

}  // namespace

int CollectionListBox::fillFromCatalogueFolder(const char* folder, const JobItem& item)
{
    clear();
    const String path = CatalogueItemPath(folder);
    if (!FileExists(path.c_str()))
        return 0;
    addItem(CollectionRowText(nullptr, item).c_str(), 0);
    return 1;
}

int CollectionListBox::takeIntoCatalogueItem(JobItem& item, const char* folder)
{
    const String path = CatalogueItemPath(folder);
    return item.saveToFile(path.c_str(), 0) ? 1 : 0;
}

void CollectionListBox::applyToMembers(const JobItem& collection, DynPtrArray<JobItem>& members)
{
    ApplyCollectionValues(collection, members);
}
