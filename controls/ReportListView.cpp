#include "controls/ReportListView.h"

#include "controls/HeaderControl.h"
#include "controls/HoverTip.h"
#include "foundation/FontEnumerator.h"
#include "framework/Application.h"
#include "framework/Bitmap.h"
#include "framework/Dispatch.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "framework/ImageList.h"
#include "framework/Menu.h"
#include "framework/Timer.h"

#include <windows.h>
#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

namespace {

constexpr int HeaderId = 111;
constexpr int GlyphWidth = 16;
constexpr unsigned MultipleSelectionStyle = 8; // the list box's multiple-selection bit
constexpr unsigned TipDelay = 200;
const Colour GlyphMaskColour(192, 192, 192);

COLORREF sys(int index)
{
    return GetSysColor(index);
}

// A colour 60 % of the way towards the window colour, for group bands on true-colour displays.
COLORREF towardsWindow(COLORREF c)
{
    return Colour::fromValue(c).blend(SystemColour(COLOR_WINDOW), 60).value;
}

void fill(HDC dc, const RECT& r, COLORREF c)
{
    SetBkColor(dc, c);
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
}

} // namespace

// ---------------------------------------------------------------- geometry

IntRect ReportGeometry::rowRect(int visiblePosition) const
{
    if (visiblePosition < 0)
        return IntRect();
    const int top = listTop() + rowHeight * (visiblePosition - vertical);
    const int right = (withHeader ? contentWidth : clientWidth) - horizontal;
    return IntRect(-horizontal, top, right, top + rowHeight);
}

int ReportGeometry::visibleAtY(int y) const
{
    if (y < listTop() || rowHeight <= 0)
        return -1;
    return vertical + (y - listTop()) / rowHeight;
}

// ---------------------------------------------------------------- construction

ReportListView::ReportListView(Window* parent, LayoutRule* rule, unsigned style, int controlId, bool withHeader)
    : Control(parent, rule, style | WS_CHILD | WS_VSCROLL | WS_HSCROLL | WS_CLIPCHILDREN, controlId, -1, -1,
              ValueNone)
{
    setExtendedStyle(extendedStyle() | WS_EX_CLIENTEDGE);
    setControlClass("LISTBOX");
    create();
    if (handle())
        show((style & WS_VISIBLE) ? SW_SHOW : SW_HIDE);
    setUp(withHeader);
}

ReportListView::ReportListView(Window* dialog, int itemId) : Control(dialog, itemId, -1, -1, ValueNone)
{
    setControlClass("LISTBOX");
    setUp(true);
}

void ReportListView::setUp(bool withHeader)
{
    if (handle()) {
        setAsideClassProcedure();
        setMultipleSelection((GetWindowLongA(handle(), GWL_STYLE) & MultipleSelectionStyle) != 0);
    }
    setClassName("ReportListView");
    if (handle() && !drawContext())
        setDrawContext(new DrawContext(this));
    if (withHeader && handle()) {
        header = new HeaderControl(this, nullptr, HDS_BUTTONS | WS_VISIBLE, HeaderId);
        header->show(SW_SHOW);
    }
    if (handle()) {
        LogFont record;
        SystemLogFont(record, SystemFontIconTitle);
        if (record.lfFaceName[0])
            setFont(new Font(record), false, true);
    }
    setDialogCode(DLGC_WANTARROWS | DLGC_WANTCHARS);
    hoverSelectTimer = new OneShotTimer(this, &ReportListView::onHoverSelectTimer, HoverSelectDelay);
    if (handle()) {
        tip = new HoverTip(this, TipDelay);
        if (header)
            tip->watch(header);
    }
    setWheelScrolling(true);
    positionHeader();
    updateScrollBars();
}

ReportListView::~ReportListView()
{
    endHover();
    if (GetCapture() == handle() && handle())
        ReleaseCapture();
    if (tip && header)
        tip->unwatch(header);
    delete hoverSelectTimer;
    hoverSelectTimer = nullptr;
    if (rowImages && ownsRowImages) {
        rowImages->destroy();
        delete rowImages;
    }
    rowImages = nullptr;
    if (groupGlyphs) {
        groupGlyphs->destroy();
        delete groupGlyphs;
        groupGlyphs = nullptr;
    }
    delete underlinedFont;
    underlinedFont = nullptr;
    putBackClassProcedure();
}

void ReportListView::onDestroy()
{
    // The list box frees its state on WM_NCDESTROY: its procedure must be back by then.
    putBackClassProcedure();
    Control::onDestroy();
}

// ---------------------------------------------------------------- columns

int ReportListView::columnCount()
{
    return header ? header->count() : 1;
}

String ReportListView::columnTitle(int index)
{
    return header ? header->itemText(index) : String();
}

int ReportListView::columnWidth(int index)
{
    if (!header) {
        IntRect r;
        clientRect(r);
        return index == 0 ? r.width() : 0;
    }
    return header->itemWidth(index);
}

