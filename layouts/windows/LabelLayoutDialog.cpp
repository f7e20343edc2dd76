/*
 * Lets the user edit the label layout of each label type, choose its label sheet and preview the
 * result. LayoutFileDialog works on one layout in memory, edited, and its file path: open, save
 * as, new, the field tree and the zoom keys. LabelLayoutDialog adds the list of types, and
 * selectType is its centre: it saves the layout being left, stores the choices in its kind, then
 * loads file, label sheet, printer and fields of the new type. The editor window only points at
 * edited, the sheet and the printer, so it must be detached before the printer is replaced or the
 * dialog goes away.
 */
#include "layouts/windows/LabelLayoutDialog.h"

#include "controls/ComboBox.h"
#include "controls/ToolTip.h"
#include "database/ReportField.h"
#include "database/TableRegistry.h"
#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "framework/CommonDialogs.h"
#include "framework/GdiObject.h"
#include "framework/LayoutRule.h"
#include "framework/MessageBox.h"
#include "jobs/Job.h"
#include "layouts/LayoutEditorWindow.h"
#include "layouts/PrintDialog.h"
#include "layouts/PrinterDC.h"
#include "layouts/TemplateFiles.h"
#include "layouts/windows/LabelSheetDialog.h"
#include "reports/ReportSettings.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

