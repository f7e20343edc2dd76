#pragma once
// The records by which document windows ask the main frame for a job-level action: a request code and the
// argument fields of that code, delivered to the frame's request target (its MDI client) as message
// 32779 with the code as first and the record as second parameter. The frame's handler acts on the code
// and deletes the record.
//
// Every record enters a per-process set of live requests when it is made and leaves it when it is
// destroyed, so that the handler can refuse a pointer that some other process posted.
//
// One class per code, its fields in the order the frame's handler reads them. Lists hold objects of the job
// or of the sender and do not own them, except the path lists of codes 2 and 14. Indexes are 0-based
// positions in the job's item or sheet list when the request was made. Codes 15 and 17 have no record.

#include "foundation/CursorList.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

#include <cstdint>

class ItemFolder;
class JobItem;
class Machine;
class Sheet;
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
    // How many requests of this process exist now.
    static int liveCount();

    int32_t code;   // 1 to 28; back to 0 when the record goes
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

// Code 2: the item files join the job, in this order.
class AddItemFilesRequest : public FrameRequest {
public:
    static constexpr int32_t Code = 2;
    AddItemFilesRequest() : FrameRequest(Code) {}
    ~AddItemFilesRequest() override;

    DynPtrArray<String> paths{true};     // owning
};

// Code 3: the item properties of one job item (a list of exactly one) or of several.
class EditItemsRequest : public FrameRequest {
public:
    static constexpr int32_t Code = 3;
    EditItemsRequest() : FrameRequest(Code) {}

    DynPtrArray<JobItem> items{false};   // not owning
};

// Code 4: a job item of the job opens in the job item window, or its flat parts in the part editor.
class EditItemPartRequest : public FrameRequest {
public:
    static constexpr int32_t Code = 4;
    EditItemPartRequest(JobItem* item, int32_t target) : FrameRequest(Code), item(item), target(target) {}

    JobItem* item;                       // not owned
    int32_t target;                      // 1 the part editor, else the job item window (the list's mode)
};

// Code 5: an item opens for editing: a job item made by the sender (the frame takes it), or the item file
// of the path.
class OpenItemRequest : public FrameRequest {
public:
    static constexpr int32_t Code = 5;
    OpenItemRequest(JobItem* item, const char* path, int32_t fromCatalogue, int32_t partEditorOnly)
        : FrameRequest(Code), item(item), path(path), fromCatalogue(fromCatalogue), partEditorOnly(partEditorOnly)
    {
    }

    JobItem* item;                       // or null: the file of the path is read
    String path;                         // the item file, or the folder a new item is saved into
    int32_t fromCatalogue;               // the catalogue's open mode: 0 open, 1 a new item, 6 a loaded copy
    int32_t partEditorOnly;              // the catalogue's open flag: 1 opens the flat parts in the part editor
};

// Code 6: the sheet is shown in the nest detail window.
class ShowSheetRequest : public FrameRequest {
public:
    static constexpr int32_t Code = 6;
    explicit ShowSheetRequest(Sheet* sheet) : FrameRequest(Code), sheet(sheet) {}

    Sheet* sheet;                        // not owned; may be null
};

// Code 7: job items leave the job, or their removal is recorded in the current revision. One field decides
// which: a list view that means the revision must say whole = 0.
class RemoveItemsRequest : public FrameRequest {
public:
    static constexpr int32_t Code = 7;
    RemoveItemsRequest(int32_t whole, int32_t ask) : FrameRequest(Code), whole(whole), ask(ask) {}

    bool revisionRemoval() const { return whole == 0; }

    CursorList<int> rows;                // item indexes
    int32_t whole;                       // 1 deletes the items from the job; 0 records their removal
    int32_t ask;                         // the frame asks first (always 1 from the lists)
};

// Codes 8, 10 and 12 carry the sheet indexes of the selection.
class SheetRowsRequest : public FrameRequest {
public:
    CursorList<int> rows;                // sheet indexes

protected:
    explicit SheetRowsRequest(int32_t code) : FrameRequest(code) {}
};

// Code 8: the sheets are deleted after a question; their remnants go back to the store.
class DeleteSheetsRequest : public SheetRowsRequest {
public:
    static constexpr int32_t Code = 8;
    DeleteSheetsRequest() : SheetRowsRequest(Code) {}
};

// Code 10: the sheets are emptied after a question.
class ClearSheetsRequest : public SheetRowsRequest {
public:
    static constexpr int32_t Code = 10;
    ClearSheetsRequest() : SheetRowsRequest(Code) {}
};

// Code 12: each sheet becomes a stored remnant.
class CreateRemnantsRequest : public SheetRowsRequest {
public:
    static constexpr int32_t Code = 12;
    CreateRemnantsRequest() : SheetRowsRequest(Code) {}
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

// Code 11: the frame's part import, or one of its catalogue actions on a folder (the catalogue passes the
// action number as the kinds).
class ImportPartsRequest : public FrameRequest {
public:
    static constexpr int32_t Code = 11;
    ImportPartsRequest(const char* text, const char* folder, const char* name, int32_t addToJob, int32_t kinds)
        : FrameRequest(Code), text(text), folder(folder), name(name), addToJob(addToJob), kinds(kinds)
    {
    }

    String text;
    String folder;                       // the catalogue folder the action works in
    String name;
    DynPtrArray<JobItem> items{false};   // not owning
    int32_t addToJob;
    int32_t kinds;                       // bit set of part kinds; the catalogue's action (15, 16 or 32)
};

// Code 13: the NC file opens in the NC program window.
class ShowNcProgramRequest : public FrameRequest {
public:
    static constexpr int32_t Code = 13;
    ShowNcProgramRequest(const char* path, const Machine* machine) : FrameRequest(Code), path(path), machine(machine) {}

