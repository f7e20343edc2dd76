/*
 * Folds the fields that several job items share into one common item, copies edits made there
 * back, and reads the item files of a folder. CollectionCommon's gather and apply are joined by
 * differs: gather marks the values on which the items disagree, and apply leaves a marked value
 * alone unless the common item now holds something. SpecificationSlots works the same way, with -1
 * in a slot for nothing to write. In both, gather therefore runs before apply, on the same items.
 * The two folder functions start from the same paths in the same order, since both take them from
 * CollectionFiles.
 */
#include "jobs/CollectionItems.h"

#include "database/Database.h"
#include "database/Setup.h"
#include "foundation/CursorList.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "framework/User.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "jobs/JobNameRules.h"

#include <windows.h>

#include <algorithm>
#include <string>

namespace {

constexpr int TextCatalogueState = 8382;

// The item defaults' switches of the four common values, by their place in the record (1-based).
constexpr int DefaultSwitchOf[4] = {2, 4, 6, 7}; // pallet, order number, notes, cost record

// The place counts from 1 and the flags from 0, so the cost record's place 7 reads flags[6].
bool DefaultOn(int place)
{
    return GetDatabase().setup().itemDefaultFlags.flags[place - 1] != 0;
}

// Any value past the first three counts as the cost record, here and in Take and Clear. A fifth
// common value needs a case in all three, a place in DefaultSwitchOf and wider bounds in gather
// and differs.
bool Differs(const JobItem& a, const JobItem& b, int value)
{
    switch (value) {
    case CollectionCommon::Pallet: return !a.pallet.equals(b.pallet);
    case CollectionCommon::OrderNumber: return !a.orderNumber.equals(b.orderNumber);
    case CollectionCommon::Notes: return !a.notes.equals(b.notes);
    default: return a.costIndex != b.costIndex;
    }
}

void Take(JobItem& to, const JobItem& from, int value)
{
    switch (value) {
    case CollectionCommon::Pallet: to.pallet = from.pallet; break;
    case CollectionCommon::OrderNumber: to.orderNumber = from.orderNumber; break;
    case CollectionCommon::Notes: to.notes = from.notes; break;
    default: to.costIndex = from.costIndex; break;
    }
}

// Leaves exactly what apply reads as "nothing given": an empty text, or a negative cost index.
void Clear(JobItem& item, int value)
{
    switch (value) {
    case CollectionCommon::Pallet: item.pallet = ""; break;
    case CollectionCommon::OrderNumber: item.orderNumber = ""; break;
    case CollectionCommon::Notes: item.notes = ""; break;
    default: item.costIndex = -1; break;
    }
}

// The folder's own name: "B" of "C:/Items/B/".
String LastLevel(const char* folder)
{
    std::string path(folder);
    // Ending separators go first; otherwise the search below would stop at the last one and the
    // name would come out empty.
    while (!path.empty() && (path.back() == '/' || path.back() == '\\'))
        path.pop_back();
    const size_t slash = path.find_last_of("/\\");
    return String(path.substr(slash == std::string::npos ? 0 : slash + 1).c_str());
}

String WithoutExtension(const String& name)
{
    std::string text(name.c_str());
    // Without a dot the search gives npos and the whole name is kept. Only the last dot counts:
    // "A.B.ITM" gives "A.B".
    const size_t dot = text.find_last_of('.');
    return String(text.substr(0, dot).c_str());
}

bool IsHidden(const String& path)
{
    // A file whose attributes cannot be read counts as visible.
    uint32_t attributes = 0;
    return File(path.c_str()).getAttributes(attributes) && (attributes & FILE_ATTRIBUTE_HIDDEN);
}

// The folder's visible item files, then its visible links, as full paths.
std::vector<String> CollectionFiles(const char* folder)
{
    const String base = FolderWithSlash(folder);
    std::vector<String> files;
    for (const char* pattern : {"*.ITM", "*.LNK"}) {
        CursorList<String> names;
        ListFolder(base.c_str(), pattern, ListFiles, names);
        for (const String& name : names)
            if (!IsHidden(base.plusString(name)))
                files.push_back(base.plusString(name));
    }
    return files;
}

}

String CollectionRowText(const JobItem& item, const char* prefix)
{
    String row;
    if (prefix)
        row.format("%i x %s-%s", int(item.quantity), prefix, item.fullName().c_str());
    else
        row.format("%i x %s", int(item.quantity), item.fullName().c_str());
    if (item.mode == 0)
        row.appendFormat(" - %s", DictionaryText(TextCatalogueState));
    return row;
}

void CollectionCommon::gather(const std::vector<JobItem*>& items, JobItem& common, Job* job, bool fromDefaults)
{
    common.pallet = "";
    common.orderNumber = "";
    common.notes = "";
    common.costIndex = -1;
    const bool defaults = job && fromDefaults;
    if (defaults)
        job->applyItemDefaults(common, false);
    for (int value = 0; value < 4; ++value) {
        differs[value] = false;
        // A value left to its default stays unmarked, so apply later writes that default into
        // every item.
        if ((defaults && DefaultOn(DefaultSwitchOf[value])) || items.empty() || !items.front())
            continue;
        Take(common, *items.front(), value);
        // Each item is compared with the first, null ones passed over. Notes "a", "a", "b" mark
        // the value at the third item and empty the common text.
        for (const JobItem* item : items)
            if (item && Differs(*item, *items.front(), value)) {
                differs[value] = true;
                Clear(common, value);
                break;
            }
    }
}

