#include "controls/FolderWatcher.h"

#include "framework/LayoutRule.h"

#include <windows.h>
#include <shlobj.h>

#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace {

bool SameEntry(const ShellItem& a, const ShellItem& b)
{
    return a.written.value() == b.written.value() && a.attributes == b.attributes && a.fullSize() == b.fullSize() &&
           std::strcmp(a.fileName, b.fileName) == 0;
}

bool Stopped(const std::atomic<int>* stop)
{
    return stop && stop->load();
}

// The scans pause after the first entry and then once every this many: a pause per entry keeps the
// processor idle but makes a scan of a folder of thousands of files last many seconds, so a new file
// would be noticed long after the round it arrived in.
constexpr int EntriesPerPause = 100;

}  // namespace

// ---------------------------------------------------------------- FolderSnapshot

FolderSnapshot::FolderSnapshot(const char* watchedFolder, const char* subFolderName)
    : subFolder(subFolderName), folder(watchedFolder)
{
    folder.asFolder();
    if (!subFolder.isEmpty()) {
        folder.name.appendString(subFolder);
        folder.asFolder();
    }
}

FolderSnapshot::~FolderSnapshot()
{
    for (DynPtrArray<ShellItem>& listing : listings)
        listing.deleteAllObjects();
}

void FolderSnapshot::reset()
{
    for (DynPtrArray<ShellItem>& listing : listings)
        listing.deleteAllObjects();
    first = true;
}

int FolderSnapshot::rescan(const std::atomic<int>* stop, const DynPtrArray<String>& patterns, bool resetFirst)
{
    if (resetFirst)
        reset();
    if (!folder.isFolder())
        return 0;
    DynPtrArray<ShellItem>& current = listings[currentListing];
    const DynPtrArray<ShellItem>& previous = listings[1 - currentListing];
    current.deleteAllObjects();
    bool differs = false;
    for (const String* pattern : patterns) {
        ListFolder(folder.name.plusString(*pattern).c_str(), [&](const ShellItem& entry) {
            if (Stopped(stop))
                return false;
            const ShellItem* before = previous.at(current.count());
            if (!before || !SameEntry(*before, entry))
                differs = true;
            current.insertAt(new ShellItem(entry));
            if ((current.count() - 1) % EntriesPerPause == 0)
                Sleep(1);   // watching must cost little processor time
            return true;
        });
    }
    const bool firstScan = first;
    const bool countChanged = current.count() != previous.count();
    currentListing = 1 - currentListing;
    first = false;
    if (firstScan)
        return 0;
    return countChanged || differs ? 1 : 0;
}

// ---------------------------------------------------------------- Watcher

Watcher::Watcher(Window* owner, bool comFlag)
    : Panel(owner, LayoutRule::constructWithRect(IntRect(0, 0, 0, 0)), WS_CHILD, 0), worker(*this, comFlag)
{
    addHandler(this, &Watcher::onNoticeArrived, MsgWatcherChange);
}

Watcher::~Watcher()
{
    worker.stop(false);
}

bool Watcher::pause()
{
    const bool running = worker.isRunning();
    if (running)
        worker.stop(false);
    return running;
}

void Watcher::resumeIf(bool wasRunning)
{
    if (wasRunning)
        worker.start();
}

void Watcher::postChange(WPARAM wParam)
{
    HWND window = handle();
    if (!window || noticeWaiting.exchange(true))
        return;
    if (!PostMessageA(window, MsgWatcherChange, wParam, reinterpret_cast<LPARAM>(window)))
        noticeWaiting = false;
}

int Watcher::onNoticeArrived(WindowMessage&)
{
    noticeWaiting = false;
    return 0;
}

bool Watcher::pauseTicks(int n, const std::atomic<int>* stop)
{
    for (int i = 0; i < n; ++i) {
        if (Stopped(stop))
            return true;
        Sleep(10);
    }
    return Stopped(stop);
}

void Watcher::splitPatterns(const char* text, DynPtrArray<String>& into)
{
    into.deleteAllObjects();
    String rest(text);
    while (!rest.isEmpty()) {
        String piece = rest.takeField(';');
        piece.trim(0);
        if (!piece.isEmpty())
            into.insertAt(new String(piece));
    }
}

// ---------------------------------------------------------------- FolderWatcher

FolderWatcher::FolderWatcher(Window* owner, const char* folder, const char* patternText, int id, bool subFolders)
    : Watcher(owner, false), watcherId(id)
{
    setFolder(folder, patternText, subFolders);
}

FolderWatcher::~FolderWatcher()
{
    stopWatching();
    patterns.deleteAllObjects();
}

