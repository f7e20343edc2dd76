#pragma once
// How a table joins the database root: each subsystem that owns a table registers one DatabaseTableType
// for the member it fills, and from then on every database makes, loads, saves, serialises and maintains
// that member through it. Until a member's type is registered the root simply has one table fewer.
//
// Also the shared rules of a table's own data file: its path in the database folder, the rename of a
// file still under its older ".INF" name, and the load and save that most tables use as they are.

#include "foundation/String.h"

#include <cstdint>
#include <vector>

class Archive;
class Database;
class DatabaseCheckReport;
class DatabaseMerger;
class Machine;
class Persistent;

// The members of a database, in the order the root holds them.
enum DatabaseMember : int {
    MemberMaterials, MemberSetup, MemberUserOptions, MemberMachines, MemberMachineGroups, MemberLeads,
    MemberTakeoff, MemberNesting, MemberColours, MemberScribeFont, MemberNotes, MemberToolDefaults,
    MemberLayers, MemberStressLoading, MemberTextAttributes, MemberPartNaming, MemberAncillaries,
    MemberSeams, MemberConnectors, MemberNotches, MemberStiffeners, MemberSpecifications, MemberSplitters,
    MemberAirturns, MemberDiameters, MemberDecoilers, MemberSupports, MemberDampers, MemberSilencers,
    MemberCosts, MemberFabricationTimes, MemberInstallationTimes, MemberSuppliers, MemberServiceOptions,
    MemberOldMaterials, MemberCadSettings, MemberFilterMachines, MemberBarcode, MemberAddressBook,
    DatabaseMemberCount
};

// Why a member is told that reading has finished.
enum : int {
    ReadByLoadAll = 1,        // Database::loadAll read every table from its file
    ReadFromArchive = 2,      // a database block was read (a job or item file's records)
    ReadWholeDatabase = 3,    // Database::ioAll read a job file that carries the whole database
    RecordsMerged = 4         // records of a job or item file were merged in (Database::convertInlineCosts)
};

// How merged records match (the set-up's choice, or 2 for a merger that must never match).
enum : int { MatchName = 0, MatchNameAndValues = 1, MatchNever = 2 };

// One question of a merger to a table: which of its lists (a table with several, such as the cost table's
// records and rate lists, numbers them), what kind of reference asks (ancillaries accept some kinds only),
// how records match (0 by name, 1 by name and values, 2 never), the databases, the origin text that
// copies take (null: a copy keeps the origin it had) and the merger through which copies resolve their
// own references. For a pair of references (material and gauge): the target index this merger already
// gave the pair's first record, -1 when none; a table that copies without matching adds the second
// record to that copy instead of copying the first again.
struct MergeRequest {
    int list = 0;
    int referenceKind = 0;
    int mode = 1;
    int pairedTarget = -1;
    const Database* source = nullptr;
    const Database* target = nullptr;
    const char* origin = nullptr;
    DatabaseMerger* merger = nullptr;
};

// Flags of DatabaseTableType::flags.
enum : unsigned {
    TableReadOnly = 0x1,          // never written back (its save is not called)
    TableInWorkingFolder = 0x2,   // its file lies in the working folder, not the database folder
    TableKeepsLegacyFile = 0x4    // the generic load must not rename its ".INF" file (see importLegacy)
};

// What the root asks of the machine list (Database::currentMachine, findMachine, toolName ...); the machine
// tables above fill it, since the root cannot see the Machine class.
struct MachineListAnswers {
    int (*count)(const Persistent& machines) = nullptr;
    Machine* (*machine)(Persistent& machines, int index) = nullptr;
    const char* (*name)(const Persistent& machines, int index) = nullptr;
    // Some machine has a tool table of that stem.
    bool (*hasToolTable)(const Persistent& machines, const char* stem) = nullptr;
    // The name of a tool table stem: the preferred machine's, any machine's, or the tool base file's.
    String (*toolName)(const Persistent& machines, const char* stem, const Machine* preferred) = nullptr;
    // The seven tool types: the index of a stem's type, a type's two-letter code and its name's message.
    int (*toolTypeIndex)(const char* stem, int flag) = nullptr;
    const char* (*toolTypeCode)(int type) = nullptr;
    int (*toolTypeName)(int type) = nullptr;
};

struct DatabaseTableType {
    // Makes the empty member for a database (its constructor defaults).
    Persistent* (*create)() = nullptr;
    // The member's own data file and the archive file type it is written with (0 means 1).
    const char* fileName = nullptr;
    int32_t fileType = 1;
    unsigned flags = 0;

