// Adding an opening to the body with a list of openings asks for its face in the option chooser: a face
// picked with real clicks and keys on the test display lands as the new opening's face; a cancel adds none.

#include "controls/tests/ControlHost.h"
#include "controls/tests/RealInput.h"
#include "framework/tests/ModalScript.h"
#include "items/model/ItemModelHooks.h"
#include "items/model/windows/OptionChooserDialog.h"
#include "items/round/ItemClass1320.h"
#include "items/components/RectanglePanel.h"
#include "items/round/tests/RoundTestKit.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace itemtest {
namespace {

void ChooserKey(WORD key)
{
    INPUT input[2]{};
    input[0].type = input[1].type = INPUT_KEYBOARD;
    input[0].ki.wVk = input[1].ki.wVk = key;
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, input, sizeof(INPUT));
}

class OpeningChooserOnScreen : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        InstallRoundClassesOnce();
        ControlHostApp();
        // The start-up's answer: the option chooser dialog.
        InstallItemModelWindows();
    }
    void TearDown() override
    {
        TheItemModelHooks().chooseOption = nullptr;
        ItemTest::TearDown();
    }
    TestOwner owner;
};

TEST_F(OpeningChooserOnScreen, AFacePickedByHandBecomesTheOpeningsFace)
{
    auto item = MakeRoundItem<ItemClass1320>(owner, ItemClass1320::ListPattern);
    HWND dialog = nullptr;
    HWND combo = nullptr;
    ModalScript script;
    script.then([&] { return (dialog = FindThreadWindow("#32770")) != nullptr && IsWindowVisible(dialog); })
        .then([&] {
            // Open the list with a click, move down two entries (bottom, top, front) and take it with Enter.
            combo = GetDlgItem(dialog, OptionChooserDialog::ItemChoices);
            RECT r{};
            GetClientRect(combo, &r);
            ClickAt(combo, r.right / 2, r.bottom / 2);
            ChooserKey(VK_DOWN);
            ChooserKey(VK_DOWN);
            ChooserKey(VK_RETURN);
            PumpFor(150);
            return true;
        })
        .then([&] {
            TakeScreenshot("opening_face_chooser", PumpFor);
            const HWND ok = GetDlgItem(dialog, IDOK);
            RECT r{};
            GetClientRect(ok, &r);
            ClickAt(ok, r.right / 2, r.bottom / 2);
            return true;
        });
    script.start();
    item->optionDialog();
    EXPECT_TRUE(script.finished());
    EXPECT_FALSE(script.timedOut());
    ASSERT_EQ(item->openingCount(), 1);
    EXPECT_DOUBLE_EQ(item->option(ItemClass1320::FirstOpeningOption)->value, 2);
    item->readDimensions();
    ASSERT_EQ(item->openings.count(), 1);
    EXPECT_EQ(item->openings.at(0)->code, 3) << "the front face";

    // Escape cancels: no second opening.
    ModalScript cancel;
    cancel.then([&] { return (dialog = FindThreadWindow("#32770")) != nullptr && IsWindowVisible(dialog); })
        .then([&] {
            SetForegroundWindow(dialog);
            ChooserKey(VK_ESCAPE);
            return true;
        });
    cancel.start();
    item->optionDialog();
    EXPECT_TRUE(cancel.finished());
    EXPECT_EQ(item->openingCount(), 1);
}

} // namespace
} // namespace itemtest
