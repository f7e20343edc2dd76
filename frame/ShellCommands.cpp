#include "frame/ShellCommands.h"

#include "controls/ShellModeWindow.h"
#include "costing/estimating/EstimatingSurvey.h"
#include "database/Database.h"
#include "database/DatabaseHooks.h"
#include "database/DatabaseTableType.h"
#include "foundation/Hooks.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "foundation/ProgramPaths.h"
#include "frame/FrameActions.h"
#include "frame/FrameRequest.h"
#include "frame/FrameWindows.h"
#include "frame/MainFrame.h"
#include "frame/ProgramVersion.h"
#include "frame/RunApplication.h"
#include "framework/Application.h"
#include "framework/MdiFrame.h"
#include "framework/User.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "jobs/JobSheet.h"
#include "nesting/NestStrategy.h"
#include "nesting/Sheet.h"
#include "reports/ReportFieldCatalogue.h"
#include "tables/further/RenameSet.h"
#include "tables/machines/Machine.h"

#include <windows.h>
#include <shellapi.h>

#include <cfloat>
#include <cstdarg>
#include <cstdlib>
#include <vector>

namespace {

enum ShellText : int { ShellTextOk = 47, ShellTextUnknown = 251, ShellTextCaption = 274 };

// The machine an NC program was written for, by the name the sheet keeps; null when it is gone.
Machine* MachineNamed(const String& name)
{
    Database& database = GetDatabase();
    const int index = database.findMachine(name.c_str());
    return index >= 0 ? database.machine(index) : nullptr;
}

// A sheet whose recorded NC program has no file (or whose machine is gone).
bool NcProgramMissing(const JobSheet& sheet)
{
    const String name = sheet.sheetName();
    for (int m = 0; m < sheet.ncProgramCount(); ++m) {
        const Machine* machine = MachineNamed(sheet.ncProgramMachine(m));
        if (!machine || !FileExists(machine->filePath(name.c_str()).c_str()))
            return true;
    }
    return false;
}

void ForgetNcState(JobSheet& sheet)
{
    if (auto* nested = dynamic_cast<Sheet*>(&sheet))
        nested->clearNc();
    for (int m = sheet.ncProgramCount() - 1; m >= 0; --m)
        sheet.removeNcProgram(m);
    sheet.resetNcName();
}

void ExploreWithShell(const char* path)
{
    String native(path ? path : "");
    for (int i = 1; i <= native.length(); ++i)
        if (*native.at(i) == '/')
            *native.at(i) = '\\';
    ShellExecuteA(nullptr, "explore", native.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

// "enabled and visible" only the combined strips know.
const char* SwitchState(int value, bool visibleState)
{
    if (value == 0)
        return "disabled";
    return visibleState && value == 2 ? "enabled and visible" : "enabled";
}

} // namespace

ExploreRoutine& ShellExploreRoutine()
{
    static ExploreRoutine routine = ExploreWithShell;
    return routine;
}

int NestingSwitchCommand(const String& word, const String& arguments, String& output)
{
    NestDebugSwitches& switches = NestingSwitches();
    struct Switch {
        const char* word;
        const char* label;
        std::atomic<int>* value;
        bool visibleState;
    } const table[] = {
        {"shownestingstrips", "Nesting Strips", &switches.showStrips, false},
        {"shownestingnudges", "Nesting Nudges", &switches.showNudges, false},
        {"shownestfilling", "Show Nest Filling", &switches.showFilling, false},
        {"usecombinedstrips", "Use Combined Strips", &switches.useCombinedStrips, true},
    };
    for (const Switch& entry : table) {
        if (!word.equalsNoCase(entry.word))
            continue;
        if (!arguments.isEmpty())
            entry.value->store(String(arguments).toInt());
        output.format("\n%s %s", entry.label, SwitchState(entry.value->load(), entry.visibleState));
        return 1;
    }
    return 0;
}

String TestFloatingPoint()
{
    const char* result = "Passed; No Exceptions Generated";
    // A trap cannot be caught portably once taken: an unmasked zero divide is the exception it would raise.
    const unsigned control = _controlfp(0, 0);
    if (!(control & _EM_ZERODIVIDE)) {
        _clearfp();
        _fpreset();
        // Some runtimes reset only the x87 unit; the SSE unit does the arithmetic here.
        _controlfp(_MCW_EM, _MCW_EM);
        result = "Fail; Floating Point Exception Detected & Disabled";
    } else {
        volatile double quotient = 0;
        for (volatile int divisor = 10; divisor >= 0; divisor = divisor - 1)
            quotient = 1.0 / divisor;
        _clearfp();
        if (quotient == 0)
            result = "Fail; Floating Point Exception Detected & Disabled";
    }
    String line;
    line.format("\nTestFP: %s", result);
    return line;
}

ShellCommands::ShellCommands(MainFrame& frame, Window* console) : frame(frame), console(console) {}

void ShellCommands::print(const char* text)
{
    if (auto* shell = dynamic_cast<ShellModeWindow*>(console))
        shell->print(text);
    else
        ConsolePrintf(console, "%s", text);
}

void ShellCommands::printf(const char* format, ...)
{
    String text;
    va_list args;
    va_start(args, format);
    text.formatV(format, args);
    va_end(args);
    print(text.c_str());
}

int ShellCommands::run(const char* text)
{
    String rest(text ? text : "");
    rest.trim(0);
    const String word = rest.takeToken();
    String arguments(rest);
    arguments.trim(0);

    // "?" is no token: the line itself is the word.
    if (word.equalsNoCase("help") || word.equalsNoCase("info") || (word.isEmpty() && rest.equals("?"))) {
        listCommands();
    } else if (word.equalsNoCase("BREAKLOCK")) {
        breakLock();
    } else if (word.equalsNoCase("language")) {
        language(arguments);
    } else if (word.equalsNoCase("testfp")) {
        print(TestFloatingPoint().c_str());
    } else if (word.equalsNoCase("appinfo")) {
        appInfo();
    } else if (String line; NestingSwitchCommand(word, arguments, line)) {
        print(line.c_str());
    } else if (word.equalsNoCase("savedb")) {
        saveDatabase(arguments);
    } else if (word.equalsNoCase("wipenc")) {
        wipeNc();
    } else if (word.equalsNoCase("checknc")) {
        checkNc();
    } else if (word.equalsNoCase("appsize")) {
        appSize(arguments);
    } else if (word.equalsNoCase("wipenests")) {
        wipeNests();
    } else if (word.equalsNoCase("allextraover")) {
        allExtraOver();
    } else if (word.equalsNoCase("explore") && !arguments.isEmpty()) {
        ShellExploreRoutine()(arguments.c_str());
    } else if (word.equalsNoCase("survey")) {
        survey(arguments);
    } else if (word.find("kerftightgaps", 1, true) > 0) {
        kerfTightGaps();
    } else if (word.find("sac_", 1, true) == 1) {
        searchAndCorrect(String(word.c_str() + 4), arguments);
    } else {
        return offerToDocumentWindow(text, word, arguments);
    }
    return 1;
}

void ShellCommands::listCommands()
{
    static const char* const Lines[] = {
        "breaklock                 break the open job's lock that another user holds (right 32)",
        "language [NAME | #N]      list the dictionary's languages, or change to one",
        "appinfo                   the program, its version and folders, the dictionary",
        "testfp                    test the floating-point unit",
        "shownestingstrips [N]     nesting switches: show the strips, the nudges, the filling;",
        "shownestingnudges [N]       use combined strips (0 off, 1 on, 2 on and shown)",
        "shownestfilling [N]",
        "usecombinedstrips [N]",
        "savedb all | most         save every table, or the material table (right 2)",
        "wipenc                    delete the sheets' NC files and forget the job's NC numbers",
        "checknc                   forget the NC of sheets whose NC file is missing",
        "wipenests                 delete every sheet of the job",
        "allextraover              price every fitting of the job extra over its straight",
        "appsize WIDTH HEIGHT      the main window's size in pixels",
        "explore [PATH]            the folder in the explorer (the program's folder without a path)",
        "survey [FILE]             the estimating survey (a survey file: run on the open job)",
        "kerftightgaps             switch the current machine's kerf-tight gaps",
        "sac_TABLE FROM TO [SUPP]  carry a renamed record into the item and job files (sac_ alone: the tables)",
        "shell                     Shell Mode: each line runs through the command interpreter, until exit",
        "help, ?, info             this list",
    };
    print("\nCommands (the active window may know more):");
    for (const char* line : Lines)
        printf("\n  %s", line);
}

int ShellCommands::offerToDocumentWindow(const char* line, const String& word, const String& arguments)
{
    MdiClient* client = frame.client();
    if (MdiChild* active = client ? client->activeChild() : nullptr) {
        ConsoleLine record;
        record.console = console;
        record.text = line ? line : "";
        if (active->onConsoleCommand(&record))
            return 1;
    }
    if (word.equalsNoCase("explore") && arguments.isEmpty()) {
        ShellExploreRoutine()(FrameFolderOfKind(PathMain).c_str());
        return 1;
    }
    return 0;
}

bool ShellCommands::refusedByLock(const char* what)
{
    Job& job = frame.openJobDocument();
    if (!frame.jobIsOpen()) {
        print("\nNo job open");
        return true;
    }
    if (job.canModify(nullptr))
        return false;
    printf("\nJob locked by user %s; %s not wiped", LockFileText(job.header.lockPath().c_str()).c_str(), what);
    return true;
}

void ShellCommands::breakLock()
{
    Job& job = frame.openJobDocument();
    const String lockPath = job.header.lockPath();
    if (!UserHasRights(RightLocks) || !frame.jobIsOpen() || job.canModify(nullptr) || !FileExists(lockPath.c_str())) {
        print("\nNo Lock to Break");
        return;
    }
    String question;
    question.format("Job Locked by user %s\n\nBreak it?", LockFileText(lockPath.c_str()).c_str());
    if (frame.ask(question.c_str(), DictionaryText(ShellTextCaption), MB_YESNO | MB_ICONWARNING) != IDYES)
        return;
    if (job.resetLock(frame.handle()) && job.canModify(nullptr))
        print("\nLock Broken");
    else
        print("\nUnable to Break Lock; check access permissions");
}

void ShellCommands::language(const String& arguments)
{
    Dictionary& dictionary = TheDictionary();
    if (arguments.isEmpty()) {
        print("\nLanguages:");
        printf("\n  #%2i = %s", 0, dictionary.languageName(Dictionary::BaseLanguage).c_str());
        for (int i = 0; i < dictionary.languages.count(); ++i)
            printf("\n  #%2i = %s", i + 1, dictionary.languageName(i).c_str());
        return;
    }
    String name(arguments);
    if (name.firstChar() == '#') {
        const int number = std::atoi(name.c_str() + 1);
        if (number < 0 || number > dictionary.languages.count()) {
            printf("\nNo language %s", arguments.c_str());
            return;
        }
        name = dictionary.languageName(number == 0 ? Dictionary::BaseLanguage : number - 1);
    }

    const bool wasOpening = frame.openingJob;
    frame.openingJob = true;
    const int refused = frame.closeDocumentWindows();
    frame.openingJob = wasOpening;
    if (refused)
        return;

    String option;
    option.format("/l=%s", name.c_str());
    const String path(dictionary.path());
    dictionary.open(path.c_str(), option);
    RegisterReportFields(FieldGroupAll);
    frame.buildMenuBar();
    frame.webLinkCount = frame.buildWebLinksMenu();
    frame.refreshJobWindows(1);
    frame.updateTitle();
    printf("\nLanguage changed to %s [%s]", name.c_str(), dictionary.languageName(dictionary.language()).c_str());
}

void ShellCommands::appInfo()
{
    char program[MAX_PATH + 1] = {};
    if (!GetModuleFileNameA(nullptr, program, MAX_PATH))
        program[0] = 0;
    Application* app = TheApp();
    printf("\nApplication Program           : %s", program);
    printf("\nApplication Version           : %s", ProgramVersion());
    printf("\nApplication Working Directory : %s", app ? app->workingFolder().c_str() : "");
    printf("\nApplication Command Line      : %s", ProgramCommandLine().c_str());
    printf("\nCurrent Dictionary            : %s",
           TheDictionary().languageName(TheDictionary().language()).c_str());
}

void ShellCommands::saveDatabase(const String& arguments)
{
    if (arguments.isEmpty()) {
        printf("\nPlease supply files to save, or 'all' for all files\nOptions:\n%s", " 'Material'\n 'All'");
        print("\nOperation aborted");
        return;
    }
    if (!UserHasRights(RightChangeShared)) {
        print("\nYou do not have permission to save to the database");
        print("\nOperation aborted");
        return;
    }
    Database& database = GetDatabase();
    // An archived job's records would replace the shop's own tables: only when the user says so, and only
    // for this command.
    if (database.isNotLoaded()) {
        if (frame.ask("The current database is an archived database!\n\nContinue and overwrite main database files?",
                      DictionaryText(ShellTextCaption), MB_YESNO | MB_ICONWARNING) != IDYES) {
            print("\nOperation aborted");
            return;
        }
    }
    struct OverwriteForThisCommand {
        Database& database;
        const int32_t was;
        explicit OverwriteForThisCommand(Database& d) : database(d), was(d.overwriteMainFiles)
        {
            database.overwriteMainFiles = database.isNotLoaded() ? 1 : was;
        }
        ~OverwriteForThisCommand() { database.overwriteMainFiles = was; }
    } overwrite(database);
    if (arguments.equalsNoCase("all")) {
        // saveAll tells the user itself why it wrote nothing.
        print(database.saveAll() ? "\nAll database saved" : "\nOperation aborted");
    } else if (arguments.equalsNoCase("most") || arguments.find("material", 1, true) > 0) {
        const int written = database.maySaveTables() && database.saveMember(MemberMaterials);
        printf("\nMaterial database saved - %s", DictionaryText(written ? ShellTextOk : ShellTextUnknown));
    } else {
        print("\nOption(s) not recognised");
    }
}

void ShellCommands::wipeNc()
{
    if (refusedByLock("NC"))
        return;
    Job& job = frame.openJobDocument();
    DeleteNcFilesRequest request(0);
    for (int i = 0; i < job.sheets.count(); ++i)
        request.rows.insertAt(i, -1);
    frame.deleteSheetNcFiles(request);
    JobHeader& header = job.header;
    const JobHeader fresh;
    header.ncFirst = fresh.ncFirst;
    header.ncLast = fresh.ncLast;
    header.ncStep = fresh.ncStep;
    header.latheFirst = fresh.latheFirst;
    header.latheLast = fresh.latheLast;
    header.latheStep = fresh.latheStep;
    for (JobSheet* sheet : job.sheets)
        if (sheet)
            sheet->setNcNumber(-1);
    print("\nAll NC wiped and range forgotten");
}

void ShellCommands::checkNc()
{
    if (!frame.jobIsOpen()) {
        print("\nNo job open");
        return;
    }
    Job& job = frame.openJobDocument();
    int missing = 0;
    for (JobSheet* sheet : job.sheets) {
        if (!sheet || sheet->ncProgramCount() == 0 || !NcProgramMissing(*sheet))
            continue;
        ForgetNcState(*sheet);
        ++missing;
    }
    printf("\nCheckNC - %i sheets checked; %i sheets had missing NC", job.sheets.count(), missing);
    if (missing)
        frame.refreshJobWindows(0);
}

void ShellCommands::appSize(const String& arguments)
{
    char* end = nullptr;
    const long width = std::strtol(arguments.c_str(), &end, 10);
    const long height = std::strtol(end, &end, 10);
    if (width <= 0 || height <= 0 || width > 32767 || height > 32767) {
        print("\nUsage: appsize width height");
        return;
    }
    HWND window = frame.handle();
    ShowWindow(window, SW_SHOWNORMAL);
    RECT place{};
    GetWindowRect(window, &place);
    MoveWindow(window, place.left, place.top, int(width), int(height), TRUE);
}

void ShellCommands::wipeNests()
{
    if (refusedByLock("nests"))
        return;
    FrameActions& actions = frame.jobActions();
    // Neither a running nest nor the sheets window may keep a sheet that goes.
    if (actions.isAutoNestRunning() || !actions.closeAllSheetViews()) {
        print("\nOperation aborted");
        return;
    }
    Job& job = frame.openJobDocument();
    job.sheets.deleteAllObjects();
    for (JobItem* item : job.items)
        if (item)
            item->resetPartQuantities();
    frame.refreshItemWindows(nullptr, 0);
    frame.refreshJobWindows(0);
}

void ShellCommands::allExtraOver()
{
    if (!frame.jobIsOpen()) {
        print("\nNo job open");
        return;
    }
    Job& job = frame.openJobDocument();
    std::vector<int> every(job.items.count());
    for (int i = 0; i < int(every.size()); ++i)
        every[i] = i;
    int converted = 0;
    {
        FrameBusyCursor busy(&frame);
        converted = job.combineIntoMeasureItems(&frame, every, {});
    }
    printf("\n%i item(s) converted to extra over", converted);
    if (converted)
        frame.refreshItemWindows(nullptr, 0);
}

void ShellCommands::kerfTightGaps()
{
    // The machine file is shared by every user, like the other tables.
    if (!UserHasRights(RightChangeShared)) {
        print("\nYou do not have permission to save to the database");
        return;
    }
    Machine* machine = GetDatabase().currentMachine();
    if (!machine) {
        print("\nNo default machine found");
        return;
    }
    // The switch lives in the record's field 18, which no page edits.
    machine->reserved18 = machine->reserved18 ? 0 : 1;
    if (!machine->saveToFolder(false)) {
        machine->reserved18 = machine->reserved18 ? 0 : 1;
        printf("\nDefault machine %s not saved", machine->name.c_str());
        return;
    }
    printf("\nDefault machine %s kerftightgaps = %s", machine->name.c_str(), machine->reserved18 ? "On" : "");
}

namespace {

// The next argument token, blanks around it taken off (double quotes keep the blanks inside a name).
String NextName(String& rest)
{
    rest.trim(0);
    String name = rest.takeToken();
    name.trim(0);
    return name;
}

void AddPair(DynPtrArray<String>& olds, DynPtrArray<String>& news, const String& from, const String& to)
{
    olds.insertAt(new String(from), -1);
    news.insertAt(new String(to), -1);
}

SupplierNames* SupplierEntry(const String& name, const String* item)
{
    auto* entry = new SupplierNames;
    entry->name = name;
    if (item)
        entry->items.insertAt(new String(*item), -1);
    return entry;
}

}  // namespace

void ShellCommands::searchAndCorrect(const String& table, const String& arguments)
{
    String rest(arguments);
    const String from = NextName(rest);
    const String to = NextName(rest);
    const String supplier = NextName(rest);
    RenameSet renames;
    // A pair without both names, or of one name in another case, is no rename.
    const bool pair = !from.isEmpty() && !to.isEmpty() && !from.equalsNoCase(to.c_str());
    bool known = true;
    if (table.equalsNoCase("supplier")) {
        if (pair) {
            renames.oldSuppliers.insertAt(SupplierEntry(from, nullptr), -1);
            renames.newSuppliers.insertAt(SupplierEntry(to, nullptr), -1);
        }
    } else if (table.equalsNoCase("ptable")) {
        if (pair && !supplier.isEmpty()) {
            renames.oldSuppliers.insertAt(SupplierEntry(supplier, &from), -1);
            renames.newSuppliers.insertAt(SupplierEntry(supplier, &to), -1);
        }
    } else if (table.equalsNoCase("ftable")) {
        if (pair)
            AddPair(renames.oldFTimes, renames.newFTimes, from, to);
    } else if (table.equalsNoCase("etable")) {
        if (pair)
            AddPair(renames.oldETimes, renames.newETimes, from, to);
    } else if (table.equalsNoCase("spec")) {
        if (pair)
            AddPair(renames.oldSpecs, renames.newSpecs, from, to);
    } else if (table.equalsNoCase("material")) {
        if (pair)
            AddPair(renames.oldMaterials, renames.newMaterials, from, to);
    } else {
        known = false;
    }
    const bool any = renames.hasSupplierRenames() || renames.hasFTimeRenames() || renames.hasETimeRenames() ||
                     renames.hasSpecRenames() || renames.hasMaterialRenames();
    const bool missing = from.isEmpty() || to.isEmpty() || (table.equalsNoCase("ptable") && supplier.isEmpty());
    if (!known || missing) {
        print("\nsac commands (search and correct):");
        print("\n sac_supplier \"from supplier\"  \"to supplier\"");
        print("\n sac_ptable   \"from pricelist\" \"to pricelist\" \"supplier\"");
        print("\n sac_ftable   \"from fab table\" \"to fab table\"");
        print("\n sac_etable   \"from ins table\" \"to ins table\"");
        print("\n sac_spec     \"from spec name\" \"to spec name\"");
        print("\n sac_material \"from material\"  \"to material\"");
        return;
    }
    if (!any)
        return;
    if (!TheFrameWindowService().runRenameDialog) {
        print("\nThe rename dialog is not available");
        return;
    }
    frame.runRenameDialog(renames);
}

int MainFrame::runRenameDialog(const RenameSet& renames)
{
    auto run = TheFrameWindowService().runRenameDialog;
    if (!run || !run(this, renames, itemFolderSettings(), projectDir().c_str()))
        return 0;
    refreshItemWindows(nullptr, 0);
    return 1;
}

int MainFrame::onConsoleCommand(ConsoleLine* line)
{
    if (!line)
        return 0;
    return ShellCommands(*this, line->console).run(line->text.c_str());
}

void ShellCommands::survey(const String& arguments)
{
    if (arguments.isEmpty()) {
        frame.runCommand(CmdSurvey);
        return;
    }
    // With a survey file: the survey runs on the open job without a window and says what it built.
    if (!frame.jobIsOpen()) {
        print("\nNo job open");
        return;
    }
    String path(arguments);
    path.trim(0);
    if (path.length() >= 2 && path.c_str()[0] == '"' && path.c_str()[path.length() - 1] == '"')
        path = String(std::string(path.c_str() + 1, path.length() - 2).c_str());
    SurveyRun run;
    String rules(WorkingFolder());
    rules.append("estrules.cfg");
    if (!RunEstimatingSurvey(run, path.c_str(), frame.openJobDocument(), rules.c_str(), {})) {
        printf("\nSurvey \"%s\" not loaded", path.c_str());
        return;
    }
    printf("\nSurvey: %i lines, %i rule groups, %i estimate lines, %i estimate items", int(run.surveyList.size()),
           int(run.rules.size()), int(run.estimateList.size()), run.estimateJob ? run.estimateJob->itemCount() : 0);
}