    // Reads the member from its own data file(s); null: LoadDatabaseFile. Answers 1 when read.
    int (*load)(Persistent& member, int reportMissing) = nullptr;
    // Writes it back; null: SaveDatabaseFile. Refused while the database may not be saved.
    int (*save)(Persistent& member) = nullptr;
    // A table whose older ".INF" file has a layout of its own: called by LoadDatabaseFile with that file's
    // path when the current file is missing and the older one exists, before anything is renamed.
    int (*importLegacy)(Persistent& member, const char* legacyPath) = nullptr;

    // Start-up step before anything is read: names, titles and built-in entries.
    void (*prepare)(Persistent& member) = nullptr;
    // After loading or reading: bind references to other members, complete built-in entries, move
    // older inline values (the reason is one of the four above).
    void (*afterRead)(Persistent& member, Database& database, int reason) = nullptr;
    // Supplies the essentials a working installation needs when they are missing.
    void (*ensureDefaults)(Persistent& member, Database& database) = nullptr;

    // Tables that take part in merging and the origin report:
    // adds the origins of its records and then its record and empty-slot counts; answers entries added.
    int (*reportOrigins)(Persistent& member, DatabaseCheckReport& report) = nullptr;
    // Empties the slot of every record whose origin equals the text ignoring case; answers the number.
    int (*deleteOrigin)(Persistent& member, const char* origin) = nullptr;
    // What the merger asks of a table (DatabaseMerger.h; the table base in RecordTable.h fills them all).
    // The index of the first record of member, in table order, that matches the record at index of the
    // same member of the source database for the request's mode: 0 when none matches (always in mode 2),
    // -1 when the source holds no such record or one the reference does not accept.
    int (*findMatch)(const Persistent& member, const Persistent& source, int index, const MergeRequest& request) = nullptr;
    // Stores a copy of the source's record at index in member's first empty slot (appended when there is
    // none), gives it the request's origin and lets it resolve its own references through the request's
    // merger. Answers the copy's index, 0 when there was nothing to copy.
    int (*addCopy)(Persistent& member, const Persistent& source, int index, const MergeRequest& request) = nullptr;
    // A table whose references come in pairs (material and gauge) matches and copies by its own rule and
    // rewrites both in place; answers 1 when resolved. The merger answers a pair it resolved before
    // without asking again.
    int (*resolvePair)(Persistent& member, const Persistent& source, int& first, int& second,
                       const MergeRequest& request) = nullptr;
    // A numbered entry of the request's list: the number of an entry of member equal to the source's entry
    // of that number (by the request's mode), else of a copy appended; -1 when the source has none.
    int (*remapEntry)(Persistent& member, const Persistent& source, int number, const MergeRequest& request) = nullptr;
    // A numbered record that job items name (the service options' records): the number of the target's
    // equal record, else of a copy under a new number; -1 when the source has none.
    int (*remapRecord)(DatabaseMerger& merger, int number) = nullptr;
    // Compaction: passes every non-empty record through the merger (answers how many), and afterwards
    // takes over the record lists of the temporary database's member, which is left empty (answers the
    // old slot count less the new).
    int (*passAll)(Persistent& member, DatabaseMerger& merger) = nullptr;
    int (*takeRecords)(Persistent& member, Persistent& temporaryMember) = nullptr;

