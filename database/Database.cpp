/*
 * Keeps the tables of a database as members created on first use, and loads, saves, serialises and
 * compacts them through the functions of each table's DatabaseTableType. The arrays members and
 * types are filled together by member(), so a member that exists has its type. loadAll reads the
 * tables in a fixed order, runs afterRead, supplies defaults and fills the geometry slots; saveAll
 * refuses until the database was loaded or overwriting is allowed. ioSections passes the tables
 * through one archive block as versioned sections instead. GetDatabase answers the override when
 * one is set, else the static database.
 */
#include "database/Database.h"

#include "database/CadSettings.h"
#include "database/DatabaseCheckReport.h"
#include "database/DatabaseHooks.h"
#include "database/Setup.h"
#include "database/TakeoffSettings.h"
#include "database/UserOptions.h"
#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"

namespace {

// Texts of the database's messages.
enum : int {
    TextFolderMissing = 3159, TextDatabaseCaption = 3160, TextNotSavedNoFolder = 3161, TextNoRightToChange = 8100, TextNotLoaded = 8101, TextJobOpen = 8102
};

// One section of the database block: the member, the group bit that carries it (and a group whose bit
// must be clear), the version written and the versions read.
struct Section {
    int member;
    int group;
    int unlessGroup;
    // Written ahead of the section's object; 0 is written in its place when there is no table, and
    // then no object follows.
    int32_t written;
    // Two slots, either of which matches. A section with one readable version repeats it, as in
    // {3, 3}, while {2, 1} reads both 2 and 1.
    int32_t accepted[2];
    bool obsolete;   // an older second stiffener table: an empty one is written, what is read is dropped
};

// The order of the rows is the layout of the block: a section is preceded by its version only,
// with nothing that names it, so it is recognised by position and the same sectionMask has to be
// in force for reading as for writing. Costs and specifications have two rows each, at an early
// and a late position. Their unlessGroup keeps the later row out when the earlier one is active,
// so with both SectionItemRecords and SectionCosting set the costs pass once, at the early place.
constexpr Section Sections[] = {
    {MemberMaterials, SectionItemRecords, 0, 2, {2, 2}, false},
    {MemberSeams, SectionItemRecords, 0, 2, {2, 2}, false},
    {MemberAncillaries, SectionItemRecords, 0, 2, {2, 1}, false},
    {MemberNotches, SectionItemRecords, 0, 3, {3, 3}, false},
    {MemberConnectors, SectionItemRecords, 0, 4, {4, 4}, false},
    {MemberStiffeners, SectionItemRecords, 0, 1, {1, 1}, false},
    {MemberAirturns, SectionItemRecords, 0, 1, {1, 1}, false},
    {MemberSplitters, SectionItemRecords, 0, 1, {1, 1}, false},
    {MemberStiffeners, SectionItemRecords, 0, 1, {1, 1}, true},
    {MemberSupports, SectionItemRecords, 0, 1, {1, 1}, false},
    {MemberSpecifications, SectionSpecificationsEarly, 0, 3, {3, 3}, false},
    {MemberSetup, SectionSettings, 0, 2, {2, 2}, false},
    {MemberTakeoff, SectionSettings, 0, 1, {1, 1}, false},
    {MemberLeads, SectionSettings, 0, 2, {2, 2}, false},
    {MemberToolDefaults, SectionSettings, 0, 1, {1, 1}, false},
    {MemberNesting, SectionSettings, 0, 1, {1, 1}, false},
    {MemberNotes, SectionSettings, 0, 1, {1, 1}, false},
    {MemberDiameters, SectionSettings, 0, 1, {1, 1}, false},
    {MemberCosts, SectionCosting, 0, 2, {2, 1}, false},
    {MemberFabricationTimes, SectionCosting, 0, 2, {2, 2}, false},
    {MemberInstallationTimes, SectionCosting, 0, 2, {2, 2}, false},
    {MemberSuppliers, SectionCosting, 0, 3, {3, 3}, false},
    {MemberDampers, SectionItemRecords, 0, 1, {1, 1}, false},
    {MemberLayers, SectionItemRecords, 0, 1, {1, 1}, false},
    {MemberCosts, SectionItemRecords, SectionCosting, 2, {2, 1}, false},
    {MemberStressLoading, SectionItemRecords, 0, 1, {1, 1}, false},
    {MemberCadSettings, SectionSettings, 0, 1, {1, 1}, false},
    {MemberSilencers, SectionItemRecords, 0, 1, {1, 1}, false},
    {MemberSpecifications, SectionItemRecords, SectionSpecificationsEarly, 3, {3, 3}, false},
    {MemberServiceOptions, SectionItemRecords, 0, 1, {1, 1}, false},
};

// One shared bit is enough for the group, and one shared bit is enough for unlessGroup to exclude
// the section. An unlessGroup of 0 excludes nothing.
bool IsActive(const Section& section, int mask)
{
    return (mask & section.group) != 0 && (mask & section.unlessGroup) == 0;
}

bool Accepts(const Section& section, int32_t version)
{
    return version == section.accepted[0] || version == section.accepted[1];
}

// Missing files are reported as the caller asks, never, or always.
enum : int { ReportAsAsked, ReportNever, ReportAlways };
// One table to load and how its missing file is treated; loadAll turns the report value into the 0
// or 1 that loadMember takes.
struct LoadStep {
    int member;
    int report;
};

// The set-up has to come before the machines, because loadMachines finds the current machine by
// the name that the set-up has just read.
constexpr LoadStep LoadOrder[] = {
    {MemberAddressBook, ReportAsAsked}, {MemberSetup, ReportAsAsked}, {MemberUserOptions, ReportAsAsked},
    {MemberMaterials, ReportAsAsked}, {MemberOldMaterials, ReportNever}, {MemberLeads, ReportAsAsked},
    {MemberNesting, ReportAsAsked}, {MemberTakeoff, ReportAsAsked}, {MemberCosts, ReportAsAsked},
    {MemberToolDefaults, ReportAsAsked}, {MemberStressLoading, ReportNever}, {MemberAncillaries, ReportAsAsked},
    {MemberSeams, ReportAsAsked}, {MemberNotches, ReportAsAsked}, {MemberConnectors, ReportAsAsked},
    {MemberStiffeners, ReportAsAsked}, {MemberSupports, ReportAsAsked}, {MemberAirturns, ReportAsAsked},
    {MemberSplitters, ReportAsAsked}, {MemberDampers, ReportAsAsked}, {MemberSpecifications, ReportAsAsked},
    {MemberDiameters, ReportAsAsked}, {MemberDecoilers, ReportAsAsked}, {MemberLayers, ReportAsAsked},
    {MemberTextAttributes, ReportAsAsked}, {MemberPartNaming, ReportAsAsked}, {MemberSilencers, ReportAsAsked},
    {MemberNotes, ReportAsAsked}, {MemberColours, ReportAsAsked}, {MemberScribeFont, ReportAsAsked},
    {MemberMachines, ReportAsAsked}, {MemberFilterMachines, ReportAsAsked}, {MemberMachineGroups, ReportAsAsked},
    {MemberInstallationTimes, ReportAsAsked}, {MemberFabricationTimes, ReportAsAsked},
    {MemberSuppliers, ReportAsAsked}, {MemberBarcode, ReportNever}, {MemberCadSettings, ReportAsAsked},
    {MemberServiceOptions, ReportAlways},
};

// The dampers are saved too: compaction renumbers them and then saves everything, and a new installation
// must have their file, or every start reports it missing.
constexpr int SaveOrder[] = {
    MemberMaterials, MemberSetup, MemberCosts, MemberTakeoff, MemberNesting, MemberColours, MemberNotes,
    MemberToolDefaults, MemberInstallationTimes, MemberFabricationTimes, MemberSuppliers, MemberStressLoading,
    MemberAncillaries, MemberSeams, MemberNotches, MemberConnectors, MemberStiffeners, MemberSupports,
    MemberAirturns, MemberSplitters, MemberDampers, MemberSpecifications, MemberDiameters, MemberLayers,
    MemberTextAttributes, MemberPartNaming, MemberAddressBook, MemberSpecifications, MemberLeads, MemberMachines,
    MemberMachineGroups, MemberServiceOptions, MemberFilterMachines, MemberDecoilers, MemberBarcode,
};

// The essentials in the order they depend on each other: a machine joins the first machine group, and
// its default tools and the default layer follow from it.
constexpr int DefaultsOrder[] = {MemberLeads, MemberMachineGroups, MemberMachines, MemberDecoilers, MemberMaterials};

// The tables that take part in merging and the origin report, in report order.
constexpr int ReportOrder[] = {
    MemberAncillaries, MemberMaterials, MemberNotches, MemberConnectors, MemberSeams, MemberStiffeners,
    MemberAirturns, MemberSupports, MemberDampers, MemberSilencers, MemberSplitters, MemberSpecifications,
    MemberServiceOptions, MemberCosts,
};

// The tables of ReportOrder without the service options. compactTables walks this list twice, and
// a table needs both passAll and takeRecords to take part.
constexpr int CompactOrder[] = {
    MemberAncillaries, MemberMaterials, MemberNotches, MemberConnectors, MemberSeams, MemberStiffeners,
    MemberAirturns, MemberSupports, MemberDampers, MemberSilencers, MemberSplitters, MemberSpecifications,
    MemberCosts,
};

void Tell(int text, unsigned icon)
{
    Dictionary& dictionary = TheDictionary();
    FoundationMessage(dictionary.text(text), dictionary.text(TextDatabaseCaption), HookOk | icon);
}

bool FolderExists(const String& folder)
{
    // An empty folder name counts as missing without asking the file system.
    if (folder.isEmpty())
        return false;
    File file(folder);
    return file.isFolder();
}

// Not owned here: nothing in this code deletes it, so whoever sets it must keep the database alive
// until it is replaced or cleared.
Database* Override = nullptr;

Database& StaticDatabase()
{
    // Built on the first call rather than at program start; its constructor already creates the
    // set-up table.
    static Database database;
    return database;
}

// A copy of the caller's slots. The places they point to are written later, by loadAll, so they
// have to stay valid after ConnectGeometryHooks returns.
DatabaseGeometrySlots GeometrySlots;

// Each slot is optional and skipped when null. The functions put into the slots capture nothing
// and ask GetDatabase at every call, so they follow a change of the override without being filled
// again.
void FillGeometryHooks()
{
    if (GeometrySlots.isMetric)
        *GeometrySlots.isMetric = [] { return GetDatabase().setup().units().isMetric(); };
    if (GeometrySlots.segmentsForDiameter)
        *GeometrySlots.segmentsForDiameter = [](double diameter) { return GetDatabase().segmentsForDiameter(diameter); };
    if (GeometrySlots.setupGeometryTolerance)
        *GeometrySlots.setupGeometryTolerance = [] { return GetDatabase().setup().geometryTolerance; };
    if (GeometrySlots.partGeometryOption)
        *GeometrySlots.partGeometryOption = [] { return int(GetDatabase().takeoff().partGeometryOption); };
}

}  // namespace

