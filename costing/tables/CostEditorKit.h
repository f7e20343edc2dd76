#pragma once
// What every cost table editor asks: whether the user may change the tables, and the decimals values
// are shown with.

#include "database/DatabaseHooks.h"
#include "database/Units.h"

inline bool MayChangeCostTables()
{
    return UserHasRights(RightChangeTables);
}

inline int CostUnitDecimals()
{
    int shown = 2, precision = 3;
    CurrentUnits().decimals(&shown, &precision);
    return shown;
}
