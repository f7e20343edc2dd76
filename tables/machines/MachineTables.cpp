#include "tables/machines/MachineTables.h"

#include "database/Database.h"
#include "database/DatabaseTableType.h"
#include "database/Setup.h"
#include "foundation/CursorList.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/TypeRegistry.h"
#include "geometry/GeometryHooks.h"
#include "items/model/ItemModelHooks.h"
#include "tables/machines/ColourTable.h"
#include "tables/machines/CustomLead.h"
#include "tables/machines/DecoilerSettings.h"
#include "tables/machines/LayerToolAssignment.h"
#include "tables/machines/LeadTable.h"
#include "tables/machines/LinkSettings.h"
#include "tables/machines/Machine.h"
#include "tables/machines/MachineGroups.h"
#include "tables/machines/RecordName.h"
#include "tables/machines/ToolBaseFile.h"
#include "tables/machines/ToolDefaults.h"
#include "tables/machines/ToolRecords.h"
#include "tables/machines/ToolTable.h"

namespace {

enum : int { TextToolTypeNamesFrom = 218, TextDefaultLeadSet = 1432 };

template <class T> Persistent* Make()
{
    return new T();
}

MachineList& MachinesIn(Persistent& member)
{
    return static_cast<MachineList&>(member);
}

const MachineList& MachinesIn(const Persistent& member)
{
    return static_cast<const MachineList&>(member);
}

// Names of the entries of a database sub-folder matching the pattern.
CursorList<String> ListIn(const String& folder, const char* pattern, int kinds)
{
    CursorList<String> names;
    if (!folder.isEmpty())
        ListFolder(folder.c_str(), pattern, kinds, names);
    return names;
}

// Every element saved; answers 1 when all of them were.
template <class T, class Save> int SaveEach(const DynPtrArray<T>& list, Save save)
{
    int written = 1;
    for (T* element : list)
        if (element)
            written &= save(*element);
    return written;
}

// ------------------------------------------------------------------------------------------------
// Machines

int LoadMachines(Persistent& member, int)
{
    MachineList& list = MachinesIn(member);
    list.machines.deleteAllObjects();
    String databaseFolder = DatabaseFolder();
    for (const String& folderName : ListIn(databaseFolder, "*.mch", ListFolders)) {
        String folder = DatabaseFilePath(folderName.c_str());
        folder.appendChar('/');
        if (!FileExists(folder.plus(Machine::FileName).c_str()) && !FileExists(folder.plus("MACHINE.INF").c_str()))
            continue;
        Machine* machine = new Machine;
        machine->load(folder.c_str());
        list.machines.insertAt(machine);
    }
    return 1;
}

int SaveMachines(Persistent& member)
{
    return SaveEach(MachinesIn(member).machines, [](Machine& machine) { return machine.saveToFolder(true); });
}

// A working installation has a machine, in a group, made current, and a default tool layer some machine
// knows.
void EnsureMachines(Persistent& member, Database& database)
{
    MachineList& list = MachinesIn(member);
    if (list.machines.isEmpty()) {
        Machine* machine = new Machine;
        machine->makeUniqueName(false);
        machine->ensureDefaultTools();
        list.machines.insertAt(machine);
        MachineGroups& groups = MachineGroupsOf(database);
        for (MachineGroup* group : groups.groups)
            if (group) {
                group->add(machine->name.c_str());
                break;
            }
    }
    Setup& setup = database.setup();
    if (setup.currentMachine < 0)
        database.selectMachine(0);
    if (setup.defaultLayer.isEmpty() || !database.anyMachineHasToolTable(setup.defaultLayer.c_str()))
        setup.defaultLayer = database.toolTypeCode(0);
}

const MachineListAnswers MachineAnswers = [] {
    MachineListAnswers answers;
    answers.count = [](const Persistent& member) { return MachinesIn(member).count(); };
    answers.machine = [](Persistent& member, int index) { return MachinesIn(member).machine(index); };
    answers.name = [](const Persistent& member, int index) {
        Machine* machine = MachinesIn(member).machine(index);
        return machine ? machine->name.c_str() : "";
    };
    answers.hasToolTable = [](const Persistent& member, const char* stem) {
        for (const Machine* machine : MachinesIn(member).machines)
            if (machine && machine->findToolTable(stem, false) >= 0)
                return true;
        return false;
    };
    answers.toolName = [](const Persistent& member, const char* stem, const Machine* preferred) {
        String name;
        if (preferred)
            name = preferred->toolTableNameByStem(stem);
        for (const Machine* machine : MachinesIn(member).machines)
            if (name.isEmpty() && machine && machine != preferred)
                name = machine->toolTableNameByStem(stem);
        if (name.isEmpty()) {
            ToolBaseFile toolBase(0);
            toolBase.findKey(ToolBaseFile::ToolNames, stem, name);
        }
        return name;
    };
    answers.toolTypeIndex = &Machine::toolTypeIndex;
    answers.toolTypeCode = &Machine::toolTypeCode;
    answers.toolTypeName = [](int type) { return TextToolTypeNamesFrom + type; };
    return answers;
}();

const DatabaseTableType MachinesType = [] {
    DatabaseTableType type;
    type.create = &Make<MachineList>;
    type.load = &LoadMachines;
    type.save = &SaveMachines;
    type.ensureDefaults = &EnsureMachines;
    type.machineList = &MachineAnswers;
    return type;
}();

// ------------------------------------------------------------------------------------------------
// Machine definitions of the part import

int LoadDefinitions(Persistent& member, int)
{
    MachineList& list = MachinesIn(member);
    list.machines.deleteAllObjects();
    String folder = Machine::filtersFolder(false);
    for (const String& fileName : ListIn(folder, "*.*", ListFiles)) {
        // A damaged definition set aside earlier is the shop's to look at, not a definition.
        if (EndsWithNoCase(fileName, ".BAD"))
            continue;
        Machine* definition = new Machine;
        if (definition->readDefinitionFile(folder.plusString(fileName).c_str()))
            list.machines.insertAt(definition);
        else
            delete definition;
    }
    return 1;
}

int SaveDefinitions(Persistent& member)
{
    return SaveEach(MachinesIn(member).machines, [](Machine& definition) { return definition.writeDefinitionFile(); });
}

const DatabaseTableType DefinitionsType = [] {
    DatabaseTableType type;
    type.create = &Make<MachineList>;
    type.load = &LoadDefinitions;
    type.save = &SaveDefinitions;
    return type;
}();

// ------------------------------------------------------------------------------------------------
// Machine groups

const DatabaseTableType MachineGroupsType = [] {
    DatabaseTableType type;
    type.create = &Make<MachineGroups>;
    type.fileName = MachineGroups::FileName;
    type.load = [](Persistent& member, int reportMissing) {
        return static_cast<MachineGroups&>(member).load(reportMissing);
    };
    type.save = [](Persistent& member) { return static_cast<MachineGroups&>(member).save(); };
    type.ensureDefaults = [](Persistent& member, Database&) {
        MachineGroups& groups = static_cast<MachineGroups&>(member);
        for (const MachineGroup* group : groups.groups)
            if (group)
                return;
        groups.add(new MachineGroup(DefaultMachineGroupName()));
    };
    return type;
}();

// ------------------------------------------------------------------------------------------------
// Decoiler settings

DecoilerSettingsList& DecoilersIn(Persistent& member)
{
    return static_cast<DecoilerSettingsList&>(member);
}

int LoadDecoilers(Persistent& member, int)
{
    DecoilerSettingsList& list = DecoilersIn(member);
    list.sets.deleteAllObjects();
    String folder = DatabaseFilePath(DecoilerSettings::FolderName);
    for (const String& fileName : ListIn(folder, "*.brx", ListFiles)) {
        String setName(fileName);
        CutExtension(setName);
        DecoilerSettings* settings = new DecoilerSettings(setName.c_str());
        if (settings->load())
            list.sets.insertAt(settings);
        else
            delete settings;
    }
    return 1;
}

int SaveDecoilers(Persistent& member)
{
    return SaveEach(DecoilersIn(member).sets, [](DecoilerSettings& settings) { return settings.save(); });
}

const DatabaseTableType DecoilersType = [] {
    DatabaseTableType type;
    type.create = &Make<DecoilerSettingsList>;
    type.load = &LoadDecoilers;
    type.save = &SaveDecoilers;
    type.ensureDefaults = [](Persistent& member, Database&) {
        DecoilerSettingsList& list = DecoilersIn(member);
        if (list.sets.isEmpty())
            list.sets.insertAt(new DecoilerSettings(DecoilerSettings::DefaultName));
    };
    return type;
}();

// ------------------------------------------------------------------------------------------------
// Colours

const DatabaseTableType ColoursType = [] {
    DatabaseTableType type;
    type.create = &Make<ColourTable>;
    type.fileName = ColourTable::FileName;
    type.fileType = ColourTable::FileType;
    type.load = [](Persistent& member, int reportMissing) {
        return static_cast<ColourTable&>(member).load(reportMissing);
    };
    type.save = [](Persistent& member) { return static_cast<ColourTable&>(member).save(); };
    // A database read from a job file without its colour section still draws in every colour.
    type.ensureDefaults = [](Persistent& member, Database&) { static_cast<ColourTable&>(member).supplyDefaults(); };
    return type;
}();

// ------------------------------------------------------------------------------------------------
// Leads and tool defaults

const DatabaseTableType LeadsType = [] {
    DatabaseTableType type;
    type.create = &Make<LeadTable>;
    type.fileName = LeadTable::FileName;
    type.fileType = LeadTable::FileType;
    type.load = [](Persistent& member, int reportMissing) {
        return static_cast<LeadTable&>(member).load(reportMissing);
    };
    type.save = [](Persistent& member) { return static_cast<LeadTable&>(member).save(); };
    // Every stem needs a set to point at, and the current set must be one of the table's.
    type.ensureDefaults = [](Persistent& member, Database& database) {
        LeadTable& leads = static_cast<LeadTable&>(member);
        if (leads.count() == 0)
            leads.insertSet(new LeadSet(TheDictionary().text(TextDefaultLeadSet)), -1);
        Setup& setup = database.setup();
        if (setup.currentLead < 0 || setup.currentLead >= leads.count())
            setup.currentLead = 0;
    };
    return type;
}();

// The tool defaults refer to their own database's lead sets.
void BindToolDefaults(Persistent& member, Database& database)
{
    static_cast<ToolDefaults&>(member).setLeadTable(&LeadsOf(database));
}

const DatabaseTableType ToolDefaultsType = [] {
    DatabaseTableType type;
    type.create = &Make<ToolDefaults>;
    type.fileName = ToolDefaults::FileName;
    type.fileType = ToolDefaults::FileType;
    type.load = [](Persistent& member, int reportMissing) {
        return static_cast<ToolDefaults&>(member).load(reportMissing);
    };
    type.save = [](Persistent& member) { return static_cast<ToolDefaults&>(member).save(); };
    type.afterRead = [](Persistent& member, Database& database, int) { BindToolDefaults(member, database); };
    type.ensureDefaults = &BindToolDefaults;
    return type;
}();

// Island preparation: the lead of a path's stem for the island's kind, from the stem's first or second
// lead set. Also asked on the workers of nesting and NC output; the tool defaults lock their look-ups.
bool LayerLead(const char* stem, int assignment, int islandKind, Lead& out)
{
    Persistent* member = GetDatabase().member(MemberToolDefaults);
    return member && static_cast<ToolDefaults*>(member)->leadFor(stem, assignment, islandKind, out);
}

}  // namespace

