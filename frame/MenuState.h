#pragma once
// Which items of the main menu are enabled and checked, as a function of what is open and what the user
// may do. Kept apart from the frame so that the whole rule reads as one table and can be checked without a
// window: the frame fills MenuConditions from its job and windows, and applies the answer to its bar.

#include <span>
#include <vector>

// Command ids of the main menu and its keys.
enum : int {
    CmdSheetsWindow = 801, CmdNewJobSheet = 802, CmdOpenJob = 803, CmdCloseJob = 804, CmdSaveJob = 805,
    CmdSaveJobAs = 806, CmdJobInformation = 807, CmdPrintPreview = 808, CmdPrint = 809,
    CmdPrintDefinition1 = 810, CmdPrintDefinition2 = 811, CmdPrintDefinition3 = 812,
    CmdDeletePrintDefinitions = 813, CmdNestReportSettings = 814, CmdTemplateItems = 815, CmdLabelLayouts = 816,
    CmdItemsView = 817, CmdImportItemFiles = 818, CmdTemplateTools = 819, CmdAutoNest = 821,
    CmdSetupOptions = 822, CmdWriteSheetsNc = 823, CmdMachineList = 824, CmdCatalogueView = 825,
    CmdTemplateNests = 826, CmdTemplateParts = 827, CmdDefaults = 828, CmdQuantitiesWindow = 829,
    CmdImportParts = 830, CmdMachineDefinitions = 831, CmdPartOrientation = 832, CmdDeleteJobFiles = 834,
    CmdOpenNcProgram = 835, CmdQuickSave = 837, CmdExit = 838, CmdTileVertical = 841, CmdTileHorizontal = 842,
    CmdCascade = 843, CmdArrangeIcons = 844, CmdCloseWindows = 845, CmdHelp = 847, CmdHelpContents = 848,
    CmdAbout = 849, CmdWorksheetLayout = 850, CmdDecoilerSettings = 853, CmdDecoilerOutput = 855,
    CmdJobNc = 856, CmdSupplierTables = 857, CmdCostDetail = 858, CmdImportFabricationTimes = 859,
    CmdImportInstallationTimes = 861, CmdImportSupplierPrices = 862, CmdExportFabricationTimes = 863,
    CmdExportInstallationTimes = 864, CmdExportSupplierPrices = 865, CmdExportItems = 866,
    CmdExportSelection = 867, CmdUserList = 868, CmdDrawingWindow = 869, CmdNestSchedule = 870,
    CmdCuttingOptions = 871, CmdImportEstimateFiles = 872, CmdExportSheets = 873, CmdSurvey = 874,
    CmdJobFileList = 875, CmdAddressBook = 876, CmdExportSheetsKind3 = 878, CmdImportPartsList = 879,
    CmdExportSettings = 880, CmdTemplateAncillaries = 881, CmdExportItemsKind4 = 882,
    CmdImportSpecifications = 883, CmdExportSpecifications = 884, CmdDatabaseCheck = 885,
    CmdCostOptions = 886, CmdSupportMail = 887, CmdWebLinkFirst = 910, CmdWebLinkLast = 918,
    CmdChooseProcess = 919, CmdProcessFirst = 920, CmdProcessLast = 979, CmdRecentJobFirst = 980,
    CmdRecentJobLast = 984, CmdTablePrintList = 1802,
};

// What the menu's rules look at. Rights are the logged-in user's bits.
struct MenuConditions {
    bool job = false;           // a job is open
    bool run = false;           // an AutoNest window is open
    bool editable = false;      // the job may be changed
    bool items = false;
    bool sheets = false;
    bool named = false;
    bool itemEditor = false;    // the job item window or the part editor is open
    unsigned rights = 0;
    bool usersFolder = false;
    bool sheetsWindow = false;
    bool itemsView = false;
    bool quantitiesWindow = false;
    bool catalogueView = false;
    bool drawingWindow = false;
};

struct MenuItemState {
    int id;
    bool enabled;
    bool checked;
};

// Every item the rule decides, in the rule's order; checked only where a window stands behind the item.
std::vector<MenuItemState> MainMenuState(const MenuConditions& conditions);

// The recent jobs follow "not run", the processes "a job and not run".
bool RecentJobsEnabled(const MenuConditions& conditions);
bool ProcessesEnabled(const MenuConditions& conditions);

// The commands of the main menu that have no action in this program yet: absent from the menu, and refused
// when a posted command reaches the frame.
std::span<const int> CommandsWithoutAction();
bool HasNoAction(int id);

// The rule's answer for the items the menu shows (the commands without action left out).
std::vector<MenuItemState> ShownMenuState(const MenuConditions& conditions);
// Whether the rule and the build let the command run now (the handlers ask again: a posted WM_COMMAND
// reaches a disabled item's handler). Ids outside the rule are allowed.
bool CommandAllowed(const MenuConditions& conditions, int id);
