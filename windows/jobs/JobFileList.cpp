#include "windows/jobs/JobFileList.h"

#include "controls/FolderWatcher.h"
#include "controls/ProgressBox.h"
#include "controls/PropertySheet.h"
#include "database/FilterTerm.h"
#include "database/ReportField.h"
#include "database/SelectionDialog.h"
#include "exchange/processes/JobListSettings.h"
#include "foundation/DateTime.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "framework/GdiObject.h"
#include "framework/ImageList.h"
#include "framework/Menu.h"
#include "framework/ShellItemList.h"
#include "framework/User.h"
#include "jobs/Job.h"
#include "windows/jobs/DetailListView.h"

#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

enum : int {
    FileListTextColumnsTitle = 10408,
    FileListTextColumnsPage = 2019,
    FileListTextDefaults = 1604,
    FileListTextUnknown = 251,
    FileListTextViewMenu = 285,
    FileListTextSortMenu = 286,
    FileListTextSnapToGrid = 287,
    FileListTextLargeIcons = 1986,
    FileListTextSmallIcons = 1987,
    FileListTextList = 1988,
    FileListTextDetails = 284,
    FileListTextAutoArrange = 1406,
    FileListTextRefresh = 773,
    FileListTextCut = 1621,
    FileListTextCopy = 2687,
    FileListTextPaste = 1169,
    FileListTextSortBy = 2322,
    FileListTextOpen = 1741,
    FileListTextUnlock = 4083,
    FileListTextSaveAs = 4655,
    FileListTextDelete = 266,
    FileListTextProperties = 264,
    FileListTextColumns = 1772,
    FileListTextListingTitle = 4082,
};

constexpr unsigned ListingBoxDelayMs = 60000;
// Rows a sent message carries: names, and jobs to read.
constexpr int NamesARun = 256;
constexpr int JobsARun = 16;
constexpr int FolderWatcherId = 1;
// The field whose column orders rows by their names as they arrive.
constexpr int NameFieldId = 59;
// The header text that says a job file could not be read.
constexpr int ReferenceFieldId = 13;

const int JobColumnLeft = -1, JobColumnCentre = 0;
const int JobColumns[] = {
    FileListTextColumnsTitle,
    NameFieldId, 100, JobColumnLeft, 1, 2, 60, JobColumnLeft, 1, ReferenceFieldId, 80, JobColumnLeft, 1, 1, 80, JobColumnCentre, 1,
    339, 60, JobColumnLeft, 0, 340, 60, JobColumnLeft, 0, 335, 60, JobColumnLeft, 0, 336, 60, JobColumnLeft, 0, 337, 60, JobColumnLeft, 0, 338, 60, JobColumnLeft, 0, 4, 60, JobColumnLeft, 0,
    15, 60, JobColumnLeft, 0, 388, 60, JobColumnLeft, 0, 459, 60, JobColumnLeft, 0, 439, 60, JobColumnLeft, 0, 449, 60, JobColumnLeft, 0, 450, 60, JobColumnLeft, 0, 457, 60, JobColumnLeft, 0,
    453, 120, JobColumnLeft, 0, 454, 100, JobColumnLeft, 0, 455, 80, JobColumnLeft, 0, 456, 60, JobColumnLeft, 0, 462, 80, JobColumnLeft, 0, 5001, 40, JobColumnCentre, 0, 5002, 80, JobColumnCentre, 0,
    458, 100, JobColumnLeft, 0, 0,
    0,
};

// The file's last write, or no date when it is gone.
DateTime WrittenAt(const char* path)
{
    DateTime when;
    WIN32_FILE_ATTRIBUTE_DATA data{};
    SYSTEMTIME system{};
    if (path && GetFileAttributesExA(path, GetFileExInfoStandard, &data) &&
        FileTimeToSystemTime(&data.ftLastWriteTime, &system))
        FromSystemTime(when, system);
    return when;
}



