// The page panel on the test display over the A4 test printer (4 mm unprintable borders): the fitted page,
// the zoom limit, clicks on and off the page, a resize after zooming, and the page in millimetres.

#include "layouts/PagePanel.h"
#include "layouts/PrinterDC.h"
#include "layouts/tests/TestPrinter.h"

#include "controls/tests/ControlHost.h"
#include "framework/LayoutRule.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <memory>

namespace {

class PagePanelOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        ControlHostApp();
        printer = OpenTestPrinter();
        ASSERT_NE(printer, nullptr);
        host = std::make_unique<ControlHost>(IntRect(20, 20, 420, 320));
        panel = new PagePanel(host.get(), LayoutRule::constructWithRect(IntRect(0, 0, 400, 300)), WS_CHILD | WS_VISIBLE,
                              0, printer.get());
        panel->fitPage();
        PumpMessages();
    }

    void click(const IntPoint& at, bool left)
    {
        const LPARAM where = MAKELPARAM(at.x, at.y);
        SendMessageA(panel->handle(), left ? WM_LBUTTONDOWN : WM_RBUTTONDOWN, left ? MK_LBUTTON : MK_RBUTTON, where);
        SendMessageA(panel->handle(), left ? WM_LBUTTONUP : WM_RBUTTONUP, 0, where);
        PumpMessages();
    }
    IntPoint centreOfView() const
    {
        const IntRect v = panel->viewport();
        return IntPoint((v.left + v.right) / 2, (v.top + v.bottom) / 2);
    }

    std::unique_ptr<PrinterDC> printer;
    std::unique_ptr<ControlHost> host;
    PagePanel* panel = nullptr;   // the host's child
};

TEST_F(PagePanelOnScreen, TheFittedPageIsCentredAndZoomingOutStopsAtTheSmallestPage)
{
    RECT client{};
    GetClientRect(panel->handle(), &client);
    const IntPoint centre = centreOfView();
    EXPECT_NEAR(centre.x, client.right / 2, 2);
    EXPECT_NEAR(centre.y, client.bottom / 2, 2);
    // The printable height of A4 less its 4 mm borders, fitted into the client height.
    EXPECT_NEAR(panel->viewport().height(), client.bottom * 289.0 / 297.0, 4);

    int steps = 0;
    while (panel->zoomBy(0.8, true) && steps < 100)
        ++steps;
    EXPECT_LT(steps, 100) << "zooming out is refused at some point";
    // The whole page (printable area and borders) is still at least 65 pixels wide.
    EXPECT_GE(panel->viewport().width() * 210.0 / 202.0, 64.0);
    EXPECT_LT(panel->viewport().width() * 0.8 * 210.0 / 202.0, 65.0);
}

TEST_F(PagePanelOnScreen, ClicksZoomOnThePageOnlyAndAResizeFitsAgain)
{
    const double fitted = panel->zoomScale();
    click(IntPoint(2, 2), true);
    EXPECT_EQ(panel->zoomScale(), fitted) << "a click on the workspace does nothing";

    click(centreOfView(), true);
    EXPECT_NEAR(panel->zoomScale(), fitted * 1.5, fitted * 1e-6);

    MoveWindow(panel->handle(), 0, 0, 380, 280, TRUE);
    PumpMessages();
    RECT client{};
    GetClientRect(panel->handle(), &client);
    EXPECT_NEAR(panel->viewport().height(), client.bottom * 289.0 / 297.0, 4) << "fitted again";
}

TEST_F(PagePanelOnScreen, InMillimetresThePrintableAreaOfA4IsAbout202By289)
{
    panel->setMillimetreMode(true);
    const IntRect page = panel->pageRect();
    EXPECT_NEAR(page.width(), 202, 1);
    EXPECT_NEAR(page.height(), 289, 1);
}

} // namespace