Database& GetDatabase()
{
    return Override ? *Override : StaticDatabase();
}

// Null returns to the static database.
void SetCurrentDatabase(Database* db)
{
    Override = db;
}

// Answers null while the static database is in force, unlike GetDatabase. A caller can therefore
// keep the answer, set another database for a while and pass the kept value back to
// SetCurrentDatabase.
Database* CurrentDatabaseOverride()
{
    return Override;
}

void ConnectGeometryHooks(const DatabaseGeometrySlots& slots)
{
    GeometrySlots = slots;
    // With a loaded database the slots are filled at once; otherwise they stay as they are until
    // loadAll fills them at its end.
    if (!GetDatabase().isNotLoaded())
        FillGeometryHooks();
}

// ------------------------------------------------------------------------------------------------
// Members

Database::Database()
{
    // Creates the set-up table at once; the other tables wait until something asks for them.
    member(MemberSetup);
}

Database::~Database()
{
    // Deletes from the highest member number down. Each pointer is cleared after its delete, so
    // that no later step finds a dangling one in the array.
    for (int i = DatabaseMemberCount - 1; i >= 0; --i) {
        delete members[i];
        members[i] = nullptr;
    }
}

// Answers the table, creating it when it does not exist yet. The result is null for a number out
// of range, for a table with no registered type or create function, and when create answers null;
// nothing is remembered about such a failure, so the next call tries again.
Persistent* Database::member(int which)
{
    if (which < 0 || which >= DatabaseMemberCount)
        return nullptr;
    if (!members[which]) {
        const DatabaseTableType* type = DatabaseTableTypeOf(which);
        if (type && type->create) {
            members[which] = type->create();
            if (members[which]) {
                // Stored together with the member and before prepare runs. Other methods use
                // types[which] without a check once they hold a member, and rely on this.
                types[which] = type;
                // Once nameTimingTables has run, a new table has to be prepared here, since its
                // loop saw only the tables that existed then.
                if (named && type->prepare)
                    type->prepare(*members[which]);
            }
        }
    }
    return members[which];
}

