/*
 * Holds the program's single set of switches, created on first use.
 */
#include "nesting/NestingSwitches.h"

NestingSwitches& TheNestingSwitches()
{
    static NestingSwitches switches;
    return switches;
}
