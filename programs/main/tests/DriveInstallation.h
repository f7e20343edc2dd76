#pragma once
// What the programs that drive TWMAIN from outside put into an installation before they start it.

#include "controls/UserList.h"
#include "foundation/TypeRegistry.h"
#include "framework/PasswordHash.h"

#include <windows.h>

#include <string>

// A users folder in the installation's database folder holding one user, id 0 with every right, written
// with the user list's own code; false when the file could not be written.
inline bool WriteFirstUser(const std::string& installation, const char* name, const char* password,
                           unsigned rights = RightsAll)
{
    RegisterType<User>(User::TypeId);
    // The program reads whatever count the file names; a small one keeps the driver's start quick.
    SetPasswordIterationsForTests(1000);
    const std::string users = installation + "\\database\\users\\";
    CreateDirectoryA(users.c_str(), nullptr);
    TheUserList().setFolder(users.c_str());
    User user(0);
    user.name = name;
    user.rights = rights;
    String secret(password);
    return user.setPassword(secret) && TheUserList().save(user);
}
