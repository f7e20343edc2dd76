#pragma once
// The named groups in which the machines are shown (MCGROUPS.BRX). A group refers to its machines by name,
// so it outlives a removed machine folder; names whose machine is gone are passed over by the lookups.

#include "foundation/Archive.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

#include <cstdint>
#include <vector>

class Machine;

class MachineGroup : public Persistent {
public:
    static constexpr int32_t TypeId = 100092801;

    explicit MachineGroup(const char* name = "");
    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    // -1 when the group holds the name already; otherwise the name is appended when the database has such a
    // machine. Answers the index of the last entry.
    int add(const char* machineName);
    // Removes the first entry of that name ignoring case; its index or -1.
    int remove(const char* machineName);
    // The first entry of that name (ignoring case) whose machine exists; -1 otherwise.
    int indexOf(const char* machineName) const;
    // The database's machine named by entry n; none when it is gone.
    Machine* machine(int n) const;

    String name;
    std::vector<String> machineNames;
};

class MachineGroups : public Persistent {
public:
    static constexpr int32_t TypeId = 100092802;
    static constexpr const char* FileName = "MCGROUPS.BRX";

    MachineGroups() = default;
    ~MachineGroups() override;
    MachineGroups(const MachineGroups&) = delete;
    MachineGroups& operator=(const MachineGroups&) = delete;
    int32_t typeId() const override { return TypeId; }
    // A count, then per slot a flag (1: empty slot, 0: a group's block follows). A count that promises more
    // slots than the block holds, or a flag of another value, is a damaged file.
    int io(Archive& archive) override;

    int indexOf(const char* groupName) const;
    MachineGroup* group(int n) const;
    // Appends the group (owned from then on); answers the new count.
    int add(MachineGroup* group);
    // Removes and deletes the group of the given one's name; its index or -1.
    int remove(const MachineGroup* group);

    // Reads the file (a missing one is reported only when asked, a damaged one is reported and set aside),
    // then makes sure the machines are in a group.
    int load(int reportMissing);
    // Refused while the tables may not be saved; answers 1 when the file was written.
    int save();
    // When no group names any machine: every machine of the database, in its order, joins the group of
    // message 1664, made when there is none.
    void repair();

    DynPtrArray<MachineGroup> groups;   // owning; a slot may be empty
};

// The name of the group every machine is in until the shop makes others (message 1664).
const char* DefaultMachineGroupName();
