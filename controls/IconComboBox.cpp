/*
 * Keeps a combo box and a parallel array of item objects in step and paints each row from its
 * object. Each system item carries its object's address as item data, and lookups go from system
 * index to address to array position, so the two orders may differ. Painting takes the same path
 * through item(). The bound integer passes through intValue, which save fills from the selection
 * and load turns back into one.
 */
#include "controls/IconComboBox.h"

#include "controls/ListBox.h"
#include "framework/DrawContext.h"
#include "framework/ImageList.h"

#include <windows.h>
#include <commctrl.h>

IconComboBox::IconComboBox(Window* parent, int itemId, int* variable)
    : Control(parent, itemId, CBN_SETFOCUS, CBN_KILLFOCUS, ValueInt)
{
    setControlClass("COMBOBOX");
    bindInt(variable);
}

IconComboBox::~IconComboBox()
{
    // Passing null releases an owned list, and no redraw is asked for because the control is going
    // away.
    setImageList(nullptr, false, false);
    items.deleteAllObjects();
}

void IconComboBox::setImageList(ImageList* list, bool owns, bool redraw)
{
    // Setting the same list again must not destroy it, so only the ownership flag changes then.
    if (imageList && ownsImageList && imageList != list) {
        imageList->destroy();
        delete imageList;
    }
    imageList = list;
    ownsImageList = owns ? 1 : 0;
    if (redraw)
        invalidate();
}

int IconComboBox::insertItem(IconComboItem* object, int index)
{
    int answer = -1;
    if (handle()) {
        const LPARAM text = reinterpret_cast<LPARAM>(object->text.c_str());
        answer = static_cast<int>(index < 0 ? SendMessageA(handle(), CB_ADDSTRING, 0, text)
                                            : SendMessageA(handle(), CB_INSERTSTRING, WPARAM(index), text));
    }
    // CB_ERR and CB_ERRSPACE are both negative, as is the initial -1 of a control without a
    // window, so one test covers every refusal.
    if (answer < 0) {
        delete object;
        return -1;
    }
    items.insertAt(object, index < 0 ? -1 : answer);
    // The address goes to the index the control answered, which in a sorted combo can be anywhere
    // in the list.
    SendMessageA(handle(), CB_SETITEMDATA, WPARAM(answer), reinterpret_cast<LPARAM>(object));
    return answer;
}

int IconComboBox::itemIndex(int systemIndex)
{
    if (!handle())
        return -1;
    const LRESULT data = SendMessageA(handle(), CB_GETITEMDATA, WPARAM(systemIndex), 0);
    if (data == CB_ERR)
        return -1;
    return items.indexOf(reinterpret_cast<IconComboItem*>(data));
}

IconComboItem* IconComboBox::item(int systemIndex)
{
    const int i = itemIndex(systemIndex);
    return i >= 0 ? items.at(i) : nullptr;
}

void IconComboBox::clear()
{
    if (handle())
        SendMessageA(handle(), CB_RESETCONTENT, 0, 0);
    items.deleteAllObjects();
}

int IconComboBox::deleteItem(int systemIndex)
{
    // The position is looked up before CB_DELETESTRING, since the address is gone with the system
    // item.
    const int i = itemIndex(systemIndex);
    if (!handle() || SendMessageA(handle(), CB_DELETESTRING, WPARAM(systemIndex), 0) == CB_ERR)
        return 0;
    if (i >= 0)
        items.removeAt(i, true);
    return 1;
}

int IconComboBox::select(int index)
{
    return handle() ? static_cast<int>(SendMessageA(handle(), CB_SETCURSEL, WPARAM(index), 0)) : -1;
}

int IconComboBox::selectedIndex()
{
    return handle() ? static_cast<int>(SendMessageA(handle(), CB_GETCURSEL, 0, 0)) : -1;
}

int IconComboBox::save()
{
    intValue = selectedIndex();
    return ValueLink::save();
}

int IconComboBox::load()
{
    const int answer = ValueLink::load();
    // Selects only after the variable has been read into intValue; -1 clears the selection.
    select(intValue);
    return answer;
}

int IconComboBox::drawItem(void* record)
{
    auto* draw = static_cast<DRAWITEMSTRUCT*>(record);
    if (!draw || draw->CtlType != ODT_COMBOBOX)
        return 0;
    if (!draw->hDC)
        return 1;
    DrawContext context(this);
    context.begin(draw->hDC);
    const IntRect r(draw->rcItem.left, draw->rcItem.top, draw->rcItem.right, draw->rcItem.bottom);
    // One indentation level is half an image width: with 16-pixel images, indent 2 moves the row
    // 16 pixels to the right.
    const int unit = imageList ? imageList->size().x / 2 : context.textExtent("W").x;

    PaintItemBackground(*this, context, r, draw->itemState, !isEnabled());

    // itemID is unsigned and holds -1 when there is no item to show; the cast makes that negative.
    IconComboItem* shown = static_cast<int>(draw->itemID) >= 0 ? item(static_cast<int>(draw->itemID)) : nullptr;
    if (shown) {
        const bool listPart = (draw->itemState & ODS_COMBOBOXEDIT) == 0;
        int x = r.left + 2 + (listPart ? shown->indent * unit : 0);
        if (imageList && (listPart || shown->icon >= 0)) {
            if (shown->icon >= 0)
                imageList->drawEx(context, shown->icon, x, r.top + (r.height() - imageList->size().y) / 2,
                                  ImageColourNone, ImageColourDefault, ILD_TRANSPARENT);
            // In the list a row without an icon still skips the image width, so all texts line up;
            // the edit part leaves no such gap.
            x += imageList->size().x;
        }
        const IntPoint size = context.textExtent(shown->text.c_str());
        context.textOut(IntPoint(x + 2, r.top + (r.height() - size.y) / 2), shown->text.c_str());
    }
    context.end();
    return 1;
}
