#pragma once
// What a new installation holds beyond the tables' own defaults: the one table make_database writes the
// installation from. Enough for the road from a catalogue item to an NC program: a machine with its tool
// tables, stock sheets on every gauge, a seam and a connector of each shape. Every value says what it is
// for; change a value here and the installation follows at the next build.

#include "barcodes/BarcodeTypes.h"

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

// --- the printer definitions of the reports and of the nest report, in the installation folder: they name
// no printer, so both go to the system's default printer until the user chooses one, and both name A4, the
// metric shop's paper, so that they print on A4 on any printer that has it
constexpr const char* ReportPrinterFile = "MISPRINT.PRD";
constexpr const char* NestPrinterFile = "NSTPRINT.PRD";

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
// Code 128 carries any item number or NC program name, letters and all, so the shipped labels scan
constexpr int BarcodeType = BarcodeCode128;

// --- the default material: its table's own default takes its name from the dictionary, which
// make_database does not read; jobs, reports and the tool data name it by this
constexpr const char* MaterialName = "Galvanised steel";
// Its density in kg per cubic metre (the table's own default has none, and every weight would be 0).
constexpr double MaterialDensity = 7850;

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
// The plug-ins installed beside it, for the shop's other machines and the part import's definitions to
// choose: ESSI programs for P57 controllers, the shop's own dialect (which starts only with a MACHINE.CFG in
// its machine's folder), and the input filters of CAM part lists, VEXA3 part files and CAD drawings. None
// of them keeps a settings file beside it.
constexpr const char* FurtherPluginFiles[] = {"p57post.VPL", "userpost.VPL", "campost.VPL", "vexa3post.VPL",
                                              "cadpost.VPL"};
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
    "catalogue/ducts",     // the items a new shop starts from; drives and tagged-text jobs name them by path
};
constexpr CatalogueItem CatalogueItems[] = {
    {"catalogue/ducts/Round straight.ITM", 1010, 40},   // round duct
    {"catalogue/ducts/Round straight 78.ITM", 1010, 78},   // round duct, the second pattern
    {"catalogue/ducts/Rectangular taper.ITM", 1217, 1},   // rectangular taper
};

// --- every fitting: one folder per item family below catalogue/, each registered in FOLDERS.INI under its
// name in shop words
struct CatalogueFamily {
    const char* folder;   // below the installation folder
    const char* name;     // shown in the folder tree
};
enum : int { FamilyRectangular, FamilyRound, FamilyTransitions, FamilyBranches, FamilyFurther, FamilyNonDuct };
constexpr CatalogueFamily CatalogueFamilies[] = {
    {"catalogue/rectangular", "Rectangular duct fittings"},
    {"catalogue/round", "Round straights and bends"},
    {"catalogue/transitions", "Transitions and breeches"},
    {"catalogue/branches", "Branches and tees"},
    {"catalogue/further fittings", "Further duct fittings"},
    {"catalogue/non-duct items", "Non-duct and sheet-metal items"},
};

