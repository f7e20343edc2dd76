// The job file: the job body in every layout still read, the compact form of repeated items, the short
// read of job lists, and the operations that write, read, load and view job files.

#include "database/Database.h"
#include "database/DatabaseMerger.h"
#include "database/DatabaseTransfer.h"
#include "database/Setup.h"
#include "foundation/ArchiveLists.h"
#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "jobs/Job.h"
#include "jobs/JobClasses.h"
#include "jobs/JobItem.h"
#include "jobs/JobItemLink.h"
#include "jobs/JobRevision.h"
#include "jobs/JobSheet.h"
#include "tables/materials/MaterialTable.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

enum JobFileText : int {
    TextBackupFailed = 1649,
    TextWriting = 879,
    TextMoveFailed = 738,
    TextMoveFailedHint = 783,
    TextRestoreFailed = 880,
    TextRestoreFailedHint = 3338,
    TextCannotRead = 1402,
    TextOfferBackup = 1650,
    TextOfferBackupHint = 1651,
    TextBackupUnreadable = 3339,
    TextReadFailedCaption = 874,
    TextWarningCaption = 251,
    TextReadOnlyTarget = 9612,
};

constexpr int32_t OlderJobFileType = 5;
constexpr int32_t PreviousJobFileType = 6;
constexpr const char* CurrentCostMarker = "61199";
constexpr const char* NoLongerSupported =
    "This job format is no longer supported!\nPlease load and re-save the job with a slightly older version of the program.";

// Older types readFile takes besides FileType, ended by -1. Type 5 is in this list because io
// sends it to readOldFormat.
const int AcceptedJobTypes[] = {OlderJobFileType, PreviousJobFileType, -1};
// Type 5 is left out: its nests follow straight after the header, an order ioSummary does not
// read.
const int ViewableJobTypes[] = {PreviousJobFileType, -1};

String WithExtension(const char* path, const char* extension)
{
    String changed(path);
    ChangeExtension(extension, changed);
    return changed;
}

// Without a window nothing is shown, and the caller learns of the failure from the return value
// alone.
void Tell(HWND window, const String& text, int caption, unsigned icon)
{
    if (window)
        FoundationMessage(text.c_str(), DictionaryText(caption), HookOk | icon);
}

// A layout no longer read: the user is told to convert it with an older program, and the read fails.
int RefuseOldLayout(Archive& archive)
{
    FoundationMessage(NoLongerSupported, DictionaryText(TextInformationTitle), HookOk | HookIconInformation);
    // The archive is marked as failed as well, so readFile sees an error whatever the callers in
    // between return.
    archive.failWith(ArchiveShortRead);
    return 0;
}

// Reads count job items in the file's order: the full list form (count >= 0) or the compact form.
int ReadItemList(Archive& archive, int count, DynPtrArray<JobItem>& items)
{
    if (count >= 0) {
        for (int i = 0; i < count && !archive.failed(); ++i) {
            if (!HoldsPromisedElement(archive, 0))
                return 0;
            // An object that cannot be read is not inserted, so the list may end up shorter than
            // count.
            if (JobItem* item = archive.readObjectAs<JobItem>())
                items.insertAt(item);
        }
        return !archive.failed();
    }
    // Does not own its items; they belong to the items list. It holds the items written in full,
    // in file order, because a link names its original by position here. The indexes -1, -1, 0
    // give A, B and then a third item expanded from A.
    DynPtrArray<JobItem> full(false);
    for (int i = 0; i < -count && !archive.failed(); ++i) {
        if (!HoldsPromisedElement(archive, 4))
            return 0;
        // Starts at a value that is neither -1 nor a position, so an index the read leaves unset
        // ends in failDamaged.
        int32_t index = -2;
        archive.ioInt(index);
        if (index == -1) {
            if (JobItem* item = archive.readObjectAs<JobItem>()) {
                items.insertAt(item);
                full.insertAt(item);
            }
        } else if (index >= 0 && index < full.count()) {
            std::unique_ptr<JobItemLink> link(archive.readObjectAs<JobItemLink>());
            // The link is just a carrier: the item it expands to goes into the list, and the link
            // itself is dropped.
            if (link)
                items.insertAt(link->expand(*full.at(index)));
        } else if (index >= 0) {
            // Nothing has been read at that position to expand from. The link's block is passed
            // over so that the next index is read from the right place, and the list gets one item
            // fewer.
            archive.skipBlocks(1);
        } else {
            archive.failDamaged();
        }
    }
    return !archive.failed();
}

}  // namespace

