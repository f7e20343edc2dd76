/*
 * Stores and restores the layouts of the item windows and maintains their ordered tab lists. The
 * io methods serve reading and writing alike, so the order of their calls is the file format. A
 * tab list owns its entries and may point to a default table, from which missing tabs are added or
 * the list is remade. LoadDetailLayout reads into scratch objects before touching the caller's,
 * then falls back on the older file type or the defaults. SaveDetailLayout writes the same
 * sequence of objects that it reads.
 */
#include "windows/items/DetailLayout.h"

#include "database/FilterTerm.h"
#include "database/ReportField.h"
#include "database/TableRegistry.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/TypeRegistry.h"

namespace {

constexpr int32_t DetailLayoutFileType = 2;
constexpr int32_t DetailLayoutOldFileType = 1;

const char* RegistryCaption(int id)
{
    const ReportField* field = GetTableRegistry().find(id);
    return field ? field->captionText.c_str() : nullptr;
}

}  // namespace

// The order of the rows is the tab order that rebuildFromDefaults produces, and the row with id -1
// ends the loops over the table.
const DetailTabDefault DetailWindowTabDefaults[] = {
    {1, 32, 1}, {2, 75, 0}, {3, 1614, 0}, {4, 186, 0}, {5, 7791, 0}, {-1, 0, 0},
};

int DetailTabEntry::io(Archive& archive)
{
    archive.ioInt(id);
    archive.ioString(caption);
    archive.ioInt(flag);
    return archive.endBlock();
}

DetailTabList::~DetailTabList()
{
    entries.deleteAllObjects();
}

int DetailTabList::io(Archive& archive)
{
    // When writing, this is the count stored; when reading, ioCount replaces it with the count in
    // the file.
    int n = entries.count();
    archive.ioCount(n);
    if (archive.isWriting()) {
        for (DetailTabEntry* entry : entries)
            archive.writeObject(entry);
        int32_t marker = 0;
        archive.ioInt(marker);
        return archive.endBlock();
    }
    entries.deleteAllObjects();
    for (int i = 0; i < n && !archive.failed(); ++i)
        if (DetailTabEntry* entry = archive.readObjectAs<DetailTabEntry>())
            entries.insertAt(entry);
    int32_t marker = 0;
    archive.ioInt(marker);
    // Older files flag their first tab by this index; one past the list names nothing and changes nothing.
    if (!archive.failed() && marker > 0 && marker < entries.count())
        flagOnly(marker);
    return archive.endBlock();
}

int DetailTabList::flaggedIndex() const
{
    for (int i = 0; i < entries.count(); ++i)
        if (entries.at(i)->flag)
            return i;
    return -1;
}

int DetailTabList::flaggedId() const
{
    const int index = flaggedIndex();
    return index < 0 ? -1 : entries.at(index)->id;
}

void* DetailTabList::flaggedData() const
{
    const int index = flaggedIndex();
    return index < 0 ? nullptr : entries.at(index)->data;
}

int DetailTabList::indexOfId(int id) const
{
    for (int i = 0; i < entries.count(); ++i)
        if (entries.at(i)->id == id)
            return i;
    return -1;
}

int DetailTabList::indexOfData(const void* data) const
{
    for (int i = 0; i < entries.count(); ++i)
        if (entries.at(i)->data == data)
            return i;
    return -1;
}

int DetailTabList::setDataOfId(int id, void* data)
{
    const int index = indexOfId(id);
    if (index < 0)
        return 0;
    entries.at(index)->data = data;
    return 1;
}

bool DetailTabList::rowTaken(const DetailTabDefault& row, bool all) const
{
    return all || GetTableRegistry().find(row.id) != nullptr;
}

// Entries already held keep their place and flag, and missing ones go to the end: a list 3, 1 with
// default rows 1 to 5 becomes 3, 1, 2, 4, 5.
int DetailTabList::ensureDefaults(bool all)
{
    if (!defaults)
        return 0;
    for (const DetailTabDefault* row = defaults; row->id >= 0; ++row) {
        if (!rowTaken(*row, all))
            continue;
        int index = indexOfId(row->id);
        if (index < 0) {
            // The caption starts empty, which lets fillCaptions supply the registry's text when
            // the step below does not set one.
            entries.insertAt(new DetailTabEntry(row->id, "", row->flag));
            index = entries.count() - 1;
        }
        if (all)
            entries.at(index)->caption = DictionaryText(row->message);
    }
    return 1;
}