int ReportListView::columnAlignment(int index)
{
    return header ? header->itemAlignment(index) : -1;
}

void ReportListView::storeColumnWidth(int index, int width)
{
    if (!header)
        return;
    suppressHeaderTracking = true;
    header->setItemWidth(index, width);
    suppressHeaderTracking = false;
}

int ReportListView::insertColumn(int at, const char* title, int width, int alignment)
{
    if (!header)
        return -1;
    const int index = header->insertItem(title, width, alignment, at);
    recomputeContentWidth();
    positionHeader();
    repaintAll();
    return index;
}

int ReportListView::deleteColumn(int index)
{
    if (!header || !header->deleteItem(index))
        return 0;
    recomputeContentWidth();
    positionHeader();
    repaintAll();
    return 1;
}

int ReportListView::setColumnWidth(int index, int width)
{
    if (index < 0 || index >= columnCount())
        return 0;
    if (width < 0 || width == columnWidth(index))
        return 1;
    storeColumnWidth(index, width);
    recomputeContentWidth();
    positionHeader();
    repaintAll();
    if (header)
        header->invalidate();
    return 1;
}

bool ReportListView::setAutoFitColumns(bool on)
{
    const bool old = autoFit;
    autoFit = on;
    if (on) {
        IntRect r;
        clientRect(r);
        if (columnCount() == 1)
            setColumnWidth(0, r.width() - 1);
        else
            autoSizeColumns(0, -1);
    }
    return old;
}

void ReportListView::clear(bool withColumns, bool withImages)
{
    if (withColumns && header) {
        header->deleteAll();
        recomputeContentWidth();
    }
    if (withImages && rowImages)
        rowImages->removeAll();
    clearRows();
}

int ReportListView::rowImageWidth()
{
    return rowImages ? rowImages->size().x : 0;
}

ImageList* ReportListView::setImageList(ImageList* list, bool owned)
{
    ImageList* old = rowImages;
    if (old && ownsRowImages && old != list) {
        old->destroy();
        delete old;
        old = nullptr;
    }
    rowImages = list;
    ownsRowImages = owned;
    repaintCells(-1, 0, 0);
    if (handle())
        UpdateWindow(handle());
    return old;
}

void ReportListView::onGlyphsChanged(bool on)
{
    if (on && !groupGlyphs) {
        groupGlyphs = new ImageList(IntPoint(GlyphWidth, GlyphWidth), ILC_MASK | ILC_COLOR24, 2, 1);
        groupGlyphs->addStrip(new Bitmap(ResourceRef(GroupGlyphBitmap)), IntPoint(GlyphWidth, GlyphWidth), 0, -1,
                              true, GlyphMaskColour);
    } else if (!on && groupGlyphs) {
        groupGlyphs->destroy();
        delete groupGlyphs;
        groupGlyphs = nullptr;
    }
}

IntPoint ReportListView::textExtent(const char* text)
{
    HDC dc = GetDC(handle());
    if (!dc)
        return IntPoint();
    HGDIOBJ old = font() ? SelectObject(dc, font()->hfont()) : nullptr;
    SIZE size{};
    GetTextExtentPoint32A(dc, text, int(std::strlen(text)), &size);
    if (old)
        SelectObject(dc, old);
    ReleaseDC(handle(), dc);
    return IntPoint(size.cx, size.cy);
}

int ReportListView::textWidth(const char* text)
{
    return textExtent(text).x;
}

int ReportListView::widthLimit()
{
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    return work.right - work.left;
}

int ReportListView::setFont(Font* f, bool redraw, bool owns)
{
    const int answer = Control::setFont(f, redraw, owns);
    if (header && f)
        SendMessageA(header->handle(), WM_SETFONT, WPARAM(f->hfont()), redraw);
    textHeightValue = 0;
    delete underlinedFont;
    underlinedFont = nullptr;
    positionHeader();
    updateScrollBars();
    return answer;
}

// ---------------------------------------------------------------- geometry

int ReportListView::textHeight()
{
    if (textHeightValue == 0)
        textHeightValue = textExtent("XXX").y;
    return textHeightValue;
}

int ReportListView::horizontalPosition()
{
    return handle() ? GetScrollPos(handle(), SB_HORZ) : 0;
}

int ReportListView::verticalPosition()
{
    return handle() ? GetScrollPos(handle(), SB_VERT) : 0;
}

ReportGeometry ReportListView::geometry()
{
    ReportGeometry g;
    g.rowHeight = textHeight() + 4;
    g.withHeader = header != nullptr;
    g.headerHeight = header ? g.rowHeight + 2 : 0;
    RECT r{};
    if (handle())
        GetClientRect(handle(), &r);
    g.clientWidth = r.right;
    g.clientHeight = r.bottom;
    g.contentWidth = contentWidth();
    g.horizontal = horizontalPosition();
    g.vertical = verticalPosition();
    return g;
}

