// The option chooser: the current choice preselected (the first entry for an index outside the list), an
// empty list, OK leaving the chosen index in the caller's variable and Cancel leaving it alone.

#include "items/model/tests/ItemTestKit.h"

#include "controls/tests/ControlHost.h"
#include "framework/tests/ModalScript.h"
#include "items/model/windows/OptionChooserDialog.h"

#include <memory>
#include <string>

using namespace itemtest;

namespace {

constexpr int End = OptionChooserDialog::EndOfMessages;
// Top, Right, Bottom, Left.
const int Sides[] = {1112, 1115, 1113, 1114, End};

std::string ItemText(HWND dialog, int id)
{
    return WindowText(GetDlgItem(dialog, id));
}

// The text of the selected entry, or an empty string when nothing is selected, which the combo box
// reports as -1. CB_GETLBTEXT takes no buffer length, so the buffer must hold the longest entry.
std::string SelectedText(HWND combo)
{
    const LRESULT i = SendMessageA(combo, CB_GETCURSEL, 0, 0);
    if (i < 0)
        return "";
    char text[256] = {};
    SendMessageA(combo, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text));
    return text;
}

// Modal dialogs take the display's focus: these run as on-screen tests, by themselves. The dialogs centre on
// a hidden owner in the display's far corner.
class OptionChooserOnScreen : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        ControlHostApp();
        // The centre of this rectangle is (880 + 1260) / 2 = 1070 across and (760 + 1000) / 2 =
        // 880 down, which the layout test below expects of the dialog.
        owner = std::make_unique<ControlHost>(IntRect(880, 760, 1260, 1000), false);
    }
    void TearDown() override
    {
        // The owner window goes before the base fixture is taken down, the reverse of the order in
        // SetUp.
        owner.reset();
        ItemTest::TearDown();
    }
    std::unique_ptr<ControlHost> owner;
};

TEST_F(OptionChooserOnScreen, ThePresentChoiceIsSelectedAndOkLeavesTheChosenIndex)
{
    // The list has four entries, so 4 is just past its end and -1 just before its start; both
    // select entry 0.
    struct Case { int index, selected; const char* text; } cases[] = {
        {2, 2, "Bottom"}, {0, 0, "Top"}, {3, 3, "Left"}, {4, 0, "Top"}, {-1, 0, "Top"},
    };
    for (const Case& c : cases) {
        int chosen = c.index;
        OptionChooserDialog dialog(owner.get(), "Construction", "Seam side:", Sides, &chosen);
        // Starting values that no correct run gives, so a script step that never ran shows up.
        // selected starts at -2 because -1 is the combo box's own answer for no selection.
        int count = -1;
        int selected = -2;
        std::string text, title, prompt, ok;
        ModalScript script;
        // The first step holds the script back until the dialog is visible, and the second reads
        // the controls and presses the button.
        script.then([&] { return dialog.handle() != nullptr && IsWindowVisible(dialog.handle()); })
            .then([&] {
                // Everything is read before the click, while the dialog's controls still exist.
                HWND combo = GetDlgItem(dialog.handle(), OptionChooserDialog::ItemChoices);
                count = int(SendMessageA(combo, CB_GETCOUNT, 0, 0));
                selected = int(SendMessageA(combo, CB_GETCURSEL, 0, 0));
                text = SelectedText(combo);
                title = WindowText(dialog.handle());
                prompt = ItemText(dialog.handle(), OptionChooserDialog::ItemPrompt);
                ok = ItemText(dialog.handle(), IDOK);
                ClickItem(dialog.handle(), IDOK);
                return true;
            });
        // The script must be started first, because the modal run does not return until the dialog
        // has been ended.
        script.start();
        dialog.run(1);
        EXPECT_TRUE(script.finished()) << c.index;
        EXPECT_EQ(count, 4) << c.index;
        EXPECT_EQ(selected, c.selected) << c.index;
        EXPECT_EQ(text, c.text) << c.index << ": entries keep the list's order";
        EXPECT_EQ(title, "Construction");
        EXPECT_EQ(prompt, "Seam side:");
        EXPECT_EQ(ok, "OK");
        EXPECT_EQ(dialog.accepted, 1);
        // OK writes the entry shown, so an index of 4 or -1 comes back as 0.
        EXPECT_EQ(chosen, c.selected) << c.index;
    }
}

TEST_F(OptionChooserOnScreen, CancelKeepsTheIndexWhateverWasPicked)
{
    int chosen = 1;
    OptionChooserDialog dialog(owner.get(), "Construction", "Seam side:", Sides, &chosen);
    ModalScript script;
    script.then([&] { return dialog.handle() != nullptr && IsWindowVisible(dialog.handle()); })
        .then([&] {
            // The pick moves from 1 to 3 before Cancel, so a dialog that wrote its selection
            // regardless would leave 3 in the variable.
            SendMessageA(GetDlgItem(dialog.handle(), OptionChooserDialog::ItemChoices), CB_SETCURSEL, 3, 0);
            ClickItem(dialog.handle(), IDCANCEL);
            return true;
        });
    script.start();
    dialog.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(dialog.accepted, 0);
    EXPECT_EQ(chosen, 1);
}

TEST_F(OptionChooserOnScreen, AListThatStartsWithTheEndIsEmptyWithNothingSelected)
{
    // The number after the end mark must not become an entry, so a loop that ran past the mark
    // would give a count above 0.
    const int none[] = {End, 1112};
    int chosen = 0;
    OptionChooserDialog dialog(owner.get(), "Construction", "Seam side:", none, &chosen);
    // Run with 0, the call returns with the dialog still open, so the test examines it directly
    // without a script and closes it itself.
    dialog.run(0);
    ASSERT_NE(dialog.handle(), nullptr);
    HWND combo = GetDlgItem(dialog.handle(), OptionChooserDialog::ItemChoices);
    EXPECT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 0);
    // The dialog asks for entry 0 even when the list is empty. A combo box without entries refuses
    // that and stays without a selection.
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    dialog.close();
}

TEST_F(OptionChooserOnScreen, LooksTheWayTheTemplateSays)
{
    int chosen = 2;
    OptionChooserDialog dialog(owner.get(), "Construction", "Seam side:", Sides, &chosen);
    dialog.run(0);
    ASSERT_NE(dialog.handle(), nullptr);
    dialog.show(SW_SHOW);
    // The combo box spans the dialog above the two buttons, OK left of Cancel.
    RECT combo{}, ok{}, cancel{};
    // All three rectangles are in screen coordinates, so they can be compared directly.
    GetWindowRect(GetDlgItem(dialog.handle(), OptionChooserDialog::ItemChoices), &combo);
    GetWindowRect(GetDlgItem(dialog.handle(), IDOK), &ok);
    GetWindowRect(GetDlgItem(dialog.handle(), IDCANCEL), &cancel);
    EXPECT_LT(combo.bottom, ok.top);
    EXPECT_LT(ok.right, cancel.left);
    // The low four bits of a button's style hold its type; the rest are separate flags.
    EXPECT_EQ(GetWindowLongA(GetDlgItem(dialog.handle(), IDOK), GWL_STYLE) & 0xF, BS_DEFPUSHBUTTON);
    // Centred on its owner.
    RECT own{};
    GetWindowRect(dialog.handle(), &own);
    // Halving whole pixels can round either way, hence the tolerance of 1.
    EXPECT_NEAR((own.left + own.right) / 2, 1070, 1);
    EXPECT_NEAR((own.top + own.bottom) / 2, 880, 1);
    SaveScreenshot("option-chooser");
    dialog.close();
}

} // namespace