// ------------------------------------------------------------------------------------------------
// The body

int Job::io(Archive& archive)
{
    // Applies to reading alone; a write goes through the body below.
    if (archive.isReading() && archive.fileType() == OlderJobFileType)
        return readOldFormat(archive);
    if (archive.isWriting())
        prepareSheetsForSave();
    // Reading and writing share this sequence, so a field added or moved here changes the file
    // layout. ioSummary walks the same order by hand and must be changed with it.
    archive.ioObject(&header);
    archive.ioString(decoilerFile);
    archive.ioInt(ownsDecoilerFile);
    archive.endFixedPart();
    IoObjectList(archive, revisions);
    IoObjectList(archive, sourceHeaders);
    archive.ioDouble(costFactor);
    archive.endFixedPart();
    IoOptional(archive, defaultItem);
    ioItems(archive, false);
    IoObjectList(archive, measureItems);
    archive.endFixedPart();
    IoObjectList(archive, sheets);
    archive.endFixedPart();
    return archive.endBlock();
}

int Job::ioItems(Archive& archive, bool summary)
{
    if (archive.isWriting()) {
        // The compact form needs both an archive job and the setup switch; other jobs get a plain
        // count followed by whole items.
        if (header.archive && GetDatabase().setup().compactArchiveJobs)
            return writeItemsCompact(archive);
        int count = items.count();
        archive.ioInt(count);
        for (JobItem* item : items)
            archive.writeObject(item);
        return !archive.failed();
    }
    // The items held so far go first, so a read replaces the list instead of adding to it.
    items.deleteAllObjects();
    int32_t count = 0;
    archive.ioInt(count);
    if (!summary || summaryReadsItems)
        return ReadItemList(archive, count, items);
    // The items are passed over without being built, but the archive must still end up behind
    // them. A count of 3 means three blocks; a count of -3 means three pairs of an index and a
    // block.
    for (int i = 0; i < (count < 0 ? -count : count) && !archive.failed(); ++i) {
        if (count < 0) {
            int32_t index = 0;
            archive.ioInt(index);
        }
        archive.skipBlocks(1);
    }
    return !archive.failed();
}

int Job::writeItemsCompact(Archive& archive)
{
    // The negative sign is what tells ReadItemList that this form follows: five items are stored
    // as -5. With no items the count is 0, which reads back as an empty full list.
    int count = -items.count();
    archive.ioInt(count);
    // Must grow exactly as the full list in ReadItemList does, one entry per item written whole,
    // since the stored index is a position in it.
    std::vector<const JobItem*> full;
    for (JobItem* item : items) {
        int32_t index = -1;
        // An item with a quantity of this kind, or a measured one costed by measure, is written
        // whole even when an equal item came before it.
        bool placed = item->partQuantity(3) != 0;
        bool measured = item->isMeasuredPattern() && item->costByMeasure();
        if (!placed && !measured) {
            // A link cannot carry a group number: only an item whose group number agrees is linked.
            for (size_t k = 0; k < full.size(); ++k)
                if (full[k]->groupNumber == item->groupNumber && full[k]->equals(*item, true)) {
                    // The first equal item wins. For A, B and a second A the file holds -3, then
                    // -1 with A, -1 with B, and 0 with a link.
                    index = int32_t(k);
                    break;
                }
        }
        archive.ioInt(index);
        if (index >= 0) {
            JobItemLink link(*item);
            archive.writeObject(&link);
        } else {
            archive.writeObject(item);
            // Items written as links are not added, so a link refers to a whole item and not to
            // another link.
            full.push_back(item);
        }
    }
    return !archive.failed();
}