int ReportListView::rowAtPoint(const IntPoint& p)
{
    const ReportGeometry g = geometry();
    if (p.x < 0 || p.x >= g.clientWidth || p.y >= g.clientHeight)
        return -1;
    return rowAtVisible(g.visibleAtY(p.y));
}

IntRect ReportListView::rowRect(int index)
{
    return geometry().rowRect(visiblePosition(index));
}

void ReportListView::positionHeader()
{
    if (!header || !header->handle())
        return;
    const ReportGeometry g = geometry();
    RECT now{};
    GetWindowRect(header->handle(), &now);
    MapWindowPoints(nullptr, handle(), reinterpret_cast<POINT*>(&now), 2);
    const RECT wanted{-g.horizontal, 0, -g.horizontal + std::max(g.contentWidth - g.horizontal, g.clientWidth),
                      g.headerHeight};
    // Every added row asks again: moving a window is a trip to the display, so only a change moves it.
    if (!EqualRect(&now, &wanted))
        MoveWindow(header->handle(), wanted.left, wanted.top, wanted.right - wanted.left, wanted.bottom - wanted.top,
                   TRUE);
}

void ReportListView::updateScrollBars()
{
    if (!handle())
        return;
    const ReportGeometry g = geometry();
    if (g.listHeight() <= 0)
        return;
    setScrollRange(SB_HORZ, g.contentWidth, g.horizontalPage());
    setScrollRange(SB_VERT, visibleCount(), g.verticalPage());
    positionHeader();
}