// Answers null until member() has created the table, even if a type is registered. Callers
// therefore call member() first and memberType() second.
const DatabaseTableType* Database::memberType(int which) const
{
    return which >= 0 && which < DatabaseMemberCount ? types[which] : nullptr;
}

Setup& Database::setup()
{
    // The result is dereferenced unchecked, here and in the three accessors below, so these tables
    // must have a registered type that can create them.
    return *static_cast<Setup*>(member(MemberSetup));
}

UserOptions& Database::userOptions()
{
    return *static_cast<UserOptions*>(member(MemberUserOptions));
}

TakeoffSettings& Database::takeoff()
{
    return *static_cast<TakeoffSettings*>(member(MemberTakeoff));
}

CadSettings& Database::cadSettings()
{
    return *static_cast<CadSettings*>(member(MemberCadSettings));
}

// Creates the table if need be and fills it from its file. A type with its own load function
// replaces the general LoadDatabaseFile; without a table the answer is 0.
int Database::loadMember(int which, int reportMissing)
{
    Persistent* table = member(which);
    const DatabaseTableType* type = memberType(which);
    if (!table || !type)
        return 0;
    return type->load ? type->load(*table, reportMissing) : LoadDatabaseFile(*table, *type, reportMissing);
}

int Database::saveMember(int which)
{
    Persistent* table = member(which);
    const DatabaseTableType* type = memberType(which);
    // The read-only flag is tested before either way of saving, so it also holds back a type's own
    // save function.
    if (!table || !type || (type->flags & TableReadOnly))
        return 0;
    return type->save ? type->save(*table) : SaveDatabaseFile(*table, *type);
}

