/*
 * Turns a job's active definitions into printouts, then prints each one or keeps them for a
 * preview. After onInit posts a message, build hands each definition to CreatePrintout, which
 * registers the printout with the dialog and, outside preview mode, prints and deletes it. In a
 * preview the palette pages, zooms and prints through the dialog's current printout. The dialog's
 * mode picks the path and changes for the length of a print run started from the preview. Its stop
 * flag ends the build loop and makes currentPrintout return null, which leaves the palette's
 * commands without effect.
 */
#include "layouts/PrintDialog.h"

#include "controls/ProgressBox.h"
#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "framework/Application.h"
#include "framework/DrawContext.h"
#include "framework/MessageBox.h"
#include "jobs/Job.h"
#include "layouts/LabelPrintout.h"
#include "layouts/NestReportPrintout.h"
#include "layouts/ReportPanel.h"
#include "layouts/WorksheetPrintout.h"
#include "nesting/Sheet.h"
#include "reports/ReportSettings.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

enum : int {
    MsgPreview = 513,
    MsgPageWord = 665,
    MsgCopyWord = 2687,
    MsgStopQuestion = 2688,
    MsgNothingPrinted = 1628,
    MsgPreparingPrintouts = 1658,
    MsgWholePage = 520
};
// Posted to itself once shown, so that building and printing run with the dialog on screen.
constexpr unsigned MsgBuildPrintouts = WM_APP + 0x70;

const char* PrintText(int number) { return TheDictionary().text(number); }

// The print dialog runs in the system's modal loop, which never asks the application's key commands: while
// the palette is open a message filter hands the loop's key messages to them.
HHOOK PaletteKeyHook = nullptr;

LRESULT CALLBACK PaletteKeyFilter(int code, WPARAM wParam, LPARAM lParam)
{
    // For a message filter hook lParam points to the MSG about to be dispatched. A negative code
    // must go to the next hook untouched, so it is tested before the message is looked at.
    // Returning 1 tells the modal loop that the key is used up; otherwise the dialog would handle
    // it as well.
    auto* msg = reinterpret_cast<MSG*>(lParam);
    Application* app = TheApp();
    if (code >= 0 && msg && app && (msg->message == WM_KEYDOWN || msg->message == WM_KEYUP)) {
        WindowMessage record(msg->hwnd, msg->lParam, msg->wParam, msg->message);
        if (msg->message == WM_KEYDOWN ? app->handleKeyDown(record) : app->handleKeyUp(record, false))
            return 1;
    }
    return CallNextHookEx(PaletteKeyHook, code, wParam, lParam);
}

const char* const ZoomChoices[] = {"25%", "50%", "75%", nullptr, "100%", "200%", "500%", "1000%", "5000%"};

// The page a printout shows now and its range; PagePanel keeps them as plain members.
int ClampedPage(const PagePanel& printout, int wanted)
{
    // Wraps round instead of stopping at the ends: with pages 1 to 5, a wanted 6 gives 1 and a
    // wanted 0 gives 5. The distance past the end does not count, so 9 gives 1 too.
    if (wanted > printout.lastPage)
        return printout.firstPage;
    if (wanted < printout.firstPage)
        return printout.lastPage;
    return wanted;
}

} // namespace

// --------------------------------------------------------------------------------------------------------
// Dispatch

bool HasPrintout(int printType)
{
    // These cases must stay in step with the switch in CreatePrintout. True means only that the
    // type is handled there: a job without items or filled sheets can still end up with no
    // printout.
    switch (printType) {
    case ReportTypeNestPrintout:
    case ReportTypeItemWorksheet:
    case ReportTypePartWorksheet:
    case ReportTypeItems:
    case ReportTypeNests:
    case ReportTypeParts:
    case ReportTypeTools:
    case ReportTypeAncillaries:
    case ReportTypePartLabels:
    case ReportTypeOversizeLabels:
    case ReportTypeItemLabels:
    case ReportTypeNestLabels:
    case ReportTypeDecoilerLabels:
    case ReportTypeAirturnLabels:
        return true;
    default:
        return false;
    }
}

