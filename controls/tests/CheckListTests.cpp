// Check lists and the date picker: toggling by the space bar and by a click in the box column (and not by
// one on the text), the single-mark list that keeps one item on, saving exactly the ticks shown, and the
// date picker's none text, Delete key and date or time parts.

#include "RealInput.h"

#include "controls/CheckListBox.h"
#include "controls/DateTimePicker.h"
#include "foundation/Dictionary.h"
#include "foundation/tests/TestKit.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <vector>

namespace {

struct Toggles {
    std::vector<CellNotice> seen;
    int onNotice(WindowMessage& m)
    {
        seen.push_back(*reinterpret_cast<CellNotice*>(m.lParam));
        return 0;
    }
};

// A client point in the item's box column, or right of its text.
POINT inBox(ListBox& list, int index)
{
    RECT r{};
    SendMessageA(list.handle(), LB_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&r));
    return POINT{r.left + 6, (r.top + r.bottom) / 2};
}

POINT onText(ListBox& list, int index)
{
    RECT r{};
    SendMessageA(list.handle(), LB_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&r));
    return POINT{r.left + 40, (r.top + r.bottom) / 2};
}

struct CheckFixture : HostedControlTest {
    void listItem(int id, const IntRect& r)
    {
        host->addItem("LISTBOX", "", LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | WS_BORDER | WS_VSCROLL, id,
                      r);
    }
    template <class List> void fill(List& list)
    {
        for (const char* t : {"Flanged ends", "Sealed seams", "Insulated"})
            list.addItem(t, 0);
    }
    std::vector<int> states(CheckListBox& list)
    {
        std::vector<int> out;
        for (int i = 0; i < list.count(); ++i)
            out.push_back(list.state(i));
        return out;
    }
    // A filled check list on a dialog item, its toggles recorded.
    CheckListBox* checkList(int id, int* ticks, Toggles& toggles)
    {
        listItem(id, IntRect(10, 10, 200, 120));
        auto* list = new CheckListBox(host, id, ticks);
        fill(*list);
        list->onToggle(&toggles, &Toggles::onNotice);
        return list;
    }
};

TEST_F(CheckFixture, TheSpaceBarTogglesTheCurrentItemOnlyWhenThereIsOne)
{
    int ticks[3] = {};
    Toggles toggles;
    CheckListBox* list = checkList(301, ticks, toggles);
    list->setFocus(false);

    // The character alone: the key itself would make the list's caret item current first.
    SendMessageA(list->handle(), WM_CHAR, ' ', 1);
    EXPECT_EQ(states(*list), (std::vector<int>{0, 0, 0})) << "no current item: nothing";
    EXPECT_TRUE(toggles.seen.empty());

    list->select(0, false);
    TypeKey(list->handle(), VK_SPACE, ' ');
    EXPECT_EQ(states(*list), (std::vector<int>{1, 0, 0}));
    TypeKey(list->handle(), VK_SPACE, ' ');
    EXPECT_EQ(states(*list), (std::vector<int>{0, 0, 0}));
    ASSERT_EQ(toggles.seen.size(), 2u);
    EXPECT_EQ(toggles.seen[0].row, 0);
    EXPECT_EQ(toggles.seen[0].value, 1);
    EXPECT_EQ(toggles.seen[1].value, 0);
}

TEST_F(CheckFixture, AClickOnTheTextSelectsAndOneInTheBoxTogglesOnce)
{
    int ticks[3] = {};
    Toggles toggles;
    CheckListBox* list = checkList(302, ticks, toggles);
    list->update();
    PumpMessages(20);

    POINT p = onText(*list, 1);
    ClickAt(list->handle(), p.x, p.y);
    EXPECT_EQ(list->currentIndex(), 1);
    EXPECT_EQ(states(*list), (std::vector<int>{0, 0, 0})) << "the text only selects";
    EXPECT_TRUE(toggles.seen.empty());

    p = inBox(*list, 2);
    ClickAt(list->handle(), p.x, p.y);
    EXPECT_EQ(list->currentIndex(), 2);
    EXPECT_EQ(states(*list), (std::vector<int>{0, 0, 1}));
    ASSERT_EQ(toggles.seen.size(), 1u) << "one notice per click";
    EXPECT_EQ(toggles.seen[0].row, 2);
    EXPECT_EQ(toggles.seen[0].value, 1);

    // Saving stores exactly the ticks shown; loading shows the array's.
    EXPECT_EQ(list->save(), 3);
    EXPECT_EQ((std::vector<int>{ticks[0], ticks[1], ticks[2]}), (std::vector<int>{0, 0, 1}));
    ticks[0] = 1;
    ticks[2] = 0;
    EXPECT_EQ(list->load(), 3);
    EXPECT_EQ(states(*list), (std::vector<int>{1, 0, 0}));
    Screenshot("check-list");
}

TEST_F(CheckFixture, SavingThreeTicksAfterTogglingTheMiddleOneStoresZeroOneZero)
{
    listItem(303, IntRect(10, 10, 200, 120));
    int ticks[3] = {7, 7, 7};
    auto* list = new CheckListBox(host, 303, ticks);
    EXPECT_EQ(list->save(), 0) << "no items: nothing written";
    EXPECT_EQ(ticks[0], 7);
    fill(*list);
    EXPECT_EQ(list->toggle(1), 1);
    list->toggle(5);
    EXPECT_EQ(list->save(), 3);
    EXPECT_EQ((std::vector<int>{ticks[0], ticks[1], ticks[2]}), (std::vector<int>{0, 1, 0}));

    CheckListBox unbound(host, -1, nullptr);
    EXPECT_EQ(unbound.save(), 0);
    EXPECT_EQ(unbound.load(), 0);
}

