// The settings pages on the test display. The project sheet of a project folder: three specifications
// clicked in the left list and allowed with the button, one taken back, a text typed, OK writes
// "Project.brx"; with the lock held by another user the sheet shows read-only and nothing is written. The
// item defaults page: a switch ticked with a click on its box reaches the set-up's record on OK.

#include "controls/tests/ControlHost.h"
#include "controls/tests/SheetScript.h"
#include "database/tests/ReportFieldKit.h"
#include "framework/tests/ModalScript.h"
#include "jobs/tests/JobRecordKit.h"

#include "database/Setup.h"
#include "database/TableRegistry.h"
#include "jobs/JobHeader.h"
#include "jobs/windows/ItemDefaultsPage.h"
#include "jobs/windows/ProjectPropertySheet.h"
#include "tables/further/SpecTable.h"

#include <commctrl.h>

#include <string>

namespace {

// The fixture lays out one project folder, "Site/" in the test's directory, whose record file and
// lock file the tests inspect directly. The window helpers work from inside a script step, while
// the modal sheet holds the thread, and take the handles from the live sheet instead of keeping
// them.
struct SettingsPagesOnScreen : jobtest::JobRecordTest {
    ControlHost* host = nullptr;

    void SetUp() override
    {
        JobRecordTest::SetUp();
        // The static local runs the registration once per process, however many tests build the
        // fixture; the comma expression only gives it a value to keep.
        static bool registered = (RegisterSpecTable(), true);
        (void)registered;
        ControlHostApp()->loadImageCache();
        OpenTestDictionary();
        host = new ControlHost(IntRect(40, 40, 560, 400));
        SpecTable& specs = *SpecificationsOf(*db);
        // The order matters: the tests click the left list by row number, and rows 0, 2 and 3 have
        // to be S1, S3 and S4.
        for (const char* name : {"S1 GALV", "S2 STAINLESS", "S3 ALU", "S4 BLACK"})
            specs.add(new ParameterSet(0, name));
        File(project().c_str()).createFolder();
    }
    void TearDown() override
    {
        // The host window goes before the base class tears down the record, and messages still
        // queued for it are pumped in between.
        delete host;
        PumpMessages(5);
        JobRecordTest::TearDown();
    }
    String project() const { return file("Site/"); }
    String record() const { return project().plus(JobHeader::ProjectFileName); }
    String lock() const { return project().plus("PROJECT.LOK"); }

    // The shown sheet of the project edit (a top-level dialog of this thread), and its current page.
    static HWND Sheet() { return FindThreadWindow("#32770"); }
    static HWND Page(HWND sheet)
    {
        // A null sheet gives a null page, so a script can ask before the sheet exists and simply
        // ask again.
        return sheet ? reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0)) : nullptr;
    }
    // A click of the left button on a list box row, the button-up queued with the button-down.
    static void ClickRow(HWND list, int row, bool control)
    {
        RECT r{};
        SendMessageA(list, LB_GETITEMRECT, WPARAM(row), reinterpret_cast<LPARAM>(&r));
        const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        const WPARAM keys = control ? MK_CONTROL : 0;
        // Posted messages are handled only after the script step has returned to the message loop,
        // so a selection made here can be read in the next step, not in the same one.
        PostMessageA(list, WM_LBUTTONDOWN, keys | MK_LBUTTON, at);
        PostMessageA(list, WM_LBUTTONUP, keys, at);
    }
    static std::string Row(HWND list, int row)
    {
        // LB_GETTEXT takes no buffer size, so a row read here must be shorter than 256 characters.
        // For a row that does not exist the zeroed buffer stays as it is and the result is empty.
        char text[256] = {};
        SendMessageA(list, LB_GETTEXT, WPARAM(row), reinterpret_cast<LPARAM>(text));
        return text;
    }
};

} // namespace

