/*
 * Runs the dialog in which the worksheet layouts of one print type are chosen, edited, renamed,
 * copied, deleted and previewed. One template object, sheet, holds the contents of the layout on
 * show, while current points to its entry and selected is its row both in the combo box and in
 * layouts. Moving to another layout goes through loadSelection(), which first saves the old one
 * with saveCurrent() and then reads the new file into sheet. The layout editor and the condition
 * editor work directly on sheet, so the other methods detach, reload or save them around a change.
 * While suppress is above zero, loadSelection() does nothing.
 */
#include "layouts/windows/PageLayoutDialog.h"

#include "controls/Button.h"
#include "controls/ComboBox.h"
#include "controls/ImageButton.h"
#include "controls/PropertySheet.h"
#include "controls/ToolTip.h"
#include "database/FieldConditionEditor.h"
#include "database/ReportField.h"
#include "database/SelectionDialog.h"
#include "database/SelectionSet.h"
#include "database/TableRegistry.h"
#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/ShellOperation.h"
#include "framework/Application.h"
#include "framework/CommonDialogs.h"
#include "framework/GdiObject.h"
#include "framework/LayoutRule.h"
#include "framework/MessageBox.h"
#include "jobs/Job.h"
#include "layouts/LayoutEditorWindow.h"
#include "layouts/PrintDialog.h"
#include "layouts/PrinterDC.h"
#include "layouts/TemplateFiles.h"
#include "layouts/windows/LabelLayoutDialog.h"
#include "layouts/windows/LabelSheetDialog.h"
#include "reports/ReportSettings.h"
#include "reports/templates/ReportTemplateFiles.h"

#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdlib>

