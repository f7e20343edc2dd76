#include "frame/RunApplication.h"

#include <memory>

#include "controls/BarHooks.h"
#include "controls/IntroWindow.h"
#include "controls/ScrollBar.h"
#include "controls/ShellModeWindow.h"
#include "controls/UserList.h"
#include "barcodes/BarcodeSettings.h"
#include "barcodes/FieldBarcode.h"
#include "costing/ItemCostRun.h"
#include "costing/NumberedEntry.h"
#include "costing/ServiceOptions.h"
#include "costing/imports/CostrunImport.h"
#include "costing/detail/CostDetailSettings.h"
#include "costing/imports/LegacyItemFiles.h"
#include "costing/tables/CostTablePages.h"
#include "database/Database.h"
#include "database/DatabaseMerger.h"
#include "database/PersistentClasses.h"
#include "exchange/DxfImport.h"
#include "exchange/ProcessTable.h"
#include "exchange/exports/ExportSettings.h"
#include "exchange/processes/JobListSettings.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "foundation/IniFile.h"
#include "foundation/ProgramPaths.h"
#include "foundation/TypeRegistry.h"
#include "frame/MainFrame.h"
#include "framework/Application.h"
#include "framework/CommandEntryList.h"
#include "framework/FontDescription.h"
#include "framework/HelpManager.h"
#include "framework/User.h"
#include "framework/Window.h"
#include "geometry/GeometryClasses.h"
#include "items/branches/BranchItemClasses.h"
#include "items/further/FurtherItemClasses.h"
#include "items/nonduct/NonDuctItemClasses.h"
#include "items/model/ItemClasses.h"
#include "items/model/windows/OptionChooserDialog.h"
#include "items/rectangular/RectangularItemClasses.h"
#include "items/round/RoundItemClasses.h"
#include "items/transitions/TransitionItemClasses.h"
#include "jobs/JobClasses.h"
#include "jobs/PartRotator.h"
#include "jobs/windows/JobWindows.h"
#include "cutpaths/CutPathClasses.h"
#include "nesting/NestingClasses.h"
#include "nesting/windows/NestOptionPages.h"
#include "nc/windows/LayerToolDialog.h"
#include "nc/ToolPluginHost.h"
#include "database/TextStyle.h"
#include "layouts/AutoScrollWindow.h"
#include "layouts/DocumentClasses.h"
#include "layouts/PrintFont.h"
#include "layouts/ReportSelection.h"
#include "layouts/ReportTemplateReader.h"
#include "nc/NcFileNaming.h"
#include "reports/ReportFieldCatalogue.h"
#include "reports/ReportSettings.h"
#include "layouts/TablePrintoutWindow.h"
#include "tables/components/AncillaryTable.h"
#include "tables/components/AttachmentParameters.h"
#include "tables/components/ConnectorTable.h"
#include "tables/components/ItemAttachments.h"
#include "tables/components/NotchTable.h"
#include "tables/components/SeamTable.h"
#include "tables/components/SilencerTable.h"
#include "tables/components/SplitterTable.h"
#include "tables/components/StiffenerTable.h"
#include "tables/components/StressLoadTable.h"
#include "tables/further/AirturnTable.h"
#include "tables/further/DamperTable.h"
#include "tables/further/SpecTable.h"
#include "tables/further/SpecPicker.h"
#include "tables/further/DiameterTable.h"
#include "tables/further/FurtherPickers.h"
#include "tables/further/LayerTable.h"
#include "tables/further/PartNaming.h"
#include "tables/further/SupportTable.h"
#include "tables/further/TextAttributeTable.h"
#include "tables/machines/MachineTables.h"
#include "tables/machines/PartListPreviewView.h"
#include "tables/materials/CostTable.h"
#include "tables/materials/AddressBook.h"
#include "tables/materials/CustomFields.h"
#include "tables/materials/MaterialPickers.h"
#include "tables/materials/MaterialChoiceDialog.h"
#include "tables/materials/MaterialTable.h"
#include "tables/materials/PreviewMaterialLookup.h"
#include "tables/materials/SupplierTable.h"
#include "tables/materials/TimeTable.h"
#include "layouts/JobInfoLayout.h"

#include <windows.h>

#include <vector>

