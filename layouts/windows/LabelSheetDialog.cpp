/*
 * Edits a label stock (offset, label size, pitch, unit) together with the printer it is used with,
 * for either a report template or a label kind, and draws the resulting labels on a page. Control
 * values go through storeControls into the dialog's own sheet and flags, and fillControls writes
 * them back. After a change makePreview builds a printer for the current choice and a new panel
 * that paints from the same sheet. The template's own fields are not left changed here; the stock
 * file is written by the save button and, for an own stock, on OK.
 */
#include "layouts/windows/LabelSheetDialog.h"

#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "framework/CommonDialogs.h"
#include "framework/GdiObject.h"
#include "framework/LayoutRule.h"
#include "controls/PropertySheet.h"
#include "layouts/PrinterDC.h"
#include "layouts/PrinterPage.h"
#include "layouts/ReportTemplate.h"
#include "layouts/TemplateFiles.h"
#include "reports/ReportSettings.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {
// The four printer texts are added to the list in this order by onInit, so a list index is a
// printerChoice value: index 3 is TextPrinterOwn, the choice that enables the printer settings
// button for a template.
enum : int {
    TextPrinterNest = 1751, TextPrinterReport = 1752, TextPrinterLabel = 1753, TextPrinterOwn = 4448,
    TextOwnStock = 1413, TextOpenTitle = 511, TextSaveTitle = 512, TextNewName = 136
};

const char* Text(int id)
{
    return TheDictionary().text(id);
}

// The edits that hold a number. Each id here needs a case in ValueOf, because fillControls and
// storeControls dereference its answer without a check.
const int ValueItems[] = {LabelSheetDialog::ItemOffsetX, LabelSheetDialog::ItemOffsetY, LabelSheetDialog::ItemWidth,
                          LabelSheetDialog::ItemHeight,  LabelSheetDialog::ItemPitchX,  LabelSheetDialog::ItemPitchY};
// The controls that describe an own stock; enableControls greys them while a built-in stock is
// chosen or no label sheet is used.
const int OwnStockItems[] = {LabelSheetDialog::ItemOffsetX,     LabelSheetDialog::ItemOffsetY,
                             LabelSheetDialog::ItemWidth,       LabelSheetDialog::ItemHeight,
                             LabelSheetDialog::ItemPitchX,      LabelSheetDialog::ItemPitchY,
                             LabelSheetDialog::ItemMillimetres, LabelSheetDialog::ItemThirtySeconds,
                             LabelSheetDialog::ItemFromEdge,    LabelSheetDialog::ItemOpen,
                             LabelSheetDialog::ItemSave};

// The answer points into the given sheet, so one lookup serves both reading and writing a field;
// null for an id that is not a value edit.
double* ValueOf(LayoutReference& sheet, int item)
{
    switch (item) {
    case LabelSheetDialog::ItemOffsetX: return &sheet.offset.x;
    case LabelSheetDialog::ItemOffsetY: return &sheet.offset.y;
    case LabelSheetDialog::ItemWidth: return &sheet.labelSize.x;
    case LabelSheetDialog::ItemHeight: return &sheet.labelSize.y;
    case LabelSheetDialog::ItemPitchX: return &sheet.pitch.x;
    case LabelSheetDialog::ItemPitchY: return &sheet.pitch.y;
    default: return nullptr;
    }
}

String FileFilter()
{
    return String("*.lbl");
}
} // namespace

// Answers 0 without touching the file when the path is null or empty or the user may not change
// templates, otherwise what the stock's own save answers. Callers take 0 as not written.
int SaveLabelStockFile(LayoutReference& stock, const char* path)
{
    if (!path || !*path || !MayChangeTemplates())
        return 0;
    return stock.save(path);
}

// useSheet and sheet are borrowed pointers to the dialog's members, so a repaint shows their
// present values; the dialog has to outlive the panel.
LabelSheetPanel::LabelSheetPanel(LabelSheetDialog* dialog, LayoutRule* rule, const int* useSheet,
                                 LayoutReference* sheet, PrinterDC* printer)
    : PagePanel(dialog, rule, WS_CHILD | WS_VISIBLE | WS_BORDER, 0, printer), useSheet(useSheet), sheet(sheet)
{
    setWorkspaceColour(Colour(192, 192, 192), false);
    setFrameColour(Colour(255, 0, 0), false);
}

