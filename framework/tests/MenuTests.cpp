// Menus: resource menus shown in the dictionary's words with distinct mnemonics per level, runs of
// generated items replaced in place, popup menus that answer 0 on Escape and go once closed, and
// owner-drawn items painted from the drawing records their owner window receives.

#include "PixelTools.h"
#include "TestWindows.h"
#include "framework/tests/ModalScript.h"

#include "framework/GdiObject.h"
#include "framework/Menu.h"
#include "framework/MessageBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

// Reads one item as the tests compare it: "-" for a separator, otherwise the stored text with its
// '&' marks still in place. Text past 255 characters is cut by the buffer.
std::string itemText(HMENU menu, int position)
{
    MENUITEMINFOA info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE;
    // TRUE makes the second argument a position; with FALSE it would be looked up as a command id.
    GetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &info);
    if (info.fType & MFT_SEPARATOR)
        return "-";
    char text[256] = {};
    GetMenuStringA(menu, static_cast<UINT>(position), text, sizeof(text), MF_BYPOSITION);
    return text;
}

// Covers one level only: an item that opens a submenu contributes its own title, and its children
// are read by passing the submenu's handle.
Texts textsOf(HMENU menu)
{
    Texts out;
    for (int i = 0; i < GetMenuItemCount(menu); ++i)
        out.push_back(itemText(menu, i));
    return out;
}

// The text as shown: a single '&' marks the next letter, "&&" is one ampersand.
std::string shown(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Skipping the '&' and copying what follows handles both forms: "&Nothing" gives
        // "Nothing", "b&&c" gives "b&c". The bound keeps a lone '&' at the very end as an ordinary
        // character.
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        out += text[i];
    }
    return out;
}

Texts shownTexts(HMENU menu)
{
    Texts out;
    for (const std::string& t : textsOf(menu))
        out.push_back(shown(t));
    return out;
}

// The letters marked on one level, upper case; '?' for a text without a mark.
std::string mnemonics(HMENU menu)
{
    std::string out;
    for (const std::string& t : textsOf(menu)) {
        // Separators carry no text, so they must not add a '?' that would read as an unmarked
        // item.
        if (t == "-")
            continue;
        char mark = '?';
        // Stops one short of the end, so t[i + 1] exists and a trailing '&' marks nothing. An
        // empty text skips the loop and yields '?'.
        for (size_t i = 0; i + 1 < t.size(); ++i) {
            if (t[i] == '&' && t[i + 1] == '&') {
                // Steps over the second half of "&&"; otherwise "b&&c" would be reported as
                // marking C.
                ++i;
            } else if (t[i] == '&') {
                // The cast to unsigned char matters for accented letters: toupper is undefined for
                // negative values other than EOF.
                mark = static_cast<char>(toupper(static_cast<unsigned char>(t[i + 1])));
                break;
            }
        }
        out += mark;
    }
    return out;
}

// No letter marked twice ('?', no mark, aside).
bool distinct(std::string marks)
{
    marks.erase(std::remove(marks.begin(), marks.end(), '?'), marks.end());
    // A set drops repeats, so "SWS" gives 2 letters against 3 marks and fails. The marks are
    // passed by value, so erasing leaves the caller's string alone.
    return std::set<char>(marks.begin(), marks.end()).size() == marks.size();
}

bool isEnabled(HMENU menu, int id)
{
    // GetMenuState answers -1, all bits set, for an id it cannot find, so a missing item reads as
    // not enabled. MF_BYCOMMAND also searches the submenus.
    return !(GetMenuState(menu, static_cast<UINT>(id), MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED));
}

