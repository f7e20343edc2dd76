#pragma once
// The users of a shared installation, one file each ("<id>.idu") in the users folder under the database
// folder. An installation without that folder is a single-user one: nobody logs in and the built-in
// account holds every right. The list is loaded around a login or an edit and released afterwards; nested
// loads share one reading.

#include "framework/User.h"
#include "foundation/DynPtrArray.h"
#include "foundation/File.h"
#include "foundation/String.h"

#include <vector>

class Window;

class UserList {
public:
    UserList() = default;
    ~UserList();
    UserList(const UserList&) = delete;
    UserList& operator=(const UserList&) = delete;

    // Takes the users folder from the program paths the first time (the database folder + "users/").
    void ensureFolder();
    // Names the users folder ('/' separators, with or without the trailing '/'); an empty name lets
    // ensureFolder take it from the program paths again.
    void setFolder(const char* folderName);
    const String& folderName() const { return folder.name; }
    // True when the users folder does not exist or is not a folder: a single-user installation.
    bool hasNoUsersFolder();

    // Counts one more load; only the first of a nesting reads. Every ".idu" file that reads without error
    // joins the list; damaged and hand-edited files are left out and named by unreadableFiles. Only a
    // folder that holds no ".idu" file at all asks the person at the machine for the first administrator:
    // damaged files are no licence to make a new one. Answers the number read.
    int load();
    // Counts one load less; at zero the records are freed.
    void clear();
    bool isLoaded() const { return loadCount > 0; }

    String fileName(int id);
    // Writes the user's file (through a temporary, so a failed write leaves the old file); 1 when written.
    int save(User& user);
    // A new record "New User" whose password no one can type yet, with the first id whose file does not
    // exist and can be created; it joins the list. Null when no such id is found.
    User* newUser();
    // Removes the user's file and drops the record from the list (deleting it); 1 when both happened. A
    // file that cannot be removed keeps its record.
    int deleteUser(User* user);
    // typed holds a name and a password in the clear. True when a stored user has exactly that name and
    // password: typed then takes that user's id and rights and, in place of the typed text (wiped), its
    // stored password. A user of an older file is written again with a hashed password.
    bool authenticate(User& typed);

    // The login dialog, up to attempts times; true when user logged in. A loaded list without users says
    // why in a box (none set up, or the unreadable files named) and asks nothing. The display name of the logged-in
    // user is what lock files carry from then on.
    bool login(Window* owner, const char* title, User& user, int attempts);
    // The password dialog for the user; true when the changed user was saved.
    bool editUser(Window* owner, User& user);

    // The ".idu" files of the last reading that did not read (names within the folder).
    const std::vector<String>& unreadableFiles() const { return unreadable; }

    int count() const { return users.count(); }
    User* at(int index) const { return users.at(index); }
    User* find(const char* name) const;

private:
    void makeFirstAdministrator();
    bool alreadyHasId(int id) const;

    File folder;
    int loadCount = 0;
    DynPtrArray<User> users; // owning
    std::vector<String> unreadable;
};

UserList& TheUserList();

// Lock files and other places that name the current user show TheUser's display name from now on.
void InstallUserDisplayName();
