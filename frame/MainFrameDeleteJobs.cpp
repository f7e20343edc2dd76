// Deleting job files from the main menu. Several workstations share the projects folder: a job open here or
// elsewhere is never deleted, and the job files go in one shell operation the user can undo.

#include "frame/MainFrame.h"

#include "database/Database.h"
#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/ShellOperation.h"
#include "framework/Application.h"
#include "framework/Menu.h"
#include "framework/MessageBox.h"

#include <windows.h>
#include <shellapi.h>

#include <memory>

namespace {

enum : int {
    TextAllJobs = 2955, TextDeleteTitle = 1743, TextOpenJobRefused = 3913, TextConfirmDelete = 3914,
    TextNotDeleted = 3915, TextEstimateOpen = 3916, TextCloseEstimate = 3917, TextErrorTitle = 290,
    TextConfirmTitle = 268,
};

constexpr const char* ProgressTitle = "Delete Items and associated data";

// The chosen jobs are read with their records into a database of their own, so nothing of theirs joins
// the shop's tables; the shop's database is back on every way out.
class ReadingDatabase {
public:
    ReadingDatabase() : previous(CurrentDatabaseOverride()), scratch(std::make_unique<Database>())
    {
        scratch->nameTimingTables();
        SetCurrentDatabase(scratch.get());
        scratch->loadAll(0);
    }
    ~ReadingDatabase() { SetCurrentDatabase(previous); }
    ReadingDatabase(const ReadingDatabase&) = delete;
    ReadingDatabase& operator=(const ReadingDatabase&) = delete;

private:
    Database* previous;
    std::unique_ptr<Database> scratch;
};

// A file being deleted that does not read is no news: its read tells nobody.
int ReadQuietly(Job& job)
{
    String unread;
    const bool was = IsUnattended();
    if (!was)
        SetUnattended(true, &unread);
    const int read = job.readFile(nullptr, true, true);
    if (!was)
        SetUnattended(false);
    return read;
}

} // namespace

int MainFrame::deleteJobFiles()
{
    const bool estimateOpen = job.opened && FileExtension(job.header.path.c_str()).equalsNoCase(".ESJ");
    if (estimateOpen && !job.isEmpty()) {
        String text;
        text.format("%s\n\n%s", DictionaryText(TextEstimateOpen), DictionaryText(TextCloseEstimate));
        if (ask(text.c_str(), DictionaryText(TextWarningTitle), MB_YESNO | MB_ICONWARNING) != IDYES)
            return 0;
        if (!openJob(OpenCloseAndAsk))
            return 0;
    }

    FrameFileChoice choice;
    choice.title = Menu::plainText(DictionaryText(TextDeleteTitle));
    choice.path = projectFolder;
    if (!choice.path.isEmpty() && choice.path.lastChar() != '/')
        choice.path.appendChar('/');
    choice.multiple = true;
    String description;
    description.format("%s (%s)", DictionaryText(TextAllJobs), "*.BXJ;*.ESJ");
    choice.addFilter(description.c_str(), "*.BXJ;*.ESJ");
    if (!chooseFile(choice))
        return 0;
    if (choice.chosenFiles.empty())
        choice.chosenFiles.push_back(choice.chosen);

    const String own = job.opened ? job.header.path : String();
    // Declared first, so that the jobs read go before their database does.
    ReadingDatabase reading;
    // Each job read stays held, with its lock, until the shell has deleted its file.
    std::vector<std::unique_ptr<Job>> held;
    ShellPathList doomed;
    std::vector<String> listed;
    {
        bool yesToAll = false;
        for (const String& path : choice.chosenFiles) {
            if (!FileExists(path.c_str()))
                continue;
            if (!own.isEmpty() && own.comparePath(path.c_str()) == 0) {
                ask(DictionaryText(TextOpenJobRefused), DictionaryText(TextErrorCaption), MB_OK | MB_ICONERROR);
                continue;
            }
            auto doomedJob = std::make_unique<Job>();
            doomedJob->setFileName(path.c_str());
            // Without an owner the lock asks nothing: a job open elsewhere is simply kept.
            if (!doomedJob->lock(nullptr))
                continue;
            bool remove = false;
            bool stop = false;
            if (!ReadQuietly(*doomedJob)) {
                // A file that is no job at all goes without a question.
                remove = true;
            } else if (doomedJob->canModify(nullptr)) {
                remove = yesToAll;
                if (!remove) {
                    String text;
                    text.format("%s\n\n%s", ToShellPath(path.c_str()).c_str(), DictionaryText(TextConfirmDelete));
                    int toAll = 0;
                    const int answer =
                        askForAll(text.c_str(), DictionaryText(TextConfirmTitle), MB_YESNO | MB_ICONWARNING, &toAll);
                    remove = answer == IDYES;
                    yesToAll = remove && toAll;
                    stop = !remove && toAll;
                }
                if (remove) {
                    Application* app = TheApp();
                    if (app)
                        app->pushBusyCursor(this);
                    doomedJob->clearDecoilerFile();
                    doomedJob->deleteSheetsNc(nullptr, nullptr);
                    if (app)
                        app->popBusyCursor(this);
                }
            }
            if (remove) {
                doomed.add(ToShellPath(path.c_str()).c_str());
                listed.push_back(path);
                String old(path);
                ChangeExtension(".OLD", old);
                if (FileExists(old.c_str()))
                    doomed.add(ToShellPath(old.c_str()).c_str());
                held.push_back(std::move(doomedJob));
            } else {
                doomedJob->unlock();
            }
            if (stop)
                break;
        }
    }
    for (const String& path : listed)
        removeRecentFile(path.c_str());

    int handed = 0;
    if (doomed.count() > 0) {
        handed = static_cast<int>(listed.size());
        const int done = ShellFileOperation(FO_DELETE, doomed, nullptr, handle(),
                                            FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_SIMPLEPROGRESS, ProgressTitle);
        if (!done)
            ask(DictionaryText(TextNotDeleted), DictionaryText(TextErrorTitle), MB_OK | MB_ICONERROR);
    }
    // The locks taken go in every case, so that no lock of ours outlives its job file.
    for (std::unique_ptr<Job>& each : held) {
        each->unlock();
        each->reset();
    }
    return handed;
}