MachineList::~MachineList()
{
    machines.deleteAllObjects();
}

DecoilerSettingsList::~DecoilerSettingsList()
{
    sets.deleteAllObjects();
}

MachineList& MachinesOf(Database& database)
{
    return static_cast<MachineList&>(*database.member(MemberMachines));
}

MachineList& DefinitionsOf(Database& database)
{
    return static_cast<MachineList&>(*database.member(MemberFilterMachines));
}

MachineGroups& MachineGroupsOf(Database& database)
{
    return static_cast<MachineGroups&>(*database.member(MemberMachineGroups));
}

DecoilerSettingsList& DecoilerSettingsOf(Database& database)
{
    return static_cast<DecoilerSettingsList&>(*database.member(MemberDecoilers));
}

DecoilerSettings* FirstDecoilerSettings(Database& database)
{
    auto* list = static_cast<DecoilerSettingsList*>(database.member(MemberDecoilers));
    return list && list->count() > 0 ? list->settings(0) : nullptr;
}

namespace {

// The kerf width a contour path's layer gets on the machine: its tool table by stem (a two-letter layer:
// the first table of that type), the material's record selected without adding one.
double ToolKerfWidth(const Machine& machine, const char* layer, int material, int gauge)
{
    const String name(layer ? layer : "");
    const int index = name.length() > 2 ? machine.findToolTable(name.c_str(), false)
                                        : machine.firstToolTableOfType(Machine::toolTypeIndex(name.c_str(), 1));
    ToolTable* table = index >= 0 ? machine.toolTable(index) : nullptr;
    if (!table)
        return 0;
    const ToolMaterialRecord* record = table->selectMaterial(material, gauge, 0);
    double width = 0;
    table->findTool("TI04", width, 0, record);
    return width;
}

// The kerf a fitting sizes the pieces it lays out on one blank by: the current machine's, for the job item's
// material and gauge. No machine, or one that cuts with no such tool, leaves the pieces as drawn.
bool ItemCutToolDimension(int material, int gauge, double& value)
{
    const Machine* machine = GetDatabase().currentMachine();
    return machine && machine->cuttingKerf(material, gauge, value);
}

}  // namespace

