/*
 * Plugs the sheet windows into the frame's window service by storing a function in each entry, so
 * that callers can open and drive them through the general MdiChild type. Entries that are handed
 * an open window find its concrete class with dynamic_cast and do nothing, or answer null or
 * false, when it is of another kind. The entries have to be filled before the frame calls them.
 */
#include "windows/sheets/FrameSheetWindows.h"

#include "frame/FrameWindows.h"
#include "framework/MdiFrame.h"
#include "windows/sheets/NDetailWindow.h"
#include "windows/sheets/NcProgramWindow.h"
#include "windows/sheets/RDetailWindow.h"
#include "nesting/RemnantRecord.h"
#include "nesting/Sheet.h"
#include "windows/sheets/RemnantLibraryWindow.h"

void InstallFrameSheetWindows()
{
    FrameWindowService& service = TheFrameWindowService();
    service.openRemnantLibrary = [](MdiClient* client, const char* title) -> MdiChild* {
        return new RemnantLibraryWindow(client, title);
    };
    service.openRemnantWindow = [](MdiClient* client, Sheet* sheet, RemnantRecord* record,
                                   const char* path) -> MdiChild* {
        RemnantDocument document(sheet, path, 1);
        // The document takes the record over before the client is checked, so with a null client
        // the record is destroyed along with the document and the caller must not use it again. A
        // null record is replaced by a new default one.
        document.record.reset(record ? record : new RemnantRecord);
        if (!client)
            return nullptr;
        return new RDetailWindow(client, std::move(document));
    };
    service.showRemnantInWindow = [](MdiChild* window, Sheet* sheet, RemnantRecord* record, const char* path) {
        RemnantDocument document(sheet, path, 1);
        // Here too the record changes owner first: it is gone for the caller even when the window
        // turns out not to be an RDetailWindow and the answer is false.
        document.record.reset(record ? record : new RemnantRecord);
        auto* remnants = dynamic_cast<RDetailWindow*>(window);
        return remnants && remnants->open(std::move(document)) != 0;
    };
    service.openNcProgramWindow = [](MdiClient* client, const char* path, const Machine* machine) -> MdiChild* {
        if (!client)
            return nullptr;
        // The reader asks nothing of the machine it reads for; the table's record stays as it is.
        return new NcProgramWindow(client, const_cast<Machine*>(machine), path);
    };
    service.openSheetsWindow = [](MdiClient* client, NestOptions* options, Job* job, Sheet* sheet,
                                  Window* target) -> MdiChild* {
        if (!client)
            return nullptr;
        auto* window = new NDetailWindow(client, options, job, sheet);
        window->setRequestTarget(target);
        return window;
    };
    service.showSheetsWindowSheet = [](MdiChild* window, int index) {
        if (auto* sheets = dynamic_cast<NDetailWindow*>(window))
            sheets->showSheet(index);
    };
    service.sheetsWindowSheet = [](MdiChild* window) -> Sheet* {
        auto* sheets = dynamic_cast<NDetailWindow*>(window);
        return sheets ? sheets->currentSheet() : nullptr;
    };
    service.refreshSheetsWindow = [](MdiChild* window, int full) {
        if (auto* sheets = dynamic_cast<NDetailWindow*>(window))
            sheets->refresh(full);
    };
    service.putDownSheetsWindowSelection = [](MdiChild* window) {
        if (auto* sheets = dynamic_cast<NDetailWindow*>(window))
            sheets->putDownSelection();
    };
    service.sheetsWindowVersionText = [] { return NDetailWindow::versionText(); };
}

void RegisterSheetWindowClasses()
{
    RegisterRemnantLibraryClasses();
}
