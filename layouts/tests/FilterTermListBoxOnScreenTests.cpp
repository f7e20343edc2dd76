// The filter term list on the test display: headings and terms where they were put, the term behind a
// line, heading lines painted as headings, and the context menu from a real right click.

#include "controls/tests/ControlHost.h"
#include "controls/tests/RealInput.h"
#include "database/FilterTerm.h"
#include "foundation/Dictionary.h"
#include "foundation/tests/TestKit.h"
#include "framework/GdiObject.h"
#include "framework/Menu.h"
#include "framework/tests/ModalScript.h"
#include "layouts/FilterTermListBox.h"
#include "layouts/tests/ReportKit.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

using namespace reportkit;

namespace {

// Ties the two halves together: the host creates the list box under this id, and FilterTermListBox
// is then constructed with the same one.
enum : int { FilterListId = 4705 };

// Starts each test with five lines: heading 0 (Items), terms 1 and 2 (Name, Number), heading 3
// (Parts) and term 4 (Group). The tests address lines by these indexes, so a change in SetUp
// shifts their expectations.
class FilterTermListOnScreen : public OnScreenReportFixture {
protected:
    void SetUp() override
    {
        OnScreenReportFixture::SetUp();
        host = new ControlHost(IntRect(40, 40, 440, 340));
        // The control must exist before the FilterTermListBox is made for its id. LBS_HASSTRINGS
        // makes an owner-drawn list box keep its strings, which it otherwise would not.
        host->addItem("LISTBOX", "", LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | WS_BORDER | WS_VSCROLL,
                      FilterListId, IntRect(10, 10, 250, 260));
        list = new FilterTermListBox(host, FilterListId, nullptr);
        // Items: Name, Number; Parts: Group.
        EXPECT_EQ(list->insertHeading("Items", -1), 0);
        EXPECT_EQ(list->insertTerm(&name, -1), 1);
        EXPECT_EQ(list->insertTerm(&number, -1), 2);
        EXPECT_EQ(list->insertHeading("Parts", 3), 3) << "at the count";
        EXPECT_EQ(list->insertTerm(&group, 40), 4) << "past the end appends and says where";
        PumpMessages(20);
    }
    // The host goes, and the list with it, while the terms still exist, because they are members
    // of the fixture.
    void TearDown() override
    {
        SendMouse(0, IntPoint(2, 2));
        delete host;
        OnScreenReportFixture::TearDown();
    }
    // The point is in the list's client coordinates, as LB_GETITEMRECT gives them; real mouse
    // input needs it converted to the screen first.
    IntPoint lineCentre(int index) const
    {
        RECT r;
        SendMessageA(list->handle(), LB_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&r));
        return IntPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    // Below the last line, inside the list.
    IntPoint belowTheEnd() const
    {
        // 60 pixels under the last line's centre stays within the list because the fixture has so
        // few lines; many more would push the point out of it.
        const IntPoint last = lineCentre(list->count() - 1);
        return IntPoint(last.x, last.y + 60);
    }
    // GetMenuState returns -1 for an id the menu lacks, which has both bits set, so a missing
    // entry reads as grey too.
    static bool Grey(HMENU menu, int id)
    {
        return (GetMenuState(menu, UINT(id), MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)) != 0;
    }