void RegisterMachineTables()
{
    RegisterType<ToolValueRow>(ToolValueRow::TypeId);
    RegisterType<ToolMaterialRecord>(ToolMaterialRecord::TypeId);
    RegisterType<Tool>(Tool::TypeId);
    RegisterType<ToolTable>(ToolTable::TypeId);
    RegisterType<ToolItem>(ToolItem::TypeId);
    RegisterType<ToolRule>(ToolRule::TypeId);
    RegisterType<ToolRuleTable>(ToolRuleTable::TypeId);
    RegisterType<Machine>(Machine::TypeId);
    RegisterType<MaterialGaugeEntry>(MaterialGaugeEntry::TypeId);
    RegisterType<MaterialGaugeList>(MaterialGaugeList::TypeId);
    RegisterType<MachineGroup>(MachineGroup::TypeId);
    RegisterType<MachineGroups>(MachineGroups::TypeId);
    RegisterType<DecoilerSettings>(DecoilerSettings::TypeId);

    RegisterDatabaseTable(MemberMachines, &MachinesType);
    RegisterDatabaseTable(MemberFilterMachines, &DefinitionsType);
    RegisterDatabaseTable(MemberMachineGroups, &MachineGroupsType);
    RegisterDatabaseTable(MemberDecoilers, &DecoilersType);

    RegisterType<ColourTable>(ColourTable::TypeId);
    RegisterDatabaseTable(MemberColours, &ColoursType);

    RegisterType<CustomLead>(CustomLead::TypeId);
    RegisterType<LeadSet>(LeadSet::TypeId);
    RegisterType<LeadTable>(LeadTable::TypeId);
    RegisterType<ToolDefaults>(ToolDefaults::TypeId);
    RegisterLinkSettings();
    // The set-up's DXF layer lists hold these records; until now they were kept as bytes.
    RegisterType<LayerToolAssignment>(LayerToolAssignment::TypeId);
    RegisterType<LayerToolAssignmentList>(LayerToolAssignmentList::TypeId);
    RegisterDatabaseTable(MemberLeads, &LeadsType);
    RegisterDatabaseTable(MemberToolDefaults, &ToolDefaultsType);
    TheGeometryHooks().layerLead = &LayerLead;
    // Contour work reads the kerf and the two switches of pre-kerfed output; the relief of acute corners is
    // the option the machine page offers only while pre-kerfed output is on.
    TheGeometryHooks().toolKerfWidth = &ToolKerfWidth;
    TheItemModelHooks().cutToolDimension = &ItemCutToolDimension;
    TheGeometryHooks().machinePreKerfed = [](const Machine& machine) { return machine.preKerfed != 0; };
    TheGeometryHooks().machineHasTools = [](const Machine& machine) { return machine.toolTables.count() > 0; };
    TheGeometryHooks().machineRelievesAcuteCorners = [](const Machine& machine) { return machine.ncOption7 != 0; };
    // Part drawings colour the editor's dimensions from the shop's table.
    TheGeometryHooks().colourTable = []() -> const DrawingColours* {
        Persistent* member = GetDatabase().member(MemberColours);
        return member ? static_cast<ColourTable*>(member) : nullptr;
    };
}
