#pragma once
// What the main frame hands the part editor: the job item to edit, where it came from, how it goes back
// and what the editor shows first. A plain record copied by value; whoever builds it owns it. It sits
// here, beside the item window's request, so that the frame (below the editor) can build one.

#include "foundation/String.h"

#include <cstdint>

class Job;
class JobItem;
class ReportSettings;

class PartEditRequest {
public:
    // Discarding asks first when any of these close flags is set; 0x80 marks an item opened as new.
    static constexpr int32_t CloseFlagsThatAsk = 0x98;
    static constexpr int32_t CloseFlagNewItem = 0x80;

    PartEditRequest() = default;
    // Every other field zero or empty; the file name is asked for when saving to a file.
    PartEditRequest(JobItem* item, int32_t initialPart, ReportSettings* reportSettings);
    // The editor of the open job, with no item yet.
    static PartEditRequest forJob(Job* job, ReportSettings* reportSettings);
    void assign(const PartEditRequest& other) { *this = other; }

    // The request carries an item of its own that the editor may delete: a new item or a file's item.
    bool ownsItem() const { return addToJob != 0 || !fileName.isEmpty(); }

    JobItem* item = nullptr;            // not owned here; may be null
    String fileName;                    // the item file; empty for an item of the open job
    int32_t addToJob = 0;               // the item is new and joins the job when saved
    int32_t askFileName = 1;            // handed to the save-to-file request
    int32_t readOnly = 0;               // viewed only: never saved
    int32_t closeFlags = 0;
    int32_t initialMode = 0;            // 0 or 9 (drafting)
    int32_t initialPart = 0;
    Job* job = nullptr;                 // not owned; may be null
    ReportSettings* reportSettings = nullptr;   // not owned; read by printing
};