int Database::firstConnectorOfKind(int kind)
{
    Persistent* table = member(MemberConnectors);
    const DatabaseTableType* type = memberType(MemberConnectors);
    return table && type->firstConnectorOfKind ? type->firstConnectorOfKind(*table, kind) : 0;
}

int Database::segmentsForDiameter(double diameter)
{
    Persistent* table = member(MemberDiameters);
    const DatabaseTableType* type = memberType(MemberDiameters);
    // 48 segments is the answer when the diameter table or its function is absent; patternSegments
    // uses the same number.
    return table && type->segmentsForDiameter ? type->segmentsForDiameter(*table, diameter) : 48;
}

int Database::patternSegments()
{
    Persistent* table = member(MemberDiameters);
    const DatabaseTableType* type = memberType(MemberDiameters);
    return table && type->defaultSegments ? type->defaultSegments(*table) : 48;
}

double Database::endSize(double size, int endForm, bool fitsInside, double thickness)
{
    Persistent* table = member(MemberDiameters);
    const DatabaseTableType* type = memberType(MemberDiameters);
    if (table && type->endSize)
        return type->endSize(*table, size, endForm, fitsInside, thickness);
    // Used only without the table's own rule; it takes no account of endForm.
    return fitsInside ? size + thickness : size - thickness;
}

// Looks the material and gauge up by name, thickness and gauge number, and may then ask the user.
// Answers 1 with both indices, or 0 with both at -1; material and gauge may be null when the
// caller does not want them.
int Database::resolveMaterial(const char* name, double thickness, int gaugeNumber, int* material, int* gauge,
                              int ask)
{
    int m = -1;
    int g = -1;
    Persistent* table = member(MemberMaterials);
    const DatabaseTableType* type = memberType(MemberMaterials);
    int found = table && type->findMaterialGauge ? type->findMaterialGauge(*table, name, thickness, gaugeNumber, m, g) : 0;
    if (!found) {
        // The lookup had both variables by reference and may have set one of them before failing,
        // so they are reset before they are used again.
        m = -1;
        g = -1;
        auto askUser = TheDatabaseHooks().askMaterial;
        if (ask && askUser && table && type->validateMaterialPair) {
            // The -1 pair goes through the table's validation first, so that the hook is handed
            // the pair as the table adjusted it.
            type->validateMaterialPair(*table, m, g);
            found = askUser(name ? name : "", thickness, gaugeNumber, m, g);
            if (!found) {
                // A refused question must not leave the hook's changes in the answer.
                m = -1;
                g = -1;
            }
        }
    }
    if (material)
        *material = m;
    if (gauge)
        *gauge = g;
    return found ? 1 : 0;
}