TEST(MenuResource, ShowsTheDictionaryTextsWithDistinctMnemonicsPerLevel)
{
    TestApp();
    // The dictionary has to be open before the menu is built, because construction already puts
    // its words into the items.
    OpenTestDictionary();
    Menu* menu = Menu::constructFromResource(ResourceRef(9100), nullptr);
    ASSERT_NE(menu->handle(), nullptr);
    EXPECT_EQ(menu->id(), 9100);

    EXPECT_EQ(shownTexts(menu->handle()), (Texts{"Save", "Warning"}));
    HMENU file = menu->submenuAt(0);
    EXPECT_EQ(shownTexts(file), (Texts{"OK", "Cancel", "None", "Nothing", "-", "Unknown"}));
    // The separator takes position 4, which puts the "Unknown" submenu at 5.
    EXPECT_EQ(shownTexts(GetSubMenu(file, 5)), (Texts{"Warning", "None"}));

    // Each level has marks of its own: "None" may take N in the submenu, not beside "&Nothing".
    EXPECT_EQ(itemText(file, 3), "&Nothing") << "a text with its own mnemonic keeps it";
    // "&None" would collide with "&Nothing" on the same level, so this item has to use another
    // letter.
    EXPECT_NE(itemText(file, 2), "&None");
    for (HMENU level : {menu->handle(), file, GetSubMenu(file, 5)}) {
        EXPECT_TRUE(distinct(mnemonics(level))) << mnemonics(level);
        // distinct() ignores '?', so a level with unmarked texts would pass it; this second check
        // rules that out.
        EXPECT_EQ(mnemonics(level).find('?'), std::string::npos) << mnemonics(level) << ": every text is marked";
    }
    // Beside "Warning" alone the letter N is free, so the same word is marked at its first letter
    // here.
    EXPECT_EQ(itemText(GetSubMenu(file, 5), 1), "&None");

    EXPECT_EQ(menu->translate(), 0) << "a translated menu has nothing left to change";
    delete menu;
}

TEST(MenuReplaceItems, GeneratedRunsAreReplacedInPlace)
{
    TestApp();
    Menu* bar = Menu::constructNew(-1, nullptr);
    Menu* file = Menu::constructPopup(-1, nullptr);
    file->appendText("Open", 10);
    // Id 500 is where the replaceable run starts. "Open" and "Exit" have ids outside the run and
    // must keep their places around it.
    file->appendText("(none)", 500);
    file->appendText("Exit", 11);
    bar->appendSubmenu(file, "File");

    struct Case {
        const char* what;
        std::vector<const char*> texts; // "" is an empty entry
        // The most texts the run may hold, and so the size of its id range: with 4, the ids are
        // 500 to 503.
        int count;
        bool enabled;
        // Counts the texts placed, not separators or the placeholder: "text, empty, text" fills
        // three positions but answers 2.
        int answer;
        Texts expected;
    };
    // The cases share one menu, so each replaces what the one before it left, including going from
    // a placeholder back to real entries.
    const Case cases[] = {
        {"text, empty, text", {"C:/a.bxj", "", "C:/b&c.bxj"}, 4, true, 2,
         {"Open", "C:/a.bxj", "-", "C:/b&c.bxj", "Exit"}},
        {"a trailing empty entry", {"C:/x.bxj", ""}, 4, true, 1, {"Open", "C:/x.bxj", "Exit"}},
        {"at most count texts", {"1", "2", "3"}, 2, false, 2, {"Open", "1", "2", "Exit"}},
        {"an empty list", {}, 4, true, 0, {"Open", "(empty)", "Exit"}},
        {"only empty entries", {"", ""}, 4, true, 0, {"Open", "(empty)", "Exit"}},
        {"two empty entries in a row", {"a", "", "", "b"}, 4, true, 2, {"Open", "a", "-", "b", "Exit"}},
    };
    for (const Case& c : cases) {
        DynPtrArray<String> texts;
        for (const char* t : c.texts)
            texts.insertAt(new String(t), -1);
        // Called on the bar although the run sits in its submenu, so the search for id 500 has to
        // descend.
        EXPECT_EQ(bar->replaceItems(500, c.count, &texts, "(empty)", c.enabled), c.answer) << c.what;
        // Since shown() drops a single '&', "C:/b&c.bxj" matches only if the stored text has that
        // ampersand doubled.
        EXPECT_EQ(shownTexts(file->handle()), c.expected) << c.what;
        EXPECT_TRUE(distinct(mnemonics(file->handle()))) << c.what << ": " << mnemonics(file->handle());
        if (c.answer == 0) {
            // The placeholder keeps id 500, which is how the next case finds the run again.
            EXPECT_FALSE(isEnabled(file->handle(), 500)) << c.what << ": the placeholder is disabled";
        } else {
            EXPECT_EQ(file->positionOf(500), 1) << c.what;
            // Ids run on across separators. In the first case 500 is at position 1, the separator
            // at 2 and 501 at 3, which is 5 - 2, just before "Exit".
            EXPECT_EQ(file->positionOf(500 + c.answer - 1), static_cast<int>(c.expected.size()) - 2) << c.what;
            EXPECT_EQ(isEnabled(file->handle(), 500), c.enabled) << c.what;
        }
        // Frees the strings allocated for this case before the list itself goes out of scope.
        texts.deleteAllObjects();
    }
    DynPtrArray<String> none;
    EXPECT_EQ(bar->replaceItems(777, 4, &none, "(empty)", true), 0) << "an id in no submenu";
    // The submenu was attached with appendSubmenu and is not deleted separately.
    delete bar;
}

