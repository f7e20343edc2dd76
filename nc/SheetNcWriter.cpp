/*
 * Writes the NC program of each sheet through the machine's post-processor plug-in. run names each
 * sheet's program and calls writeSheet, which loads the plug-in, prepares the sheet, asks about an
 * existing file and hands over to ncProgramStart for the program itself. The members machine,
 * sheet and module are shared by the steps, so they must be set before ncProgramStart runs, and
 * module is valid only between loadPlugin and unloadPlugin. Missing tools, missing exports and
 * refused sheets are collected on the way and shown together at the end of run. WriteSheetNc takes
 * the same path for a single part, on a sheet made from that part's extents.
 */
#include "nc/SheetNcWriter.h"

#include "database/Database.h"
#include "database/ToolUsageTally.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/WorkProgress.h"
#include "framework/CommonDialogs.h"
#include "framework/MessageBox.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/Part.h"
#include "geometry/PathElement.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "nc/NcFileNaming.h"
#include "nc/NcUnits.h"
#include "nc/PostParameterSource.h"
#include "nc/PostProcessorModule.h"
#include "nesting/AutoNestTexts.h"
#include "nesting/LayoutRecords.h"
#include "nesting/Sheet.h"
#include "nesting/SheetPlacementCheck.h"
#include "tables/components/PartLabel.h"
#include "tables/machines/Machine.h"
#include "tables/machines/MachineGroups.h"
#include "tables/machines/MachineTables.h"
#include "tables/machines/MaterialLookup.h"
#include "tables/machines/RecordName.h"
#include "tables/machines/RectangleParts.h"
#include "tables/machines/ToolTable.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include <windows.h>

namespace {

// Texts of the writer's boxes and remarks.
enum : int {
    WriterTextStatus = 934,
    WriterTextPostProcessor = 542,
    WriterTextMachine = 543,
    WriterTextCannotCreate = 544,
    WriterTextNoParts = 555,
    WriterTextProgram = 768,
    WriterTextMissingExports = 1671,
    WriterTextMissingExports2 = 4757,
    WriterTextMissingExports3 = 4758,
    WriterTextWarning = 274,
    WriterTextMissingTools = 2086,
    WriterTextSaveTitle = 629,
    WriterTextSaveFilter = 627,
};

// Gives an empty name and a thickness of 0 when no lookup is installed or the record is not found,
// so callers can print the result without testing it. The thickness pointer may be null.
String WriterMaterialName(int material, int gauge, double* thickness)
{
    const char* name = nullptr;
    double t = 0;
    MaterialLookup& lookup = TheMaterialLookup();
    if (lookup.lookup && lookup.lookup(material, gauge, name, t)) {
        if (thickness)
            *thickness = t;
        return String(name ? name : "");
    }
    if (thickness)
        *thickness = 0;
    return String();
}

// The leading integer of a program name; 0 without one.
int WriterLeadingNumber(const String& name)
{
    long long value = 0;
    for (const char* p = name.c_str(); *p >= '0' && *p <= '9'; ++p) {
        // The limit is tested after each digit, so the 64-bit value cannot overflow however long
        // the name is. "12A" gives 12, while "B3" gives 0 because it does not start with a digit.
        value = value * 10 + (*p - '0');
        if (value > INT_MAX)
            return 0;
    }
    return int(value);
}

void WriterDefaultOverwrite(const char* path, int& answer, int& toAll)
{
    String text;
    text.format("Do you wish to overwrite the existing NC File \"%s\" ?", path);
    MessageAnswer result;
    ShowMessageBox(result, nullptr, text.c_str(), "Confirm File Overwrite", MB_YESNO | MB_ICONWARNING, 1);
    answer = result.answer;
    toAll = result.toAll;
}

void WriterDefaultNotice(const char* text, const char* caption, unsigned icon)
{
    MessageAnswer result;
    ShowMessageBox(result, nullptr, text, caption, MB_OK | icon);
}

// On entry path holds the suggested file, on success the chosen one; a cancelled dialog leaves it
// as it was and returns false.
bool WriterDefaultSavePath(String& path, const char* extension)
{
    String description;
    description.format("%s (*.%s)", DictionaryText(WriterTextSaveFilter), extension);
    String pattern;
    pattern.format("*.%s", extension);
    // Texts and patterns alternate, and the null ends the list. The pointers belong to description
    // and pattern, so both strings must outlive the dialog's construction.
    const char* const filters[] = {description.c_str(), pattern.c_str(), "All Files (*.*)", "*.*", nullptr};
    SaveFileDialog dialog(nullptr, DictionaryText(WriterTextSaveTitle), path.c_str(), filters);
    if (!dialog.chosen)
        return false;
    path = dialog.fileName();
    return !path.isEmpty();
}

} // namespace

// Orders by tool label, then machine, material and gauge. The report sorts with this order, and
// addMissingTool takes 0 as a duplicate, so a field added to the entry has to be compared here
// too.
int MissingToolEntry::compare(const MissingToolEntry& other) const
{
    if (int c = toolLabel.compareNatural(other.toolLabel.c_str(), true))
        return c;
    if (int c = machineName.compareNatural(other.machineName.c_str(), true))
        return c;
    if (material != other.material)
        return material < other.material ? -1 : 1;
    if (gauge != other.gauge)
        return gauge < other.gauge ? -1 : 1;
    return 0;
}

