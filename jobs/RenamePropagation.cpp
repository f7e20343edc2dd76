#include "jobs/RenamePropagation.h"

#include "database/Database.h"
#include "foundation/CursorList.h"
#include "foundation/File.h"
#include "foundation/TemporaryName.h"
#include "framework/MessageBox.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "tables/further/RenameSet.h"
#include "tables/further/SpecTable.h"
#include "tables/materials/MaterialTable.h"
#include "tables/materials/SupplierTable.h"
#include "tables/materials/TimeTable.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <unordered_set>

namespace {

String InFolder(const char* folder, const String& name)
{
    String path(folder ? folder : "");
    if (!path.isEmpty() && path.lastChar() != '/' && path.lastChar() != '\\')
        path.appendChar('/');
    return path.plusString(name);
}

std::vector<String> Entries(const char* folder, const char* pattern, int kinds)
{
    CursorList<String> names;
    ListFolder(folder, pattern, kinds, names);
    std::vector<String> paths;
    for (int i = 0; i < names.count(); ++i)
        paths.push_back(InFolder(folder, names.at(i)));
    return paths;
}

std::string LowerName(const String& path)
{
    std::string name(FileNamePart(path.c_str(), false).c_str());
    for (char& c : name)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

bool HasExtension(const String& path, const char* extension)
{
    return FileExtension(path.c_str()).equalsNoCase(extension);
}

// A file's last write and size, as far as the platform tells them without opening it.
struct FileStamp {
    bool known = false;
    FILETIME written{};
    DWORD sizeHigh = 0, sizeLow = 0;

    bool sameAs(const FileStamp& other) const
    {
        return known && other.known && CompareFileTime(&written, &other.written) == 0 &&
               sizeHigh == other.sizeHigh && sizeLow == other.sizeLow;
    }
};

FileStamp StampOf(const String& path)
{
    FileStamp stamp;
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) {
        stamp.known = true;
        stamp.written = data.ftLastWriteTime;
        stamp.sizeHigh = data.nFileSizeHigh;
        stamp.sizeLow = data.nFileSizeLow;
    }
    return stamp;
}

// An unattended walk: a file that does not read tells nobody, it is simply not rewritten.
class QuietBoxes {
public:
    QuietBoxes() : was(IsUnattended())
    {
        if (!was)
            SetUnattended(true, &told);
    }
    ~QuietBoxes()
    {
        if (!was)
            SetUnattended(false);
    }
    QuietBoxes(const QuietBoxes&) = delete;
    QuietBoxes& operator=(const QuietBoxes&) = delete;

private:
    bool was;
    String told;
};

}  // namespace

bool RenamesReachJobs(const RenameSet& renames)
{
    return renames.hasSupplierRenames() || renames.hasFTimeRenames() || renames.hasETimeRenames() ||
           renames.hasSpecRenames();
}

bool ApplyRenames(JobItem& item, const RenameSet& renames)
{
    Database& database = GetDatabase();
    bool changed = false;
    if (SpecTable* specs = SpecificationsOf(database))
        changed |= renames.translateSpec(item.specificationIndex, item.specificationName, *specs);
    if (TimeTable* times = FabricationTimesOf(database))
        changed |= renames.translateFTime(item.fabricationTimeIndex, item.fabricationTimeName, *times);
    if (TimeTable* times = InstallationTimesOf(database))
        changed |= renames.translateETime(item.erectionTimeIndex, item.erectionTimeName, *times);
    if (SupplierTable* suppliers = SuppliersOf(database))
        changed |= renames.translateSupplier(item.supplierIndex, item.supplierItemIndex, item.supplierItemName,
                                             item.supplierName, *suppliers);
    return changed;
}

// An item file read without its lock that names a renamed record: it waits for its lock with others.
struct RenamePropagation::PendingItem {
    String path;
    FileStamp before;
    std::unique_ptr<JobItem> item;
};

