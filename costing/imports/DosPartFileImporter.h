#pragma once
// Reads the binary part files of the older DOS programs (".prt", and the profile files ".PRF" that share
// their 35-byte records), one flat part per run, into job parts of job items. The job item of a part comes
// from the item file beside a ".prt" (".out" or ".itm"), found by the item number of the part's header
// record; a part without one goes to a default part item.
//
// A damaged file (a record cut short, a part that claims more records than the file holds, a part started
// inside a part, a contour ended outside one) is told once; the part being read is dropped whole and the
// file is closed, so no later run reads on from a place that cannot be trusted.

#include "costing/imports/LegacyItemFiles.h"
#include "foundation/DynPtrArray.h"
#include "foundation/File.h"
#include "foundation/String.h"

#include <cstdint>
#include <memory>
#include <vector>

class JobItem;
class PartOutlineBuilder;
class PathElement;

// A new part job item (pattern 998, category 1) named from the path: material and gauge -1, quantity, cut
// type and blanks 1. The default item of the part files, and the item of the part import's rectangles.
JobItem* NewPartJobItem(const char* path);

class DosPartFileImporter {
public:
    static constexpr int RecordSize = 35;

    DosPartFileImporter(const char* path, bool reportMissing);
    ~DosPartFileImporter();
    DosPartFileImporter(const DosPartFileImporter&) = delete;
    DosPartFileImporter& operator=(const DosPartFileImporter&) = delete;

    // Reads the next part: 1 when it joined a job item; 0 at the end of the file, after a fault, or when no
    // part or item came out. With describeOnly the header's material is not resolved; the description
    // names it and its gauge instead.
    int run(bool describeOnly);

    int32_t fileSize() const { return file.size(); }
    int32_t filePosition() const { return file.position(); }
    bool isOpen() const { return file.isOpen(); }
    const String& description() const { return describedText; }
    // The job items made so far, by item number (-1 for default items). The caller takes them (setting
    // the slots to null) after the last run; those left are deleted with the importer.
    DynPtrArray<JobItem>& items() { return loadedItems; }
    const std::vector<int>& itemNumbers() const { return loadedNumbers; }
    // The rotation (0 or 90) and grain flag of the last part read.
    int lastRotation() const { return rotation; }
    int lastGrain() const { return grain; }

private:
    struct Record;

    // One part, as run reads it; run reads on past a part that came out empty.
    int runPart(bool describeOnly);
    JobItem* itemForNumber(int number);
    JobItem* makeDefaultItem();
    void readHeaderRecord(const Record& record, bool describeOnly);
    void runCommand(const Record& record);
    void annotate(const Record& record, PathElement* element);
    // The record fault box; closes the file.
    void recordError(const char* text);

    File file;
    String filePath;
    bool isPrt = false;
    std::unique_ptr<TaggedPartFileReader> taggedItems;
    std::unique_ptr<ItmFileReader> recordItems;
    String folderText;
    String baseName;
    std::vector<int> loadedNumbers;
    DynPtrArray<JobItem> loadedItems{true};
    String describedText;
    int recordNumber = 0;            // of the file, from 1
    int partsRead = 0;
    std::vector<String> leftOut;     // the parts and records left out, told when the import ends

    // During a run.
    std::unique_ptr<PartOutlineBuilder> builder;
    int counter = 0;
    int declared = 0;
    int material = -1;
    int gauge = -1;
    int rotation = 0;
    int grain = 0;
    JobItem* currentItem = nullptr;   // one of loadedItems
    int driveSlipState = 2;
    int driveSlipToggle = 0;
};
