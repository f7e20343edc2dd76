#include "programs/usereditor/UserEditor.h"

#include "controls/Button.h"
#include "controls/EditBox.h"
#include "controls/ListBox.h"
#include "controls/UserList.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "foundation/IniFile.h"
#include "foundation/ProgramPaths.h"
#include "foundation/TypeRegistry.h"
#include "framework/Application.h"
#include "framework/Dialog.h"
#include "framework/Dispatch.h"
#include "framework/LayoutRule.h"
#include "framework/Menu.h"
#include "framework/MessageBox.h"
#include "framework/PasswordHash.h"
#include "framework/User.h"
#include "programs/usereditor/UserRights.h"

#include <windows.h>
#include <commctrl.h>

namespace {

const char* const SettingsFileName = "BRX.INI";
const char* const Version = "2.26.050 ";
constexpr int LoginAttempts = 3;

int showBox(Window* owner, const char* text, const char* caption, unsigned type)
{
    MessageAnswer answer;
    ShowMessageBox(answer, owner, text, caption, type);
    return answer.answer;
}

struct ColumnSpec {
    const char* title;
    int width;
};
const ColumnSpec Columns[] = {{"User", 75}, {"Id", 70}, {"Access", 150}};

} // namespace

// ---------------------------------------------------------------- the list

UserListView::UserListView(Window* parent, const User& loggedInUser)
    : ListView(parent, new FillLayoutRule, WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT, UserListId),
      loggedIn(loggedInUser)
{
    onCommand(this, &UserListView::onNewCommand, CmdContextNew);
    onCommand(this, &UserListView::onDeleteCommand, CmdContextDelete);
    onCommand(this, &UserListView::onPropertiesCommand, CmdContextProperties);
}

void UserListView::refill()
{
    reset();
    for (int i = 0; i < int(sizeof(Columns) / sizeof(Columns[0])); ++i)
        insertColumn(i, Columns[i].title, Columns[i].width, LVCFMT_LEFT, -1);
    UserList& users = TheUserList();
    for (int i = 0; i < users.count(); ++i) {
        User* user = users.at(i);
        const int row = insertItem(new ListViewItem(this, user->name.c_str(), -1, user), -1);
        showRow(row, *user);
    }
}

void UserListView::showRow(int displayIndex, const User& user)
{
    if (displayIndex < 0)
        return;
    setItemTextF(displayIndex, ColumnUser, "%s", user.name.c_str());
    setItemTextF(displayIndex, ColumnId, "%i", user.id);
    setItemTextF(displayIndex, ColumnAccess, "%s", AccessText(user.rights).c_str());
}

void UserListView::onItemActivate()
{
    editSelected();
}

int UserListView::compareItems(const ListViewItem& a, const ListViewItem& b, int column)
{
    return CompareUsers(*static_cast<const User*>(a.data), *static_cast<const User*>(b.data), column);
}

bool UserListView::fillItemContextMenu(Menu& menu)
{
    menu.appendText("&New...", CmdContextNew);
    menu.appendSeparator();
    menu.appendText("&Delete", CmdContextDelete);
    menu.appendSeparator();
    menu.appendText("&Properties", CmdContextProperties);
    menu.enable(CmdContextProperties, selectedPositions().count() <= 1);
    return true;
}

bool UserListView::fillBackgroundContextMenu(Menu& menu)
{
    menu.appendText("&New...", CmdContextNew);
    return true;
}

int UserListView::onNewCommand(WindowMessage&)
{
    newUser();
    return 1;
}

int UserListView::onDeleteCommand(WindowMessage&)
{
    deleteUsers();
    return 1;
}

int UserListView::onPropertiesCommand(WindowMessage&)
{
    editSelected();
    return 1;
}

std::vector<User*> UserListView::selectedUsers()
{
    std::vector<User*> users;
    for (int row = nextItem(-1, LVNI_SELECTED); row >= 0; row = nextItem(row, LVNI_SELECTED))
        if (ListViewItem* item = itemAt(row))
            users.push_back(static_cast<User*>(item->data));
    return users;
}

