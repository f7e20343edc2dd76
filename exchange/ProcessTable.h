#pragma once
// Stored processes: named recipes of job-level steps (automatic nesting with the process's own nesting
// options, NC output on a chosen machine with decoiler output and remnants, five lists of export
// definitions, printed reports) that the frame runs on the open job in one go. One table per installation,
// "Process.BRX" in the database folder.
//
// A process changes program-wide settings for its run (the database's nesting options, the report kinds'
// print marks, NC.INI's WRITE NC FOR GROUP) through apply, and restore puts each back as it was, whatever
// the run came to.

#include "foundation/Archive.h"
#include "foundation/String.h"
#include "nesting/NestOptions.h"

#include <cstdint>
#include <vector>

class Database;
class NcFileNaming;

// The print set-up's report kinds as a process sees them: their names and print marks, in the kinds'
// order. The frame hands its report settings over this; the reports lie above this folder.
class ProcessReportKinds {
public:
    virtual ~ProcessReportKinds() = default;
    virtual int kindCount() const = 0;
    virtual String kindName(int index) const = 0;
    virtual int isActive(int index) const = 0;
    virtual void setActive(int index, int active) = 0;
};

// The export kinds, each with the extension of its definition files.
enum : int { ExportKindItem = 0, ExportKindJob = 1, ExportKindNest = 2, ExportKindPart = 3, ExportKindAex = 4 };

class ProcessDefinition : public Persistent {
public:
    static constexpr int32_t TypeId = 22099901;

    explicit ProcessDefinition(const char* initialName = nullptr) : name(initialName ? initialName : "") {}

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    // Everything the user chose; the saved values and the run context stay.
    void copyFrom(const ProcessDefinition& other);
    ProcessDefinition* clone() const;
    // Any of them may be null: that part of the settings is left alone.
    void bindContext(Database* db, ProcessReportKinds* reports, NcFileNaming* naming);
    // A new process starts from what is in force now.
    void captureCurrentSettings();
    void apply();
    void restore();

    // The export list of a kind (ExportKind...).
    std::vector<String>& exportList(int kind);
    const std::vector<String>& exportList(int kind) const;

    // What the program held before apply, for restore.
    NestOptions savedNestOptions;
    std::vector<int> savedReportFlags;
    int32_t savedWriteNcForGroup = 0;
    // The run context (not owned).
    Database* database = nullptr;
    ProcessReportKinds* reportSettings = nullptr;
    NcFileNaming* ncFileNaming = nullptr;

    String name;
    NestOptions nestOptions;
    int32_t runNesting = 0;
    String machineName;              // empty: the current machine
    int32_t runNcOutput = 0;
    int32_t decoilerOutput = 0;
    int32_t decoilerOption = 0;
    int32_t createRemnants = 0;
    int32_t writeNcForGroup = 0;
    int32_t forceMachine = 0;        // 1: sheets of another machine take this one too
    std::vector<String> reportNames;
    int32_t printReports = 0;
    std::vector<String> jobExports;
    std::vector<String> itemExports;
    std::vector<String> nestExports;
    std::vector<String> aexExports;
    std::vector<String> partExports;
    int32_t runExports = 0;

    // Older files kept a list of machine names instead of one; the current machine wins when it is in the
    // list, else the first. Answers the name a process read with that list keeps.
    static String machineFromLegacyList(const std::vector<String>& names, const String& current);

private:
    // The machine the database has as current; empty without one.
    static String currentMachineName();
    NestOptions& databaseNestOptions() const;
    bool hasContextNesting() const;

    bool nestingApplied = false;
    bool reportsApplied = false;
    bool namingApplied = false;
};

// The current machine's name as the legacy machine list compares it. Filled with the database's current
// machine; tests put their own.
using CurrentMachineNameSource = String (*)();
CurrentMachineNameSource& TheCurrentMachineNameSource();

class ProcessTable : public Persistent {
public:
    static constexpr int32_t TypeId = 22099902;
    static constexpr const char* FileName = "Process.BRX";
    static constexpr int32_t FileType = 1;
    // Saving the table asks for the right to change the shop's shared data (the logged-in user's, as the
    // data tables ask for it).
    static constexpr unsigned SaveRight = 2;

    ProcessTable() = default;
    ProcessTable(const ProcessTable&) = delete;
    ProcessTable& operator=(const ProcessTable&) = delete;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    // Deletes this table's processes, then appends a clone of each of the other's.
    void assign(const ProcessTable& other);
    // Natural order ignoring case ("run 9" before "Run 10"); equal names keep their order.
    void sortByName();
    // "Process.BRX" of the database folder. A missing, unopenable or damaged file leaves the table as it
    // was and is not reported. True when the file was read whole.
    bool load();
    bool load(const char* path);
    // Only for a user with the right to change shared data; else false and nothing is written. A file
    // that cannot be written is reported by the archive.
    bool save();
    bool save(const char* path);
    static String defaultPath();

    // The index of the last process named exactly so (case counts); -1 when none.
    int findLast(const String& name) const;
    int count() const { return processes.count(); }
    ProcessDefinition* at(int index) const
    {
        return index >= 0 && index < processes.count() ? processes.at(index) : nullptr;
    }
    void add(ProcessDefinition* process) { processes.insertAt(process, -1); }

    DynPtrArray<ProcessDefinition> processes{true};
};

// The stored classes of the processes, for the start-up's class registration.
void RegisterProcessClasses();
