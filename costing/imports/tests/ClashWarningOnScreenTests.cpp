// The clash warning on the test display: the preselected choice, the buttons its offer flags leave, and
// the answer each button gives, clicked as the user clicks.

#include "costing/imports/ClashWarning.h"

#include "controls/tests/ControlHost.h"
#include "foundation/tests/TestKit.h"
#include "framework/tests/ModalScript.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

// Each test hands Run a preselected choice, the offer flags and the button to click, checks the
// dialog in the look callback, and then checks the answer as a plain number.
class ClashWarningOnScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ControlHostApp()->loadImageCache();
        OpenTestDictionary();
    }
    static void Click(HWND dialog, int id)
    {
        // Clicks the middle of the control in screen coordinates: edges at 100 and 180 give 140. A
        // drag that ends where it began is a click.
        const IntRect r = ScreenRect(GetDlgItem(dialog, id));
        const IntPoint at((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        DragMouse(at, at);
    }
    // Runs the warning, lets look run on the shown dialog, then clicks the button.
    static int Run(int initial, int offer, int button, const std::function<void(HWND)>& look)
    {
        // The script must be started before the warning is shown, because ShowClashWarning returns
        // only when the dialog has closed. Its first step holds once a dialog is there, so the
        // second has a window to work on.
        ModalScript script;
        script.then([] { return ShownThreadDialog(nullptr) != nullptr; }).then([&] {
            HWND dialog = ShownThreadDialog(nullptr);
            look(dialog);
            Click(dialog, button);
            return true;
        });
        script.start();
        const int answer = ShowClashWarning(nullptr, "\"Duct\"\n\nA record of this name is already there.",
                                            "Clash", initial, offer, MB_ICONWARNING);
        // Tells a dialog closed by the script's click from one that ended in some other way.
        EXPECT_TRUE(script.finished());
        return answer;
    }
};

TEST_F(ClashWarningOnScreenTest, ADisabledPreselectedChoiceIsStillTheAnswer)
{
    // The offer 0xC003 has bits 0x1 and 0x2 but not 0x4, so the third choice is checked yet
    // disabled. OK still answers 0x4.
    const int answer = Run(0x4, 0xC003, IDOK, [](HWND dialog) {
        SaveScreenshot("clash-warning-all-buttons");
        EXPECT_EQ(IsDlgButtonChecked(dialog, ClashWarningDialog::ItemChoice3), BST_CHECKED);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, ClashWarningDialog::ItemChoice3)));
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, ClashWarningDialog::ItemChoice1)));
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, IDCANCEL)));
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, ClashWarningDialog::ItemExtra)));
        EXPECT_EQ(WindowText(dialog), "Clash");
    });
    EXPECT_EQ(answer, 4);
}

TEST_F(ClashWarningOnScreenTest, TheExtraButtonTakesCancelsPlace)
{
    // 0x8001 lacks the bit 0x4000 that 0xC003 has, and with it the Cancel button.
    const int answer = Run(0x1, 0x8001, ClashWarningDialog::ItemExtra, [](HWND dialog) {
        SaveScreenshot("clash-warning-extra-only");
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, IDCANCEL)));
        const IntRect extra = ScreenRect(GetDlgItem(dialog, ClashWarningDialog::ItemExtra));
        const IntRect cancel = ScreenRect(GetDlgItem(dialog, IDCANCEL));
        // A hidden window keeps its rectangle, so Cancel's place can still be compared.
        EXPECT_EQ(extra.left, cancel.left);
        const IntRect ok = ScreenRect(GetDlgItem(dialog, IDOK));
        EXPECT_LT(ok.right, extra.left);
    });
    // 0x81 is the selected choice 0x1 together with 0x80 for the extra button.
    EXPECT_EQ(answer, 0x81);
}

TEST_F(ClashWarningOnScreenTest, CancelAnswersWhateverIsSelected)
{
    // A choice picked first, then Cancel.
    const int answer = Run(0x2, 0xC007, IDCANCEL, [](HWND dialog) {
        SendMessageA(GetDlgItem(dialog, ClashWarningDialog::ItemChoice1), BM_CLICK, 0, 0);
        EXPECT_EQ(IsDlgButtonChecked(dialog, ClashWarningDialog::ItemChoice1), BST_CHECKED);
    });
    // 16385 is 0x4001, that is 0x4000 plus 0x1; the preselected 0x2 is not in it.
    EXPECT_EQ(answer, 16385);
}

}  // namespace