int32_t ProgramNumberOfFile(const char* path)
{
    String name = FileNamePart(path ? path : "", true);
    // The extension's digits (the 3 of B3) are no part of the number.
    CutExtension(name);
    return DigitsNumber(name.c_str());
}

SheetNcWriter::Questions SheetNcWriter::defaultQuestions()
{
    // The prepare question gets no default here; while it is unset, prepareMachines assigns the
    // current machine itself.
    Questions shown;
    shown.overwrite = WriterDefaultOverwrite;
    shown.notice = WriterDefaultNotice;
    shown.savePath = WriterDefaultSavePath;
    return shown;
}

SheetNcWriter::SheetNcWriter(Job* job, std::vector<Sheet*> sheets, NcFileNaming* naming, bool useJobNumbers)
    : questions(defaultQuestions()), sheets(std::move(sheets)), useJobNumbers(useJobNumbers ? 1 : 0),
      naming(naming), job(job)
{
}

SheetNcWriter::~SheetNcWriter()
{
    subroutineParts.clear();
    missingTools.clear();
    unloadPlugin();
}

void SheetNcWriter::notice(const char* text, const char* caption, unsigned icon)
{
    if (questions.notice)
        questions.notice(text, caption, icon);
}

// Makes sure the sheets to be cut have a machine. Returns true at once when none lacks one;
// otherwise the prepare question decides, or, without it or when not interactive, the database's
// current machine is assigned. False means that a sheet still has no machine.
bool SheetNcWriter::prepareMachines(Window* owner, bool interactive)
{
    if (job)
        job->numberSheets();
    // A sheet the last look will refuse is not cut, so it is not made ready for a machine either (a cut
    // order, tool offsets): it stays as the user left it, to be mended in the sheets window.
    std::vector<Sheet*> cut;
    for (Sheet* s : sheets)
        if (s && (lathe || FindSheetPlacementFaults(*s).empty()))
            cut.push_back(s);
    // An index into cut, not into sheets: refused and null sheets have been left out, so the two
    // can differ. The prepare question gets it together with the same list.
    int first = -1;
    for (std::size_t i = 0; i < cut.size() && first < 0; ++i)
        if (!cut[i]->findMachine())
            first = int(i);
    if (first < 0)
        return true;
    if (interactive && questions.prepare)
        return questions.prepare(owner, job, cut, first);
    Machine* current = GetDatabase().currentMachine();
    for (Sheet* s : cut) {
        // Only the gaps are filled; a sheet that already has a machine keeps it.
        if (s->findMachine())
            continue;
        if (!current)
            return false;
        s->assignMachine(job, current, nullptr);
    }
    return true;
}

String SheetNcWriter::ncFilePath(const char* name) const
{
    return machine ? machine->filePath(name) : String();
}

// Sets machine before loading, because the folder and the switches come from it. On failure module
// stays null while machine keeps the new value, so callers must go by the result and not by
// machine.
bool SheetNcWriter::loadPlugin(Machine* forMachine, bool interactive)
{
    // The former machine's plug-in goes first, so that module can never point into it if the new
    // load fails.
    unloadPlugin();
    machine = forMachine;
    if (!machine)
        return false;
    // Each machine of a group writes with its own switches.
    switches = machine->ncSwitches;
    String folder = machine->folderPath();
    if (!plugin.load(machine->pluginPath.c_str(), folder.c_str(), interactive)) {
        plugin.unload();
        return false;
    }
    module = plugin.module();
    return module != nullptr;
}

void SheetNcWriter::unloadPlugin()
{
    // The pointer came from the plug-in, so it is cleared before the plug-in itself is unloaded.
    module = nullptr;
    plugin.unload();
}