namespace {
enum : int {
    LayoutMsgTitle = 2350, LayoutMsgItemWorksheets = 239, LayoutMsgPartWorksheets = 766, LayoutMsgRemove = 471, LayoutMsgSaveFailed = 2884,
    LayoutMsgLeaveAnyway = 2357, LayoutMsgReadOnly = 3336, LayoutMsgReadOnlyWhy = 3337, LayoutMsgInformation = 274,
    LayoutMsgCopyQuestion = 1135, LayoutMsgNewCaption = 2351, LayoutMsgCopyOf = 1136, LayoutMsgNewName = 136, LayoutMsgSaveAsTitle = 475,
    LayoutMsgFiles = 2352, LayoutMsgNameTaken = 1638, LayoutMsgUnknown = 251, LayoutMsgRenameFailed = 272, LayoutMsgDeleteQuestion = 2353,
    LayoutMsgDeleteCaption = 268, LayoutMsgDeleteFailed = 2354, LayoutMsgPreviewTitle = 1755, LayoutMsgNew = 744, LayoutMsgSaveAs = 279,
    LayoutMsgPageSetup = 3635, LayoutMsgPageOption = 264, LayoutMsgFieldList = 3069, LayoutMsgPreview = 513, LayoutMsgDelete = 266
};
enum : int { LayoutWindowIcon = 1020 };
// Pictures of the program's image list.
enum : int { LayoutImageNew = 16, LayoutImageSaveAs = 2, LayoutImagePageSetup = 30, LayoutImagePageOption = 12, LayoutImageFieldList = 29,
             LayoutImagePreview = 23, LayoutImageDelete = 10 };
// New names are numbered up to here.
constexpr int LastNewNumber = 98;

// The fields of job worksheets, group by group.
const int JobWorksheetLayoutFields[] = {
    239, 107, 3, 286, 39, 5, 6, 404, 7, 8, 9, 17, 18, 174, 284, 285, 295, 238, 23, 29, 152, 448, 40, 480, 28, 151,
    78, 80, 16, 20, 22, 43, 30, 19, 175, 176, 177, 178, 179, 330, 207, 229, 341, 359, 387, 230, 300, 236, 41, 260, 261,
    281, 334, 149, 150, 395, 145, 146, 147, 438, 5019, 5025, 5026, 491, 5015, 5016, 0,
    4629, 494, 495, 496, 497, 498, 499, 5000, 5017, 0,
    132, 33, 34, 35, 118, 482, 393, 407, 408, 0,
    1380, 209, 213, 0,
    1583, 119, 0,
    1528, 123, 0,
    25, 187, 0,
    2636, 243, 244, 0,
    1412, 396, 397, 0,
    3488, 379, 0,
    GeneralFieldsHeading, 83, 237, 11, 12, 323, 109, 405, 0,
    JobFieldsHeading, 1, 2, 335, 336, 337, 338, 339, 340, 59, 4, 14, 15, 44, 13, 333, 459, 388, 439, 449, 450, 457, 453, 454, 455,
    456, 458, 5001, 5013, 5002, 0,
    SourceJobHeading, 344, 345, 346, 347, 348, 349, 350, 351, 352, 353, 354, 355, 356, 357, 358, 460, 389, 440, 0,
    0};
// The fields of part worksheets: the part's own first.
const int PartWorksheetLayoutFields[] = {
    766, 10, 94, 75, 73, 74, 108, 61, 72, 93, 21, 114, 132, 180, 181, 182, 183, 208, 360, 421, 422, 423, 424, 425,
    5009, 5010, 0,
    1864, 430, 432, 431, 0,
    239, 107, 3, 286, 39, 5, 6, 404, 8, 17, 18, 174, 284, 285, 295, 238, 23, 29, 152, 448, 40, 480, 78, 80, 20, 22, 43,
    30, 19, 229, 341, 359, 387, 236, 41, 334, 395, 145, 146, 147, 438, 5019, 5025, 5026, 0,
    GeneralFieldsHeading, 83, 237, 11, 12, 323, 109, 405, 0,
    JobFieldsHeading, 1, 2, 335, 336, 337, 338, 339, 340, 59, 4, 14, 15, 44, 13, 333, 459, 388, 439, 449, 450, 457, 453, 454, 455,
    456, 458, 5001, 5013, 5002, 0,
    SourceJobHeading, 344, 345, 346, 347, 348, 349, 350, 351, 352, 353, 354, 355, 356, 357, 358, 460, 389, 440, 0,
    0};

// The fields a job worksheet's items may sort by: pairs of a field id and "on" (none chosen by default).
const int WorksheetSortFields[] = {
    107, 0, 3, 0, 286, 0, 39, 0, 5, 0, 6, 0, 404, 0, 8, 0, 9, 0, 17, 0, 18, 0, 174, 0, 284, 0, 285, 0, 295, 0,
    238, 0, 23, 0, 29, 0, 152, 0, 448, 0, 40, 0, 480, 0, 78, 0, 80, 0, 20, 0, 22, 0, 500, 0, 501, 0, 138, 0,
    502, 0, 520, 0, 521, 0, 522, 0, 523, 0, 550, 0, 43, 0, 30, 0, 19, 0, 175, 0, 176, 0, 177, 0, 178, 0, 179, 0,
    330, 0, 229, 0, 341, 0, 359, 0, 387, 0, 236, 0, 41, 0, 260, 0, 261, 0, 281, 0, 438, 0, 5019, 0, 5025, 0,
    5026, 0, 345, 0, 350, 0, 351, 0, 353, 0, 357, 0, 460, 0, 389, 0, 0};

const char* LayoutText(int id)
{
    return TheDictionary().text(id);
}

int AskLayout(Window* owner, const char* text, const char* caption, unsigned type)
{
    MessageAnswer answer;
    ShowMessageBox(answer, owner, text, caption, type);
    return answer.answer;
}

// The test for INVALID_FILE_ATTRIBUTES is needed because that value has every bit set: a missing
// file would otherwise pass for a read-only one.
bool IsReadOnlyLayout(const char* path)
{
    const DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

// Returns a reference, so that onDestroy() can store the name through it.
String& LastEditedLayout(ReportSettings& settings, int type)
{
    return type == ReportTypePartWorksheet ? settings.lastPartWorksheet : settings.lastItemWorksheet;
}
} // namespace

// Both tables are runs of a heading, its fields and a 0, with one more 0 where the next heading
// would stand. Any type but the part worksheet gets the job table.
const int* WorksheetLayoutFieldTable(int printType)
{
    return printType == ReportTypePartWorksheet ? PartWorksheetLayoutFields : JobWorksheetLayoutFields;
}

// layouts only borrows its pointers: here the set-up's own kinds, later also those that
// newLayout() keeps in made. validate() and onCancel() call listReportTemplates() again with false
// when the dialog ends.
PageLayoutDialog::PageLayoutDialog(Window* parent, ReportSettings* settings, int printType, Job* job)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), settings(settings), printType(printType), job(job),
      fieldTable(WorksheetLayoutFieldTable(printType))
{
    if (settings) {
        settings->listReportTemplates(true);
        for (ReportKind* kind : settings->kinds)
            if (kind && kind->typeCode == printType)
                if (auto* worksheet = dynamic_cast<WorksheetKind*>(kind))
                    layouts.push_back(worksheet);
        // The label printer's definition ("LABEL INFO" / "PRINTER" of the set-up).
        printer = std::make_unique<PrinterDC>(settings->labelProfile.c_str());
    } else {
        printer = std::make_unique<PrinterDC>("");
    }
    // The outer loop stands on a heading, the inner one takes the fields up to the group's 0, and
    // the next step lands on the following heading. The group 1380, 209, 213, 0 adds 209 and 213
    // and leaves out 1380. A group without its closing 0 would take the next heading for a field.
    for (const int* at = fieldTable; *at; ++at)
        for (++at; *at; ++at)
            conditionFields.push_back(*at);
    // The condition editor is given a bare pointer without a count, so the list needs this 0 at
    // its end.
    conditionFields.push_back(0);
}