namespace {

bool AnySheetWithLayouts(const Job& job)
{
    // One sheet with a layout is enough, so the search ends at the first. An entry that is not a
    // Sheet gives a null cast and is passed over.
    for (int s = 0; s < job.sheets.count(); ++s)
        if (const auto* sheet = dynamic_cast<const Sheet*>(job.sheets.at(s)); sheet && sheet->layouts.count() > 0)
            return true;
    return false;
}

// The first label kind of a type, when its database switch takes it along.
LabelKind* TakenAlong(const ReportSettings* settings, int type, int on)
{
    // Null stands for "print none along" and has three causes: the switch is off, there are no
    // settings, or the kind found is missing or not a label kind.
    return on && settings ? dynamic_cast<LabelKind*>(settings->findKind(type)) : nullptr;
}

} // namespace

// The definition file of a printer profile: a bare name ("MISPRINT.PRD") lies in the working folder.
static String PrinterProfilePath(const ReportSettings* settings, const ReportKind& kind)
{
    // An empty profile and one that already names a folder or drive are returned as they stand.
    // Only a bare name gets the working folder in front, with a slash put between them when the
    // folder does not end in one: "D:\work" and "MISPRINT.PRD" give "D:\work/MISPRINT.PRD".
    String path(settings ? settings->printerProfile(kind).c_str() : "");
    if (path.isEmpty() || path.findChar('/') > 0 || path.findChar('\\') > 0 || path.findChar(':') > 0)
        return path;
    String inFolder(WorkingFolder());
    if (!inFolder.isEmpty() && inFolder.lastChar() != '/' && inFolder.lastChar() != '\\')
        inFolder.appendChar('/');
    inFolder.appendString(path);
    return inFolder;
}

