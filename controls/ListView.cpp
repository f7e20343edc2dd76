#include "controls/ListView.h"

#include "controls/HeaderControl.h"
#include "controls/HoverTip.h"
#include "foundation/FontEnumerator.h"
#include "framework/Application.h"
#include "framework/Bitmap.h"
#include "framework/BitmapDisplay.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "framework/ImageList.h"
#include "framework/Menu.h"
#include "framework/Timer.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>

namespace {

// Type-ahead: the highlighted row becomes the selection after this pause; the typed letters are
// forgotten after a longer one.
constexpr unsigned PendingDelay = 600;
constexpr unsigned BufferDelay = 700;
// Cell texts are read and formatted in buffers of this size.
constexpr int CellTextSize = 1024;
const Colour MaskColour(192, 192, 192);

char foldLetter(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

IntRect fromRect(const RECT& r)
{
    return IntRect(r.left, r.top, r.right, r.bottom);
}

// Column format bits to the program's alignment: -1 left, 1 right, 0 centre.
int alignmentOf(int format)
{
    switch (format & LVCFMT_JUSTIFYMASK) {
    case LVCFMT_RIGHT:
        return 1;
    case LVCFMT_CENTER:
        return 0;
    default:
        return -1;
    }
}

// The list's parent hands a notification's answer back through DWLP_MSGRESULT when it is a dialog.
int answerNotify(HWND control, LRESULT value)
{
    HWND parent = control ? GetParent(control) : nullptr;
    if (parent && GetClassLongPtrA(parent, GCL_CBWNDEXTRA) >= DLGWINDOWEXTRA)
        SetWindowLongPtrA(parent, DWLP_MSGRESULT, value);
    return static_cast<int>(value);
}

} // namespace

// ---- ListViewItem

ListViewItem::ListViewItem(ListView* owner, const char* text, int image, void* data)
    : owner(owner), text(text), image(image), data(data)
{
}

ListViewItem::~ListViewItem() = default;

IntPoint ListViewItem::position(int viewStyle) const
{
    if (viewStyle == LVS_ICON)
        return iconPosition;
    if (viewStyle == LVS_SMALLICON)
        return smallIconPosition;
    return IntPoint(INT_MAX, INT_MAX);
}

int ListViewItem::setPosition(int viewStyle, const IntPoint& point)
{
    if (viewStyle == LVS_ICON)
        iconPosition = point;
    else if (viewStyle == LVS_SMALLICON)
        smallIconPosition = point;
    else
        return 0;
    return 1;
}

// ---- ListView

// Every row's selection notice names its item, whose place in items is wanted: a search for each would
// make dropping or selecting many rows quadratic. Built when first asked, forgotten when items changes.
struct ListView::PositionIndex {
    std::unordered_map<const ListViewItem*, int> positions;
};

struct ListView::DragRecord {
    int displayIndex = -1;
    ImageList* images = nullptr;   // not owned
    int image = -1;
    IntPoint grab;                 // item position less the mouse point
    IntPoint start;
    int button = 1;                // 1 left, 2 right
};

ListView::ListView(Window* parent, LayoutRule* rule, unsigned style, int controlId)
    : Control(parent, rule, style | WS_CHILD | LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS, controlId, -1, -1, ValueNone)
{
    setExtendedStyle(extendedStyle() | WS_EX_CLIENTEDGE);
    setControlClass(WC_LISTVIEWA);
    create();
    if (handle())
        show((style & WS_VISIBLE) ? SW_SHOW : SW_HIDE);
    setUp();
}

ListView::ListView(Window* dialog, int itemId) : Control(dialog, itemId, -1, -1, ValueNone)
{
    setControlClass(WC_LISTVIEWA);
    // The lists live as long as their ImageList objects say, never as long as the control.
    if (handle())
        addStyle(LVS_SHAREIMAGELISTS);
    setUp();
}

void ListView::setUp()
{
    if (handle()) {
        LogFont record;
        SystemLogFont(record, SystemFontIconTitle);
        if (record.lfFaceName[0])
            setFont(new Font(record), false, true);
        autoArrange = hasStyle(LVS_AUTOARRANGE);
        Application* app = TheApp();
        if (app && app->singleClickActivation())
            SendMessageA(handle(), LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_ONECLICKACTIVATE | LVS_EX_TRACKSELECT | LVS_EX_UNDERLINEHOT,
                         LVS_EX_ONECLICKACTIVATE | LVS_EX_TRACKSELECT | LVS_EX_UNDERLINEHOT);
    }
    pendingTimer = new OneShotTimer(this, &ListView::onPendingTimer, PendingDelay);
    bufferTimer = new Timer(this, &ListView::onBufferTimer, BufferDelay);
    addHandler(this, &ListView::onDragMouseMove, WM_MOUSEMOVE);
    addHandler(this, &ListView::onDragButtonUp, WM_LBUTTONUP);
    addHandler(this, &ListView::onDragButtonUp, WM_RBUTTONUP);
    addHandler(this, &ListView::onContextMenuMessage, WM_CONTEXTMENU);
    hoverTip = new HoverTip(this, 200);
}

ListView::~ListView()
{
    reset();
    releaseImageLists();
    if (headerWrapper) {
        hoverTip->unwatch(headerWrapper);
        delete headerWrapper;
        headerWrapper = nullptr;
    }
    delete hoverTip;
    hoverTip = nullptr;
    delete pendingTimer;
    delete bufferTimer;
    pendingTimer = nullptr;
    bufferTimer = nullptr;
    selection.clear();
    items.deleteAllObjects();
    forgetPositions();
    dragRecords.deleteAllObjects();
    if (dragging && GetCapture() == handle())
        ReleaseCapture();
}

void ListView::onDestroy()
{
    reset();
    releaseImageLists();
    Control::onDestroy();
}

void ListView::releaseImageLists()
{
    if (handle()) {
        for (int which : {LVSIL_NORMAL, LVSIL_SMALL, LVSIL_STATE})
            SendMessageA(handle(), LVM_SETIMAGELIST, WPARAM(which), 0);
    }
    if (headerWrapper)
        headerWrapper->setImages(nullptr, false);
    ImageList** lists[] = {&largeImages, &smallImages, &stateImages, &headerImages};
    bool* owns[] = {&ownsLarge, &ownsSmall, &ownsState, &ownsHeader};
    for (int i = 0; i < 4; ++i) {
        if (*lists[i] && *owns[i]) {
            (*lists[i])->destroy();
            delete *lists[i];
        }
        *lists[i] = nullptr;
        *owns[i] = false;
    }
}

// ---------------------------------------------------------------- rows

int ListView::insertRow(ListViewItem& item, int position)
{
    if (!handle())
        return -1;
    const int shown = itemCount();
    LVITEMA row{};
    row.mask = LVIF_TEXT | LVIF_PARAM | LVIF_IMAGE;
    row.iItem = position < shown ? position : shown;
    row.iImage = item.image;
    row.lParam = reinterpret_cast<LPARAM>(&item);
    row.pszText = textCallback ? LPSTR_TEXTCALLBACKA : const_cast<char*>(item.text.c_str());
    return static_cast<int>(SendMessageA(handle(), LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&row)));
}

int ListView::insertItem(ListViewItem* item, int position)
{
    if (!item)
        return -1;
    if (position < 0 || position > items.count())
        position = items.count();
    items.insertAt(item, position);
    forgetPositions();
    shiftSelection(position, 1);
    return insertRow(*item, position);
}

