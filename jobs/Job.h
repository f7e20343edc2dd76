#pragma once
// The job document: its job items in job order, its nested sheets, its revisions, its header, a default
// item from which new items take their settings, and the lists costing keeps in it. One job is open at a
// time; whoever changes it asks canModify first, which refuses while the job's lock file is not held.
//
// The document's operations are here and in Job.cpp; the file format and the reads and writes in
// JobFile.cpp; the lock and the default names in JobLock.cpp; save, rename, auto-save and recovery in
// JobFileOperations.cpp.

#include "foundation/Archive.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"
#include "jobs/JobHeader.h"

#include <windows.h>

#include <cstdint>
#include <vector>

class CostLine;
class DatabaseMerger;
class File;
class JobItem;
class JobPart;
class JobRevision;
class JobSheet;
class Window;
class WorkProgress;

// What NC output numbers sheets by: its current number, its step and its kind (5 the lathe numbering).
struct NcNumbering {
    int32_t current = 1;
    int32_t step = 1;
    int32_t kind = 0;
};

class Job : public Persistent {
public:
    static constexpr int32_t TypeId = 2180996;
    // The file type of job files; 5 and 6 are still read.
    static constexpr int32_t FileType = 7;

    Job();
    // Clears the job without starting a new one (the lock goes).
    ~Job() override;
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;

    int32_t typeId() const override { return TypeId; }
    // The job body of file types 6 and 7; type 5 goes to readOldFormat.
    int io(Archive& archive) override;
    // The short read of job lists and previews: header, revisions, and the items on request.
    int ioSummary(Archive& archive);
    int endIo(Archive& archive) override { return ioSummary(archive); }
    int readOldFormat(Archive& archive);
    // Older files kept no NC range: it is taken from the numbers their NC-written sheets are named by.
    void takeNcRangeFromSheetNames();

    // --- construction and reset
    void clear(bool newJob);
    int reset()
    {
        clear(true);
        return 1;
    }
    int createNew(const char* folder, const char* name, int archiveFlag);
    int createFromHeader(const JobHeader& from);
    void afterOpen(HWND window, bool fromFile);
    int isEmpty() const { return items.isEmpty() && sheets.isEmpty(); }
    void takeNcStart();
    void takeNcEnd();
    void setLockingEnabled(int flag);
    void setAutoSaveFolder(const char* folderPath);
    NcNumbering* setNcNumbering(NcNumbering* record);
    void setArchive(int flag);
    void setFileName(const char* path) { header.setName(path); }

    // --- lock (JobLock.cpp)
    int lock(HWND window);
    int unlock();
    int canModify(HWND window) const;
    int resetLock(HWND window);

    // --- items
    int itemCount() const { return items.count(); }
    JobItem* itemAt(int index) const { return items.at(index); }
    int addItem(JobItem* item, bool recordInRevision, bool prepare);
    int replaceItem(int index, JobItem* newItem, bool recordInRevision);
    int removeItem(int index, bool recordInRevision);
    int removeItemObject(JobItem* item, bool recordInRevision);
    int removeItems(const std::vector<int>& indexList, bool recordInRevision);
    void prepareItem(JobItem& item, bool checkParts);
    void refreshItem(JobItem* item);
    void refreshItems(const DynPtrArray<JobItem>& list);
    void refreshAllItems();
    int collectNestableParts(DynPtrArray<JobPart>& list, const std::vector<int>* typeFilter) const;
    void applyItemDefaults(JobItem& item, bool keepPallet);
    void resetItemTemplate();
    void setDefaultsFromItem(const JobItem* item);
    void setDefaultsFromItems(const DynPtrArray<JobItem>& list);
    int templateMaterial() const;
    int templateGauge() const;
    int nextItemNumber() const;
    const JobHeader* sourceHeaderOfItem(const JobItem& item) const;
    const JobHeader* sourceHeaderOfSheet(const JobSheet& sheet) const;

    // --- costing (JobMeasureCosting.cpp): nothing is computed until costing installs itself
    // Item index costed: a measured run priced per length through a copy of the standard measure length, an
    // item that may join one through its measure item, else on its own; lines under costLines when given.
    // With copyFromEqual the nearest earlier equal item gives its scale factors (none: costFactor as the
    // fifth). Answers the item's net cost for the whole quantity.
    double costItem(int index, CostLine* costLines, int copyFromEqual);
    // The measure copies made again (or deleted first), then every item; the status popup over window and
    // the bar advance per item when given. Answers the item count.
    int costAllItems(int deleteCopiesFirst, WorkProgress* progress = nullptr);
    // The tree of cost lines one item shows (the caller owns it); none without an item.
    CostLine* costDetails(int index);
    void recostMeasureCopies(int deleteFirst);
    // The measure copy of the item at that length: an equal one reused, else a copy of quantity 1 resized
    // to it (kept in measureCopies). None for a length of 1.0 or less or when the item refuses the length.
    JobItem* measureCopy(JobItem& item, double length, CostLine* costLines);
    // The item costed through its measure copy at the standard measure length of its main category.
    int costByMeasureCopy(JobItem& item, CostLine* costLines);
    // The measured run the item joins: one of the job's items, one of measureItems, or one loaded from the
    // item file (when given) into measureItems.
    JobItem* findMeasureItem(JobItem& item, const char* itemFile, int allowState);
    int hasMeasureItem(JobItem& item, const char* itemFile, int allowState)
    {
        return findMeasureItem(item, itemFile, allowState) ? 1 : 0;
    }
    // The item costed through its measure item's copy at its own cost measure; it is then in state 1.
    int costIntoMeasureItem(JobItem& item, CostLine* costLines);
    // The listed items added by length into their measure items (itemFiles: the measure items' files by main
    // category, rectangular, round and oval); those that could not join are reported in a box over window.
    // Answers the number taken.
    int combineIntoMeasureItems(Window* window, const std::vector<int>& indexes, const std::vector<String>& itemFiles);
    // The cost parts the mask selects (JobItem::addCostLines) of every item present in the last revision,
    // each for its whole quantity.
    double totalCost(uint32_t mask) const;

