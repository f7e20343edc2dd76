// The dialog for items of one name: they are numbered from the base text, which starts as the first item's
// picture name (else its name), and an emptied base is refused.

#include "windows/items/DuplicateNameDialog.h"

#include "ItemWindowsTestKit.h"
#include "controls/tests/ControlHost.h"
#include "framework/tests/ModalScript.h"
#include "jobs/JobItem.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Gives the naming dialog's window, or null while it is not up. Two window classes are tried, and
// a window counts only if it holds the base text field, so another dialog of this thread is not
// mistaken for it.
HWND NamingDialog()
{
    for (const char* className : {"#32770", Dialog::FrameClassName})
        if (HWND dialog = FindThreadWindow(className))
            if (GetDlgItem(dialog, DuplicateNameDialog::ItemBase))
                return dialog;
    return nullptr;
}

TEST(DuplicateNameDialogOnScreen, ItemsOfOneNameAreNumberedFromTheBaseText)
{
    itemtests::RegisterItemWindowTestClasses();
    ControlHost host{IntRect(20, 20, 200, 200)};
    // owned keeps the items alive for the whole test; the dialog works on the raw pointers in
    // items, so owned must outlast it.
    std::vector<std::unique_ptr<JobItem>> owned;
    std::vector<JobItem*> items;
    for (int i = 0; i < 2; ++i) {
        owned.push_back(std::make_unique<JobItem>());
        owned.back()->itemName = "Duct";
        items.push_back(owned.back().get());
    }
    EXPECT_STREQ(DuplicateNameDialog::firstBase(items).c_str(), "Duct");
    owned[0]->storedIconPath = "C:/pictures/Elbow.bmp";
    EXPECT_STREQ(DuplicateNameDialog::firstBase(items).c_str(), "Elbow") << "the picture's name comes first";
    owned[0]->storedIconPath = "";

    DuplicateNameDialog dialog(&host, items, 0);
    std::string count;
    bool stayedWhenEmpty = false;
    ModalScript script;
    script
        .then([&] {
            HWND h = NamingDialog();
            // False has the step tried again later, so the script waits here until the dialog is
            // up.
            if (!h)
                return false;
            count = WindowText(GetDlgItem(h, DuplicateNameDialog::ItemCount));
            SetDlgItemTextA(h, DuplicateNameDialog::ItemBase, "");
            ClickItem(h, IDOK);
            return true;
        })
        .then([&] {
            HWND h = NamingDialog();
            // The step before confirmed an empty base, so a window still visible here shows that
            // the dialog refused it. Had it closed, the step would end at once and leave the flag
            // false.
            stayedWhenEmpty = h && IsWindowVisible(h);
            if (!h)
                return true;
            TakeScreenshot("duplicate_name_dialog", [](int ms) { PumpMessages(ms); });
            SetDlgItemTextA(h, DuplicateNameDialog::ItemBase, "Duct");
            ClickItem(h, IDOK);
            return true;
        });
    script.start();
    dialog.run(1);
    script.stop();
    EXPECT_TRUE(script.finished());
    // A match at position 0 is a prefix test; what follows the colon in the label is left open.
    EXPECT_EQ(count.rfind("2 Duct: ", 0), 0u) << count;
    EXPECT_TRUE(stayedWhenEmpty);
    EXPECT_STREQ(owned[0]->extraText.c_str(), "Duct-1");
    EXPECT_STREQ(owned[1]->extraText.c_str(), "Duct-2");
}

}  // namespace