// A popup that says when it is deleted.
class WatchedPopup : public PopupMenu {
public:
    // The flag is written from the destructor through this pointer, so it must outlive the popup.
    WatchedPopup(Window* owner, bool* deletedFlag) : PopupMenu(owner, IntPoint(200, 200)), deleted(deletedFlag)
    {
        appendText("First", 1);
        appendText("Second", 2);
    }
    ~WatchedPopup() override { *deleted = true; }
    bool* deleted;
};

// Posts keys to the open menu once it shows; the steps answer true when done.
ModalScript::Step pressWhenOpen(std::vector<int> keys)
{
    // Captures the keys by copy, because the step runs after this function and its parameter are
    // gone.
    return [keys] {
        // "#32768" is the window class Windows gives its menus. Until such a window exists the
        // step answers false and no key is posted.
        HWND menu = FindThreadWindow("#32768");
        if (!menu)
            return false;
        for (int key : keys)
            PostKey(menu, key);
        return true;
    };
}

TEST(PopupMenu, TrackAnswersTheChosenCommandAndZeroWhenEscapeCancels)
{
    TestWindow owner;
    owner.create();
    bool deleted = false;
    // Lives on the stack, so the application must not delete it; the checks after the loop confirm
    // that.
    WatchedPopup popup(&owner, &deleted);
    struct Case {
        std::vector<int> keys;
        int answer;
    };
    // The first Down selects "First", the second "Second", and Return chooses id 2.
    for (const Case& c : {Case{{VK_DOWN, VK_DOWN, VK_RETURN}, 2}, Case{{VK_ESCAPE}, 0}}) {
        ModalScript script;
        script.then(pressWhenOpen(c.keys));
        // Must come before track(), which does not return until the menu closes; nothing after it
        // could press the keys.
        script.start();
        EXPECT_EQ(popup.track(true, 0), c.answer);
        EXPECT_TRUE(script.finished());
        EXPECT_EQ(popup.isIdle(), 1);
    }
    EXPECT_EQ(TestApp()->currentPopup(), nullptr) << "a popup that returns its command stays the caller's";
    EXPECT_FALSE(deleted);
}

TEST(PopupMenu, APopupStillTrackedIsParkedAndDeletedOnceItsTrackingEnded)
{
    TestWindow owner;
    owner.create();
    Application* app = TestApp();
    bool firstDeleted = false, secondDeleted = false;
    auto* first = new WatchedPopup(&owner, &firstDeleted);
    auto* second = new WatchedPopup(&owner, &secondDeleted);
    // Starts at -1 so that a step that never ran cannot be taken for a count of 0.
    int parkedWhileOpen = -1;
    bool firstAliveWhileOpen = false;
    ModalScript script;
    script.then([&] {
        if (!FindThreadWindow("#32768"))
            return false;
        // Another popup handed over while the first is open: the first cannot go yet.
        app->setCurrentPopup(second);
        parkedWhileOpen = app->parkedPopupCount();
        firstAliveWhileOpen = !firstDeleted;
        return true;
    });
    // Escape is a step of its own, so the popup is still being tracked when the second one is
    // handed over.
    script.then(pressWhenOpen({VK_ESCAPE}));
    script.start();
    // With false the popup is left to the application, unlike the previous test, so neither popup
    // is deleted here by hand.
    first->track(false, 0);
    EXPECT_EQ(parkedWhileOpen, 1);
    EXPECT_TRUE(firstAliveWhileOpen);
    EXPECT_EQ(app->currentPopup(), second);

    // Only the parked popup goes; the second is still the current one and stays.
    app->deleteClosedPopups();
    EXPECT_TRUE(firstDeleted) << "tracking over: the parked popup goes";
    EXPECT_EQ(app->parkedPopupCount(), 0);
    EXPECT_FALSE(secondDeleted);
    app->setCurrentPopup(nullptr);
    EXPECT_TRUE(secondDeleted) << "a current popup whose tracking ended goes when replaced";
}

