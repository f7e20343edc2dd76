#pragma once
// Real mouse clicks on the controls of a page on the test display, as the user gives them.

#include "controls/tests/ControlHost.h"

#include <windows.h>

// The left button pressed and released at the middle of a control.
inline void ClickControlCentre(HWND control)
{
    RECT r;
    GetWindowRect(control, &r);
    const IntPoint centre((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    DragMouse(centre, centre);
}

// A click on a row of a list box (scrolled into view first).
inline void ClickListRow(HWND list, int row)
{
    SendMessageA(list, LB_SETTOPINDEX, static_cast<WPARAM>(row), 0);
    RECT item;
    if (SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)) == LB_ERR)
        return;
    POINT middle{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    ClientToScreen(list, &middle);
    DragMouse(IntPoint(middle.x, middle.y), IntPoint(middle.x, middle.y));
}
