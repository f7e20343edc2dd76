#include "tables/machines/MachineGroups.h"

#include "database/DataFile.h"
#include "database/Database.h"
#include "database/DatabaseTableType.h"
#include "database/RecordTable.h"
#include "foundation/ArchiveLists.h"
#include "foundation/Dictionary.h"
#include "tables/machines/Machine.h"

namespace {

enum : int { TextDefaultGroup = 1664 };

}  // namespace

const char* DefaultMachineGroupName()
{
    return TheDictionary().text(TextDefaultGroup);
}

// ------------------------------------------------------------------------------------------------
// MachineGroup

MachineGroup::MachineGroup(const char* name) : name(name)
{
}

int MachineGroup::io(Archive& archive)
{
    archive.ioString(name);
    IoList(archive, machineNames);
    return archive.endBlock();
}

int MachineGroup::add(const char* machineName)
{
    if (indexOf(machineName) >= 0)
        return -1;
    if (GetDatabase().findMachine(machineName) >= 0)
        machineNames.push_back(String(machineName));
    return int(machineNames.size()) - 1;
}

int MachineGroup::remove(const char* machineName)
{
    for (std::size_t i = 0; i < machineNames.size(); ++i)
        if (machineNames[i].equalsNoCase(machineName)) {
            machineNames.erase(machineNames.begin() + std::ptrdiff_t(i));
            return int(i);
        }
    return -1;
}

int MachineGroup::indexOf(const char* machineName) const
{
    Database& database = GetDatabase();
    for (std::size_t i = 0; i < machineNames.size(); ++i)
        if (machineNames[i].equalsNoCase(machineName) && database.findMachine(machineNames[i].c_str()) >= 0)
            return int(i);
    return -1;
}

Machine* MachineGroup::machine(int n) const
{
    if (n < 0 || std::size_t(n) >= machineNames.size())
        return nullptr;
    Database& database = GetDatabase();
    return database.machine(database.findMachine(machineNames[std::size_t(n)].c_str()));
}

// ------------------------------------------------------------------------------------------------
// MachineGroups

MachineGroups::~MachineGroups()
{
    groups.deleteAllObjects();
}

int MachineGroups::io(Archive& archive)
{
    // The slot list as the shop left it, trailing empty slots included. Reading it strictly: a count
    // that promises more slots than the block holds is a damaged file, not a list with an empty slot more.
    if (archive.isWriting())
        WriteSlotListAsIs(archive, groups);
    else
        IoSlotList(archive, groups);
    return archive.endBlock();
}

int MachineGroups::indexOf(const char* groupName) const
{
    for (int i = 0; i < groups.count(); ++i)
        if (groups.at(i) && groups.at(i)->name.equalsNoCase(groupName))
            return i;
    return -1;
}

MachineGroup* MachineGroups::group(int n) const
{
    return groups.at(n);
}

int MachineGroups::add(MachineGroup* group)
{
    groups.insertAt(group);
    return groups.count();
}

int MachineGroups::remove(const MachineGroup* group)
{
    int index = group ? indexOf(group->name.c_str()) : -1;
    if (index >= 0)
        groups.removeAt(index, true);
    return index;
}

int MachineGroups::load(int reportMissing)
{
    String path = DatabaseFilePath(FileName);
    UseLegacyFileName(path, ".INF");
    int read = ReadDataFile(path.c_str(), 1, reportMissing, 0, [this](Archive& archive) { archive.ioObject(this); });
    // Groups half read from a damaged file would hide machines; the repair puts them all back in view.
    if (read == DataFileDamaged)
        groups.deleteAllObjects();
    repair();
    return read == DataFileRead;
}

int MachineGroups::save()
{
    const DatabaseTableType* type = DatabaseTableTypeOf(MemberMachineGroups);
    return type ? SaveDatabaseFile(*this, *type) : 0;
}

void MachineGroups::repair()
{
    // Names whose machine is gone do not count: a shop whose groups name only such machines would find
    // its machines in no group of the set-up window.
    for (const MachineGroup* group : groups)
        for (std::size_t n = 0; group && n < group->machineNames.size(); ++n)
            if (group->machine(int(n)))
                return;
    MachineGroup* target = group(indexOf(DefaultMachineGroupName()));
    if (!target) {
        target = new MachineGroup(DefaultMachineGroupName());
        add(target);
    }
    Database& database = GetDatabase();
    for (int i = 0; i < database.machineCount(); ++i)
        target->add(database.machine(i)->name.c_str());
}