// Owner-drawn items: drawing records sent to the owner window reach the painter through dispatch.
struct OwnerDrawFixture : ::testing::Test {
    // The colours all differ, so a pixel's value tells which role painted it. The constant Menu
    // hides the class of that name inside the fixture, hence ::Menu below.
    static constexpr COLORREF Menu = RGB(230, 230, 200), Grey = RGB(120, 120, 120), Emboss = RGB(250, 250, 250),
                              Highlight = RGB(0, 0, 160), HighlightText = RGB(255, 255, 0), MenuText = RGB(0, 0, 0);
    SystemColours colours{{COLOR_MENU, Menu},           {COLOR_GRAYTEXT, Grey},
                          {COLOR_BTNHIGHLIGHT, Emboss}, {COLOR_HIGHLIGHT, Highlight},
                          {COLOR_HIGHLIGHTTEXT, HighlightText}, {COLOR_MENUTEXT, MenuText}};
    TestWindow owner;
    ::Menu* menu = nullptr;

    void SetUp() override
    {
        owner.create();
        // The owner is required: a menu without one refuses owner-drawn items.
        menu = ::Menu::constructPopup(-1, &owner);
    }
    // Runs before the fixture's members are destroyed, so the menu goes while its owner still
    // exists.
    void TearDown() override { delete menu; }

    // Fetches the item data by command id. The owner's dispatch needs it to recognise an item, so
    // it is copied into each record; an unknown id gives 0.
    ULONG_PTR dataOf(int id)
    {
        MENUITEMINFOA info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_DATA;
        GetMenuItemInfoA(menu->handle(), static_cast<UINT>(id), FALSE, &info);
        return info.dwItemData;
    }

    // The item drawn by the owner's dispatch into the canvas; answers the dispatch's result.
    LRESULT drawItem(PixelCanvas& canvas, int id, UINT state)
    {
        // Wipes the previous drawing with a colour no check looks for, so leftover pixels cannot
        // satisfy a later expectation.
        canvas.fill(RGB(1, 2, 3));
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_MENU;
        item.itemID = static_cast<UINT>(id);
        item.itemAction = ODA_DRAWENTIRE;
        item.itemState = state;
        // For menu items this field carries the menu handle, not a window.
        item.hwndItem = reinterpret_cast<HWND>(menu->handle());
        item.hDC = canvas.dc;
        item.rcItem = RECT{0, 0, canvas.width, canvas.height};
        item.itemData = dataOf(id);
        // Sending rather than posting means the painting is done on return, while the local record
        // is still valid.
        return SendMessageA(owner.handle(), WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
    }

    static int countOf(const PixelCanvas& canvas, COLORREF colour)
    {
        int n = 0;
        for (int y = 0; y < canvas.height; ++y)
            for (int x = 0; x < canvas.width; ++x)
                n += canvas.at(x, y) == colour;
        return n;
    }
};

TEST_F(OwnerDrawFixture, AGreyedItemIsEmbossedAndASelectedGreyedOneIsWhiteOnTheHighlight)
{
    ASSERT_EQ(menu->appendOwnerDraw(new OwnerDrawMenuItem(Colour(255, 0, 0), "Mitre\tCtrl+M"), 301), 1);
    PixelCanvas canvas(160, 22);

    ASSERT_EQ(drawItem(canvas, 301, ODS_GRAYED), 1);
    EXPECT_EQ(canvas.at(0, 0), Menu) << "the background";
    EXPECT_GT(countOf(canvas, RGB(255, 0, 0)), 20) << "the colour swatch";
    int grey = 0, emboss = 0;
    // Both loops start at 1 so that the neighbour above and to the left is inside the canvas.
    for (int y = 1; y < canvas.height; ++y) {
        for (int x = 1; x < canvas.width; ++x) {
            grey += canvas.at(x, y) == Grey;
            if (canvas.at(x, y) == Emboss) {
                ++emboss;
                // The highlight lies one pixel below and right of the text it embosses.
                EXPECT_EQ(canvas.at(x - 1, y - 1), Grey) << x << "," << y;
            }
        }
    }
    EXPECT_GT(grey, 20);
    EXPECT_GT(emboss, 10);
    // The shortcut text ends 2 pixels left of the inner right edge.
    int rightmostText = 0;
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x)
            if (canvas.at(x, y) == Grey)
                rightmostText = std::max(rightmostText, x);
    // On a canvas 160 wide this is 156: last column 159, less 1 for the border and 2 for the gap.
    // The next check allows 2 pixels less, down to 154.
    EXPECT_LE(rightmostText, canvas.width - 1 - 1 - 2);
    EXPECT_GE(rightmostText, canvas.width - 1 - 1 - 2 - 2);

