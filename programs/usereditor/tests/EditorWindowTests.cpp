// The editor's list and details dialog in this process, driven through their controls while the dialog's
// modal loop runs: the password edits that start and end empty, the stored password kept byte for byte
// or replaced by a hash of the typed one, the refusals that keep the dialog open, the right lists, a new
// user cancelled, and deletion with its questions and a file that cannot be removed.

#include "controls/tests/ControlHost.h"

#include "controls/UserList.h"
#include "foundation/tests/TestKit.h"
#include "framework/MessageBox.h"
#include "framework/PasswordHash.h"
#include "framework/User.h"
#include "framework/tests/ModalScript.h"
#include "programs/usereditor/UserEditor.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testkit::ReadBytes;

// Counts the alert sounds that carry the warning icon. It sits at file level because countSound is
// installed as a plain function and has no fixture to write to; SetUp resets it, and so does each
// case of the refusal table.
int warningSounds = 0;
void countSound(unsigned type)
{
    // Other icons leave the count alone, which is how the refusal table tells a password mismatch
    // (1) from a refused name (0).
    if (type == MB_ICONWARNING)
        ++warningSounds;
}

std::string itemText(HWND dialog, int item)
{
    // The buffer starts with a text no control holds. If the control is missing, WM_GETTEXT writes
    // nothing and the caller sees "not read" instead of an empty string, which the password checks
    // would take for success.
    char text[256] = "not read";
    SendMessageA(GetDlgItem(dialog, item), WM_GETTEXT, sizeof(text), reinterpret_cast<LPARAM>(text));
    return text;
}

// The details dialog once it shows.
HWND detailsDialog()
{
    // "#32770" is the window class of every system dialog, message boxes included, so the title
    // decides whether this is the details dialog. Null means it is not up yet, and the script
    // steps answer false in that case.
    HWND dialog = FindThreadWindow("#32770");
    return dialog && WindowText(dialog).rfind("User Details", 0) == 0 ? dialog : nullptr;
}

// An administrator (Ann, logged in), a second administrator and two users, with their files; the list
// view in a host window; boxes answered automatically and captured.
struct Editor : ::testing::Test {
    void SetUp() override
    {
        ControlHostApp();
        OpenTestDictionary();
        RegisterType<User>(User::TypeId);
        // A low iteration count keeps the hashing of the fixture passwords short. The former count
        // is kept so that TearDown can put it back for the tests that follow.
        previousCount = SetPasswordIterationsForTests(1000);
        CreateDirectoryA((scratch / "users").c_str(), nullptr);
        list().setFolder((scratch / "users/").c_str());
        // The ids 0 to 3 are also the numbers file(id) reads by, so file(2) is Cleo's file, and 4
        // is the id a new user gets.
        store(0, "Ann", RightAdministrator, "ann pass");
        store(1, "Bob", RightAdministrator | RightChangeShared, "bob pass");
        store(2, "Cleo", RightChangeShared | RightMenus, "cleo pass");
        store(3, "Dan", 0, "dan pass");
        // The records written by store are locals that are gone by now; the list gets its users by
        // reading the four files back.
        ASSERT_EQ(list().load(), 4);
        // The logged-in user must match the record with id 0, because the deletion test expects
        // Ann's own row to be refused.
        TheUser().name = "Ann";
        TheUser().id = 0;
        TheUser().rights = RightAdministrator;
        // With boxes answered automatically no message box can block the test; the texts go to
        // boxes, where said looks for them.
        SetUnattended(true, &boxes);
        previousSound = SetAlertSoundHandler(&countSound);
        warningSounds = 0;
        host = new ControlHost(IntRect(20, 20, 420, 320));
        view = new UserListView(host, TheUser());
        view->setRect(IntRect(0, 0, 400, 300), true);
        view->refill();
    }
    void TearDown() override
    {
        // Deleting the host takes the view with it, so view is not deleted separately. This comes
        // before the list is cleared because the rows refer to the list's User records by pointer.
        delete host;
        SetAlertSoundHandler(previousSound);
        // Boxes stay unattended, but the capture is detached because boxes is a member and dies
        // with the fixture.
        SetUnattended(true, nullptr);
        // Repeated until the list reports itself unloaded, so the next fixture's load does not
        // start on top of this one.
        while (list().isLoaded())
            list().clear();
        list().setFolder("");
        SetPasswordIterationsForTests(previousCount);
        TheUser().rights = 0;
        TheUser().name = "";
    }
    static UserList& list() { return TheUserList(); }
    // Writes one user file through the list. A failed ASSERT leaves only this function, not SetUp,
    // so it is the count checked after load that stops a test with an incomplete folder.
    void store(int id, const char* name, unsigned rights, const char* password)
    {
        User user(id);
        user.name = name;
        user.rights = rights;
        String typed(password);
        ASSERT_EQ(user.setPassword(typed), 1);
        ASSERT_EQ(list().save(user), 1);
    }
    std::string file(int id) { return ReadBytes(list().fileName(id).c_str()); }
    // The capture keeps growing until a test empties it, so a test that expects a text from a
    // later step sets boxes to "" first.
    bool said(const char* text) const { return boxes.find(text) > 0; }
    void selectOnly(std::initializer_list<const char*> names)
    {
        // Clears the selection first, then adds one row per name: name to User record, record to
        // row, row to list item. Each name must be in the list.
        view->selectOnly(-1, false);
        for (const char* name : names)
            view->selectItems(view->itemIndex(view->findData(list().find(name))), false);
        PumpMessages();
    }
    // Runs the edit of a user while the steps drive the dialog; answers whether it was accepted.
    bool edit(const char* name, ModalScript& script)
    {
        // The script has to be started before editUser, which does not return until the dialog
        // closes; the steps run inside its modal loop. The name must exist, since the found
        // pointer is dereferenced unchecked.
        script.start();
        const bool accepted = view->editUser(*list().find(name), false);
        EXPECT_TRUE(script.finished()) << "the script ran to its end";
        return accepted;
    }

