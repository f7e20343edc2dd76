#pragma once
// What the cost detail windows' tests share: the cost detail fixture with the image cache and the built
// dictionary, messages recorded, and clicks and typing as the user gives them.

#include "costing/detail/tests/CostDetailKit.h"

#include "controls/tests/ControlHost.h"
#include "framework/tests/ModalScript.h"

#include <windows.h>

#include <string>

namespace detailtest {

class DetailScreenTest : public CostDetailTest {
protected:
    void SetUp() override
    {
        CostDetailTest::SetUp();
        ControlHostApp()->loadImageCache();
        OpenTestDictionary();
        messages.listen();
    }
    // A click near the control's left end: a check box is clicked on its box and text, not beyond them.
    static void Click(HWND dialog, int id)
    {
        const IntRect r = ScreenRect(GetDlgItem(dialog, id));
        const IntPoint at(r.left + 6, (r.top + r.bottom) / 2);
        DragMouse(at, at);
    }
    // A click whose consequences (a modal dialog of their own) run after the script's step has returned.
    static void ClickLater(HWND control)
    {
        const IntRect r = ScreenRect(control);
        const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
        SendMouse(0, x, y);
        SendMouse(MOUSEEVENTF_LEFTDOWN, x, y);
        SendMouse(MOUSEEVENTF_LEFTUP, x, y);
    }
    // The edit's text replaced by typed keys.
    static void Type(HWND edit, const char* text)
    {
        // Posted behind the focus change, whose handler selects as it likes.
        SetFocus(edit);
        PostMessageA(edit, EM_SETSEL, 0, -1);
        // Key strokes only: the modal loop translates them into the characters.
        for (const char* c = text; *c; ++c)
            PostKey(edit, VkKeyScanA(*c) & 0xff);
    }
    // A right click on a point of the screen, as the user opens a context menu.
    static void RightClick(const IntPoint& at)
    {
        SendMouse(0, at.x, at.y);
        SendMouse(MOUSEEVENTF_RIGHTDOWN, at.x, at.y);
        SendMouse(MOUSEEVENTF_RIGHTUP, at.x, at.y);
    }
    // A key pressed and released on the keyboard, for whatever holds the input (an open menu too).
    static void PressKey(WORD key)
    {
        INPUT strokes[2]{};
        for (INPUT& stroke : strokes) {
            stroke.type = INPUT_KEYBOARD;
            stroke.ki.wVk = key;
        }
        strokes[1].ki.dwFlags = KEYEVENTF_KEYUP;
        SendInput(2, strokes, sizeof(INPUT));
    }
    static std::string ItemText(HWND dialog, int id) { return WindowText(GetDlgItem(dialog, id)); }
};

} // namespace detailtest