PageLayoutDialog::~PageLayoutDialog()
{
    // The editor shows the template's layout and uses the dialog's tool tip: it forgets both first.
    if (layoutEditor) {
        layoutEditor->setLayout(nullptr, 0);
        layoutEditor->setTooltip(nullptr, true);
    }
}

String PageLayoutDialog::extension() const
{
    switch (printType) {
    case ReportTypeItemWorksheet: return String(".WZN");
    case ReportTypePartWorksheet: return String(".PWN");
    default: return String();
    }
}

int PageLayoutDialog::onInit(WindowMessage&)
{
    HWND h = handle();
    setIcon(new Icon(ResourceRef(LayoutWindowIcon)));
    if (settings) {
        const String& last = settings->lastEdited(printType);
        // The test of selected makes the first match win. With no match it stays below zero and
        // the first layout is taken further down.
        for (int i = 0; i < int(layouts.size()); i++)
            if (selected < 0 && layouts[size_t(i)]->name.compareNatural(last.c_str(), true, false) == 0)
                selected = i;
    }
    // The rows are added in the order of layouts, and row i has to stay layouts[i]: selected
    // indexes both, and adding, renaming and deleting keep them in step.
    combo = new ComboBox(this, ItemLayouts);
    for (WorksheetKind* kind : layouts)
        combo->addText(kind->name.c_str());

    tree = new ReportFieldTree(this, ItemTree);
    tree->fill(fieldTable);
    const IntRect binPlace = TakePlaceholder(h, ItemRemovePlace);
    bin = new FieldRemoveTarget(this, LayoutRule::constructWithRect(IntRect(binPlace.left, binPlace.top,
                                                                            binPlace.left + 64, binPlace.top + 56)),
                                LayoutText(LayoutMsgRemove));

    // Made before the buttons and the layout editor, which are handed the tool tip.
    tips = new ToolTip(this, TTS_ALWAYSTIP | TTS_NOPREFIX);
    Application* app = TheApp();
    ImageList* images = app ? app->imageList() : nullptr;
    const struct {
        int id, image;
    } buttons[] = {{ItemNew, LayoutImageNew},           {ItemSaveAs, LayoutImageSaveAs},       {ItemPageSetup, LayoutImagePageSetup},
                   {ItemPageOption, LayoutImagePageOption}, {ItemFieldList, LayoutImageFieldList}, {ItemPreview, LayoutImagePreview},
                   {ItemDelete, LayoutImageDelete}};
    for (const auto& button : buttons) {
        new ImageButton(this, button.id, images, button.image, false, tips, false);
        onButton(this, &PageLayoutDialog::onButtonCommand, button.id);
    }

    // The editor starts on the label printer; showTemplatePage() gives it the template's own page
    // once a layout is shown.
    layoutEditor = new LayoutEditorWindow(this, LayoutRule::constructWithRect(TakePlaceholder(h, ItemEditorArea)),
                                          WS_CHILD | WS_BORDER, true, 0, printer.get());
    layoutEditor->setTooltip(tips, false);
    // The editor is bound to the address of sheet.condition. After sheet changes it needs load()
    // to show the new condition, and before sheet is written it needs save() to hand over what was
    // typed.
    conditionEdit = new FieldConditionEditor(this, ItemCondition, &sheet.condition, conditionFields.data());
    firstInvalidControl();

    if (!layouts.empty()) {
        if (selected < 0)
            selected = 0;
        ShowWindow(layoutEditor->handle(), SW_SHOW);
        selectInCombo(selected);
        loadSelection(false);
    } else {
        clearEditor();
        enableControls();
    }
    // Connected only after the list is filled and the first layout loaded, so that neither runs
    // onChosen().
    combo->onSelect(this, &PageLayoutDialog::onChosen);
    for (int command : {int(LayoutCmdCentre), int(LayoutCmdZoomIn), int(LayoutCmdZoomOut), int(LayoutCmdZoomPage)})
        onCommand(this, &PageLayoutDialog::onKey, command);
    addKeyCommand(LayoutCmdCentre, VK_F2, 0);
    addKeyCommand(LayoutCmdZoomIn, VK_F3, 0);
    addKeyCommand(LayoutCmdZoomOut, VK_F4, 0);
    addKeyCommand(LayoutCmdZoomPage, VK_F5, 0);
    anchorControls();
    updateTitle();
    // The focus is set by hand, and the 0 returned is the usual dialog answer for that.
    SetFocus(combo->handle());
    return 0;
}

