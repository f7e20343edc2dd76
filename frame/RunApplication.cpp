#include "frame/RunApplication.h"

#include "controls/BarHooks.h"
#include "controls/ScrollBar.h"
#include "database/Database.h"
#include "database/DatabaseMerger.h"
#include "database/PersistentClasses.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "foundation/ProgramPaths.h"
#include "foundation/TypeRegistry.h"
#include "framework/Application.h"
#include "framework/CommandEntryList.h"
#include "framework/FontDescription.h"
#include "framework/Window.h"
#include "geometry/GeometryClasses.h"
#include "geometry/GeometryHooks.h"
#include "items/model/ItemClasses.h"
#include "database/TextStyle.h"
#include "tables/components/AttachmentParameters.h"
#include "tables/components/ItemAttachments.h"
#include "tables/components/SeamTable.h"
#include "tables/machines/MachineTables.h"
#include "tables/machines/PartListPreviewView.h"
#include "tables/materials/CostTable.h"
#include "tables/materials/MaterialTable.h"
#include "tables/materials/PreviewMaterialLookup.h"
#include "tables/materials/SupplierTable.h"
#include "tables/materials/TimeTable.h"

#include <windows.h>

namespace {

const char* const SettingsFileName = "BRX.INI";
const char* const InstallPathValue = "HKEY_LOCAL_MACHINE\\SOFTWARE\\BRXLTD\\TW4100\\Install Path";
const char* const MainWindowClass = "BrxMainWindow";

// The main window until the MDI main frame takes its place: a plain top-level window whose closing ends
// the run.
class StartupWindow : public Window {
public:
    explicit StartupWindow(const String& jobPath) : Window(nullptr, nullptr, WS_OVERLAPPEDWINDOW), job(jobPath) {}

    ~StartupWindow() override
    {
        Application* app = TheApp();
        if (app && app->mainWindow == this)
            app->mainWindow = nullptr;
    }

    void create() override
    {
        Application* app = TheApp();
        if (!app)
            return;
        registerClass(MainWindowClass, CS_HREDRAW | CS_VREDRAW, nullptr,
                      reinterpret_cast<void*>(static_cast<intptr_t>(COLOR_APPWORKSPACE + 1)),
                      LoadIconA(nullptr, IDI_APPLICATION));
        app->mainWindow = this;
        if (!createHandle(MainWindowClass, "TWMAIN", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, nullptr, nullptr, 0))
            return;
        show(SW_SHOWMAXIMIZED);
        update();
    }

    const String& jobPath() const { return job; }

private:
    String job;
};

} // namespace

String& ProgramCommandLine()
{
    static String commandLine(32);
    return commandLine;
}

int RegisterAllPersistentClasses()
{
    // Each subsystem's registration routine joins here as the subsystem lands; all of them run before the
    // main window exists, because its construction loads data files. In the start-up's order: part
    // geometry, item parameters, item classes, then the data tables and settings records.
    RegisterGeometryClasses();
    RegisterParameterClasses();
    // The item folders install their classes' factories before the item classes are registered.
    RegisterItemClasses();
    RegisterPersistentClasses();
    RegisterMachineTables();
    RegisterMaterialTable();
    RegisterSupplierTable();
    RegisterCostTable();
    RegisterTimeTables();
    RegisterSeamTable();
    RegisterAttachmentParameters();
    RegisterItemAttachments();
    // The geometry reads the database's units, segment counts, tolerance and bend option through its
    // hooks, which the database fills once it has loaded.
    GeometryHooks& hooks = TheGeometryHooks();
    ConnectGeometryHooks({&hooks.isMetric, &hooks.segmentsForDiameter, &hooks.setupGeometryTolerance,
                          &hooks.partGeometryOption});
    return 1;
}

void RegisterAllFrameworkTypes()
{
    RegisterFrameworkTypes();
    RegisterType<FontDescription>(FontDescription::TypeId);
    RegisterType<TextStyle>(TextStyle::TypeId);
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

    // The main program takes its working folder as the main folder and never reads BRX.CFG.
    LocateInstallFolder(SettingsFileName, nullptr, 0, InstallPathValue);

    String workingCopy(ProgramCommandLine(), 32);
    workingCopy.trim(0);

    // Windows make their scroll bars, and frames their bars, through the controls layer.
    InstallScrollBarHooks();
    InstallFrameBarHooks();
    // The item parts preview shows its parts in the machine tables' preview view, with the material
    // table's names and thicknesses.
    InstallPartPreviewViews();
    InstallPreviewMaterialLookup();

    RegisterAllFrameworkTypes();

    String dictionaryPath(WorkingFolder());
    dictionaryPath.append("diction.ary");
    TheDictionary().open(dictionaryPath.c_str(), workingCopy);

    app->loadImageCache();

    RegisterAllPersistentClasses();
    // Compaction and the records of job and item files go through the real merger.
    InstallDatabaseMerger();

    String jobPath = TakeJobPath(workingCopy);

    int exitCode = 0;
    Window* mainWindow = new StartupWindow(jobPath);
    mainWindow->create();
    exitCode = app->messageLoop();
    delete mainWindow;
    return exitCode;
}
