// The database check dialog on a fixture database whose seam table holds records merged in from two
// files and an empty slot, driven through its modal loop on the test display. With SCREENSHOT_DIR set the
// dialog is photographed.

#include "DatabaseTestKit.h"
#include "controls/tests/ControlHost.h"
#include "framework/tests/ModalScript.h"

#include "database/DatabaseCheckDialog.h"

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

using namespace dbtest;

namespace {

using Seams = TestTableRegistration<MemberSeams>;

// Message numbers the tests look up with showed(): the first when the dialog declines to open, the
// second once records were deleted.
constexpr int NothingMerged = 4684;
constexpr int RecordsDeleted = 4686;

class DatabaseCheckOnScreen : public DatabaseFolderTest {
protected:
    void SetUp() override
    {
        DatabaseFolderTest::SetUp();
        ControlHostApp();
        messages.listen();
        // Registered before loadAll and fill(), which both reach the seam table through the
        // database.
        seams = new Seams("Seam.BRX", Mergeable());
        db->loadAll(0);
        fill();
    }
    // The merged records and an empty slot.
    void fill()
    {
        // Replaces what the table held, so a test can call fill() again for each case. With the
        // empty slot added there are five slots: Own, Merged A, Merged B, Other and "".
        FillMergedRecords(Seams::of(*db));
        Seams::of(*db).add("");
    }
    void TearDown() override
    {
        // Taken back before the base class clears up, in the reverse order of SetUp.
        delete seams;
        DatabaseFolderTest::TearDown();
    }
    // A reference to the live list, not a copy: it shows later changes, so a test that compares
    // with an earlier state has to copy it first.
    std::vector<std::string>& names() { return Seams::of(*db).names; }

    // Runs the dialog; the steps run once it is up, then the button closes it. False when it never opened.
    bool runDialog(DatabaseCheckDialog& dialog, const std::function<void(HWND)>& steps, int button)
    {
        bool opened = false;
        ModalScript script;
        // The first step answers false until the window exists, which holds back the second. The
        // second reads and ticks what the test wants before it presses the button, because the
        // controls are gone once the dialog closes.
        script.then([&] { return dialog.handle() != nullptr; }).then([&] {
            opened = true;
            steps(dialog.handle());
            SendMessageA(GetDlgItem(dialog.handle(), button), BM_CLICK, 0, 0);
            return true;
        });
        // The script has to be started before run(), which does not return until the dialog is
        // closed.
        script.start(40, 5000);
        dialog.run(1);
        return opened;
    }

    static std::string cell(HWND list, int row, int column)
    {
        // Zeroed, so a cell that can't be read comes back as an empty text; longer texts are cut
        // to 255 characters.
        char text[256] = {};
        ListView_GetItemText(list, row, column, text, sizeof(text));
        return text;
    }