    testkit::ScratchFolder scratch;
    String boxes;
    int previousCount = 0;
    AlertSoundHandler previousSound = nullptr;
    ControlHost* host = nullptr;
    UserListView* view = nullptr; // child of host
};

TEST_F(Editor, PasswordEditsStartEmptyAndEmptyKeepsTheStoredPasswordByteForByte)
{
    // Comparing the whole file catches a hash of the empty edits being stored in place of Cleo's
    // password, as well as any other change made by pressing OK on untouched fields.
    const std::string before = file(2);
    HWND seen = nullptr;
    ModalScript script;
    script.then([&] { return (seen = detailsDialog()) != nullptr; })
        .then([&] {
            EXPECT_EQ(WindowText(seen), "User Details - \"Cleo\" (2)");
            EXPECT_EQ(itemText(seen, ItemLoginName), "Cleo");
            for (int item : {ItemPasswordEdit, ItemVerificationEdit}) {
                EXPECT_EQ(itemText(seen, item), "") << item;
                EXPECT_TRUE(GetWindowLongA(GetDlgItem(seen, item), GWL_STYLE) & ES_PASSWORD) << item;
            }
            EXPECT_EQ(IsDlgButtonChecked(seen, ItemAdministrator), BST_UNCHECKED);
            // Cleo holds bits 1 and 2, which gives two rows. The administrator right is never a
            // row here; it has its own check box.
            EXPECT_EQ(SendDlgItemMessageA(seen, ItemUserRights, LB_GETCOUNT, 0, 0), 2) << "Edit Database, Edit Reports";
            ClickItem(seen, IDOK);
            return true;
        });
    EXPECT_TRUE(edit("Cleo", script));
    EXPECT_EQ(file(2), before);
    EXPECT_EQ(warningSounds, 0);
}