// Follows io field by field for types 6 and 7, but keeps only what a list or preview shows.
int Job::ioSummary(Archive& archive)
{
    archive.ioObject(&header);
    archive.ioString(decoilerFile);
    archive.ioInt(ownsDecoilerFile);
    archive.endFixedPart();
    IoObjectList(archive, revisions);
    IoObjectList(archive, sourceHeaders);
    // costFactor, which io stores at this place, is not read here; endFixedPart has to get the
    // archive past it.
    archive.endFixedPart();
    // The default item, taken apart by hand: its presence flag, then the object, which is read and
    // dropped so that defaultItem stays as it was.
    int32_t present = 0;
    archive.ioInt(present);
    if (present) {
        std::unique_ptr<Persistent> dropped(archive.readObjectSummary(false));
    }
    ioItems(archive, true);
    // The measure items are skipped by their count. The sheets that follow them in the file are
    // not read either, so this read adds none to the job.
    int32_t measures = 0;
    archive.ioInt(measures);
    archive.skipBlocks(measures);
    archive.endFixedPart();
    return archive.endBlock();
}

int Job::readOldFormat(Archive& archive)
{
    archive.ioObject(&header);
    int32_t nests = 0;
    archive.ioCount(nests);
    // Nests of this layout become sheets only through nesting's conversion: without it, reading on would
    // lose them at the next save.
    const OldNestConverter convert = TheOldNestConverter();
    if (nests > 0 && !convert)
        return RefuseOldLayout(archive);
    // The nests come before the items in the file, but their conversion is given the job and needs
    // its parts. They are held here until the items are in, and are freed on an early return.
    std::vector<std::unique_ptr<Persistent>> heldNests;
    for (int i = 0; i < nests && !archive.failed(); ++i)
        heldNests.emplace_back(archive.readObject());
    if (archive.failed())
        return 0;
    int32_t count = 0;
    archive.ioCount(count);
    // The result is not tested here; a failure stays in the archive and is caught by the check
    // before the nests are converted.
    ReadItemList(archive, count, items);
    int32_t later = 0;
    archive.ioInt(later);
    if (later > 0)
        return RefuseOldLayout(archive);
    // The marker decides how the rest is read. Empty: an older cost object comes next. Equal to
    // CurrentCostMarker: the remaining fields follow directly. Anything else: reading stops here,
    // the remaining fields keep their values, and the nests are still converted.
    String marker;
    archive.ioString(marker);
    bool goesOn = true;
    if (marker.isEmpty()) {
        const int32_t type = archive.fileType();
        // The older cost object is read under file type 1 and dropped. The real type is put back
        // afterwards, as the lists that follow belong to it.
        archive.setFileType(1);
        std::unique_ptr<Persistent> olderCosts(archive.readObjectOrSkip());
        archive.setFileType(type);
    } else if (!marker.equals(String(CurrentCostMarker))) {
        goesOn = false;
    }
    if (goesOn && !archive.failed()) {
        IoOptional(archive, defaultItem);
        archive.ioString(decoilerFile);
        archive.ioInt(ownsDecoilerFile);
        // Read just to keep the position in the file; the value is not used.
        int32_t discarded = 0;
        archive.ioInt(discarded);
        IoObjectList(archive, revisions);
        IoObjectList(archive, sourceHeaders);
        IoObjectList(archive, measureItems);
    }
    if (archive.failed())
        return 0;
    // The conversion borrows the document, which heldNests still owns; the sheet it returns passes
    // to the job. A nest that gives no sheet is left out.
    for (auto& nest : heldNests)
        if (JobSheet* sheet = nest ? convert(nest.get(), *this) : nullptr)
            sheets.insertAt(sheet);
    // Position 0 must hold the base revision, so one is put in front when the list is empty or
    // starts with another kind.
    JobRevision* first = revisions.at(0);
    if (!first || !first->isFirst)
        revisions.insertAt(newBaseRevision(), 0);
    // A revision keeps one number per job item. One whose count differs from the items read is
    // recounted.
    for (int r = 0; r < revisions.count(); ++r)
        if (int(revisions.at(r)->itemNumbers.size()) != items.count())
            recountRevision(r);
    takeNcRangeFromSheetNames();
    return archive.endBlock();
}

namespace {

// A sheet name that is a whole number (blanks around it allowed); names like "A12" give none, rather
// than a range starting at 0.
bool ReadSheetNumber(const String& name, int& number)
{
    const char* text = name.c_str();
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old value would look
    // like a range error.
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    // Refuses text without digits and numbers outside 32 bits. The explicit limits matter where
    // long is wider than int; elsewhere ERANGE covers them.
    if (end == text || errno == ERANGE || value < INT32_MIN || value > INT32_MAX)
        return false;
    // strtol has already skipped leading blanks, so " 12 " gives 12, while "12a" stops at the
    // letter and is refused.
    while (*end == ' ' || *end == '\t')
        ++end;
    if (*end)
        return false;
    number = int(value);
    return true;
}

} // namespace

