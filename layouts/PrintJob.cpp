#include "layouts/PrintJob.h"

#include "framework/Application.h"
#include "framework/MessageBox.h"
#include "layouts/PagePanel.h"
#include "layouts/PrinterDC.h"

#include <windows.h>

PrintSpooler& PrintSpooler::system()
{
    static PrintSpooler spooler;
    return spooler;
}

// ---- stand-in dialog

StandInDialog::StandInDialog(Window* parent, const ResourceRef& dialogTemplate) : Dialog(parent, dialogTemplate, 0, 1) {}

int StandInDialog::onCancel()
{
    cancelled = true;
    return Dialog::onCancel();
}

void StandInDialog::showPage(int, int, int) {}
void StandInDialog::showCopy(int, int) {}
void StandInDialog::showDocument(const char*) {}

IntRect StandInDialog::normalRect(HWND h, int& show)
{
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    GetWindowPlacement(h, &placement);
    show = placement.showCmd == SW_SHOWMINIMIZED ? SW_SHOWMINIMIZED
         : placement.showCmd == SW_SHOWMAXIMIZED ? SW_SHOWMAXIMIZED
                                                 : SW_SHOW;
    const RECT& r = placement.rcNormalPosition;
    return IntRect(r.left, r.top, r.right, r.bottom);
}

void StandInDialog::standIn(Window* w)
{
    if (!w || !w->handle() || !handle())
        return;
    savedRect = normalRect(w->handle(), savedShow);
    MoveWindow(handle(), savedRect.left, savedRect.top, savedRect.width(), savedRect.height(), TRUE);
    ShowWindow(handle(), savedShow);
    SetActiveWindow(handle());
    // Out of sight with no size: the window keeps existing for whoever holds it.
    ShowWindow(w->handle(), SW_HIDE);
    ShowWindow(w->handle(), SW_SHOWNORMAL);
    MoveWindow(w->handle(), -200, -100, 0, 0, TRUE);
}

void StandInDialog::standDown(Window* w)
{
    if (savedShow == 0)
        return;
    // A dialog the user moved or resized hands that place back; the window comes back as it was shown
    // (maximised stays maximised even where the dialog itself could not be).
    if (handle()) {
        int dialogShow = 0;
        savedRect = normalRect(handle(), dialogShow);
    }
    if (w && w->handle()) {
        ShowWindow(w->handle(), SW_HIDE);
        MoveWindow(w->handle(), savedRect.left, savedRect.top, savedRect.width(), savedRect.height(), FALSE);
        ShowWindow(w->handle(), savedShow);
        SetActiveWindow(w->handle());
    }
    if (handle())
        ShowWindow(handle(), SW_HIDE);
    savedShow = 0;
}

// ---- progress dialog

PrintProgressDialog::PrintProgressDialog(Window* parent) : StandInDialog(parent, ResourceRef(TemplateId)) {}

int PrintProgressDialog::onCancel()
{
    StandInDialog::onCancel();
    return 1;
}

void PrintProgressDialog::showPage(int first, int last, int page)
{
    String text;
    text.format("Page %i of %i", page - first + 1, last - first + 1);
    if (handle())
        SetDlgItemTextA(handle(), ItemPage, text.c_str());
}

void PrintProgressDialog::showCopy(int copies, int copy)
{
    String text;
    text.format("Copy %i of %i", copy, copies);
    if (handle())
        SetDlgItemTextA(handle(), ItemCopy, text.c_str());
}

void PrintProgressDialog::showDocument(const char* name)
{
    if (handle())
        SetDlgItemTextA(handle(), ItemDocument, name ? name : "");
}

// ---- print job

namespace {

// Wine's spooler writes a print-to-file document over an existing file from its start without cutting it,
// so a shorter document kept the old one's tail and could not be read. Windows makes the file anew; so do
// we, for a file on disk only (the output may name a port).
void EmptyOutputFile(const char* path)
{
    if (!path || !*path)
        return;
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    if (GetFileType(file) == FILE_TYPE_DISK)
        SetEndOfFile(file);
    CloseHandle(file);
}

} // namespace


