/*
 * Wraps the system list box and adds two owner-drawn kinds, one painting plain text and one
 * painting each item by an ItemStyle. Queries and changes go through ListBox::send, which supplies
 * a fallback answer while there is no window. The styled list treats the item data as the item's
 * identity: it chooses the look, and for an integer binding it is the value saved and loaded
 * instead of the index. PaintItemBackground, PaintStyledItem and StyledItemWidth are free
 * functions that take the control or its parts as arguments, so other controls can share them.
 */
#include "controls/ListBox.h"

#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "framework/ImageList.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int ListSetFocus = LBN_SETFOCUS;
constexpr int ListKillFocus = LBN_KILLFOCUS;

// A WM_DRAWITEM record of a list box, or null.
DRAWITEMSTRUCT* listItemRecord(void* record)
{
    auto* item = static_cast<DRAWITEMSTRUCT*>(record);
    return item && item->CtlType == ODT_LISTBOX ? item : nullptr;
}

int ascending(const int* a, const int* b)
{
    // Answers 1 only when a is strictly smaller: 2 and 5 give 1, while 5 and 2 or two equal values
    // give 0.
    return *a < *b ? 1 : 0;
}

} // namespace

// ---- ListBox

ListBox::ListBox(Window* parent, LayoutRule* rule, unsigned style, int controlId)
    : Control(parent, rule, style | WS_CHILD, controlId, ListSetFocus, ListKillFocus, ValueInt)
{
    // The extended style and the class name are set first because create makes the window from
    // them.
    setExtendedStyle(extendedStyle() | WS_EX_CLIENTEDGE);
    setControlClass("LISTBOX");
    create();
}

ListBox::ListBox(Window* parent, int itemId, int* variable)
    : Control(parent, itemId, ListSetFocus, ListKillFocus, ValueInt)
{
    setControlClass("LISTBOX");
    // The dialog-item form does not call create, unlike the child form above.
    bindInt(variable);
}

ListBox::ListBox(Window* parent, LayoutRule* rule, unsigned style, int controlId, int* variable)
    : ListBox(parent, rule, style, controlId)
{
    bindInt(variable);
}

// The last argument is the answer when there is no window, so callers choose what an absent list
// looks like: 0 for a count, LB_ERR for a selection.
intptr_t ListBox::send(unsigned message, uintptr_t wParam, intptr_t lParam, intptr_t without)
{
    if (!handle())
        return without;
    return SendMessageA(handle(), message, static_cast<WPARAM>(wParam), static_cast<LPARAM>(lParam));
}

int ListBox::save()
{
    // Without a selection, LB_ERR, which is -1, is what gets saved.
    intValue = static_cast<int>(send(LB_GETCURSEL, 0, 0, LB_ERR));
    return ValueLink::save();
}

int ListBox::load()
{
    const int answer = ValueLink::load();
    // Loading does not notify the parent, so filling a form does not look like a choice by the
    // user.
    select(intValue, false);
    return answer;
}

int ListBox::itemWidth(int index, DrawContext& context)
{
    return context.textExtent(itemText(index)).x + 8;
}

int ListBox::widestItem()
{
    // The context is borrowed for measuring and has to go back through endDraw.
    DrawContext* context = beginDraw();
    if (!context)
        return 0;
    int widest = 0;
    const int n = count();
    for (int i = 0; i < n; ++i)
        widest = std::max(widest, itemWidth(i, *context));
    endDraw(context);
    return widest;
}

int ListBox::count()
{
    return static_cast<int>(send(LB_GETCOUNT, 0, 0, 0));
}

int ListBox::currentIndex()
{
    return static_cast<int>(send(LB_GETCURSEL, 0, 0, LB_ERR));
}

