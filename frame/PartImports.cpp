// Flat parts from outside as job items: the part import (drawings, profile files, NC files read back), the
// preparing of what it brought (separate outlines apart, names and materials from the part texts, duplicate
// names and missing materials settled by the user), and where the items go: into the job, into item files,
// or one into the part editor. And the parts-list import, which the hot folder runs without questions.

#include "frame/FrameActions.h"
#include "frame/FrameRequest.h"
#include "frame/ItemCollection.h"

#include "controls/ProgressBox.h"
#include "exchange/PartImport.h"
#include "exchange/PartImportDialog.h"
#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "framework/MessageBox.h"
#include "geometry/Part.h"
#include "geometry/PartChecker.h"
#include "jobs/ItemFile.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace {

enum : int {
    ImportTextTitle = 1625,
    ImportTextOneToEditor = 3882,
    ImportTextChooseFolder = 1101,
    ImportTextSaving = 777,
    ImportTextReading = 789,
    ImportTextNotes = 4245,
    ImportTextNotesCaption = 1041,
    ImportTextErrors = 1636,
};

// The bits of the part file conversion, which another action carries out.
constexpr int ImportConversionBits = 0x30;
constexpr int NewItemCloseFlags = 0x80;
constexpr int EditorDrafting = 9;

// One row of the table that is read both ways: ImportTypeKind goes from name to kind,
// ImportTypeAfter from kind to name.
struct ImportKindName {
    const char* name;
    int kind;
};
// ImportTypeKind returns 0 for an unknown name, so a kind added here must not be 0.
constexpr ImportKindName ImportKindNames[] = {
    {"DXF", PartFileDxf}, {"PRF", PartFileProfile}, {"NC", PartFilePostProcessor}, {"FILTER", PartFileFilter}};

String Trimmed(const std::string& text)
{
    String value(text.c_str());
    value.trim(0);
    return value;
}

// Drafting while a part is unchecked or has nothing to cut.
int ImportedEditorMode(const JobItem& item)
{
    for (const JobPart* part : item.parts)
        if (part && (!part->isChecked() || (part->checkFlags & FaultNoCuttingElement)))
            return EditorDrafting;
    return 0;
}

// The name an imported item's file takes: its description (the drawing's file), else its name.
String ImportedFileName(const JobItem& item)
{
    return item.extraText.isEmpty() ? item.itemName : item.extraText;
}

// The key for finding duplicates: in upper case, so that names differing only in case fall into
// one group.
String UpperName(const JobItem& item)
{
    String name = item.fullName();
    name.toUpper();
    return name;
}

// Names and materials from the item's texts; the material it had back when the texts said nothing.
void TakeTextsOf(JobItem& item, int bound, int addToJob)
{
    // Remembered before the calls below, which may alter both values even when they report that
    // they took nothing.
    const int material = item.material;
    const int gauge = item.gauge;
    bool changed = item.nameFromPartTexts(addToJob != 0) != 0;
    // applyPartTexts runs only for an item whose texts were matched (bound not 0); naming from the
    // texts is tried either way. One success is enough to keep the new material.
    if (bound && item.applyPartTexts(addToJob != 0))
        changed = true;
    if (!changed) {
        item.material = material;
        item.gauge = gauge;
    }
}

}  // namespace

// Splits a type entry at its first comma into kind name and file. "dxf, plate.dxf" gives
// PartFileDxf and "plate.dxf"; the name is compared without regard to case. Without a comma the
// whole text is the name and file becomes empty. Null text or an unknown name returns 0, but file
// is still filled in.
int FrameActions::ImportTypeKind(const char* type, String* file)
{
    const std::string text(type ? type : "");
    const size_t comma = text.find(',');
    const String name = Trimmed(text.substr(0, comma));
    if (file)
        *file = comma == std::string::npos ? String() : Trimmed(text.substr(comma + 1));
    for (const ImportKindName& entry : ImportKindNames)
        if (name.equalsNoCase(entry.name))
            return entry.kind;
    return 0;
}

// The reverse of ImportTypeKind: writes "name, file" for a kind. With old type "DXF, a.dxf", kind
// PartFilePostProcessor and file "b.nc" the result is "NC, b.nc". A kind missing from the table
// keeps the name of the old type, and a null file leaves nothing after the comma.
String FrameActions::ImportTypeAfter(const char* oldType, int kind, const char* file)
{
    const std::string text(oldType ? oldType : "");
    String name = Trimmed(text.substr(0, text.find(',')));
    for (const ImportKindName& entry : ImportKindNames)
        if (entry.kind == kind)
            name = entry.name;
    String type;
    type.format("%s, %s", name.c_str(), file ? file : "");
    return type;
}

