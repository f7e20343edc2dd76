// The wizard in this process, driven through its pages while its modal loop runs: the start page of each
// command line, restore skipping the backup pages and offering Finish on the tree, an unreadable archive
// keeping its page, a rescan after Back, e-mail greying the archive name, and a node's files on a
// right-click. Photographs of the mode page and the component tree are left for a look.

#include "programs/backup/tests/BackupTestKit.h"

#include "controls/tests/ControlHost.h"
#include "framework/tests/ModalScript.h"
#include "programs/backup/BackupWizard.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <vector>

namespace backuptest {
namespace {

// Asks the property sheet for the window of the page now showing. onPage compares it with the
// handle of the page object it expects.
HWND CurrentWizardPage(BackupWizard& wizard)
{
    return reinterpret_cast<HWND>(SendMessageA(wizard.handle(), PSM_GETCURRENTPAGEHWND, 0, 0));
}

// Counts a control as enabled only when it exists, is enabled and is visible. A button that is
// enabled but hidden therefore reads as not offered, which matters for the sheet's Next and
// Finish.
bool Enabled(HWND window, int id)
{
    HWND item = GetDlgItem(window, id);
    return item && IsWindowEnabled(item) && IsWindowVisible(item);
}

bool Checked(HWND page, int id)
{
    return SendDlgItemMessageA(page, id, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

class BackupWizardTest : public BackupFixture {
protected:
    void SetUp() override
    {
        BackupFixture::SetUp();
        ControlHostApp();
        messages.listen();
    }
    // Serves as the waiting condition of the scripts. The sheet and page handles are tested first
    // because they may still be null: a null page handle would otherwise equal a null answer from
    // the sheet and pass for a match.
    bool onPage(BackupWizard& wizard, int index)
    {
        return wizard.handle() && wizard.page(index)->handle() &&
               CurrentWizardPage(wizard) == wizard.page(index)->handle();
    }
    // Runs the wizard through the pages in the order given: Next on each, Finish on the last.
    void finishThrough(BackupWizard& wizard, const std::vector<int>& pages)
    {
        ModalScript script;
        for (size_t i = 0; i < pages.size(); ++i) {
            const int page = pages[i];
            // For pages {2, 3, 4} this gives Next on 2, Next on 3 and Finish on 4; a list of one
            // page gets Finish at once.
            const int button = i + 1 == pages.size() ? PSBTN_FINISH : PSBTN_NEXT;
            // Page and button are captured by value, since these loop variables are gone by the
            // time the steps run inside wizard.run.
            script.then([&wizard, page, this] { return onPage(wizard, page); }).then([&wizard, button] {
                wizard.pressButton(button);
                return true;
            });
        }
        // The script has to be started before run, which holds this thread in the modal loop until
        // the wizard closes.
        script.start();
        wizard.run(1);
        EXPECT_TRUE(script.finished());
    }
};

TEST(BackupCommandLine, TheDirectionWords)
{
    // The word may stand anywhere in the line, -backup wins over -restore even when it comes
    // second, and the case of the letters counts.
    const struct {
        const char* line;
        int direction;
    } cases[] = {{"", BackupNone},           {"-backup", BackupDirection},        {"x -restore", RestoreDirection},
                 {"-restore -backup", BackupDirection}, {"-BACKUP", BackupNone}, {"-Restore", BackupNone}};
    for (const auto& c : cases)
        EXPECT_EQ(BackupDirectionOf(c.line), c.direction) << c.line;
}

// Page numbers used here: 0 chooses the mode, 1 takes the archive to restore, 3 shows the
// component tree and 4 is the output page. A real archive is made first, so that the same wizard
// can fail on a missing one and then go on with a good one.
TEST_F(BackupWizardTest, RestoreSkipsTheBackupPagesAndAnUnreadableArchiveKeepsItsPage)
{
    BackupSet made;
    scanInstallation("wizard-install", made);
    made.archivePath = main.plus("wizard.zip");
    ASSERT_EQ(RunBackup(made), 0);

    BackupSet set;
    set.restoreFolder = main;
    set.archivePath = main.plus("missing.zip");
    BackupWizard wizard(&set, BackupNone);
    // Each flag starts at the opposite of what is expected below, so a script that stops early
    // cannot pass by its starting values.
    bool backupChosen = false, stayed = false, finishOffered = false, nextOffered = true;
    std::string heading, title, errorText;
    ModalScript script;
    script.then([&] { return onPage(wizard, 0); })
        .then([&] {
            backupChosen = Checked(wizard.page(0)->handle(), ItemModeBackup);
            SaveScreenshot("backup-mode-page");
            ClickItem(wizard.page(0)->handle(), ItemModeRestore);
            wizard.pressButton(PSBTN_NEXT);
            return true;
        })
        .then([&] { return onPage(wizard, 1); })
        .then([&] {
            wizard.pressButton(PSBTN_NEXT);
            return true;
        })
        .then([&] {
            // Looked at one step after the press, when the wizard has handled Next: page 1 must
            // still be showing, and the newest recorded message is the error.
            stayed = onPage(wizard, 1);
            if (!messages.shown().empty())
                errorText = messages.shown().back().text;
            SetDlgItemTextA(wizard.page(1)->handle(), ItemArchivePath, made.archivePath.c_str());
            wizard.pressButton(PSBTN_NEXT);
            return true;
        })
        .then([&] { return onPage(wizard, 3); })
        .then([&] {
            HWND sheet = wizard.handle();
            // These two buttons belong to the sheet, not to the page, so they are looked up in the
            // sheet window.
            finishOffered = Enabled(sheet, 0x3025);
            nextOffered = Enabled(sheet, 0x3024);
            heading = WindowText(GetDlgItem(wizard.page(3)->handle(), ItemComponentHeading));
            title = WindowText(sheet);
            SaveScreenshot("backup-component-tree");
            // Cancel ends run without restoring anything; the test needs just the state of the
            // tree page.
            wizard.pressButton(PSBTN_CANCEL);
            return true;
        });
    script.start();
    wizard.run(1);

    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(backupChosen) << "without a word the mode page offers backup";
    EXPECT_TRUE(stayed) << "an unreadable archive keeps the page";
    EXPECT_EQ(errorText, std::string("Unable to Extract Index from Archive\n\n") + main.c_str() + "missing.zip");
    EXPECT_TRUE(finishOffered);
    EXPECT_FALSE(nextOffered);
    EXPECT_EQ(heading, "Select Components to Restore");
    EXPECT_EQ(title, "Select Components to Restore");
    EXPECT_FALSE(wizard.isCreated(4)) << "the output page is skipped";
}

// With the direction given, the wizard opens on page 2. The scan happens between pages 2 and 3, so
// going Back and Next again must pick up a file written in the meantime.
TEST_F(BackupWizardTest, BackFromTheTreeRescansAndMailGreysTheArchiveName)
{
    makeInstallation("wizard-backup");
    BackupSet set;
    BackupWizard wizard(&set, BackupDirection);
    int firstItems = 0, secondItems = 0;
    bool nameBefore = false, nameAfter = true, browseAfter = true;
    std::string viewTitle;
    ModalScript script;
    script.then([&] { return onPage(wizard, 2); })
        .then([&] {
            wizard.pressButton(PSBTN_NEXT);
            return true;
        })
        .then([&] { return onPage(wizard, 3); })
        .then([&] {
            auto* page = static_cast<ComponentPage*>(wizard.page(3));
            firstItems = page->tree->itemCount();
            // The fixture puts p1.nc and p2.nc in Cnc, so this makes the third file, which the
            // counts below expect.
            WriteText(main.plus("Cnc/new.nc"), "new");
            wizard.pressButton(PSBTN_BACK);
            return true;
        })
        .then([&] { return onPage(wizard, 2); })
        .then([&] {
            wizard.pressButton(PSBTN_NEXT);
            return true;
        })
        .then([&] { return onPage(wizard, 3); })
        .then([&] {
            auto* page = static_cast<ComponentPage*>(wizard.page(3));
            secondItems = page->tree->itemCount();
            // The tree item is found by its component pointer, taken from the set as it stands
            // after the second scan, not from one kept from the first.
            TreeItem* cnc = page->tree->findByData(set.findChildOfKind(ComponentCnc));
            if (cnc) {
                page->tree->select(cnc);
                // Posted, not sent: the command opens a modal box that a later step must close,
                // and a sent message would not return to the script until then.
                PostMessageA(page->tree->handle(), WM_COMMAND, CommandViewFiles, 0);
            }
            return true;
        })
        .then([&] {
            // The sheet is itself a dialog window, so the class name alone does not single out the
            // file list. The loop walks on from each window found until a caption contains
            // "File(s)".
            HWND files = FindThreadWindow("#32770", wizard.handle());
            for (HWND h = files; h; h = FindThreadWindow("#32770", h))
                if (WindowText(h).find("File(s)") != std::string::npos) {
                    viewTitle = WindowText(h);
                    SaveScreenshot("backup-component-files");
                    ClickItem(h, IDOK);
                    return true;
                }
            // The box is not up yet; false is the same answer the page conditions give while their
            // page is still to come.
            return false;
        })
        .then([&] {
            wizard.pressButton(PSBTN_NEXT);
            return true;
        })
        .then([&] { return onPage(wizard, 4); })
        .then([&] {
            HWND page = wizard.page(4)->handle();
            nameBefore = Enabled(page, ItemArchiveName);
            ClickItem(page, ItemMail);
            return true;
        })
        .then([&] {
            HWND page = wizard.page(4)->handle();
            // IsWindowEnabled also gives 0 for a control that is not there; nameBefore has already
            // shown that the name field exists.
            nameAfter = IsWindowEnabled(GetDlgItem(page, ItemArchiveName)) != 0;
            browseAfter = IsWindowEnabled(GetDlgItem(page, ItemOutputBrowse)) != 0;
            wizard.pressButton(PSBTN_CANCEL);
            return true;
        });
    script.start();
    wizard.run(1);

    EXPECT_TRUE(script.finished());
    EXPECT_GT(firstItems, 10);
    // A new file in Cnc lengthens that component's file list but adds no component, so the number
    // of tree items stays the same.
    EXPECT_EQ(secondItems, firstItems) << "the tree follows the new set";
    // Stops the test here if the component is missing, because the lines below dereference it.
    ASSERT_NE(set.findChildOfKind(ComponentCnc), nullptr);
    EXPECT_EQ(set.findChildOfKind(ComponentCnc)->files.count(), 3) << "Back and Next scanned again";
    EXPECT_EQ(viewTitle, "3 File(s)");
    EXPECT_TRUE(nameBefore);
    EXPECT_FALSE(nameAfter);
    EXPECT_FALSE(browseAfter);
    EXPECT_STREQ(ComponentTree::itemText(*set.findChildOfKind(ComponentCnc)).c_str(), "Cnc Folder (3 files)");
}

TEST_F(BackupWizardTest, FinishRunsTheBackupAndTheRestoreInAProgressBox)
{
    makeInstallation("wizard-finish");
    const String archive = main.plus("out/finished.zip");
    File(main.plus("out/")).createFolder();
    {
        // The block destroys the first set and wizard before the restore, which thus has nothing
        // but the archive to work from.
        BackupSet set;
        set.archivePath = archive;
        BackupWizard wizard(&set, BackupDirection);
        finishThrough(wizard, {2, 3, 4});
    }
    ASSERT_FALSE(messages.shown().empty());
    EXPECT_EQ(messages.shown().back().text, "Backup was Successful");
    EXPECT_EQ(messages.shown().back().caption, "Operation Complete");
    EXPECT_TRUE(FileExists(archive.c_str()));
    // The index file must not be left behind in the installation folder after the backup.
    EXPECT_FALSE(FileExists(main.plus("index.brx").c_str()));

    const String target = BuildFolder("wizard-finish-restore");
    // Clears what an earlier run restored, since an old copy of job3.esj would satisfy the last
    // check.
    File::removeFolder(target.c_str(), false);
    File(target).createFolder();
    // Emptied so that the message checked next can come only from the restore.
    messages.shown().clear();
    {
        BackupSet set;
        set.archivePath = archive;
        set.restoreFolder = target;
        BackupWizard wizard(&set, RestoreDirection);
        finishThrough(wizard, {1, 3});
    }
    ASSERT_FALSE(messages.shown().empty());
    EXPECT_EQ(messages.shown().back().text, "Backup was Successful");
    // WriteText gave each plain fixture file its own relative path as content, so matching text
    // shows that the right file reached the right folder.
    EXPECT_EQ(ReadText(target.plus("Projects/Sub/Deep/job3.esj")), "Projects/Sub/Deep/job3.esj");
}

}  // namespace
}  // namespace backuptest
