#pragma once
// What a new installation holds beyond the tables' own defaults: the one table make_database writes the
// installation from. Enough for the road from a catalogue item to an NC program: a machine with its tool
// tables, stock sheets on every gauge, a seam and a connector of each shape. Every value says what it is
// for; change a value here and the installation follows at the next build.

namespace newinstall {

// --- folders beside the database; no users folder: a single user with every right
constexpr const char* Folders[] = {
    "database", // the data tables
    "drawings", // jobs
    "parts",    // imported parts
    "cnc",      // NC programs
    "dxfs",     // exported drawings
    "filters",  // import definitions
    "remnants", // sheet remnants kept for later nests
    "images",   // item pictures
    "mis",      // report templates
    "backup",   // what the backup program writes
    // the hot folder: other systems drop jobs into PENDING, a run works on them in WORK and files them
    // with their logs in COMPLETE
    "PROCESS/PENDING",
    "PROCESS/WORK",
    "PROCESS/COMPLETE",
};

// --- NC.INI beside BRX.INI: the numbering of NC programs, the counter's own defaults (numbers 1 to
// 99999999, no padding, step 1, programs for the whole machine group) and the first program's number
constexpr int FirstNcProgram = 1;

// --- the report printer's definition, in the installation folder: it names no printer, so reports go to
// the system's default printer until the user chooses one
constexpr const char* ReportPrinterFile = "MISPRINT.PRD";

// --- the print set-up: PRINT96.INI beside BRX.INI marks the item list of the reports folder (mis/DEFAULT.IRP,
// item number, name, quantity, material, gauge and sizes) for printing
constexpr const char* PrintSetupFile = "PRINT96.INI";
constexpr const char* ReportsFolder = "mis";

// --- database/Process.BRX: one stored process that nests every item with the shop's nesting options, writes
// the NC programs on the current machine and prints the item list
constexpr const char* DefaultProcessName = "NEST-NC-PRINT";

// --- BRX.INI: the main frame's settings with their defaults; the folders stay empty, so the program
// takes them from where it finds itself installed
struct SettingsEntry {
    const char* section;
    const char* key;
    const char* value;
};
constexpr SettingsEntry SettingsEntries[] = {
    {"GENERAL", "PROJECT DIR", ""},       // jobs: the installation's drawings folder
    {"GENERAL", "PART DIR", ""},          // part files: the installation folder
    {"GENERAL", "IMPORT DIR", ""},        // imports: the DXF folder
    {"GENERAL", "IMPORT TYPE", ""},       // the last import's kind: none yet
    {"GENERAL", "LAST USER", ""},         // nobody has logged in
    {"GENERAL", "KTP IMPORT", "KTP"},     // the item import's file kind
    {"GENERAL", "SUPPORT", ""},           // no support mail address
    {"GENERAL", "OPEN JOB STYLE", "ICON"},   // the job chooser shows icons
    {"GENERAL", "NEWJOBTYPE", ""},        // new jobs of the plain kind
    {"SURVEYING", "LASTSURVEYJOB", ""},   // no survey yet
    {"SURVEYING", "LASTBXJSURVEY", ""},
};

// --- set-up and user options
constexpr int UnitSystem = 0;              // metric: every size below is in millimetres
constexpr const char* CurrentMachine = "ZOVIZ";   // the machine nests and NC programs go to
constexpr const char* DefaultLayer = "CT"; // new island paths are cut by the cutting tool type
constexpr int OpenJobMode = 0;             // a first start opens a new job rather than the job wizard

// --- the default material: its table's own default takes its name from the dictionary, which
// make_database does not read; jobs, reports and the tool data name it by this
constexpr const char* MaterialName = "Galvanised steel";

// --- stock sheets, added to every gauge of the default material (its gauges run 0.6 to 3.0)
struct SheetSize {
    double width;
    double length;
};
constexpr SheetSize StockSheets[] = {
    {1250, 2500}, // the common half-size sheet
    {1500, 3000}, // the large sheet
};

// --- the seam and connectors the catalogue items name
constexpr const char* SeamName = "Pittsburgh";   // the usual longitudinal lock seam
constexpr double SeamAllowanceM = 28;            // the pocket side's allowance
constexpr double SeamAllowanceF = 8;             // the flange side's allowance
constexpr const char* RoundConnectorName = "Socket";   // round ducts push into one another
constexpr double RoundConnectorAllowance = 0;         // the socket adds nothing to the round size
constexpr const char* RectConnectorName = "Flange 20";   // 20 mm profile flange of rectangular ducts
constexpr double RectConnectorAllowanceW = 0;            // the profile sits on the duct: no size added
constexpr double RectConnectorAllowanceD = 0;

// --- the machine
constexpr double MachineWidth = 1500;   // the table fits the large stock sheet
constexpr double MachineLength = 3000;
constexpr int NcDecimals = 2;           // stored as decimals minus one: three decimals
constexpr int StartCorner = 0;          // programs start at the sheet's first corner
constexpr const char* NcExtension = "B3";    // the post-processor's program extension
constexpr const char* PluginFile = "zovizpost.VPL";   // the post-processor, in the installation folder
constexpr const char* PluginSettingsFile = "ZOVIZPOST.INI";   // its display name, beside it
// The marker writes on each part its item's number and the part's label (marking text item 2), one line: the
// label marks that NC output's "Add label marks" asks for.
constexpr int MarkingTextOn = 1;
constexpr int MarkingTextItems[] = {2};
// Each table's per-material items, by their TOOLBASE.TXT codes and names below.
constexpr int ToolItemCount = 2;
struct ToolItemName {
    const char* code;
    const char* name;
};
struct ToolTableRow {
    const char* stem; // the tool type's code and a number: also the file's name
    const char* name;
    ToolItemName items[ToolItemCount];
};
constexpr ToolTableRow ToolTables[] = {
    {"CT1", "Plasma cut", {{"TI03", "Feed rate"}, {"TI04", "Kerf"}}},      // cuts the parts
    {"MT4", "Marker", {{"TI03", "Feed rate"}, {"TI22", "Text height"}}},  // marks part names and bend lines
};
// Values a table has whatever the material: the marker's text height, by which the nest layouts know the
// machine's text tool (they look for it before any material is chosen) and size their label marks.
struct ToolFixedValue {
    const char* stem;
    const char* code;
    const char* name;
    double value;
};
constexpr ToolFixedValue ToolFixedValues[] = {
    {"MT4", "TI22", "Text height", 6},
};
// The values of those items for each gauge of the default material: without a record for the material
// and gauge being cut, NC output reports the tool's data as missing.
struct ToolGaugeValues {
    const char* stem;
    double thickness;                 // a gauge of the default material, in millimetres
    double values[ToolItemCount];     // in the order of the table's items
};
constexpr ToolGaugeValues ToolData[] = {
    // plasma: feed rate in mm/min and kerf in mm, slower and wider as the sheet thickens
    {"CT1", 0.6, {8000, 1.0}},
    {"CT1", 0.8, {7500, 1.0}},
    {"CT1", 1.0, {7000, 1.1}},
    {"CT1", 1.2, {6500, 1.1}},
    {"CT1", 1.6, {5500, 1.2}},
    {"CT1", 2.0, {4500, 1.3}},
    {"CT1", 3.0, {3200, 1.5}},
    // marker: one speed and a 6 mm text on every gauge
    {"MT4", 0.6, {10000, 6}},
    {"MT4", 0.8, {10000, 6}},
    {"MT4", 1.0, {10000, 6}},
    {"MT4", 1.2, {10000, 6}},
    {"MT4", 1.6, {10000, 6}},
    {"MT4", 2.0, {10000, 6}},
    {"MT4", 3.0, {10000, 6}},
};

// --- catalogue items, saved in their catalogue state as item files
struct CatalogueItem {
    const char* file;  // below the installation folder
    int classId;       // the item class
    int pattern;       // the class's pattern: its default dimensions and options
};
constexpr const char* CatalogueFolders[] = {
    "catalogue",           // the catalogue's root
    "catalogue/templates", // the shop's own item templates, empty at first
    "catalogue/ducts",     // the items a new shop starts from
};
constexpr CatalogueItem CatalogueItems[] = {
    {"catalogue/ducts/Round straight.ITM", 1010, 40},   // round duct
    {"catalogue/ducts/Round straight 78.ITM", 1010, 78},   // round duct, the second pattern
    {"catalogue/ducts/Rectangular taper.ITM", 1217, 1},   // rectangular taper
};

// --- FOLDERS.INI: the catalogue folders registered for the item catalogue, by their place below the
// installation folder
struct ItemFolderRow {
    const char* name;  // shown in the folder tree
    const char* folder;
    int role;          // 1: where the tagged-text job import finds its items
};
constexpr ItemFolderRow ItemFolders[] = {
    {"Templates", "catalogue/templates", 1},
    {"Ducts", "catalogue/ducts", 0},
};
constexpr int SelectedItemFolder = 1;   // the catalogue opens on the ducts

// --- TOOLBASE.TXT: tool names and the tool items the tool tables may hold, kinds by letter
constexpr const char* ToolBaseLines[] = {
    "[Tool Names]",
    "CT1=Plasma cut",
    "MT4=Marker",
    "",
    "[Tool Items]",
    "TI03=Feed rate,N",
    "TI04=Kerf,N",
    "TI06=Small size,N",
    "TI22=Text height,N",
    "TI32=Start time,N",
    "TI33=End time,N",
    "",
    "[Tool Conditions]",
    "CC1=Island area,N",
};

} // namespace newinstall
