// The report list's window under real keys and mouse: navigation at the edges, group keys, Ctrl moves,
// select-all, Shift+click ranges, the release that picks in a list that takes no focus, the list without a
// header, destroying the list box whose procedure was set aside, single-click hover selection, tips for
// cut-off cells, row images and the context menu.

#include "RealInput.h"

#include "controls/HeaderControl.h"
#include "controls/HoverTip.h"
#include "controls/ReportListView.h"
#include "framework/Application.h"
#include "framework/ImageList.h"
#include "framework/LayoutRule.h"
#include "framework/Menu.h"

#include <gtest/gtest.h>
#include <commctrl.h>

#include <string>
#include <vector>

namespace {

// The list under test with two counters in place of real reactions, so that a test can tell how
// often a key, a click or a message reached onItemActivate or fillContextMenu.
class TestReportList : public ReportListView {
public:
    TestReportList(Window* parent, bool withHeader, unsigned style = LBS_EXTENDEDSEL | 8)
        : ReportListView(parent, LayoutRule::constructWithRect(IntRect(10, 10, 330, 210)), style | WS_VISIBLE, 701,
                         withHeader)
    {
    }
    void onItemActivate() override { ++activations; }
    bool fillContextMenu(Menu&) override
    {
        // Counts the request and leaves the menu empty. The tests send WM_CONTEXTMENU with
        // SendMessageA and read the count as soon as it returns.
        ++menus;
        return false;
    }
    int activations = 0;
    int menus = 0;
};

struct ReportListViewFixture : ::testing::Test {
    void SetUp() override
    {
        ControlHostApp();
        host = new ControlHost(IntRect(40, 40, 400, 300));
    }
    void TearDown() override
    {
        // The key state belongs to the thread, not to the window, so a Ctrl left down would reach
        // into the next test.
        HoldKey(VK_CONTROL, false);
        delete host;
        PumpMessages(5);
    }
    // Two groups: "Ducts" with 3 rows and "Fittings" with 40, so that pages matter.
    TestReportList* makeList(bool withHeader = true)
    {
        // The list is created as a child of the host. Only the test that destroys the list deletes
        // it itself; the others leave it to the host's deletion in TearDown.
        auto* list = new TestReportList(host, withHeader);
        if (withHeader) {
            list->insertColumn(-1, "Name", 140, -1);
            list->insertColumn(-1, "Size", 80, 1);
        }
        list->setCollapsibleGroups(true);
        list->addGroup(new ReportGroupRow(list, 1, "Ducts", -1, nullptr, true));
        list->addGroup(new ReportGroupRow(list, 2, "Fittings", -1, nullptr, true));
        for (int i = 0; i < 3; ++i) {
            // The cell text needs the index addRow returns, because group rows count as rows too.
            // With both groups open, index 0 is "Ducts", 1 to 3 its rows, 4 is "Fittings" and 5 to
            // 44 its rows, 45 in all. The tests' literal indexes rest on this layout, so changing
            // the rows here shifts them.
            const int at = list->addRow(new ReportTextRow(list, ("duct " + std::to_string(i)).c_str(), -1, nullptr), 1);
            list->setCellTextF(at, 1, "%d mm", 100 * (i + 1));
        }
        for (int i = 0; i < 40; ++i) {
            const int at = list->addRow(new ReportTextRow(list, ("fitting " + std::to_string(i)).c_str(), -1, nullptr), 2);
            list->setCellTextF(at, 1, "%d", i);
        }
        PumpMessages();
        SetFocus(list->handle());
        return list;
    }
    // Sends the key to the list itself, wherever the focus is. TypeKey returns only after the list
    // has handled the messages, so Ctrl has to be set before it and can be released straight
    // after.
    void key(TestReportList* list, int virtualKey, bool ctrl = false)
    {
        HoldKey(VK_CONTROL, ctrl);
        TypeKey(list->handle(), virtualKey);
        HoldKey(VK_CONTROL, false);
        PumpMessages(5);
    }
    // Returns the y of the middle of the row's band, in the client coordinates that ClickAt
    // expects.
    int rowAtTopOfBand(TestReportList* list, int index)
    {
        const IntRect r = list->rowRect(index);
        return (r.top + r.bottom) / 2;
    }
    ControlHost* host = nullptr;
};

// Names the current row by its text, which still identifies it after a sort or a fold has changed
// its index. A missing row gives an empty string.
std::string currentText(ReportListView* list)
{
    ReportRow* r = list->row(list->currentRow());
    return r ? r->text.c_str() : "";
}

} // namespace

