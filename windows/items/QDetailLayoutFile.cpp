#include "windows/items/QDetailLayoutFile.h"

#include "database/FilterTerm.h"
#include "foundation/Archive.h"
#include "foundation/File.h"
#include "windows/jobs/DetailListView.h"

#include <windows.h>

#include <vector>

namespace {

// A scratch copy of each object, so that a first pass can look at the whole file before anything is
// taken from it.
struct ScratchObjects {
    explicit ScratchObjects(const QDetailLayoutObjects& real)
    {
        panes.defaults = real.panes ? real.panes->defaults : nullptr;
        SelectionSet* sets[] = {&plain, &collections, &form, &catalogue};
        SelectionSet* realSets[] = {real.plain, real.collections, real.form, real.catalogue};
        for (int i = 0; i < 4; ++i)
            if (realSets[i])
                sets[i]->setOwner(realSets[i]->catalogue, realSets[i]->mode);
        objects = {&list, &panes, &layout, &plain, &collections, &form, &catalogue};
    }
    DetailListSettings list;
    DetailTabList panes;
    QDetailLayout layout;
    SelectionSet plain, collections, form, catalogue;
    QDetailLayoutObjects objects;
};

SelectionSet* const* SelectionsOf(const QDetailLayoutObjects& o, SelectionSet* (&out)[4])
{
    out[0] = o.plain;
    out[1] = o.collections;
    out[2] = o.form;
    out[3] = o.catalogue;
    return out;
}

// The current form into the objects; answers 1 read, 0 damaged. A selection the file does not reach is
// rebuilt from its table.
int ReadCurrent(Archive& archive, const QDetailLayoutObjects& o)
{
    archive.ioObject(o.listSettings);
    archive.ioObject(o.panes);
    archive.ioObject(o.layout);
    if (archive.errorBits() != 0)
        return 0;
    SelectionSet* sets[4];
    SelectionsOf(o, sets);
    for (SelectionSet* set : sets) {
        if (archive.errorBits() == 0)
            archive.ioObject(set);
        if (archive.errorBits() & ~ArchiveEndOfFile)
            return 0;
        if (archive.errorBits() & ArchiveEndOfFile)
            set->rebuild();
    }
    return 1;
}

// The older form: the plain fields and the other three selections as flagged tab lists.
int ReadOlder(const char* path, const QDetailLayoutObjects& o)
{
    // The Archive tells nobody: the window says once what became of its file.
    Archive archive(path, ArchiveRead, QDetailLayoutOldFileType, ArchiveIgnoreAll);
    if (archive.errorBits() != 0)
        return 0;
    DetailTabList lists[4];
    archive.ioObject(o.listSettings);
    archive.ioObject(&lists[0]);
    archive.ioObject(o.panes);
    archive.ioObject(o.layout);
    for (int i = 1; i < 4; ++i)
        archive.ioObject(&lists[i]);
    if (archive.errorBits() != 0)
        return 0;
    SelectionSet* sets[4];
    SelectionsOf(o, sets);
    for (int i = 0; i < 4; ++i) {
        sets[i]->columns.deleteAllObjects();
        for (const DetailTabEntry* entry : lists[i].entries)
            if (entry && entry->flag)
                sets[i]->columns.insertAt(new FilterTerm(entry->id));
    }
    return 1;
}

}  // namespace

QDetailLayoutRead ReadQDetailLayout(const char* path, const QDetailLayoutObjects& objects)
{
    if (!path || !FileExists(path))
        return QDetailLayoutRead::Missing;
    bool older = false;
    {
        // First the whole file into scratch copies: a damaged file leaves every object as it was. The
        // Archive tells nobody: the window says once what became of its file.
        ScratchObjects scratch(objects);
        Archive archive(path, ArchiveRead, QDetailLayoutFileType, ArchiveIgnoreAll);
        older = (archive.errorBits() & ArchiveWrongFileType) != 0;
        if (!older) {
            if (archive.errorBits() != 0 || !ReadCurrent(archive, scratch.objects))
                return QDetailLayoutRead::Damaged;
        }
    }
    if (older) {
        ScratchObjects scratch(objects);
        if (!ReadOlder(path, scratch.objects))
            return QDetailLayoutRead::Damaged;
        return ReadOlder(path, objects) ? QDetailLayoutRead::ReadOlder : QDetailLayoutRead::Damaged;
    }
    Archive archive(path, ArchiveRead, QDetailLayoutFileType, ArchiveIgnoreAll);
    return ReadCurrent(archive, objects) ? QDetailLayoutRead::Read : QDetailLayoutRead::Damaged;
}

int WriteQDetailLayout(const char* path, const QDetailLayoutObjects& objects)
{
    if (!path || !*path)
        return 0;
    String written(path);
    written.append(".new");
    bool good = false;
    {
        Archive archive(written.c_str(), ArchiveWrite, QDetailLayoutFileType);
        if (!archive.error()) {
            Persistent* parts[] = {objects.listSettings, objects.panes,       objects.layout, objects.plain,
                                   objects.collections,  objects.form,        objects.catalogue};
            for (Persistent* part : parts)
                if (!archive.failed())
                    archive.writeObject(part);
            good = !archive.failed();
            good = archive.close() && good;
        }
    }
    if (!good || !MoveFileExA(written.c_str(), path, MOVEFILE_REPLACE_EXISTING)) {
        DeleteFileA(written.c_str());
        return 0;
    }
    return 1;
}