int ListView::insertItemAt(ListViewItem* item, int position)
{
    if (!item)
        return -1;
    if (position < 0 || position >= items.count()) {
        position = items.count();
        items.insertAt(item, position);
    } else if (items.at(position)) {
        items.insertAt(item, position);
        for (int i = items.count() - 1; i > position; --i) {
            if (!items.at(i)) {
                items.removeAt(i, false);
                break;
            }
        }
        shiftSelection(position, 1);
    } else {
        items.at(position) = item;
    }
    forgetPositions();
    return insertRow(*item, position);
}

void ListView::reserve(int n)
{
    if (n <= 0)
        return;
    if (handle())
        SendMessageA(handle(), LVM_SETITEMCOUNT, WPARAM(itemCount() + n), LVSICF_NOINVALIDATEALL);
    items.setSize(items.count() + n);
}

int ListView::deleteItem(int displayIndex)
{
    ListViewItem* item = itemAt(displayIndex);
    if (!item)
        return 0;
    const int position = positionOf(item);
    endTypeAhead(false);
    SendMessageA(handle(), LVM_DELETEITEM, WPARAM(displayIndex), 0);
    const int selected = selection.indexOf(position);
    if (selected >= 0)
        selection.removeAt(selected);
    items.removeAt(position, false);
    forgetPositions();
    shiftSelection(position + 1, -1);
    delete item;
    return 1;
}

void ListView::deleteAllItems(bool withImages)
{
    endTypeAhead(false);
    if (handle())
        SendMessageA(handle(), LVM_DELETEALLITEMS, 0, 0);
    items.deleteAllObjects();
    forgetPositions();
    selection.clear();
    if (withImages) {
        clearImages(largeImages, ownsLarge);
        clearImages(smallImages, ownsSmall);
    }
}

// Only a list of the view's own is emptied: a shared one (the system's icons, the application's images)
// serves others too.
void ListView::clearImages(ImageList* list, bool owned)
{
    if (list && owned && list->ownsHandle())
        list->removeAll();
}

void ListView::reset()
{
    endTypeAhead(false);
    if (handle()) {
        SendMessageA(handle(), LVM_DELETEALLITEMS, 0, 0);
        while (SendMessageA(handle(), LVM_DELETECOLUMN, 0, 0)) {
        }
    }
    columns = 0;
    clearImages(largeImages, ownsLarge);
    clearImages(smallImages, ownsSmall);
    clearImages(headerImages, ownsHeader);
    items.deleteAllObjects();
    forgetPositions();
    selection.clear();
    sortKeyValue = 0;
}

int ListView::itemCount()
{
    return handle() ? static_cast<int>(SendMessageA(handle(), LVM_GETITEMCOUNT, 0, 0)) : 0;
}

ListViewItem* ListView::itemAt(int displayIndex)
{
    if (!handle() || displayIndex < 0)
        return nullptr;
    LVITEMA row{};
    row.mask = LVIF_PARAM;
    row.iItem = displayIndex;
    if (!SendMessageA(handle(), LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&row)))
        return nullptr;
    return reinterpret_cast<ListViewItem*>(row.lParam);
}

int ListView::itemIndex(int displayIndex)
{
    ListViewItem* item = itemAt(displayIndex);
    return item ? positionOf(item) : -1;
}

int ListView::displayIndexOf(int position)
{
    ListViewItem* item = items.at(position);
    if (!item || !handle())
        return -1;
    LVFINDINFOA find{};
    find.flags = LVFI_PARAM;
    find.lParam = reinterpret_cast<LPARAM>(item);
    return static_cast<int>(SendMessageA(handle(), LVM_FINDITEMA, WPARAM(-1), reinterpret_cast<LPARAM>(&find)));
}

int ListView::findData(const void* data)
{
    for (int i = 0; i < items.count(); ++i)
        if (items.at(i) && items.at(i)->data == data)
            return displayIndexOf(i);
    return -1;
}

int ListView::itemImage(int displayIndex)
{
    if (!handle())
        return -1;
    LVITEMA row{};
    row.mask = LVIF_IMAGE;
    row.iItem = displayIndex;
    if (!SendMessageA(handle(), LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&row)))
        return -1;
    return row.iImage;
}

int ListView::setItemImage(int displayIndex, int image)
{
    ListViewItem* item = itemAt(displayIndex);
    if (!item)
        return 0;
    LVITEMA row{};
    row.mask = LVIF_IMAGE;
    row.iItem = displayIndex;
    row.iImage = image;
    if (!SendMessageA(handle(), LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&row)))
        return 0;
    item->image = image;
    return 1;
}

int ListView::setItemText(int displayIndex, int column, const char* text)
{
    ListViewItem* item = itemAt(displayIndex);
    if (!item)
        return 0;
    if (textCallback) {
        if (column != 0)
            return 0;
        item->text = text;
        redrawItem(displayIndex);
        return 1;
    }
    LVITEMA cell{};
    cell.iSubItem = column;
    cell.pszText = const_cast<char*>(text ? text : "");
    if (!SendMessageA(handle(), LVM_SETITEMTEXTA, WPARAM(displayIndex), reinterpret_cast<LPARAM>(&cell)))
        return 0;
    if (column == 0)
        item->text = text;
    return 1;
}

int ListView::setItemTextF(int displayIndex, int column, const char* format, ...)
{
    // Bounded: a long name is cut, never written past the buffer.
    char text[CellTextSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format ? format : "", args);
    va_end(args);
    return setItemText(displayIndex, column, text);
}

int ListView::redrawItem(int displayIndex)
{
    return handle() ? static_cast<int>(SendMessageA(handle(), LVM_REDRAWITEMS, WPARAM(displayIndex), displayIndex)) : 0;
}

int ListView::ensureVisible(int displayIndex, bool partial)
{
    if (!handle())
        return 0;
    const bool arranging = autoArrange;
    autoArrange = false;
    const int answer = static_cast<int>(SendMessageA(handle(), LVM_ENSUREVISIBLE, WPARAM(displayIndex), partial ? TRUE : FALSE));
    autoArrange = arranging;
    return answer;
}

int ListView::nextItem(int after, unsigned flags)
{
    return handle() ? static_cast<int>(SendMessageA(handle(), LVM_GETNEXTITEM, WPARAM(after), LPARAM(flags))) : -1;
}

bool ListView::isSelected(int displayIndex)
{
    return stateOf(displayIndex, LVIS_SELECTED) != 0;
}

int ListView::stateOf(int displayIndex, unsigned mask)
{
    if (!handle() || displayIndex < 0)
        return 0;
    return static_cast<int>(SendMessageA(handle(), LVM_GETITEMSTATE, WPARAM(displayIndex), LPARAM(mask)));
}

int ListView::setState(int displayIndex, unsigned state, unsigned mask)
{
    if (!handle())
        return 0;
    LVITEMA row{};
    row.stateMask = mask;
    row.state = state;
    return static_cast<int>(SendMessageA(handle(), LVM_SETITEMSTATE, WPARAM(displayIndex), reinterpret_cast<LPARAM>(&row)));
}

// ---------------------------------------------------------------- virtual defaults

void ListView::refill() {}

bool ListView::suppressIconDrag()
{
    const int view = viewStyle();
    return autoArrange || view == LVS_REPORT || view == LVS_LIST;
}

void ListView::onItemDeselected(const ListItemChange&) {}

void ListView::onItemSelected(const ListItemChange&) {}

void ListView::onItemActivate() {}

void ListView::onDeleteKey() {}