TEST_F(ReportListViewFixture, NavigationKeysAtTheEdges)
{
    TestReportList* list = makeList();
    list->setCurrent(1, false);
    // From row 1 to row 44 is 43 rows, so ten presses arrive if a page moves at least five; any
    // presses left over must stay on the last row.
    for (int i = 0; i < 10; ++i)
        key(list, VK_NEXT);
    EXPECT_EQ(currentText(list), "fitting 39");   // the last visible row
    EXPECT_TRUE(list->isSelected(list->currentRow()));
    EXPECT_GT(list->verticalPosition(), 0);

    key(list, VK_HOME);
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(list->selectedCount(), 0); // a group row is current, never selected

    key(list, VK_DOWN);
    // Down from the group row at 0 selects duct 0 at index 1. The index is kept to show that the
    // two Ctrl moves, to 2 and then 3, leave the selection where it was.
    const std::vector<int> before{list->selectedIndex(0)};
    key(list, VK_DOWN, true); // Ctrl: only the current row moves
    key(list, VK_DOWN, true);
    EXPECT_EQ(currentText(list), "duct 2");
    EXPECT_EQ(list->selectedCount(), 1);
    EXPECT_EQ(list->selectedIndex(0), before[0]);

    key(list, 'A', true);
    // All 45 rows less the two group rows.
    EXPECT_EQ(list->selectedCount(), 43);

    list->clear(false);
    // On an empty list Home has no row to go to, so the current row must stay -1.
    key(list, VK_HOME);
    EXPECT_EQ(list->currentRow(), -1);
}

TEST_F(ReportListViewFixture, GroupKeys)
{
    TestReportList* list = makeList();
    ReportGroupRow* ducts = list->findGroup(1);
    list->setCurrent(0, false);

    key(list, VK_LEFT);
    EXPECT_FALSE(ducts->expanded);
    // Folding "Ducts" hides its three rows: 45 - 3 = 42. The group row itself stays visible.
    EXPECT_EQ(list->visibleCount(), 42);
    key(list, VK_RIGHT);
    EXPECT_TRUE(ducts->expanded);

    key(list, VK_SUBTRACT);
    // Subtract folds both groups although only "Ducts" is current, which leaves the two group
    // rows; Multiply opens both again.
    EXPECT_EQ(list->visibleCount(), 2);
    key(list, VK_MULTIPLY);
    EXPECT_EQ(list->visibleCount(), 45);

    list->setCurrent(5, false); // fitting 0, selected
    list->setCurrent(0, false);
    // Row 5 belongs to the other group. The count of 3 after Space holds only if fitting 0 is not
    // left selected beside the three ducts.
    list->toggleRange(5, 5, false);
    key(list, VK_SPACE); // exactly the group's rows
    EXPECT_EQ(list->selectedCount(), 3);
    EXPECT_EQ(list->currentRow(), 0);
    key(list, VK_SPACE, true); // Ctrl toggles them off again
    EXPECT_EQ(list->selectedCount(), 0);
}

TEST_F(ReportListViewFixture, ShiftClickSelectsFromTheAnchor)
{
    TestReportList* list = makeList();
    const int x = 40;
    ClickAt(list->handle(), x, rowAtTopOfBand(list, 1)); // duct 0
    EXPECT_EQ(currentText(list), "duct 0");
    // Calls the click handler directly, with Shift as an argument, so no real key has to be held.
    // The anchor is row 1 from the click before; rows 1 to 6 without group row 4 make five.
    list->clickRow(6, true, false); // fitting 1, Shift held
    EXPECT_EQ(currentText(list), "fitting 1");
    EXPECT_EQ(list->selectedCount(), 5); // three ducts and two fittings; the group row between is skipped

    // A click on the glyph of a group row folds it.
    ClickAt(list->handle(), 6, rowAtTopOfBand(list, 0));
    EXPECT_FALSE(list->findGroup(1)->expanded);
}

TEST_F(ReportListViewFixture, WithoutFocusTheReleasePicks)
{
    TestReportList* list = makeList();
    list->setTakesFocus(false);
    // The focus starts on the host, so that a list which took it on the click would be noticed.
    SetFocus(host->handle());
    ClickAt(list->handle(), 40, rowAtTopOfBand(list, 2));
    EXPECT_EQ(currentText(list), "duct 1");
    EXPECT_NE(GetFocus(), list->handle());
}