namespace {

const char* const SettingsFileName = "BRX.INI";
const char* const InstallPathValue = "HKEY_LOCAL_MACHINE\\SOFTWARE\\BRXLTD\\TW4100\\Install Path";
const char* const SplashPicture = "intro.bmp";
constexpr int SplashSeconds = 3;

// The DXF import's layer confirmation through the layer tool dialog.
class LayerToolConfirmer : public DxfLayerConfirmer {
public:
    bool confirm(DynPtrArray<LayerToolAssignment>& layers, Part& part, const char* path) override
    {
        return ConfirmLayerTools(layers, &part, path);
    }
};
LayerToolConfirmer TheLayerToolConfirmer;

} // namespace

NcFileNaming* MainNcFileNaming()
{
    Application* app = TheApp();
    auto* frame = app ? dynamic_cast<MainFrame*>(app->mainWindow) : nullptr;
    return frame ? frame->ncFileNaming() : nullptr;
}

String& ProgramCommandLine()
{
    static String commandLine(32);
    return commandLine;
}

std::span<const ClassRegistration> ClassRegistrations()
{
    // Each subsystem's registration routine joins here as the subsystem lands; all of them run before the
    // main window exists, because its construction loads data files. In the start-up's order: part
    // geometry, jobs with their sheets and nest layouts, item parameters, documents (reports and layouts),
    // item classes, then the data tables and settings records. The item folders install their classes'
    // factories before the item classes are registered.
    static const ClassRegistration routines[] = {
        {"geometry", &RegisterGeometryClasses},
        {"jobs", &RegisterJobClasses},
        {"job windows", &InstallJobWindows},
        {"older estimates", &RegisterCostrunSettings},
        {"cut paths", &RegisterCutPathClasses},
        {"nesting", &RegisterNestingClasses},
        {"nesting windows", &InstallNestingWindows},
        {"parameters", &RegisterParameterClasses},
        {"documents", &RegisterDocumentClasses},
        {"table printing", &InstallTablePrinting},
        {"rectangular items", &InstallRectangularItemClasses},
        {"round items", &InstallRoundItemClasses},
        {"transition items", &InstallTransitionItemClasses},
        {"branch items", &InstallBranchItemClasses},
        {"further items", &InstallFurtherItemClasses},
        {"non-duct items", &InstallNonDuctItemClasses},
        {"items", &RegisterItemClasses},
        {"item windows", &InstallItemModelWindows},
        {"database", &RegisterPersistentClasses},
        {"machines", &RegisterMachineTables},
        {"materials", &RegisterMaterialTable},
        {"suppliers", &RegisterSupplierTable},
        {"costs", &RegisterCostTable},
        {"notes", &RegisterNoteTable},
        {"times", &RegisterTimeTables},
        {"seams", &RegisterSeamTable},
        {"ancillaries", &RegisterAncillaryTable},
        {"notches", &RegisterNotchTable},
        {"connectors", &RegisterConnectorTable},
        {"stiffeners", &RegisterStiffenerTable},
        {"splitters", &RegisterSplitterTable},
        {"silencers", &RegisterSilencerTable},
        {"stress loading", &RegisterStressLoadTable},
        {"diameters", &RegisterDiameterTable},
        {"supports", &RegisterSupportTable},
        {"air turns", &RegisterAirturnTable},
        {"dampers", &RegisterDamperTable},
        {"specifications", &RegisterSpecTable},
        {"layers", &RegisterLayerTable},
        {"text attributes", &RegisterTextAttributeTable},
        {"further table pickers", &RegisterFurtherFormFields},
        {"cost table pickers", &RegisterCostFormFields},
        {"part naming", &RegisterPartNaming},
        {"attachment parameters", &RegisterAttachmentParameters},
        {"item attachments", &RegisterItemAttachments},
        {"custom fields", &RegisterCustomFields},
        {"address book", &RegisterAddressBook},
        {"numbered entries", &RegisterNumberedEntries},
        {"service options", &RegisterServiceOptions},
        {"cost detail settings", &RegisterCostDetailSettings},
        {"processes", &RegisterProcessClasses},
        {"export definitions", &RegisterExportClasses},
        {"job list settings", &RegisterJobListClasses},
        {"job information layout", &RegisterJobInfoClasses},
        {"barcode settings", &RegisterBarcodeSettingsClass},
    };
    return routines;
}

namespace {
std::vector<ClassRegistration>& TheLaterClassRegistrations()
{
    static std::vector<ClassRegistration> routines;
    return routines;
}
}  // namespace

