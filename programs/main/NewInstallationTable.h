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
struct ToolTableRow {
    const char* stem; // the tool type's code and a number: also the file's name
    const char* name;
};
constexpr ToolTableRow ToolTables[] = {
    {"CT1", "Plasma cut"}, // cuts the parts
    {"MT4", "Marker"},     // marks part names and bend lines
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
