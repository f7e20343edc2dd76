// The frame's actions on one job item or item file: opening it in the job item window or the part editor,
// taking its pieces off the nested sheets, removing items from the job or from its current revision, and
// replacing one item by another.

#include "frame/FrameActions.h"

#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "foundation/ItemWindowRequest.h"
#include "framework/Window.h"
#include "geometry/PartChecker.h"
#include "jobs/ItemFile.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "nesting/Sheet.h"

#include <vector>

namespace {

enum : int {
    ItemTextLinkNotOpened = 1100,
    ItemTextNothingToOpen = 750,
    ItemTextTheItem = 754,
    ItemTextHasPlacedParts = 755,
    ItemTextTakePartsOff = 2310,
    ItemTextPlacedCaption = 1082,
    ItemTextMadeAsPart = 4299,
    ItemTextOpenedReadOnly = 4300,
    ItemTextRemoveTakesPartsOff = 756,
    ItemTextRemoveCaption = 757,
    ItemTextNotUnplaced = 3881,
    ItemTextItem = 239,
    ItemTextTheOther = 916,
    ItemTextRecords = 808,
    ItemTextDelete = 266,
    ItemTextRemoveFromRevision = 2977,
    ItemTextCannotUndo = 267,
    ItemTextDeleteCaption = 268,
    ItemTextHasNcOutput = 2102,
    ItemTextDeleteNcAndUnplace = 9901,
};

// The mode the part editor starts in; drafting draws at once.
constexpr int EditorDrafting = 9;
constexpr int EditorInspection = 0;
// Values for ItemWindowRequest::kind. openItem sends the first two and the catalogue copy;
// editItemPart sends the job item kind, the one request here that also sets the editable flag.
constexpr int ItemWindowOpen = 1;
constexpr int ItemWindowDeveloped = 2;
constexpr int ItemWindowJobItem = 3;
constexpr int ItemWindowCatalogueCopy = 6;
// Every piece of every part kind.
constexpr int AllPartKinds = 3;

HWND OwnerHandle(FrameActionHost& host)
{
    Window* owner = host.ownerWindow();
    return owner ? owner->handle() : nullptr;
}

// "The item 'name (description)' has parts placed on sheets.\n\n<tail>"
String PlacedPartsQuestion(const JobItem& item, int tail, bool question)
{
    String text;
    text.format(question ? "%s '%s (%s)' %s.\n\n%s?" : "%s '%s (%s)' %s.\n\n%s", DictionaryText(ItemTextTheItem),
                item.itemName.c_str(), item.extraText.c_str(), DictionaryText(ItemTextHasPlacedParts),
                DictionaryText(tail));
    return text;
}

// A question that may offer the for-all answers: the query box when there is one and it is asked for.
int AskForAll(const char* text, const char* caption, unsigned type, bool forAll, int& toAll)
{
    // Cleared first, so the caller reads 0 when the plain message box answers, which has no way to
    // say "for all".
    toAll = 0;
    if (forAll)
        if (auto hook = TheFoundationHooks().messageToAll)
            return hook(text, caption, type, &toAll);
    return FoundationMessage(text, caption, type);
}

bool SheetHoldsItem(const Sheet& sheet, const JobItem& item)
{
    for (const JobPart* part : item.parts)
        if (part && sheet.holdsPart(part))
            return true;
    return false;
}

} // namespace

// Drafting wins over inspection. One unchecked part settles it at once; otherwise the flags of all
// parts are gathered, and a missing cutting element in one of them, or category bits on the item,
// also give drafting. An item with neither parts nor category bits gets inspection.
int FrameActions::PartEditorMode(const JobItem& item)
{
    int flags = 0;
    for (const JobPart* part : item.parts) {
        if (!part)
            continue;
        if (!part->isChecked())
            return EditorDrafting;
        flags |= part->checkFlags;
    }
    return (flags & FaultNoCuttingElement) || item.hasCategoryBits() ? EditorDrafting : EditorInspection;
}