// EditProjectSettings does not return until the sheet closes, so the script does the clicking and
// leaves what it saw in locals, which are checked afterwards. A new step begins wherever posted
// input has to be handled first.
TEST_F(SettingsPagesOnScreen, TwoSpecificationsAllowedAndOkWriteTheProjectRecord)
{
    using P = ProjectSpecificationsPage;
    bool listsOffFirst = false, addEnabled = false;
    int allowedRows = -1, leftRows = -1;
    std::string firstAllowed, secondAllowed, title, backOnTheLeft;
    HWND sheet = nullptr;
    ModalScript script;
    script.then([&] { return (sheet = Sheet()) != nullptr && Page(sheet) != nullptr; })
        .then([&] {
            HWND page = Page(sheet);
            title = WindowText(sheet);
            listsOffFirst = !IsWindowEnabled(GetDlgItem(page, P::NotAllowedId));
            // The lists are off until the restriction is ticked, so the box comes before any row
            // is clicked, and after their first state has been noted.
            SendMessageA(GetDlgItem(page, P::RestrictId), BM_CLICK, 0, 0);
            HWND left = GetDlgItem(page, P::NotAllowedId);
            // The plain click selects row 0 alone and the two control clicks add to it: S1, S3 and
            // S4 are selected and S2 is left out.
            ClickRow(left, 0, false);
            ClickRow(left, 2, true);
            ClickRow(left, 3, true);
            return true;
        })
        .then([&] {
            HWND page = Page(sheet);
            // The button is looked at in this step because the three posted clicks have been
            // handled by now. Adding moves three rows, so the left list keeps one and the right
            // list has three.
            addEnabled = IsWindowEnabled(GetDlgItem(page, P::AddId)) != FALSE;
            SendMessageA(GetDlgItem(page, P::AddId), BM_CLICK, 0, 0);
            // The third one taken back: a click on its row on the right, then the other button.
            ClickRow(GetDlgItem(page, P::AllowedId), 2, false);
            return true;
        })
        .then([&] {
            HWND page = Page(sheet);
            SendMessageA(GetDlgItem(page, P::RemoveId), BM_CLICK, 0, 0);
            HWND left = GetDlgItem(page, P::NotAllowedId);
            // There is room for one index only, so the call reports at most one row. With nothing
            // selected the text stays empty and the comparison with "S4 BLACK" fails.
            int selected = 0;
            if (SendMessageA(left, LB_GETSELITEMS, 1, reinterpret_cast<LPARAM>(&selected)) == 1)
                backOnTheLeft = Row(left, selected);
            HWND text = GetDlgItem(page, P::TextId);
            SetFocus(text);
            // The cast keeps a character above 127 from being sign-extended in WPARAM. The letters
            // are posted, so they are in the text only when the next step runs.
            for (char c : std::string("L2"))
                PostMessageA(text, WM_CHAR, WPARAM(static_cast<unsigned char>(c)), 1);
            return true;
        })
        .then([&] {
            HWND page = Page(sheet);
            HWND right = GetDlgItem(page, P::AllowedId);
            // Four specifications, three moved over and one moved back leave two rows on each
            // side.
            allowedRows = int(SendMessageA(right, LB_GETCOUNT, 0, 0));
            leftRows = int(SendMessageA(GetDlgItem(page, P::NotAllowedId), LB_GETCOUNT, 0, 0));
            firstAllowed = Row(right, 0);
            secondAllowed = Row(right, 1);
            SaveScreenshot("project-specifications-page");
            // From here on Page(sheet) would give the second page, so everything wanted from the
            // first has been read before the switch.
            SendMessageA(sheet, PSM_SETCURSEL, 1, 0);
            return true;
        })
        .then([&] {
            SaveScreenshot("project-customer-address");
            SendMessageA(GetDlgItem(sheet, IDOK), BM_CLICK, 0, 0);
            return true;
        });
    // The script has to be started before the edit, which blocks this thread in its modal loop.
    script.start();
    const int written = EditProjectSettings(host, project().c_str());
    EXPECT_FALSE(script.timedOut());
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(title, DictionaryText(4282));
    EXPECT_TRUE(listsOffFirst) << "without the restriction the lists are off";
    EXPECT_TRUE(addEnabled) << "two rows selected";
    EXPECT_EQ(allowedRows, 2);
    EXPECT_EQ(leftRows, 2);
    EXPECT_EQ(firstAllowed, "S1 GALV");
    EXPECT_EQ(secondAllowed, "S3 ALU");
    EXPECT_EQ(backOnTheLeft, "S4 BLACK") << "taken back and selected on the left";
    EXPECT_EQ(written, 1);
    EXPECT_FALSE(FileExists(lock().c_str())) << "the lock is given back";

    // A new header reads the folder again, so the checks see what reached the disk and not what
    // the sheet held in memory.
    JobHeader read(project().c_str());
    ASSERT_EQ(read.readProjectRecord(false), 1);
    EXPECT_EQ(read.restrictSpecifications, 1);
    // An assertion that stops the test, since the two lines that read the entries need both to
    // exist.
    ASSERT_EQ(read.allowedSpecifications.count(), 2);
    EXPECT_STREQ(read.allowedSpecifications.at(0)->c_str(), "S1 GALV");
    EXPECT_STREQ(read.allowedSpecifications.at(1)->c_str(), "S3 ALU");
    EXPECT_STREQ(read.projectText.c_str(), "L2");
}

