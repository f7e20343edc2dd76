// The prompt dialog's text and number forms and its multi-line layout; the note popup's placement inside
// the work area and its single deletion request; the intro window's ticks; the callback panel.

#include "ControlHost.h"

#include "controls/IntroWindow.h"
#include "controls/PromptDialog.h"
#include "framework/DrawContext.h"
#include "framework/LayoutRule.h"
#include "framework/tests/ModalScript.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

struct PromptFixture : ::testing::Test {
    void SetUp() override
    {
        ControlHostApp();
        OpenTestDictionary();
    }
};

// Converts from screen to the dialog's client coordinates, so that items of two dialogs at
// different places on the screen can be compared. MapWindowPoints takes the RECT as two points,
// its top-left and bottom-right corners.
RECT childRect(HWND dialog, int id)
{
    RECT r{};
    GetWindowRect(GetDlgItem(dialog, id), &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

TEST_F(PromptFixture, MoreLinesMakeTheFieldTallerAndMoveTheButtonsDown)
{
    ControlHost host;
    // The text for the tall field has only two lines: the height follows the line count given to
    // the constructor, not the text.
    String one("a"), four("first\nsecond");
    PromptDialog single(&host, "Note", "Part note:", &one, 1);
    PromptDialog multi(&host, "Note", "Part note:", &four, 4);
    // Both run modeless, so they are open side by side and can be measured together.
    single.run(0);
    multi.run(0);
    ASSERT_TRUE(single.handle() && multi.handle());

    const RECT field1 = childRect(single.handle(), PromptDialog::ItemEdit);
    const RECT field4 = childRect(multi.handle(), PromptDialog::ItemEdit);
    // The height of a one-line field is the unit for everything below. With an h of 20 the
    // four-line field is 80 high, and the buttons and the dialog's bottom edge move down by the 60
    // that were added.
    const int h = field1.bottom - field1.top;
    EXPECT_EQ(field4.bottom - field4.top, 4 * h);
    EXPECT_EQ(childRect(multi.handle(), IDOK).top - childRect(single.handle(), IDOK).top, 3 * h);
    EXPECT_EQ(childRect(multi.handle(), IDCANCEL).top - childRect(single.handle(), IDCANCEL).top, 3 * h);
    RECT w1{}, w4{};
    GetWindowRect(single.handle(), &w1);
    GetWindowRect(multi.handle(), &w4);
    EXPECT_EQ((w4.bottom - w4.top) - (w1.bottom - w1.top), 3 * h);

    HWND edit = GetDlgItem(multi.handle(), PromptDialog::ItemEdit);
    EXPECT_TRUE(GetWindowLongA(edit, GWL_STYLE) & ES_MULTILINE);
    // A multi-line edit control breaks lines at a carriage return and line feed, so the bare line
    // feed of the string has to arrive as a pair.
    EXPECT_EQ(WindowText(edit), "first\r\nsecond");
    // With this answer the dialog manager leaves Enter to the field instead of pressing the
    // default button.
    EXPECT_TRUE(SendMessageA(edit, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS) << "Enter starts a new line";
    EXPECT_FALSE(GetWindowLongA(GetDlgItem(single.handle(), PromptDialog::ItemEdit), GWL_STYLE) & ES_MULTILINE);
    multi.show(SW_SHOW);
    SaveScreenshot("prompt-dialog-lines");
    single.close();
    multi.close();
}

TEST_F(PromptFixture, TheNumberFormKeepsTheDialogOpenForAValueOutOfRange)
{
    ControlHost host;
    double thickness = 1.2;
    std::unique_ptr<PromptDialog> dialog(
        PromptDialog::constructNumber(&host, "Sheet", "Thickness (0.5 to 3):", &thickness, 1, 2, 0.5, 3));
    bool openAfterFirstOk = false;
    ModalScript script;
    script.then([&] { return dialog->handle() != nullptr; })
        .then([&] {
            SetDlgItemTextA(dialog->handle(), PromptDialog::ItemEdit, "4.5");
            ClickItem(dialog->handle(), IDOK);
            return true;
        })
        .then([&] {
            // Looked at in a step of its own, after the dialog has dealt with the OK over 4.5,
            // which is above the limit of 3.
            openAfterFirstOk = IsWindow(dialog->handle()) != 0;
            SetDlgItemTextA(dialog->handle(), PromptDialog::ItemEdit, "2.25");
            ClickItem(dialog->handle(), IDOK);
            return true;
        });
    script.start();
    // The refused value may beep, so an empty handler keeps the test silent. The previous one is
    // put back as soon as the dialog has ended.
    BeepHandler previous = SetBeepHandler([](unsigned, unsigned) {});
    dialog->run(1);
    SetBeepHandler(previous);
    EXPECT_TRUE(openAfterFirstOk);
    EXPECT_EQ(dialog->accepted, 1);
    EXPECT_DOUBLE_EQ(thickness, 2.25);
}

TEST(NotePopup, ANoteAtTheCornerOfTheWorkAreaMovesInsideIt)
{
    const IntRect work(0, 0, 1280, 1000);
    struct Case {
        IntPoint at, text;
        IntRect placed;
    };
    // A text of 200 x 40 gives a note of 226 x 66. At the bottom-right corner it is pushed back to
    // 1280 - 226 = 1054 and 1000 - 66 = 934. The text 3000 wide would need 3026, so its note
    // starts at 0 and is cut at 1280, while its height stays 66.
    const Case cases[] = {
        {{100, 100}, {200, 40}, {100, 100, 326, 166}},        // text + 2 + 8 + 16 on each axis
        {{1270, 990}, {200, 40}, {1054, 934, 1280, 1000}},    // the bottom-right corner: moved up and left
        {{-50, -20}, {200, 40}, {0, 0, 226, 66}},
        {{10, 10}, {3000, 40}, {0, 10, 1280, 76}},            // wider than the work area: cut to it
    };
    for (const Case& c : cases) {
        const IntRect r = NotePopup::placement(c.at, c.text, work);
        EXPECT_TRUE(r.equals(c.placed)) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    }
}

TEST_F(PromptFixture, ANoteAsksForItsDeletionOnceAndGoes)
{
    ControlHost host;
    // On the heap because its parent deletes it. After the messages are dispatched the pointer is
    // only compared, not followed.
    auto* note = new NotePopup(&host, "Diameter of the main duct\nin millimetres", true);
    ASSERT_NE(note->handle(), nullptr);
    EXPECT_TRUE(IsWindowVisible(note->handle()));
    IntRect r;
    note->windowRect(r);
    // 26 is what the frame adds to the text (2 + 8 + 16), so a wider note means that the text was
    // measured.
    EXPECT_GT(r.width(), 26);
    // Two clicks and Escape each give the note a reason to go, yet only one request may reach the
    // parent.
    SendMessageA(note->handle(), WM_LBUTTONDOWN, 0, 0);
    SendMessageA(note->handle(), WM_LBUTTONDOWN, 0, 0);
    PostKey(note->handle(), VK_ESCAPE);
    MSG msg;
    int requests = 0;
    // The filter admits just the deletion request to the host. Each one is removed, counted and
    // dispatched by hand, and the limit of 5 turns endless requests into a failure instead of a
    // hang.
    while (PeekMessageA(&msg, host.handle(), 0x8068, 0x8068, PM_NOREMOVE) && requests < 5) {
        PeekMessageA(&msg, host.handle(), 0x8068, 0x8068, PM_REMOVE);
        ++requests;
        DispatchMessageA(&msg);
    }
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(host.children().indexOf(note), -1) << "deleted by its parent";
    PumpMessages();
}

// A global, since the intro window takes a plain function pointer that cannot carry any state; the
// test sets it back to 0 for each limit.
int startupCalls = 0;
int countStartup()
{
    ++startupCalls;
    return 0;
}

TEST_F(PromptFixture, TheIntroWindowClosesAtItsTickLimitAndIsDeletedSafelyAfterwards)
{
    // Limits 1 and 0 must behave alike: 0 means neither "stay open" nor "close before the first
    // tick".
    for (int limit : {1, 0}) {
        startupCalls = 0;
        auto* intro = new IntroWindow("C:/no/such/intro.bmp", limit, &countStartup);
        EXPECT_EQ(startupCalls, 1);
        ASSERT_NE(intro->handle(), nullptr);
        IntRect shown;
        intro->windowRect(shown);
        EXPECT_EQ(shown.width(), 0) << "a missing picture gives an empty window";
        EXPECT_EQ(shown.height(), 0);
        const DWORD start = GetTickCount();
        // The object outlives its window: handle() becomes null when the window closes, and the
        // counters can still be read until the delete.
        while (intro->handle() && GetTickCount() - start < 4000)
            PumpMessages(50);
        EXPECT_EQ(intro->handle(), nullptr) << "closed at the first firing, limit " << limit;
        EXPECT_EQ(intro->tickCount(), 1);
        EXPECT_FALSE(intro->hasTimer());
        delete intro;
    }
}

struct StripOwner {
    int paints = 0, erases = 0;
    int onPaint(WindowMessage&, DrawContext* context)
    {
        ++paints;
        return context ? 1 : 0;
    }
    int onErase(WindowMessage&, DrawContext* context)
    {
        ++erases;
        Brush green(Colour(0, 128, 0));
        IntRect r(0, 0, 10, 10);
        context->fillRect(r, &green);
        return 1;
    }
};

TEST_F(PromptFixture, ACallbackPanelPaintsThroughItsOwnerAndRedrawsWhollyWhenAsked)
{
    ControlHost host;
    StripOwner owner;
    auto* panel = new CallbackPanel(&host, LayoutRule::constructWithRect(IntRect(10, 10, 110, 60)),
                                    WS_CHILD | WS_VISIBLE, 0);
    // RDW_UPDATENOW erases and paints before the call returns, so the counters can be read on the
    // next line.
    RedrawWindow(panel->handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_EQ(owner.paints + owner.erases, 0) << "without owners nothing is asked";

    panel->setPaintCallback(&owner, &StripOwner::onPaint);
    panel->setEraseCallback(&owner, &StripOwner::onErase);
    RedrawWindow(panel->handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_EQ(owner.paints, 1);
    EXPECT_EQ(owner.erases, 1);

    // Growing without the flag repaints the uncovered part only; with it, all of the panel.
    EXPECT_EQ(panel->setRedrawOnSize(1), 0);
    SetWindowPos(panel->handle(), nullptr, 0, 0, 120, 70, SWP_NOMOVE | SWP_NOZORDER);
    RECT update{};
    // Only reads the pending area: FALSE sends no erase, and the area stays pending. The right
    // edge of 120 is the panel's new width, up from 100.
    GetUpdateRect(panel->handle(), &update, FALSE);
    EXPECT_EQ(update.left, 0);
    EXPECT_EQ(update.top, 0);
    EXPECT_EQ(update.right, 120);
}

} // namespace
