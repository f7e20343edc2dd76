// Buttons and statics on real windows: check states, radio groups, link clicks, flashing, owner-drawn push
// buttons painted classic and themed, and the picker buttons: image buttons squeezing, labelling and
// embossing their image, colour pickers outlining their swatch and opening their colour menu where it shows.

#include "ControlHost.h"

#include "controls/Button.h"
#include "controls/ColourPickerButton.h"
#include "controls/ImageButton.h"
#include "controls/StaticText.h"
#include "framework/Application.h"
#include "framework/Bitmap.h"
#include "framework/DrawContext.h"
#include "framework/ImageList.h"
#include "framework/Menu.h"
#include "framework/Timer.h"
#include "framework/tests/ModalScript.h"

#include <gtest/gtest.h>
#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Gives each test a host window of its own. The tests create their controls on it and mostly do
// not delete them themselves.
struct ButtonFixture : ::testing::Test {
    void SetUp() override { host = std::make_unique<ControlHost>(); }
    // The host goes first and the pumping comes after, so that messages left over from its
    // destruction are handled before the next test starts.
    void TearDown() override
    {
        host.reset();
        PumpMessages(5);
    }
    // Takes edges and not a size: at(10, 10, 110, 40) is a control of 100 by 30 pixels.
    LayoutRule* at(int left, int top, int right, int bottom)
    {
        return LayoutRule::constructWithRect(IntRect(left, top, right, bottom));
    }
    std::unique_ptr<ControlHost> host;
};

// Counts the calls of a click handler. Object and method together name the handler, so removing it
// takes the same pair as adding it.
struct Clicks {
    int count = 0;
    int onClick(WindowMessage&) { ++count; return 0; }
};

TEST_F(ButtonFixture, CheckBoxesHoldTwoOrThreeStates)
{
    // The two variables start with different values, so that the boxes can only show them by
    // loading them.
    int two = 1;
    int three = 0;
    auto* plain = new CheckBox(host.get(), at(10, 10, 150, 30), WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, "Plain", &two, 101);
    auto* triple = new CheckBox(host.get(), at(10, 40, 150, 60), WS_CHILD | WS_VISIBLE | BS_AUTO3STATE, "Triple", &three, 102);
    ASSERT_NE(plain->handle(), nullptr);
    EXPECT_EQ(plain->checkState(), 1) << "constructed boxes load their variable";
    EXPECT_EQ(plain->isThreeState(), 0);
    EXPECT_EQ(triple->isThreeState(), 1);

    plain->setCheck(-1);
    EXPECT_EQ(plain->checkState(), 0) << "a two-state box cannot be indeterminate";
    // The indeterminate state is -1 here, on the control and in the variable, while the Windows
    // check message uses 2 for it.
    triple->setCheck(-1);
    EXPECT_EQ(triple->checkState(), -1);
    // The variable still holds 0 up to this call, since setCheck changes only what the box shows.
    EXPECT_EQ(triple->save(), 1);
    EXPECT_EQ(three, -1);

    three = 1;
    triple->load();
    EXPECT_EQ(triple->checkState(), 1);

    // A user's click cycles the automatic box; saving stores what it shows.
    SendMessageA(plain->handle(), BM_CLICK, 0, 0);
    plain->save();
    EXPECT_EQ(two, 1);
}

TEST_F(ButtonFixture, RadioGroupsOverAnIdRangeInEitherOrder)
{
    for (int i = 0; i < 4; ++i)
        host->addItem("BUTTON", "r", BS_RADIOBUTTON | BS_NOTIFY, 7 + i, IntRect(10, 10 + 22 * i, 150, 30 + 22 * i));
    // The last two numbers are the ends of the id range, given upwards to one group and downwards
    // to the other.
    int forwardValue = 1, backwardValue = 2;
    auto* forward = new RadioGroup(host.get(), -1, 7, 10, &forwardValue);
    auto* backward = new RadioGroup(host.get(), -1, 10, 7, &backwardValue);
    for (RadioGroup* g : {forward, backward}) {
        ASSERT_EQ(g->count(), 4);
        for (int i = 0; i < 4; ++i) {
            ASSERT_NE(g->button(i), nullptr);
            // Index 0 is the lowest id in both groups, so the order in which the ends are given
            // does not turn the indexes round.
            EXPECT_EQ(g->button(i)->controlId(), 7 + i);
            EXPECT_NE(g->button(i)->handle(), nullptr);
        }
        EXPECT_EQ(g->button(4), nullptr);
        EXPECT_EQ(g->button(-1), nullptr);
    }
    // Both groups hold the same four windows; the last load wins what they show.
    EXPECT_EQ(backward->selection(), 2);
    // The value 2 comes from the second group, which was constructed last. The first group had
    // loaded 1 into the same windows.
    EXPECT_EQ(backward->button(2)->checkState(), 1);
}

