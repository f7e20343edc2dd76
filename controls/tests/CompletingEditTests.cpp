// The completing edits on real windows: the suggestions a typed beginning lists and a restricted edit's
// refusal; the field list placed at the screen's edge, hidden while the top-level window moves, a choice
// taken into a new field, closed by Escape and by its "<" button, and never taking the activation.

#include "RealInput.h"

#include "controls/AutoCompleteEdit.h"
#include "controls/Button.h"
#include "controls/ListBox.h"
#include "controls/Panel.h"
#include "controls/SuggestEdit.h"
#include "framework/Application.h"
#include "framework/tests/ModalScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

void typeText(HWND edit, const char* text)
{
    // VkKeyScanA returns the key code in the low byte and the shift state in the high one. Only
    // the key code is kept, and the character itself is passed beside it.
    for (const char* c = text; *c; ++c)
        TypeKey(edit, VkKeyScanA(*c) & 0xFF, *c);
    PumpMessages(10);
}

struct CompletingEditFixture : HostedControlTest {
    LayoutRule* at(int left, int top, int right, int bottom)
    {
        return LayoutRule::constructWithRect(IntRect(left, top, right, bottom));
    }
    // The edit takes the keyboard focus in an active host; false when another program holds the display.
    bool focus(EditBox& edit)
    {
        // Activation comes first, because a window of an inactive program cannot hold the keyboard
        // focus. The result is read only after pumping, when the changes have been handled, and
        // the tests stop when it is false.
        SetForegroundWindow(edit.topLevelWindow()->handle());
        PumpMessages(20);
        edit.setFocus(false);
        PumpMessages(20);
        return HoldsActivation() && GetFocus() == edit.handle();
    }
};

TEST_F(CompletingEditFixture, TypedLettersListTheSuggestionsTheyBegin)
{
    String chosen;
    const std::vector<String> names{"Alpha", "alphabet", "Beta"};
    auto* edit = new SuggestEdit(host, at(10, 10, 200, 32), WS_VISIBLE | WS_TABSTOP, 301, &chosen, &names);
    EXPECT_TRUE(edit->commonPrefix().isEmpty()) << "Alpha and Beta share nothing";
    SuggestEdit pair(host, at(10, 40, 200, 62), WS_VISIBLE, 302, nullptr, nullptr);
    // "ALPHA" equals "Alpha" without regard to case and the empty text is dropped, so two of the
    // four are added.
    EXPECT_EQ(pair.addSuggestions({"Alpha", "alphabet", "ALPHA", ""}), 2) << "each text once, none empty";
    EXPECT_STREQ(pair.commonPrefix().c_str(), "Alpha") << "spelled as the first suggestion";

    ASSERT_TRUE(focus(*edit));
    typeText(edit->handle(), "al");
    EXPECT_EQ(ListTexts(*edit->completionList()), (std::vector<std::string>{"Alpha", "alphabet"}));
    EXPECT_TRUE(edit->isListShown());
    Screenshot("suggest-edit");

    // Down moves the list's choice, which replaces the whole text.
    TypeKey(edit->handle(), VK_DOWN);
    PumpMessages(10);
    EXPECT_STREQ(edit->text().c_str(), "alphabet");
    edit->save();
    EXPECT_STREQ(chosen.c_str(), "alphabet");
}

TEST_F(CompletingEditFixture, ARestrictedEditTakesOnlyBeginningsOfItsSuggestions)
{
    const std::vector<String> gauges{"Galvanised", "Stainless"};
    auto* edit = new SuggestEdit(host, at(10, 10, 200, 32), WS_VISIBLE, 303, nullptr, &gauges);
    edit->setRestrict(true);
    auto* open = new SuggestEdit(host, at(10, 40, 200, 62), WS_VISIBLE, 304, nullptr, nullptr);
    open->setRestrict(true);
    ASSERT_TRUE(focus(*edit));
    typeText(edit->handle(), "st");
    // "stx" begins neither suggestion, so the text must fall back to "st" and the list must still
    // show the match for it.
    typeText(edit->handle(), "x");
    EXPECT_STREQ(edit->text().c_str(), "st") << "the refused letter goes";
    // Start and end are both 2: the caret stands behind the kept letters with nothing selected, so
    // the next letter is added and does not replace them.
    const TextSelection caret = edit->selection();
    EXPECT_EQ(caret.start, 2);
    EXPECT_EQ(caret.end, 2);
    EXPECT_EQ(ListTexts(*edit->completionList()), (std::vector<std::string>{"Stainless"}));

    ASSERT_TRUE(focus(*open));
    // Restriction is on here too, but with an empty list every letter would be refused if the rule
    // still applied.
    typeText(open->handle(), "x1");
    EXPECT_STREQ(open->text().c_str(), "x1") << "without suggestions anything goes";
}

// A condition such as "Width > 100": a column, an operator, then free text.
void addConditionFields(AutoCompleteEdit& edit)
{
    // The long third name is there for its width: it is the widest item, from which the test at
    // the screen's edge works out the width of the list.
    edit.addField(1, {"Width", "Length", "Depth of the connecting collar"}, 0, true);
    edit.addField(2, {"=", "<", ">"}, 0, false);
}