// Works in two halves. The switch builds a printout if the definition has the right class and the
// job has something to show; the rest registers it and either leaves it to the preview or prints
// and destroys it. The mode is read from the dialog, so a caller must set it beforehand.
int CreatePrintout(PrintDialog* dialog, ReportKind* definition, Job* job, StatusPopup* popup)
{
    if (!dialog || !definition || !job)
        return 0;
    ProgressBar* bar = popup ? popup->progressBar() : nullptr;
    // This stage is closed after the switch. The cases leave by break, not by return, so that the
    // push and the pop stay paired even when nothing is made.
    if (bar)
        bar->pushStage(1);
    PagePanel* printout = nullptr;
    switch (definition->typeCode) {
    case ReportTypeItems:
    case ReportTypeAncillaries:
    case ReportTypeNests:
    case ReportTypeParts:
    case ReportTypeTools:
        // Item and ancillary reports need items; the sheet reports find out from their run.
        if (job->itemCount() > 0 || !(definition->typeCode == ReportTypeItems || definition->typeCode == ReportTypeAncillaries))
            printout = new ReportPrintout(dialog, definition,
                                          PrinterProfilePath(dialog->reportSettings(), *definition).c_str(), job, popup);
        break;
    case ReportTypePartLabels:
    case ReportTypeOversizeLabels:
    case ReportTypeItemLabels:
    case ReportTypeNestLabels:
    case ReportTypeDecoilerLabels:
    case ReportTypeAirturnLabels: {
        auto* labels = dynamic_cast<LabelKind*>(definition);
        const int type = definition->typeCode;
        // Each label type has its own condition on the job. Decoiler and airturn labels reach the
        // final true, so for them only the page count further down can show that there is nothing
        // to print.
        const bool made = type == ReportTypePartLabels       ? AnySheetWithLayouts(*job)
                        : type == ReportTypeOversizeLabels ? JobHasSplitParts(*job)
                        : type == ReportTypeItemLabels     ? job->itemCount() > 0
                        : type == ReportTypeNestLabels     ? job->sheets.count() > 0
                                                           : true;
        if (!labels || !made)
            break;
        const String printer = PrinterProfilePath(dialog->reportSettings(), *definition);
        LabelPrintout* labelPrintout = nullptr;
        if (type == ReportTypePartLabels) {
            // Part labels can carry nest and item labels along in the same run. Each switch that
            // is off, or whose kind is not found, passes a null kind.
            const LabelSwitches& switches = TheLabelSwitches();
            labelPrintout = new PartLabelPrintout(dialog, labels,
                                          TakenAlong(dialog->reportSettings(), ReportTypeNestLabels, switches.nestLabelsWithParts),
                                          TakenAlong(dialog->reportSettings(), ReportTypeItemLabels, switches.itemLabelsWithParts),
                                          printer.c_str(), job, popup);
        } else if (type == ReportTypeOversizeLabels) {
            labelPrintout = new OversizeLabelPrintout(dialog, labels, printer.c_str(), job, popup);
        } else if (type == ReportTypeItemLabels) {
            labelPrintout = new ItemLabelPrintout(dialog, labels, printer.c_str(), job, popup);
        } else if (type == ReportTypeDecoilerLabels) {
            labelPrintout = new DecoilerLabelPrintout(dialog, labels,
                                          TakenAlong(dialog->reportSettings(), ReportTypeItemLabels,
                                                     TheLabelSwitches().itemLabelsWithParts),
                                          printer.c_str(), job, popup);
        } else if (type == ReportTypeAirturnLabels) {
            labelPrintout = new AirturnLabelPrintout(dialog, labels, printer.c_str(), job, popup);
        } else {
            // Nest labels are the one type of this case group left over, so a label type added to
            // the cases above needs its own branch before this one.
            labelPrintout = new NestLabelPrintout(dialog, labels, printer.c_str(), job, popup);
        }
        // Label printouts get a separate build call, and it has to come before the page count is
        // tested below. The bar may be null here, as it is in a print run.
        labelPrintout->build(bar);
        printout = labelPrintout;
        break;
    }
    case ReportTypeNestPrintout:
        if (auto* nests = dynamic_cast<NestPrintoutKind*>(definition); nests && AnySheetWithLayouts(*job))
            printout = new NestReportPrintout(dialog, nests, PrinterProfilePath(dialog->reportSettings(), *definition).c_str(),
                                              job, popup);
        break;
    case ReportTypeItemWorksheet:
    case ReportTypePartWorksheet:
        if (auto* worksheets = dynamic_cast<WorksheetKind*>(definition); worksheets && job->itemCount() > 0)
            printout = new WorksheetPrintout(dialog, definition, worksheets->path.c_str(), job, popup);
        break;
    default:
        break;
    }
    if (bar)
        bar->popStage();
    if (!printout)
        return 0;
    // A last page of 0 marks an empty printout. It is deleted before addPrintout sees it, so no
    // list of the dialog ever holds it.
    if (printout->lastPage == 0) {
        delete printout;
        return 0;
    }
    printout->currentPage = printout->firstPage;
    dialog->addPrintout(printout, definition);
    // In a preview the printout stays alive and registered, with nothing printed yet. Making it
    // already counts as success.
    if (dialog->printMode() == PrintDialog::ModePreview)
        return 1;
    // The spooler and output file chosen for the dialog are handed over for each printout, and
    // before print starts.
    printout->spooler = dialog->spooler;
    printout->outputFile = dialog->outputFile;
    const int printed = printout->print(definition->name.c_str(), true, dialog);
    dialog->notePrinted(printed == 1);
    // The dialog's list holds plain pointers, so the printout is taken out before it is deleted.
    // The list is also how onCloseRequest tells that a print run is under way.
    dialog->removePrintout(printout);
    delete printout;
    return printed == 1 ? 1 : 0;
}

// --------------------------------------------------------------------------------------------------------
// The dialog

PrintDialog::PrintDialog(Window* owner, ReportSettings* settings, Job* job, int mode, const char* title)
    : StandInDialog(owner, ResourceRef(TemplateId)), ownerWindow(owner), settings(settings), job(job),
      mode(mode == ModePreview ? ModePreview : ModePrint), title(title ? title : "")
{
}

PrintDialog::~PrintDialog()
{
    // Deleting the palette also releases its key commands and message hook, which would otherwise
    // outlive the object they refer to.
    delete palette;
    palette = nullptr;
}

void PrintDialog::onDestroy()
{
    StandInDialog::onDestroy();
    // The owner may have no window at this point, so its handle is checked before the focus goes
    // back to it.
    if (ownerWindow && ownerWindow->handle())
        SetFocus(ownerWindow->handle());
}

