/*
 * Construction takes the capture and the wait cursor, destruction gives both back; a window
 * without a handle is stored as null, so both skip.
 */
#include "items/model/BuildCursor.h"

#include "framework/Window.h"

#include <windows.h>

BuildCursor::BuildCursor(Window* window) : window(window && window->handle() ? window : nullptr)
{
    if (!this->window)
        return;
    SetCapture(this->window->handle());
    previous = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
}

BuildCursor::~BuildCursor()
{
    if (!window)
        return;
    ReleaseCapture();
    SetCursor(static_cast<HCURSOR>(previous));
}