int ListView::matchItem(const String& buffer, const ListViewItem& item)
{
    const int n = buffer.length();
    const int length = item.text.length();
    if (n > length)
        return -1;
    const char* typed = buffer.c_str();
    const char* text = item.text.c_str();
    for (int i = 0; i < n; ++i)
        if (foldLetter(typed[i]) != foldLetter(text[i]))
            return -1;
    return length - n;
}

int ListView::navigate(int key, int displayIndex)
{
    const int count = itemCount();
    int target = -1;
    switch (viewStyle()) {
    case LVS_ICON:
    case LVS_SMALLICON: {
        const unsigned direction = key == VK_LEFT ? LVNI_TOLEFT : key == VK_RIGHT ? LVNI_TORIGHT
                                 : key == VK_UP ? LVNI_ABOVE : LVNI_BELOW;
        if (displayIndex < 0)
            return count > 0 ? 0 : -1;
        target = nextItem(displayIndex, direction);
        break;
    }
    case LVS_REPORT:
        target = key == VK_LEFT || key == VK_UP ? displayIndex - 1 : displayIndex + 1;
        break;
    default: {
        const int page = handle() ? static_cast<int>(SendMessageA(handle(), LVM_GETCOUNTPERPAGE, 0, 0)) : 1;
        if (key == VK_UP)
            target = displayIndex - 1;
        else if (key == VK_DOWN)
            target = displayIndex + 1;
        else
            target = displayIndex + (key == VK_LEFT ? -page : page);
        break;
    }
    }
    return target >= 0 && target < count ? target : -1;
}

bool ListView::refuseLabelEdit(ListViewItem&, const char*)
{
    return false;
}

bool ListView::fillItemContextMenu(Menu&)
{
    return false;
}

bool ListView::fillBackgroundContextMenu(Menu&)
{
    return false;
}

void ListView::drawCell(int displayIndex, int column, DrawContext& context, const IntRect& r)
{
    const int align = column == 0 ? -1 : columnAlignment(column);
    // drawWrappedText: 0 centred, 1 right, else left; 2 for the top.
    context.drawWrappedText(r, cellText(displayIndex, column).c_str(), align < 0 ? -1 : align, 2);
}

int ListView::compareItems(const ListViewItem&, const ListViewItem&, int)
{
    return 0;
}

String ListView::cellText(int displayIndex, int column)
{
    if (textCallback) {
        ListViewItem* item = column == 0 ? itemAt(displayIndex) : nullptr;
        return item ? item->text : String();
    }
    char text[CellTextSize] = {};
    if (handle()) {
        LVITEMA cell{};
        cell.iSubItem = column;
        cell.pszText = text;
        cell.cchTextMax = sizeof text;
        SendMessageA(handle(), LVM_GETITEMTEXTA, WPARAM(displayIndex), reinterpret_cast<LPARAM>(&cell));
    }
    return String(text);
}

bool ListView::onColumnClick(int)
{
    return false;
}

// ---------------------------------------------------------------- columns

int ListView::insertColumn(int index, const char* title, int width, int format, int image)
{
    if (!handle())
        return -1;
    LVCOLUMNA column{};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
    column.fmt = format;
    column.cx = width;
    column.pszText = const_cast<char*>(title ? title : "");
    if (image >= 0) {
        column.mask |= LVCF_IMAGE;
        column.fmt |= LVCFMT_IMAGE;
        column.iImage = image;
    }
    const int at = static_cast<int>(SendMessageA(handle(), LVM_INSERTCOLUMNA, WPARAM(index), reinterpret_cast<LPARAM>(&column)));
    if (at >= 0)
        ++columns;
    return at;
}

int ListView::setColumn(int index, const char* title, int width, int format)
{
    if (!handle())
        return 0;
    LVCOLUMNA column{};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
    column.fmt = format;
    column.cx = width;
    column.pszText = const_cast<char*>(title ? title : "");
    return static_cast<int>(SendMessageA(handle(), LVM_SETCOLUMNA, WPARAM(index), reinterpret_cast<LPARAM>(&column)));
}

int ListView::deleteColumn(int index)
{
    if (!handle() || !SendMessageA(handle(), LVM_DELETECOLUMN, WPARAM(index), 0))
        return 0;
    --columns;
    return 1;
}

String ListView::columnText(int index)
{
    char text[256] = {};
    if (handle()) {
        LVCOLUMNA column{};
        column.mask = LVCF_TEXT;
        column.pszText = text;
        column.cchTextMax = sizeof text;
        SendMessageA(handle(), LVM_GETCOLUMNA, WPARAM(index), reinterpret_cast<LPARAM>(&column));
    }
    return String(text);
}

int ListView::columnWidth(int index)
{
    return handle() ? static_cast<int>(SendMessageA(handle(), LVM_GETCOLUMNWIDTH, WPARAM(index), 0)) : 0;
}

int ListView::setColumnWidth(int index, int width)
{
    return handle() ? static_cast<int>(SendMessageA(handle(), LVM_SETCOLUMNWIDTH, WPARAM(index), MAKELPARAM(width, 0))) : 0;
}

int ListView::columnImage(int index)
{
    LVCOLUMNA column{};
    column.mask = LVCF_IMAGE;
    column.iImage = -1;
    if (!handle() || !SendMessageA(handle(), LVM_GETCOLUMNA, WPARAM(index), reinterpret_cast<LPARAM>(&column)))
        return -1;
    return column.iImage;
}

int ListView::setColumnImage(int index, int image)
{
    if (!handle())
        return 0;
    LVCOLUMNA column{};
    column.mask = LVCF_FMT;
    SendMessageA(handle(), LVM_GETCOLUMNA, WPARAM(index), reinterpret_cast<LPARAM>(&column));
    column.mask = LVCF_FMT | LVCF_IMAGE;
    column.fmt = image >= 0 ? column.fmt | LVCFMT_IMAGE : column.fmt & ~LVCFMT_IMAGE;
    column.iImage = image;
    return static_cast<int>(SendMessageA(handle(), LVM_SETCOLUMNA, WPARAM(index), reinterpret_cast<LPARAM>(&column)));
}

int ListView::columnAlignment(int index)
{
    LVCOLUMNA column{};
    column.mask = LVCF_FMT;
    if (!handle() || !SendMessageA(handle(), LVM_GETCOLUMNA, WPARAM(index), reinterpret_cast<LPARAM>(&column)))
        return -1;
    return alignmentOf(column.fmt);
}

int ListView::fitColumns(int first, int last)
{
    if (!handle())
        return 0;
    DrawContext measure(this);
    measure.begin();
    measure.pushFont(font());
    const int x = measure.textExtent("X").x;
    const int limit = WorkArea().width();
    const int rows = itemCount();
    int imageWidth = 0;
    if (smallImages)
        imageWidth += smallImages->size().x;
    if (stateImages)
        imageWidth += stateImages->size().x;
    int total = 0;
    for (int column = first; column <= last && column < columns; ++column) {
        int width = columnWidth(column);
        if (width == 0)
            continue;
        width = measure.textExtent(columnText(column)).x + 2 * x + 4;
        for (int row = 0; row < rows; ++row) {
            int cell = measure.textExtent(cellText(row, column)).x + 2 * x + 2;
            if (column == 0)
                cell += imageWidth;
            if (cell > width)
                width = cell;
        }
        if (width > limit)
            width = limit;
        setColumnWidth(column, width);
        total += width;
    }
    measure.popFont();
    measure.end();
    return total;
}