// Writes the sheets in order and returns 1 if the run was cancelled, otherwise 0. The reports are
// shown in both cases, since they also concern the sheets handled before the cancel.
int SheetNcWriter::run(std::atomic<int>* cancel, WorkProgress* box)
{
    if (box) {
        box->status(DictionaryText(WriterTextStatus));
        box->progress(1, 0);
    }
    missingExportReport.free();
    missingTools.clear();
    sheetsWritten = 0;
    // Lives for the whole run and is passed by reference, so one "yes to all" covers the later
    // sheets and machines.
    int overwriteAll = 0;
    MachineGroups& groups = MachineGroupsOf(GetDatabase());
    refusedSheets.free();
    for (int index = 0; index < int(sheets.size()) && !cancel->load(); ++index) {
        sheet = sheets[size_t(index)];
        // A sheet whose parts leave it or lie on each other is not cut; the others are written.
        if (!lathe) {
            const std::vector<SheetPlacementFault> faults = FindSheetPlacementFaults(*sheet);
            if (!faults.empty()) {
                const String label = SheetPlacementName(*sheet, index + 1);
                refusedSheets.appendString(SheetPlacementFaultLines(*sheet, label.c_str(), faults));
                // Refusal comes before a name is drawn, so a refused sheet uses up no program
                // number.
                continue;
            }
        }
        auto* own = const_cast<Machine*>(sheet->findMachine());
        String name;
        if (useJobNumbers) {
            // A sheet that already has a number keeps it, so writing it again gives the same
            // program name. One without a number takes the job's next: with ncLast at 7 it gets 8
            // and ncLast becomes 8. Without a job the negative number is raised to 0 below.
            int number = sheet->sheetNumber;
            if (number < 0 && job)
                number = ++job->header.ncLast;
            name = naming->formatNumber(std::max(number, 0));
        } else {
            name = naming->nextName(1);
        }
        // The number of machines the sheet is written for. It also scales the progress and tells
        // writeSheet whether the sheet has to be reassigned.
        int n = 1;
        if (naming->writeNcForGroup && own) {
            // Only the first group that contains the sheet's machine counts. All its machines get
            // the same program name, as the name was drawn once above.
            for (MachineGroup* group : groups.groups) {
                if (!group || group->indexOf(own->name.c_str()) < 0)
                    continue;
                n = int(group->machineNames.size());
                for (int k = 0; k < n && !cancel->load(); ++k) {
                    Machine* other = group->machine(k);
                    if (!other || other == own)
                        continue;
                    machine = other;
                    writeSheet(cancel, box, overwriteAll, index, name, n);
                }
                break;
            }
        }
        // The sheet's own machine comes last: writeSheet reassigns the sheet to every machine of a
        // group, and this order leaves it on its own one again. A null machine makes loadPlugin
        // fail, and writeSheet then returns without touching the sheet.
        machine = own;
        if (!cancel->load())
            writeSheet(cancel, box, overwriteAll, index, name, n);
    }
    if (!missingExportReport.isEmpty()) {
        String text;
        text.format("%s\n%s\n%s\n", DictionaryText(WriterTextMissingExports), DictionaryText(WriterTextMissingExports2),
                    DictionaryText(WriterTextMissingExports3));
        text.appendString(missingExportReport);
        notice(text.c_str(), DictionaryText(WriterTextWarning), MB_ICONEXCLAMATION);
    }
    if (!refusedSheets.isEmpty()) {
        String text;
        text.format("%s\n%s", DictionaryText(TextNestCheckNotWritten), refusedSheets.c_str());
        notice(text.c_str(), DictionaryText(WriterTextWarning), MB_ICONEXCLAMATION);
    }
    reportMissingTools();
    missingTools.clear();
    return cancel->load() ? 1 : 0;
}

// Writes one sheet for the machine already stored in the member. The part list is acquired only
// after the plug-in has loaded and is released whether or not a program was written, so the early
// return needs no clean-up.
void SheetNcWriter::writeSheet(std::atomic<int>* cancel, WorkProgress* box, int& overwriteAll, int index,
                               const String& name, int machinesWritten)
{
    const int first = naming ? naming->nextSheetNumber : 0;
    const int last = first + int(sheets.size()) - 1;
    // A progress box stands for a user at the screen: without one the plug-in is loaded
    // non-interactively.
    if (!loadPlugin(machine, box != nullptr))
        return;
    module->reportMissing = 1;
    module->callWithValues("PPLSheetRange", nullptr, {double(first), double(last)});
    if (box) {
        String text;
        text.format("%s %s\n%s\n %s\n\n%s", DictionaryText(WriterTextMachine), machine->name.c_str(),
                    DictionaryText(WriterTextPostProcessor), plugin.description().c_str(), plugin.displayName().c_str());
        box->status(text.c_str());
    }
    // With several machines the sheet must belong to the one being written, since its preparation
    // depends on it. With a single machine the assignment stands and only the cut paths are
    // indexed anew.
    if (machinesWritten > 1)
        sheet->assignMachine(job, machine, nullptr);
    else
        sheet->layouts.indexCutPaths();
    sheet->acquirePartList(5, machine, box);
    sheet->computeChopLines(false);
    const String path = ncFilePath(name.c_str());
    // The question has to come first, because ncProgramStart creates the file without asking.
    if (confirmNcOverwrite(overwriteAll, cancel, path.c_str()))
        ncProgramStart(cancel, name, path, index + 1 == int(sheets.size()), index == 0);
    sheet->releaseList();
    if (!cancel->load()) {
        // Counts sheets dealt with, including one whose file the user chose to keep, so that the
        // progress reaches its end. Each machine counts separately: 3 sheets on 2 machines make 6
        // steps.
        ++sheetsWritten;
        if (box)
            box->progress(double(sheets.size()) * machinesWritten, sheetsWritten);
    }
    // Must be read before unloadPlugin, which clears module.
    String missing = module->missingExports();
    if (!missing.isEmpty())
        missingExportReport.appendFormat("%s %s: %s %s\n", DictionaryText(WriterTextProgram), name.c_str(),
                                         DictionaryText(WriterTextPostProcessor), module->fileName().c_str());
    unloadPlugin();
}

