/*
 * Loads item files and the items of collection and catalogue folders, and works out how a new item
 * can take its quantity from ones already in the job. Files go through LoadQuantityItem, which
 * settles shortcuts for the folder loaders. For a take, TakeFromCandidates picks items and
 * ReducedCopy builds what remains of one; both compare by QuantityCostOf. Loaded and copied items
 * belong to the caller, while candidates are pointers to the job's own items.
 */
#include "windows/items/QDetailEntries.h"

#include "foundation/File.h"
#include "foundation/ShellOperation.h"
#include "database/Units.h"
#include "jobs/ItemChanges.h"
#include "jobs/ItemFile.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "jobs/JobRevision.h"

QDetailEntry QDetailEntryOf(const char* path)
{
    const String extension = FileExtension(path ? path : "");
    if (extension.equalsNoCase(ItemFileExtension(false).c_str()) || extension.equalsNoCase(LinkFileExtension(false).c_str()))
        return QDetailEntry::Item;
    if (extension.equalsNoCase(ColFileExtension(false).c_str()))
        return QDetailEntry::Collection;
    if (extension.equalsNoCase(CalFileExtension(false).c_str()))
        return QDetailEntry::CatalogueFolder;
    return QDetailEntry::None;
}

JobItem* LoadQuantityItem(const char* path)
{
    if (!path || !*path)
        return nullptr;
    String resolved(path);
    if (FileExtension(path).equalsNoCase(LinkFileExtension(false).c_str()))
        resolved = ResolveLink(path);
    // The target is judged, not the shortcut: one that leads to a collection or to no existing
    // file gives null.
    if (!FileExtension(resolved.c_str()).equalsNoCase(ItemFileExtension(false).c_str()) || !FileExists(resolved.c_str()))
        return nullptr;
    auto* item = new JobItem();
    if (!item->loadFromFile(resolved.c_str(), 0, 2, false)) {
        delete item;
        return nullptr;
    }
    return item;
}

int LoadCollectionMembers(const char* folder, DynPtrArray<JobItem>& members)
{
    CursorList<String> names;
    ListFolder(folder, ItemFileExtension(true).c_str(), ListFiles, names);
    ListFolder(folder, LinkFileExtension(true).c_str(), ListFiles, names);
    int leftOut = 0;
    for (const String& name : names) {
        String path(folder);
        path.appendChar('/').appendString(name);
        JobItem* item = LoadQuantityItem(path.c_str());
        // A member with neither an item object nor parts of its own has nothing to add.
        if (!item || (!item->item && item->parts.isEmpty())) {
            delete item;
            ++leftOut;
            continue;
        }
        // Raised to 1 because ApplyCollectionValues multiplies: a member left at 0 would stay at 0
        // for any collection quantity.
        if (item->quantity < 1)
            item->quantity = 1;
        members.insertAt(item);
    }
    return leftOut;
}

void NameAfterFolder(JobItem& item, const char* folder)
{
    item.quantity = 1;
    String name = FileNamePart(folder, true);
    CutExtension(name);
    item.itemName = name;
}

JobItem* LoadCatalogueFolderItem(const char* folder)
{
    String path(folder);
    String name = FileNamePart(folder, true);
    CutExtension(name);
    path.appendChar('/').appendString(name).appendString(ItemFileExtension(false));
    if (JobItem* item = LoadQuantityItem(path.c_str()))
        return item;
    return new JobItem();
}

void ApplyCollectionValues(const JobItem& collection, DynPtrArray<JobItem>& members)
{
    if (collection.quantity < 0)
        return;
    for (JobItem* member : members) {
        if (!member)
            continue;
        // changeQuantity takes a difference, not the new count: 3 pieces in a collection of 4
        // become 12, so 9 is passed.
        member->changeQuantity(member->quantity * collection.quantity - member->quantity, nullptr);
        if (member->orderNumber.isEmpty())
            member->orderNumber = collection.orderNumber;
        if (member->pallet.isEmpty())
            member->pallet = collection.pallet;
        if (member->extraText.isEmpty())
            member->extraText = collection.extraText;
        if (member->costIndex == 0)
            member->costIndex = collection.costIndex;
        String mark;
        mark.format("%s-%s", collection.itemName.c_str(), member->itemNumber.c_str());
        member->itemNumber = mark;
    }
}

// Expects the member's own mark. After ApplyCollectionValues the mark already begins with the
// collection's name, and the row would show it twice.
String CollectionRowText(const char* collectionName, const JobItem& member)
{
    String text;
    if (member.itemNumber.isEmpty())
        text.format("%i x %s", int(member.quantity), member.itemName.c_str());
    else
        text.format("%i x %s-%s", int(member.quantity), collectionName ? collectionName : "",
                    member.itemNumber.c_str());
    return text;
}