TEST_F(CompletingEditFixture, AChoiceForANewFieldFollowsABlankAndTheListNeverTakesTheActivation)
{
    auto* edit = new AutoCompleteEdit(host, at(10, 10, 380, 32), WS_VISIBLE, 305, nullptr, false);
    addConditionFields(*edit);
    ASSERT_TRUE(focus(*edit));
    edit->setText(String("Width"));
    edit->setSelection(5, 5);
    // A released key makes the edit look at its caret again. The lParam is that of a real release:
    // a repeat count of 1, with bits 30 and 31 set for a key that was down and is now going up.
    SendMessageA(edit->handle(), WM_KEYUP, VK_END, LPARAM(0xC0000001u));
    ASSERT_TRUE(edit->isListShown());
    EXPECT_EQ(edit->shownFieldId(), 2) << "the whole column name typed: the operator comes next";
    EXPECT_EQ(ListTexts(*edit->completionList()), (std::vector<std::string>{"=", "<", ">"}));
    // The operator starts behind "Width", so its list must stand clearly to the right of the
    // edit's own left edge.
    EXPECT_GT(ScreenRect(edit->popupPanel()->handle()).left, ScreenRect(edit->handle()).left + 10)
        << "the list stands under the field";

    // A real click on "<" in the list: the blank comes first, and the host stays the active window.
    ListBox* list = edit->completionList();
    RECT row{};
    // The row's rectangle is in the list's client coordinates, which is also what the click takes.
    // Row 1 is "<".
    SendMessageA(list->handle(), LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row));
    ClickAt(list->handle(), row.left + 5, (row.top + row.bottom) / 2);
    EXPECT_STREQ(edit->text().c_str(), "Width <");
    // A click normally activates the window under it. The popup must avoid that, or the host would
    // lose its active title bar and the edit its focus at each choice.
    EXPECT_EQ(GetActiveWindow(), host->handle());
    EXPECT_EQ(GetFocus(), edit->handle());

    // Escape closes the list; the next key opens it again; the "<" button closes it too.
    edit->setSelection(0, 0);
    // With the caret at 0 the field is the column again, so the list must change from the
    // operators to the first definition.
    SendMessageA(edit->handle(), WM_KEYUP, VK_HOME, LPARAM(0xC0000001u));
    ASSERT_TRUE(edit->isListShown());
    EXPECT_EQ(edit->shownFieldId(), 1);
    Screenshot("auto-complete-edit");
    TypeKey(edit->handle(), VK_ESCAPE);
    EXPECT_FALSE(edit->isListShown());
    // Only the release is sent, so the caret stays where it was, and the same list comes back
    // after Escape.
    SendMessageA(edit->handle(), WM_KEYUP, VK_RIGHT, LPARAM(0xC0000001u));
    ASSERT_TRUE(edit->isListShown());
    PushButton* closer = edit->closeButton();
    ASSERT_NE(closer, nullptr);
    ClickAt(closer->handle(), 4, 4);
    EXPECT_FALSE(edit->isListShown());
    EXPECT_EQ(GetActiveWindow(), host->handle());
}

TEST_F(CompletingEditFixture, TheListMovesLeftAtTheScreensEdgeAndHidesWhileTheWindowMoves)
{
    const IntRect work = WorkArea();
    // A second host, 250 pixels wide and 10 short of the work area's edge. It lives on the stack
    // and goes at the end of the test, apart from the fixture's own host.
    ControlHost nearEdge(IntRect(work.right - 260, 100, work.right - 10, 200));
    auto* edit = new AutoCompleteEdit(&nearEdge, at(10, 10, 240, 32), WS_VISIBLE, 306, nullptr, true);
    addConditionFields(*edit);
    ASSERT_TRUE(focus(*edit));
    edit->setText(String("Width > Length"));
    // Position 12 is inside "Length", which is the third field, index 2. With two definitions in
    // turn, that index comes round to the first one.
    edit->setSelection(12, 12);
    SendMessageA(edit->handle(), WM_KEYUP, VK_LEFT, LPARAM(0xC0000001u));
    ASSERT_TRUE(edit->isListShown());
    EXPECT_EQ(edit->shownFieldId(), 1) << "repeating: the third field uses the first definition";

    const IntRect popup = ScreenRect(edit->popupPanel()->handle());
    EXPECT_EQ(popup.right, work.right) << "moved left by what passed the edge, not cut off";
    // The sum repeats the control's own: the widest item with the scroll thumb's width and 8
    // pixels, then both borders and 20 more. A change to the control's margins must be made here
    // as well.
    const int needed = edit->completionList()->widestItem() + GetSystemMetrics(SM_CXHTHUMB) + 8 +
                       2 * GetSystemMetrics(SM_CXBORDER) + 20;
    EXPECT_EQ(popup.width(), needed) << "as wide as the longest candidate needs, no wider";

    // Windows sends this when the user starts to drag or size a window. Sending it by hand, with
    // its counterpart below, plays a move without the mouse.
    SendMessageA(nearEdge.handle(), WM_ENTERSIZEMOVE, 0, 0);
    EXPECT_FALSE(edit->isListShown()) << "hidden while the window moves";
    SendMessageA(nearEdge.handle(), WM_SIZE, 0, MAKELPARAM(250, 100));
    EXPECT_FALSE(edit->isListShown()) << "and while it is sized";
    // No key is sent after the move, so the edit must remember by itself that its list was open.
    SendMessageA(nearEdge.handle(), WM_EXITSIZEMOVE, 0, 0);
    EXPECT_TRUE(edit->isListShown()) << "back when the move ends";
}

} // namespace
