#include "windows/jobs/SheetListView.h"

#include "controls/FolderBrowseDialog.h"
#include "database/Database.h"
#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/ProgramPaths.h"
#include "frame/FrameRequest.h"
#include "framework/Application.h"
#include "framework/Bitmap.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "framework/ImageList.h"
#include "framework/Menu.h"
#include "framework/MessageBox.h"
#include "geometry/DxfWriter.h"
#include "geometry/Part.h"
#include "jobs/Job.h"
#include "nesting/Sheet.h"
#include "nesting/SheetPicture.h"
#include "tables/machines/Machine.h"

#include <windows.h>
#include <commctrl.h>

#include <cmath>

namespace {

enum : int {
    MsgSheetsCatalogue = 3864,
    MsgSheetColumnsTitle = 3054,
    MsgSheetWindowText = 3187,
    MsgSheetNone = 38,
    MsgSheetNcFiles = 627,
    MsgSheetNcMenu = 949,
    MsgNoMachine = 935,
    MsgDxfExport = 1179,
    MsgDxfTitle = 1180,
};

const int SL = -1, SC = 0, SR = 1;

const int SheetColumns[] = {
    MsgSheetsCatalogue,
    45, 100, SL, 1, 50, 120, SL, 1, 64, 60, SR, 1,
    409, 100, SL, 0, 48, 100, SR, 0, 377, 100, SL, 0, 378, 100, SL, 0, 49, 80, SL, 0, 51, 60, SR, 0, 52, 60, SR, 0,
    435, 100, SR, 0, 53, 60, SR, 0, 55, 100, SC, 0, 56, 60, SR, 0, 57, 60, SR, 0, 58, 100, SC, 0, 62, 80, SR, 0,
    65, 60, SR, 0, 68, 80, SR, 0, 69, 80, SR, 0, 70, 80, SR, 0, 82, 80, SR, 0, 95, 100, SR, 0, 296, 100, SR, 0,
    297, 100, SR, 0, 105, 100, SL, 0, 106, 80, SR, 0, 131, 100, SR, 0, 185, 60, SC, 0, 412, 100, SC, 0, 0,
    1917, 362, 60, SC, 0, 363, 80, SC, 0, 368, 100, SC, 0, 369, 100, SC, 0, 371, 80, SC, 0, 375, 80, SC, 0, 0,
    0,
};

int NcMarkOf(const Sheet* sheet)
{
    return sheet && sheet->hasNcMachines() ? 1 : 0;
}

bool SameExtent(const Extent& a, const Extent& b)
{
    const double eps = 1e-6;
    return std::fabs(a.min.x - b.min.x) < eps && std::fabs(a.min.y - b.min.y) < eps &&
           std::fabs(a.max.x - b.max.x) < eps && std::fabs(a.max.y - b.max.y) < eps;
}

}  // namespace

bool SheetsLookAlike(const Sheet* a, const Sheet* b)
{
    if (!a || !b)
        return false;
    if (a == b)
        return true;
    return a->materialIndex == b->materialIndex && a->gaugeIndex == b->gaugeIndex && a->kind == b->kind &&
           SameExtent(a->extent(false), b->extent(false)) && a->sameLayouts(b);
}

SheetDxfResult WriteSheetsDxf(const std::vector<Sheet*>& sheets, const char* folder)
{
    SheetDxfResult result;
    String base(folder ? folder : "");
    if (!base.isEmpty() && base.lastChar() != '/' && base.lastChar() != '\\')
        base.appendChar('/');
    for (Sheet* sheet : sheets) {
        if (!sheet)
            continue;
        const String name = sheet->name();
        // A name that came with an imported job may hold separators or device names: it stays in the folder.
        const String safe = SafeFileName(name.c_str());
        if (safe.isEmpty() || !safe.equals(name)) {
            result.refused.push_back(name);
            continue;
        }
        String path;
        path.format("%s%s.DXF", base.c_str(), safe.c_str());
        if (!sheet->acquirePartList(5)) {
            result.refused.push_back(name);
            continue;
        }
        DxfWriter writer(path.c_str());
        if (writer.isOpen()) {
            if (sheet->partList)
                for (int p = 0; p < sheet->partList->count(); ++p)
                    if (Part* part = sheet->partList->part(p))
                        part->writeDxfTo(writer, true);
        }
        const bool done = writer.isOpen() && writer.finish();
        sheet->releaseList();
        if (done)
            result.written.push_back(path);
        else
            result.refused.push_back(name);
    }
    return result;
}