    String path;
    const Machine* machine;              // not owned
};

// Code 14: the flat parts go to DXF files: of the item files when paths are given, else of the job items.
class ExportPartsDxfRequest : public FrameRequest {
public:
    static constexpr int32_t Code = 14;
    ExportPartsDxfRequest() : FrameRequest(Code) {}
    ~ExportPartsDxfRequest() override;

    DynPtrArray<String> paths{true};     // owning
    DynPtrArray<JobItem> items{false};   // not owning
};

// Code 16: NC output for the sheets.
class WriteSheetsNcRequest : public FrameRequest {
public:
    static constexpr int32_t Code = 16;
    explicit WriteSheetsNcRequest(int32_t jobSheets) : FrameRequest(Code), jobSheets(jobSheets) {}

    DynPtrArray<Sheet> sheets{false};    // not owning
    int32_t jobSheets;
};

// Code 18: the catalogue view shows the item folder (sent, not posted).
class ShowCatalogueFolderRequest : public FrameRequest {
public:
    static constexpr int32_t Code = 18;
    ShowCatalogueFolderRequest(ItemFolder* folder, int32_t refreshFolders)
        : FrameRequest(Code), folder(folder), refreshFolders(refreshFolders)
    {
    }

    ItemFolder* folder;                  // not owned: the settings' folder
    int32_t refreshFolders;
};

// Code 19: AutoNest of the listed job items.
class AutoNestRequest : public FrameRequest {
public:
    static constexpr int32_t Code = 19;
    AutoNestRequest() : FrameRequest(Code) {}

    DynPtrArray<JobItem> items{false};   // not owning
};

// Code 20: the export window of the kind on the selection.
class ExportSelectionRequest : public FrameRequest {
public:
    static constexpr int32_t Code = 20;
    explicit ExportSelectionRequest(int32_t kind) : FrameRequest(Code), kind(kind) {}

    CursorList<int> rows;
    int32_t kind;                        // 0 job items, 2 sheets
};

// Code 21: a job item is replaced by a copy built from it (a changed quantity or measure).
class ReplaceItemRequest : public FrameRequest {
public:
    static constexpr int32_t Code = 21;
    ReplaceItemRequest(JobItem* oldItem, JobItem* newItem, int32_t flag)
        : FrameRequest(Code), oldItem(oldItem), newItem(newItem), flag(flag)
    {
    }

    JobItem* oldItem;                    // not owned: the job's
    JobItem* newItem;                    // not owned: the frame's handler decides where it goes
    int32_t flag;
};

// Code 22: the reports of the kind for the selection.
class PrintReportsRequest : public FrameRequest {
public:
    static constexpr int32_t Code = 22;
    PrintReportsRequest(int32_t selection, int32_t option, int32_t value)
        : FrameRequest(Code), selection(selection), option(option), value(value)
    {
    }

    int32_t selection;                   // 1 job items, 2 sheets
    int32_t option;                      // the frame passes the inverse on
    int32_t value;
    CursorList<int> rows;
};

// Code 23: the NC files of the sheets are deleted.
class DeleteNcFilesRequest : public FrameRequest {
public:
    static constexpr int32_t Code = 23;
    explicit DeleteNcFilesRequest(int32_t ask) : FrameRequest(Code), ask(ask) {}

    int32_t ask;                         // non-zero: the frame asks first
    CursorList<int> rows;                // sheet indexes
};

// Code 24: whether an AutoNest window is open (sent, not posted; the answer's bit 0).
class AutoNestQueryRequest : public FrameRequest {
public:
    static constexpr int32_t Code = 24;
    AutoNestQueryRequest() : FrameRequest(Code) {}
};

// Code 25: the item windows show the listed item again.
class RefreshItemsRequest : public FrameRequest {
public:
    static constexpr int32_t Code = 25;
    explicit RefreshItemsRequest(JobItem* item);

    DynPtrArray<JobItem> items{false};   // not owning
    int32_t activeOnly = 0;
};

// Code 26: the stored remnant of the path is shown.
class ShowRemnantRequest : public FrameRequest {
public:
    static constexpr int32_t Code = 26;
    explicit ShowRemnantRequest(const char* path) : FrameRequest(Code), path(path) {}

    String path;
};

// Code 27: the sheet dialog on the job.
class SheetDialogRequest : public FrameRequest {
public:
    static constexpr int32_t Code = 27;
    explicit SheetDialogRequest(int32_t flag) : FrameRequest(Code), flag(flag) {}

    DynPtrArray<Sheet> sheets{false};    // not owning
    int32_t flag;
};

// Code 28: a job item's pieces leave the sheets before a changed copy of its parts replaces them, after a
// question (sent, not posted; the answer 1 when none of its pieces is placed any longer).
class TakePartsOffRequest : public FrameRequest {
public:
    static constexpr int32_t Code = 28;
    explicit TakePartsOffRequest(JobItem* item) : FrameRequest(Code), item(item) {}

    JobItem* item;                       // not owned
};

// Sends the request synchronously to the target and answers the frame's answer. The frame deletes the
// record; without a target window nobody receives it, so it is deleted here and the answer is 0.
intptr_t SendFrameRequest(Window* target, FrameRequest* request);
// Posts the request to the target; the frame deletes it when it has carried it out. When it cannot be
// posted (no target window, a full queue) it is deleted here and the answer is false.
bool PostFrameRequest(Window* target, FrameRequest* request);
