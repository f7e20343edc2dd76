// The hot folder: other systems drop jobs into PROCESS/PENDING/; while the frame watches, each file is
// imported into a new job without anyone at the machine, processed by the stored process it names, saved,
// closed, and filed with its log in PROCESS/COMPLETE/. The watch starts from the job start wizard.

#include "frame/MainFrame.h"

#include "controls/FolderWatcher.h"
#include "controls/MessageWindow.h"
#include "database/Database.h"
#include "exchange/ProcessTable.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "frame/HotFolder.h"
#include "framework/MessageBox.h"

#include <windows.h>

namespace {

enum : int {
    TextWatching = 3961, TextLogNotOpened = 4048, TextLogTitle = 4049, TextWatchedElsewhere = 9961,
    TextRunUnfinished = 9962, TextNoProcess = 9963, TextProcessDone = 9964, TextProcessFailed = 9965,
    TextNotSaved = 9966, TextNotImported = 9967, TextFolderNotMade = 9969,
};

constexpr int ImportWatcherId = 1234;
// Posted to the frame when a stop of the watch was asked while a file was in work: the watcher's thread
// waits inside that file's message, so it can only be stopped once the message is over.
constexpr unsigned MsgStopImportWatch = WM_APP + 0x179;

String Said(int textNumber, const char* what)
{
    String text;
    text.format("%s %s", DictionaryText(textNumber), what);
    return text;
}

}  // namespace

