#include "controls/HeaderControl.h"

#include "framework/ImageList.h"

#include <windows.h>
#include <commctrl.h>

HeaderControl::HeaderControl(Window* dialog, int itemId) : Control(dialog, itemId, -1, -1, ValueNone)
{
    setControlClass(WC_HEADERA);
}

HeaderControl::HeaderControl(Window* parent, LayoutRule* rule, unsigned style, int controlId)
    : Control(parent, rule, style | WS_CHILD, controlId, -1, -1, ValueNone)
{
    setControlClass(WC_HEADERA);
    create();
}

HeaderControl::~HeaderControl()
{
    releaseImages();
}

void HeaderControl::releaseImages()
{
    if (imageList && ownsImages) {
        imageList->destroy();
        delete imageList;
    }
    imageList = nullptr;
    ownsImages = false;
}

void HeaderControl::setImages(ImageList* list, bool owned)
{
    if (list != imageList)
        releaseImages();
    imageList = list;
    ownsImages = list && owned;
    if (handle())
        SendMessageA(handle(), HDM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(list ? list->handle() : nullptr));
}

int HeaderControl::count()
{
    return handle() ? static_cast<int>(SendMessageA(handle(), HDM_GETITEMCOUNT, 0, 0)) : 0;
}

int HeaderControl::insertItem(const char* text, int width, int alignment, int at)
{
    if (!handle())
        return -1;
    HDITEMA item{};
    item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
    item.cxy = width;
    item.pszText = const_cast<char*>(text ? text : "");
    item.fmt = HDF_STRING | (alignment < 0 ? HDF_LEFT : alignment == 1 ? HDF_RIGHT : HDF_CENTER);
    const int index = at < 0 ? count() : at;
    return static_cast<int>(SendMessageA(handle(), HDM_INSERTITEMA, WPARAM(index), reinterpret_cast<LPARAM>(&item)));
}

int HeaderControl::deleteItem(int index)
{
    return handle() ? static_cast<int>(SendMessageA(handle(), HDM_DELETEITEM, WPARAM(index), 0)) : 0;
}

void HeaderControl::deleteAll()
{
    while (count() > 0 && deleteItem(0)) {
    }
}

String HeaderControl::itemText(int index)
{
    char buffer[256] = {};
    if (handle()) {
        HDITEMA item{};
        item.mask = HDI_TEXT;
        item.pszText = buffer;
        item.cchTextMax = sizeof buffer;
        SendMessageA(handle(), HDM_GETITEMA, WPARAM(index), reinterpret_cast<LPARAM>(&item));
    }
    return String(buffer);
}

int HeaderControl::itemWidth(int index)
{
    HDITEMA item{};
    item.mask = HDI_WIDTH;
    if (!handle() || !SendMessageA(handle(), HDM_GETITEMA, WPARAM(index), reinterpret_cast<LPARAM>(&item)))
        return 0;
    return item.cxy;
}

int HeaderControl::setItemWidth(int index, int width)
{
    if (!handle())
        return 0;
    HDITEMA item{};
    item.mask = HDI_WIDTH;
    item.cxy = width;
    return static_cast<int>(SendMessageA(handle(), HDM_SETITEMA, WPARAM(index), reinterpret_cast<LPARAM>(&item)));
}

int HeaderControl::itemAlignment(int index)
{
    HDITEMA item{};
    item.mask = HDI_FORMAT;
    if (!handle() || !SendMessageA(handle(), HDM_GETITEMA, WPARAM(index), reinterpret_cast<LPARAM>(&item)))
        return 0;
    switch (item.fmt & HDF_JUSTIFYMASK) {
    case HDF_LEFT:
        return -1;
    case HDF_RIGHT:
        return 1;
    default:
        return 0;
    }
}