    // The lines refer to these objects by address: termAt is expected to return the very pointer
    // that was inserted, not an equal term.
    FilterTerm name{NameField}, number{NumberField}, group{GroupField};
    ControlHost* host = nullptr;
    FilterTermListBox* list = nullptr; // the host's child
};

TEST_F(FilterTermListOnScreen, LinesCarryTheirTermsAndHeadingsNone)
{
    EXPECT_EQ(list->count(), 5);
    EXPECT_STREQ(list->itemText(1).c_str(), "Name");
    EXPECT_STREQ(list->itemText(4).c_str(), "Group");
    EXPECT_EQ(list->termAt(1), &name);
    EXPECT_EQ(list->termAt(4), &group);
    for (int index : {0, 3, -1, 5, 99})
        EXPECT_EQ(list->termAt(index), nullptr) << index;
    // The same term may stand on two lines: number is now behind both 2 and 5.
    EXPECT_EQ(list->insertTerm(&number, -1), 5) << "appended at -1";
    EXPECT_EQ(list->termAt(5), &number);
    EXPECT_EQ(list->insertHeading("First", 0), 0);
    EXPECT_EQ(list->termAt(2), &name) << "the lines below moved down";

    // A term without a field of the registry is named as unknown; one with a caption by it.
    FilterTerm unknown(9999), captioned(NameField);
    captioned.caption = "Duct name";
    EXPECT_STREQ(list->itemText(list->insertTerm(&unknown, -1)).c_str(), TheDictionary().text(251));
    // Guards the comparison above, which would also pass if the dictionary text and the line were
    // both empty.
    EXPECT_STRNE(TheDictionary().text(251), "");
    EXPECT_STREQ(list->itemText(list->insertTerm(&captioned, -1)).c_str(), "Duct name");
}

TEST_F(FilterTermListOnScreen, HeadingLinesArePaintedInTheButtonFaceAndTermsIndented)
{
    // A selected line would be painted in the selection colours, so the selection is cleared and
    // the list repainted before pixels are read.
    list->deselectAll();
    list->update();
    PumpMessages(20);
    RECT r;
    SendMessageA(list->handle(), LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
    // Sampled 4 pixels in from the right edge at mid-height, clear of the short text at the left,
    // so that the background is what gets compared.
    const Colour heading = PixelOf(list->handle(), r.right - 4, (r.top + r.bottom) / 2);
    EXPECT_EQ(heading.value, SystemColour(COLOR_BTNFACE).value);
    SendMessageA(list->handle(), LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
    const Colour term = PixelOf(list->handle(), r.right - 4, (r.top + r.bottom) / 2);
    EXPECT_EQ(term.value, SystemColour(COLOR_WINDOW).value);

    ItemStyle style;
    // The item is identified by the term's address. The style indents it one step and sets no
    // background, which leaves the window colour found above.
    list->itemStyle(style, reinterpret_cast<intptr_t>(&name));
    EXPECT_EQ(style.indent, 1);
    EXPECT_FALSE(ItemStyle::isSet(style.backColour));
}

// Copy is open on a heading line only, and paste only when a partner is set, wherever the click
// falls. Rename and delete stay open in all the cases.
TEST_F(FilterTermListOnScreen, TheMenuGreysCopyOffHeadingsAndPasteWithoutPartner)
{
    struct Case {
        const char* where;
        int line;      // -1: below the last line
        bool partner;
        bool copyGrey, pasteGrey;
    } cases[] = {
        {"a heading, no partner", 0, false, false, true},
        {"a term", 1, false, true, true},
        {"below the end", -1, false, true, true},
        {"a heading with a partner", 3, true, false, false},
        {"below the end with a partner", -1, true, true, false},
    };
    for (const Case& c : cases) {
        list->setPartner(c.partner ? host : nullptr);
        list->select(2, false);
        const int heard = host->commands;
        PopupMenu menu(list, IntPoint());
        const IntPoint at = c.line >= 0 ? lineCentre(c.line) : belowTheEnd();
        // The return value is the line under the point, or -1 below the last one, the same
        // convention the table uses.
        EXPECT_EQ(list->prepareMenu(menu, at), c.line) << c.where;
        EXPECT_EQ(list->currentIndex(), c.line >= 0 ? c.line : 2) << c.where;
        EXPECT_EQ(host->commands, heard + (c.line >= 0 ? 1 : 0)) << c.where << ": the parent hears a choice";
        EXPECT_EQ(GetMenuItemCount(menu.handle()), 4) << c.where;
        EXPECT_EQ(int(GetMenuItemID(menu.handle(), 0)), int(FilterTermListBox::MenuCopy));
        EXPECT_EQ(int(GetMenuItemID(menu.handle(), 3)), int(FilterTermListBox::MenuDelete));
        EXPECT_EQ(Grey(menu.handle(), FilterTermListBox::MenuCopy), c.copyGrey) << c.where;
        EXPECT_EQ(Grey(menu.handle(), FilterTermListBox::MenuPaste), c.pasteGrey) << c.where;
        EXPECT_FALSE(Grey(menu.handle(), FilterTermListBox::MenuRename)) << c.where;
        EXPECT_FALSE(Grey(menu.handle(), FilterTermListBox::MenuDelete)) << c.where;
    }
}

TEST_F(FilterTermListOnScreen, ARealRightClickBelowTheEndShowsTheMenuAndKeepsTheSelection)
{
    list->select(1, false);
    POINT screen{belowTheEnd().x, belowTheEnd().y};
    ClientToScreen(list->handle(), &screen);
    bool shown = false, copyGrey = false, pasteGrey = false;
    ModalScript script;
    // An open popup menu runs its own message loop, so the checks are made from a script that
    // works while the menu is up. Returning false means the menu is not there yet and the step is
    // to be tried again.
    script.then([&] {
        // #32768 is the window class Windows uses for popup menus.
        HWND popup = FindWindowA("#32768", nullptr);
        if (!popup || !IsWindowVisible(popup))
            return false;
        HMENU menu = reinterpret_cast<HMENU>(SendMessageA(popup, 0x01E1 /* MN_GETHMENU */, 0, 0));
        shown = menu != nullptr;
        copyGrey = Grey(menu, FilterTermListBox::MenuCopy);
        pasteGrey = Grey(menu, FilterTermListBox::MenuPaste);
        // Closes the menu once its state is read; its loop would otherwise go on waiting for a
        // choice.
        EndMenu();
        return true;
    });
    // Has to start before the click, since control may not come back here while the menu is open.
    script.start(40, 10000);
    // The pointer is moved and the move handled first, so that the button goes down over the empty
    // part of the list.
    SendMouseAt(0, screen);
    PumpMessages(10);
    SendMouseAt(MOUSEEVENTF_RIGHTDOWN, screen);
    SendMouseAt(MOUSEEVENTF_RIGHTUP, screen);
    // Gives up after ten seconds, so a menu that never comes fails the checks below instead of
    // hanging the test. The unsigned subtraction stays right when the tick count wraps.
    const DWORD start = GetTickCount();
    while (!script.finished() && GetTickCount() - start < 10000)
        PumpMessages(20);
    EXPECT_TRUE(shown) << "no menu came";
    EXPECT_TRUE(copyGrey);
    EXPECT_TRUE(pasteGrey);
    EXPECT_EQ(list->currentIndex(), 1);
}

} // namespace
