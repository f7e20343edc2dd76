// New job items into the job: the requests of the item windows and the catalogue, the checks, splitting of
// quantities into single items, and the save-after-items rule.

#include "frame/FrameActions.h"
#include "frame/ItemCollection.h"

#include "database/Database.h"
#include "database/Setup.h"
#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "foundation/File.h"
#include "foundation/ItemWindowRequest.h"
#include "frame/FrameRequest.h"
#include "framework/Application.h"
#include "framework/Window.h"
#include "controls/PropertySheet.h"
#include "jobs/windows/ItemCollectionPage.h"
#include "jobs/ItemPageRules.h"
#include "jobs/windows/ItemPropertiesDialog.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"

#include <algorithm>
#include <string>
#include <vector>

// Read from the setup at each call. addItemsToJob asks once before its loop, so all collections of
// one add are split by the same rules.
ItemAddingSwitches FrameActionHost::addingSwitches()
{
    return GetDatabase().setup().switches.adding;
}

namespace {

enum : int {
    AddingTextCollectionEmpty = 1094,
    AddingTextCollectionNotReady = 1095,
    AddingTextNoCategory = 1097,
    AddingTextItemNotReady = 1401,
    AddingTextNotAdded = 1727,
    AddingTextLargeList = 47,
    AddingTextSkipPages = 1098,
    AddingTextLargeListCaption = 1099,
    AddingTextPagesCaption = 8383,
};

// From this many collections on the user may add without pages.
constexpr int AddingLargeList = 16;

// Opens the job item window rather than adding: an item with a category and an item object that is still
// to be set up (a catalogue item, or one that keeps its parts).
bool OpensInItemWindow(const JobItem& item)
{
    return item.hasCategoryBits() && item.item != nullptr && (item.keepsParts(false) || item.mode == 0);
}

// Gives at least one field, also for null or empty text, so that SplitQuantity can take the first
// without a test. Empty fields are kept to hold their positions: "A,,C" gives A, an empty field
// and C.
std::vector<std::string> CommaFields(const char* text)
{
    std::vector<std::string> fields;
    std::string all(text ? text : "");
    size_t start = 0;
    for (;;) {
        size_t comma = all.find(',', start);
        fields.push_back(all.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            return fields;
        start = comma + 1;
    }
}

// The quantity shared out as single items: copies appended to the collection, the item itself left with 1.
void SplitQuantity(ItemCollection& collection, JobItem& item, const ItemAddingSwitches& switches)
{
    const int quantity = item.quantity;
    String name(item.itemName);
    String reference(item.itemReference);
    std::vector<std::string> fields;
    // Without automatic numbers, a comma list names the units one by one. Quantity 4 with the name
    // "A,B,,D" leaves the item as A and makes copies B, B and D: an empty or missing field repeats
    // the name before it.
    if (!switches.autoNumberNames) {
        fields = CommaFields(name.c_str());
        name = fields[0].c_str();
        item.itemName = name;
    }
    const bool numberReferences = switches.numberReferences && switches.numberReferencesToo;
    for (int unit = 1; unit < quantity; ++unit) {
        auto* copy = new JobItem;
        // The item still has its full quantity here and must keep it until the loop is over.
        // changeQuantity takes a difference, so a copy of quantity 4 is changed by -3 to reach 1.
        copy->assign(item);
        // Through the quantity operation, so that the parts' remaining pieces follow the quantity.
        copy->changeQuantity(1 - copy->quantity, nullptr);
        if (switches.autoNumberNames)
            IncrementItemNumber(name, 1);
        else if (unit < int(fields.size()) && !fields[size_t(unit)].empty())
            name = fields[size_t(unit)].c_str();
        copy->itemName = name;
        if (numberReferences) {
            IncrementItemNumber(reference, 1);
            copy->itemReference = reference;
        }
        collection.items.insertAt(copy);
    }
    item.changeQuantity(1 - item.quantity, nullptr);
}

HWND AddingOwnerHandle(Window* owner)
{
    return owner ? owner->handle() : nullptr;
}

// One page per collection, at most AddingLargeList to a sheet: a new-item page for a plain item, the
// collection page for a collection folder, the catalogue page for a catalogue folder. A batch cancelled
// drops its collections; the items take the job's item defaults first. False when nothing is left to add.
bool RunCollectionPages(DynPtrArray<ItemCollection>& collections, Job& job, Window* owner)
{
    bool anyApplied = false;
    // first moves on only past an accepted batch. A cancelled one is taken out of the list and the
    // next slides into its place: of 20 collections, cancelling the first 16 leaves 4, which the
    // next round finds from index 0.
    for (int first = 0; first < collections.count();) {
        const int end = std::min(collections.count(), first + AddingLargeList);
        PropertySheet sheet(owner, DictionaryText(AddingTextPagesCaption), PSH_NOAPPLYNOW, false);
        std::vector<CaptionedDialog*> pages;
        for (int i = first; i < end; ++i) {
            ItemCollection* collection = collections.at(i);
            std::vector<JobItem*> items;
            for (int k = 0; k < collection->items.count(); ++k)
                if (JobItem* item = collection->items.at(k)) {
                    if (collection->isCollectionFile)
                        job.applyItemDefaults(*item, k > 0);
                    items.push_back(item);
                }
            CaptionedDialog* page = nullptr;
            if (collection->isCollectionFile) {
                page = new ItemCollectionPage(&sheet, items, collection->displayName().c_str(), nullptr);
            } else if (collection->isCalFile) {
                page = new CollectionMemberPage(&sheet, items, collection->displayName().c_str(), &job);
            } else if (!items.empty()) {
                JobItem* item = items.front();
                job.applyItemDefaults(*item, false);
                if (item->hasCategoryBits() || item->hasCategory32())
                    job.refreshItem(item);
                auto* record = new ItemRecordPage(&sheet, item->itemName.c_str(), item, EditEverything,
                                                  NewItemFields(*item));
                record->prepareNewItem(job);
                page = record;
            }
            // A null goes in too when a collection got no page, so that pages[i - first] still
            // matches collections.at(i) when the results are read.
            pages.push_back(page);
            if (page)
                sheet.addPage(page);
        }
        sheet.run(1);
        // A sheet that fails either test counts as cancelled, and then the whole batch goes, not
        // single pages.
        if (sheet.isCreated(0) && sheet.allAccepted()) {
            for (int i = first; i < end; ++i) {
                CaptionedDialog* page = pages[size_t(i - first)];
                ItemCollection* collection = collections.at(i);
                if (auto* gathered = dynamic_cast<ItemCollectionPage*>(page)) {
                    // A page never shown gives its collection the values the page opened with.
                    if (!gathered->wasApplied())
                        gathered->applyCommon();
                } else if (auto* member = dynamic_cast<CollectionMemberPage*>(page)) {
                    // The chosen member is the collection's only item; without a choice none is left.
                    JobItem* keep = member->selectedItem();
                    // Backwards, so that a removal does not shift the entries still to come. The
                    // second argument follows the collection's ownership: items that came through
                    // addItems still belong to the sender and must outlive their removal here.
                    for (int k = collection->items.count() - 1; k >= 0; --k)
                        if (collection->items.at(k) != keep)
                            collection->items.removeAt(k, collection->items.ownsElements());
                } else if (auto* record = dynamic_cast<ItemRecordPage*>(page)) {
                    record->commit(owner);
                }
            }
            anyApplied = true;
            first = end;
            continue;
        }
        for (int i = end - 1; i >= first; --i)
            collections.removeAt(i, true);
    }
    // The numbers the cancelled items took from the template are given back.
    if (!anyApplied)
        job.resetItemTemplate();
    return !collections.isEmpty();
}

} // namespace

// Keeps the busy cursor for the life of the object, so that leaving a block by an early return
// ends it too. Push and pop name the same window; without an application neither does anything.
FrameBusyCursor::FrameBusyCursor(Window* window) : window(window)
{
    if (Application* app = TheApp())
        app->pushBusyCursor(window);
}

FrameBusyCursor::~FrameBusyCursor()
{
    if (Application* app = TheApp())
        app->popBusyCursor(window);
}

FrameActions::FrameActions(FrameActionHost& host) : host(host)
{
}

// Wraps the request's items in collections for addItemsToJob: a single one when asOneCollection is
// set, else one for each item. Null entries are left out. The result is 1 when at least one item
// went into the job, else 0.
int FrameActions::addItems(AddItemsRequest& request)
{
    // The sender keeps every item the job does not take: the job item window, told 0, stays open with its
    // item and deletes it on Cancel. So these collections own nothing of the request's.
    DynPtrArray<ItemCollection> list(true);
    if (request.asOneCollection) {
        auto* collection = new ItemCollection("blank.COL");
        collection->joinMode = request.joinMode;
        for (JobItem* item : request.items)
            if (item)
                collection->items.insertAt(item);
        list.insertAt(collection);
    } else {
        for (JobItem* item : request.items)
            if (item)
                list.insertAt(new ItemCollection(item, request.joinMode));
    }
    // Must come before addItemsToJob, which removes collections that fail the checks or are
    // cancelled; their items have to survive that for the sender.
    for (ItemCollection* collection : list)
        collection->items.setOwns(false);
    int added = addItemsToJob(list, request.showPages, request.splitQuantities, request.refreshAll);
    FreeItemCollections(list);
    return added;
}

// Loads a folder as one collection of its item and link files, and a single file as a collection
// of one. A path that yields no item is left out and the others go on. Here, unlike in addItems,
// the items were loaded for this call, so the collections' ownership is left as they were
// constructed.
int FrameActions::addItemFiles(const DynPtrArray<String>& paths)
{
    Window* owner = host.ownerWindow();
    DynPtrArray<ItemCollection> list(true);
    {
        FrameBusyCursor busy(owner);
        for (const String* path : paths) {
            if (!path || path->isEmpty())
                continue;
            auto* collection = new ItemCollection(path->c_str());
            if (collection->isFileCollection()) {
                CursorList<String> names;
                ListFolder(path->c_str(), "*.ITM", ListFiles, names);
                ListFolder(path->c_str(), "*.LNK", ListFiles, names);
                for (const String& name : names) {
                    String file(*path);
                    file.appendChar('/').appendString(name);
                    if (JobItem* item = host.loadItemFile(file.c_str()))
                        collection->items.insertAt(item);
                }
                if (collection->items.isEmpty()) {
                    String text;
                    text.format("%s\n\n%s.", path->c_str(), DictionaryText(AddingTextCollectionEmpty));
                    FoundationMessage(text.c_str(), DictionaryText(TextInformationTitle), HookOk | HookIconInformation);
                    delete collection;
                    continue;
                }
            } else if (JobItem* item = host.loadItemFile(path->c_str())) {
                collection->items.insertAt(item);
            } else {
                delete collection;
                continue;
            }
            list.insertAt(collection);
        }
    }

    int done = 0;
    ItemCollection* first = list.at(0);
    if (list.count() == 1 && first->items.count() == 1 && first->items.at(0)
        && OpensInItemWindow(*first->items.at(0))) {
        // Taken out without being deleted, so that freeing the collections at the end does not
        // reach it. From here on either the window has the item or it is deleted below.
        JobItem* item = first->items.removeAt(0, false);
        ItemWindowRequest request(host.openJob(), ItemWindowRequest::RequestCommandMask);
        request.item = item;
        request.kind = 4;
        request.path = first->path;
        // The window owns the item once it is open.
        done = host.openItemWindow(request);
        if (!done)
            delete item;
    } else if (!list.isEmpty()) {
        done = addItemsToJob(list, 1, 0, 0);
    }
    FreeItemCollections(list);
    return done;
}

// The steps in order: the short cut for one plain item, the job's permission, the checks that drop
// unfit collections, then materials and pages, and last the adding. No item enters the job's list
// before that last step, short cut aside, so a 0 leaves the list as it was. Rejected collections
// are removed from the caller's own list.
int FrameActions::addItemsToJob(DynPtrArray<ItemCollection>& collections, int showPages, int splitQuantities,
                                int refreshAll)
{
    Job* job = host.openJob();
    if (!job)
        return 0;
    Window* owner = host.ownerWindow();

    if (collections.count() == 1 && !showPages) {
        ItemCollection* only = collections.at(0);
        JobItem* item = only && only->items.count() == 1 ? only->items.at(0) : nullptr;
        // For a single item that needs no pages, joining or splitting; one of quantity 5 qualifies
        // only when splitQuantities is 0. addSingleItem asks canModify itself, which is why this
        // can stand ahead of that test.
        if (item && !only->isFileCollection() && only->joinMode == 0 && (item->quantity == 1 || !splitQuantities)) {
            if (!addSingleItem(item, refreshAll))
                return 0;
            // The job has the item now. Emptying the slot keeps it out of reach when the caller
            // frees the collections.
            only->items.at(0) = nullptr;
            return 1;
        }
    }

    if (!job->canModify(AddingOwnerHandle(owner)))
        return 0;

    // The checks: every collection that cannot be added is named in one message and dropped.
    String problems;
    // i moves on only when a collection is kept, since a removal brings the next one to the same
    // index.
    for (int i = 0; i < collections.count();) {
        ItemCollection* collection = collections.at(i);
        int text = 0;
        if (collection) {
            // The order matters: preparePartItems is called only for a folder collection in which
            // no item was found without parts.
            if (collection->hasItemWithoutParts()
                || (collection->isFileCollection() && !collection->preparePartItems()))
                text = collection->isFileCollection() ? AddingTextCollectionNotReady : AddingTextItemNotReady;
            else if (collection->hasItemWithoutCategory())
                text = AddingTextNoCategory;
            else
                collection->compact();
        }
        // A null collection, or one left empty after compact, is dropped without a line in the
        // message, as text is still 0 for it.
        if (collection && !text && !collection->items.isEmpty()) {
            ++i;
            continue;
        }
        if (text) {
            if (collection->isFileCollection()) {
                problems.appendFormat("\n[%s] %s.", collection->displayName().c_str(), DictionaryText(text));
            } else {
                JobItem* firstItem = nullptr;
                // A plain collection is named by its first item that is not null, a folder by its
                // display name.
                for (JobItem* item : collection->items)
                    if (item && !firstItem)
                        firstItem = item;
                problems.appendFormat("\n%s %s.", firstItem ? firstItem->fullName().c_str() : "",
                                      DictionaryText(text));
            }
        }
        collections.removeAt(i, true);
    }
    if (!problems.isEmpty()) {
        String text;
        text.format("%s\n%s", DictionaryText(AddingTextNotAdded), problems.c_str());
        FoundationMessage(text.c_str(), DictionaryText(TextErrorCaption), HookOk | HookIconError);
    }
    if (collections.isEmpty())
        return 0;

    if (showPages) {
        // Without pages a large list may still go in, when no item waits for the material dialog.
        bool withoutPages = false;
        if (collections.count() >= AddingLargeList) {
            String question;
            question.format("%s.\n\n%s?", DictionaryText(AddingTextLargeList), DictionaryText(AddingTextSkipPages));
            withoutPages = FoundationMessage(question.c_str(), DictionaryText(AddingTextLargeListCaption),
                                             HookYesNo | HookIconWarning) == AnswerNo;
        }
        // A plain item's page gives it the job's material; the others without one get the item material
        // dialog over all the items of their collections.
        auto lacking = [&](std::vector<JobItem*>* all) {
            // Called twice: with a list it gathers the items for the dialog, with null it only
            // tests again after the dialog. One item lacking material or gauge brings in all items
            // of its collection, also those already set.
            bool any = false;
            for (ItemCollection* collection : collections) {
                if (!withoutPages && !collection->isFileCollection())
                    continue;
                bool here = false;
                for (JobItem* item : collection->items)
                    if (item && item->usesMaterial() && (item->material < 0 || item->gauge < 0))
                        here = true;
                if (here && all)
                    for (JobItem* item : collection->items)
                        if (item)
                            all->push_back(item);
                any = any || here;
            }
            return any;
        };
        std::vector<JobItem*> concerned;
        if (lacking(&concerned)) {
            host.chooseItemMaterials(concerned);
            // Closed without a choice: nothing goes in half set up.
            if (lacking(nullptr))
                return 0;
        }
        if (withoutPages) {
            for (ItemCollection* collection : collections) {
                if (collection->isCollectionFile) {
                    for (int k = 0; k < collection->items.count(); ++k)
                        if (JobItem* item = collection->items.at(k))
                            job->applyItemDefaults(*item, k > 0);
                } else if (JobItem* item = collection->items.at(0)) {
                    job->applyItemDefaults(*item, false);
                }
            }
        } else if (!RunCollectionPages(collections, *job, owner)) {
            return 0;
        }
    }

    const ItemAddingSwitches switches = host.addingSwitches();
    DynPtrArray<JobItem> added(false);
    {
        FrameBusyCursor busy(owner);
        for (ItemCollection* collection : collections) {
            JobItem* only = collection->items.count() == 1 ? collection->items.at(0) : nullptr;
            // Splitting comes before the taken list is made, so the copies are in it: one item of
            // quantity 3 becomes three items, and all three are counted and refreshed. A
            // collection folder is not split.
            if (!collection->isCollectionFile && only && only->quantity >= 2 && splitQuantities)
                SplitQuantity(*collection, *only, switches);
            // Filled before addToJob gets the collection, so the items are at hand afterwards
            // whatever that does to the collection's list.
            DynPtrArray<JobItem> taken(false);
            for (JobItem* item : collection->items)
                if (item)
                    taken.insertAt(item);
            job->setDefaultsFromItems(taken);
            if (collection->addToJob(*job) > 0)
                for (JobItem* item : taken)
                    added.insertAt(item);
        }
    }
    if (added.isEmpty())
        return 0;
    // refreshAll widens the refresh to the whole job; otherwise the windows get just the new
    // items. The busy cursor has been popped by now.
    host.refreshItemWindows(refreshAll ? job->items : added, true);
    countAddedItems(added.count());
    return 1;
}

// Adds one item without pages. On 0 the job has not taken it and the caller still has to keep or
// delete it. setDefaultsFromItem comes before addItem, in the same order as for whole collections,
// and the host renews its window pointers before the item goes into the active list.
int FrameActions::addSingleItem(JobItem* item, int refreshAll)
{
    Job* job = host.openJob();
    if (!item || !job)
        return 0;
    Window* owner = host.ownerWindow();
    if (!job->canModify(AddingOwnerHandle(owner)))
        return 0;
    {
        FrameBusyCursor busy(owner);
        job->setDefaultsFromItem(item);
        job->addItem(item, true, true);
        host.refreshWindowPointers();
        host.insertIntoActiveItemList(item, refreshAll != 0);
    }
    countAddedItems(1);
    return 1;
}

// addedItems runs on over separate adds and goes back to 0 at a save, without carrying over an
// excess: with a limit of 10, adds of 4 and 7 make 11 and save, and the next count starts from 0.
// A limit of 0 or less turns the rule off even when its switch is on.
void FrameActions::countAddedItems(int count)
{
    addedItems += count;
    const ItemAddingSwitches switches = host.addingSwitches();
    if (switches.saveAfterItems && switches.saveAfterItemsCount > 0 && addedItems >= switches.saveAfterItemsCount) {
        host.quickSave();
        addedItems = 0;
    }
}