// One row per class and pattern: each pattern number the class's variants go by, and the plain form where
// other numbers make one; the file (name.ITM in the family's folder) holds the class's own defaults. A class
// with several rows names each file with its pattern in brackets.
struct CatalogueFitting {
    int classId;
    int pattern;
    int family;
    const char* name;
    // Where the class's own checks refuse its defaults, the smallest change that passes in millimetres and
    // in inches: "N=VALUE ..." (parameter N, 0-based, in millimetres; in inches a length over 25).
    const char* changes = "";
    // A class whose new item has no group or section until the user adds one: the times its own command
    // adds one (the first kind it offers) before the changes.
    int commands = 0;
};
constexpr CatalogueFitting CatalogueFittings[] = {
    // rectangular duct fittings
    {1005, 1, FamilyRectangular, "Rectangular bend (1)"},
    {1005, 3, FamilyRectangular, "Rectangular bend (3)"},
    {1005, 4, FamilyRectangular, "Rectangular bend (4)"},
    {1005, 17, FamilyRectangular, "Rectangular bend (17)"},
    {1005, 20, FamilyRectangular, "Rectangular bend (20)"},
    {1005, 22, FamilyRectangular, "Rectangular bend (22)"},
    {1005, 23, FamilyRectangular, "Rectangular bend (23)"},
    {1005, 250, FamilyRectangular, "Rectangular bend (250)"},
    {1005, 251, FamilyRectangular, "Rectangular bend (251)"},
    {1005, 354, FamilyRectangular, "Rectangular bend (354)"},
    {1005, 420, FamilyRectangular, "Rectangular bend (420)"},
    {1005, 421, FamilyRectangular, "Rectangular bend (421)"},
    {1005, 430, FamilyRectangular, "Rectangular bend (430)"},
    {1005, 431, FamilyRectangular, "Rectangular bend (431)"},
    {1005, 526, FamilyRectangular, "Rectangular bend (526)"},
    {1005, 761, FamilyRectangular, "Rectangular bend (761)"},
    {1005, 819, FamilyRectangular, "Rectangular bend (819)"},
    {1005, 878, FamilyRectangular, "Rectangular bend (878)"},
    {1217, 1, FamilyRectangular, "Rectangular taper (1)"},
    {1217, 2, FamilyRectangular, "Rectangular taper (2)"},
    {1217, 27, FamilyRectangular, "Rectangular taper (27)"},
    {1217, 253, FamilyRectangular, "Rectangular taper (253)"},
    {1217, 342, FamilyRectangular, "Rectangular taper (342)"},
    {1217, 440, FamilyRectangular, "Rectangular taper (440)"},
    {1217, 441, FamilyRectangular, "Rectangular taper (441)"},
    {1218, 1, FamilyRectangular, "Bullhead tee (1)"},
    {1218, 5, FamilyRectangular, "Bullhead tee (5)"},
    {1218, 10, FamilyRectangular, "Bullhead tee (10)"},
    {1218, 13, FamilyRectangular, "Bullhead tee (13)"},
    {1218, 255, FamilyRectangular, "Bullhead tee (255)"},
    {1218, 470, FamilyRectangular, "Bullhead tee (470)"},
    {1218, 471, FamilyRectangular, "Bullhead tee (471)"},
    {1218, 879, FamilyRectangular, "Bullhead tee (879)"},
    {1219, 1, FamilyRectangular, "Rectangular offset taper (1)"},
    {1219, 30, FamilyRectangular, "Rectangular offset taper (30)"},
    {1219, 252, FamilyRectangular, "Rectangular offset taper (252)"},
    {1219, 460, FamilyRectangular, "Rectangular offset taper (460)"},
    {1219, 461, FamilyRectangular, "Rectangular offset taper (461)"},
    {1222, 1, FamilyRectangular, "Rectangular shoe take-off (1)"},
    {1222, 417, FamilyRectangular, "Rectangular shoe take-off (417)"},
    {1223, 1, FamilyRectangular, "Rectangular straight (1)"},
    {1223, 25, FamilyRectangular, "Rectangular straight (25)"},
    {1223, 35, FamilyRectangular, "Rectangular straight (35)"},
    {1223, 36, FamilyRectangular, "Rectangular straight (36)"},
    {1223, 340, FamilyRectangular, "Rectangular straight (340)"},
    {1223, 410, FamilyRectangular, "Rectangular straight (410)"},
    {1223, 411, FamilyRectangular, "Rectangular straight (411)"},
    {1223, 412, FamilyRectangular, "Rectangular straight (412)"},
    {1223, 866, FamilyRectangular, "Rectangular straight (866)"},
    {1230, 1, FamilyRectangular, "Reducing radius elbow (1)"},
    {1230, 320, FamilyRectangular, "Reducing radius elbow (320)"},
    {1230, 399, FamilyRectangular, "Reducing radius elbow (399)"},
    {1238, 1, FamilyRectangular, "Rectangular transition with offsets (1)"},
    {1238, 9, FamilyRectangular, "Rectangular transition with offsets (9)"},
    {1238, 330, FamilyRectangular, "Rectangular transition with offsets (330)"},
    {1238, 367, FamilyRectangular, "Rectangular transition with offsets (367)"},
    {1248, 1, FamilyRectangular, "Angled rectangular branch (1)"},
    {1248, 15, FamilyRectangular, "Angled rectangular branch (15)"},
    {1248, 38, FamilyRectangular, "Angled rectangular branch (38)"},
    {1248, 39, FamilyRectangular, "Angled rectangular branch (39)"},
    // The angle comes from the overall length, which must reach the branch length: at 400 the branch
    // stands square.
    {1248, 760, FamilyRectangular, "Angled rectangular branch (760)", "8=400"},
    {1256, 1, FamilyRectangular, "Inclined rectangular hood (1)"},
    {1256, 321, FamilyRectangular, "Inclined rectangular hood (321)"},
    {1281, 1, FamilyRectangular, "Angled rectangular transition (1)"},
    {1281, 525, FamilyRectangular, "Angled rectangular transition (525)"},
    {1289, 1, FamilyRectangular, "Rectangular straight with a hump"},
    {1291, 1, FamilyRectangular, "Double rectangular transition"},
    {1299, 1, FamilyRectangular, "Radiused boot with side outlet"},
    {1306, 1, FamilyRectangular, "Double taper with inner hood"},
    {1308, 1, FamilyRectangular, "Concentric taper with openings (1)"},
    {1308, 153, FamilyRectangular, "Concentric taper with openings (153)"},
    {1317, 1, FamilyRectangular, "Curved-sided hood with spigot"},
    {1319, 1, FamilyRectangular, "Arched hood"},
    {1321, 1, FamilyRectangular, "Flanged rectangular plate (1)"},
    {1321, 504, FamilyRectangular, "Flanged rectangular plate (504)"},
    {1325, 1, FamilyRectangular, "Rectangular in-line component (1)"},
    {1325, 166, FamilyRectangular, "Rectangular in-line component (166)"},
    {1325, 507, FamilyRectangular, "Rectangular in-line component (507)"},
    {1325, 514, FamilyRectangular, "Rectangular in-line component (514)"},
    {1325, 518, FamilyRectangular, "Rectangular in-line component (518)"},
    {1325, 519, FamilyRectangular, "Rectangular in-line component (519)"},
    {1325, 535, FamilyRectangular, "Rectangular in-line component (535)"},
    {1325, 877, FamilyRectangular, "Rectangular in-line component (877)"},
    {1326, 1, FamilyRectangular, "Plenum box with spigots (1)"},
    {1326, 501, FamilyRectangular, "Plenum box with spigots (501)"},
    {1326, 509, FamilyRectangular, "Plenum box with spigots (509)"},
    {1326, 533, FamilyRectangular, "Plenum box with spigots (533)"},
    {1326, 914, FamilyRectangular, "Plenum box with spigots (914)"},
    {1327, 1, FamilyRectangular, "Rounded corner fitting on a curved seat"},
    {1337, 1, FamilyRectangular, "Flanged rectangular box"},
    {1340, 1, FamilyRectangular, "Hood with sloped sides and a curved top"},
    {1353, 1, FamilyRectangular, "Flanged box"},
    // round straights and bends, and the round pieces beside them
    {1009, 1, FamilyRound, "Segmented round bend (1)"},
    {1009, 61, FamilyRound, "Segmented round bend (61)"},
    {1009, 83, FamilyRound, "Segmented round bend (83)"},
    {1009, 97, FamilyRound, "Segmented round bend (97)"},
    {1009, 142, FamilyRound, "Segmented round bend (142)"},
    {1009, 231, FamilyRound, "Segmented round bend (231)"},
    {1009, 326, FamilyRound, "Segmented round bend (326)"},
    {1009, 327, FamilyRound, "Segmented round bend (327)"},
    {1009, 523, FamilyRound, "Segmented round bend (523)"},
    {1009, 2097, FamilyRound, "Segmented round bend (2097)"},
    {1009, 2523, FamilyRound, "Segmented round bend (2523)"},
    {1010, 40, FamilyRound, "Round straight (40)"},
    {1010, 78, FamilyRound, "Round straight (78)"},
    {1010, 164, FamilyRound, "Round straight (164)"},
    // A new item has no section: the file holds the one its command adds.
    {1324, 1, FamilyRound, "Round straight sections on one sheet", "", 1},
    {1010, 413, FamilyRound, "Round straight (413)"},
    {1010, 2040, FamilyRound, "Round straight (2040)"},
    {1220, 1, FamilyTransitions, "Rectangular-to-round transition (1)"},
    {1220, 8, FamilyTransitions, "Rectangular-to-round transition (8)"},
    {1220, 28, FamilyTransitions, "Rectangular-to-round transition (28)"},
    {1220, 29, FamilyTransitions, "Rectangular-to-round transition (29)"},
    {1220, 34, FamilyTransitions, "Rectangular-to-round transition (34)"},
    {1220, 254, FamilyTransitions, "Rectangular-to-round transition (254)"},
    // Untilted the twisted transition has no length: tilted 30 it needs a reference past 300.
    {1220, 324, FamilyTransitions, "Rectangular-to-round transition (324)", "9=30 11=400"},
    {1220, 450, FamilyTransitions, "Rectangular-to-round transition (450)"},
    {1220, 451, FamilyTransitions, "Rectangular-to-round transition (451)"},
    {1224, 1, FamilyRectangular, "Rectangular straight with shoe take-offs (1)"},
    {1224, 32, FamilyRectangular, "Rectangular straight with shoe take-offs (32)"},
    {1224, 150, FamilyRectangular, "Rectangular straight with shoe take-offs (150)"},
    {1231, 1, FamilyRectangular, "Rectangular straight with spigots (1)"},
    {1231, 19, FamilyRectangular, "Rectangular straight with spigots (19)"},
    {1231, 21, FamilyRectangular, "Rectangular straight with spigots (21)"},
    {1231, 26, FamilyRectangular, "Rectangular straight with spigots (26)"},
    {1231, 31, FamilyRectangular, "Rectangular straight with spigots (31)"},
    {1231, 382, FamilyRectangular, "Rectangular straight with spigots (382)"},
    {1232, 1, FamilyRectangular, "Rectangular end cap (1)"},
    {1232, 12, FamilyRectangular, "Rectangular end cap (12)"},
    // The perforated plate swaps width and depth but not the hole counts: six holes at its pitch of 100 go
    // along the 600 side, four across the 400.
    {1232, 127, FamilyRectangular, "Rectangular end cap (127)", "7=6 8=4"},
    {1232, 222, FamilyRectangular, "Rectangular end cap (222)"},
    {1232, 401, FamilyRectangular, "Rectangular end cap (401)"},
    {1236, 1, FamilyRound, "Mitred round Y-piece"},
    {1241, 1, FamilyRound, "Rounded-rectangle transition (1)"},
    {1241, 34, FamilyRound, "Rounded-rectangle transition (34)"},
    {1247, 1, FamilyRectangular, "Rectangular straight with round take-offs"},
    {1254, 60, FamilyRound, "Round end cap with spigots (60)"},
    {1254, 79, FamilyRound, "Round end cap with spigots (79)"},
    {1254, 856, FamilyRound, "Round end cap with spigots (856)"},
    {1254, 2060, FamilyRound, "Round end cap with spigots (2060)"},
    {1258, 1, FamilyRectangular, "Rectangular hipped end cap"},
    {1266, 1, FamilyRound, "Round Y-piece with opposed outlets"},
    {1269, 1, FamilyRound, "Rectangular-to-round boot"},
    {1276, 1, FamilyRound, "Segmented round bend with a branch (1)"},
    {1276, 326, FamilyRound, "Segmented round bend with a branch (326)"},
    {1277, 1, FamilyRound, "Flat-oval straight (1)"},
    {1277, 120, FamilyRound, "Flat-oval straight (120)"},
    {1277, 165, FamilyRound, "Flat-oval straight (165)"},
    {1282, 1, FamilyRound, "Round offset of two bends"},
    {1284, 1, FamilyRound, "Segmented round bend with a flat"},
    {1285, 1, FamilyRound, "Round main with a bend branch (1)"},
    // The leaning branch must turn less than square.
    {1285, 899, FamilyRound, "Round main with a bend branch (899)", "6=89"},
    {1288, 1, FamilyRound, "Round duct with a flattened end"},
    {1298, 1, FamilyRound, "Round bend gore (1)"},
    {1298, 172, FamilyRound, "Round bend gore (172)"},
    {1304, 1, FamilyRound, "Flat-oval end cap"},
    {1320, 521, FamilyRectangular, "Rectangular body with openings (521)"},
    {1320, 861, FamilyRectangular, "Rectangular body with openings (861)"},
    {1328, 1, FamilyRound, "Round bend cut from a tube"},
    {1329, 1, FamilyRectangular, "Grille box with blades (1)"},
    {1329, 503, FamilyRectangular, "Grille box with blades (503)"},
    {1329, 996, FamilyRectangular, "Grille box with blades (996)"},
    {1330, 1, FamilyRound, "Round in-line component (1)"},
    {1330, 522, FamilyRound, "Round in-line component (522)"},
    {1330, 530, FamilyRound, "Round in-line component (530)"},
    {1330, 555, FamilyRound, "Round in-line component (555)"},
    {1330, 556, FamilyRound, "Round in-line component (556)"},
    {1330, 2522, FamilyRound, "Round in-line component (2522)"},
    {1332, 1, FamilyRound, "Valve body with four ports"},
    {1336, 1, FamilyRound, "Round bend of equal gores"},
    {1341, 1, FamilyRound, "Octagonal-section bend"},
    {1363, 1, FamilyRound, "Mitred flat-oval Y-piece"},
    // transitions and breeches
    {1221, 1, FamilyTransitions, "Round reducer (1)"},
    {1221, 51, FamilyTransitions, "Round reducer (51)"},
    {1221, 71, FamilyTransitions, "Round reducer (71)"},
    {1221, 162, FamilyTransitions, "Round reducer (162)"},
    {1221, 2051, FamilyTransitions, "Round reducer (2051)"},
    {1225, 1, FamilyTransitions, "Rectangular double-bend offset (1)"},
    {1225, 11, FamilyTransitions, "Rectangular double-bend offset (11)"},
    {1225, 366, FamilyTransitions, "Rectangular double-bend offset (366)"},
    {1227, 1, FamilyTransitions, "Rectangular breeches with middle outlet (1)"},
    {1227, 10, FamilyTransitions, "Rectangular breeches with middle outlet (10)"},
    {1227, 14, FamilyTransitions, "Rectangular breeches with middle outlet (14)"},
    {1227, 18, FamilyTransitions, "Rectangular breeches with middle outlet (18)"},
    {1228, 1, FamilyTransitions, "Rectangular breeches with side-by-side outlets (1)"},
    {1228, 480, FamilyTransitions, "Rectangular breeches with side-by-side outlets (480)"},
    {1229, 1, FamilyTransitions, "Rectangular dip"},
    {1242, 73, FamilyTransitions, "Round breeches with angled legs (73)"},
    {1242, 99, FamilyTransitions, "Round breeches with angled legs (99)"},
    {1242, 100, FamilyTransitions, "Round breeches with angled legs (100)"},
    {1242, 863, FamilyTransitions, "Round breeches with angled legs (863)"},
    {1242, 869, FamilyTransitions, "Round breeches with angled legs (869)"},
    {1267, 1, FamilyTransitions, "Flat-sided body with shaped ends (1)"},
    {1267, 189, FamilyTransitions, "Flat-sided body with shaped ends (189)"},
    {1267, 314, FamilyTransitions, "Flat-sided body with shaped ends (314)"},
    {1267, 317, FamilyTransitions, "Flat-sided body with shaped ends (317)"},
    {1267, 346, FamilyTransitions, "Flat-sided body with shaped ends (346)"},
    {1267, 347, FamilyTransitions, "Flat-sided body with shaped ends (347)"},
    {1267, 348, FamilyTransitions, "Flat-sided body with shaped ends (348)"},
    {1267, 349, FamilyTransitions, "Flat-sided body with shaped ends (349)"},
    {1267, 350, FamilyTransitions, "Flat-sided body with shaped ends (350)"},
    {1267, 351, FamilyTransitions, "Flat-sided body with shaped ends (351)"},
    {1267, 352, FamilyTransitions, "Flat-sided body with shaped ends (352)"},
    {1267, 353, FamilyTransitions, "Flat-sided body with shaped ends (353)"},
    {1267, 369, FamilyTransitions, "Flat-sided body with shaped ends (369)"},
    {1267, 390, FamilyTransitions, "Flat-sided body with shaped ends (390)"},
    {1267, 397, FamilyTransitions, "Flat-sided body with shaped ends (397)"},
    {1267, 828, FamilyTransitions, "Flat-sided body with shaped ends (828)"},
    {1273, 309, FamilyTransitions, "Cone-ended body (309)"},
    {1273, 313, FamilyTransitions, "Cone-ended body (313)"},
    {1273, 314, FamilyTransitions, "Cone-ended body (314)"},
    {1273, 315, FamilyTransitions, "Cone-ended body (315)"},
    {1273, 316, FamilyTransitions, "Cone-ended body (316)"},
    {1273, 318, FamilyTransitions, "Cone-ended body (318)"},
    {1273, 319, FamilyTransitions, "Cone-ended body (319)"},
    {1273, 834, FamilyTransitions, "Cone-ended body (834)"},
    {1274, 1, FamilyTransitions, "Flat-sided body with independent halves (1)"},
    // The rounded body's insets are taken from its half-width, so insets of 200 need a width of 400 (its
    // ends then square).
    {1274, 369, FamilyTransitions, "Flat-sided body with independent halves (369)", "0=400"},
    {1274, 390, FamilyTransitions, "Flat-sided body with independent halves (390)"},
    {1274, 828, FamilyTransitions, "Flat-sided body with independent halves (828)"},
    {1275, 1, FamilyTransitions, "Flat body with a half-round end (1)"},
    {1275, 368, FamilyTransitions, "Flat body with a half-round end (368)"},
    {1279, 1, FamilyTransitions, "Dished end cap"},
    {1290, 1, FamilyTransitions, "Rectangular breeches with end offsets (1)"},
    // Two legs of 90 at a given length of 800 would turn their heels past the legs: the length is calculated,
    // as the two-legged breeches with a middle outlet starts.
    {1290, 37, FamilyTransitions, "Rectangular breeches with end offsets (37)", "5=1e6"},
    {1290, 185, FamilyTransitions, "Rectangular breeches with end offsets (185)"},
    {1290, 835, FamilyTransitions, "Rectangular breeches with end offsets (835)"},
    {1292, 1, FamilyTransitions, "Conical tap with an oblique cut"},
    {1297, 1, FamilyTransitions, "Oval transition (1)"},
    {1297, 149, FamilyTransitions, "Oval transition (149)"},
    {1300, 1, FamilyTransitions, "Rectangular breeches with angled legs (1)"},
    {1300, 848, FamilyTransitions, "Rectangular breeches with angled legs (848)"},
    {1300, 849, FamilyTransitions, "Rectangular breeches with angled legs (849)"},
    {1322, 1, FamilyTransitions, "Round breeches with two to four outlets (1)"},
    {1322, 86, FamilyTransitions, "Round breeches with two to four outlets (86)"},
    {1322, 88, FamilyTransitions, "Round breeches with two to four outlets (88)"},
    {1322, 89, FamilyTransitions, "Round breeches with two to four outlets (89)"},
    {1322, 96, FamilyTransitions, "Round breeches with two to four outlets (96)"},
    {1323, 1, FamilyTransitions, "Round breeches with radial legs (1)"},
    {1323, 90, FamilyTransitions, "Round breeches with radial legs (90)"},
    {1367, 1, FamilyTransitions, "Round breeches with a developed main"},
    // branches and tees
    {1226, 1, FamilyBranches, "Round tee with collars (1)"},
    {1226, 42, FamilyBranches, "Round tee with collars (42)"},
    {1226, 43, FamilyBranches, "Round tee with collars (43)"},
    {1226, 44, FamilyBranches, "Round tee with collars (44)"},
    {1226, 45, FamilyBranches, "Round tee with collars (45)"},
    {1226, 46, FamilyBranches, "Round tee with collars (46)"},
    {1226, 47, FamilyBranches, "Round tee with collars (47)"},
    {1226, 48, FamilyBranches, "Round tee with collars (48)"},
    {1226, 49, FamilyBranches, "Round tee with collars (49)"},
    {1226, 50, FamilyBranches, "Round tee with collars (50)"},
    {1226, 70, FamilyBranches, "Round tee with collars (70)"},
    {1226, 80, FamilyBranches, "Round tee with collars (80)"},
    {1226, 160, FamilyBranches, "Round tee with collars (160)"},
    {1226, 336, FamilyBranches, "Round tee with collars (336)"},
    {1226, 392, FamilyBranches, "Round tee with collars (392)"},
    {1226, 807, FamilyBranches, "Round tee with collars (807)"},
    {1226, 830, FamilyBranches, "Round tee with collars (830)"},
    {1226, 851, FamilyBranches, "Round tee with collars (851)"},
    {1226, 875, FamilyBranches, "Round tee with collars (875)"},
    {1226, 2042, FamilyBranches, "Round tee with collars (2042)"},
    {1226, 2044, FamilyBranches, "Round tee with collars (2044)"},
    {1226, 2047, FamilyBranches, "Round tee with collars (2047)"},
    {1226, 2160, FamilyBranches, "Round tee with collars (2160)"},
    {1226, 2875, FamilyBranches, "Round tee with collars (2875)"},
    {1239, 1, FamilyBranches, "Round main with one or two branches (1)"},
    {1239, 66, FamilyBranches, "Round main with one or two branches (66)"},
    {1239, 67, FamilyBranches, "Round main with one or two branches (67)"},
    {1239, 871, FamilyBranches, "Round main with one or two branches (871)"},
    {1239, 890, FamilyBranches, "Round main with one or two branches (890)"},
    {1240, 1, FamilyBranches, "Round main with two inclined branches (1)"},
    {1240, 65, FamilyBranches, "Round main with two inclined branches (65)"},
    {1244, 81, FamilyBranches, "Round main with tapered branches (81)"},
    {1244, 379, FamilyBranches, "Round main with tapered branches (379)"},
    {1244, 383, FamilyBranches, "Round main with tapered branches (383)"},
    {1244, 384, FamilyBranches, "Round main with tapered branches (384)"},
    {1244, 886, FamilyBranches, "Round main with tapered branches (886)"},
    // Both groups' openings at 200 run past the main's end, and the second stands on the first until it is
    // turned opposite it.
    {1244, 1, FamilyBranches, "Round main with tapered branches (1)", "11=90 22=90 24=270"},
    // The flared opening at 200 runs past the end of a main of 500; the side-edge branch's length, measured
    // from the main's axis, must reach past the main's radius.
    {1244, 62, FamilyBranches, "Round main with tapered branches (62)", "11=90"},
    {1244, 63, FamilyBranches, "Round main with tapered branches (63)", "11=90"},
    {1244, 98, FamilyBranches, "Round main with tapered branches (98)", "11=90"},
    {1244, 311, FamilyBranches, "Round main with tapered branches (311)", "5=151"},
    {1244, 832, FamilyBranches, "Round main with tapered branches (832)", "1=700"},
    {1245, 1, FamilyBranches, "Round main with inclined branches (1)"},
    {1245, 75, FamilyBranches, "Round main with inclined branches (75)"},
    {1245, 751, FamilyBranches, "Round main with inclined branches (751)"},
    {1245, 891, FamilyBranches, "Round main with inclined branches (891)"},
    {1255, 1, FamilyBranches, "Weather cap on struts (1)"},
    {1255, 77, FamilyBranches, "Weather cap on struts (77)"},
    {1257, 1, FamilyBranches, "Reducing cone with a branch"},
    // A new item has no branch group or ring of openings: the file holds the one its command adds, and the
    // cone reduces (an outlet as wide as the inlet is refused).
    {1302, 1, FamilyBranches, "Reducing tee with added branches", "1=250", 1},
    {1316, 1, FamilyBranches, "Reducer with rings of openings", "1=250", 1},
    {1260, 1, FamilyBranches, "Rectangular taps on a round main (1)"},
    {1260, 55, FamilyBranches, "Rectangular taps on a round main (55)"},
    {1260, 57, FamilyBranches, "Rectangular taps on a round main (57)"},
    {1260, 64, FamilyBranches, "Rectangular taps on a round main (64)"},
    {1260, 385, FamilyBranches, "Rectangular taps on a round main (385)"},
    {1260, 839, FamilyBranches, "Rectangular taps on a round main (839)"},
    {1260, 840, FamilyBranches, "Rectangular taps on a round main (840)"},
    {1260, 841, FamilyBranches, "Rectangular taps on a round main (841)"},
    {1260, 842, FamilyBranches, "Rectangular taps on a round main (842)"},
    {1260, 843, FamilyBranches, "Rectangular taps on a round main (843)"},
    {1260, 904, FamilyBranches, "Rectangular taps on a round main (904)"},
    {1261, 1, FamilyBranches, "Round main with mitred branches (1)"},
    {1261, 82, FamilyBranches, "Round main with mitred branches (82)"},
    {1261, 892, FamilyBranches, "Round main with mitred branches (892)"},
    {1262, 1, FamilyBranches, "Round main with four branch groups (1)"},
    {1262, 148, FamilyBranches, "Round main with four branch groups (148)"},
    {1265, 1, FamilyBranches, "Eccentric reducer with a branch"},
    {1270, 1, FamilyBranches, "Round main with rectangular collars (1)"},
    {1270, 58, FamilyBranches, "Round main with rectangular collars (58)"},
    {1270, 69, FamilyBranches, "Round main with rectangular collars (69)"},
    {1270, 817, FamilyBranches, "Round main with rectangular collars (817)"},
    {1270, 837, FamilyBranches, "Round main with rectangular collars (837)"},
    {1280, 1, FamilyBranches, "Oval tee with rectangular branches (1)"},
    {1280, 114, FamilyBranches, "Oval tee with rectangular branches (114)"},
    {1280, 355, FamilyBranches, "Oval tee with rectangular branches (355)"},
    {1280, 356, FamilyBranches, "Oval tee with rectangular branches (356)"},
    {1280, 357, FamilyBranches, "Oval tee with rectangular branches (357)"},
    {1280, 358, FamilyBranches, "Oval tee with rectangular branches (358)"},
    {1280, 359, FamilyBranches, "Oval tee with rectangular branches (359)"},
    {1280, 377, FamilyBranches, "Oval tee with rectangular branches (377)"},
    {1280, 580, FamilyBranches, "Oval tee with rectangular branches (580)"},
    {1280, 889, FamilyBranches, "Oval tee with rectangular branches (889)"},
    {1293, 1, FamilyBranches, "Oval main with up to four branches (1)"},
    {1293, 140, FamilyBranches, "Oval main with up to four branches (140)"},
    {1293, 154, FamilyBranches, "Oval main with up to four branches (154)"},
    {1293, 159, FamilyBranches, "Oval main with up to four branches (159)"},
    {1293, 377, FamilyBranches, "Oval main with up to four branches (377)"},
    {1293, 378, FamilyBranches, "Oval main with up to four branches (378)"},
    {1293, 846, FamilyBranches, "Oval main with up to four branches (846)"},
    // The branch of 118 and 135 must be wider than deep, of 136 deeper than wide.
    {1293, 118, FamilyBranches, "Oval main with up to four branches (118)", "6=199"},
    {1293, 135, FamilyBranches, "Oval main with up to four branches (135)", "6=199"},
    {1293, 136, FamilyBranches, "Oval main with up to four branches (136)", "5=201"},
    {1310, 1, FamilyBranches, "Oval main with a tapered branch (1)"},
    {1310, 115, FamilyBranches, "Oval main with a tapered branch (115)"},
    {1310, 887, FamilyBranches, "Oval main with a tapered branch (887)"},
    {1310, 906, FamilyBranches, "Oval main with a tapered branch (906)"},
    // The collar of 117 must be deeper than wide.
    {1310, 117, FamilyBranches, "Oval main with a tapered branch (117)", "5=99"},
    {1312, 1, FamilyBranches, "Round main with a lateral branch"},
    {1318, 1, FamilyBranches, "Round duct with a saddle end"},
    {1331, 1, FamilyBranches, "Round main with a shaped branch"},
    {1334, 1, FamilyBranches, "Round main with a shoe branch"},
    {1335, 1, FamilyBranches, "Round duct with a flat recess"},
    {1343, 1, FamilyBranches, "Round main with collar branches"},
    {1344, 1, FamilyBranches, "Round tee with skewed branches"},
    {1357, 1, FamilyBranches, "Main duct with added branches"},
    {1361, 1, FamilyBranches, "Oval main with an oval branch"},
    // further duct fittings, the model-only items and the cabinet
    {1237, 1, FamilyFurther, "Round stub with a plate (1)"},
    {1237, 16, FamilyFurther, "Round stub with a plate (16)"},
    {1237, 24, FamilyFurther, "Round stub with a plate (24)"},
    {1237, 345, FamilyFurther, "Round stub with a plate (345)"},
    {1243, 1, FamilyFurther, "Tapered round tee with four branches (1)"},
    {1243, 52, FamilyFurther, "Tapered round tee with four branches (52)"},
    {1243, 53, FamilyFurther, "Tapered round tee with four branches (53)"},
    {1243, 54, FamilyFurther, "Tapered round tee with four branches (54)"},
    {1243, 92, FamilyFurther, "Tapered round tee with four branches (92)"},
    {1243, 169, FamilyFurther, "Tapered round tee with four branches (169)"},
    {1243, 173, FamilyFurther, "Tapered round tee with four branches (173)"},
    {1243, 323, FamilyFurther, "Tapered round tee with four branches (323)"},
    {1243, 341, FamilyFurther, "Tapered round tee with four branches (341)"},
    {1246, 1, FamilyFurther, "Round offset with two turns (1)"},
    {1246, 68, FamilyFurther, "Round offset with two turns (68)"},
    {1246, 380, FamilyFurther, "Round offset with two turns (380)"},
    {1246, 386, FamilyFurther, "Round offset with two turns (386)"},
    {1249, 1, FamilyFurther, "Rectangular-to-oval transition (1)"},
    {1249, 104, FamilyFurther, "Rectangular-to-oval transition (104)"},
    {1249, 134, FamilyFurther, "Rectangular-to-oval transition (134)"},
    {1249, 137, FamilyFurther, "Rectangular-to-oval transition (137)"},
    {1250, 103, FamilyFurther, "Oval-to-round transition (103)"},
    {1250, 123, FamilyFurther, "Oval-to-round transition (123)"},
    {1250, 133, FamilyFurther, "Oval-to-round transition (133)"},
    {1251, 1, FamilyFurther, "Oval gored bend (1)"},
    {1251, 106, FamilyFurther, "Oval gored bend (106)"},
    {1251, 108, FamilyFurther, "Oval gored bend (108)"},
    // The branch's oval must stand on end, its flat as wide as the branch: 600 by 700.
    {1251, 365, FamilyFurther, "Oval gored bend (365)", "1=700"},
    {1252, 1, FamilyFurther, "Oval mitred offset (1)"},
    {1252, 110, FamilyFurther, "Oval mitred offset (110)"},
    {1252, 111, FamilyFurther, "Oval mitred offset (111)"},
    {1252, 112, FamilyFurther, "Oval mitred offset (112)"},
    {1252, 113, FamilyFurther, "Oval mitred offset (113)"},
    {1253, 122, FamilyFurther, "Oval-to-oval transition (122)"},
    {1253, 132, FamilyFurther, "Oval-to-oval transition (132)"},
    {1253, 163, FamilyFurther, "Oval-to-oval transition (163)"},
    {1259, 1, FamilyFurther, "Oval breeches"},
    {1264, 1, FamilyFurther, "Round reducing tee"},
    {1268, 1, FamilyFurther, "Tapered round tee with two branches (1)"},
    {1268, 52, FamilyFurther, "Tapered round tee with two branches (52)"},
    {1268, 53, FamilyFurther, "Tapered round tee with two branches (53)"},
    {1268, 54, FamilyFurther, "Tapered round tee with two branches (54)"},
    {1268, 74, FamilyFurther, "Tapered round tee with two branches (74)"},
    {1268, 92, FamilyFurther, "Tapered round tee with two branches (92)"},
    {1268, 169, FamilyFurther, "Tapered round tee with two branches (169)"},
    {1268, 323, FamilyFurther, "Tapered round tee with two branches (323)"},
    {1268, 341, FamilyFurther, "Tapered round tee with two branches (341)"},
    // Leaning back from an end centred at 168, each branch's footprint runs a millimetre past the cone's
    // small end; at 160 it stops short by a web that can be cut.
    {1268, 908, FamilyFurther, "Tapered round tee with two branches (908)", "8=160 15=160"},
    {1272, 1, FamilyFurther, "Breeches with gored legs (1)"},
    {1272, 821, FamilyFurther, "Breeches with gored legs (821)"},
    {1272, 825, FamilyFurther, "Breeches with gored legs (825)"},
    {1272, 2821, FamilyFurther, "Breeches with gored legs (2821)"},
    {1272, 2831, FamilyFurther, "Breeches with gored legs (2831)"},
    // The legs' first gores must reach each other across the outlet between them (at most 173 wide); leg
    // 1 turned 150 reaches round the main, which its mirror leg then fits.
    {1272, 824, FamilyFurther, "Breeches with gored legs (824)", "2=173"},
    {1272, 826, FamilyFurther, "Breeches with gored legs (826)", "13=150"},
    {1283, 1, FamilyFurther, "Round mitred elbow"},
    {1303, 1, FamilyFurther, "Round duct with rectangular shoe"},
    {1307, 1, FamilyFurther, "Chamfered hood"},
    {1309, 1, FamilyFurther, "Mixed-section breeches (1)"},
    {1309, 99, FamilyFurther, "Mixed-section breeches (99)"},
    {1309, 100, FamilyFurther, "Mixed-section breeches (100)"},
    {1309, 854, FamilyFurther, "Mixed-section breeches (854)"},
    {1311, 1, FamilyFurther, "Ridge penetration with flashing"},
    {1313, 1, FamilyFurther, "Round branch on a bend (1)"},
    {1313, 2857, FamilyFurther, "Round branch on a bend (2857)"},
    {1314, 1, FamilyFurther, "Reducing oval gored bend"},
    {1315, 1, FamilyFurther, "Oval offset with mitre joints"},
    {1333, 1, FamilyFurther, "Round duct along a path"},
    {1338, 1, FamilyFurther, "Tray cross"},
    {1339, 1, FamilyFurther, "Round main with a swept branch (1)"},
    {1339, 2882, FamilyFurther, "Round main with a swept branch (2882)"},
    {1342, 1, FamilyFurther, "Round body with two legs"},
    {1345, 1, FamilyFurther, "Oval transition with two branches (1)"},
    {1345, 894, FamilyFurther, "Oval transition with two branches (894)"},
    {1345, 895, FamilyFurther, "Oval transition with two branches (895)"},
    {1345, 896, FamilyFurther, "Oval transition with two branches (896)"},
    {1346, 1, FamilyFurther, "Gable-top cap with two openings"},
    {1347, 1, FamilyFurther, "Cabinet"},
    {1348, 1, FamilyFurther, "Horizontal tray bend"},
    {1349, 1, FamilyFurther, "Tray tee (1)"},
    {1349, 879, FamilyFurther, "Tray tee (879)"},
    {1350, 1, FamilyFurther, "Vertical tray bend"},
    {1351, 1, FamilyFurther, "Tray reducer with offset"},
    {1352, 1, FamilyFurther, "Connection set"},
    {1354, 1, FamilyFurther, "Round multi-leg breeches"},
    {1355, 1, FamilyFurther, "Structural section member"},
    {1356, 1, FamilyFurther, "Tray offset"},
    {1358, 1, FamilyFurther, "Round vessel"},
    {1359, 1, FamilyFurther, "Scroll casing"},
    {1362, 1, FamilyFurther, "Octagonal bend"},
    {1365, 1, FamilyFurther, "Round pipe loop"},
    // non-duct and sheet-metal items
    {1202, 1, FamilyNonDuct, "Four-sided plate"},
    {1203, 1, FamilyNonDuct, "Polygon plate"},
    {1205, 1, FamilyNonDuct, "Disc with an offset hole (1)"},
    {1205, 205, FamilyNonDuct, "Disc with an offset hole (205)"},
    {1205, 207, FamilyNonDuct, "Disc with an offset hole (207)"},
    {1206, 1, FamilyNonDuct, "Concentric rings with bolt holes"},
    {1208, 1, FamilyNonDuct, "Rectangular plate with rounded corners"},
    {1209, 1, FamilyNonDuct, "Tray blank with holes (1)"},
    {1209, 833, FamilyNonDuct, "Tray blank with holes (833)"},
    {1211, 1, FamilyNonDuct, "Tangent lug plate"},
    {1213, 1, FamilyNonDuct, "Ring sector plate"},
    {1215, 1, FamilyNonDuct, "Bolted ring flange (1)"},
    {1215, 204, FamilyNonDuct, "Bolted ring flange (204)"},
    {1215, 215, FamilyNonDuct, "Bolted ring flange (215)"},
    {1215, 218, FamilyNonDuct, "Bolted ring flange (218)"},
    {1216, 1, FamilyNonDuct, "Rectangular frame flange (1)"},
    {1216, 220, FamilyNonDuct, "Rectangular frame flange (220)"},
    {1233, 1, FamilyNonDuct, "Obround tray with lid (1)"},
    {1233, 803, FamilyNonDuct, "Obround tray with lid (803)"},
    {1234, 1, FamilyNonDuct, "Tapered channel with slots"},
    {1235, 1, FamilyNonDuct, "Trapezoidal hood"},
    {1263, 999, FamilyNonDuct, "Free item"},
    {1278, 1, FamilyNonDuct, "Trapezoidal duct (1)"},
    {1278, 415, FamilyNonDuct, "Trapezoidal duct (415)"},
    {1286, 125, FamilyNonDuct, "Bracket plate with an inclined edge (125)"},
    // The plate given by its total height and the rows' distance from the incline starts with the other
    // plate's right edge and bottom edge there, which leave both edges below 0: it takes the height and
    // distance of the other plate's defaults.
    {1286, 126, FamilyNonDuct, "Bracket plate with an inclined edge (126)", "8=322 10=94"},
    {1287, 1, FamilyNonDuct, "Scroll side plate"},
    {1294, 1, FamilyNonDuct, "Bracket plate with inclined hole rows"},
    {1295, 129, FamilyNonDuct, "Plate with angled hole rows (129)"},
    // The rows of the given outline run down from the reference point, so it stands above their lowest hole.
    {1295, 130, FamilyNonDuct, "Plate with angled hole rows (130)", "1=270"},
    {1296, 1, FamilyNonDuct, "Tab plate with hole grid"},
    {1301, 1, FamilyNonDuct, "Two-hole link plate"},
    {1305, 1, FamilyNonDuct, "Oval mitred elbow"},
    {1360, 1, FamilyNonDuct, "Saddle plate"},
    {1364, 1, FamilyNonDuct, "Two-circle housing"},
    {1366, 1, FamilyNonDuct, "Folded tray"},
    {1368, 1, FamilyNonDuct, "Four-panel folding strip"},
    {1998, 888, FamilyNonDuct, "Dimension-driven part item"},
};

// --- FOLDERS.INI: the catalogue folders registered for the item catalogue, by their place below the
// installation folder; the family folders follow these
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