// Returns 1 if the file may be written. "No" skips this program only, while "no to all" cancels
// the whole run through the shared flag.
int SheetNcWriter::confirmNcOverwrite(int& overwriteAll, std::atomic<int>* cancel, const char* path)
{
    if (overwriteAll || !FileExists(path))
        return 1;
    // 6 is the Windows value IDYES. As the starting value it means that without an overwrite
    // question existing files are replaced.
    int answer = 6;
    int toAll = 0;
    if (questions.overwrite)
        questions.overwrite(path, answer, toAll);
    if (answer == 6) {
        if (toAll)
            overwriteAll = 1;
        return 1;
    }
    if (toAll)
        cancel->store(1);
    return 0;
}

// Writes the complete program to path and returns 1 only when it was finished; the sheet takes its
// new name and number only then. It needs a loaded plug-in, an assigned machine and an acquired
// part list. Once the file has been created, every early exit closes and erases it, so no partial
// program is left behind.
int SheetNcWriter::ncProgramStart(std::atomic<int>* cancel, const String& name, const String& path, bool last,
                                  bool first)
{
    (void)first;
    subroutineParts.clear();
    PostParameterSource* host = plugin.hostContext();
    if (host)
        host->setCurrentIsland(nullptr);
    programName = name;
    passLimitHits = 0;
    const String& features = machine->enabledFeatures;
    // FT8 switches on both flags, FT6 only the first, so rotated subroutines are never on without
    // subroutines.
    subroutines = features.find("FT6") > 0 || features.find("FT8") > 0;
    rotatedSubroutines = features.find("FT8") > 0;
    textAtPartStart = features.find("FT*19") > 0;
    pendingText.free();
    const int binary = features.find("FT*11") > 0;

    if (!module->PPLFileCreate(path.c_str(), binary)) {
        notice(path.c_str(), DictionaryText(WriterTextCannotCreate), MB_ICONINFORMATION);
        return 0;
    }
    // The answers the sheet was prepared with, in its order.
    String responses;
    // The records are of mixed types; the cast picks the answers and passes over the rest. They go
    // to the plug-in as one comma-separated text in list order.
    for (Persistent* record : sheet->layouts.cutPaths.extraRecords)
        if (const auto* answer = dynamic_cast<const ToolConditionValue*>(record)) {
            if (!responses.isEmpty())
                responses.appendChar(',');
            responses.appendString(answer->valueText());
        }
    module->callWithValues("PPLUserResponses", responses.c_str(), {});

    // The old program of a renamed sheet goes only after the new one exists (below).
    const String oldName = sheet->name();

    // The sheet's own tally is emptied first, so writing a sheet twice does not count its tools
    // twice. A sheet without one gets a temporary tally, so that the code below can count in
    // either case.
    usage = sheet->usage();
    if (usage) {
        usage->clear();
    } else {
        temporaryUsage = std::make_unique<ToolUsageTally>(machine->name.c_str());
        usage = temporaryUsage.get();
    }
    // Each exit from here on has to call this: usage may point at the temporary tally, or at one
    // that belongs to the sheet, and must not be kept after the program.
    auto finishUsage = [this] {
        usage = nullptr;
        temporaryUsage.reset();
    };
    if (cancel->load()) {
        module->PPLFileClose();
        module->PPLFileErase(path.c_str());
        finishUsage();
        return 0;
    }
    if (!sheet->partList || sheet->partList->count() == 0) {
        notice(name.c_str(), DictionaryText(WriterTextNoParts), MB_ICONINFORMATION);
        module->PPLFileClose();
        module->PPLFileErase(path.c_str());
        finishUsage();
        return 0;
    }
    Extent outlineBox;
    if (sheet->outline)
        sheet->outline->extents(outlineBox, MaskNoLeads);
    sheetWidth = outlineBox.width();
    sheetLength = outlineBox.height();

    const bool databaseMetric = CurrentUnits().isMetric();
    const double unitFactor = NcUnitFactor(*machine);
    if (host)
        host->bind(nullptr, sheet, machine);
    module->callWithValues("PPLSuppressRemarks", nullptr, {double(machine->remarksOff)});
    module->PPLInitialise(machine->homeCorner, machine->sizeX, machine->sizeY, unitFactor, machine->scale,
                          machine->originX, machine->originY);
    module->PPLActiveFeatures(features.c_str());
    // Names the program to follow: after "41" the plug-in gets 42, after the last sheet 0.
    if (machine->autoLoad)
        module->PPLAutoReload(last ? 0 : WriterLeadingNumber(name) + 1, 0);

    double thickness = 0;
    String material = WriterMaterialName(sheet->materialIndex, sheet->gaugeIndex, &thickness);
    material.toUpper();
    // A route-3 name keeps its extension, whose digits are no part of the number.
    const int32_t fileNumber = ProgramNumberOfFile(name.c_str());
    const int32_t programNumber = std::max(fileNumber, 0);
    String jobText;
    int sequence = 1;
    if (job) {
        // The header's texts are not mapped yet: the fields stay empty but keep their places.
        jobText.format(",,,,,,,,,,,%s", material.c_str());
        // The program's place within the job, counted from 1: with ncFirst at 100, program 102 is
        // number 3. A number below ncFirst is raised to 1.
        sequence = std::max(1, programNumber - job->header.ncFirst + 1);
    }
    module->callWithValues("PPLActivateLathe", nullptr, {double(lathe), latheRadius});
    if (host) {
        // -1 means not found yet and keeps both loops going. The search follows the cutting order,
        // so the first CT or BT contour to be cut decides.
        host->firstCuttingTool = -1;
        for (const CutPath* cut : sheet->layouts.cutPaths.paths) {
            const Island* island = cut ? cut->island : nullptr;
            for (int i = 0; island && i < island->pathCount() && host->firstCuttingTool < 0; ++i) {
                String layer = island->path(i)->name;
                if (std::strncmp(layer.c_str(), "CT", 2) != 0 && std::strncmp(layer.c_str(), "BT", 2) != 0)
                    continue;
                // A bare "CT" or "BT" has no number of its own, so the stem of its tool table is
                // used: a stem of "CT12" gives 12. If no table is found, atoi reads an empty text
                // and gives 0, which ends the search as well.
                if (layer.length() < 3) {
                    int table = machine->findToolTable(layer.c_str(), true);
                    if (table >= 0)
                        layer = machine->toolTable(table)->stem;
                }
                host->firstCuttingTool = std::atoi(layer.c_str() + 2);
            }
            if (host->firstCuttingTool >= 0)
                break;
        }
    }
    module->PPLMainUnit(databaseMetric ? 2 : 1);
    const Size used = sheet->usedSize();
    module->callWithValues("PPLProgramStart", jobText.c_str(),
                           {double(programNumber), used.width(), used.height(), double(machine->endOptionOn),
                            double(sequence)});
    module->PPLSetDecimalPlaces(machine->ncDecimals + 1);
    headerRemarks();
    static const char* const Origins[] = {"ORIGIN=BOTTOM LEFT", "ORIGIN=TOP LEFT", "ORIGIN=BOTTOM RIGHT",
                                          "ORIGIN=TOP RIGHT"};
    // The array is indexed by the corner code, so its order must match the codes; a value outside
    // 0 to 3 falls back to the first text.
    const int origin = machine->homeCorner >= 0 && machine->homeCorner <= 3 ? machine->homeCorner : 0;
    module->PPLRemark("%s", Origins[origin]);
    const Point3 home = homePoint();
    module->callWithValues("PPLSetHome", nullptr, {home.x, home.y});
    module->callWithValues("PPLAt", nullptr, {home.x, home.y});
    position = home;
    position = queryPosition(home);
    module->setUnitsAndMotion(NcInchUnits(*machine), machine->coordinateMode == 1);

    ncPartPaths(cancel);

    // Sent on a cancel too, while the file is still open; the end of the sheet below is written
    // only for a complete program.
    if (subroutines)
        module->callWithValues("PPLSubroutineEnd", nullptr, {});
    const bool cancelled = cancel->load() != 0;
    if (!cancelled) {
        // May still park or traverse the head, so it has to come before the tool-off and the
        // program end.
        endOfSheet();
        module->PPLToolOff();
        module->PPLProgramEnd(nestedSheet ? machine->endOptionOn : 0, nestedSheet ? machine->endOptionChoice : 0,
                              machine->endOptionValue);
    }
    module->PPLFileClose();
    if (host)
        host->setCurrentIsland(nullptr);
    if (subroutines && !cancelled) {
        // The plug-in tells through its first argument whether the subroutines take up program
        // numbers. If so, as many names are drawn and ncLast moves on by the same amount, so the
        // next sheet does not reuse them: three subroutines move ncLast from 8 to 11. The
        // subroutine list may be cleared only after this.
        module->callWithValues("PPLSkipSubs", nullptr, {0});
        if (HostArgs* args = module->args(); args && args->value(0) != 0) {
            const int skipped = int(subroutineParts.size());
            if (naming && skipped > 0)
                naming->nextName(skipped);
            if (job)
                job->header.ncLast += skipped;
        }
    }
    subroutineParts.clear();
    if (cancelled) {
        module->PPLFileErase(path.c_str());
        finishUsage();
        return 0;
    }
    sheet->setName(name.c_str(), false, machine);
    sheet->sheetNumber = fileNumber;
    // The sheet's old program goes now that the new one is in place: only a bare name, and never the new
    // file itself.
    if (!oldName.equalsNoCase(name.c_str()) && !oldName.isEmpty()) {
        String detail;
        if (RecordNameProblem(oldName.c_str(), detail) == 0) {
            String oldPath = ncFilePath(oldName.c_str());
            if (!oldPath.equalsNoCase(path.c_str()) && FileExists(oldPath.c_str()))
                File(oldPath.c_str()).remove();
        }
    }
    finishUsage();
    return 1;
}