SheetRow::SheetRow(ListView* owner, Sheet* sheet, int image) : ListViewItem(owner, "", image, sheet)
{
    if (sheet) {
        usedPercent = sheet->usedPercent(false);
        ncMark = NcMarkOf(sheet);
    }
}

SheetListView::SheetListView(Window* parent, LayoutRule* rule, unsigned style, int controlId, Window* frameWindow,
                             Job* job, int featureFlags)
    : DetailListView(parent, rule, style, controlId, frameWindow, job, featureFlags, SheetColumns)
{
    setText(DictionaryText(MsgSheetWindowText));
}

String SheetListView::columnsTitle()
{
    return String(DictionaryText(MsgSheetColumnsTitle));
}

void SheetListView::setCurrentObject(void* object)
{
    listSettings.columns.context.setSheet(static_cast<Sheet*>(object));
}

void SheetListView::setThumbnailSize(int size)
{
    thumbSize = size >= 16 && size <= 1024 ? size : 64;
    rebuild(1);
    loadOrUpdate(0);
}

void SheetListView::setupColumns()
{
    insertColumns();
    setLargeImages(new ImageList(IntPoint(thumbSize, thumbSize), ILC_COLOR24 | ILC_MASK, 8, 32), true);
    setSmallImages(new ImageList(IntPoint(16, 16), ILC_COLOR24 | ILC_MASK, 8, 32), true);
}

Bitmap* SheetListView::drawThumbnail(Sheet* sheet)
{
    ++drawnCount;
    return DrawnBitmap(IntPoint(thumbSize, thumbSize), [&](DrawContext& dc, const IntRect& r) {
        Brush grey(Colour(192, 192, 192));
        dc.fillRect(r, &grey);
        if (!sheet)
            return;
        const bool dark = GetSysColor(COLOR_WINDOW) == 0;
        const IntRect inner(r.left, r.top, r.right - 1, r.bottom - 1);
        Brush paper(dark ? Colour(0, 0, 0) : Colour(255, 255, 255));
        dc.fillRect(inner, &paper);
        if (sheet->acquirePartList(513)) {
            SheetPictureSettings settings;
            settings.colour = dark ? Colour(255, 255, 255) : Colour(0, 0, 0);
            SheetPicture picture(sheet, &settings);
            picture.DrawSheet(&dc, inner);
            sheet->releaseList();
        }
        if (NcMarkOf(sheet)) {
            Brush red(Colour(255, 0, 0));
            dc.fillRect(IntRect(r.left, r.bottom - 8, r.left + 8, r.bottom), &red);
        }
    });
}

int SheetListView::appendRow(Sheet* sheet, Bitmap*& picture, Sheet*& drawnSheet)
{
    if (!picture || !SheetsLookAlike(sheet, drawnSheet) || NcMarkOf(sheet) != NcMarkOf(drawnSheet)) {
        delete picture;
        picture = drawThumbnail(sheet);
        drawnSheet = sheet;
    }
    const int image = picture ? addBitmap(picture, false, Colour(192, 192, 192)) : -1;
    return insertItem(new SheetRow(this, sheet, image), -1);
}

void SheetListView::loadRows()
{
    if (!listJob || !handle()) {
        loaded = 1;
        return;
    }
    if (Application* app = TheApp())
        app->pushBusyCursor(this);
    {
        RedrawPause pause(this);
        Bitmap* picture = nullptr;
        Sheet* drawn = nullptr;
        for (JobSheet* entry : listJob->sheets)
            if (auto* sheet = dynamic_cast<Sheet*>(entry))
                appendRow(sheet, picture, drawn);
        delete picture;
        loaded = 1;
        refreshRows(0);
    }
    if (Application* app = TheApp())
        app->popBusyCursor(this);
}