TEST_F(SettingsPagesOnScreen, AHeldLockShowsTheProjectReadOnlyAndWritesNothing)
{
    using P = ProjectSpecificationsPage;
    {
        // The first header writes the record under the lock and gives the lock back, so that the
        // second one can take it and keep it during the whole edit.
        JobHeader first(project().c_str());
        ASSERT_EQ(first.lockProject(nullptr), 1);
        first.restrictSpecifications = 1;
        first.allowedSpecifications.insertAt(new String("S2 STAINLESS"), -1);
        first.projectText = "Kept";
        ASSERT_EQ(first.writeProjectRecord(), 1);
        first.unlockProject();
    }
    // Comparing the whole file shows a change in any field, not only in the three set above.
    const std::string before = testkit::ReadBytes(record().c_str());
    JobHeader other(project().c_str());
    ASSERT_EQ(other.lockProject(nullptr), 1);

    testkit::Messages answers(AnswerCancel);
    // It starts as true, so a script that never reaches the page fails the check instead of
    // passing it by default.
    bool anyEnabled = true, textReadOnly = false;
    int allowedRows = -1;
    HWND sheet = nullptr;
    ModalScript script;
    script.then([&] { return (sheet = Sheet()) != nullptr && Page(sheet) != nullptr; })
        .then([&] {
            HWND page = Page(sheet);
            anyEnabled = false;
            for (int id : {P::RestrictId, P::NotAllowedId, P::AllowedId, P::AddId, P::RemoveId, P::NoteId})
                anyEnabled = anyEnabled || IsWindowEnabled(GetDlgItem(page, id));
            // An edit control keeps this state in its style and not in the enabled flag, so it is
            // tested apart from the six controls above.
            textReadOnly = (GetWindowLongA(GetDlgItem(page, P::TextId), GWL_STYLE) & ES_READONLY) != 0;
            allowedRows = int(SendMessageA(GetDlgItem(page, P::AllowedId), LB_GETCOUNT, 0, 0));
            // Clicks on the disabled box and typing into the read-only text change nothing.
            SendMessageA(GetDlgItem(page, P::RestrictId), BM_CLICK, 0, 0);
            // The character is posted, so it is handled before the next step presses OK and would
            // be part of what OK saves if the text took it.
            PostMessageA(GetDlgItem(page, P::TextId), WM_CHAR, WPARAM('X'), 1);
            SaveScreenshot("project-read-only");
            return true;
        })
        .then([&] {
            SendMessageA(GetDlgItem(sheet, IDOK), BM_CLICK, 0, 0);
            return true;
        });
    script.start(40, 30000);
    const int written = EditProjectSettings(host, project().c_str());
    EXPECT_FALSE(script.timedOut());
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(written, 0);
    ASSERT_GE(answers.count(), 1u);
    // rfind from position 0 is a test for the beginning: the message has to start with the
    // dictionary text and may go on after it.
    EXPECT_EQ(answers[0].text.rfind(DictionaryText(3595), 0), 0u) << "the user heard that the project is in use";
    EXPECT_FALSE(anyEnabled);
    EXPECT_TRUE(textReadOnly);
    EXPECT_EQ(allowedRows, 1) << "the record is shown all the same";
    EXPECT_EQ(testkit::ReadBytes(record().c_str()), before);
    EXPECT_TRUE(FileExists(lock().c_str())) << "the other user's lock stays";
    other.unlockProject();
}

