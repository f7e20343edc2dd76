#pragma once
// Carries renamed table records into stored files: the item files of the catalogue folders (with their
// collection folders) and the job files of the projects folder. Only a changed file is written, under its
// lock (the archive writes a temporary and moves the finished file in); an item file is read first
// without one, since most name no renamed record, and read again under it only when it has changed since.
// The changed item files of a folder take their locks some at a time. A file that another user holds is
// left alone and remembered; one that cannot be read or written is passed over.
// Estimates are not job files here: they keep the names they were priced with.

#include "foundation/String.h"

#include <functional>
#include <vector>

class FolderLocks;
class JobItem;
class RenameSet;

// Whether the renames concern job files at all: only material renames do not (jobs keep materials of
// their own).
bool RenamesReachJobs(const RenameSet& renames);

// The renames of specification, timings and supplier applied to a job item's names that no longer
// resolve in the current database; true when any of them changed.
bool ApplyRenames(JobItem& item, const RenameSet& renames);

class RenamePropagation {
public:
    explicit RenamePropagation(const RenameSet& renames) : renames(renames) {}

    // Recursive: the folder's item files, then its collection folders.
    void updateItemFolder(const char* folder);
    // Recursive: the folder's job files, then every sub-folder.
    void updateJobFolder(const char* folder);

    // Told each file's path before it is looked at.
    std::function<void(const char* path)> onFile;

    int itemFilesWritten = 0;
    int jobFilesWritten = 0;
    std::vector<String> lockedItemFiles;   // held by another user: not touched
    int lockedJobFiles = 0;

private:
    struct PendingItem;
    // The most item files that wait for their locks at once: a walk that ends in the middle leaves no more.
    static constexpr size_t LocksAtOnce = 32;

    // Whether the item file reads and names a renamed record (the item then has the new names).
    bool readItem(const String& path, JobItem& item) const;
    // lockListed: the folder's listing showed the item's edit lock. A file to write joins pending.
    void readItemFile(const String& path, bool lockListed, std::vector<PendingItem>& pending);
    // Takes the pending files' locks, writes the ones it holds and lets their locks go.
    void writeItemFiles(FolderLocks& folderLocks, std::vector<PendingItem>& pending);
    void updateJobFile(const String& path);

    const RenameSet& renames;
};