void SheetListView::updateRows()
{
    if (!listJob || !listJob->opened) {
        rebuild(0);
        return;
    }
    if (Application* app = TheApp())
        app->pushBusyCursor(this);
    Bitmap* picture = nullptr;
    Sheet* drawn = nullptr;
    int touched = -1;
    for (int row = itemCount() - 1; row >= 0; --row) {
        SheetRow* entry = rowAt(row);
        Sheet* sheet = entry ? entry->sheet() : nullptr;
        if (!sheet || listJob->sheets.indexOf(sheet) < 0) {
            deleteItem(row);
            continue;
        }
        const int mark = NcMarkOf(sheet);
        const double used = sheet->usedPercent(false);
        if (mark == entry->ncMark && used == entry->usedPercent)
            continue;
        if (!picture || !SheetsLookAlike(sheet, drawn) || mark != NcMarkOf(drawn)) {
            delete picture;
            picture = drawThumbnail(sheet);
            drawn = sheet;
        }
        if (picture) {
            entry->image = addBitmap(picture, false, Colour(192, 192, 192));
            setItemImage(row, entry->image);
        }
        entry->ncMark = mark;
        entry->usedPercent = used;
        redrawItem(row);
        touched = row;
    }
    for (JobSheet* item : listJob->sheets)
        if (auto* sheet = dynamic_cast<Sheet*>(item); sheet && findData(sheet) < 0)
            touched = appendRow(sheet, picture, drawn);
    delete picture;
    refreshRows(0);
    if (touched >= 0)
        ensureVisible(touched, false);
    if (Application* app = TheApp())
        app->popBusyCursor(this);
}

void SheetListView::refreshRows(int withHeadings)
{
    if (withHeadings)
        insertColumns();
    for (int row = 0; row < itemCount(); ++row) {
        SheetRow* entry = rowAt(row);
        if (!entry || !entry->sheet())
            continue;
        for (int column = 0; column < columnCount(); ++column)
            setItemText(row, column, cellTextFor(entry->sheet(), column).c_str());
    }
}

std::vector<Sheet*> SheetListView::selectedSheets()
{
    std::vector<Sheet*> out;
    for (int row = nextItem(-1, LVNI_SELECTED); row >= 0; row = nextItem(row, LVNI_SELECTED))
        if (SheetRow* entry = rowAt(row); entry && listJob && listJob->sheets.indexOf(entry->sheet()) >= 0)
            out.push_back(entry->sheet());
    return out;
}

std::vector<int> SheetListView::selectedIndexes()
{
    std::vector<int> out;
    for (Sheet* sheet : selectedSheets())
        out.push_back(listJob->sheets.indexOf(sheet));
    return out;
}

void SheetListView::fillSheetMenu(Menu& menu)
{
    std::vector<Sheet*> sheets = selectedSheets();
    const bool one = sheets.size() == 1;
    bool anyKind8 = false;
    int withNc = 0;
    for (Sheet* sheet : sheets) {
        anyKind8 = anyKind8 || sheet->kind == Sheet::KindRipShear;
        withNc += sheet->ncProgramCount() > 0 ? 1 : 0;
    }
    menu.appendText(DictionaryText(1408), CmdSheetShow);
    menu.setDefault(CmdSheetShow);
    menu.appendSeparator();
    auto* nc = Menu::constructPopup(0, this);
    int entries = 0;
    if (one)
        for (int i = 0; i < sheets[0]->ncProgramCount() && i < SheetNcEntries; ++i, ++entries)
            nc->appendText(MenuTextLiteral(sheets[0]->ncProgramMachine(i).c_str()).c_str(), CmdSheetNcFirst + i);
    if (entries == 0) {
        String text;
        if (sheets.size() > 1 && withNc > 0)
            text.format("%i %s", withNc, DictionaryText(MsgSheetNcFiles));
        else
            text = DictionaryText(MsgSheetNone);
        nc->appendText(text.c_str(), CmdSheetNcFirst);
        nc->enable(CmdSheetNcFirst, false);
    }
    menu.appendSubmenu(nc, DictionaryText(MsgSheetNcMenu));
    menu.appendText(DictionaryText(9952), CmdSheetDialog);
    menu.appendText(DictionaryText(9941), CmdSheetNc);
    menu.appendText(DictionaryText(2108), CmdSheetDeleteNc);
    if (features & DetailPrint) {
        menu.appendSeparator();
        menu.appendText(DictionaryText(154), CmdSheetPrint);
        menu.appendText(DictionaryText(513), CmdSheetPrintPreview);
    }
    menu.appendSeparator();
    menu.appendText(DictionaryText(9950), CmdSheetRemnants);
    if (features & DetailExports) {
        menu.appendText(DictionaryText(1178), CmdSheetDxf);
        menu.appendText(DictionaryText(3052), CmdSheetExport);
    }
    menu.appendSeparator();
    menu.appendText(DictionaryText(9951), CmdSheetClear);
    menu.appendText(DictionaryText(266), CmdSheetDelete);
    if (anyKind8) {
        menu.enable(CmdSheetNc, false);
        menu.enable(CmdSheetDialog, false);
    }
    if (withNc == 0) {
        menu.enable(CmdSheetDeleteNc, false);
        nc->enable(CmdSheetNcFirst, false);
    }
    if (sheets.size() > 1 || anyKind8) {
        menu.enable(CmdSheetShow, false);
        nc->enable(CmdSheetNcFirst, false);
    }
}