void Job::takeNcRangeFromSheetNames()
{
    // A range already in the header is kept, and the step below is then left alone too.
    if (header.ncLast > 0)
        return;
    bool found = false;
    int first = 0, last = 0;
    for (JobSheet* sheet : sheets) {
        // A sheet without an NC program does not count, even if its name is a number.
        if (!sheet || sheet->ncProgramCount() <= 0)
            continue;
        const String name = sheet->outlineName();
        int number = 0;
        if (!ReadSheetNumber(name, number))
            continue;
        // The first number found sets both ends, so the initial zeros do not enter the range. The
        // names 7, A3 and 5 give first 5 and last 7.
        first = found ? std::min(first, number) : number;
        last = found ? std::max(last, number) : number;
        found = true;
        // A sheet that already has a number of 0 or more keeps it, though its name still counts
        // for the range.
        if (sheet->ncNumber() < 0 && !name.equals(String(DictionaryText(TextNewRecord))))
            sheet->setNcNumber(number);
    }
    if (found) {
        header.ncFirst = first;
        header.ncLast = last;
    }
    if (ncNumbering)
        header.ncStep = ncNumbering->step;
}

void Job::afterRead()
{
    for (JobItem* item : items)
        if (item)
            prepareItem(*item, false);
    // Files may come without a default item, and new items take their settings from it.
    if (!defaultItem)
        resetItemTemplate();
    // Ensures that the index set next, the count minus one, is at least 0.
    if (revisions.isEmpty())
        revisions.insertAt(newBaseRevision());
    setCurrentRevision(revisions.count() - 1);
}

// ------------------------------------------------------------------------------------------------
// Writing and reading

int Job::writeFile(HWND window, const char* path, bool keepBackup)
{
    // openView sets this flag and drops the items' parts, so a viewed job must not be written over
    // its complete file.
    if (readOnly)
        return 0;
    String target(path ? path : "");
    // String positions run from 1 to length. The slashes are unified first because the network
    // path test below looks for "//" at position 1.
    for (int i = 1; i <= target.length(); ++i)
        if (*target.at(i) == '\\')
            *target.at(i) = '/';
    // A read-only job file stays as it is: neither moved aside as the backup nor written over.
    if (IsProtectedFile(target.c_str())) {
        String text;
        text.format("%s\n\n  %s", DictionaryText(TextReadOnlyTarget), target.c_str());
        Tell(window, text, TextWarningCaption, HookIconError);
        return 0;
    }

    String backup;
    if (keepBackup && FileExists(target.c_str())) {
        backup = WithExtension(target.c_str(), ".OLD");
        if (FileExists(backup.c_str()))
            File(backup).remove();
        if (!File(target).rename(backup.c_str())) {
            String text;
            text.format("%s\n\n  %s\n->\n  %s", DictionaryText(TextBackupFailed), target.c_str(), backup.c_str());
            Tell(window, text, TextInformation, HookIconWarning);
            // An empty backup name tells the end of this method that there is nothing to remove or
            // restore; the write itself goes ahead.
            backup.free();
        }
    }

    // A network path is written beside the auto-save copies first, so a broken link never leaves half a
    // job at the network path.
    String writtenTo = target;
    bool viaTemporary = target.length() > 2 && target.find("//") == 1 && !autoSaveFolder.isEmpty() &&
                        File(autoSaveFolder).isFolder();
    // The folder already ends in '/', so the job name can be appended directly.
    if (viaTemporary)
        writtenTo = autoSaveFolder.plusString(header.name).plus(".tmp");

    int written = 0;
    {
        // The inner block ends the archive's life before the file is moved, removed or replaced
        // below.
        Archive archive(writtenTo.c_str(), ArchiveWrite, FileType);
        if (!archive.failed()) {
            // Names are bound with mode 1 before a write; readFile makes the matching call with
            // mode 2 once the records are in.
            for (JobItem* item : items)
                item->bindRecordNames(1, true, true);
            for (JobItem* item : measureItems)
                item->bindRecordNames(1, true, true);
            // An archive job takes the whole database along behind its body. Other jobs go through
            // TransferWithRecords, which is handed renumberReferences to adapt the job's record
            // numbers.
            if (header.archive) {
                archive.writeObject(this);
                if (!archive.failed())
                    GetDatabase().ioAll(archive);
                written = !archive.failed();
            } else {
                written = TransferWithRecords(
                    archive, [this](Archive& a) { return a.writeObject(this); },
                    [this](DatabaseMerger& merger) { renumberReferences(merger); }, "");
            }
        }
        // Closing can still fail after error-free writes, so its result counts towards success.
        if (!archive.close())
            written = 0;
    }

    if (viaTemporary && written) {
        if (FileExists(target.c_str()))
            File(target).remove();
        if (!File(writtenTo).moveTo(target.c_str())) {
            String text;
            text.format("%s\n\n%s\n\n%s!", DictionaryText(TextMoveFailed), target.c_str(),
                        DictionaryText(TextMoveFailedHint));
            Tell(window, text, TextWarningCaption, HookIconError);
            // The target is not in place, so the copy is dropped and the save counts as failed,
            // which makes the step below put the backup back.
            File(writtenTo).remove();
            written = 0;
        }
    }

    // The .OLD file stands in for the job just while it is being written: success removes it, and
    // failure gives it its old name again once a partly written target is out of the way.
    if (!backup.isEmpty()) {
        if (written) {
            File(backup).remove();
        } else {
            if (FileExists(target.c_str()))
                File(target).remove();
            if (!File(backup).rename(target.c_str())) {
                String text;
                text.format("%s\n\n%s\n\n%s.", DictionaryText(TextRestoreFailed), target.c_str(),
                            DictionaryText(TextRestoreFailedHint));
                Tell(window, text, TextInformation, HookIconWarning);
            }
        }
    }
    return written;
}