void ReportListView::redrawBars()
{
    // Drawing a scroll bar at once takes a round trip to the display (tens of milliseconds under Wine, for
    // each of ten thousand added rows): the bars are drawn with the next paint instead, and only they.
    RECT window{};
    RECT client{};
    GetWindowRect(handle(), &window);
    MapWindowPoints(nullptr, handle(), reinterpret_cast<POINT*>(&window), 2);
    GetClientRect(handle(), &client);
    HRGN frame = CreateRectRgnIndirect(&window);
    HRGN inside = CreateRectRgnIndirect(&client);
    CombineRgn(frame, frame, inside, RGN_DIFF);
    RedrawWindow(handle(), nullptr, frame, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
    DeleteObject(inside);
    DeleteObject(frame);
}

void ReportListView::setScrollRange(int bar, int end, int page)
{
    SCROLLINFO now{sizeof now, SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
    GetScrollInfo(handle(), bar, &now);
    // A bar that needs no scrolling now and needed none before is reset, so it hides.
    if (now.nMax - now.nMin + 1 <= int(now.nPage) && end + 1 <= page) {
        if (now.nMax != 0 || now.nMin != 0) {
            SCROLLINFO reset{sizeof reset, SIF_RANGE | SIF_POS, 0, 0, 0, 0, 0};
            SetScrollInfo(handle(), bar, &reset, FALSE);
            redrawBars();
        }
        return;
    }
    // Each added row asks again; a bar drawn anew for nothing is a trip to the display.
    if (now.nMin == 0 && now.nMax == end && int(now.nPage) == page)
        return;
    SCROLLINFO wanted{sizeof wanted, SIF_RANGE | SIF_PAGE, 0, end, UINT(page), 0, 0};
    SetScrollInfo(handle(), bar, &wanted, FALSE);
    redrawBars();
}

void ReportListView::scrollTo(int bar, int position)
{
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(handle(), bar, &info);
    const int last = std::max(info.nMin, info.nMax - int(info.nPage) + 1);
    position = std::clamp(position, info.nMin, last);
    const int old = info.nPos;
    if (position == old)
        return;
    SetScrollPos(handle(), bar, position, FALSE);
    redrawBars();
    const ReportGeometry g = geometry();
    // Move what is drawn already; only the uncovered strip is painted again.
    RECT area{0, g.listTop(), g.clientWidth, g.clientHeight};
    if (bar == SB_VERT)
        ScrollWindowEx(handle(), 0, (old - position) * g.rowHeight, &area, &area, nullptr, nullptr, SW_INVALIDATE);
    else
        ScrollWindowEx(handle(), old - position, 0, &area, &area, nullptr, nullptr, SW_INVALIDATE);
    if (bar == SB_HORZ)
        positionHeader();
    UpdateWindow(handle());
}

bool ReportListView::ensureVisible(int index)
{
    ReportRow* r = row(index);
    if (!r)
        return false;
    if (!r->visible && !r->isGroup())
        expandGroup(r->groupKey);
    const int position = visiblePosition(index);
    const ReportGeometry g = geometry();
    if (position < g.vertical) {
        scrollTo(SB_VERT, position);
        return true;
    }
    const int lastShown = std::min(g.vertical + g.pageRows() - 1, visibleCount());
    if (position > lastShown) {
        scrollTo(SB_VERT, position - std::max(1, g.pageRows()) + 1);
        return true;
    }
    return false;
}

void ReportListView::scrollIntoView(int index)
{
    ensureVisible(index);
}

bool ReportListView::setTakesFocus(bool on)
{
    const bool old = takesFocusValue;
    takesFocusValue = on;
    repaintAll();
    return old;
}

// ---------------------------------------------------------------- repaints and notices

void ReportListView::repaintRow(int index)
{
    if (!handle() || heldRedraws)
        return;
    const ReportGeometry g = geometry();
    const IntRect r = g.rowRect(visiblePosition(index));
    if (r.bottom <= r.top)
        return;
    // Rows off the page need nothing: filling a big list repaints row after row.
    RECT band{0, std::max(r.top, g.listTop()), g.clientWidth, std::min(r.bottom, g.clientHeight)};
    if (band.bottom > band.top)
        InvalidateRect(handle(), &band, TRUE);
}

void ReportListView::repaintCells(int index, int first, int last)
{
    if (!handle() || heldRedraws)
        return;
    const ReportGeometry g = geometry();
    int left = -g.horizontal;
    for (int c = 0; c < first && c < columnCount(); ++c)
        left += columnWidth(c);
    int right = g.clientWidth;
    if (last < columnCount() - 1) {
        right = -g.horizontal;
        for (int c = 0; c <= last; ++c)
            right += columnWidth(c);
    }
    RECT band{left, g.listTop(), right, g.clientHeight};
    if (index >= 0) {
        const IntRect r = g.rowRect(visiblePosition(index));
        if (r.bottom <= r.top)
            return;
        band.top = std::max(r.top, g.listTop());
        band.bottom = r.bottom;
    }
    band.bottom = std::min<LONG>(band.bottom, g.clientHeight);
    if (band.bottom > band.top && band.right > band.left)
        InvalidateRect(handle(), &band, TRUE);
}

void ReportListView::repaintAll()
{
    if (handle() && !heldRedraws)
        InvalidateRect(handle(), nullptr, TRUE);
}

void ReportListView::holdRedraws(bool on)
{
    heldRedraws += on ? 1 : -1;
    if (heldRedraws < 0)
        heldRedraws = 0;
    if (heldRedraws == 0) {
        rowsChanged();
        repaintAll();
    }
}

void ReportListView::rowsChanged()
{
    if (heldRedraws)
        return;
    updateScrollBars();
}

void ReportListView::sendSelectionNotice()
{
    if (HWND target = ancestorHandle())
        SendMessageA(target, WM_COMMAND, MAKEWPARAM(controlId(), 1), reinterpret_cast<LPARAM>(handle()));
}

// ---------------------------------------------------------------- painting

int ReportListView::onEraseBackground(WindowMessage&)
{
    // The paint step covers every pixel of the list area.
    return 1;
}

void ReportListView::drawImage(ImageList* list, int image, const IntRect& area)
{
    DrawContext* context = drawContext();
    if (!list || image < 0 || !context)
        return;
    const IntPoint size = list->size();
    list->drawEx(*context, image, area.left + (area.width() - size.x) / 2, area.top + (area.height() - size.y) / 2,
                 ImageColourNone, ImageColourNone, ILD_TRANSPARENT);
}

void ReportListView::paintRow(HDC dc, int index, const IntRect& bandIn, bool focused, const ReportGeometry& g,
                              int inset)
{
    ReportRow* r = row(index);
    const bool group = r->isGroup();
    const bool selected = tracked >= 0 ? index == tracked : (isSelected(index) || (group && index == current));
    const bool hovered = !group && index == hoverRowValue;
    RECT band{bandIn.left, bandIn.top, std::max<int>(bandIn.right, g.clientWidth), bandIn.bottom};
    const bool trueColour = GetDeviceCaps(dc, BITSPIXEL) > 8;
    RECT inner{band.left, band.top, band.right - 1, band.bottom - 1};
    COLORREF back;
    COLORREF textColour;
    if (group) {
        back = selected && focused ? sys(COLOR_HIGHLIGHT) : sys(COLOR_BTNFACE);
        if (trueColour)
            back = towardsWindow(back);
        textColour = selected ? (trueColour ? sys(COLOR_BTNTEXT) : sys(COLOR_HIGHLIGHTTEXT))
                              : (r->textColour >= 0 ? COLORREF(r->textColour) : sys(COLOR_BTNTEXT));
    } else {
        back = selected ? (focused ? sys(COLOR_HIGHLIGHT) : sys(COLOR_BTNFACE)) : sys(COLOR_WINDOW);
        textColour = selected  ? (focused ? sys(COLOR_HIGHLIGHTTEXT) : sys(COLOR_BTNTEXT))
                     : hovered ? sys(COLOR_HIGHLIGHT)
                               : (r->textColour >= 0 ? COLORREF(r->textColour) : sys(COLOR_WINDOWTEXT));
    }
    fill(dc, band, sys(COLOR_WINDOW));
    fill(dc, inner, back);
    if (group) {
        HPEN pen = CreatePen(PS_SOLID, 1, sys(COLOR_BTNSHADOW));
        HGDIOBJ oldPen = SelectObject(dc, pen);
        HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
        Rectangle(dc, inner.left, inner.top, inner.right, inner.bottom);
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
        DeleteObject(pen);
    }
    if (focused && index == current) {
        SetTextColor(dc, sys(COLOR_BTNTEXT));
        SetBkColor(dc, sys(COLOR_HIGHLIGHT));
        DrawFocusRect(dc, &inner);
    }
    SetTextColor(dc, textColour);
    SetBkMode(dc, TRANSPARENT);
    HGDIOBJ oldFont = nullptr;
    if (hovered && hoverFont())
        oldFont = SelectObject(dc, hoverFont()->hfont());
    const int imageArea = rowImages ? rowImages->size().x + 4 : 0;
    const UINT textFlags = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
    if (group) {
        int left = band.left;
        auto* gr = static_cast<ReportGroupRow*>(r);
        if (collapsible) {
            if (gr->hasMembers)
                drawImage(groupGlyphs, gr->expanded ? 0 : 1, IntRect(left, band.top, left + GlyphWidth + 4, band.bottom));
            left += GlyphWidth + 4;
        }
        if (rowImages) {
            drawImage(rowImages, r->image, IntRect(left, band.top, left + imageArea, band.bottom));
            left += imageArea;
        }
        RECT t{left + inset, band.top, band.right - inset, band.bottom};
        DrawTextA(dc, r->text.c_str(), -1, &t, textFlags | DT_LEFT);
    } else {
        int left = band.left;
        const int columns = columnCount();
        for (int c = 0; c < columns; ++c) {
            const int width = columnWidth(c);
            int textLeft = left;
            if (c == 0 && rowImages) {
                drawImage(rowImages, r->image, IntRect(left, band.top, left + imageArea, band.bottom));
                textLeft += imageArea;
            }
            RECT cell{textLeft + inset, band.top, left + width - inset, band.bottom};
            left += width;
            if (cell.right <= cell.left)
                continue;
            const int align = columnAlignment(c);
            const UINT alignFlag = align < 0 ? DT_LEFT : align > 0 ? DT_RIGHT : DT_CENTER;
            const String text = r->cellText(c);
            DrawTextA(dc, text.c_str(), -1, &cell, textFlags | alignFlag);
        }
    }
    if (oldFont)
        SelectObject(dc, oldFont);
}

Font* ReportListView::hoverFont()
{
    if (!underlinedFont && font()) {
        LogFont record = font()->logFont();
        record.lfUnderline = 1;
        underlinedFont = new Font(record);
    }
    return underlinedFont;
}

int ReportListView::paint(WindowMessage& m)
{
    auto* ps = reinterpret_cast<PAINTSTRUCT*>(m.lParam);
    DrawContext* context = drawContext();
    if (!ps || !context)
        return 0;
    HDC dc = context->hdc();
    const ReportGeometry g = geometry();
    RECT update = ps->rcPaint;
    if (update.bottom <= update.top)
        update = RECT{0, g.listTop(), g.clientWidth, g.clientHeight};
    update.top = std::max<LONG>(update.top, g.listTop());
    HGDIOBJ oldFont = font() ? SelectObject(dc, font()->hfont()) : nullptr;
    const bool focused = !takesFocusValue || GetFocus() == handle();
    const int inset = textWidth("X") / 2;
    const int visible = visibleCount();
    const int firstPosition = g.visibleAtY(update.top);
    const int lastPosition = std::min(visible - 1, g.vertical + int(update.bottom - g.listTop()) / std::max(1, g.rowHeight) + 1);
    int bottom = g.listTop();
    int index = rowAtVisible(firstPosition);
    for (int p = firstPosition; p <= lastPosition && index >= 0; ++p) {
        const IntRect band = g.rowRect(p);
        paintRow(dc, index, band, focused, g, inset);
        bottom = band.bottom;
        do
            ++index;
        while (index < rowCount() && !row(index)->visible);
    }
    if (lastPosition < firstPosition)
        bottom = std::max(g.listTop(), g.rowRect(visible).top);
    if (bottom < update.bottom) {
        RECT rest{update.left, bottom, update.right, update.bottom};
        fill(dc, rest, sys(COLOR_WINDOW));
    }
    if (oldFont)
        SelectObject(dc, oldFont);
    return 1;
}

int ReportListView::onSize(WindowMessage& m)
{
    updateScrollBars();
    positionHeader();
    if (autoFit) {
        autoFit = false;
        setAutoFitColumns(true);
    }
    repaintAll();
    return Control::onSize(m);
}

// ---------------------------------------------------------------- input

int ReportListView::onNotify(WindowMessage& m)
{
    auto* info = reinterpret_cast<NMHEADERA*>(m.lParam);
    if (!header || !info || info->hdr.hwndFrom != header->handle())
        return Control::onNotify(m);
    switch (info->hdr.code) {
    case HDN_ITEMCLICKA:
    case HDN_ITEMCLICKW:
        sortByHeaderClick(info->iItem);
        return 1;
    case HDN_TRACKA:
    case HDN_TRACKW:
    case HDN_ENDTRACKA:
    case HDN_ENDTRACKW:
        if (!suppressHeaderTracking && info->pitem && (info->pitem->mask & HDI_WIDTH)) {
            recomputeContentWidth();
            repaintAll();
        }
        return 0;
    default:
        return Control::onNotify(m);
    }
}

void ReportListView::clickRow(int index, bool shift, bool ctrl)
{
    if (tracked >= 0)
        setTrackedRow(-1);
    if (takesFocusValue && handle())
        SetFocus(handle());
    ReportRow* r = row(index);
    if (!r)
        return;
    const int previous = current;
    if (r->isGroup() && multiSelect) {
        if (ctrl)
            toggleGroupRows(r->groupKey);
        else
            selectGroupRows(r->groupKey);
        return;
    }
    if (shift && current < 0)
        current = 0;
    const int anchor = current;
    if (multiSelect && ctrl) {
        current = index;
        repaintRow(index);
        if (shift)
            selectRange(anchor, index, true);
        else
            toggleRange(index, index, true);
    } else if (multiSelect && shift) {
        // The range from the anchor to the clicked row, which becomes current; the anchor stays put.
        suppressSelectionNotice = true;
        setCurrent(index, false);
        selectRange(anchor, index, false);
        suppressSelectionNotice = false;
        sendSelectionNotice();
    } else {
        setCurrent(index, true);
    }
    repaintRow(previous);
    ensureVisible(current);
    if (handle())
        UpdateWindow(handle());
}

int ReportListView::onKey(WindowMessage& m)
{
    const int key = int(m.wParam);
    const bool ctrl = KeyHeld(VK_CONTROL);
    ReportRow* currentObject = row(current);
    switch (key) {
    case 'A':
        if (ctrl) {
            selectRange(-1, -1, true);
            return 1;
        }
        return 0;
    case VK_SPACE:
        if (currentObject && currentObject->isGroup()) {
            if (ctrl)
                toggleGroupRows(currentObject->groupKey);
            else
                selectGroupRows(currentObject->groupKey);
        } else if (currentObject) {
            toggleRange(current, current, true);
        }
        return 1;
    case VK_RETURN:
        if (selectedCount() > 0)
            onItemActivate();
        return 1;
    case VK_SUBTRACT:
        if (collapsible)
            collapseAll();
        return 1;
    case VK_MULTIPLY:
        if (collapsible)
            expandAll();
        return 1;
    case VK_DELETE:
        if (selectedCount() > 0)
            onDeleteKey();
        return 1;
    case VK_LEFT:
    case VK_RIGHT:
        if (collapsible && currentObject && currentObject->isGroup()) {
            auto* g = static_cast<ReportGroupRow*>(currentObject);
            if (key == VK_LEFT && g->expanded)
                collapseGroup(g->groupKey);
            else if (key == VK_RIGHT && !g->expanded)
                expandGroup(g->groupKey);
        } else {
            scrollTo(SB_HORZ, horizontalPosition() + (key == VK_LEFT ? -4 : 4) * textWidth("X"));
        }
        return 1;
    case VK_PRIOR:
    case VK_NEXT:
    case VK_HOME:
    case VK_END:
    case VK_UP:
    case VK_DOWN:
        break;
    default:
        return 0;
    }
    const int last = visibleCount() - 1;
    if (last < 0)
        return 1;
    const int start = visiblePosition(tracking && tracked >= 0 ? tracked : current);
    const int page = std::max(1, geometry().pageRows());
    int target = start;
    switch (key) {
    case VK_PRIOR: target = start - page; break;
    case VK_NEXT: target = start + page; break;
    case VK_HOME: target = 0; break;
    case VK_END: target = last; break;
    case VK_UP: target = start - 1; break;
    default: target = start + 1; break;
    }
    target = std::clamp(target, 0, last);
    if (target == start)
        return 1;
    const int index = rowAtVisible(target);
    if (tracking) {
        tracking = false;
        setTrackedRow(-1);
    }
    if (ctrl) {
        markCurrent(index);
    } else {
        setCurrent(index, true);
    }
    ensureVisible(current);
    return 1;
}

int ReportListView::onMouse(WindowMessage& m)
{
    const IntPoint p(GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam));
    const bool shift = (m.wParam & MK_SHIFT) != 0;
    const bool ctrl = (m.wParam & MK_CONTROL) != 0;
    switch (m.message) {
    case WM_MOUSEMOVE:
        if (tracking) {
            const int index = rowAtPoint(p);
            if (index != tracked)
                setTrackedRow(index);
        } else {
            onHoverMove(p);
        }
        return 0;
    case WM_LBUTTONUP:
        if (takesFocusValue)
            return 0;
        [[fallthrough]];
    case WM_LBUTTONDOWN: {
        const int index = rowAtPoint(p);
        if (index < 0) {
            if (takesFocusValue)
                SetFocus(handle());
            return 1;
        }
        endHover();
        ReportRow* r = row(index);
        if (r->isGroup() && collapsible && p.x + horizontalPosition() < GlyphWidth + 4 && m.message == WM_LBUTTONDOWN) {
            toggleGroupAt(index);
            return 1;
        }
        clickRow(index, shift, ctrl);
        if (takesFocusValue && TheApp() && TheApp()->singleClickActivation())
            onItemActivate();
        return 1;
    }
    case WM_LBUTTONDBLCLK: {
        endHover();
        const int index = rowAtPoint(p);
        ReportRow* r = row(index);
        if (r && r->isGroup() && collapsible)
            toggleGroupAt(index);
        else if (r)
            onItemActivate();
        return 1;
    }
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        if (takesFocusValue)
            SetFocus(handle());
        return 0;
    default:
        return 0;
    }
}

int ReportListView::onMessage(WindowMessage& m)
{
    switch (m.message) {
    case WM_KEYDOWN:
        endHover();
        if (onKey(m))
            return 1;
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        if (takesFocusValue) {
            endHover();
            setHoverRow(-1);
            for (int k = 0; k < selectedCount(); ++k)
                repaintRow(selectedIndex(k));
            repaintRow(current);
        }
        break;
    case WM_MOUSELEAVE:
        if (!hoverCursorOn)
            setHoverRow(-1);
        break;
    case WM_CAPTURECHANGED:
        // Someone else took the mouse: the hover state cannot go on without it.
        if (hoverCursorOn && reinterpret_cast<HWND>(m.lParam) != handle()) {
            hoverCursorOn = false;
            hoverSelectTimer->stop();
            setHoverRow(-1);
        }
        break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        if (onMouse(m))
            return 1;
        break;
    case WM_MOUSEWHEEL:
        scrollTo(SB_VERT, verticalPosition() - GET_WHEEL_DELTA_WPARAM(m.wParam) / WHEEL_DELTA * 3);
        return 1;
    case WM_VSCROLL:
    case WM_HSCROLL: {
        const int bar = m.message == WM_VSCROLL ? SB_VERT : SB_HORZ;
        SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
        GetScrollInfo(handle(), bar, &info);
        const int line = bar == SB_VERT ? 1 : std::max(1, textHeight() + 4);
        int position = info.nPos;
        switch (LOWORD(m.wParam)) {
        case SB_LINEUP: position -= line; break;
        case SB_LINEDOWN: position += line; break;
        case SB_PAGEUP: position -= int(info.nPage); break;
        case SB_PAGEDOWN: position += int(info.nPage); break;
        case SB_THUMBTRACK: position = info.nTrackPos; break;
        case SB_THUMBPOSITION:
            // A drag ends where its tracking left the bar; a thumb message sent from outside a drag (the
            // middle-button auto-scroll) carries its position in the high word.
            if (info.nTrackPos != info.nPos)
                position = info.nTrackPos;
            else if (HIWORD(m.wParam) != (info.nPos & 0xffff))
                position = HIWORD(m.wParam);
            break;
        case SB_TOP: position = info.nMin; break;
        case SB_BOTTOM: position = info.nMax; break;
        default: return 1;
        }
        scrollTo(bar, position);
        return 1;
    }
    default:
        break;
    }
    return Control::onMessage(m);
}

// ---------------------------------------------------------------- hover, tips and the context menu

void ReportListView::setHoverRow(int index)
{
    moveMark(hoverRowValue, index);
}

void ReportListView::endHover()
{
    if (hoverSelectTimer)
        hoverSelectTimer->stop();
    if (!hoverCursorOn)
        return;
    hoverCursorOn = false;
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    if (handle() && GetCapture() == handle())
        ReleaseCapture();
    // Without the capture the list hears of the mouse leaving only when it asks.
    if (handle() && hoverRowValue >= 0) {
        TRACKMOUSEEVENT leave{sizeof leave, TME_LEAVE, handle(), 0};
        TrackMouseEvent(&leave);
    }
}

namespace {

// The hand is kept as raw cursor data (see controls.rc); made once, kept for the program's life.
HCURSOR loadHandCursor()
{
    HMODULE module = TheApp() ? TheApp()->resourceInstance() : GetModuleHandleA(nullptr);
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(ReportListView::HandCursor), RT_RCDATA);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    auto* bytes = loaded ? static_cast<BYTE*>(LockResource(loaded)) : nullptr;
    if (!bytes)
        return nullptr;
    return reinterpret_cast<HCURSOR>(
        CreateIconFromResourceEx(bytes, SizeofResource(module, found), FALSE, 0x00030000, 32, 32, LR_DEFAULTCOLOR));
}

} // namespace