// The four numbers tell how x, y, width and height follow the dialog's growth: the editor grows
// both ways, the tree moves right and grows down, the bin and the buttons keep to the lower right
// corner. Called late in onInit(), when the controls exist and stand at their starting places.
void PageLayoutDialog::anchorControls()
{
    HWND h = handle();
    anchors.start(h);
    auto add = [&](HWND window, int x, int y, int w, int hh) { anchors.add(window, x, y, w, hh); };
    add(GetDlgItem(h, ItemCondition), 0, 0, 1, 0);
    add(layoutEditor->handle(), 0, 0, 1, 1);
    add(GetDlgItem(h, ItemEditorArea), 0, 0, 1, 1);
    add(GetDlgItem(h, ItemTree), 1, 0, 0, 1);
    add(bin->handle(), 1, 1, 0, 0);
    for (int id : {int(ItemHint), IDOK, IDCANCEL})
        add(GetDlgItem(h, id), 1, 1, 0, 0);
}

int PageLayoutDialog::onSize(WindowMessage& m)
{
    const int answer = FormDialog::onSize(m);
    // Sizes that arrive before anchorControls() has run find no anchors yet. A minimized window
    // has no useful client area to fit the controls to.
    if (anchors.empty() || m.wParam == SIZE_MINIMIZED)
        return answer;
    anchors.follow(handle());
    return answer;
}

// The counter is raised around the change so that a selection made by the program is not handled
// as the user's choice. A counter, unlike a flag, can be raised again inside another raised
// stretch.
void PageLayoutDialog::selectInCombo(int index)
{
    ++suppress;
    combo->setCurSel(index);
    --suppress;
}

void PageLayoutDialog::message(const char* text, int caption, unsigned icon)
{
    AskLayout(this, text, LayoutText(caption), MB_OK | icon);
}

// Gives current the typed name; an empty or unchanged text is ignored. The row is deleted and
// inserted again at the same place, so it still matches layouts. selected must still be the row of
// current here, which is why loadSelection() saves before it moves selected.
void PageLayoutDialog::takeComboText()
{
    // The combo's field renames the layout: what stands there when it is saved is its name.
    if (!current || !combo)
        return;
    String typed = combo->windowText();
    typed.trim();
    if (typed.isEmpty() || typed.equals(current->name))
        return;
    current->name = typed;
    ++suppress;
    combo->deleteItem(selected);
    combo->insertText(typed.c_str(), selected);
    combo->setCurSel(selected);
    --suppress;
}

// Returns false before writing anything when there is no path or the user may not change
// templates. The replacing step runs only after a complete save, and if either of the two fails
// the ".new" file is removed again.
bool PageLayoutDialog::writeTemplate(const char* path)
{
    if (!path || !*path || !MayChangeTemplates())
        return false;
    // Beside the old file and moved in: a failed write keeps the layout other workstations print from.
    String beside(path);
    beside.append(".new");
    if (!sheet.save(beside.c_str()) || !ReplaceWithFinishedFile(beside.c_str(), path)) {
        DeleteFileA(beside.c_str());
        return false;
    }
    return true;
}

// Answers 1 when there is nothing to write, with no layout or a read-only one, so callers can go
// on; 0 means a failed write. The condition and the name have to reach sheet before the file is
// written.
int PageLayoutDialog::saveCurrent()
{
    if (!current || readOnly)
        return 1;
    if (conditionEdit)
        conditionEdit->save();
    takeComboText();
    sheet.name = current->name;
    return writeTemplate(current->path.c_str()) ? 1 : 0;
}

// True means that the user goes on although the layout could not be saved, and its unsaved changes
// are lost.
bool PageLayoutDialog::askToLeave()
{
    String text;
    text.format("%s\n\n%s?", LayoutText(LayoutMsgSaveFailed), LayoutText(LayoutMsgLeaveAnyway));
    return AskLayout(this, text.c_str(), LayoutText(TextWarningTitle), MB_YESNO | MB_ICONERROR) == IDYES;
}

// Sets the grid from the page width in device pixels. A free page 4800 wide gives 4800 / 80 = 60
// across and, with square pixels, 60 * 2 = 120 down; label stock gives 4800 / 70 = 68 and 204. The
// aspect evens out unequal resolutions: with half as many pixels per millimetre down as across,
// 120 becomes 60. The lower bound of 1 keeps a very small page from getting a step of 0.
void PageLayoutDialog::setGrid()
{
    if (!layoutEditor || !page || !page->hasDevice())
        return;
    const IntRect& area = layoutEditor->pageRect();
    // Label stock is laid out coarser and taller than a free page.
    const bool stock = sheet.labelStockUsed != 0;
    const int across = stock ? 70 : 80;
    const double down = stock ? 3.0 : 2.0;
    const int x = std::max(1, area.width() / across);
    const double aspect = page->pixelsPerMmY() > 0 ? page->pixelsPerMmY() / page->pixelsPerMmX() : 1.0;
    layoutEditor->gridStep = IntPoint(x, std::max(1, int(x * down * aspect)));
}