std::string LowerPath(const String& path)
{
    std::string key(path.c_str());
    for (char& c : key)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

String RecentDocumentsFolder()
{
    char path[MAX_PATH] = {};
    if (SHGetFolderPathA(nullptr, CSIDL_RECENT, nullptr, 0, path) != S_OK)
        return String();
    return JobFolderPath(path);
}

void SplitPatterns(const String& patterns, CursorList<String>& out)
{
    std::string text(patterns.c_str());
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string::npos)
            end = text.size();
        std::string one = text.substr(start, end - start);
        while (!one.empty() && one.front() == ' ')
            one.erase(0, 1);
        if (!one.empty())
            out.insertAt(String(one.c_str()));
        start = end + 1;
    }
}

}  // namespace

// --- what the rows show

String JobFolderPath(const char* path)
{
    String folder(path ? path : "");
    for (int i = 1; i <= folder.length(); ++i)
        if (*folder.at(i) == '\\')
            *folder.at(i) = '/';
    if (!folder.isEmpty() && folder.lastChar() != '/')
        folder.appendChar('/');
    return folder;
}

int JobFileImage(const char* path)
{
    const int kind = JobFileKind(path);
    if (kind == JobFileTemplate)
        return JobImageTemplate;
    const int image = kind == JobFileArchive ? JobImageEstimate : JobImageJob;
    return FileExists(JobFileLockPath(path).c_str()) ? image + 3 : image;
}

String JobFileLockPath(const char* path)
{
    String lock(path ? path : "");
    ChangeExtension(JobFileKind(path) == JobFileArchive ? ".ELK" : ".BXK", lock);
    return lock;
}

const int* JobFileColumns()
{
    return JobColumns;
}

JobFilePatterns JobFilePatternsFor(int jobs, int estimates)
{
    JobFilePatterns patterns;
    if (jobs && estimates) {
        patterns.list.format("*%s; *%s; *%s", ".ESJ", ".BXJ", ".JOT");
        patterns.watch.format("*%s; *%s; *%s; *%s; *%s; *%s", ".ESJ", ".ELK", ".BXJ", ".BXK", ".JOT", ".LNK");
    } else if (estimates) {
        patterns.list.format("*%s; *%s", ".ESJ", ".JOT");
        patterns.watch.format("*%s; *%s; *%s; *%s", ".ESJ", ".ELK", ".JOT", ".LNK");
    } else if (jobs) {
        patterns.list.format("*%s; *%s", ".BXJ", ".JOT");
        patterns.watch.format("*%s; *%s; *%s; *%s", ".BXJ", ".BXK", ".JOT", ".LNK");
    }
    return patterns;
}

// --- the listing worker: it lists names only and hands every row to the list by a sent message.

class JobFileList::Lister {
public:
    Lister(JobFileList* list, CursorList<String> files, int inNameOrder)
        : list(list->handle()), files(std::move(files)), inNameOrder(inNameOrder)
    {
        box = std::make_unique<ProgressBox>(list, this, &Lister::work, ListingBoxDelayMs);
        box->run(0);
    }
    // Deleting the box stops the worker, still delivering what it sends meanwhile.
    ~Lister() { box.reset(); }

    bool running() const { return box && box->workThread() && box->workThread()->isRunning(); }

private:
    void send(int code, int index, int count = 1)
    {
        JobFileListWork work;
        work.code = code;
        work.index = index;
        work.count = count;
        work.paths = &files;
        work.inNameOrder = inNameOrder;
        SendMessageA(list, MsgJobFileRowWork, 0, reinterpret_cast<LPARAM>(&work));
    }

    int work(std::atomic<int>* stop, WorkProgress* progress)
    {
        if (ProgressBox* shown = ProgressBox::of(progress))
            shown->sendTitle(Menu::plainText(DictionaryText(FileListTextListingTitle)).c_str());
        send(3, 0);
        const int total = files.count();
        send(0, total);
        // Names are cheap: they go in long runs, so that the list fills at once; a run out of name order
        // reads its jobs too, so it stays short for Cancel to answer.
        const int insertRun = inNameOrder ? NamesARun : JobsARun;
        int inserted = 0;
        for (int first = 0; first < total && stop->load() == 0; first += insertRun) {
            const int count = std::min(insertRun, total - first);
            send(1, first, count);
            inserted += count;
        }
        if (inNameOrder)
            for (int first = 0; first < inserted && stop->load() == 0; first += JobsARun)
                send(2, first, std::min(JobsARun, inserted - first));
        const bool stopped = stop->load() != 0;
        send(4, stopped ? 1 : 0);
        if (!stopped)
            send(5, 0);
        return stopped ? -1 : 0;
    }

