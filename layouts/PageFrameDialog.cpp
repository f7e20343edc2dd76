#include "layouts/PageFrameDialog.h"

#include "controls/EditBox.h"
#include "controls/ToolTip.h"
#include "database/ReportField.h"
#include "database/TableRegistry.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "framework/CommonDialogs.h"
#include "framework/GdiObject.h"
#include "framework/LayoutRule.h"
#include "framework/MessageBox.h"
#include "layouts/LayoutEditorWindow.h"
#include "layouts/PrinterDC.h"
#include "layouts/TemplateFiles.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>

namespace {
enum : int {
    TextTitle = 478, TextRemove = 471, TextOpenTitle = 472, TextSaveTitle = 475, TextNewQuestion = 476,
    TextNewCaption = 274, TextNewName = 136, TextFiles = 2355, TextOverwriteDamaged = 477
};
enum : int { WindowIcon = 1020 };
// The heading of a sheet's and its nest's fields, as the template editors name the group.
constexpr int NestFieldsHeading = 9723;

// The fields the template editors' page frames offer, group by group.
const int InMemoryFields[] = {
    JobFieldsHeading, 2, 335, 336, 337, 338, 339, 340, 59, 1, 13, 5011, 4, 14, 15, 44, 333, 459, 388, 439, 449, 450, 457, 453,
    454, 455, 456, 458, 5001, 5013, 5002, 0,
    866, 1024, 1025, 1026, 1027, 1029, 1033, 1035, 1036, 1030, 1031, 1032, 1034, 1037, 1038, 0,
    865, 1056, 1057, 1058, 1059, 1061, 1065, 1067, 1068, 1062, 1063, 1064, 1066, 1069, 1070, 0,
    4421, 1088, 1089, 1090, 1091, 1093, 1097, 1099, 1100, 1094, 1095, 1096, 1098, 1101, 1102, 0,
    GeneralFieldsHeading, 83, 237, 11, 12, 24, 25, 109, 323, 405, 0,
    0};
// The nest report's page frame file offers its sheet and nest fields first.
const int FileFields[] = {
    NestFieldsHeading, 45, 409, 377, 378, 65, 64, 48, 49, 50, 51, 435, 299, 68, 52, 53, 58, 55, 56, 57, 69, 70, 95,
    296, 297, 82, 62, 105, 106, 130, 131, 184, 185, 412, 0,
    GeneralFieldsHeading, 83, 237, 11, 12, 24, 25, 109, 323, 405, 0,
    JobFieldsHeading, 2, 335, 336, 337, 338, 339, 340, 59, 1, 5011, 13, 4, 14, 15, 44, 333, 459, 388, 439, 449, 450, 457, 453,
    454, 455, 456, 458, 5001, 5013, 5002, 0,
    866, 1024, 1025, 1026, 1027, 1029, 1033, 1035, 1036, 1030, 1031, 1032, 1034, 1037, 1038, 0,
    865, 1056, 1057, 1058, 1059, 1061, 1065, 1067, 1068, 1062, 1063, 1064, 1066, 1069, 1070, 0,
    4421, 1088, 1089, 1090, 1091, 1093, 1097, 1099, 1100, 1094, 1095, 1096, 1098, 1101, 1102, 0,
    0};

const char* Text(int id)
{
    return TheDictionary().text(id);
}

} // namespace

const int* PageFrameFieldTable(bool fileForm)
{
    return fileForm ? FileFields : InMemoryFields;
}

double PageFrameLineHeight(int pointSize, int dpiY)
{
    // Points to pixels straight, without going through millimetres: 12 points at 600 dpi must be 100
    // pixels, not 99.99999 truncated to 99 per line.
    return pointSize * double(dpiY) / 72.0;
}

IntRect PageFrameBand(const IntRect& page, int lines, double lineHeight, bool footer)
{
    IntRect band = page;
    const int height = static_cast<int>(lines * lineHeight);
    if (footer)
        band.top = band.bottom - height;
    else
        band.bottom = band.top + height;
    return band;
}

