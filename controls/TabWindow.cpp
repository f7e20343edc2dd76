#include "controls/TabWindow.h"

#include "framework/ImageList.h"

TabItem::TabItem(const char* itemText, int image, int itemData) : text(itemText ? itemText : ""), data(itemData)
{
    record.mask = TCIF_IMAGE | TCIF_PARAM;
    if (!text.isEmpty()) {
        record.mask |= TCIF_TEXT;
        record.pszText = text.buffer();
        record.cchTextMax = text.length() + 1;
    }
    record.iImage = image;
    record.lParam = reinterpret_cast<LPARAM>(this);
}

TabWindow::TabWindow(Window* parent, int itemId) : Control(parent, itemId, -1, -1, ValueInt)
{
    setControlClass(WC_TABCONTROLA);
}

TabWindow::TabWindow(Window* parent, LayoutRule* rule, unsigned style, int controlId)
    : Control(parent, rule, style | WS_CHILD, controlId, -1, -1, ValueInt)
{
    setControlClass(WC_TABCONTROLA);
    create();
}

TabWindow::~TabWindow()
{
    items.deleteAllObjects();
    setImageList(nullptr);
}

void TabWindow::contentRect(IntRect& out)
{
    clientRect(out);
    if (!handle())
        return;
    RECT r{out.left, out.top, out.right, out.bottom};
    SendMessageA(handle(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
    out = IntRect(r.left, r.top, r.right, r.bottom);
}

int TabWindow::insertItem(TabItem* tab, int index)
{
    if (!tab || !handle())
        return -1;
    if (index < 0)
        index = itemCount();
    const int at = static_cast<int>(SendMessageA(handle(), TCM_INSERTITEMA, static_cast<WPARAM>(index),
                                                 reinterpret_cast<LPARAM>(&tab->record)));
    if (at < 0)
        return -1;
    items.insertAt(tab, at);
    return at;
}

void TabWindow::setItemText(int index, const char* text)
{
    TabItem* tab = items.at(index);
    if (!tab)
        return;
    tab->text = text ? text : "";
    // The item's own record follows, should it be inserted again.
    tab->record.pszText = tab->text.buffer();
    tab->record.cchTextMax = tab->text.length() + 1;
    if (!handle())
        return;
    TCITEMA record{};
    record.mask = TCIF_TEXT;
    record.pszText = tab->text.buffer() ? tab->text.buffer() : const_cast<char*>("");
    SendMessageA(handle(), TCM_SETITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&record));
}

int TabWindow::itemData(int index) const
{
    const TabItem* tab = items.at(index);
    return tab ? tab->data : 0;
}

int TabWindow::indexOfData(int data) const
{
    for (int i = 0; i < items.count(); ++i)
        if (items.at(i)->data == data)
            return i;
    return -1;
}

int TabWindow::selectByData(int data)
{
    const int index = indexOfData(data);
    if (index < 0)
        return 0;
    setCurSel(index);
    return 1;
}

int TabWindow::deleteItem(int index)
{
    if (!handle() || index < 0 || index >= items.count())
        return 0;
    TabItem* tab = items.removeAt(index, false);
    const int answer = static_cast<int>(SendMessageA(handle(), TCM_DELETEITEM, static_cast<WPARAM>(index), 0));
    if (!answer)
        items.insertAt(tab, index);
    else
        delete tab;
    return answer;
}

int TabWindow::deleteAll()
{
    if (!handle())
        return 0;
    const int answer = static_cast<int>(SendMessageA(handle(), TCM_DELETEALLITEMS, 0, 0));
    if (answer)
        items.deleteAllObjects();
    return answer;
}

int TabWindow::itemCount()
{
    return handle() ? static_cast<int>(SendMessageA(handle(), TCM_GETITEMCOUNT, 0, 0)) : 0;
}

int TabWindow::setCurSel(int index)
{
    return handle() ? static_cast<int>(SendMessageA(handle(), TCM_SETCURSEL, static_cast<WPARAM>(index), 0)) : -1;
}

int TabWindow::getCurSel()
{
    return handle() ? static_cast<int>(SendMessageA(handle(), TCM_GETCURSEL, 0, 0)) : -1;
}

void TabWindow::setImageList(ImageList* list)
{
    if (list == images)
        return;
    if (images) {
        images->destroy();
        delete images;
    }
    images = list;
    if (handle())
        SendMessageA(handle(), TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images ? images->handle() : nullptr));
}
