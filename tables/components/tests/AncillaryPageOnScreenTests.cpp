// The ancillary page in a sheet on the test display: it opens on the first record's kind, a kind chosen
// refills the list, a row's editor opens on a double click and OK writes the copy back and saves it;
// without right 2 the list is read-only, no new record is offered and nothing is saved.

#include "AncillaryEditingKit.h"
#include "controls/tests/ControlHost.h"
#include "controls/tests/RealInput.h"
#include "framework/tests/ModalScript.h"

#include "controls/PropertySheet.h"
#include "database/DatabaseHooks.h"
#include "framework/User.h"
#include "tables/components/Ancillary.h"
#include "tables/components/AncillaryPage.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

namespace {

// Runs the ancillary page inside a property sheet, once with all rights and once with reduced
// ones, and checks an empty table without showing the sheet. SetUp fills the table with three
// records of two kinds. The page edits a copy of that table, and only OK carries the copy back and
// writes the file, so the tests look at the copy while the sheet is open and at the table and the
// folder after it has closed. As run() blocks, the steps are queued in a ModalScript beforehand.
struct AncillaryPageOnScreenTest : ancillarytest::AncillaryFolderTest {
    ControlHost* host = nullptr;
    // The user object is shared by the whole process. Its rights are kept here before SetUp raises
    // them, and TearDown puts them back for the tests that follow.
    unsigned savedRights = TheUser().rights;

