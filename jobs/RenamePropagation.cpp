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

#include <cctype>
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

void RenamePropagation::updateItemFolder(const char* folder)
{
    // The folder's edit locks in one listing: asking for each item's missing lock by name reads the whole
    // folder under Wine and on a shared drive, which made the walk grow with the square of the files.
    std::unordered_set<std::string> locks;
    for (const String& path : Entries(folder, "*.LOK", ListFiles))
        locks.insert(LowerName(path));
    {
        // The rewritten files' temporaries are made in a scratch folder: a new name in a big folder is the
        // slow step under Wine and on a shared drive.
        SavesThroughScratch scratch(folder);
        for (const String& path : Entries(folder, "*.ITM", ListFiles))
            if (HasExtension(path, ".ITM")) {
                String lockPath(path);
                ChangeExtension(".LOK", lockPath);
                updateItemFile(path, locks.count(LowerName(lockPath)) != 0);
            }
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

void RenamePropagation::updateItemFile(const String& path, bool lockListed)
{
    if (onFile)
        onFile(path.c_str());
    // An item open in another window (or on another workstation) would be written over by its next save,
    // or would write over this one: it is left to its holder. No wait: the holder may keep it for hours.
    if (lockListed) {
        lockedItemFiles.push_back(path);
        return;
    }
    // Read first: most files name no renamed record, and only a file that changes needs its lock (taking
    // one makes a file in the folder, which under Wine reads the whole folder again).
    auto read = [&](JobItem& item, bool& changed) {
        const int loaded = item.loadFromFile(path.c_str(), 0, 0, true, [this, &changed](Database& records) {
            // The file's own materials take their new names before they are matched with the shop's.
            if (MaterialTable* materials = MaterialsOf(records))
                for (int i = 0; i < materials->materialCount(); ++i)
                    if (Material* material = materials->materialSlot(i))
                        changed |= renames.translateMaterial(material->name);
        });
        if (loaded)
            changed |= ApplyRenames(item, renames);
        return loaded != 0;
    };
    const FileStamp before = StampOf(path);
    JobItem item;
    bool changed = false;
    if (!read(item, changed) || !changed)
        return;
    if (!item.lock(nullptr, path.c_str())) {
        lockedItemFiles.push_back(path);
        return;
    }
    // Read again under the lock only when the file has changed since: a save in between gave it another
    // time or size.
    bool written = false;
    if (before.known && before.sameAs(StampOf(path))) {
        written = item.saveToFile(path.c_str(), 0) != 0;
    } else {
        JobItem again;
        changed = false;
        written = read(again, changed) && changed && again.saveToFile(path.c_str(), 0);
    }
    if (written)
        ++itemFilesWritten;
    item.unlock();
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
