#pragma once
// The database root: the one object that owns every data table of an installation. Each table joins it
// through its own registration (DatabaseTableType.h); the root loads them from the database folder, saves
// them back, supplies missing essentials, serialises the whole set or a group of it into one block of an
// archive (job and item files carry their records that way), and reports and removes merged records.
//
// GetDatabase answers the current database: the static one made before the program starts, or the
// second database that the job list view makes current for one job operation.

#include "database/DatabaseTableType.h"
#include "foundation/Archive.h"
#include "foundation/String.h"

#include <cstdint>

class CadSettings;
class DatabaseCheckReport;
class Machine;
class Setup;
class TakeoffSettings;
class UserOptions;

// Groups of Database::sectionMask.
enum : int {
    SectionItemRecords = 0x1, SectionCosting = 0x2, SectionSettings = 0x4, SectionSpecificationsEarly = 0x8,
    SectionAll = 0xffff
};

class Database : public Persistent {
public:
    static constexpr int32_t TypeId = 3139801;

    // Empty: no table is read. The set-up exists at once; every other member is made on first use.
    Database();
    ~Database() override;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    int32_t typeId() const override { return TypeId; }
    // The database block, honouring sectionMask (the same code reads and writes).
    int io(Archive& archive) override;

    // --- members
    // The member, made by its registered type on first use; null while no type is registered for it.
    Persistent* member(int which);
    // The type the member was made with (null before it is made or when none is registered).
    const DatabaseTableType* memberType(int which) const;
    Setup& setup();
    UserOptions& userOptions();
    TakeoffSettings& takeoff();
    CadSettings& cadSettings();

    // --- loading, saving, serialising
    // Start-up step before anything is read: names and built-in entries of the tables (also of tables
    // made later). Answers 1.
    int nameTimingTables();
    // Reads every table from the database folder; 0 when that folder is missing (the defaults are
    // supplied all the same).
    int loadAll(int reportMissing);
    // Writes every table to its file. Refused, with a word to the user, without the right to change the
    // tables or while the database is not loaded. Answers 1 when the tables were written.
    int saveAll();
    bool isNotLoaded() const { return loaded == 0; }
    // Loaded and the user may change the tables: what every table's save asks of the current database,
    // and what an editor asks before it offers a change.
    bool maySaveTables() const;
    // The same for a change or save the user asked for: when refused, the user is told why.
    bool mayChangeTables();
    // A job file that carries the whole database: sections missing from it are loaded from their files.
    // Reading clears loaded (the tables then hold the job's records, never to be saved as the shop's own).
    int ioAll(Archive& archive);
    void ensureDefaults();
    // The one member's own load and save (0 when the member has no type).
    int loadMember(int which, int reportMissing);
    int saveMember(int which);

    // Older connector and stiffener records kept their costs inline; once records of a job or item file
    // are merged in, the tables move such values into ancillary records (each in its afterRead, told
    // RecordsMerged). Answers 1.
    int convertInlineCosts();

    // --- answers for the layers below the tables
    int firstConnectorOfKind(int kind);
    // The diameter table's segment count for a round of this diameter; 48 without one.
    int segmentsForDiameter(double diameter);
    // The diameter table's default segment count (flat developments); 48 without one.
    int patternSegments();
    // The true size of a round end of that size for end form 0 to 2, the mating part fitting inside it or
    // over it, from the diameter table's size rows; then the thickness added (inside) or taken off (over).
    // Without a table only the thickness changes it.
    double endSize(double size, int endForm, bool fitsInside, double thickness);
    // The material and gauge for a material named in an item, job or older file: by name and thickness,
    // else by name and gauge number. Not found: -1, -1 and 0, unless ask is set and the user chooses a
    // pair (TheDatabaseHooks().askMaterial). Answers 1 when both indices name a gauge.
    int resolveMaterial(const char* name, double thickness, int gaugeNumber, int* material, int* gauge, int ask);
    // The same for the older material numbers (1-based in the older numbered list), by thickness.
    int resolveMaterialByNumber(int oldNumber, double thickness, int* material, int* gauge, int ask);
    // The nesting options' sheet margin; 0 without them.
    double sheetMargin();
    // What the part rotation reads of the nesting options: the gap between parts, the edge margin and the
    // full-height switch; without options their defaults (10, 0, off).
    double nestPartGap();
    double nestEdgeMargin();
    int nestFullHeightFit();
    // The sheet sort keys the shop chose in the nesting options; empty without options or keys.
    std::vector<int32_t> sheetSortKeys();

