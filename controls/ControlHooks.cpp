/*
 * Hands the controls the user's length units through function pointers in one shared record; a
 * pointer left null gives the metric defaults, and null outputs are skipped.
 */
#include "controls/ControlHooks.h"

ControlHooks& TheControlHooks()
{
    static ControlHooks hooks;
    return hooks;
}

bool UserLengthsImperial()
{
    ControlHooks& hooks = TheControlHooks();
    return hooks.lengthsImperial ? hooks.lengthsImperial() : false;
}

void UserLengthDecimals(int* shown, int* precision)
{
    int s = 1;
    int p = 3;
    ControlHooks& hooks = TheControlHooks();
    if (hooks.lengthDecimals)
        hooks.lengthDecimals(&s, &p);
    if (shown)
        *shown = s;
    if (precision)
        *precision = p;
}