void ListView::scrollToColumn(int column)
{
    if (!handle() || column < 0 || column >= columns)
        return;
    int left = 0;
    for (int c = 0; c < column; ++c)
        left += columnWidth(c);
    const int right = left + columnWidth(column);
    const int scrolled = GetScrollPos(handle(), SB_HORZ);
    RECT client{};
    GetClientRect(handle(), &client);
    int dx = 0;
    if (left < scrolled)
        dx = left - scrolled;
    else if (right > scrolled + client.right)
        dx = std::min(right - (scrolled + static_cast<int>(client.right)), left - scrolled);
    if (dx)
        SendMessageA(handle(), LVM_SCROLL, WPARAM(dx), 0);
}

HeaderControl* ListView::header()
{
    HWND h = handle() ? reinterpret_cast<HWND>(SendMessageA(handle(), LVM_GETHEADER, 0, 0)) : nullptr;
    if (!h) {
        if (headerWrapper) {
            hoverTip->unwatch(headerWrapper);
            delete headerWrapper;
            headerWrapper = nullptr;
        }
        return nullptr;
    }
    if (!headerWrapper) {
        headerWrapper = new HeaderControl(this, -1);
        headerWrapper->attach(h);
        hoverTip->watch(headerWrapper);
        if (headerImages)
            headerWrapper->setImages(headerImages, false);
    } else if (headerWrapper->handle() != h) {
        headerWrapper->attach(h);
    }
    return headerWrapper;
}

// ---------------------------------------------------------------- images

void ListView::replaceList(ImageList*& slot, bool& ownsSlot, ImageList* list, bool owned, int which)
{
    if (handle() && which >= 0)
        SendMessageA(handle(), LVM_SETIMAGELIST, WPARAM(which), reinterpret_cast<LPARAM>(list ? list->handle() : nullptr));
    if (slot && slot != list && ownsSlot) {
        slot->destroy();
        delete slot;
    }
    slot = list;
    ownsSlot = list && owned;
}

void ListView::setLargeImages(ImageList* list, bool owned)
{
    replaceList(largeImages, ownsLarge, list, owned, LVSIL_NORMAL);
}

void ListView::setSmallImages(ImageList* list, bool owned)
{
    replaceList(smallImages, ownsSmall, list, owned, LVSIL_SMALL);
}

void ListView::setStateImages(ImageList* list, bool owned)
{
    replaceList(stateImages, ownsState, list, owned, LVSIL_STATE);
}

void ListView::setHeaderImages(ImageList* list, bool owned)
{
    if (HeaderControl* h = header())
        h->setImages(list, false);
    replaceList(headerImages, ownsHeader, list, owned, -1);
}

int ListView::addIcon(Icon* icon, bool deleteIcon)
{
    int index = -1;
    if (icon && largeImages)
        index = largeImages->addIcon(icon, false);
    if (icon && smallImages) {
        const int small = smallImages->addIcon(icon, false);
        if (index < 0)
            index = small;
    }
    if (deleteIcon)
        delete icon;
    return index;
}

int ListView::addPicture(int index, Bitmap* bitmap, bool deleteBitmap, Colour background)
{
    int answer = -1;
    if (bitmap && bitmap->handle) {
        for (ImageList* list : {largeImages, smallImages}) {
            if (!list)
                continue;
            // A list without masks shows the transparent pixels in the background colour instead.
            Bitmap* picture = bitmap;
            Bitmap* composed = nullptr;
            if (!list->isMasked()) {
                const IntPoint size = bitmap->size();
                composed = Bitmap::constructCompatible(size, nullptr);
                BitmapDisplay source(nullptr, nullptr);
                source.setBitmap(bitmap);
                {
                    BitmapDisplay target(nullptr, &source);
                    target.setBitmap(composed);
                    source.blitTo(&target, IntRect(0, 0, size.x, size.y), IntRect(0, 0, size.x, size.y), SRCCOPY);
                    for (int y = 0; y < size.y; ++y)
                        for (int x = 0; x < size.x; ++x)
                            if (target.pixel(IntPoint(x, y)).equals(MaskColour))
                                target.setPixel(IntPoint(x, y), background);
                    target.setBitmap(nullptr);
                }
                source.setBitmap(nullptr);
                picture = composed;
            }
            const int at = index < 0 ? list->addBitmap(picture, nullptr, false, MaskColour)
                                     : list->replace(index, picture, nullptr, false, MaskColour);
            if (answer < 0)
                answer = index < 0 ? at : (at ? index : -1);
            delete composed;
        }
    }
    if (deleteBitmap)
        delete bitmap;
    return answer;
}

int ListView::addBitmap(Bitmap* bitmap, bool deleteBitmap, Colour background)
{
    return addPicture(-1, bitmap, deleteBitmap, background);
}

int ListView::replaceBitmap(int index, Bitmap* bitmap, bool deleteBitmap, Colour background)
{
    return addPicture(index < 0 ? 0 : index, bitmap, deleteBitmap, background);
}

int ListView::checkState(int displayIndex)
{
    return (stateOf(displayIndex, LVIS_STATEIMAGEMASK) >> 12) - 1;
}

int ListView::setCheckState(int displayIndex, int state)
{
    return setState(displayIndex, INDEXTOSTATEIMAGEMASK(unsigned(state + 1)), LVIS_STATEIMAGEMASK);
}

ImageList* ListView::currentImages()
{
    return viewStyle() == LVS_ICON ? largeImages : smallImages;
}

// ---------------------------------------------------------------- views

int ListView::viewStyle()
{
    return static_cast<int>(style() & LVS_TYPEMASK);
}

int ListView::setViewStyle(int view)
{
    const int old = viewStyle();
    if (view == old || !handle())
        return 0;
    setStyle((style() & ~unsigned(LVS_TYPEMASK)) | (unsigned(view) & LVS_TYPEMASK));
    if (autoArrange)
        arrange();
    return 1;
}

int ListView::viewKind()
{
    switch (viewStyle()) {
    case LVS_ICON:
        return ListViewIcon;
    case LVS_SMALLICON:
        return ListViewSmallIcon;
    case LVS_LIST:
        return ListViewList;
    default:
        return ListViewReport;
    }
}

int ListView::setViewKind(int code)
{
    static const int styles[] = {LVS_ICON, LVS_SMALLICON, LVS_LIST, LVS_REPORT};
    return code >= 0 && code < 4 ? setViewStyle(styles[code]) : 0;
}

void ListView::setAutoArrange(bool on, bool arrangeNow)
{
    autoArrange = on;
    if (on)
        addStyle(LVS_AUTOARRANGE);
    else
        removeStyle(LVS_AUTOARRANGE);
    if (arrangeNow)
        arrange();
}

void ListView::arrange()
{
    if (handle())
        SendMessageA(handle(), LVM_ARRANGE, LVA_DEFAULT, 0);
}

void ListView::snapToGrid()
{
    if (handle())
        SendMessageA(handle(), LVM_ARRANGE, LVA_SNAPTOGRID, 0);
}

void ListView::setIconSpacing(int cx, int cy)
{
    if (handle())
        SendMessageA(handle(), LVM_SETICONSPACING, 0, MAKELPARAM(cx, cy));
}

void ListView::setGridLines(bool on)
{
    if (handle())
        SendMessageA(handle(), LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_GRIDLINES, on ? LVS_EX_GRIDLINES : 0);
}

void ListView::setFullRowSelect(bool on)
{
    if (handle())
        SendMessageA(handle(), LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, on ? LVS_EX_FULLROWSELECT : 0);
}

