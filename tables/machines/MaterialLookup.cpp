/*
 * Hands out one shared set of material callbacks, null until installed.
 */
#include "tables/machines/MaterialLookup.h"

MaterialLookup& TheMaterialLookup()
{
    static MaterialLookup lookup;
    return lookup;
}
