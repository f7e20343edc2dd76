#pragma once
// The machine-side members of the database: the machines (one folder each), the machine definitions of the
// part import (the FILTERS folder), the machine groups and the decoiler settings (the DECOILER folder).
// RegisterMachineTables makes their stored classes known and joins each to the database root.

#include "foundation/Archive.h"
#include "foundation/DynPtrArray.h"

class Database;
class DecoilerSettings;
class Machine;
class MachineGroups;

// The machines or the definitions: a list of machines in load order. Never stored as one object; each
// machine has its own files.
class MachineList : public Persistent {
public:
    MachineList() = default;
    ~MachineList() override;
    MachineList(const MachineList&) = delete;
    MachineList& operator=(const MachineList&) = delete;

    int count() const { return machines.count(); }
    Machine* machine(int index) const { return machines.at(index); }

    DynPtrArray<Machine> machines;   // owning
};

class DecoilerSettingsList : public Persistent {
public:
    DecoilerSettingsList() = default;
    ~DecoilerSettingsList() override;
    DecoilerSettingsList(const DecoilerSettingsList&) = delete;
    DecoilerSettingsList& operator=(const DecoilerSettingsList&) = delete;

    int count() const { return sets.count(); }
    DecoilerSettings* settings(int index) const { return sets.at(index); }

    DynPtrArray<DecoilerSettings> sets;   // owning
};

// The members of a database, once RegisterMachineTables has run.
MachineList& MachinesOf(Database& database);
MachineList& DefinitionsOf(Database& database);
MachineGroups& MachineGroupsOf(Database& database);
DecoilerSettingsList& DecoilerSettingsOf(Database& database);
// The decoiler settings the decoiler output runs with: the first; none while there are none or the
// database holds no list.
DecoilerSettings* FirstDecoilerSettings(Database& database);

// The start-up step: the stored classes of machines, tool tables, groups, decoiler settings, the colour
// table, the lead table, the tool defaults and the DXF layer assignments, the seven tables' registrations
// with the database, and the island preparation's look-up of a stem's leads (GeometryHooks::layerLead).
void RegisterMachineTables();