    // --- machines (answered by the machine tables through their registered types)
    // Reads every machine folder of the database folder; the machine named in the set-up becomes the
    // current one (none: index -1). Answers the number of machines.
    int loadMachines();
    // The machine definitions of the part import ("FILTERS") and the decoiler settings ("DECOILER").
    int loadDefinitions();
    int loadDecoilerSettings();
    int machineCount();
    Machine* machine(int index);
    // The machine the set-up names as current; when that index is invalid the first machine, which then
    // becomes current. Null only without machines.
    Machine* currentMachine();
    // The index of the machine of that name ignoring case, -1 when none.
    int findMachine(const char* name);
    // Makes the machine at index current (index and name in the set-up) when there is one; answers the
    // previous index either way.
    int selectMachine(int index);
    bool anyMachineHasToolTable(const char* stem);
    // The name of a tool table stem, asked of the preferred machine first, then of the others, then of
    // the tool base file's [Tool Names]; empty when nobody knows it.
    String toolName(const char* stem, const Machine* preferred);
    // The tool types' two-letter code and name (empty when the machine tables are not there).
    String toolTypeCode(int type);
    String toolTypeName(int type);

    // --- origin report and maintenance
    // Each mergeable table adds its records' origins and its slot counts; answers the entries added.
    int checkReport(DatabaseCheckReport& report);
    // Empties the slots of every record merged in from the origin and saves the tables that changed;
    // compacts afterwards when asked. Refused, with a word to the user, without the right to change the
    // tables. Answers the number deleted.
    int deleteEntry(const char* origin, int compact);
    // deleteEntry for every ticked origin of the report, then one compaction when asked.
    int deleteEntries(DatabaseCheckReport& report, int compact);
    // Collapses records equal by name and values and closes empty slots, through the merger that
    // TheDatabaseHooks().makeMerger makes. Refused while a job is open (its references to the records
    // would name others afterwards) or without the right to change the tables. Answers the number of
    // records removed.
    int compactTables();

    int32_t fromFile = 0;             // the last read found at least one section
    int32_t loaded = 0;               // loadAll has run; tables refuse to save while 0
    int32_t fillMissing = 0;          // during ioAll: absent sections are loaded from their files
    // Set by a command the user confirmed: the tables save although they are not the shop's loaded ones.
    int32_t overwriteMainFiles = 0;
    int32_t sectionMask = SectionAll;

    // The index 0 to 6 of the tool type a stem begins with (its first two characters, case counting: CT,
    // MT, PT, BT, DT, TT, NT); an unknown one gives 7 when flag is set, else 6.
    static int toolTypeIndex(const char* stem, int flag);

private:
    void afterRead(int reason);
    const MachineListAnswers* machineAnswers(Persistent*& machines);
    int ioSections(Archive& archive);

    bool named = false;   // nameTimingTables has run: members made later are prepared at once
    Persistent* members[DatabaseMemberCount] = {};
    const DatabaseTableType* types[DatabaseMemberCount] = {};
};

Database& GetDatabase();
// Makes db current (null: the static database again).
void SetCurrentDatabase(Database* db);
Database* CurrentDatabaseOverride();

// The geometry lies above the database in the layers, so the start-up hands the database the slots of
// the geometry's hooks (TheGeometryHooks()); the database fills them when it loads. Null slots are left.
struct DatabaseGeometrySlots {
    bool (**isMetric)() = nullptr;                        // the set-up's unit system is metric
    int (**segmentsForDiameter)(double diameter) = nullptr;   // the diameter table's segments (48 without)
    double (**setupGeometryTolerance)() = nullptr;        // the set-up's geometry tolerance as stored
    int (**partGeometryOption)() = nullptr;               // the takeoff settings' partGeometryOption
};
void ConnectGeometryHooks(const DatabaseGeometrySlots& slots);
