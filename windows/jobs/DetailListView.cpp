#include "windows/jobs/DetailListView.h"

#include "controls/PropertySheet.h"
#include "database/FilterTerm.h"
#include "database/ReportField.h"
#include "database/SelectionDialog.h"
#include "foundation/Dictionary.h"
#include "frame/FrameRequest.h"
#include "framework/Bitmap.h"
#include "framework/DrawContext.h"
#include "framework/Menu.h"

#include <windows.h>
#include <commctrl.h>

namespace {

constexpr int MsgViewMenu = 285;
constexpr int MsgSortMenu = 286;
constexpr int MsgSnapToGrid = 287;
constexpr int MsgLargeIcons = 1986;
constexpr int MsgSmallIcons = 1987;
constexpr int MsgList = 1988;
constexpr int MsgDetails = 284;
constexpr int MsgAutoArrange = 1406;
constexpr int MsgRefresh = 773;
constexpr int MsgColumns = 1772;
constexpr int MsgSortBy = 2322;
constexpr int MsgColumnsSheet = 1605;
constexpr int MsgDefaults = 1604;

}  // namespace

int ColumnFormatForAlignment(int alignment)
{
    return alignment == 0 ? LVCFMT_CENTER : alignment == 1 ? LVCFMT_RIGHT : LVCFMT_LEFT;
}

Bitmap* DrawnBitmap(const IntPoint& size, const std::function<void(DrawContext&, const IntRect&)>& draw)
{
    DrawContext screen;
    screen.begin();
    Bitmap* bitmap = Bitmap::constructCompatible(size, &screen);
    if (bitmap) {
        DrawContext memory(DrawContext::Compatible, &screen);
        memory.begin();
        HGDIOBJ previous = SelectObject(memory.hdc(), bitmap->hbitmap());
        draw(memory, IntRect(0, 0, size.x, size.y));
        SelectObject(memory.hdc(), previous);
        memory.end();
    }
    screen.end();
    return bitmap;
}

String MenuTextLiteral(const char* text)
{
    String out;
    for (const char* p = text ? text : ""; *p; ++p) {
        out.appendChar(*p);
        if (*p == '&')
            out.appendChar('&');
    }
    return out;
}

// --- settings

DetailListSettings::~DetailListSettings()
{
    columns.columns.deleteAllObjects();
}

int DetailListSettings::io(Archive& archive)
{
    if (!owner)
        return archive.endBlock();
    if (archive.isWriting())
        owner->storeColumnWidths();
    else
        columns.columns.deleteAllObjects();
    int count = columns.columns.count();
    archive.ioCount(count);
    if (archive.isWriting()) {
        for (FilterTerm* term : columns.columns)
            archive.writeObject(term);
    } else {
        for (int i = 0; i < count && !archive.failed(); ++i)
            if (FilterTerm* term = archive.readObjectAs<FilterTerm>())
                columns.columns.insertAt(term);
    }
    archive.endFixedPart();
    int32_t style = owner->viewKind();
    archive.ioInt(style);
    archive.ioInt(windowFlag);
    int32_t arrange = archive.isWriting() ? (owner->autoArranges() ? 1 : 0) : autoArrange;
    archive.ioInt(arrange);
    if (archive.isReading() && !archive.failed()) {
        if (style >= 0 && style <= 3)
            owner->setViewKind(style);
        autoArrange = arrange;
        owner->setAutoArrange(arrange != 0, false);
        columns.bind();
    }
    return archive.endBlock();
}

// --- the view

DetailListView::RedrawPause::RedrawPause(ListView* list) : list(list && list->handle() ? list : nullptr)
{
    if (this->list)
        SendMessageA(this->list->handle(), WM_SETREDRAW, FALSE, 0);
}

DetailListView::RedrawPause::~RedrawPause()
{
    if (!list)
        return;
    SendMessageA(list->handle(), WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list->handle(), nullptr, TRUE);
}

DetailListView::DetailListView(Window* parent, LayoutRule* rule, unsigned style, int controlId, Window* frameWindow,
                               Job* job, int featureFlags, const int* catalogue)
    : ListView(parent, rule, style, controlId), frame(frameWindow), listJob(job), features(featureFlags),
      listSettings(this), catalogue(catalogue)
{
    listSettings.columns.setOwner(catalogue, CatalogueWidths);
}

DetailListView::~DetailListView() = default;

void DetailListView::loadOrUpdate(int update)
{
    if (!loaded)
        loadRows();
    else if (update == 1)
        updateRows();
}

void DetailListView::rebuild(int keepWidths)
{
    if (keepWidths)
        storeColumnWidths();
    deleteAllItems(true);
    while (columnCount() > 0)
        deleteColumn(columnCount() - 1);
    loaded = 0;
    setupColumns();
    if (handle())
        InvalidateRect(handle(), nullptr, TRUE);
}

void DetailListView::rebindColumns()
{
    listSettings.columns.setOwner(catalogue, CatalogueWidths);
    listSettings.columns.rebuild();
    listSettings.columns.bind();
}

void DetailListView::storeColumnWidths()
{
    if (!handle() || !loaded || viewStyle() != LVS_REPORT)
        return;
    DynPtrArray<FilterTerm>& terms = listSettings.columns.columns;
    for (int column = 0; column < columnCount() && column < terms.count(); ++column)
        if (FilterTerm* term = terms.at(column))
            term->width = columnWidth(column) * 0.01;
}

