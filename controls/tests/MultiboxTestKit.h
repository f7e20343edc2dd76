#pragma once
// What the grid tests share: a host with a grid, real mouse and keyboard input through SendInput, and a
// recorder of the grid's program messages. Inline, so that several test files can use it.

#include "ControlHost.h"
#include "RealInput.h"

#include "controls/Multibox.h"
#include "controls/MultiboxCell.h"
#include "controls/ScrollBar.h"
#include "framework/tests/ModalScript.h"

#include <windows.h>

#include <initializer_list>
#include <vector>

inline void SendKey(WORD key, bool down)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    SendInput(1, &input, sizeof(input));
}

// A key pressed and let go, with the modifiers held around it.
inline void TypeKey(WORD key, std::initializer_list<WORD> modifiers = {})
{
    for (WORD m : modifiers)
        SendKey(m, true);
    SendKey(key, true);
    SendKey(key, false);
    for (WORD m : modifiers)
        SendKey(m, false);
}

// The centre of a cell on the screen (it must be laid out and visible).
inline IntPoint CellCentre(Multibox& grid, int column, int row)
{
    MultiboxColumnPane* pane = grid.paneAt(column);
    const IntRect r = grid.cellRect(column, row);
    return pane ? pane->clientToScreen(r.centre()) : IntPoint();
}

// Moves the mouse to the cell, presses and releases the left button there; pumps in between so that the
// grid sees the press before the release.
template <class Pump> void ClickCell(Multibox& grid, int column, int row, Pump pump)
{
    const IntPoint at = CellCentre(grid, column, row);
    SendMouse(0, at);
    SendMouse(MOUSEEVENTF_LEFTDOWN, at);
    pump();
    SendMouse(MOUSEEVENTF_LEFTUP, at);
    pump();
}

// The grid's notices in the order they arrived: message, wParam and lParam.
struct GridNotices {
    struct Notice {
        unsigned message;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Notice> seen;
    int veto = 0; // what the 0x8005 handler answers

    void listen(Multibox& grid)
    {
        AddAppMessageHandler(&grid, this, &GridNotices::record);
        grid.onCellButton(this, &GridNotices::record);
        grid.onCurrentCellChanging(this, &GridNotices::changing);
    }
    int record(WindowMessage& m)
    {
        seen.push_back({m.message, m.wParam, m.lParam});
        return 0;
    }
    int changing(WindowMessage& m)
    {
        record(m);
        return veto;
    }
    std::vector<unsigned> messages(unsigned only = 0) const
    {
        std::vector<unsigned> out;
        for (const Notice& n : seen)
            if (!only || n.message == only)
                out.push_back(n.message);
        return out;
    }
};

// A grid host that is not a tab root, so that the grid becomes its own.
class PlainHost : public Window {
public:
    explicit PlainHost(const IntRect& r) : Window(nullptr, LayoutRule::constructWithRect(r), 0)
    {
        ControlHostApp();
        registerClass("BrxGridHost", CS_DBLCLKS, nullptr,
                      reinterpret_cast<void*>(static_cast<intptr_t>(COLOR_BTNFACE + 1)), nullptr);
        createHandle("BrxGridHost", "Grid", WS_POPUP | WS_BORDER | WS_CLIPCHILDREN | WS_VISIBLE, 0, &r, nullptr, 0);
        SendMessageA(handle(), WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), 0);
    }
};

// Brings the window to the front with the keyboard focus, as the user's click would.
inline bool Activate(Window& top)
{
    SetForegroundWindow(top.handle());
    SetActiveWindow(top.handle());
    PumpMessages(30);
    return HoldsActivation();
}
