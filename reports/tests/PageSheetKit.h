#pragma once
// What the on-screen tests of the element pages share: a host window for the sheet, the test dictionary,
// the program's image list, a run of a sheet that looks at its page and then presses a button, and real
// mouse clicks on the page's controls.

#include "controls/CaptionedDialog.h"
#include "controls/PropertySheet.h"
#include "controls/tests/ControlHost.h"
#include "framework/tests/ModalScript.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>

class PageSheetOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        static bool imagesLoaded = ControlHostApp()->loadImageCache() >= 0;
        (void)imagesLoaded;
        OpenTestDictionary();
        host = std::make_unique<ControlHost>(IntRect(40, 40, 640, 520));
    }
    void TearDown() override
    {
        host.reset();
        PumpMessages(5);
    }

    // Runs the sheet, calls look once the page's window is there, then presses the button.
    void runPage(PropertySheet& sheet, CaptionedDialog* page, const std::function<void(HWND)>& look, int button)
    {
        ModalScript script;
        script.then([&] { return page->handle() != nullptr; }).then([&] {
            look(page->handle());
            sheet.pressButton(button);
            return true;
        });
        script.start(40, 8000);
        sheet.run(1);
        EXPECT_TRUE(script.finished());
    }

    std::unique_ptr<ControlHost> host;
};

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
