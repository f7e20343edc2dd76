// The warning of the transition with offsets in both planes when one wall's heel runs into the other: a
// real box on the test display, seen once and answered with its OK button, the item valid; in Shell Mode
// the text is written out and answered without a window.

#include "controls/tests/ControlHost.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "framework/MessageBox.h"
#include "framework/tests/ModalScript.h"
#include "items/components/RectangularRadiusOffset.h"
#include "items/rectangular/ItemClass1238.h"
#include "items/rectangular/tests/RectangularTestKit.h"

#include <gtest/gtest.h>

#include <string>

namespace itemtest {
namespace {

// Both tests give the item the same dimensions, whose heel of 800 in parameter 10 runs into the
// other wall, and call checkDimensions with option 6 at 0, which warns and accepts. One answers a
// real message box through a script, the other reads the text from Shell Mode's output. The
// fixture swaps the global message hooks for the length of a test.
const IndexValues WallsCrossing = {{0, 300}, {1, 300}, {2, 50},      {3, 300}, {4, 1000}, {5, 100},
                                   {6, 100}, {7, -300}, {8, 1000001}, {9, 50},  {10, 800}};

class TransitionWarningBox : public RectangularItemTest {
protected:
    void SetUp() override
    {
        RectangularItemTest::SetUp();
        app = ControlHostApp();
        OpenTestDictionary();
        // Copied before InstallMessageHooks, so that TearDown puts back the earlier hooks and not
        // the installed ones.
        saved = TheFoundationHooks();
        InstallMessageHooks();
    }
    void TearDown() override
    {
        RemoveMessageHooks();
        TheFoundationHooks() = saved;
        RectangularItemTest::TearDown();
    }
    Application* app = nullptr;
    FoundationHooks saved;
};

// Adds nothing to the fixture, but gives the on-screen test a suite name of its own that a
// GoogleTest filter can pick or leave out.
class TransitionWarningBoxOnScreen : public TransitionWarningBox {};

TEST_F(TransitionWarningBoxOnScreen, IsSeenOnceAndTheItemStaysValid)
{
    const bool was = SetUnattended(false);
    int boxes = 0;
    std::string text, caption;
    ModalScript script;
    script.then([] {
              HWND box = FindThreadWindow("#32770");
              return box && IsWindowVisible(box);
          })
        .then([&] {
            HWND box = FindThreadWindow("#32770");
            ++boxes;
            caption = WindowText(box);
            text = WindowText(GetDlgItem(box, 0xFFFF));
            SaveScreenshot("transition_offset_warning");
            // Posted, not sent: the click waits in the queue, so this step returns before the box
            // handles it.
            PostMessageA(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
            return true;
        });
    // Must start before checkDimensions, which does not return while the modal box is open.
    script.start();
    auto item = make<ItemClass1238>(1, WallsCrossing, {{6, 0}});
    EXPECT_EQ(item->checkDimensions(1), DimensionsValid);
    EXPECT_TRUE(script.finished());
    EXPECT_FALSE(script.timedOut());
    SetUnattended(was);
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(caption, DictionaryText(274));
    EXPECT_NE(text.find("runs into the other wall"), std::string::npos) << text;
    // Accepting the warning does not clear the crossing flag.
    EXPECT_EQ(item->transition->crossing, 1);
    // Refused, or accepted silently.
    for (int choice : {1, 2}) {
        auto other = make<ItemClass1238>(1, WallsCrossing, {{6, choice}});
        EXPECT_EQ(other->checkDimensions(1), choice == 1 ? DimensionsRefused : DimensionsValid);
    }
}

TEST_F(TransitionWarningBox, ShellModeWritesTheTextAndGoesOn)
{
    String output;
    app->consoleOutput = &output;
    app->enterShellMode();
    auto item = make<ItemClass1238>(1, WallsCrossing, {{6, 0}});
    const int answer = item->checkDimensions(1);
    app->leaveShellMode();
    // output is a local, so the application must not keep its address after the test.
    app->consoleOutput = nullptr;
    EXPECT_EQ(answer, DimensionsValid);
    const std::string written = output.c_str();
    EXPECT_NE(written.find(std::string(DictionaryText(274)) + ": "), std::string::npos) << written;
    EXPECT_NE(written.find("runs into the other wall"), std::string::npos) << written;
}

} // namespace
} // namespace itemtest
