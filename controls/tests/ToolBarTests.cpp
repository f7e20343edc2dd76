// Tool bars under the real mouse (SendInput on the test display): a click sends the command only when it
// ends on an enabled button, labels and disabled buttons stay inert, enabling redraws only the button
// concerned, checking reaches every button of an id, hosted edits and combos fire with their ids. Images
// drawn in a non-black button text colour, and disabled ones embossed, checked in the captured pixels.

#include "ControlHost.h"

#include "controls/ComboBox.h"
#include "controls/EditBox.h"
#include "controls/ToolBar.h"
#include "controls/ToolTip.h"
#include "framework/Bitmap.h"
#include "framework/ImageList.h"
#include "framework/tests/ModalScript.h"
#include "framework/tests/PixelTools.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

namespace {

// An image button that counts its paints.
class CountingButton : public ImageToolButton {
public:
    CountingButton(int command, int image) : ImageToolButton(command, image, "Tip", false, IntPoint(12, 12)) {}
    int paint(DrawContext& context, Pen* highlight, Pen* shadow) override
    {
        // Counted before the real painting, which still runs in full, so the button looks and
        // behaves like any other image button.
        ++paints;
        return ImageToolButton::paint(context, highlight, shadow);
    }
    int paints = 0;
};

// A host that lets a test look at each command as it arrives.
class CommandHost : public ControlHost {
public:
    CommandHost() : ControlHost(IntRect(40, 40, 640, 340)) {}
    using ControlHost::onCommand;
    // The hook runs before the host's own handling and can therefore see the program's data just
    // as they are when the command arrives. Without a hook this is plain ControlHost behaviour.
    int onCommand(WindowMessage& m) override
    {
        if (whenCommand)
            whenCommand(m);
        return ControlHost::onCommand(m);
    }
    // The host outlives the body of a fixture test, so a hook that captures local variables must
    // be cleared before the test ends.
    std::function<void(WindowMessage&)> whenCommand;
};

// The bar's items have fixed indexes that the tests rely on: 0 to 2 are the counting buttons 601
// to 603, 3 is the separator and 4 the label. The mouse is real, so the tests work in screen
// coordinates and pump messages before they check.
struct ToolBarFixture : ::testing::Test {
    void SetUp() override
    {
        // The image cache is loaded before the bar asks for the shared images.
        ControlHostApp()->loadImageCache();
        host = new CommandHost();
        bar = new ToolBar(host, LayoutRule::constructWithRect(IntRect(0, 0, 600, 40)), WS_CHILD, 500);
        ASSERT_EQ(bar->useSharedImages(), 1);
        for (int command : {601, 602, 603}) {
            // The image follows from the command, 601 taking image 0 and 603 image 2.
            auto* button = new CountingButton(command, command - 601);
            // Position -1 appends, so the buttons stand in the order of their commands.
            bar->insertItem(button, -1, true);
            // The map only refers to the buttons for their counters and deletes nothing; its
            // pointers are good as long as the bar has them.
            buttons[command] = button;
        }
        bar->addSeparator();
        bar->addTextButton("Gauge", 60, 0);
        // Layout gives the items their rectangles, and centreOf would aim at the wrong place
        // without it.
        bar->layout();
        host->update();
        PumpMessages(20);
    }
    void TearDown() override
    {
        // The host begins at (40, 40), so (5, 5) lies outside it. Moving there first lets the bar
        // give up its hot button and the mouse capture before it is destroyed, and the next test
        // does not begin with the pointer on a button.
        SendMouse(0, 5, 5);
        PumpMessages(5);
        delete host;
        PumpMessages(5);
    }
    // Item rectangles are relative to the bar, while the mouse functions want screen positions.
    IntPoint centreOf(int index) { return bar->clientToScreen(bar->item(index)->rect().centre()); }
    // Equal points make a plain click; different ones press at the first and release at the
    // second.
    void click(const IntPoint& down, const IntPoint& up) { DragMouse(down, up); }
    CommandHost* host = nullptr;
    ToolBar* bar = nullptr;
    std::map<int, CountingButton*> buttons;
};

TEST_F(ToolBarFixture, AClickSendsTheCommandOfTheButtonItEndsOn)
{
    const IntPoint first = centreOf(0), second = centreOf(1);
    // The bar is 40 pixels high, so a point 200 down in the host is well below it.
    const IntPoint below = host->clientToScreen(IntPoint(300, 200));

    click(first, first);
    EXPECT_EQ(host->commands, 1);
    // The low word holds the command and the high word the code 1.
    EXPECT_EQ(host->lastCommand, MAKEWPARAM(601, 1)) << "notification code 1";
    EXPECT_EQ(host->lastCommandFrom, bar->handle()) << "the bar is the sender";

    click(first, below);
    EXPECT_EQ(host->commands, 1) << "released outside every button: nothing";
    EXPECT_FALSE(bar->isPressed());

    // This point is inside the bar's 600 by 40 area but to the right of the last item, a different
    // case from leaving the bar altogether.
    click(first, bar->clientToScreen(IntPoint(400, 20)));
    EXPECT_EQ(host->commands, 1) << "released on an empty part of the bar: nothing";

    // The release decides, not the press: going down on 601 and up on 602 sends 602.
    click(first, second);
    EXPECT_EQ(host->commands, 2);
    EXPECT_EQ(host->lastCommand, MAKEWPARAM(602, 1)) << "released on another enabled button: that one's";

    // The two commands so far and one for each of these clicks make four. Windows reports the
    // second press as a double click, which a bar handling only single presses would lose.
    click(second, second);
    click(second, second);
    EXPECT_EQ(host->commands, 4) << "a quick second click (a double click) is a click of its own";

    // Hot tracking holds the capture over an image button and lets it go outside.
    SendMouse(0, second.x, second.y);
    PumpMessages(10);
    EXPECT_EQ(bar->hotItem(), 1);
    EXPECT_EQ(GetCapture(), bar->handle());
    SendMouse(0, below.x, below.y);
    PumpMessages(10);
    EXPECT_EQ(bar->hotItem(), -1);
    EXPECT_NE(GetCapture(), bar->handle());
}

TEST_F(ToolBarFixture, LabelsAndDisabledButtonsStayInert)
{
    const int label = 4;
    // An id of -1 marks an item without a command.
    ASSERT_EQ(bar->item(label)->id(), -1);
    const IntPoint onLabel = centreOf(label);
    SendMouse(0, onLabel.x, onLabel.y);
    PumpMessages(10);
    EXPECT_EQ(bar->hotItem(), -1) << "a label never becomes hot";
    String tip;
    EXPECT_EQ(bar->tooltipText(tip, bar->item(label)->rect().centre()), 0) << "and shows no tip";
    EXPECT_EQ(bar->tooltipText(tip, bar->item(0)->rect().centre()), 1);
    EXPECT_STREQ(tip.c_str(), "Tip");
    click(onLabel, onLabel);
    EXPECT_EQ(host->commands, 0) << "and sends nothing";

    // The return tells whether the state changed: 1 here, and 0 further down when the button is
    // enabled already.
    EXPECT_EQ(bar->enableButton(603, false), 1);
    const IntPoint third = centreOf(2);
    SendMouse(0, third.x, third.y);
    PumpMessages(10);
    EXPECT_EQ(bar->hotItem(), -1) << "a disabled button does not become hot";
    EXPECT_NE(GetCapture(), bar->handle()) << "nor take the mouse";
    click(third, third);
    EXPECT_EQ(host->commands, 0);

    // Enabling it again redraws that button alone, at once, without invalidating the bar.
    bar->update();
    for (auto& [command, button] : buttons)
        button->paints = 0;
    EXPECT_EQ(bar->enableButton(603, true), 1);
    EXPECT_EQ(bar->enableButton(603, true), 0) << "no change, no redraw";
    EXPECT_EQ(buttons[603]->paints, 1);
    EXPECT_EQ(buttons[601]->paints + buttons[602]->paints, 0);
    // No update region means the button was painted directly within enableButton; a call to
    // InvalidateRect would have left one, as no messages were pumped in between.
    EXPECT_FALSE(GetUpdateRect(bar->handle(), nullptr, FALSE));
    click(third, third);
    EXPECT_EQ(host->lastCommand, MAKEWPARAM(603, 1));
}

TEST_F(ToolBarFixture, CheckingAnIdChangesEveryButtonThatCarriesIt)
{
    // A second button with id 602 joins the first, with another image. It is kept out of the map,
    // which has room for one button per id.
    auto* again = new CountingButton(602, 5);
    bar->insertItem(again, -1, true);
    // The return is the number of buttons whose state changed: both at first, none when the same
    // state is set again, and both when it is taken back.
    EXPECT_EQ(bar->checkButton(602, true), 2);
    EXPECT_TRUE(buttons[602]->isDown());
    EXPECT_TRUE(again->isDown());
    EXPECT_EQ(bar->checkButton(602, true), 0);
    EXPECT_EQ(bar->checkButton(602, false), 2);
    EXPECT_EQ(bar->indexOf(602), 1) << "the first item of the id";
    EXPECT_EQ(bar->indexOf(999), -1);
}

TEST_F(ToolBarFixture, HostedEditAndComboFireWithTheirIds)
{
    String formula;
    // The field writes its text into formula, and the combo below its selected index into gauge,
    // so the test can read both without asking the controls.
    EditToolButton* field = bar->addEdit(620, &formula, "Formula", 0, 80);
    ASSERT_NE(field, nullptr);
    int gauge = 0;
    ComboToolButton* gauges = bar->addCombo(630, &gauge, "Gauge", CBS_DROPDOWNLIST, 120);
    ASSERT_NE(gauges, nullptr);
    auto* combo = static_cast<ComboBox*>(gauges->control());
    for (const char* g : {"0.5 mm", "0.6 mm", "0.8 mm"})
        combo->addText(g);
    // A selection set from code sends no command, so the count is still 0 when the typing begins.
    combo->setCurSel(0);
    PumpMessages(10);
    EXPECT_EQ(GetParent(field->control()->handle()), bar->handle());
    EXPECT_TRUE(IsWindowVisible(combo->handle()));
    const IntRect placed = combo->layoutRule()->windowRectInParent();
    EXPECT_EQ(placed.left, gauges->rect().left);
    RECT dropped{};
    // This message gives the rectangle of the dropped list in screen coordinates even while the
    // list is closed, so the combo need not be opened to be measured.
    SendMessageA(combo->handle(), CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    RECT closed{};
    GetWindowRect(combo->handle(), &closed);
    // 150 pixels down for the dropped list, which the combo trims to whole items: far below the bar.
    EXPECT_LE(dropped.bottom - closed.top, 150);
    EXPECT_GT(dropped.bottom - closed.top, 100);

    HWND edit = field->control()->handle();
    // The characters go straight to the edit's own window, so it needs no focus. None of the four
    // sends a command, yet each one updates formula; the closing bracket posted afterwards is the
    // first to send one.
    for (char c : std::string("2*(3"))
        PostMessageA(edit, WM_CHAR, static_cast<WPARAM>(c), 1);
    PumpMessages(10);
    EXPECT_EQ(host->commands, 0) << "\"(\" is no trigger";
    EXPECT_STREQ(formula.c_str(), "2*(3") << "each change is saved";
    PostMessageA(edit, WM_CHAR, ')', 1);
    PumpMessages(10);
    EXPECT_EQ(host->commands, 1);
    EXPECT_EQ(host->lastCommand, MAKEWPARAM(620, 1));
    EXPECT_EQ(host->lastCommandFrom, bar->handle());
    PostMessageA(edit, WM_CHAR, '\r', 1);
    PumpMessages(10);
    EXPECT_EQ(host->lastCommand, MAKEWPARAM(620, 1));

    // The selection is saved before the command goes out.
    int seenWithCommand = -1;
    // Gauge is read at the moment command 630 arrives. If the command went out before the save,
    // the hook would see 0, although gauge is 1 by the time the test looks at it.
    host->whenCommand = [&](WindowMessage& m) {
        if (LOWORD(m.wParam) == 630)
            seenWithCommand = gauge;
    };
    SetFocus(combo->handle());
    // Down moves the selection from index 0 to 1.
    PostKey(combo->handle(), VK_DOWN);
    PumpMessages(20);
    EXPECT_EQ(host->lastCommand, MAKEWPARAM(630, 1));
    EXPECT_EQ(gauge, 1);
    EXPECT_EQ(seenWithCommand, 1);
    // The hook refers to locals of this test, while the host lives on until TearDown.
    host->whenCommand = nullptr;
}

// Counts the pixels of a colour in a rectangle of a bitmap.
int CountPixels(Bitmap* bitmap, const IntRect& r, COLORREF colour)
{
    // The right and bottom edges are not counted, as is usual for Windows rectangles, and a colour
    // has to match exactly. Coordinates are those of the bitmap.
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (BitmapPixel(bitmap, x, y) == colour)
                ++n;
    return n;
}

TEST(ToolBarImages, EnabledImagesTakeTheButtonTextColourAndDisabledOnesAreEmbossed)
{
    ControlHostApp()->loadImageCache();
    const COLORREF text = RGB(0, 0, 255), light = RGB(255, 255, 255), dark = RGB(128, 128, 128);
    // The colours are set before the bar exists, because its derived images are made from them.
    // Declared ahead of the host, they are also destroyed after it, so the bar spends its whole
    // life under the same colours.
    SystemColours colours({{COLOR_BTNTEXT, text}, {COLOR_BTNHIGHLIGHT, light}, {COLOR_BTNSHADOW, dark}});
    CommandHost host;
    auto* bar = new ToolBar(&host, LayoutRule::constructWithRect(IntRect(0, 0, 300, 40)), WS_CHILD, 500);
    bar->useSharedImages();
    EXPECT_TRUE(bar->pairsImages()) << "a non-black text colour pairs the derived images";
    bar->addButton(700, 0, "New");
    // Both buttons use image 0, so any difference in the pixels comes from the disabled state
    // alone.
    bar->addButton(701, 0, "New, disabled");
    bar->enableButton(701, false);
    bar->layout();
    host.update();
    PumpMessages(50);
    Screenshot("toolbar-colours");

    Bitmap* shot = bar->captureBitmap(true);
    ASSERT_NE(shot, nullptr);
    // The bar has no border, so its item rectangles serve as bitmap coordinates without a shift.
    const IntRect enabled = bar->item(0)->rect(), disabled = bar->item(1)->rect();
    // Four pixels are left off on each side to keep the button's edges out of the count. They may
    // be drawn in the same highlight and shadow colours that the embossed image is checked for.
    const IntRect enabledImage(enabled.left + 4, enabled.top + 4, enabled.right - 4, enabled.bottom - 4);
    const IntRect disabledImage(disabled.left + 4, disabled.top + 4, disabled.right - 4, disabled.bottom - 4);
    EXPECT_GT(CountPixels(shot, enabledImage, text), 10) << "the black outline in the text colour";
    EXPECT_EQ(CountPixels(shot, enabledImage, RGB(0, 0, 0)), 0) << "no black left";
    EXPECT_GT(CountPixels(shot, disabledImage, dark), 10) << "the shape in shadow";
    EXPECT_GT(CountPixels(shot, disabledImage, light), 10) << "and in highlight, one pixel lower right";
    // An embossed image consists of highlight and shadow only, so neither the text colour nor the
    // black it replaces may turn up.
    EXPECT_EQ(CountPixels(shot, disabledImage, text) + CountPixels(shot, disabledImage, RGB(0, 0, 0)), 0);
    delete shot;
}

} // namespace

namespace {

TEST(ToolBarImages, BarsShareTheStandardImagesUntilOneAddsItsOwnAndColoursGetTheirOwnDerivedImages)
{
    // Both pointers are kept beyond the inner block, to compare the lists of a later bar with them
    // once the first two bars are gone.
    ImageList* standard = nullptr;
    ImageList* derived = nullptr;
    {
        CommandHost host;
        auto* first = new ToolBar(&host, LayoutRule::constructWithRect(IntRect(0, 0, 300, 40)), WS_CHILD, 501);
        auto* second = new ToolBar(&host, LayoutRule::constructWithRect(IntRect(0, 40, 300, 80)), WS_CHILD, 502);
        ASSERT_TRUE(first->loadStandardImages());
        ASSERT_TRUE(second->loadStandardImages());
        standard = first->images();
        derived = first->derivedImageList();
        ASSERT_NE(standard, nullptr);
        ASSERT_NE(derived, nullptr);
        EXPECT_EQ(second->images(), standard);
        EXPECT_EQ(second->derivedImageList(), derived);
        EXPECT_EQ(first->imageCount(), 40);
        // When images are paired, the derived list holds two for each standard one: 2 * 40 = 80.
        EXPECT_EQ(derived->count(), first->pairsImages() ? 80 : 40);

        // An image of its own goes into a copy: the other bar and the shared lists keep their forty.
        Bitmap* extra = first->images()->bitmap(3, Colour(192, 192, 192));
        ASSERT_NE(extra, nullptr);
        // The return is the index of the new image, 40 after the existing 0 to 39.
        EXPECT_EQ(second->addBitmap(extra, true, Colour(192, 192, 192)), 40);
        // The bar that adds an image changes over to lists of its own, 41 images and 2 * 41 = 82
        // derived ones if paired. Adding to the shared list instead would change the images of
        // every bar that uses it.
        EXPECT_NE(second->images(), standard);
        EXPECT_EQ(second->imageCount(), 41);
        EXPECT_EQ(second->derivedImageList()->count(), second->pairsImages() ? 82 : 41);
        EXPECT_EQ(standard->count(), 40);
        EXPECT_EQ(derived->count(), first->pairsImages() ? 80 : 40);
        EXPECT_EQ(first->images(), standard);
    }
    // The hosts' bars are gone; the shared lists stay for the next bar, and other button colours derive
    // images of their own.
    const COLORREF text = RGB(0, 0, 255);
    // Set only after the first bars are gone, so the same standard list now meets a different
    // button text colour.
    SystemColours colours({{COLOR_BTNTEXT, text}});
    CommandHost host;
    auto* bar = new ToolBar(&host, LayoutRule::constructWithRect(IntRect(0, 0, 300, 40)), WS_CHILD, 503);
    ASSERT_TRUE(bar->loadStandardImages());
    EXPECT_EQ(bar->images(), standard);
    EXPECT_EQ(standard->count(), 40);
    EXPECT_TRUE(bar->pairsImages());
    ASSERT_NE(bar->derivedImageList(), nullptr);
    // The standard images are shared whatever the colours are, but derived ones contain the
    // colours and so need a list for each set. This one has 80 images, untouched by the one that
    // second added to its copy.
    EXPECT_NE(bar->derivedImageList(), derived);
    EXPECT_EQ(bar->derivedImageList()->count(), 80);
    bar->addButton(700, 0, "New");
    bar->layout();
    host.update();
    PumpMessages(50);
    Bitmap* shot = bar->captureBitmap(true);
    ASSERT_NE(shot, nullptr);
    const IntRect button = bar->item(0)->rect();
    EXPECT_GT(CountPixels(shot, IntRect(button.left + 4, button.top + 4, button.right - 4, button.bottom - 4), text), 10)
        << "the shared images in the text colour";
    delete shot;
}

} // namespace