// Unlike ensureDefaults, this drops the stored order, the flags and entries that the table does
// not name.
int DetailTabList::rebuildFromDefaults(bool all)
{
    if (!defaults)
        return 0;
    DynPtrArray<DetailTabEntry> rebuilt;
    for (const DetailTabDefault* row = defaults; row->id >= 0; ++row) {
        if (!rowTaken(*row, all))
            continue;
        // The old list must still exist here, because the window pointer of an entry with the same
        // id is carried over from it.
        const int old = indexOfId(row->id);
        rebuilt.insertAt(new DetailTabEntry(row->id, all ? DictionaryText(row->message) : "", row->flag,
                                            old < 0 ? nullptr : entries.at(old)->data));
    }
    // If no row was taken, the old list stays instead of being emptied.
    if (rebuilt.isEmpty())
        return 1;
    entries.deleteAllObjects();
    for (DetailTabEntry* entry : rebuilt)
        entries.insertAt(entry);
    // The entries now belong to the member list; emptying the temporary array lets go of them
    // without deleting them.
    rebuilt.setSize(0);
    return 1;
}

void DetailTabList::fillCaptions()
{
    for (DetailTabEntry* entry : entries)
        if (entry->caption.isEmpty())
            if (const char* caption = RegistryCaption(entry->id))
                entry->caption = caption;
}

// The counterpart of fillCaptions: run before storing, it turns texts that merely repeat the
// registry back into empty ones. Captions of ids unknown to the registry stay.
void DetailTabList::clearDefaultCaptions()
{
    for (DetailTabEntry* entry : entries) {
        const char* caption = RegistryCaption(entry->id);
        if (caption && entry->caption.equals(String(caption)))
            entry->caption = "";
    }
}

// The other list must not be this one, since the entries are deleted before the copying starts.
// The copies are new objects, but their data pointers name the same windows and the default table
// is shared.
void DetailTabList::assign(const DetailTabList& other)
{
    entries.deleteAllObjects();
    for (const DetailTabEntry* entry : other.entries)
        entries.insertAt(new DetailTabEntry(entry->id, entry->caption.c_str(), entry->flag, entry->data));
    defaults = other.defaults;
}

void DetailTabList::flagOnly(int index)
{
    for (int i = 0; i < entries.count(); ++i)
        entries.at(i)->flag = i == index ? 1 : 0;
}

void DetailTabList::clickFlag(int index, bool singleChoice)
{
    DetailTabEntry* entry = entries.at(index);
    if (!entry)
        return;
    if (singleChoice)
        flagOnly(index);
    else
        entry->flag = entry->flag ? 0 : 1;
}

bool DetailTabList::moveEntry(int from, int to)
{
    const int n = entries.count();
    if (from == to || from < 0 || to < 0 || from >= n || to >= n)
        return false;
    DetailTabEntry* moved = entries.at(from);
    // Taken out without deleting, as the same object is put back on the next line. With a, b, c, d
    // a move from 0 to 2 gives b, c, a, d, and one from 3 to 1 gives a, d, b, c; the target index
    // needs no correction for the gap.
    entries.removeAt(from, false);
    entries.insertAt(moved, to);
    return true;
}

int QDetailLayout::io(Archive& archive)
{
    for (double& pane : panes)
        archive.ioDouble(pane);
    archive.ioInt(listViewKind);
    archive.ioString(lastFolder);
    archive.ioInt(formMode);
    for (double& pane : formPanes)
        archive.ioDouble(pane);
    archive.ioInt(modelShown);
    archive.ioInt(costBarShown);
    archive.ioInt(searchBarShown);
    archive.ioInt(searchMode);
    // The single values end here; the columns follow as a counted list of objects. A new value has
    // to keep its place in this sequence for both directions.
    archive.endFixedPart();

    int n = columns.columns.count();
    archive.ioCount(n);
    if (archive.isWriting()) {
        for (FilterTerm* term : columns.columns)
            archive.writeObject(term);
        return archive.endBlock();
    }
    columns.columns.deleteAllObjects();
    for (int i = 0; i < n && !archive.failed(); ++i)
        if (FilterTerm* term = archive.readObjectAs<FilterTerm>())
            columns.columns.insertAt(term);
    return archive.endBlock();
}