    ASSERT_EQ(drawItem(canvas, 301, ODS_GRAYED | ODS_SELECTED), 1);
    EXPECT_EQ(canvas.at(0, 0), Highlight);
    EXPECT_GT(countOf(canvas, RGB(255, 255, 255)), 20) << "white text";
    EXPECT_EQ(countOf(canvas, HighlightText), 0) << "not the highlight text colour";

    ASSERT_EQ(drawItem(canvas, 301, ODS_SELECTED), 1);
    EXPECT_GT(countOf(canvas, HighlightText), 20) << "a selected item that is not greyed";

    // A checked colour is framed once more, a pixel outside its swatch.
    ASSERT_EQ(drawItem(canvas, 301, 0), 1);
    // Column 0 at half height lies outside the swatch, so it shows background until the check
    // frame covers it.
    EXPECT_EQ(canvas.at(0, canvas.height / 2), Menu);
    ASSERT_EQ(drawItem(canvas, 301, ODS_CHECKED), 1);
    EXPECT_EQ(canvas.at(0, canvas.height / 2), MenuText);
}

TEST_F(OwnerDrawFixture, ACheckedPlainItemShowsTheCheckBitmapAndMeasuringFollowsTheText)
{
    const char* text = "Seam\tF5";
    ASSERT_EQ(menu->appendOwnerDraw(new MenuItemPainter(text), 302), 1);
    PixelCanvas canvas(120, 22);
    ASSERT_EQ(drawItem(canvas, 302, ODS_CHECKED), 1);
    // Bitmap 1009 at the inner corner: a grey frame around a white box.
    EXPECT_EQ(canvas.at(1, 1), RGB(128, 128, 128));
    EXPECT_EQ(canvas.at(3, 2), RGB(255, 255, 255));
    ASSERT_EQ(drawItem(canvas, 302, 0), 1);
    EXPECT_EQ(canvas.at(3, 2), Menu) << "no mark when not checked";

    MEASUREITEMSTRUCT measure{};
    measure.CtlType = ODT_MENU;
    measure.itemID = 302;
    measure.itemData = dataOf(302);
    ASSERT_EQ(SendMessageA(owner.handle(), WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure)), 1);
    // The expected size is measured independently, on a fresh display context with its default
    // font and with the tab left in the text.
    HDC display = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    SIZE extent{};
    GetTextExtentPoint32A(display, text, static_cast<int>(strlen(text)), &extent);
    DeleteDC(display);
    EXPECT_EQ(static_cast<int>(measure.itemWidth), extent.cx + GetSystemMetrics(SM_CXMENUCHECK) + 6);
    // The taller of text and check mark plus 2, then 2 more: text 16 high and a mark 15 high give
    // 17 + 2 = 19.
    EXPECT_EQ(static_cast<int>(measure.itemHeight),
              std::max<int>(extent.cy, GetSystemMetrics(SM_CYMENUCHECK) + 2) + 2);

    // Records of items that are not this menu's are left alone.
    measure.itemData = 12345;
    EXPECT_EQ(SendMessageA(owner.handle(), WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure)), 0);
}

TEST(OwnerDrawMenu, AMenuWithoutOwnerRefusesWithAWarning)
{
    TestApp();
    String capture;
    // Collects the warning in a string, so the test can read it and no message box waits for an
    // answer.
    SetUnattended(true, &capture);
    ::Menu* menu = ::Menu::constructPopup(-1, nullptr);
    EXPECT_EQ(menu->appendOwnerDraw(new MenuItemPainter("x"), 1), 0);
    EXPECT_EQ(menu->itemCount(), 0);
    EXPECT_NE(std::string(capture.c_str()).find("OwnerDraw menu item's menu must know its owner"), std::string::npos);
    // Detaches the capture string before it goes out of scope; unattended mode stays on.
    SetUnattended(true, nullptr);
    delete menu;
}

} // namespace