TEST_F(ReportListViewFixture, WithoutHeaderOneColumnAsWideAsTheClientArea)
{
    TestReportList* list = makeList(false);
    list->addRow(new ReportTextRow(list, "a first-column text long enough to need the sideways scroll bar", -1, nullptr), 2);
    RECT client{};
    GetClientRect(list->handle(), &client);
    EXPECT_EQ(list->columnCount(), 1);
    EXPECT_EQ(list->columnWidth(0), client.right);
    // GetScrollInfo needs the structure's size and fills in only what the mask asks for, here the
    // range. No messages are pumped after addRow, so the range must already be up to date.
    SCROLLINFO info{sizeof info, SIF_RANGE, 0, 0, 0, 0, 0};
    GetScrollInfo(list->handle(), SB_HORZ, &info);
    EXPECT_EQ(info.nMax, list->textWidth("a first-column text long enough to need the sideways scroll bar"));
    EXPECT_GT(info.nMax, client.right);
}

TEST_F(ReportListViewFixture, HeaderClickSortsAndDestroyingTheListIsClean)
{
    TestReportList* list = makeList();
    list->setCurrent(7, false); // fitting 2
    RECT r{};
    // The rectangle of the second column's header, in the header's own client coordinates, which
    // is why the clicks go to the header's window and not to the list's.
    SendMessageA(list->headerControl()->handle(), HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
    ClickAt(list->headerControl()->handle(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    PumpFor(GetDoubleClickTime() + 100); // two clicks, not a double click
    ClickAt(list->headerControl()->handle(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    EXPECT_EQ(list->sortState(), -2);
    // The current row is checked by text because sorting may move it away from index 7; both it
    // and its selection have to follow the row.
    EXPECT_EQ(currentText(list), "fitting 2");
    EXPECT_TRUE(list->isSelected(list->currentRow()));
    Screenshot("report-list");
    // The handle is saved first, since the list object can't be asked for it once deleted. The
    // host is still alive here and is deleted later by TearDown.
    HWND window = list->handle();
    delete list;
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(ReportListViewFixture, SingleClickModeSelectsAfterARestAndActivatesOnAClick)
{
    TestReportList* list = makeList();
    // This setting belongs to the application and outlasts the test, so it is reset on the last
    // line. The checks between are EXPECTs, which carry on after a failure; an ASSERT would return
    // early and skip the reset.
    TheApp()->setSingleClickActivation(true);
    const IntRect band = list->rowRect(2); // duct 1
    const POINT on = ScreenPoint(list->handle(), 60, (band.top + band.bottom) / 2);
    SetWindowPos(host->handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Two moves, two pixels apart, make sure the list sees the pointer really move, even if it
    // already rested on this point.
    SendMouseAt(0, POINT{on.x, on.y - 2});
    PumpFor(50);
    SendMouseAt(0, on);
    PumpFor(100);
    EXPECT_EQ(list->hoverRow(), 2);
    EXPECT_TRUE(list->hoverCursorShown());
    EXPECT_EQ(GetCapture(), list->handle());
    EXPECT_NE(GetCursor(), LoadCursorA(nullptr, IDC_ARROW)) << "the hand of the controls' resources";
    // About 150 ms after the pointer arrived nothing may be selected yet, so this check relies on
    // HoverSelectDelay being longer than that. The wait that follows outlasts the delay by 300 ms.
    EXPECT_EQ(list->selectedCount(), 0);
    PumpFor(int(ReportListView::HoverSelectDelay) + 300);
    EXPECT_EQ(currentText(list), "duct 1");
    EXPECT_TRUE(list->isSelected(2));
    EXPECT_EQ(list->activations, 0);

    ClickAt(list->handle(), 60, (band.top + band.bottom) / 2);
    EXPECT_EQ(list->activations, 1);

    // Leaving the list ends the hover state and gives the mouse back.
    SendMouse(0, IntPoint(2, 2));
    PumpFor(50);
    SendMouseAt(0, on);
    PumpFor(50);
    // Leaves a second time after coming back, so the hover state has to start and end again. The
    // pointer also finishes in the corner, away from the list.
    SendMouse(0, IntPoint(2, 2));
    PumpFor(50);
    EXPECT_EQ(list->hoverRow(), -1);
    EXPECT_NE(GetCapture(), list->handle());
    TheApp()->setSingleClickActivation(false);
}

TEST_F(ReportListViewFixture, CutOffCellsShowTheirWholeTextInATip)
{
    TestReportList* list = makeList();
    // The row joins the first group and pushes the fittings down, so the cases below use the
    // returned index.
    const int wide = list->addRow(new ReportTextRow(list, "a name far too long for its narrow column", -1, nullptr), 1);
    list->setCellTextF(wide, 1, "%s", "an equally long size text");
    auto* images = new ImageList(IntPoint(16, 16), ILC_COLOR24 | ILC_MASK, 1, 1);
    list->setImageList(images, true);
    EXPECT_EQ(list->groupGlyphList()->count(), 2) << "the glyphs come from the bitmap resource";
    PumpMessages();
    struct Case {
        int row;
        int x;
        bool show;
        const char* text;
        int left; // of the tip's rectangle
    } cases[] = {
        {1, 60, false, "", 0},                                       // "duct 0" fits
        {wide, 60, true, "a name far too long for its narrow column", 16}, // column 0 starts after the image
        {wide, 180, true, "an equally long size text", 140},
        {0, 60, false, "", 0},                                        // a group row spans the band
    };
    // The x values pick the column: the first is 140 wide, so 60 falls in it and 180 in the
    // second, whose tip starts at 140. In the first column the tip starts at 16, the width of an
    // image.
    for (const Case& c : cases) {
        const IntRect band = list->rowRect(c.row);
        TipInfo tip;
        tip.x = c.x;
        tip.y = (band.top + band.bottom) / 2;
        // Hands the request over directly, without waiting for a real hover. The answer is written
        // into the local tip, which is read as soon as the call returns.
        list->onDeferred(reinterpret_cast<LPARAM>(&tip));
        EXPECT_EQ(tip.show != 0, c.show) << c.row << " " << c.x;
        if (!c.show)
            continue;
        EXPECT_STREQ(tip.text.c_str(), c.text);
        EXPECT_EQ(tip.rect.left, band.left + c.left);
        EXPECT_EQ(tip.rect.top, band.top);
    }
}

TEST_F(ReportListViewFixture, ContextMenuNeedsASelectedRow)
{
    TestReportList* list = makeList();
    list->setCurrent(0, false); // a group row: nothing selected
    // A position of -1 is how Windows reports a menu asked for by keyboard. There is no point to
    // pick a row from, so the selection alone decides.
    SendMessageA(list->handle(), WM_CONTEXTMENU, WPARAM(list->handle()), -1);
    EXPECT_EQ(list->menus, 0);

    const IntRect band = list->rowRect(3);
    const POINT at = ScreenPoint(list->handle(), 40, (band.top + band.bottom) / 2);
    // With the mouse, the message carries screen coordinates. Nothing was selected before, so the
    // list must select the row under the point first and then ask for the menu.
    SendMessageA(list->handle(), WM_CONTEXTMENU, WPARAM(list->handle()), MAKELPARAM(at.x, at.y));
    EXPECT_EQ(list->menus, 1);
    EXPECT_EQ(list->currentRow(), 3);
    EXPECT_TRUE(list->isSelected(3));

    // The same keyboard request that was ignored above now counts, because row 3 is selected.
    SendMessageA(list->handle(), WM_CONTEXTMENU, WPARAM(list->handle()), -1);
    EXPECT_EQ(list->menus, 2);
}

TEST_F(ReportListViewFixture, AThumbPositionSentFromOutsideADragScrollsThere)
{
    // The middle-button auto-scroll tells a list of its moves as its bar's thumb would.
    TestReportList* list = makeList();
    ASSERT_EQ(list->verticalPosition(), 0);
    // The position travels in the high word of the WPARAM, and here it counts rows.
    SendMessageA(list->handle(), WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 7), 0);
    EXPECT_EQ(list->verticalPosition(), 7);
    SendMessageA(list->handle(), WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 3), 0);
    EXPECT_EQ(list->verticalPosition(), 3);
    SendMessageA(list->handle(), WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 1000), 0);
    // Of 45 rows the top one can't go beyond 45 less those that fit in the window, so 1000 has to
    // be cut down; below 43 means that at least three rows still show.
    EXPECT_LT(list->verticalPosition(), 43) << "held within the range";
    EXPECT_GT(list->verticalPosition(), 3);
}