int Database::resolveMaterialByNumber(int oldNumber, double thickness, int* material, int* gauge, int ask)
{
    Persistent* older = member(MemberOldMaterials);
    const DatabaseTableType* type = memberType(MemberOldMaterials);
    // Old numbers count from 1 and the table's index from 0, so number 3 looks up index 2. Without
    // the old table the name stays empty, and the search goes on with the thickness and a gauge
    // number of 0.
    String name = older && type->materialName ? type->materialName(*older, oldNumber - 1) : String();
    return resolveMaterial(name.c_str(), thickness, 0, material, gauge, ask);
}

double Database::sheetMargin()
{
    Persistent* options = member(MemberNesting);
    const DatabaseTableType* type = memberType(MemberNesting);
    return options && type->sheetMargin ? type->sheetMargin(*options) : 0;
}

namespace {

// The nesting options' own defaults, which hold until the options are registered.
constexpr double DefaultNestPartGap = 10;
constexpr double DefaultNestEdgeMargin = 0;

} // namespace

double Database::nestPartGap()
{
    Persistent* options = member(MemberNesting);
    const DatabaseTableType* type = memberType(MemberNesting);
    // The default gap of 10 applies when there is no options table or its type has no partGap
    // function.
    return options && type->partGap ? type->partGap(*options) : DefaultNestPartGap;
}

double Database::nestEdgeMargin()
{
    Persistent* options = member(MemberNesting);
    const DatabaseTableType* type = memberType(MemberNesting);
    return options && type->edgeMargin ? type->edgeMargin(*options) : DefaultNestEdgeMargin;
}

int Database::nestFullHeightFit()
{
    Persistent* options = member(MemberNesting);
    const DatabaseTableType* type = memberType(MemberNesting);
    return options && type->fullHeightFit ? type->fullHeightFit(*options) : 0;
}

std::vector<int32_t> Database::sheetSortKeys()
{
    Persistent* options = member(MemberNesting);
    const DatabaseTableType* type = memberType(MemberNesting);
    return options && type->sheetSortKeys ? type->sheetSortKeys(*options) : std::vector<int32_t>();
}

// Answers the functions that work on the machine list and puts the list itself into machines. An
// answer that is not null guarantees that machines is not null either, which is why the callers
// check only the answer before they dereference the list.
const MachineListAnswers* Database::machineAnswers(Persistent*& machines)
{
    machines = member(MemberMachines);
    const DatabaseTableType* type = memberType(MemberMachines);
    return machines && type->machineList ? type->machineList : nullptr;
}

int Database::machineCount()
{
    Persistent* machines = nullptr;
    const MachineListAnswers* answers = machineAnswers(machines);
    return answers ? answers->count(*machines) : 0;
}

Machine* Database::machine(int index)
{
    Persistent* machines = nullptr;
    const MachineListAnswers* answers = machineAnswers(machines);
    // The index is checked here, before the type's function sees it.
    if (!answers || index < 0 || index >= answers->count(*machines))
        return nullptr;
    return answers->machine(*machines, index);
}

int Database::findMachine(const char* name)
{
    Persistent* machines = nullptr;
    const MachineListAnswers* answers = machineAnswers(machines);
    if (!answers)
        return -1;
    String wanted(name);
    // Compares without regard to case and answers the first match, so of two machines with the
    // same name the later one is never found.
    int count = answers->count(*machines);
    for (int i = 0; i < count; ++i)
        if (wanted.equalsNoCase(answers->name(*machines, i)))
            return i;
    return -1;
}

// Makes the machine current and answers the index that was current before. An index outside the
// list changes nothing, but the previous index is still answered.
int Database::selectMachine(int index)
{
    Setup& settings = setup();
    int previous = settings.currentMachine;
    Persistent* machines = nullptr;
    const MachineListAnswers* answers = machineAnswers(machines);
    if (answers && index >= 0 && index < answers->count(*machines)) {
        settings.currentMachine = index;
        // The name is kept beside the index because loadMachines finds the machine again by name;
        // setting only the index would lose the choice at the next load.
        settings.machineName = answers->name(*machines, index);
    }
    return previous;
}

