#pragma once
// Jobs handed over by other programs as tagged text: keyword lines each followed by its value, grouped in
// sections from a NAME_START line to the matching NAME_END line (JOBHEADER_START ... JOBHEADER_END, then any
// number of ITEM_START ... ITEM_END). Each item names its catalogue template (by class id, pattern number,
// alias or item file) and carries its dimensions, options, connectors, seams and splitters by value or by
// name; the importer finds the template, turns the text item into a full job item and adds it to the job.
// The file's sections are read by TaggedTextReader.

#include "foundation/DynPtrArray.h"
#include "foundation/String.h"
#include "jobs/TaggedTextParser.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class Job;
class JobHeader;
class JobItem;
class TaggedTextReader;

// Where the import shows what it is doing; the frame's status popup answers it. Without one nothing shows.
class ImportStatus {
public:
    virtual ~ImportStatus() = default;
    virtual void showText(const char* text) = 0;
    virtual void showProgress(double total, double position) = 0;
};

// The item folders lie above the jobs: the item windows answer where the import finds its templates.
struct TaggedTextImportService {
    // The path ('/' separators, closing '/') of the registered job-import folder (role 1) of FOLDERS.INI in
    // the working folder; false when none is registered.
    bool (*importFolder)(String& path) = nullptr;
};
TaggedTextImportService& TheTaggedTextImportService();

// The item file reader of the older part files lies above the jobs: the legacy imports install it.
class LegacyItemSource {
public:
    virtual ~LegacyItemSource() = default;
    // 1 when items follow; the header's fields filled from the file's.
    virtual int readHeader(JobHeader* header) = 0;
    // The next item, or none at the end.
    virtual JobItem* readNextItem() = 0;
    // Tells the user which items of the file were left out, and why; once, after the last item.
    virtual void reportLeftOut() {}
};
struct LegacyItemSourceService {
    // A new source on the file (the caller deletes it), or none when it cannot be read.
    LegacyItemSource* (*open)(const char* path) = nullptr;
};
LegacyItemSourceService& TheLegacyItemSourceService();

// The item files of the templates that are costed by measure, with their main category: combining items
// into measure items asks which file stands for a category.
class MeasureItemFiles {
public:
    struct Record {
        String path;
        int32_t mainCategory = 0;
    };
    // The file of the first record with the item's main category; empty when none.
    String fileFor(const JobItem& item) const;
    void add(const char* path, int32_t mainCategory);
    void clear() { records.clear(); }
    int count() const { return int(records.size()); }

    std::vector<Record> records;
};

class TaggedTextImporter {
public:
    TaggedTextImporter();
    ~TaggedTextImporter();
    TaggedTextImporter(const TaggedTextImporter&) = delete;
    TaggedTextImporter& operator=(const TaggedTextImporter&) = delete;

    // Reads the file into the job: the header section into its header and name, each item section into a
    // job item added to the job (converted or not); an item the file gives wrongly (a number that is none, a
    // quantity out of range) is left out and the user told its line. Answers the number of items added.
    int importJob(const char* path, Job& job, ImportStatus* statusBox);
    // The duct program's part file: the same sections (a job header is passed over) read into new job items
    // appended to list, converted where their template is found. A file that does not read, has a section
    // cut short or holds text but no item is refused with a message and appends nothing. Answers how many
    // were appended.
    int importPartFile(const char* path, DynPtrArray<JobItem>& list, ImportStatus* statusBox);
    // The text item becomes a full job item made from its template; 1 when it did. Only an item without
    // an item object is converted. On 0 conversionProblem says why.
    int convertItem(JobItem& item, int lookupKind);
    // Why the last conversion that failed did: a dictionary text.
    const char* conversionProblem() const;
    // The first cached template whose key matches; otherwise (kinds 1 to 3) the import folder is scanned
    // once per importer, or (kind 4) the named item file is loaded. With reset the cache goes first.
    JobItem* findTemplate(int code, const char* text, int lookupKind, bool reset);
    // A template loaded from the item file, or the cached one of the same key.
    JobItem* loadTemplate(const char* path, int lookupKind);

    // The items of an older part file's item file (".out"), read through the legacy item source, converted
    // where their template is found and appended to list; those that fail keep item type 0. Answers how
    // many were appended.
    int importLegacyItems(const char* path, DynPtrArray<JobItem>& list, ImportStatus* statusBox);
    // An older item (category bits, no item object) made from its template by pattern number, its
    // dimensions handed to the item object; 1 when it did. A refusal puts the item back as it was.
    int convertLegacyItem(JobItem& item);

    // Whether the last import found a job header section (it named the job).
    bool readHeader() const { return headerRead; }

    DynPtrArray<JobItem> templates;       // owning, in load order
    String catalogueFolder;               // the import folder of the last scan; empty: none registered
    MeasureItemFiles measureItemFiles;

private:
    // The item sections of a file, in file order, and how their conversion went.
    struct ReadSections {
        std::vector<std::unique_ptr<JobItem>> items;
        std::vector<const JobItem*> converted;
        int failed = 0;
        String failures;   // each failed item and why, one a line
    };
    void readItemSections(TaggedTextReader& reader, ImportStatus* statusBox, ReadSections& read);
    // Which items failed to convert, and which name a gauge their material lacks.
    void tellOutcome(const ReadSections& read, int added) const;
    bool keyMatches(JobItem& candidate, int code, const char* text, int lookupKind) const;
    double takeGaugeRange(const JobItem& item);

    int problem = 0;                      // the dictionary number of the last conversion's failure
    int scanState = 0;                    // 0 not scanned, 1 scanned a folder, 2 no folder was registered
    bool headerRead = false;
    // The gauge ranges read for items not yet converted.
    std::vector<std::pair<const JobItem*, double>> gaugeRanges;
};
