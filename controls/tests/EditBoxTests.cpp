// Edit controls on a host window: typed text vetted as it changes (refused keys restored with a beep),
// the warning colours of an out-of-range value, Enter in single- and multi-line fields, line ends on load
// and save, and the spin arrows.

#include "ControlHost.h"

#include "controls/EditBox.h"
#include "framework/Dialog.h"
#include "framework/GdiObject.h"
#include "framework/LayoutRule.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<std::pair<unsigned, unsigned>> beeps;
void countBeep(unsigned frequency, unsigned ms)
{
    beeps.emplace_back(frequency, ms);
}

struct EditFixture : ::testing::Test {
    void SetUp() override
    {
        ControlHostApp();
        previous = SetBeepHandler(&countBeep);
        beeps.clear();
        host = new ControlHost();
    }
    void TearDown() override
    {
        delete host;
        SetBeepHandler(previous);
        PumpMessages(5);
    }
    LayoutRule* at(int row) { return LayoutRule::constructWithRect(IntRect(10, 10 + 30 * row, 210, 32 + 30 * row)); }
    static std::string textOf(EditBox* edit) { return edit->text().c_str(); }

    // What the keyboard does: the character goes to the focused edit.
    static void type(EditBox* edit, char c)
    {
        SendMessageA(edit->handle(), WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(c)), 1);
        PumpMessages(5);
    }

    ControlHost* host = nullptr;
    BeepHandler previous = nullptr;
};

TEST_F(EditFixture, AKeyThatAnIntEditRefusesIsTakenBackWithTheCaretWhereItWas)
{
    int value = 12;
    auto* edit = new IntEdit(host, at(0), WS_VISIBLE | WS_TABSTOP, 10, &value);
    ASSERT_EQ(textOf(edit), "12");
    edit->setFocus();
    edit->setSelection(2, 2);
    type(edit, 'a');
    EXPECT_EQ(textOf(edit), "12");
    EXPECT_EQ(edit->selection().start, 2);
    EXPECT_EQ(edit->selection().end, 2);
    ASSERT_EQ(beeps.size(), 1u);
    EXPECT_EQ(beeps[0], (std::pair<unsigned, unsigned>(300, 300)));

    // In the middle too: the caret goes back before the refused character.
    edit->setSelection(1, 1);
    type(edit, 'x');
    EXPECT_EQ(textOf(edit), "12");
    EXPECT_EQ(edit->selection().start, 1);

    type(edit, '5');
    EXPECT_EQ(textOf(edit), "152");
    EXPECT_EQ(beeps.size(), 2u) << "an accepted key does not beep";
}

TEST_F(EditFixture, NumberTextsAreVettedAsTheyChange)
{
    struct Case {
        bool number;   // NumberEdit, else IntEdit
        const char* set;
        const char* shown;
        bool beeps;
    };
    const Case cases[] = {
        {false, "-", "-", false},        // a sign alone while typing
        {false, "+40", "+40", false},
        {false, "4-0", "7", true},       // refused: the last accepted text comes back
        {false, "", "0", false},         // cleared: 0, selected so that the next digit replaces it
        {true, "2.5", "2.5", false},
        {true, "2.5.1", "7", true},
        {true, "", "0", false},
    };
    for (const Case& c : cases) {
        beeps.clear();
        int i = 7;
        double d = 7;
        EditBox* edit = c.number ? static_cast<EditBox*>(new NumberEdit(host, at(1), WS_VISIBLE, 11, &d, 1, 0))
                                 : static_cast<EditBox*>(new IntEdit(host, at(1), WS_VISIBLE, 11, &i));
        edit->setText(String(c.set));
        PumpMessages(5);
        EXPECT_EQ(textOf(edit), c.shown) << c.set;
        EXPECT_EQ(!beeps.empty(), c.beeps) << c.set;
        if (*c.set == 0) {
            EXPECT_EQ(edit->selection().start, 0);
            EXPECT_EQ(edit->selection().end, 1) << "the 0 is selected";
        }
        delete edit;
    }
}