    // --- revisions
    JobRevision* newBaseRevision() const;
    JobRevision* newRevision(int from) const;
    void fillRevisionNumbers(JobRevision& revision, int from) const;
    void recountRevision(int index);
    int setCurrentRevision(int index);
    JobRevision* currentRevisionRecord() const { return revisions.at(currentRevision); }

    // --- sheets
    int prepareSheetsForSave();
    int afterReadSheets(int fileTypeId);
    void numberSheets();
    // 1 while a sheet's part list is held; a sheet that is merely cut from does not count.
    int anySheetInUse() const;
    int hasNcSheets() const;
    int acquireSheetPartLists(int from, int to, int mode);
    int releaseSheetPartLists(int from, int to);
    int countSheetsWithoutNcNumber() const;
    int deleteSheetNc(JobSheet* sheet, HWND window);
    int deleteSheetsNc(const DynPtrArray<JobSheet>* list, HWND window);
    void sortSheets(bool withDialog);
    void sortSheetsByKey();
    int hasFlaggedPartReferences() const;
    int countUnassignedParts() const;

    // --- other jobs and files
    int appendJobFile(const char* path, HWND window);
    void setDecoilerFile(const char* path, bool owns);
    void clearDecoilerFile() { setDecoilerFile("", false); }
    int renameDecoilerFile(const char* oldName, const char* newName);
    int renumberReferences(DatabaseMerger& merger);

    // --- files (JobFile.cpp)
    int writeFile(HWND window, const char* path, bool keepBackup);
    int readFile(HWND window, bool mergeRecords, bool setPathAfterRead);
    int load(HWND window, const char* path);
    int openView(HWND window, const char* path, int ignoreBits, bool readItems);

    // --- file operations (JobFileOperations.cpp)
    int save(HWND window, const char* path, bool keepOld);
    int saveToOwnPath(HWND window) { return save(window, header.path.c_str(), false); }
    int rename(HWND window, const char* newName);
    // An older job is a pair beside its ".out" path: its items (".OUT") and its sheets (".OPT"). With one of
    // them missing the user is told which, and 0 comes back before anything open is touched.
    static int checkOutJobPair(const char* path);
    int autoSave();
    void removeAutoSaveCopy();
    int recover(HWND window, const char* path);

    // --- job stages (JobStageActions.cpp)
    // What a stage asks for when it is newly ticked: its export run on the job, then a copy or move of the
    // job file into its folder; the stage is unticked afterwards when it says so. A failure is shown over
    // window and leaves the stage ticked. 1 when every action succeeded.
    int runDatedRecordActions(DatedRecord& record, HWND window);
    // The export run of a stage, filled in by the export layer: 1 when the definition was read and written.
    using StageExport = int (*)(Job& job, const String& definitionName);
    static StageExport& stageExport();

    JobItem* defaultItem = nullptr;      // owned; stored
    JobItem* templateItem = nullptr;     // owned; the counters new items number on from
    File* lockFile = nullptr;            // owned; the lock file held
    int32_t lockCount = 0;
    int32_t lockingEnabled = 1;
    int32_t readOnly = 0;
    int32_t summaryReadsItems = 0;
    String autoSaveFolder;               // with its trailing '/'; empty: none
    JobHeader header;
    DynPtrArray<JobHeader> sourceHeaders;    // owning: one per job file merged in
    DynPtrArray<JobItem> items;              // owning, in job order
    DynPtrArray<JobItem> measureCopies;      // owning, not stored
    DynPtrArray<JobItem> measureItems;       // owning
    DynPtrArray<JobSheet> sheets;            // owning
    DynPtrArray<JobRevision> revisions;      // owning; 0 is the base revision
    int32_t currentRevision = 0;
    String decoilerFile;
    int32_t ownsDecoilerFile = 0;
    int32_t opened = 0;
    NcNumbering* ncNumbering = nullptr;      // not owned
    double costFactor = 1.0;

private:
    void deleteContents();
    // The body after the header in the archive's direction (types 6 and 7).
    int ioItems(Archive& archive, bool summary);
    // After a read: items brought in, default item, last revision current.
    void afterRead();
    int writeItemsCompact(Archive& archive);
    int readItemsCompact(Archive& archive, int count);
};

// The prefix of text and its trailing number: the number raised by delta (and written back with the
// leading zeros kept) when delta is not 0. Answers the number.
int IncrementItemNumber(String& text, int delta);
// The first free default job name in folder ("" the PROJECT folder): none of its job or lock files, nor a
// job file of that name in secondFolder, exists. Empty when all 9999 are in use.
String MakeDefaultJobName(const char* folder, const char* secondFolder);