void UserListView::newUser()
{
    if (User* user = TheUserList().newUser())
        editUser(*user, true);
}

void UserListView::editSelected()
{
    std::vector<User*> users = selectedUsers();
    if (users.size() == 1)
        editUser(*users.front(), false);
}

bool UserListView::editUser(User& user, bool isNew)
{
    // What the file holds, for a save that fails: the list must never show edits the file lacks.
    const String storedName(user.name);
    String storedPassword(user.password);
    const unsigned storedRights = user.rights;
    bool accepted;
    {
        UserDetailsDialog dialog(topLevelWindow(), user, loggedIn);
        dialog.run(1);
        accepted = dialog.accepted != 0;
    }
    setFocus();
    const bool saved = accepted && TheUserList().save(user);
    if (accepted && !saved)
        showBox(this, "The user could not be saved.", "Error", MB_ICONERROR | MB_OK);
    if (!saved) {
        WipeText(user.password);
        user.password = storedPassword;
        user.name = storedName;
        user.rights = storedRights;
    }
    WipeText(storedPassword);
    if (!saved) {
        // A new record has no file yet: dropping it leaves no trace.
        if (isNew)
            TheUserList().deleteUser(&user);
        else
            showRow(findData(&user), user);
        return false;
    }
    if (isNew)
        insertItem(new ListViewItem(this, user.name.c_str(), -1, &user), -1);
    const int row = findData(&user);
    showRow(row, user);
    if (row >= 0)
        ensureVisible(row, false);
    return true;
}

void UserListView::deleteUsers()
{
    std::vector<User*> users = selectedUsers();
    if (users.empty())
        return;
    String question;
    if (users.size() == 1)
        question.format("Delete User \"%s\"?", users.front()->name.c_str());
    else
        question.format("Delete %i Users?", int(users.size()));
    if (showBox(this, question.c_str(), "Confirm Deletion", MB_ICONWARNING | MB_YESNO) == IDYES) {
        bool failed = false;
        for (User* user : users) {
            if (const char* refusal = DeletionRefusal(*user, loggedIn, TheUserList())) {
                String text;
                text.format("%s: \"%s\"", refusal, user->name.c_str());
                showBox(this, text.c_str(), "Cannot Delete User", MB_ICONERROR | MB_OK);
                continue;
            }
            if (!TheUserList().deleteUser(user))
                failed = true;
        }
        if (failed)
            showBox(this, "There were errors deleting user/s.", "Information", MB_ICONINFORMATION | MB_OK);
        refill();
    }
    setFocus();
}

// ---------------------------------------------------------------- the details dialog

UserDetailsDialog::UserDetailsDialog(Window* owner, User& record, const User& editor)
    : UserDialog(owner, UserDetailsTemplate), user(record), loggedIn(editor), name(record.name)
{
}

UserDetailsDialog::~UserDetailsDialog()
{
    WipeText(typed);
    WipeText(verification);
}

int UserDetailsDialog::onInit(WindowMessage&)
{
    String caption;
    caption.format("User Details - \"%s\" (%i)", user.name.c_str(), user.id);
    setText(caption.c_str());
    EditBox* nameEdit = new EditBox(this, ItemLoginName, &name);
    passwordEdits[0] = new EditBox(this, ItemPasswordEdit, &typed);
    passwordEdits[1] = new EditBox(this, ItemVerificationEdit, &verification);
    administrator = new Button(this, ItemAdministrator);
    administrator->setCheck(user.isAdministrator() ? BST_CHECKED : BST_UNCHECKED);
    allRights = new ListBox(this, ItemAllRights, nullptr);
    userRights = new ListBox(this, ItemUserRights, nullptr);
    for (int bit : GrantedRights(user.rights))
        userRights->addItem(RightName(bit), bit);
    for (int bit : GrantableRights())
        allRights->addItem(RightName(bit), bit);
    for (ListBox* list : {allRights, userRights}) {
        if (list->count() > 0)
            list->select(0, false);
        list->onSelChange(this, &UserDetailsDialog::onSelectionChange);
    }
    onButton(this, &UserDetailsDialog::onGrant, ItemGrant);
    onButton(this, &UserDetailsDialog::onTakeBack, ItemTakeBack);
    updateButtons();
    nameEdit->setFocus();
    return 0;
}