intptr_t DetailListView::postRequest(FrameRequest* request, int send)
{
    if (!request)
        return 0;
    if (!frame) {
        delete request;
        return 0;
    }
    if (send == 1)
        return SendFrameRequest(frame, request);
    return PostFrameRequest(frame, request) ? 1 : 0;
}

void DetailListView::insertColumns()
{
    while (columnCount() > 0)
        deleteColumn(columnCount() - 1);
    listSettings.columns.context.reset(listJob);
    listSettings.columns.bind();
    int index = 0;
    for (FilterTerm* term : listSettings.columns.columns) {
        if (!term)
            continue;
        insertColumn(index, term->listText().c_str(), int(term->width * 100 + 0.5),
                     ColumnFormatForAlignment(term->recordKey()), -1);
        ++index;
    }
}

String DetailListView::cellTextFor(void* object, int column)
{
    FilterTerm* term = listSettings.columns.columns.at(column);
    if (!object || !term)
        return String();
    setCurrentObject(object);
    return term->cellText(-1);
}

void DetailListView::chooseColumns()
{
    storeColumnWidths();
    PropertySheet sheet(this, DictionaryText(MsgColumnsSheet), PSH_NOAPPLYNOW, false);
    sheet.setInitialSize(IntPair(246, 148));
    sheet.setMinTrackSize(IntPair(128, 132));
    sheet.setExtraButton(DictionaryText(MsgDefaults));
    String title = columnsTitle();
    auto* page = new SelectionDialog(&sheet, listSettings.columns, title.c_str());
    sheet.addPage(page);
    sheet.run(1);
    if (!sheet.allAccepted())
        return;
    applyColumnChoice(page->changed());
}

void DetailListView::applyColumnChoice(bool changed)
{
    if (!loaded || !handle())
        return;
    if (changed) {
        rebuild(0);
        loadOrUpdate(1);
    } else {
        refreshRows(1);
    }
}

String DetailListView::sortEntryText(int column)
{
    String text;
    text.format("%s %s", DictionaryText(MsgSortBy), MenuTextLiteral(columnText(column).c_str()).c_str());
    return text;
}

void DetailListView::sortByColumn(int column)
{
    if (column < 0 || column >= columnCount())
        return;
    arrange();
    sortItems(column, false, true);
}

bool DetailListView::fillBackgroundContextMenu(Menu& menu)
{
    auto* views = Menu::constructPopup(CmdDetailSortFirst - 11, this);
    views->appendText(DictionaryText(MsgLargeIcons), CmdDetailLargeIcons);
    views->appendText(DictionaryText(MsgSmallIcons), CmdDetailSmallIcons);
    views->appendText(DictionaryText(MsgList), CmdDetailList);
    views->appendText(DictionaryText(MsgDetails), CmdDetailReport);
    const int kind = viewKind();
    if (kind >= 0 && kind <= 3)
        views->check(CmdDetailLargeIcons + kind, true);
    menu.appendSubmenu(views, DictionaryText(MsgViewMenu));
    menu.appendSeparator();
    auto* sorts = Menu::constructPopup(0, this);
    for (int column = 0; column < columnCount() && column < DetailSortEntries; ++column)
        sorts->appendText(sortEntryText(column).c_str(), CmdDetailSortFirst + column);
    menu.appendSubmenu(sorts, DictionaryText(MsgSortMenu));
    menu.appendText(DictionaryText(MsgSnapToGrid), CmdDetailSnapToGrid);
    menu.appendSeparator();
    menu.appendText(DictionaryText(MsgAutoArrange), CmdDetailAutoArrange);
    menu.check(CmdDetailAutoArrange, autoArranges());
    menu.appendSeparator();
    menu.appendText(DictionaryText(MsgRefresh), CmdDetailRefresh);
    menu.appendSeparator();
    menu.appendText(DictionaryText(MsgColumns), CmdDetailChooseColumns);
    return true;
}

bool DetailListView::runCommand(int id)
{
    switch (id) {
    case CmdDetailLargeIcons:
    case CmdDetailSmallIcons:
    case CmdDetailList:
    case CmdDetailReport:
        setViewKind(id - CmdDetailLargeIcons);
        if (autoArranges())
            arrange();
        return true;
    case CmdDetailSnapToGrid: snapToGrid(); return true;
    case CmdDetailAutoArrange: setAutoArrange(!autoArranges(), true); return true;
    case CmdDetailRefresh:
        rebuild(1);
        loadRows();
        return true;
    case CmdDetailChooseColumns: chooseColumns(); return true;
    default: break;
    }
    if (id >= CmdDetailSortFirst && id < CmdDetailSortFirst + DetailSortEntries) {
        sortByColumn(id - CmdDetailSortFirst);
        return true;
    }
    return false;
}

int DetailListView::onCommand(WindowMessage& m)
{
    return runCommand(int(LOWORD(m.wParam))) ? 1 : ListView::onCommand(m);
}

int DetailListView::compareItems(const ListViewItem& a, const ListViewItem& b, int column)
{
    FilterTerm* term = listSettings.columns.columns.at(column);
    if (!term || !a.data || !b.data)
        return 0;
    ReportField* field = term->table();
    if (field && field->isNumeric()) {
        setCurrentObject(a.data);
        const double x = term->value(-1);
        setCurrentObject(b.data);
        const double y = term->value(-1);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    setCurrentObject(a.data);
    const String x = term->cellText(-1);
    setCurrentObject(b.data);
    const String y = term->cellText(-1);
    return x.compareNatural(y.c_str(), true);
}