TEST_F(EditFixture, AnOutOfRangeValueIsPaintedYellowOnDarkRedUnlessItCannotBeEdited)
{
    int value = 25;
    auto* edit = new IntEdit(host, at(0), WS_VISIBLE, 12, &value, 1, 10);
    HDC dc = CreateCompatibleDC(nullptr);
    WindowMessage colour(host->handle(), reinterpret_cast<LPARAM>(edit->handle()), reinterpret_cast<WPARAM>(dc),
                         WM_CTLCOLOREDIT);
    Brush* brush = edit->ctlColor(colour);
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(brush->colour.value, Colour(128, 0, 0).value);
    EXPECT_EQ(GetTextColor(dc), RGB(255, 255, 0));
    EXPECT_EQ(GetBkColor(dc), RGB(128, 0, 0));

    edit->setReadOnly(true);
    EXPECT_EQ(edit->ctlColor(colour), nullptr);
    edit->setReadOnly(false);
    edit->enable(false);
    EXPECT_EQ(edit->ctlColor(colour), nullptr);
    edit->enable(true);
    edit->setText(String("5"));
    EXPECT_EQ(edit->ctlColor(colour), nullptr) << "in range";

    int unranged = 500;
    auto* free = new IntEdit(host, at(1), WS_VISIBLE, 13, &unranged, 0, 0);
    EXPECT_EQ(free->validate(), 1) << "minimum and maximum 0 mean no range, not 0 to 0";
    DeleteDC(dc);
}

TEST_F(EditFixture, EnterBreaksTheLineOnlyInAMultiLineField)
{
    auto* single = new EditBox(host, at(0), WS_VISIBLE, 14);
    single->setText(String("ab"));
    single->setSelection(2, 2);
    type(single, '\r');
    EXPECT_EQ(textOf(single), "ab");
    EXPECT_TRUE(beeps.empty());

    auto* multi = new EditBox(host, LayoutRule::constructWithRect(IntRect(10, 60, 210, 140)),
                              WS_VISIBLE | ES_MULTILINE | ES_WANTRETURN, 15);
    multi->setText(String("ab"));
    multi->setSelection(2, 2);
    type(multi, '\r');
    type(multi, 'c');
    EXPECT_EQ(textOf(multi), "ab\r\nc");
}

TEST_F(EditFixture, BareLineFeedsLoadAsLineBreaksAndSaveBack)
{
    String note("first\nsecond\r\nthird");
    auto* multi = new EditBox(host, LayoutRule::constructWithRect(IntRect(10, 10, 210, 110)),
                              WS_VISIBLE | ES_MULTILINE, 16, &note);
    EXPECT_EQ(textOf(multi), "first\r\nsecond\r\nthird");
    EXPECT_EQ(SendMessageA(multi->handle(), EM_GETLINECOUNT, 0, 0), 3);
    note = "";
    EXPECT_EQ(multi->save(), 1);
    EXPECT_STREQ(note.c_str(), "first\nsecond\nthird");
}

TEST_F(EditFixture, SpinArrowsStepWithinTheRangeButNeverBlockAnOutOfRangeValue)
{
    struct Case {
        int start;
        bool up;
        const char* shown;
    };
    const Case cases[] = {
        {7, true, "7"},    // 12 would leave 0 to 10
        {7, false, "2"},
        {50, false, "45"}, // already outside: stepping goes on
        {3, true, "8"},
    };
    for (const Case& c : cases) {
        int value = c.start;
        auto* spin = new SpinEdit(host, at(0), WS_VISIBLE, 17, &value, 0, 10, 5);
        SendMessageA(spin->handle(), WM_VSCROLL, c.up ? SB_LINEUP : SB_LINEDOWN, 0);
        EXPECT_EQ(textOf(spin), c.shown) << c.start << (c.up ? " up" : " down");
        EXPECT_EQ(GetScrollPos(spin->handle(), SB_VERT), 1) << "the arrows rest in the middle";
        delete spin;
    }
    int locked = 7;
    auto* readOnly = new SpinEdit(host, at(0), WS_VISIBLE | ES_READONLY, 18, &locked, 0, 10, 1);
    SendMessageA(readOnly->handle(), WM_VSCROLL, SB_LINEUP, 0);
    EXPECT_EQ(textOf(readOnly), "7");
}

TEST_F(EditFixture, SetIntValueAddsToTheShownNumber)
{
    int value = 40;
    auto* edit = new IntEdit(host, at(0), WS_VISIBLE, 19, &value, 0, 0, "%03i");
    edit->setIntValue(2, true);
    EXPECT_EQ(textOf(edit), "042");
    double length = 1.5;
    auto* number = new NumberEdit(host, at(1), WS_VISIBLE, 20, &length, 1, 2);
    number->setIntValue(2, true);
    EXPECT_EQ(textOf(number), "3.5");
    EXPECT_EQ(FindEditChild(host->handle()), edit->handle());
}

} // namespace