    HWND list;
    CursorList<String> files;   // the worker's own copy
    int inNameOrder;
    std::unique_ptr<ProgressBox> box;
};

// --- the list

JobFileList::JobFileList(Window* dialog, int itemId, JobListSettings* settings)
    : ListView(dialog, itemId), settings(settings)
{
    addHandler(this, &JobFileList::onRowWork, MsgJobFileRowWork);
    applySettings();
}

JobFileList::~JobFileList()
{
    stopListing();
    dropWatcher();
}

void JobFileList::onDestroy()
{
    stopListing();
    storeSettings();
    dropWatcher();
    ListView::onDestroy();
}

bool JobFileList::listing() const
{
    return lister && lister->running();
}

void JobFileList::stopListing()
{
    delete lister;
    lister = nullptr;
}

void JobFileList::setUpImages()
{
    if (imagesReady)
        return;
    if (!largeImageList())
        setLargeImages(new ImageList(IntPoint(32, 32), ILC_COLOR4 | ILC_MASK, 5, 1), true);
    if (!smallImageList())
        setSmallImages(new ImageList(IntPoint(16, 16), ILC_COLOR4 | ILC_MASK, 5, 1), true);
    for (int id : {7027, 7028, 7033, 7030, 7029})
        addIcon(new Icon(ResourceRef(id)), true);
    imagesReady = true;
}

void JobFileList::applySettings()
{
    setUpImages();
    if (!settings)
        return;
    SelectionSet& columns = settings->columns;
    columns.setOwner(JobColumns, CatalogueWidths);
    if (columns.columns.count() == 0)
        columns.rebuild();
    columns.bind();
    int index = 0;
    for (FilterTerm* term : columns.columns) {
        if (!term)
            continue;
        insertColumn(index++, term->listText().c_str(), int(term->width * 100 + 0.5),
                     ColumnFormatForAlignment(term->recordKey()), -1);
    }
    const int kind = settings->viewValues[0];
    if (kind >= 0 && kind <= 3 && kind != viewKind())
        setViewKind(kind);
    if ((settings->viewValues[1] != 0) != autoArranges())
        setAutoArrange(settings->viewValues[1] != 0, true);
    if (settings->viewValues[2] != sortKey())
        resort(settings->viewValues[2]);
}

void JobFileList::storeSettings()
{
    if (!settings)
        return;
    if (handle() && viewStyle() == LVS_REPORT) {
        DynPtrArray<FilterTerm>& terms = settings->columns.columns;
        for (int column = 0; column < columnCount() && column < terms.count(); ++column)
            if (FilterTerm* term = terms.at(column))
                term->width = columnWidth(column) * 0.01;
    }
    settings->viewValues[2] = sortKey();
    if (handle())
        settings->viewValues[0] = viewKind();
    settings->viewValues[1] = autoArranges() ? 1 : 0;
}

int JobFileList::setFolder(const char* newFolder, int newJobs, int newEstimates)
{
    stopListing();
    storeSettings();
    const String folderPath = JobFolderPath(newFolder);
    if (newJobs != jobs || newEstimates != estimates || !folderPath.equalsNoCase(shownFolder.c_str()))
        dropWatcher();
    deleteAllItems(false);
    jobs = newJobs;
    estimates = newEstimates;
    filePatterns = JobFilePatternsFor(jobs, estimates);
    shownFolder = folderPath;
    const String recent = RecentDocumentsFolder();
    recentMode = !recent.isEmpty() && recent.equalsNoCase(shownFolder.c_str()) ? 1 : 0;

    int inNameOrder = 1;
    if (viewStyle() == LVS_REPORT) {
        inNameOrder = 0;
        const int key = sortKey();
        const int column = key > 0 ? key - 1 : key < 0 ? ~key : -1;
        if (settings && column >= 0) {
            FilterTerm* term = settings->columns.columns.at(column);
            int first59 = -1;
            for (int i = 0; i < settings->columns.columns.count() && first59 < 0; ++i)
                if (FilterTerm* t = settings->columns.columns.at(i); t && t->fieldId == NameFieldId)
                    first59 = i;
            inNameOrder = term && column == first59 ? 1 : 0;
        }
    }
    CursorList<String> files;
    collectFiles(files);
    lister = new Lister(this, std::move(files), inNameOrder);
    return 1;
}

