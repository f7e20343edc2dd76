// The drop-down list editor under real keys and clicks: the control's height and how far it drops, the
// popup's rows, groups folded on opening, group clicks that keep the popup open, Down on the closed
// control, Escape giving back the value from before opening, the shadow without menu animation, closing
// when the top-level window moves, destruction with the combo box's procedure set aside, and the
// pictures classic and themed.

#include "RealInput.h"

#include "controls/DropListEditor.h"
#include "controls/ReportListView.h"
#include "framework/LayoutRule.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int EditorId = 740;

struct DropListFixture : HostedControlTest {
    void SetUp() override
    {
        HostedControlTest::SetUp();
        SystemParametersInfoA(SPI_GETMENUANIMATION, 0, &savedAnimation, 0);
        SystemParametersInfoA(SPI_SETMENUANIMATION, 0, nullptr, 0);
    }
    void TearDown() override
    {
        SystemParametersInfoA(SPI_SETMENUANIMATION, 0, reinterpret_cast<void*>(intptr_t(savedAnimation)), 0);
        HostedControlTest::TearDown();
    }
    DropListEditor* make(const IntRect& r, bool collapsible)
    {
        auto* editor = new DropListEditor(host, LayoutRule::constructWithRect(r), WS_VISIBLE | WS_TABSTOP, EditorId,
                                          &value, collapsible);
        PumpMessages();
        return editor;
    }
    // Three groups of three records each; a record's data is 10 x group + its number.
    void fillGroups(DropListEditor* editor)
    {
        for (int g = 1; g <= 3; ++g) {
            editor->addGroup(("Kind " + std::to_string(g)).c_str(), g);
            for (int i = 0; i < 3; ++i)
                editor->addItem(("record " + std::to_string(10 * g + i)).c_str(), g, 10 * g + i);
        }
    }
    int notices() const { return host->commands; }
    void key(DropListEditor* editor, int virtualKey)
    {
        TypeKey(editor->handle(), virtualKey);
        PumpMessages(5);
    }
    IntRect popupRect(DropListEditor* editor)
    {
        RECT r{};
        GetWindowRect(editor->popupPanel()->handle(), &r);
        return IntRect(r.left, r.top, r.right, r.bottom);
    }
    int rowHeight(DropListEditor* editor) { return editor->listView()->geometry().rowHeight; }
    bool popupShown(DropListEditor* editor) { return IsWindowVisible(editor->popupPanel()->handle()) != 0; }

    int value = -1;
    BOOL savedAnimation = FALSE;
};

} // namespace

TEST_F(DropListFixture, TheRectangleSetsHeightAndDrop)
{
    struct Case {
        int givenHeight;
        bool tall;
    } cases[] = {{200, true}, {30, false}};
    for (const Case& c : cases) {
        DropListEditor* editor = make(IntRect(10, 10, 210, 10 + c.givenHeight), false);
        RECT r{};
        GetWindowRect(editor->handle(), &r);
        const int height = r.bottom - r.top;
        EXPECT_LT(height, 30);
        EXPECT_EQ(editor->dropHeight(), c.tall ? c.givenHeight - height : 10 * rowHeight(editor)) << c.givenHeight;
        delete editor;
    }
}

TEST_F(DropListFixture, PopupHeightFollowsTheRows)
{
    const int borders = 2 * GetSystemMetrics(SM_CYBORDER) + 2;
    DropListEditor* editor = make(IntRect(10, 10, 210, 300), false);
    for (int i = 0; i < 3; ++i)
        editor->addItem(("row " + std::to_string(i)).c_str(), -1, i);
    editor->open();
    PumpMessages();
    EXPECT_EQ(popupRect(editor).height(), 3 * rowHeight(editor) + borders);
    EXPECT_EQ(editor->listView()->geometry().pageRows(), 3);
    editor->close();

    DropListEditor* shortOne = make(IntRect(10, 60, 210, 80), false);
    for (int i = 0; i < 40; ++i)
        shortOne->addItem(("row " + std::to_string(i)).c_str(), -1, i);
    shortOne->open();
    PumpMessages();
    EXPECT_EQ(popupRect(shortOne).height(), 10 * rowHeight(shortOne) + borders);
    // The popup lies under the control, at least as wide as the widest row needs.
    RECT control{};
    GetWindowRect(shortOne->handle(), &control);
    EXPECT_EQ(popupRect(shortOne).top, control.bottom);
    EXPECT_GE(popupRect(shortOne).width(), shortOne->listWidth());
}

TEST_F(DropListFixture, OpeningFoldsOtherGroupsAndGroupClicksKeepItOpen)
{
    DropListEditor* editor = make(IntRect(10, 10, 210, 300), true);
    fillGroups(editor);
    editor->selectData(21, false);
    SetFocus(editor->handle());
    editor->open();
    PumpMessages();
    ReportListView* list = editor->listView();
    EXPECT_FALSE(list->findGroup(1)->expanded);
    EXPECT_TRUE(list->findGroup(2)->expanded);
    EXPECT_FALSE(list->findGroup(3)->expanded);
    EXPECT_EQ(list->visibleCount(), 6);

    const int kind3 = 8; // Kind 1, three records, Kind 2, three records, Kind 3
    ASSERT_TRUE(list->row(kind3)->isGroup());
    IntRect band = list->rowRect(kind3);
    ClickAt(list->handle(), 60, (band.top + band.bottom) / 2);
    EXPECT_TRUE(list->findGroup(3)->expanded);
    EXPECT_TRUE(editor->isOpen());
    EXPECT_TRUE(popupShown(editor));
    EXPECT_EQ(editor->selectedData(), 21);

    // A record row is the choice: it closes the popup and tells the parent once.
    const int before = notices();
    const int record31 = kind3 + 2;
    band = list->rowRect(record31);
    ClickAt(list->handle(), 60, (band.top + band.bottom) / 2);
    EXPECT_FALSE(editor->isOpen());
    EXPECT_FALSE(popupShown(editor));
    EXPECT_EQ(editor->selectedData(), 31);
    EXPECT_EQ(notices() - before, 1);
    EXPECT_EQ(HIWORD(host->lastCommand), CBN_SELCHANGE);
    EXPECT_EQ(host->lastCommandFrom, editor->handle());
    EXPECT_STREQ(editor->itemText(-1).c_str(), "record 31");
}