void AddClassRegistration(const ClassRegistration& routine)
{
    std::vector<ClassRegistration>& routines = TheLaterClassRegistrations();
    for (const ClassRegistration& known : routines)
        if (known.run == routine.run)
            return;
    routines.push_back(routine);
}

std::span<const ClassRegistration> LaterClassRegistrations()
{
    return TheLaterClassRegistrations();
}

int RegisterAllPersistentClasses()
{
    for (const ClassRegistration& routine : ClassRegistrations())
        routine.run();
    for (const ClassRegistration& routine : LaterClassRegistrations())
        routine.run();
    return 1;
}

void RegisterAllFrameworkTypes()
{
    RegisterType<User>(User::TypeId);
    RegisterFrameworkTypes();
    RegisterType<FontDescription>(FontDescription::TypeId);
    RegisterType<TextStyle>(TextStyle::TypeId);
    RegisterType<PrintFont>(PrintFont::TypeId);
    RegisterType<CommandEntry>(CommandEntry::TypeId);
    RegisterType<CommandEntryList>(CommandEntryList::TypeId);
}

String TakeJobPath(String& workingCopy)
{
    workingCopy.trim(0);
    if (workingCopy.isEmpty())
        return String();
    if (workingCopy.firstChar() == '"') {
        String token = workingCopy.takeToken();
        workingCopy = token;
    }
    return String(workingCopy);
}

int RunApplication(Application* app, const char* commandLine, int)
{
    ProgramCommandLine() = commandLine ? commandLine : "";
    if (!app)
        return 0;
    unsigned long helpCookie = 0;
    InitialiseHtmlHelp(helpCookie);

    // The main program takes its working folder as the main folder and never reads BRX.CFG.
    LocateInstallFolder(SettingsFileName, nullptr, 0, InstallPathValue);

    String workingCopy(ProgramCommandLine(), 32);
    workingCopy.trim(0);

    // Windows make their scroll bars, frames their bars, and the application its console through the
    // controls layer.
    InstallScrollBarHooks();
    InstallFrameBarHooks();
    InstallConsoleHooks();
    // Every window with the auto-scroll flag scrolls with the middle button through the printing layer.
    InstallAutoScroll();
    // The item parts preview shows its parts in the machine tables' preview view, with the material
    // table's names and thicknesses.
    InstallPartPreviewViews();
    InstallPreviewMaterialLookup();
    // Its sheet-fitting form fits the part with the job part rotation.
    InstallSheetFitting();
    // The record form's material section makes its pickers through the material tables.
    InstallMaterialPickerHooks();
    InstallSpecificationPickerHooks();
    // A job or item file naming a material the table lacks asks which one stands for it.
    InstallMaterialChoiceHook();
    // The print set-up lists report templates by the names the layouts read from them.
    InstallReportTemplateReaders();
    // Report and label fields draw their barcodes through the barcode libraries.
    InstallBarcodeDrawing();
    // ... and offers the choice of what to print through the printing layer's selection page.
    InstallReportSelectionEditor();
    // Job items cost themselves through the costing.
    InstallJobItemCosting();
    // The older part files' items come in through the legacy item readers.
    InstallLegacyItemReaders();
    // The tool table windows ask the machine's plug-in through the NC layer's host.
    InstallToolPluginHost();
    // A DXF drawing's layers are confirmed in the layer tool dialog.
    TheDxfImportHooks().confirmer = &TheLayerToolConfirmer;

    RegisterAllFrameworkTypes();

    String dictionaryPath(WorkingFolder());
    dictionaryPath.append("diction.ary");
    TheDictionary().open(dictionaryPath.c_str(), workingCopy);
    workingCopy.trim(0);

    // Names only: the tables are read after the login.
    GetDatabase().nameTimingTables();

    app->loadImageCache();

    String splashPath(WorkingFolder());
    splashPath.append(SplashPicture);
    IntroWindow* splash = new IntroWindow(splashPath.c_str(), SplashSeconds, &RegisterAllPersistentClasses);
    // Compaction and the records of job and item files go through the real merger.
    InstallDatabaseMerger();

    String jobPath = TakeJobPath(workingCopy);

    Window* mainWindow = new MainFrame("", jobPath.isEmpty() ? nullptr : jobPath.c_str(), splash);
    const int exitCode = app->messageLoop();
    delete mainWindow;
    delete splash;
    UninitialiseHtmlHelp(helpCookie);
    return exitCode;
}
