#pragma once
// What a job is besides its items and sheets: where its file lies and what it is called, its addresses,
// reference texts and dates, the NC number ranges of its sheets, its estimate number, its custom fields and
// status steps, and the project settings that the jobs of one project folder share (kept in the folder's
// "Project.brx", guarded by "PROJECT.LOK"). Estimate numbers come from "ESTIMATE.INI" in the database
// folder, guarded by "ESTIMATE.LOK".

#include "database/Address.h"
#include "foundation/Archive.h"
#include "foundation/CursorList.h"
#include "foundation/DateTime.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"
#include "jobs/DatedRecord.h"
#include "tables/materials/CustomFields.h"

#include <windows.h>

#include <cstdint>

class File;

class JobHeader : public Persistent {
public:
    static constexpr int32_t TypeId = 1300996;
    static constexpr const char* ProjectFileName = "Project.brx";

    explicit JobHeader(const char* projectFolder = nullptr);
    JobHeader(const JobHeader& other);
    JobHeader& operator=(const JobHeader&) = delete;
    // Releases the project lock at every level and the estimate lock.
    ~JobHeader() override;

    int32_t typeId() const override { return TypeId; }
    // Writes the legacy fields empty; on reading converts the texts an older header kept in them.
    int io(Archive& archive) override;

    // Everything but the custom fields, the locks and the project folder.
    void assign(const JobHeader& other);
    JobHeader* duplicate() const { return new JobHeader(*this); }
    void clear();

    // --- path rules
    // Takes the job's folders, name and archive flag from a path; a ".JOT" path keeps the archive flag and
    // the stored path (a template is never the job's own file).
    void setName(const char* newPath);
    static String joinPath(const char* folder, const char* area, const char* jobName);
    static String buildPath(const char* folder, const char* area, const char* jobName, int archiveFlag);
    String projectAreaPart(int index) const;
    // Refused while the project record is locked.
    int setProjectFolder(const char* folder);
    String lockExtension() const { return String(archive ? ".ELK" : ".BXK"); }
    String lockPath() const;
    // The file name (with extension) of path.
    String fileName() const;

    // Custom fields from the database's header field definitions: all new, or brought in step.
    void syncCustomFields(bool createAll);

    // --- NC ranges: the aligned last number ends the group of ncStep numbers that holds ncLast.
    int ncLastAligned() const { return LastAligned(ncLast, ncStep); }
    int ncCount() const { return ncLastAligned() - ncFirst + 1; }
    int ncSpare() const { return ncCount() == 0 ? 0 : ncLastAligned() - ncLast; }
    int ncFirstGroup() const;
    int latheLastAligned() const { return LastAligned(latheLast, latheStep); }
    int latheCount() const { return latheLastAligned() - latheFirst + 1; }
    int latheSpare() const { return latheCount() == 0 ? 0 : latheLastAligned() - latheLast; }

    // --- project record
    int readProjectRecord(bool strict);
    // Only while the project lock is held and the project folder exists.
    int writeProjectRecord();
    int lockProject(HWND window);
    int unlockProject();
    void takeProjectSettings(const JobHeader& other);
    void takeProjectRestriction(const JobHeader& other);
    int sameProjectSettings(const JobHeader& other) const;
    int isSpecificationAllowed(const char* specification) const;

    // --- estimate numbers: taken under the lock, which stays held until released.
    int releaseEstimateNumber(bool store);
    int takeEstimateNumber(HWND window);

    File* projectLock = nullptr;        // owned
    File* estimateLock = nullptr;       // owned
    String baseFolder;                  // the PROJECT folder, or the file's own folder outside it
    String projectArea;                 // below the PROJECT folder, '/' between levels, no trailing '/'
    String name;                        // the file's base name
    String path;                        // not stored: built from the three above
    String auxText1;
    int32_t auxValues[5] = {};
    int32_t archive = 0;                // 1 for an archive job (".ESJ")
    DynPtrArray<String> projectAreaParts;   // owning
    int32_t ncFirst = 1;
    int32_t ncLast = 0;
    int32_t ncStep = 1;
    int32_t latheFirst = 1;
    int32_t latheLast = 0;
    int32_t latheStep = 1;
    DateTime date;
    DateTime secondDate;
    String userName;
    String process;                     // the tagged-text import's PROCESS, JOB_REFERENCE, FIELD1, FIELD2
    String reference;
    String jobField1;
    String jobField2;
    String auxText2;
    String auxText3;
    int32_t colour = 0xFFFFFF;
    Address companyAddress;
    Address secondAddress;
    CustomFieldValues customFields;
    int32_t estimateNumber = 0;
    String auxText4;
    String projectFolder;               // with its trailing '/'
    int32_t restrictSpecifications = 0;
    DynPtrArray<String> allowedSpecifications;   // owning
    String projectNote;
    String projectText;
    Address customerAddress;
    int32_t projectLockCount = 0;
    CursorList<DatedRecord> datedRecords;

private:
    static int LastAligned(int last, int step) { return step < 2 ? last : last + step - (last % step) - 1; }
    void rebuildAreaParts();
};

// Takes the next estimate number into the header under the lock of "ESTIMATE.INI"; 0 (and the number 0)
// when the header already holds that lock or the lock could not be had.
int NextEstimateNumber(JobHeader& header, HWND window);