TEST_F(DropListFixture, DownOpensAndEscapeGivesBackTheValue)
{
    DropListEditor* editor = make(IntRect(10, 10, 210, 300), true);
    fillGroups(editor);
    value = 11;
    editor->load();
    EXPECT_EQ(editor->selectedData(), 11);
    SetFocus(editor->handle());

    int before = notices();
    key(editor, VK_DOWN);
    EXPECT_TRUE(editor->isOpen());
    EXPECT_EQ(editor->selectedData(), 12);
    EXPECT_EQ(notices() - before, 1);

    key(editor, VK_UP);
    key(editor, VK_UP);
    EXPECT_EQ(editor->selectedData(), 10);
    before = notices();
    key(editor, VK_ESCAPE);
    EXPECT_FALSE(editor->isOpen());
    EXPECT_EQ(editor->selectedData(), 12) << "the value from before this opening";
    EXPECT_EQ(notices() - before, 1);
    editor->save();
    EXPECT_EQ(value, 12);

    // Space toggles; a value no row carries selects nothing and leaves the variable alone.
    key(editor, VK_SPACE);
    EXPECT_TRUE(editor->isOpen());
    key(editor, VK_SPACE);
    EXPECT_FALSE(editor->isOpen());
    editor->selectData(99, false);
    EXPECT_EQ(editor->selectedData(), 12);
    EXPECT_STREQ(editor->itemText(99).c_str(), "");
}

TEST_F(DropListFixture, WithoutMenuAnimationTheShadowShowsAtOnce)
{
    DropListEditor* editor = make(IntRect(10, 10, 210, 200), false);
    for (int i = 0; i < 5; ++i)
        editor->addItem(("row " + std::to_string(i)).c_str(), -1, i);
    SetWindowPos(host->handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    editor->open();
    PumpMessages(50);
    ASSERT_TRUE(popupShown(editor));
    EXPECT_EQ(editor->popupPanel()->shadowSize(), 2);
    // The strip under the list is black at least in every other pixel, the diagonal hatch of a half-tone
    // shadow (what shows between is not the popup's to paint).
    const IntRect r = popupRect(editor);
    HDC screen = GetDC(nullptr);
    int black = 0;
    int total = 0;
    for (int y = r.bottom - 2; y < r.bottom; ++y)
        for (int x = r.left + 4; x < r.right - 4; ++x, ++total)
            black += GetPixel(screen, x, y) == RGB(0, 0, 0);
    ReleaseDC(nullptr, screen);
    EXPECT_GE(black, total / 2);
    Screenshot("drop-list-shadow");
}

TEST_F(DropListFixture, MovingTheTopLevelWindowClosesIt)
{
    DropListEditor* editor = make(IntRect(10, 10, 210, 200), false);
    editor->addItem("one", -1, 1);
    editor->open();
    PumpMessages();
    ASSERT_TRUE(editor->isOpen());
    SendMessageA(host->handle(), WM_ENTERSIZEMOVE, 0, 0);
    EXPECT_FALSE(editor->isOpen());
    EXPECT_FALSE(popupShown(editor));
    editor->open(); // refused while the move goes on
    EXPECT_FALSE(popupShown(editor));
    SendMessageA(host->handle(), WM_EXITSIZEMOVE, 0, 0);
    editor->close();
    editor->open();
    PumpMessages();
    EXPECT_TRUE(popupShown(editor));
}

TEST_F(DropListFixture, DestroyingTheControlsIsClean)
{
    DropListEditor* editor = make(IntRect(10, 10, 210, 200), true);
    fillGroups(editor);
    editor->open();
    PumpMessages();
    const HWND combo = editor->handle();
    const HWND popup = editor->popupPanel()->handle();
    const HWND list = editor->listView()->handle();
    delete editor;
    PumpMessages();
    EXPECT_FALSE(IsWindow(combo));
    EXPECT_FALSE(IsWindow(popup));
    EXPECT_FALSE(IsWindow(list));

    // The same through the host going away with an open editor inside.
    DropListEditor* inside = make(IntRect(10, 10, 210, 200), false);
    inside->addItem("one", -1, 1);
    inside->open();
    PumpMessages();
    const HWND insideCombo = inside->handle();
    delete host;
    host = new ControlHost(IntRect(40, 40, 440, 340));
    PumpMessages();
    EXPECT_FALSE(IsWindow(insideCombo));
}

TEST_F(DropListFixture, ClosedAndOpenClassicAndThemed)
{
    for (bool themed : {true, false}) {
        DropListEditor* editor = make(IntRect(20, 20, 220, 220), true);
        fillGroups(editor);
        editor->selectData(21, false);
        SetThemed(editor->handle(), themed);
        SetWindowPos(host->handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        SetFocus(editor->handle());
        editor->invalidate();
        Screenshot(themed ? "drop-list-themed-closed" : "drop-list-classic-closed");
        editor->open();
        Screenshot(themed ? "drop-list-themed-open" : "drop-list-classic-open");
        delete editor;
    }
}
