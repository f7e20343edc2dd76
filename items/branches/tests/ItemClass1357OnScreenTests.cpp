// The item's own command on the test display: the chooser it opens, answered with real clicks and key
// presses choosing the reversed shoe, adds one branch of that style with its end; Escape adds none.

#include "controls/tests/ControlHost.h"
#include "controls/tests/RealInput.h"
#include "framework/tests/ModalScript.h"
#include "items/branches/ItemClass1357.h"
#include "items/branches/tests/BranchTestKit.h"
#include "items/model/ItemModelHooks.h"
#include "items/model/windows/OptionChooserDialog.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace itemtest {
namespace {

void BranchChooserKey(WORD key)
{
    INPUT input[2]{};
    input[0].type = input[1].type = INPUT_KEYBOARD;
    input[0].ki.wVk = input[1].ki.wVk = key;
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, input, sizeof(INPUT));
}

class AddedBranchChooserOnScreen : public BranchItemTest {
protected:
    void SetUp() override
    {
        BranchItemTest::SetUp();
        ControlHostApp();
        // The start-up's answer: the option chooser dialog.
        InstallItemModelWindows();
    }
    void TearDown() override
    {
        TheItemModelHooks().chooseOption = nullptr;
        BranchItemTest::TearDown();
    }
};

TEST_F(AddedBranchChooserOnScreen, AStylePickedByHandAddsOneBranchOfIt)
{
    auto item = makeBranchItem<ItemClass1357>(1);
    HWND dialog = nullptr;
    ModalScript script;
    script.then([&] { return (dialog = FindThreadWindow("#32770")) != nullptr && IsWindowVisible(dialog); })
        .then([&] {
            // Open the list with a click, move down two entries (straight, shoe, reversed shoe), take it.
            const HWND combo = GetDlgItem(dialog, OptionChooserDialog::ItemChoices);
            RECT r{};
            GetClientRect(combo, &r);
            ClickAt(combo, r.right / 2, r.bottom / 2);
            BranchChooserKey(VK_DOWN);
            BranchChooserKey(VK_DOWN);
            BranchChooserKey(VK_RETURN);
            PumpFor(150);
            return true;
        })
        .then([&] {
            TakeScreenshot("added_branch_chooser", PumpFor);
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
    ASSERT_EQ(item->branchCount(), 1);
    EXPECT_EQ(item->optionValue(ItemClass1357::branchOption(1) + ItemClass1357::BranchStyle),
              ItemClass1357::StyleShoeReversed);
    // The main's three ends, then the branch's.
    EXPECT_EQ(item->connectorPairs.size(), 4u);

    ModalScript cancel;
    cancel.then([&] { return (dialog = FindThreadWindow("#32770")) != nullptr && IsWindowVisible(dialog); })
        .then([&] {
            SetForegroundWindow(dialog);
            BranchChooserKey(VK_ESCAPE);
            return true;
        });
    cancel.start();
    item->optionDialog();
    EXPECT_TRUE(cancel.finished());
    EXPECT_EQ(item->branchCount(), 1);
    EXPECT_EQ(item->connectorPairs.size(), 4u);
}

} // namespace
} // namespace itemtest