// Draws nothing and answers 0 until there is a drawing context, a printer with a device, and both
// borrowed pointers. drawnLabels is counted afresh on each paint and stays 0 when the plain page
// is drawn.
int LabelSheetPanel::paint(WindowMessage&)
{
    drawnLabels = 0;
    DrawContext* dc = drawContext();
    if (!dc || !printerContext() || !printerContext()->hasDevice() || !sheet || !useSheet)
        return 0;
    Brush white(Colour(255, 255, 255));
    Pen black(Colour(0, 0, 0));
    dc->pushPen(&black);
    dc->pushBrush(&white);
    if (*useSheet) {
        // Labels are numbered through the whole grid: 3 across and 7 down gives indices 0 to 20,
        // and labelRect turns each into a rectangle that is then mapped to the device.
        const IntPoint grid = sheet->gridSize();
        for (int i = 0; i < grid.x * grid.y; ++i) {
            const Extent r = sheet->labelRect(i);
            dc->rectangle(rectToDevice(r.min.x, r.min.y, r.max.x, r.max.y));
            ++drawnLabels;
        }
    } else {
        dc->rectangle(pageRect());
    }
    // Popped in the reverse order of the pushes, and before the local brush and pen are destroyed,
    // so the context is not left with a dead object.
    dc->popBrush();
    dc->popPen();
    return 1;
}

LabelSheetDialog::LabelSheetDialog(Window* parent, ReportTemplate* templ, ReportSettings* settings,
                                   const char* printerName)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), printerName(printerName ? printerName : ""),
      templ(templ), settings(settings)
{
    // The dialog edits its own copies, so cancelling leaves the template as it was.
    if (templ) {
        sheet.assign(templ->labelStock);
        useSheet = templ->labelStockUsed;
        setPaper = templ->paperIsPitch;
        printerChoice = templ->printerChoice;
    }
    // 1 stands for a built-in stock and 0 for an own one; onSave and validate put the same value
    // back into standardStock.
    stockSource = sheet.standardStock != 0 ? 1 : 0;
}

LabelSheetDialog::LabelSheetDialog(Window* parent, LabelKind* definition, ReportSettings* settings,
                                   int printerChoiceValue)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), printerChoice(printerChoiceValue),
      definition(definition), settings(settings)
{
    // For a label kind the printer choice is fixed at the label entry and a sheet is in use;
    // onInit disables both controls and storeControls does not read them.
    printerChoice = 2;
    useSheet = 1;
    if (definition) {
        LabelStockOf(*definition, sheet);
        setPaper = definition->setPaper;
    }
    stockSource = sheet.standardStock != 0 ? 1 : 0;
}

LabelSheetDialog::~LabelSheetDialog() = default;

int LabelSheetDialog::onInit(WindowMessage&)
{
    HWND h = handle();
    HWND choice = GetDlgItem(h, ItemPrinterChoice);
    for (int text : {int(TextPrinterNest), int(TextPrinterReport), int(TextPrinterLabel), int(TextPrinterOwn)})
        SendMessageA(choice, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Text(text)));
    // One handler serves all these controls and gets their notifications of every sort, so
    // onChange has to sort out which ones matter.
    for (int id : {int(ItemPrinterChoice), int(ItemUseSheet), int(ItemOwnStock), int(ItemBuiltIn), int(ItemFromEdge),
                   int(ItemMillimetres), int(ItemThirtySeconds), int(ItemSetPaper), int(ItemOffsetX), int(ItemOffsetY),
                   int(ItemWidth), int(ItemHeight), int(ItemPitchX), int(ItemPitchY)})
        onCommand(this, &LabelSheetDialog::onChange, id);
    onButton(this, &LabelSheetDialog::onOpen, ItemOpen);
    onButton(this, &LabelSheetDialog::onSave, ItemSave);
    onButton(this, &LabelSheetDialog::onPrinterSettings, ItemPrinterSettings);
    RECT client;
    GetClientRect(h, &client);
    // The client size and preview place at start are the base from which onSize and makePreview
    // work out the panel's size, so they are taken before the panel exists.
    startClient = IntRect(client.left, client.top, client.right, client.bottom);
    RECT r;
    HWND place = GetDlgItem(h, ItemPreview);
    GetWindowRect(place, &r);
    // Turns the two corners of the rectangle from screen to client coordinates of the dialog.
    MapWindowPoints(nullptr, h, reinterpret_cast<POINT*>(&r), 2);
    ShowWindow(place, SW_HIDE);
    startPreview = IntRect(r.left, r.top, r.right, r.bottom);
    // With no panel yet this call only makes the printer, which the panel's constructor needs; the
    // later call runs once the controls are filled and replaces the panel.
    makePreview();
    panel = new LabelSheetPanel(this, LayoutRule::constructWithRect(startPreview), &useSheet, &sheet, printer.get());
    panel->fitPage();
    fillControls();
    if (definition) {
        EnableWindow(choice, FALSE);
        EnableWindow(GetDlgItem(h, ItemUseSheet), FALSE);
    }
    enableControls();
    makePreview();
    centre(true);
    return 1;
}