// The condition is emptied in sheet and then loaded, so that the condition editor does not go on
// showing that of the layout just left.
void PageLayoutDialog::clearEditor()
{
    if (!layoutEditor)
        return;
    layoutEditor->setLayout(nullptr, 0);
    ShowWindow(layoutEditor->handle(), SW_HIDE);
    sheet.condition = "";
    if (conditionEdit)
        conditionEdit->load();
}

// With ask set, this answers a choice in the combo box: the old layout is saved first, and the
// user may leave it unsaved. Without ask, the caller has already set selected and dealt with the
// old layout. A selected of -1, as with an empty list, ends with no current layout and a hidden
// editor.
void PageLayoutDialog::loadSelection(bool ask)
{
    if (suppress)
        return;
    const int chosen = combo ? combo->getCurSel() : selected;
    if (ask) {
        if (chosen == selected)
            return;
        // When the user stays, the combo box is put back to the old row; selected, current and
        // sheet have not been touched yet.
        if (!saveCurrent() && !askToLeave()) {
            selectInCombo(selected);
            MessageBeep(MB_ICONHAND);
            return;
        }
        selected = chosen;
    }
    readOnly = false;
    sheet.clear();
    if (layoutEditor) {
        layoutEditor->setLayout(nullptr, 0);
        // Drawing is held back while the layout is exchanged and switched on again below, before
        // the new page is shown.
        SendMessageA(layoutEditor->handle(), WM_SETREDRAW, FALSE, 0);
    }
    WorksheetKind* kind = selected >= 0 && selected < int(layouts.size()) ? layouts[size_t(selected)] : nullptr;
    // A layout made by newLayout() has no file until its first save; it is shown empty and gets
    // only its name.
    if (kind && FileExists(kind->path.c_str())) {
        // A file that does not read is shown empty and kept as it is, as a read-only one.
        readOnly = !sheet.load(kind->path.c_str(), true) || IsReadOnlyLayout(kind->path.c_str());
        // The name in the list goes before the one in the file; a read-only layout keeps the name
        // its file gave, if any.
        if (!readOnly || sheet.name.isEmpty())
            sheet.name = kind->name;
    } else if (kind) {
        sheet.name = kind->name;
    }
    if (conditionEdit)
        conditionEdit->load();
    current = kind;
    if (layoutEditor) {
        SendMessageA(layoutEditor->handle(), WM_SETREDRAW, TRUE, 0);
        if (current && settings) {
            showTemplatePage();
        } else {
            clearEditor();
        }
    }
    enableControls();
    if (current && readOnly) {
        String text;
        text.format("\"%s\" - %s\n\n%s.\n%s.", current->name.c_str(), FileNamePart(current->path.c_str(), false).c_str(),
                    LayoutText(LayoutMsgReadOnly), LayoutText(LayoutMsgReadOnlyWhy));
        message(text.c_str(), LayoutMsgInformation, MB_ICONEXCLAMATION);
    }
    updateTitle();
}

void PageLayoutDialog::showTemplatePage()
{
    if (!layoutEditor || !settings)
        return;
    // The layout first: the page rectangle becomes its target.
    layoutEditor->setLayout(&sheet.layout, 0);
    // The new page is the editor's before the old one goes; without a device it keeps the label printer.
    std::unique_ptr<PrinterDC> made(sheet.createPrinter(*settings));
    // The printable area is in millimetres and the editor's page in device pixels: at 20 pixels
    // per millimetre, an area from 4 to 206 mm becomes 80 to 4120.
    if (made && made->hasDevice()) {
        layoutEditor->setPrinter(made.get(), nullptr);
        const Extent area = sheet.printableArea(*made);
        layoutEditor->setPageRect(IntRect(int(area.minX() * made->pixelsPerMmX()), int(area.minY() * made->pixelsPerMmY()),
                                          int(area.maxX() * made->pixelsPerMmX()), int(area.maxY() * made->pixelsPerMmY())),
                                  false);
    } else {
        layoutEditor->setPrinter(printer.get(), nullptr);
    }
    page = std::move(made);
    // Reads both page and the editor's page rectangle, so it comes after the two are set. Without
    // a device it leaves the grid as it was.
    setGrid();
    layoutEditor->rebuildFields();
    ShowWindow(layoutEditor->handle(), SW_SHOW);
    InvalidateRect(layoutEditor->handle(), nullptr, TRUE);
}