// Fills gaps from the open job's template item, and only when the adding switches ask for it.
// Material and gauge are looked at separately, so a value the item already has is kept.
void FrameActions::applyDefaultMaterial(JobItem& item)
{
    Job* job = host.openJob();
    if (!host.addingSwitches().defaultMaterials || !job || !job->templateItem)
        return;
    if (item.material == -1)
        item.material = job->templateItem->material;
    if (item.gauge == -1)
        item.gauge = job->templateItem->gauge;
}

// Collects the items that use a material but lack material or gauge and puts them to the user in
// one go. The result is how many were asked about, not how many are still unset afterwards.
int FrameActions::askMissingMaterials(ImportPartsRequest& request)
{
    std::vector<JobItem*> missing;
    for (JobItem* item : request.items)
        if (item && item->usesMaterial() && (item->material < 0 || item->gauge < 0))
            missing.push_back(item);
    if (!missing.empty())
        host.choosePartMaterials(missing, request.items.count());
    return int(missing.size());
}

// Moves the items out of the array, which is left empty, and has each group of equal names renamed
// by the user. The result counts the items in such groups: for A, B, a it is 2.
int FrameActions::reviewDuplicateNames(ImportPartsRequest& request, DynPtrArray<JobItem>& items)
{
    std::vector<JobItem*> list;
    for (JobItem* item : items)
        if (item)
            list.push_back(item);
    items.setSize(0);
    if (list.size() < 2)
        return 0;
    std::vector<std::pair<std::string, JobItem*>> named;
    for (JobItem* item : list)
        named.emplace_back(UpperName(*item).c_str(), item);
    // Sorting brings equal names together for the scan below; being stable, it keeps the items of
    // one group in the order they came in.
    std::stable_sort(named.begin(), named.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    int reviewed = 0;
    for (size_t first = 0; first < named.size();) {
        size_t end = first + 1;
        // Moves end to the first entry with another name, so [first, end) is one group. Sorted as
        // A, A, B, the first pass covers entries 0 and 1 and the next starts at 2.
        while (end < named.size() && named[end].first == named[first].first)
            ++end;
        if (end - first >= 2) {
            std::vector<JobItem*> group;
            for (size_t k = first; k < end; ++k)
                group.push_back(named[k].second);
            reviewed += int(group.size());
            host.renameDuplicates(group, request.addToJob);
        }
        first = end;
    }
    return reviewed;
}

// Settles each item's texts and material, then turns separate outlines of a single-part item into
// items of their own, which join the request. With check 0 neither default materials nor splitting
// take place, only the texts are applied. Returns the number of items added by the splitting.
int FrameActions::prepareImportedItems(ImportPartsRequest& request, int check)
{
    // Fixed before the loop, which adds the split-off items to the same array: they are handled
    // where they are made and must not be visited again.
    const int before = request.items.count();
    DynPtrArray<JobItem> collected(false);
    for (int i = 0; i < before; ++i) {
        JobItem* item = request.items.at(i);
        if (!item)
            continue;
        // Collected ahead of the test for a single part, so items with several parts or without
        // geometry still take part in the duplicate check.
        collected.insertAt(item);
        JobPart* source = item->parts.count() == 1 ? item->parts.at(0) : nullptr;
        if (!source || !source->geometry)
            continue;
        // Matched before the outlines are separated; the result also decides for every piece
        // further down whether the texts are applied.
        const int bound = item->matchPartTexts();
        if (check)
            applyDefaultMaterial(*item);
        DynPtrArray<Part> pieces(false);
        if (check)
            PartChecker(source->geometry).separateParts(pieces);
        if (!pieces.isEmpty()) {
            // The separation changed the source geometry, so its cached values are dropped and its
            // extents worked out again before anything else uses the part.
            source->geometry->invalidate(true, true, true);
            Extent box;
            source->geometry->extents(box, 2220);
            source->invalidateCache(0);
        }
        TakeTextsOf(*item, bound, request.addToJob);
        for (Part* piece : pieces) {
            if (!piece)
                continue;
            auto* copy = new JobItem;
            // The piece's item starts as a full copy to inherit the settings, then loses the
            // copied parts, references and count, so that it holds nothing but the piece, once.
            copy->assign(*item);
            copy->parts.deleteAllObjects();
            copy->parts.setSize(0);
            copy->partRefs.deleteAllObjects();
            copy->partRefs.setSize(0);
            copy->partCount = 0;
            const int at = copy->addPart(piece, source->material, source->gauge, 1);
            if (JobPart* part = copy->parts.at(at < 0 ? 0 : at))
                part->check(true);
            applyDefaultMaterial(*copy);
            request.items.insertAt(copy);
            // The piece keeps where it came from: the source's file.
            copy->extraText = item->fileName.isEmpty() ? item->extraText : item->fileName;
            TakeTextsOf(*copy, bound, request.addToJob);
            collected.insertAt(copy);
        }
        // The source is checked again only if outlines were taken from it.
        if (!pieces.isEmpty())
            source->check(true);
    }
    // Names first, then materials, both after the loop, so that the user is asked once about
    // originals and pieces together.
    reviewDuplicateNames(request, collected);
    askMissingMaterials(request);
    return request.items.count() - before;
}

// Imports parts, unless the request already brings items, and passes them to the part editor, to
// item files or to the job. Returns 0 for a conversion request, for no items, for a missing job or
// when no file path can be made for the editor; a cancelled folder choice counts as handled and
// returns 1.
int FrameActions::importParts(ImportPartsRequest& request, PartImportChoice& choice)
{
    if (request.kinds & ImportConversionBits)
        return 0;
    // Runs backwards so that a removal does not shift entries still to be looked at.
    for (int i = request.items.count() - 1; i >= 0; --i)
        if (!request.items.at(i))
            request.items.removeAt(i, false);
    if (request.items.isEmpty()) {
        DynPtrArray<JobItem> imported(false);
        choice.kinds = request.kinds;
        if (host.runPartImport(choice, imported)) {
            for (JobItem* item : imported)
                if (item)
                    request.items.insertAt(item);
            prepareImportedItems(request, choice.check);
        } else {
            // A failed or cancelled import may have left items behind; nobody else takes them.
            imported.deleteAllObjects();
        }
    }
    if (request.items.isEmpty())
        return 0;
    // From here on the items are the frame's, until the job, a file or the editor takes them.
    std::vector<JobItem*> items(request.items.begin(), request.items.end());
    // Empties the request once its pointers are copied, so the items have one holder; from here
    // each early return has to delete them itself.
    request.items.setSize(0);
    Job* job = host.openJob();
    if (request.addToJob && !job) {
        for (JobItem* item : items)
            delete item;
        return 0;
    }
    String folder(request.folder);
    bool toEditor = false;
    // A single item bound for the job goes to the editor without a question; one bound for a file
    // goes there only if the user says yes. Two or more never do.
    if (items.size() == 1)
        toEditor = request.addToJob || FoundationMessage(DictionaryText(ImportTextOneToEditor),
                                                         DictionaryText(ImportTextTitle),
                                                         HookYesNo | HookIconQuestion) == AnswerYes;
    // Item files need a folder; a cancelled choice drops the items.
    if (!request.addToJob && folder.isEmpty()) {
        folder = host.chooseFolder(DictionaryText(ImportTextChooseFolder), "");
        if (folder.isEmpty()) {
            for (JobItem* item : items)
                delete item;
            return 1;
        }
    }

    if (toEditor) {
        JobItem* item = items.front();
        PartEditorOrder order;
        // For an item going into the job the folder may be empty; the order then carries no path.
        // A name given in the request wins over the item's own.
        if (!folder.isEmpty()) {
            const String name = request.name.isEmpty() ? ImportedFileName(*item) : request.name;
            order.path = ItemPathInFolder(folder.c_str(), name.c_str(), ItemFileExtension(false).c_str());
            if (order.path.isEmpty()) {
                delete item;
                return 0;
            }
        }
        order.item = item;
        order.job = job;
        order.addToJob = request.addToJob;
        order.askFileName = 1;
        order.closeFlags = NewItemCloseFlags;
        order.initialMode = ImportedEditorMode(*item);
        order.reportSettings = host.reportSettings();
        // The editor has the item once openPartEditor succeeds; otherwise it is still ours to
        // delete.
        if (!host.openPartEditor(order))
            delete item;
        return 1;
    }

    int written = 0;
    {
        // The inner block ends the busy cursor and the status box before addItemsToJob is called
        // below.
        FrameBusyCursor busy(host.ownerWindow());
        std::unique_ptr<FrameStatus> status = host.openStatus("");
        if (!request.addToJob) {
            std::vector<JobItem*> unset;
            for (JobItem* item : items)
                if (item->usesMaterial() && (item->material < 0 || item->gauge < 0))
                    unset.push_back(item);
            // The status box is hidden while the user chooses materials, then shown again for the
            // saving.
            if (!unset.empty()) {
                if (status)
                    status->hide(true);
                host.chooseItemMaterials(items);
                if (status)
                    status->hide(false);
            }
            int done = 0;
            for (JobItem* item : items) {
                const String path =
                    ItemPathInFolder(folder.c_str(), ImportedFileName(*item).c_str(), ItemFileExtension(false).c_str());
                if (!path.isEmpty()) {
                    if (status) {
                        String line;
                        line.format("%s %s", path.c_str(), DictionaryText(ImportTextSaving));
                        status->text(line.c_str());
                        // done counts the items finished before this one, so the first of three
                        // shows 0 of 3.
                        status->progress(done, int(items.size()));
                    }
                    // A non-empty result means the file was written; only those count towards the
                    // refresh at the end.
                    if (!saveItemFile(item, path.c_str(), 0, 1, 1, 0).isEmpty())
                        ++written;
                }
                delete item;
                ++done;
            }
            items.clear();
        }
    }
    if (request.addToJob) {
        DynPtrArray<ItemCollection> list(true);
        for (JobItem* item : items)
            list.insertAt(new ItemCollection(item, 0));
        addItemsToJob(list, 1, 0, 0);
        FreeItemCollections(list);
    }
    if (written > 0) {
        host.refreshWindowPointers();
        host.refreshActiveItemFiles();
    }
    return 1;
}

// The work of the parts-list import. It takes its import from currentPartList, which importBifFile
// sets before the run, and leaves the results there; the return value is 0 either way.
int FrameActions::BifImportWork(std::atomic<int>* stop, void* box)
{
    if (!currentPartList)
        return 0;
    // The import polls a plain int; an int-sized lock-free atomic is that int.
    static_assert(sizeof(std::atomic<int>) == sizeof(int) && std::atomic<int>::is_always_lock_free);
    PartImportBoxProgress progress(ProgressBox::of(box));
    currentPartList->importPartList(reinterpret_cast<volatile int*>(stop), &progress);
    return 0;
}

// Runs a parts-list import into the open job and returns the number of items it made, 0 also
// without a path or a job. quiet suppresses the pages and message boxes.
int FrameActions::importBifFile(const char* path, bool quiet)
{
    Job* job = host.openJob();
    if (!path || !*path || !job)
        return 0;
    // Replaces an import left from before; the run below reaches the new one through this member.
    delete currentPartList;
    currentPartList = new PartImport(path);
    int made = 0;
    {
        String line;
        line.format("%s %s", DictionaryText(ImportTextReading), path);
        std::unique_ptr<FrameStatus> status = host.openStatus(line.c_str());
        if (status)
            status->progress(0, 1);
        host.runPartListImport(*this);
        DynPtrArray<ItemCollection> list(true);
        for (JobItem*& item : currentPartList->imported)
            if (item) {
                list.insertAt(new ItemCollection(item, 0));
                // The slot is cleared as the item passes to its collection, so that the import
                // object no longer refers to it when it is deleted.
                item = nullptr;
                ++made;
            }
        currentPartList->imported.setSize(0);
        if (made > 0)
            // Nobody is there to fill in pages in a quiet run: its items go in as the list made them.
            addItemsToJob(list, quiet ? 0 : 1, 0, 0);
        FreeItemCollections(list);

        // The texts are copied out while the import still exists; matches come first, then the
        // messages, as one note.
        String notes(currentPartList->matchesText);
        notes.appendString(currentPartList->messageText);
        notes.trim(0);
        String errors(currentPartList->errorText);
        errors.trim(0);
        if (quiet) {
            // The hot folder files what its run captured: the import's say goes there, not to a box.
            if (!notes.isEmpty())
                WriteAnsweredMessage(DictionaryText(ImportTextNotes), notes.c_str(), AutomaticAnswerLabel(AnswerOk));
            if (!errors.isEmpty())
                WriteAnsweredMessage(DictionaryText(ImportTextErrors), errors.c_str(), AutomaticAnswerLabel(AnswerOk));
        } else {
            if (!notes.isEmpty())
                host.showLines(DictionaryText(ImportTextNotes), notes.c_str(), DictionaryText(ImportTextNotesCaption),
                               HookIconInformation);
            if (!errors.isEmpty())
                host.showLines(DictionaryText(ImportTextErrors), errors.c_str(), DictionaryText(TextErrorCaption),
                               HookIconWarning);
        }
    }
    // Deleted only now, after its items and texts have been taken, and set to null so that
    // BifImportWork finds no stale import.
    delete currentPartList;
    currentPartList = nullptr;
    if (made > 0) {
        host.refreshWindowPointers();
        host.refreshActiveItemFiles();
    }
    return made;
}
