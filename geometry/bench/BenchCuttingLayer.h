#pragma once
// The machine list's answer for the checker's layer test in the geometry benchmarks: the drawings are all
// on "CT", tool type 0.

#include "database/DatabaseTableType.h"

inline void RegisterBenchCuttingLayer()
{
    static MachineListAnswers answers;
    answers.toolTypeIndex = [](const char* stem, int flag) {
        return stem && stem[0] == 'C' && stem[1] == 'T' ? 0 : (flag ? 7 : 6);
    };
    static DatabaseTableType machines;
    machines.machineList = &answers;
    RegisterDatabaseTable(MemberMachines, &machines);
}
