#pragma once
// The one front end through which a job's reports, labels and worksheets are printed or previewed: one
// printout per selected print definition, printed one after another, or shown full-window with a floating
// palette that pages, zooms, switches printouts and prints the page or the printout shown.

#include "foundation/String.h"
#include "layouts/PrintJob.h"

#include <vector>

class Job;
class PagePanel;
class PrintDialog;
class ReportKind;
class ReportSettings;
class StatusPopup;

class PrintPreviewPalette : public Dialog {
public:
    static constexpr int TemplateId = 4064;
    enum : int {
        ItemZoom = 4700, ItemZoomIn = 4698, ItemZoomOut = 4699, ItemPrintPage = 5448, ItemPrintAll = 5449,
        ItemPageLabel = 4689, ItemPage = 4690, ItemPrevious = 4691, ItemNext = 4692, ItemSwitchLabel = 4697,
        ItemPreviousPrintout = 4695, ItemNextPrintout = 4696, ItemName = 5003, ItemClose = 4693
    };
    // Key commands: F3 zoom in, F4 zoom out, F5 whole page, F2 centre.
    enum : int { CommandZoomIn = 3800, CommandZoomOut = 3801, CommandFit = 3802, CommandCentre = 3803 };

    explicit PrintPreviewPalette(PrintDialog* dialog);
    ~PrintPreviewPalette() override;

    int onInit(WindowMessage& m) override;
    int onCancel() override;

    // The page shown after a step or a typed number: above the last comes the first, below the first the
    // last; a typed number outside the printout is left without effect.
    void goToPage(int page, bool fromEdit);
    // The zoom text: the whole-page text (any case) fits the page, otherwise its leading number in per cent.
    void applyZoom(const char* text);
    // After a printout switch: its page, the page edit and the definition's name.
    void showPrintout();
    // The key commands and their message filter go.
    void releaseKeys();

    int page = 1;
    String zoomText;
    bool closing = false;

private:
    int onCommandItem(WindowMessage& m);
    int onZoomChange(WindowMessage& m);
    int onPageTyped(WindowMessage& m);
    void keyZoom(int command);
    void writePage();

    PrintDialog* dialog; // not owned: the owner
    int writing = 0;
};

class PrintDialog : public StandInDialog {
public:
    static constexpr int TemplateId = 4070;
    enum : int { ItemHeading = 5120, ItemDocument = 5121, ItemPage = 5122, ItemCopy = 5123 };
    enum : int { ModePreview = 0, ModePrint = 1, ModePrintFromPreview = 2 };

    // mode 0 previews, any other prints. Nothing is owned.
    PrintDialog(Window* owner, ReportSettings* settings, Job* job, int mode, const char* title);
    ~PrintDialog() override;

    // The owner gets the focus back.
    void onDestroy() override;
    int onInit(WindowMessage& m) override;
    int onCancel() override;
    void showPage(int first, int last, int page) override;
    void showCopy(int copies, int copy) override;
    void showDocument(const char* name) override;

    PagePanel* currentPrintout() const;
    ReportKind* currentKind() const;
    // Stores the palette's page in the printout shown, hides it and shows the printout step places on
    // (from index when step is 0), wrapping at both ends.
    PagePanel* selectPrintout(int step, int index);
    // Forgets a printout without destroying it; its former index, or -1.
    int removePrintout(PagePanel* printout);
    int printoutCount() const { return static_cast<int>(allPrintouts.size()); }
    // Prints the printout shown (one page of it with pageOnly) and brings the preview back.
    int printShown(bool pageOnly);
    void closePreview();
    PrintPreviewPalette* previewPalette() const { return palette; }
    ReportSettings* reportSettings() const { return settings; }
    Job* printedJob() const { return job; }
    int printMode() const { return mode; }
    // Every selected definition made a printout and, when printing, reached the printer.
    bool everySelectedPrinted() const { return selected > 0 && made == selected && failed == 0; }

    // Made by CreatePrintout.
    void addPrintout(PagePanel* printout, ReportKind* kind);
    void notePrinted(bool ok) { failed += ok ? 0 : 1; }

    // What every print run of the dialog goes through (null: the system's spooler) and the file it writes
    // to instead of the printer's port (empty: the port).
    PrintSpooler* spooler = nullptr; // not owned
    String outputFile;

    int stop = 0;
    int current = -1;
    String documentName;

private:
    void build();
    int onBuild(WindowMessage& m);
    int onCloseRequest(WindowMessage& m);
    void showTexts(bool on);

    Window* ownerWindow;       // not owned
    ReportSettings* settings;  // not owned
    Job* job;                  // not owned
    int mode;
    String title;
    PrintPreviewPalette* palette = nullptr; // owned
    std::vector<PagePanel*> allPrintouts;   // children of the dialog
    std::vector<PagePanel*> shownPrintouts;
    std::vector<ReportKind*> shownKinds;
    int selected = 0;
    int made = 0;
    int failed = 0;
};

// Makes the printout of one definition; in print mode prints and destroys it. 1 when one was made (and
// printed), else 0. Types without a printout of their own yet make nothing.
int CreatePrintout(PrintDialog* dialog, ReportKind* definition, Job* job, StatusPopup* popup);
// The print types CreatePrintout makes a printout for.
bool HasPrintout(int printType);