bool PageLayoutDialog::previewAllowed() const
{
    return current && job && job->itemCount() > 0;
}

// Works from current and readOnly, so it has to be called after either changes. Part worksheets
// have no field list, page option or condition; a read-only layout can be looked at and previewed,
// but not saved under another name or deleted.
void PageLayoutDialog::enableControls()
{
    HWND h = handle();
    if (!h)
        return;
    const bool any = current != nullptr, changeable = any && !readOnly, forJobs = printType != ReportTypePartWorksheet;
    EnableWindow(GetDlgItem(h, ItemPreview), previewAllowed());
    EnableWindow(GetDlgItem(h, ItemTree), any);
    EnableWindow(GetDlgItem(h, ItemPageSetup), any);
    EnableWindow(GetDlgItem(h, ItemSaveAs), changeable);
    EnableWindow(GetDlgItem(h, ItemDelete), changeable);
    EnableWindow(GetDlgItem(h, ItemFieldList), any && forJobs);
    EnableWindow(GetDlgItem(h, ItemPageOption), any && forJobs);
    EnableWindow(GetDlgItem(h, ItemCondition), changeable && forJobs);
    if (layoutEditor)
        ShowWindow(layoutEditor->handle(), any ? SW_SHOW : SW_HIDE);
}

void PageLayoutDialog::updateTitle()
{
    String title;
    title.format("%s %s", LayoutText(printType == ReportTypePartWorksheet ? LayoutMsgPartWorksheets : LayoutMsgItemWorksheets),
                 LayoutText(LayoutMsgTitle));
    if (current)
        title.appendFormat(" (%s)", current->path.c_str());
    setText(title.c_str());
}

// Leaves the current layout as loadSelection() does, then asks whether to copy it. Cancel at that
// question adds nothing to the list. No file is written here: the path is only reserved in the new
// entry, and the next save creates the file.
void PageLayoutDialog::newLayout()
{
    if (!settings)
        return;
    if (!saveCurrent() && !askToLeave()) {
        MessageBeep(MB_ICONHAND);
        return;
    }
    const String path = NewTemplatePath(settings->reportsFolder.c_str(), extension().c_str(), "WORKS", LastNewNumber);
    if (path.isEmpty()) {
        MessageBeep(MB_ICONHAND);
        return;
    }
    bool copy = false;
    if (current) {
        String text;
        text.format("%s \"%s\"", LayoutText(LayoutMsgCopyQuestion), current->name.c_str());
        const int answer = AskLayout(this, text.c_str(), LayoutText(LayoutMsgNewCaption), MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL)
            return;
        copy = answer == IDYES;
    }
    String name;
    if (copy)
        name.format("%s %s", LayoutText(LayoutMsgCopyOf), current->name.c_str());
    else
        name = LayoutText(LayoutMsgNewName);
    // A copy of a read-only layout is itself writable; without this, saveCurrent() would pass over
    // it.
    readOnly = false;
    // made owns the new entry and layouts holds a bare pointer to it, so deleteLayout() has to
    // take it out of both.
    made.push_back(std::make_unique<WorksheetKind>(settings, printType, name.c_str(), path.c_str()));
    WorksheetKind* kind = made.back().get();
    layouts.push_back(kind);
    ++suppress;
    combo->addText(name.c_str());
    --suppress;
    selected = int(layouts.size()) - 1;
    selectInCombo(selected);
    // A copy must not go through loadSelection(): that clears sheet, and the copy has no file yet
    // to read it back from. An empty layout does go through it and gets its blank page there.
    if (copy) {
        // The copy keeps the layout shown; its file is written with the next save.
        current = kind;
        sheet.name = name;
        enableControls();
        updateTitle();
    } else {
        loadSelection(false);
    }
}