void JobFileList::collectFiles(CursorList<String>& out) const
{
    if (recentMode) {
        if (recentFiles)
            for (const String* path : *recentFiles)
                if (path && FileExists(path->c_str()))
                    out.insertAt(*path);
        return;
    }
    CursorList<String> patterns;
    SplitPatterns(filePatterns.list, patterns);
    CursorList<String> names;
    for (int i = 0; i < patterns.count(); ++i)
        ListFolder(shownFolder.c_str(), patterns.at(i).c_str(), ListFiles, names);
    for (int i = 0; i < names.count(); ++i)
        out.insertAt(shownFolder.plus(names.at(i).c_str()));
}

JobFileItem* JobFileList::rowAt(int displayIndex)
{
    return static_cast<JobFileItem*>(itemAt(displayIndex));
}

int JobFileList::insertRow(const char* path, int inNameOrder)
{
    auto* row = new JobFileItem(this, path);
    row->image = rowImage(path);
    int position = -1;
    const int key = sortKey();
    if (inNameOrder && key != 0) {
        // The rows stand in name order: the new one goes before the first that follows it (after its
        // equals), found by halving.
        int low = 0, high = itemCount();
        while (low < high) {
            const int middle = low + (high - low) / 2;
            const ListViewItem* other = itemAt(middle);
            const int order = other ? row->text.compareNatural(other->text.c_str(), true) : 0;
            if ((key > 0 && order < 0) || (key < 0 && order > 0))
                high = middle;
            else
                low = middle + 1;
        }
        if (low < itemCount())
            position = low;
    }
    return insertItem(row, position);
}

void JobFileList::readLockNames()
{
    lockNames.clear();
    if (recentMode || shownFolder.isEmpty())
        return;
    CursorList<String> names;
    for (const char* pattern : {"*.BXK", "*.ELK"})
        ListFolder(shownFolder.c_str(), pattern, ListFiles, names);
    for (const String& name : names)
        lockNames.insert(LowerPath(name));
}

int JobFileList::rowImage(const char* path) const
{
    // Recent files lie in many folders: each is asked for itself.
    if (recentMode)
        return JobFileImage(path);
    const int kind = JobFileKind(path);
    if (kind == JobFileTemplate)
        return JobImageTemplate;
    const int image = kind == JobFileArchive ? JobImageEstimate : JobImageJob;
    return lockNames.count(LowerPath(FileNamePart(JobFileLockPath(path).c_str(), false))) ? image + 3 : image;
}

void JobFileList::loadRow(int displayIndex)
{
    JobFileItem* row = rowAt(displayIndex);
    if (!row)
        return;
    const DateTime written = WrittenAt(row->path.c_str());
    if (!written.isValid())
        return;
    if (!row->job || !(written == row->date)) {
        if (row->job)
            row->job->reset();
        else
            row->job = new Job();
        row->job->setLockingEnabled(0);
        ++reads;
        if (!row->job->openView(handle(), row->path.c_str(), ArchiveIgnoreAll, false)) {
            // The row stays, named from its file, and says it could not be read; nothing is written back.
            row->job->reset();
            row->job->setFileName(row->path.c_str());
            String name = FileNamePart(row->path.c_str(), false);
            if (const int dot = name.findChar('.', name.length(), -1); dot > 0)
                name.dropRight(name.length() - dot + 1);
            row->job->header.name = name;
            row->job->header.reference.format("*%s*", DictionaryText(FileListTextUnknown));
        }
        row->date = written;
    }
    if (settings) {
        settings->columns.context.reset(row->job);
        int column = 0;
        for (FilterTerm* term : settings->columns.columns)
            if (term)
                setItemTextF(displayIndex, column++, "%s", term->cellText(-1).c_str());
        settings->columns.context.reset(nullptr);
    }
}