// Answers null only for an empty list or when the type's function does so. An index out of range
// is repaired on the way: with three machines and a stored index of -1, machine 0 is selected and
// its name goes into the set-up, so this query can change the settings.
Machine* Database::currentMachine()
{
    if (machineCount() == 0)
        return nullptr;
    int index = setup().currentMachine;
    if (index < 0 || index >= machineCount()) {
        selectMachine(0);
        index = 0;
    }
    return machine(index);
}

bool Database::anyMachineHasToolTable(const char* stem)
{
    Persistent* machines = nullptr;
    const MachineListAnswers* answers = machineAnswers(machines);
    return answers && answers->hasToolTable(*machines, stem);
}

String Database::toolName(const char* stem, const Machine* preferred)
{
    Persistent* machines = nullptr;
    const MachineListAnswers* answers = machineAnswers(machines);
    return answers ? answers->toolName(*machines, stem, preferred) : String();
}

int Database::toolTypeIndex(const char* stem, int flag)
{
    // Takes the registered type directly instead of going through member(), so the question is
    // answered without creating a machine table. The two methods below do the same.
    const DatabaseTableType* type = DatabaseTableTypeOf(MemberMachines);
    if (type && type->machineList)
        return type->machineList->toolTypeIndex(stem, flag);
    return flag ? 7 : 6;
}

String Database::toolTypeCode(int type)
{
    const DatabaseTableType* machines = DatabaseTableTypeOf(MemberMachines);
    return String(machines && machines->machineList ? machines->machineList->toolTypeCode(type) : "");
}

String Database::toolTypeName(int type)
{
    const DatabaseTableType* machines = DatabaseTableTypeOf(MemberMachines);
    if (!machines || !machines->machineList)
        return String();
    // The type answers the number of a dictionary text, not the name itself.
    return String(TheDictionary().text(machines->machineList->toolTypeName(type)));
}

int Database::loadMachines()
{
    // The old index means nothing for the list about to be read, so no machine is current during
    // the load. Afterwards the name decides: if the stored machine moved from place 2 to place 0,
    // the index becomes 0. A name that is not found gives -1, which currentMachine later turns
    // into the first machine.
    setup().currentMachine = -1;
    loadMember(MemberMachines, 0);
    setup().currentMachine = findMachine(setup().machineName.c_str());
    return machineCount();
}

int Database::loadDefinitions()
{
    return loadMember(MemberFilterMachines, 0);
}

int Database::loadDecoilerSettings()
{
    return loadMember(MemberDecoilers, 0);
}

// ------------------------------------------------------------------------------------------------
// Loading, saving, serialising

int Database::nameTimingTables()
{
    // Members made from now on are prepared as they are made.
    for (int which = 0; which < DatabaseMemberCount; ++which)
        if (members[which] && types[which]->prepare)
            types[which]->prepare(*members[which]);
    // Set only after the loop; from here on member() does the preparing. The tables that already
    // exist are prepared again if this method is called a second time.
    named = true;
    return 1;
}

int Database::loadAll(int reportMissing)
{
    // Set before the folder is looked at, so the database counts as loaded even when the folder is
    // missing and it holds only defaults.
    loaded = 1;
    if (!FolderExists(DatabaseFolder())) {
        Tell(TextFolderMissing, HookIconInformation);
        // The program can go on without a folder: the defaults are supplied and the geometry slots
        // filled as after a full load, but the answer is 0.
        ensureDefaults();
        FillGeometryHooks();
        return 0;
    }
    for (const LoadStep& step : LoadOrder) {
        int report = step.report == ReportNever ? 0 : step.report == ReportAlways ? 1 : reportMissing;
        // The machines also find the current one again by the name the set-up keeps.
        if (step.member == MemberMachines)
            loadMachines();
        else
            loadMember(step.member, report);
    }
    // The order matters: the tables first finish what they read, then the defaults are supplied to
    // the result, and only then do the slots lead to this database.
    afterRead(ReadByLoadAll);
    ensureDefaults();
    FillGeometryHooks();
    return 1;
}

// The same test as mayChangeTables without its messages, for callers that only want to know.
bool Database::maySaveTables() const
{
    return (loaded != 0 || overwriteMainFiles != 0) && UserHasRights(RightChangeTables);
}