PrintJob::PrintJob(PagePanel* panel, PrinterDC* printer, const char* docName, StandInDialog* progress,
                   PrintSpooler* spooler)
    : docName(docName && *docName ? docName : "Printing..."), panel(panel), progressDialog(progress),
      printer(printer), spooler(spooler ? spooler : &PrintSpooler::system())
{
    if (Application* app = TheApp())
        app->printJobs.insertAt(this, -1);
    if (panel && panel->handle()) {
        panelWasEnabled = IsWindowEnabled(panel->handle()) != 0;
        EnableWindow(panel->handle(), FALSE);
    }
    if (panel)
        outputFile = panel->outputFile;
    docInfo.cbSize = sizeof docInfo;
    docInfo.lpszDocName = this->docName.c_str();
    docInfo.lpszOutput = outputFile.isEmpty() ? nullptr : outputFile.c_str();
    if (HDC dc = deviceHandle()) {
        if (this->spooler->setAbortProc(dc, PrintAbortProc) == SP_ERROR) {
            MessageAnswer answer;
            ShowMessageBox(answer, nullptr, "Error Setting up Print Abort Proc", "Print Problem",
                           MB_OK | MB_ICONINFORMATION);
        }
    }
}

PrintJob::~PrintJob()
{
    if (pageOpen && panel) {
        panel->popDrawContext();
        panel->invalidate(nullptr, true);
    }
    if (Application* app = TheApp())
        app->printJobs.removeValue(this);
    if (panel && panel->handle() && panelWasEnabled)
        EnableWindow(panel->handle(), TRUE);
}

HDC PrintJob::deviceHandle() const
{
    return printer ? printer->hdc() : nullptr;
}

bool PrintJob::isCancelled() const
{
    return progressDialog && progressDialog->cancelled;
}

int PrintJob::run()
{
    HDC dc = deviceHandle();
    if (!dc || !panel)
        return 0;
    if (progressDialog)
        progressDialog->cancelled = false;
    if (lastPage < firstPage)
        lastPage = firstPage;
    EmptyOutputFile(outputFile.c_str());
    // A document the spooler refuses is never drawn into, and the caller hears of it.
    printing = spooler->startDoc(dc, docInfo) > 0;
    if (!printing) {
        // The owner still hears that the run is over.
        panel->printingFinished();
        return 0;
    }
    if (progressDialog)
        progressDialog->showDocument(docName.c_str());
    for (int copy = 1; printing && !isCancelled() && copy <= copies; ++copy) {
        if (progressDialog)
            progressDialog->showCopy(copies, copy);
        for (int page = firstPage; printing && !isCancelled() && page <= lastPage; ++page) {
            if (spooler->startPage(dc) <= 0) {
                printing = false;
                break;
            }
            if (progressDialog)
                progressDialog->showPage(firstPage, lastPage, page);
            panel->pushDrawContext(printer);
            pageOpen = true;
            panel->printPage(page);
            panel->popDrawContext();
            pageOpen = false;
            // A page the driver cannot end leaves the rest undone, and the document is not handed on as whole.
            if (spooler->endPage(dc) <= 0)
                printing = false;
        }
    }
    const bool whole = printing && !isCancelled();
    if (whole)
        spooler->endDoc(dc);
    else {
        spooler->abortDoc(dc);
        // Wine's PostScript driver refuses every later document on a context whose document was aborted:
        // a fresh context keeps the next print (after a Cancel, say) working.
        printer->open(nullptr, false);
    }
    printing = false;
    panel->printingFinished();
    return whole ? 1 : 0;
}

BOOL CALLBACK PrintAbortProc(HDC dc, int)
{
    Application* app = TheApp();
    PrintJob* job = nullptr;
    if (app)
        for (PrintJob* running : app->printJobs)
            if (running && running->deviceHandle() == dc)
                job = running;
    StandInDialog* dialog = job ? job->dialog() : nullptr;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // The program's end waits for the main loop, after the document.
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (dialog && dialog->handle() && IsDialogMessageA(dialog->handle(), &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return dialog && dialog->cancelled ? FALSE : TRUE;
}
