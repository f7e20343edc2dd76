#pragma once
// The job window's stored view: its chosen record columns, four view values and the window's normal
// rectangle ("jobb.brx" in the working folder), and one row of the window's file list.

#include "controls/ListView.h"
#include "database/SelectionSet.h"
#include "foundation/Archive.h"
#include "foundation/DateTime.h"
#include "foundation/String.h"

#include <cstdint>

class Job;

class JobListSettings : public Persistent {
public:
    static constexpr int32_t TypeId = 1065025;
    static constexpr int32_t FileType = 1;
    static constexpr const char* FileName = "jobb.brx";

    JobListSettings() = default;
    JobListSettings(const JobListSettings&) = delete;
    JobListSettings& operator=(const JobListSettings&) = delete;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    // "jobb.brx" in the working folder.
    static String defaultPath();
    // Errors stay silent: a missing or damaged file leaves the defaults, with the columns rebuilt.
    bool load(const char* path);
    bool save(const char* path);

    int32_t viewValues[4] = {3, 1, 1, 0};   // the last is the maximized flag
    // The window's normal place in screen pixels (left, top, right, bottom); all 0 for none. Older files
    // kept a date in these 16 bytes, which reads as a place on no screen.
    int32_t windowRect[4] = {0, 0, 0, 0};
    SelectionSet columns;
};

// Kinds of a job file by its extension.
enum : int { JobFileJob = 0, JobFileArchive = 1, JobFileTemplate = 2 };
// ".ESJ" an archive job, ".JOT" a template, anything else a job; any case.
int JobFileKind(const char* path);

class JobFileItem : public ListViewItem {
public:
    JobFileItem(ListView* owner, const char* path);
    ~JobFileItem() override;

    String path;
    int kind;
    DateTime date;
    Job* job = nullptr;   // owned; loaded on demand
};

void RegisterJobListClasses();
