#pragma once
// The units NC programs are written and read in: the machine's own setting when it has one, else the
// installation's. Writer and reader follow the same rule, so a program reads back at the size it was cut.

#include "database/Units.h"
#include "tables/machines/Machine.h"

// What the plug-in scales the installation's lengths by: 1/25.4 for an inch machine in a metric installation,
// 25.4 for a metric machine in an imperial one, else 1.
inline double NcUnitFactor(const Machine& machine)
{
    if (!machine.unitsForced)
        return 1.0;
    const bool metric = CurrentUnits().isMetric();
    if (machine.ncUnits == 1 && metric)
        return 1.0 / 25.4;
    if (machine.ncUnits != 1 && !metric)
        return 25.4;
    return 1.0;
}

// Whether the program's numbers are inches.
inline bool NcInchUnits(const Machine& machine)
{
    return machine.unitsForced ? machine.ncUnits == 1 : !CurrentUnits().isMetric();
}