// Takes over the item, whether handed in or loaded from the path: if no window or editor takes it,
// it is deleted here, so a caller must not touch it after a 0. An item with an item object goes to
// the item window unless partEditorOnly is set; otherwise an item with parts goes to the part
// editor, and one without ends at the message.
int FrameActions::openItem(JobItem* item, const char* path, int fromCatalogue, int partEditorOnly)
{
    String file(path ? path : "");
    if (!item) {
        if (FileExtension(file.c_str()).equalsNoCase(LinkFileExtension(false).c_str())) {
            FoundationMessage(DictionaryText(ItemTextLinkNotOpened), DictionaryText(TextErrorCaption),
                              HookOk | HookIconError);
            return 0;
        }
        item = host.loadItemFile(file.c_str());
        if (!item)
            return 0;
    }
    if (item->item && !partEditorOnly) {
        ItemWindowRequest request(host.openJob(), ItemWindowRequest::RequestCommandMask);
        request.item = item;
        // The catalogue flag wins over the mode: a developed item from the catalogue still opens
        // as a catalogue copy.
        request.kind = fromCatalogue ? ItemWindowCatalogueCopy : item->mode != 0 ? ItemWindowDeveloped : ItemWindowOpen;
        request.path = file;
        if (host.openItemWindow(request))
            return 1;
        delete item;
        return 0;
    }
    if (partEditorOnly && item->item && item->parts.count() == 0) {
        // A fitting from the catalogue has no parts until it is developed, on the job's material as an
        // item added to the job would be.
        Job* job = host.openJob();
        // A negative value counts as not set. If either one is missing both are replaced, so that
        // the pair comes from the same template: material 3 with gauge -1 does not keep its 3.
        if (job && item->usesMaterial() && (item->material < 0 || item->gauge < 0)) {
            item->material = job->templateMaterial();
            item->gauge = job->templateGauge();
        }
        item->recalculate(1, 1, 1);
    }
    if (item->parts.count() > 0) {
        PartEditorOrder order;
        order.item = item;
        // A new item from the catalogue is saved into the folder it was opened in, under a name asked for.
        order.path = fromCatalogue ? FolderPart(file.c_str(), false) : file;
        order.initialMode = PartEditorMode(*item);
        order.reportSettings = host.reportSettings();
        if (host.openPartEditor(order))
            return 1;
        delete item;
        return 0;
    }
    FoundationMessage(DictionaryText(ItemTextNothingToOpen), DictionaryText(TextInformationTitle),
                      HookOk | HookIconInformation);
    delete item;
    return 0;
}

// Opens an item of the open job and answers 0 for one that is not in it. The item stays the job's,
// so nothing is deleted on failure, unlike in openItem.
int FrameActions::editItemPart(JobItem* item, int target)
{
    Job* job = host.openJob();
    if (!job || !item || job->items.indexOf(item) < 0)
        return 0;
    // A job the user may not change is shown, not changed.
    int readOnly = job->canModify(OwnerHandle(host)) ? 0 : 1;
    // target counts only for an item with an item object: 1 means the part editor, other values
    // the item window. Without that object, a part item or one with extraIntC of 1 goes to the
    // editor and the rest to the host's editItem.
    enum { ToEditor, ToItemWindow, ToProperties } chosen;
    if (item->item)
        chosen = target == 1 ? ToEditor : ToItemWindow;
    else
        chosen = item->isPartItem() || item->extraIntC == 1 ? ToEditor : ToProperties;
    if (chosen == ToProperties)
        return host.editItem(item);

    // Comes before the question below, so the autosave runs while the pieces are still on their
    // sheets.
    if (host.autoSaveOption())
        host.autoSaveJob(false);
    // Set when the placed-parts step has already made the item read-only, so that the user does
    // not get the second message below as well.
    bool decided = false;
    // Looking at placed parts in the editor changes nothing: the editor asks when a changed part is to
    // replace a placed one.
    if (chosen == ToItemWindow && item->partQuantity(AllPartKinds) != 0) {
        // A No, or a sheet that could not be cleared, does not stop the opening; the window just
        // comes up read-only. The || keeps unplaceItem from running unless the answer was Yes.
        const String question = PlacedPartsQuestion(*item, ItemTextTakePartsOff, true);
        if (FoundationMessage(question.c_str(), DictionaryText(ItemTextPlacedCaption), HookYesNo | HookIconWarning) !=
                AnswerYes ||
            !unplaceItem(item, true)) {
            readOnly = 1;
            decided = true;
        }
    }
    if (!decided && item->modeAtLoad != 0 && !item->hasCategory32() && !item->isPartItem() &&
        item->isExcludedFromCutting()) {
        String text;
        text.format("%s\n\n%s", DictionaryText(ItemTextMadeAsPart), DictionaryText(ItemTextOpenedReadOnly));
        FoundationMessage(text.c_str(), DictionaryText(TextInformation), HookOk | HookIconWarning);
        readOnly = 1;
    }
    if (chosen == ToEditor) {
        PartEditorOrder order;
        order.item = item;
        order.job = job;
        order.readOnly = readOnly;
        order.initialMode = PartEditorMode(*item);
        order.reportSettings = host.reportSettings();
        return host.openPartEditor(order);
    }
    ItemWindowRequest request(job, ItemWindowRequest::RequestCommandMask);
    request.item = item;
    request.kind = ItemWindowJobItem;
    request.editable = readOnly ? 0 : 1;
    return host.openItemWindow(request);
}