TEST_F(Editor, ATypedPasswordIsStoredHashedAndFoundNowhereInTheClear)
{
    // The product's count, so that Python's check of the file sees a real one.
    SetPasswordIterationsForTests(0);
    const char* typed = "Dan's new pass";
    ModalScript script;
    // The step answers false while the dialog is not up and does all its work in the one call that
    // finds it, so nothing is typed twice.
    script.then([&] {
              HWND dialog = detailsDialog();
              if (!dialog)
                  return false;
              SetDlgItemTextA(dialog, ItemPasswordEdit, typed);
              SetDlgItemTextA(dialog, ItemVerificationEdit, typed);
              ClickItem(dialog, IDOK);
              return true;
          });
    EXPECT_TRUE(edit("Dan", script));
    User* dan = list().find("Dan");
    EXPECT_TRUE(VerifyPassword(dan->password, String(typed)));
    // The old password must fail too; otherwise a check that accepts anything would pass the line
    // above.
    EXPECT_FALSE(VerifyPassword(dan->password, String("dan pass")));
    // The users folder, and a copy for Python's check (tests/CMakeLists.extra.cmake).
    for (int id = 0; id < 4; ++id)
        EXPECT_EQ(file(id).find(typed), std::string::npos) << id;
    EXPECT_FALSE(said(typed));
    const std::string copy = std::string(BINARY_DIR) + "/programs/usereditor/typed-password.idu";
    // The copy outlives the scratch folder. Removing an earlier one first means that a failed copy
    // leaves no file, rather than a stale one that the later check would accept.
    DeleteFileA(copy.c_str());
    EXPECT_TRUE(CopyFileA(list().fileName(3).c_str(), copy.c_str(), FALSE));
}

TEST_F(Editor, DifferingPasswordsAndRefusedNamesKeepTheDialogOpen)
{
    const std::string before = file(3);
    // Each case edits Dan. The second row shows that passwords are compared with case ("same"
    // against "Same"), the fourth that login names are not ("cleo" collides with Cleo). The name
    // cases leave both edits empty, hence equal, so only the name can be refused.
    const struct {
        const char* name;
        const char* password;
        const char* verification;
        const char* told;
        int warnings;
    } cases[] = {
        {"Dan", "one", "two", "You must enter the same password in both password and verification fields", 1},
        {"Dan", "same", "Same", "You must enter the same password in both password and verification fields", 1},
        {"", "", "", "A user must have a login name", 0},
        {"cleo", "", "", "Another user already has this login name", 0},
    };
    for (const auto& c : cases) {
        boxes = "";
        warningSounds = 0;
        HWND dialog = nullptr;
        bool stayedOpen = false;
        ModalScript script;
        script.then([&] { return (dialog = detailsDialog()) != nullptr; })
            .then([&] {
                SetDlgItemTextA(dialog, ItemLoginName, c.name);
                SetDlgItemTextA(dialog, ItemPasswordEdit, c.password);
                SetDlgItemTextA(dialog, ItemVerificationEdit, c.verification);
                ClickItem(dialog, IDOK);
                return true;
            })
            .then([&] {
                stayedOpen = IsWindow(dialog) && IsWindowVisible(dialog);
                // A refusal empties both password edits, so the user has to type the pair again
                // and a mismatched half cannot linger.
                EXPECT_EQ(itemText(dialog, ItemPasswordEdit), "");
                EXPECT_EQ(itemText(dialog, ItemVerificationEdit), "");
                // Cancel is the way out after the refusal, and it is why edit answers false for
                // every case.
                ClickItem(dialog, IDCANCEL);
                return true;
            });
        EXPECT_FALSE(edit("Dan", script)) << c.told;
        EXPECT_TRUE(stayedOpen) << c.told;
        EXPECT_TRUE(said(c.told)) << boxes.c_str();
        EXPECT_EQ(warningSounds, c.warnings) << c.told;
        EXPECT_NE(list().find("Dan"), nullptr);
        EXPECT_EQ(file(3), before) << c.told;
    }
}

