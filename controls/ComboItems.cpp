#include "controls/ComboItems.h"

#include "controls/Control.h"
#include "framework/Application.h"
#include "framework/DrawContext.h"

#include <windows.h>

#include <algorithm>

namespace ComboItems {

int insert(HWND combo, const char* text, intptr_t data, int index)
{
    if (!combo)
        return -1;
    const LPARAM textParam = reinterpret_cast<LPARAM>(text ? text : "");
    const LRESULT at = index < 0 ? SendMessageA(combo, CB_ADDSTRING, 0, textParam)
                                 : SendMessageA(combo, CB_INSERTSTRING, static_cast<WPARAM>(index), textParam);
    if (at < 0)
        return -1;
    SendMessageA(combo, CB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(data));
    return static_cast<int>(at);
}

int count(HWND combo)
{
    const LRESULT n = combo ? SendMessageA(combo, CB_GETCOUNT, 0, 0) : 0;
    return n < 0 ? 0 : static_cast<int>(n);
}

String text(HWND combo, int index)
{
    String out;
    if (!combo || index < 0)
        return out;
    const LRESULT n = SendMessageA(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (n < 0)
        return out;
    out.reserve(static_cast<int>(n) + 1);
    if (SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(out.buffer())) < 0)
        return String();
    out.syncLength();
    return out;
}

intptr_t data(HWND combo, int index)
{
    return combo ? static_cast<intptr_t>(SendMessageA(combo, CB_GETITEMDATA, static_cast<WPARAM>(index), 0)) : 0;
}

int setData(HWND combo, int index, intptr_t value)
{
    if (!combo)
        return -1;
    return SendMessageA(combo, CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(value)) == CB_ERR ? -1 : 1;
}

int remove(HWND combo, int index)
{
    return combo ? static_cast<int>(SendMessageA(combo, CB_DELETESTRING, static_cast<WPARAM>(index), 0)) : -1;
}

int selection(HWND combo)
{
    return combo ? static_cast<int>(SendMessageA(combo, CB_GETCURSEL, 0, 0)) : -1;
}

int select(HWND combo, int index)
{
    return combo ? static_cast<int>(SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0)) : -1;
}

int findData(HWND combo, intptr_t value)
{
    const int n = count(combo);
    for (int i = 0; i < n; ++i)
        if (data(combo, i) == value)
            return i;
    return -1;
}

void widenDropList(Control& combo, const std::function<int(int index, DrawContext& context)>& textWidth)
{
    HWND h = combo.handle();
    if (!h)
        return;
    IntRect own;
    combo.windowRect(own);
    int needed = own.width();
    DrawContext context(&combo);
    context.begin();
    const int extra = GetSystemMetrics(SM_CXVSCROLL) + context.textExtent("X").x;
    const int n = count(h);
    for (int i = 0; i < n; ++i)
        needed = std::max(needed, textWidth(i, context) + extra);
    context.end();
    const int right = WorkArea().right;
    if (own.left + needed <= right) {
        SendMessageA(h, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(needed), 0);
        return;
    }
    if (needed > own.width())
        SendMessageA(h, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(right - own.left - 1), 0);
    SendMessageA(h, CB_SETHORIZONTALEXTENT, static_cast<WPARAM>(needed), 0);
}

} // namespace ComboItems