void ReportListView::onHoverMove(const IntPoint& p)
{
    POINT screen{p.x, p.y};
    ClientToScreen(handle(), &screen);
    const bool applies = takesFocusValue && TheApp() && TheApp()->singleClickActivation() &&
                         WindowFromPoint(screen) == handle();
    if (!applies) {
        endHover();
        setHoverRow(-1);
        return;
    }
    if (hoverCursorOn && p.x == lastMouse.x && p.y == lastMouse.y)
        return;
    lastMouse = p;
    const int index = rowAtPoint(p);
    setHoverRow(index);
    if (index < 0) {
        endHover();
        return;
    }
    if (!hoverCursorOn) {
        static HCURSOR hand = loadHandCursor();
        SetCursor(hand ? hand : LoadCursorA(nullptr, IDC_HAND));
        SetCapture(handle());
        hoverCursorOn = true;
    }
    hoverSelectTimer->start();
}

int ReportListView::onHoverSelectTimer(void* self)
{
    auto* list = static_cast<ReportListView*>(self);
    if (!list->handle() || list->hoverRowValue < 0)
        return 0;
    POINT p{};
    GetCursorPos(&p);
    ScreenToClient(list->handle(), &p);
    if (list->rowAtPoint(IntPoint(p.x, p.y)) == list->hoverRowValue)
        list->clickRow(list->hoverRowValue, KeyHeld(VK_SHIFT), KeyHeld(VK_CONTROL));
    return 0;
}