void FolderWatcher::setFolder(const char* folder, const char* patternText, bool subFolders)
{
    const bool wasRunning = pause();
    rounds = 0;
    if (folder)
        watched.setName(folder);
    withSubFolders = subFolders;
    if (patternText)
        splitPatterns(patternText, patterns);
    resumeIf(wasRunning);
}

void FolderWatcher::watch(const std::atomic<int>* stop)
{
    if (!watched.isFolder())
        return;
    FolderSnapshot top(watched.name.c_str(), "");
    DynPtrArray<FolderSnapshot> subSnapshots;   // owning
    bool firstRound = true;
    while (!Stopped(stop)) {
        int changed = top.rescan(stop, patterns, false);
        if (withSubFolders && !changed) {
            DynPtrArray<ShellItem> folders;
            EnumerateFiles(folders, top.folderName().c_str(), "*.*", 0, FILE_ATTRIBUTE_DIRECTORY, 1);
            DynPtrArray<FolderSnapshot> seen(false);
            for (ShellItem* folder : folders) {
                FolderSnapshot* snapshot = nullptr;
                for (FolderSnapshot* s : subSnapshots)
                    if (s->subFolderName().equals(folder->name()))
                        snapshot = s;
                if (!snapshot) {
                    snapshot = subSnapshots.insertAt(new FolderSnapshot(watched.name.c_str(), folder->fileName));
                    if (!firstRound)
                        ++changed;
                }
                seen.insertAt(snapshot);
                changed += snapshot->rescan(stop, patterns, false);
            }
            folders.deleteAllObjects();
            for (int i = subSnapshots.count() - 1; i >= 0; --i) {
                if (seen.indexOf(subSnapshots.at(i)) < 0) {
                    delete subSnapshots.removeAt(i, false);
                    if (!firstRound)
                        ++changed;
                }
            }
        }
        if (changed && !Stopped(stop))
            postChange(WPARAM(watcherId));
        ++rounds;
        pauseTicks(100, stop);
        firstRound = false;
    }
    subSnapshots.deleteAllObjects();
}

// ---------------------------------------------------------------- FileWatcher

FileWatcher::FileWatcher(Window* owner, const char* folder, const char* patternText, int id)
    : Watcher(owner, false), watcherId(id)
{
    setFolder(folder, patternText);
}

FileWatcher::~FileWatcher()
{
    stopWatching();
    patterns.deleteAllObjects();
}

void FileWatcher::setFolder(const char* folder, const char* patternText)
{
    const bool wasRunning = pause();
    splitPatterns(patternText, patterns);
    watched.setName(folder);
    watched.asFolder();
    resumeIf(wasRunning);
}

bool FileWatcher::heldStill(const String& path, const ShellItem& now, const ShellItem* before)
{
    if (!before || before->fullSize() != now.fullSize() || before->written.value() != now.written.value())
        return false;
    // Sharing read access only: the open fails while anyone else holds the file open for writing.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(file);
    return true;
}

void FileWatcher::watch(const std::atomic<int>* stop)
{
    if (watched.name.isEmpty() || !watched.isFolder())
        return;
    DynPtrArray<ShellItem> lastRound;   // owning: what the previous round saw
    // The previous round's entries by name, so that neither collecting nor settling searches a list.
    std::unordered_map<std::string, const ShellItem*> lastByName;
    while (!Stopped(stop)) {
        DynPtrArray<ShellItem> collected;   // owning
        std::unordered_set<std::string> names;
        for (const String* pattern : patterns) {
            ListFolder(watched.name.plusString(*pattern).c_str(), [&](const ShellItem& entry) {
                if (Stopped(stop))
                    return false;
                // Files only: a folder is nothing to import.
                if (entry.isFolder())
                    return true;
                if (!names.insert(entry.fileName).second)
                    return true;
                collected.insertAt(new ShellItem(entry));
                if ((collected.count() - 1) % EntriesPerPause == 0)
                    Sleep(10);
                return true;
            });
        }
        for (const ShellItem* entry : collected) {
            if (Stopped(stop))
                break;
            auto found = lastByName.find(entry->fileName);
            const ShellItem* before = found == lastByName.end() ? nullptr : found->second;
            // Unchanged size and time first: the listing has them, so only a settled file costs a look at
            // the disk.
            if (!before || before->fullSize() != entry->fullSize() || before->written.value() != entry->written.value())
                continue;
            String path = watched.name.plus(entry->fileName);
            if (!FileExists(path.c_str()) || !heldStill(path, *entry, before))
                continue;
            if (HWND window = handle())
                SendMessageA(window, MsgWatcherChange, WPARAM(watcherId), reinterpret_cast<LPARAM>(path.c_str()));
        }
        lastByName.clear();
        lastRound.deleteAllObjects();
        for (ShellItem* entry : collected) {
            lastRound.insertAt(entry);
            lastByName[entry->fileName] = entry;
        }
        collected.setSize(0);
        for (int i = 0; i < 20; ++i) {
            if (pauseTicks(5, stop))
                break;
            if (HWND window = handle())
                SendMessageA(window, MsgWatcherWaiting, 0, 0);
        }
    }
    lastRound.deleteAllObjects();
}

