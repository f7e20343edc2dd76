#include "database/DatabaseHooks.h"

DatabaseHooks& TheDatabaseHooks()
{
    static DatabaseHooks hooks;
    return hooks;
}

bool UserHasRights(unsigned mask)
{
    auto handler = TheDatabaseHooks().hasRights;
    return handler ? handler(mask) : true;
}

bool JobIsOpen()
{
    auto handler = TheDatabaseHooks().jobIsOpen;
    return handler ? handler() : false;
}