bool SheetListView::fillItemContextMenu(Menu& menu)
{
    fillSheetMenu(menu);
    return true;
}

void SheetListView::onItemActivate()
{
    runCommand(CmdSheetShow);
}

void SheetListView::onDeleteKey()
{
    runCommand(CmdSheetDelete);
}

bool SheetListView::runCommand(int id)
{
    if (DetailListView::runCommand(id))
        return true;
    std::vector<Sheet*> sheets = selectedSheets();
    auto withIndexes = [&](auto* request) {
        for (int index : selectedIndexes())
            request->rows.insertAt(index);
        return request;
    };
    auto withSheets = [&](auto* request) {
        for (Sheet* sheet : sheets)
            request->sheets.insertAt(sheet, -1);
        return request;
    };
    switch (id) {
    case CmdSheetShow:
        if (sheets.size() == 1 && sheets[0]->kind != Sheet::KindRipShear)
            postRequest(new ShowSheetRequest(sheets[0]), 0);
        return true;
    case CmdSheetDialog:
        if (!sheets.empty())
            postRequest(withSheets(new SheetDialogRequest(1)), 0);
        return true;
    case CmdSheetNc:
        if (!sheets.empty())
            postRequest(withSheets(new WriteSheetsNcRequest(1)), 0);
        return true;
    case CmdSheetDeleteNc: {
        auto* request = withIndexes(new DeleteNcFilesRequest(1));
        if (request->rows.isEmpty())
            delete request;
        else
            postRequest(request, 0);
        return true;
    }
    case CmdSheetPrint: postRequest(withIndexes(new PrintReportsRequest(2, 0, 0)), 0); return true;
    case CmdSheetPrintPreview: postRequest(withIndexes(new PrintReportsRequest(2, 1, 0)), 0); return true;
    case CmdSheetRemnants: postRequest(withIndexes(new CreateRemnantsRequest()), 0); return true;
    case CmdSheetDxf: exportDxf(); return true;
    case CmdSheetExport: postRequest(withIndexes(new ExportSelectionRequest(2)), 0); return true;
    case CmdSheetClear: postRequest(withIndexes(new ClearSheetsRequest()), 0); return true;
    case CmdSheetDelete: postRequest(withIndexes(new DeleteSheetsRequest()), 0); return true;
    default: break;
    }
    if (id >= CmdSheetNcFirst && id < CmdSheetNcFirst + SheetNcEntries) {
        if (sheets.size() != 1)
            return true;
        const String machineName = sheets[0]->ncProgramMachine(id - CmdSheetNcFirst);
        Database& database = GetDatabase();
        const int index = database.findMachine(machineName.c_str());
        Machine* machine = index >= 0 ? database.machine(index) : nullptr;
        if (!machine) {
            MessageAnswer answer;
            ShowMessageBox(answer, this, DictionaryText(MsgNoMachine), DictionaryText(TextErrorCaption),
                           MB_OK | MB_ICONERROR);
            return true;
        }
        postRequest(new ShowNcProgramRequest(machine->filePath(sheets[0]->name().c_str()).c_str(), machine), 0);
        return true;
    }
    return false;
}

void SheetListView::exportDxf()
{
    std::vector<Sheet*> sheets = selectedSheets();
    if (sheets.empty())
        return;
    String start;
    TheProgramPaths().path(start, PathDxf);
    FolderBrowseDialog dialog(this, DictionaryText(MsgDxfExport), start.c_str());
    dialog.run(1);
    if (!dialog.accepted)
        return;
    const SheetDxfResult result = WriteSheetsDxf(sheets, dialog.folder().c_str());
    String text;
    text.format("%s\n\n%s", DictionaryText(MsgDxfTitle), dialog.folder().c_str());
    for (const String& name : result.refused)
        text.appendFormat("\n%s", name.c_str());
    MessageAnswer answer;
    ShowMessageBox(answer, this, text.c_str(), DictionaryText(MsgDxfExport),
                   MB_OK | (result.refused.empty() ? MB_ICONINFORMATION : MB_ICONWARNING));
}