bool Database::mayChangeTables()
{
    // The right is tested first, so a user who lacks it is told about that and not about tables
    // that were not loaded.
    if (!UserHasRights(RightChangeTables)) {
        Tell(TextNoRightToChange, HookIconInformation);
        return false;
    }
    if (!loaded && !overwriteMainFiles) {
        Tell(TextNotLoaded, HookIconInformation);
        return false;
    }
    return true;
}

int Database::saveAll()
{
    if (!mayChangeTables())
        return 0;
    if (!FolderExists(DatabaseFolder())) {
        Tell(TextNotSavedNoFolder, HookIconInformation);
        return 0;
    }
    for (int which : SaveOrder)
        saveMember(which);
    // Says that the saves were run; the answers of the single saves are not collected.
    return 1;
}

void Database::ensureDefaults()
{
    // Marks the tables already served, so that the second loop passes over those of DefaultsOrder
    // and each table is supplied once per call.
    bool done[DatabaseMemberCount] = {};
    auto supply = [&](int which) {
        if (done[which])
            return;
        done[which] = true;
        // Creates the table when it is absent, so after this method every table whose type can
        // create one exists.
        Persistent* table = member(which);
        if (table && types[which]->ensureDefaults)
            types[which]->ensureDefaults(*table, *this);
    };
    for (int which : DefaultsOrder)
        supply(which);
    // The remaining tables follow in order of their numbers.
    for (int which = 0; which < DatabaseMemberCount; ++which)
        supply(which);
}

void Database::afterRead(int reason)
{
    // Visits only the tables that exist and creates none. The reason tells each table which kind
    // of reading or merging has just ended.
    for (int which = 0; which < DatabaseMemberCount; ++which)
        if (members[which] && types[which]->afterRead)
            types[which]->afterRead(*members[which], *this, reason);
}

int Database::io(Archive& archive)
{
    return ioSections(archive);
}

// Reads or writes the active sections in the order of Sections, as one block. When reading,
// version 0 means that the section holds no table, and a version that is not accepted leaves the
// present table unread and leads to the message at the end.
int Database::ioSections(Archive& archive)
{
    bool reading = archive.isReading();
    if (reading)
        fromFile = 0;
    int processed = 0;
    int good = 0;
    bool present = false;
    bool first = true;
    for (const Section& section : Sections) {
        if (!IsActive(section, sectionMask))
            continue;
        // Every section is one part of the block; the last is closed with the block.
        if (!first)
            archive.endFixedPart();
        first = false;
        Persistent* table = member(section.member);
        const DatabaseTableType* type = memberType(section.member);
        // An obsolete section passes a fresh object in place of the real table, so the stiffeners
        // read from their own section are not overwritten by the older one. It is deleted at the
        // end of the round, on both the writing and the reading path.
        Persistent* scratch = section.obsolete && table ? type->create() : nullptr;
        Persistent* target = section.obsolete ? scratch : table;

        int32_t version = 0;
        if (!reading) {
            version = target ? section.written : 0;
            archive.ioInt(version);
            if (version)
                archive.ioObject(target);
            delete scratch;
            continue;
        }

        archive.ioInt(version);
        if (!section.obsolete)
            ++processed;
        if (version != 0) {
            present = true;
            // A table this program does not have, or a version it cannot read, is passed over.
            if (target && Accepts(section, version)) {
                // While the object is read, the archive's file type is the section's version, so
                // the table can tell which layout it has before it. The old value is put back
                // because the following sections belong to the same archive.
                int32_t fileType = archive.fileType();
                archive.setFileType(version);
                archive.ioObject(target);
                archive.setFileType(fileType);
                if (!section.obsolete)
                    ++good;
            }
        } else if (!section.obsolete) {
            // During ioAll a table that the block leaves out is loaded from its own file instead,
            // without a report if that file is missing.
            if (fillMissing && table)
                loadMember(section.member, 0);
            // An absent section counts as good, since nothing was lost.
            ++good;
        }
        delete scratch;
    }

    if (reading) {
        afterRead(ReadFromArchive);
        // The counts differ when a section had a version that could not be used. With three
        // sections of which one is read, one has version 0 and one has an unaccepted version,
        // processed is 3 and good is 2. Obsolete sections enter neither count.
        if (processed != good) {
            String text;
            text.format("Not all of the database in the file %s was the correct version\nSome data may have been lost",
                        archive.fileName().c_str());
            FoundationMessage(text.c_str(), TheDictionary().text(TextErrorCaption), HookOk | HookIconError);
        }
        // Needs at least one section with a version other than 0, so a block of empty sections
        // does not count as a database from the file.
        if (archive.error() == 0 && present)
            fromFile = 1;
    }
    return archive.endBlock();
}