TEST_F(SettingsPagesOnScreen, ASwitchTickedOnTheItemDefaultsPageReachesTheSetup)
{
    // The registry is shared by the whole process. It is emptied before the test's own field goes
    // in and again at the end, so no other test meets that field.
    GetTableRegistry().reset();
    GetTableRegistry().add(new reportkit::FixtureField(8, "Notes", 0));
    ItemDefaultFlags& flags = db->setup().itemDefaultFlags;
    // With all switches cleared, a 1 in the first one afterwards can come only from the click.
    for (int32_t& flag : flags.flags)
        flag = 0;
    flags.flags[5] = 1;   // the notes switch starts ticked
    bool listEnabled = false;
    int rows = 0;
    PropertySheet sheet(host, "Item Defaults", PSH_NOAPPLYNOW, false);
    // The page is read again after the sheet has closed, so it has to live as long as the sheet
    // object does.
    auto* page = new ItemDefaultsPage(&sheet, nullptr, nullptr, nullptr, 0);
    sheet.addPage(page);
    // A click on the first row's box; the button-up queued with it, so that nothing waits for the mouse.
    auto clickBox = [&](int row) {
        HWND list = GetDlgItem(page->handle(), ItemDefaultsPage::ListId);
        RECT r{};
        // LVM_GETITEMRECT reads from the left member which part of the row is wanted, then
        // overwrites the rectangle with the answer.
        r.left = LVIR_BOUNDS;
        SendMessageA(list, LVM_GETITEMRECT, WPARAM(row), reinterpret_cast<LPARAM>(&r));
        // The box's place depends on the list's layout, so it is searched for: up to 40 pixels
        // from the row's left edge, at half its height, until the hit test names both this row and
        // its state icon.
        for (int x = r.left; x < r.left + 40; ++x) {
            LVHITTESTINFO hit{};
            hit.pt = POINT{x, (r.top + r.bottom) / 2};
            if (SendMessageA(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)) == row &&
                (hit.flags & LVHT_ONITEMSTATEICON)) {
                PostMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(hit.pt.x, hit.pt.y));
                PostMessageA(list, WM_LBUTTONUP, 0, MAKELPARAM(hit.pt.x, hit.pt.y));
                return true;
            }
        }
        return false;
    };
    bool clicked = false;
    // The click is only posted in the first step; the second gives the list its turn to handle it
    // before the sheet is closed with OK.
    RunSheet(sheet,
             {Once([&] {
                  HWND list = GetDlgItem(page->handle(), ItemDefaultsPage::ListId);
                  listEnabled = IsWindowEnabled(list) != FALSE;
                  rows = int(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
                  clicked = clickBox(0);
              }),
              [&] {
                  SaveScreenshot("item-defaults-page");
                  return true;
              }},
             PSBTN_OK);
    EXPECT_TRUE(listEnabled);
    EXPECT_EQ(rows, 2) << "the first row and the notes row";
    EXPECT_TRUE(clicked) << "the first row's box was found";
    EXPECT_EQ(flags.flags[0], 1) << "ticked by the click";
    EXPECT_EQ(flags.flags[5], 1) << "untouched";
    EXPECT_EQ(page->workingOptions().flags[0], 1);
    GetTableRegistry().reset();
}
