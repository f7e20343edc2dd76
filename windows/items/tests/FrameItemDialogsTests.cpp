// The frame's small item dialogs: items of one name numbered from the base text (which starts as the first
// item's picture name, else its name; an emptied base is refused), and the job file chooser, whose OK takes
// exactly one file and whose delete takes several.

#include "windows/items/DuplicateNameDialog.h"

#include "ItemWindowsTestKit.h"
#include "controls/tests/ControlHost.h"
#include "framework/tests/ModalScript.h"
#include "foundation/ShellOperation.h"
#include "foundation/tests/TestKit.h"
#include "framework/MessageBox.h"
#include "jobs/JobItem.h"
#include "windows/items/JobChooserDialog.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <shellapi.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Looks for the dialog under both window classes it may have and recognises it by its base text
// field. Null means that it is not shown yet or has closed.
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
    std::vector<std::unique_ptr<JobItem>> owned;
    std::vector<JobItem*> items;
    // The two items share one name and differ by nothing else, so the numbers at the end must come
    // from their order in the list.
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
    // The script runs inside the dialog's own modal loop. The first step confirms an empty base,
    // the second finds the dialog still there and gives it a usable one.
    script
        .then([&] {
            HWND h = NamingDialog();
            if (!h)
                return false;
            count = WindowText(GetDlgItem(h, DuplicateNameDialog::ItemCount));
            SetDlgItemTextA(h, DuplicateNameDialog::ItemBase, "");
            ClickItem(h, IDOK);
            return true;
        })
        .then([&] {
            HWND h = NamingDialog();
            stayedWhenEmpty = h && IsWindowVisible(h);
            // With the dialog gone there is nothing left to click, so the step counts as done and
            // the flag reports the failure.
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
    EXPECT_EQ(count.rfind("2 Duct: ", 0), 0u) << count;
    EXPECT_TRUE(stayedWhenEmpty);
    EXPECT_STREQ(owned[0]->extraText.c_str(), "Duct-1");
    EXPECT_STREQ(owned[1]->extraText.c_str(), "Duct-2");
}

// Deletes what the shell is handed, as it would without its bin, and counts the files.
int DeleteByHand(SHFILEOPSTRUCTA* op)
{
    for (const char* p = op->pFrom; *p; p += std::strlen(p) + 1)
        DeleteFileA(p);
    return 0;
}

TEST(JobChooserDialogOnScreen, OkTakesOneFileAndDeleteTakesTheSelectedOnes)
{
    itemtests::RegisterItemWindowTestClasses();
    testkit::ScratchFolder scratch;
    for (const char* name : {"Duct.BXJ", "Tee.BXJ", "Wye.BXJ"})
        testkit::WriteBytes((scratch / name).c_str(), "job");
    ControlHost host{IntRect(20, 20, 200, 200)};
    // Unattended, the delete question is answered without a person. Both this state and the shell
    // runner are global, so their former values are kept and put back after the dialog has run.
    const bool wasUnattended = SetUnattended(true);
    const ShellOperationRunner previous = SetShellOperationRunner(&DeleteByHand);
    // Gone.BXJ has no file in the folder, which leaves three lines out of four names. They are
    // shown sorted: Duct at 0, Tee at 1 and Wye at 2.
    JobChooserDialog dialog(&host, {"Wye.BXJ", "Gone.BXJ", "Duct.BXJ", "Tee.BXJ"}, scratch.path.c_str());
    int lines = -1;
    std::string first;
    // Each flag starts with the opposite of what is expected, so a script that never ran cannot
    // pass.
    bool okWithTwo = true, deleteWithTwo = false, okWithOne = false;
    ModalScript script;
    script.then([&] {
        HWND h = FindThreadWindow("#32770");
        if (!h || !GetDlgItem(h, JobChooserDialog::ItemList))
            return false;
        HWND list = GetDlgItem(h, JobChooserDialog::ItemList);
        lines = int(SendMessageA(list, LB_GETCOUNT, 0, 0));
        char text[256] = "";
        SendMessageA(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
        first = text;
        // The index -1 selects every line, three at this point. A selection made by message sends
        // no notification to the dialog, so the buttons are brought up to date by hand.
        SendMessageA(list, LB_SETSEL, TRUE, -1);
        dialog.updateButtons();
        okWithTwo = IsWindowEnabled(GetDlgItem(h, IDOK));
        deleteWithTwo = IsWindowEnabled(GetDlgItem(h, JobChooserDialog::ItemDelete));
        TakeScreenshot("job_chooser_dialog", [](int ms) { PumpMessages(ms); });
        // Duct and Tee go (the question answers Yes by itself); Wye is left and chosen.
        SendMessageA(list, LB_SETSEL, FALSE, 2);
        ClickItem(h, JobChooserDialog::ItemDelete);
        // Gives the delete time to finish before the state of OK is read.
        PumpMessages(50);
        okWithOne = IsWindowEnabled(GetDlgItem(h, IDOK));
        ClickItem(h, IDOK);
        return true;
    });
    script.start();
    dialog.run(1);
    script.stop();
    SetShellOperationRunner(previous);
    SetUnattended(wasUnattended);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(lines, 3) << "a file that went is not listed";
    EXPECT_EQ(first.rfind("Duct (", 0), 0u) << first << ": sorted, with its date";
    EXPECT_FALSE(okWithTwo);
    EXPECT_TRUE(deleteWithTwo);
    EXPECT_TRUE(okWithOne) << "the one line left is selected again";
    EXPECT_FALSE(FileExists((scratch / "Duct.BXJ").c_str()));
    EXPECT_FALSE(FileExists((scratch / "Tee.BXJ").c_str()));
    // The choice is the full path in the folder, not the bare name that was passed in.
    EXPECT_EQ(dialog.chosen.comparePath((scratch / "Wye.BXJ").c_str()), 0);
}

}  // namespace
