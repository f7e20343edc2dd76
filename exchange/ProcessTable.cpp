/*
 * Keeps the stored processes: reads and writes their table, copies and sorts them, and lends a
 * process's settings to the program for a run. One routine per class serves both reading and
 * writing, so the order of its calls is the file format. A run binds its context first, then calls
 * apply, which saves each setting before replacing it and notes which groups it touched; restore
 * goes by those notes. Loading fills a separate table first and moves the processes over when the
 * read has succeeded.
 */
#include "exchange/ProcessTable.h"

#include "database/Database.h"
#include "database/DatabaseHooks.h"
#include "foundation/ArchiveLists.h"
#include "foundation/ProgramPaths.h"
#include "foundation/TypeRegistry.h"
#include "nc/NcFileNaming.h"
#include "tables/machines/Machine.h"

#include <algorithm>

namespace {

// Without a current machine the name is empty, which machineFromLegacyList takes as no preference.
String DatabaseCurrentMachineName()
{
    Machine* machine = GetDatabase().currentMachine();
    return machine ? machine->name : String();
}

} // namespace

// The source is handed out by reference, so assigning to the result replaces it for later calls in
// the whole program.
CurrentMachineNameSource& TheCurrentMachineNameSource()
{
    static CurrentMachineNameSource source = &DatabaseCurrentMachineName;
    return source;
}

// ------------------------------------------------------------------------------------------------
// ProcessDefinition

String ProcessDefinition::currentMachineName()
{
    CurrentMachineNameSource source = TheCurrentMachineNameSource();
    // A source set to null is allowed and gives an empty name.
    return source ? source() : String();
}

// With the list A, B and the current machine B the answer is B; with the current machine C, or
// none, it is A. An empty list gives an empty name.
String ProcessDefinition::machineFromLegacyList(const std::vector<String>& names, const String& current)
{
    if (names.empty())
        return String();
    for (const String& candidate : names)
        if (!current.isEmpty() && candidate.equals(current))
            return current;
    return names.front();
}

// The same calls read and write, so their order and the endFixedPart marks between the groups are
// the file's layout. Moving, adding or dropping a call changes what existing files are read as.
int ProcessDefinition::io(Archive& archive)
{
    archive.ioString(name);
    archive.endFixedPart();

    archive.ioInt(runNesting);
    archive.ioObject(&nestOptions);
    // Older readers found the sheet edge record here a second time: it is kept for them.
    archive.ioObject(&nestOptions.edges);
    archive.endFixedPart();

    archive.ioInt(printReports);
    IoList(archive, reportNames);
    archive.endFixedPart();

    archive.ioInt(runNcOutput);
    // The machine-name list of older files: always written empty, read only to pick one name from it.
    std::vector<String> legacyMachines;
    IoList(archive, legacyMachines);
    archive.ioInt(decoilerOutput);
    archive.ioInt(decoilerOption);
    archive.ioInt(createRemnants);
    archive.ioString(machineName);
    archive.ioInt(forceMachine);
    archive.ioInt(writeNcForGroup);
    archive.endFixedPart();
    // Only a read that brought a list but no single name comes here; a machine name stored in the
    // file wins over the list.
    if (archive.isReading() && !legacyMachines.empty() && machineName.isEmpty())
        machineName = machineFromLegacyList(legacyMachines, currentMachineName());

    // The lists are stored as job, item, nest, aex, part. This is neither the numbering of the
    // export kinds nor the order in which a run takes them, so the three must not be aligned with
    // each other here.
    archive.ioInt(runExports);
    IoList(archive, jobExports);
    IoList(archive, itemExports);
    IoList(archive, nestExports);
    IoList(archive, aexExports);
    IoList(archive, partExports);
    return archive.endBlock();
}