void JobFileList::setRowImage(int displayIndex)
{
    JobFileItem* row = rowAt(displayIndex);
    if (!row)
        return;
    const int image = rowImage(row->path.c_str());
    if (image != itemImage(displayIndex)) {
        row->image = image;
        setItemImage(displayIndex, image);
    }
}

int JobFileList::onRowWork(WindowMessage& m)
{
    auto* work = reinterpret_cast<JobFileListWork*>(m.lParam);
    if (!work)
        return 0;
    switch (work->code) {
    case 0: readLockNames(); break;   // rows come run by run: nothing to reserve
    case 1:
        // One paint after the run, not one per row.
        SendMessageA(handle(), WM_SETREDRAW, FALSE, 0);
        for (int i = work->index; work->paths && i < work->index + work->count && i < work->paths->count(); ++i) {
            const int d = insertRow(work->paths->at(i).c_str(), work->inNameOrder);
            if (!work->inNameOrder && d >= 0) {
                // Rows out of name order are appended: the indexes of the run's earlier rows hold.
                loadRow(d);
                setRowImage(d);
            }
        }
        if (!work->inNameOrder && sortKey() != 0)
            resort(sortKey());
        SendMessageA(handle(), WM_SETREDRAW, TRUE, 0);
        invalidate();
        break;
    case 2:
        SendMessageA(handle(), WM_SETREDRAW, FALSE, 0);
        for (int d = work->index; d < work->index + work->count; ++d) {
            loadRow(d);
            setRowImage(d);
        }
        SendMessageA(handle(), WM_SETREDRAW, TRUE, 0);
        invalidate();
        break;
    case 3: SetCursor(LoadCursor(nullptr, IDC_APPSTARTING)); break;
    case 4:
        if (work->index)
            deleteAllItems(false);
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
        break;
    case 5:
        startWatcher();
        if (selectedCount() == 0 && itemCount() > 0)
            selectOnly(itemIndex(0), true);
        break;
    default: break;
    }
    return 1;
}

void JobFileList::startWatcher()
{
    if (filePatterns.watch.isEmpty() || recentMode) {
        dropWatcher();
        return;
    }
    if (folderWatcher) {
        folderWatcher->setFolder(shownFolder.c_str(), filePatterns.watch.c_str(), false);
        return;
    }
    folderWatcher = new FolderWatcher(this, shownFolder.c_str(), filePatterns.watch.c_str(), FolderWatcherId, false);
    folderWatcher->setChangeHandler(this, &JobFileList::onFolderChanged);
    folderWatcher->thread().start();
}

void JobFileList::dropWatcher()
{
    delete folderWatcher;
    folderWatcher = nullptr;
}

int JobFileList::onFolderChanged(WindowMessage&)
{
    refresh(0);
    return 1;
}

void JobFileList::refresh(int full)
{
    if (full) {
        setFolder(shownFolder.c_str(), jobs, estimates);
        return;
    }
    if (listing())
        return;
    beginWait();
    readLockNames();
    CursorList<String> files;
    collectFiles(files);
    std::vector<bool> done(size_t(files.count()), false);
    // The files by their paths once, compared as paths are (case ignored).
    std::unordered_map<std::string, int> byPath;
    for (int i = 0; i < files.count(); ++i)
        byPath.emplace(LowerPath(files.at(i)), i);
    for (int d = itemCount() - 1; d >= 0; --d) {
        JobFileItem* row = rowAt(d);
        const auto found = row ? byPath.find(LowerPath(row->path)) : byPath.end();
        if (found == byPath.end()) {
            deleteItem(d);
            continue;
        }
        done[size_t(found->second)] = true;
        loadRow(d);
        setRowImage(d);
    }
    for (int i = 0; i < files.count(); ++i)
        if (!done[size_t(i)]) {
            const int d = insertRow(files.at(i).c_str(), 0);
            loadRow(d);
            setRowImage(d);
        }
    if (sortKey() != 0)
        resort(sortKey());
    endWait();
}

String JobFileList::selectedPath(int i)
{
    const CursorList<int>& chosen = selectedPositions();
    if (i < 0 || i >= chosen.count())
        return String();
    const auto* row = static_cast<const JobFileItem*>(itemArray().at(const_cast<CursorList<int>&>(chosen).at(i)));
    return row ? row->path : String();
}

