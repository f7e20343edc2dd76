#pragma once
// The records by which document windows ask the main frame for a job-level action: a request code and the
// argument fields of that code, delivered to the frame's request target (its MDI client) as message
// 32779 with the code as first and the record as second parameter. The frame's handler acts on the code
// and deletes the record.
//
// Every record enters a per-process set of live requests when it is made and leaves it when it is
// destroyed, so that the handler can refuse a pointer that some other process posted.
//
// Only the records the part editor sends are here so far; the other codes join this header as the windows
// that send them land.

#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

#include <cstdint>

class JobItem;
class Window;

// The message that carries a request to the frame's request target.
constexpr unsigned MsgFrameRequest = 32779;

class FrameRequest {
public:
    explicit FrameRequest(int32_t code);
    virtual ~FrameRequest();
    FrameRequest(const FrameRequest&) = delete;
    FrameRequest& operator=(const FrameRequest&) = delete;

    // Whether the pointer is a request of this process that still exists.
    static bool isLive(const FrameRequest* request);

    int32_t code;   // 1 to 27; back to 0 when the record goes
};

// Code 1: the listed job items join the job (the job takes them).
class AddItemsRequest : public FrameRequest {
public:
    static constexpr int32_t Code = 1;
    AddItemsRequest() : FrameRequest(Code) {}

    DynPtrArray<JobItem> items{false};   // not owning
    int32_t showPages = 0;
    int32_t joinMode = 0;
    int32_t asOneCollection = 0;
    int32_t splitQuantities = 0;
    int32_t refreshAll = 0;
};

// Code 9: the listed item is written to the item file of the path (several items: into the folder of the
// path). The frame answers how many files it wrote; 0 means nothing was written.
class SaveItemsRequest : public FrameRequest {
public:
    static constexpr int32_t Code = 9;
    SaveItemsRequest() : FrameRequest(Code) {}

    DynPtrArray<JobItem> items{false};   // not owning
    String path;
    int32_t askOverwrite = 0;            // ask for a file name (the editor's ask flag) before writing
    int32_t writePicture = 0;            // the editor passes its confirm flag here
};

// Code 25: the item windows show the listed item again.
class RefreshItemsRequest : public FrameRequest {
public:
    static constexpr int32_t Code = 25;
    explicit RefreshItemsRequest(JobItem* item);

    DynPtrArray<JobItem> items{false};   // not owning
};

// Sends the request synchronously to the target and answers the frame's answer. The frame deletes the
// record; without a target window nobody receives it, so it is deleted here and the answer is 0.
intptr_t SendFrameRequest(Window* target, FrameRequest* request);