int Database::ioAll(Archive& archive)
{
    // Only a read replaces the tables; writing a job leaves them as they were loaded and savable.
    if (archive.isReading())
        loaded = 0;
    // Holds only for this one call: it lets ioSections fill the absent sections from the table
    // files. The afterRead below comes on top of the one ioSections runs with ReadFromArchive.
    fillMissing = 1;
    int result = archive.ioObject(this);
    if (archive.isReading())
        afterRead(ReadWholeDatabase);
    fillMissing = 0;
    return result;
}

// ------------------------------------------------------------------------------------------------
// Origin report and maintenance

int Database::checkReport(DatabaseCheckReport& report)
{
    int added = 0;
    for (int which : ReportOrder) {
        Persistent* table = member(which);
        if (table && types[which]->reportOrigins)
            added += types[which]->reportOrigins(*table, report);
    }
    // The sum of what the tables answer; a type without reportOrigins adds nothing.
    return added;
}

// Removes the records of one origin from the tables of ReportOrder and answers how many went. The
// records that compaction removes afterwards are not part of that number.
int Database::deleteEntry(const char* origin, int compact)
{
    if (!mayChangeTables())
        return 0;
    int deleted = 0;
    for (int which : ReportOrder) {
        Persistent* table = member(which);
        if (!table || !types[which]->deleteOrigin)
            continue;
        int n = types[which]->deleteOrigin(*table, origin);
        // A table is written back only when it lost records, so the files of the others stay
        // untouched.
        if (n > 0) {
            deleted += n;
            saveMember(which);
        }
    }
    if (compact)
        compactTables();
    return deleted;
}

int Database::deleteEntries(DatabaseCheckReport& report, int compact)
{
    // Asked once before the loop, so a refusal is told a single time and not again for each ticked
    // entry.
    if (!mayChangeTables())
        return 0;
    int deleted = 0;
    for (DatabaseCheckEntry* entry : report.entries)
        if (entry && entry->tick && !entry->origin.isEmpty())
            deleted += deleteEntry(entry->origin.c_str(), 0);
    if (compact)
        compactTables();
    return deleted;
}

// Removes duplicate records by merging the tables into a temporary database and taking the result
// back. Answers the number removed, or 0 when a job is open, the tables may not be changed or no
// merger is to be had.
int Database::compactTables()
{
    if (JobIsOpen()) {
        Tell(TextJobOpen, HookIconInformation);
        return 0;
    }
    if (!mayChangeTables())
        return 0;
    DatabaseHooks& hooks = TheDatabaseHooks();
    if (!hooks.makeMerger)
        return 0;
    // Receives the merged records and is destroyed on return, so the tables must have taken over
    // what they need before then.
    Database temporary;
    // Always by name and values: matching by name alone would fold two seams that share a name but not
    // their allowances into one, and the items using the dropped one would silently change.
    DatabaseMerger* merger = hooks.makeMerger(*this, temporary, MatchNameAndValues);
    if (!merger)
        return 0;
    // Every table passes its records before any takes the result over, so that a record whose references
    // are resolved late still finds the source tables as they were.
    for (int which : CompactOrder) {
        Persistent* table = member(which);
        if (table && types[which]->passAll && types[which]->takeRecords)
            types[which]->passAll(*table, *merger);
    }
    int removed = 0;
    for (int which : CompactOrder) {
        Persistent* table = member(which);
        // The same condition as in the first loop, so that a table takes over a result only if it
        // passed its records.
        if (!table || !types[which]->passAll || !types[which]->takeRecords)
            continue;
        if (Persistent* target = temporary.member(which))
            removed += types[which]->takeRecords(*table, *target);
    }
    // Freed while both databases it was made with still exist.
    if (hooks.freeMerger)
        hooks.freeMerger(merger);
    // Saves every table of SaveOrder, not just the compacted ones, because records in other tables
    // may refer to the ones that were renumbered.
    saveAll();
    return removed;
}

// Has no conversion of its own: it runs the afterRead functions of the existing tables with the
// reason RecordsMerged, and the answer is 1 in every case.
int Database::convertInlineCosts()
{
    afterRead(RecordsMerged);
    return 1;
}