TEST_F(Editor, RightsAreGrantedOnceTakenBackAndTheLastAdministratorKeepsTheBit)
{
    ModalScript script;
    HWND dialog = nullptr;
    auto grantEnabled = [&] { return IsWindowEnabled(GetDlgItem(dialog, ItemGrant)) != 0; };
    // Selects a right by its bit number, which each row carries as item data, so the test does not
    // depend on row order. LB_SETCURSEL sends no notification, so LBN_SELCHANGE is sent by hand;
    // without it the dialog would not update the grant button.
    auto chooseRight = [&](int bit) {
        const int index = int(SendDlgItemMessageA(dialog, ItemAllRights, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < index; ++i)
            if (SendDlgItemMessageA(dialog, ItemAllRights, LB_GETITEMDATA, i, 0) == bit) {
                SendDlgItemMessageA(dialog, ItemAllRights, LB_SETCURSEL, i, 0);
                SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(ItemAllRights, LBN_SELCHANGE),
                             reinterpret_cast<LPARAM>(GetDlgItem(dialog, ItemAllRights)));
            }
    };
    script.then([&] { return (dialog = detailsDialog()) != nullptr; })
        .then([&] {
            // Bits 1 to 6 are offered; bit 0, the administrator, is left to the check box.
            EXPECT_EQ(SendDlgItemMessageA(dialog, ItemAllRights, LB_GETCOUNT, 0, 0), 6);
            chooseRight(1);
            EXPECT_FALSE(grantEnabled()) << "Edit Database is granted already";
            chooseRight(5);
            EXPECT_TRUE(grantEnabled());
            ClickItem(dialog, ItemGrant);
            EXPECT_FALSE(grantEnabled()) << "granted now";
            EXPECT_EQ(SendDlgItemMessageA(dialog, ItemUserRights, LB_GETCOUNT, 0, 0), 2);
            // Take back the first granted right (Edit Database), then drop the administrator bit.
            SendDlgItemMessageA(dialog, ItemUserRights, LB_SETCURSEL, 0, 0);
            ClickItem(dialog, ItemTakeBack);
            EXPECT_EQ(SendDlgItemMessageA(dialog, ItemUserRights, LB_GETCOUNT, 0, 0), 1);
            CheckDlgButton(dialog, ItemAdministrator, BST_UNCHECKED);
            ClickItem(dialog, IDOK);
            return true;
        });
    ASSERT_TRUE(edit("Bob", script));
    // Bob starts with bits 0 and 1 (3). Granting bit 5 makes 35, taking back bit 1 makes 33, and
    // clearing the check box makes 32, which is RightLocks alone.
    EXPECT_EQ(list().find("Bob")->rights, unsigned(RightLocks));

    // Ann is the last administrator now: dropping her bit is refused, her name change kept.
    boxes = "";
    ModalScript second;
    second.then([&] { return (dialog = detailsDialog()) != nullptr; })
        .then([&] {
            SetDlgItemTextA(dialog, ItemLoginName, "Anne");
            CheckDlgButton(dialog, ItemAdministrator, BST_UNCHECKED);
            ClickItem(dialog, IDOK);
            return true;
        });
    // The edit still counts as accepted: only the rights change is turned down, and the rest of
    // the dialog is saved.
    EXPECT_TRUE(edit("Ann", second));
    EXPECT_TRUE(said("The last administrator must stay an administrator")) << boxes.c_str();
    User* anne = list().find("Anne");
    ASSERT_NE(anne, nullptr);
    EXPECT_EQ(anne->rights, unsigned(RightAdministrator));
    // Reading the files again proves that the name reached the disk and not just the record in
    // memory. The pointer anne must not be used after this.
    list().clear();
    ASSERT_EQ(list().load(), 4);
    EXPECT_NE(list().find("Anne"), nullptr) << "the name change was saved";
}

TEST_F(Editor, ANewUserCancelledLeavesNoRowAndNoFile)
{
    ModalScript script;
    script.then([&] {
        HWND dialog = detailsDialog();
        if (!dialog)
            return false;
        EXPECT_EQ(WindowText(dialog), "User Details - \"New User\" (4)");
        ClickItem(dialog, IDCANCEL);
        return true;
    });
    // newUser is driven directly because edit looks up an existing name, and this user has none in
    // the list yet.
    script.start();
    view->newUser();
    EXPECT_TRUE(script.finished());
    // View and list are counted separately, since a cancelled record could be dropped from one and
    // stay behind in the other.
    EXPECT_EQ(view->itemCount(), 4);
    EXPECT_EQ(list().count(), 4);
    EXPECT_FALSE(FileExists(list().fileName(4).c_str()));
}