int LabelSheetDialog::onSize(WindowMessage& m)
{
    const int answer = FormDialog::onSize(m);
    // Size messages can arrive before onInit has made the panel, and a minimised window has no
    // useful client size.
    if (!panel || m.wParam == SIZE_MINIMIZED)
        return answer;
    RECT client;
    GetClientRect(handle(), &client);
    // The panel grows by as much as the client area: from 600 by 400 to 700 by 450, a preview of
    // 300 by 200 becomes 400 by 250.
    const int dx = client.right - startClient.width(), dy = client.bottom - startClient.height();
    SetWindowPos(panel->handle(), nullptr, startPreview.left, startPreview.top,
                 std::max(16, startPreview.width() + dx), std::max(16, startPreview.height() + dy),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    return answer;
}

void LabelSheetDialog::fillControls()
{
    // Setting an edit's text sends EN_CHANGE at once. Without this flag onChange would run
    // storeControls in the middle of the filling and read edits still holding old values back into
    // the sheet.
    filling = true;
    HWND h = handle();
    SendDlgItemMessageA(h, ItemPrinterChoice, CB_SETCURSEL, WPARAM(std::clamp(printerChoice, 0, 3)), 0);
    CheckDlgButton(h, ItemUseSheet, useSheet ? BST_CHECKED : BST_UNCHECKED);
    CheckRadioButton(h, ItemOwnStock, ItemBuiltIn, stockSource ? ItemBuiltIn : ItemOwnStock);
    CheckDlgButton(h, ItemFromEdge, sheet.fromPaperEdge ? BST_CHECKED : BST_UNCHECKED);
    CheckRadioButton(h, ItemMillimetres, ItemThirtySeconds, sheet.millimetres ? ItemMillimetres : ItemThirtySeconds);
    CheckDlgButton(h, ItemSetPaper, setPaper ? BST_CHECKED : BST_UNCHECKED);
    // Millimetres with one decimal, 1/32 inch whole.
    for (int item : ValueItems) {
        char text[64];
        std::snprintf(text, sizeof text, sheet.millimetres ? "%.1f" : "%.0f", *ValueOf(sheet, item));
        SetDlgItemTextA(h, item, text);
    }
    showStockName();
    filling = false;
}

// Reads the controls into the sheet and flags with no range check; validate does that for an own
// stock before it is written.
void LabelSheetDialog::storeControls()
{
    HWND h = handle();
    const LRESULT choice = SendDlgItemMessageA(h, ItemPrinterChoice, CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL answers -1 when nothing is selected, and the former choice then stays.
    if (!definition && choice >= 0)
        printerChoice = int(choice);
    if (!definition)
        useSheet = IsDlgButtonChecked(h, ItemUseSheet) == BST_CHECKED;
    sheet.fromPaperEdge = IsDlgButtonChecked(h, ItemFromEdge) == BST_CHECKED;
    sheet.millimetres = IsDlgButtonChecked(h, ItemMillimetres) == BST_CHECKED;
    setPaper = IsDlgButtonChecked(h, ItemSetPaper) == BST_CHECKED;
    for (int item : ValueItems) {
        char text[64] = {};
        GetDlgItemTextA(h, item, text, sizeof text);
        char* end = nullptr;
        const double value = std::strtod(text, &end);
        // Text that does not start with a number keeps the former value, so an edit emptied while
        // typing does not turn the field to 0; "12.5 mm" gives 12.5.
        if (end != text)
            *ValueOf(sheet, item) = value;
    }
}

void LabelSheetDialog::enableControls()
{
    HWND h = handle();
    const bool own = stockSource == 0;
    for (int id : {int(ItemOwnStock), int(ItemBuiltIn), int(ItemSetPaper)})
        EnableWindow(GetDlgItem(h, id), useSheet ? TRUE : FALSE);
    for (int id : OwnStockItems)
        EnableWindow(GetDlgItem(h, id), useSheet && own ? TRUE : FALSE);
    // A label kind has a printer profile to edit; a template has a printer of its own to edit only
    // under choice 3.
    EnableWindow(GetDlgItem(h, ItemPrinterSettings), definition || printerChoice == 3 ? TRUE : FALSE);
}

void LabelSheetDialog::showStockName()
{
    String text(Text(TextOwnStock));
    if (!sheet.file.isEmpty())
        text.format("%s (%s)", Text(TextOwnStock), FileNamePart(sheet.file.c_str(), true).c_str());
    SetDlgItemTextA(handle(), ItemOwnStock, text.c_str());
}

// Makes the printer for the current choice, fits the stock to its page, then rebuilds the panel.
// Call it after storeControls or fillControls, since it works from the members and not from the
// controls.
void LabelSheetDialog::makePreview()
{
    // A printer accepted in the settings pages goes before the template's stored one. It is
    // copied, so that preparing the paper below works on the preview's printer and not on
    // ownPrinter.
    if (templ && ownPrinter && printerChoice == ReportTemplate::PrinterOfTemplate) {
        printer = std::make_unique<PrinterDC>(ownPrinter.get());
    } else if (templ) {
        // createPrinter reads the choice from the template, so the dialog's choice and name are
        // lent to it for the call and the template's own values put back afterwards.
        const int32_t kept = templ->printerChoice;
        const String keptName = templ->printerName;
        templ->printerChoice = printerChoice;
        templ->printerName = printerName;
        printer.reset(settings ? templ->createPrinter(*settings) : nullptr);
        templ->printerChoice = kept;
        templ->printerName = keptName;
    } else if (definition && settings) {
        printer = std::make_unique<PrinterDC>(settings->printerProfile(*definition).c_str());
    }
    // Fitting needs a real device to measure against, and the printer's paper is prepared from the
    // stock only when set paper is ticked.
    if (printer && printer->hasDevice() && useSheet) {
        sheet.fitToPage(printer.get(), nullptr);
        if (setPaper)
            sheet.preparePrinter(printer.get(), nullptr);
    }
    // The old panel holds a bare pointer to the printer just replaced, so it has to go before it
    // can paint again.
    if (panel) {
        showStockName();
        // The panel shows the new printer: made again in the place the dialog's size gives it.
        delete panel;
        panel = nullptr;
        RECT client;
        GetClientRect(handle(), &client);
        const int dx = client.right - startClient.width(), dy = client.bottom - startClient.height();
        const IntRect place(startPreview.left, startPreview.top, startPreview.right + dx, startPreview.bottom + dy);
        panel = new LabelSheetPanel(this, LayoutRule::constructWithRect(place), &useSheet, &sheet, printer.get());
        panel->fitPage();
        panel->invalidate();
    }
}

int LabelSheetDialog::onChange(WindowMessage& m)
{
    if (filling)
        return 0;
    // The low word of wParam is the control's id and the high word its notification code.
    const int id = LOWORD(m.wParam), code = HIWORD(m.wParam);
    const bool edit = std::find(std::begin(ValueItems), std::end(ValueItems), id) != std::end(ValueItems);
    // Edits and the printer list also report focus, drop-down and the like; only a real change of
    // text or selection goes on, so the preview is not rebuilt for nothing.
    if (edit && code != EN_CHANGE)
        return 0;
    if (id == ItemPrinterChoice && code != CBN_SELCHANGE)
        return 0;
    // Switching the source may load another stock, which then has to be shown in the controls, so
    // onSource handles it whole.
    if (id == ItemOwnStock || id == ItemBuiltIn)
        return onSource(m);
    const int wasMillimetres = sheet.millimetres;
    storeControls();
    // The unit decides how many decimals the edits show, so they are written again when it
    // changes.
    if (sheet.millimetres != wasMillimetres)
        fillControls();
    enableControls();
    makePreview();
    return 0;
}

// Built-in replaces the sheet's stock with the standard one. Going back to the own stock reads its
// file again if it has one, so values typed but not saved are replaced by those in the file;
// without a file the present values stay.
int LabelSheetDialog::onSource(WindowMessage&)
{
    storeControls();
    stockSource = IsDlgButtonChecked(handle(), ItemBuiltIn) == BST_CHECKED ? 1 : 0;
    if (stockSource) {
        sheet.setStandard(LayoutReference::BuiltInStock);
    } else {
        sheet.standardStock = 0;
        if (!sheet.file.isEmpty()) {
            // A copy, because loadFile works on the very sheet whose file name is being passed.
            const String named = sheet.file;
            sheet.loadFile(named.c_str());
        }
    }
    fillControls();
    enableControls();
    makePreview();
    return 1;
}

int LabelSheetDialog::onOpen(WindowMessage&)
{
    String start = sheet.file;
    // With no file yet the chooser starts in the reports folder under the dictionary's new name.
    if (start.isEmpty() && settings) {
        start = settings->reportsFolder;
        start.append(Text(TextNewName));
    }
    // Kept in a local because the filter array holds only pointers to its text, which must live
    // until the chooser has run.
    const String pattern = FileFilter();
    const char* filters[] = {pattern.c_str(), pattern.c_str(), nullptr};
    OpenFileDialog chooser(this, Text(TextOpenTitle), start.c_str(), filters);
    // A refused stock has been named to the user; the dialog keeps the one it showed.
    if (!chooser.chosen || !sheet.loadFile(chooser.fileName().c_str()))
        return 1;
    // A stock read from a file is an own stock, so the source is switched before the controls are
    // filled and enabled.
    stockSource = 0;
    fillControls();
    enableControls();
    makePreview();
    return 1;
}

int LabelSheetDialog::onSave(WindowMessage&)
{
    storeControls();
    const String pattern = FileFilter();
    const char* filters[] = {pattern.c_str(), pattern.c_str(), nullptr};
    SaveFileDialog chooser(this, Text(TextSaveTitle), sheet.file.c_str(), filters);
    if (!chooser.chosen)
        return 1;
    sheet.standardStock = stockSource;
    // A failed write only beeps here and the dialog carries on, whereas validate refuses to close.
    if (!SaveLabelStockFile(sheet, chooser.fileName().c_str()))
        MessageBeep(MB_ICONHAND);
    showStockName();
    return 1;
}

int LabelSheetDialog::onPrinterSettings(WindowMessage&)
{
    // A label kind's page is given the name of its printer profile, while a template's page works
    // on a copy of the preview's printer.
    if (definition && settings) {
        PropertySheet pages(this, Text(TextPrinterLabel), PSH_NOAPPLYNOW, false);
        pages.addPage(new PrinterPage(&pages, settings->printerProfile(*definition).c_str(), true));
        pages.run(1);
    } else if (templ && printer) {
        // The change stays the dialog's until its OK: the caller takes the preview's printer then.
        auto edited = std::make_unique<PrinterDC>(printer.get());
        PropertySheet pages(this, Text(TextPrinterOwn), PSH_NOAPPLYNOW, false);
        pages.addPage(new PrinterPage(&pages, edited.get(), true));
        pages.run(1);
        // The edited copy is kept only when the pages were accepted; otherwise it is dropped and
        // the former printer stays in use.
        if (pages.allAccepted())
            ownPrinter = std::move(edited);
    }
    makePreview();
    return 1;
}

// Answers nonzero to keep the dialog open and 0 to let it close. The controls are stored first, so
// the check and the file see what is on screen; a built-in stock skips both.
int LabelSheetDialog::validate()
{
    if (const int refused = FormDialog::validate())
        return refused;
    storeControls();
    sheet.standardStock = stockSource;
    if (stockSource == 0) {
        const LabelStockField refused = sheet.fieldOutOfRange();
        if (refused != LabelStockField::None) {
            LayoutReference::tellRefused(nullptr, refused);
            return 1;
        }
        String path = sheet.file;
        // An own stock without a file gets one in the reports folder, named by the dictionary's
        // new name plus .LBL. Without settings the path stays empty, the save answers 0 and the
        // dialog stays open.
        if (path.isEmpty() && settings) {
            path = settings->reportsFolder;
            path.append(Text(TextNewName));
            path.append(".LBL");
        }
        // The stock is written where it belongs; a refused or failed write keeps the dialog open.
        if (!SaveLabelStockFile(sheet, path.c_str())) {
            MessageBeep(MB_ICONHAND);
            return 1;
        }
    }
    // Set only after each check and the write have passed, so a refused attempt does not count as
    // accepted.
    accepted = 1;
    return 0;
}