int SavePageFrameFile(HeaderFooterLayout& frame, const char* path)
{
    if (!path || !*path || !MayChangeTemplates())
        return 0;
    String beside(path);
    beside.append(".new");
    if (!frame.save(beside.c_str())) {
        DeleteFileA(beside.c_str());
        return 0;
    }
    if (!ReplaceWithFinishedFile(beside.c_str(), path)) {
        DeleteFileA(beside.c_str());
        return 0;
    }
    return 1;
}

PageFrameDialog::PageFrameDialog(Window* parent, HeaderFooterLayout* target, const PrintFont* printFont,
                                 PrinterDC* printer)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), fileForm(false), target(target), printer(printer),
      defaultName("Default.nzn")
{
    if (target)
        frame.assign(*target);
    if (printFont)
        font.assign(*printFont);
}

PageFrameDialog::PageFrameDialog(Window* parent, const char* path, const char* defaultName, PrinterDC* printer)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), fileForm(true), target(nullptr), printer(printer),
      defaultName(defaultName ? defaultName : "DEFAULT.CZN")
{
    filePath = withDefaultExtension(path);
}

PageFrameDialog::~PageFrameDialog()
{
    // The editors show the dialog's layouts and use its tool tip: they forget both before the children go.
    for (LayoutEditorWindow* editor : {header, footer})
        if (editor) {
            editor->setLayout(nullptr, 0);
            editor->setTooltip(nullptr, true);
        }
}

String PageFrameDialog::withDefaultExtension(const char* name) const
{
    return WithTemplateExtension(name, TemplateExtensionOf(defaultName.c_str()));
}

int PageFrameDialog::onInit(WindowMessage&)
{
    HWND h = handle();
    setIcon(new Icon(ResourceRef(WindowIcon)));
    if (fileForm && FileExists(filePath.c_str())) {
        unreadable = !frame.load(filePath.c_str(), false);
        if (unreadable)
            frame.clear();
    }
    tree = new ReportFieldTree(this, ItemTree);
    fillFieldTree(PageFrameFieldTable(fileForm));
    onButton(this, &PageFrameDialog::onOpen, ItemOpen);
    onButton(this, &PageFrameDialog::onSaveAs, ItemSaveAs);
    onButton(this, &PageFrameDialog::onNew, ItemNew);
    const IntRect binPlace = TakePlaceholder(h, ItemRemovePlace);
    bin = new FieldRemoveTarget(this, LayoutRule::constructWithRect(IntRect(binPlace.left, binPlace.top,
                                                                            binPlace.left + 64, binPlace.top + 56)),
                                Text(TextRemove));
    for (int command : {int(LayoutCmdCentre), int(LayoutCmdZoomIn), int(LayoutCmdZoomOut), int(LayoutCmdZoomPage)})
        onCommand(this, &PageFrameDialog::onKey, command);
    addKeyCommand(LayoutCmdCentre, VK_F2, 0);
    addKeyCommand(LayoutCmdZoomIn, VK_F3, 0);
    addKeyCommand(LayoutCmdZoomOut, VK_F4, 0);
    addKeyCommand(LayoutCmdZoomPage, VK_F5, 0);
    tips = new ToolTip(this, 0);
    tips->addTool(new IntEdit(this, ItemHeaderHeight, &frame.headerHeight, 0, 2147483647.0), "Height of the Header");
    tips->addTool(new IntEdit(this, ItemFooterHeight, &frame.footerHeight, 0, 2147483647.0), "Height of the Footer");
    firstInvalidControl();
    onCommand(this, &PageFrameDialog::onHeight, ItemHeaderHeight);
    onCommand(this, &PageFrameDialog::onHeight, ItemFooterHeight);
    header = new LayoutEditorWindow(this, LayoutRule::constructWithRect(TakePlaceholder(h, ItemHeaderArea)),
                                    WS_CHILD | WS_VISIBLE | WS_BORDER, true, 0, printer);
    footer = new LayoutEditorWindow(this, LayoutRule::constructWithRect(TakePlaceholder(h, ItemFooterArea)),
                                    WS_CHILD | WS_VISIBLE | WS_BORDER, true, 0, printer);
    for (LayoutEditorWindow* editor : {header, footer}) {
        editor->setTooltip(tips, false);
        if (printer && printer->hasDevice()) {
            const double height = font.pointSize / 72.0 * printer->dpiY();
            editor->setCharCell(height * 0.6, height);
        }
    }
    loadEditors();
    for (LayoutEditorWindow* editor : {header, footer})
        editor->chooseGridNear(font.pointSize);
    anchorControls();
    updateTitle();
    return 1;
}