void PageLayoutDialog::saveAs(const char* chosen)
{
    if (!current || readOnly || !settings)
        return;
    takeComboText();
    if (conditionEdit)
        conditionEdit->save();
    // Declared outside the block because chosen points into it until the target path is made.
    String picked;
    if (!chosen) {
        const TemplateFileFilter filter(LayoutText(LayoutMsgFiles), extension());
        SaveFileDialog dialog(this, LayoutText(LayoutMsgSaveAsTitle), current->path.c_str(), filter.list(), 0, false);
        if (!dialog.chosen)
            return;
        picked = dialog.fileName();
        chosen = picked.c_str();
    }
    // Only the name of what was typed counts, inside the reports folder.
    String target;
    const TemplateRename answer = TemplateRenamePath(settings->reportsFolder.c_str(), chosen, extension().c_str(), target);
    if (answer == TemplateRename::NoName)
        return;
    // An existing target is refused unless it is the layout's own file, which is simply written
    // again.
    const bool same = target.comparePath(current->path.c_str()) == 0;
    if (answer == TemplateRename::TargetExists && !same) {
        message(LayoutText(LayoutMsgNameTaken), LayoutMsgUnknown, MB_ICONERROR);
        return;
    }
    sheet.name = current->name;
    if (!writeTemplate(target.c_str())) {
        MessageBeep(MB_ICONHAND);
        return;
    }
    // The old file goes only after the new one is complete. If it cannot be deleted, the new one
    // is removed and the entry keeps its old path, so the layout does not end up in two files. One
    // that was never saved has no old file to delete.
    if (!same && FileExists(current->path.c_str()) && !DeleteFileA(current->path.c_str())) {
        message(LayoutText(LayoutMsgRenameFailed), LayoutMsgUnknown, MB_ICONERROR);
        DeleteFileA(target.c_str());
        return;
    }
    current->path = target;
    updateTitle();
}

void PageLayoutDialog::deleteLayout()
{
    if (!current || readOnly)
        return;
    takeComboText();
    String text;
    text.format("%s \"%s\"", LayoutText(LayoutMsgDeleteQuestion), current->name.c_str());
    if (AskLayout(this, text.c_str(), LayoutText(LayoutMsgDeleteCaption), MB_YESNO | MB_ICONWARNING) != IDYES)
        return;
    // The file is the listed layout's own: nothing else is ever handed to the shell.
    const auto listed = std::find(layouts.begin(), layouts.end(), current);
    if (listed == layouts.end())
        return;
    // The question was asked above, so the shell asks nothing more; it is told to allow undo.
    // Success is judged by whether the file is gone. A layout that was never saved just leaves the
    // list.
    if (FileExists(current->path.c_str())) {
        ShellFileOperation(FO_DELETE, ShellPathList(current->path.c_str()), nullptr, handle(),
                           FOF_NOCONFIRMATION | FOF_SILENT | FOF_ALLOWUNDO, nullptr);
        if (FileExists(current->path.c_str())) {
            message(LayoutText(LayoutMsgDeleteFailed), LayoutMsgUnknown, MB_ICONERROR);
            return;
        }
    }
    // Taken before the erase, which makes the iterator invalid; it is also the row to delete from
    // the combo box.
    const int index = int(listed - layouts.begin());
    layouts.erase(listed);
    // Destroys the entry if it was made in this dialog; the set-up's own kinds are not in made.
    // current may dangle after this, so it is cleared before anything reads it.
    made.erase(std::remove_if(made.begin(), made.end(), [&](const auto& kind) { return kind.get() == current; }),
               made.end());
    current = nullptr;
    ++suppress;
    combo->deleteItem(index);
    --suppress;
    // The size has already shrunk. Of three layouts, deleting row 1 selects 1, the one that moved
    // up; deleting row 2 selects min(2, 1) = 1; deleting the last remaining one gives -1, and the
    // editor is cleared.
    selected = std::min(index, int(layouts.size()) - 1);
    selectInCombo(selected);
    loadSelection(false);
}

// The layout is saved first, and a failed save ends the preview with a beep. The job's sheets are
// sorted before they are numbered, so the numbers follow the sorted order.
void PageLayoutDialog::preview()
{
    if (!previewAllowed() || !settings || !saveCurrent()) {
        MessageBeep(MB_ICONHAND);
        return;
    }
    job->sortSheets(false);
    job->numberSheets();
    // A copy of the set-up that borrows this layout alone, marked for the run.
    ReportSettings copy(*settings, false);
    // Ownership is given up before the list is emptied: the copy must not free kinds that belong
    // to the set-up or to made.
    copy.ownsKinds = false;
    copy.kinds.setSize(0);
    copy.kinds.insertAt(current);
    const int wasActive = current->active;
    // current is the real entry and not a copy, so its mark is put back after the run.
    current->active = 1;
    {
        PrintDialog dialog(this, &copy, job, PrintDialog::ModePreview, LayoutText(LayoutMsgPreviewTitle));
        dialog.outputFile = printFile;
        dialog.run(1);
    }
    current->active = wasActive;
    copy.kinds.setSize(0);
}

// The label dialog works on its own copy, and sheet changes only after OK. The editor lets go of
// the layout while printer and stock change, and showTemplatePage() attaches it again with the new
// page. stock has to live until then, because it owns the printer passed on here.
void PageLayoutDialog::pageSetup()
{
    if (!current || !settings)
        return;
    LabelSheetDialog stock(this, &sheet, settings, sheet.printerName.c_str());
    stock.run(1);
    if (!stock.accepted)
        return;
    layoutEditor->setLayout(nullptr, 0);
    // The printer the dialog previewed on is the one chosen, with its settings when it is the template's own.
    sheet.setPrinterChoice(stock.printerChoice,
                           stock.printerChoice == ReportTemplate::PrinterOfTemplate ? stock.previewPrinter() : nullptr);
    sheet.labelStock.assign(stock.sheet);
    sheet.labelStockUsed = stock.useSheet;
    sheet.paperIsPitch = stock.setPaper;
    showTemplatePage();
}

