#pragma once
// One print run of a page panel: the spooler's document and page loop over a range of pages and copies,
// the abort procedure that keeps the program answering while the driver works, and the dialogs that show
// the progress and carry the user's Cancel.

#include "foundation/IntGeometry.h"
#include "foundation/MessageTarget.h"
#include "foundation/String.h"
#include "framework/Dialog.h"

#include <windows.h>

class PagePanel;
class PrinterDC;

// The spooler's document calls. The run goes through this seam so that its order can be recorded and a
// refusal staged; the base class is the system's spooler.
class PrintSpooler {
public:
    virtual ~PrintSpooler() = default;
    virtual int startDoc(HDC dc, const DOCINFOA& info) { return StartDocA(dc, &info); }
    virtual int startPage(HDC dc) { return StartPage(dc); }
    virtual int endPage(HDC dc) { return EndPage(dc); }
    virtual int endDoc(HDC dc) { return EndDoc(dc); }
    virtual int abortDoc(HDC dc) { return AbortDoc(dc); }
    virtual int setAbortProc(HDC dc, ABORTPROC proc) { return SetAbortProc(dc, proc); }

    static PrintSpooler& system();
};

// A dialog that can take another window's place on screen and hand it back, and that carries a Cancel
// flag and three progress slots (the print progress dialog and the print dialog fill them).
class StandInDialog : public Dialog {
public:
    StandInDialog(Window* parent, const ResourceRef& dialogTemplate);

    // Sets cancelled; the dialog closes as any dialog's Cancel does.
    int onCancel() override;
    virtual void showPage(int first, int last, int page);
    virtual void showCopy(int copies, int copy);
    virtual void showDocument(const char* name);

    // Takes w's place and state (minimised, maximised or shown) and hides w out of sight.
    void standIn(Window* w);
    // Gives w the place the dialog has now (it may have been moved) and its state; nothing unless standing in.
    void standDown(Window* w);

    bool cancelled = false;
    IntRect savedRect;
    int savedShow = 0; // SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED or SW_SHOW; 0 while not standing in

private:
    static IntRect normalRect(HWND h, int& show);
};

// The document name, the copy and the page being printed, and Cancel.
class PrintProgressDialog : public StandInDialog {
public:
    static constexpr int TemplateId = 1002;
    enum : int { ItemPage = 1221, ItemCopy = 1222, ItemDocument = 1223 };

    explicit PrintProgressDialog(Window* parent);

    // Stays open: the run ends the document and then closes the dialog.
    int onCancel() override;
    void showPage(int first, int last, int page) override;
    void showCopy(int copies, int copy) override;
    void showDocument(const char* name) override;
};

class PrintJob : public MessageTarget {
public:
    // Registers the job with the application, disables the panel for input and installs the abort
    // procedure (a refusal is told and the job runs without one). Nothing is owned; a null spooler is the
    // system's.
    PrintJob(PagePanel* panel, PrinterDC* printer, const char* docName, StandInDialog* progress,
             PrintSpooler* spooler = nullptr);
    ~PrintJob() override;
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // Prints firstPage to lastPage (firstPage alone when lastPage is below it), copies times. 1 when every
    // page was printed and the document ended; 0 when the spooler refused the document or a page (the
    // document is then aborted) or the user cancelled.
    int run();
    bool isCancelled() const;
    HDC deviceHandle() const;
    StandInDialog* dialog() const { return progressDialog; }

    String docName;
    int firstPage = 1;
    int lastPage = 1;
    int copies = 1;

private:
    PagePanel* panel;                // not owned
    StandInDialog* progressDialog;   // not owned, may be null
    PrinterDC* printer;              // not owned
    PrintSpooler* spooler;           // not owned
    DOCINFOA docInfo{};
    String outputFile;               // the panel's, kept while the document is open
    bool printing = false;
    bool pageOpen = false;
    bool panelWasEnabled = false;
};

// Called by the spooler during page output: dispatches waiting messages (the job's dialog first) and
// answers 0 (abort) once the user has cancelled.
BOOL CALLBACK PrintAbortProc(HDC dc, int code);
