// The choice edit: clicks step through the texts, Escape restores the bound value, a letter jumps to the
// next text starting with it, and nothing can be typed into it.

#include "MultiboxTestKit.h"

#include "controls/ChoiceEdit.h"

#include <gtest/gtest.h>

namespace {

// Every test gets its own host window. The tests delete only the host, never the edits that make()
// puts on it.
struct ChoiceFixture : ::testing::Test {
    void SetUp() override
    {
        ControlHostApp();
        host = new ControlHost(IntRect(60, 60, 360, 200));
    }
    void TearDown() override
    {
        // Takes the pointer out of the host's area, which starts at 60,60, so that it does not
        // rest over the window of the next test.
        SendMouse(0, IntPoint(2, 2));
        delete host;
    }
    ChoiceEdit* make(int* variable, std::initializer_list<const char*> texts)
    {
        auto* edit = new ChoiceEdit(host, LayoutRule::constructWithRect(IntRect(10, 10, 200, 34)), WS_VISIBLE, 220,
                                    variable);
        for (const char* t : texts)
            edit->addText(t);
        // Loading comes after the texts because the variable holds an index into them: 3 shows
        // "Nail" in the second test.
        edit->load();
        return edit;
    }
    ControlHost* host = nullptr;
};

TEST_F(ChoiceFixture, ClicksStepThroughTheTextsAndEscapeRestoresTheBoundValue)
{
    int answer = 0;
    ChoiceEdit* edit = make(&answer, {"Yes", "No"});
    EXPECT_EQ(WindowText(edit->handle()), "Yes");
    EXPECT_EQ(edit->selection().start, 0);
    EXPECT_EQ(edit->selection().end, 3) << "shown all selected";
    // The clicks and keys below are real input, which Windows gives to the active window, so
    // without activation the test has nothing to check.
    if (!Activate(*host))
        GTEST_SKIP() << "another program holds the keyboard";

    const IntPoint at = edit->clientToScreen(IntPoint(20, 8));
    auto click = [&] {
        SendMouse(0, at);
        SendMouse(MOUSEEVENTF_LEFTDOWN, at);
        SendMouse(MOUSEEVENTF_LEFTUP, at);
        PumpFor(60);
    };
    click();
    EXPECT_EQ(WindowText(edit->handle()), "No");
    // This click comes about 60 ms after the last, within the double-click time, so Windows
    // reports it as the second half of a double click.
    click();
    EXPECT_EQ(WindowText(edit->handle()), "No") << "a double click steps once, on its first release";
    // Waiting past the double-click time makes the next click a single one again, and it steps
    // from index 1 round to 0.
    PumpFor(static_cast<DWORD>(GetDoubleClickTime()) + 50);
    click();
    EXPECT_EQ(WindowText(edit->handle()), "Yes") << "and back";
    PumpFor(static_cast<DWORD>(GetDoubleClickTime()) + 50);
    click();
    EXPECT_EQ(WindowText(edit->handle()), "No");
    EXPECT_EQ(answer, 0) << "nothing saved yet";
    EXPECT_EQ(GetFocus(), edit->handle()) << "the pointer over the field gave it the focus";
    TypeKey(VK_ESCAPE);
    PumpFor(60);
    EXPECT_EQ(WindowText(edit->handle()), "Yes") << "Escape shows the bound value again";
    TypeKey(VK_SPACE);
    PumpFor(60);
    EXPECT_EQ(WindowText(edit->handle()), "No") << "the space bar steps";
    edit->save();
    EXPECT_EQ(answer, 1) << "saving stores the index shown";
}

TEST_F(ChoiceFixture, ALetterJumpsToTheNextTextStartingWithItAndTypesNothing)
{
    int fruit = 3;
    ChoiceEdit* edit = make(&fruit, {"Apple", "Nut", "Banana", "Nail", ""});
    ASSERT_EQ(WindowText(edit->handle()), "Nail");
    // The character is sent straight to the window, so this test needs neither activation nor
    // focus and never skips.
    auto type = [&](char c) { SendMessageA(edit->handle(), WM_CHAR, static_cast<WPARAM>(c), 1); };
    // The search begins after the current index 3, passes the empty text at 4 and "Apple" at 0,
    // and stops at "Nut", index 1.
    type('n');
    EXPECT_EQ(WindowText(edit->handle()), "Nut") << "the search wraps to the start";
    EXPECT_EQ(edit->currentChoice(), 1);
    // From index 1 the search passes "Banana" and reaches "Nail" at 3, so repeating a letter walks
    // through the texts that share it.
    type('N');
    EXPECT_EQ(WindowText(edit->handle()), "Nail") << "without regard to case";
    type('z');
    EXPECT_EQ(WindowText(edit->handle()), "Nail") << "no text starts with z: nothing changes";
    EXPECT_EQ(edit->currentChoice(), 3);
    type('a');
    EXPECT_EQ(WindowText(edit->handle()), "Apple");
    type(' ');
    EXPECT_EQ(WindowText(edit->handle()), "Nut");

    // Whatever reaches the field by other ways gives way to the text of the choice.
    SendMessageA(edit->handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Pear"));
    SendMessageA(edit->handle(), WM_COMMAND, 0, 0);
    SendMessageA(edit->handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("Plum"));
    EXPECT_EQ(WindowText(edit->handle()), "Nut");

    EXPECT_EQ(edit->select(9), 0);
    EXPECT_EQ(WindowText(edit->handle()), "") << "an index outside the texts shows nothing";
    EXPECT_EQ(edit->currentChoice(), -1);
    // The index is -1 here, so one step forward lands on 0.
    edit->next();
    EXPECT_EQ(WindowText(edit->handle()), "Apple") << "from nothing the first";
    EXPECT_EQ(edit->clear(), 0);
    EXPECT_EQ(edit->textCount(), 0);
    EXPECT_EQ(WindowText(edit->handle()), "");
}

} // namespace