// sortFields keeps a field's direction in the sign of its id, while the selection knows only
// positive ids. With 107 and -3 stored, the selection is given 107 and 3; if the user adds 39, 3
// is stored as -3 again and 39 as ascending.
void PageLayoutDialog::fieldList()
{
    if (!current || printType == ReportTypePartWorksheet)
        return;
    takeComboText();
    SelectionSet fields;
    fields.setOwner(WorksheetSortFields, CataloguePairs);
    std::vector<int> ids;
    for (int32_t field : sheet.sortFields)
        ids.push_back(std::abs(field));
    fields.setFieldIds(ids);
    PropertySheet pages(this, current->name.c_str(), PSH_NOAPPLYNOW, false);
    auto* choice = new SelectionDialog(&pages, fields);
    pages.addPage(choice);
    pages.run(1);
    if (!pages.allAccepted() || !choice->changed())
        return;
    // A field kept keeps its direction: descending ones stay negative.
    std::vector<int32_t> chosen;
    ids.clear();
    fields.fieldIds(ids);
    for (int id : ids) {
        const bool descending = std::find(sheet.sortFields.begin(), sheet.sortFields.end(), -id) != sheet.sortFields.end();
        chosen.push_back(descending ? -id : id);
    }
    sheet.sortFields = chosen;
}

// The radio buttons work on the caller's int. pageOption() passes a local one and copies it into
// sheet only after OK.
PageOptionDialog::PageOptionDialog(Window* parent, int* copiesByQuantity)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), option(copiesByQuantity)
{
    setFlags(DialogCentre);
}

int PageOptionDialog::onInit(WindowMessage&)
{
    new RadioGroup(this, ItemGroup, ItemPerItem, ItemPerUnit, option);
    firstInvalidControl();
    return 1;
}

void PageLayoutDialog::pageOption()
{
    if (!current || printType == ReportTypePartWorksheet)
        return;
    int option = sheet.copiesByQuantity ? 1 : 0;
    PageOptionDialog dialog(this, &option);
    dialog.run(1);
    if (dialog.accepted)
        sheet.copiesByQuantity = option;
}

// Serves the whole row of image buttons; the low word of wParam is the id of the one pressed.
int PageLayoutDialog::onButtonCommand(WindowMessage& m)
{
    switch (int(LOWORD(m.wParam))) {
    case ItemPageSetup: pageSetup(); break;
    case ItemFieldList: fieldList(); break;
    case ItemPageOption: pageOption(); break;
    case ItemNew: newLayout(); break;
    case ItemSaveAs: saveAs(nullptr); break;
    case ItemDelete: deleteLayout(); break;
    case ItemPreview: preview(); break;
    default: break;
    }
    return 1;
}

int PageLayoutDialog::onChosen(WindowMessage&)
{
    loadSelection(true);
    return 1;
}

int PageLayoutDialog::onKey(WindowMessage& m)
{
    if (layoutEditor && current)
        layoutEditor->zoomKey(LOWORD(m.wParam));
    return 1;
}

// OK also saves the layout on show. If that fails, accepted is put back to 0 and the answer 1
// keeps the dialog from closing, so the changes are not lost.
int PageLayoutDialog::validate()
{
    if (const int refused = FormDialog::validate())
        return refused;
    if (!saveCurrent()) {
        accepted = 0;
        MessageBeep(MB_ICONHAND);
        return 1;
    }
    if (settings)
        settings->listReportTemplates(false);
    return 0;
}

// Cancel gives up only the unsaved changes of the layout on show. Those saved on the way, by
// changing the selection or by a preview, stay written.
int PageLayoutDialog::onCancel()
{
    if (settings)
        settings->listReportTemplates(false);
    return 0;
}

// Runs after OK and Cancel alike and remembers the layout's name, which onInit() looks for the
// next time.
void PageLayoutDialog::onDestroy()
{
    if (settings && current)
        LastEditedLayout(*settings, printType) = current->name;
    FormDialog::onDestroy();
}

// The inner block ends the dialog before the set-up is saved, so the name stored by onDestroy() is
// written with it.
void RunPageLayoutDialog(Window* parent, ReportSettings& settings, int printType, Job* job)
{
    {
        PageLayoutDialog dialog(parent, &settings, printType, job);
        dialog.run(1);
    }
    settings.save();
}