int JobFileList::selectedPaths(CursorList<String>& out)
{
    const int count = selectedCount();
    for (int i = 0; i < count; ++i)
        out.insertAt(selectedPath(i));
    return count;
}

int JobFileList::selectPath(const char* path)
{
    for (int d = 0; d < itemCount(); ++d)
        if (JobFileItem* row = rowAt(d); row && row->path.equalsNoCase(path)) {
            selectOnly(itemIndex(d), true);
            return 1;
        }
    return 0;
}

void JobFileList::chooseColumns()
{
    if (!settings)
        return;
    storeSettings();
    PropertySheet sheet(this, DictionaryText(FileListTextColumnsTitle), PSH_NOAPPLYNOW, false);
    sheet.setInitialSize(IntPair(246, 148));
    sheet.setMinTrackSize(IntPair(128, 132));
    sheet.setExtraButton(DictionaryText(FileListTextDefaults));
    auto* page = new SelectionDialog(&sheet, settings->columns, DictionaryText(FileListTextColumnsPage));
    sheet.addPage(page);
    sheet.run(1);
    if (!sheet.allAccepted())
        return;
    if (page->changed()) {
        deleteAllItems(false);
        while (columnCount() > 0)
            deleteColumn(columnCount() - 1);
        applySettings();
        refresh(1);
        return;
    }
    settings->columns.bind();
    int column = 0;
    for (FilterTerm* term : settings->columns.columns)
        if (term) {
            setColumn(column, term->listText().c_str(), int(term->width * 100 + 0.5),
                      ColumnFormatForAlignment(term->recordKey()));
            ++column;
        }
    for (int d = 0; d < itemCount(); ++d)
        loadRow(d);
}

String JobFileList::sortEntryText(int column)
{
    String text;
    text.format("%s %s", DictionaryText(FileListTextSortBy), MenuTextLiteral(columnText(column).c_str()).c_str());
    return text;
}

bool JobFileList::runCommand(int id)
{
    switch (id) {
    case CmdJobLargeIcons:
    case CmdJobSmallIcons:
    case CmdJobListView:
    case CmdJobDetails:
        storeSettings();
        setViewKind(id - CmdJobLargeIcons);
        return true;
    case CmdJobAutoArrange: setAutoArrange(!autoArranges(), true); return true;
    case CmdJobSnapToGrid: snapToGrid(); return true;
    case CmdJobRefresh: refresh(0); return true;
    case CmdJobCut:
    case CmdJobCopy:
        clipboard.clear();
        selectedPaths(clipboard);
        clipboardMode = id == CmdJobCut ? 1 : 0;
        return true;
    case CmdJobPaste: {
        if (clipboard.isEmpty() || recentMode)
            return true;
        ShellItemList shell;
        if (shell.transferItems(this, clipboard, shownFolder.c_str(), clipboardMode, 0, "") > 0)
            refresh(0);
        return true;
    }
    default: break;
    }
    if (id >= CmdJobSortFirst && id < CmdJobSortFirst + JobSortEntries && id - CmdJobSortFirst < columnCount()) {
        sortItems(id - CmdJobSortFirst, false, true);
        return true;
    }
    return false;
}

int JobFileList::onCommand(WindowMessage& m)
{
    if (runCommand(int(LOWORD(m.wParam))))
        return 1;
    // The job window carries out the commands on the files themselves.
    if (Window* dialog = parent(); dialog && dialog->handle()) {
        SendMessageA(dialog->handle(), WM_COMMAND, m.wParam, 0);
        return 1;
    }
    return ListView::onCommand(m);
}

void JobFileList::onDeleteKey()
{
    if (Window* dialog = parent(); dialog && dialog->handle())
        SendMessageA(dialog->handle(), WM_COMMAND, MAKEWPARAM(CmdJobDelete, 0), 0);
}

bool JobFileList::anyLockedSelected()
{
    const int count = selectedCount();
    for (int i = 0; i < count; ++i)
        if (FileExists(JobFileLockPath(selectedPath(i).c_str()).c_str()))
            return true;
    return false;
}

