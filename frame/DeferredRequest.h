#pragma once
// A request on its way to the main frame, and the frame's side of it: which action each request code runs
// and who deletes the record. The frame acts only on records of this process that still exist (the set of
// live requests); a pointer that any other program could have posted is neither used nor deleted.

#include "foundation/MessageTarget.h"
#include "frame/FrameRequest.h"

#include <cstdint>

class Window;

// The message as it travels: the sender's window, the record, its code and the request message.
struct DeferredRequest {
    DeferredRequest(Window* sender, FrameRequest* argument);
    // The same four words as the received message's record.
    WindowMessage message() const;

    HWND sender = nullptr;
    FrameRequest* argument = nullptr;
    int32_t code = 0;
    unsigned messageId = MsgFrameRequest;
};

// The actions the requests reach, one per code that has one; the frame is the one real implementation.
// Each receives the record, whose fields it reads; the dispatch deletes the record afterwards.
class FrameRequestActions {
public:
    virtual ~FrameRequestActions() = default;
    virtual int addItems(AddItemsRequest& request) = 0;                  // 1
    virtual int addItemFiles(AddItemFilesRequest& request) = 0;          // 2
    virtual int editItems(EditItemsRequest& request) = 0;                // 3
    virtual int editItemPart(EditItemPartRequest& request) = 0;          // 4
    virtual int openItem(OpenItemRequest& request) = 0;                  // 5
    virtual int removeItems(RemoveItemsRequest& request) = 0;            // 7
    // One item: 1 when its file was written; several: how many were.
    virtual int saveItems(SaveItemsRequest& request) = 0;                // 9
    virtual int importParts(ImportPartsRequest& request) = 0;            // 11
    virtual int exportPartsDxf(ExportPartsDxfRequest& request) = 0;      // 14
    virtual int writeSheetsNc(WriteSheetsNcRequest& request) = 0;        // 16
    virtual int showCatalogueFolder(ShowCatalogueFolderRequest& request) = 0;  // 18
    virtual int runAutoNest(AutoNestRequest& request) = 0;               // 19
    virtual int exportSelection(ExportSelectionRequest& request) = 0;    // 20
    virtual int replaceItem(ReplaceItemRequest& request) = 0;            // 21
    virtual int printReports(PrintReportsRequest& request) = 0;          // 22
    virtual int deleteSheetNcFiles(DeleteNcFilesRequest& request) = 0;   // 23
    virtual int isAutoNestRunning() = 0;                                 // 24
    virtual int refreshItemWindows(RefreshItemsRequest& request) = 0;    // 25
    virtual int showNcProgram(ShowNcProgramRequest& request) = 0;        // 13
    virtual int showSheet(ShowSheetRequest& request) = 0;                // 6
    virtual int deleteSheets(DeleteSheetsRequest& request) = 0;          // 8
    virtual int clearSheets(ClearSheetsRequest& request) = 0;            // 10
    virtual int createRemnants(CreateRemnantsRequest& request) = 0;      // 12
    virtual int showSheetDialog(SheetDialogRequest& request) = 0;        // 27
    virtual int showRemnant(ShowRemnantRequest& request) = 0;            // 26
    virtual int takePartsOff(TakePartsOffRequest& request) = 0;          // 28
};

// The codes that reach no action yet (besides 15 and 17, which never have one): their records are deleted
// unread. Each later piece of the frame takes its codes off this list.
bool RequestCodeWithoutAction(int32_t code);

// Runs the action of the message's code with its record and deletes the record (never for code 0). Answers
// 1, or the action's answer for codes 3, 9, 24 and 28; a record that is not a live request answers 0 and stays
// untouched.
intptr_t DispatchFrameRequest(FrameRequestActions& actions, const WindowMessage& message);