TEST_F(CheckFixture, ASingleCheckListKeepsOneItemOnWhereverTheUserClicks)
{
    listItem(304, IntRect(10, 10, 200, 120));
    int chosen = 2;
    auto* list = new SingleCheckListBox(host, 304, &chosen);
    fill(*list);
    list->load();
    EXPECT_EQ(states(*list), (std::vector<int>{0, 0, 1}));
    list->update();
    PumpMessages(20);

    POINT p = inBox(*list, 0);
    ClickAt(list->handle(), p.x, p.y);
    EXPECT_EQ(states(*list), (std::vector<int>{1, 0, 0})) << "the mark moves";
    ClickAt(list->handle(), p.x, p.y);
    EXPECT_EQ(states(*list), (std::vector<int>{1, 0, 0})) << "a second click leaves it on";
    list->save();
    EXPECT_EQ(chosen, 0);

    EXPECT_EQ(list->mark(9), 0) << "answers the previous mark";
    EXPECT_EQ(list->markedIndex(), -1);
    EXPECT_EQ(states(*list), (std::vector<int>{0, 0, 0}));
}

TEST_F(CheckFixture, ChangingAStateLeavesTheListsFocusAndEnablingAlone)
{
    listItem(305, IntRect(10, 10, 200, 120));
    int chosen = 0;
    auto* list = new SingleCheckListBox(host, 305, &chosen);
    fill(*list);
    SetForegroundWindow(host->handle());
    PumpMessages(20);
    list->setFocus(false);
    PumpMessages(20);
    ASSERT_EQ(GetFocus(), list->handle());

    list->mark(1);
    EXPECT_EQ(states(*list), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(GetFocus(), list->handle()) << "the mark moves, the focus stays";

    list->enable(false);
    chosen = 2;
    list->load();
    EXPECT_EQ(states(*list), (std::vector<int>{0, 0, 1}));
    EXPECT_FALSE(IsWindowEnabled(list->handle())) << "a disabled list stays disabled";
}

// ---- date picker

TEST(QuotedFormatLiteral, QuotesTheTextAndDoublesItsQuotes)
{
    const struct {
        const char* text;
        const char* format;
    } cases[] = {
        {"Kein Datum", "'Kein Datum'"},
        {"None", "'None'"},
        {"l'an", "'l''an'"},
        {"", "''"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(QuotedFormatLiteral(c.text).c_str(), c.format) << c.text;
}

TEST_F(CheckFixture, ADatePickerShowsItsNoneTextForNoDateAndAfterDelete)
{
    DateTime noDate;
    auto* picker = new DateTimePicker(host, LayoutRule::constructWithRect(IntRect(10, 10, 200, 34)), WS_VISIBLE, 310,
                                      &noDate);
    EXPECT_TRUE(picker->showsNone());
    EXPECT_STREQ(picker->noneText().c_str(), TheDictionary().text(38));
    EXPECT_EQ(picker->date(), DateTime());

    DateTime due = testkit::Date(2026, 3, 14, 9, 30, 0);
    auto* other = new DateTimePicker(host, LayoutRule::constructWithRect(IntRect(10, 40, 200, 64)), WS_VISIBLE, 311,
                                     &due);
    other->setNoneText("Kein Datum");
    EXPECT_FALSE(other->showsNone());
    EXPECT_EQ(other->date().dateKey(), due.dateKey());
    other->setFocus(false);
    TypeKey(other->handle(), VK_DELETE);
    EXPECT_TRUE(other->showsNone());
    EXPECT_EQ(other->save(), 1);
    EXPECT_FALSE(due.isDateValid()) << "a zero date part";
    EXPECT_EQ(due.hour, 9) << "the time part stays";
    EXPECT_EQ(due.minute, 30);
    Screenshot("date-picker-none-text");

    DateTimePicker unbound(host, -1, nullptr);
    EXPECT_EQ(unbound.save(), 0);
    EXPECT_EQ(unbound.date().isDateValid(), true) << "no window: the current time";
}

TEST_F(CheckFixture, ATimePickerShowsItsTimeOnTodayAndSavesOnlyTheTime)
{
    DateTime alarm = testkit::Date(0, 0, 0, 14, 45, 10);
    auto* picker = new DateTimePicker(host, LayoutRule::constructWithRect(IntRect(10, 10, 200, 34)),
                                      WS_VISIBLE | DTS_TIMEFORMAT, 312, &alarm);
    EXPECT_TRUE(picker->isTimePicker());
    EXPECT_FALSE(picker->showsNone());
    const DateTime shown = picker->date();
    const DateTime today(true);
    EXPECT_EQ(shown.dateKey(), today.dateKey());
    EXPECT_EQ(shown.hour, 14);
    EXPECT_EQ(shown.minute, 45);
    EXPECT_EQ(shown.second, 10);

    alarm = testkit::Date(2020, 1, 2, 8, 0, 0);
    picker->save();
    EXPECT_EQ(alarm.year, 2020) << "the date part stays the variable's";
    EXPECT_EQ(alarm.day, 2);
    EXPECT_EQ(alarm.hour, 14);
}

} // namespace