bool JobFileList::fillItemContextMenu(Menu& menu)
{
    if (selectedCount() == 0)
        return false;
    const bool mayBreak = TheUser().hasRights(JobRightBreakLocks);
    menu.appendText(DictionaryText(FileListTextOpen), CmdJobOpen);
    menu.setDefault(CmdJobOpen);
    menu.appendSeparator();
    if (mayBreak) {
        menu.appendText(DictionaryText(FileListTextUnlock), CmdJobBreakLock);
        menu.appendSeparator();
    }
    menu.appendText(DictionaryText(FileListTextCut), CmdJobCut);
    menu.appendText(DictionaryText(FileListTextCopy), CmdJobCopy);
    menu.appendSeparator();
    menu.appendText(DictionaryText(FileListTextSaveAs), CmdJobSaveAs);
    menu.appendSeparator();
    menu.appendText(DictionaryText(FileListTextDelete), CmdJobDelete);
    menu.appendSeparator();
    menu.appendText(DictionaryText(FileListTextProperties), CmdJobProperties);
    if (mayBreak) {
        const bool locked = anyLockedSelected();
        if (!locked)
            menu.enable(CmdJobBreakLock, false);
        if (locked) {
            menu.enable(CmdJobCut, false);
            menu.enable(CmdJobDelete, false);
        }
    }
    if (recentMode) {
        menu.enable(CmdJobCut, false);
        menu.enable(CmdJobDelete, false);
    }
    if (selectedCount() != 1)
        for (int id : {CmdJobProperties, CmdJobSaveAs, CmdJobOpen})
            menu.enable(id, false);
    return true;
}

bool JobFileList::fillBackgroundContextMenu(Menu& menu)
{
    auto* views = Menu::constructPopup(0, this);
    views->appendText(DictionaryText(FileListTextLargeIcons), CmdJobLargeIcons);
    views->appendText(DictionaryText(FileListTextSmallIcons), CmdJobSmallIcons);
    views->appendText(DictionaryText(FileListTextList), CmdJobListView);
    views->appendText(DictionaryText(FileListTextDetails), CmdJobDetails);
    const int kind = viewKind();
    if (kind >= 0 && kind <= 3)
        views->check(CmdJobLargeIcons + kind, true);
    menu.appendSubmenu(views, DictionaryText(FileListTextViewMenu));
    auto* sorts = Menu::constructPopup(0, this);
    for (int column = 0; column < columnCount() && column < JobSortEntries; ++column)
        sorts->appendText(sortEntryText(column).c_str(), CmdJobSortFirst + column);
    sorts->appendSeparator();
    sorts->appendText(DictionaryText(FileListTextAutoArrange), CmdJobAutoArrange);
    sorts->check(CmdJobAutoArrange, autoArranges());
    menu.appendSubmenu(sorts, DictionaryText(FileListTextSortMenu));
    menu.appendText(DictionaryText(FileListTextSnapToGrid), CmdJobSnapToGrid);
    menu.appendSeparator();
    menu.appendText(DictionaryText(FileListTextPaste), CmdJobPaste);
    if (clipboard.isEmpty() || recentMode)
        menu.enable(CmdJobPaste, false);
    menu.appendSeparator();
    menu.appendText(DictionaryText(FileListTextRefresh), CmdJobRefresh);
    menu.appendSeparator();
    menu.appendText(DictionaryText(FileListTextColumns), CmdJobColumns);
    return true;
}

int JobFileList::compareItems(const ListViewItem& a, const ListViewItem& b, int column)
{
    const auto& x = static_cast<const JobFileItem&>(a);
    const auto& y = static_cast<const JobFileItem&>(b);
    FilterTerm* term = settings ? settings->columns.columns.at(column) : nullptr;
    if (!term || !x.job || !y.job)
        return 0;
    RecordContext& context = settings->columns.context;
    ReportField* field = term->table();
    int order = 0;
    if (field && field->isNumeric()) {
        context.reset(x.job);
        const double u = term->value(-1);
        context.reset(y.job);
        const double v = term->value(-1);
        order = u < v ? -1 : u > v ? 1 : 0;
    } else {
        context.reset(x.job);
        const String u = term->cellText(-1);
        context.reset(y.job);
        const String v = term->cellText(-1);
        order = u.compareNatural(v.c_str(), true);
    }
    context.reset(nullptr);
    return order;
}