void CollectionCommon::apply(const std::vector<JobItem*>& items, const JobItem& common, const char* prefix,
                             Window* window) const
{
    for (JobItem* item : items) {
        if (!item)
            continue;
        // changeQuantity takes the change, not the new quantity: 3 pieces with a common quantity
        // of 4 change by (4 - 1) * 3 = 9, which makes 12. A common quantity of 1 changes nothing.
        item->changeQuantity((common.quantity - 1) * item->quantity, window);
        // Where the items agreed, an empty text is copied too, so a shared note can be deleted.
        // Where they differed, empty means nothing was entered and each item keeps its own.
        if (!differs[Notes] || !common.notes.isEmpty())
            item->notes = common.notes;
        if (!differs[OrderNumber] || !common.orderNumber.isEmpty())
            item->orderNumber = common.orderNumber;
        if (!differs[Pallet] || !common.pallet.isEmpty())
            item->pallet = common.pallet;
        // Index 0 is a given record; only a negative one means none.
        if (!differs[CostRecord] || common.costIndex >= 0)
            item->costIndex = common.costIndex;
        if (prefix && *prefix) {
            String number;
            // Each call puts the prefix in front of the present number: "12" with prefix "A"
            // becomes "A-12".
            number.format("%s-%s", prefix, item->itemNumber.c_str());
            item->itemNumber = number;
        }
    }
}

int ListCollectionFolder(const char* folder, JobItem* collectionItem, std::vector<String>& names)
{
    names.clear();
    for (const String& path : CollectionFiles(folder))
        names.push_back(WithoutExtension(String(LastLevel(path.c_str()))));
    if (collectionItem) {
        const String own = FolderWithSlash(folder).plusString(LastLevel(folder)).plus(".ITM");
        if (FileExists(own.c_str()))
            collectionItem->loadFromFile(own.c_str(), 0, 3, true);
    }
    return int(names.size());
}

int LoadCollectionItems(const char* folder, DynPtrArray<JobItem>& items, HWND window)
{
    int read = 0;
    for (const String& path : CollectionFiles(folder)) {
        File source(path.c_str());
        // Load, lock and save below use source.name and not path, so that for a link they act on
        // its target.
        if (source.isShortcut() && !source.resolveShortcut())
            continue;
        auto* item = new JobItem;
        if (!item->loadFromFile(source.name.c_str(), 0, 3, true)) {
            delete item;
            continue;
        }
        // Up to here the item belongs to this function, which is why a failed load deletes it;
        // afterwards it is reached through the list.
        items.insertAt(item);
        ++read;
        // Items that need no development are already in the list and counted.
        if (!item->isPartItem() || item->mode != 0 || !item->isComplete(0))
            continue;
        item->setMode(1);
        // A shared catalogue file changes only for a user who may change the catalogue, under its lock.
        if (TheUser().hasRights(RightCatalogue) && item->lock(window, source.name.c_str())) {
            item->saveToFile(source.name.c_str(), 0);
            item->unlock();
        }
    }
    return read;
}

const int SpecificationSlots::CategoryBits[Count] = {0x2, 0x4, 0x8, 0x10, 0x100};

int SpecificationSlots::slotOf(const JobItem& item)
{
    // The order decides for an item with several bits: 0x102 is taken as 0x100, slot 4, and not as
    // 0x2, slot 0. 0x80 has no slot and gives -1.
    for (int bit : {0x100, 0x2, 0x4, 0x8, 0x10, 0x80})
        if (item.categoryBits & bit) {
            for (int slot = 0; slot < Count; ++slot)
                if (CategoryBits[slot] == bit)
                    return slot;
            return -1;
        }
    return -1;
}

int SpecificationSlots::gather(std::vector<JobItem*>& items)
{
    const size_t given = items.size();
    std::erase_if(items, [](const JobItem* item) { return !item || slotOf(*item) < 0; });
    for (int slot = 0; slot < Count; ++slot) {
        values[slot] = -1;
        present[slot] = false;
    }
    // The list now holds only items with a slot, so the index needs no check here.
    for (const JobItem* item : items) {
        const int slot = slotOf(*item);
        if (!present[slot]) {
            present[slot] = true;
            values[slot] = item->specificationIndex;
        } else if (values[slot] != item->specificationIndex) {
            // Once items differ the slot stays at -1: indexes 3, 5, 3 give 3, -1, -1. present
            // tells such a slot from one without items.
            values[slot] = -1;
        }
    }
    return int(given - items.size());
}

void SpecificationSlots::apply(const std::vector<JobItem*>& items) const
{
    // The slot is tested before it is used as an index, because this list need not be the one
    // gather reduced.
    for (JobItem* item : items)
        if (item && slotOf(*item) >= 0 && values[slotOf(*item)] >= 0)
            item->specificationIndex = values[slotOf(*item)];
}