namespace {
enum : int {
    TextMissing = 469, TextMissingWhy = 470, TextError = 290, TextRemove = 471, TextOpenTitle = 472,
    TextSaveTitle = 475, TextNewQuestion = 476, TextNewCaption = 274, TextNewName = 136, TextFiles = 2012,
    TextTitle = 2003, TextSaveFailed = 2884, TextKeepType = 1493, TextPreviewCaption = 2010,
};
enum : int { WindowIcon = 1020, GridColumns = 70 };

const char* Text(int id)
{
    return TheDictionary().text(id);
}

// A file that does not exist counts as writable, so a layout can still be saved under a new name.
bool IsReadOnlyFile(const String& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

// An empty first path matches nothing, not even another empty one.
bool SamePath(const String& a, const String& b)
{
    return !a.isEmpty() && a.comparePath(b.c_str()) == 0;
}

// The tables share one form: groups of numbers that each end with 0, and one more 0 after the last
// group. Where a heading constant is used it opens its group, as in GeneralFieldsHeading, 83, 237,
// 323, 109, 405, 0. LabelFieldTable hands out a bare pointer without a length, so the double zero
// is the only mark of the end; keep it when adding groups, and never put a 0 inside one.
const int FieldsOfType3[] = {
    766, 94, 75, 73, 74, 108, 61, 72, 93, 81, 21, 114, 63, 444, 132, 180, 181, 182, 183, 186, 5018, 208, 360, 421,
    422, 423, 424, 425, 410, 441, 0,
    1864, 430, 432, 431, 0,
    GeneralFieldsHeading, 83, 237, 323, 109, 405, 0,
    JobFieldsHeading, 1, 2, 335, 336, 337, 338, 339, 340, 59, 4, 14, 15, 44, 13, 333, 459, 388, 439, 449, 450, 457, 453, 454,
    455, 456, 458, 5001, 5013, 5002, 0,
    SourceJobHeading, 344, 345, 346, 347, 348, 349, 350, 351, 352, 353, 354, 355, 356, 357, 358, 389, 460, 440, 0,
    239, 107, 3, 5, 6, 7, 8, 9, 17, 18, 23, 28, 78, 80, 16, 20, 22, 500, 501, 138, 502, 520, 521, 522, 523, 550, 43,
    30, 174, 284, 238, 285, 295, 175, 176, 177, 178, 179, 330, 207, 29, 229, 341, 19, 359, 387, 230, 300, 236, 281,
    334, 395, 10, 145, 146, 147, 438, 5019, 5025, 5026, 0,
    1412, 396, 0,
    NestFieldsHeading, 45, 435, 409, 377, 378, 105, 106, 412, 0,
    0};
const int FieldsOfType7[] = {
    1688, 110, 111, 115, 0,
    239, 107, 3, 5, 6, 7, 8, 9, 17, 18, 23, 28, 78, 80, 16, 20, 22, 500, 501, 138, 502, 520, 521, 522, 523, 550,
    174, 19, 284, 238, 285, 295, 175, 176, 177, 178, 179, 330, 229, 341, 359, 387, 29, 230, 300, 281, 334, 395, 438,
    5019, 5025, 5026, 0,
    GeneralFieldsHeading, 83, 237, 323, 109, 405, 0,
    JobFieldsHeading, 1, 2, 335, 336, 337, 338, 339, 340, 59, 4, 14, 15, 44, 13, 333, 459, 388, 439, 449, 450, 457, 453, 454,
    455, 456, 458, 5001, 5013, 5002, 0,
    SourceJobHeading, 344, 345, 346, 347, 348, 349, 350, 351, 352, 353, 354, 355, 356, 357, 358, 460, 389, 440, 0,
    0};
const int FieldsOfType8[] = {
    239, 107, 3, 286, 39, 5, 6, 404, 40, 480, 7, 8, 9, 17, 18, 174, 284, 238, 285, 295, 23, 28, 78, 80, 16, 20, 22,
    43, 30, 19, 175, 176, 177, 178, 179, 330, 207, 29, 229, 341, 359, 387, 230, 300, 236, 260, 261, 281, 334, 149,
    150, 395, 145, 146, 147, 438, 5019, 5025, 5026, 492, 491, 5015, 5016, 0,
    132, 33, 34, 35, 118, 482, 393, 407, 408, 0,
    1380, 209, 213, 0,
    1583, 119, 0,
    1528, 123, 0,
    25, 187, 0,
    2636, 243, 244, 0,
    1412, 396, 397, 0,
    3488, 379, 0,
    GeneralFieldsHeading, 83, 237, 323, 109, 405, 0,
    JobFieldsHeading, 1, 2, 335, 336, 337, 338, 339, 340, 59, 4, 14, 15, 44, 13, 333, 388, 459, 439, 449, 450, 457, 453, 454,
    455, 456, 458, 5013, 5001, 5002, 0,
    SourceJobHeading, 344, 345, 346, 347, 348, 349, 350, 351, 352, 353, 354, 355, 356, 357, 358, 389, 460, 440, 0,
    0};
// The source job group here uses its own numbers, 362 to 376, where the other tables have 344 to
// 358. Don't copy that group from one of them.
const int FieldsOfType10[] = {
    NestFieldsHeading, 45, 409, 377, 378, 65, 64, 48, 49, 50, 51, 299, 68, 435, 52, 53, 58, 55, 56, 57, 69, 70, 95,
    296, 297, 82, 62, 105, 106, 130, 131, 153, 184, 185, 412, 0,
    SourceJobHeading, 362, 363, 364, 365, 366, 367, 368, 369, 370, 371, 372, 373, 374, 375, 376, 461, 390, 0,
    GeneralFieldsHeading, 83, 237, 109, 323, 405, 0,
    JobFieldsHeading, 1, 4, 13, 14, 15, 44, 333, 59, 459, 388, 439, 449, 450, 457, 453, 454, 455, 456, 458, 5001, 5013, 5002, 0,
    0};
const int FieldsOfType11[] = {
    2393, 165, 173, 166, 167, 168, 169, 170, 171, 172, 0,
    239, 107, 3, 5, 6, 40, 480, 7, 8, 9, 17, 18, 23, 28, 19, 78, 80, 16, 20, 22, 500, 501, 138, 502, 520, 521, 522,
    523, 550, 43, 30, 174, 284, 238, 285, 295, 175, 176, 177, 178, 179, 330, 229, 341, 359, 387, 29, 230, 300, 236,
    207, 145, 281, 334, 395, 438, 5019, 5025, 5026, 0,
    25, 187, 188, 5014, 189, 402, 0,
    1412, 396, 397, 0,
    GeneralFieldsHeading, 83, 237, 323, 109, 405, 0,
    JobFieldsHeading, 1, 2, 335, 336, 337, 338, 339, 340, 59, 4, 14, 15, 44, 13, 333, 459, 388, 439, 449, 450, 457, 453, 454,
    455, 456, 458, 5001, 5013, 5002, 0,
    SourceJobHeading, 344, 345, 346, 347, 348, 349, 350, 351, 352, 353, 354, 355, 356, 357, 358, 460, 389, 440, 0,
    0};
const int FieldsOfType12[] = {
    1583, 119, 120, 121, 309, 310, 314, 122, 311, 312, 313, 205, 206, 0,
    239, 107, 3, 5, 6, 40, 480, 7, 8, 9, 17, 18, 23, 28, 78, 80, 16, 20, 19, 22, 500, 501, 138, 502, 520, 521, 522,
    523, 550, 43, 30, 174, 284, 238, 285, 295, 175, 176, 177, 178, 179, 330, 229, 341, 359, 387, 29, 230, 300, 281,
    334, 395, 438, 5019, 5025, 5026, 0,
    GeneralFieldsHeading, 83, 237, 323, 109, 405, 0,
    JobFieldsHeading, 1, 2, 335, 336, 337, 338, 339, 340, 59, 4, 14, 15, 44, 13, 333, 459, 388, 439, 449, 450, 457, 453, 454,
    455, 456, 458, 5001, 5013, 5002, 0,
    SourceJobHeading, 344, 345, 346, 347, 348, 349, 350, 351, 352, 353, 354, 355, 356, 357, 358, 460, 389, 440, 0,
    0};
} // namespace

// Returns 0 when nothing was written. A layout without cells is refused, so an emptied layout
// never overwrites its file; callers for which an empty layout is acceptable test the cell count
// first and skip the call.
int SaveLabelLayoutFile(LabelLayout& layout, const char* path)
{
    if (!path || !*path || layout.cells.count() == 0 || !MayChangeTemplates())
        return 0;
    // A missing file gives INVALID_FILE_ATTRIBUTES, which has all bits set and would look
    // read-only without the first test.
    const DWORD attributes = GetFileAttributesA(path);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        return 0;
    return layout.save(path);
}

// Part and nest labels are made from sheets, the other label types from items. Item labels with 3
// cells, 5 sheets and no items therefore give false, while part labels with the same counts give
// true.
bool LabelPreviewPossible(int type, bool job, int cells, int sheets, int items)
{
    if (!job || cells < 1)
        return false;
    switch (type) {
    case ReportTypePartLabels:
    case ReportTypeNestLabels: return sheets > 0;
    case ReportTypeOversizeLabels:
    case ReportTypeItemLabels:
    case ReportTypeDecoilerLabels:
    case ReportTypeAirturnLabels: return items > 0;
    default: return false;
    }
}

// Returns null for a type without a table. The dialog passes that on to fillTree, as it does when
// no type is selected.
const int* LabelFieldTable(int type)
{
    switch (type) {
    case 3: return FieldsOfType3;
    case 7: return FieldsOfType7;
    case 8: return FieldsOfType8;
    case 10: return FieldsOfType10;
    case 11: return FieldsOfType11;
    case 12: return FieldsOfType12;
    default: return nullptr;
    }
}

// ---- the layout file dialog

LayoutFileDialog::LayoutFileDialog(Window* parent, int templateId, const char* defaultName, int removePlace)
    : FormDialog(parent, ResourceRef(templateId), 1, 1), defaultName(defaultName ? defaultName : ""),
      removePlace(removePlace)
{
}

LayoutFileDialog::~LayoutFileDialog()
{
    // The editor shows the dialog's layout: it forgets it before the children go.
    if (layoutEditor) {
        layoutEditor->setLayout(nullptr, 0);
        layoutEditor->setTooltip(nullptr, true);
    }
}

// Adds the extension of defaultName. LabelLayoutDialog changes defaultName with the selected type,
// so the same typed name can lead to a different file for each type. Without a default extension
// the name stays as typed.
String LayoutFileDialog::withDefaultExtension(const char* name) const
{
    const String extension = TemplateExtensionOf(defaultName.c_str());
    if (extension.isEmpty())
        return String(name ? name : "");
    return WithTemplateExtension(name, extension);
}

// Returns 1 when the file exists. The path is kept even when it does not, so a later save creates
// the file there. The user is told only when a file other than the default is missing; a missing
// default simply means starting with an empty layout.
int LayoutFileDialog::setFile(const char* path, const char* defaultPath)
{
    filePath = path ? path : "";
    const String fallback(defaultPath ? defaultPath : "");
    if (FileExists(filePath.c_str()))
        return 1;
    if (!SamePath(filePath, fallback)) {
        String message;
        message.format("%s\n  %s\n\n%s", Text(TextMissing), filePath.c_str(), Text(TextMissingWhy));
        MessageAnswer answer;
        ShowMessageBox(answer, this, message.c_str(), Text(TextError), MB_OK | MB_ICONINFORMATION);
    }
    return 0;
}

int LayoutFileDialog::onInit(WindowMessage&)
{
    HWND h = handle();
    setIcon(new Icon(ResourceRef(WindowIcon)));
    filePath = withDefaultExtension(filePath.c_str());
    onButton(this, &LayoutFileDialog::onOpen, ItemOpen);
    onButton(this, &LayoutFileDialog::onSaveAs, ItemSaveAs);
    onButton(this, &LayoutFileDialog::onNew, ItemNew);
    tree = new ReportFieldTree(this, ItemTree);
    const IntRect binPlace = TakePlaceholder(h, removePlace);
    // The target takes the placeholder's upper left corner but a fixed size of 64 x 56, whatever
    // size the template gave the placeholder.
    bin = new FieldRemoveTarget(this, LayoutRule::constructWithRect(IntRect(binPlace.left, binPlace.top,
                                                                            binPlace.left + 64, binPlace.top + 56)),
                                Text(TextRemove));
    // One handler serves the four zoom commands and tells them apart by the command number it
    // receives; the key commands below bind them to F2 to F5.
    for (int command : {int(LayoutCmdCentre), int(LayoutCmdZoomIn), int(LayoutCmdZoomOut), int(LayoutCmdZoomPage)})
        onCommand(this, &LayoutFileDialog::onKey, command);
    addKeyCommand(LayoutCmdCentre, VK_F2, 0);
    addKeyCommand(LayoutCmdZoomIn, VK_F3, 0);
    addKeyCommand(LayoutCmdZoomOut, VK_F4, 0);
    addKeyCommand(LayoutCmdZoomPage, VK_F5, 0);
    centre(true);
    updateTitle();
    return 1;
}

// Gives 0 while the tree has not been created yet.
int LayoutFileDialog::fillTree(const int* table)
{
    return tree ? tree->fill(table) : 0;
}

int LayoutFileDialog::onKey(WindowMessage& m)
{
    // The low word of wParam is the command number, which the editor takes directly.
    if (layoutEditor)
        layoutEditor->zoomKey(LOWORD(m.wParam));
    return 1;
}

// Call this after each change of edited as a whole. The editor holds only a pointer to it, so its
// fields must be rebuilt from the new cells before it repaints.
void LayoutFileDialog::showEdited()
{
    if (!layoutEditor)
        return;
    layoutEditor->setLayout(&edited, 0);
    layoutEditor->rebuildFields();
    layoutEditor->invalidate();
}

int LayoutFileDialog::onOpen(WindowMessage&)
{
    const TemplateFileFilter filters(Text(TextFiles), TemplateExtensionOf(defaultName.c_str()));
    OpenFileDialog chooser(this, Text(TextOpenTitle), filePath.c_str(), filters.list());
    if (!chooser.chosen)
        return 1;
    // The extension is added before the file is looked for, so a name typed without one finds its
    // template.
    const String name = withDefaultExtension(chooser.fileName().c_str());
    // The file is read into a separate layout first. If reading fails, the layout being edited and
    // its path stay as they are.
    LabelLayout read;
    if (!FileExists(name.c_str()) || !read.load(name.c_str())) {
        TellTemplateUnreadable(this, name);
        return 1;
    }
    edited.assign(read);
    filePath = name;
    showEdited();
    updateTitle();
    return 1;
}

int LayoutFileDialog::onSaveAs(WindowMessage&)
{
    const TemplateFileFilter filters(Text(TextFiles), TemplateExtensionOf(defaultName.c_str()));
    SaveFileDialog chooser(this, Text(TextSaveTitle), filePath.c_str(), filters.list());
    if (!chooser.chosen)
        return 1;
    const String name = withDefaultExtension(chooser.fileName().c_str());
    // An empty layout, a read-only target or missing permission to change templates all end here
    // with a beep. The path changes only after a successful save, so later saves still go to the
    // old file.
    if (!SaveLabelLayoutFile(edited, name.c_str())) {
        MessageBeep(MB_ICONHAND);
        return 1;
    }
    filePath = name;
    updateTitle();
    return 1;
}

int LayoutFileDialog::onNew(WindowMessage&)
{
    MessageAnswer answer;
    ShowMessageBox(answer, this, Text(TextNewQuestion), Text(TextNewCaption), MB_YESNO | MB_ICONWARNING);
    if (answer.answer != IDYES)
        return 1;
    // Only the layout in memory is emptied. The path stays, and the file keeps its cells until a
    // layout with at least one cell is saved over it.
    edited.clear();
    showEdited();
    updateTitle();
    return 1;
}

int LayoutFileDialog::validate()
{
    return FormDialog::validate();
}

// ---- the label layout dialog

LabelLayoutDialog::LabelLayoutDialog(Window* parent, ReportSettings& settings, Job* job)
    : LayoutFileDialog(parent, TemplateId, "", ItemRemovePlace), settings(settings), job(job)
{
    // The list borrows the pointers held by settings, so the kinds must outlive the dialog. The
    // type code is checked first, and a kind that is not a LabelKind is left out.
    for (ReportKind* kind : settings.kinds)
        if (kind && IsLabelType(kind->typeCode))
            if (auto* label = dynamic_cast<LabelKind*>(kind))
                kinds.push_back(label);
}

// Runs before the base destructor. The printer is a member of this class and is destroyed right
// after this body, while the editor window still exists and would keep a pointer to it.
LabelLayoutDialog::~LabelLayoutDialog()
{
    if (layoutEditor)
        layoutEditor->setPrinter(nullptr, nullptr);
}

int LabelLayoutDialog::onInit(WindowMessage& m)
{
    // The base part comes first because selectType below needs the field tree it creates.
    LayoutFileDialog::onInit(m);
    HWND h = handle();
    tips = new ToolTip(this, 0);
    typeList = new ComboBox(this, ItemType);
    // The first type is chosen when the remembered one is not in the list.
    int chosen = 0;
    for (int i = 0; i < int(kinds.size()); ++i) {
        typeList->addString(kinds[i]->name.c_str(), i);
        if (kinds[i]->typeCode == settings.currentLabelType)
            chosen = i;
    }
    typeList->onSelect(this, &LabelLayoutDialog::onType);
    onButton(this, &LabelLayoutDialog::onLabelSheet, ItemLabelSheet);
    onButton(this, &LabelLayoutDialog::onPreview, ItemPreview);
    // The editor must exist before the first selectType, since makePrinter uses it without a
    // check.
    layoutEditor = new LayoutEditorWindow(this, LayoutRule::constructWithRect(TakePlaceholder(h, ItemEditorArea)),
                                          WS_CHILD | WS_VISIBLE | WS_BORDER, true, GridColumns, nullptr);
    layoutEditor->setTooltip(tips, false);
    layoutEditor->setLayout(&edited, 0);
    if (!kinds.empty()) {
        typeList->setCurSel(chosen);
        // Nothing has been edited yet, so the first selection must not save.
        selectType(chosen, false);
    } else {
        selectType(-1, false);
    }
    return 1;
}

// Builds the printer from the current kind's profile and gives the editor its page, character size
// and label sheet. It reads sheet and the kind's setPaper, so both must be up to date before the
// call.
void LabelLayoutDialog::makePrinter()
{
    if (!current)
        return;
    // The editor lets go of the old printer first, because the assignment on the next line
    // destroys it.
    layoutEditor->setPrinter(nullptr, nullptr);
    printer = std::make_unique<PrinterDC>(settings.printerProfile(*current).c_str());
    layoutEditor->setPrinter(printer.get(), nullptr);
    // Without a device there is no page to fit to and no resolution, so these steps are skipped;
    // the editor still gets the label sheet.
    if (printer->hasDevice()) {
        sheet.fitToPage(printer.get(), nullptr);
        if (current->setPaper)
            sheet.preparePrinter(printer.get(), nullptr);
        // Cells' fonts scale from a ten point character.
        const double height = 10.0 / 72.0 * printer->dpiY();
        layoutEditor->setCharCell(height * 0.6, height);
    }
    layoutEditor->setLabelStock(&sheet, false);
}

// Copies the dialog's path and sheet choice into the kind in memory; writeSettings is a separate
// step. A standardStock of 0 marks a sheet of the user's own, and only then is its file name kept,
// so a standard sheet clears any earlier one.
void LabelLayoutDialog::storeIntoKind()
{
    if (!current)
        return;
    current->zoneFile = filePath;
    current->custom = sheet.standardStock == 0 ? 1 : 0;
    current->customFile = sheet.standardStock == 0 ? sheet.file : String();
}

// Changes to the type at index, or to none when the index is out of range. Returns 0 only when
// saving failed and the user chose to stay. With save false the old layout is dropped without
// being written.
int LabelLayoutDialog::selectType(int index, bool save)
{
    if (busy)
        return 1;
    // A read-only layout is shown and previewed, never written: leaving it asks nothing.
    if (current && save && edited.cells.count() > 0 && !IsReadOnlyFile(filePath) &&
        !SaveLabelLayoutFile(edited, filePath.c_str())) {
        String question;
        question.format("%s\n\n%s?", Text(TextSaveFailed), Text(TextKeepType));
        MessageAnswer answer;
        ShowMessageBox(answer, this, question.c_str(), Text(TextWarningTitle), MB_YESNO | MB_ICONERROR);
        // Answering yes carries on without the save: the changes to the old layout are lost when
        // edited is cleared below.
        if (answer.answer != IDYES) {
            // The list already shows the new type and has to be set back. The flag makes a
            // selection message sent during that return at once instead of starting another
            // change.
            busy = true;
            typeList->setCurSel(selected);
            busy = false;
            MessageBeep(MB_ICONHAND);
            return 0;
        }
    }
    if (current) {
        // This has to happen while current still names the old kind and filePath its file.
        storeIntoKind();
        current->writeSettings();
        edited.clear();
        layoutEditor->rebuildFields();
    }
    current = index >= 0 && index < int(kinds.size()) ? kinds[index] : nullptr;
    selected = current ? index : -1;
    if (current) {
        current->readSettings();
        String fallback(settings.reportsFolder);
        fallback.append("DEFAULT");
        fallback.appendString(current->extension);
        defaultName = String("DEFAULT").plusString(current->extension);
        // A kind without a file of its own uses the file named DEFAULT plus the kind's extension
        // in the reports folder.
        const String path = current->zoneFile.isEmpty() ? fallback : current->zoneFile;
        const int exists = setFile(path.c_str(), fallback.c_str());
        // The sheet is filled before makePrinter, which fits it to the page and passes it to the
        // editor.
        LabelStockOf(*current, sheet);
        makePrinter();
        // A file that exists but cannot be read leaves an empty layout, not a half-read one.
        if (exists && !edited.load(filePath.c_str()))
            edited.clear();
        showEdited();
        fillFieldTree();
    } else {
        fillTree(nullptr);
    }
    updateTitle();
    EnableWindow(GetDlgItem(handle(), ItemPreview), canPreview() ? TRUE : FALSE);
    return 1;
}

void LabelLayoutDialog::fillFieldTree()
{
    fillTree(current ? LabelFieldTable(current->typeCode) : nullptr);
}

// Counts the cells in memory, not those in the file, so changes not yet saved already count.
int LabelLayoutDialog::canPreview()
{
    if (!current)
        return 0;
    return LabelPreviewPossible(current->typeCode, job != nullptr, edited.cells.count(),
                                job ? job->sheets.count() : 0, job ? job->itemCount() : 0)
               ? 1
               : 0;
}

int LabelLayoutDialog::onType(WindowMessage&)
{
    const int index = typeList->getCurSel();
    // Picking the type already shown does nothing; going through selectType would save the layout
    // and load it again.
    if (index != selected)
        selectType(index, true);
    return 1;
}

int LabelLayoutDialog::onLabelSheet(WindowMessage&)
{
    if (!current)
        return 1;
    // The kind gets the present sheet first, so the sheet dialog, which is given only the kind and
    // the settings, starts from what is shown here.
    storeIntoKind();
    LabelSheetDialog dialog(this, current, &settings);
    dialog.run(1);
    if (!dialog.accepted)
        return 1;
    // The kind's setPaper must be set before makePrinter, which decides by it whether to prepare
    // the printer for the sheet. Nothing is written to the settings until the type changes or the
    // dialog is accepted.
    current->setPaper = dialog.setPaper;
    sheet.assign(dialog.sheet);
    storeIntoKind();
    makePrinter();
    layoutEditor->invalidate();
    return 1;
}

int LabelLayoutDialog::onPreview(WindowMessage&)
{
    // The button is updated only on a change of type, and cells may have been removed since then,
    // so the check is repeated here.
    if (!canPreview()) {
        EnableWindow(GetDlgItem(handle(), ItemPreview), FALSE);
        return 1;
    }
    // A preview only reads the sheets' part lists, sharing them with the windows that hold them; it puts the
    // sheets in report order only while no window shows them in theirs.
    const bool sheetsShown = job->anySheetInUse() != 0;
    // A read-only layout previews as its file holds it.
    if (!IsReadOnlyFile(filePath) && !SaveLabelLayoutFile(edited, filePath.c_str())) {
        MessageBeep(MB_ICONHAND);
        return 1;
    }
    storeIntoKind();
    if (!sheetsShown) {
        job->sortSheets(false);
        job->numberSheets();
    }
    // The kind counts as active only while the preview runs. Its former value is put back after
    // the inner block, when the print dialog and the copied settings are gone.
    const int wasActive = current->active;
    current->active = 1;
    {
        ReportSettings copy(settings, false);
        // The copy holds just the current kind, which belongs to the original settings. It must
        // not own it, and its list is emptied again before it is destroyed, so the kind survives
        // the preview.
        copy.ownsKinds = false;
        copy.kinds.setSize(0);
        copy.kinds.insertAt(current, -1);
        PrintDialog dialog(this, &copy, job, PrintDialog::ModePreview, Text(TextPreviewCaption));
        dialog.run(1);
        copy.kinds.setSize(0);
    }
    current->active = wasActive;
    return 1;
}

void LabelLayoutDialog::updateTitle()
{
    if (!current) {
        setText(Text(TextTitle));
        return;
    }
    String title;
    title.format("%s - %s - %s", Text(TextTitle), current->name.c_str(), filePath.c_str());
    setText(title.c_str());
}

// Nonzero means refused. The layout is saved before any setting is written, so a failed save
// leaves the settings untouched and okFlag unset. An empty or read-only layout is accepted without
// writing its file.
int LabelLayoutDialog::validate()
{
    if (const int refused = LayoutFileDialog::validate())
        return refused;
    if (edited.cells.count() > 0 && !IsReadOnlyFile(filePath) && !SaveLabelLayoutFile(edited, filePath.c_str())) {
        MessageBeep(MB_ICONHAND);
        return 1;
    }
    okFlag = 1;
    if (current) {
        storeIntoKind();
        current->writeSettings();
        settings.currentLabelType = current->typeCode;
    }
    return 0;
}

// Cancelling still remembers the selected type for the next time the dialog opens. The layout is
// not saved here, but types left earlier through selectType have already been written.
int LabelLayoutDialog::onCancel()
{
    if (current)
        settings.currentLabelType = current->typeCode;
    return LayoutFileDialog::onCancel();
}

// Closing the window remembers the type in the same way as cancelling.
int LabelLayoutDialog::onClose(WindowMessage& m)
{
    if (current)
        settings.currentLabelType = current->typeCode;
    return LayoutFileDialog::onClose(m);
}
