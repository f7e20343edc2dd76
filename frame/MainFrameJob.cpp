// The frame's one job: started, opened from files, saved, saved under another name or as a template,
// closed, and the windows following it.

#include "frame/MainFrame.h"

#include "controls/ProgressBox.h"
#include "database/Database.h"
#include "database/Setup.h"
#include "database/UserOptions.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/ProgramPaths.h"
#include "foundation/WorkProgress.h"
#include "frame/FrameWindows.h"
#include "frame/OutJobImport.h"
#include "framework/Application.h"
#include "framework/LayoutRule.h"

#include <windows.h>

#include <memory>
#include <string>

namespace {

enum : int {
    TextSaveQuestion = 777, TextSaveTitle = 778, TextSaveAsTitle = 779, TextOpenTitle = 787, TextJobFilter = 1177,
    TextEstimateFilter = 2954, TextTemplateSaveFilter = 4389, TextTemplateOpenFilter = 4390,
    TextAllJobsFilter = 2955, TextEditorOpen = 1718, TextFileInUse = 290, TextNewJobName = 136,
};

const char* const JobExtension = ".BXJ";
const char* const EstimateExtension = ".ESJ";
const char* const TemplateExtension = ".JOT";

// The file's folder with its trailing '/'.
String FolderOfFile(const char* path)
{
    File folder(FolderPart(path ? path : "", false));
    folder.asFolder();
    return folder.name;
}

// The save and open dialogs' filters of the three job kinds: "Jobs (*.BXJ)" ...
void AddJobKindFilters(FrameFileChoice& choice, int templateText)
{
    const std::pair<int, const char*> kinds[] = {
        {TextJobFilter, JobExtension}, {TextEstimateFilter, EstimateExtension}, {templateText, TemplateExtension}};
    for (const auto& [text, extension] : kinds) {
        String description, pattern;
        pattern.format("*%s", extension);
        description.format("%s (%s)", DictionaryText(text), pattern.c_str());
        choice.addFilter(description.c_str(), pattern.c_str());
    }
}

// The path with its extension replaced (or added).
String WithExtension(const char* path, const char* extension)
{
    std::string text(path ? path : "");
    const size_t slash = text.find_last_of("/\\");
    const size_t dot = text.rfind('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        text.erase(dot);
    return String((text + extension).c_str());
}

bool NameIsDefault(const String& name)
{
    return name.find(DictionaryText(TextNewJobName)) > 0;
}

} // namespace

void MainFrame::checkProjectFolder()
{
    if (projectFolder.isEmpty())
        return;
    const std::string project(FrameFolderOfKind(PathProject).c_str());
    const std::string remembered(projectFolder.c_str());
    if (remembered.size() < project.size() || remembered.compare(0, project.size(), project) != 0 ||
        !File(projectFolder).isFolder())
        projectFolder = "";
}

namespace {

// The status box of an older job's import: its title over the import's status line, and its bar.
class OlderJobStatus : public WorkProgress {
public:
    explicit OlderJobStatus(StatusPopup& popup) : popup(popup) {}
    void status(const char* text) override
    {
        popup.setText("%s%s%s", DictionaryText(891), *text == '\n' ? "" : "\n", text);
    }
    void progress(double total, double position) override { popup.setProgress(total, position); }
    void pushStage(int steps) override { popup.progressBar()->pushStage(steps); }
    void popStage() override { popup.progressBar()->popStage(); }

private:
    StatusPopup& popup;
};

} // namespace

int MainFrame::importOlderJob(const char* path)
{
    const IntPair size = IntPair(220, 64).inPixels();
    StatusPopup popup(this, DictionaryText(891), IntPoint(size.x, size.y), 0, -1);
    OlderJobStatus status(popup);
    return ImportOutJob(job, &status, path);
}

int MainFrame::openJob(int mode, const char* path, int style)
{
    updateTitle();
    UserOptions& options = GetDatabase().userOptions();
    if (style < 0)
        style = options.openJobMode;
    // A file of the hot folder opens and closes its jobs while the watch goes on.
    if (!importRunning)
        stopImportFolderWatch();
    String onlyPath(mode != OpenAsk && path ? path : "");
    checkProjectFolder();

    // The wizard's new job holds the header it chose; the job files come from its files page.
    std::unique_ptr<Job> fresh;
    JobStartChoice choice;
    const bool fromWizard = mode == OpenAsk;
    if (fromWizard) {
        fresh = std::make_unique<Job>();
        if (!askJobStart(style, *fresh, choice))
            return 0;
        mode = choice.mode;
        if (!choice.files.empty())
            onlyPath = choice.files.front();
    } else if (!onlyPath.isEmpty()) {
        choice.files.push_back(onlyPath);
    }

    // An older job with a file of its pair missing is refused before the open job is closed.
    if ((mode == OpenJobFile || mode == OpenJobFileQuantities) && FileExtension(onlyPath.c_str()).equalsNoCase(".out") &&
        !Job::checkOutJobPair(onlyPath.c_str()))
        return 0;

    if (job.opened) {
        const bool wasOpening = openingJob;
        openingJob = true;
        const int closed = closeJob(importRunning ? 0 : 1, 1, 1);
        openingJob = wasOpening;
        if (!closed)
            return 0;
    }
    openMode = mode;
    if (GetDatabase().isNotLoaded())
        reloadDatabaseIfJobEmpty();

    int result = 0;
    switch (mode) {
    case OpenNewJob:
    case OpenNewJobQuantities:
    case OpenAddJobFiles:
        if (fromWizard)
            job.createFromHeader(fresh->header);
        else
            job.createNew(projectFolder.c_str(), nullptr, 0);
        // A new estimate ends any leave to write over the main database files.
        if (job.header.archive)
            GetDatabase().overwriteMainFiles = 0;
        jobNamed = !NameIsDefault(job.header.name);
        result = 1;
        refreshAfterJobChange();
        if (mode == OpenAddJobFiles)
            addJobFiles(choice.files, choice.processIndex);
        break;
    case OpenEachFile:
        jobNamed = false;
        result = processEachFile(choice.files, choice.processIndex);
        break;
    case OpenJobFile:
    case OpenJobFileQuantities:
        if (!onlyPath.isEmpty() && (FileExtension(onlyPath.c_str()).equalsNoCase(".out")
                                        ? importOlderJob(onlyPath.c_str())
                                        : job.load(handle(), onlyPath.c_str()))) {
            jobNamed = true;
            if (FileExtension(onlyPath.c_str()).equalsNoCase(TemplateExtension)) {
                // A template opens as a new job of its own beside the template.
                job.unlock();
                const String folder = FolderOfFile(onlyPath.c_str());
                const String name = MakeDefaultJobName(folder.c_str(), job.autoSaveFolder.c_str());
                job.setFileName(folder.plusString(name).plus(job.header.archive ? EstimateExtension : JobExtension).c_str());
                job.lock(handle());
            }
            addRecentFile(onlyPath.c_str());
            projectFolder = FolderOfFile(onlyPath.c_str());
            result = 1;
        } else {
            reloadDatabaseIfJobEmpty();
            if (!onlyPath.isEmpty())
                removeRecentFile(onlyPath.c_str());
            jobNamed = false;
            job.reset();
        }
        refreshAfterJobChange();
        break;
    case OpenCatalogueOnly:
    case OpenPartImport:
        refreshJobWindows(1);
        jobNamed = false;
        if (MdiChild* view = showCatalogueView(); view && mode == OpenPartImport)
            if (auto start = TheFrameWindowService().startCataloguePartImport)
                start(view);
        result = 1;
        break;
    case OpenCloseAndAsk:
    case OpenHotFolder:
        refreshJobWindows(1);
        jobNamed = false;
        actions->addedItems = 0;
        result = 1;
        if (mode == OpenCloseAndAsk && !closing && !importRunning)
            return openJob(OpenAsk);
        if (mode == OpenHotFolder && !importRunning)
            startImportFolderWatch();
        break;
    default:
        break;
    }
    updateTitle();
    return result;
}

void MainFrame::refreshAfterJobChange()
{
    refreshWindowPointers();
    refreshJobWindows(1);
    // The sheets window shows the first sheet once it lands with its own piece.
}

int MainFrame::reloadDatabaseIfJobEmpty()
{
    if (job.opened && (job.itemCount() > 0 || !job.sheets.isEmpty() || job.header.archive))
        return 0;
    GetDatabase().loadAll(0);
    return 1;
}

int MainFrame::saveJob(int force, int askName, int asTemplate)
{
    putDownSheetsSelection();
    refreshWindowPointers();
    if (partEditor) {
        closeChild(partEditor);
        if (partEditor)
            return SaveEditorRefused;
    }
    if (!job.opened || !job.canModify(nullptr))
        return SaveNothing;
    int result = SaveNothing;
    if (!force) {
        String question;
        question.format("%s %s ?", DictionaryText(TextSaveQuestion), job.header.path.c_str());
        const int answer = ask(question.c_str(), DictionaryText(TextSaveTitle), MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL)
            return SaveCancelled;
        if (answer != IDYES)
            return SaveNothing;
    }
    if (!jobNamed || askName) {
        FrameFileChoice choice;
        choice.save = true;
        choice.title = DictionaryText(TextSaveAsTitle);
        AddJobKindFilters(choice, TextTemplateSaveFilter);
        String proposed = WithExtension(job.header.path.c_str(), "");
        if (!File(FolderOfFile(proposed.c_str())).isFolder())
            proposed = FrameFolderOfKind(PathProject).plusString(FileNamePart(proposed.c_str(), false));
        choice.path = proposed;
        // Saving as a template preselects the template filter.
        choice.filterIndex = asTemplate ? 3 : job.header.archive ? 2 : 1;
        if (!chooseFile(choice)) {
            invalidate();
            return SaveCancelled;
        }
        const bool asJobTemplate = choice.filterIndex == 3;
        const char* extension = asJobTemplate ? TemplateExtension : choice.filterIndex == 2 ? EstimateExtension : JobExtension;
        const String target = WithExtension(choice.chosen.c_str(), extension);
        if (!job.save(handle(), target.c_str(), false)) {
            invalidate();
            return SaveCancelled;
        }
        projectFolder = FolderOfFile(target.c_str());
        addRecentFile(target.c_str());
        // A template is a copy: the open job keeps its own name and file.
        if (!asJobTemplate)
            jobNamed = true;
        updateTitle();
        result = SaveDone;
    } else {
        result = job.saveToOwnPath(handle()) ? SaveDone : SaveCancelled;
    }
    invalidate();
    return result;
}

int MainFrame::closeJob(int ask, int removeBackup, int closeWindows)
{
    if (!job.opened)
        return 1;
    const bool empty = job.isEmpty() != 0;
    bool refused = false;
    closeChild(partEditor);
    if (partEditor)
        refused = true;
    if (!refused) {
        closeChild(sheetsWindow);
        refused = sheetsWindow != nullptr;
    }
    refreshWindowPointers();
    if (!refused && ask && !empty) {
        const int saved = saveJob(0, 0, 0);
        if (saved == SaveDone) {
            addRecentFile(job.header.path.c_str());
            projectFolder = FolderOfFile(job.header.path.c_str());
        } else if (saved == SaveCancelled || saved == SaveEditorRefused) {
            refused = true;
        }
    }
    // The remnant store comes with its own piece: until then no sheet holds a stored remnant to warn of.
    if (!refused && closeWindows) {
        closeChild(itemsView);
        refused = itemsView != nullptr;
        if (!refused) {
            closeChild(quantitiesWindow);
            refused = quantitiesWindow != nullptr;
        }
    }
    if (refused) {
        refreshWindowPointers();
        MdiChild* view = GetDatabase().userOptions().detailOption == 1 ? quantitiesWindow : itemsView;
        if (view)
            view->activate();
        if (sheetsWindow)
            sheetsWindow->postUpdateRequest();
        return 0;
    }
    if (removeBackup)
        job.removeAutoSaveCopy();
    Application* app = TheApp();
    if (app)
        app->pushBusyCursor(this);
    job.reset();
    job.opened = 0;
    if (app)
        app->popBusyCursor(this);
    actions->addedItems = 0;
    jobNamed = false;
    return 1;
}

int MainFrame::autoSaveJob(int force)
{
    if (!force && !GetDatabase().setup().autoSave)
        return 0;
    // A job opened while another holds its lock is never written: not its file, and not the copy in the
    // backup folder, which is the holder's.
    if (!job.opened || !job.canModify(nullptr))
        return 0;
    Application* app = TheApp();
    SetCapture(handle());
    if (app)
        app->pushBusyCursor(this);
    // A job with a file of its own is saved there; one that was never saved keeps a copy in the backup
    // folder, so that a crash loses nothing either way.
    int result;
    if (!job.header.path.isEmpty() && FileExists(job.header.path.c_str()))
        result = job.saveToOwnPath(handle());
    else
        result = job.autoSave();
    if (app)
        app->popBusyCursor(this);
    ReleaseCapture();
    return result;
}

int MainFrame::quickSave()
{
    refreshWindowPointers();
    if (partEditor) {
        ask(DictionaryText(TextEditorOpen), DictionaryText(TextFileInUse), MB_OK | MB_ICONERROR);
        return 0;
    }
    if (autoSaveJob(1))
        MessageBeep(MB_OK);
    return 0;
}

int MainFrame::chooseAndOpenJob()
{
    FrameFileChoice choice;
    choice.title = DictionaryText(TextOpenTitle);
    String all, allPattern;
    allPattern.format("*%s;*%s;*%s", JobExtension, EstimateExtension, TemplateExtension);
    all.format("%s (%s)", DictionaryText(TextAllJobsFilter), allPattern.c_str());
    choice.addFilter(all.c_str(), allPattern.c_str());
    AddJobKindFilters(choice, TextTemplateOpenFilter);
    choice.addFilter("v800 (*.OUT)", "*.OUT");
    checkProjectFolder();
    choice.path = !projectFolder.isEmpty() && File(projectFolder).isFolder() ? projectFolder : FrameFolderOfKind(PathProject);
    choice.filterIndex = 1;
    if (!chooseFile(choice))
        return 0;
    return openJob(GetDatabase().userOptions().detailOption == 1 ? OpenJobFileQuantities : OpenJobFile,
                   choice.chosen.c_str());
}
