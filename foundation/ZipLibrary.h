#pragma once
// The zip wrapper: loads our zip library bszip.dll by name, binds its entry points, and offers what the
// programs do with archives: make one from queued files, read one, find, select and extract entries,
// with progress and cancelling through a callback. The library's own header
// (platform/bszip/bszip.h) gives the meaning of every int passed on here.

#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

#include <atomic>

// What a zip operation reports its progress to (the progress box implements it); not owned. Called on
// the thread that runs the operation.
class ZipProgress {
public:
    virtual ~ZipProgress() = default;
    virtual void zipProgress(double total, double done) = 0;
    // A status line such as "Compressing 42.0".
    virtual void zipStatus(const char* text) = 0;
};

// Modes of ZipLibrary::open.
enum : int { ZipCreate = 1, ZipReadOnly = 2 };

class ZipLibrary {
public:
    // Loads bszip.dll and binds its entry points; without it every operation answers its failure value.
    ZipLibrary();
    // Unloads the library when the users have not done so.
    ~ZipLibrary();
    ZipLibrary(const ZipLibrary&) = delete;
    ZipLibrary& operator=(const ZipLibrary&) = delete;

    bool isLoaded() const { return module != nullptr; }
    void unload();
    int mode() const { return openMode; }

    // The wrapper answers 1 for success and 0 for failure unless said otherwise.
    // mode ZipCreate makes a new archive at path, ZipReadOnly opens one for reading.
    int open(const char* path, int mode);
    int close();

    // Creating: queues a file under its name inside the archive (option 0), then compresses everything
    // queued in one pass with the progress callback. The programs pass (none, none, 2, 0, -1, none).
    int orderFile(const char* source, const char* entryName, int option);
    int compress(const char* comment, const char* password, int compression, int options, int span,
                 const char* reserved);

    // Entries of an open archive (while creating: the queued files); -1 when the library lacks the count.
    // Byte totals are in KiB.
    int totalFiles();
    int totalBytes();
    // The backup program's name for totalFiles.
    int count() { return totalFiles(); }
    // Files and KiB done by the running operation; the library's answer is passed through.
    int runTimeInfo(int& files, int& kbytes);
    int cancel();

    // The stored file name and folder ('/' separators, ending in '/') of an entry; empty when there is
    // no such entry.
    String entryName(int index);
    String entryFolder(int index);
    // The first entry from index first whose path (folder + name) matches wanted (String::comparePath):
    // with base null only the file name part is compared; otherwise a path without a drive or server
    // root gets base in front. -1 when none matches.
    int find(const char* wanted, const char* base, int first);

    int select(int index, int on);
    int unselectAll();
    // Extraction into folder: the ints are overwrite, 0, keep-folders, 0 (the programs pass 1, 0, 0, 0
    // for one entry and 1, 0, flag, 0 for the selection).
    int extractOne(int index, const char* folder, const char* password, int overwrite, int reserved,
                   int keepFolders, int reserved2);
    int extractSelected(const char* folder, const char* password, int overwrite, int reserved, int keepFolders,
                        int reserved2);

    // Where compress and extract report: the display (may be null), whether it also gets the status
    // line, and a flag whose setting cancels the running operation (may be null).
    void setProgress(ZipProgress* display, int statusText, std::atomic<int>* stop);
    // The library's last failure in words.
    String lastError();

private:
    static void progressCallback();
    void reportProgress();
    int passOn(int result) const { return result == 0 ? 1 : 0; }
    // Forgets the entry paths of the archive that was open.
    void forgetEntries() { entryPaths.deleteAllObjects(); }

    void* module = nullptr;   // HMODULE of bszip.dll
    int openMode = 0;
    ZipProgress* progress = nullptr;      // not owned
    int statusText = 0;
    std::atomic<int>* stopFlag = nullptr; // not owned
    int lastPerMille = -1;
    // Folder + name of each entry of the archive open for reading, made at the first find: a restore looks
    // up every file of its index, and asking the library twice per entry each time would cost the most.
    DynPtrArray<String> entryPaths;   // owning
};