TEST_F(ButtonFixture, RadioGroupsReportTheClickedIndex)
{
    // BS_RADIOBUTTON, unlike BS_AUTORADIOBUTTON, does not check itself when clicked. Any check
    // mark that moves in this test was therefore moved by the group.
    for (int i = 0; i < 3; ++i)
        host->addItem("BUTTON", "r", BS_RADIOBUTTON | BS_NOTIFY, 20 + i, IntRect(10, 10 + 22 * i, 150, 30 + 22 * i));
    int value = 5;
    auto* group = new RadioGroup(host.get(), -1, 20, 22, &value);
    EXPECT_EQ(group->selection(), -1) << "5 is out of range for three buttons";
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(group->button(i)->checkState(), 0);
    // Saving writes the selection and not the value once loaded, so an unusable 5 becomes -1 in
    // the variable.
    group->save();
    EXPECT_EQ(value, -1);

    Clicks clicks;
    group->onClick(&clicks, &Clicks::onClick);
    // BM_CLICK makes the button act as if the user had clicked it, so the parent gets the same
    // WM_COMMAND and the group learns of the click by the usual way.
    SendMessageA(group->button(2)->handle(), BM_CLICK, 0, 0);
    PumpMessages(5);
    EXPECT_EQ(group->selection(), 2);
    EXPECT_EQ(clicks.count, 1);
    EXPECT_EQ(group->button(2)->checkState(), 1);

    SendMessageA(group->button(0)->handle(), BM_CLICK, 0, 0);
    PumpMessages(5);
    EXPECT_EQ(group->selection(), 0);
    EXPECT_EQ(group->button(0)->checkState(), 1);
    EXPECT_EQ(group->button(2)->checkState(), 0) << "the group unchecks the old button";
    EXPECT_EQ(clicks.count, 2);

    // A focus notice of a BS_NOTIFY button is no click.
    SendMessageA(host->handle(), WM_COMMAND, MAKEWPARAM(21, BN_SETFOCUS),
                 reinterpret_cast<LPARAM>(group->button(1)->handle()));
    // Id 21 is index 1. A group that took every WM_COMMAND for a click would now have selection 1
    // and a third call of the handler.
    EXPECT_EQ(group->selection(), 0);
    EXPECT_EQ(clicks.count, 2);

    group->save();
    EXPECT_EQ(value, 0);
    value = 1;
    group->load();
    EXPECT_EQ(group->selection(), 1);
    // An index out of range answers 0 and also clears the selection, where the button chosen
    // before might be expected to stay.
    EXPECT_EQ(group->select(7), 0);
    EXPECT_EQ(group->selection(), -1);
    // Removing the handler ends only the notice. The click below still moves the selection from -1
    // to 1.
    group->removeOnClick(&clicks, &Clicks::onClick);
    SendMessageA(group->button(1)->handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(clicks.count, 2);
    EXPECT_EQ(group->selection(), 1);
}

TEST_F(ButtonFixture, RadioGroupOverListedButtons)
{
    DynPtrArray<RadioButton> list(false);
    for (int i = 0; i < 3; ++i)
        list.insertAt(new RadioButton(host.get(), at(10, 10 + 22 * i, 150, 30 + 22 * i), WS_CHILD | WS_VISIBLE, "r", 40 + i), -1);
    int value = 2;
    // This form takes the buttons themselves instead of an id range, and the index is the position
    // in the list: value 2 selects the third button, id 42.
    auto* group = new RadioGroup(host.get(), 0, 39, list, &value);
    EXPECT_EQ(group->handle(), nullptr) << "the listed form makes no window";
    EXPECT_EQ(group->count(), 3);
    EXPECT_EQ(group->selection(), 2);
    SendMessageA(list.at(1)->handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(group->selection(), 1);
    // Without a window of its own the group has to pass this on to its buttons, so the state is
    // read from a button's window.
    group->disableWindow();
    EXPECT_FALSE(IsWindowEnabled(list.at(0)->handle()));
    group->enableWindow();
    EXPECT_TRUE(IsWindowEnabled(list.at(0)->handle()));

    // An empty list gives a group that never selects.
    DynPtrArray<RadioButton> none(false);
    int other = 0;
    // The variable holds 0, which would be the first button, but with no buttons the selection has
    // to be -1. This group lives on the stack and is gone before TearDown resets the host.
    RadioGroup empty(host.get(), 0, 38, none, &other);
    EXPECT_EQ(empty.count(), 0);
    EXPECT_EQ(empty.selection(), -1);
}

TEST_F(ButtonFixture, LinkButtonsAnswerClicksOnTheirTextOnly)
{
    auto* link = new LinkButton(host.get(), at(10, 10, 310, 40), WS_CHILD | WS_VISIBLE, "Open", 55);
    ASSERT_NE(link->handle(), nullptr);
    EXPECT_TRUE(link->hasStyle(BS_OWNERDRAW));
    // The link is 300 by 30 pixels with its text in the middle. The first point meets the text,
    // while the second lies inside the window but beside the text.
    const LPARAM centre = MAKELPARAM(150, 15);
    const LPARAM corner = MAKELPARAM(2, 2);
    EXPECT_EQ(link->hitText(IntPoint(150, 15)), 1);
    EXPECT_EQ(link->hitText(IntPoint(2, 2)), 0);

    SendMessageA(link->handle(), WM_MOUSEMOVE, 0, corner);
    EXPECT_FALSE(link->isHover());
    // A press and release inside the window but off the text must send no command, where an
    // ordinary button would send one.
    SendMessageA(link->handle(), WM_LBUTTONDOWN, MK_LBUTTON, corner);
    SendMessageA(link->handle(), WM_LBUTTONUP, 0, corner);
    EXPECT_EQ(host->commands, 0);

    SendMessageA(link->handle(), WM_MOUSEMOVE, 0, centre);
    EXPECT_TRUE(link->isHover());
    // The link holds the mouse capture while it is hovered, so it also hears of moves outside its
    // window and can end the hover.
    EXPECT_EQ(GetCapture(), link->handle());
    SendMessageA(link->handle(), WM_LBUTTONDOWN, MK_LBUTTON, centre);
    SendMessageA(link->handle(), WM_LBUTTONUP, 0, centre);
    EXPECT_EQ(host->commands, 1);
    // The low word of the WPARAM is the control's id and the high word is the notification code.
    // BN_CLICKED is 0, so the whole value equals the id.
    EXPECT_EQ(host->lastCommand, static_cast<WPARAM>(55)) << "id 55, code 0";
    EXPECT_EQ(host->lastCommandFrom, link->handle());
    // The click ends the hover as well and gives the capture back. Otherwise later mouse input
    // would keep going to the link.
    EXPECT_FALSE(link->isHover());
    EXPECT_NE(GetCapture(), link->handle());

    // Disabled, the text is no link.
    link->disableWindow();
    // Windows gives a disabled window no mouse input, but SendMessage delivers the message all the
    // same, so this tests the link's own check.
    SendMessageA(link->handle(), WM_MOUSEMOVE, 0, centre);
    EXPECT_FALSE(link->isHover());
}

TEST_F(ButtonFixture, FlashingTogglesTheHighlightAndStopsClean)
{
    auto* button = new PushButton(host.get(), at(10, 10, 110, 40), WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, "Go", 60);
    Application* app = ControlHostApp();
    // With an interval of 0 the flash is due at every fireTimers call, so the test steps through
    // the phases by hand and without waiting. The highlight is on from the start, then goes off,
    // on and off.
    button->startFlash(0);
    EXPECT_TRUE(button->isHighlighted());
    EXPECT_TRUE(button->isFlashing());
    app->fireTimers();
    EXPECT_FALSE(button->isHighlighted());
    app->fireTimers();
    EXPECT_TRUE(button->isHighlighted());
    app->fireTimers();
    EXPECT_FALSE(button->isHighlighted());
    // A second start keeps the phase.
    button->startFlash(100000);
    EXPECT_FALSE(button->isHighlighted());
    app->fireTimers();
    EXPECT_FALSE(button->isHighlighted()) << "the new interval has not passed";
    // Going back to 0 makes the next round due at once. The phase was off and has been kept, so
    // that round switches the highlight on.
    button->startFlash(0);
    app->fireTimers();
    EXPECT_TRUE(button->isHighlighted());
    // Stopped while highlighted, the button must lose the highlight at once, and the timer round
    // below must not bring it back.
    button->stopFlash();
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_FALSE(button->isFlashing());
    app->fireTimers();
    EXPECT_FALSE(button->isHighlighted());
    // Stopping a button that no longer flashes is allowed.
    button->stopFlash();
}

// Weighted brightness from 0 to 255 in whole numbers. The weights add up to 1000, so white gives
// 255, and pure red gives 299 * 255 / 1000 = 76. The tests take anything under 60 for dark text,
// which leaves red out.
int luminance(uint32_t rgb)
{
    return static_cast<int>((299 * (rgb >> 16 & 0xFF) + 587 * (rgb >> 8 & 0xFF) + 114 * (rgb & 0xFF)) / 1000);
}

// Paints an owner-drawn button into a 32-bit memory bitmap through its drawItem.
struct Painting {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    // The memory belongs to the bitmap and goes with it. Each pixel is one 32-bit value with blue
    // in the lowest byte. The top byte carries no colour, so comparisons mask it out.
    uint32_t* bits = nullptr;
    int width, height;
    Painting(int w, int h) : width(w), height(h)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = w;
        // A negative height stores the top row first, so pixel (x, y) lies at y * width + x. Rows
        // of 32-bit pixels need no padding.
        info.bmiHeader.biHeight = -h;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        dc = CreateCompatibleDC(nullptr);
        void* data = nullptr;
        bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &data, nullptr, 0);
        bits = static_cast<uint32_t*>(data);
        // The DC's former bitmap is kept, because the new one has to be selected out again before
        // it can be deleted.
        old = SelectObject(dc, bitmap);
        // Everything starts black, so a spot that drawItem leaves out counts as dark in
        // darkestInside.
        RECT all{0, 0, w, h};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
    ~Painting()
    {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    // 0xRRGGBB
    uint32_t at(int x, int y) const { return bits[y * width + x] & 0xFFFFFF; }
    // Inside the frame (3 pixels in): the darkest luminance, and how many pixels differ from a colour.
    int darkestInside() const
    {
        // The starting value is also the answer when nothing lies inside the frame, which is so
        // for a width or height of 6 or less.
        int darkest = 255;
        for (int y = 3; y < height - 3; ++y)
            for (int x = 3; x < width - 3; ++x)
                darkest = std::min(darkest, luminance(at(x, y)));
        return darkest;
    }
    int differentFrom(uint32_t colour) const
    {
        int n = 0;
        for (int y = 3; y < height - 3; ++y)
            for (int x = 3; x < width - 3; ++x)
                n += at(x, y) != colour;
        return n;
    }
    // Fills in the record that the owner of a button gets with WM_DRAWITEM and passes it straight
    // to the control, so no window has to be painted. The rectangle is the whole bitmap, so the
    // bitmap's size decides the layout and should match the control's. Another type can be given
    // to offer a record that is not a button's.
    int draw(Control* control, unsigned state, unsigned type = ODT_BUTTON)
    {
        DRAWITEMSTRUCT d{};
        d.CtlType = type;
        d.CtlID = static_cast<unsigned>(control->controlId());
        d.itemState = state;
        d.hwndItem = control->handle();
        d.hDC = dc;
        d.rcItem = RECT{0, 0, width, height};
        return control->drawItem(&d);
    }
};

// A COLORREF keeps red in its lowest byte, while the bitmap keeps blue there. The bytes are
// swapped so that the result compares directly with Painting::at: 0x0000FF, red as a COLORREF,
// becomes 0xFF0000.
uint32_t rgbOf(int sysColour)
{
    const COLORREF c = GetSysColor(sysColour);
    return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

// Whether the button's window gets a visual style (what drawFrame asks).
bool themedNow(Window* window)
{
    DrawContext probe;
    // The answer is kept before the theme is closed again, so the probe leaves nothing open.
    const int open = probe.openTheme(window, "BUTTON");
    probe.closeTheme();
    return open != 0;
}

TEST_F(ButtonFixture, OwnerDrawnPushButtonsPaintClassicAndThemed)
{
    auto* button = new PushButton(host.get(), at(10, 10, 110, 40), WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, "Go", 61);
    Painting paint(100, 30);
    EXPECT_EQ(paint.draw(button, 0, ODT_LISTBOX), 0) << "records of other controls are not ours";

    // The exact colours below hold for the classic frame alone, so the visual style is switched
    // off first and the ASSERT makes sure of it.
    SetThemed(button->handle(), false);
    ASSERT_FALSE(themedNow(button));
    EXPECT_EQ(paint.draw(button, 0), 1);
    // The classic raised frame: light top-left edge, dark bottom-right edge, face inside.
    EXPECT_EQ(paint.at(0, 0), rgbOf(COLOR_BTNHIGHLIGHT));
    // The last pixel of the 100 by 30 bitmap, which is the outer corner at the bottom right.
    EXPECT_EQ(paint.at(99, 29), rgbOf(COLOR_3DDKSHADOW));
    EXPECT_EQ(paint.at(5, 5), rgbOf(COLOR_BTNFACE));
    EXPECT_LT(paint.darkestInside(), 60) << "the caption is drawn in the (black) text colour";
    EXPECT_GT(paint.differentFrom(rgbOf(COLOR_BTNFACE)), 20);

    // Highlighted (flashing): the content is filled with the highlight colour.
    button->startFlash(100000);
    // The interval is far longer than the test, so the button keeps the highlight it got from
    // startFlash while it is drawn.
    paint.draw(button, 0);
    EXPECT_EQ(paint.at(5, 5), rgbOf(COLOR_HIGHLIGHT));
    button->stopFlash();

    // Disabled: etched text in the highlight and shadow colours, nothing as dark as the text colour.
    paint.draw(button, ODS_DISABLED);
    EXPECT_GT(paint.differentFrom(rgbOf(COLOR_BTNFACE)), 20);
    // The shadow colour should be the darkest thing inside the frame. The 10 leaves a little room
    // below it.
    EXPECT_GE(paint.darkestInside(), luminance(rgbOf(COLOR_BTNSHADOW)) - 10);

    SetThemed(button->handle(), true);
    // Without a visual style there is no themed face to compare. The classic checks above have run
    // by then.
    if (!themedNow(button))
        GTEST_SKIP() << "no visual style in this prefix";
    std::vector<uint32_t> classic(paint.bits, paint.bits + 100 * 30);
    paint.draw(button, 0);
    paint.draw(button, 0);
    int differ = 0;
    // The raw values are compared here, so the top byte is masked on both sides.
    for (int i = 0; i < 100 * 30; ++i)
        differ += (paint.bits[i] & 0xFFFFFF) != (classic[i] & 0xFFFFFF);
    EXPECT_GT(differ, 100) << "the themed face is not the classic one";
    EXPECT_NE(paint.at(0, 0), rgbOf(COLOR_BTNHIGHLIGHT));
}

// The buttons as the user sees them, for a look at the screenshot (with SCREENSHOT_DIR set).
TEST_F(ButtonFixture, EveryKindOnOneWindow)
{
    // One variable for each check state, so the window shows all three side by side, and index 1
    // for the radio group, which selects the middle button.
    int unchecked = 0, checked = 1, indeterminate = -1, choice = 1;
    new StaticText(host.get(), at(10, 8, 380, 26), WS_CHILD | WS_VISIBLE, "Owner-drawn: themed, classic, flashing, disabled", 80);
    auto* themed = new PushButton(host.get(), at(10, 30, 95, 60), WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, "Themed", 81);
    auto* classic = new PushButton(host.get(), at(100, 30, 185, 60), WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, "Classic", 82);
    SetThemed(classic->handle(), false);
    auto* flashing = new PushButton(host.get(), at(190, 30, 275, 60), WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, "Flash", 83);
    // The long interval keeps the button highlighted through the pumping, so the picture does not
    // depend on timing.
    flashing->startFlash(100000);
    auto* disabled = new PushButton(host.get(), at(280, 30, 365, 60), WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, "Disabled", 84);
    disabled->disableWindow();
    new CheckBox(host.get(), at(10, 75, 130, 95), WS_CHILD | WS_VISIBLE | BS_AUTO3STATE, "Unchecked", &unchecked, 85);
    new CheckBox(host.get(), at(10, 100, 130, 120), WS_CHILD | WS_VISIBLE | BS_AUTO3STATE, "Checked", &checked, 86);
    new CheckBox(host.get(), at(10, 125, 130, 145), WS_CHILD | WS_VISIBLE | BS_AUTO3STATE, "Indeterminate", &indeterminate, 87);
    DynPtrArray<RadioButton> radios(false);
    for (int i = 0; i < 3; ++i)
        radios.insertAt(new RadioButton(host.get(), at(160, 75 + 25 * i, 280, 95 + 25 * i), WS_CHILD | WS_VISIBLE,
                                        i == 0 ? "Rectangular" : i == 1 ? "Round" : "Oval", 88 + i), -1);
    auto* group = new RadioGroup(host.get(), 0, 91, radios, &choice);
    new LinkButton(host.get(), at(10, 160, 200, 185), WS_CHILD | WS_VISIBLE | BS_LEFT, "Open the job folder", 92);
    ASSERT_EQ(group->selection(), 1);
    ASSERT_NE(themed->handle(), nullptr);
    PumpMessages(50);
    Screenshot("buttons");
    flashing->stopFlash();
}

// Nothing is drawn into the bitmap, since the test that uses it asks only for the size. It is made
// from the screen's DC because a fresh memory DC would give a monochrome one.
Bitmap* squareBitmap()
{
    HDC screen = GetDC(nullptr);
    HBITMAP h = CreateCompatibleBitmap(screen, 16, 16);
    ReleaseDC(nullptr, screen);
    return Bitmap::constructFromHandle(h, true);
}

TEST_F(ButtonFixture, IconStaticsShowTheirNoteOnlyWithABoundText)
{
    auto* icon = new IconStatic(host.get(), at(10, 10, 42, 42), WS_CHILD | WS_VISIBLE, 90, squareBitmap(), true,
                                IntPoint(0, 0), Colour(192, 192, 192));
    ASSERT_NE(icon->handle(), nullptr);
    ASSERT_NE(icon->icon(), nullptr) << "image 0 of the bitmap";
    EXPECT_EQ(icon->icon()->size().x, 16);

    // Unbound: no hover, and a click opens nothing (a prompt would block here).
    SendMessageA(icon->handle(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    // The pointer is on the icon, but with no text bound there is no note to wait for, so no hover
    // begins.
    EXPECT_FALSE(icon->isHovering());
    SendMessageA(icon->handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));

    String note("Seam allowance checked");
    icon->setPrompt("Note", "Edit the note", &note, 3, "No note yet");
    // Binding the text loads it at once, without a separate call of load.
    EXPECT_STREQ(icon->textValue.c_str(), "Seam allowance checked");
    // This has to come before the next click. A text is bound now, and a prompt opened by the
    // click would wait for a user and block the test.
    EXPECT_EQ(icon->setReadOnly(1), 0);
    SendMessageA(icon->handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));

    // Resting on the icon for a second shows the note beside it.
    SendMessageA(icon->handle(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(icon->isHovering());
    EXPECT_EQ(GetCapture(), icon->handle());
    // The note is made as a child of the icon, so the number of children tells whether it has been
    // shown.
    const int before = icon->children().count();
    ControlHostApp()->fireTimers();
    EXPECT_EQ(icon->children().count(), before) << "not yet";
    // The note comes once a second has passed, on the first timer round after it.
    for (int waited = 0; waited < 5000 && icon->isHovering(); waited += 10) {
        // Goes round every 10 ms and stops as soon as the hover ends. After about 5 seconds it
        // gives up, so a note that does not come fails the checks below instead of hanging the
        // test.
        Sleep(10);
        ControlHostApp()->fireTimers();
    }
    // Showing the note ends the hover and releases the capture.
    EXPECT_FALSE(icon->isHovering());
    EXPECT_NE(GetCapture(), icon->handle());
    EXPECT_EQ(icon->children().count(), before + 1) << "the note popup";

    // Leaving the icon ends the hover without a note.
    SendMessageA(icon->handle(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    // The icon is 32 by 32 pixels, so this point lies well outside it. A real move out there
    // reaches the icon only because it holds the capture.
    SendMessageA(icon->handle(), WM_MOUSEMOVE, 0, MAKELPARAM(200, 200));
    EXPECT_FALSE(icon->isHovering());

    // An owned icon is deleted on replacement.
    EXPECT_EQ(icon->setIcon(nullptr, false), nullptr);
    EXPECT_EQ(icon->icon(), nullptr);
}

TEST_F(ButtonFixture, StaticsAndStaticGroups)
{
    auto* text = new StaticText(host.get(), at(10, 10, 200, 30), WS_CHILD | WS_VISIBLE, "Label", 70);
    ASSERT_NE(text->handle(), nullptr);
    EXPECT_STREQ(text->text().c_str(), "Label");
    EXPECT_EQ(text->setTextF("%d items", 3), 1);
    EXPECT_STREQ(text->text().c_str(), "3 items");

    // A static holding a button hands the button's commands on to its parent.
    HWND frame = host->addItem("STATIC", "", SS_LEFT, 71, IntRect(10, 40, 300, 100));
    // This form takes over the static that already has id 71 instead of making a window, so the
    // handle must be the same.
    auto* group = new StaticGroup(host.get(), 71);
    ASSERT_EQ(group->handle(), frame);
    // The button's parent is the static, so its WM_COMMAND goes there. It reaches the host only if
    // the group hands it on.
    HWND inner = CreateWindowExA(0, "BUTTON", "in", WS_CHILD | WS_VISIBLE, 5, 5, 60, 20, frame,
                                 reinterpret_cast<HMENU>(72), GetModuleHandleA(nullptr), nullptr);
    SendMessageA(inner, BM_CLICK, 0, 0);
    EXPECT_EQ(host->commands, 1);
    EXPECT_EQ(LOWORD(host->lastCommand), 72);
    // An ordinary static answers HTTRANSPARENT, which lets mouse input through to what lies
    // beneath. The group has to answer as a normal client area.
    EXPECT_EQ(SendMessageA(frame, WM_NCHITTEST, 0, MAKELPARAM(50, 70)), HTCLIENT);
}

// ---- picker buttons

constexpr uint32_t Red = 0xFF0000;

// A list of one 16 x 16 image, solid red.
ImageList* redSquareList()
{
    auto* list = new ImageList(IntPoint(16, 16), ILC_COLOR24 | ILC_MASK, 1, 1);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP h = CreateCompatibleBitmap(screen, 16, 16);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, h);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT all{0, 0, 16, 16};
    FillRect(dc, &all, red);
    DeleteObject(red);
    // The bitmap has to leave the DC before it is handed on, because a bitmap can be selected into
    // only one DC at a time.
    SelectObject(dc, old);
    DeleteDC(dc);
    // Magenta does not occur in the solid red image, so no pixel of it matches the colour given
    // here.
    list->addBitmap(Bitmap::constructFromHandle(h, true), nullptr, true, Colour(255, 0, 255));
    return list;
}

// The bounding box of the pixels of one colour, and their count.
struct Spread {
    // The box starts inside out, so the first pixel found sets all four edges. Right and bottom
    // are the last pixels themselves and not one past them, which is why the sizes add 1: columns
    // 6 to 21 are 16 wide.
    IntRect box{1 << 20, 1 << 20, -1, -1};
    int count = 0;
    int width() const { return count ? box.right - box.left + 1 : 0; }
    int height() const { return count ? box.bottom - box.top + 1 : 0; }
};

// Looks at every pixel from column fromX on. A start further right leaves out the left edge of the
// frame, which can have the same colour as the thing looked for.
Spread spreadOf(const Painting& paint, uint32_t colour, int fromX = 0)
{
    Spread s;
    for (int y = 0; y < paint.height; ++y)
        for (int x = fromX; x < paint.width; ++x)
            if (paint.at(x, y) == colour) {
                ++s.count;
                s.box = IntRect(std::min(s.box.left, x), std::min(s.box.top, y), std::max(s.box.right, x),
                                std::max(s.box.bottom, y));
            }
    return s;
}

TEST_F(ButtonFixture, AnImageButtonSqueezesItsImageIntoASmallButtonEachWayOnItsOwn)
{
    struct Case {
        int width, height;
    };
    // Width and height are limited separately. The 14 by 40 button leaves 14 - 4 = 10 pixels
    // across and 36 down, so the image becomes 10 by 16. In the 40 by 40 button it stays 16 by 16
    // and is not enlarged.
    for (const Case& c : {Case{14, 40}, Case{40, 14}, Case{12, 12}, Case{40, 40}}) {
        auto* button = new ImageButton(host.get(), at(10, 10, 10 + c.width, 10 + c.height), WS_CHILD | WS_VISIBLE,
                                       93, "", redSquareList(), 0, true, nullptr, false);
        SetThemed(button->handle(), false);
        Painting paint(c.width, c.height);
        ASSERT_EQ(paint.draw(button, 0), 1);
        // The classic frame takes two pixels on each side.
        const Spread red = spreadOf(paint, Red);
        EXPECT_EQ(red.width(), std::min(16, c.width - 4)) << c.width << " x " << c.height;
        EXPECT_EQ(red.height(), std::min(16, c.height - 4)) << c.width << " x " << c.height;
        EXPECT_EQ(red.count, red.width() * red.height()) << "the whole image, squeezed, not cropped";
        // One pixel of tolerance covers spare room that cannot be halved evenly.
        EXPECT_NEAR(red.box.left + red.width() / 2.0, c.width / 2.0, 1.0) << "centred";
        // The next round makes its button in the same place and with the same id, so this one has
        // to go first.
        delete button;
    }
}

TEST_F(ButtonFixture, AnImageButtonShowsItsTextRightOfTheImageAndEmbossesItWhenDisabled)
{
    auto* button = new ImageButton(host.get(), at(10, 10, 110, 34), WS_CHILD | WS_VISIBLE, 94, "Go",
                                   redSquareList(), 0, true, nullptr, true);
    SetThemed(button->handle(), false);
    Painting paint(100, 24);
    paint.draw(button, 0);
    const Spread red = spreadOf(paint, Red);
    // All 256 pixels are there, so the text beside the image does not make it shrink.
    ASSERT_EQ(red.count, 16 * 16);
    EXPECT_LT(red.box.left, 10) << "the image at the left";
    int textLeft = -1;
    // Goes through the columns from left to right, starting behind the image, and stops at the
    // first one with a dark pixel. The break leaves only the inner loop, so the outer condition
    // ends the search. If no text is found, textLeft stays -1 and the next check fails.
    for (int x = red.box.right + 1; x < 96 && textLeft < 0; ++x)
        for (int y = 3; y < 21; ++y)
            if (luminance(paint.at(x, y)) < 60) {
                textLeft = x;
                break;
            }
    // Inside the two-pixel classic frame, the text's rectangle begins 8 pixels after the image's width;
    // the image is centred in what is left of it.
    EXPECT_GE(textLeft, 2 + 16 + 8) << "the text starts 8 pixels right of the image";
    // The frame takes 2 pixels and the text begins at 26, which leaves 24 for the image. Half of
    // the spare 24 - 16 = 8 is 4.
    EXPECT_EQ(red.box.left, 2 + 4);
    EXPECT_LT(textLeft, 50);

    paint.draw(button, ODS_DISABLED);
    EXPECT_EQ(spreadOf(paint, Red).count, 0) << "no colour of the image left";
    // Starts at the image's former left edge, so the left side of the frame is not counted.
    Spread shadow = spreadOf(paint, rgbOf(COLOR_BTNSHADOW), red.box.left);
    Spread light = spreadOf(paint, rgbOf(COLOR_BTNHIGHLIGHT), red.box.left);
    // The shape has up to 256 pixels, so more than 200 means nearly all of it. The highlight copy
    // lies under it and shows only along the right and bottom edges, about 31 pixels, hence the
    // much lower limit below.
    EXPECT_GT(shadow.count, 200) << "the shape in the shadow colour";
    EXPECT_GT(light.count, 15) << "over its highlight, one pixel down and right";
}

// The pixel just outside the swatch's fill, walking left from the button's centre.
uint32_t swatchOutline(const Painting& paint, uint32_t fill)
{
    // If the centre does not have the fill colour the loop does not run and the centre pixel
    // itself is returned, so the caller checks the centre first.
    int x = paint.width / 2;
    const int y = paint.height / 2;
    while (x > 0 && paint.at(x, y) == fill)
        --x;
    return paint.at(x, y);
}

TEST_F(ButtonFixture, AColourPickerOutlinesItsSwatchSoThatTheOutlineStaysVisible)
{
    const uint32_t windowText = rgbOf(COLOR_WINDOWTEXT);
    struct Case {
        Colour colour;
        uint32_t fill, outline;
    };
    const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    // The outline normally has the window text colour. A swatch of that same colour would swallow
    // it, so the second case expects the window colour instead.
    const Case cases[] = {
        {Colour(255, 0, 0), Red, windowText},
        {Colour(GetRValue(text), GetGValue(text), GetBValue(text)), windowText, rgbOf(COLOR_WINDOW)},
    };
    for (const Case& c : cases) {
        // The picker gets the address of this variable and is deleted at the end of the same
        // round, while the variable still exists.
        Colour value = c.colour;
        auto* picker = new ColourPickerButton(host.get(), at(10, 10, 70, 34), WS_CHILD | WS_VISIBLE, 95, &value, "",
                                              nullptr);
        SetThemed(picker->handle(), false);
        Painting paint(60, 24);
        ASSERT_EQ(paint.draw(picker, 0), 1);
        EXPECT_EQ(paint.at(30, 12), c.fill);
        EXPECT_EQ(swatchOutline(paint, c.fill), c.outline) << std::hex << c.fill;
        delete picker;
    }
}

// The colour menu as it opens: its items (painters and texts) and its place on the screen.
struct OpenMenu {
    int items = 0;
    std::string lastText;
    uint32_t lastColour = 0;
    RECT place{};
};

// Builds a step that answers false until the menu is ready and true once it has read it and posted
// the keys. The results go into seen by reference, so that object has to outlive the script. The
// keys are copied into the step.
ModalScript::Step readMenu(OpenMenu& seen, std::vector<int> keys, const char* shot)
{
    // The menu takes keys once its loop runs: a menu shown for three ticks in a row is in it.
    auto shownTicks = std::make_shared<int>(0);
    return [&seen, keys, shot, shownTicks] {
        // The window class that Windows uses for popup menus.
        HWND window = FindThreadWindow("#32768");
        if (!window || !IsWindowVisible(window)) {
            *shownTicks = 0;
            // The count has just been set back, so three ticks with a gap between them do not
            // pass.
            return false;
        }
        if (++*shownTicks < 3)
            return false;
        HMENU menu = reinterpret_cast<HMENU>(SendMessageA(window, 0x01E1 /* MN_GETHMENU */, 0, 0));
        seen.items = GetMenuItemCount(menu);
        MENUITEMINFOA info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_DATA;
        // TRUE makes the number a position. The last item is the free choice, which comes after
        // the named colours.
        GetMenuItemInfoA(menu, UINT(seen.items - 1), TRUE, &info);
        // The item data comes back as a plain number, so it is cast to the base class first, and
        // dynamic_cast then finds out the kind. For another kind of item the text and colour in
        // seen stay as they were.
        if (auto* painter = dynamic_cast<OwnerDrawMenuItem*>(reinterpret_cast<MenuItemPainter*>(info.dwItemData))) {
            seen.lastText = painter->text.c_str();
            seen.lastColour = painter->colour.value;
        }
        GetWindowRect(window, &seen.place);
        if (shot)
            SaveScreenshot(shot);
        // The keys come last because they close the menu, after which there would be nothing left
        // to read or to photograph.
        for (int key : keys)
            PostKey(window, key);
        return true;
    };
}

TEST_F(ButtonFixture, AColourMenuOffersTheNamedColoursAndTheFreeChoiceAndOpensWhereItShows)
{
    // The text of the free choice is message 145, so the dictionary has to be open before the menu
    // is built.
    OpenTestDictionary();
    Colour bound(0, 128, 0);
    auto* picker = new ColourPickerButton(host.get(), at(10, 10, 110, 40), WS_CHILD | WS_VISIBLE, 96, &bound,
                                          "Cut", nullptr);
    for (const char* name : {"Red", "Blue", "Yellow"})
        picker->addColour(name[0] == 'R' ? Colour(255, 0, 0) : name[0] == 'B' ? Colour(0, 0, 255) : Colour(255, 255, 0),
                          name);
    // Sends the host the command that a click on the picker causes. The call returns only when the
    // menu has closed, so the script has to be started before it.
    auto click = [&] {
        SendMessageA(host->handle(), WM_COMMAND, MAKEWPARAM(96, BN_CLICKED), reinterpret_cast<LPARAM>(picker->handle()));
    };
    RECT button{};
    GetWindowRect(picker->handle(), &button);

    OpenMenu seen;
    // Under load Wine's menu now and then drops keys posted to it; the choice is then made again (two more
    // times at most), from the bound colour: a menu opened on a named colour starts on it.
    for (int attempt = 0; attempt < 3 && picker->currentColour().value != Colour(0, 0, 255).value; ++attempt) {
        // Puts the current colour back to the bound green, which is none of the named ones, so two
        // steps down reach the second entry in each attempt.
        picker->load();
        ModalScript script;
        script.then(readMenu(seen, {VK_DOWN, VK_DOWN, VK_RETURN}, attempt == 0 ? "colour-menu" : nullptr));
        script.start();
        click();
        EXPECT_TRUE(script.finished());
    }
    // Three named colours and the free choice.
    EXPECT_EQ(seen.items, 4);
    EXPECT_EQ(seen.lastText, "Other colour...") << "message 145 and three dots";
    EXPECT_EQ(seen.lastColour, Colour(0, 128, 0).value) << "the free choice shows the current colour";
    EXPECT_GE(seen.place.top, button.bottom - 1) << "opens downwards";
    EXPECT_EQ(picker->currentColour().value, Colour(0, 0, 255).value) << "the second entry chosen";
    EXPECT_EQ(bound.value, Colour(0, 128, 0).value) << "the variable waits for save";
    EXPECT_EQ(picker->save(), 1);
    EXPECT_EQ(bound.value, Colour(0, 0, 255).value);

    // Near the bottom of the screen the menu opens upwards; dismissing it changes nothing.
    const IntRect work = WorkArea();
    // Only 60 pixels are left below the host's top edge, too few for four items under the button.
    // SWP_NOSIZE makes the two zeros count for nothing.
    SetWindowPos(host->handle(), nullptr, 20, work.bottom - 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // The host has moved, so the button's place on the screen has to be read again before it is
    // compared with the menu's.
    GetWindowRect(picker->handle(), &button);
    {
        ModalScript script;
        script.then(readMenu(seen, {VK_ESCAPE}, nullptr));
        script.start();
        click();
        EXPECT_TRUE(script.finished());
    }
    EXPECT_LE(seen.place.bottom, button.top + 1) << "opens upwards";
    EXPECT_EQ(picker->currentColour().value, Colour(0, 0, 255).value);
}

// The picker buttons as the user sees them, classic and in the prefix's visual style.
TEST_F(ButtonFixture, PickerButtonsOnOneWindow)
{
    Colour teal(0, 128, 128), black(0, 0, 0);
    new StaticText(host.get(), at(10, 8, 380, 26), WS_CHILD | WS_VISIBLE, "Picker buttons: themed, classic", 97);
    auto* themedImage = new ImageButton(host.get(), at(10, 30, 110, 56), WS_CHILD | WS_VISIBLE, 98, "Open",
                                        redSquareList(), 0, true, nullptr, true);
    auto* classicImage = new ImageButton(host.get(), at(120, 30, 220, 56), WS_CHILD | WS_VISIBLE, 99, "Open",
                                         redSquareList(), 0, true, nullptr, true);
    auto* disabledImage = new ImageButton(host.get(), at(230, 30, 256, 56), WS_CHILD | WS_VISIBLE, 100, "",
                                          redSquareList(), 0, true, nullptr, false);
    disabledImage->disableWindow();
    auto* themedColour = new ColourPickerButton(host.get(), at(10, 70, 110, 120), WS_CHILD | WS_VISIBLE, 101, &teal,
                                                "Outer", nullptr);
    themedColour->addColour(Colour(255, 0, 0), "Red");
    auto* classicColour = new ColourPickerButton(host.get(), at(120, 70, 220, 100), WS_CHILD | WS_VISIBLE, 102,
                                                 &black, "Inner", nullptr);
    // The two buttons have different classes, and a braced list in a range-for needs one type,
    // hence the casts to Control.
    for (Control* c : {static_cast<Control*>(classicImage), static_cast<Control*>(classicColour)})
    {
        SetThemed(c->handle(), false);
        // Asks for a new painting, so that the pumping below draws both buttons in the classic
        // look before the screenshot.
        InvalidateRect(c->handle(), nullptr, TRUE);
    }
    ASSERT_NE(themedImage->handle(), nullptr);
    ASSERT_NE(themedColour->handle(), nullptr);
    PumpMessages(50);
    Screenshot("picker-buttons");
}

} // namespace