void PrintDialog::showTexts(bool on)
{
    // The cancel button goes with the texts: in a preview the printout fills the client area, and
    // all of these return while a page is being printed. A control absent from the template is
    // skipped.
    for (int item : {int(ItemHeading), int(ItemDocument), int(ItemPage), int(ItemCopy), int(IDCANCEL)})
        if (HWND control = GetDlgItem(handle(), item))
            ShowWindow(control, on ? SW_SHOW : SW_HIDE);
}

int PrintDialog::onInit(WindowMessage&)
{
    // The build handler has to be in place before the message is posted at the end of this method.
    addHandler(this, &PrintDialog::onBuild, MsgBuildPrintouts, -1, 0, nullptr);
    addHandler(this, &PrintDialog::onCloseRequest, WM_CLOSE, -1, 0, nullptr);
    if (mode == ModePreview) {
        // Paired with standDown in closePreview; a preview that takes over from its owner has to
        // give the place back there.
        if (ownerWindow)
            standIn(ownerWindow);
        String caption;
        caption.format("%s - %s", title.c_str(), PrintText(MsgPreview));
        SetWindowTextA(handle(), caption.c_str());
        showTexts(false);
        ShowWindow(handle(), SW_SHOW);
    } else {
        SetWindowTextA(handle(), title.c_str());
        RECT r{};
        GetWindowRect(handle(), &r);
        const int w = r.right - r.left, h = r.bottom - r.top;
        // Centres the dialog on the primary screen: 400 pixels wide on a 1920 screen puts the left
        // edge at 760. SWP_NOSIZE makes the two zero sizes count for nothing.
        SetWindowPos(handle(), nullptr, (GetSystemMetrics(SM_CXSCREEN) - w) / 2,
                     (GetSystemMetrics(SM_CYSCREEN) - h) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        ShowWindow(handle(), SW_SHOW);
        SetFocus(handle());
    }
    PostMessageA(handle(), MsgBuildPrintouts, 0, 0);
    return 0;
}

int PrintDialog::onBuild(WindowMessage&)
{
    build();
    return 1;
}

// Runs from the posted message. It ends in one of two ways: a preview with something to show
// returns early and stays open, everything else closes the dialog.
void PrintDialog::build()
{
    StatusPopup* popup = nullptr;
    if (mode == ModePreview) {
        // Only a preview gets a progress popup. In a print run popup stays null, and
        // CreatePrintout copes with that.
        const IntPair size = IntPair(148, 64).inPixels();
        popup = new StatusPopup(this, PrintText(MsgPreparingPrintouts), IntPoint(size.x, size.y), 0, -1);
    }
    HCURSOR before = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    // Counted in a pass of its own because the progress stage needs its length before the first
    // step, and everySelectedPrinted later compares this number with the printouts made.
    selected = 0;
    if (settings)
        for (ReportKind* kind : settings->kinds)
            if (kind && kind->active)
                ++selected;
    if (popup) {
        popup->setProgress(1.0, 0);
        // At least 1, so that a selection of none does not open a stage of length 0.
        if (ProgressBar* bar = popup->progressBar())
            bar->pushStage(std::max(selected, 1));
    }
    if (settings)
        for (ReportKind* kind : settings->kinds) {
            // Tested between definitions: a Yes in onCancel keeps the remaining ones from
            // starting.
            if (stop)
                break;
            if (!kind || !kind->active)
                continue;
            // Adds 1 or 0. With three active definitions of which one has no data, made ends at 2
            // while selected is 3.
            made += CreatePrintout(this, kind, job, popup);
            if (popup && popup->progressBar())
                popup->progressBar()->step();
        }
    SetCursor(before);
    delete popup;
    if (mode == ModePreview && !shownPrintouts.empty() && !stop) {
        // The palette does not exist yet on this first call, so selectPrintout has no page to
        // store and the printout keeps its first page. showPrintout then reads that page into the
        // palette.
        selectPrintout(0, 0);
        if (!palette)
            palette = new PrintPreviewPalette(this);
        palette->run(0);
        palette->showPrintout();
        ShowWindow(palette->handle(), SW_SHOW);
        SetFocus(palette->handle());
        return;
    }
    // Zero means that no definition gave a preview or a successful print. A partial result gives
    // no message here.
    if (made == 0) {
        MessageAnswer answer;
        ShowMessageBox(answer, this, PrintText(MsgNothingPrinted), PrintText(TextWarningTitle),
                       MB_OK | MB_ICONEXCLAMATION);
    }
    if (mode == ModePreview)
        closePreview();
    else
        close();
}

void PrintDialog::addPrintout(PagePanel* printout, ReportKind* kind)
{
    // Every printout goes into the first list, but only a preview fills the other two. Those two
    // are always pushed together, so one index finds both a printout and its definition.
    allPrintouts.push_back(printout);
    if (mode == ModePreview) {
        shownPrintouts.push_back(printout);
        shownKinds.push_back(kind);
    }
}

int PrintDialog::removePrintout(PagePanel* printout)
{
    auto found = std::find(allPrintouts.begin(), allPrintouts.end(), printout);
    if (found == allPrintouts.end())
        return -1;
    const int index = static_cast<int>(found - allPrintouts.begin());
    allPrintouts.erase(found);
    return index;
}

PagePanel* PrintDialog::currentPrintout() const
{
    // A set stop flag hides the printouts even while the lists still hold them. Callers have to
    // test for null.
    if (stop || current < 0 || current >= static_cast<int>(shownPrintouts.size()))
        return nullptr;
    return shownPrintouts[static_cast<size_t>(current)];
}

ReportKind* PrintDialog::currentKind() const
{
    if (current < 0 || current >= static_cast<int>(shownKinds.size()))
        return nullptr;
    return shownKinds[static_cast<size_t>(current)];
}

// The page on show lives in the palette while a printout is up, so it is written back before the
// switch and is found again on return. With three printouts, a step of 1 from index 2 gives 0, and
// a step of -1 from 0 gives 2.
PagePanel* PrintDialog::selectPrintout(int step, int index)
{
    const int count = static_cast<int>(shownPrintouts.size());
    if (count == 0)
        return nullptr;
    // Current starts at -1. It is raised to 0 before any step is added, and there is nothing to
    // hide yet.
    if (current < 0) {
        current = 0;
    } else if (PagePanel* shown = currentPrintout()) {
        if (palette)
            shown->currentPage = palette->page;
        ShowWindow(shown->handle(), SW_HIDE);
    }
    if (step == 0)
        current = index;
    current += step;
    if (current < 0)
        current = count - 1;
    else if (current >= count)
        current = 0;
    PagePanel* shown = shownPrintouts[static_cast<size_t>(current)];
    RECT client{};
    GetClientRect(handle(), &client);
    // The size is set at each switch, so the printout fills the client area as it is now.
    SetWindowPos(shown->handle(), HWND_TOP, 0, 0, client.right, client.bottom, SWP_SHOWWINDOW);
    shown->refresh();
    UpdateWindow(shown->handle());
    return shown;
}

// Makes a second printout from a copy of the definition and prints that, leaving the previewed one
// as it is. The steps after CreatePrintout undo those before it in full, so a new early return in
// between would leave the dialog stuck in print mode.
int PrintDialog::printShown(bool pageOnly)
{
    PagePanel* shown = currentPrintout();
    ReportKind* kind = currentKind();
    if (!shown || !kind)
        return 0;
    HCURSOR before = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    // Must be set before CreatePrintout. In preview mode that function would not print,
    // addPrintout would keep a pointer to the short-lived copy among the shown kinds, and onCancel
    // would do nothing.
    mode = ModePrintFromPreview;
    if (palette)
        ShowWindow(palette->handle(), SW_HIDE);
    ShowWindow(shown->handle(), SW_HIDE);
    showTexts(true);
    // The page range below is written to the copy, so the selected definition keeps its own range
    // for later runs.
    std::unique_ptr<ReportKind> copy(kind->clone(kind->owner));
    copy->copyPrintState(*kind);
    if (pageOnly && palette) {
        // First and last become the same page: with page 3 on show, only 3 to 3 is printed.
        copy->firstPage = palette->page;
        copy->lastPage = palette->page;
    }
    const int printed = CreatePrintout(this, copy.get(), job, nullptr);
    // A cancelled run must not leak into the preview: with stop still set, currentPrintout would
    // return null and the palette would go dead.
    cancelled = false;
    stop = 0;
    mode = ModePreview;
    showTexts(false);
    ShowWindow(shown->handle(), SW_SHOW);
    if (palette)
        ShowWindow(palette->handle(), SW_SHOW);
    SetCursor(before);
    return printed;
}

void PrintDialog::closePreview()
{
    // Set first, so that palette events arriving during the teardown find no printout.
    stop = 1;
    // Drops the pointers without deleting the printouts.
    allPrintouts.clear();
    if (ownerWindow)
        standDown(ownerWindow);
    ShowWindow(handle(), SW_HIDE);
    if (palette) {
        palette->closing = true;
        // The hook goes before the window closes, so no key reaches a palette that is being taken
        // down.
        palette->releaseKeys();
        palette->close();
    }
    close();
}

int PrintDialog::onCloseRequest(WindowMessage&)
{
    if (mode == ModePreview) {
        closePreview();
        return 1;
    }
    // A registered printout means that printing is going on, and closing then counts as
    // cancelling. Without one the request is swallowed, as build closes the dialog itself when it
    // is done.
    if (!allPrintouts.empty())
        onCancel();
    return 1;
}

int PrintDialog::onCancel()
{
    if (mode == ModePreview)
        return 0;
    // A full print run asks first, because Yes also drops the definitions still waiting. A run
    // started from the preview has a single printout and is cancelled without a question.
    if (mode == ModePrint) {
        MessageAnswer answer;
        ShowMessageBox(answer, this, PrintText(MsgStopQuestion), documentName.c_str(), MB_YESNO | MB_ICONQUESTION);
        if (answer.answer == IDYES)
            stop = 1;
    }
    cancelled = true;
    return 1;
}

void PrintDialog::showPage(int first, int last, int page)
{
    String text;
    // Counts from the first page of the range: page 7 of 5 to 9 shows as 3/5.
    text.format("%s %i/%i", PrintText(MsgPageWord), page - first + 1, last - first + 1);
    SetDlgItemTextA(handle(), ItemPage, text.c_str());
}

void PrintDialog::showCopy(int copies, int copy)
{
    String text;
    text.format("%s %i/%i", PrintText(MsgCopyWord), copy, copies);
    SetDlgItemTextA(handle(), ItemCopy, text.c_str());
}

void PrintDialog::showDocument(const char* name)
{
    // Kept as well as shown, because the question in onCancel uses it as its caption.
    documentName = name ? name : "";
    SetDlgItemTextA(handle(), ItemDocument, documentName.c_str());
}

// --------------------------------------------------------------------------------------------------------
// The palette

PrintPreviewPalette::PrintPreviewPalette(PrintDialog* dialog)
    : Dialog(dialog, ResourceRef(TemplateId), 0, 0), zoomText(PrintText(MsgWholePage)), dialog(dialog)
{
}

PrintPreviewPalette::~PrintPreviewPalette()
{
    releaseKeys();
}

// Called from closePreview and again from the destructor. Clearing the hook handle makes the
// second call find nothing to unhook.
void PrintPreviewPalette::releaseKeys()
{
    if (Application* app = TheApp())
        app->removeKeyCommands(this);
    if (PaletteKeyHook) {
        UnhookWindowsHookEx(PaletteKeyHook);
        PaletteKeyHook = nullptr;
    }
}

int PrintPreviewPalette::onInit(WindowMessage&)
{
    HWND zoom = GetDlgItem(handle(), ItemZoom);
    // The null entry stands for the whole-page text, which comes from the dictionary at run time
    // and so cannot sit in the constant table.
    for (const char* choice : ZoomChoices)
        SendMessageA(zoom, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(choice ? choice : PrintText(MsgWholePage)));
    SetWindowTextA(zoom, zoomText.c_str());
    // Ten characters are enough for the largest page number an int can hold, 2147483647.
    SendMessageA(GetDlgItem(handle(), ItemPage), EM_LIMITTEXT, 10, 0);
    onCommand(this, &PrintPreviewPalette::onZoomChange, ItemZoom, CBN_SELCHANGE);
    onCommand(this, &PrintPreviewPalette::onZoomChange, ItemZoom, CBN_EDITCHANGE);
    onCommand(this, &PrintPreviewPalette::onPageTyped, ItemPage, EN_CHANGE);
    for (int item : {int(ItemZoomIn), int(ItemZoomOut), int(ItemPrintPage), int(ItemPrintAll), int(ItemPrevious),
                     int(ItemNext), int(ItemPreviousPrintout), int(ItemNextPrintout), int(ItemClose)})
        onButton(this, &PrintPreviewPalette::onCommandItem, item);
    for (int command : {int(CommandZoomIn), int(CommandZoomOut), int(CommandFit), int(CommandCentre)})
        onCommand(this, &PrintPreviewPalette::onCommandItem, command);
    if (Application* app = TheApp()) {
        // The keys send the same ids as the buttons or the palette's own commands, so
        // onCommandItem serves both. Escape closes, Page Up and Page Down turn the page.
        app->addKeyCommand(this, CommandZoomIn, VK_F3, 0);
        app->addKeyCommand(this, CommandZoomOut, VK_F4, 0);
        app->addKeyCommand(this, CommandFit, VK_F5, 0);
        app->addKeyCommand(this, CommandCentre, VK_F2, 0);
        app->addKeyCommand(this, ItemClose, VK_ESCAPE, 0);
        app->addKeyCommand(this, ItemPrevious, VK_PRIOR, 0);
        app->addKeyCommand(this, ItemNext, VK_NEXT, 0);
        // One hook serves the thread, so it is set only when none is there. With a thread of this
        // process and a procedure in its own code, the module handle has to be null.
        if (!PaletteKeyHook)
            PaletteKeyHook = SetWindowsHookExA(WH_MSGFILTER, &PaletteKeyFilter, nullptr, GetCurrentThreadId());
    }
    // Top right of the preview, clear of the page.
    RECT owner{}, mine{};
    GetWindowRect(dialog->handle(), &owner);
    GetWindowRect(handle(), &mine);
    // With the preview's right edge at 1900 and a palette 300 wide, the left edge lands at 1576.
    SetWindowPos(handle(), nullptr, owner.right - (mine.right - mine.left) - 24, owner.top + 48, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER);
    return 0;
}

int PrintPreviewPalette::onCancel()
{
    closing = true;
    dialog->closePreview();
    return 1;
}

void PrintPreviewPalette::showPrintout()
{
    PagePanel* shown = dialog->currentPrintout();
    page = shown ? shown->currentPage : 1;
    writePage();
    ReportKind* kind = dialog->currentKind();
    SetDlgItemTextA(handle(), ItemName, kind ? kind->name.c_str() : "");
}

void PrintPreviewPalette::writePage()
{
    // Setting the number sends EN_CHANGE before the call returns. The counter lets onPageTyped
    // tell this from typing.
    ++writing;
    SetDlgItemInt(handle(), ItemPage, static_cast<UINT>(page), FALSE);
    --writing;
}

void PrintPreviewPalette::goToPage(int wanted, bool fromEdit)
{
    PagePanel* shown = dialog->currentPrintout();
    if (closing || !shown)
        return;
    if (fromEdit) {
        // A typed number takes effect only inside the printout.
        if (wanted == shown->currentPage || wanted < shown->firstPage || wanted > shown->lastPage)
            return;
    } else {
        wanted = ClampedPage(*shown, wanted);
    }
    page = wanted;
    shown->currentPage = wanted;
    shown->invalidate(nullptr, true);
    UpdateWindow(shown->handle());
    // After typing, the edit already shows the number, and writing it again would disturb the text
    // being entered.
    if (!fromEdit)
        writePage();
}

void PrintPreviewPalette::applyZoom(const char* text)
{
    PagePanel* shown = dialog->currentPrintout();
    if (closing || !shown)
        return;
    zoomText = text ? text : "";
    if (zoomText.equalsNoCase(PrintText(MsgWholePage))) {
        shown->fitPage();
        return;
    }
    // Reads the leading number, so "150%" gives 150. Text without one gives 0 and leaves the zoom
    // alone, as an emptied field does.
    const double percent = std::atof(zoomText.c_str());
    if (percent > 0)
        shown->setZoomPercent(percent, true);
}

void PrintPreviewPalette::keyZoom(int command)
{
    PagePanel* shown = dialog->currentPrintout();
    if (closing || !shown)
        return;
    if (command == CommandFit) {
        shown->fitPage();
        return;
    }
    POINT cursor{};
    GetCursorPos(&cursor);
    ScreenToClient(shown->handle(), &cursor);
    const IntRect view = shown->viewport();
    // Without the cursor over the viewport there is no point to aim at, so the centre key does
    // nothing and the zoom keys only change the scale.
    const bool onPage = cursor.x >= view.left && cursor.x < view.right && cursor.y >= view.top && cursor.y < view.bottom;
    IntPoint at;
    // The offset is divided by the scale to get a position independent of the zoom, and this is
    // done before zoomBy: 200 pixels into the view at scale 2 gives 100. A scale of 0 is kept out
    // of the division.
    if (onPage && shown->zoomScale() > 0)
        at = IntPoint(static_cast<int>((cursor.x - view.left) / shown->zoomScale()),
                      static_cast<int>((cursor.y - view.top) / shown->zoomScale()));
    // The key factors 1.25 and 0.8 multiply to 1, so one step in and one out cancel. The button
    // factors 1.5 and 0.75 give 1.125 and do not.
    if (command == CommandZoomIn)
        shown->zoomBy(1.25, !onPage);
    else if (command == CommandZoomOut)
        shown->zoomBy(0.8, true);
    if (onPage)
        shown->centreOn(at, true);
}

int PrintPreviewPalette::onCommandItem(WindowMessage& m)
{
    const int id = static_cast<int>(LOWORD(m.wParam));
    switch (id) {
    case ItemZoomIn:
        if (PagePanel* shown = dialog->currentPrintout(); shown && !closing)
            shown->zoomBy(1.5, true);
        break;
    case ItemZoomOut:
        if (PagePanel* shown = dialog->currentPrintout(); shown && !closing)
            shown->zoomBy(0.75, true);
        break;
    case ItemPrintPage:
        dialog->printShown(true);
        break;
    case ItemPrintAll:
        dialog->printShown(false);
        break;
    case ItemPrevious:
        goToPage(page - 1, false);
        break;
    case ItemNext:
        goToPage(page + 1, false);
        break;
    case ItemPreviousPrintout:
    case ItemNextPrintout:
        if (!closing) {
            // selectPrintout has to come first: it saves the palette's page in the old printout,
            // and showPrintout then replaces that page with the new printout's.
            dialog->selectPrintout(id == ItemNextPrintout ? 1 : -1, 0);
            showPrintout();
        }
        break;
    case ItemClose:
        closing = true;
        dialog->closePreview();
        break;
    case CommandZoomIn:
    case CommandZoomOut:
    case CommandFit:
    case CommandCentre:
        keyZoom(id);
        break;
    default:
        return 0;
    }
    return 1;
}

int PrintPreviewPalette::onZoomChange(WindowMessage& m)
{
    HWND zoom = GetDlgItem(handle(), ItemZoom);
    char text[64] = {};
    // At CBN_SELCHANGE the edit part still holds the old text, so the choice is read from the
    // list. The length must stay below 64 to leave room for the closing zero.
    if (HIWORD(m.wParam) == CBN_SELCHANGE) {
        const LRESULT index = SendMessageA(zoom, CB_GETCURSEL, 0, 0);
        if (index >= 0 && SendMessageA(zoom, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0) < LRESULT(sizeof(text)))
            SendMessageA(zoom, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    } else {
        GetWindowTextA(zoom, text, sizeof(text));
    }
    applyZoom(text);
    return 1;
}

int PrintPreviewPalette::onPageTyped(WindowMessage&)
{
    if (writing || closing)
        return 1;
    BOOL read = FALSE;
    const UINT typed = GetDlgItemInt(handle(), ItemPage, &read, FALSE);
    // The number is read as unsigned, so values above the int range are dropped before the cast
    // could turn them negative. An empty field fails the read and changes nothing.
    if (read && typed <= 2147483647u)
        goToPage(static_cast<int>(typed), true);
    return 1;
}