// Answers 1 when nothing of the item is placed, or when the user agreed and no sheet holds a piece
// any more. After a 0 the caller must not replace the part objects; some pieces may already be off
// their sheets by then.
int FrameActions::takePartsOff(JobItem* item)
{
    Job* job = host.openJob();
    if (!item || !job || job->items.indexOf(item) < 0)
        return 0;
    if (item->partQuantity(AllPartKinds) == 0)
        return 1;
    const String question = PlacedPartsQuestion(*item, ItemTextTakePartsOff, true);
    if (FoundationMessage(question.c_str(), DictionaryText(ItemTextPlacedCaption), HookYesNo | HookIconWarning) !=
        AnswerYes)
        return 0;
    if (!unplaceItem(item, true))
        return 0;
    // The changed copy replaces these part objects: no layout may point to one any longer.
    for (JobSheet* each : job->sheets)
        if (auto* sheet = dynamic_cast<Sheet*>(each); sheet && SheetHoldsItem(*sheet, *item))
            return 0;
    return 1;
}

// Takes one item's pieces off a sheet, or all layouts when item is null. A 1 also means there was
// nothing to do: no sheet, no job, a sheet without the item, or an earlier no to all. The two
// for-all pointers are input and output at once: unplaceItem passes the same pair for all its
// sheets, so one answer carries on to the next.
int FrameActions::clearSheet(Sheet* sheet, const JobItem* item, bool refresh, int* yesToAll, int* noToAll)
{
    Job* job = host.openJob();
    if (!sheet || !job || (noToAll && *noToAll) || (item && !SheetHoldsItem(*sheet, *item)))
        return 1;
    // The sheets window never sees its sheet change behind its back.
    if (!closeSheetView(sheet))
        return 0;
    const bool hasNc = sheet->hasNcMachines() != 0;
    if (hasNc && !(yesToAll && *yesToAll)) {
        String text;
        text.format("\"%s\" %s.\n\n%s?", sheet->sheetName().c_str(), DictionaryText(ItemTextHasNcOutput),
                    DictionaryText(ItemTextDeleteNcAndUnplace));
        int toAll = 0;
        const int answer = AskForAll(text.c_str(), DictionaryText(ItemTextDeleteCaption), HookYesNo | HookIconWarning,
                                     yesToAll != nullptr, toAll);
        // A plain No gives 0 for this sheet alone. A no to all is noted as well, and later calls
        // with the same pair return before touching their sheet.
        if (answer != AnswerYes) {
            if (toAll && noToAll)
                *noToAll = 1;
            return 0;
        }
        if (toAll && yesToAll)
            *yesToAll = 1;
    }
    // The NC output goes before the layouts: if it cannot be deleted, the pieces stay where they
    // are.
    if (hasNc && !job->deleteSheetNc(sheet, OwnerHandle(host)))
        return 0;
    bool removed = true;
    if (!item) {
        removed = sheet->removeLayouts(nullptr, true) != 0;
    } else {
        // A failure does not stop the loop: the other parts still come off, and the result is 0 in
        // the end. holdsPart is asked first, so a part that lies elsewhere does not count as
        // failed.
        for (const JobPart* part : item->parts)
            if (part && sheet->holdsPart(part) && !sheet->removeLayouts(part, true))
                removed = false;
    }
    if (refresh)
        host.refreshJobWindows();
    return removed ? 1 : 0;
}

// Clears the sheets that hold a piece of the item. clearSheet takes off all the item's parts in
// one call, so with parts A and B on one sheet, a successful call for A leaves nothing to do for
// B. A refused or failed sheet makes the result 0, but the remaining sheets are still tried unless
// the answer was no to all.
int FrameActions::unplaceItem(JobItem* item, bool refresh, int* yesToAll, int* noToAll)
{
    Job* job = host.openJob();
    if (!item || !job)
        return 1;
    int localYes = 0, localNo = 0;
    // The caller's pair is used only when both pointers are given. With one missing, both are
    // replaced by locals and the answers last for this call alone.
    if (!yesToAll || !noToAll) {
        yesToAll = &localYes;
        noToAll = &localNo;
    }
    bool failed = false;
    for (const JobPart* part : item->parts) {
        if (!part)
            continue;
        for (JobSheet* each : job->sheets) {
            if (*noToAll)
                break;
            auto* sheet = dynamic_cast<Sheet*>(each);
            if (sheet && sheet->holdsPart(part) && !clearSheet(sheet, item, false, yesToAll, noToAll))
                failed = true;
        }
    }
    if (refresh)
        host.refreshJobWindows();
    return failed ? 0 : 1;
}

