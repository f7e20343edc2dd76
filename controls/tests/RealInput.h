#pragma once
// Input as the user gives it, for the tests of lists and trees: mouse clicks and drags through the
// system's input queue (SendInput, on the window that is really under the pointer), keys as the keyboard
// hands them to the focused window, and a message pump that runs for a given time, timers included.

#include "ControlHost.h"

#include "foundation/IntGeometry.h"

#include <gtest/gtest.h>

#include <windows.h>

// Dispatches for ms milliseconds whatever arrives, the application's 100 ms timer among it.
inline void PumpFor(int ms)
{
    const DWORD until = GetTickCount() + DWORD(ms);
    while (int(until - GetTickCount()) > 0) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

// One mouse event at a screen point; flags 0 only moves.
inline void SendMouse(DWORD flags, const IntPoint& screen)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = screen.x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = screen.y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    SendInput(1, &input, sizeof(input));
}

inline void SendMouseAt(DWORD flags, const POINT& screen)
{
    SendMouse(flags, IntPoint(screen.x, screen.y));
}

// The point of a window's client area on the screen.
inline POINT ScreenPoint(HWND window, int x, int y)
{
    POINT p{x, y};
    ClientToScreen(window, &p);
    return p;
}

// A real click in the middle of a dialog item, left in the input queue: a modal loop takes it after the
// current step of a script, so that a dialog it opens is handled by the next step.
inline void QueueClickOnItem(HWND dialog, int id)
{
    RECT r;
    HWND item = GetDlgItem(dialog, id);
    GetClientRect(item, &r);
    SetWindowPos(GetAncestor(item, GA_ROOT), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    const POINT p = ScreenPoint(item, r.right / 2, r.bottom / 2);
    SendMouseAt(0, p);
    SendMouseAt(MOUSEEVENTF_LEFTDOWN, p);
    SendMouseAt(MOUSEEVENTF_LEFTUP, p);
}

// A left click at a client point of the window; the test programs share one display, so the window's
// top-level window is put above the others first.
inline void ClickAt(HWND window, int x, int y, bool doubleClick = false)
{
    SetWindowPos(GetAncestor(window, GA_ROOT), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    const POINT p = ScreenPoint(window, x, y);
    SendMouseAt(0, p);
    PumpFor(30);
    for (int i = 0; i < (doubleClick ? 2 : 1); ++i) {
        SendMouseAt(MOUSEEVENTF_LEFTDOWN, p);
        SendMouseAt(MOUSEEVENTF_LEFTUP, p);
    }
    PumpFor(100);
}

// A left-button drag between two client points, in steps, with time for the window's drag detection.
inline void DragFromTo(HWND window, POINT from, POINT to)
{
    SetWindowPos(GetAncestor(window, GA_ROOT), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    const POINT start = ScreenPoint(window, from.x, from.y);
    const POINT end = ScreenPoint(window, to.x, to.y);
    SendMouseAt(0, start);
    PumpFor(30);
    // The press and the first moves are queued together: the control reads them in a loop of its own
    // inside the press, which would wait for ever for moves made only after it returned.
    SendMouseAt(MOUSEEVENTF_LEFTDOWN, start);
    for (int step = 1; step <= 8; ++step) {
        const POINT p{start.x + (end.x - start.x) * step / 8, start.y + (end.y - start.y) * step / 8};
        SendMouseAt(0, p);
        if (step >= 3)
            PumpFor(30);
    }
    SendMouseAt(MOUSEEVENTF_LEFTUP, end);
    PumpFor(100);
}

// A key as the keyboard delivers it to the focused window once translated: down, its character, up.
inline void TypeKey(HWND target, int virtualKey, char character = 0)
{
    SendMessageA(target, WM_KEYDOWN, WPARAM(virtualKey), 1);
    if (character)
        SendMessageA(target, WM_CHAR, WPARAM(static_cast<unsigned char>(character)), 1);
    SendMessageA(target, WM_KEYUP, WPARAM(virtualKey), LPARAM(0xC0000001u));
}

// Holds a modifier key down (or lets it go) for this thread's key-state reads.
inline void HoldKey(int virtualKey, bool down)
{
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[virtualKey] = down ? 0x80 : 0;
    SetKeyboardState(keys);
}

// A test with a host window for its controls; the mouse is parked in the corner afterwards, so that it
// rests on no later test's window.
struct HostedControlTest : ::testing::Test {
    void SetUp() override
    {
        ControlHostApp();
        host = new ControlHost(IntRect(40, 40, 440, 340));
    }
    void TearDown() override
    {
        SendMouse(0, IntPoint(2, 2));
        delete host;
    }
    ControlHost* host = nullptr;
};
