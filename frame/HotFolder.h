#pragma once
// The hot folder's files: PROCESS/ in the MAIN folder with PENDING/ (where other systems drop jobs), WORK/
// (the one file being processed) and COMPLETE/ (every drop ends there, with its log when something was
// said). One program at a time watches it: the watcher holds an exclusive lock file in PROCESS/, which
// the system drops with the program, so a crash never leaves the folder locked. A drop that a crash left
// in WORK/ is filed in COMPLETE/ at the next watch start, its log saying the run did not finish.
//
// What happens to a drop inside the job (import, process, save, close) is the frame's
// (MainFrameHotFolder.cpp); this is only where the files go.

#include "foundation/File.h"
#include "foundation/String.h"

class HotFolder {
public:
    // mainFolder: the installation's MAIN folder, with or without its closing '/'.
    explicit HotFolder(const char* mainFolder);
    ~HotFolder();
    HotFolder(const HotFolder&) = delete;
    HotFolder& operator=(const HotFolder&) = delete;

    // The folders, each with its closing '/'.
    const String& processFolder() const { return process; }
    const String& pendingFolder() const { return pending; }
    const String& workFolder() const { return work; }
    const String& completeFolder() const { return complete; }

    // PROCESS/ exists: the hot folder is switched on by creating it.
    bool isSwitchedOn() const;
    // PENDING/, WORK/ and COMPLETE/ made where missing; false names the folder that could not be made.
    bool makeFolders(String& failedFolder) const;

    // The exclusive watch lock "WATCH.LCK" in PROCESS/, holding who watches. false when another program
    // holds it; holder then says who (as far as the lock file tells).
    bool takeWatchLock(String& holder);
    void releaseWatchLock();
    bool holdsWatchLock() const { return lockHandle != nullptr; }

    // The drops left in WORK/ by a run that never ended, each moved to COMPLETE/ with its log, to which
    // the note is appended (a log is made when there was none). Answers how many drops were filed.
    int fileLeftovers(const char* note) const;

    // The four paths of one drop, from its name.
    String workPath(const char* name) const { return work.plus(name); }
    String completePath(const char* name) const { return complete.plus(name); }
    static String logPathOf(const String& path);

    // Moves a file, replacing one of the same name at the target; false leaves the source in place.
    static bool moveReplacing(const String& from, const String& to);

    static constexpr const char* Patterns = "*.TXT; *.MJP; *.BIF";
    static constexpr const char* LockName = "WATCH.LCK";

private:
    String process;
    String pending;
    String work;
    String complete;
    void* lockHandle = nullptr;   // the open lock file, null while not watching
};

// A drop's log: written as the run goes, so that a crash leaves what was said so far in WORK/. Nothing
// written leaves no file.
class HotFolderLog {
public:
    // append keeps what a log of that name holds already.
    HotFolderLog(const String& path, bool append);
    ~HotFolderLog();
    HotFolderLog(const HotFolderLog&) = delete;
    HotFolderLog& operator=(const HotFolderLog&) = delete;

    bool isOpen() const { return file.isOpen(); }
    // Appends the text, with a line end when it has none, and makes it reach the disk at once.
    void add(const String& text);
    bool hasText() const { return written; }
    // Closes the file; an empty log is deleted. Answers whether a log file remains.
    bool finish();

private:
    File file;
    bool written = false;
};