int ListView::setItemPosition(int displayIndex, const IntPoint& point)
{
    ListViewItem* item = itemAt(displayIndex);
    if (!item)
        return 0;
    POINT at{point.x < 0 ? 0 : point.x, point.y < 0 ? 0 : point.y};
    SendMessageA(handle(), LVM_SETITEMPOSITION32, WPARAM(displayIndex), reinterpret_cast<LPARAM>(&at));
    item->setPosition(viewStyle(), IntPoint(at.x, at.y));
    return 1;
}

IntPoint ListView::itemPosition(int displayIndex)
{
    POINT at{};
    if (handle())
        SendMessageA(handle(), LVM_GETITEMPOSITION, WPARAM(displayIndex), reinterpret_cast<LPARAM>(&at));
    return IntPoint(at.x, at.y);
}

// ---------------------------------------------------------------- text callback, type-ahead

void ListView::enableTextCallback()
{
    textCallback = true;
    removeStyle(LVS_SORTASCENDING | LVS_SORTDESCENDING);
}

bool ListView::setTypeAhead(bool on)
{
    const bool old = typeAhead;
    if (!on)
        endTypeAhead(false);
    typeAhead = on;
    return old;
}

void ListView::choosePending(int displayIndex)
{
    if (pendingTimer)
        pendingTimer->stop();
    if (pendingItem >= 0)
        setState(pendingItem, 0, LVIS_DROPHILITED);
    pendingItem = displayIndex;
    ensureVisible(displayIndex, false);
    setState(displayIndex, LVIS_DROPHILITED, LVIS_DROPHILITED);
    if (pendingTimer)
        pendingTimer->start();
    if (bufferTimer) {
        if (bufferTimer->isRunning())
            bufferTimer->restart();
        else
            bufferTimer->start();
    }
}

void ListView::commitPending()
{
    const int row = pendingItem;
    if (pendingTimer)
        pendingTimer->stop();
    pendingItem = -1;
    if (row < 0)
        return;
    setState(row, 0, LVIS_DROPHILITED);
    ensureVisible(row, false);
    const int position = itemIndex(row);
    if (KeyHeld(VK_CONTROL))
        selectItems(position, false);
    else
        selectOnly(position, false);
}

void ListView::endTypeAhead(bool commit)
{
    if (pendingItem < 0)
        return;
    if (commit) {
        commitPending();
        return;
    }
    if (pendingTimer)
        pendingTimer->stop();
    setState(pendingItem, 0, LVIS_DROPHILITED);
    pendingItem = -1;
}

int ListView::onPendingTimer(void* self)
{
    static_cast<ListView*>(self)->commitPending();
    return 1;
}

int ListView::onBufferTimer(void* self)
{
    auto* list = static_cast<ListView*>(self);
    list->typeAheadBuffer.free();
    // Nothing left to empty until the next key.
    list->bufferTimer->stop();
    return 1;
}

int ListView::onCharMessage(WindowMessage& m)
{
    const auto c = static_cast<unsigned char>(m.wParam);
    if (!typeAhead || c < 32 || KeyHeld(VK_MENU))
        return 0;
    typeAheadBuffer.appendChar(static_cast<char>(c));
    int best = -1;
    int bestRank = 0;
    const int count = itemCount();
    for (int row = 0; row < count; ++row) {
        ListViewItem* item = itemAt(row);
        const int rank = item ? matchItem(typeAheadBuffer, *item) : -1;
        if (rank >= 0 && (best < 0 || rank < bestRank)) {
            best = row;
            bestRank = rank;
            if (rank == 0)
                break;
        }
    }
    if (best >= 0) {
        choosePending(best);
        return 1;
    }
    endTypeAhead(false);
    const int first = firstSelected();
    if (first >= 0)
        ensureVisible(first, false);
    if (bufferTimer) {
        if (bufferTimer->isRunning())
            bufferTimer->restart();
        else
            bufferTimer->start();
    }
    return 1;
}

int ListView::onKeyMessage(WindowMessage& m)
{
    const int key = static_cast<int>(m.wParam);
    switch (key) {
    case VK_BACK:
    case VK_DELETE:
        // The row the arrows or typing marked is the one the user means, even before its delay is up.
        endTypeAhead(true);
        onDeleteKey();
        return 0;
    case VK_RETURN:
        // One activation: the control's own would follow the key.
        activate();
        return 1;
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
        endTypeAhead(false);
        return 0;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
        if (!typeAhead)
            return 0;
        // Shift or Ctrl with an arrow widens the selection as the control does, from the marked row.
        if (KeyHeld(VK_SHIFT) || KeyHeld(VK_CONTROL)) {
            endTypeAhead(true);
            return 0;
        }
        const int from = pendingItem >= 0 ? pendingItem : firstSelected();
        const int target = navigate(key, from);
        typeAheadBuffer.free();
        if (target >= 0)
            choosePending(target);
        return 1;
    }
    case 'A':
        if (!KeyHeld(VK_CONTROL) || KeyHeld(VK_MENU))
            return 0;
        if (Application* app = TheApp()) {
            app->pushBusyCursor(this);
            selectItems(-1, false);
            app->popBusyCursor(this);
        } else {
            selectItems(-1, false);
        }
        return 1;
    default:
        return 0;
    }
}

// ---------------------------------------------------------------- selection

bool ListView::singleSelection()
{
    return hasStyle(LVS_SINGLESEL);
}

int ListView::positionOf(const ListViewItem* item)
{
    if (!positionIndex) {
        positionIndex = new PositionIndex;
        for (int i = 0; i < items.count(); ++i)
            if (items.at(i))
                positionIndex->positions.emplace(items.at(i), i);
    }
    auto found = positionIndex->positions.find(item);
    return found == positionIndex->positions.end() ? -1 : found->second;
}

void ListView::forgetPositions()
{
    delete positionIndex;
    positionIndex = nullptr;
}

void ListView::shiftSelection(int from, int by)
{
    for (int& position : selection)
        if (position >= from)
            position += by;
}

void ListView::resyncSelection()
{
    // The rows still selected keep their order; the others follow in display order.
    CursorList<int> now;
    std::unordered_set<int> selectedNow;
    for (int row = firstSelected(); row >= 0; row = nextItem(row, LVNI_SELECTED)) {
        now.insertAt(itemIndex(row));
        selectedNow.insert(itemIndex(row));
    }
    CursorList<int> kept;
    std::unordered_set<int> inKept;
    for (int position : selection)
        if (selectedNow.count(position) && inKept.insert(position).second)
            kept.insertAt(position);
    for (int position : now)
        if (inKept.insert(position).second)
            kept.insertAt(position);
    selection = kept;
}

int ListView::selectItems(int position, bool scrollIntoView)
{
    if (!handle())
        return 0;
    int first = 0;
    int last = itemCount() - 1;
    if (position < 0) {
        if (singleSelection())
            return 0;
    } else {
        if (position >= items.count())
            return 0;
        first = last = displayIndexOf(position);
        if (first < 0)
            return 0;
    }
    int handled = -1;
    const bool everyRow = position < 0;
    // One repaint at the end rather than one per row.
    if (everyRow)
        suspendRedraw();
    for (int row = first; row <= last; ++row) {
        if (isSelected(row))
            continue;
        if (singleSelection()) {
            const int selected = firstSelected();
            if (selected >= 0)
                setState(selected, 0, LVIS_SELECTED | LVIS_FOCUSED);
        }
        setState(row, LVIS_SELECTED, LVIS_SELECTED);
        handled = row;
    }
    if (everyRow)
        resumeRedraw(true, false);
    if (handled < 0)
        return 0;
    setState(handled, LVIS_FOCUSED, LVIS_FOCUSED);
    if (scrollIntoView)
        ensureVisible(handled, false);
    return 1;
}