// Starts from the plug-in's position for the start corner. For a single part it adds the offset
// from that corner of the contours' extents to the start of the first contour: with the plug-in's
// corner at (0, 0), the extents' corner at (2, 1) and the start at (3, 1), home is (1, 0).
Point3 SheetNcWriter::homePoint()
{
    double x = 0;
    double y = 0;
    module->PPLAtCorner(machine->startCorner, x, y);
    Point3 home(x, y, 0);
    if (!nestedSheet && !switches.homeAtSheetOrigin && sheet->layouts.cutPaths.count() > 0) {
        Extent all;
        bool any = false;
        Point3 start;
        bool haveStart = false;
        for (const CutPath* cut : sheet->layouts.cutPaths.paths) {
            if (!cut || !cut->island)
                continue;
            Extent box;
            cut->island->extents(box, MaskAllPaths);
            if (!haveStart) {
                // The first path with elements, in cutting order, gives the start; empty paths
                // have no start point to ask for.
                for (int i = 0; i < cut->island->pathCount() && !haveStart; ++i)
                    if (cut->island->path(i)->count() > 0) {
                        start = cut->island->path(i)->startPoint();
                        haveStart = true;
                    }
            }
            if (!any)
                all = box;
            else
                all = Extent::fromBounds(std::min(all.minX(), box.minX()), std::min(all.minY(), box.minY()),
                                         std::max(all.maxX(), box.maxX()), std::max(all.maxY(), box.maxY()));
            any = true;
        }
        if (any && haveStart) {
            Point3 corner;
            switch (machine->startCorner) {
            case CornerTopLeft: corner = Point3(all.minX(), all.maxY(), 0); break;
            case CornerBottomRight: corner = Point3(all.maxX(), all.minY(), 0); break;
            case CornerTopRight: corner = Point3(all.maxX(), all.maxY(), 0); break;
            default: corner = Point3(all.minX(), all.minY(), 0); break;
            }
            home = Point3(home.x + start.x - corner.x, home.y + start.y - corner.y, 0);
        }
    } else if (sheet->originShifted) {
        // A picked machine origin: the plug-in's corner is the point picked on the sheet.
        home = Point3(sheet->originPoint.x, sheet->originPoint.y, 0);
    }
    return home;
}