namespace {

void DetailLayoutDefaults(SelectionSet& fields, DetailTabList& tabs)
{
    fields.rebuild();
    tabs.ensureDefaults(true);
    tabs.rebuildFromDefaults(true);
}

// The older file: one list whose flagged entries are the fields to show.
int LoadOldDetailLayout(const char* path, SelectionSet& fields, DetailTabList& tabs)
{
    Archive archive(path, ArchiveRead, DetailLayoutOldFileType, ArchiveEndOfFile);
    if (archive.error())
        return 0;
    DetailTabList columns;
    if (!archive.ioObject(&columns))
        return 0;
    // The ids are gathered from a list that was read completely, so a failed read returns above
    // with the caller's fields and tabs untouched.
    std::vector<int> ids;
    for (const DetailTabEntry* entry : columns.entries)
        if (entry->flag)
            ids.push_back(entry->id);
    fields.columns.deleteAllObjects();
    for (int id : ids)
        fields.columns.insertAt(new FilterTerm(id));
    tabs.ensureDefaults(true);
    tabs.rebuildFromDefaults(true);
    return 1;
}

}  // namespace

int LoadDetailLayout(const char* path, SelectionSet& fields, DetailTabList& tabs)
{
    if (!FileExists(path)) {
        DetailLayoutDefaults(fields, tabs);
        return 0;
    }
    int result = 0;
    // The inner block closes this archive before LoadOldDetailLayout opens the same path again.
    bool wrongType = false;
    {
        Archive archive(path, ArchiveRead, DetailLayoutFileType, ArchiveWrongFileType | ArchiveEndOfFile);
        wrongType = (archive.errorBits() & ArchiveWrongFileType) != 0;
        if (!wrongType && archive.errorBits() == 0) {
            // Each piece is read into a scratch copy first, so a damaged piece never leaves a half-read one.
            SelectionSet readFields;
            readFields.setOwner(fields.catalogue, fields.mode);
            SelectionSet ignored;
            DetailTabList readTabs;
            readTabs.defaults = tabs.defaults;
            archive.ioObject(&readFields);
            // Taken before the next read, so that a later end of file does not count against the
            // fields. A file ending right after the first selection gives fieldsRead true and
            // tabsRead false: the fields are kept, the tabs come from the defaults, and the answer
            // is 1.
            const bool fieldsRead = archive.errorBits() == 0;
            archive.ioObject(&ignored);
            archive.ioObject(&readTabs);
            const bool tabsRead = archive.errorBits() == 0;
            // Only the end of the file is forgiven (an older writer stopped early); damage gives the defaults.
            if ((archive.errorBits() & ~ArchiveEndOfFile) == 0) {
                if (fieldsRead)
                    fields.copyFrom(readFields);
                else
                    fields.rebuild();
                if (tabsRead) {
                    tabs.entries.deleteAllObjects();
                    for (DetailTabEntry* entry : readTabs.entries)
                        tabs.entries.insertAt(entry);
                    // The entries have moved to tabs; without this the destructor of readTabs
                    // would delete them there as well.
                    readTabs.entries.setSize(0);
                    // Adds tabs the file did not know and refreshes the captions from the
                    // dictionary, while the stored order and flags stand.
                    tabs.ensureDefaults(true);
                } else {
                    tabs.ensureDefaults(true);
                    tabs.rebuildFromDefaults(true);
                }
                return 1;
            }
        }
    }
    if (wrongType) {
        // A file read as the older type is answered with 1 too; a failure here goes on to the
        // defaults with 0.
        result = LoadOldDetailLayout(path, fields, tabs);
        if (result)
            return result;
    }
    DetailLayoutDefaults(fields, tabs);
    return result;
}

int SaveDetailLayout(const char* path, SelectionSet& fields, DetailTabList& tabs)
{
    Archive archive(path, ArchiveWrite, DetailLayoutFileType);
    // Holds the place of the second selection, which LoadDetailLayout reads and ignores; leaving
    // it out would shift the tab list.
    SelectionSet empty;
    archive.ioObject(&fields);
    archive.ioObject(&empty);
    archive.ioObject(&tabs);
    if (archive.error())
        return 0;
    return archive.close();
}

void RegisterDetailLayoutClasses()
{
    RegisterType<DetailTabEntry>(DetailTabEntry::TypeId);
    RegisterType<DetailTabList>(DetailTabList::TypeId);
    RegisterType<QDetailLayout>(QDetailLayout::TypeId);
}