// Works in two groups. Rows with placed pieces are asked about and unplaced one by one, and leave
// remaining whatever the answer; those that succeed go into removal. The rest are asked about
// together. The row numbers hold throughout because the job's list is changed just once, near the
// end.
int FrameActions::removeItems(const CursorList<int>& rows, int whole, int ask)
{
    Job* job = host.openJob();
    if (!job)
        return 0;
    std::vector<int> remaining;
    for (int row : rows)
        remaining.push_back(row);
    const bool forAll = remaining.size() > 1;
    // Shared with the NC questions inside unplaceItem: a yes to all given there also answers the
    // item questions here and the last one about the rest, and the other way round.
    int yesToAll = 0, noToAll = 0;
    std::vector<int> removal;
    bool unplacedAny = false;
    // From the back, so that erasing entry k does not shift the entries still to be visited.
    for (size_t k = remaining.size(); k-- > 0 && !noToAll;) {
        JobItem* item = job->itemAt(remaining[k]);
        if (!item || item->partQuantity(AllPartKinds) == 0)
            continue;
        const int row = remaining[k];
        remaining.erase(remaining.begin() + long(k));
        if (!yesToAll) {
            const String question = PlacedPartsQuestion(*item, ItemTextRemoveTakesPartsOff, false);
            int toAll = 0;
            const int answer = AskForAll(question.c_str(), DictionaryText(ItemTextRemoveCaption),
                                         HookYesNo | HookIconWarning, forAll, toAll);
            // No keeps this item in the job and goes on to the next. No to all ends the loop, and
            // the tests on noToAll below then keep all items in the job, also those already
            // unplaced.
            if (answer != AnswerYes) {
                if (toAll)
                    noToAll = 1;
                continue;
            }
            if (toAll)
                yesToAll = 1;
        }
        if (unplaceItem(item, false, &yesToAll, &noToAll)) {
            removal.push_back(row);
            unplacedAny = true;
        } else {
            String text;
            text.format("%s \"%s\"", DictionaryText(ItemTextNotUnplaced), item->fullName().c_str());
            FoundationMessage(text.c_str(), DictionaryText(TextErrorCaption), HookOk | HookIconError);
        }
    }
    const bool recordInRevision = whole == 0;
    if (!noToAll && !remaining.empty()) {
        bool remove = true;
        if (!yesToAll && ask) {
            String subject;
            if (remaining.size() == 1) {
                const JobItem* item = job->itemAt(remaining.front());
                subject.format("%s \"%s\"", DictionaryText(ItemTextItem), item ? item->itemName.c_str() : "");
            } else {
                // With items already accepted for removal, the count is worded as the rest: of 5
                // rows with 2 unplaced, the question speaks of the other 3.
                subject.format("%s%i %s", removal.empty() && !unplacedAny ? "" : DictionaryText(ItemTextTheOther),
                               int(remaining.size()), DictionaryText(ItemTextRecords));
            }
            const int verb = recordInRevision && job->currentRevision > 0 ? ItemTextRemoveFromRevision : ItemTextDelete;
            String question;
            question.format("%s %s.\n\n%s", DictionaryText(verb), subject.c_str(), DictionaryText(ItemTextCannotUndo));
            remove = FoundationMessage(question.c_str(), DictionaryText(ItemTextDeleteCaption),
                                       HookYesNo | HookIconWarning) == AnswerYes;
        }
        // The list is not in row order: rows 2, 5 and 7, with 5 and 7 placed, give 7, 5, 2.
        if (remove)
            removal.insert(removal.end(), remaining.begin(), remaining.end());
    }
    int removed = 0;
    if (!noToAll && !removal.empty()) {
        // Both host calls come before the job's own removal, while the row numbers still match its
        // list.
        host.refreshWindowPointers();
        host.dropItemRows(removal);
        removed = job->removeItems(removal, recordInRevision);
    }
    if (unplacedAny || removed > 0)
        host.refreshJobWindows();
    return removed;
}

// The caller gives up newItem in either case. A missing argument, or an old item that is not in
// the open job, leaves index at -1 and ends in the failure branch.
int FrameActions::replaceItem(JobItem* oldItem, JobItem* newItem, int flag)
{
    Job* job = host.openJob();
    const int index = job && oldItem && newItem ? job->items.indexOf(oldItem) : -1;
    if (index < 0 || !job->replaceItem(index, newItem, flag != 0)) {
        // The new item was made for this request alone: nobody else keeps it.
        delete newItem;
        return 0;
    }
    host.refreshItemWindows(job->items, true);
    return 1;
}