// Writes the remarks the machine lists, in their order. A positive code ends its line, while a
// negative one writes the same item but keeps the line open for the next: 17, 18 gives two
// remarks, -17, 18 a single one.
void SheetNcWriter::headerRemarks()
{
    if (machine->remarksOff || machine->remarkItems.empty())
        return;
    const bool imperial = !CurrentUnits().isMetric();
    double thickness = 0;
    const String material = WriterMaterialName(sheet->materialIndex, sheet->gaugeIndex, &thickness);
    String buffer;
    auto flush = [&] {
        if (!buffer.isEmpty())
            module->PPLRemark("%s", buffer.c_str());
        buffer.free();
    };
    auto areaText = [&](int label, double area) {
        // The database's units decide here, not those of the program. 48 x 120 inches are 5760
        // square inches and print as 40 sq. ft.; 1000 x 2000 mm print as 2 sq. m.
        if (imperial)
            buffer.appendFormat("%s=%1.3f sq. ft.", DictionaryText(label), area * (1.0 / 144));
        else
            buffer.appendFormat("%s=%1.3f sq. m.", DictionaryText(label), area * 1e-6);
    };
    for (int32_t code : machine->remarkItems) {
        switch (code < 0 ? -code : code) {
        case 11: buffer.appendFormat("%s=%s", DictionaryText(37), machine->name.c_str()); break;
        case 12: buffer.appendFormat("%s=%s", DictionaryText(542), module->fileName().c_str()); break;
        case 13: buffer.appendFormat("%s=%s", DictionaryText(134), material.c_str()); break;
        case 14: buffer.appendFormat("%s=%1.3f", DictionaryText(122), thickness); break;
        case 15: buffer.appendFormat("%s=%1.3f x %1.3f", DictionaryText(1292), sheetWidth, sheetLength); break;
        case 16: {
            // This item writes several remarks of its own, so a line left open by a negative code
            // has to go out first to keep the order.
            flush();
            module->PPLRemark("%s", machine->preKerfed ? "PRE KERFED" : "POST KERFED");
            for (ToolTable* table : machine->toolTables) {
                if (!table || table->stem.equalsNoCase("NT0"))
                    continue;
                const ToolMaterialRecord* record = table->selectMaterial(sheet->materialIndex, sheet->gaugeIndex, 0);
                if (!record)
                    addMissingTool(table->name.c_str());
                // Stays 0, and is printed so, when the table has no TI04 value.
                double kerf = 0;
                table->findTool("TI04", kerf, 0, record);
                String type = Machine::toolTypeName(Machine::toolTypeIndex(table->stem.c_str(), 0));
                String tableName = table->name;
                module->PPLRemark("%s - %s : %1.3f", type.toUpper().c_str(), tableName.toUpper().c_str(), kerf);
            }
            break;
        }
        case 17: buffer.appendFormat("%s=%1.3f", DictionaryText(1290), sheetWidth); break;
        case 18: buffer.appendFormat("%s=%1.3f", DictionaryText(1288), sheetLength); break;
        case 19: areaText(1287, sheetWidth * sheetLength); break;
        case 20: areaText(1284, sheet->partsArea()); break;
        case 21: buffer.appendFormat("%s=%i", DictionaryText(1345), sheet->partList ? sheet->partList->count() : 0); break;
        case 22: buffer.appendFormat("%s", DictionaryText(912)); break;
        case 23: buffer.appendFormat("%s", DictionaryText(1776)); break;
        default: break; // the job header's items wait for their fields
        }
        if (buffer.isEmpty())
            continue;
        if (code > 0)
            flush();
        else
            buffer.appendChar(' ');
    }
    // Writes the line that a negative code at the end of the list has left open.
    flush();
}