void RenamePropagation::updateItemFolder(const char* folder)
{
    // The folder's edit locks in one listing: asking for each item's missing lock by name reads the whole
    // folder under Wine and on a shared drive, which made the walk grow with the square of the files.
    std::unordered_set<std::string> locks;
    for (const String& path : Entries(folder, "*.LOK", ListFiles))
        locks.insert(LowerName(path));
    {
        // The rewritten files' temporaries are made in a scratch folder, and their locks are taken some at
        // a time by their exact names: a new name in a big folder is the slow step under Wine and on a
        // shared drive.
        SavesThroughScratch scratch(folder);
        FolderLocks folderLocks(folder, ".LOK");
        std::vector<PendingItem> pending;
        for (const String& path : Entries(folder, "*.ITM", ListFiles))
            if (HasExtension(path, ".ITM")) {
                String lockPath(path);
                ChangeExtension(".LOK", lockPath);
                readItemFile(path, locks.count(LowerName(lockPath)) != 0, pending);
                if (pending.size() >= LocksAtOnce)
                    writeItemFiles(folderLocks, pending);
            }
        writeItemFiles(folderLocks, pending);
    }
    for (const String& path : Entries(folder, "*", ListFolders))
        if (HasExtension(path, ".COL") || HasExtension(path, ".CAL"))
            updateItemFolder(path.c_str());
}

void RenamePropagation::updateJobFolder(const char* folder)
{
    for (const String& path : Entries(folder, "*.BXJ", ListFiles))
        if (HasExtension(path, ".BXJ"))
            updateJobFile(path);
    for (const String& path : Entries(folder, "*", ListFolders))
        updateJobFolder(path.c_str());
}

bool RenamePropagation::readItem(const String& path, JobItem& item) const
{
    bool changed = false;
    const int loaded = item.loadFromFile(path.c_str(), 0, 0, true, [this, &changed](Database& records) {
        // The file's own materials take their new names before they are matched with the shop's.
        if (MaterialTable* materials = MaterialsOf(records))
            for (int i = 0; i < materials->materialCount(); ++i)
                if (Material* material = materials->materialSlot(i))
                    changed |= renames.translateMaterial(material->name);
    });
    if (loaded)
        changed |= ApplyRenames(item, renames);
    return loaded && changed;
}

void RenamePropagation::readItemFile(const String& path, bool lockListed, std::vector<PendingItem>& pending)
{
    if (onFile)
        onFile(path.c_str());
    // An item open in another window (or on another workstation) would be written over by its next save,
    // or would write over this one: it is left to its holder. No wait: the holder may keep it for hours.
    if (lockListed) {
        lockedItemFiles.push_back(path);
        return;
    }
    // Read first: most files name no renamed record, and only a file that changes needs its lock.
    PendingItem read{path, StampOf(path), std::make_unique<JobItem>()};
    if (readItem(path, *read.item))
        pending.push_back(std::move(read));
}

void RenamePropagation::writeItemFiles(FolderLocks& folderLocks, std::vector<PendingItem>& pending)
{
    std::vector<PendingItem*> locked;
    for (PendingItem& file : pending)
        if (folderLocks.take(file.path.c_str(), true))
            locked.push_back(&file);
        else
            lockedItemFiles.push_back(file.path);
    for (const String& taken : folderLocks.settle()) {
        lockedItemFiles.push_back(taken);
        locked.erase(std::remove_if(locked.begin(), locked.end(),
                                    [&](const PendingItem* file) { return file->path.comparePath(taken.c_str()) == 0; }),
                     locked.end());
    }
    for (PendingItem* file : locked) {
        // Read again under the lock only when the file has changed since: a save in between gave it another
        // time or size.
        bool written = false;
        if (file->before.known && file->before.sameAs(StampOf(file->path))) {
            written = file->item->saveToFile(file->path.c_str(), 0) != 0;
        } else {
            JobItem again;
            written = readItem(file->path, again) && again.saveToFile(file->path.c_str(), 0);
        }
        if (written)
            ++itemFilesWritten;
        folderLocks.release(file->path.c_str());
    }
    pending.clear();
}

void RenamePropagation::updateJobFile(const String& path)
{
    if (onFile)
        onFile(path.c_str());
    Job job;
    job.setFileName(path.c_str());
    if (FileExists(job.header.lockPath().c_str())) {
        ++lockedJobFiles;
        return;
    }
    job.lock(nullptr);
    if (!job.canModify(nullptr)) {
        ++lockedJobFiles;
        job.unlock();
        return;
    }
    int read = 0;
    {
        QuietBoxes quiet;
        read = job.readFile(nullptr, true, true);
    }
    if (read) {
        bool changed = false;
        for (auto* list : {&job.items, &job.measureItems, &job.measureCopies})
            for (JobItem* item : *list)
                if (item)
                    changed |= ApplyRenames(*item, renames);
        if (changed && job.writeFile(nullptr, path.c_str(), false))
            ++jobFilesWritten;
    }
    job.unlock();
    job.reset();
}
