/*
 * Carries a request record to the main frame as a window message and runs it there.
 * DeferredRequest packs the record's pointer and code into the message; DispatchFrameRequest
 * unpacks them, checks the record against the live requests and its own code, calls the matching
 * action and deletes the record. From the moment a live record is dispatched under a nonzero code,
 * it belongs to the dispatch.
 */
#include "frame/DeferredRequest.h"

#include "framework/Window.h"

#include <cstdio>

// The code is copied from the record, so the two agree when the message is made. A null request
// travels as code 0, which the dispatch answers with 1 and no action.
DeferredRequest::DeferredRequest(Window* senderWindow, FrameRequest* request)
    : sender(senderWindow ? senderWindow->handle() : nullptr), argument(request), code(request ? request->code : 0)
{
}

WindowMessage DeferredRequest::message() const
{
    return WindowMessage(sender, reinterpret_cast<LPARAM>(argument), static_cast<WPARAM>(code), messageId);
}

// Lists the same codes as the switch in DispatchFrameRequest, which does not call this function; a
// code given an action there must be added here too. Code 0 and unknown codes answer true.
bool RequestCodeWithoutAction(int32_t code)
{
    switch (code) {
    case AddItemsRequest::Code:
    case AddItemFilesRequest::Code:
    case EditItemsRequest::Code:
    case EditItemPartRequest::Code:
    case OpenItemRequest::Code:
    case RemoveItemsRequest::Code:
    case SaveItemsRequest::Code:
    case ImportPartsRequest::Code:
    case ExportPartsDxfRequest::Code:
    case WriteSheetsNcRequest::Code:
    case ShowCatalogueFolderRequest::Code:
    case AutoNestRequest::Code:
    case ExportSelectionRequest::Code:
    case ReplaceItemRequest::Code:
    case PrintReportsRequest::Code:
    case DeleteNcFilesRequest::Code:
    case AutoNestQueryRequest::Code:
    case RefreshItemsRequest::Code:
    case ShowNcProgramRequest::Code:
    case ShowSheetRequest::Code:
    case DeleteSheetsRequest::Code:
    case ClearSheetsRequest::Code:
    case CreateRemnantsRequest::Code:
    case SheetDialogRequest::Code:
    case ShowRemnantRequest::Code:
    case TakePartsOffRequest::Code:
        return false;
    default:
        return true;
    }
}

namespace {

// A foreign pointer says something is posting to the frame that should not; once is enough to notice.
void ReportForeignRequest(int32_t code)
{
    // One flag serves every code and both callers, so after the first report a later one stays
    // silent even for another code.
    static bool reported = false;
    if (reported)
        return;
    reported = true;
    std::fprintf(stderr, "frame request %d ignored: its record is not one of this program's\n", int(code));
}

// The cast is unchecked: it holds only inside a case whose code the record itself carries, and
// never for a null request.
template <class Request> Request& As(FrameRequest* request)
{
    return *static_cast<Request*>(request);
}

} // namespace

intptr_t DispatchFrameRequest(FrameRequestActions& actions, const WindowMessage& message)
{
    const int32_t code = static_cast<int32_t>(message.wParam);
    FrameRequest* request = reinterpret_cast<FrameRequest*>(message.lParam);
    // Leaves before the pointer is looked at, so whatever came with code 0 is neither checked nor
    // deleted.
    if (code == 0)
        return 1;
    // This test must stay ahead of any read through the pointer: request->code below is touched
    // only once the record is known to be live.
    if (request && !FrameRequest::isLive(request)) {
        ReportForeignRequest(code);
        return 0;
    }
    // The record's own code decides its class: a message whose code disagrees is not acted on.
    const bool matches = request ? request->code == code : code == AutoNestQueryRequest::Code;
    // Stays 1 for actions whose own answer is dropped: removeItems may return a count, yet the
    // sender gets 1. Codes without a case and mismatched codes answer 1 as well.
    intptr_t result = 1;
    if (matches) {
        switch (code) {
        case AddItemsRequest::Code: actions.addItems(As<AddItemsRequest>(request)); break;
        case AddItemFilesRequest::Code: actions.addItemFiles(As<AddItemFilesRequest>(request)); break;
        case EditItemsRequest::Code:
            // An empty list answers 0 without reaching the action, unlike the refresh request
            // below, which skips its action and still answers 1.
            result = As<EditItemsRequest>(request).items.count() > 0 ? actions.editItems(As<EditItemsRequest>(request)) : 0;
            break;
        case EditItemPartRequest::Code: actions.editItemPart(As<EditItemPartRequest>(request)); break;
        case OpenItemRequest::Code: actions.openItem(As<OpenItemRequest>(request)); break;
        case RemoveItemsRequest::Code: actions.removeItems(As<RemoveItemsRequest>(request)); break;
        case SaveItemsRequest::Code: result = actions.saveItems(As<SaveItemsRequest>(request)); break;
        case ImportPartsRequest::Code: actions.importParts(As<ImportPartsRequest>(request)); break;
        case ExportPartsDxfRequest::Code: actions.exportPartsDxf(As<ExportPartsDxfRequest>(request)); break;
        case ExportSelectionRequest::Code: actions.exportSelection(As<ExportSelectionRequest>(request)); break;
        case ReplaceItemRequest::Code: actions.replaceItem(As<ReplaceItemRequest>(request)); break;
        case WriteSheetsNcRequest::Code: actions.writeSheetsNc(As<WriteSheetsNcRequest>(request)); break;
        case ShowCatalogueFolderRequest::Code:
            actions.showCatalogueFolder(As<ShowCatalogueFolderRequest>(request));
            break;
        case AutoNestRequest::Code: actions.runAutoNest(As<AutoNestRequest>(request)); break;
        case PrintReportsRequest::Code: actions.printReports(As<PrintReportsRequest>(request)); break;
        case DeleteNcFilesRequest::Code: actions.deleteSheetNcFiles(As<DeleteNcFilesRequest>(request)); break;
        // The one case that may run with a null request, so it must not use As.
        case AutoNestQueryRequest::Code: result = actions.isAutoNestRunning(); break;
        case ShowNcProgramRequest::Code: actions.showNcProgram(As<ShowNcProgramRequest>(request)); break;
        case ShowSheetRequest::Code: actions.showSheet(As<ShowSheetRequest>(request)); break;
        case DeleteSheetsRequest::Code: actions.deleteSheets(As<DeleteSheetsRequest>(request)); break;
        case ClearSheetsRequest::Code: actions.clearSheets(As<ClearSheetsRequest>(request)); break;
        case CreateRemnantsRequest::Code: actions.createRemnants(As<CreateRemnantsRequest>(request)); break;
        case SheetDialogRequest::Code: actions.showSheetDialog(As<SheetDialogRequest>(request)); break;
        case ShowRemnantRequest::Code: actions.showRemnant(As<ShowRemnantRequest>(request)); break;
        case TakePartsOffRequest::Code: result = actions.takePartsOff(As<TakePartsOffRequest>(request)); break;
        case RefreshItemsRequest::Code:
            if (As<RefreshItemsRequest>(request).items.count() > 0)
                actions.refreshItemWindows(As<RefreshItemsRequest>(request));
            break;
        default: break;
        }
    } else if (request) {
        // A live record of code 7 sent under code 5 ends here: nothing runs, but it is still
        // deleted below. A missing record is passed over without a report.
        ReportForeignRequest(code);
    }
    // Comes after the switch because the actions work on the record by reference; none may delete
    // it or keep that reference. For a null request the delete does nothing.
    delete request;
    return result;
}