// Brings the head to its place after the last cut. With the end option on, or without
// exclusiveSwitch, it parks at the corner set in cornerEntry4, if that is enabled; otherwise it
// traverses to a corner of the widened extents of the layouts. The end options count for nested
// sheets only.
void SheetNcWriter::endOfSheet()
{
    const int move = nestedSheet ? machine->endOptionOn : 0;
    const int park = nestedSheet ? machine->endOptionChoice : 0;
    if (move || !machine->exclusiveSwitch) {
        if (!machine->fourthCornerOn || (move && park))
            return;
        double x = 0;
        double y = 0;
        module->PPLAtCorner(machine->cornerEntry4, x, y);
        module->PPLPark(x, y);
        // Measured from the old position, so it must come before position is updated. With the end
        // option on, the distance is not added.
        if (!move)
            addTraverse(position.distanceTo(Point3(x, y, 0)));
        position = Point3(x, y, 0);
        return;
    }
    Extent box = sheet->layoutsExtent(false);
    // Only the two sides that meet at the start corner move outwards, by edge margin and part gap
    // together; the opposite sides stay at the parts.
    const double widen = GetDatabase().nestEdgeMargin() + GetDatabase().nestPartGap();
    switch (machine->startCorner) {
    case CornerTopLeft: box.minX() -= widen; box.maxY() += widen; break;
    case CornerBottomRight: box.maxX() += widen; box.minY() -= widen; break;
    case CornerTopRight: box.maxX() += widen; box.maxY() += widen; break;
    default: box.minX() -= widen; box.minY() -= widen; break;
    }
    // Sheet coordinates are shifted to the machine's when the sheet lies against the far side:
    // with sizeY 1500 and a sheet length of 1200, a top start corner adds 300 in y.
    Point3 shift;
    if (machine->startCorner == CornerTopLeft || machine->startCorner == CornerTopRight)
        shift.y = machine->sizeY - sheetLength;
    if (machine->startCorner == CornerBottomRight || machine->startCorner == CornerTopRight)
        shift.x = machine->sizeX - sheetWidth;
    module->PPLRemark("BLOCK");
    Point3 corner;
    switch (machine->cornerEntry5) {
    case CornerBottomLeft: corner = box.minCorner(); break;
    case CornerTopLeft: corner = box.cornerMinXMaxY(); break;
    case CornerBottomRight: corner = box.cornerMaxXMinY(); break;
    case CornerTopRight: corner = box.maxCorner(); break;
    default: return;
    }
    traverseTo(Point3(corner.x + shift.x, corner.y + shift.y, 0));
}

// Records the tool once for each machine, material and gauge, however many sheets or remarks come
// across it. Without a sheet, material and gauge are -1.
void SheetNcWriter::addMissingTool(const char* label)
{
    MissingToolEntry entry;
    entry.material = sheet ? sheet->materialIndex : -1;
    entry.gauge = sheet ? sheet->gaugeIndex : -1;
    entry.machineName = machine ? machine->name : String();
    entry.toolLabel.assign(label ? label : "");
    for (const MissingToolEntry& known : missingTools)
        if (known.compare(entry) == 0)
            return;
    missingTools.push_back(entry);
}

String SheetNcWriter::missingToolsReport() const
{
    // Pointers are sorted, so the list itself keeps its order; they hold only as long as
    // missingTools is not changed.
    std::vector<const MissingToolEntry*> sorted;
    for (const MissingToolEntry& entry : missingTools)
        sorted.push_back(&entry);
    std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->compare(*b) < 0; });
    String report;
    String previous;
    for (const MissingToolEntry* entry : sorted) {
        double thickness = 0;
        String material = WriterMaterialName(entry->material, entry->gauge, &thickness);
        String line;
        line.format("%s-%s: %s x %1.3f", entry->toolLabel.c_str(), entry->machineName.c_str(), material.c_str(),
                    thickness);
        // Different entries can print alike, for instance two unknown materials that both come out
        // as an empty name and 0. Only the line just before is compared, which catches repeats
        // that the sorting has put next to each other.
        if (line.equals(previous))
            continue;
        report.appendString(line);
        report.appendChar('\n');
        previous = line;
    }
    return report;
}

void SheetNcWriter::reportMissingTools()
{
    String report = missingToolsReport();
    if (report.isEmpty())
        return;
    String text(DictionaryText(WriterTextMissingTools));
    text.appendChar('\n');
    text.appendString(report);
    notice(text.c_str(), DictionaryText(WriterTextWarning), MB_ICONERROR);
}