int ListView::deselectItem(int position)
{
    const int row = displayIndexOf(position);
    return row >= 0 ? setState(row, 0, LVIS_SELECTED | LVIS_FOCUSED) : 0;
}

int ListView::selectOnly(int position, bool scrollIntoView)
{
    if (!handle())
        return 0;
    const bool many = selection.count() > 1;
    if (many)
        suspendRedraw();
    // Onwards from each row dropped: a search from the top each time would be quadratic.
    for (int row = firstSelected(); row >= 0; row = nextItem(row, LVNI_SELECTED))
        setState(row, 0, LVIS_SELECTED);
    if (many)
        resumeRedraw(true, false);
    return position >= 0 ? selectItems(position, scrollIntoView) : 1;
}

void ListView::selectedTexts(CursorList<String>& list)
{
    for (int position : selection)
        if (ListViewItem* item = items.at(position))
            list.insertAt(item->text);
}

int ListView::selectTexts(const CursorList<String>& list, bool selectFirstWhenNone)
{
    selectOnly(-1, false);
    int count = 0;
    int firstRow = -1;
    const int rows = itemCount();
    for (int row = 0; row < rows; ++row) {
        ListViewItem* item = itemAt(row);
        bool listed = false;
        for (const String& text : list)
            if (item && item->text.equals(text))
                listed = true;
        if (!listed)
            continue;
        setState(row, LVIS_SELECTED, LVIS_SELECTED);
        if (firstRow < 0)
            firstRow = row;
        ++count;
    }
    if (count == 0 && selectFirstWhenNone && rows > 0) {
        setState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        firstRow = 0;
    }
    if (firstRow >= 0)
        ensureVisible(firstRow, false);
    return count;
}

// ---------------------------------------------------------------- sorting and positions

int __stdcall ListView::compareRows(LPARAM a, LPARAM b, LPARAM self)
{
    auto* list = reinterpret_cast<ListView*>(self);
    auto* first = reinterpret_cast<ListViewItem*>(a);
    auto* second = reinterpret_cast<ListViewItem*>(b);
    if (!first || !second || first->owner != second->owner)
        return 0;
    const int key = list->activeSortKey;
    const bool descending = key < 0;
    const int column = descending ? ~key : key - 1;
    int order;
    if (column == SortByRememberedOrder) {
        // Rows without a remembered place go last.
        const int x = first->displayIndex < 0 ? INT_MAX : first->displayIndex;
        const int y = second->displayIndex < 0 ? INT_MAX : second->displayIndex;
        order = x < y ? -1 : x > y ? 1 : 0;
    } else {
        order = list->compareItems(*first, *second, column);
    }
    return descending ? -order : order;
}

void ListView::sortItems(int column, bool descending, bool remember)
{
    const int key = descending ? ~column : column + 1;
    if (remember && column != SortByRememberedOrder)
        sortKeyValue = key;
    if (!handle())
        return;
    activeSortKey = key;
    SendMessageA(handle(), LVM_SORTITEMS, reinterpret_cast<WPARAM>(this), reinterpret_cast<LPARAM>(&ListView::compareRows));
}

void ListView::resort(int key)
{
    if (key)
        sortKeyValue = key;
    if (sortKeyValue > 0)
        sortItems(sortKeyValue - 1, false, true);
    else if (sortKeyValue < 0)
        sortItems(~sortKeyValue, true, true);
}

void ListView::recordPositions()
{
    const int view = viewStyle();
    const bool iconView = view == LVS_ICON || view == LVS_SMALLICON;
    const int rows = itemCount();
    for (int row = 0; row < rows; ++row) {
        ListViewItem* item = itemAt(row);
        if (!item)
            continue;
        if (iconView)
            item->setPosition(view, itemPosition(row));
        item->displayIndex = row;
    }
}

void ListView::restorePositions()
{
    sortItems(SortByRememberedOrder, false, false);
    const int view = viewStyle();
    const int rows = itemCount();
    for (int row = 0; row < rows; ++row) {
        ListViewItem* item = itemAt(row);
        const IntPoint at = item ? item->position(view) : IntPoint(INT_MAX, INT_MAX);
        if (at.x != INT_MAX && at.y != INT_MAX)
            setItemPosition(row, at);
    }
}

// ---------------------------------------------------------------- notifications

void ListView::activate()
{
    endTypeAhead(true);
    const int position = selection.count() == 1 ? selection.at(0) : -1;
    WindowMessage notice(handle(), LPARAM(position), WPARAM(controlId()), MsgItemActivated);
    if (!dispatch(notice))
        onItemActivate();
}

void ListView::onSelectionNotice(void* record)
{
    const auto* change = static_cast<const NMLISTVIEW*>(record);
    if (!(change->uChanged & LVIF_STATE) || !((change->uOldState ^ change->uNewState) & LVIS_SELECTED))
        return;
    endTypeAhead(false);
    if (change->iItem < 0) {
        resyncSelection();
    } else {
        ListItemChange notice;
        notice.displayIndex = change->iItem;
        notice.item = reinterpret_cast<ListViewItem*>(change->lParam);
        notice.position = positionOf(notice.item);
        if (change->uNewState & LVIS_SELECTED) {
            // The row was not selected before, so it is not in the mirror yet.
            if (notice.position >= 0)
                selection.insertAt(notice.position);
            onItemSelected(notice);
        } else {
            const int at = selection.indexOf(notice.position);
            if (at >= 0)
                selection.removeAt(at);
            onItemDeselected(notice);
        }
    }
    WindowMessage notice(handle(), change->lParam, WPARAM(controlId()), MsgItemNotice);
    dispatch(notice);
}

void ListView::onDisplayText(void* record)
{
    auto* info = static_cast<NMLVDISPINFOA*>(record);
    if (!(info->item.mask & LVIF_TEXT) || !info->item.pszText || info->item.cchTextMax <= 0)
        return;
    const String text = cellText(info->item.iItem, info->item.iSubItem);
    if (text.length() + 1 < info->item.cchTextMax)
        lstrcpynA(info->item.pszText, text.c_str(), info->item.cchTextMax);
    else
        info->item.pszText[0] = 0;
}

int ListView::onLabelEdited(void* record)
{
    auto* info = static_cast<NMLVDISPINFOA*>(record);
    ListViewItem* item = itemAt(info->item.iItem);
    if (!item || !info->item.pszText)
        return 0;
    if (refuseLabelEdit(*item, info->item.pszText))
        return answerNotify(handle(), FALSE);
    item->text = info->item.pszText;
    return answerNotify(handle(), TRUE);
}

int ListView::onNotify(WindowMessage& m)
{
    auto* header = reinterpret_cast<NMHDR*>(m.lParam);
    if (!header || !handle() || header->hwndFrom != handle())
        return 0;
    switch (header->code) {
    case LVN_ITEMCHANGED:
        onSelectionNotice(header);
        return 0;
    case LVN_GETDISPINFOA:
        if (textCallback)
            onDisplayText(header);
        return 0;
    case NM_DBLCLK:
        // With single-click activation the first click of a double click has activated the row already;
        // the activation the control sends after this notice would do it a second time.
        secondClickPending = (SendMessageA(handle(), LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) & LVS_EX_ONECLICKACTIVATE) != 0;
        return 0;
    case LVN_ITEMACTIVATE:
        if (secondClickPending) {
            secondClickPending = false;
            return 0;
        }
        activate();
        return 0;
    case LVN_BEGINDRAG:
    case LVN_BEGINRDRAG:
        endTypeAhead(false);
        if ((viewStyle() == LVS_ICON || viewStyle() == LVS_SMALLICON) && !suppressIconDrag())
            beginIconDrag(header, header->code == LVN_BEGINDRAG ? 1 : 2);
        return 0;
    case LVN_COLUMNCLICK: {
        const int column = reinterpret_cast<NMLISTVIEW*>(header)->iSubItem;
        if (onColumnClick(column))
            return 0;
        // The sorted column turns round; any other starts ascending.
        sortItems(column, sortKeyValue == column + 1, true);
        return 0;
    }
    case LVN_ENDLABELEDITA:
        return onLabelEdited(header);
    default:
        return 0;
    }
}