// ---------------------------------------------------------------- ShellFolderWatcher

ShellFolderWatcher::ShellFolderWatcher(Window* owner, const DynPtrArray<_ITEMIDLIST>* initial, bool contents)
    : Watcher(owner, true), items(false)
{
    if (initial)
        setItems(initial, contents);
}

ShellFolderWatcher::~ShellFolderWatcher()
{
    stopWatching();
    freeItems();
}

void ShellFolderWatcher::freeItems()
{
    for (Pidl& item : items)
        shell.freePidl(item);
    items.setSize(0);
}

int ShellFolderWatcher::findItem(ConstPidl item)
{
    const int size = ShellItemList::pidlSize(item);
    for (int i = 0; i < items.count(); ++i)
        if (ShellItemList::pidlSize(items.at(i)) == size && std::memcmp(items.at(i), item, size_t(size)) == 0)
            return i;
    return -1;
}

void ShellFolderWatcher::setItems(const DynPtrArray<_ITEMIDLIST>* given, bool contents)
{
    const bool wasRunning = pause();
    withContents = contents;
    freeItems();
    if (given)
        for (const _ITEMIDLIST* item : *given)
            items.insertAt(shell.copyPidl(item));
    resumeIf(wasRunning);
}

int ShellFolderWatcher::addItem(ConstPidl item, bool unique)
{
    const bool wasRunning = pause();
    if (item && (!unique || findItem(item) < 0))
        items.insertAt(shell.copyPidl(item));
    resumeIf(wasRunning);
    return 1;
}

int ShellFolderWatcher::removeItem(ConstPidl item)
{
    const bool wasRunning = pause();
    int at = item ? findItem(item) : -1;
    if (at >= 0) {
        Pidl gone = items.at(at);
        shell.freePidl(gone);
        items.removeAt(at, false);
    }
    resumeIf(wasRunning);
    return 1;
}

void ShellFolderWatcher::clearItems()
{
    const bool wasRunning = pause();
    freeItems();
    resumeIf(wasRunning);
}

int ShellFolderWatcher::subFolderCount(ConstPidl item)
{
    ShellItemList folder(shell.copyPidl(item));
    IEnumIDList* enumerator = folder.enumerate(nullptr, SHCONTF_FOLDERS);
    int count = 0;
    while (Pidl child = folder.nextItem(enumerator)) {
        const unsigned wanted = SFGAO_FILESYSTEM | SFGAO_FOLDER;
        if (folder.attributes(child, wanted) == wanted)
            ++count;
        folder.freePidl(child);
    }
    folder.endEnumerate(enumerator);
    return count;
}

void ShellFolderWatcher::watch(const std::atomic<int>* stop)
{
    if (items.isEmpty())
        return;
    // Per item: the time and sub-folder count of the previous round (zero at first).
    struct Seen {
        uint64_t written = 0;
        int subFolders = 0;
    };
    DynPtrArray<Seen> previous;   // owning, one per item
    for (int i = 0; i < items.count(); ++i)
        previous.insertAt(new Seen);
    bool firstRound = true;
    while (!Stopped(stop)) {
        bool changed = false;
        for (int i = 0; i < items.count() && !Stopped(stop); ++i) {
            ShellItem entry;
            String path = shell.path(items.at(i));
            if (path.isEmpty() || !entry.find(path.c_str())) {
                // Gone: dropped from the watched set, and that is a change.
                Pidl gone = items.at(i);
                shell.freePidl(gone);
                items.removeAt(i, false);
                delete previous.removeAt(i, false);
                --i;
                changed = true;
                continue;
            }
            Seen now;
            now.written = entry.written.value();
            if (withContents && entry.isFolder())
                now.subFolders = subFolderCount(items.at(i));
            Seen* before = previous.at(i);
            if (before->written != now.written || before->subFolders != now.subFolders)
                changed = true;
            *before = now;
        }
        if (changed && !Stopped(stop) && !firstRound)
            postChange(WPARAM(thread().runNumber()));
        firstRound = false;
        pauseTicks(100, stop);
    }
    previous.deleteAllObjects();
}