void PageFrameDialog::anchorControls()
{
    HWND h = handle();
    anchors.start(h);
    auto add = [&](HWND window, int x, int y, int w, int hh) { anchors.add(window, x, y, w, hh); };
    add(header->handle(), 0, 0, 1, 1);
    add(GetDlgItem(h, ItemHeaderArea), 0, 0, 1, 1);
    add(GetDlgItem(h, ItemHeaderHeight), 1, 0, 0, 0);
    add(GetDlgItem(h, ItemTree), 0, 1, 0, 1);
    add(bin->handle(), 0, 1, 0, 0);
    add(GetDlgItem(h, ItemHint), 0, 1, 0, 0);
    for (int id : {int(ItemFileGroup), int(ItemOpen), int(ItemSaveAs), int(ItemNew)})
        add(GetDlgItem(h, id), 1, 1, 0, 0);
    add(footer->handle(), 0, 2, 1, 1);
    add(GetDlgItem(h, ItemFooterArea), 0, 2, 1, 1);
    add(GetDlgItem(h, ItemFooterHeight), 1, 2, 0, 0);
    add(GetDlgItem(h, IDOK), 1, 3, 0, 0);
    add(GetDlgItem(h, IDCANCEL), 1, 3, 0, 0);
}

int PageFrameDialog::onSize(WindowMessage& m)
{
    const int answer = FormDialog::onSize(m);
    if (anchors.empty() || m.wParam == SIZE_MINIMIZED)
        return answer;
    // The children follow thirds of the height change (their y and h count thirds).
    anchors.follow(handle(), 3);
    return answer;
}

void PageFrameDialog::loadEditors()
{
    header->setLayout(&frame.header, 0);
    footer->setLayout(&frame.footer, 0);
    sizeBands();
    header->rebuildFields();
    footer->rebuildFields();
}

void PageFrameDialog::sizeBands()
{
    if (!printer || !printer->hasDevice() || !header || !footer)
        return;
    const double lineHeight = PageFrameLineHeight(font.pointSize, printer->dpiY());
    const IntRect page = printer->pageRect();
    header->setPageRect(PageFrameBand(page, frame.headerHeight, lineHeight, false), false);
    footer->setPageRect(PageFrameBand(page, frame.footerHeight, lineHeight, true), false);
}

int PageFrameDialog::onHeight(WindowMessage& m)
{
    if (HIWORD(m.wParam) != EN_CHANGE || filling)
        return 0;
    BOOL valid = FALSE;
    const UINT value = GetDlgItemInt(handle(), LOWORD(m.wParam), &valid, FALSE);
    if (!valid)
        return 1;
    (LOWORD(m.wParam) == ItemHeaderHeight ? frame.headerHeight : frame.footerHeight) = static_cast<int32_t>(value);
    sizeBands();
    return 1;
}

int PageFrameDialog::onKey(WindowMessage& m)
{
    if (!header || !footer)
        return 1;
    // The band under the pointer, else the header.
    IntPoint client;
    (footer->pointerOver(client) ? footer : header)->zoomKey(LOWORD(m.wParam));
    return 1;
}

int PageFrameDialog::fillFieldTree(const int* table)
{
    return tree ? tree->fill(table) : 0;
}

void PageFrameDialog::updateTitle()
{
    if (!fileForm) {
        setText(Text(TextTitle));
        return;
    }
    String title;
    title.format("%s - %s", Text(TextTitle), filePath.c_str());
    setText(title.c_str());
}