int KeepsItemNumber(const Job& job, const JobItem& item)
{
    if (job.currentRevision <= 0)
        return 0;
    const JobRevision* revision = job.currentRevisionRecord();
    // With a numberedCount of 40, item 40 keeps its number and item 41 does not; a missing record
    // answers 0.
    return revision && revision->numberedCount >= item.sequenceNumber ? 1 : 0;
}

double QuantityCostOf(const JobItem& item)
{
    // An item costed by measure before costing gave it one counts by pieces, as the job counts it then.
    const double measure = item.costByMeasure() ? item.measureInLargeUnits() : 0;
    return measure > 0 ? item.quantity * measure : double(item.quantity);
}

std::vector<JobItem*> TakeFromCandidates(const Job& job, const JobItem& newItem)
{
    std::vector<JobItem*> found;
    const double wanted = QuantityCostOf(newItem);
    // This is -1 when the job has no revisions, which turns the absence test below off.
    const int latest = job.revisions.count() - 1;
    for (int i = job.items.count() - 1; i >= 0; --i) {
        JobItem* item = job.items.at(i);
        if (!item || item == &newItem || item->partQuantity(3) != 0)
            continue;
        if (latest >= 0 && item->isAbsentInRevision(latest))
            continue;
        if (!item->equals(newItem, false) || QuantityCostOf(*item) < wanted)
            continue;
        // Reached after the other tests, so an item of the same mark that is unlike or too small
        // does not end the search.
        if (!newItem.itemNumber.isEmpty() && item->itemNumber.equals(newItem.itemNumber)) {
            found.assign(1, item);
            break;
        }
        found.push_back(item);
    }
    return found;
}

bool TakesFromByLength(const JobItem& item)
{
    return item.isMeasuredPattern() && item.costByMeasure() && item.measureInLargeUnits() > 0;
}

namespace {

// The run a length-costed item stands for, in the base length unit.
double RunLengthOf(const JobItem& item)
{
    // Meant for items that pass TakesFromByLength; otherwise QuantityCostOf may be a plain count,
    // and converting it would give no length. With metres and millimetres, 3 pieces of 3 m are 9
    // m, so 9000.
    return CurrentUnits().convert(QuantityCostOf(item), UnitCode(LargeLength), UnitCode(BaseLength));
}

} // namespace

String TakeFromQuantityText(const JobItem& item)
{
    String text;
    if (!TakesFromByLength(item)) {
        text.format("%i", int(item.quantity));
        return text;
    }
    text.format("%s %s", DisplayNumber(RunLengthOf(item)).c_str(),
                CurrentUnits().unitName(UnitCode(BaseLength)).c_str());
    return text;
}

JobItem* ReducedCopy(const JobItem& candidate, const JobItem& newItem, ReducedCopyFault& fault)
{
    fault = ReducedCopyFault::None;
    // Null with fault None means the candidate is used up, so the caller must look at fault to
    // tell this from a failure.
    if (QuantityCostOf(candidate) <= QuantityCostOf(newItem))
        return nullptr;
    if (TakesFromByLength(newItem) && TakesFromByLength(candidate) && candidate.quantity > 0) {
        // The run taken is shared out over the candidate's pieces: each gets that much shorter.
        const double taken = RunLengthOf(newItem) / candidate.quantity;
        // For a candidate of 4 pieces at 3 m and a new item of 2 m, 2000 / 4 takes 500 mm off each
        // piece, leaving 4 of 2.5 m, 10 m in all.
        JobItem* shorter = NewItemWithMeasure(candidate, candidate.itemObjectMeasure() - taken);
        // The count must match the candidate's again, as the share was worked out for that many
        // pieces.
        if (shorter && shorter->quantity != candidate.quantity &&
            !shorter->changeQuantity(candidate.quantity - shorter->quantity, nullptr)) {
            delete shorter;
            shorter = nullptr;
        }
        if (!shorter)
            fault = ReducedCopyFault::Split;
        return shorter;
    }
    auto* copy = new JobItem();
    copy->assign(candidate);
    // A larger cost does not prove enough pieces: 2 pieces of measure 5 cost 10 against 3 for 3
    // pieces of measure 1, yet 2 - 3 leaves none.
    if (!copy->changeQuantity(-newItem.quantity, nullptr) || copy->quantity < 1) {
        delete copy;
        fault = ReducedCopyFault::Quantity;
        return nullptr;
    }
    return copy;
}