    Seams* seams = nullptr;
};

TEST_F(DatabaseCheckOnScreen, TickedOriginsAreDeletedAndTheCompactBoxShowsOnlyWhenOffered)
{
    struct Case {
        const char* what;
        bool offerCompact;
        int button;
        // The names expected afterwards. A deleted record leaves an empty slot here, so the list
        // keeps its five places and Other stays fourth.
        std::vector<std::string> after;
    } cases[] = {
        {"OK with compaction offered", true, IDOK, {"Own", "", "", "Other", ""}},
        {"Cancel without compaction", false, IDCANCEL, {"Own", "Merged A", "Merged B", "Other", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The OK case deletes records, so each case starts from a fresh fill.
        fill();
        int compact = 0;
        // A null pointer means that compaction is not offered, and the box is then hidden.
        DatabaseCheckDialog dialog(nullptr, *db, c.offerCompact ? &compact : nullptr);
        std::vector<std::string> rows;
        bool compactShown = false;
        std::string summary;
        ASSERT_TRUE(runDialog(
            dialog,
            [&](HWND h) {
                HWND list = GetDlgItem(h, DatabaseCheckDialog::ItemOrigins);
                for (int row = 0; row < ListView_GetItemCount(list); ++row)
                    rows.push_back(cell(list, row, 0) + " | " + cell(list, row, 1));
                compactShown = IsWindowVisible(GetDlgItem(h, DatabaseCheckDialog::ItemCompact)) != 0;
                summary = WindowText(GetDlgItem(h, DatabaseCheckDialog::ItemSummary));
                // Row 0 is JOB1, the origin of both Merged A and Merged B, hence two deleted
                // records after OK. Cancel gets the same tick and must ignore it.
                ListView_SetCheckState(list, 0, TRUE);
                if (c.offerCompact)
                    SaveScreenshot("database-check");
            },
            c.button));
        EXPECT_EQ(rows, (std::vector<std::string>{"JOB1 | Seams", "JOB2 | Seams"}));
        EXPECT_EQ(compactShown, c.offerCompact);
        // One empty slot out of five gives the 20%.
        EXPECT_EQ(summary, std::string(TheDictionary().text(4680)) + " (20% " + TheDictionary().text(4725) + ")");
        EXPECT_EQ(std::string(dialog.emptySlotsTip().c_str()), "Seams 20%");
        EXPECT_EQ(names(), c.after);
        EXPECT_EQ(messages.showed(RecordsDeleted), c.button == IDOK);
        // The recorded messages outlast a case; without this the deletion message from OK would
        // still be found in the Cancel case.
        Messages::shown().clear();
        EXPECT_EQ(dialog.deletedRecords(), c.button == IDOK ? 2 : 0);
    }
}

TEST_F(DatabaseCheckOnScreen, NothingToShowIsToldAndTheDialogNeverOpens)
{
    // An empty slot is a reason to open only if compaction is offered: the same table stays closed
    // in the second case and opens in the third.
    struct Case {
        const char* what;
        bool merged, emptySlot, offerCompact, opens;
    } cases[] = {
        {"no merged records, no empty slots", false, false, true, false},
        {"no merged records, compaction not offered", false, true, false, false},
        {"only empty slots, compaction offered", false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestTable& table = Seams::of(*db);
        table.names = {"Own", c.emptySlot ? "" : "Second"};
        // Two empty origins: both records are the database's own, so there is nothing to list.
        table.origins = {"", ""};
        Messages shown;
        int compact = 0;
        DatabaseCheckDialog dialog(nullptr, *db, c.offerCompact ? &compact : nullptr);
        EXPECT_EQ(runDialog(dialog, [](HWND) {}, IDCANCEL), c.opens);
        EXPECT_EQ(shown.showed(NothingMerged), !c.opens);
    }
}

TEST_F(DatabaseCheckOnScreen, WithoutTheRightTheUserIsToldAndNothingChanges)
{
    // Refuses a request only if its mask includes the right to change tables; other rights are
    // still granted.
    TheDatabaseHooks().hasRights = [](unsigned mask) { return (mask & RightChangeTables) == 0; };
    int compact = 1;
    DatabaseCheckDialog dialog(nullptr, *db, &compact);
    ASSERT_TRUE(runDialog(
        dialog, [](HWND h) { ListView_SetCheckState(GetDlgItem(h, DatabaseCheckDialog::ItemOrigins), 1, TRUE); },
        IDOK));
    EXPECT_TRUE(messages.showed(8100));
    EXPECT_FALSE(messages.showed(RecordsDeleted));
    EXPECT_EQ(names(), (std::vector<std::string>{"Own", "Merged A", "Merged B", "Other", ""}));
    // The table was filled in memory and not saved, so a file here would mean that OK had written
    // it despite the refusal.
    EXPECT_FALSE(exists("Seam.BRX"));
}

} // namespace

// While the database may write over the main files the check warns first (4681) and, with no job open,
// opens read-only: the rows carry no tick and OK deletes nothing. A job open, it warns and deletes as ever;
// without the flag nothing is said.
TEST_F(DatabaseCheckOnScreen, DatabaseCheckReadOnly)
{
    constexpr int OverwriteWarning = 4681;
    const struct {
        int flag;
        bool jobOpen, warned, readOnly;
    } cases[] = {{1, false, true, true}, {1, true, true, false}, {0, false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "flag " << c.flag << ", job open " << c.jobOpen);
        fill();
        // A copy, since names() refers to the live list and would otherwise be compared with
        // itself.
        const std::vector<std::string> before = names();
        db->overwriteMainFiles = c.flag;
        // Cleared before PrepareDatabaseCheck, because the warning comes from that call and not
        // from the dialog.
        Messages::shown().clear();
        const bool readOnly = PrepareDatabaseCheck(*db, c.jobOpen);
        EXPECT_EQ(readOnly, c.readOnly);
        EXPECT_EQ(messages.showed(OverwriteWarning), c.warned);
        int compact = 0;
        // The answer of PrepareDatabaseCheck must be handed on; this argument is what makes the
        // dialog read-only.
        DatabaseCheckDialog dialog(nullptr, *db, &compact, readOnly);
        bool boxes = false, compactEnabled = false;
        ASSERT_TRUE(runDialog(
            dialog,
            [&](HWND h) {
                HWND list = GetDlgItem(h, DatabaseCheckDialog::ItemOrigins);
                boxes = (ListView_GetExtendedListViewStyle(list) & LVS_EX_CHECKBOXES) != 0;
                // Even a tick set behind the user's back deletes nothing read-only.
                ListView_SetCheckState(list, 0, TRUE);
                compactEnabled = IsWindowEnabled(GetDlgItem(h, DatabaseCheckDialog::ItemCompact)) != 0;
                if (c.readOnly)
                    SaveScreenshot("database-check-read-only");
            },
            IDOK));
        EXPECT_EQ(boxes, !c.readOnly) << "read-only the rows carry no tick boxes";
        EXPECT_EQ(compactEnabled, !c.readOnly);
        EXPECT_EQ(dialog.deletedRecords(), c.readOnly ? 0 : 2);
        if (c.readOnly)
            EXPECT_EQ(names(), before) << "nothing deleted";
        EXPECT_EQ(messages.showed(RecordsDeleted), !c.readOnly);
    }
    // Put back so that the flag is not still set while the fixture is taken down.
    db->overwriteMainFiles = 0;
}