// Writes a program for one part and returns the sheet made for it. Null means that nothing was
// started: no geometry, no naming, no plug-in, no layout or a cancelled save dialog. A returned
// sheet does not prove success, since ncProgramStart may have given up; written tells that.
std::unique_ptr<Sheet> WriteSheetNc(JobPart* part, bool lathe, NcFileNaming* naming, bool useJobNumbers,
                                    const SheetNcWriter::Questions* questions, int* written)
{
    if (written)
        *written = 0;
    if (!part || !part->geometry || !naming)
        return nullptr;
    SheetNcWriter writer(nullptr, {}, naming, useJobNumbers);
    if (questions)
        writer.questions = *questions;
    writer.nestedSheet = 0;
    Part* geometry = part->geometry;
    auto* label = dynamic_cast<PartLabel*>(geometry->attachment);
    writer.lathe = lathe ? 1 : 0;
    // The label's value is halved to give the radius: 60 gives 30. It is 0 for a flat part or one
    // without a label.
    writer.latheRadius = lathe && label ? label->value / 2 : 0;
    if (!writer.loadPlugin(GetDatabase().currentMachine(), true))
        return nullptr;
    Machine* machine = writer.machine;
    Extent box;
    // Cached extents are dropped first, so that box is measured from the present geometry.
    geometry->invalidate(false, false, true);
    geometry->extents(box, MaskNoLeads);
    Point3 place = geometry->origin;
    // A lathe part is cut turned by its record's angle; its leads go at output (the job's part keeps them).
    const double angle = lathe && label ? label->angle : 0;
    if (lathe && angle != 0) {
        // Only a copy is turned, to measure the turned extents and origin. The job's part stays as
        // it is, and the layout below gets the angle instead.
        std::unique_ptr<Part> turned(geometry->clone(0));
        turned->rotate(box.centre(), angle, false);
        turned->invalidate(false, false, true);
        turned->extents(box, MaskNoLeads);
        place = turned->origin;
    }
    Part* outline = MakeRectanglePart(box, IslandOuter, "CT", 0);
    if (writer.switches.homeAtSheetOrigin) {
        Extent outlineBox;
        outline->extents(outlineBox, MaskSelectableAll);
        // Outline and part move by the same offset, so the part keeps its place on the sheet: a
        // lower left corner at (-5, 3) moves both by (5, -3) and ends at (0, 0).
        const Point3 offset(-outlineBox.minX(), -outlineBox.minY(), 0);
        outline->move(offset);
        place = Point3(place.x + offset.x, place.y + offset.y, 0);
    }
    auto sheet = std::make_unique<Sheet>(part->material, part->gauge, outline, nullptr, nullptr);
    if (sheet->layouts.addLayout(part, place, angle, false, 1, 0, 1) <= 0)
        return nullptr;
    sheet->assignMachine(nullptr, machine, nullptr);
    sheet->layouts.indexCutPaths();
    sheet->acquirePartList(5, machine, nullptr);
    if (lathe) {
        // Wrapped from the bottom up: the contours in the order of their lowest point.
        auto lowest = [](const CutPath* cut) {
            Extent e;
            if (cut && cut->island)
                cut->island->extents(e, MaskNoLeads);
            // A missing contour gets a huge value and sorts to the end. The sort is stable, so
            // contours of equal height keep their order.
            return cut && cut->island ? e.minY() : 1e300;
        };
        std::stable_sort(sheet->layouts.cutPaths.paths.begin(), sheet->layouts.cutPaths.paths.end(),
                         [&lowest](const CutPath* a, const CutPath* b) { return lowest(a) < lowest(b); });
    }
    writer.sheet = sheet.get();

    String name;
    if (useJobNumbers) {
        // For lathe naming the number is the one kept in the part's label, otherwise the sheet's.
        // Anything below 1, a missing label included, becomes 1.
        const int recorded = naming->machineKind == NcFileNaming::LatheKind ? (label ? label->number : -1)
                                                                             : sheet->sheetNumber;
        name = naming->formatNumber(recorded >= 1 ? recorded : 1);
    } else {
        name = naming->nextName(1);
    }
    String path = writer.ncFilePath(name.c_str());
    if (!useJobNumbers) {
        // The part list is already acquired at this point, so giving up has to release it.
        if (!writer.questions.savePath || !writer.questions.savePath(path, machine->ncExtension.c_str())) {
            sheet->releaseList();
            return nullptr;
        }
        // The user may have changed the suggested name, so the program is named after the chosen
        // file. The name is taken before a missing extension is added to the path.
        name = FileNamePart(path.c_str(), true);
        if (FileExtension(path.c_str()).isEmpty()) {
            path.appendChar('.');
            path.appendString(machine->ncExtension);
        }
    }
    std::atomic<int> cancel{0};
    const int done = writer.ncProgramStart(&cancel, name, path, true, true);
    if (written)
        *written = done;
    // The part's record keeps the program written for it.
    if (done && lathe && label) {
        label->exchangeText(path.c_str());
        // With job numbers and lathe naming this number is read back at the next writing, so the
        // part keeps its program number.
        label->setNumber(WriterLeadingNumber(name));
    }
    naming->save();
    sheet->releaseList();
    writer.unloadPlugin();
    return sheet;
}