// A field added to the class has to be added here as well, or clone and ProcessTable::assign will
// silently lose it.
void ProcessDefinition::copyFrom(const ProcessDefinition& other)
{
    if (&other == this)
        return;
    name = other.name;
    runNesting = other.runNesting;
    nestOptions.copy(other.nestOptions);
    printReports = other.printReports;
    reportNames = other.reportNames;
    runNcOutput = other.runNcOutput;
    machineName = other.machineName;
    forceMachine = other.forceMachine;
    writeNcForGroup = other.writeNcForGroup;
    decoilerOutput = other.decoilerOutput;
    decoilerOption = other.decoilerOption;
    createRemnants = other.createRemnants;
    runExports = other.runExports;
    jobExports = other.jobExports;
    itemExports = other.itemExports;
    nestExports = other.nestExports;
    aexExports = other.aexExports;
    partExports = other.partExports;
}

// The caller owns the copy. It starts without a run context and without saved values, because
// copyFrom leaves those out.
ProcessDefinition* ProcessDefinition::clone() const
{
    auto* copy = new ProcessDefinition();
    copy->copyFrom(*this);
    return copy;
}

void ProcessDefinition::bindContext(Database* db, ProcessReportKinds* reports, NcFileNaming* naming)
{
    database = db;
    reportSettings = reports;
    ncFileNaming = naming;
}

// Gives the list itself, so changes through the reference change the process. A number that is
// none of the four named kinds answers the aex list.
std::vector<String>& ProcessDefinition::exportList(int kind)
{
    switch (kind) {
    case ExportKindItem: return itemExports;
    case ExportKindJob: return jobExports;
    case ExportKindNest: return nestExports;
    case ExportKindPart: return partExports;
    default: return aexExports;
    }
}

const std::vector<String>& ProcessDefinition::exportList(int kind) const
{
    // The cast only reuses the selection above; the list goes back to the caller as const.
    return const_cast<ProcessDefinition*>(this)->exportList(kind);
}

// Also false when the database's nesting member is of another type, so callers can leave the
// nesting options alone in that case.
bool ProcessDefinition::hasContextNesting() const
{
    return database && dynamic_cast<NestOptions*>(database->member(MemberNesting)) != nullptr;
}

// Call it only after hasContextNesting has answered true: neither the database nor the member is
// checked here.
NestOptions& ProcessDefinition::databaseNestOptions() const
{
    return *static_cast<NestOptions*>(database->member(MemberNesting));
}

// Needs bindContext first: without a database the nesting options stay as they are, and without
// report settings the report names do. The name, the export lists and the flags that choose
// nesting, NC output, exports and printing are not touched.
void ProcessDefinition::captureCurrentSettings()
{
    if (hasContextNesting())
        nestOptions.copy(databaseNestOptions());
    machineName = currentMachineName();
    writeNcForGroup = 0;
    forceMachine = 0;
    decoilerOption = 0;
    decoilerOutput = 0;
    createRemnants = 0;
    if (reportSettings) {
        reportNames.clear();
        for (int i = 0; i < reportSettings->kindCount(); ++i)
            if (reportSettings->isActive(i))
                reportNames.push_back(reportSettings->kindName(i));
    }
}

// Each call needs its restore before the next one. A second apply in between would save the
// process's own values as if they were the program's, and the earlier ones would be lost.
void ProcessDefinition::apply()
{
    savedReportFlags.clear();
    savedWriteNcForGroup = 0;
    nestingApplied = reportsApplied = namingApplied = false;
    if (runNesting && hasContextNesting()) {
        // Saved before it is overwritten; the flag is set last, so restore copies back only
        // options that were really saved.
        savedNestOptions.copy(databaseNestOptions());
        databaseNestOptions().copy(nestOptions);
        nestingApplied = true;
    }
    if (printReports && reportSettings) {
        // One saved mark per kind, in index order, which restore relies on. Kinds the process does
        // not name are switched off, so an empty list of names prints none of them.
        for (int i = 0; i < reportSettings->kindCount(); ++i) {
            savedReportFlags.push_back(reportSettings->isActive(i));
            const String kind = reportSettings->kindName(i);
            const bool chosen = std::any_of(reportNames.begin(), reportNames.end(),
                                            [&kind](const String& wanted) { return wanted.equals(kind); });
            reportSettings->setActive(i, chosen ? 1 : 0);
        }
        reportsApplied = true;
    }
    if (runNcOutput && ncFileNaming) {
        // Loaded before the change so that the save works on the stored values and differs in this
        // one setting.
        ncFileNaming->load();
        savedWriteNcForGroup = ncFileNaming->writeNcForGroup;
        ncFileNaming->writeNcForGroup = writeNcForGroup;
        ncFileNaming->save();
        namingApplied = true;
    }
}