std::vector<int> UserDetailsDialog::grantedBits()
{
    std::vector<int> bits;
    for (int i = 0; i < userRights->count(); ++i)
        bits.push_back(int(userRights->itemData(i)));
    return bits;
}

void UserDetailsDialog::updateButtons()
{
    const int selected = allRights->currentIndex();
    EnableWindow(GetDlgItem(handle(), ItemGrant),
                 MayGrant(selected >= 0 ? int(allRights->itemData(selected)) : -1, grantedBits()));
    EnableWindow(GetDlgItem(handle(), ItemTakeBack), MayTakeBack(userRights->currentIndex()));
}

int UserDetailsDialog::onSelectionChange(WindowMessage&)
{
    updateButtons();
    return 0;
}

int UserDetailsDialog::onGrant(WindowMessage&)
{
    const int selected = allRights->currentIndex();
    if (selected >= 0) {
        const int bit = int(allRights->itemData(selected));
        if (MayGrant(bit, grantedBits()))
            userRights->select(userRights->addItem(RightName(bit), bit), false);
    }
    updateButtons();
    return 1;
}

int UserDetailsDialog::onTakeBack(WindowMessage&)
{
    if (int selected = userRights->currentIndex(); selected >= 0)
        userRights->deleteItem(selected);
    updateButtons();
    return 1;
}

void UserDetailsDialog::complain(const char* text, const char* caption, unsigned type)
{
    MessageAnswer answer;
    ShowMessageBox(answer, this, text, caption, type | MB_OK);
}

int UserDetailsDialog::validate()
{
    if (int keepOpen = FormDialog::validate())
        return keepOpen;
    const int keepOpen = onOk();
    if (keepOpen)
        accepted = 0;
    return keepOpen;
}

int UserDetailsDialog::onOk()
{
    const bool samePassword =
        typed.length() == verification.length() && ConstantTimeEquals(typed.c_str(), verification.c_str(), size_t(typed.length()));
    WipeText(verification);
    if (!samePassword) {
        WipeText(typed);
        emptyPasswordEdits();
        AlertSound(MB_ICONWARNING);
        complain("You must enter the same password in both password and verification fields", "Warning", MB_ICONWARNING);
        passwordEdits[0]->setFocus();
        return 1;
    }
    emptyPasswordEdits();
    name.trim(0);
    if (const char* refusal = NameRefusal(name, user, TheUserList())) {
        WipeText(typed);
        complain(refusal, "Warning", MB_ICONWARNING);
        SetFocus(GetDlgItem(handle(), ItemLoginName));
        return 1;
    }
    // Both edits left empty keep the stored password.
    if (!typed.isEmpty() && !user.setPassword(typed)) {
        WipeText(typed);
        complain("The password could not be stored.", "Error", MB_ICONERROR);
        return 1;
    }
    user.name = name;

    unsigned mask = administrator->checkState() == BST_CHECKED ? unsigned(RightAdministrator) : 0u;
    for (int bit : grantedBits())
        mask |= 1u << bit;
    // Name and password are kept whatever becomes of the rights.
    if (const char* refusal = RightsRefusal(user, mask, TheUserList()))
        complain(refusal, "Access Denied", MB_ICONERROR);
    else if (!user.setRights(mask, RightsAll, loggedIn))
        complain("Unable to change access level", "Access Denied", MB_ICONERROR);
    return 0;
}

// ---------------------------------------------------------------- the main window

UserEditorWindow::UserEditorWindow(const char* title)
    : FrameWindow(nullptr, nullptr, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, title, true), baseTitle(title)
{
    TheUserList().load();
}

