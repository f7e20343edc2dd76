#include "controls/UserList.h"

#include "framework/PasswordHash.h"
#include "controls/UserDialogs.h"
#include "foundation/CursorList.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "foundation/ProgramPaths.h"
#include "framework/MessageBox.h"

#include <windows.h>

namespace {

enum : int {
    TextFirstAdministrator = 8173, TextFolderRefused = 8176, TextAdministratorNotSaved = 8177, TextUnreadableUsers = 8178
};

const char* const UserFileExtension = ".idu";
constexpr int UserFileType = 1;
// Far more ids than a shop has users; the search for a free one stops there.
constexpr int LastUserId = 100000;

bool hasUserFileExtension(const String& fileName)
{
    return FileExtension(fileName.c_str()).equalsNoCase(UserFileExtension);
}

void showError(Window* owner, const char* text, const char* caption)
{
    MessageAnswer answer;
    ShowMessageBox(answer, owner, text, caption, MB_ICONERROR | MB_OK);
}

} // namespace

UserList::~UserList()
{
    users.deleteAllObjects();
}

void UserList::ensureFolder()
{
    if (!folder.name.isEmpty())
        return;
    String path;
    ProgramPaths::pathString(path, PathDatabase);
    if (path.isEmpty())
        return;
    path.append("/users/");
    folder.setName(path.c_str());
}

void UserList::setFolder(const char* folderName)
{
    String path(folderName ? folderName : "");
    for (int i = 1; i <= path.length(); ++i)
        if (*path.at(i) == '\\')
            *path.at(i) = '/';
    if (!path.isEmpty() && path.lastChar() != '/')
        path.appendChar('/');
    folder.setName(path.c_str());
}

bool UserList::hasNoUsersFolder()
{
    ensureFolder();
    if (folder.name.isEmpty())
        return true;
    String bare(folder.name);
    bare.dropRight(1);
    DWORD attributes = GetFileAttributesA(bare.c_str());
    return attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

int UserList::load()
{
    if (++loadCount > 1 || hasNoUsersFolder())
        return 0;
    unreadable.clear();
    CursorList<String> names;
    ListFolder(folder.name.c_str(), "*.idu", ListFiles, names);
    for (const String& fileName : names) {
        if (!hasUserFileExtension(fileName))
            continue;
        String path(folder.name);
        path.appendString(fileName);
        // Every error is ours to judge: a damaged or hand-edited file is left out without a box.
        Archive archive(path.c_str(), ArchiveRead, UserFileType, ArchiveIgnoreAll);
        Persistent* object = archive.errorBits() == 0 ? archive.readObject() : nullptr;
        User* user = dynamic_cast<User*>(object);
        if (!user || archive.errorBits() != 0 || alreadyHasId(user->id)) {
            delete object;
            unreadable.push_back(fileName);
            continue;
        }
        users.insertAt(user);
    }
    if (users.count() == 0 && unreadable.empty())
        makeFirstAdministrator();
    return users.count();
}

void UserList::clear()
{
    if (loadCount <= 0)
        return;
    if (--loadCount == 0)
        users.deleteAllObjects();
}

String UserList::fileName(int id)
{
    ensureFolder();
    String name(folder.name);
    name.appendFormat("%i%s", id, UserFileExtension);
    return name;
}

int UserList::save(User& user)
{
    String path = fileName(user.id);
    Archive archive(path.c_str(), ArchiveWrite, UserFileType);
    if (archive.error() != 0)
        return 0;
    if (!archive.ioObject(&user))
        return 0;
    return archive.close();
}

bool UserList::alreadyHasId(int id) const
{
    for (int i = 0; i < users.count(); ++i)
        if (users.at(i)->id == id)
            return true;
    return false;
}

User* UserList::newUser()
{
    for (int id = 0; id <= LastUserId; ++id) {
        if (alreadyHasId(id))
            continue;
        String path = fileName(id);
        if (FileExists(path.c_str()))
            continue;
        // Proves the folder takes the file before the record is handed out.
        if (!CreateEmptyFile(path.c_str()))
            return nullptr;
        DeleteFileA(path.c_str());
        User* user = new User(id);
        user->name = "New User";
        LockedPassword(user->password);
        users.insertAt(user);
        return user;
    }
    return nullptr;
}

int UserList::deleteUser(User* user)
{
    const int index = users.indexOf(user);
    if (index < 0)
        return 0;
    String path = fileName(user->id);
    // A record never saved has no file; anything else must really go.
    if (FileExists(path.c_str()) && !DeleteFileA(path.c_str()))
        return 0;
    users.removeAt(index, true);
    return 1;
}

User* UserList::find(const char* name) const
{
    for (int i = 0; i < users.count(); ++i)
        if (users.at(i)->name.equals(String(name)))
            return users.at(i);
    return nullptr;
}

bool UserList::authenticate(User& typed)
{
    load();
    bool granted = false;
    if (User* stored = find(typed.name.c_str()); stored && typed.assignFrom(*stored, BuiltInAdministrator())) {
        granted = true;
        if (stored->hasScrambledPassword()) {
            // An older file: from now on it holds the hash, never the scrambled text.
            String plain(typed.password);
            if (stored->setPassword(plain))
                save(*stored);
        }
        WipeText(typed.password);
        typed.password = stored->password;
    }
    clear();
    return granted;
}

void UserList::makeFirstAdministrator()
{
    String name, password;
    if (!AskFirstAdministrator(nullptr, name, password))
        return;
    User* user = newUser();
    if (!user) {
        WipeText(password);
        String text;
        text.format("%s\n%s", TheDictionary().text(TextFolderRefused), folder.name.c_str());
        showError(nullptr, text.c_str(), TheDictionary().text(TextFirstAdministrator));
        return;
    }
    user->setRights(RightAdministrator, RightAdministrator, BuiltInAdministrator());
    user->name = name;
    if (!user->setPassword(password) || !save(*user)) {
        users.removeAt(users.indexOf(user), true);
        showError(nullptr, TheDictionary().text(TextAdministratorNotSaved), TheDictionary().text(TextFirstAdministrator));
    }
}

bool UserList::login(Window* owner, const char* title, User& user, int attempts)
{
    if (users.count() == 0) {
        if (!isLoaded() || hasNoUsersFolder())
            return false;
        if (unreadable.empty()) {
            showError(owner,
                      "There are no users defined on this system.\nPlease set up some users from a system with full "
                      "access to the database.",
                      "Login Problem");
            return false;
        }
        String text(TheDictionary().text(TextUnreadableUsers));
        for (const String& fileName : unreadable)
            text.appendFormat("\n%s%s", folder.name.c_str(), fileName.c_str());
        showError(owner, text.c_str(), "Login Problem");
        return false;
    }
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (!RunLoginDialog(owner, title, user)) {
            WipeText(user.password);
            return false;
        }
        if (authenticate(user)) {
            InstallUserDisplayName();
            return true;
        }
        WipeText(user.password);
        showError(owner, "Failed to login requested user", "Unable to login");
    }
    return false;
}

bool UserList::editUser(Window* owner, User& user)
{
    if (hasNoUsersFolder())
        return false;
    if (!RunUserEditDialog(owner, user))
        return false;
    return save(user) != 0;
}

UserList& TheUserList()
{
    static UserList list;
    return list;
}

void InstallUserDisplayName()
{
    TheFoundationHooks().userDisplayName = [] {
        static String shown;
        shown = TheUser().displayName();
        return shown.c_str();
    };
}