    // The few answers the root gives for one table to the layers below the tables.
    // Connector table: the index of its first connector for an end kind (1, 2).
    int (*firstConnectorOfKind)(const Persistent& member, int kind) = nullptr;
    // Diameter table: the segment count of a round of this diameter.
    int (*segmentsForDiameter)(const Persistent& member, double diameter) = nullptr;
    // Diameter table: its default segment count, the one flat developments take.
    int (*defaultSegments)(const Persistent& member) = nullptr;
    // Diameter table: the true size of a round end (Database::endSize).
    double (*endSize)(const Persistent& member, double size, int endForm, bool fitsInside, double thickness) = nullptr;
    // Machine list: the answers above.
    const MachineListAnswers* machineList = nullptr;
    // Material table (and its older numbered list): the material of that name with its gauge nearest
    // the thickness (within 0.0005; thickness 0 is not searched), else with that gauge number (0 is not
    // searched): 1 when both indices were found.
    int (*findMaterialGauge)(const Persistent& member, const char* name, double thickness, int gaugeNumber,
                             int& material, int& gauge) = nullptr;
    // Makes a stored (material, gauge) pair valid: the material's first gauge, else the first sheet
    // material's; 1 when the pair is valid then.
    int (*validateMaterialPair)(const Persistent& member, int& material, int& gauge) = nullptr;
    // The name of the material at the 0-based index; empty when there is none.
    String (*materialName)(const Persistent& member, int index) = nullptr;
    // Nesting options: the sheet margin (their first length), which the remnant outline of a sheet keeps
    // clear.
    double (*sheetMargin)(const Persistent& member) = nullptr;
    // Nesting options: the gap between nested parts, the edge margin that the smallest sheet of an
    // oversize split keeps beside it, and the switch that lets a part fit by filling the sheet's height.
    double (*partGap)(const Persistent& member) = nullptr;
    double (*edgeMargin)(const Persistent& member) = nullptr;
    int (*fullHeightFit)(const Persistent& member) = nullptr;
    // Nesting options: the shop's sheet sort keys, in order (negative: descending); empty when none chosen.
    std::vector<int32_t> (*sheetSortKeys)(const Persistent& member) = nullptr;
};

// The one registration of a table: the type serves every database made or used afterwards (a database
// that already made the member keeps the type it made it with). Null withdraws it. The root's own
// members (set-up, user options, takeoff and CAD settings) cannot be replaced.
void RegisterDatabaseTable(DatabaseMember member, const DatabaseTableType* type);
// The registered type of a member; the root's own four members are always there.
const DatabaseTableType* DatabaseTableTypeOf(int member);

// The database folder ('/' separators, no trailing '/'); empty when the paths name none.
String DatabaseFolder();
// The database folder + "/" + name.
String DatabaseFilePath(const char* fileName);

// A data file that still has its older name: when path does not exist and the same name with oldExtension
// does, that file is renamed to path (0); when the rename fails path becomes the older name so that the
// caller reads it where it is (1). Otherwise nothing changes (0).
int UseLegacyFileName(String& path, const char* oldExtension);

// The usual load of a table: the member read as one object block from its file in the database folder
// (file type, legacy rename or import as its type says) by ReadTableFile. Answers 1 when the file was read
// without error.
int LoadDatabaseFile(Persistent& member, const DatabaseTableType& type, int reportMissing);
// The usual save: WriteTableFile on the member's file.
int SaveDatabaseFile(Persistent& member, const DatabaseTableType& type);

// What became of a table's file.
enum TableFileState : int { TableFileRead, TableFileMissing, TableFileDamaged };

// Reads the member as the one object block of the file, accepting the file-type id and the older ones
// (ended by -1; null: none). A missing file is reported only when asked. A file that is there but cannot
// be read whole (damaged, of an unknown kind or version, locked) is reported once and noted: nothing is
// imported over it, and it is set aside before the table writes its file again (SetAsideDamagedFile).
// What the member holds after a failed read is its own affair: the tables built on RecordTable keep
// nothing half-read. Archive errors among toleratedErrors count as a good read (the colour table takes a
// file that ends before its table, ArchiveEndOfFile, as one without entries).
TableFileState ReadTableFile(Persistent& member, const char* path, int32_t fileType, const int* acceptedIds,
                             int reportMissing, int toleratedErrors = 0);
// For a reader that finds a value it cannot use in a file that read whole: the file is told as damaged with
// the reason (naming the field) and noted as ReadTableFile notes one, so it is set aside before it is
// written again. Answers TableFileDamaged.
TableFileState RefuseTableFile(const char* path, const char* reason);
// Writes the member as one object block; the file is replaced only when everything was written. Refused
// (0) while the current database may not be saved, or when a damaged file in the way cannot be set aside.
int WriteTableFile(Persistent& member, const char* path, int32_t fileType);
// WriteTableFile for a table that tells the user when its file could not be written: the path and the text
// of the message. A save the database refuses (nothing loaded, no right to change tables) stays quiet.
int WriteTableFileOrTell(Persistent& member, const char* path, int32_t fileType, int failedMessage);
// The one rule for a damaged data file before anything is written in its place: when ReadTableFile noted
// the file as damaged and it is still there, it is renamed, unchanged, to a free name with the extension
// ".BAD" (Seam.BAD, Seam1.BAD ...). False, with a word to the user, when it could not be moved.
bool SetAsideDamagedFile(const char* path);
// The name a damaged file is (or would be) set aside under.
String SetAsideName(const char* path);
