#pragma once
// A top-level window that hosts controls in the controls tests, the application they share and a
// message pump. Inline, so that several test files can use it.

#include "controls/ListBox.h"
#include "foundation/Colour.h"
#include "foundation/IntGeometry.h"
#include "framework/Application.h"
#include "framework/Dispatch.h"
#include "framework/LayoutRule.h"
#include "framework/Window.h"
#include "framework/tests/Screenshot.h"

#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

inline Application* ControlHostApp()
{
    static Application* app = [] {
        Application* a = TheApp();
        if (!a) {
            a = new Application(GetModuleHandleA(nullptr));
            SetTheApp(a);
        }
        return a;
    }();
    return app;
}

// Dispatches what is queued until the queue stays empty for quietMs, or at most two seconds (the
// application's timer never lets the queue rest while a timer runs).
inline void PumpMessages(int quietMs = 20)
{
    const DWORD start = GetTickCount();
    DWORD quietSince = start;
    while (GetTickCount() - quietSince < static_cast<DWORD>(quietMs) && GetTickCount() - start < 2000) {
        MSG msg;
        bool any = false;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
            any = true;
        }
        if (any)
            quietSince = GetTickCount();
        else
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

// Real mouse input (SendInput) at a screen point: flags 0 only moves there; MOUSEEVENTF_LEFTDOWN and
// MOUSEEVENTF_LEFTUP press and release the left button there.
inline void SendMouse(DWORD flags, int x, int y)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    SendInput(1, &input, sizeof(input));
}

// The left button pressed at one screen point and released at another (the same point for a click),
// with the messages dispatched after each step.
inline void DragMouse(const IntPoint& from, const IntPoint& to)
{
    SendMouse(0, from.x, from.y);
    PumpMessages(10);
    SendMouse(MOUSEEVENTF_LEFTDOWN, from.x, from.y);
    PumpMessages(10);
    SendMouse(0, to.x, to.y);
    PumpMessages(10);
    SendMouse(MOUSEEVENTF_LEFTUP, to.x, to.y);
    PumpMessages(20);
}

// A tab root whose controls are its children in order.
class ControlHost : public Window {
public:
    explicit ControlHost(const IntRect& r = IntRect(20, 20, 420, 320), bool visible = true)
        : Window(nullptr, LayoutRule::constructWithRect(r), 0)
    {
        ControlHostApp();
        registerClass("BrxControlHost", CS_DBLCLKS, nullptr,
                      reinterpret_cast<void*>(static_cast<intptr_t>(COLOR_BTNFACE + 1)), nullptr);
        createHandle("BrxControlHost", "Controls", WS_POPUP | WS_BORDER | WS_CLIPCHILDREN | (visible ? WS_VISIBLE : 0),
                     0, &r, nullptr, 0);
        SendMessageA(handle(), WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), 0);
        setTabRoot(true);
    }

    using Window::onCommand;
    using Window::onNotify;

    int onCommand(WindowMessage& m) override
    {
        ++commands;
        lastCommand = m.wParam;
        lastCommandFrom = reinterpret_cast<HWND>(m.lParam);
        return 0;
    }

    Window* nextControl(Window* from, bool wrap) override { return step(from, wrap, 1); }
    Window* previousControl(Window* from, bool wrap) override { return step(from, wrap, -1); }

    // A plain Win32 child with an id, as a dialog template would hold it.
    HWND addItem(const char* windowClass, const char* text, unsigned style, int id, const IntRect& r)
    {
        return CreateWindowExA(0, windowClass, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.width(),
                               r.height(), handle(), reinterpret_cast<HMENU>(static_cast<intptr_t>(id)),
                               GetModuleHandleA(nullptr), nullptr);
    }

    int commands = 0;
    WPARAM lastCommand = 0;
    HWND lastCommandFrom = nullptr;

private:
    Window* step(Window* from, bool wrap, int direction)
    {
        const DynPtrArray<Window>& list = children();
        const int n = list.count();
        int i = list.indexOf(from);
        if (i < 0 || n == 0)
            return nullptr;
        i += direction;
        if (i < 0 || i >= n) {
            if (!wrap)
                return nullptr;
            i = (i + n) % n;
        }
        return list.at(i);
    }
};

// Switches the visual style of one window off (classic drawing) or back to the program's.
inline void SetThemed(HWND window, bool on)
{
    using SetTheme = HRESULT(WINAPI*)(HWND, const wchar_t*, const wchar_t*);
    HMODULE theme = LoadLibraryA("uxtheme.dll");
    auto set = theme ? reinterpret_cast<SetTheme>(reinterpret_cast<void*>(GetProcAddress(theme, "SetWindowTheme"))) : nullptr;
    if (set)
        set(window, on ? nullptr : L" ", on ? nullptr : L" ");
}

// What the tests read back from the screen: a pixel of a window's client area, a window's rectangle in
// screen coordinates, and the texts of a list's items in order.
inline Colour PixelOf(HWND window, int x, int y)
{
    HDC dc = GetDC(window);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return Colour::fromValue(c);
}

inline IntRect ScreenRect(HWND window)
{
    RECT r{};
    GetWindowRect(window, &r);
    return IntRect(r.left, r.top, r.right, r.bottom);
}

inline std::vector<std::string> ListTexts(ListBox& list)
{
    std::vector<std::string> out;
    for (int i = 0; i < list.count(); ++i)
        out.push_back(list.itemText(i).c_str());
    return out;
}

// With SCREENSHOT_DIR set, the whole display is photographed into that folder as name.png by the test
// runner (see framework/tests/Screenshot.h); otherwise nothing happens.
inline void Screenshot(const char* name)
{
    TakeScreenshot(name, [](int ms) { PumpMessages(ms); });
}