void ProcessDefinition::restore()
{
    // Only what apply changed goes back: a context bound or a choice made since must not restore values
    // that were never saved.
    if (nestingApplied && hasContextNesting())
        databaseNestOptions().copy(savedNestOptions);
    if (reportsApplied && reportSettings)
        for (int i = 0; i < reportSettings->kindCount() && i < int(savedReportFlags.size()); ++i)
            reportSettings->setActive(i, savedReportFlags[size_t(i)]);
    if (namingApplied && ncFileNaming) {
        ncFileNaming->load();
        ncFileNaming->writeNcForGroup = savedWriteNcForGroup;
        ncFileNaming->save();
    }
    // With the flags cleared, a second restore does nothing and cannot undo settings changed after
    // the run.
    nestingApplied = reportsApplied = namingApplied = false;
}

// ------------------------------------------------------------------------------------------------
// ProcessTable

int ProcessTable::io(Archive& archive)
{
    IoObjectList(archive, processes);
    return archive.endBlock();
}

// Null entries are not carried over, so the count may be smaller than the other table's.
void ProcessTable::assign(const ProcessTable& other)
{
    if (&other == this)
        return;
    processes.deleteAllObjects();
    for (ProcessDefinition* process : other.processes)
        if (process)
            processes.insertAt(process->clone(), -1);
}

void ProcessTable::sortByName()
{
    if (processes.count() < 2)
        return;
    // Null entries go to the end. Two nulls compare as equal, which keeps the ordering consistent
    // as the sort requires.
    std::stable_sort(processes.begin(), processes.end(), [](const ProcessDefinition* a, const ProcessDefinition* b) {
        if (!a || !b)
            return a != nullptr && b == nullptr;
        return a->name.compareNatural(b->name.c_str(), true) < 0;
    });
}

String ProcessTable::defaultPath()
{
    String path;
    ProgramPaths::pathString(path, PathDatabase);
    return path.plus("/").plus(FileName);
}

bool ProcessTable::load()
{
    return load(defaultPath().c_str());
}

bool ProcessTable::load(const char* path)
{
    if (!path || !FileExists(path))
        return false;
    // A start-up must not stop at a box about a file it can do without.
    Archive archive(path, ArchiveRead, FileType, ArchiveIgnoreAll);
    if (archive.errorBits())
        return false;
    // Read into a table of its own, so that a file that fails halfway leaves the present processes
    // untouched.
    ProcessTable read;
    if (!archive.ioObject(&read) || archive.errorBits())
        return false;
    processes.deleteAllObjects();
    for (int i = 0; i < read.processes.count(); ++i)
        processes.insertAt(read.processes.at(i), -1);
    // The processes are this table's now.
    read.processes.setSize(0);
    return true;
}

bool ProcessTable::save()
{
    return save(defaultPath().c_str());
}

// The right is checked before the archive is opened for writing, so a refusal leaves the existing
// file alone. True needs the object written, the archive closed and no error after that.
bool ProcessTable::save(const char* path)
{
    if (!UserHasRights(SaveRight) || !path)
        return false;
    Archive archive(path, ArchiveWrite, FileType);
    if (archive.error())
        return false;
    const int written = archive.ioObject(this);
    return archive.close() == 1 && written == 1 && archive.error() == 0;
}

// Searched from the end, so among processes of the same name the one with the highest index is
// found.
int ProcessTable::findLast(const String& name) const
{
    for (int i = processes.count() - 1; i >= 0; --i)
        if (const ProcessDefinition* process = processes.at(i); process && process->name.equals(name))
            return i;
    return -1;
}

void RegisterProcessClasses()
{
    RegisterType<ProcessDefinition>(ProcessDefinition::TypeId);
    RegisterType<ProcessTable>(ProcessTable::TypeId);
}