// A save that fails (the file is read-only) is told, and the list and the record go back to what the file
// holds: the new name, rights and password are not kept.
TEST_F(Editor, AFailedSaveLeavesTheListEqualToTheFile)
{
    const std::string before = file(2);
    // A copy, not a reference: the edit works on this same record, so the old value has to be held
    // apart to compare with afterwards.
    const String storedPassword(list().find("Cleo")->password);
    ASSERT_TRUE(SetFileAttributesA(list().fileName(2).c_str(), FILE_ATTRIBUTE_READONLY));
    ModalScript script;
    script.then([&] {
        HWND dialog = detailsDialog();
        if (!dialog)
            return false;
        SetDlgItemTextA(dialog, ItemLoginName, "Clea");
        SetDlgItemTextA(dialog, ItemPasswordEdit, "new pass");
        SetDlgItemTextA(dialog, ItemVerificationEdit, "new pass");
        CheckDlgButton(dialog, ItemAdministrator, BST_CHECKED);
        ClickItem(dialog, IDOK);
        return true;
    });
    EXPECT_FALSE(edit("Cleo", script));
    // The attribute is lifted right after the edit, before any ASSERT can end the test, so that
    // the file can be removed again.
    SetFileAttributesA(list().fileName(2).c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_TRUE(said("The user could not be saved.")) << boxes.c_str();
    EXPECT_EQ(file(2), before);

    User* cleo = list().find("Cleo");
    ASSERT_NE(cleo, nullptr) << "the list keeps the stored name";
    EXPECT_EQ(list().find("Clea"), nullptr);
    EXPECT_EQ(cleo->rights, unsigned(RightChangeShared | RightMenus));
    EXPECT_TRUE(cleo->password.equals(storedPassword));
    const int row = view->findData(cleo);
    EXPECT_EQ(std::string(view->cellText(row, 0).c_str()), "Cleo");
    // Bits 1 and 2 give "DR"; had the ticked administrator box been kept, the cell would read
    // "ADR".
    EXPECT_EQ(std::string(view->cellText(row, 2).c_str()), "DR");
}

TEST_F(Editor, DeletionAsksRefusesAndReportsAFileThatStays)
{
    selectOnly({"Dan"});
    view->deleteUsers();
    EXPECT_TRUE(said("Delete User \"Dan\"?")) << boxes.c_str();
    EXPECT_FALSE(FileExists(list().fileName(3).c_str()));
    EXPECT_EQ(view->itemCount(), 3);

    // Ann (logged in) cannot go; Cleo's file is read-only and stays; Bob goes.
    boxes = "";
    ASSERT_TRUE(SetFileAttributesA(list().fileName(2).c_str(), FILE_ATTRIBUTE_READONLY));
    // Three rows that end in three ways, so one refusal or failure must not stop the others. Of
    // the three rows left after Dan, only Bob's goes, which makes two.
    selectOnly({"Ann", "Bob", "Cleo"});
    view->deleteUsers();
    SetFileAttributesA(list().fileName(2).c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_TRUE(said("Delete 3 Users?")) << boxes.c_str();
    EXPECT_TRUE(said("You cannot delete the user you are logged in as")) << boxes.c_str();
    EXPECT_TRUE(said("There were errors deleting user/s.")) << boxes.c_str();
    EXPECT_EQ(view->itemCount(), 2);
    EXPECT_NE(view->findData(list().find("Ann")), -1);
    EXPECT_NE(view->findData(list().find("Cleo")), -1);
    EXPECT_EQ(list().find("Bob"), nullptr);
    EXPECT_FALSE(FileExists(list().fileName(1).c_str()));

    // Two rows selected: Edit does nothing.
    selectOnly({"Ann", "Cleo"});
    boxes = "";
    // No script is running here, so a dialog opened by mistake would hold this call in its modal
    // loop.
    view->editSelected();
    EXPECT_EQ(FindThreadWindow("#32770"), nullptr);
}

TEST_F(Editor, TheListShowsNameIdAndAccess)
{
    ASSERT_EQ(view->itemCount(), 4);
    const int row = view->findData(list().find("Cleo"));
    EXPECT_EQ(std::string(view->cellText(row, 0).c_str()), "Cleo");
    EXPECT_EQ(std::string(view->cellText(row, 1).c_str()), "2");
    EXPECT_EQ(std::string(view->cellText(row, 2).c_str()), "DR");
    EXPECT_STREQ(view->columnText(2).c_str(), "Access");
    EXPECT_EQ(view->columnWidth(0), 75);
}

} // namespace
