// List boxes: insertion at and past the end, scrolling an item into view, selections, the inactive look of
// owner-drawn lists, styled items that may not be selected, loading a value no item carries, and the
// colour list with its colour dialog.

#include "MultiboxTestKit.h"

#include "controls/ColourListBox.h"
#include "controls/ListBox.h"
#include "framework/GdiObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

Colour pixelOf(HWND window, int x, int y)
{
    HDC dc = GetDC(window);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return Colour::fromValue(c);
}

// A point inside an item, right of its text.
IntPoint besideText(ListBox& list, int index)
{
    RECT r{};
    SendMessageA(list.handle(), LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    return IntPoint(r.right - 4, (r.top + r.bottom) / 2);
}

std::vector<std::string> textsOf(ListBox& list)
{
    std::vector<std::string> out;
    for (int i = 0; i < list.count(); ++i)
        out.push_back(list.itemText(i).c_str());
    return out;
}

struct ListFixture : HostedControlTest {
    // A list item of the host, as a dialog template would hold it.
    HWND item(unsigned style, int id, const IntRect& r)
    {
        return host->addItem("LISTBOX", "", style | WS_BORDER | WS_VSCROLL, id, r);
    }
};

TEST_F(ListFixture, InsertingAtTheCountPastItOrAtMinusOneAppends)
{
    auto* list = new ListBox(host, LayoutRule::constructWithRect(IntRect(10, 10, 150, 200)), WS_VISIBLE, 201);
    list->addString("A");
    list->addString("B");
    EXPECT_EQ(list->insertString("C", 2), 2) << "at the count";
    EXPECT_EQ(list->insertString("D", 4), 3) << "past the count";
    EXPECT_EQ(list->insertString("E", -1), 4);
    EXPECT_EQ(list->insertString("F", 0), 0);
    EXPECT_EQ(textsOf(*list), (std::vector<std::string>{"F", "A", "B", "C", "D", "E"}));
    EXPECT_STREQ(list->itemText(-1).c_str(), "") << "nothing selected";
    list->select(2, false);
    EXPECT_STREQ(list->itemText(-1).c_str(), "B");
    EXPECT_EQ(list->addItem("G", 77), 6);
    EXPECT_EQ(list->findData(77), 6);
    EXPECT_EQ(list->findData(78), -1);

    ListBox unmade(host, -1, nullptr);
    EXPECT_EQ(unmade.count(), 0) << "without a window";
    EXPECT_EQ(unmade.addString("X"), -1);
    EXPECT_EQ(unmade.widestItem(), 0);
}

TEST_F(ListFixture, TheItemBelowTheLastVisibleRowScrollsOneRow)
{
    auto* list = new ListBox(host, LayoutRule::constructWithRect(IntRect(10, 10, 150, 110)), WS_VISIBLE | WS_VSCROLL, 202);
    list->suspendRedraw();
    for (int i = 0; i < 100; ++i)
        list->addString(std::to_string(i).c_str());
    list->resumeRedraw(true, false);
    const int h = static_cast<int>(SendMessageA(list->handle(), LB_GETITEMHEIGHT, 0, 0));
    IntRect client;
    list->clientRect(client);
    const int rows = client.height() / h;
    ASSERT_GT(rows, 2);
    const int top = [&] { return static_cast<int>(SendMessageA(list->handle(), LB_GETTOPINDEX, 0, 0)); }();
    EXPECT_EQ(top, 0);
    EXPECT_EQ(list->ensureVisible(rows - 1), 1);
    EXPECT_EQ(SendMessageA(list->handle(), LB_GETTOPINDEX, 0, 0), 0) << "the last visible row stays";
    EXPECT_EQ(list->ensureVisible(rows), 1);
    EXPECT_EQ(SendMessageA(list->handle(), LB_GETTOPINDEX, 0, 0), 1) << "one row further";
    EXPECT_EQ(list->ensureVisible(50), 1);
    EXPECT_EQ(SendMessageA(list->handle(), LB_GETTOPINDEX, 0, 0), 50 - rows + 1) << "the item is the last visible";
    EXPECT_EQ(list->ensureVisible(10), 1);
    EXPECT_EQ(SendMessageA(list->handle(), LB_GETTOPINDEX, 0, 0), 10) << "from below it becomes the first";
    EXPECT_EQ(list->ensureVisible(100), 0);
    EXPECT_EQ(list->ensureVisible(-1), 0);
    EXPECT_EQ(list->indexAt(IntPoint(5, h + h / 2)), 11);
}

TEST_F(ListFixture, SelectionsOfSingleAndMultipleLists)
{
    auto* single = new ListBox(host, LayoutRule::constructWithRect(IntRect(10, 10, 150, 110)), WS_VISIBLE, 203);
    auto* multiple =
        new ListBox(host, LayoutRule::constructWithRect(IntRect(160, 10, 300, 110)), WS_VISIBLE | LBS_MULTIPLESEL, 204);
    for (const char* t : {"a", "b", "c", "d"}) {
        single->addString(t);
        multiple->addString(t);
    }
    CursorList<int> chosen;
    chosen.insertAt(7, -1);
    EXPECT_EQ(single->getSelection(chosen, true), 0) << "nothing selected";
    EXPECT_TRUE(chosen.isEmpty()) << "the list was emptied";
    EXPECT_EQ(single->selectionCount(), 0);
    single->select(2, false);
    EXPECT_EQ(single->selectionCount(), 1);
    EXPECT_EQ(single->getSelection(chosen, true), 1);
    EXPECT_EQ(chosen.at(0), 2);
    EXPECT_EQ(single->addToSelection(1), 0) << "only in multiple-selection lists";

    EXPECT_TRUE(multiple->isMultiSelect());
    EXPECT_EQ(multiple->addToSelection(3), 1);
    EXPECT_EQ(multiple->addToSelection(1), 1);
    EXPECT_EQ(multiple->selectionCount(), 2);
    EXPECT_EQ(multiple->getSelection(chosen, true), 2);
    EXPECT_EQ(chosen.at(0), 1);
    EXPECT_EQ(chosen.at(1), 3);
    multiple->deselectAll();
    EXPECT_EQ(multiple->selectionCount(), 0);
}

TEST_F(ListFixture, AnInactiveOwnerDrawnListShowsItsSelectionGreyAndNeverSaves)
{
    item(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY, 210, IntRect(10, 10, 200, 150));
    int chosen = 0;
    auto* list = new OwnerDrawListBox(host, 210, &chosen);
    for (const char* t : {"Galvanised", "Stainless", "Aluminium"})
        list->addString(t);
    list->select(1, false);
    list->update();
    PumpMessages(20);
    const IntPoint at = besideText(*list, 1);
    EXPECT_EQ(pixelOf(list->handle(), at.x, at.y).value, SystemColour(COLOR_HIGHLIGHT).value);
    EXPECT_EQ(list->setInactive(true), 0);
    list->update();
    PumpMessages(20);
    EXPECT_EQ(pixelOf(list->handle(), at.x, at.y).value, Colour(192, 192, 192).value) << "light grey";
    EXPECT_STREQ(list->itemText(1).c_str(), "Stainless");
    EXPECT_EQ(list->save(), 1);
    EXPECT_EQ(chosen, 0) << "inactive: nothing saved";
    list->setInactive(false);
    list->save();
    EXPECT_EQ(chosen, 1);
}

// Items carry their data: 20 may not be chosen, 30 is red.
struct GaugeList : StyledListBox {
    using StyledListBox::StyledListBox;
    int itemStyle(ItemStyle& style, intptr_t data) override
    {
        if (data == 20)
            style.selectable = 0;
        if (data == 30)
            style.textColour = Colour(255, 0, 0);
        return 1;
    }
};

TEST_F(ListFixture, AStyledListBindsDataAndNeverPaintsAnUnselectableItemSelected)
{
    item(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY, 211, IntRect(10, 10, 200, 150));
    int gauge = 20;
    auto* list = new GaugeList(host, 211, &gauge);
    list->addItem("Ten", 10);
    list->addItem("Twenty", 20);
    list->addItem("Thirty", 30);
    list->load();
    ASSERT_EQ(list->currentIndex(), 1) << "the item carrying 20";
    list->update();
    PumpMessages(20);
    const IntPoint at = besideText(*list, 1);
    const Colour shown = pixelOf(list->handle(), at.x, at.y);
    EXPECT_NE(shown.value, SystemColour(COLOR_HIGHLIGHT).value) << "never painted as selected";
    EXPECT_EQ(shown.value, SystemColour(COLOR_BTNFACE).value) << "but as disabled";

    gauge = 99;
    list->load();
    EXPECT_EQ(list->currentIndex(), -1) << "no item carries 99";
    EXPECT_EQ(list->save(), 1);
    EXPECT_EQ(gauge, 99) << "nothing selected: the variable stays";
    list->select(2, false);
    list->save();
    EXPECT_EQ(gauge, 30) << "the selected item's data";
}

struct ItemNotices {
    std::vector<CellNotice> seen;
    int onNotice(WindowMessage& m)
    {
        seen.push_back(*reinterpret_cast<CellNotice*>(m.lParam));
        return 0;
    }
};

TEST_F(ListFixture, ADoubleClickEditsAColourAndOnlyAChosenOneIsReported)
{
    item(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY, 212, IntRect(10, 10, 200, 150));
    int current = 0;
    Colour cut(255, 0, 0), mark(0, 160, 0);
    auto* list = new ColourListBox(host, 212, &current);
    list->addItem("Cut", reinterpret_cast<intptr_t>(&cut));
    list->addItem("Mark", reinterpret_cast<intptr_t>(&mark));
    list->addItem("None", 0);
    ItemNotices notices;
    list->addHandler(&notices, &ItemNotices::onNotice, MsgItemNotice);
    list->update();
    PumpMessages(20);
    EXPECT_EQ(list->colour(2).value, 0u) << "no variable: black";
    EXPECT_EQ(list->setColour(2, Colour(1, 2, 3)), 0);

    auto doubleClick = [&](int index) {
        const IntPoint at = list->clientToScreen(besideText(*list, index));
        SendMouse(0, at);
        for (int i = 0; i < 2; ++i) {
            SendMouse(MOUSEEVENTF_LEFTDOWN, at);
            SendMouse(MOUSEEVENTF_LEFTUP, at);
        }
    };
    int dialogs = 0;
    ModalScript cancel;
    cancel.then([&] {
        HWND dialog = FindThreadWindow("#32770");
        if (!dialog)
            return false;
        ++dialogs;
        ClickItem(dialog, IDCANCEL);
        return true;
    });
    cancel.start();
    doubleClick(0);
    PumpFor(400);
    cancel.stop();
    EXPECT_EQ(dialogs, 1) << "the double click opened the colour dialog";
    EXPECT_TRUE(notices.seen.empty()) << "cancelled: no notice";
    EXPECT_EQ(cut.value, Colour(255, 0, 0).value);

    ModalScript choose;
    choose.then([&] {
        HWND dialog = FindThreadWindow("#32770");
        if (!dialog)
            return false;
        SetDlgItemInt(dialog, 706, 0, FALSE);
        SetDlgItemInt(dialog, 707, 0, FALSE);
        SetDlgItemInt(dialog, 708, 255, FALSE);
        SendMessageA(dialog, WM_COMMAND, IDOK, reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
        return true;
    });
    choose.start();
    doubleClick(1);
    PumpFor(400);
    choose.stop();
    ASSERT_EQ(notices.seen.size(), 1u);
    EXPECT_EQ(notices.seen[0].column, 0);
    EXPECT_EQ(notices.seen[0].row, 1);
    EXPECT_EQ(notices.seen[0].value, static_cast<intptr_t>(Colour(0, 0, 255).value));
    EXPECT_EQ(mark.value, Colour(0, 0, 255).value);
    EXPECT_EQ(list->colour(1).value, Colour(0, 0, 255).value);
}

} // namespace