int Job::readFile(HWND window, bool mergeRecords, bool setPathAfterRead)
{
    // A copy, because reading the job overwrites header, and the path is needed again for the file
    // name and the backup.
    const String path = header.path;
    int read = 0;
    int fileType = 0;
    {
        // The end of the file is accepted only once the job block is complete: a file cut inside it is a
        // failed read, never a shorter job that the next save writes over the backup.
        Archive archive(path.c_str(), ArchiveRead, FileType, 0, AcceptedJobTypes);
        if (!archive.failed()) {
            fileType = archive.fileType();
            auto readJob = [this](Archive& a) {
                int ok = a.ioObject(this);
                a.setOptions(a.options() | ArchiveEndOfFile);
                return ok;
            };
            read = readJob(archive) && archive.error() == 0;
            if (read && mergeRecords && !header.archive) {
                if (GetDatabase().isNotLoaded())
                    GetDatabase().loadAll(0);
                // The file's records are first read into a database of their own and then matched
                // with the open one. Their numbers differ between the two, hence the renumbering
                // of the job's references.
                Database temporary;
                DatabaseMerger merger(temporary, GetDatabase(), header.name.c_str(), DatabaseMerger::CurrentMatchMode);
                if (merger.readSource(archive)) {
                    renumberReferences(merger);
                    GetDatabase().convertInlineCosts();
                }
                read = archive.error() == 0;
            } else if (read && mergeRecords) {
                // An archive job brings its own database, which is read directly into the open one
                // without matching.
                GetDatabase().ioAll(archive);
                read = archive.error() == 0;
            }
        }
    }

    if (read) {
        // The order matters: the items are prepared and the current revision set first, then
        // record names are bound, and costing comes last because it works on the finished items.
        afterReadSheets(fileType);
        afterRead();
        for (JobItem* item : measureItems)
            item->bindRecordNames(2, true, true);
        for (JobItem* item : items)
            item->bindRecordNames(2, true, true);
        if (mergeRecords)
            for (int i = 0; i < items.count(); ++i)
                costItem(i, nullptr, 0);
        if (setPathAfterRead || FileExtension(path.c_str()).equalsNoCase(".JOT"))
            setFileName(path.c_str());
    }
    // Runs after a failed read too, so that the default item's material and gauge are checked
    // against the table now in use.
    if (defaultItem)
        if (MaterialTable* table = MaterialsOf(GetDatabase()))
            table->validateSelection(defaultItem->material, defaultItem->gauge);
    resetItemTemplate();
    if (read)
        return 1;

    String backup = WithExtension(path.c_str(), ".OLD");
    if (!FileExists(backup.c_str())) {
        // The path alone would leave the user guessing what went wrong with it.
        String text;
        text.format("%s\n\n  %s", DictionaryText(TextCannotRead), path.c_str());
        FoundationMessage(text.c_str(), DictionaryText(TextReadFailedCaption), HookOk | HookIconInformation);
        return 0;
    }
    String question;
    question.format("%s\n\n  %s\n\n%s?", DictionaryText(TextCannotRead), path.c_str(), DictionaryText(TextOfferBackup));
    question.appendFormat("\n\n%s.", DictionaryText(TextOfferBackupHint));
    if (FoundationMessage(question.c_str(), DictionaryText(TextWarningTitle), HookYesNo | HookIconQuestion) != AnswerYes)
        return 0;
    if (FileExists(path.c_str()))
        File(path).remove();
    if (File(backup).rename(path.c_str())) {
        // Drops whatever the failed read left behind. The archive flag is then set again from the
        // extension, since the cleared header no longer carries it.
        clear(true);
        header.archive = FileExtension(path.c_str()).equalsNoCase(".ESJ") ? 1 : 0;
        setFileName(path.c_str());
        // This call can go no deeper: the .OLD file now bears the job's own name, so a second
        // failure finds no backup and returns 0.
        if (readFile(window, true, true))
            return 1;
    }
    String text;
    text.format("%s\n\n  %s", DictionaryText(TextBackupUnreadable), backup.c_str());
    Tell(window, text, TextErrorCaption, HookIconError);
    return 0;
}

