#pragma once
// What the job needs of its nested sheets. The sheet itself lives with nesting, above the jobs; it
// implements this interface, and the job holds, stores and asks its sheets only through it.

#include "foundation/Archive.h"
#include "foundation/String.h"

#include <cstdint>

class DatabaseMerger;
class Job;

class JobSheet : public Persistent {
public:
    // Before the job is written (numbers, names and part lists made current, the placed parts' places in
    // the job noted); 1 when done.
    virtual int prepareForSave(const Job& job) = 0;
    // After the job was read, with the file's type id (older files are converted here); 1 when done.
    virtual int afterRead(Job& job, int fileTypeId) = 0;
    // Every record reference of the sheet passed through the merger.
    virtual void remapRecords(DatabaseMerger& merger) = 0;
    // How many of this sheet the job cuts.
    virtual int count() const = 0;
    // 1 for a stock sheet, 8 for a sheet the sorting names by number; nesting's own words otherwise.
    virtual int kindWord() const = 0;
    // The machines that hold an NC program of this sheet, by name.
    virtual int ncProgramCount() const = 0;
    virtual String ncProgramMachine(int index) const = 0;
    virtual void removeNcProgram(int index) = 0;
    // Every NC program is gone: the sheet's NC name starts afresh.
    virtual void resetNcName() = 0;
    virtual int ncNumber() const = 0;
    virtual void setNcNumber(int number) = 0;
    // The sheet's name, the base of its NC file names.
    virtual String sheetName() const = 0;
    // The outline part's name; empty without an outline part.
    virtual String outlineName() const = 0;
    virtual void setName(const char* text, int number) = 0;
    // The use-counted list of the parts placed on the sheet.
    virtual int acquirePartList(int mode) = 0;
    virtual void releasePartList() = 0;
    // 1 while a window or a printout holds that list.
    virtual int partListHeld() const = 0;
    // Sort keys of the nesting options (45 the stored order key); the answer compares like strcmp.
    virtual int compareByKey(const JobSheet& other, int key) const = 0;

    int32_t sourceIndex = -1;    // the merged job header it came from; -1 none
    int32_t startOffset = 0;     // the running count of the sheets before it
};
