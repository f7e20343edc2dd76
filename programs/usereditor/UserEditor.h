#pragma once
// BRXUSER, the user editor of a shared installation: a maximised window listing the users, with which an
// administrator creates, edits and deletes accounts and sets their rights. The accounts, their files, the
// password hashing and the login are the user list's; this program only calls them.
//
// No password or stored hash is ever put into a control, a message or a log: the details dialog's password
// edits start empty (empty keeps the stored password), and what is typed goes to the user record, which
// hashes it, and is wiped as the dialog ends.

#include "controls/ListView.h"
#include "controls/UserDialogs.h"
#include "framework/FrameWindow.h"

#include <vector>

class Button;
class EditBox;
class ListBox;
class User;

// Resources of the program.
enum : int { UserEditorIcon = 100, UserEditorMenu = 800, UserDetailsTemplate = 101, UserListId = 101 };
// Menu commands: the main menu, then the list's context menu.
enum : int {
    CmdNewUser = 801, CmdEditUser = 802, CmdDeleteUsers = 803, CmdExit = 804, CmdAccessKey = 805, CmdAbout = 806,
    CmdContextNew = 807, CmdContextProperties = 808, CmdContextDelete = 809
};
// Items of the details dialog.
enum : int {
    ItemAdministrator = 200, ItemVerificationEdit = 201, ItemPasswordEdit = 202, ItemLoginName = 203,
    ItemGrant = 204, ItemTakeBack = 205, ItemAllRights = 206, ItemUserRights = 207
};

class UserListView : public ListView {
public:
    UserListView(Window* parent, const User& loggedIn);

    void refill() override;
    void onItemActivate() override;
    int compareItems(const ListViewItem& a, const ListViewItem& b, int column) override;
    bool fillItemContextMenu(Menu& menu) override;
    bool fillBackgroundContextMenu(Menu& menu) override;

    void newUser();
    void editSelected();
    void deleteUsers();
    // Runs the details dialog and, when accepted, stores the user; true when saved. A cancelled or unsaved
    // edit leaves the record and its row as the file holds them, and a new user without a file is dropped.
    bool editUser(User& user, bool isNew);

    // The users of the selected rows, in display order.
    std::vector<User*> selectedUsers();

private:
    int onNewCommand(WindowMessage& m);
    int onDeleteCommand(WindowMessage& m);
    int onPropertiesCommand(WindowMessage& m);
    void showRow(int displayIndex, const User& user);

    const User& loggedIn; // not owned
};

class UserDetailsDialog : public UserDialog {
public:
    UserDetailsDialog(Window* owner, User& user, const User& loggedIn);
    ~UserDetailsDialog() override;

    int onInit(WindowMessage& m) override;
    int validate() override;
    // The checks and the storing of OK; nonzero keeps the dialog open.
    int onOk();

private:
    int onGrant(WindowMessage& m);
    int onTakeBack(WindowMessage& m);
    int onSelectionChange(WindowMessage& m);
    void updateButtons();
    std::vector<int> grantedBits();
    void complain(const char* text, const char* caption, unsigned type);

    User& user;           // not owned
    const User& loggedIn; // not owned
    String name;
    String typed;
    String verification;
    Button* administrator = nullptr; // children
    ListBox* allRights = nullptr;
    ListBox* userRights = nullptr;
};

class UserEditorWindow : public FrameWindow {
public:
    explicit UserEditorWindow(const char* title);
    ~UserEditorWindow() override;

    void create() override;
    int registerClass() override;
    // The login rule: a shared installation, a successful login and an administrator.
    bool checkLogin();
    void showAccessKey();
    void showAbout();

    UserListView* list() const { return listView; }

private:
    int onMenuCommand(WindowMessage& m);

    String baseTitle;
    UserListView* listView = nullptr; // child
};

// The program: installation, dictionary, the window and its message loop; the loop's exit code.
int UserEditorMain(const char* commandLine);