int Job::load(HWND window, const char* path)
{
    reset();
    setFileName(path);
    // A template's name leaves the header's path alone; it is still read from where it lies, never from
    // the file of the job before it.
    if (FileExtension(path).equalsNoCase(".JOT"))
        header.path = path;
    if (FileExtension(path).equalsNoCase(".out")) {
        // The older two-file jobs are imported beside the frame's open command, whose readers lie above jobs.
        clear(true);
        // Answers 0 with an empty job, so the caller must not take this for an opened one.
        return 0;
    }
    if (readFile(window, true, true)) {
        // Runs after a successful read, when items, sheets and revisions are in place.
        afterOpen(window, true);
        return 1;
    }
    clear(true);
    return 0;
}

int Job::openView(HWND window, const char* path, int ignoreBits, bool readItems)
{
    // Viewing asks nothing of the user: a file that cannot be shown is simply not listed.
    (void)window;
    reset();
    // Set after the reset and before the read, because ioItems consults it to choose between
    // reading and skipping the items.
    summaryReadsItems = readItems ? 1 : 0;
    readOnly = 1;
    setFileName(path);
    int viewed = 0;
    {
        Archive archive(path, ArchiveRead, FileType, ignoreBits, ViewableJobTypes);
        if (!archive.failed()) {
            archive.ioObjectSummary(this);
            archive.setOptions(archive.options() | ArchiveEndOfFile);
            viewed = archive.error() == 0;
            if (viewed && !header.archive) {
                Database temporary;
                DatabaseMerger merger(temporary, GetDatabase(), header.name.c_str(), DatabaseMerger::CurrentMatchMode);
                bool withRecords = merger.readSource(archive);
                for (JobItem* item : items) {
                    // The view keeps the items without their parts, so only material and gauge
                    // need translating to the open database.
                    item->parts.deleteAllObjects();
                    item->partRefs.deleteAllObjects();
                    item->bindRecordNames(2, true, true);
                    if (withRecords)
                        merger.resolveMaterial(item->material, item->gauge);
                }
                viewed = archive.error() == 0;
            } else if (viewed) {
                for (JobItem* item : items) {
                    item->parts.deleteAllObjects();
                    item->partRefs.deleteAllObjects();
                    // The database inside an archive job is not read here, so its material and
                    // gauge numbers would point at unrelated records of the open one.
                    item->material = item->gauge = -1;
                }
            }
        }
    }
    if (!viewed)
        return 0;
    opened = 1;
    // Set a second time because the summary read has replaced the header with the one stored in
    // the file.
    setFileName(path);
    return 1;
}