void PageFrameDialog::takeOver()
{
    // The editors edit the frame's own layouts; only the heights come from the edits.
    BOOL valid = FALSE;
    UINT value = GetDlgItemInt(handle(), ItemHeaderHeight, &valid, FALSE);
    if (valid)
        frame.headerHeight = static_cast<int32_t>(value);
    value = GetDlgItemInt(handle(), ItemFooterHeight, &valid, FALSE);
    if (valid)
        frame.footerHeight = static_cast<int32_t>(value);
}

int PageFrameDialog::onOpen(WindowMessage&)
{
    const TemplateFileFilter filters(Text(TextFiles), TemplateExtensionOf(defaultName.c_str()));
    OpenFileDialog chooser(this, Text(TextOpenTitle), filePath.c_str(), filters.list());
    if (!chooser.chosen)
        return 1;
    const String name = withDefaultExtension(chooser.fileName().c_str());
    HeaderFooterLayout read;
    if (!FileExists(name.c_str()) || !read.load(name.c_str(), false)) {
        TellTemplateUnreadable(this, name);
        return 1;
    }
    frame.assign(read);
    filePath = name;
    unreadable = false;
    filling = true;
    SetDlgItemInt(handle(), ItemHeaderHeight, UINT(frame.headerHeight), FALSE);
    SetDlgItemInt(handle(), ItemFooterHeight, UINT(frame.footerHeight), FALSE);
    filling = false;
    loadEditors();
    updateTitle();
    return 1;
}

int PageFrameDialog::onSaveAs(WindowMessage&)
{
    const TemplateFileFilter filters(Text(TextFiles), TemplateExtensionOf(defaultName.c_str()));
    SaveFileDialog chooser(this, Text(TextSaveTitle), filePath.c_str(), filters.list());
    if (!chooser.chosen)
        return 1;
    takeOver();
    const String name = withDefaultExtension(chooser.fileName().c_str());
    if (!SavePageFrameFile(frame, name.c_str())) {
        MessageBeep(MB_ICONHAND);
        return 1;
    }
    filePath = name;
    unreadable = false;
    updateTitle();
    return 1;
}

int PageFrameDialog::onNew(WindowMessage&)
{
    MessageAnswer answer;
    ShowMessageBox(answer, this, Text(TextNewQuestion), Text(TextNewCaption), MB_YESNO | MB_ICONWARNING);
    if (answer.answer != IDYES)
        return 1;
    const char* slash = std::strrchr(filePath.c_str(), '\\');
    const char* forward = std::strrchr(filePath.c_str(), '/');
    const char* base = slash > forward ? slash : forward;
    const String folder = base ? String(std::string(filePath.c_str(), size_t(base - filePath.c_str() + 1)).c_str()) : String();
    String fresh(folder);
    fresh.append(Text(TextNewName));
    filePath = withDefaultExtension(fresh.c_str());
    frame.clear();
    filling = true;
    SetDlgItemInt(handle(), ItemHeaderHeight, UINT(frame.headerHeight), FALSE);
    SetDlgItemInt(handle(), ItemFooterHeight, UINT(frame.footerHeight), FALSE);
    filling = false;
    loadEditors();
    updateTitle();
    return 1;
}

int PageFrameDialog::validate()
{
    if (const int refused = FormDialog::validate())
        return refused;
    takeOver();
    if (!fileForm) {
        if (target)
            target->assign(frame);
        okFlag = 1;
        return 0;
    }
    // An empty frame is never written: an existing file stays as it was.
    if (frame.isEmpty()) {
        okFlag = 1;
        return 0;
    }
    if (unreadable && FileExists(filePath.c_str())) {
        MessageAnswer answer;
        ShowMessageBox(answer, this, Text(TextOverwriteDamaged), Text(TextTitle), MB_YESNO | MB_ICONQUESTION);
        if (answer.answer != IDYES)
            return 1;
    }
    if (!SavePageFrameFile(frame, filePath.c_str())) {
        MessageBeep(MB_ICONHAND);
        return 1;
    }
    okFlag = 1;
    return 0;
}