bool ReportListView::tipCell(const IntPoint& p, IntRect& cell, String& text, int& align, int& index)
{
    const ReportGeometry g = geometry();
    index = -1;
    if (p.x < 0 || p.y < 0 || p.x >= g.clientWidth || p.y >= g.clientHeight)
        return false;
    if (header && p.y < g.headerHeight) {
        if (p.y < 2 || p.y >= g.headerHeight - 2)
            return false;
        HDHITTESTINFO hit{};
        hit.pt = POINT{p.x + g.horizontal, p.y};
        const int column = int(SendMessageA(header->handle(), HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
        if (column < 0)
            return false;
        RECT r{};
        SendMessageA(header->handle(), HDM_GETITEMRECT, WPARAM(column), reinterpret_cast<LPARAM>(&r));
        cell = IntRect(r.left - g.horizontal, 2, r.right - g.horizontal, g.headerHeight - 2);
        text = columnTitle(column);
        align = columnAlignment(column);
        return true;
    }
    index = rowAtPoint(p);
    ReportRow* r = row(index);
    if (!r)
        return false;
    const IntRect band = rowRect(index);
    if (r->isGroup()) {
        cell = IntRect(band.left, band.top, std::max(band.right, g.clientWidth), band.bottom);
        if (collapsible)
            cell.left += GlyphWidth;
        cell.left += rowImageWidth();
        text = r->text;
        align = -1;
        return true;
    }
    int left = band.left;
    for (int c = 0; c < columnCount(); ++c) {
        const int width = columnWidth(c);
        if (p.x >= left && p.x < left + width) {
            cell = IntRect(left + (c == 0 ? rowImageWidth() : 0), band.top, left + width, band.bottom);
            text = r->cellText(c);
            align = columnAlignment(c);
            return true;
        }
        left += width;
    }
    return false;
}

void ReportListView::onDeferred(LPARAM lParam)
{
    auto* request = reinterpret_cast<TipInfo*>(lParam);
    if (!request || !handle() || KeyHeld(VK_LBUTTON) || KeyHeld(VK_RBUTTON) || KeyHeld(VK_MBUTTON))
        return;
    IntRect cell;
    String text;
    int align = -1;
    int index = -1;
    if (!tipCell(IntPoint(request->x, request->y), cell, text, align, index) || text.isEmpty())
        return;
    String measured = text;
    measured.append("XX");
    if (!CellWantsTip(cell.width(), textWidth(measured.c_str())))
        return;
    request->show = 1;
    request->text = text;
    request->rect = cell;
    request->align = align;
    if (index >= 0 && isSelected(index)) {
        request->backColour = SystemColour(COLOR_HIGHLIGHT);
        request->textColour = SystemColour(COLOR_HIGHLIGHTTEXT);
    }
}

int ReportListView::onContextMenu(WindowMessage& m)
{
    if (!handle())
        return 0;
    endHover();
    IntPoint at(GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam));
    if (m.lParam == -1) {
        if (current < 0 || !isSelected(current))
            return 0;
        ensureVisible(current);
        const IntRect band = rowRect(current);
        at = clientToScreen(IntPoint(5, (band.top + band.bottom) / 2));
    } else {
        const int index = rowAtPoint(screenToClient(at));
        ReportRow* r = row(index);
        if (!r)
            return 0;
        if (r->isGroup() && multiSelect)
            selectGroupRows(r->groupKey);
        else if (!r->isGroup() && !isSelected(index))
            setCurrent(index, true);
    }
    if (selectedCount() == 0)
        return 0;
    auto* menu = new PopupMenu(this, at);
    if (!fillContextMenu(*menu)) {
        delete menu;
        return 0;
    }
    menu->translate();
    menu->track(false, 0);
    return 1;
}