    void SetUp() override
    {
        AncillaryFolderTest::SetUp();
        // A static, so the images are loaded once per process and not again for the next test.
        static bool images = ControlHostApp()->loadImageCache() >= 0;
        (void)images;
        OpenTestDictionary();
        messages.listen();
        host = new ControlHost(IntRect(40, 40, 700, 560));
        // Sends the database's question about rights to the user object, so that setting
        // TheUser().rights is enough to steer a test.
        TheDatabaseHooks().hasRights = [](unsigned mask) { return TheUser().hasRights(mask); };
        TheUser().rights = RightsAll;
        // The tests count on these numbers: Rod is 1, Hanger 2 and Clip 3. The first one also
        // decides the kind the page opens on.
        auto* rod = new Ancillary(AncillaryKindItem, "Rod");
        rod->values[4] = 2.5;
        ancillaries().add(rod);
        ancillaries().add(new Ancillary(AncillaryKindItem, "Hanger"));
        ancillaries().add(new Ancillary(AncillaryKindClip, "Clip"));
    }
    void TearDown() override
    {
        TheUser().rights = savedRights;
        delete host;
        PumpMessages(5);
        AncillaryFolderTest::TearDown();
    }
};

TEST_F(AncillaryPageOnScreenTest, TheFirstKindIsShownARowIsEditedAndOkSaves)
{
    PropertySheet sheet(host, "Defaults", PSH_NOAPPLYNOW, false);
    auto* page = new AncillaryPage(&sheet);
    sheet.addPage(page);
    // Filled in while the sheet is open and checked after it has closed.
    int firstKind = 0, firstRows = 0, clipRows = 0;
    bool editorOpened = false;
    ModalScript script;
    script.then([&] { return page->handle() && page->list(); })
        .then([&] {
            firstKind = page->shownKind();
            firstRows = page->list()->itemCount();
            HWND kinds = GetDlgItem(page->handle(), AncillaryPage::ItemKinds);
            // Setting the selection alone does not notify the page; the list is refilled by the
            // WM_COMMAND sent after it.
            SendMessageA(kinds, CB_SETCURSEL, 2, 0);   // the clip kind
            SendMessageA(page->handle(), WM_COMMAND, MAKEWPARAM(AncillaryPage::ItemKinds, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(kinds));
            clipRows = page->list()->itemCount();
            SendMessageA(kinds, CB_SETCURSEL, 5, 0);   // back to the item kind
            SendMessageA(page->handle(), WM_COMMAND, MAKEWPARAM(AncillaryPage::ItemKinds, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(kinds));
            SaveScreenshot("ancillary-page");
            // A real double click on the first row, left in the queue for the sheet's loop.
            RECT r{};
            // The label's rectangle is in the list's client coordinates, and its middle is turned
            // into a screen point for the mouse. Aiming at the label makes sure that the click
            // hits the row itself.
            ListView_GetItemRect(page->list()->handle(), 0, &r, LVIR_LABEL);
            const POINT p = ScreenPoint(page->list()->handle(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
            SendMouseAt(0, p);
            // Two press and release pairs at one point, in quick succession, are what Windows
            // turns into a double click.
            for (int i = 0; i < 2; ++i) {
                SendMouseAt(MOUSEEVENTF_LEFTDOWN, p);
                SendMouseAt(MOUSEEVENTF_LEFTUP, p);
            }
            return true;
        })
        .then([&] { return ShownThreadDialog(sheet.handle()) != nullptr; })
        .then([&] {
            editorOpened = true;
            // Closes the row's editor; the next step waits until it is gone, since the sheet
            // cannot take its own OK while a dialog is open above it.
            ClickItem(ShownThreadDialog(sheet.handle()), IDOK);
            return true;
        })
        .then([&] { return ShownThreadDialog(sheet.handle()) == nullptr; })
        .then([&] {
            // Changes the page's copy only. The table can get the new name in no other way than
            // through the sheet's OK.
            page->copy().recordOrNull(2)->name = "Hanger 2";
            sheet.pressButton(PSBTN_OK);
            return true;
        });
    script.start(40, 30000);
    sheet.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(firstKind, AncillaryKindItem) << "the first record's kind";
    EXPECT_EQ(firstRows, 2);
    EXPECT_EQ(clipRows, 1);
    EXPECT_TRUE(editorOpened);
    EXPECT_STREQ(ancillaries().recordOrNull(2)->name.c_str(), "Hanger 2") << "OK writes the copy back";
    EXPECT_TRUE(exists("ANCILLRY.BRX")) << "and saves it";
}

TEST_F(AncillaryPageOnScreenTest, WithoutRightTwoNothingChangesAndNothingIsSaved)
{
    // Lowered before the page is built, so the page never sees the full rights from SetUp.
    TheUser().rights = RightMenus;
    PropertySheet sheet(host, "Defaults", PSH_NOAPPLYNOW, false);
    auto* page = new AncillaryPage(&sheet);
    sheet.addPage(page);
    bool readOnly = false, newOff = false;
    ModalScript script;
    script.then([&] { return page->handle() && page->list(); })
        .then([&] {
            readOnly = page->list()->isReadOnly();
            newOff = !IsWindowEnabled(GetDlgItem(page->handle(), AncillaryPage::ItemNew));
            // Goes past the disabled button and asks the list directly, which has to refuse as
            // well. EXPECT does not leave the step, so OK is still pressed and the sheet closes
            // even if a check fails.
            EXPECT_FALSE(page->list()->newRecord());
            EXPECT_EQ(page->list()->removeRecords({page->copy().recordOrNull(1)}), 0) << "no delete";
            SaveScreenshot("ancillary-page-read-only");
            sheet.pressButton(PSBTN_OK);
            return true;
        });
    script.start();
    sheet.run(1);
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(readOnly);
    EXPECT_TRUE(newOff);
    // SetUp only adds records in memory, so a file in the folder could only come from this OK.
    EXPECT_FALSE(exists("ANCILLRY.BRX")) << "nothing saved";
    EXPECT_EQ(ancillaries().count(false), 3);
}

TEST_F(AncillaryPageOnScreenTest, AnEmptyTableOpensOnKindOne)
{
    // count(true) includes empty slots. Removing from the end shortens the table, which is what
    // brings the loop to its end; a record removed from the middle would leave its slot behind.
    while (ancillaries().count(true) > 0)
        ancillaries().remove(ancillaries().count(true));
    PropertySheet sheet(host, "Defaults", PSH_NOAPPLYNOW, false);
    auto* page = new AncillaryPage(&sheet);
    // The kind is settled in the constructor: it is read before the page joins the sheet, and the
    // sheet is never run.
    EXPECT_EQ(page->shownKind(), 1);
    sheet.addPage(page);
}

}  // namespace
