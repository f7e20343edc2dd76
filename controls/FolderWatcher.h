#pragma once
// Watchers that notice changes in the file system by polling on a worker thread, without the platform's
// change notifications: FolderWatcher (a folder's listing, optionally with its sub-folders, changed),
// FileWatcher (each file that has settled in a folder, one by one: the hot folder's engine) and
// ShellFolderWatcher (shell folders' time stamps and numbers of sub-folders). Each is a hidden zero-size
// child panel of its owner; the worker never touches the owner, it posts or sends to the watcher's own
// window, where the owner's handler runs on the user-interface thread.

#include "controls/Panel.h"
#include "foundation/DynPtrArray.h"
#include "foundation/File.h"
#include "foundation/String.h"
#include "foundation/Thread.h"
#include "framework/ShellItem.h"
#include "framework/ShellItemList.h"

#include <atomic>

// Program messages of the watchers (to the watcher's window).
enum : unsigned {
    // FolderWatcher: posted, wParam the id, lParam the watcher's window; ShellFolderWatcher: posted, wParam
    // the thread's run number; FileWatcher: sent, wParam the id, lParam the file's full path (valid during
    // the call).
    MsgWatcherChange = 0x8037,
    // FileWatcher: sent every 50 ms while it waits between rounds.
    MsgWatcherWaiting = 0x803E,
};

// One watched folder's listing, compared scan by scan.
class FolderSnapshot {
public:
    // folder is the watched folder; subFolderName empty for the folder itself.
    FolderSnapshot(const char* folder, const char* subFolderName);
    ~FolderSnapshot();
    FolderSnapshot(const FolderSnapshot&) = delete;
    FolderSnapshot& operator=(const FolderSnapshot&) = delete;

    // Empties both listings; the next scan is a first one again.
    void reset();
    // Lists the folder by each pattern (a 1 ms pause per hundred entries, ending early when stop is set) and answers
    // 1 when the listing differs from the previous scan's; the first scan and a missing folder answer 0.
    int rescan(const std::atomic<int>* stop, const DynPtrArray<String>& patterns, bool reset);
    const String& subFolderName() const { return subFolder; }
    const String& folderName() const { return folder.name; }

private:
    bool first = true;
    String subFolder;
    File folder;   // with a trailing '/'
    DynPtrArray<ShellItem> listings[2];   // owning: the current and the previous scan
    int currentListing = 0;
};

// What the three watchers share: the hidden panel, the thread and the coalesced change notice.
class Watcher : public Panel {
public:
    ~Watcher() override;

    // The owner starts the watching with thread().start(); a watcher is made stopped.
    Thread& thread() { return worker; }
    // Registers the owner's handler for MsgWatcherChange on the watcher's window.
    template <class T, class U> int setChangeHandler(T* target, int (U::*handler)(WindowMessage&))
    {
        int added = addHandler(target, handler, MsgWatcherChange);
        // The notice's own bookkeeping must run before any owner's handler, which may answer nonzero.
        removeHandler(this, &Watcher::onNoticeArrived, MsgWatcherChange);
        addHandler(this, &Watcher::onNoticeArrived, MsgWatcherChange);
        return added;
    }

    // Stops a running worker while its owner changes what is watched or works on what it shows; answers
    // whether it ran, for resumeIf.
    bool pause();
    void resumeIf(bool wasRunning);

protected:
    Watcher(Window* owner, bool comFlag);
    // The polling loop, on the worker; returns when stop is set (or at once when there is nothing to watch).
    virtual void watch(const std::atomic<int>* stop) = 0;
    // Every derived destructor stops the worker first: the loop reads the derived watcher's fields.
    void stopWatching() { worker.stop(false); }
    // Posts MsgWatcherChange unless one is still waiting to be handled: changes before the owner has
    // handled the last notice give no second one.
    void postChange(WPARAM wParam);
    // Sleeps n times 10 ms, ending early when stop is set; answers whether it was set.
    static bool pauseTicks(int n, const std::atomic<int>* stop);
    static void splitPatterns(const char* patterns, DynPtrArray<String>& into);

private:
    class WatchThread : public Thread {
    public:
        WatchThread(Watcher& watcher, bool comFlag) : Thread(comFlag), watcher(watcher) {}
        void run() override { watcher.watch(stopFlagAddress()); }

    private:
        Watcher& watcher;
    };
    int onNoticeArrived(WindowMessage& m);

    WatchThread worker;
    std::atomic<bool> noticeWaiting{false};
};

class FolderWatcher : public Watcher {
public:
    // patterns: ";"-separated wildcards such as "*.itm;*.bmp"; with subFolders the first level of
    // sub-folders is watched too.
    FolderWatcher(Window* owner, const char* folder, const char* patterns, int id, bool subFolders);
    ~FolderWatcher() override;

    // Null folder or patterns keep the current ones; a running watcher is stopped and started again.
    void setFolder(const char* folder, const char* patterns, bool subFolders);
    int id() const { return watcherId; }
    // Rounds of scans since the folder was last set: the first is what later ones compare with, so a change
    // is told only when it comes after that round.
    int roundsDone() const { return rounds.load(); }

protected:
    void watch(const std::atomic<int>* stop) override;

private:
    std::atomic<int> rounds{0};
    File watched;
    DynPtrArray<String> patterns;   // owning
    int watcherId;
    bool withSubFolders = false;
};

class FileWatcher : public Watcher {
public:
    FileWatcher(Window* owner, const char* folder, const char* patterns, int id);
    ~FileWatcher() override;

    // A null folder or pattern text leaves that part empty, so that the next run ends at once.
    void setFolder(const char* folder, const char* patterns);
    template <class T, class U> int setWaitHandler(T* target, int (U::*handler)(WindowMessage&))
    {
        return addHandler(target, handler, MsgWatcherWaiting);
    }
    template <class T, class U> int removeWaitHandler(T* target, int (U::*handler)(WindowMessage&))
    {
        return removeHandler(target, handler, MsgWatcherWaiting);
    }
    int id() const { return watcherId; }

protected:
    void watch(const std::atomic<int>* stop) override;

private:
    // A file another program may still be writing is left for a later round: it is reported once its size
    // and time held still from one round to the next and it opens without another writer.
    // before is the last round's entry of that name, none when it was not there.
    static bool heldStill(const String& path, const ShellItem& now, const ShellItem* before);

    int watcherId;
    File watched;                   // with a trailing '/'
    DynPtrArray<String> patterns;   // owning
};

class ShellFolderWatcher : public Watcher {
public:
    // items: absolute item-id lists, copied in; with contents the number of sub-folders counts too.
    ShellFolderWatcher(Window* owner, const DynPtrArray<_ITEMIDLIST>* items, bool contents);
    ~ShellFolderWatcher() override;

    void setItems(const DynPtrArray<_ITEMIDLIST>* items, bool contents);
    int addItem(ConstPidl item, bool unique);
    int removeItem(ConstPidl item);
    void clearItems();
    int itemCount() const { return items.count(); }

protected:
    void watch(const std::atomic<int>* stop) override;

private:
    void freeItems();
    int findItem(ConstPidl item);
    // The number of file-system sub-folders of a folder item.
    int subFolderCount(ConstPidl item);

    ShellItemList shell;             // the shell services, from the desktop
    DynPtrArray<_ITEMIDLIST> items;  // owned, freed through the shell
    bool withContents = false;
};