int ListView::onMessage(WindowMessage& m)
{
    if (int answer = Control::onMessage(m))
        return answer;
    switch (m.message) {
    case WM_KEYDOWN:
        return onKeyMessage(m);
    case WM_CHAR:
        return onCharMessage(m);
    case WM_MOUSEHOVER: {
        // A hover selects under single-click activation and takes the keyboard; the hover of a list that
        // another window now covers (one opened from it) must not take that window's keys.
        POINT at{};
        GetCursorPos(&at);
        const HWND under = WindowFromPoint(at);
        return under == handle() || IsChild(handle(), under) ? 0 : 1;
    }
    default:
        return 0;
    }
}

void ListView::onFocusGained()
{
    if (!selection.isEmpty())
        return;
    for (int position = 0; position < items.count(); ++position) {
        if (items.at(position)) {
            selectOnly(position, false);
            return;
        }
    }
}

void ListView::setBackgroundColour(Colour colour, bool redraw)
{
    if (handle()) {
        SendMessageA(handle(), LVM_SETBKCOLOR, 0, LPARAM(colour.value));
        SendMessageA(handle(), LVM_SETTEXTBKCOLOR, 0, LPARAM(colour.value));
    }
    if (redraw)
        invalidate(nullptr, true);
}

// ---------------------------------------------------------------- context menu

int ListView::onContextMenuMessage(WindowMessage& m)
{
    if (!handle())
        return 0;
    IntPoint at(static_cast<short>(LOWORD(m.lParam)), static_cast<short>(HIWORD(m.lParam)));
    bool onItem = false;
    if (m.lParam == -1) {
        const int row = firstSelected();
        if (row >= 0) {
            ensureVisible(row, false);
            RECT bounds{};
            bounds.left = LVIR_SELECTBOUNDS;
            SendMessageA(handle(), LVM_GETITEMRECT, WPARAM(row), reinterpret_cast<LPARAM>(&bounds));
            at = clientToScreen(IntPoint(bounds.left < 0 ? 0 : bounds.left, bounds.top < 0 ? 0 : bounds.top));
            onItem = true;
        } else {
            at = cursorPos();
        }
    } else {
        LVHITTESTINFO hit{};
        const IntPoint client = screenToClient(at);
        hit.pt = POINT{client.x, client.y};
        const int row = static_cast<int>(SendMessageA(handle(), LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
        if (row >= 0 && (hit.flags & LVHT_ONITEM)) {
            onItem = true;
            if (!isSelected(row))
                selectItems(itemIndex(row), false);
        }
    }
    auto* menu = new PopupMenu(this, at);
    const bool wanted = onItem ? fillItemContextMenu(*menu) : fillBackgroundContextMenu(*menu);
    if (!wanted) {
        delete menu;
        return 0;
    }
    menu->translate();
    menu->track(false, 0);
    return 1;
}

// ---------------------------------------------------------------- icon drag

void ListView::beginIconDrag(void* record, int button)
{
    const auto* start = static_cast<const NMLISTVIEW*>(record);
    const IntPoint mouse(start->ptAction.x, start->ptAction.y);
    dragRecords.deleteAllObjects();
    for (int row = firstSelected(); row >= 0; row = nextItem(row, LVNI_SELECTED)) {
        auto* drag = new DragRecord;
        drag->displayIndex = row;
        drag->images = currentImages();
        drag->image = itemImage(row);
        const IntPoint place = itemPosition(row);
        drag->grab = IntPoint(place.x - mouse.x, place.y - mouse.y);
        drag->start = mouse;
        drag->button = button;
        dragRecords.insertAt(drag);
    }
    if (dragRecords.isEmpty())
        return;
    dragging = true;
    dragPoint = mouse;
    SetCapture(handle());
    drawDragOutlines(dragPoint);
}

// The outlines of every dragged item's image and label at the mouse point, drawn inverting: drawing them
// twice at one point takes them away again.
void ListView::drawDragOutlines(const IntPoint& at)
{
    DrawContext context(this);
    context.begin();
    context.setRop2(R2_NOT);
    context.pushPen(new Pen(Colour(0, 0, 0), PS_DOT));
    context.pushBrush(Brush::constructStock(NULL_BRUSH));
    for (const DragRecord* drag : dragRecords) {
        const IntPoint topLeft(at.x + drag->grab.x, at.y + drag->grab.y);
        RECT icon{}, label{};
        icon.left = LVIR_ICON;
        label.left = LVIR_LABEL;
        SendMessageA(handle(), LVM_GETITEMRECT, WPARAM(drag->displayIndex), reinterpret_cast<LPARAM>(&icon));
        SendMessageA(handle(), LVM_GETITEMRECT, WPARAM(drag->displayIndex), reinterpret_cast<LPARAM>(&label));
        const IntPoint place = itemPosition(drag->displayIndex);
        const IntPoint shift(topLeft.x - place.x, topLeft.y - place.y);
        const IntPoint imageSize = drag->images ? drag->images->size() : IntPoint(16, 16);
        IntRect image(icon.left, icon.top, icon.left + imageSize.x - 1, icon.top + imageSize.y - 1);
        // The image sits in the middle of the icon cell.
        const int inset = (icon.right - icon.left - imageSize.x) / 2;
        image.offset(IntPoint(shift.x + (inset > 0 ? inset : 0), shift.y));
        context.outlineRect(image);
        context.outlineRect(fromRect(label).offset(shift));
    }
    delete context.popBrush();
    delete context.popPen();
    context.end();
}

int ListView::onDragMouseMove(WindowMessage& m)
{
    if (!dragging)
        return 0;
    const IntPoint at(static_cast<short>(LOWORD(m.lParam)), static_cast<short>(HIWORD(m.lParam)));
    drawDragOutlines(dragPoint);
    dragPoint = at;
    drawDragOutlines(dragPoint);
    return 1;
}

int ListView::onDragButtonUp(WindowMessage& m)
{
    if (!dragging || dragRecords.isEmpty())
        return 0;
    const int button = m.message == WM_RBUTTONUP ? 2 : 1;
    if (dragRecords.at(0)->button != button)
        return 0;
    const IntPoint drop(static_cast<short>(LOWORD(m.lParam)), static_cast<short>(HIWORD(m.lParam)));
    drawDragOutlines(dragPoint);
    for (const DragRecord* drag : dragRecords)
        setItemPosition(drag->displayIndex, IntPoint(drop.x + drag->grab.x, drop.y + drag->grab.y));
    dragRecords.deleteAllObjects();
    dragging = false;
    if (GetCapture() == handle())
        ReleaseCapture();
    invalidate(nullptr, true);
    return 1;
}

// ---------------------------------------------------------------- owner-drawn rows and tips

int ListView::drawItem(void* record)
{
    auto* draw = static_cast<DRAWITEMSTRUCT*>(record);
    if (!draw || viewStyle() != LVS_REPORT || !draw->hDC)
        return 0;
    const int row = static_cast<int>(draw->itemID);
    const bool selected = (draw->itemState & ODS_SELECTED) != 0;
    DrawContext context(this);
    context.begin(draw->hDC);
    context.pushFont(font());
    Brush back(Colour::fromValue(GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW)));
    Brush window(Colour::fromValue(GetSysColor(COLOR_WINDOW)));
    IntRect whole = fromRect(draw->rcItem);
    context.fillRect(whole, &back);
    context.setTextColor(Colour::fromValue(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT)));
    context.setBkMode(TRANSPARENT);
    int left = whole.left;
    for (int column = 0; column < columns; ++column) {
        IntRect cell(left, whole.top, left + columnWidth(column), whole.bottom);
        left = cell.right;
        if (column == 0 && smallImages) {
            const IntPoint size = smallImages->size();
            const IntRect imageArea(cell.left, cell.top, cell.left + size.x, cell.bottom);
            if (selected)
                context.fillRect(imageArea, &window);
            smallImages->drawBlended(context, itemImage(row), IntPoint(cell.left, cell.top), selected);
            cell.left += size.x;
        }
        drawCell(row, column, context, cell);
    }
    if (draw->itemState & ODS_FOCUS) {
        context.setTextColor(Colour::fromValue(GetSysColor(COLOR_BTNTEXT)));
        context.setBkColor(Colour::fromValue(GetSysColor(COLOR_WINDOW)));
        context.focusRect(whole);
    }
    context.popFont();
    context.end();
    return 1;
}

