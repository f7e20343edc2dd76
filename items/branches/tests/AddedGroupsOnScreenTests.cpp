// The reducing tee's own command on the screen: the chooser opens with the four branch types, keys typed
// as the keyboard gives them pick the third (type 2) and Return adds one group with that type's defaults;
// Escape adds nothing.

#include "items/branches/ItemClass1302.h"
#include "items/branches/tests/BranchTestKit.h"

#include "controls/tests/ControlHost.h"
#include "framework/tests/ModalScript.h"
#include "items/model/ItemModelHooks.h"
#include "items/model/windows/OptionChooserDialog.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace itemtest {
namespace {

void Press1302(std::initializer_list<WORD> keys)
{
    for (WORD key : keys) {
        INPUT input[2]{};
        input[0].type = input[1].type = INPUT_KEYBOARD;
        input[0].ki.wVk = input[1].ki.wVk = key;
        input[1].ki.dwFlags = KEYEVENTF_KEYUP;
        SendInput(2, input, sizeof(INPUT));
    }
}

class AddedGroupsOnScreen : public BranchItemTest {
protected:
    void SetUp() override
    {
        BranchItemTest::SetUp();
        ControlHostApp();
        // The start-up's answer: the option chooser dialog.
        InstallItemModelWindows();
        owner.setting = 1;   // the defaults as given, on the centre lines
    }
    void TearDown() override
    {
        TheItemModelHooks().chooseOption = nullptr;
        BranchItemTest::TearDown();
    }
    // Runs the item's command, typing the keys into the chooser once it shows; answers what it showed.
    std::string runCommand(ItemClass1302& item, std::initializer_list<WORD> keys, const char* shot, int& entries)
    {
        HWND dialog = nullptr;
        std::string selected;
        ModalScript script;
        script.then([&] {
                  dialog = FindThreadWindow("#32770");
                  return dialog != nullptr;
              })
            .then([&] {
                SetForegroundWindow(dialog);
                HWND combo = GetDlgItem(dialog, OptionChooserDialog::ItemChoices);
                SetFocus(combo);
                entries = int(SendMessageA(combo, CB_GETCOUNT, 0, 0));
                Press1302(keys);
                return true;
            })
            .then([&] {
                HWND combo = GetDlgItem(dialog, OptionChooserDialog::ItemChoices);
                const LRESULT i = SendMessageA(combo, CB_GETCURSEL, 0, 0);
                selected = std::to_string(i);
                Screenshot(shot);
                return true;
            })
            .then([&] {
                Press1302({WORD(keys.size() ? VK_RETURN : VK_ESCAPE)});
                return true;
            });
        script.start();
        item.optionDialog();
        EXPECT_TRUE(script.finished());
        return selected;
    }
};

TEST_F(AddedGroupsOnScreen, KeysChooseTheTypeAndEscapeAddsNothing)
{
    auto item = makeBranchItem<ItemClass1302>(1);
    int entries = -1;
    EXPECT_EQ(runCommand(*item, {VK_DOWN, VK_DOWN}, "reducing-tee-chooser", entries), "2");
    EXPECT_EQ(entries, 4);
    ASSERT_EQ(item->groupCount(), 1);
    const int n = ItemClass1302::groupStart(0);
    EXPECT_DOUBLE_EQ(item->optionValue(n + ItemClass1302::BranchType), ItemClass1302::TypeSizedByCone);
    EXPECT_DOUBLE_EQ(item->parameterValue(n + ItemClass1302::BranchDiameter), 400);
    EXPECT_DOUBLE_EQ(item->parameterValue(n + ItemClass1302::BranchLength), 800);
    EXPECT_DOUBLE_EQ(item->parameterValue(n + ItemClass1302::BranchPosition), 200);
    runCommand(*item, {}, "reducing-tee-chooser-cancelled", entries);
    EXPECT_EQ(item->groupCount(), 1) << "Escape: nothing added";
    EXPECT_EQ(item->parameters.count(), 13);
}

} // namespace
} // namespace itemtest