int MainFrame::startImportFolderWatch()
{
    if (importWatcher)
        return 0;
    auto folder = std::make_unique<HotFolder>(mainFolder.c_str());
    if (!folder->isSwitchedOn())
        return 0;
    String failed;
    if (!folder->makeFolders(failed)) {
        ask(Said(TextFolderNotMade, failed.c_str()).c_str(), DictionaryText(TextLogTitle), MB_OK | MB_ICONERROR);
        return 0;
    }
    String holder;
    if (!folder->takeWatchLock(holder)) {
        String text(DictionaryText(TextWatchedElsewhere));
        if (!holder.isEmpty())
            text.appendFormat("\n\n%s", holder.c_str());
        ask(text.c_str(), DictionaryText(TextLogTitle), MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    // Only the holder of the lock may touch what a stopped run left behind.
    folder->fileLeftovers(DictionaryText(TextRunUnfinished));
    hotFolder = std::move(folder);

    importStatus = new ActivityNotice(this, DictionaryText(TextWatching));
    importStatus->run(0);
    importWatcher = new FileWatcher(this, hotFolder->pendingFolder().c_str(), HotFolder::Patterns, ImportWatcherId);
    importWatcher->setChangeHandler(this, &MainFrame::processImportFolder);
    importWatcher->setWaitHandler(this, &MainFrame::onImportWaiting);
    addHandler(this, &MainFrame::onStopImportWatch, MsgStopImportWatch);
    importWatcher->thread().start();
    return 1;
}

int MainFrame::stopImportFolderWatch()
{
    if (importRunning) {
        stopWatchAfterImport = true;
        return 1;
    }
    stopWatchAfterImport = false;
    if (importWatcher) {
        importWatcher->removeWaitHandler(this, &MainFrame::onImportWaiting);
        delete importWatcher;
        importWatcher = nullptr;
        removeHandler(this, &MainFrame::onStopImportWatch, MsgStopImportWatch);
    }
    if (importStatus) {
        delete importStatus;
        importStatus = nullptr;
    }
    hotFolder.reset();
    return 1;
}

int MainFrame::onStopImportWatch(WindowMessage&)
{
    if (stopWatchAfterImport)
        stopImportFolderWatch();
    return 1;
}

int MainFrame::onImportWaiting(WindowMessage&)
{
    if (importStatus && importStatus->isVisible())
        importStatus->step();
    return 0;
}

int MainFrame::processImportFolder(WindowMessage& m)
{
    const String path(reinterpret_cast<const char*>(m.lParam));
    processImportFile(path.c_str());
    return 0;
}

void MainFrame::processImportFile(const char* pendingPath)
{
    if (!hotFolder || importRunning || !pendingPath || !*pendingPath)
        return;
    if (importStatus)
        importStatus->show(SW_HIDE);
    const String name = FileNamePart(pendingPath, false);
    const String extension = FileExtension(name.c_str());
    const String workPath = hotFolder->workPath(name.c_str());
    const String completePath = hotFolder->completePath(name.c_str());
    const String workLog = HotFolder::logPathOf(workPath);
    const String completeLog = HotFolder::logPathOf(completePath);
    // Taking the file is one rename: of two programs that both saw it, one gets it.
    if (!HotFolder::moveReplacing(String(pendingPath), workPath)) {
        if (importStatus)
            importStatus->show(SW_SHOWNOACTIVATE);
        return;
    }
    importRunning = true;
    String capture;
    const bool wasUnattended = SetUnattended(true, &capture);
    {
        HotFolderLog log(workLog, false);
        if (!log.isOpen()) {
            String text;
            text.format("%s\n\n%s", DictionaryText(TextLogNotOpened), workLog.c_str());
            ask(text.c_str(), DictionaryText(TextLogTitle), MB_OK | MB_ICONERROR);
        }
        String processName;
        const int imported = importDroppedFile(workPath, extension, processName);
        log.add(capture);
        capture = "";
        if (imported && job.opened) {
            jobNamed = true;
            if (!processName.isEmpty()) {
                const int index = processes ? processes->findLast(processName) : -1;
                if (index < 0) {
                    log.add(Said(TextNoProcess, processName.c_str()));
                } else {
                    String lines;
                    const int done = runProcess(index, true, &lines);
                    // The run hands its own capture back detached; ours goes on.
                    SetUnattended(true, &capture);
                    log.add(capture);
                    capture = "";
                    log.add(lines);
                    // The run's lines end with its elapsed time.
                    log.add(Said(done ? TextProcessDone : TextProcessFailed, processName.c_str()));
                }
            }
            const int saved = saveJob(1, 0, 0);
            log.add(capture);
            capture = "";
            if (saved != SaveDone)
                log.add(Said(TextNotSaved, job.header.path.c_str()));
        }
        // The job is closed without a question and no wizard follows: nobody is there to answer.
        closeImportedJob();
        log.add(capture);
        capture = "";
        DeleteFileA(completeLog.c_str());
        if (log.finish())
            HotFolder::moveReplacing(workLog, completeLog);
    }
    SetUnattended(wasUnattended, nullptr);
    importRunning = false;
    HotFolder::moveReplacing(workPath, completePath);
    if (stopWatchAfterImport)
        PostMessageA(handle(), MsgStopImportWatch, 0, 0);
    else if (importStatus)
        importStatus->show(SW_SHOWNOACTIVATE);
}

int MainFrame::importDroppedFile(const String& workPath, const String& extension, String& processName)
{
    if (extension.equalsNoCase(".TXT")) {
        openJob(OpenNewJob);
        if (!job.opened)
            return 0;
        // The import moves the job's lock itself when the file names the job.
        const int added = importItemFile(workPath.c_str(), true);
        processName = job.header.process;
        return added > 0 ? 1 : 0;
    }
    if (extension.equalsNoCase(".MJP")) {
        openJob(OpenNewJob);
        File file(workPath);
        String lines;
        if (file.open(FileRead | FileText))
            file.readLines(lines, 2, true);
        file.close();
        processName = lines.takeField('\n');
        processName.trim(0);
        String jobPath = lines.takeField('\n');
        jobPath.trim(0);
        if (jobPath.isEmpty())
            return 0;
        return job.load(handle(), jobPath.c_str()) ? 1 : 0;
    }
    if (extension.equalsNoCase(".BIF")) {
        openJob(OpenNewJob);
        if (!job.opened)
            return 0;
        // The list names no job of its own: the new job keeps its lock, without which it takes no items.
        const int added = importBifFile(workPath.c_str(), true);
        processName = job.header.process;
        return added > 0 ? 1 : 0;
    }
    return 0;
}

void MainFrame::closeImportedJob()
{
    if (job.opened) {
        const bool wasOpening = openingJob;
        openingJob = true;
        if (!closeJob(0, 1, 1)) {
            // A window that refuses to close must not keep the next drop waiting: the job goes anyway.
            job.reset();
            job.opened = 0;
        }
        openingJob = wasOpening;
    }
    openMode = OpenHotFolder;
    refreshJobWindows(1);
    jobNamed = false;
    actions->addedItems = 0;
    updateTitle();
}
