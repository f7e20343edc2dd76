/*
 * Settles who the process-wide user is before the data tables are read, then routes the database's
 * rights question to that user. The shared user list is filled just for the login dialog and
 * cleared whatever the outcome.
 */
#include "frame/StartupLogin.h"

#include "controls/UserList.h"
#include "database/Database.h"
#include "database/DatabaseHooks.h"
#include "foundation/Dictionary.h"
#include "framework/User.h"
#include "framework/Window.h"
#include "geometry/GeometryHooks.h"

#include <windows.h>

namespace {

enum : int { TextLoginTitle = 1719 };
constexpr int LoginAttempts = 3;

} // namespace

int LogInAtStartup(Window* frame, String& lastUser)
{
    UserList& users = TheUserList();
    if (users.hasNoUsersFolder()) {
        TheUser().setRights(RightsAll, RightsAll, BuiltInAdministrator());
        return 1;
    }
    users.load();
    if (frame)
        frame->show(SW_SHOWMAXIMIZED);
    User& user = TheUser();
    user.name = lastUser;
    user.password = "";
    const bool granted = users.login(frame, TheDictionary().text(TextLoginTitle), user, LoginAttempts);
    // A refused login leaves lastUser as it came in, so the next preset is still the last name
    // that worked.
    if (granted)
        lastUser = user.name;
    users.clear();
    return granted ? 1 : 0;
}

void ConnectUserRights()
{
    // The mask is passed on at call time, so a later change of TheUser's rights counts at once.
    TheDatabaseHooks().hasRights = [](unsigned mask) { return TheUser().hasRights(mask); };
}

int LoadDatabaseAfterLogin()
{
    GeometryHooks& hooks = TheGeometryHooks();
    ConnectGeometryHooks({&hooks.isMetric, &hooks.segmentsForDiameter, &hooks.setupGeometryTolerance,
                          &hooks.partGeometryOption});
    return GetDatabase().loadAll(1);
}