int ListBox::select(int index, bool notify)
{
    const int answer = static_cast<int>(send(LB_SETCURSEL, static_cast<uintptr_t>(index), 0, LB_ERR));
    // LB_SETCURSEL sends no LBN_SELCHANGE by itself, so the message is built here as the system
    // would send it. It goes out even when the selection was refused or cleared.
    if (notify && handle() && parent() && parent()->handle())
        SendMessageA(parent()->handle(), WM_COMMAND, MAKEWPARAM(controlId(), LBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(handle()));
    return answer;
}

int ListBox::deselectAll()
{
    // An index of -1 means every item to LB_SETSEL. The message is for multiple-selection lists; a
    // single-selection list answers LB_ERR.
    return static_cast<int>(send(LB_SETSEL, FALSE, -1, LB_ERR));
}

int ListBox::addString(const char* text)
{
    return static_cast<int>(send(LB_ADDSTRING, 0, reinterpret_cast<intptr_t>(text ? text : ""), LB_ERR));
}

int ListBox::insertString(const char* text, int index)
{
    // An index out of range becomes -1, which appends. With 3 items, index 3 is still valid and
    // also lands at the end, while 4 is turned into -1.
    if (index < 0 || index > count())
        index = -1;
    return static_cast<int>(
        send(LB_INSERTSTRING, static_cast<uintptr_t>(index), reinterpret_cast<intptr_t>(text ? text : ""), LB_ERR));
}

int ListBox::addItem(const char* text, intptr_t data)
{
    // In a sorted list the text may land anywhere, so the data is attached at the index the list
    // answers.
    const int index = addString(text);
    if (index >= 0)
        setItemData(index, data);
    return index;
}

int ListBox::deleteItem(int index)
{
    return static_cast<int>(send(LB_DELETESTRING, static_cast<uintptr_t>(index), 0, LB_ERR));
}

void ListBox::clear()
{
    send(LB_RESETCONTENT, 0, 0, 0);
}

String ListBox::itemText(int index)
{
    String out;
    if (!handle())
        return out;
    // A negative index stands for the current item, so callers that mean "no item" must test for
    // it themselves.
    if (index < 0)
        index = currentIndex();
    if (index < 0)
        return out;
    const int n = static_cast<int>(send(LB_GETTEXTLEN, static_cast<uintptr_t>(index), 0, LB_ERR));
    if (n <= 0)
        return out;
    // One more than the length, for the terminating null that LB_GETTEXT writes.
    out.reserve(n + 1);
    if (send(LB_GETTEXT, static_cast<uintptr_t>(index), reinterpret_cast<intptr_t>(out.buffer()), LB_ERR) == LB_ERR)
        return String();
    // The list wrote straight into the buffer, so the string has to find its new length.
    out.syncLength();
    return out;
}

int ListBox::setItemData(int index, intptr_t data)
{
    return static_cast<int>(send(LB_SETITEMDATA, static_cast<uintptr_t>(index), data, LB_ERR));
}

intptr_t ListBox::itemData(int index)
{
    return send(LB_GETITEMDATA, static_cast<uintptr_t>(index), 0, 0);
}

int ListBox::findData(intptr_t data)
{
    // Searches from the top, so the first of several items with equal data wins.
    const int n = count();
    for (int i = 0; i < n; ++i)
        if (itemData(i) == data)
            return i;
    return -1;
}

int ListBox::indexAt(const IntPoint& point)
{
    if (!handle())
        return -1;
    IntRect client;
    clientRect(client);
    const int n = count();
    // Starts at the first visible item, since those above it are scrolled out, and gives up once
    // an item begins below the client area.
    for (int i = static_cast<int>(send(LB_GETTOPINDEX, 0, 0, 0)); i >= 0 && i < n; ++i) {
        RECT r{};
        if (send(LB_GETITEMRECT, static_cast<uintptr_t>(i), reinterpret_cast<intptr_t>(&r), LB_ERR) == LB_ERR)
            break;
        if (IntRect(r.left, r.top, r.right, r.bottom).containsPoint(point))
            return i;
        if (r.top > client.bottom)
            break;
    }
    return -1;
}

int ListBox::ensureVisible(int index)
{
    if (!handle() || index < 0 || index >= count())
        return 0;
    // The height of the first item stands for all of them, so the sum holds for lists with rows of
    // equal height.
    const int h = static_cast<int>(send(LB_GETITEMHEIGHT, 0, 0, 0));
    IntRect client;
    clientRect(client);
    if (h <= 0 || client.height() <= 0)
        return 0;
    // Only whole rows count. With a client height of 100 and rows of 16 there are 6; if item 0 is
    // on top, asking for item 10 makes 5 the top item, and rows 5 to 10 show.
    const int rows = client.height() / h;
    const int top = static_cast<int>(send(LB_GETTOPINDEX, 0, 0, 0));
    if (index < top)
        send(LB_SETTOPINDEX, static_cast<uintptr_t>(index), 0, 0);
    else if (index >= top + rows)
        send(LB_SETTOPINDEX, static_cast<uintptr_t>(index - rows + 1), 0, 0);
    return 1;
}

bool ListBox::isMultiSelect()
{
    return (style() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
}

int ListBox::addToSelection(int index)
{
    if (!isMultiSelect())
        return 0;
    // LB_SETSEL takes the flag first and the index second, the reverse of most list messages.
    return send(LB_SETSEL, TRUE, index, LB_ERR) != LB_ERR ? 1 : 0;
}

int ListBox::selectionCount()
{
    const int n = static_cast<int>(send(LB_GETSELCOUNT, 0, 0, 0));
    // A single-selection list answers LB_ERR to LB_GETSELCOUNT, so the count comes from the
    // current index.
    if (n == LB_ERR)
        return currentIndex() >= 0 ? 1 : 0;
    return n;
}

int ListBox::getSelection(CursorList<int>& list, bool sorted)
{
    list.clear();
    if (!handle())
        return 0;
    if (isMultiSelect()) {
        const int n = count();
        // At least one element, so the buffer exists for an empty list too.
        std::vector<int> buffer(static_cast<size_t>(std::max(n, 1)));
        const int got = static_cast<int>(
            send(LB_GETSELITEMS, static_cast<uintptr_t>(n), reinterpret_cast<intptr_t>(buffer.data()), LB_ERR));
        // On failure got is -1 and the loop adds nothing.
        for (int i = 0; i < got; ++i)
            list.insertAt(buffer[static_cast<size_t>(i)], -1);
    } else if (currentIndex() >= 0) {
        list.insertAt(currentIndex(), -1);
    }
    if (sorted) {
        list.setCondition(&ascending);
        list.sort();
    }
    return list.count();
}

void ListBox::updateHorizontalExtent()
{
    // The list keeps the extent it was last given, so this has to be called again after the items
    // change.
    send(LB_SETHORIZONTALEXTENT, static_cast<uintptr_t>(widestItem()), 0, 0);
}

// ---- OwnerDrawListBox

void PaintItemBackground(Window& control, DrawContext& context, const IntRect& r, unsigned state, bool greySelection)
{
    // The text colour is chosen together with the fill and stays set in the context, so callers
    // draw their text after this call.
    if (state & ODS_SELECTED) {
        if (greySelection) {
            Brush* grey = Brush::constructStock(LTGRAY_BRUSH);
            context.fillRect(r, grey);
            delete grey;
            context.setTextColor(Colour(0, 0, 0));
        } else {
            Brush highlight(SystemColour(COLOR_HIGHLIGHT));
            context.fillRect(r, &highlight);
            context.setTextColor(SystemColour(COLOR_HIGHLIGHTTEXT));
        }
    } else {
        context.setTextColor(SystemColour(COLOR_WINDOWTEXT));
        // The control's own brush replaces the window colour only under items that are not
        // selected.
        if (Brush* own = control.backgroundBrush()) {
            context.fillRect(r, own);
        } else {
            Brush window(SystemColour(COLOR_WINDOW));
            context.fillRect(r, &window);
        }
    }
    if (state & ODS_FOCUS) {
        Brush border(SystemColour(COLOR_ACTIVEBORDER));
        context.frameRect(r, &border);
    }
    // The text is drawn without a background box, so the fill stays visible around the letters.
    context.setBkMode(TRANSPARENT);
}

OwnerDrawListBox::OwnerDrawListBox(Window* parent, int itemId, int* variable) : ListBox(parent, itemId, variable) {}

int OwnerDrawListBox::save()
{
    // An inactive list reports success and leaves the variable as it was.
    if (inactive)
        return 1;
    return ListBox::save();
}

int OwnerDrawListBox::drawItem(void* record)
{
    DRAWITEMSTRUCT* item = listItemRecord(record);
    if (item)
        paintItem(*item);
    return item ? 1 : 0;
}

void OwnerDrawListBox::paintItem(DRAWITEMSTRUCT& record)
{
    if (!record.hDC)
        return;
    DrawContext context(this);
    context.begin(record.hDC);
    IntRect r(record.rcItem.left, record.rcItem.top, record.rcItem.right, record.rcItem.bottom);
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_POS;
    // The rectangle follows the horizontal scroll position: at position 30 a left edge of 0
    // becomes -30, and the width stays the same.
    if (handle() && GetScrollInfo(handle(), SB_HORZ, &info))
        r.offsetX(-info.nPos);
    // Both steps get the same rectangle by reference, so a change made by the first reaches the
    // second.
    drawItemBackground(record, context, r);
    drawItemContent(record, context, r);
    context.end();
}

// Empty by default, as drawItemContent fills the background itself.
void OwnerDrawListBox::drawItemBackground(DRAWITEMSTRUCT&, DrawContext&, IntRect&) {}

void OwnerDrawListBox::drawItemContent(DRAWITEMSTRUCT& record, DrawContext& context, IntRect& r)
{
    // itemText would answer the current item's text for a negative index, so an empty list's
    // record is caught here.
    const String text = static_cast<int>(record.itemID) >= 0 ? itemText(static_cast<int>(record.itemID)) : String();
    PaintItemBackground(*this, context, r, record.itemState, (record.itemState & ODS_DISABLED) || inactive);
    context.textOut(IntPoint(r.left + 2, r.top + 1), text.c_str());
}

// Inactive greys the selection and stops save from writing; the previous state is returned so that
// a caller can restore it.
int OwnerDrawListBox::setInactive(bool flag)
{
    const int previous = inactive;
    inactive = flag ? 1 : 0;
    if (previous != inactive)
        invalidate();
    return previous;
}

// ---- StyledListBox

StyledListBox::StyledListBox(Window* parent, int itemId, int* variable) : ListBox(parent, itemId, variable) {}

StyledListBox::~StyledListBox()
{
    // Releases the image list if it is owned.
    setImageList(nullptr, false);
}

void StyledListBox::setImageList(ImageList* list, bool owns)
{
    // Handing in the current list again keeps it alive and only updates the ownership.
    if (imageList && ownsImageList && imageList != list) {
        imageList->destroy();
        delete imageList;
    }
    imageList = list;
    ownsImageList = owns;
}

int StyledListBox::save()
{
    if (controlKind() != ValueInt)
        return ListBox::save();
    // Saves the item's data, not its index: with data 10, 20 and 30 and the second item selected,
    // the variable gets 20. Without a selection it is left untouched.
    const int selected = currentIndex();
    if (selected < 0)
        return 1;
    intValue = static_cast<int>(itemData(selected));
    return ValueLink::save();
}

int StyledListBox::load()
{
    if (controlKind() != ValueInt)
        return ListBox::load();
    const int answer = ValueLink::load();
    // The reverse of save: the value 20 selects index 1 in that list. A value that no item carries
    // gives -1, which clears the selection.
    select(findData(intValue), false);
    return answer;
}

// The default changes nothing, so items keep the plain look that ItemStyle starts with.
int StyledListBox::itemStyle(ItemStyle&, intptr_t)
{
    return 0;
}

int StyledListBox::drawItem(void* record)
{
    DRAWITEMSTRUCT* item = listItemRecord(record);
    if (item)
        paintItem(*item);
    return item ? 1 : 0;
}

void StyledListBox::paintItem(DRAWITEMSTRUCT& record)
{
    const int index = static_cast<int>(record.itemID);
    ItemStyle look;
    // The record of an empty list has no item, so neither style nor text is asked for.
    if (index >= 0)
        itemStyle(look, itemData(index));
    PaintStyledItem(*this, record, look, index >= 0 ? itemText(index) : String(), imageList, true);
}

namespace {

void drawStyledBackground(Window& control, DrawContext& context, const IntRect& r, Colour backColour, bool enabled,
                          bool selected, bool focus)
{
    Colour back, fore;
    // Selection is tested before the enabled state, so a selected item in a disabled control still
    // gets the highlight colours.
    if (selected) {
        back = SystemColour(COLOR_HIGHLIGHT);
        fore = SystemColour(COLOR_HIGHLIGHTTEXT);
    } else if (!enabled) {
        back = SystemColour(COLOR_BTNFACE);
        fore = SystemColour(COLOR_BTNSHADOW);
    } else {
        fore = SystemColour(COLOR_WINDOWTEXT);
        back = ItemStyle::isSet(backColour) ? backColour : SystemColour(COLOR_WINDOW);
    }
    // A control with a brush of its own keeps it under every item; the highlight text still reads on it.
    if (Brush* own = control.backgroundBrush()) {
        context.fillRect(r, own);
    } else {
        Brush fill(back);
        context.fillRect(r, &fill);
    }
    context.setTextColor(fore);
    context.setBkColor(back);
    context.setBkMode(TRANSPARENT);
    if (focus)
        context.focusRect(r);
}

} // namespace

void PaintStyledItem(Window& control, DRAWITEMSTRUCT& record, const ItemStyle& look, const String& text,
                     ImageList* images, bool listPart)
{
    if (!record.hDC)
        return;
    DrawContext context(&control);
    context.begin(record.hDC);
    const IntRect r(record.rcItem.left, record.rcItem.top, record.rcItem.right, record.rcItem.bottom);
    bool enabled = control.isEnabled() != 0;
    const bool focus = (record.itemState & ODS_FOCUS) != 0;
    bool selected = (record.itemState & ODS_SELECTED) != 0;
    // An empty list is still asked to draw its focus; it gets the background and the focus frame
    // but no content.
    if (static_cast<int>(record.itemID) < 0) {
        drawStyledBackground(control, context, r, ItemStyle().backColour, enabled, selected, focus);
        context.end();
        return;
    }
    // An unselectable item looks disabled even while the system reports it as selected.
    if (!look.selectable)
        enabled = selected = false;
    drawStyledBackground(control, context, r, look.backColour, enabled, selected, focus);

    IntRect textRect = r;
    if (listPart) {
        // With an indent of 2, an "X" 7 pixels wide and a 16-pixel image, the image starts 14
        // pixels in, the text rectangle 30, and the text itself 32, because drawText adds 2. The
        // edit part of a combo passes listPart as false and gets neither.
        textRect.left += look.indent * context.textExtent("X").x;
        if (look.image >= 0 && images) {
            const int y = r.top + (r.height() - images->size().y) / 2;
            images->drawEx(context, look.image, textRect.left, y, ImageColourNone, ImageColourDefault,
                           ILD_TRANSPARENT);
            textRect.left += images->size().x;
        }
    }
    Font* styled = nullptr;
    if (look.bold || look.italic) {
        // Starts from the control's own font, so only weight and slant differ.
        LogFont description = control.font() ? control.font()->logFont() : LogFont();
        if (look.bold)
            description.lfWeight = FW_BOLD;
        if (look.italic)
            description.lfItalic = 1;
        styled = new Font(description);
        context.pushFont(styled);
    }
    // A selected item ignores its own text colour and keeps the highlight text colour, which stays
    // readable on the highlight.
    if (selected || !ItemStyle::isSet(look.textColour)) {
        StyledListBox::drawText(context, textRect, text.c_str());
    } else {
        const Colour before = context.setTextColor(look.textColour);
        StyledListBox::drawText(context, textRect, text.c_str());
        context.setTextColor(before);
    }
    if (styled) {
        // The font is taken out of the context before it is deleted, as a font still selected
        // there must not be destroyed.
        context.popFont();
        delete styled;
    }
    context.end();
}

void StyledListBox::drawText(DrawContext& context, const IntRect& r, const char* text)
{
    if (!text)
        return;
    const IntPoint size = context.textExtent(text);
    // Centred vertically: a text 14 high in a row of 20 starts 3 pixels below the top.
    context.textOut(IntPoint(r.left + 2, r.top + (r.height() - size.y) / 2), text);
}

int StyledItemWidth(const ItemStyle& look, const String& text, ImageList* images, DrawContext& context)
{
    // Adds up the same parts that PaintStyledItem lays out: a text of 50, an indent of 2 at 7
    // pixels and a 16-pixel image make 80. A change to the layout there has to be repeated here.
    int width = context.textExtent(text).x + look.indent * context.textExtent("X").x;
    if (look.image >= 0 && images)
        width += images->size().x;
    return width;
}

int StyledListBox::itemWidth(int index, DrawContext& context)
{
    ItemStyle look;
    // The style is asked for by the item's data, as in painting, so the measured indent and image
    // match the drawn ones.
    itemStyle(look, itemData(index));
    return StyledItemWidth(look, itemText(index), imageList, context);
}