void ListView::tipForPoint(TipInfo& tip)
{
    const int view = viewStyle();
    if (view != LVS_REPORT && view != LVS_LIST)
        return;
    const POINT point{tip.x, tip.y};
    String text;
    IntRect cell;
    int align = -1;
    bool selectedFirst = false;
    if (view == LVS_REPORT) {
        HeaderControl* h = header();
        RECT headerArea{};
        if (h && h->handle() && GetWindowRect(h->handle(), &headerArea)) {
            MapWindowPoints(nullptr, handle(), reinterpret_cast<POINT*>(&headerArea), 2);
            if (PtInRect(&headerArea, point)) {
                HDHITTESTINFO hit{};
                hit.pt = POINT{point.x - headerArea.left, point.y - headerArea.top};
                const int column = static_cast<int>(SendMessageA(h->handle(), HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
                if (column < 0)
                    return;
                RECT r{};
                SendMessageA(h->handle(), HDM_GETITEMRECT, WPARAM(column), reinterpret_cast<LPARAM>(&r));
                OffsetRect(&r, headerArea.left, headerArea.top);
                InflateRect(&r, -1, -1);
                cell = fromRect(r);
                text = columnText(column);
                align = columnAlignment(column);
            }
        }
        if (text.isEmpty() && cell.width() == 0) {
            LVHITTESTINFO hit{};
            hit.pt = point;
            if (SendMessageA(handle(), LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit)) < 0 || hit.iItem < 0)
                return;
            RECT r{};
            r.top = hit.iSubItem;
            r.left = hit.iSubItem == 0 ? LVIR_LABEL : LVIR_BOUNDS;
            SendMessageA(handle(), LVM_GETSUBITEMRECT, WPARAM(hit.iItem), reinterpret_cast<LPARAM>(&r));
            cell = fromRect(r);
            text = cellText(hit.iItem, hit.iSubItem);
            align = hit.iSubItem == 0 ? -1 : columnAlignment(hit.iSubItem);
            selectedFirst = hit.iSubItem == 0 && isSelected(hit.iItem);
        }
    } else {
        LVHITTESTINFO hit{};
        hit.pt = point;
        const int row = static_cast<int>(SendMessageA(handle(), LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
        if (row < 0 || !(hit.flags & LVHT_ONITEMLABEL))
            return;
        RECT r{};
        r.left = LVIR_LABEL;
        SendMessageA(handle(), LVM_GETITEMRECT, WPARAM(row), reinterpret_cast<LPARAM>(&r));
        cell = fromRect(r);
        text = cellText(row, 0);
        selectedFirst = isSelected(row);
    }
    if (text.isEmpty())
        return;
    DrawContext measure(this);
    measure.begin();
    measure.pushFont(font());
    const int needed = measure.textExtent(text).x + measure.textExtent("XX").x;
    measure.popFont();
    measure.end();
    if (needed <= cell.width())
        return;
    tip.show = 1;
    tip.text = text;
    tip.rect = cell;
    tip.align = align;
    if (selectedFirst) {
        tip.backColour = Colour::fromValue(GetSysColor(COLOR_HIGHLIGHT));
        tip.textColour = Colour::fromValue(GetSysColor(COLOR_HIGHLIGHTTEXT));
    }
}

void ListView::onDeferred(LPARAM lParam)
{
    auto* tip = reinterpret_cast<TipInfo*>(lParam);
    if (!tip || !handle() || KeyHeld(VK_LBUTTON) || KeyHeld(VK_RBUTTON) || KeyHeld(VK_MBUTTON))
        return;
    tipForPoint(*tip);
}

// ---------------------------------------------------------------- CheckListView

ImageList* MakeCheckBoxImages(const int* resourceIds, int count)
{
    auto* list = new ImageList(IntPoint(16, 16), ILC_MASK | ILC_COLOR24, count, 1);
    for (int i = 0; i < count; ++i)
        list->addBitmap(new Bitmap(ResourceRef(resourceIds[i])), nullptr, true, MaskColour);
    return list;
}

CheckListView::CheckListView(Window* dialog, int itemId) : ListView(dialog, itemId)
{
    ctrlKind = ValueInt;
    // A row's state image n shows picture n - 1: state 1 the empty box, 2 the ticked one.
    static const int boxes[] = {EmptyBoxBitmap, TickedBoxBitmap};
    setStateImages(MakeCheckBoxImages(boxes, 2), true);
}

int CheckListView::addRow(const char* text, int* value)
{
    const int row = insertItem(new ListViewItem(this, text, -1, value), -1);
    if (row >= 0)
        setCheckState(row, value && *value ? 1 : 0);
    return row;
}

int CheckListView::onMessage(WindowMessage& m)
{
    if (m.message != WM_LBUTTONDOWN || !handle())
        return ListView::onMessage(m);
    LVHITTESTINFO hit{};
    hit.pt = POINT{static_cast<short>(LOWORD(m.lParam)), static_cast<short>(HIWORD(m.lParam))};
    const int row = static_cast<int>(SendMessageA(handle(), LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    if (row < 0 || !(hit.flags & LVHT_ONITEMSTATEICON))
        return ListView::onMessage(m);
    if (!isSelected(row))
        selectOnly(itemIndex(row), false);
    const int state = checkState(row) == 1 ? 0 : 1;
    for (int selected = firstSelected(); selected >= 0; selected = nextItem(selected, LVNI_SELECTED))
        setCheckState(selected, state);
    SetFocus(handle());
    return 1;
}

int CheckListView::save()
{
    const int rows = itemCount();
    for (int row = 0; row < rows; ++row)
        if (ListViewItem* item = itemAt(row))
            if (int* value = static_cast<int*>(item->data))
                *value = checkState(row) == 1 ? 1 : 0;
    return 1;
}

int CheckListView::load()
{
    const int rows = itemCount();
    for (int row = 0; row < rows; ++row)
        if (ListViewItem* item = itemAt(row))
            if (int* value = static_cast<int*>(item->data))
                setCheckState(row, *value ? 1 : 0);
    return 1;
}