UserEditorWindow::~UserEditorWindow()
{
    TheUserList().clear();
    Application* app = TheApp();
    if (app && app->mainWindow == this)
        app->mainWindow = nullptr;
}

int UserEditorWindow::registerClass()
{
    return registerClassWith(frameClassName.c_str(), CS_DBLCLKS, LoadCursorA(nullptr, IDC_ARROW),
                             reinterpret_cast<void*>(static_cast<intptr_t>(COLOR_WINDOW + 1)),
                             LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(UserEditorIcon)),
                             reinterpret_cast<intptr_t>(&WindowProc));
}

void UserEditorWindow::create()
{
    if (handle())
        return;
    FrameWindow::create();
    if (!handle())
        return;
    setMenu(Menu::constructFromResource(ResourceRef(UserEditorMenu), this), true);
    for (int command = CmdNewUser; command <= CmdAbout; ++command)
        onCommand(this, &UserEditorWindow::onMenuCommand, command);
    listView = new UserListView(this, TheUser());
    listView->create();
    layoutRule()->rearrange();

    String settingsPath(WorkingFolder());
    settingsPath.append(SettingsFileName);
    String lastUser;
    IniFile settings(settingsPath.c_str());
    settings.addEntry(IniEntry::stringEntry("GENERAL", "LAST USER", &lastUser, ""));
    settings.readEntries();
    show(SW_SHOWMAXIMIZED);
    update();

    TheUser().name = lastUser;
    WipeText(TheUser().password);
    if (checkLogin()) {
        listView->refill();
        listView->setFocus();
        String title;
        title.format("%s [%s]", baseTitle.c_str(), TheUser().name.c_str());
        setText(title.c_str());
    } else {
        postClose();
    }
    lastUser = TheUser().name;
    settings.writeEntries("GENERAL", "LAST USER");
}

bool UserEditorWindow::checkLogin()
{
    UserList& users = TheUserList();
    if (users.hasNoUsersFolder()) {
        showBox(this, "This program is not for single-user installations", "Cannot run User Manager",
                MB_ICONERROR | MB_OK);
        return false;
    }
    if (!users.login(this, "Login", TheUser(), LoginAttempts))
        return false;
    if (!TheUser().hasRights(RightAdministrator)) {
        showBox(this, "You must be an administrator to use this program", "Unable to login", MB_ICONERROR | MB_OK);
        return false;
    }
    return true;
}

int UserEditorWindow::onMenuCommand(WindowMessage& m)
{
    switch (LOWORD(m.wParam)) {
    case CmdNewUser:
        listView->newUser();
        break;
    case CmdEditUser:
        listView->editSelected();
        break;
    case CmdDeleteUsers:
        listView->deleteUsers();
        break;
    case CmdExit:
        postClose();
        break;
    case CmdAccessKey:
        showAccessKey();
        break;
    case CmdAbout:
        showAbout();
        break;
    default:
        return 0;
    }
    return 1;
}

void UserEditorWindow::showAccessKey()
{
    showBox(this, AccessKeyLegend().c_str(), "Access Key", MB_ICONINFORMATION | MB_OK);
    if (listView)
        listView->setFocus();
}

void UserEditorWindow::showAbout()
{
    String text;
    text.format("BRX User Editor\n\nv%s", Version);
    showBox(this, text.c_str(), "About", MB_ICONINFORMATION | MB_OK);
}

// ---------------------------------------------------------------- the program

int UserEditorMain(const char* commandLine)
{
    Application* app = TheApp();
    if (!app)
        return 0;
    LocateInstallFolder("brx.ini", nullptr, 0, nullptr);
    RegisterType<User>(User::TypeId);
    RegisterFrameworkTypes();

    String workingCopy(commandLine ? commandLine : "", 32);
    String dictionaryPath(WorkingFolder());
    dictionaryPath.append("diction.ary");
    TheDictionary().open(dictionaryPath.c_str(), workingCopy);

    auto* window = new UserEditorWindow("TW4100 User Manager");
    window->create();
    const int exitCode = app->messageLoop();
    delete window;
    return exitCode;
}
